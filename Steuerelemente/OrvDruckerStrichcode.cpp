// Bar codes of the printer control, drawn by the bar-code class of the extra routines: in the
// preview as a picture element placed on the page and filled by the code, on paper at the position
// and size in millimetres from the corner of the sheet.
#include "Steuerelemente/OrvDrucker.h"

#include "Zusatzroutinen/clsBarCode.h"

#include <QPainter>
#include <stdexcept>

void OrvDrucker::EANDrucken(int Typ, const QString& Code, double PosX, double PosY, double Breite, double Hoehe)
{
    if (!AusgabeflaecheVorhanden())
        return;
    {
        // The checks stay silent: a code that cannot be printed is simply not drawn.
        clsBarCode pruefung;
        pruefung.FehlerNichtMelden = true;
        if (!pruefung.Eingabe_OK_fuer_Druck(Typ, Code))
            return;
    }
    const auto typ = static_cast<BarcodeTyp>(Typ);
    druck::Operation o;
    o.art = druck::Art::Zeichnung;
    o.p1 = QPointF(PosX, PosY);
    o.p2 = QPointF(PosX + Breite, PosY + Hoehe);
    o.text = Code;
    if (m_vorschau) {
        o.kennung = kEAN + elementBelegen(m_picEAN);
        o.zeichner = [typ, Code](QPainter& maler, const QRectF& ziel, double) {
            clsBarCode code;
            code.setObjAusgabeBildfeld(&maler, ziel);
            try {
                code.Drucken(typ, Code, 0, 0, 0, 0);
            } catch (const std::exception&) {
            }
            code.objAusgabeFreigeben();
        };
    } else {
        o.zeichner = [typ, Code, Breite, Hoehe, PosX, PosY](QPainter& maler, const QRectF&, double pixelProMm) {
            clsBarCode code;
            code.setObjAusgabe(&maler, pixelProMm);  // the painter's origin is the corner of the sheet
            try {
                code.Drucken(typ, Code, Breite, Hoehe, PosX, PosY);
            } catch (const std::exception&) {
            }
            code.objAusgabeFreigeben();
        };
    }
    operationHinzufuegen(std::move(o));
}
