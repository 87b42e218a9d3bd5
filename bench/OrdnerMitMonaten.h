#pragma once
// A folder of N employees with the twelve months of 2010 stored as the payroll run stores them
// (payroll-account row with every column, pay slip, master data copied from the sample), for the
// benchmarks that show how a path grows with the folder. Built once per N and order with raw
// statements in one transaction, then copied for each benchmark into a directory of its own.
//
// The order the rows lie in: month by month (every employee's January, then every February, as
// a firm's monthly runs store them), or employee by employee (all twelve months of employee 1,
// then of employee 2, as a folder whose year was run employee by employee, or re-stored by
// corrections, holds them). A reading that visits the year's rows month by month reads the second
// kind's file many times over.
#include "payroll/LohnlaufZustand.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

class Datenbank;

namespace bench {

// Every column of every row of a bound statement read, as the raw work of a reading: the sum of
// the values, so that nothing is left unread.
double RohLesen(Datenbank& db, const QString& sql, const QVariantList& werte);

enum class Reihenfolge { MonatFuerMonat, DienstnehmerFuerDienstnehmer };

struct OrdnerMitMonaten {
    QTemporaryDir verzeichnis;
    QString arbeitsverzeichnis;  // with the final "/"
    int dienstnehmer = 0;

    // A fresh copy of the folder of `n` employees (built at the first call for that n).
    static std::unique_ptr<OrdnerMitMonaten> Kopie(int n, Reihenfolge r = Reihenfolge::MonatFuerMonat);
    // The same folder with the levy bases of every month (DB, DZ and municipal tax on the month's
    // pay, municipality account 2000) and a special payment of 3.766,50 in June (holiday bonus) and
    // November (Christmas bonus): a bonus month's base is 5.790,00 an employee, 28.950.000,00 for
    // 5,000, past the 32-bit cents.
    static std::unique_ptr<OrdnerMitMonaten> KopieMitSonderzahlungen(int n, Reihenfolge r = Reihenfolge::MonatFuerMonat);
    // Makes it the open folder of the program (March 2010 … December 2010 as the month of work).
    void oeffnen(int monat = 12);
    QString datenbank() const;  // the folder database's path

private:
    static std::unique_ptr<OrdnerMitMonaten> kopie(int n, bool mitSonderzahlungen, Reihenfolge r);
};

// A salaried employee's month as the run hands it to the store: 2.000,00 salary with 23,50 overtime,
// group and kind 2, 30 insured days.
LohnlaufZustand Monatszustand(int dn, int stammdatenID, int monat);
// The same month with the levy bases and, in June and November, the special payment as above.
LohnlaufZustand MonatszustandMitSonderzahlung(int dn, int stammdatenID, int monat);
inline constexpr double kSonderzahlung = 3766.5;

// The stored slip text every month of the fixture carries (six lines, as a run draws it).
QString GespeicherteAbrechnung();

} // namespace bench
