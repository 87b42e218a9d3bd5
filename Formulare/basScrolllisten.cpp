/*
 * Fills, colours, sorts and navigates list grids from instructions held in each grid's Tag, and
 * feeds the font boxes of a rich-text window. A list passes through ListeVorbereiten, then
 * receives its rows, then goes to ListeAbschliessen, which has SpaltenFaerben colour it before
 * columns are hidden and a row is selected. ZeilenSetzen runs that sequence in one call. Sorting
 * and key handling work later on the filled grid and keep no state here; row, selection, widths
 * and scroll position live in the grid itself.
 */
#include "Formulare/basScrolllisten.h"
#include "Formulare/basRichtext.h"

#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/Datum.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QTextEdit>
#include <QPalette>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace basScrolllisten {

namespace {

QColor systemFarbe(QPalette::ColorRole rolle) { return QApplication::palette().color(rolle); }

int ganz(double wert) { return int(std::nearbyint(wert)); }  // halves to even

} // namespace

void ListeVorbereiten(vb::FlexGrid* grid, int redrawAus)
{
    grid->setRows(1);
    grid->setBackColorSel(QColor(192, 255, 255));
    grid->setBackColorBkg(QColor(192, 192, 192));
    grid->setForeColorSel(systemFarbe(QPalette::ButtonText));
    // Comes before the Tag's widths, so a width given there for the last column replaces this 0
    // and lasts until ListeAbschliessen.
    grid->setColWidth(grid->Cols() - 1, 0);
    if (redrawAus == -1) grid->setRedraw(false);
    else grid->setHighLight(vb::FlexGrid::flexHighlightNever);

    const QString tag = grid->Tag();
    QStringList teile = tag.split(u'#');
    if (tag.size() < 6 || teile.size() < 3) return;
    // The Tag's middle section holds the high-resolution layout, the third the standard one. In
    // "#4900<5540<120<120<+700<4200<#..." the text after "+" splits into 700, 4200 and an empty
    // piece, so columns 0 and 1 get widths.
    const QString layout = gHoheAufloesung == -1 ? teile[1] : teile[2];
    const int plus = int(layout.indexOf(u'+'));
    if (plus < 0) return;
    const QString breitenText = layout.mid(plus + 1);
    if (!breitenText.contains(u'<')) return;
    QStringList breiten = breitenText.split(u'<');
    for (int c = 0; c < grid->Cols(); ++c) {
        // An empty or absent piece leaves the column's width as it was, rather than setting it to
        // zero.
        if (c >= breiten.size() || breiten[c].isEmpty()) continue;
        grid->setColWidth(c, ganz(vb::Val(breiten[c])));
    }
}

void SpaltenFaerben(vb::FlexGrid* grid)
{
    const int cols = grid->Cols();
    // The last column counts as a colour column only below a width of 100, so this test must run
    // before ListeAbschliessen sets that width to 0.
    const int farbspalte = cols > 1 && grid->ColWidth(cols - 1) < 100 ? cols - 1 : -1;

    QString teil0 = grid->Tag().section(u'#', 0, 0);
    // Closes an unterminated last item, so that removeLast below drops an empty piece and not a
    // real colour item.
    if (!teil0.endsWith(u'<') && teil0.size() > 1) teil0 += u'<';
    QStringList stuecke = teil0.split(u'<');
    stuecke.removeLast();

    std::vector<std::pair<int, QColor>> farben;
    for (const QString& s : stuecke) {
        if (s.size() <= 3) continue;
        const QString ende = s.right(2);
        // Takes one or two digits from the end: "rot1" gives column 1, "rot12" gives column 12.
        const int spalte = ende[0].isDigit() ? int(vb::Val(ende)) : int(vb::Val(s.right(1)));
        // Cutting trailing characters below "A" reduces "GRÜN2" to "GRÜN". A sort item such as
        // "SORT3/D" ends in a letter, stays whole and matches no colour.
        QString wort = s.toUpper();
        while (!wort.isEmpty() && wort.back() < u'A') wort.chop(1);
        if (wort == QString::fromUtf8("GRÜN")) farben.emplace_back(spalte, gBetriebsfarbe);
        else if (wort == QLatin1String("GRAU")) farben.emplace_back(spalte, systemFarbe(QPalette::Button));
        else if (wort == QLatin1String("ROT")) farben.emplace_back(spalte, QColor(255, 0, 0));
    }

    const int rows = grid->Rows();
    if (rows > 1) {
        for (const auto& [spalte, farbe] : farben) {
            if (spalte >= cols) continue;
            // The selection serves as the brush: with flexFillRepeat one colour assignment reaches
            // all data rows of the column. The selected row must therefore be set after colouring.
            grid->Auswahl(1, spalte, rows - 1, spalte);
            grid->setFillStyle(vb::FlexGrid::flexFillRepeat);
            grid->setCellBackColor(farbe);
        }
    }
    if (farbspalte > 0) {
        for (int r = 1; r < rows; ++r) {
            const QString code = grid->TextMatrix(r, farbspalte);
            if (code.isEmpty()) continue;
            QColor farbe;
            if (code[0] == u'1') farbe = QColor(0, 128, 128);
            else if (code[0] == u'2') farbe = QColor(255, 0, 0);
            else if (code[0] == u'3') farbe = QColor(0, 0, 192);
            // A code starting with another character leaves the colour invalid, and the row keeps
            // its text colour.
            if (!farbe.isValid()) continue;
            for (int c = 0; c < farbspalte; ++c) {
                grid->Auswahl(r, c, r, c);
                grid->setCellForeColor(farbe);
            }
        }
    }
    grid->setRedraw(true);
}

void ListeAbschliessen(vb::FlexGrid* grid, int zeile)
{
    SpaltenFaerben(grid);
    const QString tag = grid->Tag();
    // "H0<" keeps the mode found, "H1<" overrides the general setting on the next line, and a list
    // without data rows ends with no highlight whatever its Tag says.
    if (!tag.startsWith(QLatin1String("H0<"))) grid->setHighLight(vb::FlexGrid::flexHighlightAlways);
    if (tag.startsWith(QLatin1String("H1<"))) grid->setHighLight(vb::FlexGrid::flexHighlightWithFocus);
    const int cols = grid->Cols();
    grid->setColWidth(cols - 1, 0);
    if (tag.toUpper().contains(QLatin1String("SORT")) && cols >= 2) grid->setColWidth(cols - 2, 0);
    const int rows = grid->Rows();
    if (rows > 1 && zeile != 0) {
        grid->setRow(zeile);
        grid->setTopRow(zeile);
    }
    if (rows <= 1) grid->setHighLight(vb::FlexGrid::flexHighlightNever);
    if (rows > 1) {
        // Selecting from the last column back to column 0 stretches the highlight over the full
        // row.
        grid->setCol(cols - 1);
        grid->setColSel(0);
    }
    grid->setRedraw(true);
}

void ZeilenSetzen(vb::FlexGrid* grid, const std::vector<QStringList>& zeilen, const std::vector<int>& daten)
{
    ListeVorbereiten(grid, -1);
    // The list may be longer than `daten`: rows beyond its end get an empty QVariant as their
    // data.
    std::vector<vb::FlexGrid::NeueZeile> neu;
    neu.reserve(zeilen.size());
    for (size_t i = 0; i < zeilen.size(); ++i)
        neu.push_back({zeilen[i].join(u'\t'), i < daten.size() ? QVariant(daten[i]) : QVariant()});
    grid->ZeilenAnfuegen(neu);
    ListeAbschliessen(grid, 1);
}

int32_t SchluesselDerZeile(const vb::FlexGrid* grid)
{
    if (grid->Row() <= 0 || grid->Rows() <= 1) return 0;
    return vb::CLng(vb::Val(grid->TextMatrix(grid->Row(), 0)));  // a key beyond 32 bits is an overflow
}

void SpalteSortieren(vb::FlexGrid* grid, double x, uint8_t summenzeilen, int knopf)
{
    const QString tag = grid->Tag();
    std::map<int, QChar> arten;
    // Reads "Sort3/D" as column 3, kind D. The search is case-sensitive, a column part that is no
    // number is skipped, and a later item for the same column replaces an earlier one.
    for (int p = int(tag.indexOf(QLatin1String("Sort"))); p >= 0;
         p = int(tag.indexOf(QLatin1String("Sort"), p + 4))) {
        const int strich = int(tag.indexOf(u'/', p + 4));
        if (strich < 0 || strich + 1 >= tag.size()) continue;
        bool ok = false;
        const int spalte = tag.mid(p + 4, strich - p - 4).toInt(&ok);
        if (ok) arten[spalte] = tag[strich + 1];
    }
    const int rows = grid->Rows();
    if (rows <= 2) return;

    const int cols = grid->Cols();
    int spalte = 0;
    double summe = 0;
    // Adds up widths until they reach x: with widths 600 and 3600, x = 700 falls in column 1. An x
    // beyond the last column leaves column 0 chosen.
    for (int c = 0; c < cols; ++c) {
        summe += grid->ColWidth(c);
        if (summe >= x) { spalte = c; break; }
    }
    const auto art = arten.find(spalte);
    if (art == arten.end()) {
        vb::MsgBox(QStringLiteral("Sortieren für diese Spalte nicht vorgesehen"), vb::vbExclamation);
        return;
    }
    const int sortSpalte = cols - 2;
    const QChar a = art->second;
    // Writes a comparable value for each row into the second column from the right and sorts by
    // that, leaving the displayed text untouched. Kind D uses the date's serial number, so days
    // sort by time and not by their spelling.
    for (int r = 1; r < rows; ++r) {
        const QString text = grid->TextMatrix(r, spalte);
        QString wert;
        if (a == u'Z') wert = text;
        else if (a == u'D') wert = QString::number(qint64(vb::DatumAlsSerial(basLohn::DatumAusText(text))));
        else wert = basLohn::ZeichenEntfernen(text, QStringLiteral(".,"));
        grid->setTextMatrix(r, sortSpalte, wert);
    }
    grid->setCol(sortSpalte);
    if (summenzeilen > 0) {
        // Fewer than two rows above the sum rows: nothing to sort. (A range of one row would make
        // the grid sort all rows and move the sum rows among the data.)
        if (rows - grid->FixedRows() - summenzeilen <= grid->FixedRows()) return;
        grid->setRow(grid->FixedRows());
        // With 10 rows, one header and 2 sum rows, the range ends at 10 - 1 - 2 = 7, leaving rows
        // 8 and 9 in place.
        grid->setRowSel(rows - grid->FixedRows() - summenzeilen);
    } else {
        grid->setRow(grid->FixedRows());
        grid->setRowSel(rows - 1);
    }
    const bool text = a == u'S';
    if (knopf == 2)
        grid->setSort(text ? vb::FlexGrid::flexSortStringNoCaseDescending : vb::FlexGrid::flexSortGenericDescending);
    else
        grid->setSort(text ? vb::FlexGrid::flexSortStringNoCaseAscending : vb::FlexGrid::flexSortGenericAscending);
}

void LetzteZeileMarkieren(vb::FlexGrid* grid)
{
    const int zeile = grid->Rows() - 1;
    for (int c = 0; c < grid->Cols(); ++c) {
        grid->Auswahl(zeile, c, zeile, c);
        grid->setCellForeColor(QColor(255, 0, 0));
    }
}

void SpalteAnTextAnpassen(vb::FlexGrid* grid, int spalte)
{
    // A column of width 0 is hidden on purpose and must not reappear through widening.
    if (!grid || spalte < 0 || spalte >= grid->Cols() || grid->ColWidth(spalte) == 0)
        return;
    const QFontMetrics fm(grid->font());
    int breitest = 0;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        breitest = std::max(breitest, fm.horizontalAdvance(grid->TextMatrix(r, spalte)));
    // Two spaces' width is added as a margin, and pixels become twips because column widths are
    // kept in twips.
    const double noetig = vb::FlexGrid::TwipsAusPixel(breitest + fm.horizontalAdvance(QStringLiteral("  ")));
    if (noetig > grid->ColWidth(spalte))
        grid->setColWidth(spalte, noetig);
}

void TastenNavigation(vb::FlexGrid* grid, int& keyCode)
{
    const int rows = grid->Rows();
    // A list without rows (emptied while its window waits for an entry) has nothing to move to.
    if (rows <= 1)
        return;
    const double kopf = grid->RowHeight(0);
    // Data rows that fit in view, taking the header's height for every row: height 4100 and header
    // 240 give 17.08 - 1, rounded to 16. A header height of 0 yields 0 instead of a division by
    // zero.
    const int v = std::max(kopf > 0 ? ganz(grid->GridHeight() / kopf - 1) : 0, 0);
    switch (keyCode) {
    case vb::vbKeyPageUp:
        if (v < rows - 1) {
            const int ziel = std::max(grid->Row() - v, 1);
            if (ziel != grid->TopRow()) {
                grid->setRow(ziel);
                grid->setTopRow(ziel);
            }
        }
        break;
    case vb::vbKeyPageDown:
        if (v < rows - 1) {
            // Stops at the last row: from row 30 with v = 16 and 41 rows, the target is 40, not
            // 46.
            const int ziel = std::min(grid->Row() + v, rows - 1);
            if (ziel != grid->Row()) {
                grid->setRow(ziel);
                grid->setTopRow(ziel);
            }
        }
        break;
    case vb::vbKeyUp:
        if (grid->Row() > 1) {
            grid->setRow(grid->Row() - 1);
            keyCode = 0;
        }
        // Also when the selected row could not move: a selection above the visible rows comes
        // one row closer into view.
        if (grid->RowSel() < grid->TopRow() && grid->TopRow() > 1) grid->setTopRow(grid->TopRow() - 1);
        break;
    case vb::vbKeyDown:
        if (grid->Row() < rows - 1) {
            grid->setRow(grid->Row() + 1);
            keyCode = 0;
            // Scrolls one row along once the selected row number exceeds v, for example on moving
            // from row 16 to 17 with v = 16.
            if (v < grid->RowSel() && grid->TopRow() + 1 < rows) grid->setTopRow(grid->TopRow() + 1);
        }
        break;
    default:
        break;
    }
    // Restores the full-width selection after a move.
    grid->setColSel(0);
}

void SchriftlistenFuellen(QWidget* fenster)
{
    if (!fenster)
        return;
    if (auto* namen = fenster->findChild<QComboBox*>(QStringLiteral("comFontname"))) {
        // Clearing first keeps a repeated call from doubling the entries.
        namen->clear();
        for (int i = 0; i < gAnzahlSchriftarten && i < gSchriftarten.size(); ++i)
            namen->addItem(gSchriftarten.at(i));
    }
    if (auto* groessen = fenster->findChild<QComboBox*>(QStringLiteral("comFontSize"))) {
        groessen->clear();
        QStringList liste;
        for (int g = 8; g <= 12; ++g)
            liste << QString::number(g);
        for (int g = 14; g <= 28; g += 2)
            liste << QString::number(g);
        liste << QStringLiteral("36") << QStringLiteral("48");
        groessen->addItems(liste);
    }
}

void SchriftartSetzen(QComboBox* comFontname, QTextEdit* txt)
{
    if (!comFontname || !txt || comFontname->currentIndex() < 0)
        return;
    const QString gewaehlt = comFontname->currentText();
    // When the box merely follows the selection the names agree and the text stays unformatted. A
    // selection of mixed fonts reports an empty name, so a chosen font is applied to it.
    if (basRichtext::AuswahlSchriftart(txt) == gewaehlt)
        return;
    // The format carries nothing but the font family, so merging keeps size, bold and other
    // attributes.
    QTextCharFormat f;
    f.setFontFamilies(QStringList{gewaehlt});
    txt->mergeCurrentCharFormat(f);
}

} // namespace basScrolllisten
