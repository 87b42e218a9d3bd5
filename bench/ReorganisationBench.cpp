// Continuing a folder of 1,000 employees with a year of payroll accounts in a new folder, the
// employees renumbered (aim: under 3 s).
#include "Testdatenbanken.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "masterdata/StammdatenNeuOrganisieren.h"
#include "masterdata/StammdatenZeile.h"
#include "platform/MsgBox.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times only OrdnerErstellen; the folder is built before the loop, and all three iterations work
// from the same folder and the same order. The order's year is 2010, while the payroll accounts
// and times stored below are those of 2009.
void BM_StammdatenNeuOrganisieren1000(benchmark::State& state)
{
    QTemporaryDir verzeichnis;
    // Answers each message box with the default answer of its style, so that no dialog waits for a
    // user in the middle of the measurement.
    vb::MsgBoxResponderSetzen([](const vb::MsgBoxAufruf& a) { return vb::MsgBoxStandardantwort(a.stil); });
    KontextZuruecksetzen();
    gArbeitsverzeichnis = verzeichnis.path() + QStringLiteral("/");
    basDatenbanken::DatenbankenFuerTestAnlegen(gArbeitsverzeichnis, 1, 2010);
    StammdatenNeuOrganisieren::Auftrag auftrag{5, 2010, {}};
    {
        Datenbank db(gVerbindungOrdnerDB);
        // One transaction holds all 25,000 inserts (1,000 employees, 12,000 payroll accounts,
        // 12,000 rows of times); without it SQLite would commit each insert singly and the setup
        // would take far longer.
        Transaktion t(db);
        StammdatenZeile z = StammdatenZeilen::NeueZeile(1);
        z.Zuname = QStringLiteral("Zuname");
        z.Beschaeftigungsart = 1;
        z.SVGruppe = 1;
        z.Unterbrechungen = QStringLiteral("1+7000+0+++#");
        Abfrage lk(db, QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\") VALUES (?, 1, 2009, ?)"));
        Abfrage zeiten(db, QStringLiteral("INSERT INTO \"Zeiten\" (\"DNNummer\", \"Jahr\", \"Monat\") VALUES (?, 2009, ?)"));
        for (int n = 1; n <= 1000; ++n) {
            z.DNNummer = n * 3;
            StammdatenZeilen::Einfuegen(db, z);
            // Maps the old number to the new one: 3 becomes 1, 6 becomes 2, 3000 becomes 1000. No
            // employee keeps a number, and the gaps of two between the old numbers close.
            auftrag.nummern[n * 3] = n;
            for (int m = 1; m <= 12; ++m) {
                lk.bind({n * 3, m});
                lk.ausfuehren();
                zeiten.bind({n * 3, m});
                zeiten.ausfuehren();
            }
        }
        t.bestaetigen();
    }
    for (auto _ : state)
        StammdatenNeuOrganisieren::OrdnerErstellen(auftrag);
}
BENCHMARK(BM_StammdatenNeuOrganisieren1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
