#include "data/InterneSicherung.h"

#include "data/Dateisperre.h"
#include "data/Datenbank.h"
#include "data/DatenbankAbbild.h"
#include "data/basDatenbanken.h"
#include "platform/Dateischreiber.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/ZipArchiv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace InterneSicherung {

namespace {

// Whether a living process holds the lock of the backup directory open at `handle`: its marker
// looked at through the handle, never through a link; a marker that is no regular file of its own
// (a pipe someone put there) counts as held, so the directory stays.
bool sperreGehalten(int handle)
{
    const int fd = ::openat(handle, kSperrmarke, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;
    struct stat st {};
    const bool gehalten = ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || Pfade::FremdGesperrt(fd);
    ::close(fd);
    return gehalten;
}

} // namespace

QString Archivname(int16_t ordner, QChar stand, int16_t jahr)
{
    return QStringLiteral("IntSicherung/") + (jahr == 2001 ? QString() : QStringLiteral("E"))
        + QStringLiteral("%1").arg(ordner, 3, 10, QLatin1Char('0')) + stand + QStringLiteral(".SIC");
}

QString Statusdateiname(int16_t ordner, int16_t jahr)
{
    QString name = basDatenbanken::OrdnerDBDateiname(ordner, jahr);
    name.chop(4);  // ".mdb"
    return name + QStringLiteral(".Dat");
}

Zwischenverzeichnis::Zwischenverzeichnis(const QString& in, const QString& praefix)
    : m_dir(in + praefix + QStringLiteral("-XXXXXX"))
{
    if (!m_dir.gueltig())
        return;
    // An empty mark that only carries the lock; no content is written (not the one writer's case).
    m_sperre = ::openat(m_dir.handle(), kSperrmarke, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_sperre < 0) {
        m_fehler = errno;
        return;
    }
    // Readable by the stations' group (where the directory is opened to them), so that another
    // station can tell whether the process that holds the lock still lives.
    ::fchmod(m_sperre, 0640);
    if (!Pfade::DateiSperren(m_sperre)) {
        m_fehler = errno != 0 ? errno : EAGAIN;
        ::close(m_sperre);
        m_sperre = -1;
    }
}

Zwischenverzeichnis::~Zwischenverzeichnis()
{
    // The directory goes first, then the lock: a cleaner never finds it unlocked and half removed.
    // It goes through the handle kept since it was made: a name renamed aside meanwhile, or
    // swapped for a link, leads nobody's removal elsewhere.
    m_dir.entfernen();
    if (m_sperre >= 0)
        ::close(m_sperre);
}

void Zwischenverzeichnis::behalten()
{
    m_dir.behalten();
    if (m_sperre >= 0)
        ::close(m_sperre);
    m_sperre = -1;
}

void Schreiben(const QString& arbeitsverzeichnis, int16_t ordner, int16_t jahr, QChar stand)
{
    // Nothing is built on a folder a restore's record names: its database and status file may be
    // of two stands, and a stand of them brought back later would be half again, with no record.
    if (const QString offen = OffeneRuecksicherung(arbeitsverzeichnis, ordner, jahr); !offen.isEmpty())
        throw OrvMeldung(offen, vb::vbExclamation);
    const QString db = basDatenbanken::OrdnerDBDateiname(ordner, jahr);
    const QString status = Statusdateiname(ordner, jahr);
    // The database goes into the archive straight from its file, read in one transaction: a
    // snapshot first would write it twice. Other stations wait to write for that time, as long as
    // a copy of the file takes.
    Datenbank quelle(arbeitsverzeichnis + db);
    const DatenbankAbbild abbild(quelle);
    // The status file as it is under the lock, from memory: no copy of it is written anywhere.
    // Read as every name of the working directory is: no link followed, no pipe waited at.
    const int fd = Ortsrechte::Oeffnen(QFile::encodeName(arbeitsverzeichnis + status).constData(), O_RDONLY);
    QFile statusdatei;
    const bool offen = fd >= 0 && statusdatei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (fd >= 0 && !offen)
        ::close(fd);
    const QByteArray statusinhalt = offen ? statusdatei.readAll() : QByteArray();
    if (!offen || statusdatei.error() != QFileDevice::NoError)
        throw OrvFehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden.")
                            .arg(QDir::toNativeSeparators(arbeitsverzeichnis + status)));
    statusdatei.close();
    ZipArchiv::Eintrag datenbank{db, arbeitsverzeichnis + db};
    datenbank.lesen = [&abbild](char* puffer, qint64 max, qint64 ab) { return abbild.lesen(puffer, max, ab); };
    datenbank.groesse = abbild.groesse();
    ZipArchiv::Eintrag statuseintrag{status, arbeitsverzeichnis + status};
    statuseintrag.lesen = ZipArchiv::AusDemSpeicher(statusinhalt);
    statuseintrag.groesse = statusinhalt.size();
    // Stored, not deflated: a stand is written after every few stores of a run and read back only
    // after a mishap, so the time of the run weighs more than the room of the three stands.
    ZipArchiv::Schreiben(arbeitsverzeichnis + Archivname(ordner, stand, jahr), {datenbank, statuseintrag},
                         ZipArchiv::Verdichtung::Keine);
}

namespace {

const QString kAnwendung = QStringLiteral("Orv");
const QString kGemerkte = QStringLiteral("Ruecksicherungen");

// One remembered restore: its record's path, its words, the database and the restored one's
// device and inode, separated by tabs (no path of the program holds one).
struct Gemerkt {
    QString schluessel, vermerk, beschreibung, datenbank;
    qulonglong geraet = 0, knoten = 0;
};

std::vector<Gemerkt> gemerkte()
{
    std::vector<Gemerkt> alle;
    try {
        for (const auto& [schluessel, wert] : Einstellungsspeicher::GetAllSettings(kAnwendung, kGemerkte)) {
            const QStringList f = wert.split(u'\t');
            if (f.size() == 5)
                alle.push_back({schluessel, f[0], f[1], f[2], f[3].toULongLong(), f[4].toULongLong()});
        }
    } catch (const std::exception&) {
        // An unreadable settings file remembers nothing.
    }
    return alle;
}

// Under the record's own name (its random part makes it unique).
QString schluesselVon(const QString& vermerk) { return QFileInfo(vermerk).fileName(); }

bool imVerzeichnis(const QString& vermerk, const QString& verzeichnis)
{
    return QDir::cleanPath(QFileInfo(vermerk).path()) == QDir::cleanPath(verzeichnis);
}

} // namespace

void RuecksicherungMerken(const QString& vermerk, const QString& beschreibung, const QString& datenbank, dev_t geraet,
                          ino_t knoten)
{
    try {
        Einstellungsspeicher::SaveSetting(kAnwendung, kGemerkte, schluesselVon(vermerk),
                                          QStringList{vermerk, beschreibung, datenbank, QString::number(qulonglong(geraet)),
                                                      QString::number(qulonglong(knoten))}
                                              .join(u'\t'));
    } catch (const std::exception&) {
        // Without the memory the clerk only misses the word at the next start.
    }
}

void RuecksicherungVergessen(const QString& vermerk)
{
    try {
        Einstellungsspeicher::DeleteSetting(kAnwendung, kGemerkte, schluesselVon(vermerk));
    } catch (const std::exception&) {
    }
}

QStringList AnderswoAbgeschlossene(const QString& verzeichnis)
{
    QStringList neu;
    // A restore of this station's whose record is gone before this station settled anything:
    // another station settled it, by what stood at each name.
    for (const Gemerkt& g : gemerkte()) {
        if (!imVerzeichnis(g.vermerk, verzeichnis) || Ortsrechte::Vorhanden(g.vermerk))
            continue;
        struct stat st {};
        const bool zurueckgeholt = Ortsrechte::Dateistand(g.datenbank, st) && qulonglong(st.st_dev) == g.geraet
            && qulonglong(st.st_ino) == g.knoten;
        neu << (zurueckgeholt ? QStringLiteral("%1 auf dieser Station wurde unterbrochen; eine andere Station hat sie "
                                               "inzwischen abgeschlossen: Es gelten die zurückgeholten Dateien.")
                                    .arg(g.beschreibung)
                              : QStringLiteral("%1 auf dieser Station wurde unterbrochen; eine andere Station hat sie "
                                               "inzwischen nach dem, was schon ersetzt war, abgeschlossen oder rückgängig "
                                               "gemacht. Bitte prüfen Sie den Ordner und wiederholen Sie die Rücksicherung, "
                                               "wo sie fehlt.")
                                    .arg(g.beschreibung));
        RuecksicherungVergessen(g.vermerk);
    }
    return neu;
}

QStringList UnterbrocheneAbschliessen(const QString& verzeichnis)
{
    // A record that stays (one that cannot be read, or settled only by the clerk) is told once per
    // process: the start and the folder's opening right after it ask both.
    static QSet<QString> gesagt;
    // This user's own records, listed through the held handle: one this station settles now is
    // told here, and its memory goes (the settings are touched only then).
    const QDir dir(Ortsrechte::Durchgriff(verzeichnis));
    const auto eigene = [&] {
        QStringList namen;
        for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.Ersetzung")}, QDir::Files | QDir::Hidden | QDir::System))
            if (info.ownerId() == ::geteuid())
                namen << info.fileName();
        return namen;
    };
    const QStringList vorher = eigene();
    QStringList neu;
    for (const QString& m : Pfade::ErsetzungenAbschliessen(verzeichnis, [](int handle) { return !sperreGehalten(handle); }))
        if (!gesagt.contains(m)) {
            gesagt.insert(m);
            neu << m;
        }
    if (!vorher.isEmpty()) {
        const QStringList nachher = eigene();
        for (const QString& name : vorher)
            if (!nachher.contains(name))
                RuecksicherungVergessen(Pfade::MitTrennzeichen(verzeichnis) + name);
    }
    return neu;
}

QString OffeneRuecksicherung(const QString& verzeichnis, int16_t ordner, int16_t jahr)
{
    return Pfade::OffeneErsetzung(verzeichnis, {basDatenbanken::OrdnerDBDateiname(ordner, jahr), Statusdateiname(ordner, jahr)});
}

void ResteEntfernen(const QString& verzeichnis)
{
    const QDateTime grenze = QDateTime::currentDateTimeUtc().addSecs(-60);
    const std::time_t grenzzeit = grenze.toSecsSinceEpoch();
    const QDir dir(verzeichnis);
    // Looked at and listed through the held handle where it is the working directory (or lies in
    // it), not by its name: a directory put at the name meanwhile is not the one cleaned.
    const QDir gelistet(QFile::decodeName(Ortsrechte::Verzeichnispfad(verzeichnis)));
    if (!gelistet.exists())
        return;
    // Each directory is opened once and removed through that handle, only when it is this user's
    // and carries the mark of one made by the program (a directory renamed to such a name stays).
    static const QRegularExpression zwischen(QStringLiteral("\\A(Sicherung|Rueckholen|FtpSicherung)-[A-Za-z0-9]{6}\\z"));
    for (const QString& name : gelistet.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!zwischen.match(name).hasMatch() || Pfade::ErsetzungVermerkt(dir.filePath(name)))
            continue;
        Pfade::ResteverzeichnisEntfernen(dir.filePath(name), [grenzzeit](int handle) {
            return !sperreGehalten(handle) && Pfade::ZuletztGeaendert(handle) <= grenzzeit;
        });
    }
    // The archive library writes a stand under a name of its own beside the ".neu" file, which is
    // renamed over the stand when complete.
    static const QRegularExpression begonnen(QStringLiteral("\\A.+\\.SIC\\.neu[0-9]*(\\.[A-Za-z0-9]{6})?\\z"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Only the program's own directory, opened once and listed and cleaned through that handle: a
    // link put at its name (or a directory of someone else's), even one swapped in after the
    // check, is neither listed nor cleaned, so no file of the user's elsewhere is looked at or
    // removed.
    const int griff = Ortsrechte::EigenesUnterverzeichnisOeffnen(dir.filePath(QStringLiteral("IntSicherung")), dir.path());
    if (griff < 0)
        return;
    struct Schliessen {
        int fd;
        ~Schliessen() { ::close(fd); }
    } schliessen{griff};
    const QDir intern(QStringLiteral("/proc/self/fd/%1").arg(griff));
    for (const QFileInfo& info : intern.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // Only a regular file: a pipe of that name is never opened.
        if (!begonnen.match(info.fileName()).hasMatch() || info.isSymLink() || !info.isFile())
            continue;
        if (Dateisperre::FremdGesperrt(info.absoluteFilePath()) || info.lastModified().toUTC() > grenze)
            continue;
        QFile::remove(info.absoluteFilePath());
    }
    // This version writes a stand in a directory of its own beside it; the archive module knows
    // which of them a cut-off write left.
    static const QRegularExpression standverzeichnis(QStringLiteral("\\A(.+\\.SIC)\\.neu-[A-Za-z0-9]{6}\\z"),
                                                     QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo& info : intern.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        if (const QRegularExpressionMatch m = standverzeichnis.match(info.fileName()); m.hasMatch())
            ZipArchiv::ResteEntfernen(intern.filePath(m.captured(1)));
}

} // namespace InterneSicherung
