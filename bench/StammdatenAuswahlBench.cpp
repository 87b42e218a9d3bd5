// The employee pick lists rebuilt on a keystroke over a full folder of 9,899 employees, and the
// employment periods and year entry of every employee parsed.
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "platform/FlexGrid.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kAnzahl = 9899;

// Fills the global index arrays directly, without a database, for employees 1 to 9,899. The arrays
// are shared by the whole process, so each benchmark here calls this first and does not depend on
// what another one left behind.
void IndexFuellen()
{
    basStammdaten::IndexLeeren();
    gAbrechnungsjahr = 2010;
    gMaxDNNummer = kAnzahl;
    gBetrieb = 0;
    gJahresendeTag = basSubAllg::DatumAlsZahl(QDate(2010, 12, 31));
    gDNMerker = QString(kDNAnzahl, QLatin1Char('0'));
    const int16_t ein = basSubAllg::DatumAlsZahl(QDate(2005, 3, 1));
    const int16_t aus = basSubAllg::DatumAlsZahl(QDate(2010, 6, 30));
    const int16_t wieder = basSubAllg::DatumAlsZahl(QDate(2010, 9, 1));
    for (int n = 1; n <= kAnzahl; ++n) {
        // Only 977 different surnames arise, so each occurs ten or eleven times: employees 1 and
        // 978 are both Mustermann1. The lists thus have to deal with many equal names.
        gDNZuname[n] = QStringLiteral("Mustermann%1").arg(n % 977);
        gDNVorname[n] = QStringLiteral("Eva");
        // Spreads the employees over firms 1 to 3: employee 1 goes to firm 2, employee 2 to firm
        // 3, employee 3 to firm 1.
        gDNBetrieb[n] = uint8_t(1 + n % 3);
        gDNBeschaeftigungsart[n] = 1;
        gDNEintritt[n] = ein;
        // Two periods of employment, 1 March 2005 to 30 June 2010 and from 1 September 2010 on,
        // with 0 in place of a leaving day. The packed record below repeats the same days but ends
        // each period with "#" instead of "*".
        gDNUnterbrechungenJahr[n] = QStringLiteral("1+%1+%2*2+%3+0*").arg(ein).arg(aus).arg(wieder);
        // The section sign (U+00A7) divides the record: personal data, periods, two empty
        // sections, then the entries for 2009 and 2010. The empty sections must stay, since they
        // keep the year entries in their place. Each arg() chain fills only the literal it is
        // attached to.
        gDNDaten[n] = QStringLiteral("x#x#1010#Wien#Ring 1#1234150385#x##") + QChar(0x00A7)
                      + QStringLiteral("1+%1+%2+J++#2+%3+0+++#").arg(ein).arg(aus).arg(wieder) + QChar(0x00A7) + QChar(0x00A7)
                      + QChar(0x00A7)
                      + QStringLiteral("2009+0+0+0+0+L<<<>+0+Eva<1234150385<1<3<<><<0<3<<><<0<3<<>+#"
                                       "2010+12000+5000+0+0+1234010180<Max<P<<>+0+Eva<1234150385<1<3<<><<0<3<<><<0<3<<>+#");
    }
}

void BM_DNListeFuellen(benchmark::State& state)
{
    IndexFuellen();
    vb::FlexGrid grid;
    grid.setCols(4);
    // The benchmark's argument chooses the search text: 1 searches for "4", 0 passes an empty
    // QString.
    const QString suche = state.range(0) ? QStringLiteral("4") : QString();
    for (auto _ : state) {
        // A fresh copy for each pass, so that every pass starts from the same text even if the
        // call changes its argument.
        QString s = suche;
        basStammdaten::DNListeFuellen(s, &grid, 0, 0, 2010);
        benchmark::DoNotOptimize(grid.Rows());
    }
    state.counters["Zeilen"] = grid.Rows() - 1;
}
BENCHMARK(BM_DNListeFuellen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_DNListeBeschaeftigungenFuellen(benchmark::State& state)
{
    IndexFuellen();
    vb::FlexGrid grid;
    grid.setCols(5);
    const QString suche = state.range(0) ? QStringLiteral("4") : QString();
    for (auto _ : state) {
        QString s = suche;
        basStammdaten::DNListeBeschaeftigungenFuellen(s, &grid, 0, 0, 2010, false, true);
        benchmark::DoNotOptimize(grid.Rows());
    }
    state.counters["Zeilen"] = grid.Rows() - 1;
}
BENCHMARK(BM_DNListeBeschaeftigungenFuellen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One iteration goes through all 9,899 employees, so a reported 99 ms means about 10 microseconds
// an employee.
void BM_PeriodenUndJahreseintragAllerDN(benchmark::State& state)
{
    IndexFuellen();
    for (auto _ : state) {
        for (int n = 1; n <= kAnzahl; ++n) {
            // Unpacking comes first: the next call is handed gDNUnterbrechungen, one global for
            // whichever employee is current, and IndexFuellen does not set it.
            basStammdaten::DNDatenEntpacken(int16_t(n));
            uint8_t nummer = 0;
            QDate ein, aus;
            basStammdaten::UnterbrechungenZerlegen(int16_t(n), gDNUnterbrechungen, nummer, ein, aus);
            bool vorDezember = false;
            double kirche = 0, frei = 0, laufend = 0, sz = 0;
            basStammdaten::JahresueberschreitendeEintragungenAuswerten(2010, int16_t(n), vorDezember, kirche, frei, laufend, sz);
            benchmark::DoNotOptimize(gAnzahlKinder);
        }
    }
}
BENCHMARK(BM_PeriodenUndJahreseintragAllerDN)->Unit(benchmark::kMillisecond);

} // namespace
