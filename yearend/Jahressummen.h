#pragma once
// The annual sums: every item of the stored payroll months of one year added up per calendar
// month, for one firm or the whole folder and for all employees, salaried employees or workers,
// with what no row stores derived afterwards (total and employer contributions, the marginal
// employees' levy, DB, DZ and municipal tax with their monthly allowances, the levies, MV).
//
// One pass over the year's rows (`Summieren` per row, read with bound values in `Lesen`), then
// the derived steps as functions in a fixed order (`Abschliessen`). The tables are indexed by
// item, pay-type or special-payment number and month 0 to 12; month 0 only takes rows stored
// with month 0 and is never shown. The item numbers are the common key of the print
// (JahressummenDruck) and the data file (JahressummenDatei).
//
// Reads the statutory values of the year (basKrankenkassen, basDBDZKomSt), the firm settings and
// the pay-type catalogue of the open folder.
#include <QString>
#include <array>
#include <functional>
#include <vector>

class Datenbank;

namespace Jahressummen {

using Monate = std::array<double, 13>;

inline constexpr int kPosten = 101;           // items 0 to 100
inline constexpr int kLohnarten = 61;         // pay types 0 to 60 (1 to 59 used)
inline constexpr int kSonderzahlungen = 15;   // kinds 0 to 14 (1 to 14 used)
inline constexpr int kLaender = 10;           // federal states 0 to 9

// Who is evaluated: the firm field as typed and the employee group.
enum class Gruppe { Alle, Angestellte, Arbeiter };
struct Umfang {
    int jahr = 0;
    int betriebsfeld = 0;  // the firm field's value (0: the whole enterprise)
    Gruppe gruppe = Gruppe::Alle;
};

// One `Lohnkonten` row as far as the sums read it; a Null amount reads 0.
struct Zeile {
    int DNNummer = 0, Monat = 0, Beschaeftigungsart = 0, SVGruppe = 0, SVGruppeVorher = 0, Betrieb = 0;
    int Programmversion = 0;  // numeric value of `ProgrammVersion` (0 when empty)
    QString Lohnarten;
    double Gehalt = 0, UeberstundenFrei = 0, UeberstundenPflichtig = 0;
    double MehrarbeitFrei = 0, MehrarbeitPflichtig = 0, MehrarbeitTZPflichtig = 0;
    double BruttoLfd = 0, Netto = 0, AkontoSZ = 0, SVSZAuslandstaetigkeit = 0, ALVRueckverrechnung2007 = 0;
    double UZ = 0, WR = 0, sonstigeSZ = 0, Urlaubsabloese = 0, Jubilaeumsgeld = 0, einmaligePraemie = 0;
    double Urlaubsentschaedigung = 0, SZAnteilUrlaubsentschaedigung = 0, Kuendigungsentschaedigung = 0;
    double freiwilligeAbfindung = 0, Abfertigung = 0, Diensterfindung = 0, BruttoSZ = 0;
    double BemessungSVlfd = 0, BemessungSVVorher = 0, BemessungSVSZ = 0, BemessungDifferenzSchlechtwetter = 0;
    double BemessungDB = 0, BemessungDZ = 0, BemessungKommunalsteuer = 0, Mitarbeitervorsorgebeitrag = 0;
    double BemessungKammerumlage = 0, BemessungLandarbeiterkammerumlage = 0, BemessungWB = 0, BemessungIESG = 0;
    double BemessungNachtschicht = 0, BemessungSchlechtwetter = 0;
    double SVLfd = 0, SVSZ = 0, LohnsteuerLfd = 0, LohnsteuerAufrollung = 0, LohnsteuerNormaleSZ = 0;
    double LohnsteuerAbfindungen = 0, LohnsteuerDiensterfindung = 0, LohnsteuerAbfertigung = 0;
    double UBahn = 0, Gewerkschaft = 0, BRU = 0, Krankenscheingebuehren = 0, Ecard = 0;
    std::array<double, 6> EinbehaltBetrag{};
    double SummeN25a_b_c = 0;  // the six unemployment-insurance reduction columns added up
};

// The effective contribution group of a row in its month.
using SVGruppenquelle = std::function<int(const Zeile&)>;
// The age rules of basKrankenkassen: the older ones for a row of a program version below 20073.
int SVGruppeDerZeile(const Zeile& z);

// The settings the run depends on, taken once at its start.
struct Einstellungen {
    int betrieb = 0;             // F: the firm evaluated, 0 for the whole folder
    bool freibetraege = true;    // the monthly DB/DZ/municipal-tax allowances are granted
    bool neugruendung = false;   // the current firm's new-foundation period
    SVGruppenquelle svGruppe;    // empty: SVGruppeDerZeile
};
// The settings of a scope from the loaded firm data: the firm field counts as the whole folder
// when it is 0, or when it is 1 and the folder has no second firm (basFirmenstammdaten::
// MehrereBetriebe); the allowances are off for a group selection or when any of firms 1 to 10
// carries "1" at position 7.
Einstellungen EinstellungenErmitteln(const Umfang& u);

struct Tabellen {
    std::array<Monate, kPosten> Postensummen{};
    std::array<Monate, kLohnarten> Lohnartensummen{};
    std::array<Monate, kSonderzahlungen> Sonderzahlungssummen{};
    // the levy bases
    Monate Kammerumlage{}, Landarbeiterkammerumlage{}, WB{}, IESG{}, Nachtschicht{}, Schlechtwetter{},
        DifferenzSchlechtwetter{};
    std::array<Monate, kLaender> DZBemessungNachBundesland{};
    // DB base and DZ bases by state of the rows whose firm is liable to DB (items 70 and 71)
    Monate DBPflichtig{};
    std::array<Monate, kLaender> DZPflichtigNachBundesland{};
    // marginal employees' bases, with and without accident insurance
    Monate GeringfuegigeLfd{}, GeringfuegigeSZ{}, GeringfuegigeLfdOhneUV{}, GeringfuegigeSZOhneUV{};
    Monate GeringfuegigeSatz{};
};

// Captions by item number (empty where no item is) and by special-payment kind.
const std::array<QString, kPosten>& Postenbezeichnungen();
const std::array<QString, kSonderzahlungen>& Sonderzahlungsbezeichnungen();

// The position (1-based) of a firm's settings text; ' ' when the firm or the position has none.
// A firm number outside 0 to 21 reads as firm 0, which holds no settings.
QChar Firmeneinstellung(int betrieb, int position);

// Adds one row into the tables (steps 1 to 5 of a row). A row whose month lies outside 0 to 12
// is left out.
void Summieren(Tabellen& t, const Zeile& z, const Einstellungen& e);

// The derived steps after the last row, in this order.
void SummenBilden(Tabellen& t);                                    // 52, 67, marginal rate
void GeringfuegigeVerteilen(Tabellen& t, const Einstellungen& e);  // marginal bases and levy
void Runden(Tabellen& t);                                          // item 85, every item to cents
void FreibetraegeAbziehen(Tabellen& t, const Einstellungen& e);    // 53, 54, 55
void SteuernBerechnen(Tabellen& t, const Einstellungen& e);        // 70, 71, 72
void UmlagenBerechnen(Tabellen& t);                                // the levies into 63, then 62
void Abschliessen(Tabellen& t, const Einstellungen& e);            // the six above

// The year's rows of the scope, with bound values, passed to `zeile` one by one.
// Throws DatenbankFehler.
void Lesen(Datenbank& db, const Umfang& u, const Einstellungen& e, const std::function<void(const Zeile&)>& zeile);

// The whole run on the open folder: reads under the folder's lock (mode 1) when it can be had.
Tabellen Ermitteln(const Umfang& u);
// The same over given rows (tests, the benchmark).
Tabellen Berechnen(const std::vector<Zeile>& zeilen, const Einstellungen& e);

// Whether a row of the print and the file is shown: a non-zero month, or an item shown always
// (48 to 52, and the items below 67 of the group "Einbehalte" that carry a caption).
bool Immer(int posten);
bool NichtNull(const Monate& m);

} // namespace Jahressummen
