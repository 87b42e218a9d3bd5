/*
 * Constructs the errors, keeping each text twice: as what() and as a QString.
 */
#include "platform/Fehler.h"

OrvFehler::OrvFehler(const QString& text, const QString& schritt)
    : std::runtime_error(text.toStdString()), m_text(text), m_schritt(schritt)
{
}

OrvMeldung::OrvMeldung(const QString& text, int stil, const QString& schritt) : OrvFehler(text, schritt)
{
    // From 0 upwards the style makes istMeldung() true.
    alsMeldung(stil);
}
