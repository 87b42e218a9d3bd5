#pragma once
// What the opening of a folder leaves for every module (app/basOrdnerOeffnen.h opens it): whether
// the file was new, its schema version, the fee file and the number of firms of the year; and the
// small helpers that name the folder's files.
#include <QString>
#include <cstdint>

extern int16_t gOrdnerDBNeuAngelegt;   // -1 when the last opening created the file
extern int16_t gOrdnerDBVersion;       // schema version read by the last opening
extern QString gGebuehrenDatei;        // fee file of the sick-note register ("Geb2010_7.Dat")
extern uint8_t gAnzahlBetriebeImJahr;  // firms with payroll accounts in the year, at least 1

namespace basLohnverrechnungLesen {

// True when the database file can be opened and read at this moment (DatenbankPruefen tells a
// busy file from a damaged one).
bool DatenbankAnsprechbar(const QString& pfad);

// The directory of the folder's files: the working directory, or its "Kopien/" in the trial copy.
QString OrdnerVerzeichnis();
// "Geb2010_7.Dat" from 2005, "Geb7.Dat" before.
QString GebuehrenDateiname(int16_t jahr, int16_t ordner);

} // namespace basLohnverrechnungLesen
