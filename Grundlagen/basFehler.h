#pragma once
// Showing an error: the one way every handler reports what a module threw. Handlers of menu
// entries, buttons and other window events run their work through Abgesichert, so that no error
// leaves the event loop and none is shown twice or in another form.
#include "platform/Fehler.h"

#include <QString>
#include <exception>
#include <utility>

namespace basFehler {

// Resets the mouse pointer and shows the error: a complete message of the system as it stands;
// any other error as "Folgender Fehler ist aufgetreten:" and its text, with a critical icon. The
// title is the error's own step, else `schritt`. An error of the C++ library or of Qt shows its
// text decoded as UTF-8.
void FehlerMelden(const std::exception& fehler, const QString& schritt = QString());

// The text of any error: the system's text of an OrvFehler, else the library's text.
QString Fehlertext(const std::exception& fehler);

// Runs `handler`; an error escaping it is reported with FehlerMelden. True when it ran through.
// An error the caller must act on (the end of the program) is caught by the caller before.
template <typename F>
bool Abgesichert(const QString& schritt, F&& handler)
{
    try {
        std::forward<F>(handler)();
        return true;
    } catch (const std::exception& fehler) {
        FehlerMelden(fehler, schritt);
    } catch (...) {
        FehlerMelden(std::runtime_error("Unbekannter Fehler"), schritt);
    }
    return false;
}

} // namespace basFehler
