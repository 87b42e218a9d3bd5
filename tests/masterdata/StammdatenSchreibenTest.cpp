// Keeping and deleting an employee on a fresh folder: the new row with its start values, what a save
// keeps of the stored row, the column rules of the save, the lock, a failed write that changes
// nothing, and the delete of an employee never settled.
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenSchreiben.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "platform/MsgBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>


using namespace StammdatenSchreiben;

namespace {

// Gives each test its own databases for firm 1 and the year 2010, and a user whose rights are
// open. The helpers read through connections of their own, so they see what was committed and not
// what Speichern or Loeschen returned.
class StammdatenSchreibenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gBenutzer = 1;
        // One character per right, with 0 meaning open. A later test sets the first one to 1 and
        // both saving and deleting are refused.
        gBenutzerEinstellungen[1] = QStringLiteral("000000");
        // Sets the starting point for the counters, so that gesperrt(), freigegeben() and
        // stammdatenGemeldet() count only what happens afterwards.
        m_sperre.merken();
    }
    // A new employee as the window hands him over after the checks.
    static Eingabe neuer(int nummer)
    {
        Eingabe e;
        e.dnNummer = nummer;
        e.betrieb = 1;
        // The blanks at the edges are there on purpose; the stored name is expected as "Huber".
        e.zuname = QStringLiteral(" Huber ");
        e.vorname = QStringLiteral("Anna");
        e.plz = QStringLiteral("1010");
        e.ort = QStringLiteral("Wien");
        e.versicherungsnummer = QStringLiteral("1234150385");
        e.funktion = QStringLiteral("Buchhaltung");
        e.gehalt = 2345.67;
        e.stundenMonatlich = 173.2;
        e.beschaeftigungsart = 1;
        e.svGruppe = 1;
        e.krankenkasse = 11;
        e.staat = 1;
        e.eintritt = QDate(2010, 3, 1);
        // The entry date is held twice, in the input itself and in the interruptions. A test that
        // changes one has to change the other as well.
        e.unterbrechungen.eintritt = e.eintritt;
        e.einstellungen.herrFrau = QStringLiteral("F");
        e.einstellungen.beschaeftigtenklasse = 1;
        e.jahreseintrag.zuname = e.zuname;
        return e;
    }
    // Returns the row with the lowest ID, or nullopt if the number has none. Tests that
    // dereference the result directly do so after a save or a copy of that number.
    std::optional<StammdatenZeile> lesen(int nummer)
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = ? ORDER BY \"ID\""));
        a.bind(nummer).ausfuehren();
        if (!a.naechste())
            return std::nullopt;
        return StammdatenZeilen::AusDatensatz(a.q().record());
    }
    int zeilen(int nummer)
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Counts the rows under one number, which shows a duplicate that lesen would hide by
        // returning the first.
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"), {nummer}).toInt();
    }
    // A sample employee copied to an ordinary number, as an existing employee to change.
    StammdatenZeile musterKopieren(int nummer)
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = 9901"));
        a.ausfuehren();
        // EXPECT and not ASSERT, since ASSERT returns without a value and doesn't compile in a
        // function that returns one.
        EXPECT_TRUE(a.naechste());
        StammdatenZeile z = StammdatenZeilen::AusDatensatz(a.q().record());
        z.DNNummer = nummer;
        // The copy gets the ID of its own new row in place of the sample's, so a later
        // Aktualisieren with it doesn't point at the sample employee.
        z.ID = StammdatenZeilen::Einfuegen(db, z);
        return z;
    }

    // Observes the lock and the notices to other stations. The tests use it to see that a lock
    // taken is also given back.
    orvtest::Sperrbeobachter m_sperre;
};

} // namespace

TEST_F(StammdatenSchreibenTest, NeueNummerGibtEineNeueZeileUndEinZweitesSpeichernKeineWeitere)
{
    const Eingabe e = neuer(12);
    const Ergebnis r = Speichern(e);
    ASSERT_TRUE(r.gespeichert);
    EXPECT_EQ(zeilen(12), 1);
    // The count above has just shown one row, so the optional holds a value here.
    const StammdatenZeile z = *lesen(12);
    EXPECT_EQ(z.Vermerk, QStringLiteral("1")) << "nie abgerechnet";
    // Eighteen zeros are the start value for a new row; on a later save the stored text is kept
    // instead.
    EXPECT_EQ(z.VorschlaegeLohnarten, QString(18, QLatin1Char('0')));
    EXPECT_EQ(z.Ansprueche, QStringLiteral("1<>"));
    EXPECT_EQ(z.Zuname, QStringLiteral("Huber")) << "ohne Leerzeichen am Rand";
    // Positions in mid count from 0, so this reads the characters at index 65 and 66.
    EXPECT_EQ(z.Einstellungen.mid(65, 2), QStringLiteral("11"));
    EXPECT_EQ(z.Einstellungen.mid(52, 1), QStringLiteral("0")) << "Frau";
    EXPECT_EQ(z.BeschaeftigungNummer, 1);
    // One employment, closed by '#': its number 1, then the entry date as a number, while the
    // fields after it stay at 0 or empty because there is no exit.
    EXPECT_EQ(z.Unterbrechungen, QStringLiteral("1+%1+0+++#").arg(basSubAllg::DatumAlsZahl(QDate(2010, 3, 1))));
    EXPECT_EQ(z.Text, QStringLiteral("X")) << "keine Notizen";
    EXPECT_EQ(z.VersNrAngehoeriger, QStringLiteral("*"));
    EXPECT_EQ(z.Lohnarten, QStringLiteral("0+0+#"));
    EXPECT_EQ(z.Diverses, QStringLiteral("1+10000*###******##0##0####"));
    EXPECT_EQ(z.JahresueberschreitendeEintragungen,
              QStringLiteral("2010+0+0+0+0+<<<>+0+Huber Anna<1234150385<0<<<><<0<<<><<0<<<>++#"))
        << "der Eintrag des Abrechnungsjahres mit dem Dienstnehmer als erster E-Card-Person";
    // Compares the whole row, so a column that the save changes in the database but not in its
    // result, or the other way round, fails here.
    EXPECT_EQ(z, r.zeile) << "das Ergebnis ist die gespeicherte Zeile";
    // One save takes one lock, gives it back and sends one notice.
    EXPECT_EQ(m_sperre.gesperrt(), 1);
    EXPECT_EQ(m_sperre.freigegeben(), 1);
    EXPECT_EQ(m_sperre.stammdatenGemeldet(), 1);
    // The global arrays are indexed by employee number and have to follow the save, as other code
    // reads them without going to the database.
    EXPECT_EQ(gDNZuname[12], QStringLiteral("Huber")) << "der Eintrag im Index ist aufgefrischt";
    EXPECT_EQ(gDNBeschaeftigungsart[12], 1);

    // The same input with another first name. The number already exists by now, so this save has
    // to take the path that changes a row.
    Eingabe zweites = e;
    zweites.vorname = QStringLiteral("Anna Maria");
    ASSERT_TRUE(Speichern(zweites).gespeichert);
    EXPECT_EQ(zeilen(12), 1) << "dieselbe Zeile geändert";
    EXPECT_EQ(lesen(12)->Vorname, QStringLiteral("Anna Maria"));
    // The same ID proves that the row was updated and not deleted and inserted again.
    EXPECT_EQ(lesen(12)->ID, z.ID);
}

TEST_F(StammdatenSchreibenTest, BestehendeZeileBehaeltWasDasFensterNichtHat)
{
    // The copy plays the stored employee. The block below gives it values that differ from a new
    // row's start values, so a column reset by mistake is noticed.
    StammdatenZeile alt = musterKopieren(12);
    {
        Datenbank db(gVerbindungOrdnerDB);
        alt.Vermerk = QStringLiteral("0");
        alt.Ueberweisungsbetrag = 1200.5;
        alt.UeberweisungsbetragSZ = 300;
        alt.MonatZahlung = 4;
        alt.TextZahlung = QStringLiteral("April");
        alt.VorschlaegeLohnarten = QStringLiteral("010203000000000000");
        alt.Ansprueche = QStringLiteral("1<2010<8400<0<0<2500<0<0<>");
        alt.ID_Arbeitsstaette = 3;
        alt.VorbezuegeFreiwilligeAbfindungen = 77;
        alt.Einstellungen[69] = QLatin1Char('1');  // kept by the times window
        alt.Einstellungen[44] = QLatin1Char('1');  // unused: reset
        alt.Diverses = QStringLiteral("1+10000*#2010+1+100+200+++*#M##########");
        // Written past Speichern on purpose, so that these values stand in the database before the
        // save under test.
        StammdatenZeilen::Aktualisieren(db, alt);
    }
    // Comes with none of the stored payments or proposals set above, so what is found afterwards
    // can only come from the old row.
    Eingabe e = neuer(12);
    e.unterbrechungen.beschaeftigungNummer = 1;
    e.vorbezuegeFreiwilligeAbfindungen = 999;  // from 2005 the column is not the window's
    ASSERT_TRUE(Speichern(e).gespeichert);
    const StammdatenZeile z = *lesen(12);
    // A new row would get 1 here. The stored 0 has to survive, or a settled employee would count
    // as never settled.
    EXPECT_EQ(z.Vermerk, QStringLiteral("0"));
    EXPECT_EQ(z.Ueberweisungsbetrag, 1200.5);
    EXPECT_EQ(z.UeberweisungsbetragSZ, 300.0);
    EXPECT_EQ(z.MonatZahlung, 4);
    EXPECT_EQ(z.TextZahlung, QStringLiteral("April"));
    EXPECT_EQ(z.VorschlaegeLohnarten, alt.VorschlaegeLohnarten);
    EXPECT_EQ(z.Ansprueche, alt.Ansprueche);
    EXPECT_EQ(z.ID_Arbeitsstaette, 3) << "ohne gewählte Arbeitsstätte bleibt die gespeicherte";
    // The stored 77 stays although the window passed 999, because the year of the database is
    // 2010.
    EXPECT_EQ(z.VorbezuegeFreiwilligeAbfindungen, 77.0);
    // The save treats the settings character by character: index 69 is taken over from the stored
    // row, while index 44 goes back to 0.
    EXPECT_EQ(z.Einstellungen.mid(69, 1), QStringLiteral("1"));
    EXPECT_EQ(z.Einstellungen.mid(44, 1), QStringLiteral("0"));
    // The text is split at '#' and index 1 is the second part: from
    // "1+10000*#2010+1+100+200+++*#M" that is the payment history. The window doesn't supply it,
    // so it has to come from the old row.
    EXPECT_EQ(StammdatenListen::DiversesFelder(z.Diverses)[1], QStringLiteral("2010+1+100+200+++*")) << "Zahlungsverlauf";
    EXPECT_EQ(zeilen(12), 1);
}

namespace {

struct SpaltenFall {
    const char* name;
    // Changes a finished input from neuer before the save, so a case names only the fields it is
    // about.
    std::function<void(Eingabe&)> setzen;
    // Gets the row read back from the database, not the result of the save.
    std::function<void(const StammdatenZeile&)> pruefen;
};
void PrintTo(const SpaltenFall& f, std::ostream* os) { *os << f.name; }

// One entry per column rule. The names become part of the test names, so they may contain only
// letters, digits and underscores and must be unique.
const SpaltenFall kSpalten[] = {
    {"BarzahlungLeertBankdaten",
     [](Eingabe& e) {
         // The bank fields are filled but zahlungBank is left as it is in a new input. They are
         // expected to be empty afterwards, so no old account stays with an employee paid in cash.
         e.bank = QStringLiteral("Bank");
         e.blz = 12000;
         e.kontonummer = QStringLiteral("12345678901");
     },
     [](const StammdatenZeile& z) {
         EXPECT_EQ(z.Bank, QString());
         EXPECT_EQ(z.BLZ, 0);
         EXPECT_EQ(z.Kontonummer, QString());
     }},
    {"UeberweisungSpeichertBankdaten",
     [](Eingabe& e) {
         // The flag is the only real difference from the case before. The bank name has a blank at
         // its end, which is removed.
         e.zahlungBank = true;
         e.bank = QStringLiteral("Bank ");
         e.blz = 12000;
         e.kontonummer = QStringLiteral("12345678901");
     },
     [](const StammdatenZeile& z) {
         EXPECT_EQ(z.Bank, QStringLiteral("Bank"));
         EXPECT_EQ(z.BLZ, 12000);
     }},
    {"NeuerBezugOhneDatum", [](Eingabe& e) { e.neuerBezug = 2500; },
     [](const StammdatenZeile& z) {
         // Amount and date of a new salary belong together. If either is missing, both are
         // cleared; this case lacks the date, the next one the amount.
         EXPECT_EQ(z.NeuerBezug, 0.0);
         EXPECT_FALSE(z.NeuerBezugAb.isValid());
     }},
    {"NeuerBezugMitDatumOhneBetrag", [](Eingabe& e) { e.neuerBezugAb = QDate(2010, 7, 1); },
     [](const StammdatenZeile& z) {
         EXPECT_EQ(z.NeuerBezug, 0.0);
         EXPECT_FALSE(z.NeuerBezugAb.isValid());
     }},
    {"NeuerBezugVollstaendig",
     [](Eingabe& e) {
         e.neuerBezug = 2500;
         e.neuerBezugAb = QDate(2010, 7, 1);
     },
     [](const StammdatenZeile& z) {
         EXPECT_EQ(z.NeuerBezug, 2500.0);
         EXPECT_EQ(z.NeuerBezugAb, QDate(2010, 7, 1));
     }},
    {"PendlerfreibetragNullOhneDatum", [](Eingabe& e) { e.pendlerfreibetragBis = QDate(2010, 12, 31); },
     [](const StammdatenZeile& z) { EXPECT_FALSE(z.PendlerfreibetragBis.isValid()); }},
    {"NotizenUnveraendert", [](Eingabe& e) { e.notizen = QStringLiteral(" Zeile 1\nZeile 2 "); },
     [](const StammdatenZeile& z) { EXPECT_EQ(z.Text, QStringLiteral(" Zeile 1\nZeile 2 ")); }},
    {"SachbezugNurMitBetragUndPflicht",
     [](Eingabe& e) {
         // The fields are text, amount and two duty flags. Slot 0 has an amount but no flag, slot
         // 1 has flags but no amount, and only slot 2 has both.
         e.sachbezuege[0] = {QStringLiteral("Auto"), 300, false, false};
         e.sachbezuege[1] = {QStringLiteral("Wohnung"), 0, true, true};
         e.sachbezuege[2] = {QStringLiteral("Essen"), 45.5, false, true};
     },
     [](const StammdatenZeile& z) {
         EXPECT_EQ(z.TextSachbezug0, QString());
         EXPECT_EQ(z.BetragSachbezug0, 0.0);
         // Both flags are stored as one text of two characters. An entry that is dropped leaves
         // "00" and not an empty text.
         EXPECT_EQ(z.PflichtenSachbezug0, QStringLiteral("00"));
         EXPECT_EQ(z.TextSachbezug1, QString());
         EXPECT_EQ(z.PflichtenSachbezug1, QStringLiteral("00"));
         // The valid entry stays in slot 2 and doesn't move up into the empty ones. Its flags
         // false and true become "01".
         EXPECT_EQ(z.TextSachbezug2, QStringLiteral("Essen"));
         EXPECT_EQ(z.BetragSachbezug2, 45.5);
         EXPECT_EQ(z.PflichtenSachbezug2, QStringLiteral("01"));
     }},
    {"AustrittsgrundNurMitAustritt", [](Eingabe& e) { e.austrittsgrund = 4; },
     [](const StammdatenZeile& z) { EXPECT_EQ(z.Austrittsgrund, 0); }},
    {"AustrittMitGrund",
     [](Eingabe& e) {
         e.austrittsgrund = 4;
         e.austritt = QDate(2010, 6, 30);
         // The exit date goes into the interruptions too, just as neuer does with the entry date.
         e.unterbrechungen.austritt = e.austritt;
     },
     [](const StammdatenZeile& z) {
         EXPECT_EQ(z.Austrittsgrund, 4);
         EXPECT_EQ(z.Austrittsdatum, QDate(2010, 6, 30));
         // With an exit the last employment ends in "+J++#", whereas without one the row ends in
         // "+0+++#".
         EXPECT_TRUE(z.Unterbrechungen.endsWith(QStringLiteral("+J++#")));
     }},
    {"FallweiseAuf62Zeichen", [](Eingabe& e) { e.fallweise = QString(70, QLatin1Char('1')); },
     [](const StammdatenZeile& z) { EXPECT_EQ(z.FallweiseBeschaeftigt.size(), 62); }},
    {"LeereDatenSindNulldatum", [](Eingabe&) {},
     [](const StammdatenZeile& z) {
         // Dates left empty must come back as invalid QDate values and not as some real day.
         EXPECT_FALSE(z.Lehrzeitende.isValid());
         EXPECT_FALSE(z.Austrittsdatum.isValid());
         EXPECT_FALSE(z.EinbehaltBis3.isValid());
     }},
};

// Adds only the parameter interface, because the fixture already has the GoogleTest base class.
// TestWithParam would bring in that base a second time.
class SpaltenTabelle : public StammdatenSchreibenTest, public ::testing::WithParamInterface<SpaltenFall> {};

} // namespace

TEST_P(SpaltenTabelle, GespeichertWieDasFensterEsVerlangt)
{
    // Each case starts on fresh databases with a number not used before, so the rules are tested
    // on a new row.
    Eingabe e = neuer(13);
    GetParam().setzen(e);
    ASSERT_TRUE(Speichern(e).gespeichert);
    GetParam().pruefen(*lesen(13));
}
INSTANTIATE_TEST_SUITE_P(Faelle, SpaltenTabelle, ::testing::ValuesIn(kSpalten),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StammdatenSchreibenTest, VorbezuegeVor2005VomFensterUndEinfacheGenauigkeit)
{
    Eingabe e = neuer(14);
    e.vorbezuegeFreiwilligeAbfindungen = 500;
    // ZeileSetzen builds the row without writing it, so the year can be passed freely. nullopt
    // means that there is no stored row yet.
    const auto z = ZeileSetzen(std::nullopt, e, 2004).zeile;
    EXPECT_EQ(z.VorbezuegeFreiwilligeAbfindungen, 500.0);
    // From 2005 the window's 500 is ignored. With no stored row to keep a value from, the result
    // is 0; with one, the old value stays, as the test of the existing row shows.
    EXPECT_EQ(ZeileSetzen(std::nullopt, e, 2005).zeile.VorbezuegeFreiwilligeAbfindungen, 0.0);
    e.stundensatz = 12.34;
    e.kvLohn = 12.34;
    const auto einfach = ZeileSetzen(std::nullopt, e, 2010).zeile;
    // 12.34 has no exact binary form, and its float value widened to double differs from the
    // double 12.34. The comparison therefore fails if the column is ever kept in double precision.
    EXPECT_EQ(einfach.Stundensatz, double(12.34f)) << "Felder einfacher Genauigkeit";
    EXPECT_EQ(einfach.KVLohn, double(12.34f));
}

TEST_F(StammdatenSchreibenTest, VerweigerteSperreSchreibtNichts)
{
    // From here on the observer refuses the lock, as if another station held it.
    orvtest::Sperrbeobachter::verweigern(true);
    EXPECT_THROW(Speichern(neuer(12)), OrvMeldung);
    EXPECT_EQ(zeilen(12), 0);
    EXPECT_EQ(m_sperre.freigegeben(), 0) << "nicht gehalten, nicht freigegeben";
    EXPECT_EQ(m_sperre.stammdatenGemeldet(), 0);
    // The arrays in memory must stay untouched as well, or the number would look taken without
    // having a row.
    EXPECT_EQ(gDNBeschaeftigungsart[12], 0);
}

TEST_F(StammdatenSchreibenTest, FehlerBeimSchreibenLaesstAllesWieEsWar)
{
    musterKopieren(12);
    // The whole row is kept for comparison, so a single changed column would be noticed after the
    // failed save.
    const auto vorher = lesen(12);
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The trigger aborts an UPDATE but not an INSERT. It takes effect because employee 12
        // already exists and the save has to change his row.
        db.ausfuehren(QStringLiteral("CREATE TRIGGER \"Fehler\" BEFORE UPDATE ON \"Stammdaten\" BEGIN SELECT RAISE(ABORT, 'Test'); END"));
    }
    Eingabe e = neuer(12);
    EXPECT_THROW(Speichern(e), OrvFehler);
    EXPECT_EQ(lesen(12), vorher);
    // Unlike the refused lock in the test before, the lock was held here, so it has to be given
    // back even though the write threw.
    EXPECT_EQ(m_sperre.gesperrt(), 1);
    EXPECT_EQ(m_sperre.freigegeben(), 1) << "die Sperre ist zurückgegeben";
    EXPECT_EQ(m_sperre.stammdatenGemeldet(), 0);
    // The arrays may be refreshed only after the write has succeeded; otherwise they would show
    // Huber while the database still has the old name.
    EXPECT_NE(gDNZuname[12], QStringLiteral("Huber"));

    // A text too long for its column is named, and nothing is written either.
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The trigger has to go first, or the next save would fail because of it and not because
        // of the length of the name.
        db.ausfuehren(QStringLiteral("DROP TRIGGER \"Fehler\""));
    }
    e.zuname = QString(60, QLatin1Char('x'));
    try {
        Speichern(e);
        // Reached only if Speichern didn't throw. The try block is used in place of EXPECT_THROW
        // because the text of the error is checked as well.
        ADD_FAILURE() << "kein Fehler";
    } catch (const OrvFehler& f) {
        // The user has to learn which field is too long, so the message must contain the name of
        // the column.
        EXPECT_TRUE(f.text().contains(QStringLiteral("Zuname"))) << f.text().toStdString();
    }
    EXPECT_EQ(lesen(12), vorher);
}

TEST_F(StammdatenSchreibenTest, MusterdienstnehmerUndGesperrtesRecht)
{
    try {
        // The number 9905 belongs to the sample employees, like the 9901 that musterKopieren
        // copies. Saving under it is refused for any user, here even with open rights.
        Speichern(neuer(9905));
        ADD_FAILURE() << "Musterdienstnehmer gespeichert";
    } catch (const OrvFehler& f) {
        EXPECT_EQ(f.text(), kMusterdienstnehmer);
        EXPECT_EQ(f.stil(), vb::vbExclamation);
    }
    // Only the first character changes from 0 to 1, and that alone blocks the right used by both
    // Speichern and Loeschen.
    gBenutzerEinstellungen[1] = QStringLiteral("100000");
    try {
        Speichern(neuer(12));
        ADD_FAILURE() << "trotz gesperrtem Recht gespeichert";
    } catch (const OrvFehler& f) {
        EXPECT_EQ(f.text(), kRechtGesperrt);
    }
    EXPECT_THROW(Loeschen(12), OrvMeldung);
    // The checks of number and right come before the lock, so the count since SetUp is still 0
    // after three refused calls.
    EXPECT_EQ(m_sperre.gesperrt(), 0) << "abgelehnt, bevor gesperrt wird";
    EXPECT_EQ(zeilen(12), 0);
}

TEST_F(StammdatenSchreibenTest, LoeschenEntferntZeileZeitenUndKrankenscheine)
{
    ASSERT_TRUE(Speichern(neuer(12)).gespeichert);
    // Starts the counters again, so the lock and the notice of the save just made don't count
    // towards the delete.
    m_sperre.merken();
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Each table also gets a row of another employee, 13 here and 120 below. A delete without
        // a proper condition would take it along.
        db.ausfuehren(QStringLiteral("INSERT INTO \"Zeiten\" (\"DNNummer\", \"Jahr\", \"Monat\") VALUES (12, 2010, 3), (13, 2010, 3)"));
        db.ausfuehren(QStringLiteral("INSERT INTO \"Schwerarbeitszeiten\" (\"DNNr\", \"Jahr\") VALUES (12, 2010), (120, 2010)"));
        // Characters 8 to 11 hold the employee; 0012 elsewhere belongs to someone else.
        db.ausfuehren(QStringLiteral("INSERT INTO \"Krankenscheine\" (\"Diverses\") VALUES ('20100300012'), ('0012xxx0120'), ('1234567012000')"));
    }
    EXPECT_EQ(LoeschFrage(QStringLiteral("12")), QStringLiteral("Sind Sie sicher, dass Sie die Stammdaten des Dienstnehmers 12 LÖSCHEN wollen?"));
    EXPECT_EQ(Loeschen(12), Loeschergebnis::Geloescht);
    EXPECT_EQ(LoeschMeldung(QStringLiteral("12")), QStringLiteral("Stammdaten des Dienstnehmers 12 gelöscht!"));
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(zeilen(12), 0);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Zeiten\"")).toInt(), 1);
    // 120 begins with 12, so the number has to be compared as a whole and not as the start of a
    // text.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"DNNr\" FROM \"Schwerarbeitszeiten\"")).toInt(), 120);
    Abfrage a(db, QStringLiteral("SELECT \"Diverses\" FROM \"Krankenscheine\" ORDER BY \"ID\""));
    a.ausfuehren();
    QStringList bleiben;
    while (a.naechste())
        bleiben << a.wert(0).toString();
    // The first slip had 0012 at characters 8 to 11 and is gone. The two that stay have 0120
    // there; one of them begins with 0012, so a plain search for that text would have deleted it.
    EXPECT_EQ(bleiben, (QStringList{QStringLiteral("0012xxx0120"), QStringLiteral("1234567012000")}));
    // The entries in memory go back to 0 and an empty name, so the number can be given to a new
    // employee.
    EXPECT_EQ(gDNBeschaeftigungsart[12], 0) << "die Nummer ist frei";
    EXPECT_EQ(gDNZuname[12], QString());
    EXPECT_EQ(m_sperre.stammdatenGemeldet(), 1) << "andere Stationen laden neu";
    // Compares the two counters and not a fixed number, since only the balance of locks matters
    // here.
    EXPECT_EQ(m_sperre.freigegeben(), m_sperre.gesperrt());
}

TEST_F(StammdatenSchreibenTest, LoeschenNachInzwischenGespeicherterAbrechnungLoeschtNichts)
{
    ASSERT_TRUE(Speichern(neuer(12)).gespeichert);
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Stands for a settlement stored after the employee was saved. His row was created with
        // Vermerk 1, never settled, so the delete can't rely on that mark and has to look at
        // Lohnkonten.
        db.ausfuehren(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\") VALUES (12, 1, 2010, 3)"));
    }
    m_sperre.merken();
    // A settled employee is reported through the return value, while a refused lock further down
    // throws. Callers have to handle both.
    EXPECT_EQ(Loeschen(12), Loeschergebnis::Abgerechnet);
    EXPECT_EQ(zeilen(12), 1);
    // The entry in memory stays as well, and no notice goes out because nothing has changed.
    EXPECT_EQ(gDNBeschaeftigungsart[12], 1);
    EXPECT_EQ(m_sperre.stammdatenGemeldet(), 0);
    EXPECT_EQ(m_sperre.freigegeben(), m_sperre.gesperrt());

    // The lock is refused for an employee who is settled as well, and the exception comes instead
    // of the result Abgerechnet.
    orvtest::Sperrbeobachter::verweigern(true);
    EXPECT_THROW(Loeschen(12), OrvMeldung);
    EXPECT_EQ(zeilen(12), 1);
}

// Another station writes the same new number while this one saves: the save waits for its
// transaction, then finds that row and changes it, so the number has one row.
TEST_F(StammdatenSchreibenTest, ZweiStationenEineNeueNummerEineZeile)
{
    // Tells the main thread that the other station's row is inserted but not yet committed.
    std::promise<void> begonnen;
    // Stays at -1 until the other thread has committed. It is read only after join, so it needs no
    // lock of its own.
    int eingefuegt = -1;
    StammdatenZeile andereZeile = musterKopieren(99);  // a full row, under a number of its own
    andereZeile.DNNummer = 12;
    andereZeile.Zuname = QStringLiteral("Andere");
    // Differs from the 1 of a new row, which makes it possible to tell at the end whose row was
    // changed.
    andereZeile.Vermerk = QStringLiteral("0");
    // The thread opens its connection from this local copy and doesn't touch the global while
    // Speichern runs.
    const QString pfad = gVerbindungOrdnerDB;
    std::thread andere([&] {
        // Remembers that the promise is fulfilled. A second set_value would throw inside the catch
        // block and end the whole program.
        bool gemeldet = false;
        try {
            Datenbank db(pfad);
            Transaktion t(db);
            StammdatenZeilen::Einfuegen(db, andereZeile);
            // Has to come after the insert and before the commit, so that Speichern starts while
            // the transaction is still open.
            begonnen.set_value();
            gemeldet = true;
            // Keeps the transaction open long enough for the save to run into it. If it were
            // committed at once, the test would show only an ordinary change of an existing row.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            t.bestaetigen();
            eingefuegt = 0;
        } catch (...) {
            // If the insert fails, the main thread still has to be released, or it would wait
            // forever. The failure then shows through eingefuegt staying at -1.
            if (!gemeldet)
                begonnen.set_value();
        }
    });
    begonnen.get_future().wait();
    const Ergebnis r = Speichern(neuer(12));
    // The thread must be finished before eingefuegt is read and before its variables go out of
    // scope.
    andere.join();
    ASSERT_EQ(eingefuegt, 0) << "die andere Station hat geschrieben";
    ASSERT_TRUE(r.gespeichert);
    EXPECT_EQ(zeilen(12), 1);
    EXPECT_EQ(lesen(12)->Zuname, QStringLiteral("Huber"));
    // The name comes from this station, but Vermerk is the 0 of the other one. A row inserted anew
    // would have 1, so the save must have looked for the number only after the other commit.
    EXPECT_EQ(lesen(12)->Vermerk, QStringLiteral("0")) << "die Zeile der anderen Station, geändert";
}
