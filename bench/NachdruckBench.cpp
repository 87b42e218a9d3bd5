// The batch reprint of the payroll run window's page of stored runs: 500 stored pay slips, one
// copy each, to the PDF device, through "Alle ausdrucken" (aim: under 10 s).
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/Fenster/frmAbrechnung.h"
#include "payroll/Lohnzettel.h"
#include "platform/Druckflaeche.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Stores 500 slips in a fresh folder, opens the real payroll window and presses its batch print
// button. The home directory, the printer name and the employee arrays are process-wide, so the
// order of setting up and putting back matters.
void BM_GesamtdruckFuenfhundertZettelAlsPdf(benchmark::State& state)
{
    QTemporaryDir verzeichnis;
    // Kept so that it can be put back at the end. Otherwise later code in this process would go on
    // using a home directory that is deleted with verzeichnis.
    const QByteArray heim = qgetenv("HOME");
    // The PDF device writes into the documents folder under the home directory.
    qputenv("HOME", verzeichnis.path().toUtf8());
    basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis.path() + QStringLiteral("/"), 1, 2010);
    gAbrechnungsjahr = 2010;
    gAbrechnungsmonat = 3;
    gMaxDNNummer = 9899;
    {
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        basStammdaten::StammdatenEinlesen(db);
        // Leaves the 500 slips inserted below as the only stored ones.
        db.ausfuehren(QStringLiteral("DELETE FROM \"Abrechnungen\""));
        Transaktion t(db);
        for (int n = 1; n <= 500; ++n) {
            gDNZuname[n] = QStringLiteral("Mustermann%1").arg(n);
            gDNVorname[n] = QStringLiteral("Eva");
            gDNBetrieb[n] = 1;
            LohnkontoMonat m;
            m.Krankenkasse = 1;
            m.SVTage = m.Lohnsteuertage = 30;
            // The amounts add up for each employee: gross 2000 + n less SV 364 and tax 150 gives
            // 1486 + n, so employee 1 has 2001 gross and 1487 net.
            m.Gehalt = m.BruttoLfd = 2000 + n;
            m.BemessungLohnsteuerLfd = 1600;
            m.LohnsteuerLfd = 150;
            m.BemessungSVlfd = 2000 + n;
            m.SVLfd = 364;
            m.Netto = 1486 + n;
            Abrechnungszeilen::Laufwerte w;
            w.beitragsgruppe = QStringLiteral("D1");
            Lohnzettel::Seitenwerte s;
            s.mDNNummer = n;
            s.mMonat = 3;
            s.jahr = 2010;
            s.dnName = gDNZuname[n] + QStringLiteral(" Eva");
            s.firmenname = QStringLiteral("Orv GmbH.");
            // The slip goes through the program's own composing and is stored in its text form,
            // from which the window reprints it.
            const Lohnzettel::Ergebnis e = Lohnzettel::Zusammenstellen(m, s, Abrechnungszeilen::ZeilenBilden(m, w));
            db.ausfuehren(QStringLiteral("INSERT INTO \"Abrechnungen\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", \"SZ\", "
                                         "\"Inhalt\") VALUES (?, 2010, 3, 1, '0', ?)"),
                          {n, Abrechnungstext::InhaltSchreiben(e.druck)});
        }
        t.bestaetigen();
    }
    // Padded to 60 places so that index 59 exists whatever the length was. A longer text keeps its
    // length, as leftJustified does not cut by default.
    QString einstellungen = gFirmenEinstellungen[1].leftJustified(60, u'0');
    einstellungen[59] = u'1';
    gFirmenEinstellungen[1] = einstellungen;
    gDruckername = druck::Druckgeraete::PdfGeraet();
    gAbrechnungsmonat = 3;  // the folder's loading starts from January
    for (auto _ : state) {
        // The window is created in each round, so building and showing it is part of the time.
        frmAbrechnung f;
        f.show();
        f.tabAbr->setCurrentIndex(5);
        // Handles the pending events of showing and changing the page before the button is
        // pressed.
        QApplication::processEvents();
        // The button is found by its object name. findChild returns null for an unknown name, so
        // renaming the button in the window means changing it here too.
        f.findChild<QPushButton*>(QStringLiteral("cmdGesamtdruck"))->click();
    }
    // Asked for while HOME still points to the temporary folder, so only files of this run are
    // counted.
    const QString ablage = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const int dateien = int(QDir(ablage).entryList({QStringLiteral("*.pdf")}).size());
    state.counters["Dateien"] = dateien;
    // A run that printed too little would look fast, so it is reported as an error and not as a
    // time.
    if (dateien < 500)
        state.SkipWithError("not every slip written");
    gDruckername.clear();
    basStammdaten::IndexLeeren();
    qputenv("HOME", heim);
}
BENCHMARK(BM_GesamtdruckFuenfhundertZettelAlsPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
