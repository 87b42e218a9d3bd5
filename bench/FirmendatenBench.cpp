// The save of one company in a folder with 20 companies, 200 insurer accounts and 9,999 named cost
// centres: one transaction that reads the stored option texts and list and writes four rows.
#include "Testdatenbanken.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/Firmendaten.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The setup writes 20 companies and the stored insurer list once, outside the timed loop. Each
// timed pass then opens its own connection and saves the same record, so passes after the first
// write over their own result.
void BM_FirmaSpeichern(benchmark::State& state)
{
    QTemporaryDir dir;
    basDatenbanken::DatenbankenFuerTestAnlegen(dir.path() + QLatin1Char('/'), 1, 2010);
    QString liste;
    {
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        for (int b = 1; b <= 20; ++b)
            db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Firmenname\" = ?, \"PLZ\" = '1010' WHERE \"ID\" = ?"),
                          {QStringLiteral("Betrieb %1").arg(b), b});
        // One text holds the accounts of all companies, each entry led by its company number,
        // which gives every company 10 entries. For i = 4 the entry is "5*15*K000004***#".
        for (int i = 0; i < 200; ++i)
            liste += QStringLiteral("%1*%2*K%3***#").arg(1 + i % 20).arg(11 + i % 9).arg(i, 6, 10, QLatin1Char('0'));
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Krankenkassen\" = ? WHERE \"ID\" = 1"), {liste});
        t.bestaetigen();
    }
    Firmendaten::Speichersatz s;
    s.zeile = 5;
    s.firmenname = QStringLiteral("Betrieb 5");
    s.plz = QStringLiteral("1010");
    s.ort = QStringLiteral("Wien");
    s.optionen.bundesland = QStringLiteral("1");
    // Index 0 stays empty so that the index equals the cost centre number, 1 to 9999.
    s.kostenstellen.assign(10000, QString());
    for (int n = 1; n <= 9999; ++n)
        s.kostenstellen[n] = QStringLiteral("Kostenstelle %1").arg(n);
    // K900 to K909 match none of the stored accounts, which run from K000000 to K000199.
    for (int i = 0; i < 10; ++i)
        s.krankenkassen.push_back({QString::number(11 + i % 9), QStringLiteral("K%1").arg(900 + i), QString(), QStringLiteral("N")});
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        benchmark::DoNotOptimize(Firmendaten::FirmendatenSchreiben(db, s));
    }
}
BENCHMARK(BM_FirmaSpeichern)->Unit(benchmark::kMillisecond);

} // namespace
