#pragma once
// The login of the folder window, without the window: the password check of every change of the
// password field and of "&Bedienung gestatten", and what closing the window applies to the
// current context (user, folder, the user's last folder, the entry of the working directory).
//
// Passwords are held only as libsodium hashes (gBenutzerSchutzwort); an empty stored value is a
// user without password; a value that is no hash admits nobody. The master login word is kept as
// a hash in the general database (gGeneralschluessel, set by the administrator); until he sets
// one, the default word "TEV72" applies. It is never read from a user's own settings file. It
// admits user 1 only.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// Proof that this opening of the folder window accepted the administrator's password: the
// modules that change users, the start switch or delete folders take it, so the right is checked
// where the action runs. Only the login makes one.
class Administratorfreigabe {
    friend class Anmeldepruefung;
    Administratorfreigabe() = default;
};

// The result of a check of the password field.
struct Anmeldeergebnis {
    bool angenommen = false;     // "&Bedienung gestatten" enabled, the login accepted
    bool administrator = false;  // tab "A&dministrator" enabled
    // Set together with `administrator`: the proof the administrator's functions take.
    std::optional<Administratorfreigabe> freigabe;
    bool operator==(const Anmeldeergebnis& b) const { return angenommen == b.angenommen && administrator == b.administrator; }
};

// What the check compares with, read from the memory copies and the settings on the window's
// thread, so that the slow part (the hash) can run on another.
struct Anmeldedaten {
    int benutzer = 0;
    QString gespeichert;               // gBenutzerSchutzwort of the user
    QString gespeichertAdministrator;  // gBenutzerSchutzwort(1)
    QString generalschluessel;         // the master login word in force (a hash, or the default word)
    static Anmeldedaten Aktuell(int benutzer);
    // True when the check of `eingabe` needs no hash and so takes no noticeable time.
    bool schnell(const QString& eingabe) const;
};

class Anmeldepruefung {
public:
    // Pruefen on a snapshot (any thread).
    static Anmeldeergebnis Pruefen(const Anmeldedaten& daten, const QString& eingabe);
    // The check on every change of the password field: `eingabe` as it stands in the field (the
    // field has turned letters into capitals; nothing is trimmed). User 1 with his password or the
    // master word gets the administrator tab; any user with his own password is accepted.
    static Anmeldeergebnis Pruefen(int benutzer, const QString& eingabe);
    // The check of "&Bedienung gestatten": the entry trimmed and in capitals, the user's password
    // or, for user 1, the master word.
    static bool Gestatten(int benutzer, const QString& eingabe);
};

namespace Anmeldung {

inline const QString kStandardGeneralschluessel = QStringLiteral("TEV72");
// The master login word in force: the hash the administrator set, else the default word.
QString Generalschluessel();
// True when `eingabe` (compared in capitals) is the master login word.
bool GeneralschluesselPasst(const QString& eingabe);
// True when `eingabe` (compared in capitals) is the stored password of `benutzer`: an empty stored
// value takes the empty entry only, a stored hash its password, anything else nobody.
bool SchutzwortPasst(int benutzer, const QString& eingabe);

// ---- Closing the window

// The window's members that closing reads.
struct Schliessstand {
    int16_t modus = 0;               // gOeffnungsmodus of the opening: 0 login, 1 folder window
    bool anmeldungErzwungen = false; // mAnmeldungErzwungen
    bool anmeldungOk = false;        // mAnmeldungOk
    int16_t uebernehmen = 0;         // mUebernehmen
    int16_t benutzer = 1;            // mBenutzer
    int16_t ordner = 1;              // mOrdner
    bool rueckgesichert = false;     // mRueckgesichert
    bool ordnerReiterOhneBezeichnung = false;  // tab 1 shown with an empty description
};

enum class Schliessart {
    BleibtOffen,   // silently, a new folder without description
    Nachfragen,    // the compulsory login without an accepted login: ask, No ends the program
    Schliessen,
};
Schliessart SchliessenPruefen(const Schliessstand& s);

// The question of the compulsory login.
QString NachfrageText();

// What closing did to the context (after Anwenden).
struct Schliessergebnis {
    bool angemeldet = false;       // gAngemeldet is 1: the main menus come back
    bool ordnerOeffnen = false;    // the folder database of gOrdner has to be opened anew
    bool keinOrdner = false;       // no folder has a description
    bool ablageEingeschraenkt = false;  // items 1 to 3 of "&Ablage" stay disabled (login left without login)
    bool operator==(const Schliessergebnis&) const = default;
};

// Closing steps 4 to 7 on the globals: folder check, the user and folder of the window applied
// (the user's last folder in memory and in his row), the first login, the working-directory
// entries. Whenever gOrdner changes, ordnerOeffnen is set, also at a first login. Throws when the
// user's row or the settings cannot be written; the globals are then as before.
Schliessergebnis Anwenden(Schliessstand s);

// A working-directory entry with fields 2 to 4 replaced: fields 0 to 4 joined by "#", then "####".
QString ArbeitsverzeichnisEintrag(const QString& eintrag, int16_t ordner, int16_t benutzer, int16_t betrieb);
// Every entry of gArbeitsverzeichnisse whose path is gArbeitsverzeichnis gets the current folder,
// user and firm, in memory and in the settings ("Arbeitsverzeichnis" + k). Throws
// Einstellungsfehler when the settings file cannot be written.
void ArbeitsverzeichnisseSchreiben();

} // namespace Anmeldung
