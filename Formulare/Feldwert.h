#pragma once
// What a handler may read of an input field: only a text the field itself takes. A field that does
// not take its text shows it as typed, marked, and never keeps the focus (OrvTextBox); whatever
// reads it asks here first, so that no derived figure, save, run, list entry or export works with
// it.
//
// A field is an OrvTextBox (its inner text box counts as the field) or a standard text box
// (QLineEdit) with its field type in the dynamic property "Tag" (Formulare/basNET.h). Whether it
// takes its text and why not is the field's own judgement, one rule for the field, its mark, the
// help pane and these routines (OrvTextBox::Verweigerungsgrund, basNET::Verweigerungsgrund). A
// minimum or a required input stays the host's check (OrvTextBox::EingabeFalsch).
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <initializer_list>

#include <optional>

class OrvScrollListe;
class OrvTextBox;
class QAbstractButton;
class QWidget;

namespace Feldwert {

// Why the field does not take its present text, in the clerk's words ('Ein "O" gehört nicht in
// einen Betrag.'); empty when it does (an empty text is taken unless the field requires an input).
QString Grund(const QWidget* feld);
// Whether the field takes its present text.
bool Angenommen(const QWidget* feld);
// What the field holds; nothing while it does not take its text (the one way to read a number,
// amount, date or time field: the caller decides in code what it does without a value).
// The amount or number (0 for an empty text).
std::optional<double> Betrag(const QWidget* feld);
// A whole number (0 for an empty text; a fraction is rounded as the runtime's CLng does).
std::optional<qint64> Ganzzahl(const QWidget* feld);
// A date (a null date for an empty text or one that gives no date).
std::optional<QDate> Datum(const QWidget* feld);
// A time "8:30" (00:00 for an empty text).
std::optional<QTime> Zeit(const QWidget* feld);
// The text as it stands (a code, a name), trimmed.
std::optional<QString> Text(const QWidget* feld);
// The value a reader gave for a field the action has already asked (Pruefen, AllePruefen, or its own
// early return): there is one. Written where window code would otherwise take a default for a
// missing value, it says that none can be missing here. Should the field refuse all the same (a
// check left out), the trap goes off as for a raw read of it, and the answer is the empty value.
//     if (!Feldwert::Pruefen(txtBetrag)) return;  …  const double b = Feldwert::Geprueft(txtBetrag->TextDbl(), txtBetrag);
void Ungeprueft(const QWidget* feld);
template <class T>
T Geprueft(const std::optional<T>& wert, const QWidget* feld)
{
    if (wert)
        return *wert;
    Ungeprueft(feld);
    return T{};
}
// Whether the clerk cannot see the field: it, or a frame it lies in, was hidden by its window's
// choice through Verbergen (the window's mode, a filter its year does not offer). A page behind the
// one shown is a click away and does not count, however the window shows its pages. A hidden field
// is neither read nor checked: no action refuses because of it.
bool Verborgen(const QWidget* feld);
// Hides (or shows again) a field or a frame by the window's choice, so that Verborgen knows it.
void Verbergen(QWidget* feld, bool verbergen);
// The field's name as its window shows it, for a box that names it: the name the window gave it
// (NameSetzen: a field of a grid of fields, "Betrag in Zeile 2"), else its caption, else the
// label whose access key leads to it ("Monatsbezug"); empty when it has none.
QString Name(const QWidget* feld);
// Gives a field without a caption or label of its own its name (a field in a row of a block with
// column heads: "Bezug ab in Zeile 1").
void NameSetzen(QWidget* feld, const QString& name);
// The message of an action that needs the field: "Das Feld 'Monatsbezug' nimmt "3O00" nicht an:
// Ein "O" gehört nicht in einen Betrag." (empty when the field takes its text).
QString Meldung(const QWidget* feld);
// The same message for a reason the field does not stand refused with yet: a window's check that
// names the field in its own box, before the refusal is noted.
QString Meldung(const QWidget* feld, const QString& grund);
// The one check of an action that needs the field (a save, a computing page, a list entry, a run,
// a print, an export): true when the field takes its text; else a message box names the field and
// its reason, then the field's page comes to the front with the focus in the field, and the answer
// is false (the action does not start). A hidden field (Verborgen) is not asked: true.
bool Pruefen(QWidget* feld);
// The same for the fields an action reads, in order: the first that does not take its text is named.
bool Pruefen(std::initializer_list<QWidget*> felder);
// What a check box asks before its handler runs, when the handler reads or writes input fields (a
// box that fills months, enables fields, recomputes), after the click changed its state: true when
// every field takes its text; else the click is undone (the box shows its state before it, its
// signals held, so no handler runs), a message box names the field as `Pruefen` does, and the
// answer is false.
// Every check or option box whose handler writes, greys or hides an input field asks it first, so
// that no text the clerk typed is written over, greyed or hidden while it stands refused. An option
// box's click goes back to the option chosen before (noted by OptionMerken, which the form builder
// gives every option box; else the other of two). Inside a whole record's load (Feldfalle::
// GanzerSatz) the answer is true: the load writes every field anew.
bool KlickPruefen(QAbstractButton* kaestchen, std::initializer_list<QWidget*> felder);
bool KlickPruefen(QAbstractButton* kaestchen, const QList<QWidget*>& felder);
// The input fields inside a part of a window (a frame or a page a box greys or hides).
QList<QWidget*> FelderIn(QWidget* bereich);
// Notes, as the option box is pressed, which option of its group was chosen, so that KlickPruefen
// can undo its click.
void OptionMerken(QAbstractButton* option);
// Brings the field's page to the front and puts the focus in it, its text not selected: after a
// message or question that named it.
void Zeigen(QWidget* feld);
// The same for every input field of a window or a part of it that the clerk can see (an action
// that reads them all): the first field that does not take its text is named and pointed at.
bool AllePruefen(QWidget* fenster);
// The field AllePruefen would name, without a box: the first input field of the window (or a part
// of it) that does not take its text, or the scroll list whose cell does not; none when all do (a
// step that follows a box which named a field asks so, so that one action shows one box).
QWidget* ErstesVerweigertes(QWidget* fenster);
// The same for the cells of a scroll list its editor did not take: "Die Zelle 'Nr.' in Zeile 2
// nimmt "3O0" nicht an: …", then the editor on that cell (AllePruefen asks every list).
bool ZellenPruefen(OrvScrollListe* liste);
// The message of a grid cell that does not take its text, for a grid with an editor of its own
// (a FlexGrid): "Die Zelle 'Kto.Nr. Soll' in Zeile 3 nimmt "65O1" nicht an: …" (`zeile` counts
// the rows below the head from 1).
QString ZellenMeldung(const QString& kopf, int zeile, const QString& text, const QString& grund);

} // namespace Feldwert
