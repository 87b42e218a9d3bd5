#pragma once
// One employee's row of `Stammdaten` as a typed value: a member per column in the table's order,
// read from a query's record and written through one prepared INSERT and one UPDATE whose column
// lists come from the folder schema, so the struct and the table cannot drift apart unnoticed.
// Amounts are double, dates QDate (a null date is the stored zero date, "none"), Yes/No bool.
#include "data/Datenbank.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>

#include <array>
#include <optional>
#include <variant>

struct StammdatenZeile {
    int ID = 0;
    int Betrieb = 0;
    int DNNummer = 0;
    int BeschaeftigungNummer = 0;
    QString Vermerk;
    QString Zuname;
    QString Vorname;
    QString Titel;
    QString Strasse;
    QString Landeskennzeichen;
    QString PLZ;
    QString Ort;
    int Staat = 0;
    QString Telefon;
    QString EMail;
    QString Versicherungsnummer;
    QString Funktion;
    QString Bank;
    int BLZ = 0;
    QString Kontonummer;
    double Ueberweisungsbetrag = 0;
    double UeberweisungsbetragSZ = 0;
    QString TextZahlung;
    int MonatZahlung = 0;
    double Gehalt = 0;
    QString Lohnarten;
    double NeuerBezug = 0;
    QDate NeuerBezugAb;
    double KVLohn = 0;
    double Stundensatz = 0;
    double BasisUeberstunden = 0;
    double BasisMehrarbeit = 0;
    double ProzentsatzMehrarbeit = 0;
    double SonstigeUeberstunden = 0;
    double DavonSteuerpflichtig = 0;
    double DavonSteuerfrei = 0;
    int SVGruppe = 0;
    int Krankenkasse = 0;
    QString KontonummerKrankenkasse;
    QString VorschlaegeLohnarten;
    QString Einstellungen;
    int Beschaeftigungsart = 0;
    QString WieVerwandt;
    QString WieBeteiligt;
    double StundenMonatlich = 0;
    int PLZArbeitsort = 0;
    QString Arbeitsort;
    double Pendlerfreibetrag = 0;
    QDate PendlerfreibetragBis;
    QString JahresueberschreitendeEintragungen;
    double Familienbeihilfe = 0;
    double Kinderabsetzbetrag = 0;
    double BRU = 0;
    double Gewerkschaft = 0;
    double UZAnspruch = 0;
    double WRAnspruch = 0;
    QString UZWRSonstiges;
    double BasisSZBerechnung = 0;
    double VorbezuegeFreiwilligeAbfindungen = 0;
    QString VersNrAngehoeriger;
    QString Text;
    double EinbehaltBetrag0 = 0;
    QDate EinbehaltBis0;
    double EinbehaltBetrag1 = 0;
    QDate EinbehaltBis1;
    double EinbehaltBetrag2 = 0;
    QDate EinbehaltBis2;
    QString EinbehaltText2;
    double EinbehaltBetrag3 = 0;
    QDate EinbehaltBis3;
    QString EinbehaltText3;
    QString TextSachbezug0;
    double BetragSachbezug0 = 0;
    QString PflichtenSachbezug0;
    QString TextSachbezug1;
    double BetragSachbezug1 = 0;
    QString PflichtenSachbezug1;
    QString TextSachbezug2;
    double BetragSachbezug2 = 0;
    QString PflichtenSachbezug2;
    QDate Eintrittsdatum;
    QDate Austrittsdatum;
    QString Unterbrechungen;
    QString FallweiseBeschaeftigt;
    int MonatFallweise = 0;
    QString LehrzeitdauerUndGruppe;
    QDate Lehrzeitende;
    QString Ansprueche;
    int Vordienstzeiten = 0;
    int Austrittsgrund = 0;
    QString Kollektivvertrag;
    int MalusMonat = 0;
    int MalusJahr = 0;
    double BetragMalus = 0;
    double AltersteilzeitLohnausgleich = 0;
    double AltersteilzeitSVVorher = 0;
    double AltersteilzeitSZVorher = 0;
    QString Diverses;
    int ID_Arbeitsstaette = 0;
    double ProzentsatzTZMehrarbeit = 0;
    bool Landarbeiterkammerumlage = false;

    bool operator==(const StammdatenZeile&) const = default;
};

namespace StammdatenZeilen {

inline constexpr int kSpaltenAnzahl = 101;

// A member of the row, in column order.
using Feldzeiger = std::variant<int*, double*, QString*, QDate*, bool*>;
std::array<Feldzeiger, kSpaltenAnzahl> Felder(StammdatenZeile& z);

// The row from a record of "SELECT * FROM Stammdaten" (or a narrower column list): Null and a
// column the record lacks read as the empty text, 0, no date or No.
StammdatenZeile AusDatensatz(const QSqlRecord& datensatz);

// The start values of a new row for the employee number: "1" for never settled, eighteen "0" as
// pay-type suggestions, entitlements "1<>", the options with "11" at positions 66 and 67, the
// eleven empty fields of `Diverses`; everything else empty or 0.
StammdatenZeile NeueZeile(int dnNummer);

// The first column whose text is longer than the schema allows, or whose whole number lies outside
// its type; empty when the row fits.
std::optional<QString> ErsteUngueltigeSpalte(const StammdatenZeile& z);

// Writes the row as a new one (every column but `ID`) and returns its `ID`; the row is checked
// first, and a row that does not fit is refused with DatenbankFehler before anything is written.
int Einfuegen(Datenbank& db, const StammdatenZeile& z);
// Writes every column but `ID` into the row with `z.ID`; checked first as Einfuegen. Returns the
// number of rows changed (0 when no row has that ID).
int Aktualisieren(Datenbank& db, const StammdatenZeile& z);

} // namespace StammdatenZeilen
