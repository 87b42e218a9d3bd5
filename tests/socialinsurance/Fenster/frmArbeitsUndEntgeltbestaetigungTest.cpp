// The work-and-pay confirmation window through its controls: the search and the load (an empty
// list, a row without employment number, a refused kind), the pages and their labels, the row
// rules of the date fields, the two queue buttons' rules, the keys, and the queuing with its
// message, its failure and the trial copy.
#include "OrvTest.h"
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/basNET.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "socialinsurance/Datenausgabe.h"
#include "socialinsurance/Fenster/frmArbeitsUndEntgeltbestaetigung.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
int16_t tag(int j, int m, int t) { return basSubAllg::DatumAlsZahl(QDate(j, m, t)); }
const QString kName = U("frmArbeitsUndEntgeltbestätigung");

class frmArbeitsUndEntgeltbestaetigungTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gOrdner = 1;
        gBetrieb = 1;
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
        gMaxDNNummer = 9899;
        basKrankenkassen::gSVWerte = basKrankenkassen::SVWerteFuerJahr(2010);
        gFirmenname[1] = U("Tischlerei Berger GmbH");
        // The list's preparation and finish as the start registers them (the first row selected).
        basStammdaten::ListendiensteSetzen(&basScrolllisten::ListeVorbereiten, &basScrolllisten::ListeAbschliessen);
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(kName, [] { return new frmArbeitsUndEntgeltbestaetigung; });
        anlegen(42, U("Huber"), 1);
        anlegen(43, U("Keinekasse"), 22);
        anlegen(44, U("Frei"), 12);
    }
    void TearDown() override
    {
        entladen();
        Fensterverwaltung::Zuruecksetzen();
        gInKopie = false;
        OrvTest::TearDown();
    }
    // The window unloaded as the program's end does, a page typed into dropped first by its
    // "Abbrechen" (the close would ask about it).
    static void entladen()
    {
        if (QWidget* f = Fensterverwaltung::Geladen(kName); f && reiter(f)->currentIndex() != 0)
            element<QPushButton>(f, reiter(f)->currentIndex() == 1 ? "cmdAbbrechen" : "cmdAbbrechenWochengeld")->click();
        Fensterverwaltung::AlleEntladen();
    }

    static void anlegen(int dn, const QString& zuname, int art)
    {
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
        ASSERT_TRUE(s.has_value());
        s->DNNummer = dn;
        s->Betrieb = 1;
        s->Zuname = zuname;
        s->Vorname = U("Anna");
        s->Beschaeftigungsart = art;
        s->BeschaeftigungNummer = 1;
        s->Austrittsdatum = QDate();
        s->Unterbrechungen = QStringLiteral("1+%1+0+J+0#").arg(tag(2005, 3, 1));
        StammdatenZeilen::Einfuegen(db, *s);
        basStammdaten::StammdatenEinlesen(db);
    }

    frmArbeitsUndEntgeltbestaetigung* oeffnen()
    {
        auto* f = qobject_cast<frmArbeitsUndEntgeltbestaetigung*>(Fensterverwaltung::Zeigen(kName));
        if (f) {
            QApplication::setActiveWindow(f);
            QApplication::processEvents();
            f->findChild<OrvTextBox*>(U("txtZuname"))->Text1()->setFocus();
            QApplication::processEvents();
        }
        return f;
    }
    static void aufraeumen()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    static OrvTextBox* feld(QWidget* f, const QString& name) { return f->findChild<OrvTextBox*>(name); }
    static OrvTextBox* feld(QWidget* f, const char* name) { return feld(f, U(name)); }
    template <typename T = QWidget>
    static T* element(QWidget* f, const char* name)
    {
        return f->findChild<T*>(U(name));
    }
    static void tippen(OrvTextBox* f, const QString& text)
    {
        f->Text1()->setFocus();
        f->Text1()->selectAll();
        QTest::keyClick(f->Text1(), Qt::Key_Delete);
        QTest::keyClicks(f->Text1(), text);
    }
    static void tippen(QWidget* f, const char* name, const char* text) { tippen(feld(f, name), U(text)); }
    static void taste(QWidget* f, Qt::Key k)
    {
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : f;
        QTest::keyClick(ziel, k);
        QApplication::processEvents();
    }
    static QTabWidget* reiter(QWidget* f) { return element<QTabWidget>(f, "tabBest"); }
    static vb::FlexGrid* liste(QWidget* f) { return element<vb::FlexGrid>(f, "fgrDN"); }
    static QStringList nummern(QWidget* f)
    {
        QStringList r;
        for (int z = 1; z < liste(f)->Rows(); ++z)
            r << liste(f)->TextMatrix(z, 0);
        return r;
    }
    // Loads employee `dn` by his number and goes on to the page of the purpose.
    void laden(frmArbeitsUndEntgeltbestaetigung* f, const char* dn)
    {
        tippen(f, "txtZuname", dn);
        taste(f, Qt::Key_Return);
    }
    void seite(frmArbeitsUndEntgeltbestaetigung* f, const char* dn, bool krankengeld)
    {
        laden(f, dn);
        element<QRadioButton>(f, krankengeld ? "optFürKrankengeld" : "optFürWochengeld")->click();
        element<QPushButton>(f, "cmdWeiter")->click();
        QApplication::processEvents();
    }
    void krankengeldAusfuellen(frmArbeitsUndEntgeltbestaetigung* f)
    {
        tippen(f, "txtLetzterArbeitstagKrankengeld", "12.03.2010");
        tippen(f, "txtVollesEntgeltBis", "09.04.2010");
        tippen(f, "txtBezugAb(0)", "01.02.2010");
        tippen(f, "txtBezugBis(0)", "28.02.2010");
        tippen(f, "txtBezug(0)", "2150");
        tippen(f, "txtAnspruchInWochen", "6");
        element<QRadioButton>(f, "optArbeitsjahr")->click();
        element<QRadioButton>(f, "optArbeitstage")->click();
    }
    void wochengeldAusfuellen(frmArbeitsUndEntgeltbestaetigung* f)
    {
        tippen(f, "txtLetzterArbeitstagWochengeld", "12.03.2010");
        tippen(f, "txtEntgeltVon", "01.12.2009");
        tippen(f, "txtEntgeltBis", "28.02.2010");
        tippen(f, "txtEntgeltDreiMonate", "4800");
    }
    // The window opened, employee 42 loaded and the page of the purpose filled as its "Meldung
    // erstellen" needs it.
    frmArbeitsUndEntgeltbestaetigung* ausgefuellt(bool krankengeld)
    {
        frmArbeitsUndEntgeltbestaetigung* f = oeffnen();
        if (!f)
            return nullptr;
        seite(f, "42", krankengeld);
        if (krankengeld)
            krankengeldAusfuellen(f);
        else
            wochengeldAusfuellen(f);
        return f;
    }
};

} // namespace

TEST_F(frmArbeitsUndEntgeltbestaetigungTest, OeffnenSucheUndLeereListe)
{
    frmArbeitsUndEntgeltbestaetigung* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), U("Arbeits- und Entgeltbestätigungen"));
    EXPECT_EQ(nummern(f), (QStringList{U("0042"), U("0043"), U("0044")})) << "sample employees are never listed";
    EXPECT_FALSE(reiter(f)->isTabEnabled(1));
    EXPECT_FALSE(reiter(f)->isTabEnabled(2));
    EXPECT_FALSE(element(f, "optFürKrankengeld")->isEnabled());
    EXPECT_FALSE(element(f, "cmdWeiter")->isEnabled());
    EXPECT_TRUE(element<QTextEdit>(f, "txtKommentar")->toPlainText().startsWith(U("Gespeicherte Dienstnehmer")));

    tippen(f, "txtZuname", "Zz");
    EXPECT_EQ(liste(f)->Rows(), 1) << "nobody matches";
    taste(f, Qt::Key_Return);
    emit liste(f)->DblClick();
    EXPECT_FALSE(element(f, "optFürKrankengeld")->isEnabled());
    EXPECT_EQ(f->windowTitle(), U("Arbeits- und Entgeltbestätigungen"));

    tippen(f, "txtZuname", "Hu");
    EXPECT_EQ(nummern(f), QStringList{U("0042")});
    taste(f, Qt::Key_Return);
    EXPECT_EQ(f->windowTitle(), U("Arbeits- und Entgeltbestätigung für 0042 Huber Anna"));
    EXPECT_EQ(feld(f, "txtZuname")->txtText(), U("Huber Anna"));
    EXPECT_TRUE(element(f, "optFürKrankengeld")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), element(f, "optFürKrankengeld"));
    EXPECT_EQ(f->Auswahl().dnNummer, 42);
    EXPECT_EQ(f->Auswahl().beschaeftigungNummer, 1);
    EXPECT_EQ(f->Auswahl().beschaeftigungsart, 1) << "no runs: the kind from the index";
}

TEST_F(frmArbeitsUndEntgeltbestaetigungTest, ZeileOhneBeschaeftigungsnummerUndAbgelehnteArt)
{
    frmArbeitsUndEntgeltbestaetigung* f = oeffnen();
    // A row whose employment column holds no number: the current employment of the index.
    tippen(f, "txtZuname", "44");
    liste(f)->setTextMatrix(1, 2, QString());
    taste(f, Qt::Key_Return);
    EXPECT_EQ(f->Auswahl().dnNummer, 44);
    EXPECT_EQ(f->Auswahl().beschaeftigungNummer, 1);

    // Kind 22 has no health insurance: refused, and the window goes back to the full search.
    tippen(f, "txtZuname", "43");
    taste(f, Qt::Key_Return);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              U("Für diesen Dienstnehmer (ohne Krankenkassenzugehörigkeit) können Sie keine Entgeltbestätigungen ausfertigen"));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbCritical);
    m_meldungen->leeren();
    EXPECT_EQ(feld(f, "txtZuname")->txtText(), QString());
    EXPECT_EQ(nummern(f).size(), 3);
    EXPECT_FALSE(element(f, "optFürKrankengeld")->isEnabled());
    EXPECT_EQ(reiter(f)->currentIndex(), 0);
}

TEST_F(frmArbeitsUndEntgeltbestaetigungTest, SeitenUndBeschriftungJeArt)
{
    const struct {
        const char* dn;
        const char* beschriftung;
    } faelle[] = {{"42", "Betrag ohne SZ abzügl. SV und Lohnsteuer:"}, {"44", "Arbeitsverdienst Arbeitslohn ohne Sachbez.:"}};
    frmArbeitsUndEntgeltbestaetigung* f = oeffnen();
    for (const auto& fall : faelle) {
        seite(f, fall.dn, false);
        EXPECT_EQ(reiter(f)->currentIndex(), 2) << fall.dn;
        EXPECT_FALSE(reiter(f)->isTabEnabled(0));
        EXPECT_FALSE(reiter(f)->isTabEnabled(1));
        EXPECT_EQ(element<QLabel>(f, "lblEntgeltDreiMonate")->text(), U(fall.beschriftung)) << fall.dn;
        EXPECT_EQ(QApplication::focusWidget(), feld(f, "txtLetzterArbeitstagWochengeld")->Text1());
        // Esc on the page: back to the search, reset.
        taste(f, Qt::Key_Escape);
        EXPECT_EQ(reiter(f)->currentIndex(), 0);
        EXPECT_TRUE(reiter(f)->isTabEnabled(0));
        EXPECT_FALSE(reiter(f)->isTabEnabled(2));
        EXPECT_EQ(feld(f, "txtZuname")->txtText(), QString());
        EXPECT_FALSE(element(f, "cmdWeiter")->isEnabled());
    }
    seite(f, "42", true);
    EXPECT_EQ(reiter(f)->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), element(f, "optKrankheit"));
    taste(f, Qt::Key_Escape);
    EXPECT_EQ(reiter(f)->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), feld(f, "txtZuname")->Text1());
    // Esc on the search closes the window.
    taste(f, Qt::Key_Escape);
    aufraeumen();
    EXPECT_EQ(Fensterverwaltung::Geladen(kName), nullptr);
}

TEST_F(frmArbeitsUndEntgeltbestaetigungTest, ZeilenregelnDerDatumsfelder)
{
    frmArbeitsUndEntgeltbestaetigung* f = oeffnen();
    seite(f, "42", true);
    // From-date in the payroll year minus 4 keeps the to-date disabled, minus 3 enables it (the key
    // filter admits typed years of its window only: these arrive pasted).
    feld(f, "txtBezugAb(0)")->setText(U("31.12.2006"));
    EXPECT_FALSE(feld(f, "txtBezugBis(0)")->isEnabled());
    feld(f, "txtBezugAb(0)")->setText(U("01.01.2007"));
    EXPECT_TRUE(feld(f, "txtBezugBis(0)")->isEnabled());
    // 200 days after the from-date enables the amount, 201 disables it.
    tippen(f, "txtBezugAb(0)", "01.01.2010");
    tippen(f, "txtBezugBis(0)", "20.07.2010");
    EXPECT_TRUE(feld(f, "txtBezug(0)")->isEnabled());
    tippen(f, "txtBezugBis(0)", "21.07.2010");
    EXPECT_FALSE(feld(f, "txtBezug(0)")->isEnabled());

    // Row 1 of the pay periods: a to-date before its from-date keeps the focus.
    tippen(f, "txtBezugAb(1)", "01.02.2010");
    tippen(f, "txtBezugBis(1)", "31.01.2010");
    taste(f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), feld(f, "txtBezugBis(1)")->Text1());
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << "no message";
    tippen(f, "txtBezugBis(1)", "28.02.2010");
    taste(f, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), feld(f, "txtBezugBis(1)")->Text1());

    // Partial pay: a from-date left empty takes its row with it; a valid one enables both.
    tippen(f, "txtTeilentgeltAb(2)", "01.03.2010");
    EXPECT_TRUE(feld(f, "txtTeilentgeltBis(2)")->isEnabled());
    EXPECT_TRUE(feld(f, "txtProzent(2)")->isEnabled());
    tippen(f, "txtTeilentgeltBis(2)", "31.03.2010");
    tippen(f, "txtProzent(2)", "50");
    tippen(f, "txtTeilentgeltAb(2)", "");
    taste(f, Qt::Key_Tab);
    EXPECT_EQ(feld(f, "txtTeilentgeltBis(2)")->txtText(), QString());
    EXPECT_EQ(feld(f, "txtProzent(2)")->txtText(), QString());
    EXPECT_FALSE(feld(f, "txtProzent(2)")->isEnabled());

    // A date the calendar lacks stands as typed, marked and refused with its reason, never emptied;
    // the refusal keeps no focus.
    tippen(f, "txtVollesEntgeltBis", "31.02.2010");
    taste(f, Qt::Key_Tab);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(feld(f, "txtVollesEntgeltBis")->Text1()->angezeigterText(), QStringLiteral("31.02.2010"));
    EXPECT_EQ(basNET::Verweigerungsgrund(feld(f, "txtVollesEntgeltBis")), U("Einen 31. Tag hat der Februar nicht."));
    EXPECT_NE(QApplication::focusWidget(), feld(f, "txtVollesEntgeltBis")->Text1());

    element<QPushButton>(f, "cmdAbbrechen")->click();
    seite(f, "42", false);
    // An interruption 201 days long keeps the focus in its to-date; 200 let it go.
    tippen(f, "txtUnterbrechungAb(1)", "01.01.2010");
    tippen(f, "txtUnterbrechungBis(1)", "21.07.2010");
    taste(f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), feld(f, "txtUnterbrechungBis(1)")->Text1());
    tippen(f, "txtUnterbrechungBis(1)", "20.07.2010");
    taste(f, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), feld(f, "txtUnterbrechungBis(1)")->Text1());
}

TEST_F(frmArbeitsUndEntgeltbestaetigungTest, KrankengeldKnopf)
{
    frmArbeitsUndEntgeltbestaetigung* f = oeffnen();
    seite(f, "42", true);
    auto* knopf = element<QPushButton>(f, "cmdKrankengeld");
    krankengeldAusfuellen(f);
    EXPECT_TRUE(knopf->isEnabled());
    const struct {
        const char* name;
        const char* feld;
        const char* falsch;
        const char* richtig;
    } faelle[] = {
        {"BezugUnterEins", "txtBezug(0)", "0,99", "1"},
        {"AnspruchNull", "txtAnspruchInWochen", "0", "6"},
        {"LetzterArbeitstagLeer", "txtLetzterArbeitstagKrankengeld", "", "12.03.2010"},
    };
    for (const auto& fall : faelle) {
        tippen(f, fall.feld, fall.falsch);
        EXPECT_FALSE(knopf->isEnabled()) << fall.name;
        tippen(f, fall.feld, fall.richtig);
        EXPECT_TRUE(knopf->isEnabled()) << fall.name;
    }
}

TEST_F(frmArbeitsUndEntgeltbestaetigungTest, WochengeldKnopfUndUrlaub)
{
    frmArbeitsUndEntgeltbestaetigung* f = oeffnen();
    seite(f, "42", false);
    auto* knopf = element<QPushButton>(f, "cmdWochengeld");
    wochengeldAusfuellen(f);
    EXPECT_TRUE(knopf->isEnabled());
    // The pay period entered last takes effect at once: a to-date before the from-date disables.
    tippen(f, "txtEntgeltBis", "30.11.2009");
    EXPECT_FALSE(knopf->isEnabled());
    tippen(f, "txtEntgeltBis", "28.02.2010");
    EXPECT_TRUE(knopf->isEnabled());

    // Holiday before maternity: the to-date follows its from-date; emptying the from-date after the
    // to-date was filled disables the to-date with its date still in it, and the button.
    EXPECT_FALSE(feld(f, "txtUrlaubBis")->isEnabled());
    tippen(f, "txtUrlaubAb", "01.02.2010");
    EXPECT_TRUE(feld(f, "txtUrlaubBis")->isEnabled());
    EXPECT_TRUE(element(f, "lblUrlaubBis")->isEnabled());
    EXPECT_FALSE(knopf->isEnabled()) << "a from-date without to-date";
    tippen(f, "txtUrlaubBis", "11.02.2010");
    EXPECT_TRUE(knopf->isEnabled());
    tippen(f, "txtUrlaubAb", "");
    EXPECT_FALSE(feld(f, "txtUrlaubBis")->isEnabled());
    EXPECT_EQ(feld(f, "txtUrlaubBis")->txtText(), U("11.02.2010"));
    EXPECT_FALSE(knopf->isEnabled());
    tippen(f, "txtUrlaubAb", "01.02.2010");
    EXPECT_TRUE(knopf->isEnabled());

    // Continued pay needs a rule: the options run the rule too.
    tippen(f, "txtBis(0)", "31.03.2010");
    EXPECT_TRUE(knopf->isEnabled()) << "the statutory rule is set by the reset";
}

TEST_F(frmArbeitsUndEntgeltbestaetigungTest, TastenAufUndAb)
{
    frmArbeitsUndEntgeltbestaetigung* f = oeffnen();
    EXPECT_EQ(liste(f)->Row(), 1);
    taste(f, Qt::Key_Down);
    EXPECT_EQ(liste(f)->Row(), 2);
    taste(f, Qt::Key_Up);
    EXPECT_EQ(liste(f)->Row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), feld(f, "txtZuname")->Text1()) << "Up in the search moves the list only";
    seite(f, "42", true);
    feld(f, "txtVollesEntgeltBis")->Text1()->setFocus();
    taste(f, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), feld(f, "txtLetzterArbeitstagKrankengeld")->Text1());
    taste(f, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), feld(f, "txtVollesEntgeltBis")->Text1()) << "Enter moves on";
}

TEST_F(frmArbeitsUndEntgeltbestaetigungTest, VormerkenMeldenUndSchliessen)
{
    frmArbeitsUndEntgeltbestaetigung* f = oeffnen();
    seite(f, "42", true);
    krankengeldAusfuellen(f);
    element<QPushButton>(f, "cmdKrankengeld")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              U("Die vorgemerkte Meldung können Sie über Menü 'Laufend', Zeile 'Krankenkassenmeldungen' für ELDA erstellen!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbInformation);
    m_meldungen->leeren();
    aufraeumen();
    EXPECT_EQ(Fensterverwaltung::Geladen(kName), nullptr) << "closed after queuing";

    Datenbank db(gVerbindungAllgemeinDB);
    const auto zeilen = Datenausgabe::Lesen(db);
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].satzart, 70);
    EXPECT_EQ(zeilen[0].dnNummer, 42);
    EXPECT_EQ(zeilen[0].dnName, U("Huber Anna##"));
    EXPECT_EQ(zeilen[0].datensatz.size(), 1210);
    EXPECT_EQ(zeilen[0].datensatz.mid(508, 8), U("12032010"));
    EXPECT_EQ(zeilen[0].datensatz.mid(621, 9), U("000215000"));
}

TEST_F(frmArbeitsUndEntgeltbestaetigungTest, FehlschlagUndKopieLassenDasFensterOffen)
{
    frmArbeitsUndEntgeltbestaetigung* f = oeffnen();
    seite(f, "42", false);
    wochengeldAusfuellen(f);
    auto* knopf = element<QPushButton>(f, "cmdWochengeld");

    gInKopie = true;
    knopf->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U(Datenausgabe::kKopieVerboten));
    m_meldungen->leeren();
    EXPECT_TRUE(knopf->isEnabled()) << "the window stays as it was";
    gInKopie = false;

    {
        Datenbank db(gVerbindungAllgemeinDB);
        db.ausfuehren(U("CREATE TRIGGER \"nein\" BEFORE INSERT ON \"Datenausgabe\" BEGIN SELECT RAISE(ABORT, 'voll'); END"));
    }
    knopf->click();
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << "the failure is reported";
    m_meldungen->leeren();
    aufraeumen();
    ASSERT_EQ(Fensterverwaltung::Geladen(kName), f) << "still open";
    EXPECT_TRUE(knopf->isEnabled());
    EXPECT_EQ(feld(f, "txtEntgeltDreiMonate")->txtText().isEmpty(), false) << "inputs kept";
    Datenbank db(gVerbindungAllgemeinDB);
    EXPECT_TRUE(Datenausgabe::Lesen(db).empty());
}

// A pay amount takes nothing below 0,00 (a negative row was left out of the record without a word,
// and in row 1 the button stayed grey with no reason): the field keeps the focus and says why.
// Mended and left, the reason leaves the help pane.
TEST_F(frmArbeitsUndEntgeltbestaetigungTest, NegativerBezugWirdAbgewiesenUndDerGrundGehtMitDerBehebung)
{
    const struct {
        const char* name;
        bool krankengeld;
        const char* feld;
    } faelle[] = {
        {"BezugZeile1", true, "txtBezug(0)"},
        {"EntgeltDerLetztenDreiMonate", false, "txtEntgeltDreiMonate"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        frmArbeitsUndEntgeltbestaetigung* f = ausgefuellt(fall.krankengeld);
        ASSERT_NE(f, nullptr);
        OrvTextBox* betrag = feld(f, fall.feld);
        ASSERT_TRUE(betrag->isEnabled());
        const auto hilfe = [f] { return f->Hilfebox()->toPlainText(); };
        tippen(betrag, U("-2.700,00"));
        EXPECT_TRUE(hilfe().contains(U("mindestens 0,00"))) << hilfe().toStdString();
        taste(f, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), betrag->Text1()) << "the focus goes on";
        EXPECT_TRUE(betrag->TasteVerweigert()) << "a negative pay is not taken";
        EXPECT_TRUE(OrvTextBox::Markiert(betrag));
        tippen(betrag, U("2.700,00"));
        taste(f, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), betrag->Text1());
        EXPECT_FALSE(hilfe().contains(U("mindestens 0,00"))) << hilfe().toStdString();
        EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
        entladen();
        aufraeumen();
    }
}

// Each page's "Abbrechen" cancels whatever a field holds: with a pay the field does not take, one
// click on it goes back to the search, the page emptied.
TEST_F(frmArbeitsUndEntgeltbestaetigungTest, AbbrechenWirktAuchBeiEinemVerweigertenBetrag)
{
    const struct {
        const char* name;
        bool krankengeld;
        const char* feld;
        const char* knopf;
    } faelle[] = {
        {"Krankengeld", true, "txtBezug(0)", "cmdAbbrechen"},
        {"Wochengeld", false, "txtEntgeltDreiMonate", "cmdAbbrechenWochengeld"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        frmArbeitsUndEntgeltbestaetigung* f = ausgefuellt(fall.krankengeld);
        ASSERT_NE(f, nullptr);
        OrvTextBox* betrag = feld(f, fall.feld);
        ASSERT_TRUE(betrag->isEnabled());
        tippen(betrag, U("-2.700,00"));
        taste(f, Qt::Key_Tab);
        QTest::mouseClick(element<QPushButton>(f, fall.knopf), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(reiter(f)->currentIndex(), 0);
        EXPECT_EQ(betrag->txtText(), QString());
        EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
        entladen();
        aufraeumen();
    }
}

// "Meldung erstellen" with a pay its field does not take ("3O00", which a reading of the digits
// would take as 3): the box names the field, nothing is queued, the window stays with the text.
TEST_F(frmArbeitsUndEntgeltbestaetigungTest, MeldungMitVerweigertemBetragNenntDasFeld)
{
    const struct {
        const char* name;
        bool krankengeld;
        const char* feld;
        const char* knopf;
    } faelle[] = {
        {"Krankengeld", true, "txtBezug(0)", "cmdKrankengeld"},
        {"Wochengeld", false, "txtEntgeltDreiMonate", "cmdWochengeld"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        frmArbeitsUndEntgeltbestaetigung* f = ausgefuellt(fall.krankengeld);
        ASSERT_NE(f, nullptr);
        OrvTextBox* betrag = feld(f, fall.feld);
        tippen(betrag, U("3O00"));
        ASSERT_TRUE(betrag->TasteVerweigert());
        auto* knopf = element<QPushButton>(f, fall.knopf);
        knopf->setEnabled(true);  // whatever the release rule read of "3O00"
        m_meldungen->leeren();
        knopf->click();
        QApplication::processEvents();
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(U(" nimmt \"3O00\" nicht an: "))) << m_meldungen->meldungen()[0].text.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), betrag->Text1());
        EXPECT_EQ(betrag->Text1()->angezeigterText(), U("3O00"));
        Datenbank db(gVerbindungAllgemeinDB);
        EXPECT_TRUE(Datenausgabe::Lesen(db).empty()) << "nothing queued";
        m_meldungen->leeren();
        entladen();
        aufraeumen();
    }
}

// "Meldung erstellen" greyed by its rule (no whole last work day yet) while the last work day typed
// does not take its text: the button does not stay grey without a word, it is enabled and names the
// field when pressed; nothing is queued.
TEST_F(frmArbeitsUndEntgeltbestaetigungTest, MeldungErstellenNenntDenVerweigertenLetztenArbeitstag)
{
    frmArbeitsUndEntgeltbestaetigung* f = oeffnen();
    ASSERT_NE(f, nullptr);
    seite(f, "42", true);
    krankengeldAusfuellen(f);
    auto* knopf = element<QPushButton>(f, "cmdKrankengeld");
    OrvTextBox* tag = feld(f, "txtLetzterArbeitstagKrankengeld");
    tippen(tag, QString());
    QApplication::processEvents();
    ASSERT_FALSE(knopf->isEnabled()) << "no last work day: the rule greys the button";
    QTest::keyClicks(tag->Text1(), U("12.03.201x"));
    QApplication::processEvents();
    ASSERT_TRUE(tag->TasteVerweigert());
    EXPECT_TRUE(knopf->isEnabled()) << "a grey button would not say why";
    m_meldungen->leeren();
    QTest::mouseClick(knopf, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld 'Letzter Arbeitstag' nimmt \"12.03.201x\" nicht an: ")))
        << m_meldungen->meldungen()[0].text.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), tag->Text1());
    EXPECT_EQ(tag->Text1()->angezeigterText(), U("12.03.201x"));
    {
        Datenbank db(gVerbindungAllgemeinDB);
        EXPECT_TRUE(Datenausgabe::Lesen(db).empty()) << "nothing queued";
    }
    m_meldungen->leeren();
    // Mended, the rule holds again.
    QTest::keyClick(tag->Text1(), Qt::Key_Backspace);
    QTest::keyClicks(tag->Text1(), U("0"));
    QApplication::processEvents();
    EXPECT_EQ(tag->Text1()->angezeigterText(), U("12.03.2010"));
    EXPECT_TRUE(knopf->isEnabled());
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    tippen(tag, QString());
    QApplication::processEvents();
    EXPECT_FALSE(knopf->isEnabled());
    entladen();
    aufraeumen();
}

namespace {

// A date or amount its field does not take changes nothing else on its page: the row's other
// fields, the queue button and the holiday's to-date stay as they were (the button's rule read
// every field's text); the field stands as typed, refused.
struct Seitenfall {
    const char* name;
    bool krankengeld;
    const char* feld;
    const char* getippt;  // typed behind the field's text
};
void PrintTo(const Seitenfall& f, std::ostream* os) { *os << f.name; }

class Bestaetigungsseite : public frmArbeitsUndEntgeltbestaetigungTest, public ::testing::WithParamInterface<Seitenfall> {
protected:
    static QStringList zustand(const QWidget* f, const QWidget* ausser)
    {
        QStringList z;
        for (const OrvTextBox* t : f->findChildren<OrvTextBox*>())
            if (t != ausser)
                z << t->objectName() + u'=' + t->Text1()->angezeigterText() + (t->isEnabled() ? QString() : QStringLiteral(" (aus)"));
        for (const QPushButton* k : f->findChildren<QPushButton*>())
            z << k->objectName() + (k->isEnabled() ? QString() : QStringLiteral(" (aus)"));
        return z;
    }
};

TEST_P(Bestaetigungsseite, AnderesBleibtWieEsWar)
{
    const Seitenfall& fall = GetParam();
    frmArbeitsUndEntgeltbestaetigung* f = ausgefuellt(fall.krankengeld);
    ASSERT_NE(f, nullptr);
    OrvTextBox* eingabe = feld(f, fall.feld);
    ASSERT_TRUE(eingabe->isEnabled());
    eingabe->Text1()->setFocus();
    eingabe->Text1()->deselect();
    eingabe->Text1()->end(false);
    const QString text = eingabe->Text1()->angezeigterText() + U(fall.getippt);
    const QStringList vorher = zustand(f, eingabe);
    QTest::keyClicks(eingabe->Text1(), U(fall.getippt));
    EXPECT_EQ(eingabe->Text1()->angezeigterText(), text);
    EXPECT_TRUE(basNET::TasteVerweigert(eingabe));
    EXPECT_EQ(zustand(f, eingabe), vorher);
    entladen();
    aufraeumen();
}

const Seitenfall kSeitenfaelle[] = {
    {"BezugAb", true, "txtBezugAb(0)", "x"},
    {"Bezug", true, "txtBezug(0)", "O"},
    {"LetzterArbeitstag", true, "txtLetzterArbeitstagKrankengeld", "x"},
    // Whole weeks: a letter is refused, not read as the digits before it (the record took "6O" as 6).
    {"AnspruchInWochen", true, "txtAnspruchInWochen", "O"},
    {"EntgeltVon", false, "txtEntgeltVon", "x"},
    {"EntgeltDreiMonate", false, "txtEntgeltDreiMonate", "O"},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, Bestaetigungsseite, ::testing::ValuesIn(kSeitenfaelle),
                         [](const ::testing::TestParamInfo<Seitenfall>& i) { return std::string(i.param.name); });

} // namespace

namespace {

// A confirmation typed and not made a notice goes only after a question, however the window is
// closed: "Nein" keeps the window, its page and every text (a date its field refuses included);
// "Ja" closes it, or Esc goes back to the search. A page opened and not typed into asks nothing.
struct Schliessweg {
    const char* name;
    std::function<void(QWidget*)> schliessen;
    const char* danach;  // the end of the question
    bool zurSuche;       // "Ja" goes back to the search, the window stays open
};
void PrintTo(const Schliessweg& f, std::ostream* os) { *os << f.name; }

class BestaetigungSchliessen : public frmArbeitsUndEntgeltbestaetigungTest, public ::testing::WithParamInterface<Schliessweg> {
protected:
    static QStringList texte(const QWidget* f)
    {
        QStringList z;
        for (const OrvTextBox* t : f->findChildren<OrvTextBox*>())
            z << t->objectName() + u'=' + t->Text1()->angezeigterText();
        return z;
    }
};

TEST_P(BestaetigungSchliessen, FragtVorDemVerwerfen)
{
    const Schliessweg& weg = GetParam();
    const QString frage = U("Die Arbeits- und Entgeltbestätigung ist noch nicht als Meldung erstellt. Wollen Sie sie verwerfen und ")
                          + U(weg.danach) + u'?';
    for (const bool krankengeld : {true, false}) {
        SCOPED_TRACE(krankengeld ? "Krankengeld" : "Wochengeld");
        QPointer<frmArbeitsUndEntgeltbestaetigung> f = oeffnen();
        ASSERT_TRUE(f);
        seite(f, "42", krankengeld);
        const int seiteNr = reiter(f)->currentIndex();
        // Opened and not typed into: nothing to lose.
        weg.schliessen(f);
        aufraeumen();
        EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
        if (f)
            entladen();
        aufraeumen();

        f = ausgefuellt(krankengeld);
        ASSERT_TRUE(f);
        // The clerk still in a field, its last text a date the field refuses.
        OrvTextBox* letzte = feld(f, krankengeld ? "txtVollesEntgeltBis" : "txtEntgeltBis");
        tippen(letzte, U("31.02.2010"));
        const QStringList vorher = texte(f);

        m_meldungen->antworte(vb::vbNo);
        weg.schliessen(f);
        aufraeumen();
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(m_meldungen->meldungen()[0].text.endsWith(frage)) << m_meldungen->meldungen()[0].text.toStdString();
        EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld '")))
            << "the refused date is named: " << m_meldungen->meldungen()[0].text.toStdString();
        m_meldungen->leeren();
        ASSERT_TRUE(f) << "Nein keeps the window";
        EXPECT_EQ(reiter(f)->currentIndex(), seiteNr);
        EXPECT_EQ(texte(f), vorher);
        EXPECT_EQ(QApplication::focusWidget(), letzte->Text1());

        m_meldungen->antworte(vb::vbYes);
        weg.schliessen(f);
        aufraeumen();
        EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        m_meldungen->leeren();
        if (weg.zurSuche) {
            ASSERT_TRUE(f);
            EXPECT_EQ(reiter(f)->currentIndex(), 0);
            EXPECT_EQ(feld(f, krankengeld ? "txtVollesEntgeltBis" : "txtEntgeltBis")->Text1()->angezeigterText(), QString());
            entladen();
            aufraeumen();
        }
        EXPECT_EQ(Fensterverwaltung::Geladen(kName), nullptr);
        EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    }
}

const Schliessweg kSchliesswege[] = {
    {"Schliessfeld", [](QWidget* f) { f->close(); }, "das Fenster schließen", false},
    {"F4", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); }, "das Fenster schließen", false},
    {"Programmende", [](QWidget*) { Fensterverwaltung::AlleEntladen(); }, "das Fenster schließen", false},
    {"Esc", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, "zur Suche zurückkehren", true},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, BestaetigungSchliessen, ::testing::ValuesIn(kSchliesswege),
                         [](const ::testing::TestParamInfo<Schliessweg>& i) { return std::string(i.param.name); });

// A date the field's own rules take and the window's date rules do not (a year past the type's
// limit, a year before 1930), typed and "Meldung erstellen" pressed without leaving the field:
// the box names the field and its reason, nothing is queued, and the text stands as typed,
// refused, with the focus in it.
struct Datumsfall {
    const char* name;
    bool krankengeld;
    const char* feld;
    const char* text;
    const char* meldung;
};
void PrintTo(const Datumsfall& f, std::ostream* os) { *os << f.name; }

class BestaetigungsDatum : public frmArbeitsUndEntgeltbestaetigungTest, public ::testing::WithParamInterface<Datumsfall> {};

TEST_P(BestaetigungsDatum, MeldungErstellenNenntDasFeld)
{
    const Datumsfall& fall = GetParam();
    frmArbeitsUndEntgeltbestaetigung* f = ausgefuellt(fall.krankengeld);
    ASSERT_NE(f, nullptr);
    QPointer<OrvTextBox> datum = feld(f, fall.feld);
    ASSERT_TRUE(datum->isEnabled());
    tippen(datum, U(fall.text));
    QApplication::processEvents();
    auto* knopf = element<QPushButton>(f, fall.krankengeld ? "cmdKrankengeld" : "cmdWochengeld");
    ASSERT_TRUE(knopf->isEnabled()) << "the page's rule does not read this date";
    ASSERT_EQ(QApplication::focusWidget(), datum->Text1());
    m_meldungen->leeren();
    knopf->click();  // a click that takes no focus, as the access key
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U(fall.meldung));
    m_meldungen->leeren();
    aufraeumen();
    ASSERT_TRUE(datum) << "the window stays open";
    EXPECT_EQ(QApplication::focusWidget(), datum->Text1());
    EXPECT_EQ(datum->Text1()->angezeigterText(), U(fall.text));
    EXPECT_TRUE(basNET::TasteVerweigert(datum));
    {
        Datenbank db(gVerbindungAllgemeinDB);
        EXPECT_TRUE(Datenausgabe::Lesen(db).empty()) << "nothing queued";
    }
    // Left, the field holds the focus no more: it stands refused, without a second box.
    taste(f, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), datum->Text1());
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(datum->Text1()->angezeigterText(), U(fall.text));
}

const Datumsfall kDatumsfaelle[] = {
    {"BezugAb", true, "txtBezugAb(0)", "1.2.29",
     "Das Feld 'Bezug ab in Zeile 1' nimmt \"1.2.29\" nicht an: Hier gilt ein Jahr bis 2012."},
    {"VorerkrankungAb", true, "txtVorerkrankungAb(1)", "1.2.13",
     "Das Feld 'Vorerkrankung ab in Zeile 1' nimmt \"1.2.13\" nicht an: Hier gilt ein Jahr bis 2012."},
    {"HalbesEntgeltBis", false, "txtBis(0)", "30.6.12",
     "Das Feld 'Anspruch auf das halbe Entgelt bis' nimmt \"30.6.12\" nicht an: Hier gilt ein Jahr bis 2011."},
    {"UnterbrechungAb", false, "txtUnterbrechungAb(1)", "1.3.29",
     "Das Feld 'Unterbrechung ab in Zeile 1' nimmt \"1.3.29\" nicht an: Hier gilt ein Jahr bis 2011."},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, BestaetigungsDatum, ::testing::ValuesIn(kDatumsfaelle),
                         [](const ::testing::TestParamInfo<Datumsfall>& i) { return std::string(i.param.name); });

} // namespace
