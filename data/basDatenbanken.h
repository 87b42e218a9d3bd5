#pragma once
// The database layer of a folder: the schema of every table as versioned code, the creation of a
// new folder database with its default rows, and the step-by-step upgrade of older files.
//
// Column types keep the Jet engine's terms (Yes/No, Integer, Long, Single, Double, Date, Text(n),
// Memo, Counter) and map to SQLite as: Counter -> INTEGER PRIMARY KEY AUTOINCREMENT; Yes/No,
// Integer, Long -> INTEGER; Single, Double, Date (day serial) -> REAL; Text(n), Memo -> TEXT with
// the German collation, Text(n) with a length check so that a longer text is refused as before.
//
// The routines work on an open connection.
#include "data/Datenbank.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace basDatenbanken {

// Type codes of the column types; the numbers are those the schema tables are written in.
enum DaoTyp : int {
    dbBoolean = 1,   // Yes/No (-1 / 0)
    dbInteger = 3,   // 16-bit
    dbLong = 4,      // 32-bit; with the counter attribute a Counter
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,      // day serial since 30.12.1899
    dbText = 10,     // Text(n)
    dbMemo = 12,
};

// The SQLite type a column of that type is declared with.
QString SqlTyp(int daoTyp);

// ---------------------------------------------------------------------------------------------
// The schema as code: one table of columns per table.

enum class IndexArt : uint8_t { Keiner, Index, Primaer };

struct SpaltenDef {
    const char* name;     // UTF-8, as the system spells it
    int typ;              // DaoTyp
    int16_t groesse;      // Text(n): n; otherwise 0
    IndexArt index = IndexArt::Keiner;
    bool zaehler = false;       // Counter (auto-increment)
    bool standardNull = false;  // default value 0
};

struct TabellenSchema {
    const char* name;
    std::span<const SpaltenDef> spalten;
};

// The schema version a new folder database gets and every upgrade ends at.
inline constexpr int16_t kOrdnerDBVersion = 16;

// An index over more than one column, beside the one-column indexes of the column tables. It is
// made with its table and stored as "<table>_<name>", like the others. `version` 0: the index
// belongs to no version number and an existing file gets it at its opening (FehlendeIndizesAnlegen);
// otherwise the upgrade step of that version makes it (IndizesDerVersionAnlegen).
struct MehrspaltenIndex {
    const char* tabelle;
    const char* name;
    std::span<const char* const> spalten;
    int16_t version = 0;
};

// Every table of the folder database at the current version, in creation order.
std::span<const TabellenSchema> OrdnerSchema();
// Every index over more than one column of the folder database at the current version.
std::span<const MehrspaltenIndex> OrdnerMehrspaltenIndizes();
// The stored names of indexes an earlier program made that the schema no longer has: the opening
// drops them (FehlendeIndizesAnlegen), so that the engine does not choose them.
std::span<const char* const> OrdnerAusgemusterteIndizes();
// One table of the folder schema by name (letter case ignored); nullptr when unknown.
const TabellenSchema* OrdnerTabelle(const QString& tabelle);
// One column of the folder schema; nullptr when unknown. Windows check text lengths against it.
const SpaltenDef* OrdnerSpalte(const QString& tabelle, const QString& spalte);

// ---------------------------------------------------------------------------------------------
// Table definitions and the two schema helpers.

// A table definition: columns and indexes are collected on a new definition and the table exists
// only after `anfuegen`; on the definition of an existing table (`TabellenDefinition::ausDatenbank`)
// `FeldAnfuegen` adds the column at once.
class TabellenDefinition {
public:
    struct Feld {
        QString name;
        int typ = dbLong;
        int16_t groesse = 0;
        std::optional<QVariant> standard;
        bool zaehler = false;
    };
    struct Index {
        QString name;
        QStringList spalten;  // one column, or several in their order
        bool primaer = false;
    };

    explicit TabellenDefinition(const QString& name) : m_name(name) {}
    static TabellenDefinition ausDatenbank(Datenbank& db, const QString& name);

    const QString& name() const { return m_name; }
    bool angelegt() const { return m_db != nullptr; }
    const std::vector<Feld>& felder() const { return m_felder; }
    const std::vector<Index>& indizes() const { return m_indizes; }

    void zaehlerSetzen(const QString& spalte);  // the auto-increment attribute
    void indexAnfuegen(const QString& name, const QString& spalte, bool primaer);
    // An index over several columns in this order; never the primary key.
    void indexAnfuegen(const QString& name, const QStringList& spalten);
    // Makes the table exist: CREATE TABLE and its indexes.
    void anfuegen(Datenbank& db);

    // used by FeldAnfuegen
    void feldHinzu(Feld f);

private:
    QString m_name;
    std::vector<Feld> m_felder;
    std::vector<Index> m_indizes;
    Datenbank* m_db = nullptr;  // set once the table exists
};

// Appends one column (name, type code, size of a Text column, optional default value).
void FeldAnfuegen(TabellenDefinition& tdf, const QString& name, int typ, int16_t groesse,
                  const std::optional<QVariant>& standard = std::nullopt);
// True when the table has a column of that name; letter case is ignored (umlauts included).
bool FeldVorhanden(const TabellenDefinition& tdf, const QString& name);
// The declaration of a column as CREATE TABLE and ADD COLUMN write it into the schema text
// (name, type, default, collation, length check); the counter is not declared this way.
QString SpaltenDeklaration(const TabellenDefinition::Feld& f);
// The statement that makes an index of a table: "CREATE INDEX "<table>_<name>" ON ..." (index
// names are global in SQLite, so the table name goes in front).
QString IndexDeklaration(const QString& tabelle, const TabellenDefinition::Index& i);

// Builds a table from its schema table: the columns in order, each index right after its column.
void TabelleAusSchemaAnlegen(Datenbank& db, const TabellenSchema& schema);

// ---------------------------------------------------------------------------------------------
// The table operations of the folder database. Each fails (DatenbankFehler) when the table or
// relation exists already.

void TabelleStammdatenAnlegen(Datenbank& db);
void TabelleLohnkontenAnlegen(Datenbank& db);
void TabelleAbrechnungenAnlegen(Datenbank& db);
void TabellenZeitenKostentraegerAnlegen(Datenbank& db);
void TabelleDiverseDatenAnlegen(Datenbank& db);
void TabelleKrankenscheineAnlegen(Datenbank& db);
void BeziehungStammdatenLohnkontenAnlegen(Datenbank& db);
void TabelleFirmenstammdatenAnlegen(Datenbank& db);
void TabelleLohnartenAnlegen(Datenbank& db);
void TabelleBuchungsgrundlageAnlegen(Datenbank& db);
// flag -1 (true): a new database, its row holds the current version; 0: added to an existing one, version 0.
void TabelleDBVersionAnlegen(Datenbank& db, int16_t neu);
void TabelleAvisoDienstnehmerAnlegen(Datenbank& db);
void TabelleArbeitsstaettenAnlegen(Datenbank& db);
void TabelleSchwerarbeitszeitenAnlegen(Datenbank& db);
void TabelleSonstigesAnlegen(Datenbank& db);
void TabelleSpeicherstaendeAnlegen(Datenbank& db);

// ---------------------------------------------------------------------------------------------
// A new folder database.

// File name of a folder's database: "LohnE7.mdb", for the accounting year 2001 "Lohn7.mdb".
QString OrdnerDBDateiname(int16_t ordner, int16_t jahr);

// The sample employees of a new folder rest on the contribution groups of its year (one employee
// a group, in the list's order), which the statutory values hold. Those lie above the database
// layer, so they register the source (basKrankenkassen::OrdnerAnlageVerbinden) before a folder is
// created; asking for it also loads the year's social-insurance values.
struct MusterSVGruppe {
    int nummer = 0;
    QString kennung;
    QString bezeichnung;  // the male form of the employment kind's short designation
};
using SVGruppenQuelle = std::function<std::vector<MusterSVGruppe>()>;
void SVGruppenQuelleSetzen(SVGruppenQuelle quelle);

// Gives an empty, open database the whole schema at the current version and the default rows of folder
// `gOrdner` and year `gAbrechnungsjahr`; loads the social-insurance values of that year. The rows
// are written in one transaction. Throws DatenbankFehler.
void OrdnerDBAnlegen(Datenbank& db);

// Creates the complete folder database file `pfad` (which must not exist): in a temporary file
// beside it, renamed into place only when complete, so an interrupted creation leaves no file at
// `pfad`; the temporary files such a creation left are removed by the next one.
void OrdnerDBErstellen(const QString& pfad);

// ---------------------------------------------------------------------------------------------
// Opening and upgrading an existing folder database.

// The version of the one row of `DBVersion`; 0 when the table has no row (or is missing).
int16_t OrdnerDBVersionLesen(Datenbank& db);

// What the opening of a folder does before the upgrade: creates the tables `Krankenscheine`,
// `DBVersion` (version 0), `AvisoDienstnehmer`, `Sonstiges`, `Arbeitsstaetten` and
// `Schwerarbeitszeiten` when missing, then the missing indexes over several columns
// (FehlendeIndizesAnlegen), and returns the stored schema version.
int16_t FehlendeTabellenAnlegen(Datenbank& db);

// The upgrade step of the indexes over several columns: makes those of the current schema that the
// file lacks (a file of an older program, or one made before the index belonged to the schema) and
// drops the retired ones it holds (OrdnerAusgemusterteIndizes), in one transaction of its own. It
// belongs to no version number: it runs at every opening, and a file that has them all and none
// retired is not written. Returns how many it made and dropped.
int FehlendeIndizesAnlegen(Datenbank& db);

// The upgrade step of a version that brings indexes: makes the indexes of that version that the
// file lacks, inside the calling step's transaction; one already there is left as it is, so the
// step may run again. Returns how many it made.
int IndizesDerVersionAnlegen(Datenbank& db, int16_t version);

// How far the upgrade is, for the window that shows it: `erledigt` of `gesamt` rows of the step
// under way; (0, 0) at the start of each step whose work is not counted.
using Anpassungsfortschritt = std::function<void(qint64 erledigt, qint64 gesamt)>;

// Runs the upgrade steps after `gespeicherteVersion` up to kOrdnerDBVersion, each in one transaction
// that also stamps its version; a step whose version another station stamped meanwhile is skipped,
// so no conversion runs twice. Step 15 commits its slips in portions before that transaction, so
// an upgrade cut off there keeps them and the next one goes on with the rest (see
// AbrechnungenBeschaeftigungZuordnen). True when every due step was committed; on a failed step
// that step is rolled back (what its portions committed stays), later steps do not run, and false
// is returned (the next opening resumes with it).
bool OrdnerDBAktualisieren(Datenbank& db, int16_t gespeicherteVersion, const Anpassungsfortschritt& fortschritt = {});

// The data conversions of the upgrade; they run inside the calling step's transaction.
void Umstellung2005(Datenbank& db);
void PendlerfreibetragAnpassenV2(Datenbank& db);
void PendlerfreibetragAnpassenV5(Datenbank& db);
void PendlerfreibetragAnpassenV10(Datenbank& db);
void ArbeitsstaettenAufbauen(Datenbank& db);
// Step 14: the shift count of a rota business moves from position 22 of every company's option
// text (where the payroll reads "1" as the switch that takes the workers' time off into the
// payroll) to position 99, which nothing else reads: each row's character at 22 is copied to 99,
// and where it was "2" to "6" (a shift count only, never the switch) 22 becomes "0". A text too
// short for position 22 is left alone; a shorter one is filled with "0" up to 100 characters.
void SchichtanzahlVerlegen(Datenbank& db);
// Step 15: the stored pay slips (`Abrechnungen`) gain the employment number. A slip stored before
// gets the highest employment number among the payroll account rows of its employee, year and
// month (the employment it was stored with in all but the rare month of two employments), 0 when
// there is none. The column comes without an initial value: a slip whose number is Null is still
// to be assigned, and only those are assigned (the upgrade assigns most of them in portions of
// their own transactions before). The accounts are read once for all slips.
void AbrechnungenBeschaeftigungZuordnen(Datenbank& db);
// Step 16 (IndizesDerVersionAnlegen): the payroll accounts gain an index on the employee's master-data
// row, year and month, the stored pay slips one on employee number, year and month, so that the
// run's and the payment file's look-ups of one employee read that employee's rows only.
// `quelle`: the source table, the SQL of its postcode and place columns and its key column.
struct ArbeitsstaettenQuelle {
    QString tabelle;
    QString plzSpalte;
    QString ortSpalte;
    QString bedingung;  // SQL condition on program constants only, may be empty
};
void ArbeitsstaettenAusQuelle(Datenbank& db, const ArbeitsstaettenQuelle& quelle);

// ---------------------------------------------------------------------------------------------
// Named points of the creation and the upgrade ("Anlegen:Stammdaten", "Aktualisieren:5", ...).
// In the program they do nothing; the tests link a version of their own that can make a point
// fail, to show that an interrupted creation or upgrade leaves the files as they were.
void Haltepunkt(const QString& stelle);

} // namespace basDatenbanken
