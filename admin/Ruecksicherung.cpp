#include "admin/Ruecksicherung.h"

#include "admin/Benutzerverwaltung.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/Datenbankrechte.h"
#include "data/InterneSicherung.h"
#include "data/basDatenbanken.h"
#include "data/Ordnerdatenbankpruefung.h"
#include "platform/Eigenverzeichnis.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <future>
#include <map>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ruecksicherung {

std::array<Stand, 3> InterneStaende(const QString& arbeitsverzeichnis, int16_t ordner, int16_t jahr)
{
    std::array<Stand, 3> staende;
    const QChar buchstaben[] = {u'A', u'B', u'C'};
    for (size_t i = 0; i < 3; ++i) {
        staende[i].buchstabe = buchstaben[i];
        // Looked at through the held handle: its directory reached without a link, as the restore reads it.
        const QFileInfo archiv(Ortsrechte::Durchgriff(arbeitsverzeichnis + InterneSicherung::Archivname(ordner, buchstaben[i], jahr)));
        staende[i].vorhanden = archiv.isFile();
        if (staende[i].vorhanden)
            staende[i].zeit = archiv.lastModified();
    }
    return staende;
}

QString Standzeit(const QDateTime& zeit)
{
    return QLocale(QLocale::German, QLocale::Austria).toString(zeit, QStringLiteral("dddd dd.MM.yyyy, HH:mm"));
}

QStringList Archive(const QString& verzeichnis)
{
    QStringList namen;
    // Listed through the held handle where it lies in the working directory.
    for (const QString& name : QDir(QFile::decodeName(Ortsrechte::Verzeichnispfad(verzeichnis))).entryList({QStringLiteral("*.SIC"), QStringLiteral("*.sic")}, QDir::Files,
                                                           QDir::NoSort))
        if (name.left(4).toUpper() == QLatin1String("LOHN") && !namen.contains(name))
            namen << name;
    return namen;
}

int ArchivOrdner(const QString& dateiname)
{
    if (dateiname.size() < 8)
        return 0;
    QString ohne = dateiname;
    if (ohne.toUpper().endsWith(QLatin1String(".SIC")))
        ohne.chop(4);
    return static_cast<int>(vb::Val(ohne.mid(5, 3)));
}

namespace {

std::function<void(const char*)>& schritthaken()
{
    static std::function<void(const char*)> h;
    return h;
}

void schritt(const char* name)
{
    if (const auto& h = schritthaken())
        h(name);
}

// What the unpacked database must pass before it may take a live file's place: SQLite's own
// check of every page (a torn stand opens, but its pages do not fit), a folder database (another
// database of the program under the folder's name would end every later start in its upgrade) and
// a version this program knows.
Ergebnis datenbankPruefen(const QString& datei)
{
    if (DatenbankPruefen(datei, 0) != Datenbankzustand::Ansprechbar)
        return Ergebnis::KeineDatenbank;
    try {
        Datenbank db(datei);
        if (db.wert(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
            return Ergebnis::Beschaedigt;
        if (!basDatenbanken::IstOrdnerDB(db) || basDatenbanken::NeuereOrdnerDBVersion(db))
            return Ergebnis::KeineDatenbank;
    } catch (const DatenbankFehler& f) {
        return f.ursache() == Datenbankursache::Beschaedigt ? Ergebnis::Beschaedigt : Ergebnis::KeineDatenbank;
    }
    return Ergebnis::Fertig;
}

// Whether this process may put another file in the place of `ziel`: where the directory keeps its
// entries for their owners (the sticky bit), only the owner of a file or of the directory may
// rename over it, so another station's file there cannot be replaced. A missing file can be made;
// what cannot be asked is left to the exchange itself.
bool ersetzbar(const QString& ziel)
{
    const QFileInfo info(ziel);
    const int dir = ::open(Ortsrechte::Verzeichnispfad(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return true;
    struct stat d {}, f {};
    bool ok = true;
    if (::fstat(dir, &d) == 0 && (d.st_mode & S_ISVTX) != 0
        && ::fstatat(dir, QFile::encodeName(info.fileName()).constData(), &f, AT_SYMLINK_NOFOLLOW) == 0) {
        const uid_t wir = ::geteuid();
        ok = wir == 0 || f.st_uid == wir || d.st_uid == wir;
    }
    ::close(dir);
    return ok;
}

} // namespace

qint64 Obergrenze(const Auftrag& a)
{
    const qint64 archiv = std::max<qint64>(QFileInfo(Ortsrechte::Durchgriff(a.archiv)).size(), 0);
    qint64 grenze = std::max(kMindestobergrenze, archiv * kHoechstesVielfaches);
    if (const int64_t frei = Pfade::FreierSpeicher(a.arbeitsverzeichnis); frei >= 0)
        grenze = std::min<qint64>(grenze, frei);
    return grenze;
}

Ergebnis Wiederherstellen(const Auftrag& a)
{
    // A link at a directory of the working directory (the stands' "IntSicherung", where the archive
    // may lie), or one of another owner's, refuses the restore before the archive is read: it would
    // have a private file of the user's read as the stand and put into the shared folder.
    QStringList verzeichnisse{QFileInfo(a.archiv).absolutePath()};
    if (a.standASchreiben)
        verzeichnisse << a.arbeitsverzeichnis + QStringLiteral("IntSicherung");
    for (const QString& verzeichnis : verzeichnisse) {
        if (const QString nein = Ortsrechte::UnterverzeichnisAblehnung(verzeichnis); !nein.isEmpty()) {
            a.nichtErsetzt = nein;
            return Ergebnis::Verwehrt;
        }
    }
    QList<ZipArchiv::Mitglied> inhalt;
    try {
        inhalt = ZipArchiv::Inhalt(a.archiv);
    } catch (const std::exception&) {
        return Ergebnis::KeinArchiv;
    }
    // Exactly the names the program writes for the archive's folder: one database, at most one
    // status file. Anything else (another case, leading zeros, another extension, a path) is no
    // file of the folder.
    const QString dbImArchiv = basDatenbanken::OrdnerDBDateiname(a.archivOrdner, a.jahr);
    const QString statusImArchiv = InterneSicherung::Statusdateiname(a.archivOrdner, a.jahr);
    int datenbanken = 0;
    int statusdateien = 0;
    for (const ZipArchiv::Mitglied& m : inhalt) {
        if (m.name == dbImArchiv)
            ++datenbanken;
        else if (m.name == statusImArchiv)
            ++statusdateien;
        else
            return Ergebnis::FremdeDateien;
    }
    if (datenbanken > 1 || statusdateien > 1)
        return Ergebnis::FremdeDateien;
    if (datenbanken == 0)
        return Ergebnis::KeineDatenbank;

    const int16_t ordner = WiederhergestellterOrdner(a);
    const QString zielDb = a.arbeitsverzeichnis + basDatenbanken::OrdnerDBDateiname(ordner, a.jahr);
    const QString zielStatus = a.arbeitsverzeichnis + InterneSicherung::Statusdateiname(ordner, a.jahr);
    const auto nichtErsetzt = [&](const QString& ziel) {
        a.nichtErsetzt = ziel;
        return Ergebnis::NichtErsetzbar;
    };
    // An exchange the file system refused: for want of the right (another station's file, the
    // sticky bit) or by an error of the disk, which the clerk must hear as such.
    const auto nichtGetauscht = [&](const QString& ziel, int fehler) {
        if (fehler == EACCES || fehler == EPERM)
            return nichtErsetzt(ziel);
        a.nichtErsetzt = QStringLiteral("Die Datei %1 kann nicht ersetzt werden: %2.")
                             .arg(QDir::toNativeSeparators(ziel), Pfade::Fehlertext(Pfade::FehlernummerAusErrno(fehler)));
        return Ergebnis::Datentraegerfehler;
    };
    // Another station's restore of the same files that still runs refuses this one. A record of a
    // cut-off one is settled first, by what stands at each name (as a start settles it), and the
    // clerk learns what it did. Where a record still names the folder, the folder is not whole:
    // nothing is built on it (not its stand A), but the restore goes on, since bringing the folder
    // back whole is the way out of such a record, and takes the record with it.
    const QStringList ziele{QFileInfo(zielDb).fileName(), QFileInfo(zielStatus).fileName()};
    bool laeuft = false;
    bool ganz = Pfade::OffeneErsetzung(a.arbeitsverzeichnis, ziele, &laeuft).isEmpty();
    if (!ganz && !laeuft) {
        a.hinweise << InterneSicherung::UnterbrocheneAbschliessen(a.arbeitsverzeichnis);
        ganz = Pfade::OffeneErsetzung(a.arbeitsverzeichnis, ziele, &laeuft).isEmpty();
    }
    if (laeuft)
        return Ergebnis::Belegt;
    // A file that cannot be replaced (another station's where the sticky bit keeps it for its owner)
    // refuses the restore before anything is touched: not a stand written, not a file exchanged.
    if (!ersetzbar(zielDb))
        return nichtErsetzt(zielDb);
    if (statusdateien > 0 && !ersetzbar(zielStatus))
        return nichtErsetzt(zielStatus);
    // A journal of a cut-off write belongs to the file it was written for: rolled back into it or
    // removed before anything else happens, while a living station's write refuses the restore.
    if (!JournalAufloesen(zielDb))
        return Ergebnis::Belegt;

    // Unpacked beside the live files, on the same file system, so that they move into place by
    // rename. The directory is used only through its handle, from the unpacking to the move: its
    // name lies in a directory others may rename in, and may lead to a directory of theirs.
    InterneSicherung::Zwischenverzeichnis entpackt(a.arbeitsverzeichnis, QStringLiteral("Rueckholen"));
    if (!entpackt.gueltig())
        return Ergebnis::Schreibfehler;
    // The record names each file by a digest of its bytes. The earlier database's is read beside the
    // unpacking, in a thread of its own, and each unpacked file's taken while it is written: read
    // again after the unpacking, the two databases cost a third of the restore.
    std::future<Pfade::Dateikennung> frueher;
    if (const int fd = Ortsrechte::Oeffnen(QFile::encodeName(zielDb).constData(), O_RDONLY); fd >= 0)
        frueher = std::async(std::launch::async, [fd] {
            const Pfade::Dateikennung k = Pfade::KennungLesen(fd);
            ::close(fd);
            return k;
        });
    std::map<QString, Pfade::Kennungsrechner> unterwegs;
    const auto beobachten = [&unterwegs](const QString& name, const char* daten, qint64 anzahl) {
        unterwegs[name].hinzu(daten, anzahl);
    };
    QStringList dateien;
    switch (ZipArchiv::Auspacken(a.archiv, entpackt.griffpfad(), a.fortschritt, &dateien, Obergrenze(a),
                                 Pfade::Dateischutz::NurEigentuemer, beobachten)) {
    case ZipArchiv::Ergebnis::Fertig: break;
    case ZipArchiv::Ergebnis::Pruefsummenfehler: return Ergebnis::Beschaedigt;
    case ZipArchiv::Ergebnis::Abgebrochen: return Ergebnis::Abgebrochen;
    case ZipArchiv::Ergebnis::UnzulaessigerName: return Ergebnis::FremdeDateien;
    case ZipArchiv::Ergebnis::KeinArchiv: return Ergebnis::KeinArchiv;
    case ZipArchiv::Ergebnis::ZuGross: return Ergebnis::ZuGross;
    default: return Ergebnis::Schreibfehler;
    }
    const bool mitStatus = std::any_of(dateien.cbegin(), dateien.cend(),
                                       [&](const QString& datei) { return QFileInfo(datei).fileName() == statusImArchiv; });
    if (const Ergebnis e = datenbankPruefen(entpackt.durchGriff(dbImArchiv)); e != Ergebnis::Fertig)
        return e;

    // What the folder holds now stays reachable as its stand A, only while it is whole: half a
    // folder brought back later as the "Letztstand" would be half again, with no record to say so.
    if (a.standASchreiben && a.jahr > 2001 && QFileInfo::exists(Ortsrechte::Durchgriff(zielDb))) {
        if (!ganz)
            a.hinweise << QStringLiteral("Der Ordner %1 ist nicht ganz: Eine unterbrochene Rücksicherung hat nur einen Teil "
                                         "seiner Dateien ersetzt. Sein jetziger Stand wird deshalb nicht als Stand A "
                                         "(Letztstand) gesichert; Stand A bleibt, wie er war.")
                              .arg(ordner);
        else {
            try {
                InterneSicherung::Schreiben(a.arbeitsverzeichnis, ordner, a.jahr, QLatin1Char('A'));
            } catch (const std::exception&) {
                return Ergebnis::Schreibfehler;
            }
        }
    }
    // Whole or nothing: the database first, the status file last, each exchanged with what stands
    // at its name (the earlier file then lies in the unpacking directory), so that a failure at any
    // step puts back what was exchanged before and the folder keeps both of its files as they were.
    // Unpacked for the owner only: in place the stations' group shares them.
    if (!JournalAufloesen(zielDb))
        return Ergebnis::Belegt;
    DatenbankrechteSetzen(entpackt.durchGriff(dbImArchiv), a.arbeitsverzeichnis);
    if (mitStatus)
        Ortsrechte::DateiEinrichten(entpackt.durchGriff(statusImArchiv), a.arbeitsverzeichnis, Ortsrechte::Art::Umask);
    // A kill between the exchanges must not leave the new database with the old status file: a
    // record beside the unpacking directory names both pairs before the first exchange, locked
    // while this runs, and the next start or opening of any station settles it by what stands at
    // each name (InterneSicherung::UnterbrocheneAbschliessen). It goes (before the directory) once
    // both files stand.
    schritt("entpackt");
    std::vector<Pfade::Ersetzungsvermerk::Paar> paare{
        {dbImArchiv, QFileInfo(zielDb).fileName(), unterwegs[dbImArchiv].ergebnis(), frueher.valid() ? frueher.get() : Pfade::Dateikennung{}}};
    if (mitStatus)
        paare.push_back({statusImArchiv, QFileInfo(zielStatus).fileName(), unterwegs[statusImArchiv].ergebnis()});
    Pfade::Ersetzungsvermerk vermerk(entpackt.verzeichnis(), a.arbeitsverzeichnis, QStringLiteral("Die Rücksicherung"),
                                     QStringLiteral("Ordner %1, Datensicherung %2").arg(ordner).arg(QDir::toNativeSeparators(a.archiv)),
                                     paare);
    if (!vermerk.gueltig())
        return Ergebnis::Schreibfehler;
    // Remembered by this station until the restore ends whole: if it is cut off and another station
    // settles it, this one's next start says so.
    const QString vermerkpfad = a.arbeitsverzeichnis + QFileInfo(entpackt.verzeichnis().pfad()).fileName()
        + QLatin1String(Pfade::kErsetzungsendung);
    if (struct stat neu {}; ::fstatat(entpackt.verzeichnis().handle(), QFile::encodeName(dbImArchiv).constData(), &neu,
                                      AT_SYMLINK_NOFOLLOW) == 0)
        InterneSicherung::RuecksicherungMerken(
            vermerkpfad,
            QStringLiteral("Die Rücksicherung vom %1 (Ordner %2, Datensicherung %3)")
                .arg(QLocale(QLocale::German, QLocale::Austria).toString(QDateTime::currentDateTime(), QStringLiteral("dd.MM.yyyy, HH:mm")))
                .arg(ordner)
                .arg(QDir::toNativeSeparators(a.archiv)),
            zielDb, neu.st_dev, neu.st_ino);
    // From here on the record and the directory stay for the next start unless the folder is known
    // whole when this ends (both files new, or both as they were): a failure that leaves one half
    // exchanged, or anything thrown on the way, must not take the other halves away.
    struct Behalten {
        Pfade::Ersetzungsvermerk& vermerk;
        InterneSicherung::Zwischenverzeichnis& verzeichnis;
        const QString& vermerkpfad;
        bool ganz = false;
        ~Behalten()
        {
            if (ganz) {
                InterneSicherung::RuecksicherungVergessen(vermerkpfad);
                return;
            }
            vermerk.behalten();
            verzeichnis.behalten();
        }
    } behalten{vermerk, entpackt, vermerkpfad};
    schritt("vermerkt");
    bool dbGetauscht = false;
    if (!entpackt.tauschen(dbImArchiv, zielDb, dbGetauscht)) {
        const int fehler = errno;
        if (dbGetauscht)
            return Ergebnis::Halb;
        behalten.ganz = true;
        return nichtGetauscht(zielDb, fehler);
    }
    schritt("Datenbank getauscht");
    if (mitStatus) {
        bool statusGetauscht = false;
        if (!entpackt.tauschen(statusImArchiv, zielStatus, statusGetauscht)) {
            const int fehler = errno;
            if (!statusGetauscht && entpackt.zuruecktauschen(dbImArchiv, zielDb, dbGetauscht)) {
                behalten.ganz = true;
                return nichtGetauscht(zielStatus, fehler);
            }
            return Ergebnis::Halb;
        }
        schritt("Statusdatei getauscht");
    }
    behalten.ganz = true;
    // Forgotten before the record goes: a kill between the two leaves the record to this station's
    // own next start, never a memory without its record (told as another station's doing).
    InterneSicherung::RuecksicherungVergessen(vermerkpfad);
    vermerk.erledigt();
    // The folder is whole again: an earlier record of a cut-off restore of it is out of date.
    Pfade::UeberholteErsetzungenEntfernen(a.arbeitsverzeichnis, ziele);
    schritt("erledigt");
    return Ergebnis::Fertig;
}

void SchritthakenSetzen(std::function<void(const char* schritt)> haken) { schritthaken() = std::move(haken); }

bool DarfRueckholen(int benutzer)
{
    if (benutzer == 1)
        return true;
    if (benutzer < 1 || benutzer >= int(gBenutzerEinstellungen.size()))
        return false;
    return !Benutzerverwaltung::SperrenAus(gBenutzerEinstellungen[size_t(benutzer)])[6];
}

QString Fehlermeldung(Ergebnis e, const QString& archiv, int16_t ordner, const QString& datei)
{
    switch (e) {
    case Ergebnis::Fertig:
        return QString();
    case Ergebnis::Beschaedigt:
        return QStringLiteral("Interner Fehler im ZIP-Archiv. Datensicherung kann nicht rückgeholt werden. Eventuell ist "
                              "Ihre Diskette beschädigt!");
    case Ergebnis::Abgebrochen:
        return QStringLiteral("Sie haben die Datensicherung abgebrochen es wurden keine Daten rückgeholt!");
    case Ergebnis::KeinArchiv:
        return QStringLiteral("Die Datensicherung %1 ist nicht vorhanden oder kann nicht gelesen werden. Es wurden keine "
                              "Daten rückgeholt.")
            .arg(QDir::toNativeSeparators(archiv));
    case Ergebnis::FremdeDateien:
        return QStringLiteral("Die Datensicherung %1 enthält Dateien, die nicht zu Ordner %2 gehören. Es wurden keine Daten "
                              "rückgeholt.")
            .arg(QDir::toNativeSeparators(archiv))
            .arg(ordner);
    case Ergebnis::KeineDatenbank:
        return QStringLiteral("Die Datensicherung %1 enthält keine Datenbank, die Orv-Lohn öffnen kann (zum Beispiel die "
                              "Sicherung eines älteren Programms). Es wurden keine Daten rückgeholt.")
            .arg(QDir::toNativeSeparators(archiv));
    case Ergebnis::Belegt:
        return QStringLiteral("Die Datenbank des Ordners %1 wird gerade von einer anderen Station beschrieben. Es wurden keine "
                              "Daten rückgeholt.")
            .arg(ordner);
    case Ergebnis::ZuGross:
        return QStringLiteral("Die Datensicherung %1 wäre ausgepackt größer, als im Arbeitsverzeichnis Platz frei ist oder "
                              "eine Datensicherung dieser Größe enthalten kann. Es wurden keine Daten rückgeholt.")
            .arg(QDir::toNativeSeparators(archiv));
    case Ergebnis::Schreibfehler:
        return QStringLiteral("Die Dateien der Datensicherung können nicht in das Arbeitsverzeichnis geschrieben werden. Es "
                              "wurden keine Daten rückgeholt.");
    case Ergebnis::NichtErsetzbar:
        return QStringLiteral("Die Datei %1 kann nicht ersetzt werden: Sie gehört einer anderen Station, und das "
                              "Arbeitsverzeichnis lässt nur den Eigentümer einer Datei sie ersetzen (Sticky-Bit), oder "
                              "der Zugriff ist nicht erlaubt. Es wurden keine Daten rückgeholt; der Ordner ist unverändert.")
            .arg(QDir::toNativeSeparators(datei));
    case Ergebnis::Verwehrt:
    case Ergebnis::Datentraegerfehler:
        return datei + QStringLiteral(" Es wurden keine Daten rückgeholt; der Ordner ist unverändert.");
    case Ergebnis::Halb:
        return QStringLiteral("Die Rücksicherung der Datensicherung %2 in den Ordner %1 konnte weder abgeschlossen noch "
                              "rückgängig gemacht werden: Ein Teil seiner Dateien ist schon ersetzt. Die übrigen Dateien "
                              "bleiben im Arbeitsverzeichnis; beim nächsten Öffnen des Ordners oder Start von Orv-Lohn wird "
                              "die Rücksicherung mit ihnen abgeschlossen, wo sie noch unverändert sind, und Sie erfahren, "
                              "was geschehen ist.")
            .arg(ordner)
            .arg(QDir::toNativeSeparators(archiv));
    }
    return QString();
}

} // namespace Ruecksicherung
