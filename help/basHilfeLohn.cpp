#include "help/basHilfeLohn.h"


#include "app/Grundlagen/basStartWerte.h"

namespace basHilfeLohn {

QString KeinHilfetext()
{
    return QStringLiteral("Zu diesem Thema ist noch keine erweiterte Hilfe vorhanden.");
}

void HilfetextHolen(uint8_t kapitel, uint8_t abschnitt, uint8_t thema, QString& text)
{
    Q_UNUSED(kapitel);
    Q_UNUSED(abschnitt);
    Q_UNUSED(thema);
    if (text == QLatin1String("*")) {
        text.clear();
        return;
    }
    text = gRtfKopf + KeinHilfetext() + gRtfEnde;
}

} // namespace basHilfeLohn
