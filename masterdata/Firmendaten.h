#pragma once
// The company record as the company window saves it: the checks of "&Speichern" in their order,
// the new-foundation period, the option text, and the two folder lists of row 1 (insurer accounts
// and cost centres). Plain functions on the window's values, so that every rule is tested without
// the window; the window hands in its fields as text and shows what comes back.
#include "data/basFirmenstammdaten.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace Firmendaten {

// The tabs the checks send the input to.
enum class Reiter { Allgemeines, Neugruendung, Sonstiges };

// A company keeps at most this many insurer accounts: every reader unpacks into 50 slots.
inline constexpr int kHoechstensKrankenkassenKonten = 50;

// The fields the checks read, as the window holds them (texts as typed).
struct PruefEingabe {
    bool betriebGewaehlt = true;       // false: the whole enterprise
    int krankenkassenZeilen = 0;       // data rows of the insurer grid
    int krankenkassenKonten = 0;       // of them, the rows the save would store
    QString firmenname, plz, ort;
    QString neuVonMonat, neuVonJahr, neuBisMonat, neuBisJahr;
    bool geringfuegig = false;         // chkGeringfügig
    int abrechnungsjahr = 0;
    QString bundesland;
    int bundeslandGeladen = 0;         // the digit loaded from position 3
    QString gemeindeKontonummerUBahn;
    QString finanzamtnummer, finanzamtName, steuernummer;
    bool kommunalsteuer = false;       // chkKommunalsteuer
    QString gemeindeName, gemeindeOrt, gemeindeKontonummer, gemeindekennziffer;
    QString stundenMonatlich;
    QString dvrNummer, telefon;
};

struct PruefErgebnis {
    QString meldung;                   // empty: the save may follow
    Reiter reiter = Reiter::Allgemeines;
    QString fokus;                     // name of the control that gets the focus; empty: none
    bool geringfuegigLoeschen = false; // chkGeringfügig is to be cleared
    bool wienHinweis = false;          // the Vienna warning is due (shown at once, never stops)
    bool ok() const { return meldung.isEmpty(); }
};

// The checks of the save button in their order; the last failing check of the company group
// decides message, tab and focus.
PruefErgebnis SpeichernPruefen(const PruefEingabe& e);

inline const QString kWienHinweis = QStringLiteral(
    "Sie haben Bundesland Wien eingegeben, jedoch keine U-Bahn-Kontonummer. Ergänzen Sie diese "
    "zutreffendenfalls bitte umgehend!");

// The new-foundation period from the first of the start month to the 28th of the end month, the
// numbers read as typed (month 13 and 0 roll over, two-digit years by the 2029/1930 window).
// Valid when the start year lies from 2000 to the accounting year + 1 and the end is 1 to 400
// days after the start.
bool NeugruendungZeitraumGueltig(int vonMonat, int vonJahr, int bisMonat, int bisJahr,
                                 int abrechnungsjahr);

// ---- The option text

namespace Stelle {
inline constexpr int KVLohn = 1;
inline constexpr int Kostenstellen = 2;
inline constexpr int Bundesland = 3;
inline constexpr int FreibetraegeDBDZ = 7;
inline constexpr int UeberstundenEinbeziehen = 8;
inline constexpr int FreibetragKommunalsteuer = 11;  // of row 1 only
inline constexpr int Familienbeihilfe = 12;
inline constexpr int Kommunalsteuer = 14;
inline constexpr int DB = 15;
inline constexpr int DZ = 16;
// Position 22 is the times window's switch that takes the workers' time off into the payroll
// (the payroll reads "1" there). The shift count of a rota business would switch it on, so it
// lives at a position of its own that nothing else reads (the folder upgrade moved it there).
inline constexpr int ZeitausgleichInLohn = basFirmenstammdaten::kStelleZeitausgleichInLohn;
inline constexpr int Schichtanzahl = basFirmenstammdaten::kStelleSchichtanzahl;
inline constexpr int Geringfuegig = 31;
inline constexpr int SiebzehnProzent = 32;
inline constexpr int Montag = 37;                    // Monday to Sunday at 37 .. 43
inline constexpr int Abrechnungen = 60;
inline constexpr int Dienstzettel = 61;
inline constexpr int Lohnbestaetigungen = 62;
inline constexpr int Arbeitsbescheinigungen = 63;
inline constexpr int Sonderversion = 70;             // three digits, 70 .. 72
} // namespace Stelle

inline constexpr int kEinstellungenLaenge = 100;

// The company window's option controls.
struct OptionWerte {
    bool kvLohn = false, kostenstellen = false;
    QString bundesland;
    bool freibetraegeDBDZ = false, ueberstundenEinbeziehen = false, familienbeihilfe = false;
    bool kommunalsteuer = true, db = true, dz = true;
    QString schichtanzahl;             // txtTurnus
    bool geringfuegig = false, siebzehnProzent = false;
    std::array<bool, 7> arbeitstage{true, true, true, true, true, false, false};
    QString abrechnungen, dienstzettel, lohnbestaetigungen, arbeitsbescheinigungen;
    QString sonderversion;
};

// The company's option text: the stored text with the window's positions set; every other
// position keeps its character (a short text is padded with "0" to 100 characters).
QString FirmenEinstellungen(const QString& gespeichert, const OptionWerte& w);
// Row 1's option text with position 11 set; every other position kept.
QString OrdnerEinstellungen(const QString& gespeichert, bool freibetragKommunalsteuer);
// The special variant as its three digits ("000" for empty).
QString SonderversionText(const QString& feld);

// ---- The insurer list of the folder

struct KrankenkassenZeile {
    QString fonds, konto, mvKennzahl, vbKennzeichen;  // grid columns 0, 2, 3, 4
};

// The list after a save of company `betrieb`: the records of other companies that have a fund
// above 0 and whose company has a postcode, in their order, then the grid's rows of this company
// with a fund above 10 and an account of at least two characters.
QString KrankenkassenlisteNeu(const QString& alteListe, int betrieb,
                              const std::function<QString(int)>& plzDesBetriebs,
                              const std::vector<KrankenkassenZeile>& zeilen);
// True when the row would be stored by the rebuild.
bool KrankenkassenZeileGueltig(const KrankenkassenZeile& z);

// ---- The cost centres of the folder

struct KostenstellenErgebnis {
    QString text;                      // the column: "number TAB name #" ..., or "0"
    std::vector<QString> namen;        // 0 to 9999, empty for a number without a name
};
// From the names typed for the numbers (index = number, 1 to 9999 read): names of fewer than two
// characters are dropped.
KostenstellenErgebnis KostenstellenAusNamen(const std::vector<QString>& namen);

} // namespace Firmendaten

class Datenbank;

namespace Firmendaten {

// ---- The save

// The municipality set of one row (columns 21 to 27).
struct Gemeinde {
    QString name, strasse, plzOrt, kontonummer, kontonummerUBahn;
    int lehrlingeFrei = 0;
    int kennziffer = 0;
};

// What a save writes, taken from the window.
struct Speichersatz {
    int zeile = 1;                         // company 1 to 20, or 21 for the whole enterprise
    bool betriebGewaehlt() const { return zeile >= 1 && zeile <= 20; }
    // Columns 1 to 11.
    QString firmenname, firmenname2, betriebsart, strasse, plz, ort;
    int dvrNummer = 0;
    QString telefon, fax, email;
    int farbe = 0;
    // Columns 12 to 31 (company only).
    std::optional<int> arbeitsstaette;     // none chosen: the stored key stays
    double stundenMonatlich = 0, grenzbeitragAngestellte = 0, grenzbeitragArbeiter = 0, bru = 0;
    double teilerUebStAngestellte = 0, teilerUebStArbeiter = 0, teilerMehrarbeit = 0;
    Gemeinde gemeinde;
    int finanzamtnummer = 0;
    QString finanzamtName;
    int steuernummer = 0;
    OptionWerte optionen;
    bool freibetragKommunalsteuer = false; // position 11 of row 1
    // Folder values of row 1.
    bool neugruendungGeaendert = false;
    int neuVonMonat = 0, neuBisMonat = 0, neuVonJahr = 0, neuBisJahr = 0;
    std::optional<Gemeinde> gemeinde2;     // row 21's municipality, only after chkGemeinde2 was clicked
    std::vector<KrankenkassenZeile> krankenkassen;
    std::vector<QString> kostenstellen;    // names by number
};

// Writes the save into the folder database in one transaction: row 1's new-foundation columns
// (when changed) and position 11 of its option text, the company row, row 21's second
// municipality, and row 1's lists. The option texts and the insurer list are read inside the
// transaction, so that positions and accounts another station wrote meanwhile stay. Returns the
// values as stored (for the settings in memory). On an error nothing is written and the error
// is thrown on.
struct Gespeichert {
    QString firmenEinstellungen;           // of the saved company (empty for the whole enterprise)
    QString ordnerEinstellungen;           // of row 1
    QString krankenkassenliste;            // row 1's list (unchanged for the whole enterprise)
    KostenstellenErgebnis kostenstellen;
};
Gespeichert FirmendatenSchreiben(Datenbank& db, const Speichersatz& s);

} // namespace Firmendaten

namespace Firmendaten {

// The services of the station a save needs and that live above this layer (the folder's write
// lock, the change counters, the main window). The start registers them; unset ones do nothing
// (a lock that is not registered counts as taken).
struct Dienste {
    std::function<void()> hauptfensterAnpassen;  // background picture and main window
};
void DiensteRegistrieren(Dienste dienste);

// The whole save: takes the folder's write lock, writes in one transaction, gives the lock back
// (also after an error), and only after the commit sets the firm settings in memory, raises the
// change counters and refreshes the main window. False when the lock was refused: nothing was
// written and nothing changed. A database error is thrown on with nothing written or changed.
bool FirmendatenSpeichern(const Speichersatz& s);

} // namespace Firmendaten

namespace Firmendaten {

// ---- The hints after a save

// The keys the payroll runs note with every account: tax office number "00" and tax number as
// typed; the first four characters of the municipality's postcode and town, a blank and its
// account number.
QString FinanzamtSchluessel(int finanzamtnummer, const QString& steuernummer);
QString GemeindeSchluessel(const QString& plzOrt, const QString& kontonummer);

inline const QString kFinanzamtGeaendert = QStringLiteral(
    "Sie haben Finanzamtdaten geändert. Bitte beachten Sie, dass Orv-Lohn die Finanzamtzugehörigkeiten "
    "ZU JEDER ABRECHNUNG auf den Lohnkonten vermerkt. Sollten Sie zuvor mit unrichtigen Finanzamtdaten "
    "abgerechnet haben, dann können Sie die zuvor notierten über Modul \"Bemessungen Finanzamt\" "
    "abändern lassen.");
inline const QString kGemeindeGeaendert = QStringLiteral(
    "Sie haben Gemeindedaten geändert. Bitte beachten Sie, dass Orv-Lohn die Gemeinde-Zugehörigkeiten "
    "(PLZ und Kontonummer) ZU JEDER ABRECHNUNG auf den Lohnkonten vermerkt. Sollten Sie zuvor mit "
    "unrichtigen Gemeindedaten abgerechnet haben, dann können Sie die zuvor notierten über Modul "
    "\"Bemessungen Gemeinde\" abändern lassen.");

// The warnings due after a successful save of a company, in their order; a key not taken at load
// (no tax number, no municipality stored then) gives none.
QStringList HinweiseNachDemSpeichern(const Speichersatz& s, const QString& steuernummerText,
                                     const std::optional<QString>& finanzamtSchluesselGeladen,
                                     const std::optional<QString>& gemeindeSchluesselGeladen);

} // namespace Firmendaten

namespace Firmendaten {

// The new-foundation period as the save stores it: the numbers of the four fields; with an end
// year of 0 all four are 0, and emptying fields that still held a value counts as a change.
struct Neugruendung {
    int vonMonat = 0, bisMonat = 0, vonJahr = 0, bisJahr = 0;
    bool geaendert = false;
};
Neugruendung NeugruendungAusFeldern(const QString& vonMonat, const QString& bisMonat, const QString& vonJahr,
                                    const QString& bisJahr, bool geaendert);

} // namespace Firmendaten

namespace Firmendaten {

// Row 1's current company after a cancelled new company: the company goes back to 1.
void BetriebZuruecksetzen();

} // namespace Firmendaten
