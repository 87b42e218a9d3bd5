/*
 * Finds, refreshes and reads the pictures of the help texts and works out window and print
 * measures for them. Laden is the main path: it lets Aktualisieren fetch a newer database from the
 * support directory, asks Lesekopie for the file to read, takes the zip archive from the figure's
 * row and decodes the bitmap in it. The places come in as an Orte value, which OrteDesProgramms
 * fills from the running program. A failed refresh is passed over in silence, while a failed read
 * becomes an Ergebnis value.
 */
#include "help/Abbildungen.h"

#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Pfade.h"
#include "platform/ZipArchiv.h"
#include "platform/vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryFile>

namespace Abbildungen {

namespace {

QString& programmverzeichnisTest()
{
    static QString v;
    return v;
}
QString& datenverzeichnisTest()
{
    static QString v;
    return v;
}

// An empty directory gives an empty path; QDir would otherwise take it for the current directory,
// and the file would be looked for there.
QString datei(const QString& verzeichnis)
{
    if (verzeichnis.isEmpty())
        return QString();
    return QDir(verzeichnis).filePath(kDateiname);
}

bool verzeichnisBeschreibbar(const QString& verzeichnis)
{
    // Asked by trying: the permission bits do not tell about read-only mounts.
    if (verzeichnis.isEmpty() || !QFileInfo(verzeichnis).isDir())
        return false;
    QTemporaryFile probe(QDir(verzeichnis).filePath(QStringLiteral("orvprobe_XXXXXX")));
    return probe.open();
}

// Where a refreshed copy goes.
QString zielDatei(const Orte& orte)
{
    // The choice has to agree with Lesekopie, which prefers the data directory under the same
    // condition; otherwise a refreshed copy would be written but not read.
    if (verzeichnisBeschreibbar(orte.programmverzeichnis))
        return datei(orte.programmverzeichnis);
    return datei(orte.datenverzeichnis);
}

std::optional<QDate> dateidatum(const QString& pfad)
{
    if (pfad.isEmpty())
        return std::nullopt;
    const QFileInfo info(pfad);
    if (!info.isFile())
        return std::nullopt;
    return info.lastModified().date();
}

// The archive of figure `nummer`, read through a read-only connection of its own (the picture
// database belongs to no folder and is never written). False for no row, and for a file that
// cannot be opened or read: both count as a missing figure.
bool ArchivLesen(const QString& pfad, int32_t nummer, QByteArray& archiv)
{
    // The counter gives each call a connection name of its own, so that it does not replace a
    // connection that is still registered.
    static int zaehler = 0;
    const QString name = QStringLiteral("orv_lohnbilder_%1").arg(++zaehler);
    // The database and query objects must be gone before removeDatabase, as Qt otherwise reports
    // the connection as still in use; hence the inner block.
    bool gefunden = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(kWartezeitAndereStationMs));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT Grafik FROM HilfeLohnGrafik WHERE Nummer = ?"));
            q.addBindValue(nummer);
            if (q.exec() && q.next()) {
                archiv = q.value(0).toByteArray();
                gefunden = true;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return gefunden;
}

} // namespace

// In "<Abb.8006><Abb.8007>" a caret of 11 searches from index 0 and gives 8006; a caret of 12
// searches from index 1, finds the second mark at 10 and gives 8007. A mark counts with the caret
// from its first character up to 11 characters further on, unless an earlier mark is still within
// reach.
int16_t NummerBeiPosition(const QString& text, int caret)
{
    static const QString kMarke = QStringLiteral("<Abb.");
    // 1-based start caret - 10 is the 0-based index caret - 11.
    const qsizetype beginn = qMax(0, caret - 11);
    const qsizetype stelle = text.indexOf(kMarke, beginn);
    if (stelle < 0 || stelle > caret)
        return 0;
    // Ten characters hold a whole reference with four digits. For "<Abb. 401>" the dot is at 4,
    // the four characters after it are " 401" and the value is 401.
    const QString zehn = text.mid(stelle, 10);
    const qsizetype punkt = zehn.indexOf(u'.');
    return static_cast<int16_t>(qRound(vb::Val(zehn.mid(punkt + 1, 4))));
}

void VerzeichnisseSetzen(const QString& programmverzeichnis, const QString& datenverzeichnis)
{
    programmverzeichnisTest() = programmverzeichnis;
    datenverzeichnisTest() = datenverzeichnis;
}

Orte OrteDesProgramms()
{
    Orte o;
    o.programmverzeichnis = programmverzeichnisTest().isEmpty() ? QCoreApplication::applicationDirPath()
                                                                  : programmverzeichnisTest();
    o.datenverzeichnis = datenverzeichnisTest().isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             : datenverzeichnisTest();
    o.supportverzeichnis = gVerzeichnisse[basHardwareinformationen::kVerzSupport];
    o.supportErreichbar = gSupportverzeichnisDa == -1;
    const auto update = [](const char* schluessel) {
        return !Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), QStringLiteral("Update"), QString::fromLatin1(schluessel))
                    .trimmed()
                    .isEmpty();
    };
    o.updateEingestellt = update("Webserver") || update("FTP-Server");
    return o;
}

QString Lesekopie(const Orte& orte)
{
    // A refreshed copy in the data directory is newer than the program directory's.
    if (!verzeichnisBeschreibbar(orte.programmverzeichnis) && QFileInfo(datei(orte.datenverzeichnis)).isFile())
        return datei(orte.datenverzeichnis);
    // Reached when the program directory is writable, or when it is not and the data directory has
    // no refreshed copy yet.
    if (QFileInfo(datei(orte.programmverzeichnis)).isFile())
        return datei(orte.programmverzeichnis);
    return QString();
}

bool ErneuernNoetig(const std::optional<QDate>& lokal, const QDate& support)
{
    if (!lokal)
        return true;
    // Counting in months keeps the turn of the year right: December of year 1 is 24, January of
    // year 2 is 25, so the local copy is replaced. Equal months give no copy, whatever the day.
    return lokal->year() * 12 + lokal->month() < support.year() * 12 + support.month();
}

void Aktualisieren(const Orte& orte)
{
    if (!orte.supportErreichbar || orte.supportverzeichnis.isEmpty())
        return;
    const QString quelle = datei(orte.supportverzeichnis);
    const std::optional<QDate> supportDatum = dateidatum(quelle);
    if (!supportDatum)
        return;
    // Without a local copy the path is empty, dateidatum gives no date and ErneuernNoetig answers
    // true, so the first copy is fetched the same way.
    if (!ErneuernNoetig(dateidatum(Lesekopie(orte)), *supportDatum))
        return;
    const QString ziel = zielDatei(orte);
    if (ziel.isEmpty())
        return;
    QDir().mkpath(QFileInfo(ziel).absolutePath());
    // Copied beside and renamed: a station reading the old copy meanwhile is not disturbed, and a
    // failed copy leaves the old one.
    const QString neu = TemporaereDateiNeben(ziel);
    if (!QFile::copy(quelle, neu)) {
        QFile::remove(neu);
        return;
    }
    // The copy keeps the support file's date, so that the next look-up compares like with like.
    {
        // Opened only to set its time; nothing is written into it.
        QFile f(neu);
        // If the opening fails, the copy is still put in place, with the time the copying gave it.
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(QFileInfo(quelle).lastModified(), QFileDevice::FileModificationTime);
    }
    // An error in replacing is swallowed: Laden goes on with whatever copy Lesekopie finds.
    try {
        DateiAtomarErsetzen(neu, ziel);
    } catch (...) {
        QFile::remove(neu);
    }
}

Ergebnis Laden(const Orte& orte, int32_t nummer, QImage& bild)
{
    // Emptied first, so that a caller who reuses the image does not see the previous figure after
    // a failure.
    bild = QImage();
    // The refresh comes before Lesekopie because it may create the very copy that is read.
    Aktualisieren(orte);
    const QString pfad = Lesekopie(orte);
    if (pfad.isEmpty())
        return Ergebnis::KeineDatenbank;
    QByteArray archiv;
    if (!ArchivLesen(pfad, nummer, archiv))
        return Ergebnis::NichtVorgefunden;
    QByteArray bmp;
    if (ZipArchiv::MitgliedLesen(archiv, kMitglied, bmp) != ZipArchiv::Ergebnis::Fertig)
        return Ergebnis::NichtVorgefunden;
    if (!bild.loadFromData(bmp, "BMP") || bild.isNull())
        return Ergebnis::NichtVorgefunden;
    return Ergebnis::Gefunden;
}

QString KeineDatenbankMeldung(bool supportErreichbar)
{
    return QStringLiteral("Sie haben die Bilder-Datenbank (\"LohnBilder.mdb\") nicht im Programmverzeichnis enthalten ")
         + (supportErreichbar
                ? QStringLiteral("und im Supportverzeichnis befindet sich auch keine.")
                : QStringLiteral("und das Supportverzeichnis ist nicht ansprechbar, um von dort die aktuelle holen zu können."))
         + QStringLiteral("\n\n")
         + QStringLiteral("Bitte holen Sie über Menü \"Hilfe\", Zeile \"Orv-Lohn-Update\" die Bilder-Datenbank. Achten Sie "
                          "darauf, dass Ihr Supportverzeichnis vorhanden ist und dass auf das Supportverzeichnis "
                          "zugegriffen werden kann!");
}

QString NichtVorgefundenMeldung()
{
    return QStringLiteral("Orv-Lohn hat die gewünschte Abbildung in der \"Bilder-Datenbank\" nicht vorgefunden. Sollten "
                          "Ihnen mehrere Bilder fehlen, dann sollten Sie die AKTUELLE Bilder-Datenbank über Menü "
                          "\"Hilfe\", Zeile \"Orv-Lohn-Update\" herunterladen");
}

// The text of the one-argument form sends the user to the update, so it is chosen just where an
// update server is set.
QString KeineDatenbankMeldung(bool supportErreichbar, bool updateEingestellt)
{
    if (updateEingestellt)
        return KeineDatenbankMeldung(supportErreichbar);
    return QStringLiteral("Sie haben die Bilder-Datenbank (\"LohnBilder.mdb\") nicht im Programmverzeichnis enthalten ")
         + (supportErreichbar
                ? QStringLiteral("und im Supportverzeichnis befindet sich auch keine.")
                : QStringLiteral("und das Supportverzeichnis ist nicht ansprechbar."))
         + QStringLiteral("\n\n")
         + QStringLiteral("Die Abbildungen der Programmbeschreibung können daher nicht gezeigt werden. Die Bilder-Datenbank "
                          "gehört zum Programm; legen Sie sie in das Programm- oder das Supportverzeichnis.");
}

QString NichtVorgefundenMeldung(int32_t nummer, bool updateEingestellt)
{
    if (updateEingestellt)
        return NichtVorgefundenMeldung();
    return QStringLiteral("Die Abbildung Nr. %1 ist in der \"Bilder-Datenbank\" dieser Programmversion nicht enthalten.")
        .arg(nummer);
}

QRect FensterInTwips(int breiteTwips, int hoeheTwips)
{
    // Both branches meet at a height of 2430, where 7280 - 2430 = 4850. Above it the lower edge
    // stays at 7630: a height of 5000 gives top 2280 and window height 5350. A picture higher than
    // 7280 gets a negative top.
    const int oben = hoeheTwips <= 2430 ? 4850 : 7280 - hoeheTwips;
    return QRect(400, oben, breiteTwips + 200, hoeheTwips + 350);
}

QString Fenstertitel(int32_t nummer)
{
    return QStringLiteral(" Abb. Nr. ") + QString::number(nummer)
         + QStringLiteral(": (d)rucken, andere Taste oder Mausklick: Grafik ausblenden");
}

Druckmasse DruckmasseFuer(double breiteMm, double hoeheMm)
{
    Druckmasse m;
    // Hundredths of a millimetre as the picture gives them: full size from 15000 on, else 110 %.
    const double massstab = breiteMm * 100.0 >= 15000.0 ? 1.0 : 1.1;
    m.breite = breiteMm * massstab;
    m.hoehe = hoeheMm * massstab;
    // Enlarged pictures stay below 165 mm (149 mm prints at 163.9 mm), so the smaller margin
    // applies to unscaled ones: a picture 200 mm wide starts at 15 mm.
    m.links = m.breite > 180.0 ? 15.0 : 20.0;
    m.oben = 25.0;
    return m;
}

} // namespace Abbildungen
