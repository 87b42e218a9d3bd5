/*
 * Reads rows of `Zeiten` for one employee's employment or for all employees at once. Each query
 * function puts together a condition with "?" placeholders and a list of values in the same order,
 * and passes both to one shared reader that runs the statement and turns the records into rows.
 * Some of the lists for all employees are then grouped in memory by number; the sums query runs a
 * statement of its own, because it returns groups and not stored rows. A condition and its value
 * list must be changed together, since values are matched to placeholders by position alone.
 */
#include "masterdata/ZeitenAbfragen.h"

#include "data/Datenbank.h"

namespace ZeitenAbfragen {

namespace {


// `bedingung` and `ordnung` are the program's own texts; every value is bound.
Zeilen lesen(Datenbank& db, const QString& bedingung, const QVariantList& werte, const QString& ordnung)
{
    // The three texts go in through one `arg` call, so a "%" followed by a digit inside one of
    // them is not replaced again. The column list and `ZeileLesen` belong together: the row is
    // read from just these columns.
    Abfrage a(db, QStringLiteral("SELECT %1 FROM \"Zeiten\" WHERE %2 ORDER BY %3")
                      .arg(Zeitenerfassung::ZeilenSpalten(), bedingung, ordnung));
    a.bind(werte).ausfuehren();
    Zeilen r;
    while (a.naechste())
        r.push_back(Zeitenerfassung::ZeileLesen(a));
    return r;
}

std::map<int, Zeilen> nachDN(Zeilen zeilen)
{
    // Rows are appended in reading order, so each employee's list keeps the order of the
    // statement. An employee without rows has no key.
    std::map<int, Zeilen> r;
    for (auto& z : zeilen)
        r[z.dnNummer].push_back(std::move(z));
    return r;
}

// Takes two values, employee number first, then employment number.
const QString kDN = QStringLiteral("\"DNNummer\" = ? AND \"BeschäftigungNummer\" = ?");
// The outer brackets are needed because AND binds tighter than OR: without them, rows of pay type
// 76 would come back whatever the year, month or firm.
const QString kArbeitszeit = QStringLiteral("((\"Lohnart\" > 59 AND \"Lohnart\" < 68) OR \"Lohnart\" = 76)");

} // namespace

Zeilen UrlaubDN(Datenbank& db, int dnNummer, int beschaeftigungNummer)
{
    // The unary "+" keeps the engine off the pay-type index: every employee's vacation rows
    // would be read to find this one's; the employee's index finds them directly.
    return lesen(db, kDN + QStringLiteral(" AND +\"Lohnart\" = ?"), {dnNummer, beschaeftigungNummer, 73},
                 QStringLiteral("\"JahrAnsprüche\", \"Jahr\", \"Monat\", \"vonTag\", \"ID\""));
}

// No limit on the year, and pay type 75 is included, which `KrankheitAlle` leaves out.
Zeilen KrankheitDN(Datenbank& db, int dnNummer, int beschaeftigungNummer)
{
    return lesen(db, kDN + QStringLiteral(" AND \"Lohnart\" IN (?, ?, ?, ?)"), {dnNummer, beschaeftigungNummer, 70, 71, 72, 75},
                 QStringLiteral("\"Jahr\", \"Monat\", \"vonTag\", \"ID\""));
}

Zeilen ZeitausgleichDN(Datenbank& db, int dnNummer, int beschaeftigungNummer, int jahr)
{
    return lesen(db, kDN + QStringLiteral(" AND \"Lohnart\" = ? AND \"Jahr\" <= ?"), {dnNummer, beschaeftigungNummer, 69, jahr},
                 QStringLiteral("\"Jahr\", \"Monat\", \"vonTag\", \"ID\""));
}

Zeilen SonstigeLohnarten(Datenbank& db, int dnNummer, int beschaeftigungNummer, int jahr, int monat)
{
    QString b = kDN + QStringLiteral(" AND \"Jahr\" = ? AND \"Lohnart\" < ?");
    QVariantList w{dnNummer, beschaeftigungNummer, jahr, 60};
    if (monat > 0) {
        // Appended last in both the text and the list, so the month meets the fifth placeholder.
        b += QStringLiteral(" AND \"Monat\" = ?");
        w.append(monat);
    }
    return lesen(db, b, w, QStringLiteral("\"Monat\", \"vonTag\", \"bisTag\", \"ID\""));
}

// The optional parts are added in a fixed order: month, employee with employment, firm. For jahr
// 2024, monat 0, employee 7, employment 1 and firm 2 the list is 2024, 7, 1, 2. Without an
// employee number the employment number is ignored.
Zeilen Arbeitszeiten(Datenbank& db, int jahr, int monat, int dnNummer, int beschaeftigungNummer, int betrieb)
{
    QString b = QStringLiteral("\"Jahr\" = ? AND ") + kArbeitszeit;
    QVariantList w{jahr};
    if (monat > 0) {
        b += QStringLiteral(" AND \"Monat\" = ?");
        w.append(monat);
    }
    if (dnNummer > 0) {
        b += QStringLiteral(" AND ") + kDN;
        w << dnNummer << beschaeftigungNummer;
    }
    if (betrieb > 0) {
        b += QStringLiteral(" AND \"Betrieb\" = ?");
        w.append(betrieb);
    }
    return lesen(db, b, w,
                 dnNummer > 0 ? QStringLiteral("\"Jahr\", \"Monat\", \"vonTag\", \"ID\"")
                              : QStringLiteral("\"DNNummer\", \"Jahr\", \"Monat\", \"vonTag\", \"ID\""));
}

// The month is a fixed condition here, so 0 does not mean all months as it does in
// `Arbeitszeiten`. Grouping is by employee number alone, so several employments of one employee
// add up: quantities 5 and 3 of pay type 60 give one row with 8.
Zeilen ArbeitszeitenSummen(Datenbank& db, int jahr, int monat, int betrieb)
{
    QString b = QStringLiteral("\"Jahr\" = ? AND \"Monat\" = ? AND ") + kArbeitszeit;
    QVariantList w{jahr, monat};
    if (betrieb > 0) {
        b += QStringLiteral(" AND \"Betrieb\" = ?");
        w.append(betrieb);
    }
    Abfrage a(db, QStringLiteral("SELECT \"DNNummer\", \"Lohnart\", SUM(\"Menge\") FROM \"Zeiten\" WHERE %1 "
                                 "GROUP BY \"DNNummer\", \"Lohnart\" ORDER BY \"DNNummer\", \"Lohnart\"")
                      .arg(b));
    a.bind(w).ausfuehren();
    Zeilen r;
    while (a.naechste()) {
        // Fields not set below, such as the employment number, keep their defaults.
        Zeitenerfassung::Zeile z;
        z.dnNummer = a.wert(0).toInt();
        z.lohnart = a.wert(1).toInt();
        z.menge = a.wert(2).toDouble();
        z.jahr = jahr;
        z.monat = monat;
        r.push_back(z);
    }
    return r;
}

Zeilen Journal(Datenbank& db, int jahr, int monat, int betrieb, bool nachNamen)
{
    QString b = QStringLiteral("\"Jahr\" = ? AND \"Monat\" = ?");
    QVariantList w{jahr, monat};
    if (betrieb > 0) {
        b += QStringLiteral(" AND \"Betrieb\" = ?");
        w.append(betrieb);
    }
    // Neither order sorts by name, as only `Zeiten` is read; the flag merely drops the pay type,
    // so rows of one employee and day then follow by ID.
    return lesen(db, b, w,
                 nachNamen ? QStringLiteral("\"DNNummer\", \"vonTag\", \"ID\"")
                           : QStringLiteral("\"DNNummer\", \"vonTag\", \"Lohnart\", \"ID\""));
}

// The limit is on the entitlement year, not the year of the row: for 2024, a row of 2025 counting
// against 2024 is included. Employments of one employee share a list.
std::map<int, Zeilen> UrlaubAlle(Datenbank& db, int jahr)
{
    return nachDN(lesen(db, QStringLiteral("\"Lohnart\" = ? AND \"JahrAnsprüche\" <= ?"), {73, jahr},
                        QStringLiteral("\"DNNummer\", \"JahrAnsprüche\", \"Jahr\", \"Monat\", \"vonTag\", \"ID\"")));
}

std::map<int, Zeilen> KrankheitAlle(Datenbank& db, int jahr)
{
    // For 2024 this selects entitlement years 2023 and 2024, while the rows are ordered by their
    // own year.
    return nachDN(lesen(db, QStringLiteral("\"Lohnart\" IN (?, ?, ?) AND \"JahrAnsprüche\" IN (?, ?)"), {70, 71, 72, jahr - 1, jahr},
                        QStringLiteral("\"DNNummer\", \"Jahr\", \"Monat\", \"vonTag\", \"ID\"")));
}

// Returned as one flat list; the order by employee number keeps each employee's rows together.
Zeilen ZeitausgleichAlle(Datenbank& db, int jahr)
{
    return lesen(db, QStringLiteral("\"Lohnart\" = ? AND \"Jahr\" <= ?"), {69, jahr},
                 QStringLiteral("\"DNNummer\", \"Jahr\", \"Monat\", \"vonTag\", \"ID\""));
}


std::map<std::pair<int, int>, Zeilen> UrlaubAlleBeschaeftigungen(Datenbank& db)
{
    std::map<std::pair<int, int>, Zeilen> r;
    // The key is read before `push_back` moves the row's contents away. Unlike `UrlaubAlle`, there
    // is no year limit and each employment has its own list.
    for (auto& z : lesen(db, QStringLiteral("\"Lohnart\" = ?"), {73},
                         QStringLiteral("\"DNNummer\", \"BeschäftigungNummer\", \"JahrAnsprüche\", \"Jahr\", \"Monat\", \"vonTag\", \"ID\"")))
        r[{z.dnNummer, z.beschaeftigungNummer}].push_back(std::move(z));
    return r;
}

} // namespace ZeitenAbfragen
