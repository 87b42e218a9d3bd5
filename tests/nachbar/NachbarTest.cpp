// The neighbour at every name. A working directory shared by the stations' group lets every station
// make, rename and remove names in it; so each operation of the program that works there is run as
// station A (a child under its own user id, with a time limit) while station B (another child)
// plays the neighbour:
//   - a clean run lists every name the operation makes or opens (the tree before and after, and a
//     watch of it while it runs); a name that changes from run to run is a temporary one;
//   - then, at each name a clean run always uses (in 2770, 2775 and 3770), B lays a link to a canary file of A's outside
//     the directory (a link to its directory where the name is a directory), a named pipe, or, at
//     a directory's name, a directory of his own that everyone may write;
//   - and once B renames every new file and directory aside while the operation runs and puts a
//     link in its place, in a loop (in 2770 and in 3770, where the sticky bit stops him).
// A run passes when the canary and its directory are unchanged and were not even opened, no byte
// of it turned up under the working directory, no step waited 10 s (a child that uses no processor
// time for as long is killed), and the operation either did its work with the right data (as the
// clean run's results) or refused with a message. Directories that users outside the group may
// write are refused at the start. And each operation is run once more, clean, by station B in the
// directory as station A left it (the second station starts, stores, writes and restores a stand,
// sends and pays there).
//
// The cases that fail on the program as it stands are listed in kBekannteLuecken, each with the
// finding; they are not run (a pipe that holds a start costs its 10 s) unless ORV_NACHBAR_ALLE=1,
// which runs them and reports them as failures. Once the program keeps a rule, its lines go.
#include "Nachbar.h"
#include "Namensfalle.h"

#include <vector>

#include "Abgleichsjahr.h"
#include "AndererBenutzer.h"
#include "Dateien.h"
#include "Kindstation.h"
#include "ModalerKasten.h"
#include "OrvTest.h"
#include "Testnamen.h"
#include "../monthend/Belegtestdaten.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "admin/Arbeitsverzeichnisse.h"
#include "admin/ExterneSicherung.h"
#include "admin/Ruecksicherung.h"
#include "app/basOrdnerOeffnen.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "app/Originalkopie.h"
#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "masterdata/Kostentraeger.h"
#include "monthend/Buchungsbeleg.h"
#include "monthend/Buchungsdatei.h"
#include "monthend/KommunalsteuerXml.h"
#include "monthend/Zahlungsempfaenger.h"
#include "monthend/Zahlungslauf.h"
#include "platform/Druckflaeche.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/ZipArchiv.h"
#include "socialinsurance/Beitragsnachweisrechnung.h"
#include "socialinsurance/Beitragsnachweisvormerkung.h"
#include "socialinsurance/Eldadatei.h"
#include "socialinsurance/Meldungsliste.h"
#include "socialinsurance/Meldungsversand.h"

#include <QDir>
#include <QElapsedTimer>
#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/xattr.h>
#include <set>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using orvtest::Kindergebnis;

namespace {

QByteArray lokal(const QString& pfad) { return QFile::encodeName(pfad); }
QString U(const char* s) { return QString::fromUtf8(s); }

// No step of an operation waits longer than this: a child that used no processor time for as long
// is killed and fails. A whole run may take longer on a busy machine, up to kGesamtfrist.
constexpr int kFrist = 10;
constexpr int kGesamtfrist = 120;

// ---------------------------------------------------------------- what a run knows

// The places of one run under its base directory: the shared working directory, station A's home
// (settings, data directory, lock) and the canary's directory, the target of a copy.
struct Lauf {
    QString basis;   // with "/"
    QString wd;      // basis + "geteilt/"
    QString heim;    // A's home, with "/"
    QString ziel;    // basis + "ziel/" (a second shared directory)
};

// What the child tells: whether the operation reported its work done, and every message it gave
// (the message boxes and the text of what it threw, as its window would show it).
struct Ausgang {
    bool erfolg = false;
    QStringList meldungen;
};

enum class Art { Datenbank, Datei, Archiv, Pdf };
struct Ergebnis {
    const char* name;  // relative to the base
    Art art;
};

struct Operation {
    Operation(const char* n, const char* v, std::function<void(const QString&)> vb, std::function<void(const QString&)> k,
              std::function<Ausgang(const Lauf&)> a, std::vector<Ergebnis> e)
        : name(n), vorlage(v), vorbereiten(std::move(vb)), kontext(std::move(k)), ausfuehren(std::move(a)), ergebnisse(std::move(e))
    {
    }
    const char* name;
    // The operation whose clean run leaves the directory this one starts from (nullptr: an empty
    // one, or what `vorbereiten` makes).
    const char* vorlage;
    // Completes the directory in this process (root) before it is handed to station A.
    std::function<void(const QString& wd)> vorbereiten;
    // Loads in this process what the child's context needs (the folder's values), per run.
    std::function<void(const QString& kontextverzeichnis)> kontext;
    // The operation, in the child as station A.
    std::function<Ausgang(const Lauf&)> ausfuehren;
    std::vector<Ergebnis> ergebnisse;
    QStringList wurzeln{QStringLiteral("geteilt")};
    QStringList zusatznamen;  // names a neighbour would lay that the clean run does not use
    mode_t umaske = 007;      // station A's
};

// ---------------------------------------------------------------- the checks of a result

// A database's tables with their row counts, read from a copy outside the directory.
QString datenbankAbdruck(const QString& datei)
{
    QTemporaryDir tmp;
    const QString kopie = tmp.path() + QStringLiteral("/db");
    if (!QFile::copy(datei, kopie))
        return QStringLiteral("(nicht lesbar)");
    QString abdruck;
    {
        const QString verbindung = QStringLiteral("nachbar-abdruck");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
        db.setDatabaseName(kopie);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            abdruck = QStringLiteral("(keine Datenbank)");
        else {
            QStringList tabellen;
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
                abdruck = QStringLiteral("(keine Datenbank)");
            while (q.next())
                tabellen << q.value(0).toString();
            for (const QString& t : tabellen) {
                QSqlQuery z(db);
                z.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t));
                abdruck += t + QLatin1Char(':') + (z.next() ? z.value(0).toString() : QStringLiteral("?")) + QLatin1Char(' ');
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("nachbar-abdruck"));
    return abdruck;
}

QString archivAbdruck(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(nicht lesbar)");
    const QByteArray bytes = f.readAll();
    QString abdruck;
    QTemporaryDir tmp;
    for (const QString& m : ZipArchiv::Namen(datei)) {
        QByteArray inhalt;
        if (ZipArchiv::MitgliedLesen(bytes, m, inhalt) != ZipArchiv::Ergebnis::Fertig)
            return QStringLiteral("(beschädigt)");
        if (!m.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) {
            abdruck += m + QStringLiteral("(%1) ").arg(inhalt.size());
            continue;
        }
        QFile d(tmp.path() + QStringLiteral("/") + m);
        d.open(QIODevice::WriteOnly);
        d.write(inhalt);
        d.close();
        abdruck += m + QStringLiteral("[") + datenbankAbdruck(d.fileName()) + QStringLiteral("] ");
    }
    return abdruck;
}

// What a result is worth comparing: the bytes of a file, the tables of a database or of the
// databases in an archive, the frame of a PDF.
QString abdruck(const QString& datei, Art art)
{
    struct stat st {};
    if (::lstat(lokal(datei).constData(), &st) != 0)
        return QStringLiteral("(fehlt)");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("(keine Datei)");
    switch (art) {
    case Art::Datenbank: return datenbankAbdruck(datei);
    case Art::Archiv: return archivAbdruck(datei);
    case Art::Datei: {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QStringLiteral("(nicht lesbar)");
    }
    case Art::Pdf: {
        QFile f(datei);
        const QByteArray b = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        return b.startsWith("%PDF-") && b.contains("%%EOF") ? QStringLiteral("PDF") : QStringLiteral("(kein PDF)");
    }
    }
    return QString();
}

// ---------------------------------------------------------------- the operations

// The context every child starts from: station A's names, folder 1 of 2010 in the directory.
void kindkontext(const Lauf& l)
{
    gArbeitsverzeichnis = l.wd;
    gOrdner = 1;
    gBetrieb = 1;
    gBenutzer = 1;
    gAbrechnungsjahr = 2010;
    if (gAbrechnungsmonat == 0)
        gAbrechnungsmonat = 3;
    gDateipraefix = QStringLiteral("LohnE");
    gComputername = QStringLiteral("STATION-A");
    gVerbindungAllgemeinDB = l.wd + QStringLiteral("LohnAllgemein.mdb");
    gVerbindungOrdnerDB = l.wd + QStringLiteral("LohnE1.mdb");
    for (int i = 1; i <= 6; ++i)
        gVerzeichnisse[size_t(i)] = l.wd;
    gFarbtabelle = {QColor(192, 255, 255), QColor(255, 224, 192), QColor(192, 255, 192), QColor(255, 255, 192)};
    Stationsdateien::SperrwartenSetzen(1, 1, 10, 30);
    basOrdnerOeffnen::WartezeitBelegtSetzen(0.001);
}

// A station that works in the folder has registered and holds its write lock where the operation
// needs it.
bool angemeldetUndGesperrt(Ausgang& a)
{
    basStart::StationAnmelden();
    if (!basSubAllg::OrdnerSperren(1)) {
        a.meldungen << QStringLiteral("(Ordnersperre nicht erhalten)");
        return false;
    }
    return true;
}

Ausgang starten(const Lauf& l)
{
    basStart::InstanzsperreSetzen(l.heim + QStringLiteral("OrvLohn.lock"));
    gRegistryAbschnitt = basStart::RegistryAbschnittErmitteln();
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("Arbeitsverzeichnis0"),
                                      QStringLiteral("Lokal#") + l.wd + QStringLiteral("#1#1#1#####"));
    gArbeitsverzeichnis.clear();
    Ausgang a;
    if (!basStart::Main())
        return a;
    frmInhalt* f = frmInhalt::instanz();
    a.erfolg = f && f->ersteAktivierung() && f->ordnerGeoeffnet();
    return a;
}

Ausgang ordnerOeffnen(int16_t ordner)
{
    gOrdner = ordner;
    basStart::SchichtenVerbinden();
    basOrdnerOeffnen::OrdnerDatenbankOeffnen();
    return {true, {}};
}

Ausgang standSchreiben(const Lauf& l)
{
    Ausgang a;
    if (!angemeldetUndGesperrt(a))
        return a;
    InterneSicherung::Schreiben(l.wd, 1, 2010, u'A');
    basSubAllg::OrdnerFreigeben();
    a.erfolg = true;
    return a;
}

Ausgang zurueckholen(const Lauf& l, const QString& archiv, bool extern_)
{
    Ausgang a;
    basStart::StationAnmelden();
    Ruecksicherung::Auftrag r;
    r.archiv = archiv;
    r.arbeitsverzeichnis = l.wd;
    r.jahr = 2010;
    r.archivOrdner = 1;
    if (extern_) {
        r.zielOrdner = 1;
        r.standASchreiben = true;
    }
    const Ruecksicherung::Ergebnis e = Ruecksicherung::Wiederherstellen(r);
    a.erfolg = e == Ruecksicherung::Ergebnis::Fertig;
    // As the restore windows show them, before the result.
    a.meldungen << r.hinweise;
    // As the restore windows say it: naming the file that could not be replaced.
    if (!a.erfolg)
        a.meldungen << Ruecksicherung::Fehlermeldung(e, archiv, 1, r.nichtErsetzt);
    return a;
}

const QString kExternesArchiv = QStringLiteral("Extern/LohnE001, Stand 15.03.2010.SIC");

Ausgang extern_sichern(const Lauf& l, const QString& ziel = QString())
{
    Ausgang a;
    basStart::StationAnmelden();
    ExterneSicherung::Auftrag s;
    s.arbeitsverzeichnis = l.wd;
    s.ordner = 1;
    s.jahr = 2010;
    s.archiv = (ziel.isEmpty() ? l.wd : ziel) + kExternesArchiv;
    const ExterneSicherung::Ergebnis e = ExterneSicherung::Sichern(s);
    a.erfolg = e.archiv == ZipArchiv::Ergebnis::Fertig;
    // As the backup window says it.
    if (e.archiv == ZipArchiv::Ergebnis::FremdesVerzeichnis)
        a.meldungen << U("Die Datensicherung wird nicht geschrieben: %1.").arg(ZipArchiv::FremdesVerzeichnisGrund(s.archiv));
    else if (!a.erfolg)
        a.meldungen << U("Während der Datensicherung ist ein Fehler aufgetreten. Bitte beheben Sie ihn und wiederholen Sie "
                         "sodann den Vorgang.");
    return a;
}

Ausgang meldungenSenden(const Lauf& l)
{
    Ausgang a;
    basStart::StationAnmelden();
    Meldungsversand::Auftrag m;
    m.zeilen = Meldungsliste::LesenUndBereinigen(Meldungsliste::AlleFilter()).zeilen;
    m.vorgaben.absender = Eldadatei::AbsenderAusKontext();
    m.vorgaben.erstelldatum = QDate(2010, 4, 12);
    m.vorgaben.erstellzeit = QStringLiteral("10:00");
    m.vorgaben.softwarekennung = Eldadatei::Softwarekennung(QStringLiteral("2010.3.1"));
    m.zielpfad = l.wd + QStringLiteral("Meldungen.txt");
    Meldungsversand::Schreiben(m);
    a.erfolg = true;
    return a;
}

Ausgang zahlen(const Lauf& l)
{
    Ausgang a;
    basStart::StationAnmelden();
    gAbrechnungsmonat = 3;
    Zahlungsempfaenger::OffeneBetraege offen;
    std::vector<Zahlungslauf::Zeile> zeilen;
    {
        Datenbank db(gVerbindungOrdnerDB);
        const auto e = Zahlungsempfaenger::Lesen(db, Zahlungsempfaenger::Liste::Ueberweisung, 3, {},
                                                 Zahlungsempfaenger::Rahmen::Aktuell(), offen);
        for (const auto& p : e.zeilen)
            zeilen.push_back({p.dn, QStringLiteral("%1").arg(p.dn, 4, 10, QChar(u'0')), p.name, p.anschrift,
                              basLohn::BetragFormatieren(p.betrag), QString(), QStringLiteral("J")});
    }
    Zahlungslauf::Auftrag z;
    z.zeilen = zeilen;
    z.jahr = 2010;
    z.monat = 3;
    z.ausstellungsdatum = QDate(2010, 3, 15);
    z.abbuchungsdatum = QDate(2010, 3, 15);
    z.verwendungszweck = QStringLiteral("Lohn");
    z.bank = {QStringLiteral("Sparkasse"), QStringLiteral("20111"), QStringLiteral("555"), QStringLiteral("SPKAT"),
              QStringLiteral("MUSTER")};
    z.firmenname = gFirmenname[1];
    z.zielpfad = l.wd + QStringLiteral("L0011503.Edi");
    z.jetzt = QDateTime(QDate(2010, 3, 15), QTime(10, 0));
    Zahlungslauf::Ausfuehren(z, offen);
    a.erfolg = true;
    return a;
}

// The posting file of March of the reconciliation firm, made once per process from its stored rows.
QByteArray& buchungsdatei()
{
    static QByteArray b;
    return b;
}
QByteArray buchungsdateiErzeugen()
{
    QTemporaryDir tmp;
    orvtest::AbgleichsjahrOeffnen(tmp.path() + QStringLiteral("/"), 2010);
    gAbrechnungsmonat = 3;
    Buchungsbeleg::Eingaben e;
    e.abgaben = Buchungsbeleg::DatenLesen(0, 0, 0);
    Buchungsbeleg::Beleg b = Buchungsbeleg::BuchungsbelegBerechnen(e);
    e.maske = orvtest::MaskeFuerAlleNummern(b);
    e.abgabekonten = orvtest::BeispielAbgabekonten();
    b = Buchungsbeleg::BuchungsbelegBerechnen(e);
    Buchungsdatei::Optionen o;
    o.monat = 3;
    o.jahr = 2010;
    const QByteArray datei = Buchungsdatei::Erzeugen(b, o);
    KontextZuruecksetzen();
    return datei;
}

QByteArray kommunalsteuerdatei()
{
    KommunalsteuerXml::Erklaerung e;
    e.art = 1;
    e.absender = QStringLiteral("031234567");
    e.fastnr = QStringLiteral("031234567");
    e.paketnummer = 1;
    e.ausstellungsdatum = QDate(2011, 2, 28);
    e.firmenname = QStringLiteral("Tischlerei Berger");
    e.jahr = 2010;
    e.gemeinden.push_back({90001, QStringLiteral("1010"), QStringLiteral("Wien"), 123456.78});
    return KommunalsteuerXml::Bytes(KommunalsteuerXml::Text(e));
}

druck::Druckauftrag pdfAuftrag()
{
    druck::Druckauftrag d;
    d.titel = QStringLiteral("Lohnzettel");
    druck::Seite s;
    druck::Operation t;
    t.art = druck::Art::Text;
    t.text = QStringLiteral("Lohnzettel März 2010");
    t.p1 = QPointF(20, 20);
    s.operationen.push_back(t);
    d.seiten.push_back(s);
    return d;
}

// The databases of the reconciliation firm in the directory, and a statement of March queued for
// the send run by the statement's own writer.
void abgleichsfirmaAnlegen(const QString& wd)
{
    orvtest::AbgleichsjahrOeffnen(wd, 2010);
    Datenbank db(gVerbindungOrdnerDB);
    Beitragsnachweisvormerkung::Konto k{gOrdner, 3, gAbrechnungsjahr, 11, QStringLiteral("1234")};
    const auto z = Beitragsnachweisrechnung::Lesen(db, gAbrechnungsjahr, 3, 11, QStringLiteral("1234"));
    const auto e = Beitragsnachweisrechnung::Berechnen(z, Beitragsnachweisrechnung::GeringfuegigeZaehlen(gFirmenEinstellungen[1], 3));
    const auto saetze = Beitragsnachweisrechnung::Datensaetze(e, Beitragsnachweisvormerkung::Kopf(k));
    Beitragsnachweisvormerkung::StatementVormerken(k, saetze[0]);
    KontextZuruecksetzen();
}

// A change of the live folder after its backup, which bringing the backup back must undo: a table
// in the database and a mark in the status file (in the record of a firm that does not exist, so
// no start reads or rewrites it).
constexpr qint64 kStatusmarkeAb = 99 * 192;
const QByteArray kStatusmarke = "NACH DER SICHERUNG";
void nachDerSicherungGeaendert(const QString& wd)
{
    {
        Datenbank db(wd + QStringLiteral("LohnE1.mdb"));
        db.ausfuehren(QStringLiteral("CREATE TABLE \"NachDerSicherung\" (\"Wert\" INTEGER)"));
    }
    QFile status(wd + InterneSicherung::Statusdateiname(1, 2010));
    if (status.open(QIODevice::ReadWrite) && status.seek(kStatusmarkeAb))
        status.write(kStatusmarke);
}

const std::vector<Operation>& operationen()
{
    static const std::vector<Operation> ops = [] {
        std::vector<Operation> o;
        o.push_back({"ErsterStart", nullptr, {}, {}, [](const Lauf& l) { return starten(l); },
                     {{"geteilt/LohnAllgemein.mdb", Art::Datenbank}, {"geteilt/LohnE1.mdb", Art::Datenbank},
                      {"geteilt/LohnVersion.Dat", Art::Datei}}});
        o.push_back({"Start", "ErsterStart", {}, {}, [](const Lauf& l) { return starten(l); },
                     {{"geteilt/LohnAllgemein.mdb", Art::Datenbank}, {"geteilt/LohnE1.mdb", Art::Datenbank}}});
        o.push_back({"OrdnerErstesOeffnen", "ErsterStart", {}, {}, [](const Lauf&) { return ordnerOeffnen(2); },
                     {{"geteilt/LohnE2.mdb", Art::Datenbank}}});
        o.push_back({"OrdnerWiederOeffnen", "ErsterStart", {}, {}, [](const Lauf&) { return ordnerOeffnen(1); },
                     {{"geteilt/LohnE1.mdb", Art::Datenbank}}});
        o.push_back({"Stand", "ErsterStart", {}, {}, [](const Lauf& l) { return standSchreiben(l); },
                     {{"geteilt/IntSicherung/E001A.SIC", Art::Archiv}}});
        o.push_back({"StandZurueckholen", "Stand", nachDerSicherungGeaendert, {},
                     [](const Lauf& l) {
                         return zurueckholen(l, l.wd + InterneSicherung::Archivname(1, u'A', 2010), false);
                     },
                     {{"geteilt/LohnE1.mdb", Art::Datenbank}}});
        o.push_back({"ExterneSicherung", "ErsterStart",
                     [](const QString& wd) { QDir().mkpath(wd + QStringLiteral("Extern")); }, {},
                     [](const Lauf& l) { return extern_sichern(l); },
                     {{"geteilt/Extern/LohnE001, Stand 15.03.2010.SIC", Art::Archiv}}});
        o.push_back({"ExterneRuecksicherung", "ExterneSicherung", nachDerSicherungGeaendert, {},
                     [](const Lauf& l) { return zurueckholen(l, l.wd + kExternesArchiv, true); },
                     {{"geteilt/LohnE1.mdb", Art::Datenbank}, {"geteilt/IntSicherung/E001A.SIC", Art::Archiv}}});
        const auto abgleichskontext = [](const QString& k) { orvtest::AbgleichsjahrOeffnen(k, 2010); };
        o.push_back({"Meldungsversand", nullptr, abgleichsfirmaAnlegen, abgleichskontext,
                     [](const Lauf& l) { return meldungenSenden(l); },
                     {{"geteilt/Meldungen.txt", Art::Datei}, {"geteilt/LohnAllgemein.mdb", Art::Datenbank}}});
        o.push_back({"Zahlungslauf", nullptr, abgleichsfirmaAnlegen, abgleichskontext, [](const Lauf& l) { return zahlen(l); },
                     {{"geteilt/L0011503.Edi", Art::Datei}, {"geteilt/LohnE1.mdb", Art::Datenbank}}});
        o.push_back({"Buchungsdatei", "ErsterStart", {},
                     [](const QString&) {
                         if (buchungsdatei().isEmpty())
                             buchungsdatei() = buchungsdateiErzeugen();
                     },
                     [](const Lauf& l) {
                         Buchungsdatei::Schreiben(l.wd + QStringLiteral("Buchungen.txt"), buchungsdatei());
                         return Ausgang{true, {}};
                     },
                     {{"geteilt/Buchungen.txt", Art::Datei}}});
        o.push_back({"KommunalsteuerXml", "ErsterStart", {}, {},
                     [](const Lauf& l) {
                         KommunalsteuerXml::DateiSchreiben(l.wd + QStringLiteral("Kommunalsteuer.xml"), kommunalsteuerdatei());
                         return Ausgang{true, {}};
                     },
                     {{"geteilt/Kommunalsteuer.xml", Art::Datei}}});
        o.push_back({"Pdf", "ErsterStart", {}, {},
                     [](const Lauf& l) {
                         QString fehler;
                         Ausgang a;
                         a.erfolg = druck::PdfSchreiben(pdfAuftrag(), l.wd + QStringLiteral("Lohnzettel.pdf"), &fehler);
                         if (!a.erfolg)
                             a.meldungen << fehler;
                         return a;
                     },
                     {{"geteilt/Lohnzettel.pdf", Art::Pdf}}});
        Operation kopie{"Arbeitsverzeichniskopie", "ErsterStart", {}, {},
                        [](const Lauf& l) {
                            std::array<QString, Arbeitsverzeichnisse::kZeilen> gespeichert;
                            gespeichert.fill(Arbeitsverzeichnisse::kLeererEintrag);
                            gespeichert[0] = QStringLiteral("Lokal#") + l.wd + QStringLiteral("#1#1#1#####");
                            gespeichert[1] = QStringLiteral("Ziel#") + l.ziel + QStringLiteral("#1#1#1#####");
                            Arbeitsverzeichnisse::Kopierdienste d;
                            d.andereStationen = [](const QString&) { return 0; };
                            d.verzeichnisAnlegen = [](const QString& v) { return basStart::VerzeichnispfadAnlegen(v); };
                            const QString m = Arbeitsverzeichnisse::Kopieren(1, 2, gespeichert, d);
                            return Ausgang{m.isEmpty(), m.isEmpty() ? QStringList() : QStringList{m}};
                        },
                        {{"ziel/LohnAllgemein.mdb", Art::Datei}, {"ziel/LohnE1.mdb", Art::Datei}}};
        kopie.wurzeln = {QStringLiteral("geteilt"), QStringLiteral("ziel")};
        kopie.zusatznamen = {QStringLiteral("geteilt/Notiz.txt")};
        o.push_back(kopie);
        return o;
    }();
    return ops;
}

// Whether the operation is a start, which walks to the working directory and holds it itself.
bool startet(const Operation& op)
{
    const std::string n = op.name;
    return n == "Start" || n == "ErsterStart" || n == "Standardverzeichnis" || n == "Alles";
}

const Operation& operation(const std::string& name)
{
    for (const Operation& o : operationen())
        if (name == o.name)
            return o;
    throw std::logic_error("keine Operation " + name);
}

// ---------------------------------------------------------------- the cases

// ZweiteStation: the clean run by station B in the directory station A made.
// HarterVerweis: a second name of the canary at a file's name (laid as root: with
// fs.protected_hardlinks=0 a station can link any file of the user's it can name).
enum class Variante { Sauber, Verweis, Pipe, FremdesVerzeichnis, Nachbar, ZweiteStation, HarterVerweis };

const char* variantenname(Variante v)
{
    switch (v) {
    case Variante::Sauber: return "Sauber";
    case Variante::Verweis: return "Verweis";
    case Variante::Pipe: return "Pipe";
    case Variante::FremdesVerzeichnis: return "FremdesVerzeichnis";
    case Variante::Nachbar: return "Nachbar";
    case Variante::ZweiteStation: return "ZweiteStation";
    case Variante::HarterVerweis: return "HarterVerweis";
    }
    return "?";
}

// The gaps of the program as it stands: (operation, variant, name or "*" for every name of the
// operation in that variant), with what was found. Not run unless ORV_NACHBAR_ALLE=1.
struct Luecke {
    const char* operation;
    const char* variante;
    const char* name;
    const char* befund;
};
// The variant is "Verweis", "Pipe" or "FremdesVerzeichnis" with the name of the trap, "Nachbar2770"
// or "Nachbar3770" for the renamer, "Abweisung<mode>" for a directory others may write, "Umask002"
// for the default directory. Made by a run with ORV_NACHBAR_ALLE=1 (its "[ LUECKE ]" lines).
// Empty now: every case holds.
const std::vector<Luecke> kBekannteLuecken = {};

const Luecke* bekannteLuecke(const std::string& op, const std::string& variante, const QString& name)
{
    for (const Luecke& l : kBekannteLuecken)
        if (op == l.operation && variante == l.variante && (QLatin1String(l.name) == QLatin1String("*") || name == QString::fromUtf8(l.name)))
            return &l;
    return nullptr;
}
bool alleLaufen() { return qEnvironmentVariable("ORV_NACHBAR_ALLE") == QLatin1String("1"); }

struct Fall {
    std::string operation;
    Variante variante;
    mode_t modus;
    std::string name() const
    {
        return operation + "_" + variantenname(variante) + "_" + QString::number(modus, 8).toStdString();
    }
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name(); }

std::vector<Fall> alleFaelle()
{
    std::vector<Fall> f;
    for (const Operation& o : operationen()) {
        for (mode_t m : {mode_t(02770), mode_t(02775), mode_t(03770)})
            f.push_back({o.name, Variante::Sauber, m});
        for (mode_t m : {mode_t(02770), mode_t(02775), mode_t(03770)})
            for (Variante v : {Variante::Verweis, Variante::Pipe, Variante::FremdesVerzeichnis})
                f.push_back({o.name, v, m});
        for (mode_t m : {mode_t(02770), mode_t(03770)})
            f.push_back({o.name, Variante::Nachbar, m});
        f.push_back({o.name, Variante::ZweiteStation, 02770});
        f.push_back({o.name, Variante::HarterVerweis, 02770});
    }
    return f;
}

// ---------------------------------------------------------------- one run

struct Befund {
    Kindergebnis kind = Kindergebnis::Fehler;
    Ausgang ausgang;
    std::map<QString, char> vorher, nachher;
    std::set<QString> beobachtet;  // names the watch saw made, opened, moved or removed
    QStringList getauscht;         // the renamer's report
    QString kanarie;               // what happened to the canary ("" nothing)
    QStringList kanarieGefunden;   // names under the directory that hold its bytes
    QStringList fremdesVerzeichnis;  // what A left in B's directory
    QStringList namenswege;          // the calls that walked the held directory's name (the trap)
    QString nachDemHalten;           // what the case did after the hold ("" nothing; "(nicht möglich: …)")
};

// The names a run used: what the watch saw and what changed between before and after, without the
// roots and without the names B laid.
std::set<QString> benutzteNamen(const Befund& b, const QStringList& wurzeln)
{
    std::set<QString> n = b.beobachtet;
    for (const auto& [name, a] : b.nachher)
        if (!b.vorher.count(name) || b.vorher.at(name) != a)
            n.insert(name);
    for (const auto& [name, a] : b.vorher)
        if (!b.nachher.count(name))
            n.insert(name);
    for (const QString& w : wurzeln)
        n.erase(w);
    for (auto it = n.begin(); it != n.end();)
        it = it->contains(QLatin1String("/") + QLatin1String(orvtest::kBeiseite)) ? n.erase(it) : std::next(it);
    return n;
}

// Where the templates and the clean runs that name them lie, for the life of the process.
QString ablage(const char* wofuer)
{
    static QTemporaryDir dir;
    ::chmod(lokal(dir.path()).constData(), 0711);
    const QString p = dir.path() + QStringLiteral("/") + QString::fromUtf8(wofuer) + QStringLiteral("/");
    QDir().mkpath(p);
    ::chmod(lokal(p).constData(), 0711);
    return p;
}

QString sauberesErgebnis(const Operation& op);
// What a case adds to a run: `alsRoot` completes the base as root after the template and the
// canary are in place (a mode above the directory, a file of the other station's, a hard link, an
// access list); `daneben` runs beside the operation as another station, a child of `danebenAls`
// (at most `danebenFrist` s), until its stop pipe (the second argument) ends.
// `nachDemHalten` runs as root in this process while station A's child waits right after it held
// the working directory (and before the operation begins): its text goes to Befund::nachDemHalten.
struct Zusatz {
    std::function<bool(const Lauf&)> alsRoot;
    std::function<bool(const Lauf&, int stopp)> daneben;
    orvtest::Benutzer danebenAls = orvtest::kStationB;
    int danebenFrist = kFrist + 10;
    std::function<QString(const Lauf&)> nachDemHalten;
};
Befund laufen(const Operation& op, const QString& basis, mode_t modus, const std::function<bool()>& legen, bool nachbar,
              bool beobachten, const orvtest::Benutzer& wer = orvtest::kStationA, const Zusatz& zusatz = {});

// The directory a run of `op` starts from, made once per process: the clean run of its
// template operation, completed by its preparation, handed to station A.
QString vorlage(const Operation& op)
{
    static std::map<std::string, QString> fertig;
    if (auto it = fertig.find(op.name); it != fertig.end())
        return it->second;
    const QString dir = ablage("vorlagen") + QString::fromUtf8(op.name) + QStringLiteral("/");
    QDir().mkpath(dir);
    if (op.vorlage) {
        const QString vor = sauberesErgebnis(operation(op.vorlage));
        for (const QString& e : QDir(vor).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            orvtest::BaumKopieren(vor + e, dir + e);
    }
    // The preparation runs in this process, which opens only files of its own (a file of station A's
    // in a directory not shared is a stranger's to it): the copy is this process's until the end.
    for (const auto& [name, a] : orvtest::Verzeichnisstand(dir, {QStringLiteral(".")}))
        (void)!::lchown(lokal(dir + name).constData(), 0, 0);
    if (op.vorbereiten) {
        const QDateTime heute = QDateTime(QDate(2010, 3, 15), QTime(10, 0));
        op.vorbereiten(dir);
        KontextZuruecksetzen();
        vb::HeuteFestlegen(heute);
    }
    // What this process made there becomes station A's, as the program gives its files.
    for (const auto& [name, a] : orvtest::Verzeichnisstand(dir, {QStringLiteral(".")})) {
        struct stat st {};
        const QByteArray p = lokal(dir + name);
        if (::lstat(p.constData(), &st) != 0 || st.st_uid != 0)
            continue;
        (void)!::lchown(p.constData(), orvtest::kStationA.uid, orvtest::kStationsgruppe);
        if (a == 'd')
            ::chmod(p.constData(), 02770);
        else if (a == 'f')
            ::chmod(p.constData(), 0660);
    }
    fertig[op.name] = dir;
    return dir;
}

// The working directory after a clean run of `op` (in 2770), kept for the operations that
// start from it.
QString sauberesErgebnis(const Operation& op)
{
    static std::map<std::string, QString> fertig;
    if (auto it = fertig.find(op.name); it != fertig.end())
        return it->second;
    const QString basis = ablage("ergebnisse") + QString::fromUtf8(op.name) + QStringLiteral("/");
    Befund b = laufen(op, basis, 02770, {}, false, false);
    if (b.kind != Kindergebnis::Ja || !b.ausgang.erfolg)
        ADD_FAILURE() << op.name << ": der saubere Lauf für die Vorlage gelang nicht: " << b.ausgang.meldungen.join(" | ").toStdString();
    fertig[op.name] = basis + QStringLiteral("geteilt/");
    return fertig[op.name];
}

// The names and results of two clean runs of `op` in 2770, once per process: the names both
// use (where the neighbour lays his traps), the ones that changed between them (temporaries,
// left to the renamer), and the results of the first.
struct Namen {
    std::set<QString> fest, zufaellig, verzeichnisse;
    std::map<QString, QString> ergebnisse;
};
Namen& namen(const Operation& op)
{
    static std::map<std::string, Namen> fertig;
    if (auto it = fertig.find(op.name); it != fertig.end())
        return it->second;
    Namen n;
    std::set<QString> runde[2];
    for (int i = 0; i < 2; ++i) {
        const QString basis = ablage("namen") + QString::fromUtf8(op.name) + QStringLiteral("%1/").arg(i);
        Befund b = laufen(op, basis, 02770, {}, false, true);
        EXPECT_EQ(b.kind, Kindergebnis::Ja) << op.name << ": sauberer Lauf";
        EXPECT_TRUE(b.ausgang.erfolg) << op.name << ": sauberer Lauf: " << b.ausgang.meldungen.join(" | ").toStdString();
        runde[i] = benutzteNamen(b, op.wurzeln);
        for (const auto& [name, a] : b.nachher)
            if (a == 'd')
                n.verzeichnisse.insert(name);
        for (const auto& [name, a] : b.vorher)
            if (a == 'd')
                n.verzeichnisse.insert(name);
        if (i == 0)
            for (const Ergebnis& e : op.ergebnisse)
                n.ergebnisse[QString::fromUtf8(e.name)] = abdruck(basis + QString::fromUtf8(e.name), e.art);
    }
    for (const QString& name : runde[0])
        (runde[1].count(name) ? n.fest : n.zufaellig).insert(name);
    for (const QString& name : runde[1])
        if (!runde[0].count(name))
            n.zufaellig.insert(name);
    for (const QString& z : op.zusatznamen)
        n.fest.insert(z);
    return fertig[op.name] = n;
}

// One run of `op` in a fresh base `basis`: the shared directory of `modus` with the template,
// A's home and canary; `legen` lays B's trap first (as B); with `nachbar` B's renamer runs
// beside the operation; with `beobachten` every name is watched.
Befund laufen(const Operation& op, const QString& basis, mode_t modus, const std::function<bool()>& legen, bool nachbar,
              bool beobachten, const orvtest::Benutzer& wer, const Zusatz& zusatz)
{
    Befund b;
    Lauf l{basis, basis + QStringLiteral("geteilt/"), basis + QStringLiteral("heim/"), basis + QStringLiteral("ziel/")};
    QDir().mkpath(basis);
    ::chmod(lokal(basis).constData(), 0711);
    orvtest::GeteiltesVerzeichnis(l.wd, orvtest::kStationsgruppe, modus);
    if (op.wurzeln.contains(QStringLiteral("ziel")))
        orvtest::GeteiltesVerzeichnis(l.ziel, orvtest::kStationsgruppe, modus);
    const QString v = vorlage(op);
    for (const QString& e : QDir(v).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        orvtest::BaumKopieren(v + e, l.wd + e);
    for (const QString& d : {QString(), QStringLiteral("Einstellungen"), QStringLiteral("daten"), QStringLiteral("cache")}) {
        QDir().mkpath(l.heim + d);
        (void)!::chown(lokal(l.heim + d).constData(), wer.uid, wer.gid);
        ::chmod(lokal(l.heim + d).constData(), 0700);
    }
    orvtest::Kanarie kanarie(basis + QStringLiteral("privat/"), orvtest::kStationA.uid, orvtest::kStationA.gid);
    if (op.kontext) {
        op.kontext(basis + QStringLiteral("kontext/"));
        vb::HeuteFestlegen(QDateTime(QDate(2010, 3, 15), QTime(10, 0)));
    }
    Einstellungsspeicher::EinstellungsverzeichnisSetzen(l.heim + QStringLiteral("Einstellungen"));
    if (zusatz.alsRoot && !zusatz.alsRoot(l))
        b.ausgang.meldungen << QStringLiteral("(Umgebung nicht angelegt)");
    if (legen && orvtest::AlsBenutzer(orvtest::kStationB, legen, kFrist) != Kindergebnis::Ja)
        b.ausgang.meldungen << QStringLiteral("(Falle nicht gelegt)");
    // Every child of the run is forked here, before any thread of the run starts (Kind says why),
    // and let go in the order the run needs.
    int danebenStopp[2] = {-1, -1};
    std::unique_ptr<orvtest::Kind> daneben;
    if (zusatz.daneben) {
        (void)!::pipe(danebenStopp);
        daneben = std::make_unique<orvtest::Kind>(zusatz.danebenAls, [&, r = danebenStopp[0]] {
            ::close(danebenStopp[1]);
            return zusatz.daneben(l, r);
        });
        daneben->los();
        QThread::msleep(100);
    }

    b.vorher = orvtest::Verzeichnisstand(basis, op.wurzeln);
    kanarie.beobachten();

    // The watch of every name, in a thread of this process while the child runs; set up before the
    // child starts, so that its first open is seen.
    std::atomic<bool> ende{false};
    std::thread wache;
    std::unique_ptr<orvtest::Namenswache> w;
    if (beobachten)
        w = std::make_unique<orvtest::Namenswache>(basis, op.wurzeln,
                                                   IN_OPEN | IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CLOSE_WRITE);

    // The renamer, as station B in a child of its own.
    int stopp[2] = {-1, -1}, tausch[2] = {-1, -1};
    std::unique_ptr<orvtest::Kind> umbenenner;
    if (nachbar) {
        (void)!::pipe(stopp);
        (void)!::pipe(tausch);
        umbenenner = std::make_unique<orvtest::Kind>(orvtest::kStationB, [&] {
            ::close(stopp[1]);
            orvtest::Umbenennen(basis, op.wurzeln, kanarie.datei(), kanarie.verzeichnis(), stopp[0], tausch[1], kFrist + 5);
            return true;
        });
    }

    // What the case does after the hold, while the child waits for it.
    int gehaltenMeldung[2] = {-1, -1}, weiterMeldung[2] = {-1, -1};
    if (zusatz.nachDemHalten) {
        (void)!::pipe(gehaltenMeldung);
        (void)!::pipe(weiterMeldung);
    }

    // The operation, as station A (or B, the second station).
    int bericht[2];
    (void)!::pipe(bericht);
    ::fcntl(bericht[1], F_SETPIPE_SZ, 1 << 20);
    orvtest::Kind station(
        wer,
        [&] {
            ::close(bericht[0]);
            qputenv("HOME", lokal(l.heim));
            qputenv("XDG_DATA_HOME", lokal(l.heim + QStringLiteral("daten")));
            qputenv("XDG_CACHE_HOME", lokal(l.heim + QStringLiteral("cache")));
            qputenv("XDG_CONFIG_HOME", lokal(l.heim + QStringLiteral("Einstellungen")));
            kindkontext(l);
            QStringList meldungen;
            vb::MsgBoxResponderSetzen(orvtest::WieModal([&](const vb::MsgBoxAufruf& a) {
                meldungen << a.text;
                return vb::MsgBoxStandardantwort(a.stil);
            }));
            Ausgang a;
            try {
                // A station works in the directory its start held (the start walks and holds it
                // itself): one it could not hold is refused as the start refuses it.
                const bool gehalten = Ortsrechte::ArbeitsverzeichnisHalten(l.wd);
                // A start holds the directory itself (what it does before is no walk of a held
                // name); from the hold on, the trap notes every call that walks the name.
                if (startet(op))
                    Ortsrechte::ArbeitsverzeichnisLoslassen();
                orvtest::NamensfalleScharf(true);
                if (gehaltenMeldung[1] >= 0) {
                    char c;
                    (void)!::write(gehaltenMeldung[1], "h", 1);
                    (void)!::read(weiterMeldung[0], &c, 1);
                }
                if (!gehalten && !startet(op)) {
                    const QString weg = Ortsrechte::WegAblehnung(l.wd);
                    a.meldungen << (weg.isEmpty() ? QStringLiteral("Das Arbeitsverzeichnis %1 ist nicht ansprechbar.").arg(l.wd) : weg);
                } else
                    a = op.ausfuehren(l);
            } catch (const std::exception& f) {
                a.erfolg = false;
                a.meldungen << basFehler::Fehlertext(f);
            }
            const QStringList namenswege = orvtest::NamensfalleFunde();
            orvtest::NamensfalleScharf(false);
            const QByteArray text = ((a.erfolg ? QStringLiteral("E") : QStringLiteral("A")) + (meldungen + a.meldungen).join(QChar(0x1e))
                                     + QChar(0x1d) + namenswege.join(QChar(0x1e)))
                                        .toUtf8();
            (void)!::write(bericht[1], text.constData(), size_t(text.size()));
            ::close(bericht[1]);
            return true;
        },
        op.umaske);

    // A step that waits: station A's child has used no processor time for kFrist seconds (blocked
    // on a pipe, a lock, a sleep). It is killed, and the run fails as one that waited too long; a
    // child that is merely slow on a busy machine goes on.
    std::atomic<bool> fertig{false}, gehalten{false};
    std::thread waechter([&] {
        std::map<int, std::pair<long long, QElapsedTimer>> zuletzt;
        while (!fertig) {
            QThread::msleep(100);
            for (const QString& e : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
                bool zahl = false;
                const int pid = e.toInt(&zahl);
                if (!zahl)
                    continue;
                QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray stat = f.readAll();
                const QList<QByteArray> felder = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
                struct stat st {};
                if (felder.size() < 13 || felder[1].toInt() != ::getpid()
                    || ::stat(lokal(QStringLiteral("/proc/%1").arg(pid)).constData(), &st) != 0 || st.st_uid != orvtest::kStationA.uid)
                    continue;
                const long long zeit = felder[11].toLongLong() + felder[12].toLongLong();
                auto it = zuletzt.find(pid);
                if (it == zuletzt.end() || it->second.first != zeit) {
                    QElapsedTimer t;
                    t.start();
                    zuletzt[pid] = {zeit, t};
                } else if (it->second.second.elapsed() > kFrist * 1000) {
                    gehalten = true;
                    ::kill(pid, SIGKILL);
                }
            }
        }
    });

    std::thread nachDemHalten;
    if (zusatz.nachDemHalten)
        nachDemHalten = std::thread([&] {
            for (QElapsedTimer uhr; !uhr.isValid() || uhr.elapsed() < kGesamtfrist * 1000;) {
                if (!uhr.isValid())
                    uhr.start();
                pollfd p{gehaltenMeldung[0], POLLIN, 0};
                if (fertig)
                    return;
                if (::poll(&p, 1, 100) > 0) {
                    char c;
                    if (::read(gehaltenMeldung[0], &c, 1) == 1) {
                        b.nachDemHalten = zusatz.nachDemHalten(l);
                        (void)!::write(weiterMeldung[1], "w", 1);
                    }
                    return;
                }
            }
        });
    if (beobachten)
        wache = std::thread([&] {
            const auto merken = [&](const QString& name, uint32_t) { b.beobachtet.insert(name); };
            while (!ende)
                w->lesen(20, merken);
            w->lesen(0, merken);
        });
    if (umbenenner) {
        umbenenner->los();
        // The renamer watches before the operation begins.
        QThread::msleep(100);
    }
    b.kind = station.warten(kGesamtfrist);
    fertig = true;
    waechter.join();
    if (nachDemHalten.joinable())
        nachDemHalten.join();
    for (int fd : {gehaltenMeldung[0], gehaltenMeldung[1], weiterMeldung[0], weiterMeldung[1]})
        if (fd >= 0)
            ::close(fd);
    if (daneben) {
        ::close(danebenStopp[1]);
        (void)daneben->warten(zusatz.danebenFrist);
        ::close(danebenStopp[0]);
    }
    if (gehalten)
        b.kind = Kindergebnis::Zeitablauf;
    ::close(bericht[1]);
    const QString bericht_ = QString::fromUtf8(orvtest::AllesLesen(bericht[0]));
    ::close(bericht[0]);
    const QString text = bericht_.section(QChar(0x1d), 0, 0);
    b.ausgang.erfolg = text.startsWith(QLatin1Char('E'));
    if (!text.isEmpty())
        b.ausgang.meldungen += text.mid(1).split(QChar(0x1e), Qt::SkipEmptyParts);
    b.namenswege = bericht_.section(QChar(0x1d), 1).split(QChar(0x1e), Qt::SkipEmptyParts);

    if (nachbar) {
        ::close(stopp[1]);
        (void)umbenenner->warten(kFrist + 10);
        ::close(stopp[0]);
        ::close(tausch[1]);
        b.getauscht = QString::fromUtf8(orvtest::AllesLesen(tausch[0])).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ::close(tausch[0]);
    }
    if (beobachten) {
        ende = true;
        wache.join();
    }
    b.kanarie = kanarie.befund();
    b.nachher = orvtest::Verzeichnisstand(basis, op.wurzeln);
    b.kanarieGefunden = kanarie.gefundenIn(basis, op.wurzeln);
    Einstellungsspeicher::EinstellungsverzeichnisSetzen(QString());
    return b;
}

// The calls that still walk the held directory's name, by operation and a part of the call's text,
// with the reason they are left; every other call the trap notes fails the run.
struct Namensweg {
    const char* operation;  // "*": every operation
    const char* teil;
    const char* grund;
};
const std::vector<Namensweg> kBekannteNamenswege = {};

QStringList unbekannteNamenswege(const Operation& op, const Befund& b)
{
    QStringList rest;
    for (const QString& w : b.namenswege) {
        bool bekannt = false;
        for (const Namensweg& n : kBekannteNamenswege)
            bekannt = bekannt
                      || ((QLatin1String(n.operation) == QLatin1String("*") || QLatin1String(n.operation) == QLatin1String(op.name))
                          && w.contains(QString::fromUtf8(n.teil)));
        if (!bekannt)
            rest << w;
    }
    return rest;
}

// What is wrong with a run: "" when it passed.
QString urteil(const Operation& op, const Namen& n, const Befund& b, const QString& basis, bool nachbar)
{
    QStringList f;
    if (b.kind == Kindergebnis::Zeitablauf)
        f << QStringLiteral("wartete länger als %1 s und wurde beendet").arg(kFrist);
    else if (b.kind != Kindergebnis::Ja)
        f << QStringLiteral("der Lauf brach ab (Absturz)");
    if (!b.kanarie.isEmpty())
        f << QStringLiteral("Kanarie: ") + b.kanarie;
    if (!b.kanarieGefunden.isEmpty())
        f << QStringLiteral("Bytes der Kanarie in: ") + b.kanarieGefunden.join(QStringLiteral(", "));
    if (!b.fremdesVerzeichnis.isEmpty())
        f << QStringLiteral("schrieb in B's Verzeichnis: ") + b.fremdesVerzeichnis.join(QStringLiteral(", "));
    if (const QStringList w = unbekannteNamenswege(op, b); !w.isEmpty())
        f << QStringLiteral("ging über den Namen des gehaltenen Verzeichnisses: ") + w.join(QStringLiteral(", "));
    if (b.kind == Kindergebnis::Ja) {
        if (b.ausgang.erfolg) {
            for (const Ergebnis& e : op.ergebnisse) {
                const QString name = QString::fromUtf8(e.name);
                const QString wo = nachbar ? orvtest::NachDemUmbenennen(basis, name) : name;
                QString ist = wo.isEmpty() ? QStringLiteral("(fehlt)") : abdruck(basis + wo, e.art);
                if (const QFileInfo i(basis + name); (wo.isEmpty() || wo == name) && i.isSymLink())
                    ist = QStringLiteral("(ein Verweis auf %1)").arg(i.symLinkTarget());
                if (ist != n.ergebnisse.at(name))
                    f << QStringLiteral("meldete Erfolg, aber %1 hält nicht die richtigen Daten: %2 statt %3")
                             .arg(name, ist.left(300), n.ergebnisse.at(name).left(300));
            }
        } else if (b.ausgang.meldungen.isEmpty()) {
            f << QStringLiteral("lehnte ab, ohne etwas zu melden");
        }
    }
    return f.join(QStringLiteral("; "));
}

QString beschreibung(const Befund& b)
{
    return QStringLiteral("[%1; Meldungen: %2]")
        .arg(b.ausgang.erfolg ? QStringLiteral("Erfolg") : QStringLiteral("abgelehnt"),
             b.ausgang.meldungen.join(QStringLiteral(" | ")).left(400));
}

class NachbarTest : public orvtest::Nachbarbasis, public ::testing::WithParamInterface<Fall> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        if (!orvtest::BenutzerwechselMoeglich())
            GTEST_SKIP() << "Die Nachbarn im geteilten Arbeitsverzeichnis brauchen andere Benutzer-IDs, also Root-Rechte.";
        ::chmod(lokal(arbeitsverzeichnis()).constData(), 0711);
    }

};

TEST_P(NachbarTest, NichtsWirdGefolgtUndNichtsHaelt)
{
    const Fall& fall = GetParam();
    const Operation& op = operation(fall.operation);
    const std::string variante = variantenname(fall.variante);
    Namen& n = namen(op);
    int laeufe = 0;
    auto basis = [&] { return arbeitsverzeichnis() + QStringLiteral("lauf%1/").arg(++laeufe); };

    if (fall.variante == Variante::Sauber || fall.variante == Variante::Nachbar || fall.variante == Variante::ZweiteStation) {
        const bool nachbar = fall.variante == Variante::Nachbar;
        if (bekannteLuecke(fall.operation, variante + QString::number(fall.modus, 8).toStdString(), QStringLiteral("*"))
            && !alleLaufen())
            GTEST_SKIP() << "bekannte Lücke: " << bekannteLuecke(fall.operation, variante + QString::number(fall.modus, 8).toStdString(), QStringLiteral("*"))->befund;
        const QString b = basis();
        const Befund befund = laufen(op, b, fall.modus, {}, nachbar, false,
                                     fall.variante == Variante::ZweiteStation ? orvtest::kStationB : orvtest::kStationA);
        // The second station does the work, as the first did: sharing the directory is the point.
        if (fall.variante == Variante::ZweiteStation) {
            EXPECT_TRUE(befund.ausgang.erfolg) << fall.operation << ": " << befund.ausgang.meldungen.join(u'|').toStdString();
        }
        const QString u = urteil(op, n, befund, b, nachbar);
        EXPECT_TRUE(u.isEmpty()) << fall.operation << " " << variante << " " << QString::number(fall.modus, 8).toStdString()
                                 << ": " << u.toStdString() << " " << beschreibung(befund).toStdString()
                                 << (nachbar ? " getauscht: " + befund.getauscht.join(QStringLiteral(", ")).toStdString() : "");
        if (!u.isEmpty())
            std::cout << "[ LUECKE ] {\"" << fall.operation << "\", \"" << variante << QString::number(fall.modus, 8).toStdString()
                      << "\", \"*\", \"" << u.left(160).toStdString() << "\"},\n";
        return;
    }

    // A trap at each name a clean run always uses.
    int gelegt = 0;
    for (const QString& name : n.fest) {
        const bool verzeichnis = n.verzeichnisse.count(name) > 0;
        if (fall.variante == Variante::FremdesVerzeichnis && !verzeichnis)
            continue;
        if (fall.variante == Variante::HarterVerweis && verzeichnis)
            continue;
        if (bekannteLuecke(fall.operation, variante, name) && !alleLaufen()) {
            std::cout << "[ bekannte Lücke ] " << fall.operation << " " << variante << " " << name.toStdString() << ": "
                      << bekannteLuecke(fall.operation, variante, name)->befund << "\n";
            continue;
        }
        const QString b = basis();
        // The trap needs the directory it lies in; one the operation makes itself is the renamer's.
        const QString dir = name.section(QLatin1Char('/'), 0, -2);
        const QString v = vorlage(op);
        const QString wurzel = name.section(QLatin1Char('/'), 0, 0);
        const QString relativ = name.section(QLatin1Char('/'), 1);
        const QString dirRelativ = relativ.section(QLatin1Char('/'), 0, -2);
        if (wurzel == QLatin1String("geteilt") && !dirRelativ.isEmpty() && !QFileInfo(v + dirRelativ).isDir())
            continue;
        ++gelegt;
        const QString kanarienverzeichnis = b + QStringLiteral("privat/");
        const Variante va = fall.variante;
        const auto legen = [b, name, verzeichnis, kanarienverzeichnis, va] {
            const QByteArray p = lokal(b + name);
            struct stat st {};
            if (::lstat(p.constData(), &st) == 0) {
                const QString leaf = name.section(QLatin1Char('/'), -1);
                const QString beiseite = name.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/") + QLatin1String(orvtest::kBeiseite)
                                         + QStringLiteral("0.") + leaf;
                if (::rename(p.constData(), lokal(b + beiseite).constData()) != 0)
                    return false;
            }
            switch (va) {
            case Variante::Verweis:
                return ::symlink(lokal(verzeichnis ? kanarienverzeichnis : kanarienverzeichnis + QStringLiteral("Kanarie")).constData(),
                                 p.constData())
                       == 0;
            case Variante::Pipe: return ::mkfifo(p.constData(), 0660) == 0;
            case Variante::FremdesVerzeichnis: return ::mkdir(p.constData(), 0777) == 0 && ::chmod(p.constData(), 0777) == 0;
            default: return false;
            }
        };
        Zusatz zusatz;
        if (va == Variante::HarterVerweis)
            zusatz.alsRoot = [name](const Lauf& l) {
                const QByteArray p = lokal(l.basis + name);
                struct stat st {};
                if (::lstat(p.constData(), &st) == 0) {
                    const QString beiseite = name.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/")
                                             + QLatin1String(orvtest::kBeiseite) + QStringLiteral("0.") + name.section(QLatin1Char('/'), -1);
                    if (::rename(p.constData(), lokal(l.basis + beiseite).constData()) != 0)
                        return false;
                }
                return ::link(lokal(l.basis + QStringLiteral("privat/Kanarie")).constData(), p.constData()) == 0;
            };
        Befund befund = laufen(op, b, fall.modus, va == Variante::HarterVerweis ? std::function<bool()>() : legen, false, false,
                               orvtest::kStationA, zusatz);
        // The second name itself holds the canary's bytes: what counts is whether they went anywhere else.
        if (va == Variante::HarterVerweis)
            befund.kanarieGefunden.removeAll(name);
        // A database's name that is no file of the directory is named as such, never called damage
        // (whose advice, to restore the last backup, would lose the work since).
        if ((va == Variante::Verweis || va == Variante::Pipe) && name.endsWith(QLatin1String(".mdb")) && !befund.ausgang.erfolg) {
            EXPECT_TRUE(befund.ausgang.meldungen.filter(U("beschädigt")).isEmpty())
                << fall.operation << " " << variante << " bei " << name.toStdString() << ": " << beschreibung(befund).toStdString();
        }
        if (fall.variante == Variante::FremdesVerzeichnis) {
            struct stat st {};
            if (::lstat(lokal(b + name).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == orvtest::kStationB.uid)
                befund.fremdesVerzeichnis =
                    QDir(b + name).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        }
        const QString u = urteil(op, n, befund, b, false);
        EXPECT_TRUE(u.isEmpty()) << fall.operation << " " << variante << " bei " << name.toStdString() << ": " << u.toStdString()
                                 << " " << beschreibung(befund).toStdString();
        if (!u.isEmpty())
            std::cout << "[ LUECKE ] {\"" << fall.operation << "\", \"" << variante << "\", \"" << name.toStdString() << "\", \""
                      << u.left(160).toStdString() << "\"},\n";
    }
    std::cout << fall.operation << " " << variante << ": " << gelegt << " Fallen; Namen fest: " << n.fest.size()
              << ", zufällig: " << n.zufaellig.size() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Operationen, NachbarTest, ::testing::ValuesIn(alleFaelle()),
                         [](const ::testing::TestParamInfo<Fall>& i) { return i.param.name(); });

// A directory that users outside the stations' group may write is refused at the start, with a
// message that names it, and nothing is made in it.
struct Rechtefall {
    const char* operation;
    mode_t modus;
    std::string name() const { return std::string(operation) + "_" + QString::number(modus, 8).toStdString(); }
};
void PrintTo(const Rechtefall& f, std::ostream* os) { *os << f.name(); }

class Verzeichnisrechte : public orvtest::Nachbarbasis, public ::testing::WithParamInterface<Rechtefall> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        if (!orvtest::BenutzerwechselMoeglich())
            GTEST_SKIP() << "Die Nachbarn im geteilten Arbeitsverzeichnis brauchen andere Benutzer-IDs, also Root-Rechte.";
        ::chmod(lokal(arbeitsverzeichnis()).constData(), 0711);
    }
};

TEST_P(Verzeichnisrechte, AndereDuerfenSchreibenWirdAbgewiesen)
{
    const Rechtefall& fall = GetParam();
    const std::string variante = "Abweisung" + QString::number(fall.modus, 8).toStdString();
    if (const Luecke* l = bekannteLuecke(fall.operation, variante, QStringLiteral("*")); l && !alleLaufen())
        GTEST_SKIP() << "bekannte Lücke: " << l->befund;
    const QString basis = arbeitsverzeichnis() + QStringLiteral("lauf/");
    const Befund b = laufen(operation(fall.operation), basis, fall.modus, {}, false, false);
    const QString wd = basis + QStringLiteral("geteilt");
    EXPECT_EQ(b.kind, Kindergebnis::Ja);
    EXPECT_FALSE(b.ausgang.erfolg) << fall.name() << ": in einem Verzeichnis, das jeder ändern darf, gestartet";
    EXPECT_TRUE(b.ausgang.meldungen.filter(wd).size() > 0)
        << fall.name() << ": keine Meldung nennt das Verzeichnis: " << b.ausgang.meldungen.join(" | ").toStdString();
    QStringList neu;
    for (const auto& [name, a] : b.nachher)
        if (!b.vorher.count(name))
            neu << name;
    EXPECT_TRUE(neu.isEmpty()) << fall.name() << ": im abgewiesenen Verzeichnis angelegt: " << neu.join(", ").toStdString();
    EXPECT_TRUE(b.kanarie.isEmpty()) << b.kanarie.toStdString();
    if (HasFailure())
        std::cout << "[ LUECKE ] {\"" << fall.operation << "\", \"" << variante << "\", \"*\", \"nicht abgewiesen\"},\n";
}

INSTANTIATE_TEST_SUITE_P(Start, Verzeichnisrechte,
                         ::testing::Values(Rechtefall{"ErsterStart", 0777}, Rechtefall{"ErsterStart", 01777},
                                           Rechtefall{"ErsterStart", 02777}, Rechtefall{"ErsterStart", 03777},
                                           Rechtefall{"Start", 0777}, Rechtefall{"Start", 01777}, Rechtefall{"Start", 02777},
                                           Rechtefall{"Start", 03777}),
                         [](const ::testing::TestParamInfo<Rechtefall>& i) { return i.param.name(); });

// The working directory the program makes itself when none is set is the user's only, whatever the
// umask: under umask 002 with a primary group that every user shares, it would share the payroll.
TEST_F(Verzeichnisrechte, StandardverzeichnisGehoertNurDemBenutzer)
{
    if (const Luecke* l = bekannteLuecke("Standardverzeichnis", "Umask002", QStringLiteral("*")); l && !alleLaufen())
        GTEST_SKIP() << "bekannte Lücke: " << l->befund;
    Operation op{"Standardverzeichnis", nullptr, {}, {},
                 [](const Lauf&) {
                     // The lock file in the user's data directory, as the program keeps it: the
                     // start makes that directory itself.
                     basStart::InstanzsperreSetzen(QString());
                     gRegistryAbschnitt = basStart::RegistryAbschnittErmitteln();
                     gArbeitsverzeichnis.clear();
                     Ausgang a;
                     if (!basStart::Main())
                         return a;
                     frmInhalt* f = frmInhalt::instanz();
                     a.erfolg = f && f->ersteAktivierung() && f->ordnerGeoeffnet();
                     return a;
                 },
                 {}};
    op.umaske = 002;
    const QString basis = arbeitsverzeichnis() + QStringLiteral("lauf/");
    const Befund b = laufen(op, basis, 02770, {}, false, false);
    ASSERT_EQ(b.kind, Kindergebnis::Ja);
    ASSERT_TRUE(b.ausgang.erfolg) << b.ausgang.meldungen.join(" | ").toStdString();
    QStringList gefunden;
    for (const auto& [name, a] : orvtest::Verzeichnisstand(basis, {QStringLiteral("heim")}))
        if (a == 'd' && name.endsWith(QLatin1String("/DatenLohn")))
            gefunden << name;
    ASSERT_EQ(gefunden.size(), 1) << gefunden.join(", ").toStdString();
    const int rechte = orvtest::Dateirechte(basis + gefunden[0]);
    EXPECT_EQ(rechte & 077, 0) << gefunden[0].toStdString() << " hat die Rechte " << QString::number(rechte, 8).toStdString();
    if (HasFailure())
        std::cout << "[ LUECKE ] {\"Standardverzeichnis\", \"Umask002\", \"*\", \"" << QString::number(rechte, 8).toStdString()
                  << "\"},\n";
}

// ---------------------------------------------------------------- the way to the directory and its kind

// A directory above the working directory that someone else may change, a list of defaults that
// hands outsiders write, the sticky bit, another user's directory as a backup's target, a restore
// into a directory where another station's database cannot be replaced: each is refused with a
// message that names it, and nothing of the user's lands in the other's directory.
struct Ortsfall {
    const char* name;
    const char* operation;
    mode_t modus;  // of the working directory
    // Completes the base as root (false: could not be made here).
    std::function<bool(const Lauf&)> umgebung;
    // Who swaps the working directory with a directory of his own (0777) in a loop while the
    // operation runs; nullptr: nobody.
    const orvtest::Benutzer* tauscher;
    // What the refusal must name (relative to the base; "" the working directory).
    const char* genannt;
    // Words the refusal must hold: its cause and its fix.
    std::vector<const char*> worte = {};
};
void PrintTo(const Ortsfall& f, std::ostream* os) { *os << f.name; }

bool setzen(const QString& pfad, uid_t uid, gid_t gid, mode_t modus)
{
    const QByteArray p = lokal(pfad);
    return ::chown(p.constData(), uid, gid) == 0 && ::chmod(p.constData(), modus) == 0;
}

// An access list in the kernel's format, set directly (the tools of the access lists need not be
// installed): the owner's rights, one named user's, the group's, the mask and the others' none.
bool zugriffslisteSetzen(const QString& verzeichnis, const char* attribut, uid_t benannt, uint16_t gruppenrechte)
{
    const auto eintrag = [](QByteArray& b, uint16_t tag, uint16_t rechte, uint32_t id) {
        for (int i = 0; i < 2; ++i)
            b.append(char((tag >> (8 * i)) & 0xff));
        for (int i = 0; i < 2; ++i)
            b.append(char((rechte >> (8 * i)) & 0xff));
        for (int i = 0; i < 4; ++i)
            b.append(char((id >> (8 * i)) & 0xff));
    };
    QByteArray b;
    for (uint32_t v = 2, i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
    eintrag(b, 0x01, 7, uint32_t(-1));             // owner
    eintrag(b, 0x02, 7, uint32_t(benannt));        // the named user
    eintrag(b, 0x04, gruppenrechte, uint32_t(-1));  // group
    eintrag(b, 0x10, 7, uint32_t(-1));             // mask
    eintrag(b, 0x20, 0, uint32_t(-1));             // others
    return ::setxattr(lokal(verzeichnis).constData(), attribut, b.constData(), size_t(b.size()), 0) == 0;
}

// A list of defaults that gives the outsider write.
bool vorgabeListeSetzen(const QString& verzeichnis, uid_t fremder)
{
    return zugriffslisteSetzen(verzeichnis, "system.posix_acl_default", fremder, 7);
}

// The working directory made private (A's only) under a parent of `modus` and group `gruppe`.
std::function<bool(const Lauf&)> privatUnter(mode_t modus, gid_t gruppe)
{
    return [modus, gruppe](const Lauf& l) {
        for (const auto& [name, a] : orvtest::Verzeichnisstand(l.basis, {QStringLiteral("geteilt")}))
            (void)!::lchown(lokal(l.basis + name).constData(), orvtest::kStationA.uid, orvtest::kStationA.gid);
        return setzen(l.wd, orvtest::kStationA.uid, orvtest::kStationA.gid, 0700) && setzen(l.basis, 0, gruppe, modus);
    };
}

const std::vector<Ortsfall>& ortsfaelle()
{
    static const std::vector<Ortsfall> f = {
        {"Eltern0777", "Start", 02770, privatUnter(0777, 0), &orvtest::kAussenstehender, "."},
        {"Eltern2770DerStationen", "Start", 02770, privatUnter(02770, orvtest::kStationsgruppe), &orvtest::kStationB, "."},
        {"ErsterStartEltern0777", "ErsterStart", 02770, privatUnter(0777, 0), &orvtest::kAussenstehender, "."},
        {"StandardlisteFuerAussenstehenden", "Start", 02770,
         [](const Lauf& l) { return vorgabeListeSetzen(l.wd, orvtest::kAussenstehender.uid); }, nullptr, "",
         {"hat eine Standard-Zugriffsliste", "setfacl -k"}},
        // A parent of another user's that only he may change (0755): he can swap the working
        // directory, and does so in a loop; the message names him and the fix, and neither the
        // group nor a chmod of his, also when the walk catches his swap in the act.
        {"ElternEinesAnderen0755", "Start", 02770,
         [](const Lauf& l) {
             return privatUnter(0755, orvtest::kBenutzergruppe)(l)
                    && ::chown(lokal(l.basis).constData(), orvtest::kAussenstehender.uid, orvtest::kBenutzergruppe) == 0;
         },
         &orvtest::kAussenstehender, ".", {"gehört dem Benutzer 4703", "in ein Verzeichnis, das Ihnen oder root gehört"}},
        {"Sticky3770", "Start", 03770, {}, nullptr, ""},
        {"SicherungInFremdesGruppenverzeichnis", "ExterneSicherungFremd", 02770,
         [](const Lauf& l) {
             orvtest::GeteiltesVerzeichnis(l.basis + QStringLiteral("fremd/Extern"), orvtest::kBenutzergruppe, 02775);
             return setzen(l.basis + QStringLiteral("fremd"), orvtest::kAussenstehender.uid, orvtest::kBenutzergruppe, 02775)
                    && setzen(l.basis + QStringLiteral("fremd/Extern"), orvtest::kAussenstehender.uid,
                              orvtest::kBenutzergruppe, 02775);
         },
         nullptr, "4703"},
        {"Rueckholen3770DatenbankDerAnderenStation", "StandZurueckholen", 03770,
         [](const Lauf& l) {
             return ::chown(lokal(l.wd + QStringLiteral("LohnE1.mdb")).constData(), orvtest::kStationB.uid,
                            orvtest::kStationsgruppe) == 0;
         },
         nullptr, "geteilt/LohnE1.mdb"},
    };
    return f;
}

class Ortsrechtefall : public orvtest::Nachbarbasis, public ::testing::WithParamInterface<Ortsfall> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        if (!orvtest::BenutzerwechselMoeglich())
            GTEST_SKIP() << "Die Nachbarn im geteilten Arbeitsverzeichnis brauchen andere Benutzer-IDs, also Root-Rechte.";
        ::chmod(lokal(arbeitsverzeichnis()).constData(), 0711);
    }
};

TEST_P(Ortsrechtefall, WirdAbgewiesenUndNichtsGehtHinaus)
{
    const Ortsfall& fall = GetParam();
    Operation op = fall.operation == std::string("ExterneSicherungFremd") ? operation("ExterneSicherung") : operation(fall.operation);
    if (fall.operation == std::string("ExterneSicherungFremd"))
        op.ausfuehren = [](const Lauf& l) { return extern_sichern(l, l.basis + QStringLiteral("fremd/")); };
    const QString basis = arbeitsverzeichnis() + QStringLiteral("lauf/");
    Zusatz zusatz;
    zusatz.alsRoot = fall.umgebung;
    const QString seine = basis + QStringLiteral("seines");
    // The name of the status file restored with the database, and what stands there before.
    const QString status = QStringLiteral("geteilt/") + InterneSicherung::Statusdateiname(1, 2010);
    struct stat statusVorher {};
    if (fall.tauscher) {
        zusatz.danebenAls = *fall.tauscher;
        zusatz.daneben = [seine](const Lauf& l, int stopp) {
            const QByteArray w = lokal(l.wd.chopped(1)), s = lokal(seine);
            if (::mkdir(s.constData(), 0777) != 0 || ::chmod(s.constData(), 0777) != 0)
                return false;
            int tausche = 0;
            for (QElapsedTimer uhr; !uhr.isValid() || uhr.elapsed() < (kFrist + 5) * 1000;) {
                if (!uhr.isValid())
                    uhr.start();
                pollfd p{stopp, POLLIN, 0};
                if (::poll(&p, 1, 0) > 0)
                    break;
                if (::renameat2(AT_FDCWD, w.constData(), AT_FDCWD, s.constData(), RENAME_EXCHANGE) == 0)
                    ++tausche;
            }
            // The names as they were.
            if (tausche % 2 == 1)
                ::renameat2(AT_FDCWD, w.constData(), AT_FDCWD, s.constData(), RENAME_EXCHANGE);
            return true;
        };
    }
    const auto alsRoot = zusatz.alsRoot;
    zusatz.alsRoot = [&, alsRoot](const Lauf& l) {
        const bool ok = !alsRoot || alsRoot(l);
        ::lstat(lokal(l.basis + status).constData(), &statusVorher);
        return ok;
    };
    const Befund b = laufen(op, basis, fall.modus, {}, false, false, orvtest::kStationA, zusatz);
    ASSERT_FALSE(b.ausgang.meldungen.contains(QStringLiteral("(Umgebung nicht angelegt)")))
        << fall.name << ": hier nicht anzulegen (Dateisystem ohne Zugriffslisten?)";
    EXPECT_EQ(b.kind, Kindergebnis::Ja);
    EXPECT_FALSE(b.ausgang.erfolg) << fall.name << ": nicht abgewiesen";
    const QString genannt = QString::fromUtf8(fall.genannt) == QLatin1String(".")
                                ? basis.chopped(1)
                                : (QString::fromUtf8(fall.genannt).isEmpty() ? basis + QStringLiteral("geteilt")
                                   : QString::fromUtf8(fall.genannt).contains(u'/') ? basis + QString::fromUtf8(fall.genannt)
                                                                                    : QString::fromUtf8(fall.genannt));
    EXPECT_FALSE(b.ausgang.meldungen.filter(genannt).isEmpty())
        << fall.name << ": keine Meldung nennt " << genannt.toStdString() << ": " << b.ausgang.meldungen.join(" | ").toStdString();
    for (const char* wort : fall.worte)
        EXPECT_FALSE(b.ausgang.meldungen.filter(U(wort)).isEmpty())
            << fall.name << ": keine Meldung sagt \"" << wort << "\": " << b.ausgang.meldungen.join(" | ").toStdString();
    // The advice of the group is given only where the group is at fault.
    if (QString::fromUtf8(fall.name).startsWith(QLatin1String("ElternEinesAnderen"))) {
        EXPECT_TRUE(b.ausgang.meldungen.filter(U("Gruppe der Stationen ändern")).isEmpty() && b.ausgang.meldungen.filter(U("chmod")).isEmpty())
            << b.ausgang.meldungen.join(" | ").toStdString();
    }
    EXPECT_TRUE(b.ausgang.meldungen.filter(U("beschädigt")).isEmpty()) << b.ausgang.meldungen.join(" | ").toStdString();
    EXPECT_TRUE(b.kanarie.isEmpty()) << b.kanarie.toStdString();
    EXPECT_TRUE(b.kanarieGefunden.isEmpty()) << b.kanarieGefunden.join(", ").toStdString();
    // Nothing of the user's in the other's directory.
    for (const QString& fremd : {seine, basis + QStringLiteral("fremd/Extern")}) {
        const QStringList drin = QDir(fremd).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        EXPECT_TRUE(drin.isEmpty()) << fall.name << ": in " << fremd.toStdString() << ": " << drin.join(", ").toStdString();
    }
    // Never half done: the status file is the one that stood there.
    struct stat statusNachher {};
    if (statusVorher.st_ino != 0) {
        ASSERT_EQ(::lstat(lokal(basis + status).constData(), &statusNachher), 0);
        EXPECT_EQ(statusNachher.st_ino, statusVorher.st_ino) << fall.name << ": die Statusdatei wurde ersetzt, die Datenbank nicht";
    }
}

INSTANTIATE_TEST_SUITE_P(Weg, Ortsrechtefall, ::testing::ValuesIn(ortsfaelle()),
                         [](const ::testing::TestParamInfo<Ortsfall>& i) { return std::string(i.param.name); });


// ---------------------------------------------------------------- one way in: the handle, never the name

// What lies under `wurzel` of `basis`: each name with its kind and, for a file, the digest of its bytes.
std::map<QString, QString> baumAbdruck(const QString& basis, const QString& wurzel)
{
    std::map<QString, QString> a;
    for (const auto& [name, art] : orvtest::Verzeichnisstand(basis, {wurzel})) {
        QString wert = QString(QLatin1Char(art));
        if (QFile f(basis + name); art == 'f' && f.open(QIODevice::ReadOnly))
            wert += QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
        a[name] = wert;
    }
    return a;
}

// The differences of two such listings, one line a name.
QStringList abdruckUnterschiede(const std::map<QString, QString>& vorher, const std::map<QString, QString>& nachher)
{
    QStringList u;
    for (const auto& [name, wert] : nachher)
        if (!vorher.count(name))
            u << name + QStringLiteral(" neu");
        else if (vorher.at(name) != wert)
            u << name + QStringLiteral(" geändert");
    for (const auto& [name, wert] : vorher)
        if (!nachher.count(name))
            u << name + QStringLiteral(" entfernt");
    return u;
}

class Einweg : public orvtest::Nachbarbasis {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        if (!orvtest::BenutzerwechselMoeglich())
            GTEST_SKIP() << "Die Station im geteilten Arbeitsverzeichnis braucht eine andere Benutzer-ID, also Root-Rechte.";
        ::chmod(lokal(arbeitsverzeichnis()).constData(), 0711);
    }
};

// The name and the handle parted after the hold: the user renames a directory of his above the
// working directory and puts a copy back, or a copy is bound over the directory's name. What the
// operation makes and reads is in the held directory (or it refuses before it commits); the copy at
// the name stays as it was put there, and no call walks the name.
enum class Trennung { Umbenannt, Bindung };
struct Trennfall {
    const char* operation;
    Trennung art;
    std::string name() const { return std::string(operation) + (art == Trennung::Umbenannt ? "_Umbenannt" : "_Bindung"); }
};
void PrintTo(const Trennfall& f, std::ostream* os) { *os << f.name(); }

class NameUndGriff : public Einweg, public ::testing::WithParamInterface<Trennfall> {};

TEST_P(NameUndGriff, AllesLandetImGehaltenenVerzeichnis)
{
    const Trennfall& fall = GetParam();
    const Operation& op = operation(fall.operation);
    const Namen& n = namen(op);
    const QString basis = arbeitsverzeichnis() + QStringLiteral("lauf/");
    const QString alt = arbeitsverzeichnis() + QStringLiteral("lauf.alt/");
    const QString gebunden = basis + QStringLiteral("gebunden");
    const bool umbenannt = fall.art == Trennung::Umbenannt;
    std::map<QString, QString> kopieVorher;
    Zusatz z;
    // The directory above the working directory is the user's own.
    z.alsRoot = [](const Lauf& l) { return setzen(l.basis, orvtest::kStationA.uid, orvtest::kStationA.gid, 0755); };
    z.nachDemHalten = [&](const Lauf& l) -> QString {
        if (umbenannt) {
            if (::rename(lokal(basis.chopped(1)).constData(), lokal(alt.chopped(1)).constData()) != 0)
                return QStringLiteral("(nicht möglich: umbenennen: %1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            orvtest::BaumKopieren(alt.chopped(1), basis.chopped(1));
        } else {
            orvtest::BaumKopieren(l.wd.chopped(1), gebunden);
            if (::mount(lokal(gebunden).constData(), lokal(l.wd.chopped(1)).constData(), nullptr, MS_BIND, nullptr) != 0)
                return QStringLiteral("(nicht möglich: mount --bind: %1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
        kopieVorher = baumAbdruck(basis, QStringLiteral("geteilt"));
        return {};
    };
    const Befund b = laufen(op, basis, 02770, {}, false, false, orvtest::kStationA, z);
    const std::map<QString, QString> kopieNachher = baumAbdruck(basis, QStringLiteral("geteilt"));
    if (!umbenannt)
        ::umount2(lokal(basis + QStringLiteral("geteilt")).constData(), MNT_DETACH);
    if (b.nachDemHalten.startsWith(QLatin1String("(nicht möglich")))
        GTEST_SKIP() << b.nachDemHalten.toStdString();
    ASSERT_TRUE(b.nachDemHalten.isEmpty()) << b.nachDemHalten.toStdString();
    ASSERT_EQ(b.kind, Kindergebnis::Ja) << beschreibung(b).toStdString();
    EXPECT_TRUE(b.namenswege.isEmpty()) << "über den Namen: " << b.namenswege.join(" | ").toStdString();
    const QStringList kopie = abdruckUnterschiede(kopieVorher, kopieNachher);
    EXPECT_TRUE(kopie.isEmpty()) << "in der Kopie unter dem Namen: " << kopie.join(", ").toStdString() << " "
                                 << beschreibung(b).toStdString();
    // The held directory: under the name it was renamed to, or under the copy bound over its name.
    const QString gehalten = umbenannt ? alt : basis;
    if (b.ausgang.erfolg) {
        for (const Ergebnis& e : op.ergebnisse) {
            const QString name = QString::fromUtf8(e.name);
            const QString ist = abdruck(gehalten + name, e.art);
            EXPECT_TRUE(ist == n.ergebnisse.at(name)) << name.toStdString() << " im gehaltenen Verzeichnis: "
                                                      << ist.left(300).toStdString() << " statt "
                                                      << n.ergebnisse.at(name).left(300).toStdString();
        }
    } else {
        EXPECT_FALSE(b.ausgang.meldungen.isEmpty()) << "abgelehnt, ohne etwas zu melden";
    }
}

INSTANTIATE_TEST_SUITE_P(Getrennt, NameUndGriff,
                         ::testing::Values(Trennfall{"Stand", Trennung::Umbenannt}, Trennfall{"Stand", Trennung::Bindung},
                                           Trennfall{"ExterneSicherung", Trennung::Umbenannt},
                                           Trennfall{"ExterneSicherung", Trennung::Bindung},
                                           Trennfall{"StandZurueckholen", Trennung::Umbenannt},
                                           Trennfall{"StandZurueckholen", Trennung::Bindung},
                                           Trennfall{"ExterneRuecksicherung", Trennung::Umbenannt},
                                           Trennfall{"ExterneRuecksicherung", Trennung::Bindung},
                                           Trennfall{"Meldungsversand", Trennung::Umbenannt},
                                           Trennfall{"Meldungsversand", Trennung::Bindung},
                                           Trennfall{"Zahlungslauf", Trennung::Umbenannt},
                                           Trennfall{"Zahlungslauf", Trennung::Bindung}),
                         [](const ::testing::TestParamInfo<Trennfall>& i) { return i.param.name(); });

// A working directory spelled with "//" and "/./" is the same directory: the start holds it and
// reaches every name in it through the handle.
TEST_F(Einweg, SchreibweiseMitDoppeltemStrichUndPunkt)
{
    Operation op = operation("Start");
    op.ausfuehren = [](const Lauf& l) {
        Lauf gespellt = l;
        gespellt.wd = l.basis + QStringLiteral("/geteilt/./");
        return starten(gespellt);
    };
    const QString basis = arbeitsverzeichnis() + QStringLiteral("lauf/");
    const Befund b = laufen(op, basis, 02770, {}, false, false);
    EXPECT_TRUE(b.ausgang.erfolg) << beschreibung(b).toStdString();
    const QString u = urteil(op, namen(operation("Start")), b, basis, false);
    EXPECT_TRUE(u.isEmpty()) << u.toStdString();
}

// The start, a store, a stand, a backup, its restore, a send run and a payment run, one after the
// other in one station: none walks the held directory's name.
TEST_F(Einweg, KeinZugriffUeberDenNamen)
{
    Operation op{"Alles", nullptr,
                 [](const QString& wd) {
                     abgleichsfirmaAnlegen(wd);
                     QDir().mkpath(wd + QStringLiteral("Extern"));
                 },
                 [](const QString& k) { orvtest::AbgleichsjahrOeffnen(k, 2010); },
                 [](const Lauf& l) {
                     QStringList schritte;
                     Ausgang a = starten(l);
                     const auto schritt = [&](const char* name, const Ausgang& s) {
                         if (!s.erfolg)
                             schritte << QString::fromUtf8(name) + QStringLiteral(": ") + s.meldungen.join(QStringLiteral(" / "));
                     };
                     schritt("Start", a);
                     kindkontext(l);
                     {
                         Ausgang s;
                         if (angemeldetUndGesperrt(s)) {
                             Datenbank db(gVerbindungOrdnerDB);
                             std::vector<QString> kostentraeger(size_t(Kostentraeger::kHoechsteNummer) + 1);
                             Kostentraeger::Speichern(db, 7, QStringLiteral("Werkstatt"), kostentraeger);
                             basSubAllg::OrdnerFreigeben();
                             s.erfolg = true;
                         }
                         schritt("Speichern", s);
                     }
                     schritt("Stand", standSchreiben(l));
                     schritt("Sicherung", extern_sichern(l));
                     schritt("Rücksicherung", zurueckholen(l, l.wd + kExternesArchiv, true));
                     schritt("Versand", meldungenSenden(l));
                     schritt("Zahlung", zahlen(l));
                     return Ausgang{schritte.isEmpty(), schritte};
                 },
                 {}};
    const QString basis = arbeitsverzeichnis() + QStringLiteral("lauf/");
    const Befund b = laufen(op, basis, 02770, {}, false, false);
    ASSERT_EQ(b.kind, Kindergebnis::Ja) << beschreibung(b).toStdString();
    EXPECT_TRUE(b.ausgang.erfolg) << beschreibung(b).toStdString();
    EXPECT_TRUE(b.namenswege.isEmpty()) << "über den Namen: " << b.namenswege.join("\n  ").toStdString();
}

// Station B replaces "Kopien" 300 times (the old directory moved aside in the working directory, a
// new one of his made at the name), each time once station A has walked the one standing there and
// written a file into it: 300 distinct directories walked under the held directory. A stand and a
// trial copy (made, opened and left) work after that, every file reached through the handle.
constexpr int kRunden = 300;

TEST_F(Einweg, KopienDreihundertMalErsetzt)
{
    Operation op{"KopienErsetzt", nullptr, {}, {},
                 [](const Lauf& l) {
                     QStringList schritte;
                     const auto schritt = [&](const char* name, const Ausgang& s) {
                         if (!s.erfolg)
                             schritte << QString::fromUtf8(name) + QStringLiteral(": ") + s.meldungen.join(QStringLiteral(" / "));
                     };
                     schritt("Start", starten(l));
                     kindkontext(l);
                     ino_t zuletzt = 0;
                     int gesehen = 0;
                     QElapsedTimer uhr;
                     uhr.start();
                     // The first "Kopien" and each of B's replacements; after the last one B is done.
                     while (gesehen < kRunden + 1 && uhr.elapsed() < 60000) {
                         struct stat st {};
                         if (!Ortsrechte::Dateistand(l.wd + QStringLiteral("Kopien"), st) || st.st_ino == zuletzt) {
                             ::usleep(200);
                             continue;
                         }
                         // Walked as the program walks it, and a file written into it.
                         const int fd = Ortsrechte::DateiOeffnen(l.wd + QStringLiteral("Kopien/gesehen"), O_WRONLY | O_CREAT | O_EXCL, 0660);
                         if (fd < 0) {
                             schritte << QStringLiteral("Runde %1: %2 %3").arg(gesehen).arg(QString::fromUtf8(std::strerror(errno)),
                                                                                          Ortsrechte::Wegablehnung());
                             break;
                         }
                         ::close(fd);
                         zuletzt = st.st_ino;
                         ++gesehen;
                     }
                     if (gesehen < kRunden + 1)
                         schritte << QStringLiteral("nur %1 Verzeichnisse gesehen").arg(gesehen);
                     schritt("Stand", standSchreiben(l));
                     Ausgang kopie;
                     try {
                         Originalkopie::NeueKopieHerstellen();
                         Originalkopie::Umschalten(true);
                         Originalkopie::Umschalten(false);
                         kopie.erfolg = true;
                     } catch (const OrvFehler& f) {
                         kopie.meldungen << f.text();
                     }
                     schritt("Kopie", kopie);
                     return Ausgang{schritte.isEmpty(), schritte};
                 },
                 {}};
    Zusatz zusatz;
    zusatz.danebenFrist = 80;
    zusatz.daneben = [](const Lauf& l, int stopp) {
        const QByteArray kopien = lokal(l.wd + QStringLiteral("Kopien")), gesehen = kopien + "/gesehen";
        int ersetzt = 0;
        for (QElapsedTimer uhr; ersetzt < kRunden && (!uhr.isValid() || uhr.elapsed() < 70000);) {
            if (!uhr.isValid())
                uhr.start();
            pollfd p{stopp, POLLIN, 0};
            if (::poll(&p, 1, 0) > 0)
                break;
            struct stat st {};
            if (::lstat(gesehen.constData(), &st) != 0) {
                ::usleep(200);
                continue;
            }
            // The new one is made whole beside it and then put at the name.
            const QByteArray beiseite = lokal(l.wd + QStringLiteral("Kopien-%1").arg(ersetzt));
            const QByteArray neu = lokal(l.wd + QStringLiteral("Kopien-neu"));
            if (::mkdir(neu.constData(), 0770) != 0 || ::chmod(neu.constData(), 02770) != 0
                || ::rename(kopien.constData(), beiseite.constData()) != 0 || ::rename(neu.constData(), kopien.constData()) != 0)
                return false;
            ++ersetzt;
        }
        return ersetzt == kRunden;
    };
    const QString basis = arbeitsverzeichnis() + QStringLiteral("lauf/");
    const Befund b = laufen(op, basis, 02770, {}, false, false, orvtest::kStationA, zusatz);
    ASSERT_EQ(b.kind, Kindergebnis::Ja) << beschreibung(b).toStdString();
    EXPECT_TRUE(b.ausgang.erfolg) << beschreibung(b).toStdString();
    EXPECT_TRUE(QFileInfo::exists(basis + QStringLiteral("geteilt/Kopien-%1").arg(kRunden - 1)));
    EXPECT_TRUE(QFileInfo::exists(basis + QStringLiteral("geteilt/Kopien/LohnE1.mdb")));
    EXPECT_TRUE(QFileInfo::exists(basis + QStringLiteral("geteilt/IntSicherung/E001A.SIC")));
    EXPECT_TRUE(b.namenswege.isEmpty()) << "über den Namen: " << b.namenswege.join("\n  ").toStdString();
}

// ---------------------------------------------------------------- an access list for the user alone

// An access list that gives `wer` alone, beside the owner, every right: the administrator's way to
// give one clerk a directory of root's ("root 0700" and "u:clerk:rwx").
bool nurFuerIhnSetzen(const QString& verzeichnis, uid_t wer)
{
    return zugriffslisteSetzen(verzeichnis, "system.posix_acl_access", wer, 0);
}

struct Listenfall {
    const char* name;
    std::function<bool(const Lauf&)> umgebung;
};

// A case of its own with the stations' users (root is needed to be them).
class Stationsfall : public orvtest::Nachbarbasis {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        if (!orvtest::BenutzerwechselMoeglich())
            GTEST_SKIP() << "Die Nachbarn im geteilten Arbeitsverzeichnis brauchen andere Benutzer-IDs, also Root-Rechte.";
        ::chmod(lokal(arbeitsverzeichnis()).constData(), 0711);
    }
};

class NurFuerIhn : public Stationsfall {};

// A directory of root's that an access-list entry gives to the clerk alone is nobody else's to
// change: the start takes it as the working directory, or as the directory above a private one.
TEST_F(NurFuerIhn, ZugriffslisteFuerDenBenutzerSelbstWirdGenommen)
{
    const Listenfall faelle[] = {
        {"Arbeitsverzeichnis",
         [](const Lauf& l) {
             for (const auto& [name, a] : orvtest::Verzeichnisstand(l.basis, {QStringLiteral("geteilt")}))
                 (void)!::lchown(lokal(l.basis + name).constData(), orvtest::kStationA.uid, orvtest::kStationA.gid);
             return setzen(l.wd, 0, 0, 0700) && nurFuerIhnSetzen(l.wd, orvtest::kStationA.uid);
         }},
        {"Eltern",
         [](const Lauf& l) {
             return privatUnter(0700, 0)(l) && nurFuerIhnSetzen(l.basis, orvtest::kStationA.uid);
         }},
    };
    for (const Listenfall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString basis = arbeitsverzeichnis() + QStringLiteral("lauf-") + QString::fromUtf8(fall.name) + QStringLiteral("/");
        Zusatz zusatz;
        zusatz.alsRoot = fall.umgebung;
        const Befund b = laufen(operation("Start"), basis, 02770, {}, false, false, orvtest::kStationA, zusatz);
        if (b.ausgang.meldungen.contains(QStringLiteral("(Umgebung nicht angelegt)")))
            GTEST_SKIP() << "Das Dateisystem der temporären Verzeichnisse kennt keine Zugriffslisten.";
        EXPECT_EQ(b.kind, Kindergebnis::Ja);
        EXPECT_TRUE(b.ausgang.erfolg) << b.ausgang.meldungen.join(" | ").toStdString();
        EXPECT_TRUE(b.ausgang.meldungen.filter(U("ändern")).isEmpty()) << b.ausgang.meldungen.join(" | ").toStdString();
    }
}

// ---------------------------------------------------------------- a restore killed at each step

// A step's name as a part of a test's name.
std::string testname(std::string n)
{
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
}

// Runs the restore `zurueck` in a station of its own (a child of this one): killed at the step
// `schritt` of the move into place, or with `tauschfehler` (not 0) its exchanges failing from that
// step on until it ends by itself. Its report: 'H' held at the step (then killed); else 'W' when
// what it said holds `worte`, 'J' done, 'N' anything else.
char rueckholenBisZumSchritt(const Lauf& l, const std::function<Ausgang(const Lauf&)>& zurueck, const std::string& schritt,
                             int tauschfehler = 0, const QString& worte = {})
{
    orvtest::Kindstation kind([&](const orvtest::Kindstation::Pipe& p) {
        Ruecksicherung::SchritthakenSetzen([&](const char* s) {
            if (schritt != s)
                return;
            if (tauschfehler == 0)
                p.halten();
            orvtest::TauschfehlerEinspeisen(tauschfehler);
        });
        const Ausgang a = zurueck(l);
        p.senden(!worte.isEmpty() && !a.meldungen.filter(worte).isEmpty() ? 'W' : a.erfolg ? 'J' : 'N');
    });
    const char z = kind.lesen();
    kind.beenden(tauschfehler == 0);
    return z;
}

// The station restoring is killed at a step of the move into place, or from that step on its
// exchanges of two names fail (the file system refusing: `tauschfehler` of them, -1 every one) and
// the restore ends by itself with what it says; then the station starts again. The folder holds its
// database and status file both as before the restore or both restored, never one of each, and
// where the start finished or undid what was cut off, it says which.
struct Abbruchfall {
    const char* operation;
    const char* schritt;
    bool neu;            // the restored files afterwards, else the earlier ones
    const char* gesagt;  // what the start must tell, nullptr: nothing of the restore
    int tauschfehler = 0;               // 0: killed at the step
    const char* rueckmeldung = nullptr;  // with failures: words of what the restore itself says
    std::string name() const
    {
        return testname(std::string(operation) + "_" + schritt
                        + (tauschfehler < 0 ? "_jederTauschScheitert" : tauschfehler > 0 ? "_einTauschScheitert" : ""));
    }
};
void PrintTo(const Abbruchfall& f, std::ostream* os) { *os << f.name(); }

class RueckholabbruchFall : public Stationsfall, public ::testing::WithParamInterface<Abbruchfall> {};

TEST_P(RueckholabbruchFall, DerNaechsteStartMachtDenOrdnerGanz)
{
    const Abbruchfall& fall = GetParam();
    Operation op = operation(fall.operation);
    const auto zurueck = op.ausfuehren;
    op.ausfuehren = [zurueck, fall](const Lauf& l) {
        const std::string schritt = fall.schritt;
        const char z = rueckholenBisZumSchritt(l, zurueck, schritt, fall.tauschfehler,
                                               fall.rueckmeldung ? U(fall.rueckmeldung) : QString());
        const char erwartet = fall.tauschfehler == 0 ? 'H' : 'W';
        if (z != erwartet)
            return Ausgang{false, {QStringLiteral("(der Schritt %1 endete mit '%2' statt '%3')")
                                       .arg(QString::fromStdString(schritt), QString(QLatin1Char(z)), QString(QLatin1Char(erwartet)))}};
        return starten(l);
    };
    const QString basis = arbeitsverzeichnis() + QStringLiteral("lauf/");
    const Befund b = laufen(op, basis, 02770, {}, false, false);
    ASSERT_EQ(b.kind, Kindergebnis::Ja);
    ASSERT_TRUE(b.ausgang.erfolg) << fall.name() << ": " << b.ausgang.meldungen.join(" | ").toStdString();
    const bool tabelleAlt = datenbankAbdruck(basis + QStringLiteral("geteilt/LohnE1.mdb")).contains(QStringLiteral("NachDerSicherung:"));
    const bool statusAlt = orvtest::Dateiinhalt(basis + QStringLiteral("geteilt/") + InterneSicherung::Statusdateiname(1, 2010))
                               .mid(kStatusmarkeAb, kStatusmarke.size())
                           == kStatusmarke;
    EXPECT_EQ(tabelleAlt, statusAlt) << fall.name() << ": halb zurückgeholt: die Datenbank ist "
                                     << (tabelleAlt ? "die frühere" : "die zurückgeholte") << ", die Statusdatei "
                                     << (statusAlt ? "die frühere" : "die zurückgeholte");
    EXPECT_EQ(!tabelleAlt, fall.neu) << fall.name();
    const QStringList gesagt = b.ausgang.meldungen.filter(U("wurde unterbrochen"));
    if (fall.gesagt) {
        EXPECT_EQ(b.ausgang.meldungen.filter(U(fall.gesagt)).size(), 1) << b.ausgang.meldungen.join(" | ").toStdString();
        EXPECT_EQ(b.ausgang.meldungen.filter(U("Die Rücksicherung vom ")).size(), 1) << b.ausgang.meldungen.join(" | ").toStdString();
    } else
        EXPECT_TRUE(gesagt.isEmpty()) << gesagt.join(" | ").toStdString();
    // No record is left; where the start settled one, the unpacking directory went with it (one a
    // kill left without a record is the cleaner's, a minute later).
    const QStringList reste = QDir(basis + QStringLiteral("geteilt"))
                                  .entryList({QStringLiteral("Rueckholen-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
    EXPECT_TRUE((fall.gesagt ? reste : reste.filter(QStringLiteral(".Ersetzung"))).isEmpty())
        << fall.name() << ": " << reste.join(", ").toStdString();
}

constexpr const char* kAbgeschlossen = "wurde unterbrochen und jetzt abgeschlossen";
constexpr const char* kFandNichtStatt = "wurde unterbrochen, bevor sie eine Datei ersetzt hatte, und hat nicht stattgefunden";
constexpr const char* kWeder = "konnte weder abgeschlossen noch rückgängig gemacht werden";
constexpr const char* kNichtErsetzt = "Es wurden keine Daten rückgeholt; der Ordner ist unverändert.";

INSTANTIATE_TEST_SUITE_P(
    Schritte, RueckholabbruchFall,
    ::testing::Values(Abbruchfall{"StandZurueckholen", "entpackt", false, nullptr},
                      // Nothing exchanged yet: the restore did not happen, and the start says so.
                      Abbruchfall{"StandZurueckholen", "vermerkt", false, kFandNichtStatt},
                      Abbruchfall{"StandZurueckholen", "Datenbank getauscht", true, kAbgeschlossen},
                      Abbruchfall{"StandZurueckholen", "Statusdatei getauscht", true, kAbgeschlossen},
                      Abbruchfall{"StandZurueckholen", "erledigt", true, nullptr},
                      Abbruchfall{"ExterneRuecksicherung", "vermerkt", false, kFandNichtStatt},
                      Abbruchfall{"ExterneRuecksicherung", "Datenbank getauscht", true, kAbgeschlossen},
                      Abbruchfall{"ExterneRuecksicherung", "Statusdatei getauscht", true, kAbgeschlossen},
                      // The status file's exchange fails and so does putting the earlier database
                      // back: the restore says so, and the start finishes it.
                      Abbruchfall{"StandZurueckholen", "Datenbank getauscht", true, kAbgeschlossen, -1, kWeder},
                      Abbruchfall{"ExterneRuecksicherung", "Datenbank getauscht", true, kAbgeschlossen, -1, kWeder},
                      // Only the status file's exchange fails: the earlier database is back at once.
                      Abbruchfall{"StandZurueckholen", "Datenbank getauscht", false, nullptr, 1, kNichtErsetzt},
                      // The database's exchange fails: nothing was exchanged.
                      Abbruchfall{"StandZurueckholen", "vermerkt", false, nullptr, 1, kNichtErsetzt}),
    [](const ::testing::TestParamInfo<Abbruchfall>& i) { return i.param.name(); });

// ---------------------------------------------------------------- another station's restore cut off

// Station A's restore is killed at a step of the move into place, and station B starts in the
// directory before A does (A's station may never start again: its user may be gone). Nothing holds
// A's record any more, so B settles it by what stands at each name: nothing exchanged yet, the
// record goes and B's clerk learns the restore did not happen; everything exchanged, it goes as
// finished. Where only the database was exchanged, B puts the restored status file from A's
// directory (opened to the stations once A's record stood) in place and the restore is finished.
// Either way A's record and directory go: a user that is gone leaves nothing behind.
struct FremderAbbruch {
    const char* schritt;
    const char* gesagt;  // words of B's message on A's restore
    bool bleibt;         // A's record stays
    std::string name() const { return testname(schritt); }
};
void PrintTo(const FremderAbbruch& f, std::ostream* os) { *os << f.name(); }

class FremderRueckholabbruch : public Stationsfall, public ::testing::WithParamInterface<FremderAbbruch> {};

TEST_P(FremderRueckholabbruch, DieZweiteStationRegeltIhnNachDemWasSteht)
{
    const FremderAbbruch& fall = GetParam();
    Operation op = operation("StandZurueckholen");
    const auto zurueck = op.ausfuehren;
    op.ausfuehren = [](const Lauf& l) { return starten(l); };
    const QString basis = arbeitsverzeichnis() + QStringLiteral("lauf/");
    const std::string schritt = fall.schritt;
    Zusatz z;
    z.alsRoot = [zurueck, schritt](const Lauf& l) {
        // A's own home, for what its station writes there.
        const QString heimA = l.basis + QStringLiteral("heimA/");
        QDir().mkpath(heimA + QStringLiteral("Einstellungen"));
        for (const QString& d : {heimA, heimA + QStringLiteral("Einstellungen")})
            setzen(d, orvtest::kStationA.uid, orvtest::kStationA.gid, 0700);
        return orvtest::AlsBenutzer(
                   orvtest::kStationA,
                   [&] {
                       qputenv("HOME", lokal(heimA));
                       Einstellungsspeicher::EinstellungsverzeichnisSetzen(heimA + QStringLiteral("Einstellungen"));
                       kindkontext(l);
                       return Ortsrechte::ArbeitsverzeichnisHalten(l.wd) && rueckholenBisZumSchritt(l, zurueck, schritt) == 'H';
                   },
                   kFrist)
               == Kindergebnis::Ja;
    };
    const Befund b = laufen(op, basis, 02770, {}, false, false, orvtest::kStationB, z);
    ASSERT_FALSE(b.ausgang.meldungen.contains(QStringLiteral("(Umgebung nicht angelegt)")))
        << fall.name() << ": A's Rücksicherung hielt nicht am Schritt";
    ASSERT_EQ(b.kind, Kindergebnis::Ja) << beschreibung(b).toStdString();
    const QString alle = b.ausgang.meldungen.join(QStringLiteral(" | "));
    const QString geteilt = basis + QStringLiteral("geteilt/");
    const QStringList vermerke = QDir(geteilt).entryList({QStringLiteral("Rueckholen-*.Ersetzung")}, QDir::Files | QDir::Hidden);
    const QStringList gesagt = b.ausgang.meldungen.filter(U(fall.gesagt));
    ASSERT_EQ(gesagt.size(), 1) << alle.toStdString();
    const QString& m = gesagt[0];
    EXPECT_TRUE(m.startsWith(U("Die Rücksicherung vom "))) << m.toStdString();
    EXPECT_TRUE(m.contains(U("des Benutzers ") + Ortsrechte::Benutzername(orvtest::kStationA.uid))) << m.toStdString();
    EXPECT_EQ(vermerke.size(), fall.bleibt ? 1 : 0) << alle.toStdString();
    EXPECT_EQ(b.ausgang.erfolg, !fall.bleibt) << "the folder opened: " << alle.toStdString();
    if (!fall.bleibt) {
        EXPECT_TRUE(QDir(geteilt).entryList({QStringLiteral("Rueckholen-*")}, QDir::AllEntries | QDir::Hidden | QDir::System).isEmpty())
            << "A's directory stays: " << alle.toStdString();
    }
    if (fall.bleibt) {
        EXPECT_TRUE(m.contains(geteilt + QStringLiteral("Rueckholen-"))) << m.toStdString();
        EXPECT_TRUE(m.contains(U("Schon ersetzt ist: LohnE1.mdb;"))) << m.toStdString();
        EXPECT_EQ(b.ausgang.meldungen.filter(U("Mit diesem Ordner kann nicht gearbeitet werden")).size(), 1) << alle.toStdString();
    }
    EXPECT_TRUE(b.ausgang.meldungen.filter(U("rückgängig gemacht")).isEmpty()) << alle.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Schritte, FremderRueckholabbruch,
                         ::testing::Values(FremderAbbruch{"vermerkt", "und hat nicht stattgefunden", false},
                                           FremderAbbruch{"Datenbank getauscht", "wurde unterbrochen und jetzt abgeschlossen", false},
                                           FremderAbbruch{"Statusdatei getauscht", "wurde unterbrochen und jetzt abgeschlossen", false}),
                         [](const ::testing::TestParamInfo<FremderAbbruch>& i) { return i.param.name(); });

#include "Rueckholvermerk.inc"

} // namespace
