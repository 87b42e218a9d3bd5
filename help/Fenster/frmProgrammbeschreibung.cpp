/*
 * Runs a help browser in which a topic is reached by two routes: choice, section and list row, or
 * a search whose hits fill the same list. themaAnzeigen tells the routes apart by whether the
 * search field holds text, so starting a choice must empty that field. m_listeBereit is off while
 * rows are being filled, which keeps cell changes from showing topics of a half-built list. Focus
 * drives the search: leaving the field towards txtSuche2 runs it, and coming back to the field
 * resets buttons, list and text.
 */
#include "help/Fenster/frmProgrammbeschreibung.h"

#include "help/Inhaltsverzeichnis.h"
#include "help/Programmbeschreibung.h"
#include "help/basHilfeLohn.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Rtf.h"
#include "platform/VbTasten.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTextCharFormat>
#include <QTimer>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The flag holds -1 for true; any other value selects the smaller of the two sizes used in the
// layout.
bool hoch() { return gHoheAufloesung == -1; }
int px(double twips) { return vb::FlexGrid::PixelAusTwips(twips); }

} // namespace

frmProgrammbeschreibung::frmProgrammbeschreibung(QWidget* eltern) : OrvFormular(eltern)
{
    setObjectName(QStringLiteral("frmProgrammbeschreibung"));
    setWindowTitle(QStringLiteral("Programmbeschreibung"));
    setProperty("Tag", QStringLiteral("7400<10500#8800<12100"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 4);
    haupt->setSpacing(4);

    // The choices and the search field.
    auto* oben = new QHBoxLayout;
    auto* fraMenue = new QGroupBox(QStringLiteral("Auswahl: "), this);
    fraMenue->setObjectName(QStringLiteral("fraMenü"));
    auto* gitter = new QGridLayout(fraMenue);
    gitter->setContentsMargins(4, 2, 4, 2);
    gitter->setVerticalSpacing(0);
    const auto& auswahlen = Inhaltsverzeichnis::Auswahlen();
    for (int i = 0; i < 11; ++i) {
        auto* knopf = new QRadioButton(auswahlen[i].beschriftung, fraMenue);
        knopf->setObjectName(auswahlen[i].knopf);
        // The checked button of an auto-exclusive group cannot be unchecked by code, yet
        // suchfeldBekommtFokus has to clear them all. The handlers therefore keep the "only one
        // checked" rule themselves.
        knopf->setAutoExclusive(false);
        // Six buttons to a row: button 7 lands in row 1, column 1.
        gitter->addWidget(knopf, i / 6, i % 6);
        m_opt[i] = knopf;
        connect(knopf, &QRadioButton::clicked, this, [this, i] { auswahlFuellen(i); });
    }
    oben->addWidget(fraMenue, 1);

    auto* picture1 = new QWidget(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    auto* suchzeile = new QHBoxLayout(picture1);
    suchzeile->setContentsMargins(0, 0, 0, 0);
    auto* lblIndex = new QLabel(QStringLiteral("&Index:"), picture1);
    lblIndex->setObjectName(QStringLiteral("lblIndex"));
    m_txtSuche = new OrvTextBox(picture1);
    m_txtSuche->setObjectName(QStringLiteral("txtSuche"));
    m_txtSuche->setMaxLength(40);
    m_txtSuche->setFixedWidth(px(hoch() ? 1950 : 1650));
    lblIndex->setBuddy(m_txtSuche);
    // Leaving the search field towards this box starts the search; it has no other task.
    m_txtSuche2 = new QLineEdit(picture1);
    m_txtSuche2->setObjectName(QStringLiteral("txtSuche2"));
    m_txtSuche2->setFixedWidth(px(150));
    m_txtSuche2->setReadOnly(true);
    m_txtSuche2->setFrame(false);
    suchzeile->addWidget(lblIndex);
    suchzeile->addWidget(m_txtSuche);
    suchzeile->addWidget(m_txtSuche2);
    oben->addWidget(picture1, 0, Qt::AlignVCenter);
    haupt->addLayout(oben);

    // The sections and the topic list.
    auto* mitte = new QHBoxLayout;
    auto* fraMenuezeile = new QGroupBox(this);
    fraMenuezeile->setObjectName(QStringLiteral("fraMenüzeile"));
    auto* abschnitte = new QVBoxLayout(fraMenuezeile);
    abschnitte->setContentsMargins(4, 2, 4, 2);
    abschnitte->setSpacing(0);
    auto* lblGruen = new QLabel(QStringLiteral("  Menüzeile / Kapitel:"), fraMenuezeile);
    lblGruen->setObjectName(QStringLiteral("lblGrün"));
    lblGruen->setStyleSheet(QStringLiteral("color: rgb(0,128,0); font-weight: bold;"));
    abschnitte->addWidget(lblGruen);
    for (int i = 0; i < 10; ++i) {
        auto* knopf = new QRadioButton(QStringLiteral("?"), fraMenuezeile);
        knopf->setObjectName(QStringLiteral("optKapitel%1").arg(i));
        knopf->setAutoExclusive(false);
        abschnitte->addWidget(knopf);
        m_optKapitel[i] = knopf;
        // Without auto-exclusion a click on the checked button switches it off, so the loop sets
        // all ten states anew. The signal is clicked, which setChecked does not emit; the loop
        // cannot call this handler again, and auswahlFuellen has to call themenListen itself.
        connect(knopf, &QRadioButton::clicked, this, [this, i] {
            for (int j = 0; j < 10; ++j)
                m_optKapitel[j]->setChecked(j == i);
            themenListen(i);
        });
    }
    abschnitte->addStretch(1);
    mitte->addWidget(fraMenuezeile, 1);

    auto* fraThema = new QGroupBox(this);
    fraThema->setObjectName(QStringLiteral("fraThema"));
    auto* themen = new QVBoxLayout(fraThema);
    themen->setContentsMargins(4, 2, 4, 2);
    auto* lblThema = new QLabel(QStringLiteral(" T h e m a:"), fraThema);
    lblThema->setObjectName(QStringLiteral("lblThema"));
    themen->addWidget(lblThema);
    m_fgr = new vb::FlexGrid(fraThema);
    m_fgr->setObjectName(QStringLiteral("fgr"));
    m_fgr->setCols(1);
    m_fgr->setFixedRows(0);
    m_fgr->setFixedCols(0);
    m_fgr->setRows(0);
    m_fgr->setColWidth(0, hoch() ? 4900 : 4030);
    m_fgr->setColAlignment(0, 1);  // left, vertically centred
    m_fgr->setMinimumWidth(px(hoch() ? 4900 : 4030) + 24);
    m_fgr->setTabKeyNavigation(false);
    m_fgr->setTag(QStringLiteral("X"));  // laid out here, not by the window set-up's list preparation
    themen->addWidget(m_fgr);
    mitte->addWidget(fraThema, 1);
    haupt->addLayout(mitte, 1);

    auto* textzeile = new QHBoxLayout;
    auto* lblMenue = new QLabel(QStringLiteral("  Menü:      -     Modul:"), this);
    lblMenue->setObjectName(QStringLiteral("lblMenü"));
    lblMenue->hide();
    auto* lblText = new QLabel(QStringLiteral(" T e x t:"), this);
    lblText->setObjectName(QStringLiteral("lblText"));
    m_lblGesetzestexte = new QLabel(QStringLiteral("mit (*) gekennzeichnete Stellen werden auszugsweise wiedergegeben."), this);
    m_lblGesetzestexte->setObjectName(QStringLiteral("lblGesetzestexte"));
    m_lblGesetzestexte->hide();
    m_cmdDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    m_cmdDrucken->setObjectName(QStringLiteral("cmdDrucken"));
    textzeile->addWidget(lblText);
    textzeile->addWidget(m_lblGesetzestexte, 1);
    textzeile->addWidget(m_cmdDrucken);
    haupt->addLayout(textzeile);

    // The text pane inside its picture box.
    auto* pic = new QWidget(this);
    pic->setObjectName(QStringLiteral("pic"));
    auto* picLayout = new QVBoxLayout(pic);
    picLayout->setContentsMargins(0, 0, 0, 0);
    m_txt = new QTextEdit(pic);
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setReadOnly(true);
    m_txt->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    picLayout->addWidget(m_txt);
    pic->setMinimumHeight(px(hoch() ? 3600 : 2500));
    haupt->addWidget(pic, 2);

    m_txtWegenTab = new QLineEdit(this);
    m_txtWegenTab->setObjectName(QStringLiteral("txtWegenTab"));
    m_txtWegenTab->setFixedSize(1, 1);
    m_txtWegenTab->setFrame(false);

    m_txtKommentar = HilfeboxAnlegen();
    // The status line lies over the bottom edge, where the window set-up puts the help box.
    haupt->addSpacing(px(hoch() ? 1200 : 1070));

    // The order matters for more than comfort: Tab from the search field must reach txtSuche2,
    // because that move is what starts the search.
    setTabOrder(m_txtSuche, m_txtSuche2);
    setTabOrder(m_txtSuche2, m_fgr);
    setTabOrder(m_fgr, m_cmdDrucken);
    setTabOrder(m_cmdDrucken, m_txtWegenTab);

    connect(m_txtSuche, &OrvTextBox::GotFocus, this, &frmProgrammbeschreibung::suchfeldBekommtFokus);
    connect(m_txtSuche, &OrvTextBox::LostFocus, this, &frmProgrammbeschreibung::suchfeldVerliertFokus);
    connect(m_fgr, &vb::FlexGrid::Click, this, &frmProgrammbeschreibung::listeKlick);
    connect(m_fgr, &vb::FlexGrid::EnterCell, this, [this] {
        // m_listeBereit stays false until the constructor is nearly done, so cell changes during
        // the set-up show no topic.
        if (m_listeBereit && m_fgr->Rows() > 0)
            themaAnzeigen();
    });
    connect(m_cmdDrucken, &QPushButton::clicked, this, &frmProgrammbeschreibung::drucken);

    Einrichten();
    // No choice at load: sections without caption and disabled, the list empty.
    abschnitteLeeren();
    abschnitteFreigeben();
    m_fgr->setRows(0);
    m_listeBereit = true;
    gProgrammbeschreibungOffen = -1;
    m_txtSuche->setFocus(Qt::OtherFocusReason);
    begruessungZeigen();
    statusZeigen(QStringLiteral("ESC= Programmbeschreibung verlassen."));
}

frmProgrammbeschreibung::~frmProgrammbeschreibung()
{
    gProgrammbeschreibungOffen = 0;
    // A browser that was only loaded for printing or a figure leaves the figure window alone.
    if (m_aktiviert && gGrafikOffen == -1)
        Programmbeschreibung::GrafikEntladen();
}

void frmProgrammbeschreibung::statusZeigen(const QString& text)
{
    m_txtKommentar->setPlainText(text);
}

void frmProgrammbeschreibung::begruessungZeigen()
{
    // The leading paragraphs push the prompt down the pane; at high resolution two more and twelve
    // spaces are added for the larger area.
    QString rtf = gRtfKopf + QStringLiteral(" \\par \\par \\par \\par");
    if (hoch())
        rtf += QStringLiteral("\\par \\par") + QString(12, u' ');
    rtf += QStringLiteral("         Geben Sie bitte einen Suchbegriff ein oder betätigen Sie eine der Menü-Schaltflächen ")
         + gRtfEnde;
    rtf::RtfLesen(rtf, *m_txt->document());
}

void frmProgrammbeschreibung::abschnitteLeeren()
{
    // An empty caption marks an unused section. abschnitteFreigeben reads that mark, so it has to
    // run after captions were cleared or filled; otherwise buttons keep the enabled state of the
    // previous choice.
    for (QRadioButton* k : m_optKapitel) {
        k->setText(QString());
        k->setChecked(false);
    }
}

void frmProgrammbeschreibung::abschnitteFreigeben()
{
    for (QRadioButton* k : m_optKapitel)
        k->setEnabled(!k->text().isEmpty());
}

// First half of a change of choice. Emptying the search field switches themaAnzeigen back to the
// choice route, and wiping the title table keeps topics of the former choice from showing up in
// shorter sections of the new one. The section buttons are left blank but not yet disabled;
// auswahlFuellen does that after setting the captions.
void frmProgrammbeschreibung::auswahlBeginnen(int kapitel)
{
    m_aktuelleAuswahl = uint8_t(kapitel);
    m_txtSuche->setText(QString());
    for (auto& zeile : m_themen)
        zeile.fill(QString());
    abschnitteLeeren();
    m_lblGesetzestexte->setVisible(kapitel == 9);
}

void frmProgrammbeschreibung::auswahlFuellen(int kapitel)
{
    for (int i = 0; i < 11; ++i)
        m_opt[i]->setChecked(i == kapitel);
    auswahlBeginnen(kapitel);
    const Inhaltsverzeichnis::Auswahl& a = Inhaltsverzeichnis::Auswahlen()[kapitel];
    for (int s = 0; s < Inhaltsverzeichnis::kAbschnitte; ++s) {
        m_optKapitel[s]->setText(a.abschnitte[s].beschriftung);
        // The catalogue is ordered section first, the title table topic first, so the indices
        // change places here. The second bound keeps t inside the rows of the table.
        for (int t = 0; t < a.abschnitte[s].titel.size() && t < Inhaltsverzeichnis::kThemen; ++t)
            m_themen[t][s] = a.abschnitte[s].titel[t];
    }
    abschnitteFreigeben();
    // Opens the first section that has a caption, which need not be section 0: choice 2 starts at
    // section 1, so button 1 is checked and listed.
    for (int s = 0; s < Inhaltsverzeichnis::kAbschnitte; ++s)
        if (!m_optKapitel[s]->text().isEmpty()) {
            m_optKapitel[s]->setChecked(true);
            themenListen(s);
            break;
        }
}

// Fills the list with the titles of one section and shows the first. themaAnzeigen takes the row
// number as the topic number, so the titles of a section must lie without gaps from 0 upwards: an
// empty title in the middle would be skipped here and shift each later row to the wrong text.
void frmProgrammbeschreibung::themenListen(int abschnitt)
{
    if (!m_listeBereit)
        return;
    m_aktuellerAbschnitt = uint8_t(abschnitt);
    m_listeBereit = false;  // the rows come in without showing a topic each
    m_fgr->setRedraw(false);
    m_fgr->setRows(0);
    for (int t = 0; t < Inhaltsverzeichnis::kThemen; ++t)
        if (!m_themen[t][abschnitt].isEmpty())
            m_fgr->AddItem(m_themen[t][abschnitt]);
    m_fgr->setRedraw(true);
    // Has to be on again before listeKlick, which shows nothing while the flag is off.
    m_listeBereit = true;
    if (m_fgr->Rows() > 0)
        m_fgr->setRow(0);
    m_fgr->setFocus(Qt::OtherFocusReason);
    listeKlick();
}

// Also called by code after the list was filled, not just by a click. The open figure belongs to
// the topic shown before, so it goes first.
void frmProgrammbeschreibung::listeKlick()
{
    if (gGrafikOffen == -1)
        Programmbeschreibung::GrafikEntladen();
    if (m_fgr->Rows() > 0 && m_listeBereit)
        themaAnzeigen();
}

// Works out the address (choice, section, topic) of the current row and loads that text. With a
// search term the address comes from the key stored for the hit, otherwise from the remembered
// choice and section plus the row. A hit leaves m_aktuellesThema unchanged.
void frmProgrammbeschreibung::themaAnzeigen()
{
    const int r = qMax(0, m_fgr->Row());
    const QString begriff = m_txtSuche->txtText();
    int k = 0, a = 0, t = 0;
    if (!begriff.isEmpty()) {
        // Hits are stored from slot 1, so row 0 reads slot 1. A key "3#1#4#" yields choice 3,
        // section 1, topic 4; a missing part reads as 0. The cap at 101 keeps the index inside the
        // 102 slots.
        const QStringList teile = m_trefferschluessel.at(qMin(r + 1, 101)).split(u'#');
        k = teile.value(0).toInt();
        a = teile.value(1).toInt();
        t = teile.value(2).toInt();
    } else {
        m_aktuellesThema = uint8_t(r);
        k = m_aktuelleAuswahl;
        a = m_aktuellerAbschnitt;
        t = r;
    }
    QString text;
    // Tested on k and not on the chosen button, so a search hit in the law texts gets the same
    // notice.
    if (k == 9) {
        // The law texts are not part of the description; the pane says where they are.
        text = gRtfKopf + Inhaltsverzeichnis::GesetzestextHinweis() + gRtfEnde;
    } else {
        basHilfeLohn::HilfetextHolen(uint8_t(k), uint8_t(a), uint8_t(t), text);
    }
    rtf::RtfLesen(text, *m_txt->document());

    QTextCursor c(m_txt->document());
    if (!begriff.isEmpty()) {
        const QString gross = begriff.toUpper();
        // Both sides are in capitals, so the match ignores case. It can fail although the topic is
        // a hit, because the search looks at the raw text and this at the text as rendered.
        const qsizetype p = m_txt->toPlainText().toUpper().indexOf(gross);
        if (p >= 0) {
            c.setPosition(int(p));
            c.setPosition(int(p + gross.size()), QTextCursor::KeepAnchor);
            QTextCharFormat rot;
            rot.setForeground(QColor(255, 0, 0));
            c.mergeCharFormat(rot);
        }
    }
    // Passes on the selection as well, so the first occurrence is both red and selected. Without a
    // term or a match the cursor stands at the start of the text.
    m_txt->setTextCursor(c);
    statusZeigen(QStringLiteral("ESC= zum Index wechseln"));
}

// Entering the search field resets the browser to its state at load, but leaves the typed term
// alone. The exception is the first entry after an activation with a filled list: there the focus
// is handed back to the list, since the reset would wipe the topic being read. The flag is used up
// by that one entry.
void frmProgrammbeschreibung::suchfeldBekommtFokus()
{
    if (m_fokusZurListe) {
        m_fokusZurListe = false;
        m_fgr->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QRadioButton* o : m_opt)
        o->setChecked(false);
    abschnitteLeeren();
    abschnitteFreigeben();
    m_fgr->setRows(0);
    statusZeigen(QStringLiteral("ESC= Programmbeschreibung verlassen."));
    begruessungZeigen();
}

void frmProgrammbeschreibung::suchfeldVerliertFokus()
{
    QWidget* neu = QApplication::focusWidget();
    // Only the move to txtSuche2 counts. Going from the field to a choice button or another window
    // must not start a search.
    if (neu && (neu == m_txtSuche2 || m_txtSuche2->isAncestorOf(neu)))
        suchen();
}

// Searches from three characters on and fills the list with the hits. With hits, the first topic
// is shown and the list gets the focus; with none or with too short a term, a message appears and
// the focus returns to the field. An empty field returns there without a message.
void frmProgrammbeschreibung::suchen()
{
    const QString begriff = m_txtSuche->txtText().toUpper();
    if (begriff.size() >= 3) {
        // Off before the rows change: the term is already in the field, so a cell change now would
        // look up keys left over from the previous search.
        m_listeBereit = false;
        m_fgr->setRows(0);
        m_fgr->setRedraw(false);
        const Inhaltsverzeichnis::Suchergebnis e = Inhaltsverzeichnis::Suchen(begriff);
        for (size_t i = 0; i < e.treffer.size(); ++i) {
            m_fgr->AddItem(e.treffer[i].titel);
            // Row i belongs to slot i + 1, the offset themaAnzeigen relies on. A search stopped at
            // the limit of 100 named in the message brings 101 hits and fills slots 1 to 101,
            // hence the 102 elements. Older keys in higher slots stay, but no row leads to them.
            m_trefferschluessel[i + 1] = e.treffer[i].schluessel();
        }
        m_fgr->setRedraw(true);
        statusZeigen(QStringLiteral("Gefundene Anzahl von Themen: ") + QString::number(m_fgr->Rows()));
        m_listeBereit = true;
        if (e.grenzeErreicht)
            vb::MsgBox(QStringLiteral("Orv-Lohn fand mehr als 100 Treffer und beendete den Suchvorgang. Bitte geben "
                                      "Sie mehr Zeichen ein."),
                       vb::vbExclamation);
        if (m_fgr->Rows() > 0) {
            m_fgr->setRow(0);
            listeKlick();
            fokusNachSuche(m_fgr);
            return;
        }
        vb::MsgBox(QStringLiteral("Keine Themen zu Ihrer Abfrage vorgefunden"), vb::vbExclamation);
        m_txtSuche->setText(QString());
    } else if (!begriff.isEmpty()) {
        vb::MsgBox(QStringLiteral("Sie müssen wenigstens 3 Zeichen eingeben"), vb::vbExclamation);
    }
    fokusNachSuche(m_txtSuche);
}

void frmProgrammbeschreibung::fokusNachSuche(QWidget* ziel)
{
    // The search runs while the focus moves to txtSuche2; the focus is set once that move is done.
    QPointer<QWidget> z = ziel;
    QTimer::singleShot(0, this, [z] {
        if (z)
            z->setFocus(Qt::OtherFocusReason);
    });
}

void frmProgrammbeschreibung::drucken()
{
    // Disabling the button that has the focus makes Qt move the focus on. The search field is
    // disabled too, because receiving the focus would clear the list and the text through
    // suchfeldBekommtFokus. For the same reason the list takes the focus before the field is
    // enabled again.
    m_cmdDrucken->setEnabled(false);
    m_txtSuche->setEnabled(false);
    Programmbeschreibung::ErweiterteHilfeDrucken(m_txt);
    m_fgr->setFocus(Qt::OtherFocusReason);
    m_txtSuche->setEnabled(true);
    m_cmdDrucken->setEnabled(true);
}

// Hands the pane to the figure lookup after a left click in the text. The result flag is required
// by the call but not used here.
void frmProgrammbeschreibung::textKlick()
{
    if (!m_listeBereit)
        return;
    int16_t gefunden = 0;
    Programmbeschreibung::AbbildungFinden(m_txt, gefunden);
}

void frmProgrammbeschreibung::Aktiviert()
{
    // With rows in the list, the next focus on the search field is sent back to the list; an empty
    // list has nothing to lose, so the field keeps the focus.
    if (m_fgr->Rows() > 0)
        m_fokusZurListe = true;
    m_aktiviert = true;
}

void frmProgrammbeschreibung::schliessen()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// Handles the keys of the whole window; true means the key is used up, false lets it take its
// normal way. Escape works in two steps: from anywhere else it empties the search field and goes
// there, and from the field it closes the window.
bool frmProgrammbeschreibung::taste(QObject* objekt, QKeyEvent* e)
{
    // Keeps combinations such as the Alt mnemonics of the buttons and of "&Index:" out of the
    // handling below.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QWidget* fokus = QApplication::focusWidget();
    const bool imSuchfeld = fokus && (fokus == m_txtSuche || m_txtSuche->isAncestorOf(fokus));
    const bool inListe = fokus && (fokus == m_fgr || m_fgr->isAncestorOf(fokus));
    switch (e->key()) {
    case Qt::Key_Tab:
        // Enter in the search field raises the counter to 1, is swallowed and sends a Tab. That
        // Tab arrives here, lowers the counter to 0 and passes, so the focus moves to txtSuche2
        // and the search starts. Without the counter the sent Tab would be swallowed and sent
        // again without end.
        if (m_gesendeteTabs > 0) {
            // The Tab this window sent: it moves the focus as any Tab does.
            --m_gesendeteTabs;
            return false;
        }
        [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (e->modifiers() & Qt::ShiftModifier)
            return false;
        // In the list, Tab and Enter keep their own effect and are not replaced by a sent Tab.
        if (inListe)
            return false;
        ++m_gesendeteTabs;
        basSubAllg::TasteSenden(vb::vbKeyTab, 0);
        return true;
    case Qt::Key_Escape:
        if (imSuchfeld) {
            schliessen();
        } else {
            m_txtSuche->setText(QString());
            m_txtSuche->setFocus(Qt::OtherFocusReason);
        }
        return true;
    case Qt::Key_F1:
        schliessen();
        return true;
    case Qt::Key_F10:
        return true;  // the status line is nothing to print
    default:
        return false;
    }
}

bool frmProgrammbeschreibung::eventFilter(QObject* objekt, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(objekt);
    // Objects outside this window go straight to the base class, so its keys and clicks are not
    // taken for the browser's.
    const bool eigenes = w && (w == this || isAncestorOf(w));
    if (!eigenes)
        return OrvFormular::eventFilter(objekt, e);
    switch (e->type()) {
    case QEvent::KeyPress:
        if (taste(objekt, static_cast<QKeyEvent*>(e)))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (objekt == m_txtKommentar || objekt == m_txtKommentar->viewport())
            return false;  // the status line holds no figures
        // Mouse events of a text pane arrive at its viewport, not at the QTextEdit. Returning
        // false afterwards lets the pane finish its own handling, such as ending a selection.
        if (objekt == m_txt->viewport() && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            textKlick();
            return false;
        }
        break;
    default:
        break;
    }
    return OrvFormular::eventFilter(objekt, e);
}
