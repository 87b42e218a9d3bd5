#pragma once
// The unemployment-insurance evaluation of one contribution account: every stored month of 2004
// to 2007 charged under a group that still held the unemployment-insurance contribution although
// the group without it was due by the 56-year limit, with the employee's and the employer's 3 %
// shares sorted into the six settlement columns "N15g" to "N25n", a subtotal per employee and the
// total line. Besides the grid lines the evaluation gives the start dates by row key and the first
// listed row of each employee's employment period, which the change notices mark
// (ALVAenderungsmeldung).
//
// The evaluation is a pure function of the account's rows and the employees' data; `Lesen` reads
// both (one bound query, the employee index) and runs it. Each evaluation starts with empty
// tables, so the marks of an account never depend on which account was looked at before.
#include "payroll/basKrankenkassen.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class Datenbank;

namespace ALVAuswertung {

constexpr int kSpalten = 19;       // 18 with a header, the last one (the key column) hidden
constexpr int kSpalteMeldedatum = 16;
constexpr int kSpalteMarke = 17;
constexpr int kErsteBetragsspalte = 8;
constexpr int kBlau = 12582912;    // the colour value of a row with pay type 510

// One row of the payroll accounts as the evaluation reads it. A Null amount reads 0.
struct Kontozeile {
    int32_t id = 0;
    int dnNummer = 0;
    int jahr = 0;
    int monat = 0;
    int beschaeftigungNummer = 0;
    int betrieb = 0;
    int svGruppe = 0;
    QString einstellungen;
    QString programmVersion;
    QString lohnarten;
    double bemessungSVlfd = 0, bemessungSVVorher = 0, svBemessungLfdJahresueberschreitend = 0;
    double bemessungSVSZ = 0, svBemessungSZJahresueberschreitend = 0;
    int dnGruppe = 0;
    int beschaeftigungsart = 0;
};

// What the evaluation needs of an employee: the data of the age rule, the name shown, whether he
// has left (exit day in the employee index above 1) and his employment periods ("#"-records of
// "+"-fields: number, entry, exit as packed day numbers).
struct Person {
    basKrankenkassen::DNAngaben angaben;
    QString name;
    bool ausgetreten = false;
    QString unterbrechungen;
};
using Personenquelle = std::function<Person(int dnNummer)>;
// The employee from the employee index (empty data for a number without master data).
Person IndexPerson(int dnNummer);

enum class Farbe { Normal, Blau, Rot };

struct Gitterzeile {
    QStringList zellen;  // kSpalten cells
    int32_t id = 0;      // the row key of a detail line; 0 on subtotal, empty and total lines
    Farbe farbe = Farbe::Normal;
};

struct Ergebnis {
    std::vector<Gitterzeile> zeilen;
    std::array<double, 8> gesamtsummen{};           // columns 8 to 15 of the total line
    std::map<int32_t, QDate> gueltigAb;             // by row key: the date the month counts from
    std::map<std::pair<int, int>, int32_t> ersteId;  // by employee and period index: the first row
};

// The rows of account `konto` of 2004 to 2007 with a group above 0, ordered by employee, year,
// month, employment and key; a row with Null in its key, employee, year or month is left out.
// Throws DatenbankFehler.
std::vector<Kontozeile> ZeilenLesen(Datenbank& db, const QString& konto);

// The evaluation of the rows (in the order given).
Ergebnis Auswerten(const std::vector<Kontozeile>& zeilen, const Personenquelle& person);

// Reads and evaluates account `konto` of the open folder.
Ergebnis Lesen(Datenbank& db, const QString& konto);

// 1 worker, 2 salaried, 0 anything else.
int DNKlasse(int dnGruppe, int beschaeftigungsart);
// The contribution base: 0 with pay type 510 of a quantity other than 0 in the pay-type list.
bool HatLohnart510(const QString& lohnarten);
double Bemessung(const Kontozeile& z);
// The base group and bonus level of a bonus group (60 to 67, 80 to 85); {0, 0} for any other.
std::pair<int, int> Bonusgruppe(int svGruppe);
// The date the month counts from by the periods text: the entry date when the covering period
// starts in that month, else the first of the month; invalid when no period covers the month.
// `index` receives the period's index (from 0).
QDate GueltigAb(const QString& unterbrechungen, int monat, int jahr, int& index);

// The grid as text for a look at it: one line per grid line, cells joined with "|", the key and
// the colour behind it.
QString Textform(const Ergebnis& e);

} // namespace ALVAuswertung

namespace ALVAuswertung {
// The print of the list (elements 0 to 13 of the grid printer's layout text): title, column
// positions, landscape, no folder line, table font 6, title font 8.
QStringList Druckoptionen(int ordner, const QString& firmenname, const QDate& heute, const QString& kassenname,
                          const QString& konto);
} // namespace ALVAuswertung
