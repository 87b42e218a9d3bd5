// The directories under the held working directory: each is reached from the held handle part by
// part, never through a link, and only as the user's or the stations' own. What stands at "Kopien"
// in its place (a link to a directory of the user's elsewhere or of another's, a directory of
// another owner, one everybody may change) is refused by every way in, named in the refusal, and
// what the link leads to stays as it was.
#include "Dateien.h"
#include "Namensfalle.h"

#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

QByteArray lokal(const QString& pfad) { return QFile::encodeName(pfad); }

bool schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

// What a directory holds, by name: the bytes and the inode of each file.
std::map<QString, std::pair<QByteArray, ino_t>> stand(const QString& verzeichnis)
{
    std::map<QString, std::pair<QByteArray, ino_t>> s;
    for (const QFileInfo& fi : QDir(verzeichnis).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(fi.absoluteFilePath());
        struct stat st {};
        ::lstat(lokal(fi.absoluteFilePath()).constData(), &st);
        s[fi.fileName()] = {f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nicht lesbar)"), st.st_ino};
    }
    return s;
}

constexpr uid_t kAndererBenutzer = 4702;

struct Hindernis {
    const char* name;
    // Puts it at `kopien` (the name "Kopien" of the held directory); `ziel` is a directory of the
    // user's outside the working directory, `fremd` one of another user's.
    std::function<bool(const QString& kopien, const QString& ziel, const QString& fremd)> legen;
    bool verweis;  // the refusal speaks of a link
};
void PrintTo(const Hindernis& h, std::ostream* os) { *os << h.name; }

const Hindernis kHindernisse[] = {
    {"VerweisAufEigenes",
     [](const QString& k, const QString& ziel, const QString&) { return ::symlink(lokal(ziel).constData(), lokal(k).constData()) == 0; },
     true},
    {"VerweisAufFremdes",
     [](const QString& k, const QString&, const QString& fremd) {
         return ::symlink(lokal(fremd).constData(), lokal(k).constData()) == 0;
     },
     true},
    {"FremdesVerzeichnis",
     [](const QString& k, const QString&, const QString&) {
         return QDir().mkdir(k) && schreiben(k + QStringLiteral("/LohnE1.mdb"), "fremde Datenbank")
                && ::chown(lokal(k).constData(), kAndererBenutzer, kAndererBenutzer) == 0 && ::chmod(lokal(k).constData(), 0755) == 0;
     },
     false},
    {"FuerJedenSchreibbar",
     [](const QString& k, const QString&, const QString&) {
         return QDir().mkdir(k) && schreiben(k + QStringLiteral("/LohnE1.mdb"), "offen") && ::chmod(lokal(k).constData(), 0777) == 0;
     },
     false},
    {"VerweisTieferUnten",
     [](const QString& k, const QString& ziel, const QString&) {
         // "Kopien" is a directory of the user's; the link stands one level further down.
         return QDir().mkdir(k) && ::symlink(lokal(ziel).constData(), lokal(k + QStringLiteral("/tief")).constData()) == 0;
     },
     true},
};

class Unterverzeichnis : public ::testing::TestWithParam<Hindernis> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_basis = m_dir.path() + QStringLiteral("/");
        m_w = m_basis + QStringLiteral("W/");
        m_ziel = m_basis + QStringLiteral("privat");
        m_fremd = m_basis + QStringLiteral("fremd");
        ASSERT_TRUE(QDir().mkpath(m_w) && QDir().mkpath(m_ziel) && QDir().mkpath(m_fremd));
        ::chmod(lokal(m_ziel).constData(), 0700);
        ASSERT_TRUE(schreiben(m_ziel + QStringLiteral("/LohnE1.mdb"), "private Datenbank"));
        ASSERT_TRUE(schreiben(m_ziel + QStringLiteral("/LohnE1.Dat"), "private Statusdatei"));
        ASSERT_TRUE(schreiben(m_fremd + QStringLiteral("/LohnE1.mdb"), "fremde Datenbank"));
        (void)!::chown(lokal(m_fremd + QStringLiteral("/LohnE1.mdb")).constData(), kAndererBenutzer, kAndererBenutzer);
        (void)!::chown(lokal(m_fremd).constData(), kAndererBenutzer, kAndererBenutzer);
        ::chmod(lokal(m_fremd).constData(), 0700);
        ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(m_w));
    }
    void TearDown() override { Ortsrechte::ArbeitsverzeichnisLoslassen(); }

    // The name under "Kopien" that the case's obstacle stands on the way to.
    QString datei() const
    {
        return m_w + (QString::fromUtf8(GetParam().name) == QLatin1String("VerweisTieferUnten") ? QStringLiteral("Kopien/tief/LohnE1.mdb")
                                                                                             : QStringLiteral("Kopien/LohnE1.mdb"));
    }

    QTemporaryDir m_dir;
    QString m_basis, m_w, m_ziel, m_fremd;
};

} // namespace

// Laid after the hold, as a station would: every way of the program to a name under it refuses,
// names the directory at fault, and reads or writes nothing of what the link leads to.
TEST_P(Unterverzeichnis, WirdNichtBetretenUndBenannt)
{
    const Hindernis& h = GetParam();
    {
        orvtest::NamensfalleBeiseite nachbar;
        ASSERT_TRUE(h.legen(m_w + QStringLiteral("Kopien"), m_ziel, m_fremd));
    }
    const auto vorher = stand(m_ziel);
    const auto fremdVorher = stand(m_fremd);
    const QString ort = QString::fromUtf8(h.name) == QLatin1String("VerweisTieferUnten") ? QStringLiteral("Kopien/tief")
                                                                                       : QStringLiteral("Kopien");

    bool abgelehnt = false;
    const int fd = Ortsrechte::Oeffnen(lokal(datei()).constData(), O_RDWR, 0, &abgelehnt);
    EXPECT_LT(fd, 0);
    if (fd >= 0)
        ::close(fd);
    EXPECT_TRUE(abgelehnt);
    const QString warum = Ortsrechte::Wegablehnung();
    EXPECT_TRUE(warum.contains(QDir::toNativeSeparators(m_w + ort))) << warum.toStdString();
    EXPECT_EQ(warum.contains(QStringLiteral("Verweis")), h.verweis) << warum.toStdString();
    // The one way the program opens a name refuses it as no file of the working directory.
    EXPECT_THROW(Ortsrechte::DateiOeffnen(datei(), O_RDONLY), Pfade::FremdeDatei);
    // Made anew: a new file, a directory level; asked: existence; removed: a file; listed.
    EXPECT_LT(Ortsrechte::Oeffnen(lokal(QFileInfo(datei()).absolutePath() + QStringLiteral("/Neu.mdb")).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL, 0600),
              0);
    EXPECT_FALSE(Ortsrechte::VerzeichnispfadAnlegen(QFileInfo(datei()).absolutePath()));
    EXPECT_FALSE(Ortsrechte::Vorhanden(datei()));
    EXPECT_FALSE(QFile::remove(Ortsrechte::Durchgriff(datei())));
    EXPECT_TRUE(QDir(QFile::decodeName(Ortsrechte::Verzeichnispfad(QFileInfo(datei()).absolutePath()))).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(Ortsrechte::UnterverzeichnisAblehnung(m_w + ort).isEmpty());

    EXPECT_EQ(stand(m_ziel), vorher);
    EXPECT_EQ(stand(m_fremd), fremdVorher);
    EXPECT_FALSE(QFileInfo::exists(m_ziel + QStringLiteral("/Neu.mdb")));
}

INSTANTIATE_TEST_SUITE_P(Kopien, Unterverzeichnis, ::testing::ValuesIn(kHindernisse),
                         [](const ::testing::TestParamInfo<Hindernis>& i) { return std::string(i.param.name); });

// The user's own directory is reached through the handle kept for it: a library that takes the path
// ("/proc/self/fd/<n>/LohnE1.mdb") never walks "Kopien" again, messages name it as the user knows
// it, and a link put at the name afterwards leads no later way anywhere.
TEST(UnterverzeichnisEigen, WirdUeberSeinenGriffErreicht)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString w = dir.path() + QStringLiteral("/W/");
    const QString privat = dir.path() + QStringLiteral("/privat");
    ASSERT_TRUE(QDir().mkpath(w + QStringLiteral("Kopien")) && QDir().mkpath(privat));
    ASSERT_TRUE(schreiben(w + QStringLiteral("Kopien/LohnE1.mdb"), "Kopie"));
    ASSERT_TRUE(schreiben(privat + QStringLiteral("/LohnE1.mdb"), "privat"));
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(w));
    struct Loslassen {
        ~Loslassen() { Ortsrechte::ArbeitsverzeichnisLoslassen(); }
    } loslassen;

    const QString durch = Ortsrechte::Durchgriff(w + QStringLiteral("Kopien/LohnE1.mdb"));
    EXPECT_TRUE(durch.startsWith(QStringLiteral("/proc/self/fd/"))) << durch.toStdString();
    EXPECT_FALSE(durch.contains(QStringLiteral("Kopien"))) << durch.toStdString();
    EXPECT_EQ(Ortsrechte::Klarname(durch), w + QStringLiteral("Kopien/LohnE1.mdb"));
    QFile kopie(durch);
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), QByteArray("Kopie"));
    EXPECT_TRUE(Ortsrechte::UnterverzeichnisAblehnung(w + QStringLiteral("Kopien")).isEmpty());
    EXPECT_TRUE(Ortsrechte::VerzeichnispfadAnlegen(w + QStringLiteral("Kopien")));

    {
        orvtest::NamensfalleBeiseite nachbar;
        ASSERT_EQ(::rename(lokal(w + QStringLiteral("Kopien")).constData(), lokal(w + QStringLiteral(".alt")).constData()), 0);
        ASSERT_EQ(::symlink(lokal(privat).constData(), lokal(w + QStringLiteral("Kopien")).constData()), 0);
    }
    EXPECT_FALSE(Ortsrechte::Vorhanden(w + QStringLiteral("Kopien/LohnE1.mdb")));
    EXPECT_FALSE(Ortsrechte::VerzeichnispfadAnlegen(w + QStringLiteral("Kopien")));
    EXPECT_FALSE(Ortsrechte::UnterverzeichnisAblehnung(w + QStringLiteral("Kopien")).isEmpty());
    QFile privatDatei(privat + QStringLiteral("/LohnE1.mdb"));
    ASSERT_TRUE(privatDatei.open(QIODevice::ReadOnly));
    EXPECT_EQ(privatDatei.readAll(), QByteArray("privat"));
}
