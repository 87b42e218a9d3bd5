// The company record's rules: the checks of the save button in their order with their tab and
// focus, the new-foundation period, the option text, and the folder's insurer and cost-centre
// lists.
#include "masterdata/Firmendaten.h"
#include "platform/Fehler.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Firmendaten;

namespace {

// A company that passes every check.
PruefEingabe vollstaendig() {
    // The cases below start from this input and spoil just the fields they are about, so a
    // reported message can be traced to that change. The new-foundation fields stay unset, which
    // counts as no period and passes.
    PruefEingabe e;
    e.betriebGewaehlt = true;
    e.krankenkassenZeilen = 1;
    e.krankenkassenKonten = 1;
    e.firmenname = "Muster GmbH";
    e.plz = "1010";
    e.ort = "Wien";
    e.abrechnungsjahr = 2024;
    e.bundesland = "1";
    // Equal to the entered bundesland, so the base input gives no Vienna hint.
    e.bundeslandGeladen = 1;
    // The numbers are held as text, as typed. "07" passes with its leading zero, while "0" counts
    // as missing.
    e.finanzamtnummer = "07";
    e.finanzamtName = "Wien 1/23";
    e.steuernummer = "1234567";
    e.kommunalsteuer = true;
    e.gemeindeName = "Magistrat Wien";
    e.gemeindeOrt = "1010 Wien";
    e.gemeindeKontonummer = "12345";
    e.gemeindekennziffer = "90001";
    e.stundenMonatlich = "173,2";
    e.dvrNummer = "1234567";
    e.telefon = "01 123";
    return e;
}

struct PruefFall {
    const char* name;
    // Receives a complete input and changes it in place.
    std::function<void(PruefEingabe&)> aendern;
    const char* meldung;  // "" : passes
    Reiter reiter;
    const char* fokus;
    // Compared in passing cases as well, so a flag set without cause fails there too.
    bool geringfuegigLoeschen = false;
};
// GoogleTest finds this overload through the argument's type and prints the case name; without it
// a failure would show the struct as raw bytes.
void PrintTo(const PruefFall& f, std::ostream* os) { *os << f.name; }

// Cases with two faults fix the precedence. No insurer beats postcode 999, and a missing
// Bundesland beats a missing tax number. The message on marginal employees replaces the address
// message but leaves the focus on txtFirmenname, whereas a wrong period replaces message, tab and
// focus and still keeps geringfuegigLoeschen set. Limits are tested on both sides where it
// matters: 50 accounts pass, 51 are refused.
const PruefFall kPruefungen[] = {
    {"Vollstaendig", [](PruefEingabe&) {}, "", Reiter::Allgemeines, ""},
    {"KeineKrankenkasse", [](PruefEingabe& e) { e.krankenkassenZeilen = 0; e.plz = "999"; },
     "Sie haben keine Krankenkasse erfasst", Reiter::Allgemeines, "txtNummerKrankenkasse"},
    {"EinundfuenfzigKonten", [](PruefEingabe& e) { e.krankenkassenZeilen = 51; e.krankenkassenKonten = 51; },
     "Ein Betrieb kann höchstens 50 Krankenkassen-Konten haben.", Reiter::Allgemeines, "txtNummerKrankenkasse"},
    {"FuenfzigKontenGenuegen", [](PruefEingabe& e) { e.krankenkassenZeilen = 50; e.krankenkassenKonten = 50; },
     "", Reiter::Allgemeines, ""},
    {"Postleitzahl999", [](PruefEingabe& e) { e.plz = "999"; },
     "Name und Anschrift unvollständig.", Reiter::Allgemeines, "txtFirmenname"},
    {"OrtLeer", [](PruefEingabe& e) { e.ort = ""; },
     "Name und Anschrift unvollständig.", Reiter::Allgemeines, "txtFirmenname"},
    {"AdresseFehltUndFinanzamtFehlt_NurAdresse", [](PruefEingabe& e) { e.firmenname = ""; e.finanzamtName = ""; },
     "Name und Anschrift unvollständig.", Reiter::Allgemeines, "txtFirmenname"},
    {"GeringfuegigBeiNeugruendungAllein",
     [](PruefEingabe& e) { e.geringfuegig = true; e.neuVonMonat = "3"; e.neuVonJahr = "2024"; e.neuBisMonat = "3"; e.neuBisJahr = "2024"; },
     "Bei Betriebsneugründungen ist eine jährliche Verrechnung der geringf. Beschäftigten nicht möglich!",
     Reiter::Allgemeines, "", true},
    {"GeringfuegigNachAdresse_FokusBleibt",
     [](PruefEingabe& e) { e.plz = "999"; e.geringfuegig = true; e.neuVonMonat = "3"; e.neuVonJahr = "2024"; e.neuBisMonat = "3"; e.neuBisJahr = "2024"; },
     "Bei Betriebsneugründungen ist eine jährliche Verrechnung der geringf. Beschäftigten nicht möglich!",
     Reiter::Allgemeines, "txtFirmenname", true},
    {"ZeitraumFalschErsetztGeringfuegig",
     [](PruefEingabe& e) { e.geringfuegig = true; e.neuVonMonat = "1"; e.neuVonJahr = "2024"; e.neuBisMonat = "2"; e.neuBisJahr = "2025"; },
     "Sie haben unter dem Datum der Betriebsneugründung einen unrichtigen Wert eingegeben (bzw. einen zu langen Zeitraum)",
     Reiter::Neugruendung, "txtBetriebsneugründungVonMonat", true},
    {"ZeitraumGesamtbetriebNichtGeprueft",
     [](PruefEingabe& e) { e.betriebGewaehlt = false; e.neuVonMonat = "1"; },
     "", Reiter::Allgemeines, ""},
    {"FinanzamtFehlt", [](PruefEingabe& e) { e.finanzamtnummer = "0"; },
     "Sie haben die Finanzamtdaten nicht vollständig ausgefüllt.", Reiter::Allgemeines, "txtFinanzamtName"},
    {"BundeslandUeberFinanzamt", [](PruefEingabe& e) { e.steuernummer = ""; e.bundesland = ""; },
     "Ergänzen Sie bitte das Bundesland.", Reiter::Allgemeines, "txtBundesland"},
    {"GemeindeUnvollstaendig", [](PruefEingabe& e) { e.gemeindeKontonummer = ""; },
     "Sie haben die Gemeindedaten nicht vollständig ausgefüllt!", Reiter::Allgemeines, "txtGemeindeName"},
    {"GemeindeOhneKommunalsteuerEgal", [](PruefEingabe& e) { e.kommunalsteuer = false; e.gemeindeName = ""; e.gemeindekennziffer = ""; },
     "", Reiter::Allgemeines, ""},
    {"Kennziffer9999", [](PruefEingabe& e) { e.gemeindekennziffer = "9999"; },
     "Gemeindekennziffer falsch.", Reiter::Allgemeines, "txtGemeindekennziffer"},
    {"Stunden0", [](PruefEingabe& e) { e.stundenMonatlich = "0"; },
     "Sie haben die Arbeitsstunden per Monat (Standard-Vorgabe) nicht eingegeben.", Reiter::Sonstiges, "txtStundenMonatlich"},
    {"StundenUndDVRFehlen_NurStunden", [](PruefEingabe& e) { e.stundenMonatlich = ""; e.dvrNummer = ""; },
     "Sie haben die Arbeitsstunden per Monat (Standard-Vorgabe) nicht eingegeben.", Reiter::Sonstiges, "txtStundenMonatlich"},
    {"DVRFehlt_FokusDVR", [](PruefEingabe& e) { e.dvrNummer = "0"; },
     "Um Daten über Modem oder mit Diskette an die Krankenkasse senden zu können, müssen die DVR-Nummer und Telefonnummer vorhanden sein.",
     Reiter::Allgemeines, "txtDVRNummer"},
    {"TelefonFehlt_FokusTelefon", [](PruefEingabe& e) { e.telefon = ""; },
     "Um Daten über Modem oder mit Diskette an die Krankenkasse senden zu können, müssen die DVR-Nummer und Telefonnummer vorhanden sein.",
     Reiter::Allgemeines, "txtTelefon"},
    {"GesamtbetriebOhneFinanzamt", [](PruefEingabe& e) { e.betriebGewaehlt = false; e.finanzamtnummer = ""; e.bundesland = ""; e.stundenMonatlich = ""; },
     "", Reiter::Allgemeines, ""},
    {"GesamtbetriebOhneTelefon", [](PruefEingabe& e) { e.betriebGewaehlt = false; e.telefon = ""; },
     "Um Daten über Modem oder mit Diskette an die Krankenkasse senden zu können, müssen die DVR-Nummer und Telefonnummer vorhanden sein.",
     Reiter::Allgemeines, "txtTelefon"},
};

// Cases with betriebGewaehlt set to false stand for the Gesamtbetrieb: period, tax office,
// Bundesland and monthly hours are then not demanded, but the telephone number still is.
class Pruefung : public ::testing::TestWithParam<PruefFall> {};

TEST_P(Pruefung, MeldungReiterUndFokus) {
    const auto& f = GetParam();
    PruefEingabe e = vollstaendig();
    f.aendern(e);
    const PruefErgebnis r = SpeichernPruefen(e);
    // An empty expected text means the input passes, so this line also checks that no message
    // appears.
    EXPECT_EQ(r.meldung, QString::fromUtf8(f.meldung));
    // Tab and focus have a meaning only with a message, so the table's values for passing cases
    // are not compared.
    if (!r.ok()) {
        EXPECT_EQ(r.reiter, f.reiter);
        EXPECT_EQ(r.fokus, QString::fromUtf8(f.fokus));
    }
    EXPECT_EQ(r.geringfuegigLoeschen, f.geringfuegigLoeschen);
}
// The case name becomes part of the test name, so names must be unique within the table and
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Firmendaten, Pruefung, ::testing::ValuesIn(kPruefungen),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(FirmendatenPruefung, WienHinweisNurBeiNeuemWienOhneUBahnKonto) {
    PruefEingabe e = vollstaendig();
    // Loaded 3 and entered 1 means the company has just been moved to Vienna, which triggers the
    // hint as long as no U-Bahn account is given.
    e.bundeslandGeladen = 3;
    EXPECT_TRUE(SpeichernPruefen(e).wienHinweis);
    EXPECT_TRUE(SpeichernPruefen(e).ok());  // a hint, never a refusal
    e.gemeindeKontonummerUBahn = "123";
    EXPECT_FALSE(SpeichernPruefen(e).wienHinweis);
    e = vollstaendig();  // Vienna already loaded
    EXPECT_FALSE(SpeichernPruefen(e).wienHinweis);
}

// ---- New-foundation period

struct ZeitraumFall {
    const char* name;
    // Start month and year, end month and year, then the payroll year, in the order
    // NeugruendungZeitraumGueltig takes them. LeerenFall further down puts both months first.
    int vonMonat, vonJahr, bisMonat, bisJahr, abrechnungsjahr;
    bool gueltig;
};
void PrintTo(const ZeitraumFall& f, std::ostream* os) { *os << f.name; }

// The end may lie at most twelve months after the start: 1/2024 to 1/2025 passes, to 2/2025 fails.
// Month numbers roll over, so 13/2024 is January 2025 and 0/2025 is December 2024. The start may
// reach the year after the payroll year: with 2024, month 13 of 2024 passes and month 13 of 2025,
// January 2026, fails. The two-digit year 24 is read as 2024, while 99 is refused just like 1999.
const ZeitraumFall kZeitraeume[] = {
    {"ErsterBis28Maerz", 3, 2024, 3, 2024, 2024, true},
    {"JaennerBisFebruarNaechstesJahr", 1, 2024, 2, 2025, 2024, false},
    {"JaennerBisJaennerNaechstesJahr", 1, 2024, 1, 2025, 2024, true},
    {"BeginnmonatAllein", 3, 2024, 0, 0, 2024, false},
    {"Beginn1999", 6, 1999, 7, 1999, 2024, false},
    {"ZweistelligNeunundneunzig", 6, 99, 7, 99, 2024, false},
    {"ZweistelligVierundzwanzig", 6, 24, 7, 24, 2024, true},
    {"Monat13InsNaechsteJahr", 13, 2024, 2, 2025, 2024, true},
    {"Monat13UeberAbrechnungsjahrPlusEins", 13, 2025, 2, 2026, 2024, false},
    {"Monat0DezemberDavor", 0, 2025, 1, 2025, 2024, true},
    {"BeginnNachAbrechnungsjahrPlusEins", 1, 2026, 2, 2026, 2024, false},
    {"JahrUnmoeglich", 1, 20000, 2, 20000, 2024, false},
};

// An empty fixture of its own ties this table to its test; GoogleTest matches the two by the
// fixture name.
class Zeitraum : public ::testing::TestWithParam<ZeitraumFall> {};
TEST_P(Zeitraum, Gueltig) {
    const auto& f = GetParam();
    EXPECT_EQ(NeugruendungZeitraumGueltig(f.vonMonat, f.vonJahr, f.bisMonat, f.bisJahr, f.abrechnungsjahr),
              f.gueltig);
}
// Prefix, fixture, test and case name together give names such as
// Firmendaten/Zeitraum.Gueltig/BeginnmonatAllein, which can be used as a filter.
INSTANTIATE_TEST_SUITE_P(Firmendaten, Zeitraum, ::testing::ValuesIn(kZeitraeume),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- Option text

struct OptionFall {
    const char* name;
    std::function<void(OptionWerte&)> setzen;
    // Counted from 1, as the Stelle constants are; the test subtracts 1 before it reads the text.
    int stelle;
    // Its length decides how many characters are compared, so "1111100" covers the seven weekday
    // positions starting at Montag.
    const char* erwartet;
};
void PrintTo(const OptionFall& f, std::ostream* os) { *os << f.name; }

// An empty or zero number of copies becomes 1, and a special version is padded to three digits,
// "7" to "007". Weekdays start with five ones, so setting index 5 turns "1111100" into "1111110".
// Switching off db alone gives "101" from Kommunalsteuer on. The last cases change nothing at
// their own position and expect the stored character back.
const OptionFall kOptionen[] = {
    {"KopienLeerWirdEins", [](OptionWerte& w) { w.abrechnungen = ""; }, Stelle::Abrechnungen, "1"},
    {"KopienNullWirdEins", [](OptionWerte& w) { w.dienstzettel = "0"; }, Stelle::Dienstzettel, "1"},
    {"KopienDrei", [](OptionWerte& w) { w.lohnbestaetigungen = "3"; }, Stelle::Lohnbestaetigungen, "3"},
    {"SonderversionLeer", [](OptionWerte&) {}, Stelle::Sonderversion, "000"},
    {"SonderversionSieben", [](OptionWerte& w) { w.sonderversion = "7"; }, Stelle::Sonderversion, "007"},
    {"Bundesland", [](OptionWerte& w) { w.bundesland = "9"; }, Stelle::Bundesland, "9"},
    {"ArbeitstageUeblich", [](OptionWerte&) {}, Stelle::Montag, "1111100"},
    {"Samstag", [](OptionWerte& w) { w.arbeitstage[5] = true; }, Stelle::Montag, "1111110"},
    {"DBDZKommunalsteuer", [](OptionWerte& w) { w.db = false; }, Stelle::Kommunalsteuer, "101"},
    {"KVLohnUndKostenstellen", [](OptionWerte& w) { w.kvLohn = true; }, Stelle::KVLohn, "10"},
    {"SchichtanzahlAufEigenerStelle", [](OptionWerte& w) { w.schichtanzahl = "1"; }, Stelle::Schichtanzahl, "1"},
    {"SchichtanzahlLaesstZeitausgleichStehen", [](OptionWerte& w) { w.schichtanzahl = "3"; }, Stelle::ZeitausgleichInLohn, "7"},
    {"FremdeStelle35Bleibt", [](OptionWerte&) {}, 35, "X"},
    {"FremdeStelle67Bleibt", [](OptionWerte&) {}, 67, "Y"},
    {"Stelle11BleibtImBetrieb", [](OptionWerte&) {}, Stelle::FreibetragKommunalsteuer, "Z"},
};

class Option : public ::testing::TestWithParam<OptionFall> {};
TEST_P(Option, Stelle) {
    const auto& f = GetParam();
    // The stored text carries marks at positions 11, 22, 35 and 67. A mark comes back only if the
    // rebuild leaves its position alone, whereas a plain "0" could not show the difference.
    QString gespeichert(100, QLatin1Char('0'));
    gespeichert[34] = 'X';
    gespeichert[66] = 'Y';
    gespeichert[10] = 'Z';
    gespeichert[21] = '7';
    OptionWerte w;
    // Set before the case runs, so that the Bundesland case can still replace it with "9".
    w.bundesland = "1";
    f.setzen(w);
    const QString t = FirmenEinstellungen(gespeichert, w);
    // Later positions are found by their offset, so the text must stay exactly 100 characters
    // long; a shift would make them all wrong.
    ASSERT_EQ(t.size(), 100);
    const QString e = QString::fromUtf8(f.erwartet);
    EXPECT_EQ(t.mid(f.stelle - 1, e.size()), e);
}
INSTANTIATE_TEST_SUITE_P(Firmendaten, Option, ::testing::ValuesIn(kOptionen),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(FirmendatenOptionen, Stelle11GehtInZeileEins) {
    // Ten ones followed by zeros put the first zero at position 11, so a write one place off shows
    // at once.
    const QString zeile1 = QString(10, QLatin1Char('1')) + QString(90, QLatin1Char('0'));
    const QString t = OrdnerEinstellungen(zeile1, true);
    EXPECT_EQ(t, QString(11, QLatin1Char('1')) + QString(89, QLatin1Char('0')));
    // False writes a "0" back over the earlier "1"; the position is not merely left as it was.
    EXPECT_EQ(OrdnerEinstellungen(t, false).mid(10, 1), "0");
    EXPECT_EQ(OrdnerEinstellungen(t, false).left(10), QString(10, QLatin1Char('1')));
}

TEST(FirmendatenOptionen, ZuKurzerTextWirdMitNullenAufgefuellt) {
    OptionWerte w;
    w.bundesland = "2";
    // The stored text has one character, yet the result must be full length. The last two
    // positions, 99 and 100, show that the gap is filled with zeros.
    const QString t = FirmenEinstellungen(QStringLiteral("1"), w);
    EXPECT_EQ(t.size(), 100);
    EXPECT_EQ(t.mid(98, 2), "00");
}

TEST(FirmendatenOptionen, ZweistelligeZifferWirdAbgelehnt) {
    OptionWerte w;
    w.bundesland = "1";
    // A copy count has a single position. Storing "12" would need a second one, so the text is
    // refused with an exception instead of being cut.
    w.abrechnungen = "12";
    EXPECT_THROW(FirmenEinstellungen(QString(100, QLatin1Char('0')), w), OrvFehler);
}

// ---- Insurer list

TEST(FirmendatenKrankenkassen, NeuaufbauNachRegeln) {
    // A record holds company, fund, account and two more fields, each closed by "*", and ends with
    // "#". Empty fields keep their star, as in "3*12*CD2**N*#".
    const QString alt = QStringLiteral(
        "****#"                 // placeholder of a new folder
        "2*11*AB1*12345*J*#"    // company 2: kept
        "3*12*CD2**N*#"         // company 3: no postcode, dropped
        "5*13*XX9***#"          // the edited company: replaced
        "4*0*ZZ1***#"           // fund 0: dropped
        "4*14*EF3***#"          // company 4: kept, after company 2
        "rest");                // after the last "#": ignored
    // Looks up the postcode by company number. Company 3 gets none, so its otherwise complete
    // record is left out.
    auto plz = [](int b) { return b == 3 ? QString() : QStringLiteral("1010"); };
    const std::vector<KrankenkassenZeile> zeilen{
        {"15", "1234", "", "N"},
        {"10", "AB12", "", ""},    // fund 10: not stored
        {"16", "1", "", ""},       // account of one character: not stored
        {"19", "GG7", "54321", "J"},
    };
    // Kept records stay in their old order, 2 before 4, and the edited company's rows follow in
    // the order entered. The first of them, {"15", "1234", "", "N"}, becomes "5*15*1234**N*#".
    EXPECT_EQ(KrankenkassenlisteNeu(alt, 5, plz, zeilen),
              QStringLiteral("2*11*AB1*12345*J*#4*14*EF3***#5*15*1234**N*#5*19*GG7*54321*J*#"));
}

TEST(FirmendatenKrankenkassen, LeereListeUndNurFremdeBetriebe) {
    auto plz = [](int) { return QStringLiteral("1010"); };
    // An account of two characters is long enough to be stored, next to the one-character account
    // dropped above.
    EXPECT_EQ(KrankenkassenlisteNeu(QString(), 1, plz, {{"11", "12", "", ""}}), QStringLiteral("1*11*12***#"));
    // With its last account removed the list becomes empty; no placeholder record is written.
    EXPECT_EQ(KrankenkassenlisteNeu(QStringLiteral("1*11*12***#"), 1, plz, {}), QString());
}

// ---- Cost centres

TEST(FirmendatenKostenstellen, TextUndNamen) {
    // The vector is indexed by cost centre number, so 10000 entries reach up to number 9999.
    std::vector<QString> namen(10000);
    namen[5] = "Lager";
    namen[1] = "Verwaltung";
    namen[7] = "X";  // one character: dropped
    namen[9999] = "Ende";
    namen[0] = "Null";  // number 0 is no cost centre
    const auto r = KostenstellenAusNamen(namen);
    // The names were set out of order, but the text follows the numbers upwards: 1, 5, 9999.
    EXPECT_EQ(r.text, QStringLiteral("1\tVerwaltung#5\tLager#9999\tEnde#"));
    // The returned names keep the full size, so they can still be indexed by number.
    ASSERT_EQ(r.namen.size(), 10000u);
    EXPECT_EQ(r.namen[5], "Lager");
    // A dropped entry is cleared here too, so names and stored text describe the same cost
    // centres.
    EXPECT_TRUE(r.namen[7].isEmpty());
    EXPECT_TRUE(r.namen[0].isEmpty());
}

TEST(FirmendatenKostenstellen, OhneKostenstelleNull) {
    std::vector<QString> namen(10000);
    namen[3] = "A";
    // The one-character name is dropped, which leaves nothing to store; that state is written as
    // "0", not as an empty text.
    EXPECT_EQ(KostenstellenAusNamen(namen).text, QStringLiteral("0"));
    // An empty vector is valid input and gives the same result, so the function must not count on
    // 10000 entries.
    EXPECT_EQ(KostenstellenAusNamen({}).text, QStringLiteral("0"));
}

} // namespace

namespace {

// ---- Hints after a save

struct HinweisFall {
    const char* name;
    int finanzamtnummer;
    const char* steuernummer;
    const char* plzOrt;
    const char* kontonummer;
    // The values held when the record was loaded. With nullopt there is nothing to compare with,
    // so a first tax number gives no hint.
    std::optional<QString> finanzamtGeladen, gemeindeGeladen;
    int zeile;
    std::vector<QString> erwartet;
};
void PrintTo(const HinweisFall& f, std::ostream* os) { *os << f.name; }

// The loaded texts are joined keys. "071234567" is tax office 7 in two digits followed by tax
// number 1234567, and "1010 12345" is the postcode taken from plzOrt plus the account. "1010 Wien
// Innere Stadt" therefore yields the same key as "1010 Wien" and gives no hint, while "1020 Wien"
// does. If both keys differ, the tax office hint comes first; row 21 gives none at all.
const HinweisFall kHinweise[] = {
    {"UnveraendertKeiner", 7, "1234567", "1010 Wien", "12345", QString("071234567"), QString("1010 12345"), 3, {}},
    {"SteuernummerGeaendert", 7, "7654321", "1010 Wien", "12345", QString("071234567"), QString("1010 12345"), 3, {kFinanzamtGeaendert}},
    {"ErsteSteuernummerKeiner", 7, "7654321", "1010 Wien", "12345", std::nullopt, QString("1010 12345"), 3, {}},
    {"GemeindekontoGeaendert", 7, "1234567", "1010 Wien", "54321", QString("071234567"), QString("1010 12345"), 3, {kGemeindeGeaendert}},
    {"NurOrtGeaendertKeiner", 7, "1234567", "1010 Wien Innere Stadt", "12345", QString("071234567"), QString("1010 12345"), 3, {}},
    {"BeideInReihenfolge", 8, "1234567", "1020 Wien", "12345", QString("071234567"), QString("1010 12345"), 3, {kFinanzamtGeaendert, kGemeindeGeaendert}},
    {"GesamtbetriebKeiner", 8, "1", "1020 Wien", "1", QString("071234567"), QString("1010 12345"), 21, {}},
};

class Hinweis : public ::testing::TestWithParam<HinweisFall> {};
TEST_P(Hinweis, NachDemSpeichern) {
    const auto& f = GetParam();
    Speichersatz s;
    s.zeile = f.zeile;
    s.finanzamtnummer = f.finanzamtnummer;
    s.gemeinde.plzOrt = f.plzOrt;
    s.gemeinde.kontonummer = f.kontonummer;
    // The tax number is passed as text beside the record, whose own steuernummer stays unset here.
    const QStringList r = HinweiseNachDemSpeichern(s, QString::fromUtf8(f.steuernummer), f.finanzamtGeladen, f.gemeindeGeladen);
    // Copied into a vector to match the table's type; the comparison covers the order of the hints
    // as well as their number.
    EXPECT_EQ(std::vector<QString>(r.begin(), r.end()), f.erwartet);
}
INSTANTIATE_TEST_SUITE_P(Firmendaten, Hinweis, ::testing::ValuesIn(kHinweise),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace

namespace {

struct LeerenFall {
    const char* name;
    // Both months come first, then both years, matching the parameters of NeugruendungAusFeldern
    // and the initialisers of erwartet.
    const char *vonMonat, *bisMonat, *vonJahr, *bisJahr;
    bool geaendert;
    Neugruendung erwartet;
};
void PrintTo(const LeerenFall& f, std::ostream* os) { *os << f.name; }

// An empty or zero end year clears all four values. In the fourth case start month "3" is lost
// that way, so the result counts as changed although the input flag was false. With all fields
// empty nothing is lost and the flag stays false.
const LeerenFall kLeeren[] = {
    {"Zeitraum", "3", "2", "2010", "2011", true, {3, 2, 2010, 2011, true}},
    {"UnveraendertBleibtUnveraendert", "3", "2", "2010", "2011", false, {3, 2, 2010, 2011, false}},
    {"EndjahrGeleertLeertAlle", "3", "2", "2010", "", true, {0, 0, 0, 0, true}},
    {"EndjahrNullMitAnderemWertIstAenderung", "3", "", "", "0", false, {0, 0, 0, 0, true}},
    {"AllesLeerKeineAenderung", "", "", "", "", false, {0, 0, 0, 0, false}},
};

class Leeren : public ::testing::TestWithParam<LeerenFall> {};
TEST_P(Leeren, Werte) {
    const auto& f = GetParam();
    const Neugruendung n = NeugruendungAusFeldern(f.vonMonat, f.bisMonat, f.vonJahr, f.bisJahr, f.geaendert);
    EXPECT_EQ(n.vonMonat, f.erwartet.vonMonat);
    EXPECT_EQ(n.bisMonat, f.erwartet.bisMonat);
    EXPECT_EQ(n.vonJahr, f.erwartet.vonJahr);
    EXPECT_EQ(n.bisJahr, f.erwartet.bisJahr);
    // The flag can be raised by the clearing but is otherwise handed through, as the first two
    // cases show with the same period.
    EXPECT_EQ(n.geaendert, f.erwartet.geaendert);
}
INSTANTIATE_TEST_SUITE_P(Neugruendung, Leeren, ::testing::ValuesIn(kLeeren),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
