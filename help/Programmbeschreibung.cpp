#include "help/Programmbeschreibung.h"

#include "print/Drucker.h"
#include "print/basDrucker.h"
#include "app/Grundlagen/basKontext.h"
#include "app/Grundlagen/basLohn.h"
#include "platform/Rtf.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

int16_t gProgrammbeschreibungOffen = 0;
int16_t gGrafikOffen = 0;

namespace Programmbeschreibung {

namespace {

struct Zustand {
    // Not owned by a static destructor: a widget must not outlive the application object, so a
    // control still loaded at the very end is left to the process exit.
    QPointer<::Drucker> drucker;
    DruckerEinrichtung einrichtung;
    druck::Druckauftrag letzterAuftrag;
    double nachlauf = 1.0;
    int32_t abbildung = 0;
};

Zustand& zustand()
{
    static Zustand z;
    return z;
}

void ruecksetzen()
{
    Zustand& z = zustand();
    delete z.drucker.data();
    z.letzterAuftrag = druck::Druckauftrag{};
    z.abbildung = 0;
    gProgrammbeschreibungOffen = 0;
    gGrafikOffen = 0;
}

const bool registriert = (KontextRuecksetzerRegistrieren(&ruecksetzen), true);

} // namespace

void Laden()
{
    Zustand& z = zustand();
    if (!z.drucker) {
        z.drucker = new ::Drucker();
        if (z.einrichtung)
            z.einrichtung(*z.drucker);
    }
    gProgrammbeschreibungOffen = -1;
}

void Entladen()
{
    delete zustand().drucker.data();
    gProgrammbeschreibungOffen = 0;
}

::Drucker* Drucker()
{
    Laden();
    return zustand().drucker.data();
}

void DruckerEinrichtungSetzen(DruckerEinrichtung einrichtung) { zustand().einrichtung = std::move(einrichtung); }

const druck::Druckauftrag& LetzterDruckauftrag() { return zustand().letzterAuftrag; }

void NachlaufSetzen(double sekunden) { zustand().nachlauf = sekunden; }

void ErweiterteHilfeDrucken(QTextEdit* box)
{
    ::Drucker* d = Drucker();
    uint8_t darstellung = 0;
    if (!box || !basDrucker::DruckBeginnen(*d, false, 0, 0, darstellung, 0, 0))
        return;
    basLohn::MauszeigerSetzen(11);
    d->setCurrentY(18);
    d->RTFPrint(rtf::RtfSchreiben(*box->document()), 18, 18, 20, 20, 20);
    d->Ende();
    zustand().letzterAuftrag = d->Auftrag();
    basLohn::Warten(zustand().nachlauf);
    basLohn::MauszeigerSetzen(0);
}

int32_t AbbildungBeiPosition(const QString& text, int position)
{
    static const QString kMarke = QStringLiteral("<Abb.");
    const int beginn = qMax(0, position - 10);
    const qsizetype stelle = text.indexOf(kMarke, beginn);
    if (stelle < 0 || stelle > position)
        return 0;
    qsizetype i = stelle + kMarke.size();
    int32_t nummer = 0;
    const qsizetype ziffernAnfang = i;
    while (i < text.size() && text.at(i).isDigit() && i - ziffernAnfang < 9) {
        nummer = nummer * 10 + text.at(i).digitValue();
        ++i;
    }
    if (i == ziffernAnfang || i >= text.size() || text.at(i) != u'>')
        return 0;
    return nummer;
}

void AbbildungFinden(QTextEdit* box, int16_t& gefunden)
{
    Laden();
    gefunden = 0;
    if (!box)
        return;
    const int32_t nummer = AbbildungBeiPosition(box->toPlainText(), box->textCursor().position());
    if (nummer == 0)
        return;
    zustand().abbildung = nummer;
    gGrafikOffen = -1;
    gefunden = -1;
}

int32_t GezeigteAbbildung() { return gGrafikOffen == -1 ? zustand().abbildung : 0; }

void GrafikEntladen()
{
    zustand().abbildung = 0;
    gGrafikOffen = 0;
}

} // namespace Programmbeschreibung
