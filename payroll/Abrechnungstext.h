#pragma once
// The pay slip as a stored run keeps it: the numbers, the cells of the line table and the header
// and footer texts that the drawing of the slip fills, and the one text (`Abrechnungen.Inhalt`)
// they are packed into, so that the slip can be drawn again without the payroll account and
// without any calculation.
//
// The text is three parts, each ended by "#": the number slots 1 to 40, each followed by a TAB;
// the line cells unchanged (7 a line, each followed by a TAB); the text slots 1 to 20, each
// followed by a TAB, slot 20 the end mark "******". Numbers are written in the general form with
// the decimal comma ("1234,56", "0,5", "-12,3", "2", "0") and read with either decimal sign, so a
// text written on a machine with the point reads the same amounts.
//
// A "#" inside a cell or a text, or a TAB inside a text, would shift every field behind it: the
// writer turns them into a blank. Everything here is a pure function of its arguments.
#include <QString>
#include <QStringList>
#include <array>

// The slip as it is drawn and stored. Slots are counted from 1; index 0 holds nothing.
struct Abrechnungsdruck {
    static constexpr int kWerte = 50;          // number slots in memory
    static constexpr int kGespeicherteWerte = 40;  // of which the text keeps 1 to 40
    static constexpr int kKopf = 20;           // text slots
    static constexpr int kSpalten = 7;         // cells of a line of the line table

    std::array<double, kWerte + 1> mDruckWerte{};
    QString mDruckZeilen;                      // the line cells, each followed by a TAB
    std::array<QString, kKopf + 1> mDruckKopf{};

    bool operator==(const Abrechnungsdruck&) const = default;
};

namespace Abrechnungstext {

// The end mark in text slot 20 of a stored slip.
inline const QString kEndmarke = QStringLiteral("******");

// The slip as the text of `Inhalt`. Text slot 20 is written as the end mark whatever it holds;
// "#" in the cells and "#" or TAB in the texts are written as a blank.
QString InhaltSchreiben(const Abrechnungsdruck& druck);

// Reads a stored text. The number and text slots start empty (0 and ""), then the slots the text
// holds are set; missing parts and fields read as 0 or "", a field that is not a number as 0.
// An empty text loads nothing: the slots stay empty and the line cells keep what they held; the
// result is then false.
bool InhaltLesen(const QString& inhalt, Abrechnungsdruck& druck);

// A number slot as the text writes it: general form, up to 15 significant digits, decimal comma,
// no grouping, "0" for zero.
QString ZahlSchreiben(double wert);
// A number field of the text: the decimal sign may be a comma or a point; "" or a field that is
// not a number gives 0.
double ZahlLesen(const QString& feld);

// The cell of line `zeile` (1 on) and column `spalte` (1 to 7); a line or cell the stored text
// does not hold (a damaged row) reads as the empty text.
QString Zelle(const Abrechnungsdruck& druck, int zeile, int spalte);
// All cells of the line table in order (cell 0 = line 1, column 1), without the trailing empty
// piece after the last TAB.
QStringList Zellen(const QString& zeilen);

} // namespace Abrechnungstext
