/*
 * Splits voucher amounts over the cost centres of the current payroll row and adds the shares up
 * in tables. ZeileSetzen must run before the amounts of a row are distributed, since Anteil and
 * the distributing methods read the split it stores. It replaces the split, while the tables and
 * the list of cost centres keep growing over the rows.
 */
#include "monthend/Kostenstellenverteilung.h"

#include "Grundlagen/basLohn.h"

#include <algorithm>

Kostenstellenverteilung::Kostenstellenverteilung(int gewaehlt, const std::array<Steuerkonto, 5>& konten,
                                                 const std::vector<Buchungsmaske::Maskenzeile>& maske)
    : m_gewaehlt(gewaehlt), m_konten(konten), m_maske(maske)
{
}

void Kostenstellenverteilung::ZeileSetzen(const QString& diverseDaten) { ZeileSetzen(basLohnkonten::KostenstellenLesen(diverseDaten)); }

void Kostenstellenverteilung::ZeileSetzen(std::vector<basLohnkonten::Kostenstellenanteil> anteile)
{
    m_anteile = std::move(anteile);
    registrieren();
}

void Kostenstellenverteilung::registrieren()
{
    // Rows with centres 30, 10 and then 10, 20 leave the order 30, 10, 20; numbers of 0 or below
    // are ignored.
    for (const auto& a : m_anteile)
        if (a.Nummer > 0 && std::find(m_reihenfolge.begin(), m_reihenfolge.end(), a.Nummer) == m_reihenfolge.end())
            m_reihenfolge.push_back(a.Nummer);
}

double Kostenstellenverteilung::Anteil(double betrag) const
{
    if (betrag == 0)
        return 0;
    if (m_gewaehlt == 0)
        return betrag;
    double r = 0;
    for (const auto& a : m_anteile)
        if (a.Nummer == m_gewaehlt)
            r = a.Prozent == 100 ? betrag : basLohn::Runden(betrag * a.Prozent / 100);
    return r;
}

double Kostenstellenverteilung::steuerfaktor(int nummer) const
{
    if (!((nummer >= 1 && nummer <= 59) || nummer == 208))
        return 1.0;
    for (const Steuerkonto& k : m_konten) {
        if (k.konto.isEmpty())
            continue;
        for (const auto& z : m_maske) {
            if (z.konto != k.konto)
                continue;
            const std::vector<int> n = Buchungsmaske::Lohnartnummern(z.lohnarten);
            // Takes the tax out of a gross amount: at 20 percent the factor is 100/120, so 1200
            // becomes 1000. The first of the five accounts with a matching mask line decides the
            // rate.
            if (std::find(n.begin(), n.end(), nummer) != n.end())
                return 100.0 / (100.0 + k.satz);
        }
    }
    return 1.0;
}

void Kostenstellenverteilung::verteilen(Tabelle& t, double betrag, int spalte, double faktor)
{
    for (const auto& a : m_anteile) {
        if (a.Nummer <= 0)
            continue;
        const double anteil = a.Prozent == 100 ? betrag : betrag * a.Prozent / 100;
        t[spalte][a.Nummer] += anteil * faktor;
    }
}

double Kostenstellenverteilung::LohnartVerteilen(double betrag, int nummer)
{
    // The table receives the shares without tax, but the returned voucher share still contains it.
    if (nummer > 0)
        verteilen(m_lohnart, betrag, nummer, steuerfaktor(nummer));
    return Anteil(betrag);
}

double Kostenstellenverteilung::KostenstellenVorzeichen(const QString& konto, bool haben, double betrag)
{
    // An empty account yields a null character and so follows the rule for all other accounts: a
    // debit of 100 becomes -100, while on "6200" it stays 100.
    const QChar c = konto.isEmpty() ? QChar() : konto.at(0);
    const bool aufwand = c == u'5' || c == u'6' || c == u'7';
    if (aufwand)
        return haben ? -betrag : betrag;
    return haben ? betrag : -betrag;
}
