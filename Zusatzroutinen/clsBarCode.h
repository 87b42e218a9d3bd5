#pragma once
// Bar codes: input checks, check digits, the module string of each symbology and its drawing
// through a QPainter onto any paint device (printer, PDF, image, pixmap).
//
// A module string holds '0' (space module), '1' (bar module) and '2' (bar of a guard, start or stop
// pattern, drawn to the full height while the other bars keep 80 % of it, leaving the lowest fifth
// for the digits).
//
// Output, as the callers know it from the printer and the preview:
//  - printer mode (setObjAusgabe): the code is drawn at a position and size in millimetres
//    measured from the painter's origin. The painter may carry a translation and a scale;
//    einheitenProMm says how many of its logical units make a millimetre (0: the device's own
//    resolution, for a painter that draws in device pixels);
//  - picture mode (setObjAusgabeBildfeld): the code fills the given rectangle (logical units of
//    the painter) whatever position and size are passed, as a picture box on the preview page.
// The bars are laid out in whole device pixels per module so that every bar prints equally wide.
// Drucken gives the painter back with its pen, brush, font and transformation as it found them.
#include <QList>
#include <QRectF>
#include <QString>

class QImage;
class QPainter;

enum BarcodeTyp : int {
    barEAN13 = 1,
    barUPC_A = 2,
    barEAN8 = 3,
    barEAN2 = 4,
    barEAN5 = 5,
    barUPC_E = 6,
    barCode25_interleaved = 7,
    barCode39 = 8,
    barCode128 = 9,
};

class clsBarCode {
public:
    clsBarCode() = default;

    // The shared object for callers without one of their own.
    static clsBarCode& Instanz();

    // The output surface of Drucken; nothing at creation.
    void setObjAusgabe(QPainter* drucker, double einheitenProMm = 0);
    void setObjAusgabeBildfeld(QPainter* maler, const QRectF& bildfeld);
    void objAusgabeFreigeben();
    QPainter* objAusgabe() const { return m_maler; }
    bool istBildfeld() const { return m_bildfeld; }

    // True: Eingabe_OK_fuer_Druck shows no message.
    bool FehlerNichtMelden = false;

    // The check digit (or check character) of the data, or the empty text for EAN-2, Code 128
    // and unknown types. A Code 39 text is upper-cased in the caller's variable first. Does not
    // check the text (non-digits count 0); throws std::invalid_argument for a Code 39 text whose
    // check sum is negative (a character outside the set).
    QString Pruefziffer_berechnen(BarcodeTyp intSchalter, QString& strZeichenfolge) const;

    // Check before a check digit: shows its message (OK button, caption "OrvZusatzroutinen")
    // whatever FehlerNichtMelden says and answers false.
    bool Eingabe_OK_fuer_PZ(int intCodeAuswahl, const QString& Text) const;
    // Check before drawing: the message (exclamation icon) only when FehlerNichtMelden is false.
    bool Eingabe_OK_fuer_Druck(int intCodeAuswahl, const QString& Text) const;
    // The message Eingabe_OK_fuer_Druck would show, or the empty text when the text can be drawn
    // (also empty, with false from the check, for a type without a rule).
    static QString DruckPruefungMeldung(int intCodeAuswahl, const QString& Text, bool* ok = nullptr);

    // Draws the code on objAusgabe (sizes and position in millimetres; in picture mode unused).
    // Throws std::invalid_argument for an unknown type or a character the symbology cannot show,
    // std::logic_error when no output is set.
    void Drucken(BarcodeTyp intSchalter, const QString& strZeichenfolge, double sngBreite,
                 double sngHoehe, double sngXPos, double sngYPos);

    // The module string of a complete text (check digit included where the type has one).
    // Throws std::invalid_argument for an unknown type or an unrepresentable character.
    static QString Modulfolge(BarcodeTyp typ, const QString& text);
    // The six UPC-E digits of a twelve-digit UPC-A number (no test whether it fits: see
    // UpcEMoeglich).
    static QString UpcEZiffern(const QString& upcA);
    static bool UpcEMoeglich(const QString& upcA);
    // The Code 128 values of a text: start value, data values, check value (no stop).
    static QList<int> Code128Werte(const QString& text);
    // EAN-13, UPC-A and EAN-8 print their digits under the bars.
    static bool mitZiffern(BarcodeTyp typ);

private:
    QPainter* m_maler = nullptr;
    QRectF m_feld;
    double m_einheitenProMm = 0;
    bool m_bildfeld = false;
};
