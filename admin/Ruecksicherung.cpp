#include "admin/Ruecksicherung.h"

#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "data/basDatenbanken.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace Ruecksicherung {

std::array<Stand, 3> InterneStaende(const QString& arbeitsverzeichnis, int16_t ordner, int16_t jahr)
{
    std::array<Stand, 3> staende;
    const QChar buchstaben[] = {u'A', u'B', u'C'};
    for (size_t i = 0; i < 3; ++i) {
        staende[i].buchstabe = buchstaben[i];
        const QFileInfo archiv(arbeitsverzeichnis + InterneSicherung::Archivname(ordner, buchstaben[i], jahr));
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
    for (const QString& name : QDir(verzeichnis).entryList({QStringLiteral("*.SIC"), QStringLiteral("*.sic")}, QDir::Files,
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

// A member of the folder's files: the folder's prefix, its number, one extension.
bool gehoertZumOrdner(const QString& name, int16_t ordner, int16_t jahr)
{
    QString praefix = basDatenbanken::OrdnerDBDateiname(ordner, jahr);
    praefix.chop(4 + int(QString::number(ordner).size()));  // "LohnE" of "LohnE5.mdb"
    static const QRegularExpression form(QStringLiteral("\\A([A-Za-z]+)([0-9]+)\\.([A-Za-z0-9]+)\\z"));
    const auto m = form.match(name);
    return ZipArchiv::IstEinfacherName(name) && m.hasMatch() && m.captured(1).compare(praefix, Qt::CaseInsensitive) == 0
        && m.captured(2).toInt() == ordner;
}

bool endetAuf(const QString& name, const char* endung)
{
    return name.endsWith(QLatin1String(endung), Qt::CaseInsensitive);
}

} // namespace

Ergebnis Wiederherstellen(const Auftrag& a)
{
    QList<ZipArchiv::Mitglied> inhalt;
    try {
        inhalt = ZipArchiv::Inhalt(a.archiv);
    } catch (const std::exception&) {
        return Ergebnis::KeinArchiv;
    }
    bool mitDatenbank = false;
    for (const ZipArchiv::Mitglied& m : inhalt) {
        if (!gehoertZumOrdner(m.name, a.archivOrdner, a.jahr))
            return Ergebnis::FremdeDateien;
        mitDatenbank = mitDatenbank || endetAuf(m.name, ".mdb");
    }
    if (!mitDatenbank)
        return Ergebnis::KeineDatenbank;

    // Unpacked beside the live files, on the same file system, so that they move into place by rename.
    QTemporaryDir entpackt(a.arbeitsverzeichnis + QStringLiteral("Rueckholen-XXXXXX"));
    if (!entpackt.isValid())
        return Ergebnis::Schreibfehler;
    QStringList dateien;
    switch (ZipArchiv::Auspacken(a.archiv, entpackt.path(), a.fortschritt, &dateien)) {
    case ZipArchiv::Ergebnis::Fertig: break;
    case ZipArchiv::Ergebnis::Pruefsummenfehler: return Ergebnis::Beschaedigt;
    case ZipArchiv::Ergebnis::Abgebrochen: return Ergebnis::Abgebrochen;
    case ZipArchiv::Ergebnis::UnzulaessigerName: return Ergebnis::FremdeDateien;
    case ZipArchiv::Ergebnis::KeinArchiv: return Ergebnis::KeinArchiv;
    default: return Ergebnis::Schreibfehler;
    }
    for (const QString& datei : dateien)
        if (endetAuf(datei, ".mdb") && DatenbankPruefen(datei, 0) != Datenbankzustand::Ansprechbar)
            return Ergebnis::KeineDatenbank;

    const int16_t ordner = WiederhergestellterOrdner(a);
    // What the folder holds now stays reachable as its stand A.
    if (a.standASchreiben && a.jahr > 2001
        && QFileInfo::exists(a.arbeitsverzeichnis + basDatenbanken::OrdnerDBDateiname(ordner, a.jahr))) {
        try {
            InterneSicherung::Schreiben(a.arbeitsverzeichnis, ordner, a.jahr, QLatin1Char('A'));
        } catch (const std::exception&) {
            return Ergebnis::Schreibfehler;
        }
    }
    // The status file first, the database last: the folder opens on the restored database only
    // when everything before it is in place.
    std::stable_sort(dateien.begin(), dateien.end(),
                     [](const QString& x, const QString& y) { return !endetAuf(x, ".mdb") && endetAuf(y, ".mdb"); });
    for (const QString& datei : dateien) {
        QString name = QFileInfo(datei).fileName();
        if (a.zielOrdner != 0) {
            if (endetAuf(name, ".mdb"))
                name = basDatenbanken::OrdnerDBDateiname(a.zielOrdner, a.jahr);
            else if (endetAuf(name, ".dat"))
                name = InterneSicherung::Statusdateiname(a.zielOrdner, a.jahr);
        }
        if (!Pfade::ErsetzenDurch(datei, a.arbeitsverzeichnis + name))
            return Ergebnis::Schreibfehler;
    }
    return Ergebnis::Fertig;
}

QString Fehlermeldung(Ergebnis e, const QString& archiv, int16_t ordner)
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
    case Ergebnis::Schreibfehler:
        return QStringLiteral("Die Dateien der Datensicherung können nicht in das Arbeitsverzeichnis geschrieben werden. Es "
                              "wurden keine Daten rückgeholt.");
    }
    return QString();
}

} // namespace Ruecksicherung
