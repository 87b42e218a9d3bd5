#pragma once
// What the windows use of the help browser and of the figure viewer, before those windows exist:
// printing a window's help pane and finding the figure reference at the caret of a help pane.
//
// "Loaded" stands for the help browser being loaded: its print control exists and
// gProgrammbeschreibungOffen is -1; Entladen lets it go. A window that used one of the services
// below unloads it afterwards when gProgrammbeschreibungOffen is -1, as it will with the real
// browser. Likewise a figure found is "shown" by remembering its number (GezeigteAbbildung) with
// gGrafikOffen -1 until GrafikEntladen; no window opens.
#include "platform/Druckflaeche.h"

#include <QString>
#include <cstdint>
#include <functional>

class Drucker;
class QTextEdit;

extern int16_t gProgrammbeschreibungOffen;  // -1 while the help browser is loaded, else 0
extern int16_t gGrafikOffen;                // -1 while the figure viewer is open, else 0

namespace Programmbeschreibung {

void Laden();
void Entladen();

// The help browser's print control (loads the browser); its jobs start through the standard print
// start on the installation's printer gDruckername.
::Drucker* Drucker();
// Called on every new print control before its first job (tests point it at a test device and a
// PDF file, so that nothing waits for a real printer). An empty function removes it.
using DruckerEinrichtung = std::function<void(::Drucker&)>;
void DruckerEinrichtungSetzen(DruckerEinrichtung einrichtung);

// Prints the rich text of a help pane (F10 of every window): loads the browser, starts a job on
// its print control through the standard print start (basDrucker::DruckBeginnen, on paper,
// portrait, Arial; nothing more when the start is refused), shows the hourglass, prints the
// text from y 18 mm with left margin 18 mm and right, bottom and following-page top margins of
// 20 mm, ends the job, waits a second and restores the default pointer.
void ErweiterteHilfeDrucken(QTextEdit* box);
// The job of the last print (what tests read after the browser was unloaded again).
const druck::Druckauftrag& LetzterDruckauftrag();
// The pause after a print, in seconds (1; tests may shorten it).
void NachlaufSetzen(double sekunden);

// Loads the browser; sets `gefunden` to 0, then looks in the box's plain text for "<Abb." with a
// figure number and ">" that begins at most ten characters before the caret and not after it.
// When there is one, the figure is shown (GezeigteAbbildung, gGrafikOffen -1) and `gefunden`
// becomes -1.
void AbbildungFinden(QTextEdit* box, int16_t& gefunden);
// The reference found in a plain text with the caret at `position`: the figure number, 0 for none.
int32_t AbbildungBeiPosition(const QString& text, int position);
// The figure shown last (0 when the viewer is closed).
int32_t GezeigteAbbildung();
// Closes the figure viewer: gGrafikOffen 0.
void GrafikEntladen();

} // namespace Programmbeschreibung
