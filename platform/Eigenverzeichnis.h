#pragma once
// A directory the program makes for the files of one write (a backup's snapshot, a restore's
// unpacked files, an archive written beside its target) in a directory that other stations' users
// share, and the one way such a directory is removed.
//
// The shared directory lets others rename what lies in it, so a name proves nothing: it may lead
// to another directory or through a link at any moment. The directory is therefore opened once,
// when it is made, and kept by that handle (its device and inode known); its files are removed
// through the handle, never by following the name. It carries a mark, a file that only its user
// could have written and that names the very directory it lies in; a cleaner removes a directory
// a cut-off process left only when it carries its mark, so a directory of the user's that someone
// renamed to a leftover's name stays as it is.
#include <QString>
#include <QStringList>
#include <ctime>
#include <functional>
#include <sys/types.h>
#include <vector>

namespace Pfade {

// The name of the mark inside such a directory.
inline constexpr const char* kEigenmarke = ".Eigenmarke";

class Eigenverzeichnis {
public:
    // Makes a new directory from `muster`, a path whose name ends in "XXXXXX" (replaced by a free
    // random part): the owner's only (0700), opened without following a link, marked.
    explicit Eigenverzeichnis(const QString& muster);
    // Removes it (entfernen).
    ~Eigenverzeichnis();
    Eigenverzeichnis(const Eigenverzeichnis&) = delete;
    Eigenverzeichnis& operator=(const Eigenverzeichnis&) = delete;

    bool gueltig() const { return m_handle >= 0; }
    // Why it could not be made: the errno of the step that failed (0 when it was made).
    int fehler() const { return m_fehler; }
    // The name it was made under, without a final "/": for messages, for the check of the name
    // (unveraendert) and for tests. Nothing is read or written by it: the name may lead elsewhere.
    QString pfad() const { return m_pfad; }
    int handle() const { return m_handle; }

    // The directory, or `name` in it, as a path that leads through the kept handle
    // ("/proc/self/fd/<handle>/<name>"), for a library that takes a path (SQLite, the zip library,
    // the one writer): the kernel resolves it through the open directory wherever it lies now,
    // never through the name in the shared directory. Valid while this object lives.
    QString griffpfad() const;
    QString durchGriff(const QString& name) const;

    // Moves `name` out of the directory to `ziel` (renameat from the handle, replacing what is
    // there) and makes the move durable (the target's directory synced). False with errno set.
    bool hinausbenennen(const QString& name, const QString& ziel) const;
    // Puts `name` in place of `ziel` so that it can be undone: exchanged with what stands there
    // (`getauscht` true, that file then lies in the directory under `name`), or moved where nothing
    // stands. What then stands at `ziel` must be the very file moved, else the move is undone. False
    // with errno set: nothing changed, unless that undoing failed (`getauscht` then true: something
    // stands changed at `ziel` or in the directory).
    bool tauschen(const QString& name, const QString& ziel, bool& getauscht) const;
    // Undoes tauschen: the earlier file back at `ziel` (or none where none was), `name` back in the
    // directory. False when it could not be undone.
    bool zuruecktauschen(const QString& name, const QString& ziel, bool getauscht) const;

    // Leaves the directory with everything in it where it lies and lets go of its handle: for files
    // that a record of a replacement still names, which the next start settles.
    void behalten();

    // Whether the name still leads to this very directory (no link, the same device and inode) and
    // it is still this user's and nobody else's to enter.
    bool unveraendert() const;

    // Removes what lies in the directory through its handle, wherever it lies now, and the
    // directory itself: under its name when that still leads to it, else where it was renamed to
    // (found among the entries of its parent as it is now, by device and inode, and removed only
    // while empty). Nothing else is touched.
    void entfernen();

private:
    QString m_pfad;
    int m_handle = -1;
    dev_t m_geraet = 0;
    ino_t m_knoten = 0;
    int m_fehler = 0;
};

// Removes the directory `pfad` that a cut-off process left: only when, opened once without
// following a link, it is this user's, carries the mark made for it and `uebrig` (when given)
// agrees, asked with the directory's handle; everything through that handle. True when it went.
bool ResteverzeichnisEntfernen(const QString& pfad, const std::function<bool(int handle)>& uebrig = {});

// The latest change of the directory open at `handle` and of anything in it (sub-directories
// looked into through handles, no link followed).
std::time_t ZuletztGeaendert(int handle);

// ---- A replacement of more than one file that a kill must not leave half done.
// Files made in an Eigenverzeichnis take the places of files in the directory it lies in, one
// exchange at a time (Eigenverzeichnis::tauschen). Before the first exchange a record beside the
// own directory ("<its name>.Ersetzung") names the directory, each pair and who each new file and
// each earlier one is (device and inode, size and a digest of its bytes), written whole, synced and
// locked while its writer lives. A record that no living process holds is settled by what stands
// at each name (ErsetzungenAbschliessen), never by a guess; it and the own directory go only once
// the files it names are whole again, and no cleaner removes a directory a record names. Once the
// record stands, the own directory is opened to the stations where they share the directory it
// lies in (its group, 02770), so that any station can finish what a station that is gone began:
// what it takes from there is the very file recorded, or one of its size and digest.
inline constexpr const char* kErsetzungsendung = ".Ersetzung";

// A file as a record knows it: device and inode (0: not known), size and the digest of its bytes
// (libsodium's generic hash, in hex; empty: not known).
struct Dateikennung {
    dev_t geraet = 0;
    ino_t knoten = 0;
    qint64 groesse = -1;
    QByteArray kennung;
};

// The digest of bytes taken piece by piece as they pass (an unpacked member while it is written),
// so that a record need not read the file again.
class Kennungsrechner {
public:
    Kennungsrechner();
    void hinzu(const char* daten, qint64 anzahl);
    // The size and digest of what passed (no device and inode).
    Dateikennung ergebnis();

private:
    alignas(64) unsigned char m_zustand[384];
    qint64 m_groesse = 0;
    bool m_gut = false;
};

// The file open at `fd` read whole from its start (pread: its offset stays): device, inode, size
// and digest; the digest empty when it cannot be read.
Dateikennung KennungLesen(int fd);

class Ersetzungsvermerk {
public:
    struct Paar {
        QString name;  // the new file in the own directory
        QString ziel;  // the name it takes in the directory the own one lies in
        // Taken before the record (the new file while it was unpacked, the earlier one beside the
        // unpacking): used where the file at the name still is the one they describe (its device
        // and inode where known, and its size), else the file is read here.
        Dateikennung neu = {};
        Dateikennung alt = {};
    };
    // Writes and syncs the record in `verzeichnis` (the directory `quelle` lies in, with its final
    // "/"; a name in the held working directory goes through its handle) and keeps it locked.
    // `was` and `genauer` name the replacement for the clerk ("Die Rücksicherung", "Ordner 1,
    // Datensicherung …").
    Ersetzungsvermerk(const Eigenverzeichnis& quelle, const QString& verzeichnis, const QString& was, const QString& genauer,
                      const std::vector<Paar>& paare);
    // erledigt()
    ~Ersetzungsvermerk();
    Ersetzungsvermerk(const Ersetzungsvermerk&) = delete;
    Ersetzungsvermerk& operator=(const Ersetzungsvermerk&) = delete;
    // Whether the record stands, synced; else fehler() says why (an errno).
    bool gueltig() const { return m_geschrieben; }
    int fehler() const { return m_fehler; }
    // Removes the record (only the file it wrote) and syncs the directory: the replacement is whole.
    void erledigt();
    // Leaves the record in place, unlocked, for the next start (a replacement neither whole nor
    // undone): from then on any station may settle it.
    void behalten();

private:
    void loslassen();
    QString m_pfad;
    dev_t m_geraet = 0;
    ino_t m_knoten = 0;
    int m_griff = -1;  // the record, open and locked while the replacement runs
    bool m_geschrieben = false;
    int m_fehler = 0;
};

// What one pair of a record shows when it is settled: whether its exchange took effect (the new
// file stands at the name, or the earlier one lies in the own directory), did not (the new file
// still waits in the own directory, or the earlier file still stands at the name), or neither can
// be told. `einsetzbar`: not exchanged, and the new file waits while the earlier one stands, so
// the exchange can still be made.
enum class Paarstand { Getauscht, NichtGetauscht, Unklar };
struct Paarbefund {
    Paarstand stand = Paarstand::Unklar;
    bool einsetzbar = false;
};
// What a settlement does: nothing took effect, the record and the own directory go (Rueckgaengig);
// everything did (Abgeschlossen); some did and the rest can still be exchanged (Einsetzen); else
// the record and the directory stay for the clerk (Behalten).
enum class Ausgleich { Rueckgaengig, Abgeschlossen, Einsetzen, Behalten };
Ausgleich AusgleichWaehlen(const std::vector<Paarbefund>& paare);

// Settles every record of a cut-off replacement in `verzeichnis` (with its final "/") that no
// living process holds, whichever station's user wrote it: by what stands at each name
// (AusgleichWaehlen), comparing what is there with the recorded new and earlier files by identity
// and, where that changed, by size and digest. Another user's own directory cannot be entered: it
// is then judged by the names alone and left to that user's cleaner once the record went. `uebrig`
// (asked with the handle of an own directory of this user's) may keep one for a living process.
// The messages for the clerk: one for each record settled, each kept, each that cannot be read
// and each whose directory is not the one it made (those two are never settled and never
// removed: the clerk decides).
QStringList ErsetzungenAbschliessen(const QString& verzeichnis, const std::function<bool(int handle)>& uebrig = {});

// The message that refuses work on the files `ziele` (names in `verzeichnis`) while a record that
// names one of them is open (a replacement that runs, or one that could not be settled): naming
// the user who began it and when. "" when none does. `laeuft` (when given): whether that record's
// writer still runs.
QString OffeneErsetzung(const QString& verzeichnis, const QStringList& ziele, bool* laeuft = nullptr);

// After the files `ziele` were replaced whole once more: the records that name one of them and
// that no living process holds are out of date and go, with the own directory where it is this
// user's and carries its mark (the clerk's decision on a record that could not be settled).
void UeberholteErsetzungenEntfernen(const QString& verzeichnis, const QStringList& ziele);

// Whether any name in `verzeichnis` is that of a record, whatever it holds (true where the directory
// cannot be listed).
bool ErsetzungsnamenVorhanden(const QString& verzeichnis);

// Whether a record names the directory `pfad` (a cleaner leaves it alone).
bool ErsetzungVermerkt(const QString& pfad);

// For tests: called with a leftover's path after it was listed and before ResteverzeichnisEntfernen
// opens it (where another station's user may swap the name). An empty function removes the hook.
void ReinigungshakenSetzen(std::function<void(const QString& pfad)> haken);

} // namespace Pfade
