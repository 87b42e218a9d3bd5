// The unemployment-insurance work on the folder of 1,000 employees: the evaluation of one account
// over 48 months of 2004 to 2007 (aim: within 3x of the bare bound query reading the same rows),
// the refund wage-slip batch for 1,000 employees (aim: under 200 ms) and the employment
// certificate's load of one employee (aim: under 20 ms).
#include "Ordner1000.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "socialinsurance/ALVAuswertung.h"
#include "socialinsurance/ALVLohnzettel.h"
#include "socialinsurance/Arbeitsbescheinigung.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Men of 56 in 2005 charged under group 1 in every month of 2004 to 2007 on account "123"; the
// months of 2007 with a refund at tax office 7.
bench::Ordner1000& ordner()
{
    static std::unique_ptr<bench::Ordner1000> o = [] {
        auto neu = std::make_unique<bench::Ordner1000>();
        neu->oeffnen();
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        db.ausfuehren(QString::fromUtf8(
            "UPDATE \"Lohnkonten\" SET \"KrankenkasseKontonummer\" = '123', \"SVGruppe\" = 1, \"DNGruppe\" = 1, "
            "\"Einstellungen\" = ?, \"ProgrammVersion\" = '20061', \"Lohnarten\" = '', \"Finanzamt\" = 7, "
            "\"Steuernummer\" = 1234567, \"Beschäftigungsart\" = 1, \"BeschäftigungNummer\" = 1, "
            "\"ALVRückverrechnung2007\" = 12.5 WHERE \"Jahr\" BETWEEN 2004 AND 2007"),
                      {QString(60, u'0')});
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Versicherungsnummer\" = '1234010549', "
                                     "\"Einstellungen\" = substr(\"Einstellungen\", 1, 52) || '1' || substr(\"Einstellungen\", 54)"));
        t.bestaetigen();
        basStammdaten::StammdatenEinlesen(db);
        return neu;
    }();
    o->oeffnen();
    gMaxDNNummer = 9899;
    basKrankenkassen::SVWerteLaden();
    return *o;
}

void BM_ALVRohesSelect(benchmark::State& state)
{
    ordner();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        benchmark::DoNotOptimize(ALVAuswertung::ZeilenLesen(db, QStringLiteral("123")));
    }
}
BENCHMARK(BM_ALVRohesSelect)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ALVAuswertungEinesKontos(benchmark::State& state)
{
    ordner();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        benchmark::DoNotOptimize(ALVAuswertung::Lesen(db, QStringLiteral("123")));
    }
}
BENCHMARK(BM_ALVAuswertungEinesKontos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ALVLohnzettelStapel(benchmark::State& state)
{
    ordner();
    const int16_t jahr = gAbrechnungsjahr;
    gAbrechnungsjahr = 2007;
    std::vector<ALVLohnzettel::Listenzeile> liste;
    {
        Datenbank db(gVerbindungOrdnerDB);
        liste = ALVLohnzettel::DienstnehmerLesen(db, {7, 1234567}, 2007);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ALVLohnzettel::StapelBilden(liste, {7, 1234567}, false));
    gAbrechnungsjahr = jahr;
}
BENCHMARK(BM_ALVLohnzettelStapel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ArbeitsbescheinigungLaden(benchmark::State& state)
{
    ordner();
    for (auto _ : state)
        benchmark::DoNotOptimize(Arbeitsbescheinigung::Laden(500, 0));
}
BENCHMARK(BM_ArbeitsbescheinigungLaden)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
