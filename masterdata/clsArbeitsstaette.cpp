/*
 * Reads, saves and deletes workplace addresses in the table "Arbeitsstaetten", with one object
 * holding the fields of one row. Loading by ID and reading the whole list both pass through
 * LesenAusRS, so a row is turned into fields in one place. Each call opens its own connection
 * through gVerbindungOrdnerDB. Loading, saving and deleting catch database errors, translate them
 * into a number and report them to the user, so their callers get no sign of failure; the list
 * function lets the error pass to its caller.
 */
#include "masterdata/clsArbeitsstaette.h"

#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"

#include <limits>

namespace {

// Callers append their own WHERE or ORDER BY, hence the leading space in those parts.
const QString kAlle = QStringLiteral("SELECT * FROM \"Arbeitsstaetten\"");

QString Text(const Abfrage& rs, const QString& spalte)
{
    const QVariant v = rs.wert(spalte);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// The engine's number for "no current record": the row to delete is not there (any more).
constexpr int16_t kKeinDatensatz = 3021;

// The number the file-error message shows for a database error: the runtime's numbers where the
// message has its own words (full disk, drive access), else the engine's.
int16_t ArbeitsstaetteFehlernummer(const DatenbankFehler& f)
{
    // Each cause not given a number of its own ends at 3000 below.
    switch (f.ursache()) {
    case Datenbankursache::DatentraegerVoll: return 61;
    case Datenbankursache::NichtZugaenglich: return 57;
    case Datenbankursache::Schreibgeschuetzt: return 70;
    case Datenbankursache::Belegt: return 3260;
    case Datenbankursache::Beschaedigt: return 3343;
    case Datenbankursache::Sonstige: break;
    }
    return 3000;
}

void clsArbeitsstaette::LesenAusRS(const Abfrage& rs)
{
    m_strasse = Text(rs, QStringLiteral("Straße"));
    m_hausnummerVon = Text(rs, QStringLiteral("HausNrVon"));
    m_hausnummerBis = Text(rs, QStringLiteral("HausNrBis"));
    m_stiege = Text(rs, QStringLiteral("Stiege"));
    m_tuerTop = Text(rs, QStringLiteral("TuerTop"));
    m_plz = Text(rs, QStringLiteral("PLZ"));
    m_ort = Text(rs, QStringLiteral("Ort"));
    const qint64 kennziffer = rs.wert(QStringLiteral("Gemeindekennziffer")).toLongLong();
    // Speichern stores an empty code as 0, so 0 and NULL are turned back into empty text here.
    m_gemeindekennziffer = kennziffer > 0 ? QString::number(kennziffer) : QString();
    m_politischeGemeinde = Text(rs, QStringLiteral("PolitischeGemeinde"));
    m_id = static_cast<int32_t>(rs.wert(QStringLiteral("ID")).toLongLong());
}

void clsArbeitsstaette::setID(int32_t lvNewValue)
{
    // For 0 or a negative number nothing is read and the fields keep their values.
    if (lvNewValue > 0) laden(lvNewValue);
}

void clsArbeitsstaette::laden(int32_t id)
{
    try {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage rs(db, kAlle + QStringLiteral(" WHERE \"ID\" = ?"));
        rs.bind(id).ausfuehren();
        // When no row has this ID, the object stays as it was, its old ID included, and no message
        // appears.
        if (rs.naechste()) LesenAusRS(rs);
    } catch (const DatenbankFehler& f) {
        basHardwareinformationen::DateifehlerMelden(ArbeitsstaetteFehlernummer(f));
    }
}

// Skips leading spaces and reads digits up to the first other character: " 90001 x" gives 90001,
// while an empty text, "abc" or "-5" gives 0.
int32_t GemeindekennzifferAlsZahl(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    qint64 zahl = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        zahl = zahl * 10 + (text[i].unicode() - '0');
        // Tested after each digit, so the 64-bit sum cannot overflow however long the text is.
        // 2147483647 passes, 2147483648 throws; the error type is the one Speichern catches and
        // reports.
        if (zahl > std::numeric_limits<int32_t>::max())
            throw DatenbankFehler(QStringLiteral("Die Gemeindekennziffer ist zu groß."));
    }
    return static_cast<int32_t>(zahl);
}

void clsArbeitsstaette::Speichern(int32_t& id)
{
    try {
        // Converted before the connection is opened, so a code that is too large ends the save
        // before anything is written.
        const int32_t kennziffer = GemeindekennzifferAlsZahl(m_gemeindekennziffer);
        // The order must match the column lists of both statements below, as the values are bound
        // by position.
        const QVariantList werte{m_strasse, m_hausnummerVon, m_hausnummerBis, m_stiege, m_tuerTop,
                                 m_plz, m_ort, kennziffer, m_politischeGemeinde};
        Datenbank db(gVerbindungOrdnerDB);
        Schreibvorgang t(db);
        const bool vorhanden = db.wert(QStringLiteral("SELECT 1 FROM \"Arbeitsstaetten\" WHERE \"ID\" = ?"), {id}).isValid();
        if (vorhanden) {
            QVariantList mitId = werte;
            // The ID comes last because its placeholder stands in the WHERE clause.
            mitId << id;
            db.ausfuehren(QStringLiteral("UPDATE \"Arbeitsstaetten\" SET \"Straße\" = ?, \"HausNrVon\" = ?, "
                                         "\"HausNrBis\" = ?, \"Stiege\" = ?, \"TuerTop\" = ?, \"PLZ\" = ?, \"Ort\" = ?, "
                                         "\"Gemeindekennziffer\" = ?, \"PolitischeGemeinde\" = ? WHERE \"ID\" = ?"),
                          mitId);
        } else {
            // The ID is left out of the columns, so a row that has been deleted meanwhile is not
            // restored under its old number. Neither `id` nor m_id is changed here.
            db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"Straße\", \"HausNrVon\", \"HausNrBis\", "
                                         "\"Stiege\", \"TuerTop\", \"PLZ\", \"Ort\", \"Gemeindekennziffer\", "
                                         "\"PolitischeGemeinde\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          werte);
        }
        // Reached only when the statement succeeded; an exception skips the confirmation.
        t.bestaetigen();
    } catch (const DatenbankFehler& f) {
        basHardwareinformationen::DateifehlerMelden(ArbeitsstaetteFehlernummer(f));
    }
}

void clsArbeitsstaette::Loeschen(int32_t& id)
{
    try {
        Datenbank db(gVerbindungOrdnerDB);
        // The number of deleted rows shows whether the ID existed. The object's own fields are not
        // cleared.
        if (db.ausfuehren(QStringLiteral("DELETE FROM \"Arbeitsstaetten\" WHERE \"ID\" = ?"), {id}) == 0)
            basHardwareinformationen::DateifehlerMelden(kKeinDatensatz);
    } catch (const DatenbankFehler& f) {
        basHardwareinformationen::DateifehlerMelden(ArbeitsstaetteFehlernummer(f));
    }
}

std::vector<clsArbeitsstaette> ArbeitsstaettenLesen()
{
    std::vector<clsArbeitsstaette> r;
    Datenbank db(gVerbindungOrdnerDB);
    // The ID as second key keeps rows with the same postcode in a fixed order.
    Abfrage rs(db, kAlle + QStringLiteral(" ORDER BY \"PLZ\", \"ID\""));
    rs.ausfuehren();
    while (rs.naechste()) {
        clsArbeitsstaette a;
        // Fills the object from the current row; going through setID would cost a connection and a
        // query per row.
        a.LesenAusRS(rs);
        r.push_back(std::move(a));
    }
    return r;
}
