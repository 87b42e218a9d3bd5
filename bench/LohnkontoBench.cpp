// Reading payroll accounts back: one employee's year among 1,000 employees with ten years of
// twelve months each (120,000 rows), by the one-employment loader on the caller's connection and
// by the summing loader on its own; and the pay-line parser on a text of 20 items.
#include "Testdatenbanken.h"
#include "accounts/basLohnkonten.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kDienstnehmer = 1000;
constexpr int kJahre = 10;
constexpr int kLetztesJahr = 2010;

// Builds the pay-line text from 9 + 6 + 5 = 20 items, each ended by #. The folder stores it in
// every row and the parser benchmark reads the same text, so a change here shifts all three
// measurements.
QString zwanzigPosten()
{
    // The first loop yields 11*1000*1550*# for n = 1 up to 19*9000*1550*# for n = 9.
    QString text;
    for (int n = 1; n <= 9; ++n)
        text += QStringLiteral("%1*%2*1550*#").arg(n + 10).arg(n * 1000);
    for (int n = 100; n <= 105; ++n)
        text += QStringLiteral("%1*17320*1250*#").arg(n);
    // The last five items bring in other shapes: an empty third field, as in 201*4520**, and one
    // that holds text instead of a number.
    text += QStringLiteral("201*4520**#306*10540**#400*19620*nicht def.*#500*84000*1000*#510*30000**#");
    return text;
}

// The folder with its 120,000 stored months, made once per run.
struct Ordner {
    QTemporaryDir dir;
    // Stores 1,000 employees x 10 years x 12 months = 120,000 rows through one prepared statement,
    // which is bound anew for each row.
    Ordner()
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(dir.path() + u'/', 1, kLetztesJahr);
        Datenbank db(gVerbindungOrdnerDB);
        // All rows share this one master-data ID; the employees differ only in DNNummer.
        const int stammdatenID = db.wert(QStringLiteral("SELECT MIN(\"ID\") FROM \"Stammdaten\"")).toInt();
        Transaktion t(db);
        QSqlQuery q(db.db());
        q.prepare(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"StammdatenID\", \"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\", "
                                 "\"BeschäftigungNummer\", \"Bearbeitungsart\", \"Gehalt\", \"BruttoLfd\", \"Netto\", \"SVTage\", "
                                 "\"Krankenkasse\", \"Einstellungen\", \"Lohnarten\", \"DiverseDaten\") "
                                 "VALUES (?, ?, 1, ?, ?, 1, '1', 2000, 2000, 1500, 30, 11, ?, ?, ?)"));
        const QString einstellungen(80, QLatin1Char('0'));
        const QString lohnarten = zwanzigPosten();
        const QString diverse = QStringLiteral("65000++16800++++12+5000+15+5000+#a#b#c#d#e#f#g#");
        // The years run from 2010 - 10 + 1 = 2001 to 2010, both included.
        for (int dn = 1; dn <= kDienstnehmer; ++dn)
            for (int jahr = kLetztesJahr - kJahre + 1; jahr <= kLetztesJahr; ++jahr)
                for (int monat = 1; monat <= 12; ++monat) {
                    q.bindValue(0, stammdatenID);
                    q.bindValue(1, dn);
                    q.bindValue(2, jahr);
                    q.bindValue(3, monat);
                    q.bindValue(4, einstellungen);
                    q.bindValue(5, lohnarten);
                    q.bindValue(6, diverse);
                    q.exec();
                }
        t.bestaetigen();
        // Sets employment 1 for every employee number, matching the 1 that the insert writes into
        // BeschäftigungNummer.
        gDNBeschaeftigungNummer.assign(kDNAnzahl, 1);
    }
};

Ordner& ordner()
{
    static std::unique_ptr<Ordner> o = std::make_unique<Ordner>();
    return *o;
}

} // namespace

// The connection is opened once before the loop and the year object is reused, so a pass times
// only the loading of one employee's twelve months.
static void BM_LohnkontoLaden_EinJahr(benchmark::State& state)
{
    ordner();
    Datenbank db(gVerbindungOrdnerDB);
    LohnkontoJahr jahr;
    int dn = 0;
    for (auto _ : state) {
        // Moves on to the next employee in each pass and returns to 1 after 1,000, so the same
        // account is not read again and again.
        dn = dn % kDienstnehmer + 1;
        basLohnkonten::LohnkontoLaden(jahr, kLetztesJahr, dn, db);
        benchmark::DoNotOptimize(jahr[12].Gehalt);
    }
}
BENCHMARK(BM_LohnkontoLaden_EinJahr)->Unit(benchmark::kMillisecond);

// No connection is handed over here, so whatever the loader needs to reach the database counts
// into each pass.
static void BM_LohnkontoSummeLaden_EinJahr(benchmark::State& state)
{
    ordner();
    int dn = 0;
    for (auto _ : state) {
        dn = dn % kDienstnehmer + 1;
        // Both results start from zero in every pass, so no sums of the previous employee can
        // carry over.
        LohnkontoSummeJahr jahr{};
        basLohnkonten::LohnkontoBetraege betraege{};
        basLohnkonten::LohnkontoSummeLaden(dn, 0, kLetztesJahr, jahr, betraege);
        benchmark::DoNotOptimize(jahr[12].Gehalt);
    }
}
BENCHMARK(BM_LohnkontoSummeLaden_EinJahr)->Unit(benchmark::kMillisecond);

// Needs no folder: the text is built before the loop and only the parsing is timed, which is why
// the unit is microseconds.
static void BM_LohnartenZerlegen_20Posten(benchmark::State& state)
{
    const QString text = zwanzigPosten();
    for (auto _ : state) {
        auto zeilen = basLohnkonten::LohnartenZerlegen(text, false);
        benchmark::DoNotOptimize(zeilen.data());
    }
}
BENCHMARK(BM_LohnartenZerlegen_20Posten)->Unit(benchmark::kMicrosecond);
