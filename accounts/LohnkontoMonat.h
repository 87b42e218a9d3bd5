#pragma once
// One month of an employee's payroll account in memory, and the same summed over all his
// employments of the month. Plain value records: one member per column of the table
// `Lohnkonten`, named as the column (C++ spelling: ä->ae, ö->oe, ü->ue, ß->ss), with the pay
// lines of the column `Lohnarten` spread into slots by pay-type number and the overtime rates
// derived from the overtime bases.
//
// Every amount is a double: single precision would lose cents above 131,072; the table keeps
// REAL columns, so nothing is cut on the way.
// Whole numbers are int (the store checks the column's range), dates are QDate (a null QDate is
// "no date", the stored serial 0).
//
// The months of a year are held as an array of thirteen records indexed by the month number;
// element 0 exists and is never filled.
#include <QDate>
#include <QString>
#include <array>

namespace lohnkonto {

constexpr int AnzahlFreieLohnarten = 9;   // the user's own pay lines (pay types 1 to 59)
constexpr int AnzahlStundenarten = 9;     // pay lines 100 to 108
constexpr int AnzahlUeberstundenarten = 6; // pay lines 200 to 205
constexpr int AnzahlZusatzzeilen = 11;    // pay lines 300 to 310
constexpr int AnzahlSachbezuege = 3;      // pay lines 400 to 402
constexpr int AnzahlTeilentgelte = 2;     // pay lines 500 and 501
constexpr int AnzahlEinbehalte = 6;

// Slots of the hour kinds (pay line 100 + slot).
enum Stundenart : int {
    Normalstunden = 0, Urlaubsentgelt = 1, Krankheit = 2, Unfall = 3, ArztBehoerden = 4,
    Schlechtwetter = 5, DiffSchlechtwetter = 6, Zeitausgleich = 7, Teilentgelt50 = 8,
};

// Slots of the overtime kinds (pay line 200 + slot).
enum Ueberstundenart : int {
    Ueb50 = 0, Ueb100Pflichtig = 1, Ueb200Pflichtig = 2, Ueb100Frei = 3, Ueb200Frei = 4,
    UebSonstige = 5,
};

// Slots of the additional account lines (pay line 300 + slot).
enum Zusatzzeile : int {
    Nachzahlung = 0,            // 300 "Nachzlg./Vergleichss."
    AuslandBis1Monat = 1,       // 301 "Auslandstätigkeit"
    AuslandUeber1Monat = 2,     // 302 "Auslandstätigkeit nach § 3"
    Par3Abs15 = 3,              // 303 "§ 3 / 15"
    UebrigePar3 = 4,            // 304 "§ 3 übrige"
    SZAuslandstaetigkeit = 5,   // 305 column `SZAuslandstätigkeit`
    Familienbeihilfe = 6,       // 306 column `Familienbeihilfe`
    Kinderabsetzbetrag = 7,     // 307 column `Kinderabsetzbetrag`
    UeberstundenpauschaleFrei = 8,       // 308
    UeberstundenpauschalePflichtig = 9,  // 309
    SZAnteilInsolvenz = 10,     // 310
};

// The members both records share. The order is that of the month record; the columns that the
// month record of the accounts view does not list (identity, tax office, re-roll and foreign-pay
// details, ...) follow at the end, so that every column of `Lohnkonten` has its member.
struct LohnkontoFelder {
    double Gehalt = 0;
    double Lohnausgleich = 0;             // pay line 510
    double AnzahlStunden = 0;
    double BasisUeberstunden = 0;
    double BasisMehrarbeit = 0;
    double ProzentsatzMehrarbeit = 0;
    double BasisSoUebSt = 0;
    double DavonFrei = 0;
    int SVTage = 0;                       // a stored -1 is held as 0
    int Lohnsteuertage = 0;               // column `LohnsteuerTage`

    // The user's own pay lines, in the order of the list.
    std::array<int, AnzahlFreieLohnarten> LohnartNummer{};   // 0 = empty line
    std::array<double, AnzahlFreieLohnarten> LohnartMenge{};
    std::array<double, AnzahlFreieLohnarten> LohnartSatz{};
    std::array<double, AnzahlFreieLohnarten> LohnartBetrag{};

    // Pay lines 100 to 108.
    std::array<double, AnzahlStundenarten> StundenMenge{};
    std::array<double, AnzahlStundenarten> StundenSatz{};
    std::array<double, AnzahlStundenarten> StundenBetrag{};

    // Pay lines 200 to 205. While a month is computed the slot holds the hours typed for the
    // overtime kind; the store writes it as the pay line's second field.
    std::array<double, AnzahlUeberstundenarten> UeberstundenBetrag{};
    // Per overtime kind the liable part of the hourly rate and the tax-free surcharge per hour
    // (no column: derived from the overtime bases, see UeberstundensaetzeAbleiten).
    std::array<double, AnzahlUeberstundenarten> UeberstundenSatzPflichtig{};
    std::array<double, AnzahlUeberstundenarten> UeberstundenSatzFrei{};

    double MehrarbeitFrei = 0;
    double MehrarbeitPflichtig = 0;
    double StundenMehrarbeit = 0;
    double MehrarbeitTZPflichtig = 0;
    double StundenTZMehrarbeit = 0;
    double ProzentsatzTZMehrarbeit = 0;

    // Pay lines 300 to 310; slots 5, 6 and 7 are also the columns `SZAuslandstätigkeit`,
    // `Familienbeihilfe` and `Kinderabsetzbetrag`.
    std::array<double, AnzahlZusatzzeilen> ZusatzBetrag{};

    // Pay lines 500 ("Teilentgelt SV-pfl.") and 501 ("Teilentgelt SV-frei"); days of slot 1 are
    // also the column `TageTeilentgelt`.
    std::array<double, AnzahlTeilentgelte> TeilentgeltBetrag{};
    std::array<int, AnzahlTeilentgelte> TeilentgeltTage{};

    double UnbezahlterUrlaub = 0;
    std::array<double, AnzahlSachbezuege> SachbezugBetrag{};      // pay lines 400 to 402
    std::array<QString, AnzahlSachbezuege> PflichtenSachbezug{};  // columns PflichtenSachbezug0..2

    int SVGruppe = 0;
    int Wirkliche_SVGruppe = 0;
    int Krankenkasse = 0;
    QString KrankenkasseKontonummer;
    int Beschaeftigungsart = 0;
    QString Einstellungen;
    bool Landarbeiterkammerumlage = false;

    std::array<double, AnzahlEinbehalte> EinbehaltBetrag{};  // columns EinbehaltBetrag0..5
    std::array<QString, AnzahlEinbehalte> EinbehaltText{};   // columns EinbehaltText0..5

    double Krankenscheingebuehren = 0;
    double Ecard = 0;
    double Gewerkschaft = 0;
    double BRU = 0;
    double Pendlerfreibetrag = 0;
    double Freibetragsbescheid = 0;
    double Landarbeiterfreibetrag = 0;
    double UZ = 0;
    double WR = 0;
    double sonstigeSZ = 0;
    QString TextSonstigeSZ;
    double Urlaubsabloese = 0;
    double Jubilaeumsgeld = 0;
    double einmaligePraemie = 0;
    double normaleSZBrutto = 0;           // column `NormaleSZBrutto`
    double Urlaubsentschaedigung = 0;
    double Kuendigungsentschaedigung = 0;
    QDate KuendigungsentschaedigungBis;
    QDate UrlaubsentschaedigungBis;
    double SZAnteilKuendigungsentschaedigung = 0;
    double SZAnteilUrlaubsentschaedigung = 0;
    double freiwilligeAbfindung = 0;
    double Abfertigung = 0;
    double Diensterfindung = 0;
    double Freibetrag = 0;
    double SechstelNormaleSZBenutzt = 0;
    double FreiwilligeAbfindungenBenutzt = 0;
    double zusSechstelBenutzt = 0;
    double zuSVlfd = 0;                   // column `zuSVLfd`
    double zuLohnNormaleSZ = 0;
    double zuLohnFreiwilligeAbfindungen = 0;
    double zuLohnZusSechstel = 0;
    double SVMindertBemessungLohnsteuerLfd = 0;  // column `SVMindertBemessungLohnsteuerlfd`
    double BemessungSVSZ = 0;
    double AkontoSZ = 0;
    double FuerSechstel = 0;
    double AktuellesSechstel = 0;
    double BruttoLfd = 0;
    double BruttoSZ = 0;
    double BemessungSVlfd = 0;
    double BemessungSVVorher = 0;
    double BemessungLohnsteuerLfd = 0;
    double SVLfd = 0;
    double LohnsteuerLfd = 0;
    double LohnsteuerAufrollung = 0;
    QString Aufrollung;
    double SVSZ = 0;
    double LohnsteuerNormaleSZ = 0;
    double LohnsteuerAbfindungen = 0;
    double LohnsteuerDiensterfindung = 0;
    double LohnsteuerAbfertigung = 0;
    double Netto = 0;
    double NettoSZ = 0;
    double BemessungSchlechtwetter = 0;
    double SachbezugSVPflichtig = 0;
    double SachbezugLohnsteuerpflichtig = 0;
    double UeberstundenFrei = 0;          // column `ÜberstundenFrei`
    double UeberstundenPflichtig = 0;     // column `ÜberstundenPflichtig`
    double SteuerfreieZuschlaege = 0;
    double Paragraph3 = 0;
    double Paragraph26 = 0;
    double Auslandstaetigkeit = 0;
    double LohnartenSteuerpflichtig = 0;
    double BemessungDZ = 0;
    double BemessungDB = 0;
    double BemessungKommunalsteuer = 0;
    double BemessungKammerumlage = 0;
    double BemessungLandarbeiterkammerumlage = 0;
    double BemessungWB = 0;
    double BemessungIESG = 0;
    double BemessungNachtschicht = 0;
    double BemessungDifferenzSchlechtwetter = 0;
    double UBahn = 0;
    QString DiverseDaten;
    double BasisSZBerechnung = 0;
    double Mitarbeitervorsorgebeitrag = 0;  // the MV base of running pay of the month
    double ALVRueckverrechnung2007 = 0;
    QString ProgrammVersion;
    int WerktageUE = 0;
    double N25a_Lfd = 0;
    double N25b_Lfd = 0;
    double N25c_Lfd = 0;
    double N25a_SZ = 0;
    double N25b_SZ = 0;
    double N25c_SZ = 0;

    // Further columns of the row.
    int ID = 0;
    int StammdatenID = 0;
    int DNNummer = 0;
    int Betrieb = 0;
    int Jahr = 0;
    int Monat = 0;
    int BeschaeftigungNummer = 0;
    int DNGruppe = 0;
    QString GemeindeKontonummer;
    int Finanzamt = 0;
    int Steuernummer = 0;
    int SVGruppeVorher = 0;
    double PendlerfreibetragAufrollung = 0;
    double FreibetragsbescheidAufrollung = 0;
    double SVAuslandstaetigkeit = 0;
    double SVSZAuslandstaetigkeit = 0;
    double FreiesFuenftel = 0;
    double SVausFreiemFuenftel = 0;
    double SVAusKuendigungsentschaedigung = 0;
    double SVAusPraemienUndUA = 0;
    double BemessungTeilentgelt = 0;
    double SVBemessungLfdJahresueberschreitend = 0;
    double SVBemessungSZJahresueberschreitend = 0;
    int DNArt = 0;
    double SVLohnausgleich = 0;
    double VomDGUebernommeneSVBeitraege = 0;
    double MVBemessungJahresueberschreitend = 0;

    bool operator==(const LohnkontoFelder&) const = default;
};

} // namespace lohnkonto

// One month of one employment.
struct LohnkontoMonat : lohnkonto::LohnkontoFelder {
    // Kind of the stored run, one digit: "1" running pay, "2" running pay with special payments,
    // "3" special payments only, "4" running pay after a separate special-payment run.
    QString Bearbeitungsart;

    bool operator==(const LohnkontoMonat&) const = default;
};

// One month summed over all employments of the employee: the same members without the run
// kind. Which members are sums and which come from one row is the summing loader's business.
struct LohnkontoMonatSumme : lohnkonto::LohnkontoFelder {
    bool operator==(const LohnkontoMonatSumme&) const = default;
};

// Twelve months, indexed by the month number 1 to 12; element 0 stays empty.
using LohnkontoJahr = std::array<LohnkontoMonat, 13>;
using LohnkontoSummeJahr = std::array<LohnkontoMonatSumme, 13>;

namespace lohnkonto {

// Sets the overtime rates of a month from its overtime bases, as the payroll run and the loader
// both do: per kind the liable part and the tax-free surcharge per hour (multiples and the half
// rounded to cents).
void UeberstundensaetzeAbleiten(LohnkontoFelder& m);

} // namespace lohnkonto
