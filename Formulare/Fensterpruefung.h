#pragma once
// A window's own check of a field's text (a pay type the list lacks, an amount above its limit)
// runs as the field's Validate, never in its LostFocus alone: so the check that refuses a text on
// leaving also runs before an action that reads the field where the clerk has not left it (a
// button that takes no focus, a key or a page tab the window handles, a menu; Feldwert asks the
// pending check first, Steuerelemente/AusstehendePruefung.h). A text it refuses stands as typed,
// marked with the window's words, until the clerk changes it: never emptied; the focus is held once
// for it, and the window's box comes once for a text. What the leave does besides the check (a
// text formatted, a name shown, a list hidden) stays in LostFocus, which runs only for a text the
// check took.
#include <QString>

#include <functional>
#include <optional>

class OrvTextBox;

namespace Fensterpruefung {

// `grund`: the window's words for the field's present text, empty when it takes it. It asks the
// field through Feldwert; a text the field itself refuses is the field's own refusal and never
// reaches it (the check is asked only while the field's own rules take the text). `stil`: the
// box's buttons and symbol (vb::vbCritical, vb::vbExclamation).
void Verbinden(OrvTextBox* feld, std::function<QString()> grund, int stil);
// The same where the box's symbol follows the finding: its words and its style, none when the
// window takes the text. `meldung`: the box's words where they are not the reason the field shows
// (a box that names the field); `still`: no box of the window's own when the field is left, the
// field held once and marked with the reason, and an action that asks it names the field in
// Feldwert's box. A check connected before that refused already stands alone: one reason.
struct Befund {
    QString text;
    int stil = 0;
    QString meldung = {};
    bool still = false;
};
void Verbinden(OrvTextBox* feld, std::function<std::optional<Befund>()> pruefung);

// A date field of the key filter's "Datum" types whose window admits no year before 1930, nor
// one past the accounting year plus what its type allows (basEingabe::DatumsfeldGrund, the rules
// of basEingabe::DatumsfeldPruefen): a date the field's own rules take and these do not stands
// as typed, refused with its reason by the field's Validate, so that an action started without
// leaving the field asks it too; leaving with a date taken completes it ("5.3" is 05.03. of the
// year). `meldung`: a box names the field when the field is left; without, the field is marked
// and the action's box names it.
void Datumsfeld(OrvTextBox* feld, bool meldung);

} // namespace Fensterpruefung
