#pragma once
// The reconciliation firm: a folder whose months are stored by the payroll run itself (the employee
// load, the intake and calculation of the result page, the slip as the window draws it, and the
// store), never by hand-made rows. Every output of the employer side is held against these rows.
//
// Folder 1 of 2010 holds two firms: firm 1 in Vienna (municipal tax, the Vienna levy) and firm 2 in
// Lower Austria, with
//   1 Berger   salaried, firm 1, union dues, provision fund since 2008
//   2 Huber    worker paid by the hour, firm 1
//   3 Klein    marginal salaried employee, firm 1, paid in cash
//   4 Lang     first-year worker apprentice (plan A, three years), firm 1
//   5 Neuner   salaried, firm 2, entered 1.1.2010, provision fund from February
//   6 Ortner   salaried, firm 2, leaves on 31.3.2010 with holiday pay-out and the aliquot
//              special payments of the year
// settled January to December (the leaver to March); the automatic holiday bonus in June and
// Christmas bonus in November. Folder 1 of 2007 holds employees 1 and 2 of firm 1, settled January
// to March by the run of the old period.
//
// The folders are made once per test run by the CTest fixture `Abgleichsjahr` (into
// ORV_ABGLEICHSJAHR) or, without it, once per process, and copied for each test.
#include <QString>
#include <QStringList>

namespace orvtest {

inline constexpr int kAbgleichsjahr = 2010;
inline constexpr int kAbgleichsjahrAlt = 2007;

// The employees of the reconciliation firm.
enum AbgleichDN : int { kBerger = 1, kHuber = 2, kKlein = 3, kLang = 4, kNeuner = 5, kOrtner = 6 };

// Makes the folders in `verzeichnis` (sub-directories "2010" and "2007", each with its general
// database and folder database). Throws std::runtime_error naming the employee and month when a
// run is refused or a message of the run is not one the run may give.
void AbgleichsjahrErstellen(const QString& verzeichnis);

// Copies the folder of `jahr` (2010 or 2007) into `ziel` (a directory with trailing separator) and
// opens it as the program does (firm data, the year's values, employee index, pay types): the
// folder's globals point into `ziel`. The template comes from ORV_ABGLEICHSJAHR or is made once in
// this process.
void AbgleichsjahrOeffnen(const QString& ziel, int jahr);

// The messages the runs gave while the folders were made in this process ("DN/MM: text").
QStringList AbgleichsjahrMeldungen();

// A folder of 2010 whose month sums pass the 32-bit cents (21.474.836,47) with a handful of
// employees: kGrossverdiener salaried employees of firm 1 (Vienna: municipal tax, DB, DZ, the
// Vienna levy) at kGrossgehalt a month, settled by the run itself from January to June, with the
// automatic holiday bonus in June. Stored through the same run as the reconciliation firm, made
// once per process, copied into `ziel` and opened as AbgleichsjahrOeffnen does.
inline constexpr int kGrossverdiener = 4;
inline constexpr double kGrossgehalt = 6000000.0;
inline constexpr int kGrossMonate = 6;
void GrossbetraegeOeffnen(const QString& ziel);

} // namespace orvtest
