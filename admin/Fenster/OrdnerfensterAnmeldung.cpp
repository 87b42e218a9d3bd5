// The folder window's login: the users list, the password check (off the window's thread while
// typing pauses), "&Bedienung gestatten", and what closing the window applies.
#include "admin/Fenster/frmOrdner.h"

#include "Steuerelemente/OrvTextBox.h"
#include "admin/OrdnerBenutzer.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// The pause in typing after which the password is checked.
constexpr int kPruefpauseMs = 200;
constexpr int kAdministratorReiter = 4;

} // namespace

// The password check runs in stages: a changed text calls pruefungStarten, which starts the pause;
// the timeout starts a worker thread; the worker's finished signal brings the result back to this
// window, where pruefungAnwenden sets the tabs and the button.
void frmOrdner::anmeldungVerbinden()
{
    m_pruefpause = new QTimer(this);
    m_pruefpause->setSingleShot(true);
    m_pruefpause->setInterval(kPruefpauseMs);
    connect(m_pruefpause, &QTimer::timeout, this, [this] {
        if (!m_pruefungOffen)
            return;
        // User data and text are copied here, in the window's thread, so the worker touches
        // neither the window nor its fields. The result is shared by both lambdas and lives until
        // the last one lets go of it.
        const Anmeldedaten daten = Anmeldedaten::Aktuell(mBenutzer);
        const QString eingabe = m_txtSchutzwort->txtText();
        // Remembers which text this check belongs to. If it starts as number 5 and a key raises
        // m_pruefnummer to 6, its result is dropped on arrival.
        const uint64_t nummer = m_pruefnummer;
        auto ergebnis = std::make_shared<Anmeldeergebnis>();
        QThread* t = QThread::create([daten, eingabe, ergebnis] { *ergebnis = Anmeldepruefung::Pruefen(daten, eingabe); });
        connect(t, &QThread::finished, this, [this, t, nummer, ergebnis] {
            t->deleteLater();
            // Drops this thread and entries already deleted. deleteLater only takes effect back in
            // the event loop, so comparing with t still works here.
            std::erase_if(m_pruefungen, [t](const QPointer<QThread>& p) { return p.isNull() || p == t; });
            // Only the check of the text still in the field counts.
            if (nummer == m_pruefnummer && m_pruefungOffen) {
                m_pruefungOffen = false;
                pruefungAnwenden(*ergebnis);
            }
        });
        m_pruefungen.emplace_back(t);
        t->start();
    });

    connect(m_fgrBenutzer, &vb::FlexGrid::Click, this, [this] {
        benutzerGewaehlt();
        if (mBereit && basScrolllisten::SchluesselDerZeile(m_fgrBenutzer) > 0)
            m_txtSchutzwort->setFocus();
    });
    connect(m_fgrBenutzer, &vb::FlexGrid::DblClick, this, [this] {
        benutzerGewaehlt();
        if (mBereit && basScrolllisten::SchluesselDerZeile(m_fgrBenutzer) > 0)
            m_txtSchutzwort->setFocus();
    });
    // A row chosen by the keys chooses its user as a click does, so that the user checked and the
    // user let in are always the selected one.
    connect(m_fgrBenutzer, &vb::FlexGrid::RowColChange, this, [this] {
        // Moving within the row of the current user must not call benutzerGewaehlt, because that
        // would empty the password field.
        if (mBereit && basScrolllisten::SchluesselDerZeile(m_fgrBenutzer) != mBenutzer)
            benutzerGewaehlt();
    });
    connect(m_txtSchutzwort, &OrvTextBox::Change, this, &frmOrdner::schutzwortGeaendert);
    connect(m_txtSchutzwort, &OrvTextBox::GotFocus, this, [this] {
        basEingabe::FeldMarkieren(m_txtSchutzwort->Text1());
        m_cmdGestatten->setProperty("standard", true);
        m_cmdGestatten->setDefault(true);
    });
    connect(m_txtSchutzwort, &OrvTextBox::LostFocus, this, &frmOrdner::schutzwortVerlassen);
    connect(m_cmdGestatten, &QPushButton::clicked, this, &frmOrdner::gestattenGeklickt);
}

void frmOrdner::benutzerlisteFuellen()
{
    basScrolllisten::ListeVorbereiten(m_fgrBenutzer, -1);
    // User 7 is listed as "07"; Val below turns the cell back into 7 to find the row of mBenutzer.
    // Numbers without a name get no row.
    for (int n = 1; n <= 99; ++n)
        if (!gBenutzerName[size_t(n)].isEmpty())
            m_fgrBenutzer->AddItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + u'\t' + gBenutzerName[size_t(n)]);
    basScrolllisten::ListeAbschliessen(m_fgrBenutzer, 1);
    for (int r = 1; r < m_fgrBenutzer->Rows(); ++r)
        if (int(vb::Val(m_fgrBenutzer->TextMatrix(r, 0))) == mBenutzer) {
            m_fgrBenutzer->Auswahl(r, 0, r, 1);
            break;
        }
    // The user checked and let in is the selected row's.
    const int gewaehlt = basScrolllisten::SchluesselDerZeile(m_fgrBenutzer);
    // With no row to select, mBenutzer keeps its former value.
    if (gewaehlt > 0)
        mBenutzer = int16_t(gewaehlt);
}

void frmOrdner::benutzerGewaehlt()
{
    if (!mBereit)
        return;
    const int n = basScrolllisten::SchluesselDerZeile(m_fgrBenutzer);
    if (n <= 0)
        return;
    mBenutzer = int16_t(n);
    // Emptying the field would otherwise start a check through schutzwortGeaendert, in addition to
    // the one started below for the new user.
    mBereit = 0;
    m_txtSchutzwort->setText(QString());
    mBereit = 1;
    pruefungStarten();
}

void frmOrdner::schutzwortGeaendert()
{
    if (mBereit)
        pruefungStarten();
}

void frmOrdner::pruefungStarten()
{
    // Raised before the quick path too, so that a worker still busy with an older text cannot
    // overwrite the result applied here.
    ++m_pruefnummer;
    const QString eingabe = m_txtSchutzwort->txtText();
    const Anmeldedaten daten = Anmeldedaten::Aktuell(mBenutzer);
    if (daten.schnell(eingabe)) {
        m_pruefpause->stop();
        m_pruefungOffen = false;
        pruefungAnwenden(Anmeldepruefung::Pruefen(daten, eingabe));
        return;
    }
    // Until the check of this text is done, it is not accepted.
    m_pruefungOffen = true;
    m_cmdGestatten->setEnabled(false);
    m_tabOrdner->setTabEnabled(kAdministratorReiter, false);
    mAnmeldungOk = false;
    // Starting a running timer begins the pause again: with keys at 0 and 150 ms, the check begins
    // at 350 ms.
    m_pruefpause->start();
}

// Settles an open check at once in the window's thread, for callers that need the answer now, such
// as a click within the typing pause. The window waits while it runs.
void frmOrdner::AnmeldungPruefenAbwarten()
{
    if (!m_pruefungOffen)
        return;
    m_pruefpause->stop();
    ++m_pruefnummer;  // a check still running is no longer wanted
    m_pruefungOffen = false;
    pruefungAnwenden(Anmeldepruefung::Pruefen(Anmeldedaten::Aktuell(mBenutzer), m_txtSchutzwort->txtText()));
}

void frmOrdner::pruefungAnwenden(const Anmeldeergebnis& ergebnis)
{
    // Once the administrator's tab was chosen, his acceptance stays (the login tab is disabled).
    if (!m_tabOrdner->isTabEnabled(0) && m_freigabe)
        return;
    m_tabOrdner->setTabEnabled(kAdministratorReiter, ergebnis.administrator);
    m_freigabe = ergebnis.freigabe;
    mAnmeldungOk = ergebnis.angenommen;
    m_cmdGestatten->setEnabled(ergebnis.angenommen);
}

void frmOrdner::gestattenGeklickt()
{
    AnmeldungPruefenAbwarten();
    // mAnmeldungOk has to be set before close(), since schliessenDurchfuehren copies it into the
    // state that decides about closing.
    if (Anmeldepruefung::Gestatten(mBenutzer, m_txtSchutzwort->txtText())) {
        mAnmeldungOk = true;
        close();
        return;
    }
    vb::MsgBox(QStringLiteral("Falsches Kennwort. \nBitte geben Sie Ihr persönliches Schutzwort ein!"), vb::vbInformation);
    m_txtSchutzwort->setText(QString());
    m_txtSchutzwort->setFocus();
}

// Preselects the folder last used by the chosen user. A number outside 1 to 200, or a folder
// without a description, leaves mOrdner as it was.
void frmOrdner::schutzwortVerlassen()
{
    if (!mBereit)
        return;
    const int letzter = OrdnerBenutzer::LetzterOrdner(gBenutzerEinstellungen[size_t(std::clamp<int>(mBenutzer, 0, 100))]);
    if (letzter >= 1 && letzter <= 200 && !gOrdnerBezeichnung[size_t(letzter)].isEmpty())
        mOrdner = int16_t(letzter);
}

// Returns false to keep the window open and true to let it close.
bool frmOrdner::schliessenDurchfuehren()
{
    // While a check is open mAnmeldungOk is false, so it must be settled before the state is
    // taken.
    AnmeldungPruefenAbwarten();
    Anmeldung::Schliessstand s;
    s.modus = mOeffnungsmodus;
    s.anmeldungErzwungen = mAnmeldungErzwungen;
    s.anmeldungOk = mAnmeldungOk;
    s.uebernehmen = mUebernehmen;
    s.benutzer = mBenutzer;
    s.ordner = mOrdner;
    s.rueckgesichert = mRueckgesichert == 1;
    s.ordnerReiterOhneBezeichnung = m_tabOrdner->currentIndex() == 1 && m_tabOrdner->isTabVisible(1)
                                    && m_txtBezeichnung->txtText().isEmpty();
    switch (Anmeldung::SchliessenPruefen(s)) {
    case Anmeldung::Schliessart::BleibtOffen:
        return false;
    case Anmeldung::Schliessart::Nachfragen:
        if (vb::MsgBox(Anmeldung::NachfrageText(), vb::vbQuestion + vb::vbYesNo) == vb::vbYes)
            return false;
        // The program ends; nothing of this window is applied.
        m_beenden = true;
        // Deferred to the event loop, so this function returns before the program is ended.
        if (m_dienste.programmBeenden)
            QTimer::singleShot(0, m_dienste.programmBeenden);
        return true;
    case Anmeldung::Schliessart::Schliessen:
        break;
    }

    basLohn::MauszeigerSetzen(11);
    if (m_dienste.hauptfensterFreigeben)
        m_dienste.hauptfensterFreigeben(s.modus == 0 && !s.anmeldungOk);
    Anmeldung::Schliessergebnis r;
    const QString schritt = windowTitle();
    // Each step is guarded separately. If Anwenden breaks off before the assignment, r stays as
    // constructed, and the folder step below goes by that.
    basFehler::Abgesichert(schritt, [&] { r = Anmeldung::Anwenden(s); });
    basFehler::Abgesichert(schritt, [] { Anmeldung::ArbeitsverzeichnisseSchreiben(); });
    if (r.ordnerOeffnen && m_dienste.ordnerOeffnen)
        basFehler::Abgesichert(schritt, [this] { m_dienste.ordnerOeffnen(); });
    basLohn::MauszeigerSetzen(0);
    // Read only after Anwenden and the opening of the folder, so the follow-up comes last.
    if (gAngemeldet == 1 && m_dienste.nachAnmeldung)
        m_dienste.nachAnmeldung();
    return true;
}
