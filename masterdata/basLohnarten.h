#pragma once
// The pay-type catalogue of the open folder in memory, by pay-type number (`LohnartID`, 0 to 73):
// filled from table `Lohnarten` whenever a folder is opened; the pay-type window and the payroll
// runs read it.
#include "data/Datenbank.h"

#include <QString>
#include <array>
#include <cstdint>

inline constexpr int kLohnartenAnzahl = 74;  // index 0 to 73
template <typename T>
using Lohnartenarray = std::array<T, kLohnartenAnzahl>;

extern Lohnartenarray<QString> gLohnartBezeichnung;
extern Lohnartenarray<int16_t> gLohnartGruppe;
extern Lohnartenarray<QString> gLohnartLohnsteuer;  // "J" / "N"
extern Lohnartenarray<QString> gLohnartSV;
extern Lohnartenarray<QString> gLohnartDB;
extern Lohnartenarray<QString> gLohnartDZ;
extern Lohnartenarray<QString> gLohnartKommunalsteuer;
extern Lohnartenarray<QString> gLohnartSZ;
extern Lohnartenarray<QString> gLohnartEinheit;
extern Lohnartenarray<QString> gLohnartFolgelohnarten;

namespace basLohnarten {

// Empties the ten arrays.
void LohnartenLeeren();

// Empties the arrays and fills the slot of every row of `Lohnarten` whose `Bezeichnung` is not
// empty (Null read as the empty text). Rows outside 0 to 73 have no slot and are left out.
void LohnartenLaden(Datenbank& db);

} // namespace basLohnarten
