// The import of a time recorder's file of 10,000 lines: reading and splitting, checking every line
// against the employee index and the mapping, and the take-over in one transaction; beside it the
// same rows by raw prepared inserts in one transaction, the yardstick of the take-over.
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/Zeitenimport.h"
#include "masterdata/basStammdaten.h"
#include "platform/Fehler.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int kZeilen = 10000;

struct Umgebung {
    QTemporaryDir dir;
    QString datei;
    Zeitenimport::Vorgaben vorgaben;
    Umgebung()
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(dir.path() + QLatin1Char('/'), 1, 2010);
        basStammdaten::IndexLeeren();
        for (int n = 1; n <= 500; ++n) {
            gDNZuname[n] = QStringLiteral("Name%1").arg(n);
            gDNVorname[n] = QStringLiteral("Max");
            gDNBetrieb[n] = 1;
            gDNBeschaeftigungsart[n] = 1;
            gDNBeschaeftigungNummer[n] = 1;
            gDNEintritt[n] = int16_t(basSubAllg::DatumAlsZahl(QDate(2005, 5, 15)));
        }
        QByteArray inhalt = "DN\tvon\tbis\tLA\tMenge\r\n";
        for (int i = 0; i < kZeilen; ++i)
            inhalt += QByteArray::number(1 + i % 500) + '\t' + QByteArray::number(1 + i % 28) + '\t'
                    + QByteArray::number(1 + i % 28) + '\t' + QByteArray::number(10 + i % 5) + '\t'
                    + QByteArray::number(800 + i % 100) + "\r\n";
        datei = dir.path() + QStringLiteral("/zeiten.txt");
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        vorgaben.felder = {1, 2, 3, 4, 5};
        for (int k = 0; k < 5; ++k)
            vorgaben.fremdNr[size_t(60 + k)] = 10 + k;
    }
};

std::vector<Zeitenerfassung::Zeile> lesenUndPruefen(Umgebung& u)
{
    const QStringList z = Zeitenimport::DateiLesen(u.datei);
    const auto t = Zeitenimport::TrennzeichenErmitteln(z);
    const Zeitenimport::Rohdaten r = Zeitenimport::Aufteilen(z, *t, true);
    Zeitenerfassung::Lohnartnamen namen{};
    const auto k = Zeitenimport::IndexKontext(2010, 3, 1, namen);
    std::vector<Zeitenimport::Pruefzeile> p;
    p.reserve(r.zeilen.size());
    for (const QStringList& w : r.zeilen)
        p.push_back(Zeitenimport::ZeilePruefen(w, u.vorgaben, k));
    return Zeitenimport::ZeilenBilden(p, u.vorgaben, 2010, 3, 1, [](int) {
        Zeitenimport::DNAngaben a;
        a.betrieb = 1;
        a.beschaeftigungNummer = 1;
        return a;
    });
}

void BM_ZeitenimportLesenPruefen(benchmark::State& state)
{
    Umgebung u;
    for (auto _ : state) {
        const auto rows = lesenUndPruefen(u);
        if (rows.size() != size_t(kZeilen))
            state.SkipWithError("nicht alle Zeilen gültig");
    }
}
BENCHMARK(BM_ZeitenimportLesenPruefen)->Unit(benchmark::kMillisecond);

void BM_ZeitenimportGanz(benchmark::State& state)
{
    Umgebung u;
    for (auto _ : state) {
        const auto rows = lesenUndPruefen(u);
        Datenbank db(gVerbindungOrdnerDB);
        Zeitenimport::Uebernehmen(db, rows);
    }
}
BENCHMARK(BM_ZeitenimportGanz)->Unit(benchmark::kMillisecond);

void BM_ZeitenimportNurUebernahme(benchmark::State& state)
{
    Umgebung u;
    const auto rows = lesenUndPruefen(u);
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        Zeitenimport::Uebernehmen(db, rows);
    }
}
BENCHMARK(BM_ZeitenimportNurUebernahme)->Unit(benchmark::kMillisecond);

// The yardstick: the same rows by one prepared statement in one transaction, nothing else.
void BM_ZeitenRohEinfuegen(benchmark::State& state)
{
    Umgebung u;
    const auto rows = lesenUndPruefen(u);
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        Abfrage a(db, QStringLiteral("INSERT INTO \"Zeiten\" (\"Jahr\", \"Monat\", \"JahrAnsprüche\", \"Betrieb\", "
                                     "\"DNNummer\", \"BeschäftigungNummer\", \"Kostenträger\", \"Lohnart\", \"vonTag\", "
                                     "\"bisTag\", \"Menge\", \"Abrechnung\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const auto& z : rows)
            a.bind({z.jahr, z.monat, z.jahrAnsprueche, z.betrieb, z.dnNummer, z.beschaeftigungNummer, z.kostentraeger,
                    z.lohnart, z.vonTag, z.bisTag, z.menge, z.abrechnung})
                .ausfuehren();
        t.bestaetigen();
    }
}
BENCHMARK(BM_ZeitenRohEinfuegen)->Unit(benchmark::kMillisecond);

// The worst file under the size limit: two lines of 255 fields, then short lines up to 16 MB (1.6
// million of them). It is refused as too large once its lines are read, before any value is split.
// "SpitzeMB" is the process's peak resident memory after the run: run this case alone
// (--benchmark_filter=Groesster) to read the import's own peak; it stays under 200 MB.
void BM_ZeitenimportGroessterFall(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString datei = dir.path() + QStringLiteral("/gross.txt");
    {
        QByteArray kopf;
        for (int f = 1; f <= 255; ++f)
            kopf += QByteArray::number(f) + (f < 255 ? ";" : "\r\n");
        QByteArray bytes = kopf + kopf;
        const QByteArray zeile = "1;2;3;4;5\r\n";
        bytes.reserve(Zeitenimport::kHoechsteDateigroesse);
        while (bytes.size() + zeile.size() <= Zeitenimport::kHoechsteDateigroesse)
            bytes += zeile;
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    for (auto _ : state) {
        bool abgelehnt = false;
        try {
            const QStringList z = Zeitenimport::DateiLesen(datei);
            const auto t = Zeitenimport::TrennzeichenErmitteln(z);
            if (t)
                (void)Zeitenimport::Aufteilen(z, *t, true);
        } catch (const OrvMeldung&) {
            abgelehnt = true;
        }
        if (!abgelehnt)
            state.SkipWithError("nicht abgelehnt");
    }
    struct rusage r {};
    getrusage(RUSAGE_SELF, &r);
    state.counters["SpitzeMB"] = double(r.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ZeitenimportGroessterFall)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
