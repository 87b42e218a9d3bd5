#pragma once
// The month output file of the times window: every time row of one month, of all firms and
// employees, for programs that process captured times outside the system. One line per row, seven
// fields each followed by a TAB, then CR LF.
#include <QByteArray>
#include <QString>

class Datenbank;

namespace Zeitenerfassung {
struct Zeile;
}

namespace ZeitenMonatsdatei {

// "Zeiten" + the month with two digits + ".txt" in `verzeichnis` (which ends with its separator).
QString Dateiname(const QString& verzeichnis, int monat);
// One line: employee number, from day, to day, pay type (two digits), quantity ("#,##0.00",
// empty for 0), cost unit (empty below 1), "N" for a row recorded only, else "J"; CR LF.
QString Zeile(const Zeitenerfassung::Zeile& z);
// The lines of every row of `jahr` and `monat`, whether or not taken into a payroll run, ordered
// by employee number, month, from day, to day, pay type; empty when there is none.
QByteArray Inhalt(Datenbank& db, int jahr, int monat, int* zeilen = nullptr);
// Replaces `datei` by `inhalt` whole or not at all: a write that fails (a folder that cannot be
// written, a full disk) throws OrvFehler and leaves the previous file as it was.
void Schreiben(const QString& datei, const QByteArray& inhalt);

// The messages of the click.
QString KeineZeiten(const QString& monatText);
inline const QString kAusgegeben = QStringLiteral("Daten wunschgemäß ausgegeben.");

} // namespace ZeitenMonatsdatei
