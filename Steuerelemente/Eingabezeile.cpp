/*
 * Reading the text first asks the stored judge for a refusal reason and springs the trap if there
 * is one.
 */
#include "Steuerelemente/Eingabezeile.h"

#include "platform/Feldfalle.h"

QString Eingabezeile::text() const
{
    // Without a judge the read is plain; once the field is destroyed, the box's own name is
    // reported.
    if (m_richter)
        if (const QString grund = m_richter(); !grund.isEmpty())
            Feldfalle::Ausloesen(m_feld ? m_feld->objectName() : objectName(), grund);
    return QLineEdit::text();
}

void Eingabezeile::setRichter(Richter richter, QWidget* feld)
{
    m_richter = std::move(richter);
    m_feld = feld;
}
