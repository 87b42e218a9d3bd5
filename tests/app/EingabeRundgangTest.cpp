// Every registered window with a number or amount field, walked as a clerk walks it: a text the field
// does not take ("3O00", "1,952.39", an amount above the field's ceiling) followed by each move (Tab;
// a click into another field; a page tab where there is one; the window's save) and then "4". The
// "4" stands in the field the move led to (or in none, where a message box took it); the refused
// field still shows its text and is marked; the save stores nothing of it; and the window's cancel,
// Esc and close box each leave with nothing stored. A well-formed amount (a number) through the same
// moves is taken, as the control. Per window its first amount field and its first number field.
#include "Hauptfenstertest.h"
#include "Titelleiste.h"

#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basKontext.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/OrvTextBoxLogik.h"
#include "data/Datenbank.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

enum class Art { Buchstabe, Englisch, UeberDerGrenze, Kontrolle };
struct Rundgang {
    const char* name;
    Art art;
};
void PrintTo(const Rundgang& r, std::ostream* os) { *os << r.name; }

// What the databases hold, byte for byte: a save that wrote anything changes it.
QByteArray datenstand()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& pfad : {gVerbindungOrdnerDB, gVerbindungAllgemeinDB})
        for (const char* endung : {"", "-wal", "-journal"}) {
            QFile f(pfad + QString::fromLatin1(endung));
            if (f.open(QIODevice::ReadOnly))
                h.addData(f.readAll());
        }
    return h.result();
}

void warten()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// The field chosen in a window, and the texts typed into it.
struct Feld {
    OrvTextBox* feld = nullptr;
    bool betrag = false;
    std::optional<double> hoechst;
};

bool istBetragsfeld(OrvTextBox* f, std::optional<double>* hoechst)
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

bool istNummernfeld(OrvTextBox* f)
{
    if (f->Feldregeln().numerisch() && !f->Feldregeln().betrag())
        return true;
    const QString tag = f->property("Tag").toString();
    // A date refuses the letter too, but is no number: its own tests type dates.
    const QString grund = basNET::TextGrund(tag, QStringLiteral("O"), 0);
    return !basNET::Betragstyp(tag) && !grund.isEmpty() && !grund.contains(QStringLiteral("Datum"));
}

QString text(const Feld& f, Art art)
{
    switch (art) {
    case Art::Buchstabe: return QStringLiteral("3O00");
    case Art::Englisch: return QStringLiteral("1,952.39");
    case Art::UeberDerGrenze:
        if (f.hoechst) {
            const int stellen = int(QString::number(static_cast<qint64>(std::floor(*f.hoechst))).size());
            return f.betrag ? OrvTextBoxLogik::BetragGruppiert(std::pow(10.0, stellen), 2) : QString::number(static_cast<qint64>(std::pow(10.0, stellen)));
        }
        if (!f.betrag && f.feld->MaxLength() > 0)
            return QString(f.feld->MaxLength() + 1, u'1');
        return QString();
    case Art::Kontrolle:
        if (!f.betrag)
            return QStringLiteral("1");
        return !f.hoechst || *f.hoechst >= 2000 ? QStringLiteral("2.000,00") : QStringLiteral("1,00");
    }
    return QString();
}

// The page of a tab control the widget lies on (its index and the tab control), if any.
QTabWidget* reiterVon(QWidget* w, int* index)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
            t && t->indexOf(p) >= 0) {
            *index = t->indexOf(p);
            return t;
        }
    return nullptr;
}

bool sichtbarUndFrei(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

QString knopftext(const QAbstractButton* k) { return QString(k->text()).remove(u'&').trimmed(); }

class EingabeRundgangTest : public orvtest::HauptfensterTest, public testing::WithParamInterface<Rundgang> {
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        m_ton = OrvTextBox::SignaltonSetzen([] {});
        m_basNET = basNET::SignaltonSetzen([] {});
        // A question is answered No, an OK box with OK: no save starts from a question the test
        // did not expect.
        m_vorher = vb::MsgBoxResponderSetzen([this](const vb::MsgBoxAufruf& a) {
            m_texte << a.text;
            switch (a.buttons()) {
            case vb::vbYesNo:
            case vb::vbYesNoCancel: return int(vb::vbNo);
            case vb::vbOKCancel:
            case vb::vbRetryCancel: return int(vb::vbCancel);
            case vb::vbAbortRetryIgnore: return int(vb::vbAbort);
            default: return int(vb::vbOK);
            }
        });
    }
    void TearDown() override
    {
        vb::MsgBoxResponderSetzen(m_vorher);
        OrvTextBox::SignaltonSetzen(m_ton);
        basNET::SignaltonSetzen(m_basNET);
        HauptfensterTest::TearDown();
    }
    QWidget* oeffnen(const QString& name)
    {
        QWidget* w = Fensterverwaltung::Zeigen(name);
        warten();
        if (!w || !w->isVisible())
            return nullptr;
        return w;
    }
    static void schliessen(QWidget* w)
    {
        if (auto* unter = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            delete unter;
        else
            delete w;
        warten();
    }
    // The fields of the window to walk: its first amount field and its first number field, each
    // made reachable (its frames enabled, its page in front).
    static std::vector<Feld> felder(QWidget* w)
    {
        std::vector<Feld> aus;
        bool betrag = false, nummer = false;
        for (OrvTextBox* f : w->findChildren<OrvTextBox*>()) {
            if (!f->Text1()->isEnabled() && !f->isVisibleTo(w))
                continue;
            if (!nichtVerborgen(w, f))
                continue;
            Feld e;
            e.feld = f;
            if (!betrag && istBetragsfeld(f, &e.hoechst)) {
                e.betrag = true;
                betrag = true;
                aus.push_back(e);
            } else if (!nummer && istNummernfeld(f)) {
                if (f->Feldregeln().maxZahl)
                    e.hoechst = std::fabs(*f->Feldregeln().maxZahl);
                nummer = true;
                aus.push_back(e);
            }
        }
        return aus;
    }
    // Whether the field is shown where it lies: hidden only as a page not in front, never by the
    // window's own choice (a field the firm's data leave out, such as the workplace filter of a
    // firm with one workplace).
    static bool nichtVerborgen(QWidget* w, QWidget* f)
    {
        for (QWidget* p = f; p && p != w; p = p->parentWidget())
            if (p->isHidden() && !qobject_cast<QStackedWidget*>(p->parentWidget()))
                return false;
        return true;
    }
    static void erreichbar(QWidget* w, OrvTextBox* f)
    {
        // The outer page first: a window may set its inner pages back when the outer one is chosen.
        std::vector<std::pair<QTabWidget*, int>> seiten;
        for (QWidget* p = f; p && p != w; p = p->parentWidget()) {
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
        warten();
    }
    void tippen(OrvTextBox* f, const QString& t)
    {
        f->setText(QString());
        f->Text1()->setFocus(Qt::TabFocusReason);
        warten();
        f->Text1()->selectAll();
        QTest::keyClicks(f->Text1(), t);
        warten();
    }
    bool feldwertMeldung(const QString& t) const
    {
        for (const QString& m : m_texte)
            if (m.contains(QStringLiteral(" nimmt \"") + t + QStringLiteral("\" nicht an: ")))
                return true;
        return false;
    }
    // Another field of the window, shown and free, to click into.
    static QLineEdit* anderesFeld(QWidget* w, OrvTextBox* f)
    {
        for (QLineEdit* l : w->findChildren<QLineEdit*>())
            if (sichtbarUndFrei(l) && !l->isReadOnly() && !f->isAncestorOf(l) && l->window() == f->window()
                && !qobject_cast<QMdiSubWindow*>(l->parentWidget()))
                return l;
        return nullptr;
    }
    static QAbstractButton* knopf(QWidget* w, const std::function<bool(const QAbstractButton*)>& passt)
    {
        for (QAbstractButton* k : w->findChildren<QAbstractButton*>())
            if (sichtbarUndFrei(k) && passt(k))
                return k;
        return nullptr;
    }

    OrvTextBox::Signaltonfunktion m_ton = nullptr;
    basNET::Signalton m_basNET = nullptr;
    vb::MsgBoxResponder m_vorher;
    QStringList m_texte;
};

TEST_P(EingabeRundgangTest, JedesFeldLaesstDenSachbearbeiterGehen)
{
    const Art art = GetParam().art;
    const bool verweigert = art != Art::Kontrolle;
    hauptfensterOeffnen();
    {
        // A workplace, so that the employee window opens with its fields.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\") VALUES (?, ?, ?)"),
                      {QStringLiteral("3100"), QStringLiteral("St. Pölten"), QStringLiteral("Hauptplatz")});
    }
    QStringList fehler;
    QStringList gegangen;
    for (const QString& name : Fensterverwaltung::Namen()) {
        QWidget* w = oeffnen(name);
        if (!w)
            continue;
        const std::vector<Feld> zuGehen = felder(w);
        // Closed once as the clerk closes it, untouched: what a window keeps at its first close
        // (the employer it proposed, the entries it shows) is written before the walk measures.
        {
            QPointer<QWidget> offen = w;
            if (auto* unter = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                unter->close();
            else
                w->close();
            warten();
            if (offen)
                schliessen(offen);
        }
        for (size_t n = 0; n < zuGehen.size(); ++n) {
            struct Zug {
                const char* name;
                // Makes the move; answers whether it could be made here.
                std::function<bool(QWidget*, OrvTextBox*)> gehen;
            };
            const Zug zuege[] = {
                {"Tab",
                 [](QWidget*, OrvTextBox* f) {
                     QTest::keyClick(f->Text1(), Qt::Key_Tab);
                     return true;
                 }},
                {"Klick in ein Feld",
                 [](QWidget* w, OrvTextBox* f) {
                     QLineEdit* l = anderesFeld(w, f);
                     if (!l)
                         return false;
                     QTest::mouseClick(l, Qt::LeftButton);
                     return true;
                 }},
                {"Reiter",
                 [](QWidget*, OrvTextBox* f) {
                     int i = -1;
                     QTabWidget* t = reiterVon(f, &i);
                     if (!t)
                         return false;
                     for (int j = 0; j < t->count(); ++j)
                         if (j != i && t->isTabEnabled(j) && t->isTabVisible(j)) {
                             QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(j).center());
                             return true;
                         }
                     return false;
                 }},
                {"Speichern",
                 [](QWidget* w, OrvTextBox*) {
                     QAbstractButton* k = knopf(w, [](const QAbstractButton* b) { return knopftext(b).startsWith(QStringLiteral("Speichern")); });
                     if (!k)
                         return false;
                     QTest::mouseClick(k, Qt::LeftButton);
                     return true;
                 }},
            };
            for (const Zug& z : zuege) {
                QWidget* w = oeffnen(name);
                if (!w)
                    break;
                // The same field in the window opened anew.
                std::vector<Feld> neu = felder(w);
                if (n >= neu.size()) {
                    schliessen(w);
                    break;
                }
                const Feld feld = neu[n];
                OrvTextBox* f = feld.feld;
                const QString t = text(feld, art);
                const QString wer = name + u'.' + f->objectName() + QStringLiteral(" / ") + QString::fromUtf8(z.name);
                if (t.isEmpty()) {
                    schliessen(w);
                    break;  // no ceiling to pass
                }
                erreichbar(w, f);
                tippen(f, t);
                m_texte.clear();
                // A field the window does not let the clerk into in this state (it sends the focus
                // on, as the times window's amount does before an employee is chosen): not walked.
                if (QApplication::focusWidget() != f->Text1()) {
                    schliessen(w);
                    break;
                }
                const bool genommen = !f->TasteVerweigert();
                if (verweigert == genommen) {
                    fehler << wer + QStringLiteral(": \"%1\" wurde %2").arg(t, genommen ? QStringLiteral("genommen") : QStringLiteral("verweigert: ") + f->Verweigerungsgrund());
                    schliessen(w);
                    continue;
                }
                const QByteArray vorher = datenstand();
                if (!z.gehen(w, f)) {
                    schliessen(w);
                    continue;
                }
                warten();
                gegangen << wer;
                const bool boxNahm = feldwertMeldung(t);
                QWidget* fokus = QApplication::focusWidget();
                if (boxNahm) {
                    // The action named the field and put the focus in it; the keys went to the box.
                    if (!verweigert)
                        fehler << wer + QStringLiteral(": \"%1\" wurde als verweigert gemeldet").arg(t);
                    if (fokus != f->Text1())
                        fehler << wer + QStringLiteral(": nach der Meldung steht der Fokus nicht im Feld");
                } else if (fokus == f->Text1() && (verweigert || m_texte.isEmpty())) {
                    // A sound text the window's own check refuses (its message said why, as a pay
                    // type that does not exist) may keep the focus; the field's refusal never does.
                    fehler << wer + QStringLiteral(": der Fokus blieb im Feld");
                } else if (fokus && fokus->window() == f->window()) {
                    auto* zeile = qobject_cast<QLineEdit*>(fokus);
                    const QString davor = zeile ? zeile->text() : QString();
                    QTest::keyClicks(fokus, QStringLiteral("4"));
                    warten();
                    if (zeile && zeile->isEnabled() && !zeile->isReadOnly() && !zeile->text().contains(u'4') && zeile->text() == davor
                        && !OrvTextBox::Markiert(zeile->parentWidget()))
                        fehler << wer + QStringLiteral(": die 4 steht nicht im Feld, in das der Zug führte (%1)").arg(fokus->objectName());
                }
                if (f->txtText().remove(u'.') != QString(t).remove(u'.') && verweigert)
                    fehler << wer + QStringLiteral(": das Feld zeigt \"%1\" statt \"%2\"").arg(f->txtText(), t);
                if (verweigert && (!f->TasteVerweigert() || !OrvTextBox::Markiert(f)))
                    fehler << wer + QStringLiteral(": das Feld ist nicht mehr markiert");
                if (!verweigert && OrvTextBox::Markiert(f))
                    fehler << wer + QStringLiteral(": der gültige Text ist markiert");
                if (verweigert && datenstand() != vorher)
                    fehler << wer + QStringLiteral(": gespeichert: ") + m_texte.join(u'|');
                m_texte.clear();
                schliessen(w);
            }
            if (!verweigert)
                continue;
            // The exits, each from the refused field: the window's cancel, Esc, the close box.
            const Zug ausgaenge[] = {
                {"Abbrechen",
                 [](QWidget* w, OrvTextBox*) {
                     QAbstractButton* k = knopf(w, [](const QAbstractButton* b) {
                         return OrvTextBox::IstAbbruch(b) || knopftext(b).contains(QStringLiteral("bbrechen"), Qt::CaseInsensitive);
                     });
                     if (!k)
                         return false;
                     QTest::mouseClick(k, Qt::LeftButton);
                     return true;
                 }},
                {"Esc",
                 [](QWidget*, OrvTextBox* f) {
                     QTest::keyClick(f->Text1(), Qt::Key_Escape);
                     return true;
                 }},
                {"Schliessfeld",
                 [](QWidget* w, OrvTextBox*) {
                     auto* rahmen = qobject_cast<QMdiSubWindow*>(w->parentWidget());
                     if (!rahmen)
                         return false;
                     orvtest::TitelleisteKlicken(rahmen, QStyle::SC_TitleBarCloseButton);
                     return true;
                 }},
            };
            for (const Zug& a : ausgaenge) {
                QPointer<QWidget> w = oeffnen(name);
                if (!w)
                    break;
                std::vector<Feld> neu = felder(w);
                if (n >= neu.size()) {
                    schliessen(w);
                    break;
                }
                OrvTextBox* f = neu[n].feld;
                const QString t = text(neu[n], art);
                const QString wer = name + u'.' + f->objectName() + QStringLiteral(" / ") + QString::fromUtf8(a.name);
                erreichbar(w, f);
                tippen(f, t);
                m_texte.clear();
                const QByteArray vorher = datenstand();
                if (a.gehen(w, f)) {
                    warten();
                    gegangen << wer;
                    if (datenstand() != vorher)
                        fehler << wer + QStringLiteral(": gespeichert: ") + m_texte.join(u'|');
                    if (feldwertMeldung(t))
                        fehler << wer + QStringLiteral(": der Ausgang meldete das Feld statt zu gehen");
                }
                m_texte.clear();
                if (w)
                    schliessen(w);
            }
        }
    }
    // The windows of the issue are among those walked.
    for (const char* fenster : {"frmStammdaten.", "frmFirmenstammdaten.", "frmAbrechnung.", "frmNettoBrutto.", "frmBeitragsnachweis."})
        EXPECT_TRUE(gegangen.filter(QString::fromUtf8(fenster)).size() > 0) << fenster << "\n" << gegangen.join(u'\n').toStdString();
    EXPECT_TRUE(fehler.isEmpty()) << gegangen.size() << " Wege\n" << fehler.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texte, EingabeRundgangTest,
                         testing::Values(Rundgang{"Buchstabe", Art::Buchstabe}, Rundgang{"Englisch", Art::Englisch},
                                         Rundgang{"UeberDerGrenze", Art::UeberDerGrenze}, Rundgang{"Kontrolle", Art::Kontrolle}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
