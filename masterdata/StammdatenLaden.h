#pragma once
// The decisions of loading an employee into the employee window, without the window: whether and
// in which months of the payroll year he was settled, whether a re-entry is possible or the last
// re-entry may be removed, whether his dates lie in another year and are locked, whether he may be
// deleted, and the provision start stored for his current employment.
#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class Datenbank;
struct StammdatenZeile;

namespace StammdatenLaden {

// One payroll-account row of the payroll year: employment number and month.
struct Abrechnungszeile {
    int beschaeftigungNummer = 0;
    int monat = 0;
    bool operator==(const Abrechnungszeile&) const = default;
};
struct Abrechnungsstand {
    bool abgerechnet = false;               // any payroll account of any year
    std::vector<Abrechnungszeile> zeilen;   // the payroll year's rows, at most 40, as read
};
inline constexpr size_t kAbrechnungszeilenMax = 40;
Abrechnungsstand AbrechnungsstandLesen(Datenbank& db, int dnNummer, int abrechnungsjahr);

// A listed employment period (the rows of fgrUnterbrechungen).
struct Periode {
    int nummer = 0;
    QDate eintritt;
    QDate austritt;  // null while open
};
// The listed periods of a stored text: the parsed periods with an employment number (the period
// globals are filled as for the load).
std::vector<Periode> PeriodenListen(const QString& unterbrechungen);

// The rows of fgrUnterbrechungen (number, entry, exit or empty, "J" or empty, continued flag, TAB
// between) and the last known day of employment: the stored exit, without one the entry of the
// last listed period.
struct Periodenzeilen {
    std::vector<QString> zeilen;
    QDate letztesBeschaeftigungsdatum;
};
Periodenzeilen PeriodenZeilenLesen(const QString& unterbrechungen, const QDate& austritt);

// "Wiedereintritt löschen": at least two listed periods, no payroll row of the year in the last
// one, and the stored exit (else the entry) in the payroll year.
bool WiedereintrittLoeschenMoeglich(const std::vector<Periode>& perioden, const std::vector<Abrechnungszeile>& zeilen,
                                    int beschaeftigungNummer, const QDate& eintritt, const QDate& austritt,
                                    int abrechnungsjahr);
// "Wiedereintritt", for an employee who has left (none otherwise): possible when he left in an
// earlier year or his exit month of the current employment is settled.
std::optional<bool> WiedereintrittMoeglich(const QDate& austritt, const std::vector<Abrechnungszeile>& zeilen,
                                           int beschaeftigungNummer, int abrechnungsjahr);
// Dates of another year: an exit after the payroll year or an entry more than a year after it
// lock both dates and both re-entry boxes.
bool AndereJahreGesperrt(const QDate& eintritt, const QDate& austritt, int abrechnungsjahr);
// The delete button: never settled and not a sample employee.
bool LoeschenErlaubt(bool abgerechnet, int dnNummer);

// The provision item of the current employment from Diverses field 2 as stored ("M" and items):
// its start, and its daily basis when above 10 cents.
struct MVDaten {
    QDate beginn;
    std::optional<double> basis;
    bool operator==(const MVDaten&) const = default;
};
std::optional<MVDaten> MVDatenLesen(const QString& diversesFeld2, int beschaeftigungNummer);

// ---- What the load writes into the window, from the stored row

struct Ladekontext {
    int abrechnungsjahr = 0;
    QString firmenEinstellungen;                       // gFirmenEinstellungen of the employee's firm
    bool kostenstellenAktiv = false;                   // mKostenstellenAktiv = -1
    std::function<QString(int)> kostenstelleName;      // gKostenstellen
    std::function<QString(int)> lohnartBezeichnung;    // gLohnartBezeichnung
};

struct Kostenstellenzeile {
    int nummer = 0;
    QString name;
    double prozent = 0;
    bool operator==(const Kostenstellenzeile&) const = default;
};
struct Kaestchen {
    int wert = 0;
    bool aktiv = true;
    bool sichtbar = true;
    bool operator==(const Kaestchen&) const = default;
};
struct Lohnartzeile {
    QString lohnart;  // as stored
    QString bezeichnung;
    double menge = 0;
    double epreis = 0;
    bool operator==(const Lohnartzeile&) const = default;
};

// The values whose rules lie in the load (the plain copies of columns are the window's). Fields
// left as they are by the load are none.
struct Formularwerte {
    std::vector<Kostenstellenzeile> kostenstellen;  // only with cost centres in use; by number when more than one
    QDate anmeldungFamilienhospiz, abmeldungFamilienhospiz;
    QString entgeltFamilienhospiz;
    QString staat;                       // "000"
    bool ueberweisung = false;           // optZahlung(0) selected (a bank code is stored)
    bool neuerBezugAktiv = false;
    std::optional<bool> stundensatzAktiv;
    std::optional<bool> davonAktiv;      // txtDavonSteuerpflichtig, txtDavonSteuerfrei
    double zukunftssicherung = 0;
    int zukunftssicherungSVPflichtig = 0;
    std::array<Kaestchen, 11> sv{};      // chkSV(0..10)
    bool abfertigungNeu = false, dv = false, dnNichtAnzeigen = false, ferialpraktikant = false;
    bool datenGesperrt = false;          // "DV bleibt aufrecht": entry and exit date disabled
    bool fallweiseAktiv = false;
    QString beschaeftigungsart;          // "00"
    Kaestchen lku{0, true, false};       // chkLKU
    QString ferialBeschriftung;          // caption of chkSV(2); empty: it and chkFerialpraktikant hidden
    int mitDGVerheiratet = 0, tabakMonopolGesetz = 0;
    QString herrFrau;
    int lehrlingAnspruchHilfsarbeiterlohn = 0;
    QString sachbezugTage, entgeltFaellig;
    std::array<int, 7> tage{};
    int teilzeit = 0;
    std::array<int, 8> steuern{};        // chkSteuern(0..7)
    bool ecardKnopf = true;              // cmdEcard shown
    Kaestchen steuern8{0, true, false};  // chkSteuern(8), shown for kinds 4, 7, 24 and 26
    QString lohnsteuerProzentsatz;       // only with a fixed rate
    int gemeinde = 0;
    int artExekution = 0;
    QString personenExekution;           // enabled when a garnishment is chosen
    QString notizen;
    QString monateSZ;
    bool szBeruecksichtigenAktiv = true;
    bool monatsbezug = false;
    int wrLetzteSZImJahr = 0, lohnartenBeruecksichtigen = 0, ueberstundenBeruecksichtigen = 0;
    QString uzAutomatisch, wrAutomatisch;
    int lehrzeitdauer = 0;
    bool lehrzeitGespeichert = false;    // the length options are disabled, the stored one chosen
    bool altersteilzeitZeigen = false;
    std::optional<std::array<double, 2>> ueberstundenpauschale;
    std::vector<Lohnartzeile> lohnarten;  // at most three
    std::optional<MVDaten> mv;           // only with chkAbfertigungNeu ticked
};
Formularwerte FormularwerteLesen(const StammdatenZeile& z, const Ladekontext& k);

// The payroll year's entry as the load shows it: the amounts, the e-card persons and the relatives
// (from the year's piece, or the last earlier one). Parses through the year-entry routine, so the
// year-entry globals describe this employee afterwards.
struct Jahresdaten {
    double freibetrag = 0, kirchenbeitraege = 0, vorbezuegeLohn = 0, vorbezuegeSZ = 0;
    std::optional<double> vorbezuegeFreiwilligeAbfindungen;  // from 2005
    std::array<int, 3> ecard{};                 // chkEcard(0..2); set only when the e-card data apply
    QString monatEcard;                         // txtMonatEcardAbrechnung
    std::array<QString, 3> nameEcard, versNrEcard;  // index 1 and 2
    struct Angehoeriger {
        QString versicherungsnummer, name, art;
        bool operator==(const Angehoeriger&) const = default;
    };
    std::vector<Angehoeriger> angehoerige;      // fgrAngehörige
    bool angehoerigeVorhanden = false;          // mAngehoerigeVorhanden = -1
    bool alleinverdiener = false;               // chkSteuern(0) ticked, chkLöschenAngehörige enabled
};
Jahresdaten JahresdatenLesen(const QString& jahresueberschreitend, int dnNummer, int abrechnungsjahr);

} // namespace StammdatenLaden
