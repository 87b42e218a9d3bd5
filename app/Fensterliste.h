#pragma once
// Every window of the program, made known to the window manager (app/Fensterverwaltung.h) in one
// place. Only the start routine calls it, before the main window builds its menus: a menu entry
// whose window is not registered stays disabled.

// Registers every window with its factory (and its pre-check, where it has one). Running it again
// replaces the registrations with equal ones.
void FensterRegistrieren();
