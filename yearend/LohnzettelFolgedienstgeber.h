#pragma once
// The annual wage slip L16 on paper for an employee's following employer: the employments settled
// in the accounting year (four display kinds), the year sums of one employment through the L16
// sums of Jahreslohnzettel, the contribution-base blocks of its month rows, and the values the form
// prints (period, status boxes, amounts A to F and Kennzahl 245, workplace). Nothing here writes.
//
// The reads run under the folder lock (Ordnersperre, given back by its guard on every path); a
// database error is thrown as DatenbankFehler for the window's handler.
#include "masterdata/clsArbeitsstaette.h"
#include "yearend/Jahreslohnzettel.h"

#include <QDate>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>

class Datenbank;

namespace LohnzettelFolgedienstgeber {

// ---- the list of employments

enum Anzeigeart { kAlle = 0, kLfdMonat = 1, kImJahrAusgeschieden = 2, kAktuellPerJahresende = 3 };

struct Listenzeile {
    int dnNummer = 0;
    QString name;  // surname, a blank, first name
    int beschaeftigungNummer = 0;
    int vonMonat = 0;
    int bisMonat = 0;
    // The grid's cells: "0000", name, employment, "00-00", and the hidden last column.
    QString zeilentext() const;
};

// The exit-month mask of an employee: twelve characters, "1" at the month of each exit in `jahr`
// recorded in his periods of the year (gDNUnterbrechungenJahr). An exit after the year (a period
// of the year that ends next year) marks no month.
QString Austrittsmaske(const QString& unterbrechungenJahr, int jahr);
// Whether each employment number of the periods text (gDNUnterbrechungen) still runs at the end of
// `jahr`: a later period of the same number overwrites an earlier; an entry after the year marks
// its employment not current and ends the reading.
std::map<int, bool> AktuelleBeschaeftigungen(const QString& unterbrechungen, int jahr, int jahresendeTag);

// One row of the grouped year rows.
struct Gruppenzeile {
    int dnNummer = 0;
    int beschaeftigungNummer = 0;
    int vonMonat = 0;
    int bisMonat = 0;
};
// The grouped year rows up to the month limit of the display kind (free service contracts and
// kind 23 left out), read under the folder lock.
std::vector<Gruppenzeile> BeschaeftigungenLesen(Datenbank& db, int jahr, int monatsgrenze);
// The listed rows of the display kind (reads the index globals, gAbrechnungsjahr, gAbrechnungsmonat).
std::vector<Listenzeile> Dienstnehmerliste(Datenbank& db, int anzeigeart);

// ---- the sums of one employment

// Year 2001 (Schilling): whole units, half up; other years and 0 unchanged.
double SchillingRunden(double betrag, int jahr);
// Year 2001: tenths (ten times the amount plus 0.501, floored, over ten).
double SchillingRundenZehntel(double betrag, int jahr);

// The year values of one employment. Amounts are doubles throughout, so a year sum keeps its
// cents at any size.
struct LohnzettelSummen {
    int SVGruppe = 0;
    int DNGruppe = 0;
    int Finanzamt = 0;
    QString Steuernummer;
    QString Einstellungen;
    double Freibetrag = 0, Bruttobezuege = 0, BezuegeParagraph68 = 0, SVLfd = 0, SVSZ = 0, SVAusFreiemFuenftel = 0;
    double SVMindertBemessung = 0, SachbezugLohnsteuerpflichtig = 0, SZzuLohn = 0, BezuegeGem67 = 0;
    double Landarbeiterfreibetrag = 0, Auslandstaetigkeit = 0, SZAuslandstaetigkeit = 0, SVSZAuslandstaetigkeit = 0;
    double Pendlerfreibetrag = 0, Freibetragsbescheid = 0, Gewerkschaft = 0, Ecard = 0, LohnsteuerInsgesamt = 0;
    double LohnsteuerTarif = 0, LohnsteuerFesteSaetze = 0, Paragraph26 = 0, Paragraph3 = 0, FreiesFuenftel = 0;
    double SonstigeBezuege = 0, VomDGUebernommeneSVBeitraege = 0, SVLohnausgleich = 0;
    double LohnsteuerLfdRoh = 0;  // sLohnsteuerLfd as summed (before the 2001 tenths)
};
// The fields from the L16 sums of the employment's countable rows; SVLohnausgleich only after 2001.
LohnzettelSummen SummenUebernehmen(const Jahreslohnzettel::Summen& s, int jahr);

// One block of contribution bases (1 regular, 7 marginal, 9 SV group 36 and its bonus groups).
struct Beitragsgrundlagenblock {
    double BemessungLfd = 0, BemessungSZ = 0;
    int TageTeilentgelt = 0;
    int MVVonMonat = 0, MVBisMonat = 0;
    double MVBemessung = 0, BemessungTeilentgelt = 0;
    int VonMonat = 0, BisMonat = 0;
    int Krankenkasse = 0;
    QString KrankenkasseKontonummer;
    bool gefuellt() const
    {
        return TageTeilentgelt != -1
               && (BemessungLfd != 0 || BemessungSZ != 0 || BemessungTeilentgelt != 0 || MVBemessung != 0);
    }
};

// A month row as the blocks read it.
struct Blockzeile {
    double BemessungSVLfd = 0, BemessungSVSZ = 0, BemessungSVVorher = 0, BemessungTeilentgelt = 0;
    int TageTeilentgelt = 0;
    double Mitarbeitervorsorgebeitrag = 0;
    int DNGruppe = 0, Monat = 0, SVGruppe = 0;
    QDate KuendigungsentschaedigungBis, UrlaubsentschaedigungBis;  // null: none
    QString Einstellung33;  // character 33 of the settings
    int Krankenkasse = 0;
    QString KrankenkasseKontonummer;
    double SVBemessungLfdJahresueberschreitend = 0, SVBemessungSZJahresueberschreitend = 0;
};

struct Bloecke {
    std::array<Beitragsgrundlagenblock, 10> block{};  // 1 to 9
    int BeschaeftigtenKennung = 0;  // 1 worker, 5 salaried
    int GeringfuegigKennung = 0;    // 7 marginal worker, 8 marginal salaried
    std::array<int, 13> ProzentsatzMonat{};  // months 1 to 12
};
// Fills the blocks from the rows in month order. A first row that matches no group goes into block 1.
Bloecke BloeckeFuellen(const std::vector<Blockzeile>& zeilen, int jahr);

// Everything one slip prints.
struct Ergebnis {
    bool abgelehnt = false;  // wage tax by a fixed percentage
    LohnzettelSummen summen;
    Bloecke bloecke;
    std::optional<clsArbeitsstaette> arbeitsstaette;
};

inline const char* const kProzentsatzAbgelehnt =
    "Der Dienstnehmer wird nach einem Lohnsteuerprozentsatz abgerechnet. Orv-Lohn kann daher für diesen "
    "Dienstnehmer keinen Lohnzettel erstellen.";

// Whether the employee's master data say wage tax by a fixed percentage above 0 (character 33 "1"
// and characters 16 to 19 / 100 of the first general field).
bool NachProzentsatz(const QString& dnAllgemein);

// The sums and blocks of one employment (reads the index, gAbrechnungsjahr); a refused employee
// comes back with `abgelehnt` and nothing read. The workplace is looked up among `arbeitsstaetten`;
// an ID that is not among them gives none.
Ergebnis SummenErmitteln(Datenbank& db, int dnNummer, int beschaeftigungNummer,
                         const std::vector<clsArbeitsstaette>& arbeitsstaetten);

// ---- what the form prints

struct Formularwerte {
    int jahr = 0;
    QString zuname, vorname, titel, strasse, plz, ort, versicherungsnummer;
    bool frau = false;
    bool vollzeit = false;
    QDate beginn, ende;
    QString szAnspruch;  // "J" or "N"
    int stellung = 3;
    QString avab, aeab, partnerVersNr;  // partner's number formatted to ten digits or empty
    int kinder = 0;                     // 0: box empty
    double kirchenbeitrag = 0;
    int finanzamt = 0;
    QString steuernummer;
    // the amounts as printed
    double A = 0, B = 0, C = 0, sv99 = 0, kz225 = 0, D = 0, kz226 = 0, E = 0, ausland = 0, pendler = 0;
    double gewerkschaft = 0, F = 0, steuerfrei151 = 0, paragraph3 = 0, kz245 = 0, lohnsteuerGesamt = 0;
    double lohnsteuerFest = 0, kz260 = 0, szZuLohn = 0, freibetrag63 = 0, paragraph26 = 0;
    bool arbeitsstaetteDrucken = false;
    clsArbeitsstaette arbeitsstaette;
    QString firmenname, firmaAdresse;
    QDate heute;
};

// The period of the slip: entry and exit of the employment in the year, the end kept at 31
// December for a marked employee's current employment, the start moved past months taxed at a
// fixed percentage (only the start; the end stays).
void Zeitraum(int jahr, const QDate& eintritt, const QDate& austritt, bool merkerEins, int beschaeftigungNummer,
              int aktuelleBeschaeftigung, const std::array<int, 13>& prozentsatzMonat, QDate& beginn, QDate& ende);
// The status code: 3; 2 in a worker group unless kind 5; 1 for an apprentice group; 6 for kind 22.
int Stellung(int dnGruppe, int svGruppe, int dnBeschaeftigungsart);
// The amounts of the tax part from the sums (A to F rounded to cents as printed; Kennzahl 245 from them).
void BetraegeBerechnen(const LohnzettelSummen& s, int jahr, Formularwerte& w);
// Whether the workplace differs from the firm's address (street and house number, town, postcode).
bool ArbeitsstaetteWeichtAb(const clsArbeitsstaette& a, const QString& firmaStrasse, const QString& firmaOrt,
                            const QString& firmaPLZ);
// The firm's address line: street and ", " when there is one, postcode, a blank, town.
QString Firmenadresse(const QString& strasse, const QString& plz, const QString& ort);

// All values of the form for the employee (reads the index and the year entries).
Formularwerte WerteErmitteln(const Ergebnis& e, int dnNummer, int beschaeftigungNummer);

} // namespace LohnzettelFolgedienstgeber
