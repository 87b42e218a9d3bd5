/*
 * Puts a SQLite file layer (VFS) in front of the system's default one and registers it as the new
 * default, so connections opened afterwards pass through it. oeffnen decides whether a file lies
 * on the device and gives it kMethoden; from then on lesen counts and schreiben may refuse before
 * the call goes to the real file. The remaining callbacks hand their call on. They share gGeraet,
 * which the constructor fills before registering and the destructor clears after unregistering.
 */
#include "Datentraeger.h"

#include <atomic>
#include <string>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>

namespace {

using Art = orvtest::Datentraeger::Art;

// A file of this layer: the system layer's file lies right behind it.
struct Datei {
    // Must stay the first member: SQLite holds only a sqlite3_file*, and the casts back to Datei
    // rely on both having the same address.
    sqlite3_file basis;
    sqlite3_file* echt;
    bool betroffen;  // the file lies on the device (under its directory, when one is given)
};

struct Geraet {
    sqlite3_vfs vfs{};
    sqlite3_vfs* echt = nullptr;
    Art art = Art::Voll;
    std::string nurUnter;  // empty: every file
    std::atomic<int> abgewiesen{0};
    std::atomic<long long> gelesen{0};
};

Geraet* gGeraet = nullptr;

sqlite3_file* echt(sqlite3_file* f) { return reinterpret_cast<Datei*>(f)->echt; }

int schliessen(sqlite3_file* f)
{
    sqlite3_file* e = echt(f);
    const int rc = e->pMethods ? e->pMethods->xClose(e) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int lesen(sqlite3_file* f, void* puffer, int anzahl, sqlite3_int64 ab)
{
    // Counts the bytes asked for, before the read: 100 bytes asked of an empty file count as 100.
    if (gGeraet && reinterpret_cast<Datei*>(f)->betroffen)
        gGeraet->gelesen += anzahl;
    return echt(f)->pMethods->xRead(echt(f), puffer, anzahl, ab);
}
int schreiben(sqlite3_file* f, const void* puffer, int anzahl, sqlite3_int64 ab)
{
    if (gGeraet && gGeraet->art == Art::Voll && reinterpret_cast<Datei*>(f)->betroffen) {
        sqlite3_int64 groesse = 0;
        // Only growth is refused. In a file of 8192 bytes, 4096 bytes at offset 4096 end at 8192
        // and go through; at offset 8192 they would end at 12288 and fail. A length that cannot be
        // read counts as full.
        if (echt(f)->pMethods->xFileSize(echt(f), &groesse) != SQLITE_OK || ab + anzahl > groesse) {
            ++gGeraet->abgewiesen;
            return SQLITE_FULL;
        }
    }
    return echt(f)->pMethods->xWrite(echt(f), puffer, anzahl, ab);
}
int kuerzen(sqlite3_file* f, sqlite3_int64 groesse) { return echt(f)->pMethods->xTruncate(echt(f), groesse); }
int sichern(sqlite3_file* f, int art) { return echt(f)->pMethods->xSync(echt(f), art); }
int groesse(sqlite3_file* f, sqlite3_int64* g) { return echt(f)->pMethods->xFileSize(echt(f), g); }
int sperren(sqlite3_file* f, int stufe) { return echt(f)->pMethods->xLock(echt(f), stufe); }
int entsperren(sqlite3_file* f, int stufe) { return echt(f)->pMethods->xUnlock(echt(f), stufe); }
int reserviert(sqlite3_file* f, int* aus) { return echt(f)->pMethods->xCheckReservedLock(echt(f), aus); }
int steuern(sqlite3_file* f, int op, void* arg) { return echt(f)->pMethods->xFileControl(echt(f), op, arg); }
int sektor(sqlite3_file* f) { return echt(f)->pMethods->xSectorSize(echt(f)); }
int merkmale(sqlite3_file* f) { return echt(f)->pMethods->xDeviceCharacteristics(echt(f)); }

// Version 1: no shared memory (WAL) and no memory mapping, which the program does not use.
const sqlite3_io_methods kMethoden = [] {
    sqlite3_io_methods m{};
    m.iVersion = 1;
    m.xClose = &schliessen;
    m.xRead = &lesen;
    m.xWrite = &schreiben;
    m.xTruncate = &kuerzen;
    m.xSync = &sichern;
    m.xFileSize = &groesse;
    m.xLock = &sperren;
    m.xUnlock = &entsperren;
    m.xCheckReservedLock = &reserviert;
    m.xFileControl = &steuern;
    m.xSectorSize = &sektor;
    m.xDeviceCharacteristics = &merkmale;
    return m;
}();

// The name a file has in its directory: a path through a directory's handle
// ("/proc/self/fd/<n>/<name>", as the program opens the files of its own directories) is named
// by the directory it leads to, so that a device set for a directory's name holds them too.
std::string verzeichnisname(const char* name)
{
    static const std::string griff = "/proc/self/fd/";
    std::string n(name);
    if (n.rfind(griff, 0) != 0)
        return n;
    // For "/proc/self/fd/7/x.mdb" the cut is at 15, the slash after the 7: readlink resolves the
    // part before it, say to "/tmp/t", and the result is "/tmp/t/x.mdb".
    const size_t schnitt = n.find('/', griff.size());
    char ziel[4096];
    const ssize_t l = ::readlink(n.substr(0, schnitt).c_str(), ziel, sizeof ziel - 1);
    if (l <= 0)
        return n;
    return std::string(ziel, size_t(l)) + (schnitt == std::string::npos ? std::string() : n.substr(schnitt));
}

int oeffnen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* ausFlags)
{
    auto* d = reinterpret_cast<Datei*>(f);
    // Null until the real open succeeds: SQLite calls xClose on a file that has methods even after
    // a failed open, and an early return below has nothing to close.
    d->basis.pMethods = nullptr;
    d->echt = reinterpret_cast<sqlite3_file*>(d + 1);
    d->echt->pMethods = nullptr;
    sqlite3_vfs* e = gGeraet->echt;
    int art = flags;
    // Without a prefix, nameless temporary files count as on the device too; with one they never
    // do.
    d->betroffen = gGeraet->nurUnter.empty() || (name && verzeichnisname(name).rfind(gGeraet->nurUnter, 0) == 0);
    // Files of their own of SQLite (no name, or gone when closed) lie elsewhere than the data.
    if (gGeraet->art == Art::Schreibgeschuetzt && d->betroffen && name && !(flags & SQLITE_OPEN_DELETEONCLOSE)
        && (flags & SQLITE_OPEN_READWRITE)) {
        int vorhanden = 0;
        e->xAccess(e, name, SQLITE_ACCESS_EXISTS, &vorhanden);
        // Counted in both outcomes: a missing file that is not made, and an existing one opened
        // for reading only.
        ++gGeraet->abgewiesen;
        if (!vorhanden)
            return (flags & SQLITE_OPEN_MAIN_DB) ? SQLITE_CANTOPEN : SQLITE_READONLY_DIRECTORY;
        // CREATE has to go together with READWRITE, as SQLite allows it only with write access.
        art = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = e->xOpen(e, name, d->echt, art, ausFlags);
    if (rc == SQLITE_OK && d->echt->pMethods)
        d->basis.pMethods = &kMethoden;
    return rc;
}

// The forwarding functions pass gGeraet->echt, not the VFS they were called with, because the
// system layer expects its own structure.
int loeschen(sqlite3_vfs*, const char* name, int sync) { return gGeraet->echt->xDelete(gGeraet->echt, name, sync); }
int zugriff(sqlite3_vfs*, const char* name, int art, int* aus) { return gGeraet->echt->xAccess(gGeraet->echt, name, art, aus); }
int vollerName(sqlite3_vfs*, const char* name, int n, char* aus)
{
    return gGeraet->echt->xFullPathname(gGeraet->echt, name, n, aus);
}
void* dlOeffnen(sqlite3_vfs*, const char* name) { return gGeraet->echt->xDlOpen(gGeraet->echt, name); }
void dlFehler(sqlite3_vfs*, int n, char* aus) { gGeraet->echt->xDlError(gGeraet->echt, n, aus); }
void (*dlSymbol(sqlite3_vfs*, void* h, const char* name))(void) { return gGeraet->echt->xDlSym(gGeraet->echt, h, name); }
void dlSchliessen(sqlite3_vfs*, void* h) { gGeraet->echt->xDlClose(gGeraet->echt, h); }
int zufall(sqlite3_vfs*, int n, char* aus) { return gGeraet->echt->xRandomness(gGeraet->echt, n, aus); }
int schlafen(sqlite3_vfs*, int us) { return gGeraet->echt->xSleep(gGeraet->echt, us); }
int zeit(sqlite3_vfs*, double* aus) { return gGeraet->echt->xCurrentTime(gGeraet->echt, aus); }
int letzterFehler(sqlite3_vfs*, int n, char* aus) { return gGeraet->echt->xGetLastError(gGeraet->echt, n, aus); }
// xCurrentTimeInt64 exists from VFS version 2 on, so the system's layer has to be at least that.
int zeit64(sqlite3_vfs*, sqlite3_int64* aus) { return gGeraet->echt->xCurrentTimeInt64(gGeraet->echt, aus); }

} // namespace

namespace orvtest {

Datentraeger::Datentraeger(Art art, const QString& nurUnter)
{
    if (gGeraet)
        throw std::logic_error("Es steht schon ein Datenträger.");
    auto* g = new Geraet;
    g->art = art;
    g->nurUnter = nurUnter.toStdString();
    // Found before the registration below, after which the default would be this layer itself.
    g->echt = sqlite3_vfs_find(nullptr);
    sqlite3_vfs& v = g->vfs;
    v.iVersion = 2;
    // SQLite allocates this many bytes per open file: room for Datei and, right behind it, the
    // system layer's own structure.
    v.szOsFile = static_cast<int>(sizeof(Datei)) + g->echt->szOsFile;
    v.mxPathname = g->echt->mxPathname;
    v.zName = "orvtest-datentraeger";
    v.xOpen = &oeffnen;
    v.xDelete = &loeschen;
    v.xAccess = &zugriff;
    v.xFullPathname = &vollerName;
    v.xDlOpen = &dlOeffnen;
    v.xDlError = &dlFehler;
    v.xDlSym = &dlSymbol;
    v.xDlClose = &dlSchliessen;
    v.xRandomness = &zufall;
    v.xSleep = &schlafen;
    v.xCurrentTime = &zeit;
    v.xGetLastError = &letzterFehler;
    v.xCurrentTimeInt64 = &zeit64;
    gGeraet = g;
    sqlite3_vfs_register(&g->vfs, 1);
}

Datentraeger::~Datentraeger()
{
    // Connections opened on the device must be closed by now, as they point to the VFS that is
    // deleted here. Unregistering comes first, while that structure still exists.
    sqlite3_vfs_unregister(&gGeraet->vfs);
    sqlite3_vfs_register(gGeraet->echt, 1);
    delete gGeraet;
    gGeraet = nullptr;
}

int Datentraeger::abgewiesen() const { return gGeraet->abgewiesen; }

qint64 Datentraeger::gelesen() const { return gGeraet->gelesen; }

void Datentraeger::zaehlerLeeren() { gGeraet->gelesen = 0; }

} // namespace orvtest
