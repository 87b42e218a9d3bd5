#pragma once
// Another user of a shared working directory: a piece of work run in a child process under another
// user id, group id and supplementary groups (the tests run as root, so the child may take any ids),
// to show what one station's user can and cannot do to another's files. The work returns true when
// it did what it set out to; the child's answer is that result, or a failure when it threw, crashed
// or did not end within its time (it is then killed, so no case hangs).
//
// The path to the shared directory must be searchable by the child: a QTemporaryDir is 0700 (chmod
// it 0711 first).
//
// The ids need no entry in the system's user list: the kernel judges files by the numbers alone.
#include <QString>
#include <functional>
#include <sys/types.h>
#include <vector>

namespace orvtest {

struct Benutzer {
    uid_t uid;
    gid_t gid;                    // the primary group (files made take it, unless the directory's group is inherited)
    std::vector<gid_t> gruppen;   // supplementary groups
};

// Two station users who share the stations' group, and an outsider who is only in "users".
inline constexpr gid_t kStationsgruppe = 4700;
inline constexpr gid_t kBenutzergruppe = 100;
inline const Benutzer kStationA{4701, kBenutzergruppe, {kStationsgruppe}};
inline const Benutzer kStationB{4702, kBenutzergruppe, {kStationsgruppe}};
inline const Benutzer kAussenstehender{4703, kBenutzergruppe, {}};

enum class Kindergebnis { Ja, Nein, Fehler, Zeitablauf };

// Runs `arbeit` as `wer` in a child process, with umask `umaske`, and waits at most `sekunden`.
Kindergebnis AlsBenutzer(const Benutzer& wer, const std::function<bool()>& arbeit, int sekunden = 20,
                         mode_t umaske = 022);

// The same child in two steps: forked when made, it begins `arbeit` (as `wer`) only at `los`.
// A fork copies the locks of the memory allocator as the other threads hold them at that moment,
// and the sanitizers' allocator takes none of them around a fork: a child forked while a thread of
// this process allocates (one just started does) waits for ever on its first allocation. So a case
// whose threads watch its children forks them all first, while it has no thread of its own, then
// starts its threads and lets the children go.
class Kind {
public:
    Kind(const Benutzer& wer, const std::function<bool()>& arbeit, mode_t umaske = 022);
    ~Kind();  // a child not waited for is killed and reaped
    Kind(const Kind&) = delete;
    Kind& operator=(const Kind&) = delete;

    void los();
    // Lets it go if it was not yet, and waits at most `sekunden` (from now) for its end.
    Kindergebnis warten(int sekunden);

private:
    pid_t m_pid = -1;
    int m_los = -1;  // the child waits on this pipe for its start
};

// True when ids can be changed here (root); a test skips with that reason otherwise.
bool BenutzerwechselMoeglich();

// A directory shared as the stations share one: owned by root, of group `gruppe`, with `rechte`
// (e.g. 02770 for a group directory that hands its group on, 01777 for a world-writable one).
void GeteiltesVerzeichnis(const QString& pfad, gid_t gruppe, mode_t rechte);

} // namespace orvtest
