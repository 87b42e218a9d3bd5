#pragma once
// The printed payroll account of one employee: the account gathered from his `Lohnkonten` rows of
// the year (month by month, with the pay lines spread into their slots), and its landscape page:
// header with master and tax data, the month table with up to three amount lines and the special
// payments, the column sums, the sums by pay type, special payment and § 3, and the footnote.
// A table or sums that would pass the frame continue on a further sheet under the caption block.
//
// Gathering and drawing are plain: the window only collects the choice and runs the copies.
#include "yearend/Artkatalog.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class Datenbank;
class OrvDrucker;

namespace Lohnkontendruck {

// One month of the account, summed over the month's rows.
struct Monat {
    double Gehalt = 0;
    int SVTage = 0;
    std::array<double, 9> Zeile100{};   // amounts of pay lines 100 to 108
    std::array<double, 11> Zeile300{};  // quantities of pay lines 300 to 310
    std::array<double, 3> Zeile400{};   // quantities of pay lines 400 to 402
    std::array<double, 2> Zeile500{};   // quantities of pay lines 500 and 501
    int Beschaeftigungsart = 0;
    QString Einstellungen;
    double MehrarbeitFrei = 0, MehrarbeitPflichtig = 0, MehrarbeitTZPflichtig = 0;
    std::array<double, 6> EinbehaltBetrag{};
    double Krankenscheingebuehren = 0, Ecard = 0, BemessungDB = 0, BemessungDZ = 0, Gewerkschaft = 0, BRU = 0;
    double UZ = 0, WR = 0, sonstigeSZ = 0, Urlaubsabloese = 0, Jubilaeumsgeld = 0, einmaligePraemie = 0;
    double NormaleSZBrutto = 0, BruttoSZ = 0, Urlaubsentschaedigung = 0, Kuendigungsentschaedigung = 0;
    double freiwilligeAbfindung = 0, Abfertigung = 0, Diensterfindung = 0, Freibetrag = 0;
    double Pendlerfreibetrag = 0, Freibetragsbescheid = 0;
    double SechstelNormaleSZBenutzt = 0, FreiwilligeAbfindungenBenutzt = 0, zusSechstelBenutzt = 0;
    double BemessungSVSZ = 0, AkontoSZ = 0, BruttoLfd = 0, BemessungSVlfd = 0;
    double BemessungLohnsteuerLfd = 0, SVLfd = 0, LohnsteuerLfd = 0, LohnsteuerAufrollung = 0, SVSZ = 0;
    double LohnsteuerNormaleSZ = 0, LohnsteuerAbfindungen = 0, LohnsteuerDiensterfindung = 0;
    double LohnsteuerAbfertigung = 0, Netto = 0, NettoSZ = 0;
    double UeberstundenFrei = 0, UeberstundenPflichtig = 0, SteuerfreieZuschlaege = 0, Paragraph3 = 0;
    double Paragraph26 = 0, Auslandstaetigkeit = 0, LohnartenSteuerpflichtig = 0;
};

// What the page prints of the employee (from the master data of the open folder).
struct Kopf {
    QString name;             // "<number> <surname> <first name>" cut to the page's length by the page
    QString anschrift;        // postcode, blank, town, ", ", street
    QString firma;            // the firm's name
    QString versicherungsnummer, funktion, austrittsgrund, krankenkasse, gemeinde;
    int zahltag = 0;          // 0: none
};

struct Konto {
    int dnNummer = 0;
    int jahr = 0;
    Kopf kopf;
    QDate eintritt, austritt;  // null: none
    std::array<Monat, 13> monat{};                 // 1 to 12 used
    std::array<double, 61> lohnartSumme{};         // pay types 1 to 59 over the whole account
    std::array<double, 13> mitarbeitervorsorge{};  // MV bases per month
    std::array<int, 13> bundeslandDZ{};            // federal state of the DZ rate per month
    std::array<double, 5> summeLohnart301{};       // pay lines 301 to 305
    double alvRueckverrechnung = 0;
    int alleinverdiener = 0;
    double kirchenbeitrag = 0;
    int anzahlKinder = 0;
    QString partnerVersNr, partnerName;
    std::array<QString, 11> kindVersNr, kindName;
};

// One row of the year into the account (month outside 0 to 12: left out). Pay lines of numbers the
// account has no place for are skipped.
void ZeileSammeln(Konto& k, const Artkatalog::Zeile& z);

// A pick-list row taken by the print run and the data output (the same rules).
struct Auswahlregeln {
    int betrieb = 0;                 // 0: every firm
    bool ohneAusgeschiedene = false;
    bool wiedereintritteZusammenfassen = false;
};
// Whether the row is printed; `gedruckt` holds the employees printed so far.
bool Drucken(const QString& markierung, const QString& betriebsspalte, const QString& austrittsspalte, int dnNummer,
             const Auswahlregeln& r, const std::vector<bool>& gedruckt);

// The entry date under "Wiedereintritte zusammenfassen": the start of the first period but the last
// that begins in or after the year or ends in it; else `eintritt`.
QDate EintrittZusammengefasst(const std::vector<std::pair<QDate, QDate>>& perioden, int jahr, QDate eintritt);

// Gathers the account of an employee from the open folder: master data, year entry, entry and
// exit, the rows read with bound values. `beschaeftigung` 0 with combining: every employment.
// Throws DatenbankFehler.
Konto Sammeln(Datenbank& db, int dnNummer, int jahr, int beschaeftigung, bool zusammenfassen, int von, int bis);

// Test support: called with the employee number before an account's rows are read (may throw).
void FehlerhakenSetzen(std::function<void(int dnNummer)> haken);

// The page (and its further sheets) on a started job. `von` and `bis` as typed (0 is 1, a last
// month below the first is 12).
void Zeichnen(OrvDrucker& dru, const Konto& k, int von, int bis);
// One copy as one paper job: start, page, end. False when no printer could be started or the job
// could not be sent (its PDF file not written, after the job's message).
bool Drucken(OrvDrucker& dru, const Konto& k, int von, int bis);

} // namespace Lohnkontendruck
