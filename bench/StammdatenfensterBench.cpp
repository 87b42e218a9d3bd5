// The employee window over a full folder of 9,899 employees: opening it (controls, pick lists,
// the exit index of every employee, the workplaces), the duplicate search of an insurance number
// that no employee has, and the pick list refilled on a keystroke.
#include "Testdatenbanken.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/Fenster/frmStammdaten.h"
#include "masterdata/StammdatenFensterlisten.h"
#include "masterdata/StammdatenRegeln.h"
#include "masterdata/basStammdaten.h"
#include "platform/FlexGrid.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kAnzahl = 9899;

// Only the folder and one workplace go into the database; the employees are written straight into
// the global arrays and no rows are inserted for them. The caller owns the directory and has to
// keep it for as long as the folder's connection is used.
void OrdnerMitDienstnehmern(QTemporaryDir& verzeichnis)
{
    basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis.path() + u'/', 1, 2010);
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\") VALUES (?, ?)"),
                      {QStringLiteral("1010"), QStringLiteral("Wien")});
    }
    basStammdaten::IndexLeeren();
    gMaxDNNummer = kAnzahl;
    gJahresendeTag = basSubAllg::DatumAlsZahl(QDate(2010, 12, 31));
    gDNMerker = QString(kDNAnzahl, QLatin1Char('0'));
    const int16_t ein = basSubAllg::DatumAlsZahl(QDate(2005, 3, 1));
    const int16_t aus = basSubAllg::DatumAlsZahl(QDate(2010, 6, 30));
    const int16_t wieder = basSubAllg::DatumAlsZahl(QDate(2010, 9, 1));
    for (int n = 1; n <= kAnzahl; ++n) {
        // The names repeat after 977 employees: numbers 1 and 978 are both Mustermann1, so each
        // name is shared by ten or eleven employees.
        gDNZuname[n] = QStringLiteral("Mustermann%1").arg(n % 977);
        gDNVorname[n] = QStringLiteral("Eva");
        gDNBetrieb[n] = uint8_t(1 + n % 3);
        gDNBeschaeftigungsart[n] = 1;
        gDNEintritt[n] = wieder;
        // Two employment periods, parted by #: the first from 1 March 2005 to 30 June 2010, the
        // second from 1 September 2010 with 0 in place of an end, which agrees with gDNEintritt
        // above. The insurance numbers run from 1000000001 to 1000009899.
        gDNDaten[n] = QStringLiteral("x#x#1010#Wien#Ring 1#%1#x##").arg(1000000000 + n) + QChar(0x00A7)
                      + QStringLiteral("1+%1+%2+J++#2+%3+0+++#").arg(ein).arg(aus).arg(wieder) + QChar(0x00A7) + QChar(0x00A7)
                      + QChar(0x00A7) + QChar(0x00A7);
    }
}

void BM_StammdatenfensterOeffnen(benchmark::State& state)
{
    QTemporaryDir verzeichnis;
    OrdnerMitDienstnehmern(verzeichnis);
    for (auto _ : state) {
        // The window is built and destroyed in every pass, so both count towards the time beside
        // VorFormLoad.
        frmStammdaten f;
        QString meldung;
        benchmark::DoNotOptimize(f.VorFormLoad(meldung));
    }
}
BENCHMARK(BM_StammdatenfensterOeffnen)->Unit(benchmark::kMillisecond);

void BM_DoppelteVersicherungsnummer(benchmark::State& state)
{
    QTemporaryDir verzeichnis;
    OrdnerMitDienstnehmern(verzeichnis);
    // Lies above the highest number given out, 1000009899, so no employee ends the search early.
    const QString keiner = QStringLiteral("1237010180");
    for (auto _ : state)
        benchmark::DoNotOptimize(StammdatenRegeln::DoppelteVersicherungsnummer(keiner, 0));
}
BENCHMARK(BM_DoppelteVersicherungsnummer)->Unit(benchmark::kMillisecond);

void BM_DNListeAnzeigen(benchmark::State& state)
{
    QTemporaryDir verzeichnis;
    OrdnerMitDienstnehmern(verzeichnis);
    const std::vector<int16_t> tage = StammdatenRegeln::AustrittstageErmitteln();
    vb::FlexGrid grid;
    grid.setCols(4);
    for (auto _ : state) {
        // Drops the rows of the last pass, so each refill starts from a grid of one row.
        grid.setRows(1);
        StammdatenFensterlisten::DNListeAnzeigen(QString(), &grid, {}, tage);
        benchmark::DoNotOptimize(grid.Rows());
    }
    // The one row kept by setRows(1) is not counted.
    state.counters["Zeilen"] = grid.Rows() - 1;
}
BENCHMARK(BM_DNListeAnzeigen)->Unit(benchmark::kMillisecond);

} // namespace
