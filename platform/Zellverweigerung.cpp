/*
 * Stores the reason for a refusal in a data role of the grid's own item and reads it back; all
 * access to the item goes through datenzelle.
 */
#include "platform/Zellverweigerung.h"

#include "platform/FlexGrid.h"

namespace Zellverweigerung {

namespace {
QTableWidgetItem* datenzelle(const vb::FlexGrid& gitter, int row, int col)
{
    // At most one fixed row counts as the header outside the items: with it, grid row 3 is item
    // row 2.
    const int kopf = gitter.FixedRows() >= 1 ? 1 : 0;
    if (row < kopf || row >= gitter.Rows() || col < 0 || col >= gitter.Cols())
        return nullptr;
    return gitter.item(row - kopf, col);
}
} // namespace

void Setzen(vb::FlexGrid& gitter, int row, int col, const QString& grund)
{
    QTableWidgetItem* zelle = datenzelle(gitter, row, col);
    if (!zelle || zelle->data(kRolle).toString() == grund)
        return;
    // An invalid QVariant clears the role.
    zelle->setData(kRolle, grund.isEmpty() ? QVariant() : QVariant(grund));
}

QString Grund(const vb::FlexGrid& gitter, int row, int col)
{
    const QTableWidgetItem* zelle = datenzelle(gitter, row, col);
    return zelle ? zelle->data(kRolle).toString() : QString();
}

QString Angezeigt(const vb::FlexGrid& gitter, int row, int col)
{
    if (const QTableWidgetItem* zelle = datenzelle(gitter, row, col))
        return zelle->text();
    // Without an item there is no stored reason either.
    return gitter.TextMatrix(row, col);
}

} // namespace Zellverweigerung
