// The mask editor of the voucher window: one mask line in the fields of "Buchungen definieren: "
// (loaded by its number, pay types picked from the list beside, written back with "&Vormerken"),
// the levy editor over the levy grid, the saves of both masks, the deletion of the whole list and
// the take-over from another folder. The rules are monthend/Buchungsmaske's; the window shows and
// collects.
#include "monthend/Fenster/frmBuchungsbeleg.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/vb.h"
#include "platform/Zellverweigerung.h"

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <sys/stat.h>

#include <initializer_list>
#include <optional>

namespace {

// A number field's value; nothing while the field does not take its text.
std::optional<int> wert(const OrvTextBox* f)
{
    const std::optional<qint64> w = Feldwert::Ganzzahl(f);
    return w ? std::optional<int>(int(*w)) : std::nullopt;
}

// The same where the handler asked the field first.
int gepruefterWert(const OrvTextBox* f) { return Feldwert::Geprueft(wert(f), f); }

// Whether every one of the fields takes its text (a handler that reads them asks first).
bool angenommen(std::initializer_list<const QWidget*> felder)
{
    for (const QWidget* f : felder)
        if (!Feldwert::Angenommen(f))
            return false;
    return true;
}

// The program writes into a field only while it takes its text: one the clerk typed and the field
// refused stays as typed, marked.
void setzen(OrvTextBox* f, const QString& text)
{
    if (Feldwert::Angenommen(f))
        f->setText(text);
}

} // namespace

void frmBuchungsbeleg::editorAnlegen()
{
    for (QLabel* l : fraBuchungenDefinieren->findChildren<QLabel*>())
        if (l->text() == QLatin1String("Lohnarten:"))
            lblLohnarten = l;

    // The levy editor lies over the current row of the levy grid.
    pic = new QWidget(fgrLA->viewport());
    pic->setObjectName(QStringLiteral("pic"));
    auto* zeile = new QHBoxLayout(pic);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    // Named by their column, as a box about a cell of the grid names it.
    txtSoll = new OrvTextBox(pic);
    txtSoll->setObjectName(QStringLiteral("txtSoll"));
    Feldwert::NameSetzen(txtSoll, QStringLiteral("Kto.Nr. Soll"));
    txtHaben = new OrvTextBox(pic);
    txtHaben->setObjectName(QStringLiteral("txtHaben"));
    Feldwert::NameSetzen(txtHaben, QStringLiteral("Kto.Nr.Haben"));
    for (OrvTextBox* f : {txtSoll, txtHaben}) {
        f->setEingabeFormat(vbEingabeNurZiffern);
        f->setMaxLength(6);
        f->setProperty("Tag", QStringLiteral("Z"));
        basNET::FilterEinhaengen(f);
        zeile->addWidget(f);
    }
    // The focus catcher after the credit field: reached by Tab, it moves on to the next row.
    txtSteuerung = new QLineEdit(pic);
    txtSteuerung->setObjectName(QStringLiteral("txtSteuerung"));
    txtSteuerung->setFixedSize(1, 1);
    txtSteuerung->setFrame(false);
    zeile->addWidget(txtSteuerung);
    setTabOrder(txtSoll->Text1(), txtHaben->Text1());
    setTabOrder(txtHaben->Text1(), txtSteuerung);
    pic->hide();
}

void frmBuchungsbeleg::editorVerbinden()
{
    connect(fgrLohnarten, &vb::FlexGrid::DblClick, this, &frmBuchungsbeleg::zeileDoppelklick);
    connect(fgrLohnarten2, &vb::FlexGrid::DblClick, this, &frmBuchungsbeleg::listeDoppelklick);
    for (OrvTextBox* f : txtLohnartN) {
        connect(f, &OrvTextBox::GotFocus, this, [this, f] {
            EingabeLohnart = f;
            basEingabe::FeldMarkieren(f->Text1());
        });
        connect(f, &OrvTextBox::Validate, this, [f](bool& abbrechen) {
            if (const std::optional<int> n = wert(f))
                abbrechen = !Buchungsmaske::LohnartFeldZulaessig(*n, Buchungsmaske::LohnartBenannt);
        });
        connect(f, &OrvTextBox::Change, this, &frmBuchungsbeleg::lohnartGeaendert);
    }
    connect(cmdVormerken, &QPushButton::clicked, this, &frmBuchungsbeleg::vormerken);
    connect(cmdLoeschen, &QPushButton::clicked, this, &frmBuchungsbeleg::zeileLoeschen);
    connect(txtLohnart, &OrvTextBox::Change, this, &frmBuchungsbeleg::nummerGeaendert);
    connect(txtLohnart, &OrvTextBox::LostFocus, this, &frmBuchungsbeleg::BuchungszeileLaden);
    connect(txtLohnart, &OrvTextBox::GotFocus, this, [this] { basEingabe::FeldMarkieren(txtLohnart->Text1()); });
    connect(txtBuchungstext, &OrvTextBox::Change, this, &frmBuchungsbeleg::LohnartfelderPruefen);
    connect(txtBuchungstext, &OrvTextBox::GotFocus, this, [this] {
        // A text or a pay type its field does not take enables and disables nothing.
        if (angenommen({txtBuchungstext, txtLohnartN[0]})) {
            if (!txtBuchungstext->txtText().isEmpty()) {
                if (gepruefterWert(txtLohnartN[0]) > 0)
                    LohnartfelderFreigeben(true);
            } else {
                LohnartfelderFreigeben(false);
            }
        }
        basEingabe::FeldMarkieren(txtBuchungstext->Text1());
    });
    for (OrvTextBox* f : {txtKontonummer, txtSollHaben}) {
        connect(f, &OrvTextBox::Change, this, &frmBuchungsbeleg::LohnartfelderPruefen);
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
    }
    connect(optLohnarten0, &QRadioButton::clicked, this, [this] { LohnartenlisteFuellen(1); });
    connect(optLohnarten1, &QRadioButton::clicked, this, [this] { LohnartenlisteFuellen(2); });
    connect(optLohnarten2, &QRadioButton::clicked, this, [this] { LohnartenlisteFuellen(3); });

    connect(fgrLA, &vb::FlexGrid::Click, this, &frmBuchungsbeleg::abgabeneditorOeffnen);
    // The row takes the account as it is typed; one its field does not take stays in the cell as
    // typed, marked, when the editor moves on: never dropped, and the save names it.
    for (auto [f, spalte] : {std::pair{txtSoll, 1}, std::pair{txtHaben, 2}}) {
        connect(f, &OrvTextBox::Change, this, [this, f, spalte] {
            if (!m_abgabezeileWirdGezeigt && fgrLA->Row() >= 1)
                abgabenzelleSetzen(fgrLA->Row(), spalte, f);
        });
    }
    for (OrvTextBox* f : {txtSoll, txtHaben})
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });

    connect(cmdSpeichern, &QPushButton::clicked, this, [this] {
        cmdSpeichern->setEnabled(false);
        if (!BuchungsmaskeSpeichern(true))
            cmdSpeichern->setEnabled(true);  // refused or failed: the user corrects and saves again
    });
    connect(cmdSpeichernLA, &QPushButton::clicked, this, [this] {
        cmdSpeichernLA->setEnabled(false);
        if (!AbgabenmaskeSpeichern(true))
            cmdSpeichernLA->setEnabled(true);
    });
    connect(cmdListeLoeschen, &QPushButton::clicked, this, &frmBuchungsbeleg::listeLoeschen);
    connect(txtOrdner, &OrvTextBox::Change, this, [this] {
        // A folder number its field does not take enables and disables nothing: the button names it.
        if (const std::optional<QString> ordner = Feldwert::Text(txtOrdner))
            cmdUebernehmen->setEnabled(Buchungsmaske::UebernahmeMoeglich(*ordner, gOrdner));
    });
    connect(cmdUebernehmen, &QPushButton::clicked, this, &frmBuchungsbeleg::uebernehmen);
}

bool frmBuchungsbeleg::eventFilter(QObject* objekt, QEvent* e)
{
    if (pic && pic->isVisible()) {
        auto* w = qobject_cast<QWidget*>(objekt);
        if (e->type() == QEvent::KeyPress && w) {
            const bool imEditor = w == txtSoll || w == txtHaben || txtSoll->isAncestorOf(w) || txtHaben->isAncestorOf(w);
            const int taste = static_cast<QKeyEvent*>(e)->key();
            if (imEditor && (taste == Qt::Key_Down || taste == Qt::Key_Up)) {
                // An account its field did not take stays in its cell, marked: the editor moves on.
                AbgabenzeileZeigen(taste == Qt::Key_Down ? 1 : 2);
                return true;
            }
        } else if (e->type() == QEvent::FocusIn && w == txtSteuerung) {
            cmdSpeichernLA->setEnabled(true);
            AbgabenzeileZeigen(1);
        }
    }
    return OrvFormular::eventFilter(objekt, e);
}

// ---- The line fields

Buchungsmaske::Lohnartfelder frmBuchungsbeleg::lohnartfelder() const
{
    // Read once every pay-type field took its text (the callers ask them first).
    Buchungsmaske::Lohnartfelder f{};
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = Feldwert::Geprueft(Feldwert::Text(txtLohnartN[i]), txtLohnartN[i]);
    return f;
}

void frmBuchungsbeleg::LohnartFelderLeeren()
{
    for (OrvTextBox* f : txtLohnartN)
        setzen(f, QString());
    for (OrvTextBox* f : {txtBuchungstext, txtSollHaben, txtKontonummer})
        setzen(f, QString());
}

void frmBuchungsbeleg::nummerGeaendert()
{
    // A line number or a text its field does not take selects and clears nothing: the fields stay
    // as they were.
    if (!angenommen({txtLohnart, txtBuchungstext}))
        return;
    const int n = gepruefterWert(txtLohnart);
    const bool zeile = n > 0;
    if (zeile && n < fgrLohnarten->Rows())
        fgrLohnarten->Auswahl(n, 4, n, 0);
    // Without a line the fields are greyed, but not one holding a text it refuses: that stays as
    // typed, enabled, until the clerk mends it.
    for (OrvTextBox* f : {txtKontonummer, txtSollHaben, txtBuchungstext})
        f->setEnabled(zeile || !Feldwert::Angenommen(f));
    optOrvBeispiel->setEnabled(!zeile);
    cmdSpeichern->setEnabled(!zeile);
    if (txtBuchungstext->txtText().isEmpty())
        cmdVormerken->setEnabled(false);
    if (n == 0)
        LohnartFelderLeeren();
}

void frmBuchungsbeleg::BuchungszeileLaden()
{
    // A line number its field does not take loads nothing.
    const std::optional<int> nummer = wert(txtLohnart);
    if (!nummer)
        return;
    const int n = *nummer;
    m_bereit = 0;
    if (n != 0 && n < fgrLohnarten->Rows()) {
        txtLohnart->setText(fgrLohnarten->TextMatrix(n, 0));
        setzen(txtBuchungstext, fgrLohnarten->TextMatrix(n, 1));
        setzen(txtKontonummer, fgrLohnarten->TextMatrix(n, 2));
        setzen(txtSollHaben, fgrLohnarten->TextMatrix(n, 3));
        const Buchungsmaske::Lohnartfelder f = Buchungsmaske::LohnartfelderAusListe(fgrLohnarten->TextMatrix(n, 4));
        for (size_t i = 0; i < f.size(); ++i)
            setzen(txtLohnartN[i], f[i]);
    }
    m_bereit = 1;
    const std::optional<int> erste = wert(txtLohnartN[0]);
    if (!erste)
        return;
    if (*erste <= 0) {
        cmdLoeschen->setEnabled(false);
    } else {
        cmdVormerken->setEnabled(true);
        cmdLoeschen->setEnabled(true);
    }
}

void frmBuchungsbeleg::LohnartfelderPruefen()
{
    if (m_bereit == 0 || !angenommen({txtSollHaben, txtBuchungstext, txtLohnartN[0]}))
        return;
    LohnartfelderFreigeben(!txtSollHaben->txtText().isEmpty() && !txtBuchungstext->txtText().isEmpty());
}

void frmBuchungsbeleg::LohnartfelderFreigeben(bool frei)
{
    for (OrvTextBox* f : txtLohnartN)
        f->setEnabled(frei);
    if (lblLohnarten)
        lblLohnarten->setEnabled(frei);
    // A first pay type its field refuses leaves "Vormerken" to name the field when pressed.
    const std::optional<int> erste = wert(txtLohnartN[0]);
    cmdVormerken->setEnabled(frei && (!erste || *erste != 0));
}

void frmBuchungsbeleg::lohnartGeaendert()
{
    // A pay type, side or text its field does not take enables and disables nothing: "Vormerken"
    // names the field.
    if (m_bereit == 0 || !angenommen({txtLohnartN[0], txtSollHaben, txtBuchungstext}))
        return;
    cmdVormerken->setEnabled(gepruefterWert(txtLohnartN[0]) > 0 && !txtSollHaben->txtText().isEmpty()
                             && !txtBuchungstext->txtText().isEmpty());
}

void frmBuchungsbeleg::zeileDoppelklick()
{
    // The line comes into the fields only while the number field takes its text; a field that does
    // not keeps what the clerk typed.
    if (!optBuchungsformular->isChecked() || !Feldwert::Angenommen(txtLohnart))
        return;
    m_bereit = 0;
    LohnartFelderLeeren();
    txtLohnart->setText(QString::number(basScrolllisten::SchluesselDerZeile(fgrLohnarten)));
    BuchungszeileLaden();
    if (Feldwert::Angenommen(txtBuchungstext))
        LohnartfelderFreigeben(!txtBuchungstext->txtText().isEmpty());
    m_bereit = 1;
    txtLohnart->setFocus();
}

void frmBuchungsbeleg::listeDoppelklick()
{
    // A pay type goes into fields that take their texts only: nothing is written over one refused.
    for (OrvTextBox* f : txtLohnartN)
        if (!Feldwert::Angenommen(f))
            return;
    if (!Feldwert::Angenommen(txtLohnart) || txtLohnart->txtText().isEmpty())
        return;
    const int nummer = basScrolllisten::SchluesselDerZeile(fgrLohnarten2);
    if (nummer <= 0)
        return;
    Buchungsmaske::Lohnartfelder f = lohnartfelder();
    if (!Buchungsmaske::LohnartEinfuegen(f, nummer))
        return;
    for (size_t i = 0; i < f.size(); ++i)
        if (txtLohnartN[i]->txtText() != f[i])
            txtLohnartN[i]->setText(f[i]);
}

bool frmBuchungsbeleg::zeilenfelderPruefen()
{
    for (OrvTextBox* f : {txtLohnart, txtBuchungstext, txtKontonummer, txtSollHaben})
        if (!Feldwert::Pruefen(f))
            return false;
    for (OrvTextBox* f : txtLohnartN)
        if (!Feldwert::Pruefen(f))
            return false;
    return true;
}

void frmBuchungsbeleg::vormerken()
{
    // No line is noted from a number a field did not take: the field says why.
    if (!zeilenfelderPruefen())
        return;
    cmdVormerken->setEnabled(false);
    zeileInsGitter();
    LohnartFelderLeeren();
    txtLohnart->setText(QString());
    txtLohnart->setFocus();
}

void frmBuchungsbeleg::zeileInsGitter()
{
    const int ziel = Buchungsmaske::Zielzeile(maskeAusGitter(), gepruefterWert(txtLohnart));
    if (ziel < 0)
        return;
    const int r = ziel + 1;
    fgrLohnarten->setTextMatrix(r, 0, txtLohnart->txtText());
    fgrLohnarten->setTextMatrix(r, 1, txtBuchungstext->txtText());
    fgrLohnarten->setTextMatrix(r, 2, txtKontonummer->txtText());
    fgrLohnarten->setTextMatrix(r, 3, txtSollHaben->txtText());
    fgrLohnarten->setTextMatrix(r, 4, Buchungsmaske::ListeAusLohnartfeldern(lohnartfelder()));
}

void frmBuchungsbeleg::zeileLoeschen()
{
    // The deletion empties and closes the line editor: a text one of its fields refuses is named
    // first, and nothing is deleted.
    if (!zeilenfelderPruefen())
        return;
    const int r = fgrLohnarten->Row();
    if (r >= 1 && r < fgrLohnarten->Rows())
        for (int c = 1; c <= 4; ++c)
            fgrLohnarten->setTextMatrix(r, c, QString());
    LohnartFelderLeeren();
    txtLohnart->setText(QString());
    txtLohnart->setFocus();
}

void frmBuchungsbeleg::LohnartenlisteFuellen(int art)
{
    basScrolllisten::ListeVorbereiten(fgrLohnarten2, -1);
    for (const auto& z : Buchungsmaske::Lohnartenliste(art))
        fgrLohnarten2->AddItem(z.nummer + u'\t' + z.name);
    basScrolllisten::ListeAbschliessen(fgrLohnarten2, 1);
    Buchungsmaske::ZulassungSetzen(m_zulassung);
}

// ---- The levy editor

void frmBuchungsbeleg::abgabeneditorOeffnen()
{
    if (!optBuchungsformular->isChecked() || fgrLA->Rows() < 2)
        return;
    pic->show();
    AbgabenzeileZeigen(0);
}

void frmBuchungsbeleg::AbgabenzeileZeigen(int richtung)
{
    int r = std::max(1, fgrLA->Row());
    if (richtung == 1) {
        if (r < fgrLA->Rows() - 1)
            ++r;
    } else if (richtung != 0) {
        if (r > 1)
            --r;
    }
    fgrLA->setRow(r);
    fgrLA->scrollTo(fgrLA->model()->index(r - 1, 1));
    const int x = fgrLA->columnViewportPosition(1);
    const int y = fgrLA->rowViewportPosition(r - 1);
    const int breite = fgrLA->columnWidth(1) + fgrLA->columnWidth(2);
    pic->setGeometry(x, y, breite, std::max(fgrLA->rowHeight(r - 1), pic->sizeHint().height()));
    pic->raise();
    // The row's cells into the editor; a cell its editor did not take comes back refused, marked,
    // with its reason, as it was left.
    m_abgabezeileWirdGezeigt = true;
    for (auto [f, spalte] : {std::pair{txtSoll, 1}, std::pair{txtHaben, 2}}) {
        if (const auto it = m_abgabenVerweigert.find({r, spalte}); it != m_abgabenVerweigert.end())
            f->VerweigertZeigen(Zellverweigerung::Angezeigt(*fgrLA, r, spalte), it->second);
        else
            f->setText(fgrLA->TextMatrix(r, spalte));
    }
    m_abgabezeileWirdGezeigt = false;
    if (txtHaben->Text1()->hasFocus()) {
        txtHaben->Text1()->selectAll();
    } else {
        txtSoll->Text1()->setFocus();
        txtSoll->Text1()->selectAll();
    }
}

void frmBuchungsbeleg::abgabenzelleSetzen(int zeile, int spalte, OrvTextBox* f)
{
    const QString grund = Feldwert::Grund(f);
    fgrLA->setTextMatrix(zeile, spalte, f->Text1()->angezeigterText());
    Zellverweigerung::Setzen(*fgrLA, zeile, spalte, grund);
    if (grund.isEmpty())
        m_abgabenVerweigert.erase({zeile, spalte});
    else
        m_abgabenVerweigert[{zeile, spalte}] = grund;
    abgabenzelleMarkieren(zeile, spalte);
}

void frmBuchungsbeleg::abgabenzelleMarkieren(int zeile, int spalte)
{
    // The grid colours its current cell: the row and column the editor follows are put back.
    const int row = fgrLA->Row(), col = fgrLA->Col();
    fgrLA->setRow(zeile);
    fgrLA->setCol(spalte);
    fgrLA->setCellBackColor(m_abgabenVerweigert.contains({zeile, spalte}) ? OrvTextBox::Markenfarbe() : QColor());
    fgrLA->setRow(row);
    fgrLA->setCol(col);
}

bool frmBuchungsbeleg::abgabenzellenPruefen()
{
    if (m_abgabenVerweigert.empty())
        return true;
    const auto [zelle, grund] = *m_abgabenVerweigert.begin();
    const auto [zeile, spalte] = zelle;
    vb::MsgBox(Feldwert::ZellenMeldung(fgrLA->TextMatrix(0, spalte), zeile, Zellverweigerung::Angezeigt(*fgrLA, zeile, spalte), grund),

               vb::vbOKOnly | vb::vbExclamation);
    // The cell back in the editor, its text not selected: keys typed on go behind it.
    tabLA->setCurrentIndex(1);
    fgrLA->setRow(zeile);
    pic->show();
    AbgabenzeileZeigen(0);
    QLineEdit* feld = (spalte == 1 ? txtSoll : txtHaben)->Text1();
    feld->setFocus(Qt::OtherFocusReason);
    feld->deselect();
    feld->end(false);
    return false;
}

Buchungsmaske::Abgabekonten frmBuchungsbeleg::abgabenAusGitter() const
{
    Buchungsmaske::Abgabekonten k;
    for (int i = 0; i < Buchungsmaske::kAbgabearten && i + 1 < fgrLA->Rows(); ++i) {
        k.soll[size_t(i)] = fgrLA->TextMatrix(i + 1, 1);
        k.haben[size_t(i)] = fgrLA->TextMatrix(i + 1, 2);
    }
    return k;
}

// ---- Saving and deleting

bool frmBuchungsbeleg::BuchungsmaskeSpeichern(bool meldung)
{
    // A text the line editor refuses is part of a line the clerk has not noted yet: the mask is
    // not stored past it (the field is named and keeps its text).
    if (!zeilenfelderPruefen())
        return false;
    const auto zeilen = maskeAusGitter();
    const Buchungsmaske::Pruefung p = Buchungsmaske::BuchungsmaskePruefen(zeilen, m_zulassung);
    if (!p.ok()) {
        vb::MsgBox(p.text, vb::vbCritical);
        return false;
    }
    const bool arbeiter = chkArbeiter->isChecked();
    if (!basFehler::Abgesichert(windowTitle(), [&] { Buchungsmaske::BuchungsmaskeSchreiben(zeilen, arbeiter); }))
        return false;
    // The grid shows what was stored: a line without text has no account, side or pay types.
    for (int r = 1; r < fgrLohnarten->Rows(); ++r)
        if (fgrLohnarten->TextMatrix(r, 1).isEmpty())
            for (int c = 2; c <= 4; ++c)
                fgrLohnarten->setTextMatrix(r, c, QString());
    m_maskeGespeichert = maskeAusGitter();
    if (meldung)
        vb::MsgBox(QStringLiteral("Buchungsmaske wunschgemäß gespeichert!"), vb::vbInformation);
    return true;
}

bool frmBuchungsbeleg::AbgabenmaskeSpeichern(bool meldung)
{
    // The mask is stored only with the accounts the editor took: a cell it did not take is named.
    if (!abgabenzellenPruefen())
        return false;
    const Buchungsmaske::Abgabekonten k = abgabenAusGitter();
    const Buchungsmaske::Pruefung p = Buchungsmaske::AbgabenmaskePruefen(k);
    if (!p.ok()) {
        vb::MsgBox(p.text, vb::vbCritical);
        return false;
    }
    const bool arbeiter = chkArbeiter->isChecked();
    if (!basFehler::Abgesichert(windowTitle(), [&] { Buchungsmaske::AbgabenmaskeSchreiben(k, arbeiter); }))
        return false;
    if (meldung)
        vb::MsgBox(QStringLiteral("Buchungsmaske lohnabhängige Abgaben wunschgemäß gespeichert!"), vb::vbInformation);
    pic->hide();
    // The reload shows the stored levy mask; posting lines typed but not yet saved stay in the
    // grid, still unsaved.
    const auto zeilen = maskeAusGitter();
    const auto zeilenGespeichert = m_maskeGespeichert;
    BuchungsmaskeLaden();
    if (zeilen != zeilenGespeichert) {
        Buchungsmaske::Maske m;
        m.zeilen = zeilen;
        m.abgaben = abgabenAusGitter();
        maskeZeigen(m);
        m_maskeGespeichert = zeilenGespeichert;
    }
    tabLA->setCurrentIndex(0);
    return true;
}

void frmBuchungsbeleg::listeLoeschen()
{
    if (vb::MsgBox(QStringLiteral("Sind Sie sicher, dass Sie die Buchungsliste LÖSCHEN wollen?"),
                   vb::vbYesNo | vb::vbDefaultButton2 | vb::vbCritical)
        != vb::vbYes)
        return;
    cmdListeLoeschen->setEnabled(false);
    const bool arbeiter = chkArbeiter->isChecked();
    // Both masks of the group in one write: a failure leaves both as they were.
    if (basFehler::Abgesichert(windowTitle(), [arbeiter] { Buchungsmaske::MaskenLeeren(arbeiter); })) {
        pic->hide();
        BuchungsmaskeLaden();
    }
    cmdListeLoeschen->setEnabled(true);
    optBuchungsformular->setFocus();
}

// ---- Take-over from another folder

void frmBuchungsbeleg::uebernehmen()
{
    // No list is taken over from a folder number its field did not take: the field is named. The
    // take-over replaces the levy grid on screen: a cell its editor refused is named first too.
    if (!Feldwert::Pruefen(txtOrdner) || !abgabenzellenPruefen())
        return;
    const int n = gepruefterWert(txtOrdner);

    // Looked for through the held handle, not by its name in the working directory.
    struct stat st {};
    if (!Ortsrechte::Dateistand(Buchungsmaske::OrdnerdateiPfad(n), st) || !S_ISREG(st.st_mode)) {
        vb::MsgBox(Buchungsmaske::kOrdnerNichtVorgefunden, vb::vbCritical);
        txtOrdner->setFocus();
        return;
    }
    basLohn::MauszeigerSetzen(11);
    cmdUebernehmen->setEnabled(false);
    const bool ok = basFehler::Abgesichert(windowTitle(), [n] { Buchungsmaske::BuchungslisteUebernehmen(n); });
    basLohn::MauszeigerSetzen(0);
    if (!ok) {
        cmdUebernehmen->setEnabled(true);
        return;
    }
    txtOrdner->setText(QString());
    if (optBuchungsformular->isChecked()) {
        BuchungsmaskeLaden();
    } else {
        optBuchungsformular->setChecked(true);
        optBuchungsformularKlick();
    }
    tabLA->setCurrentIndex(0);
    vb::MsgBox(QStringLiteral("Buchungsliste übernommen"), vb::vbInformation);
    tabBuchen->setTabEnabled(2, true);
    tabBuchen->setTabEnabled(3, true);
}
