#pragma once
// The program's windows as the main window opens them: every window exists at most once; opening
// creates its single instance when it is not loaded, shows it as a child window of the main window
// without waiting for it and brings it to the front when it is already open. Windows are known by
// their names ("frmStammdaten"); a window that no layer has registered yet cannot be opened, and
// the menu entries that would open it stay disabled.
#include <QString>

#include <functional>

class QMdiArea;
class QWidget;

namespace Fensterverwaltung {

// Creates a window's instance (not shown). The window's objectName must be its name.
using Fabrik = std::function<QWidget*()>;

// Makes a window known; a second registration of the same name replaces the first.
void Registrieren(const QString& name, Fabrik fabrik);
// Forgets every registration and unloads every window (tests).
void Zuruecksetzen();

// True when a window of that name can be opened.
bool Vorhanden(const QString& name);
// The loaded instance of that window (names compared without regard to case), else nullptr.
QWidget* Geladen(const QString& name);
// The instance, created when it is not loaded; not shown. nullptr when the window is unknown.
QWidget* Laden(const QString& name);
// Loads the window when needed, shows it as a child of the main window without waiting and brings
// it to the front. nullptr when the window is unknown.
QWidget* Zeigen(const QString& name);
// Unloads (closes and deletes) the window when it is loaded.
void Entladen(const QString& name);
// Unloads every child window (the main window closes).
void AlleEntladen();

// The number of windows of the program loaded at this moment, shown or not: the windows loaded
// here, and the main window with its hidden drawing surface (two) while the main window exists.
int AnzahlGeladen();

// The main window's area for child windows; nullptr when the main window goes away.
void HauptbereichSetzen(QMdiArea* bereich);
QMdiArea* Hauptbereich();

} // namespace Fensterverwaltung
