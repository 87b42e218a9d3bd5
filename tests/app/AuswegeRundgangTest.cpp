// Every way out of every registered window, after the clerk typed: per window and per page one
// input field (the first on the page that takes a right text of its kind: a number, an amount, a
// date of the payroll month, a time, a word) gets that text, typed as a clerk types it and not
// left; then each way out - the frame's close box, Esc, F4, the program's end (which closes each
// window as frmInhalt::alleFensterSchliessen does, through Fensterverwaltung::Entladen) - is taken
// with every question answered "Abbrechen" or "Nein" (stay). Afterwards one of these holds:
// - a question came (the window asked before the typed text could go),
// - the text stands: the window is still open and the field shows what was typed,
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
#include "data/Datenbank.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace rundgang;

constexpr int kTeile = 6;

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
const struct {
    const char* fenster;
    const char* weg;
    const char* grund;
} kVorgeschrieben[] = {
    {"frmStammdaten", "Esc", "\"Abbrechen (ESC)\": the clerk's explicit drop of the employee shown"},
    {"frmZeiten", "Esc", "\"Eingabe / Korrektur abbrechen: ESC betätigen\": Esc drops the line as the label says"},
    {"frmFirmenstammdaten", "Schliessfeld", "the firm window saves when it is closed other than by its buttons"},
    {"frmFirmenstammdaten", "F4", "F4 closes as the close box does, which saves"},
    {"frmFirmenstammdaten", "Programmende", "the program's end closes as the close box does, which saves"},
    {"frmKrankenscheine", "Schliessfeld", "closing from the page \"Ausgabe\" stores the persons, as leaving the page does"},
    {"frmKrankenscheine", "Programmende", "the program's end closes as the close box does, which stores the persons"},
    {"frmKrankenscheine", "Esc", "Esc on \"Ausgabe\" goes to the search page, which stores the persons and starts the next employee"},
    {"frmKrankenscheine", "F4", "F4 on \"Ausgabe\" goes to the search page, as Esc does"},
};

bool vorgeschrieben(const QString& fenster, Weg weg)
{
    for (const auto& v : kVorgeschrieben)
        if (fenster.compare(QString::fromUtf8(v.fenster), Qt::CaseInsensitive) == 0
            && (QString::fromUtf8(v.weg) == QStringLiteral("*") || QString::fromUtf8(v.weg) == QString::fromUtf8(wegname(weg))))
            return true;
    return false;
}

// Fields that hold no record: they choose what an action prints, lists, sends, computes or looks up
// (a month, a range, a search, a key typed and not yet taken), and no step of the window keeps what
// is typed there, so no way out has anything to drop. By window and a pattern over the fields'
// names (".*": every field of the window), each with why.
const struct {
    const char* fenster;
    const char* felder;
    const char* grund;
} kKeineEingabe[] = {
    {"", "", ""},
};

bool keineEingabe(const QString& fenster, const QString& feld)
{
    for (const auto& k : kKeineEingabe)
        if (*k.fenster && fenster.compare(QString::fromUtf8(k.fenster), Qt::CaseInsensitive) == 0
            && QRegularExpression(QStringLiteral("^(?:") + QString::fromUtf8(k.felder) + QStringLiteral(")$")).match(feld).hasMatch())
            return true;
    return false;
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

    static void lange(int runden = 4)
    {
        for (int i = 0; i < runden; ++i)
            warten();
    }

    // The window opened anew as the clerk opens it (the employee window with its workplace).
    QWidget* frischOeffnen(const QString& name)
    {
        QWidget* w = oeffnen(name);
        if (w && name.compare(QStringLiteral("frmStammdaten"), Qt::CaseInsensitive) == 0)
            arbeitsstaetteWaehlen(w);
        lange();
        return w;
    }

    // Every window the walk left open goes, unasked (deleted, not closed).
    static void aufraeumen()
    {
        for (const QString& n : Fensterverwaltung::Namen())
            if (QWidget* w = Fensterverwaltung::Geladen(n))
                schliessen(w);
        lange();
    }

    // The input fields the walk types into: per page the fields the clerk can reach there, in the
    // window's order, by page.
    static std::vector<std::pair<QString, std::vector<QPointer<OrvTextBox>>>> felderJeSeite(QWidget* w)
    {
        std::vector<std::pair<QString, std::vector<QPointer<OrvTextBox>>>> seiten;
        for (OrvTextBox* f : w->findChildren<OrvTextBox*>()) {
            if (!f->isEnabledTo(w) || !f->Text1()->isEnabledTo(w) || f->Text1()->isReadOnly() || !nichtVerborgen(w, f))
                continue;
            bool frei = true;
            const QString seite = seiteVon(w, f, &frei);
            if (!frei)
                continue;
            auto it = std::find_if(seiten.begin(), seiten.end(), [&](const auto& s) { return s.first == seite; });
            if (it == seiten.end())
                seiten.push_back({seite, {f}});
            else
                it->second.push_back(f);
        }
        return seiten;
    }

    // Types a right text into the field as a clerk does (in, marked, typed, not left); the text the
    // field then shows, or nothing where it takes none of its kind here.
    std::optional<QString> rechtenTextTippen(QWidget* w, OrvTextBox* f)
    {
        seitenNachVorn(w, f, false);
        lange();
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

// Disabled until its table of the fields that hold no record (`kKeineEingabe`) is filled from its
// first run over every window; then its parts go into tests/CMakeLists.txt as the walk of every
// action's do.
TEST_P(AuswegeRundgangTest, DISABLED_KeinAuswegVerwirftGetipptesOhneFrage)
{
    const int teil = GetParam();
    hauptfensterOeffnen();
    {
        // A workplace, so that the employee window opens with its fields.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\") VALUES (?, ?, ?)"),
                      {QStringLiteral("3100"), QStringLiteral("St. Pölten"), QStringLiteral("Hauptplatz")});
    }
    QStringList fehler, gegangen, ohneFeld;
    const QStringList namen = Fensterverwaltung::Namen();
    for (int nr = 0; nr < namen.size(); ++nr) {
        if (nr % kTeile != teil)
            continue;
        const QString& name = namen[nr];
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
            for (size_t k = 0; k < seiten[s].second.size() && feldname.isEmpty(); ++k) {
                const QString kandidat = seiten[s].second[k] ? seiten[s].second[k]->objectName() : QString();
                if (kandidat.isEmpty() || keineEingabe(name, kandidat))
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
                    gehen(name, fenster, f, weg);
                    gegangen << wer;
                    const bool steht = fenster && fenster->isVisible() && feld && feld->Text1()->angezeigterText() == *text;
                    if (m_fragen == 0 && !steht && !vorgeschrieben(name, weg))
                        fehler << wer + QStringLiteral(": ohne Frage ") + (fenster && fenster->isVisible() ? QStringLiteral("verworfen") : QStringLiteral("geschlossen"))
                                      + (m_texte.isEmpty() ? QString() : QStringLiteral(" (") + m_texte.join(u'|') + u')');
                    aufraeumen();
                }
            }
        }
        if (!getippt && !seiten.empty())
            ohneFeld << name;
    }
    std::cout << gegangen.size() << " Wege in Teil " << teil << "\n";
    if (!ohneFeld.isEmpty())
        std::cout << "Ohne Feld, das einen rechten Text nimmt: " << ohneFeld.join(u' ').toStdString() << "\n";
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " von " << gegangen.size() << " Wegen\n" << fehler.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Auswege, AuswegeRundgangTest, testing::Range(0, kTeile),
                         [](const testing::TestParamInfo<int>& i) { return "Teil" + std::to_string(i.param); });

} // namespace
