#include "help/basHilfeLohn.h"

#include "app/Formulare/HilfeDienste.h"
#include "help/Programmbeschreibung.h"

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

void HilfeVerbinden()
{
    basLohn::HilfeDienste d;
    d.hilfetextHolen = &HilfetextHolen;
    d.hilfeboxDrucken = [](QTextEdit* box) {
        Programmbeschreibung::ErweiterteHilfeDrucken(box);
        if (gProgrammbeschreibungOffen == -1)
            Programmbeschreibung::Entladen();
    };
    d.abbildungZeigen = [](QTextEdit* box) {
        int16_t gefunden = 0;
        Programmbeschreibung::AbbildungFinden(box, gefunden);
        if (gProgrammbeschreibungOffen == -1)
            Programmbeschreibung::Entladen();
        return gefunden != 0;
    };
    d.abbildungSchliessen = [] {
        if (gGrafikOffen == -1)
            Programmbeschreibung::GrafikEntladen();
    };
    basLohn::HilfeDiensteSetzen(std::move(d));
}

} // namespace basHilfeLohn
