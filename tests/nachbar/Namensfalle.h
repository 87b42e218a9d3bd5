#pragma once
// The trap for a name walked in the held working directory (Namensfalle.cpp): armed in a station's
// child after it holds the directory, every call of the system that takes a path under the held
// name is noted ("<call> <path>"); a path through the handle is not.
#include <QStringList>

extern "C" {
void orv_namensfalle_scharf(int an);
int orv_namensfalle_anzahl();
const char* orv_namensfalle_fund(int i);
void orv_namensfalle_tauschfehler(int anzahl);
}

namespace orvtest {

// Arms the trap (what it noted so far is forgotten) or disarms it.
inline void NamensfalleScharf(bool an) { orv_namensfalle_scharf(an ? 1 : 0); }

// The next `anzahl` exchanges of two names (renameat2 with RENAME_EXCHANGE) fail with EIO; -1 every
// one from then on, 0 none again. Not bound to the trap being armed.
inline void TauschfehlerEinspeisen(int anzahl) { orv_namensfalle_tauschfehler(anzahl); }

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
