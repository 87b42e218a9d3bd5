#pragma once
// The installation's settings, in place of the registry: per application one INI file
// ("Orv.ini"), per section one group, per value one key. The functions read like the BASIC
// runtime's GetSetting/SaveSetting/DeleteSetting/GetAllSettings, and like the registry, names of
// sections and values are found whatever their case.
//
// A small key tree over the same files stands in for the registry keys that a reader asks for by
// root key and key path (see SchluesselOeffnen): the per-application branch
// "Software\VB and VBA Program Settings\<application>\<section>" of the current user's root is the
// application's file; every other key lies in one INI file per root key ("HKEY_LOCAL_MACHINE.ini"),
// its path parts as nested groups.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include "platform/Fehler.h"

#include <optional>
#include <stdexcept>

namespace Einstellungsspeicher {

// A write that could not be stored (file not writable, disk full).
class Einstellungsfehler : public OrvFehler {
public:
    using OrvFehler::OrvFehler;
};

// Where the INI files lie: by default QStandardPaths::AppConfigLocation. Tests point it at a
// temporary directory; an empty text returns to the default.
void EinstellungsverzeichnisSetzen(const QString& verzeichnis);
QString Einstellungsverzeichnis();
QString Einstellungsdatei(const QString& anwendung);  // full path of the application's INI file

// The installation's section: "Orv-Lohn-" followed by the program path with every ":" removed
// and every "\" or "/" turned into "-" (C:\Programme\Lohn -> Orv-Lohn-C-Programme-Lohn,
// /opt/orv -> Orv-Lohn--opt-orv).
QString InstallationsAbschnitt(const QString& programmpfad);

// A change set. Writing a file costs a lock file, a temporary file, two syncs to the disk and a
// rename, so values that belong together are written together: while a change set exists in
// this thread, the settings functions keep what they write in memory (reads see it), and each
// touched file is written once, at Speichern() or when the outermost change set ends. Without a
// change set every write is stored at once. Change sets nest; only the outermost one writes.
//
//     Einstellungsspeicher::Aenderungen aenderungen;
//     SaveSetting(...); SaveSetting(...);
//     aenderungen.Speichern();  // throws Einstellungsfehler
//
// The destructor stores what is still pending too (when the set is left by an exception or an
// early return, the values written so far are kept, as single writes kept them), but it cannot
// report a failure: a change set ends with Speichern() where an error must reach the user.
class Aenderungen {
public:
    Aenderungen();
    ~Aenderungen();
    Aenderungen(const Aenderungen&) = delete;
    Aenderungen& operator=(const Aenderungen&) = delete;

    // Writes every file with pending values now. Throws Einstellungsfehler when one cannot be
    // written (the others are written all the same). Inside an enclosing change set it does
    // nothing: the outermost one writes.
    void Speichern();

private:
    bool m_aussen = false;
};

// The BASIC runtime's settings functions. A missing value gives the default. Writing a value that
// the file already holds writes nothing.
QString GetSetting(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                   const QString& vorgabe = QString());
void SaveSetting(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                 const QString& wert);  // throws Einstellungsfehler
// Without a value name the whole section goes; a missing section or value is no error.
void DeleteSetting(const QString& anwendung, const QString& abschnitt,
                   const QString& schluessel = QString());
// All values of a section as (name, value) pairs; empty when the section does not exist.
QList<QPair<QString, QString>> GetAllSettings(const QString& anwendung, const QString& abschnitt);

// The "#"-joined form of the remembered lists: every element followed by "#".
QString WerteVerbinden(const QStringList& werte);
// Split at "#" as the BASIC runtime's Split does: "a#b#" gives "a", "b" and a last empty element.
QStringList WerteTeilen(const QString& wert);

// ---- Key tree standing in for the registry (read mostly; the writers serve set-up and tests).

enum class Wurzel { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

// The registry's root key handles map to these roots (0x80000000 ... 0x80000005).
std::optional<Wurzel> WurzelAusHandle(int64_t handle);

struct Schluessel {
    QString datei;   // INI file
    QString gruppe;  // group path inside it with "/" ("" = the file's top level)
};

// The key if it exists (path parts found case-insensitively), else nothing. An empty path is
// the root itself.
std::optional<Schluessel> SchluesselOeffnen(Wurzel wurzel, const QString& pfad);
QStringList Wertnamen(const Schluessel& schluessel);
QStringList Unterschluessel(const Schluessel& schluessel);

// A value of the key tree: a text value (the registry's string type) or a number (its 32-bit
// type; kept in the file as "dword:" followed by eight hex digits, as a .reg file writes it).
struct Schluesselwert {
    enum Typ { Text = 1, Zahl = 4 } typ = Text;
    QString text;
    uint32_t zahl = 0;
};
std::optional<Schluesselwert> WertLesen(const Schluessel& schluessel, const QString& name);

void TextwertSchreiben(Wurzel wurzel, const QString& pfad, const QString& name, const QString& wert);
void ZahlwertSchreiben(Wurzel wurzel, const QString& pfad, const QString& name, uint32_t wert);

} // namespace Einstellungsspeicher
