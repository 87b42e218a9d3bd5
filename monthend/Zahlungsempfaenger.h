#pragma once
// The payees of a month's net pay for the bank-transfer window: every employee whose payment
// history (masterdata/Zahlungsverlauf) holds an amount of the month still to be paid, by transfer
// (a sort code in the master data) or in cash (sort code 0), with the options of the window.
// Also what the later steps of the transfer take from the list: the open amounts and each payee's
// bank account (`OffeneBetraege`), the sum of the marked rows and the marks.
#include "masterdata/Firmenbanken.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class Datenbank;

namespace Zahlungsempfaenger {

enum class Liste : uint8_t { Ueberweisung = 0, Bar = 1 };
enum class Gruppe : uint8_t { Alle, Arbeiter, Angestellte };

struct Optionen {
    bool nurLaufend = false;   // chkAbrechnungen "nur lfd.Abr. anzeigen"
    bool nurSZ = false;        // chkNurSZ "nur SZ-Abrechnungen anzeigen "
    bool alleDN = false;       // chkAlleDN "nicht abger. DN anzeigen (z.B. f. Akonto)"
    bool akonto = false;       // chkAkonto "bei nicht abgerechneten DN Akonto aus Stammdaten lesen"
    bool wiederholen = false;  // chkWiederholen "Beträge lt. Nettoliste einlesen"
    Gruppe gruppe = Gruppe::Alle;
};

// The payroll year, the current payroll month and the firm (0 = every firm) the list is read for.
struct Rahmen {
    int jahr = 0;
    int abrechnungsmonat = 0;
    int betrieb = 0;
    static Rahmen Aktuell();  // gAbrechnungsjahr, gAbrechnungsmonat, gBetrieb
};

// What the list read of one listed employee, kept for the marking and the payment-order run.
struct Empfaengerdaten {
    std::array<double, 2> offen{};    // to pay now: 0 the special payment, 1 the running pay
    // Fields 4 and 5 of the month's entry when the list was read (0 without an entry), so that a
    // marking can see that another station paid in between.
    std::array<double, 2> bezahlt{};
    bool eintrag = false;             // the month had an entry
    Optionen optionen;                // the options the list was read with
    int32_t blz = 0;
    QString kontonummer;
};

// Per employee number the data of the last reading that listed him; employees not listed by a
// later reading keep their older data (as the window's arrays do), which nothing uses.
class OffeneBetraege {
public:
    // Index 0 the special payment, 1 the running pay; 0 for an employee never listed.
    double operator()(int dn, int index) const;
    const Empfaengerdaten* daten(int dn) const;
    void setzen(int dn, const Empfaengerdaten& d) { m_daten[dn] = d; }
    int32_t blz(int dn) const;
    QString kontonummer(int dn) const;

private:
    std::unordered_map<int, Empfaengerdaten> m_daten;
};

// One listed employee, in the order of the employee number.
struct Empfaenger {
    int dn = 0;
    QString name;       // surname, title, first name, at most 50 characters
    QString anschrift;
    double betrag = 0;
    QString mark;       // "J" or "N"
};

struct Ergebnis {
    std::vector<Empfaenger> zeilen;
    double summe = 0;   // of the positive amounts
};

// Reads the payees of `monat` (one bound statement over `Stammdaten`, sample employees left out)
// and writes the data of every listed one into `offen`. Throws DatenbankFehler.
Ergebnis Lesen(Datenbank& db, Liste liste, int monat, const Optionen& o, const Rahmen& r, OffeneBetraege& offen);

// A row as the grid takes it: "0000" TAB name TAB address TAB amount TAB (empty purpose) TAB mark;
// the cash grid drops the mark with its last column.
QString Zeilentext(const Empfaenger& e);
// The cash list's last row: "SUMME", the sum, and the print's row style "11005".
QString Summenzeile(double summe);
inline constexpr const char* kSummenstil = "11005";

// The sum of the rows whose mark begins with "J" (negative amounts included), from the texts of
// the amount column.
struct Markierung {
    QString betrag;
    QString mark;
};
double MarkierteSumme(const std::vector<Markierung>& zeilen);
// A transfer row as the outputs check it before they read it: the payee as the list shows him
// ("0012 Huber Anna"), the amount's text, the mark, and why the row does not take that text (the
// reason its amount field gave; empty when it takes it).
struct Pruefzeile {
    QString empfaenger;
    QString betrag;
    QString mark;
    QString grund;
};
// The message for the rows that do not take their amount, each payee named with his text and the
// reason; empty when every row takes its amount. No print, file or slip is made while one does not:
// its payee would be paid another amount than typed, or be left out.
QString VerweigerteBetraege(const std::vector<Pruefzeile>& zeilen);
// The payees marked "J" whose amount is empty or 0: the file leaves them out, so they are named
// before it is written.
QStringList OhneBetrag(const std::vector<Pruefzeile>& zeilen);
// The question that names them ("… Soll die Datei trotzdem erstellt werden?").
QString OhneBetragFrage(const QStringList& empfaenger);

// Why marks are not stored when the month field names another month than the list was read for:
// the list's open amounts are those of the month it was read for, the field names what is stored.
QString AndererMonatText(int gelesen, int feld);

// The double click: "Nein" for a mark beginning with "J", else "Ja".
QString Umgeschaltet(const QString& mark);
// "Alle Ja" / "Nein".
inline QString AlleMark(bool ja) { return ja ? QStringLiteral("J") : QStringLiteral("N"); }

// The main button right after a reading of the transfer list: a sum above 0 and a bank named
// exactly "Ü" or a named one with a sort code above 10000 and an account number of 4 characters
// or more.
bool NachLesenFreigeben(double summe, const Firmenbanken::Bank& b);

// The main button at every later change: a sum other than 0, the bank usable (unless slips are
// printed), the issue date not before the payroll year and the debit date in it or the next one.
bool DurchfuehrenFreigeben(double summe, const Firmenbanken::Bank& b, bool zahlschein, const QString& ausstellungsdatum,
                           const QString& abbuchungsdatum, int jahr);

} // namespace Zahlungsempfaenger
