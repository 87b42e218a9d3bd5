/*
 * Turns a caught exception into text and into a message box, with OrvFehler supplying its own
 * text, step and box style.
 */
#include "app/Grundlagen/basFehler.h"

#include "app/Grundlagen/basLohn.h"
#include "platform/MsgBox.h"

namespace basFehler {

QString Fehlertext(const std::exception& fehler)
{
    if (const auto* f = dynamic_cast<const OrvFehler*>(&fehler))
        return f->text();
    return QString::fromUtf8(fehler.what());
}

void FehlerMelden(const std::exception& fehler, const QString& schritt)
{
    basLohn::MauszeigerSetzen(0);
    const auto* f = dynamic_cast<const OrvFehler*>(&fehler);
    // The step stored in the error wins over the caller's, which serves only as the fallback
    // title.
    const QString titel = f && !f->schritt().isEmpty() ? f->schritt() : schritt;
    if (f && f->istMeldung()) {
        vb::MsgBox(f->text(), f->stil(), titel);
        return;
    }
    vb::MsgBox(QStringLiteral("Folgender Fehler ist aufgetreten:\n") + Fehlertext(fehler), vb::vbCritical, titel);
}

} // namespace basFehler
