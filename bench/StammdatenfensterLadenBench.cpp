// The employee window: one stored employee loaded into every tab (the row, the payroll state, the
// year entry and the periods read, every control filled and the firm's defaults applied), and one
// loaded employee saved through "&Speichern" (the checks, the composing and the write).
#include "Testdatenbanken.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Fenster/frmStammdaten.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Folder 1 of 2010 with one workplace, the memory of the folder loaded as the start loads it; with
// `kopieAls` a sample employee copied to that ordinary number at the workplace (samples are never saved).
void ordnerVorbereiten(const QTemporaryDir& verzeichnis, int kopieAls = 0)
{
    basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis.path() + u'/', 1, 2010);
    gMaxDNNummer = 9899;
    Datenbank db(gVerbindungOrdnerDB);
    db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\") VALUES (?, ?)"),
                  {QStringLiteral("1010"), QStringLiteral("Wien")});
    if (kopieAls > 0) {
        db.ausfuehren(QStringLiteral("CREATE TEMP TABLE k AS SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = 9901"));
        db.ausfuehren(QStringLiteral("UPDATE k SET \"DNNummer\" = ?, \"ID\" = NULL, \"ID_Arbeitsstaette\" = 1"), {kopieAls});
        db.ausfuehren(QStringLiteral("INSERT INTO \"Stammdaten\" SELECT * FROM k"));
        db.ausfuehren(QStringLiteral("DROP TABLE k"));
    }
    basFirmenstammdaten::FirmenstammdatenLaden(db);
    basKrankenkassen::SVWerteLaden();
    basLohnsteuer::LohnsteuerwerteLaden();
    basStammdaten::StammdatenEinlesen(db);
    basLohnarten::LohnartenLaden(db);
}

void BM_StammdatenfensterLaden(benchmark::State& state)
{
    QTemporaryDir verzeichnis;
    ordnerVorbereiten(verzeichnis);
    frmStammdaten f;
    QString meldung;
    if (!f.VorFormLoad(meldung)) {
        state.SkipWithError("no workplace");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        f.FormularZuruecksetzen(0);
        f.txtDNNummer->setText(QStringLiteral("9901"));
        state.ResumeTiming();
        f.DienstnehmerLaden();
    }
    if (f.Bearbeitungsmodus != 1)
        state.SkipWithError("the sample employee was not loaded");
}
BENCHMARK(BM_StammdatenfensterLaden)->Unit(benchmark::kMillisecond);

void BM_DienstnehmerFensterSpeichern(benchmark::State& state)
{
    QTemporaryDir verzeichnis;
    ordnerVorbereiten(verzeichnis, 5);
    frmStammdaten f;
    QString meldung;
    if (!f.VorFormLoad(meldung)) {
        state.SkipWithError("no workplace");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        f.FormularZuruecksetzen(0);
        f.txtDNNummer->setText(QStringLiteral("5"));
        f.DienstnehmerLaden();
        f.PersonendatenFreigeben();
        state.ResumeTiming();
        f.cmdOK_Click();
        if (f.Bearbeitungsmodus != 0) {
            state.SkipWithError("the employee was not saved");
            break;
        }
    }
}
BENCHMARK(BM_DienstnehmerFensterSpeichern)->Unit(benchmark::kMillisecond);

} // namespace
