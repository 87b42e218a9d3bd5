#pragma once
// A folder of N employees with the twelve months of 2010 stored as the payroll run stores them
// (payroll-account row with every column, pay slip, master data copied from the sample), for the
// benchmarks that show how a path grows with the folder. Built once per N with raw statements in
// one transaction, then copied for each benchmark into a directory of its own.
#include "payroll/LohnlaufZustand.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace bench {

struct OrdnerMitMonaten {
    QTemporaryDir verzeichnis;
    QString arbeitsverzeichnis;  // with the final "/"
    int dienstnehmer = 0;

    // A fresh copy of the folder of `n` employees (built at the first call for that n).
    static std::unique_ptr<OrdnerMitMonaten> Kopie(int n);
    // Makes it the open folder of the program (March 2010 … December 2010 as the month of work).
    void oeffnen(int monat = 12);
    QString datenbank() const;  // the folder database's path
};

// A salaried employee's month as the run hands it to the store: 2.000,00 salary with 23,50 overtime,
// group and kind 2, 30 insured days.
LohnlaufZustand Monatszustand(int dn, int stammdatenID, int monat);

// The stored slip text every month of the fixture carries (six lines, as a run draws it).
QString GespeicherteAbrechnung();

} // namespace bench
