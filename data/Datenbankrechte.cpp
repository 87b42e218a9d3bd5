#include "data/Datenbankrechte.h"

#include "data/Datenbank.h"
#include "platform/Ortsrechte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SQLite's own file layer, and ours above it.
sqlite3_vfs* gUnten = nullptr;
sqlite3_vfs gOben {};

// The last name SQLite was refused on this thread, for the message of the error that follows.
thread_local char tAbgelehnt[PATH_MAX];

// Every file SQLite opens, at any time (the database, its journal, WAL and shared memory, the
// directory it syncs): SQLite looks for a hot journal at every read transaction, so a named pipe
// or a link put at "-journal" after the opening would hold the station for good or lead the roll
// back into another file. Such a name is refused (the open fails with errno, SQLite reports it
// as a file it cannot open); a regular file is taken only from a trusted owner (Ortsrechte).
int systemOeffnen(const char* pfad, int flags, int modus)
{
    bool abgelehnt = false;
    const int fd = Ortsrechte::Oeffnen(pfad, flags, mode_t(modus), &abgelehnt, true);
    if (fd < 0 && abgelehnt) {
        const int e = errno;
        const size_t n = std::strlen(pfad);
        if (n < sizeof tAbgelehnt)
            std::memcpy(tAbgelehnt, pfad, n + 1);
        errno = e;
    }
    return fd;
}

// Every file SQLite opens is wrapped: the file of SQLite's own layer lies behind the wrapper, which
// passes every call on. A file reached through the kept handle of a directory under the working
// directory ("/proc/self/fd/<d>/LohnE1.mdb") binds that handle while it is open: SQLite opens the
// database's journal, its WAL and the directory it syncs by the database's path as long as the
// database is open, and a handle given back meanwhile would have those land elsewhere.
struct Huelle {
    sqlite3_file basis;  // its methods: ours, or none when the opening failed
    unsigned long long griff = 0;  // Ortsrechte::GriffBinden's mark, 0 for none
};
constexpr int kVersatz = int((sizeof(Huelle) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t));

sqlite3_file* innen(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kVersatz); }
const sqlite3_io_methods* m(sqlite3_file* f) { return innen(f)->pMethods; }

int schliessen(sqlite3_file* f)
{
    const int rc = m(f)->xClose(innen(f));
    Ortsrechte::GriffFreigeben(reinterpret_cast<Huelle*>(f)->griff);
    reinterpret_cast<Huelle*>(f)->griff = 0;
    return rc;
}
int lesen(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return m(f)->xRead(innen(f), p, n, o); }
int schreiben(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) { return m(f)->xWrite(innen(f), p, n, o); }
int kuerzen(sqlite3_file* f, sqlite3_int64 n) { return m(f)->xTruncate(innen(f), n); }
int sichern(sqlite3_file* f, int art) { return m(f)->xSync(innen(f), art); }
int groesse(sqlite3_file* f, sqlite3_int64* n) { return m(f)->xFileSize(innen(f), n); }
int sperren(sqlite3_file* f, int art) { return m(f)->xLock(innen(f), art); }
int entsperren(sqlite3_file* f, int art) { return m(f)->xUnlock(innen(f), art); }
int reserviert(sqlite3_file* f, int* aus) { return m(f)->xCheckReservedLock(innen(f), aus); }
int steuern(sqlite3_file* f, int op, void* arg) { return m(f)->xFileControl(innen(f), op, arg); }
int sektor(sqlite3_file* f) { return m(f)->xSectorSize(innen(f)); }
int eigenschaften(sqlite3_file* f) { return m(f)->xDeviceCharacteristics(innen(f)); }
int shmKarte(sqlite3_file* f, int i, int n, int b, void volatile** p) { return m(f)->xShmMap(innen(f), i, n, b, p); }
int shmSperre(sqlite3_file* f, int o, int n, int art) { return m(f)->xShmLock(innen(f), o, n, art); }
void shmSchranke(sqlite3_file* f) { m(f)->xShmBarrier(innen(f)); }
int shmFreigeben(sqlite3_file* f, int loeschen) { return m(f)->xShmUnmap(innen(f), loeschen); }
int holen(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return m(f)->xFetch(innen(f), o, n, p); }
int zurueckgeben(sqlite3_file* f, sqlite3_int64 o, void* p) { return m(f)->xUnfetch(innen(f), o, p); }

// The methods of a wrapper, of the version of the file behind it (a version 1 file has no shared
// memory, a version 2 file no memory map).
const sqlite3_io_methods* methodenFuer(int version)
{
    static const sqlite3_io_methods v[3] = {
        {1, schliessen, lesen, schreiben, kuerzen, sichern, groesse, sperren, entsperren, reserviert, steuern, sektor,
         eigenschaften, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {2, schliessen, lesen, schreiben, kuerzen, sichern, groesse, sperren, entsperren, reserviert, steuern, sektor,
         eigenschaften, shmKarte, shmSperre, shmSchranke, shmFreigeben, nullptr, nullptr},
        {3, schliessen, lesen, schreiben, kuerzen, sichern, groesse, sperren, entsperren, reserviert, steuern, sektor,
         eigenschaften, shmKarte, shmSperre, shmSchranke, shmFreigeben, holen, zurueckgeben},
    };
    return &v[std::clamp(version, 1, 3) - 1];
}

// SQLite gives a journal it makes its database's permissions, but the process's group (only root's
// journal takes the database's owner and group): in a directory the stations share through their
// group, a journal with group rights of the process's own group would be readable by everyone of
// that group. It gets the directory's group, or loses its group rights.
int oeffnen(sqlite3_vfs*, const char* name, sqlite3_file* datei, int flags, int* ausFlags)
{
    Huelle* h = reinterpret_cast<Huelle*>(datei);
    h->basis.pMethods = nullptr;
    innen(datei)->pMethods = nullptr;
    // Bound before the opening: the handle stays what the path was made with.
    h->griff = Ortsrechte::GriffBinden(name);
    const int rc = gUnten->xOpen(gUnten, name, innen(datei), flags, ausFlags);
    if (innen(datei)->pMethods == nullptr) {
        // SQLite closes nothing it could not open.
        Ortsrechte::GriffFreigeben(h->griff);
        h->griff = 0;
        return rc;
    }
    h->basis.pMethods = methodenFuer(innen(datei)->pMethods->iVersion);
    if (rc == SQLITE_OK && name != nullptr
        && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL | SQLITE_OPEN_SUPER_JOURNAL)) != 0)
        DatenbankrechteEinschraenken(QFile::decodeName(name));
    return rc;
}

// A path through the handle of a directory the program keeps ("/proc/self/fd/<n>/<name>",
// Pfade::Eigenverzeichnis) is taken as it is: SQLite's own full name follows each link of a path,
// and would turn it back into the directory's name in the shared directory, which may lead
// elsewhere by the time the file or its journal is opened.
constexpr char kGriffpfad[] = "/proc/self/fd/";

// SQLite resolves a link at the database's name before it opens anything, and then opens the file
// the link leads to: a link put at "LohnE1.mdb" would have the folder read from (and written to)
// a file of the user's elsewhere. A name that is a link is refused; links above it (a working
// directory reached through one) are SQLite's to resolve.
//
// A name in the working directory becomes a path through the handle the directory is held by
// (Ortsrechte::ArbeitsverzeichnisHalten): SQLite opens, probes and removes the database and its
// journal by that path from then on, never by walking the directory's name again.
int vollerName(sqlite3_vfs*, const char* name, int laenge, char* aus)
{
    char umgeleitet[PATH_MAX];
    const char* gefragt = name;
    if (name != nullptr && Ortsrechte::Griffpfad(name, umgeleitet, sizeof umgeleitet))
        name = umgeleitet;
    struct stat s {};
    if (name != nullptr && ::lstat(name, &s) == 0 && S_ISLNK(s.st_mode)) {
        const size_t n = std::strlen(gefragt);
        if (n < sizeof tAbgelehnt)
            std::memcpy(tAbgelehnt, gefragt, n + 1);
        return SQLITE_CANTOPEN;
    }
    if (name != nullptr && std::strncmp(name, kGriffpfad, sizeof kGriffpfad - 1) == 0) {
        const size_t n = std::strlen(name);
        if (n + 1 > size_t(laenge))
            return SQLITE_CANTOPEN;
        std::memcpy(aus, name, n + 1);
        return SQLITE_OK;
    }
    return gUnten->xFullPathname(gUnten, name, laenge, aus);
}

} // namespace

void DatenbankrechteVorbereiten()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        gUnten = sqlite3_vfs_find(nullptr);
        if (gUnten == nullptr)
            return;
        if (gUnten->iVersion >= 3 && gUnten->xSetSystemCall != nullptr)
            gUnten->xSetSystemCall(gUnten, "open", reinterpret_cast<sqlite3_syscall_ptr>(&systemOeffnen));
        gOben = *gUnten;
        gOben.zName = "orv-unix";
        gOben.szOsFile = kVersatz + gUnten->szOsFile;
        gOben.xOpen = &oeffnen;
        gOben.xFullPathname = &vollerName;
        sqlite3_vfs_register(&gOben, 1);
    });
}

QString AbgelehnteDatei()
{
    const QString name = Ortsrechte::Klarname(QFile::decodeName(tAbgelehnt));
    tAbgelehnt[0] = '\0';
    return name;
}

int DatenbankdateiAnlegen(const QString& pfad)
{
    if (pfad.isEmpty() || pfad.startsWith(u':'))
        return 0;  // a database in memory
    const int fd = ::open(Ortsrechte::Griffpfad(pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    Ortsrechte::DateiEinrichten(fd, Ortsrechte::FuerDatei(pfad));
    ::close(fd);
    return 0;
}

unsigned Datenbankrechte(const QString& verzeichnis)
{
    return Ortsrechte::Dateimodus(Ortsrechte::VonVerzeichnis(verzeichnis));
}

bool DatenbankrechteSetzen(const QString& pfad, const QString& verzeichnis)
{
    return Ortsrechte::DateiEinrichten(pfad, verzeichnis);
}

void DatenbankrechteEinschraenken(const QString& pfad)
{
    const QByteArray name = Ortsrechte::Griffpfad(pfad);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat s {};
    if (::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && s.st_uid == ::geteuid()) {
        const Ortsrechte::Ort ort = Ortsrechte::FuerDatei(pfad);
        mode_t erlaubt = Ortsrechte::Dateimodus(ort);
        // Group rights are the directory's group's: a file of an earlier version that took the
        // process's own group is given the directory's, else its group loses them.
        if ((s.st_mode & 0070) != 0 && ort.gruppe && s.st_gid != ort.gid && ::fchown(fd, uid_t(-1), ort.gid) != 0)
            erlaubt &= ~mode_t(0070);
        if ((s.st_mode & 07777 & ~erlaubt) != 0)
            ::fchmod(fd, s.st_mode & erlaubt);
    }
    ::close(fd);
}

void KompakteKopieSchreiben(Datenbank& quelle, const QString& ziel, const QString& gemeldet)
{
    // VACUUM INTO fills an empty file as it fills one it makes itself: only into one made here,
    // never into an empty file someone else put under that name to read the copy.
    if (const int fehler = DatenbankdateiAnlegen(ziel)) {
        const QString name = QDir::toNativeSeparators(gemeldet.isEmpty() ? ziel : gemeldet);
        if (fehler == ENOSPC || fehler == EDQUOT)
            throw DatenbankFehler(QStringLiteral("Die Datenbank %1 kann nicht geschrieben werden: Auf dem Datenträger ist "
                                                 "kein Platz mehr frei.").arg(name),
                                  Datenbankursache::DatentraegerVoll);
        if (fehler == EROFS || fehler == EACCES || fehler == EPERM)
            throw DatenbankFehler(QStringLiteral("Die Datenbank %1 ist schreibgeschützt: Die Datei oder ihr Verzeichnis "
                                                 "darf nicht beschrieben werden.").arg(name),
                                  Datenbankursache::Schreibgeschuetzt);
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 kann nicht angelegt werden: Unter ihrem Namen liegt schon "
                                             "eine Datei, oder ihr Verzeichnis ist nicht erreichbar.").arg(name),
                              Datenbankursache::NichtZugaenglich);
    }
    quelle.ausfuehren(QStringLiteral("VACUUM INTO ?"), {ziel});
    DatenbankrechteSetzen(ziel);
}
