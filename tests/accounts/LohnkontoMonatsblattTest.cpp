// The month sheet: a table of months and the rows both grids show.
#include "OrvTest.h"

#include "accounts/LohnkontoMonatsblatt.h"
#include "Grundlagen/basStartWerte.h"
#include "masterdata/basLohnarten.h"

#include <functional>

namespace {

using LohnkontoMonatsblatt::BlattBauen;
using basLohnkonten::LohnkontoBetraege;

// The LohnkontoBetraege arrays take the month as second index, while the summed record holds one
// month only. A case must store its amounts at this index for them to reach the sheet.
constexpr int kMonat = 3;

// Options with character 32 (tax flag) and characters 72 and 73 (children).
QString einstellungen(QChar steuer, const QString& kinder = QStringLiteral("00"))
{
    // 73 characters are just enough for the two children digits at indexes 71 and 72, so the
    // replace below overwrites them without changing the length. Character 32 is index 31.
    QString e(73, QLatin1Char('0'));
    e[31] = steuer;
    e.replace(71, 2, kinder);
    return e;
}

// One sheet to build: `monat` fills two default-constructed records, and the two lists hold the
// expected rows in order, each as label, tab and formatted text. Amounts use the German format, as
// in 2.000,00.
struct BlattFall {
    const char* name;
    std::function<void(LohnkontoMonatSumme&, LohnkontoBetraege&)> monat;
    QStringList bn;
    QStringList steuern;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const BlattFall& f, std::ostream* os) { *os << f.name; }

// A plain month: 2,000.00 salary, 1,500.00 net, tax 100 not in the net (flag 1).
void gewoehnlich(LohnkontoMonatSumme& r, LohnkontoBetraege&)
{
    // Needed for any rows to appear: the empty-month case leaves this at its default and expects
    // both lists empty, although it sets tax days and a gross amount. With type 23 and no amounts,
    // the day and group rows already show up.
    r.Beschaeftigungsart = 1;
    r.Gehalt = 2000;
    r.BruttoLfd = 2000;
    r.LohnsteuerLfd = 100;
    r.SVLfd = 400;
    // The stored net is shown as it stands only with flag 1. With flag 0, or an options text too
    // short to hold the flag, the sheet adds the current tax back: 1,500.00 + 100.00 = 1,600.00.
    r.Netto = 1500;
    r.Lohnsteuertage = 30;
    r.SVTage = 30;
    r.Einstellungen = einstellungen(u'1');
}

// No group is set in the plain month, so its row shows two dashes and the lookup text from the
// test's lambda does not appear.
const QStringList kTexteGewoehnlich = {"Lohnsteuertage\t30", "SV-Tage\t30", "SV-Gruppe\t--"};

const std::vector<BlattFall>& faelle()
{
    // Built once on the first call and kept for the whole run, so the returned reference stays
    // valid while GoogleTest copies the cases out.
    static const std::vector<BlattFall> f = {
        {"LeererMonat", [](LohnkontoMonatSumme& r, LohnkontoBetraege&) { r.Lohnsteuertage = 30; r.BruttoLfd = -5; }, {}, {}},
        {"Art23OhneBetrag",
         [](LohnkontoMonatSumme& r, LohnkontoBetraege&) { r.Beschaeftigungsart = 23; },
         {},
         {"Lohnsteuertage\t0", "SV-Tage\t0", "SV-Gruppe\t--"}},
        {"Gewoehnlich_SteuerNichtImNetto", gewoehnlich,
         {"Gehalt\t2.000,00", "B R U T T O\t2.000,00", "Lohnsteuer lfd.\t100,00", "SV lfd.\t400,00", "N E T T O\t1.500,00"},
         kTexteGewoehnlich},
        {"Steuerflag0_SteuerImNetto",
         [](LohnkontoMonatSumme& r, LohnkontoBetraege& b) { gewoehnlich(r, b); r.Einstellungen = einstellungen(u'0'); },
         {"Gehalt\t2.000,00", "B R U T T O\t2.000,00", "Lohnsteuer lfd.\t100,00", "SV lfd.\t400,00", "N E T T O\t1.600,00"},
         kTexteGewoehnlich},
        {"KurzeEinstellungen_SteuerImNetto",
         [](LohnkontoMonatSumme& r, LohnkontoBetraege& b) { gewoehnlich(r, b); r.Einstellungen = QStringLiteral("11"); },
         {"Gehalt\t2.000,00", "B R U T T O\t2.000,00", "Lohnsteuer lfd.\t100,00", "SV lfd.\t400,00", "N E T T O\t1.600,00"},
         kTexteGewoehnlich},
        {"Korrektur_negativ_AufrollungUmgedreht",
         [](LohnkontoMonatSumme& r, LohnkontoBetraege& b) {
             // Starts from the plain month and changes only what the case is about. The gross row
             // stays at 2,000.00 despite the negative salary, because it comes from BruttoLfd and
             // is not added up from the rows above it.
             gewoehnlich(r, b);
             r.Gehalt = -200;
             // Stored as +30 and shown as -30,00: the sheet turns the sign of this amount.
             r.LohnsteuerAufrollung = 30;
             // Negative values here and in UBahn give no row, while the salary of -200 does. The
             // positive counterparts, 10 and 2 in later cases, do appear.
             r.ALVRueckverrechnung2007 = -5;
             r.UBahn = -2;
         },
         {"Gehalt\t-200,00", "B R U T T O\t2.000,00", "Lohnsteuer lfd.\t100,00", "Lohnst. aus Aufrollung\t-30,00",
          "SV lfd.\t400,00", "N E T T O\t1.500,00"},
         kTexteGewoehnlich},
        {"Zahlbetrag_mitAkontoUndFamilienbeihilfe",
         [](LohnkontoMonatSumme& r, LohnkontoBetraege& b) {
             // The net row adds the advance back: 1,500.00 + 300.00 = 1,800.00. The payout then
             // takes it off again and adds the other two: 1,800.00 - 300.00 + 105.40 + 10.00 =
             // 1,615.40. Without such items there is no payout row at all.
             gewoehnlich(r, b);
             r.EinbehaltBetrag[0] = 300;
             b.Zusatz[6][kMonat] = 105.4;
             r.ALVRueckverrechnung2007 = 10;
         },
         {"Gehalt\t2.000,00", "B R U T T O\t2.000,00", "Lohnsteuer lfd.\t100,00", "SV lfd.\t400,00", "N E T T O\t1.800,00",
          "Akonto lfd.Bezug\t300,00", "Familienbeihilfe\t105,40", "ALV Rück.\t10,00", "ZAHLBETRAG\t1.615,40"},
         kTexteGewoehnlich},
        {"Kinder02",
         [](LohnkontoMonatSumme& r, LohnkontoBetraege& b) { gewoehnlich(r, b); r.Einstellungen = einstellungen(u'1', QStringLiteral("02")); },
         {"Gehalt\t2.000,00", "B R U T T O\t2.000,00", "Lohnsteuer lfd.\t100,00", "SV lfd.\t400,00", "N E T T O\t1.500,00"},
         {"Lohnsteuertage\t30", "Anzahl Kinder: \t2", "SV-Tage\t30", "SV-Gruppe\t--"}},
        {"KinderLeerzeichen_keineZeile",
         [](LohnkontoMonatSumme& r, LohnkontoBetraege& b) { gewoehnlich(r, b); r.Einstellungen = einstellungen(u'1', QStringLiteral("  ")); },
         {"Gehalt\t2.000,00", "B R U T T O\t2.000,00", "Lohnsteuer lfd.\t100,00", "SV lfd.\t400,00", "N E T T O\t1.500,00"},
         kTexteGewoehnlich},
        {"Version20072_alteRegel",
         [](LohnkontoMonatSumme& r, LohnkontoBetraege& b) { gewoehnlich(r, b); r.SVGruppe = 30; r.ProgrammVersion = QStringLiteral("20072"); },
         {"Gehalt\t2.000,00", "B R U T T O\t2.000,00", "Lohnsteuer lfd.\t100,00", "SV lfd.\t400,00", "N E T T O\t1.500,00"},
         {"Lohnsteuertage\t30", "SV-Tage\t30", "SV-Gruppe\tALT30/3"}},
        {"Version20073_neueRegel",
         [](LohnkontoMonatSumme& r, LohnkontoBetraege& b) { gewoehnlich(r, b); r.SVGruppe = 30; r.ProgrammVersion = QStringLiteral("20073"); },
         {"Gehalt\t2.000,00", "B R U T T O\t2.000,00", "Lohnsteuer lfd.\t100,00", "SV lfd.\t400,00", "N E T T O\t1.500,00"},
         {"Lohnsteuertage\t30", "SV-Tage\t30", "SV-Gruppe\tNEU30/3"}},
        {"StundenLohnartenUndBemessungen",
         [](LohnkontoMonatSumme& r, LohnkontoBetraege& b) {
             gewoehnlich(r, b);
             // With the salary at zero its row disappears, and the hours amounts open the list
             // instead.
             r.Gehalt = 0;
             // Slot 0 is labelled "Lohn" on the sheet, not with its entry in gStundenarten; slot 2
             // does take its name from that list.
             b.Stunden[0][kMonat] = 1800;
             b.Stunden[2][kMonat] = 200;
             b.Lohnarten[12][kMonat] = 155;
             b.Lohnarten[12][kMonat + 1] = 999;  // another month
             r.BemessungSVlfd = 2000;
             // One stored value feeds two rows: the assessment base as it stands, and the
             // contribution at the rate in Umfeld, 2,000.00 x 1.53 % = 30.60.
             r.Mitarbeitervorsorgebeitrag = 2000;
             r.UBahn = 2;
             r.BasisUeberstunden = 12.5;
         },
         {"Lohn\t1.800,00", "Krankheit\t200,00", "Fahrtkosten\t155,00", "B R U T T O\t2.000,00", "Lohnsteuer lfd.\t100,00",
          "SV lfd.\t400,00", "N E T T O\t1.500,00"},
         {"Bem.SV lfd.Bezug\t2.000,00", "Bem. Mitarbeitervorsorgebeitrag\t2.000,00", "Basis Überstunden\t12,50",
          "Mitarbeitervorsorgebeitrag\t30,60", "U-Bahn-Abgabe\t2,00", "Lohnsteuertage\t30", "SV-Tage\t30", "SV-Gruppe\t--"}},
    };
    return f;
}

// Takes the parameter through WithParamInterface because OrvTest already brings the GoogleTest
// base class; TestWithParam would add it a second time.
class Monatsblatt : public orvtest::OrvTest, public ::testing::WithParamInterface<BlattFall> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // The texts set below are global and outlive a test. Clearing comes first so that it
        // cannot remove the name given to pay type 12.
        basLohnarten::LohnartenLeeren();
        gLohnartBezeichnung[12] = QStringLiteral("Fahrtkosten");
        // The position in this list is the slot number in LohnkontoBetraege::Stunden, so
        // reordering it changes the labels the cases expect. The same holds for the texts below
        // and Zusatz, where slot 6 is "Familienbeihilfe".
        gStundenarten = {"Normalstunden", "Urlaubsentgelt", "Krankheit", "Unfall", "Arzt/Behörden",
                         "Schlechtw.Entsch.", "Diff. Schlechtwetter", "Zeitausgleich", "Teilentgelt"};
        gLohnkontoZusatztexte = {"Nachzlg./Vergleichss.", "Auslandstätigkeit", "Auslandstätigkeit nach § 3", "§ 3 / 15",
                                 "§ 3 übrige", "SZ Auslandstätigkeit", "Familienbeihilfe", "Kinderabsetzbetrag"};
    }
    void TearDown() override
    {
        // Leaves no pay-type names behind for later tests in the same process.
        basLohnarten::LohnartenLeeren();
        OrvTest::TearDown();
    }
};

TEST_P(Monatsblatt, Tabelle)
{
    LohnkontoMonatSumme r;
    LohnkontoBetraege b;
    GetParam().monat(r, b);
    LohnkontoMonatsblatt::Umfeld u;
    u.BeitragssatzMV = 1.53;
    // Stands in for the group lookup and writes its arguments into the text, so the row shows
    // which rule was asked for: group 30 in month 3 gives "ALT30/3" for program version 20072 and
    // "NEU30/3" from 20073.
    u.SVGruppenkennung = [](int gruppe, int monat, bool alt) {
        return QStringLiteral("%1%2/%3").arg(alt ? "ALT" : "NEU").arg(gruppe).arg(monat);
    };
    const auto blatt = BlattBauen(r, kMonat, b, u);
    // Compares whole lists, so a missing row, an extra row or a changed order fails as well as a
    // wrong amount.
    EXPECT_EQ(blatt.ZeilenBN(), GetParam().bn);
    EXPECT_EQ(blatt.ZeilenSteuern(), GetParam().steuern);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Monatsblatt, ::testing::ValuesIn(faelle()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
