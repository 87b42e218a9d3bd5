/*
 * Collects bases and amounts per payee kind and account and adds them up for the payment list. The
 * setters find or create their entry through eintrag and add to it, so repeated calls accumulate;
 * the getters only read and return sums rounded per amount.
 */
#include "monthend/Zahlbetraege.h"

#include "Grundlagen/basLohn.h"

// The reference holds only until the next call, since a new account can move the vector's entries.
// An unknown kind gets a scratch entry, emptied each time, so its values are dropped.
Zahlbetraege::Eintrag& Zahlbetraege::eintrag(int art, const QString& konto)
{
    static Eintrag verworfen;
    if (art < 0 || art >= kArten) {
        verworfen = Eintrag{};
        return verworfen;
    }
    auto& liste = m_arten[size_t(art)];
    for (Eintrag& e : liste)
        if (e.konto == konto)
            return e;
    liste.push_back(Eintrag{konto});
    return liste.back();
}

void Zahlbetraege::SetBetrag(int art, double betrag, const QString& konto) { eintrag(art, konto).betrag += betrag; }

void Zahlbetraege::SetBemessungen(int art, double bemessung, const QString& konto)
{
    eintrag(art, konto).bemessung += bemessung;
}

void Zahlbetraege::SetBemessungDZ(int art, double bemessung, const QString& konto, int bundesland)
{
    // An unknown state is booked under 0, so the value is kept.
    if (bundesland < 0 || bundesland >= kLaender)
        bundesland = 0;
    eintrag(art, konto).bemessungDZ[size_t(bundesland)] += bemessung;
}

// Kept apart from `betrag`: GetSummeDZ reads only these amounts, Betraege only the other.
void Zahlbetraege::SetBetragDZ(int art, double betrag, const QString& konto, int bundesland)
{
    if (bundesland < 0 || bundesland >= kLaender)
        bundesland = 0;
    eintrag(art, konto).betragDZ[size_t(bundesland)] += betrag;
}

const std::vector<Zahlbetraege::Eintrag>& Zahlbetraege::Eintraege(int art) const
{
    static const std::vector<Eintrag> leer;
    if (art < 0 || art >= kArten)
        return leer;
    return m_arten[size_t(art)];
}

bool Zahlbetraege::IstSVArt(int art) { return art == 1 || (art >= 6 && art <= 14) || (art >= 16 && art <= 21); }

std::vector<Zahlbetraege::Summe> Zahlbetraege::GetSummeSV() const
{
    std::vector<Summe> s;
    auto stelle = [&s](const QString& konto) -> Summe& {
        for (Summe& x : s)
            if (x.konto == konto)
                return x;
        s.push_back({konto, 0});
        return s.back();
    };
    for (int art = 1; art < kArten; ++art) {
        if (!IstSVArt(art))
            continue;
        // An account with only a base still gets a row, with sum 0.
        for (const Eintrag& e : m_arten[size_t(art)]) {
            Summe& x = stelle(e.konto);
            if (e.betrag != 0)
                x.betrag += basLohn::Runden(e.betrag);
        }
    }
    return s;
}

std::vector<Zahlbetraege::Summe> Zahlbetraege::GetSummeDZ() const
{
    std::vector<Summe> s;
    for (const Eintrag& e : m_arten[4]) {
        double summe = 0;
        // Two states with 10.004 each give 10.00 + 10.00 = 20.00, not 20.01.
        for (double b : e.betragDZ)
            summe += basLohn::Runden(b);
        s.push_back({e.konto, summe});
    }
    return s;
}

std::vector<Zahlbetraege::Summe> Zahlbetraege::Betraege(int art) const
{
    std::vector<Summe> s;
    for (const Eintrag& e : Eintraege(art))
        s.push_back({e.konto, basLohn::Runden(e.betrag)});
    return s;
}
