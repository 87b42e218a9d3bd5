#include "Formulare/Fensterpruefung.h"

#include "Formulare/Feldwert.h"
#include "Steuerelemente/OrvTextBox.h"
#include "platform/MsgBox.h"

#include <QVariant>

namespace Fensterpruefung {
namespace {
// The text for which the window's box was shown: left again unchanged, or asked by an action, the
// field stands refused without the same box again.
constexpr const char* kGesagt = "orvFensterpruefungGesagt";
} // namespace

void Verbinden(OrvTextBox* feld, std::function<QString()> grund, int stil)
{
    Verbinden(feld, [grund = std::move(grund), stil]() -> std::optional<Befund> {
        const QString text = grund();
        if (text.isEmpty())
            return std::nullopt;
        return Befund{text, stil};
    });
}

void Verbinden(OrvTextBox* feld, std::function<std::optional<Befund>()> pruefung)
{
    QObject::connect(feld, &OrvTextBox::Validate, feld, [feld, pruefung = std::move(pruefung)](bool& abbrechen) {
        const std::optional<QString> text = Feldwert::Text(feld);
        if (!text)
            return;  // the field refuses its text itself: nothing more for the window to judge
        const std::optional<Befund> befund = pruefung();
        if (!befund || befund->text.isEmpty()) {
            // Taken: should the same text be refused again later (other data), the box says so anew.
            feld->setProperty(kGesagt, QVariant());
            return;
        }
        const QString& meldung = befund->text;
        const int stil = befund->stil;
        abbrechen = true;
        feld->VerweigerungBegruenden(meldung);
        if (feld->property(kGesagt) == QVariant(*text))
            return;
        feld->setProperty(kGesagt, *text);
        // A field its page no longer shows (a page tab clicked) gets no box of its own: the action
        // the click started names it with these words, one box for one action; the text stands
        // marked with them.
        if (feld->Text1()->isVisible())
            vb::MsgBox(meldung, stil);
    });
    // A change of the text (the clerk's, or one the program sets) makes it a new one for the box.
    QObject::connect(feld, &OrvTextBox::Change, feld, [feld] { feld->setProperty(kGesagt, QVariant()); });
}

} // namespace Fensterpruefung
