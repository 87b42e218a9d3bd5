// The employee load of the payroll run (start to run switches) in a folder of 1,000 employees
// with ten years of payroll accounts: one employee of the second employment, his year and the
// previous year fully stored, loaded again and again. The statements per load are reported.
#include "Ordner1000.h"

#include "app/Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "payroll/DienstnehmerLaden.h"
#include "platform/MsgBox.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kDN = 500;

// A window that shows nothing and answers every question with its default button.
class StilleAnzeige : public LohnlaufAnzeige {
public:
    int Meldung(const QString&, int stil) override { return vb::MsgBoxStandardantwort(stil); }
    void DNListeFreigeben(bool) override {}
    void ZunameFreigeben(bool) override {}
    void ZunameSetzen(const QString&) override {}
    void ZunameFokus() override {}
    void AlleDNSetzen(const QString&) override {}
    void MonatsmenueFreigeben(bool) override {}
    void DruckseiteFreigeben(bool) override {}
    void MonatAnzeigen(const QString&, const QString&) override {}
    void LoeschenFreigeben(bool) override {}
    void AufrollungZeigen(const basLohnsteuerAufrollung::Aufrollgitter&) override {}
    void AufrollgruendeZeigen(const basLohnsteuerAufrollung::Aufrollgruende&) override {}
    void NurSZFreigeben(bool) override {}
    void KostenstellenZeigen(const Kostenstellen::Raster&) override {}
    void Par3Abs15Sperren() override {}
    void MitteilenSetzen(bool, bool) override {}
};

bench::Ordner1000& ordner()
{
    static std::unique_ptr<bench::Ordner1000> o = [] {
        auto neu = std::make_unique<bench::Ordner1000>();
        neu->oeffnen();
        Datenbank db(gVerbindungOrdnerDB);
        // His months of 2009 and 2010 belong to his second, current employment; none was settled
        // and no later month holds a re-roll, so the load runs through to the switches.
        db.ausfuehren(QStringLiteral("UPDATE \"Lohnkonten\" SET \"BeschäftigungNummer\" = 2, \"Bearbeitungsart\" = '', "
                                     "\"LohnsteuerAufrollung\" = 0, \"Aufrollung\" = '' WHERE \"DNNummer\" = ? AND \"Jahr\" >= 2009"),
                      {kDN});
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"BeschäftigungNummer\" = 2 WHERE \"DNNummer\" = ?"), {kDN});
        basStammdaten::StammdatenEinlesen(db);
        return neu;
    }();
    return *o;
}

} // namespace

static void BM_DienstnehmerLaden(benchmark::State& state)
{
    ordner();
    gAbrechnungsmonat = 3;
    gBetrieb = 1;
    StilleAnzeige anzeige;
    LohnlaufZustand z;
    z.mBetrieb = 1;
    quint64 anweisungen = 0;
    for (auto _ : state) {
        z.mDNNummer = kDN;
        DienstnehmerLaden::Umgebung u{anzeige};
        const quint64 vorher = AusgefuehrteAnweisungen();
        const auto e = DienstnehmerLaden::Laden(z, u);
        anweisungen = AusgefuehrteAnweisungen() - vorher;
        benchmark::DoNotOptimize(e.ausgang);
    }
    state.counters["Anweisungen"] = static_cast<double>(anweisungen);
}
BENCHMARK(BM_DienstnehmerLaden)->Unit(benchmark::kMillisecond);
