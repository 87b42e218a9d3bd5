#pragma once
// The program's windows as the main window opens them: every window exists at most once; opening
// creates its single instance when it is not loaded, shows it as a child window of the main window
// without waiting for it and brings it to the front when it is already open. Windows are known by
// their names ("frmStammdaten"); a window that no layer has registered yet cannot be opened, and
// the menu entries that would open it stay disabled. Names are compared without regard to case and
// to the spelling of umlauts ("frmArbeitsstätten" and "frmArbeitsstaetten" are one window); the
// menus use the system's spelling.
#include <QString>
#include <QStringList>

#include <functional>

class QMdiArea;
class QWidget;

namespace Fensterverwaltung {

// Creates a window's instance (not shown). The window's objectName must be its name (it is set to
// the registered name when the factory leaves it empty).
using Fabrik = std::function<QWidget*()>;

// A window's check before it is shown, run on its loaded instance: true lets it open; false
// refuses with the text it put into `fehlermeldung` (the opener shows it and unloads the
// instance). The employee window registers its VorFormLoad this way:
//   Registrieren("frmStammdaten", [] { return new frmStammdaten; },
//                [](QWidget* w, QString& t) { return static_cast<frmStammdaten*>(w)->VorFormLoad(t); });
using Vorpruefung = std::function<bool(QWidget* instanz, QString& fehlermeldung)>;

// Makes a window known; a second registration of the same name replaces the first. Register by an
// explicit call made at the start of the program, not by a static object in the window's file: the
// program's folders are static libraries, and an object file that nothing references is left out
// of the program together with its static objects.
void Registrieren(const QString& name, Fabrik fabrik, Vorpruefung vorpruefung = {});
// The pre-check registered with the window; empty when it has none.
Vorpruefung VorpruefungVon(const QString& name);
// Forgets every registration and unloads every window (tests).
void Zuruecksetzen();

// True when a window of that name can be opened.
bool Vorhanden(const QString& name);
// The names of every registered window, as they were registered.
QStringList Namen();
// The loaded instance of that window (names compared without regard to case), else nullptr.
QWidget* Geladen(const QString& name);
// The instance, created when it is not loaded; not shown. nullptr when the window is unknown.
QWidget* Laden(const QString& name);
// Loads the window when needed, shows it as a child of the main window without waiting and brings
// it to the front; without a main window (tests) it appears as a window of its own. nullptr when
// the window is unknown. Closing a shown window (its close box, its own close()) unloads it; a
// window that only hides stays loaded.
QWidget* Zeigen(const QString& name);
// Unloads (closes and deletes) the window when it is loaded.
void Entladen(const QString& name);
// Unloads every child window (the main window closes).
void AlleEntladen();

// Counts a window that was created elsewhere (a window opened by another window, a modal dialog)
// among the loaded windows for as long as it lives.
void Mitzaehlen(QWidget* fenster);

// The number of windows of the program loaded at this moment, shown or not: the windows loaded
// here, and the main window with its hidden drawing surface (two) while the main window exists.
int AnzahlGeladen();

// The main window's area for child windows; nullptr when the main window goes away.
void HauptbereichSetzen(QMdiArea* bereich);
QMdiArea* Hauptbereich();

} // namespace Fensterverwaltung
