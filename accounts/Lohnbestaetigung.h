#pragma once
// The wage confirmation: a letter to an authority that states the pay an employee received month
// by month in a period of up to 15 months. This module holds everything of it but the window: the
// proposed text before the amounts, the months of a period, each month's amounts from the stored
// payroll accounts (`Lohnkonten`), and the page with its letterhead, texts, ruled table and sums.
#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

class Datenbank;
class OrvDrucker;

namespace Lohnbestaetigung {

inline constexpr int kMonateMax = 15;

// The period fields of the window as numbers (a field that is no number reads 0).
struct Zeitraum {
    int vonMonat = 0;
    int vonJahr = 0;
    int bisMonat = 0;
    int bisJahr = 0;
};

// Whether "&Weiter" may be pressed: both months given, the from-year the payroll year or the year
// before, and the to-year not after the payroll year (a later to-year would list the payroll
// year's months a second time).
bool WeiterFreigeben(const Zeitraum& z, int abrechnungsjahr);
// Why the window refuses a from-year while the confirmation's page is shown: one before the year
// before the payroll year, whose stored months the confirmation does not reach; empty when taken.
// The refusal greys no button: "&Weiter" pressed names the field with these words.
QString VonJahrGrund(int vonJahr, int abrechnungsjahr);

// One entry of the month table (year 0: the month has no stored row of the employment).
struct Monatszeile {
    int Jahr = 0;
    int Monat = 0;
    double Betrag = 0;              // salary and pay items 100, 500, 501
    double SonstigeZahlungen = 0;   // overtime, supplements and pay items 300, 510
    double Brutto = 0;
    double SVBeitrag = 0;
    double Lohnsteuer = 0;
    double Netto = 0;
    double SZBrutto = 0;
    double SZSVBeitrag = 0;
    double SZLohnsteuer = 0;
    double SZNetto = 0;
    bool operator==(const Monatszeile&) const = default;
};

// The entries (year, month) of a period, at most 15: the from-year's months from the from-month to
// the to-month (same or earlier to-year) or to December; with a later to-year then the payroll
// year's months from January to the to-month. A from-month after the end month gives none. Months
// outside 1 to 12 are not listed.
std::vector<Monatszeile> Monate(const Zeitraum& z, int abrechnungsjahr);

// The columns of a stored month that the confirmation reads.
struct Zeile {
    double Gehalt = 0;
    QString Lohnarten;
    QString Einstellungen;
    double UeberstundenFrei = 0, UeberstundenPflichtig = 0, LohnartenSteuerpflichtig = 0, SteuerfreieZuschlaege = 0;
    double MehrarbeitFrei = 0, MehrarbeitPflichtig = 0, MehrarbeitTZPflichtig = 0, Auslandstaetigkeit = 0;
    double Paragraph3 = 0, SVLfd = 0, LohnsteuerLfd = 0, LohnsteuerAufrollung = 0, SVSZ = 0, BruttoSZ = 0;
    double Kuendigungsentschaedigung = 0, Urlaubsentschaedigung = 0, SZAnteilUrlaubsentschaedigung = 0;
    double LohnsteuerNormaleSZ = 0, LohnsteuerAbfertigung = 0, LohnsteuerDiensterfindung = 0;
    double LohnsteuerAbfindungen = 0, Ecard = 0;
};

// The amounts of entry `m` from the rows of its month in stored order. The column values come from
// the last row; the pay lines of all rows add up. Special payments only `mitSZ`. The net is gross
// less social insurance, and less the current wage tax when character 32 of the row's options is
// "1". Parses the pay lines with basLohnkonten::LohnartenZerlegen (without group 4).
void BetraegeRechnen(Monatszeile& m, const std::vector<Zeile>& zeilen, bool mitSZ);

// Fills the amounts of every entry from `Lohnkonten` of employee `dnNummer`, employment
// `beschaeftigungNummer`, on the caller's connection (one prepared statement, values bound).
// An entry without row gets year 0 and amounts 0. Throws DatenbankFehler.
void BetraegeLesen(std::vector<Monatszeile>& monate, int dnNummer, int beschaeftigungNummer, bool mitSZ,
                   Datenbank& verbindung);

// ---- The text before the amounts
struct Person {
    QString anrede;          // "Herr " or "Frau "
    QString name;            // name with title in front
    QString geburtsdatum;
    QString anschrift;
    QDate eintritt;
    QDate austritt;          // null: still employed
    QString funktion;
};
QString Einleitung(const Person& p);
// The person of employee n from the employee index (unpacks his data): sex digit at position 53 of
// his options, name with title (length 60), birth date, address and job function (field 6).
Person PersonAusIndex(int dnNummer, const QDate& eintritt, const QDate& austritt);

// "Mit freundlichen Grüßen", the firm's two name lines, separated by CR LF.
QString Schlusstext(const QString& firmenname, const QString& firmenname2);

// The number of copies of a letter: the digit at `position` (1-based; 61 employment-terms letter,
// 62 wage confirmation) of the firm's settings; 0 when missing or not a digit.
int Exemplare(const QString& firmenEinstellungen, int position);

// ---- The page
struct Seite {
    QString briefkopf;         // rich text (or plain text) of each box
    QString empfaenger;
    QString einleitung;
    QString schluss;
    QString ausstellungsdatum; // as typed
    QString firmaOrt;
    int32_t dvrNummer = 0;
    std::vector<Monatszeile> monate;
};
// The left edge of the table: 20 mm on paper, 7 mm in the preview.
inline double LinkerRand(bool vorschau) { return vorschau ? 7 : 20; }
// Draws the page into the preview (`vorschau`) or as a job to the printer. False when the job did
// not start (basDrucker::DruckBeginnen: no printer) or could not be sent (its PDF file not
// written), after its message.
bool Drucken(OrvDrucker& dru, bool vorschau, const Seite& s);
// "Druck&en": the page on paper `exemplare` times, each copy a job of its own; the number of jobs
// started (none for 0).
int ExemplareDrucken(OrvDrucker& dru, const Seite& s, int exemplare);

} // namespace Lohnbestaetigung
