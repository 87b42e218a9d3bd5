#pragma once
// A folder of 2010 whose twelve months of a number of employees were written by the payroll
// store's own row writer (Lohnkontozeile::Bilden and ::Schreiben), in one of two orders: month by
// month (every employee's January, then every February, as a firm's monthly runs store them) or
// employee by employee (the whole year of employee 1, then of employee 2, as a folder run employee
// by employee or re-stored by corrections holds them). With it a test sees whether a reading of a
// whole year reads the file once in either order, and that it reads the same figures from both.
//
// Every fourth employee is marginal (kind 5, employee kind 5), the others salaried; every pay
// differs by the employee's number, and half the employees pay municipal tax to each of two
// municipalities (firm rows 1 and 2: "1010" + "WIEN", "3100" + "STP").
#include <QString>
#include <functional>

class Datenbank;

namespace orvtest {

enum class Speicherfolge { MonatFuerMonat, DienstnehmerFuerDienstnehmer };

inline constexpr int kJahresordnerJahr = 2010;

// Makes the folder in `verzeichnis` (with trailing separator; DatenbankenFuerTestAnlegen, so the
// folder's globals point into it) with employees 1 to `n`; returns the folder database's path.
QString JahresordnerAnlegen(const QString& verzeichnis, int n, Speicherfolge folge);

// The bytes `lesen` reads from the database file at `pfad` on a connection of its own whose page
// cache holds 16 pages: a small folder then stands for a large one, whose year the normal cache
// (2 MB) holds no more than a small cache holds a small folder's year. A page read a second time is
// read from the file again.
qint64 GeleseneBytes(const QString& pfad, const std::function<void(Datenbank&)>& lesen);

} // namespace orvtest
