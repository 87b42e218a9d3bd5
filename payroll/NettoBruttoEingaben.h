#pragma once
// The entries of the net-to-gross window kept per folder: 31 fields, each followed by "#", in the
// memo column `Kostenstellen` of the `Firmenstammdaten` row with `ID` 3 (fields 24 to 30 are
// empty). Amounts and hours are stored as whole hundredths and read back as "#,##0.00" (empty for
// 0); the check boxes and the employment kind as digits; the name and the children as typed.
#include <QString>

#include <array>
#include <optional>

namespace NettoBruttoEingaben {

// The controls' contents as texts and states, in the window's terms.
struct Felder {
    bool angestellte = false;          // field 0: optAngestellte selected
    bool KU = true;                    // 1 chkKU
    bool WB = true;                    // 2 chkWB
    bool schlechtwetter = false;       // 3 chkSchlechtwetter
    QString sachbezugSV;               // 4
    QString sachbezugLohnsteuer;       // 5
    bool steuern = false;              // 6 chkSteuern (sole earner)
    QString pendlerfreibetrag;         // 7
    QString freibetragsbescheid;       // 8
    std::array<QString, 4> lohnarten;  // 9 .. 12
    std::array<QString, 5> ueberstunden;  // 13 .. 17: 50 %, 100 % and 200 % taxable, 100 % and 200 % free
    QString arbeitszeit;               // 18
    QString prozentMehrarbeit;         // 19
    QString mehrarbeit;                // 20
    QString netto;                     // 21
    QString dn;                        // 22 the name as typed
    QString kinder;                    // 23 the children as typed
    bool operator==(const Felder&) const = default;
};

constexpr int kFelder = 31;

// The stored text: the 31 fields, each followed by "#". A "#" in the name or the children (which
// the key filter never lets in) is written as a blank, so the fields stay in place.
QString Verbinden(const Felder& f);
// The entries of a stored text; nullopt when it is 15 characters or shorter (the window keeps its
// design defaults). Missing fields read as empty.
std::optional<Felder> Zerlegen(const QString& text);

// The stored text of the current folder (gVerbindungOrdnerDB): one bound SELECT; a database
// failure throws (DatenbankFehler).
QString Lesen();
// Writes the text in one bound UPDATE under the folder's write lock; a refused lock throws
// OrvMeldung(kOrdnerBelegt), a failure DatenbankFehler; either leaves the row as it was.
void Schreiben(const QString& text);

} // namespace NettoBruttoEingaben
