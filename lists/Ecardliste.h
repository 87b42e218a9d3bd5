#pragma once
// The employees with an e-card service fee in the accounting year: the employee's row and one row
// per co-insured person with a name, listed only when some person's fee is charged in a month.
// Hidden columns 6 and 7 hold the sort keys by name and by number (person number + 1 appended).
// The year entries of all listed employees are read with one query.
#include "lists/Dienstnehmerlisten.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace Ecardliste {

struct Person {
    QString name;
    QString versicherungsnummer;
    int gebuehr = 0;  // 1: the fee is charged
    int monat = 0;
};
struct Dienstnehmer {
    int nummer = 0;
    QString zuname, vorname;
    std::array<Person, 3> personen;  // 0 the employee, 1 and 2 co-insured
    bool gebuehrImJahr = false;      // some month carries a fee
};

QString JaNein(int flag);
// The rows of one employee (none when no month carries a fee).
std::vector<QStringList> Zeilen(const Dienstnehmer& d);

// The persons of one employee's year entries for `jahr` (through the year-entry evaluation).
Dienstnehmer Auswerten(int nummer, const QString& zuname, const QString& vorname, const QString& jahresueberschreitend,
                       int jahr);

// The list of the open folder for the filter (the kind "Freie" counts as all), ascending number.
std::vector<QStringList> Fuellen(const Dienstnehmerlisten::Filter& filter, const std::function<int(int)>& ausgeschieden);

} // namespace Ecardliste
