// The labour-cost lists over a folder of 36,000 stored months (1,000 employees x 12 months x 3
// years, each with two cost centres and 200 marginal rows a month): the three readings of the
// window (employee list, cost-centre overview, three-year comparison) against a raw SELECT of
// the same columns, and the marginal-employee correction of one month of 1,000 marginal rows.
#include "Testdatenbanken.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "payroll/Lohnkosten.h"
#include "payroll/LohnkostenKorrektur.h"
#include "payroll/Lohnkostenvergleich.h"
#include "payroll/basKrankenkassen.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Kostenordner {
    QTemporaryDir dir;
    // Writes two separate sets of rows in one transaction: 1,000 employees x 3 years x 12 months =
    // 36,000 rows for the lists, and 1,000 rows of June 2007 for the correction.
    Kostenordner()
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(dir.path() + u'/', 1, 2010);
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        QSqlQuery q(db.db());
        q.prepare(QStringLiteral("INSERT INTO Lohnkonten (DNNummer, Betrieb, Jahr, Monat, BeschäftigungNummer, DNGruppe, "
                                 "SVGruppe, DNArt, BruttoLfd, BruttoSZ, BemessungSVlfd, UZ, Lohnarten, DiverseDaten) "
                                 "VALUES (?, 1, ?, ?, 1, 1, ?, ?, 2000, 300, 2000, 300, '301*15000**#400*8000**#', ?)"));
        for (int dn = 1; dn <= 1000; ++dn)
            for (int jahr = 2008; jahr <= 2010; ++jahr)
                for (int monat = 1; monat <= 12; ++monat) {
                    // Every fifth employee is a marginal one: 5, 10 and so on up to 1,000, which
                    // gives 200 rows in each month.
                    const bool gering = dn % 5 == 0;
                    q.bindValue(0, dn);
                    q.bindValue(1, jahr);
                    q.bindValue(2, monat);
                    // SVGruppe 28 and DNArt 5 are set together for marginal rows; all others get 1
                    // and 1. The correction rows below use the same pair.
                    q.bindValue(3, gering ? 28 : 1);
                    q.bindValue(4, gering ? 5 : 1);
                    // The marginal text starts with 1200 and leaves the second field empty, while
                    // the other one holds 65000 and 9000 there.
                    q.bindValue(5, gering ? QStringLiteral("1200++16000++++12+5000+15+5000+")
                                          : QStringLiteral("65000+9000+16800++++12+5000+15+5000+"));
                    q.exec();
                }
        // one month with 1,000 marginal rows for the correction
        q.prepare(QStringLiteral("INSERT INTO Lohnkonten (DNNummer, Betrieb, Jahr, Monat, SVGruppe, DNArt, BemessungSVlfd, "
                                 "BemessungSVSZ, DiverseDaten) VALUES (?, 1, 2007, 6, 28, 5, 400, 100, '1200++#')"));
        // The query object now holds the second statement, whose only placeholder is the employee
        // number. Its year 2007 lies outside 2008 to 2010, so these rows stay out of the years
        // that the lists are measured on.
        for (int dn = 1; dn <= 1000; ++dn) {
            q.bindValue(0, dn);
            q.exec();
        }
        t.bestaetigen();
        // The same 500 is passed to the correction benchmark as its last argument; change both
        // together.
        gGrenzeGeringfuegigDG = 500;
    }
};

Kostenordner& ordner()
{
    static std::unique_ptr<Kostenordner> o = std::make_unique<Kostenordner>();
    return *o;
}

} // namespace

// Each pass opens one connection and runs the three readings on it, one after another, with their
// summing included in the time.
static void BM_Lohnkosten_DreiLesungen(benchmark::State& state)
{
    ordner();
    // The comparison takes its base year from the same selection, so 2010 has to stay the last of
    // the stored years 2008 to 2010.
    const Lohnkosten::Auswahl a{.jahr = 2010, .vonMonat = 1, .bisMonat = 12, .betrieb = 1};
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        const auto zeilen = Lohnkosten::ZeilenLesen(db, a);
        // The lambda returns the number itself as the name, so no lookup of names enters the
        // measurement.
        benchmark::DoNotOptimize(Lohnkosten::NachDienstnehmern(zeilen, 0, [](int n) { return QString::number(n); }));
        // The rows are read a second time instead of reusing zeilen, so that this list bears its
        // own reading cost.
        benchmark::DoNotOptimize(Lohnkosten::NachKostenstellen(Lohnkosten::ZeilenLesen(db, a), [](int n) { return QString::number(n); }));
        benchmark::DoNotOptimize(Lohnkostenvergleich::Zeilen(
            Lohnkostenvergleich::Summieren(Lohnkostenvergleich::ZeilenLesen(db, a), a.jahr, 0)));
    }
}
BENCHMARK(BM_Lohnkosten_DreiLesungen)->Unit(benchmark::kMillisecond);

// The same columns read raw, for the factor of the readings above.
static void BM_Lohnkosten_RohesSelect(benchmark::State& state)
{
    ordner();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        // Runs twice because the benchmark above calls Lohnkosten::ZeilenLesen twice. Each round
        // covers the 12,000 rows stored for 2010.
        for (int i = 0; i < 2; ++i) {
            QSqlQuery q(db.db());
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT ID, DNNummer, Jahr, Monat, BruttoLfd, BruttoSZ, DiverseDaten FROM Lohnkonten "
                                  "WHERE Jahr = 2010"));
            while (q.next())
                benchmark::DoNotOptimize(q.value(6));
        }
        QSqlQuery q(db.db());
        // Forward-only has to be set before exec; it spares Qt from caching the rows already
        // passed.
        q.setForwardOnly(true);
        // Stands for the three-year comparison and passes over all 36,000 rows of the lists.
        q.exec(QStringLiteral("SELECT * FROM Lohnkonten WHERE Jahr BETWEEN 2008 AND 2010"));
        while (q.next())
            benchmark::DoNotOptimize(q.value(0));
    }
}
BENCHMARK(BM_Lohnkosten_RohesSelect)->Unit(benchmark::kMillisecond);

static void BM_Lohnkosten_KorrekturTausendRandzeilen(benchmark::State& state)
{
    ordner();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        // The arguments limit the reading to June 2007, the month filled with 1,000 marginal rows.
        benchmark::DoNotOptimize(LohnkostenKorrektur::Lesen(db, 2007, 2007, 6, 6, 500));
    }
}
BENCHMARK(BM_Lohnkosten_KorrekturTausendRandzeilen)->Unit(benchmark::kMillisecond);
