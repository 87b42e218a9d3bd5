// The handlers of the main window's menus and toolbar: the gates before a window opens and the
// few actions of their own (lock, change of working directory, end of the program).
#include "app/Nachladen.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/basOrdnerOeffnen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basLohnverrechnungLesen.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/MsgBox.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <QWidget>

#include <exception>

namespace Hauptmenue {

namespace {

// The menu entry whose gates a toolbar place shares.
Menuepunkt menueVonPlatz(int platz)
{
    switch (platz) {
    case Werkzeugleiste::Anmelden: return Ablage::Anmeldung;
    case Werkzeugleiste::DatenSichern: return Ablage::DatenExternSichern;
    case Werkzeugleiste::Firmenstammdaten: return Neubeginn::Firmenstammdaten;
    case Werkzeugleiste::Dienstnehmerstammdaten: return Laufend::Stammdaten;
    case Werkzeugleiste::Abrechnen: return Laufend::Lohnabrechnungen;
    case Werkzeugleiste::Krankenkasse: return Laufend::Krankenkassenmeldungen;
    case Werkzeugleiste::Programmbeschreibung: return Hilfe::Programmbeschreibung;
    // An empty array name with index -1 marks a place that repeats no menu entry.
    // SchaltflaecheErreichbar tests for the empty name, and schrittVon finds no entry for it and
    // returns an empty step.
    default: return Menuepunkt(QString(), -1);
    }
}

// Judges one entry by a computed state. sichtbarVorgabe is the visibility that holds when no rule
// speaks about it: the design value for menu entries, true for menu heads and toolbar places.
bool zustandErlaubt(const Zustand& z, const Menuepunkt& p, bool sichtbarVorgabe)
{
    const auto it = z.eintraege.find({p.feld, p.index});
    if (it == z.eintraege.end())
        return sichtbarVorgabe;
    // Both conditions must hold, and what a rule left unset counts as enabled or as visible by
    // default. An entry with only sichtbar set to false is refused, and so is one with only
    // aktiviert set to false.
    return it->second.aktiviert.value_or(true) && it->second.sichtbar.value_or(sichtbarVorgabe);
}

// What the user may do while the operation is locked: log in again, end the program, read help.
bool imGesperrtenZustandErlaubt(const QString& feld, int index)
{
    return (feld == kAblage && (index == Ablage::Anmeldung || index == Ablage::Beenden)) || feld == kHilfe;
}

// True means refused, with the message already shown, so callers just return. With 6 windows
// loaded the click goes through, with 7 it is refused.
bool zuVieleFenster()
{
    if (Fensterverwaltung::AnzahlGeladen() >= 7) {
        ZuVieleFormen();
        return true;
    }
    return false;
}

// Close first: entries that must run alone.
bool nichtAlleine(bool kritisch = false)
{
    // Up to two loaded windows still count as running alone; from the third on the entry is
    // refused. True means refused and already told to the user, so a caller must not add a message
    // of its own.
    if (Fensterverwaltung::AnzahlGeladen() <= 2)
        return false;
    if (kritisch)
        vb::MsgBox(QStringLiteral("Schliessen Sie bitte zuerst die geöffneten Formen."), vb::vbCritical);
    else
        vb::MsgBox(QStringLiteral("Bitte schließen Sie zuerst die geöffneten Formen!"), vb::vbExclamation);
    return true;
}

// Shows a window. One with a pre-check (rights, the state of the folder) is checked before it is
// shown, an open one only with `immerPruefen` (the employee window's toolbar button): a refusal
// shows its text with `stil` and unloads the instance again.
void zeigen(const QString& fenster, int stil = vb::vbInformation, bool immerPruefen = false)
{
    const Fensterverwaltung::Vorpruefung pruefung = Fensterverwaltung::VorpruefungVon(fenster);
    // The pre-check needs a loaded instance, so the window is loaded but not yet shown while it
    // runs. A window that is already open goes straight to Zeigen unless immerPruefen asks for the
    // check again.
    if (pruefung && (immerPruefen || !Fensterverwaltung::Geladen(fenster))) {
        QWidget* instanz = Fensterverwaltung::Laden(fenster);
        if (!instanz)
            return;
        QString fehlermeldung;
        if (!pruefung(instanz, fehlermeldung)) {
            vb::MsgBox(fehlermeldung, stil);
            // Unloading goes by window name, so with immerPruefen a refusal also removes a window
            // that was open before the click.
            Fensterverwaltung::Entladen(fenster);
            return;
        }
    }
    Fensterverwaltung::Zeigen(fenster);
}

// The window an entry of the tables opens, when it names one.
void eintragsfensterZeigen(const QString& feld, int index)
{
    // Entries without a window name end here without a message. The table's text is handed on
    // whole, so an entry that lists several windows as "a|b" needs a branch of its own that
    // chooses one, as abrechnungOeffnen does.
    if (const Eintrag* x = EintragSuchen(feld, index); x && !x->fenster.isEmpty())
        zeigen(x->fenster);
}

void zeigenMitModus(const QString& fenster, int16_t modus)
{
    // The mode is a global, so it has to be set before zeigen, which may load the window and run
    // its pre-check. It keeps its value afterwards; an entry that depends on the mode must set it
    // on every call.
    gOeffnungsmodus = modus;
    zeigen(fenster);
}

// The payroll run, one gate for the menu entry and the toolbar place: printer, the year 2001 (a
// Schilling year is never settled, whichever way the window is asked for), then the window of
// the period.
void abrechnungOeffnen()
{
    if (gDruckername.isEmpty()) {
        vb::MsgBox(QStringLiteral("Sie haben keinen Drucker installiert und können daher keine Abrechnung durchführen. Bitte "
                                  "starten Sie nach Installation des Druckers Orv-Lohn neu!"),
                   vb::vbCritical);
        return;
    }
    if (gAbrechnungsjahr == 2001) {
        vb::MsgBox(QStringLiteral("Abrechnungen für das Jahr 2001 (Schilling!) können Sie leider nicht mehr durchführen."),
                   vb::vbExclamation);
        return;
    }
    // June 2008 is the last month of the older window: 06/2008 and 12/2007 open
    // frmAbrechnung_Bis_06_2008, 07/2008 and 01/2009 open frmAbrechnung. The month counts only
    // within 2008.
    if (gAbrechnungsjahr < 2008 || (gAbrechnungsjahr == 2008 && gAbrechnungsmonat <= 6))
        zeigen(QStringLiteral("frmAbrechnung_Bis_06_2008"));
    else
        zeigen(QStringLiteral("frmAbrechnung"));
}

void bedienungSperren()
{
    // The lock is this global: menueAusfuehren and schaltflaecheAusfuehren test it on every click.
    // It is set before the menus are greyed and before the message, so the lock already holds
    // while the box is open.
    gAngemeldet = 0;
    ZustandAnwenden(BedienungGesperrtZustand());
    vb::MsgBox(QStringLiteral("Orv-Lohn ist nur nach Neuanmeldung wieder bedienbar!"), vb::vbExclamation);
}

void beenden()
{
    // The hook is set only while a main window exists, and calling an empty std::function would
    // throw.
    if (Haken().beenden)
        Haken().beenden();
}

void arbeitsverzeichnisWechseln(int k)
{
    // The submenu index is also the slot in gArbeitsverzeichnisse, valid from 0 to 5. The range is
    // tested first, so an index outside it ends without the message about open windows.
    if (k < 0 || k > 5 || nichtAlleine())
        return;
    // An entry is a list of fields joined by "#": field 1 is the directory, and fields 2 to 4 hold
    // the folder, user and firm last used there. value(1) yields an empty string instead of
    // failing when the entry has no such field.
    const QString ziel = vb::Split(gArbeitsverzeichnisse[static_cast<size_t>(k)], QStringLiteral("#")).value(1);
    // The program keeps its working directory with a trailing separator; an entry may be written
    // without one and still names the same directory.
    if (ziel == gArbeitsverzeichnis || (!ziel.isEmpty() && Pfade::MitTrennzeichen(ziel) == gArbeitsverzeichnis)) {
        vb::MsgBox(QStringLiteral("Sie befinden sich bereits im ausgesuchten Arbeitsverzeichnis"), vb::vbExclamation);
        return;
    }
    // A directory users outside the stations may change is refused before this one is left: the
    // user stays here and may choose another.
    if (!ziel.isEmpty() && basHardwareinformationen::LaufwerkErreichbar(ziel))
        if (const QString abgelehnt = basHardwareinformationen::ArbeitsverzeichnisAblehnung(ziel); !abgelehnt.isEmpty()) {
            // Nothing has been changed up to this point: the station is still signed on and no
            // setting has been written, so a plain return leaves the user where they were.
            vb::MsgBox(abgelehnt, vb::vbCritical);
            return;
        }
    // From here on there is no way back to the old directory: later failures end the program. A
    // new refusal therefore belongs above this call.
    basStart::StationAbmelden();

    // The context of the directory in use is remembered in its entry.
    const int alt = gArbeitsverzeichnisIndex >= 0 && gArbeitsverzeichnisIndex <= 5 ? gArbeitsverzeichnisIndex : 0;
    // The entry updated here is the one being left, not the chosen one. An index outside 0 to 5
    // falls back to slot 0, which keeps the array access in range.
    QStringList felder = vb::Split(gArbeitsverzeichnisse[static_cast<size_t>(alt)], QStringLiteral("#"));
    // A stored entry may have fewer fields than are written below. The list must be extended
    // first, because assigning to a missing index of a QStringList is not allowed.
    basLohn::ArrayErweitern(felder, 8);
    felder[2] = QString::number(gOrdner);
    felder[3] = QString::number(gBenutzer);
    felder[4] = QString::number(gBetrieb);
    const QString eintrag = basLohn::FelderVerbinden(felder, 8, QStringLiteral("#"));
    gArbeitsverzeichnisse[static_cast<size_t>(alt)] = eintrag;
    {
        const QString anwendung = QStringLiteral("Orv");
        Einstellungsspeicher::Aenderungen aenderungen;
        Einstellungsspeicher::SaveSetting(anwendung, gRegistryAbschnitt, QStringLiteral("Arbeitsverzeichnis%1").arg(alt),
                                          eintrag);
        // This setting is the only place where the function records the choice k; it does not
        // touch gArbeitsverzeichnis or gArbeitsverzeichnisIndex itself. It must therefore be
        // stored before basStart::Main runs. Changing from slot 0 to slot 3 writes the old context
        // to "Arbeitsverzeichnis0" and "3" here.
        Einstellungsspeicher::SaveSetting(anwendung, gRegistryAbschnitt, QStringLiteral("AktuellesArbeitsverzeichnis"),
                                          QString::number(k));
        aenderungen.Speichern();
    }

    // The station is already signed off from the old directory, so a failed start leaves nothing
    // to work with and the program ends.
    if (!basStart::Main()) {
        beenden();
        return;
    }
    try {
        // ProgrammBeenden is handled here and does not reach abgesichert, so it is reported once.
        // Other exceptions pass through to abgesichert.
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
    } catch (const basOrdnerOeffnen::ProgrammBeenden& ende) {
        basFehler::FehlerMelden(ende);
        beenden();
        return;
    }
    basLohn::MauszeigerSetzen(0);
    zeigenMitModus(QStringLiteral("frmOrdner"), 1);
    if (Haken().hintergrundbild)
        Haken().hintergrundbild();
}

// These entries skip the window limit and the reloading in menueAusfuehren; what protects them is
// the nichtAlleine test in the single cases. The entry that carries the working-directory submenu
// has no case, so choosing it does nothing.
void ablage(int index)
{
    switch (index) {
    case Ablage::Anmeldung:
        if (!nichtAlleine())
            zeigenMitModus(QStringLiteral("frmOrdner"), 0);
        break;
    case Ablage::OrdnerDruckerDaten:
        if (!nichtAlleine())
            zeigenMitModus(QStringLiteral("frmOrdner"), 1);
        break;
    case Ablage::Datenverarbeiter:
        zeigen(QStringLiteral("frmDatenverarbeiter"));
        break;
    case Ablage::BedienungSperren:
        bedienungSperren();
        break;
    case Ablage::DatenExternSichern:
        if (nichtAlleine())
            break;
        // This only warns. From a count of 2 the message appears, but the backup window opens in
        // either case.
        if (basSubAllg::AngemeldeteImOrdner() > 1)
            vb::MsgBox(QStringLiteral("Der zu sichernde Ordner wird von einem oder mehren Mitanwendern benutzt. Bitte "
                                      "veranlassen Sie, dass die Datenbank während der Datensicherung nicht angesprochen "
                                      "wird."),
                       vb::vbExclamation);
        zeigen(QStringLiteral("frmDatenSichern"));
        break;
    case Ablage::Beenden:
        beenden();
        break;
    default:
        break;
    }
}

// A case that returns has opened its own window or refused; a case that breaks has only prepared
// something, and the window named in the table opens at the end. A new case must choose the right
// one of the two, or its window opens twice or not at all.
void laufend(int index)
{
    switch (index) {
    case Laufend::Stammdaten:
        zeigen(QStringLiteral("frmStammdaten"));
        return;
    case Laufend::Lohnabrechnungen:
        abrechnungOeffnen();
        return;
    case Laufend::Zeiten:
        zeigen(QStringLiteral("frmZeiten"), vb::vbCritical);
        return;
    case Laufend::Krankenkassenmeldungen:
        // The year rule is the window's pre-check, so the toolbar place runs it too.
        zeigen(QStringLiteral("frmKrankenkasse"), vb::vbCritical);
        return;
    case Laufend::Dienstzettel:
        gOeffnungsmodus = 0;
        break;
    case Laufend::Lohnbestaetigungen:
        gOeffnungsmodus = 1;
        break;
    case Laufend::ArbeitsUndEntgeltbestaetigungen:
        // Only the program year, the year before it and later years are allowed: with
        // gProgrammjahr 2010, 2009 passes and 2008 is refused.
        if (gAbrechnungsjahr < gProgrammjahr - 1) {
            vb::MsgBox(QStringLiteral("Im ausgewählten Jahr dürfen Sie keine Krankenkassenmeldungen mehr ausstellen."),
                       vb::vbCritical);
            return;
        }
        break;
    case Laufend::MindestangabenAnmeldung: {
        // The property belongs to the instance, so the window has to be loaded before it can be
        // set, and set before the window is shown below.
        QWidget* w = Fensterverwaltung::Laden(QStringLiteral("frmAvisoMeldungen"));
        if (!w)
            return;
        w->setProperty("VonStammdatenGeoeffnet", false);
        break;
    }
    default:
        break;
    }
    eintragsfensterZeigen(kLaufend, index);
}

void monatsabschluss(int index)
{
    // The municipal tax entry of this menu uses mode 0, its counterpart in jahresabschluss mode 1.
    // The other entries here leave the global as it is.
    if (index == Monatsabschluss::Kommunalsteuer)
        gOeffnungsmodus = 0;
    eintragsfensterZeigen(kMonatsabschluss, index);
}

void jahresabschluss(int index)
{
    switch (index) {
    case Jahresabschluss::BGNUndLohnzettel:
        if (gAbrechnungsjahr < 2003) {
            vb::MsgBox(QStringLiteral("Die Ausstellung und der Versand von BGN und Lohnzetteln hat sich geändert. Die "
                                      "Wiedergabe für Jahre vor 2003 ist daher nicht mehr möglich."),
                       vb::vbExclamation);
            return;
        }
        break;
    case Jahresabschluss::Kommunalsteuererklaerung:
        gOeffnungsmodus = 1;
        break;
    case Jahresabschluss::ALVAuswertung:
        if (gHoheAufloesung == 0) {
            vb::MsgBox(QStringLiteral("Die ALV-Auswertung kann nur in höherer Auflösung dargestellt werden."), vb::vbCritical);
            return;
        }
        break;
    case Jahresabschluss::Schwerarbeitsmeldungen:
        if (gHoheAufloesung == 0) {
            vb::MsgBox(QStringLiteral("Die Schwerarbeitsmeldungen können nur in höherer Auflösung bedient werden."),
                       vb::vbCritical);
            return;
        }
        break;
    default:
        break;
    }
    eintragsfensterZeigen(kJahresabschluss, index);
}

void sonstiges(int index)
{
    if (index == Sonstiges::NettoBrutto && gAbrechnungsjahr < 2002) {
        vb::MsgBox(QStringLiteral("Erst ab Jahr 2002 aktivierbar!"), vb::vbExclamation);
        return;
    }
    if (index == Sonstiges::Krankenscheine && gAbrechnungsjahr == 2001) {
        vb::MsgBox(QStringLiteral("Die Verwaltung der Krankenscheine ist erst ab 2002 möglich."), vb::vbExclamation);
        return;
    }
    eintragsfensterZeigen(kBemessungen, index);
}

void hilfe(int index)
{
    switch (index) {
    case Hilfe::Programmbeschreibung:
        zeigen(QStringLiteral("frmProgrammbeschreibung"));
        break;
    case Hilfe::Telefon:
        zeigen(QStringLiteral("frmTelefon"));
        break;
    case Hilfe::Update:
        // The update runs only when at most two windows are loaded, and here the refusal has the
        // critical icon. The laws entry below opens the same window in mode 2 without this test.
        if (!nichtAlleine(true))
            zeigenMitModus(QStringLiteral("frmAuswahlInternet"), 1);
        break;
    case Hilfe::Gesetze:
        zeigenMitModus(QStringLiteral("frmAuswahlInternet"), 2);
        break;
    default:
        break;
    }
}

void menueAusfuehren(const QString& feld, int index)
{
    // Erreichbar knows nothing of the lock, so it is tested separately and first.
    if (gAngemeldet == 0 && !imGesperrtenZustandErlaubt(feld, index))
        return;
    if (!Erreichbar(feld, index))
        return;

    // The file menu, the directory submenu and the help menu branch off before the common gates:
    // for them neither disk space nor the window limit is checked, and no changes are reloaded.
    if (feld == kAblage) {
        ablage(index);
        return;
    }
    if (feld == kArbeitsverzeichnis) {
        arbeitsverzeichnisWechseln(index);
        return;
    }
    if (feld == kHilfe) {
        hilfe(index);
        return;
    }
    const bool mitGates = feld == kNeubeginn || feld == kLaufend || feld == kMonatsabschluss || feld == kJahresabschluss
                          || feld == kBemessungen;
    // Stops the menu heads of kMain and any other array, so that the last else below can only mean
    // kBemessungen.
    if (!mitGates)
        return;
    // True means refused with the message already shown. Returning at once keeps the window limit
    // from adding a second message.
    if (feld == kLaufend && FestplattePruefen())
        return;
    if (zuVieleFenster())
        return;
    // Comes after the refusals, so a refused click reloads nothing, and before the handler that
    // opens the window.
    basStart::AenderungenNachladen();

    if (feld == kNeubeginn) {
        eintragsfensterZeigen(kNeubeginn, index);
    } else if (feld == kLaufend) {
        laufend(index);
    } else if (feld == kMonatsabschluss) {
        monatsabschluss(index);
    } else if (feld == kJahresabschluss) {
        jahresabschluss(index);
    } else {
        sonstiges(index);
    }
}

void schaltflaecheAusfuehren(int platz)
{
    // Stricter than the menu: while locked, the programme description is refused here although the
    // help menu still opens it.
    if (gAngemeldet == 0 && platz != Werkzeugleiste::Anmelden)
        return;
    if (!SchaltflaecheErreichbar(platz))
        return;
    // Unlike in the menu, the window limit here also covers login and backup, because it stands
    // before the switch.
    if (zuVieleFenster())
        return;
    basStart::AenderungenNachladen();
    switch (platz) {
    case Werkzeugleiste::Anmelden:
        zeigenMitModus(QStringLiteral("frmOrdner"), 0);
        break;
    case Werkzeugleiste::DatenSichern:
        if (nichtAlleine())
            break;
        // The menu entry warns only when others are using the folder; this place shows its notice
        // on every click that passes the gates, without counting anyone.
        vb::MsgBox(QStringLiteral("Beachten Sie bitte, dass die Datenbank während der externen Datensicherung für "
                                  "Mitanwender gesperrt wird!"),
                   vb::vbExclamation);
        zeigen(QStringLiteral("frmDatenSichern"));
        break;
    case Werkzeugleiste::Firmenstammdaten:
        zeigen(QStringLiteral("frmFirmenstammdaten"));
        break;
    case Werkzeugleiste::Dienstnehmerstammdaten:
        zeigen(QStringLiteral("frmStammdaten"), vb::vbInformation, true);
        break;
    case Werkzeugleiste::Abrechnen:
        abrechnungOeffnen();
        break;
    case Werkzeugleiste::Krankenkasse:
        zeigen(QStringLiteral("frmKrankenkasse"), vb::vbCritical);
        break;
    case Werkzeugleiste::Programmbeschreibung:
        zeigen(QStringLiteral("frmProgrammbeschreibung"));
        break;
    default:
        break;
    }
}

// An error inside a handler must not leave the event loop: it is told and the handler ends. The
// step in the box's title is the entry's caption; a failed folder opening ends the program.
template <typename F>
void abgesichert(const QString& schritt, F&& f)
{
    // The flag carries the decision out of the callback: the error is reported inside, but the
    // main window is unloaded only after basFehler::Abgesichert has returned.
    bool programmEnde = false;
    basFehler::Abgesichert(schritt, [&] {
        try {
            f();
        } catch (const basOrdnerOeffnen::ProgrammBeenden& ende) {
            basFehler::FehlerMelden(ende, schritt);
            programmEnde = true;
        }
    });
    if (programmEnde)
        beenden();
}

QString schrittVon(const QString& feld, int index)
{
    const Eintrag* e = EintragSuchen(feld, index);
    // The caption is copied first because remove changes the string in place and the table is
    // constant. "Daten e&xtern sichern" becomes "Daten extern sichern"; an unknown entry gives an
    // empty step.
    return e ? QString(e->beschriftung).remove(QLatin1Char('&')) : QString();
}

} // namespace

bool Erreichbar(const QString& feld, int index)
{
    const Eintrag* x = EintragSuchen(feld, index);
    if (!x)
        return false;
    // The state is computed afresh from the globals on each call and not read from the menu, so an
    // entry that still looks enabled on screen cannot get through.
    const Zustand z = HauptfensterZustand();
    const int kopf = KopfIndex(feld);
    // An entry is usable only if its menu head is too. A negative index means there is no head to
    // test.
    if (kopf >= 0 && !zustandErlaubt(z, Menuepunkt(kMain, kopf), true))
        return false;
    // The submenu hangs on an entry of the file menu, so that parent entry must be usable as well.
    if (feld == kArbeitsverzeichnis && !zustandErlaubt(z, Ablage::Arbeitsverzeichnis, true))
        return false;
    // The table's design visibility is the default here: an entry hidden by design stays
    // unreachable until a rule makes it visible.
    return zustandErlaubt(z, Menuepunkt(feld, index), x->sichtbar);
}

bool SchaltflaecheErreichbar(int platz)
{
    // Places count from 1 but the vector from 0, so place 3 is element 2. The range tests must
    // come first because operator[] does not check its index.
    if (platz < 1 || platz > static_cast<int>(Schaltflaechen().size()) || Schaltflaechen()[platz - 1].trenner)
        return false;
    const Zustand z = HauptfensterZustand();
    if (!zustandErlaubt(z, Menuepunkt(kTlb, platz), true))
        return false;
    const Menuepunkt menue = menueVonPlatz(platz);
    // A place without a menu twin is judged by its own state alone; the others must also pass all
    // tests of their menu entry, including its head.
    return menue.feld.isEmpty() || Erreichbar(menue.feld, menue.index);
}

void MenueGewaehlt(const QString& feld, int index)
{
    abgesichert(schrittVon(feld, index), [&] { menueAusfuehren(feld, index); });
}

void SchaltflaecheGeklickt(int platz)
{
    // Only the step name for an error box comes from the menu entry; the action itself is chosen
    // by the place.
    const auto [feld, index] = menueVonPlatz(platz);
    abgesichert(schrittVon(feld, index), [&] { schaltflaecheAusfuehren(platz); });
}

} // namespace Hauptmenue
