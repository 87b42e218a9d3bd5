// The checks of the minimum-data edit dialog: the ten checks in their order with the field that
// gets the focus, the insurance number completed and its check digit, and the working days.
#include "Testnamen.h"

#include "socialinsurance/AvisoEingaben.h"

#include <gtest/gtest.h>

namespace {

// Checks the validation of the dialog's input by spoiling one good entry per case. gut() gives an
// entry that passes, the lambda of a table row changes it, and EingabenPruefen has to answer with
// the expected message, focus field and clearing flag. Because the baseline is valid, a message
// can come from nothing but the change, and rows that spoil two fields pin the order of the
// checks. Two plain tests then cover the completed insurance number and the list of working days.
AvisoEingaben::Eingaben gut()
{
    AvisoEingaben::Eingaben e;
    e.familienname = QStringLiteral("Huber");
    e.vorname = QStringLiteral("Anna");
    e.versicherungsnummer = QStringLiteral("1237010180");  // 3·1+7·2+9·3+5·0+8·1+4·0+2·1+1·8+6·0 = 62; 62 mod 11 = 7
    e.arbeitsstaetteGewaehlt = true;
    e.anmeldedatum = QStringLiteral("22.03.2010");
    return e;
}

struct Fall {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work on
    // the entry they are handed.
    void (*aendern)(AvisoEingaben::Eingaben&);
    const char* meldung;  // "" passes
    const char* fokus;
    // True just where the number has an accepted length but its birth year or check digit fails;
    // an empty or seven-digit number is left in the field.
    bool leeren;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

// The cases are judged against the year 2010, and a two-digit birth year is read as 19YY: 20 means
// 1920 and age 90, which passes, while 19 gives 91 and 05 gives 105, which fail. For 1000010180
// the weighted sum is 3+8+2+8 = 21, and 21 mod 11 = 10, which no single check digit can equal.
// Four leading zeros waive the check digit, yet a letter behind them is still refused.
const Fall kFaelle[] = {
    {"AllesRichtig", [](AvisoEingaben::Eingaben&) {}, "", "", false},
    {"FamiliennameEinZeichen", [](AvisoEingaben::Eingaben& e) { e.familienname = QStringLiteral("H"); },
     "Der Familienname ist zu kurz.", "txtFamilienname", false},
    {"ZweiLeerzeichenReichen", [](AvisoEingaben::Eingaben& e) { e.familienname = QStringLiteral("  "); }, "", "", false},
    {"VornameEinZeichen", [](AvisoEingaben::Eingaben& e) { e.vorname = QStringLiteral("A"); }, "Der Vorname ist zu kurz.",
     "txtVorname", false},
    {"NummerSiebenstellig", [](AvisoEingaben::Eingaben& e) { e.versicherungsnummer = QStringLiteral("1234567"); },
     "Bitte geben Sie die Versicherungsnummer sechs- bzw. zehnstellig ein!", "txtVersicherungsnummer", false},
    {"Jahrgang20Neunzig", [](AvisoEingaben::Eingaben& e) { e.versicherungsnummer = QStringLiteral("010120"); }, "", "", false},
    {"Jahrgang19Einundneunzig", [](AvisoEingaben::Eingaben& e) { e.versicherungsnummer = QStringLiteral("010119"); },
     "Geburtsjahr ungültig!", "txtVersicherungsnummer", true},
    {"Jahrgang05Als1905", [](AvisoEingaben::Eingaben& e) { e.versicherungsnummer = QStringLiteral("010105"); },
     "Geburtsjahr ungültig!", "txtVersicherungsnummer", true},
    {"PruefzifferFalsch", [](AvisoEingaben::Eingaben& e) { e.versicherungsnummer = QStringLiteral("1238010180"); },
     "Versicherungsnummer (Prüfsumme) unrichtig!", "txtVersicherungsnummer", true},
    {"RestZehnPasstNie", [](AvisoEingaben::Eingaben& e) { e.versicherungsnummer = QStringLiteral("1000010180"); },
     "Versicherungsnummer (Prüfsumme) unrichtig!", "txtVersicherungsnummer", true},
    {"VierNullenOhnePruefziffer", [](AvisoEingaben::Eingaben& e) { e.versicherungsnummer = QStringLiteral("0000010180"); }, "",
     "", false},
    {"ArbeitsstaetteVorLeererNummer",
     [](AvisoEingaben::Eingaben& e) {
         // Workplace and number are both missing here and the workplace is reported, so its check
         // has to run before the one for an empty number.
         e.versicherungsnummer.clear();
         e.arbeitsstaetteGewaehlt = false;
     },
     "Sie haben keine Arbeitsstätte ausgewählt.", "comArbeitsstätte", false},
    {"NummerLeer", [](AvisoEingaben::Eingaben& e) { e.versicherungsnummer.clear(); },
     "Sie müssen eine Versicherungsnummer erfassen.", "txtVersicherungsnummer", false},
    {"DatumLeer", [](AvisoEingaben::Eingaben& e) { e.anmeldedatum.clear(); }, "Sie müssen ein Meldedatum erfassen.",
     "txtAnmeldedatum", false},
    {"FallweiseOhneTage", [](AvisoEingaben::Eingaben& e) { e.fallweise = true; },
     "Bei fallweisen Beschäftigungen müssen Sie Tage bekanntgeben.", "txtFallweise_Beschaeftigungstage", false},
    {"TageUngerade",
     [](AvisoEingaben::Eingaben& e) {
         e.fallweise = true;
         // Seven digits do not split into two-digit days: 03, 04, 10 and a lone 2.
         e.tage = QStringLiteral("0304102");
     },
     "Beschäftigungstage bei fallweiser Beschäftigung unrichtig eingegeben.", "txtFallweise_Beschaeftigungstage", false},
    {"FallweiseNurNullen",
     [](AvisoEingaben::Eingaben& e) {
         e.fallweise = true;
         // Well formed but naming no day, so the message is the one for missing days, not the one
         // for a wrong list.
         e.tage = QStringLiteral("00");
     },
     "Bei fallweisen Beschäftigungen müssen Sie Tage bekanntgeben.", "txtFallweise_Beschaeftigungstage", false},
    {"NullenOhneHakenGehenDurch", [](AvisoEingaben::Eingaben& e) { e.tage = QStringLiteral("0"); }, "", "", false},
    {"EingefuegteNummerMitBuchstabe", [](AvisoEingaben::Eingaben& e) { e.versicherungsnummer = QStringLiteral("0000A10180"); },
     "Versicherungsnummer (Prüfsumme) unrichtig!", "txtVersicherungsnummer", true},
    {"EingefuegteNummerMitLeerzeichen", [](AvisoEingaben::Eingaben& e) { e.versicherungsnummer = QStringLiteral("123 010180"); },
     "Versicherungsnummer (Prüfsumme) unrichtig!", "txtVersicherungsnummer", true},
    {"KeinKontoDesBetriebs", [](AvisoEingaben::Eingaben& e) { e.kontoVorhanden = false; },
     "Für diesen Betrieb ist kein Beitragskonto bei einer Krankenkasse erfasst. Bitte erfassen Sie es zuerst in den "
     "Firmenstammdaten.",
     "comKrankenkassenkontonummer", false},
    {"TageVorKontoGeprueft",
     [](AvisoEingaben::Eingaben& e) {
         e.kontoVorhanden = false;
         // Day 32 and the missing account are both wrong; the days are reported, so the account
         // check comes later.
         e.tage = QStringLiteral("0332");
     },
     "Beschäftigungstage bei fallweiser Beschäftigung unrichtig eingegeben.", "txtFallweise_Beschaeftigungstage", false},
    {"TageRichtig",
     [](AvisoEingaben::Eingaben& e) {
         e.fallweise = true;
         e.tage = QStringLiteral("03041023");
     },
     "", "", false},
};

class AvisoEingabenTest : public ::testing::TestWithParam<Fall> {};

TEST_P(AvisoEingabenTest, ErsteFehlendePruefung)
{
    AvisoEingaben::Eingaben e = gut();
    GetParam().aendern(e);
    const AvisoEingaben::Pruefung p = AvisoEingaben::EingabenPruefen(e, 2010);
    // The messages hold umlauts, hence fromUtf8. Qt compares a null and an empty string as equal,
    // so passing cases match either.
    EXPECT_EQ(p.meldung, QString::fromUtf8(GetParam().meldung));
    EXPECT_EQ(p.ok, p.meldung.isEmpty());
    EXPECT_EQ(p.fokus, QString::fromUtf8(GetParam().fokus));
    EXPECT_EQ(p.feldLeeren, GetParam().leeren);
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Faelle, AvisoEingabenTest, ::testing::ValuesIn(kFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(AvisoEingaben, SechsZiffernWerdenVervollstaendigt)
{
    AvisoEingaben::Eingaben e = gut();
    e.versicherungsnummer = QStringLiteral("150385");
    // Six digits are taken as the birth date and get 0000 in front in the returned number; ten
    // digits come back unchanged.
    EXPECT_EQ(AvisoEingaben::EingabenPruefen(e, 2010).versicherungsnummer, QStringLiteral("0000150385"));
    e.versicherungsnummer = QStringLiteral("1237010180");
    EXPECT_EQ(AvisoEingaben::EingabenPruefen(e, 2010).versicherungsnummer, QStringLiteral("1237010180"));
}

TEST(AvisoEingaben, Beschaeftigungstage)
{
    // The digits are read in pairs from 01 to 31. 0332 fails on 32, 030 on its odd length and 0300
    // on the 00 beside a real day, while 0000 names no day at all and is not an error here.
    const struct {
        const char* tage;
        bool unrichtig;
    } faelle[] = {
        {"", false},        {"0000", false},     {"03041023", false}, {"31", false},     {"3", true},
        {"030", true},      {"0300", true},      {"0332", true},      {"3204", true},    {"01020304050607", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(AvisoEingaben::BeschaeftigungstageUnrichtig(QString::fromUtf8(f.tage)), f.unrichtig) << f.tage;
}

} // namespace
