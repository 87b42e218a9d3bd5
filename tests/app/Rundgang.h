#pragma once
// What the walks through every registered window share (EingabeRundgangTest: the clerk's moves
// from a refused field; AktionenRundgangTest: every action of every window from every refused
// field): the kinds of input field and the texts they refuse, the state the walks compare (the
// databases byte for byte), reaching a field on its page, typing as a clerk, and a fixture that
// answers every question No, so that no destructive confirmation runs.
#include "Dateien.h"
#include "Hauptfenstertest.h"
#include "ModalerKasten.h"

#include "app/basStart.h"

#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Satzfenster.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basKontext.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/OrvTextBoxLogik.h"
#include "platform/Feldfalle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace rundgang {

// What the databases hold, byte for byte: a save that wrote anything changes it. The test's own
// look at the files, by their names (it stands aside from the trap for a name walked).
inline QByteArray datenstand()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& pfad : {gVerbindungOrdnerDB, gVerbindungAllgemeinDB})
        for (const char* endung : {"", "-wal", "-journal"})
            h.addData(orvtest::Dateiinhalt(pfad + QString::fromLatin1(endung)));
    return h.result();
}

inline void warten()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// An amount field: a key filter type of an amount, or its own format an amount of two decimals;
// its ceiling in `hoechst` where it has one.
inline bool istBetragsfeld(OrvTextBox* f, std::optional<double>* hoechst)
{
    double h = 0;
    if (basNET::Betragstyp(f->property("Tag").toString(), &h)) {
        if (h > 0)
            *hoechst = h;
        return true;
    }
    if (f->Feldregeln().betrag() && f->Feldregeln().anzahlKomma == 2) {
        if (f->Feldregeln().maxZahl)
            *hoechst = std::fabs(*f->Feldregeln().maxZahl);
        return true;
    }
    return false;
}

// A date type of the standard key filter ("DATUM", "DATUM+1-2", "DATUM2").
inline bool istDatumstyp(const QString& tag) { return tag.section(u'#', 0, 0).toUpper().startsWith(QStringLiteral("DATUM")); }

inline bool istNummernfeld(OrvTextBox* f)
{
    if (f->Feldregeln().numerisch() && !f->Feldregeln().betrag())
        return true;
    const QString tag = f->property("Tag").toString();
    // A date refuses the letter too, but is no number: its own tests type dates.
    const QString grund = basNET::TextGrund(tag, QStringLiteral("O"), 0);
    return !basNET::Betragstyp(tag) && !grund.isEmpty() && !grund.contains(QStringLiteral("Datum"));
}

inline bool istDatumsfeld(OrvTextBox* f)
{
    return f->EingabeFormat() == vbEingabeDatum || istDatumstyp(f->property("Tag").toString());
}

inline bool istZeitfeld(OrvTextBox* f) { return f->EingabeFormat() == vbEingabeUhrzeit; }

// The English form and the letter for the zero, as clerks type them.
inline const QString kBuchstabe = QStringLiteral("3O00");
inline const QString kEnglisch = QStringLiteral("1,952.39");
inline const QString kDatum = QStringLiteral("5.3x");
inline const QString kZeit = QStringLiteral("8:3O");
// Dates the calendar does not have, as clerks type them: a 32nd day, a 13th month, a fifth digit of
// the year, a year alone. A date field refuses each and keeps it as typed.
inline const QStringList kUnmoeglicheDaten = {QStringLiteral("32.12.2008"), QStringLiteral("31.13.2010"),
                                              QStringLiteral("31.01.42010"), QStringLiteral("2000")};

// A number one digit longer than the ceiling allows: an amount with its cents and thousands points,
// a number without; empty where the field has no ceiling.
inline QString ueberDerGrenze(bool betrag, std::optional<double> hoechst, int maxLength)
{
    if (hoechst) {
        const int stellen = int(QString::number(static_cast<qint64>(std::floor(*hoechst))).size());
        return betrag ? OrvTextBoxLogik::BetragGruppiert(std::pow(10.0, stellen), 2) : QString::number(static_cast<qint64>(std::pow(10.0, stellen)));
    }
    if (!betrag && maxLength > 0)
        return QString(maxLength + 1, u'1');
    return QString();
}

// The page of a tab control the widget lies on (its index and the tab control), if any.
inline QTabWidget* reiterVon(QWidget* w, int* index)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
            t && t->indexOf(p) >= 0) {
            *index = t->indexOf(p);
            return t;
        }
    return nullptr;
}

inline bool sichtbarUndFrei(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

inline QString knopftext(const QAbstractButton* k) { return QString(k->text()).remove(u'&').trimmed(); }

// Whether the field is shown where it lies: hidden only as a page not in front, never by the
// window's own choice (a field the firm's data leave out, such as the workplace filter of a firm
// with one workplace).
inline bool nichtVerborgen(QWidget* w, QWidget* f)
{
    for (QWidget* p = f; p && p != w; p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<QStackedWidget*>(p->parentWidget()))
            return false;
    return true;
}

// The pages a widget lies on brought to the front, the outer page first (a window may set its inner
// pages back when the outer one is chosen); with `freigeben` its frames enabled on the way.
inline void seitenNachVorn(QWidget* w, QWidget* f, bool freigeben)
{
    std::vector<std::pair<QTabWidget*, int>> seiten;
    for (QWidget* p = f; p && p != w; p = p->parentWidget()) {
        if (freigeben)
            p->setEnabled(true);
        int i = -1;
        if (QTabWidget* t = reiterVon(p, &i); t && (seiten.empty() || seiten.back().first != t))
            seiten.emplace_back(t, i);
    }
    for (auto it = seiten.rbegin(); it != seiten.rend(); ++it)
        if (it->first->currentIndex() != it->second) {
            it->first->setCurrentIndex(it->second);
            warten();
        }
}

// The field made reachable: its frames enabled, its pages in front.
inline void erreichbar(QWidget* w, QWidget* f)
{
    seitenNachVorn(w, f, true);
    warten();
}

// The pages the field lies on brought to the front as the clerk brings them, the outer page
// first: the tab clicked on its bar, or, where the bar has scrolled it out of sight, chosen by
// the arrow keys on the bar. A window that keeps its page (a question answered "Abbrechen")
// keeps it here too.
inline void seitenWaehlen(QWidget* w, QWidget* f)
{
    std::vector<std::pair<QTabWidget*, int>> seiten;
    for (QWidget* p = f; p && p != w; p = p->parentWidget()) {
        int i = -1;
        if (QTabWidget* t = reiterVon(p, &i); t && (seiten.empty() || seiten.back().first != t))
            seiten.emplace_back(t, i);
    }
    for (auto it = seiten.rbegin(); it != seiten.rend(); ++it) {
        QPointer<QTabWidget> t = it->first;
        const int i = it->second;
        if (!t || t->currentIndex() == i)
            continue;
        QTabBar* bar = t->tabBar();
        if (bar->rect().contains(bar->tabRect(i))) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        } else {
            bar->setFocus(Qt::TabFocusReason);
            warten();
            for (int schritte = bar->count(); t && t->currentIndex() != i && schritte > 0; --schritte)
                QTest::keyClick(bar, t->currentIndex() < i ? Qt::Key_Right : Qt::Key_Left);
        }
        for (int runde = 0; runde < 4; ++runde)
            warten();
    }
}

// The field's text replaced as a clerk replaces it: the program empties it, the clerk goes in and
// types.
inline void tippen(OrvTextBox* f, const QString& t)
{
    {
        // The field holds the walk's last refused text: emptied as a new record would be.
        const Feldfalle::GanzerSatz leeren("the walk starts the field anew");
        f->setText(QString());
    }
    f->Text1()->setFocus(Qt::TabFocusReason);
    warten();
    f->Text1()->selectAll();
    QTest::keyClicks(f->Text1(), t);
    warten();
}

inline QAbstractButton* knopf(QWidget* w, const std::function<bool(const QAbstractButton*)>& passt)
{
    for (QAbstractButton* k : w->findChildren<QAbstractButton*>())
        if (sichtbarUndFrei(k) && passt(k))
            return k;
    return nullptr;
}

// The record `schluessel` loaded through the window's key field as the clerk loads it: typed, then
// Enter, else the row chosen in the list below by Down and Enter, else Tab. True when the window holds that record then.
inline bool satzLaden(QWidget* w, Satzfenster* satz, const QString& schluessel)
{
    auto* feld = satz->Schluesselfelder().isEmpty() ? nullptr : qobject_cast<OrvTextBox*>(satz->Schluesselfelder().front());
    if (!feld || !sichtbarUndFrei(feld->Text1()))
        return false;
    seitenNachVorn(w, feld, false);
    feld->Text1()->setFocus(Qt::TabFocusReason);
    warten();
    feld->Text1()->selectAll();
    QTest::keyClicks(feld->Text1(), schluessel);
    warten();
    QTest::keyClick(feld->Text1(), Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        warten();
    // A window that finds the number in a list below the field: the row chosen by Down, taken by
    // Enter.
    if (satz->GeladenerSchluessel() != schluessel && QApplication::focusWidget() == feld->Text1()) {
        QTest::keyClick(feld->Text1(), Qt::Key_Down);
        warten();
        if (QWidget* fokus = QApplication::focusWidget(); fokus && fokus != feld->Text1())
            QTest::keyClick(fokus, Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            warten();
    }
    if (satz->GeladenerSchluessel() != schluessel && QApplication::focusWidget() == feld->Text1()) {
        QTest::keyClick(feld->Text1(), Qt::Key_Tab);
        for (int i = 0; i < 3; ++i)
            warten();
    }
    return satz->GeladenerSchluessel() == schluessel;
}

// A window's exits, which discard its edit: its cancel (marked so, or by its caption), its close.
inline bool istAusgang(const QAbstractButton* k)
{
    if (OrvTextBox::IstAbbruch(k))
        return true;
    const QString t = knopftext(k);
    for (const char* wort : {"bbrechen", "Schließen", "schließen", "(ESC)", "Beenden", "beenden"})
        if (t.contains(QString::fromUtf8(wort)))
            return true;
    return t == QStringLiteral("Ende");
}

// The fixture of the walks: the main window with every window registered; every question is
// answered No and every OK or Cancel question cancelled (an OK box OK; Yes and OK where `m_ja` says
// so), and each message's text is kept for the walk to read. Every answer is given as a modal box
// gives it (`orvtest::WieModal`): the box takes the window's activation, which comes back only as
// the next events are processed, so a step that waits for that focus event fails the walk.
// The layers are wired as the program's start wires them, for every walk: the wiring holds for the
// whole process and is never undone, so without it here a walk saw the employee lists filled with
// no row chosen or finished, as a test run earlier in the same process had left them.
class Rundgangbasis : public orvtest::HauptfensterTest {
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        basStart::SchichtenVerbinden();
        m_ton = OrvTextBox::SignaltonSetzen([] {});
        m_basNET = basNET::SignaltonSetzen([] {});
        m_vorher = vb::MsgBoxResponderSetzen(orvtest::WieModal([this](const vb::MsgBoxAufruf& a) {
            m_texte << a.text;
            switch (a.buttons()) {
            case vb::vbYesNo:
            case vb::vbYesNoCancel: return int(jaSagen(a.text) ? vb::vbYes : vb::vbNo);
            case vb::vbOKCancel: return int(jaSagen(a.text) ? vb::vbOK : vb::vbCancel);
            case vb::vbRetryCancel: return int(vb::vbCancel);
            case vb::vbAbortRetryIgnore: return int(vb::vbAbort);
            default: return int(vb::vbOK);
            }
        }));
    }
    void TearDown() override
    {
        vb::MsgBoxResponderSetzen(m_vorher);
        OrvTextBox::SignaltonSetzen(m_ton);
        basNET::SignaltonSetzen(m_basNET);
        HauptfensterTest::TearDown();
    }
    // The employee window as its menu entry opens it (its pre-check reads the workplaces), and the
    // first workplace chosen as the clerk chooses it where the employee has none.
    static void arbeitsstaetteWaehlen(QWidget* w)
    {
        if (const Fensterverwaltung::Vorpruefung pruefung = Fensterverwaltung::VorpruefungVon(QStringLiteral("frmStammdaten"))) {
            QString meldung;
            pruefung(w, meldung);
        }
        if (auto* c = w->findChild<QComboBox*>(QString::fromUtf8("comArbeitsstätte")); c && c->currentIndex() < 0 && c->count() > 0) {
            erreichbar(w, c);
            c->setFocus(Qt::TabFocusReason);
            warten();
            if (c->currentIndex() < 0)
                c->setCurrentIndex(0);
            warten();
        }
    }
    static QWidget* oeffnen(const QString& name)
    {
        QWidget* w = Fensterverwaltung::Zeigen(name);
        warten();
        if (!w || !w->isVisible())
            return nullptr;
        return w;
    }
    // Several rounds of events: a window's steps that follow a key or a box.
    static void lange(int runden = 4)
    {
        for (int i = 0; i < runden; ++i)
            warten();
    }
    // Every window the walk left open goes, unasked (deleted, not closed).
    static void aufraeumen()
    {
        for (const QString& n : Fensterverwaltung::Namen())
            if (QWidget* w = Fensterverwaltung::Geladen(n))
                schliessen(w);
        lange();
    }
    static void schliessen(QWidget* w)
    {
        if (auto* unter = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            delete unter;
        else
            delete w;
        warten();
    }
    // A question before something is deleted, dropped or ended, or before a new, empty firm is
    // begun: answered No even where the walk answers Yes, so that a run does not take away what the
    // next windows work on.
    static bool loeschfrage(const QString& t)
    {
        for (const char* wort : {"lösch", "Lösch", "entfern", "Entfern", "verwerfen", "überschreib", "beenden", "neuen Betriebes", "Sind Sie sicher"})
            if (t.contains(QString::fromUtf8(wort)))
                return true;
        return false;
    }
    bool jaSagen(const QString& t) const { return m_ja && (!loeschfrage(t) || m_jaTrotzdem.contains(t)); }
    // Whether a message box named the field with this text as one it does not take (a field:
    // 'Das Feld … nimmt "…" nicht an: …', a cell: 'Die Zelle … in Zeile … nimmt "…" nicht an: …').
    bool feldwertMeldung(const QString& t) const
    {
        for (const QString& m : m_texte)
            if (m.contains(QStringLiteral(" nimmt \"") + t + QStringLiteral("\" nicht an: ")))
                return true;
        return false;
    }

    OrvTextBox::Signaltonfunktion m_ton = nullptr;
    basNET::Signalton m_basNET = nullptr;
    vb::MsgBoxResponder m_vorher;
    QStringList m_texte;
    // Questions answered Yes, and OK or Cancel ones OK, but those before a deletion (an action that
    // asks before it stores, writes or prints goes on).
    bool m_ja = false;
    // Questions that read as before a deletion and are answered Yes all the same where `m_ja` says
    // so (a cancellation that queues a record the walk takes back): their exact texts.
    QStringList m_jaTrotzdem;
};

} // namespace rundgang
