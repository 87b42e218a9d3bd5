#include "admin/ExterneSicherung.h"

#include "Grundlagen/Ordnersperre.h"
#include "data/Datenbank.h"
#include "data/Datenbankrechte.h"
#include "data/InterneSicherung.h"
#include "data/basDatenbanken.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/Satzdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ExterneSicherung {

namespace {

constexpr int kSatzlaenge = 192;

QByteArray ersterSatz(const QString& statusdatei)
{
    Satzdatei d(statusdatei, kSatzlaenge);
    d.oeffnen();
    return d.lesen(1);
}

// The probe files a write test killed in the middle left in the directory: only regular files of
// this user named as Pfade::Schreibprobe names them ("Test-XXXXXX.tmp") and untouched for a minute
// (a test under way lasts a moment), looked at without following a link and removed only while
// the name still leads to the file looked at. Nothing else is touched; what cannot be removed
// stays without an error.
void probenresteEntfernen(const QString& lokalesVerzeichnis)
{
    if (lokalesVerzeichnis.isEmpty())
        return;
    // A target in the working directory is opened through its held handle.
    const int verzeichnis = ::open(Ortsrechte::Verzeichnispfad(lokalesVerzeichnis).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (verzeichnis < 0)
        return;
    DIR* liste = ::fdopendir(verzeichnis);
    if (!liste) {
        ::close(verzeichnis);
        return;
    }
    // Exactly the names mkostemps gives the probe: "Test-", six letters or digits, ".tmp".
    const auto probenname = [](std::string_view n) {
        if (n.size() != 15 || n.substr(0, 5) != "Test-" || n.substr(11) != ".tmp")
            return false;
        return std::all_of(n.begin() + 5, n.begin() + 11, [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        });
    };
    std::vector<std::string> namen;
    while (const dirent* e = ::readdir(liste))
        if (probenname(e->d_name))
            namen.emplace_back(e->d_name);
    // A probe lasts a moment: one untouched for a minute is a killed one's.
    const time_t grenze = ::time(nullptr) - 60;
    for (const std::string& n : namen) {
        struct stat st {};
        if (::fstatat(verzeichnis, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
            || st.st_uid != ::geteuid() || st.st_mtime > grenze)
            continue;
        // Through a handle that follows no link; the name is removed only while it still leads to
        // the very file checked.
        const int datei = ::openat(verzeichnis, n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (datei < 0)
            continue;
        struct stat offen {};
        const bool dieselbe = ::fstat(datei, &offen) == 0 && S_ISREG(offen.st_mode) && offen.st_uid == ::geteuid()
                              && offen.st_dev == st.st_dev && offen.st_ino == st.st_ino;
        struct stat jetzt {};
        if (dieselbe && ::fstatat(verzeichnis, n.c_str(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 && jetzt.st_dev == offen.st_dev
            && jetzt.st_ino == offen.st_ino)
            ::unlinkat(verzeichnis, n.c_str(), 0);
        ::close(datei);
    }
    ::closedir(liste);  // closes the directory's handle too
}

} // namespace

QString Archivname(const QString& dateipraefix, int16_t ordner, const QDate& tag)
{
    return dateipraefix + QStringLiteral("%1").arg(ordner, 3, 10, QLatin1Char('0')) + QStringLiteral(", Stand ")
        + tag.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".SIC");
}

QString VerbotenerOrdner(const QString& verzeichnis)
{
    const QString gross = verzeichnis.toUpper();
    for (const char* name : {"DatenFibu", "DatenFakt", "DatenLohn"})
        if (gross.contains(QString::fromLatin1(name).toUpper()))
            return QString::fromLatin1(name);
    return QString();
}

QString VerbotenMeldung(const QString& ordner)
{
    return QStringLiteral("Bitte wählen Sie einen gültigen Pfad. Eine Sicherung im Verzeichnis '") + ordner
        + QStringLiteral("' ist nicht erlaubt!");
}

int Schreibtest(const QString& lokalesVerzeichnis)
{
    // A test killed in the middle of an earlier backup left its file: it goes at the next one there.
    probenresteEntfernen(lokalesVerzeichnis);
    return Pfade::Schreibprobe(lokalesVerzeichnis);
}

QString ZielNichtBeschreibbar(const QString& verzeichnis, int nummer)
{
    // Whether the directory is missing is asked of the directory itself: an error number alone
    // cannot tell a missing one from one that is there but takes no file (/proc).
    const QFileInfo info(verzeichnis);
    const QString nimmtNichts = QStringLiteral("Das Verzeichnis gibt es, es nimmt aber keine Datei an (das Dateisystem, auf dem "
                                               "es liegt, lässt darin keine Dateien anlegen).");
    QString grund;
    switch (nummer) {
    case 76: grund = info.isDir() ? nimmtNichts : QStringLiteral("Das Verzeichnis gibt es nicht (mehr)."); break;
    case 70: grund = QStringLiteral("Der Datenträger ist schreibgeschützt."); break;
    case 75:
        grund = !info.isDir()         ? QStringLiteral("Das Verzeichnis gibt es nicht (mehr).")
                : info.isWritable()   ? nimmtNichts
                                      : QStringLiteral("Sie dürfen in dieses Verzeichnis nicht schreiben (Zugriff verweigert).");
        break;
    case 61: grund = QStringLiteral("Der Datenträger ist voll."); break;
    case 71: grund = QStringLiteral("Der Datenträger ist nicht bereit (kein Medium eingelegt oder nicht eingehängt)."); break;
    default: grund = Pfade::Fehlertext(nummer) + QLatin1Char('.'); break;
    }
    return QStringLiteral("In das Verzeichnis '") + QDir::toNativeSeparators(QDir::cleanPath(verzeichnis))
        + QStringLiteral("' kann die Sicherung nicht geschrieben werden: ") + grund
        + QStringLiteral("\n\nBitte wählen Sie ein Verzeichnis, in das Sie schreiben dürfen, und wiederholen Sie die Sicherung.");
}

int32_t LetzteSicherungID(const QString& statusdatei)
{
    return Satzfeld::Int32Lesen(ersterSatz(statusdatei), kStatusLetzteSicherungID);
}

bool Bandsicherung(const QString& statusdatei)
{
    return Satzfeld::Int16Lesen(ersterSatz(statusdatei), kStatusBandsicherung) == 1;
}

void BandsicherungSetzen(const QString& statusdatei, bool band)
{
    Satzdatei(statusdatei, kSatzlaenge).aendern(1, [&](QByteArray& s) { Satzfeld::Int16Schreiben(s, kStatusBandsicherung, band ? 1 : 0); });
}

Ergebnis Sichern(const Auftrag& a)
{
    Ergebnis e;
    const QString dbName = basDatenbanken::OrdnerDBDateiname(a.ordner, a.jahr);
    const QString statusName = InterneSicherung::Statusdateiname(a.ordner, a.jahr);
    const QString kZwischenkopie = QStringLiteral("Im Arbeitsverzeichnis %1 kann keine Zwischenkopie angelegt werden.");
    // Nothing is built on a folder a restore's record names, also where the folder lock does not
    // ask (in the trial copy): its database and status file may be of two stands.
    if (const QString offen = InterneSicherung::OffeneRuecksicherung(a.arbeitsverzeichnis, a.ordner, a.jahr); !offen.isEmpty())
        throw OrvMeldung(offen, vb::vbExclamation);

    // The snapshot goes beside the live database; when the working disk has no room for it or may
    // not be written, into the target's directory or the user's cache, so a backup is possible
    // exactly when the working disk is full.
    // Every name of the working directory is asked through the handle it is held by.
    struct stat dbStand {}, statusStand {};
    const qint64 bedarf = (Ortsrechte::Dateistand(a.arbeitsverzeichnis + dbName, dbStand) ? qint64(dbStand.st_size) : 0)
        + (Ortsrechte::Dateistand(a.arbeitsverzeichnis + statusName, statusStand) ? qint64(statusStand.st_size) : 0);
    QStringList orte{a.arbeitsverzeichnis, Pfade::MitTrennzeichen(QFileInfo(a.archiv).absolutePath())};
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty() && QDir().mkpath(cache))
        orte << Pfade::MitTrennzeichen(cache);

    // Only the snapshot is taken under the lock; a refused lock throws its message. The snapshot's
    // directory is used only through its handle (the copy made new in it, read, removed): whoever
    // may rename in the directory it lies in may swap its name for a link to a directory of his.
    Ordnersperre sperre;
    std::unique_ptr<InterneSicherung::Zwischenverzeichnis> schnappschuss;
    int arbeitsverzeichnisFehler = 0;
    QString arbeitsverzeichnisWeg;
    for (const QString& ort : orte) {
        const int64_t frei = Pfade::FreierSpeicher(ort);
        if (frei >= 0 && frei < bedarf) {
            if (ort == a.arbeitsverzeichnis)
                arbeitsverzeichnisFehler = ENOSPC;
            continue;
        }
        auto versuch = std::make_unique<InterneSicherung::Zwischenverzeichnis>(ort, QStringLiteral("Sicherung"));
        if (!versuch->gueltig()) {
            if (ort == a.arbeitsverzeichnis) {
                arbeitsverzeichnisFehler = versuch->fehler();
                arbeitsverzeichnisWeg = Ortsrechte::Wegablehnung();
            }
            continue;
        }
        try {
            Datenbank db(a.arbeitsverzeichnis + dbName);
            KompakteKopieSchreiben(db, versuch->durchGriff(dbName), versuch->anzeigename(dbName));
        } catch (const DatenbankFehler& f) {
            // Only a place without room or without the right to write is passed over.
            if (f.ursache() != Datenbankursache::DatentraegerVoll && f.ursache() != Datenbankursache::Schreibgeschuetzt)
                throw;
            if (ort == a.arbeitsverzeichnis)
                arbeitsverzeichnisFehler = f.ursache() == Datenbankursache::DatentraegerVoll ? ENOSPC : EROFS;
            continue;
        }
        schnappschuss = std::move(versuch);
        break;
    }
    if (!schnappschuss) {
        // Named with what stood in the way in the working directory: the clerk cannot mend what he
        // is not told.
        QString text = kZwischenkopie.arg(QDir::toNativeSeparators(a.arbeitsverzeichnis));
        if (!arbeitsverzeichnisWeg.isEmpty())
            text += u' ' + arbeitsverzeichnisWeg;
        else if (arbeitsverzeichnisFehler != 0)
            text += QStringLiteral(" Ursache: %1.").arg(Pfade::Fehlertext(Pfade::FehlernummerAusErrno(arbeitsverzeichnisFehler)));
        throw OrvFehler(text);
    }
    // The status file as it is under the lock, into the archive from memory.
    std::optional<QByteArray> status;
    if (Ortsrechte::Vorhanden(a.arbeitsverzeichnis + statusName)) {
        // Read as every name of the working directory is: no link followed, no pipe waited at.
        const int fd = Ortsrechte::Oeffnen(QFile::encodeName(a.arbeitsverzeichnis + statusName).constData(), O_RDONLY);
        QFile f;
        const bool offen = fd >= 0 && f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        if (fd >= 0 && !offen)
            ::close(fd);
        status = offen ? f.readAll() : QByteArray();
        if (!offen || f.error() != QFileDevice::NoError)
            throw OrvFehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden.")
                                .arg(QDir::toNativeSeparators(a.arbeitsverzeichnis + statusName)));
    }
    sperre.freigeben();

    const QString kopie = schnappschuss->durchGriff(dbName);
    {
        Datenbank db(kopie, Datenbank::Modus::Bestehend, schnappschuss->anzeigename(dbName));
        e.letzteID = db.wert(QStringLiteral("SELECT \"ID\" FROM \"Lohnkonten\" ORDER BY rowid DESC LIMIT 1")).toInt();
    }
    QList<ZipArchiv::Eintrag> eintraege{{dbName, kopie}};
    if (status) {
        ZipArchiv::Eintrag eintrag{statusName, a.arbeitsverzeichnis + statusName};
        eintrag.lesen = ZipArchiv::AusDemSpeicher(*status);
        eintrag.groesse = status->size();
        eintraege.append(eintrag);
    }
    e.archiv = ZipArchiv::Schreiben(a.archiv, eintraege, a.fortschritt);
    if (e.archiv == ZipArchiv::Ergebnis::Fertig && Ortsrechte::Vorhanden(a.arbeitsverzeichnis + statusName))
        Satzdatei(a.arbeitsverzeichnis + statusName, kSatzlaenge).aendern(1, [&](QByteArray& s) {
            Satzfeld::Int32Schreiben(s, kStatusLetzteSicherungID, e.letzteID);
        });
    return e;
}

} // namespace ExterneSicherung
