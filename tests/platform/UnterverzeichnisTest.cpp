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

// ---- No count of directories under the held one makes a later walk fail.

// A held working directory with the user's "Kopien" in it, let go at the end.
class VieleVerzeichnisse : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_w = m_dir.path() + QStringLiteral("/W/");
        ASSERT_TRUE(QDir().mkpath(m_w + QStringLiteral("Kopien")) && QDir().mkpath(m_dir.path() + QStringLiteral("/beiseite")));
        ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(m_w));
    }
    void TearDown() override { Ortsrechte::ArbeitsverzeichnisLoslassen(); }

    // Makes the directories "d0" … "d<n-1>" under the held one, each with a file "inhalt" that names it.
    void verzeichnisseAnlegen(int n)
    {
        orvtest::NamensfalleBeiseite selbst;
        for (int i = 0; i < n; ++i) {
            const QString d = m_w + QStringLiteral("d%1").arg(i);
            ASSERT_TRUE(QDir().mkpath(d));
            ASSERT_TRUE(schreiben(d + QStringLiteral("/inhalt"), QByteArray::number(i)));
        }
    }
    // Reads "d<i>/inhalt" by the program's way in.
    QByteArray inhalt(int i) const
    {
        QFile f(Ortsrechte::Durchgriff(m_w + QStringLiteral("d%1/inhalt").arg(i)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nicht lesbar)");
    }
    // The inode of what the path through a handle ("/proc/self/fd/<d>/…") leads into.
    static ino_t verzeichnisVon(const QByteArray& griffpfad)
    {
        struct stat st {};
        const QByteArray verzeichnis = griffpfad.left(griffpfad.lastIndexOf('/') + 1);
        return ::stat(verzeichnis.constData(), &st) == 0 ? st.st_ino : 0;
    }
    static ino_t inode(const QString& pfad)
    {
        orvtest::NamensfalleBeiseite selbst;
        struct stat st {};
        return ::stat(lokal(pfad).constData(), &st) == 0 ? st.st_ino : 0;
    }

    QTemporaryDir m_dir;
    QString m_w;
};

// 300 directories walked (the clerk opening each directory of the tree) and then each of them again,
// the first ones long given back: every one is reached and read, none refused.
TEST_F(VieleVerzeichnisse, DreihundertVerzeichnisseUndWiederDieErsten)
{
    verzeichnisseAnlegen(300);
    for (int runde = 0; runde < 2; ++runde)
        for (int i = 0; i < 300; ++i) {
            ASSERT_TRUE(Ortsrechte::UnterverzeichnisAblehnung(m_w + QStringLiteral("d%1").arg(i)).isEmpty()) << i;
            ASSERT_EQ(inhalt(i), QByteArray::number(i)) << "Runde " << runde << ", Verzeichnis " << i;
        }
    // A walk to a directory given back and taken again leads into that directory, by every way in.
    EXPECT_EQ(verzeichnisVon(Ortsrechte::Griffpfad(m_w + QStringLiteral("d0/inhalt"))), inode(m_w + QStringLiteral("d0")));
    EXPECT_EQ(Ortsrechte::Klarname(Ortsrechte::Durchgriff(m_w + QStringLiteral("d7/inhalt"))), m_w + QStringLiteral("d7/inhalt"));
}

// A station replaces "Kopien" 300 times (the old one moved aside, a new one made), and after each
// replacement a file is written into "Kopien" by the program's way in: it lands in the directory that
// stands there now, every time, and the last one is whole.
TEST_F(VieleVerzeichnisse, KopienDreihundertMalErsetzt)
{
    for (int i = 0; i < 300; ++i) {
        {
            orvtest::NamensfalleBeiseite station;
            ASSERT_EQ(::rename(lokal(m_w + QStringLiteral("Kopien")).constData(),
                               lokal(m_dir.path() + QStringLiteral("/beiseite/%1").arg(i)).constData()),
                      0);
            ASSERT_TRUE(QDir().mkpath(m_w + QStringLiteral("Kopien")));
        }
        ASSERT_TRUE(Ortsrechte::VerzeichnispfadAnlegen(m_w + QStringLiteral("Kopien"))) << i;
        ASSERT_TRUE(Ortsrechte::UnterverzeichnisAblehnung(m_w + QStringLiteral("Kopien")).isEmpty()) << i;
        ASSERT_TRUE(schreiben(Ortsrechte::Durchgriff(m_w + QStringLiteral("Kopien/LohnE1.mdb")), QByteArray::number(i))) << i;
    }
    orvtest::NamensfalleBeiseite nachsehen;
    QFile f(m_w + QStringLiteral("Kopien/LohnE1.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("299"));
    // Each earlier one, moved aside by the next round, holds what was written while it stood.
    for (int i = 1; i < 300; i += 37) {
        QFile alt(m_dir.path() + QStringLiteral("/beiseite/%1/LohnE1.mdb").arg(i));
        ASSERT_TRUE(alt.open(QIODevice::ReadOnly)) << i;
        EXPECT_EQ(alt.readAll(), QByteArray::number(i - 1));
    }
}

// A handle bound by an open file keeps leading into its directory while 300 others are walked; once
// the binding ends it may go like any other, and a walk reaches the directory anew.
TEST_F(VieleVerzeichnisse, GebundenerGriffBleibt)
{
    verzeichnisseAnlegen(300);
    const QByteArray pfad = Ortsrechte::Griffpfad(m_w + QStringLiteral("Kopien/LohnE1.mdb"));
    const unsigned long long marke = Ortsrechte::GriffBinden(pfad.constData());
    ASSERT_NE(marke, 0u);
    const ino_t kopien = inode(m_w + QStringLiteral("Kopien"));
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(inhalt(i), QByteArray::number(i));
    EXPECT_EQ(verzeichnisVon(pfad), kopien);
    Ortsrechte::GriffFreigeben(marke);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(inhalt(i), QByteArray::number(i));
    // Given back now: the number leads into another directory of the working directory, never
    // elsewhere, and the walk finds "Kopien" again.
    EXPECT_NE(verzeichnisVon(pfad), kopien);
    EXPECT_EQ(verzeichnisVon(Ortsrechte::Griffpfad(m_w + QStringLiteral("Kopien/LohnE1.mdb"))), kopien);
    // A name directly in the held directory, or one elsewhere, binds nothing.
    EXPECT_EQ(Ortsrechte::GriffBinden(Ortsrechte::Griffpfad(m_w + QStringLiteral("LohnE1.mdb")).constData()), 0u);
    EXPECT_EQ(Ortsrechte::GriffBinden("/tmp/LohnE1.mdb"), 0u);
}

// Letting the directory go ends every binding: a mark of an earlier holding binds nothing of the next.
TEST_F(VieleVerzeichnisse, BindungEndetMitDemLoslassen)
{
    verzeichnisseAnlegen(300);
    const unsigned long long alt = Ortsrechte::GriffBinden(Ortsrechte::Griffpfad(m_w + QStringLiteral("Kopien/x")).constData());
    ASSERT_NE(alt, 0u);
    Ortsrechte::ArbeitsverzeichnisLoslassen();
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(m_w));
    const QByteArray pfad = Ortsrechte::Griffpfad(m_w + QStringLiteral("Kopien/x"));
    const unsigned long long neu = Ortsrechte::GriffBinden(pfad.constData());
    ASSERT_NE(neu, 0u);
    Ortsrechte::GriffFreigeben(alt);  // of the earlier holding: counts nothing off the new binding
    const ino_t kopien = inode(m_w + QStringLiteral("Kopien"));
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(inhalt(i), QByteArray::number(i));
    EXPECT_EQ(verzeichnisVon(pfad), kopien);
    Ortsrechte::GriffFreigeben(neu);
}

// The held directory's stand changes with every name made, renamed or removed in it; it stays while
// nothing changes; it is reliable only for the held directory itself, by both spellings.
TEST_F(VieleVerzeichnisse, VerzeichnisstandZeigtJedenNeuenNamen)
{
    const auto verlaesslich = [this] {
        Ortsrechte::Verzeichnisstand s;
        while (!(s = Ortsrechte::VerzeichnisstandLesen(m_w)).verlaesslich)
            ::usleep(1000);
        return s;
    };
    EXPECT_FALSE(Ortsrechte::VerzeichnisstandLesen(m_w + QStringLiteral("Kopien")).verlaesslich);
    EXPECT_FALSE(Ortsrechte::VerzeichnisstandLesen(m_dir.path()).verlaesslich);
    Ortsrechte::Verzeichnisstand vorher = verlaesslich();
    EXPECT_EQ(Ortsrechte::VerzeichnisstandLesen(m_w), vorher);
    EXPECT_EQ(Ortsrechte::VerzeichnisstandLesen(m_w.chopped(1)), vorher);
    // A file written into a directory below is no name of the held one.
    ASSERT_TRUE(schreiben(Ortsrechte::Durchgriff(m_w + QStringLiteral("Kopien/LohnE1.mdb")), "Kopie"));
    EXPECT_EQ(Ortsrechte::VerzeichnisstandLesen(m_w), vorher);

    const QByteArray neu = Ortsrechte::Griffpfad(m_w + QStringLiteral("neu.Ersetzung"));
    const QByteArray anders = Ortsrechte::Griffpfad(m_w + QStringLiteral("anders.Ersetzung"));
    const std::pair<const char*, std::function<bool()>> schritte[] = {
        {"angelegt", [&] { return schreiben(QFile::decodeName(neu), "x"); }},
        {"umbenannt", [&] { return ::rename(neu.constData(), anders.constData()) == 0; }},
        {"entfernt", [&] { return ::unlink(anders.constData()) == 0; }},
    };
    for (const auto& [was, schritt] : schritte) {
        vorher = verlaesslich();
        ASSERT_TRUE(schritt()) << was;
        EXPECT_NE(Ortsrechte::VerzeichnisstandLesen(m_w), vorher) << was;
    }
}
