#include "ZipArchiv.h"

#include "Fehler.h"
#include "Dateischreiber.h"
#include "Eigenverzeichnis.h"
#include "Ortsrechte.h"
#include "Pfade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>
#include <string_view>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace ZipArchiv {

namespace {

QString schreibfehler(const QString& ziel)
{
    return QStringLiteral("Die Sicherungsdatei %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(ziel));
}

QString lesefehler(const QString& archiv)
{
    return QStringLiteral("Die Sicherungsdatei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(archiv));
}

struct Schliessen {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Archiv = std::unique_ptr<zip_t, Schliessen>;

// Whether the member at `pfad` can be read as the write reads it (never waiting at a pipe).
bool lesbar(const QString& pfad)
{
    const int fd = Ortsrechte::Oeffnen(QFile::encodeName(pfad).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

Archiv lesendOeffnen(const QString& archiv)
{
    // Only a regular file at the name itself: a link put at a stand's name would have another
    // file of the user's read (and restored) as the stand, and a pipe would hold the reader.
    const int fd = ::open(Ortsrechte::Griffpfad(archiv).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat s {};
    const int alt = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode) || alt < 0 || ::fcntl(fd, F_SETFL, alt & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    int fehler = 0;
    zip_t* z = zip_fdopen(fd, ZIP_CHECKCONS, &fehler);
    if (z == nullptr)
        ::close(fd);  // the library takes the descriptor only when it opens the archive
    return Archiv(z);
}

// The state the write's callbacks share with libzip.
struct Schreibzustand {
    const Fortschritt* fortschritt = nullptr;
    bool abgebrochen = false;
};

void fortschrittMelden(zip_t*, double anteil, void* zustand)
{
    auto* s = static_cast<Schreibzustand*>(zustand);
    if (!s->abgebrochen && s->fortschritt && *s->fortschritt && !(*s->fortschritt)(anteil))
        s->abgebrochen = true;
}

int abbrechenFragen(zip_t*, void* zustand)
{
    return static_cast<Schreibzustand*>(zustand)->abgebrochen ? 1 : 0;
}

// A member read through its reader as libzip asks for it, once, from the start.
struct Leserquelle {
    const Eintrag* eintrag = nullptr;
    qint64 gelesen = 0;
    zip_error_t fehler{};
};

zip_int64_t leserquelle(void* zustand, void* daten, zip_uint64_t laenge, zip_source_cmd_t befehl)
{
    auto* q = static_cast<Leserquelle*>(zustand);
    switch (befehl) {
    case ZIP_SOURCE_OPEN:
        q->gelesen = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 rest = q->eintrag->groesse - q->gelesen;
        const qint64 n = std::min<qint64>(rest, static_cast<qint64>(std::min<zip_uint64_t>(laenge, 1u << 30)));
        if (n <= 0)
            return 0;
        const qint64 r = q->eintrag->lesen(static_cast<char*>(daten), n, q->gelesen);
        if (r < 0 || (r == 0 && n > 0)) {
            zip_error_set(&q->fehler, ZIP_ER_READ, 0);
            return -1;
        }
        q->gelesen += r;
        return r;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(daten);
        zip_stat_init(st);
        st->size = static_cast<zip_uint64_t>(q->eintrag->groesse);
        st->mtime = std::time(nullptr);
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&q->fehler, daten, laenge);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&q->fehler);
        delete q;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&q->fehler, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

zip_source_t* quelleFuer(zip_t* z, const Eintrag& e)
{
    if (!e.lesen) {
        // Opened now, as the working directory's names are: no link followed (a stand would carry
        // another file of the user's), no pipe waited at, no file of a user outside the stations.
        const int fd = Ortsrechte::Oeffnen(QFile::encodeName(e.pfad).constData(), O_RDONLY);
        if (fd < 0)
            return nullptr;
        FILE* datei = ::fdopen(fd, "rb");
        if (datei == nullptr) {
            ::close(fd);
            return nullptr;
        }
        zip_source_t* quelle = zip_source_filep(z, datei, 0, -1);
        if (quelle == nullptr)
            ::fclose(datei);  // the source owns the stream only once it is made
        return quelle;
    }
    auto* q = new Leserquelle;
    q->eintrag = &e;
    zip_error_init(&q->fehler);
    zip_source_t* quelle = zip_source_function(z, &leserquelle, q);
    if (!quelle) {
        zip_error_fini(&q->fehler);
        delete q;
    }
    return quelle;
}

} // namespace

namespace {

Einsetzhaken& einsetzhaken()
{
    static Einsetzhaken h;
    return h;
}

Einsetzhaken& verzeichnishaken()
{
    static Einsetzhaken h;
    return h;
}

Synchronhaken& synchronhaken()
{
    static Synchronhaken h;
    return h;
}

// fsync, told to the tests' hook. 0 or the errno; a file system that cannot sync (EINVAL) has
// nothing to make durable.
int synchronisieren(int fd)
{
    if (::fsync(fd) != 0 && errno != EINVAL)
        return errno;
    if (const Synchronhaken& haken = synchronhaken())
        haken(fd);
    return 0;
}

// The runtime's error number behind a failure of the library, 0 when it names none.
int fehlernummerAus(const zip_error_t* fehler)
{
    if (zip_error_system_type(fehler) != ZIP_ET_SYS || zip_error_code_system(fehler) == 0)
        return 0;
    return Pfade::FehlernummerAusErrno(zip_error_code_system(fehler));
}

// The name of the directory an archive is written in, beside its target: "<target>.neu-XXXXXX".
QString verzeichnismuster(const QString& ziel) { return ziel + QStringLiteral(".neu-XXXXXX"); }

// The directory of one write: made beside the target (the same file system, so the finished
// archive takes its name in one rename), the owner's only, kept by its handle and removed with
// whatever is left in it. Others may rename in the target's directory: before each step that goes
// by the name the write checks that the name still leads to this very directory.
class Schreibverzeichnis {
public:
    // `ziel` the target through its directory's handle; `anzeige` that directory by its name.
    Schreibverzeichnis(const QString& ziel, const QString& anzeige) : m_dir(verzeichnismuster(ziel)), m_anzeige(anzeige) {}
    bool gueltig() const { return m_dir.gueltig(); }
    bool unveraendert() const { return m_dir.unveraendert(); }
    int handle() const { return m_dir.handle(); }
    // `name` in it, through the handle: what the library opens, makes and renames there.
    QString durchGriff(const QString& name) const { return m_dir.durchGriff(name); }
    // `name` in it by the directory's name (for the tests' hooks only).
    QString datei(const QString& name) const
    {
        return m_anzeige + QLatin1Char('/') + QFileInfo(m_dir.pfad()).fileName() + QLatin1Char('/') + name;
    }
    int fehler() const { return m_dir.fehler(); }

private:
    Pfade::Eigenverzeichnis m_dir;
    QString m_anzeige;
};

// Sets the process's umask for the time of one write and gives the earlier one back.
class Umaske {
public:
    explicit Umaske(mode_t maske) : m_vorher(::umask(maske)) {}
    ~Umaske() { ::umask(m_vorher); }
    Umaske(const Umaske&) = delete;
    Umaske& operator=(const Umaske&) = delete;

private:
    mode_t m_vorher;
};

} // namespace

void EinsetzhakenSetzen(Einsetzhaken haken) { einsetzhaken() = std::move(haken); }

void VerzeichnishakenSetzen(Einsetzhaken haken) { verzeichnishaken() = std::move(haken); }

void SynchronhakenSetzen(Synchronhaken haken) { synchronhaken() = std::move(haken); }

Leser AusDemSpeicher(const QByteArray& inhalt)
{
    return [inhalt](char* puffer, qint64 max, qint64 ab) -> qint64 {
        const qint64 n = std::min<qint64>(max, inhalt.size() - ab);
        if (n <= 0)
            return 0;
        std::copy_n(inhalt.constData() + ab, n, puffer);
        return n;
    };
}

void ResteEntfernen(const QString& ziel)
{
    const QFileInfo info(ziel);
    // Listed and cleaned through the handle where the target lies in the working directory.
    const QDir dir(QFile::decodeName(Ortsrechte::Verzeichnispfad(info.absolutePath())));
    const QString name = QRegularExpression::escape(info.fileName());
    // Files begun by earlier versions beside the target (".neu", ".neu1", the library's own
    // ".neu.XXXXXX"), and the directories of this one (".neu-XXXXXX").
    const QRegularExpression datei(QStringLiteral("\\A%1\\.neu[0-9]*(\\.[A-Za-z0-9]{6})?\\z").arg(name));
    const QRegularExpression verzeichnis(QStringLiteral("\\A%1\\.neu-[A-Za-z0-9]{6}\\z").arg(name));
    // A write still running changes its files all the time; one that has rested a minute was cut off.
    const std::time_t grenze = std::time(nullptr) - 60;
    // No name filter: the target's name may hold the filter's wildcards.
    for (const QString& eintrag : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!eintrag.startsWith(info.fileName() + QStringLiteral(".neu")))
            continue;
        const QString pfad = dir.filePath(eintrag);
        const QByteArray lokal = QFile::encodeName(pfad);
        struct stat st {};
        // lstat: a link is never followed, and not ours to remove; only our own files.
        if (::lstat(lokal.constData(), &st) != 0 || st.st_uid != ::geteuid())
            continue;
        // A file of such a name anyone who may rename it in this directory could also remove; a
        // directory he could rename but not empty goes only with the mark of a write of ours.
        if (S_ISREG(st.st_mode) && datei.match(eintrag).hasMatch()) {
            if (st.st_mtime <= grenze)
                ::unlink(lokal.constData());
        } else if (S_ISDIR(st.st_mode) && verzeichnis.match(eintrag).hasMatch()) {
            Pfade::ResteverzeichnisEntfernen(pfad, [grenze](int handle) { return Pfade::ZuletztGeaendert(handle) <= grenze; });
        }
    }
}

Ergebnis Schreiben(const QString& ziel, const QList<Eintrag>& eintraege, const Fortschritt& fortschritt, Verdichtung verdichtung,
                   int* fehlernummer)
{
    int grundlos = 0;
    int& nummer = fehlernummer ? *fehlernummer : grundlos;
    nummer = 0;
    const auto schreibfehlerWegen = [&nummer](int errnoWert) {
        nummer = errnoWert != 0 ? Pfade::FehlernummerAusErrno(errnoWert) : 0;
        return Ergebnis::Schreibfehler;
    };
    const QFileInfo info(ziel);
    if (!Ortsrechte::VerzeichnispfadAnlegen(info.absolutePath()))
        return schreibfehlerWegen(errno);
    for (const Eintrag& e : eintraege)
        if (!e.lesen && !QFileInfo(Ortsrechte::Durchgriff(e.pfad)).isFile())
            return Ergebnis::Lesefehler;
    // The target's directory is opened once and everything after goes through its handle: a link
    // a station put at its name, or another's directory there, never receives the archive.
    bool fremd = false;
    const int zielGriff = Ortsrechte::ZielverzeichnisOeffnen(info.absolutePath(), &fremd);
    if (zielGriff < 0)
        return fremd ? Ergebnis::FremdesVerzeichnis : schreibfehlerWegen(errno);
    struct Schliessen {
        int fd;
        ~Schliessen() { ::close(fd); }
    } schliessen{zielGriff};
    const QString durchGriff = QStringLiteral("/proc/self/fd/%1/").arg(zielGriff) + info.fileName();
    ResteEntfernen(durchGriff);
    // The library writes a temporary file of its own beside the archive it is given, with the
    // umask's mode, and renames it at the end: both lie in a directory that only the owner can
    // enter, so an archive that holds a whole folder is nobody else's to read while it is written,
    // and a kill leaves it there, closed to others, for the next write to remove.
    const Schreibverzeichnis verzeichnis(durchGriff, info.absolutePath());
    if (!verzeichnis.gueltig())
        return schreibfehlerWegen(verzeichnis.fehler());
    const QString tmp = verzeichnis.datei(info.fileName());
    // The library opens, makes and renames its files by path: one through the directory's handle,
    // so whatever becomes of the directory's name, they lie in the directory made for this write.
    const QByteArray tmpName = QFile::encodeName(verzeichnis.durchGriff(info.fileName()));
    if (const Einsetzhaken& haken = verzeichnishaken())
        haken(QFileInfo(tmp).path());

    // A name that no longer leads to the directory made for this write: someone is at work on it.
    if (!verzeichnis.unveraendert())
        return Ergebnis::Veraendert;
    int fehler = 0;
    zip_t* z = zip_open(tmpName.constData(), ZIP_CREATE | ZIP_EXCL, &fehler);
    if (!z)
        return schreibfehlerWegen(fehler == ZIP_ER_OPEN || fehler == ZIP_ER_TMPOPEN || fehler == ZIP_ER_WRITE ? errno : 0);
    const auto verwerfen = [&](Ergebnis e) {
        zip_discard(z);
        return e;
    };
    for (const Eintrag& e : eintraege) {
        zip_source_t* quelle = quelleFuer(z, e);
        const zip_int64_t index =
            quelle ? zip_file_add(z, e.name.toUtf8().constData(), quelle, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            if (quelle)
                zip_source_free(quelle);
            return verwerfen(Ergebnis::Lesefehler);
        }
        // The library's own default is the strongest level, several times slower for a few
        // percent; level 6 is what the common zip programs write.
        if (verdichtung == Verdichtung::Keine)
            zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        else
            zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
        // Every member holds personal data: unpacked by any program, it is the owner's only.
        zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(S_IFREG | 0600) << 16);
    }
    Schreibzustand zustand{&fortschritt, false};
    if (fortschritt) {
        zip_register_progress_callback_with_state(z, 0.01, &fortschrittMelden, nullptr, &zustand);
        zip_register_cancel_callback_with_state(z, &abbrechenFragen, nullptr, &zustand);
    }
    if (!verzeichnis.unveraendert())
        return verwerfen(Ergebnis::Veraendert);
    // The files are read here, at the close. The library makes its temporary file with the
    // umask's mode: the owner's only, wherever the name should lead meanwhile.
    int geschlossen = 0;
    {
        const Umaske privat(077);
        geschlossen = zip_close(z);
    }
    if (geschlossen != 0) {
        const int grund = zip_error_code_zip(zip_get_error(z));
        const Ergebnis e = zustand.abgebrochen || grund == ZIP_ER_CANCELLED ? Ergebnis::Abgebrochen
                           : grund == ZIP_ER_READ || grund == ZIP_ER_OPEN   ? Ergebnis::Lesefehler
                                                                             : Ergebnis::Schreibfehler;
        if (e == Ergebnis::Schreibfehler)
            nummer = fehlernummerAus(zip_get_error(z));
        return verwerfen(e);
    }
    if (zustand.abgebrochen)
        return Ergebnis::Abgebrochen;
    // From here on through the directory's handle: the archive the library wrote in it, a regular
    // file of the owner's, made the owner's only (in a directory the stations share through their
    // group, that group's, so another station can restore it) and moved from it to its target.
    if (!verzeichnis.unveraendert())
        return Ergebnis::Veraendert;
    const QByteArray name = QFile::encodeName(info.fileName());
    const int fd = ::openat(verzeichnis.handle(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return schreibfehlerWegen(errno);
    struct stat st {};
    const bool eigen = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
        && Ortsrechte::DateiEinrichten(fd, Ortsrechte::VonGriff(zielGriff));
    // Durable before it takes the target's name: the earlier archive is replaced only by a whole
    // one (a file system that defers the allocation reports a full disk only here).
    const int synchron = eigen ? synchronisieren(fd) : 0;
    ::close(fd);
    if (!eigen)
        return Ergebnis::Schreibfehler;
    if (synchron != 0)
        return schreibfehlerWegen(synchron);
    if (const Einsetzhaken& haken = einsetzhaken())
        haken(tmp);
    if (!verzeichnis.unveraendert())
        return Ergebnis::Veraendert;
    if (::renameat(verzeichnis.handle(), name.constData(), zielGriff, name.constData()) != 0)
        return schreibfehlerWegen(errno);
    // And the rename itself: a power cut afterwards finds the new archive under the target's name.
    synchronisieren(zielGriff);
    return Ergebnis::Fertig;
}

void Schreiben(const QString& ziel, const QList<Eintrag>& eintraege, Verdichtung verdichtung)
{
    int nummer = 0;
    switch (Schreiben(ziel, eintraege, Fortschritt(), verdichtung, &nummer)) {
    case Ergebnis::Fertig:
        return;
    case Ergebnis::Lesefehler:
        for (const Eintrag& e : eintraege)
            if (e.lesen || !lesbar(e.pfad))
                throw OrvFehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(e.pfad)));
        throw OrvFehler(schreibfehler(ziel));
    case Ergebnis::Veraendert:
        throw OrvFehler(QStringLiteral("Die Sicherungsdatei %1 wird nicht geschrieben: das Verzeichnis, in dem sie entstand, "
                                       "wurde während des Schreibens umbenannt oder verändert.")
                            .arg(QDir::toNativeSeparators(ziel)));
    case Ergebnis::FremdesVerzeichnis:
        throw OrvFehler(QStringLiteral("Die Sicherungsdatei %1 wird nicht geschrieben: %2.")
                            .arg(QDir::toNativeSeparators(ziel), FremdesVerzeichnisGrund(ziel)));
    default:
        // A full disk is said as such; other causes keep the plain sentence, the clerk can't act on them.
        if (nummer == 61)
            throw OrvFehler(QStringLiteral("Die Sicherungsdatei %1 kann nicht geschrieben werden: %2.")
                                .arg(QDir::toNativeSeparators(ziel), Pfade::Fehlertext(61)));
        throw OrvFehler(schreibfehler(ziel));
    }
}

QString FremdesVerzeichnisGrund(const QString& ziel)
{
    // Why the directory was refused, where the walk to it can tell (its owner, a directory on the
    // way that others may change).
    if (const QString grund = Ortsrechte::ZielverzeichnisAblehnung(); !grund.isEmpty())
        return grund;
    return QStringLiteral("das Verzeichnis %1 wird über einen Verweis erreicht, den ein anderer gelegt haben kann, oder es "
                          "gehört weder Ihnen noch der Gruppe der Stationen, oder jeder Benutzer dieses Rechners kann es ändern")
        .arg(QDir::toNativeSeparators(QFileInfo(ziel).absolutePath()));
}

QList<Mitglied> Inhalt(const QString& archiv)
{
    const Archiv z = lesendOeffnen(archiv);
    if (!z)
        throw OrvFehler(lesefehler(archiv));
    QList<Mitglied> mitglieder;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) != 0)
            throw OrvFehler(lesefehler(archiv));
        Mitglied m;
        m.name = QString::fromUtf8(st.name);
        m.groesse = (st.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(st.size) : 0;
        if (st.valid & ZIP_STAT_MTIME)
            m.geaendert = QDateTime::fromSecsSinceEpoch(st.mtime);
        mitglieder << m;
    }
    return mitglieder;
}

QStringList Namen(const QString& archiv)
{
    QStringList namen;
    for (const Mitglied& m : Inhalt(archiv))
        namen << m.name;
    return namen;
}

bool IstEinfacherName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}

namespace {

// Reads every member to its end (libzip compares the check sum there) and hands its bytes to
// `ziel` when given. The share done is counted in unpacked bytes. A member that unpacks beyond the
// size it declares is a damaged archive (Pruefsummenfehler), found before a byte beyond is used,
// so neither the check nor the unpacking can be made to run on without end.
Ergebnis allesLesen(const QString& archiv, const Fortschritt& fortschritt,
                    const std::function<bool(zip_int64_t index, const QString& name)>& beginnen,
                    const std::function<bool(const char* daten, qint64 anzahl)>& schreiben)
{
    const Archiv z = lesendOeffnen(archiv);
    if (!z)
        return Ergebnis::KeinArchiv;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    qint64 gesamt = 0;
    QStringList namen;
    std::vector<qint64> angegeben;  // each member's declared size; -1 when it declares none
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0)
            return Ergebnis::KeinArchiv;
        const bool mitGroesse = (st.valid & ZIP_STAT_SIZE) && st.size <= zip_uint64_t(std::numeric_limits<qint64>::max());
        angegeben.push_back(mitGroesse ? static_cast<qint64>(st.size) : -1);
        gesamt += mitGroesse ? static_cast<qint64>(st.size) : 0;
        namen << QString::fromUtf8(st.name);
    }
    if (beginnen)
        for (const QString& name : namen)
            if (!IstEinfacherName(name))
                return Ergebnis::UnzulaessigerName;
    qint64 erledigt = 0;
    std::vector<char> puffer(1 << 16);
    for (zip_int64_t i = 0; i < n; ++i) {
        if (beginnen && !beginnen(i, namen[static_cast<int>(i)]))
            return Ergebnis::Schreibfehler;
        zip_file_t* datei = zip_fopen_index(z.get(), static_cast<zip_uint64_t>(i), 0);
        if (!datei)
            return zip_error_code_zip(zip_get_error(z.get())) == ZIP_ER_CRC ? Ergebnis::Pruefsummenfehler
                                                                            : Ergebnis::KeinArchiv;
        qint64 imMitglied = 0;
        for (;;) {
            const zip_int64_t gelesen = zip_fread(datei, puffer.data(), puffer.size());
            if (gelesen < 0) {
                const int grund = zip_error_code_zip(zip_file_get_error(datei));
                zip_fclose(datei);
                return grund == ZIP_ER_CRC || grund == ZIP_ER_ZLIB || grund == ZIP_ER_INCONS ? Ergebnis::Pruefsummenfehler
                                                                                              : Ergebnis::KeinArchiv;
            }
            if (gelesen == 0)
                break;
            // A member that unpacks to more than its directory entry declares is damaged or made to
            // fill the disk (its check sum may well fit the longer data): not a byte beyond is used.
            imMitglied += gelesen;
            if (angegeben[size_t(i)] >= 0 && imMitglied > angegeben[size_t(i)]) {
                zip_fclose(datei);
                return Ergebnis::Pruefsummenfehler;
            }
            if (schreiben && !schreiben(puffer.data(), gelesen)) {
                zip_fclose(datei);
                return Ergebnis::Schreibfehler;
            }
            erledigt += gelesen;
            if (fortschritt && !fortschritt(gesamt > 0 ? static_cast<double>(erledigt) / static_cast<double>(gesamt) : 1.0)) {
                zip_fclose(datei);
                return Ergebnis::Abgebrochen;
            }
        }
        // zip_fclose reports a check sum that did not match at the end of the member.
        const int schluss = zip_fclose(datei);
        if (schluss == ZIP_ER_CRC)
            return Ergebnis::Pruefsummenfehler;
        if (schluss != 0)
            return Ergebnis::KeinArchiv;
    }
    if (fortschritt && !fortschritt(1.0))
        return Ergebnis::Abgebrochen;
    return Ergebnis::Fertig;
}

} // namespace

Ergebnis Pruefen(const QString& archiv, const Fortschritt& fortschritt)
{
    return allesLesen(archiv, fortschritt, {}, {});
}

Ergebnis Auspacken(const QString& archiv, const QString& verzeichnis, const Fortschritt& fortschritt,
                   QStringList* geschrieben, qint64 hoechstens, Pfade::Dateischutz schutz, const Mitgliedsbeobachter& beobachten)
{
    if (geschrieben)
        geschrieben->clear();
    if (hoechstens >= 0) {
        qint64 angegeben = 0;
        try {
            for (const Mitglied& m : Inhalt(archiv))
                angegeben += m.groesse;
        } catch (const std::exception&) {
            angegeben = 0;  // no archive: told by the reading below
        }
        if (angegeben > hoechstens)
            return Ergebnis::ZuGross;
    }
    qint64 entpackt = 0;
    bool zuGross = false;
    QStringList pfade;
    // Each member through the one writer, as a new file of its own (never into one that is there):
    // every piece whole on the disk and made durable before the next member begins.
    std::unique_ptr<Pfade::Dateischreiber> offen;
    const auto schliessen = [&]() -> bool {
        if (!offen)
            return true;
        const bool gut = offen->abschliessen() == 0;
        offen.reset();
        return gut;
    };
    QString mitglied;
    const Ergebnis e = allesLesen(
        archiv, fortschritt,
        [&](zip_int64_t, const QString& name) {
            if (!schliessen())
                return false;
            mitglied = name;
            const QString pfad = QDir(verzeichnis).filePath(name);
            offen = std::make_unique<Pfade::Dateischreiber>(pfad, schutz, Pfade::Dateischreiber::Art::Neu);
            if (offen->fehler() != 0)
                return false;  // a file that was there stays untouched
            pfade << pfad;
            return true;
        },
        [&](const char* daten, qint64 anzahl) {
            entpackt += anzahl;
            if (hoechstens >= 0 && entpackt > hoechstens) {
                zuGross = true;
                return false;
            }
            if (!offen->schreiben(daten, anzahl))
                return false;
            if (beobachten)
                beobachten(mitglied, daten, anzahl);
            return true;
        });
    const bool zuletztGut = schliessen();
    const Ergebnis ergebnis = zuGross ? Ergebnis::ZuGross : e == Ergebnis::Fertig && !zuletztGut ? Ergebnis::Schreibfehler : e;
    if (ergebnis != Ergebnis::Fertig) {
        // What was unpacked into the working directory goes through its held handle.
        for (const QString& p : pfade)
            QFile::remove(Ortsrechte::Durchgriff(p));
        pfade.clear();
    }
    if (geschrieben)
        *geschrieben = pfade;
    return ergebnis;
}

namespace {

struct QuelleFreigeben {
    void operator()(zip_source_t* q) const { zip_source_free(q); }
};

} // namespace

Ergebnis MitgliedLesen(const QByteArray& archiv, const QString& name, QByteArray& inhalt)
{
    inhalt.clear();
    zip_error_t fehler;
    zip_error_init(&fehler);
    // The source does not own the bytes: `archiv` outlives it.
    std::unique_ptr<zip_source_t, QuelleFreigeben> quelle(
        zip_source_buffer_create(archiv.constData(), static_cast<zip_uint64_t>(archiv.size()), 0, &fehler));
    zip_error_fini(&fehler);
    if (!quelle)
        return Ergebnis::KeinArchiv;
    zip_error_init(&fehler);
    zip_t* z = zip_open_from_source(quelle.get(), ZIP_RDONLY | ZIP_CHECKCONS, &fehler);
    zip_error_fini(&fehler);
    if (!z)
        return Ergebnis::KeinArchiv;
    quelle.release();  // the archive owns its source now
    const Archiv offen(z);
    const zip_int64_t index = zip_name_locate(z, name.toUtf8().constData(), 0);
    if (index < 0)
        return Ergebnis::KeinArchiv;
    zip_file_t* datei = zip_fopen_index(z, static_cast<zip_uint64_t>(index), 0);
    if (!datei)
        return zip_error_code_zip(zip_get_error(z)) == ZIP_ER_CRC ? Ergebnis::Pruefsummenfehler : Ergebnis::KeinArchiv;
    std::vector<char> puffer(1 << 16);
    for (;;) {
        const zip_int64_t gelesen = zip_fread(datei, puffer.data(), puffer.size());
        if (gelesen < 0) {
            const int grund = zip_error_code_zip(zip_file_get_error(datei));
            zip_fclose(datei);
            inhalt.clear();
            return grund == ZIP_ER_CRC || grund == ZIP_ER_ZLIB || grund == ZIP_ER_INCONS ? Ergebnis::Pruefsummenfehler
                                                                                          : Ergebnis::KeinArchiv;
        }
        if (gelesen == 0)
            break;
        inhalt.append(puffer.data(), static_cast<qsizetype>(gelesen));
    }
    const int schluss = zip_fclose(datei);
    if (schluss != 0) {
        inhalt.clear();
        return schluss == ZIP_ER_CRC ? Ergebnis::Pruefsummenfehler : Ergebnis::KeinArchiv;
    }
    return Ergebnis::Fertig;
}

QByteArray ArchivMitEinemMitglied(const QString& name, const QByteArray& inhalt)
{
    const QString kFehler = QStringLiteral("Das Archiv mit %1 kann nicht angelegt werden.").arg(name);
    zip_error_t fehler;
    zip_error_init(&fehler);
    zip_source_t* ziel = zip_source_buffer_create(nullptr, 0, 0, &fehler);
    zip_error_fini(&fehler);
    if (!ziel)
        throw OrvFehler(kFehler);
    zip_source_keep(ziel);  // read back after the archive is closed
    std::unique_ptr<zip_source_t, QuelleFreigeben> halter(ziel);
    zip_error_init(&fehler);
    zip_t* z = zip_open_from_source(ziel, ZIP_TRUNCATE, &fehler);
    zip_error_fini(&fehler);
    if (!z)
        throw OrvFehler(kFehler);
    zip_source_t* daten = zip_source_buffer(z, inhalt.constData(), static_cast<zip_uint64_t>(inhalt.size()), 0);
    if (!daten || zip_file_add(z, name.toUtf8().constData(), daten, ZIP_FL_ENC_UTF_8) < 0) {
        if (daten)
            zip_source_free(daten);
        zip_discard(z);
        throw OrvFehler(kFehler);
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        throw OrvFehler(kFehler);
    }
    QByteArray ergebnis;
    if (zip_source_open(ziel) != 0)
        throw OrvFehler(kFehler);
    std::vector<char> puffer(1 << 16);
    for (;;) {
        const zip_int64_t n = zip_source_read(ziel, puffer.data(), puffer.size());
        if (n < 0) {
            zip_source_close(ziel);
            throw OrvFehler(kFehler);
        }
        if (n == 0)
            break;
        ergebnis.append(puffer.data(), static_cast<qsizetype>(n));
    }
    zip_source_close(ziel);
    return ergebnis;
}

} // namespace ZipArchiv
