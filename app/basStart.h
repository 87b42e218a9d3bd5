#pragma once
// The start of the program: the start routine `Main` with the globals it establishes, the
// installation's settings section and the creation of directory paths. The station files and
// the change counters are in app/Stationsdateien.h.
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/Stationsdateien.h"
#include "platform/Fehler.h"

#include <QColor>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace basStart {

// The start routine: settles the installation, chooses and prepares the working directory, checks
// the version file, creates, checks and upgrades the general database, loads folders, users and the
// data-processor record and shows the main window. False when the program has to end (the message
// was shown).
bool Main();

// Gives the lower layers what they reach of the higher ones through a registration: the
// statutory values to the creation of a folder. Main does it first; so does every test executable
// that links the data layer.
void SchichtenVerbinden();

// The program's message for a failed start, with the step group.
QString StartfehlerText(const QString& gruppe, int nummer, const QString& beschreibung);

// -1 when the support directory (slot 0 of gVerzeichnisse) exists, else 0.
int16_t SupportverzeichnisVorhanden();

// The program directory the routine takes for its defaults (the executable's directory unless a
// test set one); and where the default working directory lies (the user's data directory).
QString Programmverzeichnis();
QString StandardArbeitsverzeichnis();

// The lock file of the single instance; tests point it elsewhere.
void InstanzsperreSetzen(const QString& pfad);
// The message when the lock file `pfad` cannot be taken: another instance holds it
// (QLockFile::LockFailedError), or its directory does not let the file be made (the other errors),
// which names that directory.
OrvMeldung InstanzsperreMeldung(QLockFile::LockError fehler, const QString& pfad);
// Drops this instance's lock (end of the program, tests).
void InstanzsperreFreigeben();

// The short date format the date check reads; the program's own Austrian format unless a test
// sets another (an empty text returns to it).
void KurzesDatumsformatSetzen(const QString& format);

// Creates a directory path level by level. True when the directory exists or was created; false
// for a network path ("\\..."), for a file of that name (with a message unless `leise` is not 0)
// and when a level cannot be created.
bool VerzeichnisAnlegen(const QString& pfad, int16_t leise);
// The same without any message.
bool VerzeichnispfadAnlegen(const QString& pfad);

// The main window's caption, period display and menu states for the current context and user
// (Hauptmenue::HauptfensterZustand), handed to the main window. Run after opening a folder, after a
// login or a change of folder, after the firm data or the data-processor record were saved.
void HauptfensterAnpassen();
// The five menus "&Neubeginn" to "&Sonstiges" on (-1, without regard to the rights) or off (0);
// "&Ablage" and "&Hilfe" stay as they are. A login ends with MenuesFreigeben(-1) and then
// HauptfensterAnpassen().
void MenuesFreigeben(int16_t& an);

// For measuring a cold start (scripts/kaltstart.sh): with the environment variable
// ORV_BEENDEN_NACH_START=1 the program closes its main window and ends as soon as that window is
// shown and ready for input (its first activation let the user in or showed the login). Without
// the variable it does nothing. The program's main calls it after Main.
void BeendenNachStartVormerken();

} // namespace basStart
