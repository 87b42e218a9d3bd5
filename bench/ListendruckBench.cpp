// A list grid of 50 pages printed through the status window into a PDF file: the layout text read,
// every page drawn with header, band, rows and column lines, the window shown and closed.
#include "Grundlagen/basKontext.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Druckflaeche.h"
#include "platform/FlexGrid.h"
#include "print/Fenster/frmDrucke.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The grid and the printer setup are made once before the loop, so the timing covers only removing
// the old file and printing the list.
void BM_FuenfzigSeitenListeAlsPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    druck::Seitenformat f;
    f.randLinks = f.randOben = f.randRechts = f.randUnten = 4;
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Benchlistendrucker"), f);
    gDruckername = QStringLiteral("Benchlistendrucker");
    gOrdner = 1;
    gFirmenname[1] = QStringLiteral("Muster GmbH");
    frmDrucke::NachlaufSetzen(0);
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    // The lambda holds its own copy of the path and hands it to each Drucker it is given. The
    // setup function is global to frmDrucke and is therefore replaced by an empty one after the
    // loop.
    frmDrucke::EinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });

    // 60 rows fit a portrait page: 50 pages.
    vb::FlexGrid g;
    // Seven columns match the format string, which names six and ends in an empty one. The loops
    // below fill columns 0 to 5 only.
    g.setCols(7);
    g.setFormatString(QStringLiteral("<Nr.|<Name|<Gruppe|>Brutto|>Abzüge|>Netto|"));
    g.setRows(1);
    for (int c = 0; c < 6; ++c)
        g.setTextMatrix(0, c, QStringList{"Nr.", "Name", "Gruppe", "Brutto", "Abzüge", "Netto"}.at(c));
    {
        vb::FlexGrid::RedrawPause pause(&g);
        // Row 0 is the heading, so 1 + 50 * 60 = 3001 rows give data rows 1 to 3000.
        g.setRows(1 + 50 * 60);
        for (int r = 1; r < g.Rows(); ++r) {
            g.setTextMatrix(r, 0, QString::number(r));
            g.setTextMatrix(r, 1, QStringLiteral("Mustermann-Huber %1, Maria").arg(r));
            g.setTextMatrix(r, 2, QStringLiteral("Angestellte"));
            g.setTextMatrix(r, 3, QStringLiteral("2.345,67"));
            g.setTextMatrix(r, 4, QStringLiteral("512,30"));
            g.setTextMatrix(r, 5, QStringLiteral("1.833,37"));
        }
    }
    QStringList sV(16);
    sV[0] = QStringLiteral("Lohnliste März 2010");
    sV[1] = QStringLiteral("20<35<95<150<175<197<");
    sV[2] = QStringLiteral("33<93<125<151<176<");
    sV[4] = QStringLiteral("1");
    for (auto _ : state) {
        // Without this removal the PDF of an earlier pass would satisfy the exists check below,
        // even if the current pass wrote nothing.
        QFile::remove(pdf);
        frmDrucke::ScrolllisteNeu(g, sV);
        if (frmDrucke::LetzterAuftrag().seiten.size() < 50 || !QFile::exists(pdf))
            state.SkipWithError("the list did not print 50 pages");
    }
    state.counters["Seiten"] = static_cast<double>(frmDrucke::LetzterAuftrag().seiten.size());
    frmDrucke::EinrichtungSetzen({});
    druck::Druckgeraete::TestgeraeteAbmelden();
}
BENCHMARK(BM_FuenfzigSeitenListeAlsPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
