#pragma once
// The distribution of a voucher's amounts over cost centres, row by row: the split of the current
// `Lohnkonten` row (read whole from its `DiverseDaten`), the voucher share of an amount when a
// single cost centre is chosen, and the tables of shares per cost centre (pay-type numbers, levy
// kinds, social-insurance columns, levy bases, DZ bases per federal state).
//
// Shares stay unrounded. Cost centres are kept in the order they first appear and are listed by
// their number; there is no limit to their count or to the pairs of a row.
#include "accounts/basLohnkonten.h"
#include "monthend/Buchungsmaske.h"

#include <QString>
#include <array>
#include <map>
#include <vector>

// One of the five cost-centre accounts with its tax rate.
struct KostenstellenSteuerkonto {
    QString konto;
    int satz = 0;
};

class Kostenstellenverteilung {
public:
    using Steuerkonto = KostenstellenSteuerkonto;
    // column -> cost centre -> amount
    using Tabelle = std::map<int, std::map<int, double>>;

    // `gewaehlt`: the single cost centre (0: none). `konten` and `maske`: amounts of numbers 1 to 59
    // and 208 posted on a mask line whose account is one of the five are split without the tax.
    Kostenstellenverteilung(int gewaehlt = 0, const std::array<Steuerkonto, 5>& konten = {},
                            const std::vector<Buchungsmaske::Maskenzeile>& maske = {});

    // The split of the current row (pairs of section 0 of `DiverseDaten`, or of `Diverses`).
    void ZeileSetzen(const QString& diverseDaten);
    void ZeileSetzen(std::vector<basLohnkonten::Kostenstellenanteil> anteile);
    const std::vector<basLohnkonten::Kostenstellenanteil>& Anteile() const { return m_anteile; }

    // The part of `betrag` that counts for the voucher: the whole amount without a single cost
    // centre; with one, its share (betrag x percentage / 100 rounded, the whole amount at 100 %,
    // the last pair when it occurs twice) or 0 when the row has none.
    double Anteil(double betrag) const;
    // Distributes `betrag` of voucher number `nummer` (> 0) into the pay-type table and returns
    // Anteil(betrag); number 0 distributes nothing.
    double LohnartVerteilen(double betrag, int nummer);
    void AbgabeVerteilen(double betrag, int spalte) { verteilen(m_abgabe, betrag, spalte, 1.0); }
    void SVBemessungVerteilen(double betrag, int spalte) { verteilen(m_sv, betrag, spalte, 1.0); }
    void BemessungVerteilen(double betrag, int spalte) { verteilen(m_bemessung, betrag, spalte, 1.0); }
    void DZBemessungVerteilen(double betrag, int spalte) { verteilen(m_dz, betrag, spalte, 1.0); }

    // The sign of a cost-centre line: accounts beginning with 5, 6 or 7 keep the amount on the
    // debit side and negate it on the credit side; all others the other way round.
    static double KostenstellenVorzeichen(const QString& konto, bool haben, double betrag);

    // The cost-centre numbers met so far, in order of first appearance.
    const std::vector<int>& Kostenstellen() const { return m_reihenfolge; }

    const Tabelle& Lohnarten() const { return m_lohnart; }
    Tabelle& Abgaben() { return m_abgabe; }
    const Tabelle& Abgaben() const { return m_abgabe; }
    const Tabelle& SV() const { return m_sv; }
    const Tabelle& Bemessungen() const { return m_bemessung; }
    const Tabelle& DZ() const { return m_dz; }

private:
    void registrieren();
    void verteilen(Tabelle& t, double betrag, int spalte, double faktor);
    double steuerfaktor(int nummer) const;

    int m_gewaehlt = 0;
    std::array<Steuerkonto, 5> m_konten;
    std::vector<Buchungsmaske::Maskenzeile> m_maske;
    std::vector<basLohnkonten::Kostenstellenanteil> m_anteile;
    std::vector<int> m_reihenfolge;
    Tabelle m_lohnart, m_abgabe, m_sv, m_bemessung, m_dz;
};
