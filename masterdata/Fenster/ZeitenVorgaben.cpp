// The page "V&orgaben" of the times window: the five firm-wide options, each stored at once, and
// the entry tab's layout by the cost-unit option.
#include "masterdata/Fenster/frmZeiten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/Zeitenvorgaben.h"
#include "platform/FlexGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

// Creates the boxes without connecting them; vorgabenVerbinden does that and needs these pointers,
// so it has to run afterwards. The names of the two frames are also listed in kRahmenZeiten, which
// shows them when the tab opens.
void frmZeiten::seiteVorgaben(Formularaufbau& a)
{
    a.Seite(QStringLiteral("V&orgaben"));
    a.Gruppe(QStringLiteral("fraVorgaben2"), QStringLiteral("Datenübernahme / Datenausgabe:"));
    chkDatenuebernahmeJaNein = a.Kontrollkaestchen(QStringLiteral("chkDatenübernahmeJaNein"),
                                                   QStringLiteral("Sie möchten Zeiten / Lohnarten über eine Schnittstelle übernehmen"));
    chkZeitenAusgeben = a.Kontrollkaestchen(QStringLiteral("chkZeitenAusgeben"),
                                            QStringLiteral("Sie möchten in Orv-Lohn erfasste Zeiten in eine txt-Datei ausgeben"));
    a.Bezeichnung(QStringLiteral("lblReihenfolge"),
                  QStringLiteral("Reihenfolge: DN-Nummer, von Tag, bis Tag, Lohnart, Menge, Kostenträger, in Abrechnung übergeben. "
                                 "Trennzeichen: Tabulator. Name der Datei: Zeiten01.txt, Zeiten02.txt ... Ausgegeben wird im "
                                 "Arbeitsverzeichnis von Orv-Lohn."))
        ->setWordWrap(true);
    a.Ende();
    a.Gruppe(QStringLiteral("fraEinstAlle"), QStringLiteral("Einstellungen, alle Dienstnehmer betreffend: "));
    chkNachNamenSortieren = a.Kontrollkaestchen(QStringLiteral("chkNachNamenSortieren"),
                                                QStringLiteral("Dienstnehmer-Zeitenübersichten nach Namen sortieren"));
    chkKostentraegerJaNein = a.Kontrollkaestchen(QStringLiteral("chkKostenträgerJaNein"),
                                                 QStringLiteral("Sie möchten die Stunden/Lohnarten  Kostenträgern zuweisen?"));
    chkZeitausgleich = a.Kontrollkaestchen(QStringLiteral("chkZeitausgleich"),
                                           QStringLiteral("Zeitausgleich bei Arbeitern  immer in Abrechnung zur Verrechnung übernehmen"));
    a.Ende();
}

void frmZeiten::vorgabenVerbinden()
{
    using namespace Zeitenvorgaben;
    const std::pair<QCheckBox*, int> boxen[] = {{chkNachNamenSortieren, NachNamenSortieren},
                                                {chkKostentraegerJaNein, Kostentraeger},
                                                {chkZeitausgleich, Zeitausgleich},
                                                {chkDatenuebernahmeJaNein, Datenuebernahme},
                                                {chkZeitenAusgeben, ZeitenAusgeben}};
    // Connected to clicked, which Qt does not emit for setChecked. That lets vorgabeKlick turn a
    // box back without being called again by its own change.
    for (const auto& [box, code] : boxen)
        connect(box, &QCheckBox::clicked, this, [this, box, code] { vorgabeKlick(code, box); });
}

// The box has already changed when this runs. The steps are: test the fields the option would
// hide, adjust the output button, store, and then change the pages. A page thus changes only after
// the option is stored.
void frmZeiten::vorgabeKlick(int code, QCheckBox* box)
{
    using namespace Zeitenvorgaben;
    // The cost units' box greys their page and hides the cost unit of a line, the import's box hides
    // its page: not while a text the clerk typed there stands refused.
    if (mBereit && code == Kostentraeger
        && !Feldwert::KlickPruefen(box, Feldwert::FelderIn(tabZeiten->widget(3)) << txtKostentraeger))
        return;
    if (mBereit && code == Datenuebernahme && !Feldwert::KlickPruefen(box, Feldwert::FelderIn(tabZeiten->widget(5))))
        return;
    // Stands before the test for readiness, so the button also follows the box while the window is
    // opening.
    if (code == ZeitenAusgeben)
        zeitenAusgebenZeigen();
    // While the window opens the boxes are only set from the stored text.
    if (!mBereit)
        return;
    // Stays false both when VorgabeSpeichern refuses and when it fails inside the guard, so one
    // branch handles the two cases.
    bool gespeichert = false;
    basFehler::Abgesichert(QStringLiteral("Vorgaben"), [&] {
        gespeichert = VorgabeSpeichern(basSubAllg::BetriebIndex(), code, box->isChecked());
    });
    if (!gespeichert) {
        // Nothing stored: the box shows what is stored.
        box->setChecked(!box->isChecked());
        // The button was already switched for the new state above; now that the box is back, it
        // has to follow once more.
        if (code == ZeitenAusgeben)
            zeitenAusgebenZeigen();
        return;
    }
    // The cost unit page is greyed but keeps its tab, whereas the import page disappears
    // altogether. The indexes 3 and 5 are those of kRahmenZeiten and tabZeiten_Click.
    if (code == Kostentraeger)
        tabZeiten->setTabEnabled(3, box->isChecked());
    if (code == Datenuebernahme)
        tabZeiten->setTabVisible(5, box->isChecked());
    // Runs after any stored option; it reads the cost unit box itself, so for the other options it
    // sets the same layout again.
    kostentraegerLayout();
}

// Shows or hides the cost unit of an entry line. Column 4 gives up exactly what column 6 needs:
// 1900 + 600 with cost units, 2500 + 0 without, so the grid's total width does not change.
void frmZeiten::kostentraegerLayout()
{
    const bool an = chkKostentraegerJaNein->isChecked();
    txtKostentraeger->setVisible(an);
    fgrEingabe->setColWidth(4, an ? 1900 : 2500);
    fgrEingabe->setColWidth(6, an ? 600 : 0);
}

void frmZeiten::zeitenAusgebenZeigen()
{
    // Needs both the option and a registered output service; without the service the button would
    // have nothing to call.
    cmdZeitenAusgeben->setVisible(chkZeitenAusgeben->isChecked() && bool(Dienste().zeitenAusgeben));
}
