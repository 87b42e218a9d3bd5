/*
 * Sends the listed outbox rows as one exchange file and keeps file and rows in step. Schreiben
 * reads the listing again under the folder lock, drops rows that changed, and leaves a note whose
 * snapshot of old row values comes from pruefung. If a run is cut off, gesendet compares that
 * snapshot with the table to tell whether the commit went through, and the file is kept or removed
 * accordingly. Deleting by hand is a separate path: LoeschenEntscheiden decides from class, type
 * and mark alone, and MeldungLoeschen applies the result. The remaining functions find and start
 * the client and build message texts.
 */
#include "socialinsurance/Meldungsversand.h"

#include "Grundlagen/Monatsdaten.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Schreibverzeichnis.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "data/Dateiablage.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/Programmstart.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <unordered_map>

namespace Meldungsversand {

namespace {

// The hook sits in a function-local static, so it exists from the first call on; the reference
// lets FehlerhakenSetzen replace the same object that schritt calls.
std::function<void(const QString&)>& haken()
{
    static std::function<void(const QString&)> h;
    return h;
}

void schritt(const QString& name)
{
    // An empty std::function throws when called, so a run without a hook must stop here.
    if (haken())
        haken()(name);
}

// The row is written only when its type and mark are still those of the listing.
bool unveraendert(const Datenausgabe::Zeile& jetzt, const Datenausgabe::Zeile& gelistet)
{
    // The ID alone is not enough: a row that another station sent meanwhile keeps its ID but
    // carries another type or mark, and would go out twice.
    return jetzt.satzart == gelistet.satzart && jetzt.gruppe == gelistet.gruppe && jetzt.dnName == gelistet.dnName
        && jetzt.kzSchwerarbeit == gelistet.kzSchwerarbeit;
}

// The rows the run changes, as they were before: the note's check. The run went through when one
// of them is gone or no longer as it was.
QJsonObject pruefung(const std::vector<Datenausgabe::Zeile>& zeilen, const std::vector<Datenausgabe::Aenderung>& aenderungen)
{
    // The map points into `zeilen`, so the vector must not change while the map is in use.
    std::unordered_map<int32_t, const Datenausgabe::Zeile*> nachId;
    for (const auto& z : zeilen)
        nachId[z.id] = &z;
    QJsonArray liste;
    for (const Datenausgabe::Aenderung& a : aenderungen) {
        const auto it = nachId.find(a.id);
        if (it == nachId.end())
            continue;
        const Datenausgabe::Zeile& z = *it->second;
        // An optional that is set to the value the row already has is no change: type 40 set to 40
        // looks the same before and after the commit and so proves nothing.
        const bool aendert = a.loeschen || (a.satzart && *a.satzart != z.satzart) || (a.dnName && *a.dnName != z.dnName)
            || (a.kzSchwerarbeit && *a.kzSchwerarbeit != z.kzSchwerarbeit);
        // The old values are stored in the order ID, type, name, mark; gesendet reads them back by
        // index 0 to 3, so both places must change together.
        if (aendert)
            liste.append(QJsonArray{z.id, z.satzart, z.dnName, z.kzSchwerarbeit});
    }
    return {{QStringLiteral("zeilen"), liste}};
}

// One differing row is enough for true, because all changes of a run are committed in one
// transaction: either every one is in the table or none is.
bool gesendet(Datenbank& db, const QJsonObject& p)
{
    const QJsonArray liste = p.value(QStringLiteral("zeilen")).toArray();
    std::vector<int32_t> ids;
    for (const QJsonValue& v : liste)
        ids.push_back(int32_t(v.toArray().at(0).toInteger()));
    // Without a recorded change the table cannot tell the two cases apart; the run then counts as
    // gone through.
    if (ids.empty())
        return true;
    std::unordered_map<int32_t, Datenausgabe::Zeile> jetzt;
    for (Datenausgabe::Zeile& z : Datenausgabe::LesenNachIds(db, ids))
        jetzt[z.id] = std::move(z);
    for (const QJsonValue& v : liste) {
        const QJsonArray a = v.toArray();
        const auto it = jetzt.find(int32_t(a.at(0).toInteger()));
        if (it == jetzt.end() || it->second.satzart != a.at(1).toInt() || it->second.dnName != a.at(2).toString()
            || it->second.kzSchwerarbeit != a.at(3).toInt())
            return true;
    }
    return false;
}

} // namespace

void FehlerhakenSetzen(std::function<void(const QString&)> h)
{
    haken() = std::move(h);
}

bool AbsenderFehlt()
{
    // Firms 1 to 20 use their own row; 0, a negative number or 25 all lead to row 21, which also
    // keeps the index inside that range.
    const size_t b = size_t(gBetrieb > 0 && gBetrieb <= 20 ? gBetrieb : 21);
    return gFirmenname[b].isEmpty();
}

QString Vermerkpfad()
{
    return Dateiablage::Vermerkpfad(gVerbindungAllgemeinDB);
}

QStringList Ausgabeverzeichnisse()
{
    return {basHardwareinformationen::Schreibverzeichnis(gVerzeichnisse[basHardwareinformationen::kVerzElda])};
}

bool OffeneDateiAbschliessen()
{
    // Without a note the database is not even opened.
    if (!Ortsrechte::Vorhanden(Vermerkpfad()))
        return false;
    Datenbank db(gVerbindungAllgemeinDB);
    return Dateiablage::Aufloesen(Vermerkpfad(), Ausgabeverzeichnisse(), [&](const QJsonObject& p) { return gesendet(db, p); });
}

Ergebnis Schreiben(const Auftrag& auftrag)
{
    // The order of these locals matters: they are destroyed in reverse, so on an exception the
    // transaction ends first, then the connection, and the folder lock is given back last.
    Ordnersperre sperre;
    Datenbank db(gVerbindungAllgemeinDB);
    Datenausgabe::Schreibtransaktion t(db);
    // A run cut off after its note is settled first: its file in place or gone, as its rows say.
    // The note may name only the directory this run writes to.
    Dateiablage::Aufloesen(Vermerkpfad(), {QFileInfo(auftrag.zielpfad).absolutePath()},
                           [&](const QJsonObject& p) { return gesendet(db, p); });

    std::vector<int32_t> ids;
    ids.reserve(auftrag.zeilen.size());
    std::unordered_map<int32_t, const Datenausgabe::Zeile*> gelistet;
    for (const auto& z : auftrag.zeilen) {
        ids.push_back(z.id);
        gelistet[z.id] = &z;
    }
    std::vector<Datenausgabe::Zeile> zeilen = Datenausgabe::LesenNachIds(db, ids);
    // `gelistet` was filled from the same IDs that were read, so at() finds its entry; a row
    // deleted since the listing is not among those read.
    std::erase_if(zeilen, [&](const Datenausgabe::Zeile& z) { return !unveraendert(z, *gelistet.at(z.id)); });
    const Eldadatei::Ergebnis datei = Eldadatei::Erstellen(zeilen, auftrag.vorgaben);
    // Another station sent the listed rows while this one waited: an empty file would take the
    // place of the one it wrote.
    if (datei.geschriebeneZeilen == 0)
        throw OrvMeldung(QString::fromUtf8(kBereitsErstellt), vb::vbExclamation);

    // The target is touched only after the check for an empty file, so a refused run leaves the
    // earlier file alone.
    Dateiablage ablage(Vermerkpfad(), auftrag.zielpfad, auftrag.vorgefunden);
    schritt(QStringLiteral("Datei"));
    ablage.schreiben(datei.bytes);
    Datenausgabe::Anwenden(db, datei.aenderungen);
    // The note has to be written before the commit, or a cut between the two would leave nothing
    // to settle by. `zeilen` still holds the values read before Anwenden, which is what the check
    // needs.
    ablage.vormerken(pruefung(zeilen, datei.aenderungen));
    schritt(QStringLiteral("Bestaetigen"));
    t.bestaetigen();
    Ergebnis e{datei.bytes.size(), datei.geschriebeneZeilen, {}};
    // The file takes its place only after the commit, so it never stands there with its rows still
    // unmarked.
    e.beiseite = ablage.einsetzen();
    // The statement and every other window of the month show the rows as sent from now on.
    Monatsdaten::Melden(Monatsdaten::Anlass::Versand);
    return e;
}

Loeschentscheid LoeschenEntscheiden(const Datenausgabe::Zeile& z)
{
    using Datenausgabe::NameSetzen;
    Loeschentscheid e;
    e.aenderung.id = z.id;
    const Datenausgabe::NameUndMarke nm = Datenausgabe::NameTeilen(z.dnName);
    auto loeschen = [&] {
        e.art = Loeschart::Loeschen;
        e.aenderung.loeschen = true;
    };
    // An empty `satzart` leaves the type as it is and changes the name alone.
    auto umschreiben = [&](std::optional<int16_t> satzart, const QString& name) {
        e.art = Loeschart::Umschreiben;
        e.aenderung.satzart = satzart;
        e.aenderung.dnName = name;
    };
    // Class 2 and 11 and the second branch of the yearly rows: a pending row goes, a reopened
    // correction ("2") becomes the sent row again, a sent row stays.
    auto zweiterZweig = [&] {
        if (nm.marke.isEmpty())
            loeschen();
        else if (nm.marke == QStringLiteral("2"))
            umschreiben(std::nullopt, NameSetzen(nm.name, QStringLiteral("1")));
    };
    const int32_t g = z.gruppe;
    if (g > Datenausgabe::kJahresgrenze) {
        // Type 42 goes back to 40. Without a mark the name also gets mark "1"; with a mark, say
        // "2", `dnName` stays unset and the name is not rewritten.
        if (z.satzart == 42) {
            e.art = Loeschart::Umschreiben;
            e.aenderung.satzart = 40;
            if (nm.marke.isEmpty())
                e.aenderung.dnName = NameSetzen(nm.name, QStringLiteral("1"));
        } else {
            zweiterZweig();
        }
        return e;
    }
    switch (g) {
    case 0: case 3: case 4: case 5: case 8: case 9: case 10: case 12: case 13:
        loeschen();
        break;
    case 1:
        if (z.satzart == 23)
            umschreiben(20, QStringLiteral("#1#"));  // the cancellation is withdrawn; the statement counts as sent
        else
            loeschen();
        break;
    case 2:
    case 11:
        // Class 2 turns 42 into 40 and class 11 turns 46 into 45, both with mark "1" whatever the
        // mark was before; other types follow the pending, reopened or sent rule.
        if (z.satzart == (g == 2 ? 42 : 46))
            umschreiben(int16_t(g == 2 ? 40 : 45), NameSetzen(nm.name, QStringLiteral("1")));
        else
            zweiterZweig();
        break;
    case 6:
        zweiterZweig();
        break;
    // A class without a case, such as 7, leaves `art` at Nichts, and MeldungLoeschen then writes
    // nothing.
    default:
        break;
    }
    return e;
}

QString LoeschFrage(const QString& art, const QString& dienstnehmer, const QString& kasse)
{
    QString beschreibung = art;
    if (art.startsWith(QLatin1Char('A')))
        beschreibung += QLatin1Char(' ') + dienstnehmer;
    else if (art.startsWith(QLatin1Char('B')))
        beschreibung += QStringLiteral(" zu Krankenkasse ") + kasse;
    return QStringLiteral("Sind Sie sicher, dass Sie die Meldung ") + beschreibung + QString::fromUtf8(" LÖSCHEN wollen?");
}

void MeldungLoeschen(int32_t id)
{
    Datenausgabe::KopiePruefen();
    std::vector<Datenausgabe::Zeile> z;
    {
        // The inner block closes the reading connection before the change is written.
        Datenbank db(gVerbindungAllgemeinDB);
        z = Datenausgabe::LesenNachIds(db, {id});
    }
    // A row that is already gone is no error: there is nothing left to delete.
    if (z.empty())
        return;
    const Loeschentscheid e = LoeschenEntscheiden(z.front());
    if (e.art != Loeschart::Nichts)
        Datenausgabe::Umschreiben({e.aenderung});
}

QString ClientSuchen(const QString& verzeichnis)
{
    // QDir takes an empty path as the current directory, so without this check an unset directory
    // would be searched there.
    if (verzeichnis.trimmed().isEmpty())
        return {};
    const QDir d(verzeichnis);
    // Comparing each name finds any spelling even where the file system tells letter case apart;
    // subdirectories are not searched.
    for (const QFileInfo& f : d.entryInfoList(QDir::Files)) {
        if (f.fileName().compare(QStringLiteral("eldawin.exe"), Qt::CaseInsensitive) == 0)
            return f.absoluteFilePath();
    }
    return {};
}

bool ClientStarten(const QString& verzeichnis, const QString& datei)
{
    const QString programm = ClientSuchen(verzeichnis);
    if (programm.isEmpty())
        return false;
    return Programmstart::Starten({programm, {QStringLiteral("/s"), QFileInfo(datei).absoluteFilePath()}}) > 0;
}

QString WarnungOhneClient(const QString& ausgabeverzeichnis, const QString& programmverzeichnis)
{
    return QStringLiteral("Ausgabedatei wurde im Verzeichnis '") + ausgabeverzeichnis
        + QStringLiteral("' erstellt. Der direkte Dateiversand über Elda konnte leider nicht gestartet werden, da das "
                         "Programm EldaWin.EXE nicht in dem von Ihnen eingestellten Verzeichnis ")
        + programmverzeichnis + QStringLiteral(" gefunden wurde.");
}

QString WarnungErstellt(const QString& ausgabeverzeichnis)
{
    return QStringLiteral("Ausgabedatei wurde im Verzeichnis '") + ausgabeverzeichnis + QStringLiteral("' erstellt.");
}

QString HinweisBeiseite(const QString& beiseite)
{
    if (beiseite.isEmpty())
        return {};
    return QStringLiteral(" Die bisherige Datei wurde als '") + QFileInfo(beiseite).fileName() + QStringLiteral("' aufbewahrt.");
}

} // namespace Meldungsversand
