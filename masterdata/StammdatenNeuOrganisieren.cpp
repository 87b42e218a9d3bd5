// Continuing a folder in a new one with the active employees renumbered.
#include "masterdata/StammdatenNeuOrganisieren.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/Datenbankrechte.h"
#include "data/basDatenbanken.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace StammdatenNeuOrganisieren {

namespace {

// Created on first use, so registering does not depend on the order in which static objects of
// other translation units are built.
Dienste& dienste()
{
    static Dienste d;
    return d;
}

std::function<void()>& zwischenschritt()
{
    static std::function<void()> s;
    return s;
}

// Reads the leading number of a cell; an empty cell gives 0, which the checks below use to
// recognise heading and blank rows.
int Wert(const QString& text) { return int(vb::Val(text)); }

bool RechtGesperrt()
{
    // The user number is tested before it is used as an index. The right is the fifth character of
    // the user's settings, and "1" there blocks it.
    if (gBenutzer < 0 || size_t(gBenutzer) >= gBenutzerEinstellungen.size())
        return false;
    return gBenutzerEinstellungen[size_t(gBenutzer)].mid(4, 1) == QLatin1String("1");
}

// Notices of the folder queued and not yet passed on: the mark "#" in the name, an insurer above 9,
// record class 0.
bool MeldungenOffen(int ordner)
{
    Datenbank db(gVerbindungAllgemeinDB);
    Abfrage a(db, QStringLiteral("SELECT \"Krankenkasse\", \"Gruppe\", \"DNName\" FROM \"Datenausgabe\" WHERE \"Ordner\" = ?"));
    a.bind(ordner).ausfuehren();
    while (a.naechste())
        if (a.wert(2).toString().contains(u'#') && a.wert(0).toInt() > 9 && a.wert(1).toInt() == 0)
            return true;
    return false;
}

// Renumbers the rows of a table by the table of new numbers, deleting those without one. The new
// numbers are first written negative, so that no row ever meets another's old number.
void Umnummerieren(Datenbank& db, const QString& tabelle, const QString& spalte, const std::map<int, int>& nummern,
                   bool musterBehalten)
{
    const QString t = Bezeichner(tabelle), s = Bezeichner(spalte);
    // All rows are read before the first change, so no query is still running over the table while
    // its rows are updated and deleted.
    std::vector<std::pair<QVariant, int>> zeilen;
    {
        Abfrage a(db, QStringLiteral("SELECT \"ID\", %1 FROM %2").arg(s, t));
        a.ausfuehren();
        while (a.naechste())
            zeilen.emplace_back(a.wert(0), a.wert(1).toInt());
    }
    for (const auto& [id, alt] : zeilen) {
        // Sample employees, from 9900 on, have no entry in the table of new numbers. Without this
        // exception they would be deleted like employees who are not taken over.
        if (musterBehalten && alt >= 9900)
            continue;
        const auto neu = nummern.find(alt);
        // If 5 becomes 7 and 7 becomes 5, the rows are first written as -7 and -5, and the
        // statement after the loop turns both positive. This relies on new numbers of at least 1,
        // which AuftragPruefen guarantees.
        if (neu == nummern.end())
            db.ausfuehren(QStringLiteral("DELETE FROM %1 WHERE \"ID\" = ?").arg(t), {id});
        else
            db.ausfuehren(QStringLiteral("UPDATE %1 SET %2 = ? WHERE \"ID\" = ?").arg(t, s), {-neu->second, id});
    }
    db.ausfuehren(QStringLiteral("UPDATE %1 SET %2 = -%2 WHERE %2 < 0").arg(t, s));
}

} // namespace

void DiensteRegistrieren(Dienste d) { dienste() = std::move(d); }
void ZwischenschrittSetzen(std::function<void()> schritt) { zwischenschritt() = std::move(schritt); }

// Compares in upper case, so a file spelled "lohne5.MDB" is found for folder 5 even where the file
// system distinguishes case. Returns the path with the spelling on disk, or an empty text if there
// is none.
QString OrdnerdateiFinden(int ordner)
{
    const QString gesucht = vb::UCase(QStringLiteral("LohnE%1.mdb").arg(ordner));
    // Listed through the handle the working directory is held by; the name as the program spells it.
    for (const QFileInfo& fi : QDir(Ortsrechte::Durchgriff(gArbeitsverzeichnis)).entryInfoList(QDir::Files | QDir::Hidden))
        if (vb::UCase(fi.fileName()) == gesucht)
            return Pfade::MitTrennzeichen(gArbeitsverzeichnis) + fi.fileName();
    return QString();
}

// Tests the upper limit only; 0 and negative numbers pass here and are refused by WeiterMoeglich.
std::optional<QString> OrdnernummerFehler(int neu)
{
    if (neu <= kHoechsteOrdnernummer)
        return std::nullopt;
    return QStringLiteral("Ordner-Nummern gehen von 1 bis %1.").arg(kHoechsteOrdnernummer);
}

// A start of 0 is allowed and means that Vorschlaege proposes no numbers for that group.
std::optional<QString> BeginnFehler(int beginn)
{
    if (beginn <= kHoechsterBeginn)
        return std::nullopt;
    return QStringLiteral("Die Dienstnehmer-Nummer, ab der gezählt wird, kann höchstens %1 sein.").arg(kHoechsterBeginn);
}

// Tests the upper limit only; AuftragPruefen refuses numbers below 1 itself.
std::optional<QString> DNNummerFehler(int nummer)
{
    if (nummer <= kHoechsteDNNummer)
        return std::nullopt;
    return QStringLiteral("Dienstnehmernummern gehen bis %1 (ab %2 stehen die Muster-Dienstnehmer).")
        .arg(kHoechsteDNNummer)
        .arg(kHoechsteDNNummer + 1);
}

// The current folder is excluded because it is the source of the copy and cannot be its own
// target.
bool WeiterMoeglich(int neu) { return neu > 0 && neu <= kHoechsteOrdnernummer && neu != gOrdner; }

Zielordner ZielordnerPruefen(int neu)
{
    // The range is checked first because the number is narrowed to 16 bits below. Stations in the
    // folder are checked before the file, so a folder in use is reported as such rather than as
    // one that could be replaced.
    if (!WeiterMoeglich(neu))
        return Zielordner::Ungueltig;
    if (basSubAllg::AndereStationenImOrdner(int16_t(neu)) > 0)
        return Zielordner::Belegt;
    return OrdnerdateiFinden(neu).isEmpty() ? Zielordner::Frei : Zielordner::Vorhanden;
}

QString VorhandenFrage(int neu)
{
    return QStringLiteral("Ordner %1 existiert bereits. Soll dieser gelöscht werden?").arg(neu);
}

std::vector<Dienstnehmer> DienstnehmerLesen(Datenbank& db)
{
    // MIN over an empty table is NULL, so this stops when the folder has no wage accounts at all.
    if (db.wert(QStringLiteral("SELECT MIN(\"Jahr\") FROM \"Lohnkonten\"")).isNull())
        throw OrvMeldung(kKeineLohnkonten, vb::vbCritical);
    std::vector<Dienstnehmer> dn;
    Abfrage a(db, QStringLiteral("SELECT \"DNNummer\", \"Zuname\", \"Vorname\", \"SVGruppe\", \"Austrittsdatum\", \"Unterbrechungen\" "
                                 "FROM \"Stammdaten\" WHERE \"DNNummer\" < 9900 ORDER BY \"DNNummer\""));
    a.ausfuehren();
    while (a.naechste()) {
        // An exit date that is NULL or 0 means the employee is still active.
        bool uebernehmen = !(a.wert(4).toDouble() > 0);
        if (!uebernehmen) {
            // An employee who left is taken over while his last period continues.
            const QStringList saetze = vb::Split(a.wert(5).toString(), QStringLiteral("#"));
            if (saetze.size() >= 2) {
                // Each record ends with "#", so the last piece is empty and the last record is the
                // one before it. In "1+a+b+J+1+#" that is the first of two pieces, and its field 4
                // is "1". StammdatenListen::UnterbrechungenZusammensetzen writes this layout.
                const QStringList f = vb::Split(saetze[saetze.size() - 2], QStringLiteral("+"));
                uebernehmen = f.size() > 4 && vb::Val(f[4]) == 1;
            }
        }
        if (!uebernehmen)
            continue;
        // SV groups 1 to 29 put an employee in the group headed ARBEITER, all others in the one
        // headed ANGESTELLTE.
        const int gruppe = a.wert(3).toInt();
        dn.push_back({a.wert(0).toInt(), a.wert(1).toString() + u' ' + a.wert(2).toString(), gruppe > 0 && gruppe < 30});
    }
    return dn;
}

bool BeginneZuNah(int angestellteAb, int arbeiterAb)
{
    // Applies only when both starts are set: 100 and 102 are too near, 100 and 103 are not.
    return angestellteAb > 0 && arbeiterAb > 0 && std::abs(angestellteAb - arbeiterAb) < 3;
}

// Builds the rows of the assignment list, each with old number, name and proposed new number.
// Without own starts everyone is numbered from 1 in the order given; with them, the list is split
// into two groups, each counting from its own start. On an error no rows are returned.
Vorschlag Vorschlaege(const std::vector<Dienstnehmer>& dn, bool eigenerBeginn, int angestellteAb, int arbeiterAb)
{
    Vorschlag v;
    if (eigenerBeginn) {
        for (const int beginn : {angestellteAb, arbeiterAb})
            if (const auto fehler = BeginnFehler(beginn)) {
                v.fehler = fehler;
                return v;
            }
    }
    if (!eigenerBeginn) {
        int laufend = 0;
        for (const Dienstnehmer& d : dn)
            v.zeilen.push_back({QString::number(d.nummer), d.name, QString::number(++laufend)});
        return v;
    }
    int arbeiter = 0, angestellte = 0;
    for (const Dienstnehmer& d : dn)
        ++(d.arbeiter ? arbeiter : angestellte);
    // The group with the lower start must end before the other begins, while the upper one is open
    // at the top. With starts 100 and 120, 20 employees fit into 100 to 119, and 21 are refused.
    // If one start is missing there is nothing to compare.
    if (angestellteAb > 0 && arbeiterAb > 0) {
        if (arbeiterAb > angestellteAb) {
            if (angestellte > arbeiterAb - angestellteAb) {
                v.fehler = QStringLiteral("Differenz zwischen Angestellte und Arbeiter ist zu gering.");
                return v;
            }
        } else if (angestellteAb - arbeiterAb < arbeiter) {
            v.fehler = QStringLiteral("Differenz zwischen Arbeiter und Angestellte ist zu gering.");
            return v;
        }
    }
    std::vector<bool> vergeben(10000, false);
    // A number outside the table counts as free, which also keeps the index within bounds. A start
    // near the limit can therefore lead to proposals above the highest employee number;
    // NummerPruefen and AuftragPruefen refuse those.
    const auto frei = [&vergeben](int n) { return n < 0 || n >= int(vergeben.size()) || !vergeben[size_t(n)]; };
    v.zeilen.push_back({QString(), QStringLiteral("ANGESTELLTE:"), QString()});
    // One below the start, because the loop counts up before it uses the number.
    int zaehler = angestellteAb - 1;
    for (const Dienstnehmer& d : dn) {
        if (d.arbeiter)
            continue;
        ++zaehler;
        QString vorschlag;
        if (angestellteAb > 0 && frei(zaehler))
            vorschlag = QString::number(zaehler);
        // Marked so that the second group does not propose a number of the first; a taken number
        // would leave the proposal empty.
        if (angestellteAb > 0 && zaehler >= 0 && zaehler < int(vergeben.size()))
            vergeben[size_t(zaehler)] = true;
        v.zeilen.push_back({QString::number(d.nummer), d.name, vorschlag});
    }
    bool mitArbeitern = false;
    zaehler = arbeiterAb - 1;
    for (const Dienstnehmer& d : dn) {
        if (!d.arbeiter)
            continue;
        if (!mitArbeitern) {
            // The blank row and the headings have no old number, and AuftragPruefen skips them for
            // that reason.
            v.zeilen.push_back({});
            v.zeilen.push_back({QString(), QStringLiteral("ARBEITER:"), QString()});
            mitArbeitern = true;
        }
        ++zaehler;
        const QString vorschlag = arbeiterAb > 0 && frei(zaehler) ? QString::number(zaehler) : QString();
        v.zeilen.push_back({QString::number(d.nummer), d.name, vorschlag});
    }
    if (!mitArbeitern)
        v.zeilen.erase(v.zeilen.begin());
    return v;
}

// Checks one edited cell against the other rows; zeile is the row being edited and vorher its
// number before the edit.
std::optional<QString> NummerPruefen(const std::vector<Zeile>& zeilen, size_t zeile, const QString& text, int vorher)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Sie müssen den Dienstnehmer einer Dienstnehmernummer zuordnen.");
    const int neu = Wert(text);
    if (const auto fehler = DNNummerFehler(neu))
        return fehler;
    // An unchanged number is not compared again. The comparison is by value, so "7" and "07" are
    // the same number.
    if (neu != vorher)
        for (size_t i = 0; i < zeilen.size(); ++i)
            if (i != zeile && Wert(zeilen[i].neu) == neu)
                return QStringLiteral("Sie haben dieselbe DN-Nummer ein zweites Mal verwendet.");
    return std::nullopt;
}

// Turns the edited rows into the order for OrdnerErstellen. The first error ends the check, and
// the order is set only when everything has passed, so a caller finds either an error text or an
// order.
Pruefergebnis AuftragPruefen(const std::vector<Zeile>& zeilen, int neuerOrdner, const QString& jahrText, int programmjahr)
{
    Pruefergebnis p;
    Auftrag a;
    a.neuerOrdner = neuerOrdner;
    // One larger than the highest number, so a number is its own index. Both range checks below
    // must come before the access.
    std::vector<bool> vergeben(size_t(kHoechsteDNNummer) + 1, false);
    for (const Zeile& z : zeilen) {
        const int alt = Wert(z.alt);
        if (alt == 0)
            continue;
        const int neu = Wert(z.neu);
        // A number above 9899 would meet a sample employee, one given twice another employee: each
        // is refused with what is wrong, not as a missing number.
        if (neu < 1) {
            p.fehler = QStringLiteral("Sie haben die neue Dienstnehmernummer nicht bei allen Dienstnehmern eingetragen.");
            return p;
        }
        if (const auto fehler = DNNummerFehler(neu)) {
            p.fehler = QStringLiteral("Die neue Dienstnehmernummer %1 von %2 ist nicht möglich: ").arg(neu).arg(z.name) + *fehler;
            return p;
        }
        if (vergeben[size_t(neu)]) {
            p.fehler = QStringLiteral("Sie haben dieselbe DN-Nummer ein zweites Mal verwendet.");
            return p;
        }
        vergeben[size_t(neu)] = true;
        a.nummern[alt] = neu;
    }
    a.jahr = Wert(jahrText);
    // The programme year is the latest year allowed and 2003 the earliest; text without a number
    // gives 0 and is refused.
    if (a.jahr < 2003 || a.jahr > programmjahr) {
        p.fehler = QStringLiteral("Sie haben ein ungültiges Jahr eingegeben.");
        return p;
    }
    p.auftrag = a;
    return p;
}

// Checks first, then prepares the new folder completely in a temporary file, and exchanges the
// target as the last step on files. Until that exchange an error leaves the target as it was. The
// shared database follows in its own transaction, so an error there no longer undoes the new file.
void OrdnerErstellen(const Auftrag& a)
{
    if (RechtGesperrt())
        throw OrvMeldung(kRechtGesperrt, vb::vbCritical);
    // Tested at the moment of the work, since another station can enter the folder at any time.
    switch (ZielordnerPruefen(a.neuerOrdner)) {
    case Zielordner::Ungueltig:
        throw OrvMeldung(QStringLiteral("Die Ordnernummer %1 ist ungültig.").arg(a.neuerOrdner), vb::vbCritical);
    case Zielordner::Belegt:
        throw OrvMeldung(QStringLiteral("Ersuchen Sie zuerst die Mitanwender, den Ordner %1 zu verlassen!").arg(a.neuerOrdner),
                         vb::vbCritical);
    case Zielordner::Frei:
    case Zielordner::Vorhanden:
        break;
    }
    // The copy deletes the old folder's outbox; notices still waiting there would be lost.
    if (MeldungenOffen(gOrdner))
        throw OrvMeldung(kMeldungenOffen, vb::vbCritical);

    // Looked up before the exchange, because afterwards the search could find the new file instead
    // of the old one.
    const QString vorhanden = OrdnerdateiFinden(a.neuerOrdner);
    const QString ziel = gArbeitsverzeichnis + basDatenbanken::OrdnerDBDateiname(int16_t(a.neuerOrdner), int16_t(a.jahr));
    const QString kopie = TemporaereDateiNeben(ziel);
    try {
        {
            // A consistent copy while other stations may write the current folder.
            Datenbank quelle(gVerbindungOrdnerDB);
            KompakteKopieSchreiben(quelle, kopie);
        }
        {
            Datenbank db(kopie, Datenbank::Modus::Bestehend, ziel);
            Transaktion t(db);
            // These tables start empty in the new folder; only the master data and the two time
            // tables are carried over by employee number.
            for (const char* tabelle : {"Abrechnungen", "Lohnkonten", "Krankenscheine", "DiverseDaten"})
                db.ausfuehren(QStringLiteral("DELETE FROM %1").arg(Bezeichner(QString::fromUtf8(tabelle))));
            // Sample employees are kept in the master data alone; in the time tables rows without
            // a new number go, whatever their number.
            Umnummerieren(db, QStringLiteral("Stammdaten"), QStringLiteral("DNNummer"), a.nummern, true);
            Umnummerieren(db, QStringLiteral("Zeiten"), QStringLiteral("DNNummer"), a.nummern, false);
            Umnummerieren(db, QStringLiteral("Schwerarbeitszeiten"), QStringLiteral("DNNr"), a.nummern, false);
            // The chosen year is stored in two rows, and the month goes back to 1, so the new
            // folder starts in January of that year.
            db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Allgemeines\" = ? WHERE \"ID\" = 5"), {a.jahr});
            db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Jahr\" = ?, \"Monat\" = 1 WHERE \"ID\" = 1"), {a.jahr});
            t.bestaetigen();
        }
        // Runs after the block above has ended, so the connection and its transaction are closed
        // before the file is compacted.
        DatenbankKomprimieren(kopie);
        // The registered step runs when the copy is finished and the target still untouched; an
        // exception from it takes the same cleanup path as any other error.
        if (zwischenschritt())
            zwischenschritt()();
        DateiAtomarErsetzen(kopie, ziel);
    } catch (...) {
        // SQLite keeps its rollback journal beside the database under the same name with
        // "-journal" added, so both files are removed before the error is passed on.
        QFile::remove(Ortsrechte::Durchgriff(kopie));
        QFile::remove(Ortsrechte::Durchgriff(kopie + QStringLiteral("-journal")));
        throw;
    }
    // A folder replaced under another spelling of its name is gone only now that the new one is there.
    if (!vorhanden.isEmpty() && QFileInfo(vorhanden).fileName() != QFileInfo(ziel).fileName())
        QFile::remove(Ortsrechte::Durchgriff(vorhanden));

    const QString name = gOrdnerBezeichnung[size_t(gOrdner)];
    {
        Datenbank db(gVerbindungAllgemeinDB);
        Transaktion t(db);
        // Clears the queue of the current folder, not of the new one; the check at the start has
        // already refused the run if notices were still waiting in it.
        db.ausfuehren(QStringLiteral("DELETE FROM \"Datenausgabe\" WHERE \"Ordner\" = ?"), {gOrdner});
        db.ausfuehren(QStringLiteral("UPDATE \"OrdnerBenutzer\" SET \"Bezeichnung\" = ? WHERE \"ID\" = ?"), {name, a.neuerOrdner});
        t.bestaetigen();
    }
    // Changed only after the commit, so a failed transaction leaves the name in memory in step
    // with the database.
    gOrdnerBezeichnung[size_t(a.neuerOrdner)] = name;
    // Optional: if nothing was registered, the method ends without opening a folder.
    if (dienste().ordnerOeffnen)
        dienste().ordnerOeffnen();
}

QString FertigMeldung(int neu)
{
    return QStringLiteral("Neue Datenbank wurde erstellt. Aktivieren Sie bitte anschließend den neu eingerichteten Ordner Nummer %1.")
        .arg(neu);
}

} // namespace StammdatenNeuOrganisieren
