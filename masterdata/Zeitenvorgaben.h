#pragma once
// The firm-wide options of the times capture: five positions of the current firm's option text
// (`Firmenstammdaten.Einstellungen`, row = firm, 21 for the whole enterprise), each stored at once
// when its box is clicked. Only the one position is written, into the text as stored, so that
// positions another window or station set meanwhile stay; the other stations learn of the change
// through the firm-data counters.
#include <QString>

#include <functional>

namespace Zeitenvorgaben {

// The option codes of the boxes and their positions.
enum Code : int {
    NachNamenSortieren = 0,  // 20
    Kostentraeger = 1,       // 35
    Zeitausgleich = 2,       // 22
    Datenuebernahme = 3,     // 67
    ZeitenAusgeben = 4,      // 68
};
// The position of a code; 0 for a code outside 0 to 4.
int Stelle(int code);

// Whether the option of `code` is on in an option text (a digit 1 to 9 at its position).
bool An(const QString& einstellungen, int code);
// The text with the position of `code` set to "1" or "0"; a short text is padded with "0" to 100
// characters; a code outside 0 to 4 changes nothing.
QString Gesetzt(const QString& einstellungen, int code, bool an);

// Stores one option of firm row `zeile` (1 to 21): under the folder's write lock, in one
// transaction, the stored text is read and only the one position set; then the firm's text in
// memory takes that position, and the firm-data counters are raised. False when the lock was
// refused (nothing stored, memory unchanged). A database error is thrown on with nothing changed.
bool VorgabeSpeichern(int zeile, int code, bool an);

} // namespace Zeitenvorgaben
