#include "Testdatenbanken.h"
#include "Namensfalle.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "data/basStartAllgemeineDB.h"
#include "payroll/basKrankenkassen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

namespace basDatenbanken {

const QString kAllgemein = QStringLiteral("LohnAllgemein.mdb");

QString ordnerVorlageName(int16_t ordner, int16_t jahr)
{
    return QStringLiteral("%1-%2").arg(jahr).arg(OrdnerDBDateiname(ordner, jahr));
}

namespace {

Fehlerhaken& haken()
{
    static Fehlerhaken h;
    return h;
}

// What the start routine connects, every test executable that links the data layer connects too.
const bool kVerbunden = [] {
    basKrankenkassen::OrdnerAnlageVerbinden();
    return true;
}();

// A template: from the run's fixture directory when it holds it, else made once in this process.
QString vorlage(const QString& name, const std::function<void(const QString&)>& erstellen)
{
    static QTemporaryDir verzeichnis;
    static std::map<QString, QString> vorlagen;
    auto it = vorlagen.find(name);
    if (it != vorlagen.end())
        return it->second;
    const QString lauf = qEnvironmentVariable("ORV_TESTVORLAGEN");
    QString pfad;
    if (!lauf.isEmpty() && QFileInfo::exists(QDir(lauf).filePath(name))) {
        pfad = QDir(lauf).filePath(name);
    } else {
        pfad = QDir(verzeichnis.path()).filePath(name);
        erstellen(pfad);
    }
    vorlagen[name] = pfad;
    return pfad;
}

// The test's own placing of its databases, by their names as a user would place them.
void kopieren(const QString& von, const QString& nach)
{
    const orvtest::NamensfalleBeiseite selbst;
    QFile::remove(nach);
    if (!QFile::copy(von, nach))
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 kann nicht nach %2 kopiert werden.").arg(von, nach));
    QFile::setPermissions(nach, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

// The tests' own version of the named points: it calls the hook a test set.
void Haltepunkt(const QString& stelle)
{
    if (haken())
        haken()(stelle);
}

void FehlerhakenSetzen(Fehlerhaken h) { haken() = std::move(h); }

QString DatenbankenFuerTestAnlegen(const QString& verzeichnis, int16_t ordner, int16_t jahr)
{
    gOrdner = ordner;
    gAbrechnungsjahr = jahr;
    gAbrechnungsmonat = 1;
    gBetrieb = 1;
    const QString allgemein = vorlage(kAllgemein, [](const QString& p) { basStart::AllgemeineDBAnlegen(p); });
    const QString name = OrdnerDBDateiname(ordner, jahr);
    const QString ordnerDB = vorlage(ordnerVorlageName(ordner, jahr), [](const QString& p) { OrdnerDBErstellen(p); });
    gVerbindungAllgemeinDB = QDir(verzeichnis).filePath(QString::fromUtf8(basStart::kAllgemeineDBDatei));
    gVerbindungOrdnerDB = QDir(verzeichnis).filePath(name);
    // The files beside the folder (marks, states, backups) belong here too, never in a directory
    // that an earlier test or benchmark left behind.
    gArbeitsverzeichnis = QDir(verzeichnis).path() + QLatin1Char('/');
    kopieren(allgemein, gVerbindungAllgemeinDB);
    kopieren(ordnerDB, gVerbindungOrdnerDB);
    // As after a creation: the social-insurance values of the year are loaded.
    basKrankenkassen::SVWerteLaden();
    return gVerbindungOrdnerDB;
}

} // namespace basDatenbanken

namespace orvtest {

void VorlagenErstellen(const QString& verzeichnis)
{
    QDir().mkpath(verzeichnis);
    const auto neu = [&](const QString& name, const std::function<void(const QString&)>& erstellen) {
        const QString ziel = QDir(verzeichnis).filePath(name);
        const QString tmp = ziel + QStringLiteral(".entsteht");
        QFile::remove(tmp);
        erstellen(tmp);
        QFile::remove(ziel);
        QFile::rename(tmp, ziel);
    };
    neu(basDatenbanken::kAllgemein, [](const QString& p) { basStart::AllgemeineDBAnlegen(p); });
    // The folder template of the year most tests work in; other years are made where they are used.
    gOrdner = 1;
    gAbrechnungsjahr = 2010;
    neu(basDatenbanken::ordnerVorlageName(1, 2010), [](const QString& p) { basDatenbanken::OrdnerDBErstellen(p); });
}

} // namespace orvtest
