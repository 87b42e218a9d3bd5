// The employee load of the payroll run in a folder of 1,000 employees with ten years of payroll
// accounts: one employee of the second employment, his year and the previous year fully stored,
// loaded again and again, once up to the run switches and once whole (days, pay, rates, the
// month's captured times and the entry pages); and a second employee's March 2007, by the rules of
// the months up to June 2008, with ten years of captured times. The statements per load are
// reported (the same for both periods).
#include "Ordner1000.h"
#include "StilleAnzeige.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "payroll/DienstnehmerLaden.h"
#include "payroll/DienstnehmerLadenRest.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/MsgBox.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kDN = 500;
constexpr int kDN2007 = 501;

using bench::StilleAnzeige;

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
        // Captured times of his employment: vacation and time off of the last years and the
        // month's hours and own pay types.
        for (int j = 2008; j <= 2010; ++j)
            for (int m = 1; m <= 12; ++m)
                for (int la : {60, 62, 69, 73, 5, 7})
                    db.ausfuehren(QString::fromUtf8("INSERT INTO \"Zeiten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"JahrAnsprüche\", "
                                                    "\"Betrieb\", \"BeschäftigungNummer\", \"Lohnart\", \"vonTag\", \"bisTag\", "
                                                    "\"Menge\", \"Abrechnung\") VALUES (?, ?, ?, ?, 1, 2, ?, 3, 3, ?, 0)"),
                                  {kDN, j, m, j, la, la == 69 ? -1.5 : 2.0});
        // The second employee: his accounts of every year in his one employment, and ten years
        // of captured times up to 2007.
        for (int j = 1998; j <= 2007; ++j)
            for (int m = 1; m <= 12; ++m)
                for (int la : {60, 62, 69, 73, 5, 7})
                    db.ausfuehren(QString::fromUtf8("INSERT INTO \"Zeiten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"JahrAnsprüche\", "
                                                    "\"Betrieb\", \"BeschäftigungNummer\", \"Lohnart\", \"vonTag\", \"bisTag\", "
                                                    "\"Menge\", \"Abrechnung\") VALUES (?, ?, ?, ?, 1, 1, ?, 3, 3, ?, 0)"),
                                  {kDN2007, j, m, j, la, la == 69 ? -1.5 : 2.0});
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"BeschäftigungNummer\" = 1 WHERE \"DNNummer\" = ?"), {kDN2007});
        db.ausfuehren(QStringLiteral("UPDATE \"Lohnkonten\" SET \"BeschäftigungNummer\" = 1, \"Bearbeitungsart\" = '', "
                                     "\"LohnsteuerAufrollung\" = 0, \"Aufrollung\" = '' WHERE \"DNNummer\" = ?"),
                      {kDN2007});
        basStammdaten::StammdatenEinlesen(db);
        return neu;
    }();
    return *o;
}

// Loads the employee again and again; `ganz` goes on past the run switches through the rest of the
// load. The statements of the last load are reported.
void Laden(benchmark::State& state, bool ganz, int dn = kDN, int jahr = 2010)
{
    ordner();
    gAbrechnungsjahr = int16_t(jahr);
    basKrankenkassen::SVWerteLaden();
    basLohnsteuer::LohnsteuerwerteLaden();
    gAbrechnungsmonat = 3;
    gBetrieb = 1;
    StilleAnzeige anzeige;
    LohnlaufZustand z;
    z.mBetrieb = 1;
    quint64 anweisungen = 0;
    for (auto _ : state) {
        z.mDNNummer = dn;
        DienstnehmerLaden::Umgebung u{anzeige};
        DienstnehmerLadenRest::Dienste dienste;
        DienstnehmerLadenRest::Werte werte;
        if (ganz)
            u.fortsetzen = [&](LohnlaufZustand& zz, DienstnehmerLaden::Ladewerte& w, Datenbank& db) {
                return DienstnehmerLadenRest::Fortsetzen(zz, w, db, anzeige, dienste, werte);
            };
        const quint64 vorher = AusgefuehrteAnweisungen();
        const auto e = DienstnehmerLaden::Laden(z, u);
        anweisungen = AusgefuehrteAnweisungen() - vorher;
        benchmark::DoNotOptimize(e.ausgang);
    }
    state.counters["Anweisungen"] = static_cast<double>(anweisungen);
    gAbrechnungsjahr = 2010;
    basKrankenkassen::SVWerteLaden();
    basLohnsteuer::LohnsteuerwerteLaden();
}

} // namespace

static void BM_DienstnehmerLaden(benchmark::State& state) { Laden(state, false); }
BENCHMARK(BM_DienstnehmerLaden)->Unit(benchmark::kMillisecond);

static void BM_DienstnehmerLadenGanz(benchmark::State& state) { Laden(state, true); }
BENCHMARK(BM_DienstnehmerLadenGanz)->Unit(benchmark::kMillisecond);

// March 2007: the rule set of the months up to June 2008, the same statements.
static void BM_DienstnehmerLadenGanzMaerz2007(benchmark::State& state) { Laden(state, true, kDN2007, 2007); }
BENCHMARK(BM_DienstnehmerLadenGanzMaerz2007)->Unit(benchmark::kMillisecond);
