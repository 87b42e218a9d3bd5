#pragma once
// The export file for the other payroll product: one XML document with the firms, the pay types,
// the employees and their vacation, in ISO-8859-15 as its declaration says. Every value is
// escaped once where its fragment writes it, so the document is written as it is.
//
// The file holds insurance numbers, bank accounts and notes: it is written owner-only (0600),
// beside the target, and renamed into place when complete; a failure leaves no file.
#include "masterdata/StammdatenZeile.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

class clsArbeitsstaette;

namespace DatenExport {

// "Export " + folder + "_" + firm name without "/", "\\" and control characters + ".XML".
QString Dateiname(int ordner, const QString& firmenname);

// The document: declaration, frame, version 4 and the four fragments in order, CR LF as written
// after each tag line, and one more CR LF at the end.
QString Dokument(const QString& betriebe, const QString& lohnarten, const QString& dienstnehmer, const QString& zeiten);

// Writes the bytes owner-only beside `pfad` and renames them into place; throws Pfade::Dateifehler
// when that fails, and then no file (and no half file) is left.
void Schreiben(const QString& pfad, const QByteArray& bytes);

// The refusal when the current firm is not firm 1, else none.
std::optional<QString> Verweigerung(int betrieb);
QString Erfolgsmeldung(const QString& dateiname);

// The element "<Dienstnehmer>" of one employee as the employee window shows him after loading in
// the accounting month `jahr`/`monat`: `arbeitsstaetten` by their ID, the year values read from his
// year entries for `jahr`, the apprentice's groups as the month's statutory values give them.
QString DienstnehmerElement(const StammdatenZeile& z, const std::map<int, clsArbeitsstaette>& arbeitsstaetten, int jahr,
                            int monat);
// "<Dienstnehmer_Stammdaten>" with every employee 1 to 9899 in use, ascending, of every firm.
QString GetXmlStammdaten();

// Builds the whole document from the open folder and writes it into `verzeichnis`; returns the
// file name (without directory). Throws on a failed write.
QString Exportieren(const QString& verzeichnis);

} // namespace DatenExport
