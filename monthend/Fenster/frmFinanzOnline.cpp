/*
 * Asks for the three login values of FinanzOnline and uploads one XML document, or two in a row,
 * through clsWSDLFA. The constructor fills in the stored ids but not the PIN, which the user types
 * each time. The send button leads to senden(), which checks the fields, uploads, and leaves the
 * result in mbOK. iFormular and sXMLString, and for a second document iFormularZus and
 * sXMLStringZus, are only read here, so they have to be set before sending. Closing through
 * accept() or reject() ends in done(), which stores the ids and empties the PIN; while m_laeuft is
 * set, done() and the keyboard are blocked.
 */
#include "monthend/Fenster/frmFinanzOnline.h"

#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Grundlagen/basFehler.h"
#include "monthend/FinanzOnlineKennungen.h"
#include "monthend/Portalupload.h"
#include "monthend/clsWSDLFA.h"
#include "platform/MsgBox.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <optional>

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
const QString kSchritt = QStringLiteral("FinanzOnline");
} // namespace

// Looks the hint up by object name, so the names here must match those given to the controls in
// the constructor. An empty result means "no hint for this name", which makes the focus handler go
// on to the parent widget.
QString frmFinanzOnline::Hinweis(const QString& steuerelement)
{
    if (steuerelement == u"txtTeilnehmerID")
        return U("Geben Sie hier bitte Ihre Finanz-Online Teilnehmer-Identifikation ein!");
    if (steuerelement == u"txtBenutzerID")
        return U("Geben Sie hier bitte Ihre Benutzer-Identifikation ein, welche für das WebService bestimmt ist!");
    if (steuerelement == u"txtPINCode")
        return U("Geben Sie hier bitte Ihren PIN-Code für den oben angeführten Benutzer ein!");
    if (steuerelement == u"cmdAbbrechen")
        return U("Beendet Übermittlung zu FinanzOnline!");
    if (steuerelement == u"cmdSenden")
        return U("Beginnt mit Übermittlung zu FinanzOnline!");
    return QString();
}

frmFinanzOnline::frmFinanzOnline(QWidget* eltern) : QDialog(eltern)
{
    setModal(true);
    Formularaufbau a(this, QStringLiteral("frmFinanzOnline"), QStringLiteral("Anmeldung FinanzOnline"));
    m_lblTest = a.Bezeichnung(QStringLiteral("lblTest"), U("!Testübermittlung!"), {.sichtbar = false});
    m_txtTeilnehmerID = a.Feld(QStringLiteral("txtTeilnehmerID"), QStringLiteral("Teilnehmer-Identifikation"),
                               vbEingabeNormal, 12);
    m_txtBenutzerID = a.Feld(QStringLiteral("txtBenutzerID"), QStringLiteral("Benutzer-Identifikation"), vbEingabeNormal, 12);
    m_txtPINCode = a.Feld(QStringLiteral("txtPINCode"), QStringLiteral("PIN-Code"), vbEingabeNormal, 12);
    m_txtPINCode->setPasswordChar(QStringLiteral("*"));
    m_cmdSenden = a.Knopf(QStringLiteral("cmdSenden"), U("Übermitteln"));
    m_cmdAbbrechen = a.Knopf(QStringLiteral("cmdAbbrechen"), QStringLiteral("Abbrechen"));
    m_lblKommentar = a.Bezeichnung(QStringLiteral("lblKommentar"), QString());
    m_lblKommentar->setWordWrap(true);
    a.Fertig();
    setMinimumWidth(420);

    m_clsFA = new clsWSDLFA(this);
    const Portalupload::Einstellungen e = Portalupload::Einstellungen::Lesen();
    // The value for Top() and the visible test label come from the same flag, so the label tells
    // the user truthfully which setting is in use: 0 with the test flag, 1 without.
    m_clsFA->Top(e.testbetrieb ? 0 : 1);
    m_lblTest->setVisible(e.testbetrieb);
    connect(m_clsFA, &clsWSDLFA::TransaktionOK, this, [this](int, const QString&) {
        m_uebertragungsfehler = false;
    });
    connect(m_clsFA, &clsWSDLFA::TransaktionErr, this, [this](int f, const QString& t) { uebertragungsfehler(f, t); });
    connect(m_cmdSenden, &QPushButton::clicked, this, [this] { senden(); });
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, [this] {
        mbOK = false;
        reject();
    });
    // The hint of the field or button that has the focus (a text box's focus lies on its inner field).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) {
        // Climbs from the focused widget towards the dialog until a name has a hint. With the
        // focus on the inner field of txtPINCode, the first name gives nothing and a parent
        // further up gives the PIN text. If no name matches, the last hint stays.
        for (QWidget* w = neu; w && w != this; w = w->parentWidget())
            if (const QString h = Hinweis(w->objectName()); !h.isEmpty()) {
                m_lblKommentar->setText(h);
                return;
            }
    });
    kennungenLaden();
}

frmFinanzOnline::~frmFinanzOnline()
{
    // Focus changes go on while the widget below is being taken down (hiding it moves the focus);
    // they must no longer reach this window's members.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Unconditional, unlike in done(), which leaves a PIN in place that its field does not take.
    m_txtPINCode->setText(QString());
}

void frmFinanzOnline::kennungenLaden()
{
    try {
        const auto k = FinanzOnlineKennungen::Laden();
        m_txtTeilnehmerID->setText(k.teilnehmer);
        m_txtBenutzerID->setText(k.benutzer);
    } catch (const std::exception& f) {
        // Without the stored ids the user types them: nothing to report.
        qWarning("FinanzOnline-Kennungen: %s", f.what());
    }
}

void frmFinanzOnline::kennungenSpeichern()
{
    // Ids their fields do not take are not stored: the ones before stay.
    const std::optional<QString> teilnehmer = Feldwert::Text(m_txtTeilnehmerID);
    const std::optional<QString> benutzer = Feldwert::Text(m_txtBenutzerID);
    if (!teilnehmer || !benutzer)
        return;
    basFehler::Abgesichert(kSchritt, [&] { FinanzOnlineKennungen::Speichern({*teilnehmer, *benutzer}); });
}

void frmFinanzOnline::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The focus goes to the first id not given; one its field refuses counts as not given, so that
    // the clerk mends it first.
    const auto gegeben = [](const OrvTextBox* f) {
        // An empty optional means the field refuses its text, which is different from an accepted
        // but empty text; both count as not given here.
        const std::optional<QString> t = Feldwert::Text(f);
        return t && !t->isEmpty();
    };
    // With a stored participant id and no user id the focus lands on the user id; with both stored
    // it lands on the PIN.
    if (gegeben(m_txtTeilnehmerID))
        (gegeben(m_txtBenutzerID) ? m_txtPINCode : m_txtBenutzerID)->setFocus();

    else
        m_txtTeilnehmerID->setFocus();
}

void frmFinanzOnline::keyPressEvent(QKeyEvent* e)
{
    // During a transfer every key handled here is dropped, so Escape cannot set mbOK to false in
    // the middle of it.
    if (m_laeuft)
        return;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on like Tab; on a button it presses it.
        if (auto* k = qobject_cast<QPushButton*>(focusWidget())) {
            k->click();
        } else {
            focusNextChild();
        }
        return;
    case Qt::Key_Escape:
    case Qt::Key_F4:
        mbOK = false;
        reject();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void frmFinanzOnline::done(int r)
{
    // accept() and reject() both arrive here, so this one check keeps the dialog open while an
    // upload runs.
    if (m_laeuft)
        return;
    // Runs on cancelling too, so ids typed before a cancel are kept as well.
    kennungenSpeichern();
    if (Feldwert::Angenommen(m_txtPINCode))
        m_txtPINCode->setText(QString());
    QDialog::done(r);
}

void frmFinanzOnline::uebertragungsfehler(int, const QString& text)
{
    // Only notes the failure and shows it; senden() reads the flag after the first upload to
    // decide about the second.
    m_uebertragungsfehler = true;
    vb::MsgBox(text, vb::vbExclamation);
}

void frmFinanzOnline::senden()
{
    // Nothing is sent with an id or a PIN its field does not take: the field is named.
    if (m_laeuft || !Feldwert::Pruefen({m_txtTeilnehmerID, m_txtBenutzerID, m_txtPINCode}))
        return;
    const std::pair<OrvTextBox*, const char*> felder[] = {
        {m_txtTeilnehmerID, "Teilnehmer-Identifikation wurde nicht angegeben!"},
        {m_txtBenutzerID, "Benutzer-Identifikation wurde nicht angegeben!"},
        {m_txtPINCode, "PIN-Code wurde nicht angegeben!"}};
    // Stops at the first empty field, so the user gets one message at a time with the focus
    // already on the field it names.
    for (const auto& [feld, meldung] : felder)
        if (feld->txtText().isEmpty()) {
            vb::MsgBox(U(meldung), vb::vbExclamation);
            feld->setFocus();
            return;
        }
    m_laeuft = true;
    m_cmdSenden->setEnabled(false);
    m_cmdAbbrechen->setEnabled(false);
    // Cleared before each attempt, else an error from an earlier try would suppress the second
    // document.
    m_uebertragungsfehler = false;
    m_clsFA->TransferArt(iFormular);
    m_clsFA->TeilnehmerID(m_txtTeilnehmerID->txtText());
    m_clsFA->BenutzerID(m_txtBenutzerID->txtText());
    m_clsFA->BenutzerPin(m_txtPINCode->txtText());
    m_clsFA->XMLData(sXMLString);
    m_clsFA->UploadFile();
    bool angenommen = m_clsFA->Angenommen();
    // The second document goes out only after the first was accepted without a reported error. If
    // sXMLStringZus is empty, the first result stands; otherwise the second upload's result
    // replaces it.
    if (angenommen && !sXMLStringZus.isEmpty() && !m_uebertragungsfehler) {
        m_clsFA->TransferArt(iFormularZus);
        m_clsFA->BenutzerPin(m_txtPINCode->txtText());
        m_clsFA->XMLData(sXMLStringZus);
        m_clsFA->UploadFile();
        angenommen = m_clsFA->Angenommen();
    }
    // Must be reset before accept() below, because done() returns at once while it is set and the
    // dialog would stay open.
    m_laeuft = false;
    m_cmdSenden->setEnabled(true);
    m_cmdAbbrechen->setEnabled(true);
    // When not accepted, the dialog stays open with its fields filled, so the user can correct
    // them and send again.
    mbOK = angenommen;
    if (angenommen)
        accept();
}
