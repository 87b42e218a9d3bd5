// Every way out of every registered window, after the clerk typed: per window and per page one
// input field (the first on the page that takes a right text of its kind: a number, an amount, a
// date of the payroll month, a time, a word), one text pane (a word written at its end) and one
// grid cell (the first whose click brings the window's editor over it) get that text, its page
// chosen by its tab and the text typed as a clerk types it and not left; then each way out - the
// frame's close box, Esc, F4, the program's end (which closes each window as
// frmInhalt::alleFensterSchliessen does, through Fensterverwaltung::Entladen) - is taken
// with every question answered "Abbrechen" or "Nein" (stay). Afterwards one of these holds:
// - a question came (the window asked before the typed text could go),
// - the text stands: the window is still open and the field shows what was typed (a number field
//   padded with zeros on leaving, as its rule pads it, shows it too),
// - the window and the way are in `kVorgeschrieben`, a way its own rules let go without a question
//   (docs/Regeln.md mirrors that table); fields that hold no record (`kKeineEingabe`, with why)
//   are not walked.
// Anything else is a close that dropped typed input without asking, and fails the walk. Every box
// is answered as a modal box answers it: it takes the activation while it is up (orvtest::WieModal),
// so a step that waits for a focus event fails here as it fails the clerk. The windows are dealt out
// to `kTeile` parts.
#include "ModalerKasten.h"
#include "Rundgang.h"
#include "Titelleiste.h"

#include "Formulare/OrvFormular.h"
#include "Steuerelemente/Eingabezeile.h"
#include "platform/FlexGrid.h"
#include "platform/Zellverweigerung.h"
#include "Formulare/Satzfenster.h"
#include "../masterdata/ZeitenTestdienstnehmer.h"
#include "Testdienstnehmer.h"
#include "data/Datenbank.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace rundgang;

constexpr int kTeile = 2;  // as tests/CMakeLists.txt registers them

// What a window's walk costs beside an ordinary window's (1, about a twentieth of a second alone), as
// the parts' lines "gegangen: … s" show it: the heavy ones, so that no part holds two of them while another holds none. When a part
// takes more than twice the median part, its heaviest window's weight is set anew here.
const struct {
    const char* fenster;
    double gewicht;
} kGewichte[] = {
    {"frmStammdaten", 100},      {"frmAbrechnung", 34},     {"frmAbrechnung_Bis_06_2008", 34}, {"frmFirmenstammdaten", 28},
    {"frmZeiten", 14},           {"frmKrankenscheine", 14}, {"frmBuchungsbeleg", 14},          {"frmArbeitsbescheinigungen", 8},
    {"frmUeberweisung", 4},      {"frmOrdner", 4},          {"frmLohnarten", 4},               {"frmBemessungenGemeinde", 4},
    {"frmBeitragsnachweis", 4},  {"frmNettoBrutto", 2},     {"frmListen", 2},                  {"frmKrankenkasse", 2},
    {"frmDienstgeberabgabeerklaerung", 2},
};

double gewichtVon(const QString& fenster)
{
    for (const auto& g : kGewichte)
        if (fenster == QString::fromUtf8(g.fenster))
            return g.gewicht;
    return 1;
}

// The windows of part `teil`: dealt by weight, the heaviest first, each to the part that holds least
// so far (in the order of the registration within a part).
QStringList fensterVon(const QStringList& namen, int teil)
{
    std::vector<int> reihe(size_t(namen.size()));
    std::iota(reihe.begin(), reihe.end(), 0);
    std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) { return gewichtVon(namen[a]) > gewichtVon(namen[b]); });
    std::vector<double> last(kTeile, 0);
    std::vector<int> teilVon(size_t(namen.size()), 0);
    for (const int i : reihe) {
        const auto leichtester = std::min_element(last.begin(), last.end());
        teilVon[size_t(i)] = int(leichtester - last.begin());
        *leichtester += gewichtVon(namen[i]);
    }
    QStringList aus;
    for (int i = 0; i < namen.size(); ++i)
        if (teilVon[size_t(i)] == teil)
            aus << namen[i];
    return aus;
}

enum class Weg { Schliessfeld, Esc, F4, Programmende };
const Weg kWege[] = {Weg::Schliessfeld, Weg::Esc, Weg::F4, Weg::Programmende};

const char* wegname(Weg w)
{
    switch (w) {
    case Weg::Schliessfeld: return "Schliessfeld";
    case Weg::Esc: return "Esc";
    case Weg::F4: return "F4";
    case Weg::Programmende: return "Programmende";
    }
    return "";
}

// The ways out a window's own rules prescribe to go without a question (they drop what was typed as
// the window says, or store it), by window and way ("*": every way), with the window's words. The
// table of docs/Regeln.md ("Ways out that go without a question") lists the same.
struct Vorschrift {
    const char* fenster;
    const char* weg;
    const char* seite;  // the page the field lies on ("": any)
    bool speichert;     // the way stores what was typed: the databases must have changed
    const char* grund;
};
const Vorschrift kVorgeschrieben[] = {
    {"frmStammdaten", "Esc", "", false, "\"Abbrechen (ESC)\": the clerk's explicit drop of the employee shown"},
    {"frmZeiten", "Esc", "", false, "\"Eingabe / Korrektur abbrechen: ESC betätigen\": Esc drops the line as the label says"},
    {"frmFirmenstammdaten", "Schliessfeld", "", true, "the firm window saves when it is closed other than by its buttons"},
    {"frmFirmenstammdaten", "F4", "", true, "F4 closes as the close box does, which saves"},
    {"frmFirmenstammdaten", "Programmende", "", true, "the program's end closes as the close box does, which saves"},
    {"frmFirmenstammdaten", "Esc", "tabFStamm/0", false,
     "on the first page (\"Dienstgeber\") Esc is the second Esc: it cancels without saving, as \"&abbrechen\" does"},
    {"frmLohnarten", "Esc", "tabLohnarten/2", false,
     "Esc on the page \"Folgelohnarten\" resets the panel as \"&Abbrechen\" does: the composition goes without a question"},
    {"frmNotizen", "*", "", true, "the note pad stores its notes when it closes, by every way (Esc closes it)"},
    {"frmAvisomeldungenBearbeiten", "Esc", "", false,
     "Esc closes as \"Abbrechen\" does: nothing is saved and nothing is asked"},
    {"frmKrankenscheine", "Schliessfeld", "tabKrankenscheine/1", false,
     "closing from the page \"Ausgabe\" stores the persons, as leaving the page does"},
    {"frmKrankenscheine", "Programmende", "tabKrankenscheine/1", false,
     "the program's end closes as the close box does, which stores the persons"},
    {"frmKrankenscheine", "Esc", "tabKrankenscheine/1", false,
     "Esc on \"Ausgabe\" goes to the search page, which stores the persons and starts the next employee"},
    {"frmKrankenscheine", "F4", "tabKrankenscheine/1", false, "F4 on \"Ausgabe\" goes to the search page, as Esc does"},
    {"frmKrankenscheine", "Schliessfeld", "tabKrankenscheine/2", false,
     "closing writes the window's settings (the employer's line on \"Vorgaben / Inf.\") as they stand"},
    {"frmKrankenscheine", "Programmende", "tabKrankenscheine/2", false, "the program's end closes as the close box does"},
    {"frmKrankenscheine", "Schliessfeld", "tabKrankenscheine/3", false, "closing writes the fee amounts file as the amounts stand"},
    {"frmKrankenscheine", "Programmende", "tabKrankenscheine/3", false, "the program's end closes as the close box does"},
};

// The line of `kVorgeschrieben` for the window, way and page, if any.
const Vorschrift* vorgeschrieben(const QString& fenster, Weg weg, const QString& seite)
{
    for (const auto& v : kVorgeschrieben)
        if (fenster.compare(QString::fromUtf8(v.fenster), Qt::CaseInsensitive) == 0
            && (QString::fromUtf8(v.weg) == QStringLiteral("*") || QString::fromUtf8(v.weg) == QString::fromUtf8(wegname(weg)))
            && (!*v.seite || seite == QString::fromUtf8(v.seite)))
            return &v;
    return nullptr;
}

// Fields that hold no record: they choose what an action prints, lists, sends, computes or looks up
// (a month, a range, a search, a key typed and not yet taken), and no step of the window keeps what
// is typed there, so no way out has anything to drop. By a pattern over the windows' names and one
// over the fields' names, each with why.
const struct {
    const char* fenster;
    const char* felder;
    const char* grund;
} kKeineEingabe[] = {
    // The key field of a record window: a number typed there names no record until the window's
    // step loads it (the record walk, SatzRundgangTest, holds the actions to the record loaded).
    {"frmStammdaten", "txtDNNummer", "the employee's number, typed and not yet taken, names no record"},
    {"frmZeiten", "txtDNNummer", "the employee's number, typed and not yet taken, names no record"},
    {"frmZeiten", "txtVonTag|txtBisTag",
     "the days of a new line are what the window proposes and completes on leaving: a line is typed once it has a pay type, a "
     "quantity or a cost unit (the pay type is walked)"},
    {"frmLohnarten", "txtLohnart|txtÜbernehmeLohnart", "the pay type to show, and the one to take over from: chosen, not kept"},
    {"frmLohnarten", "txtFolgelohnart|txtAnzahlMonate",
     "the follow-up pay type's number and months choose what \"Zusammenstellen\" composes; the composition it loads is the "
     "input, asked about at every way out"},
    {"frmBuchungsbeleg", "txtLohnart|txtOrdner", "the pay type whose line the editor loads, the folder whose mask is taken over: chosen, not kept"},
    // The employee searched by name, whom the window's step then loads or lists.
    {"frmAbrechnung|frmAbrechnung_Bis_06_2008|frmArbeitsUndEntgeltbestaetigung|frmArbeitsbescheinigungen|frmDZLohnbest|frmLohnkonto|frmKrankenscheine",
     "txtZuname", "the name searched chooses the employee the window's step loads"},
    // The month or range an action works on.
    {"frmAbrechnung|frmAbrechnung_Bis_06_2008|frmBeitragsnachweis|frmMonatJahrBetrieb|frmUeberweisung|frmZeiten", "txtMonat",
     "the month the window's step reads or the dialog's OK takes"},
    {"frmBemessungenFinanzamt|frmBemessungenGemeinde|frmBemessungenKrK|frmDienstgeberabgabeerklaerung|frmKostenRechnen",
     "txtVonMonat", "the first month of the range the list shows"},
    {"frmKrankenscheine", "txtMonat2|txtMonatListe|txtQuartalListe|txtRandLinks|txtRandOben",
     "the month or quarter of a print or list and the print's margins: they choose how the action prints"},
    {"frmBemessungenFinanzamt|frmBemessungenGemeinde|frmBemessungenKrK|frmDienstgeberabgabeerklaerung|frmKostenRechnen|frmLohnkontendruck",
     "txtVonMonat|txtBisMonat", "the months of the range the list shows or prints"},
    // Where and how an output goes.
    {"frmDatenExportierenOrvPexa|frmKommunalsteuererklaerungenSammeln|frmListen|frmKostenRechnen|frmKrankenkasse", "txtVerzeichnis",
     "the folder the output goes into"},
    {"frmJahressummen|frmKostenRechnen|frmKrankenkasse|frmLohnkontendruck|frmListen", "txtDateiname", "the file the output goes into"},
    {"frmKommunalsteuererklaerungenSammeln", "txtSendedatum", "the sending date the files made now carry"},
    {"frmUeberweisung", "txtZeile", "the number of the bank line the fields beside it edit: it chooses the line, asked about when another goes"},
    {"frmUeberweisung", "txtAusstellungsdatum|txtAbbuchungsdatum|txtVerwendungszweck",
     "the issue and debit dates and the reference the transfers made now carry"},
    {"frmAuswahlInternet", "txtVerschlüsselung", "the key of the download"},
    {"frmNettoBrutto", ".*", "the entries the computation starts from: they are kept by the computation, the window's step"},
    {"frmKrankenkasse", "txtErstelldatum|txtErstellzeit", "the creation date and time the notices made now carry"},
    {"frmDZLohnbest", "txtSteuerung", "a stop of the focus that hands it on to the next field: it holds no text"},
    {"frmLohnkontendruck|frmLohnzettel", "txtAnzahlAusdrucke", "the number of copies printed"},
    {"frmVerzeichnis", "txt", "the folder chosen, taken by its OK"},
    // Logins and searches.
    {"frmFinanzOnline", "txtTeilnehmerID|txtBenutzerID|txtPINCode", "the portal's login: its ids are kept when the clerk logs in with them"},
    {"frmOrdner", "txtSchutzwort", "the password of the login"},
    {"frmOrdner", "txtQuelleArbeitsverzeichnis|txtZielArbeitsverzeichnis", "the working directories \"Kopieren\" copies from and to"},
    {"frmOrdner", "txtNummerBenutzerAdministrator", "the number of the user the page shows: it chooses him"},
    {"frmOrdner", "txtGeneralschluessel", "the master key, a password taken only by \"Generalschlüssel festlegen\""},
    {"frmAuswahlInternet", "txtSchutzwort", "the password of the download"},
    {"frmProgrammbeschreibung", "txtSuche", "a search in the help texts"},
};

// What the clerk gives before a window's record is open to typing, after a window of one record
// (`Satzfenster`) has employee 1 loaded through its key field: the record's number in a window that
// chooses it otherwise, the month a window asks for next. The field, the text typed there (empty:
// the one it shows taken), left by Tab as the clerk leaves it, in this order; or a list of records,
// its first row double-clicked; or a choice or button, pressed by its key.
const struct {
    const char* fenster;
    const char* feld;
    const char* text;
} kLaden[] = {
    {"frmLohnarten", "txtLohnart", "1"},
    // The month the times window shows, taken by Tab: the employee typed into "DN-Nr." is loaded
    // as the focus enters the line.
    {"frmZeiten", "txtMonat", ""},
    // The employee a window of his certificates, confirmations or account loads: the first of its
    // list double-clicked.
    {"frmArbeitsbescheinigungen", "fgrDN", ""},
    {"frmArbeitsUndEntgeltbestaetigung", "fgrDN", ""},
    {"frmArbeitsUndEntgeltbestaetigung", "optFürKrankengeld", ""},
    {"frmArbeitsUndEntgeltbestaetigung", "cmdWeiter", ""},
    {"frmDZLohnbest", "fgrDN", ""},
    {"frmLohnkonto", "fgrDN", ""},
    // The bank line the fields of "Vorgaben" edit, chosen by its number (its page chosen first).
    {"frmUeberweisung", "txtZeile", "1"},
};

// Further records a window of one record loads after employee 1, for the pages that stay locked
// for him, each with the clerk's step that opens them: the record's key, a field whose page is
// brought to the front, and a field given its text anew as it stands stored (so that nothing is
// changed), left by Tab.
const struct {
    const char* fenster;
    const char* schluessel;
    const char* seite;
    const char* feld;
    const char* text;
    const char* warum;
} kWeitereSaetze[] = {
    {"frmStammdaten", "3", "txtSVBemessungAnmeldung", "txtAustrittsdatum", "31.01.2010",
     "employee 3 leaves in the payroll month: his exit date gone over with the notices page in front opens \"Abmeldung\""},
};

QStringList saetzeVon(const QString& fenster)
{
    QStringList aus{QStringLiteral("1")};
    for (const auto& k : kWeitereSaetze)
        if (fenster.compare(QString::fromUtf8(k.fenster), Qt::CaseInsensitive) == 0)
            aus << QString::fromUtf8(k.schluessel);
    return aus;
}

bool keineEingabe(const QString& fenster, const QString& feld)
{
    for (const auto& k : kKeineEingabe)
        if (QRegularExpression(QStringLiteral("^(?:") + QString::fromUtf8(k.fenster) + QStringLiteral(")$")).match(fenster).hasMatch()
            && QRegularExpression(QStringLiteral("^(?:") + QString::fromUtf8(k.felder) + QStringLiteral(")$")).match(feld).hasMatch())
            return true;
    return false;
}

// Ways out that still drop typed input without a question, each with why (printed, not failed): a
// pattern over the finding's line ("window [page] field "text" / way: ...").
// None are left: every window the walk met asks, keeps the text or goes by its rules.
struct BekannterBefund {
    const char* befund;
    const char* grund;
};
const std::vector<BekannterBefund> kBekannteBefunde;

std::optional<QString> bekannterBefund(const QString& befund)
{
    for (const auto& b : kBekannteBefunde)
        if (QRegularExpression(QString::fromUtf8(b.befund)).match(befund).hasMatch())
            return QString::fromUtf8(b.befund) + QStringLiteral(" (") + QString::fromUtf8(b.grund) + u')';
    return std::nullopt;
}

// Right texts of the field's kind, in the order tried: the first that differs from what the field
// shows and that the field takes is typed.
QStringList rechteTexte(OrvTextBox* f)
{
    if (istDatumsfeld(f))
        return {QStringLiteral("15.03.2010"), QStringLiteral("16.03.2010")};
    if (istZeitfeld(f))
        return {QStringLiteral("8:30"), QStringLiteral("9:30")};
    std::optional<double> hoechst;
    if (istBetragsfeld(f, &hoechst))
        return {QStringLiteral("1,00"), QStringLiteral("2,00")};
    if (istNummernfeld(f))
        return {QStringLiteral("1"), QStringLiteral("2")};
    return {QStringLiteral("Abc"), QStringLiteral("Abd")};
}

// The pages of the window's tab controls a field lies on, the outer first; empty for none.
QString seiteVon(QWidget* w, QWidget* f, bool* frei)
{
    QStringList seiten;
    *frei = true;
    for (QWidget* p = f; p && p != w; p = p->parentWidget()) {
        int i = -1;
        if (QTabWidget* t = reiterVon(p, &i); t && t->indexOf(p) == i && i >= 0) {
            seiten.prepend(t->objectName() + u'/' + QString::number(i));
            if (!t->isTabEnabled(i) || !t->isTabVisible(i))
                *frei = false;
        }
    }
    return seiten.join(u'>');
}

// What a line shows, a text its field refuses too (an input field's inner box is read past its trap).
QString angezeigt(const QLineEdit* l)
{
    if (const auto* e = dynamic_cast<const Eingabezeile*>(l))
        return e->angezeigterText();
    return l->text();
}

// Right texts for a line that is no input field of its own (a grid's cell editor): an input field's
// inner box as its field, a standard box by its key filter type.
QStringList rechteTexte(QLineEdit* l)
{
    if (auto* f = qobject_cast<OrvTextBox*>(l->parentWidget()))
        return rechteTexte(f);
    const QString tag = l->property("Tag").toString();
    if (istDatumstyp(tag))
        return {QStringLiteral("15.03.2010"), QStringLiteral("16.03.2010")};
    if (basNET::Betragstyp(tag))
        return {QStringLiteral("1,00"), QStringLiteral("2,00")};
    if (!tag.isEmpty() && !basNET::TextGrund(tag, QStringLiteral("O"), 0).isEmpty())
        return {QStringLiteral("1"), QStringLiteral("2")};
    return {QStringLiteral("Abc"), QStringLiteral("Abd")};
}

// Whether the line still shows the text typed: as typed, or as a number field pads it with zeros
// on leaving by its own rule (a three-digit field shows 1 as 001): the text is there, not dropped.
bool zeigtGetipptes(const QString& jetzt, const QString& getippt, bool nummer)
{
    if (jetzt == getippt)
        return true;
    if (!nummer || getippt.isEmpty() || !jetzt.endsWith(getippt))
        return false;
    const QString vorn = jetzt.chopped(getippt.size());
    return std::all_of(vorn.begin(), vorn.end(), [](QChar c) { return c == u'0'; });
}

bool istNummernzeile(QLineEdit* l)
{
    if (auto* f = qobject_cast<OrvTextBox*>(l->parentWidget()))
        return istNummernfeld(f);
    const QString tag = l->property("Tag").toString();
    return !tag.isEmpty() && !basNET::Betragstyp(tag) && !istDatumstyp(tag) && !basNET::TextGrund(tag, QStringLiteral("O"), 0).isEmpty();
}

// Where the walk types on a page: an input field by its name, a text pane (a note, a letter) by its
// name, or a cell of a grid by the grid's name and the column whose cell in the first row, clicked,
// brings the window's editor over it.
struct Ort {
    QString feld;
    QString gitter;
    int spalte = -1;
    bool notiz = false;
    bool zelle() const { return !gitter.isEmpty(); }
    QString name() const { return zelle() ? gitter + QStringLiteral(" Zeile 1 Spalte %1").arg(spalte) : feld; }
};

// A text pane's text (a note, a letter).
QString panetext(const QWidget* w)
{
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    return QString();
}

// The grid's first row below its head, as the table row (the head row is the table's header).
int ersteZeile(const vb::FlexGrid* g) { return g->FixedRows() - (g->Rows() - g->rowCount()); }

class AuswegeRundgangTest : public Rundgangbasis, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Rundgangbasis::SetUp();
        // Every box stays put: "Abbrechen" where it offers it, else "Nein", else its one button;
        // given as a modal box gives it (it takes the activation while it is up).
        vb::MsgBoxResponderSetzen(orvtest::WieModal([this](const vb::MsgBoxAufruf& a) {
            m_texte << a.text;
            switch (a.buttons()) {
            case vb::vbYesNoCancel:
            case vb::vbOKCancel:
            case vb::vbRetryCancel:
                ++m_fragen;
                return int(vb::vbCancel);
            case vb::vbYesNo:
                ++m_fragen;
                return int(vb::vbNo);
            case vb::vbAbortRetryIgnore: return int(vb::vbAbort);
            default: return int(vb::vbOK);
            }
        }));
    }

    // The window opened anew as the clerk opens it (the employee window with its workplace), a
    // window of one record with the record `schluessel` loaded.
    QWidget* frischOeffnen(const QString& name, const QString& schluessel = QStringLiteral("1"))
    {
        QWidget* w = oeffnen(name);
        if (w)
            QApplication::setActiveWindow(w->window());
        if (w && name.compare(QStringLiteral("frmStammdaten"), Qt::CaseInsensitive) == 0)
            arbeitsstaetteWaehlen(w);
        lange();
        // A window of one record has its record (employee 1, or one of `kWeitereSaetze`) loaded
        // through its key field, as the clerk loads him (typed, Enter or Tab), so that the record's
        // fields are open to typing.
        if (auto* satz = dynamic_cast<Satzfenster*>(w)) {
            satzLaden(w, satz, schluessel);
            lange();
            for (const auto& k : kWeitereSaetze)
                if (name.compare(QString::fromUtf8(k.fenster), Qt::CaseInsensitive) == 0 && schluessel == QString::fromUtf8(k.schluessel)) {
                    if (auto* seite = w->findChild<QWidget*>(QString::fromUtf8(k.seite)))
                        seitenWaehlen(w, seite);
                    gebenUndVerlassen(w, w->findChild<OrvTextBox*>(QString::fromUtf8(k.feld)), QString::fromUtf8(k.text));
                }
        }
        for (const auto& l : kLaden) {
            if (!w || name.compare(QString::fromUtf8(l.fenster), Qt::CaseInsensitive) != 0)
                continue;
            // A list of the records: its first row double-clicked, as the clerk chooses one.
            if (auto* g = w->findChild<vb::FlexGrid*>(QString::fromUtf8(l.feld))) {
                seitenWaehlen(w, g);
                if (sichtbarUndFrei(g) && g->rowCount() > ersteZeile(g) && ersteZeile(g) >= 0) {
                    const QModelIndex zeile = g->model()->index(ersteZeile(g), g->FixedCols());
                    g->scrollTo(zeile);
                    warten();
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(zeile).center());
                    warten();
                    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(zeile).center());
                    lange();
                }
                continue;
            }
            // A choice or a button: pressed.
            if (auto* k = w->findChild<QAbstractButton*>(QString::fromUtf8(l.feld))) {
                seitenWaehlen(w, k);
                if (sichtbarUndFrei(k)) {
                    // A choice taken by its key, as the clerk takes it from the keyboard.
                    k->setFocus(Qt::TabFocusReason);
                    warten();
                    QTest::keyClick(k, Qt::Key_Space);
                }
                lange();
                continue;
            }
            gebenUndVerlassen(w, w->findChild<OrvTextBox*>(QString::fromUtf8(l.feld)), QString::fromUtf8(l.text));
        }
        return w;
    }

    // A step of the clerk before he types: the field's page chosen, the field gone into, `text`
    // typed over what it shows (empty: what it shows taken), and left by Tab.
    static void gebenUndVerlassen(QWidget* w, OrvTextBox* feld, const QString& text)
    {
        if (!feld)
            return;
        seitenWaehlen(w, feld);
        if (!sichtbarUndFrei(feld->Text1()))
            return;
        feld->Text1()->setFocus(Qt::TabFocusReason);
        warten();
        if (!text.isEmpty()) {
            feld->Text1()->selectAll();
            QTest::keyClicks(feld->Text1(), text);
        }
        QTest::keyClick(feld->Text1(), Qt::Key_Tab);
        lange();
    }

    // Where the walk types: per page the input fields the clerk can reach there, in the window's
    // order, and after them the grid cell there whose click brings the window's editor over it, by
    // page. Each page is chosen by its tab as the clerk chooses it (the one in front first, so that a
    // page that starts anew, a search page, comes last), so that a field its window opens only with
    // its page (the end of an apprenticeship) is found there.
    static std::vector<std::pair<QString, std::vector<Ort>>> orteJeSeite(QWidget* w)
    {
        std::vector<std::pair<QString, std::vector<Ort>>> seiten;
        std::set<QString> gefunden, gitterGeklickt, seitenMitZelle;
        QPointer<QWidget> fenster = w;
        const auto dazu = [&](const QString& seite, Ort ort) {
            auto it = std::find_if(seiten.begin(), seiten.end(), [&](const auto& s) { return s.first == seite; });
            if (it == seiten.end())
                seiten.push_back({seite, {std::move(ort)}});
            else
                it->second.push_back(std::move(ort));
        };
        const auto erfassen = [&] {
            for (OrvTextBox* f : w->findChildren<OrvTextBox*>()) {
                if (!f->isEnabledTo(w) || !f->Text1()->isEnabledTo(w) || f->Text1()->isReadOnly() || !nichtVerborgen(w, f))
                    continue;
                bool frei = true;
                const QString seite = seiteVon(w, f, &frei);
                if (!frei || f->objectName().isEmpty() || !gefunden.insert(f->objectName()).second)
                    continue;
                dazu(seite, Ort{f->objectName(), {}, -1});
            }
            // The text panes the clerk writes into (the window's help box is none).
            for (QAbstractScrollArea* p : w->findChildren<QAbstractScrollArea*>()) {
                const bool pane = qobject_cast<QPlainTextEdit*>(p) ? !static_cast<QPlainTextEdit*>(p)->isReadOnly()
                                  : qobject_cast<QTextEdit*>(p)    ? !static_cast<QTextEdit*>(p)->isReadOnly()
                                                                   : false;
                if (!pane || !p->isEnabledTo(w) || !nichtVerborgen(w, p) || p->objectName().isEmpty()
                    || p->objectName() == QStringLiteral("txtKommentar"))
                    continue;
                bool frei = true;
                const QString seite = seiteVon(w, p, &frei);
                if (!frei || !gefunden.insert(p->objectName()).second)
                    continue;
                dazu(seite, Ort{p->objectName(), {}, -1, true});
            }
            // The grids in sight, the first of a page whose cell brings an editor.
            for (vb::FlexGrid* g : w->findChildren<vb::FlexGrid*>()) {
                if (!fenster)
                    return;
                bool frei = true;
                const QString seite = seiteVon(w, g, &frei);
                if (!frei || !sichtbarUndFrei(g) || seitenMitZelle.count(seite) || g->objectName().isEmpty()
                    || w->findChildren<vb::FlexGrid*>(g->objectName()).size() != 1 || !gitterGeklickt.insert(g->objectName()).second)
                    continue;
                for (int c = g->FixedCols(); c < g->columnCount() && fenster; ++c) {
                    QPointer<vb::FlexGrid> gitter = g;
                    if (!gitter || g->rowCount() <= ersteZeile(g) || ersteZeile(g) < 0)
                        break;
                    if (g->isColumnHidden(c) || g->columnWidth(c) <= 0)
                        continue;
                    if (zelleKlicken(w, g, c)) {
                        dazu(seite, Ort{{}, g->objectName(), c});
                        seitenMitZelle.insert(seite);
                        break;
                    }
                    if (!gitter)
                        break;
                }
            }
        };
        erfassen();
        for (QTabWidget* t : w->findChildren<QTabWidget*>()) {
            QPointer<QTabWidget> reiter = t;
            std::vector<int> reihe{t->currentIndex()};
            for (int i = 0; i < t->count(); ++i)
                if (i != t->currentIndex())
                    reihe.push_back(i);
            for (const int i : reihe) {
                if (!reiter || !fenster || i < 0)
                    continue;
                bool frei = true;
                seiteVon(w, t->widget(i), &frei);
                if (!frei || !nichtVerborgen(w, t))
                    continue;
                seitenWaehlen(w, t->widget(i));
                if (fenster)
                    erfassen();
            }
        }
        return seiten;
    }

    // The grid's cell in the first row and column `spalte` clicked as the clerk clicks it (its page
    // chosen first): the editor the window brings over it, which has the focus then; none where the
    // click brings none (a line shown before, away from the grid, is no editor of it).
    static QLineEdit* zelleKlicken(QWidget* w, vb::FlexGrid* g, int spalte)
    {
        QPointer<vb::FlexGrid> gitter = g;
        seitenWaehlen(w, g);
        if (!gitter || !sichtbarUndFrei(g) || g->rowCount() <= ersteZeile(g))
            return nullptr;
        std::set<const QLineEdit*> vorher;
        for (const QLineEdit* l : w->findChildren<QLineEdit*>())
            if (l->isVisible())
                vorher.insert(l);
        const QModelIndex zelle = g->model()->index(ersteZeile(g), spalte);
        g->scrollTo(zelle);
        warten();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(zelle).center());
        lange();
        auto* l = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!gitter || !l || !w->isAncestorOf(l) || l->isReadOnly() || !l->isVisible())
            return nullptr;
        const QRect ueber(l->mapToGlobal(QPoint(0, 0)), l->size());
        const QRect raster(g->mapToGlobal(QPoint(0, 0)), g->size());
        if (vorher.count(l) && !ueber.intersects(raster))
            return nullptr;
        return l;
    }

    // A right text typed where the walk types, as a clerk types it: an input field's page chosen, in,
    // marked, typed, not left; a grid's cell clicked, typed into the editor it brings. The line
    // typed into and the text it then shows, or nothing where it takes none of its kind here.
    struct Getippt {
        QPointer<QWidget> ziel;  // the line or the pane typed into
        QString text;
        QLineEdit* zeile() const { return qobject_cast<QLineEdit*>(ziel.data()); }
    };
    std::optional<Getippt> rechtenTextTippen(QWidget* w, const Ort& ort)
    {
        QPointer<QLineEdit> zeile;
        QStringList texte;
        if (ort.notiz) {
            // A word written at the end of what the pane holds.
            QPointer<QWidget> pane = w->findChild<QAbstractScrollArea*>(ort.feld);
            if (!pane)
                return std::nullopt;
            seitenWaehlen(w, pane);
            if (!pane || !sichtbarUndFrei(pane))
                return std::nullopt;
            pane->setFocus(Qt::TabFocusReason);
            lange();
            if (!pane || QApplication::focusWidget() != pane)
                return std::nullopt;
            QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
            const QString vorher = panetext(pane);
            QTest::keyClicks(pane, QStringLiteral(" Abc"));
            lange();
            if (!pane || QApplication::focusWidget() != pane || panetext(pane) == vorher)
                return std::nullopt;
            return Getippt{pane, panetext(pane)};
        }
        if (ort.zelle()) {
            auto* g = w->findChild<vb::FlexGrid*>(ort.gitter);
            zeile = g ? zelleKlicken(w, g, ort.spalte) : nullptr;
            if (!zeile)
                return std::nullopt;
            texte = rechteTexte(zeile.data());
        } else {
            auto* f = w->findChild<OrvTextBox*>(ort.feld);
            if (!f)
                return std::nullopt;
            QPointer<OrvTextBox> feld = f;
            seitenWaehlen(w, f);
            if (!feld || !sichtbarUndFrei(f->Text1()))
                return std::nullopt;
            f->Text1()->setFocus(Qt::TabFocusReason);
            lange();
            zeile = f->Text1();
            texte = rechteTexte(f);
        }
        // A line the window sends the focus on from (it is not open to typing in this state).
        if (!zeile || QApplication::focusWidget() != zeile)
            return std::nullopt;
        const QString vorher = angezeigt(zeile);
        for (const QString& t : texte) {
            if (t == vorher)
                continue;
            zeile->selectAll();
            QTest::keyClicks(zeile, t);
            lange();
            if (!zeile || QApplication::focusWidget() != zeile)
                return std::nullopt;
            QWidget* feld = qobject_cast<OrvTextBox*>(zeile->parentWidget()) ? zeile->parentWidget() : zeile.data();
            if (!basNET::TasteVerweigert(feld) && angezeigt(zeile) != vorher)
                return Getippt{zeile.data(), angezeigt(zeile)};
        }
        return std::nullopt;
    }

    // Whether what was typed stands: the line still shows it in the open window, or, for a cell, a
    // cell of the grid's first row shows it (the editor wrote it into the row).
    static bool steht(QWidget* w, const Ort& ort, const Getippt& g)
    {
        if (!w || !w->isVisible())
            return false;
        // A field keeps its text on a page not in front; a grid's editor put away holds no cell.
        if (ort.notiz)
            return g.ziel && panetext(g.ziel) == g.text;
        QLineEdit* zeile = g.zeile();
        const bool nummer = zeile && istNummernzeile(zeile);
        if (zeile && (!ort.zelle() || zeile->isVisible()) && zeigtGetipptes(angezeigt(zeile), g.text, nummer))
            return true;
        if (!ort.zelle())
            return false;
        auto* gitter = w->findChild<vb::FlexGrid*>(ort.gitter);
        if (!gitter || gitter->Rows() <= gitter->FixedRows())
            return false;
        for (int c = 0; c < gitter->Cols(); ++c)
            if (zeigtGetipptes(Zellverweigerung::Angezeigt(*gitter, gitter->FixedRows(), c).trimmed(), g.text, nummer))
                return true;
        return false;
    }

    // The way out taken from the line or pane typed into.
    static void gehen(const QString& name, QWidget* w, QWidget* zeile, Weg weg)
    {
        switch (weg) {
        case Weg::Schliessfeld:
            if (auto* rahmen = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                orvtest::TitelleisteKlicken(rahmen, QStyle::SC_TitleBarCloseButton);
            else
                w->close();
            break;
        case Weg::Esc: QTest::keyClick(zeile, Qt::Key_Escape); break;
        case Weg::F4: QTest::keyClick(zeile, Qt::Key_F4); break;
        case Weg::Programmende: Fensterverwaltung::Entladen(name); break;
        }
        lange(6);
    }

    int m_fragen = 0;
};

TEST_P(AuswegeRundgangTest, KeinAuswegVerwirftGetipptesOhneFrage)
{
    const int teil = GetParam();
    {
        // A workplace, so that the employee window opens with its fields, and employee 1 made from
        // the first sample, whom a record window loads before the clerk types: stored before the
        // program starts, which reads the employees stored (a record window takes a number it did
        // not read for a new employee, whose pages stay locked).
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\") VALUES (?, ?, ?)"),
                      {QStringLiteral("3100"), QStringLiteral("St. Pölten"), QStringLiteral("Hauptplatz")});
        // He is employed since the year before, as the employee window composes his employment, so
        // that the windows that list the employees of a month (the times window) list him.
        std::optional<StammdatenZeile> z = orvtest::Musterzeile(db);
        ASSERT_TRUE(z.has_value());
        ASSERT_GT(gAbrechnungsjahr, 0);
        z->DNNummer = 1;
        z->Zuname = QStringLiteral("Auswege");
        StammdatenListen::UnterbrechungenEingabe u;
        u.neu = true;
        u.eintritt = QDate(gAbrechnungsjahr - 1, 1, 1);
        orvtest::MitBeschaeftigungEinfuegen(db, *z, u);
        // Employee 3, who leaves in the payroll month: his notice page "Abmeldung" opens.
        z->DNNummer = 3;
        z->Zuname = QStringLiteral("Austritt");
        u.austritt = QDate(gAbrechnungsjahr, 1, 31);
        orvtest::MitBeschaeftigungEinfuegen(db, *z, u);
        ASSERT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Stammdaten\" WHERE \"DNNummer\" = 1")).toInt(), 1);
    }
    hauptfensterOeffnen();
    // The licensed employee numbers, as the program's start sets them: the windows' lists of
    // employees (the times window's, the run's) reach up to it.
    gMaxDNNummer = 9899;
    QStringList fehler, gegangen, ohneFeld, zeiten;
    const QStringList namen = Fensterverwaltung::Namen();
    // ORV_RUNDGANG_FENSTER (names, comma-separated) narrows the walk to those windows while one
    // works on them; the suite walks them all.
    const QStringList nur = qEnvironmentVariable("ORV_RUNDGANG_FENSTER").split(u',', Qt::SkipEmptyParts);
    for (const QString& name : fensterVon(namen, teil)) {
        if (!nur.isEmpty() && !nur.contains(name, Qt::CaseInsensitive))
            continue;
        QElapsedTimer uhr;
        uhr.start();
        const auto zeitNehmen = qScopeGuard([&] { zeiten << name + QStringLiteral(" %1 s").arg(double(uhr.elapsed()) / 1000, 0, 'f', 1); });
        // The pages typed into (a field, a cell): a further record walks only what the ones before
        // left out.
        std::set<QString> felderGetippt, zellenGetippt, notizenGetippt;
        bool getippt = false, seitenGefunden = false;  // typed somewhere; a field of the record found
        for (const QString& schluessel : saetzeVon(name)) {
            QWidget* w = frischOeffnen(name, schluessel);
            if (!w) {
                aufraeumen();
                continue;
            }
            const auto seiten = orteJeSeite(w);
            // A window whose fields all hold no record has nothing to walk; one with a field of its
            // record that took no right text is printed.
            for (const auto& [seite, orte] : seiten)
                for (const Ort& ort : orte)
                    seitenGefunden = seitenGefunden || !keineEingabe(name, ort.zelle() ? ort.gitter : ort.feld);
            aufraeumen();
            for (size_t s = 0; s < seiten.size(); ++s) {
                // The first field of the page that takes a right text here, and the first grid cell that
                // does; the same one for each way.
                for (const Ort& ort : seiten[s].second) {
                    std::set<QString>& getipptAuf = ort.zelle() ? zellenGetippt : ort.notiz ? notizenGetippt : felderGetippt;
                    if (getipptAuf.count(seiten[s].first) || keineEingabe(name, ort.zelle() ? ort.gitter : ort.feld))
                        continue;
                    for (Weg weg : kWege) {
                        QPointer<QWidget> fenster = frischOeffnen(name, schluessel);
                        if (!fenster)
                            break;
                        const std::optional<Getippt> text = rechtenTextTippen(fenster, ort);
                        if (!text || !fenster || !text->ziel) {
                            aufraeumen();
                            break;  // not this one: the next of the page
                        }
                        getipptAuf.insert(seiten[s].first);
                        getippt = true;
                        const QString wer = name + (schluessel == QStringLiteral("1") ? QString() : QStringLiteral(" (Satz ") + schluessel + u')')
                                            + QStringLiteral(" [") + seiten[s].first + QStringLiteral("] ") + ort.name() + QStringLiteral(" \"")
                                            + text->text + QStringLiteral("\" / ") + QString::fromUtf8(wegname(weg));
                        m_texte.clear();
                        m_fragen = 0;
                        const QByteArray daten = datenstand();
                        gehen(name, fenster, text->ziel, weg);
                        gegangen << wer;
                        const bool stehtNoch = steht(fenster, ort, *text);
                        const auto* vorschrift = vorgeschrieben(name, weg, seiten[s].first);
                        // A way its rules say saves must have stored what was typed.
                        if (m_fragen == 0 && !stehtNoch && vorschrift && vorschrift->speichert && datenstand() == daten)
                            fehler << wer + QStringLiteral(": ohne Frage geschlossen und nichts gespeichert");
                        if (m_fragen == 0 && !stehtNoch && !vorschrift)
                            fehler << wer + QStringLiteral(": ohne Frage ") + (fenster && fenster->isVisible() ? QStringLiteral("verworfen") : QStringLiteral("geschlossen"))
                                          + (m_texte.isEmpty() ? QString() : QStringLiteral(" (") + m_texte.join(u'|') + u')');
                        aufraeumen();
                    }
                }
            }
        }
        if (!getippt && seitenGefunden)
            ohneFeld << name;
    }
    std::cout << "[ RUNDGANG ] Teil " << teil << ": " << gegangen.size() << " Wege\n  gegangen: "
              << zeiten.join(QStringLiteral("\n    ")).toStdString() << "\n";
    // Narrowed to a few windows, every way taken is printed.
    if (!nur.isEmpty())
        std::cout << "  " << gegangen.join(QStringLiteral("\n  ")).toStdString() << "\n";
    if (!ohneFeld.isEmpty())
        std::cout << "Ohne Feld, das einen rechten Text nimmt: " << ohneFeld.join(u' ').toStdString() << "\n";
    QStringList neu;
    for (const QString& f : std::as_const(fehler)) {
        if (const auto b = bekannterBefund(f))
            std::cout << "[ BEKANNT  ] " << f.toStdString() << "\n    " << b->toStdString() << "\n";
        else
            neu << f;
    }
    EXPECT_TRUE(neu.isEmpty()) << neu.size() << " von " << gegangen.size() << " Wegen\n" << neu.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Auswege, AuswegeRundgangTest, testing::Range(0, kTeile),
                         [](const testing::TestParamInfo<int>& i) { return "Teil" + std::to_string(i.param); });

} // namespace
