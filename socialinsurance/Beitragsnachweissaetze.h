#pragma once
// The records of the monthly contribution statement as pure functions of their lines: the
// statement record and its correction share one layout of 1,300 characters (account, firm, month
// and year at 113-118, twelve group blocks at 60 + 59k, eight ancillary blocks at 800 + 27j, the
// fields of the N codes, the total at 1180 and the creation stamp at 1265), so one builder serves
// the statement, its continuation records and the correction. Positions 1 to 20 stay blank: the
// exchange-file writer puts its prefix there. The zero template of a leaver's wage-slip record
// lies here too.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace Beitragsnachweissaetze {

constexpr int kSatzlaenge = 1300;
constexpr int kGruppenbloecke = 12;
constexpr int kNebenbloecke = 8;

// One line of a contribution group or N code: bases of current pay and special payments, their
// sum, the rate in percent and the payment amount.
struct Gruppenzeile {
    QString code;
    double lfd = 0, sz = 0, summe = 0, satz = 0, betrag = 0;
    bool operator==(const Gruppenzeile&) const = default;
};
// One line of an ancillary contribution ("KU", "LK", "WF", "SW", "IE", "NB").
struct Nebenzeile {
    QString code;
    double bemessung = 0, satz = 0, betrag = 0;
    bool operator==(const Nebenzeile&) const = default;
};

// What the head of the record takes of the fund account's firm and the moment it is made.
struct Kopf {
    QString kontonummer;
    QString firmenname;
    QString telefon;
    int finanzamt = 0;
    int steuernummer = 0;
    int monat = 0;
    int jahr = 0;
    QDateTime stempel;
};

struct Inhalt {
    std::vector<Gruppenzeile> gruppen;  // in the order they take the blocks
    std::vector<Nebenzeile> neben;
    double malusArbeiter = 0;    // counts of the malus lines N35 and N45
    double malusAngestellte = 0;
    std::optional<double> gesamt;  // the total at 1180 when the lines do not all stand here
};

// True for the codes whose amount has its own field and takes no group block.
bool HatEigenesFeld(const QString& code);

// The record: every group line not in an own field takes the next block (lines beyond twelve are
// left out), ancillary line j takes block j (beyond eight left out); the total at 1180 is the sum
// of the payment amounts of every line of both lists.
QString Satz(const Kopf& k, const Inhalt& i);

// A continuation record of a statement: the record `satz` with its line and ancillary areas blank
// and `zeilen` (up to twelve group lines) in its blocks; every other field as in `satz`.
QString Folgesatz(const QString& satz, const std::vector<Gruppenzeile>& zeilen);

// The wage-slip record of a leaver before its fields are written: "0" in the fifty fields of the
// template, every other character kept.
void LohnzettelNullfelder(QString& satz);

} // namespace Beitragsnachweissaetze
