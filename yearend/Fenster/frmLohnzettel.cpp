/*
 * Lets the user pick an employment from a list, previews its slip on a second tab and sends it to
 * the printer, singly or for the whole list. listeFuellen loads the grid for the chosen filter;
 * summenDerZeile turns the selected grid row into m_dnNummer, m_beschaeftigungNummer and
 * m_ergebnis, and the preview and both print paths build their form values from these shared
 * members. A caller must therefore get true from summenDerZeile before it uses them. alleDrucken
 * processes events between its jobs, and m_druckLaeuft keeps a preview or a close request from
 * cutting into that run.
 */
#include "yearend/Fenster/frmLohnzettel.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"
#include "print/Drucker.h"
#include "yearend/LohnzettelL16Druck.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

using namespace LohnzettelFolgedienstgeber;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const QString kTitel = U("Lohnzettel für Folgedienstgeber");

enum Reiter { kDienstnehmer = 0, kLohnzettel = 1 };

} // namespace

// Belongs to the list tab; hinweis picks it for any number other than 3.
const QString frmLohnzettel::kHinweis2 =
    U("Angezeigt werden [alle Dienstnehmer], die im Laufe des Jahres abgerechnet wurden. Mit \"Nur im lfd. Monat "
      "ausgeschiedene DN anzeigen\" oder \"Alle im lfd. Jahr ausgeschiedene DN anzeigen\" sehen Sie nur die "
      "ausgeschiedenen, mit \"Alle aktuellen DN per Jahresende\" nur die verbliebenen.");
const QString frmLohnzettel::kHinweis3 =
    U("Orv-Lohn hat aufgrund der durchgeführten Abrechnungen den in der Druckvorschau dargestellten Lohnzettel gebildet. "
      "Sie können ihn bei Bedarf über die Schaltfläche \"Drucken\" zu Papier bringen.");

// Builds both tabs, connects the signals and only then fills the list. m_laden is still true
// throughout, so tab changes caused by the building itself do not move the focus or swap the hint.
frmLohnzettel::frmLohnzettel(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, QStringLiteral("frmLohnzettel"), kTitel, QStringLiteral("7410<10600<#8200<11500<#"));
    m_tabLohnzettel = a.Reiter(QStringLiteral("tabLohnzettel"));

    a.Seite(QStringLiteral("Dienst&nehmer"));
    a.Gruppe(QStringLiteral("fraDienstnehmer"), U("Dienstnehmer und Beschäftigungen:"));
    // Preselected to match the listeFuellen(kAlle) at the end of the constructor; change both
    // together.
    m_optAlleDN = a.Optionsfeld(QStringLiteral("optAlleDN"), QStringLiteral("Alle DN anzeigen *)"), {.wert = true});
    m_optLfdMonat = a.Optionsfeld(QStringLiteral("optLfdMonat"), QStringLiteral("Nur im lfd. Monat ausgeschiedene DN anzeigen"));
    m_optImLfdJahrAusgeschieden = a.Optionsfeld(QStringLiteral("optImLfdJahrAusgeschieden"),
                                                QStringLiteral("Alle im lfd. Jahr ausgeschiedene DN anzeigen"));
    m_option1 = a.Optionsfeld(QStringLiteral("Option1"), QStringLiteral("Alle aktuellen DN per Jahresende"));
    m_fgrDN = a.Gitter(QStringLiteral("fgrDN"), {{QStringLiteral("DN-Nr.:"), 800},
                                                 {QStringLiteral("Dienstnehmer:"), 3200},
                                                 {QStringLiteral("Besch.Nr."), 900},
                                                 {QStringLiteral("Monate"), 900},
                                                 {}});
    m_cmdErstellen = a.Knopf(QStringLiteral("cmdErstellen"), U("&LZ für ausgewählten DN zeigen"));
    // Starts disabled; listeFuellen enables it once the grid holds at least one employment.
    m_cmdAlleDrucken = a.Knopf(QStringLiteral("cmdAlleDrucken"), QStringLiteral("&Alle Lohnzettel drucken"), {.aktiviert = false});
    m_chkAbbrechen = a.Kontrollkaestchen(QStringLiteral("chkAbbrechen"), QStringLiteral("&Druck abbrechen"), {.aktiviert = false});
    m_txtAnzahlAusdrucke = a.Feld(QStringLiteral("txtAnzahlAusdrucke"), QStringLiteral("Anzahl Ausdrucke"), vbEingabeNormal, 1,
                                  {.wert = QStringLiteral("1"), .tag = QStringLiteral("Z3")});
    a.Bezeichnung(QStringLiteral("lblAnmerkung"),
                  U("*) Lohnzettel für nicht ausgeschiedene DN dürfen nur für interne Verwendung ausgedruckt werden"))
        ->setWordWrap(true);
    a.Bezeichnung(QStringLiteral("lblInderScrollliste"),
                  U("In der Scrollliste scheinen nur jene DN auf, die im Laufe des Jahres abgerechnet wurden. Für freie DN "
                    "und einkommensteuerpflichtige DN dürfen keine Lohnzettel erstellt werden."))
        ->setWordWrap(true);
    a.Ende();

    a.Seite(QStringLiteral("&Lohnzettel"));
    m_dru = a.Steuerelement(new Drucker, QStringLiteral("dru"), QString(), {.streckt = true});
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    a.Ende();
    a.Hilfebox();
    a.Fertig();
    setEscapeSchliesst(true);

    basNET::FilterEinhaengen(m_txtAnzahlAusdrucke);
    connect(m_txtAnzahlAusdrucke, &OrvTextBox::GotFocus, this, [this] { basEingabe::FeldMarkieren(m_txtAnzahlAusdrucke->Text1()); });
    // An empty field is refused on leaving it. The upper limit is not checked here but applied in
    // anzahlAusdrucke.
    connect(m_txtAnzahlAusdrucke, &OrvTextBox::Validate, this,
            [this](bool& cancel) { cancel = Feldwert::Text(m_txtAnzahlAusdrucke) == QString(); });

    // clicked fires just for the button the user presses. toggled would also fire for the button
    // that loses its mark and load the list twice.
    connect(m_optAlleDN, &QRadioButton::clicked, this, [this] { listeFuellen(kAlle); });
    connect(m_optLfdMonat, &QRadioButton::clicked, this, [this] { listeFuellen(kLfdMonat); });
    connect(m_optImLfdJahrAusgeschieden, &QRadioButton::clicked, this, [this] { listeFuellen(kImJahrAusgeschieden); });
    connect(m_option1, &QRadioButton::clicked, this, [this] { listeFuellen(kAktuellPerJahresende); });
    connect(m_fgrDN, &vb::FlexGrid::DblClick, this, [this] { lohnzettelErstellen(true); });
    connect(m_fgrDN, &vb::FlexGrid::KeyDown, this, [this](int& taste, int) {
        if (taste == vb::vbKeyReturn) {
            // A key code set to 0 counts as handled, after the VB convention, so Return does
            // nothing besides opening the preview.
            taste = 0;
            lohnzettelErstellen(true);
        }
    });
    connect(m_cmdErstellen, &QPushButton::clicked, this, [this] { lohnzettelErstellen(true); });
    connect(m_cmdAlleDrucken, &QPushButton::clicked, this, &frmLohnzettel::alleDrucken);
    connect(m_cmdDrucken, &QPushButton::clicked, this, &frmLohnzettel::drucken);
    connect(m_tabLohnzettel, &QTabWidget::currentChanged, this, &frmLohnzettel::reiterGewechselt);

    // Opening: tab 1 stays off until a slip has been shown.
    m_tabLohnzettel->setCurrentIndex(kDienstnehmer);
    m_tabLohnzettel->setTabEnabled(kLohnzettel, false);
    listeFuellen(kAlle);
    // Read once and handed to SummenErmitteln for each row; this window does not reload it later.
    basFehler::Abgesichert(kTitel, [this] { m_arbeitsstaetten = ArbeitsstaettenLesen(); });
    hinweis(2);
    // Last step: from here on reiterGewechselt reacts to tab changes.
    m_laden = false;
}

void frmLohnzettel::hinweis(int nummer)
{
    HinweisZeigen(nummer == 3 ? kHinweis3 : kHinweis2);
}

void frmLohnzettel::reiterGewechselt(int index)
{
    // Without this check a tab change while the window is being built or is hidden would set the
    // focus on a grid nobody sees.
    if (m_laden || !isVisible())
        return;
    if (index == kDienstnehmer) {
        m_fgrDN->setFocus();
        hinweis(2);
    } else {
        m_tabLohnzettel->setTabEnabled(kLohnzettel, true);
        hinweis(3);
    }
}

// Replaces the grid's rows with those of one filter and brings the print button and the selection
// into line with the new row count.
void frmLohnzettel::listeFuellen(int anzeigeart)
{
    basScrolllisten::ListeVorbereiten(m_fgrDN, -1);
    basFehler::Abgesichert(kTitel, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        // The whole list is read before the first AddItem, so a read that fails adds no partial
        // list.
        const std::vector<Listenzeile> liste = Dienstnehmerliste(db, anzeigeart);
        for (const Listenzeile& z : liste)
            m_fgrDN->AddItem(z.zeilentext());
    });
    // Row 0 is the heading, so more than one row means at least one employment. The same test
    // selects row 1, or 0 for an empty list.
    m_cmdAlleDrucken->setEnabled(m_fgrDN->Rows() > 1);
    basScrolllisten::ListeAbschliessen(m_fgrDN, m_fgrDN->Rows() > 1 ? 1 : 0);
}

// Limits the typed number to 0 to 3: 5 gives 3, and 0 stays 0, which the callers treat as "print
// nothing".
int frmLohnzettel::anzahlAusdrucke() const
{
    // The actions check the field first (Feldwert::Pruefen).
    return std::clamp(int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtAnzahlAusdrucke), m_txtAnzahlAusdrucke)), 0, 3);
}

bool frmLohnzettel::summenDerZeile()
{
    const int r = m_fgrDN->Row();
    // Refuses the heading row, an empty list and a row number beyond the end.
    if (r < 1 || m_fgrDN->Rows() <= 1 || r >= m_fgrDN->Rows())
        return false;
    // Both numbers change before the read. If it fails they already name the new row while
    // m_ergebnis still holds the previous one, which is why callers stop on false.
    m_dnNummer = int(vb::Val(m_fgrDN->TextMatrix(r, 0)));
    m_beschaeftigungNummer = int(vb::Val(m_fgrDN->TextMatrix(r, 2)));
    bool gelesen = basFehler::Abgesichert(kTitel, [this] {
        Datenbank db(gVerbindungOrdnerDB);
        m_ergebnis = SummenErmitteln(db, m_dnNummer, m_beschaeftigungNummer, m_arbeitsstaetten);
    });
    // After a failed read m_ergebnis.abgelehnt may stem from an earlier row, so it counts only
    // together with gelesen.
    m_abgelehnt = gelesen && m_ergebnis.abgelehnt;
    if (m_abgelehnt)
        vb::MsgBox(U(kProzentsatzAbgelehnt), vb::vbCritical);
    if (!gelesen || m_abgelehnt) {
        m_tabLohnzettel->setCurrentIndex(kDienstnehmer);
        m_fgrDN->setFocus();
        return false;
    }
    return true;
}

void frmLohnzettel::lohnzettelErstellen(bool vorschau)
{
    // The grid stays usable during alleDrucken, and a double-click there would overwrite the
    // numbers and sums the running job is printing from.
    if (m_druckLaeuft && vorschau)
        return;
    if (!summenDerZeile())
        return;
    const Formularwerte w = WerteErmitteln(m_ergebnis, m_dnNummer, m_beschaeftigungNummer);
    // If nothing could be produced, the second tab keeps its state and the list stays in front.
    if (!LohnzettelL16Druck::Drucken(*m_dru, vorschau, w, m_ergebnis.bloecke))
        return;
    if (vorschau) {
        m_tabLohnzettel->setTabEnabled(kLohnzettel, true);
        m_tabLohnzettel->setCurrentIndex(kLohnzettel);
        hinweis(3);
    }
}

// Prints the row now selected in the list, reading its sums afresh instead of reusing those of the
// preview.
void frmLohnzettel::drucken()
{
    // No copies are printed from a number the field did not take: the field says why.
    if (!Feldwert::Pruefen(m_txtAnzahlAusdrucke))
        return;
    // Disabled until the copies are through, so a second click cannot start another set in
    // between.
    m_cmdDrucken->setEnabled(false);
    const int anzahl = anzahlAusdrucke();
    // the sums are read once; each copy is one job
    if (anzahl > 0 && summenDerZeile()) {
        const Formularwerte w = WerteErmitteln(m_ergebnis, m_dnNummer, m_beschaeftigungNummer);
        for (int i = 0; i < anzahl; ++i)
            if (!LohnzettelL16Druck::Drucken(*m_dru, false, w, m_ergebnis.bloecke))
                break;
    }
    m_cmdDrucken->setEnabled(true);
}

// Walks the grid from top to bottom, selecting each row so that summenDerZeile reads it. The run
// ends by lowering letzte to the current row, never by jumping out of the outer loop.
void frmLohnzettel::alleDrucken()
{
    if (!Feldwert::Pruefen(m_txtAnzahlAusdrucke))
        return;
    m_cmdAlleDrucken->setEnabled(false);
    // These would refill the grid or replace the sums under the running loop, since processEvents
    // lets clicks through. The list type is spelled out because the pointers are of different
    // classes.
    for (QWidget* w : std::initializer_list<QWidget*>{m_optAlleDN, m_optLfdMonat, m_optImLfdJahrAusgeschieden, m_option1,
                                                      m_cmdErstellen})
        w->setEnabled(false);
    m_chkAbbrechen->setEnabled(true);
    m_druckLaeuft = true;
    const int anzahl = anzahlAusdrucke();
    int letzte = m_fgrDN->Rows() - 1;
    for (int r = 1; r <= letzte; ++r) {
        m_fgrDN->setRow(r);
        // The row on which the tick is noticed is still printed. With 10 rows and a tick during
        // the copies of row 4, letzte drops from 10 to 4, the remaining copies of row 4 follow and
        // the loop ends.
        if (m_chkAbbrechen->isChecked())
            letzte = r;
        QCoreApplication::processEvents();
        // A refused or unreadable row is skipped after its message and the run goes on. With 0
        // copies no sums are read at all.
        if (anzahl == 0 || !summenDerZeile())
            continue;
        const Formularwerte w = WerteErmitteln(m_ergebnis, m_dnNummer, m_beschaeftigungNummer);
        for (int i = 0; i < anzahl; ++i) {
            // A job that could not be sent (its message shown) ends the run: the rest would fail alike.
            if (!LohnzettelL16Druck::Drucken(*m_dru, false, w, m_ergebnis.bloecke)) {
                // The break leaves just the copies loop; letzte = r is what stops the rows.
                letzte = r;
                break;
            }
            // a tick of "Druck abbrechen" ends the run after this row's copies
            QCoreApplication::processEvents();
            if (m_chkAbbrechen->isChecked())
                letzte = r;
        }
    }
    // Must be cleared before close(), because closeEvent ignores the request while it is set.
    m_druckLaeuft = false;
    close();
}

// A close request can arrive in the middle of alleDrucken through processEvents; letting it pass
// would close the window under the loop that still uses its controls.
void frmLohnzettel::closeEvent(QCloseEvent* e)
{
    if (m_druckLaeuft) {
        e->ignore();
        return;
    }
    OrvFormular::closeEvent(e);
}
