#pragma once
// The labour-cost text export: the employee list or the cost-centre overview as the grid shows
// it, one line per employee or cost centre (grid rows 1 to the last but one: the sums line is not
// written), no header line. Each line: the text of column 0, then columns 1 to 8 as numbers, every
// field followed by TAB, the line ended by CR LF; the amounts as whole hundredths with "Beträge
// x100 ausgeben" ("123456" for 1.234,56, "" for 0), else as "#,##0.00" of the locale ("" for 0).
// Encoded in Windows-1252; a character the set lacks becomes "?".
#include <QByteArray>
#include <QString>

namespace Listendruck { class Rasterquelle; }

namespace LohnkostenAusgabe {

// Whether the grid holds a line that would be written (more than the sums line).
bool HatDaten(const Listendruck::Rasterquelle& gitter);
inline const QString kKeineDienstnehmer = QStringLiteral("Keine Eintragungen in Register 'Lohnkosten' vorgefunden");
inline const QString kKeineKostenstellen =
    QStringLiteral("Keine Eintragungen in Register 'Übersicht nach Kostenstellen' vorgefunden");
inline const QString kAusgegeben = QStringLiteral("Daten wunschgemäß ausgegeben.");

QByteArray Inhalt(const Listendruck::Rasterquelle& gitter, bool mal100);

// Writes the bytes beside the target and renames them into place when complete, so a failure
// leaves the previous file as it was. Throws Pfade::Dateifehler (75) when that fails.
void Schreiben(const QString& ziel, const QByteArray& inhalt);

} // namespace LohnkostenAusgabe
