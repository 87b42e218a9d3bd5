// The vacation balance of one employee over ten years of entries, and the vacation and sickness
// lists of all employees in a folder of 2,000 employees with 100,000 rows of absences, each as the
// times window builds it (rows read, rules applied, grid filled).
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Ansprueche.h"
#include "masterdata/Fenster/ZeitenUebersichten.h"
#include "masterdata/Fenster/frmZeiten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/Zeitenuebersichten.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/FlexGrid.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Used by the single-employee case and by every employee of the folder. The first record begins in
// 2001, the first year of the rows in zehnJahre().
const QString kAnsprueche = QStringLiteral("1<2001<1000<500<800<2500<0<300>1<2005<1200<500<800<3000<0<0>");

// Ten years (2001 to 2010) of vacation taken, 25 rows a year.
Zeitenuebersichten::Zeilen zehnJahre()
{
    Zeitenuebersichten::Zeilen r;
    for (int j = 2001; j <= 2010; ++j)
        for (int i = 0; i < 25; ++i) {
            // The month is 1 + i % 12 and the day 1 + i, so i = 12 gives 13 January. The day
            // reaches 25 at most and exists in every month.
            Zeitenerfassung::Zeile z;
            z.lohnart = 73;
            z.jahr = j;
            z.monat = 1 + i % 12;
            z.vonTag = 1 + i;
            z.bisTag = 1 + i;
            z.menge = 1;
            z.jahrAnsprueche = j;
            z.beschaeftigungNummer = 1;
            r.push_back(z);
        }
    return r;
}

// Works purely in memory, without a folder. The rows are built beforehand, while reading the
// entitlement text is part of each run.
void BM_UrlaubEinesDNZehnJahre(benchmark::State& state)
{
    const QDate eintritt(2001, 1, 1);
    const auto zeilen = zehnJahre();
    size_t n = 0;
    for (auto _ : state) {
        const auto t = Ansprueche::AnspruecheLaden(kAnsprueche, 1, eintritt, true, 2010);
        // d holds only a pointer to t, so t must stay alive until both lists are built.
        const Zeitenuebersichten::UrlaubDN d{&t, eintritt, QDate(), true, true, 2010, 12, 2010};
        const auto alle = Zeitenuebersichten::UrlaubAlleAufzeichnungen(d, zeilen);
        const auto jahr = Zeitenuebersichten::UrlaubAktuellesJahr(d, zeilen);
        n = alle.size() + jahr.size();
        benchmark::DoNotOptimize(n);
    }
    // Ten years of 25 rows make 250, and n adds the lengths of both lists; fewer means that rows
    // were lost.
    if (n < 250)
        state.SkipWithError("zu wenige Zeilen");
}
BENCHMARK(BM_UrlaubEinesDNZehnJahre)->Unit(benchmark::kMillisecond);

constexpr int kDienstnehmer = 2000;
// Spread evenly over 2,000 employees this gives 50 rows each; the number should stay a multiple of
// kDienstnehmer so that all get the same.
constexpr int kZeilen = 100000;

// The folder for the two list cases. The constructor sets the list services and globals, fills the
// databases in one transaction and then reads the lists from them; the member keeps the directory
// until the object ends.
class Ordner {
public:
    Ordner()
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(m_dir.path() + QLatin1Char('/'), 1, 2010);
        gProgrammjahr = 2010;
        gMaxDNNummer = 9899;
        basStammdaten::ListendiensteSetzen(&basScrolllisten::ListeVorbereiten, &basScrolllisten::ListeAbschliessen);
        {
            Datenbank db(gVerbindungOrdnerDB);
            const StammdatenZeile muster = orvtest::Musterzeile(db).value_or(StammdatenZeile{});
            Transaktion t(db);
            for (int n = 1; n <= kDienstnehmer; ++n) {
                StammdatenZeile z = muster;
                z.ID = 0;
                z.DNNummer = n;
                z.Betrieb = 1;
                z.Beschaeftigungsart = 1;
                z.Zuname = QStringLiteral("Name%1").arg(n, 4, 10, QLatin1Char('0'));
                z.Ansprueche = kAnsprueche;
                StammdatenZeilen::Einfuegen(db, z);
            }
            Abfrage ins(db, QStringLiteral("INSERT INTO \"Zeiten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"JahrAnsprüche\", \"Betrieb\", "
                                           "\"BeschäftigungNummer\", \"Kostenträger\", \"Lohnart\", \"vonTag\", \"bisTag\", \"Menge\", "
                                           "\"Abrechnung\") VALUES (?, ?, ?, ?, 1, 1, 0, ?, ?, ?, 1, 0)"));
            // Per employee 50 rows over 2006 to 2010: vacation, sickness, accident, doctor's hours.
            for (int i = 0; i < kZeilen; ++i) {
                // i runs through all employees before k goes up by one: i = 1999 is employee 2000
                // with k = 0, i = 2000 is employee 1 with k = 1. So each employee gets every k
                // from 0 to 49 once.
                const int dn = 1 + i % kDienstnehmer;
                const int k = i / kDienstnehmer;
                const int jahr = 2006 + k % 5;
                // Even k gives 73, half of the rows; odd k gives 71, 70, 72 for k = 1, 3, 5 and so
                // on in turn. The day 1 + k % 28 stays within 28, so it is valid in February too.
                const int lohnart = k % 2 == 0 ? 73 : 70 + k % 3;
                ins.bind({dn, jahr, 1 + k % 12, jahr, lohnart, 1 + k % 28, 1 + k % 28}).ausfuehren();
            }
            t.bestaetigen();
            basStammdaten::StammdatenEinlesen(db);
            basFirmenstammdaten::FirmenstammdatenLaden(db);
            basLohnarten::LohnartenLaden(db);
        }
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 6;
        gBetrieb = 1;
    }

private:
    QTemporaryDir m_dir;
};

// Created on the first call and shared by both list cases, so the 100,000 rows are inserted once
// per process.
Ordner& ordner()
{
    static Ordner o;
    return o;
}

// Measures one list in the open window. gitter must be the object name of the grid that fuellen
// fills, since both the measurement and the check read that grid.
void listeMessen(benchmark::State& state, void (*fuellen)(frmZeiten&), const char* gitter)
{
    // Comes before the window, which needs the folder and the lists in memory; as the call stands
    // outside the loop, building the folder is not timed.
    ordner();
    frmZeiten f;
    auto* g = f.findChild<vb::FlexGrid*>(QString::fromLatin1(gitter));
    for (auto _ : state) {
        fuellen(f);
        benchmark::DoNotOptimize(g->Rows());
    }
    // One row per employee and one more make 2,001. Since the same grid is filled again in every
    // run, the check would also show rows piling up.
    if (g->Rows() != kDienstnehmer + 1)
        state.SkipWithError("nicht alle Dienstnehmer gelistet");
}

void BM_UrlaubAlleDN(benchmark::State& state) { listeMessen(state, &ZeitenUebersichten::UrlaubAlleDN, "fgrU2"); }
BENCHMARK(BM_UrlaubAlleDN)->Unit(benchmark::kMillisecond);

void BM_KrankheitAlleDN(benchmark::State& state) { listeMessen(state, &ZeitenUebersichten::KrankheitAlleAnzeigen, "fgrK"); }
BENCHMARK(BM_KrankheitAlleDN)->Unit(benchmark::kMillisecond);

} // namespace
