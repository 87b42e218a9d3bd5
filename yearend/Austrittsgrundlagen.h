#pragma once
// The contribution bases of the employees who left in the month, per fund account: their lines
// (one per group of the year's statement: workers and salaried, marginal, others) from their stored
// runs of the employment period that ends in the month, the grid rows of the statement window, the
// 450-character contribution-base and 300-character workplace records (the builders of the annual
// statement, with positions 1 to 20 blank), their state in the outbox, and queuing and cancelling
// them. The rows carry `Jahr` = the accounting year and `Monat` = the month, and are found again
// by them; sent rows are never replaced: they are cancelled first.
//
// Lies in yearend/ beside the annual statement, whose line rules and record builders it uses.
#include "masterdata/clsArbeitsstaette.h"
#include "yearend/Beitragsgrundlagen.h"

#include <QDate>
#include <QDateTime>
#include <map>
#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

class Datenbank;

namespace Austrittsgrundlagen {

// A leaver: the months of his employment period in the accounting year.
struct Austritt {
    int dnNummer = 0;
    int vonMonat = 1;
    int bisMonat = 12;
};

// The employment period of the accounting year (gAbrechnungsjahr) that ends with an ordinary exit
// in the month, as the employee's periods give it (periods that follow one another joined); the
// entry is the first of January when the period began earlier.
struct Zeitraum {
    QDate von, bis;
    int beschaeftigungNummer = 0;
    bool verbunden = false;
    bool operator==(const Zeitraum&) const = default;
};
// From the employee's periods text (`Unterbrechungen`). A text that holds no period (shorter than
// one period entry) falls back to the single entry and exit dates, as the employee index does for
// such an employee; the period then has number 1. Nothing when no period ends in the month.
std::optional<Zeitraum> ZeitraumImMonat(const QString& unterbrechungen, int monat, const QDate& eintritt,
                                        const QDate& austritt);
// The leavers of the month over the employee index (every number in use), from 2003; none before.
std::map<int, Zeitraum> Ausgeschiedene(int monat);
// A leaver's months in the year, for the lines.
Austritt AlsAustritt(int dnNummer, const Zeitraum& z);

struct Zeile {
    Beitragsgrundlagen::Linie linie;
    Beitragsgrundlagen::Personenangaben person;
};

// The lines of the leavers from their rows of the year with an SV group, fund and account, from
// the first to the last month of their period. Persons from the employee index.
std::vector<Zeile> Ermitteln(Datenbank& db, int jahr, int krankenkasse, const QString& kontonummer,
                             const std::vector<Austritt>& austritte);
// The same from given rows of one employee (ordered by month), for the tests.
std::vector<Beitragsgrundlagen::Linie> Linien(int dnNummer, const std::vector<Beitragsgrundlagen::Kontozeile>& zeilen);

// The grid row: name, insurance number, kind, period "MM.-MM.YY", running number (empty), current
// pay, special payments, days and amount of partial pay, provision base and contribution.
QStringList Gitterzeile(const Zeile& z, int jahr);

struct Vorbereitet {
    int dnNummer = 0;
    QString name;  // for the outbox's name column
    QString bgn;
    QString arbeitsstaette;
};
std::vector<Vorbereitet> Saetze(const std::vector<Zeile>& zeilen, const Beitragsgrundlagen::Firmenangaben& f,
                                const std::vector<clsArbeitsstaette>& arbeitsstaetten, const QDateTime& jetzt);

struct Konto {
    int ordner = 0;
    int monat = 0;
    int jahr = 0;
    int krankenkasse = 0;
    QString kontonummer;
};

// The state of the account's rows of the month: 0 none, 255 queued, 1 sent, 2 sent again,
// 10 cancellation queued, 11 cancellation sent, 12 cancellation sent again; the last row decides.
int Status(const Konto& k);
// Replaces the account's rows of the month by the records (BG rows first, then, after 2006, the
// workplace rows). Throws OrvMeldung while sent rows are not cancelled (state 1 or 2), in the
// trial copy, DatenbankFehler. Returns the number of records queued.
int Vormerken(const Konto& k, const std::vector<Vorbereitet>& saetze);
// Turns the account's rows of the month into cancellations waiting to be sent (42, 46); returns
// their number. Refused in the trial copy.
int Stornieren(const Konto& k);

} // namespace Austrittsgrundlagen
