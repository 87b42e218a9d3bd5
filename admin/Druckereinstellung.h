#pragma once
// The printer of this station: which printer, paper size and bin every print start takes, and
// whether list prints leave out their vertical lines. The choice belongs to the installation's
// settings, so each station of a network keeps its own.
#include <QString>
#include <QStringList>
#include <optional>

namespace Druckereinstellung {

// The installed printers a user may choose, in the system's order (those basDrucker admits).
QStringList Druckerliste();

// The entry to preselect: the one equal to the saved printer without regard to case, else the one
// equal to the system's default printer, else none (-1).
int Vorauswahl(const QStringList& liste, const QString& gespeichert, const QString& standard);

struct Wahl {
    QString drucker;                   // empty: no printer listed; the saved one stays
    std::optional<int> papiergroesse;  // the drivers' codes; none selected: the saved one stays
    std::optional<int> papierzufuhr;
    bool ohneStriche = false;
};

// Sets the globals and writes "Druckername" and entries 0 to 2 of "DivDaten".
void Speichern(const Wahl& wahl);

} // namespace Druckereinstellung
