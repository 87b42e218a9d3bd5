// Opening a folder that a program of schema version 14 left, with N employees and the twelve months
// of 2010 stored: step 15 gives every stored slip the employment number of its month, step 16 makes
// the two indexes by employee. Beside it the raw work of step 15: the column added and every slip
// rewritten with a constant by one UPDATE. Upgrade and raw update run on copies of the same file,
// in turn within each iteration and in alternating order, so that each pair meets the same
// machine; the ratio is the median of the pairs.
#include "OrdnerMitMonaten.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;

double ms(Uhr::time_point von, Uhr::time_point bis) { return std::chrono::duration<double, std::milli>(bis - von).count(); }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0);
}

// The folder of `n` employees as version 14 left it: the slips without the employment column (the
// table rewritten without it, so that the rows are as an older program stored them), no indexes
// of version 16, the version stamp 14. Built once per size.
struct Vorlage {
    std::unique_ptr<bench::OrdnerMitMonaten> ordner;
    QString datei;
};

const Vorlage& vorlage(int n)
{
    static std::map<int, Vorlage> vorlagen;
    Vorlage& v = vorlagen[n];
    if (!v.ordner) {
        v.ordner = bench::OrdnerMitMonaten::Kopie(n);
        v.datei = v.ordner->arbeitsverzeichnis + QStringLiteral("Version14.mdb");
        QFile::copy(v.ordner->datenbank(), v.datei);
        Datenbank db(v.datei);
        Transaktion t(db);
        db.ausfuehren(QStringLiteral("DROP INDEX IF EXISTS \"Lohnkonten_StammdatenID_Jahr_Monat\""));
        db.ausfuehren(QStringLiteral("DROP INDEX IF EXISTS \"Abrechnungen_DNNummer_Jahr_Monat\""));
        db.ausfuehren(QString::fromUtf8("ALTER TABLE \"Abrechnungen\" DROP COLUMN \"BeschäftigungNummer\""));
        db.ausfuehren(QStringLiteral("UPDATE \"DBVersion\" SET \"DBVersion\" = 14"));
        t.bestaetigen();
        db.ausfuehren(QStringLiteral("VACUUM"));
    }
    return v;
}

void kopie(const QString& von, const QString& nach)
{
    QFile::remove(nach);
    QFile::copy(von, nach);
    QFile::setPermissions(nach, QFile::ReadOwner | QFile::WriteOwner);
}

void BM_Aktualisieren14(benchmark::State& state)
{
    const int n = int(state.range(0));
    const Vorlage& v = vorlage(n);
    const QString a = v.ordner->arbeitsverzeichnis + QStringLiteral("Aktualisieren.mdb");
    const QString r = v.ordner->arbeitsverzeichnis + QStringLiteral("Roh.mdb");

    // Step 15 ends where its version is stamped: the check point before the stamp.
    Uhr::time_point schritt15;
    basDatenbanken::FehlerhakenSetzen([&](const QString& stelle) {
        if (stelle == QLatin1String("Aktualisieren:15"))
            schritt15 = Uhr::now();
    });
    std::vector<double> gesamtMs, schritt15Ms, rohMs, verhaeltnis, verhaeltnisGesamt;
    int runde = 0;
    bool ok = true;
    for (auto _ : state) {
        kopie(v.datei, a);
        kopie(v.datei, r);
        double dieseGesamt = 0, diese15 = 0, dieseRoh = 0;
        const auto aktualisieren = [&] {
            Datenbank db(a);
            const auto beginn = Uhr::now();
            ok = ok && basDatenbanken::OrdnerDBAktualisieren(db, 14);
            const auto ende = Uhr::now();
            dieseGesamt = ms(beginn, ende);
            diese15 = ms(beginn, schritt15);
        };
        const auto roh = [&] {
            Datenbank db(r);
            const auto beginn = Uhr::now();
            Transaktion t(db);
            db.ausfuehren(QString::fromUtf8("ALTER TABLE \"Abrechnungen\" ADD COLUMN \"BeschäftigungNummer\" INTEGER"));
            db.ausfuehren(QString::fromUtf8("UPDATE \"Abrechnungen\" SET \"BeschäftigungNummer\" = 1"));
            t.bestaetigen();
            dieseRoh = ms(beginn, Uhr::now());
        };
        if (runde++ % 2 == 0) {
            aktualisieren();
            roh();
        } else {
            roh();
            aktualisieren();
        }
        state.SetIterationTime(dieseGesamt / 1000.0);
        gesamtMs.push_back(dieseGesamt);
        schritt15Ms.push_back(diese15);
        rohMs.push_back(dieseRoh);
        verhaeltnis.push_back(diese15 / dieseRoh);
        verhaeltnisGesamt.push_back(dieseGesamt / dieseRoh);
    }
    basDatenbanken::FehlerhakenSetzen({});
    {
        Datenbank db(a);
        ok = ok && basDatenbanken::OrdnerDBVersionLesen(db) == basDatenbanken::kOrdnerDBVersion
             && db.wert(QString::fromUtf8("SELECT COUNT(*) FROM \"Abrechnungen\" WHERE \"BeschäftigungNummer\" = 1")).toInt() == n * 12;
    }
    if (!ok)
        state.SkipWithError("Die Aktualisierung hat nicht jede Abrechnung zugeordnet.");
    QFile::remove(a);
    QFile::remove(r);
    state.counters["Abrechnungen"] = n * 12;
    state.counters["Gesamt_ms"] = median(gesamtMs);
    state.counters["Schritt15_ms"] = median(schritt15Ms);
    state.counters["Roh_ms"] = median(rohMs);
    state.counters["Schritt15_je_Roh"] = median(verhaeltnis);
    state.counters["Gesamt_je_Roh"] = median(verhaeltnisGesamt);
}
BENCHMARK(BM_Aktualisieren14)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

} // namespace
