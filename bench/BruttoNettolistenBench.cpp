// The gross and net lists of one month of 1,000 employees (a folder of the whole year, 12,000
// rows): the current-payments list (aim: under 150 ms), the pay-type matrix with 30 pay types
// (aim: under 200 ms), and the wage-tax recalculation list with 1,000 recalculated employees (aim:
// under 300 ms) against reading each employee's year by the year load (aim: at least 5x slower).
#include "Testdatenbanken.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "monthend/BruttoNettolisten.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <set>

namespace {

using namespace BruttoNettolisten;

// Creates one folder with a full year of payroll rows and times the lists of May on it. The folder
// is built on the first call of ordner() and shared by all benchmarks here; each calls ordner()
// before its loop, which keeps the build out of the measured time and points the global connection
// back to this folder. Every pass then opens the database, reads the rows with Lesen and hands
// them to the function that forms the list.
struct Listenordner {
    QTemporaryDir dir;
    QString verbindung;
    Listenordner()
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(dir.path() + u'/', 1, 2010);
        verbindung = gVerbindungOrdnerDB;
        QString la;
        // Entry n carries 100 and n * 100: the first is "1*100*100*#", the last "30*100*3000*#".
        for (int n = 1; n <= 30; ++n)
            la += QStringLiteral("%1*100*%2*#").arg(n).arg(n * 100);
        la += QStringLiteral("301*15000**#401*995*Dienstwohnung#");
        Datenbank db(gVerbindungOrdnerDB);
        // One transaction for all 12,000 inserts; without it SQLite would commit each row on its
        // own, which makes the setup far slower.
        Transaktion t(db);
        QSqlQuery q(db.db());
        q.prepare(QString::fromUtf8(
            "INSERT INTO Lohnkonten (DNNummer, Betrieb, Jahr, Monat, BeschäftigungNummer, DNGruppe, Beschäftigungsart, "
            "Gehalt, BruttoLfd, SVLfd, LohnsteuerLfd, LohnsteuerAufrollung, Einstellungen, Lohnarten, Gewerkschaft, "
            "EinbehaltText2, EinbehaltBetrag2, Aufrollung) "
            "VALUES (?, 1, 2010, ?, 1, 1, 1, 2000, 2500, 450, 300, -20, ?, ?, 12, 'Kantine', 30, ?)"));
        const QString einstellungen(40, u'1');
        for (int dn = 1; dn <= 1000; ++dn)
            for (int monat = 1; monat <= 12; ++monat) {
                // The positions count only the question marks, not the columns: 1 is the month,
                // although Monat is the fourth column.
                q.bindValue(0, dn);
                q.bindValue(1, monat);
                q.bindValue(2, einstellungen);
                q.bindValue(3, la);
                // The two entries start with the following two month numbers: month 3 writes 4 and
                // 5, month 4 writes 5 and 6. So each employee has two rows with an entry for 5,
                // the month the recalculation list is asked for.
                q.bindValue(4, QStringLiteral("%1+0+-1234+0+0+0+0+0#%2+0+500+0+0+0+0+0#").arg(monat + 1).arg(monat + 2));
                q.exec();
            }
        t.bestaetigen();
        gDNBeschaeftigungNummer.assign(kDNAnzahl, 1);
    }
    // Sets the globals again on every call, because other code in the same process may have
    // changed them since the folder was built. The employment number 1 matches the one stored in
    // every row.
    void aktivieren() const
    {
        gVerbindungOrdnerDB = verbindung;
        for (int n = 1; n <= 59; ++n)
            gLohnartBezeichnung[size_t(n)] = QStringLiteral("Lohnart %1").arg(n);
        gDNBeschaeftigungNummer.assign(kDNAnzahl, 1);
    }
};

const Listenordner& ordner()
{
    // The static object keeps the temporary directory alive until the program ends; QTemporaryDir
    // deletes it on destruction.
    static std::unique_ptr<Listenordner> o = std::make_unique<Listenordner>();
    o->aktivieren();
    return *o;
}

// Stands in for the name lookup, so the lists need no employee index and its cost stays out of the
// times.
QString name(int n) { return QString::number(n); }

const Auswahl kMai{2010, 5, Lohnkontenabfrage::Alle, 0};

} // namespace

static void BM_BruttoNetto_LaufendeAbrechnungen(benchmark::State& state)
{
    ordner();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        benchmark::DoNotOptimize(Laufend(Lesen(db, Liste::Laufend, kMai), name));
    }
}
BENCHMARK(BM_BruttoNetto_LaufendeAbrechnungen)->Unit(benchmark::kMillisecond);

static void BM_BruttoNetto_LohnartenmatrixDreissigArten(benchmark::State& state)
{
    ordner();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        benchmark::DoNotOptimize(Lohnarten(Lesen(db, Liste::Lohnarten, kMai), name));
    }
}
BENCHMARK(BM_BruttoNetto_LohnartenmatrixDreissigArten)->Unit(benchmark::kMillisecond);

// The flag only chooses how the recalculation texts are read; all other steps are the same, so the
// difference between the two times comes from that read.
template <bool einzeln>
static void BM_BruttoNetto_LstAufrollung(benchmark::State& state)
{
    ordner();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        const auto zeilen = Lesen(db, Liste::LstAufrollung, kMai);
        // The set holds each employee once, even if the list has several rows for the same number,
        // so no year is requested twice.
        std::set<int> dn;
        for (const auto& z : zeilen)
            dn.insert(z.DNNummer);
        const auto texte = einzeln ? AufrollungenEinzelnLesen(db, 2010, dn) : AufrollungenLesen(db, 2010, dn);
        benchmark::DoNotOptimize(LstAufrollung(zeilen, texte, 5, name));
    }
}
BENCHMARK(BM_BruttoNetto_LstAufrollung<false>)->Name("BM_BruttoNetto_LstAufrollungEineAnweisung")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BruttoNetto_LstAufrollung<true>)->Name("BM_BruttoNetto_LstAufrollungJahresladenJeDN")->Unit(benchmark::kMillisecond);
