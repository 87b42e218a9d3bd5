#include "Formulare/VerwerfenFrage.h"

#include "Formulare/Feldwert.h"
#include "platform/MsgBox.h"

namespace Feldwert {

bool VerwerfenFragen(const QString& frage, QWidget* zeigen, const QString& titel)
{
    const QString meldung = zeigen ? Meldung(zeigen) : QString();
    const QString text = meldung.isEmpty() ? frage : meldung + QStringLiteral("\n\n") + frage;
    if (vb::MsgBox(text, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, titel) == vb::vbYes)
        return true;
    if (zeigen)
        Zeigen(zeigen);
    return false;
}

} // namespace Feldwert
