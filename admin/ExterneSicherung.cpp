#include "admin/ExterneSicherung.h"

#include "Grundlagen/Ordnersperre.h"
#include "data/Datenbank.h"
#include "data/Datenbankrechte.h"
#include "data/InterneSicherung.h"
#include "data/basDatenbanken.h"
#include "platform/Fehler.h"
#include "platform/Pfade.h"
#include "platform/Satzdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

namespace ExterneSicherung {

namespace {

constexpr int kSatzlaenge = 192;

QByteArray ersterSatz(const QString& statusdatei)
{
    Satzdatei d(statusdatei, kSatzlaenge);
    d.oeffnen();
    return d.lesen(1);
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

int Schreibtest(const QString& lokalesVerzeichnis) { return Pfade::Schreibprobe(lokalesVerzeichnis); }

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

    // The snapshot goes beside the live database; when the working disk has no room for it or may
    // not be written, into the target's directory or the user's cache, so a backup is possible
    // exactly when the working disk is full.
    const qint64 bedarf = QFileInfo(a.arbeitsverzeichnis + dbName).size() + QFileInfo(a.arbeitsverzeichnis + statusName).size();
    QStringList orte{a.arbeitsverzeichnis, Pfade::MitTrennzeichen(QFileInfo(a.archiv).absolutePath())};
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty() && QDir().mkpath(cache))
        orte << Pfade::MitTrennzeichen(cache);

    // Only the snapshot is taken under the lock; a refused lock throws its message.
    Ordnersperre sperre;
    std::unique_ptr<InterneSicherung::Zwischenverzeichnis> schnappschuss;
    for (const QString& ort : orte) {
        const int64_t frei = Pfade::FreierSpeicher(ort);
        if (frei >= 0 && frei < bedarf)
            continue;
        auto versuch = std::make_unique<InterneSicherung::Zwischenverzeichnis>(ort, QStringLiteral("Sicherung"));
        if (!versuch->gueltig())
            continue;
        try {
            Datenbank db(a.arbeitsverzeichnis + dbName);
            KompakteKopieSchreiben(db, versuch->pfad() + dbName);
        } catch (const DatenbankFehler& f) {
            // Only a place without room or without the right to write is passed over.
            if (f.ursache() != Datenbankursache::DatentraegerVoll && f.ursache() != Datenbankursache::Schreibgeschuetzt)
                throw;
            continue;
        }
        schnappschuss = std::move(versuch);
        break;
    }
    if (!schnappschuss)
        throw OrvFehler(kZwischenkopie.arg(QDir::toNativeSeparators(a.arbeitsverzeichnis)));
    const QString kopie = schnappschuss->pfad();
    if (QFileInfo::exists(a.arbeitsverzeichnis + statusName) && !QFile::copy(a.arbeitsverzeichnis + statusName, kopie + statusName))
        throw OrvFehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden.")
                            .arg(QDir::toNativeSeparators(a.arbeitsverzeichnis + statusName)));
    sperre.freigeben();

    {
        Datenbank db(kopie + dbName);
        e.letzteID = db.wert(QStringLiteral("SELECT \"ID\" FROM \"Lohnkonten\" ORDER BY rowid DESC LIMIT 1")).toInt();
    }
    QList<ZipArchiv::Eintrag> eintraege{{dbName, kopie + dbName}};
    if (QFileInfo::exists(kopie + statusName))
        eintraege.append({statusName, kopie + statusName});
    e.archiv = ZipArchiv::Schreiben(a.archiv, eintraege, a.fortschritt);
    if (e.archiv == ZipArchiv::Ergebnis::Fertig && QFileInfo::exists(a.arbeitsverzeichnis + statusName))
        Satzdatei(a.arbeitsverzeichnis + statusName, kSatzlaenge).aendern(1, [&](QByteArray& s) {
            Satzfeld::Int32Schreiben(s, kStatusLetzteSicherungID, e.letzteID);
        });
    return e;
}

} // namespace ExterneSicherung
