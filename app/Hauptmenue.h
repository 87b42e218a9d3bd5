#pragma once
// The main window's menus and toolbar as data and rules, without the window: the entries with
// their captions, shortcuts and the window each one opens; the state the caption and rights rules
// give them for the current context and user; and the handlers with their gates (window count,
// free disk space, another station's changes, rights, year, trial copy). The main window builds its
// menu bar and toolbar from these tables, applies the states and hands every choice to the handlers.
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace Hauptmenue {

// A menu entry: its control array and index there (the rules address entries this way), its
// design caption with access key ("&"), its shortcut in QKeySequence text ("Ctrl+O", "F9", "" for
// none), the window it opens ("" when it runs an action of its own or carries a submenu; "a|b"
// when it opens one of several, by the context) and whether it is visible by design.
//
// Arrays: "mnuMain" (the seven menu heads, index 0 to 6), "mnuAblage", "mnuArbeitsverzeichnis"
// (the submenu of mnuAblage(2)), "mnuNeubeginn", "mnuLaufend", "mnuMonatsabschluß",
// "mnuJahresabschluß", "mnuBemessungen" (the menu "&Sonstiges"), "mnuHilfe".
// Indexes: each menu's entries are numbered in menu order from 0. "mnuNeubeginn" has no entry 1
// (it is the separator line above "&Lohnarten, Lohnartenschlüssel" at 2; "&Kopie der
// Lohnverrechnung" 3, "&Arbeitsstätten" 4); the entry that ends the program is "mnuAblage"(6),
// with a separator above it. app/HauptmenueNamen.h names every entry and toolbar place
// (Neubeginn::Arbeitsstaetten is 4, Ablage::Beenden 6); code uses the names.
struct Eintrag {
    QString feld;
    int index = 0;
    QString beschriftung;
    QString kurztaste;
    QString fenster;
    bool sichtbar = true;
    bool trennerDavor = false;  // a separator line above the entry in its menu
};

// A toolbar place, numbered from 1: its tool tip and the window it opens ("" for an action of its
// own), or a separator.
struct Schaltflaeche {
    int platz = 0;
    QString tooltip;
    QString fenster;
    bool trenner = false;
};

// Every menu entry: first the seven heads of "mnuMain", then the entries of each menu in menu
// order (the working-directory submenu after "mnuAblage").
const std::vector<Eintrag>& Menueeintraege();
// The eleven toolbar places in order.
const std::vector<Schaltflaeche>& Schaltflaechen();
// The entry (array, index) of the table; nullptr when there is none.
const Eintrag* EintragSuchen(const QString& feld, int index);

// What a rule sets on one entry; what it leaves unset stays as it is.
struct Eintragszustand {
    std::optional<bool> aktiviert;
    std::optional<bool> sichtbar;
    std::optional<QString> beschriftung;
};

// Key of an entry: (array, index); toolbar places are ("tlb", place).
using Schluessel = std::pair<QString, int>;

struct Zustand {
    std::optional<QString> titel;             // the main window's caption
    std::optional<QString> monat;             // the period display txtMonat, e.g. "03/2010"
    std::optional<bool> betriebSichtbar;      // the firm display txtBetrieb
    std::map<Schluessel, Eintragszustand> eintraege;
};

// The caption, period display and entry states for the current globals (context, user, rights,
// year, trial copy, outdated version); the result depends only on the globals. Without a single
// firm (gBetrieb 0) the caption names the whole enterprise (firm 21). While a user is logged in
// (gAngemeldet not 0) it also enables the menus "&Neubeginn" and "&Laufend" and the toolbar places
// 3, 5 and 11, which no other rule sets, so that the state after a login does not depend on
// whether "&Bedienung sperren" came before (the other menus and places follow their rules; a
// folder of a newer program still disables all five menus).
Zustand HauptfensterZustand();
// The five menus "&Neubeginn" to "&Sonstiges" switched on or off as a block.
Zustand MenuesFreigebenZustand(bool an);
// The state after "&Bedienung sperren": the five menus, mnuAblage(1) to (5) and the toolbar places
// 2 to 11 off; "&Anmeldung", the end of the program, "&Hilfe" and toolbar place 1 stay usable.
Zustand BedienungGesperrtZustand();

// What the handlers need of the main window. Set by the main window while it exists.
struct Fensterhaken {
    std::function<void(const Zustand&)> zustandAnwenden;
    std::function<void()> hintergrundbild;  // redraw the background picture
    std::function<void()> beenden;          // unload the main window, which ends the program
};
void HakenSetzen(Fensterhaken haken);
const Fensterhaken& Haken();
// Hands a state to the main window (through zustandAnwenden, when it is set).
void ZustandAnwenden(const Zustand& zustand);

// The handlers: apply the entry's gates, then open its window or run its action. Every refusal is
// a message and changes nothing. Two refusals are silent, because the user should not reach the
// entry at all (a shortcut or a stale enabled state must not get round them):
// - while the operation is locked (gAngemeldet 0, after "&Bedienung sperren" and before the first
//   login) only "&Anmeldung", the end of the program, the "&Hilfe" entries and toolbar place 1 act;
// - an entry that the current state greys out or hides (the user's rights, the trial copy, a
//   folder of a newer program, the menu head disabled, a hidden entry) does nothing; a toolbar
//   place is also held to the menu entry it repeats (1 "&Anmeldung", 3 "Daten e&xtern sichern",
//   5 "&Firmenstammdaten eingeben", 6 "&Stammdaten", 7 "&Lohnabrechnungen",
//   9 "&Krankenkassenmeldungen", 11 "&Programmbeschreibung").
// A window that no layer registered (Fensterverwaltung::Vorhanden false) is not opened: the
// handler's gates run and nothing more happens. Handlers hand an open mode to the window in
// gOeffnungsmodus before they open it. The employee window's pre-check is the one registered with
// it (Fensterverwaltung::Registrieren); before "&Mindestangaben-Anmeldung/Stammdaten" opens
// frmAvisoMeldungen the handler sets that instance's property "VonStammdatenGeoeffnet" to false
// (a Q_PROPERTY of the window). Window names are the system's ("frmArbeitsstätten").
void MenueGewaehlt(const QString& feld, int index);
void SchaltflaecheGeklickt(int platz);
// Whether the handler of an entry or toolbar place would act for this user in this state (the
// silent refusals above, without the lock).
bool Erreichbar(const QString& feld, int index);
bool SchaltflaecheErreichbar(int platz);

// The disk-space check of the menu "&Laufend": true when the entry must be refused (message shown).
bool FestplattePruefen();
// The message that too many windows are open.
void ZuVieleFormen();
// A new main window shows the low-disk warning again once.
void SpeicherWarnungZuruecksetzen();

} // namespace Hauptmenue
