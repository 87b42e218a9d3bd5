#pragma once
// What every window uses of the help browser: printing a help pane (F10) and showing the figure
// whose reference stands at the caret of a help pane. Both are operations of the help browser
// window; the window and the figure window lie in help/Fenster (above the windows' framework),
// so they register themselves here (from app/Fensterliste.cpp) and this module reaches them
// through that registration.
//
// The help browser is "loaded" while gProgrammbeschreibungOffen is -1: the window writes the flag
// when it is created and destroyed. Where no window is registered (the tests of lower layers) the
// flag stands for it here. A window that used one of the operations unloads the browser afterwards
// when gProgrammbeschreibungOffen is -1.
#include "platform/Druckflaeche.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

class Drucker;
class QTextEdit;

extern int16_t gProgrammbeschreibungOffen;  // -1 while the help browser is loaded, else 0
extern int16_t gGrafikOffen;                // -1 while the figure window is loaded, else 0

namespace Programmbeschreibung {

// What the windows of help/Fenster offer to this module.
struct Fensterdienste {
    // Creates the help browser without showing it when it is not loaded; true when it exists then.
    std::function<bool()> browserLaden;
    std::function<void()> browserEntladen;
    // Shows figure `nummer` in the figure window (loading it when needed), placed and captioned.
    std::function<void(int32_t nummer, const QImage& bild)> grafikZeigen;
    std::function<void()> grafikEntladen;
};
void FensterdiensteSetzen(Fensterdienste dienste);

void Laden();
void Entladen();

// The help browser's print control "dru" (loads the browser); its jobs start through the standard
// print start on the installation's printer gDruckername.
::Drucker* Drucker();
// Called on every print control of the help (the browser's and the figure window's) before its
// first job: tests point it at a test device and a PDF file. An empty function removes it.
using DruckerEinrichtung = std::function<void(::Drucker&)>;
void DruckerEinrichtungSetzen(DruckerEinrichtung einrichtung);
void DruckerEinrichten(::Drucker& drucker);

// Prints the rich text of a help pane: loads the browser, starts a job on its print control
// through the standard print start (paper, portrait, Arial; nothing more when the start is
// refused), shows the hourglass, prints the text from y 18 mm with left margin 18 mm and right,
// bottom and following-page top margins of 20 mm, ends the job and restores the pointer.
void ErweiterteHilfeDrucken(QTextEdit* box);
// The job of the last print (what tests read after the browser was unloaded again).
const druck::Druckauftrag& LetzterDruckauftrag();
// The print used to pause a second afterwards; it no longer does. Kept for the callers' tests.
inline void NachlaufSetzen(double) {}

// Looks for the figure reference at the caret of `box` (Abbildungen::NummerBeiPosition). None, or
// number 0: the figure window closes. Otherwise the picture database is refreshed and read: no
// database gives the critical message, a missing (or unreadable) figure closes the figure window
// and gives the exclamation message; a figure found loads the browser, is shown in the figure
// window and sets `gefunden` to -1 (else 0).
void AbbildungFinden(QTextEdit* box, int16_t& gefunden);
// Closes the figure window when it is open.
void GrafikEntladen();

} // namespace Programmbeschreibung
