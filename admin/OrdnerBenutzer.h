#pragma once
// The table `OrdnerBenutzer` of the general database: row n stands for folder n and, for n up to
// 99, for user n at the same time. Every window and module of the folders and users writes a row
// through OrdnerBenutzerSchreiben and keeps the memory copies of the start values
// (gOrdnerBezeichnung, gBenutzerName, gBenutzerSchutzwort, gBenutzerEinstellungen,
// gOhneSchutzwort) equal to what it wrote.
#include <QString>
#include <cstdint>

namespace OrdnerBenutzer {

// A text argument that leaves its column as it is.
inline const QString kUnveraendert = QStringLiteral("-");
// The `Allgemeines` argument that leaves the column as it is.
inline constexpr int16_t kAllgemeinesUnveraendert = -1;

// The settings string of a new or deleted user: twenty "0", "H", nine "0".
QString StandardEinstellungen();
// The access string of a folder: "1" followed by 99 "0".
QString StandardZugriff();

// Writes the row `id` of `OrdnerBenutzer` in the general database (gVerbindungAllgemeinDB): each
// text unless it is kUnveraendert, `allgemeines` unless it is -1; `schutzwort` is the stored value
// (a hash or empty), never a password in clear. `Benutzer`, `Verzeichnis` and `Diverses` stay. One
// statement, on a connection of its own. The memory copies are the caller's. Throws
// DatenbankFehler when the row cannot be written (nothing is changed then).
void OrdnerBenutzerSchreiben(int id, const QString& bezeichnung, const QString& zuname, const QString& schutzwort,
                             const QString& einstellungen, int16_t allgemeines);

// Positions 23 to 25 of a settings string: the user's last folder (0 when none or no number).
int LetzterOrdner(const QString& einstellungen);
// The settings string with the last folder written into positions 23 to 25 (padded with "0" to
// 25 characters when shorter).
QString MitLetztemOrdner(QString einstellungen, int ordner);

} // namespace OrdnerBenutzer
