// The folder window's tab "A&dministrator": the start without password, the users and their
// rights, the deletion of folders. Every change needs the administrator's proof of this opening.
#include "admin/Fenster/frmOrdner.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "admin/Benutzerverwaltung.h"
#include "admin/Ordnerverwaltung.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The values are the page indexes of m_tabAdministrator, as currentChanged reports them; a page
// moved in the window needs its number changed here.
enum Seite : int { kAllgemeines = 0, kBenutzer = 1, kOrdnerLoeschen = 2, kVerzeichnisse = 3 };

// What the password field shows for a stored password: the password itself is never known here.
const QString kPlatzhalter = QStringLiteral("********");

} // namespace

// Wires the controls of the tab to their handlers. Handlers that must tell typing from filling by
// the program look at mBereit, which the filling methods set to 0 meanwhile.
void frmOrdner::administratorVerbinden()
{
    connect(m_tabAdministrator, &QTabWidget::currentChanged, this, &frmOrdner::unterreiterGewaehlt);
    connect(m_chkOhneSchutzwort, &QCheckBox::clicked, this, &frmOrdner::ohneSchutzwortGeklickt);
    connect(m_cmdGeneralschluessel, &QPushButton::clicked, this, [this] {
        if (!m_freigabe)
            return;
        // Trimmed first, so a word of blanks counts as empty and brings the default word back.
        // After an error the field keeps what was typed, as it is cleared only once the word is
        // stored.
        const QString wort = m_txtGeneralschluessel->txtText().trimmed();
        if (!basFehler::Abgesichert(windowTitle(), [&] { Benutzerverwaltung::GeneralschluesselSetzen(*m_freigabe, wort); }))
            return;
        m_txtGeneralschluessel->setText(QString());
        vb::MsgBox(wort.isEmpty() ? QString::fromUtf8("Es gilt wieder der mitgelieferte Generalschlüssel.")
                                  : QString::fromUtf8("Der neue Generalschlüssel ist gespeichert."),
                   vb::vbInformation);
    });
    connect(m_txtNummerBenutzerAdministrator, &OrvTextBox::GotFocus, this, &frmOrdner::benutzerNummerFokus);
    connect(m_txtNummerBenutzerAdministrator, &OrvTextBox::Change, this, &frmOrdner::benutzerNummerGeaendert);
    connect(m_txtNummerBenutzerAdministrator, &OrvTextBox::LostFocus, this,
            [this] { benutzerNummerVerlassen(QApplication::focusWidget()); });
    connect(m_fgrBenutzerAdministrator, &vb::FlexGrid::DblClick, this, [this] {
        // A key of 0 means the row stands for no user.
        const int n = basScrolllisten::SchluesselDerZeile(m_fgrBenutzerAdministrator);
        if (n != 0)
            BenutzerLaden(n);
    });
    connect(m_txtBenutzernameAdministrator, &OrvTextBox::Change, this,
            [this] { m_cmdBenutzerSpeichern->setEnabled(!m_txtBenutzernameAdministrator->txtText().isEmpty()); });
    connect(m_txtBenutzernameAdministrator, &OrvTextBox::GotFocus, this,
            [this] { basEingabe::FeldMarkieren(m_txtBenutzernameAdministrator->Text1()); });
    connect(m_txtBenutzernameAdministrator, &OrvTextBox::LostFocus, this, [this] {
        // An empty name draws the focus back, but only while the users' page is showing; otherwise
        // changing the page would be undone by this field.
        if (m_tabAdministrator->currentIndex() != kBenutzer || !m_txtBenutzernameAdministrator->txtText().isEmpty())
            return;
        QWidget* ziel = QApplication::focusWidget();
        const auto in = [ziel](QWidget* w) { return ziel && (ziel == w || w->isAncestorOf(ziel)); };
        // Going to the number field or the user list is let through, since another user can be
        // chosen there. A target outside this window, or none, is left alone as well.
        if (ziel && !in(m_txtNummerBenutzerAdministrator) && !in(m_fgrBenutzerAdministrator) && isAncestorOf(ziel))
            m_txtBenutzernameAdministrator->setFocus();
    });
    connect(m_txtHerrFrau, &OrvTextBox::GotFocus, this, [this] {
        // An empty field is prefilled on entry because Validate below would not let the clerk
        // leave it empty.
        if (m_txtHerrFrau->txtText().isEmpty())
            m_txtHerrFrau->setText(QStringLiteral("F"));
        basEingabe::FeldMarkieren(m_txtHerrFrau->Text1());
        HinweisZeigen(21);
    });
    connect(m_txtHerrFrau, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        const QString t = m_txtHerrFrau->txtText();
        // Compared exactly: "h" keeps the focus here just as an empty text does.
        abbrechen = t != QLatin1String("H") && t != QLatin1String("F");
    });
    connect(m_txtSchutzwortvergabe, &OrvTextBox::GotFocus, this, [this] {
        basEingabe::FeldMarkieren(m_txtSchutzwortvergabe->Text1());
        HinweisZeigen(31);
    });
    // Typing over the placeholder makes a new password.
    connect(m_txtSchutzwortvergabe, &OrvTextBox::Change, this, [this] {
        // BenutzerLaden writes the placeholder with mBereit at 0, so that filling is not taken for
        // a newly typed password.
        if (mBereit)
            m_schutzwortPlatzhalter = false;
    });
    connect(m_cmdBenutzerSpeichern, &QPushButton::clicked, this, &frmOrdner::benutzerSpeichern);
    connect(m_cmdBenutzerLoeschen, &QPushButton::clicked, this, &frmOrdner::benutzerLoeschen);
    connect(m_fgrOrdnerLoeschen, &vb::FlexGrid::DblClick, this, [this] {
        const int n = basScrolllisten::SchluesselDerZeile(m_fgrOrdnerLoeschen);
        // The label holds the chosen folder, 5 as "005"; loeschknopfPruefen and ordnerLoeschen
        // read the number from it, not from the grid.
        m_lblOrdnerLoeschen->setText(n > 0 ? QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) : QString());
        loeschknopfPruefen();
    });
    // Moving to another cell drops the choice, so the label does not go on naming a folder the
    // clerk has left. ordnerLoeschen relies on this when it removes the grid's current row.
    connect(m_fgrOrdnerLoeschen, &vb::FlexGrid::RowColChange, this, [this] {
        m_lblOrdnerLoeschen->setText(QString());
        loeschknopfPruefen();
    });
    connect(m_chkLoeschenErlauben, &QCheckBox::clicked, this, &frmOrdner::loeschknopfPruefen);
    connect(m_cmdLoeschen, &QPushButton::clicked, this, &frmOrdner::ordnerLoeschen);
    for (QWidget* w : {static_cast<QWidget*>(m_cmdBenutzerSpeichern), static_cast<QWidget*>(m_cmdBenutzerLoeschen),
                       static_cast<QWidget*>(m_cmdLoeschen)})
        w->installEventFilter(this);
}

void frmOrdner::unterreiterGewaehlt(int seite)
{
    // The permission for the page change is asked first, so that check also runs while the window
    // is being filled or the tab is hidden.
    if (!seitenwechselErlaubt(m_tabAdministrator, seite) || !mBereit || !m_tabOrdner->isVisible())
        return;
    // The permission to delete ends with each change of page. setChecked does not emit clicked, so
    // the button has to be brought up to date by hand.
    m_chkLoeschenErlauben->setChecked(false);
    loeschknopfPruefen();
    switch (seite) {
    case kAllgemeines: HinweisZeigen(2); break;
    case kBenutzer: m_txtNummerBenutzerAdministrator->setFocus(); break;
    case kOrdnerLoeschen: HinweisZeigen(34); break;
    case kVerzeichnisse:
        // Filled at the first visit only; once the flag is set, coming back just shows the hint.
        if (!mVerzeichnisseGefuellt)
            VerzeichnisseAnzeigen();
        HinweisZeigen(35);
        break;
    default: break;
    }
}

// clicked arrives when the box has already changed, so a refusal or an error has to turn it back.
// It is set from gOhneSchutzwort, the value in force, and setChecked does not call this handler
// again.
void frmOrdner::ohneSchutzwortGeklickt()
{
    if (mBereit != 1)
        return;
    if (!m_freigabe) {
        m_chkOhneSchutzwort->setChecked(gOhneSchutzwort != 0);
        return;
    }
    // A number the window refuses is named first and the box goes back: nothing is stored while a
    // typed text stands refused.
    if (!Feldwert::KlickPruefen(m_chkOhneSchutzwort, Feldwert::FelderIn(this)))
        return;
    const bool an = m_chkOhneSchutzwort->isChecked();
    if (!basFehler::Abgesichert(windowTitle(), [&] { Benutzerverwaltung::OhneSchutzwortSetzen(*m_freigabe, an); }))
        m_chkOhneSchutzwort->setChecked(gOhneSchutzwort != 0);
}

void frmOrdner::benutzerNummerFokus()
{
    if (mBereit != 1)
        return;
    // Entering the number begins a new choice and empties the user's fields, where none is loaded;
    // a loaded user, and what was typed for him, stays until the field is left with another number.
    // A number the field refuses stands as typed, and the fields with it, until the clerk changes it.
    basEingabe::FeldMarkieren(m_txtNummerBenutzerAdministrator->Text1());
    // With no user loaded there is nothing to lose, so the fields are emptied and the list is
    // built anew.
    if (mGeladenerBenutzer == 0 && Feldwert::Angenommen(m_txtNummerBenutzerAdministrator))
        benutzerWeglegen();
    HinweisZeigen(17);
}

// Brings the page back to "no user loaded". mBereit is 0 meanwhile, so the Change handlers of
// number and password take no notice, and gets its earlier value back at the end.
void frmOrdner::benutzerWeglegen()
{
    const uint8_t vorher = mBereit;
    mBereit = 0;
    mGeladenerBenutzer = 0;
    for (OrvTextBox* f : {m_txtNummerBenutzerAdministrator, m_txtBenutzernameAdministrator, m_txtSchutzwortvergabe, m_txtHerrFrau})
        f->setText(QString());
    // Reset here because the password's Change handler does nothing while mBereit is 0.
    m_schutzwortPlatzhalter = false;
    m_cmdBenutzerSpeichern->setEnabled(false);
    for (OrvTextBox* f : {m_txtBenutzernameAdministrator, m_txtSchutzwortvergabe, m_txtHerrFrau})
        f->setEnabled(false);
    m_cmdBenutzerLoeschen->setEnabled(false);
    m_fraBenutzungsberechtigungen->setEnabled(false);
    BenutzerrechteLeeren();
    basScrolllisten::ListeVorbereiten(m_fgrBenutzerAdministrator, -1);
    // Users 1 to 99 are listed with two digits, also those without a name, so that a free number
    // can be chosen. The names come from memory, which is why a user just saved or deleted shows
    // correctly.
    for (int n = 1; n <= 99; ++n)
        m_fgrBenutzerAdministrator->AddItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + u'\t' + gBenutzerName[size_t(n)]);
    basScrolllisten::ListeAbschliessen(m_fgrBenutzerAdministrator, 1);
    mBereit = vorher;
}

void frmOrdner::benutzerNummerGeaendert()
{
    // While the number refuses its text, the user's fields stay enabled or disabled as they were.
    const auto nummer = Feldwert::Ganzzahl(m_txtNummerBenutzerAdministrator);
    if (mBereit != 1 || !nummer)
        return;
    const bool an = *nummer > 0;
    // Without a positive number there is no user the entries could belong to.
    for (OrvTextBox* f : {m_txtBenutzernameAdministrator, m_txtSchutzwortvergabe, m_txtHerrFrau})
        f->setEnabled(an);
    // The loaded user's rights, save and deletion wait while the number names another user (leaving
    // the field loads that one) or none: nothing of his is stored or deleted under another number.
    if (mGeladenerBenutzer != 0)
        benutzerknoepfeFreigeben(*nummer == mGeladenerBenutzer);
}

void frmOrdner::benutzerknoepfeFreigeben(bool an)
{
    // Saving depends on the name as typed, deleting on the name in memory: a user not yet stored
    // cannot be deleted. The comparison with 1 keeps the administrator out and is made before the
    // array is read.
    m_fraBenutzungsberechtigungen->setEnabled(an);
    m_cmdBenutzerSpeichern->setEnabled(an && !m_txtBenutzernameAdministrator->txtText().isEmpty());
    m_cmdBenutzerLoeschen->setEnabled(an && mGeladenerBenutzer > 1 && !gBenutzerName[size_t(mGeladenerBenutzer)].isEmpty());
}

void frmOrdner::benutzerNummerVerlassen(QWidget* ziel)
{
    if (mBereit != 1)
        return;
    // BenutzerLaden ends by focusing the name field, which would pull the clerk out of the list he
    // has just clicked into. The double click there loads the user instead.
    if (ziel && (ziel == m_fgrBenutzerAdministrator || m_fgrBenutzerAdministrator->isAncestorOf(ziel)))
        return;
    // A number the field refuses loads no user: the field shows why. The loaded user's own number
    // keeps what was typed for him.
    const std::optional<qint64> n = Feldwert::Ganzzahl(m_txtNummerBenutzerAdministrator);
    // 0 and numbers above 99 load nobody. The same number as before is skipped, because loading
    // would overwrite unsaved entries with the stored ones.
    if (n && *n > 0 && *n <= 99 && *n != mGeladenerBenutzer)
        BenutzerLaden(int(*n));
}

// Called from the list and on leaving the number field. An unused number loads as well, with an
// empty name; this is how a new user begins, and saving stays locked until a name is typed.
void frmOrdner::BenutzerLaden(int nummer)
{
    if (nummer < 1 || nummer > 99)
        return;
    // Keeps the number's Change handler from reacting and the placeholder from being taken for
    // typing. It must be 0 before the first setText and 1 again only after the last.
    mBereit = 0;
    mGeladenerBenutzer = int16_t(nummer);
    m_txtNummerBenutzerAdministrator->setText(QString::number(nummer));
    m_txtBenutzernameAdministrator->setText(gBenutzerName[size_t(nummer)]);
    // The stored password is only a hash: the field shows a placeholder, which saving keeps.
    m_schutzwortPlatzhalter = Benutzerverwaltung::SchutzwortGespeichert(int16_t(nummer));
    m_txtSchutzwortvergabe->setText(m_schutzwortPlatzhalter ? kPlatzhalter : QString());
    // Index 20 is position 21 of the settings string, the "H" or "F". A string too short for it
    // leaves the field empty.
    m_txtHerrFrau->setText(gBenutzerEinstellungen[size_t(nummer)].mid(20, 1));
    mBereit = 1;
    BenutzerrechteAnzeigen(nummer);
    for (OrvTextBox* f : {m_txtBenutzernameAdministrator, m_txtSchutzwortvergabe, m_txtHerrFrau})
        f->setEnabled(true);
    // After the name field is filled and mGeladenerBenutzer is set, since both decide which
    // buttons are freed.
    benutzerknoepfeFreigeben(true);
    m_txtBenutzernameAdministrator->setFocus();
}

void frmOrdner::BenutzerrechteAnzeigen(int nummer)
{
    const uint8_t vorher = mBereit;
    mBereit = 0;
    // The number is held to 0 to 100 before it indexes the array. A ticked box means the area is
    // blocked, not allowed.
    const Benutzerverwaltung::Sperren s = Benutzerverwaltung::SperrenAus(gBenutzerEinstellungen[size_t(std::clamp(nummer, 0, 100))]);
    for (size_t i = 0; i < 10; ++i)
        m_chkUmfang[i]->setChecked(s[i]);
    mBereit = vorher;
}

void frmOrdner::BenutzerrechteLeeren()
{
    for (QCheckBox* c : m_chkUmfang)
        c->setChecked(false);
}

// Collects the form, lets Benutzerverwaltung decide and translates its answer. An error or a
// refusal leaves all entries standing, so the clerk can correct them and save again; only success
// empties the page.
void frmOrdner::benutzerSpeichern()
{
    if (!m_freigabe)
        return;
    // Only under the number the field took: else the field says why and nothing is stored.
    if (!Feldwert::Pruefen(m_txtNummerBenutzerAdministrator))
        return;
    Benutzerverwaltung::Benutzerangaben a;
    for (size_t i = 0; i < 10; ++i)
        a.sperren[i] = m_chkUmfang[i]->isChecked();
    a.nummer = int16_t(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtNummerBenutzerAdministrator), m_txtNummerBenutzerAdministrator));
    a.name = m_txtBenutzernameAdministrator->txtText();
    a.herrFrau = m_txtHerrFrau->txtText();
    // While the placeholder stands, the password is left unset, which keeps the stored one.
    // Without this the eight asterisks would be saved as the password. A field the clerk has
    // emptied passes an empty text and so removes it.
    if (!m_schutzwortPlatzhalter)
        a.neuesSchutzwort = m_txtSchutzwortvergabe->txtText();
    Benutzerverwaltung::Speicherergebnis r = Benutzerverwaltung::Speicherergebnis::Gespeichert;
    // `r` is looked at only when the call went through; after an error its starting value must not
    // be read as success.
    if (!basFehler::Abgesichert(windowTitle(), [&] { r = Benutzerverwaltung::BenutzerSpeichern(*m_freigabe, a); }))
        return;
    if (r == Benutzerverwaltung::Speicherergebnis::AlleGesperrt) {
        vb::MsgBox(Benutzerverwaltung::Meldungstext(r), vb::vbCritical);
        // The focus goes to the first area, where the clerk can take a block away; for the missing
        // password below it goes to that field.
        m_chkUmfang[0]->setFocus();
        return;
    }
    if (r == Benutzerverwaltung::Speicherergebnis::AdministratorOhneSchutzwort) {
        vb::MsgBox(Benutzerverwaltung::Meldungstext(r), vb::vbCritical);
        m_txtSchutzwortvergabe->setFocus();
        return;
    }
    // Stored or deleted: the page begins a new choice.
    benutzerWeglegen();
    m_txtNummerBenutzerAdministrator->setFocus();
}

void frmOrdner::benutzerLoeschen()
{
    if (!m_freigabe)
        return;
    // Only the user the field took is deleted.
    if (!Feldwert::Pruefen(m_txtNummerBenutzerAdministrator))
        return;
    const int16_t n = int16_t(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtNummerBenutzerAdministrator), m_txtNummerBenutzerAdministrator));

    // Stays false for user 1, who gets the explanation below. benutzerknoepfeFreigeben already
    // keeps the button locked for him, so this is the second barrier.
    bool geloescht = false;
    if (!basFehler::Abgesichert(windowTitle(), [&] { geloescht = Benutzerverwaltung::BenutzerLoeschen(*m_freigabe, n); }))
        return;
    if (!geloescht) {
        vb::MsgBox(Benutzerverwaltung::AdministratorLoeschenText(), vb::vbInformation);
        return;
    }
    // Stored or deleted: the page begins a new choice.
    benutzerWeglegen();
    m_txtNummerBenutzerAdministrator->setFocus();
}

void frmOrdner::loeschlisteFuellen()
{
    basScrolllisten::ListeVorbereiten(m_fgrOrdnerLoeschen, -1);
    // One row per folder, columns parted by tabs, the number first with three digits: folder 5
    // begins with "005".
    for (const Ordnerverwaltung::Loeschzeile& z : Ordnerverwaltung::LoeschlisteFuellen())
        m_fgrOrdnerLoeschen->AddItem(QStringLiteral("%1").arg(z.nummer, 3, 10, QLatin1Char('0')) + u'\t' + z.bezeichnung + u'\t'
                                     + z.datum);
    basScrolllisten::ListeAbschliessen(m_fgrOrdnerLoeschen, 1);
}

void frmOrdner::loeschknopfPruefen()
{
    // Two separate acts are needed, a folder chosen by double click and the ticked permission. An
    // empty label is worth 0 and keeps the button locked.
    m_cmdLoeschen->setEnabled(vb::Val(m_lblOrdnerLoeschen->text()) > 0 && m_chkLoeschenErlauben->isChecked());
}

void frmOrdner::ordnerLoeschen()
{
    if (!m_freigabe)
        return;
    // Locked before the work starts, so a second click cannot ask for the same deletion again.
    // After an error loeschknopfPruefen frees it, as choice and permission still stand.
    m_cmdLoeschen->setEnabled(false);
    const int16_t n = int16_t(vb::Val(m_lblOrdnerLoeschen->text()));
    if (!basFehler::Abgesichert(windowTitle(), [&] { Ordnerverwaltung::OrdnerLoeschen(*m_freigabe, n); })) {
        loeschknopfPruefen();
        return;
    }
    vb::MsgBox(QStringLiteral("Ordner %1 gelöscht!").arg(n), vb::vbInformation);
    // The callback is optional and is called only where the window was given one.
    if (m_dienste.hintergrundbild)
        m_dienste.hintergrundbild();
    m_lblOrdnerLoeschen->setText(QString());
    // With the heading and a single folder left, the grid is cut back to its heading; RemoveItem
    // is used only while other folders remain. The current row is the deleted folder's, because
    // leaving it would have emptied the label.
    if (m_fgrOrdnerLoeschen->Rows() <= 2)
        m_fgrOrdnerLoeschen->setRows(1);
    else
        m_fgrOrdnerLoeschen->RemoveItem(m_fgrOrdnerLoeschen->Row());
    m_fgrOrdnerLoeschen->setFocus();
    // The label is empty by now, so the button stays locked until another folder is chosen, even
    // though the permission is still ticked.
    loeschknopfPruefen();
}
