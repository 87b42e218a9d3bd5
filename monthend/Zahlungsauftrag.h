#pragma once
// The payment-order file the firm hands to its bank: one UN/EDIFACT interchange (syntax 3, UNOC)
// holding one PAYMUL message of D.96A with one line item. The firm's account is debited once with
// the total; each payee is one sequence group crediting his account, optionally with his pay
// statement of the month as payment details (three FTX segments).
//
// Everything here is a pure function of its arguments: the payees, the paying account, the
// reference, the dates and the current time come in, the bytes of the file go out. The file holds
// no line break at all (every segment ends with "'" and the next follows directly) and is written
// in ISO 8859-1 as its UNOC declares; every text is put into that set before it is cleaned, so no
// service character reaches a field.
#include "masterdata/Firmenbanken.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Zahlungsauftrag {

// One payee of the file, its texts already cleaned.
struct Ueberweisungssatz {
    QString betrag;       // "#0.00" with the decimal comma, no thousands separator ("1234,56")
    QString name;
    QString anschrift;    // kept for the record; the file does not carry it
    QString kontonummer;  // without leading zeros
    int64_t blz = 0;
    QString zweck;        // the payee's own purpose, "" for the general one
    QString dnText;       // the employee number as the list shows it ("0012")
};

// A text in the file's character set, ISO 8859-1: a character of the set stays, a control
// character (TAB, line breaks, escape) becomes a blank, "€" becomes "EUR", a letter the set lacks
// its closest letter ("š" -> "s", "ć" -> "c", "Œ" -> "OE", "ł" -> "l"), a typographic quote or dash
// the plain one; a character without a counterpart is left out. Never "?", the release character.
QString Zeichensatzgerecht(const QString& text);

// The free texts of the file lose the service characters instead of escaping them: the text is
// put into the file's character set (Zeichensatzgerecht), leading and trailing blanks go, then
// every "'", "+", "#", ":" and "?". Nothing is cut.
QString TextBereinigen(const QString& text);

// Folder "000", the issue date's year, the day number "000" (a "-" before it when negative), the
// day's counter "00" (more digits when larger): 7, 2010, 73, 3 -> "007201007303".
QString Auftragsreferenz(int ordner, int jahr, int dateitag, int dateizaehler);

// An amount as the file writes it: two decimals, decimal comma, no grouping ("0,50", "1234,56").
QString Betrag(double wert);

// The 14 lines of an employee's statement (index 1 to 14, 0 unused).
using Textzeilen = std::array<QString, 15>;

struct Vorgaben {
    Firmenbanken::Bank bank;            // the paying account
    QString firmenname;                 // the ordering firm's name (not yet cleaned)
    int ordner = 1;
    QDate ausstellungsdatum;
    QDate abbuchungsdatum;
    int dateitag = 0;
    int dateizaehler = 1;
    bool mai2003 = false;               // "Datenausgabe nach neuer STUZZA-Version Stand Mai 2003"
    bool abrechnung = false;            // "Abrechnung mit ausgeben"
    QString verwendungszweck;           // the general purpose (not yet cleaned)
    QDateTime jetzt;                    // the current time of the machine
    // The statement lines of an employee number, asked for each payee when `abrechnung` is set.
    std::function<Textzeilen(int dn)> abrechnungszeilen;
};

// The reference of the file described by `v`.
QString Referenz(const Vorgaben& v);

// The interchange, UNA to UNZ. Throws OrvFehler when the paying account or its sort code is not a
// number.
QByteArray Erstellen(const std::vector<Ueberweisungssatz>& saetze, const Vorgaben& v);

// The segments from UNH to UNT: 11 + 5 a payee (9 with the statement) + 4.
int Segmentzahl(int payees, bool abrechnung);

// The firm name of the file: the firm `betrieb` (21 for 0), firm 1's name when that is exactly
// "Gesamtbetrieb".
QString Firmenname(int betrieb);

} // namespace Zahlungsauftrag
