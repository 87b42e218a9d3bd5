// The short hints of every registered window read against the window, as a user meets them: the
// window opens, every page of its tab controls is shown and every field that takes the focus gets
// it; each hint the help pane showed on the way is kept. A name a hint puts in quotation marks
// ("Lesen und wiedergeben", 'Ihr Buchungsformular') is a button, box, page, column or caption of
// that window, spelt as the window shows it (without the "&"); menu lines ("Menü "Laufend", Zeile
// "…"") lead elsewhere and are left aside, and so are the few quoted values listed below.
#include "Hauptfenstertest.h"

#include "Formulare/Fensterverwaltung.h"
#include "Formulare/OrvFormular.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "platform/FlexGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <algorithm>
#include <set>

namespace {

struct Oeffnung {
    const char* fenster;
    int16_t modus;
};

// Windows that open in more than one mode with controls of their own.
const Oeffnung kWeitereModi[] = {{"frmAuswahlInternet", 1}, {"frmAuswahlInternet", 2}, {"frmDZLohnbest", 1}, {"frmGemeinde", 1}};

// Quoted texts of hints that name no control: values to type or choose, and files.
// clang-format off
const std::pair<const char*, const char*> kKeineSteuerelemente[] = {
    {"frmUeberweisung", "überweisen NEIN"},  // the grid's column value a click sets
    {"frmUeberweisung", "JA"},
    {"frmUeberweisung", "Zahlscheindruck"},  // the main button's caption once the box is ticked
    {"frmArbeitsstaetteBearbeiten", "Gemeinden"},  // the section of the statistics office's web site
    {"frmFirmenstammdaten", "Überstunden"},        // the pay the box puts into the base, no caption
};
// clang-format on

OrvFormular* formularVon(QWidget* w)
{
    auto* f = qobject_cast<OrvFormular*>(w);
    if (!f && w)
        f = w->findChild<OrvFormular*>();
    return f;
}

void schliessen(const QPointer<QWidget>& w)
{
    QPointer<QMdiSubWindow> unter = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    if (!unter)
        return;
    unter->hide();
    QApplication::processEvents();
    delete unter.data();
}

// A caption as the hints compare it: without the access key's "&", enclosing brackets, the
// closing ":", "." or " *)", the blanks at the ends and inside collapsed, letter case aside.
QString vergleichsform(QString t)
{
    t.remove(u'&');
    t = t.simplified();
    // "[Lesen]": a button named in brackets.
    if (t.size() > 2 && t.startsWith(u'[') && t.endsWith(u']'))
        t = t.mid(1, t.size() - 2).trimmed();
    for (const QString& ende : {QStringLiteral("*)"), QStringLiteral(":"), QStringLiteral("..."), QStringLiteral("…"),
                                QStringLiteral(".")})
        if (t.endsWith(ende))
            t = t.chopped(ende.size()).trimmed();
    return t.toLower();
}

// Every caption the window shows anywhere: buttons, boxes and options, labels, group titles, page
// titles, column heads, and its title.
std::set<QString> beschriftungen(QWidget* fenster)
{
    std::set<QString> r;
    auto dazu = [&r](const QString& t) {
        if (!t.trimmed().isEmpty())
            r.insert(vergleichsform(t));
    };
    dazu(fenster->windowTitle());
    for (auto* k : fenster->findChildren<QAbstractButton*>())
        dazu(k->text());
    for (auto* l : fenster->findChildren<QLabel*>())
        dazu(l->text());
    for (auto* g : fenster->findChildren<QGroupBox*>())
        dazu(g->title());
    for (auto* t : fenster->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            dazu(t->tabText(i));
    for (auto* g : fenster->findChildren<vb::FlexGrid*>())
        for (int s = 0; s < g->Cols(); ++s)
            if (g->Rows() > 0)
                dazu(g->TextMatrix(0, s));
    return r;
}

// The names a hint quotes, without those of menu lines.
QStringList zitierteNamen(const QString& hinweis)
{
    static const QRegularExpression zitat(QStringLiteral("(?:^|[\\s(„])(?:\"([^\"]{2,80})\"|'([^']{2,80})'|„([^“]{2,80})“)"));
    static const QRegularExpression menue(QStringLiteral("(Menü|Menüpunkt|Zeile|Menüzeile)\\s*$"));
    QStringList r;
    for (auto it = zitat.globalMatch(hinweis); it.hasNext();) {
        const auto m = it.next();
        const QString name = !m.captured(1).isEmpty() ? m.captured(1) : !m.captured(2).isEmpty() ? m.captured(2) : m.captured(3);
        if (menue.match(hinweis.left(m.capturedStart())).hasMatch())
            continue;
        r << name;
    }
    return r;
}

bool vorhanden(const QString& name, const std::set<QString>& namen)
{
    // "Datei erstellen..." names the button by the start of its caption.
    const QString roh = name.trimmed();
    const bool anfang = roh.endsWith(QStringLiteral("...")) || roh.endsWith(u'…');
    const QString n = vergleichsform(name);
    if (!anfang) {
        // whole, or the start or the end of a longer caption ("von Monat" of "aufscheinen sollen die
        // Bezüge von Monat:", "Kontonummern lt. Lohnkonten" of "… im Jahr 2010:")
        for (const QString& k : namen)
            if (k == n || k.endsWith(u' ' + n) || k.startsWith(n + u' '))
                return true;
        return false;
    }
    for (const QString& k : namen)
        if (k.startsWith(n))
            return true;
    return false;
}

class FensterHinweiseTest : public orvtest::HauptfensterTest {
protected:
    void SetUp() override
    {
        orvtest::HauptfensterTest::SetUp();
        basStart::RtfRahmenSetzen();
    }

    // Opens the window, shows each page and puts the focus into each field; every hint the pane
    // showed is checked against the window's captions.
    void pruefen(const QString& name, int16_t modus, QStringList& fehler)
    {
        const QString wer = name + (modus ? QStringLiteral(" (Modus %1)").arg(modus) : QString());
        gOeffnungsmodus = modus;
        QPointer<QWidget> w = Fensterverwaltung::Zeigen(name);
        QApplication::processEvents();
        QPointer<OrvFormular> f = formularVon(w);
        std::set<QString> hinweise;
        auto merken = [&] {
            if (f && !f->Hinweistext.isEmpty())
                hinweise.insert(f->Hinweistext);
        };
        auto felderDurchgehen = [&] {
            if (!f)
                return;
            const QList<QWidget*> kinder = f->findChildren<QWidget*>();
            for (const QPointer<QWidget> k : kinder) {
                if (!f || !k || !k->isVisible() || !k->isEnabled() || !(k->focusPolicy() & Qt::TabFocus)
                    || k->focusProxy())
                    continue;
                k->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                merken();
            }
        };
        merken();
        felderDurchgehen();
        if (f) {
            for (const QPointer<QTabWidget> t : f->findChildren<QTabWidget*>()) {
                for (int i = 0; t && i < t->count(); ++i) {
                    if (!t->isTabEnabled(i) || !t->isVisible())
                        continue;
                    t->setCurrentIndex(i);
                    QApplication::processEvents();
                    merken();
                    felderDurchgehen();
                }
            }
        }
        if (f) {
            const std::set<QString> namen = beschriftungen(f);
            for (const QString& h : hinweise)
                for (const QString& n : zitierteNamen(h)) {
                    const bool ausgenommen = std::any_of(std::begin(kKeineSteuerelemente), std::end(kKeineSteuerelemente),
                                                         [&](const auto& a) {
                                                             return name == QString::fromUtf8(a.first) && n == QString::fromUtf8(a.second);
                                                         });
                    if (!ausgenommen && !vorhanden(n, namen))
                        fehler << wer + QStringLiteral(": der Hinweis nennt \"") + n + QStringLiteral("\", das Fenster hat es nicht (\"")
                                      + h.left(90) + QStringLiteral("…\")");
                }
        }
        schliessen(w);
        Fensterverwaltung::Entladen(name);
        QApplication::processEvents();
        gOeffnungsmodus = 0;
        m_meldungen->leeren();
    }
};

TEST_F(FensterHinweiseTest, JederHinweisNenntNurWasSeinFensterHat)
{
    hauptfensterOeffnen();
    QStringList fehler;
    for (const QString& name : Fensterverwaltung::Namen())
        pruefen(name, 0, fehler);
    for (const Oeffnung& o : kWeitereModi)
        pruefen(QString::fromUtf8(o.fenster), o.modus, fehler);
    m_meldungen->leeren();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QStringLiteral("\n")).toStdString();
}

} // namespace
