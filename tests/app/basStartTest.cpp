// The start routine driven headless in a temporary working directory: what it creates, the main
// window with its first activation, and each refusal with its message.
#include "OrvTest.h"
#include "Dateien.h"
#include "StartTestbasis.h"

#include "Formulare/Fensterverwaltung.h"
#include "app/frmInhalt.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "platform/Einstellungsspeicher.h"

#include "Namensfalle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <sys/stat.h>


namespace {

// The settings store puts a new file in place at every write: the same number means unwritten.
class basStartTest : public orvtest::StartTestbasis {
protected:
    // The base class has to set up first, because m_daten is derived from its working directory.
    void SetUp() override
    {
        StartTestbasis::SetUp();
        m_daten = arbeitsverzeichnis() + QStringLiteral("DatenLohn/");
    }
    void TearDown() override
    {
        // A successful start leaves the main window behind. It is closed before the base class
        // takes down the surroundings it works in.
        frmInhalt::schliessen();
        StartTestbasis::TearDown();
    }

    // Entry 0 points to the test's working directory.
    void lokalerEintrag(const QString& pfad)
    {
        // The fields are separated by "#". After the name and the directory come the folder number
        // and the user number, here 1 and 1; an entry with "#4#2#1" starts with folder 4 and user
        // 2.
        einstellen(QStringLiteral("Arbeitsverzeichnis0"), QStringLiteral("Lokal#") + pfad + QStringLiteral("#1#1#1#####"));
    }

    // Ends with a slash because file names are appended directly. SetUp only puts the path
    // together; tests that need files in the directory before the start create it themselves.
    QString m_daten;
};

} // namespace

TEST_F(basStartTest, ErsterStartLegtArbeitsverzeichnisDatenbankUndOrdnerEinsAn)
{
    // No setting has been written at this point, so the start has to find the working directory on
    // its own.
    ASSERT_TRUE(basStart::Main()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();

    // The default entry lies under the user's data directory.
    const QString eintrag = einstellung(QStringLiteral("Arbeitsverzeichnis0"));
    EXPECT_TRUE(eintrag.startsWith(QStringLiteral("Lokal#") + pfad(QStringLiteral("home/")))) << eintrag.toStdString();
    EXPECT_TRUE(eintrag.endsWith(QLatin1String("/DatenLohn/#1#1#1#####")));
    // An unused entry consists of nine separators without any text, the same number that a filled
    // entry such as "Lokal#…#1#1#1#####" has.
    EXPECT_EQ(einstellung(QStringLiteral("Arbeitsverzeichnis3")), QStringLiteral("#########"));
    EXPECT_EQ(einstellung(QStringLiteral("AktuellesArbeitsverzeichnis")), QStringLiteral("0"));
    EXPECT_EQ(einstellung(QStringLiteral("Dateinamen")).count(QLatin1Char('#')), 21);
    EXPECT_EQ(gDateinamen[4], QStringLiteral("LZ.txt"));
    EXPECT_EQ(gDateinamen[5], QStringLiteral("Meldungen.txt"));
    EXPECT_EQ(gVerzeichnisse[3], gArbeitsverzeichnis);
    EXPECT_EQ(gDivDaten[11], QStringLiteral("1"));

    const QString daten = gArbeitsverzeichnis;
    EXPECT_TRUE(daten.endsWith(QLatin1String("/DatenLohn/")));
    {
        // The test's own look at what the start made, by the names the user knows.
        orvtest::NamensfalleBeiseite selbst;
        // The name trap is set aside only as long as `selbst` exists; the inner block puts it back
        // in force before the rest of the test.
        EXPECT_TRUE(QFileInfo(daten + QStringLiteral("IntSicherung")).isDir());
        EXPECT_TRUE(QFileInfo(daten + QStringLiteral("Kopien")).isDir());
        EXPECT_TRUE(QFileInfo::exists(daten + QStringLiteral("LohnAllgemein.mdb")));
    }
    // The trailing blank belongs to the stored version text, so the comparison covers six bytes.
    EXPECT_EQ(orvtest::Dateiinhalt(daten + QStringLiteral("LohnVersion.Dat")), QByteArray("20051 "));
    EXPECT_EQ(gVerbindungAllgemeinDB, daten + QStringLiteral("LohnAllgemein.mdb"));

    EXPECT_EQ(gProgrammversion, QStringLiteral("2010.3.1"));
    EXPECT_EQ(gProgrammjahr, 2010);
    EXPECT_EQ(gAbrechnungsjahr, 2010);
    EXPECT_EQ(gMaxDNNummer, 9899);
    EXPECT_EQ(gHoechstbetrag, 999999);
    // Folder and user come from the two numbers in the default entry, "#1#1#".
    EXPECT_EQ(gOrdner, 1);
    EXPECT_EQ(gBenutzer, 1);
    EXPECT_EQ(gStundenarten[8], QStringLiteral("Teilentgelt"));
    EXPECT_FALSE(gOrdnerBezeichnung[1].isEmpty());
    EXPECT_FALSE(gBenutzerName[1].isEmpty());
    // Only the hash of the password is in memory.
    EXPECT_TRUE(gBenutzerSchutzwort[1].isEmpty() || gBenutzerSchutzwort[1].startsWith(QLatin1Char('$')));
    EXPECT_EQ(gMeldungenOffen, 0);

    frmInhalt* fenster = frmInhalt::instanz();
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Orv-Lohn"));
    // The windows were registered before the main window built its menus.
    EXPECT_TRUE(Fensterverwaltung::Vorhanden(QStringLiteral("frmStaatentabelle")));
    EXPECT_TRUE(fenster->isVisible());

    // The first activation opens folder 1 with its sample content; then the window takes input.
    EXPECT_FALSE(fenster->eingabebereit());
    // Main() returns with the folder still closed, so the test carries out the first activation
    // itself. The folder's files, its firm name and its employees are only there after this call.
    ASSERT_TRUE(fenster->ersteAktivierung()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(fenster->ordnerGeoeffnet());
    EXPECT_TRUE(fenster->eingabebereit());
    EXPECT_GT(orvtest::Dateiinhalt(daten + QStringLiteral("LohnE1.mdb")).size(), 0);
    // The file has its full length of 100 * 192 = 19200 bytes as soon as the folder is opened.
    EXPECT_EQ(orvtest::Dateiinhalt(daten + QStringLiteral("LohnE1.Dat")).size(), 100 * 192);
    EXPECT_EQ(orvtest::Dateiinhalt(daten + QStringLiteral("Angemeldet.Dat")).size(), 600);
    EXPECT_EQ(gStationsplatz, 1);
    EXPECT_FALSE(gFirmenname[1].isEmpty());
    EXPECT_NE(gDNBeschaeftigungsart[9900], 0);
    EXPECT_EQ(gLohnartBezeichnung[70], QStringLiteral("Krankenentgelt"));
    auto* monat = fenster->findChild<QWidget*>(QStringLiteral("txtMonat"));
    ASSERT_NE(monat, nullptr);
    // Closing the program closes the company window of the new folder, which says that the sample
    // company lacks the data for sending to the insurers.
    frmInhalt::schliessen();
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8("Um Daten über Modem oder mit Diskette an die Krankenkasse senden zu können")));
}

TEST_F(basStartTest, ZweiterStartAufVorhandenemVerzeichnisLegtNichtsNeuAn)
{
    // The entry is fixed beforehand so that both starts use the same known directory. The first
    // start creates the data, and only the second one is examined.
    lokalerEintrag(m_daten);
    ASSERT_TRUE(basStart::Main());
    EXPECT_EQ(gArbeitsverzeichnis, m_daten);
    // The lambda keeps `selbst` alive just for reading the time, so the name trap is active again
    // during the second start.
    const QDateTime geaendert = [&] {
        orvtest::NamensfalleBeiseite selbst;
        return QFileInfo(m_daten + QStringLiteral("LohnAllgemein.mdb")).lastModified();
    }();
    const ino_t einstellungen = orvtest::Dateinummer(Einstellungsspeicher::Einstellungsdatei(QStringLiteral("Orv")));
    // Zero is ruled out because two lookups without a file could otherwise compare equal and the
    // check at the end would prove nothing.
    ASSERT_NE(einstellungen, 0u);
    // The main window of the first start has to be closed before Main() runs again.
    frmInhalt::schliessen();
    ASSERT_TRUE(basStart::Main());
    {
        orvtest::NamensfalleBeiseite selbst;
        EXPECT_EQ(QFileInfo(m_daten + QStringLiteral("LohnAllgemein.mdb")).lastModified(), geaendert);
    }
    // The settings it finds are complete: the second start does not write them again.
    EXPECT_EQ(orvtest::Dateinummer(Einstellungsspeicher::Einstellungsdatei(QStringLiteral("Orv"))), einstellungen);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(basStartTest, ZweiteInstanzWirdAbgelehnt)
{
    // The test holds the lock itself in place of a running program. `andere` lives until the end
    // of the test, so the lock is still held while Main() tries to get it; the 0 means that
    // tryLock() does not wait.
    QLockFile andere(pfad(QStringLiteral("OrvLohn.lock")));
    ASSERT_TRUE(andere.tryLock(0));
    EXPECT_FALSE(basStart::Main());
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Sie haben Orv-Lohn bereits gestartet!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbExclamation);
    // The refusal comes before the main window is built, so there is no instance.
    EXPECT_EQ(frmInhalt::instanz(), nullptr);
}

// The lock file that keeps a second start away cannot be made: the message says what is wrong and
// where, instead of claiming that the program runs already.
TEST_F(basStartTest, SperrdateiDieNichtAngelegtWerdenKannWirdBenannt)
{
    // Only LockFailedError means that the program is already running. The other two name the
    // directory and the lock file, and differ in the cause: no right to write, or a directory that
    // is missing, unreachable or full.
    struct Fall {
        const char* name;
        QLockFile::LockError fehler;
        const char* text;
        int icon;
    } faelle[] = {
        {"LaeuftSchon", QLockFile::LockFailedError, "Sie haben Orv-Lohn bereits gestartet!", vb::vbExclamation},
        {"KeinSchreibrecht", QLockFile::PermissionError,
         "Orv-Lohn kann nicht gestartet werden: Im Verzeichnis /home/anna/.local/share/Orv kann die Datei „OrvLohn.lock“, "
         "die einen zweiten Start verhindert, nicht angelegt werden. Das Verzeichnis darf nicht beschrieben werden.",
         vb::vbCritical},
        {"Unbekannt", QLockFile::UnknownError,
         "Orv-Lohn kann nicht gestartet werden: Im Verzeichnis /home/anna/.local/share/Orv kann die Datei „OrvLohn.lock“, "
         "die einen zweiten Start verhindert, nicht angelegt werden. Das Verzeichnis fehlt, ist nicht erreichbar oder voll.",
         vb::vbCritical},
    };
    for (const Fall& f : faelle) {
        const OrvMeldung m = basStart::InstanzsperreMeldung(f.fehler, QStringLiteral("/home/anna/.local/share/Orv/OrvLohn.lock"));
        EXPECT_EQ(m.text().toStdString(), std::string(f.text)) << f.name;
        // The mask 0x70 cuts the icon out of the message style and leaves out the button bits:
        // vbCritical is 16 and vbExclamation is 48.
        EXPECT_EQ(m.stil() & 0x70, f.icon) << f.name;
    }

    // A directory that cannot hold the lock file (a file stands where it should be).
    QFile datei(pfad(QStringLiteral("keinVerzeichnis")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    // The parent of this lock file is an ordinary file, so the lock cannot be created whatever the
    // access rights are. That is why the unknown error is expected and not the missing right to
    // write.
    basStart::InstanzsperreSetzen(pfad(QStringLiteral("keinVerzeichnis/OrvLohn.lock")));
    EXPECT_FALSE(basStart::Main());
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    // The expected text is built by the same function that the table above checks word for word,
    // so only the choice of the error and the path are at stake here.
    EXPECT_EQ(m_meldungen->meldungen()[0].text.toStdString(),
              basStart::InstanzsperreMeldung(QLockFile::UnknownError, pfad(QStringLiteral("keinVerzeichnis/OrvLohn.lock")))
                  .text()
                  .toStdString());
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(pfad(QStringLiteral("keinVerzeichnis"))));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    EXPECT_EQ(frmInhalt::instanz(), nullptr);
}

// What a creation of the general database cut off by a crash left beside it goes at the next start.
TEST_F(basStartTest, UebrigeTemporaereDateienDerAllgemeinenDatenbankGehenBeimStart)
{
    lokalerEintrag(m_daten);
    ASSERT_TRUE(QDir().mkpath(m_daten));
    // Covers the unfinished database, its journal, and a name with a number appended. All three
    // have to go.
    for (const char* name : {"LohnAllgemein.mdb.neu", "LohnAllgemein.mdb.neu-journal", "LohnAllgemein.mdb.neu3"}) {
        QFile f(m_daten + QString::fromUtf8(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(600, 'n'));
        // The content is flushed before the time is set, because a later write would replace the
        // modification time with the current one.
        ASSERT_TRUE(f.flush());
        // The files are dated back by a minute so that they count as left over and not as a
        // creation that is just going on.
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(basStart::Main()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    orvtest::NamensfalleBeiseite selbst;
    // The complete list is compared: the leftovers are gone and the finished database, which did
    // not exist before the start, is the only file with this beginning.
    EXPECT_EQ(QDir(m_daten).entryList({QStringLiteral("LohnAllgemein*")}, QDir::Files),
              QStringList{QStringLiteral("LohnAllgemein.mdb")});
}

TEST_F(basStartTest, DatenEinerNeuerenVersionWerdenAbgelehnt)
{
    lokalerEintrag(m_daten);
    QDir().mkpath(m_daten);
    // The version text 20110 is higher than the 20051 that a start writes itself, so the directory
    // looks as if a newer program had used it.
    QFile f(m_daten + QStringLiteral("LohnVersion.Dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("20110 ");
    f.close();
    EXPECT_FALSE(basStart::Main());
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(
        QStringLiteral("Sie haben eine ältere Version der Orv-Lohn aktiviert, mit welcher die aktuellen Daten nicht bearbeitet "
                       "werden können. Wenn Sie")));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    orvtest::NamensfalleBeiseite selbst;
    // The refusal must leave the directory as it was: no database is created and the version text
    // is not lowered to this program's own.
    EXPECT_FALSE(QFileInfo::exists(m_daten + QStringLiteral("LohnAllgemein.mdb")));
    EXPECT_EQ(orvtest::Dateiinhalt(m_daten + QStringLiteral("LohnVersion.Dat")), QByteArray("20110 "));
}

TEST_F(basStartTest, UnbrauchbaresArbeitsverzeichnisBeendetMitMeldung)
{
    // An ordinary file takes the place of a parent directory, so the working directory below it
    // cannot be created.
    QFile datei(pfad(QStringLiteral("eineDatei")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    const QString unmoeglich = pfad(QStringLiteral("eineDatei/DatenLohn/"));
    lokalerEintrag(unmoeglich);
    EXPECT_FALSE(basStart::Main());
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Kann das Arbeitsverzeichnis ") + unmoeglich
                                      + QStringLiteral(" nicht anlegen.")));
    EXPECT_EQ(m_meldungen->meldungen().back().icon(), vb::vbCritical);
}

TEST_F(basStartTest, UnerreichbaresWeiteresVerzeichnisFuehrtZumLokalen)
{
    lokalerEintrag(m_daten);
    // Entry 3 is filled and chosen as the current one, but its drive cannot be reached. Entry 0
    // remains as the way out.
    einstellen(QStringLiteral("Arbeitsverzeichnis3"), QStringLiteral("Netz#Q:\\Daten\\#2#1#1#####"));
    einstellen(QStringLiteral("AktuellesArbeitsverzeichnis"), QStringLiteral("3"));
    ASSERT_TRUE(basStart::Main());
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              QStringLiteral("Das Arbeitsverzeichnis Q:\\Daten\\ ist nicht ansprechbar. Wechsle daher zum lokalen Arbeitsverzeichnis."));
    EXPECT_EQ(gArbeitsverzeichnis, m_daten);
    // The choice itself is stored as "0" again, so the next start goes directly to the local
    // directory and does not repeat the message.
    EXPECT_EQ(einstellung(QStringLiteral("AktuellesArbeitsverzeichnis")), QStringLiteral("0"));
}

TEST_F(basStartTest, IndexAusserhalbDerSechsEintraegeNimmtDenLokalen)
{
    lokalerEintrag(m_daten);
    // Entry 1 is filled with a directory of its own, so at the end it can be shown that a valid
    // index other than 0 is followed.
    einstellen(QStringLiteral("Arbeitsverzeichnis1"), QStringLiteral("Zweit#") + pfad(QStringLiteral("zweit/")) + QStringLiteral("#1#1#1#####"));
    // The six entries have the indexes 0 to 5. One value above and one below that range must both
    // lead to entry 0, without a message.
    for (const char* index : {"7", "-1"}) {
        m_meldungen->leeren();
        frmInhalt::schliessen();
        einstellen(QStringLiteral("AktuellesArbeitsverzeichnis"), QString::fromLatin1(index));
        ASSERT_TRUE(basStart::Main()) << index;
        EXPECT_EQ(gArbeitsverzeichnis, m_daten);
        EXPECT_TRUE(m_meldungen->meldungen().empty());
    }
    // An empty entry is left silently for the local one.
    einstellen(QStringLiteral("AktuellesArbeitsverzeichnis"), QStringLiteral("2"));
    frmInhalt::schliessen();
    // Index 2 is within the range, but nothing was entered there. In contrast to an unreachable
    // directory, this brings up no message.
    ASSERT_TRUE(basStart::Main());
    EXPECT_EQ(gArbeitsverzeichnis, m_daten);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    einstellen(QStringLiteral("AktuellesArbeitsverzeichnis"), QStringLiteral("1"));
    frmInhalt::schliessen();
    ASSERT_TRUE(basStart::Main());
    EXPECT_EQ(gArbeitsverzeichnis, pfad(QStringLiteral("zweit/")));
}

TEST_F(basStartTest, DatumsformatOhneFuehrendeNullenBeendet)
{
    lokalerEintrag(m_daten);
    // Day and month need two digits each and the order has to be day, month, year. A year of two
    // digits is accepted.
    struct Fall {
        const char* format;
        bool angenommen;
    } faelle[] = {{"dd.MM.yyyy", true}, {"dd.MM.yy", true}, {"d.M.yyyy", false}, {"yyyy-MM-dd", false}};
    for (const Fall& f : faelle) {
        // Messages and main window of the previous format are removed first, so that each case is
        // judged by its own start alone.
        m_meldungen->leeren();
        frmInhalt::schliessen();
        basStart::KurzesDatumsformatSetzen(QString::fromLatin1(f.format));
        EXPECT_EQ(basStart::Main(), f.angenommen) << f.format;
        // The message has to appear exactly when the start is refused, hence the negation.
        EXPECT_EQ(m_meldungen->enthaelt(QStringLiteral("kurze Datumsformat auf 'TT.MM.JJJJ'")), !f.angenommen) << f.format;
    }
}

TEST_F(basStartTest, KurzeDateinamenSetzenDieGemerktenWerteZurueck)
{
    lokalerEintrag(m_daten);
    // 19 separators are one fewer than the 20 that a reset writes, and "abc" contains none. Both
    // texts are too short to be divided into their fields.
    einstellen(QStringLiteral("Dateinamen"), QString(19, QLatin1Char('#')));
    einstellen(QStringLiteral("Verzeichnisse"), QStringLiteral("abc"));
    ASSERT_TRUE(basStart::Main());
    // Reset to 20 "#", then the defaults were filled in and saved.
    const QStringList namen = Einstellungsspeicher::WerteTeilen(einstellung(QStringLiteral("Dateinamen")));
    // Slots that were empty after the reset now hold the default names, which shows that the
    // filling in happens after the reset and is saved.
    EXPECT_EQ(namen.value(3), QStringLiteral("Kostenträger.txt"));
    EXPECT_EQ(namen.value(6), QStringLiteral("Kosten.txt"));
    // The directories start again from the working directory, since nothing of "abc" can be used.
    EXPECT_EQ(gVerzeichnisse[1], m_daten);
}

TEST_F(basStartTest, GemerkteVerzeichnisseUndDateinamenBleibenUeberZweiStarts)
{
    // The working directory where a first start puts it, under "~/.local/share/".
    qputenv("XDG_DATA_HOME", pfad(QStringLiteral(".local/share")).toUtf8());
    // This first start creates the settings and fills the globals; the values to be remembered are
    // set only afterwards, or the start would replace them.
    ASSERT_TRUE(basStart::Main());
    const QString daten = gArbeitsverzeichnis;
    // The path contains a directory that begins with a dot. It has to pass through the saved
    // settings unchanged at each of the following starts.
    ASSERT_TRUE(daten.contains(QLatin1String("/.local/share/"))) << daten.toStdString();

    // What the export windows remember when they close: a file name of its own in the working
    // directory, a directory with a blank and an umlaut, the path of the last file read, and a
    // directory that no setting may hold.
    gDateinamen[3] = QStringLiteral("Zeitexport.txt");
    const QString meldungen = pfad(QStringLiteral("Meldungen Österreich/"));
    gVerzeichnisse[5] = meldungen;
    gDateinamen[5] = QStringLiteral("ELDA.txt");
    const QString zeiten = pfad(QStringLiteral("Zeiten/Zeiten-März 2010.txt"));
    // Slot 7 holds the path of a file, although the slots around it hold directories. It must come
    // back without a slash added to it.
    gVerzeichnisse[7] = zeiten;
    gVerzeichnisse[8] = QStringLiteral("/opt/elda;rm/");
    // Until this call the values exist only in the globals. Without saving, the next start would
    // load the former settings over them.
    basHardwareinformationen::EinstellungenSpeichern();

    // Two rounds are needed because a start can write settings as well as read them: a value
    // damaged while being saved in the first round would show up in the second.
    for (int start = 1; start <= 2; ++start) {
        frmInhalt::schliessen();
        ASSERT_TRUE(basStart::Main()) << "Start " << start;
        EXPECT_EQ(gArbeitsverzeichnis, daten) << "Start " << start;
        EXPECT_EQ(gVerzeichnisse[3], daten) << "Start " << start;
        EXPECT_EQ(gDateinamen[3], QStringLiteral("Zeitexport.txt")) << "Start " << start;
        EXPECT_EQ(gVerzeichnisse[5], meldungen) << "Start " << start;
        EXPECT_EQ(gDateinamen[5], QStringLiteral("ELDA.txt")) << "Start " << start;
        EXPECT_EQ(gVerzeichnisse[7], zeiten) << "Start " << start;
        // The value with the semicolon comes back empty. It is dropped as a whole and not
        // shortened to an acceptable part.
        EXPECT_EQ(gVerzeichnisse[8], QString()) << "Start " << start;
        // The stored text is checked in addition to the globals, so a start that loads correctly
        // but saves something else is noticed.
        const QStringList namen = Einstellungsspeicher::WerteTeilen(einstellung(QStringLiteral("Dateinamen")));
        EXPECT_EQ(namen.value(3), QStringLiteral("Zeitexport.txt")) << "Start " << start;
        const QStringList verzeichnisse = Einstellungsspeicher::WerteTeilen(einstellung(QStringLiteral("Verzeichnisse")));
        EXPECT_EQ(verzeichnisse.value(0), gVerzeichnisse[0]) << "Start " << start;
        EXPECT_EQ(verzeichnisse.value(5), meldungen) << "Start " << start;
    }
}

TEST_F(basStartTest, StartfehlerNenntDieSchrittgruppe)
{
    // The name of the step group is put in capitals in the message, while the number and the
    // description are taken over as they are.
    EXPECT_EQ(basStart::StartfehlerText(QStringLiteral("Fehler Arbeitsverzeichnis"), 9, QStringLiteral("Index außerhalb")),
              QStringLiteral("Beim Starten von Orv-Lohn ist folgender Fehler aufgetreten:\n\nFEHLER ARBEITSVERZEICHNIS\n\n"
                             "(Fehler-Nr.: 9 - Index außerhalb)\n\nBitte setzen Sie sich diesbezüglich mit dem Orv in Verbindung."));

    // A general database that cannot be read ends the start with the group of that step.
    lokalerEintrag(m_daten);
    QDir().mkpath(m_daten);
    QFile kaputt(m_daten + QStringLiteral("LohnAllgemein.mdb"));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    // 4096 bytes of "x" are not a database, yet the file exists, so the start tries to open it and
    // does not create a new one.
    kaputt.write(QByteArray(4096, 'x'));
    kaputt.close();
    EXPECT_FALSE(basStart::Main());
    ASSERT_FALSE(m_meldungen->meldungen().empty());
    const QString text = m_meldungen->meldungen().back().text;
    // The comparison ends at the error number, because the number and the description come from
    // the failed database access.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Beim Starten von Orv-Lohn ist folgender Fehler aufgetreten:\n\n"
                                               "DATENBANKFEHLER ALLG. DATEN\n\n(Fehler-Nr.: ")))
        << text.toStdString();
}

TEST_F(basStartTest, NichtSpeicherbareEinstellungenBeendenAlsRegistrierungsfehler)
{
    QFile blockiert(pfad(QStringLiteral("blockiert")));
    ASSERT_TRUE(blockiert.open(QIODevice::WriteOnly));
    blockiert.close();
    // The settings directory would have to lie below an ordinary file, so nothing can be saved
    // there. The start has to end at this step with a single message.
    Einstellungsspeicher::EinstellungsverzeichnisSetzen(blockiert.fileName() + QStringLiteral("/Einstellungen"));
    EXPECT_FALSE(basStart::Main());
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->meldungen().back().text.contains(QStringLiteral("\n\nREGISTRIERUNGSFEHLER\n\n(Fehler-Nr.: 5 - ")))
        << m_meldungen->meldungen().back().text.toStdString();
}

TEST_F(basStartTest, AlteEinstellungenWerdenEinmalUebernommen)
{
    // Writes into the old "Lohn" section, which a start takes over into the current settings.
    auto lohn = [](const char* name, const QString& wert) {
        Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("Lohn"), QString::fromUtf8(name), wert);
    };
    lohn("Dateinamen", QStringLiteral("#####################"));
    // Folder 4 and user 2 differ from the default of 1 and 1, so the globals show whether the old
    // entry was really used.
    lohn("Arbeitsverzeichnis0", QStringLiteral("Lokal#") + m_daten + QStringLiteral("#4#2#1#####"));
    lohn("AktuellesArbeitsverzeichnis", QStringLiteral("0"));
    lohn("DruckernameKrankenscheine", QStringLiteral("Laser"));
    lohn("RandLinksKrankenscheine", QStringLiteral("12,7"));
    lohn("FormatKrankenscheine", QStringLiteral("2"));
    ASSERT_TRUE(basStart::Main());
    EXPECT_EQ(einstellung(QStringLiteral("Arbeitsverzeichnis0")), QStringLiteral("Lokal#") + m_daten + QStringLiteral("#4#2#1#####"));
    EXPECT_EQ(gOrdner, 4);
    EXPECT_EQ(gBenutzer, 2);
    // Three old settings become one text: the printer is the first field, the left margin the
    // second and the format the sixth. The margin of "12,7" is cut to 12, not rounded to 13.
    EXPECT_EQ(einstellung(QStringLiteral("VorgabenKrankenscheine")), QStringLiteral("Laser#12#0#0#0#2######"));
    auto ausLohn = [](const char* name) {
        return Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), QStringLiteral("Lohn"), QString::fromUtf8(name));
    };
    // After the takeover the old section carries the mark "1" and its entry is emptied to the nine
    // separators; the value now stands only in the current settings.
    EXPECT_EQ(ausLohn("Kennzeichen"), QStringLiteral("1"));
    EXPECT_EQ(ausLohn("Arbeitsverzeichnis0"), QStringLiteral("#########"));
}

TEST_F(basStartTest, OffeneMeldungenImAusgang)
{
    lokalerEintrag(m_daten);
    // This start creates the general database, into whose table the cases are then written.
    ASSERT_TRUE(basStart::Main());
    // Only the first case counts as an open message. Each of the others changes one field of it:
    // the insurer's number, the group, or the "##" at the end of the name. So every condition is
    // tested by itself.
    struct Fall {
        const char* name;
        int krankenkasse;
        int gruppe;
        bool offen;
    } faelle[] = {{"Muster Max##", 12, 0, true}, {"Muster Max##", 9, 0, false}, {"Muster Max##", 12, 2, false},
                  {"Muster Max", 12, 0, false}};
    for (const Fall& f : faelle) {
        {
            Datenbank db(gVerbindungAllgemeinDB);
            // The table is emptied for each case, so the result depends on one row only. The
            // connection is closed at the end of the block, before the start reads the table.
            db.ausfuehren(QStringLiteral("DELETE FROM \"Datenausgabe\""));
            db.ausfuehren(QStringLiteral("INSERT INTO \"Datenausgabe\" (\"DNName\", \"Krankenkasse\", \"Gruppe\") VALUES (?, ?, ?)"),
                          {QString::fromUtf8(f.name), f.krankenkasse, f.gruppe});
        }
        // Set to 0 by hand, so that the -1 of the first case cannot carry over into the cases
        // after it.
        gMeldungenOffen = 0;
        frmInhalt::schliessen();
        ASSERT_TRUE(basStart::Main());
        // "Open" is stored as -1, the value of True in Visual Basic, and not as 1.
        EXPECT_EQ(gMeldungenOffen, f.offen ? -1 : 0) << f.name << " " << f.krankenkasse << " " << f.gruppe;
    }
}
