// Opening a folder and the firm settings in memory.
#include "Datentraeger.h"
#include "Dateien.h"
#include "Namensfalle.h"
#include "Kindstation.h"
#include "OrvTest.h"
#include "Zurueckgelassen.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basKontext.h"
#include "app/Nachladen.h"
#include "app/basOrdnerOeffnen.h"
#include "app/basStart.h"
#include "data/Dateiablage.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "platform/Satzdatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <csignal>
#include <sys/resource.h>
#include <utime.h>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

namespace {

// Runs the opening of a folder against real files in the test's working directory. A test opens
// once through oeffnen(), which creates the folder, then usually changes its files behind the
// program's back: SQL through aendern(), counter records through Satzdatei, or a second process
// that is killed half way. Another opening or a reload follows, and the checks read the globals it
// filled, the files it left and the messages collected in m_meldungen. The order matters:
// aendern() uses gVerbindungOrdnerDB, which an opening has to set first.
class OrdnerOeffnenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gComputername = QStringLiteral("STATION-A");
        gFarbtabelle = {QColor(192, 255, 255), QColor(255, 224, 192), QColor(192, 255, 192), QColor(255, 255, 192)};
        // Keeps the pause for a busy file tiny, so that a test which meets a lock does not sit
        // through the real waiting time.
        basOrdnerOeffnen::WartezeitBelegtSetzen(0.001);
    }
    // A folder 1 of 2010 made by the database layer, then opened.
    void oeffnen(int16_t ordner = 1, int16_t jahr = 2010)
    {
        // The opening takes no arguments. It reads folder and year from these two globals, so both
        // must be set before the call.
        gOrdner = ordner;
        gAbrechnungsjahr = jahr;
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
    }
    void aendern(const QString& sql, const QVariantList& werte = {})
    {
        // A connection of its own that lives for this one statement, so the change reaches the
        // file without passing through the program's loaded globals, as one made by another
        // station would.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(sql, werte);
    }
};

} // namespace

TEST_F(OrdnerOeffnenTest, NeuerOrdnerWirdAngelegtGeladenUndAngemeldet)
{
    int firmenfenster = 0;
    // The hook stands in for the firm window and only counts. It refers to the local counter, so
    // it is taken out again straight after the opening.
    basOrdnerOeffnen::FirmenfensterZeigenSetzen([&] { ++firmenfenster; });
    oeffnen(7, 2010);
    basOrdnerOeffnen::FirmenfensterZeigenSetzen({});
    EXPECT_EQ(gVerbindungOrdnerDB, pfad(QStringLiteral("LohnE7.mdb")));
    EXPECT_EQ(gDateipraefix, QStringLiteral("LohnE"));
    // The flag follows the VB convention: -1 for true, 0 for false.
    EXPECT_EQ(gOrdnerDBNeuAngelegt, -1);
    EXPECT_EQ(firmenfenster, 1);
    // 19200 bytes are 100 records of 192 bytes, the record length with which later tests open this
    // file.
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE7.Dat"))).size(), 19200);
    EXPECT_EQ(gStationsplatz, 1);
    // The first 16-bit value of the sign-on file is the number of the open folder, here 7.
    EXPECT_EQ(Satzfeld::Int16Lesen(orvtest::Dateiinhalt(pfad(QStringLiteral("Angemeldet.Dat"))), 0), 7);
    EXPECT_EQ(gGebuehrenDatei, QStringLiteral("Geb2010_7.Dat"));
    EXPECT_EQ(gAnzahlBetriebeImJahr, 1);
    EXPECT_EQ(gLohnartBezeichnung[72], QStringLiteral("Arzt/Behörden"));
    EXPECT_EQ(gLohnartBezeichnung[1], QString());
    // No temporary file of the compaction is left.
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis(), {QStringLiteral("*.TMP"), QStringLiteral("*.tmp*")}).size(), 0);

    // A second opening finds the file and creates nothing.
    firmenfenster = 0;
    // The creation flag has to fall back to 0 here, so it tells about the latest opening and not
    // about the session. The station also keeps place 1 instead of taking a second one.
    oeffnen(7, 2010);
    EXPECT_EQ(gOrdnerDBNeuAngelegt, 0);
    EXPECT_EQ(gOrdnerDBVersion, basDatenbanken::kOrdnerDBVersion);
    EXPECT_EQ(gStationsplatz, 1);
}

TEST_F(OrdnerOeffnenTest, ProbekopieUndGebuehrendatei)
{
    // The two calls lie on either side of the boundary: up to 2004 the name carries the folder
    // only, from 2005 on the year as well.
    EXPECT_EQ(basLohnverrechnungLesen::GebuehrenDateiname(2004, 7), QStringLiteral("Geb7.Dat"));
    EXPECT_EQ(basLohnverrechnungLesen::GebuehrenDateiname(2005, 7), QStringLiteral("Geb2005_7.Dat"));

    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("Kopien"))));
    // The flag redirects the folder's own files, database and .Dat alike, into "Kopien/". The
    // sign-on file stays in the working directory.
    gInKopie = true;
    oeffnen(3, 2010);
    EXPECT_EQ(gVerbindungOrdnerDB, pfad(QStringLiteral("Kopien/LohnE3.mdb")));
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("Kopien/LohnE3.Dat"))));
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("LohnE3.Dat"))));
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("Angemeldet.Dat"))));
    gInKopie = false;
}

TEST_F(OrdnerOeffnenTest, ZaehlerUeber30000BeginntBeiNull)
{
    oeffnen();
    // gBetrieb serves as the record number in the .Dat file below, so 0 would address no firm.
    ASSERT_NE(gBetrieb, 0);
    Satzdatei d(pfad(QStringLiteral("LohnE1.Dat")), 192);
    // The counters are 16-bit values inside the firm's record: the firm data at offset 2, the
    // employees' data at offset 4. One is put just above the limit and the other exactly on it.
    d.aendern(gBetrieb, [](QByteArray& r) {
        Satzfeld::Int16Schreiben(r, 2, 30001);
        Satzfeld::Int16Schreiben(r, 4, 30000);
    });
    oeffnen();
    // 30001 starts again at 0 while 30000 is kept, so the comparison is "greater than 30000". The
    // reset leaves room below 32767, where a 16-bit counter would overflow.
    EXPECT_EQ(gZaehlerFirmendaten, 0);
    EXPECT_EQ(gZaehlerStammdaten, 30000);
}

TEST_F(OrdnerOeffnenTest, LohnartenUndBetriebeDesJahres)
{
    oeffnen();
    // The NULL columns must arrive as empty strings. Only the named columns change, which is why
    // gLohnartLohnsteuer[5] is still "J" after the reload.
    aendern(QStringLiteral("UPDATE \"Lohnarten\" SET \"Bezeichnung\" = 'Prämie', \"Einheit\" = NULL, "
                           "\"Folgelohnarten\" = NULL, \"Gruppe\" = 2 WHERE \"LohnartID\" = 5"));
    // No check reads entry 78 back. The next opening just has to get through after this statement.
    aendern(QStringLiteral("UPDATE \"Lohnarten\" SET \"Bezeichnung\" = 'Zu hoch' WHERE \"LohnartID\" = 78"));
    for (int betrieb : {1, 2, 5, 5})
        aendern(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\") VALUES (1, ?, 2010, 1)"),
                {betrieb});
    // A row of another year must not count. Of the firms 1, 2, 5, 5 in 2010 and 9 in 2009 the year
    // has three different ones: 1, 2 and 5.
    aendern(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\") VALUES (1, 9, 2009, 1)"));
    oeffnen();
    EXPECT_EQ(gLohnartBezeichnung[5], QStringLiteral("Prämie"));
    EXPECT_EQ(gLohnartGruppe[5], 2);
    EXPECT_EQ(gLohnartEinheit[5], QString());
    EXPECT_EQ(gLohnartFolgelohnarten[5], QString());
    EXPECT_EQ(gLohnartLohnsteuer[5], QStringLiteral("J"));
    EXPECT_EQ(gAnzahlBetriebeImJahr, 3);
}

TEST_F(OrdnerOeffnenTest, FehlendeTabellenWerdenVorDerAnpassungErgaenzt)
{
    oeffnen();
    aendern(QStringLiteral("DROP TABLE \"Sonstiges\""));
    aendern(QStringLiteral("DROP TABLE \"Schwerarbeitszeiten\""));
    // The tables have to be back before any later step of the opening reads or alters them, or
    // that step would fail on a missing table.
    oeffnen();
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_TRUE(db.tabelleVorhanden(QStringLiteral("Sonstiges")));
    EXPECT_TRUE(db.tabelleVorhanden(QStringLiteral("Schwerarbeitszeiten")));
    // The load added the row of `Sonstiges` with its defaults.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Sonstiges\"")).toInt(), 1);
    // The global now holds what the newly added row supplies, and its default is off.
    EXPECT_FALSE(gMeldungenUeberELDA);
}

TEST_F(OrdnerOeffnenTest, BelegteDateiWirdSechsmalVersuchtUndBeendet)
{
    // Creates the folder first, since the lock below needs an existing file.
    oeffnen();
    // Another station holds the file for itself (it compacts or backs it up): five warnings,
    // then the end. Each probe waits for the lock as briefly as the test allows.
    basOrdnerOeffnen::WartezeitBelegtSetzen(0.001, 0);
    // The bytes before the lock, to show at the end that six failed attempts changed nothing.
    const QByteArray vorher = orvtest::Dateiinhalt(gVerbindungOrdnerDB);
    m_meldungen->leeren();
    {
        Datenbank andere(gVerbindungOrdnerDB);
        // An exclusive SQLite transaction shuts out every other connection to the file, so each
        // attempt of the opening finds it busy.
        andere.ausfuehren(QStringLiteral("BEGIN EXCLUSIVE"));
        // The waits are asked on the way; the end is thrown with its message, which the caller shows.
        try {
            oeffnen();
            // Reached only if the opening returns normally, which would mean that it ignored the
            // lock.
            ADD_FAILURE() << "keine Ausnahme";
        } catch (const basOrdnerOeffnen::ProgrammBeenden& ende) {
            EXPECT_EQ(ende.text(), QStringLiteral("Die Datenbank ist nicht ansprechbar. Bitte wiederholen Sie den Aufruf von Orv-Lohn"));
            EXPECT_EQ(ende.stil(), vb::vbCritical);
        }
        // Gives the lock back before the file is compared and overwritten below.
        andere.ausfuehren(QStringLiteral("ROLLBACK"));
    }
    // Six attempts give five warnings: each of the first five asks the user to wait, and the sixth
    // throws instead of asking again.
    ASSERT_EQ(m_meldungen->meldungen().size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_meldungen->meldungen()[i].text,
                  QStringLiteral("Datenbank ist im Moment nicht ansprechbar. Bitte einen Moment warten und sodann OK drücken."));
    EXPECT_EQ(orvtest::Dateiinhalt(gVerbindungOrdnerDB), vorher);

    // A file that is no database is damaged, not busy: no wait helps, and it stays as it is.
    ASSERT_TRUE(orvtest::DateiSchreiben(gVerbindungOrdnerDB, QByteArray(8192, 'x')));
    // Drops the five warnings of the first half, so that the check for an empty list below speaks
    // for the damaged file alone.
    m_meldungen->leeren();
    try {
        oeffnen();
        ADD_FAILURE() << "keine Ausnahme";
    } catch (const basOrdnerOeffnen::ProgrammBeenden& ende) {
        EXPECT_EQ(ende.text().toStdString(),
                  QStringLiteral("Die Datenbank %1 ist beschädigt und kann nicht verwendet werden. Bitte holen Sie die letzte "
                                 "Datensicherung über „Ablage“ – „Ordner, Drucker, Daten rückholen“ zurück.")
                      .arg(gVerbindungOrdnerDB)
                      .toStdString());
        EXPECT_EQ(ende.stil(), vb::vbCritical);
    }
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_EQ(orvtest::Dateiinhalt(gVerbindungOrdnerDB), QByteArray(8192, 'x'));
}

// The compaction of a new folder finds the disk full: the folder is complete and stays open
// without it, and the firm window follows as usual.
TEST_F(OrdnerOeffnenTest, NeuerOrdnerBleibtOffenWennDasKomprimierenFehlschlaegt)
{
    // The disk fills up when the folder is loaded and the main window refreshed, just before the
    // compaction.
    std::unique_ptr<orvtest::Datentraeger> voll;
    // The hook puts the full disk in place at the one moment needed: an earlier start would make
    // the creation itself fail. It writes to the local `voll`, so it must be removed before that
    // goes out of scope.
    basOrdnerOeffnen::HauptfensterAktualisierenSetzen(
        [&] { voll = std::make_unique<orvtest::Datentraeger>(orvtest::Datentraeger::Art::Voll); });
    int firmenfenster = 0;
    basOrdnerOeffnen::FirmenfensterZeigenSetzen([&] { ++firmenfenster; });
    EXPECT_NO_THROW(oeffnen(7, 2010));
    basOrdnerOeffnen::FirmenfensterZeigenSetzen({});
    basOrdnerOeffnen::HauptfensterAktualisierenSetzen({});
    ASSERT_NE(voll, nullptr);
    // Proves that writes really were refused. Without this check the test would also pass if
    // nothing had tried to write after the hook.
    EXPECT_GT(voll->abgewiesen(), 0);
    // Ends the full disk before the second opening, which works under normal conditions again.
    voll.reset();

    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(gOrdnerDBNeuAngelegt, -1);
    EXPECT_EQ(firmenfenster, 1);
    EXPECT_EQ(gStationsplatz, 1);
    EXPECT_EQ(gLohnartBezeichnung[72], QStringLiteral("Arzt/Behörden"));
    // The pattern also catches names with something after ".mdb", so a half-written file of the
    // failed compaction would show up here.
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis(), {QStringLiteral("LohnE7.mdb*")}),
              QStringList{QStringLiteral("LohnE7.mdb")});
    // The folder counts as existing and has the current structure version, so leaving out the
    // compaction cost it nothing that a later opening needs.
    oeffnen(7, 2010);
    EXPECT_EQ(gOrdnerDBNeuAngelegt, 0);
    EXPECT_EQ(gOrdnerDBVersion, basDatenbanken::kOrdnerDBVersion);
}

// A station killed in the middle of creating folder 7 (in its transaction): the next opening
// removes what it left and creates the folder anew.
TEST_F(OrdnerOeffnenTest, AbgebrochenesAnlegenEinerAnderenStationWirdAufgeraeumt)
{
    QProcess station;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // Tells the child process at which step to stop. It reports "halt" when it gets there and
    // stays in the middle of its transaction.
    umgebung.insert(QStringLiteral("ORV_HALTEN_BEI"), QStringLiteral("Anlegen:Stammdaten"));
    station.setProcessEnvironment(umgebung);
    station.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    station.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orv_stationsprozess"),
                  {arbeitsverzeichnis(), QStringLiteral("7"), QStringLiteral("2010-03-15")});
    ASSERT_TRUE(station.waitForStarted());
    station.write("anlegen\n");
    // A read may deliver only part of the answer, so the loop goes on until a whole line is there.
    // Thirty seconds without data fail the test instead of hanging it.
    while (!station.canReadLine())
        ASSERT_TRUE(station.waitForReadyRead(30000));
    ASSERT_EQ(station.readLine().trimmed(), QByteArray("halt"));
    // The process gets no chance to roll back or tidy up, just as in a crash.
    station.kill();
    station.waitForFinished(30000);
    // The creation works under the name ".neu", and the journal beside it shows the transaction
    // still open. "LohnE7.mdb" itself does not exist yet, so no station can take the half-made
    // file for a folder.
    const QStringList uebrig = orvtest::Eintraege(arbeitsverzeichnis(), {QStringLiteral("LohnE7.mdb*")});
    ASSERT_EQ(uebrig, (QStringList{QStringLiteral("LohnE7.mdb.neu"), QStringLiteral("LohnE7.mdb.neu-journal")}));

    oeffnen(7, 2010);
    EXPECT_EQ(gOrdnerDBNeuAngelegt, -1);
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis(), {QStringLiteral("LohnE7.mdb*")}),
              QStringList{QStringLiteral("LohnE7.mdb")});
}

// A station whose files may not grow beyond 64 KiB (the system's limit of the file size, as on a
// full disk) cannot create folder 7: it says so in German, names the folder's file and leaves
// nothing behind.
TEST_F(OrdnerOeffnenTest, AnlegenUeberDieErlaubteDateigroesseHinausHinterlaesstNichts)
{
    QProcess station;
    station.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child between fork and exec. Both the ignored signal and the size limit survive
    // the exec, so they hold for the station process and leave the test process alone.
    station.setChildProcessModifier([] {
        // A write beyond the limit fails (EFBIG) instead of ending the process.
        ::signal(SIGXFSZ, SIG_IGN);
        // 64 * 1024 = 65536 bytes, as soft and hard limit alike.
        const struct rlimit grenze {64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &grenze);
    });
    station.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orv_stationsprozess"),
                  {arbeitsverzeichnis(), QStringLiteral("7"), QStringLiteral("2010-03-15")});
    ASSERT_TRUE(station.waitForStarted());
    station.write("anlegen\n");
    while (!station.canReadLine())
        ASSERT_TRUE(station.waitForReadyRead(30000));
    const QString antwort = QString::fromUtf8(station.readLine().trimmed());
    station.closeWriteChannel();
    station.waitForFinished(30000);
    // The station answers "fehler" followed by the message. The text names "LohnE7.mdb", the file
    // the user knows, and no temporary name.
    EXPECT_EQ(antwort.toStdString(),
              QStringLiteral("fehler Die Datenbank %1 kann nicht geschrieben werden: Die Datei hat die größte erlaubte Größe "
                             "erreicht.")
                  .arg(pfad(QStringLiteral("LohnE7.mdb")))
                  .toStdString());
    // The pattern is wider than the database's name and so covers the folder's .Dat file too.
    EXPECT_TRUE(orvtest::Eintraege(arbeitsverzeichnis(), {QStringLiteral("LohnE7*")}).isEmpty());
}

// What a creation or compaction cut off by a crash left beside the folder's file goes at the next
// opening; nothing else of the directory is touched.
TEST_F(OrdnerOeffnenTest, UebrigeTemporaereDateienGehenBeimOeffnen)
{
    oeffnen();
    // The planted files are dated a minute back, so that they do not look like the work of a
    // station that is creating the folder right now.
    const QDateTime alt = QDateTime::currentDateTime().addSecs(-60);
    auto anlegen = [&](const QString& name, const QByteArray& daten) {
        orvtest::NamensfalleBeiseite selbst;
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(daten);
        // The data has to be out before the time is set, because a later write would make the file
        // new again.
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(alt, QFileDevice::FileModificationTime));
    };
    anlegen(QStringLiteral("LohnE1.mdb.neu"), QByteArray());
    anlegen(QStringLiteral("LohnE1.mdb.neu-journal"), QByteArray(512, 'j'));
    // This one is a complete, readable database and still has to go: the name decides, not the
    // content.
    anlegen(QStringLiteral("LohnE1.mdb.neu1"), orvtest::Dateiinhalt(gVerbindungOrdnerDB));
    anlegen(QStringLiteral("LohnE1.mdb.alt"), QByteArray("alt"));
    anlegen(QStringLiteral("LohnE2.mdb.neu"), QByteArray("anderer Ordner"));
    oeffnen();
    // Of the five planted files the three of folder 1 with ".neu" in the name are gone. The ".alt"
    // file stays, and so does the ".neu" file of folder 2, which belongs to another folder's
    // opening.
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis(), {QStringLiteral("LohnE*.mdb*")}),
              (QStringList{QStringLiteral("LohnE1.mdb"), QStringLiteral("LohnE1.mdb.alt"), QStringLiteral("LohnE2.mdb.neu")}));
}

// ---- Firm settings

TEST_F(OrdnerOeffnenTest, FirmenstammdatenLadenMitVersionsstempel)
{
    oeffnen();
    // Neither this value nor the one in row 3 is usable as a column setting. Both come out of the
    // load as the default, twenty "#".
    aendern(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Krankenkassen\" = '12345' WHERE \"ID\" = 2"));
    aendern(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Krankenkassen\" = '**abcdefg' WHERE \"ID\" = 3"));
    // Row n of the table fills gNotizen[n - 1]. The single character in row 3 leaves gNotizen[2]
    // empty, while the two characters in row 4 arrive in gNotizen[3].
    aendern(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Notizen\" = 'x', \"BeschriftungNotizen\" = NULL WHERE \"ID\" = 3"));
    aendern(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Notizen\" = 'xy' WHERE \"ID\" = 4"));
    aendern(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Allgemeines\" = 2000 WHERE \"ID\" = 5"));
    // Items end with "#", and a tab parts number from name. 10 and 20 are taken. The number 99999
    // and the item without a tab must not stop the load, and 30 is dropped because no "#" follows
    // it.
    aendern(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Kostenstellen\" = ?, \"Jahr\" = 2001 WHERE \"ID\" = 1"),
            {QStringLiteral("10\tVerwaltung#20\tLager#99999\tZu groß#ohne Tab#30\tLetzter")});
    aendern(QStringLiteral("UPDATE \"DBVersion\" SET \"ProgrammVersion\" = '20102', \"ProgrammRevision\" = 0"));
    {
        // Calls the load directly instead of a whole opening, so the checks below see its work
        // alone.
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }
    EXPECT_EQ(gKrankenkassenSpalte[2], QString(20, QLatin1Char('#')));
    EXPECT_EQ(gKrankenkassenSpalte[3], QString(20, QLatin1Char('#')));
    EXPECT_EQ(gNotizen[2], QString());
    EXPECT_EQ(gNotizen[3], QStringLiteral("xy"));
    EXPECT_EQ(gFruehestesJahr, 0);
    EXPECT_EQ(gKostenstellen[10], QStringLiteral("Verwaltung"));
    EXPECT_EQ(gKostenstellen[20], QStringLiteral("Lager"));
    EXPECT_EQ(gKostenstellen[30], QString());  // the item after the last "#" is no item
    EXPECT_EQ(gAbrechnungsjahr, 2002);         // 2001 lives in its own file
    EXPECT_EQ(gVersionVeraltet, 0);
    Datenbank db(gVerbindungOrdnerDB);
    // The older stamp 20102 is raised to the running program's version, with its revision beside
    // it.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"ProgrammVersion\" FROM \"DBVersion\"")).toString(), QStringLiteral("20103"));
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"ProgrammRevision\" FROM \"DBVersion\"")).toInt(), kRevision);
}

TEST_F(OrdnerOeffnenTest, OrdnerEinerNeuerenVersionWirdGemeldetUndNichtUeberschrieben)
{
    oeffnen();
    // The first four digits are the year, the rest is the minor version. "201012" is therefore
    // 2010.12 and newer than 2010.3, although as text it sorts before "20103". "2003" and the
    // empty string count as older.
    struct Fall {
        const char* version;
        bool neuer;
    } faelle[] = {{"20104", true}, {"201012", true}, {"20110", true}, {"20102", false}, {"2003", false}, {"", false}};
    for (const Fall& f : faelle) {
        // Messages and flag are cleared for each case, or a newer version found before would still
        // show in the next one.
        m_meldungen->leeren();
        gVersionVeraltet = 0;
        aendern(QStringLiteral("UPDATE \"DBVersion\" SET \"ProgrammVersion\" = ?, \"ProgrammRevision\" = 0"),
                {QString::fromLatin1(f.version)});
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        EXPECT_EQ(gVersionVeraltet, f.neuer ? -1 : 0) << f.version;
        EXPECT_EQ(m_meldungen->enthaelt(QStringLiteral("Sie arbeiten nicht mit der aktuellen Version der Orv-Lohn.")), f.neuer);
        // A newer stamp stays as it was, so the newer program still recognises its folder. An
        // older one is replaced by 20103.
        EXPECT_EQ(db.wert(QStringLiteral("SELECT \"ProgrammVersion\" FROM \"DBVersion\"")).toString(),
                  f.neuer ? QString::fromLatin1(f.version) : QStringLiteral("20103"));
    }
}

// The asserts tie the table to the running version. "Higher" and "same" are meant relative to
// 2010.3.1, so raising a version constant means working out the cases again.
TEST_F(OrdnerOeffnenTest, NurEinNeueresJahrOderEineNeuereNebenversionSperren)
{
    // This program is 2010.3.1.
    ASSERT_EQ(kHauptversion, 2010);
    ASSERT_EQ(kNebenversion, 3);
    ASSERT_EQ(kRevision, 1);
    oeffnen();
    struct Fall {
        const char* name;
        const char* version;
        int revision;
        // Only year and minor version decide: 2010.3.9 still opens under 2010.3.1, while 2010.4.0
        // is locked despite its lower revision.
        bool gesperrt;
    } faelle[] = {
        {"2010.3.2, hoehere Revision", "20103", 2, false},
        {"2010.3.9, hoehere Revision", "20103", 9, false},
        {"2010.3.1, gleiche Version", "20103", 1, false},
        {"2010.4.0, hoehere Nebenversion", "20104", 0, true},
        {"2011.0.0, hoeheres Jahr", "20110", 0, true},
        {"2011.1.5, hoeheres Jahr", "20111", 5, true},
    };
    for (const Fall& f : faelle) {
        m_meldungen->leeren();
        gVersionVeraltet = 0;
        aendern(QStringLiteral("UPDATE \"DBVersion\" SET \"ProgrammVersion\" = ?, \"ProgrammRevision\" = ?"),
                {QString::fromLatin1(f.version), f.revision});
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        EXPECT_EQ(gVersionVeraltet, f.gesperrt ? -1 : 0) << f.name;
        EXPECT_EQ(m_meldungen->enthaelt(QStringLiteral("Sie arbeiten nicht mit der aktuellen Version der Orv-Lohn.")),
                  f.gesperrt)
            << f.name;
    }
}

TEST_F(OrdnerOeffnenTest, FirmenwertSpeichernUndMehrereBetriebe)
{
    oeffnen();
    gPersonalausleihungen.clear();
    // Saving an empty value turns it into "#", in the global as well as in the table, where it is
    // kept in the `Notizen` column of row 15.
    basFirmenstammdaten::FirmenwertSpeichern(1);
    EXPECT_EQ(gPersonalausleihungen, QStringLiteral("#"));
    {
        Datenbank db(gVerbindungOrdnerDB);
        EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Notizen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 15")).toString(),
                  QStringLiteral("#"));
    }
    gMeldungenUeberELDA = true;
    basFirmenstammdaten::FirmenwertSpeichern(4);
    // Set back by hand after saving, so that the true found below can only come from the load.
    gMeldungenUeberELDA = false;
    {
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }
    EXPECT_TRUE(gMeldungenUeberELDA);

    // Entries 1 and 21 share the postal code 1010 and do not make several firms. The different
    // code 4020 in entry 2 does.
    gFirmaPLZ.fill(QString());
    gFirmaPLZ[1] = QStringLiteral("1010");
    gFirmaPLZ[21] = QStringLiteral("1010");
    EXPECT_FALSE(basFirmenstammdaten::MehrereBetriebe());
    gFirmaPLZ[2] = QStringLiteral("4020");
    EXPECT_TRUE(basFirmenstammdaten::MehrereBetriebe());
}

TEST_F(OrdnerOeffnenTest, NachladenNachAenderungEinerAnderenStation)
{
    oeffnen();
    ASSERT_NE(gBetrieb, 0);
    // Kept in a local, so that the checks still refer to the same firm after the reloads.
    const int16_t betrieb = gBetrieb;
    // Another station renames firm 1 and an employee, and raises both counters.
    aendern(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Firmenname\" = 'Neu GmbH' WHERE \"ID\" = ?"), {int(betrieb)});
    aendern(QStringLiteral("UPDATE \"Stammdaten\" SET \"Zuname\" = 'Geändert' WHERE \"DNNummer\" = 9900"));
    // The counters in the .Dat file still match the loaded ones, so this call reads nothing again
    // although the tables have changed.
    basStart::AenderungenNachladen();
    EXPECT_NE(gFirmenname[betrieb], QStringLiteral("Neu GmbH"));  // nothing reported yet
    Satzdatei d(pfad(QStringLiteral("LohnE1.Dat")), 192);
    // Raising the counters is how a station reports a change. The one at offset 2 makes the others
    // reload the firm data, the one at offset 4 the employees.
    d.aendern(betrieb, [](QByteArray& r) {
        Satzfeld::Int16Schreiben(r, 2, static_cast<int16_t>(Satzfeld::Int16Lesen(r, 2) + 1));
        Satzfeld::Int16Schreiben(r, 4, static_cast<int16_t>(Satzfeld::Int16Lesen(r, 4) + 1));
    });
    basStart::AenderungenNachladen();
    EXPECT_EQ(gFirmenname[betrieb], QStringLiteral("Neu GmbH"));
    EXPECT_EQ(gDNZuname[9900], QStringLiteral("Geändert"));
}

// What a backup or restore killed long ago left in the working directory goes at the opening.
TEST_F(OrdnerOeffnenTest, OeffnenRaeumtResteAbgebrochenerSicherungenAuf)
{
    const time_t alt = time(nullptr) - 3600;
    // Access and modification time, both an hour back.
    struct utimbuf zeiten {alt, alt};
    const auto pflanzen = [&](const QString& name) {
        orvtest::NamensfalleBeiseite selbst;
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("halb");
        // Closed before the time is set, because data written out on closing would give the file
        // the present time again.
        f.close();
        utime(QFile::encodeName(pfad(name)).constData(), &zeiten);
    };
    // A payment run killed before its check: its complete new file lies beside the target in the
    // directory the transfer writes to (the working directory while no other is set), named only by
    // the run's note beside the folder's database.
    {
        // The block runs in a child process that stops at the step "Vermerk". Killing it there
        // leaves the new file and the note behind, with nothing moved to the target's name.
        orvtest::Kindstation lauf([&](const orvtest::Kindstation::Pipe& p) {
            Dateiablage::HaltepunktSetzen([&](const QString& schritt) {
                if (schritt == QStringLiteral("Vermerk"))
                    p.halten();
            });
            Dateiablage a(Dateiablage::Vermerkpfad(pfad(QStringLiteral("LohnE7.mdb"))), pfad(QStringLiteral("L0071503.Edi")),
                          std::nullopt);
            a.schreiben("UNA:+.? '");
            a.vormerken(QJsonObject{});
        });
        // The child reports 'H' when it has reached the halt. Killing it sooner could catch it
        // before the note is written.
        ASSERT_EQ(lauf.lesen(), 'H');
        lauf.beenden(true);
    }
    // Makes sure that the remains exist. Otherwise the checks after the opening would pass with
    // nothing cleared away.
    ASSERT_TRUE(orvtest::Besteht(pfad(QStringLiteral("L0071503.Edi.neu"))));
    orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("IntSicherung")));
    pflanzen(QStringLiteral("IntSicherung/E007A.SIC.neu.k3Lm9P"));
    // The directories of a restore and a backup killed long ago, as the program made them.
    QStringList abgebrochen;
    for (const char* praefix : {"Rueckholen", "Sicherung"}) {
        abgebrochen << orvtest::AbgebrochenesZwischenverzeichnis(arbeitsverzeichnis(), QString::fromUtf8(praefix),
                                                                 {QStringLiteral("LohnE7.mdb")}, 3600);
        // An empty path would mean that no directory was made, and the later check for its absence
        // would prove nothing.
        ASSERT_FALSE(abgebrochen.last().isEmpty()) << praefix;
    }
    oeffnen(7, 2010);
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("IntSicherung/E007A.SIC.neu.k3Lm9P"))));
    for (const QString& p : abgebrochen)
        EXPECT_FALSE(orvtest::Besteht(p)) << p.toStdString();
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("L0071503.Edi.neu"))));
    // The cut-off run is discarded, not completed: the target must not appear, since the payment
    // file was never checked. The note goes as well, so no later opening follows it again.
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("L0071503.Edi"))));
    EXPECT_FALSE(orvtest::Besteht(Dateiablage::Vermerkpfad(pfad(QStringLiteral("LohnE7.mdb")))));
}
