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
// The longest path judged (a longer one is judged by its start): the trap keeps to the stack, also
// of a thread with a small one.
constexpr unsigned long kPfad = 1024;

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

// `pfad` as the kernel spells its parts, lexically: without repeated "/", "." parts, and with each
// ".." taking back the part before it (none above the root). An absolute path stays absolute.
void bereinigt(const char* pfad, char* aus, unsigned long n)
{
    unsigned long l = 0;
    const bool absolut = pfad[0] == '/';
    if (absolut && n > 1)
        aus[l++] = '/';
    for (const char* p = pfad; *p != '\0';) {
        while (*p == '/')
            ++p;
        if (*p == '\0')
            break;
        const char* ende = p;
        while (*ende != '\0' && *ende != '/')
            ++ende;
        const unsigned long teil = static_cast<unsigned long>(ende - p);
        if (teil == 1 && p[0] == '.') {
            // nothing
        } else if (teil == 2 && p[0] == '.' && p[1] == '.') {
            const unsigned long boden = absolut ? 1 : 0;
            if (l > boden) {
                while (l > boden && aus[l - 1] != '/')
                    --l;
                if (l > boden)
                    --l;
            } else if (!absolut && l + 3 < n) {
                aus[l++] = '.';
                aus[l++] = '.';
            }
        } else {
            if (l > (absolut ? 1UL : 0UL) && l + 1 < n)
                aus[l++] = '/';
            for (const char* q = p; q != ende && l + 1 < n; ++q)
                aus[l++] = *q;
        }
        p = ende;
    }
    if (l == 0 && absolut && n > 1)
        aus[l++] = '/';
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

// Whether `rest` is made of ".." alone ("..", "../.."): the kernel climbs to the directory's own
// parent, by no name (an action's check that its directory still stands where it was).
bool nurHinauf(const char* rest)
{
    bool teil = false;
    for (const char* p = rest; *p != '\0';) {
        while (*p == '/')
            ++p;
        if (*p == '\0')
            break;
        if (!(p[0] == '.' && p[1] == '.' && (p[2] == '\0' || p[2] == '/')))
            return false;
        teil = true;
        p += 2;
    }
    return teil;
}

// Whether `rest`, relative to a directory reached by handle, names only one entry of it or only
// climbs to its parents: no directory walked by its name on the way, no ".." and a name after it.
bool nurEinName(const char* rest)
{
    if (nurHinauf(rest))
        return true;
    while (*rest == '/')
        ++rest;
    if (rest[0] == '.' && rest[1] == '.' && (rest[2] == '\0' || rest[2] == '/'))
        return false;
    return !mitVerzeichnis(rest);
}

// Whether the clean path `sauber` is the held directory (spelled `name`, clean, with its final
// "/") or lies under it.
bool unter(const char* sauber, const char* name)
{
    unsigned long i = 0;
    while (name[i] != '\0' && sauber[i] == name[i])
        ++i;
    if (name[i] == '\0')
        return true;
    // The directory itself, without its final "/".
    return name[i] == '/' && name[i + 1] == '\0' && sauber[i] == '\0';
}

using Readlink = long (*)(const char*, char*, unsigned long);
Readlink echtesReadlink();

// Where the directory open at `fd` stands now, by the kernel's word (its path, clean, in `aus`);
// false where it cannot say.
bool griffOrt(int fd, char* aus, unsigned long n)
{
    char link[40] = "/proc/self/fd/";
    unsigned long l = 14;
    char ziffern[16];
    int z = 0;
    unsigned v = static_cast<unsigned>(fd);
    do {
        ziffern[z++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0 && z < 15);
    while (z > 0)
        link[l++] = ziffern[--z];
    link[l] = '\0';
    char ziel[kPfad];
    const long m = echtesReadlink()(link, ziel, sizeof ziel - 1);
    if (m <= 0 || ziel[0] != '/')
        return false;
    ziel[m] = '\0';
    bereinigt(ziel, aus, n);
    return true;
}

void notieren(const char* aufruf, const char* pfad);

// Whether `rest` (one entry) is the last part of the held name `name` (clean, with its final "/"):
// only then can one entry of a directory outside the held one be the held directory itself.
bool derLetzteTeil(const char* rest, const char* name)
{
    while (*rest == '/')
        ++rest;
    const unsigned long n = laenge(name);
    if (n < 2)
        return false;
    unsigned long a = n - 1;
    while (a > 0 && name[a - 1] != '/')
        --a;
    unsigned long i = 0;
    for (; a + i < n - 1; ++i)
        if (rest[i] != name[a + i])
            return false;
    return rest[i] == '\0';
}

// Whether `rest`, taken from the directory `basis` (clean, absolute), walks a name of the held
// directory `name`: from a directory in the held one, anything deeper than one entry of it or a
// ".." (that directory itself was reached by its handle, or its own reaching judged); from a
// directory elsewhere, a path that lands in the held one.
bool gehtUeberNamen(const char* basis, const char* rest, const char* name)
{
    if (unter(basis, name))
        return !nurEinName(rest);
    char voll[kPfad];
    unsigned long l = 0;
    for (const char* b = basis; *b != '\0' && l + 2 < sizeof voll; ++b)
        voll[l++] = *b;
    voll[l++] = '/';
    for (const char* r = rest; *r != '\0' && l + 1 < sizeof voll; ++r)
        voll[l++] = *r;
    voll[l] = '\0';
    char sauber[kPfad];
    bereinigt(voll, sauber, sizeof sauber);
    return unter(sauber, name);
}

// Whether `rest`, taken from the directory open at `griff` (not the held one), walks a name of the
// held directory: judged from where that directory stands now, against the held name and against
// where the held directory itself stands now (its name may have parted from it).
bool durchGriff(int griff, const char* rest, const char* name)
{
    if (nurEinName(rest) && !derLetzteTeil(rest, name))
        return false;
    char basis[kPfad];
    if (!griffOrt(griff, basis, sizeof basis))
        return false;
    if (gehtUeberNamen(basis, rest, name))
        return true;
    char gehalten[kPfad];
    if (!griffOrt(Ortsrechte::ArbeitsverzeichnisGriff(), gehalten, sizeof gehalten - 1))
        return false;
    unsigned long l = laenge(gehalten);
    if (l == 0 || gehalten[l - 1] != '/') {
        gehalten[l++] = '/';
        gehalten[l] = '\0';
    }
    return gehtUeberNamen(basis, rest, gehalten);
}

// The number and what follows it in a path through a handle ("/proc/self/fd/<n>...",
// "/proc/thread-self/fd/<n>...", "/dev/fd/<n>..."); false for any other path.
bool handpfad(const char* pfad, int& griff, const char*& rest)
{
    static const char* const kVorne[] = {"/proc/self/fd/", "/proc/thread-self/fd/", "/dev/fd/"};
    const char* p = nullptr;
    for (const char* vorne : kVorne)
        if (beginntMit(pfad, vorne)) {
            p = pfad + laenge(vorne);
            break;
        }
    if (p == nullptr)
        return false;
    int zahl = 0;
    bool ziffern = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        zahl = zahl * 10 + (*p - '0');
        ziffern = true;
    }
    if (!ziffern || (*p != '\0' && *p != '/'))
        return false;
    griff = zahl;
    rest = p;
    return true;
}

extern "C" char* getcwd(char* puffer, unsigned long n);

// Notes `pfad` (taken from `verzeichnis`, a handle or the current directory) when it walks the held
// directory's name, or a directory's name under it: spelled by the name (with "//", "/./" or ".."
// too), relative to a current directory in or above it, through the held handle to a directory
// under it, or through another directory's handle deeper than one entry where that lies in the held
// directory or the path climbs into it.
void pruefen(const char* aufruf, int verzeichnis, const char* pfad)
{
    if (__atomic_load_n(&gScharf, __ATOMIC_RELAXED) == 0 || __atomic_load_n(&gBeiseite, __ATOMIC_RELAXED) > 0 || pfad == nullptr)
        return;
    const char* roh = Ortsrechte::ArbeitsverzeichnisName();
    if (roh == nullptr || roh[0] == '\0')
        return;
    char name[kPfad];
    bereinigt(roh, name, sizeof name - 1);
    {
        unsigned long l = laenge(name);
        if (l == 0 || name[l - 1] != '/') {
            name[l++] = '/';
            name[l] = '\0';
        }
    }
    const int gehalten = Ortsrechte::ArbeitsverzeichnisGriff();
    int griff = -1;
    const char* rest = nullptr;
    if (pfad[0] != '/') {
        if (verzeichnis >= 0) {
            griff = verzeichnis;
            rest = pfad;
        } else {
            char cwd[kPfad];
            char basis[kPfad];
            if (getcwd(cwd, sizeof cwd) == nullptr || cwd[0] != '/')
                return;
            bereinigt(cwd, basis, sizeof basis);
            if (gehtUeberNamen(basis, pfad, name))
                notieren(aufruf, pfad);
            return;
        }
    } else if (!handpfad(pfad, griff, rest)) {
        char sauber[kPfad];
        bereinigt(pfad, sauber, sizeof sauber);
        if (unter(sauber, name))
            notieren(aufruf, pfad);
        return;
    }
    // Relative to the held handle itself: a directory on the way, or "..", is walked by its name.
    if (griff == gehalten) {
        if (!nurHinauf(rest) && (mitVerzeichnis(rest) || !nurEinName(rest)))
            notieren(aufruf, pfad);
        return;
    }
    if (durchGriff(griff, rest, name))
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

// The system's own readlink, for the trap's look at where a handle stands (never noted itself).
Readlink echtesReadlink()
{
    static const auto e = echt<Readlink>("readlink");
    return e;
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
        static const auto echterAufruf = echt<rt(*) params>(#fn);                                                              \
        return echterAufruf args;                                                                                                         \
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
// Further calls that take a path: a directory's list and walk (the C library reaches the names in
// them by its own inner calls, which pass none of the above), a stream opened anew, the at-calls of
// links and owners, the times, named pipes and nodes, extended attributes and the current directory.
ORV_PFAD(int, scandir, (const char* p, void* l, void* f, void* v), (p, l, f, v), pruefen("scandir", kAtFdcwd, p))
ORV_PFAD(int, scandir64, (const char* p, void* l, void* f, void* v), (p, l, f, v), pruefen("scandir", kAtFdcwd, p))
ORV_PFAD(int, scandirat, (int d, const char* p, void* l, void* f, void* v), (d, p, l, f, v), pruefenAt("scandirat", d, p))
ORV_PFAD(int, scandirat64, (int d, const char* p, void* l, void* f, void* v), (d, p, l, f, v), pruefenAt("scandirat", d, p))
ORV_PFAD(int, ftw, (const char* p, void* f, int n), (p, f, n), pruefen("ftw", kAtFdcwd, p))
ORV_PFAD(int, ftw64, (const char* p, void* f, int n), (p, f, n), pruefen("ftw", kAtFdcwd, p))
ORV_PFAD(int, nftw, (const char* p, void* f, int n, int g), (p, f, n, g), pruefen("nftw", kAtFdcwd, p))
ORV_PFAD(int, nftw64, (const char* p, void* f, int n, int g), (p, f, n, g), pruefen("nftw", kAtFdcwd, p))
ORV_PFAD(int, glob, (const char* p, int f, void* r, void* g), (p, f, r, g), pruefen("glob", kAtFdcwd, p))
ORV_PFAD(int, glob64, (const char* p, int f, void* r, void* g), (p, f, r, g), pruefen("glob", kAtFdcwd, p))
ORV_PFAD(void*, freopen, (const char* p, const char* m, void* s), (p, m, s), pruefen("freopen", kAtFdcwd, p))
ORV_PFAD(void*, freopen64, (const char* p, const char* m, void* s), (p, m, s), pruefen("freopen", kAtFdcwd, p))
ORV_PFAD(long, readlinkat, (int d, const char* p, char* b, unsigned long n), (d, p, b, n), pruefenAt("readlinkat", d, p))
ORV_PFAD(int, symlinkat, (const char* z, int d, const char* p), (z, d, p), pruefenAt("symlinkat", d, p))
ORV_PFAD(int, fchownat, (int d, const char* p, unsigned u, unsigned g, int f), (d, p, u, g, f), pruefenAt("fchownat", d, p))
ORV_PFAD(int, utime, (const char* p, const void* t), (p, t), pruefen("utime", kAtFdcwd, p))
ORV_PFAD(int, utimes, (const char* p, const void* t), (p, t), pruefen("utimes", kAtFdcwd, p))
ORV_PFAD(int, lutimes, (const char* p, const void* t), (p, t), pruefen("lutimes", kAtFdcwd, p))
ORV_PFAD(int, futimesat, (int d, const char* p, const void* t), (d, p, t), pruefenAt("futimesat", d, p))
ORV_PFAD(int, mkfifo, (const char* p, unsigned m), (p, m), pruefen("mkfifo", kAtFdcwd, p))
ORV_PFAD(int, mkfifoat, (int d, const char* p, unsigned m), (d, p, m), pruefenAt("mkfifoat", d, p))
ORV_PFAD(int, mknod, (const char* p, unsigned m, unsigned long g), (p, m, g), pruefen("mknod", kAtFdcwd, p))
ORV_PFAD(int, mknodat, (int d, const char* p, unsigned m, unsigned long g), (d, p, m, g), pruefenAt("mknodat", d, p))
ORV_PFAD(int, setxattr, (const char* p, const char* n, const void* w, unsigned long l, int f), (p, n, w, l, f),
         pruefen("setxattr", kAtFdcwd, p))
ORV_PFAD(int, lsetxattr, (const char* p, const char* n, const void* w, unsigned long l, int f), (p, n, w, l, f),
         pruefen("lsetxattr", kAtFdcwd, p))
ORV_PFAD(int, removexattr, (const char* p, const char* n), (p, n), pruefen("removexattr", kAtFdcwd, p))
ORV_PFAD(int, lremovexattr, (const char* p, const char* n), (p, n), pruefen("lremovexattr", kAtFdcwd, p))
ORV_PFAD(long, listxattr, (const char* p, char* l, unsigned long n), (p, l, n), pruefen("listxattr", kAtFdcwd, p))
ORV_PFAD(long, llistxattr, (const char* p, char* l, unsigned long n), (p, l, n), pruefen("llistxattr", kAtFdcwd, p))
ORV_PFAD(int, chdir, (const char* p), (p), pruefen("chdir", kAtFdcwd, p))
ORV_PFAD(int, truncate64, (const char* p, long n), (p, n), pruefen("truncate", kAtFdcwd, p))

} // extern "C"
