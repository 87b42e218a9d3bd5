#pragma once
// Deleting a company set up in error ("Betrieb n löschen" on the company window): allowed while no
// payroll account row and no employee belongs to it. The row stays; it is reset to the values of a
// company never set up, its insurer accounts leave the folder's list in row 1, and company 1
// becomes the current company.
//
// The window asks (Frage), then calls BetriebLoeschen and shows the message it returns; after a
// delete it calls OrdnerNeuOeffnen and unloads itself without saving.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class Datenbank;

namespace Firmenloeschung {

// The question before the delete: Yes and No, critical icon, No the default.
QString Frage(int betrieb);
int FrageStil();

inline const QString kLohnkontenVorhanden = QStringLiteral(
    "Ein Betrieb kann nur gelöscht werden, so lange noch keine Lohnabrechnungen unter diesem Betrieb vorgenommen wurden");
QString DienstnehmerVorhanden(int betrieb);
QString Geloescht(int betrieb);

// The company's option text after the delete (the one a new folder gives every company).
QString StandardEinstellungen();

// The columns the delete writes into the company's row, with their values; `Krankenkassen` only
// for rows 4 to 20, since rows 2 and 3 keep other windows' print settings there.
struct Spaltenwert {
    QString spalte;
    QVariant wert;
};
std::vector<Spaltenwert> Ruecksetzwerte(int betrieb, int16_t jahr);

enum class Art {
    Geloescht,
    LohnkontenVorhanden,     // a payroll account row of any year belongs to the company
    DienstnehmerVorhanden,   // an employee belongs to it
    Gesperrt,                // another station keeps the folder (its message has been shown)
};

// Checks and resets company `betrieb` (2 to 20) in one transaction on `db`: the two references,
// the company's row, and row 1's current company (1) and insurer list without the company's
// accounts. Returns the outcome and, after a delete, the new insurer list. On an error nothing is
// written and the error is thrown on.
struct Schreibergebnis {
    Art art = Art::Geloescht;
    QString krankenkassenliste;
};
Schreibergebnis BetriebZuruecksetzen(Datenbank& db, int betrieb, int16_t jahr);

// The services above this layer (the start registers them; unset ones do nothing, a lock that is
// not registered counts as taken).
struct Dienste {
    std::function<void()> ordnerNeuOeffnen;      // reopens the folder: data reloaded, main window refreshed
};
void DiensteRegistrieren(Dienste dienste);

// The whole delete after the user said Yes: the folder's write lock, BetriebZuruecksetzen on the
// open folder with the current year, the lock given back; after a delete the insurer list in
// memory and the firm-data counters of every company. The message to show comes back with its
// box style (empty for Gesperrt). A database error is thrown on with nothing written.
struct Ergebnis {
    Art art = Art::Gesperrt;
    QString meldung;
    int stil = 0;
    bool geloescht() const { return art == Art::Geloescht; }
};
Ergebnis BetriebLoeschen(int betrieb);

// After the window showed the message of a delete: reopens the folder, which reads company 1 back
// from row 1 as the current company and refreshes the main window.
void OrdnerNeuOeffnen();

} // namespace Firmenloeschung
