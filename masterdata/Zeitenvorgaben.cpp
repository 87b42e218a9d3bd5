/*
 * Reads and changes single on/off settings kept as characters of a firm's settings text. Stelle
 * maps a code to its position, An and Gesetzt work on a given text, and VorgabeSpeichern applies a
 * change to the database first, then to memory, then notifies.
 */
#include "masterdata/Zeitenvorgaben.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Firmendaten.h"

namespace Zeitenvorgaben {

int Stelle(int code)
{
    // Positions count from 1, which leaves 0 free to mean an unknown code.
    switch (code) {
    case NachNamenSortieren:
        return 20;
    case Kostentraeger:
        return 35;
    case Zeitausgleich:
        return Firmendaten::Stelle::ZeitausgleichInLohn;
    case Datenuebernahme:
        return 67;
    case ZeitenAusgeben:
        return 68;
    default:
        return 0;
    }
}

bool An(const QString& einstellungen, int code)
{
    const int stelle = Stelle(code);
    return stelle > 0 && basLohn::SchalterAnStelle(einstellungen, uint8_t(stelle)) != 0;
}

QString Gesetzt(const QString& einstellungen, int code, bool an)
{
    const int stelle = Stelle(code);
    if (stelle == 0)
        return einstellungen;
    QString t = einstellungen;
    // A short text is filled with '0' so that the position to write exists; a longer one keeps its
    // length.
    if (t.size() < Firmendaten::kEinstellungenLaenge)
        t = t.leftJustified(Firmendaten::kEinstellungenLaenge, u'0');
    t[stelle - 1] = an ? u'1' : u'0';
    return t;
}

bool VorgabeSpeichern(int zeile, int code, bool an)
{
    if (zeile < 1 || zeile >= kFirmenzeilen || Stelle(code) == 0)
        return false;
    QString neu;
    {
        Datenbank db(gVerbindungOrdnerDB);
        Schreibvorgang t(db);
        // Starts from the stored text, not the one in memory, so positions changed elsewhere are
        // kept.
        const QVariant alt = db.wert(QStringLiteral("SELECT \"Einstellungen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = ?"), {zeile});
        if (!alt.isValid())
            throw DatenbankFehler(QStringLiteral("Die Firmenstammdaten Zeile %1 fehlen in der Datenbank.").arg(zeile));
        neu = Gesetzt(alt.toString(), code, an);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Einstellungen\" = ? WHERE \"ID\" = ?"), {neu, zeile});
        t.bestaetigen();
    }
    // Memory takes only this position: the rest of this station's text stays as it was loaded
    // until the counters bring the stored one.
    gFirmenEinstellungen[size_t(zeile)] = Gesetzt(gFirmenEinstellungen[size_t(zeile)], code, an);
    // Comes after the commit; a failed write throws before memory or message.
    basStart::FirmendatenAenderungAllenMelden();
    return true;
}

} // namespace Zeitenvorgaben
