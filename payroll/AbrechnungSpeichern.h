#pragma once
// Storing a payroll run: the stored slip (`Abrechnungen`), the payroll account row, the re-roll
// marks of the earlier months and the employee's master data (`Vermerk`, two settings, the
// payment history, the proposed pay types), in one transaction under the folder's write lock;
// after the commit the settled mark of the pick list, the internal backup archives A/B and the
// reminder of an external backup. Also the message to all employees and the emptying of a month.
//
// The module shows nothing: a refused lock has been told by the lock itself, a failure throws
// (the state of the run is then as before the store), and the reminder and a failed archive are
// handed back for the window to show.
#include "payroll/LohnlaufZustand.h"

#include <QChar>
#include <QString>
#include <functional>
#include <optional>

class Datenbank;
namespace AbrechnungsfensterRegeln { struct Fensterwerte; }

namespace AbrechnungSpeichern {

// Test support: called with the name of each step the store has finished ("Abrechnungen",
// "Aufrollung entfernt", "Lohnkonten", "Aufrollung", "Stammdaten", "Bestätigt", "Archiv",
// "Sicherungsstand"); a hook that throws fails the store there. Empty: nothing is called.
void HaltepunktSetzen(std::function<void(const QString&)> haltepunkt);

// ---- Pure parts

// Whether the run may be stored: not in a trial run, unless the trial run may be stored
// (AbrechnungsfensterRegeln::ProbeMitSpeichern).
bool SpeichernErlaubt(const LohnlaufZustand& z);

// The copies of "&Drucken und Speichern": the number at position 60 of the firm's settings, 1 when
// it is 0, missing or no digit.
int Kopien(const QString& firmenEinstellungen);

// Replaces month `monat` of the run by an empty month (every number 0, every text empty).
void MonatLeeren(LohnlaufZustand& z, int monat);

// The re-roll mark that month z.mMonat leaves in earlier month `monat` ("5+200+123++++0+0+0+#";
// up to 06/2008 eight fields, "5+200+123++++0+0+#", by z.mRegeln);
// `kircheGewerkschaft` is the state of chkKircheGewerkschaft.
QString Aufrollungsvermerk(const LohnlaufZustand& z, bool kircheGewerkschaft, int monat);
// `aufrollung` without the marks that month `monat` left: parts of 5 characters or fewer and the
// text after the last "#" dropped; "*" when none remains.
QString AufrollungOhneMonat(const QString& aufrollung, int monat);
// `aufrollung` (when longer than 5 characters) followed by `vermerk`.
QString AufrollungAnfuegen(const QString& aufrollung, const QString& vermerk);

// Characters 66 and 67 of the employee's settings set to the two message switches (the text
// filled with "0" to 67 characters first when shorter).
QString EinstellungenMitteilen(const QString& einstellungen, bool urlaub, bool ueberstunden);

// What the other employments of the month paid out by their stored slips.
struct AndereAuszahlungen {
    double sz = 0;   // special-payment runs
    double lfd = 0;  // the other runs
};
// What the employee's employments other than `beschaeftigung` paid out in `monat` of `jahr` by their
// stored slips (slot 9 of each), by kind; none when they keep no slip of the month. A slip stored
// before slips carried their employment (number 0) counts for no other employment: the next store
// of the month takes it over. Throws DatenbankFehler.
std::optional<AndereAuszahlungen> AndereAuszahlungenLesen(Datenbank& db, int dnNummer, int jahr, int monat, int beschaeftigung);
// Section 1 of `Diverses`, the payment history, with the entry of `jahr`/`monat` replaced: entries
// of earlier years kept only for November and December; the month's transferred amounts kept.
// A special-payments run (`nurSZ`) sets field 3 to the other employments' special payouts plus
// `zahlbetrag` and field 4 to their other payouts; any other run sets field 4 to their other
// payouts plus `zahlbetrag` and keeps field 3. With one employment the others are 0.
QString Zahlungsverlauf(const QString& abschnitt, int jahr, int monat, bool nurSZ, double zahlbetrag,
                        const AndereAuszahlungen& andere = {});
// `diverses` with section 1 replaced: sections 0 to 10, each followed by "#".
QString DiversesMitZahlungsverlauf(const QString& diverses, int jahr, int monat, bool nurSZ, double zahlbetrag,
                                   const AndereAuszahlungen& andere = {});

// The stored message to all employees: month "00", year, text.
QString MitteilungAlleDN(int monat, int jahr, const QString& text);

// The internal backup after a store that added row `neueId`: the older stand (the lower mark) is
// replaced when the new row lies more than T rows beyond the newer one (T = 8 from 10 active
// employees on, else 4).
struct Sicherungswahl {
    bool schreiben = false;
    QChar stand;       // 'A' or 'B'
};
Sicherungswahl SicherungWaehlen(int neueId, int32_t standA, int32_t standB, int aktiveDN);

// ---- The store

struct Ergebnis {
    bool gespeichert = false;   // false: the lock was refused, nothing written
    int neueId = 0;             // ID of an added payroll account row, 0 when one was overwritten
    QChar archiv;               // the stand written ('A' or 'B'), null when none
    QString archivFehler;       // the archive could not be written (the database is stored)
    bool erinnern = false;      // the reminder of an external backup is due
    // Another station stored the month since the run was loaded: nothing was written; the window
    // asks this question and, when the user agrees, stores again with z.mMonatsstand = `fremderStand`.
    QString rueckfrage;
    std::optional<Monatsstand> fremderStand;
};

// The last store of the month's payroll account row (the row the store would replace). Throws
// DatenbankFehler.
Monatsstand MonatsstandLesen(Datenbank& db, int stammdatenID, int jahr, int monat, int beschaeftigung);
// The question before a row another station stored is replaced.
QString UeberschreibenFrage(const Monatsstand& fremd, int monat, int jahr);

// Stores the run of z (employee z.mDNNummer, month z.mMonat, payroll year gAbrechnungsjahr) with
// the slip drawn last (z.mDruck: its slot 9 is the payout of the payment history); a slip not drawn
// (no payout label in text slot 5) refuses the store, except for employment kind 23, which keeps
// no slip.
// When the month's row is not the one the run was loaded with (z.mMonatsstand), nothing is written
// and the result carries the question (a run not loaded from the folder checks nothing).
// `sicherungshinweisZaehler` counts the added rows towards the reminder. On a failure nothing of
// the run is stored, the state z is as it was, the lock is given back, and the error is thrown.
Ergebnis Speichern(LohnlaufZustand& z, const AbrechnungsfensterRegeln::Fensterwerte& w, int& sicherungshinweisZaehler);

// Writes the message to all employees (firm row 1) when it differs from gMitteilungAlleDienstnehmer,
// on a connection of its own; gMitteilungAlleDienstnehmer then holds it. Throws DatenbankFehler.
void MitteilungSpeichern(const QString& text);

} // namespace AbrechnungSpeichern
