// The rule of what the program makes in a directory, with users of their own (child processes with
// other ids): in a directory the stations share through their group, what one station's user makes
// the other can write and an outsider cannot read; elsewhere it is the owner's only.
#include "AndererBenutzer.h"
#include "Dateien.h"

#include "platform/Dateischreiber.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/Satzdatei.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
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
