// Opening a folder and the firm settings in memory.
#include "OrvTest.h"

#include "app/Stationsdateien.h"
#include "app/basKontext.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "platform/Satzdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Opens folder databases through OrdnerDatenbankOeffnen and checks what this leaves in the
// globals, in the database and in the station files beside it. A test typically opens a folder,
// changes rows with aendern or station records with Satzdatei, then opens or reloads and compares.
// The opening puts the path into gVerbindungOrdnerDB, so oeffnen has to run before aendern. Files
// are compared as raw bytes, and a file that cannot be opened reads as empty.
QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OrdnerOeffnenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // A fixed name makes repeated openings come from the same station, which is why the tests
        // can expect the same place 1 again.
        gComputername = QStringLiteral("STATION-A");
        gFarbtabelle = {QColor(192, 255, 255), QColor(255, 224, 192), QColor(192, 255, 192), QColor(255, 255, 192)};
        // Shortens the wait between attempts on an unreadable database; the test with six messages
        // would otherwise spend real time waiting.
        basLohnverrechnungLesen::WartezeitBelegtSetzen(0.001);
    }
    // A folder 1 of 2010 made by the database layer, then opened.
    void oeffnen(int16_t ordner = 1, int16_t jahr = 2010)
    {
        // The opening has no parameters and takes both values from the globals. They are set on
        // each call because loading can change the year, for example from 2001 to 2002.
        gOrdner = ordner;
        gAbrechnungsjahr = jahr;
        basLohnverrechnungLesen::OrdnerDatenbankOeffnen();
    }
    // Changes the file behind the back of the loaded globals, as another station would. The
    // connection lives only for this call, so it is closed before the next opening.
    void aendern(const QString& sql, const QVariantList& werte = {})
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(sql, werte);
    }
};

} // namespace

TEST_F(OrdnerOeffnenTest, NeuerOrdnerWirdAngelegtGeladenUndAngemeldet)
{
    int firmenfenster = 0;
    // Counts the requests to show the firm window. Creating a new folder must ask for it once.
    basLohnverrechnungLesen::FirmenfensterZeigenSetzen([&] { ++firmenfenster; });
    oeffnen(7, 2010);
    // Removes the callback, which refers to a local variable of this test.
    basLohnverrechnungLesen::FirmenfensterZeigenSetzen({});
    EXPECT_EQ(gVerbindungOrdnerDB, pfad(QStringLiteral("LohnE7.mdb")));
    EXPECT_EQ(gDateipraefix, QStringLiteral("LohnE"));
    // The flag follows Visual Basic: -1 means yes and 0 means no, as the second opening shows.
    EXPECT_EQ(gOrdnerDBNeuAngelegt, -1);
    EXPECT_EQ(firmenfenster, 1);
    // Room for 100 records of 192 bytes, the record length with which the other tests open this
    // file.
    EXPECT_EQ(inhalt(pfad(QStringLiteral("LohnE7.Dat"))).size(), 19200);
    EXPECT_EQ(gStationsplatz, 1);
    // Station place 1 starts at offset 0, and its first two bytes hold the number of the open
    // folder.
    EXPECT_EQ(Satzfeld::Int16Lesen(inhalt(pfad(QStringLiteral("Angemeldet.Dat"))), 0), 7);
    EXPECT_EQ(gGebuehrenDatei, QStringLiteral("Geb2010_7.Dat"));
    // The count is 1 although a new folder has no rows in Lohnkonten.
    EXPECT_EQ(gAnzahlBetriebeImJahr, 1);
    EXPECT_EQ(gLohnartBezeichnung[72], QStringLiteral("Arzt/Behörden"));
    EXPECT_EQ(gLohnartBezeichnung[1], QString());
    // No temporary file of the compaction is left.
    EXPECT_EQ(QDir(arbeitsverzeichnis()).entryList({QStringLiteral("*.TMP"), QStringLiteral("*.tmp*")}, QDir::Files).size(), 0);

    // A second opening finds the file and creates nothing.
    firmenfenster = 0;
    oeffnen(7, 2010);
    EXPECT_EQ(gOrdnerDBNeuAngelegt, 0);
    EXPECT_EQ(gOrdnerDBVersion, basDatenbanken::kOrdnerDBVersion);
    // The station finds its old entry again and does not take a second place.
    EXPECT_EQ(gStationsplatz, 1);
}

TEST_F(OrdnerOeffnenTest, ProbekopieUndGebuehrendatei)
{
    // The year enters the name from 2005 on; for 2004 the folder number stands alone.
    EXPECT_EQ(basLohnverrechnungLesen::GebuehrenDateiname(2004, 7), QStringLiteral("Geb7.Dat"));
    EXPECT_EQ(basLohnverrechnungLesen::GebuehrenDateiname(2005, 7), QStringLiteral("Geb2005_7.Dat"));

    // The directory is made before the opening, which puts the database and its station file
    // there.
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Kopien"))));
    gInKopie = true;
    oeffnen(3, 2010);
    EXPECT_EQ(gVerbindungOrdnerDB, pfad(QStringLiteral("Kopien/LohnE3.mdb")));
    EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("Kopien/LohnE3.Dat"))));
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("LohnE3.Dat"))));
    // The list of open folders stays in the working directory even when a copy is open; only the
    // files of the folder itself move.
    EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("Angemeldet.Dat"))));
    // The switch is global and would send later openings to the copy directory as well.
    gInKopie = false;
}

TEST_F(OrdnerOeffnenTest, ZaehlerUeber30000BeginntBeiNull)
{
    oeffnen();
    // gBetrieb selects the record changed below, so it must name a firm.
    ASSERT_NE(gBetrieb, 0);
    Satzdatei d(pfad(QStringLiteral("LohnE1.Dat")), 192);
    // Offset 2 holds the counter of the firm data and offset 4 that of the employee data, both as
    // 16-bit numbers. The values lie on either side of the limit: 30001 starts again at 0, while
    // 30000 is kept.
    d.aendern(gBetrieb, [](QByteArray& r) {
        Satzfeld::Int16Schreiben(r, 2, 30001);
        Satzfeld::Int16Schreiben(r, 4, 30000);
    });
    oeffnen();
    EXPECT_EQ(gZaehlerFirmendaten, 0);
    EXPECT_EQ(gZaehlerStammdaten, 30000);
}

TEST_F(OrdnerOeffnenTest, LohnartenUndBetriebeDesJahres)
{
    oeffnen();
    // Einheit and Folgelohnarten are set to Null on purpose: they must arrive in the globals as
    // empty text. Lohnsteuer is left alone and keeps its J.
    aendern(QStringLiteral("UPDATE \"Lohnarten\" SET \"Bezeichnung\" = 'Prämie', \"Einheit\" = NULL, "
                           "\"Folgelohnarten\" = NULL, \"Gruppe\" = 2 WHERE \"LohnartID\" = 5"));
    aendern(QStringLiteral("UPDATE \"Lohnarten\" SET \"Bezeichnung\" = 'Zu hoch' WHERE \"LohnartID\" = 78"));
    // Firm 5 has two rows but counts once, so 1, 2, 5 and 5 give three firms.
    for (int betrieb : {1, 2, 5, 5})
        aendern(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\") VALUES (1, ?, 2010, 1)"),
                {betrieb});
    // Firm 9 has a row for 2009 only and must not count for 2010.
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
    // The first opening creates the complete file from which the two tables are then dropped.
    oeffnen();
    aendern(QStringLiteral("DROP TABLE \"Sonstiges\""));
    aendern(QStringLiteral("DROP TABLE \"Schwerarbeitszeiten\""));
    oeffnen();
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_TRUE(db.tabelleVorhanden(QStringLiteral("Sonstiges")));
    EXPECT_TRUE(db.tabelleVorhanden(QStringLiteral("Schwerarbeitszeiten")));
    // The load added the row of `Sonstiges` with its defaults.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Sonstiges\"")).toInt(), 1);
    EXPECT_FALSE(gMeldungenUeberELDA);
}

TEST_F(OrdnerOeffnenTest, BelegteDateiWirdSechsmalVersuchtUndBeendet)
{
    // A normal opening comes first, so that gVerbindungOrdnerDB names an existing file that can be
    // spoiled.
    oeffnen();
    // A file that is no database cannot be read: five warnings, then the end.
    QFile f(gVerbindungOrdnerDB);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(8192, 'x'));
    f.close();
    // Kept to show at the end that the failed attempts neither repair nor replace the file.
    const QByteArray vorher = inhalt(gVerbindungOrdnerDB);
    // Drops messages of the first opening, since the count below must cover the failing one only.
    m_meldungen->leeren();
    EXPECT_THROW(oeffnen(), basLohnverrechnungLesen::ProgrammBeenden);
    // Asserted because the lines below index the list up to entry 5.
    ASSERT_EQ(m_meldungen->meldungen().size(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_meldungen->meldungen()[i].text,
                  QStringLiteral("Datenbank ist im Moment nicht ansprechbar. Bitte einen Moment warten und sodann OK drücken."));
    EXPECT_EQ(m_meldungen->meldungen()[5].text,
              QStringLiteral("Die Datenbank ist nicht ansprechbar. Bitte wiederholen Sie den Aufruf von Orv-Lohn"));
    EXPECT_EQ(inhalt(gVerbindungOrdnerDB), vorher);
}

// ---- Firm settings

TEST_F(OrdnerOeffnenTest, FirmenstammdatenLadenMitVersionsstempel)
{
    oeffnen();
    // Neither this text nor the one for row 3 is accepted as a list of insurers; both are loaded
    // as 20 number signs.
    aendern(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Krankenkassen\" = '12345' WHERE \"ID\" = 2"));
    aendern(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Krankenkassen\" = '**abcdefg' WHERE \"ID\" = 3"));
    // gNotizen is indexed one below the ID. The single x of row 3 therefore shows up as empty text
    // in gNotizen[2], and the xy of row 4 unchanged in gNotizen[3].
    aendern(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Notizen\" = 'x', \"BeschriftungNotizen\" = NULL WHERE \"ID\" = 3"));
    aendern(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Notizen\" = 'xy' WHERE \"ID\" = 4"));
    aendern(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Allgemeines\" = 2000 WHERE \"ID\" = 5"));
    // Items have the form number, tab, name and end with a number sign. The one with too large a
    // number and the one without a tab must not stop the load; Verwaltung and Lager still arrive
    // under 10 and 20.
    aendern(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Kostenstellen\" = ?, \"Jahr\" = 2001 WHERE \"ID\" = 1"),
            {QStringLiteral("10\tVerwaltung#20\tLager#99999\tZu groß#ohne Tab#30\tLetzter")});
    // An older stamp, which the load must raise to 20103 without reporting a newer version.
    aendern(QStringLiteral("UPDATE \"DBVersion\" SET \"ProgrammVersion\" = '20102', \"ProgrammRevision\" = 0"));
    {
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
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"ProgrammVersion\" FROM \"DBVersion\"")).toString(), QStringLiteral("20103"));
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"ProgrammRevision\" FROM \"DBVersion\"")).toInt(), kRevision);
}

TEST_F(OrdnerOeffnenTest, OrdnerEinerNeuerenVersionWirdGemeldetUndNichtUeberschrieben)
{
    oeffnen();
    // The stamp is the main version followed directly by the minor one, so 201012 means 2010 and
    // 12 and is newer than 20103. A plain text comparison would order these two the wrong way
    // round. An empty stamp counts as older.
    struct Fall {
        const char* version;
        bool neuer;
    } faelle[] = {{"20104", true}, {"201012", true}, {"20110", true}, {"20102", false}, {"2003", false}, {"", false}};
    for (const Fall& f : faelle) {
        // Message list and flag are cleared for each case, or a newer version would still show in
        // the older cases after it.
        m_meldungen->leeren();
        gVersionVeraltet = 0;
        aendern(QStringLiteral("UPDATE \"DBVersion\" SET \"ProgrammVersion\" = ?, \"ProgrammRevision\" = 0"),
                {QString::fromLatin1(f.version)});
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        EXPECT_EQ(gVersionVeraltet, f.neuer ? -1 : 0) << f.version;
        EXPECT_EQ(m_meldungen->enthaelt(QStringLiteral("Sie arbeiten nicht mit der aktuellen Version der Orv-Lohn.")), f.neuer);
        // A newer stamp has to survive the load, while an older or empty one is replaced by 20103.
        EXPECT_EQ(db.wert(QStringLiteral("SELECT \"ProgrammVersion\" FROM \"DBVersion\"")).toString(),
                  f.neuer ? QString::fromLatin1(f.version) : QStringLiteral("20103"));
    }
}

TEST_F(OrdnerOeffnenTest, FirmenwertSpeichernUndMehrereBetriebe)
{
    oeffnen();
    gPersonalausleihungen.clear();
    // Saving an empty list turns it into a single number sign, both in the global and in Notizen
    // of row 15.
    basFirmenstammdaten::FirmenwertSpeichern(1);
    EXPECT_EQ(gPersonalausleihungen, QStringLiteral("#"));
    {
        Datenbank db(gVerbindungOrdnerDB);
        EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Notizen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 15")).toString(),
                  QStringLiteral("#"));
    }
    gMeldungenUeberELDA = true;
    basFirmenstammdaten::FirmenwertSpeichern(4);
    // Switched off in memory after saving, so that the true value seen after the load can only
    // come from the database.
    gMeldungenUeberELDA = false;
    {
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }
    EXPECT_TRUE(gMeldungenUeberELDA);

    // Clears the postcodes loaded from the folder; only those set here then decide the result.
    gFirmaPLZ.fill(QString());
    gFirmaPLZ[1] = QStringLiteral("1010");
    // Row 21 is the Gesamtbetrieb. Filled together with firm 1 it does not make several firms; the
    // postcode of firm 2 does.
    gFirmaPLZ[21] = QStringLiteral("1010");
    EXPECT_FALSE(basFirmenstammdaten::MehrereBetriebe());
    gFirmaPLZ[2] = QStringLiteral("4020");
    EXPECT_TRUE(basFirmenstammdaten::MehrereBetriebe());
}

TEST_F(OrdnerOeffnenTest, NachladenNachAenderungEinerAnderenStation)
{
    oeffnen();
    ASSERT_NE(gBetrieb, 0);
    const int16_t betrieb = gBetrieb;
    // Another station renames firm 1 and an employee, and raises both counters.
    aendern(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Firmenname\" = 'Neu GmbH' WHERE \"ID\" = ?"), {int(betrieb)});
    aendern(QStringLiteral("UPDATE \"Stammdaten\" SET \"Zuname\" = 'Geändert' WHERE \"DNNummer\" = 9900"));
    // The reload goes by the counters in the station file. As these have not moved, the changed
    // rows in the database are not picked up.
    basStart::AenderungenNachladen();
    EXPECT_NE(gFirmenname[betrieb], QStringLiteral("Neu GmbH"));  // nothing reported yet
    Satzdatei d(pfad(QStringLiteral("LohnE1.Dat")), 192);
    // Raises the firm counter at offset 2 and the employee counter at offset 4. A station that
    // changes data must do this, or the others go on with their old values.
    d.aendern(betrieb, [](QByteArray& r) {
        Satzfeld::Int16Schreiben(r, 2, static_cast<int16_t>(Satzfeld::Int16Lesen(r, 2) + 1));
        Satzfeld::Int16Schreiben(r, 4, static_cast<int16_t>(Satzfeld::Int16Lesen(r, 4) + 1));
    });
    basStart::AenderungenNachladen();
    EXPECT_EQ(gFirmenname[betrieb], QStringLiteral("Neu GmbH"));
    // gDNZuname is indexed by the employee number itself.
    EXPECT_EQ(gDNZuname[9900], QStringLiteral("Geändert"));
}
