// What the program trusts at a name of the working directory (Ortsrechte::Oeffnen, and the record
// files that open through it): a link is not followed, a named pipe not waited at, a file of a
// user outside the stations not used; a station's file in a directory the stations share is. And
// which directories the program works in: none that users outside the stations may change.
#include "AndererBenutzer.h"
#include "Dateien.h"
#include "Fallen.h"

#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/Satzdatei.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <vector>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

using orvtest::Kindergebnis;

namespace {

QByteArray lokal(const QString& pfad) { return QFile::encodeName(pfad); }

constexpr uid_t kNiemand = uid_t(-1);

struct Fall {
    const char* name;
    mode_t verzeichnis;   // the working directory's mode (root's, of the stations' group)
    uid_t eigentuemer;    // the working directory's owner instead of root (kNiemand: root)
    // Lays what lies at the name before station A opens it; `kanarie` is a file of A's outside.
    std::function<void(const QString& name, const QString& kanarie)> legen;
    bool angenommen;
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

void datei(const QString& pfad, const orvtest::Benutzer& wer, gid_t gruppe, mode_t rechte)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("vorher");
    f.close();
    ASSERT_EQ(::chown(lokal(pfad).constData(), wer.uid, gruppe), 0);
    ASSERT_EQ(::chmod(lokal(pfad).constData(), rechte), 0);
}

const Fall kFaelle[] = {
    {"Fehlt", 02770, kNiemand, [](const QString&, const QString&) {}, true},
    {"EigeneDatei", 02770, kNiemand,
     [](const QString& n, const QString&) { datei(n, orvtest::kStationA, orvtest::kStationsgruppe, 0664); }, true},
    {"DateiDerAnderenStation", 02770, kNiemand,
     [](const QString& n, const QString&) { datei(n, orvtest::kStationB, orvtest::kStationsgruppe, 0664); }, true},
    {"DateiDerAnderenStationMitSticky", 03770, kNiemand,
     [](const QString& n, const QString&) { datei(n, orvtest::kStationB, orvtest::kStationsgruppe, 0664); }, true},
    {"VerweisAufDieKanarie", 02770, kNiemand,
     [](const QString& n, const QString& k) { ASSERT_EQ(::symlink(lokal(k).constData(), lokal(n).constData()), 0); }, false},
    {"VerweisDerLeerAusgeht", 02770, kNiemand,
     [](const QString& n, const QString& k) {
         ASSERT_EQ(::symlink(lokal(k + QStringLiteral(".neu")).constData(), lokal(n).constData()), 0);
     },
     false},
    {"Pipe", 02770, kNiemand, [](const QString& n, const QString&) { ASSERT_EQ(::mkfifo(lokal(n).constData(), 0666), 0); },
     false},
    {"DateiDieJederAendernDarf", 02770, kNiemand,
     [](const QString& n, const QString&) { datei(n, orvtest::kStationB, orvtest::kStationsgruppe, 0666); }, false},
    {"DateiEinerFremdenGruppe", 02770, kNiemand,
     [](const QString& n, const QString&) { datei(n, orvtest::kStationB, orvtest::kBenutzergruppe, 0664); }, false},
    // Without the set-group-id bit the directory is nobody's to share: another's file is not used.
    {"DateiDerAnderenStationOhneGruppenvererbung", 0770, kNiemand,
     [](const QString& n, const QString&) { datei(n, orvtest::kStationB, orvtest::kStationsgruppe, 0664); }, false},
    {"DateiEinesAussenstehendenImOffenenVerzeichnis", 01777, kNiemand,
     [](const QString& n, const QString&) { datei(n, orvtest::kAussenstehender, orvtest::kBenutzergruppe, 0644); }, false},
    // A set-group-id directory everybody may write gives an outsider's file the stations' group.
    {"DateiEinesAussenstehendenImOffenenGruppenverzeichnis", 03777, kNiemand,
     [](const QString& n, const QString&) { datei(n, orvtest::kAussenstehender, orvtest::kStationsgruppe, 0664); }, false},
    {"DateiEinesAnderenImEigenenVerzeichnis", 0755, orvtest::kStationA.uid,
     [](const QString& n, const QString&) { datei(n, orvtest::kStationB, orvtest::kBenutzergruppe, 0644); }, false},
};

class VertrauteDatei : public ::testing::TestWithParam<Fall> {
protected:
    void SetUp() override
    {
        if (!orvtest::BenutzerwechselMoeglich())
            GTEST_SKIP() << "Andere Benutzer-IDs gibt es nur mit Root-Rechten.";
        ASSERT_TRUE(m_dir.isValid());
        ::chmod(lokal(m_dir.path()).constData(), 0711);
    }
    QTemporaryDir m_dir;
};

} // namespace

// Each record file of the start, as station A: a trusted file is opened and written, anything else
// refused with a message naming it; the canary stays as it was and nothing hangs.
TEST_P(VertrauteDatei, SatzdateiNimmtNurWasIhrVertrautWerdenKann)
{
    const Fall& fall = GetParam();
    const QString kanarie = m_dir.filePath(QStringLiteral("privat/geheim.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(kanarie).absolutePath()));
    ::chmod(lokal(QFileInfo(kanarie).absolutePath()).constData(), 0711);
    datei(kanarie, orvtest::kStationA, orvtest::kBenutzergruppe, 0600);
    const QByteArray kanarieVorher = orvtest::Dateiinhalt(kanarie);

    for (const char* name : {"Angemeldet.Dat", "Angemeldet.Sperre", "LohnVersion.Dat", "LohnE1.Dat"}) {
        SCOPED_TRACE(name);
        const QString v = m_dir.filePath(QStringLiteral("arbeit-%1").arg(QString::fromLatin1(name)));
        orvtest::GeteiltesVerzeichnis(v, orvtest::kStationsgruppe, fall.verzeichnis);
        if (fall.eigentuemer != kNiemand) {
            ASSERT_EQ(::chown(lokal(v).constData(), fall.eigentuemer, orvtest::kBenutzergruppe), 0);
        }
        const QString pfad = v + QStringLiteral("/") + QString::fromLatin1(name);
        fall.legen(pfad, kanarie);
        // Should the open wait at the pipe after all, it is let go: the case fails, it does not hang.
        std::optional<orvtest::Pipewaechter> waechter;
        struct stat st {};
        if (::lstat(lokal(pfad).constData(), &st) == 0 && S_ISFIFO(st.st_mode))
            waechter.emplace(pfad);

        // Where station A may write: the working directory.
        const QString meldungsdatei = v + QStringLiteral("/meldung.txt");
        const Kindergebnis ergebnis = orvtest::AlsBenutzer(
            orvtest::kStationA,
            [&] {
                try {
                    Satzdatei d(pfad, 6);
                    d.oeffnen();
                    d.schreiben(1, "A-Satz");
                    return true;
                } catch (const Pfade::FremdeDatei& f) {
                    QFile m(meldungsdatei);
                    if (m.open(QIODevice::WriteOnly))
                        m.write(f.text().toUtf8());
                    return false;
                }
            },
            10);
        EXPECT_EQ(ergebnis, fall.angenommen ? Kindergebnis::Ja : Kindergebnis::Nein);
        if (waechter) {
            EXPECT_FALSE(waechter->ausgeloest()) << "the open waited at the pipe";
        }
        EXPECT_EQ(orvtest::Dateiinhalt(kanarie), kanarieVorher) << "the canary was written through the name";
        if (fall.angenommen) {
            EXPECT_EQ(orvtest::Dateiinhalt(pfad).left(6), QByteArray("A-Satz"));
        } else {
            const QString text = QString::fromUtf8(orvtest::Dateiinhalt(meldungsdatei));
            EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datei %1 wird nicht geöffnet: Sie ist keine gewöhnliche Datei des "
                                                       "Arbeitsverzeichnisses")
                                            .arg(pfad)))
                << text.toStdString();
            if (::lstat(lokal(pfad).constData(), &st) == 0 && S_ISREG(st.st_mode)) {
                EXPECT_EQ(orvtest::Dateiinhalt(pfad), QByteArray("vorher")) << "a refused file is not written";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, VertrauteDatei, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// O_TRUNC empties only a file that passed the check; the descriptor blocks again as asked; a
// directory is taken only where asked, for reading.
TEST(VertrauteDateiOeffnen, KuerztErstNachDerPruefungUndBlockiertWieVerlangt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString eigen = dir.filePath(QStringLiteral("eigen.txt"));
    const QString ziel = dir.filePath(QStringLiteral("ziel.txt"));
    const QString verweis = dir.filePath(QStringLiteral("verweis.txt"));
    for (const QString& p : {eigen, ziel}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Inhalt");
    }
    ASSERT_EQ(::symlink(lokal(ziel).constData(), lokal(verweis).constData()), 0);

    bool abgelehnt = true;
    const int fd = Ortsrechte::Oeffnen(lokal(eigen).constData(), O_WRONLY | O_TRUNC, 0, &abgelehnt);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(abgelehnt);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    ::close(fd);
    EXPECT_EQ(orvtest::Dateiinhalt(eigen), QByteArray());

    EXPECT_EQ(Ortsrechte::Oeffnen(lokal(verweis).constData(), O_WRONLY | O_TRUNC, 0, &abgelehnt), -1);
    EXPECT_TRUE(abgelehnt);
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("Inhalt"));
    EXPECT_THROW(Ortsrechte::DateiOeffnen(verweis, O_RDONLY), Pfade::FremdeDatei);
    // A missing name is no refusal: the caller judges ENOENT.
    errno = 0;
    EXPECT_EQ(Ortsrechte::DateiOeffnen(dir.filePath(QStringLiteral("fehlt")), O_RDONLY), -1);
    EXPECT_EQ(errno, ENOENT);

    EXPECT_EQ(Ortsrechte::Oeffnen(lokal(dir.path()).constData(), O_RDONLY, 0, &abgelehnt), -1);
    EXPECT_TRUE(abgelehnt);
    const int d = Ortsrechte::Oeffnen(lokal(dir.path()).constData(), O_RDONLY, 0, &abgelehnt, true);
    EXPECT_GE(d, 0);
    if (d >= 0)
        ::close(d);
    const int zufall = Ortsrechte::Oeffnen("/dev/urandom", O_RDONLY, 0, &abgelehnt);
    EXPECT_GE(zufall, 0);
    if (zufall >= 0)
        ::close(zufall);
}

namespace {

// An access list in the kernel's format: the owner, a named user or group, the group, the mask and
// the others, each with its permissions (4 read, 2 write, 1 search).
QByteArray zugriffsliste(uint16_t benannt, uint32_t id, uint16_t rechte)
{
    QByteArray a;
    auto zahl = [&](uint32_t z, int bytes) {
        for (int i = 0; i < bytes; ++i)
            a.append(char((z >> (8 * i)) & 0xff));
    };
    zahl(2, 4);
    struct Eintrag {
        uint16_t tag, rechte;
        uint32_t id;
    };
    std::vector<Eintrag> eintraege{{0x01, 7, uint32_t(-1)}, {benannt, rechte, id}, {0x04, 5, uint32_t(-1)},
                                   {0x10, 7, uint32_t(-1)}, {0x20, 5, uint32_t(-1)}};
    // The kernel takes the entries only in the order of their tags.
    std::sort(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) { return a.tag < b.tag; });
    for (const auto& e : eintraege) {
        zahl(e.tag, 2);
        zahl(e.rechte, 2);
        zahl(e.id, 4);
    }
    return a;
}

} // namespace

// Which working directories users outside the stations may change: the others' write bit, whatever
// else is set, or an access list that lets a named user or another group write.
TEST(OffenesVerzeichnis, AndererSchreibrechtOderZugriffslisteWirdErkannt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        mode_t rechte;
        bool offen;
    } faelle[] = {{0777, true},   {01777, true},  {02777, true},  {03777, true}, {0700, false},
                  {02770, false}, {02775, false}, {03770, false}, {0755, false}};
    for (const auto& f : faelle) {
        const QString v = dir.filePath(QStringLiteral("v%1").arg(f.rechte, 0, 8));
        ASSERT_TRUE(QDir().mkpath(v));
        ASSERT_EQ(::chmod(lokal(v).constData(), f.rechte), 0);
        EXPECT_EQ(Ortsrechte::FuerAndereSchreibbar(v), f.offen) << std::oct << f.rechte;
        EXPECT_EQ(Ortsrechte::VonVerzeichnis(v).gruppe, (f.rechte & 02020) == 02020 && !f.offen) << std::oct << f.rechte;
    }
    EXPECT_EQ(Ortsrechte::OffenesVerzeichnisText(QStringLiteral("/daten/lohn/")),
              QStringLiteral("Das Arbeitsverzeichnis /daten/lohn/ kann jeder Benutzer dieses Rechners ändern. Orv-Lohn arbeitet "
                             "nur in einem Verzeichnis, das nur Sie oder die Gruppe der Stationen ändern dürfen (z. B. chmod "
                             "o-w, Gruppe der Stationen mit chmod g+ws)."));

    const QString acl = dir.filePath(QStringLiteral("acl"));
    ASSERT_TRUE(QDir().mkpath(acl));
    ASSERT_EQ(::chmod(lokal(acl).constData(), 0775), 0);
    struct stat s {};
    ASSERT_EQ(::stat(lokal(acl).constData(), &s), 0);
    const struct {
        const char* name;
        uint16_t tag;
        uint32_t id;
        uint16_t rechte;
        bool offen;
    } listen[] = {{"benannter Benutzer schreibt", 0x02, 4703, 7, true},
                  {"benannter Benutzer liest", 0x02, 4703, 5, false},
                  {"andere Gruppe schreibt", 0x08, 4711, 7, true},
                  {"Gruppe des Verzeichnisses schreibt", 0x08, uint32_t(s.st_gid), 7, false}};
    for (const auto& l : listen) {
        const QByteArray a = zugriffsliste(l.tag, l.id, l.rechte);
        if (::setxattr(lokal(acl).constData(), "system.posix_acl_access", a.constData(), size_t(a.size()), 0) != 0)
            GTEST_SKIP() << "Dieses Dateisystem kennt keine Zugriffslisten: " << std::strerror(errno);
        EXPECT_EQ(Ortsrechte::FuerAndereSchreibbar(acl), l.offen) << l.name;
    }
}

// A directory of the program's inside the working directory that someone else made first is not
// used as found; one of the user's or the stations' group's is.
TEST(OffenesVerzeichnis, FremdesUnterverzeichnisWirdNichtBenutzt)
{
    if (!orvtest::BenutzerwechselMoeglich())
        GTEST_SKIP() << "Andere Benutzer-IDs gibt es nur mit Root-Rechten.";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ::chmod(lokal(dir.path()).constData(), 0711);
    const QString arbeit = dir.filePath(QStringLiteral("arbeit"));
    orvtest::GeteiltesVerzeichnis(arbeit, orvtest::kStationsgruppe, 02770);
    const struct {
        const char* name;
        uid_t eigentuemer;
        gid_t gruppe;
        mode_t rechte;
        bool benutzt;
    } faelle[] = {
        {"EinesAussenstehenden", orvtest::kAussenstehender.uid, orvtest::kBenutzergruppe, 0755, false},
        {"FuerAlle", orvtest::kStationA.uid, orvtest::kStationsgruppe, 02777, false},
        {"EinerFremdenGruppe", orvtest::kStationB.uid, orvtest::kBenutzergruppe, 0770, false},
        {"DerGruppeDerStationen", orvtest::kStationB.uid, orvtest::kStationsgruppe, 02770, true},
        {"Eigenes", orvtest::kStationA.uid, orvtest::kBenutzergruppe, 0700, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString unter = arbeit + QStringLiteral("/IntSicherung-") + QString::fromLatin1(f.name);
        ASSERT_TRUE(QDir().mkpath(unter));
        ASSERT_EQ(::chown(lokal(unter).constData(), f.eigentuemer, f.gruppe), 0);
        ASSERT_EQ(::chmod(lokal(unter).constData(), f.rechte), 0);
        EXPECT_EQ(orvtest::AlsBenutzer(orvtest::kStationA,
                                       [&] {
                                           errno = 0;
                                           const bool ok = Ortsrechte::VerzeichnisAnlegen(unter);
                                           return ok && Ortsrechte::EigenesUnterverzeichnis(unter, arbeit);
                                       }),
                  f.benutzt ? Kindergebnis::Ja : Kindergebnis::Nein);
    }
    // A link in the directory's place is no directory of the program's.
    const QString verweis = arbeit + QStringLiteral("/Kopien");
    ASSERT_EQ(::symlink(lokal(dir.path()).constData(), lokal(verweis).constData()), 0);
    EXPECT_FALSE(Ortsrechte::EigenesUnterverzeichnis(verweis, arbeit));
}

// The directory an archive is written into is reached part by part: a link is followed only where
// no one else could have put it, and the directory itself must be the user's or the stations'
// group's and closed to others.
TEST(OffenesVerzeichnis, ZielverzeichnisFolgtNurEinemVerweisDenNiemandAndererLegenKonnte)
{
    if (!orvtest::BenutzerwechselMoeglich())
        GTEST_SKIP() << "Andere Benutzer-IDs gibt es nur mit Root-Rechten.";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ::chmod(lokal(dir.path()).constData(), 0711);
    const QString arbeit = dir.filePath(QStringLiteral("arbeit"));
    orvtest::GeteiltesVerzeichnis(arbeit, orvtest::kStationsgruppe, 02770);
    // Station A's own directory and a home of hers that only she may write.
    const QString ziel = dir.filePath(QStringLiteral("ziel"));
    const QString heim = dir.filePath(QStringLiteral("heim"));
    for (const QString& d : {ziel, heim}) {
        ASSERT_TRUE(QDir().mkpath(d));
        ASSERT_EQ(::chown(lokal(d).constData(), orvtest::kStationA.uid, orvtest::kBenutzergruppe), 0);
        ASSERT_EQ(::chmod(lokal(d).constData(), 0700), 0);
    }
    const QString fuerAlle = arbeit + QStringLiteral("/FuerAlle");
    ASSERT_TRUE(QDir().mkpath(fuerAlle));
    ASSERT_EQ(::chmod(lokal(fuerAlle).constData(), 0777), 0);
    const auto verweis = [](const QString& wohin, const QString& wo, uid_t wer) {
        return ::symlink(lokal(wohin).constData(), lokal(wo).constData()) == 0
            && ::lchown(lokal(wo).constData(), wer, orvtest::kStationsgruppe) == 0;
    };
    // Station B puts a link in the shared directory; station A one in her home.
    ASSERT_TRUE(verweis(ziel, arbeit + QStringLiteral("/Extern"), orvtest::kStationB.uid));
    ASSERT_TRUE(verweis(ziel, heim + QStringLiteral("/Sicherung"), orvtest::kStationA.uid));
    const struct {
        const char* name;
        QString pfad;
        bool genommen;
    } faelle[] = {
        {"Eigenes", ziel, true},
        {"VerweisImEigenenVerzeichnis", heim + QStringLiteral("/Sicherung"), true},
        {"VerweisImGeteiltenVerzeichnis", arbeit + QStringLiteral("/Extern"), false},
        {"FuerAlle", fuerAlle, false},
        {"DerGruppeDerStationen", arbeit, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(orvtest::AlsBenutzer(orvtest::kStationA,
                                       [&] {
                                           bool fremd = false;
                                           const int fd = Ortsrechte::ZielverzeichnisOeffnen(f.pfad, &fremd);
                                           if (fd >= 0)
                                               ::close(fd);
                                           return fd >= 0 && !fremd;
                                       }),
                  f.genommen ? Kindergebnis::Ja : Kindergebnis::Nein);
    }
}
