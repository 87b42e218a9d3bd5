/*
 * Compares the contribution group that a rule yields for a month with the one for the month
 * before, and returns a row for an employee whose group moves. The comparison takes its employees
 * and its rule as arguments, so it can run on made-up data; the one global it reads is the table
 * of group codes. AusIndex copies the employee index into plain records, and FuerAbrechnungsmonat
 * feeds these and the age rule into the comparison. The index must be loaded before either of
 * these two runs.
 */
#include "socialinsurance/Aenderungsmeldungen.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"

namespace Aenderungsmeldungen {

std::vector<Zeile> Ermitteln(const std::vector<Dienstnehmer>& dienstnehmer, int monat, int jahr, const Gruppenregel& regel)
{
    std::vector<Zeile> zeilen;
    if (jahr < 2004)
        return zeilen;
    const QDate erster(jahr, monat, 1);
    const int vormonat = monat == 1 ? 12 : monat - 1;
    const int vorjahr = monat == 1 ? jahr - 1 : jahr;
    for (const Dienstnehmer& d : dienstnehmer) {
        if (d.svGruppe <= 0 || !d.eintritt.isValid() || d.eintritt >= erster)
            continue;
        // An exit on the first itself still counts as employed in the month, so that employee is
        // compared.
        if (d.austritt.isValid() && d.austritt < erster)
            continue;
        const int jetzt = regel(d.nummer, d.svGruppe, monat, jahr);
        const int vorher = regel(d.nummer, d.svGruppe, vormonat, vorjahr);
        if (jetzt == vorher)
            continue;
        // A group outside the code table becomes an empty text; the row is still listed.
        auto code = [](int g) {
            return g >= 0 && size_t(g) < basKrankenkassen::gBeitragsgruppe.size() ? basKrankenkassen::gBeitragsgruppe[size_t(g)]
                                                                                    : QString();
        };
        zeilen.push_back({d.nummer, d.zuname + QLatin1Char(' ') + d.vorname, code(jetzt), code(vorher)});
    }
    return zeilen;
}

std::vector<Dienstnehmer> AusIndex()
{
    std::vector<Dienstnehmer> d;
    for (int n = 1; n < int(gDNSVGruppe.size()) && n < kDNAnzahl; ++n) {
        if (gDNSVGruppe[size_t(n)] <= 0)
            continue;
        if (size_t(n) < gDNBeschaeftigungsart.size() && gDNBeschaeftigungsart[size_t(n)] == 0)
            continue;
        Dienstnehmer x;
        x.nummer = n;
        x.zuname = gDNZuname[size_t(n)];
        x.vorname = gDNVorname[size_t(n)];
        x.svGruppe = gDNSVGruppe[size_t(n)];
        x.eintritt = basSubAllg::ZahlAlsDatum(double(gDNEintritt[size_t(n)]));
        // 0 means no exit date: austritt then stays null, which Ermitteln reads as still employed.
        if (gDNAustritt[size_t(n)] != 0)
            x.austritt = basSubAllg::ZahlAlsDatum(double(gDNAustritt[size_t(n)]));
        d.push_back(x);
    }
    return d;
}

std::vector<Zeile> FuerAbrechnungsmonat()
{
    return Ermitteln(AusIndex(), gAbrechnungsmonat, gAbrechnungsjahr, [](int n, int g, int m, int j) {
        return basKrankenkassen::SVGruppeNachAlter(n, g, m, j);
    });
}

} // namespace Aenderungsmeldungen
