#pragma once
// Rules of the employee window's tabs, without the window: the proposals of the overtime bases,
// the other-overtime split, the commuter allowance of the year, the union-dues limit, the year
// windows of the date fields, the bank account, the co-insured persons' insurance numbers and the
// apprenticeship (its length and the SV group of each period).
#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace StammdatenReiterRegeln {

// ---- Overtime and special-payment bases.

// The hourly base proposed for an empty field: salary ÷ divisor when both are above 0, replaced
// by the hourly rate when there is one; 0 when nothing can be proposed. Rounded to two decimals,
// as the field shows it.
double BasisVorschlag(double gehalt, double stundensatz, double teiler);
// The firm's overtime divisor for white-collar or other employees (white-collar: the kind of the
// employee's SV group is above 99), or with `mehrarbeit` the firm's divisor for additional hours.
double Teiler(int betrieb, bool angestellter, bool mehrarbeit);
// The other overtime equals its tax-free and taxable parts added and rounded to two decimals.
bool SonstigeUeberstundenAufgeteilt(double betrag, double steuerfrei, double steuerpflichtig);

// ---- Deductions and levies.

// The firm's union-dues limit for white-collar or other employees; 0 means no limit.
double Gewerkschaftsgrenze(int betrieb, bool angestellter);
bool GewerkschaftUeberGrenze(double betrag, double grenze);

// ---- Commuter allowance (amounts of the year: index 0 none, 1 to 7 the statutory ones).

// The list row (1 to 8) of an amount: the first whose amount equals it, row 1 when none does.
int PendlerZeile(double betrag, const std::array<double, 8>& pauschalen);
// 0 or one of the statutory amounts 1 to 7.
bool PendlerbetragZulaessig(double betrag, const std::array<double, 8>& pauschalen);

// ---- Year windows of date fields (an empty date always passes).

enum class Jahresfenster {
    A,             // incorrect entry date, end of pay: payroll year − 3 to + 1
    B,             // incorrect exit date: payroll year − 1 to + 1
    C,             // family hospice: payroll year − 1 to program year + 1
    Einbehalt,     // end of a deduction: 2000 to payroll year + 10
    Pendler,       // end of the commuter allowance: 2000 to payroll year + 1
    Lehrzeitende,  // end of the apprenticeship: payroll year − 6 to + 4
};
bool DatumImFenster(const QDate& datum, Jahresfenster fenster, int abrechnungsjahr, int programmjahr);
// The malus year: empty or 0 passes, else 2000 to the payroll year.
bool MalusJahrZulaessig(int jahr, int abrechnungsjahr);

// ---- Bank and insurance numbers.

// An account number above 0 as eleven digits with leading zeros; anything else as it stands.
QString KontonummerAuffuellen(const QString& kontonummer);
// A co-insured person's number of six digits (the birth date) gets "0000" in front, where the
// serial number and check digit belong, as the employee's own number does.
QString VersNrMitversicherter(const QString& versicherungsnummer);
// Empty, six or ten characters.
bool VersNrLaengeZulaessig(const QString& versicherungsnummer);

// ---- Apprenticeship.

// The calendar months from entry to end of the apprenticeship, both counted.
int Lehrmonate(const QDate& eintritt, const QDate& ende);
// The length option (1 "2 Jahre" to 5 "4 Jahre") of a month count.
int LehrzeitDauer(int monate);
// The schedule variant of the payroll month: 1 from October 2002, else 0.
int LehrlingsVariante(int abrechnungsjahr, int abrechnungsmonat);
// The schedule cell: A (row 1 with the labourer's wage), B row 0 for SV group 30 whatever the
// box says, C for the agricultural worker kind 7 (row 1 with the box).
struct LehrlingsPlanZelle {
    char plan = 'A';
    int zeile = 0;
    bool operator==(const LehrlingsPlanZelle&) const = default;
};
LehrlingsPlanZelle LehrlingsPlan(int beschaeftigungsart, int svGruppe, bool hilfsarbeiterlohn);

struct LehrlingsZeitraum {
    int gruppe = 0;
    QDate von;
    QDate bis;
    bool operator==(const LehrlingsZeitraum&) const = default;
};
// The periods of a schedule cell ("months*group+…" per variant, variants separated by "#") ending
// with `ende`, the first period of the apprenticeship first. A period counts back whole months
// from the end; at a month's end it starts after the last day of the month counted back.
std::vector<LehrlingsZeitraum> LehrlingsZeitraeume(const QDate& ende, const QString& zelle, int variante);
// A period's date as the grid shows it: "dd.mm." and the year with "19" for 91 to 99.
QString LehrlingsDatum(const QDate& datum);

} // namespace StammdatenReiterRegeln

namespace StammdatenReiterRegeln {

// The insurers of a firm in the folder's insurer list ("firm*fund*account*…*#" items): fund
// number and account number, in the list's order.
struct KrankenkasseDesBetriebs {
    QString krankenkasse;
    QString konto;
    bool operator==(const KrankenkasseDesBetriebs&) const = default;
};
std::vector<KrankenkasseDesBetriebs> KrankenkassenDesBetriebs(const QString& liste, int betrieb);

} // namespace StammdatenReiterRegeln
