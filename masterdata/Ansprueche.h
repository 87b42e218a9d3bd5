#pragma once
// An employee's yearly entitlements to sick leave, accident leave, doctor and authority visits,
// vacation and partial pay per employment (`Stammdaten.Ansprüche`), and the five entitlement
// options at positions 70 to 74 of his option text: loaded into a table by kind and year with the
// years without a record filled from the nearest earlier one, written back as the times window
// saves one year, and stored in one transaction under the folder's write lock.
#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace Ansprueche {

inline constexpr int kLetztesJahr = 2050;
inline constexpr int kErstesErfassbaresJahr = 2001;

// Kinds of the table: 0 sick leave, 1 accident, 2 doctor/authorities, 3 vacation, 4 partial pay.
using Werte = std::array<double, 5>;

// A row of the entitlement grid: the year as stored, then sick leave, accident, doctor/authorities,
// partial pay and vacation (the grid's column order).
struct Rasterzeile {
    QString jahr;
    std::array<double, 5> spalten{};
    bool operator==(const Rasterzeile&) const = default;
};

struct Tabelle {
    std::vector<Werte> anspruch = std::vector<Werte>(kLetztesJahr + 1, Werte{});  // Anspruchstabelle
    std::vector<QDate> beginn = std::vector<QDate>(kLetztesJahr + 1);            // Anspruchsbeginn
    int erstesJahr = 0;                                                           // ErstesAnspruchsjahr
    double vortrag = 0;                                                           // UrlaubVortrag
    std::vector<Rasterzeile> zeilen;
};

// The records of the stored text that readers use: the parts before the final ">", each longer
// than 10 characters, as they stand.
std::vector<QString> Datensaetze(const QString& text);

// Loads the records of employment `beschaeftigungNummer` whose year is not before the year of the
// first entry; vacation's entitlement year starts on 1 January by calendar year, else on the
// entry's day and month (29 February rolling into 1 March). Years up to `programmjahr` without
// values take them from the nearest earlier year. A record year outside 0 to 2050 is skipped.
Tabelle AnspruecheLaden(const QString& text, int beschaeftigungNummer, const QDate& eintritt, bool urlaubKalenderjahr,
                        int programmjahr);

// What the entitlement page saves.
struct Eingabe {
    int beschaeftigungNummer = 0;
    QString jahr;  // txtAnspruchAb as typed
    double krankheit = 0, unfall = 0, arztBehoerden = 0, urlaub = 0, teilentgelt = 0, vortrag = 0;
    bool loeschen = false;  // chkAnsprücheLöschen
};
inline const QString kNichtVollstaendig = QStringLiteral("Sie haben die Felder nicht vollständig ausgefüllt");
// True when the save must be refused as incomplete (a year from 2001 on, not deleted, and sick
// leave, accident, doctor/authorities and vacation all 0).
bool Unvollstaendig(const Eingabe& e);
QString UnrichtigesJahrText(int programmjahr);
// True when a typed year must be refused: below 2001, above the program year or before the year
// of the employment's first entry.
bool JahrUnrichtig(int jahr, int programmjahr, const QDate& eintritt);

// The new entitlement text: the records of other employments as they were, then this employment's
// records in ascending year from 2001 to the program year, the year being saved replaced (or
// removed when deleting). A year saved before this employment's first stored one takes over that
// record's carried-over vacation unless one was typed, and the former first record keeps 0.
QString AnspruecheSchreiben(const QString& alt, const Eingabe& e, int programmjahr);

struct Optionen {
    bool krankheitKalenderjahr = false;  // 70
    bool urlaubKalenderjahr = false;     // 71
    bool urlaubInStunden = false;        // 72
    bool anspruch = false;               // 73 chkAnspruch
    bool nurArbeitstage = false;         // 74 chkNurArbeitstage
    bool operator==(const Optionen&) const = default;
};
Optionen OptionenAus(const QString& einstellungen);
// The option text with positions 70 to 74 set; a shorter text is padded with "0" first.
QString OptionenSetzen(const QString& einstellungen, const Optionen& o);

struct Gespeichert {
    QString ansprueche;
    QString einstellungen;
};
// Reads the employee's row and writes the new entitlement text and option text in one
// transaction under the folder's write lock, then rebuilds his entry of the employee index and
// raises the employee-data counter. False when the lock was refused (nothing written). An error
// of the database is thrown on with nothing written.
bool AnspruecheSpeichern(int dnNummer, const Eingabe& e, const Optionen& o, int programmjahr, Gespeichert* ergebnis = nullptr);

} // namespace Ansprueche
