#pragma once
// The month's stored payroll accounts (`Lohnkonten` rows) as plain records, for the posting voucher
// and the month-end lists: every statement is prepared once with bound year, month and firm (a
// month or firm only when the filter names one, so that the month is read by its index); the group
// condition is the program's constant of basKrankenkassen::DNGruppeFilterAnfuegen. A Null
// amount reads 0 (sums inside a statement use COALESCE, so a Null term never drops a row).
#include <QString>
#include <array>
#include <map>
#include <vector>

class Datenbank;

namespace Lohnkontenabfrage {

// The employee groups a list selects: all, workers, salaried employees (the numbers of the voucher
// computation: 0, 1, 100).
enum Gruppe : int { Alle = 0, Arbeiter = 1, Angestellte = 100 };

struct Zeile {
    int Monat = 0;
    int DNNummer = 0;
    int Betrieb = 0;
    int DNGruppe = 0;
    int Beschaeftigungsart = 0;
    int SVGruppe = 0;
    int SVGruppeVorher = 0;
    int Programmversion = 0;  // numeric value of `ProgrammVersion` (0 for none)
    int Finanzamt = 0;        // tax office number (0 for none)
    QString DiverseDaten;
    QString Lohnarten;
    QString Steuernummer;
    QString GemeindeKontonummer;
    QString KrankenkasseKontonummer;
    // pay and deductions
    double Gehalt = 0, UeberstundenFrei = 0, UeberstundenPflichtig = 0, SteuerfreieZuschlaege = 0;
    double MehrarbeitFrei = 0, MehrarbeitPflichtig = 0, MehrarbeitTZPflichtig = 0;
    double UZ = 0, WR = 0, sonstigeSZ = 0, Urlaubsabloese = 0, Jubilaeumsgeld = 0, einmaligePraemie = 0;
    double Urlaubsentschaedigung = 0, Kuendigungsentschaedigung = 0, freiwilligeAbfindung = 0, Abfertigung = 0;
    double Diensterfindung = 0;
    std::array<double, 6> EinbehaltBetrag{};
    double Krankenscheingebuehren = 0, Gewerkschaft = 0, BRU = 0, SVLfd = 0, SVSZ = 0;
    double LohnsteuerLfd = 0, LohnsteuerAufrollung = 0, AkontoSZ = 0, LohnsteuerNormaleSZ = 0;
    double LohnsteuerAbfindungen = 0, LohnsteuerDiensterfindung = 0, LohnsteuerAbfertigung = 0, Ecard = 0;
    // levy bases
    double BemessungDZ = 0, BemessungDB = 0, BemessungKommunalsteuer = 0, UBahn = 0;
    double Familienbeihilfe = 0, Kinderabsetzbetrag = 0;
    double BemessungSVSZ = 0, BemessungSVlfd = 0, BemessungSVVorher = 0;
    double BemessungKammerumlage = 0, BemessungLandarbeiterkammerumlage = 0, BemessungWB = 0, BemessungIESG = 0;
    double BemessungNachtschicht = 0, BemessungSchlechtwetter = 0, BemessungDifferenzSchlechtwetter = 0;
    double Mitarbeitervorsorgebeitrag = 0, ALVRueckverrechnung2007 = 0;
    double SummeN25a = 0, SummeN25b = 0, SummeN25c = 0;
};

// The wage tax of a row: running + normal special payments - re-roll + severance + inventions +
// statutory severance.
double Lohnsteuer(const Zeile& z);
// The employee group of a row: Arbeiter for DNGruppe 1 or DNGruppe 2 with employment kind 6 or 15,
// Angestellte for DNGruppe 100 or 101 or DNGruppe 2 with kind 5 or 14, else Alle (neither).
Gruppe GruppeDerZeile(int dnGruppe, int beschaeftigungsart);

struct Filter {
    int jahr = 0;
    int monat = 0;        // 0: every month of the year
    Gruppe gruppe = Alle;
    int betrieb = 0;      // 0: every firm
    bool nurGeringfuegig = false;  // only employment kinds 5, 6, 14 and 15
};

// The rows of the filter, in the order of their ID. Throws DatenbankFehler.
std::vector<Zeile> Lesen(Datenbank& db, const Filter& f);
// The statement Lesen runs for the filter; its values in order: the year, the month (when not 0),
// the firm (when not 0).
QString Anweisung(const Filter& f);

// Per month of the year: the summed bases of marginal employment (kinds 5, 6, 14, 15, SV group
// above 0) of the whole enterprise.
struct Monatssumme {
    double bemessungSVSZ = 0;
    double bemessungSVlfd = 0;
};
std::map<int, Monatssumme> GeringfuegigeMonatssummen(Datenbank& db, int jahr);

// The Malus entries of the employee master data of a month.
struct Maluszeile {
    int DNNummer = 0;
    int Beschaeftigungsart = 0;
    int SVGruppe = 0;
    double BetragMalus = 0;
    int Betrieb = 0;
    QString Diverses;
    QString Konto;  // KontonummerKrankenkasse
};
std::vector<Maluszeile> MalusLesen(Datenbank& db, int jahr, int monat);

// The firm of each employee in the month's rows (the last row read wins).
std::map<int, int> BetriebeDerDN(Datenbank& db, int jahr, int monat);

} // namespace Lohnkontenabfrage
