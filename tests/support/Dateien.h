#pragma once
// Small file probes the tests share: what a file holds, and which file a path names (its inode),
// to tell "left untouched" from "replaced by a new file of the same content".
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/types.h>

namespace orvtest {

// The file's bytes; empty when it cannot be read.
QByteArray Dateiinhalt(const QString& pfad);
// The file's inode number; 0 when it does not exist.
ino_t Dateinummer(const QString& pfad);

// Sets a file's or directory's times to `sekunden` ago.
void Altern(const QString& pfad, int sekunden);

// The file's permission bits (0600, 0644, ...); -1 when it does not exist.
int Dateirechte(const QString& pfad);

// Whether anything stands at `pfad` (a link not followed), as the user's look finds it.
bool Besteht(const QString& pfad);
// Whether a named pipe stands at `pfad` (a link not followed).
bool IstPipe(const QString& pfad);

// The test's own laying out and changing of files by their names, as the user or a neighbour does
// it (the trap for a name walked leaves them aside): a directory with its parents, a file written
// whole (its parents made), a file copied over what stands at `nach`, a file or a directory with
// everything in it removed, a name's permission bits set. Each says whether it succeeded.
bool VerzeichnisAnlegen(const QString& pfad);
bool DateiSchreiben(const QString& pfad, const QByteArray& inhalt);
bool DateiKopieren(const QString& von, const QString& nach);
bool Entfernen(const QString& pfad);
bool RechteSetzen(const QString& pfad, int rechte);
// A named pipe at `pfad`, as a neighbour lays one where the program expects a file.
bool PipeAnlegen(const QString& pfad, int rechte = 0600);
// The names in a directory (files and directories, no "." and ".."), sorted; empty when it cannot
// be read.
QStringList Eintraege(const QString& verzeichnis);
// The files in a directory whose names match one of `muster` ("LohnE7.mdb*"), sorted by name.
QStringList Eintraege(const QString& verzeichnis, const QStringList& muster);

// A small file system of its own (tmpfs), mounted on a fresh temporary directory for the life of
// the object, to show what a writer does when the disk is really full: no injected fault, the
// kernel's own ENOSPC at write, flush or close. Mounting needs the right to mount (root, as in
// CI); where it is refused, `bereit()` is false and `grund()` says why, for GTEST_SKIP.
class KleinesDateisystem {
public:
    explicit KleinesDateisystem(int kilobytes = 64);
    ~KleinesDateisystem();
    KleinesDateisystem(const KleinesDateisystem&) = delete;
    KleinesDateisystem& operator=(const KleinesDateisystem&) = delete;

    bool bereit() const { return m_bereit; }
    const QString& grund() const { return m_grund; }
    QString pfad(const QString& name = QString()) const;  // the mount point, or a name in it
    // Fills every free byte but `frei` with one file (named "Fuellung"), so the next write finds
    // no room (or only that much).
    void fuellen(qint64 frei = 0);

private:
    QTemporaryDir m_dir;
    QString m_punkt;
    bool m_bereit = false;
    QString m_grund;
};

} // namespace orvtest
