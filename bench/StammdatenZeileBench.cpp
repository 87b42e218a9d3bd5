// The employee row over a folder of 9,999 employees: the index's own reading of the columns it
// uses beside reading every row as a typed row, which decides how the index reads the table; and
// the save of one employee (aim: under 20 ms).
#include "Testdatenbanken.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "masterdata/StammdatenSchreiben.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "platform/Datum.h"
#include "platform/MsgBox.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The folder on disk lives as long as this object, because QTemporaryDir removes its directory
// when destroyed. The constructor also sets the global context, including the connection name in
// gVerbindungOrdnerDB that the benchmarks open later.
struct Ordner9999 {
    QTemporaryDir verzeichnis;
    QString arbeitsverzeichnis;

    Ordner9999()
    {
        vb::MsgBoxResponderSetzen([](const vb::MsgBoxAufruf& a) { return vb::MsgBoxStandardantwort(a.stil); });
        arbeitsverzeichnis = verzeichnis.path() + QStringLiteral("/");
        // The reset comes before the assignment of the working directory, so that it cannot undo
        // it.
        KontextZuruecksetzen();
        gArbeitsverzeichnis = arbeitsverzeichnis;
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis, 1, 2010);
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        StammdatenZeile z = StammdatenZeilen::NeueZeile(1);
        z.Zuname = QStringLiteral("Zuname");
        z.Vorname = QStringLiteral("Vorname");
        z.Beschaeftigungsart = 1;
        z.Betrieb = 1;
        z.Eintrittsdatum = QDate(2001, 1, 1);
        z.Unterbrechungen = QStringLiteral("1+7000+9000+0+0+#2+9500+0+0+0+#");
        z.JahresueberschreitendeEintragungen = QStringLiteral("2010+++++<<<>++++#");
        z.VersNrAngehoeriger = QStringLiteral("*");
        z.Gehalt = 2345.67;
        // One row object serves all inserts; only number and surname change, and every other
        // column is the same for all 9,999 employees. The single transaction spares a commit for
        // each row.
        for (int n = 1; n <= 9999; ++n) {
            z.DNNummer = n;
            z.Zuname = QStringLiteral("Zuname%1").arg(n);
            StammdatenZeilen::Einfuegen(db, z);
        }
        t.bestaetigen();
    }
};

// Builds the folder at the first call and shares it among the three benchmarks, as filling it anew
// for each would be slow. The calls stand before the timed loops, so the building is not measured.
Ordner9999& ordner()
{
    static std::unique_ptr<Ordner9999> o(new Ordner9999);
    return *o;
}

void BM_IndexEinlesen9999(benchmark::State& state)
{
    Ordner9999& o = ordner();
    // The constructor runs only once, so the globals this benchmark needs are set again here in
    // case something else has changed them since.
    gArbeitsverzeichnis = o.arbeitsverzeichnis;
    gAbrechnungsjahr = 2010;
    Datenbank db(gVerbindungOrdnerDB);
    for (auto _ : state) {
        basStammdaten::StammdatenEinlesen(db);
        benchmark::DoNotOptimize(gDNDaten[9999]);
    }
}
BENCHMARK(BM_IndexEinlesen9999)->Unit(benchmark::kMillisecond)->Iterations(10);

// The counterpart to BM_IndexEinlesen9999 on the same table: SELECT * fetches every column, and
// each record is turned into a complete StammdatenZeile. Preparing the statement is part of each
// pass.
void BM_ZeilenTypisiertLesen9999(benchmark::State& state)
{
    Ordner9999& o = ordner();
    gArbeitsverzeichnis = o.arbeitsverzeichnis;
    Datenbank db(gVerbindungOrdnerDB);
    for (auto _ : state) {
        Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\""));
        a.ausfuehren();
        int n = 0;
        while (a.naechste()) {
            const StammdatenZeile z = StammdatenZeilen::AusDatensatz(a.q().record());
            // Adds 1 for each row with a positive number, which comes to 9999 for this folder;
            // using the value keeps the compiler from dropping the conversion as unused.
            n += z.DNNummer > 0;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ZeilenTypisiertLesen9999)->Unit(benchmark::kMillisecond)->Iterations(10);

// Saves employee 4711, a number the shared folder holds, over and over. The second employment is
// given because the stored periods of every employee there have two entries.
void BM_DienstnehmerSpeichern(benchmark::State& state)
{
    Ordner9999& o = ordner();
    gArbeitsverzeichnis = o.arbeitsverzeichnis;
    gAbrechnungsjahr = 2010;
    StammdatenSchreiben::Eingabe e;
    e.dnNummer = 4711;
    e.betrieb = 1;
    e.zuname = QStringLiteral("Huber");
    e.vorname = QStringLiteral("Anna");
    e.beschaeftigungsart = 1;
    e.eintritt = QDate(2001, 1, 1);
    e.unterbrechungen.eintritt = e.eintritt;
    e.unterbrechungen.beschaeftigungNummer = 2;
    e.gehalt = 2345.67;
    int i = 0;
    for (auto _ : state) {
        // The first name changes with each pass (Anna 1, Anna 2 and so on), so that no save within
        // a run finds the data it is given already stored.
        e.vorname = QStringLiteral("Anna %1").arg(++i);
        benchmark::DoNotOptimize(StammdatenSchreiben::Speichern(e).gespeichert);
    }
}
BENCHMARK(BM_DienstnehmerSpeichern)->Unit(benchmark::kMillisecond);

} // namespace
