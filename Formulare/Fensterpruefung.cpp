#include "Formulare/Fensterpruefung.h"

#include "Formulare/Feldwert.h"
#include "Formulare/basEingabe.h"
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
        return Befund{.text = text, .stil = stil};
    });
}

void Verbinden(OrvTextBox* feld, std::function<std::optional<Befund>()> pruefung)
{
    QObject::connect(feld, &OrvTextBox::Validate, feld, [feld, pruefung = std::move(pruefung)](bool& abbrechen) {
        if (abbrechen)
            return;  // another check of the window refused the text already, with its reason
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
        if (befund->still)
            return;
        if (feld->property(kGesagt) == QVariant(*text))
            return;
        feld->setProperty(kGesagt, *text);
        // A field its page no longer shows (a page tab clicked) gets no box of its own: the action
        // the click started names it with these words, one box for one action; the text stands
        // marked with them.
        if (feld->Text1()->isVisible())
            vb::MsgBox(befund->meldung.isEmpty() ? meldung : befund->meldung, stil);
    });
    // A change of the text (the clerk's, or one the program sets) makes it a new one for the box.
    QObject::connect(feld, &OrvTextBox::Change, feld, [feld] { feld->setProperty(kGesagt, QVariant()); });
}

void Datumsfeld(OrvTextBox* feld, bool meldung)
{
    const auto typ = [feld] { return feld->property("Tag").toString(); };
    Verbinden(feld, [feld, typ, meldung]() -> std::optional<Befund> {
        const std::optional<QString> text = Feldwert::Text(feld);
        const QString grund = text ? basEingabe::DatumsfeldGrund(*text, typ()) : QString();
        if (grund.isEmpty())
            return std::nullopt;
        return Befund{.text = grund,
                      .stil = vb::vbCritical + vb::vbOKOnly,
                      .meldung = Feldwert::Meldung(feld, grund),
                      .still = !meldung};
    });
    // Runs only for a text the field and its check took: a partial date is completed, a text that
    // gives none stays as it stands.
    QObject::connect(feld, &OrvTextBox::LostFocus, feld, [feld, typ] {
        const std::optional<QString> text = Feldwert::Text(feld);
        if (!text)
            return;
        if (const QString fertig = basEingabe::DatumsfeldText(*text, typ()); fertig != *text)
            feld->setText(fertig);
    });
}

} // namespace Fensterpruefung
