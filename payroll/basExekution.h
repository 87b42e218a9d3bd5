#pragma once
// Garnishment values of the accounting year: the free base amounts, the amount per dependant,
// the maximum calculation base and the fixed percentages and steps. 2001 holds the Schilling
// amounts of the law that the euro figures of 2002 were converted from. One value object per
// year; the loader replaces it whole.
#include <array>

namespace basExekution {

struct Exekutionswerte {
    std::array<int, 2> Grundbetrag{};   // 0 with special payments, 1 increased without them
    int Unterhaltsgrundbetrag = 0;
    int Hoechstberechnungsgrundlage = 0;
    double Mindestrest = 0;
    int ProzentMehrbetrag = 0;
    int ProzentJeUnterhalt = 0;
    int Rundung = 0;                    // the net amount is rounded down to this step
    int Toleranz = 0;
    bool operator==(const Exekutionswerte&) const = default;
};

Exekutionswerte ExekutionswerteFuerJahr(int jahr);

extern Exekutionswerte gExekutionswerte;

inline auto& gExekutionGrundbetrag = gExekutionswerte.Grundbetrag;
inline auto& gExekutionUnterhaltsgrundbetrag = gExekutionswerte.Unterhaltsgrundbetrag;
inline auto& gExekutionHoechstberechnungsgrundlage = gExekutionswerte.Hoechstberechnungsgrundlage;
inline auto& gExekutionMindestrest = gExekutionswerte.Mindestrest;
inline auto& gExekutionProzentMehrbetrag = gExekutionswerte.ProzentMehrbetrag;
inline auto& gExekutionProzentJeUnterhalt = gExekutionswerte.ProzentJeUnterhalt;
inline auto& gExekutionRundung = gExekutionswerte.Rundung;
inline auto& gExekutionToleranz = gExekutionswerte.Toleranz;

// Loads the values of gAbrechnungsjahr; every value is replaced.
void ExekutionswerteLaden();

} // namespace basExekution

using basExekution::gExekutionGrundbetrag;
using basExekution::gExekutionHoechstberechnungsgrundlage;
using basExekution::gExekutionMindestrest;
using basExekution::gExekutionProzentJeUnterhalt;
using basExekution::gExekutionProzentMehrbetrag;
using basExekution::gExekutionRundung;
using basExekution::gExekutionToleranz;
using basExekution::gExekutionUnterhaltsgrundbetrag;
