/*
 * Reads a month's stored rows into vectors indexed directly by employee number. Rows with a number
 * outside the range or of another employment are dropped before they can set a mark. The fee count
 * asks its setting first and leaves the register alone when the transfer is off.
 */
#include "payroll/AbrechnungMonatsdaten.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Krankenscheinregister.h"
#include "masterdata/basStammdaten.h"
#include "platform/vb.h"

#include <QStringList>

namespace AbrechnungMonatsdaten {

std::vector<uint8_t> AbgerechneteDN(Datenbank& db, int monat)
{
    std::vector<uint8_t> marken(kDNAnzahl, 0);
    Abfrage a(db, QString::fromUtf8("SELECT \"DNNummer\", \"BeschäftigungNummer\", \"Bearbeitungsart\" FROM \"Lohnkonten\" "
                                    "WHERE \"Jahr\" = ? AND \"Monat\" = ?"));
    a.bind({int(gAbrechnungsjahr), monat});
    a.ausfuehren();
    while (a.naechste()) {
        const int n = a.wert(0).toInt();
        if (n < 1 || n >= kDNAnzahl || n >= int(gDNBeschaeftigungNummer.size()))
            continue;
        if (a.wert(1).toInt() != int(gDNBeschaeftigungNummer[n]))
            continue;
        const double art = vb::Val(a.wert(2).toString());
        // A kind outside 0 to 255 becomes 0 and so reads as not settled. With several matching
        // rows for one employee, the last one read wins.
        marken[n] = art >= 0 && art <= 255 ? uint8_t(art) : 0;
    }
    return marken;
}

std::vector<int> KrankenscheingebuehrenZaehlen(Datenbank& db, int monat)
{
    if (!KrankenscheingebuehrenUebernehmen())
        return std::vector<int>(kDNAnzahl, 0);
    // The register's own codec selects and counts, so the run counts exactly the rows the
    // sick-note window records ("#1" + year at positions 1-6, the month at 12-13).
    std::vector<int> z = Krankenscheinregister::MonatsZaehlung(db, gAbrechnungsjahr, monat);
    z.resize(kDNAnzahl, 0);
    return z;
}

bool KrankenscheingebuehrenUebernehmen()
{
    QStringList einstellungen = vb::Split(gKrankenkassenSpalte[3], QStringLiteral("#"));
    // Padding makes item 3 readable even when the setting is empty or short; an empty item counts
    // as 0, which means off.
    while (einstellungen.size() < 11)
        einstellungen.append(QString());
    return vb::Val(einstellungen[3]) != 0;
}

} // namespace AbrechnungMonatsdaten
