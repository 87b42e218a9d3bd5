#include "Formulare/frmStaatentabelle.h"

#include "Formulare/Formularaufbau.h"
#include "Formulare/basLohnFormular.h"
#include "Grundlagen/basLohn.h"
#include "Formulare/basScrolllisten.h"
#include "platform/FlexGrid.h"

#include <QEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

constexpr double kKopfbandTwips = 225;  // a mouse release above this lies on the header row

// Layout strings. The window: "height<width<" of the standard and the high-resolution layout.
// The controls: "kind data#high-resolution placement#standard placement", a placement
// "height<width<top<left<", the grid's column widths after "+". The help box lies under the
// button (window height - 1070).
const QString kFensterTag = QStringLiteral("6000<5000<#7000<5800<#");
const QString kGridTag = QStringLiteral("Sort0/Z<Sort1/S<#4900<5540<120<120<+700<4200<#4100<4740<120<120<+600<3600<");
const QString kSchliessenTag = QStringLiteral("#375<1200<5150<4480<#375<1200<4350<3680<");

} // namespace

QString frmStaatentabelle::Hinweis()
{
    return QString::fromUtf8("Durch Doppelklick kann der gewünschte Staatencode übernommen werden!");
}

frmStaatentabelle::frmStaatentabelle(Staatennamen namen, QWidget* parent)
    : QDialog(parent), m_namen(std::move(namen))
{
    setModal(true);
    Formularaufbau a(this, QStringLiteral("frmStaatentabelle"), QStringLiteral("Staatentabelle"), kFensterTag);
    // Number, name, and at the right the hidden sort column (the "Sort" items) and colour column.
    m_fgrStaaten = a.Gitter(QStringLiteral("fgrStaaten"), {{QStringLiteral("Nr."), 600}, {QStringLiteral("Staat"), 3600}, {}, {}},
                            {.tag = kGridTag});
    m_cmdSchliessen = a.Knopf(QString::fromUtf8("cmdSchließen"), QString::fromUtf8("Schließen"), {.tag = kSchliessenTag});
    m_txtKommentar = a.Hilfebox();

    connect(m_cmdSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_fgrStaaten, &vb::FlexGrid::DblClick, this, &frmStaatentabelle::gewaehlt);
    connect(m_fgrStaaten, &vb::FlexGrid::MouseUp, this, [this](int knopf, int, double x, double y) {
        if (y < kKopfbandTwips) basScrolllisten::SpalteSortieren(m_fgrStaaten, x, 0, knopf);
    });
    connect(m_txtKommentar, &QTextEdit::textChanged, this, &frmStaatentabelle::kommentarGeaendert);
    // A control that gets the focus is remembered, so that activation gives it back.
    m_fgrStaaten->installEventFilter(this);
    m_cmdSchliessen->installEventFilter(this);

    a.Fertig();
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
