/*
 * Exercises the drive, directory, output file and settings helpers against a made-up drive table
 * whose letters lead mostly into a temporary directory. Preparing an output checks the medium, may
 * ask the user, and returns a status, the real target path and a floppy flag. For a floppy the
 * file is first written to the working directory and then moved by a separate step. Messages are
 * recorded and answered from a queue, so answers have to be queued before the call that asks.
 * Drive table, free-space reader and settings directory are shared by the whole process and are
 * put back after each test.
 */
#include "Grundlagen/basHardwareinformationen.h"

#include "Dateien.h"
#include "OrvTest.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/clsRegistry.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSysInfo>

namespace {

using namespace basHardwareinformationen;

// Drives of this test: A: a floppy, B: a floppy that is not there, C: the root, D: a CD drive,
// N: a network drive, R: a RAM disk, W: the working directory's own drive.
class HardwareTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // A fatal failure here keeps the test body from running with drive paths that lead
        // nowhere.
        ASSERT_TRUE(m_laufwerke.isValid());
        for (const char* d : {"a", "cd", "netz", "ram"})
            QDir(m_laufwerke.path()).mkpath(QLatin1String(d));
        // The directory for B: is deliberately not created above, which makes it a drive that is
        // listed but cannot be reached.
        Pfade::LaufwerkstabelleSetzen({
            {QLatin1Char('A'), laufwerk("a"), Pfade::Laufwerksart::Wechsel},
            {QLatin1Char('B'), laufwerk("b-fehlt"), Pfade::Laufwerksart::Wechsel},
            {QLatin1Char('C'), QStringLiteral("/"), Pfade::Laufwerksart::Festplatte},
            {QLatin1Char('D'), laufwerk("cd"), Pfade::Laufwerksart::CD},
            {QLatin1Char('N'), laufwerk("netz"), Pfade::Laufwerksart::Netz},
            {QLatin1Char('R'), laufwerk("ram"), Pfade::Laufwerksart::RAMDisk},
            {QLatin1Char('W'), arbeitsverzeichnis(), Pfade::Laufwerksart::Festplatte},
        });
        // Settings go into the temporary directory, so saving them in a test leaves the user's own
        // settings alone.
        Einstellungsspeicher::EinstellungsverzeichnisSetzen(m_laufwerke.filePath(QStringLiteral("einstellungen")));
    }
    void TearDown() override
    {
        // The temporary directory is deleted with the fixture, after this method, so the
        // process-wide settings must stop pointing into it here.
        Einstellungsspeicher::EinstellungsverzeichnisSetzen(QString());
        Pfade::SpeicherleserSetzen({});
        Pfade::LaufwerkstabelleZuruecksetzen();
        OrvTest::TearDown();
    }

    QString laufwerk(const char* name) const { return m_laufwerke.filePath(QLatin1String(name)); }
    static void dateiSchreiben(const QString& pfad, qint64 groesse)
    {
        // A fatal assertion in a helper leaves only the helper. The calling test is marked as
        // failed but carries on.
        ASSERT_TRUE(orvtest::DateiSchreiben(pfad, QByteArray(groesse, '\0'))) << pfad.toStdString();
    }

    QTemporaryDir m_laufwerke;
};

// ---------------------------------------------------------------------------------------------
// Drive list and disk space

TEST_F(HardwareTest, LaufwerkslisteMitArtenUndArbeitslaufwerk)
{
    // The working drive has 2,500.5 MB free; the whole megabytes round a half to the even number.
    QStringList gefragt;
    Pfade::SpeicherleserSetzen([&gefragt](const QString& lokal) -> int64_t {
        gefragt << lokal;
        return int64_t(2500) * 1024 * 1024 + 512 * 1024;
    });
    // The pointer is set to something other than the default 0, so that restoring it can be told
    // from resetting it.
    basLohn::MauszeigerSetzen(1);
    LaufwerkeErmitteln(0);
    EXPECT_EQ(basLohn::Mauszeiger(), 1);  // the pointer it found comes back
    // The RAM disk is left out; B: is listed as its table says (not probed).
    EXPECT_EQ(gLaufwerke[0], QStringLiteral("A2 B2 C3 D5 N4 W3 "));
    // The first entry lists the drives and the second names the working drive. The plus is there
    // when that drive is also in the list.
    EXPECT_EQ(gLaufwerke[1], QStringLiteral("W+"));
    // The reader is asked once, for the working drive alone. The other drives are listed without
    // being measured.
    EXPECT_EQ(gefragt, QStringList{QDir::cleanPath(arbeitsverzeichnis())});  // the drive W:
    EXPECT_EQ(gFestplatteFreiMB, 2500);
    // The flag is -1, the Basic value for true, once a measurement has succeeded.
    EXPECT_EQ(gFestplatteGemessen, -1);
}

// The filter ignores case, so "d" finds D:. The first floppy is listed regardless of the filter,
// but B: is not. The working drive W: does not match and is named without its plus.
TEST_F(HardwareTest, FilterNenntNurSeinenBuchstabenUndDasDiskettenlaufwerk)
{
    LaufwerkeErmitteln(0, QStringLiteral("d"));
    EXPECT_EQ(gLaufwerke[0], QStringLiteral("A2 D5 "));
    EXPECT_EQ(gLaufwerke[1], QStringLiteral("W"));
}

TEST_F(HardwareTest, NetzlaufwerkOhneSchreibrechtFehltUndVerliertDasPlus)
{
    Pfade::LaufwerkstabelleSetzen({
        {QLatin1Char('C'), QStringLiteral("/"), Pfade::Laufwerksart::Festplatte},
        {QLatin1Char('N'), laufwerk("netz-nicht-da"), Pfade::Laufwerksart::Netz},
    });
    // The lower-case letter comes back as a capital in the result.
    gArbeitsverzeichnis = QStringLiteral("n:\\Daten\\");
    // A value set beforehand shows that a failed measurement leaves the old figure in place rather
    // than writing 0.
    gFestplatteFreiMB = 4711;
    LaufwerkeErmitteln(0);
    EXPECT_EQ(gLaufwerke[0], QStringLiteral("C3 "));
    EXPECT_EQ(gLaufwerke[1], QStringLiteral("N"));
    EXPECT_EQ(gFestplatteFreiMB, 4711);  // the drive cannot be measured
}

TEST_F(HardwareTest, NetzlaufwerkMitSchreibrechtHinterlaesstKeineTestdatei)
{
    gComputername = QStringLiteral("BUEROPC7");
    gArbeitsverzeichnis = QStringLiteral("N:\\");
    LaufwerkeErmitteln(0);
    EXPECT_EQ(gLaufwerke[1], QStringLiteral("N+"));
    EXPECT_TRUE(gLaufwerke[0].contains(QStringLiteral("N4 ")));
    // Checking for write access may leave a file on the network drive for a moment, and it has to
    // be gone when the call returns.
    EXPECT_TRUE(QDir(laufwerk("netz")).isEmpty());
}

TEST_F(HardwareTest, ModusUngleichNullMisstNur)
{
    // The disk's free space comes from a reader of the test's own, not from the live volume.
    Pfade::SpeicherleserSetzen([](const QString&) -> int64_t { return int64_t(700) * 1024 * 1024; });
    // X: is not in the drive table, so the entry could not survive if the list were built again.
    gLaufwerke = {QStringLiteral("X3 "), QStringLiteral("W+")};
    LaufwerkeErmitteln(1);
    EXPECT_EQ(gLaufwerke[0], QStringLiteral("X3 "));
    EXPECT_EQ(gFestplatteGemessen, -1);
    EXPECT_GT(gFestplatteFreiMB, 0);
}

TEST_F(HardwareTest, GlobaleWerdenMitDemKontextZurueckgesetzt)
{
    // Each global first gets a value that differs from its default. Otherwise the checks would
    // pass even if nothing were reset.
    gLaufwerke = {QStringLiteral("A2 "), QStringLiteral("C+")};
    gFestplatteFreiMB = 5;
    gFestplatteGemessen = -1;
    gVerzeichnisse[3] = QStringLiteral("x");
    gDateinamen[5] = QStringLiteral("Meldungen.txt");
    gDivDaten[11] = QStringLiteral("1");
    KontextZuruecksetzen();
    EXPECT_EQ(gLaufwerke[0], QString());
    EXPECT_EQ(gLaufwerke[1], QString());
    EXPECT_EQ(gFestplatteFreiMB, 0);
    EXPECT_EQ(gFestplatteGemessen, 0);
    EXPECT_EQ(gVerzeichnisse[3], QString());
    EXPECT_EQ(gDateinamen[5], QString());
    EXPECT_EQ(gDivDaten[11], QString());
}

// A kind is given only for drives of the table that the list can show. A RAM disk, an unknown
// letter, a network path and a path without a drive give an empty text. The letter's case does not
// matter, and a path in the system's own notation is traced back to its drive.
TEST_F(HardwareTest, ArtDesLaufwerksEinesPfades)
{
    const struct {
        QString pfad;
        const char* code;
    } faelle[] = {
        {QStringLiteral("A:\\Export\\"), "2"},   {QStringLiteral("d:\\"), "5"},
        {QStringLiteral("N:\\Daten"), "4"},      {QStringLiteral("C:\\Programme"), "3"},
        {QStringLiteral("R:\\"), ""},            {QStringLiteral("Q:\\"), ""},
        {QStringLiteral("\\\\Server\\x"), ""},   {QStringLiteral("\\Daten"), ""},
        {arbeitsverzeichnis(), "3"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(LaufwerksTyp(f.pfad), QLatin1String(f.code)) << f.pfad.toStdString();
}

TEST(Betriebssystem, NameDesSystems)
{
    const QString name = Betriebssystem();
    EXPECT_FALSE(name.isEmpty());
    // Qt may have no readable product name on a system. In that case it is enough that the
    // function returns something.
    if (!QSysInfo::prettyProductName().isEmpty()) {
        EXPECT_EQ(name, QSysInfo::prettyProductName());
    }
}

// The first number is the platform: 2 for the NT line, 1 for Windows 95 to ME and 0 for Win32s.
// Within one version the build can decide, as with 1998 for Windows 98 and 2222 for its second
// edition. The service pack text is appended after a space, and an unlisted combination gives the
// fixed text for an unknown system.
TEST(Betriebssystem, WindowsVersionen)
{
    const struct {
        int plattform, major, minor, build;
        const char* sp;
        const char* name;
    } faelle[] = {
        {2, 4, 0, 1381, "", "Windows NT"},
        {2, 5, 0, 2195, "", "Windows 2000"},
        {2, 5, 1, 2600, "Service Pack 2", "Windows XP Service Pack 2"},
        {2, 5, 2, 3790, "", "Windows 2003"},
        {2, 6, 1, 7600, "", "Windows VISTA"},
        {2, 10, 0, 19045, "", "Unbekanntes Betriebssystem"},
        {1, 4, 10, 1998, "", "Windows 98"},
        {1, 4, 10, 2222, "", "Windows 98 SE"},
        {1, 5, 0, 1, "", "Windows 98 SE"},
        {1, 4, 0, 950, "B", "Windows 95 B"},
        {1, 4, 90, 3000, "", "Windows ME"},
        {0, 3, 1, 0, "", "Windows 32s"},
        {3, 5, 0, 0, "", "Unbekanntes Betriebssystem"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(WindowsVersionsname(f.plattform, f.major, f.minor, f.build, QLatin1String(f.sp)), QLatin1String(f.name))
            << f.plattform << " " << f.major << "." << f.minor;
}

// The name is both returned and stored in the global, and both hold the shortened form.
TEST_F(HardwareTest, ComputernameHoechstensDreissigZeichen)
{
    const QString name = ComputernameErmitteln();
    EXPECT_EQ(gComputername, name);
    EXPECT_EQ(name, QSysInfo::machineHostName().left(30));
}

// ---------------------------------------------------------------------------------------------
// Output file preparation

struct Vorbereitung {
    // The status works in both directions. A 1 on entry allows overwriting without a question. On
    // return 0 means ready, 1 that the user declined, and a larger number is the file error.
    int16_t status = 0;
    QString ziel;
    // Becomes 1 when the file is meant for a floppy, in which case the target path lies in the
    // working directory.
    uint8_t diskette = 0;
};

// The missing separator follows the notation of the text: a backslash after a drive path, a slash
// after a system path. The target comes back in the system's notation in both cases. The text is
// changed in the input field itself, so the user sees the completed path.
TEST_F(HardwareTest, VerzeichnistextBekommtSeinTrennzeichen)
{
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("Export"))));
    const struct {
        QString text;
        QString gezeigt;
    } faelle[] = {
        {QStringLiteral("W:\\Export"), QStringLiteral("W:\\Export\\")},
        {arbeitsverzeichnis() + QStringLiteral("Export"), arbeitsverzeichnis() + QStringLiteral("Export/")},
    };
    for (const auto& f : faelle) {
        QLineEdit feld;
        feld.setText(f.text);
        Vorbereitung v;
        AusgabeVorbereiten(&feld, QStringLiteral("Kosten.txt"), v.status, v.ziel, v.diskette);
        EXPECT_EQ(feld.text(), f.gezeigt);
        EXPECT_EQ(v.status, 0);
        EXPECT_EQ(v.ziel, arbeitsverzeichnis() + QStringLiteral("Export/Kosten.txt"));
        EXPECT_EQ(v.diskette, 0);
    }
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_TRUE(orvtest::Eintraege(pfad(QStringLiteral("Export"))).isEmpty());  // test files are gone
}

TEST_F(HardwareTest, DisketteSchreibtInsArbeitsverzeichnisUndFragtNachDerDateiAufDerDiskette)
{
    dateiSchreiben(laufwerk("a") + QStringLiteral("/Meldungen.txt"), 10);
    QLineEdit feld;
    feld.setText(QStringLiteral("a:\\"));
    Vorbereitung v;
    // Answers are used in the order they are queued: OK for the request to insert the floppy, then
    // Yes for the question about overwriting.
    m_meldungen->antworte(vb::vbOK);
    m_meldungen->antworte(vb::vbYes);
    AusgabeVorbereiten(&feld, QStringLiteral("Meldungen.txt"), v.status, v.ziel, v.diskette);

    EXPECT_EQ(basLohn::Mauszeiger(), 0);  // the hourglass of the medium test is gone
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.diskette, 1);
    // The question concerns the file on the floppy, yet the path to write to is in the working
    // directory.
    EXPECT_EQ(v.ziel, arbeitsverzeichnis() + QStringLiteral("Meldungen.txt"));
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Bitte legen Sie eine FORMATIERTE Diskette in Laufwerk A: ein."));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbOKCancel | vb::vbExclamation);
    EXPECT_EQ(m_meldungen->meldungen()[1].text,
              QStringLiteral("Die Datei 'Meldungen.txt' existiert bereits. \nSoll diese Datei überschrieben werden?"));
    EXPECT_EQ(m_meldungen->meldungen()[1].stil, vb::vbYesNo | vb::vbQuestion);
    // The old file on the floppy stays until the new one replaces it; nothing is left beside it.
    EXPECT_EQ(QDir(laufwerk("a")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Meldungen.txt")});
    EXPECT_EQ(QFileInfo(laufwerk("a") + QStringLiteral("/Meldungen.txt")).size(), 10);
}

TEST_F(HardwareTest, AbbrechenUndNeinGebenStatusEinsOhneMeldung)
{
    // The file exists only for the third case. The first two are cancelled at the question about
    // the medium, before any question about overwriting, so each case counts one message.
    const QString vorhanden = arbeitsverzeichnis() + QStringLiteral("LZ.txt");
    dateiSchreiben(vorhanden, 5);
    const struct {
        QString verzeichnis;
        int antwort;
        size_t fragen;
    } faelle[] = {
        {QStringLiteral("A:\\"), vb::vbCancel, 1},
        {QStringLiteral("D:\\"), vb::vbCancel, 1},
        {arbeitsverzeichnis(), vb::vbNo, 1},
    };
    for (const auto& f : faelle) {
        // The recorder is emptied for each case, so that messages of the case before do not add to
        // the count.
        m_meldungen->leeren();
        m_meldungen->antworte(f.antwort);
        QString text = f.verzeichnis;
        Vorbereitung v;
        AusgabeVorbereiten(text, QStringLiteral("LZ.txt"), v.status, v.ziel, v.diskette);
        EXPECT_EQ(v.status, 1) << f.verzeichnis.toStdString();
        EXPECT_EQ(m_meldungen->meldungen().size(), f.fragen) << f.verzeichnis.toStdString();
    }
    EXPECT_TRUE(orvtest::Besteht(vorhanden));
    EXPECT_EQ(m_meldungen->meldungen().back().stil, vb::vbYesNo | vb::vbQuestion);
}

TEST_F(HardwareTest, CDLaufwerkFragtNachDerCD)
{
    QString text = QStringLiteral("D:\\");
    Vorbereitung v;
    AusgabeVorbereiten(text, QStringLiteral("Kosten.txt"), v.status, v.ziel, v.diskette);
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.diskette, 0);
    // Unlike with a floppy, the file is written straight to the CD drive and the flag stays 0.
    EXPECT_EQ(v.ziel, laufwerk("cd") + QStringLiteral("/Kosten.txt"));
    ASSERT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Bitte legen Sie eine beschreibbare CD im CD-Laufwerk ein.")});
}

TEST_F(HardwareTest, StatusEinsBeimEintrittUeberschreibtOhneFrage)
{
    const QString vorhanden = arbeitsverzeichnis() + QStringLiteral("Kosten.txt");
    dateiSchreiben(vorhanden, 5);
    QString text = QStringLiteral("W:\\");
    Vorbereitung v;
    // The caller sets 1 to say that overwriting is already agreed. It is replaced by 0 on return,
    // so it has to be set again before another call.
    v.status = 1;
    AusgabeVorbereiten(text, QStringLiteral("Kosten.txt"), v.status, v.ziel, v.diskette);
    EXPECT_EQ(v.status, 0);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    // Kept until the run's new file takes its place: a run that fails leaves it.
    EXPECT_EQ(orvtest::Dateiinhalt(vorhanden).size(), 5);
}

// The write test never touches a file of the user's: neither one named as the old probe was
// ("Test.Tmp") nor the old target, which stays whole until the run's new file replaces it.
TEST_F(HardwareTest, DieSchreibprobeLaesstDieDateienDesBenutzers)
{
    const QString verzeichnis = arbeitsverzeichnis() + QStringLiteral("Export/");
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(verzeichnis));
    dateiSchreiben(verzeichnis + QStringLiteral("Test.Tmp"), 7);
    dateiSchreiben(verzeichnis + QStringLiteral("Meldungen.txt"), 9);
    QString text = verzeichnis;
    Vorbereitung v;
    // The one Yes answers the question about the existing Meldungen.txt. The different sizes, 7
    // and 9 bytes, would show if either file had been emptied or replaced.
    m_meldungen->antworte(vb::vbYes);
    AusgabeVorbereiten(text, QStringLiteral("Meldungen.txt"), v.status, v.ziel, v.diskette);
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(m_meldungen->texte().size(), 1);
    EXPECT_EQ(orvtest::Eintraege(verzeichnis), (QStringList{QStringLiteral("Meldungen.txt"), QStringLiteral("Test.Tmp")}));
    EXPECT_EQ(orvtest::Dateiinhalt(verzeichnis + QStringLiteral("Test.Tmp")).size(), 7);
    EXPECT_EQ(orvtest::Dateiinhalt(verzeichnis + QStringLiteral("Meldungen.txt")).size(), 9);
}

// The status is the Basic file error number. An unknown drive letter gives 52 and an absent floppy
// 71, the latter only after the user has confirmed the medium. A missing directory gives 76, and
// so does a file standing where the directory should be.
TEST_F(HardwareTest, DateifehlerDerVorbereitungMitIhrenMeldungen)
{
    dateiSchreiben(arbeitsverzeichnis() + QStringLiteral("eineDatei"), 1);
    const struct {
        QString verzeichnis;
        int antwort;  // to the medium question, when there is one
        int16_t status;
        QString meldung;
    } faelle[] = {
        {QStringLiteral("Q:\\Export\\"), 0, 52,
         QStringLiteral("Kann auf das Laufwerk / Verzeichnis Q:\\Export\\Kosten.txt nicht zugreifen")},
        {QStringLiteral("B:\\"), vb::vbOK, 71, QStringLiteral("Kann auf das Laufwerk B: nicht zugreifen.")},
        {QStringLiteral("W:\\fehlt\\"), 0, 76,
         QStringLiteral("Beim Zugriff auf das Laufwerk ist Fehler-Nummer 76 aufgetreten. Daten konnten daher nicht "
                        "ausgegeben werden.")},
        {QStringLiteral("W:\\eineDatei\\"), 0, 76,
         QStringLiteral("Beim Zugriff auf das Laufwerk ist Fehler-Nummer 76 aufgetreten. Daten konnten daher nicht "
                        "ausgegeben werden.")},
    };
    for (const auto& f : faelle) {
        m_meldungen->leeren();
        // Only the floppy case asks for a medium. Zero stands for no question, which works because
        // the answer constants start at 1.
        if (f.antwort)
            m_meldungen->antworte(f.antwort);
        QString text = f.verzeichnis;
        Vorbereitung v;
        AusgabeVorbereiten(text, QStringLiteral("Kosten.txt"), v.status, v.ziel, v.diskette);
        EXPECT_EQ(v.status, f.status) << f.verzeichnis.toStdString();
        ASSERT_FALSE(m_meldungen->meldungen().empty());
        EXPECT_EQ(m_meldungen->meldungen().back().text, f.meldung);
        EXPECT_EQ(m_meldungen->meldungen().back().stil, vb::vbCritical);
        EXPECT_EQ(m_meldungen->meldungen().back().titel, QString());
    }
}

// ---------------------------------------------------------------------------------------------
// Moving a file onto the floppy

TEST_F(HardwareTest, DisketteNimmtHoechstens1399999Bytes)
{
    const QString datei = arbeitsverzeichnis() + QStringLiteral("Meldungen.txt");
    const QString ziel = QStringLiteral("A:\\Meldungen.txt");

    dateiSchreiben(datei, 1400000);
    EXPECT_FALSE(AufDisketteKopieren(datei, ziel, 1400000));
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{QStringLiteral("Die Datei ist für Disketten zu umfangreich und wird im Arbeitsverzeichnis belassen.")});
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbCritical);
    EXPECT_TRUE(orvtest::Besteht(datei));
    EXPECT_FALSE(QFile::exists(laufwerk("a") + QStringLiteral("/Meldungen.txt")));

    m_meldungen->leeren();
    dateiSchreiben(datei, 1399999);
    EXPECT_TRUE(AufDisketteKopieren(datei, ziel, 1399999));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_FALSE(orvtest::Besteht(datei));
    EXPECT_EQ(QFileInfo(laufwerk("a") + QStringLiteral("/Meldungen.txt")).size(), 1399999);
}

TEST_F(HardwareTest, FehlgeschlagenesKopierenLaesstDieDateiImArbeitsverzeichnis)
{
    const QString datei = arbeitsverzeichnis() + QStringLiteral("Meldungen.txt");
    dateiSchreiben(datei, 100);
    // The target directory does not exist, so the copy fails with 76. The source may be removed
    // only after a complete copy, since it is then the only one left.
    EXPECT_FALSE(AufDisketteKopieren(datei, QStringLiteral("A:\\fehlt\\Meldungen.txt"), 100));
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{QStringLiteral("Beim Kopieren auf das Laufwerk ist Fehler 76 aufgetreten. Die erstellte Datei "
                                         "befindet sich im Arbeitsverzeichnis.")});
    EXPECT_TRUE(orvtest::Besteht(datei));

    // On Linux, writing to this device fails with "no space left". Systems without it skip this
    // part.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        // A full medium: the device stands in for a floppy that runs out of space.
        m_meldungen->leeren();
        EXPECT_FALSE(AufDisketteKopieren(datei, QStringLiteral("/dev/full"), 100));
        EXPECT_EQ(m_meldungen->texte(),
                  QStringList{QStringLiteral("Die Datei ist für die Diskette zu umfangreich und wird daher im "
                                             "Arbeitsverzeichnis von Orv-Lohn abgelegt!")});
        EXPECT_TRUE(orvtest::Besteht(datei));
        // Clearing up after a failed copy must not remove the device itself.
        EXPECT_TRUE(QFile::exists(QStringLiteral("/dev/full")));
    }
}

// Numbers 57 and 68 share one text, and 75 gets the general text with its number filled in. The
// same closing sentence follows each of them.
TEST_F(HardwareTest, DateifehlerMeldenNachNummer)
{
    const QString schluss = QStringLiteral("\nDer von Ihnen verlangte Vorgang konnte nicht oder nicht vollständig ausgeführt werden.");
    const struct {
        int16_t nummer;
        QString text;
    } faelle[] = {
        {52, QStringLiteral("Es wurde eine unzulässige Dateinummer verwendet.")},
        {55, QStringLiteral("Die Ausgabedatei ist bereits offen.")},
        {57, QStringLiteral("Es ist ein Laufwerks-Zugriffsfehler aufgetreten.")},
        {68, QStringLiteral("Es ist ein Laufwerks-Zugriffsfehler aufgetreten.")},
        {61, QStringLiteral("Das Laufwerk ist voll.")},
        {75, QStringLiteral("Es ist ein Fehler (Fehler-Nummer 75) aufgetreten. Bitte setzen Sie sich diesbezüglich mit "
                            "dem Orv in Verbindung.")},
    };
    for (const auto& f : faelle) {
        m_meldungen->leeren();
        // The pointer starts at 11, the hourglass in Basic, to show that it is back at 0 once the
        // error has been reported.
        basLohn::MauszeigerSetzen(11);
        DateifehlerMelden(f.nummer);
        EXPECT_EQ(basLohn::Mauszeiger(), 0);
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
        EXPECT_EQ(m_meldungen->meldungen()[0].text, f.text + schluss);
        EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbCritical);
    }
}

// ---------------------------------------------------------------------------------------------
// Drive and directory tests

TEST_F(HardwareTest, LaufwerkErreichbar)
{
    // A network path to a directory of this machine's: one of the test's drives.
    const QString ohneFuehrendenStrich = (m_laufwerke.path() + QLatin1Char('/')).mid(1).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // With a drive letter only the drive has to be reachable, so a missing directory on A: still
    // counts. A network path has no drive, so there the directory itself must exist. An empty path
    // is not reachable.
    const struct {
        QString pfad;
        bool erreichbar;
    } faelle[] = {
        {QStringLiteral("A:\\"), true},
        {QStringLiteral("a:\\Export\\fehlt\\"), true},  // the drive counts, not the directory
        {QStringLiteral("B:\\"), false},                // mount point missing
        {QStringLiteral("Q:\\Daten\\"), false},
        {QStringLiteral("/gibt/es/nicht/"), true},      // on the root drive
        {QStringLiteral("\\\\") + ohneFuehrendenStrich, true},
        {QStringLiteral("\\\\") + ohneFuehrendenStrich + QStringLiteral("fehlt\\"), false},
        {QString(), false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(LaufwerkErreichbar(f.pfad), f.erreichbar) << f.pfad.toStdString();
}

TEST_F(HardwareTest, VerzeichnisVorhanden)
{
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(QStringLiteral(".versteckt"))));
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("schreibgeschuetzt"))));
    // Mode 0500 lets the owner read and enter the directory but not write to it.
    ASSERT_TRUE(orvtest::RechteSetzen(pfad(QStringLiteral("schreibgeschuetzt")), 0500));
    dateiSchreiben(pfad(QStringLiteral("Kosten.txt")), 1);
    const struct {
        QString pfad;
        bool vorhanden;
    } faelle[] = {
        {arbeitsverzeichnis(), true},
        {pfad(QStringLiteral(".versteckt")), true},
        {pfad(QStringLiteral("schreibgeschuetzt/")), true},
        {pfad(QStringLiteral("Kosten.txt")), true},
        {QStringLiteral("W:\\Kosten.txt"), true},
        {QStringLiteral("W:\\*.txt"), true},
        {QStringLiteral("W:\\*.edi"), false},
        {pfad(QStringLiteral("fehlt")), false},
        {QStringLiteral("Q:\\"), false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(VerzeichnisVorhanden(f.pfad), f.vorhanden) << f.pfad.toStdString();
    // Write permission is given back so that the directory can be cleared away after the test.
    EXPECT_TRUE(orvtest::RechteSetzen(pfad(QStringLiteral("schreibgeschuetzt")), 0700));
}

TEST_F(HardwareTest, SystemverzeichnisUndSeinLaufwerk)
{
    // With -1 the result is the system directory itself. The other values used here give its drive
    // as letter and kind, in the same code as the drive list.
    EXPECT_EQ(WindowsVerzeichnis(-1), QStringLiteral("/"));
    EXPECT_EQ(WindowsVerzeichnis(0), QStringLiteral("C3"));
    // Once the root belongs to a network drive E:, the same call gives E4. The answer comes from
    // the current table and is not remembered.
    Pfade::LaufwerkstabelleSetzen({{QLatin1Char('E'), QStringLiteral("/"), Pfade::Laufwerksart::Netz}});
    EXPECT_EQ(WindowsVerzeichnis(1), QStringLiteral("E4"));
}

TEST_F(HardwareTest, UnterverzeichnisseWerdenAngelegt)
{
    UnterverzeichnisseAnlegen(arbeitsverzeichnis());
    // The trailing "/." resolves only for a directory, so a plain file of that name would not
    // pass.
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("IntSicherung/."))));
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("Kopien/."))));
    // The same directory in drive notation. A second run must accept the existing subdirectories
    // without an error.
    UnterverzeichnisseAnlegen(QStringLiteral("W:\\"));  // already there: nothing happens

    QTemporaryDir zweites;
    // A plain file blocks the name Kopien, so creating that directory fails and throws.
    // IntSicherung is made before it and stays: the earlier step is not taken back.
    dateiSchreiben(zweites.filePath(QStringLiteral("Kopien")), 1);
    EXPECT_THROW(UnterverzeichnisseAnlegen(zweites.path() + QLatin1Char('/')), Pfade::Dateifehler);
    EXPECT_TRUE(QFileInfo(zweites.filePath(QStringLiteral("IntSicherung"))).isDir());
}

// ---------------------------------------------------------------------------------------------
// Remembered settings

TEST_F(HardwareTest, EinstellungenWerdenMitRauteGespeichert)
{
    gRegistryAbschnitt = QStringLiteral("Orv-Lohn-C-Programme-Lohn");
    gDateinamen[5] = QStringLiteral("Meldungen.txt");
    gVerzeichnisse[0] = QStringLiteral("C:\\Programme\\Lohn\\Support\\");
    gDivDaten[11] = QStringLiteral("1");
    EinstellungenSpeichern();
    const auto lesen = [](const char* wert) {
        return Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), QStringLiteral("Orv-Lohn-C-Programme-Lohn"),
                                                QLatin1String(wert));
    };
    // Empty slots still write their mark, so a value's position can be told from the marks before
    // it: five for slot 5, none for slot 0, eleven for slot 11.
    EXPECT_EQ(lesen("Dateinamen"), QString(5, QLatin1Char('#')) + QStringLiteral("Meldungen.txt") + QString(16, QLatin1Char('#')));
    EXPECT_EQ(lesen("Verzeichnisse"), QStringLiteral("C:\\Programme\\Lohn\\Support\\") + QString(21, QLatin1Char('#')));
    EXPECT_EQ(lesen("DivDaten"), QString(11, QLatin1Char('#')) + QStringLiteral("1") + QString(20, QLatin1Char('#')));

    // Read back into the slots, they are the same again.
    std::array<QString, kAnzahlDateinamen> dateinamen;
    // Filling an array from the stored text has to give back the same slots, empty ones included.
    SlotsFuellen(dateinamen, lesen("Dateinamen"));
    EXPECT_EQ(dateinamen, gDateinamen);
}

TEST(Slots, FehlendeBleibenLeerUeberzaehligeEntfallen)
{
    std::array<QString, 21> s;
    // Old contents in every slot show that those missing from the text are cleared and not left as
    // they were.
    s.fill(QStringLiteral("alt"));
    SlotsFuellen(s, QStringLiteral("a#b#"));
    EXPECT_EQ(s[0], QStringLiteral("a"));
    EXPECT_EQ(s[1], QStringLiteral("b"));
    EXPECT_EQ(s[20], QString());
    // After 25 marks the x belongs to slot 25. The array ends at slot 20, so the x is dropped and
    // does not slip into the last slot.
    SlotsFuellen(s, QString(25, QLatin1Char('#')) + QStringLiteral("x"));
    EXPECT_EQ(s[20], QString());
    // The second argument limits the number of parts, and what follows is discarded rather than
    // joined to the last one.
    EXPECT_EQ(SlotsTeilen(QStringLiteral("1#2#3"), 2), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// ---------------------------------------------------------------------------------------------
// Registry reader

TEST_F(HardwareTest, RegistryleserWerteUndErgebniscodes)
{
    const QString pfad = QStringLiteral("SOFTWARE\\Orv\\Webservice");
    Einstellungsspeicher::TextwertSchreiben(Einstellungsspeicher::Wurzel::LocalMachine, pfad, QStringLiteral("Pfad"),
                                            QStringLiteral("/opt/orv/webservice"));
    Einstellungsspeicher::ZahlwertSchreiben(Einstellungsspeicher::Wurzel::LocalMachine, pfad, QStringLiteral("Version"), 2);
    // The two long values lie on either side of the limit: 255 characters are returned in full,
    // while 256 give an empty text and ERROR_MORE_DATA.
    Einstellungsspeicher::TextwertSchreiben(Einstellungsspeicher::Wurzel::LocalMachine, pfad, QStringLiteral("Lang"),
                                            QString(256, QLatin1Char('x')));
    Einstellungsspeicher::TextwertSchreiben(Einstellungsspeicher::Wurzel::LocalMachine, pfad, QStringLiteral("Grenze"),
                                            QString(255, QLatin1Char('y')));

    clsRegistry r;
    // An empty text alone does not mean failure. A number value is found and reports success but
    // has no text to return, so callers need Ergebnis to tell it from a missing value.
    const struct {
        QString schluessel;
        QString wert;
        QString text;
        int32_t ergebnis;
    } faelle[] = {
        {pfad, QStringLiteral("Pfad"), QStringLiteral("/opt/orv/webservice"), clsRegistry::ERROR_SUCCESS},
        {pfad, QStringLiteral("Version"), QString(), clsRegistry::ERROR_SUCCESS},  // a number
        {pfad, QStringLiteral("Fehlt"), QString(), clsRegistry::ERROR_FILE_NOT_FOUND},
        {QStringLiteral("SOFTWARE\\Fehlt"), QStringLiteral("Pfad"), QString(), clsRegistry::ERROR_FILE_NOT_FOUND},
        {pfad, QStringLiteral("Grenze"), QString(255, QLatin1Char('y')), clsRegistry::ERROR_SUCCESS},
        {pfad, QStringLiteral("Lang"), QString(), clsRegistry::ERROR_MORE_DATA},
    };
    for (const auto& f : faelle) {
        // -99 is none of the expected codes, so a call that failed to set the result would be
        // noticed.
        r.Ergebnis = -99;
        EXPECT_EQ(r.Get_ValueString(clsRegistry::HKEY_LOCAL_MACHINE, f.schluessel, f.wert), f.text) << f.wert.toStdString();
        EXPECT_EQ(r.Ergebnis, f.ergebnis) << f.wert.toStdString();
    }
    // The handle names no known root, so the call fails on the root although the path and the
    // value exist below a valid one.
    EXPECT_EQ(r.Get_ValueString(0x12345, pfad, QStringLiteral("Pfad")), QString());
    EXPECT_EQ(r.Ergebnis, clsRegistry::ERROR_INVALID_HANDLE);
}

TEST_F(HardwareTest, RegistryleserNamenVonWertenUndUnterschluesseln)
{
    // Writing below Webservice\2.0 also creates the keys above it. Webservice thereby exists with
    // a sub key but without values, which the checks below rely on.
    Einstellungsspeicher::TextwertSchreiben(Einstellungsspeicher::Wurzel::LocalMachine,
                                            QStringLiteral("SOFTWARE\\Orv\\Webservice\\2.0"), QStringLiteral("Pfad"),
                                            QStringLiteral("x"));
    Einstellungsspeicher::TextwertSchreiben(Einstellungsspeicher::Wurzel::LocalMachine, QStringLiteral("SOFTWARE\\Orv"),
                                            QStringLiteral("Name"), QStringLiteral("Orv"));
    clsRegistry r;
    EXPECT_EQ(r.Get_SubFolders(clsRegistry::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Orv")),
              QStringList{QStringLiteral("Webservice")});
    EXPECT_EQ(r.Ergebnis, 0);
    EXPECT_EQ(r.Get_KeyValues(clsRegistry::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Orv")),
              QStringList{QStringLiteral("Name")});
    // A key without values or sub keys, and a missing key: one empty element.
    EXPECT_EQ(r.Get_KeyValues(clsRegistry::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Orv\\Webservice")),
              QStringList{QString()});
    EXPECT_EQ(r.Ergebnis, 0);
    EXPECT_EQ(r.Get_SubFolders(clsRegistry::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Orv\\Webservice\\2.0")),
              QStringList{QString()});
    EXPECT_EQ(r.Get_SubFolders(clsRegistry::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Fehlt")), QStringList{QString()});
    // Both an existing key without entries and a missing key give one empty element, so only the
    // result code separates them: 0 for the first, ERROR_FILE_NOT_FOUND here.
    EXPECT_EQ(r.Ergebnis, clsRegistry::ERROR_FILE_NOT_FOUND);

    // The installation's own settings are readable through the per-application branch.
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("Orv-Lohn-Test"), QStringLiteral("Druckername"),
                                      QStringLiteral("Laser"));
    // Settings saved by application and section appear under the fixed Basic branch of the current
    // user, so this reader finds them with an ordinary key path.
    EXPECT_EQ(r.Get_ValueString(clsRegistry::HKEY_CURRENT_USER,
                                QStringLiteral("Software\\VB and VBA Program Settings\\Orv\\Orv-Lohn-Test"),
                                QStringLiteral("Druckername")),
              QStringLiteral("Laser"));
}

} // namespace
