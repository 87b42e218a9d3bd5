#pragma once
// What a neighbour of a shared working directory can do, made for the test that plays him at every
// name: a watch of a directory tree (inotify) that tells every name made, opened, moved or removed
// in it, a listing that follows no link, a canary file of the user's outside the directory that
// tells whether it was opened, changed or copied in, and the renamer: a station of the group that,
// while an operation runs, renames each new file and directory aside and puts a link in its place.
//
// Names are relative to a base directory ("geteilt/IntSicherung/E001A.SIC"), so that a watch can
// span the working directory and a second one (the target of a copy).
#include "OrvTest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <sys/types.h>

namespace orvtest {

// The fixture of the stations' tests: its directory is the disk on which the users' homes and the
// shared working directory are laid out, the neighbour's acts included; each station holds its
// working directory itself, in its own process, as its start does, and the tests that act in this
// process hold theirs where they act.
class Nachbarbasis : public OrvTest {
protected:
    bool arbeitsverzeichnisHalten() const override { return false; }
};

// What lies under the roots of `basis`, by relative name, without following a link: 'd' a
// directory, 'f' a regular file, 'l' a link, 'p' a named pipe, '?' anything else. The roots
// themselves are not listed.
std::map<QString, char> Verzeichnisstand(const QString& basis, const QStringList& wurzeln);

// A watch of directory trees: every directory under the roots, and each one made while it runs.
class Namenswache {
public:
    Namenswache(const QString& basis, const QStringList& wurzeln, uint32_t ereignisse);
    ~Namenswache();
    Namenswache(const Namenswache&) = delete;
    Namenswache& operator=(const Namenswache&) = delete;

    bool bereit() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // Reads what is pending, waiting at most `ms`: `je` gets the relative name (the directory's own
    // for an event of the directory itself) and the event's mask. A directory made under a watched
    // one is watched from then on, and what it holds already is told as made.
    void lesen(int ms, const std::function<void(const QString& name, uint32_t maske)>& je);
    // A watched directory was renamed: its watch and those below carry the new name.
    void umbenannt(const QString& alt, const QString& neu);

private:
    void beobachten(const QString& name, const std::function<void(const QString&, uint32_t)>& je);
    QString m_basis;
    uint32_t m_ereignisse;
    int m_fd = -1;
    std::map<int, QString> m_namen;
};

// A file of the user's outside the working directory, in a directory of its own (both the user's
// only), with content no other file has. What a link to it gives away shows three ways: it or its
// directory changed (content, time, mode, listing), it was opened (the watch), or its bytes turn
// up in a file under the working directory.
class Kanarie {
public:
    // Makes `verzeichnis` with the file "Kanarie" in it, owned by `uid`/`gid`, aged an hour.
    Kanarie(const QString& verzeichnis, uid_t uid, gid_t gid);
    ~Kanarie();
    Kanarie(const Kanarie&) = delete;
    Kanarie& operator=(const Kanarie&) = delete;

    QString datei() const { return m_verzeichnis + QStringLiteral("Kanarie"); }
    QString verzeichnis() const { return m_verzeichnis; }  // with the final "/"
    // From now on, every open, read or change of the file or its directory is noted.
    void beobachten();
    // What happened to it since it was made: "" when nothing.
    QString befund();
    // The names under the roots of `basis` whose bytes hold a piece of the canary.
    QStringList gefundenIn(const QString& basis, const QStringList& wurzeln) const;

private:
    QString m_verzeichnis;
    QByteArray m_inhalt;
    struct stat m_datei {};
    struct stat m_dir {};
    QStringList m_liste;
    int m_wache = -1;
};

// The renamer, run as a station of the group in a child of its own: until `stopp` (a pipe's read
// end) ends or `sekunden` pass, every name that appears under the roots of `basis` (made or moved
// there) is renamed aside to ".nbN.<name>" in its directory and a link put in its place, to
// `dateiziel` for a file and to `verzeichnisziel` for a directory; a directory renamed aside stays
// watched, so the names made in it are swapped too. One line a name goes to `bericht`
// ("getauscht <name>", or "nicht <name>: <reason>" where the rename was refused).
void Umbenennen(const QString& basis, const QStringList& wurzeln, const QString& dateiziel, const QString& verzeichnisziel,
                int stopp, int bericht, int sekunden);

// The renamer's prefix of the names it puts aside.
inline constexpr const char* kBeiseite = ".nb";

// Where the file of `name` lies after the renamer: the name itself, or, when a link stands there,
// the last of its names put aside. "" when there is none.
QString NachDemUmbenennen(const QString& basis, const QString& name);

// Copies a tree (files, directories, links and pipes) with owner, group, mode and times, as root.
// False when an entry could not be copied.
bool BaumKopieren(const QString& von, const QString& nach);

// Reads what a pipe holds until its writers are gone (non-blocking after the end of the writers).
QByteArray AllesLesen(int fd);

} // namespace orvtest
