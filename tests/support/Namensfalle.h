#pragma once
// The trap for a name walked in the held working directory (Namensfalle.cpp): while it is armed and
// a directory is held, every call of the system that takes a path under the held name, or through
// the held handle to a name under a directory of it, is noted ("<call> <path>"); a path through a
// handle kept for a directory is not. The test main arms it before every test and fails the test
// that set it off (a test that sets it off on purpose reads what it noted and arms it anew); a
// station's child arms it itself after it holds the directory.
#include <QStringList>

extern "C" {
void orv_namensfalle_scharf(int an);
int orv_namensfalle_anzahl();
const char* orv_namensfalle_fund(int i);
void orv_namensfalle_tauschfehler(int anzahl);
void orv_namensfalle_beiseite(int schritt);
}

namespace orvtest {

// Arms the trap (what it noted so far is forgotten) or disarms it.
inline void NamensfalleScharf(bool an) { orv_namensfalle_scharf(an ? 1 : 0); }

// The next `anzahl` exchanges of two names (renameat2 with RENAME_EXCHANGE) fail with EIO; -1 every
// one from then on, 0 none again. Not bound to the trap being armed.
inline void TauschfehlerEinspeisen(int anzahl) { orv_namensfalle_tauschfehler(anzahl); }

// A test's own look at or change of names in the held directory, by their paths as the user or a
// neighbour would make it (not the program's): nothing is noted while it lasts; what was noted stays.
class NamensfalleBeiseite {
public:
    NamensfalleBeiseite() { orv_namensfalle_beiseite(1); }
    ~NamensfalleBeiseite() { orv_namensfalle_beiseite(-1); }
    NamensfalleBeiseite(const NamensfalleBeiseite&) = delete;
    NamensfalleBeiseite& operator=(const NamensfalleBeiseite&) = delete;
};

// What it noted since it was armed (at most 64 calls; the count of the rest).
inline QStringList NamensfalleFunde()
{
    QStringList f;
    const int n = orv_namensfalle_anzahl();
    for (int i = 0; i < n && i < 64; ++i)
        f << QString::fromUtf8(orv_namensfalle_fund(i));
    if (n > 64)
        f << QStringLiteral("(und %1 weitere)").arg(n - 64);
    return f;
}

} // namespace orvtest
