// Applying the month, year and firm dialog's choice: rows 1 and 4, the yearly compaction, the
// backup C, the refreshes and the reopening of the folder.
#include "OrvTest.h"
#include "Dateien.h"
#include "Namensfalle.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/MonatJahrBetrieb.h"
#include "app/basOrdnerOeffnen.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Datum.h"
#include "platform/Heute.h"
#include "platform/Satzdatei.h"
#include "platform/ZipArchiv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using namespace Stationsdateien;

namespace {

// Checks how a chosen month, year and firm is applied to the folder database, to the global state
// and to the files beside it. ordner prepares folder 7 with a known period, zweiteStation adds
// another computer, and zeile reads the stored rows back. Hooks replace the archive writer and the
// payroll window with recorders, so a test sees which calls were made. The tests compare globals
// and rows side by side, since the two have to agree after success and stay unchanged after a
// refusal.
class MonatJahrBetriebTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // Must differ from the name that zweiteStation writes, so that the two count as separate
        // computers.
        gComputername = QStringLiteral("STATION-A");
        // Shortens the wait for an occupied folder so that the tests are not held up.
        basOrdnerOeffnen::WartezeitBelegtSetzen(0.001);
        // The compaction is tied to this year: a folder last compacted in 2009 is due, one marked
        // 2010 is not.
        gProgrammjahr = 2010;
        // Records the archive's path instead of writing it; a test that needs the real file sets
        // the hook back.
        MonatJahrBetrieb::ArchivCSchreiberSetzen([this](const QString& a) { m_archive << a; });
        MonatJahrBetrieb::AbrechnungsfensterSetzen([this](int16_t m) { m_abrechnungsmonate << m; });
    }
    void TearDown() override
    {
        // The recorders capture this fixture, so they have to go before it is destroyed. An empty
        // function restores the default.
        MonatJahrBetrieb::ArchivCSchreiberSetzen({});
        MonatJahrBetrieb::AbrechnungsfensterSetzen({});
        OrvTest::TearDown();
    }
    // Folder 7 of `jahr`, stored with firm 3, month 5 and the last compaction in `komprimiert`.
    void ordner(int16_t jahr = 2010, int16_t komprimiert = 2009, int16_t betrieb = 3, int16_t monat = 5)
    {
        gOrdner = 7;
        gAbrechnungsjahr = jahr;
        // Opened once to get the path of the database file, which the updates below need.
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        {
            // The block closes this connection before the folder is opened again.
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Betrieb\" = ?, \"Jahr\" = ?, \"Monat\" = ? WHERE \"ID\" = 1"),
                          {int(betrieb), int(jahr), int(monat)});
            db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Allgemeines\" = ? WHERE \"ID\" = 4"), {int(komprimiert)});
        }
        // The second opening reads the changed rows into the globals, which the assertions then
        // confirm.
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        ASSERT_EQ(gBetrieb, betrieb);
        ASSERT_EQ(gAbrechnungsmonat, monat);
        ASSERT_EQ(gJahrLetzteKomprimierung, komprimiert);
        gSicherungStandC = 1;
    }
    // Writes a sign-in record by hand, as if another computer had opened folder 7 today. Own
    // station plus this one gives the expected count of 2.
    void zweiteStation()
    {
        Satzdatei d(AngemeldetPfad(), kAngemeldetSatzlaenge);
        QByteArray s(kAngemeldetSatzlaenge, '\0');
        Satzfeld::Int16Schreiben(s, kAngemeldetOrdner, 7);
        Satzfeld::TextSchreiben(s, kAngemeldetName, kAngemeldetNameBreite, QStringLiteral("STATION-B"));
        Satzfeld::DoubleSchreiben(s, kAngemeldetDatum, vb::DatumAlsSerial(vb::Heute()));
        // Replaces record 2 as a whole, so no bytes of an earlier entry remain.
        d.aendern(2, [&](QByteArray& r) { r = s; });
        ASSERT_EQ(basSubAllg::AngemeldeteImOrdner(), 2);
    }
    // Opens the file anew, so it sees what is stored and not what is in memory. It follows the
    // current path: after a change to 2001 it reads that year's file. The column goes into the
    // text because SQL cannot bind a name.
    QVariant zeile(int id, const char* spalte)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"%1\" FROM \"Firmenstammdaten\" WHERE \"ID\" = ?").arg(QLatin1String(spalte)), {id});
    }

    QStringList m_archive;
    QList<int16_t> m_abrechnungsmonate;
};

// One row of the table below: the choice, whether a second station is signed in, and the expected
// result. The choice is given as month, year, firm, so {6, 2010, 3} means June 2010 for firm 3.
struct Fall {
    const char* name;
    MonatJahrBetrieb::Auswahl auswahl;
    bool zweiteStation;
    // expected
    int betrieb, monat, jahrZeile1, komprimiertZeile4;
    bool komprimiert, neuGeoeffnet;
    const char* archiv;  // relative to the working directory, "" for none
};

// Lets GoogleTest print the case name in messages instead of the raw bytes. It must stay in the
// namespace of Fall to be found.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class MonatJahrBetriebFall : public MonatJahrBetriebTest, public ::testing::WithParamInterface<Fall> {};

} // namespace

TEST_P(MonatJahrBetriebFall, Uebernehmen)
{
    const Fall& f = GetParam();
    ordner();
    // Comes after ordner, because the record refers to a folder that is already open, and before
    // the choice is applied.
    if (f.zweiteStation)
        zweiteStation();
    QStringList hinweise;
    int anzeigen = 0;
    // The file number tells whether the file was replaced: compaction puts a new file in its
    // place, while an update in place keeps the number.
    const ino_t vorher = orvtest::Dateinummer(gVerbindungOrdnerDB);

    const auto e = MonatJahrBetrieb::Uebernehmen(
        f.auswahl, {.hinweisZeigen = [&](const QString& h) { hinweise << h; }, .anzeigenAktualisieren = [&] { ++anzeigen; }});

    EXPECT_EQ(gBetrieb, f.betrieb);
    EXPECT_EQ(gAbrechnungsmonat, f.monat);
    EXPECT_EQ(zeile(1, "Betrieb").toInt(), f.betrieb);
    EXPECT_EQ(zeile(1, "Monat").toInt(), f.monat);
    EXPECT_EQ(zeile(1, "Jahr").toInt(), f.jahrZeile1);
    EXPECT_EQ(zeile(4, "Allgemeines").toInt(), f.komprimiertZeile4);
    EXPECT_EQ(gJahrLetzteKomprimierung, f.komprimiertZeile4);
    EXPECT_EQ(e.komprimiert, f.komprimiert);
    EXPECT_EQ(e.komprimierungsfehler, QString());
    EXPECT_EQ(orvtest::Dateinummer(gVerbindungOrdnerDB) != vorher, f.komprimiert);  // replaced by the compacted copy
    // The note about the compaction appears exactly when one takes place.
    EXPECT_EQ(hinweise, f.komprimiert ? QStringList{QString::fromUtf8(MonatJahrBetrieb::kKomprimierungText)} : QStringList{});
    EXPECT_EQ(e.neuGeoeffnet, f.neuGeoeffnet);
    EXPECT_EQ(m_archive, *f.archiv ? QStringList{gArbeitsverzeichnis + QString::fromUtf8(f.archiv)} : QStringList{});
    EXPECT_EQ(anzeigen, 1);
    EXPECT_EQ(m_abrechnungsmonate, QList<int16_t>{int16_t(f.monat)});
    // No temporary copy may be left behind, whether or not the file was compacted.
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis(), {QStringLiteral("*.neu*")}), QStringList());
}

// The starting point is May 2010, firm 3, last compacted in 2009. Without a second station the
// compaction runs and row 4 moves to 2010; with one it is left out and 2009 stays. The backup is
// expected where the month changes while firm and year stay, the reopening where firm or year
// changes. So {6, 2010, 3} writes E007C.SIC without reopening, and {5, 2010, 4} reopens without a
// backup.
INSTANTIATE_TEST_SUITE_P(
    Faelle, MonatJahrBetriebFall,
    ::testing::Values(
        Fall{"NeuerMonatSchreibtArchivC", {6, 2010, 3}, false, 3, 6, 2010, 2010, true, false, "IntSicherung/E007C.SIC"},
        Fall{"GleicherMonatKeinArchiv", {5, 2010, 3}, false, 3, 5, 2010, 2010, true, false, ""},
        Fall{"LeererBetriebIstGanzesUnternehmen", {6, 2010, 0}, false, 0, 6, 2010, 2010, true, true, ""},
        Fall{"ZweiteStationKeineKomprimierung", {6, 2010, 3}, true, 3, 6, 2010, 2009, false, false, "IntSicherung/E007C.SIC"},
        Fall{"BetriebswechselOeffnetNeu", {5, 2010, 4}, true, 4, 5, 2010, 2009, false, true, ""},
        Fall{"JahrwechselOeffnetNeu", {5, 2009, 3}, true, 3, 5, 2009, 2009, false, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonatJahrBetriebTest, KomprimiertNurEinmalImProgrammjahr)
{
    ordner();
    // Called without the callbacks, which are optional.
    auto e = MonatJahrBetrieb::Uebernehmen({6, 2010, 3});
    EXPECT_TRUE(e.komprimiert);
    // Taken after the first compaction, so an equal number later proves that the second change
    // left the file in place.
    const ino_t nachErster = orvtest::Dateinummer(gVerbindungOrdnerDB);
    e = MonatJahrBetrieb::Uebernehmen({7, 2010, 3});
    EXPECT_FALSE(e.komprimiert);
    EXPECT_EQ(orvtest::Dateinummer(gVerbindungOrdnerDB), nachErster);
    EXPECT_EQ(zeile(1, "Monat").toInt(), 7);
    // A reopening reads the mark and keeps it.
    basOrdnerOeffnen::OrdnerDatenbankOeffnen();
    EXPECT_EQ(gJahrLetzteKomprimierung, 2010);
}

// The folder is marked 2000 and nobody else is signed in, yet a folder in the year 2001 is not
// compacted. The archive's name follows the file prefix: Lohn gives 007C.SIC, LohnE gives
// E007C.SIC, with the folder number filled to three digits.
TEST_F(MonatJahrBetriebTest, Jahr2001OhneKomprimierungUndArchivOhneE)
{
    ordner(2001, 2000);
    auto e = MonatJahrBetrieb::Uebernehmen({6, 2001, 3});
    EXPECT_FALSE(e.komprimiert);
    EXPECT_EQ(gJahrLetzteKomprimierung, 2000);
    EXPECT_EQ(m_archive, QStringList{gArbeitsverzeichnis + QStringLiteral("IntSicherung/007C.SIC")});
}

TEST_F(MonatJahrBetriebTest, Wechsel2002Nach2001ZeigtDessenJahrUndMonat)
{
    // Prepares the separate file of 2001 with month 11; the next call then makes 2002 with month 5
    // the current period.
    ordner(2001, 2009, 3, 11);
    ordner(2002, 2009, 3, 5);
    auto e = MonatJahrBetrieb::Uebernehmen({8, 2001, 3});
    EXPECT_TRUE(e.neuGeoeffnet);
    EXPECT_EQ(gDateipraefix, QStringLiteral("Lohn"));
    EXPECT_EQ(gAbrechnungsjahr, 2001);
    EXPECT_EQ(gAbrechnungsmonat, 11);  // the month stored there, not the one typed
    EXPECT_EQ(gBetrieb, 3);
    EXPECT_EQ(zeile(1, "Jahr").toInt(), 2001);
    // The marker for a running change has to be back at 0 once the change is through.
    EXPECT_EQ(gWechselLaeuft, 0);
}

// Needs no folder, since the rules depend on two globals alone. Months run from 1 to 12 and firms
// from 0 to 21, where 0 stands for the whole enterprise. Years run from 2001 to the program year.
TEST(MonatJahrBetriebRegeln, FelderUndHinweis)
{
    gProgrammjahr = 2010;
    gFruehestesJahr = 0;
    EXPECT_FALSE(MonatJahrBetrieb::MonatGueltig(0));
    EXPECT_TRUE(MonatJahrBetrieb::MonatGueltig(12));
    EXPECT_FALSE(MonatJahrBetrieb::MonatGueltig(13));
    EXPECT_TRUE(MonatJahrBetrieb::BetriebGueltig(0));
    EXPECT_TRUE(MonatJahrBetrieb::BetriebGueltig(21));
    EXPECT_FALSE(MonatJahrBetrieb::BetriebGueltig(22));
    EXPECT_TRUE(MonatJahrBetrieb::JahrGueltig(2001));
    EXPECT_FALSE(MonatJahrBetrieb::JahrGueltig(2000));
    EXPECT_FALSE(MonatJahrBetrieb::JahrGueltig(2011));
    EXPECT_EQ(MonatJahrBetrieb::Hinweistext(), QStringLiteral("Orv-Lohn ist mit vorliegender Version bedienbar bis Jahr: 2010"));
    // A value other than 0 raises the lower limit for the year, so 2006 is now refused and 2007 is
    // still accepted, and the note gains its second part.
    gFruehestesJahr = 2007;
    EXPECT_FALSE(MonatJahrBetrieb::JahrGueltig(2006));
    EXPECT_TRUE(MonatJahrBetrieb::JahrGueltig(2007));
    EXPECT_EQ(MonatJahrBetrieb::Hinweistext(),
              QStringLiteral("Orv-Lohn ist mit vorliegender Version bedienbar bis Jahr: 2010 - Aufgrund von 'Stammdaten neu "
                             "organisieren' können Sie maximal bis ins Jahr 2007 zurückwechseln."));
    // Set back because the global outlives this test.
    gFruehestesJahr = 0;
    EXPECT_EQ(MonatJahrBetrieb::Periodentext(6, 2010), QStringLiteral("06/2010"));
}

TEST_F(MonatJahrBetriebTest, FehlgeschlageneKomprimierungWirdGemeldetDerRestLaeuft)
{
    ordner();
    const ino_t vorher = orvtest::Dateinummer(gVerbindungOrdnerDB);
    // Replaces the compaction with one that fails. Its text must arrive unchanged in the result,
    // not as an exception to the caller.
    MonatJahrBetrieb::KomprimiererSetzen([](const QString&) { throw DatenbankFehler(QStringLiteral("Der Datenträger ist voll.")); });
    const auto e = MonatJahrBetrieb::Uebernehmen({6, 2010, 4});
    MonatJahrBetrieb::KomprimiererSetzen({});
    EXPECT_FALSE(e.komprimiert);
    EXPECT_EQ(e.komprimierungsfehler, QStringLiteral("Der Datenträger ist voll."));
    // The same file number shows that the failed compaction did not replace the database.
    EXPECT_EQ(orvtest::Dateinummer(gVerbindungOrdnerDB), vorher);
    // The choice is stored and the folder reopened with the new firm.
    EXPECT_TRUE(e.neuGeoeffnet);
    EXPECT_EQ(gBetrieb, 4);
    EXPECT_EQ(gAbrechnungsmonat, 6);
    EXPECT_EQ(zeile(1, "Monat").toInt(), 6);
    EXPECT_EQ(m_abrechnungsmonate, QList<int16_t>{6});
}

TEST_F(MonatJahrBetriebTest, ArchivCHaeltDatenbankUndStatusdatei)
{
    ordner();
    // Removes the recorder from SetUp, so the real archive is written this time.
    MonatJahrBetrieb::ArchivCSchreiberSetzen({});
    const auto e = MonatJahrBetrieb::Uebernehmen({6, 2010, 3});
    EXPECT_EQ(e.archivfehler, QString());
    const QString archiv = pfad(QStringLiteral("IntSicherung/E007C.SIC"));
    EXPECT_EQ(ZipArchiv::Namen(archiv), (QStringList{QStringLiteral("LohnE7.mdb"), QStringLiteral("LohnE7.Dat")}));
    // The archive is the sole entry, so no temporary file stayed beside it.
    EXPECT_EQ(orvtest::Eintraege(pfad(QStringLiteral("IntSicherung"))), QStringList{QStringLiteral("E007C.SIC")});

    // A file that cannot be read: the previous archive stays as it was.
    const QByteArray vorher = orvtest::Dateiinhalt(archiv);
    ASSERT_FALSE(vorher.isEmpty());
    const auto umbenennen = [](const QString& von, const QString& nach) {
        orvtest::NamensfalleBeiseite selbst;  // the user's own move of the file
        return QFile::rename(von, nach);
    };
    // Moves the status file away, so the writer meets a missing file partway through its work.
    ASSERT_TRUE(umbenennen(pfad(QStringLiteral("LohnE7.Dat")), pfad(QStringLiteral("LohnE7.weg"))));
    // Called directly, the writer reports the failure by an exception.
    EXPECT_THROW(MonatJahrBetrieb::ArchivCSchreiben(archiv), OrvFehler);
    ASSERT_TRUE(umbenennen(pfad(QStringLiteral("LohnE7.weg")), pfad(QStringLiteral("LohnE7.Dat"))));
    // Compared byte for byte: the failed attempt must not have touched the earlier archive.
    EXPECT_EQ(orvtest::Dateiinhalt(archiv), vorher);
    EXPECT_EQ(orvtest::Eintraege(pfad(QStringLiteral("IntSicherung"))), QStringList{QStringLiteral("E007C.SIC")});
}

TEST_F(MonatJahrBetriebTest, FehlgeschlagenesSpeichernLaesstOrdnerUndZusammenhangWieSie)
{
    ordner();
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The trigger aborts an update of row 4 and lets row 1 pass, so the failure comes in the
        // middle of storing the choice.
        db.ausfuehren(QStringLiteral("CREATE TRIGGER \"sperre\" BEFORE UPDATE ON \"Firmenstammdaten\" WHEN OLD.\"ID\" = 4 "
                                     "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    }
    EXPECT_THROW(MonatJahrBetrieb::Uebernehmen({6, 2010, 4}), OrvFehler);
    // Row 1 was written first in the same transaction and is rolled back with it.
    EXPECT_EQ(zeile(1, "Monat").toInt(), 5);
    EXPECT_EQ(zeile(1, "Betrieb").toInt(), 3);
    EXPECT_EQ(zeile(4, "Allgemeines").toInt(), 2009);
    // The globals must not run ahead of the database: after the rollback they still hold firm 3
    // and May 2010.
    EXPECT_EQ(gBetrieb, 3);
    EXPECT_EQ(gAbrechnungsmonat, 5);
    EXPECT_EQ(gAbrechnungsjahr, 2010);
    EXPECT_EQ(gJahrLetzteKomprimierung, 2009);
    EXPECT_TRUE(m_archive.isEmpty());
}

// From a later year into 2001 and back: the year 2001 has a file of its own, which is opened first
// and only then given the period. The multi-year file keeps its own period, the backup C reads a
// file that exists, and the next change lands where it was asked to.
TEST_F(MonatJahrBetriebTest, Jahr2001VonSpaeteremJahrUndZurueck)
{
    ordner(2007, 2009, 3, 5);
    // Remembered because the global path will point to the 2001 file after the change.
    const QString mehrjahresdatei = gVerbindungOrdnerDB;
    // Makes sure the change has to create the file for 2001 and does not find one.
    ASSERT_FALSE(orvtest::Besteht(gArbeitsverzeichnis + QStringLiteral("Lohn7.mdb")));
    QStringList fehlendeDateien;
    // Checks at the moment of the backup whether the database for the current folder and year
    // exists, and notes the path if not. The list must stay empty in both directions.
    MonatJahrBetrieb::ArchivCSchreiberSetzen([&](const QString&) {
        const QString datei = gArbeitsverzeichnis + basDatenbanken::OrdnerDBDateiname(gOrdner, gAbrechnungsjahr);
        if (!orvtest::Besteht(datei))
            fehlendeDateien << datei;
    });

    auto e = MonatJahrBetrieb::Uebernehmen({6, 2001, 3});
    EXPECT_TRUE(e.neuGeoeffnet);
    EXPECT_EQ(fehlendeDateien, QStringList());
    EXPECT_EQ(gDateipraefix, QStringLiteral("Lohn"));
    EXPECT_EQ(gAbrechnungsjahr, 2001);
    EXPECT_EQ(gAbrechnungsmonat, 6);  // a file made just now has no month of its own
    EXPECT_EQ(gBetrieb, 3);
    EXPECT_EQ(zeile(1, "Jahr").toInt(), 2001);
    EXPECT_EQ(zeile(1, "Monat").toInt(), 6);
    {
        // Opened by the remembered path: the multi-year file must still hold May 2007, although
        // the current period is now June 2001.
        Datenbank db(mehrjahresdatei);
        EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Jahr\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 1")).toInt(), 2007);
        EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Monat\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 1")).toInt(), 5);
    }

    // The way back differs: the multi-year file has May 2007 stored, yet the chosen December 2010
    // applies and is written there.
    e = MonatJahrBetrieb::Uebernehmen({12, 2010, 3});
    EXPECT_EQ(fehlendeDateien, QStringList());
    EXPECT_EQ(gDateipraefix, QStringLiteral("LohnE"));
    EXPECT_EQ(gVerbindungOrdnerDB, mehrjahresdatei);
    EXPECT_EQ(gAbrechnungsjahr, 2010);
    EXPECT_EQ(gAbrechnungsmonat, 12);
    EXPECT_EQ(zeile(1, "Jahr").toInt(), 2010);
    EXPECT_EQ(zeile(1, "Monat").toInt(), 12);
    {
        // The 2001 file, no longer the current one, keeps its own year.
        Datenbank db(gArbeitsverzeichnis + QStringLiteral("Lohn7.mdb"));
        EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Jahr\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 1")).toInt(), 2001);
    }
    EXPECT_EQ(gWechselLaeuft, 0);
}

// A year whose file cannot be opened leaves the current period as it was, in memory and in the
// folder.
TEST_F(MonatJahrBetriebTest, EinVerweigertesJahrLaesstDiePeriode)
{
    ordner(2007, 2009, 3, 5);
    const QString mehrjahresdatei = gVerbindungOrdnerDB;
    // A file of 4096 letters is no database, so opening the year 2001 must fail.
    ASSERT_TRUE(orvtest::DateiSchreiben(gArbeitsverzeichnis + QStringLiteral("Lohn7.mdb"), QByteArray(4096, 'x')));
    EXPECT_ANY_THROW(MonatJahrBetrieb::Uebernehmen({6, 2001, 3}));
    EXPECT_EQ(gAbrechnungsjahr, 2007);
    EXPECT_EQ(gAbrechnungsmonat, 5);
    EXPECT_EQ(gBetrieb, 3);
    EXPECT_EQ(gVerbindungOrdnerDB, mehrjahresdatei);
    // The marker must be cleared on failure as well, not just after a completed change.
    EXPECT_EQ(gWechselLaeuft, 0);
    // The path was left alone, so this reads the multi-year file and shows that nothing of the
    // refused choice was stored.
    EXPECT_EQ(zeile(1, "Jahr").toInt(), 2007);
    EXPECT_EQ(zeile(1, "Monat").toInt(), 5);
    EXPECT_TRUE(m_archive.isEmpty());
}
