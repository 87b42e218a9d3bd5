// The times window's record as the clerk leaves it: an employee's month loaded, one line saved and
// a second typed (or its quantity refused) and not saved, then each way out - F4, the close box,
// the program's end, another stored line chosen for correction, Esc, a click into the employee
// field - answered "Ja" or "Nein" where it asks. After each step the window shows the employee
// of the number shown with the line as the clerk left it, or is empty or closed; no second
// question follows the one answer, and the stored lines are the one the clerk saved. And the
// window's own check of the month asks once for a text, not at every focus move.
#include "OrvTest.h"
#include "Namensfalle.h"
#include "Zeitenfenster.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "masterdata/Fenster/frmZeiten.h"
#include "masterdata/Zeitenerfassung.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

using Satzstand = frmZeiten::Satzstand;

class frmZeitenSatzstandTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        orvtest::Zeitenordner(arbeitsverzeichnis());
        ASSERT_TRUE(orvtest::ZeitendienstnehmerEinfuegen(12, QStringLiteral("Huber"), QDate(2005, 3, 15), {}, '0',
                                                         [](StammdatenZeile& z, StammdatenListen::UnterbrechungenEingabe&) {
                                                             z.BasisUeberstunden = 150;
                                                             z.BasisMehrarbeit = 150;
                                                         }));
        {
            Datenbank db(gVerbindungOrdnerDB);
            orvtest::OrdnerdatenLaden(db, 3);
        }
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(QStringLiteral("frmZeiten"), [] { return new frmZeiten(); });
    }
    void TearDown() override
    {
        delete m_f.data();
        Fensterverwaltung::Zuruecksetzen();
        frmZeiten::UebersichtenSetzen({});
        OrvTest::TearDown();
    }

    frmZeiten* oeffnen()
    {
        m_f = qobject_cast<frmZeiten*>(Fensterverwaltung::Zeigen(QStringLiteral("frmZeiten")));
        EXPECT_NE(m_f, nullptr);
        QApplication::setActiveWindow(m_f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_f));
        warten();
        return m_f.data();
    }
    static void warten(int runden = 3)
    {
        for (int i = 0; i < runden; ++i)
            QApplication::processEvents();
    }
    OrvTextBox* c(const char* name) const { return m_f->findChild<OrvTextBox*>(U(name)); }
    vb::FlexGrid* grid(const char* name) const { return m_f->findChild<vb::FlexGrid*>(U(name)); }
    static void taste(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), m);
        warten();
    }
    static void tippen(OrvTextBox* f, const QString& text)
    {
        f->Text1()->selectAll();
        QTest::keyClicks(f->Text1(), text);
        warten();
    }
    bool fokusIn(const QWidget* w) const
    {
        for (const QObject* o = QApplication::focusWidget(); o; o = o->parent())
            if (o == w)
                return true;
        return false;
    }
    // Employee 12 typed into the employee field and taken by Enter.
    void waehlen()
    {
        QTest::mouseClick(c("txtDNNummer")->Text1(), Qt::LeftButton);
        warten();
        tippen(c("txtDNNummer"), QStringLiteral("12"));
        taste(Qt::Key_Return);
    }
    // A line's days given and its pay type typed, not left.
    void lohnartTippen()
    {
        QTest::mouseClick(c("txtVonTag")->Text1(), Qt::LeftButton);
        warten();
        tippen(c("txtVonTag"), QStringLiteral("2"));
        taste(Qt::Key_Tab);
        tippen(c("txtBisTag"), QStringLiteral("4"));
        taste(Qt::Key_Tab);
        tippen(c("txtLohnart"), QStringLiteral("60"));
    }
    // A line typed up to its quantity, not answered.
    void zeileTippen(const QString& menge)
    {
        lohnartTippen();
        taste(Qt::Key_Return);
        tippen(c("txtMenge"), menge);
    }
    // The quantity's line answered in the save field.
    void beantworten(const QString& antwort)
    {
        taste(Qt::Key_Tab);
        ASSERT_TRUE(fokusIn(c("txtSpeichern")));
        tippen(c("txtSpeichern"), antwort);
        taste(Qt::Key_Return);
    }
    static std::vector<Zeitenerfassung::Zeile> gespeichert()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return Zeitenerfassung::MonatEinlesen(db, 12, 1, 2010, 3);
    }
    QString meldungen() const { return m_meldungen->texte().join(u'|'); }
    // The folder database as it lies on the disk, byte for byte.
    static QByteArray datenbank()
    {
        orvtest::NamensfalleBeiseite nachsehen;
        QByteArray alles;
        for (const char* endung : {"", "-wal", "-journal"}) {
            QFile d(gVerbindungOrdnerDB + QString::fromLatin1(endung));
            if (d.open(QIODevice::ReadOnly))
                alles += d.readAll();
        }
        return alles;
    }

    QPointer<frmZeiten> m_f;
};

// ---- The month's check, once per text ---------------------------------------------------------

// An employee number typed and not yet loaded, "Monat" "13": Tab after Tab and a page tab bring
// the box that names the month once, not at every move; nothing is loaded for a month the field
// refuses. Enter in the employee field asks for the load, and names it again.
TEST_F(frmZeitenSatzstandTest, DerMonatWirdEinmalJeTextGenannt)
{
    frmZeiten* f = oeffnen();
    QTest::keyClicks(c("txtDNNummer")->Text1(), QStringLiteral("12"));
    warten();
    OrvTextBox* monat = c("txtMonat");
    QTest::mouseClick(monat->Text1(), Qt::LeftButton);
    warten();
    tippen(monat, QStringLiteral("13"));
    for (int i = 0; i < 3; ++i)
        taste(Qt::Key_Tab);
    ASSERT_FALSE(Feldwert::Angenommen(monat));
    auto* reiter = f->findChild<QTabWidget*>(QStringLiteral("tabZeiten"))->tabBar();
    // A page that needs no month ("Vorgaben"; the overviews of a month name it as their action).
    QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier, reiter->tabRect(4).center());
    warten();
    QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier, reiter->tabRect(0).center());
    warten();
    for (int i = 0; i < 3; ++i)
        taste(Qt::Key_Tab);
    EXPECT_LE(m_meldungen->meldungen().size(), 1u) << meldungen().toStdString();
    for (const QString& t : m_meldungen->texte())
        EXPECT_EQ(t, Feldwert::Meldung(monat));
    EXPECT_EQ(f->mDNNummer, 0);
    EXPECT_EQ(f->Stand(), Satzstand::Leer);
    EXPECT_EQ(monat->Text1()->angezeigterText(), QStringLiteral("13"));
    m_meldungen->leeren();

    // Enter in the employee field asks for the load: the month is named.
    QTest::mouseClick(c("txtDNNummer")->Text1(), Qt::LeftButton);
    warten();
    taste(Qt::Key_Return);
    EXPECT_EQ(m_meldungen->texte(), QStringList{Feldwert::Meldung(monat)});
    EXPECT_EQ(f->mDNNummer, 0);
    m_meldungen->leeren();

    // A new text is judged anew: mended, the employee loads for it.
    QTest::mouseClick(monat->Text1(), Qt::LeftButton);
    warten();
    tippen(monat, QStringLiteral("3"));
    QTest::mouseClick(c("txtDNNummer")->Text1(), Qt::LeftButton);
    warten();
    taste(Qt::Key_Return);
    EXPECT_EQ(f->mDNNummer, 12) << meldungen().toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
}

// No employee loaded, "Monat" refused: the Tab from "von Tag" that the window sends back into the
// employee field (the month named before for its text) leaves the number typed there unselected,
// so that the clerk's next key goes behind it instead of replacing it.
TEST_F(frmZeitenSatzstandTest, DerWegZurueckInsDNFeldLaesstDieNummerStehen)
{
    oeffnen();
    OrvTextBox* dn = c("txtDNNummer");
    QTest::mouseClick(dn->Text1(), Qt::LeftButton);
    warten();
    QTest::keyClicks(dn->Text1(), QStringLiteral("1"));
    warten();
    OrvTextBox* monat = c("txtMonat");
    QTest::mouseClick(monat->Text1(), Qt::LeftButton);
    warten();
    tippen(monat, QStringLiteral("13"));
    // The first Tab names the month and leaves the focus there; the second goes through "von Tag"
    // back to the employee field.
    taste(Qt::Key_Tab);
    ASSERT_EQ(m_meldungen->texte(), QStringList{Feldwert::Meldung(monat)});
    m_meldungen->leeren();
    ASSERT_TRUE(fokusIn(monat));
    taste(Qt::Key_Tab);
    ASSERT_TRUE(fokusIn(dn)) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    EXPECT_FALSE(dn->Text1()->hasSelectedText());
    EXPECT_EQ(dn->Text1()->cursorPosition(), 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    warten();
    EXPECT_EQ(dn->Text1()->angezeigterText(), QStringLiteral("12")) << "the key goes behind the number typed";
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
}

// ---- The ways out of a typed line -------------------------------------------------------------

// A line typed and not answered, one whose quantity is refused, the stored line taken for
// correction and its quantity typed over (24 -> 10), or a line whose pay type is being typed (not
// left: the window's check of it has not run).
enum class Zeile { Keine, Getippt, Verweigert, Korrektur, LohnartOffen };

struct Weg {
    const char* name;
    std::function<void(frmZeiten*)> gehen;
    enum { Schliesst, Korrigiert, Leert } folge;
    bool fragt;   // the way asks before a typed line goes
};

// Up in the start day on the first line of the list.
void hochInDerErstenZeile(frmZeiten* f)
{
    auto* von = f->findChild<OrvTextBox*>(QStringLiteral("txtVonTag"));
    QTest::mouseClick(von->Text1(), Qt::LeftButton);
    QApplication::processEvents();
    f->findChild<vb::FlexGrid*>(QStringLiteral("fgrEingabe"))->setRow(1);
    QTest::keyClick(von->Text1(), Qt::Key_Up);
}

const Weg kWege[] = {
    {"F4", [](frmZeiten*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); }, Weg::Schliesst, true},
    {"Schliessfeld", [](frmZeiten* f) { f->close(); }, Weg::Schliesst, true},
    {"Programmende", [](frmZeiten*) { Fensterverwaltung::AlleEntladen(); }, Weg::Schliesst, true},
    {"ZeileKorrigieren",
     [](frmZeiten* f) {
         auto* g = f->findChild<vb::FlexGrid*>(QStringLiteral("fgrEingabe"));
         g->setRow(1);
         emit g->DblClick();
     },
     Weg::Korrigiert, true},
    // Esc cancels the line: its label says so. A click into the employee field and Up on the first
    // line choose another employee after the question.
    {"Esc", [](frmZeiten*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, Weg::Leert, false},
    {"KlickInsDNFeld", [](frmZeiten* f) { QTest::mouseClick(f->findChild<OrvTextBox*>(QStringLiteral("txtDNNummer"))->Text1(), Qt::LeftButton); },
     Weg::Leert, true},
    {"HochInDerErstenZeile", hochInDerErstenZeile, Weg::Leert, true},
};

struct AusgangFall {
    std::string name;
    const Weg* weg;
    Zeile zeile;
    int antwort;
};
void PrintTo(const AusgangFall& f, std::ostream* os) { *os << f.name; }

std::vector<AusgangFall> Ausgaenge()
{
    std::vector<AusgangFall> faelle;
    for (const Weg& w : kWege) {
        faelle.push_back({std::string(w.name) + "_OhneZeile", &w, Zeile::Keine, vb::vbYes});
        for (Zeile z : {Zeile::Getippt, Zeile::Verweigert, Zeile::Korrektur, Zeile::LohnartOffen}) {
            // A stored line is not taken for correction over one whose field refuses: that field
            // is named instead (the window's own tests).
            if (z != Zeile::Getippt && w.folge == Weg::Korrigiert)
                continue;
            const std::string zeile = z == Zeile::Getippt       ? "_Zeile"
                                      : z == Zeile::Verweigert  ? "_VerweigerteMenge"
                                      : z == Zeile::Korrektur   ? "_Korrektur"
                                                                : "_LohnartNichtVerlassen";
            if (!w.fragt) {
                faelle.push_back({std::string(w.name) + zeile, &w, z, vb::vbYes});
                continue;
            }
            for (int antwort : {vb::vbYes, vb::vbNo})
                faelle.push_back({std::string(w.name) + zeile + (antwort == vb::vbYes ? "_Ja" : "_Nein"), &w, z, antwort});
        }
    }
    return faelle;
}

class Ausgang : public frmZeitenSatzstandTest, public ::testing::WithParamInterface<AusgangFall> {};

TEST_P(Ausgang, DasFensterZeigtDenGezeigtenDienstnehmerOderIstLeer)
{
    const AusgangFall& fall = GetParam();
    frmZeiten* f = oeffnen();
    waehlen();
    ASSERT_EQ(f->mDNNummer, 12) << meldungen().toStdString();
    // One line saved, the employee kept ("T").
    zeileTippen(QStringLiteral("24"));
    beantworten(QStringLiteral("T"));
    ASSERT_EQ(gespeichert().size(), 1u) << meldungen().toStdString();
    ASSERT_EQ(f->Stand(), Satzstand::Geladen);
    const QString dn = c("txtDNNummer")->Text();
    ASSERT_EQ(dn, QStringLiteral("0012 Huber Max"));

    const QString menge = fall.zeile == Zeile::Verweigert ? QStringLiteral("2O4")
                          : fall.zeile == Zeile::Korrektur ? QStringLiteral("10")
                                                           : QStringLiteral("8");
    if (fall.zeile == Zeile::Korrektur) {
        auto* g = grid("fgrEingabe");
        g->setRow(1);
        emit g->DblClick();
        warten();
        ASSERT_EQ(c("txtMenge")->Text1()->angezeigterText(), QStringLiteral("24,00"));
        QTest::mouseClick(c("txtMenge")->Text1(), Qt::LeftButton);
        warten();
        tippen(c("txtMenge"), menge);
        ASSERT_EQ(f->Stand(), Satzstand::Geaendert);
    } else if (fall.zeile == Zeile::LohnartOffen) {
        lohnartTippen();
        ASSERT_TRUE(fokusIn(c("txtLohnart")));
        ASSERT_EQ(f->Stand(), Satzstand::Geaendert);
    } else if (fall.zeile != Zeile::Keine) {
        zeileTippen(menge);
        ASSERT_EQ(f->Stand(), Satzstand::Geaendert);
    }
    ASSERT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();

    const QString danach = fall.weg->folge == Weg::Korrigiert ? U("die Zeile 1 korrigieren")
                           : fall.weg->folge == Weg::Leert    ? U("einen anderen Dienstnehmer wählen")
                                                              : U("die Zeiten und Ansprüche schließen");
    const QString was = fall.zeile == Zeile::Korrektur ? U("Die Korrektur der Zeile 1") : U("Die eingegebene Zeile");
    const QString frage = U("%1 des Dienstnehmers 0012 Huber Max ist noch nicht gespeichert. Wollen Sie sie "
                            "verwerfen und %2?")
                              .arg(was, danach);
    const QString genannt = fall.zeile == Zeile::Verweigert ? Feldwert::Meldung(c("txtMenge")) + U("\n\n") : QString();
    const bool fragt = fall.weg->fragt && fall.zeile != Zeile::Keine;
    if (fragt)
        m_meldungen->antworte(fall.antwort);
    fall.weg->gehen(f);
    // The box gives the window its activation back later, as a real one does.
    warten(6);
    if (fragt)
        EXPECT_EQ(m_meldungen->texte(), QStringList{genannt + frage}) << "one question, and no second";
    else
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
    m_meldungen->leeren();

    const bool geht = !fragt || fall.antwort == vb::vbYes;
    if (geht && fall.weg->folge == Weg::Schliesst) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_f.isNull() || !m_f->isVisible()) << "the window is closed";
    } else if (geht && fall.weg->folge == Weg::Leert) {
        EXPECT_EQ(f->Stand(), Satzstand::Leer);
        EXPECT_EQ(f->mDNNummer, 0);
        EXPECT_EQ(c("txtDNNummer")->Text(), QString());
        EXPECT_EQ(c("txtMenge")->Text1()->angezeigterText(), QString());
        EXPECT_TRUE(fokusIn(c("txtDNNummer")));
    } else if (geht) {
        // The stored line taken for correction, its quantity in the field.
        EXPECT_EQ(f->mDNNummer, 12);
        EXPECT_EQ(c("txtDNNummer")->Text(), dn);
        EXPECT_EQ(c("txtMenge")->Text1()->angezeigterText(), QStringLiteral("24,00"));
        EXPECT_EQ(f->Stand(), Satzstand::Geladen);
    } else {
        // "Nein": the employee and the typed line stay as the clerk left them, the window open.
        ASSERT_FALSE(m_f.isNull());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->mDNNummer, 12);
        EXPECT_EQ(c("txtDNNummer")->Text(), dn);
        if (fall.zeile == Zeile::LohnartOffen) {
            EXPECT_EQ(f->Stand(), Satzstand::Geaendert);
            EXPECT_EQ(c("txtLohnart")->Text1()->angezeigterText(), QStringLiteral("60"));
            return;
        }
        // As typed (in its format where the way left the field, as Up from the start day does).
        EXPECT_TRUE(c("txtMenge")->Text1()->angezeigterText().startsWith(menge)) << c("txtMenge")->Text1()->angezeigterText().toStdString();
        EXPECT_EQ(f->Stand(), Satzstand::Geaendert);
        // Later focus moves ask nothing and drop nothing.
        QTest::mouseClick(c("txtVonTag")->Text1(), Qt::LeftButton);
        warten();
        taste(Qt::Key_Tab);
        taste(Qt::Key_Tab);
        warten(6);
        EXPECT_EQ(f->mDNNummer, 12);
        // A valid quantity is shown in its format once its field was left; a refused one as typed.
        EXPECT_EQ(c("txtMenge")->Text1()->angezeigterText(), fall.zeile == Zeile::Verweigert ? menge : menge + QStringLiteral(",00"));
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
    }
    const auto z = gespeichert();
    ASSERT_EQ(z.size(), 1u) << "only the line the clerk saved";
    EXPECT_EQ(z[0].menge, 24);
}

INSTANTIATE_TEST_SUITE_P(Wege, Ausgang, ::testing::ValuesIn(Ausgaenge()), [](const auto& info) { return info.param.name; });

// ---- The ways out of entitlements typed -----------------------------------------------------

// Entitlements typed on "Ansprüche" and not stored go with no way out unasked: F4, the close box,
// the program's end and Esc (which goes back to the employee field) ask; "Nein" keeps the page with
// every text, "Ja" goes on and stores nothing.
struct AnspruchFall {
    const char* name;
    std::function<void(frmZeiten*)> gehen;
    bool schliesst;
    int antwort;
};
void PrintTo(const AnspruchFall& f, std::ostream* os) { *os << f.name; }

class Ansprueche : public frmZeitenSatzstandTest, public ::testing::WithParamInterface<AnspruchFall> {};

TEST_P(Ansprueche, GehenNurNachDerFrage)
{
    const AnspruchFall& fall = GetParam();
    frmZeiten* f = oeffnen();
    waehlen();
    ASSERT_EQ(f->mDNNummer, 12) << meldungen().toStdString();
    // The page "Ansprüche" in front, the outer tab first.
    std::vector<std::pair<QTabWidget*, int>> seiten;
    for (QWidget* p = c("txtAnspruchAb"); p && p != f; p = p->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr); t && t->indexOf(p) >= 0)
            seiten.emplace_back(t, t->indexOf(p));
    for (auto it = seiten.rbegin(); it != seiten.rend(); ++it) {
        it->first->setCurrentIndex(it->second);
        warten();
    }
    ASSERT_TRUE(c("txtAnspruchAb")->isVisible());
    QTest::mouseClick(c("txtAnspruchAb")->Text1(), Qt::LeftButton);
    warten();
    tippen(c("txtAnspruchAb"), QStringLiteral("2010"));
    taste(Qt::Key_Tab);
    ASSERT_TRUE(c("txtKrankheit")->isEnabled()) << meldungen().toStdString();
    QTest::mouseClick(c("txtKrankheit")->Text1(), Qt::LeftButton);
    warten();
    tippen(c("txtKrankheit"), QStringLiteral("12"));
    ASSERT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
    const QByteArray vorher = datenbank();

    m_meldungen->antworte(fall.antwort);
    fall.gehen(f);
    warten(6);
    const QString danach = fall.schliesst ? U("die Zeiten und Ansprüche schließen") : U("einen anderen Dienstnehmer wählen");
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Die Ansprüche des Dienstnehmers 0012 Huber Max sind noch nicht gespeichert. "
                                                   "Wollen Sie sie verwerfen und %1?").arg(danach)});
    m_meldungen->leeren();
    if (fall.antwort == vb::vbNo) {
        ASSERT_FALSE(m_f.isNull());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->mDNNummer, 12);
        EXPECT_EQ(c("txtAnspruchAb")->Text1()->angezeigterText(), QStringLiteral("2010"));
        EXPECT_EQ(c("txtKrankheit")->Text1()->angezeigterText(), QStringLiteral("12"));
    } else if (fall.schliesst) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_f.isNull() || !m_f->isVisible());
    } else {
        EXPECT_EQ(f->mDNNummer, 0);
        EXPECT_TRUE(fokusIn(c("txtDNNummer")));
    }
    EXPECT_EQ(datenbank(), vorher) << "nothing stored";
}

const AnspruchFall kAnspruchFaelle[] = {
    {"F4_Nein", [](frmZeiten*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); }, true, vb::vbNo},
    {"F4_Ja", [](frmZeiten*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); }, true, vb::vbYes},
    {"Schliessfeld_Nein", [](frmZeiten* f) { f->close(); }, true, vb::vbNo},
    {"Programmende_Nein", [](frmZeiten*) { Fensterverwaltung::AlleEntladen(); }, true, vb::vbNo},
    {"Programmende_Ja", [](frmZeiten*) { Fensterverwaltung::AlleEntladen(); }, true, vb::vbYes},
    {"Esc_Nein", [](frmZeiten*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, false, vb::vbNo},
    {"Esc_Ja", [](frmZeiten*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, false, vb::vbYes},
};
INSTANTIATE_TEST_SUITE_P(Wege, Ansprueche, ::testing::ValuesIn(kAnspruchFaelle), [](const auto& info) { return std::string(info.param.name); });

} // namespace
