// The sick-note register with 50,000 note rows (500 employees, four quarters, a few person rows):
// choosing an employee (his persons and the quarter's notes by their prefixes, the lines of the
// list and the proposals; aim under 20 ms), the fee overview of the year (aim under 100 ms) and
// the payroll run's count of a month (aim under 20 ms). A second register of 100,000 notes over
// ten years: the run's count of one month reads that month's notes only (aim under 50 ms; the run
// reads it once per month of the window).
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Krankenscheinregister.h"
#include "payroll/AbrechnungMonatsdaten.h"
#include "socialinsurance/Krankenscheine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Register {
    QTemporaryDir verzeichnis;
    Register()
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis.path() + QLatin1Char('/'), 1, 2010);
        gArbeitsverzeichnis = verzeichnis.path() + QLatin1Char('/');
        gAbrechnungsjahr = 2005;
        gKrankenkassenSpalte[3] = QStringLiteral("###1#######");
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("BEGIN"));
        for (int i = 0; i < 50000; ++i) {
            Krankenscheinregister::Schein s;
            s.jahr = 2005;
            s.dnNummer = 1 + i % 500;
            s.monat = 1 + (i / 500) % 12;
            s.quartal = Krankenscheinregister::QuartalDesMonats(s.monat);
            s.marken = {QLatin1Char('1'), QLatin1Char(i % 3 ? '0' : '2'), QLatin1Char(i % 7 ? '0' : '1'), QLatin1Char('0')};
            s.ausstellTag = 1 + i % 28;
            s.ausstellMonat = s.monat;
            db.ausfuehren(QStringLiteral("INSERT INTO \"Krankenscheine\" (\"Diverses\") VALUES (?)"),
                          {Krankenscheinregister::ScheinText(s)});
        }
        for (int n = 1; n <= 500; ++n)
            db.ausfuehren(QStringLiteral("INSERT INTO \"Krankenscheine\" (\"Diverses\") VALUES (?)"),
                          {Krankenscheinregister::PersonText({n, QStringLiteral("Muster Eva"), QStringLiteral("1234010180"), true})});
        db.ausfuehren(QStringLiteral("COMMIT"));
    }
};

Register& reg()
{
    static Register r;
    return r;
}

void BM_DienstnehmerWaehlen(benchmark::State& state)
{
    reg();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        Krankenscheine::Personen p;
        Krankenscheine::PersonenEinsetzen(Krankenscheine::PersonenLesen(db, 250), p);
        const auto b = Krankenscheine::Bisher(Krankenscheine::QuartalsscheineLesen(db, 2005, 2, 250), p);
        benchmark::DoNotOptimize(Krankenscheine::Vorschlaege(b));
    }
}
BENCHMARK(BM_DienstnehmerWaehlen)->Unit(benchmark::kMillisecond);

void BM_Gebuehrenuebersicht(benchmark::State& state)
{
    reg();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        benchmark::DoNotOptimize(Krankenscheine::Gebuehrenuebersicht(Krankenscheinregister::Jahreszaehlung(db, 2005), 3.63));
    }
}
BENCHMARK(BM_Gebuehrenuebersicht)->Unit(benchmark::kMillisecond);

void BM_LaufZaehltMonat(benchmark::State& state)
{
    reg();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        benchmark::DoNotOptimize(AbrechnungMonatsdaten::KrankenscheingebuehrenZaehlen(db, 5));
    }
}
BENCHMARK(BM_LaufZaehltMonat)->Unit(benchmark::kMillisecond);

// 100,000 notes of the years 2000 to 2009, 10,000 a year over 1,000 employees.
struct ZehnJahre {
    QTemporaryDir verzeichnis;
    QString ordner;
    ZehnJahre()
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis.path() + QLatin1Char('/'), 1, 2007);
        ordner = gVerbindungOrdnerDB;
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("BEGIN"));
        for (int i = 0; i < 100000; ++i) {
            Krankenscheinregister::Schein s;
            s.jahr = 2000 + i / 10000;
            s.dnNummer = 1 + i % 1000;
            s.monat = 1 + (i / 1000) % 12;
            s.quartal = Krankenscheinregister::QuartalDesMonats(s.monat);
            s.marken = {QLatin1Char('1'), QLatin1Char(i % 3 ? '0' : '2'), QLatin1Char(i % 7 ? '0' : '1'), QLatin1Char('0')};
            s.ausstellTag = 1 + i % 28;
            s.ausstellMonat = s.monat;
            db.ausfuehren(QStringLiteral("INSERT INTO \"Krankenscheine\" (\"Diverses\") VALUES (?)"),
                          {Krankenscheinregister::ScheinText(s)});
        }
        db.ausfuehren(QStringLiteral("COMMIT"));
    }
};

void BM_LaufZaehltMonatAusZehnJahren(benchmark::State& state)
{
    static ZehnJahre r;
    const QString vorher = gVerbindungOrdnerDB;
    const int jahrVorher = gAbrechnungsjahr;
    gVerbindungOrdnerDB = r.ordner;
    gAbrechnungsjahr = 2007;
    gKrankenkassenSpalte[3] = QStringLiteral("###1#######");
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        benchmark::DoNotOptimize(AbrechnungMonatsdaten::KrankenscheingebuehrenZaehlen(db, 3));
    }
    gVerbindungOrdnerDB = vorher;
    gAbrechnungsjahr = jahrVorher;
}
BENCHMARK(BM_LaufZaehltMonatAusZehnJahren)->Unit(benchmark::kMillisecond);

} // namespace
