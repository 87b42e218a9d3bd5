// The confirmation window's search list refilled for one keystroke in its name field, on a folder
// of 1,000 employees (aim: under 20 ms), and one record built from the index.
#include "Ordner1000.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "socialinsurance/Entgeltbestaetigung.h"
#include "socialinsurance/Fenster/frmArbeitsUndEntgeltbestaetigung.h"

#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

bench::Ordner1000& ordner()
{
    static std::unique_ptr<bench::Ordner1000> o = [] {
        auto neu = std::make_unique<bench::Ordner1000>();
        neu->oeffnen();
        gMaxDNNummer = 9899;  // as the start sets it
        gBetrieb = 0;
        basKrankenkassen::SVWerteLaden();
        return neu;
    }();
    return *o;
}

// One character typed and taken back: each change refills the list of every employment.
void EntgeltbestaetigungSuchlisteTastendruck(benchmark::State& state)
{
    ordner();
    frmArbeitsUndEntgeltbestaetigung f;
    auto* name = f.findChild<OrvTextBox*>(QStringLiteral("txtZuname"));
    auto* liste = f.findChild<vb::FlexGrid*>(QStringLiteral("fgrDN"));
    bool voll = true;
    for (auto _ : state) {
        name->setText(voll ? QStringLiteral("1") : QString());
        voll = !voll;
        benchmark::DoNotOptimize(liste->Rows());
    }
    name->setText(QString());
    state.counters["Zeilen"] = liste->Rows() - 1;
}
BENCHMARK(EntgeltbestaetigungSuchlisteTastendruck)->Unit(benchmark::kMillisecond);

void EntgeltbestaetigungSatz(benchmark::State& state)
{
    ordner();
    Entgeltbestaetigung::Auswahl a;
    a.dnNummer = 500;
    a.beschaeftigungNummer = 1;
    a.beschaeftigungsart = 1;
    Entgeltbestaetigung::Krankengeld k;
    k.bezug[0] = QStringLiteral("2150");
    Entgeltbestaetigung::Wochengeld w;
    const QDateTime jetzt(QDate(2010, 3, 15), QTime(10, 0));
    for (auto _ : state) {
        const auto s = Entgeltbestaetigung::StammwerteLesen(500, 1, 1);
        benchmark::DoNotOptimize(Entgeltbestaetigung::Satz(Entgeltbestaetigung::Art::Krankengeld, k, w, a, s, jetzt, 1210));
    }
}
BENCHMARK(EntgeltbestaetigungSatz)->Unit(benchmark::kMicrosecond);

} // namespace
