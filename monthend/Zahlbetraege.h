#pragma once
// What one levy computation of the posting voucher finds payable to whom: per payee kind (0 to
// 21) and payee account a base and an amount, and for the DZ surcharge both per federal state 0 to 9.
// The payment-amount list reads it back.
//
// Accounts are kept per kind in the order they first appear; every account text is a key of its
// own (the empty one too) and there is no limit to their number. Values are kept unrounded as
// passed; the totals round each amount to cents before adding.
//
// Kinds: 1 social insurance, 2 wage tax, 3 DB, 4 DZ, 5 municipal tax, 6 e-card fees, 7 KU, 8 WF,
// 9 LK, 10 SW, 11 IE, 12 NB, 13 SW difference, 14 MV (and the marginal-employment levies),
// 15 U-Bahn levy, 16 MV of yearly-settled marginal employees, 17 and 18 the employer levy on
// marginal employment (groups 300 and above, below 300), 19 marginal accident insurance, 20 Malus,
// 21 N25 reductions.
#include <QString>
#include <array>
#include <vector>

class Zahlbetraege {
public:
    static constexpr int kArten = 22;
    static constexpr int kLaender = 10;

    struct Eintrag {
        QString konto;
        double bemessung = 0;
        double betrag = 0;
        std::array<double, kLaender> bemessungDZ{};
        std::array<double, kLaender> betragDZ{};
    };

    void SetBetrag(int art, double betrag, const QString& konto);
    void SetBemessungen(int art, double bemessung, const QString& konto);
    void SetBemessungDZ(int art, double bemessung, const QString& konto, int bundesland);
    void SetBetragDZ(int art, double betrag, const QString& konto, int bundesland);

    // The accounts of a kind with their values, in order of first appearance.
    const std::vector<Eintrag>& Eintraege(int art) const;

    // The social-insurance kinds: 1, 6 to 14 and 16 to 21.
    static bool IstSVArt(int art);

    struct Summe {
        QString konto;
        double betrag = 0;
        bool operator==(const Summe&) const = default;
    };
    // Per social-insurance account, in order of first appearance kind by kind (1, 6 to 14, 16 to
    // 21): the sum of the amounts, each rounded to cents before it is added.
    std::vector<Summe> GetSummeSV() const;
    // Per account of kind 4: the DZ amounts of all states, each rounded before it is added.
    std::vector<Summe> GetSummeDZ() const;
    // Per account of `art`: its amount rounded (a helper of the list and the tests).
    std::vector<Summe> Betraege(int art) const;

private:
    Eintrag& eintrag(int art, const QString& konto);
    std::array<std::vector<Eintrag>, kArten> m_arten;
};
