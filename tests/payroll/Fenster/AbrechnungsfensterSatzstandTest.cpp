// The payroll run window's record as the clerk leaves it and comes back: a loaded run with a
// typed salary (or a salary its field refuses) and every way out of it - Esc, "A&nderer DN
// (ESC)", a click into the name field, F4, the close box, the program's end - answered "Ja" or
// "Nein". After each step the window shows exactly the run of the name shown, or is empty, no
// second question follows the one answer, and nothing is stored. Focus moves (Tab, Shift+Tab, a
// click into a field Tab skips) never drop the run. On the sample folder with copies of sample
// employees and the real employee load.
#include "OrvTest.h"
#include "Abrechnungsfenstertest.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "payroll/Fenster/AbrechnungsfensterLaden.h"
#include "payroll/Fenster/frmAbrechnung.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

using Satzstand = frmAbrechnung::Satzstand;

class AbrechnungsfensterSatzstandTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gMaxDNNummer = 9899;
        gHoechstbetrag = 999999;   // the start's limit of a plain amount field
        {
            Datenbank db(gVerbindungOrdnerDB);
            orvtest::DienstnehmerAusMuster(db, 1, 9900, "Berger");
            orvtest::DienstnehmerAusMuster(db, 2, 9901, "Bauer");
            db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
            db.ausfuehren(QStringLiteral("DELETE FROM \"Zeiten\""));
            orvtest::OrdnerLesen(db);
        }
        gAbrechnungsmonat = 3;
        gBetrieb = 1;
        frmAbrechnung::DienstnehmerLadenSetzen(&AbrechnungsfensterLaden::Laden);
        Fensterverwaltung::Zuruecksetzen();
        // The window as the main window opens it: its program's end is the unloading of all.
        Fensterverwaltung::Registrieren(QStringLiteral("frmAbrechnung"), [] { return new frmAbrechnung(); });
    }
    void TearDown() override
    {
        delete m_f.data();
        Fensterverwaltung::Zuruecksetzen();
        frmAbrechnung::DienstnehmerLadenSetzen({});
        OrvTest::TearDown();
    }

    frmAbrechnung* oeffnen()
    {
        m_f = qobject_cast<frmAbrechnung*>(Fensterverwaltung::Zeigen(QStringLiteral("frmAbrechnung")));
        EXPECT_NE(m_f, nullptr);
        orvtest::ImNamensfeldOeffnen(*m_f, 3);
        return m_f.data();
    }
    // The surname typed into the name field and the list's row confirmed with Enter.
    void laden(const char* zuname)
    {
        QTest::keyClicks(m_f->txtZuname->Text1(), U(zuname));
        warten();
        taste(Qt::Key_Return);
    }
    static void warten(int runden = 3) { orvtest::Ereignisse(runden); }
    static void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        warten();
    }
    OrvTextBox* feld(const char* name) const { return m_f->findChild<OrvTextBox*>(U(name)); }
    // Into the field by a click, its text typed over.
    void tippen(const char* name, const char* text)
    {
        OrvTextBox* f = feld(name);
        QTest::mouseClick(f->Text1(), Qt::LeftButton);
        warten();
        f->Text1()->selectAll();
        QTest::keyClicks(f->Text1(), U(text));
        warten();
    }
    QString steht(const char* name) const { return feld(name)->Text1()->angezeigterText(); }
    bool fokusIn(const QWidget* w) const
    {
        for (const QObject* o = QApplication::focusWidget(); o; o = o->parent())
            if (o == w)
                return true;
        return false;
    }
    static int gespeicherteLaeufe()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Lohnkonten\"")).toInt()
               + db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Abrechnungen\"")).toInt();
    }
    QString meldungen() const { return m_meldungen->texte().join(u'|'); }
    // The run of employee 1 as the window shows it: his name, the pages open, the list gone.
    void zeigtDenLaufVonBerger(const QString& name) const
    {
        EXPECT_EQ(m_f->z.mDNNummer, 1);
        EXPECT_EQ(m_f->txtZuname->Text(), name);
        EXPECT_FALSE(m_f->fgrDN->isVisibleTo(m_f));
        EXPECT_TRUE(m_f->cmdAndererDN->isEnabled());
    }
    void istLeer() const
    {
        EXPECT_EQ(m_f->Stand(), Satzstand::Leer);
        EXPECT_EQ(m_f->z.mDNNummer, 0);
        EXPECT_EQ(m_f->txtZuname->Text(), QString());
        EXPECT_EQ(feld("txtGehalt")->Text(), QString());
        EXPECT_TRUE(m_f->fgrDN->isVisibleTo(m_f));
        EXPECT_GT(m_f->fgrDN->Rows(), m_f->fgrDN->FixedRows()) << "the list is offered again";
        EXPECT_TRUE(fokusIn(m_f->txtZuname));
    }

    QPointer<frmAbrechnung> m_f;
};

// ---- The ways out, each answered ------------------------------------------------------------

enum class Eingabe { Keine, Betrag, Verweigert };

struct Weg {
    const char* name;
    std::function<void(frmAbrechnung*)> gehen;
    bool schliesst;
};

const Weg kWege[] = {
    {"Esc", [](frmAbrechnung*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, false},
    {"AndererDN", [](frmAbrechnung* f) { QTest::mouseClick(f->cmdAndererDN, Qt::LeftButton); }, false},
    {"AndererDNTaste", [](frmAbrechnung*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier); }, false},
    {"KlickInsNamensfeld", [](frmAbrechnung* f) { QTest::mouseClick(f->txtZuname->Text1(), Qt::LeftButton); }, false},
    {"F4", [](frmAbrechnung*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); }, true},
    {"Schliessfeld", [](frmAbrechnung* f) { f->close(); }, true},
    {"Programmende", [](frmAbrechnung*) { Fensterverwaltung::AlleEntladen(); }, true},
};

struct AusgangFall {
    std::string name;
    const Weg* weg;
    Eingabe eingabe;
    int antwort;   // vb::vbYes or vb::vbNo; no question without an entry
};
void PrintTo(const AusgangFall& f, std::ostream* os) { *os << f.name; }

std::vector<AusgangFall> Ausgaenge()
{
    std::vector<AusgangFall> faelle;
    for (const Weg& w : kWege) {
        faelle.push_back({std::string(w.name) + "_OhneEingabe", &w, Eingabe::Keine, vb::vbYes});
        for (Eingabe e : {Eingabe::Betrag, Eingabe::Verweigert})
            for (int antwort : {vb::vbYes, vb::vbNo})
                faelle.push_back({std::string(w.name) + (e == Eingabe::Betrag ? "_Gehalt" : "_Verweigert")
                                      + (antwort == vb::vbYes ? "_Ja" : "_Nein"),
                                  &w, e, antwort});
    }
    return faelle;
}

class Ausgang : public AbrechnungsfensterSatzstandTest, public ::testing::WithParamInterface<AusgangFall> {};

TEST_P(Ausgang, DasFensterZeigtDenLaufDesGezeigtenNamensOderIstLeer)
{
    const AusgangFall& fall = GetParam();
    frmAbrechnung* f = oeffnen();
    laden("Berger");
    ASSERT_EQ(f->z.mDNNummer, 1) << meldungen().toStdString();
    ASSERT_EQ(f->Stand(), Satzstand::Geladen);
    const QString name = f->txtZuname->Text();
    ASSERT_FALSE(name.isEmpty());
    m_meldungen->leeren();

    const char* text = fall.eingabe == Eingabe::Verweigert ? "1.000.000,00" : "1234";
    if (fall.eingabe != Eingabe::Keine) {
        tippen("txtGehalt", text);
        ASSERT_EQ(f->Stand(), Satzstand::Geaendert);
        ASSERT_EQ(Feldwert::Angenommen(feld("txtGehalt")), fall.eingabe == Eingabe::Betrag);
    }
    ASSERT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();

    const QString frage = U("Die Eingaben zur Abrechnung des Dienstnehmers 1 %1 %2 sind noch nicht gespeichert. Wollen Sie sie "
                            "verwerfen und %3?")
                              .arg(gDNZuname[1], gDNVorname[1],
                                   fall.weg->schliesst ? U("die Lohn-/Gehaltsabrechnung schließen")
                                                       : U("einen anderen Dienstnehmer wählen"));
    const QString genannt = fall.eingabe == Eingabe::Verweigert ? Feldwert::Meldung(feld("txtGehalt")) + U("\n\n") : QString();
    if (fall.eingabe != Eingabe::Keine)
        m_meldungen->antworte(fall.antwort);
    fall.weg->gehen(f);
    // The box gives the window its activation back later, as a real one does.
    warten(6);

    if (fall.eingabe == Eingabe::Keine)
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << "a run as it was loaded goes without a question: " << meldungen().toStdString();
    else
        EXPECT_EQ(m_meldungen->texte(), QStringList{genannt + frage}) << "one question, and no second";
    m_meldungen->leeren();

    const bool geht = fall.eingabe == Eingabe::Keine || fall.antwort == vb::vbYes;
    if (geht && fall.weg->schliesst) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_f.isNull() || !m_f->isVisible()) << "the window is closed";
    } else if (geht) {
        istLeer();
    } else {
        // "Nein": the run stays as the clerk left it, with what he typed, and the window open.
        ASSERT_FALSE(m_f.isNull());
        EXPECT_TRUE(f->isVisible());
        zeigtDenLaufVonBerger(name);
        EXPECT_EQ(f->Stand(), Satzstand::Geaendert);
        // As typed (an amount the field took is formatted when left).
        EXPECT_TRUE(steht("txtGehalt").remove(u'.').startsWith(U(text).remove(u'.').left(4))) << steht("txtGehalt").toStdString();
        // Later focus moves drop nothing and ask nothing.
        QTest::mouseClick(feld("txtGehalt")->Text1(), Qt::LeftButton);
        warten();
        taste(Qt::Key_Tab, Qt::ShiftModifier);
        taste(Qt::Key_Tab, Qt::ShiftModifier);
        warten(6);
        zeigtDenLaufVonBerger(name);
        EXPECT_EQ(f->Stand(), Satzstand::Geaendert);
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
    }
    EXPECT_EQ(gespeicherteLaeufe(), 0) << "nothing is stored on the way out";
}

INSTANTIATE_TEST_SUITE_P(Wege, Ausgang, ::testing::ValuesIn(Ausgaenge()), [](const auto& info) { return info.param.name; });

// ---- Focus moves --------------------------------------------------------------------------

// The salary typed, a click into an hour field that Tab skips (or the first open one), and Tab
// after Tab: the focus goes round the window, never into the name field, and the run with its
// typed salary stays loaded. So does Shift+Tab back from the salary, past where the name field
// stands.
TEST_F(AbrechnungsfensterSatzstandTest, EinKlickUndTabsLassenDenLaufStehen)
{
    frmAbrechnung* f = oeffnen();
    laden("Berger");
    ASSERT_EQ(f->z.mDNNummer, 1) << meldungen().toStdString();
    const QString name = f->txtZuname->Text();
    tippen("txtGehalt", "1234");
    OrvTextBox* stunden = nullptr;
    for (OrvTextBox* t : f->findChild<QWidget*>(QStringLiteral("fraStunden"))->findChildren<OrvTextBox*>())
        if (t->isEnabled() && t->isVisibleTo(f) && (!stunden || t->focusPolicy() == Qt::ClickFocus)) {
            stunden = t;
            if (t->focusPolicy() == Qt::ClickFocus)
                break;
        }
    ASSERT_NE(stunden, nullptr) << "an open hour field";
    QTest::mouseClick(stunden->Text1(), Qt::LeftButton);
    warten();
    for (int i = 0; i < 2; ++i) {
        taste(Qt::Key_Tab);
        SCOPED_TRACE(i);
        EXPECT_FALSE(fokusIn(f->txtZuname));
        zeigtDenLaufVonBerger(name);
        EXPECT_TRUE(steht("txtGehalt").startsWith(U("1.234"))) << steht("txtGehalt").toStdString();
    }
    QTest::mouseClick(feld("txtGehalt")->Text1(), Qt::LeftButton);
    warten();
    for (int i = 0; i < 4; ++i) {
        taste(Qt::Key_Tab, Qt::ShiftModifier);
        SCOPED_TRACE(i);
        EXPECT_FALSE(fokusIn(f->txtZuname));
        zeigtDenLaufVonBerger(name);
        EXPECT_TRUE(steht("txtGehalt").startsWith(U("1.234"))) << steht("txtGehalt").toStdString();
    }
    EXPECT_EQ(f->Stand(), Satzstand::Geaendert);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
}

// A key typed into the name field of a loaded run (the box "nur SZ abrechnen" cleared puts the
// focus there) changes no letter of the name: the name always names the run shown.
TEST_F(AbrechnungsfensterSatzstandTest, DerNameEinesGeladenenLaufsNimmtKeineTaste)
{
    frmAbrechnung* f = oeffnen();
    laden("Berger");
    ASSERT_EQ(f->z.mDNNummer, 1) << meldungen().toStdString();
    const QString name = f->txtZuname->Text();
    f->txtZuname->setFocus();
    warten();
    QTest::keyClicks(f->txtZuname->Text1(), U("Bauer"));
    QTest::keyClick(f->txtZuname->Text1(), Qt::Key_Backspace);
    warten();
    zeigtDenLaufVonBerger(name);
    EXPECT_EQ(f->Stand(), Satzstand::Geladen);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
}

// Another employee after "Ja": the list offers all again and the next one loads into an empty
// window; his run is his own, nothing of the discarded one in it.
TEST_F(AbrechnungsfensterSatzstandTest, NachJaLaedtDerNaechsteInEinLeeresFenster)
{
    frmAbrechnung* f = oeffnen();
    laden("Berger");
    tippen("txtGehalt", "1234");
    m_meldungen->antworte(vb::vbYes);
    taste(Qt::Key_Escape);
    warten(6);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << meldungen().toStdString();
    m_meldungen->leeren();
    laden("Bauer");
    ASSERT_EQ(f->z.mDNNummer, 2) << meldungen().toStdString();
    EXPECT_EQ(f->Stand(), Satzstand::Geladen);
    EXPECT_FALSE(steht("txtGehalt").startsWith(U("1.234")));
    EXPECT_TRUE(f->txtZuname->Text().contains(gDNZuname[2])) << f->txtZuname->Text().toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
}

} // namespace
