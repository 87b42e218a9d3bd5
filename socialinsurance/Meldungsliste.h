#pragma once
// The list of the send window: which queued rows of the outbox are shown, the seven cells of each,
// what the writer later needs of every list row (fund, class, account) and of the tax-office rows,
// and which sent rows are old enough to be purged. A function of the rows, the fourteen filters,
// the accounting year and the folder names: the window reads the rows, calls it and shows the
// result; the purge runs afterwards in one transaction (`Bereinigen`).
#include "socialinsurance/Datenausgabe.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Meldungsliste {

constexpr int kAnzahlFilter = 14;
using Filter = std::array<bool, kAnzahlFilter>;
Filter AlleFilter();

// What the writer needs of a list row.
struct ListenZeile {
    int16_t krankenkasse = 0;
    int32_t gruppe = 0;
    QString kontonummer;  // trimmed
    bool operator==(const ListenZeile&) const = default;
};

// A leaver's wage slip of the list: its block is folder, tax office and tax number.
struct Austrittslohnzettel {
    int16_t ordner = 0;
    int32_t finanzamt = 0;
    int32_t steuernummer = 0;
    int32_t id = 0;
    bool operator==(const Austrittslohnzettel&) const = default;
};

struct Ergebnis {
    std::vector<QStringList> zellen;         // per list row the seven cells
    std::vector<int32_t> schluessel;         // per list row the row's ID
    std::vector<ListenZeile> listenZeilen;   // per list row
    std::vector<Datenausgabe::Zeile> zeilen; // per list row the row as read
    std::vector<Austrittslohnzettel> austrittsLohnzettel;  // class 6
    std::vector<int32_t> jahresLohnzettelIDs;  // class 8
    std::vector<int32_t> mitteilungenIDs;      // class 9
    std::vector<int32_t> par69Abs5IDs;         // class 12
    std::vector<int32_t> bereinigen;           // IDs of old sent rows to delete
};

// The type text of a row as the list shows it (the record type's name with the replacements for
// yearly bases, corrections and cancellations).
QString ArtDerMeldung(const Datenausgabe::Zeile& z);
// The period of a sent row (month, year) read from its record text by class; false when the class
// has none.
bool Zeitraum(const Datenausgabe::Zeile& z, int& monat, int& jahr);
// True when a sent row of classes 1, 2 or 6 lies before September of the year before the
// accounting year.
bool Veraltet(const Datenausgabe::Zeile& z, int abrechnungsjahr);

// `ordnername`: the folder's name by number.
Ergebnis Auflisten(const std::vector<Datenausgabe::Zeile>& zeilen, const Filter& filter, int abrechnungsjahr,
                   const std::function<QString(int)>& ordnername);

// The folder whose rows are listed, purged and sent: with a data processor every folder (nothing),
// else only the current one.
std::optional<int16_t> OrdnerAuswahl();

// Reads the rows (OrdnerAuswahl), lists them and deletes the old sent rows in one transaction.
Ergebnis LesenUndBereinigen(const Filter& filter);

} // namespace Meldungsliste
