#pragma once
// The work-and-pay confirmation the employer owes the health insurer when an employee claims
// sickness benefit (record type 70, class "AK") or maternity benefit (75, class "AW"), without the
// window: what the window loads for the chosen employment, the inputs of its two pages, the rules
// that enable their queue buttons, the record as a pure function of all that, and its queuing in
// the outbox (socialinsurance/Datenausgabe) in place of an older confirmation of the same kind
// that still waits there.
#include "socialinsurance/Datenausgabe.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>

class Datenbank;

namespace Entgeltbestaetigung {

enum class Art { Krankengeld = 0, Wochengeld = 1 };
constexpr int16_t kSatzartKrankengeld = 70;
constexpr int16_t kSatzartWochengeld = 75;
int16_t Satzart(Art art);
int32_t Gruppe(Art art);  // 3 "AK", 4 "AW"

inline const QString kTitel = QStringLiteral("Arbeits- und Entgeltbestätigungen");
inline const QString kTitelFuer = QStringLiteral("Arbeits- und Entgeltbestätigung für ");
inline const QString kOhneKrankenkasse = QStringLiteral(
    "Für diesen Dienstnehmer (ohne Krankenkassenzugehörigkeit) können Sie keine Entgeltbestätigungen ausfertigen");
inline const QString kVorgemerkt = QStringLiteral(
    "Die vorgemerkte Meldung können Sie über Menü 'Laufend', Zeile 'Krankenkassenmeldungen' für ELDA erstellen!");
inline const QString kLabelBetrag = QStringLiteral("Betrag ohne SZ abzügl. SV und Lohnsteuer:");
inline const QString kLabelFreierDienstvertrag = QStringLiteral("Arbeitsverdienst Arbeitslohn ohne Sachbez.:");

// The field hints by number (0 is the empty hint; a number without hint gives "").
QString Hinweis(int nummer);

// Free service contracts: the employment kinds 12 to 15.
bool IstFreierDienstvertrag(int beschaeftigungsart);
// Kinds 21 and 22 have no health-insurance membership: no confirmation.
bool OhneKrankenkasse(int beschaeftigungsart);

// ---- The chosen employment, as the window loads it
struct Auswahl {
    int16_t dnNummer = 0;
    uint8_t beschaeftigungNummer = 0;
    uint8_t beschaeftigungsart = 0;
    QDate kuendigungVon, kuendigungBis;  // notice-period compensation of the year
    QDate urlaubVon, urlaubBis;          // holiday compensation of the year
    std::array<QString, 3> textSachbezug;
    std::array<QString, 3> pflichtenSachbezug;  // two characters: tax, social insurance
};

// The three reads of the load, all bound: the kind of the employment's last stored run (the
// index's kind `artAusIndex` when there is none or it is Null), the benefits in kind of the master
// data (Null reads as empty), and the compensation periods of the year's runs in month order, a
// later month replacing an earlier one. Throws DatenbankFehler.
Auswahl Laden(Datenbank& db, int16_t dnNummer, uint8_t beschaeftigungNummer, int jahr, uint8_t artAusIndex);

// ---- The inputs of the two pages, as typed
struct Krankengeld {
    bool krankheit = true;  // optKrankheit, else optUnfall
    QString letzterArbeitstag, vollesEntgeltBis;
    bool trinkgeld = false, provision = false;
    QString provisionArt;                       // txtProvision
    std::array<QString, 4> bezugAb, bezugBis, bezug;  // rows 0 to 3
    std::array<QString, 3> teilentgeltAb, teilentgeltBis, prozent;  // rows 1 and 2
    std::array<QString, 6> vorerkrankungAb, vorerkrankungBis;       // rows 1 to 5
    QString anspruchInWochen;
    bool arbeitsjahr = false, kalenderjahr = false;
    bool arbeitstage = false, kalendertage = false;
};
struct Wochengeld {
    QString letzterArbeitstag, urlaubAb, urlaubBis, entgeltVon, entgeltBis, entgeltDreiMonate, sachbezug;
    bool sachbezugWeiter = false;
    QString bis0, bis1;
    bool gesetzlich = true, vertraglich = false;
    std::array<QString, 5> unterbrechungAb, unterbrechungBis;  // rows 1 to 4
};

// ---- The rules of the pages
// The to-date of a row is enabled when its from-date's year is at least the payroll year minus 3.
bool BisFreigeben(const QString& ab, int jahr);
// The value of a row is enabled when its to-date lies at most 200 days after the from-date (an
// empty or unreadable date counts as day 0).
bool WertFreigeben(const QString& bis, const QString& ab);
// The to-date keeps the focus while it holds a date before its from-date (an empty one passes).
bool BisVorAb(const QString& bis, const QString& ab);
// The to-date of an interruption keeps the focus while it lies more than 200 days after the from.
bool MehrAls200Tage(const QString& bis, const QString& ab);
// "&Meldung erstellen" of each page.
bool KrankengeldFreigabe(const Krankengeld& k, int jahr);
bool WochengeldFreigabe(const Wochengeld& w, int jahr);

// ---- What the record takes of the employee's master data
struct Stammwerte {
    QString einstellungen, plz, ort, strasse, versicherungsnummer, funktion, titel;
    QString austrittsgrund, lehrzeitende, lehrzeitdauerUndGruppe, uzwrSonstiges;
    QString blz, kontonummer, uzAnspruch, wrAnspruch, krankenkasse, kontonummerKrankenkasse, landeskennzeichen;
    QString zuname, vorname;
    int betrieb = 0;  // the employee's firm
    QString firmenname, firmaTelefon;
    QDate eintritt, austritt;  // first entry, last exit of the employment (null: open)
    bool beendet = false;      // exit set and the code of its period 0
    QString beschaeftigung;    // "1" worker, "2" white-collar, "4" apprentice
};
// From the employee index and the firm arrays for employment `beschaeftigungNummer` (0: the last
// period's); the apprentice look-up uses the payroll month and year.
Stammwerte StammwerteLesen(int16_t dnNummer, uint8_t beschaeftigungNummer, uint8_t beschaeftigungsart);

// Working days Monday to Sunday from characters 80 to 86 of the settings: a character whose
// numeric value is 0 (or a missing one) is a free day.
std::array<bool, 7> Arbeitstage(const QString& einstellungen);
// "0000/dd.mm.yyyy/hhmm".
QString Referenz(int dnNummer, const QDateTime& jetzt);

// The record, `satzlaenge` characters (of class 3 or 4, gEldaSatzlaenge), positions 1 to 20 blank.
QString Satz(Art art, const Krankengeld& k, const Wochengeld& w, const Auswahl& a, const Stammwerte& s,
             const QDateTime& jetzt, int satzlaenge);
// The outbox row of the record: firm `betrieb` unless it is 0 (then the employee's), name cut to
// 35 characters and waiting, month and year 0.
Datenausgabe::Zeile Ausgabezeile(Art art, const Auswahl& a, const Stammwerte& s, const QString& satz, int16_t ordner,
                                 int16_t betrieb);

// Queues the row: refused in the trial copy (OrvMeldung, nothing done); then in one transaction of
// the general database the waiting rows of the same folder, employee and record type are removed
// (sent ones stay) and the row is added. A failure leaves the outbox as it was (DatenbankFehler).
// Returns the new row's ID.
int32_t ZeileVormerken(const Datenausgabe::Zeile& z);

} // namespace Entgeltbestaetigung
