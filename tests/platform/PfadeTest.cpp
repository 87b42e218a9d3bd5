#include "platform/Pfade.h"
#include "platform/Dateischreiber.h"
#include "Dateien.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Pfade;

namespace {

// A drive table of temporary directories: A: a floppy, C: the root, N: a network drive below
// the root (so the longest mount point decides), R: a RAM disk.
class PfadeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("floppy"));
        QDir(m_dir.path()).mkpath(QStringLiteral("netz"));
        LaufwerkstabelleSetzen({
            {QLatin1Char('a'), floppy(), Laufwerksart::Wechsel},
            {QLatin1Char('C'), QStringLiteral("/"), Laufwerksart::Festplatte},
            {QLatin1Char('N'), netz() + QLatin1Char('/'), Laufwerksart::Netz},
            {QLatin1Char('R'), QStringLiteral("/dev/shm"), Laufwerksart::RAMDisk},
        });
    }
    void TearDown() override
    {
        SpeicherleserSetzen({});
        LaufwerkstabelleZuruecksetzen();
    }

    QString floppy() const { return m_dir.filePath(QStringLiteral("floppy")); }
    QString netz() const { return m_dir.filePath(QStringLiteral("netz")); }
    QTemporaryDir m_dir;
};

TEST_F(PfadeTest, SystempfadeWerdenZuLokalenPfaden)
{
    const struct {
        QString pfad;
        QString lokal;
    } faelle[] = {
        {QStringLiteral("A:\\Meldungen.txt"), floppy() + QStringLiteral("/Meldungen.txt")},
        {QStringLiteral("a:\\"), floppy() + QStringLiteral("/")},
        {QStringLiteral("A:"), floppy()},
        {QStringLiteral("A:Test.Tmp"), floppy() + QStringLiteral("/Test.Tmp")},
        {QStringLiteral("C:\\Programme\\Lohn\\DatenLohn\\"), QStringLiteral("/Programme/Lohn/DatenLohn/")},
        {QStringLiteral("N:\\Daten\\"), netz() + QStringLiteral("/Daten/")},
        {QStringLiteral("Q:\\Daten\\"), QString()},  // no such drive
        {QStringLiteral("\\\\Server\\Freigabe\\x"), QStringLiteral("//Server/Freigabe/x")},
        {QStringLiteral("/home/lohn/Daten/"), QStringLiteral("/home/lohn/Daten/")},
        {QString(), QString()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(LokalerPfad(f.pfad), f.lokal) << f.pfad.toStdString();
    // Reading the system's volumes again keeps a table that was set.
    LaufwerkstabelleAktualisieren();
    EXPECT_EQ(LokalerPfad(QStringLiteral("A:\\Daten")), floppy() + QStringLiteral("/Daten"));
}

TEST_F(PfadeTest, LaufwerkEinesPfades)
{
    const struct {
        QString pfad;
        char buchstabe;  // 0 = none
    } faelle[] = {
        {QStringLiteral("a:\\x"), 'A'},
        {QStringLiteral("N:"), 'N'},
        {QStringLiteral("/usr/lib"), 'C'},
        {QStringLiteral("/"), 'C'},
        {QString(), 0},
        {QStringLiteral("\\\\Server\\Freigabe"), 0},
        {QStringLiteral("\\Daten"), 0},
        {QStringLiteral("Z:\\"), 0},
    };
    for (const auto& f : faelle) {
        const auto l = LaufwerkDesPfads(f.pfad);
        if (f.buchstabe == 0)
            EXPECT_FALSE(l) << f.pfad.toStdString();
        else
            EXPECT_EQ(l ? l->buchstabe : QChar(), QLatin1Char(f.buchstabe)) << f.pfad.toStdString();
    }
    // The longest mount point that holds the path decides, not the first one.
    const auto n = LaufwerkDesPfads(netz() + QStringLiteral("/Daten/LohnE1.mdb"));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->buchstabe, QLatin1Char('N'));
    const auto nichtNetz = LaufwerkDesPfads(netz() + QStringLiteral("zwei/x"));
    ASSERT_TRUE(nichtNetz);
    EXPECT_EQ(nichtNetz->buchstabe, QLatin1Char('C'));
}

TEST(Trennzeichen, WirdNachDerSchreibweiseAngehaengt)
{
    const struct {
        const char* pfad;
        const char* ergebnis;
    } faelle[] = {
        {"C:\\Daten", "C:\\Daten\\"},
        {"C:\\Daten\\", "C:\\Daten\\"},
        {"A:", "A:\\"},
        {"\\\\Server\\Freigabe", "\\\\Server\\Freigabe\\"},
        {"/home/lohn", "/home/lohn/"},
        {"/home/lohn/", "/home/lohn/"},
        {"", "/"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(MitTrennzeichen(QString::fromUtf8(f.pfad)), QString::fromUtf8(f.ergebnis)) << f.pfad;
}

TEST(Laufwerksart, AusDemDateisystem)
{
    const struct {
        const char* typ;
        const char* punkt;
        Laufwerksart art;
        const char* code;
    } faelle[] = {
        {"ext4", "/", Laufwerksart::Festplatte, "3"},
        {"nfs4", "/mnt/server", Laufwerksart::Netz, "4"},
        {"cifs", "/mnt/buero", Laufwerksart::Netz, "4"},
        {"fuse.sshfs", "/mnt/fern", Laufwerksart::Netz, "4"},
        {"iso9660", "/media/cdrom", Laufwerksart::CD, "5"},
        {"udf", "/media/dvd", Laufwerksart::CD, "5"},
        {"vfat", "/media/usb", Laufwerksart::Wechsel, "2"},
        {"vfat", "/boot/efi", Laufwerksart::Festplatte, "3"},
        {"tmpfs", "/run", Laufwerksart::RAMDisk, ""},
    };
    for (const auto& f : faelle) {
        const auto art = ArtDesDateisystems(QString::fromLatin1(f.typ), QString::fromLatin1(f.punkt));
        EXPECT_EQ(art, f.art) << f.typ << " " << f.punkt;
        EXPECT_EQ(Artcode(art), QString::fromLatin1(f.code)) << f.typ;
    }
}

TEST(Laufwerkstabelle, AusDemSystemBeginntMitDerWurzelAlsC)
{
    LaufwerkstabelleZuruecksetzen();
    const auto t = Laufwerkstabelle();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t.front().buchstabe, QLatin1Char('C'));
    EXPECT_EQ(t.front().einhaengepunkt, QStringLiteral("/"));
    EXPECT_EQ(Artcode(t.front().art), QStringLiteral("3"));
    QChar vorher = QLatin1Char('B');
    for (const auto& l : t) {
        EXPECT_GT(l.buchstabe, vorher);  // unique, ascending
        EXPECT_LE(l.buchstabe, QLatin1Char('Z'));
        EXPECT_TRUE(QFileInfo(l.einhaengepunkt).isDir()) << l.einhaengepunkt.toStdString();
        vorher = l.buchstabe;
    }
    // Every absolute path lies on some drive.
    EXPECT_TRUE(LaufwerkDesPfads(QDir::tempPath()));
}

TEST_F(PfadeTest, FreierSpeicherDesLaufwerks)
{
    // The reader is asked with the local path of the drive, and its answer is the result.
    QStringList gefragt;
    SpeicherleserSetzen([&](const QString& lokal) -> int64_t {
        gefragt << lokal;
        return lokal.startsWith(floppy()) ? 1457664 : -1;
    });
    EXPECT_EQ(FreierSpeicher(QStringLiteral("A:\\")), 1457664);
    EXPECT_EQ(FreierSpeicher(QStringLiteral("N:\\Daten")), -1);  // the volume cannot be asked
    EXPECT_EQ(FreierSpeicher(QStringLiteral("Q:\\")), -1);       // no such drive: nothing to ask
    EXPECT_EQ(gefragt, (QStringList{floppy() + QStringLiteral("/"), netz() + QStringLiteral("/Daten")}));
}

TEST_F(PfadeTest, FreierSpeicherDesSystems)
{
    // What the real volume has free changes while other programs write; it lies between nothing
    // and the volume's size.
    const int64_t frei = FreierSpeicher(m_dir.path());
    EXPECT_GT(frei, 0);
    EXPECT_LE(frei, QStorageInfo(m_dir.path()).bytesTotal());
    EXPECT_EQ(FreierSpeicher(QStringLiteral("Q:\\")), -1);
}

TEST(Computername, IstDerNameDesRechners)
{
    EXPECT_FALSE(Computername().isEmpty());
    EXPECT_EQ(Computername(), QSysInfo::machineHostName());
}

TEST(Anmeldename, AusDerSitzungSonstVomKonto)
{
    const QByteArray user = qgetenv("USER");
    const QByteArray logname = qgetenv("LOGNAME");
    const bool mitUser = qEnvironmentVariableIsSet("USER");
    const bool mitLogname = qEnvironmentVariableIsSet("LOGNAME");
    const struct passwd* konto = ::getpwuid(::geteuid());
    ASSERT_NE(konto, nullptr);
    const QString kontoname = QString::fromLocal8Bit(konto->pw_name);

    const struct {
        const char* name;
        const char* user;  // nullptr: not set
        const char* logname;
        QString erwartet;
    } faelle[] = {
        {"USER gilt", "anna", "bert", QStringLiteral("anna")},
        {"ohne USER gilt LOGNAME", nullptr, "bert", QStringLiteral("bert")},
        {"leeres USER zaehlt nicht", "", "bert", QStringLiteral("bert")},
        {"ohne beide das Konto", nullptr, nullptr, kontoname},
    };
    for (const auto& f : faelle) {
        f.user ? qputenv("USER", f.user) : qunsetenv("USER");
        f.logname ? qputenv("LOGNAME", f.logname) : qunsetenv("LOGNAME");
        EXPECT_EQ(Anmeldename().toStdString(), f.erwartet.toStdString()) << f.name;
    }
    mitUser ? qputenv("USER", user) : qunsetenv("USER");
    mitLogname ? qputenv("LOGNAME", logname) : qunsetenv("LOGNAME");
}

TEST(Dateifehler, NummernAusSystemfehlern)
{
    const struct {
        int errnoWert;
        int nummer;
    } faelle[] = {
        {ENOENT, 76}, {ENOTDIR, 76}, {ENOSPC, 61}, {EDQUOT, 61}, {EROFS, 70},
        {EACCES, 75}, {EPERM, 75},   {EIO, 57},    {ENOMEDIUM, 71}, {ENAMETOOLONG, 52},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(FehlernummerAusErrno(f.errnoWert), f.nummer) << f.errnoWert;
    const Dateifehler fehler(61, QStringLiteral("A:\\x"));
    EXPECT_EQ(fehler.nummer(), 61);
    EXPECT_EQ(fehler.text(), QStringLiteral("Datenträger voll: A:\\x"));
}

TEST_F(PfadeTest, SchreibprobeBeruehrtKeineVorhandeneDatei)
{
    // A file of the user's under the name the probe once used stays as it is.
    const QString vorhanden = m_dir.filePath(QStringLiteral("Test.Tmp"));
    QFile f(vorhanden);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("alt");
    f.close();
    EXPECT_EQ(Schreibprobe(m_dir.path()), 0);
    EXPECT_EQ(Schreibprobe(m_dir.path() + u'/'), 0);
    EXPECT_EQ(orvtest::Dateiinhalt(vorhanden), QByteArray("alt"));
    QStringList namen = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(namen, QStringList{QStringLiteral("Test.Tmp")});

    EXPECT_EQ(Schreibprobe(m_dir.filePath(QStringLiteral("fehlt"))), 76);
    EXPECT_EQ(Schreibprobe(vorhanden), 76);  // a file, not a directory
    EXPECT_EQ(Schreibprobe(QString()), 76);
    // A directory that is there but takes no file is no missing path.
    if (QFileInfo(QStringLiteral("/proc")).isDir()) {
        EXPECT_EQ(Schreibprobe(QStringLiteral("/proc")), 75);
    }

    orvtest::KleinesDateisystem platte;
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    platte.fuellen();
    EXPECT_EQ(Schreibprobe(platte.pfad()), 61);
    EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Fuellung")});
}

TEST_F(PfadeTest, KopierenErsetztUndMeldetFehlerNummern)
{
    const QString quelle = m_dir.filePath(QStringLiteral("quelle.txt"));
    const QString ziel = floppy() + QStringLiteral("/ziel.txt");
    QFile q(quelle);
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    q.write(QByteArray(200000, 'q'));
    q.close();
    QFile z(ziel);
    ASSERT_TRUE(z.open(QIODevice::WriteOnly));
    z.write(QByteArray(300000, 'z'));
    z.close();

    EXPECT_EQ(DateiKopieren(quelle, ziel), 0);
    ASSERT_TRUE(z.open(QIODevice::ReadOnly));
    EXPECT_EQ(z.readAll(), QByteArray(200000, 'q'));
    z.close();

    EXPECT_EQ(DateiKopieren(m_dir.filePath(QStringLiteral("fehlt.txt")), ziel), 53);
    EXPECT_EQ(DateiKopieren(quelle, m_dir.filePath(QStringLiteral("fehlt/ziel.txt"))), 76);
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        EXPECT_EQ(DateiKopieren(quelle, QStringLiteral("/dev/full")), 61);
    }
}

// The rename of the sent files: never over a file that stands at the new name.
TEST_F(PfadeTest, UmbenennenOhneErsetzenLaesstEineVorhandeneDatei)
{
    const auto schreiben = [](const QString& pfad, const QByteArray& inhalt) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    const auto lesen = [](const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString neu = m_dir.filePath(QStringLiteral("Meldungen.txt.neu"));
    const QString ziel = m_dir.filePath(QStringLiteral("Meldungen.txt"));
    schreiben(neu, "neu");
    schreiben(ziel, "fremd");
    errno = 0;
    EXPECT_FALSE(UmbenennenOhneErsetzen(neu, ziel));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(lesen(ziel), QByteArray("fremd"));
    EXPECT_EQ(lesen(neu), QByteArray("neu"));
    ASSERT_TRUE(QFile::remove(ziel));
    EXPECT_TRUE(UmbenennenOhneErsetzen(neu, ziel));
    EXPECT_EQ(lesen(ziel), QByteArray("neu"));
    EXPECT_FALSE(QFile::exists(neu));
}

// The one writer of the program's files: complete, durable, then moved into place.
TEST_F(PfadeTest, DateiSchreibenErsetztVollstaendigMitDenRechtenSeinerArt)
{
    const QString ziel = m_dir.filePath(QStringLiteral("Liste.txt"));
    const mode_t vorher = ::umask(022);
    EXPECT_EQ(DateiSchreiben(ziel, "erste\r\n", Dateischutz::Umask), 0);
    EXPECT_EQ(orvtest::Dateirechte(ziel), 0644);
    EXPECT_EQ(DateiSchreiben(ziel, "zweite\r\n", Dateischutz::NurEigentuemer), 0);
    EXPECT_EQ(orvtest::Dateirechte(ziel), 0600);
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("zweite\r\n"));
    // No umask widens a file for the owner only.
    ::umask(0);
    EXPECT_EQ(DateiSchreiben(ziel, "dritte", Dateischutz::NurEigentuemer), 0);
    EXPECT_EQ(orvtest::Dateirechte(ziel), 0600);
    ::umask(vorher);
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("Liste.txt*")}, QDir::Files), QStringList{QStringLiteral("Liste.txt")});

    // A new file is never written into one that is there (nor through a link to one).
    EXPECT_NE(NeueDateiSchreiben(ziel, "x", Dateischutz::Umask), 0);
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("dritte"));
    EXPECT_EQ(DateiSchreiben(m_dir.filePath(QStringLiteral("fehlt/x.txt")), "x", Dateischutz::Umask), 76);
    EXPECT_EQ(DateiSchreiben(QString(), "x", Dateischutz::Umask), 76);
}

// What writes of the target killed before (each under a new free name) left beside it goes at
// the next write to it: exactly the writer's own names, regular files of this user. A link of that
// name stays and so does what it points to; other names stay; the file of a writer still at work
// (it holds its lock) stays.
TEST_F(PfadeTest, DateiSchreibenEntferntDieResteFruehererSchreibvorgaenge)
{
    const QString ziel = m_dir.filePath(QStringLiteral("Liste.txt"));
    const auto legen = [](const QString& pfad, const QByteArray& inhalt) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    QDir(m_dir.path()).mkpath(QStringLiteral("privat"));
    const QString privat = m_dir.filePath(QStringLiteral("privat/geheim.txt"));
    legen(privat, "geheim");
    for (const char* rest : {"Liste.txt.neu", "Liste.txt.neu1", "Liste.txt.neu7", "Liste.txt.neu12"})
        legen(m_dir.filePath(QString::fromUtf8(rest)), "Rest");
    const QStringList bleiben{QStringLiteral("Liste.txt.neu0"), QStringLiteral("Liste.txt.neux"), QStringLiteral("Liste.txt.neu1.alt"),
                              QStringLiteral("Andere.txt.neu"), QStringLiteral("liste.txt.neu"), QStringLiteral("Liste.txt.neu٣")};
    for (const QString& n : bleiben)
        legen(m_dir.filePath(n), "kein Rest");
    ASSERT_TRUE(QFile::link(privat, m_dir.filePath(QStringLiteral("Liste.txt.neu3"))));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Liste.txt.neu4")));
    // A writer of the target at work in another process or thread: its file is locked.
    const QString laufend = m_dir.filePath(QStringLiteral("Liste.txt.neu2"));
    legen(laufend, "laufend");
    const int fd = ::open(QFile::encodeName(laufend).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock f {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &f), 0);

    EXPECT_EQ(DateiSchreiben(ziel, "neu", Dateischutz::NurEigentuemer), 0);
    ::close(fd);
    QStringList erwartet = bleiben;
    erwartet << QStringLiteral("Liste.txt") << QStringLiteral("Liste.txt.neu2") << QStringLiteral("Liste.txt.neu3")
             << QStringLiteral("Liste.txt.neu4") << QStringLiteral("privat") << QStringLiteral("floppy") << QStringLiteral("netz");
    erwartet.sort();
    QStringList da = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    da.sort();
    EXPECT_EQ(da, erwartet);
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("neu"));
    EXPECT_EQ(orvtest::Dateiinhalt(privat), QByteArray("geheim"));
    EXPECT_EQ(orvtest::Dateiinhalt(laufend), QByteArray("laufend"));
    // The writer's own names, and nothing else.
    EXPECT_TRUE(IstNameNeben(ziel, ziel + QStringLiteral(".neu")));
    EXPECT_TRUE(IstNameNeben(ziel, ziel + QStringLiteral(".neu10")));
    EXPECT_FALSE(IstNameNeben(ziel, ziel + QStringLiteral(".neu01")));
    EXPECT_FALSE(IstNameNeben(ziel, m_dir.filePath(QStringLiteral("privat/Liste.txt.neu"))));
}

// A copy is as private as its source: a database copied to another working directory is not
// readable by others there.
TEST_F(PfadeTest, KopieHatHoechstensDieRechteDerQuelle)
{
    const mode_t vorher = ::umask(022);
    const QString quelle = m_dir.filePath(QStringLiteral("LohnE1.mdb"));
    ASSERT_EQ(NeueDateiSchreiben(quelle, "Daten", Dateischutz::NurEigentuemer), 0);
    const QString neu = m_dir.filePath(QStringLiteral("Kopie.mdb"));
    EXPECT_EQ(DateiKopieren(quelle, neu), 0);
    EXPECT_EQ(orvtest::Dateirechte(neu), 0600);
    // Over a file that others could read: narrowed to the source's.
    const QString da = m_dir.filePath(QStringLiteral("Da.mdb"));
    ASSERT_EQ(NeueDateiSchreiben(da, "alt", Dateischutz::Umask), 0);
    ASSERT_EQ(orvtest::Dateirechte(da), 0644);
    EXPECT_EQ(DateiKopieren(quelle, da), 0);
    EXPECT_EQ(orvtest::Dateirechte(da), 0600);
    ::umask(vorher);
}

TEST_F(PfadeTest, DateiSchreibenAufVollemDatentraegerMeldetIhnUndLaesstDieAlteDatei)
{
    orvtest::KleinesDateisystem platte;
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    const QString ziel = platte.pfad(QStringLiteral("Liste.txt"));
    ASSERT_EQ(DateiSchreiben(ziel, "alt\r\n", Dateischutz::Umask), 0);
    platte.fuellen();
    // A few bytes, as small as the files that a buffered writer loses only at its last flush.
    EXPECT_EQ(DateiSchreiben(ziel, "neu\r\n", Dateischutz::Umask), 61);
    EXPECT_EQ(DateiSchreiben(ziel, QByteArray(200000, 'x'), Dateischutz::NurEigentuemer), 61);
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("alt\r\n"));
    QStringList namen = QDir(platte.pfad()).entryList(QDir::Files | QDir::Hidden);
    namen.sort();
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Fuellung"), QStringLiteral("Liste.txt")}));
    EXPECT_EQ(NeueDateiSchreiben(platte.pfad(QStringLiteral("neu.txt")), "x", Dateischutz::Umask), 61);
    EXPECT_FALSE(QFile::exists(platte.pfad(QStringLiteral("neu.txt"))));
}

// The same writer piece by piece (a backup too large to hold in memory): the piece that finds the
// disk full stops it with the disk's number, later pieces write nothing, and neither completing nor
// giving up leaves a file beside the target or changes the earlier one.
TEST_F(PfadeTest, DateischreiberStueckweiseMeldetDenVollenDatentraegerUndLaesstNichtsZurueck)
{
    orvtest::KleinesDateisystem platte(32);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    const QString ziel = platte.pfad(QStringLiteral("Sicherung.LO"));
    ASSERT_EQ(DateiSchreiben(ziel, "alt", Dateischutz::NurEigentuemer), 0);
    const QByteArray stueck(4096, 's');
    {
        Dateischreiber d(ziel, Dateischutz::NurEigentuemer);
        int geschrieben = 0;
        while (geschrieben < 64 && d.schreiben(stueck))
            ++geschrieben;
        EXPECT_LT(geschrieben, 8) << "32 KiB hold fewer than eight pieces of 4 KiB beside the earlier file";
        EXPECT_EQ(d.fehler(), 61);
        EXPECT_FALSE(d.schreiben(QByteArrayLiteral("x")));
        EXPECT_EQ(d.abschliessen(), 61);
    }
    {
        Dateischreiber d(ziel, Dateischutz::NurEigentuemer);
        EXPECT_FALSE(d.schreiben(QByteArray(64 * 1024, 'x')));
        // Given up without abschliessen: the writer removes its file.
    }
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("alt"));
    EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Sicherung.LO")});

    // With room: the pieces in order, in place of the earlier file, the owner's only.
    QFile::remove(ziel);
    {
        Dateischreiber d(ziel, Dateischutz::NurEigentuemer);
        EXPECT_TRUE(d.schreiben(QByteArrayLiteral("eins,")));
        EXPECT_TRUE(d.schreiben(QByteArrayLiteral("zwei")));
        EXPECT_EQ(d.abschliessen(), 0);
    }
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("eins,zwei"));
    EXPECT_EQ(orvtest::Dateirechte(ziel), 0600);
    // A new file of its own refuses a name that is there.
    Dateischreiber neu(ziel, Dateischutz::Umask, Dateischreiber::Art::Neu);
    EXPECT_NE(neu.fehler(), 0);
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("eins,zwei"));
}

} // namespace

// A name beside a target is taken by making it new: a link left under `<target>.neu` (one that
// leads nowhere looks free to an existence check) neither fails every later write of the target
// for good nor has anything made where it points; it stays as it was.
TEST_F(PfadeTest, EineVerknuepfungUnterDemFreienNamenWirdUebergangen)
{
    const QString ziel = m_dir.filePath(QStringLiteral("Liste.txt"));
    const QString beute = m_dir.filePath(QStringLiteral("netz/beute.txt"));
    const QString link = ziel + QStringLiteral(".neu");
    ASSERT_TRUE(QFile::link(beute, link));

    EXPECT_NE(FreierNameNeben(ziel), link);

    struct Fall {
        const char* name;
        std::function<int()> schreiben;
    };
    const QString quelle = m_dir.filePath(QStringLiteral("Quelle.mdb"));
    ASSERT_EQ(NeueDateiSchreiben(quelle, "kopiert", Dateischutz::NurEigentuemer), 0);
    const Fall faelle[] = {
        {"DateiSchreiben", [&] { return DateiSchreiben(ziel, "geschrieben", Dateischutz::NurEigentuemer); }},
        {"Dateischreiber", [&] {
             Dateischreiber d(ziel, Dateischutz::Umask);
             d.schreiben(QByteArray("stueckweise"));
             return d.abschliessen();
         }},
        {"DateiKopierenNeben", [&] {
             QString kopie;
             const int n = DateiKopierenNeben(quelle, ziel, kopie);
             if (n == 0 && (kopie == link || !ErsetzenDurch(kopie, ziel)))
                 return -1;
             return n;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.schreiben(), 0);
        EXPECT_FALSE(QFileInfo::exists(beute)) << "nothing made where the link points";
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), beute) << "the link stays";
        EXPECT_TRUE(QFileInfo(ziel).isFile() && !QFileInfo(ziel).isSymLink());
    }
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("kopiert"));
}

// A new file among others of its kind (a PDF of one title in the documents folder): a second
// instance takes the name the write began beside, and a link is left under the next one, while
// the file is written; the file then gets the first name still free. Nothing is replaced, the
// link is not followed, and the file stays locked to another writer's clean-up until it has its
// name.
TEST_F(PfadeTest, EinNeuerNameWirdBeimAbschliessenGenommenNieUeberEineDatei)
{
    const QString stamm = m_dir.filePath(QStringLiteral("Liste"));
    const auto name = [&stamm](int n) {
        return n < 2 ? stamm + QStringLiteral(".pdf") : QStringLiteral("%1 (%2).pdf").arg(stamm).arg(n);
    };
    const QString beute = m_dir.filePath(QStringLiteral("beute.pdf"));
    Dateischreiber d(name(1), Dateischutz::NurEigentuemer);
    ASSERT_EQ(d.fehler(), 0);
    EXPECT_TRUE(d.schreiben(QByteArrayLiteral("meine")));
    // Meanwhile: the other instance's file under the first name, a dangling link under the second,
    // and the other instance's clean-up of what killed writers of that name left beside it.
    ASSERT_EQ(NeueDateiSchreiben(name(1), "fremde", Dateischutz::NurEigentuemer), 0);
    ASSERT_TRUE(QFile::link(beute, name(2)));
    ResteNebenEntfernen(name(1));
    QString genommen;
    EXPECT_EQ(d.abschliessenUnterFreiemNamen(name, 1, genommen), 0);
    EXPECT_EQ(genommen, name(3));
    EXPECT_EQ(orvtest::Dateiinhalt(name(3)), QByteArray("meine"));
    EXPECT_EQ(orvtest::Dateirechte(name(3)), 0600);
    EXPECT_EQ(orvtest::Dateiinhalt(name(1)), QByteArray("fremde"));
    EXPECT_EQ(QFileInfo(name(2)).symLinkTarget(), beute);
    EXPECT_FALSE(QFileInfo::exists(beute));
    QStringList dateien = QDir(m_dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    dateien.sort();
    EXPECT_EQ(dateien, (QStringList{QStringLiteral("Liste (2).pdf"), QStringLiteral("Liste (3).pdf"), QStringLiteral("Liste.pdf")}))
        << "nothing left beside them";
}
