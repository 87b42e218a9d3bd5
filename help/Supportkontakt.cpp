/*
 * Asks the settings for the four support values again on each call, trims their surrounding white
 * space and returns them unchecked, with nothing kept between calls.
 */
#include "help/Supportkontakt.h"

#include "platform/Einstellungsspeicher.h"

namespace Supportkontakt {

Kontakt Lesen()
{
    auto wert = [](const char* name) {
        return Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), QStringLiteral("Support"), QString::fromUtf8(name))
            .trimmed();
    };
    Kontakt k;
    k.telefon = wert("Telefon");
    k.fax = wert("Fax");
    k.buerozeiten = wert("Buerozeiten");
    k.email = wert("EMail");
    return k;
}

} // namespace Supportkontakt
