// The checks of the employee save: from a form that passes, each case breaks one rule and gets that
// step's message, box, page and focus; cases where an earlier step wins show the order. Beside it the
// four checking functions and what the checks prepare for the write.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenPruefung.h"
#include "platform/MsgBox.h"

#include <gtest/gtest.h>

#include <functional>

using namespace StammdatenPruefung;

namespace {

// The starting form for nearly all tests below. It has to pass every step of Pruefen: if a new
// check refuses it, the table cases that fail at a later step would report the wrong message.
Schnappschuss gueltig()
{
    Schnappschuss s;
    // Numbers above this limit that belong to sample employees are refused: 9950 fails against
    // 9899, while 9905 passes once a test raises the limit to 9999.
    s.maxDNNummer = 9899;
    s.abrechnungsjahr = 2010;
    s.programmjahr = 2010;
    s.modus = 1;
    s.beschaeftigungNummer = 2;
    s.mvBeginnVorgeschlagen = true;
    s.beschaeftigtenklasse = 1;
    s.svGruppe = 1;
    // Equal to svGruppe here, so that the form stays as it is. When the two differ, the group of
    // the kind of employment wins, as the test of the prepared values shows with 7.
    s.svGruppeDerArt = 1;
    s.dnNummer = 12;
    s.vorname = QStringLiteral("Anna");
    // The last six digits are the date of birth, 15 03 55. The bonus cases change only the year:
    // 65 is too young in 2010, 60 is old enough.
    s.versicherungsnummer = QStringLiteral("1234150355");
    s.beschaeftigungsart = 1;
    s.betrieb = 1;
    s.gehalt = 2000;
    s.plz = QStringLiteral("1010");
    s.ort = QStringLiteral("Wien");
    s.herrFrau = QStringLiteral("F");
    s.staat = 1;
    s.eintritt = QDate(2008, 3, 1);
    s.funktion = QStringLiteral("Lager");
    s.stundenMonatlich = 173;
    s.arbeitsstaetteGewaehlt = true;
    s.tage = {true, true, true, true, true, false, false};
    s.krankenkasse = 11;
    // Every cost centre but 9 counts as named, so a case that needs an unnamed one uses 9 and the
    // others must avoid it.
    s.kostenstelleBezeichnet = [](int n) { return n != 9; };
    return s;
}

// setzen spoils a fresh copy of the valid form; the remaining fields describe the one error
// expected. seite is -1 and fokus is empty where the error carries no page or no control to go to.
struct Fall {
    const char* name;
    std::function<void(Schnappschuss&)> setzen;
    // Compared with startsWith, so the rest of a long message may change without touching the
    // table, but the beginning must tell it apart from the other messages.
    QString text;  // the beginning of the message
    int stil;
    int seite;
    QString fokus;
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }
class PruefTabelle : public ::testing::TestWithParam<Fall> {};

constexpr int K = vb::vbCritical, A = vb::vbExclamation, S = vb::vbOKOnly;

// Most rows break a single rule. Where a row breaks more, the message shows which step comes
// first: the sample employee and the bonus row also clear the first name, yet neither expects the
// message about the name.
const Fall kFaelle[] = {
    {"Musterdienstnehmer", [](Schnappschuss& s) { s.dnNummer = 9950; s.vorname.clear(); }, "Daten von Musterdienstnehmern", A, -1, ""},
    {"FallweiseTagUnrichtig", [](Schnappschuss& s) { s.fallweise = QStringLiteral("0132"); }, "Beschäftigungstage bei fallweiser", K, -1, ""},
    {"EcardOhneMonat", [](Schnappschuss& s) { s.ecard[0] = true; }, "Sie haben Ecard-Gebühr einbehalten ausgewählt", K, -1, ""},
    {"BonusGeringfuegigVorDemNamen", [](Schnappschuss& s) { s.bonus = true; s.geringfuegig = true; s.vorname.clear(); },
     "Für diese SV-Gruppe ist kein Bonus möglich.", K, -1, ""},
    {"AlleinverdienerOhneAngehoerige", [](Schnappschuss& s) { s.alleinverdiener = true; },
     "Sie haben die Checkbox \"Alleinverdiener/Alleinerzieher\"", K, 1, "txtVersNrAngehöriger"},
    {"AustrittVorEintritt", [](Schnappschuss& s) { s.austritt = QDate(2008, 2, 28); },
     "Das Austrittsdatum liegt vor dem Eintrittsdatum.", K, -1, "txtAustrittsdatum"},
    {"MVBasisFehlt", [](Schnappschuss& s) {
         // The start date is set and equals the entry date, so what is left to complain about is
         // the missing basis.
         s.abfertigungNeu = true; s.dv = true; s.austritt = QDate(2010, 3, 31); s.mvAb = QDate(2008, 3, 1);
     }, "Sie haben die Basis Mitarbeitervorsorgebeitrag", K, 0, "txtBasisMV"},
    {"MVBeginnFehlt", [](Schnappschuss& s) { s.abfertigungNeu = true; }, "Sie haben den Beginn Mitarbeitervorsorge", K, 0,
     "txtMitarbeitervorsorgebeitragAb"},
    {"MVAustrittVorBeginn", [](Schnappschuss& s) {
         // Leaving on 31 December 2008 is one day before the contribution begins but still after
         // the entry on 1 March 2008, so the general check of leaving against entry stays quiet
         // and this one is reached.
         s.abfertigungNeu = true; s.mvAb = QDate(2009, 1, 1); s.austritt = QDate(2008, 12, 31);
     }, "Datum Mitarbeitervorsorgebeitrag unrichtig!", K, 0, "txtMitarbeitervorsorgebeitragAb"},
    {"KeineKrankenkasse", [](Schnappschuss& s) { s.krankenkasse = 0; }, "Sie haben den Dienstnehmer keiner Krankenkasse", K, -1, ""},
    {"KostenstellenLeer", [](Schnappschuss& s) { s.kostenstellenAktiv = true; }, "Prozent Kostenstellen ungleich 100.", S, 2,
     "txtKostenstelleNummer"},
    {"KostenstelleDoppelt", [](Schnappschuss& s) {
         // 60 and 40 add up to 100, so the check of the sum passes and the repeated number 5 is
         // what gets reported.
         s.kostenstellenAktiv = true; s.kostenstellen = {{"5", "60"}, {"5", "40"}};
     }, "Sie haben eine oder mehrere Kostenstellen mehrfach", K, 2, "txtKostenstelleNummer"},
    {"KostenstelleOhneProzent", [](Schnappschuss& s) {
         // The sum is again 100; the fault is the line for 7, which has a number but a share of 0.
         s.kostenstellenAktiv = true; s.kostenstellen = {{"7", "0"}, {"8", "100"}};
     }, "Sie haben zu Kostenstellen keinen Prozentsatz", K, 2, "txtKostenstelleNummer"},
    {"KostenstelleNichtBezeichnet", [](Schnappschuss& s) {
         // Numbers differ and the shares add up to 100, so only the lookup of the name for 9 can
         // fail.
         s.kostenstellenAktiv = true; s.kostenstellen = {{"9", "50"}, {"8", "50"}};
     }, "Sie haben eine oder mehrere Kostenstellen eingegeben, die", K, 2, "txtKostenstelleNummer"},
    {"VornameFehlt", [](Schnappschuss& s) { s.vorname.clear(); }, "Sie haben den Vornamen nicht eingegeben", K, -1, "txtVorname"},
    {"VersicherungsnummerNeunStellen", [](Schnappschuss& s) { s.versicherungsnummer.chop(1); },
     "Sie haben die Versicherungsnummer nicht", A, -1, "txtVersicherungsnummer"},
    {"AltersteilzeitUnvollstaendig", [](Schnappschuss& s) { s.altersteilzeit = {300, 500, 0}; },
     "Sie haben die Altersteilzeit nicht vollständig", K, 2, "txtAltersteilzeit(0)"},
    {"BeschaeftigungsartFehlt", [](Schnappschuss& s) { s.beschaeftigungsart = 0; }, "Beschäftigungsart fehlt", K, -1,
     "txtBeschäftigungsart"},
    {"BetriebFehlt", [](Schnappschuss& s) { s.betrieb = 0; }, "Sie müssen den Dienstnehmer einem Betrieb", K, -1, "txtBetrieb"},
    {"LohnFehlt", [](Schnappschuss& s) { s.gehalt = 0; }, "Lohn/Gehalt bzw. Stundenlohn fehlt!", S, -1, "txtGehalt"},
    {"PLZFehlt", [](Schnappschuss& s) { s.plz.clear(); }, "PLZ fehlt!", K, -1, "txtPLZ"},
    {"OrtEinZeichen", [](Schnappschuss& s) { s.ort = QStringLiteral("W"); }, "Ort fehlt!", K, -1, "txtOrt"},
    {"StaatUnbekannt", [](Schnappschuss& s) { s.staatBekannt = false; }, "Staatsangehörigkeit fehlt.", K, -1, "txtStaat"},
    {"EintrittFehlt", [](Schnappschuss& s) { s.eintritt = QDate(); }, "Eintrittsdatum fehlt.", K, -1, "txtEintrittsdatum"},
    {"TaetigkeitFehlt", [](Schnappschuss& s) { s.funktion = QStringLiteral("AB"); }, "Sie haben die Tätigkeit nicht", K, 0,
     "txtFunktion"},
    {"FesterSteuersatzOhneSatz", [](Schnappschuss& s) { s.festerSteuersatz = true; }, "Sie haben festgelegt, dass die Lohnsteuer", K,
     1, "txtLohnsteuerProzentsatz"},
    {"KeineTage", [](Schnappschuss& s) { s.tage = {}; }, "Sie haben keine Beschäftigungstage", K, 0, "chkTage(0)"},
    {"StundenFehlen", [](Schnappschuss& s) { s.stundenMonatlich = 0.5; }, "Die monatliche Arbeitszeit fehlt.", S, 0,
     "txtStundenMonatlich"},
    {"KeineArbeitsstaette", [](Schnappschuss& s) { s.arbeitsstaetteGewaehlt = false; }, "Sie haben keine Arbeitsstätte", S, 0,
     "comArbeitsstätte"},
    {"BonusZuJung", [](Schnappschuss& s) { s.bonus = true; s.versicherungsnummer = QStringLiteral("1234150365"); },
     "Der Dienstnehmer ist nicht alt genug", S, 0, "chkSV(9)"},
    {"SachbezugOhnePflicht", [](Schnappschuss& s) { s.sachbezuege[1] = {QStringLiteral("Auto"), 300, false, false}; },
     "Sie haben die Sachbezugszeile", K, 2, "txtSachbezug(0)"},
    {"SachbezugTageOhneSachbezug", [](Schnappschuss& s) { s.sachbezugTage = QStringLiteral("5"); },
     "Sie haben Anzahl Tage bei Sachbezügen", K, 2, "txtBezeichnungSachbezug(0)"},
    {"Eintritt1939", [](Schnappschuss& s) { s.eintritt = QDate(1939, 1, 1); }, "Eintrittsdatum unrichtig.", S, -1,
     "txtEintrittsdatum"},
    {"AustrittNachProgrammjahr", [](Schnappschuss& s) { s.austritt = QDate(2011, 1, 31); },
     "Als Austrittsdatum kann nur das Jahr 2010 (aktuelles Lohnjahr) akzeptiert werden! ", vb::vbInformation, 6,
     "txtAustrittsdatum"},
    {"NurSonderzahlungen", [](Schnappschuss& s) { s.nurSonderzahlungenImAustrittsmonat = true; },
     "Sie haben im Austrittsmonat bereits 'nur Sonderzahlungen'", K, -1, ""},
    {"BankleitzahlZuKlein", [](Schnappschuss& s) {
         // Bank and account number are filled in, so an empty field is not the cause; the case
         // rests on the bank code 10000 being too low.
         s.zahlungBank = true; s.blz = 10000; s.bank = QStringLiteral("AB"); s.kontonummer = QStringLiteral("12345678901");
     }, "Sie wollen die Bezüge überweisen", S, 2, "txtBank"},
    {"AnredeFehlt", [](Schnappschuss& s) { s.herrFrau.clear(); }, "Bitte Anrede Frau bzw. Herr ergänzen.", S, -1, "txtHerrFrau"},
};

} // namespace

TEST(StammdatenPruefung, GueltigesFormularBestehtAlleSchritte)
{
    const Ergebnis e = Pruefen(gueltig());
    // The streamed text is evaluated only when the expectation fails, and then fehler holds a
    // value, so reading it here does not touch an empty optional.
    EXPECT_FALSE(e.fehler.has_value()) << e.fehler->text.toStdString();
    EXPECT_TRUE(e.warnungen.empty());
    EXPECT_EQ(e.beschaeftigungNummer, 2);
    // Each entry is number, plus sign, share in hundredths of a percent, asterisk. Without cost
    // centres the whole 100 percent, 10000, goes to number 1.
    EXPECT_EQ(e.kostenstellenText, QStringLiteral("1+10000*")) << "ohne Kostenstellen";
    EXPECT_EQ(e.lehrzeitdauerUndGruppe, QStringLiteral("00"));
    EXPECT_TRUE(e.seiteSV);
    // No part-time retirement was entered, and the result still asks for the fields to be cleared,
    // so the flag does not mean that something had been there.
    EXPECT_TRUE(e.altersteilzeitGeleert);
}

TEST_P(PruefTabelle, ErsteFehlerhafteStelle)
{
    const Fall& f = GetParam();
    // Every case starts from its own copy, so a change made by setzen cannot reach the next one.
    Schnappschuss s = gueltig();
    f.setzen(s);
    const Ergebnis e = Pruefen(s);
    // Must be an ASSERT: the lines below read through the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(e.fehler.has_value()) << "kein Fehler";
    EXPECT_TRUE(e.fehler->text.startsWith(f.text)) << e.fehler->text.toStdString();
    EXPECT_EQ(e.fehler->stil, f.stil);
    EXPECT_EQ(e.fehler->seite, f.seite);
    EXPECT_EQ(e.fehler->fokus, f.fokus);
}
INSTANTIATE_TEST_SUITE_P(Faelle, PruefTabelle, ::testing::ValuesIn(kFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StammdatenPruefung, MusterdienstnehmerBeiOffenenMusternGehenDurch)
{
    Schnappschuss s = gueltig();
    // Compare the table row for 9950: the limit alone decides whether the sample number is
    // refused. With the limit raised, even an empty betrieb passes, which the table shows as an
    // error for an ordinary number.
    s.dnNummer = 9905;
    s.maxDNNummer = 9999;
    s.betrieb = 0;
    EXPECT_FALSE(Pruefen(s).fehler.has_value()) << "auch ohne Betrieb: Musternummern sind ausgenommen";
}

TEST(StammdatenPruefung, WasDieSpeicherungBekommt)
{
    Schnappschuss s = gueltig();
    // Mode 2 stands for a new employee, for whom the employment number 0 comes back as 1. In the
    // valid form, with mode 1, the given 2 is returned unchanged.
    s.modus = 2;
    s.beschaeftigungNummer = 0;
    s.kostenstellenAktiv = true;
    // In hundredths the shares are 4863, 3200 and 1937, together 10000. Adding them as binary
    // fractions could miss 100 by a rounding error and refuse a correct form. If the line with
    // number 0 counted, its 12 would bring the sum to 112.
    s.kostenstellen = {{"3", "48.63"}, {"0", "12"}, {"7", "32"}, {"4", "19.37"}};
    // With the field hidden, an empty betrieb is no error; the result instead reports through
    // betriebEins that 1 is to be used. The table row without a betrieb leaves the field visible
    // and is refused.
    s.betriebSichtbar = false;
    s.betrieb = 0;
    s.svGruppeDerArt = 7;
    s.lehrzeitende = QDate(2012, 6, 30);
    // The index counts from 0 and the stored duration from 1, so 2 becomes 3. Kind 7 together with
    // the helper's wage gives group 5, hence the text 35.
    s.dauerElement = 2;
    s.beschaeftigungsart = 7;
    s.anspruchHilfsarbeiterlohn = true;
    // With the first value at 0 the entry is cleared instead of refused, although 500 is filled
    // in. The table row with 300, 500 and 0 is reported as incomplete.
    s.altersteilzeit = {0, 500, 0};
    s.austritt = QDate(2010, 6, 30);
    s.gruende = {QStringLiteral(""), QStringLiteral("Ja"), QStringLiteral(""), QStringLiteral("Ja")};
    const Ergebnis e = Pruefen(s);
    ASSERT_FALSE(e.fehler.has_value()) << e.fehler->text.toStdString();
    EXPECT_EQ(e.beschaeftigungNummer, 1) << "neuer Dienstnehmer";
    EXPECT_EQ(e.kostenstellenText, QStringLiteral("3+4863*7+3200*4+1937*"))
        << "48.63 + 32 + 19.37 ergeben in Hundertsteln genau 100; Zeilen mit Nummer 0 zählen nicht";
    EXPECT_TRUE(e.betriebEins);
    EXPECT_EQ(e.svGruppe, 7);
    EXPECT_EQ(e.lehrzeitdauer, 3);
    EXPECT_EQ(e.lehrzeitdauerUndGruppe, QStringLiteral("35"));
    EXPECT_TRUE(e.altersteilzeitGeleert);
    EXPECT_EQ(e.austrittsgrund, 4) << "die letzte mit Ja markierte Zeile";
    s.sonstigerGrund = QStringLiteral("Umzug");
    EXPECT_EQ(Pruefen(s).austrittsgrund, 0) << "ein getippter Grund statt einer Zeile";
}

TEST(StammdatenPruefung, Beschaeftigungsart22PrueftWenigerUndBonusWarnungen)
{
    Schnappschuss s = gueltig();
    // Under class 1 each of the four gaps below is an error of its own in the table, so passing
    // here comes from the class alone.
    s.beschaeftigtenklasse = 5;
    s.tage = {};
    s.stundenMonatlich = 0;
    s.arbeitsstaetteGewaehlt = false;
    s.festerSteuersatz = true;
    EXPECT_FALSE(Pruefen(s).fehler.has_value()) << "Klasse 5 übergeht Tage, Stunden, Arbeitsstätte und Steuersatz";

    // A new employee of kind 1, born 1955, entering in March 2009: reminded of the bonus.
    s = gueltig();
    // From here on s is changed step by step and never reset, so each expectation depends on the
    // lines before it and the blocks cannot be reordered freely.
    s.abrechnungsjahr = s.programmjahr = 2009;
    s.modus = 2;
    s.versicherungsnummer = QStringLiteral("1234150355");
    s.eintritt = QDate(2009, 3, 1);
    Ergebnis e = Pruefen(s);
    ASSERT_FALSE(e.fehler.has_value());
    // The size is asserted before the first warning is read, since indexing an empty list would be
    // undefined.
    ASSERT_EQ(e.warnungen.size(), 1u);
    EXPECT_TRUE(e.warnungen[0].text.startsWith(QStringLiteral("Überprüfen Sie bitte, ob Sie bei diesem DN")));
    s.eintritt = QDate(2009, 9, 1);
    EXPECT_TRUE(Pruefen(s).warnungen.empty()) << "Eintritt im September: keine Erinnerung";
    // The entry date is still in September, so the reminder from before does not come back; the
    // single warning is the different one that belongs to a ticked bonus.
    s.bonus = true;
    e = Pruefen(s);
    ASSERT_EQ(e.warnungen.size(), 1u);
    EXPECT_TRUE(e.warnungen[0].text.startsWith(QStringLiteral("Der Bonus steht nur Personen zu")));
    EXPECT_EQ(e.warnungen[0].stil, vb::vbExclamation);
    s.versicherungsnummer = QStringLiteral("1234150360");
    // The age is judged by the settlement year: programmjahr stays at 2009 here. Born in 1960, the
    // employee turns 50 in 2010, whereas the 1965 of the table row is refused for the same year.
    s.abrechnungsjahr = 2010;
    EXPECT_FALSE(Pruefen(s).fehler.has_value()) << "Jahrgang 1960 ist 2010 alt genug";
}

TEST(StammdatenPruefung, RueckrufeDesFensters)
{
    Schnappschuss s = gueltig();
    s.abfertigungNeu = true;
    s.mvBeginnVorgeschlagen = false;
    Rueckrufe r;
    // The callback fills the form Pruefen is working on, and the date returns in the result.
    // Pruefen also accepts a temporary, so it does not write to the caller's s; the window has to
    // take changed values from Ergebnis.
    r.mvBeginnVorschlagen = [](Schnappschuss& x) { x.mvAb = QDate(2008, 4, 1); };
    Ergebnis e = Pruefen(s, r);
    EXPECT_FALSE(e.fehler.has_value()) << "der Vorschlag füllt den Beginn vor seiner Prüfung";
    EXPECT_EQ(e.mvAb, QDate(2008, 4, 1));

    // Returning false stops the save with an empty message, so the callback itself must have told
    // the user. Page and focus are still set, and the date it corrected is handed back despite the
    // error.
    r.mvBeginnPruefen = [](Schnappschuss& x) { x.mvAb = x.eintritt; return false; };
    e = Pruefen(s, r);
    ASSERT_TRUE(e.fehler.has_value());
    EXPECT_EQ(e.fehler->text, QString()) << "das Fenster hat schon gemeldet";
    EXPECT_EQ(e.fehler->seite, kSeiteSV);
    EXPECT_EQ(e.fehler->fokus, QStringLiteral("txtMitarbeitervorsorgebeitragAb"));
    EXPECT_EQ(e.mvAb, s.eintritt);
}

namespace {

struct TageFall {
    const char* name;
    QString text;
    bool fehler;
};
void PrintTo(const TageFall& f, std::ostream* os) { *os << f.name; }
class FallweiseTagePruefTabelle : public ::testing::TestWithParam<TageFall> {};

// The text is read as pairs of digits, each a day from 01 to 31: 0102 means the first and the
// second. 32 is refused and so is 00 after another day, but a lone 00 passes like an empty text,
// meaning no days.
const TageFall kTage[] = {
    {"ZweiTage", "0102", false},
    {"Tag32", "0132", true},
    {"Tag0", "0100", true},
    {"UngeradeFuenf", "01020", true},
    {"Leer", "", false},
    {"NullNull", "00", false},
    // Every odd length is a fault, also above 25 characters.
    {"Ungerade27", "0102030405060708091011121", true},
    {"Ungerade27Ziffer", QStringLiteral("01020304050607080910111213") + u'5', true},
    {"EinunddreissigTage", "01020304050607080910111213141516171819202122232425262728293031", false},
};

} // namespace

TEST_P(FallweiseTagePruefTabelle, Fehler)
{
    EXPECT_EQ(FallweiseTageFehlerhaft(GetParam().text), GetParam().fehler);
}
INSTANTIATE_TEST_SUITE_P(Faelle, FallweiseTagePruefTabelle, ::testing::ValuesIn(kTage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StammdatenPruefung, EcardPruefungen)
{
    const std::array<QString, 3> leer{};
    EXPECT_EQ(EcardAngehoerigePruefen({false, true, false}, leer, leer, QStringLiteral("11")),
              QStringLiteral("Sie haben Ecard-Gebühr einbehalten bei Angehörigen ausgewählt aber keinen Namen und Vers.Nr. erfasst."));
    // Name and number must come in pairs for each relative, and this is checked even when no box
    // is ticked: here the third has a name alone, in the next check the second has a number alone.
    EXPECT_EQ(EcardAngehoerigePruefen({false, false, false}, {QString(), QString(), QStringLiteral("Eva")}, leer, QString()),
              QStringLiteral("Sie haben einen Angehörigen ohne Versicherungsnummer erfasst."));
    EXPECT_EQ(EcardAngehoerigePruefen({false, false, false}, leer, {QString(), QStringLiteral("1234010180"), QString()}, QString()),
              QStringLiteral("Sie haben eine Versicherungsnummer eines Angehörigen ohne Namen erfasst."));
    // The first box does not belong to a relative, so ticking it alone asks for no name or number.
    EXPECT_FALSE(EcardAngehoerigePruefen({true, false, false}, leer, leer, QStringLiteral("11")).has_value());

    // This call is the one that reports. Each of the next three changes one condition and gets no
    // message: the 15th instead of the 10th of November, the year 2004, and no box ticked.
    EXPECT_TRUE(EcardGebuehrPruefen(2010, QDate(2010, 11, 10), {true, false, false}, QStringLiteral("11")).has_value());
    EXPECT_FALSE(EcardGebuehrPruefen(2010, QDate(2010, 11, 15), {true, false, false}, QStringLiteral("11")).has_value());
    EXPECT_FALSE(EcardGebuehrPruefen(2004, QDate(2004, 11, 10), {true, false, false}, QStringLiteral("11")).has_value());
    EXPECT_FALSE(EcardGebuehrPruefen(2010, QDate(2010, 11, 10), {false, false, false}, QStringLiteral("11")).has_value());
}

namespace {
class StammdatenPruefungDatenbank : public orvtest::OrvTest {};
} // namespace

TEST_F(StammdatenPruefungDatenbank, NurSonderzahlungenImAustrittsmonat)
{
    // The databases have to exist before the connection is opened on them in the next line.
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    Datenbank db(gVerbindungOrdnerDB);
    // Two months of employee 12 that differ in the kind of run: 3 in March and 1 in April. The
    // date passed below selects the month, so the same employee gives true for one and false for
    // the other.
    db.ausfuehren(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\", \"Bearbeitungsart\") "
                                 "VALUES (12, 1, 2010, 3, 3), (12, 1, 2010, 4, 1)"));
    EXPECT_TRUE(NurSonderzahlungenImAustrittsmonat(db, 12, QDate(2010, 3, 31))) << "nur Sonderzahlungen im März";
    EXPECT_FALSE(NurSonderzahlungenImAustrittsmonat(db, 12, QDate(2010, 4, 30))) << "ein gewöhnlicher Lauf";
    // An employee without any payroll rows gives false, as does a missing leaving date in the next
    // line; absence of data must not block the save.
    EXPECT_FALSE(NurSonderzahlungenImAustrittsmonat(db, 13, QDate(2010, 3, 31)));
    EXPECT_FALSE(NurSonderzahlungenImAustrittsmonat(db, 12, QDate())) << "ohne Austritt";
}
