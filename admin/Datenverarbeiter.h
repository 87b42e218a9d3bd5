#pragma once
// The data processor's record: a payroll bureau or tax adviser who runs the payroll of other firms
// with this installation. One row of `Datenverarbeiter` in the general database, shared by every
// folder; while it is active the returns name the data processor as sender (the globals
// gDatenverarbeiter… of basStartWerte).
#include <QString>

class Datenbank;

namespace Datenverarbeiter {

// The window's fields as typed.
struct Eingaben {
    bool aktiv = false;
    QString firmenwortlaut, strasse, plz, ort, telefon, finanzamtnummer, steuernummer, dvr;
};

// The first failed check of a save: the message (critical) and the field that takes the focus
// (its control name). Empty when all pass or the record is switched off.
struct Pruefung {
    QString meldung;
    QString feld;
    bool ok() const { return meldung.isEmpty(); }
};
Pruefung Pruefen(const Eingaben& e);

// The zero filling when a number field is left.
QString DVRAuffuellen(const QString& text);            // above 0 and not 7 long: seven digits
QString FinanzamtAuffuellen(const QString& text);      // one character: "0" before it
QString SteuernummerAuffuellen(const QString& text);   // 1 to 10 characters: the last seven of zeros + text

// The globals from the stored row, as the start reads them: only an active ("J") row fills them;
// otherwise gDatenverarbeiterAktiv is 0 and the rest stays as it is.
void Laden(Datenbank& allgemein);

// Writes the row in one transaction (adding it when the table is empty): an active record with
// the fields' values, an inactive one emptied and marked "N". Only after the commit the globals
// follow the row. The caller holds the folder's write lock. A database error is thrown with
// nothing written and nothing in memory changed.
void Speichern(Datenbank& allgemein, const Eingaben& e);

} // namespace Datenverarbeiter
