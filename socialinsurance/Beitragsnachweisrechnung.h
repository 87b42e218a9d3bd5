#pragma once
// The monthly contribution statement of one fund account, computed from the month's stored payroll
// accounts (`Lohnkonten`): one line per contribution group with a base (the bases of current pay
// and special payments summed over the employees, the group's total rate, the amount of the summed
// base), sorted by code; then the employee-provision line "N98", the sick-note fees "N99", the
// e-card fee "N89" and one line per ancillary contribution with a base; the sums row; the
// "Informationen:" values; and the statement records (lines 1-12 in the statement record, 13-24,
// 25-36 and 37-48 in continuation records; more than 48 lines make no record).
#include "socialinsurance/Beitragsnachweissaetze.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class Datenbank;

namespace Beitragsnachweisrechnung {

constexpr int kHoechstzeilen = 48;
inline const char* const kZuViele = "Zu viele SV-Gruppen";
// A statement without a single line (nobody of the fund account settled in the month) is not
// queued: the fund would get an empty statement that nobody meant.
inline const char* const kKeineAbrechnung =
    "Für diese Krankenkasse / Kontonummer ist im Monat kein Dienstnehmer abgerechnet; es wird keine "
    "Beitragsnachweisung erstellt. Lassen Sie die Datensätze nur erstellen, wenn Sie alle DN abgerechnet haben!";

// What the statement takes of one stored month of one employee.
struct Kontozeile {
    int dnNummer = 0;
    int codeIndex = 0;         // the contribution group the slip shows, 0 = none
    int beschaeftigungsart = 0;
    int dnArt = 0;
    double lfd = 0, sz = 0;    // SV bases of current pay and special payments
    double unbezahlterUrlaub = 0;
    double mvBasis = 0;        // employee-provision base of the month as the run stores it
                               // (`Mitarbeitervorsorgebeitrag`), not the contribution
    double krankenschein = 0;  // sick-note fees
    double ecard = 0;
    double ku = 0, lk = 0, wf = 0, sw = 0, ie = 0, nb = 0;  // bases of the ancillary contributions
    // The reductions of the unemployment-insurance contribution for a low income the run took off
    // the employee's share, bands 3, 2 and 1 per cent ("N25a", "N25b", "N25c"), current pay and
    // special payments together.
    std::array<double, 3> n25{};
};

enum class Art { Gruppe, Ncode, Neben };

struct Zeile {
    Art art = Art::Gruppe;
    QString code;              // column 0 (the code or the ancillary contribution's name)
    double lfd = 0, sz = 0, summe = 0, satz = 0, betrag = 0;
};

struct Informationen {
    double unbezahlterUrlaub = 0;
    double gfLfd = 0, gfSz = 0;  // managing directors (employment kind 9)
    int arbeiter = 0, arbeiterlehrlinge = 0, angestellte = 0, angestelltenlehrlinge = 0;
    int geringfArbeiter = 0, geringfAngestellte = 0;
    bool geringfZeigen = true;
};

struct Ergebnis {
    std::vector<Zeile> zeilen;   // the statement lines; the sums row is not among them
    double summeLfd = 0, summeSz = 0, summeBetrag = 0;
    int satzzeilen = 0;          // the group lines, which go into the records
    bool zuViele = false;        // more than 48 record lines
    Informationen info;
};

// The statement of the rows given (all of one fund account and month). `geringfZeigen`: the
// marginal employees are counted (the firm pays their lump sum monthly, or it is December).
// "N99" is the sum of the fees the runs deducted (`krankenschein`) and `krankenscheineZusatz`, the
// fees the employer keeps by hand in the fee amounts file for years before 2006
// (Krankenscheine::Gebuehrendateibetrag).
Ergebnis Berechnen(const std::vector<Kontozeile>& zeilen, bool geringfZeigen, double krankenscheineZusatz = 0);

// True when the statement has no line at all: nothing to report for the month.
bool Leer(const Ergebnis& e);

// The grid's rows: the head row is not included; the sums row is last ("S U M M E N").
std::vector<QStringList> Gitterzeilen(const Ergebnis& e);

// The four record texts: 0 the statement record, 1 to 3 the continuation records (empty when not
// needed); all empty when there are more than 48 record lines.
std::array<QString, 4> Datensaetze(const Ergebnis& e, const Beitragsnachweissaetze::Kopf& kopf);

// The month's rows of the fund account from the folder database.
std::vector<Kontozeile> Lesen(Datenbank& db, int jahr, int monat, int krankenkasse, const QString& kontonummer);

// The marginal employees are counted for the firm (character 31 of its settings is not "1") or in
// December.
bool GeringfuegigeZaehlen(const QString& firmeneinstellungen, int monat);

} // namespace Beitragsnachweisrechnung
