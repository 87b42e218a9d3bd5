#include "app/Formulare/frmStaatentabelle.h"

#include "app/Formulare/basLohnFormular.h"
#include "app/Grundlagen/basLohn.h"
#include "app/Formulare/basScrolllisten.h"
#include "platform/FlexGrid.h"

#include <QEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

constexpr double kKopfbandTwips = 225;  // a mouse release above this lies on the header row

// Layout strings. The window: "height<width<" of the standard and the high-resolution layout.
// The controls: "kind data#high-resolution placement#standard placement", a placement
// "height<width<top<left<", the grid's column widths after "+". The designed places below are
// those of the standard layout; the help box lies under the button (window height - 1070).
const char* const kFensterTag = "6000<5000<#7000<5800<#";
const char* const kGridTag = "Sort0/Z<Sort1/S<#4900<5540<120<120<+700<4200<#4100<4740<120<120<+600<3600<";
const char* const kSchliessenTag = "#375<1200<5150<4480<#375<1200<4350<3680<";

QRect twips(int hoehe, int breite, int oben, int links)
{
    using vb::FlexGrid;
    return QRect(FlexGrid::PixelAusTwips(links), FlexGrid::PixelAusTwips(oben), FlexGrid::PixelAusTwips(breite),
                 FlexGrid::PixelAusTwips(hoehe));
}

} // namespace

QString frmStaatentabelle::Hinweis()
{
    return QString::fromUtf8("Durch Doppelklick kann der gewünschte Staatencode übernommen werden!");
}

frmStaatentabelle::frmStaatentabelle(Staatennamen namen, QWidget* parent)
    : QDialog(parent), m_namen(std::move(namen))
{
    setObjectName(QStringLiteral("frmStaatentabelle"));
    setWindowTitle(QStringLiteral("Staatentabelle"));
    setModal(true);
    setProperty("Tag", QString::fromLatin1(kFensterTag));

    // Number, name, and at the right the hidden sort column (the "Sort" items) and colour column.
    m_fgrStaaten = new vb::FlexGrid(this);
    m_fgrStaaten->setObjectName(QStringLiteral("fgrStaaten"));
    m_fgrStaaten->setCols(4);
    m_fgrStaaten->setTextMatrix(0, 0, QStringLiteral("Nr."));
    m_fgrStaaten->setTextMatrix(0, 1, QStringLiteral("Staat"));
    m_fgrStaaten->setColWidth(0, 600);
    m_fgrStaaten->setColWidth(1, 3600);
    m_fgrStaaten->setTag(QString::fromLatin1(kGridTag));
    m_fgrStaaten->setGeometry(twips(4100, 4740, 120, 120));

    m_cmdSchliessen = new QPushButton(QString::fromUtf8("Schließen"), this);
    m_cmdSchliessen->setObjectName(QString::fromUtf8("cmdSchließen"));
    m_cmdSchliessen->setProperty("Tag", QString::fromLatin1(kSchliessenTag));
    m_cmdSchliessen->setGeometry(twips(375, 1200, 4350, 3680));

    m_txtKommentar = new QTextEdit(this);
    m_txtKommentar->setObjectName(QStringLiteral("txtKommentar"));
    m_txtKommentar->setReadOnly(true);
    m_txtKommentar->setFocusPolicy(Qt::ClickFocus);

    connect(m_cmdSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_fgrStaaten, &vb::FlexGrid::DblClick, this, &frmStaatentabelle::gewaehlt);
    connect(m_fgrStaaten, &vb::FlexGrid::MouseUp, this, [this](int knopf, int, double x, double y) {
        if (y < kKopfbandTwips) basScrolllisten::SpalteSortieren(m_fgrStaaten, x, 0, knopf);
    });
    connect(m_txtKommentar, &QTextEdit::textChanged, this, &frmStaatentabelle::kommentarGeaendert);
    // A control that gets the focus is remembered, so that activation gives it back.
    m_fgrStaaten->installEventFilter(this);
    m_cmdSchliessen->installEventFilter(this);

    basLohn::FormularEinrichten(this);
    laden();
    m_hinweistext = Hinweis();
    basLohn::HinweisAnzeigen(this, m_hinweistext, m_letztesSteuerelement);
}

void frmStaatentabelle::laden()
{
    basScrolllisten::ListeVorbereiten(m_fgrStaaten, -1);
    for (int nummer = 0; nummer <= 999; ++nummer) {
        const QString name = m_namen ? m_namen(nummer, 30) : QString();
        if (name.isEmpty()) continue;
        m_fgrStaaten->AddItem(QString::number(nummer) + u'\t' + name.left(30));
        m_fgrStaaten->setRowData(m_fgrStaaten->Rows() - 1, nummer);
    }
    basScrolllisten::ListeAbschliessen(m_fgrStaaten, 1);
}

void frmStaatentabelle::gewaehlt()
{
    const int zeile = m_fgrStaaten->Row();
    if (zeile < 1 || zeile >= m_fgrStaaten->Rows()) return;
    int staat = m_fgrStaaten->RowData(zeile).toInt();
    emit StaatAusgewaehlt(staat);
    accept();
}

void frmStaatentabelle::kommentarGeaendert()
{
    // Whatever is put into the help pane, it shows the hint (also instead of an extended help).
    if (m_txtKommentar->toPlainText() == Hinweis()) return;
    const QSignalBlocker sperre(m_txtKommentar);
    m_txtKommentar->setPlainText(Hinweis());
}

bool frmStaatentabelle::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        basLohn::FokusZurueckgeben(this, m_letztesSteuerelement, m_hinweistext);
    return QDialog::event(e);
}

bool frmStaatentabelle::eventFilter(QObject* objekt, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && (objekt == m_fgrStaaten || objekt == m_cmdSchliessen))
        basLohn::HinweisAnzeigen(this, m_hinweistext, m_letztesSteuerelement);
    return QDialog::eventFilter(objekt, e);
}
