#include "Grundlagen/basFehler.h"

#include "Grundlagen/basLohn.h"
#include "platform/MsgBox.h"

#include <QtGlobal>
#include <new>

namespace basFehler {

QString Fehlertext(const std::exception& fehler)
{
    if (const auto* f = dynamic_cast<const OrvFehler*>(&fehler))
        return f->text();
    // Errors of the C++ library speak English and name internals: the user reads what happened in
    // the program's words, the original goes to the log for whoever looks into it.
    qWarning("Unerwarteter Fehler: %s", fehler.what());
    if (dynamic_cast<const std::bad_alloc*>(&fehler))
        return QStringLiteral("Der Arbeitsspeicher reicht für diesen Schritt nicht aus.");
    return QStringLiteral("Im Programm ist ein unerwarteter Fehler aufgetreten. Der Schritt wurde abgebrochen.");
}

void FehlerMelden(const std::exception& fehler, const QString& schritt)
{
    basLohn::MauszeigerSetzen(0);
    const auto* f = dynamic_cast<const OrvFehler*>(&fehler);
    const QString titel = f && !f->schritt().isEmpty() ? f->schritt() : schritt;
    if (f && f->istMeldung()) {
        vb::MsgBox(f->text(), f->stil(), titel);
        return;
    }
    vb::MsgBox(QStringLiteral("Folgender Fehler ist aufgetreten:\n") + Fehlertext(fehler), vb::vbCritical, titel);
}

} // namespace basFehler
