// The trap for a name walked in the held working directory: the system's calls that take a path are
// replaced in every test executable (the libraries' calls reach them too, Qt's file classes and
// SQLite included), and while the trap is armed and a working directory is held, a path under its
// name (spelled with "//" or "/./" too) is noted before the call goes on; so is a path through the
// held handle that names a directory under it on the way ("/proc/self/fd/<held>/Kopien/x", or
// "Kopien/x" relative to the held handle): the kernel walks that directory's name and follows a
// link put there. A path through the handle kept for a directory ("/proc/self/fd/<n>/<name>") is
// no walk of a name. The test main arms it for every test and fails the test that set it off.
//
// This file sees none of the system's headers that declare these calls (their declarations differ
// from the definitions here in their noexcept marking), so it declares what it needs itself,
// and it keeps to the stack and fixed storage: it stands under SQLite's file layer and under malloc.
#include <cstdarg>
#include <dlfcn.h>

namespace Ortsrechte {
const char* ArbeitsverzeichnisName();
int ArbeitsverzeichnisGriff();
}

namespace {

constexpr int kAtFdcwd = -100;
constexpr int kOCreat = 0100;
constexpr int kOTmpfile = 020000000 | 0200000;
constexpr int kHoechstens = 64;
constexpr int kLaenge = 512;

int gScharf = 0;
// While above 0, a test looks at or changes names itself (as a neighbour or the user would): nothing is noted.
int gBeiseite = 0;
// How many of the next exchanges of two names (renameat2 with RENAME_EXCHANGE) fail with EIO; -1 every one.
int gTauschfehler = 0;
constexpr unsigned kRenameExchange = 2;
constexpr int kEio = 5;
int gAnzahl = 0;
char gFunde[kHoechstens][kLaenge];

unsigned long laenge(const char* s)
{
    unsigned long n = 0;
    while (s[n] != '\0')
        ++n;
    return n;
}

bool beginntMit(const char* s, const char* vorne)
{
    for (; *vorne != '\0'; ++s, ++vorne)
        if (*s != *vorne)
            return false;
    return true;
}

// `pfad` without repeated "/" and "/./" parts.
void bereinigt(const char* pfad, char* aus, unsigned long n)
{
    unsigned long l = 0;
    for (const char* p = pfad; *p != '\0' && l + 1 < n;) {
        if (*p == '/' && l > 0 && aus[l - 1] == '/') {
            ++p;
            continue;
        }
        if (*p == '.' && l > 0 && aus[l - 1] == '/' && (p[1] == '/' || p[1] == '\0')) {
            ++p;
            continue;
        }
        aus[l++] = *p++;
    }
    aus[l] = '\0';
}

void anhaengen(char* ziel, unsigned long& l, const char* s)
{
    for (; *s != '\0' && l + 1 < kLaenge; ++s)
        ziel[l++] = *s;
    ziel[l] = '\0';
}

// Whether `rest`, a path relative to the held directory's handle, names a directory under it on
// the way (a "/" with anything before it).
bool mitVerzeichnis(const char* rest)
{
    while (*rest == '/')
        ++rest;
    for (; *rest != '\0'; ++rest)
        if (*rest == '/')
            return true;
    return false;
}

// Whether `pfad` ("/proc/self/fd/<n>/...") goes through the held handle to a name under a
// directory of it.
bool durchDenGriffTiefer(const char* pfad)
{
    const int griff = Ortsrechte::ArbeitsverzeichnisGriff();
    if (griff < 0)
        return false;
    const char* p = pfad + 14;  // after "/proc/self/fd/"
    int zahl = 0;
    bool ziffern = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        zahl = zahl * 10 + (*p - '0');
        ziffern = true;
    }
    return ziffern && zahl == griff && *p == '/' && mitVerzeichnis(p);
}

void notieren(const char* aufruf, const char* pfad);

// Notes `pfad` when it walks the held directory's name, or a directory's name under it.
void pruefen(const char* aufruf, int verzeichnis, const char* pfad)
{
    if (__atomic_load_n(&gScharf, __ATOMIC_RELAXED) == 0 || __atomic_load_n(&gBeiseite, __ATOMIC_RELAXED) > 0 || pfad == nullptr)
        return;
    const char* name = Ortsrechte::ArbeitsverzeichnisName();
    if (name == nullptr || name[0] == '\0')
        return;
    if (pfad[0] != '/') {
        // Relative to the held handle itself: a directory on the way is walked by its name.
        if (verzeichnis >= 0 && verzeichnis == Ortsrechte::ArbeitsverzeichnisGriff() && mitVerzeichnis(pfad))
            notieren(aufruf, pfad);
        return;
    }
    if (beginntMit(pfad, "/proc/self/fd/")) {
        if (durchDenGriffTiefer(pfad))
            notieren(aufruf, pfad);
        return;
    }
    char sauber[4096];
    bereinigt(pfad, sauber, sizeof sauber);
    const unsigned long n = laenge(name);
    bool drin = beginntMit(sauber, name);
    if (!drin && n > 1) {
        // The directory itself, without its final "/".
        unsigned long i = 0;
        while (i + 1 < n && sauber[i] == name[i])
            ++i;
        drin = i + 1 == n && sauber[i] == '\0';
    }
    if (drin)
        notieren(aufruf, pfad);
}

} // namespace

extern "C" int backtrace(void** puffer, int n);
extern "C" void backtrace_symbols_fd(void* const* puffer, int n, int fd);
extern "C" char* getenv(const char* name);

namespace {

// With ORV_NAMENSFALLE_STAPEL set, each noted call prints its stack to stderr: where the program
// still went by the name.
void notieren(const char* aufruf, const char* pfad)
{
    static const bool stapel = getenv("ORV_NAMENSFALLE_STAPEL") != nullptr;
    if (stapel) {
        void* rahmen[40];
        backtrace_symbols_fd(rahmen, backtrace(rahmen, 40), 2);
    }
    const int nr = __atomic_fetch_add(&gAnzahl, 1, __ATOMIC_RELAXED);
    if (nr >= kHoechstens)
        return;
    unsigned long l = 0;
    gFunde[nr][0] = '\0';
    anhaengen(gFunde[nr], l, aufruf);
    anhaengen(gFunde[nr], l, " ");
    anhaengen(gFunde[nr], l, pfad);
}

void pruefenAt(const char* aufruf, int verzeichnis, const char* pfad)
{
    if (pfad == nullptr)
        return;
    if (pfad[0] == '/' || verzeichnis == kAtFdcwd)
        pruefen(aufruf, kAtFdcwd, pfad);
    else
        pruefen(aufruf, verzeichnis, pfad);
}

// Whether this exchange is one that fails.
bool tauschfehlerNehmen()
{
    int n = __atomic_load_n(&gTauschfehler, __ATOMIC_RELAXED);
    while (n != 0) {
        if (n < 0 || __atomic_compare_exchange_n(&gTauschfehler, &n, n - 1, false, __ATOMIC_RELAXED, __ATOMIC_RELAXED))
            return true;
    }
    return false;
}

template <typename F>
F echt(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

// The trap's switch and what it noted.
void orv_namensfalle_scharf(int an)
{
    if (an != 0)
        __atomic_store_n(&gAnzahl, 0, __ATOMIC_RELAXED);
    __atomic_store_n(&gScharf, an, __ATOMIC_RELAXED);
}
int* __errno_location();

// A test's own looks and changes at names of the held directory: `schritt` 1 begins one, -1 ends it.
void orv_namensfalle_beiseite(int schritt) { __atomic_add_fetch(&gBeiseite, schritt, __ATOMIC_RELAXED); }

// A failure injected where a replacement exchanges two names (the disk or the file system refusing
// at that moment): the next `anzahl` exchanges fail, -1 every one from now on, 0 none.
void orv_namensfalle_tauschfehler(int anzahl) { __atomic_store_n(&gTauschfehler, anzahl, __ATOMIC_RELAXED); }

int orv_namensfalle_anzahl() { return __atomic_load_n(&gAnzahl, __ATOMIC_RELAXED); }
const char* orv_namensfalle_fund(int i) { return i >= 0 && i < kHoechstens && i < orv_namensfalle_anzahl() ? gFunde[i] : ""; }

#define ORV_OPEN(fn)                                                                                                           \
    int fn(const char* p, int f, ...)                                                                                          \
    {                                                                                                                          \
        unsigned m = 0;                                                                                                        \
        if ((f & kOCreat) != 0 || (f & kOTmpfile) == kOTmpfile) {                                                              \
            va_list a;                                                                                                         \
            va_start(a, f);                                                                                                    \
            m = va_arg(a, unsigned);                                                                                           \
            va_end(a);                                                                                                         \
        }                                                                                                                      \
        pruefen(#fn, kAtFdcwd, p);                                                                                             \
        static const auto e = echt<int (*)(const char*, int, ...)>(#fn);                                                      \
        return e(p, f, m);                                                                                                     \
    }
ORV_OPEN(open)
ORV_OPEN(open64)

#define ORV_OPENAT(fn)                                                                                                         \
    int fn(int d, const char* p, int f, ...)                                                                                   \
    {                                                                                                                          \
        unsigned m = 0;                                                                                                        \
        if ((f & kOCreat) != 0 || (f & kOTmpfile) == kOTmpfile) {                                                              \
            va_list a;                                                                                                         \
            va_start(a, f);                                                                                                    \
            m = va_arg(a, unsigned);                                                                                           \
            va_end(a);                                                                                                         \
        }                                                                                                                      \
        pruefenAt(#fn, d, p);                                                                                                  \
        static const auto e = echt<int (*)(int, const char*, int, ...)>(#fn);                                                  \
        return e(d, p, f, m);                                                                                                  \
    }
ORV_OPENAT(openat)
ORV_OPENAT(openat64)

#define ORV_PFAD(rt, fn, params, args, ...)                                                                                    \
    rt fn params                                                                                                               \
    {                                                                                                                          \
        __VA_ARGS__;                                                                                                           \
        static const auto e = echt<rt(*) params>(#fn);                                                                         \
        return e args;                                                                                                         \
    }

ORV_PFAD(int, __open_2, (const char* p, int f), (p, f), pruefen("open", kAtFdcwd, p))
ORV_PFAD(int, __open64_2, (const char* p, int f), (p, f), pruefen("open", kAtFdcwd, p))
ORV_PFAD(int, __openat_2, (int d, const char* p, int f), (d, p, f), pruefenAt("openat", d, p))
ORV_PFAD(int, __openat64_2, (int d, const char* p, int f), (d, p, f), pruefenAt("openat", d, p))
ORV_PFAD(int, creat, (const char* p, unsigned m), (p, m), pruefen("creat", kAtFdcwd, p))
ORV_PFAD(int, creat64, (const char* p, unsigned m), (p, m), pruefen("creat", kAtFdcwd, p))
ORV_PFAD(void*, fopen, (const char* p, const char* m), (p, m), pruefen("fopen", kAtFdcwd, p))
ORV_PFAD(void*, fopen64, (const char* p, const char* m), (p, m), pruefen("fopen", kAtFdcwd, p))
ORV_PFAD(int, stat, (const char* p, void* s), (p, s), pruefen("stat", kAtFdcwd, p))
ORV_PFAD(int, stat64, (const char* p, void* s), (p, s), pruefen("stat", kAtFdcwd, p))
ORV_PFAD(int, lstat, (const char* p, void* s), (p, s), pruefen("lstat", kAtFdcwd, p))
ORV_PFAD(int, lstat64, (const char* p, void* s), (p, s), pruefen("lstat", kAtFdcwd, p))
ORV_PFAD(int, fstatat, (int d, const char* p, void* s, int f), (d, p, s, f), pruefenAt("fstatat", d, p))
ORV_PFAD(int, fstatat64, (int d, const char* p, void* s, int f), (d, p, s, f), pruefenAt("fstatat", d, p))
ORV_PFAD(int, statx, (int d, const char* p, int f, unsigned m, void* s), (d, p, f, m, s), pruefenAt("statx", d, p))
ORV_PFAD(int, access, (const char* p, int m), (p, m), pruefen("access", kAtFdcwd, p))
ORV_PFAD(int, euidaccess, (const char* p, int m), (p, m), pruefen("euidaccess", kAtFdcwd, p))
ORV_PFAD(int, eaccess, (const char* p, int m), (p, m), pruefen("eaccess", kAtFdcwd, p))
ORV_PFAD(int, faccessat, (int d, const char* p, int m, int f), (d, p, m, f), pruefenAt("faccessat", d, p))
ORV_PFAD(int, mkdir, (const char* p, unsigned m), (p, m), pruefen("mkdir", kAtFdcwd, p))
ORV_PFAD(int, mkdirat, (int d, const char* p, unsigned m), (d, p, m), pruefenAt("mkdirat", d, p))
ORV_PFAD(int, rmdir, (const char* p), (p), pruefen("rmdir", kAtFdcwd, p))
ORV_PFAD(int, unlink, (const char* p), (p), pruefen("unlink", kAtFdcwd, p))
ORV_PFAD(int, remove, (const char* p), (p), pruefen("remove", kAtFdcwd, p))
ORV_PFAD(int, unlinkat, (int d, const char* p, int f), (d, p, f), pruefenAt("unlinkat", d, p))
ORV_PFAD(int, rename, (const char* a, const char* b), (a, b), pruefen("rename", kAtFdcwd, a); pruefen("rename", kAtFdcwd, b))
ORV_PFAD(int, renameat, (int da, const char* a, int db, const char* b), (da, a, db, b), pruefenAt("renameat", da, a);
         pruefenAt("renameat", db, b))
ORV_PFAD(int, renameat2, (int da, const char* a, int db, const char* b, unsigned f), (da, a, db, b, f),
         pruefenAt("renameat2", da, a); pruefenAt("renameat2", db, b);
         if ((f & kRenameExchange) != 0 && tauschfehlerNehmen()) {
             *__errno_location() = kEio;
             return -1;
         })
ORV_PFAD(int, link, (const char* a, const char* b), (a, b), pruefen("link", kAtFdcwd, a); pruefen("link", kAtFdcwd, b))
ORV_PFAD(int, linkat, (int da, const char* a, int db, const char* b, int f), (da, a, db, b, f), pruefenAt("linkat", da, a);
         pruefenAt("linkat", db, b))
ORV_PFAD(int, symlink, (const char* z, const char* p), (z, p), pruefen("symlink", kAtFdcwd, p))
ORV_PFAD(long, readlink, (const char* p, char* b, unsigned long n), (p, b, n), pruefen("readlink", kAtFdcwd, p))
ORV_PFAD(void*, opendir, (const char* p), (p), pruefen("opendir", kAtFdcwd, p))
ORV_PFAD(char*, mkdtemp, (char* p), (p), pruefen("mkdtemp", kAtFdcwd, p))
ORV_PFAD(int, mkstemp, (char* p), (p), pruefen("mkstemp", kAtFdcwd, p))
ORV_PFAD(int, mkostemp, (char* p, int f), (p, f), pruefen("mkostemp", kAtFdcwd, p))
ORV_PFAD(int, truncate, (const char* p, long n), (p, n), pruefen("truncate", kAtFdcwd, p))
ORV_PFAD(int, chmod, (const char* p, unsigned m), (p, m), pruefen("chmod", kAtFdcwd, p))
ORV_PFAD(int, chown, (const char* p, unsigned u, unsigned g), (p, u, g), pruefen("chown", kAtFdcwd, p))
ORV_PFAD(int, lchown, (const char* p, unsigned u, unsigned g), (p, u, g), pruefen("lchown", kAtFdcwd, p))
ORV_PFAD(int, fchmodat, (int d, const char* p, unsigned m, int f), (d, p, m, f), pruefenAt("fchmodat", d, p))
ORV_PFAD(int, utimensat, (int d, const char* p, const void* t, int f), (d, p, t, f), pruefenAt("utimensat", d, p))
ORV_PFAD(char*, realpath, (const char* p, char* a), (p, a), pruefen("realpath", kAtFdcwd, p))
ORV_PFAD(int, statvfs, (const char* p, void* s), (p, s), pruefen("statvfs", kAtFdcwd, p))
ORV_PFAD(int, statvfs64, (const char* p, void* s), (p, s), pruefen("statvfs", kAtFdcwd, p))
ORV_PFAD(int, statfs, (const char* p, void* s), (p, s), pruefen("statfs", kAtFdcwd, p))
ORV_PFAD(int, statfs64, (const char* p, void* s), (p, s), pruefen("statfs", kAtFdcwd, p))
ORV_PFAD(long, getxattr, (const char* p, const char* n, void* w, unsigned long l), (p, n, w, l), pruefen("getxattr", kAtFdcwd, p))
ORV_PFAD(long, lgetxattr, (const char* p, const char* n, void* w, unsigned long l), (p, n, w, l), pruefen("lgetxattr", kAtFdcwd, p))

} // extern "C"
