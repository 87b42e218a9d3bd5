#pragma once
// The users and their rights, without the window: the settings string of a user, saving and
// deleting a user with their refusals, and the switch that lets the program start without a
// login. Every change needs the administrator's proof of this opening of the folder window.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class Administratorfreigabe;

namespace Benutzerverwaltung {

// The ten program areas of positions 1 to 10: true = the user may not operate the area.
using Sperren = std::array<bool, 10>;

// The areas of a settings string, read position by position ("0"/"1" as themselves, another
// digit as 1, anything else and a missing position as 0).
Sperren SperrenAus(const QString& einstellungen);
// The settings string `alt` (padded with "0" to 30 characters) with positions 1 to 10 from
// `sperren`, position 21 "H" when `herrFrau` is exactly "H" else "F", position 22 "0"; all other
// positions as they were.
QString EinstellungenMit(const QString& alt, const Sperren& sperren, const QString& herrFrau);

// What the user form holds when "&Speichern" is clicked.
struct Benutzerangaben {
    int16_t nummer = 0;
    QString name;
    // The new password as typed (in capitals); nullopt keeps the stored one (the form shows a
    // placeholder for it); an empty text removes it.
    std::optional<QString> neuesSchutzwort;
    QString herrFrau;
    Sperren sperren{};
};

enum class Speicherergebnis {
    Gespeichert,
    AlleGesperrt,                 // "Sie haben irrtümlich alle Funktionen gesperrt!"
    AdministratorOhneSchutzwort,  // "Dem Administrator muss ein Schutzwort zugeordnet werden!"
};
QString Meldungstext(Speicherergebnis ergebnis);

// True when user `nummer` has a stored password (the form shows the placeholder).
bool SchutzwortGespeichert(int16_t nummer);

// Saves a user: refused when all ten areas are blocked or user 1 would be left without password;
// otherwise the row (name, the password's hash, settings string) and the memory copies. Throws
// DatenbankFehler when the row cannot be written (memory unchanged then).
Speicherergebnis BenutzerSpeichern(const Administratorfreigabe& freigabe, const Benutzerangaben& angaben);

// The message that refuses to delete user 1.
QString AdministratorLoeschenText();
// Deletes user `nummer` (empty name and password, the default settings string); false for user 1,
// which cannot be deleted. Throws DatenbankFehler when the row cannot be written.
bool BenutzerLoeschen(const Administratorfreigabe& freigabe, int16_t nummer);

// The start-without-password switch: `Allgemeines` of row 1 and gOhneSchutzwort, written at once.
void OhneSchutzwortSetzen(const Administratorfreigabe& freigabe, bool an);

// The master login word: its hash into `Generalschluessel` of row 1 and gGeneralschluessel; an
// empty word brings the default word back. Throws DatenbankFehler (memory unchanged then).
void GeneralschluesselSetzen(const Administratorfreigabe& freigabe, const QString& wort);

} // namespace Benutzerverwaltung
