// The bank transfer's payee list on a full folder (9,899 employees with 24 history entries each)
// beside the plain SELECT of the same columns, and the marking of 1,000 cash payees in one write.
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "monthend/Zahlungsempfaenger.h"
#include "monthend/Zahlungsvermerke.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Folder 1 of 2010, payroll month 3: employees 1 to `anzahl` in cash (every tenth by transfer),
// each with the history entries of 2009 and 2010 (month 3 of 2010 open).
struct Ueberweisungsordner {
    // Removed together with the fixture. The benchmarks declare their Datenbank after it, so the
    // connection object is destroyed before the directory goes.
    QTemporaryDir verzeichnis;
    explicit Ueberweisungsordner(int anzahl)
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis.path() + QLatin1Char('/'), 1, 2010);
        // The paid marks write files beside the folder: never into a directory an earlier
        // benchmark left behind.
        gArbeitsverzeichnis = verzeichnis.path() + QLatin1Char('/');
        gAbrechnungsmonat = 3;
        gBetrieb = 1;
        Datenbank db(gVerbindungOrdnerDB);
        {
            // One write holds all employees. Its block ends before StammdatenEinlesen below, which
            // therefore reads the confirmed rows into memory.
            Schreibvorgang s(db, Schreibvorgang::OhneOrdnersperre{});
            for (int dn = 1; dn <= anzahl; ++dn) {
                StammdatenZeile z = StammdatenZeilen::NeueZeile(dn);
                z.Betrieb = 1;
                z.Zuname = QStringLiteral("Name%1").arg(dn);
                // BLZ 0 marks a cash payee. Of 9,899 employees 989 get a bank code and 8,910 stay
                // in cash; of 1,000 it is 100 and 900.
                z.BLZ = dn % 10 == 0 ? 20111 : 0;
                QString verlauf;
                // One entry is eight fields joined by + and closed by *. For employee 5, February
                // 2010 gives 2010+2+0+234572+123456+234572++* and the open March
                // 2010+3+0+234572++++*, with fields 4 and 5 (counted from 0) empty. Field 2 is
                // filled in months 6 and 12 only.
                for (int j : {2009, 2010})
                    for (int m = 1; m <= 12; ++m)
                        verlauf += QStringLiteral("%1+%2+%3+%4+%5+%6++*")
                                       .arg(j)
                                       .arg(m)
                                       .arg(m % 6 == 0 ? 123456 : 0)
                                       .arg(234567 + dn)
                                       .arg(j == 2010 && m == 3 ? QString() : QStringLiteral("123456"))
                                       .arg(j == 2010 && m == 3 ? QString() : QString::number(234567 + dn));
                z.Diverses = u'#' + verlauf + QStringLiteral("#########");
                StammdatenZeilen::Einfuegen(db, z);
            }
            s.bestaetigen();
        }
        basStammdaten::StammdatenEinlesen(db);
    }
};

void BM_ZahlungsempfaengerLesen(benchmark::State& state)
{
    Ueberweisungsordner ordner(9899);
    Datenbank db(gVerbindungOrdnerDB);
    size_t n = 0;
    for (auto _ : state) {
        Zahlungsempfaenger::OffeneBetraege offen;
        // The 3 has to be the month the fixture leaves open.
        const auto e = Zahlungsempfaenger::Lesen(db, Zahlungsempfaenger::Liste::Bar, 3, {}, Zahlungsempfaenger::Rahmen::Aktuell(), offen);
        n = e.zeilen.size();
        benchmark::DoNotOptimize(e.summe);
    }
    state.counters["Empfaenger"] = double(n);
}
BENCHMARK(BM_ZahlungsempfaengerLesen)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same columns read without any work on them: the floor the list is measured against.
void BM_ZahlungsempfaengerNurSelect(benchmark::State& state)
{
    Ueberweisungsordner ordner(9899);
    Datenbank db(gVerbindungOrdnerDB);
    for (auto _ : state) {
        Abfrage q(db, QStringLiteral("SELECT \"DNNummer\", \"Diverses\", \"BLZ\", \"Austrittsdatum\", \"Kontonummer\", "
                                     "\"EinbehaltBetrag0\", \"EinbehaltBis0\" FROM \"Stammdaten\" WHERE \"BLZ\" = 0 "
                                     "AND \"Betrieb\" = ? ORDER BY \"DNNummer\""));
        q.bind(1).ausfuehren();
        qsizetype laenge = 0;
        // Only Diverses, the long history text, is turned into a string; adding up its length
        // gives the loop a result that has to be computed.
        while (q.naechste())
            laenge += q.wert(1).toString().size();
        benchmark::DoNotOptimize(laenge);
    }
}
BENCHMARK(BM_ZahlungsempfaengerNurSelect)->Unit(benchmark::kMillisecond)->Iterations(5);

// Only Vermerken is timed. Each pass first reads the open payees and afterwards empties the marks
// again, since the next pass would otherwise find nothing open to mark.
void BM_TausendZahlungenVermerken(benchmark::State& state)
{
    Ueberweisungsordner ordner(1000);
    for (auto _ : state) {
        state.PauseTiming();
        Datenbank db(gVerbindungOrdnerDB);
        Zahlungsempfaenger::OffeneBetraege offen;
        const auto e = Zahlungsempfaenger::Lesen(db, Zahlungsempfaenger::Liste::Bar, 3, {}, Zahlungsempfaenger::Rahmen::Aktuell(), offen);
        std::vector<Zahlungsvermerke::Posten> posten;
        for (const auto& z : e.zeilen)
            posten.push_back({z.dn, z.betrag});
        state.ResumeTiming();
        // Takes the same offen that was handed to Lesen, so the two calls belong together within a
        // pass.
        const auto r = Zahlungsvermerke::Vermerken(2010, 3, posten, offen);
        benchmark::DoNotOptimize(r.vermerkt);
        state.PauseTiming();
        // back to open for the next round
        {
            Datenbank db2(gVerbindungOrdnerDB);
            Schreibvorgang s(db2, Schreibvorgang::OhneOrdnersperre{});
            Abfrage q(db2, QStringLiteral("SELECT \"ID\", \"Diverses\" FROM \"Stammdaten\""));
            q.ausfuehren();
            // The rows are gathered first and the query is ended before the updates, so no reading
            // is open on the table while it is written.
            std::vector<std::pair<QVariant, QString>> zeilen;
            while (q.naechste())
                zeilen.emplace_back(q.wert(0), q.wert(1).toString());
            q.beenden();
            for (auto& [id, d] : zeilen) {
                // Rows without an entry for March 2010 stay as they are.
                const qsizetype i = d.indexOf(QStringLiteral("2010+3+"));
                if (i < 0)
                    continue;
                const qsizetype stern = d.indexOf(u'*', i);
                QStringList f = d.mid(i, stern - i).split(u'+');
                // Makes sure that fields 4 and 5 exist before they are cleared; an entry as the
                // fixture writes it already splits into eight.
                while (f.size() < 8)
                    f << QString();
                f[4].clear();
                f[5].clear();
                // Only the entry between i and the star is replaced: 2010+3+0+234572+x+y++ becomes
                // 2010+3+0+234572++++, and the star and the later months follow unchanged from
                // d.mid(stern).
                d = d.left(i) + f.join(u'+') + d.mid(stern);
                db2.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Diverses\" = ? WHERE \"ID\" = ?"), {d, id});
            }
            s.bestaetigen();
        }
        // The timer has to run again when the pass ends, because the library stops it itself after
        // the last one and the next pass opens with its own PauseTiming.
        state.ResumeTiming();
    }
}
// With a fixed count the untimed reading and resetting run three times, however short the timed
// part is.
BENCHMARK(BM_TausendZahlungenVermerken)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
