// The posting voucher's output: the export file of a full voucher (79 mask lines, the net line and
// 26 levy lines) with the cost-centre appendix of 100 cost centres on every line (aim: under
// 20 ms), and the take-over of a posting list of 200 rows from another folder (aim: under 100 ms).
#include "Testdatenbanken.h"
#include "Grundlagen/basKontext.h"
#include "monthend/Buchungsdatei.h"
#include "monthend/Buchungsmaske.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using Buchungsbeleg::Beleg;
using Buchungsbeleg::Belegzeile;

Belegzeile zeile(const QString& text, double soll, double haben, Buchungsbeleg::Zeilenart art)
{
    Belegzeile z;
    z.art = art;
    z.text = text;
    z.konto = QStringLiteral("6000");
    z.soll = soll;
    z.haben = haben;
    z.habenZeile = haben != 0;
    for (int k = 1; k <= 100; ++k)
        z.kostenstellen.push_back({k, (soll + haben) / 100});
    return z;
}

Beleg vollerBeleg()
{
    Beleg b;
    double summe = 0;
    for (int i = 1; i <= 79; ++i) {
        b.buchungen.push_back(zeile(QStringLiteral("Zeile %1").arg(i), 1000 + i, 0, Buchungsbeleg::Zeilenart::Buchung));
        summe += 1000 + i;
    }
    b.buchungen.push_back(zeile(QStringLiteral("N E T T O"), 0, summe, Buchungsbeleg::Zeilenart::Netto));
    b.abgabenblock = true;
    for (int k = 0; k < 13; ++k) {
        b.abgaben.push_back(zeile(QStringLiteral("Abgabe"), 50, 0, Buchungsbeleg::Zeilenart::AbgabeSoll));
        b.abgaben.push_back(zeile(QStringLiteral("Abgabe"), 0, 50, Buchungsbeleg::Zeilenart::AbgabeHaben));
    }
    return b;
}

void BM_BuchungsdateiVollerBeleg(benchmark::State& state)
{
    const Beleg b = vollerBeleg();
    Buchungsdatei::Optionen o;
    o.satzart = Buchungsdatei::Satzart::Tabulator;
    o.monat = 3;
    o.jahr = 2010;
    o.kostenstellenGesamt = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(Buchungsdatei::Erzeugen(b, o));
}
BENCHMARK(BM_BuchungsdateiVollerBeleg)->Unit(benchmark::kMillisecond);

void BM_BuchungslisteUebernehmen(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString verzeichnis = dir.path() + u'/';
    basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis, 1, 2010);
    gArbeitsverzeichnis = verzeichnis;
    gInKopie = false;
    QFile::copy(gVerbindungOrdnerDB, QDir(verzeichnis).filePath(QStringLiteral("LohnE2.mdb")));
    for (auto _ : state)
        benchmark::DoNotOptimize(Buchungsmaske::BuchungslisteUebernehmen(2));
}
BENCHMARK(BM_BuchungslisteUebernehmen)->Unit(benchmark::kMillisecond);

} // namespace
