#include "payroll/AbrechnungMonatsdaten.h"

#include "app/Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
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
        marken[n] = art >= 0 && art <= 255 ? uint8_t(art) : 0;
    }
    return marken;
}

std::vector<int> KrankenscheingebuehrenZaehlen(Datenbank& db, int monat)
{
    std::vector<int> gebuehren(kDNAnzahl, 0);
    if (!KrankenscheingebuehrenUebernehmen())
        return gebuehren;
    // The record's key: the year followed by "#1" at positions 1-6, the month at 12-13.
    const QString schluessel = QString::number(gAbrechnungsjahr).rightJustified(4, u'0') + QStringLiteral("#1");
    const QString monatstext = QString::number(monat).rightJustified(2, u'0');
    Abfrage a(db, QStringLiteral("SELECT \"Diverses\" FROM \"Krankenscheine\" "
                                 "WHERE substr(\"Diverses\", 1, 6) = ? AND substr(\"Diverses\", 12, 2) = ?"));
    a.bind({schluessel, monatstext});
    a.ausfuehren();
    while (a.naechste()) {
        const QString d = a.wert(0).toString();
        int summe = 0;
        for (int pos = 24; pos <= 26; ++pos) {
            const QChar c = pos <= d.size() ? d.at(pos - 1) : QChar();
            if (c == u'1')
                ++summe;
            else if (c == u'3')
                --summe;
        }
        if (summe == 0)
            continue;
        // The employee number must be four digits naming a number in use: anything else would
        // index outside the counts.
        const QString nummertext = d.mid(7, 4);
        bool zahl = nummertext.size() == 4;
        for (const QChar c : nummertext)
            zahl = zahl && c.isDigit();
        const int n = zahl ? nummertext.toInt() : 0;
        if (n < 1 || n > 9999)
            continue;
        gebuehren[n] += summe;
    }
    return gebuehren;
}

bool KrankenscheingebuehrenUebernehmen()
{
    QStringList einstellungen = vb::Split(gKrankenkassenSpalte[3], QStringLiteral("#"));
    while (einstellungen.size() < 11)
        einstellungen.append(QString());
    return vb::Val(einstellungen[3]) != 0;
}

} // namespace AbrechnungMonatsdaten
