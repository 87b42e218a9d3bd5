// Choosing an employee in the times window, in a folder of 1,000 employees with a year of lines
// each (20 a month): the employee's load until the month's lines, his pay-type list and his
// entitlements show.
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Fenster/frmZeiten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/FlexGrid.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// With twelve months of twenty lines each this makes 240,000 rows in "Zeiten".
constexpr int kDienstnehmer = 1000;

// Fills the folder with copies of one sample record and their lines for 2010. Everything goes
// through one transaction, so the inserts are not committed one by one.
void ordnerFuellen()
{
    Datenbank db(gVerbindungOrdnerDB);
    // If the folder yields no sample record, a default one takes its place.
    const StammdatenZeile muster = orvtest::Musterzeile(db).value_or(StammdatenZeile{});
    Transaktion t(db);
    for (int n = 1; n <= kDienstnehmer; ++n) {
        StammdatenZeile z = muster;
        z.ID = 0;
        z.DNNummer = n;
        z.Zuname = QStringLiteral("Name%1").arg(n, 4, 10, QLatin1Char('0'));
        z.BasisUeberstunden = 150;
        z.VorschlaegeLohnarten = QStringLiteral("0512");
        z.Ansprueche = QStringLiteral("1<2008<3000<0<0<2500<0<350<>1<2009<3000<0<0<2500<0<0<>1<2010<3000<0<0<2500<0<0<>");
        StammdatenZeilen::Einfuegen(db, z);
    }
    // Prepared once and bound anew for each row; the five values bound are number, month, pay
    // type, first and last day.
    Abfrage z(db, QStringLiteral("INSERT INTO \"Zeiten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"JahrAnsprüche\", \"Betrieb\", "
                                 "\"BeschäftigungNummer\", \"Kostenträger\", \"Lohnart\", \"vonTag\", \"bisTag\", \"Menge\", "
                                 "\"Abrechnung\") VALUES (?, 2010, ?, 0, 1, 1, 0, ?, ?, ?, 8, 0)"));
    // Line i covers the single day i, and its pay type runs through 61, 62, 60 for i = 1, 2, 3 and
    // then repeats.
    for (int n = 1; n <= kDienstnehmer; ++n)
        for (int m = 1; m <= 12; ++m)
            for (int i = 1; i <= 20; ++i)
                z.bind({n, m, 60 + i % 3, i, i}).ausfuehren();
    t.bestaetigen();
}

// Lists, master data and the globals for year, month and company are set before the window is
// created; the time covers only the choice of an employee in the open window.
void BM_DienstnehmerWaehlen(benchmark::State& state)
{
    QTemporaryDir dir;
    basDatenbanken::DatenbankenFuerTestAnlegen(dir.path() + QLatin1Char('/'), 1, 2010);
    gProgrammjahr = 2010;
    gMaxDNNummer = 9899;
    basStammdaten::ListendiensteSetzen(&basScrolllisten::ListeVorbereiten, &basScrolllisten::ListeAbschliessen);
    ordnerFuellen();
    {
        Datenbank db(gVerbindungOrdnerDB);
        basStammdaten::StammdatenEinlesen(db);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        basLohnarten::LohnartenLaden(db);
    }
    gAbrechnungsjahr = 2010;
    gAbrechnungsmonat = 6;
    gBetrieb = 1;
    frmZeiten f;
    auto* besch = f.findChild<OrvTextBox*>(QStringLiteral("txtBeschäftigungNummer"));
    auto* zeilen = f.findChild<vb::FlexGrid*>(QStringLiteral("fgrEingabe"));
    int n = 0;
    for (auto _ : state) {
        // Steps through the employees and starts over after the last: 0 gives 1, 999 gives 1000,
        // 1000 gives 1. Each run therefore loads a different employee from the one before, however
        // many iterations the library chooses.
        n = n % kDienstnehmer + 1;
        f.mDNNummer = int16_t(n);
        // The lines were inserted with employment number 1, so the field has to hold the same
        // number.
        besch->setText(QStringLiteral("1"));
        f.DienstnehmerLaden(false);
        benchmark::DoNotOptimize(zeilen->Rows());
    }
    // Checked outside the timing: the twenty lines of June and one further row make 21, and 2008
    // is the first year in the entitlement text. A load that shows nothing is reported as an error
    // instead of a good time.
    if (zeilen->Rows() != 21 || f.mAnsprueche.erstesJahr != 2008)
        state.SkipWithError("die Zeilen oder die Ansprüche fehlen");
}
BENCHMARK(BM_DienstnehmerWaehlen)->Unit(benchmark::kMillisecond);

} // namespace
