// The intake of the pay lines: what the window holds goes into the month record and its running
// bases.
#include "LohnlaufTestbasis.h"

#include "Grundlagen/basLohn.h"
#include "payroll/basLohnzeilen.h"
#include "platform/vb.h"

namespace {

using orvtest::LohnlaufTest;
using orvtest::TestLohnart;

// The fixture adds one step to the shared payroll fixture. A test first fills the window fields
// (txt..., lbl..., chk..., fgrLohnarten), the state *z, the month record and the catalogue stub,
// then calls uebernehmen() and reads the bases back. What is set after the call has no effect
// until the next one, which several tests use to change one input and take the lines in again.
class Lohnzeilen : public LohnlaufTest {
protected:
    // An ASSERT in a helper leaves the helper, not the test: after a failed intake the caller's
    // expectations still run, so the first failure in the log is the one to read.
    void uebernehmen() { ASSERT_TRUE(basLohnzeilen::EingabenUebernehmen(*z, dienste)); }
};

// A salary is the plain case: one line of 2,000 without special duties must reach the gross and
// the listed bases unreduced. Later tests show the lines that reach some of them only.
TEST_F(Lohnzeilen, GehaltGehtInAlleLaufendenBasen)
{
    z->txtGehalt = "2000";
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().Gehalt, 2000);
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, 2000);
    EXPECT_DOUBLE_EQ(monat().BemessungSVlfd, 2000);
    EXPECT_DOUBLE_EQ(monat().BemessungLohnsteuerLfd, 2000);
    EXPECT_DOUBLE_EQ(monat().BemessungDB, 2000);
    EXPECT_DOUBLE_EQ(monat().BemessungDZ, 2000);
    EXPECT_DOUBLE_EQ(monat().BemessungKommunalsteuer, 2000);
    EXPECT_DOUBLE_EQ(monat().FuerSechstel, 2000);
    EXPECT_DOUBLE_EQ(monat().Mitarbeitervorsorgebeitrag, 2000);
    EXPECT_DOUBLE_EQ(monat().BasisSZBerechnung, 2000);
    EXPECT_DOUBLE_EQ(z->mEingabenSumme, 2000);
    EXPECT_DOUBLE_EQ(z->mNormaleBemessungLohnsteuer, 2000);
}

TEST_F(Lohnzeilen, TeilentgeltSVFreiBleibtAusDerSVBasis)
{
    // Gross and tax base take both parts, 1,000 + 400 + 300 = 1,700. The SV base and the provision
    // base leave out the 300: 1,000 + 400 = 1,400.
    z->txtGehalt = "1000";
    z->txtTeilentgeltAngestelltePfl = "400";
    z->txtTeilentgeltAngestellteFrei = "300";
    z->txtTageTeilentgeltAngPfl = "10";
    z->txtTageTeilentgeltAngFrei = "5";
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().TeilentgeltBetrag[0], 400);
    EXPECT_DOUBLE_EQ(monat().TeilentgeltBetrag[1], 300);
    EXPECT_EQ(monat().TeilentgeltTage[0], 10);
    EXPECT_EQ(monat().TeilentgeltTage[1], 5);
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, 1700);
    EXPECT_DOUBLE_EQ(monat().BemessungSVlfd, 1400);
    EXPECT_DOUBLE_EQ(monat().Mitarbeitervorsorgebeitrag, 1400);
    EXPECT_DOUBLE_EQ(monat().BemessungLohnsteuerLfd, 1700);
}

// Worker hours: each kind from its label's sum; normal hours are not counted as "taxable pay
// types", the bad-weather difference is no gross at all.
TEST_F(Lohnzeilen, StundenartenDerArbeiter)
{
    // The SV group is held both in the state and in the month record; the worker tests set the two
    // alike so that they do not contradict each other.
    z->mSVGruppe = kArbeiter;
    monat().SVGruppe = kArbeiter;
    // The rate stored under code 406 is the percentage applied to the bad-weather difference
    // further down.
    gBeitragssatzDNCode[406] = 0.7;
    z->txtNormalstunden = "100";
    z->txtBetragNormalstunden = "12,50";
    // The labels hold text as the window formats it: a leading blank, a point for thousands and a
    // decimal comma. The intake has to read " 1.250,00" as 1250.
    z->lblSummeNormalstunden = " 1.250,00";
    z->txtKrankheit = "8";
    z->txtBetragKrankheit = "12,50";
    z->lblSummeKrankheit = " 100,00";
    z->txtDiffSchlechtwetter = "10";
    z->txtBetragDiffSchlechtwetter = "5";
    z->lblSummeDiffSchlechtwetter = " 50,00";
    gAbrechnungsjahr = 2009;
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().StundenMenge[0], 100);
    EXPECT_DOUBLE_EQ(monat().StundenSatz[0], 12.5);
    EXPECT_DOUBLE_EQ(monat().StundenBetrag[0], 1250);
    EXPECT_DOUBLE_EQ(monat().StundenBetrag[2], 100);
    EXPECT_DOUBLE_EQ(monat().StundenBetrag[6], 50);
    // 1,250 normal hours + 100 sick pay = 1,350. The difference of 50 is stored with its hours but
    // stays out of the gross and of the input sum.
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, 1350);
    EXPECT_DOUBLE_EQ(z->mEingabenSumme, 1350);
    EXPECT_DOUBLE_EQ(monat().LohnartenSteuerpflichtig, 100);
    EXPECT_DOUBLE_EQ(monat().BemessungDifferenzSchlechtwetter, 50);
    // Up to 2009 the employer takes over the employee's bad-weather contribution: 50 x 0.7 %.
    EXPECT_DOUBLE_EQ(z->mDGUebernommeneSV, 0.35);
    // The contribution taken over counts as a benefit for the levies and the sixth, 1,350 + 0.35,
    // while the SV base below stays at 1,350.
    EXPECT_DOUBLE_EQ(monat().BemessungDB, 1350.35);
    EXPECT_DOUBLE_EQ(monat().BemessungDZ, 1350.35);
    EXPECT_DOUBLE_EQ(monat().BemessungKommunalsteuer, 1350.35);
    EXPECT_DOUBLE_EQ(monat().FuerSechstel, 1350.35);
    EXPECT_DOUBLE_EQ(monat().BemessungSVlfd, 1350);
}

struct SchlechtwetterFall {
    int jahr;
    const char* summe;
    double differenz;
    double uebernommen;
};

// The name becomes the suffix of the generated test, so it may hold only letters, digits and
// underscores and must differ between rows; a second row for the same year would need another
// name.
std::string FallName(const SchlechtwetterFall& f) { return "Jahr" + std::to_string(f.jahr); }
// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const SchlechtwetterFall& f, std::ostream* os) { *os << FallName(f); }

class Schlechtwetter : public Lohnzeilen, public ::testing::WithParamInterface<SchlechtwetterFall> {};

// No other pay is entered, so the levy base consists of the contribution taken over alone and the
// gross must stay 0.
TEST_P(Schlechtwetter, DifferenzNachJahr)
{
    const SchlechtwetterFall& f = GetParam();
    gAbrechnungsjahr = f.jahr;
    gBeitragssatzDNCode[406] = 0.7;
    z->mSVGruppe = kArbeiter;
    monat().SVGruppe = kArbeiter;
    z->lblSummeDiffSchlechtwetter = f.summe;
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().BemessungDifferenzSchlechtwetter, f.differenz);
    EXPECT_DOUBLE_EQ(z->mDGUebernommeneSV, f.uebernommen);
    EXPECT_DOUBLE_EQ(monat().BemessungDB, f.uebernommen);
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, 0);
}

// The rows stand in pairs on both sides of a change. In 2001 the difference 2.50 is rounded to 3,
// and 3 x 0.7 % = 0.021 gives 0.02; in 2002 it stays 2.50, and 0.0175 gives 0.02 as well. In 2009
// 100 x 0.7 % = 0.70 is taken over, in 2010 nothing, though the difference itself is still
// recorded.
INSTANTIATE_TEST_SUITE_P(Jahre, Schlechtwetter,
                         ::testing::Values(SchlechtwetterFall{2001, " 2,50", 3, 0.02},
                                           SchlechtwetterFall{2002, " 2,50", 2.5, 0.02},
                                           SchlechtwetterFall{2009, " 100,00", 100, 0.7},
                                           SchlechtwetterFall{2010, " 100,00", 100, 0}),
                         [](const auto& info) { return FallName(info.param); });

TEST_F(Lohnzeilen, FreieLohnartenNachKatalog)
{
    // The initialisers are positional: first the group of the pay type, then its duty flags,
    // starting with SV, income tax and DB. Type 30 shows the order: its 70 enters the SV and DB
    // bases but not the tax base.
    ordner.lohnarten[10] = TestLohnart{1, true, true, true, true, true, false};   // ordinary
    ordner.lohnarten[20] = TestLohnart{2, false, false, false, false, false, false};  // tax-free allowance
    ordner.lohnarten[30] = TestLohnart{4, true, false, true, false, false, false};  // no gross
    ordner.lohnarten[40] = TestLohnart{3, false, false, false, false, false, false};  // § 26
    z->fgrLohnarten[1] = {"10", "Zulage", "1", "100", "100"};
    z->fgrLohnarten[2] = {"20", "Erschwernis", "1", "50", "50"};
    // A row with number 0 is passed over even with an amount in it; 999 would show up at once in
    // the sums below.
    z->fgrLohnarten[3] = {"0", "", "", "", "999"};  // skipped
    z->fgrLohnarten[4] = {"30", "Sachwert", "1", "70", "70"};
    z->fgrLohnarten[9] = {"40", "Reise", "2", "15", "30"};
    uebernehmen();
    // Grid rows count from 1 and the record's slots from 0, so row 9 lands in slot 8. The skipped
    // row 3 leaves slot 2 empty; later rows do not move up.
    EXPECT_EQ(monat().LohnartNummer[0], 10);
    EXPECT_EQ(monat().LohnartNummer[2], 0);
    EXPECT_EQ(monat().LohnartNummer[3], 30);
    EXPECT_EQ(monat().LohnartNummer[8], 40);
    EXPECT_DOUBLE_EQ(monat().LohnartMenge[8], 2);
    EXPECT_DOUBLE_EQ(monat().LohnartSatz[8], 15);
    EXPECT_DOUBLE_EQ(monat().LohnartBetrag[8], 30);
    // The gross has all lines but group 4; the bases have only what the catalogue flags name.
    EXPECT_DOUBLE_EQ(z->mEingabenSumme, 180);
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, 180);
    EXPECT_DOUBLE_EQ(monat().BemessungSVlfd, 100 + 70);
    EXPECT_DOUBLE_EQ(monat().Mitarbeitervorsorgebeitrag, 100 + 70);
    EXPECT_DOUBLE_EQ(monat().BemessungLohnsteuerLfd, 100);
    EXPECT_DOUBLE_EQ(monat().LohnartenSteuerpflichtig, 100);
    EXPECT_DOUBLE_EQ(monat().BemessungDB, 100 + 70);
    EXPECT_DOUBLE_EQ(monat().BemessungDZ, 100);
    EXPECT_DOUBLE_EQ(monat().BemessungKommunalsteuer, 100);
    EXPECT_DOUBLE_EQ(monat().SteuerfreieZuschlaege, 50);
    EXPECT_DOUBLE_EQ(monat().Paragraph26, 30);
    // The sixth takes the ordinary line and the tax-free allowance, but neither the § 26 line of
    // 30 nor the 70 without gross.
    EXPECT_DOUBLE_EQ(monat().FuerSechstel, 100 + 50);
}

TEST_F(Lohnzeilen, SachbezuegeNachIhrenPflichten)
{
    z->txtGehalt = "1000";
    // The first digit marks the income tax duty, the second the SV duty. So 100 + 20 = 120 are
    // taxable and 100 + 3 = 103 liable to SV, and the bases are these sums on top of the salary.
    // The gross stays 1,000, as a benefit in kind is not paid out.
    monat().PflichtenSachbezug = {"11", "10", "01"};
    z->txtBetragSachbezug = {"100", "20", "3"};
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().SachbezugBetrag[0], 100);
    EXPECT_DOUBLE_EQ(monat().SachbezugLohnsteuerpflichtig, 120);
    EXPECT_DOUBLE_EQ(monat().SachbezugSVPflichtig, 103);
    EXPECT_DOUBLE_EQ(monat().BemessungSVlfd, 1103);
    EXPECT_DOUBLE_EQ(monat().Mitarbeitervorsorgebeitrag, 1103);
    EXPECT_DOUBLE_EQ(monat().BemessungLohnsteuerLfd, 1120);
    EXPECT_DOUBLE_EQ(monat().BemessungDB, 1120);
    EXPECT_DOUBLE_EQ(monat().FuerSechstel, 1120);
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, 1000);
}

TEST_F(Lohnzeilen, SelteneZahlungen)
{
    z->txtGehalt = "1000";
    z->txtAuslandstaetigkeitBis1Monat = "100";
    z->txtAuslandstaetigkeitUeber1Monat = "200";
    z->txtPar3Abs15 = "30";
    // With this box ticked the 30 of txtPar3Abs15 counts for the SV base; the 40 of txtUebrigePar3
    // does not.
    z->chkSVPar3Ziff15 = true;
    z->txtUebrigePar3 = "40";
    z->txtSZAuslandstaetigkeit = "50";
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().ZusatzBetrag[1], 100);
    EXPECT_DOUBLE_EQ(monat().ZusatzBetrag[5], 50);
    // 1,000 + 100 + 200 + 30 + 40 + 50 = 1,420: the gross has the whole set, while the bases below
    // pick from it. The 50 is in the provision base but not in the running SV base, and the tax
    // base adds just the 100 of the stay up to one month.
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, 1420);
    EXPECT_DOUBLE_EQ(monat().BemessungSVlfd, 1000 + 100 + 200 + 30);
    EXPECT_DOUBLE_EQ(monat().Mitarbeitervorsorgebeitrag, 1000 + 100 + 200 + 50 + 30);
    EXPECT_DOUBLE_EQ(monat().BemessungLohnsteuerLfd, 1100);
    EXPECT_DOUBLE_EQ(monat().LohnartenSteuerpflichtig, 100);
    EXPECT_DOUBLE_EQ(monat().Paragraph3, 70);
    EXPECT_DOUBLE_EQ(monat().Auslandstaetigkeit, 200);
    EXPECT_DOUBLE_EQ(monat().FuerSechstel, 1100 + 30);
    EXPECT_DOUBLE_EQ(z->mEingabenSumme, 1420);
}

TEST_F(Lohnzeilen, OhneSVGruppeKeineSVBemessung)
{
    // Group 0 switches off the SV base alone; the tax base still gets the full salary.
    z->mSVGruppe = 0;
    z->txtGehalt = "1500";
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().BemessungSVlfd, 0);
    EXPECT_DOUBLE_EQ(monat().BemessungLohnsteuerLfd, 1500);
}

TEST_F(Lohnzeilen, NegativeLohnsteuerbasisWirdNull)
{
    // The type carries the tax flag alone, so 100 - 500 = -400 would be the tax base. That base is
    // floored at 0, whereas the gross keeps the negative amount.
    ordner.lohnarten[15] = TestLohnart{0, false, true, false, false, false, false};
    z->txtGehalt = "100";
    z->fgrLohnarten[1] = {"15", "Rückverrechnung", "1", "-500", "-500"};
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().BemessungLohnsteuerLfd, 0);
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, -400);
}

TEST_F(Lohnzeilen, AbgabenbasenOhnePflicht)
{
    z->txtGehalt = "1000";
    // The two switches act on their own base only: DZ stays at 1,000 although DB is off.
    z->mDBRechnen = 0;
    z->mKommunalsteuerRechnen = 0;
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().BemessungDB, 0);
    EXPECT_DOUBLE_EQ(monat().BemessungDZ, 1000);
    EXPECT_DOUBLE_EQ(monat().BemessungKommunalsteuer, 0);

    // The switches go back on here, so the zeros in DB and DZ come from neugruendung alone. The
    // municipal tax is not touched by it.
    ordner.neugruendung = -1;
    z->mDBRechnen = z->mKommunalsteuerRechnen = 1;
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().BemessungDB, 0);
    EXPECT_DOUBLE_EQ(monat().BemessungDZ, 0);
    EXPECT_DOUBLE_EQ(monat().BemessungKommunalsteuer, 1000);

    z->mSVGruppenwechsel = 2;
    // The leftover 77 shows that the intake writes the 0 itself and does not just skip the field.
    monat().BemessungKommunalsteuer = 77;
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().BemessungKommunalsteuer, 0);
}

TEST_F(Lohnzeilen, LehrzeitendeNimmtVorherigeSVBasisAusDerKommunalsteuer)
{
    ordner.gemeindeLehrlingeFrei = 0;
    z->mLehrzeitende = 1;
    z->txtGehalt = "1000";
    // The SV base from before the end of the apprenticeship is recorded and taken off the
    // municipal tax base: 1,000 - 400 = 600.
    z->txtSVBemessungVorher = "400";
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().BemessungSVVorher, 400);
    EXPECT_DOUBLE_EQ(monat().BemessungKommunalsteuer, 600);
}

// gehaltFeld is the text in the window, gehaltStamm the salary of the master data; basis is the
// expected base for special payments, in the state as well as in the month record.
struct AustrittFall {
    const char* name;
    QDate austritt;
    const char* gehaltFeld;
    double gehaltStamm;
    double basis;
};

void PrintTo(const AustrittFall& f, std::ostream* os) { *os << f.name; }

class SZBasisBeimAustritt : public Lohnzeilen, public ::testing::WithParamInterface<AustrittFall> {};

TEST_P(SZBasisBeimAustritt, NachAustrittstag)
{
    const AustrittFall& f = GetParam();
    z->mAustritt = f.austritt;
    z->mGehaltStamm = f.gehaltStamm;
    // Fallback for a leaver with neither a typed salary nor one in the master data: 10 x 173 hours
    // = 1,730. In the other rows a salary comes first.
    z->mStundensatz = 10;
    z->mStundenMonatlich = 173;
    z->txtGehalt = f.gehaltFeld;
    z->txtAnzahlStunden = "";
    uebernehmen();
    EXPECT_DOUBLE_EQ(z->mBasisSZBerechnung, f.basis);
    EXPECT_DOUBLE_EQ(monat().BasisSZBerechnung, f.basis);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, SZBasisBeimAustritt,
    ::testing::Values(
        // leaving on the 1st: the gross
        AustrittFall{"AmErstenDasBrutto", QDate(2010, 3, 1), "1000", 3000, 1000},
        AustrittFall{"GetipptesGehalt", QDate(2010, 3, 15), "1000", 3000, 1000},
        AustrittFall{"GehaltDerStammdaten", QDate(2010, 3, 15), "", 3000, 3000},
        // the year is not compared
        AustrittFall{"MonatEinesAnderenJahres", QDate(2009, 3, 15), "", 3000, 3000},
        AustrittFall{"StundenlohnDerStammdaten", QDate(2010, 3, 15), "", 0, 1730},
        // leaving in a later month: the gross of this one
        AustrittFall{"InEinemSpaeterenMonat", QDate(2010, 4, 15), "1000", 3000, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// stamm 1 asks for the automatic 1 %, 0 leaves the amount to the window text getippt. vorher is
// what the month record already holds; its 9 makes a kept amount distinguishable from a cleared
// one.
struct GewerkschaftFall {
    const char* name;
    double stamm;
    const char* getippt;
    double vorher;
    double erwartet;
};

void PrintTo(const GewerkschaftFall& f, std::ostream* os) { *os << f.name; }

class Gewerkschaft : public Lohnzeilen, public ::testing::WithParamInterface<GewerkschaftFall> {};

TEST_P(Gewerkschaft, BeitragNachEingabe)
{
    const GewerkschaftFall& f = GetParam();
    z->txtGehalt = "2500";
    z->mGewerkschaftStamm = f.stamm;
    z->txtGewerkschaft = f.getippt;
    monat().Gewerkschaft = f.vorher;
    // The ceiling for the automatic amount; the last two rows of the table depend on it.
    ordner.grenzbeitragAngestellte = 20;
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().Gewerkschaft, f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Gewerkschaft,
    ::testing::Values(GewerkschaftFall{"GetippterBeitrag", 0, "12,50", 9, 12.5},
                      // 1.00 or less is not taken
                      GewerkschaftFall{"EinsBleibtUnberuecksichtigt", 0, "1", 9, 9},
                      GewerkschaftFall{"UnterEinsBleibtUnberuecksichtigt", 0, "0,5", 9, 9},
                      GewerkschaftFall{"NullLoeschtDenBeitrag", 0, "0", 9, 0},
                      // the window shows 0 as an empty field
                      GewerkschaftFall{"LeerLoeschtDenBeitrag", 0, "", 9, 0},
                      // 1 % of 2500 = 25, cut to the limit
                      GewerkschaftFall{"EinProzentBisZurGrenze", 1, "", 0, 20},
                      GewerkschaftFall{"EinProzentUebergehtGetipptes", 1, "99", 0, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lohnzeilen, AutomatischeGewerkschaftUndBRU)
{
    z->txtGehalt = "1234,56";
    z->mGewerkschaftStamm = 1;
    z->mBRUStamm = 0.5;
    // Builds 26 zeros and a 1, which puts the mark in the 27th place of the settings string; in a
    // plain literal the position would be easy to miscount.
    z->mEinstellungenStamm = QString(26, QLatin1Char('0')) + QStringLiteral("1");
    uebernehmen();
    // 1 % of 1,234.56 = 12.3456 and 0.5 % = 6.1728, both rounded to the cent.
    EXPECT_DOUBLE_EQ(monat().Gewerkschaft, 12.35);
    EXPECT_DOUBLE_EQ(monat().BRU, 6.17);

    // With this value set the result is 5 in place of the calculated 6.17.
    ordner.bru = 5;
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().BRU, 5);

    // Without SV days both contributions drop to 0, although the rates and the gross are unchanged
    // from the intake before.
    z->mOhneSVTage = -1;
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().Gewerkschaft, 0);
    EXPECT_DOUBLE_EQ(monat().BRU, 0);
}

TEST_F(Lohnzeilen, EinbehalteUndAutomatischeExekution)
{
    z->txtEinbehalte = {"100", "50", "", "", "", "7"};
    z->txtTextEinbehalt[5] = "Darlehen";
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().EinbehaltBetrag[0], 100);
    EXPECT_DOUBLE_EQ(monat().EinbehaltBetrag[1], 50);
    EXPECT_DOUBLE_EQ(monat().EinbehaltBetrag[5], 7);
    EXPECT_EQ(monat().EinbehaltText[5], "Darlehen");

    // Slot 1 is the one the garnishment calculation writes. With the automatic garnishment on, the
    // 50 still in the window must not overwrite the 321.09 recorded there.
    z->mExekution = 1;
    monat().EinbehaltBetrag[1] = 321.09;
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().EinbehaltBetrag[1], 321.09);
}

TEST_F(Lohnzeilen, NurSZLeertDenLaufendenBezug)
{
    monat().Gehalt = 2000;
    monat().Gewerkschaft = 10;
    monat().Lohnausgleich = 300;
    // Distinct values per slot, so that a wrong index shows. Slots 8 and 9 survive the clearing; 0
    // to 7 and 10 do not.
    monat().ZusatzBetrag = {1, 2, 3, 4, 5, 6, 7, 8, 308, 309, 10};
    monat().EinbehaltBetrag[3] = 40;
    z->txtMitteilungenUrlaub = "Urlaub";
    z->txtGehalt = "2000";
    // Marks the month as special payments only: the record's running pay is emptied, and the 2,000
    // typed in the window is not taken either.
    z->chkUmfang = true;
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().Gehalt, 0);
    EXPECT_DOUBLE_EQ(monat().Gewerkschaft, 0);
    EXPECT_DOUBLE_EQ(monat().Lohnausgleich, 0);
    EXPECT_DOUBLE_EQ(monat().EinbehaltBetrag[3], 0);
    for (int i = 0; i <= 7; ++i)
        EXPECT_DOUBLE_EQ(monat().ZusatzBetrag[i], 0) << i;
    EXPECT_DOUBLE_EQ(monat().ZusatzBetrag[8], 308);
    EXPECT_DOUBLE_EQ(monat().ZusatzBetrag[9], 309);
    EXPECT_DOUBLE_EQ(monat().ZusatzBetrag[10], 0);
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, 0);
    EXPECT_TRUE(z->txtMitteilungenUrlaub.isEmpty());
}

TEST_F(Lohnzeilen, ZweimalGibtDasselbe)
{
    ordner.lohnarten[10] = TestLohnart{1, true, true, true, true, true, true};
    z->mUZWRSonstiges = "000000001";
    z->txtGehalt = "1800";
    z->fgrLohnarten[1] = {"10", "Zulage", "1", "100", "100"};
    z->txtUeb50 = "4";
    monat().BasisUeberstunden = 10;
    // The overtime rates are derived from the base just set, so this call has to follow the
    // assignment and come before the intake.
    lohnkonto::UeberstundensaetzeAbleiten(monat());
    z->txtBetragSachbezug[0] = "50";
    monat().PflichtenSachbezug[0] = "11";
    uebernehmen();
    // This must be a copy. A reference would compare the record with itself after the second
    // intake and could not show a sum that had been added up twice.
    const LohnkontoMonat erstes = monat();
    const double summe = z->mEingabenSumme;
    uebernehmen();
    EXPECT_EQ(monat(), erstes);
    EXPECT_DOUBLE_EQ(z->mEingabenSumme, summe);
    // 1,800 + 100 = 1,900; the 50 in kind is not part of this base.
    EXPECT_DOUBLE_EQ(z->mBasisSZBerechnung, 1900);
}

TEST_F(Lohnzeilen, LohnausgleichUndTage)
{
    gAbrechnungsjahr = 2009;
    monat().Lohnausgleich = 500;
    z->mDNSatzOhneUmlagen = 18.07;
    z->mLohnsteuertageGeladen = 20;
    z->txtGehalt = "1000";
    uebernehmen();
    // 500 x 18.07 % = 90.35. The sixth gets salary, compensation and this contribution; the gross
    // gets the first two.
    EXPECT_DOUBLE_EQ(z->mSVLohnausgleich, 90.35);
    EXPECT_DOUBLE_EQ(monat().FuerSechstel, 1500 + 90.35);
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, 1500);
    EXPECT_EQ(monat().Lohnsteuertage, 20);

    // The days loaded with the month (20) apply until mFallweise is set; then the typed 3 replaces
    // them.
    z->mFallweise = 1;
    z->txtTage = "3";
    uebernehmen();
    EXPECT_EQ(monat().Lohnsteuertage, 3);

    // With the year 2010 the contribution on the same compensation is 0; the intake has to reset
    // the 90.35 left from before.
    gAbrechnungsjahr = 2010;
    uebernehmen();
    EXPECT_DOUBLE_EQ(z->mSVLohnausgleich, 0);
}

// The intake is all or nothing. 300 days overflow and throw, and by then neither the typed salary
// nor a recalculated base may have reached the record. The odd values 5, 6 and 7 would betray a
// partial write; mFallweise is needed for the days field to count.
TEST_F(Lohnzeilen, UeberlaufLaesstDenMonatUnveraendert)
{
    z->mFallweise = 1;
    z->txtTage = "300";
    z->txtGehalt = "1000";
    monat().Gehalt = 5;
    monat().BemessungSVlfd = 6;
    z->mEingabenSumme = 7;
    const LohnkontoMonat vorher = monat();
    EXPECT_THROW(basLohnzeilen::EingabenUebernehmen(*z, dienste), vb::Ueberlauf);
    EXPECT_EQ(monat(), vorher);
    EXPECT_DOUBLE_EQ(z->mEingabenSumme, 7);
}

// The provision base follows the earlier SV base in proportion to the SV days, 3,000 x 15 / 30 =
// 1,500 and the full 3,000 at 30 days. The actual pay of 1,000 stays the SV base.
TEST_F(Lohnzeilen, AltersteilzeitMVBasisAnteiligDerSVTage)
{
    z->txtGehalt = "1000";
    z->mATZSVVorher = 3000;
    monat().SVTage = 15;
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().Mitarbeitervorsorgebeitrag, 1500);
    EXPECT_DOUBLE_EQ(monat().BemessungSVlfd, 1000);
    monat().SVTage = 30;
    uebernehmen();
    EXPECT_DOUBLE_EQ(monat().Mitarbeitervorsorgebeitrag, 3000);
}

} // namespace
