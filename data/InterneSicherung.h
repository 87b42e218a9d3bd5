#pragma once
// The internal backup stands of a folder: the archives A and B (written alternately after a payroll
// run is stored), C (at a change of month) in the sub-directory "IntSicherung" of the working
// directory. An archive holds the folder's database and its status file.
//
// A stand is zipped from the database file read inside one read transaction (DatenbankAbbild), so
// a writer that commits meanwhile (a station that takes no folder lock) cannot tear it. The
// members are stored without compression: the stand costs little more than a copy of the file.
#include "platform/Eigenverzeichnis.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <sys/types.h>

namespace InterneSicherung {

// "IntSicherung/E005A.SIC" for folder 5, stand A; without the "E" in the accounting year 2001.
QString Archivname(int16_t ordner, QChar stand, int16_t jahr);

// The folder's status file beside its database: "LohnE5.Dat" ("Lohn5.Dat" in 2001).
QString Statusdateiname(int16_t ordner, int16_t jahr);

// Writes the archive of the stand from the image of the folder's database and its status file as
// read under the lock (the archive made beside and renamed, so a failure keeps the previous
// stand). Nothing else is written into the working directory. The caller holds the folder's write
// lock. Throws OrvFehler naming the file, and OrvMeldung naming the restore while a restore's
// record names the folder's files (OffeneRuecksicherung): no stand is written of such a folder.
void Schreiben(const QString& arbeitsverzeichnis, int16_t ordner, int16_t jahr, QChar stand);

// A directory of its own for the files of one backup or restore ("Sicherung-XXXXXX",
// "Rueckholen-XXXXXX" in `in`), marked as the program's and kept by its handle
// (Pfade::Eigenverzeichnis), removed with everything in it through that handle when the object
// ends: a name renamed aside or swapped for a link meanwhile leads the removal nowhere else. While
// it lives, a marker file in it stays locked, so the cleaner of another station or a later start
// leaves it alone; one that a killed process left is removed by ResteEntfernen.
class Zwischenverzeichnis {
public:
    Zwischenverzeichnis(const QString& in, const QString& praefix);
    ~Zwischenverzeichnis();
    Zwischenverzeichnis(const Zwischenverzeichnis&) = delete;
    Zwischenverzeichnis& operator=(const Zwischenverzeichnis&) = delete;
    bool gueltig() const { return m_dir.gueltig() && m_sperre >= 0; }
    // Why it could not be made, as an errno (0 when it was made).
    int fehler() const { return m_dir.gueltig() ? m_fehler : m_dir.fehler(); }
    // What is read or written in it goes through its handle (Pfade::Eigenverzeichnis): `name` in
    // it as a path through the handle, the directory so, and a file moved out of it to `ziel`.
    QString durchGriff(const QString& name) const { return m_dir.durchGriff(name); }
    QString griffpfad() const { return m_dir.griffpfad(); }
    bool hinausbenennen(const QString& name, const QString& ziel) const { return m_dir.hinausbenennen(name, ziel); }
    bool tauschen(const QString& name, const QString& ziel, bool& getauscht) const { return m_dir.tauschen(name, ziel, getauscht); }
    bool zuruecktauschen(const QString& name, const QString& ziel, bool getauscht) const
    {
        return m_dir.zuruecktauschen(name, ziel, getauscht);
    }
    // The directory itself, for a record of a replacement made from it (Pfade::Ersetzungsvermerk).
    const Pfade::Eigenverzeichnis& verzeichnis() const { return m_dir; }
    // Leaves the directory with everything in it and unlocks it: a record still names its files,
    // and the next start or opening (UnterbrocheneAbschliessen) finishes or undoes the replacement.
    void behalten();
    // `name` in it as the user knows it, for a message only.
    QString anzeigename(const QString& name) const { return m_dir.pfad() + QLatin1Char('/') + name; }

private:
    Pfade::Eigenverzeichnis m_dir;
    int m_sperre = -1;
    int m_fehler = 0;
};

// The marker file of a Zwischenverzeichnis.
inline constexpr const char* kSperrmarke = ".Sperre";

// Settles what a restore cut off between its exchanges left in `verzeichnis` (a record beside its
// directory, Pfade::ErsetzungenAbschliessen): by what stands at each name, whichever station's
// restore it was, once no living process holds the record. The messages for the clerk, each at
// most once per process (the start and the opening right after it both ask); this station's own
// settled records are forgotten (RuecksicherungVergessen). Called by the start and the folder's
// opening before anything reads the folder, and before ResteEntfernen.
QStringList UnterbrocheneAbschliessen(const QString& verzeichnis);

// This station's memory of its own restore whose record stands (`vermerk`, the record's path), in
// its settings, so that a station whose restore was cut off learns at its next start that another
// station settled it meanwhile (UnterbrocheneAbschliessen tells it then): `beschreibung` names the
// restore ("Die Rücksicherung vom … (Ordner 1, Datensicherung …)"), `datenbank` the folder's
// database and `neu` the device and inode of the restored one. Forgotten when the restore ends
// whole. A settings file that cannot be written leaves the restore as it is: the memory is a word
// for the clerk, never a condition of the restore.
void RuecksicherungMerken(const QString& vermerk, const QString& beschreibung, const QString& datenbank, dev_t geraet,
                          ino_t knoten);
void RuecksicherungVergessen(const QString& vermerk);
// The messages for this station's restores in `verzeichnis` whose record another station settled
// meanwhile (the record gone while this station still remembers it), each forgotten once told.
// Called by the start before it settles anything itself.
QStringList AnderswoAbgeschlossene(const QString& verzeichnis);

// The message that refuses work on folder `ordner` of `jahr` in `verzeichnis` while a restore's
// record names its database or status file (Pfade::OffeneErsetzung); "" when none does.
QString OffeneRuecksicherung(const QString& verzeichnis, int16_t ordner, int16_t jahr);

// Removes what a backup or restore that was cut off (a kill, a power cut) left in `verzeichnis`:
// the directories "Sicherung-XXXXXX", "Rueckholen-XXXXXX" and "FtpSicherung-XXXXXX" (the archive
// of a backup for the backup server before and after its encryption), and in its "IntSicherung" the
// archives begun beside a stand ("E005A.SIC.neu", "E005A.SIC.neu.XXXXXX" of earlier versions, the
// directories "E005A.SIC.neu-XXXXXX" of this one: ZipArchiv::ResteEntfernen). Only what has not
// changed for a minute and is locked by no living process; a directory only when it is this user's
// and carries the program's mark (Pfade::ResteverzeichnisEntfernen, through its handle), a file
// only when it is a regular one (a pipe is never opened). Anything else stays, and a file that
// cannot be removed stays without an error. A directory that a record of a replacement names
// (Pfade::ErsetzungVermerkt) stays: it holds one half of a folder.
void ResteEntfernen(const QString& verzeichnis);

} // namespace InterneSicherung
