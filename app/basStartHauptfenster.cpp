// The main window's state from the start module: caption and menus for the current context.
#include "app/Hauptmenue.h"
#include "app/basStart.h"

namespace basStart {

void HauptfensterAnpassen()
{
    Hauptmenue::ZustandAnwenden(Hauptmenue::HauptfensterZustand());
}

void MenuesFreigeben(int16_t& an)
{
    Hauptmenue::ZustandAnwenden(Hauptmenue::MenuesFreigebenZustand(an != 0));
}

} // namespace basStart
