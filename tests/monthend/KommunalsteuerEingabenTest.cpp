// The checks of the yearly municipal tax tab in their order, with the field each one focuses, and
// the proposed name of the declaration file.
#include "Testnamen.h"

#include "monthend/KommunalsteuerEingaben.h"

#include <gtest/gtest.h>

using namespace KommunalsteuerEingaben;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The expected messages are compared word for word, so a changed wording in the checks has to be
// changed here too.
const char* const kKennzifferFehlt = "Gemeindekennziffer fehlt. Bitte in den Firmenstammdaten ergänzen.";
const char* const kKontoFehlt = "Es wurde mit einer Gemeindekontonummer abgerechnet die in den Firmenstammdaten nicht mehr "
                                "existiert. Bitte ändern Sie die Zugehörigkeit unter dem Menü Sonstiges - Bemessungen Gemeinde.";
const char* const kKeineAbrechnungen = "Es wurden noch keine Abrechnungen auf den Lohnkonten vorgefunden.";
const char* const kMonatFehlt =
    "Sie haben das Formular Kommst2 gewählt aber das Monat der Betriebsschließung nicht bekanntgegeben.";
const char* const kDoppelt =
    "Gemeindekennziffer kommt bereits in Kommunalsteuererklärung vor. Diese kann aber nur 1x angeführt werden.";
const char* const kMehrere = "Bei dem Formular Kommst2 kann nur eine Gemeindekennziffer als Rückziehung gemeldet werden, "
                             "es wurden aber mehrere erfasst.";
const char* const kDateiname = "Fehler im Dateinamen. (z.B. Dateiname muss mit .XML enden.)";

// One check with its expected outcome. The name becomes part of the test's name, where GoogleTest
// accepts only letters, digits and underscores. The check is stored as a function and runs inside
// the test, not while the table is built. An empty field means that no input is to be focused.
struct Fall {
    const char* name;
    std::function<Pruefung()> pruefen;
    const char* meldung;  // "" passes
    const char* feld;
};
// Makes GoogleTest print the case's name in its output instead of the raw bytes of the struct.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class Pruefungen : public ::testing::TestWithParam<Fall> {};

TEST_P(Pruefungen, MeldungUndFeld)
{
    const Fall& f = GetParam();
    const Pruefung p = f.pruefen();
    // The expected result is derived from the message: "" demands ok, any other text demands a
    // refusal. A case therefore cannot expect a refusal without a message.
    EXPECT_EQ(p.ok, QByteArray(f.meldung).isEmpty());
    EXPECT_EQ(p.meldung, U(f.meldung));
    EXPECT_EQ(p.feld, U(f.feld));
}

// Input that passes every check; each case spoils only what it needs. Codes and names are parallel
// lists: the name at index 1 belongs to the code at index 1, so a case that changes one list must
// keep the other in mind.
Formularangaben gut()
{
    Formularangaben a;
    a.kennziffern = {QStringLiteral("90001"), QStringLiteral("40101")};
    a.gemeindenamen = {QStringLiteral("Wien"), QStringLiteral("Linz")};
    a.anzahlSteuernummern = 1;
    return a;
}
// Turns a change to the good input into a check that can run later. It is a template because every
// lambda passed in has a type of its own.
template <typename F>
std::function<Pruefung()> eingaben(F aendern)
{
    // The change is captured by copy: the parameter is gone by the time the test calls the
    // returned function, and a reference would dangle.
    return [aendern] {
        // A fresh copy on every call keeps one case's change out of the others.
        Formularangaben a = gut();
        aendern(a);
        return EingabenPruefen(a);
    };
}
// Withdrawn codes are texts, while the declared bases are keyed by number; the check has to match
// "50101" with 50101.
const QStringList kRueck = {QStringLiteral("50101")};
// Two withdrawals pass in an ordinary declaration but are refused for KommSt2, even when no
// municipality is declared.
const QStringList kZwei = {QStringLiteral("50101"), QStringLiteral("50102")};

// The withdrawal cases sit on both sides of the limits: code 9999 fails and 10000 passes, postal
// code 0999 fails and 1000 passes, "Au" is too short and "Ulm" is enough. Their later fields are
// often wrong too, which fixes the order: duplicate, code, postal code, name. For file names the
// ending counts in either case, but ".XML" alone, a leading dot and both kinds of slash are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Pruefungen,
    ::testing::Values(
        Fall{"Eingaben_in_Ordnung", eingaben([](Formularangaben&) {}), "", ""},
        // every failure also holds the later ones: the first one in order wins
        Fall{"Kennziffer_0_vor_allem_anderen", eingaben([](Formularangaben& a) {
                 // The bad code is the second one, so the check must look beyond the first entry.
                 a.kennziffern[1] = QStringLiteral("0");
                 a.gemeindenamen[0].clear();
                 a.anzahlSteuernummern = 0;
                 a.kommSt2 = true;
             }),
             kKennzifferFehlt, ""},
        Fall{"Gemeinde_ohne_Namen_vor_Steuernummern", eingaben([](Formularangaben& a) {
                 // The codes are left valid here, so the empty name is the first failure; the
                 // missing tax number behind it must not be reported.
                 a.gemeindenamen[1].clear();
                 a.anzahlSteuernummern = 0;
             }),
             kKontoFehlt, ""},
        Fall{"Keine_Steuernummer", eingaben([](Formularangaben& a) {
                 // With no codes at all there is none to reject, and the check reaches the count
                 // of tax numbers. The KommSt2 month is missing too but comes later.
                 a.kennziffern.clear();
                 a.anzahlSteuernummern = 0;
                 a.kommSt2 = true;
             }),
             kKeineAbrechnungen, ""},
        Fall{"KommSt2_ohne_Monat", eingaben([](Formularangaben& a) { a.kommSt2 = true; }), kMonatFehlt,
             "txtMonatSchließung"},
        Fall{"KommSt2_mit_Monat", eingaben([](Formularangaben& a) {
                 a.kommSt2 = true;
                 // Only the month separates this case from the one above, which is refused and
                 // focuses the month field.
                 a.monatSchliessung = QStringLiteral("07");
             }),
             "", ""},
        Fall{"Rueckziehung_einer_erklaerten_Gemeinde",
             [] { return RueckziehungenPruefen(false, kRueck, {{50101, 1200.0}}); }, kDoppelt, ""},
        // refused although its base is 0: it stands in the declaration with ".00"
        Fall{"Rueckziehung_einer_erklaerten_Gemeinde_mit_Basis_0",
             [] { return RueckziehungenPruefen(false, kRueck, {{50101, 0.0}}); }, kDoppelt, ""},
        Fall{"Rueckziehung_einer_anderen_Gemeinde", [] { return RueckziehungenPruefen(false, kZwei, {{40101, 5.0}}); },
             "", ""},
        Fall{"KommSt2_eine_Rueckziehung", [] { return RueckziehungenPruefen(true, kRueck, {{50101, 5.0}}); }, "", ""},
        Fall{"KommSt2_zwei_Rueckziehungen", [] { return RueckziehungenPruefen(true, kZwei, {}); }, kMehrere, ""},
        Fall{"Dateiname_in_Ordnung", [] { return DateinamePruefen(QStringLiteral("Muster_2010_Kommst1.xml")); }, "", ""},
        Fall{"Dateiname_zu_kurz", [] { return DateinamePruefen(QStringLiteral(".XML")); }, kDateiname, ""},
        Fall{"Dateiname_falsche_Endung", [] { return DateinamePruefen(QStringLiteral("Muster.TXT")); }, kDateiname, ""},
        Fall{"Dateiname_mit_Punkt_vorne", [] { return DateinamePruefen(QStringLiteral(".Muster.XML")); }, kDateiname, ""},
        Fall{"Dateiname_mit_Schraegstrich", [] { return DateinamePruefen(QStringLiteral("../Muster.XML")); }, kDateiname, ""},
        Fall{"Dateiname_mit_Rueckstrich", [] { return DateinamePruefen(QStringLiteral("a\\Muster.XML")); }, kDateiname, ""},
        Fall{"Rueckziehung_schon_erfasst",
             [] { return RueckziehungPruefen(kRueck, QStringLiteral("50101"), QStringLiteral("1"), QString()); },
             "Diese Gemeindekennziffer wurde bereits erfaßt.", "txtGemeindekennziffer"},
        Fall{"Rueckziehung_Kennziffer_falsch",
             [] { return RueckziehungPruefen(kRueck, QStringLiteral("9999"), QStringLiteral("1"), QString()); },
             "Gemeindekennziffer falsch.", "txtGemeindekennziffer"},
        Fall{"Rueckziehung_PLZ_falsch",
             [] { return RueckziehungPruefen(kRueck, QStringLiteral("10000"), QStringLiteral("0999"), QString()); },
             "PLZ falsch.", "txtPLZ"},
        Fall{"Rueckziehung_Name_zu_kurz",
             [] { return RueckziehungPruefen(kRueck, QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("Au")); },
             "Der Gemeindename ist zu kurz.", "txtGemeinde"},
        Fall{"Rueckziehung_in_Ordnung",
             [] { return RueckziehungPruefen({}, QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("Ulm")); },
             "", ""}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// The inputs are filled by position: firm name, whether the tax number goes into the file name,
// the tax number, the year, whether it is KommSt2, and the closing month. A new member in the
// middle would shift the values of every case.
struct Namensfall {
    const char* name;
    Dateinamenangaben a;
    const char* erwartet;
};
void PrintTo(const Namensfall& f, std::ostream* os) { *os << f.name; }

class Dateinamen : public ::testing::TestWithParam<Namensfall> {};

TEST_P(Dateinamen, Vorschlag) { EXPECT_EQ(DateinameBilden(GetParam().a), U(GetParam().erwartet)); }

// Without the blanks and the "&" this is "MusterSöhneGmbH"; the first nine characters,
// "MusterSöh", begin the file name.
const QString kMuster = QString::fromUtf8("Muster & Söhne GmbH");

// Only letters and digits of the firm name survive, umlauts and ß included, and then at most nine
// of them; shorter names are not padded. Numbers are padded with zeros: tax number 4567 becomes
// 0004567 and month 7 becomes 07. The month appears only in the KommSt2 name, after the year.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Dateinamen,
    ::testing::Values(
        Namensfall{"KommSt1", {kMuster, false, 0, 2010, false, {}}, "MusterSöh_2010_Kommst1.XML"},
        Namensfall{"Mit_Datenverarbeiter", {kMuster, true, 1234567, 2010, false, {}}, "MusterSöh_1234567_2010_Kommst1.XML"},
        Namensfall{"Kurze_Steuernummer_siebenstellig", {kMuster, true, 4567, 2010, false, {}}, "MusterSöh_0004567_2010_Kommst1.XML"},
        Namensfall{"KommSt2_Monat_7", {kMuster, false, 0, 2010, true, QStringLiteral("7")}, "MusterSöh_2010_07_Kommst2.XML"},
        Namensfall{"Ziffern_und_Bindestrich", {QStringLiteral("3 Maier-Bau"), false, 0, 2010, false, {}}, "3MaierBau_2010_Kommst1.XML"},
        Namensfall{"Zwei_Buchstaben", {QStringLiteral("ab"), false, 0, 2010, false, {}}, "ab_2010_Kommst1.XML"},
        Namensfall{"Dreissig_Buchstaben_werden_neun", {QStringLiteral("abcdefghijklmnopqrstuvwxyzabcd"), false, 0, 2010, false, {}},
                   "abcdefghi_2010_Kommst1.XML"},
        // code order from "0" to "Z" would take these; they would reach the file name
        Namensfall{"Sonderzeichen_fallen_weg", {QStringLiteral("A:;<=>@?,B.C/D"), false, 0, 2010, false, {}}, "ABCD_2010_Kommst1.XML"},
        Namensfall{"Umlaute_und_scharfes_s", {QString::fromUtf8("Große Öl-Äcker"), false, 0, 2010, false, {}}, "GroßeÖlÄc_2010_Kommst1.XML"}),
    [](const ::testing::TestParamInfo<Namensfall>& i) { return std::string(i.param.name); });

TEST(KommunalsteuerXmlText, ElementUndGemeindename)
{
    EXPECT_EQ(XMLElement(QStringLiteral("JAHR"), QStringLiteral("2010")), QStringLiteral("<JAHR>2010</JAHR>"));
    // A third argument becomes the type attribute of the opening tag; the closing tag stays plain.
    EXPECT_EQ(XMLElement(QStringLiteral("ZR"), QStringLiteral("2010-05"), QStringLiteral("jahrmonat")),
              QStringLiteral("<ZR type=\"jahrmonat\">2010-05</ZR>"));
    EXPECT_EQ(XMLElement(QStringLiteral("GD"), QString(), QStringLiteral("  ")), QStringLiteral("<GD></GD>"))
        << "a blank type adds no attribute";
    // Names are put into capitals and lose digits and the characters & < > = and ", while dots,
    // hyphens, slashes and blanks stay. Nothing is trimmed, so "Wr. Neustadt 2" keeps the blank
    // before its digit. The ß must stay as it is; full Unicode capitals would turn it into SS.
    const struct {
        const char* ein;
        const char* aus;
    } faelle[] = {
        {"Wr. Neustadt 2", "WR. NEUSTADT "},
        {"Groß-Enzersdorf", "GROß-ENZERSDORF"},
        {"Sankt Pölten/Land", "SANKT PÖLTEN/LAND"},
        {"A&B <x>=\"1\"", "AB X"},
    };
    // The input is added to the failure text because all rows share this one line and the loop
    // goes on after a mismatch.
    for (const auto& f : faelle)
        EXPECT_EQ(GemeindenameBereinigen(U(f.ein)), U(f.aus)) << f.ein;
}

} // namespace
