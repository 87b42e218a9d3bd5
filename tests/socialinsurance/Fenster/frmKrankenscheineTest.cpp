// The sick-note window through its controls: choosing an employee with the search field, the
// persons and the note boxes with the buttons' enabling, recording (and its refusals), the
// proposals when the employee is chosen again, deleting a line by double-click, a removed child,
// the fee amounts per fund with the file written at closing, the list of issued notes, and the two
// settings stored at closing.
#include "OrvTest.h"
#include "Dateien.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basNET.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "Testdatenbanken.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "socialinsurance/Fenster/frmKrankenscheine.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class frmKrankenscheineTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gOrdner = 1;
        gBetrieb = 0;
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        gMaxDNNummer = 9899;
        gRegistryAbschnitt = QStringLiteral("usr-lib-orvlohn");
        gAbrechnungsjahr = 2005;  // after the firm data, which name the folder's own year
        gAbrechnungsmonat = 3;
        gFirmenname[1] = U("Tischlerei Berger Holzbau und Innenausbau GmbH");
        gFirmaPLZ[1] = U("4020");
        gFirmaOrt[1] = U("Linz");
        gKrankenkassenSpalte[3].clear();
        gKrankenkassenliste = U("1*11*4711*1*N#1*15*0815*1*N#");
        basKrankenkassen::gSVWerte = basKrankenkassen::SVWerteFuerJahr(2005);
        gKrankenkassenName[11] = U("Wiener GKK");
        gKrankenkassenName[15] = U("Steiermärkische GKK");
        gGebuehrenDatei = QStringLiteral("Geb2005_1.Dat");
        for (int n : {12, 13}) {
            StammdatenZeile z = StammdatenZeilen::NeueZeile(n);
            z.Betrieb = 1;
            z.Beschaeftigungsart = 1;
            z.Zuname = n == 12 ? U("Huber") : U("Moser");
            z.Vorname = U("Karl");
            z.Versicherungsnummer = n == 12 ? U("1234150360") : U("5555010170");
            z.Eintrittsdatum = QDate(2000, 1, 1);
            StammdatenZeilen::Einfuegen(db, z);
        }
        basStammdaten::StammdatenEinlesen(db);
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(U("frmKrankenscheine"), [] { return new frmKrankenscheine; });
    }
    void TearDown() override
    {
        Fensterverwaltung::AlleEntladen();
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }
    frmKrankenscheine* oeffnen()
    {
        auto* f = qobject_cast<frmKrankenscheine*>(Fensterverwaltung::Zeigen(U("frmKrankenscheine")));
        if (f) {
            QApplication::setActiveWindow(f);
            QApplication::processEvents();
        }
        m_f = f;
        return f;
    }
    template <typename T = OrvTextBox>
    T* el(const QString& name) const
    {
        T* w = m_f->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    OrvTextBox* feld(const char* name) const { return el<OrvTextBox>(U(name)); }
    QCheckBox* box(const char* name) const { return el<QCheckBox>(U(name)); }
    QPushButton* knopf(const char* name) const { return el<QPushButton>(U(name)); }
    vb::FlexGrid* gitter(const char* name) const { return el<vb::FlexGrid>(U(name)); }
    QCheckBox* rueck() const { return el<QCheckBox>(U("chkRückverrechnen")); }
    QTabWidget* reiter() const { return el<QTabWidget>(U("tabKrankenscheine")); }
    static void tippen(OrvTextBox* f, const QString& text)
    {
        f->Text1()->setFocus();
        f->Text1()->selectAll();
        QTest::keyClick(f->Text1(), Qt::Key_Delete);
        QTest::keyClicks(f->Text1(), text);
    }
    static void verlassen(OrvTextBox* nach)
    {
        nach->Text1()->setFocus();
        QApplication::processEvents();
    }
    // Back on the first tab (as Esc does), the search text and Enter.
    void waehlen(const char* suche)
    {
        reiter()->setCurrentIndex(frmKrankenscheine::kDienstnehmer);
        tippen(feld("txtZuname"), U(suche));
        QTest::keyClick(feld("txtZuname")->Text1(), Qt::Key_Return);
    }
    static QStringList zeilen(vb::FlexGrid* g, int spalten)
    {
        QStringList r;
        for (int z = 1; z < g->Rows(); ++z) {
            QStringList c;
            for (int s = 0; s < spalten; ++s)
                c << g->TextMatrix(z, s);
            r << c.join(u'|');
        }
        return r;
    }
    static QStringList registerzeilen()
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, QStringLiteral("SELECT \"Diverses\" FROM \"Krankenscheine\" ORDER BY \"ID\""));
        a.ausfuehren();
        QStringList r;
        while (a.naechste())
            r << a.wert(0).toString();
        return r;
    }
    // Employee 12 chosen, his spouse typed and stored by leaving the page, the page back in front.
    void ehegattinSpeichern()
    {
        waehlen("12");
        tippen(feld("txtFür1"), U("Huber Maria"));
        tippen(feld("txtVersNr1"), U("1234150370"));
        verlassen(feld("txtFür2"));
        reiter()->setCurrentIndex(frmKrankenscheine::kVorgaben);
        reiter()->setCurrentIndex(frmKrankenscheine::kAusgabe);
    }
    void knopfZustand(bool vormerken, bool probe, bool gesamt, const char* fall)
    {
        EXPECT_EQ(knopf("cmdVormerken")->isEnabled(), vormerken) << fall;
        EXPECT_EQ(knopf("cmdProbedruck")->isEnabled(), probe) << fall;
        EXPECT_EQ(knopf("cmdDruck")->isEnabled(), gesamt) << fall;
    }

    frmKrankenscheine* m_f = nullptr;
};

TEST_F(frmKrankenscheineTest, OeffnenMitVorschlaegen)
{
    ASSERT_NE(oeffnen(), nullptr);
    EXPECT_EQ(m_f->windowTitle(), U("Verwaltung der Krankenscheine"));
    EXPECT_EQ(reiter()->count(), 5);
    EXPECT_FALSE(reiter()->isTabEnabled(frmKrankenscheine::kAusgabe));
    EXPECT_EQ(feld("txtMonat")->txtText(), QStringLiteral("3"));
    EXPECT_EQ(feld("txtQuartal")->txtText(), QStringLiteral("1"));
    EXPECT_EQ(feld("txtAusstellungsdatum")->txtText(), QStringLiteral("15.03.2010"));
    EXPECT_EQ(feld("txtRandLinks")->txtText(), QStringLiteral("7"));
    EXPECT_EQ(feld("txtRandOben")->txtText(), QStringLiteral("15"));
    // The employer text: the first 40 characters of firm 1's name, postcode and town.
    EXPECT_EQ(feld("txtDienstgeber")->txtText(), U("Tischlerei Berger Holzbau und Innenausba"));
    EXPECT_EQ(m_f->Scheineinstellungen().value(0), QStringLiteral("1"));
    EXPECT_EQ(el<QLabel>(U("lblKrankenkasse0"))->text(), U("Wiener GKK"));
    EXPECT_EQ(el<QLabel>(U("lblKrankenkasse1"))->text(), U("Steiermärkische GKK"));
    EXPECT_TRUE(feld("txtBetrag1")->isEnabled());
    EXPECT_FALSE(feld("txtBetrag2")->isEnabled());
    EXPECT_EQ(orvtest::Dateiinhalt(gArbeitsverzeichnis + gGebuehrenDatei).size(), 192) << "twelve zero records";
    EXPECT_GE(gitter("fgrDN")->Rows(), 3);
}

// The close writes the window's settings as they stand: the employer's line typed and still in
// its field when the window closes goes with them, as one left before does.
TEST_F(frmKrankenscheineTest, DienstgeberzeileGehtMitDemSchliessen)
{
    ASSERT_NE(oeffnen(), nullptr);
    reiter()->setCurrentIndex(frmKrankenscheine::kVorgaben);
    tippen(feld("txtDienstgeber"), U("Tischlerei Berger Wien"));
    ASSERT_TRUE(m_f->close());
    m_f = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    ASSERT_NE(oeffnen(), nullptr);
    EXPECT_EQ(feld("txtDienstgeber")->txtText(), U("Tischlerei Berger Wien"));
}

TEST_F(frmKrankenscheineTest, AuswaehlenAnkreuzenVormerkenUndWiederAuswaehlen)
{
    ASSERT_NE(oeffnen(), nullptr);
    waehlen("12");
    ASSERT_EQ(reiter()->currentIndex(), frmKrankenscheine::kAusgabe);
    EXPECT_EQ(feld("txtFür0")->txtText(), U("Huber Karl"));
    EXPECT_FALSE(box("chkK1")->isEnabled()) << "the spouse is not complete";
    EXPECT_FALSE(feld("txtVersNr1")->isEnabled());
    knopfZustand(false, false, false, "nothing ticked");

    tippen(feld("txtFür1"), U("Huber Maria"));
    EXPECT_TRUE(feld("txtVersNr1")->isEnabled());
    tippen(feld("txtVersNr1"), U("1234150370"));
    EXPECT_TRUE(box("chkK1")->isEnabled());
    EXPECT_TRUE(box("chkVerrechnen2_2")->isEnabled());
    tippen(feld("txtFür2"), U("Huber Paul"));
    tippen(feld("txtVersNr2"), U("010199"));
    verlassen(feld("txtFür3"));
    EXPECT_EQ(feld("txtVersNr2")->txtText(), U("0000010199")) << "a birth date gets 0000 in front";

    box("chkK0")->click();
    knopfZustand(true, true, false, "one box");
    box("chkZ1")->click();
    knopfZustand(true, true, true, "two boxes");
    box("chkZ2")->click();
    tippen(feld("txtQuartal"), QStringLiteral("2"));
    knopfZustand(false, false, false, "March in quarter 2");
    tippen(feld("txtQuartal"), QStringLiteral("01"));
    knopfZustand(true, true, true, "quarter 01");
    rueck()->click();
    box("chkK0")->click();
    box("chkK0")->click();
    knopfZustand(true, false, false, "cancelling: no print");
    rueck()->click();
    box("chkK0")->click();
    box("chkK0")->click();

    knopf("cmdVormerken")->click();
    EXPECT_EQ(reiter()->currentIndex(), frmKrankenscheine::kDienstnehmer);
    EXPECT_FALSE(reiter()->isTabEnabled(frmKrankenscheine::kAusgabe));
    EXPECT_EQ(registerzeilen(),
              (QStringList{U("#120051001203000000000010001503"), U("#120051001203123415037000101503"),
                           U("#120051001203000001019900201503"), U("#20012#NHuber Maria#V1234150370#G"),
                           U("#20012#NHuber Paul#V0000010199")}));

    // The next employee starts with empty persons; the first again finds his.
    waehlen("13");
    EXPECT_EQ(feld("txtFür1")->txtText(), QString());
    EXPECT_EQ(gitter("fgrBisher")->Rows(), 1);
    waehlen("12");
    EXPECT_EQ(feld("txtFür1")->txtText(), U("Huber Maria"));
    EXPECT_EQ(feld("txtVersNr2")->txtText(), U("0000010199"));
    EXPECT_EQ(zeilen(gitter("fgrBisher"), 6),
              (QStringList{U("Huber Karl|K|15.03.|03|K|"), U("Huber Maria|Z|15.03.|03|Z|"), U("Huber Paul|Z|15.03.|03||")}));
    EXPECT_TRUE(box("chkVerrechnen1_0")->isChecked());
    EXPECT_TRUE(box("chkVerrechnen1_2")->isChecked()) << "the employee had no Z note";
    EXPECT_FALSE(box("chkVerrechnen2_2")->isChecked()) << "the spouse's Z note of the quarter";
    EXPECT_TRUE(box("chkVerrechnen3")->isChecked());

    // April lies in quarter 2: the spouse's Z is fee-liable again.
    tippen(feld("txtMonat"), QStringLiteral("4"));
    verlassen(feld("txtAusstellungsdatum"));
    EXPECT_EQ(feld("txtQuartal")->txtText(), QStringLiteral("2"));
    EXPECT_EQ(gitter("fgrBisher")->Rows(), 1);
    EXPECT_TRUE(box("chkVerrechnen2_2")->isChecked());
}

TEST_F(frmKrankenscheineTest, VerweigerungenUndLeeresDatum)
{
    ASSERT_NE(oeffnen(), nullptr);
    waehlen("12");
    tippen(feld("txtFür2"), U("Huber Paul"));
    tippen(feld("txtVersNr2"), U("5678010199"));
    box("chkK2")->click();
    rueck()->click();
    knopf("cmdVormerken")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Das Rückrechnen bei Angehörigen ist nicht möglich. Löschen Sie allenfalls die Eintragung.")));
    box("chkK2")->click();
    box("chkU0")->click();
    EXPECT_TRUE(feld("txtUrlaubskrankenscheinVon")->isEnabled());
    knopf("cmdVormerken")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Das Rückrechnen von Urlaubskrankenscheinen ist nicht möglich.")));
    rueck()->click();
    feld("txtAusstellungsdatum")->setText(QString());
    knopf("cmdVormerken")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Sie haben das Datum unrichtig eingegeben.")));
    EXPECT_EQ(reiter()->currentIndex(), frmKrankenscheine::kAusgabe);
    EXPECT_EQ(m_meldungen->meldungen().size(), 3u);
    int notes = 0;
    for (const QString& z : registerzeilen())
        notes += z.startsWith(QStringLiteral("#1")) ? 1 : 0;
    EXPECT_EQ(notes, 0);
    m_meldungen->antworte(vb::vbYes);  // the holiday note ticked and not noted goes with the window
    EXPECT_TRUE(m_f->close());
}

// Noting moves on to the next employee and empties the holiday dates: a date the calendar lacks,
// typed there, is named and stands; nothing is noted.
TEST_F(frmKrankenscheineTest, VormerkenLaesstEinVerweigertesUrlaubsdatumStehen)
{
    ASSERT_NE(oeffnen(), nullptr);
    waehlen("12");
    box("chkU0")->click();
    tippen(feld("txtUrlaubskrankenscheinVon"), U("32.07.2008"));
    verlassen(feld("txtUrlaubskrankenscheinBis"));
    knopf("cmdVormerken")->click();
    QApplication::processEvents();
    EXPECT_EQ(feld("txtUrlaubskrankenscheinVon")->Text1()->angezeigterText(), U("32.07.2008"));
    EXPECT_FALSE(Feldwert::Grund(feld("txtUrlaubskrankenscheinVon")).isEmpty());
    EXPECT_EQ(reiter()->currentIndex(), frmKrankenscheine::kAusgabe);
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);
    int notes = 0;
    for (const QString& z : registerzeilen())
        notes += z.startsWith(QStringLiteral("#1")) ? 1 : 0;
    EXPECT_EQ(notes, 0);
    m_meldungen->antworte(vb::vbYes);  // the holiday note and its date, not noted, go with the window
    EXPECT_TRUE(m_f->close());
}

// The search page starts the next employee, which empties the persons' lines and the holiday
// dates: a text there its field refuses is named in one box, its page comes back with the focus in
// it, and the employee stays; once mended, the page starts the next employee.
struct Weiterfall {
    const char* name;
    const char* feld;
    const char* text;
    const char* feldname;  // as the box names it
    bool esc;              // Esc instead of the page tab
};
void PrintTo(const Weiterfall& f, std::ostream* os) { *os << f.name; }

class KrankenscheinWeiter : public frmKrankenscheineTest, public ::testing::WithParamInterface<Weiterfall> {};

TEST_P(KrankenscheinWeiter, VerweigerterTextBleibtUndWirdGenannt)
{
    const Weiterfall& fall = GetParam();
    ASSERT_NE(oeffnen(), nullptr);
    waehlen("12");
    ASSERT_EQ(reiter()->currentIndex(), frmKrankenscheine::kAusgabe);
    tippen(feld("txtFür1"), U("Huber Maria"));
    box("chkU0")->click();
    OrvTextBox* f = feld(fall.feld);
    tippen(f, U(fall.text));
    verlassen(feld("txtFür2"));
    ASSERT_FALSE(Feldwert::Grund(f).isEmpty());

    if (fall.esc)
        QTest::keyClick(feld("txtFür2")->Text1(), Qt::Key_Escape);
    else
        reiter()->setCurrentIndex(frmKrankenscheine::kDienstnehmer);
    QApplication::processEvents();
    EXPECT_EQ(f->Text1()->angezeigterText(), U(fall.text));
    EXPECT_FALSE(Feldwert::Grund(f).isEmpty());
    EXPECT_EQ(reiter()->currentIndex(), frmKrankenscheine::kAusgabe);
    EXPECT_TRUE(f->Text1()->hasFocus());
    EXPECT_EQ(feld("txtFür0")->txtText(), U("Huber Karl")) << "the employee stays";
    EXPECT_EQ(feld("txtFür1")->txtText(), U("Huber Maria"));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt(U("Das Feld '") + U(fall.feldname) + U("' nimmt \"") + U(fall.text) + U("\" nicht an")))
        << m_meldungen->meldungen().front().text.toStdString();

    // Mended, the page asks only about the holiday note ticked and not noted.
    tippen(f, QString());
    m_meldungen->antworte(vb::vbYes);
    reiter()->setCurrentIndex(frmKrankenscheine::kDienstnehmer);
    QApplication::processEvents();
    EXPECT_EQ(reiter()->currentIndex(), frmKrankenscheine::kDienstnehmer);
    EXPECT_FALSE(reiter()->isTabEnabled(frmKrankenscheine::kAusgabe));
    EXPECT_EQ(feld("txtFür1")->txtText(), QString());
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_TRUE(m_meldungen->meldungen().back().text.startsWith(U("Die angekreuzten Krankenscheine sind noch nicht vorgemerkt.")));
}

const Weiterfall kWeiterfaelle[] = {
    {"UrlaubVonReiter", "txtUrlaubskrankenscheinVon", "32.07.2008", "Urlaubskrankenschein(e)", false},
    {"UrlaubBisEsc", "txtUrlaubskrankenscheinBis", "31.13.2010", "bis", true},
    {"VersNrReiter", "txtVersNr1", "12341503O0", "Vers.Nr. in Zeile 2", false},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, KrankenscheinWeiter, ::testing::ValuesIn(kWeiterfaelle),
                         [](const ::testing::TestParamInfo<Weiterfall>& i) { return std::string(i.param.name); });

// A date the field's own rules take and the date rules refuse (a year past the one after the
// payroll year), typed and "Ausgabe vormerken" pressed without leaving the field: one box names
// the field and its reason, nothing is noted, the text stands as typed, refused, the focus in it.
struct Vormerkdatum {
    const char* name;
    const char* feld;
    const char* text;
    const char* feldname;  // as the box names it
    const char* kaestchen;  // the note ticked first
};
void PrintTo(const Vormerkdatum& f, std::ostream* os) { *os << f.name; }

class KrankenscheinDatum : public frmKrankenscheineTest, public ::testing::WithParamInterface<Vormerkdatum> {};

TEST_P(KrankenscheinDatum, VormerkenNenntDasFeld)
{
    const Vormerkdatum& fall = GetParam();
    ASSERT_NE(oeffnen(), nullptr);
    waehlen("12");
    box(fall.kaestchen)->click();
    OrvTextBox* f = feld(fall.feld);
    ASSERT_TRUE(f->isEnabled());
    tippen(f, U(fall.text));
    m_meldungen->leeren();
    knopf("cmdVormerken")->click();
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              U("Das Feld '") + U(fall.feldname) + U("' nimmt \"") + U(fall.text) + U("\" nicht an: Hier gilt ein Jahr bis 2006."));
    m_meldungen->leeren();
    EXPECT_EQ(reiter()->currentIndex(), frmKrankenscheine::kAusgabe);
    EXPECT_TRUE(f->Text1()->hasFocus());
    EXPECT_EQ(f->Text1()->angezeigterText(), U(fall.text));
    EXPECT_FALSE(Feldwert::Grund(f).isEmpty());
    // The refused field keeps its reason as its tool tip after the box, and after its page was
    // behind another and brought to the front again.
    EXPECT_EQ(f->Text1()->toolTip(), f->Verweigerungsgrund());
    reiter()->setCurrentIndex(frmKrankenscheine::kVorgaben);
    reiter()->setCurrentIndex(frmKrankenscheine::kAusgabe);
    QApplication::processEvents();
    EXPECT_EQ(f->Text1()->toolTip(), f->Verweigerungsgrund());
    EXPECT_FALSE(f->Verweigerungsgrund().isEmpty());
    EXPECT_EQ(feld("txtFür0")->txtText(), U("Huber Karl")) << "the employee stays";
    EXPECT_TRUE(registerzeilen().filter(QRegularExpression(QStringLiteral("^#1"))).isEmpty()) << "nothing noted";
    m_meldungen->antworte(vb::vbYes);  // the note ticked and not noted goes with the window
    EXPECT_TRUE(m_f->close());
    m_meldungen->leeren();
}

const Vormerkdatum kVormerkdaten[] = {
    {"Ausstellungsdatum", "txtAusstellungsdatum", "15.3.29", "Ausstellungsdatum", "chkK0"},
    {"UrlaubVon", "txtUrlaubskrankenscheinVon", "1.3.29", "Urlaubskrankenschein(e)", "chkU0"},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, KrankenscheinDatum, ::testing::ValuesIn(kVormerkdaten),
                         [](const ::testing::TestParamInfo<Vormerkdatum>& i) { return std::string(i.param.name); });

// A person's name emptied empties and greys the number, but not one the clerk typed and its field
// refuses: that stays as typed, enabled, refused.
TEST_F(frmKrankenscheineTest, NameGeleertLaesstVerweigerteNummerStehen)
{
    ASSERT_NE(oeffnen(), nullptr);
    waehlen("12");
    tippen(feld("txtFür1"), U("Huber Maria"));
    tippen(feld("txtVersNr1"), U("12341503O0"));
    tippen(feld("txtFür1"), QString());
    QApplication::processEvents();
    EXPECT_EQ(feld("txtVersNr1")->Text1()->angezeigterText(), U("12341503O0"));
    EXPECT_TRUE(feld("txtVersNr1")->isEnabled());
    EXPECT_FALSE(Feldwert::Grund(feld("txtVersNr1")).isEmpty());

    // Mended by emptying it, the number goes with the name.
    tippen(feld("txtVersNr1"), QString());
    EXPECT_EQ(feld("txtVersNr1")->txtText(), QString());
    EXPECT_FALSE(feld("txtVersNr1")->isEnabled());
}

// A holiday period typed but not noted goes with the next employee only after the question: No
// keeps it with its page in front, Yes starts the next employee; noting it asks nothing.
TEST_F(frmKrankenscheineTest, UrlaubszeitraumNurNachDerFrageVerworfen)
{
    ASSERT_NE(oeffnen(), nullptr);
    waehlen("12");
    box("chkU0")->click();
    tippen(feld("txtUrlaubskrankenscheinVon"), U("01.03.2005"));
    tippen(feld("txtUrlaubskrankenscheinBis"), U("05.03.2005"));
    verlassen(feld("txtFür1"));

    m_meldungen->antworte(vb::vbNo);
    reiter()->setCurrentIndex(frmKrankenscheine::kDienstnehmer);
    QApplication::processEvents();
    EXPECT_EQ(reiter()->currentIndex(), frmKrankenscheine::kAusgabe);
    EXPECT_EQ(feld("txtUrlaubskrankenscheinVon")->txtText(), U("01.03.2005"));
    EXPECT_TRUE(feld("txtUrlaubskrankenscheinVon")->Text1()->hasFocus());
    EXPECT_EQ(feld("txtFür0")->txtText(), U("Huber Karl"));

    m_meldungen->antworte(vb::vbYes);
    reiter()->setCurrentIndex(frmKrankenscheine::kDienstnehmer);
    QApplication::processEvents();
    EXPECT_EQ(reiter()->currentIndex(), frmKrankenscheine::kDienstnehmer);
    EXPECT_EQ(feld("txtUrlaubskrankenscheinVon")->txtText(), QString());
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_TRUE(m_meldungen->enthaelt(U("Der Zeitraum des Urlaubskrankenscheins ist noch nicht vorgemerkt.")));

    waehlen("12");
    box("chkU0")->click();
    tippen(feld("txtUrlaubskrankenscheinVon"), U("01.03.2005"));
    tippen(feld("txtUrlaubskrankenscheinBis"), U("05.03.2005"));
    verlassen(feld("txtFür1"));
    knopf("cmdVormerken")->click();
    QApplication::processEvents();
    EXPECT_EQ(reiter()->currentIndex(), frmKrankenscheine::kDienstnehmer);
    EXPECT_EQ(m_meldungen->meldungen().size(), 2u) << "noting asks nothing";
}

// Notes ticked but not noted go with the next employee only after one question: No keeps them
// ticked with their page in front and the first ticked note in focus, Yes starts the next employee.
TEST_F(frmKrankenscheineTest, AngekreuzteScheineNurNachDerFrageVerworfen)
{
    ASSERT_NE(oeffnen(), nullptr);
    waehlen("12");
    box("chkK0")->click();
    box("chkZ0")->click();
    verlassen(feld("txtFür1"));

    m_meldungen->antworte(vb::vbNo);
    reiter()->setCurrentIndex(frmKrankenscheine::kDienstnehmer);
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen().front().text,
              U("Die angekreuzten Krankenscheine sind noch nicht vorgemerkt. Wollen Sie sie verwerfen und den nächsten "
                "Dienstnehmer aufrufen?"));
    EXPECT_EQ(reiter()->currentIndex(), frmKrankenscheine::kAusgabe);
    EXPECT_TRUE(box("chkK0")->isChecked());
    EXPECT_TRUE(box("chkZ0")->isChecked());
    EXPECT_TRUE(box("chkK0")->hasFocus());
    EXPECT_EQ(feld("txtFür0")->txtText(), U("Huber Karl"));

    m_meldungen->antworte(vb::vbYes);
    QTest::keyClick(feld("txtFür1")->Text1(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_EQ(reiter()->currentIndex(), frmKrankenscheine::kDienstnehmer);
    EXPECT_FALSE(box("chkK0")->isChecked());
}

// Closing while a person's line does not take its text asks first, naming the line: No keeps the
// window with every text as typed and the focus in that line, Yes closes with the persons stored
// before (the refused text stores no person).
struct Schliessfall {
    const char* name;
    const char* text;
    const char* meldung;  // how the question begins
};
void PrintTo(const Schliessfall& f, std::ostream* os) { *os << f.name; }

class KrankenscheinSchliessen : public frmKrankenscheineTest, public ::testing::WithParamInterface<Schliessfall> {};

TEST_P(KrankenscheinSchliessen, VerweigerteZeileFragtVorDemSchliessen)
{
    const Schliessfall& fall = GetParam();
    ASSERT_NE(oeffnen(), nullptr);
    const QString maria = U("#20012#NHuber Maria#V1234150370#G");
    ehegattinSpeichern();
    ASSERT_TRUE(registerzeilen().contains(maria));
    tippen(feld("txtFür2"), U("Huber Paul"));
    tippen(feld("txtVersNr1"), U(fall.text));
    verlassen(feld("txtFür3"));
    ASSERT_FALSE(Feldwert::Grund(feld("txtVersNr1")).isEmpty());

    m_meldungen->antworte(vb::vbNo);
    EXPECT_FALSE(m_f->close());
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    const QString frage = m_meldungen->meldungen().front().text;
    EXPECT_TRUE(frage.startsWith(U(fall.meldung))) << frage.toStdString();
    EXPECT_TRUE(frage.endsWith(U("Wollen Sie die Verwaltung der Krankenscheine schließen, ohne die Personen zu speichern?")))
        << frage.toStdString();
    EXPECT_TRUE(m_f->isVisible());
    EXPECT_EQ(feld("txtVersNr1")->Text1()->angezeigterText(), U(fall.text));
    EXPECT_FALSE(Feldwert::Grund(feld("txtVersNr1")).isEmpty());
    EXPECT_TRUE(feld("txtVersNr1")->Text1()->hasFocus());
    EXPECT_EQ(feld("txtFür2")->txtText(), U("Huber Paul"));

    m_meldungen->antworte(vb::vbYes);
    EXPECT_TRUE(m_f->close());
    EXPECT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_TRUE(registerzeilen().contains(maria));
}

const Schliessfall kSchliessfaelle[] = {
    {"BuchstabeInDerNummer", "12341503O0", "Das Feld 'Vers.Nr. in Zeile 2' nimmt \"12341503O0\" nicht an: "},
    {"NummerZuKurz", "13", "Das Feld 'Vers.Nr. in Zeile 2' nimmt \"13\" nicht an: Eine Versicherungsnummer hat zehn Stellen"},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, KrankenscheinSchliessen, ::testing::ValuesIn(kSchliessfaelle),
                         [](const ::testing::TestParamInfo<Schliessfall>& i) { return std::string(i.param.name); });

// Notes ticked and a holiday period typed, not noted, go with the window only after one question,
// whichever way it is closed: the close box (as the program's end closes each window) asks as the
// next employee does, ending in the close; Esc goes to the search page, whose next employee asks.
// "Nein" keeps the window with every tick and text and the page in front, the first of them in
// focus; "Ja" closes it, nothing noted.
enum class Ungemerkt { Scheine, Urlaub, UrlaubVerweigert };
enum class Schliessweg { Schliessfeld, EscVonDenVorgaben };
struct Ungemerktfall {
    const char* name;
    Ungemerkt eingabe;
    Schliessweg weg;
    const char* frage;  // the question, after the box's naming of a refused field
    const char* fokus;  // after "Nein"
};
void PrintTo(const Ungemerktfall& f, std::ostream* os) { *os << f.name; }

class KrankenscheinUngemerkt : public frmKrankenscheineTest, public ::testing::WithParamInterface<Ungemerktfall> {
protected:
    void schliessen(Schliessweg weg)
    {
        if (weg == Schliessweg::Schliessfeld) {
            m_f->close();
        } else {
            // Esc from another page goes to the search page first, a second Esc closes.
            reiter()->setCurrentIndex(frmKrankenscheine::kVorgaben);
            QTest::keyClick(feld("txtRandLinks")->Text1(), Qt::Key_Escape);
            QApplication::processEvents();
            if (reiter()->currentIndex() == frmKrankenscheine::kDienstnehmer)
                QTest::keyClick(feld("txtZuname")->Text1(), Qt::Key_Escape);
        }
        QApplication::processEvents();
    }
};

TEST_P(KrankenscheinUngemerkt, FragtVorDemSchliessen)
{
    const Ungemerktfall& fall = GetParam();
    ASSERT_NE(oeffnen(), nullptr);
    waehlen("12");
    const QString urlaub = fall.eingabe == Ungemerkt::UrlaubVerweigert ? U("32.07.2008") : U("01.03.2005");
    if (fall.eingabe == Ungemerkt::Scheine) {
        box("chkK0")->click();
        box("chkZ0")->click();
    } else {
        box("chkU0")->click();
        tippen(feld("txtUrlaubskrankenscheinVon"), urlaub);
        verlassen(feld("txtFür1"));
    }
    const auto bleibt = [&](const char* wann) {
        if (fall.eingabe == Ungemerkt::Scheine) {
            EXPECT_TRUE(box("chkK0")->isChecked()) << wann;
            EXPECT_TRUE(box("chkZ0")->isChecked()) << wann;
        } else {
            EXPECT_TRUE(box("chkU0")->isChecked()) << wann;
            EXPECT_EQ(feld("txtUrlaubskrankenscheinVon")->Text1()->angezeigterText(), urlaub) << wann;
        }
    };

    m_meldungen->antworte(vb::vbNo);
    schliessen(fall.weg);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    const QString frage = m_meldungen->meldungen().front().text;
    EXPECT_TRUE(frage.endsWith(U(fall.frage))) << frage.toStdString();
    if (fall.eingabe == Ungemerkt::UrlaubVerweigert)
        EXPECT_TRUE(frage.startsWith(U("Das Feld 'Urlaubskrankenschein(e)' nimmt \"32.07.2008\" nicht an: ")))
            << frage.toStdString();
    else
        EXPECT_EQ(frage, U(fall.frage));
    EXPECT_TRUE(m_f->isVisible());
    EXPECT_EQ(reiter()->currentIndex(), frmKrankenscheine::kAusgabe);
    EXPECT_EQ(feld("txtFür0")->txtText(), U("Huber Karl")) << "the employee stays";
    bleibt("after Nein");
    QWidget* fokus = el<QWidget>(U(fall.fokus));
    if (auto* t = qobject_cast<OrvTextBox*>(fokus))
        fokus = t->Text1();
    EXPECT_TRUE(fokus->hasFocus());

    m_meldungen->antworte(vb::vbYes);
    schliessen(fall.weg);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Fensterverwaltung::Geladen(U("frmKrankenscheine")), nullptr);
    EXPECT_EQ(m_meldungen->meldungen().size(), 2u) << m_meldungen->texte().join(u'|').toStdString();
    for (const QString& z : registerzeilen())
        EXPECT_FALSE(z.startsWith(QStringLiteral("#1"))) << "nothing noted: " << z.toStdString();
}

const char kScheineSchliessen[] = "Die angekreuzten Krankenscheine sind noch nicht vorgemerkt. Wollen Sie sie verwerfen und "
                                  "die Verwaltung der Krankenscheine schließen?";
const char kUrlaubSchliessen[] = "Der Zeitraum des Urlaubskrankenscheins ist noch nicht vorgemerkt. Wollen Sie ihn verwerfen "
                                 "und die Verwaltung der Krankenscheine schließen?";
const char kScheineWeiter[] = "Die angekreuzten Krankenscheine sind noch nicht vorgemerkt. Wollen Sie sie verwerfen und den "
                              "nächsten Dienstnehmer aufrufen?";

const Ungemerktfall kUngemerktfaelle[] = {
    {"SchliessfeldScheine", Ungemerkt::Scheine, Schliessweg::Schliessfeld, kScheineSchliessen, "chkK0"},
    {"SchliessfeldUrlaub", Ungemerkt::Urlaub, Schliessweg::Schliessfeld, kUrlaubSchliessen, "txtUrlaubskrankenscheinVon"},
    {"SchliessfeldVerweigertesUrlaubsdatum", Ungemerkt::UrlaubVerweigert, Schliessweg::Schliessfeld, kUrlaubSchliessen,
     "txtUrlaubskrankenscheinVon"},
    {"EscScheine", Ungemerkt::Scheine, Schliessweg::EscVonDenVorgaben, kScheineWeiter, "chkK0"},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, KrankenscheinUngemerkt, ::testing::ValuesIn(kUngemerktfaelle),
                         [](const ::testing::TestParamInfo<Ungemerktfall>& i) { return std::string(i.param.name); });

// A number the window refuses ("13": neither ten digits nor a birth date) is no number: leaving the
// page, which stores the persons, names it and stays, and neither the page nor the close drops the
// spouse stored before (the store without a number deleted the person).
TEST_F(frmKrankenscheineTest, VerweigerteNummerLoeschtDiePersonNicht)
{
    ASSERT_NE(oeffnen(), nullptr);
    const QString maria = U("#20012#NHuber Maria#V1234150370#G");
    ehegattinSpeichern();
    ASSERT_TRUE(registerzeilen().contains(maria));

    tippen(feld("txtVersNr1"), U("13"));
    verlassen(feld("txtFür2"));
    verlassen(feld("txtFür2"));
    reiter()->setCurrentIndex(frmKrankenscheine::kVorgaben);
    QApplication::processEvents();
    EXPECT_EQ(reiter()->currentIndex(), frmKrankenscheine::kAusgabe);
    EXPECT_EQ(feld("txtVersNr1")->Text1()->angezeigterText(), U("13"));
    EXPECT_TRUE(feld("txtVersNr1")->Text1()->hasFocus());
    EXPECT_TRUE(m_meldungen->enthaelt(U("Das Feld 'Vers.Nr. in Zeile 2' nimmt \"13\" nicht an: Eine Versicherungsnummer hat zehn Stellen")));
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(registerzeilen().contains(maria));
    m_meldungen->antworte(vb::vbYes);  // closing without the persons (the question has its own case)
    m_f->close();
    EXPECT_TRUE(registerzeilen().contains(maria));
}

TEST_F(frmKrankenscheineTest, ZeileLoeschenUndKindEntfernen)
{
    ASSERT_NE(oeffnen(), nullptr);
    waehlen("12");
    tippen(feld("txtFür2"), U("Huber Paul"));
    tippen(feld("txtVersNr2"), U("5678010199"));
    box("chkK0")->click();
    box("chkK2")->click();
    knopf("cmdVormerken")->click();
    waehlen("12");
    ASSERT_EQ(gitter("fgrBisher")->Rows(), 3);

    // Removing the child's name and leaving the tab deletes his row; his note shows "gelöscht".
    tippen(feld("txtFür2"), QString());
    reiter()->setCurrentIndex(frmKrankenscheine::kVorgaben);
    EXPECT_FALSE(registerzeilen().contains(U("#20012#NHuber Paul#V5678010199")));
    waehlen("12");
    EXPECT_EQ(zeilen(gitter("fgrBisher"), 1), (QStringList{U("Huber Karl"), U("gelöscht")}));

    vb::FlexGrid* g = gitter("fgrBisher");
    g->setRow(1);
    m_meldungen->antworte(vb::vbNo);
    emit g->DblClick();
    EXPECT_EQ(g->Rows(), 3);
    m_meldungen->antworte(vb::vbYes);
    emit g->DblClick();
    EXPECT_EQ(m_meldungen->meldungen().back().text, U("Sind Sie sicher, dass Sie die Zeile Huber Karl LÖSCHEN wollen?"));
    EXPECT_EQ(zeilen(g, 1), (QStringList{U("gelöscht")}));
    g->setRow(1);
    m_meldungen->antworte(vb::vbYes);
    emit g->DblClick();
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(m_meldungen->meldungen().size(), 3u);
    EXPECT_TRUE(registerzeilen().isEmpty());
}

// The persons (spouse and relatives) are stored only by the window's step for them: leaving the
// page "Ausgabe" (a tab, Esc), closing from it, a deletion and "Vormerken". A focus move stores
// nothing, and another quarter typed into "Monat" neither stores them nor sets them back to the
// stored ones: they stand as typed.
TEST_F(frmKrankenscheineTest, PersonenNurDurchDenSchrittGespeichert)
{
    ASSERT_NE(oeffnen(), nullptr);
    ehegattinSpeichern();
    const QStringList gespeichert = registerzeilen();
    ASSERT_EQ(gespeichert, QStringList{U("#20012#NHuber Maria#V1234150370#G")});
    // The spouse's name completed (emptied, it would take her number with it).
    feld("txtFür1")->Text1()->setFocus();
    feld("txtFür1")->Text1()->end(false);
    QTest::keyClicks(feld("txtFür1")->Text1(), U(" Anna"));
    tippen(feld("txtFür2"), U("Huber Paul"));
    tippen(feld("txtVersNr2"), U("5678010199"));
    for (const char* nach : {"txtFür3", "txtMonat", "txtVersNr1"})
        verlassen(feld(nach));
    tippen(feld("txtMonat"), QStringLiteral("4"));
    verlassen(feld("txtFür3"));
    ASSERT_EQ(feld("txtQuartal")->txtText(), QStringLiteral("2"));
    EXPECT_EQ(registerzeilen(), gespeichert) << "no focus move stores";
    EXPECT_EQ(feld("txtFür1")->txtText(), U("Huber Maria Anna")) << "another quarter keeps the persons typed";
    EXPECT_EQ(feld("txtFür2")->txtText(), U("Huber Paul"));
    EXPECT_EQ(feld("txtVersNr2")->txtText(), U("5678010199"));
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();

    // Leaving the page stores them as they stand.
    reiter()->setCurrentIndex(frmKrankenscheine::kVorgaben);
    EXPECT_EQ(registerzeilen(), (QStringList{U("#20012#NHuber Maria Anna#V1234150370#G"), U("#20012#NHuber Paul#V5678010199")}));

    // Closing from the page stores them without a question, as the window's rules prescribe.
    reiter()->setCurrentIndex(frmKrankenscheine::kAusgabe);
    tippen(feld("txtFür3"), U("Huber Eva"));
    tippen(feld("txtVersNr3"), U("5678020299"));
    verlassen(feld("txtFür4"));
    EXPECT_EQ(registerzeilen().size(), 2);
    m_f->close();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(registerzeilen().contains(U("#20012#NHuber Eva#V5678020299")));
}

TEST_F(frmKrankenscheineTest, GebuehrenUndListeUndSchliessen)
{
    ASSERT_NE(oeffnen(), nullptr);
    waehlen("12");
    box("chkK0")->click();
    box("chkF0")->click();
    knopf("cmdVormerken")->click();

    reiter()->setCurrentIndex(frmKrankenscheine::kSonstiges);
    vb::FlexGrid* u = gitter(U("fgrMonatsübersicht").toUtf8().constData());
    ASSERT_EQ(u->Rows(), 13);
    EXPECT_EQ(zeilen(u, 3).at(2), U("März|7,26|7,26"));
    EXPECT_EQ(zeilen(u, 3).at(0), U("Jänner||"));

    tippen(feld("txtBetrag0"), U("12,5"));
    tippen(feld("txtMonat2"), QStringLiteral("11"));
    verlassen(feld("txtBetrag1"));
    EXPECT_EQ(feld("txtBetrag0")->txtText(), QString());
    tippen(feld("txtBetrag1"), U("9999,99"));
    verlassen(feld("txtBetrag0"));
    EXPECT_EQ(feld("txtBetrag1")->txtText(), U("9.999,99"));
    tippen(feld("txtMonat2"), QString());
    EXPECT_FALSE(feld("txtBetrag0")->isEnabled()) << "no amount reaches a month 0";
    EXPECT_EQ(m_f->Gebuehren()[3][0], 12.5);
    EXPECT_EQ(m_f->Gebuehren()[11][1], 9999.99);

    reiter()->setCurrentIndex(frmKrankenscheine::kAusgefolgt);
    tippen(feld("txtMonatListe"), QStringLiteral("5"));
    EXPECT_EQ(feld("txtQuartalListe")->txtText(), QStringLiteral("2"));
    tippen(feld("txtMonatListe"), QString());
    EXPECT_FALSE(knopf("cmdLesen")->isEnabled());
    tippen(feld("txtQuartalListe"), QStringLiteral("1"));
    knopf("cmdLesen")->click();
    EXPECT_EQ(zeilen(gitter("fgrListe"), 10), (QStringList{U("12|Huber Karl|1234150360|03|15.03.|J|J|||")}));
    EXPECT_TRUE(knopf("cmdListeDrucken")->isEnabled());

    el<QRadioButton>(U("optQuerformat"))->setChecked(true);
    m_f->close();
    ASSERT_TRUE(orvtest::Besteht(gArbeitsverzeichnis + gGebuehrenDatei));
    EXPECT_EQ(orvtest::Dateiinhalt(gArbeitsverzeichnis + gGebuehrenDatei).size(), 192);
    const QString vorgaben = Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt,
                                                             QStringLiteral("VorgabenKrankenscheine"));
    EXPECT_EQ(vb::Split(vorgaben, QStringLiteral("#")).mid(1, 2), (QStringList{U("7"), U("15")}));
    EXPECT_EQ(vb::Split(vorgaben, QStringLiteral("#")).value(5), QStringLiteral("1"));
    EXPECT_EQ(vb::Split(vorgaben, QStringLiteral("#")).size(), 9);
    EXPECT_EQ(gKrankenkassenSpalte[3], U("1#Tischlerei Berger Holzbau und Innenausba#") + QString(9, u'#'));
}

// Esc goes back to the first tab, then closes; a holiday note without its period is not printed;
// a number of other than 6 or 10 characters keeps the focus.
TEST_F(frmKrankenscheineTest, TastenUrlaubszeitraumUndNummernlaenge)
{
    ASSERT_NE(oeffnen(), nullptr);
    waehlen("12");
    tippen(feld("txtFür1"), U("Huber Maria"));
    tippen(feld("txtVersNr1"), U("12345"));
    feld("txtFür2")->Text1()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(feld("txtVersNr1")->Text1()->hasFocus()) << "five characters cannot be left";
    tippen(feld("txtVersNr1"), U("1234150370"));
    feld("txtFür2")->Text1()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(feld("txtFür2")->Text1()->hasFocus());

    box("chkU1")->click();
    knopf("cmdProbedruck")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Sie haben die Zeit des Urlaubes nicht oder nicht vollständig eingegeben.")));
    EXPECT_TRUE(knopf("cmdProbedruck")->isEnabled());

    m_meldungen->antworte(vb::vbYes);  // the holiday note ticked and not noted goes
    QTest::keyClick(feld("txtFür2")->Text1(), Qt::Key_Escape);
    EXPECT_TRUE(m_meldungen->enthaelt(U("Die angekreuzten Krankenscheine sind noch nicht vorgemerkt.")));
    EXPECT_EQ(reiter()->currentIndex(), frmKrankenscheine::kDienstnehmer);
    EXPECT_TRUE(registerzeilen().contains(U("#20012#NHuber Maria#V1234150370#G"))) << "leaving the tab stores the spouse";
    QTest::keyClick(feld("txtZuname")->Text1(), Qt::Key_Escape);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Fensterverwaltung::Geladen(U("frmKrankenscheine")), nullptr);
}

// A month, quarter or date its field does not take changes nothing else: the quarter proposed from
// the month, the buttons, the fee boxes and the list's quarter stay as they were (the month read
// as a number set off the trap, the list's quarter was emptied); the field stands as typed, refused.
struct Wechselfall {
    const char* name;
    int reiter;
    const char* feld;
    const char* getippt;  // typed behind the field's text
};
void PrintTo(const Wechselfall& f, std::ostream* os) { *os << f.name; }

class Krankenscheinwechsel : public frmKrankenscheineTest, public ::testing::WithParamInterface<Wechselfall> {
protected:
    // Every input field's text and enabling and every button's enabling, but the one typed into.
    QStringList zustand(const QWidget* ausser) const
    {
        QStringList z;
        for (const OrvTextBox* t : m_f->findChildren<OrvTextBox*>())
            if (t != ausser)
                z << t->objectName() + u'=' + t->Text1()->angezeigterText() + (t->isEnabled() ? QString() : QStringLiteral(" (aus)"));
        for (const QPushButton* k : m_f->findChildren<QPushButton*>())
            z << k->objectName() + (k->isEnabled() ? QString() : QStringLiteral(" (aus)"));
        return z;
    }
};

TEST_P(Krankenscheinwechsel, AnderesBleibtWieEsWar)
{
    const Wechselfall& fall = GetParam();
    oeffnen();
    waehlen("Hub");
    ASSERT_EQ(reiter()->currentIndex(), frmKrankenscheine::kAusgabe);
    reiter()->setCurrentIndex(fall.reiter);
    OrvTextBox* f = feld(fall.feld);
    f->Text1()->setFocus();
    f->Text1()->deselect();
    f->Text1()->end(false);
    const QString text = f->Text1()->angezeigterText() + U(fall.getippt);
    const QStringList vorher = zustand(f);
    QTest::keyClicks(f->Text1(), U(fall.getippt));
    EXPECT_EQ(f->Text1()->angezeigterText(), text);
    EXPECT_TRUE(basNET::TasteVerweigert(f));
    EXPECT_EQ(zustand(f), vorher);
}

const Wechselfall kWechselfaelle[] = {
    {"Monat", frmKrankenscheine::kAusgabe, "txtMonat", "x"},
    {"Quartal", frmKrankenscheine::kAusgabe, "txtQuartal", "x"},
    {"GebuehrenMonat", frmKrankenscheine::kSonstiges, "txtMonat2", "x"},
    {"ListeMonat", frmKrankenscheine::kAusgefolgt, "txtMonatListe", "x"},
    {"ListeQuartal", frmKrankenscheine::kAusgefolgt, "txtQuartalListe", "x"},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, Krankenscheinwechsel, ::testing::ValuesIn(kWechselfaelle),
                         [](const ::testing::TestParamInfo<Wechselfall>& i) { return std::string(i.param.name); });

} // namespace
