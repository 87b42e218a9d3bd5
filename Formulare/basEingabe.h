#pragma once
// Shared routines on the standard text boxes (QLineEdit with the field type in the dynamic
// property "Tag", see Formulare/basNET.h): select the content on focus, format an amount field when it
// is left, read and check a date field, show zero as an empty text.
#include <QDate>
#include <QString>
#include <QVariant>

class QLineEdit;
class QWidget;

namespace basEingabe {

// Called when the box gets the focus: a lone "0" is emptied unless the Tag is empty or begins
// with "Z"; then the whole text is selected, so typing replaces it.
void FeldMarkieren(QLineEdit* feld);

// The program's own move of the focus into a field that names a record (the employee number): the
// text it holds stands with nothing selected and the cursor at its end, also when the focus arrives
// only with the window's activation after a box. A number the clerk typed, or the record shown, is
// never replaced by the next key unseen; the clerk's own entry (Tab, a click) selects as ever.
// `feld` is an input field (OrvTextBox) or a standard text box.
void FokusOhneAuswahl(QWidget* feld);

// Called when an amount field is left: the text is read as a number (an amount as the amount
// rule types it, "3.100" three thousand one hundred; else thousands separators and either
// decimal mark admitted) and written back as "#,##0.00" in the system's convention
// (gDezimalpunkt), or empty for zero and for a text that is not a number. Leaving the field
// again keeps the value. A text the field does not take (basNET::TasteVerweigert) stays as typed.
void BetragsfeldFormatieren(QLineEdit* feld);

// Checks a date field and writes it back as "dd.mm.yyyy". Returns -1 for an empty field
// (unchanged), 0 for a valid date, 2 for an invalid one: the text stands as typed, refused by the
// field with its reason (basNET::FensterVerweigern: "Einen 32. Tag hat kein Monat.") until the
// clerk changes it, and, when `meldungZeigen` is -1, "Sie haben das Datum unrichtig eingegeben."
// is shown. A year before 1930 is invalid; a Tag containing "+1" or "+2" (or "+" alone: +0)
// admits years up to the accounting year plus that much.
int DatumsfeldPruefen(QLineEdit* feld, int meldungZeigen = -1);
// The same rules on a field's text and field type (its Tag), for a check that is the field's
// window check (Fensterpruefung::Datumsfeld): why the date is not taken, empty when it is (the
// empty text too); and the text the leave writes, "dd.mm.yyyy" for a date taken, else the text as
// it stands.
QString DatumsfeldGrund(const QString& text, const QString& tag);
QString DatumsfeldText(const QString& text, const QString& tag);

// The date the field's text denotes ("1.2." and "1.2" are completed with the accounting year,
// or with the current year when the Tag contains "TAGESDATUM"; a two-digit year is placed by
// the two-digit-year window; a year before 1900 becomes the completion year); a null date when
// the text denotes none.
QDate DatumAusFeld(const QLineEdit* feld);

// The value as text when it reads as a non-zero number, else "".
QString LeerBeiNull(const QVariant& wert);

} // namespace basEingabe
