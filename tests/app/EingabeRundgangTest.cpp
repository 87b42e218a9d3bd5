// Every registered window with a number or amount field, walked as a clerk walks it: a text the field
// does not take ("3O00", "1,952.39", an amount above the field's ceiling) followed by each move (Tab;
// a click into another field; a page tab where there is one; the window's save) and then "4". The
// "4" stands in the field the move led to (or in none, where a message box took it); the refused
// field still shows its text and is marked; the save stores nothing of it; and the window's cancel,
// Esc and close box each leave with nothing stored. A well-formed amount (a number) through the same
// moves is taken, as the control. Per window its first amount field and its first number field.
#include "Rundgang.h"
#include "Titelleiste.h"

#include "Formulare/Feldwert.h"
#include "data/Datenbank.h"

#include <QPointer>
#include <QStyle>
#include <QTabBar>

namespace {

using namespace rundgang;

enum class Art { Buchstabe, Englisch, UeberDerGrenze, Kontrolle };
struct Rundgang {
    const char* name;
    Art art;
};
void PrintTo(const Rundgang& r, std::ostream* os) { *os << r.name; }

// The field chosen in a window, and the texts typed into it.
struct Feld {
    OrvTextBox* feld = nullptr;
    bool betrag = false;
    std::optional<double> hoechst;
};

QString text(const Feld& f, Art art)
{
    switch (art) {
    case Art::Buchstabe: return kBuchstabe;
    case Art::Englisch: return kEnglisch;
    case Art::UeberDerGrenze: return ueberDerGrenze(f.betrag, f.hoechst, f.feld->MaxLength());
    case Art::Kontrolle:
        if (!f.betrag)
            return QStringLiteral("1");
        return !f.hoechst || *f.hoechst >= 2000 ? QStringLiteral("2.000,00") : QStringLiteral("1,00");
    }
    return QString();
}

class EingabeRundgangTest : public Rundgangbasis, public testing::WithParamInterface<Rundgang> {
protected:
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
    // Another field of the window, shown and free, to click into.
    static QLineEdit* anderesFeld(QWidget* w, OrvTextBox* f)
    {
        for (QLineEdit* l : w->findChildren<QLineEdit*>())
            if (sichtbarUndFrei(l) && !l->isReadOnly() && !f->isAncestorOf(l) && l->window() == f->window()
                && !qobject_cast<QMdiSubWindow*>(l->parentWidget()))
                return l;
        return nullptr;
    }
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
                if (f->Text1()->angezeigterText().remove(u'.') != QString(t).remove(u'.') && verweigert)
                    fehler << wer + QStringLiteral(": das Feld zeigt \"%1\" statt \"%2\"").arg(f->Text1()->angezeigterText(), t);
                if (verweigert && (!f->TasteVerweigert() || !OrvTextBox::Markiert(f)))
                    fehler << wer + QStringLiteral(": das Feld ist nicht mehr markiert");
                // A text of the field's kind that the window's own check refuses (a follow-up pay type
                // that does not exist) is marked as refused, rightly; a mark on a text taken is not.
                if (!verweigert && OrvTextBox::Markiert(f) && !f->TasteVerweigert())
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
                    // A question whether to save may name the field in front of its words; a box
                    // that names it and asks nothing held the clerk up.
                    for (const QString& m : m_texte)
                        if (m.contains(QStringLiteral(" nimmt \"") + t + QStringLiteral("\" nicht an: ")) && !m.trimmed().endsWith(u'?'))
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
