// Every action of every registered window, tried from every refused field. Per window every
// reachable number, amount, date and time field (input fields and the standard text boxes with a
// key filter type; the cells of its scroll lists; the employee and run windows with an employee
// loaded, so that the fields behind the load are there; a window that opens without fields or
// actions with employee 1 loaded and the first row of each list chosen; in every window the fields
// that a click or a double-click on a list's first row shows or enables, a grid's editor or a
// record's fields, with that row chosen first) gets the texts of its kind that it refuses ("3O00", "1,952.39", one above
// its ceiling, "5.3x" and the dates the calendar lacks, "8:3O", and a text its window's own check
// refuses where it has one), one text per action in turn; then each action is pressed: every
// button except the exits (a button enabled only by another one after that one), every check and
// option box, every page (a record's page, which a row double-clicked opens and the field's page
// closes, with the row chosen after the field is typed), the first row of each list clicked and
// double-clicked, and the function keys a window may handle itself pressed in the field
// (`kFunktionstasten`; rows and keys from the first field of each kind). Questions are answered Yes or OK (No and
// Cancel before a deletion and in the search for the fields a row opens); a file to save and the folder chooser get a new path in the test's
// working directory, whose files are compared, and a
// dialog closed unanswered (a file to open, a table to choose from) stands in `kUnbeantwortet` with
// its reason. After each:
// - nothing read the refused field's raw text or wrote over it (the trap, for every action),
// - every other field's text and enabling is as before (check and option boxes enable and disable
//   other fields by design: for them only the texts are compared; `kLadenOderLeeren` and
//   `kNachEntwurf` list the actions that load, fill or empty fields by design, and which),
// - the refused field still shows its text and does not take it; a check or option box, a row
//   chosen or a function key neither greys nor hides it,
// - the databases, the working directory's files and the print double (every print control's sent
//   jobs and pages, and the list prints) are as before: an action that stored, wrote or printed
//   ran on the refused field, whether or not a message box named it,
// - every box names its field ("Dieses Feld" names none), one action shows one box of a field, and
//   after the box that named the field the next key lands at the end of its text and nowhere else.
// A field with a refusal of the window's own check: the second Tab, a click into another field and a
// page tab go where sent, and none of them shows its box a second time for the same text. The
// employee window with a typed change asks before it closes.
// Every window besides (in each state, a large window in its first slice): as it opens, the focus
// is in a control the clerk can see and use; Alt and the access key of each button that cannot be
// pressed, typed in every field, changes no text; a field that names the record (`istSatzfeld`)
// refused while every other field is typed and left stores nothing.
// A control run presses each action with right texts in the fields (the text the program set, typed
// anew into one field after the other): each window must do its work (store, write or print) there,
// so that its output checks can fail; an action that did its work there, pressed with a refused
// field, names the field or does its work, never nothing without a word (so that an action whose
// field check is taken out fails the walk). What the walk cannot reach (a window, a field, an
// action) is a finding. Findings still present stand in `kBekannteBefunde`, what the walk cannot
// reach yet in `kNichtErreicht`, each with its reason. The windows are dealt out to parts
// (`kTeile`), each a CTest entry of its own (tests/CMakeLists.txt).
#include "Rundgang.h"
#include "ModalerKasten.h"
#include "GespeicherterMonat.h"

#include "../monthend/Belegtestdaten.h"
#include "../print/Druckliste.h"
#include "Testdienstnehmer.h"

#include "Formulare/Feldwert.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Steuerelemente/OrvDrucker.h"
#include "Steuerelemente/OrvScrollListe.h"
#include "admin/Arbeitsverzeichnisse.h"
#include "admin/Fenster/frmOrdner.h"
#include "data/Datenbank.h"
#include "app/Originalkopie.h"
#include "Dateien.h"
#include "Namensfalle.h"
#include "data/InterneSicherung.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "masterdata/LohnartenBeispiele.h"
#include "masterdata/Lohnartenkatalog.h"
#include "masterdata/StammdatenNeuOrganisieren.h"
#include "masterdata/basLohnarten.h"
#include "monthend/Ueberweisungsvorgaben.h"
#include "payroll/NettoBruttoEingaben.h"
#include "platform/Feldfalle.h"
#include "platform/FlexGrid.h"
#include "platform/Ortsrechte.h"
#include "platform/Zellverweigerung.h"
#include "print/Fenster/frmDrucke.h"
#include "socialinsurance/Beitragsnachweisvormerkung.h"
#include "socialinsurance/Fenster/frmAvisoMeldungen.h"
#include "socialinsurance/Fenster/frmAvisomeldungenBearbeiten.h"
#include "socialinsurance/Meldungsliste.h"
#include "socialinsurance/Meldungsversand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QAbstractItemView>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include <sys/stat.h>

namespace {

using namespace rundgang;

// The windows with many fields and actions walk their fields in slices, each slice a part of its
// own (field k in slice k mod n); the other windows, and the large windows' further states, are
// dealt out to `kLeichteTeile` parts by their weight.
const struct {
    const char* fenster;
    int scheiben;
} kGrosseFenster[] = {{"frmStammdaten", 8}, {"frmAbrechnung", 6}, {"frmAbrechnung_Bis_06_2008", 5}};
constexpr int kLeichteTeile = 16;

bool grossesFenster(const QString& name)
{
    for (const auto& g : kGrosseFenster)
        if (name.compare(QString::fromUtf8(g.fenster), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Light windows whose walk in one state takes several times a light part: each state's fields in
// slices (field k in slice k mod n), each slice dealt out as a window of its own; the first slice
// of each state takes the checks made once per window and state (the control, the access keys).
const struct {
    const char* fenster;
    int scheiben;
} kGeteilteFenster[] = {{"frmZeiten", 3}, {"frmBuchungsbeleg", 2}};
constexpr int kTeile = 8 + 6 + 5 + kLeichteTeile;  // as tests/CMakeLists.txt registers them

// What a window's walk in one state costs beside an ordinary light window's (1), as the parts'
// lines "gegangen: … s" show it: the heavy ones, so that no part holds two of them while another
// holds none. A window or state not named weighs 1; `zustand` -1 names every state of the window.
// When a part takes more than twice the median part, its heaviest walk's weight is set anew here.
const struct {
    const char* fenster;
    int zustand;
    double gewicht;
} kGewichte[] = {
    {"frmBuchungsbeleg", -1, 40},
    {"frmZeiten", -1, 35},
    {"frmFirmenstammdaten", -1, 24},
    {"frmAbrechnung_Bis_06_2008", 1, 15},
    {"frmAbrechnung", 1, 11},
    {"frmStammdaten", -1, 9},
    {"frmLohnarten", -1, 8},
    {"frmBeitragsnachweis", -1, 7},
    {"frmOrdner", -1, 6},
    {"frmDZLohnbest", -1, 6},
    {"frmBemessungenGemeinde", -1, 6},
    {"frmAbrechnung_Bis_06_2008", -1, 4},
    {"frmNettoBrutto", -1, 4},
    {"frmKrankenkasse", -1, 4},
    {"frmUeberweisung", -1, 4},
    {"frmAbrechnung", -1, 3},
    {"frmArbeitsUndEntgeltbestaetigung", -1, 3},
    {"frmArbeitsbescheinigungen", -1, 3},
    {"frmBemessungenFinanzamt", -1, 2},
};

double gewichtVon(const QString& fenster, int zustand)
{
    for (const auto& g : kGewichte)
        if (fenster == QString::fromUtf8(g.fenster) && (g.zustand < 0 || g.zustand == zustand))
            return g.gewicht;
    return 1;
}

// `zustand`: which of the window's states the walk brings it into, where it has several (a light
// window is walked once per state, each walk dealt out as a window of its own). A large window's
// further states are walked for their actions only (`nurAktionen`), each dealt out as a light
// window is: its fields are walked in the first state's slices alone, where walking them again
// would double the window's time, but for the few a further state names as its own
// (`Zustand::felder`), walked in full in that state. An action counts as reached in any state: the
// part of the first slice looks which actions each further state offers free as it opens (without
// walking it), and the part of that state presses each of them.
struct Arbeit {
    QString fenster;
    int scheibe = 0, scheiben = 1;
    int zustand = 0;
    bool nurAktionen = false;
};

// The work of a part; `zustaende` answers how many states a window is walked in. The large windows'
// slices come first, a part each; the rest is dealt by weight, the heaviest first, each to the part
// that holds least so far. Within a part the light windows go first and a large window's further
// states last, so that what such a state stores (its employees, their runs) meets no light window.
std::vector<Arbeit> arbeitVon(const QStringList& namen, int teil, const std::function<int(const QString&)>& zustaende)
{
    std::vector<Arbeit> scheiben, rest;
    for (const QString& name : namen) {
        int n = 0;
        for (const auto& g : kGrosseFenster)
            if (name.compare(QString::fromUtf8(g.fenster), Qt::CaseInsensitive) == 0)
                n = g.scheiben;
        if (n == 0) {
            int geteilt = 1;
            for (const auto& g : kGeteilteFenster)
                if (name == QString::fromUtf8(g.fenster))
                    geteilt = g.scheiben;
            for (int z = 0; z < std::max(zustaende(name), 1); ++z)
                for (int s = 0; s < geteilt; ++s)
                    rest.push_back({name, s, geteilt, z});
            continue;
        }
        for (int s = 0; s < n; ++s)
            scheiben.push_back({name, s, n});
        for (int z = 1; z < zustaende(name); ++z)
            rest.push_back({name, 0, n, z, true});
    }
    if (teil < int(scheiben.size()))
        return {scheiben[size_t(teil)]};
    std::vector<size_t> reihe(rest.size());
    std::iota(reihe.begin(), reihe.end(), size_t(0));
    // A slice of a light window's state weighs its share.
    const auto gewicht = [&](size_t i) {
        return gewichtVon(rest[i].fenster, rest[i].zustand) / (rest[i].nurAktionen ? 1 : rest[i].scheiben);
    };
    std::stable_sort(reihe.begin(), reihe.end(), [&](size_t a, size_t b) { return gewicht(a) > gewicht(b); });
    std::vector<double> last(kLeichteTeile, 0);
    std::vector<int> teilVon(rest.size(), 0);
    for (const size_t i : reihe) {
        const auto leichtester = std::min_element(last.begin(), last.end());
        teilVon[i] = int(leichtester - last.begin());
        *leichtester += gewicht(i);
    }
    std::vector<Arbeit> aus;
    for (const bool weitere : {false, true})
        for (size_t i = 0; i < rest.size(); ++i)
            if (rest[i].nurAktionen == weitere && int(scheiben.size()) + teilVon[i] == teil)
                aus.push_back(rest[i]);
    return aus;
}

// Buttons that load or empty the window by design: after them the other fields' texts and
// enabling, and the refused field itself, may change (what was stored, written or printed is still
// compared). The caption, and why.
const struct {
    const char* knopf;
    const char* grund;
} kLadenOderLeeren[] = {
    {"Neu", "starts a new entry: the window is emptied"},
    {"Leeren", "empties the window"},
};

bool laedtOderLeert(const QString& text)
{
    for (const auto& k : kLadenOderLeeren)
        if (text == QString::fromUtf8(k.knopf))
            return true;
    return false;
}

// Actions of one window (or of every window: "*") that do by design what the walk would count
// against them, named by their control's object name (one page of a tab control by the walk's name
// of it: "tabX Seite 'Y'"). `Laedt`: they load, fill or empty fields, or
// lock the window while another one works for it, like the buttons above: the fields that match
// `fuellt` may change their text and enabling (what was stored, written or printed is still
// compared). `Unabhaengig`: their work reads none of the fields that match `felder` (they store a
// box's own setting, print a catalogue as it is stored), so nothing but a read of the refused field
// counts against them. A check or option box is never excused for the refused field itself: it
// leaves that text as typed, refused, enabled and shown (a box whose work would change it asks the
// field first), and the trap counts for every action. The reason stands beside each.
enum class Entwurf { Laedt, Unabhaengig };
// The contribution statement's correction page: read by its entry, receipt and notice alone.
constexpr const char* kBNKorrekturfelder = "^txt(Monat|Jahr|SVGruppe|Laufend|SZ|Zahlbetrag|Anzahl(Arbeiter|Angestellte)Malus)$";
const struct {
    const char* fenster;
    const char* aktion;
    const char* felder;  // a pattern over the refused field's name
    Entwurf art;
    const char* fuellt;  // a pattern over the names of the fields it fills (`Laedt`)
    const char* grund;
} kNachEntwurf[] = {
    {"frmStammdaten", "chkZeigen(1)", ".*", Entwurf::Laedt, ".*", "shows or hides the sample employees: the list is made anew, the employee put away"},
    {"frmStammdaten", "chkZeigen(2)", ".*", Entwurf::Laedt, ".*", "limits the list to the current firm: the list is made anew, the employee put away"},
    {"frmStammdaten", "cmdEcard", ".*", Entwurf::Laedt, ".*", "fills the e-card lines from the employee's name and insurance number"},
    {"frmStammdaten", "chkAbfertigungNeu", ".*", Entwurf::Laedt, "^txtMitarbeitervorsorgebeitragAb$",
     "unticked, the employee is outside the new severance scheme: the start of his provision fund is emptied"},
    {"frmStammdaten", "chkLöschenAngehörige", ".*", Entwurf::Laedt, "^txt(VersNr|Name)Angehöriger$",
     "opens the deletion of a noted relative by a double-click on his row: the relative's lines are emptied for it"},
    {"frmStammdaten", "fgrAngehörige Zeile 1 Doppelklick", ".*", Entwurf::Laedt, "^txt(VersNr|Name)Angehöriger$",
     "loads the noted relative into the relative's lines for a change"},
    {"frmStammdaten", "fgrBeschäftigungsarten Zeile 1 Doppelklick", ".*", Entwurf::Laedt, "^txtBeschäftigungsart$",
     "takes the kind of employment double-clicked into its number field, after asking it"},
    {"frmStammdaten", "chkSteuern(0)", ".*", Entwurf::Laedt, "^txt(VersNr|Name)Angehöriger$",
     "unticked, the employee is no sole earner: the relatives' lines and list are emptied"},
    {"frmNettoBrutto", "cmdLöschen", ".*", Entwurf::Laedt, ".*", "empties the entries"},
    {"frmAbrechnung", "fgrDN Zeile 1 Doppelklick", ".*", Entwurf::Laedt, ".*", "loads the employee double-clicked in the list"},
    {"frmAbrechnung_Bis_06_2008", "fgrDN Zeile 1 Doppelklick", ".*", Entwurf::Laedt, ".*", "loads the employee double-clicked in the list"},
    {"frmAbrechnung", "chkUmfang", ".*", Entwurf::Laedt, ".*", "empties the regular pay's fields: only the special payments are run"},
    {"frmAbrechnung_Bis_06_2008", "chkUmfang", ".*", Entwurf::Laedt, ".*", "empties the regular pay's fields: only the special payments are run"},
    {"*", "cmdLaufwerkVerzeichnis", ".*", Entwurf::Laedt, "^txt(Verzeichnis|Arbeitsverzeichnis\\d|UpDateVerzeichnis)$",
     "opens the folder chooser, which the walk answers with a new folder: its OK writes it into the window's folder field"},
    {"frmZeiten", "fgrEingabe Zeile 1 Doppelklick", ".*", Entwurf::Laedt,
     "^(txt(VonTag|BisTag|Lohnart|BezeichnungLohnart|Menge|Kostenträger|Speichern)|chkÜbernehmen)$",
     "loads the stored line into the line's fields for its correction, after asking them"},
    {"frmFirmenstammdaten", "fgrKoSt Zeile 1 Doppelklick", ".*", Entwurf::Laedt, "^txt(Bezeichnung)?Kostenstelle$",
     "loads the cost centre double-clicked into its entry fields for a change, after asking them"},
    {"frmFirmenstammdaten", "fgrKrankenkassen Zeile 1 Doppelklick", ".*", Entwurf::Laedt,
     "^txt(NummerKrankenkasse|KrankenkasseKontonummer|MVLeitzahl|Vorschreibebetrieb)$",
     "loads the insurer double-clicked into its entry fields for a change, after asking them"},
    {"frmArbeitsbescheinigungen", "fgrBezüge Zeile 1 Klick", ".*", Entwurf::Laedt, "^txtJaNein$",
     "the row clicked opens its yes-or-no editor with the row's answer"},
    {"frmLohnarten", "fgrLohnarten Zeile 1 Doppelklick", ".*", Entwurf::Laedt, ".*", "loads the pay type double-clicked"},
    {"frmLohnarten", "fgrFolgelohnarten Zeile 1 Doppelklick", ".*", Entwurf::Laedt, "^txtFolgelohnart$",
     "loads the follow-up pay type double-clicked into its field"},
    {"frmUeberweisung", "fgrÜberw Zeile 1 Klick", ".*", Entwurf::Laedt, "^txtZahlbetrag$",
     "the transfer clicked shows its amount in the amount field for a change"},
    {"frmFirmenstammdaten", "chkGemeinde2", ".*", Entwurf::Laedt, "^(txtGemeinde.*|cboGemeinde.*)$",
     "shows the other municipality's lines in the municipality's fields"},
    {"frmFirmenstammdaten", "cmdKrankenkasseOK", "^(?!txt(NummerKrankenkasse|KrankenkasseKontonummer|MVLeitzahl|Vorschreibebetrieb)$).*",
     Entwurf::Laedt, "^txt(NummerKrankenkasse|KrankenkasseKontonummer|MVLeitzahl|Vorschreibebetrieb)$",
     "takes the insurer's four fields into the firm's list of insurers and empties them for the next one; it reads no other field"},
    {"frmLohnarten", "cmdSpeichern", "^txt(Übernehme(Lohnart|Als)|Folgelohnart|AnzahlMonate|Prozentsatz)$", Entwurf::Unabhaengig, "",
     "stores the pay type of the first page, whose fields alone it reads and empties"},
    {"frmLohnarten", "cmdLöschen", "^txt(Übernehme(Lohnart|Als)|Folgelohnart|AnzahlMonate|Prozentsatz)$", Entwurf::Unabhaengig, "",
     "deletes the pay type of the first page, whose fields alone it reads and empties"},
    {"frmLohnarten", "cmdÜbernehmen", "^txt(Folgelohnart|AnzahlMonate|Prozentsatz)$", Entwurf::Unabhaengig, "",
     "stores the example through the first page's fields, which it asks first; the follow-up page's fields it does not read"},
    {"frmLohnarten", "cmdSpeichernFolgelohnart", "^txt(Lohnart|Gruppe|Übernehme(Lohnart|Als))$", Entwurf::Unabhaengig, "",
     "stores the follow-up composition, whose page's fields alone it reads and empties"},
    {"frmLohnarten", "cmdLöschenFolgelohnart", "^txt(Lohnart|Gruppe|Übernehme(Lohnart|Als))$", Entwurf::Unabhaengig, "",
     "deletes the follow-up composition, whose page's fields alone it reads and empties"},
    {"frmLohnarten", "cmdZusammenstellen", "^(?!txt(Folgelohnart|AnzahlMonate|Prozentsatz)$).*", Entwurf::Laedt, "^txt(Folgelohnart|AnzahlMonate)$",
     "opens the composition of the follow-up pay type and locks its number and months until it is saved or cancelled; it reads no "
     "other field"},
    {"frmZeiten", "chkTag", "^(?!txt(VonTag|BisTag)$).*", Entwurf::Unabhaengig, "",
     "stores the box's own setting and proposes the month's first and last day in the day fields, which it asks first"},
    {"frmZeiten", "cmdAnsprücheEinstellungenSpeichern", "^(?!txt(AnspruchAb|Krankheit|Unfall|ArztBehörden|Urlaub|Teilentgelt|Vortrag)$).*",
     Entwurf::Unabhaengig, "", "stores the employee's entitlements of the year, whose fields alone it reads (asked first) and empties"},
    {"frmZeiten", "cmdJournalDrucken", "^(?!txt(DNNummer|Monat)$).*", Entwurf::Unabhaengig, "",
     "prints the employee's lines of the month as stored; of the fields it reads only those its heading names, which it asks first"},
    {"frmZeiten", "cmdDruckenKrankheit", "^(?!txt(DNNummer|Monat)$).*", Entwurf::Unabhaengig, "",
     "prints the employee's sick-leave overview as computed from what is stored; of the fields it reads only those its heading "
     "names, which it asks first"},
    {"frmZeiten", "cmdDruckenUrlaub", "^(?!txt(DNNummer|Monat)$).*", Entwurf::Unabhaengig, "",
     "prints the employee's holiday overview as computed from what is stored; of the fields it reads only those its heading names, "
     "which it asks first"},
    {"frmZeiten", "cmdDruckenZeitausgleich", "^(?!txt(DNNummer|Monat)$).*", Entwurf::Unabhaengig, "",
     "prints the employee's time-off overview as computed from what is stored; of the fields it reads only those its heading names, "
     "which it asks first"},
    {"frmZeiten", "cmdDruckenArbeitszeiten", "^(?!txt(DNNummer|Monat)$).*", Entwurf::Unabhaengig, "",
     "prints the employee's working-time overview of the year as stored; of the fields it reads only those its heading names, which "
     "it asks first"},
    {"frmZeiten", "cmdDruckenSonstigeLohnarten", "^(?!txt(DNNummer|Monat)$).*", Entwurf::Unabhaengig, "",
     "prints the employee's overview of other pay types as stored; of the fields it reads only those its heading names, which it "
     "asks first"},
    {"frmZeiten", "cmdTeilentgeltDrucken", "^(?!txt(DNNummer|Monat)$).*", Entwurf::Unabhaengig, "",
     "prints the employee's stored entitlement years of partial pay, not the entitlement fields being typed; of the fields it reads "
     "only those its heading names, which it asks first"},
    {"frmZeiten", "tabZeiten Seite 'Kostenträger'", ".*", Entwurf::Laedt, "^txtKostenträger(Eingabe|Bezeichnung)$",
     "puts the focus into the cost unit's number, whose entry begins a new unit: number and name emptied (not a number it refuses)"},
    {"frmZeiten", "tabZeiten Seite 'Datenübernahme'", ".*", Entwurf::Laedt, "^txtMonatDatenübernahme$",
     "opened the first time, proposes the window's month as the month to import into (not over a month it refuses)"},
    {"frmBemessungenGemeinde", "chkGanzesJahr", "^txt(Angestellte|Arbeiter|Auf(PLZ|Kontonummer)|(Von|Bis)Monat2|BetriebKorr)$",
     Entwurf::Laedt, "^txt(Von|Bis)Monat$",
     "sets the months to the whole year; the leasing bases and the change's target and months are read by their own actions alone"},
    {"frmBemessungenGemeinde", "cmdDrucken", "^txt(Auf(PLZ|Kontonummer)|(Von|Bis)Monat2|BetriebKorr)$", Entwurf::Unabhaengig, "",
     "prints the bases read for the period; the change's target and months are read by the change alone"},
    {"frmBemessungenGemeinde", "cmdÄndern", "^txt(Angestellte|Arbeiter|VonMonat|BisMonat|Betrieb)$", Entwurf::Unabhaengig, "",
     "moves the accounts by the change's own fields; the list's period and the leasing bases are read by their own actions"},
    {"frmBemessungenFinanzamt", "chkGanzesJahr", "^txtAuf(Finanzamt|Steuernummer)$", Entwurf::Laedt, "^txt(Von|Bis)Monat$",
     "sets the months to the whole year; the change's target is read by the change alone"},
    {"frmBemessungenFinanzamt", "cmdDrucken", "^txtAuf(Finanzamt|Steuernummer)$", Entwurf::Unabhaengig, "",
     "prints the bases read for the period; the change's target is read by the change alone"},
    {"frmBemessungenFinanzamt", "cmdÄndern", "^txt(Von|Bis)Monat$", Entwurf::Unabhaengig, "",
     "moves the year's pay accounts of one tax office and tax number to another; the list's period is read by its own actions"},
    {"frmBuchungsbeleg", "tabBuchen", ".*", Entwurf::Laedt, "^txt(Ordner|Datei.*)$", "proposes the file name of the page's group of employees"},
    {"frmBuchungsbeleg", "optBeistrich", ".*", Entwurf::Unabhaengig, "", "stores the file's separator, the box's own setting"},
    {"frmBuchungsbeleg", "optTabulator", ".*", Entwurf::Unabhaengig, "", "stores the file's separator, the box's own setting"},
    {"frmBuchungsbeleg", "optFixeDatensatzlänge", ".*", Entwurf::Unabhaengig, "", "stores the file's separator, the box's own setting"},
    {"frmBuchungsbeleg", "chkZweiterBuchungsbeleg", ".*", Entwurf::Unabhaengig, "", "stores the box's own setting"},
    {"frmBuchungsbeleg", "cmdSpeichernLA", "^txt(Lohnart\\d*|Kontonummer|SollHaben|Buchungstext|Ordner|Betrieb)$", Entwurf::Unabhaengig, "",
     "stores the levy grid, which none of the posting line's fields feed, nor the voucher's firm filter"},
    {"frmBuchungsbeleg", "cmdSpeichern", "^txt(Soll|Haben|Betrieb)$", Entwurf::Unabhaengig, "",
     "stores the posting lines, which none of the levy grid's cells feed (the levy grid is stored by its own save), nor the "
     "voucher's firm filter"},
    {"frmBuchungsbeleg", "cmdVormerken", "^txt(Soll|Haben)$", Entwurf::Laedt, "^txt(Lohnart\\d*|Buchungstext|Kontonummer|SollHaben)$",
     "notes the line editor's line into the mask and empties the editor for the next line; the levy grid's cells it does not read"},
    {"frmBuchungsbeleg", "cmdLöschen", "^txt(Soll|Haben)$", Entwurf::Laedt, "^txt(Lohnart\\d*|Buchungstext|Kontonummer|SollHaben)$",
     "empties the line editor's line in the mask and the editor with it; the levy grid's cells it does not read"},
    {"frmBuchungsbeleg", "tabLA Seite 'Lohnabh. Abgaben'", "^(?!txt(Soll|Haben)$).*", Entwurf::Laedt, "^txt(Soll|Haben)$",
     "opens the levy editor on the grid's current row: its two fields show that row's accounts"},
    {"frmBuchungsbeleg", "cmdOrvBeispieleÜbernehmen", ".*", Entwurf::Unabhaengig, "",
     "writes the built-in example over the folder's masks, the example chosen (which asks the line and levy editors first and "
     "closes them): it reads no field"},
    {"frmBuchungsbeleg", "cmdÜbernehmen", "^txt(Lohnart\\d*|Buchungstext|Kontonummer|SollHaben)$", Entwurf::Unabhaengig, "",
     "takes the other folder's masks over by the folder number and replaces the levy grid, both of which it asks first; the line "
     "editor's fields it neither reads nor changes"},
    {"frmBemessungenFinanzamt", "chkAbändern", ".*", Entwurf::Laedt, "^txtVon(Finanzamt|Steuernummer)$",
     "shows the stored tax office and tax number as the change's \"from\""},
    {"frmBemessungenGemeinde", "chkAbändern", ".*", Entwurf::Laedt, "^txt(Von|Auf)(Kontonummer|PLZ)$|^txt(Von|Bis)Monat2$",
     "shows the chosen municipality's account and postcode as the change's \"from\"; ended, it empties the change's fields"},
    {"frmBemessungenGemeinde", "chkLehrlinge", ".*", Entwurf::Laedt, "^txt(Von|Auf)?(Kontonummer|PLZ)$|^txt(Von|Bis)Monat2$",
     "shows the chosen municipality's account and postcode for the apprentices' bases, and ends the change, which empties its fields"},
    {"frmDienstgeberabgabeerklaerung", "cmdDrucken", "^txt(VonMonat|BisMonat|Firmenbuchnummer|GeburtsdatumDienstgeber|Sendedatum)$",
     Entwurf::Unabhaengig, "",
     "prints the older declaration from the chosen levy account's monthly overview; the new form's fields are read by its own "
     "display and print"},
    {"frmLohnzettel", "cmdErstellen", "^txtAnzahlAusdrucke$", Entwurf::Unabhaengig, "",
     "shows the chosen employee's slip on the screen; the number of copies is read by the print alone"},
    {"frmLohnkontendruck", "cmdDatenausgeben", "^txtAnzahlAusdrucke$", Entwurf::Unabhaengig, "",
     "writes the marked accounts' data; the number of copies is read by the print alone"},
    {"frmUeberweisung", "cmdÜberweisungslisteDrucken", "^txtMonat$", Entwurf::Unabhaengig, "",
     "prints the list read for its month, which the list does not show; the month field is read when a list is read"},
    {"frmUeberweisung", "cmdAusgeben", "^txtMonat$", Entwurf::Unabhaengig, "",
     "writes the file of the list read for its month; the month field is read when a list is read"},
    {"frmUeberweisung", "cmdDrucken", "^txtZahlbetrag$", Entwurf::Unabhaengig, "",
     "prints the cash list, which the transfer list's amounts do not feed"},
    {"frmBeitragsnachweis", "cmdDrucken", kBNKorrekturfelder,
     Entwurf::Unabhaengig, "", "prints the statement read for the payroll month; the fields are the correction page's, read by its receipt"},
    {"frmBeitragsnachweis", "cmdDruckenÄnderungsmeldungen", kBNKorrekturfelder,
     Entwurf::Unabhaengig, "", "prints the change notices as stored; the fields are the correction page's, read by its receipt"},
    {"frmBeitragsnachweis", "cmdBN", kBNKorrekturfelder,
     Entwurf::Unabhaengig, "", "queues the statement read from the month's stored runs; the fields are the correction page's, read by its receipt"},
    {"frmBeitragsnachweis", "cmdBGN", kBNKorrekturfelder,
     Entwurf::Unabhaengig, "", "queues the leavers' contribution bases read from their stored runs; the fields are the correction page's"},
    {"frmBeitragsnachweis", "cmdStornoBGN", kBNKorrekturfelder,
     Entwurf::Unabhaengig, "", "queues the cancellation of the leavers' bases as they were sent; the fields are the correction page's"},
    {"frmBeitragsnachweis", "cmdStornieren", kBNKorrekturfelder,
     Entwurf::Unabhaengig, "", "queues the cancellation of the statement as it was sent (asked first); the fields are the correction page's"},
    {"frmBeitragsnachweis", "cmdLZ", kBNKorrekturfelder,
     Entwurf::Unabhaengig, "", "queues the leavers' wage slips read from their stored runs; the fields are the correction page's"},
    {"frmDZLohnbest", "tabDZ", ".*", Entwurf::Laedt, ".*", "the employee page begins a new search: its search field is emptied, the employee's pages closed"},
    {"frmDZLohnbest", "fgrDN Zeile 1 Doppelklick", ".*", Entwurf::Laedt, "^txt(Zuname|BeschäftigungNummer|(Von|Bis)(Monat|Jahr))$",
     "takes the employee double-clicked: his name into the search, his employment and the confirmation's period into their fields "
     "(the change to the search page named a refused one first and stayed); the issue date it leaves as typed"},
    {"frmDZLohnbest", "cmdBriefkopfSpeichern", ".*", Entwurf::Unabhaengig, "",
     "stores the letterhead, which none of the fields feed, and goes back to the search: the search field emptied, the employee's pages closed"},
    {"frmAvisomeldungenBearbeiten", "chkFallweiseBeschaeftigt", ".*", Entwurf::Laedt, "^txtFallweise_Beschaeftigungstage$",
     "unticked, empties and greys the working days, which only a casual employment has"},
    {"frmKrankenscheine", "tabKrankenscheine Seite 'Dienstnehmer'", ".*", Entwurf::Laedt, "^(txtZuname|txtFür[1-8]|txtVersNr[1-8])$",
     "starts the next employee: the search is emptied, the persons' lines are stored and emptied (a refused text among them, or a "
     "refused holiday date, is named first and stays)"},
    {"frmKrankenscheine", "fgrDN Zeile 1 Doppelklick", ".*", Entwurf::Laedt, "^(txtZuname|txtFür[0-8]|txtVersNr[1-8])$",
     "loads the employee double-clicked on the search page (the page asked and emptied the persons' lines before): his name and "
     "his stored persons' lines, a line that refuses its text kept as typed"},
    {"frmKrankenscheine", "cmdVormerken", "^(txtMonatListe|txtQuartalListe|txtMonat2|txtBetrag[0-3]|txtRandLinks|txtRandOben)$",
     Entwurf::Unabhaengig, "",
     "notes the ticked notes with the month, quarter, date, persons and holiday of its own page, which it asks, and moves on to the "
     "next employee; the list's month and quarter, the fees and the margins are read by the list, the fee file and the notes' print"},
    {"frmKrankenscheine", "cmdListeDrucken",
     "^(txtMonat|txtQuartal|txtAusstellungsdatum|txtUrlaubskrankenschein(Von|Bis)|txtVersNr[1-8]|txtRandLinks|txtRandOben|txtMonat2|txtBetrag[0-3])$",
     Entwurf::Unabhaengig, "",
     "prints the issued notes read for the list's quarter and month, which it asks; the note's lines, the fees and the notes' margins "
     "are not on the list"},
    {"frmOrdner", "cmdOrdnerListeDrucken", "^txtNummerOrdner$", Entwurf::Unabhaengig, "",
     "prints the folders' list as it is shown (the search's choice), which the folder number does not feed"},
    {"frmLohnarten", "cmdDrucken", ".*", Entwurf::Unabhaengig, "", "prints the pay-type catalogue as it is stored"},
    {"frmLohnarten", "cmdDruckenOrvBeispiele", ".*", Entwurf::Unabhaengig, "", "prints the catalogue of examples as it is stored"},
};

// Actions enabled as the window opens that do their work only after another one (the accounts to
// print marked first), and those that wait for a page's computation rather than a button: the step
// before each, pressed as `vorschritteSuchen` presses the steps it finds. The window, the action's
// control (or, for a page, its name as the walk names it), the step's name as the walk names it (its
// start), and why. A step may choose a row instead: the list's object name and " Doppelklick" (or
// " Klick") chooses its first row so. That step, and the steps after it, are taken after the field
// is typed, just before the action: the choice opens what the field's page closes (a record's view on
// a page of its own), so that taken before the typing it would be gone again.
const struct {
    const char* fenster;
    const char* aktion;
    const char* schritt;
    const char* grund;
} kSchritteDavor[] = {
    {"frmLohnkontendruck", "cmdDrucken", "optJa ", "prints the accounts marked 'drucken Ja' only"},
    {"frmLohnkontendruck", "cmdDatenausgeben", "optJa ", "writes the accounts marked 'drucken Ja' only"},
    {"frmNettoBrutto", "cmdDrucken", "tabNB Seite 'Bruttoermittlung'", "is enabled by the computation the page runs"},
    {"frmNettoBrutto", "tabNB Seite 'Erfassen'", "tabNB Seite 'Informationen'", "is in front as the window opens: chosen after another page"},
    {"frmKrankenscheine", "cmdVormerken", "chkK0", "notes the sick notes ticked: the employee's own first"},
    {"frmKrankenkasse", "cmdDruckeInhalt", "fgr Doppelklick", "prints the record the view shows, which a queued row double-clicked opens"},
    {"frmKrankenkasse", "tabMeldungen Seite 'Hinweise'", "fgr Doppelklick",
     "chosen from the record's view, which a queued row double-clicked opens, so that the view's page can be chosen after it"},
    {"frmKrankenkasse", "tabMeldungen Seite 'Inhalt'", "tabMeldungen Seite 'Hinweise'",
     "is enabled by the view alone, which brings it to the front itself: chosen after another page"},
    {"frmKrankenkasse", "tabMeldungen Seite 'Vorgemerkte Meldungen'", "tabMeldungen Seite 'Hinweise'",
     "is in front as the window opens and holds the fields: chosen after another page"},
    {"frmKrankenkasse", "tabKrK Seite 'Meldungen'", "tabKrK Seite 'Ausgabedatei'",
     "is in front as the window opens and holds the fields: chosen after another page"},
    {"frmLohnarten", "optBerechnungsart(0)", "cmdZusammenstellen ", "is enabled by the composition of the follow-up pay type"},
    {"frmLohnarten", "optBerechnungsart(1)", "cmdZusammenstellen ", "is enabled by the composition of the follow-up pay type"},
    {"frmLohnarten", "optBerechnungsart(2)", "cmdZusammenstellen ", "is enabled by the composition of the follow-up pay type"},
    {"frmLohnarten", "optBerechnungsart(3)", "cmdZusammenstellen ", "is enabled by the composition of the follow-up pay type"},
    {"frmLohnarten", "optBerechnungsart(4)", "cmdZusammenstellen ", "is enabled by the composition of the follow-up pay type"},
    {"frmLohnarten", "optBerechnungsart(5)", "cmdZusammenstellen ", "is enabled by the composition of the follow-up pay type"},
    {"frmBeitragsnachweis", "cmdKorrektur", "cmdBelegDrucken ", "notes the correction whose receipt was printed"},
    {"frmBeitragsnachweis", "tabBN Seite 'Beitragsnachweisung'", "cmdWiedergeben ", "is opened by reading the statement of the insurer chosen"},
    {"frmBeitragsnachweis", "tabBN Seite 'BGN/Arbeitsstätten'", "cmdWiedergeben ", "is opened by reading the statement of the insurer chosen"},
    {"frmBeitragsnachweis", "tabBN Seite 'Korrektur'", "tabBN Seite 'Vorgaben'",
     "is in front as the state with the statement read begins the correction: chosen after another page"},
    {"frmBuchungsbeleg", "tabBuchen Seite 'Buchungsformular'", "tabBuchen Seite 'Vorgaben'",
     "is in front as the window opens: chosen after another page"},
    {"frmBuchungsbeleg", "cmdSpeichern", "cmdVormerken ", "is closed while a line is open in the editor: the line noted first"},
    {"frmBuchungsbeleg", "optOrvBeispiel", "cmdVormerken ", "is closed while a line is open in the editor: the line noted first"},
    {"frmBuchungsbeleg", "cmdOrvBeispieleÜbernehmen", "optOrvBeispiel ", "is shown on its page with the example chosen"},
    {"frmBuchungsbeleg", "cmdDrucken", "tabBuchen Seite 'Alle DN'", "stands below the voucher pages only, the page in front"},
    {"frmBuchungsbeleg", "cmdBuchen", "tabBuchen Seite 'Alle DN'", "stands below the voucher pages only, the page in front"},
    {"frmBuchungsbeleg", "cmdLaufwerkVerzeichnis", "tabBuchen Seite 'Alle DN'", "stands below the voucher pages only, the page in front"},
    {"frmUeberweisung", "tabÜberw Seite 'Überweisung'", "tabÜberw Seite 'Barauszahlung'", "is in front as the window opens: chosen after another page"},
    {"frmUeberweisung", "tabÜberw Seite 'Barauszahlung'", "cmdÜberweisungslisteErstellen ",
     "is chosen after 'Überweisung durchführen', which opens the list's page and with it the first page's tab"},
    {"frmUeberweisung", "tabÜberw Seite 'Überweisungsliste'", "tabÜberw Seite 'Barauszahlung'",
     "is opened by 'Überweisung durchführen', which shows it: chosen after another page"},
    {"frmDZLohnbest", "tabDZ", "cmdLZWeiter", "the preview page opens once the confirmation is read"},
    {"frmOrdner", "tabDatensicherung Seite 'Informationen'", "tabDatensicherung Seite 'aus interner Datensicherung'",
     "is in front as the restore's page opens: chosen after another page"},
};

struct Ausnahme {
    Entwurf art;
    QRegularExpression fuellt;
};

std::optional<Ausnahme> nachEntwurf(const QString& fenster, const QString& aktion, const QString& feld)
{
    const QString steuerelement = aktion.section(u' ', 0, 0);
    for (const auto& k : kNachEntwurf) {
        if (qstrcmp(k.fenster, "*") != 0 && fenster != QString::fromUtf8(k.fenster))
            continue;
        // By the control, or by one page of a tab control ("tabX Seite 'Y'").
        if ((steuerelement == QString::fromUtf8(k.aktion) || aktion == QString::fromUtf8(k.aktion))
            && QRegularExpression(QString::fromUtf8(k.felder)).match(feld).hasMatch())
            return Ausnahme{k.art, QRegularExpression(QString::fromUtf8(k.fuellt))};
    }
    return std::nullopt;
}

// Findings of the walk that a mend of the windows elsewhere takes away: a pattern over the
// finding's line (window, field or action, what happened), and the reason. The walk prints those it
// meets and fails on every other.
struct Befund {
    const char* befund;
    const char* grund;
};
// What the walk cannot press in the state it makes, each with why.
const std::vector<Befund> kBekannteBefunde = {
    // Seen once the times window's state with a month without lines was dealt into one part after
    // the F9 window and the folder window's deletion page: walked alone it prints nothing with these
    // fields refused. What the windows before it leave behind is still to be found.
    {"^frmZeiten / cmdDruckenJournalAlle 'Drucken': Druck: ",
     "the journal of all employees printed with an entitlement field refused, only after the F9 window and the folder "
     "window's deletion page in the same part (alone the times window's walk passes): what those leave behind is to be found"},
    // Seen once the walks ran with the layers wired as the start wires them (the employee lists
    // finished, a row chosen).
    {"^frmZeiten\\.txtMonat 'Monat' \\[\"0\" der eigenen Prüfung\\]: (der zweite Tab bleibt im Feld|die Taste nach dem Klick in "
     "txtVonTag landet im Feld|ein Klick in txtVonTag bleibt nicht dort)",
     "with no employee loaded and the employee list's row chosen, \"von Tag\" names the refused month once more after its own "
     "check named it, and sends the move on to \"DN-Nr.\": the month's one naming per text is to be shared by its check and the "
     "list's load"},
    {"^frmZeiten\\.txtLöschen(Von|Bis)Zeile( '.*')? \\[\"13\" der eigenen Prüfung\\]: nach der eigenen Prüfung nicht erreicht$",
     "the line numbers of the deletion, refused by their own check, leave the walk no field to move to on the deletion's frame "
     "once the employee's month with lines is loaded from the list: to be looked at with the times window's input tracking"},
    // The folder window's description, typed and left while "Ordner Nr." refuses its text, renames
    // the folder loaded before: the description waits for a number the field takes only with the
    // folder window's record state, whose mend is the folder window's own.
    {"^frmOrdner\\.txtNummerOrdner .*: gespeichert, als \\d+ Felder getippt und verlassen wurden",
     "the folder's description stores under the folder loaded before while its number refuses: mended with the folder window's "
     "record state"},
    // The contribution statement's three states: the correction begun (employee 1 alone), and with a
    // leaver of the month, once before his month's records are made and once with them made and sent.
    // What one state does not offer is pressed in another's walk.
    {"^frmBeitragsnachweis / (tabBN Seite 'BGN/Arbeitsstätten'|cmdBGN |cmdStornoBGN |cmdLZ |chkLZKorrektur |chkStorno |cmdStornieren ).*"
     ": nicht erreicht: Aktion$",
     "the leaver's page, his bases' and wage slips' buttons wait for a leaver of the statement's month, the cancellations and the "
     "wage slips' correction and cancellation for the month's records sent, the bases' \"erstellen\" for none made yet: pressed in "
     "the walks of the two states with a leaver (the one before the records are made and the one after they are sent), not in the "
     "first, where employee 1 does not leave"},
    {"^frmBeitragsnachweis / cmdBN 'Datensätze Beitragsnachweisung erstellen': nicht erreicht: Aktion$",
     "a statement sent is not made again (it is cancelled first): pressed in the states before the month's records are sent, not in "
     "the one after"},
    // The posting voucher's two states: a line of its mask loaded into the editor and another
    // folder's number typed (the line's note and deletion, the list's take-over), and the voucher of
    // all employees computed (the firm, the file, the print and the export, which stand below the
    // voucher pages only). What one state closes is pressed in the other's walk.
    {"^frmBuchungsbeleg / (cmdVormerken|cmdLöschen|cmdÜbernehmen) .*: nicht erreicht: Aktion$",
     "wait for a line loaded into the editor and another folder's number typed: pressed in the walk of the window with its line "
     "loaded, not in the one with the voucher's page in front"},
    // The times window's three states: an employee's line open (his fields and pages), the same
    // employee in a month without lines (the take-over of another's times), and none loaded (the
    // pages of all employees, the cost units, the settings and the data take-over). What one state
    // closes is pressed in another's walk.
    {"^frmZeiten / (tabZeiten Seite '(Alle DN|Kostenträger|Vorgaben|Datenübernahme)'|tab(Datenübernahme|Kostenträger|Alle) Seite (?!'(Bezeichnungen|Journal)').*"
     "|chk(Infozeile|OhneKomma|Menge|DNZusammenfassen|Summen|DatenübernahmeJaNein|ZeitenAusgeben|NachNamenSortieren|KostenträgerJaNein"
     "|Zeitausgleich) .*|cmd(LohnartenDatenübernahme|VerzeichnisUndDateiSuchen|DatenEinlesen|Datenausgeben|LaufwerkVerzeichnis"
     "|LesenKostenträger|KostenträgerJournal|Kostenträger|Drucken(SummenKostenträger|JournalKostenträger|Kostenträger"
     "|ZeitausgleichAlle|UrlaubeAlle|KrankheitAlle|ArbeitszeitenAlle|JournalAlle)) .*): nicht erreicht: Aktion$",
     "closed while an employee's line is open: pressed in the walk of the window with no employee loaded, not in the two with "
     "employee 1 loaded"},
    {"^frmZeiten / (tabZeiten Seite 'Einzelner DN'|tabDN Seite .*|chk(AnsprücheLöschen|Anspruch|NurArbeitstage|Jahresübersicht"
     "|Übernehmen) .*|opt(Arbeitsjahr|Kalenderjahr|UrlaubNach(Arbeits|Kalender)jahr|UrlaubIn(Tagen|Stunden)|Monat|GanzesJahr"
     "|AlleAufzeichnungenUrlaub|AktuellesJahrUrlaub|NichtLöschen|AlleAufzeichnungenLöschen|MonatLöschen|ZeilenLöschen) .*"
     "|cmd(AnsprücheEinstellungenSpeichern|DruckenSonstigeLohnarten|DruckenZeitausgleich|DruckenUrlaub|DruckenKrankheit"
     "|TeilentgeltDrucken|DruckenArbeitszeiten|OKLöschen|JournalDrucken) .*): nicht erreicht: Aktion$",
     "wait for an employee loaded, the deleting of lines for a month with lines: pressed in the walk of the window with "
     "employee 1's line open, not in the one with no employee loaded, nor (the deleting) in the take-over's month without lines"},
    {"^frmZeiten\\.txt(VonTag|BisTag|Lohnart|Menge|Kostenträger|LöschenVonZeile|LöschenBisZeile)( '.*')?: nicht erreicht: Feld$",
     "a line's fields wait for an employee loaded, the deleting of lines for a month with lines: walked in the state with "
     "employee 1's line open, not in the one with no employee loaded, nor (the deleting) in the take-over's month without lines"},
    {"^frmStammdaten\\.txtDNNummer 'DN-Nr\\.': nicht erreicht: Feld$",
     "entered while an employee is shown, the number field is the window's step to start anew: it asks about a changed "
     "employee or gives the focus back to the field the clerk was in, and never takes a number typed over the employee "
     "shown; the walk loads its employees through it"},
    {"^frmZeiten / cmdZeitenÜbernehmen 'Übernehmen': nicht erreicht: Aktion$",
     "takes another employee's times into the loaded employee's month while it has no line: pressed in the walk of that state "
     "(employee 1 in a month without lines), not in the one with his line of the month open, nor with no employee loaded"},
    {"^frmZeiten / (cmdDatenPrüfenUndÜbernehmen '.*'|cmdÜbernehmen '.*'): nicht erreicht: Aktion$",
     "the data take-over's check and take-over wait for lines read from a time clock's file, which the program does not make "
     "(the file dialog stays unanswered, see kUnbeantwortet); tested in the window's import tests"},
    {"^frmZeiten / cmdKostenträgerLöschen 'Löschen': nicht erreicht: Aktion$",
     "offered for a named cost unit taken from the list by a double-click or Tab on the empty number; every refused field of the "
     "window puts the unit away (entering the number begins a new entry)"},
    {"^frmZeiten / (tabKostenträger Seite 'Bezeichnungen'|tabAlle Seite 'Journal'): nicht erreicht: Aktion$",
     "the first page of the cost units and of all employees' lists: the cost units' number field lies on it, and the page of all "
     "employees opens on its journal (the window's first page sets both lists back), so their tabs are pressed from no other page"},
    {"^frmUeberweisung / (tabÜberw Seite 'Zahlscheine'|cmdAlsBezahltVermerken0 'Als überwiesen vormerken'): nicht erreicht: Aktion$",
     "the slips' page and its 'vormerken' open only where the window's choice is slips instead of a file, fixed for the window's life; "
     "the walk's window makes the file"},
    {"^frmUeberweisung / cmdAlsBezahltVermerken1 'Als ausbezahlt vermerken': nicht erreicht: Aktion$",
     "offered once the cash list holds a payee; the walk's employee is paid by transfer"},
    {"^frmLohnarten / optBerechnungsart\\(4\\) 'nach Prozenten': nicht erreicht: Aktion$",
     "offered only on a row of the pay types 63 to 69 chosen in the composition's list, a row choice after the composition, which the "
     "walk's steps before an action (buttons and pages) do not take"},
    // The walk presses a page tab only from another page in front, and types each field on its own
    // page first: a page that holds every field of the window is never pressed.
    {"^(frmBemessungenKrK / tabKrK Seite 'Vorgaben'|frmLohnzettel / tabLohnzettel Seite 'Dienstnehmer'|frmLohnkontendruck / "
     "tabLohnkonten Seite 'Lohnkonten drucken'|frmKostenRechnen / tabKoSt Seite 'nach Dienstnehmern'|frmLohnkonto / tabLohnkonto "
     "Seite '01'|frmJahressummen / tabJahressummen Seite 'Jahressummen'): nicht erreicht: Aktion$",
     "the page holds all the window's fields (the first page; the payroll account's month shown, the accounting month): it is in "
     "front at every action, its tab is pressed from no other page"},
    {"^frmKostenRechnen / (tabKoSt Seite 'nach Kostenstellen'|optNachDN '.*'|optNachKostenstellen '.*'): nicht erreicht: Aktion$",
     "the output's kinds wait for rows the computation found (the walk's month account carries no costs), the cost centres' page "
     "and kind for a firm that keeps cost centres (the walk's firm keeps none)"},
    // "Weiter" is the step of the renumbering's state: pressed there, it closes itself and the
    // folder number.
    {"^frmStammdatenNeu / cmdWeiter 'Weiter': nicht erreicht: Aktion$",
     "\"Weiter\" is the step that makes the state the walk takes the renumbering in, and closes itself and the folder number "
     "there (a second state before it would find every later action unreached); the folder number's own check before \"Weiter\" "
     "reads it is tested in the window's tests"},
    // Pages that cannot be pressed from another page in the state the walk makes.
    {"^frmStammdatenNeu / tabNeu Seite 'Stammdaten neu organisieren': nicht erreicht: Aktion$",
     "the renumbering's page holds every field: typing into one brings it to the front, so it is never pressed from another page"},
    {"^frmDZLohnbest / tabDZ Seite 'Lohnbestätigung': nicht erreicht: Aktion$",
     "the confirmation's page holds every field: typing into one brings it to the front, so it is never pressed from another page"},
    {"^frmArbeitsUndEntgeltbestaetigung / tabBest Seite '(Dienstnehmer|für Krankengeld|für Wochengeld)': nicht erreicht: Aktion$",
     "after \"Weiter\" only the page of the purpose chosen is enabled, and it holds every field; the search and the other purpose's page "
     "open again by \"Abbrechen\" alone, an exit the walk does not press"},
    {"^frmDZLohnbest / (tabDZ Seite '(Dienstantritt|Sonst\\.Änderung)'|cmdDruckenDZDienstantritt 'Drucken'|cmdDruckenSonstigeÄnderung 'Drucken'): "
     "nicht erreicht: Aktion$",
     "the employment letter's pages and prints are there only when the window opens as the employment letter: they are pressed in "
     "that state's walk, not in the wage confirmation's"},
    {"^frmDZLohnbest /  '(Löschen|Ausschneiden|Kopieren)': nicht erreicht: Aktion$",
     "the letter toolbar's delete, cut and copy wait for text selected in a letter box; the walk selects none"},
    // The employee window in its states (employee 1, none loaded, an apprentice never paid, a leaver,
    // one who came back, one with pay-type lines in a firm with more data): what none of them offers.
    {"^frmStammdaten / chkSV\\((4|5)\\) '(Schlechtwetterregelung|geringfügig beschäftigt)': nicht erreicht: Aktion$",
     "the weather and marginal boxes show the employment kind's defaults and are never the clerk's: enabled only as the window "
     "starts an entry, while their page is closed (none loaded), and closed again by every load and by the kind"},
    // The run windows (both periods').
    {"^frmAbrechnung(_Bis_06_2008)? / chkKircheGewerkschaft '.*': nicht erreicht: Aktion$",
     "the church and union reason is never offered to the clerk: the load clears and closes it, and the re-roll page ticks it "
     "itself in December for an employee with church dues and no exit"},
    {"^frmAbrechnung(_Bis_06_2008)? / optMonatsabrechnungLöschen 'Monat 12': nicht erreicht: Aktion$",
     "the deletion of the month names the month in its caption: it is pressed as January's in the first state, with employee "
     "1's stored run; the December state that shows its frame loads him before a December run is stored, where it is closed, "
     "and the later ones, after their control stored one, have other pages in front"},
    // The folder window's four states: the login as it opens, the folder's pages as the menu opens
    // them, and the login with the administrator's page chosen, once with a user loaded on the users'
    // page and once with the folders' deletion prepared. What one state hides or closes is pressed in
    // another's walk.
    {"^frmOrdner / (tabOrdner Seite '(Ordner|Daten rückholen|Drucker)'|tabDatensicherung Seite .*|chk(Striche|StandAundB|StandC) .*"
     "|cmd(DruckerSpeichern|Wiederherstellen[ABC]|OrdnerWechseln|OrdnerListeDrucken) .*): nicht erreicht: Aktion$",
     "the folder, restore and printer pages are shown only where the menu opens the window for the folder, a mode set before it "
     "opens: pressed in the walk of that state, not in the three of the login"},
    {"^frmOrdner / (tabOrdner Seite 'Administrator'|tabAdministrator Seite .*|optÄndern\\d .*|chk(Umfang\\d|LöschenErlauben|OhneSchutzwort) .*"
     "|cmd(LaufwerkVerzeichnis|VerzeichnisseSpeichern|Kopieren|Löschen|BenutzerSpeichern|BenutzerLöschen|Generalschluessel|Gestatten) .*)"
     ": nicht erreicht: Aktion$",
     "the login's and the administrator's pages are hidden where the menu opens the window for the folder; in the login, "
     "\"Bedienung gestatten\" and the administrator's tab wait for the login as it opens (choosing the administrator's page "
     "closes the login for good), the users' rights, save and deletion for a user double-clicked and the copy for two saved "
     "directories and its numbers (both pressed in the state with user 3 loaded), the folder's deletion for a folder "
     "double-clicked and its deletion allowed, which every change of the administrator's pages takes back (pressed in the state "
     "with that page in front)"},
    {"^frmOrdner / tabOrdner Seite 'Anmeldung': nicht erreicht: Aktion$",
     "the login's page is in front as the login opens, and choosing the administrator's page, its only other page, closes it for "
     "good; where the menu opens the window for the folder it is hidden: it is pressed from no other page"},
    {"^frmOrdner / cmdWiederherstellenExtern '.*': nicht erreicht: Aktion$",
     "restores an external backup double-clicked in its list over a folder's data: the walk makes no such archive, whose restore "
     "would put back the data the later windows of its part work on; restored in the window's tests"},
    // Not a fault: an action no state has to offer.
    {"^frmBuchungsbeleg / fgrBuchen Zeile 1 (Doppel)?[Kk]lick: nicht erreicht: Aktion$",
     "the voucher's rows are the voucher computed on its page, shown only, with no handler of their own; the walk chooses a "
     "list's row only after the first field of each kind, a field of the mask's page, and a mask field refusing its text keeps "
     "the voucher's page closed (the page names the field), as it must: a voucher computed past it would post a mask line the "
     "clerk has not finished"},
    {"^frmArbeitsbescheinigungen / tabAB Seite 'Entgelt / Sonstiges': nicht erreicht: Aktion$",
     "every field of the certificate that can refuse lies on this page, and while one refuses the page stays in front (the employee "
     "page and the preview name the field and bring it back), so a refused field never leaves a change to it to press; with every "
     "text right the double-click on the employee's row shows this page itself, and the preview before it is no step the walk's "
     "table can name (it names a step by its control, here the same tab); the change to it reads and writes no field"},
};

// What the walk does not reach yet, per window: `Felder` no number, amount, date or time field in
// any state the walk brings it into (employee 1 loaded, the first row of each list chosen): its
// actions are pressed in the control alone; `Aktionen` actions (or fields) enabled only in a state
// the walk does not make; `Kontrolle` its control run does no work with the texts the program set.
enum class Luecke { Felder, Aktionen, Kontrolle };
const struct {
    const char* fenster;
    Luecke was;
    const char* grund;
} kNichtErreicht[] = {
    // Windows without a field of those kinds at all: choices, lists and prints.
    {"frmALVAuswertung", Luecke::Felder, "the unemployment-insurance evaluation: choices and prints, no field"},
    {"frmArbeitsstaetten", Luecke::Felder, "the workplace list: a list and its buttons"},
    {"frmAvisoMeldungen", Luecke::Felder, "the minimum-data registrations: the announced persons' list and its buttons"},
    {"frmBGNundLohnzettel", Luecke::Felder, "the yearly contribution and slip files: choices and buttons"},
    {"frmBruttoNettolisten", Luecke::Felder, "the gross and net lists: choices and prints"},
    {"frmDatenSichern", Luecke::Felder, "the backup: boxes and buttons"},
    {"frmGewerkschaftBRU", Luecke::Felder, "the union dues list: choices and prints"},
    {"frmGrafik", Luecke::Felder, "shows a picture"},
    {"frmNotizen", Luecke::Felder, "the notes: free text"},
    {"frmOriginalKopie", Luecke::Felder, "the choice of original or copy"},
    {"frmStaatentabelle", Luecke::Felder, "shows the table of states"},
    {"frmTelefon", Luecke::Felder, "shows the telephone numbers"},
    {"frmZahlbetraege", Luecke::Felder, "the payout list: a list and its print"},
    {"frmDZLohnbest", Luecke::Felder, "opened as the employment letter (its second state): letter texts and their prints, no field of the walk's kinds"},
    {"frmAuswahlInternet", Luecke::Felder, "the links to the portals: text fields and buttons"},
    {"frmFinanzOnline", Luecke::Felder, "the portal's access data: text fields"},
    {"frmProgrammbeschreibung", Luecke::Felder, "the program description: pages and prints"},
    {"frmDatenExportierenOrvPexa", Luecke::Felder, "the export: a file name, no number field"},
    {"frmListen", Luecke::Felder, "the employee lists: columns, choices, prints and a file name, no number or date field"},
    {"frmVerzeichnis", Luecke::Felder, "the folder chooser: a path"},
    // Actions enabled only after a step the walk does not take (a list read for a period, a row
    // double-clicked, a run stored, a record chosen in a second list).
    // Control runs that do no work with the texts the program set.
    {"frmAuswahlInternet", Luecke::Kontrolle, "opens links only"},
    {"frmFinanzOnline", Luecke::Kontrolle,
     "the portal's login, opened by the municipal-tax window with the declaration it sends: opened alone it holds no declaration, "
     "so \"Übermitteln\" sends nothing, and it stores the ids as it closes, by its exit, which the walk does not press"},
    {"frmOriginalKopie", Luecke::Kontrolle, "a choice for another window's print"},
    {"frmVerzeichnis", Luecke::Kontrolle, "chooses a path for another window"},
};

// Actions whose control run must do its work in every state of their window that offers them:
// the window's output, whose checks cannot fail in a state where its control wrote nothing.
const struct {
    const char* fenster;
    const char* aktion;
    const char* grund;
} kArbeitInJedemZustand[] = {
    {"frmBuchungsbeleg", "cmdBuchen",
     "writes the posting file of the voucher computed from the mask made in the line editor, which balances the month, or "
     "from the mask an earlier action of the control took over (the example's, the other folder's), which balance it too"},
    {"frmBuchungsbeleg", "cmdDrucken", "prints the voucher of its page"},
};

// Outputs that carry what their print showed: a field the print shows, typed anew after the print
// with another text it takes, makes the output ask for the print again and write nothing. The
// window, the output (a control's object name), the field and the text typed after the print.
const struct {
    const char* fenster;
    const char* ausgabe;
    const char* feld;
    const char* text;
} kNachDemDruck[] = {
    {"frmUeberweisung", "cmdAusgeben", "txtVerwendungszweck", "Rundgang neu"},
};

// The known finding a line is, if any: its pattern and reason.
std::optional<std::pair<QString, QString>> bekannterBefund(const QString& zeile)
{
    for (const auto& b : kBekannteBefunde)
        if (QRegularExpression(QString::fromUtf8(b.befund)).match(zeile).hasMatch())
            return std::pair{QString::fromUtf8(b.befund), QString::fromUtf8(b.grund)};
    for (const auto& l : kNichtErreicht) {
        const QString f = QRegularExpression::escape(QString::fromUtf8(l.fenster));
        const QString muster = l.was == Luecke::Felder     ? u'^' + f + QStringLiteral(": nicht erreicht: 0 Felder, \\d+ Aktionen$")
                               : l.was == Luecke::Aktionen ? u'^' + f + QStringLiteral("( / |\\.).*: nicht erreicht: (Aktion|Feld)$")
                                                           : u'^' + f + QStringLiteral(": die Kontrolle hat nichts gespeichert, geschrieben oder gedruckt$");
        if (QRegularExpression(muster).match(zeile).hasMatch())
            return std::pair{muster, QString::fromUtf8(l.grund)};
    }
    return std::nullopt;
}

enum class Feldart { Zahl, Betrag, Datum, Zeit };

struct Eingabe {
    QString schluessel;  // the widget's path in its window (the scroll list's for a cell)
    QString name;        // as failure lines name it: the field, or the list with row and column
    Feldart art = Feldart::Zahl;
    bool zelle = false;
    int zeile = 0, spalte = 0;
    // The texts it refuses, in turn; `mitTab`: the window's own check, which runs when the field is
    // left.
    struct Text {
        QString text;
        bool mitTab = false;
    };
    std::vector<Text> texte;
    // A field shown or enabled by a row choice: the list (its path in the window) whose first row is
    // chosen first, by a click or a double-click.
    QString wahlListe;
    bool doppelklick = false;
};

// A date field's refused texts: a letter in it, and the dates the calendar does not have.
std::vector<Eingabe::Text> datumstexte()
{
    std::vector<Eingabe::Text> aus{{kDatum}};
    for (const QString& d : kUnmoeglicheDaten)
        aus.push_back({d});
    return aus;
}

// `Zeile`: the first data row of a list or grid clicked or double-clicked (`doppelt`) after the
// field is typed; `Taste`: a function key pressed in the field the clerk typed into.
enum class Aktionsart { Knopf, Kaestchen, Seite, Zeile, Taste };
struct Aktion {
    QString schluessel;
    QString name;
    Aktionsart art = Aktionsart::Knopf;
    int seite = -1;
    bool doppelt = false;
    Qt::Key taste = Qt::Key_unknown;
};

// The function keys a window may handle itself, pressed as actions. Not F1 (the help's window), F4
// (closes the window, as the exits not pressed), F10 (prints the help text), and the main menu's
// keys, which open a window walked of its own: F2 the employee window, F3 the run window, F9 the
// month, year and firm (which changes the month for every window).
constexpr Qt::Key kFunktionstasten[] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F11, Qt::Key_F12};

// A row and a function key: tried from the first field of each kind only, and never over the
// refused field.
bool einmal(const Aktion& a) { return a.art == Aktionsart::Zeile || a.art == Aktionsart::Taste; }

// A widget's path in its window: per level its object name and class, and its place among its
// siblings of that name and class where there are several.
QString teilname(const QObject* k) { return k->objectName() + u':' + QString::fromLatin1(k->metaObject()->className()); }

QString schluessel(const QWidget* w, const QWidget* x)
{
    QStringList teile;
    for (const QWidget* p = x; p && p != w; p = p->parentWidget()) {
        const QString n = teilname(p);
        // A page of a stack by its place in the stack: the page in front is raised, which changes the
        // order of the stack's children.
        if (auto* stapel = qobject_cast<const QStackedWidget*>(p->parentWidget())) {
            teile.prepend(QStringLiteral("@") + QString::number(stapel->indexOf(const_cast<QWidget*>(p))));
            continue;
        }
        int gleich = 0, platz = 0;
        if (const QWidget* eltern = p->parentWidget())
            for (QObject* k : eltern->children())
                if (k->isWidgetType() && teilname(k) == n) {
                    if (k == p)
                        platz = gleich;
                    ++gleich;
                }
        teile.prepend(n + u'#' + QString::number(platz));
    }
    return teile.join(u'/');
}

// A path as failure lines name it: the innermost named widget (a field's box rather than its inner
// line).
QString kurz(const QString& s)
{
    const QStringList teile = s.split(u'/');
    for (auto it = teile.rbegin(); it != teile.rend(); ++it) {
        const QString n = it->section(u':', 0, 0);
        if (!n.isEmpty() && n != QStringLiteral("Text1") && !n.startsWith(u'@') && !n.startsWith(QStringLiteral("qt_")))
            return n;
    }
    return s;
}

QWidget* finden(QWidget* w, const QString& s)
{
    if (!w)
        return nullptr;
    QWidget* p = w;
    for (const QString& teil : s.split(u'/')) {
        if (teil.startsWith(u'@')) {
            auto* stapel = qobject_cast<QStackedWidget*>(p);
            p = stapel ? stapel->widget(teil.mid(1).toInt()) : nullptr;
            if (!p)
                return nullptr;
            continue;
        }
        const qsizetype raute = teil.lastIndexOf(u'#');
        const QString n = teil.left(raute);
        const int platz = teil.mid(raute + 1).toInt();
        QWidget* gefunden = nullptr;
        int gleich = 0;
        for (QObject* k : p->children())
            if (k->isWidgetType() && teilname(k) == n && gleich++ == platz) {
                gefunden = static_cast<QWidget*>(k);
                break;
            }
        if (!gefunden)
            return nullptr;
        p = gefunden;
    }
    return p;
}

// A widget that belongs to another control (a tab bar's arrows, a spin box's or a line's buttons,
// a list's scroll bars), not one of the window's own.
bool teilEinesSteuerelements(const QWidget* w, const QWidget* fenster)
{
    for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p)
            || qobject_cast<const QLineEdit*>(p) || qobject_cast<const QScrollBar*>(p) || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

bool istListeneditor(const QWidget* f)
{
    for (const QWidget* p = f->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const OrvScrollListe*>(p))
            return true;
    return false;
}

QString feldname(const QWidget* f)
{
    if (const auto* box = qobject_cast<const OrvTextBox*>(f); box && !box->Caption().trimmed().isEmpty())
        return f->objectName() + QStringLiteral(" '") + QString(box->Caption()).remove(u'&').trimmed() + u'\'';
    return f->objectName();
}

// Time fields that a window makes as plain text boxes with a key filter and check of its own (its
// time has a form the field's time format does not give), which their format does not name: the
// window, the field, and why.
const struct {
    const char* fenster;
    const char* feld;
    const char* grund;
} kEigeneZeitfelder[] = {
    {"frmKrankenkasse", "txtErstellzeit",
     "the notice file's creation time, \"HH:MM\" as the file's header carries it (five characters, \"24:00\" taken): digits "
     "and the colon filtered and checked by the window"},
};

bool istEigenesZeitfeld(const QWidget* fenster, const QWidget* f)
{
    return std::any_of(std::begin(kEigeneZeitfelder), std::end(kEigeneZeitfelder), [&](const auto& z) {
        return fenster->objectName() == QString::fromUtf8(z.fenster) && f->objectName() == QString::fromUtf8(z.feld);
    });
}

// The databases' files by their size and time of change (to the nanosecond): what a write leaves,
// read at every action without reading the files. The test's own look, by their names.
QByteArray datenstempel()
{
    const orvtest::NamensfalleBeiseite selbst;
    QByteArray s;
    for (const QString& pfad : {gVerbindungOrdnerDB, gVerbindungAllgemeinDB})
        for (const char* endung : {"", "-wal", "-journal"}) {
            struct stat st {};
            if (::stat(QFile::encodeName(pfad + QString::fromLatin1(endung)).constData(), &st) == 0)
                s += QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.'
                     + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ';';
            else
                s += "-;";
        }
    return s;
}

// The fields that load an employee by its number or name: a key typed there puts the employee
// away, so a click after the window's own refusal is sent to another field.
constexpr const char* kLadefelder[] = {"txtDNNummer", "txtDNNr", "txtZuname"};

bool istLadefeld(const QString& schluessel)
{
    return std::any_of(std::begin(kLadefelder), std::end(kLadefelder), [&](const char* n) { return kurz(schluessel) == QString::fromLatin1(n); });
}

// The trap for a raw read of a refused field: what it caught while an action ran.
QStringList* gFalle = nullptr;

// The modal dialogs the walk closes unanswered, as a clerk cancels them, each with its reason: its
// object name or title, and why. A dialog closed unanswered that is not listed is a finding. A file
// to save and a folder are answered (a new path in the test's working directory); a file to open is
// answered where the program itself made one for it, and no open dialog of the program reads a file
// the program makes, so each is listed here.
const struct {
    const char* dialog;
    const char* grund;
} kUnbeantwortet[] = {
    {"Datei für Datenübernahme", "the times' import reads the file of a time clock, which the program does not make"},
    {"frmStaatentabelle", "a table to choose a state from: the state's number is a field of its own, walked there"},
};

bool unbeantwortetErlaubt(const QString& dialog)
{
    return std::any_of(std::begin(kUnbeantwortet), std::end(kUnbeantwortet), [&](const auto& d) { return dialog == QString::fromUtf8(d.dialog); });
}

// The action pressed now, for the dialogs it opens.
QString gAktion;

class AktionenRundgangTest : public Rundgangbasis, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Rundgangbasis::SetUp();
        m_falleVorher = Feldfalle::Setzen([](const QString& feld, const QString& grund) {
            if (gFalle)
                *gFalle << feld + QStringLiteral(" (") + grund + u')';
        });
        gFalle = &m_falle;
        // The walk counts the program's writes over a refused text as well as its reads.
        m_schreibfalleVorher = Feldfalle::SchreibfalleScharf(true);
        m_waechter = new QTimer;
        m_waechter->setInterval(20);
        QObject::connect(m_waechter, &QTimer::timeout, m_waechter, [this] {
            if (QWidget* m = QApplication::activeModalWidget())
                dialogBeantworten(m);
        });
        m_waechter->start();
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        frmDrucke::NachlaufSetzen(0);
        frmDrucke::EinrichtungSetzen([this](Drucker&) { ++m_listendrucke; });
    }
    void TearDown() override
    {
        delete m_waechter;
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        Feldfalle::SchreibfalleScharf(m_schreibfalleVorher);
        Feldfalle::Setzen(m_falleVorher);
        gFalle = nullptr;
        Rundgangbasis::TearDown();
    }

    // ---- the dialogs an action opens -------------------------------------------------------------------
    // A new path in the test's own working directory, whose files the walk compares: a folder (made,
    // as a clerk chooses an existing one) or a file that does not exist yet, with `endung`.
    QString neuerPfad(bool ordner, const QString& endung = QString())
    {
        const QString basis = arbeitsverzeichnis() + QStringLiteral("Rundgang/");
        orvtest::VerzeichnisAnlegen(basis);
        const QString pfad = basis + QStringLiteral("Antwort%1").arg(++m_antworten) + (ordner ? QString() : endung);
        if (ordner)
            orvtest::VerzeichnisAnlegen(pfad);
        return pfad;
    }
    // A modal dialog, answered as a clerk answers it: a file to save with a new path, a folder with a
    // new folder; a progress window is waited for; every other one (a file to open, a table to choose
    // from) is closed unanswered and kept with the action that opened it.
    void dialogBeantworten(QWidget* m)
    {
        // A progress window is waited for; a message box is answered by the walk's script.
        if (qobject_cast<QProgressDialog*>(m) || m->objectName() == QLatin1String(orvtest::kModalerKasten))
            return;
        // A file dialog by its title (Qt names each alike), the program's dialogs by their name.
        const QString name = m->objectName().isEmpty() || qobject_cast<QFileDialog*>(m) ? m->windowTitle() : m->objectName();
        if (auto* d = qobject_cast<QFileDialog*>(m); d && (d->acceptMode() == QFileDialog::AcceptSave || d->fileMode() == QFileDialog::Directory)) {
            const bool ordner = d->fileMode() == QFileDialog::Directory;
            // The first pattern of the chosen filter gives the file its ending ("*.txt").
            const QRegularExpressionMatch muster = QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(d->selectedNameFilter());
            const QString pfad = neuerPfad(ordner, !d->defaultSuffix().isEmpty() ? u'.' + d->defaultSuffix() : muster.captured(1));
            m_beantwortet << name + QStringLiteral(" -> ") + QDir(arbeitsverzeichnis()).relativeFilePath(pfad);
            // Typed into its name line and confirmed with its Save (Choose) button.
            d->selectFile(pfad);
            QAbstractButton* bestaetigen = nullptr;
            if (auto* knoepfe = d->findChild<QDialogButtonBox*>())
                for (QAbstractButton* k : knoepfe->buttons())
                    if (knoepfe->buttonRole(k) == QDialogButtonBox::AcceptRole)
                        bestaetigen = k;
            if (bestaetigen)
                bestaetigen->click();
            else
                QMetaObject::invokeMethod(d, "accept");
            return;
        }
        m_ohneAntwort[name] << (gAktion.isEmpty() ? QStringLiteral("(beim Tippen)") : gAktion);
        if (auto* d = qobject_cast<QDialog*>(m))
            d->reject();
        else
            m->close();
    }
    // The program's folder chooser, opened by the action from another window: a new folder typed into
    // it, then OK, which writes it into the caller's folder field.
    void verzeichniswahlBeantworten()
    {
        QWidget* wahl = Fensterverwaltung::Geladen(QStringLiteral("frmVerzeichnis"));
        if (!wahl || wahl == m_w || !wahl->isVisible())
            return;
        auto* feld = wahl->findChild<OrvTextBox*>(QStringLiteral("txt"));
        auto* ok = wahl->findChild<QAbstractButton*>(QStringLiteral("cmdOK"));
        if (!feld || !ok || !sichtbarUndFrei(ok))
            return;
        const QString pfad = neuerPfad(true);
        tippen(feld, QDir::toNativeSeparators(pfad));
        m_beantwortet << QStringLiteral("frmVerzeichnis -> ") + QDir(arbeitsverzeichnis()).relativeFilePath(pfad);
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        warten();
    }
    // The unanswered dialogs of the window not listed with their reason are findings.
    void dialogeOhneAntwortMelden(const QString& name)
    {
        for (const auto& [dialog, aktionen] : m_ohneAntwort)
            if (!unbeantwortetErlaubt(dialog))
                m_fehler << name + QStringLiteral(": der Dialog '%1' bleibt unbeantwortet -- bei ").arg(dialog)
                                + QStringList(aktionen.mid(0, 3)).join(QStringLiteral(", "));
        m_ohneAntwort.clear();
    }

    // ---- the window, opened and made ready ----------------------------------------------------------
    // Employee 1 paid by transfer with an open net pay and special payment of the month, and a bank
    // of the firm: the transfer window has a payee, so that its list, its print and its file are
    // reached. Made anew before the window opens, since its file pays the month, and with the
    // window's stored choices set back (slips instead of a file, a box pressed before).
    static void offeneZahlung()
    {
        for (int i = Ueberweisungsvorgaben::kSlotVersion; i <= Ueberweisungsvorgaben::kSlotAbrechnung; ++i)
            gDivDaten[size_t(i)].clear();
        Datenbank db(gVerbindungOrdnerDB);
        QStringList diverses = db.wert(QStringLiteral("SELECT \"Diverses\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 1")).toString().split(u'#');
        while (diverses.size() < 12)
            diverses << QString();
        diverses[1] = QStringLiteral("%1+%2+50000+125050++++*").arg(gAbrechnungsjahr).arg(gAbrechnungsmonat);
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Diverses\" = ?, \"BLZ\" = 20111, \"Kontonummer\" = '00012345678' WHERE \"DNNummer\" = 1"),
                      {diverses.join(u'#')});
        gFirmaDiverses[1] = QStringLiteral("####Sparkasse\t20111\t00012345678\tspkaatww\tRUNDGANG#\u00dc\t\t\t\t#\t\t\t\t#");
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Diverses\" = ? WHERE \"ID\" = 1"), {gFirmaDiverses[1]});
    }
    // Employee 1 ("Rundgang"), made from the first sample, loaded where a window works on one
    // employee, so that the fields behind the load are walked too.
    QWidget* bereit(const QString& name)
    {
        if (m_w && m_w->isVisible())
            return m_w;
        if (m_w)
            schliessen(m_w);
        if (name == QStringLiteral("frmUeberweisung"))
            offeneZahlung();
        m_w = oeffnen(name);
        if (!m_w)
            return nullptr;
        QApplication::setActiveWindow(m_w->window());
        // The window as its menu opens it, once per state walked: the focus where the clerk sees it.
        if (m_fokusGeprueft.insert({name, m_zustand}).second)
            if (const QString f = fokusBeimOeffnen(m_w); !f.isEmpty())
                m_fehler << name + QStringLiteral(": beim Öffnen ") + f;
        if (m_vorstufe.count(name)) {
            vorstufe(m_w);
            zustandHerstellen(name);
            m_texte.clear();
            return m_w;
        }
        if (name == QStringLiteral("frmStammdaten")) {
            if (auto* nr = m_w->findChild<OrvTextBox*>(QStringLiteral("txtDNNummer"))) {
                tippen(nr, QStringLiteral("1"));
                QTest::keyClick(nr->Text1(), Qt::Key_Return);
                warten();
            }
        } else if (name.startsWith(QStringLiteral("frmAbrechnung")) || name == QStringLiteral("frmKrankenscheine")) {
            // Both periods' run windows, and the sick notes: the employee found by name, Enter takes it.
            nachNamenLaden(m_w);
        }
        zustandHerstellen(name);
        m_texte.clear();
        return m_w;
    }
    // Employee 1 found by name, taken by Enter.
    static void nachNamenLaden(QWidget* w)
    {
        if (auto* zuname = w->findChild<OrvTextBox*>(QStringLiteral("txtZuname"))) {
            tippen(zuname, QStringLiteral("Rundgang"));
            QTest::keyClick(zuname->Text1(), Qt::Key_Return);
            warten();
            warten();
        }
    }
    // Windows whose fields and actions wait for a step the clerk takes first (a confirmation begun,
    // an account chosen, a list read for a period): the step, taken after the window opened and
    // employee 1 was loaded, each in a member function of its own, and why.
    // A large window's further state may name fields (a pattern over their object names) that it
    // alone makes reachable: those are walked there in full, as the first state walks its fields
    // (every refused text, every action from each), and the first state's slices leave them out.
    struct Zustand {
        const char* fenster;
        void (AktionenRundgangTest::*herstellen)(QWidget* w);
        const char* grund;
        const char* felder = nullptr;
    };
    static const std::vector<Zustand>& zustaende()
    {
        static const std::vector<Zustand> z = {
            {"frmAbrechnung", &AktionenRundgangTest::zustandAbrechnung,
             "its fields are walked with employee 1 loaded by name in the payroll month, as the window opens: his stored run "
             "read back (the question whether to run him anew overwrites it, and is answered No)"},
            {"frmAbrechnung", &AktionenRundgangTest::zustandAbrechnungOhneDN,
             "the list's sort buttons are offered only while no employee is loaded: employee 1 put away by \"Anderer DN\""},
            {"frmAbrechnung", &AktionenRundgangTest::zustandAbrechnungDruckseite,
             "the print page, its options and the batch print are offered only while no employee is loaded: employee 1 put "
             "away, the print page shown, which reads the month's stored runs"},
            {"frmAbrechnung", &AktionenRundgangTest::zustandAbrechnungDezember,
             "the tax recomputation's reasons and print are closed in January, \"nur SZ abrechnen\" in a month with a stored "
             "run, the further overtime waits for such overtime in the master data: employee 1 in December with such overtime"},
            {"frmAbrechnung", &AktionenRundgangTest::zustandAbrechnungNachzahlung,
             "the kinds of back pay wait for a back pay: typed for employee 1 in December"},
            {"frmAbrechnung", &AktionenRundgangTest::zustandAbrechnungSonderzahlungen,
             "the severance and termination frames wait for an employee leaving in the month, their boxes and the other special "
             "payment's for his payments typed: employee 1 leaving at the end of December, on the special payments' page"},
            {"frmAbrechnung", &AktionenRundgangTest::zustandAbrechnungLohnart,
             "a pay-type line's unit price is offered once its quantity is typed: a line begun for employee 1 in December, its "
             "pay type and quantity typed (in the payroll month its control would store a run the first state reads back)",
             "^txtEPreis$"},
            {"frmAbrechnung_Bis_06_2008", &AktionenRundgangTest::zustandAbrechnung, "as the run window"},
            {"frmAbrechnung_Bis_06_2008", &AktionenRundgangTest::zustandAbrechnungOhneDN, "as the run window"},
            {"frmAbrechnung_Bis_06_2008", &AktionenRundgangTest::zustandAbrechnungDruckseite, "as the run window"},
            {"frmAbrechnung_Bis_06_2008", &AktionenRundgangTest::zustandAbrechnungDezember, "as the run window"},
            {"frmAbrechnung_Bis_06_2008", &AktionenRundgangTest::zustandAbrechnungNachzahlung, "as the run window"},
            {"frmAbrechnung_Bis_06_2008", &AktionenRundgangTest::zustandAbrechnungSonderzahlungen, "as the run window"},
            {"frmAbrechnung_Bis_06_2008", &AktionenRundgangTest::zustandAbrechnungLohnart, "as the run window", "^txtEPreis$"},
            {"frmArbeitsUndEntgeltbestaetigung", &AktionenRundgangTest::zustandEntgeltbestaetigung,
             "its pages wait for an employee taken from the search, the purpose chosen and \"Weiter\": the sick pay's, "
             "filled as \"Meldung erstellen\" needs it"},
            {"frmArbeitsUndEntgeltbestaetigung", &AktionenRundgangTest::zustandWochengeld,
             "and once with the maternity pay's page, filled as its \"Meldung erstellen\" needs it"},
            {"frmArbeitsbescheinigungen", &AktionenRundgangTest::zustandArbeitsbescheinigung,
             "its pages wait for an employee taken from the search: the certificate begun"},
            {"frmArbeitsstaetteBearbeiten", &AktionenRundgangTest::zustandArbeitsstaette,
             "opens empty for a new workplace: its save stores once street, postcode, place and municipality are typed"},
            {"frmAvisoMeldungen", &AktionenRundgangTest::zustandAvisoMeldungen, "a person announced, chosen in the list"},
            {"frmAvisomeldungenBearbeiten", &AktionenRundgangTest::zustandAvisoBearbeiten,
             "the announced person read for editing, as the list's \"Bearbeiten\" opens it"},
            {"frmBeitragsnachweis", &AktionenRundgangTest::zustandBeitragsnachweis,
             "the correction's receipt and notice wait for a correction begun, its entry for a line typed"},
            {"frmBeitragsnachweis", &AktionenRundgangTest::zustandBeitragsnachweisAustritt,
             "and once with a leaver of the month, the correction begun as well: the page of his contribution bases and its "
             "\"erstellen\", and the wage slips' button, wait for him and the statement read"},
            {"frmBeitragsnachweis", &AktionenRundgangTest::zustandBeitragsnachweisGesendet,
             "and once with the leaver's month made and sent: the cancellations of the statement and of the bases, and the "
             "wage slips' correction and cancellation boxes, wait for the records sent"},
            {"frmBemessungenFinanzamt", &AktionenRundgangTest::zustandBemessungenFinanzamt,
             "the change and its print wait for the change enabled and a target chosen"},
            {"frmBemessungenGemeinde", &AktionenRundgangTest::zustandBemessungenGemeinde,
             "the change waits for its accounts double-clicked"},
            {"frmBemessungenKrK", &AktionenRundgangTest::zustandBemessungenKrK, "the bases' page waits for an insurer's bases read"},
            {"frmBuchungsbeleg", &AktionenRundgangTest::zustandBuchungsbeleg,
             "the line's note and deletion wait for a line of the folder's mask loaded into the editor, the list's take-over for "
             "another folder's number typed"},
            {"frmBuchungsbeleg", &AktionenRundgangTest::zustandBuchungsbelegAlle,
             "and once with the voucher of all employees computed, its page in front: the firm, the file, the print and the export "
             "stand on the voucher pages only"},
            {"frmDZLohnbest", &AktionenRundgangTest::zustandLohnbestaetigung,
             "opened as the wage confirmation (its menu entry), with the employee taken from the search: the dates and months "
             "stand on its page (as the employment letter it has no such field)"},
            {"frmDZLohnbest", &AktionenRundgangTest::zustandDienstzettel,
             "and once opened as the employment letter (its other menu entry), with the employee taken from the search: the letters "
             "and their prints"},
            {"frmDatenverarbeiter", &AktionenRundgangTest::zustandDatenverarbeiter, "the particulars wait for the switch 'Datenverarbeiter' ticked"},
            {"frmDienstgeberabgabeerklaerung", &AktionenRundgangTest::zustandDienstgeberabgabeerklaerung,
             "the pages and prints wait for a levy account of the firm"},
            {"frmFirmenstammdaten", &AktionenRundgangTest::zustandFirmenstammdaten,
             "the cost-centre page waits for its box ticked, the insurer's OK for an insurer chosen"},
            {"frmJahressummen", &AktionenRundgangTest::zustandJahressummen, "the firm field waits for a folder of several firms"},
            {"frmKostenRechnen", &AktionenRundgangTest::zustandKostenRechnen, "the pages and the output wait for the overviews read"},
            {"frmKrankenkasse", &AktionenRundgangTest::zustandKrankenkasse, "a notice queued: the announced person's registration"},
            {"frmKrankenscheine", &AktionenRundgangTest::zustandKrankenscheine, "the employee's spouse and seven children with their numbers"},
            {"frmLohnarten", &AktionenRundgangTest::zustandLohnarten,
             "the saves wait for a pay type chosen, the take-over for an example and a free number, the composition for a "
             "follow-up pay type and its months"},
            {"frmLohnkonto", &AktionenRundgangTest::zustandLohnkonto,
             "the month's cost centres wait for a firm that keeps them and a whole split entered"},
            {"frmLohnzettel", &AktionenRundgangTest::zustandLohnzettel, "the slip's page waits for a slip shown"},
            {"frmOrdner", &AktionenRundgangTest::zustandAnmeldung,
             "opened as the login (the menu's \"&Anmeldung\"): the login's page and \"Bedienung gestatten\", which choosing the "
             "administrator's page closes for good"},
            {"frmOrdner", &AktionenRundgangTest::zustandOrdnerwahl,
             "and once as the menu's \"Ordner, Drucker, Daten rückholen\" opens it, a mode set before it opens: the folder, restore "
             "and printer pages"},
            {"frmOrdner", &AktionenRundgangTest::zustandOrdnerAdministrator,
             "and once as the login with the administrator's page chosen: the users' rights, save and deletion wait for a user "
             "double-clicked, the copy for two saved directories and its numbers"},
            {"frmOrdner", &AktionenRundgangTest::zustandOrdnerLoeschen,
             "and once with the administrator's page of the folders' deletion in front: the deletion waits for a folder "
             "double-clicked and its deletion allowed, which every change of the administrator's pages takes back"},
            {"frmStammdaten", &AktionenRundgangTest::zustandStammdaten,
             "opened as its menu entry opens it, whose pre-check reads the workplaces; employee 1 has none, and the save asks for one: "
             "the first chosen, as the clerk chooses it, and the name of the bank it is paid to typed"},
            {"frmStammdaten", &AktionenRundgangTest::zustandStammdatenOhneDN,
             "and, for its actions, with the employee put away: the print page and its choices are offered with none loaded"},
            {"frmStammdaten", &AktionenRundgangTest::zustandStammdatenLehrling,
             "and with a worker never paid, taken as an apprentice and as a sole earner: the apprenticeship's lengths and the "
             "labourer's wage wait for its end typed, the deletion for one never paid, the night-shift box for a worker, the "
             "relatives' deletion for one noted and their note for one typed"},
            {"frmStammdaten", &AktionenRundgangTest::zustandStammdatenAustritt,
             "and with one who left at the end of the payroll month, paid in it: the re-entry and \"DV bleibt aufrecht\" wait "
             "for him, \"DN in Abrechnung nicht anzeigen\" for the employment kept, the deregistration page for his exit typed "
             "with the notices' page in front"},
            {"frmStammdaten", &AktionenRundgangTest::zustandStammdatenWiedereintritt,
             "and with one who came back after that exit: the deletion of the re-entry waits for one stored"},
            {"frmStammdaten", &AktionenRundgangTest::zustandStammdatenLohnarten,
             "and with one whose pay-type lines have their pay types and who is in part-time retirement, both stored by the "
             "window's save, in a firm 1 that has a second municipality, takes the 17% rule and keeps two insurers (set back "
             "after the window's walk): a line's quantity waits for its pay type, the former bases for a wage equalisation, the "
             "boxes of the 17% rule, the insurer's assignment and the second municipality for the firm's data",
             "^txt(Menge\\([0-2]\\)|Altersteilzeit\\([12]\\))$"},
            {"frmStammdatenNeu", &AktionenRundgangTest::zustandNeuOrganisieren,
             "the renumbering waits for the notes read, a new folder number and \"Weiter\""},
            {"frmZeiten", &AktionenRundgangTest::zustandZeiten,
             "the day fields and the employee's pages wait for an employee loaded, the cost-object and take-over pages for their "
             "settings ticked"},
            {"frmZeiten", &AktionenRundgangTest::zustandZeitenUebernahme,
             "and once with employee 1 loaded in a month without lines: the take-over of another employee's times waits for it"},
            {"frmZeiten", &AktionenRundgangTest::zustandZeitenOhneDN,
             "and once with no employee loaded, as the window opens: the pages of all employees, the cost objects, the settings "
             "and the data take-over are closed while an employee's line is open"},
        };
        return z;
    }
    // Questions before a deletion that one state of a window answers Yes (elsewhere the walk answers
    // them No): what the Yes carries out is a write the control run must see and an action with a
    // refused field must name it or do, and the state takes it back before each action. The state,
    // the question's text, and why.
    struct JaFrage {
        const char* fenster;
        void (AktionenRundgangTest::*zustand)(QWidget* w);
        const char* frage;
        const char* grund;
    };
    static const std::vector<JaFrage>& jaFragen()
    {
        static const std::vector<JaFrage> j = {
            {"frmBeitragsnachweis", &AktionenRundgangTest::zustandBeitragsnachweisGesendet, Beitragsnachweisvormerkung::kStornoFrage,
             "the cancellation of the statement sent queues its cancellation record, which the state's take-back turns into the "
             "record sent again"},
        };
        return j;
    }
    // Actions that a further state of a large window opens only by a step of its walk (a field
    // typed), not as it opens: the part of the first slice counts them as reached in that state, and
    // the state's own part must press them. The window, the state, the action's object name, and why.
    struct SpaeterFrei {
        const char* fenster;
        void (AktionenRundgangTest::*zustand)(QWidget* w);
        const char* aktion;
        const char* grund;
    };
    static const std::vector<SpaeterFrei>& spaeterFrei()
    {
        static const std::vector<SpaeterFrei> s = {
            {"frmAbrechnung", &AktionenRundgangTest::zustandAbrechnungDruckseite, "cmdLesen",
             "the print page's \"Dienstnehmer lesen\" waits for one of its choices clicked"},
            {"frmAbrechnung_Bis_06_2008", &AktionenRundgangTest::zustandAbrechnungDruckseite, "cmdLesen", "as the run window"},
        };
        return s;
    }
    // The actions of `alle` that state `zustand` of the window opens by a step of its walk.
    static std::set<QString> spaeterFreiVon(const QString& name, int zustand, const std::set<QString>& alle)
    {
        std::set<QString> aus;
        int n = 0;
        for (const Zustand& z : zustaende())
            if (name == QString::fromUtf8(z.fenster) && n++ == zustand)
                for (const SpaeterFrei& f : spaeterFrei())
                    if (name == QString::fromUtf8(f.fenster) && f.zustand == z.herstellen)
                        for (const QString& a : alle)
                            if (a.section(u' ', 0, 0) == QString::fromUtf8(f.aktion))
                                aus.insert(a);
        return aus;
    }
    // The questions state `zustand` of the window answers Yes.
    static QStringList jaFragenVon(const QString& name, int zustand)
    {
        QStringList aus;
        int n = 0;
        for (const Zustand& z : zustaende())
            if (name == QString::fromUtf8(z.fenster) && n++ == zustand)
                for (const JaFrage& j : jaFragen())
                    if (name == QString::fromUtf8(j.fenster) && j.zustand == z.herstellen)
                        aus << QString::fromUtf8(j.frage);
        return aus;
    }
    // The fields of a window typed as a clerk types them, in turn (each left for the next one, so
    // that its leave step runs), by their object names.
    static void felderTippen(QWidget* w, std::initializer_list<std::pair<const char*, const char*>> texte)
    {
        for (const auto& [feld, text] : texte)
            if (auto* f = w->findChild<OrvTextBox*>(QString::fromUtf8(feld))) {
                seitenNachVorn(w, f, false);
                tippen(f, QString::fromUtf8(text));
            }
        if (QWidget* fokus = QApplication::focusWidget())
            QTest::keyClick(fokus, Qt::Key_Tab);
        warten();
    }
    // A row of a grid double-clicked as a clerk chooses it (clicked first, on its page, in view);
    // false without it.
    static bool zeileDoppelklicken(QWidget* w, const char* gitter, int zeile)
    {
        return zeileWaehlen(w, gitter, zeile, false) && zeileWaehlen(w, gitter, zeile, true);
    }
    static void ankreuzen(QWidget* w, const QString& name, bool an = true)
    {
        auto* k = w->findChild<QAbstractButton*>(name);
        if (!k || k->isChecked() == an)
            return;
        seitenNachVorn(w, k, false);
        QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(std::min(8, k->width() / 2), k->height() / 2));
        warten();
    }
    void zustandFirmenstammdaten(QWidget* w)
    {
        ankreuzen(w, QStringLiteral("chkKostenstellen"));
        // The firm's first insurer, or a new one typed.
        if (!zeileDoppelklicken(w, "fgrKrankenkassen", 1))
            felderTippen(w, {{"txtNummerKrankenkasse", "11"}, {"txtKrankenkasseKontonummer", "1234567"}});
    }
    void zustandLohnarten(QWidget* w)
    {
        auto* liste = w->findChild<vb::FlexGrid*>(QStringLiteral("fgrLohnarten"));
        if (!liste)
            return;
        // A free number of the own list for the example's take-over, and a stored pay type chosen.
        int frei = 0, gespeichert = 0;
        for (int z = 1; z < liste->Rows(); ++z) {
            if (liste->TextMatrix(z, 1).isEmpty() && frei == 0)
                frei = z;
            if (!liste->TextMatrix(z, 1).isEmpty() && gespeichert == 0)
                gespeichert = z;
        }
        const QByteArray als = QByteArray::number(frei);
        felderTippen(w, {{"txtÜbernehmeLohnart", "1"}, {"txtÜbernehmeAls", als.constData()}});
        // A follow-up pay type with a stored composition, made by the window's own save where there is
        // none yet, so that its deletion is offered too.
        felderTippen(w, {{"txtFolgelohnart", "70"}, {"txtAnzahlMonate", "3"}});
        auto* loeschen = w->findChild<QPushButton*>(QStringLiteral("cmdLöschenFolgelohnart"));
        if (loeschen && !loeschen->isEnabled()) {
            for (const char* k : {"cmdZusammenstellen", "optBerechnungsart(0)", "cmdSpeichernFolgelohnart"})
                if (auto* b = w->findChild<QAbstractButton*>(QString::fromUtf8(k)); b && sichtbarUndFrei(b)) {
                    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
                    warten();
                }
            felderTippen(w, {{"txtFolgelohnart", "70"}, {"txtAnzahlMonate", "3"}});
        }
        if (gespeichert == 0 || !zeileDoppelklicken(w, "fgrLohnarten", gespeichert))
            felderTippen(w, {{"txtLohnart", als.constData()}, {"txtBezeichnung", "Rundgang"}, {"txtGruppe", "1"}});
    }
    // The cost-object and take-over pages, shown for their settings ticked.
    static void zeitenSeitenAn(QWidget* w)
    {
        ankreuzen(w, QStringLiteral("chkKostenträgerJaNein"));
        ankreuzen(w, QStringLiteral("chkDatenübernahmeJaNein"));
    }
    // No employee loaded, and a cost unit's number and name typed, so that its save is offered.
    void zustandZeitenOhneDN(QWidget* w)
    {
        zeitenSeitenAn(w);
        reiterKlicken(w, QStringLiteral("tabZeiten"), 3);
        felderTippen(w, {{"txtKostenträgerEingabe", "1"}, {"txtKostenträgerBezeichnung", "Rundgang"}});
        reiterKlicken(w, QStringLiteral("tabZeiten"), 0);
    }
    // A month without lines (the month after the payroll month's, where the first state's line
    // stands), employee 1 loaded, and his own number typed as the one to take the times from, so
    // that "Übernehmen" is offered.
    void zustandZeitenUebernahme(QWidget* w)
    {
        zeitenSeitenAn(w);
        const QByteArray monat = QByteArray::number(gAbrechnungsmonat % 12 + 1);
        felderTippen(w, {{"txtMonat", monat.constData()}});
        zeitenDNLaden(w);
        felderTippen(w, {{"txtZeitenÜbernehmen", "1"}});
    }
    // The employee found by the number, chosen in the list below it, taken by Enter.
    static void zeitenDNLaden(QWidget* w)
    {
        if (auto* nr = w->findChild<OrvTextBox*>(QStringLiteral("txtDNNummer"))) {
            seitenNachVorn(w, nr, false);
            // The employee found by the number, chosen in the list below it, taken by Enter.
            tippen(nr, QStringLiteral("1"));
            QTest::keyClick(nr->Text1(), Qt::Key_Down);
            warten();
            if (QWidget* fokus = QApplication::focusWidget())
                QTest::keyClick(fokus, Qt::Key_Return);
            warten();
        }
    }
    void zustandZeiten(QWidget* w)
    {
        zeitenSeitenAn(w);
        zeitenDNLaden(w);
        // His entitlements of the year, stored by their own save where there are none yet, so that
        // their deletion is offered.
        const QByteArray jahr = QByteArray::number(gAbrechnungsjahr);
        felderTippen(w, {{"txtAnspruchAb", jahr.constData()}});
        if (auto* loeschen = w->findChild<QCheckBox*>(QStringLiteral("chkAnsprücheLöschen")); loeschen && !loeschen->isEnabled()) {
            felderTippen(w, {{"txtUrlaub", "25"}});
            if (auto* speichern = w->findChild<QPushButton*>(QStringLiteral("cmdAnsprücheEinstellungenSpeichern")); speichern && sichtbarUndFrei(speichern)) {
                QTest::mouseClick(speichern, Qt::LeftButton);
                warten();
            }
            felderTippen(w, {{"txtAnspruchAb", jahr.constData()}});
        }
        // His times: a line of the month, typed and taken where there is none yet (the deleting of
        // lines waits for one), and the next line begun up to its pay type (its quantity waits for it).
        auto* eingabe = w->findChild<vb::FlexGrid*>(QStringLiteral("fgrEingabe"));
        auto* vonTag = w->findChild<OrvTextBox*>(QStringLiteral("txtVonTag"));
        if (!eingabe || !vonTag)
            return;
        const auto zeileBeginnen = [&] {
            seitenNachVorn(w, vonTag, false);
            vonTag->Text1()->setFocus(Qt::TabFocusReason);
            warten();
            for (const auto& [text, taste] : {std::pair{"1", Qt::Key_Tab}, {"1", Qt::Key_Tab}, {"60", Qt::Key_Return}})
                if (QWidget* fokus = QApplication::focusWidget()) {
                    if (auto* zeile = qobject_cast<QLineEdit*>(fokus))
                        zeile->selectAll();
                    QTest::keyClicks(fokus, QString::fromLatin1(text));
                    QTest::keyClick(fokus, taste);
                    warten();
                }
        };
        if (eingabe->Rows() <= 1) {
            zeileBeginnen();
            for (const char* text : {"8", "", "T"})
                if (QWidget* fokus = QApplication::focusWidget()) {
                    auto* kt = w->findChild<OrvTextBox*>(QStringLiteral("txtKostenträger"));
                    if (*text == 0 && !(kt && kt->Text1()->hasFocus()))
                        continue;
                    QTest::keyClicks(fokus, QString::fromLatin1(text));
                    QTest::keyClick(fokus, *text == 'T' ? Qt::Key_Return : Qt::Key_Tab);
                    warten();
                }
        }
        zeileBeginnen();
    }
    // A page tab clicked as a clerk clicks it (where it is enabled and shown).
    static void reiterKlicken(QWidget* w, const QString& reiter, int seite)
    {
        auto* t = w->findChild<QTabWidget*>(reiter);
        if (!t || seite >= t->count() || !t->isTabEnabled(seite) || !t->isTabVisible(seite) || t->currentIndex() == seite)
            return;
        seitenNachVorn(w, t, false);
        const QRect r = t->tabBar()->tabRect(seite);
        if (t->tabBar()->rect().contains(r.center()))
            QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, r.center());
        else
            t->tabBar()->setCurrentIndex(seite);
        warten();
    }
    void zustandBeitragsnachweis(QWidget* w)
    {
        // A correction begun: a line entered, and the next one typed.
        reiterKlicken(w, QStringLiteral("tabBN"), 3);
        felderTippen(w, {{"txtSVGruppe", "A1"}, {"txtLaufend", "1000"}});
        if (auto* eintragen = w->findChild<QPushButton*>(QStringLiteral("cmdEintragen")); eintragen && sichtbarUndFrei(eintragen)) {
            QTest::mouseClick(eintragen, Qt::LeftButton);
            warten();
        }
        felderTippen(w, {{"txtSVGruppe", "D1"}, {"txtLaufend", "2000"}});
    }
    // The statement's month with a leaver: employee 6, the sample copied and paid in the month with his
    // own settings (so that his wage slip is due), his exit at its end typed and stored by the employee
    // window's save. Made once, and where `gesendet` his month's statement, contribution bases and
    // wage slip made by the window's own buttons and sent by the send run; the test body takes him out
    // again after the window's walk, with all that was queued since (`m_zurueck`). What the walk's
    // presses queued meanwhile is taken back before each action, as the clerk deletes a queued notice
    // in the send window (a record made goes, a cancellation or correction queued turns back into the
    // record sent), so that each action finds the state anew. Then the statement read, which offers
    // the leaver's page, and the correction begun as in the first state.
    void beitragsnachweisMitAustritt(QWidget* w, bool gesendet)
    {
        const QString name = QStringLiteral("frmBeitragsnachweis");
        bool neu = false;
        if (!dnGespeichert(kAustrittBN)) {
            m_ausgabeVorher = Datenbank(gVerbindungAllgemeinDB).wert(QStringLiteral("SELECT MAX(\"ID\") FROM \"Datenausgabe\"")).toInt();
            m_zurueck = [vorher = m_ausgabeVorher] { austrittBNEntfernen(vorher); };
            if (QWidget* stammdaten = oeffnen(QStringLiteral("frmStammdaten"))) {
                austrittSpeichern(stammdaten, kAustrittBN, QStringLiteral("Weggang"), true);
                schliessen(stammdaten);
            }
            // Without his exit stored the leaver's actions would stand unreached behind the known findings.
            if (size_t(kAustrittBN) >= gDNAustritt.size() || gDNAustritt[size_t(kAustrittBN)] == 0)
                m_fehler << QStringLiteral("frmBeitragsnachweis: der Austritt des Dienstnehmers %1 ist nicht gespeichert").arg(kAustrittBN);
            if (gesendet && (w = neuOeffnen(w, name))) {
                klicken(w, "cmdWiedergeben");
                for (const char* knopf : {"cmdBN", "cmdBGN", "cmdLZ"})
                    klicken(w, knopf);
                austrittBNSenden();
            }
            neu = true;
        }
        if ((austrittBNZuruecknehmen() || neu) && !(w = neuOeffnen(w, name)))
            return;
        klicken(w, "cmdWiedergeben");
        zustandBeitragsnachweis(w);
    }
    static constexpr int kAustrittBN = 6;
    int m_ausgabeVorher = 0;  // the outbox's last row before the leaver was made
    // The rows queued since the leaver was made, as the send window lists them.
    std::vector<Datenausgabe::Zeile> austrittBNWartend() const
    {
        std::vector<Datenausgabe::Zeile> aus;
        for (const Datenausgabe::Zeile& z : Meldungsliste::LesenUndBereinigen(Meldungsliste::AlleFilter()).zeilen)
            if (z.id > m_ausgabeVorher)
                aus.push_back(z);
        return aus;
    }
    // Those written by the send run into a file, as the send window writes the listed rows; the file
    // is sent and gone.
    void austrittBNSenden()
    {
        Meldungsversand::Auftrag a;
        a.zeilen = austrittBNWartend();
        // The statement, the leaver's contribution bases and his wage slip, each made by its button.
        for (const int satzart : {20, 40, 200})
            if (std::none_of(a.zeilen.begin(), a.zeilen.end(), [&](const Datenausgabe::Zeile& z) { return z.satzart == satzart; }))
                m_fehler << QStringLiteral("frmBeitragsnachweis: keine Meldung der Satzart %1 des Austritts vorgemerkt").arg(satzart);
        a.vorgaben.absender.name = gFirmenname[1];
        a.vorgaben.erstelldatum = QDate(gAbrechnungsjahr, gAbrechnungsmonat, 1).addMonths(1);
        a.vorgaben.erstellzeit = QStringLiteral("10:00");
        a.zielpfad = arbeitsverzeichnis() + QStringLiteral("Rundgang-Austritt.txt");
        try {
            Meldungsversand::Schreiben(a);
        } catch (const std::exception& e) {
            m_fehler << QStringLiteral("frmBeitragsnachweis: die Meldungen des Austritts sind nicht gesendet: ") + QString::fromUtf8(e.what());
        }
        orvtest::Entfernen(a.zielpfad);
    }
    // Those taken back by the send window's deletion; true where there were any.
    bool austrittBNZuruecknehmen() const
    {
        const std::vector<Datenausgabe::Zeile> wartend = austrittBNWartend();
        for (const Datenausgabe::Zeile& z : wartend)
            Meldungsversand::MeldungLoeschen(z.id);
        return !wartend.empty();
    }
    // The leaver taken out: his rows of the folder and what was queued since `ausgabeVorher`.
    static void austrittBNEntfernen(int ausgabeVorher)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Speicherstaende\" WHERE \"LohnkontenID\" IN (SELECT \"ID\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ?)"),
                      {kAustrittBN});
        for (const char* tabelle : {"Lohnkonten", "Abrechnungen", "Zeiten", "Stammdaten"})
            db.ausfuehren(QStringLiteral("DELETE FROM \"%1\" WHERE \"DNNummer\" = ?").arg(QString::fromUtf8(tabelle)), {kAustrittBN});
        basStammdaten::StammdatenEinlesen(db);
        Datenbank(gVerbindungAllgemeinDB).ausfuehren(QStringLiteral("DELETE FROM \"Datenausgabe\" WHERE \"ID\" > ?"), {ausgabeVorher});
    }
    // The leaver's page offered: his contribution bases and wage slip not made yet.
    void zustandBeitragsnachweisAustritt(QWidget* w) { beitragsnachweisMitAustritt(w, false); }
    // The cancellations offered: the month's statement, bases and wage slip made and sent.
    void zustandBeitragsnachweisGesendet(QWidget* w) { beitragsnachweisMitAustritt(w, true); }
    void zustandDatenverarbeiter(QWidget* w)
    {
        ankreuzen(w, QStringLiteral("chkJaNein"));
        felderTippen(w, {{"txtFirmenwortlaut", "Rundgang Treuhand"},
                         {"txtStrasse", "Hauptplatz 1"},
                         {"txtPLZ", "3100"},
                         {"txtOrt", "St. Poelten"},
                         {"txtTelefon", "02742 1234"},
                         {"txtFinanzamtnummer", "19"},
                         {"txtSteuernummer", "1234567"},
                         {"txtDVR", "1234567"}});
    }
    // ---- the run windows' states (both periods') -------------------------------------------------------
    // The run window shows a page's frames only while the page is in front (a freshly loaded
    // employee's window shows them all): each state has the page in front whose actions it offers.
    // The fields' state: employee 1 as `bereit` loads him.
    void zustandAbrechnung(QWidget*) {}
    // No employee: employee 1 put away as the clerk puts him away; the list's page in front.
    void zustandAbrechnungOhneDN(QWidget* w) { klicken(w, "cmdAndererDN"); }
    // No employee, the print page shown, which reads the month's stored runs (the batch print waits
    // for them).
    void zustandAbrechnungDruckseite(QWidget* w)
    {
        zustandAbrechnungOhneDN(w);
        if (m_w)
            reiterKlicken(m_w, QStringLiteral("tabAbr"), 5);
    }
    // December, employee 1 with further overtime in his master data and, where `austritt`, leaving
    // at its end: the month is changed while the run window is closed (its month menu is locked
    // while it is open), the overtime and exit are typed in the employee window, here written into
    // his row as that window writes it; then the window is opened anew and employee 1 loaded. The
    // test body sets both back after the window's walk (`m_zurueck`).
    void dezember(QWidget* w, bool austritt)
    {
        if (gAbrechnungsmonat == 12)
            return;
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = 1"));
        q.ausfuehren();
        if (!q.naechste())
            return;
        const StammdatenZeile vorher = StammdatenZeilen::AusDatensatz(q.q().record());
        m_zurueck = [monat = gAbrechnungsmonat, vorher] {
            gAbrechnungsmonat = monat;
            Datenbank db(gVerbindungOrdnerDB);
            StammdatenZeilen::Aktualisieren(db, vorher);
            basStammdaten::StammdatenEinlesen(db);
        };
        gAbrechnungsmonat = 12;
        StammdatenZeile z = vorher;
        z.SonstigeUeberstunden = 10;
        if (austritt)
            z.Austrittsdatum = QDate(gAbrechnungsjahr, 12, 31);
        StammdatenZeilen::Aktualisieren(db, z);
        basStammdaten::StammdatenEinlesen(db);
        if ((w = neuOeffnen(w, w->objectName())))
            nachNamenLaden(w);
    }
    // December as loaded (no stored run of the month: "nur SZ abrechnen" is offered, which an exit
    // in the month closes).
    void zustandAbrechnungDezember(QWidget* w) { dezember(w, false); }
    // December, a back pay typed on its page, which offers its kinds.
    void zustandAbrechnungNachzahlung(QWidget* w)
    {
        dezember(w, false);
        tippenIn(m_w, QStringLiteral("txtNachzahlungenVergleichssummen"), QStringLiteral("100"));
    }
    // December, employee 1 leaving at its end: the special payments' page with the name of the other
    // special payment typed, which offers its insurance box, a voluntary severance, which offers its
    // change, and a payment for leave not taken with its period, which offers its insurance box; the
    // severance frame is open for the leaver.
    void zustandAbrechnungSonderzahlungen(QWidget* w)
    {
        dezember(w, true);
        for (const auto& [feld, text] : {std::pair{"txtTextSonstigeSZ", QStringLiteral("Bonus")},
                                         {"txtFreiwilligeAbfindung", QStringLiteral("1000")},
                                         {"txtUrlaubsentschädigung", QStringLiteral("500")},
                                         {"txtEndeAnspruchUE", QStringLiteral("05.01.") + QString::number(gAbrechnungsjahr + 1)},
                                         {"txtWerktage", QStringLiteral("4")}})
            if (m_w)
                tippenIn(m_w, QString::fromUtf8(feld), text);
    }
    // December, employee 1 loaded, a pay-type line begun: a pay type of the firm's own and its
    // quantity typed, which offer the line's unit price.
    void zustandAbrechnungLohnart(QWidget* w)
    {
        dezember(w, false);
        if (!m_w)
            return;
        tippenIn(m_w, QStringLiteral("txtLohnart"), QString::number(eigeneLohnart()));
        tippenIn(m_w, QStringLiteral("txtMenge"), QStringLiteral("2"));
    }
    // A window with several lines is walked once in each state, in turn (`m_zustand`).
    void zustandHerstellen(const QString& name)
    {
        int n = 0;
        for (const auto& z : zustaende())
            if (m_w && name == QString::fromUtf8(z.fenster) && n++ == m_zustand)
                (this->*z.herstellen)(m_w);
    }
    // ---- the clerk's steps of the lists and bases windows ---------------------------------------------
    // A data row of a list (the first is 0) chosen as the clerk chooses it: clicked, or double-clicked.
    static bool zeileWaehlen(QWidget* w, const char* liste, int zeile, bool doppelt)
    {
        auto* g = w->findChild<vb::FlexGrid*>(QString::fromUtf8(liste));
        if (!g || !g->model() || zeile >= g->model()->rowCount())
            return false;
        erreichbar(w, g);
        const QModelIndex i = g->model()->index(zeile, std::min(std::max(g->FixedCols(), 0), std::max(g->Cols() - 1, 0)));
        g->scrollTo(i);
        const QRect r = g->visualRect(i);
        if (!r.isValid() || !g->isVisible())
            return false;
        if (doppelt)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        else
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        warten();
        return true;
    }
    // A button, box or page tab pressed by its object name (a page by its place), its page in front.
    static void klicken(QWidget* w, const char* name, int seite = -1)
    {
        if (seite >= 0) {
            if (auto* t = w->findChild<QTabWidget*>(QString::fromUtf8(name)); t && t->isTabEnabled(seite)) {
                erreichbar(w, t);
                QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(seite).center());
                warten();
            }
            return;
        }
        auto* k = w->findChild<QAbstractButton*>(QString::fromUtf8(name));
        if (!k)
            return;
        seitenNachVorn(w, k, false);
        if (!sichtbarUndFrei(k))
            return;
        if (qobject_cast<QCheckBox*>(k) || qobject_cast<QRadioButton*>(k))
            QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(std::min(8, k->width() / 2), k->height() / 2));
        else
            QTest::mouseClick(k, Qt::LeftButton, {}, k->rect().center());
        warten();
        warten();
    }
    // The window opened anew, where it reads as it opens what a step changed (the firm's data).
    QWidget* neuOeffnen(QWidget* w, const QString& name)
    {
        schliessen(w);
        m_w = oeffnen(name);
        if (m_w)
            QApplication::setActiveWindow(m_w->window());
        return m_w;
    }
    // The tax office's change: an office chosen for the list ("Neu lesen" then free), the change
    // enabled and the firm data's office and tax number taken as its target by a click on their row;
    // the month's pay account was stored under that very pair, so the clerk types another tax
    // number as the target, and the change is free.
    void zustandBemessungenFinanzamt(QWidget* w)
    {
        zeileWaehlen(w, "fgrFA", 0, false);
        klicken(w, "chkAbändern");
        zeileWaehlen(w, "fgrFirmenstammdaten", 0, false);
        auto* aendern = w->findChild<QAbstractButton*>(QStringLiteral("cmdÄndern"));
        if (auto* steuernummer = w->findChild<OrvTextBox*>(QStringLiteral("txtAufSteuernummer")); aendern && steuernummer && !aendern->isEnabled())
            tippen(steuernummer, QStringLiteral("4711"));
        klicken(w, "tabFinanzamt", 0);
    }
    // The municipalities' change: a municipality chosen, the change enabled, the account of the
    // payroll accounts and the firm data's municipality each double-clicked as its "from" and "to";
    // the month's pay account was stored with the firm's own municipality, so the clerk types
    // another account (1010 111) as the target.
    void zustandBemessungenGemeinde(QWidget* w)
    {
        zeileWaehlen(w, "fgrGemeinden", 0, false);
        klicken(w, "chkAbändern");
        zeileWaehlen(w, "fgrLohnkonten", 0, true);
        zeileWaehlen(w, "fgrFirmenstammdaten", 0, true);
        auto* aendern = w->findChild<QAbstractButton*>(QStringLiteral("cmdÄndern"));
        if (auto* konto = w->findChild<OrvTextBox*>(QStringLiteral("txtAufKontonummer")); aendern && konto && !aendern->isEnabled())
            tippen(konto, QStringLiteral("111"));
        klicken(w, "tabGemeinde", 0);
    }
    // The insurer's bases: an insurer chosen and its bases read, which opens their page; the
    // settings' page in front again.
    void zustandBemessungenKrK(QWidget* w)
    {
        zeileWaehlen(w, "fgrKrankenkassen", 0, false);
        klicken(w, "cmdWiedergeben");
        klicken(w, "tabKrK", 0);
    }
    // The slip: the employee's row chosen and the slip shown, which opens its page; the list's page
    // in front again.
    void zustandLohnzettel(QWidget* w)
    {
        zeileWaehlen(w, "fgrDN", 0, false);
        klicken(w, "cmdErstellen");
        klicken(w, "tabLohnzettel", 0);
    }
    // The payroll account: the month's cost centres are shown for a firm that keeps cost centres,
    // which the window reads as it opens: it is opened anew with the firm's setting so (and the
    // setting given back at once, since the employee and run windows read it too), employee 1's
    // account read by its name; cost centre 1 of the folder (named for it, the folder names none)
    // typed with 100 percent and entered, so that the month's split is whole and "Speichern"
    // stores it, and typed once more, so that "in Srolliste eintragen" is free.
    void zustandLohnkonto(QWidget* w)
    {
        if (gKostenstellen.size() > 1 && gKostenstellen[1].isEmpty())
            gKostenstellen[1] = QStringLiteral("Rundgang");
        const QString einstellungen = gFirmenEinstellungen[1];
        if (einstellungen.mid(1, 1) != QStringLiteral("1")) {
            gFirmenEinstellungen[1] = einstellungen.leftJustified(2, u'0').replace(1, 1, u'1');
            neuOeffnen(w, QStringLiteral("frmLohnkonto"));
            gFirmenEinstellungen[1] = einstellungen;
            if (!m_w)
                return;
            vorstufe(m_w);
            if (!m_w)
                return;
            w = m_w;
        }
        auto* kostenstelle = w->findChild<OrvTextBox*>(QStringLiteral("txtKostenstelle"));
        auto* prozent = w->findChild<OrvTextBox*>(QStringLiteral("txtKostenstelleProzent"));
        if (!kostenstelle || !prozent || !kostenstelle->isVisible())
            return;
        for (int mal = 0; mal < 2; ++mal) {
            tippen(kostenstelle, QStringLiteral("1"));
            tippen(prozent, QStringLiteral("100"));
            if (mal == 0)
                klicken(w, "cmdKostenstellenProzentÜbernehmen");
        }
    }
    // The levy declaration: its pages and prints wait for a levy account of the firm, which the
    // window reads as it opens: the firm's levy account entered, and the window opened anew.
    void zustandDienstgeberabgabeerklaerung(QWidget* w)
    {
        if (gGemeindeKontonummerUBahn[1].isEmpty()) {
            gGemeindeKontonummerUBahn[1] = QStringLiteral("1010000001");
            neuOeffnen(w, QStringLiteral("frmDienstgeberabgabeerklaerung"));
        }
    }
    // The annual sums: the firm field is shown in a folder of several firms, which the window reads
    // as it opens: a second firm of the year (the one the test body counts) given its address, and
    // the window opened anew.
    void zustandJahressummen(QWidget* w)
    {
        if (zweigbetriebAnlegen())
            neuOeffnen(w, QStringLiteral("frmJahressummen"));
    }
    // The second firm of the year (the one the test body counts) given its address where the folder
    // has one firm only; true when it was given one, so that a window reading it as it opens is
    // opened anew.
    static bool zweigbetriebAnlegen()
    {
        if (basFirmenstammdaten::MehrereBetriebe())
            return false;
        gFirmenname[2] = QStringLiteral("Rundgang Zweigbetrieb");
        gFirmaPLZ[2] = QStringLiteral("3100");
        gFirmaOrt[2] = QStringLiteral("St. Pölten");
        return true;
    }
    // The labour cost: the overviews read for the period, and a file name typed for the output.
    void zustandKostenRechnen(QWidget* w)
    {
        klicken(w, "cmdLesen");
        klicken(w, "tabKoSt", 3);
        if (auto* datei = w->findChild<OrvTextBox*>(QStringLiteral("txtDateiname")); datei && datei->Text1()->text().isEmpty())
            tippen(datei, QStringLiteral("Lohnkosten.txt"));
        klicken(w, "tabKoSt", 0);
    }
    // A posting mask that balances every month of the walk: every gross item on debit lines, every
    // deduction on a credit line and the net on its own credit line, each line with its pay types.
    struct Zeilenvorlage {
        const char* text;
        const char* konto;
        const char* seite;
        std::vector<int> lohnarten;
    };
    static std::vector<Zeilenvorlage> ausgeglicheneMaske(const char* gehalt)
    {
        const auto nummern = [](int von, int bis) {
            std::vector<int> r(size_t(bis - von + 1));
            std::iota(r.begin(), r.end(), von);
            return r;
        };
        std::vector<int> abzuege = nummern(200, 209);
        abzuege.push_back(211);
        return {{gehalt, "6000", "S", nummern(100, 115)},
                {"Sonderzahlungen", "6010", "S", nummern(116, 125)},
                {"Abzuege", "3640", "H", abzuege},
                {"Netto", "3670", "H", {210}}};
    }
    // One line of the posting mask as the clerk makes it in the line editor: its number, text,
    // account and side typed, then its pay types, the line noted.
    static void maskenzeileTippen(QWidget* w, int nummer, const Zeilenvorlage& z)
    {
        const QByteArray n = QByteArray::number(nummer);
        felderTippen(w, {{"txtLohnart", n.constData()}, {"txtBuchungstext", z.text}, {"txtKontonummer", z.konto}, {"txtSollHaben", z.seite}});
        for (size_t i = 0; i < z.lohnarten.size(); ++i)
            if (auto* f = w->findChild<OrvTextBox*>(QStringLiteral("txtLohnart%1").arg(i + 1)))
                tippen(f, QString::number(z.lohnarten[i]));
        klicken(w, "cmdVormerken");
    }
    // The posting voucher's mask made where it has none, as the clerk makes one in the line editor
    // (each line's number, text, account, side and pay types typed, the line noted, the form saved),
    // and the window opened anew; a second folder with a mask of its own beside it, which the list's
    // take-over copies. Both masks balance the month, so that "Daten ausgeben" writes its file in
    // every state, whatever the control pressed before it. The window, or none where it did not
    // open again.
    QWidget* buchungsmaskeMitZeile(QWidget* w)
    {
        std::vector<Buchungsmaske::Maskenzeile> ordner2;
        for (const Zeilenvorlage& z : ausgeglicheneMaske("Gehalt Ordner 2")) {
            QStringList liste;
            for (int n : z.lohnarten)
                liste << QString::number(n);
            ordner2.push_back(orvtest::MaskenZeile(int(ordner2.size()) + 1, z.text, z.konto, z.seite, liste.join(u',').toLatin1().constData()));
        }
        orvtest::OrdnerMitBuchungsmaske(2, ordner2);
        auto* maske = w->findChild<vb::FlexGrid*>(QStringLiteral("fgrLohnarten"));
        if (!maske || maske->Rows() < 2 || !maske->TextMatrix(1, 1).isEmpty())
            return w;
        int nummer = 0;
        for (const Zeilenvorlage& z : ausgeglicheneMaske("Gehalt"))
            maskenzeileTippen(w, ++nummer, z);
        klicken(w, "cmdSpeichern");
        return neuOeffnen(w, QStringLiteral("frmBuchungsbeleg"));
    }
    // The mask made in the editor; the second folder's number typed for the list's take-over, on its page
    // shown with the example chosen (so that the example's take-over stands there too), the own mask
    // chosen again; the mask's first line loaded into the editor by its number, so that its note and
    // deletion are offered.
    void zustandBuchungsbeleg(QWidget* w)
    {
        if (!(w = buchungsmaskeMitZeile(w)))
            return;
        klicken(w, "optOrvBeispiel");
        felderTippen(w, {{"txtOrdner", "2"}});
        klicken(w, "optBuchungsformular");
        felderTippen(w, {{"txtLohnart", "1"}});
    }
    // The mask made in the editor, in a folder of several firms, and the voucher computed from it, its
    // page in front (all employees, or the salaried employees where the separate vouchers' box was
    // ticked): the firm, the file's folder and name, the print and the file stand below it.
    void zustandBuchungsbelegAlle(QWidget* w)
    {
        if (!(w = buchungsmaskeMitZeile(w)))
            return;
        // The firm filter stands in a folder of several firms, which the window reads as it opens.
        if (zweigbetriebAnlegen() && !(w = neuOeffnen(w, QStringLiteral("frmBuchungsbeleg"))))
            return;
        auto* seiten = w->findChild<QTabWidget*>(QStringLiteral("tabBuchen"));
        for (int seite = 1; seiten && seite <= 3; ++seite)
            if (seiten->isTabEnabled(seite)) {
                klicken(w, "tabBuchen", seite);
                return;
            }
    }
    static int zustandszahl(const QString& name)
    {
        return int(std::count_if(zustaende().begin(), zustaende().end(), [&](const Zustand& z) { return name == QString::fromUtf8(z.fenster); }));
    }
    // The pattern of the fields state `zustand` of the window names (none where it names none).
    static QString zustandsfelder(const QString& name, int zustand)
    {
        int n = 0;
        for (const Zustand& z : zustaende())
            if (name == QString::fromUtf8(z.fenster) && n++ == zustand)
                return z.felder ? QString::fromUtf8(z.felder) : QString();
        return QString();
    }
    // Whether a field (by its name as failure lines name it) is walked in a further state of the
    // window that names it, and so left out of the first state's slices.
    static bool inWeiteremZustand(const QString& name, const QString& feld)
    {
        for (int z = 1; z < zustandszahl(name); ++z)
            if (const QString muster = zustandsfelder(name, z);
                !muster.isEmpty() && QRegularExpression(muster).match(feld.section(u' ', 0, 0)).hasMatch())
                return true;
        return false;
    }
    // ---- the clerk's first steps in the windows that wait for them ------------------------------------
    // A field of the window found by its name: the text typed as the clerk types it.
    void tippenIn(QWidget* w, const QString& feld, const QString& text)
    {
        auto* f = w ? w->findChild<OrvTextBox*>(feld) : nullptr;
        if (!f)
            return;
        erreichbar(w, f);
        tippen(f, text);
    }
    // Employee 1 taken from a window's search: the name typed, the arrow down to the employee in the
    // list, Enter.
    void sucheWaehlen(QWidget* w)
    {
        auto* f = w ? w->findChild<OrvTextBox*>(QStringLiteral("txtZuname")) : nullptr;
        if (!f)
            return;
        tippenIn(w, QStringLiteral("txtZuname"), QStringLiteral("Rundgang"));
        if (auto* liste = w->findChild<vb::FlexGrid*>(QStringLiteral("fgrDN")); liste && m_w && liste->Row() < liste->FixedRows())
            QTest::keyClick(f->Text1(), Qt::Key_Down);
        warten();
        if (m_w)
            QTest::keyClick(f->Text1(), Qt::Key_Return);
        warten();
    }
    void zustandArbeitsbescheinigung(QWidget* w) { sucheWaehlen(w); }
    // A new workplace typed in full.
    void zustandArbeitsstaette(QWidget* w)
    {
        const std::pair<const char*, const char*> felder[] = {{"txtStraße", "Hauptplatz"},
                                                              {"txtHausnummerVon", "1"},
                                                              {"txtPLZ", "3100"},
                                                              {"txtOrt", "St. Poelten"},
                                                              {"txtGemeindekennziffer", "30201"},
                                                              {"txtPolitischeGemeinde", "St. Poelten"}};
        for (const auto& [feld, text] : felder)
            tippenIn(w, QString::fromUtf8(feld), QString::fromUtf8(text));
    }
    // Employee 1 taken from the search, the confirmation's purpose chosen, on to its page, and the
    // figures typed that its "Meldung erstellen" needs to queue it.
    void bestaetigungBeginnen(const char* zweck, std::initializer_list<std::pair<const char*, QString>> felder)
    {
        sucheWaehlen(m_w);
        klicken(m_w, zweck);
        klicken(m_w, "cmdWeiter");
        for (const auto& [feld, text] : felder)
            tippenIn(m_w, QString::fromUtf8(feld), text);
    }
    void zustandEntgeltbestaetigung(QWidget*)
    {
        const QString jahr = QString::number(gAbrechnungsjahr);
        bestaetigungBeginnen("optFürKrankengeld", {{"txtLetzterArbeitstagKrankengeld", QStringLiteral("12.03.") + jahr},
                                                   {"txtVollesEntgeltBis", QStringLiteral("09.04.") + jahr},
                                                   {"txtBezugAb(0)", QStringLiteral("01.02.") + jahr},
                                                   {"txtBezugBis(0)", QStringLiteral("28.02.") + jahr},
                                                   {"txtBezug(0)", QStringLiteral("2150")},
                                                   {"txtAnspruchInWochen", QStringLiteral("6")}});
        klicken(m_w, "optArbeitsjahr");
        klicken(m_w, "optArbeitstage");
    }
    void zustandWochengeld(QWidget*)
    {
        const QString jahr = QString::number(gAbrechnungsjahr);
        bestaetigungBeginnen("optFürWochengeld", {{"txtLetzterArbeitstagWochengeld", QStringLiteral("12.03.") + jahr},
                                                  {"txtEntgeltVon", QStringLiteral("01.12.") + QString::number(gAbrechnungsjahr - 1)},
                                                  {"txtEntgeltBis", QStringLiteral("28.02.") + jahr},
                                                  {"txtEntgeltDreiMonate", QStringLiteral("4800")}});
    }
    // The window opened anew as a menu entry opens it: the entry's mode set before it opens.
    void mitModusOeffnen(const QString& name, int modus)
    {
        const int16_t vorher = gOeffnungsmodus;
        if (m_w)
            schliessen(m_w);
        gOeffnungsmodus = int16_t(modus);
        m_w = oeffnen(name);
        gOeffnungsmodus = vorher;
        if (m_w)
            QApplication::setActiveWindow(m_w->window());
    }
    // The window as its menu entry "Lohnbestätigungen" (1) or "Dienstzettel" (0) opens it, and
    // employee 1 taken from the search.
    void alsLohnbestaetigung(int modus)
    {
        mitModusOeffnen(QStringLiteral("frmDZLohnbest"), modus);
        if (m_w)
            sucheWaehlen(m_w);
    }
    void zustandLohnbestaetigung(QWidget*) { alsLohnbestaetigung(1); }
    void zustandDienstzettel(QWidget*) { alsLohnbestaetigung(0); }
    // The window as its menu entry opens it (its pre-check reads the workplaces), and the first
    // workplace chosen for employee 1, who has none.
    void zustandStammdaten(QWidget* w)
    {
        arbeitsstaetteWaehlen(w);
        // Paid by transfer with the bank's code and account: its name completes the bank data.
        if (auto* bank = w->findChild<OrvTextBox*>(QStringLiteral("txtBank")); bank && bank->Text1()->text().trimmed().size() < 2)
            tippenIn(w, QStringLiteral("txtBank"), QStringLiteral("Sparkasse"));
    }
    // ---- the employee window's further states, walked for their actions ------------------------------
    static bool dnGespeichert(int nummer)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return !db.wert(QStringLiteral("SELECT \"ID\" FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"), {nummer}).isNull();
    }
    // Employee `nummer` made once as the clerk makes one: the sample `muster` copied to his own
    // number (a sample is never saved), his payroll month stored by the run where `bezahlt` (where
    // `mitEinstellungen` with his own settings of the master data, as the run window takes them, and
    // a wage-tax base: a month his wage slip counts), and the index of the employees read anew. True
    // where he was made now.
    bool stammdatenDNAnlegen(int nummer, int muster, const QString& zuname, bool bezahlt, bool mitEinstellungen = false)
    {
        int id = 0;
        std::optional<StammdatenZeile> z;
        if (dnGespeichert(nummer))
            return false;
        {
            Datenbank db(gVerbindungOrdnerDB);
            z = orvtest::Musterzeile(db, muster);
            if (!z)
                return false;
            z->DNNummer = nummer;
            z->Zuname = zuname;
            id = StammdatenZeilen::Einfuegen(db, *z);
            basStammdaten::StammdatenEinlesen(db);
        }
        if (bezahlt && !orvtest::LaufSpeichern({nummer, zuname, 2000, 1500, std::nullopt, 2000, 2000, z->Krankenkasse,
                                                z->KontonummerKrankenkasse, mitEinstellungen ? z->Einstellungen : QString(),
                                                mitEinstellungen ? 1600.0 : 0.0},
                                               id))
            m_fehler << QStringLiteral("frmStammdaten: der Lauf des Dienstnehmers %1 ist nicht gespeichert").arg(nummer);
        return true;
    }
    // Employee `nummer` loaded as employee 1 is (his number typed, Enter), and taken as the first
    // state takes him (the menu's pre-check, a workplace, the bank's name).
    void stammdatenDNLaden(QWidget* w, int nummer)
    {
        if (auto* nr = w->findChild<OrvTextBox*>(QStringLiteral("txtDNNummer"))) {
            erreichbar(w, nr);
            tippen(nr, QString::number(nummer));
            QTest::keyClick(nr->Text1(), Qt::Key_Return);
            warten();
        }
        zustandStammdaten(w);
    }
    // The last day of the payroll month, as the clerk types it.
    static QByteArray monatsende()
    {
        return QDate(gAbrechnungsjahr, gAbrechnungsmonat, 1).addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy")).toLatin1();
    }
    // Employee 1 put away as the clerk leaves him ("Abbrechen"): no employee loaded.
    void zustandStammdatenOhneDN(QWidget* w) { klicken(w, "cmdAbbrechen"); }
    // Employee 2, the sample worker copied and never paid, made an apprentice (the end of his
    // apprenticeship typed) and a sole earner: his partner typed and noted, a child typed.
    void zustandStammdatenLehrling(QWidget* w)
    {
        stammdatenDNAnlegen(2, 9901, QStringLiteral("Lehrling"), false);
        stammdatenDNLaden(w, 2);
        const QByteArray ende = QByteArrayLiteral("31.08.") + QByteArray::number(gAbrechnungsjahr + 2);
        felderTippen(w, {{"txtLehrzeitende", ende.constData()}});
        ankreuzen(w, QStringLiteral("chkSteuern(0)"));
        felderTippen(w, {{"txtVersNrAngehöriger", "1234010180"}, {"txtNameAngehöriger", "Partnerin Lehrling"}});
        klicken(w, "cmdVormerkenAngehörige");
        felderTippen(w, {{"txtVersNrAngehöriger", "5678010115"}});
        ankreuzen(w, QStringLiteral("chkKind"));
        felderTippen(w, {{"txtNameAngehöriger", "Kind Lehrling"}});
    }
    // Employee `nummer`, the sample copied and paid in the payroll month, who left at its end: made
    // once, his exit typed and stored by the window's save.
    void austrittSpeichern(QWidget* w, int nummer, const QString& zuname, bool mitEinstellungen = false)
    {
        if (!stammdatenDNAnlegen(nummer, 9900, zuname, true, mitEinstellungen))
            return;
        stammdatenDNLaden(w, nummer);
        felderTippen(w, {{"txtAustrittsdatum", monatsende().constData()}});
        klicken(w, "cmdOK");
    }
    // Employee 3, who left so: loaded, his exit typed anew with the notices' page in front (the
    // deregistration page opens for it), and his employment kept.
    void zustandStammdatenAustritt(QWidget* w)
    {
        austrittSpeichern(w, 3, QStringLiteral("Austritt"));
        stammdatenDNLaden(w, 3);
        klicken(w, "tabStammdaten", 6);
        if (auto* austritt = w->findChild<OrvTextBox*>(QStringLiteral("txtAustrittsdatum"))) {
            tippen(austritt, QString::fromLatin1(monatsende()));
            QTest::keyClick(austritt->Text1(), Qt::Key_Tab);
            warten();
        }
        ankreuzen(w, QStringLiteral("chkDV"));
    }
    // Employee 4, who left as employee 3 and came back on the next day: the re-entry ticked (its
    // question answered Yes, as the clerk answers it), the new entry typed and stored once by the
    // window's save.
    void zustandStammdatenWiedereintritt(QWidget* w)
    {
        if (!dnGespeichert(4)) {
            austrittSpeichern(w, 4, QStringLiteral("Wiedereintritt"));
            stammdatenDNLaden(w, 4);
            const vb::MsgBoxResponder vorher = vb::MsgBoxResponderSetzen(orvtest::WieModal([this](const vb::MsgBoxAufruf& a) {
                m_texte << a.text;
                return int(a.buttons() == vb::vbYesNo || a.buttons() == vb::vbYesNoCancel ? vb::vbYes : vb::vbOK);
            }));
            ankreuzen(w, QStringLiteral("chkWiedereintritt"));
            const QByteArray eintritt =
                QDate(gAbrechnungsjahr, gAbrechnungsmonat, 1).addMonths(1).toString(QStringLiteral("dd.MM.yyyy")).toLatin1();
            felderTippen(w, {{"txtEintrittsdatum", eintritt.constData()}});
            klicken(w, "cmdOK");
            vb::MsgBoxResponderSetzen(vorher);
        }
        stammdatenDNLaden(w, 4);
    }
    // A pay type of the firm's own (1 to 59), which a pay-type line takes and the walk's folder has
    // none of: the first example taken over as number 1, stored by the catalogue's writer as the
    // pay-type window's take-over stores it, and deleted again after the window's walk, so that the
    // windows walked after it in the part find the catalogue as the other parts do. Its number.
    int eigeneLohnart()
    {
        constexpr int kNummer = 1;
        if (!gLohnartBezeichnung[kNummer].isEmpty())
            return kNummer;
        const LohnartenBeispiele::Beispiel& b = LohnartenBeispiele::Beispiele()[0];
        if (!Lohnartenkatalog::LohnartSpeichern(kNummer, {b.bezeichnung, b.gruppe, QString(), b.flags}, false))
            m_fehler << QStringLiteral("die Lohnart %1 ist nicht gespeichert").arg(kNummer);
        m_zurueck = [davor = std::move(m_zurueck)] {
            Lohnartenkatalog::LohnartSpeichern(kNummer, {}, true);
            if (davor)
                davor();
        };
        return kNummer;
    }
    // Employee 5, the sample copied and never paid, given three pay-type lines (a pay type of the
    // firm's own, a quantity and a unit price each) and a part-time retirement (a wage equalisation
    // and the former bases), typed and stored once by the window's save; loaded in the firm with
    // more data, his lines' quantities, the former bases and the boxes that follow the firm's data
    // are open.
    void zustandStammdatenLohnarten(QWidget* w)
    {
        if (stammdatenDNAnlegen(5, 9900, QStringLiteral("Lohnarten"), false)) {
            stammdatenDNLaden(w, 5);
            const QByteArray lohnart = QByteArray::number(eigeneLohnart());
            felderTippen(w, {{"txtLohnart(0)", lohnart.constData()}, {"txtMenge(0)", "2"}, {"txtEPreis(0)", "10"},
                             {"txtLohnart(1)", lohnart.constData()}, {"txtMenge(1)", "3"}, {"txtEPreis(1)", "20"},
                             {"txtLohnart(2)", lohnart.constData()}, {"txtMenge(2)", "4"}, {"txtEPreis(2)", "30"}});
            // Born in 1950, old enough for a part-time retirement.
            felderTippen(w, {{"txtVersicherungsnummer", "0000010150"}});
            felderTippen(w, {{"txtAltersteilzeit(0)", "100"}, {"txtAltersteilzeit(1)", "2000"}, {"txtAltersteilzeit(2)", "500"}});
            klicken(w, "cmdOK");
            Datenbank db(gVerbindungOrdnerDB);
            Abfrage q(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = 5"));
            q.ausfuehren();
            const std::optional<StammdatenZeile> z =
                q.naechste() ? std::optional(StammdatenZeilen::AusDatensatz(q.q().record())) : std::nullopt;
            if (!z || !z->Lohnarten.contains(u'+') || z->AltersteilzeitLohnausgleich <= 0)
                m_fehler << QStringLiteral("frmStammdaten: die Lohnarten und die Altersteilzeit des Dienstnehmers 5 sind nicht gespeichert");
        }
        firmaMitMehrDaten();
        stammdatenDNLaden(w, 5);
    }
    // Firm 1 with data that offer what the walk's firm does not: a second municipality, the 17% rule
    // of the special payments taken (setting 32) and a second insurer. The employee window reads them
    // as it loads an employee; they are set as the firm window leaves them after its save, and set
    // back after the window's walk (`m_zurueck`), so that the first state's walk that follows in the
    // same part finds the firm as the other slices do.
    void firmaMitMehrDaten()
    {
        const QString zweitgemeinde = QStringLiteral("Rundgang Zweitgemeinde");
        if (gGemeindeName[21] == zweitgemeinde)
            return;
        m_zurueck = [davor = std::move(m_zurueck), einstellungen = gFirmenEinstellungen[1], gemeinde = gGemeindeName[21],
                     kassen = gKrankenkassenliste] {
            gFirmenEinstellungen[1] = einstellungen;
            gGemeindeName[21] = gemeinde;
            gKrankenkassenliste = kassen;
            if (davor)
                davor();
        };
        gFirmenEinstellungen[1] = gFirmenEinstellungen[1].leftJustified(32, u'0').replace(31, 1, u'1');
        gGemeindeName[21] = zweitgemeinde;
        // Firm 1's first insurer once more, with another account.
        for (const QString& satz : gKrankenkassenliste.split(u'#'))
            if (QStringList f = satz.split(u'*'); f.size() >= 3 && f[0] == QStringLiteral("1")) {
                f[2] = QStringLiteral("4711");
                gKrankenkassenliste += f.join(u'*') + u'#';
                break;
            }
    }
    // The folder window as the menu's "&Anmeldung" opens it: the login, where the administrator,
    // who has no password in the walk's folder, is let in.
    void zustandAnmeldung(QWidget*) { mitModusOeffnen(QStringLiteral("frmOrdner"), 0); }
    // As the menu's "Ordner, Drucker, Daten rückholen" opens it: the folder's pages, the folder
    // named (so that the folder change and the printer's page are offered for it) and its internal
    // stands A, B and C written, so that their restores are offered.
    void zustandOrdnerwahl(QWidget*)
    {
        if (gOrdnerBezeichnung[size_t(gOrdner)].isEmpty())
            gOrdnerBezeichnung[size_t(gOrdner)] = QStringLiteral("Rundgang");
        for (const QChar stand : {u'A', u'B', u'C'})
            if (!orvtest::Besteht(gArbeitsverzeichnis + InterneSicherung::Archivname(gOrdner, stand, gAbrechnungsjahr)))
                InterneSicherung::Schreiben(gArbeitsverzeichnis, gOrdner, gAbrechnungsjahr, stand);
        mitModusOeffnen(QStringLiteral("frmOrdner"), 1);
    }
    // The login with the administrator let in (chosen in the list, his empty password checked) and
    // his page chosen.
    void alsAdministrator()
    {
        mitModusOeffnen(QStringLiteral("frmOrdner"), 0);
        if (!m_w)
            return;
        zeileWaehlen(m_w, "fgrBenutzer", 0, false);
        if (auto* f = qobject_cast<frmOrdner*>(m_w.data()))
            f->AnmeldungPruefenAbwarten();
        klicken(m_w, "tabOrdner", 4);
    }
    // The administrator's pages with what their actions wait for: a second saved working directory,
    // empty, with the copy's numbers from the first into it; user 3 (saved once through the users'
    // page where there is none) double-clicked on the users' page, which is in front. His number is
    // the first key of the walk's refused "3O00", which so stands refused beside him, his rights,
    // save and deletion open.
    void zustandOrdnerAdministrator(QWidget*)
    {
        // The copy fills its target: the next copy goes into a new one. The clerk's second working
        // directory lies beside the first, not inside the one the program holds.
        const QString ziel = Arbeitsverzeichnisse::Feld(gArbeitsverzeichnisse[1], 1);
        if (ziel.isEmpty() || QDir(ziel).entryList({QStringLiteral("Lohn*")}, QDir::Files).size() >= 2)
            gArbeitsverzeichnisse[1] =
                QStringLiteral("Rundgang#%1/#1#1#1#####").arg(aussen(QStringLiteral("Verzeichnis%1").arg(++m_verzeichnisse)));
        alsAdministrator();
        QWidget* w = m_w;
        if (!w)
            return;
        reiterKlicken(w, QStringLiteral("tabAdministrator"), 3);
        felderTippen(w, {{"txtQuelleArbeitsverzeichnis", "1"}, {"txtZielArbeitsverzeichnis", "2"}});
        reiterKlicken(w, QStringLiteral("tabAdministrator"), 1);
        if (gBenutzerName[3].isEmpty()) {
            felderTippen(w, {{"txtNummerBenutzerAdministrator", "3"}});
            felderTippen(w, {{"txtBenutzernameAdministrator", "Rundgang"}});
            klicken(w, "cmdBenutzerSpeichern");
        }
        zeileDoppelklicken(w, "fgrBenutzerAdministrator", 2);
    }
    // The administrator's page of the folders' deletion in front, a second folder (made anew where
    // the walk deleted it) double-clicked and its deletion allowed.
    void zustandOrdnerLoeschen(QWidget*)
    {
        const QString ordner = QFileInfo(gVerbindungOrdnerDB).absolutePath() + QStringLiteral("/LohnE2.mdb");
        if (!orvtest::Besteht(ordner)) {
            orvtest::DateiKopieren(gVerbindungOrdnerDB, ordner);
            gOrdnerBezeichnung[2] = QStringLiteral("Rundgang Zwei");
        }
        alsAdministrator();
        if (!m_w)
            return;
        reiterKlicken(m_w, QStringLiteral("tabAdministrator"), 2);
        zeileDoppelklicken(m_w, "fgrOrdnerLöschen", 1);
        ankreuzen(m_w, QString::fromUtf8("chkLöschenErlauben"));
    }
    // The notes read, a folder number not used yet typed, and on: the employees' new numbers proposed.
    void zustandNeuOrganisieren(QWidget* w)
    {
        klicken(w, "chkOK");
        int frei = 2;
        while (frei < 200 && StammdatenNeuOrganisieren::ZielordnerPruefen(frei) != StammdatenNeuOrganisieren::Zielordner::Frei)
            ++frei;
        tippenIn(m_w, QStringLiteral("txtOrdnerNeu"), QString::number(frei));
        klicken(m_w, "cmdWeiter");
    }

    // The state a window's fields and actions wait for, where it opens without them: employee 1
    // loaded by its number or name, and the first row of each list chosen.
    void vorstufe(QWidget* w)
    {
        for (const char* feld : kLadefelder) {
            auto* f = w->findChild<OrvTextBox*>(QString::fromLatin1(feld));
            if (!f || !sichtbarUndFrei(f) || !f->Text1()->isEnabled())
                continue;
            tippen(f, qstrcmp(feld, "txtZuname") == 0 ? QStringLiteral("Rundgang") : QStringLiteral("1"));
            if (m_w)
                QTest::keyClick(f->Text1(), Qt::Key_Return);
            warten();
            break;
        }
        if (!m_w)
            return;
        for (QAbstractItemView* liste : m_w->findChildren<QAbstractItemView*>()) {
            if (!sichtbarUndFrei(liste) || !liste->model() || liste->model()->rowCount() == 0 || teilEinesSteuerelements(liste, m_w))
                continue;
            int spalte = 0;
            if (auto* g = qobject_cast<vb::FlexGrid*>(liste))
                spalte = std::min(std::max(g->FixedCols(), 0), std::max(g->Cols() - 1, 0));
            const QRect r = liste->visualRect(liste->model()->index(0, spalte));
            if (r.isValid())
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
            warten();
            if (!m_w)
                return;
        }
    }
    // The window ready for the action: where the action waits for another one (the transfer
    // window's "Ausgeben" for the list print), that one pressed first, with the texts as they are.
    // The steps may follow one another (the transfer window's file after its list's print, which
    // follows the list): each pressed in turn, the first first.
    // A row step chooses what the field's page closes: it and the steps after it wait for the typing
    // (`vorbereitenNachDemTippen`).
    QWidget* bereitFuer(const QString& name, const Aktion& a, const std::vector<Aktion>& alle)
    {
        const QStringList kette = schrittkette(a.name);
        if (kette.isEmpty())
            return bereit(name);
        fensterZu();
        if (!bereit(name))
            return nullptr;
        schritteNehmen(kette.mid(0, ersterZeilenschritt(kette)), alle);
        m_texte.clear();
        return m_w ? m_w.data() : bereit(name);
    }
    // The action's control brought into view after the steps that wait for the field typed (a row
    // chosen, and the steps after it); none where it cannot be pressed now.
    QWidget* vorbereitenNachDemTippen(const Aktion& a, const std::vector<Aktion>& alle)
    {
        const QStringList kette = schrittkette(a.name);
        if (const qsizetype ab = ersterZeilenschritt(kette); ab < kette.size()) {
            schritteNehmen(kette.mid(ab), alle);
            m_texte.clear();
        }
        return m_w ? vorbereiten(m_w, a) : nullptr;
    }
    // The steps before an action, the first first.
    QStringList schrittkette(const QString& aktion) const
    {
        QStringList kette;
        for (auto v = m_vorschritt.find(aktion); v != m_vorschritt.end() && kette.size() < 4; v = m_vorschritt.find(v->second))
            kette.prepend(v->second);
        return kette;
    }
    // A step that chooses a list's first row ("fgr Doppelklick", "fgr Klick").
    static bool istZeilenschritt(const QString& schritt)
    {
        return schritt.endsWith(QStringLiteral(" Doppelklick")) || schritt.endsWith(QStringLiteral(" Klick"));
    }
    static qsizetype ersterZeilenschritt(const QStringList& kette)
    {
        const auto z = std::find_if(kette.begin(), kette.end(), istZeilenschritt);
        return qsizetype(z - kette.begin());
    }
    // Steps taken in turn, as the clerk takes them: a row chosen, or an action pressed; what they
    // opened besides closed again.
    void schritteNehmen(const QStringList& schritte, const std::vector<Aktion>& alle)
    {
        for (const QString& schritt : schritte) {
            if (!m_w)
                return;
            const auto geladen = geladeneFenster();
            const auto oben = obersteFenster();
            if (istZeilenschritt(schritt)) {
                const QByteArray liste = schritt.section(u' ', 0, 0).toUtf8();
                zeileWaehlen(m_w, liste.constData(), 0, schritt.endsWith(QStringLiteral(" Doppelklick")));
            } else {
                const auto b = std::find_if(alle.begin(), alle.end(), [&](const Aktion& k) { return k.name == schritt; });
                QWidget* x = b != alle.end() ? vorbereiten(m_w, *b) : nullptr;
                if (!x)
                    continue;
                druecken(x, *b);
            }
            aufraeumen(geladen, oben);
        }
    }
    // For each button not enabled as the window opens, the button whose press enables it, if any
    // (light windows only: their buttons are few).
    // An action a step shows (a button on a frame the step unhides) joins the window's actions
    // with that step before it.
    void vorschritteSuchen(const QString& name, std::vector<Aktion>& alle)
    {
        m_vorschritt.clear();
        const auto schrittDavor = [&](const QString& aktion, const QString& schritt) {
            for (const Aktion& a : alle) {
                if (a.name.section(u' ', 0, 0) != aktion && a.name != aktion)
                    continue;
                if (istZeilenschritt(schritt))
                    m_vorschritt[a.name] = schritt;
                for (const Aktion& b : alle)
                    if (a.name != b.name && b.name.startsWith(schritt))
                        m_vorschritt[a.name] = b.name;
            }
        };
        for (const auto& k : kSchritteDavor)
            if (name == QString::fromUtf8(k.fenster))
                schrittDavor(QString::fromUtf8(k.aktion), QString::fromUtf8(k.schritt));
        for (const auto& [fenster, aktion, schritt] : m_weitereSchritte)
            if (name == fenster)
                schrittDavor(aktion, schritt);
        fensterZu();
        QWidget* w = bereit(name);
        if (!w)
            return;
        // By their place in `alle`, which grows.
        std::vector<size_t> gesperrt, frei;
        for (size_t i = 0; i < alle.size(); ++i)
            if (alle[i].art == Aktionsart::Knopf)
                (vorbereiten(w, alle[i]) ? frei : gesperrt).push_back(i);
        // The buttons free as the window opens first, then those a step made free (a step after a
        // step); those found last are not pressed here (the transfer window's file pays the month).
        for (int runde = 0; runde < 2 && !frei.empty(); ++runde) {
            std::vector<size_t> neuFrei;
            for (const size_t b : frei) {
                if (std::all_of(gesperrt.begin(), gesperrt.end(), [&](size_t a) { return m_vorschritt.count(alle[a].name) > 0; }))
                    break;
                fensterZu();
                w = bereitFuer(name, alle[b], alle);
                QWidget* x = w ? vorbereitenNachDemTippen(alle[b], alle) : nullptr;
                if (!x)
                    continue;
                const auto geladen = geladeneFenster();
                const auto oben = obersteFenster();
                druecken(x, alle[b]);
                aufraeumen(geladen, oben);
                if (!m_w)
                    continue;
                const QString schritt = alle[b].name;
                for (const Aktion& neu : aktionen(m_w))
                    if (neu.art == Aktionsart::Knopf
                        && std::none_of(alle.begin(), alle.end(), [&](const Aktion& a) { return a.name == neu.name; })) {
                        alle.push_back(neu);
                        gesperrt.push_back(alle.size() - 1);
                    }
                for (const size_t a : gesperrt)
                    if (!m_vorschritt.count(alle[a].name) && vorbereiten(m_w, alle[a])) {
                        m_vorschritt[alle[a].name] = schritt;
                        neuFrei.push_back(a);
                    }
            }
            frei = neuFrei;
        }
        fensterZu();
        m_texte.clear();
    }
    void fensterZu()
    {
        if (m_w)
            schliessen(m_w);
        m_w = nullptr;
    }

    // ---- the states of the sick-note and insurer windows ----------------------------------------------
    // The spouse and seven children of employee 1, typed once with their numbers and stored as the
    // window stores them when its page is left; after that they come with the employee: every
    // person's boxes and number are enabled.
    void zustandKrankenscheine(QWidget* w)
    {
        auto* tab = w->findChild<QTabWidget*>(QStringLiteral("tabKrankenscheine"));
        auto* erster = w->findChild<OrvTextBox*>(QStringLiteral("txtFür1"));
        if (!tab || !erster || !erster->Text1()->angezeigterText().isEmpty())
            return;
        for (int p = 1; p <= 8; ++p) {
            auto* name = w->findChild<OrvTextBox*>(QStringLiteral("txtFür%1").arg(p));
            auto* nummer = w->findChild<OrvTextBox*>(QStringLiteral("txtVersNr%1").arg(p));
            if (!name || !nummer)
                return;
            tippen(name, QStringLiteral("Rundgang Person %1").arg(p));
            tippen(nummer, QString::number(1000010180LL + p * 100000000LL));
        }
        const int seite = tab->currentIndex();
        tab->setCurrentIndex(2);
        warten();
        tab->setCurrentIndex(seite);
        warten();
    }
    // A person announced with the minimum data in the current firm, typed into the dialog and
    // stored by its "Speichern" once (the birth date for the number, the firm's first workplace, a
    // casual employment on two days, so that every field of the dialog is enabled); its key.
    static int32_t avisoPerson(frmAvisomeldungenBearbeiten* dialog)
    {
        const auto gespeichert = [] {
            Datenbank db(gVerbindungOrdnerDB);
            return db.wert(QStringLiteral("SELECT \"ID\" FROM \"AvisoDienstnehmer\" WHERE \"Betrieb\" = ? ORDER BY \"ID\""), {int(gBetrieb)}).toInt();
        };
        if (const int32_t id = gespeichert(); id > 0 || !dialog)
            return id;
        if (!dialog->DatenEinlesen(0))
            return 0;
        for (const auto& [feld, text] : {std::pair{"txtFamilienname", "Rundgang"}, std::pair{"txtVorname", "Mindestangaben"},
                                         std::pair{"txtVersicherungsnummer", "010180"}})
            if (auto* f = dialog->findChild<OrvTextBox*>(QString::fromLatin1(feld)))
                tippen(f, QString::fromLatin1(text));
        if (auto* c = dialog->findChild<QComboBox*>(QStringLiteral("comArbeitsstätte")); c && c->currentIndex() < 0 && c->count() > 0)
            c->setCurrentIndex(0);
        if (auto* fallweise = dialog->findChild<QCheckBox*>(QStringLiteral("chkFallweiseBeschaeftigt")))
            QTest::mouseClick(fallweise, Qt::LeftButton, {}, QPoint(std::min(8, fallweise->width() / 2), fallweise->height() / 2));
        warten();
        if (auto* tage = dialog->findChild<OrvTextBox*>(QStringLiteral("txtFallweise_Beschaeftigungstage")))
            tippen(tage, QStringLiteral("0304"));
        dialog->Speichern();
        warten();
        return gespeichert();
    }
    // The same through the list's "Hinzufügen", the dialog closed after it.
    static int32_t avisoPersonUeberDieListe()
    {
        const QString name = QStringLiteral("frmAvisomeldungenBearbeiten");
        const bool offen = Fensterverwaltung::Geladen(name) != nullptr;
        auto* dialog = qobject_cast<frmAvisomeldungenBearbeiten*>(Fensterverwaltung::Laden(name));
        const int32_t id = avisoPerson(dialog);
        if (!offen)
            Fensterverwaltung::Entladen(name);
        warten();
        return id;
    }
    void zustandAvisoMeldungen(QWidget* w)
    {
        auto* liste = w->findChild<vb::FlexGrid*>(QStringLiteral("fgrAvisoDN"));
        if (!liste || avisoPersonUeberDieListe() <= 0)
            return;
        if (liste->Rows() <= 1)
            if (auto* f = qobject_cast<frmAvisoMeldungen*>(w))
                f->AvisoDienstnehmerLaden();
        if (liste->Rows() > 1) {
            const QRect r = liste->visualRect(liste->model()->index(1, 0));
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
            warten();
        }
    }
    void zustandAvisoBearbeiten(QWidget* w)
    {
        auto* dialog = qobject_cast<frmAvisomeldungenBearbeiten*>(w);
        if (const int32_t id = avisoPerson(dialog); id > 0 && dialog)
            dialog->DatenEinlesen(id);
        warten();
    }
    // The announced person's registration queued by the list's "Anmeldung vormerken", once; the
    // send window's list read anew by a filter box unticked and ticked.
    void zustandKrankenkasse(QWidget* w)
    {
        auto* liste = w->findChild<vb::FlexGrid*>(QStringLiteral("fgr"));
        auto* filter = w->findChild<QCheckBox*>(QStringLiteral("chkAviso"));
        if (!liste || !filter || liste->Rows() > 1)
            return;
        if (QWidget* aviso = oeffnen(QStringLiteral("frmAvisoMeldungen"))) {
            zustandAvisoMeldungen(aviso);
            if (auto* k = aviso->findChild<QPushButton*>(QStringLiteral("cmdAvisoMeldungErstellen")))
                QTest::mouseClick(k, Qt::LeftButton);
            warten();
            Fensterverwaltung::Entladen(QStringLiteral("frmAvisoMeldungen"));
            warten();
        }
        QApplication::setActiveWindow(w->window());
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(filter, Qt::LeftButton, {}, QPoint(std::min(8, filter->width() / 2), filter->height() / 2));
            warten();
        }
    }

    // ---- what the window offers ------------------------------------------------------------------
    std::vector<Eingabe> eingaben(QWidget* w)
    {
        std::vector<Eingabe> aus;
        for (QWidget* x : w->findChildren<QWidget*>()) {
            if (!qobject_cast<OrvTextBox*>(x) && !qobject_cast<QLineEdit*>(x) && !qobject_cast<OrvScrollListe*>(x))
                continue;
            if (!nichtVerborgen(w, x))
                continue;
            Eingabe e;
            e.schluessel = schluessel(w, x);
            e.name = feldname(x);
            if (auto* f = qobject_cast<OrvTextBox*>(x)) {
                if (istListeneditor(f))
                    continue;
                if (!f->Text1()->isEnabled() && !f->isVisibleTo(w))
                    continue;
                std::optional<double> hoechst;
                if (istDatumsfeld(f)) {
                    e.art = Feldart::Datum;
                    e.texte = datumstexte();
                } else if (istZeitfeld(f) || istEigenesZeitfeld(w, f)) {
                    e.art = Feldart::Zeit;
                    e.texte = {{kZeit}};
                } else if (istBetragsfeld(f, &hoechst)) {
                    e.art = Feldart::Betrag;
                    e.texte = {{kBuchstabe}, {kEnglisch}};
                    if (const QString t = ueberDerGrenze(true, hoechst, f->MaxLength()); !t.isEmpty())
                        e.texte.push_back({t});
                } else if (istNummernfeld(f)) {
                    e.art = Feldart::Zahl;
                    e.texte = {{kBuchstabe}};
                    if (f->Feldregeln().maxZahl)
                        hoechst = std::fabs(*f->Feldregeln().maxZahl);
                    if (const QString t = ueberDerGrenze(false, hoechst, f->MaxLength()); !t.isEmpty())
                        e.texte.push_back({t});
                } else {
                    continue;
                }
                aus.push_back(e);
            } else if (auto* l = qobject_cast<QLineEdit*>(x)) {
                if (qobject_cast<OrvTextBox*>(l->parentWidget()) || teilEinesSteuerelements(l, w) || l->isReadOnly())
                    continue;
                const QString tag = l->property("Tag").toString();
                if (tag.isEmpty())
                    continue;
                double h = 0;
                std::optional<double> hoechst;
                if (istDatumstyp(tag)) {
                    e.art = Feldart::Datum;
                    e.texte = datumstexte();
                } else if (basNET::Betragstyp(tag, &h)) {
                    e.art = Feldart::Betrag;
                    if (h > 0)
                        hoechst = h;
                    e.texte = {{kBuchstabe}, {kEnglisch}};
                    if (const QString t = ueberDerGrenze(true, hoechst, 0); !t.isEmpty())
                        e.texte.push_back({t});
                } else if (!basNET::TextGrund(tag, QStringLiteral("O"), 0).isEmpty()) {
                    e.art = Feldart::Zahl;
                    e.texte = {{kBuchstabe}};
                } else {
                    continue;
                }
                aus.push_back(e);
            } else if (auto* liste = qobject_cast<OrvScrollListe*>(x)) {
                if (liste->ListCount() == 0)
                    continue;
                for (int c = 0; c < liste->Cols(); ++c) {
                    if (!liste->txtEnabled(c))
                        continue;
                    Eingabe z = e;
                    z.zelle = true;
                    z.zeile = 0;
                    z.spalte = c;
                    z.name = liste->objectName() + QStringLiteral(" Zeile 1, Spalte '%1'").arg(liste->grd()->TextMatrix(0, c).trimmed());
                    switch (liste->txtEingabeformat(c)) {
                    case vbEingabeBetraege:
                    case vbEingabeBetraegeMitNull:
                        z.art = Feldart::Betrag;
                        z.texte = {{kBuchstabe}, {kEnglisch}};
                        if (const QVariant m = liste->txtMaxValue(c); m.isValid() && m.toDouble() != 0)
                            z.texte.push_back({ueberDerGrenze(true, std::fabs(m.toDouble()), 0)});
                        break;
                    case vbEingabeNurZiffern:
                    case vbEingabeNurZifferMitNull:
                        z.art = Feldart::Zahl;
                        z.texte = {{kBuchstabe}};
                        if (const QVariant m = liste->txtMaxValue(c); m.isValid() && m.toDouble() != 0)
                            z.texte.push_back({ueberDerGrenze(false, std::fabs(m.toDouble()), 0)});
                        break;
                    case vbEingabeDatum:
                        z.art = Feldart::Datum;
                        z.texte = datumstexte();
                        break;
                    case vbEingabeUhrzeit:
                        z.art = Feldart::Zeit;
                        z.texte = {{kZeit}};
                        break;
                    default: continue;
                    }
                    aus.push_back(z);
                }
            }
        }
        return aus;
    }
    std::vector<Aktion> aktionen(QWidget* w)
    {
        std::vector<Aktion> aus;
        for (QWidget* x : w->findChildren<QWidget*>()) {
            if (!nichtVerborgen(w, x) || teilEinesSteuerelements(x, w) || istListeneditor(x))
                continue;
            if (auto* k = qobject_cast<QAbstractButton*>(x)) {
                if (istAusgang(k))
                    continue;
                Aktion a;
                a.schluessel = schluessel(w, k);
                a.art = qobject_cast<QCheckBox*>(k) || qobject_cast<QRadioButton*>(k) ? Aktionsart::Kaestchen : Aktionsart::Knopf;
                a.name = k->objectName() + (knopftext(k).isEmpty() ? QString() : QStringLiteral(" '") + knopftext(k) + u'\'');
                aus.push_back(a);
            } else if (auto* t = qobject_cast<QTabWidget*>(x)) {
                // A tab control of one page offers no page to choose: that page is always in front.
                for (int i = 0; t->count() > 1 && i < t->count(); ++i) {
                    Aktion a;
                    a.schluessel = schluessel(w, t);
                    a.art = Aktionsart::Seite;
                    a.seite = i;
                    a.name = t->objectName() + QStringLiteral(" Seite '") + QString(t->tabText(i)).remove(u'&').trimmed() + u'\'';
                    aus.push_back(a);
                }
            } else if (auto* l = qobject_cast<QAbstractItemView*>(x); l && istWaehlbareListe(w, l)) {
                // A list's first row, clicked and double-clicked after the field is typed: a row
                // choice may load a record or a stored line into the window's fields.
                for (const bool doppelt : {false, true}) {
                    Aktion a;
                    a.schluessel = schluessel(w, l);
                    a.art = Aktionsart::Zeile;
                    a.doppelt = doppelt;
                    a.name = kurz(a.schluessel) + (doppelt ? QStringLiteral(" Zeile 1 Doppelklick") : QStringLiteral(" Zeile 1 Klick"));
                    aus.push_back(a);
                }
            }
        }
        for (const Qt::Key t : kFunktionstasten) {
            Aktion a;
            a.art = Aktionsart::Taste;
            a.taste = t;
            a.name = QStringLiteral("Taste ") + QKeySequence(t).toString();
            aus.push_back(a);
        }
        return aus;
    }
    // A list whose rows the clerk chooses: shown, enabled, with a row, and neither a part of a
    // control nor a grid's or scroll list's editor.
    static bool istWaehlbareListe(QWidget* w, QAbstractItemView* l)
    {
        return l->isEnabled() && nichtVerborgen(w, l) && l->model() && l->model()->rowCount() > 0 && !teilEinesSteuerelements(l, w)
               && !istListeneditor(l) && !qobject_cast<OrvScrollListe*>(l->parentWidget());
    }

    // ---- the fields behind a row choice -------------------------------------------------------------
    // Whether a field is open to the clerk: shown where it lies and its line enabled.
    static bool offen(QWidget* w, QWidget* x)
    {
        QLineEdit* l = eingabeVon(x);
        return l && l->isEnabled() && !l->isReadOnly() && nichtVerborgen(w, x);
    }
    // The first row of a list chosen as the clerk chooses it: a click, or a double-click.
    static void zeileWaehlen(QWidget* w, QAbstractItemView* liste, bool doppelt)
    {
        seitenNachVorn(w, liste, false);
        int spalte = 0;
        if (auto* g = qobject_cast<vb::FlexGrid*>(liste))
            spalte = std::min(std::max(g->FixedCols(), 0), std::max(g->Cols() - 1, 0));
        const QRect r = liste->visualRect(liste->model()->index(0, spalte));
        if (!r.isValid())
            return;
        if (doppelt)
            QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        else
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        warten();
    }
    // The lists of a window whose row choice (a click on the first row, else a double-click) shows
    // or enables fields that are not open as the window opens (a grid's editor, a record's fields):
    // those fields join the walk with the choice before them. A choice that opens another window is
    // left to that window's own walk.
    void zeilenwahlSuchen(const QString& name, std::vector<Eingabe>& felder)
    {
        fensterZu();
        QWidget* w = bereit(name);
        if (!w)
            return;
        QStringList listen;
        for (QAbstractItemView* l : w->findChildren<QAbstractItemView*>())
            if (istWaehlbareListe(w, l))
                listen << schluessel(w, l);
        for (const QString& liste : std::as_const(listen))
            for (const bool doppelt : {false, true}) {
                fensterZu();
                w = bereit(name);
                auto* l = w ? qobject_cast<QAbstractItemView*>(finden(w, liste)) : nullptr;
                if (!l || !l->model() || l->model()->rowCount() == 0)
                    break;
                std::set<QString> vorher;
                for (const Eingabe& e : eingaben(w))
                    if (QWidget* x = finden(w, e.schluessel); x && offen(w, x))
                        vorher.insert(e.schluessel);
                const auto geladen = geladeneFenster();
                const auto oben = obersteFenster();
                m_texte.clear();
                // The search looks which fields a row opens and stores nothing: a question to save what
                // the state's steps typed (the employee window's list loads another employee after it)
                // is answered No, so that every later walk of the state finds its data as the steps made it.
                m_ja = false;
                zeileWaehlen(w, l, doppelt);
                m_ja = true;
                const bool anderesFenster = geladeneFenster() != geladen || obersteFenster() != oben;
                int neu = 0;
                if (m_w && !anderesFenster)
                    for (Eingabe& e : eingaben(m_w)) {
                        QWidget* x = finden(m_w, e.schluessel);
                        if (e.zelle || !x || !offen(m_w, x) || vorher.count(e.schluessel))
                            continue;
                        auto alt = std::find_if(felder.begin(), felder.end(), [&](const Eingabe& f) { return f.schluessel == e.schluessel; });
                        if (alt != felder.end() && !alt->wahlListe.isEmpty())
                            continue;  // another list's choice opens it already
                        Eingabe& ziel = alt != felder.end() ? *alt : felder.emplace_back(std::move(e));
                        ziel.wahlListe = liste;
                        ziel.doppelklick = doppelt;
                        ++neu;
                    }
                aufraeumen(geladen, oben);
                m_texte.clear();
                if (neu > 0) {
                    m_zeilenwahlen << QStringLiteral("%1 %2 (%3 Felder)").arg(kurz(liste), doppelt ? QStringLiteral("Doppelklick") : QStringLiteral("Klick")).arg(neu);
                    break;
                }
            }
        fensterZu();
    }

    // ---- typing into a field or a cell ---------------------------------------------------------------
    // The widget that holds the text (a field's inner box, the list's editor), or none when the
    // field cannot be reached now.
    // The field's widget; for a field behind a row choice the row chosen first, where the field is
    // not open yet. None when it cannot be found.
    QWidget* wahlAnwenden(QWidget* w, const Eingabe& e)
    {
        QWidget* x = finden(w, e.schluessel);
        if (e.wahlListe.isEmpty() || (x && offen(w, x)))
            return x;
        auto* liste = qobject_cast<QAbstractItemView*>(finden(w, e.wahlListe));
        if (!liste || !liste->model() || liste->model()->rowCount() == 0)
            return nullptr;
        zeileWaehlen(w, liste, e.doppelklick);
        return m_w ? finden(w, e.schluessel) : nullptr;
    }
    QLineEdit* eintippen(QWidget* w, const Eingabe& e, const QString& t, bool mitTab)
    {
        QWidget* x = wahlAnwenden(w, e);
        if (!x)
            return nullptr;
        erreichbar(w, x);
        QLineEdit* zeile = nullptr;
        if (e.zelle) {
            auto* liste = qobject_cast<OrvScrollListe*>(x);
            if (!liste || liste->ListCount() <= e.zeile)
                return nullptr;
            liste->StartEdit(e.zeile, e.spalte);
            warten();
            if (liste->EditZeile() != e.zeile || liste->EditSpalte() != e.spalte)
                return nullptr;
            zeile = liste->txt()->Text1();
            zeile->setFocus(Qt::TabFocusReason);
            zeile->selectAll();
            QTest::keyClicks(zeile, t);
        } else if (auto* f = qobject_cast<OrvTextBox*>(x)) {
            tippen(f, t);
            zeile = f->Text1();
        } else {
            zeile = qobject_cast<QLineEdit*>(x);
            if (!zeile)
                return nullptr;
            {
                const Feldfalle::GanzerSatz leeren("the walk starts the box anew");
                zeile->setText(QString());
            }
            zeile->setFocus(Qt::TabFocusReason);
            warten();
            QTest::keyClicks(zeile, t);
        }
        warten();
        if (QApplication::focusWidget() != zeile)
            return nullptr;  // the window does not let the clerk in here in this state
        if (mitTab) {
            QTest::keyClick(zeile, Qt::Key_Tab);
            warten();
        }
        return zeile;
    }
    // The refused text put into the field by its context menu's paste, as the clerk pastes it: the
    // field emptied, gone into and its text selected, the text on the clipboard, the menu opened on the field and its
    // paste clicked. The line, or none where the field, the menu or its paste is out of reach (why
    // in `warum`).
    // With `perTaste` the text is pasted by Ctrl+V instead, the field's own paste.
    QLineEdit* einfuegen(QWidget* w, const Eingabe& e, const QString& t, QString* warum, bool perTaste = false)
    {
        QWidget* x = e.zelle ? nullptr : wahlAnwenden(w, e);
        QLineEdit* zeile = x ? eingabeVon(x) : nullptr;
        if (!zeile)
            return nullptr;
        erreichbar(w, x);
        {
            const Feldfalle::GanzerSatz leeren("the walk starts the field anew");
            if (auto* f = qobject_cast<OrvTextBox*>(x))
                f->setText(QString());
            else
                zeile->setText(QString());
        }
        zeile->setFocus(Qt::TabFocusReason);
        warten();
        if (QApplication::focusWidget() != zeile)
            return nullptr;
        // What the window put into the field as the clerk came in is pasted over, as typing
        // replaces it.
        zeile->selectAll();
        QApplication::clipboard()->setText(t);
        if (perTaste) {
            QTest::keyClick(zeile, Qt::Key_V, Qt::ControlModifier);
            warten();
            return zeile;
        }
        const QPoint p = zeile->rect().center();
        QContextMenuEvent menueAuf(QContextMenuEvent::Mouse, p, zeile->mapToGlobal(p));
        QApplication::sendEvent(zeile, &menueAuf);
        warten();
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menue) {
            *warum = QStringLiteral("kein Kontextmenü");
            return nullptr;
        }
        // The paste by the shortcut it shows, whatever the caption's language.
        const QString strgV = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* einfuegen = nullptr;
        for (QAction* a : menue->actions())
            if (!a->isSeparator() && (a->text().section(u'\t', 1) == strgV || a->shortcut() == QKeySequence(QKeySequence::Paste)))
                einfuegen = a;
        if (!einfuegen || !einfuegen->isEnabled()) {
            *warum = QStringLiteral("das Kontextmenü bietet kein Einfügen");
            menue->close();
            warten();
            return nullptr;
        }
        QTest::mouseClick(menue, Qt::LeftButton, {}, menue->actionGeometry(einfuegen).center());
        warten();
        if (QWidget* offen = QApplication::activePopupWidget())
            offen->close();
        warten();
        return zeile;
    }
    // How a refused text stands in its field: as shown, refused or not, marked or not, with the
    // reason its tool tip gives, and whether the program's reading takes a value from it.
    struct Feldbild {
        QString text, grund;
        bool verweigert = false, markiert = false, gelesen = false;
        bool operator==(const Feldbild&) const = default;
        QString alsText() const
        {
            return QStringLiteral("\"%1\" %2%3%4 (%5)")
                .arg(text, verweigert ? QStringLiteral("verweigert") : QStringLiteral("genommen"),
                     markiert ? QStringLiteral(", markiert") : QString(), gelesen ? QStringLiteral(", gelesen") : QString(), grund);
        }
    };
    static Feldbild feldbild(QWidget* w, const Eingabe& e)
    {
        Feldbild b;
        QWidget* x = finden(w, e.schluessel);
        QLineEdit* l = x ? eingabeVon(x) : nullptr;
        if (!l)
            return b;
        b.text = zeigt(w, e);
        b.verweigert = verweigert(w, e);
        b.markiert = OrvTextBox::Markiert(x) || OrvTextBox::Markiert(l);
        b.grund = l->toolTip().isEmpty() ? x->toolTip() : l->toolTip();
        if (auto* f = qobject_cast<OrvTextBox*>(x))
            b.gelesen = Feldwert::Text(f).has_value();
        return b;
    }
    // The first refused text of the field, typed and, from the window as it opens, pasted by the
    // field's context menu: the field stands the same after both (refused and marked as typed, its
    // reason the same, nothing read from it), or, where the field's paste rule refuses the paste
    // whole, as after Ctrl+V, the wrong text taken nowhere. Empty where it does; the difference else; none where
    // the typed text is out of reach.
    std::optional<QString> einfuegenWieGetippt(const QString& name, const Eingabe& e)
    {
        const QString t = e.texte.front().text;
        fensterZu();
        QWidget* w = bereit(name);
        if (!w || !eintippen(w, e, t, false) || !m_w)
            return std::nullopt;
        const Feldbild getippt = feldbild(m_w, e);
        fensterZu();
        w = bereit(name);
        QString warum;
        const QLineEdit* zeile = w ? einfuegen(w, e, t, &warum) : nullptr;
        if (!m_w)
            return std::nullopt;
        const Feldbild eingefuegt = zeile ? feldbild(m_w, e) : Feldbild{};
        fensterZu();
        if (!zeile)
            return warum.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("über das Kontextmenü \"%1\" nicht eingefügt: %2").arg(t, warum));
        if (eingefuegt == getippt)
            return QString();
        // The field's paste rule may refuse a paste whole, with a beep and its line, where typing
        // leaves the text refused: the menu's paste then stands as Ctrl+V's does.
        w = bereit(name);
        QString warumTaste;
        const QLineEdit* perTaste = w ? einfuegen(w, e, t, &warumTaste, true) : nullptr;
        const Feldbild strgV = perTaste && m_w ? feldbild(m_w, e) : Feldbild{};
        fensterZu();
        // No finding, but the actions cannot be tried with the text pasted: it is not in the field.
        if (perTaste && eingefuegt == strgV && !eingefuegt.text.contains(t))
            return std::nullopt;
        return QStringLiteral("über das Kontextmenü eingefügt steht %1, getippt %2, mit Strg+V %3")
            .arg(eingefuegt.alsText(), getippt.alsText(), strgV.alsText());
    }

    static bool verweigert(QWidget* w, const Eingabe& e)
    {
        QWidget* x = finden(w, e.schluessel);
        if (!x)
            return false;
        if (e.zelle) {
            auto* liste = qobject_cast<OrvScrollListe*>(x);
            return liste && (!liste->Zellgrund(e.zeile, e.spalte).isEmpty()
                             || (liste->EditZeile() == e.zeile && liste->EditSpalte() == e.spalte && basNET::TasteVerweigert(liste->txt())));
        }
        return basNET::TasteVerweigert(x);
    }
    static QString zeigt(QWidget* w, const Eingabe& e)
    {
        QWidget* x = finden(w, e.schluessel);
        if (!x)
            return QString();
        if (e.zelle) {
            auto* liste = qobject_cast<OrvScrollListe*>(x);
            return liste ? Zellverweigerung::Angezeigt(*liste->grd(), e.zeile + 1, e.spalte) : QString();
        }
        if (auto* f = qobject_cast<OrvTextBox*>(x))
            return f->Text1()->angezeigterText();
        if (auto* l = qobject_cast<QLineEdit*>(x))
            return l->text();
        return QString();
    }

    // The window's own check of a field, where it has one: a text its keys take that the window
    // refuses when the field is left (a month 13), kept as one more refused text of the field.
    void eigenePruefungSuchen(const QString& name, std::vector<Eingabe>& felder)
    {
        for (Eingabe& e : felder) {
            if (e.zelle || e.art == Feldart::Betrag || e.art == Feldart::Zeit)
                continue;
            const QStringList kandidaten = e.art == Feldart::Zahl ? QStringList{QStringLiteral("13"), QStringLiteral("0"), QStringLiteral("999")}
                                                                   : QStringList{QStringLiteral("01.01.1900"), QStringLiteral("31.12.2099")};
            for (const QString& k : kandidaten) {
                QWidget* w = bereit(name);
                if (!w)
                    return;
                if (!eintippen(w, e, k, false) || verweigert(w, e))
                    continue;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                warten();
                const bool eigen = m_w && verweigert(m_w, e) && zeigt(m_w, e) == k;
                m_texte.clear();
                if (eigen)
                    fensterZu();  // its check may keep the focus
                if (eigen) {
                    e.texte.push_back({k, true});
                    break;
                }
            }
        }
    }

    // ---- the boxes an action showed, and the focus after them ---------------------------------------
    static QLineEdit* eingabeVon(QWidget* x)
    {
        if (auto* f = qobject_cast<OrvTextBox*>(x))
            return f->Text1();
        return qobject_cast<QLineEdit*>(x);
    }
    // Every box names its field ("Dieses Feld" names none), and one action shows one box of a field.
    QStringList meldungenPruefen() const
    {
        QStringList was;
        for (const QString& m : m_texte)
            if (m.contains(QStringLiteral("Dieses Feld"))) {
                was << QStringLiteral("Meldung ohne Feldnamen");
                break;
            }
        const qsizetype feldmeldungen = m_texte.filter(QStringLiteral(" nicht an")).size();
        if (feldmeldungen > 1)
            was << QStringLiteral("%1 Meldungen zu Feldern").arg(feldmeldungen);
        return was;
    }
    // After the box that named the field: its page in front, the focus in it, its text not
    // selected, and a key typed lands at its end and nowhere else (it is taken out again).
    // `offen`: the key stands where it landed, so the window must open anew.
    QStringList tasteNachMeldung(const Eingabe& e, bool* offen)
    {
        QStringList was;
        QWidget* x = finden(m_w, e.schluessel);
        QLineEdit* zeile = x ? eingabeVon(x) : nullptr;
        if (!zeile)
            return was;
        QWidget* fokus = QApplication::focusWidget();
        if (!zeile->isVisible())
            was << QStringLiteral("nach der Meldung liegt das Feld auf einer verdeckten Seite");
        if (fokus != zeile)
            was << QStringLiteral("nach der Meldung hat %1 den Fokus").arg(fokus ? kurz(schluessel(m_w, fokus)) : QStringLiteral("niemand"));
        else if (zeile->hasSelectedText())
            was << QStringLiteral("nach der Meldung ist der Text markiert");
        else if (zeile->cursorPosition() != zeile->text().size())
            was << QStringLiteral("nach der Meldung steht die Schreibmarke nicht am Ende");
        const QString vorTaste = zeile->text();
        const Stand vorher = felderStand(m_w, x);
        QTest::keyClick(fokus ? fokus : m_w.data(), Qt::Key_7);
        warten();
        if (!m_w)
            return was;
        x = finden(m_w, e.schluessel);
        zeile = x ? eingabeVon(x) : nullptr;
        const Stand nachher = felderStand(m_w, x);
        if (const QStringList u = unterschiede(vorher.texte, nachher.texte); !u.isEmpty())
            was << QStringLiteral("die Taste nach der Meldung landet in ") + u.mid(0, 2).join(QStringLiteral("; "));
        if (zeile && zeile->text() == vorTaste + u'7') {
            QTest::keyClick(zeile, Qt::Key_Backspace);
            warten();
        } else if (zeile && zeile->text() != vorTaste) {
            was << QStringLiteral("nach der Taste zeigt das Feld \"%1\"").arg(zeile->text());
        }
        *offen = !was.isEmpty() || !zeile || zeile->text() != vorTaste;
        return was;
    }

    // ---- the focus and the keys that are the window's, not the field's --------------------------------
    // The window as it opens: the focus in a control the clerk can see and use (not in a field a
    // hidden frame holds, nor in a locked one), and in the window wherever it has such a control.
    static QString fokusBeimOeffnen(QWidget* w)
    {
        QWidget* f = QApplication::focusWidget();
        if (f && w->isAncestorOf(f)) {
            if (sichtbarUndFrei(f))
                return QString();
            return QStringLiteral("hat %1 den Fokus, %2").arg(kurz(schluessel(w, f)), f->isVisible() ? QStringLiteral("gesperrt") : QStringLiteral("verborgen"));
        }
        for (QWidget* x : w->findChildren<QWidget*>())
            if ((x->focusPolicy() & Qt::TabFocus) && sichtbarUndFrei(x) && !teilEinesSteuerelements(x, w))
                return QStringLiteral("hat kein Steuerelement des Fensters den Fokus (%1)").arg(f ? kurz(schluessel(f->window(), f)) : QStringLiteral("niemand"));
        return QString();
    }
    // The access key of a caption ("&Speichern" -> 's'); a null character when it has none.
    static QChar zugriffstaste(const QString& text)
    {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != u'&')
                continue;
            if (text[i + 1] == u'&') {
                ++i;
                continue;
            }
            return text[i + 1].toLower();
        }
        return {};
    }
    // The access keys of the window's buttons that cannot be pressed now (disabled or hidden), which
    // no control the clerk can use has as well, each with the button's caption.
    static std::map<QChar, QString> gesperrteZugriffstasten(QWidget* w)
    {
        std::map<QChar, QString> gesperrt;
        std::set<QChar> frei;
        for (QAbstractButton* k : w->findChildren<QAbstractButton*>()) {
            const QChar t = zugriffstaste(k->text());
            if (t.isNull())
                continue;
            if (sichtbarUndFrei(k))
                frei.insert(t);
            else
                gesperrt.emplace(t, knopftext(k));
        }
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->buddy() && sichtbarUndFrei(l) && sichtbarUndFrei(l->buddy()))
                frei.insert(zugriffstaste(l->text()));
        for (QTabBar* r : w->findChildren<QTabBar*>())
            for (int i = 0; sichtbarUndFrei(r) && i < r->count(); ++i)
                if (r->isTabEnabled(i) && r->isTabVisible(i))
                    frei.insert(zugriffstaste(r->tabText(i)));
        for (const QChar t : frei)
            gesperrt.erase(t);
        return gesperrt;
    }
    // Every field the clerk can reach, each on its page in front: Alt and the key of each button that
    // cannot be pressed there changes no text (the key is the button's, refused with a beep).
    QStringList zugriffstastenTippen(const QString& name)
    {
        QStringList was;
        QWidget* w = bereit(name);
        if (!w)
            return was;
        QList<QPointer<QLineEdit>> zeilen;
        for (QLineEdit* l : w->findChildren<QLineEdit*>())
            if (!istListeneditor(l) && !l->isReadOnly() && nichtVerborgen(w, l)
                && (qobject_cast<OrvTextBox*>(l->parentWidget()) || !teilEinesSteuerelements(l, w)))
                zeilen << l;
        for (const QPointer<QLineEdit>& l : std::as_const(zeilen)) {
            if (!m_w || !l)
                break;
            seitenNachVorn(m_w, l, false);
            warten();
            if (!m_w || !l || !sichtbarUndFrei(l))
                continue;
            l->setFocus(Qt::TabFocusReason);
            warten();
            if (!m_w || !l || QApplication::focusWidget() != l)
                continue;
            for (const auto& [taste, knopf] : gesperrteZugriffstasten(m_w)) {
                const QString vorher = l->text();
                QTest::sendKeyEvent(QTest::Click, l.data(), Qt::Key(taste.toUpper().unicode()), QString(taste), Qt::AltModifier);
                if (!m_w || !l)
                    break;
                if (l->text() != vorher) {
                    was << QStringLiteral("Alt+%1 des gesperrten Knopfs '%2' tippt in %3 \"%4\"").arg(QString(taste).toUpper(), knopf, kurz(schluessel(m_w, l)), l->text());
                    const Feldfalle::GanzerSatz zurueck("the walk sets back what its key typed");
                    l->setText(vorher);
                }
                if (QApplication::focusWidget() != l)
                    break;
            }
        }
        fensterZu();
        return was;
    }

    // ---- a refused field that names the record, and the fields of the record -------------------------
    // Fields whose text names the record the window's other fields belong to (an employee, a folder,
    // a pay type, an insurer, a user, the month of the marks stored).
    static bool istSatzfeld(const Eingabe& e)
    {
        if (e.zelle)
            return false;
        static const QRegularExpression satzfeld(
            QStringLiteral("^(txtDNNummer|txtDNNr|txtNummerOrdner|txtLohnart|txtNummerKrankenkasse|txtNummerBenutzerAdministrator|txtMonat)$"));
        return satzfeld.match(kurz(e.schluessel)).hasMatch();
    }
    // A text each kind of field takes: the record's field typed as a clerk fills it in.
    static QString rechterText(QLineEdit* l)
    {
        auto* f = qobject_cast<OrvTextBox*>(l->parentWidget());
        std::optional<double> hoechst;
        if (f && istDatumsfeld(f))
            return QStringLiteral("01.02.2010");
        if (f && (istZeitfeld(f) || istBetragsfeld(f, &hoechst) || istNummernfeld(f)))
            return istZeitfeld(f) ? QStringLiteral("8:30") : QStringLiteral("1");
        const QString tag = l->property("Tag").toString();
        if (!f && !tag.isEmpty())
            return istDatumstyp(tag) ? QStringLiteral("01.02.2010") : QStringLiteral("1");
        return QStringLiteral("Rundgang");
    }
    // The field's first refused text typed; then every other field the clerk can reach typed and
    // left in turn (a text of its kind the field takes): nothing is stored under a record the window
    // cannot name, whether the field asks, waits or refuses.
    QStringList satzfeldVerweigert(const QString& name, const Eingabe& e)
    {
        QStringList was;
        fensterZu();
        QWidget* w = bereit(name);
        const QString t = e.texte.front().text;
        if (!w || !eintippen(w, e, t, false) || !m_w || !verweigert(m_w, e)) {
            fensterZu();
            return was;
        }
        const QByteArray vorher = datenstempel();
        QWidget* feld = finden(m_w, e.schluessel);
        QList<QPointer<QLineEdit>> zeilen;
        for (QLineEdit* l : m_w->findChildren<QLineEdit*>())
            if (!istListeneditor(l) && !l->isReadOnly() && nichtVerborgen(m_w, l) && (!feld || (l != feld && !feld->isAncestorOf(l)))
                && (qobject_cast<OrvTextBox*>(l->parentWidget()) || !teilEinesSteuerelements(l, m_w))
                // a field that loads another employee by his name would put the record away itself
                && !istLadefeld(schluessel(m_w, l)))
                zeilen << l;
        QStringList getippt;
        for (const QPointer<QLineEdit>& l : std::as_const(zeilen)) {
            if (!m_w || !verweigert(m_w, e))
                break;
            if (!l)
                continue;
            seitenNachVorn(m_w, l, false);
            warten();
            if (!m_w || !l || !sichtbarUndFrei(l))
                continue;
            if (auto* f = qobject_cast<OrvTextBox*>(l->parentWidget()))
                tippen(f, rechterText(l));
            else {
                {
                    const Feldfalle::GanzerSatz leeren("the walk starts the box anew");
                    l->setText(QString());
                }
                l->setFocus(Qt::TabFocusReason);
                warten();
                QTest::keyClicks(l.data(), rechterText(l));
                warten();
            }
            if (m_w && l)
                getippt << kurz(schluessel(m_w, l));
        }
        // The last field left as well.
        if (m_w)
            if (QWidget* x = finden(m_w, e.schluessel); QLineEdit* z = x ? eingabeVon(x) : nullptr) {
                z->setFocus(Qt::TabFocusReason);
                warten();
            }
        if (datenstempel() != vorher)
            was << QStringLiteral("gespeichert, als %1 Felder getippt und verlassen wurden (%2)")
                       .arg(getippt.size())
                       .arg(QStringList(getippt.mid(0, 4)).join(QStringLiteral(", ")) + (getippt.size() > 4 ? QStringLiteral(" …") : QString()));
        fensterZu();
        return was;
    }

    // ---- the focus after the window's own refusal ----------------------------------------------------
    // The window's own check keeps the focus at most once: with the refused text in the field, the
    // second Tab leaves it, a click into another field goes there, a page tab shows its page, and the
    // next key lands in none of the refused field. The box of its check comes once for one text: the
    // Tabs on, the click and the page tab show it no second time.
    QStringList fokusNachEigenerPruefung(const QString& name, const Eingabe& e, const QString& t, const std::vector<Eingabe>& felder)
    {
        QStringList was;
        const auto zeileVonFeld = [this, &e]() -> QLineEdit* {
            QWidget* x = m_w ? finden(m_w, e.schluessel) : nullptr;
            return x ? eingabeVon(x) : nullptr;
        };
        const auto feldGeblieben = [&](const QString& wie) {
            if (m_w && zeigt(m_w, e) != t)
                was << QStringLiteral("die Taste nach %1 landet im Feld (\"%2\")").arg(wie, zeigt(m_w, e));
        };
        // One text, one box at most: a move of the focus does not show the window's box again.
        qsizetype meldungenVorher = 0;
        // The same box again counts; another field's own box that the moves left (a warning of the
        // field the Tabs passed) is that field's, not a repeat.
        const auto einmalGemeldet = [&](const QString& wie) {
            for (qsizetype i = meldungenVorher; i < m_texte.size(); ++i)
                if (const qsizetype n = std::count(m_texte.begin() + meldungenVorher, m_texte.end(), m_texte[i]); n > 1) {
                    was << QStringLiteral("nach %1 kam die Meldung %2 mal zu einem Text (%3)").arg(wie).arg(n).arg(m_texte[i].left(80));
                    return;
                }
        };
        // The second Tab.
        fensterZu();
        QWidget* w = bereit(name);
        meldungenVorher = m_texte.size();
        if (!w || !eintippen(w, e, t, true))
            return {QStringLiteral("nach der eigenen Prüfung nicht erreicht")};
        if (QApplication::focusWidget() && QApplication::focusWidget() == zeileVonFeld()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            warten();
            if (QApplication::focusWidget() && QApplication::focusWidget() == zeileVonFeld())
                was << QStringLiteral("der zweite Tab bleibt im Feld");
        }
        // The Tabs on through the window's fields.
        for (int i = 0; i < 3 && m_w && QApplication::focusWidget(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            warten();
        }
        einmalGemeldet(QStringLiteral("den Tabs"));
        // A click into another field of the window.
        fensterZu();
        w = bereit(name);
        meldungenVorher = m_texte.size();
        if (!w || !eintippen(w, e, t, true))
            return was;
        QLineEdit* ziel = nullptr;
        for (const Eingabe& f : felder) {
            if (f.zelle || f.schluessel == e.schluessel || istLadefeld(f.schluessel))
                continue;
            QWidget* y = finden(w, f.schluessel);
            if (QLineEdit* l = y ? eingabeVon(y) : nullptr; l && l->isVisible() && l->isEnabled() && !l->isReadOnly()) {
                ziel = l;
                break;
            }
        }
        if (ziel) {
            const QString zielname = kurz(schluessel(w, ziel));
            const QString zielschluessel = schluessel(w, ziel);
            QTest::mouseClick(ziel, Qt::LeftButton, {}, ziel->rect().center());
            warten();
            if (!m_w)
                return was;
            einmalGemeldet(QStringLiteral("dem Klick in ") + zielname);
            const bool geblieben = QApplication::focusWidget() == ziel;
            if (QApplication::focusWidget()) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
                warten();
                feldGeblieben(QStringLiteral("dem Klick in ") + zielname);
            }
            // A field the window keeps closed in the state it opens sends a click on with every text
            // right as well (the times window's days without an employee go to the employee
            // number): not the refusal's doing. The control: the click into the window as it opens.
            if (!geblieben) {
                fensterZu();
                w = bereit(name);
                QWidget* y = w ? finden(w, zielschluessel) : nullptr;
                if (QLineEdit* l = y ? eingabeVon(y) : nullptr) {
                    QTest::mouseClick(l, Qt::LeftButton, {}, l->rect().center());
                    warten();
                    if (m_w && QApplication::focusWidget() == l)
                        was << QStringLiteral("ein Klick in %1 bleibt nicht dort").arg(zielname);
                }
            }
        }
        // A page tab: its page in front, and the keys not in the hidden field.
        fensterZu();
        w = bereit(name);
        meldungenVorher = m_texte.size();
        if (!w || !eintippen(w, e, t, true))
            return was;
        QTabWidget* reiter = nullptr;
        int jetzt = -1;
        if (QWidget* x = finden(w, e.schluessel))
            reiter = reiterVon(x, &jetzt);
        if (!reiter)
            for (QTabWidget* r : w->findChildren<QTabWidget*>())
                if (r->isVisible() && r->count() > 1) {
                    reiter = r;
                    jetzt = r->currentIndex();
                    break;
                }
        int neu = -1;
        for (int i = 0; reiter && i < reiter->count(); ++i)
            if (i != jetzt && reiter->isTabEnabled(i) && reiter->isTabVisible(i)) {
                neu = i;
                break;
            }
        if (reiter && neu >= 0 && reiter->isVisible()) {
            const QString seite = QString(reiter->tabText(neu)).remove(u'&').trimmed();
            const QRect r = reiter->tabBar()->tabRect(neu);
            if (reiter->tabBar()->rect().contains(r.center()))
                QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, r.center());
            else
                reiter->tabBar()->setCurrentIndex(neu);
            warten();
            if (!m_w)
                return was;
            einmalGemeldet(QStringLiteral("dem Reiter '") + seite + u'\'');
            QLineEdit* l = zeileVonFeld();
            if (reiter->currentIndex() != neu) {
                // The page kept in front: then the field keeps the focus, and nothing is hidden.
                if (!l || QApplication::focusWidget() != l || !l->isVisible())
                    was << QStringLiteral("der Reiter '%1' zeigt seine Seite nicht, und das Feld hat den Fokus nicht").arg(seite);
            } else if (l && QApplication::focusWidget() == l && !l->isVisible()) {
                was << QStringLiteral("nach dem Reiter '%1' hat das verdeckte Feld den Fokus").arg(seite);
            }
            if (QApplication::focusWidget() && (!l || !l->isVisible())) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
                warten();
                feldGeblieben(QStringLiteral("dem Reiter '") + seite + u'\'');
            }
        }
        fensterZu();
        return was;
    }

    // The employee window with a typed, unsaved change is closed: it asks before the change is lost.
    QStringList schliessenFragt(const QString& name)
    {
        QWidget* w = bereit(name);
        auto* zuname = w ? w->findChild<OrvTextBox*>(QStringLiteral("txtZuname")) : nullptr;
        if (!zuname)
            return {QStringLiteral("der Zuname ist nicht erreicht")};
        erreichbar(w, zuname);
        zuname->Text1()->setFocus(Qt::TabFocusReason);
        warten();
        zuname->Text1()->end(false);
        QTest::keyClicks(zuname->Text1(), QStringLiteral("x"));
        warten();
        m_texte.clear();
        QWidget* rahmen = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w;
        m_ja = false;  // the change is not stored
        rahmen->close();
        warten();
        m_ja = true;
        const bool gefragt = !m_texte.isEmpty();
        fensterZu();
        m_texte.clear();
        QStringList was;
        if (!gefragt)
            was << QStringLiteral("mit einem getippten, nicht gespeicherten Zunamen ohne Frage geschlossen");
        // Esc with the change typed, answered "Nein": once the box has given the activation back,
        // the change is gone and nobody is in the window, so that a number typed next loads that
        // employee instead of relabelling this one. The answer acts at once: no step waits for the
        // focus the box gives back.
        w = bereit(name);
        zuname = w ? w->findChild<OrvTextBox*>(QStringLiteral("txtZuname")) : nullptr;
        if (!zuname)
            return was << QStringLiteral("der Zuname ist nicht erreicht");
        erreichbar(w, zuname);
        zuname->Text1()->setFocus(Qt::TabFocusReason);
        warten();
        zuname->Text1()->end(false);
        QTest::keyClicks(zuname->Text1(), QStringLiteral("x"));
        warten();
        const QByteArray vorher = datenstempel();
        m_texte.clear();
        m_ja = false;
        QTest::keyClick(zuname->Text1(), Qt::Key_Escape);
        m_ja = true;
        orvtest::FokusfeldNachKasten();
        warten();
        if (m_texte.isEmpty())
            was << QStringLiteral("Esc mit einem getippten, nicht gespeicherten Zunamen verwirft ohne Frage");
        else if (m_w && !zuname->Text1()->angezeigterText().isEmpty())
            was << QStringLiteral("nach \"Nein\" zu Esc steht der Zuname \"%1\" noch").arg(zuname->Text1()->angezeigterText());
        if (datenstempel() != vorher)
            was << QStringLiteral("nach \"Nein\" zu Esc gespeichert");
        fensterZu();
        m_texte.clear();
        return was;
    }

    // An output that carries what its print showed, with a field the print shows typed anew after
    // the print (`kNachDemDruck`): it asks for the print again and writes nothing.
    QStringList nachDemDruck(const QString& name, const std::vector<Aktion>& alle)
    {
        QStringList was;
        for (const auto& n : kNachDemDruck) {
            if (name != QString::fromUtf8(n.fenster))
                continue;
            const QString ausgabe = QString::fromUtf8(n.ausgabe);
            const auto a = std::find_if(alle.begin(), alle.end(), [&](const Aktion& b) { return b.name.section(u' ', 0, 0) == ausgabe; });
            QWidget* w = nullptr;
            if (a != alle.end()) {
                fensterZu();
                w = bereitFuer(name, *a, alle);
            }
            auto* f = w ? w->findChild<OrvTextBox*>(QString::fromUtf8(n.feld)) : nullptr;
            if (!f) {
                was << ausgabe + QStringLiteral(" nach dem Druck: nicht erreicht");
                continue;
            }
            seitenNachVorn(w, f, false);
            tippen(f, QString::fromUtf8(n.text));
            QWidget* x = m_w ? vorbereitenNachDemTippen(*a, alle) : nullptr;
            if (!x) {
                was << ausgabe + QStringLiteral(" nach dem Druck und %1: nicht erreicht").arg(QString::fromUtf8(n.feld));
                fensterZu();
                continue;
            }
            Stand vorher, nachher;
            ausgabeStand(vorher);
            const auto geladen = geladeneFenster();
            const auto oben = obersteFenster();
            m_texte.clear();
            druecken(x, *a);
            ausgabeStand(nachher);
            if (gearbeitet(vorher, nachher))
                was << QStringLiteral("%1 arbeitet, als %2 nach dem Druck geändert war, ohne den Druck neu zu verlangen").arg(a->name, QString::fromUtf8(n.feld));
            else if (m_texte.isEmpty())
                was << QStringLiteral("%1 tut nichts und sagt nichts, als %2 nach dem Druck geändert war").arg(a->name, QString::fromUtf8(n.feld));
            aufraeumen(geladen, oben);
            fensterZu();
            m_texte.clear();
        }
        return was;
    }

    // ---- what an action may not change -----------------------------------------------------------
    struct Stand {
        std::map<QString, QString> texte;
        std::map<QString, bool> frei;
        QByteArray daten;
        std::map<QString, QString> dateien;
        std::map<QString, QString> druck;
        int listendrucke = 0;
    };
    Stand felderStand(QWidget* w, const QWidget* ausser) const
    {
        Stand s;
        if (!w)
            return s;
        for (QWidget* x : w->findChildren<QWidget*>()) {
            if (x == ausser || (ausser && ausser->isAncestorOf(x)))
                continue;
            if (auto* l = qobject_cast<QLineEdit*>(x)) {
                if (istListeneditor(l))
                    continue;
                s.texte[schluessel(w, l)] = l->text();
                s.frei[schluessel(w, l)] = l->isEnabled();
            } else if (auto* c = qobject_cast<QComboBox*>(x)) {
                s.texte[schluessel(w, c)] = c->currentText();
                s.frei[schluessel(w, c)] = c->isEnabled();
            }
        }
        return s;
    }
    void ausgabeStand(Stand& s) const
    {
        s.daten = datenstempel();
        // The test's own look at what lies in the working directory, by its names.
        const orvtest::NamensfalleBeiseite selbst;
        const QDir wurzel(arbeitsverzeichnis());
        QDirIterator it(arbeitsverzeichnis(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        const QStringList datenbanken = {QFileInfo(gVerbindungOrdnerDB).absoluteFilePath(), QFileInfo(gVerbindungAllgemeinDB).absoluteFilePath()};
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            bool db = false;
            for (const QString& d : datenbanken)
                db = db || f.absoluteFilePath().startsWith(d);
            if (db)
                continue;
            s.dateien[wurzel.relativeFilePath(f.absoluteFilePath())] = QString::number(f.size()) + u' ' + QString::number(f.lastModified().toMSecsSinceEpoch());
        }
        for (QWidget* x : QApplication::allWidgets())
            if (auto* d = qobject_cast<OrvDrucker*>(x)) {
                QCryptographicHash h(QCryptographicHash::Sha1);
                for (const druck::Seite& seite : d->Auftrag().seiten)
                    h.addData(seite.texte().join(u'\n').toUtf8());
                s.druck[schluessel(x->window(), x) + u'@' + x->window()->objectName()] =
                    QStringLiteral("%1 Auftraege, %2 Seiten %3").arg(d->GesendeteAuftraege()).arg(d->Auftrag().seiten.size()).arg(QString::fromLatin1(h.result().toHex().left(8)));
            }
        s.listendrucke = m_listendrucke;
    }
    static QStringList unterschiede(const std::map<QString, QString>& vorher, const std::map<QString, QString>& nachher)
    {
        QStringList aus;
        for (const auto& [k, v] : nachher) {
            const auto it = vorher.find(k);
            if (it == vorher.end())
                aus << kurz(k) + QStringLiteral(" neu");
            else if (it->second != v)
                aus << QStringLiteral("%1 \"%2\" -> \"%3\"").arg(kurz(k), it->second.left(30), v.left(30));
        }
        for (const auto& [k, v] : vorher)
            if (!nachher.count(k))
                aus << kurz(k) + QStringLiteral(" weg");
        return aus;
    }

    // ---- pressing an action ------------------------------------------------------------------------
    // The action's control brought into view (its page in front), or none when it cannot be pressed now.
    static QWidget* vorbereiten(QWidget* w, const Aktion& a)
    {
        if (a.art == Aktionsart::Taste) {
            // Into the field the clerk is in, else the window.
            QWidget* f = QApplication::focusWidget();
            return f && (f == w || w->isAncestorOf(f)) ? f : w;
        }
        QWidget* x = finden(w, a.schluessel);
        if (!x)
            return nullptr;
        if (a.art == Aktionsart::Seite) {
            auto* t = qobject_cast<QTabWidget*>(x);
            if (!t || a.seite >= t->count() || !t->isTabEnabled(a.seite) || !t->isTabVisible(a.seite) || t->currentIndex() == a.seite)
                return nullptr;
            // The tab control itself on a page in front.
            for (QWidget* p = t; p && p != w; p = p->parentWidget()) {
                int i = -1;
                if (QTabWidget* aussen = reiterVon(p, &i); aussen && aussen != t && aussen->currentIndex() != i) {
                    aussen->setCurrentIndex(i);
                    warten();
                }
            }
            return t->isVisible() ? t : nullptr;
        }
        if (a.art == Aktionsart::Zeile) {
            auto* l = qobject_cast<QAbstractItemView*>(x);
            if (!l || !l->model() || l->model()->rowCount() == 0)
                return nullptr;
        }
        seitenNachVorn(w, x, false);
        return sichtbarUndFrei(x) ? x : nullptr;
    }
    // A folder chooser the action opened is answered; a modal dialog is answered or closed by the
    // watcher while the action runs.
    void druecken(QWidget* x, const Aktion& a)
    {
        gAktion = a.name;
        if (a.art == Aktionsart::Seite) {
            auto* t = static_cast<QTabWidget*>(x);
            const QRect r = t->tabBar()->tabRect(a.seite);
            if (t->tabBar()->rect().contains(r.center()))
                QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, r.center());
            else
                t->tabBar()->setCurrentIndex(a.seite);  // a tab scrolled out of the bar's view
        } else if (a.art == Aktionsart::Zeile) {
            zeileWaehlen(m_w, static_cast<QAbstractItemView*>(x), a.doppelt);
        } else if (a.art == Aktionsart::Taste) {
            QTest::keyClick(x, a.taste);
        } else if (a.art == Aktionsart::Kaestchen) {
            // On the box itself, at the left, whatever the width of its caption.
            QTest::mouseClick(x, Qt::LeftButton, {}, QPoint(std::min(8, x->width() / 2), x->height() / 2));
        } else {
            QTest::mouseClick(x, Qt::LeftButton, {}, x->rect().center());
        }
        warten();
        warten();
        verzeichniswahlBeantworten();
        gAktion.clear();
    }
    // What the action opened besides (another window of the program, a window of its own) is closed
    // again, so that the next action finds the window as it was.
    void aufraeumen(const std::set<QString>& geladen, const QSet<QWidget*>& oben)
    {
        for (const QString& n : Fensterverwaltung::Namen())
            if (!geladen.count(n) && Fensterverwaltung::Geladen(n) && Fensterverwaltung::Geladen(n) != m_w)
                Fensterverwaltung::Entladen(n);
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && !oben.contains(t) && t != (m_w ? m_w->window() : nullptr))
                t->close();
        warten();
    }
    static std::set<QString> geladeneFenster()
    {
        std::set<QString> aus;
        for (const QString& n : Fensterverwaltung::Namen())
            if (Fensterverwaltung::Geladen(n))
                aus.insert(n);
        return aus;
    }
    static QSet<QWidget*> obersteFenster()
    {
        QSet<QWidget*> aus;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible())
                aus.insert(t);
        return aus;
    }

    // ---- the walk of one window ----------------------------------------------------------------------
    void fensterGehen(const Arbeit& arbeit)
    {
        const QString& name = arbeit.fenster;
        m_vorschritt.clear();
        QWidget* w = bereit(name);
        if (!w) {
            m_fehler << name + QStringLiteral(": nicht erreicht: öffnet nicht");
            return;
        }
        std::vector<Eingabe> felder = eingaben(w);
        std::vector<Aktion> alle = aktionen(w);
        // A further state's actions free as it opens: each is pressed in this state's walk (the
        // first slice's part counts them as reached here).
        std::set<QString> freiBeimOeffnen;
        if (arbeit.nurAktionen) {
            const Angebot a = angebot(w);
            freiBeimOeffnen = a.frei;
            freiBeimOeffnen.merge(spaeterFreiVon(name, arbeit.zustand, a.alle));
        }
        // The fields a further state names, walked there in full (`Zustand::felder`).
        const QString feldmuster = arbeit.nurAktionen ? zustandsfelder(name, arbeit.zustand) : QString();
        // A large window's further states leave rows and function keys to its first state's slices:
        // tried from every field in turn until pressed, they would take the part's time. A state
        // that names fields keeps them for those fields.
        const auto ohneEinmal = [&] {
            if (arbeit.nurAktionen && feldmuster.isEmpty())
                std::erase_if(alle, einmal);
        };
        ohneEinmal();
        fensterZu();
        if (felder.empty() || alle.empty()) {
            // A window that opens without them waits for an employee or a row.
            m_vorstufe.insert(name);
            if ((w = bereit(name))) {
                felder = eingaben(w);
                alle = aktionen(w);
                ohneEinmal();
            }
            fensterZu();
        }
        // The fields a row choice shows or enables.
        m_zeilenwahlen.clear();
        if (!alle.empty())
            zeilenwahlSuchen(name, felder);
        if (felder.empty() || alle.empty()) {
            if (arbeit.nurAktionen) {
                // A large window's further state without a field: its actions in the control alone.
                m_gedrueckteAktionen.clear();
                kontrolle(name, felder, alle);
                freieGedrueckt(name, arbeit.zustand, freiBeimOeffnen);
                return;
            }
            if (arbeit.scheibe == 0) {
                m_fehler << name + QStringLiteral(": nicht erreicht: %1 Felder, %2 Aktionen").arg(felder.size()).arg(alle.size());
                // Rows and function keys alone make no control: the window offers nothing to press.
                if (std::any_of(alle.begin(), alle.end(), [](const Aktion& a) { return !einmal(a); })) {
                    m_gedrueckteAktionen.clear();
                    vorschritteSuchen(name, alle);
                    kontrolle(name, felder, alle);
                    kontrolleHatGearbeitet(name);
                }
            }
            return;
        }
        m_gedrueckteAktionen.clear();
        m_stumm.clear();
        std::set<QString> erreicht;
        if (!grossesFenster(name))
            vorschritteSuchen(name, alle);
        QElapsedTimer uhr;
        uhr.start();
        // Only the fields of this slice (their place in the window's order kept); a state walked for
        // its actions takes every field in turn until each action was pressed from one, or pressed
        // in vain from three (a field it does not reach is no try).
        const auto inScheibe = [&](size_t k) { return arbeit.nurAktionen || int(k) % arbeit.scheiben == arbeit.scheibe; };
        // A field the further state names is walked as the first state walks its fields; the
        // first state leaves it to that state, where alone it is open.
        const auto ganz = [&](size_t k) {
            return !feldmuster.isEmpty() && QRegularExpression(feldmuster).match(felder[k].name.section(u' ', 0, 0)).hasMatch();
        };
        const auto woanders = [&](size_t k) { return !arbeit.nurAktionen && inWeiteremZustand(name, felder[k].name); };
        const auto gehen = [&](size_t k) { return inScheibe(k) && !woanders(k); };
        std::map<QString, int> versuche;
        const auto offen = [&](const Aktion& a) { return !m_gedrueckteAktionen.count(a.name) && versuche[a.name] < 3; };
        const auto eigenePruefung = [&](size_t k) {
            std::vector<Eingabe> eine{felder[k]};
            eigenePruefungSuchen(name, eine);
            felder[k] = eine.front();
        };
        for (size_t k = 0; k < felder.size(); ++k)
            if (!arbeit.nurAktionen && gehen(k))
                eigenePruefung(k);
        fensterZu();
        const int eigene = int(std::count_if(felder.begin(), felder.end(), [](const Eingabe& e) { return e.texte.back().mitTab; }));
        const int gedruecktVorher = m_gedrueckt;
        QSet<QString> genommen;
        // A state walked for its actions takes the fields it shows first, those behind a row choice
        // after them: the row choice may take the window out of the state (a list's row loads another
        // record: the run window's list of employees), where the actions of the state are not offered.
        std::vector<size_t> reihe(felder.size());
        std::iota(reihe.begin(), reihe.end(), size_t(0));
        // A row and a function key are tried from the first field of each kind the part reaches
        // (a number, an amount, a date, a time): pressed from every field they would take as long
        // as all other actions together. A large window's slice takes one kind in turn (slice k the
        // kind k mod 4), so that its slices together still try each kind.
        std::set<std::pair<QString, Feldart>> einmalGedrueckt;
        const auto artDerScheibe = [&](const Eingabe& e) {
            return arbeit.scheiben == 1 || arbeit.nurAktionen || int(e.art) % std::min(arbeit.scheiben, 4) == arbeit.scheibe % 4;
        };
        // The context menu's paste of a refused text, in the first field of each kind the part
        // reaches (a large window's slice its kind): the field stands as if typed, and where it does,
        // the actions pressed with that text in that field get it pasted by the menu, so that no
        // action reads what the menu put there either.
        std::set<size_t> perMenue;
        if (!arbeit.nurAktionen) {
            std::set<Feldart> arten;
            for (size_t k = 0; k < felder.size(); ++k) {
                const Eingabe& e = felder[k];
                if (!gehen(k) || e.zelle || !artDerScheibe(e) || !arten.insert(e.art).second)
                    continue;
                if (const std::optional<QString> f = einfuegenWieGetippt(name, e); f && !f->isEmpty())
                    m_fehler << name + u'.' + e.name + QStringLiteral(": ") + *f;
                else if (f)
                    perMenue.insert(k);
            }
        }
        // The fields the state names come first, walked in full.
        if (arbeit.nurAktionen) {
            std::stable_partition(reihe.begin(), reihe.end(), [&](size_t k) { return felder[k].wahlListe.isEmpty(); });
            std::stable_partition(reihe.begin(), reihe.end(), ganz);
        }
        for (const size_t k : reihe) {
            if (!gehen(k))
                continue;
            const bool nurAktionen = arbeit.nurAktionen && !ganz(k);
            if (arbeit.nurAktionen) {
                if (nurAktionen && std::none_of(alle.begin(), alle.end(), offen))
                    break;
                eigenePruefung(k);
            }
            // Each field from the window as it opens: no field refused before stands in it.
            fensterZu();
            const Eingabe& e = felder[k];
            for (size_t i = 0; i < alle.size(); ++i) {
                const Aktion& a = alle[i];
                if (nurAktionen && (!offen(a) || einmal(a)))
                    continue;
                if (einmal(a) && (einmalGedrueckt.count({a.name, e.art}) || !artDerScheibe(e)))
                    continue;
                const Eingabe::Text& t = e.texte[(i + k) % e.texte.size()];
                w = bereitFuer(name, a, alle);
                if (!w)
                    return;
                QString warum;
                QLineEdit* zeile = perMenue.count(k) && !t.mitTab && t.text == e.texte.front().text ? einfuegen(w, e, t.text, &warum)
                                                                                                   : eintippen(w, e, t.text, t.mitTab);
                if (!zeile || !m_w) {
                    ++m_uebersprungen[QStringLiteral("Feld nicht erreicht")];
                    // A state walked for its actions goes on with the next field.
                    if (nurAktionen)
                        break;
                    continue;
                }
                erreicht.insert(e.name);
                // Tried once per kind of field reached, pressed or not free there.
                if (einmal(a))
                    einmalGedrueckt.insert({a.name, e.art});
                if (!verweigert(w, e)) {
                    if (!genommen.contains(e.name + t.text))
                        m_fehler << name + u'.' + e.name + QStringLiteral(": \"%1\" wird genommen").arg(t.text);
                    genommen.insert(e.name + t.text);
                    continue;
                }
                QWidget* x = vorbereitenNachDemTippen(a, alle);
                if (!x || !verweigert(w, e)) {
                    ++m_uebersprungen[x ? QStringLiteral("Feld nach dem Seitenwechsel genommen") : QStringLiteral("Aktion nicht frei")];
                    ++versuche[a.name];
                    continue;
                }
                const QString knopf = qobject_cast<QAbstractButton*>(x) ? knopftext(static_cast<QAbstractButton*>(x)) : QString();
                const std::optional<Ausnahme> entwurf = nachEntwurf(name, a.name, e.name.section(u' ', 0, 0));
                const bool leert = (a.art == Aktionsart::Knopf && laedtOderLeert(knopf)) || (entwurf && entwurf->art == Entwurf::Laedt);
                const bool unabhaengig = entwurf && entwurf->art == Entwurf::Unabhaengig;
                // What a box fills by design: every field for a button that loads or empties the window.
                const QRegularExpression fuellt = entwurf && entwurf->art == Entwurf::Laedt ? entwurf->fuellt : QRegularExpression(QStringLiteral(".*"));
                QWidget* feld = finden(w, e.schluessel);
                // How the refused field stands with the action's page in front: a box may not grey
                // or hide it from there.
                const bool warFrei = feld && !e.zelle && feld->isEnabled() && eingabeVon(feld) && eingabeVon(feld)->isEnabled();
                const bool warSichtbar = feld && !e.zelle && nichtVerborgen(w, feld);
                Stand vorher = felderStand(w, e.zelle ? nullptr : feld);
                ausgabeStand(vorher);
                const auto geladen = geladeneFenster();
                const auto oben = obersteFenster();
                m_texte.clear();
                m_falle.clear();
                druecken(x, a);
                ++m_gedrueckt;
                m_gedrueckteAktionen.insert(a.name);
                Stand nachher = felderStand(m_w, m_w && !e.zelle ? finden(m_w, e.schluessel) : nullptr);
                ausgabeStand(nachher);
                const bool benannt = feldwertMeldung(t.text);
                QStringList was;
                for (const QString& f : std::as_const(m_falle))
                    was << QStringLiteral("gelesen oder geschrieben: ") + f;
                was << meldungenPruefen();
                // A check or option box, a row chosen or a function key: never over the refused field.
                const bool nieUeberDasFeld = a.art == Aktionsart::Kaestchen || einmal(a);
                // A box or a row fills the fields of its design only; a button that loads or empties any.
                if (m_w && (!leert || nieUeberDasFeld) && !unabhaengig) {
                    const auto ohneGefuellte = [&](std::map<QString, QString> m) {
                        if (leert)
                            std::erase_if(m, [&](const auto& p) { return fuellt.match(kurz(p.first)).hasMatch(); });
                        return m;
                    };
                    if (const QStringList u = unterschiede(ohneGefuellte(vorher.texte), ohneGefuellte(nachher.texte)); !u.isEmpty())
                        was << QStringLiteral("Text: ") + u.mid(0, 3).join(QStringLiteral("; "));
                    // Boxes and pages enable and disable other fields by design (and the walk enabled
                    // the refused field's frames to reach it, which a page sets back): for them
                    // only the texts are compared.
                    // A box that named the field brought its page to the front, whose own handler
                    // enables what the page shows.
                    if (a.art == Aktionsart::Knopf && !benannt) {
                        std::map<QString, QString> fv, fn;
                        for (const auto& [k2, v] : vorher.frei)
                            fv[k2] = v ? QStringLiteral("frei") : QStringLiteral("gesperrt");
                        for (const auto& [k2, v] : nachher.frei)
                            fn[k2] = v ? QStringLiteral("frei") : QStringLiteral("gesperrt");
                        if (const QStringList u = unterschiede(ohneGefuellte(fv), ohneGefuellte(fn)); !u.isEmpty())
                            was << QStringLiteral("Freigabe: ") + u.mid(0, 3).join(QStringLiteral("; "));
                    }
                }
                // The refused field itself: its text as typed and refused; a check or option box, a
                // row chosen or a function key neither greys nor hides it, whatever they fill by
                // design (a row that loads a record asks the fields first).
                if (m_w && (!leert || nieUeberDasFeld) && (!unabhaengig || nieUeberDasFeld)) {
                    if (!verweigert(m_w, e))
                        was << QStringLiteral("das Feld nimmt seinen Text nun");
                    else if (const QString z = zeigt(m_w, e); QString(z).remove(u'.') != QString(t.text).remove(u'.'))
                        was << QStringLiteral("das Feld zeigt \"%1\"").arg(z);
                    if (QWidget* f2 = finden(m_w, e.schluessel); nieUeberDasFeld && f2 && !e.zelle) {
                        if (warFrei && (!f2->isEnabled() || !eingabeVon(f2) || !eingabeVon(f2)->isEnabled()))
                            was << QStringLiteral("das Feld ist gesperrt");
                        else if (warSichtbar && !nichtVerborgen(m_w, f2))
                            was << QStringLiteral("das Feld ist verborgen");
                    }
                }
                if (!unabhaengig) {
                    if (vorher.daten != nachher.daten)
                        was << QStringLiteral("gespeichert");
                    if (QStringList u = unterschiede(vorher.dateien, nachher.dateien); !u.isEmpty()) {
                        for (QString& d : u)
                            d = d.section(u' ', 0, 0);
                        was << QStringLiteral("Dateien: ") + u.mid(0, 3).join(QStringLiteral("; "));
                    }
                    if (const QStringList u = unterschiede(vorher.druck, nachher.druck); !u.isEmpty())
                        was << QStringLiteral("Druck: ") + u.mid(0, 2).join(QStringLiteral("; "));
                    if (vorher.listendrucke != nachher.listendrucke)
                        was << QStringLiteral("Liste gedruckt");
                }
                // After the box that named the field, the clerk's next key goes to the end of its text.
                bool getippt = false;
                if (benannt && m_w && !e.zelle)
                    was << tasteNachMeldung(e, &getippt);
                if ((a.art == Aktionsart::Knopf || einmal(a)) && !leert && !unabhaengig && !benannt && m_w && !gearbeitet(vorher, nachher))
                    m_stumm[a.name] << e.name.section(u' ', 0, 0) + QStringLiteral(" \"") + t.text + u'"';
                if (!was.isEmpty()) {
                    // One line per window, action and finding; the fields and texts that met it after it.
                    QString befund = name + QStringLiteral(" / ") + a.name + QStringLiteral(": ") + was.join(QStringLiteral(" | "))
                                     + (benannt ? QStringLiteral(" (nach der Meldung, die das Feld nannte)") : QString());
                    befund.replace(e.name.section(u' ', 0, 0), QStringLiteral("<Feld>"));
                    m_befunde[befund] << e.name.section(u' ', 0, 0) + QStringLiteral(" \"") + t.text + u'"';
                    if (!m_texte.isEmpty())
                        m_meldungenZu[befund] = m_texte.first().left(160);
                }
                aufraeumen(geladen, oben);
                // The next action starts from the window as it opens, where this one changed it.
                if (!was.isEmpty() || leert || getippt || m_vorschritt.count(a.name))
                    fensterZu();
            }
        }
        fensterZu();
        // A button's access key typed in every field while the button cannot be pressed: no letter.
        if (arbeit.scheibe == 0 && !arbeit.nurAktionen)
            for (const QString& f : zugriffstastenTippen(name))
                m_fehler << name + QStringLiteral(": ") + f;
        // A field that names the record refused, and the fields of the record typed and left.
        for (size_t k = 0; k < felder.size(); ++k)
            if (gehen(k) && (!arbeit.nurAktionen || ganz(k)) && istSatzfeld(felder[k]))
                for (const QString& f : satzfeldVerweigert(name, felder[k]))
                    m_fehler << name + u'.' + felder[k].name + QStringLiteral(" [\"%1\"]: ").arg(felder[k].texte.front().text) + f;
        // The window's own refusals: the focus held once at most.
        for (size_t k = 0; k < felder.size(); ++k)
            if (gehen(k) && (!arbeit.nurAktionen || ganz(k)) && felder[k].texte.back().mitTab)
                for (const QString& f : fokusNachEigenerPruefung(name, felder[k], felder[k].texte.back().text, felder))
                    m_fehler << name + u'.' + felder[k].name + QStringLiteral(" [\"%1\" der eigenen Prüfung]: ").arg(felder[k].texte.back().text) + f;
        if (arbeit.scheibe == 0 && !arbeit.nurAktionen && name == QStringLiteral("frmStammdaten"))
            for (const QString& f : schliessenFragt(name))
                m_fehler << name + QStringLiteral(": ") + f;
        if (arbeit.scheibe == 0) {
            // A further state's control deals its actions to the fields it reached: a field the state
            // does not offer (a page its state closes) would leave the action unpressed. The first
            // state's control so leaves out the fields a further state walks.
            std::vector<Eingabe> erreichte, eigeneFelder;
            std::copy_if(felder.begin(), felder.end(), std::back_inserter(erreichte), [&](const Eingabe& e) { return erreicht.count(e.name) > 0; });
            const qsizetype gearbeitetVorher = m_gearbeitet.size();
            for (size_t k = 0; k < felder.size(); ++k)
                if (!woanders(k))
                    eigeneFelder.push_back(felder[k]);
            kontrolle(name, arbeit.nurAktionen ? erreichte : eigeneFelder, alle);
            if (!arbeit.nurAktionen) {
                kontrolleHatGearbeitet(name);
                for (const QString& f : nachDemDruck(name, alle))
                    m_fehler << name + QStringLiteral(" / ") + f;
            }
            for (const auto& k : kArbeitInJedemZustand) {
                const QString aktion = name + QStringLiteral(" / ") + QString::fromUtf8(k.aktion) + u' ';
                const bool angeboten = std::any_of(alle.begin(), alle.end(), [&](const Aktion& a) {
                    return (name + QStringLiteral(" / ") + a.name).startsWith(aktion);
                });
                if (name == QString::fromUtf8(k.fenster) && angeboten
                    && std::none_of(m_gearbeitet.cbegin() + gearbeitetVorher, m_gearbeitet.cend(),
                                    [&](const QString& g) { return g.startsWith(aktion); }))
                    m_fehler << aktion + QStringLiteral("im Zustand %1: die Kontrolle hat nichts gespeichert, geschrieben oder gedruckt")
                                             .arg(arbeit.zustand + 1);
            }
            // An action that does its work with right texts, pressed with a refused field, either
            // names the field or does its work (then the field is not one it reads, and what it
            // stored, wrote or printed was counted above): doing nothing without a word leaves the
            // clerk waiting for a file or a print that never comes.
            for (const auto& [aktion, bei] : m_stumm)
                if (m_gearbeitet.contains(name + QStringLiteral(" / ") + aktion))
                    m_fehler << name + QStringLiteral(" / ") + aktion + QStringLiteral(": tut mit einem verweigerten Feld nichts und nennt es nicht -- bei ")
                                    + QStringList(bei.mid(0, 4)).join(QStringLiteral(", "));
        }
        // What the walk could not reach in this window: each field of the slice, each action
        // (pressed from a refused field or in the control; the first slice, which runs the
        // control, counts a large window's actions once). A large window's further states are
        // walked in parts of their own: an action one of them offers free as it opens is pressed
        // there (each such part checks it), so the first slice counts it as reached.
        if (arbeit.nurAktionen)
            freieGedrueckt(name, arbeit.zustand, freiBeimOeffnen);
        Angebot weitere;
        if (!arbeit.nurAktionen && arbeit.scheibe == 0 && arbeit.zustand == 0 && grossesFenster(name))
            weitere = weitereZustaendeAnsehen(name);
        if (!arbeit.nurAktionen && arbeit.scheibe == 0)
            for (const Aktion& a : alle)
                if (!m_gedrueckteAktionen.count(a.name) && !weitere.frei.count(a.name))
                    m_fehler << name + QStringLiteral(" / ") + a.name + QStringLiteral(": nicht erreicht: Aktion");
        for (size_t k = 0; k < felder.size(); ++k)
            if (gehen(k) && (!arbeit.nurAktionen || ganz(k)) && !erreicht.count(felder[k].name))
                m_fehler << name + u'.' + felder[k].name + QStringLiteral(": nicht erreicht: Feld");
        // A state that names fields offers at least one of them.
        if (!feldmuster.isEmpty() && std::none_of(felder.begin(), felder.end(), [&](const Eingabe& e) {
                return QRegularExpression(feldmuster).match(e.name.section(u' ', 0, 0)).hasMatch();
            }))
            m_fehler << name + QStringLiteral(" im Zustand %1: kein Feld nach %2: nicht erreicht: Feld").arg(arbeit.zustand + 1).arg(feldmuster);
        if (!arbeit.nurAktionen && arbeit.scheibe == 0 && arbeit.zustand == 0)
            for (const QString& a : weitere.alle)
                if (!weitere.frei.count(a) && !m_gedrueckteAktionen.count(a)
                    && std::none_of(alle.begin(), alle.end(), [&](const Aktion& b) { return b.name == a; }))
                    m_fehler << name + QStringLiteral(" / ") + a + QStringLiteral(": nicht erreicht: Aktion");
        m_gegangen << QStringLiteral("%1 %7/%8 (%2 Felder, %3 mit eigener Prüfung, %4 Aktionen, %5 gedrückt, %6 s)")
                          .arg(zustandszahl(name) > 1 ? name + QStringLiteral(" im Zustand %1").arg(arbeit.zustand + 1)
                                                            + (arbeit.nurAktionen ? QStringLiteral(", nur Aktionen") : QString())
                                                            + (feldmuster.isEmpty() ? QString() : QStringLiteral(" und die Felder ") + feldmuster)
                                                      : name)
                          .arg(felder.size())
                          .arg(eigene)
                          .arg(alle.size())
                          .arg(m_gedrueckt - gedruecktVorher)
                          .arg(double(uhr.elapsed()) / 1000.0, 0, 'f', 1)
                          .arg(arbeit.scheibe + 1)
                          .arg(arbeit.scheiben)
                      + (m_zeilenwahlen.isEmpty() ? QString() : QStringLiteral(" nach Zeilenwahl: ") + m_zeilenwahlen.join(QStringLiteral(", ")));
    }

    // The actions the window offers as it stands (rows and function keys aside, which a further
    // state leaves to the first state's slices), and those of them free there: a button shown and
    // enabled, a page that can come to the front.
    struct Angebot {
        std::set<QString> alle, frei;
    };
    Angebot angebot(QWidget* w)
    {
        Angebot aus;
        for (const Aktion& a : aktionen(w)) {
            if (einmal(a))
                continue;
            aus.alle.insert(a.name);
            if (m_w && vorbereiten(m_w, a))
                aus.frei.insert(a.name);
        }
        return aus;
    }
    // Each further state of a large window opened as its part opens it, its offer read, and what it
    // changed beyond the window set back: without walking it (its own part does).
    Angebot weitereZustaendeAnsehen(const QString& name)
    {
        Angebot aus;
        const int vorher = m_zustand;
        fensterZu();
        if (m_zurueck)
            std::exchange(m_zurueck, nullptr)();
        for (int z = 1; z < zustandszahl(name); ++z) {
            m_zustand = z;
            m_jaTrotzdem = jaFragenVon(name, z);
            // Its focus at opening is looked at in its own part.
            m_fokusGeprueft.insert({name, z});
            if (QWidget* w = bereit(name)) {
                const Angebot a = angebot(w);
                aus.alle.insert(a.alle.begin(), a.alle.end());
                aus.frei.insert(a.frei.begin(), a.frei.end());
                aus.frei.merge(spaeterFreiVon(name, z, a.alle));
            }
            fensterZu();
            if (m_zurueck)
                std::exchange(m_zurueck, nullptr)();
        }
        m_zustand = vorher;
        m_jaTrotzdem = jaFragenVon(name, vorher);
        return aus;
    }
    // A further state pressed every action it offered free as it opened, and those it opens by a
    // step of its walk (`spaeterFrei`).
    void freieGedrueckt(const QString& name, int zustand, const std::set<QString>& frei)
    {
        for (const QString& a : frei)
            if (!m_gedrueckteAktionen.count(a))
                m_fehler << name + QStringLiteral(" / ") + a + QStringLiteral(" im Zustand %1: nicht erreicht: Aktion").arg(zustand + 1);
    }

    // Whether an action stored, wrote or printed.
    static bool gearbeitet(const Stand& vorher, const Stand& nachher)
    {
        return vorher.daten != nachher.daten || vorher.dateien != nachher.dateien || vorher.druck != nachher.druck
               || vorher.listendrucke != nachher.listendrucke;
    }
    // The window's control did its work at least once, so that its output checks can fail.
    void kontrolleHatGearbeitet(const QString& name)
    {
        if (m_gearbeitet.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(name) + QStringLiteral(" / "))).isEmpty())
            m_fehler << name + QStringLiteral(": die Kontrolle hat nichts gespeichert, geschrieben oder gedruckt");
    }

    // The control: each action once with a right text in a field (the fields dealt out in turn):
    // what stores, writes or prints does so; no message box calls a right text refused.
    void kontrolle(const QString& name, const std::vector<Eingabe>& felder, const std::vector<Aktion>& alle)
    {
        for (size_t i = 0; i < alle.size(); ++i) {
            const Aktion& a = alle[i];
            QWidget* w = bereitFuer(name, a, alle);
            if (!w)
                return;
            if (felder.empty()) {
                // A window without a field: its actions as it offers them.
                QWidget* x = vorbereitenNachDemTippen(a, alle);
                if (!x)
                    continue;
                Stand vorher, nachher;
                ausgabeStand(vorher);
                const auto geladen = geladeneFenster();
                const auto oben = obersteFenster();
                druecken(x, a);
                m_gedrueckteAktionen.insert(a.name);
                ausgabeStand(nachher);
                if (gearbeitet(vorher, nachher)) {
                    m_gearbeitet << name + QStringLiteral(" / ") + a.name;
                    fensterZu();
                }
                aufraeumen(geladen, oben);
                continue;
            }
            const Eingabe& e = felder[i % felder.size()];
            // The text the program set, typed anew (an empty field is left empty: it takes that); a
            // field behind a row choice with its row chosen.
            wahlAnwenden(w, e);
            if (!m_w)
                continue;
            QString t = zeigt(w, e);
            if (verweigert(w, e) || (!t.isEmpty() && (!eintippen(w, e, t, false) || !m_w || verweigert(w, e))))
                continue;
            QWidget* x = vorbereitenNachDemTippen(a, alle);
            if (!x) {
                // An earlier action of the control may have put the employee away (a month typed
                // anew reloads the list): once more from the window as it opens.
                fensterZu();
                w = bereitFuer(name, a, alle);
                if (!w)
                    return;
                wahlAnwenden(w, e);
                if (!m_w)
                    continue;
                t = zeigt(w, e);
                if (verweigert(w, e) || (!t.isEmpty() && (!eintippen(w, e, t, false) || !m_w || verweigert(w, e))))
                    continue;
                x = vorbereitenNachDemTippen(a, alle);
            }
            if (!x && (a.art == Aktionsart::Seite || m_vorschritt.count(a.name))) {
                // The field's own page, in front as the field is reached (pressed after a step to
                // another page), or the field's page putting away what a step showed (the buttons
                // below a page of their own): pressed with the texts as the program set them.
                fensterZu();
                w = bereitFuer(name, a, alle);
                if (!w)
                    return;
                t.clear();
                x = vorbereitenNachDemTippen(a, alle);
            }
            if (!x)
                continue;
            Stand vorher, nachher;
            ausgabeStand(vorher);
            const auto geladen = geladeneFenster();
            const auto oben = obersteFenster();
            m_texte.clear();
            m_falle.clear();
            druecken(x, a);
            m_gedrueckteAktionen.insert(a.name);
            ausgabeStand(nachher);
            const bool hatGearbeitet = gearbeitet(vorher, nachher);
            if (hatGearbeitet)
                m_gearbeitet << name + QStringLiteral(" / ") + a.name;
            if (!t.isEmpty() && feldwertMeldung(t))
                m_fehler << name + u'.' + e.name + QStringLiteral(" / ") + a.name + QStringLiteral(" [Kontrolle \"%1\"]: als verweigert gemeldet").arg(t);
            for (const QString& f : std::as_const(m_falle))
                m_fehler << name + u'.' + e.name + QStringLiteral(" / ") + a.name + QStringLiteral(" [Kontrolle]: Falle ") + f;
            aufraeumen(geladen, oben);
            if (hatGearbeitet || m_vorschritt.count(a.name))
                fensterZu();
        }
        fensterZu();
    }

    QPointer<QWidget> m_w;
    std::set<std::pair<QString, int>> m_fokusGeprueft;  // the windows (and states) whose focus at opening was looked at
    Feldfalle::Ausloeser m_falleVorher = nullptr;
    bool m_schreibfalleVorher = false;
    QStringList m_falle;
    QStringList m_zeilenwahlen;  // the row choices that opened fields, per window walked
    std::map<QString, QStringList> m_ohneAntwort;  // of the window walked now: dialog closed unanswered -> the actions that opened it
    QStringList m_beantwortet;  // the dialogs answered, and with what
    int m_antworten = 0;
    int m_verzeichnisse = 0;  // the working directories made for the folder window's copy
    QTimer* m_waechter = nullptr;
    int m_listendrucke = 0;
    int m_gedrueckt = 0;
    QStringList m_fehler;
    QStringList m_gegangen;
    QStringList m_gearbeitet;
    std::map<QString, int> m_uebersprungen;
    std::set<QString> m_gedrueckteAktionen;  // of the window walked now
    std::map<QString, QString> m_vorschritt;  // of the window walked now: action -> the one that enables it
    // Steps before an action a single test adds to those of every walk (window, action, step).
    std::vector<std::tuple<QString, QString, QString>> m_weitereSchritte;
    std::set<QString> m_vorstufe;  // windows that open without fields or actions (vorstufe)
    int m_zustand = 0;  // of the window walked now: which of its states (zustaende)
    std::function<void()> m_zurueck;  // sets back what the state of the window walked now changed beyond it
    std::map<QString, QStringList> m_befunde;
    std::map<QString, QString> m_meldungenZu;
    std::map<QString, QStringList> m_stumm;  // of the window walked now: action -> the refused fields it neither named nor worked with
};

TEST_P(AktionenRundgangTest, JedeAktionVonJedemVerweigertenFeld)
{
    int stammdatenID = 0;
    std::pair<int, QString> kasse;
    {
        // Employee 1 made from the first sample, an ordinary employee the windows can load and save.
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> z = orvtest::Musterzeile(db);
        ASSERT_TRUE(z.has_value());
        z->DNNummer = 1;
        z->Zuname = QStringLiteral("Rundgang");
        kasse = {z->Krankenkasse, z->KontonummerKrankenkasse};
        stammdatenID = StammdatenZeilen::Einfuegen(db, *z);
        ASSERT_GT(stammdatenID, 0);
        // A workplace, so that the employee window opens with its fields.
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\") VALUES (?, ?, ?)"),
                      {QStringLiteral("3100"), QStringLiteral("St. Pölten"), QStringLiteral("Hauptplatz")});
    }
    hauptfensterOeffnen();
    gMaxDNNummer = 9899;
    // Employee 1's month in firm 1 stored by the payroll run (the tax office, tax number and
    // municipality of the firm's data, his insurer), and a second firm in the year: the lists, sums,
    // bases and declarations have a row to read and choose, and their firm filters are shown.
    ASSERT_TRUE(orvtest::LaufSpeichern({1, QStringLiteral("Rundgang"), 2000, 1500, std::nullopt, 2000, 2000, kasse.first, kasse.second},
                                       stammdatenID))
        << m_meldungen->texte().join(u'|').toStdString();
    gAnzahlBetriebeImJahr = 2;
    offeneZahlung();
    {
        // A net pay stored in the net-to-gross window's entries: its computation finds a gross, so
        // that its print is reached.
        NettoBruttoEingaben::Felder f;
        f.netto = QStringLiteral("1.500,00");
        NettoBruttoEingaben::Schreiben(NettoBruttoEingaben::Verbinden(f));
    }
    // An action that asks before it stores, writes or prints (the employee window's save before it
    // stores what the preset boxes contradict) is answered Yes: with a refused field it must not get
    // there, and with right texts it does its work. A question before a deletion is answered No.
    m_ja = true;
    const QStringList namen = Fensterverwaltung::Namen();
    QStringList meine;
    // ORV_RUNDGANG_FENSTER (names, comma-separated) narrows the walk to those windows while one
    // works on them; the suite walks them all.
    const QStringList nur = qEnvironmentVariable("ORV_RUNDGANG_FENSTER").split(u',', Qt::SkipEmptyParts);
    for (const Arbeit& a : arbeitVon(namen, GetParam(), &AktionenRundgangTest::zustandszahl)) {
        if (!nur.isEmpty() && !nur.contains(a.fenster, Qt::CaseInsensitive))
            continue;
        meine << a.fenster;
        m_ohneAntwort.clear();
        m_zustand = a.zustand;
        m_jaTrotzdem = jaFragenVon(a.fenster, a.zustand);
        fensterGehen(a);
        m_jaTrotzdem.clear();
        // What a state changed beyond its window (the run windows' month and employee), set back for
        // the next window.
        fensterZu();
        if (m_zurueck)
            std::exchange(m_zurueck, nullptr)();
        dialogeOhneAntwortMelden(a.fenster);
    }
    std::cout << "[ RUNDGANG ] Teil " << GetParam() << ": " << meine.join(u' ').toStdString() << "\n  gegangen: "
              << m_gegangen.join(QStringLiteral("\n    ")).toStdString() << "\n  " << m_gedrueckt << " Aktionen gedrückt;";
    for (const auto& [grund, n] : m_uebersprungen)
        std::cout << " " << n << " x " << grund.toStdString() << ";";
    std::cout << " Kontrolle arbeitete: " << m_gearbeitet.join(QStringLiteral(", ")).toStdString();
    m_beantwortet.removeDuplicates();
    std::cout << "\n  Dialoge beantwortet: " << m_beantwortet.join(QStringLiteral(", ")).toStdString() << std::endl;
    for (const auto& [befund, felder] : m_befunde)
        m_fehler << befund + QStringLiteral(" -- bei ") + QStringList(felder.mid(0, 4)).join(QStringLiteral(", "))
                        + (felder.size() > 4 ? QStringLiteral(" und %1 weiteren").arg(felder.size() - 4) : QString())
                        + (m_meldungenZu.count(befund) ? QStringLiteral(" {") + m_meldungenZu.at(befund) + u'}' : QString());
    // The findings a mend elsewhere takes away, and what the walk cannot reach yet, each with its
    // reason: printed, not failed; every other finding fails.
    QStringList neu;
    std::map<std::pair<QString, QString>, QStringList> bekannt;
    for (const QString& f : std::as_const(m_fehler)) {
        if (const auto b = bekannterBefund(f))
            bekannt[*b] << f;
        else
            neu << f;
    }
    for (const auto& [b, fs] : bekannt)
        std::cout << "[ BEKANNT  ] " << fs.size() << " x " << b.first.toStdString() << " (" << b.second.toStdString() << ")\n    "
                  << fs.join(QStringLiteral("\n    ")).toStdString() << std::endl;
    EXPECT_TRUE(neu.isEmpty()) << neu.size() << " Befunde\n" << neu.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Aktionen, AktionenRundgangTest, testing::Range(0, kTeile),
                         [](const testing::TestParamInfo<int>& i) { return "Teil" + std::to_string(i.param); });

// The common fixture holds the working directory as a start holds it, so the walk runs under the
// trap for a name walked: a look at "Kopien" by its name, planted in the trial copy's work, is noted
// while the walk presses the copy window's actions (and would fail its part; here it is read and gone).
using RundgangUnterDerFalle = AktionenRundgangTest;
TEST_P(RundgangUnterDerFalle, EinNamenswegInDerKopieFaelltAuf)
{
    ASSERT_GE(Ortsrechte::ArbeitsverzeichnisGriff(), 0) << "the fixture holds its working directory";
    hauptfensterOeffnen();
    m_ja = true;
    // The new copy chosen on the window's second page before its "Weiter", as the clerk chooses it.
    m_weitereSchritte = {{QStringLiteral("frmOriginalKopie"), QStringLiteral("cmdDatenLesen"), QStringLiteral("optNeueKopie")},
                         {QStringLiteral("frmOriginalKopie"), QStringLiteral("optNeueKopie"), QStringLiteral("cmdWeiter")}};
    int kopien = 0;
    Originalkopie::KopiererSetzen([&kopien](const QString& quelle, const QString& ziel) {
        ++kopien;
        (void)QFileInfo::exists(gArbeitsverzeichnis + QStringLiteral("Kopien/"));
        DatenbankKomprimierenNach(quelle, ziel);
    });
    fensterGehen({QStringLiteral("frmOriginalKopie")});
    fensterZu();
    Originalkopie::KopiererSetzen({});
    const QStringList funde = orvtest::NamensfalleFunde();
    orvtest::NamensfalleScharf(true);
    ASSERT_GT(kopien, 0) << "the walk made a trial copy";
    EXPECT_TRUE(funde.join(u' ').contains(arbeitsverzeichnis() + QStringLiteral("Kopien"))) << funde.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Falle, RundgangUnterDerFalle, testing::Values(0));

} // namespace
