// One full month of one employee: running pay with a holiday bonus, SV, wage tax, net pay,
// levies and the provision fund.
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "payroll/AbrechnungDienste.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basAbrechnungBerechnen.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basExekution.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "payroll/basLohnsteuerAufrollung.h"
#include "payroll/Lohnlaufregeln.h"

#include <benchmark/benchmark.h>
#include <memory>

// All inputs are set up before the loop, so a round consists of putting the month back and
// calculating it. The tables for SV, wage tax, garnishment and levies are loaded once, after the
// year and month are set.
static void BM_MonatsberechnungEinDienstnehmer(benchmark::State& state)
{
    gAbrechnungsjahr = 2010;
    gAbrechnungsmonat = 6;
    gBetriebsneugruendung = 0;
    basKrankenkassen::SVWerteLaden();
    basLohnsteuer::LohnsteuerwerteLaden();
    basExekution::ExekutionswerteLaden();
    basDBDZKomSt::DBDZKomStWerteLaden();
    auto z = std::make_unique<LohnlaufZustand>();
    // Set before Monat() is called, since Monat() takes no argument and picks the month from the
    // state. The reference m therefore stands for June in all the lines that follow.
    z->mMonat = 6;
    LohnkontoMonat& m = z->Monat();
    m.SVGruppe = 1;
    m.Beschaeftigungsart = 1;
    m.Lohnsteuertage = 30;
    // One amount of 2500 serves as gross pay and as the base of SV, wage tax, levies and provision
    // fund. The holiday bonus comes in separately as the text "2500" in txtUZ.
    m.BruttoLfd = m.BemessungSVlfd = m.BemessungLohnsteuerLfd = 2500;
    m.BemessungDB = m.BemessungDZ = m.BemessungKommunalsteuer = 2500;
    m.Mitarbeitervorsorgebeitrag = 2500;
    z->txtTage = QStringLiteral("30");
    z->txtUZ = QStringLiteral("2500");
    z->mSechstel = 5000;
    // The employee's rate of 18.07 is 1.00 above the rate without levies, and the special payment
    // uses the lower 17.07.
    z->mDNSatz = 18.07;
    z->mDNSatzOhneUmlagen = 17.07;
    z->mDNSatzSZ = 17.07;
    z->mDGSatzBasis = 21.83;
    z->mLohnsteuerAbziehen = 1;
    z->mFirmaDB = z->mDBRechnen = z->mFirmaDZ = z->mDZRechnen = 1;
    z->mFirmaKommunalsteuer = z->mKommunalsteuerRechnen = 1;
    z->mBundesland = 1;
    z->mMVTage = 30;
    // A copy by value, taken after the last input and before the first calculation. A reference
    // would not do, as m points into the very state that the calculation writes to.
    const LohnkontoMonat vorlage = m;
    AbrechnungDiensteLeer d(2);
    basAbrechnungBerechnen::Zwischenwerte w;
    for (auto _ : state) {
        // Only the month is restored. The other fields of the state, d and w pass from one round
        // to the next.
        z->Monat() = vorlage;  // the intake's result, as each run starts from it
        basAbrechnungBerechnen::AbrechnungBerechnen(*z, d, w);
        benchmark::DoNotOptimize(z->Monat().Netto);
    }
}
BENCHMARK(BM_MonatsberechnungEinDienstnehmer);

// The copy of the whole run state that every calculation and every intake keep, so that a
// refused or failed run can put everything back.
static void BM_LohnlaufZustandKopieren(benchmark::State& state)
{
    auto z = std::make_unique<LohnlaufZustand>();
    z->txtGehalt = QStringLiteral("2500");
    z->mLohnkonto[6].BruttoLfd = 2500;
    for (auto _ : state) {
        // The copy is destroyed at the end of each round, so the time covers copying and releasing
        // it.
        const LohnlaufZustand kopie = *z;
        benchmark::DoNotOptimize(kopie.mLohnkonto[6].BruttoLfd);
    }
}
BENCHMARK(BM_LohnlaufZustandKopieren);

// 1,000 employees x months 1 to 6 of 2008, under the rules of their period (Bis062008) and, for
// comparison, under the current rules (Ab072008): the old period should cost no more.
static void Monate2008(benchmark::State& state, const Lohnlaufregeln& regeln)
{
    gAbrechnungsjahr = 2008;
    gBetriebsneugruendung = 0;
    basKrankenkassen::SVWerteLaden();
    basLohnsteuer::LohnsteuerwerteLaden();
    basExekution::ExekutionswerteLaden();
    basDBDZKomSt::DBDZKomStWerteLaden();
    auto z = std::make_unique<LohnlaufZustand>();
    z->mRegeln = regeln;
    z->txtTage = QStringLiteral("30");
    z->mSechstel = 5000;
    z->mDNSatz = 18.07;
    z->mDNSatzOhneUmlagen = 17.07;
    z->mDNSatzSZ = 17.07;
    z->mDGSatzBasis = 21.33;
    z->mLohnsteuerAbziehen = 1;
    z->mFirmaDB = z->mDBRechnen = z->mFirmaDZ = z->mDZRechnen = 1;
    z->mFirmaKommunalsteuer = z->mKommunalsteuerRechnen = 1;
    z->mBundesland = 1;
    z->mMVTage = 30;
    AbrechnungDiensteLeer d(2);
    basAbrechnungBerechnen::Zwischenwerte w;
    for (auto _ : state) {
        for (int dn = 0; dn < 1000; ++dn) {
            for (int monat = 1; monat <= 6; ++monat) {
                // The global month and the month of the state are set together and must agree.
                // Both come before Monat(), which selects the slot to be filled.
                gAbrechnungsmonat = int16_t(monat);
                z->mMonat = monat;
                LohnkontoMonat& m = z->Monat();
                // The employees share one state, so January of the second employee lands in the
                // slot January of the first has used. The slot is emptied to keep the earlier
                // results out.
                m = LohnkontoMonat{};
                m.SVGruppe = 1;
                m.Beschaeftigungsart = 1;
                m.Lohnsteuertage = 30;
                // Gross pay rises by 1 per employee, from 1500 to 2499, so that the calculations
                // do not all run on the same amount.
                const double brutto = 1500 + dn;
                m.BruttoLfd = m.BemessungSVlfd = m.BemessungLohnsteuerLfd = brutto;
                m.BemessungDB = m.BemessungDZ = m.BemessungKommunalsteuer = brutto;
                m.Mitarbeitervorsorgebeitrag = brutto;
                // Only June has a holiday bonus. The empty text in the other months also removes
                // the 2000 left from June when the next employee starts with January.
                z->txtUZ = monat == 6 ? QStringLiteral("2000") : QString();
                basAbrechnungBerechnen::AbrechnungBerechnen(*z, d, w);
                benchmark::DoNotOptimize(z->Monat().Netto);
            }
        }
    }
}
static void BM_Monate2008AlteRegeln(benchmark::State& state) { Monate2008(state, Lohnlaufregeln::Bis062008); }
static void BM_Monate2008NeueRegeln(benchmark::State& state) { Monate2008(state, Lohnlaufregeln::Ab072008); }
BENCHMARK(BM_Monate2008AlteRegeln)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Monate2008NeueRegeln)->Unit(benchmark::kMillisecond);

// The re-roll of eleven months (December 2006) with all five reasons of the period up to June 2008.
static void BM_AufrollungElfMonateFuenfGruende(benchmark::State& state)
{
    gAbrechnungsjahr = 2006;
    gAbrechnungsmonat = 12;
    basLohnsteuer::LohnsteuerwerteLaden();
    basKrankenkassen::SVWerteLaden();
    auto z = std::make_unique<LohnlaufZustand>();
    // The rules are set explicitly to the period that includes 2006, as the re-roll is measured
    // with that period's reasons.
    z->mRegeln = Lohnlaufregeln::Bis062008;
    z->mMonat = 12;
    z->mFreibetragsbescheid = 50;
    z->mKirchenbeitrag = 120;
    z->mAlleinverdiener = 1;
    // The account is indexed by month from 1 to 12. The tax bases run from 2010 in January to 2120
    // in December while the tax so far stays at 250, so the months differ in their base.
    for (int f = 1; f <= 12; ++f) {
        z->mLohnkonto[f].Lohnsteuertage = 30;
        z->mLohnkonto[f].BemessungLohnsteuerLfd = 2000 + 10 * f;
        z->mLohnsteuerBisher[f] = 250;
    }
    AbrechnungDiensteLeer d(2);
    for (auto _ : state) {
        // Reasons and grid are made anew in each round and count towards the time. The state z is
        // set up once and passed to each round as the last one left it.
        basLohnsteuerAufrollung::Aufrollgruende g;
        g.chkPendlerfreibetrag = true;
        g.chkFreibetragsbescheid = true;
        g.chkAlleinverdiener = true;
        g.chkKircheGewerkschaft = true;
        g.chkSchwankungen = true;
        basLohnsteuerAufrollung::Aufrollgitter gitter;
        basLohnsteuerAufrollung::LohnsteuerAufrollen(*z, g, gitter, d, 2);
        benchmark::DoNotOptimize(z->mLohnkonto[12].LohnsteuerAufrollung);
    }
}
BENCHMARK(BM_AufrollungElfMonateFuenfGruende)->Unit(benchmark::kMicrosecond);
