/*
 * Keeps settings in INI files through QSettings and shows the same files as a key tree. A call
 * works out the file, opens it through Datei, looks up section and value names while ignoring
 * case, and then reads or writes under the spelling the file already has. Texts pass textKodieren
 * on the way in and wertDekodieren on the way out, so that texts and numbers stay apart. After a
 * change Datei::geaendert saves at once or, while an Aenderungen object lives in the thread,
 * leaves the file to the thread's Sammlung. Whether a file exists is asked through dateiVorhanden,
 * since it may so far live only in that pending set.
 */
#include "platform/Einstellungsspeicher.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace Einstellungsspeicher {
namespace {

// One value for the whole process, whereas the change set below is kept per thread.
QString& umgelenktesVerzeichnis()
{
    static QString v;
    return v;
}

// Text values that could be taken for a number (or for an escaped text) get a marker.
const QString kZahlPraefix = QStringLiteral("dword:");
const QString kTextPraefix = QStringLiteral("sz:");

// The text "dword:0000000a" is stored as "sz:dword:0000000a", so that it does not come back as the
// number 10. A text that itself begins with "sz:" gets a second marker, because decoding takes
// exactly one off.
QString textKodieren(const QString& text)
{
    if (text.startsWith(kZahlPraefix) || text.startsWith(kTextPraefix))
        return kTextPraefix + text;
    return text;
}

// The result is a text unless the number branch is passed completely.
Schluesselwert wertDekodieren(const QVariant& v)
{
    Schluesselwert w;
    // A value holding a comma comes back from an INI file as a list when another program wrote
    // it unquoted; it is still one text.
    QString roh = v.typeId() == QMetaType::QStringList ? v.toStringList().join(QStringLiteral(", ")) : v.toString();
    // Tested before the number marker: "sz:dword:0000000a" must give the text "dword:0000000a".
    // What follows the marker is not decoded again.
    if (roh.startsWith(kTextPraefix)) {
        w.text = roh.mid(kTextPraefix.size());
        return w;
    }
    if (roh.startsWith(kZahlPraefix)) {
        bool ok = false;
        const QString hex = roh.mid(kZahlPraefix.size());
        const uint32_t z = hex.toUInt(&ok, 16);
        // A number needs exactly the eight digits that ZahlwertSchreiben writes: "dword:0000001f"
        // gives 31, while "dword:1f" falls through and stays a text as it stands.
        if (ok && hex.size() == 8) {
            w.typ = Schluesselwert::Zahl;
            w.zahl = z;
            // The decimal form serves GetSetting and GetAllSettings, which hand out nothing but
            // the text.
            w.text = QString::number(z);
            return w;
        }
    }
    w.text = roh;
    return w;
}

// Gives the spelling found in the list, which the callers need because they address the file by
// it. The first pass prefers an exact match: with "Name" and "NAME" both present, "NAME" finds
// itself, and "name" finds whichever comes first.
std::optional<QString> findeName(const QStringList& namen, const QString& gesucht)
{
    for (const auto& n : namen)
        if (n == gesucht)
            return n;
    for (const auto& n : namen)
        if (n.compare(gesucht, Qt::CaseInsensitive) == 0)
            return n;
    return std::nullopt;
}

// Both separators count, and empty parts are dropped, so "\Software\\Orv/" gives "Software" and
// "Orv"; an empty path gives an empty list, the root.
QStringList pfadteile(const QString& pfad)
{
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Names of the sub groups (or keys) of a group; "" is the file's top level.
QStringList kinder(QSettings& s, const QString& gruppe, bool gruppen)
{
    if (!gruppe.isEmpty())
        s.beginGroup(gruppe);
    QStringList n = gruppen ? s.childGroups() : s.childKeys();
    // The group must be left again: inside a change set the same QSettings object serves later
    // calls, and those use paths from the top level.
    if (!gruppe.isEmpty())
        s.endGroup();
    return n;
}

// Walks the group path case-insensitively; with anlegen, missing levels take the given spelling.
std::optional<QString> gruppeFinden(QSettings& s, const QStringList& teile, bool anlegen)
{
    // Holds the stored spelling of the levels walked so far, since the next level's children can
    // be listed only under it. With "Software" in the file, the parts "software", "Foo" and
    // anlegen give "Software/Foo". Nothing is written here; a new group comes into being with its
    // first value.
    QStringList echt;
    for (const auto& teil : teile) {
        const auto gefunden = findeName(kinder(s, echt.join(QLatin1Char('/')), true), teil);
        if (gefunden)
            echt << *gefunden;
        else if (anlegen)
            echt << teil;
        else
            return std::nullopt;
    }
    return echt.join(QLatin1Char('/'));
}

// mkpath also succeeds when the directory is already there, so a write may call this without
// asking first.
void dateiverzeichnisAnlegen(const QString& datei) { QDir().mkpath(QFileInfo(datei).absolutePath()); }

void speichern(QSettings& s)
{
    // sync() returns nothing; a failed write shows in status() alone.
    s.sync();
    if (s.status() != QSettings::NoError)
        throw Einstellungsfehler("Die Einstellungen konnten nicht gespeichert werden: " + s.fileName().toStdString());
}

// The change set of this thread: one settings object per file it touched (so every read and
// write of the file inside the set goes through the same object and sees the pending values),
// and the files that hold values not yet written, in the order they were first changed.
struct Sammlung {
    // Number of Aenderungen objects alive in this thread; above 0, Datei works on the shared
    // objects in dateien.
    int tiefe = 0;
    std::map<QString, std::unique_ptr<QSettings>> dateien;
    // A path listed here also has its object in dateien, which the at() in schreiben() relies on.
    QStringList geaendert;

    // Writes every file with pending values; the first failure is thrown after all were tried.
    void schreiben()
    {
        std::optional<Einstellungsfehler> fehler;
        // The list is emptied before writing, so a file that failed is not tried again by the
        // destructor that follows Speichern(), and a file already written is not written twice.
        for (const QString& pfad : std::exchange(geaendert, {})) {
            try {
                speichern(*dateien.at(pfad));
            } catch (const Einstellungsfehler& f) {
                if (!fehler)
                    fehler = f;
            }
        }
        if (fehler)
            throw *fehler;
    }

    // A change set still open when the thread or the program ends (exit() from inside one):
    // what it holds is written all the same.
    ~Sammlung()
    {
        // An exception must not leave a destructor, so a failure ends here.
        try {
            schreiben();
        } catch (const Einstellungsfehler&) {
        }
    }
};

Sammlung& sammlung()
{
    // Each thread collects its own changes; a change set opened in one does not hold back the
    // writes of another.
    thread_local Sammlung s;
    return s;
}

// One INI file for one call: inside a change set the object kept for the file, else its own.
class Datei {
public:
    explicit Datei(const QString& pfad)
        : m_pfad(pfad)
    {
        Sammlung& s = sammlung();
        if (s.tiefe > 0) {
            // The index operator puts an empty pointer in for a path not met before; the object is
            // then made once and reused until the outermost change set ends.
            auto& gehalten = s.dateien[pfad];
            if (!gehalten)
                gehalten = std::make_unique<QSettings>(pfad, QSettings::IniFormat);
            m_s = gehalten.get();
        } else {
            // m_s points into this object's own m_eigen. QSettings cannot be copied, so a Datei
            // cannot be either, and the pointer stays valid.
            m_s = &m_eigen.emplace(pfad, QSettings::IniFormat);
        }
    }
    QSettings& operator*() { return *m_s; }
    QSettings* operator->() { return m_s; }

    // After a change: written now, or when the change set ends.
    void geaendert()
    {
        // m_eigen is filled exactly when no change set was open at construction.
        if (m_eigen) {
            speichern(*m_eigen);
            return;
        }
        QStringList& offen = sammlung().geaendert;
        // A file changed several times is listed once, and so written once.
        if (!offen.contains(m_pfad))
            offen << m_pfad;
    }

private:
    QString m_pfad;
    QSettings* m_s = nullptr;
    std::optional<QSettings> m_eigen;
};

// The file exists, or a change set holds values for it that are not written yet.
bool dateiVorhanden(const QString& pfad)
{
    // Without the first test, a value saved inside a change set to a file not yet on the disk
    // would read as missing.
    return sammlung().geaendert.contains(pfad) || QFileInfo::exists(pfad);
}

// The value stored under the (exact) key already is this text: writing it would change nothing.
bool schonGespeichert(QSettings& s, const QString& schluessel, const QString& gespeichert)
{
    const QVariant alt = s.value(schluessel);
    // A list, as an unquoted comma produces, does not count as equal even if it reads the same; it
    // is then rewritten as one text.
    return alt.typeId() == QMetaType::QString && alt.toString() == gespeichert && s.contains(schluessel);
}

// Gives the base name of the file for a root. The common start "HKEY_" is what anwendungsdateien
// uses to tell these files from those of the applications.
QString wurzelname(Wurzel w)
{
    switch (w) {
    case Wurzel::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case Wurzel::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case Wurzel::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case Wurzel::Users: return QStringLiteral("HKEY_USERS");
    case Wurzel::CurrentConfig: return QStringLiteral("HKEY_CURRENT_CONFIG");
    }
    return QString();
}

// Two parts are enough: they name the branch itself, and a third part would be the application.
bool istAnwendungszweig(Wurzel w, const QStringList& teile)
{
    return w == Wurzel::CurrentUser && teile.size() >= 2
        && teile[0].compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0
        && teile[1].compare(QLatin1String("VB and VBA Program Settings"), Qt::CaseInsensitive) == 0;
}

// Names of the applications that have a file, on the disk or pending in this thread, without the
// files of the root keys.
QStringList anwendungsdateien()
{
    QStringList namen;
    const QDir verzeichnis(Einstellungsverzeichnis());
    const auto eintraege = verzeichnis.entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    for (const auto& e : eintraege)
        if (!e.completeBaseName().startsWith(QLatin1String("HKEY_")))
            namen << e.completeBaseName();
    // Files of the change set that are not on the disk yet.
    for (const QString& pfad : sammlung().geaendert) {
        const QFileInfo f(pfad);
        // The pending list also holds files of root keys, and paths from another directory if the
        // directory was switched while the change set was open; neither belongs in the result.
        if (f.absolutePath() == verzeichnis.absolutePath() && f.suffix() == QLatin1String("ini")
            && !f.completeBaseName().startsWith(QLatin1String("HKEY_")) && !namen.contains(f.completeBaseName())) {
            namen << f.completeBaseName();
            std::sort(namen.begin(), namen.end());
        }
    }
    return namen;
}

// With anwendungsliste set, the path names the branch above all applications; there is no file
// then and datei is empty.
struct Aufgeloest {
    QString datei;
    QStringList gruppenteile;
    bool anwendungsliste = false;
};

// Where a key of the tree lives; for an application's branch the file is found case-insensitively.
std::optional<Aufgeloest> aufloesen(Wurzel w, const QString& pfad)
{
    const QStringList teile = pfadteile(pfad);
    if (istAnwendungszweig(w, teile)) {
        if (teile.size() == 2)
            return Aufgeloest{QString(), {}, true};
        // An existing file's spelling wins; an unknown application keeps the given one.
        // "Software\VB and VBA Program Settings\Orv\Lohn" under CurrentUser gives Orv.ini with the
        // one group part "Lohn"; without "Lohn" the parts are empty, meaning the file's top level.
        const auto anwendung = findeName(anwendungsdateien(), teile[2]);
        const QString datei = Einstellungsdatei(anwendung.value_or(teile[2]));
        return Aufgeloest{datei, teile.mid(3), false};
    }
    return Aufgeloest{Einstellungsverzeichnis() + QLatin1Char('/') + wurzelname(w) + QStringLiteral(".ini"), teile, false};
}

void wertSchreiben(Wurzel w, const QString& pfad, const QString& name, const QString& gespeichert)
{
    const auto a = aufloesen(w, pfad);
    // The branch above the applications has no file that could take a value.
    if (!a || a->anwendungsliste)
        throw Einstellungsfehler("Unter diesem Schlüssel kann kein Wert stehen.");
    dateiverzeichnisAnlegen(a->datei);
    Datei s(a->datei);
    // With anlegen set, the search always gives a path, so the result may be dereferenced
    // unchecked.
    const QString gruppe = *gruppeFinden(*s, a->gruppenteile, true);
    const QString schluessel = findeName(kinder(*s, gruppe, false), name).value_or(name);
    const QString voll = gruppe.isEmpty() ? schluessel : gruppe + QLatin1Char('/') + schluessel;
    // Leaving before geaendert() keeps an unchanged file from being written or listed as pending.
    if (schonGespeichert(*s, voll, gespeichert))
        return;
    s->setValue(voll, gespeichert);
    s.geaendert();
}

} // namespace

Aenderungen::Aenderungen()
    : m_aussen(sammlung().tiefe++ == 0)
{
}

Aenderungen::~Aenderungen()
{
    Sammlung& s = sammlung();
    --s.tiefe;
    if (!m_aussen)
        return;
    try {
        s.schreiben();
    } catch (const Einstellungsfehler&) {
        // Reported by Speichern() where the change set ends normally; here only what could be kept.
    }
    // Dropping the objects makes the next change set open the files anew. An inner set returns
    // before this, as the enclosing one still uses them.
    s.dateien.clear();
}

void Aenderungen::Speichern()
{
    // The change set stays open afterwards: values set later collect again and go out with the
    // next Speichern() or the destructor.
    if (m_aussen)
        sammlung().schreiben();
}

void EinstellungsverzeichnisSetzen(const QString& verzeichnis) { umgelenktesVerzeichnis() = verzeichnis; }

QString Einstellungsverzeichnis()
{
    // A cleaned path has no trailing slash, so the paths built from it stay uniform; they serve as
    // keys in the change set and are compared as text.
    if (!umgelenktesVerzeichnis().isEmpty())
        return QDir::cleanPath(umgelenktesVerzeichnis());
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString Einstellungsdatei(const QString& anwendung)
{
    QString name = anwendung;
    // A separator in the name would otherwise lead into another directory: "A/B" becomes the file
    // "A-B.ini".
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    return Einstellungsverzeichnis() + QLatin1Char('/') + name + QStringLiteral(".ini");
}

QString InstallationsAbschnitt(const QString& programmpfad)
{
    QString p = programmpfad;
    p.remove(QLatin1Char(':'));
    p.replace(QLatin1Char('\\'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('-'));
    return QStringLiteral("Orv-Lohn-") + p;
}

QString GetSetting(const QString& anwendung, const QString& abschnitt, const QString& schluessel, const QString& vorgabe)
{
    const QString datei = Einstellungsdatei(anwendung);
    if (!dateiVorhanden(datei))
        return vorgabe;
    Datei s(datei);
    const auto gruppe = findeName(s->childGroups(), abschnitt);
    if (!gruppe)
        return vorgabe;
    const auto name = findeName(kinder(*s, *gruppe, false), schluessel);
    if (!name)
        return vorgabe;
    // A value written by ZahlwertSchreiben comes out as its decimal text.
    return wertDekodieren(s->value(*gruppe + QLatin1Char('/') + *name)).text;
}

void SaveSetting(const QString& anwendung, const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    const QString datei = Einstellungsdatei(anwendung);
    dateiverzeichnisAnlegen(datei);
    Datei s(datei);
    // Reusing the stored spelling keeps "lohn" and "Lohn" from becoming two sections of one file;
    // the same holds for the value name below.
    const QString gruppe = findeName(s->childGroups(), abschnitt).value_or(abschnitt);
    const QString name = findeName(kinder(*s, gruppe, false), schluessel).value_or(schluessel);
    const QString voll = gruppe + QLatin1Char('/') + name;
    const QString gespeichert = textKodieren(wert);
    if (schonGespeichert(*s, voll, gespeichert))
        return;
    s->setValue(voll, gespeichert);
    s.geaendert();
}

void DeleteSetting(const QString& anwendung, const QString& abschnitt, const QString& schluessel)
{
    const QString datei = Einstellungsdatei(anwendung);
    if (!dateiVorhanden(datei))
        return;
    Datei s(datei);
    const auto gruppe = findeName(s->childGroups(), abschnitt);
    if (!gruppe)
        return;
    // Removing a group takes all keys and sub groups in it along.
    if (schluessel.isEmpty()) {
        s->remove(*gruppe);
    } else {
        const auto name = findeName(kinder(*s, *gruppe, false), schluessel);
        // Nothing was removed, so the file is not written.
        if (!name)
            return;
        s->remove(*gruppe + QLatin1Char('/') + *name);
    }
    s.geaendert();
}

QList<QPair<QString, QString>> GetAllSettings(const QString& anwendung, const QString& abschnitt)
{
    QList<QPair<QString, QString>> ergebnis;
    const QString datei = Einstellungsdatei(anwendung);
    if (!dateiVorhanden(datei))
        return ergebnis;
    Datei s(datei);
    const auto gruppe = findeName(s->childGroups(), abschnitt);
    if (!gruppe)
        return ergebnis;
    for (const auto& k : kinder(*s, *gruppe, false))
        ergebnis.append({k, wertDekodieren(s->value(*gruppe + QLatin1Char('/') + k)).text});
    return ergebnis;
}

// An empty list gives "", which WerteTeilen turns into one empty element, not into none; an
// element that holds "#" itself comes back as two.
QString WerteVerbinden(const QStringList& werte)
{
    QString s;
    for (const auto& w : werte)
        s += w + QLatin1Char('#');
    return s;
}

QStringList WerteTeilen(const QString& wert) { return wert.split(QLatin1Char('#'), Qt::KeepEmptyParts); }

std::optional<Wurzel> WurzelAusHandle(int64_t handle)
{
    // The mask drops the upper half, so a handle widened with its sign matches too: -2147483646
    // becomes 0x80000002, the LocalMachine root.
    switch (handle & 0xFFFFFFFFLL) {
    case 0x80000000LL: return Wurzel::ClassesRoot;
    case 0x80000001LL: return Wurzel::CurrentUser;
    case 0x80000002LL: return Wurzel::LocalMachine;
    case 0x80000003LL: return Wurzel::Users;
    case 0x80000005LL: return Wurzel::CurrentConfig;
    default: return std::nullopt;
    }
}

std::optional<Schluessel> SchluesselOeffnen(Wurzel wurzel, const QString& pfad)
{
    const auto a = aufloesen(wurzel, pfad);
    if (!a)
        return std::nullopt;
    // An empty file name in the result marks the branch above the applications: Unterschluessel
    // then lists the applications, while Wertnamen and WertLesen find nothing.
    if (a->anwendungsliste)
        return Schluessel{QString(), QString()};
    // Without a file, a path with no group parts left is still answered, as a key without content;
    // a deeper one is not found.
    if (!dateiVorhanden(a->datei))
        return a->gruppenteile.isEmpty() ? std::optional<Schluessel>(Schluessel{a->datei, QString()}) : std::nullopt;
    Datei s(a->datei);
    const auto gruppe = gruppeFinden(*s, a->gruppenteile, false);
    if (!gruppe)
        return std::nullopt;
    return Schluessel{a->datei, *gruppe};
}

QStringList Wertnamen(const Schluessel& schluessel)
{
    if (schluessel.datei.isEmpty() || !dateiVorhanden(schluessel.datei))
        return {};
    Datei s(schluessel.datei);
    return kinder(*s, schluessel.gruppe, false);
}

QStringList Unterschluessel(const Schluessel& schluessel)
{
    if (schluessel.datei.isEmpty())
        return anwendungsdateien();
    if (!dateiVorhanden(schluessel.datei))
        return {};
    Datei s(schluessel.datei);
    return kinder(*s, schluessel.gruppe, true);
}

std::optional<Schluesselwert> WertLesen(const Schluessel& schluessel, const QString& name)
{
    if (schluessel.datei.isEmpty() || !dateiVorhanden(schluessel.datei))
        return std::nullopt;
    Datei s(schluessel.datei);
    const auto echt = findeName(kinder(*s, schluessel.gruppe, false), name);
    if (!echt)
        return std::nullopt;
    return wertDekodieren(s->value(schluessel.gruppe.isEmpty() ? *echt : schluessel.gruppe + QLatin1Char('/') + *echt));
}

void TextwertSchreiben(Wurzel wurzel, const QString& pfad, const QString& name, const QString& wert)
{
    wertSchreiben(wurzel, pfad, name, textKodieren(wert));
}

void ZahlwertSchreiben(Wurzel wurzel, const QString& pfad, const QString& name, uint32_t wert)
{
    // Padded with zeros because wertDekodieren insists on eight digits: 10 is stored as
    // "dword:0000000a".
    wertSchreiben(wurzel, pfad, name, kZahlPraefix + QStringLiteral("%1").arg(wert, 8, 16, QLatin1Char('0')));
}

} // namespace Einstellungsspeicher
