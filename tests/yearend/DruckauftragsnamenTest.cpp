// Every print family names its job after what it holds, so that a queue shows it and the PDF device
// files it under that name instead of "Orv.pdf", "Orv (2).pdf", ...: a table of the families, each
// printed through its own module as its window calls it.
#include "../print/Druckertest.h"

#include "Steuerelemente/PdfDateiname.h"
#include "monthend/Gewerkschaftslisten.h"
#include "monthend/KommunalsteuerDruck.h"
#include "monthend/Ueberweisungsliste.h"
#include "payroll/NettoBruttoBlatt.h"
#include "socialinsurance/Beitragsnachweisdruck.h"
#include "socialinsurance/Satzinhalt.h"
#include "yearend/JahressummenDruck.h"
#include "yearend/Lohnkontendruck.h"
#include "yearend/LohnzettelL16Druck.h"

#include <functional>

namespace {

// The expected titles contain umlauts, so the literals are read as UTF-8.
QString U(const char* s) { return QString::fromUtf8(s); }

// drucken prints one document on the given printer and reports success; titel is the exact job
// title expected afterwards, with slashes and colons still in it.
struct Druckfamilie {
    const char* name;
    std::function<bool(OrvDrucker&)> drucken;
    const char* titel;
};
// Without this overload GoogleTest would dump the bytes of the struct, std::function included,
// instead of the family's name.
void PrintTo(const Druckfamilie& f, std::ostream* os) { *os << f.name; }

// Each entry fills little more than the fields its title is made of and leaves lists and amounts
// empty or at their defaults. The families must therefore cope with empty data and still produce a
// page.
std::vector<Druckfamilie> familien()
{
    return {
        {"Beitragsnachweisung",
         [](OrvDrucker& d) {
             // The month is a number here and is padded for the title: 3 becomes 03/2010.
             Beitragsnachweisdruck::Statement s;
             s.monat = 3;
             s.jahr = 2010;
             s.kassenname = U("Steiermärkische");
             s.kontonummer = QStringLiteral("4711");
             return Beitragsnachweisdruck::StatementDrucken(d, s);
         },
         "Beitragsnachweisung Steiermärkische 4711 03/2010"},
        {"Korrekturbeleg",
         [](OrvDrucker& d) {
             // Unlike the statement above, the slip takes its month as text, already with two
             // digits.
             Beitragsnachweisdruck::Beleg b;
             b.monatText = QStringLiteral("03");
             b.jahr = 2010;
             b.kassenname = U("Wiener");
             b.kontonummer = QStringLiteral("123");
             return Beitragsnachweisdruck::BelegDrucken(d, b);
         },
         "Korrektur Beitragsnachweisung Wiener 123 03/2010"},
        {"Aenderungsliste",
         [](OrvDrucker& d) {
             Beitragsnachweisdruck::Aenderungsliste l;
             l.monat = 3;
             l.jahr = 2010;
             return Beitragsnachweisdruck::AenderungslisteDrucken(d, l);
         },
         "Änderungsmeldungen 03/2010"},
        {"Ueberweisungsliste",
         [](OrvDrucker& d) {
             // The title takes the bank's name and the issue date, not a payroll period.
             Ueberweisungsliste::Kopf k;
             k.bank.name = QStringLiteral("Erste Bank");
             k.ausstellungsdatum = QStringLiteral("31.03.2010");
             double summe = 0;
             return Ueberweisungsliste::Drucken(d, true, {}, k, summe);
         },
         "Überweisungsliste Erste Bank 31.03.2010"},
        {"Gewerkschaftsbeitragsliste",
         [](OrvDrucker& d) {
             // The caller supplies this title through Titel. It holds colons and an unpadded
             // month, so it is the case that tests the colon replacement in the file name.
             return Gewerkschaftslisten::Drucken(
                 d, {}, Gewerkschaftslisten::Titel(Gewerkschaftslisten::Liste::Gewerkschaft, 5, 2010, Lohnkontenabfrage::Alle),
                 true);
         },
         "Gewerkschaftsbeitragsliste Monat: 5 Jahr: 2010"},
        {"LohnzettelL16",
         [](OrvDrucker& d) {
             LohnzettelFolgedienstgeber::Formularwerte w;
             w.jahr = 2010;
             w.zuname = U("Müller");
             w.vorname = QStringLiteral("Anna");
             return LohnzettelL16Druck::Drucken(d, true, w, {});
         },
         "Lohnzettel L16 Müller Anna 2010"},
        {"Jahressummen",
         [](OrvDrucker& d) {
             // This family is printed in three steps: Beginnen opens the job, Zeichnen fills it
             // and Ende closes it. If opening fails, the entry reports false without drawing
             // anything.
             JahressummenDruck::Kopf k;
             k.jahr = 2010;
             k.ordner = 1;
             if (!JahressummenDruck::Beginnen(d, k))
                 return false;
             JahressummenDruck::Zeichnen(d, {}, {}, k);
             return d.Ende();
         },
         "Jahressummen 2010"},
        {"Lohnkonto",
         [](OrvDrucker& d) {
             // The name in the head already contains the employee number, so the title shows the
             // 12 once although dnNummer is set as well.
             Lohnkontendruck::Konto k;
             k.dnNummer = 12;
             k.jahr = 2010;
             k.kopf.name = QStringLiteral("12 Huber Anna");
             return Lohnkontendruck::Drucken(d, k, 1, 12);
         },
         "Lohnkonto 12 Huber Anna 2010"},
        {"Kommunalsteuererklaerung",
         [](OrvDrucker& d) {
             KommunalsteuerDruck::Erklaerungsseite s;
             s.gemeindeName = QStringLiteral("Graz");
             s.jahr = 2010;
             return KommunalsteuerDruck::Zeichnen(d, true, s);
         },
         "Kommunalsteuererklärung Graz 2010"},
        {"KommSt1",
         [](OrvDrucker& d) {
             KommunalsteuerDruck::KommSt1 f;
             f.kopf.gemeindeName = QStringLiteral("Graz");
             f.kopf.jahr = 2010;
             return KommunalsteuerDruck::KommSt1Zeichnen(d, true, f);
         },
         "KommSt 1 Graz 2010"},
        {"KommSt2",
         [](OrvDrucker& d) {
             // The title ends with the closing month 05-2010, where KommSt 1 has the year from the
             // head.
             KommunalsteuerDruck::KommSt2 f;
             f.kopf.gemeindeName = QStringLiteral("Graz");
             f.kopf.jahr = 2010;
             f.monatSchliessung = QStringLiteral("05-2010");
             return KommunalsteuerDruck::KommSt2Zeichnen(d, true, f);
         },
         "KommSt 2 Graz 05-2010"},
        {"Datensatzinhalt",
         [](OrvDrucker& d) {
             // The title names the record type in words: 202 appears as "Lohnzettel Finanz".
             Satzinhalt::Eingabe e;
             e.satzart = 202;
             return Satzinhalt::Zeichnen(d, true, e);
         },
         "Inhalt des Datensatzes Lohnzettel Finanz"},
        {"NettoBrutto",
         [](OrvDrucker& d) {
             // No month or year is set for this sheet, so its title carries only the person's
             // name.
             NettoBruttoBlatt::Blatt b;
             b.dn = QStringLiteral("Maria Muster");
             b.brutto = 2000;
             b.netto = 1500;
             return NettoBruttoBlatt::Zeichnen(d, true, b);
         },
         "Netto-Bruttoberechnung Maria Muster"},
    };
}

// ListendruckerTest already is a test fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second testing::Test base.
class Druckauftragsname : public orvtest::ListendruckerTest, public ::testing::WithParamInterface<Druckfamilie> {};

TEST_P(Druckauftragsname, NachSeinemInhalt)
{
    // Both assertions stop the test early, so a title is compared only for a job that was printed
    // and has at least one page.
    ASSERT_TRUE(GetParam().drucken(*dru));
    ASSERT_FALSE(dru->Auftrag().seiten.empty());
    EXPECT_EQ(dru->Auftrag().titel, U(GetParam().titel));
    // The file name equals the title except that "/" and ":" become "-": "03/2010" turns into
    // "03-2010" and "Monat: 5" into "Monat- 5". A new family whose title has other characters that
    // file names forbid needs this expectation extended.
    EXPECT_EQ(druck::PdfDateiname(dru->Auftrag().titel), U(GetParam().titel).replace(u'/', u'-').replace(u':', u'-'));
}

// Test names may hold only ASCII letters and digits, hence "Aenderungsliste" as the name beside
// the title "Änderungsmeldungen 03/2010".
INSTANTIATE_TEST_SUITE_P(Familien, Druckauftragsname, ::testing::ValuesIn(familien()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
