// The handlers of the main window's menus and toolbar: the gates before a window opens and the
// few actions of their own (lock, change of working directory, end of the program).
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"

#include "app/Fensterverwaltung.h"
#include "app/Stationsdateien.h"
#include "app/basKontext.h"
#include "app/basLohn.h"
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
std::pair<QString, int> menueVonPlatz(int platz)
{
    switch (platz) {
    case 1: return {kAblage, 0};
    case 3: return {kAblage, 5};
    case 5: return {kNeubeginn, 0};
    case 6: return {kLaufend, 1};
    case 7: return {kLaufend, 2};
    case 9: return {kLaufend, 4};
    case 11: return {kHilfe, 0};
    default: return {QString(), -1};
    }
}

bool zustandErlaubt(const Zustand& z, const QString& feld, int index, bool sichtbarVorgabe)
{
    const auto it = z.eintraege.find({feld, index});
    if (it == z.eintraege.end())
        return sichtbarVorgabe;
    return it->second.aktiviert.value_or(true) && it->second.sichtbar.value_or(sichtbarVorgabe);
}

// What the user may do while the operation is locked: log in again, end the program, read help.
bool imGesperrtenZustandErlaubt(const QString& feld, int index)
{
    return (feld == kAblage && (index == 0 || index == kAblageBeenden)) || feld == kHilfe;
}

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
    if (Fensterverwaltung::AnzahlGeladen() <= 2)
        return false;
    if (kritisch)
        vb::MsgBox(QStringLiteral("Schliessen Sie bitte zuerst die geöffneten Formen."), vb::vbCritical);
    else
        vb::MsgBox(QStringLiteral("Bitte schließen Sie zuerst die geöffneten Formen!"), vb::vbExclamation);
    return true;
}

void zeigen(const QString& fenster)
{
    Fensterverwaltung::Zeigen(fenster);
}

// The window an entry of the tables opens, when it names one.
void eintragsfensterZeigen(const QString& feld, int index)
{
    if (const Eintrag* x = EintragSuchen(feld, index); x && !x->fenster.isEmpty())
        zeigen(x->fenster);
}

void zeigenMitModus(const QString& fenster, int16_t modus)
{
    gOeffnungsmodus = modus;
    zeigen(fenster);
}

// The employee window: its pre-check on the instance; `immerPruefen` runs it also when the window
// is already open (toolbar).
void stammdatenOeffnen(bool immerPruefen)
{
    const QString name = QStringLiteral("frmStammdaten");
    if (!immerPruefen && Fensterverwaltung::Geladen(name)) {
        zeigen(name);
        return;
    }
    QWidget* instanz = Fensterverwaltung::Laden(name);
    if (!instanz)
        return;
    const Fensterverwaltung::Vorpruefung pruefung = Fensterverwaltung::VorpruefungVon(name);
    QString fehlermeldung;
    if (!pruefung || pruefung(instanz, fehlermeldung)) {
        zeigen(name);
        return;
    }
    vb::MsgBox(fehlermeldung, vb::vbInformation);
    Fensterverwaltung::Entladen(name);
}

// The payroll run: printer, the year 2001 (menu only), then the window of the period.
void abrechnungOeffnen(bool jahr2001Ablehnen)
{
    if (gDruckername.isEmpty()) {
        vb::MsgBox(QStringLiteral("Sie haben keinen Drucker installiert und können daher keine Abrechnung durchführen. Bitte "
                                  "starten Sie nach Installation des Druckers Orv-Lohn neu!"),
                   vb::vbCritical);
        return;
    }
    if (jahr2001Ablehnen && gAbrechnungsjahr == 2001) {
        vb::MsgBox(QStringLiteral("Abrechnungen für das Jahr 2001 (Schilling!) können Sie leider nicht mehr durchführen."),
                   vb::vbExclamation);
        return;
    }
    if (gAbrechnungsjahr < 2008 || (gAbrechnungsjahr == 2008 && gAbrechnungsmonat <= 6))
        zeigen(QStringLiteral("frmAbrechnung_Bis_06_2008"));
    else
        zeigen(QStringLiteral("frmAbrechnung"));
}

void bedienungSperren()
{
    gAngemeldet = 0;
    ZustandAnwenden(BedienungGesperrtZustand());
    vb::MsgBox(QStringLiteral("Orv-Lohn ist nur nach Neuanmeldung wieder bedienbar!"), vb::vbExclamation);
}

void beenden()
{
    if (Haken().beenden)
        Haken().beenden();
}

void arbeitsverzeichnisWechseln(int k)
{
    if (k < 0 || k > 5 || nichtAlleine())
        return;
    const QString ziel = vb::Split(gArbeitsverzeichnisse[static_cast<size_t>(k)], QStringLiteral("#")).value(1);
    // The program keeps its working directory with a trailing separator; an entry may be written
    // without one and still names the same directory.
    if (ziel == gArbeitsverzeichnis || (!ziel.isEmpty() && Pfade::MitTrennzeichen(ziel) == gArbeitsverzeichnis)) {
        vb::MsgBox(QStringLiteral("Sie befinden sich bereits im ausgesuchten Arbeitsverzeichnis"), vb::vbExclamation);
        return;
    }
    basStart::StationAbmelden();

    // The context of the directory in use is remembered in its entry.
    const int alt = gArbeitsverzeichnisIndex >= 0 && gArbeitsverzeichnisIndex <= 5 ? gArbeitsverzeichnisIndex : 0;
    QStringList felder = vb::Split(gArbeitsverzeichnisse[static_cast<size_t>(alt)], QStringLiteral("#"));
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
        Einstellungsspeicher::SaveSetting(anwendung, gRegistryAbschnitt, QStringLiteral("AktuellesArbeitsverzeichnis"),
                                          QString::number(k));
        aenderungen.Speichern();
    }

    if (!basStart::Main()) {
        beenden();
        return;
    }
    try {
        basLohnverrechnungLesen::OrdnerDatenbankOeffnen();
    } catch (const basLohnverrechnungLesen::ProgrammBeenden&) {
        basLohn::MauszeigerSetzen(0);
        beenden();
        return;
    }
    basLohn::MauszeigerSetzen(0);
    zeigenMitModus(QStringLiteral("frmOrdner"), 1);
    if (Haken().hintergrundbild)
        Haken().hintergrundbild();
}

void ablage(int index)
{
    switch (index) {
    case 0:
        if (!nichtAlleine())
            zeigenMitModus(QStringLiteral("frmOrdner"), 0);
        break;
    case 1:
        if (!nichtAlleine())
            zeigenMitModus(QStringLiteral("frmOrdner"), 1);
        break;
    case 3:
        zeigen(QStringLiteral("frmDatenverarbeiter"));
        break;
    case 4:
        bedienungSperren();
        break;
    case 5:
        if (nichtAlleine())
            break;
        if (basSubAllg::AngemeldeteImOrdner() > 1)
            vb::MsgBox(QStringLiteral("Der zu sichernde Ordner wird von einem oder mehren Mitanwendern benutzt. Bitte "
                                      "veranlassen Sie, dass die Datenbank während der Datensicherung nicht angesprochen "
                                      "wird."),
                       vb::vbExclamation);
        zeigen(QStringLiteral("frmDatenSichern"));
        break;
    case kAblageBeenden:
        beenden();
        break;
    default:
        break;
    }
}

void laufend(int index)
{
    switch (index) {
    case 1:
        stammdatenOeffnen(false);
        return;
    case 2:
        abrechnungOeffnen(true);
        return;
    case 4:
        if (gAbrechnungsjahr < gProgrammjahr - 3) {
            vb::MsgBox(QStringLiteral("Im ausgewählten Jahr dürfen Sie keine Krankenkassenmeldungen mehr ausstellen bzw. "
                                      "versenden."),
                       vb::vbCritical);
            return;
        }
        break;
    case 6:
        gOeffnungsmodus = 0;
        break;
    case 7:
        gOeffnungsmodus = 1;
        break;
    case 10:
        if (gAbrechnungsjahr < gProgrammjahr - 1) {
            vb::MsgBox(QStringLiteral("Im ausgewählten Jahr dürfen Sie keine Krankenkassenmeldungen mehr ausstellen."),
                       vb::vbCritical);
            return;
        }
        break;
    case 12: {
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
    if (index == 2)
        gOeffnungsmodus = 0;
    eintragsfensterZeigen(kMonatsabschluss, index);
}

void jahresabschluss(int index)
{
    switch (index) {
    case 0:
        if (gAbrechnungsjahr < 2003) {
            vb::MsgBox(QStringLiteral("Die Ausstellung und der Versand von BGN und Lohnzetteln hat sich geändert. Die "
                                      "Wiedergabe für Jahre vor 2003 ist daher nicht mehr möglich."),
                       vb::vbExclamation);
            return;
        }
        break;
    case 3:
        gOeffnungsmodus = 1;
        break;
    case 7:
        if (gHoheAufloesung == 0) {
            vb::MsgBox(QStringLiteral("Die ALV-Auswertung kann nur in höherer Auflösung dargestellt werden."), vb::vbCritical);
            return;
        }
        break;
    case 8:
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
    if (index == 4 && gAbrechnungsjahr < 2002) {
        vb::MsgBox(QStringLiteral("Erst ab Jahr 2002 aktivierbar!"), vb::vbExclamation);
        return;
    }
    if (index == 5 && gAbrechnungsjahr == 2001) {
        vb::MsgBox(QStringLiteral("Die Verwaltung der Krankenscheine ist erst ab 2002 möglich."), vb::vbExclamation);
        return;
    }
    eintragsfensterZeigen(kBemessungen, index);
}

void hilfe(int index)
{
    switch (index) {
    case 0:
        zeigen(QStringLiteral("frmProgrammbeschreibung"));
        break;
    case 1:
        zeigen(QStringLiteral("frmTelefon"));
        break;
    case 2:
        if (!nichtAlleine(true))
            zeigenMitModus(QStringLiteral("frmAuswahlInternet"), 1);
        break;
    case 3:
        zeigenMitModus(QStringLiteral("frmAuswahlInternet"), 2);
        break;
    default:
        break;
    }
}

void menueAusfuehren(const QString& feld, int index)
{
    if (gAngemeldet == 0 && !imGesperrtenZustandErlaubt(feld, index))
        return;
    if (!Erreichbar(feld, index))
        return;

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
    if (!mitGates)
        return;
    if (feld == kLaufend && FestplattePruefen())
        return;
    if (zuVieleFenster())
        return;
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
    if (gAngemeldet == 0 && platz != 1)
        return;
    if (!SchaltflaecheErreichbar(platz))
        return;
    if (zuVieleFenster())
        return;
    basStart::AenderungenNachladen();
    switch (platz) {
    case 1:
        zeigenMitModus(QStringLiteral("frmOrdner"), 0);
        break;
    case 3:
        if (nichtAlleine())
            break;
        vb::MsgBox(QStringLiteral("Beachten Sie bitte, dass die Datenbank während der externen Datensicherung für "
                                  "Mitanwender gesperrt wird!"),
                   vb::vbExclamation);
        zeigen(QStringLiteral("frmDatenSichern"));
        break;
    case 5:
        zeigen(QStringLiteral("frmFirmenstammdaten"));
        break;
    case 6:
        stammdatenOeffnen(true);
        break;
    case 7:
        abrechnungOeffnen(false);
        break;
    case 9:
        zeigen(QStringLiteral("frmKrankenkasse"));
        break;
    case 11:
        zeigen(QStringLiteral("frmProgrammbeschreibung"));
        break;
    default:
        break;
    }
}

// An error inside a handler must not leave the event loop: it is told and the handler ends.
template <typename F>
void abgesichert(F&& f)
{
    try {
        f();
    } catch (const basLohnverrechnungLesen::ProgrammBeenden&) {
        beenden();
    } catch (const vb::Laufzeitfehler& fehler) {
        basLohn::MauszeigerSetzen(0);
        vb::MsgBox(fehler.text(), vb::vbCritical);
    } catch (const DatenbankFehler& fehler) {
        basLohn::MauszeigerSetzen(0);
        vb::MsgBox(fehler.text(), vb::vbCritical);
    } catch (const std::exception& fehler) {
        basLohn::MauszeigerSetzen(0);
        vb::MsgBox(QString::fromLocal8Bit(fehler.what()), vb::vbCritical);
    }
}

} // namespace

bool Erreichbar(const QString& feld, int index)
{
    const Eintrag* x = EintragSuchen(feld, index);
    if (!x)
        return false;
    const Zustand z = HauptfensterZustand();
    const int kopf = KopfIndex(feld);
    if (kopf >= 0 && !zustandErlaubt(z, kMain, kopf, true))
        return false;
    if (feld == kArbeitsverzeichnis && !zustandErlaubt(z, kAblage, 2, true))
        return false;
    return zustandErlaubt(z, feld, index, x->sichtbar);
}

bool SchaltflaecheErreichbar(int platz)
{
    if (platz < 1 || platz > static_cast<int>(Schaltflaechen().size()) || Schaltflaechen()[platz - 1].trenner)
        return false;
    const Zustand z = HauptfensterZustand();
    if (!zustandErlaubt(z, kTlb, platz, true))
        return false;
    const auto [feld, index] = menueVonPlatz(platz);
    return feld.isEmpty() || Erreichbar(feld, index);
}

void MenueGewaehlt(const QString& feld, int index)
{
    abgesichert([&] { menueAusfuehren(feld, index); });
}

void SchaltflaecheGeklickt(int platz)
{
    abgesichert([&] { schaltflaecheAusfuehren(platz); });
}

} // namespace Hauptmenue
