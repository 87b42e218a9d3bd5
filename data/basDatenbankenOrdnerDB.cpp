// A new folder database: the whole schema at the current version and the default rows every folder holds
// (posting rules, sample employees, firm rows, pay types). The file is made under a temporary
// name and moved into place only when complete.
#include "data/basDatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "platform/Datum.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

namespace basDatenbanken {

namespace {

// The program's year version; the sample employees entered two years before it.
constexpr int kProgrammjahr = 2010;

// The sample address of the sample employees and the sample firm.
const char* const kMusterStrasse = "Hauptplatz 1";
// Stammdaten.PLZArbeitsort is an integer column, while the other postcode columns filled from this
// constant are text; that is why the writers pass it through QString::number everywhere except
// there.
constexpr int kMusterPLZ = 3100;
const char* const kMusterOrt = "St. Pölten";

// Sample amounts by payroll year: entries 1 to 9 the amounts, 10 the salary limit, 11 the
// hourly-rate limit (index 0 unused).
constexpr float kBetraege2001[12] = {0, 100, 30000, 15000, 3000, 3500, 50000, 10000, 5000, 200, 999, 1000};
// In both tables the two limits lie side by side, here 72.99 and 73, and none of the amounts falls
// between them, so each amount counts either as a salary or as an hourly rate.
constexpr float kBetraegeEuro[12] = {0, 8, 2200, 1100, 220, 250, 4000, 800, 400, 15, 72.99f, 73};

// Per row of the SV-group list: amount entry, kind digits of positions 20 to 22, hours per month.
struct MusterZeile {
    int betrag;
    int art20, art21, art22;
    int stunden;
};
// Entry r belongs to row r of the SV-group list, counted from 1; entry 0 only fills the unused
// place. Twenty-eight entries are usable, which is the bound stammdatenSchreiben checks before it
// indexes.
constexpr MusterZeile kMusterZeilen[29] = {
    {0, 0, 0, 0, 0},
    {2, 1, 0, 0, 160}, {9, 2, 0, 0, 160}, {9, 2, 0, 0, 160}, {2, 1, 0, 1, 160}, {4, 3, 1, 1, 25},
    {1, 3, 1, 1, 25},  {9, 2, 0, 1, 160}, {5, 4, 0, 0, 160}, {6, 4, 0, 0, 160}, {4, 3, 1, 1, 25},
    {4, 3, 1, 1, 25},  {4, 3, 1, 1, 25},  {4, 3, 1, 1, 25},  {4, 3, 1, 1, 25},  {4, 3, 1, 1, 25},
    {6, 4, 0, 0, 160}, {2, 1, 0, 0, 160}, {6, 4, 0, 0, 160}, {7, 4, 0, 0, 160}, {3, 1, 0, 0, 160},
    {3, 1, 0, 0, 160}, {8, 5, 0, 0, 0},   {2, 6, 0, 0, 160}, {9, 2, 0, 1, 160}, {7, 2, 0, 0, 160},
    {7, 2, 0, 1, 160}, {9, 2, 0, 0, 160}, {2, 2, 0, 0, 160},
};

// Being local to the function, the static is constructed at its first use, so a source can be
// registered whatever the order in which other units initialise their statics.
SVGruppenQuelle& svGruppenQuelle()
{
    static SVGruppenQuelle q;
    return q;
}

std::vector<MusterSVGruppe> svGruppen()
{
    // An unset source ends the creation with an exception instead of leaving a folder without
    // sample employees.
    if (!svGruppenQuelle())
        throw DatenbankFehler(QStringLiteral("Die SV-Gruppen des Jahres sind nicht verfügbar."));
    return svGruppenQuelle()();
}

// Positions count from 1. The text replaces as many characters as it has, so the string keeps its
// length as long as the text ends inside it: "111" at position 34 changes positions 34 to 36.
void setzen(QString& s, int position, const QString& wert) { s.replace(position - 1, wert.size(), wert); }

// Starts from 90 zeros, the size of the column Einstellungen in Stammdaten, and overwrites single
// positions. For r = 1, whose table entry is {2, 1, 0, 0, 160}, positions 20 to 22 become 100,
// position 32 becomes 1, 34 to 36 become 111 and 39 stays 0.
QString einstellungenMusterDN(int r, const QString& kennung, const MusterZeile& z)
{
    QString e(90, QLatin1Char('0'));
    setzen(e, 1, kennung.left(6));
    setzen(e, 20, QString::number(z.art20));
    setzen(e, 21, QString::number(z.art21));
    setzen(e, 22, QString::number(z.art22));
    // This depends on the row number and cannot be derived from kMusterZeilen: row 11 has the same
    // entry as rows 12 to 15 but is not in the list. A source that delivers its groups in another
    // order would therefore shift these flags.
    const bool ohneLohnsteuer = r == 9 || r == 12 || r == 13 || r == 14 || r == 15 || r == 23;
    setzen(e, 32, ohneLohnsteuer ? QStringLiteral("0") : QStringLiteral("1"));
    setzen(e, 34, r == 22 ? QStringLiteral("000") : QStringLiteral("111"));
    // Rows 7, 24 and 26 are exactly those whose table entry has art20 = 2 together with art22 = 1;
    // a change to one of the two places has to be followed in the other.
    setzen(e, 39, (r == 7 || r == 24 || r == 26) ? QStringLiteral("1") : QStringLiteral("0"));
    setzen(e, 53, QStringLiteral("1"));
    setzen(e, 66, QStringLiteral("11"));
    setzen(e, 80, QStringLiteral("11111"));
    setzen(e, 87, QStringLiteral("30"));
    return e;
}

// The order of the writes matters: the first block covers positions 1 to 30, so the writes at 20
// and at 3 must follow it or they would be lost. The blocks at 31 to 43 and 60 to 63 overlap
// nothing.
QString einstellungenFirma(bool musterfirma)
{
    QString e(100, QLatin1Char('0'));
    setzen(e, 1, QStringLiteral("000001000100011100105001000000"));
    setzen(e, 60, QStringLiteral("1111"));
    setzen(e, 31, QStringLiteral("0001001111100"));
    setzen(e, 20, QStringLiteral("11"));
    if (musterfirma)
        setzen(e, 3, QStringLiteral("2"));
    return e;
}

// Writes one row: the column names come from the schema, the values are bound.
class Zeilenschreiber {
public:
    Zeilenschreiber(Datenbank& db, const char* tabelle, const QStringList& spalten)
    {
        QStringList namen, fragen;
        for (const QString& s : spalten) {
            namen << Bezeichner(s);
            fragen << QStringLiteral("?");
        }
        // The statement is built once with one placeholder per column, so three columns give
        // VALUES (?, ?, ?), and schreiben then runs it again for each row.
        m_abfrage = std::make_unique<Abfrage>(
            db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(Bezeichner(QString::fromUtf8(tabelle)), namen.join(QStringLiteral(", ")), fragen.join(QStringLiteral(", "))));
    }
    // Values are matched by place alone, so the list must have the order and the length of the
    // column list given to the constructor.
    void schreiben(const QVariantList& werte)
    {
        m_abfrage->bind(werte).ausfuehren();
    }

private:
    std::unique_ptr<Abfrage> m_abfrage;
};

// A row of a table as column name -> value; every column of the schema starts with its empty value.
class Zeile {
public:
    // The table name must be one of kOrdnerSchema, because the result of the look-up is
    // dereferenced unchecked. With leerVorbelegen false no column gets a starting value, and
    // whatever the caller leaves out is bound as an invalid QVariant.
    Zeile(const char* tabelle, bool leerVorbelegen) : m_schema(*OrdnerTabelle(QString::fromUtf8(tabelle)))
    {
        for (const SpaltenDef& d : m_schema.spalten) {
            const QString n = QString::fromUtf8(d.name);
            // Counter columns are left out of the statement so that the database assigns them.
            if (d.zaehler)
                continue;
            m_spalten << n;
            // Only dbText columns start with a text. All other types, Memo and dates included,
            // start with the number 0, which is why stammdatenSchreiben sets each Memo column
            // itself.
            if (leerVorbelegen)
                m_werte[n] = d.typ == dbText ? QVariant(QString(QLatin1String(""))) : QVariant(0);
        }
    }
    QVariant& operator[](const char* spalte)
    {
        // A misspelt or counter column raises an error here; without the check the value would
        // land in the map and never be written, since werte() reads only the names in m_spalten.
        const QString n = QString::fromUtf8(spalte);
        if (!m_spalten.contains(n))
            throw DatenbankFehler(QStringLiteral("Die Spalte %1 gehört nicht zur Tabelle %2.").arg(n, QString::fromUtf8(m_schema.name)));
        return m_werte[n];
    }
    const QStringList& spalten() const { return m_spalten; }
    // Delivers the values in the order of spalten(), the order in which Zeilenschreiber built its
    // placeholders.
    QVariantList werte() const
    {
        QVariantList l;
        for (const QString& s : m_spalten) {
            auto it = m_werte.find(s);
            l << (it == m_werte.end() ? QVariant() : it->second);
        }
        return l;
    }

private:
    // Refers to the static schema table, which outlives every row object.
    const TabellenSchema& m_schema;
    QStringList m_spalten;
    std::map<QString, QVariant> m_werte;
};

QVariant leererText() { return QVariant(QString(QLatin1String(""))); }

void buchungsgrundlageSchreiben(Datenbank& db)
{
    Zeilenschreiber w(db, "Buchungsgrundlage",
                      {QStringLiteral("Buchungstext"), QStringLiteral("Kontonummer"), QStringLiteral("SollHaben"), QStringLiteral("Lohnarten")});
    // The ID is not written; the counter of the table numbers the 300 rows.
    for (int i = 1; i <= 300; ++i)
        w.schreiben({leererText(), 0, leererText(), leererText()});
}

void stammdatenSchreiben(Datenbank& db, const float* betraege, const std::vector<MusterSVGruppe>& gruppen)
{
    // With the program year 2010 the sample employees enter on 1 January 2008. The same date goes
    // into Eintrittsdatum and, in the form of DatumAlsZahl, into Unterbrechungen.
    const QDate eintritt(kProgrammjahr - 2, 1, 1);
    const QString unterbrechungen =
        QStringLiteral("1+") + QString::number(basSubAllg::DatumAlsZahl(eintritt)) + QStringLiteral("+0+++#");
    if (gruppen.size() > 28)
        throw DatenbankFehler(QStringLiteral("Die Liste der SV-Gruppen hat %1 Zeilen.").arg(gruppen.size()));
    std::unique_ptr<Zeilenschreiber> w;
    for (int r = 1; r <= int(gruppen.size()); ++r) {
        const MusterZeile& z = kMusterZeilen[r];
        const MusterSVGruppe& gruppe = gruppen[size_t(r - 1)];
        Zeile s("Stammdaten", true);
        // The Memo column Text holds "0" in a new folder's sample rows.
        s["Text"] = QStringLiteral("0");
        s["Betrieb"] = 1;
        // The sample employees take the numbers from 9900 upwards, at most to 9927 with 28 groups.
        s["DNNummer"] = 9899 + r;
        s["BeschäftigungNummer"] = 1;
        s["Beschäftigungsart"] = r;
        s["Vorname"] = QStringLiteral("Muster-DN");
        s["Zuname"] = gruppe.bezeichnung.left(25);
        s["Titel"] = leererText();
        s["SVGruppe"] = gruppe.nummer;
        s["Krankenkasse"] = 11;
        s["KontonummerKrankenkasse"] = QStringLiteral("1234");
        // Padded with zeros to the ten characters of the column: r = 1 gives 0000011261.
        s["Versicherungsnummer"] = QStringLiteral("%1").arg(11260 + r, 10, 10, QLatin1Char('0'));
        s["Straße"] = QString::fromUtf8(kMusterStrasse);
        s["Ort"] = QString::fromUtf8(kMusterOrt);
        s["PLZ"] = QString::number(kMusterPLZ);
        s["Landeskennzeichen"] = QStringLiteral("A");
        s["Staat"] = 1;
        s["Eintrittsdatum"] = vb::DatumAlsSerial(eintritt);
        s["Unterbrechungen"] = unterbrechungen;
        s["JahresüberschreitendeEintragungen"] = QStringLiteral("#");
        s["Diverses"] = QStringLiteral("1+10000*##########");
        s["Lohnarten"] = QStringLiteral("x");
        s["Funktion"] = QStringLiteral("Testdienstnehmer");
        s["PLZArbeitsort"] = kMusterPLZ;
        s["Arbeitsort"] = QString::fromUtf8(kMusterOrt);
        s["PflichtenSachbezug0"] = QStringLiteral("00");
        s["PflichtenSachbezug1"] = QStringLiteral("00");
        s["PflichtenSachbezug2"] = QStringLiteral("00");
        s["VorschlägeLohnarten"] = QString(18, QLatin1Char('0'));
        s["UZAnspruch"] = 1;
        s["WRAnspruch"] = 1;
        s["UZWRSonstiges"] = QStringLiteral("1030611111") + QString(10, QLatin1Char('0'));
        s["LehrzeitdauerUndGruppe"] = QStringLiteral("00");
        s["Ansprüche"] = QStringLiteral("1<>");
        s["VersNrAngehöriger"] = QStringLiteral("*");
        s["StundenMonatlich"] = z.stunden;
        // The amount decides salary or hourly rate, compared as the Single it was.
        const float betrag = betraege[z.betrag];
        // In the euro table entry 2 (2200) exceeds 72.99 and becomes the salary with a rate of 0,
        // while entry 9 (15) lies below 73 and becomes the hourly rate with a salary of 0.
        s["Gehalt"] = betrag > betraege[10] ? static_cast<double>(betrag) : 0.0;
        s["Stundensatz"] = betrag < betraege[11] ? static_cast<double>(betrag) : 0.0;
        // Row 24 would get amount 9 from its table entry; it takes amount 1 instead, 8 rather than
        // 15 in the euro table. This must stay behind the general assignment.
        if (r == 24)
            s["Stundensatz"] = static_cast<double>(betraege[1]);
        s["Einstellungen"] = einstellungenMusterDN(r, gruppe.kennung, z);
        // The writer needs the column list, which the first row supplies; later rows come from the
        // same schema and fit the same statement.
        if (!w)
            w = std::make_unique<Zeilenschreiber>(db, "Stammdaten", s.spalten());
        w->schreiben(s.werte());
    }
}

void firmenstammdatenSchreiben(Datenbank& db, bool ordner1)
{
    std::unique_ptr<Zeilenschreiber> w;
    for (int r = 1; r <= 21; ++r) {
        const bool muster = ordner1 && (r == 1 || r == 21);
        // Nothing is preset here, so each column that should not be Null needs an assignment
        // below. ID is no counter in this table and is therefore written as well.
        Zeile f("Firmenstammdaten", false);
        f["ID"] = r;
        f["Betrieb"] = r;
        f["Monat"] = 1;
        f["Jahr"] = gAbrechnungsjahr;
        f["Einstellungen"] = einstellungenFirma(muster);
        for (const char* s : {"GrenzbeitragAngestellte", "GrenzbeitragArbeiter", "BRU", "TeilerMehrarbeit", "Allgemeines",
                              "ProzentAushilfen", "LohnzettelAbgegeben", "LohnstufenJaNein", "BLZ", "Farbe", "ID_Arbeitsstaette",
                              "BetriebsneugründungVonMonat", "BetriebsneugründungBisMonat", "BetriebsneugründungVonJahr",
                              "BetriebsneugründungBisJahr", "DVRNummer", "Gemeindekennziffer", "Finanzamtnummer", "Steuernummer"})
            f[s] = 0;
        f["TeilerÜbStAngestellte"] = 160;
        f["TeilerÜbStArbeiter"] = 160;
        f["StundenMonatlich"] = 160;
        f["GemeindeLehrlingeFrei"] = 1;
        f["JahresüberschreitendeEinstellungen"] = QStringLiteral("x");
        f["Briefkopf"] = QStringLiteral("X");
        // These defaults have to stand before the labels and the sample values further down, which
        // overwrite some of the same columns.
        for (const char* s : {"Firmenname", "Straße", "Ort", "PLZ", "PLZArbeitsort", "Arbeitsort", "Telefon", "Firmenname2",
                              "Betriebsart", "GemeindeName", "GemeindeStraße", "GemeindePLZOrt", "GemeindeKontonummer",
                              "GemeindeKontonummerUBahn", "FinanzamtName", "Bank", "Kontonummer", "BeschriftungNotizen"})
            f[s] = leererText();
        f["Krankenkassen"] = r == 1 ? QStringLiteral("*****#") : QString(10, QLatin1Char('#'));
        f["EinstellungenÜb"] = QString(20, QLatin1Char('0'));
        f["Kostenstellen"] = QStringLiteral("0");
        f["Notizen"] = QStringLiteral("0");
        f["Diverses"] = QString(20, QLatin1Char('#'));
        f["MitteilungAlleDienstnehmer"] = QStringLiteral("00");
        static const char* const kNotizen[] = {"", "Allgemein", "Stamm", "Abr.", "Lohnarten"};
        // Rows 1 to 4 get the words, rows 5 to 11 their own number, and rows 12 to 21 keep the
        // default from the loop above.
        if (r <= 4)
            f["BeschriftungNotizen"] = QString::fromUtf8(kNotizen[r]);
        else if (r <= 11)
            f["BeschriftungNotizen"] = QString::number(r);
        if (muster) {
            f["Firmenname"] = r == 1 ? QStringLiteral("Orv GmbH.") : QStringLiteral("Gesamtbetrieb");
            f["DVRNummer"] = 777777;
            f["Straße"] = QString::fromUtf8(kMusterStrasse);
            f["Ort"] = QString::fromUtf8(kMusterOrt);
            f["PLZ"] = QString::number(kMusterPLZ);
            f["PLZArbeitsort"] = QString::number(kMusterPLZ);
            f["Arbeitsort"] = QString::fromUtf8(kMusterOrt);
        }
        // Narrower than muster: row 21 of folder 1 gets the sample name and address but neither
        // municipality nor tax office.
        if (ordner1 && r == 1) {
            f["Krankenkassen"] = QStringLiteral("1*11*1234***#");
            f["GemeindeName"] = QStringLiteral("Name Gemeinde");
            f["GemeindeStraße"] = QStringLiteral("Hauptstraße 111");
            f["GemeindePLZOrt"] = QStringLiteral("1010 Wien");
            f["GemeindeKontonummer"] = QStringLiteral("1000");
            f["Gemeindekennziffer"] = 90101;
            f["Finanzamtnummer"] = 40;
            f["FinanzamtName"] = QStringLiteral("Name Finanzamt");
            f["Steuernummer"] = 100110;
        }
        // Fax and EMail are not written: they stay Null.
        if (!w)
            w = std::make_unique<Zeilenschreiber>(db, "Firmenstammdaten", f.spalten());
        w->schreiben(f.werte());
    }
}

void lohnartenSchreiben(Datenbank& db)
{
    Zeilenschreiber w(db, "Lohnarten",
                      {QStringLiteral("LohnartID"), QStringLiteral("Bezeichnung"), QStringLiteral("Gruppe"), QStringLiteral("Lohnsteuer"),
                       QStringLiteral("SV"), QStringLiteral("DB"), QStringLiteral("DZ"), QStringLiteral("Kommunalsteuer"),
                       QStringLiteral("SZ"), QStringLiteral("Einheit"), QStringLiteral("Folgelohnarten"), QStringLiteral("LohnartVorversion")});
    const QString j = QStringLiteral("J");
    for (int i = 1; i <= 80; ++i) {
        QString bezeichnung;
        if (i == 70)
            bezeichnung = QStringLiteral("Krankenentgelt");
        else if (i == 72)
            bezeichnung = QStringLiteral("Arzt/Behörden");
        else if (i == 73)
            bezeichnung = QStringLiteral("Urlaubsentgelt");
        // The twelve values follow the column list above by place; the six j fill Lohnsteuer to
        // SZ. LohnartID is no counter, so i is stored as the ID.
        w.schreiben({i, bezeichnung.isEmpty() ? leererText() : QVariant(bezeichnung), 1, j, j, j, j, j, j, leererText(), leererText(), 0});
    }
}

} // namespace

// Has to be called before OrdnerDBAnlegen, which otherwise throws when it asks for the groups.
void SVGruppenQuelleSetzen(SVGruppenQuelle quelle) { svGruppenQuelle() = std::move(quelle); }

// Builds tables first and rows afterwards in one transaction, which is confirmed only after the
// last row. It relies on gAbrechnungsjahr and gOrdner being set by the caller.
void OrdnerDBAnlegen(Datenbank& db)
{
    const float* betraege = gAbrechnungsjahr == 2001 ? kBetraege2001 : kBetraegeEuro;
    const bool ordner1 = gOrdner == 1;

    Transaktion t(db);
    TabelleStammdatenAnlegen(db);
    TabelleLohnkontenAnlegen(db);
    TabellenZeitenKostentraegerAnlegen(db);
    TabelleLohnartenAnlegen(db);
    TabelleFirmenstammdatenAnlegen(db);
    TabelleBuchungsgrundlageAnlegen(db);
    TabelleDiverseDatenAnlegen(db);
    // Needs Stammdaten and Lohnkonten to exist. Lohnkonten is still empty at this point, so the
    // rebuild copies no rows.
    BeziehungStammdatenLohnkontenAnlegen(db);
    TabelleAbrechnungenAnlegen(db);
    if (gAbrechnungsjahr > 2001)
        TabelleKrankenscheineAnlegen(db);
    // Any value other than 0 stores the current schema version.
    TabelleDBVersionAnlegen(db, -1);
    TabelleAvisoDienstnehmerAnlegen(db);
    TabelleSonstigesAnlegen(db);
    TabelleArbeitsstaettenAnlegen(db);
    TabelleSchwerarbeitszeitenAnlegen(db);
    TabelleSpeicherstaendeAnlegen(db);

    // The sample employees rest on the SV-group list of the payroll year.
    const std::vector<MusterSVGruppe> gruppen = svGruppen();

    Haltepunkt(QStringLiteral("Anlegen:Buchungsgrundlage"));
    buchungsgrundlageSchreiben(db);
    Haltepunkt(QStringLiteral("Anlegen:Stammdaten"));
    stammdatenSchreiben(db, betraege, gruppen);
    Haltepunkt(QStringLiteral("Anlegen:Firmenstammdaten"));
    firmenstammdatenSchreiben(db, ordner1);
    Haltepunkt(QStringLiteral("Anlegen:Lohnarten"));
    lohnartenSchreiben(db);
    t.bestaetigen();
}

void OrdnerDBErstellen(const QString& pfad)
{
    // Every name of it through the handle the working directory is held by.
    if (Ortsrechte::Vorhanden(pfad))
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 ist bereits vorhanden.").arg(pfad));
    TemporaereDateienEntfernen(pfad);
    const QString tmp = TemporaereDateiNeben(pfad);
    try {
        {
            // The inner block ends the life of the database object before the file is renamed.
            Datenbank db(tmp, Datenbank::Modus::Neu, pfad);
            OrdnerDBAnlegen(db);
        }
        Haltepunkt(QStringLiteral("Anlegen:Umbenennen"));
    } catch (...) {
        // Whatever failed, neither the unfinished file nor SQLite's rollback journal beside it is
        // left behind; the original exception then goes on to the caller.
        QFile::remove(Ortsrechte::Durchgriff(tmp));
        QFile::remove(Ortsrechte::Durchgriff(tmp + QStringLiteral("-journal")));
        throw;
    }
    // Never over a file that another station has just created: its copy wins, ours goes.
    if (!Pfade::UmbenennenOhneErsetzen(tmp, pfad)) {
        QFile::remove(Ortsrechte::Durchgriff(tmp));
        // If the target exists now, another station was faster and the call ends as a success with
        // that station's file. Only a missing target means that the rename itself failed.
        if (!Ortsrechte::Vorhanden(pfad))
            throw DatenbankFehler(QStringLiteral("Die Datenbank %1 kann nicht angelegt werden.").arg(pfad));
    }
}

} // namespace basDatenbanken

