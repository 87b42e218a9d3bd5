#pragma once
// The pay-type window's built-in reference lists: the 17 example pay types that can be taken over
// into the folder's own catalogue, and the treatment key table (151 kinds of payment with their
// treatment in wage tax, DB and DZ, municipal tax, the annual sixth and social insurance, and a
// remark). Nothing of them is stored; the data lie in LohnartenBeispieleDaten.cpp. Beside them the
// texts the treatment labels show for each code.
#include <QString>

#include <array>
#include <optional>

namespace LohnartenBeispiele {

inline constexpr int kBeispiele = 17;
inline constexpr int kSchluesselzeilen = 151;

struct Beispiel {
    QString nummer;                 // "01" to "17"
    QString bezeichnung;
    int gruppe = 0;
    std::array<QString, 6> flags;   // wage tax, SV, DB, DZ, municipal tax, SZ: "J" / "N"
};
// Index 0 is example 1.
const std::array<Beispiel, kBeispiele>& Beispiele();

// Code 10 in every column marks a row that only refers to another one (its remark names it).
struct Schluesselzeile {
    QString name;
    int lohnsteuer = 0;             // 0, 1, 2, 3, 4, 5, 6, 10
    int dbUndDz = 0;                // 0, 1, 10
    int kommunalsteuer = 0;         // 0, 1, 10
    int jahressechstel = 0;         // 0, 1, 10
    int sv = 0;                     // 0, 1, 2, 10
    QString bemerkung;              // empty for none
};
// Index 0 is row 1.
const std::array<Schluesselzeile, kSchluesselzeilen>& Schluesselzeilen();

// The texts of the treatment labels by code; none (the label keeps its text) for a code outside
// the lists. `freibetrag` is the formatted monthly tax-free amount for allowances and surcharges.
std::optional<QString> LohnsteuerText(int code, const QString& freibetrag);
std::optional<QString> JaNeinText(int code);                   // DB and DZ, municipal tax, sixth
std::optional<std::array<QString, 2>> SVTexte(int code);       // lblSV0, lblSV1

// What the six treatment labels and the remark show for a row (1 to 151); a label whose code has
// no text keeps `vorher`.
struct Behandlung {
    QString lohnsteuer, dbUndDz, kommunalsteuer, jahressechstel, sv0, sv1, sonstiges;
};
Behandlung BehandlungZeigen(int zeile, const QString& freibetrag, const Behandlung& vorher);

} // namespace LohnartenBeispiele
