#pragma once
// The fonts the program's texts name, mapped to the free fonts installed here: "Arial" prints in
// Liberation Sans, "Times New Roman" in Liberation Serif (both metric-compatible, so widths and
// line breaks stay those the layouts were made for), "MS Sans Serif" in DejaVu Sans, OCR-B in the
// "OCR B" font of Debian's fonts-ocr-b. One table, used by every print and preview.
#include <QFont>
#include <QString>

namespace druck {

// The installed family for a font name (case-insensitive); a name without an entry stays as it is.
QString SchriftFamilie(const QString& name);

// A font for printing: mapped family, size in points, and outline glyphs without hinting, so that
// its measures on a 600-dpi surface, on the PDF and on the screen scale into one another.
QFont DruckSchrift(const QString& name, double punkte, bool fett = false, bool kursiv = false,
                   bool unterstrichen = false);

} // namespace druck
