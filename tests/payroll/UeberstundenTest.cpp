// Overtime, additional hours and part-time additional hours: priced and split into taxable and
// tax-free. Limits of these tests: 10 hours, 86.00 a month, allowances 360.00 (540.00 at night).
#include "LohnlaufTestbasis.h"

#include "Grundlagen/basLohn.h"
#include "payroll/basLohnzeilen.h"
#include "payroll/basUeberstunden.h"

namespace {

using orvtest::LohnlaufTest;

struct UebFall {
    const char* name;
    // inputs
    double basis = 0, soUebSt = 0, davonFrei = 0, basisStamm = 0;
    std::array<const char*, 6> stunden{"", "", "", "", "", ""};
    bool alleSonstigenFrei = false;
    double andereBeschaeftigung = 0;
    double basisMehrarbeit = 0, prozentMehrarbeit = 0, prozentTZ = 0;
    const char* mehrarbeit = "";
    const char* mehrarbeitTZ = "";
    double pauschaleFrei = 0, pauschalePflichtig = 0;
    double zuschlaegeFreiSumme = 0;
    int nachtarbeit = 0;
    // expected
    double pflichtig = 0, frei = 0, mehrPflichtig = 0, mehrFrei = 0, tzPflichtig = 0;
    double zuschlagFrei = 0, ueberschuss = 0, gesamt = 0, zuschlaegeFreiDanach = 0;
    int nurSonstige = 0;
};

void PrintTo(const UebFall& f, std::ostream* os) { *os << f.name; }

class Ueberstunden : public LohnlaufTest, public ::testing::WithParamInterface<UebFall> {};

TEST_P(Ueberstunden, Aufteilung)
{
    const UebFall& f = GetParam();
    LohnkontoMonat& m = monat();
    m.BasisUeberstunden = f.basis;
    m.BasisSoUebSt = f.soUebSt;
    m.DavonFrei = f.davonFrei;
    m.BasisMehrarbeit = f.basisMehrarbeit;
    m.ProzentsatzMehrarbeit = f.prozentMehrarbeit;
    m.ProzentsatzTZMehrarbeit = f.prozentTZ;
    m.ZusatzBetrag[lohnkonto::UeberstundenpauschaleFrei] = f.pauschaleFrei;
    m.ZusatzBetrag[lohnkonto::UeberstundenpauschalePflichtig] = f.pauschalePflichtig;
    lohnkonto::UeberstundensaetzeAbleiten(m);
    z->mBasisUeberstundenStamm = f.basisStamm;
    z->mUeberstundenAndereBeschaeftigung = f.andereBeschaeftigung;
    z->mNachtarbeit = f.nachtarbeit;
    z->txtUeb50 = f.stunden[0];
    z->txtUeb100pfl = f.stunden[1];
    z->txtUeb200pfl = f.stunden[2];
    z->txtUeb100frei = f.stunden[3];
    z->txtUeb200frei = f.stunden[4];
    z->txtUebSonstige = f.stunden[5];
    z->chkSonstigeUeberstunden = f.alleSonstigenFrei;
    z->txtMehrarbeit = f.mehrarbeit;
    z->txtMehrarbeitTZ = f.mehrarbeitTZ;

    basUeberstunden::Ergebnis e = basUeberstunden::UeberstundenBerechnen(*z);
    EXPECT_DOUBLE_EQ(e.UeberstundenGesamt, f.gesamt);
    double zuschlaegeFrei = f.zuschlaegeFreiSumme;
    basUeberstunden::ZulagengrenzeAnwenden(*z, e, zuschlaegeFrei);

    EXPECT_DOUBLE_EQ(e.UeberstundenPflichtig, f.pflichtig);
    EXPECT_DOUBLE_EQ(e.UeberstundenFrei, f.frei);
    EXPECT_DOUBLE_EQ(e.MehrarbeitPflichtig, f.mehrPflichtig);
    EXPECT_DOUBLE_EQ(e.MehrarbeitFrei, f.mehrFrei);
    EXPECT_DOUBLE_EQ(e.MehrarbeitTZPflichtig, f.tzPflichtig);
    EXPECT_DOUBLE_EQ(e.ZuschlagFrei, f.zuschlagFrei);
    EXPECT_DOUBLE_EQ(e.ZuschlaegeUeberschuss, f.ueberschuss);
    EXPECT_DOUBLE_EQ(zuschlaegeFrei, f.zuschlaegeFreiDanach);
    EXPECT_EQ(z->mNurSonstigeUeberstunden, f.nurSonstige);
    // The slots hold the hours typed.
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(m.UeberstundenBetrag[i], basLohn::ZahlAusText(f.stunden[i])) << i;
}

UebFall fall(const char* name) { UebFall f; f.name = name; return f; }

std::vector<UebFall> faelle()
{
    std::vector<UebFall> v;
    {   // 4 hours at 50 % after 8 hours of an earlier employment: 2 hours tax-free.
        UebFall f = fall("AndereBeschaeftigung");
        f.basis = 10; f.stunden[0] = "4"; f.andereBeschaeftigung = 8;
        f.pflichtig = 50; f.frei = 10; f.zuschlagFrei = 10; f.gesamt = 60;
        v.push_back(f);
    }
    {   // 10 hours x 10.00 surcharge cut to the monthly maximum 86.00.
        UebFall f = fall("MonatsmaximumDerErstenStunden");
        f.basis = 20; f.stunden[0] = "10";
        f.pflichtig = 214; f.frei = 86; f.zuschlagFrei = 86; f.gesamt = 300;
        v.push_back(f);
    }
    {   // 100 % and 200 % taxable overtime use the 50 % surcharge for the first 10 hours.
        UebFall f = fall("PflichtigeArtenMit50Prozent");
        f.basis = 10; f.stunden[1] = "6"; f.stunden[2] = "6";
        f.pflichtig = 250; f.frei = 50; f.zuschlagFrei = 50; f.gesamt = 300;
        v.push_back(f);
    }
    {   // Tax-free kinds and allowances above the monthly limit: the excess is taxed.
        UebFall f = fall("FreieArtenUeberDerGrenze");
        f.basis = 10; f.stunden[3] = "10"; f.stunden[4] = "5"; f.zuschlaegeFreiSumme = 300;
        f.pflichtig = 290; f.frei = 60; f.gesamt = 350; f.zuschlaegeFreiDanach = 300;
        v.push_back(f);
    }
    {   // The surcharges of the first hours lie outside that comparison.
        UebFall f = fall("ErsteStundenAusserhalbDerGrenze");
        f.basis = 10; f.stunden[0] = "2"; f.stunden[3] = "10"; f.stunden[4] = "5";
        f.zuschlaegeFreiSumme = 300;
        f.pflichtig = 310; f.frei = 70; f.zuschlagFrei = 10; f.gesamt = 380;
        f.zuschlaegeFreiDanach = 300;
        v.push_back(f);
    }
    {   // Mainly night work: the higher limit keeps everything tax-free.
        UebFall f = fall("Nachtarbeit");
        f.basis = 10; f.stunden[3] = "10"; f.stunden[4] = "5"; f.zuschlaegeFreiSumme = 300;
        f.nachtarbeit = 1;
        f.pflichtig = 150; f.frei = 200; f.gesamt = 350; f.zuschlaegeFreiDanach = 300;
        v.push_back(f);
    }
    {   // Allowances alone above the limit: the excess becomes taxable pay.
        UebFall f = fall("ZulagenUeberschuss");
        f.zuschlaegeFreiSumme = 400;
        f.ueberschuss = 40; f.zuschlaegeFreiDanach = 360;
        v.push_back(f);
    }
    {   // Other overtime: 10 of 12 hours tax-free, at most half the master-data base per hour.
        UebFall f = fall("SonstigeBegrenzt");
        f.soUebSt = 20; f.davonFrei = 10; f.basisStamm = 16; f.stunden[5] = "12";
        f.pflichtig = 160; f.frei = 80; f.zuschlagFrei = 80; f.gesamt = 240; f.nurSonstige = 1;
        v.push_back(f);
    }
    {   // With the box checked every hour's surcharge is tax-free.
        UebFall f = fall("SonstigeAlleFrei");
        f.soUebSt = 20; f.davonFrei = 10; f.basisStamm = 16; f.stunden[5] = "12";
        f.alleSonstigenFrei = true;
        f.pflichtig = 120; f.frei = 120; f.gesamt = 240; f.nurSonstige = 1;
        v.push_back(f);
    }
    {   // Other overtime after 9 hours at 50 %: one hour left, and the maximum cuts it.
        UebFall f = fall("SonstigeUeberDemMaximum");
        f.basis = 18; f.soUebSt = 20; f.davonFrei = 10; f.basisStamm = 16;
        f.stunden[0] = "9"; f.stunden[5] = "12";
        f.pflichtig = 397; f.frei = 86; f.zuschlagFrei = 86; f.gesamt = 483;
        v.push_back(f);
    }
    {   // Additional hours: the tax-free surcharge per hour is capped at the 50 % of overtime.
        UebFall f = fall("Mehrarbeit");
        f.basis = 10; f.basisMehrarbeit = 12; f.prozentMehrarbeit = 50; f.mehrarbeit = "5";
        f.mehrPflichtig = 65; f.mehrFrei = 25; f.gesamt = 90;
        v.push_back(f);
    }
    {   // Overtime at the hour limit leaves no tax-free additional hours.
        UebFall f = fall("MehrarbeitNachVollenUeberstunden");
        f.basis = 10; f.stunden[0] = "10";
        f.basisMehrarbeit = 12; f.prozentMehrarbeit = 50; f.mehrarbeit = "5";
        f.pflichtig = 100; f.frei = 50; f.zuschlagFrei = 50;
        f.mehrPflichtig = 90; f.gesamt = 240;
        v.push_back(f);
    }
    {   // The tax-free additional hours share the monthly maximum.
        UebFall f = fall("MehrarbeitAmMaximum");
        f.basis = 20; f.stunden[0] = "8";
        f.basisMehrarbeit = 20; f.prozentMehrarbeit = 50; f.mehrarbeit = "5";
        f.pflichtig = 160; f.frei = 80; f.zuschlagFrei = 80;
        f.mehrPflichtig = 144; f.mehrFrei = 6; f.gesamt = 390;
        v.push_back(f);
    }
    {   // Part-time additional hours are always taxable.
        UebFall f = fall("MehrarbeitTeilzeit");
        f.basis = 10; f.basisMehrarbeit = 12; f.prozentTZ = 25; f.mehrarbeitTZ = "3";
        f.tzPflichtig = 45; f.gesamt = 45;
        v.push_back(f);
    }
    {   // Flat overtime allowances.
        UebFall f = fall("Pauschalen");
        f.pauschaleFrei = 50; f.pauschalePflichtig = 70;
        f.pflichtig = 70; f.frei = 50; f.gesamt = 120;
        v.push_back(f);
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Ueberstunden, ::testing::ValuesIn(faelle()),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the intake: the overtime pay enters the bases, the taxable part the wage-tax base.
class UeberstundenInDenBasen : public LohnlaufTest {};

TEST_F(UeberstundenInDenBasen, Grundfall)
{
    monat().BasisUeberstunden = 10;
    lohnkonto::UeberstundensaetzeAbleiten(monat());
    z->txtGehalt = "2000";
    z->txtUeb50 = "4";
    z->txtMehrarbeit = "2";
    z->txtMehrarbeitTZ = "1";
    monat().BasisMehrarbeit = 10;
    ASSERT_TRUE(basLohnzeilen::EingabenUebernehmen(*z, dienste));
    // 50 %: 60.00 of which 20.00 free; additional hours 20.00 of which 0.00 free (no surcharge);
    // part-time additional hours 10.00.
    EXPECT_DOUBLE_EQ(monat().UeberstundenPflichtig, 40);
    EXPECT_DOUBLE_EQ(monat().UeberstundenFrei, 20);
    EXPECT_DOUBLE_EQ(monat().MehrarbeitPflichtig, 20);
    EXPECT_DOUBLE_EQ(monat().MehrarbeitTZPflichtig, 10);
    EXPECT_DOUBLE_EQ(monat().StundenMehrarbeit, 2);
    EXPECT_DOUBLE_EQ(monat().StundenTZMehrarbeit, 1);
    EXPECT_DOUBLE_EQ(monat().UeberstundenBetrag[0], 4);
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, 2090);
    EXPECT_DOUBLE_EQ(monat().BemessungSVlfd, 2090);
    EXPECT_DOUBLE_EQ(monat().Mitarbeitervorsorgebeitrag, 2090);
    EXPECT_DOUBLE_EQ(monat().BemessungLohnsteuerLfd, 2070);
    EXPECT_DOUBLE_EQ(monat().BemessungDB, 2090);
    EXPECT_DOUBLE_EQ(monat().FuerSechstel, 2090);
    EXPECT_DOUBLE_EQ(z->mBasisSZBerechnung, 2000);
    EXPECT_DOUBLE_EQ(z->mEingabenSumme, 2000);  // overtime is no entry of its own

    z->mUZWRSonstiges = "0000000001";  // overtime counts for the special-payment base
    ASSERT_TRUE(basLohnzeilen::EingabenUebernehmen(*z, dienste));
    EXPECT_DOUBLE_EQ(z->mBasisSZBerechnung, 2090);
}

TEST_F(UeberstundenInDenBasen, ZulagenUeberschussIstSteuerpflichtig)
{
    ordner.lohnarten[20] = orvtest::TestLohnart{2, true, false, true, true, true, false};
    z->txtGehalt = "1000";
    z->fgrLohnarten[1] = {"20", "SEG", "1", "400", "400"};
    ASSERT_TRUE(basLohnzeilen::EingabenUebernehmen(*z, dienste));
    EXPECT_DOUBLE_EQ(monat().SteuerfreieZuschlaege, 360);
    EXPECT_DOUBLE_EQ(monat().LohnartenSteuerpflichtig, 40);
    EXPECT_DOUBLE_EQ(monat().BemessungLohnsteuerLfd, 1040);
}

TEST_F(UeberstundenInDenBasen, GewerkschaftMitUeberstundenNachFirmeneinstellung)
{
    monat().BasisUeberstunden = 10;
    lohnkonto::UeberstundensaetzeAbleiten(monat());
    z->txtGehalt = "2000";
    z->txtUeb100pfl = "10";  // 200.00
    z->mGewerkschaftStamm = 1;
    ASSERT_TRUE(basLohnzeilen::EingabenUebernehmen(*z, dienste));
    EXPECT_DOUBLE_EQ(monat().Gewerkschaft, 20);
    ordner.firmenEinstellungen = "00000001";
    ASSERT_TRUE(basLohnzeilen::EingabenUebernehmen(*z, dienste));
    EXPECT_DOUBLE_EQ(monat().Gewerkschaft, 22);
}

} // namespace
