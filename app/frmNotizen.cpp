#include "app/frmNotizen.h"

#include "Formulare/Formularaufbau.h"
#include "Formulare/Richtextfeld.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basRichtext.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "platform/FlexGrid.h"
#include "platform/Rtf.h"
#include "print/Drucker.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextDocument>
#include <QToolBar>

namespace {

const QString kTitel = QStringLiteral("Notizen zur Lohnverrechnung");

// The tab control of the notes: in the high-resolution layout a tab is at most 1030 twips wide,
// a longer caption is cut short on screen.
class Notizreiter : public QTabBar {
public:
    explicit Notizreiter(QWidget* eltern = nullptr) : QTabBar(eltern)
    {
        setElideMode(Qt::ElideRight);
        setExpanding(false);
        setDrawBase(true);
    }
    void setHoechstbreite(int pixel) { m_hoechstbreite = pixel; }

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize s = QTabBar::tabSizeHint(index);
        if (m_hoechstbreite > 0)
            s.setWidth(qMin(s.width(), m_hoechstbreite));
        return s;
    }
    QSize minimumTabSizeHint(int index) const override
    {
        QSize s = QTabBar::minimumTabSizeHint(index);
        if (m_hoechstbreite > 0)
            s.setWidth(qMin(s.width(), m_hoechstbreite));
        return s;
    }

private:
    int m_hoechstbreite = 0;
};

// The text of a note as it is kept: empty when the box holds no text, else its RTF.
QString notizAusBox(const QTextEdit* txt)
{
    if (txt->document()->isEmpty() || txt->toPlainText().isEmpty())
        return QString();
    return rtf::RtfSchreiben(*txt->document());
}

} // namespace

frmNotizen::frmNotizen(QWidget* eltern) : OrvFormular(eltern)
{
    auto* reiter = new Notizreiter;
    for (int i = 0; i < Notizen::kRegister; ++i)
        reiter->addTab(QString());
    // 1. The high-resolution layout narrows the tabs.
    if (gHoheAufloesung == -1)
        reiter->setHoechstbreite(vb::FlexGrid::PixelAusTwips(1030));
    auto* txt = new Richtextfeld;
    // 3. The note wraps at its right margin, whatever the width of the box, and the box opens
    // wide enough for a whole line.
    txt->setLineWrapMode(QTextEdit::FixedPixelWidth);
    txt->setLineWrapColumnOrWidth(vb::FlexGrid::PixelAusTwips(10206));
    txt->setMinimumSize(vb::FlexGrid::PixelAusTwips(10206) + 2 * txt->frameWidth()
                            + txt->verticalScrollBar()->sizeHint().width() + 4,
                        vb::FlexGrid::PixelAusTwips(4500));
    txt->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    // Tab (and Enter, which the window turns into Tab) moves on; Shift+Enter breaks the line.
    txt->setTabChangesFocus(true);

    Formularaufbau a(this, QStringLiteral("frmNotizen"), kTitel);
    a.Gruppe(QStringLiteral("fraGestaltung"), QString());
    m_tlb = a.Steuerelement(basRichtext::SymbolleisteAnlegen(), QStringLiteral("tlb"));
    a.Ende();
    m_tabNotizen = a.Steuerelement<QTabBar>(reiter, QStringLiteral("tabNotizen"));
    a.Gruppe(QStringLiteral("fra"), QString());
    m_txtBezeichnung = a.Steuerelement(new QLineEdit, QStringLiteral("txtBezeichnung"),
                                       QStringLiteral("Beschriftung Register:"));
    m_txt = a.Steuerelement<QTextEdit>(txt, QStringLiteral("txt"));
    a.Ende();
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("Drucken"));
    a.Hilfebox();
    m_dru = new Drucker(this);
    m_dru->setObjectName(QStringLiteral("dru"));
    m_dru->hide();
    m_comFontname = m_tlb->findChild<QComboBox*>(QStringLiteral("comFontname"));
    m_comFontSize = m_tlb->findChild<QComboBox*>(QStringLiteral("comFontSize"));
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == m_txtBezeichnung)
            l->setObjectName(QStringLiteral("lblBezeichnung"));
    // A caption is as long as its column.
    m_txtBezeichnung->setMaxLength(basFirmenstammdaten::kNotizBeschriftungLaenge);
    m_txtBezeichnung->setMaximumWidth(m_txtBezeichnung->fontMetrics().horizontalAdvance(QStringLiteral("W")) * 12);
    a.Fertig();
    setWindowTitle(kTitel);
    // The window takes the height of its rows together with the help pane's place below them.
    if (layout())
        layout()->activate();
    resize(size().expandedTo(sizeHint()));
    // The keys move from the tabs through the note to the button; the toolbar's boxes come last.
    QWidget::setTabOrder(m_tabNotizen, m_txtBezeichnung);
    QWidget::setTabOrder(m_txtBezeichnung, m_txt);
    QWidget::setTabOrder(m_txt, m_cmdDrucken);
    QWidget::setTabOrder(m_cmdDrucken, m_comFontname);
    QWidget::setTabOrder(m_comFontname, m_comFontSize);

    // 2.
    basScrolllisten::SchriftlistenFuellen(this);

    // 4. The notes as the folder holds them now: another station may have saved some since the
    // folder was opened. When they cannot be read, the window shows those in memory.
    basFehler::Abgesichert(kTitel, [] { Notizen::Laden(); });
    for (int i = 0; i < Notizen::kRegister; ++i) {
        m_tabNotizen->setTabText(i, gNotizenBeschriftung[size_t(i)]);
        m_tabNotizen->setTabToolTip(i, gNotizenBeschriftung[size_t(i)]);  // a narrow tab cuts it short
    }
    // A tab bar that is not shown yet does not tell its layout that its size changed.
    m_tabNotizen->updateGeometry();
    m_tabNotizen->setCurrentIndex(0);
    registerZeigen(0);

    setEnterAlsTab(true);
    setEscapeSchliesst(true);
    basRichtext::Verbinden(m_txt, m_tlb, m_comFontname, m_comFontSize);
    basRichtext::AuswahlAnzeigen(m_txt, m_tlb, m_comFontname, m_comFontSize);
    connect(m_tabNotizen, &QTabBar::currentChanged, this, &frmNotizen::registerWechseln);
    connect(m_txtBezeichnung, &QLineEdit::textChanged, this, &frmNotizen::beschriftungGeaendert);
    connect(m_txt, &QTextEdit::textChanged, this, &frmNotizen::textGeaendert);
    connect(m_cmdDrucken, &QPushButton::clicked, this, &frmNotizen::drucken);

    // 5.
    m_bereit = 1;
    hinweisZeigen();
    m_txt->setFocus();
}

void frmNotizen::Aktiviert()
{
    OrvFormular::Aktiviert();
    // The window opens with the caret in the note.
    QWidget* fokus = focusWidget();
    if (!LetztesSteuerelement && !(fokus && isAncestorOf(fokus)))
        m_txt->setFocus(Qt::OtherFocusReason);
}

void frmNotizen::hinweisZeigen()
{
    HinweisZeigen(QStringLiteral("In diversen Registern können Sie Notizen zur Lohnverrechnung speichern und die einzelnen "
                                 "Register über Eingabefeld \"Beschriftung Register\" beschriften. Die Speicherung der "
                                 "Notizen erfolgt [betriebsüberschreitend]."));
}

void frmNotizen::registerZeigen(int index)
{
    m_register = index;
    m_txtBezeichnung->setText(gNotizenBeschriftung[size_t(index)]);
    // Loading a tab is no edit: Ctrl+Z must not bring back the previous tab's text.
    QTextDocument* dok = m_txt->document();
    dok->setUndoRedoEnabled(false);
    rtf::RtfLesen(gNotizen[size_t(index)], *dok);
    dok->setUndoRedoEnabled(true);
    m_txt->moveCursor(QTextCursor::Start);
}

void frmNotizen::notizUebernehmen()
{
    // Only an edited note is taken back: an unchanged one keeps its stored text exactly.
    if (m_geaenderteRegister[size_t(m_register)])
        gNotizen[size_t(m_register)] = notizAusBox(m_txt);
}

void frmNotizen::registerWechseln(int neu)
{
    if (neu < 0 || neu >= Notizen::kRegister)
        return;
    m_bereit = 0;
    notizUebernehmen();
    registerZeigen(neu);
    basRichtext::AuswahlAnzeigen(m_txt, m_tlb, m_comFontname, m_comFontSize);
    m_bereit = 1;
}

void frmNotizen::beschriftungGeaendert(const QString& text)
{
    if (m_bereit != 1)
        return;
    m_geaendert = -1;
    m_geaenderteRegister[size_t(m_register)] = true;
    gNotizenBeschriftung[size_t(m_register)] = text;
    // An empty caption is stored, but the tab keeps the one it shows.
    if (!text.isEmpty()) {
        m_tabNotizen->setTabText(m_register, text);
        m_tabNotizen->setTabToolTip(m_register, text);
    }
}

void frmNotizen::textGeaendert()
{
    if (m_bereit != 1)
        return;
    m_geaendert = -1;
    m_geaenderteRegister[size_t(m_register)] = true;
}

void frmNotizen::drucken()
{
    basFehler::Abgesichert(kTitel, [this] {
        if (!Notizen::DruckStarten(*m_dru))
            return;
        m_cmdDrucken->setEnabled(false);
        Notizen::Drucken(*m_dru, m_txtBezeichnung->text(), rtf::RtfSchreiben(*m_txt->document()));
        basLohn::Warten(Notizen::Nachlauf());
    });
    m_cmdDrucken->setEnabled(true);
}

bool frmNotizen::eventFilter(QObject* objekt, QEvent* e)
{
    // The window sees the events of all its controls (OrvFormular): the caption box marks its
    // text when it gets the focus.
    if (objekt == m_txtBezeichnung && e->type() == QEvent::FocusIn)
        basEingabe::FeldMarkieren(m_txtBezeichnung);
    return OrvFormular::eventFilter(objekt, e);
}

void frmNotizen::closeEvent(QCloseEvent* e)
{
    if (m_geaendert == -1) {
        notizUebernehmen();
        bool gespeichert = false;
        basFehler::Abgesichert(kTitel, [&] { gespeichert = Notizen::Speichern(m_geaenderteRegister); });
        if (!gespeichert) {
            // Nothing was written: the window stays open with the edits, to be closed again later.
            e->ignore();
            return;
        }
        m_geaenderteRegister.fill(false);
        m_geaendert = 0;
    }
    OrvFormular::closeEvent(e);
}
