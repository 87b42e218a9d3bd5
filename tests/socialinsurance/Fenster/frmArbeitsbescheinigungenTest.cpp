// "Arbeitsbescheinigung" through its controls: search and Enter load 18 pay months and the end of
// pay, the holiday-compensation days and the notice-compensation dates refused from the preview
// and from "&Drucken" with the focus where it belongs, the preview, two copies from position 63 of
// the firm's settings as two jobs, the part-time dates cleared for the next employee, and a refused
// date or amount named by every way on (the employee page too) instead of emptied.
#include "../../print/Druckertest.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/basNET.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basScrolllisten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Zellverweigerung.h"
#include "print/Drucker.h"
#include "socialinsurance/Fenster/frmArbeitsbescheinigungen.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <cstring>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class frmArbeitsbescheinigungenTest : public orvtest::ListendruckerTest {
protected:
    void SetUp() override
    {
        ListendruckerTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2007);
        gOrdner = 1;
        gBetrieb = 1;
        gAbrechnungsjahr = 2007;
        gAbrechnungsmonat = 12;
        gMaxDNNummer = 9899;
        basKrankenkassen::SVWerteLaden();
        basStammdaten::IndexLeeren();
        gFirmenname[1] = U("Tischlerei Berger GmbH");
        gFirmenEinstellungen[1] = QString(80, QLatin1Char('0'));
        anlegen(1, U("Huber"), U("Karl"));
        anlegen(2, U("Maier"), U("Eva"));
        Datenbank db(gVerbindungOrdnerDB);
        for (int jahr : {2006, 2007})
            for (int m = 1; m <= 12; ++m) {
                if (jahr == 2007 && m > 10)
                    break;
                Abfrage q(db, U("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", "
                                "\"BeschäftigungNummer\", \"Beschäftigungsart\", \"BruttoLfd\", \"SVGruppe\", \"Krankenkasse\", "
                                "\"KrankenkasseKontonummer\") VALUES (1, ?, ?, 1, 1, 1, 2000, 1, 11, '123')"));
                q.bind({jahr, m}).ausfuehren();
            }
        basStammdaten::ListendiensteSetzen(&basScrolllisten::ListeVorbereiten, &basScrolllisten::ListeAbschliessen);
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(frmArbeitsbescheinigungen::kName, [] { return new frmArbeitsbescheinigungen; });
    }
    void TearDown() override
    {
        Fensterverwaltung::AlleEntladen();
        Fensterverwaltung::Zuruecksetzen();
        ListendruckerTest::TearDown();
    }
    static void anlegen(int n, const QString& zuname, const QString& vorname)
    {
        Datenbank db(gVerbindungOrdnerDB);
        StammdatenZeile z = StammdatenZeilen::NeueZeile(n);
        z.Betrieb = 1;
        z.Zuname = zuname;
        z.Vorname = vorname;
        z.Versicherungsnummer = U("1234150385");
        z.SVGruppe = 1;
        z.Beschaeftigungsart = 1;
        z.BeschaeftigungNummer = 1;
        z.Eintrittsdatum = QDate(2004, 9, 1);
        z.Unterbrechungen = QStringLiteral("1+%1+0+J++#").arg(basSubAllg::DatumAlsZahl(QDate(2004, 9, 1)));
        StammdatenZeilen::Einfuegen(db, z);
        basStammdaten::StammdatenEinlesen(db);
    }
    frmArbeitsbescheinigungen* oeffnen()
    {
        auto* f = qobject_cast<frmArbeitsbescheinigungen*>(Fensterverwaltung::Zeigen(frmArbeitsbescheinigungen::kName));
        QApplication::setActiveWindow(f->window());
        return f;
    }
    template <typename T>
    static T* kind(QWidget* f, const QString& name)
    {
        T* w = f->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static bool hatFokus(QWidget* w)
    {
        QWidget* fokus = QApplication::focusWidget();
        return fokus && (fokus == w || w->isAncestorOf(fokus));
    }
    static OrvTextBox* feld(QWidget* f, const char* name) { return kind<OrvTextBox>(f, U(name)); }
    void laden(frmArbeitsbescheinigungen* f, const char* suche)
    {
        OrvTextBox* z = feld(f, "txtZuname");
        z->Text1()->setFocus();
        z->setText(U(suche));
        QTest::keyClick(z->Text1(), Qt::Key_Return);
    }
};

TEST_F(frmArbeitsbescheinigungenTest, LadenPruefenUndDrucken)
{
    frmArbeitsbescheinigungen* f = oeffnen();
    auto* tab = kind<QTabWidget>(f, QStringLiteral("tabAB"));
    EXPECT_FALSE(tab->isTabEnabled(1));
    laden(f, "Hub");
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_EQ(f->windowTitle(), U("Arbeitsbescheinigung 0001 Huber Karl"));
    auto* grid = kind<vb::FlexGrid>(f, U("fgrBezüge"));
    EXPECT_EQ(grid->Rows(), 19);
    EXPECT_EQ(grid->TextMatrix(1, 0), U("Juli 2006"));
    EXPECT_EQ(grid->TextMatrix(1, 1), U("2.000,00"));
    EXPECT_EQ(grid->TextMatrix(18, 1), QString());
    EXPECT_EQ(feld(f, "txtBezügeBezahltBis")->txtText(), U("31.10.2007"));
    EXPECT_EQ(f->Geladen().alvText.left(60), U("Der/die Dienstnehmer(in) war arbeitslosenversichert bei der "));

    // Paid holiday compensation without days: refused from the preview, focus on the days.
    kind<QRadioButton>(f, U("optUEWurdeBezahlt"))->click();
    EXPECT_TRUE(feld(f, "txtUAAnzahlTage")->isEnabled());
    tab->setCurrentIndex(2);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, ArbeitsbescheinigungDruck::kTageFehlen);
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbCritical);
    m_meldungen->leeren();
    QApplication::processEvents();  // the activation comes back to the window after the box
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_TRUE(hatFokus(feld(f, "txtUAAnzahlTage")));
    feld(f, "txtUAAnzahlTage")->setText(U("5"));

    // Paid notice compensation with the from-date only: refused from "&Drucken", focus on it.
    kind<QRadioButton>(f, U("optKÜBezahltVonBis"))->click();
    feld(f, "txtKüVon")->setText(U("01.11.2007"));
    EXPECT_TRUE(feld(f, "txtKüBis")->isEnabled());
    kind<QPushButton>(f, QStringLiteral("cmdDrucken"))->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, ArbeitsbescheinigungDruck::kKuendigungsdatenFehlen);
    m_meldungen->leeren();
    QApplication::processEvents();  // the activation comes back to the window after the box
    EXPECT_TRUE(hatFokus(feld(f, "txtKüVon")));
    feld(f, "txtKüBis")->setText(U("30.11.2007"));

    // The preview, then two copies as two jobs.
    tab->setCurrentIndex(2);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    ASSERT_FALSE(f->Druckersteuerung()->Auftrag().seiten.empty());
    EXPECT_NE(f->Druckersteuerung()->Auftrag().seiten[0].textSuchen(U("wurde bezahlt für 5 Tage.")), nullptr);
    gFirmenEinstellungen[1][62] = QLatin1Char('2');
    const int vorher = f->Druckersteuerung()->GesendeteAuftraege();
    kind<QPushButton>(f, QStringLiteral("cmdDrucken"))->click();
    EXPECT_EQ(f->Druckersteuerung()->GesendeteAuftraege() - vorher, 2);
    EXPECT_EQ(tab->currentIndex(), 0);
}

TEST_F(frmArbeitsbescheinigungenTest, TeilzeitFuerDenNaechstenLeer)
{
    frmArbeitsbescheinigungen* f = oeffnen();
    laden(f, "Hub");
    feld(f, "txtTeilzeitVon")->setText(U("01.01.2007"));
    EXPECT_TRUE(feld(f, "txtTeilzeitBis")->isEnabled());
    feld(f, "txtTeilzeitBis")->setText(U("30.06.2007"));
    // The dates go with the certificate on the clerk's answer.
    m_meldungen->antworte(vb::vbYes);
    kind<QTabWidget>(f, QStringLiteral("tabAB"))->setCurrentIndex(0);
    m_meldungen->leeren();
    laden(f, "Mai");
    EXPECT_EQ(f->windowTitle(), U("Arbeitsbescheinigung 0002 Maier Eva"));
    EXPECT_TRUE(feld(f, "txtTeilzeitVon")->txtText().isEmpty());
    EXPECT_TRUE(feld(f, "txtTeilzeitBis")->txtText().isEmpty());
    // A from-date two years back leaves the to-date off.
    feld(f, "txtTeilzeitVon")->setText(U("01.01.2005"));
    EXPECT_FALSE(feld(f, "txtTeilzeitBis")->isEnabled());
    m_meldungen->antworte(vb::vbYes);
    f->close();
    m_meldungen->leeren();
}

TEST(frmArbeitsbescheinigungenExemplare, Tabelle)
{
    QString e(80, QLatin1Char('0'));
    EXPECT_EQ(frmArbeitsbescheinigungen::Exemplare(e), 1);
    e[62] = QLatin1Char('3');
    EXPECT_EQ(frmArbeitsbescheinigungen::Exemplare(e), 3);
    e[62] = QLatin1Char('x');
    EXPECT_EQ(frmArbeitsbescheinigungen::Exemplare(e), 1);
    EXPECT_EQ(frmArbeitsbescheinigungen::Exemplare(QString()), 1);
}

// A date its field does not take ("5.3x" in "Ende Entgeltanspruch") or a pay amount the grid's strip
// does not take stops the preview and "&Drucken", and the employee page (its tab or Esc), which
// would start another employee and empty the certificate: the box names the field, or the cell with
// its row ("… in Zeile 3 …"), nothing is drawn or sent, the certificate's page stays in front with
// the focus at the end of the text, and the text stands as typed and marked (the cell too, its
// month's row kept). Mended, the certificate shows it.
enum class Weg { Vorschau, Drucken, Dienstnehmer, Escape };
struct Bescheinigungsfall {
    const char* name;
    const char* feld;     // a field of the page, or "" for the pay grid's row 3
    const char* getippt;
    Weg weg;              // the preview tab, "&Drucken", the employee tab, Esc
    const char* meldung;  // the start of the box's text
    const char* richtig;
    const char* gedruckt;  // a text the mended certificate shows ("": none to look for)
};
void PrintTo(const Bescheinigungsfall& f, std::ostream* os) { *os << f.name; }

class Bescheinigungseingaben : public frmArbeitsbescheinigungenTest, public ::testing::WithParamInterface<Bescheinigungsfall> {};

TEST_P(Bescheinigungseingaben, VerweigertNichtsGedruckt)
{
    const Bescheinigungsfall& fall = GetParam();
    frmArbeitsbescheinigungen* f = oeffnen();
    auto* tab = kind<QTabWidget>(f, QStringLiteral("tabAB"));
    laden(f, "Hub");
    ASSERT_EQ(tab->currentIndex(), 1);
    auto* grid = kind<vb::FlexGrid>(f, U("fgrBezüge"));
    const bool zelle = QString::fromUtf8(fall.feld).isEmpty();
    OrvTextBox* eingabe = zelle ? feld(f, "txtBezug") : feld(f, fall.feld);
    const auto tippen = [&](const char* text) {
        if (zelle) {
            grid->setRow(3);
            emit grid->Click();
        } else {
            eingabe->Text1()->setFocus();
        }
        ASSERT_TRUE(eingabe->Text1()->hasFocus());
        eingabe->Text1()->selectAll();
        QTest::keyClick(eingabe->Text1(), Qt::Key_Delete);
        QTest::keyClicks(eingabe->Text1(), U(text));
    };
    tippen(fall.getippt);
    if (zelle) {
        // Another row clicked: the refused cell keeps its month's row, as typed.
        grid->setRow(5);
        emit grid->Click();
        EXPECT_EQ(Zellverweigerung::Angezeigt(*grid, 3, 1), U(fall.getippt));
        EXPECT_EQ(grid->TextMatrix(3, 0), U("September 2006"));
        // The grid holds the cell refused, and the mark is on it, not on the row below.
        EXPECT_FALSE(Zellverweigerung::Grund(*grid, 3, 1).isEmpty());
        EXPECT_FALSE(grid->item(2, 1)->toolTip().isEmpty());
        EXPECT_TRUE(grid->item(3, 1) == nullptr || grid->item(3, 1)->toolTip().isEmpty());
    }
    const int gesendet = f->Druckersteuerung()->GesendeteAuftraege();
    const size_t seiten = f->Druckersteuerung()->Auftrag().seiten.size();
    const QString titel = f->windowTitle();
    switch (fall.weg) {
    case Weg::Vorschau: tab->setCurrentIndex(2); break;
    case Weg::Drucken: kind<QPushButton>(f, QStringLiteral("cmdDrucken"))->click(); break;
    case Weg::Dienstnehmer: QTest::mouseClick(tab->tabBar(), Qt::LeftButton, {}, tab->tabBar()->tabRect(0).center()); break;
    case Weg::Escape: QTest::keyClick(eingabe->Text1(), Qt::Key_Escape); break;
    }
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U(fall.meldung))) << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(f->Druckersteuerung()->GesendeteAuftraege(), gesendet) << "nothing printed";
    EXPECT_EQ(f->Druckersteuerung()->Auftrag().seiten.size(), seiten) << "nothing drawn";
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_EQ(eingabe->Text1()->angezeigterText(), U(fall.getippt));
    EXPECT_TRUE(basNET::TasteVerweigert(eingabe));
    EXPECT_TRUE(OrvTextBox::Markiert(eingabe));
    EXPECT_TRUE(eingabe->Text1()->hasFocus());
    EXPECT_FALSE(eingabe->Text1()->hasSelectedText());
    EXPECT_EQ(eingabe->Text1()->cursorPosition(), int(std::strlen(fall.getippt)));
    EXPECT_EQ(f->windowTitle(), titel) << "the certificate stays";
    EXPECT_TRUE(tab->isTabEnabled(2));
    if (zelle) {
        EXPECT_EQ(grid->Row(), 3) << "the strip is back on the cell";
        EXPECT_EQ(Zellverweigerung::Angezeigt(*grid, 3, 1), U(fall.getippt));
    }

    tippen(fall.richtig);
    if (zelle) {
        // The month goes on the certificate marked "J".
        feld(f, "txtJaNein")->Text1()->setFocus();
        QTest::keyClicks(feld(f, "txtJaNein")->Text1(), U("J"));
        EXPECT_EQ(grid->TextMatrix(3, 2), U("J"));
    }
    tab->setCurrentIndex(2);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    ASSERT_FALSE(f->Druckersteuerung()->Auftrag().seiten.empty());
    if (*fall.gedruckt) {
        EXPECT_NE(f->Druckersteuerung()->Auftrag().seiten[0].textSuchen(U(fall.gedruckt)), nullptr)
            << f->Druckersteuerung()->Auftrag().seiten[0].texte().join(u'|').toStdString();
    }
    kind<QPushButton>(f, QStringLiteral("cmdDrucken"))->click();
    EXPECT_EQ(f->Druckersteuerung()->GesendeteAuftraege() - gesendet, 1);
}

const Bescheinigungsfall kBescheinigungsfaelle[] = {
    {"EndeEntgeltanspruch_Vorschau", "txtEndeEntgeltanspruch", "5.3x", Weg::Vorschau,
     "Das Feld 'Ende Entgeltanspruch' nimmt \"5.3x\" nicht an:", "05.11.2007", "05.11.2007"},
    {"EndeEntgeltanspruch_Drucken", "txtEndeEntgeltanspruch", "5.3x", Weg::Drucken,
     "Das Feld 'Ende Entgeltanspruch' nimmt \"5.3x\" nicht an:", "05.11.2007", "05.11.2007"},
    {"EndeEntgeltanspruch_Dienstnehmer", "txtEndeEntgeltanspruch", "32.12.2007", Weg::Dienstnehmer,
     "Das Feld 'Ende Entgeltanspruch' nimmt \"32.12.2007\" nicht an:", "05.11.2007", "05.11.2007"},
    {"BezahltBis_Drucken", "txtBezügeBezahltBis", "31.1O.2007", Weg::Drucken,
     "Das Feld 'Bezüge wurden ausbezahlt bis' nimmt \"31.1O.2007\" nicht an:", "31.10.2007", "31.10.2007"},
    {"TeilzeitVon_Vorschau", "txtTeilzeitVon", "5.3x", Weg::Vorschau, "Das Feld 'von' nimmt \"5.3x\" nicht an:", "05.03.2007", ""},
    {"TeilzeitVon_Escape", "txtTeilzeitVon", "31.13.2007", Weg::Escape, "Das Feld 'von' nimmt \"31.13.2007\" nicht an:", "05.03.2007", ""},
    // A year the field's own rules take and the date rules refuse, the field not left.
    {"EndeEntgeltanspruch_Drucken_JahrVor1930", "txtEndeEntgeltanspruch", "05.11.1929", Weg::Drucken,
     "Das Feld 'Ende Entgeltanspruch' nimmt \"05.11.1929\" nicht an: Ein Jahr vor 1930 gilt hier nicht.", "05.11.2007", "05.11.2007"},
    {"TeilzeitVon_Drucken_JahrVor1930", "txtTeilzeitVon", "05.03.1929", Weg::Drucken,
     "Das Feld 'von' nimmt \"05.03.1929\" nicht an: Ein Jahr vor 1930 gilt hier nicht.", "05.03.2007", ""},
    {"Bezugszelle_Vorschau", "", "1,952.39", Weg::Vorschau,
     "Die Zelle 'Brutto inkl. SZ' in Zeile 3 (September 2006) nimmt \"1,952.39\" nicht an:", "1.952,39", "1.952,39"},
    {"Bezugszelle_Drucken", "", "3O00", Weg::Drucken, "Die Zelle 'Brutto inkl. SZ' in Zeile 3 (September 2006) nimmt \"3O00\" nicht an:",
     "3000", "3.000,00"},
    {"Bezugszelle_Dienstnehmer", "", "3O00", Weg::Dienstnehmer,
     "Die Zelle 'Brutto inkl. SZ' in Zeile 3 (September 2006) nimmt \"3O00\" nicht an:", "3000", "3.000,00"},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, Bescheinigungseingaben, ::testing::ValuesIn(kBescheinigungsfaelle),
                         [](const ::testing::TestParamInfo<Bescheinigungsfall>& i) { return std::string(i.param.name); });


// What the clerk typed for the certificate (the reason of leaving, or the pay of a month in the
// grid's strip) goes by no way out unasked: the close box, F4, the program's end, Esc and the
// employee tab ask "… sind noch nicht gedruckt. Wollen Sie sie verwerfen und …?"; "Nein" keeps the
// window, its page and the text, "Ja" goes on. After the print the same ways ask nothing.
struct Auswegfall {
    const char* name;
    std::function<void(frmArbeitsbescheinigungen*)> gehen;
    bool schliesst;
};
void PrintTo(const Auswegfall& f, std::ostream* os) { *os << f.name; }

const Auswegfall kAuswege[] = {
    {"Schliessfeld", [](frmArbeitsbescheinigungen* f) { f->close(); }, true},
    {"F4", [](frmArbeitsbescheinigungen*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); }, true},
    {"Programmende", [](frmArbeitsbescheinigungen*) { Fensterverwaltung::AlleEntladen(); }, true},
    {"Esc", [](frmArbeitsbescheinigungen*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, false},
    {"DienstnehmerReiter",
     [](frmArbeitsbescheinigungen* f) {
         auto* t = f->findChild<QTabWidget*>(QStringLiteral("tabAB"));
         QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(0).center());
     },
     false},
};

class Bescheinigungsauswege : public frmArbeitsbescheinigungenTest,
                              public ::testing::WithParamInterface<std::tuple<Auswegfall, bool, int>> {};

TEST_P(Bescheinigungsauswege, FragenVorDemVerwerfen)
{
    const auto& [weg, inZelle, antwort] = GetParam();
    QPointer<frmArbeitsbescheinigungen> f = oeffnen();
    laden(f, "Hub");
    auto* tab = kind<QTabWidget>(f, QStringLiteral("tabAB"));
    ASSERT_EQ(tab->currentIndex(), 1);
    auto* grid = kind<vb::FlexGrid>(f, U("fgrBezüge"));
    QLineEdit* zeile = nullptr;
    QString getippt;
    if (inZelle) {
        // The third month's cell clicked: the strip over it takes the amount.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
        QApplication::processEvents();
        zeile = feld(f, "txtBezug")->Text1();
        getippt = U("1.234,00");
    } else {
        zeile = feld(f, "txtAustrittsgrund")->Text1();
        getippt = U("Kuendigung");
    }
    ASSERT_TRUE(zeile->isVisible());
    zeile->setFocus();
    zeile->selectAll();
    QTest::keyClicks(zeile, getippt);
    QApplication::processEvents();
    ASSERT_TRUE(m_meldungen->meldungen().empty());

    m_meldungen->antworte(antwort);
    weg.gehen(f);
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << "one question";
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(
        U("Die Angaben zur Arbeitsbescheinigung des Dienstnehmers 0001 Huber Karl sind noch nicht gedruckt. Wollen Sie sie verwerfen und ")))
        << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    if (antwort == vb::vbNo) {
        ASSERT_FALSE(f.isNull());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(tab->currentIndex(), 1);
        EXPECT_EQ(inZelle ? Zellverweigerung::Angezeigt(*grid, 3, 1) : feld(f, "txtAustrittsgrund")->Text1()->angezeigterText(), getippt);
        // Dropped on the clerk's word when the test ends.
        m_meldungen->antworte(vb::vbYes);
        f->close();
        m_meldungen->leeren();
        return;
    }
    if (weg.schliesst) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull() || !f->isVisible());
    } else {
        EXPECT_EQ(tab->currentIndex(), 0);
        EXPECT_FALSE(tab->isTabEnabled(1));
    }
}

INSTANTIATE_TEST_SUITE_P(Wege, Bescheinigungsauswege,
                         ::testing::Combine(::testing::ValuesIn(kAuswege), ::testing::Bool(), ::testing::Values(int(vb::vbYes), int(vb::vbNo))),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Zelle" : "_Feld")
                                    + (std::get<2>(info.param) == vb::vbYes ? "_Ja" : "_Nein");
                         });

// Printed, the certificate goes by every way without a question.
TEST_F(frmArbeitsbescheinigungenTest, GedrucktGehtOhneFrage)
{
    QPointer<frmArbeitsbescheinigungen> f = oeffnen();
    laden(f, "Hub");
    feld(f, "txtAustrittsgrund")->Text1()->setFocus();
    QTest::keyClicks(feld(f, "txtAustrittsgrund")->Text1(), U("Kuendigung"));
    kind<QPushButton>(f, QStringLiteral("cmdDrucken"))->click();
    QApplication::processEvents();
    EXPECT_EQ(kind<QTabWidget>(f, QStringLiteral("tabAB"))->currentIndex(), 0);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull() || !f->isVisible());
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}

} // namespace
