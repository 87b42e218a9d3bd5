#pragma once
// The send run of the outbox: the exchange file from the listed rows, written and put in place,
// and the rows it holds marked sent or deleted; then the single-row delete of the send window and
// the start of the exchange client.
//
// The run is all or nothing: inside one write transaction of the general database it reads the
// listed rows again by ID (a row whose type or mark changed since the listing is left out), builds
// the file, writes it beside the target, applies the marks and deletes of exactly the rows
// written, notes the file, commits and then puts the file in place. A failure before the commit
// rolls back and removes the file.
// The folder's write lock is held for the run and given back on every way out; a second station's
// run waits for the transaction and then finds the rows sent.
#include "data/Dateiablage.h"
#include "socialinsurance/Datenausgabe.h"
#include "socialinsurance/Eldadatei.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Meldungsversand {

inline const char* const kFirmendatenFehlen = "Geben Sie bitte zuerst die Firmenstammdaten für den Gesamtbetrieb ein";

// True when the sender (the current firm, row 21 when none is chosen) has no name.
bool AbsenderFehlt();

inline const char* const kBereitsErstellt =
    "Die Datei mit diesen Meldungen wurde bereits von einer anderen Station erstellt: keine der aufgelisteten Meldungen "
    "ist noch zu versenden. Es wurde keine Datei geschrieben.";

struct Auftrag {
    std::vector<Datenausgabe::Zeile> zeilen;  // the rows as listed, in list order
    Eldadatei::Vorgaben vorgaben;
    QString zielpfad;  // the file to write
    // The target as it was when the user agreed to replace it (or found none); a file that
    // appeared or changed since is refused. Unset: as it is when the run begins.
    std::optional<Dateiablage::Stand> vorgefunden;
};

struct Ergebnis {
    qint64 laenge = 0;
    int geschriebeneZeilen = 0;
    QString beiseite;  // the name the earlier file of the target keeps, "" when there was none
};

// The run. Throws OrvFehler (nothing written, nothing changed) or OrvMeldung(kOrdnerBelegt). A
// run that finds none of the listed rows left to write refuses with kBereitsErstellt. The earlier
// file of the target is kept under a dated name (Dateiablage); the file and the rows' marks are
// put in place so that they agree after a cut at any step.
Ergebnis Schreiben(const Auftrag& a);

// The note a run cut off between its file and its commit left beside the general database:
// settled when the send window opens (the file put in place when the rows are marked, else
// removed). True when one was settled. A note that names a file outside the window's directory
// (Ausgabeverzeichnisse), or is not this user's own, is refused with OrvMeldung and stays.
bool OffeneDateiAbschliessen();
QString Vermerkpfad();
// The directory the send window writes its file to, from its setting: where a note may name files.
QStringList Ausgabeverzeichnisse();

// Test support: called with "Datei" and "Bestaetigen" before each step; a hook that throws makes
// that step fail.
void FehlerhakenSetzen(std::function<void(const QString&)> haken);

// ---- Deleting one row by hand
enum class Loeschart { Loeschen, Umschreiben, Nichts };
struct Loeschentscheid {
    Loeschart art = Loeschart::Nichts;
    Datenausgabe::Aenderung aenderung;
};
// What the delete does to a row, by its class, type and mark.
Loeschentscheid LoeschenEntscheiden(const Datenausgabe::Zeile& z);
// The text of the question: the type text, with the employee for a type beginning with "A", with
// the fund and account for one beginning with "B".
QString LoeschFrage(const QString& art, const QString& dienstnehmer, const QString& kasse);
// Reads the row and applies the decision in one bound statement. Refused in the trial copy.
void MeldungLoeschen(int32_t id);

// ---- The exchange client
// The program "eldawin.exe" in the directory, the letter case ignored; "" when there is none.
QString ClientSuchen(const QString& verzeichnis);
// Starts the client without waiting, with "/s" and the file's full path as its arguments; false
// when it is missing or cannot be started.
bool ClientStarten(const QString& verzeichnis, const QString& datei);
QString WarnungOhneClient(const QString& ausgabeverzeichnis, const QString& programmverzeichnis);
QString WarnungErstellt(const QString& ausgabeverzeichnis);
// " Die bisherige Datei wurde als '<name>' aufbewahrt." for the earlier file kept aside, "" for none.
QString HinweisBeiseite(const QString& beiseite);

} // namespace Meldungsversand
