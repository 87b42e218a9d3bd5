/*
 * Turns the rows between a grid's header and its sums line into encoded text and writes the bytes
 * to a file, with HatDaten telling beforehand whether there is any such row.
 */
#include "payroll/LohnkostenAusgabe.h"

#include "Grundlagen/basLohn.h"
#include "platform/Pfade.h"
#include "platform/Tabellenzelle.h"
#include "platform/Zeichensatz.h"
#include "print/Listendruck.h"


namespace LohnkostenAusgabe {

bool HatDaten(const Listendruck::Rasterquelle& gitter)
{
    // row 0 the header, the last row the sums line
    return gitter.Rows() > 2;
}

QByteArray Inhalt(const Listendruck::Rasterquelle& gitter, bool mal100)
{
    QString text;
    for (int zeile = 1; zeile < gitter.Rows() - 1; ++zeile) {
        text += Tabellenzelle::Text(gitter.TextMatrix(zeile, 0)) + u'\t';
        for (int spalte = 1; spalte <= 8; ++spalte) {
            // The displayed text is read back as a number, so the export carries the rounded
            // amounts of the grid.
            double wert = basLohn::ZahlAusText(gitter.TextMatrix(zeile, spalte));
            text += (mal100 ? basLohn::BetragInCentText(wert) : basLohn::BetragFormatieren(wert)) + u'\t';
        }
        text += QStringLiteral("\r\n");
    }
    return vb::TextKodieren(text, vb::Zeichensatz::Windows1252);
}

void Schreiben(const QString& ziel, const QByteArray& inhalt)
{
    // Any result other than 0 is an error number and is thrown together with the target path.
    if (const int nummer = Pfade::DateiSchreiben(ziel, inhalt, Pfade::Dateischutz::NurEigentuemer))
        throw Pfade::Dateifehler(nummer, ziel);
}

} // namespace LohnkostenAusgabe
