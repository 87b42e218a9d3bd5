// Every way out of every registered window, after the clerk typed: per window and per page one
// input field (the first on the page that takes a right text of its kind: a number, an amount, a
// date of the payroll month, a time, a word) gets that text, its page chosen by its tab and the
// text typed as a clerk types it and not left; then each way out - the frame's close box, Esc, F4, the program's end (which closes each
// window as frmInhalt::alleFensterSchliessen does, through Fensterverwaltung::Entladen) - is taken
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
#include "Formulare/Satzfenster.h"
#include "Testdienstnehmer.h"
#include "data/Datenbank.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTabBar>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace rundgang;

constexpr int kTeile = 2;  // as tests/CMakeLists.txt registers them

// What a window's walk costs beside an ordinary window's (1), as the parts' lines "gegangen: … s"
// show it: the heavy ones, so that no part holds two of them while another holds none. When a part
// takes more than twice the median part, its heaviest window's weight is set anew here.
const struct {
    const char* fenster;
    double gewicht;
} kGewichte[] = {
    {"frmFirmenstammdaten", 25}, {"frmStammdaten", 10}, {"frmListen", 7},    {"frmKrankenkasse", 5},
    {"frmKrankenscheine", 5},    {"frmKostenRechnen", 3}, {"frmAbrechnung", 3}, {"frmAbrechnung_Bis_06_2008", 3},
    {"frmBemessungenGemeinde", 3}, {"frmBeitragsnachweis", 3}, {"frmZeiten", 3}, {"frmDienstgeberabgabeerklaerung", 2},
    {"frmUeberweisung", 2},      {"frmNettoBrutto", 2},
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
    {"frmUeberweisung", "txtAusstellungsdatum|txtAbbuchungsdatum|txtVerwendungszweck",
     "the issue and debit dates and the reference the transfers made now carry"},
    {"frmAuswahlInternet", "txtVerschlüsselung", "the key of the download"},
    {"frmNettoBrutto", ".*", "the entries the computation starts from: they are kept by the computation, the window's step"},
    {"frmKrankenkasse", "txtErstelldatum", "the creation date the notices made now carry"},
    {"frmLohnkontendruck|frmLohnzettel", "txtAnzahlAusdrucke", "the number of copies printed"},
    {"frmVerzeichnis", "txt", "the folder chosen, taken by its OK"},
    // Logins and searches.
    {"frmFinanzOnline", "txtTeilnehmerID|txtBenutzerID|txtPINCode", "the portal's login: its ids are kept when the clerk logs in with them"},
    {"frmOrdner", "txtSchutzwort", "the password of the login"},
    {"frmAuswahlInternet", "txtSchutzwort", "the password of the download"},
    {"frmProgrammbeschreibung", "txtSuche", "a search in the help texts"},
};

// What the clerk gives before a window's record is open to typing, after a window of one record
// (`Satzfenster`) has employee 1 loaded through its key field: the record's number in a window that
// chooses it otherwise, the month a window asks for next. The field, the text typed there (empty:
// the one it shows taken), left by Tab as the clerk leaves it, in this order.
const struct {
    const char* fenster;
    const char* feld;
    const char* text;
} kLaden[] = {
    {"frmLohnarten", "txtLohnart", "1"},
};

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

// Whether the field still shows the text typed: as typed, or as a number field pads it with zeros
// on leaving by its own rule (a three-digit field shows 1 as 001): the text is there, not dropped.
bool zeigtGetipptes(OrvTextBox* f, const QString& getippt)
{
    const QString jetzt = f->Text1()->angezeigterText();
    if (jetzt == getippt)
        return true;
    if (!istNummernfeld(f) || getippt.isEmpty() || !jetzt.endsWith(getippt))
        return false;
    const QString vorn = jetzt.chopped(getippt.size());
    return std::all_of(vorn.begin(), vorn.end(), [](QChar c) { return c == u'0'; });
}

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

    // The window opened anew as the clerk opens it (the employee window with its workplace).
    QWidget* frischOeffnen(const QString& name)
    {
        QWidget* w = oeffnen(name);
        if (w)
            QApplication::setActiveWindow(w->window());
        if (w && name.compare(QStringLiteral("frmStammdaten"), Qt::CaseInsensitive) == 0)
            arbeitsstaetteWaehlen(w);
        lange();
        // A window of one record has employee 1 loaded through its key field, as the clerk loads
        // him (typed, Enter or Tab), so that the record's fields are open to typing.
        if (auto* satz = dynamic_cast<Satzfenster*>(w)) {
            satzLaden(w, satz, QStringLiteral("1"));
            lange();
        }
        for (const auto& l : kLaden)
            if (w && name.compare(QString::fromUtf8(l.fenster), Qt::CaseInsensitive) == 0)
                if (auto* feld = w->findChild<OrvTextBox*>(QString::fromUtf8(l.feld)); feld && sichtbarUndFrei(feld->Text1())) {
                    feld->Text1()->setFocus(Qt::TabFocusReason);
                    warten();
                    if (*l.text) {
                        feld->Text1()->selectAll();
                        QTest::keyClicks(feld->Text1(), QString::fromUtf8(l.text));
                    }
                    QTest::keyClick(feld->Text1(), Qt::Key_Tab);
                    lange();
                }
        return w;
    }

    // The input fields the walk types into: per page the fields the clerk can reach there, in the
    // window's order, by page.
    static std::vector<std::pair<QString, QStringList>> felderJeSeite(QWidget* w)
    {
        std::vector<std::pair<QString, QStringList>> seiten;
        for (OrvTextBox* f : w->findChildren<OrvTextBox*>()) {
            if (!f->isEnabledTo(w) || !f->Text1()->isEnabledTo(w) || f->Text1()->isReadOnly() || !nichtVerborgen(w, f))
                continue;
            bool frei = true;
            const QString seite = seiteVon(w, f, &frei);
            if (!frei || f->objectName().isEmpty())
                continue;
            auto it = std::find_if(seiten.begin(), seiten.end(), [&](const auto& s) { return s.first == seite; });
            if (it == seiten.end())
                seiten.push_back({seite, {f->objectName()}});
            else
                it->second << f->objectName();
        }
        return seiten;
    }

    // Types a right text into the field as a clerk does (its page chosen, in, marked, typed, not
    // left); the text the field then shows, or nothing where it takes none of its kind here.
    std::optional<QString> rechtenTextTippen(QWidget* w, OrvTextBox* f)
    {
        QPointer<OrvTextBox> feld = f;
        seitenWaehlen(w, f);
        if (!feld)
            return std::nullopt;
        if (!sichtbarUndFrei(f->Text1()))
            return std::nullopt;
        f->Text1()->setFocus(Qt::TabFocusReason);
        lange();
        // A field the window sends the focus on from (it is not open to typing in this state).
        if (QApplication::focusWidget() != f->Text1())
            return std::nullopt;
        const QString vorher = f->Text1()->angezeigterText();
        for (const QString& t : rechteTexte(f)) {
            if (t == vorher)
                continue;
            f->Text1()->selectAll();
            QTest::keyClicks(f->Text1(), t);
            lange();
            if (!f || QApplication::focusWidget() != f->Text1())
                return std::nullopt;
            if (!f->TasteVerweigert() && f->Text1()->angezeigterText() != vorher)
                return f->Text1()->angezeigterText();
        }
        return std::nullopt;
    }

    // The way out taken from the field.
    static void gehen(const QString& name, QWidget* w, OrvTextBox* f, Weg weg)
    {
        switch (weg) {
        case Weg::Schliessfeld:
            if (auto* rahmen = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                orvtest::TitelleisteKlicken(rahmen, QStyle::SC_TitleBarCloseButton);
            else
                w->close();
            break;
        case Weg::Esc: QTest::keyClick(f->Text1(), Qt::Key_Escape); break;
        case Weg::F4: QTest::keyClick(f->Text1(), Qt::Key_F4); break;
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
        std::optional<StammdatenZeile> z = orvtest::Musterzeile(db);
        ASSERT_TRUE(z.has_value());
        z->DNNummer = 1;
        z->Zuname = QStringLiteral("Auswege");
        ASSERT_GT(StammdatenZeilen::Einfuegen(db, *z), 0);
    }
    hauptfensterOeffnen();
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
        QWidget* w = frischOeffnen(name);
        if (!w) {
            aufraeumen();
            continue;
        }
        const auto seiten = felderJeSeite(w);
        aufraeumen();
        bool getippt = false;
        for (size_t s = 0; s < seiten.size(); ++s) {
            // The first field of the page that takes a right text here; the same one for each way.
            QString feldname;
            for (qsizetype k = 0; k < seiten[s].second.size() && feldname.isEmpty(); ++k) {
                const QString kandidat = seiten[s].second[k];
                if (keineEingabe(name, kandidat))
                    continue;
                for (Weg weg : kWege) {
                    QPointer<QWidget> fenster = frischOeffnen(name);
                    if (!fenster)
                        break;
                    auto* f = fenster->findChild<OrvTextBox*>(kandidat);
                    const std::optional<QString> text = f ? rechtenTextTippen(fenster, f) : std::nullopt;
                    if (!text || !fenster) {
                        aufraeumen();
                        break;  // not this field: the next of the page
                    }
                    feldname = kandidat;
                    getippt = true;
                    const QString wer = name + QStringLiteral(" [") + seiten[s].first + QStringLiteral("] ") + kandidat
                                        + QStringLiteral(" \"") + *text + QStringLiteral("\" / ") + QString::fromUtf8(wegname(weg));
                    m_texte.clear();
                    m_fragen = 0;
                    QPointer<OrvTextBox> feld = f;
                    const QByteArray daten = datenstand();
                    gehen(name, fenster, f, weg);
                    gegangen << wer;
                    const bool steht = fenster && fenster->isVisible() && feld && zeigtGetipptes(feld, *text);
                    const auto* vorschrift = vorgeschrieben(name, weg, seiten[s].first);
                    // A way its rules say saves must have stored what was typed.
                    if (m_fragen == 0 && !steht && vorschrift && vorschrift->speichert && datenstand() == daten)
                        fehler << wer + QStringLiteral(": ohne Frage geschlossen und nichts gespeichert");
                    if (m_fragen == 0 && !steht && !vorschrift)
                        fehler << wer + QStringLiteral(": ohne Frage ") + (fenster && fenster->isVisible() ? QStringLiteral("verworfen") : QStringLiteral("geschlossen"))
                                      + (m_texte.isEmpty() ? QString() : QStringLiteral(" (") + m_texte.join(u'|') + u')');
                    aufraeumen();
                }
            }
        }
        if (!getippt && !seiten.empty())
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
