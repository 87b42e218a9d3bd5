/*
 * Keeps listeners in a map under rising numbers, so walking it calls them in order of
 * registration.
 */
#include "Grundlagen/Monatsdaten.h"

#include <map>

namespace Monatsdaten {

namespace {

std::map<int, Zuhoerer>& zuhoerer()
{
    static std::map<int, Zuhoerer> z;
    return z;
}
int gNaechste = 1;
unsigned long gStand = 0;

} // namespace

int Anmelden(Zuhoerer z)
{
    const int nummer = gNaechste++;
    zuhoerer()[nummer] = std::move(z);
    return nummer;
}

void Abmelden(int nummer) { zuhoerer().erase(nummer); }

void Melden(Anlass anlass)
{
    ++gStand;
    // Walking a copy lets a listener register or unregister during its call; the count check skips
    // one removed meanwhile.
    const std::map<int, Zuhoerer> jetzt = zuhoerer();
    for (const auto& [nummer, z] : jetzt)
        if (z && zuhoerer().count(nummer))
            z(anlass);
}

unsigned long Stand() { return gStand; }

} // namespace Monatsdaten
