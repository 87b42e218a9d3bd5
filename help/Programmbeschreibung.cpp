/*
 * Prints a help pane and shows the figure referenced at its caret, reaching the browser and figure
 * windows through callbacks held in one shared state object. Drucker() and AbbildungFinden call
 * Laden while the browser flag is 0, and Laden also creates the print control when there is none.
 * Where a callback is absent, the code sets the two global flags itself, so callers can test them
 * either way.
 */
#include "help/Programmbeschreibung.h"

#include "help/Abbildungen.h"
#include "print/Drucker.h"
#include "print/basDrucker.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "platform/MsgBox.h"
#include "platform/Rtf.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

int16_t gProgrammbeschreibungOffen = 0;
int16_t gGrafikOffen = 0;

namespace Programmbeschreibung {

namespace {

// The QPointer turns null by itself when the control is deleted, so Laden can test it and the
// deletes need no reset after them.
struct Zustand {
    // Not owned by a static destructor: a widget must not outlive the application object, so a
    // control still loaded at the very end is left to the process exit.
    QPointer<::Drucker> drucker;
    DruckerEinrichtung einrichtung;
    druck::Druckauftrag letzterAuftrag;
    Fensterdienste dienste;
};

Zustand& zustand()
{
    // Built on the first call, so code running during static initialisation finds a complete
    // object too.
    static Zustand z;
    return z;
}

// Clears the control, the last job and both flags; the registered callbacks and the printer setup
// stay in force.
void ruecksetzen()
{
    Zustand& z = zustand();
    delete z.drucker.data();
    z.letzterAuftrag = druck::Druckauftrag{};
    gProgrammbeschreibungOffen = 0;
    gGrafikOffen = 0;
}

// The comma expression registers the reset during static initialisation; the value true only gives
// the constant something to hold.
const bool registriert = (KontextRuecksetzerRegistrieren(&ruecksetzen), true);

} // namespace

void FensterdiensteSetzen(Fensterdienste dienste) { zustand().dienste = std::move(dienste); }

void Laden()
{
    Zustand& z = zustand();
    const bool fenster = z.dienste.browserLaden && z.dienste.browserLaden();
    if (!fenster)
        gProgrammbeschreibungOffen = -1;  // no browser window in this build: the flag stands for it
    if (!z.drucker) {
        z.drucker = new ::Drucker();
        DruckerEinrichten(*z.drucker);
    }
}

void Entladen()
{
    Zustand& z = zustand();
    delete z.drucker.data();
    if (z.dienste.browserEntladen)
        z.dienste.browserEntladen();
    gProgrammbeschreibungOffen = 0;
}

::Drucker* Drucker()
{
    // The flag can be -1 without a print control, for instance when the window was created by
    // other means than Laden, so both are tested.
    if (gProgrammbeschreibungOffen == 0 || !zustand().drucker)
        Laden();
    return zustand().drucker.data();
}

void DruckerEinrichtungSetzen(DruckerEinrichtung einrichtung) { zustand().einrichtung = std::move(einrichtung); }

void DruckerEinrichten(::Drucker& drucker)
{
    if (zustand().einrichtung)
        zustand().einrichtung(drucker);
}

const druck::Druckauftrag& LetzterDruckauftrag() { return zustand().letzterAuftrag; }

void ErweiterteHilfeDrucken(QTextEdit* box)
{
    ::Drucker* d = Drucker();
    uint8_t darstellung = 0;
    if (!box || !basDrucker::DruckBeginnen(*d, false, 0, 0, darstellung, 0, 0))
        return;
    basLohn::MauszeigerSetzen(11);
    d->setCurrentY(18);
    d->RTFPrint(rtf::RtfSchreiben(*box->document()), 18, d->CurrentY(), 20, 20, 20);
    d->Ende();
    // Copied out because unloading the browser deletes the control that d points to.
    zustand().letzterAuftrag = d->Auftrag();
    basLohn::MauszeigerSetzen(0);
}

void GrafikEntladen()
{
    if (zustand().dienste.grafikEntladen)
        zustand().dienste.grafikEntladen();
    gGrafikOffen = 0;
}

void AbbildungFinden(QTextEdit* box, int16_t& gefunden)
{
    gefunden = 0;
    if (!box)
        return;
    const int16_t nummer = Abbildungen::NummerBeiPosition(box->toPlainText(), box->textCursor().position());
    if (nummer == 0) {
        if (gGrafikOffen == -1)
            GrafikEntladen();
        return;
    }
    const Abbildungen::Orte orte = Abbildungen::OrteDesProgramms();
    QImage bild;
    switch (Abbildungen::Laden(orte, nummer, bild)) {
    case Abbildungen::Ergebnis::KeineDatenbank:
        // An open figure window stays as it is here, unlike in the next case.
        vb::MsgBox(Abbildungen::KeineDatenbankMeldung(orte.supportErreichbar, orte.updateEingestellt), vb::vbCritical);
        return;
    case Abbildungen::Ergebnis::NichtVorgefunden:
        if (gGrafikOffen == -1)
            GrafikEntladen();
        vb::MsgBox(Abbildungen::NichtVorgefundenMeldung(nummer, orte.updateEingestellt), vb::vbExclamation);
        return;
    case Abbildungen::Ergebnis::Gefunden:
        break;
    }
    gefunden = -1;
    if (gProgrammbeschreibungOffen == 0)
        Laden();
    if (zustand().dienste.grafikZeigen)
        zustand().dienste.grafikZeigen(nummer, bild);
    else
        gGrafikOffen = -1;  // no figure window in this build: the flag stands for it
}

} // namespace Programmbeschreibung
