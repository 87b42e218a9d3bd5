/*
 * Reads letterhead texts from gFirmaBriefkopf and replaces one of them, changing the table row
 * first and the array afterwards, so that the array does not get ahead of the table.
 */
#include "accounts/Briefkopf.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"

namespace Briefkopf {

QString Anzeigen(int index)
{
    if (index < 0 || index >= kFirmenzeilen)
        return QString();
    const QString& text = gFirmaBriefkopf.at(static_cast<size_t>(index));
    return text.size() > 10 ? text : QString();
}

bool Speichern(int betrieb, const QString& rtf)
{
    // Narrower than Anzeigen's range: indexes 0 and 21 can be shown but not stored here.
    if (betrieb < 1 || betrieb > 20)
        return false;
    int geaendert = 0;
    {
        Datenbank db(gVerbindungOrdnerDB);
        geaendert = db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Briefkopf\" = ? WHERE \"ID\" = ?"),
                                  {rtf, betrieb});
    }
    if (geaendert < 1)
        return false;
    gFirmaBriefkopf.at(static_cast<size_t>(betrieb)) = rtf;
    return true;
}

} // namespace Briefkopf
