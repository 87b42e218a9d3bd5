#include "Formulare/Fensterpruefung.h"

#include "Formulare/Feldwert.h"
#include "Steuerelemente/OrvTextBox.h"
#include "platform/MsgBox.h"

#include <optional>

namespace Fensterpruefung {

void MitMeldung(OrvTextBox* feld, std::function<QString()> grund)
{
    QObject::connect(feld, &OrvTextBox::Validate, feld, [feld, grund = std::move(grund), gesagt = QString()](bool& abbrechen) mutable {
        const std::optional<QString> text = Feldwert::Text(feld);
        if (!text)
            return;  // the field refuses its text itself: nothing more to judge
        const QString warum = grund();
        if (warum.isEmpty()) {
            gesagt.clear();
            return;
        }
        feld->VerweigerungBegruenden(warum);
        abbrechen = true;
        if (*text != gesagt) {
            gesagt = *text;
            vb::MsgBox(warum, vb::vbCritical);
        }
    });
}

} // namespace Fensterpruefung
