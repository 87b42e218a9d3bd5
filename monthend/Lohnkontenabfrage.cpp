/*
 * Reads a year's stored payroll rows from the database into plain records and computes the wage
 * tax and the employee group of a row. For the general query, Anweisung builds the statement from
 * the filter and Lesen binds the values in the order of the placeholders, then picks up the
 * columns purely by position. Both walk the same list of amount columns, so that list keeps
 * statement and record in step. The monthly sums, the Malus entries and the employee-to-firm map
 * run fixed statements of their own. Apart from the constant column list nothing is kept between
 * calls.
 */
#include "monthend/Lohnkontenabfrage.h"

#include "data/Datenbank.h"
#include "payroll/basKrankenkassen.h"

namespace Lohnkontenabfrage {

// Aufrollung is the one term that is subtracted: 300 running, 50 on normal special payments and 20
// Aufrollung, the rest 0, give 330.
double Lohnsteuer(const Zeile& z)
{
    return z.LohnsteuerLfd + z.LohnsteuerNormaleSZ - z.LohnsteuerAufrollung + z.LohnsteuerAbfindungen
           + z.LohnsteuerDiensterfindung + z.LohnsteuerAbfertigung;
}

// DNGruppe 2 alone does not decide, the employment kind does: (2, 15) is Arbeiter, (2, 14) is
// Angestellte, (2, 1) falls through to Alle. As a result Alle means "neither group", while in a
// Filter the same value stands for no restriction to a group.
Gruppe GruppeDerZeile(int dnGruppe, int art)
{
    if (dnGruppe == 1 || (dnGruppe == 2 && (art == 6 || art == 15)))
        return Arbeiter;
    if (dnGruppe == 100 || dnGruppe == 101 || (dnGruppe == 2 && (art == 5 || art == 14)))
        return Angestellte;
    return Alle;
}

namespace {

// Ties an SQL expression to the member of Zeile that receives it, so a new amount column needs one
// entry here and no change in Anweisung or Lesen.
struct Betragsspalte {
    const char* ausdruck;
    double Zeile::*feld;
};

// Every amount column read once, in the order the statement lists them.
const std::vector<Betragsspalte>& betragsspalten()
{
    // Built at the first call and then shared by reference. An entry's index is its column offset
    // in the result, so reordering is harmless as long as Anweisung and Lesen both go through this
    // list.
    static const std::vector<Betragsspalte> s = {
        {"Gehalt", &Zeile::Gehalt},
        {"ÜberstundenFrei", &Zeile::UeberstundenFrei},
        {"ÜberstundenPflichtig", &Zeile::UeberstundenPflichtig},
        {"SteuerfreieZuschläge", &Zeile::SteuerfreieZuschlaege},
        {"MehrarbeitFrei", &Zeile::MehrarbeitFrei},
        {"MehrarbeitPflichtig", &Zeile::MehrarbeitPflichtig},
        {"MehrarbeitTZPflichtig", &Zeile::MehrarbeitTZPflichtig},
        {"UZ", &Zeile::UZ},
        {"WR", &Zeile::WR},
        {"sonstigeSZ", &Zeile::sonstigeSZ},
        {"Urlaubsablöse", &Zeile::Urlaubsabloese},
        {"Jubiläumsgeld", &Zeile::Jubilaeumsgeld},
        {"einmaligePrämie", &Zeile::einmaligePraemie},
        {"Urlaubsentschädigung", &Zeile::Urlaubsentschaedigung},
        {"Kündigungsentschädigung", &Zeile::Kuendigungsentschaedigung},
        {"freiwilligeAbfindung", &Zeile::freiwilligeAbfindung},
        {"Abfertigung", &Zeile::Abfertigung},
        {"Diensterfindung", &Zeile::Diensterfindung},
        {"Krankenscheingebühren", &Zeile::Krankenscheingebuehren},
        {"Gewerkschaft", &Zeile::Gewerkschaft},
        {"BRU", &Zeile::BRU},
        {"SVLfd", &Zeile::SVLfd},
        {"SVSZ", &Zeile::SVSZ},
        {"LohnsteuerLfd", &Zeile::LohnsteuerLfd},
        {"LohnsteuerAufrollung", &Zeile::LohnsteuerAufrollung},
        {"AkontoSZ", &Zeile::AkontoSZ},
        {"LohnsteuerNormaleSZ", &Zeile::LohnsteuerNormaleSZ},
        {"LohnsteuerAbfindungen", &Zeile::LohnsteuerAbfindungen},
        {"LohnsteuerDiensterfindung", &Zeile::LohnsteuerDiensterfindung},
        {"LohnsteuerAbfertigung", &Zeile::LohnsteuerAbfertigung},
        {"Ecard", &Zeile::Ecard},
        {"BemessungDZ", &Zeile::BemessungDZ},
        {"BemessungDB", &Zeile::BemessungDB},
        {"BemessungKommunalsteuer", &Zeile::BemessungKommunalsteuer},
        {"UBahn", &Zeile::UBahn},
        {"Familienbeihilfe", &Zeile::Familienbeihilfe},
        {"Kinderabsetzbetrag", &Zeile::Kinderabsetzbetrag},
        {"BemessungSVSZ", &Zeile::BemessungSVSZ},
        {"BemessungSVlfd", &Zeile::BemessungSVlfd},
        {"BemessungSVVorher", &Zeile::BemessungSVVorher},
        {"BemessungKammerumlage", &Zeile::BemessungKammerumlage},
        {"BemessungLandarbeiterkammerumlage", &Zeile::BemessungLandarbeiterkammerumlage},
        {"BemessungWB", &Zeile::BemessungWB},
        {"BemessungIESG", &Zeile::BemessungIESG},
        {"BemessungNachtschicht", &Zeile::BemessungNachtschicht},
        {"BemessungSchlechtwetter", &Zeile::BemessungSchlechtwetter},
        {"BemessungDifferenzSchlechtwetter", &Zeile::BemessungDifferenzSchlechtwetter},
        {"Mitarbeitervorsorgebeitrag", &Zeile::Mitarbeitervorsorgebeitrag},
        {"ALVRückverrechnung2007", &Zeile::ALVRueckverrechnung2007},
        {"COALESCE(N25a_Lfd, 0) + COALESCE(N25a_SZ, 0)", &Zeile::SummeN25a},
        {"COALESCE(N25b_Lfd, 0) + COALESCE(N25b_SZ, 0)", &Zeile::SummeN25b},
        {"COALESCE(N25c_Lfd, 0) + COALESCE(N25c_SZ, 0)", &Zeile::SummeN25c},
    };
    return s;
}

// Number of columns Anweisung lists by name, Monat (0) to Finanzamt (13). The six EinbehaltBetrag
// columns start at this index, so it has to change together with that list and with the fixed
// indexes in Lesen.
constexpr int kFesteSpalten = 14;

} // namespace

// The text depends on the filter, and so does the number of placeholders: year alone gives one,
// year with month and firm gives three. Lesen repeats the same two tests when it binds, so a new
// condition with a "?" needs its counterpart there at the same place. The group is translated on
// the way: Angestellte is 100 in the enumeration but is passed on as 2.
QString Anweisung(const Filter& f)
{
    QString sql = QStringLiteral(
        "SELECT Monat, DNNummer, Betrieb, DNGruppe, Beschäftigungsart, SVGruppe, SVGruppeVorher, ProgrammVersion, "
        "DiverseDaten, Lohnarten, Steuernummer, GemeindeKontonummer, KrankenkasseKontonummer, Finanzamt");
    // The column names count from 0, hence i - 1: EinbehaltBetrag0 to EinbehaltBetrag5.
    for (int i = 1; i <= 6; ++i)
        sql += QStringLiteral(", EinbehaltBetrag%1").arg(i - 1);
    for (const Betragsspalte& s : betragsspalten())
        sql += QStringLiteral(", ") + QString::fromUtf8(s.ausdruck);
    // A month or a firm is a condition of its own only when the filter names one: "(? = 0 OR Monat
    // = ?)" keeps the engine from the month's index, and it reads the whole year to keep a month.
    sql += QStringLiteral(" FROM Lohnkonten WHERE Jahr = ?");
    if (f.monat != 0)
        sql += QStringLiteral(" AND Monat = ?");
    if (f.betrieb != 0)
        sql += QStringLiteral(" AND Betrieb = ?");
    // The kinds are literals in the text, so this condition adds nothing for Lesen to bind.
    if (f.nurGeringfuegig)
        sql += QStringLiteral(" AND Beschäftigungsart IN (5, 6, 14, 15)");
    // The group condition is the program's own constant, with its leading blank.
    basKrankenkassen::DNGruppeFilterAnfuegen(f.gruppe == Arbeiter ? 1 : f.gruppe == Angestellte ? 2 : 0, sql);
    // Has to come last: a condition appended after ORDER BY would not be valid SQL.
    sql += QStringLiteral(" ORDER BY ID");
    return sql;
}

namespace {

QString text(const QVariant& v)
{
    if (v.isNull())
        return QString();
    return v.toString();
}

} // namespace

// Runs the statement of Anweisung and turns each result row into a Zeile. Without a matching row
// the vector is empty.
std::vector<Zeile> Lesen(Datenbank& db, const Filter& f)
{
    Abfrage q(db, Anweisung(f));
    q.bind(f.jahr);
    if (f.monat != 0)
        q.bind(f.monat);
    if (f.betrieb != 0)
        q.bind(f.betrieb);
    q.ausfuehren();
    std::vector<Zeile> r;
    const auto& spalten = betragsspalten();
    while (q.naechste()) {
        Zeile z;
        // The indexes 0 to 13 follow the named columns at the start of the statement. A Null
        // number becomes 0 through toInt.
        z.Monat = q.wert(0).toInt();
        z.DNNummer = q.wert(1).toInt();
        z.Betrieb = q.wert(2).toInt();
        z.DNGruppe = q.wert(3).toInt();
        z.Beschaeftigungsart = q.wert(4).toInt();
        z.SVGruppe = q.wert(5).toInt();
        z.SVGruppeVorher = q.wert(6).toInt();
        // Stored as text, so it is trimmed and then converted: " 12 " gives 12, while an empty or
        // non-numeric text gives 0.
        z.Programmversion = text(q.wert(7)).trimmed().toInt();
        z.DiverseDaten = text(q.wert(8));
        z.Lohnarten = text(q.wert(9));
        // Null is tested first because toLongLong would turn it into 0 and the record would carry
        // the number "0" instead of no number.
        const QVariant stnr = q.wert(10);
        z.Steuernummer = stnr.isNull() ? QString() : QString::number(stnr.toLongLong());
        z.GemeindeKontonummer = text(q.wert(11));
        z.KrankenkasseKontonummer = text(q.wert(12));
        z.Finanzamt = q.wert(13).toInt();
        // Columns 14 to 19.
        for (int i = 0; i < 6; ++i)
            z.EinbehaltBetrag[size_t(i)] = q.wert(kFesteSpalten + i).toDouble();
        // The amounts of the shared list start at column 20: entry 0, Gehalt, is read from 20,
        // entry 1 from 21. The member pointer selects the field to fill.
        for (size_t i = 0; i < spalten.size(); ++i)
            z.*(spalten[i].feld) = q.wert(kFesteSpalten + 6 + int(i)).toDouble();
        r.push_back(std::move(z));
    }
    return r;
}

// A month without a matching row has no entry in the map, so callers cannot count on twelve keys.
std::map<int, Monatssumme> GeringfuegigeMonatssummen(Datenbank& db, int jahr)
{
    // The year's rows in the order they are stored, summed per month here: grouped by month in
    // the statement the engine would walk the (Jahr, Monat) index and, where a month's rows are
    // not stored together, read the file once per month. Each month's sum adds its rows by ID, as
    // the grouping did.
    Abfrage q(db, QStringLiteral("SELECT Monat, COALESCE(BemessungSVSZ, 0), COALESCE(BemessungSVlfd, 0) "
                                 "FROM Lohnkonten WHERE SVGruppe > 0 AND Jahr = ? AND Beschäftigungsart IN (5, 6, 14, 15) "
                                 "ORDER BY ID"));
    // Set before the query runs, since Qt takes the mode into account at execution. The loop only
    // steps forward, so the result need not be kept for going back.
    q.q().setForwardOnly(true);
    q.bind(jahr).ausfuehren();
    std::map<int, Monatssumme> r;
    while (q.naechste()) {
        // Without this test a Null month would be converted to 0 and collect its sums under a
        // month that does not exist.
        if (q.wert(0).isNull())
            continue;
        // The first row of a month creates its entry with both sums at 0, later rows add to it.
        Monatssumme& s = r[q.wert(0).toInt()];
        s.bemessungSVSZ += q.wert(1).toDouble();
        s.bemessungSVlfd += q.wert(2).toDouble();
    }
    return r;
}

// The month is bound before the year here, following the order of the placeholders in this
// statement, unlike the other queries.
std::vector<Maluszeile> MalusLesen(Datenbank& db, int jahr, int monat)
{
    Abfrage q(db, QStringLiteral("SELECT DNNummer, Beschäftigungsart, SVGruppe, BetragMalus, Betrieb, Diverses, "
                                 "KontonummerKrankenkasse FROM Stammdaten WHERE MalusMonat = ? AND MalusJahr = ? ORDER BY ID"));
    q.bind(monat).bind(jahr).ausfuehren();
    std::vector<Maluszeile> r;
    // The braces fill Maluszeile by position: the selected columns and the members of the struct
    // have to stay in the same order.
    while (q.naechste())
        r.push_back({q.wert(0).toInt(), q.wert(1).toInt(), q.wert(2).toInt(), q.wert(3).toDouble(), q.wert(4).toInt(),
                     text(q.wert(5)), text(q.wert(6))});
    return r;
}

std::map<int, int> BetriebeDerDN(Datenbank& db, int jahr, int monat)
{
    Abfrage q(db, QStringLiteral("SELECT DNNummer, Betrieb FROM Lohnkonten WHERE Jahr = ? AND Monat = ? ORDER BY ID"));
    q.bind(jahr).bind(monat).ausfuehren();
    std::map<int, int> r;
    // Rows arrive by ascending ID and each assignment overwrites the one before: an employee with
    // a row for firm 1 and a later one for firm 3 is mapped to 3.
    while (q.naechste())
        r[q.wert(0).toInt()] = q.wert(1).toInt();
    return r;
}

} // namespace Lohnkontenabfrage
