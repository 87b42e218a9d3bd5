#pragma once
// The annual wage slip L16: the year sums of an employee's payroll rows, the corrections of the
// tax re-rolls, the Kennzahlen computed from them, the 980-character record ("01", and "02" for
// the pay of a tax-free foreign activity) and the batch of one tax office and tax number (a
// 980-character header followed by the records) that goes into the outbox as one row.
//
// The wage slip for a following employer runs the same sums over its own selection of rows.
// "The last row" of a selection is the one with the highest `Monat`, then the highest `ID`.
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class Abfrage;
class Datenbank;
namespace Jahresmerkmale { struct Stand; }

namespace Jahreslohnzettel {

constexpr int kSatzlaenge = 980;
constexpr int kHoechstzahlSaetze = 1000;

// The columns of a `Lohnkonten` row the sums read.
struct Kontozeile {
    int32_t id = 0;
    int dnNummer = 0;
    int beschaeftigungNummer = 0;
    int svTage = 0;
    QString aufrollung;
    int monat = 0;
    int beschaeftigungsart = 0;
    QString einstellungen;
    int svGruppe = 0;
    double SVLfd = 0, SVAusKuendigungsentschaedigung = 0, Freibetrag = 0, SechstelNormaleSZBenutzt = 0;
    double LohnsteuerLfd = 0, LohnsteuerAufrollung = 0, LohnsteuerNormaleSZ = 0, LohnsteuerAbfindungen = 0;
    double LohnsteuerDiensterfindung = 0, LohnsteuerAbfertigung = 0, SVSZ = 0, SVAusFreiemFuenftel = 0;
    double SachbezugLohnsteuerpflichtig = 0, Paragraph3 = 0, Paragraph26 = 0, FreiesFuenftel = 0;
    double Landarbeiterfreibetrag = 0, BemessungLohnsteuerLfd = 0, SVAuslandstaetigkeit = 0;
    double zuLohnFreiwilligeAbfindungen = 0, Auslandstaetigkeit = 0, SZAuslandstaetigkeit = 0;
    double SVSZAuslandstaetigkeit = 0, SVMindertBemessungLohnsteuerLfd = 0, SVAusPraemienUndUA = 0;
    double BruttoLfd = 0, BruttoSZ = 0, freiwilligeAbfindung = 0, Abfertigung = 0, Diensterfindung = 0;
    double UeberstundenFrei = 0, MehrarbeitFrei = 0, Mitarbeitervorsorgebeitrag = 0, SteuerfreieZuschlaege = 0;
    double zuLohnNormaleSZ = 0, zuLohnZusSechstel = 0, BemessungSVSZ = 0, Pendlerfreibetrag = 0;
    double PendlerfreibetragAufrollung = 0, Freibetragsbescheid = 0, FreibetragsbescheidAufrollung = 0;
    double Ecard = 0, SVLohnausgleich = 0, Gewerkschaft = 0, VomDGUebernommeneSVBeitraege = 0;
};

// The select list of the columns above (in the order ZeileLesen expects) and the reading of one row.
QString Spaltenliste();
Kontozeile ZeileLesen(const Abfrage& a);
// The select list with the employee, employment, SV days and re-roll text in front, and its reading.
QString Spaltenliste(bool mitDienstnehmer);
Kontozeile ZeileMitDienstnehmerLesen(const Abfrage& a);

struct Summen {
    bool leer = true;  // no row: the aggregate would be Null
    double sSVLfd = 0, sFreibetrag = 0, sBezuegeGem67 = 0, sLohnsteuerLfd = 0, sLohnsteuerAbfindungen = 0;
    double sLohnsteuerDiensterfindung = 0, sLohnsteuerAbfertigung = 0, sSVSZ = 0, sSVAusFreiemFuenftel = 0;
    double sSachbezugLohnsteuerpflichtig = 0, sParagraph3 = 0, sParagraph26 = 0, sFreiesFuenftel = 0;
    int Beschaeftigungsart = 0;  // of the last row
    QString Einstellungen;       // of the last row
    int SVGruppe = 0;            // of the last row
    double sLandarbeiterfreibetrag = 0, sBemessungLohnsteuerLfd = 0, sSVAuslandstaetigkeit = 0;
    double zuLohnFreiwilligeAbfindungen = 0, sAuslandstaetigkeit = 0, sSZAuslandstaetigkeit = 0;
    double sSVSZAuslandstaetigkeit = 0, sSVMindertBemessungLohnsteuerLfd = 0, sBruttoLfd = 0, sBruttoSZ = 0;
    double sSummeSonstigeSZ = 0, sUeberstundenFrei = 0, Mitarbeitervorsorgebeitrag = 0;
    double sSteuerfreieZuschlaege = 0, sSZzuLohn = 0, sBemessungSVSZ = 0, sPendlerfreibetrag = 0;
    double sFreibetragsbescheid = 0, sEcard = 0, sSVLohnausgleich = 0, sGewerkschaft = 0;
    double sVomDGUebernommeneSVBeitraege = 0;
};
Summen SummenBilden(const std::vector<Kontozeile>& zeilen);

// Fields 4 (commuter allowance) and 5 (allowance per notice) of the re-roll entries, in cents.
struct Korrekturen {
    double pendler = 0;
    double freibetrag = 0;
};
void AufrollungAuswerten(const QString& aufrollung, Korrekturen& k);

struct Kennzahlen {
    double kz210 = 0, kz215 = 0, kz220 = 0, svGesamt = 0, kz225 = 0, kz226 = 0, kz230 = 0, kz240 = 0;
    double pendlerpauschale = 0, freiwilligeBeitraege = 0, steuerfrei67 = 0, sonstigeSteuerfrei = 0;
    double kz243 = 0, kz245 = 0, lohnsteuerGesamt = 0, lohnsteuerFesteSaetze = 0, kz260 = 0;
    double tarifSonstigeBezuege = 0, freibetrag63 = 0, kirchenbeitraege = 0, steuerfrei26 = 0;
    // the record "02"
    double auslandBrutto = 0, auslandSV = 0, auslandBezuege = 0;
};
Kennzahlen KennzahlenBerechnen(const Summen& s, const Korrekturen& k, double kirchenbeitrag);

// An amount field of 11 characters: sign and ten digits of whole cents; 0 gives the zero layout
// (a blank and ten "0").
QString Betragsfeld(double betrag);

// What a record needs besides the Kennzahlen.
struct Satzangaben {
    int jahr = 0;
    int dnNummer = 0;
    QString versicherungsnummer, zunameVorname, titel, strasse, land, plz, ort;
    bool herr = false;
    bool teilzeit = false;
    int alleinverdiener = 0;  // character 23 of the year marks
    QString partnerVersNr;
    int anzahlKinder = 0;
    QDate beginn;                    // positions 16-20 of the year marks
    QDate ende;                      // end of the payment period; invalid: 31 December (a leaver: his last day)
    std::array<int, 13> monatsmarken{};  // months 1 to 12: fixed-rate mark (character 33) of the employment's rows
    bool monatOhneAbrechnung = false;    // a month of the period still "1" in the year marks
    bool unterbrochen = false;
    int svGruppe = 0;
    int svGruppeArt = 0;                 // gSVGruppeArt of the SV group
    bool lehrling = false;
    int dnBeschaeftigungsart = 0;        // of the employee index
    int beschaeftigungsart = 0;          // of the last summed row
    int finanzamt = 0;
    int32_t steuernummer = 0;
    bool familienbeihilfe = false;       // the firm pays out the family allowance
    bool korrektur = false;
    bool storno = false;
    int dvFinanzamt = 0;
    int32_t dvSteuernummer = 0;
    int32_t dvDVRNummer = 0;
};
// The person's fields (number, insurance number, name, title, address, sex, part time, partner
// and children) from the employee unpacked last (basStammdaten::DNDatenEntpacken).
void PersonEintragen(Satzangaben& a, int dnNummer);
// The start of the payment period after the months taxed at a fixed rate.
QDate Zahlungsbeginn(const Satzangaben& a);
// The record "01" and the record "02".
QString Satz01(const Satzangaben& a, const Kennzahlen& k);
QString Satz02(const Satzangaben& a, const Kennzahlen& k);

// The header of a batch (wage slips and notices alike).
struct Kopfangaben {
    int finanzamt = 0;
    int32_t steuernummer = 0;
    QString firmenname, firmenname2, strasse, plz, ort, telefon, fax;
    int jahr = 0;
    int anzahl = 0;
};
// The employer list: tax office, tax number, name, street, postcode, town, year, number of wage
// slips, telephone and fax, each followed by "#". The exchange file's identification record
// takes it from the batch header and from a leaver's row alike.
QString Arbeitgeberliste(const Kopfangaben& k);
// The list padded with blanks to a record (the batch header).
QString Stapelkopf(const Kopfangaben& k);
Kopfangaben KopfDerFirma(int firmenzeile, int finanzamt, int32_t steuernummer, int jahr, int anzahl);
// The firm row (1 to 21) of a tax office and tax number, the last one holding the pair; 0 when
// none does.
int FirmenzeileZuSteuernummer(int finanzamt, int32_t steuernummer);
// A leaver's wage slip as one outbox row: the 980-character record followed by the employer list
// of its tax office and tax number.
QString Austrittszeile(const Kopfangaben& k, const QString& satz);
// Header followed by the records: 980 x (1 + n) characters. More than 1000 records are refused
// with a message naming the number (OrvMeldung).
QString Stapel(const Kopfangaben& k, const std::vector<QString>& saetze);

// The employees of the chosen pair: the list rows whose column reads "Ja" and whose marks carry
// the tax office and tax number.
struct Auftrag {
    int finanzamt = 0;
    int32_t steuernummer = 0;
    int firmenzeile = 0;
    bool korrektur = false;
    bool storno = false;
    std::vector<int> dienstnehmer;  // ascending, those with "Ja" in the wage-slip column
};
// Builds the records of the batch under the folder's lock. Throws DatenbankFehler; more than
// 1000 records give OrvMeldung.
std::vector<QString> SaetzeErstellen(Datenbank& db, const Jahresmerkmale::Stand& s, const Auftrag& a);
// The whole batch text ("" when no record was made).
QString StapelErstellen(Datenbank& db, const Jahresmerkmale::Stand& s, const Auftrag& a);

} // namespace Jahreslohnzettel
