/*
 * Shows the data processor's record from the global values, lets the clerk edit it and stores it
 * under the folder's lock. A single switch decides whether the fields can be used; schalterUmlegen
 * applies its state both on opening and on each accepted click. Numbers are padded with zeros when
 * shown and when their field is left. Speichern checks the single fields first, then the record as
 * a whole, and writes only after both have passed; the main window is refreshed last.
 */
#include "admin/Fenster/frmDatenverarbeiter.h"

#include "Steuerelemente/OrvTextBox.h"
#include "admin/Datenverarbeiter.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString kHinweisSchalter = QStringLiteral(
    "Aktivieren Sie diese Einstellung nur, wenn Sie Abrechnungen für andere Firmen durchführen. Wird die Einstellung "
    "später deaktiviert und 'Speichern' betätigt, so werden die Angaben gelöscht.");
const QString kHinweisFirmenwortlaut = QStringLiteral(
    "Alle hier geforderten Angaben beziehen sich auf den Datenverarbeiter (zB Steuerberater), die Daten müssen in "
    "jeglichen Meldungen die zB an die Krankenkasse zu senden sind enthalten sein.");

// Pads with leading zeros by cutting from the right: 12345 with 7 places becomes "000000012345"
// and then "0012345". Zero gives "0000000". A number with more digits than places loses its
// leading ones, so the places must match the field's length.
QString ziffern(long wert, int stellen)
{
    return vb::Right(QString(stellen, QLatin1Char('0')) + QString::number(wert), stellen);
}

} // namespace

frmDatenverarbeiter::frmDatenverarbeiter(DatenverarbeiterDienste dienste, QWidget* eltern)
    : OrvFormular(eltern), m_dienste(std::move(dienste))
{
    Formularaufbau a(this, QStringLiteral("frmDatenverarbeiter"), QStringLiteral("Datenverarbeiter-Stammdaten"));
    m_chkJaNein = a.Kontrollkaestchen(QStringLiteral("chkJaNein"), QStringLiteral("&Ja, ich (wir) bin (sind) Datenverarbeiter"),
                                      {.hinweis = kHinweisSchalter});
    m_tabDatenverarbeiter = a.Reiter(QStringLiteral("tabDatenverarbeiter"));
    a.Seite(QStringLiteral("Datenverarbeiter-Stammdaten"));
    m_fraGrunddaten = a.Gruppe(QStringLiteral("fraGrunddaten"), QString());
    m_txtDVR = a.Feld(QStringLiteral("txtDVR"), QStringLiteral("&DVR"), vbEingabeNormal, 7, {.tag = QStringLiteral("DVR")});
    m_txtFinanzamtnummer = a.Feld(QStringLiteral("txtFinanzamtnummer"), QStringLiteral("Finanzamt-Nr."), vbEingabeNormal, 2,
                                  {.tag = QStringLiteral("Z")});
    m_txtSteuernummer = a.Feld(QStringLiteral("txtSteuernummer"), QStringLiteral("Ste&uernummer"), vbEingabeNormal, 7,
                               {.tag = QStringLiteral("StNr")});
    m_txtFirmenwortlaut = a.Feld(QStringLiteral("txtFirmenwortlaut"), QStringLiteral("&Firmenwortlaut"), vbEingabeNormal, 40,
                                 {.hinweis = kHinweisFirmenwortlaut, .tag = QStringLiteral("G")});
    m_txtStrasse = a.Feld(QStringLiteral("txtStrasse"), QStringLiteral("&Straße"), vbEingabeNormal, 40, {.tag = QStringLiteral("G")});
    m_txtPLZ = a.Feld(QStringLiteral("txtPLZ"), QStringLiteral("&PLZ und Ort"), vbEingabeNormal, 4, {.tag = QStringLiteral("Z")});
    m_txtOrt = a.Feld(QStringLiteral("txtOrt"), QString(), vbEingabeNormal, 20, {.tag = QStringLiteral("G")});
    m_txtTelefon = a.Feld(QStringLiteral("txtTelefon"), QStringLiteral("&Telefon"), vbEingabeNormal, 25,
                          {.tag = QStringLiteral("Telefon")});
    a.Ende();
    a.Ende();
    m_cmdSpeichern = a.Knopf(QStringLiteral("cmdSpeichern"), QStringLiteral("&Speichern"));
    a.Hilfebox();
    a.Fertig();

    setEnterAlsTab(true);
    setEscapeSchliesst(true);

    // The same two hooks for each text field: the input filter, and the marking of the content on
    // entry. The lambda copies the pointer feld, because the loop variable is gone by the time the
    // signal comes.
    for (OrvTextBox* feld : {m_txtDVR, m_txtFinanzamtnummer, m_txtSteuernummer, m_txtFirmenwortlaut, m_txtStrasse, m_txtPLZ,
                             m_txtOrt, m_txtTelefon}) {
        basNET::FilterEinhaengen(feld);
        connect(feld, &OrvTextBox::GotFocus, this, [feld] { basEingabe::FeldMarkieren(feld->Text1()); });
    }
    // This and the two connections below rewrite the number when its field is left, so the clerk
    // sees the completed form before saving.
    connect(m_txtDVR, &OrvTextBox::LostFocus, this,
            [this] { m_txtDVR->setText(Datenverarbeiter::DVRAuffuellen(m_txtDVR->txtText())); });
    connect(m_txtFinanzamtnummer, &OrvTextBox::LostFocus, this, [this] {
        m_txtFinanzamtnummer->setText(Datenverarbeiter::FinanzamtAuffuellen(m_txtFinanzamtnummer->txtText()));
    });
    connect(m_txtSteuernummer, &OrvTextBox::LostFocus, this, [this] {
        m_txtSteuernummer->setText(Datenverarbeiter::SteuernummerAuffuellen(m_txtSteuernummer->txtText()));
    });
    // Bound to clicked, not toggled, so that setChecked in the constructor does not run the check
    // over fields still being filled.
    connect(m_chkJaNein, &QCheckBox::clicked, this, [this] {
        // The switch greys the particulars and their pages: not over a text the clerk typed and its
        // field refuses.
        if (Feldwert::KlickPruefen(m_chkJaNein, Feldwert::FelderIn(m_fraGrunddaten) + Feldwert::FelderIn(m_tabDatenverarbeiter)))
            schalterUmlegen();
    });
    connect(m_cmdSpeichern, &QPushButton::clicked, this, [this] {
        if (Speichern())
            close();
    });

    // A name of two characters or more is an active record.
    const bool aktiv = gDatenverarbeiterName.size() >= 2;
    // Without an active record the switch stays off and the fields stay empty. The globals hold
    // the numbers without leading zeros, so ziffern restores them to the lengths given to the
    // fields above: 7, 7 and 2.
    if (aktiv) {
        m_chkJaNein->setChecked(true);
        m_txtFirmenwortlaut->setText(gDatenverarbeiterName);
        m_txtStrasse->setText(gDatenverarbeiterStrasse);
        m_txtPLZ->setText(QString::number(gDatenverarbeiterPLZ));
        m_txtOrt->setText(gDatenverarbeiterOrt);
        m_txtTelefon->setText(gDatenverarbeiterTelefon);
        m_txtDVR->setText(ziffern(gDatenverarbeiterDVRNummer, 7));
        m_txtSteuernummer->setText(ziffern(gDatenverarbeiterSteuernummer, 7));
        m_txtFinanzamtnummer->setText(ziffern(gDatenverarbeiterFinanzamt, 2));
    }
    // Called by hand because setChecked emits no clicked. m_geladen is still false, so the fields
    // are enabled or greyed without the focus being moved.
    schalterUmlegen();
    m_geladen = true;
}

void frmDatenverarbeiter::schalterUmlegen()
{
    const bool an = m_chkJaNein->isChecked();
    m_fraGrunddaten->setEnabled(an);
    m_tabDatenverarbeiter->setEnabled(an);
    // Ticked, the switch leaves the tab order: Tab and Enter walk the fields only.
    m_chkJaNein->setFocusPolicy(an ? Qt::ClickFocus : Qt::StrongFocus);
    // Only a click by the user moves the focus to the name; during construction the window keeps
    // its normal start.
    if (an && m_geladen)
        m_txtFirmenwortlaut->setFocus();
}

// Escape is caught only without Shift, Ctrl or Alt, with the fields enabled and the focus outside
// the name. From the telephone field it thus takes two presses: the first goes to the name, the
// second reaches the base class, which closes. With the switch off the first press goes straight
// to the base class. The focus sits on a widget inside the text box, hence isAncestorOf.
bool frmDatenverarbeiter::eventFilter(QObject* objekt, QEvent* e)
{
    // Escape first brings the focus back to the name, then closes.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape
        && !(static_cast<QKeyEvent*>(e)->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        && m_fraGrunddaten->isEnabled() && !m_txtFirmenwortlaut->isAncestorOf(focusWidget())) {
        m_txtFirmenwortlaut->setFocus();
        return true;
    }
    return OrvFormular::eventFilter(objekt, e);
}

// Returns at the first failed stage, so nothing is written unless each field and the record as a
// whole were accepted.
bool frmDatenverarbeiter::Speichern()
{
    if (!Feldwert::AllePruefen(this))
        return false;
    // The record is filled with the switch's state as well, so an unticked switch takes the same
    // way through Pruefen and Speichern, with aktiv false.
    Datenverarbeiter::Eingaben e;
    e.aktiv = m_chkJaNein->isChecked();
    e.firmenwortlaut = m_txtFirmenwortlaut->txtText();
    e.strasse = m_txtStrasse->txtText();
    e.plz = m_txtPLZ->txtText();
    e.ort = m_txtOrt->txtText();
    e.telefon = m_txtTelefon->txtText();
    e.finanzamtnummer = m_txtFinanzamtnummer->txtText();
    e.steuernummer = m_txtSteuernummer->txtText();
    e.dvr = m_txtDVR->txtText();
    const Datenverarbeiter::Pruefung p = Datenverarbeiter::Pruefen(e);
    if (!p.ok()) {
        vb::MsgBox(p.meldung, vb::vbCritical);
        // The check names the offending field by its object name, so renaming a field in the
        // constructor means changing it there too. If no field has that name, only the message
        // appears.
        if (auto* feld = findChild<OrvTextBox*>(p.feld))
            feld->setFocus();
        return false;
    }
    // The lock is declared before the database and so is released after it: destruction runs in
    // reverse order, and the connection is gone before another station can take the folder. A
    // refused lock or a failed write makes the result false.
    const bool gespeichert = basFehler::Abgesichert(QStringLiteral("Datenverarbeiter-Stammdaten"), [&] {
        const Ordnersperre sperre;
        Datenbank db(gVerbindungAllgemeinDB);
        Datenverarbeiter::Speichern(db, e);
    });
    // The service may be left empty by the caller, and calling an empty std::function throws. The
    // refresh runs only once the new values are stored.
    if (gespeichert && m_dienste.hauptfensterAnpassen)
        m_dienste.hauptfensterAnpassen();
    return gespeichert;
}
