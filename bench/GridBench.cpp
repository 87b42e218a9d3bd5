// Filling and sorting a grid of 10,000 rows, as the employee and payroll-account lists do.
#include "Steuerelemente/OrvScrollListe.h"
#include "platform/FlexGrid.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

constexpr int kZeilen = 10000;

QString zeilenText(int i, int zeilen = kZeilen)
{
    // number, name, date, amount, hidden key: the shape of the program's lists
    const int n = int((i * 7919LL) % zeilen);
    return QString::number(n) + u'\t' + QStringLiteral("Mustermann %1").arg(n % 977) + u'\t'
           + QStringLiteral("%1.%2.20%3").arg(1 + n % 28, 2, 10, QChar(u'0')).arg(1 + n % 12, 2, 10, QChar(u'0'))
                 .arg(n % 10, 2, 10, QChar(u'0'))
           + u'\t' + QStringLiteral("%1,%2").arg(n * 3).arg(n % 100, 2, 10, QChar(u'0')) + u'\t'
           + QString::number(i);
}

void fuellen(vb::FlexGrid& g, bool mitAddItem)
{
    vb::FlexGrid::RedrawPause pause(&g);
    g.setRows(1);
    if (mitAddItem) {
        for (int i = 0; i < kZeilen; ++i)
            g.AddItem(zeilenText(i));
        return;
    }
    g.setRows(kZeilen + 1);
    for (int i = 0; i < kZeilen; ++i) {
        const QStringList t = zeilenText(i).split(u'\t');
        for (int c = 0; c < t.size(); ++c)
            g.setTextMatrix(i + 1, c, t[c]);
        g.setRowData(i + 1, i);
    }
}

vb::FlexGrid* neuesGrid()
{
    auto* g = new vb::FlexGrid;
    g->setCols(5);
    g->resize(800, 600);
    g->show();
    return g;
}

void BM_FlexGridFuellenAddItem(benchmark::State& state)
{
    std::unique_ptr<vb::FlexGrid> g(neuesGrid());
    for (auto _ : state)
        fuellen(*g, true);
    state.SetItemsProcessed(state.iterations() * kZeilen);
}
BENCHMARK(BM_FlexGridFuellenAddItem)->Unit(benchmark::kMillisecond);

void BM_FlexGridFuellenTextMatrix(benchmark::State& state)
{
    std::unique_ptr<vb::FlexGrid> g(neuesGrid());
    for (auto _ : state)
        fuellen(*g, false);
    state.SetItemsProcessed(state.iterations() * kZeilen);
}
BENCHMARK(BM_FlexGridFuellenTextMatrix)->Unit(benchmark::kMillisecond);

// Fill and sort by name (text, ignoring case), then by amount (numeric), as a header click does.
void BM_FlexGridFuellenUndSortieren(benchmark::State& state)
{
    std::unique_ptr<vb::FlexGrid> g(neuesGrid());
    for (auto _ : state) {
        fuellen(*g, true);
        vb::FlexGrid::RedrawPause pause(g.get());
        g->Auswahl(1, 1, g->Rows() - 1, 1);
        g->setSort(vb::FlexGrid::flexSortStringNoCaseAscending);
        g->Auswahl(1, 3, g->Rows() - 1, 3);
        g->setSort(vb::FlexGrid::flexSortNumericDescending);
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}
BENCHMARK(BM_FlexGridFuellenUndSortieren)->Unit(benchmark::kMillisecond);

void BM_FlexGridSortieren(benchmark::State& state)
{
    std::unique_ptr<vb::FlexGrid> g(neuesGrid());
    fuellen(*g, true);
    bool ab = false;
    for (auto _ : state) {
        vb::FlexGrid::RedrawPause pause(g.get());
        g->Auswahl(1, 0, g->Rows() - 1, 0);
        g->setSort(ab ? vb::FlexGrid::flexSortGenericDescending : vb::FlexGrid::flexSortGenericAscending);
        ab = !ab;
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}
BENCHMARK(BM_FlexGridSortieren)->Unit(benchmark::kMillisecond);

// The scroll list: 10,000 items added with AddItem, then a caption click on the right-aligned
// amount column (sorted by value) and one on the names.
void BM_ScrollListeFuellenUndSortieren(benchmark::State& state)
{
    OrvScrollListe liste;
    liste.resize(800, 600);
    liste.setCols(5);
    liste.setAktuelleSpalte(3);
    liste.setAlign(vb::FlexGrid::flexAlignRightCenter);
    liste.show();
    for (auto _ : state) {
        liste.setRedraw(false);
        liste.Clear();
        for (int i = 0; i < kZeilen; ++i)
            liste.AddItem(zeilenText(i), i);
        liste.setRedraw(true);
        liste.SpalteSortieren(3);
        liste.SpalteSortieren(1);
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}
BENCHMARK(BM_ScrollListeFuellenUndSortieren)->Unit(benchmark::kMillisecond);

// The scroll list at two sizes: fill with AddItem, then caption clicks on the amount column
// (numbers by value) and on the date column (dates by value). The time per item should stay
// nearly the same from 10,000 to 30,000 items; a cost that grows with the square of the items
// shows as a ratio well above 3 between the two runs.
void BM_ScrollListeZahlUndDatumSortieren(benchmark::State& state)
{
    const int zeilen = int(state.range(0));
    OrvScrollListe liste;
    liste.resize(800, 600);
    liste.setCols(5);
    liste.setAktuelleSpalte(3);
    liste.setAlign(vb::FlexGrid::flexAlignRightCenter);
    liste.show();
    for (auto _ : state) {
        liste.setRedraw(false);
        liste.Clear();
        for (int i = 0; i < zeilen; ++i)
            liste.AddItem(zeilenText(i, zeilen), i);
        liste.setRedraw(true);
        liste.SpalteSortieren(3);
        liste.SpalteSortieren(2);
    }
    state.SetItemsProcessed(state.iterations() * zeilen);
}
BENCHMARK(BM_ScrollListeZahlUndDatumSortieren)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

// Items added with a sort text, in the order of their keys as a query sorted by name delivers
// them: each goes before the first item with a greater key, which is none. The time per item
// should not grow with the list.
void BM_ScrollListeMitSortiertextFuellen(benchmark::State& state)
{
    const int zeilen = int(state.range(0));
    OrvScrollListe liste;
    liste.resize(800, 600);
    liste.setCols(5);
    liste.show();
    for (auto _ : state) {
        liste.setRedraw(false);
        liste.Clear();
        for (int i = 0; i < zeilen; ++i)
            liste.AddItem(zeilenText(i, zeilen), i, QStringLiteral("Mustermann %1").arg(i, 6, 10, QChar(u'0')));
        liste.setRedraw(true);
    }
    state.SetItemsProcessed(state.iterations() * zeilen);
}
BENCHMARK(BM_ScrollListeMitSortiertextFuellen)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace
