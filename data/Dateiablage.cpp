#include "data/Dateiablage.h"

#include "data/Datenbank.h"
#include "platform/Dateischreiber.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSchritt = QStringLiteral("Datei erstellen");

std::function<void(const QString&)>& haken()
{
    static std::function<void(const QString&)> h;
    return h;
}

void halt(const QString& schritt)
{
    if (haken())
        haken()(schritt);
}

// Every name of the working directory is reached through the handle it is held by (the run's note,
// its new file and its target there): where the name and the handle part, the file lands in the
// folder the run commits to.
QByteArray name(const QString& pfad) { return Ortsrechte::Griffpfad(pfad); }

// Why a file of the run cannot be written, with what stood in the way (`fehler`, the errno of the
// step): a directory on the way that the walk refused (its words name it), a link at the name, or
// the system's cause; the clerk cannot mend what he is not told.
QString schreibfehler(const QString& pfad, int fehler)
{
    const QString text = QStringLiteral("Die Datei %1 kann nicht geschrieben werden").arg(QDir::toNativeSeparators(pfad));
    if (const QString weg = Ortsrechte::Wegablehnung(); !weg.isEmpty())
        return text + QStringLiteral(". ") + weg;
    switch (fehler) {
    case 0:
        return text + u'.';
    case ELOOP:
        return text + QStringLiteral(": An ihrer Stelle steht ein Verweis, dem Orv-Lohn nicht folgt.");
    case EEXIST:
        return text + QStringLiteral(": An ihrer Stelle steht schon eine Datei, die Orv-Lohn nicht angelegt hat.");
    default:
        return text + QStringLiteral(": %1.").arg(Pfade::Fehlertext(Pfade::FehlernummerAusErrno(fehler)));
    }
}

bool allesSchreiben(int fd, const QByteArray& bytes)
{
    qsizetype n = 0;
    while (n < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.constData() + n, size_t(bytes.size() - n));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        n += w;
    }
    return ::fsync(fd) == 0;
}

// Whether the path still names the file open at `fd` (nobody removed or replaced it).
bool dieselbe(int fd, const QString& pfad)
{
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::stat(name(pfad).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QDateTime geschriebenAm(const QString& pfad)
{
    struct stat s {};
    if (::stat(name(pfad).constData(), &s) != 0)
        return QDateTime::currentDateTime();
    return QDateTime::fromMSecsSinceEpoch(qint64(s.st_mtim.tv_sec) * 1000 + s.st_mtim.tv_nsec / 1000000);
}

bool vorhanden(const QString& pfad)
{
    struct stat s {};
    return ::lstat(name(pfad).constData(), &s) == 0;
}

// Whether `pfad` is a file with a second name elsewhere (a hard link): no earlier output of a run.
// A station may have linked any file of the user's that it can name to the output's name; set
// aside under a dated name, its bytes would pass for an earlier exchange or payment file and be
// sent or copied as one.
bool mitZweitemNamen(const QString& pfad)
{
    struct stat s {};
    return ::lstat(Ortsrechte::Griffpfad(pfad).constData(), &s) == 0 && S_ISREG(s.st_mode) && s.st_nlink != 1;
}

// Removes the name `pfad` of a file with a second name, through the handle of its directory (in the
// working directory, the one it is held by), and only while it still names such a file: the bytes
// stay under the other name, nothing of them is opened or kept here. True when the name is gone.
bool zweitenNamenEntfernen(const QString& pfad)
{
    const QFileInfo info(pfad);
    const int dir = ::open(Ortsrechte::Verzeichnispfad(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    const QByteArray blatt = name(info.fileName());
    struct stat s {};
    bool weg = false;
    if (::fstatat(dir, blatt.constData(), &s, AT_SYMLINK_NOFOLLOW) != 0)
        weg = errno == ENOENT;
    else if (S_ISREG(s.st_mode) && s.st_nlink != 1)
        weg = ::unlinkat(dir, blatt.constData(), 0) == 0 || errno == ENOENT;
    else
        errno = EEXIST;
    const int e = errno;
    ::close(dir);
    errno = e;
    return weg;
}

// The earlier file under its dated name, the new one in its place. Neither rename replaces a file:
// one that appeared at the target after the run's question (after its check, even after its
// commit) is moved aside under its own dated name as the earlier one is, never renamed over; the
// name given back is that of the file that stood at the target last. A file with a second name
// at the target is neither kept nor read: only that name of it is removed.
void insZiel(const QString& neu, const QString& ziel, QString& beiseite)
{
    for (int versuch = 0;; ++versuch) {
        if (vorhanden(ziel)) {
            halt(QStringLiteral("Beiseite"));
            // A file with a second name is no earlier file of the run: it is not kept beside the new
            // one, only its name here goes (a name that meanwhile holds something else: EEXIST,
            // judged again).
            bool erledigt;
            if (mitZweitemNamen(ziel)) {
                erledigt = zweitenNamenEntfernen(ziel);
            } else {
                const QString b = Dateiablage::BeiseiteNameVon(ziel);
                erledigt = Pfade::UmbenennenOhneErsetzen(ziel, b);
                if (erledigt)
                    beiseite = b;
            }
            if (!erledigt && ((errno != EEXIST && errno != ENOENT) || versuch >= 10))
                throw OrvFehler(QStringLiteral("Die bisherige Datei %1 kann nicht umbenannt werden. Die neue Datei liegt als %2 "
                                               "daneben und wird beim nächsten Öffnen an ihren Platz gebracht.")
                                    .arg(QDir::toNativeSeparators(ziel), QDir::toNativeSeparators(neu)),
                                kSchritt);
        }
        halt(QStringLiteral("Umbenennen"));
        if (Pfade::UmbenennenOhneErsetzen(neu, ziel))
            return;
        // Another file took the name meanwhile: it is moved aside in turn.
        if (errno != EEXIST || versuch >= 10)
            throw OrvFehler(QStringLiteral("Die Datei %1 kann nicht nach %2 umbenannt werden. Sie wird beim nächsten Öffnen an "
                                           "ihren Platz gebracht.")
                                .arg(QDir::toNativeSeparators(neu), QDir::toNativeSeparators(ziel)),
                            kSchritt);
    }
}

// A note this user may not open: another user's, which that user's program settles when it
// opens the window or the folder again.
const QString kUnzugaenglich = QStringLiteral("Er gehört einem anderen Benutzer und ist für Sie nicht zugänglich; er wird "
                                              "erledigt, sobald dieser Benutzer das Fenster wieder öffnet.");

// Whether `pfad` lies in one of `verzeichnisse` once links and ".." are resolved; a path that
// is itself a link does not (what it points to could lie anywhere).
bool liegtIn(const QString& pfad, const QStringList& verzeichnisse)
{
    const QFileInfo info(pfad);
    struct stat s {}, ort {};
    if (!info.isAbsolute() || info.fileName().isEmpty() || info.fileName() == QLatin1String(".")
        || info.fileName() == QLatin1String("..") || (::lstat(name(pfad).constData(), &s) == 0 && S_ISLNK(s.st_mode)))
        return false;
    // The same directory: the same device and inode, each asked through the handle where it lies
    // in the working directory.
    if (::stat(name(info.absolutePath()).constData(), &ort) != 0 || !S_ISDIR(ort.st_mode))
        return false;
    for (const QString& v : verzeichnisse) {
        struct stat d {};
        if (!v.isEmpty() && ::stat(name(v).constData(), &d) == 0 && d.st_dev == ort.st_dev && d.st_ino == ort.st_ino)
            return true;
    }
    return false;
}

// Whether `pfad` is missing or a regular file of the user `wer` (not a link).
bool eigeneOderKeine(const QString& pfad, uid_t wer)
{
    struct stat s {};
    if (::lstat(name(pfad).constData(), &s) != 0)
        return errno == ENOENT;
    return S_ISREG(s.st_mode) && s.st_uid == wer;
}

// Why the note open at `fd` (at `vermerk`) may have been written by someone other than a run of a
// station, "" when it can only be a station's: one of this user's with exactly 0600 or, in a
// directory shared through its group, with exactly the group's mode (0660) and the directory's
// group, as the run writes it there; or another user's written so in a directory whose group may
// write in it and nobody else (only its members make files there). Said by its cause, the owner
// or the mode, so the clerk knows what to have checked.
QString nichtVonEinerStation(const struct stat& s, const QString& vermerk)
{
    if (!S_ISREG(s.st_mode))
        return QStringLiteral("Er ist keine gewöhnliche Datei.");
    const mode_t rechte = s.st_mode & 07777;
    const bool eigene = s.st_uid == ::geteuid();
    if (eigene && rechte == 0600)
        return {};
    const QString verzeichnis = QFileInfo(vermerk).absolutePath();
    const Ortsrechte::Ort ort = Ortsrechte::VonVerzeichnis(verzeichnis);
    const bool derGruppe = rechte == 0660 && ort.gruppe && s.st_gid == ort.gid;
    // Our own note as the group rule wrote it; another station's only where no outsider makes files.
    if (derGruppe && (eigene || Ortsrechte::NurDerGruppeSchreibbar(verzeichnis)))
        return {};
    const QString modus = QStringLiteral("%1").arg(uint(rechte), 4, 8, QLatin1Char('0'));
    if (!eigene && derGruppe)
        return QStringLiteral("Er gehört dem Benutzer %1, und in seinem Verzeichnis können auch andere als die Stationen "
                              "Dateien anlegen.")
            .arg(Ortsrechte::Benutzername(s.st_uid));
    if (!eigene)
        return QStringLiteral("Er gehört dem Benutzer %1, nicht Ihnen (Rechte %2).").arg(Ortsrechte::Benutzername(s.st_uid), modus);
    if ((rechte & 077) != 0)
        return QStringLiteral("Er darf auch von anderen Benutzern gelesen oder geändert werden (Rechte %1).").arg(modus);
    return QStringLiteral("Er hat nicht die Rechte, mit denen Orv-Lohn ihn anlegt (Rechte %1 statt 0600).").arg(modus);
}

// The one check of a note before anything is done with it, at the start's clean-up as at the
// window's settling: a note is written by a station's run only (nichtVonEinerStation: no user outside
// the stations can have written it), and it names the run's target in one of the directories the run writes to and
// the new file beside it under the name the run gives it ("<ziel>.neu<N>"), a file of the note's
// owner.
// Anything else (a note planted or changed in the shared working directory) is refused: the
// reason, "" when the note is sound.
QString vermerkPruefen(int fd, const QString& vermerk, const QJsonObject& o, const QStringList& verzeichnisse)
{
    struct stat s {};
    if (::fstat(fd, &s) != 0)
        return QStringLiteral("%1.").arg(Pfade::Fehlertext(Pfade::FehlernummerAusErrno(errno)));
    if (const QString grund = nichtVonEinerStation(s, vermerk); !grund.isEmpty())
        return grund;
    const QString ziel = o.value(QStringLiteral("ziel")).toString();
    const QString neu = o.value(QStringLiteral("neu")).toString();
    // A note of ours that names no file (it cannot be read) has nothing to do: it only goes.
    if (ziel.isEmpty() || neu.isEmpty())
        return {};
    // A link at the target is named as one: it lies in the directory, but leads anywhere.
    struct stat z {};
    if (::lstat(name(ziel).constData(), &z) == 0 && S_ISLNK(z.st_mode))
        return QStringLiteral("Die genannte Datei %1 ist ein Verweis, dem Orv-Lohn nicht folgt.").arg(QDir::toNativeSeparators(ziel));
    if (!liegtIn(ziel, verzeichnisse))
        return QStringLiteral("Die genannte Datei %1 liegt nicht im Ausgabeverzeichnis.").arg(QDir::toNativeSeparators(ziel));
    // The new file is the one the note's run made: a file of the note's owner.
    if (!Pfade::IstNameNeben(ziel, neu) || !eigeneOderKeine(neu, s.st_uid))
        return QStringLiteral("Die neue Datei %1 ist keine Datei, die Orv-Lohn neben %2 anlegt.")
            .arg(QDir::toNativeSeparators(neu), QDir::toNativeSeparators(ziel));
    return {};
}

// The message that a note stays as it is, naming it.
OrvMeldung verweigert(const QString& vermerk, const QString& grund)
{
    // No invitation to remove it: a sound note of another station may be all that puts that
    // station's file in place.
    return OrvMeldung(QStringLiteral("Der Vermerk %1 über eine früher erstellte Datei wird nicht ausgeführt: %2 Er bleibt "
                                     "unverändert liegen, es wurde keine Datei verschoben oder gelöscht.")
                          .arg(QDir::toNativeSeparators(vermerk), grund),
                      vb::vbExclamation, kSchritt);
}

// Opens, locks and reads the note at `vermerk`; -1 when there is none or its run still lives. A
// link in its place is not followed (-2); a note this user may not open is another user's (-3).
int vermerkOeffnen(const QString& vermerk, QJsonObject& o)
{
    const int fd = ::open(name(vermerk).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? -2 : errno == EACCES || errno == EPERM ? -3 : -1;
    // A living run holds it; another station settling it now too.
    if (!Pfade::DateiSperren(fd) || !dieselbe(fd, vermerk)) {
        ::close(fd);
        return -1;
    }
    QByteArray inhalt;
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        inhalt.append(puffer, n);
    }
    o = QJsonDocument::fromJson(inhalt).object();
    return fd;
}

} // namespace

void Dateiablage::HaltepunktSetzen(std::function<void(const QString&)> h) { haken() = std::move(h); }

Dateiablage::Stand Dateiablage::StandLesen(const QString& pfad)
{
    struct stat s {};
    if (::stat(name(pfad).constData(), &s) != 0)
        return {};
    return {true, qint64(s.st_size), qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec, quint64(s.st_ino)};
}

QString Dateiablage::BeiseiteName(const QString& ziel, const QDateTime& geschrieben)
{
    const QFileInfo info(ziel);
    const QString suffix = info.suffix();
    const QString stamm = QFileInfo(info.fileName()).completeBaseName() + u' '
        + geschrieben.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    for (int i = 1;; ++i) {
        QString n = stamm + (i == 1 ? QString() : QStringLiteral(" (%1)").arg(i));
        if (!suffix.isEmpty())
            n += u'.' + suffix;
        const QString p = info.absoluteDir().filePath(n);
        // A link that leads nowhere holds its name too (the rename that follows replaces nothing).
        if (!vorhanden(p))
            return p;
    }
}

QString Dateiablage::BeiseiteNameVon(const QString& ziel)
{
    if (mitZweitemNamen(ziel))
        return QString();
    return BeiseiteName(ziel, geschriebenAm(ziel));
}

Dateiablage::Dateiablage(QString vermerk, QString ziel, std::optional<Stand> gefragt)
    : m_vermerk(std::move(vermerk)), m_ziel(std::move(ziel)), m_gefragt(gefragt)
{
    if (vorhanden(m_vermerk))
        throw OrvFehler(QStringLiteral("Eine früher erstellte Datei ist noch nicht an ihrem Platz (%1). Bitte öffnen Sie das Fenster "
                                       "erneut; sie wird dabei abgeschlossen.")
                            .arg(QDir::toNativeSeparators(m_vermerk)),
                        kSchritt);
    if (!m_gefragt)
        m_gefragt = StandLesen(m_ziel);
    Pfade::ResteNebenEntfernen(m_ziel);
    Pfade::ResteNebenEntfernen(m_vermerk);
    m_neu = TemporaereDateiNeben(m_ziel);
}

Dateiablage::~Dateiablage()
{
    if (!m_eingesetzt) {
        ::unlink(name(m_neu).constData());
        if (m_vermerkFd >= 0)
            ::unlink(name(m_vermerk).constData());
    }
    if (m_vermerkFd >= 0)
        ::close(m_vermerkFd);
    if (m_neuFd >= 0)
        ::close(m_neuFd);
}

void Dateiablage::vermerkSchreiben(const QJsonObject& o)
{
    // Made complete and locked under another name, so that the note appears already held; it
    // replaces the run's earlier note in one step.
    // Not the one writer: the note must stay open and locked for the life of the run (a lock of an
    // open file description), which a writer that closes its file cannot give; the bytes are
    // written whole and synced here as the one writer does.
    const QString tmp = TemporaereDateiNeben(m_vermerk);
    const int fd = ::open(name(tmp).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw OrvFehler(schreibfehler(tmp, errno), kSchritt);
    // Exactly 0600 whatever the umask, or exactly the group's 0660 of a directory the stations
    // share through their group (so another station settles it once this run is gone): the
    // settling trusts no other note.
    if (!Ortsrechte::DateiEinrichten(fd, Ortsrechte::FuerDatei(m_vermerk)) || !Pfade::DateiSperren(fd) || !allesSchreiben(fd, QJsonDocument(o).toJson(QJsonDocument::Compact))
        || ::rename(name(tmp).constData(), name(m_vermerk).constData()) != 0) {
        const int fehler = errno;
        ::close(fd);
        ::unlink(name(tmp).constData());
        throw OrvFehler(schreibfehler(m_vermerk, fehler), kSchritt);
    }
    if (m_vermerkFd >= 0)
        ::close(m_vermerkFd);
    m_vermerkFd = fd;
}

void Dateiablage::schreiben(const QByteArray& bytes)
{
    // The note names the new file before it exists: a run killed before its check leaves a note
    // that the next opening, or the next start, settles by removing the file, wherever the user
    // chose to write it.
    QJsonObject begonnen;
    begonnen.insert(QStringLiteral("ziel"), m_ziel);
    begonnen.insert(QStringLiteral("neu"), m_neu);
    vermerkSchreiben(begonnen);
    halt(QStringLiteral("Datei"));
    // The exchange and payment files hold personal data: owner-only, like every such file. Not the
    // one writer: the file stays open and locked until it is in place (see below), and it is put
    // in place with the commit, not at once; written whole and synced as the one writer does.
    const int fd = ::open(name(m_neu).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw OrvFehler(schreibfehler(m_ziel, errno), kSchritt);
    // In a directory the stations share through their group, the group's: the settling of another
    // station puts it in place.
    Ortsrechte::DateiEinrichten(fd, Ortsrechte::FuerDatei(m_neu));
    // Locked, and kept open, until it is in place: a lock of an open file description ends with
    // its last close, and another station's run removes an unlocked "*.neu" as a remnant.
    const bool ok = Pfade::DateiSperren(fd) && allesSchreiben(fd, bytes) && dieselbe(fd, m_neu);
    if (!ok) {
        const int fehler = errno;
        ::close(fd);
        throw OrvFehler(schreibfehler(m_ziel, fehler), kSchritt);
    }
    m_neuFd = fd;
}

void Dateiablage::vormerken(const QJsonObject& pruefung)
{
    halt(QStringLiteral("Vermerk"));
    if (StandLesen(m_ziel) != *m_gefragt)
        throw OrvMeldung(QStringLiteral("Die Datei '%1' wurde inzwischen bereits von einer anderen Station erstellt oder geändert. Sie "
                                        "bleibt unverändert; es wurde nichts geschrieben. Bitte erstellen Sie die Datei erneut.")
                             .arg(QFileInfo(m_ziel).fileName()),
                         vb::vbExclamation);
    QJsonObject o;
    o.insert(QStringLiteral("ziel"), m_ziel);
    o.insert(QStringLiteral("neu"), m_neu);
    o.insert(QStringLiteral("pruefung"), pruefung);
    vermerkSchreiben(o);
}

QString Dateiablage::einsetzen()
{
    // The commit has gone through: from here the note stays until the file is in place.
    m_eingesetzt = true;
    QString beiseite;
    insZiel(m_neu, m_ziel, beiseite);
    ::unlink(name(m_vermerk).constData());
    ::close(m_vermerkFd);
    m_vermerkFd = -1;
    ::close(m_neuFd);
    m_neuFd = -1;
    return beiseite;
}

bool Dateiablage::Aufloesen(const QString& vermerk, const QStringList& verzeichnisse,
                           const std::function<bool(const QJsonObject&)>& bestaetigt)
{
    QJsonObject o;
    const int fd = vermerkOeffnen(vermerk, o);
    if (fd == -2)
        throw verweigert(vermerk, QStringLiteral("An seiner Stelle steht ein Verweis, dem Orv-Lohn nicht folgt."));
    if (fd == -3)
        throw verweigert(vermerk, kUnzugaenglich);
    if (fd < 0)
        return false;
    if (const QString grund = vermerkPruefen(fd, vermerk, o, verzeichnisse); !grund.isEmpty()) {
        ::close(fd);
        throw verweigert(vermerk, grund);
    }
    const QString ziel = o.value(QStringLiteral("ziel")).toString();
    const QString neu = o.value(QStringLiteral("neu")).toString();
    bool erledigt = true;
    if (ziel.isEmpty() || neu.isEmpty()) {
        // Nothing named, nothing to settle.
    } else if (!o.contains(QStringLiteral("pruefung"))) {
        // The run ended before its check: the database is not asked.
        ::unlink(name(neu).constData());
    } else if (bestaetigt(o.value(QStringLiteral("pruefung")).toObject())) {
        // The database holds the run: its file is put in place and never removed. What cannot be
        // put in place is said; the note then stays, and the next opening tries again.
        if (vorhanden(neu)) {
            try {
                QString beiseite;
                insZiel(neu, ziel, beiseite);
            } catch (const OrvFehler&) {
                ::close(fd);
                throw OrvMeldung(QStringLiteral("Die Datei %1 eines abgeschlossenen Laufs kann nicht an ihren Platz %2 gebracht "
                                                "werden. Sie bleibt unverändert liegen; beim nächsten Öffnen wird es erneut "
                                                "versucht.")
                                     .arg(QDir::toNativeSeparators(Ortsrechte::Klarname(neu)),
                                          QDir::toNativeSeparators(Ortsrechte::Klarname(ziel))),
                                 vb::vbExclamation, kSchritt);
            }
        } else if (!vorhanden(ziel)) {
            // Neither the new file nor one at its place: nothing of the run is left to put there.
            ::unlink(name(vermerk).constData());
            ::close(fd);
            throw OrvMeldung(QStringLiteral("Die Datei %1 eines abgeschlossenen Laufs ist nicht mehr vorhanden und kann nicht an "
                                            "ihren Platz %2 gebracht werden. Bitte erstellen Sie die Datei erneut.")
                                 .arg(QDir::toNativeSeparators(Ortsrechte::Klarname(neu)),
                                      QDir::toNativeSeparators(Ortsrechte::Klarname(ziel))),
                             vb::vbExclamation, kSchritt);
        }
    } else {
        ::unlink(name(neu).constData());
    }
    if (erledigt)
        ::unlink(name(vermerk).constData());
    ::close(fd);
    return erledigt;
}

QString Dateiablage::Vermerkpfad(const QString& datenbank)
{
    return datenbank + QStringLiteral(".Ablage");
}

void Dateiablage::ResteEntfernen(const QString& vermerk, const QStringList& verzeichnisse)
{
    QJsonObject o;
    if (const int fd = vermerkOeffnen(vermerk, o); fd >= 0) {
        // A note with its check waits for the window that can ask the database; one that fails
        // the check stays for the window to name it.
        if (!o.contains(QStringLiteral("pruefung")) && vermerkPruefen(fd, vermerk, o, verzeichnisse).isEmpty()) {
            if (const QString neu = o.value(QStringLiteral("neu")).toString(); !neu.isEmpty())
                ::unlink(name(neu).constData());
            ::unlink(name(vermerk).constData());
        }
        ::close(fd);
    }
    // A note cut off while it was written, under the name it is made under.
    Pfade::ResteNebenEntfernen(vermerk);
}
