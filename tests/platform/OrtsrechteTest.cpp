// The rule of what the program makes in a directory, with users of their own (child processes with
// other ids): in a directory the stations share through their group, what one station's user makes
// the other can write and an outsider cannot read; elsewhere it is the owner's only.
#include "AndererBenutzer.h"
#include "Dateien.h"
#include "Namensfalle.h"

#include "platform/Dateischreiber.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/Satzdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <functional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

using orvtest::Kindergebnis;

namespace {

QByteArray lokal(const QString& pfad) { return QFile::encodeName(pfad); }

bool oeffnen(const QString& pfad, int flags)
{
    const int fd = ::open(lokal(pfad).constData(), flags | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Whether the other station's user can change what was made: write the file, or make a file in
// the directory.
bool aendern(const QString& pfad)
{
    if (QFileInfo(pfad).isDir())
        return Pfade::NeueDateiSchreiben(pfad + QStringLiteral("/von-B.txt"), "B", Pfade::Dateischutz::Umask) == 0;
    return oeffnen(pfad, O_RDWR);
}

// Whether the outsider can read it (a directory: list it).
bool lesen(const QString& pfad) { return oeffnen(pfad, O_RDONLY); }

struct Macher {
    const char* name;
    bool persoenlich;  // personal data: nobody outside reads it (else the umask's rights for others)
    // Makes one thing in `verzeichnis` as the program does; its path.
    std::function<QString(const QString& verzeichnis)> machen;
};
void PrintTo(const Macher& m, std::ostream* os) { *os << m.name; }

const Macher kMacher[] = {
    {"PersoenlicheDatei", true,
     [](const QString& v) {
         const QString p = v + QStringLiteral("/Lohnkonten2010.txt");
         return Pfade::DateiSchreiben(p, "Bezüge", Pfade::Dateischutz::NurEigentuemer) == 0 ? p : QString();
     }},
    {"DateiDerUmask", false,
     [](const QString& v) {
         const QString p = v + QStringLiteral("/Buchungen.txt");
         return Pfade::DateiSchreiben(p, "Summen", Pfade::Dateischutz::Umask) == 0 ? p : QString();
     }},
    {"Satzdatei", false,
     [](const QString& v) {
         const QString p = v + QStringLiteral("/LohnE1.Dat");
         Satzdatei d(p, 6);
         d.aendern(1, [](QByteArray& r) { r = "20051 "; });
         return p;
     }},
    {"KopieNeben", true,
     [](const QString& v) {
         const QString quelle = v + QStringLiteral("/quelle.mdb");
         QString kopie;
         if (Pfade::NeueDateiSchreiben(quelle, "Daten", Pfade::Dateischutz::NurEigentuemer) != 0
             || Pfade::DateiKopierenNeben(quelle, v + QStringLiteral("/LohnE1.mdb"), kopie) != 0)
             return QString();
         return kopie;
     }},
    {"Unterverzeichnis", true,
     [](const QString& v) {
         const QString p = v + QStringLiteral("/IntSicherung");
         return Ortsrechte::VerzeichnisAnlegen(p) ? p : QString();
     }},
    {"Verzeichnispfad", true,
     [](const QString& v) {
         const QString p = v + QStringLiteral("/Kopien/tiefer");
         return Ortsrechte::VerzeichnispfadAnlegen(p) ? p : QString();
     }},
};

class Ortsregel : public ::testing::TestWithParam<Macher> {
protected:
    void SetUp() override
    {
        if (!orvtest::BenutzerwechselMoeglich())
            GTEST_SKIP() << "Andere Benutzer-IDs gibt es nur mit Root-Rechten.";
        ASSERT_TRUE(m_dir.isValid());
        // The other users must reach the directories inside.
        ::chmod(lokal(m_dir.path()).constData(), 0711);
    }
    QTemporaryDir m_dir;
};

// The stations' group shares the directory (set-group-id, group write, others may pass through):
// what station A makes there station B can change, and a user outside the group cannot read. The
// primary group of both is "users", as the outsider's.
TEST_P(Ortsregel, ImGruppenverzeichnisFuerDieGruppeUndNurSie)
{
    for (const mode_t verzeichnisrechte : {mode_t(02770), mode_t(02775), mode_t(03770)}) {
        SCOPED_TRACE(std::to_string(verzeichnisrechte));
        const QString v = m_dir.filePath(QStringLiteral("geteilt%1").arg(verzeichnisrechte, 0, 8));
        orvtest::GeteiltesVerzeichnis(v, orvtest::kStationsgruppe, verzeichnisrechte);
        const QString gemacht = v + QStringLiteral("/gemacht");
        // Umask 022, as most sessions have it: the rule, not the umask, gives the group its rights.
        ASSERT_EQ(orvtest::AlsBenutzer(orvtest::kStationA,
                                       [&] {
                                           const QString p = GetParam().machen(v);
                                           return !p.isEmpty() && Pfade::NeueDateiSchreiben(gemacht, lokal(p), Pfade::Dateischutz::Umask) == 0;
                                       }),
                  Kindergebnis::Ja);
        const QString pfad = QFile::decodeName(orvtest::Dateiinhalt(gemacht));
        struct stat s {};
        ASSERT_EQ(::stat(lokal(pfad).constData(), &s), 0);
        EXPECT_EQ(s.st_gid, orvtest::kStationsgruppe);
        EXPECT_EQ(orvtest::AlsBenutzer(orvtest::kStationB, [&] { return aendern(pfad); }), Kindergebnis::Ja)
            << "a station of the group changes it";
        if (GetParam().persoenlich) {
            EXPECT_EQ(orvtest::AlsBenutzer(orvtest::kAussenstehender, [&] { return lesen(pfad); }), Kindergebnis::Nein)
                << "a user outside the group does not read it";
        }
        if (S_ISDIR(s.st_mode)) {
            EXPECT_EQ(s.st_mode & 07777, 02770u) << "a directory hands its group on";
        }
    }
}

// Elsewhere (a directory of the user's that others may read) what the program makes is the
// owner's only: a file or a directory of personal data; nobody else changes anything.
TEST_P(Ortsregel, AusserhalbDemEigentuemerAllein)
{
    const QString v = m_dir.filePath(QStringLiteral("eigen"));
    ASSERT_TRUE(QDir().mkpath(v));
    ASSERT_EQ(::chown(lokal(v).constData(), orvtest::kStationA.uid, orvtest::kBenutzergruppe), 0);
    ::chmod(lokal(v).constData(), 0755);
    const QString gemacht = v + QStringLiteral("/gemacht");
    ASSERT_EQ(orvtest::AlsBenutzer(
                  orvtest::kStationA,
                  [&] {
                      const QString p = GetParam().machen(v);
                      return !p.isEmpty() && Pfade::NeueDateiSchreiben(gemacht, lokal(p), Pfade::Dateischutz::Umask) == 0;
                  }),
              Kindergebnis::Ja);
    const QString pfad = QFile::decodeName(orvtest::Dateiinhalt(gemacht));
    EXPECT_EQ(orvtest::AlsBenutzer(orvtest::kStationB, [&] { return aendern(pfad); }), Kindergebnis::Nein);
    if (GetParam().persoenlich) {
        EXPECT_EQ(orvtest::AlsBenutzer(orvtest::kAussenstehender, [&] { return lesen(pfad); }), Kindergebnis::Nein);
    }
}

// A directory that lets its group write without the set-group-id bit is nobody's to share (one
// made under a umask of 002 in a home whose primary group every user has): what the program makes
// there is the owner's only.
TEST_P(Ortsregel, OhneGruppenvererbungDemEigentuemerAllein)
{
    const QString v = m_dir.filePath(QStringLiteral("gruppe0775"));
    orvtest::GeteiltesVerzeichnis(v, orvtest::kStationsgruppe, 0775);
    const QString gemacht = v + QStringLiteral("/gemacht");
    ASSERT_EQ(orvtest::AlsBenutzer(orvtest::kStationA,
                                   [&] {
                                       const QString p = GetParam().machen(v);
                                       return !p.isEmpty() && Pfade::NeueDateiSchreiben(gemacht, lokal(p), Pfade::Dateischutz::Umask) == 0;
                                   }),
              Kindergebnis::Ja);
    const QString pfad = QFile::decodeName(orvtest::Dateiinhalt(gemacht));
    EXPECT_EQ(orvtest::AlsBenutzer(orvtest::kStationB, [&] { return aendern(pfad); }), Kindergebnis::Nein);
    if (GetParam().persoenlich) {
        EXPECT_EQ(orvtest::AlsBenutzer(orvtest::kAussenstehender, [&] { return lesen(pfad); }), Kindergebnis::Nein);
    }
}

INSTANTIATE_TEST_SUITE_P(Macher, Ortsregel, ::testing::ValuesIn(kMacher),
                         [](const ::testing::TestParamInfo<Macher>& i) { return std::string(i.param.name); });

} // namespace

// ---- The working directory held from the root, the stations' group, a file written through.
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class Arbeitsgriff : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!orvtest::BenutzerwechselMoeglich())
            GTEST_SKIP() << "Die anderen Benutzer brauchen Root-Rechte.";
        ASSERT_TRUE(m_tmp.isValid());
        ::chmod(lokal(m_tmp.path()).constData(), 0711);
        m_basis = m_tmp.path() + QStringLiteral("/");
    }
    void TearDown() override { Ortsrechte::ArbeitsverzeichnisLoslassen(); }
    QTemporaryDir m_tmp;
    QString m_basis;
};

bool schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

QByteArray lesenAlles(int fd)
{
    QByteArray b(64, '\0');
    const ssize_t n = ::read(fd, b.data(), size_t(b.size()));
    return n > 0 ? b.left(int(n)) : QByteArray();
}

} // namespace

// Once held, the working directory is reached through its handle: a directory swapped in at its
// name later receives nothing and gives nothing.
TEST_F(Arbeitsgriff, EinTauschNachDemHaltenFuehrtNirgendwohin)
{
    const QString w = m_basis + QStringLiteral("W");
    QDir().mkpath(w);
    ASSERT_TRUE(schreiben(w + QStringLiteral("/Angemeldet.Dat"), "echt"));
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(w + QStringLiteral("/")));
    {
        // The user's own rename and the directory he puts at the name: no call of the program's.
        orvtest::NamensfalleBeiseite selbst;
        ASSERT_EQ(::rename(lokal(w).constData(), lokal(m_basis + QStringLiteral("W.alt")).constData()), 0);
        QDir().mkpath(w);
        ASSERT_TRUE(schreiben(w + QStringLiteral("/Angemeldet.Dat"), "fremd"));
    }

    const int fd = Ortsrechte::Oeffnen(lokal(w + QStringLiteral("/Angemeldet.Dat")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(lesenAlles(fd), QByteArray("echt"));
    ::close(fd);
    const int neu = Ortsrechte::Oeffnen(lokal(w + QStringLiteral("/Neu.Dat")).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(neu, 0);
    ::close(neu);
    EXPECT_TRUE(QFileInfo::exists(m_basis + QStringLiteral("W.alt/Neu.Dat")));
    {
        orvtest::NamensfalleBeiseite selbst;
        EXPECT_FALSE(QFileInfo::exists(w + QStringLiteral("/Neu.Dat")));
    }
    EXPECT_TRUE(Pfade::ErsetzenDurch(w + QStringLiteral("/Neu.Dat"), w + QStringLiteral("/Angemeldet.Dat")));
    EXPECT_FALSE(QFileInfo::exists(m_basis + QStringLiteral("W.alt/Neu.Dat")));
    orvtest::NamensfalleBeiseite selbst;
    QFile fremd(w + QStringLiteral("/Angemeldet.Dat"));
    ASSERT_TRUE(fremd.open(QIODevice::ReadOnly));
    EXPECT_EQ(fremd.readAll(), QByteArray("fremd"));
    EXPECT_EQ(Ortsrechte::Klarname(QString::fromLatin1(Ortsrechte::Griffpfad(w + QStringLiteral("/x")))), w + QStringLiteral("/x"));
}

// The way from the root: a directory above that someone else may change is refused, naming it;
// the stations' 2770 above a directory of the group is their own business, above a private one
// it is not.
struct Wegfall {
    const char* name;
    mode_t eltern;
    gid_t elterngruppe;
    mode_t modus;  // of the working directory (A's)
    gid_t gruppe;
    bool erlaubt;
};
void PrintTo(const Wegfall& f, std::ostream* os) { *os << f.name; }

class Weg : public Arbeitsgriff, public ::testing::WithParamInterface<Wegfall> {};

TEST_P(Weg, VonDerWurzelAus)
{
    const Wegfall& f = GetParam();
    const QString p = m_basis + QStringLiteral("P"), w = p + QStringLiteral("/W");
    QDir().mkpath(w);
    ASSERT_EQ(::chown(lokal(p).constData(), 0, f.elterngruppe), 0);
    ASSERT_EQ(::chmod(lokal(p).constData(), f.eltern), 0);
    ASSERT_EQ(::chown(lokal(w).constData(), orvtest::kStationA.uid, f.gruppe), 0);
    ASSERT_EQ(::chmod(lokal(w).constData(), f.modus), 0);
    QString meldung;
    bool gehalten = false;
    const Kindergebnis k = orvtest::AlsBenutzer(orvtest::kStationA, [&] {
        const QString m = Ortsrechte::WegAblehnung(w);
        const bool h = Ortsrechte::ArbeitsverzeichnisHalten(w);
        // Told through the exit: the child's memory is its own.
        return f.erlaubt ? m.isEmpty() && h : m.contains(QDir::toNativeSeparators(p) + U(" darüber")) && !h;
    });
    (void)meldung;
    (void)gehalten;
    EXPECT_EQ(k, Kindergebnis::Ja) << f.name;
}

INSTANTIATE_TEST_SUITE_P(
    Eltern, Weg,
    ::testing::Values(Wegfall{"Eltern0755", 0755, 0, 0700, orvtest::kBenutzergruppe, true},
                      Wegfall{"Eltern0777", 0777, 0, 0700, orvtest::kBenutzergruppe, false},
                      Wegfall{"Eltern1777", 01777, 0, 0700, orvtest::kBenutzergruppe, true},
                      Wegfall{"Eltern2770PrivatesVerzeichnis", 02770, orvtest::kStationsgruppe, 0700, orvtest::kBenutzergruppe, false},
                      Wegfall{"Eltern2770Gruppenverzeichnis", 02770, orvtest::kStationsgruppe, 02770, orvtest::kStationsgruppe, true},
                      Wegfall{"Eltern2775AndererGruppe", 02775, orvtest::kBenutzergruppe, 02770, orvtest::kStationsgruppe, false}),
    [](const ::testing::TestParamInfo<Wegfall>& i) { return std::string(i.param.name); });

// The user's own parent that his primary group may change, above a working directory of the
// stations' group: refused, and the group named is the one that may rename there, the parent's own.
TEST_F(Arbeitsgriff, EigenesElternverzeichnisNenntSeineGruppe)
{
    const QString p = m_basis + QStringLiteral("P"), w = p + QStringLiteral("/W");
    QDir().mkpath(w);
    ASSERT_EQ(::chown(lokal(p).constData(), orvtest::kStationA.uid, orvtest::kBenutzergruppe), 0);
    ASSERT_EQ(::chmod(lokal(p).constData(), 0770), 0);
    ASSERT_EQ(::chown(lokal(w).constData(), orvtest::kStationA.uid, orvtest::kStationsgruppe), 0);
    ASSERT_EQ(::chmod(lokal(w).constData(), 02770), 0);
    const QString gruppe = QString::fromLocal8Bit(::getgrgid(orvtest::kBenutzergruppe) ? ::getgrgid(orvtest::kBenutzergruppe)->gr_name
                                                                                        : QByteArray::number(orvtest::kBenutzergruppe).constData());
    const Kindergebnis k = orvtest::AlsBenutzer(orvtest::kStationA, [&] {
        const QString m = Ortsrechte::WegAblehnung(w);
        return m.contains(QDir::toNativeSeparators(p) + U(" darüber kann die Gruppe ") + gruppe + U(" ändern"))
               && !m.contains(U("Gruppe der Stationen ändern"));
    });
    EXPECT_EQ(k, Kindergebnis::Ja);
}

// A file written through has one name: a second one may be any file of the user's.
TEST_F(Arbeitsgriff, ZweiterNameWirdNichtBeschrieben)
{
    const QString privat = m_basis + QStringLiteral("privat.txt"), dort = m_basis + QStringLiteral("Angemeldet.Dat");
    ASSERT_TRUE(schreiben(privat, "geheim"));
    ASSERT_EQ(::link(lokal(privat).constData(), lokal(dort).constData()), 0);
    bool abgelehnt = false;
    EXPECT_LT(Ortsrechte::Oeffnen(lokal(dort).constData(), O_RDWR, 0, &abgelehnt), 0);
    EXPECT_TRUE(abgelehnt);
    EXPECT_THROW(Ortsrechte::DateiOeffnen(dort, O_WRONLY | O_TRUNC), Pfade::FremdeDatei);
    QFile f(privat);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("geheim"));
}

// Shared by the stations means their group: a set-group-id directory of a group the user is not in
// is someone else's, and a list of defaults that hands outsiders write refuses the directory.
TEST_F(Arbeitsgriff, NurDieGruppeDerStationenTeilt)
{
    const QString fremd = m_basis + QStringLiteral("fremd"), eigen = m_basis + QStringLiteral("eigen");
    orvtest::GeteiltesVerzeichnis(fremd, 4711, 02770);
    orvtest::GeteiltesVerzeichnis(eigen, orvtest::kStationsgruppe, 02770);
    const auto vorgabe = [](const QString& v) {
        QByteArray b;
        const auto eintrag = [&](uint16_t tag, uint16_t rechte, uint32_t id) {
            for (int i = 0; i < 2; ++i)
                b.append(char((tag >> (8 * i)) & 0xff));
            for (int i = 0; i < 2; ++i)
                b.append(char((rechte >> (8 * i)) & 0xff));
            for (int i = 0; i < 4; ++i)
                b.append(char((id >> (8 * i)) & 0xff));
        };
        b.append(char(2)).append(char(0)).append(char(0)).append(char(0));
        eintrag(0x01, 7, uint32_t(-1));
        eintrag(0x02, 7, orvtest::kAussenstehender.uid);
        eintrag(0x04, 7, uint32_t(-1));
        eintrag(0x10, 7, uint32_t(-1));
        eintrag(0x20, 0, uint32_t(-1));
        return ::setxattr(lokal(v).constData(), "system.posix_acl_default", b.constData(), size_t(b.size()), 0) == 0;
    };
    const Kindergebnis k = orvtest::AlsBenutzer(orvtest::kStationA, [&] {
        return !Ortsrechte::VonVerzeichnis(fremd).gruppe && Ortsrechte::VonVerzeichnis(eigen).gruppe
               && Ortsrechte::ArbeitsverzeichnisArtAblehnung(eigen).isEmpty();
    });
    EXPECT_EQ(k, Kindergebnis::Ja);
    if (!vorgabe(eigen))
        GTEST_SKIP() << "Das Dateisystem der temporären Verzeichnisse kennt keine Zugriffslisten.";
    const Kindergebnis mitListe = orvtest::AlsBenutzer(orvtest::kStationA, [&] {
        return Ortsrechte::ArbeitsverzeichnisArtAblehnung(eigen).contains(U("Standard-Zugriffsliste"))
               && Ortsrechte::FuerAndereSchreibbar(eigen);
    });
    EXPECT_EQ(mitListe, Kindergebnis::Ja);
}

// An archive's target outside the working directory is the user's or root's: another user's
// set-group-id directory of a group the user is in is refused, naming its owner.
TEST_F(Arbeitsgriff, FremdesZielverzeichnisNenntDenEigentuemer)
{
    const QString ziel = m_basis + QStringLiteral("seines");
    orvtest::GeteiltesVerzeichnis(ziel, orvtest::kBenutzergruppe, 02775);
    ASSERT_EQ(::chown(lokal(ziel).constData(), orvtest::kAussenstehender.uid, orvtest::kBenutzergruppe), 0);
    const Kindergebnis k = orvtest::AlsBenutzer(orvtest::kStationA, [&] {
        bool fremd = false;
        const int fd = Ortsrechte::ZielverzeichnisOeffnen(ziel, &fremd);
        return fd < 0 && fremd && Ortsrechte::ZielverzeichnisAblehnung().contains(U("gehört dem Benutzer 4703"));
    });
    EXPECT_EQ(k, Kindergebnis::Ja);
}

// Whether the owner of a shared directory (another station) belongs to its group is asked of the
// user list once per holding of the working directory, not at every file judged there: behind the
// list a directory service makes each question a lookup on the network.
TEST_F(Arbeitsgriff, MitgliedschaftWirdJeHaltenEinmalErfragt)
{
    const QString w = m_basis + QStringLiteral("W");
    orvtest::GeteiltesVerzeichnis(w, orvtest::kStationsgruppe, 02770);
    ASSERT_EQ(::chown(lokal(w).constData(), orvtest::kStationB.uid, orvtest::kStationsgruppe), 0);
    ASSERT_EQ(::chmod(lokal(w).constData(), 02770), 0);
    int abfragen = 0;
    Ortsrechte::MitgliedsabfrageSetzen([&abfragen](uid_t, gid_t) {
        ++abfragen;
        return true;
    });
    struct Zuruecksetzen {
        ~Zuruecksetzen() { Ortsrechte::MitgliedsabfrageSetzen({}); }
    } zuruecksetzen;
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(w + QStringLiteral("/")));
    // A folder's opening judges the directory for each database, journal and record file.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(Ortsrechte::FuerDatei(w + QStringLiteral("/LohnE%1.mdb").arg(i)).gruppe);
    EXPECT_EQ(abfragen, 1);
    // Held anew (a change of the working directory): the list may have changed meanwhile.
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(w + QStringLiteral("/")));
    EXPECT_TRUE(Ortsrechte::VonVerzeichnis(w).gruppe);
    EXPECT_TRUE(Ortsrechte::FuerDatei(w + QStringLiteral("/LohnE1.Dat")).gruppe);
    EXPECT_EQ(abfragen, 2);
}
