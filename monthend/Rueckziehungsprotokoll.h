#pragma once
// "Protokoll-Rückziehung(en)": the paper record of the withdrawals a declaration file carries,
// printed straight to the printer right after the file was written. The rows stand 3 mm apart from
// y 33 under the bold heading line; a list longer than the page goes on on a new page, again under
// the bold heading line at y 33.
#include <QString>
#include <QStringList>
#include <vector>

class OrvDrucker;

namespace Rueckziehungsprotokoll {

// The lowest y a row is printed at; the next row starts a new page.
inline constexpr double kLetzteZeile = 282;

// `kopf` the grid's heading row, `zeilen` its data rows (code, postcode, name), each as shown.
// False when the print could not start (no printer: the print start has warned).
bool Drucken(OrvDrucker& dru, const QString& dateiname, const QString& datum, const QStringList& kopf,
             const std::vector<QStringList>& zeilen);

} // namespace Rueckziehungsprotokoll
