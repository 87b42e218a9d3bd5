#pragma once
// The gross and net lists of the accounting month: eight lists read from the month's `Lohnkonten`
// rows (current payments, special payments, the pay-type matrix, deductions, benefits in kind,
// other deductions, the N25 reductions and the wage-tax recalculations) and what their print hands
// to the grid printers.
//
// Reading and building are apart: `Lesen` runs the list's one statement (bound year, month and
// firm, the list's own condition, the group condition, ordered by employee number) into plain
// records; the builders are pure functions from those records to table rows (the visible cells and
// the row code of the hidden last column), so tests compare rows, not widgets. A Null amount reads
// 0 and a Null text empty in every list; bad stored texts are skipped or read as 0, nothing throws.
// Nothing here holds a fixed table: pairs, texts, amounts and items grow as the month needs.
#include "monthend/Lohnkontenabfrage.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class Datenbank;

namespace BruttoNettolisten {

// The lists in the order of the window's tabs.
enum class Liste : int {
    Laufend = 0,
    Sonderzahlungen = 1,
    Lohnarten = 2,
    Einbehalte = 3,
    Sachbezuege = 4,
    SonstigeEinbehalte = 5,
    ALV = 6,
    LstAufrollung = 7,
};

using Gruppe = Lohnkontenabfrage::Gruppe;

struct Auswahl {
    int jahr = 0;
    int monat = 0;
    Gruppe gruppe = Lohnkontenabfrage::Alle;
    int betrieb = 0;  // 0: every firm of the folder
};

// The columns of a `Lohnkonten` row that the lists read (each list's statement fills its own).
struct Zeile {
    int DNNummer = 0;
    int Beschaeftigungsart = 0;
    QString Lohnarten;
    QString Einstellungen;
    QString TextSonstigeSZ;
    std::array<QString, 6> EinbehaltText{};  // 1 to 5 used
    std::array<double, 6> EinbehaltBetrag{};
    double Gehalt = 0, UeberstundenFrei = 0, UeberstundenPflichtig = 0;
    double MehrarbeitFrei = 0, MehrarbeitPflichtig = 0, MehrarbeitTZPflichtig = 0;
    double Gewerkschaft = 0, BRU = 0, Krankenscheingebuehren = 0, Ecard = 0;
    double BruttoLfd = 0, Urlaubsentschaedigung = 0, SZAnteilUrlaubsentschaedigung = 0, Kuendigungsentschaedigung = 0;
    double SVLfd = 0, SVSZ = 0, SVSZAuslandstaetigkeit = 0;
    double LohnsteuerLfd = 0, LohnsteuerAufrollung = 0, ALVRueckverrechnung2007 = 0;
    double UZ = 0, WR = 0, sonstigeSZ = 0, Urlaubsabloese = 0, Jubilaeumsgeld = 0, einmaligePraemie = 0;
    double freiwilligeAbfindung = 0, Abfertigung = 0, Diensterfindung = 0;
    double AkontoSZ = 0, LohnsteuerNormaleSZ = 0, LohnsteuerAbfindungen = 0, LohnsteuerDiensterfindung = 0;
    double LohnsteuerAbfertigung = 0, BruttoSZ = 0;
    std::array<double, 6> N25{};  // N25a_Lfd, N25b_Lfd, N25c_Lfd, N25a_SZ, N25b_SZ, N25c_SZ
};

// The statement of a list, with its placeholders: year, month, [the list's own bound value], and
// the firm when `mitBetrieb`.
QString Anweisung(Liste liste, Gruppe gruppe, bool mitBetrieb);
// The rows of the list, ordered by employee number. Throws DatenbankFehler.
std::vector<Zeile> Lesen(Datenbank& db, Liste liste, const Auswahl& a);

// One line of a list: its visible cells and the row code of the hidden last column.
struct Tabellenzeile {
    QStringList zellen;
    QString code;
    // The cells and the code, each followed by a TAB but the code (as the grid takes an item).
    QString Text() const;
    bool operator==(const Tabellenzeile&) const = default;
};
using Tabelle = std::vector<Tabellenzeile>;

inline const QString kSummencode = QStringLiteral("11005");
inline const QString kGesamtcode = QStringLiteral("11000");

// The format strings (headings, alignment, widths) of the fixed grids, by list; the pay-type
// matrix gives its own (Lohnartenmatrix::format).
QString Format(Liste liste);
// The layout tag of a list's grid ("" for the lists without one).
QString Tag(Liste liste);

// ---- the lists
//
// `name` turns an employee number into the text of his cell (basStammdaten::DNNummerUndName in the
// window; tests give a plain one).
using Namensgeber = QString (*)(int);

// Current payments: a block of rows per row, a sum row, and the refund total when there is one.
Tabelle Laufend(const std::vector<Zeile>& zeilen, Namensgeber name);
// The figures of a row of the current-payments list: gross, contribution and wage tax.
double LaufendBrutto(const Zeile& z);
double LaufendSV(const Zeile& z);
double LaufendLohnsteuer(const Zeile& z);

// Special payments: a main line per row, follow-up lines for its further payments, the sum line.
Tabelle Sonderzahlungen(const std::vector<Zeile>& zeilen, Namensgeber name);
double SonderzahlungenSV(const Zeile& z);

// Deductions in fixed columns, with the sum row.
Tabelle Einbehalte(const std::vector<Zeile>& zeilen, Namensgeber name);

// The pay-type matrix: its format string, the heading cells, the employee rows and the sum row
// ("Summen:", no code). No pay-type column: everything empty.
struct Lohnartenmatrix {
    QString format;
    QStringList kopf;          // heading cells of the visible columns
    std::vector<int> lohnarten;// pay-type number of each pay-type column
    Tabelle zeilen;
};
Lohnartenmatrix Lohnarten(const std::vector<Zeile>& zeilen, Namensgeber name);

// Benefits in kind (pay lines 400 to 402); no sum line.
Tabelle Sachbezuege(const std::vector<Zeile>& zeilen, Namensgeber name);

// Other deductions grouped by their text, with subtotals and the total.
Tabelle SonstigeEinbehalte(const std::vector<Zeile>& zeilen, Namensgeber name);

// The N25 reductions with their sum line.
Tabelle ALV(const std::vector<Zeile>& zeilen, Namensgeber name);

// ---- wage-tax recalculations

// Per employee, the `Aufrollung` texts of his months 1 to 12 (index = month).
using Aufrollungstexte = std::map<int, std::array<QString, 13>>;
// The `Aufrollung` texts of the year for the given employees' current employment
// (gDNBeschaeftigungNummer), a later row of a month replacing an earlier one: one statement.
// Throws DatenbankFehler.
Aufrollungstexte AufrollungenLesen(Datenbank& db, int jahr, const std::set<int>& dnNummern);
// The same, read by LohnkontoLaden per employee (the slower way; kept for comparison).
Aufrollungstexte AufrollungenEinzelnLesen(Datenbank& db, int jahr, const std::set<int>& dnNummern);
Tabelle LstAufrollung(const std::vector<Zeile>& zeilen, const Aufrollungstexte& texte, int monat, Namensgeber name);

// ---- printing

// "Nur Angestellte", "Nur Arbeiter" or "".
QString Gruppenwortlaut(Gruppe g);
// The title word of a tab's print followed by " Monat: ", the month and " Jahr: ", the year.
QString Drucktitel(Liste liste, int monat, int jahr);

// What one print job of a list is given.
struct Druckauftrag {
    bool neu = false;                       // ScrolllisteNeu (layout text) instead of Scrollliste
    uint8_t layout = 0;                     // the built-in layout (Scrollliste)
    std::array<QString, 6> ueberschriften{};// Scrollliste: 0 title, 1 group wording
    QStringList layouttext;                 // ScrolllisteNeu: elements 0 to 15
};
// The job of a tab other than the pay types.
Druckauftrag Druck(Liste liste, Gruppe g, int monat, int jahr);

// The print grids of the pay-type matrix: one per 15 pay-type columns, each with the name
// column, its pay-type columns and the hidden code column; rows as Listendruck::Tabelle takes
// them (row 0 the headings, TAB-separated cells, the code last), the "Summen:" row in each.
struct Lohnartendruck {
    QString format;
    QStringList zeilen;
};
std::vector<Lohnartendruck> LohnartenDruckgitter(const QStringList& kopf, const std::vector<QStringList>& zeilen);
inline constexpr int kLohnartenJeAuftrag = 15;

} // namespace BruttoNettolisten
