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
#include "platform/vb.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

int wert(const OrvTextBox* f) { return int(vb::Val(f->txtText())); }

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
    txtSoll = new OrvTextBox(pic);
    txtSoll->setObjectName(QStringLiteral("txtSoll"));
    txtHaben = new OrvTextBox(pic);
    txtHaben->setObjectName(QStringLiteral("txtHaben"));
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
            abbrechen = !Buchungsmaske::LohnartFeldZulaessig(wert(f), Buchungsmaske::LohnartBenannt);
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
        if (!txtBuchungstext->txtText().isEmpty()) {
            if (Feldwert::Angenommen(txtLohnartN[0]) && wert(txtLohnartN[0]) > 0)
                LohnartfelderFreigeben(true);
        } else {
            LohnartfelderFreigeben(false);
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
    // The row takes the account as it is typed; while its field does not take the text, the row's
    // account stays empty, and a text confirmed by leaving the field is written when it is left.
    for (auto [f, spalte] : {std::pair{txtSoll, 1}, std::pair{txtHaben, 2}}) {
        connect(f, &OrvTextBox::Change, this, [this, f, spalte] {
            if (fgrLA->Row() >= 1)
                fgrLA->setTextMatrix(fgrLA->Row(), spalte, Feldwert::Angenommen(f) ? f->txtText() : QString());
        });
        connect(f, &OrvTextBox::LostFocus, this, [this, f, spalte] {
            if (fgrLA->Row() >= 1)
                fgrLA->setTextMatrix(fgrLA->Row(), spalte, f->txtText());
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
    connect(txtOrdner, &OrvTextBox::Change, this,
            [this] { cmdUebernehmen->setEnabled(Buchungsmaske::UebernahmeMoeglich(txtOrdner->txtText(), gOrdner)); });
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
                // The editor leaves no row with an account its field did not take: the field says why.
                if (Feldwert::Pruefen(txtSoll) && Feldwert::Pruefen(txtHaben))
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
    Buchungsmaske::Lohnartfelder f{};
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = txtLohnartN[i]->txtText();
    return f;
}

void frmBuchungsbeleg::LohnartFelderLeeren()
{
    for (OrvTextBox* f : txtLohnartN)
        f->setText(QString());
    txtBuchungstext->setText(QString());
    txtSollHaben->setText(QString());
    txtKontonummer->setText(QString());
}

void frmBuchungsbeleg::nummerGeaendert()
{
    // A line number the field does not take selects and clears nothing: the fields stay as they were.
    if (!Feldwert::Angenommen(txtLohnart))
        return;
    const int n = wert(txtLohnart);
    const bool zeile = n > 0;
    if (zeile && n < fgrLohnarten->Rows())
        fgrLohnarten->Auswahl(n, 4, n, 0);
    for (OrvTextBox* f : {txtKontonummer, txtSollHaben, txtBuchungstext})
        f->setEnabled(zeile);
    optOrvBeispiel->setEnabled(!zeile);
    cmdSpeichern->setEnabled(!zeile);
    if (txtBuchungstext->txtText().isEmpty())
        cmdVormerken->setEnabled(false);
    if (n == 0)
        LohnartFelderLeeren();
}

void frmBuchungsbeleg::BuchungszeileLaden()
{
    const int n = wert(txtLohnart);
    m_bereit = 0;
    if (n != 0 && n < fgrLohnarten->Rows()) {
        txtLohnart->setText(fgrLohnarten->TextMatrix(n, 0));
        txtBuchungstext->setText(fgrLohnarten->TextMatrix(n, 1));
        txtKontonummer->setText(fgrLohnarten->TextMatrix(n, 2));
        txtSollHaben->setText(fgrLohnarten->TextMatrix(n, 3));
        const Buchungsmaske::Lohnartfelder f = Buchungsmaske::LohnartfelderAusListe(fgrLohnarten->TextMatrix(n, 4));
        for (size_t i = 0; i < f.size(); ++i)
            txtLohnartN[i]->setText(f[i]);
    }
    m_bereit = 1;
    if (wert(txtLohnartN[0]) <= 0) {
        cmdLoeschen->setEnabled(false);
    } else {
        cmdVormerken->setEnabled(true);
        cmdLoeschen->setEnabled(true);
    }
}

void frmBuchungsbeleg::LohnartfelderPruefen()
{
    if (m_bereit == 0)
        return;
    LohnartfelderFreigeben(!txtSollHaben->txtText().isEmpty() && !txtBuchungstext->txtText().isEmpty());
}

void frmBuchungsbeleg::LohnartfelderFreigeben(bool frei)
{
    for (OrvTextBox* f : txtLohnartN)
        f->setEnabled(frei);
    if (lblLohnarten)
        lblLohnarten->setEnabled(frei);
    cmdVormerken->setEnabled(frei && Feldwert::Angenommen(txtLohnartN[0]) && wert(txtLohnartN[0]) != 0);
}

void frmBuchungsbeleg::lohnartGeaendert()
{
    if (m_bereit == 0)
        return;
    cmdVormerken->setEnabled(Feldwert::Angenommen(txtLohnartN[0]) && wert(txtLohnartN[0]) > 0
                             && !txtSollHaben->txtText().isEmpty() && !txtBuchungstext->txtText().isEmpty());
}

void frmBuchungsbeleg::zeileDoppelklick()
{
    if (!optBuchungsformular->isChecked())
        return;
    m_bereit = 0;
    LohnartFelderLeeren();
    txtLohnart->setText(QString::number(basScrolllisten::SchluesselDerZeile(fgrLohnarten)));
    BuchungszeileLaden();
    LohnartfelderFreigeben(!txtBuchungstext->txtText().isEmpty());
    m_bereit = 1;
    txtLohnart->setFocus();
}

void frmBuchungsbeleg::listeDoppelklick()
{
    if (txtLohnart->txtText().isEmpty())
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

void frmBuchungsbeleg::vormerken()
{
    // No line is noted from a number a field did not take: the field says why.
    for (OrvTextBox* f : {txtLohnart, txtBuchungstext, txtKontonummer, txtSollHaben})
        if (!Feldwert::Pruefen(f))
            return;
    for (OrvTextBox* f : txtLohnartN)
        if (!Feldwert::Pruefen(f))
            return;
    cmdVormerken->setEnabled(false);
    const int ziel = Buchungsmaske::Zielzeile(maskeAusGitter(), wert(txtLohnart));
    if (ziel >= 0) {
        const int r = ziel + 1;
        fgrLohnarten->setTextMatrix(r, 0, txtLohnart->txtText());
        fgrLohnarten->setTextMatrix(r, 1, txtBuchungstext->txtText());
        fgrLohnarten->setTextMatrix(r, 2, txtKontonummer->txtText());
        fgrLohnarten->setTextMatrix(r, 3, txtSollHaben->txtText());
        fgrLohnarten->setTextMatrix(r, 4, Buchungsmaske::ListeAusLohnartfeldern(lohnartfelder()));
    }
    LohnartFelderLeeren();
    txtLohnart->setText(QString());
    txtLohnart->setFocus();
}

void frmBuchungsbeleg::zeileLoeschen()
{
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
    const QString soll = fgrLA->TextMatrix(r, 1);
    const QString haben = fgrLA->TextMatrix(r, 2);
    txtSoll->setText(soll);
    txtHaben->setText(haben);
    if (txtHaben->Text1()->hasFocus()) {
        txtHaben->Text1()->selectAll();
    } else {
        txtSoll->Text1()->setFocus();
        txtSoll->Text1()->selectAll();
    }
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
    // The editor's row is stored only with the accounts its fields took.
    if (pic->isVisible())
        for (OrvTextBox* f : {txtSoll, txtHaben})
            if (!Feldwert::Pruefen(f))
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
    const int n = wert(txtOrdner);
    if (!QFileInfo(Buchungsmaske::OrdnerdateiPfad(n)).isFile()) {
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
