#pragma once
// The firm's letterhead that the letters print at their top: kept as rich text in the column
// `Briefkopf` of `Firmenstammdaten` and in gFirmaBriefkopf (index 21 for the whole enterprise).
#include <QString>

namespace Briefkopf {

// The letterhead of firm index `index` (0 to 21) as the letters take it: a stored text of 10
// characters or less counts as none ("").
QString Anzeigen(int index);

// Stores `rtf` as the letterhead of firm `betrieb` (1 to 20) with one bound UPDATE on a connection
// to gVerbindungOrdnerDB, then into gFirmaBriefkopf. False for a firm outside 1 to 20 or without a
// row (nothing written). An error of the database is thrown (DatenbankFehler) and leaves both the
// table and gFirmaBriefkopf as they were.
bool Speichern(int betrieb, const QString& rtf);

} // namespace Briefkopf
