/*
 * Finds or makes a field's notifier, recognised by its fixed object name among the field's direct
 * children, and signals when the field's refusal state differs from the one last told.
 */
#include "Steuerelemente/Verweigerungsmelder.h"

#include "Steuerelemente/OrvTextBox.h"

namespace {
const QString kName = QStringLiteral("Verweigerungsmelder");
} // namespace

Verweigerungsmelder::Verweigerungsmelder(OrvTextBox* feld)
    : QObject(feld)
    , m_feld(feld)
    , m_mitgeteilt(feld->TasteVerweigert())
{
    setObjectName(kName);
}

Verweigerungsmelder* Verweigerungsmelder::Von(OrvTextBox* feld)
{
    if (Verweigerungsmelder* melder = Vorhanden(feld))
        return melder;
    return new Verweigerungsmelder(feld);
}

Verweigerungsmelder* Verweigerungsmelder::Vorhanden(const OrvTextBox* feld)
{
    return feld ? feld->findChild<Verweigerungsmelder*>(kName, Qt::FindDirectChildrenOnly) : nullptr;
}

void Verweigerungsmelder::Pruefen()
{
    const bool jetzt = m_feld->TasteVerweigert();
    if (jetzt == m_mitgeteilt)
        return;
    // Stored before the signal, so a handler that calls Pruefen finds no difference.
    m_mitgeteilt = jetzt;
    emit Geaendert(jetzt);
}
