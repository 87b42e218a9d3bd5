/*
 * Shows a modal table of numbered country names supplied by a callback and, on a double click,
 * emits the number of the row before closing as accepted. The table is filled once, during
 * construction. Each row carries its number as row data, and the choice is read from there rather
 * than from the cell text. The text box below shows a fixed hint that is put back whenever it
 * changes.
 */
#include "app/frmStaatentabelle.h"

#include "app/basScrolllisten.h"
#include "platform/FlexGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
constexpr double kKopfbandTwips = 225;  // a mouse release above this lies on the header row
}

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

    m_fgrStaaten = new vb::FlexGrid(this);
    m_fgrStaaten->setObjectName(QStringLiteral("fgrStaaten"));
    m_fgrStaaten->setCols(3);  // number, name, hidden colour column
    m_fgrStaaten->setTextMatrix(0, 0, QStringLiteral("Nr."));
    m_fgrStaaten->setTextMatrix(0, 1, QStringLiteral("Staat"));
    m_fgrStaaten->setColWidth(0, 600);
    m_fgrStaaten->setColWidth(1, 3600);
    m_fgrStaaten->setTag(QStringLiteral("Sort0/Z<Sort1/S<"));

    m_cmdSchliessen = new QPushButton(QString::fromUtf8("Schließen"), this);
    m_cmdSchliessen->setObjectName(QString::fromUtf8("cmdSchließen"));

    m_txtKommentar = new QTextEdit(this);
    m_txtKommentar->setObjectName(QStringLiteral("txtKommentar"));
    m_txtKommentar->setReadOnly(true);
    m_txtKommentar->setMaximumHeight(60);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_cmdSchliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fgrStaaten, 1);
    layout->addLayout(knoepfe);
    layout->addWidget(m_txtKommentar);
    resize(420, 480);

    connect(m_cmdSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_fgrStaaten, &vb::FlexGrid::DblClick, this, &frmStaatentabelle::gewaehlt);
    connect(m_fgrStaaten, &vb::FlexGrid::MouseUp, this, [this](int knopf, int, double x, double y) {
        // Only the header band sorts: a release at y = 200 does, one at y = 225 or below does not.
        if (y < kKopfbandTwips) basScrolllisten::SpalteSortieren(m_fgrStaaten, x, 0, knopf);
    });
    connect(m_txtKommentar, &QTextEdit::textChanged, this, &frmStaatentabelle::kommentarGeaendert);
    kommentarGeaendert();
    laden();
}

void frmStaatentabelle::laden()
{
    // The sort items in the grid's Tag make the second column from the right the sort column:
    // the grid carries it and the colour column hidden at the right end.
    m_fgrStaaten->setCols(4);
    basScrolllisten::ListeVorbereiten(m_fgrStaaten, -1);
    for (int nummer = 0; nummer <= 999; ++nummer) {
        // Without a callback every name is empty and the table stays without entries. Numbers
        // without a name are skipped, so a row's position says nothing about its number.
        const QString name = m_namen ? m_namen(nummer, 30) : QString();
        if (name.isEmpty()) continue;
        m_fgrStaaten->AddItem(QString::number(nummer) + u'\t' + name.left(30));
        // AddItem without a position appends, so the row just added is the last one.
        m_fgrStaaten->setRowData(m_fgrStaaten->Rows() - 1, nummer);
    }
    basScrolllisten::ListeAbschliessen(m_fgrStaaten, 1);
}

void frmStaatentabelle::gewaehlt()
{
    const int zeile = m_fgrStaaten->Row();
    // Row 0 is the header; a double click there or on an empty table chooses nothing.
    if (zeile < 1 || zeile >= m_fgrStaaten->Rows()) return;
    int staat = m_fgrStaaten->RowData(zeile).toInt();
    // Sent before accept, so a directly connected receiver has the number by the time the dialog
    // finishes.
    emit StaatAusgewaehlt(staat);
    accept();
}

void frmStaatentabelle::kommentarGeaendert()
{
    if (m_txtKommentar->toPlainText() == Hinweis()) return;
    // setPlainText would emit textChanged and enter this slot again; the blocker holds that back
    // until the hint is in place.
    const QSignalBlocker sperre(m_txtKommentar);
    m_txtKommentar->setPlainText(Hinweis());
}
