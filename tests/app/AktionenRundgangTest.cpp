// Every action of every registered window, tried from every refused field. Per window every
// reachable number, amount, date and time field (input fields and the standard text boxes with a
// key filter type; the cells of its scroll lists; the employee and run windows with an employee
// loaded, so that the fields behind the load are there; a window that opens without fields or
// actions with employee 1 loaded and the first row of each list chosen, so that the editors behind
// a row choice are there) gets the texts of its kind that it refuses ("3O00", "1,952.39", one above
// its ceiling, "5.3x" and the dates the calendar lacks, "8:3O", and a text its window's own check
// refuses where it has one), one text per action in turn; then each action is pressed: every
// button except the exits (a button enabled only by another one after that one), every check and
// option box, every page. Questions are answered Yes (No before a deletion). After each:
// - nothing read the refused field's raw text or wrote over it (the trap, for every action),
// - every other field's text and enabling is as before (check and option boxes enable and disable
//   other fields by design: for them only the texts are compared; `kLadenOderLeeren` and
//   `kNachEntwurf` list the actions that load, fill or empty fields by design, and which),
// - the refused field still shows its text and does not take it; a check or option box neither
//   greys nor hides it,
// - the databases, the working directory's files and the print double (every print control's sent
//   jobs and pages, and the list prints) are as before: an action that stored, wrote or printed
//   ran on the refused field, whether or not a message box named it,
// - every box names its field ("Dieses Feld" names none), one action shows one box of a field, and
//   after the box that named the field the next key lands at the end of its text and nowhere else.
// A field with a refusal of the window's own check: the second Tab, a click into another field and a
// page tab go where sent. The employee window with a typed change asks before it closes.
// A control run presses each action with right texts in the fields (the text the program set, typed
// anew into one field after the other): each window must do its work (store, write or print) there,
// so that its output checks can fail; an action that did its work there, pressed with a refused
// field, names the field or does its work, never nothing without a word (so that an action whose
// field check is taken out fails the walk). What the walk cannot reach (a window, a field, an
// action) is a finding. Findings still present stand in `kBekannteBefunde`, what the walk cannot
// reach yet in `kNichtErreicht`, each with its reason. The windows are dealt out to parts
// (`kTeile`), each a CTest entry of its own (tests/CMakeLists.txt).
#include "Rundgang.h"

#include "../print/Druckliste.h"
#include "Testdienstnehmer.h"

#include "Formulare/Feldwert.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Steuerelemente/OrvDrucker.h"
#include "Steuerelemente/OrvScrollListe.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "monthend/Ueberweisungsvorgaben.h"
#include "payroll/NettoBruttoEingaben.h"
#include "platform/Feldfalle.h"
#include "platform/FlexGrid.h"
#include "print/Fenster/frmDrucke.h"
#include "socialinsurance/Fenster/frmAvisoMeldungen.h"
#include "socialinsurance/Fenster/frmAvisomeldungenBearbeiten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QPointer>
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
#include <map>
#include <optional>
#include <set>

#include <sys/stat.h>

namespace {

using namespace rundgang;

// The windows with many fields and actions walk their fields in slices, each slice a part of its
// own (field k in slice k mod n); the other windows are dealt out to `kLeichteTeile` parts.
const struct {
    const char* fenster;
    int scheiben;
} kGrosseFenster[] = {{"frmStammdaten", 8}, {"frmAbrechnung", 6}, {"frmAbrechnung_Bis_06_2008", 5}};
constexpr int kLeichteTeile = 8;
constexpr int kTeile = 8 + 6 + 5 + kLeichteTeile;  // as tests/CMakeLists.txt registers them

struct Arbeit {
    QString fenster;
    int scheibe = 0, scheiben = 1;
};

// The work of a part.
std::vector<Arbeit> arbeitVon(const QStringList& namen, int teil)
{
    std::vector<Arbeit> aus;
    int grosse = 0, leichte = 0;
    for (const QString& name : namen) {
        int scheiben = 0;
        for (const auto& g : kGrosseFenster)
            if (name.compare(QString::fromUtf8(g.fenster), Qt::CaseInsensitive) == 0)
                scheiben = g.scheiben;
        if (scheiben == 0) {
            if (kTeile - kLeichteTeile + leichte++ % kLeichteTeile == teil)
                aus.push_back({name, 0, 1});
            continue;
        }
        for (int s = 0; s < scheiben; ++s)
            if (grosse++ == teil)
                aus.push_back({name, s, scheiben});
    }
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
    {"frmNettoBrutto", "cmdLöschen", ".*", Entwurf::Laedt, ".*", "empties the entries"},
    {"frmAbrechnung", "chkUmfang", ".*", Entwurf::Laedt, ".*", "empties the regular pay's fields: only the special payments are run"},
    {"frmAbrechnung_Bis_06_2008", "chkUmfang", ".*", Entwurf::Laedt, ".*", "empties the regular pay's fields: only the special payments are run"},
    {"*", "cmdLaufwerkVerzeichnis", ".*", Entwurf::Laedt, ".*", "opens the folder window: the window waits, locked, until it is closed"},
    {"frmFirmenstammdaten", "chkGemeinde2", ".*", Entwurf::Laedt, "^(txtGemeinde.*|cboGemeinde.*)$",
     "shows the other municipality's lines in the municipality's fields"},
    {"frmBemessungenGemeinde", "chkGanzesJahr", "^txt(Angestellte|Arbeiter)$", Entwurf::Laedt, ".*",
     "sets the months to the whole year; the bases typed for a change are read by the print and the change alone"},
    {"frmBuchungsbeleg", "tabBuchen", ".*", Entwurf::Laedt, "^txt(Ordner|Datei.*)$", "proposes the file name of the page's group of employees"},
    {"frmBuchungsbeleg", "optBeistrich", ".*", Entwurf::Unabhaengig, "", "stores the file's separator, the box's own setting"},
    {"frmBuchungsbeleg", "optTabulator", ".*", Entwurf::Unabhaengig, "", "stores the file's separator, the box's own setting"},
    {"frmBuchungsbeleg", "optFixeDatensatzlänge", ".*", Entwurf::Unabhaengig, "", "stores the file's separator, the box's own setting"},
    {"frmBuchungsbeleg", "chkZweiterBuchungsbeleg", ".*", Entwurf::Unabhaengig, "", "stores the box's own setting"},
    {"frmBuchungsbeleg", "cmdSpeichernLA", "^txt(Lohnart\\d*|Kontonummer|SollHaben|Buchungstext|Ordner)$", Entwurf::Unabhaengig, "",
     "stores the levy grid, which none of the posting line's fields feed"},
    {"frmBemessungenFinanzamt", "chkAbändern", ".*", Entwurf::Laedt, "^txtVon(Finanzamt|Steuernummer)$",
     "shows the stored tax office and tax number as the change's \"from\""},
    {"frmBemessungenGemeinde", "chkAbändern", ".*", Entwurf::Laedt, "^txtVon(Kontonummer|PLZ)$",
     "shows the chosen municipality's account and postcode as the change's \"from\""},
    {"frmBemessungenGemeinde", "chkLehrlinge", ".*", Entwurf::Laedt, "^txt(Kontonummer|PLZ)$",
     "shows the chosen municipality's account and postcode for the apprentices' bases"},
    {"frmLohnzettel", "cmdErstellen", "^txtAnzahlAusdrucke$", Entwurf::Unabhaengig, "",
     "shows the chosen employee's slip on the screen; the number of copies is read by the print alone"},
    {"frmLohnkontendruck", "cmdDatenausgeben", "^txtAnzahlAusdrucke$", Entwurf::Unabhaengig, "",
     "writes the marked accounts' data; the number of copies is read by the print alone"},
    {"frmUeberweisung", "cmdÜberweisungslisteDrucken", "^txtMonat$", Entwurf::Unabhaengig, "",
     "prints the list read for its month, which the list does not show; the month field is read when a list is read"},
    {"frmUeberweisung", "cmdAusgeben", "^txtMonat$", Entwurf::Unabhaengig, "",
     "writes the file of the list read for its month; the month field is read when a list is read"},
    {"frmBeitragsnachweis", "cmdDrucken", "^txtMonat$", Entwurf::Unabhaengig, "",
     "prints the statement read for the payroll month; the month field is the correction page's, read by its receipt"},
    {"frmAvisomeldungenBearbeiten", "chkFallweiseBeschaeftigt", ".*", Entwurf::Laedt, "^txtFallweise_Beschaeftigungstage$",
     "unticked, empties and greys the working days, which only a casual employment has"},
    {"frmKrankenscheine", "tabKrankenscheine Seite 'Dienstnehmer'", ".*", Entwurf::Laedt, "^(txtZuname|txtFür[1-8]|txtVersNr[1-8])$",
     "starts the next employee: the search is emptied, the persons' lines are stored and emptied (a refused text among them, or a "
     "refused holiday date, is named first and stays)"},
    {"frmKrankenscheine", "cmdVormerken", "^(txtMonatListe|txtQuartalListe|txtMonat2|txtBetrag[0-3]|txtRandLinks|txtRandOben)$",
     Entwurf::Unabhaengig, "",
     "notes the ticked notes with the month, quarter, date, persons and holiday of its own page, which it asks, and moves on to the "
     "next employee; the list's month and quarter, the fees and the margins are read by the list, the fee file and the notes' print"},
    {"frmKrankenscheine", "cmdListeDrucken",
     "^(txtMonat|txtQuartal|txtAusstellungsdatum|txtUrlaubskrankenschein(Von|Bis)|txtVersNr[1-8]|txtRandLinks|txtRandOben|txtMonat2|txtBetrag[0-3])$",
     Entwurf::Unabhaengig, "",
     "prints the issued notes read for the list's quarter and month, which it asks; the note's lines, the fees and the notes' margins "
     "are not on the list"},
    {"frmLohnarten", "cmdDrucken", ".*", Entwurf::Unabhaengig, "", "prints the pay-type catalogue as it is stored"},
    {"frmLohnarten", "cmdDruckenOrvBeispiele", ".*", Entwurf::Unabhaengig, "", "prints the catalogue of examples as it is stored"},
};

// Actions enabled as the window opens that do their work only after another one (the accounts to
// print marked first), and those that wait for a page's computation rather than a button: the step
// before each, pressed as `vorschritteSuchen` presses the steps it finds. The window, the action's
// control, the step's name as the walk names it (its start), and why.
const struct {
    const char* fenster;
    const char* aktion;
    const char* schritt;
    const char* grund;
} kSchritteDavor[] = {
    {"frmLohnkontendruck", "cmdDrucken", "optJa ", "prints the accounts marked 'drucken Ja' only"},
    {"frmLohnkontendruck", "cmdDatenausgeben", "optJa ", "writes the accounts marked 'drucken Ja' only"},
    {"frmNettoBrutto", "cmdDrucken", "tabNB Seite 'Bruttoermittlung'", "is enabled by the computation the page runs"},
    {"frmKrankenscheine", "cmdVormerken", "chkK0", "notes the sick notes ticked: the employee's own first"},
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
const std::vector<Befund> kBekannteBefunde = {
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
    {"frmAuswahlInternet", Luecke::Felder, "the links to the portals: text fields and buttons"},
    {"frmFinanzOnline", Luecke::Felder, "the portal's access data: text fields"},
    {"frmProgrammbeschreibung", Luecke::Felder, "the program description: pages and prints"},
    {"frmDatenExportierenOrvPexa", Luecke::Felder, "the export: a file name, no number field"},
    {"frmVerzeichnis", Luecke::Felder, "the folder chooser: a path"},
    // Windows whose number, amount or date fields are hidden or greyed in every state the walk makes.
    {"frmArbeitsUndEntgeltbestaetigung", Luecke::Felder, "its dates and amounts wait for a confirmation begun (not made yet)"},
    {"frmArbeitsbescheinigungen", Luecke::Felder, "its dates wait for a certificate begun (not made yet)"},
    {"frmDZLohnbest", Luecke::Felder, "its dates and months wait for a confirmation begun (not made yet)"},
    {"frmJahressummen", Luecke::Felder, "its amount and date wait for a list read for a chosen employee (not made yet)"},
    {"frmListen", Luecke::Felder, "its date waits for a list chosen on a later page (not made yet)"},
    {"frmLohnkonto", Luecke::Felder, "its number fields wait for an account chosen (not made yet)"},
    {"frmStammdatenNeu", Luecke::Felder, "its numbers wait for a renumbering begun (not made yet)"},
    // Actions enabled only after a step the walk does not take (a list read for a period, a row
    // double-clicked, a run stored, a record chosen in a second list).
    {"frmAbrechnung", Luecke::Aktionen, "the print page's and the run's options wait for stored runs; the EPreis field for a quantity"},
    {"frmAbrechnung_Bis_06_2008", Luecke::Aktionen, "as the run window: they wait for stored runs"},
    {"frmBeitragsnachweis", Luecke::Aktionen, "its pages and files wait for a statement made and a correction begun"},
    {"frmBemessungenFinanzamt", Luecke::Aktionen, "the change and its print wait for a change enabled on a chosen office"},
    {"frmBemessungenGemeinde", Luecke::Aktionen, "the change waits for a municipality double-clicked"},
    {"frmBemessungenKrK", Luecke::Aktionen, "its pages wait for an insurer chosen"},
    {"frmBuchungsbeleg", Luecke::Aktionen, "its pages and the example's buttons wait for a voucher read"},
    {"frmDatenverarbeiter", Luecke::Aktionen, "its data page waits for a processor chosen"},
    {"frmDienstgeberabgabeerklaerung", Luecke::Aktionen, "its print waits for a declaration read"},
    {"frmFirmenstammdaten", Luecke::Aktionen, "the cost-centre page and the insurer's OK wait for an insurer chosen"},
    {"frmKostenRechnen", Luecke::Aktionen, "its pages and output wait for a computation run"},
    {"frmKrankenkasse", Luecke::Aktionen,
     "its walked fields lie on the pages 'Meldungen' and 'Vorgemerkte Meldungen', which are in front whenever one is refused; the "
     "content page and its print follow a double-clicked row, and going to the fields' page greys the content page again"},
    {"frmLohnarten", Luecke::Aktionen, "the follow-up pay type's options and the saves wait for a pay type chosen"},
    {"frmLohnkontendruck", Luecke::Aktionen, "its print page waits for accounts chosen"},
    {"frmLohnzettel", Luecke::Aktionen, "its pages wait for a slip shown"},
    {"frmMonatJahrBetrieb", Luecke::Aktionen, "the current month's page is in front as it opens"},
    {"frmNettoBrutto", Luecke::Aktionen, "the entry page is in front as it opens"},
    {"frmOrdner", Luecke::Aktionen,
     "opened as the administrator's login: the folder, restore and printer pages are hidden; the users' rights, save and "
     "deletion wait for a user double-clicked, the copy for two saved directories, the folder's deletion for one double-clicked"},
    {"frmStammdaten", Luecke::Aktionen, "the apprentice, relatives, re-entry and print-page actions wait for such an employee"},
    {"frmUeberweisung", Luecke::Aktionen, "its page tabs and the \"vermerken\" buttons, once the list is read (not looked into yet)"},
    {"frmZeiten", Luecke::Aktionen, "the day fields, the pages and the settings wait for an employee's times"},
    // Control runs that do no work with the texts the program set.
    {"frmArbeitsUndEntgeltbestaetigung", Luecke::Kontrolle, "no confirmation begun"},
    {"frmArbeitsbescheinigungen", Luecke::Kontrolle, "no certificate begun"},
    {"frmArbeitsstaetteBearbeiten", Luecke::Kontrolle, "its save stores nothing with the texts the program set (not looked into yet)"},
    {"frmAuswahlInternet", Luecke::Kontrolle, "opens links only"},
    {"frmBGNundLohnzettel", Luecke::Kontrolle, "its files wait for the year's data sent"},
    {"frmBemessungenFinanzamt", Luecke::Kontrolle, "its change and print are not reached"},
    {"frmBemessungenGemeinde", Luecke::Kontrolle, "its change is not reached"},
    {"frmDienstgeberabgabeerklaerung", Luecke::Kontrolle, "its print is not reached"},
    {"frmFinanzOnline", Luecke::Kontrolle, "stores access data only where typed anew (not looked into yet)"},
    {"frmLohnkonto", Luecke::Kontrolle, "no account chosen"},
    {"frmOriginalKopie", Luecke::Kontrolle, "a choice for another window's print"},
    {"frmStammdaten", Luecke::Kontrolle, "its save stores nothing with the texts the program set in the slice that runs the control (not looked into yet)"},
    {"frmStammdatenNeu", Luecke::Kontrolle, "no renumbering begun"},
    {"frmVerzeichnis", Luecke::Kontrolle, "chooses a path for another window"},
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
};

// A date field's refused texts: a letter in it, and the dates the calendar does not have.
std::vector<Eingabe::Text> datumstexte()
{
    std::vector<Eingabe::Text> aus{{kDatum}};
    for (const QString& d : kUnmoeglicheDaten)
        aus.push_back({d});
    return aus;
}

enum class Aktionsart { Knopf, Kaestchen, Seite };
struct Aktion {
    QString schluessel;
    QString name;
    Aktionsart art = Aktionsart::Knopf;
    int seite = -1;
};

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

// The databases' files by their size and time of change (to the nanosecond): what a write leaves,
// read at every action without reading the files.
QByteArray datenstempel()
{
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

// A modal dialog an action opened (a table to choose from, a file dialog) is closed unanswered, as
// a clerk cancels it; its name is kept.
QStringList* gDialoge = nullptr;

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
        gDialoge = &m_dialoge;
        m_waechter = new QTimer;
        m_waechter->setInterval(20);
        QObject::connect(m_waechter, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                if (gDialoge)
                    *gDialoge << (m->objectName().isEmpty() ? m->windowTitle() : m->objectName());
                if (auto* d = qobject_cast<QDialog*>(m))
                    d->reject();
                else
                    m->close();
            }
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
        gDialoge = nullptr;
        Rundgangbasis::TearDown();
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
            if (auto* zuname = m_w->findChild<OrvTextBox*>(QStringLiteral("txtZuname"))) {
                tippen(zuname, QStringLiteral("Rundgang"));
                QTest::keyClick(zuname->Text1(), Qt::Key_Return);
                warten();
                warten();
            }
        }
        zustandHerstellen(name);
        m_texte.clear();
        return m_w;
    }
    // Windows whose fields and actions wait for a step the clerk takes first (a confirmation begun,
    // an account chosen, a list read for a period): the step, taken after the window opened and
    // employee 1 was loaded, each in a member function of its own, and why.
    struct Zustand {
        const char* fenster;
        void (AktionenRundgangTest::*herstellen)(QWidget* w);
        const char* grund;
    };
    static const std::vector<Zustand>& zustaende()
    {
        static const std::vector<Zustand> z = {
            {"frmAvisoMeldungen", &AktionenRundgangTest::zustandAvisoMeldungen, "a person announced, chosen in the list"},
            {"frmAvisomeldungenBearbeiten", &AktionenRundgangTest::zustandAvisoBearbeiten,
             "the announced person read for editing, as the list's \"Bearbeiten\" opens it"},
            {"frmKrankenkasse", &AktionenRundgangTest::zustandKrankenkasse, "a notice queued: the announced person's registration"},
            {"frmKrankenscheine", &AktionenRundgangTest::zustandKrankenscheine, "the employee's spouse and seven children with their numbers"},
        };
        return z;
    }
    void zustandHerstellen(const QString& name)
    {
        for (const auto& z : zustaende())
            if (m_w && name == QString::fromUtf8(z.fenster))
                (this->*z.herstellen)(m_w);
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
    QWidget* bereitFuer(const QString& name, const Aktion& a, const std::vector<Aktion>& alle)
    {
        QStringList kette;
        for (auto v = m_vorschritt.find(a.name); v != m_vorschritt.end() && kette.size() < 4; v = m_vorschritt.find(v->second))
            kette.prepend(v->second);
        if (kette.isEmpty())
            return bereit(name);
        fensterZu();
        if (!bereit(name))
            return nullptr;
        for (const QString& schritt : std::as_const(kette))
            for (const Aktion& b : alle)
                if (b.name == schritt && m_w)
                    if (QWidget* x = vorbereiten(m_w, b)) {
                        const auto geladen = geladeneFenster();
                        const auto oben = obersteFenster();
                        druecken(x, b);
                        aufraeumen(geladen, oben);
                    }
        m_texte.clear();
        return m_w ? m_w.data() : bereit(name);
    }
    // For each button not enabled as the window opens, the button whose press enables it, if any
    // (light windows only: their buttons are few).
    // An action a step shows (a button on a frame the step unhides) joins the window's actions
    // with that step before it.
    void vorschritteSuchen(const QString& name, std::vector<Aktion>& alle)
    {
        m_vorschritt.clear();
        for (const auto& k : kSchritteDavor)
            if (name == QString::fromUtf8(k.fenster))
                for (const Aktion& a : alle)
                    for (const Aktion& b : alle)
                        if (a.name.section(u' ', 0, 0) == QString::fromUtf8(k.aktion) && b.name.startsWith(QString::fromUtf8(k.schritt)))
                            m_vorschritt[a.name] = b.name;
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
                QWidget* x = w ? vorbereiten(w, alle[b]) : nullptr;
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
                } else if (istZeitfeld(f)) {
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
                for (int i = 0; i < t->count(); ++i) {
                    Aktion a;
                    a.schluessel = schluessel(w, t);
                    a.art = Aktionsart::Seite;
                    a.seite = i;
                    a.name = t->objectName() + QStringLiteral(" Seite '") + QString(t->tabText(i)).remove(u'&').trimmed() + u'\'';
                    aus.push_back(a);
                }
            }
        }
        return aus;
    }

    // ---- typing into a field or a cell ---------------------------------------------------------------
    // The widget that holds the text (a field's inner box, the list's editor), or none when the
    // field cannot be reached now.
    QLineEdit* eintippen(QWidget* w, const Eingabe& e, const QString& t, bool mitTab)
    {
        QWidget* x = finden(w, e.schluessel);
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
            return liste ? liste->grd()->TextMatrix(e.zeile + 1, e.spalte) : QString();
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
                m_dialoge.clear();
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

    // ---- the focus after the window's own refusal ----------------------------------------------------
    // The window's own check keeps the focus at most once: with the refused text in the field, the
    // second Tab leaves it, a click into another field goes there, a page tab shows its page, and the
    // next key lands in none of the refused field.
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
        // The second Tab.
        fensterZu();
        QWidget* w = bereit(name);
        if (!w || !eintippen(w, e, t, true))
            return {QStringLiteral("nach der eigenen Prüfung nicht erreicht")};
        if (QApplication::focusWidget() && QApplication::focusWidget() == zeileVonFeld()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            warten();
            if (QApplication::focusWidget() && QApplication::focusWidget() == zeileVonFeld())
                was << QStringLiteral("der zweite Tab bleibt im Feld");
        }
        // A click into another field of the window.
        fensterZu();
        w = bereit(name);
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
        if (!gefragt)
            return {QStringLiteral("mit einem getippten, nicht gespeicherten Zunamen ohne Frage geschlossen")};
        return {};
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
        seitenNachVorn(w, x, false);
        return sichtbarUndFrei(x) ? x : nullptr;
    }
    static void druecken(QWidget* x, const Aktion& a)
    {
        if (a.art == Aktionsart::Seite) {
            auto* t = static_cast<QTabWidget*>(x);
            const QRect r = t->tabBar()->tabRect(a.seite);
            if (t->tabBar()->rect().contains(r.center()))
                QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, r.center());
            else
                t->tabBar()->setCurrentIndex(a.seite);  // a tab scrolled out of the bar's view
        } else if (a.art == Aktionsart::Kaestchen) {
            // On the box itself, at the left, whatever the width of its caption.
            QTest::mouseClick(x, Qt::LeftButton, {}, QPoint(std::min(8, x->width() / 2), x->height() / 2));
        } else {
            QTest::mouseClick(x, Qt::LeftButton, {}, x->rect().center());
        }
        warten();
        warten();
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
        fensterZu();
        if (felder.empty() || alle.empty()) {
            // A window that opens without them waits for an employee or a row.
            m_vorstufe.insert(name);
            if ((w = bereit(name))) {
                felder = eingaben(w);
                alle = aktionen(w);
            }
            fensterZu();
        }
        if (felder.empty() || alle.empty()) {
            if (arbeit.scheibe == 0) {
                m_fehler << name + QStringLiteral(": nicht erreicht: %1 Felder, %2 Aktionen").arg(felder.size()).arg(alle.size());
                if (!alle.empty()) {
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
        if (arbeit.scheiben == 1)
            vorschritteSuchen(name, alle);
        QElapsedTimer uhr;
        uhr.start();
        // Only the fields of this slice (their place in the window's order kept).
        for (size_t k = 0; k < felder.size(); ++k)
            if (int(k) % arbeit.scheiben == arbeit.scheibe) {
                std::vector<Eingabe> eine{felder[k]};
                eigenePruefungSuchen(name, eine);
                felder[k] = eine.front();
            }
        fensterZu();
        const int eigene = int(std::count_if(felder.begin(), felder.end(), [](const Eingabe& e) { return e.texte.back().mitTab; }));
        const int gedruecktVorher = m_gedrueckt;
        QSet<QString> genommen;
        for (size_t k = 0; k < felder.size(); ++k) {
            if (int(k) % arbeit.scheiben != arbeit.scheibe)
                continue;
            // Each field from the window as it opens: no field refused before stands in it.
            fensterZu();
            const Eingabe& e = felder[k];
            for (size_t i = 0; i < alle.size(); ++i) {
                const Aktion& a = alle[i];
                const Eingabe::Text& t = e.texte[(i + k) % e.texte.size()];
                w = bereitFuer(name, a, alle);
                if (!w)
                    return;
                QLineEdit* zeile = eintippen(w, e, t.text, t.mitTab);
                if (!zeile || !m_w) {
                    ++m_uebersprungen[QStringLiteral("Feld nicht erreicht")];
                    continue;
                }
                erreicht.insert(e.name);
                if (!verweigert(w, e)) {
                    if (!genommen.contains(e.name + t.text))
                        m_fehler << name + u'.' + e.name + QStringLiteral(": \"%1\" wird genommen").arg(t.text);
                    genommen.insert(e.name + t.text);
                    continue;
                }
                QWidget* x = vorbereiten(w, a);
                if (!x || !verweigert(w, e)) {
                    ++m_uebersprungen[x ? QStringLiteral("Feld nach dem Seitenwechsel genommen") : QStringLiteral("Aktion nicht frei")];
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
                m_dialoge.clear();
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
                // A box fills the fields of its design only; a button that loads or empties any.
                if (m_w && (!leert || a.art == Aktionsart::Kaestchen) && !unabhaengig) {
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
                // The refused field itself: its text as typed and refused; a check or option box
                // neither greys nor hides it, whatever it fills by design.
                if (m_w && (!leert || a.art == Aktionsart::Kaestchen) && (!unabhaengig || a.art == Aktionsart::Kaestchen)) {
                    if (!verweigert(m_w, e))
                        was << QStringLiteral("das Feld nimmt seinen Text nun");
                    else if (const QString z = zeigt(m_w, e); QString(z).remove(u'.') != QString(t.text).remove(u'.'))
                        was << QStringLiteral("das Feld zeigt \"%1\"").arg(z);
                    if (QWidget* f2 = finden(m_w, e.schluessel); a.art == Aktionsart::Kaestchen && f2 && !e.zelle) {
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
                if (a.art == Aktionsart::Knopf && !leert && !unabhaengig && !benannt && m_w && !gearbeitet(vorher, nachher))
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
        // The window's own refusals: the focus held once at most.
        for (size_t k = 0; k < felder.size(); ++k)
            if (int(k) % arbeit.scheiben == arbeit.scheibe && felder[k].texte.back().mitTab)
                for (const QString& f : fokusNachEigenerPruefung(name, felder[k], felder[k].texte.back().text, felder))
                    m_fehler << name + u'.' + felder[k].name + QStringLiteral(" [\"%1\" der eigenen Prüfung]: ").arg(felder[k].texte.back().text) + f;
        if (arbeit.scheibe == 0 && name == QStringLiteral("frmStammdaten"))
            for (const QString& f : schliessenFragt(name))
                m_fehler << name + QStringLiteral(": ") + f;
        if (arbeit.scheibe == 0) {
            kontrolle(name, felder, alle);
            kontrolleHatGearbeitet(name);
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
        // control, counts a large window's actions once).
        for (size_t k = 0; k < felder.size(); ++k)
            if (int(k) % arbeit.scheiben == arbeit.scheibe && !erreicht.count(felder[k].name))
                m_fehler << name + u'.' + felder[k].name + QStringLiteral(": nicht erreicht: Feld");
        for (const Aktion& a : alle)
            if (arbeit.scheibe == 0 && !m_gedrueckteAktionen.count(a.name))
                m_fehler << name + QStringLiteral(" / ") + a.name + QStringLiteral(": nicht erreicht: Aktion");
        m_gegangen << QStringLiteral("%1 %7/%8 (%2 Felder, %3 mit eigener Prüfung, %4 Aktionen, %5 gedrückt, %6 s)")
                          .arg(name)
                          .arg(felder.size())
                          .arg(eigene)
                          .arg(alle.size())
                          .arg(m_gedrueckt - gedruecktVorher)
                          .arg(double(uhr.elapsed()) / 1000.0, 0, 'f', 1)
                          .arg(arbeit.scheibe + 1)
                          .arg(arbeit.scheiben);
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
                QWidget* x = vorbereiten(w, a);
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
            // The text the program set, typed anew (an empty field is left empty: it takes that).
            QString t = zeigt(w, e);
            if (verweigert(w, e) || (!t.isEmpty() && (!eintippen(w, e, t, false) || !m_w || verweigert(w, e))))
                continue;
            QWidget* x = vorbereiten(w, a);
            if (!x) {
                // An earlier action of the control may have put the employee away (a month typed
                // anew reloads the list): once more from the window as it opens.
                fensterZu();
                w = bereitFuer(name, a, alle);
                if (!w)
                    return;
                t = zeigt(w, e);
                if (verweigert(w, e) || (!t.isEmpty() && (!eintippen(w, e, t, false) || !m_w || verweigert(w, e))))
                    continue;
                x = vorbereiten(w, a);
                if (!x)
                    continue;
            }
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
    Feldfalle::Ausloeser m_falleVorher = nullptr;
    bool m_schreibfalleVorher = false;
    QStringList m_falle;
    QStringList m_dialoge;
    QTimer* m_waechter = nullptr;
    int m_listendrucke = 0;
    int m_gedrueckt = 0;
    QStringList m_fehler;
    QStringList m_gegangen;
    QStringList m_gearbeitet;
    std::map<QString, int> m_uebersprungen;
    std::set<QString> m_gedrueckteAktionen;  // of the window walked now
    std::map<QString, QString> m_vorschritt;  // of the window walked now: action -> the one that enables it
    std::set<QString> m_vorstufe;  // windows that open without fields or actions (vorstufe)
    std::map<QString, QStringList> m_befunde;
    std::map<QString, QString> m_meldungenZu;
    std::map<QString, QStringList> m_stumm;  // of the window walked now: action -> the refused fields it neither named nor worked with
};

TEST_P(AktionenRundgangTest, JedeAktionVonJedemVerweigertenFeld)
{
    {
        // Employee 1 made from the first sample, an ordinary employee the windows can load and save.
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> z = orvtest::Musterzeile(db);
        ASSERT_TRUE(z.has_value());
        z->DNNummer = 1;
        z->Zuname = QStringLiteral("Rundgang");
        ASSERT_GT(StammdatenZeilen::Einfuegen(db, *z), 0);
        // A workplace, so that the employee window opens with its fields.
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\") VALUES (?, ?, ?)"),
                      {QStringLiteral("3100"), QStringLiteral("St. Pölten"), QStringLiteral("Hauptplatz")});
    }
    hauptfensterOeffnen();
    gMaxDNNummer = 9899;
    {
        // A month's pay account of employee 1 in firm 1, and a second firm in the year: the lists,
        // sums and declarations have a row to read and choose, and their firm filters are shown.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QString::fromUtf8("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", \"DNGruppe\", "
                                        "\"Beschäftigungsart\", \"BeschäftigungNummer\", \"BemessungKommunalsteuer\", "
                                        "\"GemeindeKontonummer\") VALUES (1, ?, ?, 1, 1, 1, 1, 2000, '1010111')"),
                      {gAbrechnungsjahr, gAbrechnungsmonat});
    }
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
    for (const Arbeit& a : arbeitVon(namen, GetParam())) {
        if (!nur.isEmpty() && !nur.contains(a.fenster, Qt::CaseInsensitive))
            continue;
        meine << a.fenster;
        fensterGehen(a);
    }
    std::cout << "[ RUNDGANG ] Teil " << GetParam() << ": " << meine.join(u' ').toStdString() << "\n  gegangen: "
              << m_gegangen.join(QStringLiteral("\n    ")).toStdString() << "\n  " << m_gedrueckt << " Aktionen gedrückt;";
    for (const auto& [grund, n] : m_uebersprungen)
        std::cout << " " << n << " x " << grund.toStdString() << ";";
    std::cout << " Kontrolle arbeitete: "
              << m_gearbeitet.join(QStringLiteral(", ")).toStdString() << std::endl;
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

} // namespace
