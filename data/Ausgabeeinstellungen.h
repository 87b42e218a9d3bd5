#pragma once
// The output settings of the folder (column `Krankenkassen` of `Firmenstammdaten` row 2, held in
// element 2 of gKrankenkassenSpalte): fields each followed by "#", two per window (0/1 the annual
// sums, 2/3 the employee lists, 4/5 the payroll-account data output: directory and file name).
#include <QString>

namespace Ausgabeeinstellungen {

// Writes fields `erstesFeld` and `erstesFeld` + 1 (0 to 19): the stored text is read again under
// the folder's write lock and only these two fields change, so the fields another station wrote
// meanwhile stay. Element 2 then holds the stored text. Throws OrvMeldung(kOrdnerBelegt) when
// another station keeps the folder, DatenbankFehler.
void FelderSpeichern(int erstesFeld, const QString& verzeichnis, const QString& dateiname);

} // namespace Ausgabeeinstellungen
