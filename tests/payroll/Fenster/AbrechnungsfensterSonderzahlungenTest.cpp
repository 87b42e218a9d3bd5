// The fields of rare, special and termination payments and the re-roll reasons of the payroll run
// window, through its controls as a user works with them. The employee is handed over without the
// employee load; the test then sets what the load would (exit date, folder values, open pages).
#include "OrvTest.h"
#include "Abrechnungsfenstertest.h"
#include "../LohnlaufTestbasis.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Formularaufbau.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basNET.h"
#include "payroll/Fenster/frmAbrechnung.h"
#include "payroll/Fenster/frmAbrechnung_Bis_06_2008.h"
#include "payroll/Lohnlaufregeln.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

constexpr int kDN = 5;

class SonderzahlungenFenster : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gMaxDNNummer = 9899;
        gHoechstbetrag = 999999;
        Datenbank db(gVerbindungOrdnerDB);
        orvtest::DienstnehmerAusMuster(db, kDN, 9900, "Leitner");
        orvtest::OrdnerLesen(db);
        gAbrechnungsmonat = 3;
        frmAbrechnung::DienstnehmerLadenSetzen({});
    }
    void TearDown() override
    {
        m_f.reset();
        OrvTest::TearDown();
    }

    // The window with employee 5 handed over, leaving on 15.03.2010, and all pages open as the
    // load leaves them for a leaver of the month.
    frmAbrechnung* oeffnen(bool bis062008 = false)
    {
        if (bis062008)
            m_f = std::make_unique<frmAbrechnung_Bis_06_2008>();
        else
            m_f = std::make_unique<frmAbrechnung>();
        orvtest::ImNamensfeldOeffnen(*m_f, 2);
        QTest::keyClick(m_f->txtZuname->Text1(), Qt::Key_Return);
        warten();
        EXPECT_EQ(m_f->z.mDNNummer, kDN);
        m_f->z.ordnerwerte = &ordner;
        m_f->z.mAustritt = QDate(2010, 3, 15);
        m_f->z.Monat().Beschaeftigungsart = 1;
        m_f->z.Monat().Lohnsteuertage = 30;
        m_f->w.mAustrittImMonat = 1;
        m_f->w.mAbfertigungsanspruch = 1;
        for (int s = 1; s <= 4; ++s)
            m_f->tabAbr->setTabEnabled(s, true);
        // Handing the employee over shows no message: one here would be a fault of the window.
        EXPECT_EQ(m_meldungen->texte().join(u'|').toStdString(), "");
        return m_f.get();
    }
    static void warten() { orvtest::Ereignisse(2); }
    void seite(int s)
    {
        m_f->tabAbr->setCurrentIndex(s);
        warten();
    }
    template <typename T = OrvTextBox>
    T* c(const QString& name) const
    {
        T* w = m_f->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    OrvTextBox* t(const char* name) const { return c(U(name)); }
    QCheckBox* k(const char* name) const { return c<QCheckBox>(U(name)); }
    QRadioButton* o(const char* name) const { return c<QRadioButton>(U(name)); }
    QWidget* lbl(int n) const { return c<QWidget>(Arrayname(QStringLiteral("lbl"), n)); }
    OrvTextBox* sv() const { return c(Arrayname(QStringLiteral("txtSVEinbehalten"), 0)); }
    // Into the field, its text replaced by typing.
    void tippen(OrvTextBox* feld, const QString& text)
    {
        feld->Text1()->setFocus();
        warten();
        feld->Text1()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(feld->Text1(), Qt::Key_Delete);
        else
            QTest::keyClicks(feld->Text1(), text);
        warten();
    }
    void taste(Qt::Key taste)
    {
        QTest::keyClick(QApplication::focusWidget(), taste);
        warten();
    }
    bool fokusIn(OrvTextBox* feld) const { return feld->Text1()->hasFocus(); }
    std::vector<bool> seitenFrei() const
    {
        std::vector<bool> frei;
        for (int s = 0; s < 6; ++s)
            frei.push_back(m_f->tabAbr->isTabEnabled(s));
        return frei;
    }

    orvtest::TestOrdnerwerte ordner;
    std::unique_ptr<frmAbrechnung> m_f;
};

using Frei = std::vector<bool>;

// ---- The frames of the pages -------------------------------------------------------------------

TEST_F(SonderzahlungenFenster, RahmenTragenIhreUeberschrift)
{
    oeffnen();
    const struct {
        const char* rahmen;
        const char* ueberschrift;
    } faelle[] = {
        {"fraSelteneZahlungen", "seltene Zahlungen: "},
        {"fraNormaleSZ", " Bezeichnung:                          Betrag:    In Vormonaten abgerechnet: "},
        {"fraZusSechstel", "SZ nach zus. Sechstel (§ 67/7)"},
        {"fraJahresviertel", "Urlaubs-Ersatzleistungen und Kündigungsentschädigungen, freiw. Abfindungen: "},
        {"fraAbfertigung", "Gesetzliche Abfertigung: "},
        {"fraLohnsteueraufrollung", "Lohnsteuer-Aufrollung: "},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.rahmen);
        auto* rahmen = c<QGroupBox>(U(fall.rahmen));
        ASSERT_NE(rahmen, nullptr);
        EXPECT_EQ(rahmen->title(), U(fall.ueberschrift));
    }
}

// The grids of earlier special payments, of the re-roll and of the stored runs align their
// columns as their heading lines mark them.
TEST_F(SonderzahlungenFenster, GitterRichtenIhreSpaltenAus)
{
    oeffnen();
    constexpr int M = vb::FlexGrid::flexAlignCenterCenter, L = vb::FlexGrid::flexAlignLeftCenter,
                  R = vb::FlexGrid::flexAlignRightCenter;
    const struct {
        const char* gitter;
        std::vector<int> ausrichtung;
    } faelle[] = {
        {"fgrSZ", {M, L, R}},
        {"fgrAufrollung", {M, R, R, R, R, R}},
        {"fgrVorgemerkt", {R, L, L, M}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gitter);
        auto* grid = c<vb::FlexGrid>(U(fall.gitter));
        ASSERT_NE(grid, nullptr);
        for (size_t s = 0; s < fall.ausrichtung.size(); ++s)
            EXPECT_EQ(fall.ausrichtung[s], grid->ColAlignment(int(s))) << "column " << s;
    }
}

// ---- Rare payments ---------------------------------------------------------------------------

TEST_F(SonderzahlungenFenster, NachzahlungMitArtUndSVFeld)
{
    frmAbrechnung* f = oeffnen();
    seite(1);
    auto* nachzahlung = t("txtNachzahlungenVergleichssummen");
    tippen(nachzahlung, QStringLiteral("100"));
    for (const char* art : {"optNachzahlungen", "optNachzahlungenVergleich", "optNachzahlungenInsolvenz"})
        EXPECT_TRUE(o(art)->isEnabled()) << art;
    EXPECT_TRUE(sv()->isVisibleTo(f));
    EXPECT_TRUE(lbl(18)->isVisibleTo(f));
    sv()->setText(QStringLiteral("20,00"));

    // "Insolv." shows the SZ share in place of the SV field and takes the focus there.
    o("optNachzahlungenInsolvenz")->click();
    warten();
    EXPECT_TRUE(t("txtSZAnteilInsolvenz")->isVisibleTo(f));
    EXPECT_TRUE(lbl(12)->isVisibleTo(f));
    EXPECT_FALSE(sv()->isVisibleTo(f));
    EXPECT_FALSE(lbl(18)->isVisibleTo(f));
    EXPECT_TRUE(fokusIn(t("txtSZAnteilInsolvenz")));
    t("txtSZAnteilInsolvenz")->setText(QStringLiteral("30,00"));
    // "Vergleich" afterwards: the share hidden and emptied, the SV field back with the focus.
    o("optNachzahlungenVergleich")->click();
    warten();
    EXPECT_FALSE(t("txtSZAnteilInsolvenz")->isVisibleTo(f));
    EXPECT_FALSE(lbl(12)->isVisibleTo(f));
    EXPECT_TRUE(t("txtSZAnteilInsolvenz")->Text().isEmpty());
    EXPECT_TRUE(sv()->isVisibleTo(f));
    EXPECT_TRUE(fokusIn(sv()));
    // Leaving the selected kind goes on to the SV field, not to the next line.
    o("optNachzahlungenVergleich")->setFocus();
    warten();
    taste(Qt::Key_Tab);
    EXPECT_TRUE(fokusIn(sv()));

    // Deleting the amount hides and empties the SV field and closes the kinds.
    tippen(nachzahlung, QString());
    EXPECT_FALSE(sv()->isVisibleTo(f));
    EXPECT_FALSE(lbl(18)->isVisibleTo(f));
    EXPECT_TRUE(sv()->Text().isEmpty());
    EXPECT_FALSE(o("optNachzahlungen")->isEnabled());
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(SonderzahlungenFenster, HaendischeSVBleibtSichtbar)
{
    frmAbrechnung* f = oeffnen();
    f->z.mSVManuell = 1;
    seite(1);
    auto* nachzahlung = t("txtNachzahlungenVergleichssummen");
    tippen(nachzahlung, QStringLiteral("100"));
    sv()->setText(QStringLiteral("12,00"));
    tippen(nachzahlung, QString());
    EXPECT_TRUE(sv()->isVisibleTo(f)) << "typed by hand: the amount never hides the SV field";
    EXPECT_EQ(sv()->Text(), QStringLiteral("12,00"));
    EXPECT_FALSE(o("optNachzahlungen")->isEnabled());
    tippen(nachzahlung, QStringLiteral("100"));
    o("optNachzahlungenInsolvenz")->click();
    warten();
    EXPECT_FALSE(sv()->isVisibleTo(f)) << "the insolvency kind still hides it";
}

struct AuslandFall {
    const char* name;
    const char* betrag;
    bool tageFrei;
};
void PrintTo(const AuslandFall& a, std::ostream* os) { *os << a.name; }

class AuslandUeberEinemMonat : public SonderzahlungenFenster, public ::testing::WithParamInterface<AuslandFall> {};

TEST_P(AuslandUeberEinemMonat, SchaltetDieLohnsteuertage)
{
    oeffnen();
    seite(1);
    auto* tage = t("txtTageAuslandstätigkeit");
    t("txtAuslandstätigkeitÜber1Monat")->setText(QStringLiteral("500"));
    tage->setText(QStringLiteral("12"));
    t("txtAuslandstätigkeitÜber1Monat")->setText(U(GetParam().betrag));
    EXPECT_EQ(tage->isEnabled(), GetParam().tageFrei);
    EXPECT_EQ(tage->Text().isEmpty(), !GetParam().tageFrei);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, AuslandUeberEinemMonat,
                         ::testing::Values(AuslandFall{"Null", "0", false}, AuslandFall{"Leer", "", false},
                                           AuslandFall{"Negativ", "-10", true}, AuslandFall{"Positiv", "250,00", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SonderzahlungenFenster, SVBemessungVorherBisZumBezug)
{
    frmAbrechnung* f = oeffnen();
    f->SVBemessungVorherFreigeben(true);
    EXPECT_TRUE(lbl(11)->isEnabled());
    t("txtGehalt")->setText(QStringLiteral("2.000,00"));
    seite(1);
    auto* vorher = t("txtSVBemessungVorher");
    tippen(vorher, QStringLiteral("2000"));
    EXPECT_FALSE(f->tabAbr->isTabEnabled(4)) << "no result while the field has the focus";
    taste(Qt::Key_Tab);
    EXPECT_TRUE(f->tabAbr->isTabEnabled(4));
    EXPECT_EQ(vorher->Text(), QStringLiteral("2.000,00"));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_EQ(f->w.mSpeichernGesperrt, 0);

    // Refused by the window's limit: the text stands as typed, marked, the focus held once.
    tippen(vorher, QStringLiteral("2000,01"));
    taste(Qt::Key_Tab);
    ASSERT_EQ(m_meldungen->texte(), QStringList{U("Die SV-Bemessung vorher darf nicht größer als der Bezug sein.")});
    EXPECT_EQ(vorher->Text1()->angezeigterText(), QStringLiteral("2000,01"));
    EXPECT_TRUE(basNET::TasteVerweigert(vorher));
    EXPECT_TRUE(fokusIn(vorher));
    EXPECT_EQ(f->tabAbr->currentIndex(), 1);
    EXPECT_EQ(f->w.mSpeichernGesperrt, -1);

    // The reset closes the field and its caption again.
    f->FormularZuruecksetzen();
    EXPECT_FALSE(vorher->isEnabled());
    EXPECT_FALSE(lbl(11)->isEnabled());
}

struct AnteilFall {
    const char* name;
    const char* anteil;
    bool angenommen;
};
void PrintTo(const AnteilFall& a, std::ostream* os) { *os << a.name; }

class SZAnteilInsolvenz : public SonderzahlungenFenster, public ::testing::WithParamInterface<AnteilFall> {};

// Back pay of 1,000.00 in insolvency proceedings.
TEST_P(SZAnteilInsolvenz, BisZurNachzahlung)
{
    frmAbrechnung* f = oeffnen();
    seite(1);
    tippen(t("txtNachzahlungenVergleichssummen"), QStringLiteral("1000"));
    o("optNachzahlungenInsolvenz")->click();
    warten();
    auto* anteil = t("txtSZAnteilInsolvenz");
    ASSERT_TRUE(fokusIn(anteil));
    EXPECT_FALSE(f->tabAbr->isTabEnabled(4));
    anteil->setText(U(GetParam().anteil));
    taste(Qt::Key_Tab);
    // A refused share takes the focus back, and the result page stays closed with it.
    EXPECT_EQ(f->tabAbr->isTabEnabled(4), GetParam().angenommen);
    if (GetParam().angenommen) {
        EXPECT_TRUE(m_meldungen->meldungen().empty());
        EXPECT_FALSE(fokusIn(anteil));
    } else {
        EXPECT_EQ(m_meldungen->texte(), QStringList{U("Sie haben einen unrichtigen SZ-Anteil eingegeben!")});
        EXPECT_FALSE(anteil->Text1()->angezeigterText().isEmpty()) << "never emptied";
        EXPECT_TRUE(basNET::TasteVerweigert(anteil));
        EXPECT_TRUE(fokusIn(anteil));
        // Left a second time, it goes where sent, refused, without the box again; the result page
        // stays closed while it refuses.
        m_meldungen->leeren();
        taste(Qt::Key_Tab);
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_FALSE(fokusIn(anteil));
        EXPECT_TRUE(basNET::TasteVerweigert(anteil));
        EXPECT_FALSE(f->tabAbr->isTabEnabled(4));
    }
}

INSTANTIATE_TEST_SUITE_P(Tabelle, SZAnteilInsolvenz,
                         ::testing::Values(AnteilFall{"UnterNull", "-1", false}, AnteilFall{"Gleich", "1.000,00", true},
                                           AnteilFall{"Darueber", "1.000,01", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every benefit-in-kind line and the hand-typed SV of the special payments reach the calculation.
TEST_F(SonderzahlungenFenster, SachbezuegeUndSVDerSZInDenLauf)
{
    frmAbrechnung* f = oeffnen();
    for (int i = 0; i < 3; ++i)
        c(QStringLiteral("txtBetragSachbezug") + QString::number(i))->setText(QString::number(10 * (i + 1)));
    c(Arrayname(QStringLiteral("txtSVEinbehalten"), 1))->setText(QStringLiteral("44"));
    f->EingabenLesen();
    EXPECT_EQ(f->z.txtBetragSachbezug, (std::array<QString, 3>{"10,00", "20,00", "30,00"}));
    EXPECT_EQ(f->z.txtSVEinbehalten[1], QStringLiteral("44,00"));
}

// ---- Special payments ------------------------------------------------------------------------

TEST_F(SonderzahlungenFenster, UZUndWRBeendenDenAutomatischenVorschlag)
{
    frmAbrechnung* f = oeffnen();
    seite(2);
    ASSERT_TRUE(t("txtUZ")->isEnabled());
    f->z.mUZWRGeaendert = 0;
    f->EingabenZeigen();
    EXPECT_EQ(f->z.mUZWRGeaendert, 0) << "the window's own filling is no change";
    tippen(t("txtWR"), QStringLiteral("5"));
    EXPECT_EQ(f->z.mUZWRGeaendert, -1);

    // A double click proposes the average pay and counts as a change too.
    f->z.mUZWRGeaendert = 0;
    f->z.mSZBasis[2] = 2400;
    f->z.mUZAnspruch = 1;
    f->z.mUZWRSonstiges = QStringLiteral("1");   // entitlements in monthly pays
    QTest::mouseDClick(t("txtUZ")->Text1(), Qt::LeftButton);
    warten();
    EXPECT_EQ(t("txtUZ")->Text(), QStringLiteral("2.400,00"));
    EXPECT_EQ(f->z.mUZWRGeaendert, -1);
}

TEST_F(SonderzahlungenFenster, LeererNameSperrtSVPflichtOhneSieZuAendern)
{
    oeffnen();
    seite(2);
    auto* pflichtig = k("chkSonstigeSZSVPflichtig");
    EXPECT_TRUE(pflichtig->isChecked());
    EXPECT_FALSE(pflichtig->isEnabled()) << "the reset leaves it checked and closed";
    t("txtTextSonstigeSZ")->setText(QStringLiteral("Bilanzgeld"));
    EXPECT_TRUE(pflichtig->isEnabled());
    pflichtig->setChecked(false);
    t("txtTextSonstigeSZ")->setText(QString());
    EXPECT_FALSE(pflichtig->isEnabled());
    EXPECT_FALSE(pflichtig->isChecked());
}

// Limit 1,150.00 with 400.00 in January: 750.00 fits, one cent more does not.
TEST_F(SonderzahlungenFenster, NameDerSonstigenSZOhneMarkierung)
{
    oeffnen();
    seite(2);
    c<QWidget>(QStringLiteral("fraNormaleSZ"))->setEnabled(true);
    t("txtTextSonstigeSZ")->setText(U("Bilanzgeld"));
    t("txtWR")->Text1()->setFocus();
    warten();
    taste(Qt::Key_Tab);  // from the Christmas bonus on to the name
    ASSERT_TRUE(fokusIn(t("txtTextSonstigeSZ")));
    EXPECT_FALSE(t("txtTextSonstigeSZ")->Text1()->hasSelectedText());
    EXPECT_EQ(U("Bilanzgeld"), t("txtTextSonstigeSZ")->Text());
    // The amount fields around it keep their whole text selected.
    t("txtUZ")->setText(U("100,00"));
    t("txtUZ")->Text1()->setFocus(Qt::TabFocusReason);
    warten();
    EXPECT_TRUE(t("txtUZ")->Text1()->hasSelectedText());
}

TEST_F(SonderzahlungenFenster, DiensterfindungBisZurGrenze)
{
    frmAbrechnung* f = oeffnen();
    seite(2);
    f->z.mZusSechstelGrenze = 1150;
    f->z.mLohnkonto[1].Diensterfindung = 400;
    auto* erfindung = t("txtDiensterfindung");
    tippen(erfindung, QStringLiteral("750"));
    taste(Qt::Key_Tab);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_EQ(erfindung->Text(), QStringLiteral("750,00"));
    tippen(erfindung, QStringLiteral("750,01"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Diensterfindungen können nur bis zu einem Betrag von 1.150,00 abgerechnet werden.")});
    EXPECT_EQ(erfindung->Text1()->angezeigterText(), QStringLiteral("750,01"));
    EXPECT_TRUE(basNET::TasteVerweigert(erfindung));
    EXPECT_TRUE(fokusIn(erfindung));
    EXPECT_EQ(f->tabAbr->currentIndex(), 2);
}

TEST_F(SonderzahlungenFenster, BisherigeSZInDerListe)
{
    frmAbrechnung* f = oeffnen();
    f->BisherigeSZZeigen({QStringLiteral("01\tUrlaubszuschuss\t1.000,00"), QStringLiteral("02\tDiensterfindung\t50,00")});
    auto* grid = c<vb::FlexGrid>(QStringLiteral("fgrSZ"));
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("Urlaubszuschuss"));
    EXPECT_EQ(grid->TextMatrix(2, 2), QStringLiteral("50,00"));
    EXPECT_EQ(grid->Row(), 1);
}

// ---- Termination payments --------------------------------------------------------------------

TEST_F(SonderzahlungenFenster, UEBetragOeffnetDieEinzelheiten)
{
    frmAbrechnung* f = oeffnen();
    seite(2);
    ASSERT_TRUE(c<QWidget>(QStringLiteral("fraJahresviertel"))->isEnabled());
    const char* einzelheiten[] = {"txtSZAnteilUE", "txtBeginnAnspruchUE", "txtEndeAnspruchUE", "txtWerktage"};
    for (const char* e : einzelheiten)
        EXPECT_FALSE(t(e)->isEnabled()) << e;
    tippen(t("txtUrlaubsentschädigung"), QStringLiteral("1"));
    EXPECT_EQ(t("txtBeginnAnspruchUE")->Text(), QStringLiteral("16.03.2010"));
    for (const char* e : einzelheiten)
        EXPECT_TRUE(t(e)->isEnabled()) << e;
    EXPECT_TRUE(k("chkUrlaubsentschädigungSVFrei")->isEnabled());
    t("txtWerktage")->setText(QStringLiteral("5"));
    tippen(t("txtUrlaubsentschädigung"), QStringLiteral("0"));
    for (const char* e : einzelheiten) {
        EXPECT_FALSE(t(e)->isEnabled()) << e;
        EXPECT_TRUE(t(e)->Text().isEmpty()) << e;
    }
    EXPECT_FALSE(k("chkUrlaubsentschädigungSVFrei")->isEnabled());

    // Notice pay: the same without working days.
    tippen(t("txtKündigungsentschädigung"), QStringLiteral("300"));
    EXPECT_EQ(t("txtBeginnAnspruchKÜ")->Text(), QStringLiteral("16.03.2010"));
    EXPECT_TRUE(t("txtEndeAnspruchKÜ")->isEnabled());
    EXPECT_FALSE(t("txtWerktage")->isEnabled());
    (void)f;
}

// ---- An amount its field does not take --------------------------------------------------------

// One letter typed into an amount that opens or closes other fields: the handler decides nothing.
// Every field it governs keeps its text and enabling, the amount stands as typed and refused, and
// once the amount is mended the handler runs as usual. Both run windows share the handlers.
struct VerweigerterBetragFall {
    const char* name;
    const char* betrag;
    int seite;
    // What the clerk typed before (field, text) and the fields the amount governs.
    std::vector<std::pair<const char*, const char*>> vorher;
    std::vector<const char*> abhaengig;
    bool bis062008;
};
void PrintTo(const VerweigerterBetragFall& f, std::ostream* os) { *os << f.name; }

class VerweigerterBetrag : public SonderzahlungenFenster, public ::testing::WithParamInterface<VerweigerterBetragFall> {};

TEST_P(VerweigerterBetrag, LaesstDieAbhaengigenFelderStehen)
{
    const VerweigerterBetragFall& fall = GetParam();
    frmAbrechnung* f = oeffnen(fall.bis062008);
    seite(fall.seite);
    OrvTextBox* betrag = t(fall.betrag);
    tippen(betrag, QStringLiteral("1000"));
    for (const auto& [name, text] : fall.vorher) {
        OrvTextBox* feld = t(name);
        ASSERT_TRUE(feld->isEnabled()) << name;
        tippen(feld, U(text));
    }
    // The kind options of back pay: "Vergleich" chosen.
    const bool nachzahlung = QLatin1String(fall.betrag) == QLatin1String("txtNachzahlungenVergleichssummen");
    if (nachzahlung) {
        o("optNachzahlungenVergleich")->click();
        warten();
    }
    struct Stand {
        QString text;
        bool aktiv;
        bool sichtbar;
    };
    auto stand = [&] {
        std::vector<Stand> s;
        for (const char* name : fall.abhaengig) {
            QWidget* w = c<QWidget>(U(name));
            auto* feld = qobject_cast<OrvTextBox*>(w);
            auto* option = qobject_cast<QRadioButton*>(w);
            s.push_back({feld ? feld->Text1()->angezeigterText() : QString::number(option && option->isChecked()), w->isEnabled(),
                         w->isVisibleTo(f)});
        }
        return s;
    };
    // Back into the amount (the field left is formatted), then the letter goes behind it.
    betrag->Text1()->setFocus();
    warten();
    const std::vector<Stand> vorher = stand();
    for (const Stand& s : vorher)
        ASSERT_TRUE(s.aktiv);
    const QString genommen = betrag->Text1()->angezeigterText();
    betrag->Text1()->end(false);
    QTest::keyClicks(betrag->Text1(), QStringLiteral("x"));
    warten();
    EXPECT_EQ(betrag->Text1()->angezeigterText(), genommen + u'x');
    EXPECT_FALSE(Feldwert::Angenommen(betrag));
    const std::vector<Stand> danach = stand();
    for (size_t i = 0; i < vorher.size(); ++i) {
        SCOPED_TRACE(fall.abhaengig[i]);
        EXPECT_EQ(danach[i].text, vorher[i].text);
        EXPECT_EQ(danach[i].aktiv, vorher[i].aktiv);
        EXPECT_EQ(danach[i].sichtbar, vorher[i].sichtbar);
    }

    // Mended, the amount decides again: emptied, it closes what it governs.
    QTest::keyClick(betrag->Text1(), Qt::Key_Backspace);
    warten();
    EXPECT_TRUE(Feldwert::Angenommen(betrag));
    for (size_t i = 0; i < vorher.size(); ++i)
        EXPECT_EQ(stand()[i].text, vorher[i].text) << fall.abhaengig[i];
    tippen(betrag, QString());
    bool etwasGeschlossen = false;
    for (const Stand& s : stand())
        etwasGeschlossen = etwasGeschlossen || !s.aktiv || !s.sichtbar;
    EXPECT_TRUE(etwasGeschlossen) << "the mended amount runs the handler as usual";
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}

std::vector<VerweigerterBetragFall> VerweigerteBetraege()
{
    std::vector<VerweigerterBetragFall> faelle;
    for (const bool alt : {false, true}) {
        faelle.push_back({alt ? "Urlaubsentschaedigung_Bis062008" : "Urlaubsentschaedigung",
                          "txtUrlaubsentschädigung",
                          2,
                          {{"txtEndeAnspruchUE", "31.03.2010"}, {"txtWerktage", "5"}, {"txtSZAnteilUE", "100"}},
                          {"txtBeginnAnspruchUE", "txtEndeAnspruchUE", "txtWerktage", "txtSZAnteilUE"},
                          alt});
        faelle.push_back({alt ? "Kuendigungsentschaedigung_Bis062008" : "Kuendigungsentschaedigung",
                          "txtKündigungsentschädigung",
                          2,
                          {{"txtEndeAnspruchKÜ", "31.03.2010"}, {"txtSZAnteilKÜ", "100"}},
                          {"txtBeginnAnspruchKÜ", "txtEndeAnspruchKÜ", "txtSZAnteilKÜ"},
                          alt});
        faelle.push_back({alt ? "AuslandUeber1Monat_Bis062008" : "AuslandUeber1Monat",
                          "txtAuslandstätigkeitÜber1Monat",
                          1,
                          {{"txtTageAuslandstätigkeit", "12"}},
                          {"txtTageAuslandstätigkeit"},
                          alt});
        faelle.push_back({alt ? "Nachzahlung_Bis062008" : "Nachzahlung",
                          "txtNachzahlungenVergleichssummen",
                          1,
                          {{"txtSVEinbehalten(0)", "20"}},
                          {"txtSVEinbehalten(0)", "optNachzahlungen", "optNachzahlungenVergleich", "optNachzahlungenInsolvenz"},
                          alt});
    }
    return faelle;
}

INSTANTIATE_TEST_SUITE_P(Tabelle, VerweigerterBetrag, ::testing::ValuesIn(VerweigerteBetraege()),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndeFall {
    const char* name;
    const char* ende;
    bool angenommen;
};
void PrintTo(const EndeFall& e, std::ostream* os) { *os << e.name; }

class EndeAnspruchImFenster : public SonderzahlungenFenster, public ::testing::WithParamInterface<EndeFall> {};

// Exit 15.03.2010; exit + 300 days is 09.01.2011, payroll year 2010. A refused end keeps the
// focus without a message.
TEST_P(EndeAnspruchImFenster, HaeltDenFokusOhneMeldung)
{
    frmAbrechnung* f = oeffnen();
    f->z.mEcardMonate[1] = 1;   // the e-card fee is set up: no hint on ends after 15 November
    seite(2);
    for (const char* betrag : {"txtUrlaubsentschädigung", "txtKündigungsentschädigung"}) {
        SCOPED_TRACE(betrag);
        tippen(t(betrag), QStringLiteral("100"));
        auto* ende = t(QByteArray(betrag) == "txtUrlaubsentschädigung" ? "txtEndeAnspruchUE" : "txtEndeAnspruchKÜ");
        tippen(ende, U(GetParam().ende));
        taste(Qt::Key_Tab);
        EXPECT_EQ(fokusIn(ende), !GetParam().angenommen);
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
        if (!GetParam().angenommen)
            ende->setText(QString());
        taste(Qt::Key_Tab);
        EXPECT_FALSE(fokusIn(ende));
    }
}

INSTANTIATE_TEST_SUITE_P(Tabelle, EndeAnspruchImFenster,
                         ::testing::Values(EndeFall{"AmAustritt", "15.03.2010", true}, EndeFall{"TagDavor", "14.03.2010", false},
                                           EndeFall{"Plus300", "09.01.2011", true}, EndeFall{"Plus301", "10.01.2011", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A date of the entitlement period whose year the field's own rules take and the window's do not
// (before 1930; a two-digit year past the next one): the box names the field and why, the date
// stands as typed, the focus is held once for it, and the pages stay locked until it is mended,
// the rest of the period typed or not. Mended and left, it frees them. Both run windows share the
// fields.
struct VerweigertesJahrFall {
    const char* name;
    const char* betrag;
    const char* datum;
    const char* feldname;
    const char* text;
    const char* grund;
    // The rest of the period, typed after the refused date (field, text).
    std::vector<std::pair<const char*, const char*>> rest;
    const char* richtig;
    bool bis062008;
};
void PrintTo(const VerweigertesJahrFall& f, std::ostream* os) { *os << f.name; }

class VerweigertesJahr : public SonderzahlungenFenster, public ::testing::WithParamInterface<VerweigertesJahrFall> {};

TEST_P(VerweigertesJahr, StehtVerweigertBisEsBerichtigtIst)
{
    const VerweigertesJahrFall& fall = GetParam();
    oeffnen(fall.bis062008);
    seite(2);
    const Frei alle{true, true, true, true, true, false};
    const Frei gesperrt{false, false, true, false, false, false};
    tippen(t(fall.betrag), QStringLiteral("800"));
    OrvTextBox* datum = t(fall.datum);
    tippen(datum, U(fall.text));
    taste(Qt::Key_Tab);
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{U("Das Feld '%1' nimmt \"%2\" nicht an: %3").arg(U(fall.feldname), U(fall.text), U(fall.grund))});
    EXPECT_TRUE(fokusIn(datum));
    EXPECT_EQ(datum->Text1()->angezeigterText(), U(fall.text));
    EXPECT_FALSE(Feldwert::Angenommen(datum));
    EXPECT_EQ(seitenFrei(), gesperrt);

    // Left again unchanged: on without the same box, the date still refused.
    m_meldungen->leeren();
    taste(Qt::Key_Tab);
    EXPECT_FALSE(fokusIn(datum));
    for (const auto& [name, text] : fall.rest) {
        tippen(t(name), U(text));
        taste(Qt::Key_Tab);
    }
    EXPECT_EQ(datum->Text1()->angezeigterText(), U(fall.text));
    EXPECT_EQ(seitenFrei(), gesperrt) << "a refused date completes no period";

    // Mended, and left for the amount (a date field entered locks the pages again).
    tippen(datum, U(fall.richtig));
    t(fall.betrag)->Text1()->setFocus();
    warten();
    EXPECT_TRUE(Feldwert::Angenommen(datum));
    EXPECT_EQ(seitenFrei(), alle);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, VerweigertesJahr,
    ::testing::Values(VerweigertesJahrFall{"BeginnUE", "txtUrlaubsentschädigung", "txtBeginnAnspruchUE",
                                       "Urlaubs-Ersatzleistung, Beginn Entgeltanspruch", "1.4.15", "Hier gilt ein Jahr bis 2011.",
                                       {{"txtEndeAnspruchUE", "31.03.2010"}, {"txtWerktage", "5"}}, "16.03.2010", false},
                      VerweigertesJahrFall{"EndeUE_Bis062008", "txtUrlaubsentschädigung", "txtEndeAnspruchUE",
                                       "Urlaubs-Ersatzleistung, Ende Entgeltanspruch", "31.12.15", "Hier gilt ein Jahr bis 2011.",
                                       {{"txtWerktage", "5"}}, "31.03.2010", true},
                      VerweigertesJahrFall{"BeginnKUE_Bis062008", "txtKündigungsentschädigung", "txtBeginnAnspruchKÜ",
                                       "Künd.Entschädigung, Beginn Entgeltanspruch", "16.3.15", "Hier gilt ein Jahr bis 2011.",
                                       {{"txtEndeAnspruchKÜ", "31.03.2010"}}, "16.03.2010", true},
                      VerweigertesJahrFall{"EndeKUE", "txtKündigungsentschädigung", "txtEndeAnspruchKÜ",
                                       "Künd.Entschädigung, Ende Entgeltanspruch", "31.12.1929", "Ein Jahr vor 1930 gilt hier nicht.",
                                       {}, "31.03.2010", false}),
    [](const auto& info) { return std::string(info.param.name); });

// For the payroll year 2009 an end in 2011 is refused by its year, one in 2010 only by the exit.
TEST_F(SonderzahlungenFenster, EndeImUebernaechstenJahr)
{
    frmAbrechnung* f = oeffnen();
    gAbrechnungsjahr = 2009;
    f->z.mAustritt = QDate(2010, 12, 20);
    seite(2);
    tippen(t("txtUrlaubsentschädigung"), QStringLiteral("100"));
    auto* ende = t("txtEndeAnspruchUE");
    tippen(ende, QStringLiteral("03.01.2011"));
    taste(Qt::Key_Tab);
    // The field's own year rule refuses it: it stands as typed and marked, and the focus goes on.
    EXPECT_FALSE(Feldwert::Angenommen(ende));
    EXPECT_EQ(ende->Text1()->angezeigterText(), QStringLiteral("03.01.2011"));
    tippen(ende, QStringLiteral("22.12.2010"));
    taste(Qt::Key_Tab);
    EXPECT_FALSE(fokusIn(ende));
    // Messages on the way: an accepted end after 15 November gives the e-card hint.
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8("Sie rechnen eine UE/KE mit Ende Entgeltanspruch über den 15.11 ab.")));
}

// An end from 15 November on, without e-card months set up, gives the hint; the date stays.
TEST_F(SonderzahlungenFenster, EndeNachDem15NovemberGibtDenEcardHinweis)
{
    oeffnen();
    seite(2);
    tippen(t("txtKündigungsentschädigung"), QStringLiteral("100"));
    auto* ende = t("txtEndeAnspruchKÜ");
    tippen(ende, QStringLiteral("20.11.2010"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Sie rechnen eine UE/KE mit Ende Entgeltanspruch über den 15.11 ab. Bitte "
                                                  "überprüfen Sie die Ecard-Einstellungen in den Stammdaten.")});
    EXPECT_EQ(ende->Text(), QStringLiteral("20.11.2010"));
}

TEST_F(SonderzahlungenFenster, SperreDerSeitenBisDieZeitVollstaendigIst)
{
    frmAbrechnung* f = oeffnen();
    seite(2);
    const Frei alle{true, true, true, true, true, false};
    const Frei gesperrt{false, false, true, false, false, false};
    tippen(t("txtUrlaubsentschädigung"), QStringLiteral("800"));
    t("txtBeginnAnspruchUE")->Text1()->setFocus();
    warten();
    EXPECT_EQ(seitenFrei(), gesperrt);
    taste(Qt::Key_Tab);   // to the end, still empty
    EXPECT_EQ(seitenFrei(), gesperrt);
    QTest::keyClicks(t("txtEndeAnspruchUE")->Text1(), QStringLiteral("31.03.2010"));
    taste(Qt::Key_Tab);   // to the working days
    EXPECT_EQ(seitenFrei(), gesperrt) << "the working days are missing";
    QTest::keyClicks(t("txtWerktage")->Text1(), QStringLiteral("12"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(seitenFrei(), alle);

    // Into a date again and out with the working days emptied: locked; clearing the amount frees.
    t("txtWerktage")->setText(QString());
    t("txtEndeAnspruchUE")->Text1()->setFocus();
    warten();
    taste(Qt::Key_Tab);
    EXPECT_EQ(seitenFrei(), gesperrt);
    tippen(t("txtUrlaubsentschädigung"), QString());
    EXPECT_EQ(seitenFrei(), alle);

    // With notice pay open and incomplete, clearing the UE amount keeps the lock.
    tippen(t("txtKündigungsentschädigung"), QStringLiteral("300"));
    t("txtBeginnAnspruchKÜ")->Text1()->setFocus();
    warten();
    tippen(t("txtUrlaubsentschädigung"), QStringLiteral("50"));
    tippen(t("txtUrlaubsentschädigung"), QString());
    EXPECT_EQ(seitenFrei(), gesperrt);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    (void)f;
}

// The amount emptied while both dates of its period refuse (days the calendar lacks): the dates
// stand as typed and stay open to be mended, never greyed; the share, which the field took, goes.
// The other pages stay locked while a date refuses, and a click on one of them says why, once,
// naming the date; mended (emptied), the dates free the pages.
TEST_F(SonderzahlungenFenster, VerweigerteDatenBleibenOffenUndDieSperreSagtWarum)
{
    frmAbrechnung* f = oeffnen();
    seite(2);
    const Frei alle{true, true, true, true, true, false};
    const Frei gesperrt{false, false, true, false, false, false};
    tippen(t("txtUrlaubsentschädigung"), QStringLiteral("800"));
    tippen(t("txtSZAnteilUE"), QStringLiteral("100"));
    OrvTextBox* beginn = t("txtBeginnAnspruchUE");
    OrvTextBox* ende = t("txtEndeAnspruchUE");
    tippen(beginn, QStringLiteral("29.02.2010"));
    taste(Qt::Key_Tab);
    tippen(ende, QStringLiteral("32.12.2010"));
    taste(Qt::Key_Tab);
    ASSERT_FALSE(Feldwert::Angenommen(beginn));
    ASSERT_FALSE(Feldwert::Angenommen(ende));
    m_meldungen->leeren();

    tippen(t("txtUrlaubsentschädigung"), QString());
    for (OrvTextBox* datum : {beginn, ende}) {
        SCOPED_TRACE(datum->objectName().toStdString());
        EXPECT_TRUE(datum->isEnabled()) << "a refused field is never greyed";
        EXPECT_FALSE(Feldwert::Angenommen(datum));
    }
    EXPECT_EQ(beginn->Text1()->angezeigterText(), QStringLiteral("29.02.2010"));
    EXPECT_EQ(ende->Text1()->angezeigterText(), QStringLiteral("32.12.2010"));
    EXPECT_EQ(t("txtSZAnteilUE")->Text(), QString());
    EXPECT_FALSE(t("txtSZAnteilUE")->isEnabled());
    EXPECT_EQ(seitenFrei(), gesperrt);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();

    // A click on "&Abrechnung": one box names the first refused date, the focus goes into it.
    auto* reiter = f->tabAbr->findChild<QTabBar*>();
    QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier, reiter->tabRect(4).center());
    warten();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->texte().front(), Feldwert::Meldung(beginn));
    EXPECT_EQ(f->tabAbr->currentIndex(), 2);
    EXPECT_TRUE(fokusIn(beginn));
    m_meldungen->leeren();

    // Both mended by emptying them: the pages are free.
    for (OrvTextBox* datum : {beginn, ende}) {
        tippen(datum, QString());
        taste(Qt::Key_Tab);
    }
    t("txtUrlaubsentschädigung")->Text1()->setFocus();
    warten();
    EXPECT_EQ(seitenFrei(), alle);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}

// A period left incomplete keeps the pages locked: a click on one of them says what is missing
// and puts the focus where it is to be typed.
TEST_F(SonderzahlungenFenster, GesperrteSeiteNenntDenFehlendenZeitraum)
{
    frmAbrechnung* f = oeffnen();
    seite(2);
    tippen(t("txtKündigungsentschädigung"), QStringLiteral("300"));
    t("txtBeginnAnspruchKÜ")->Text1()->setFocus();
    warten();
    taste(Qt::Key_Tab);   // the begin proposed, the end still empty
    t("txtKündigungsentschädigung")->Text1()->setFocus();
    warten();
    ASSERT_FALSE(f->tabAbr->isTabEnabled(4));
    m_meldungen->leeren();
    auto* reiter = f->tabAbr->findChild<QTabBar*>();
    QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier, reiter->tabRect(4).center());
    warten();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Die übrigen Seiten bleiben gesperrt, bis zur Kündigungsentschädigung Beginn "
                                                  "und Ende des Entgeltanspruchs eingegeben sind.")});
    EXPECT_EQ(f->tabAbr->currentIndex(), 2);
    EXPECT_TRUE(fokusIn(t("txtEndeAnspruchKÜ")));
}

TEST_F(SonderzahlungenFenster, SZAnteilDerEntschaedigung)
{
    oeffnen();
    seite(2);
    tippen(t("txtUrlaubsentschädigung"), QStringLiteral("500"));
    auto* anteil = t("txtSZAnteilUE");
    tippen(anteil, QStringLiteral("500"));
    taste(Qt::Key_Tab);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    tippen(anteil, QStringLiteral("500,01"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Sie haben einen unrichtigen SZ-Anteil eingegeben.")});
    EXPECT_EQ(anteil->Text1()->angezeigterText(), QStringLiteral("500,01"));
    EXPECT_TRUE(basNET::TasteVerweigert(anteil));
    EXPECT_TRUE(fokusIn(anteil));
}

// The window's limits of an amount on the page "S&Z" hold where the clerk goes straight from the
// field to the page tab "Abrechnung" (which takes no focus; the hidden page lets the field go
// unheld). One box names the field with the window's words, no result, the page "S&Z" in front
// with the focus in the field at the end of its text, which stands as typed, refused. The field
// was emptied before.
struct OhneVerlassenFall {
    const char* name;
    const char* feld;
    const char* text;
    const char* meldung;
};
void PrintTo(const OhneVerlassenFall& f, std::ostream* os) { *os << f.name; }
class GrenzeVorDerAbrechnung : public SonderzahlungenFenster, public ::testing::WithParamInterface<OhneVerlassenFall> {};

TEST_P(GrenzeVorDerAbrechnung, DieAbrechnungsseiteFragtDieGrenzeZuerst)
{
    const OhneVerlassenFall& fall = GetParam();
    frmAbrechnung* f = oeffnen();
    seite(2);
    f->z.mZusSechstelGrenze = 1150;
    f->z.mLohnkonto[1].Diensterfindung = 400;
    tippen(t("txtUrlaubsentschädigung"), QStringLiteral("500"));
    auto* feld = t(fall.feld);
    tippen(feld, U(fall.text));
    ASSERT_TRUE(fokusIn(feld));
    ASSERT_TRUE(Feldwert::Angenommen(feld)) << "a text the field itself takes";
    m_meldungen->leeren();
    auto* reiter = f->tabAbr->tabBar();
    ASSERT_TRUE(reiter->isTabEnabled(4));
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(4).center());
    warten();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U(fall.meldung)});
    EXPECT_EQ(f->tabAbr->currentIndex(), 2);
    EXPECT_TRUE(fokusIn(feld));
    EXPECT_EQ(feld->Text1()->angezeigterText(), U(fall.text));
    EXPECT_TRUE(basNET::TasteVerweigert(feld));
    EXPECT_FALSE(feld->Text1()->hasSelectedText());
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, GrenzeVorDerAbrechnung,
    ::testing::Values(OhneVerlassenFall{"Diensterfindung", "txtDiensterfindung", "750,01",
                                        "Das Feld 'Prämie f.Diensterfind.' nimmt \"750,01\" nicht an: Diensterfindungen können nur "
                                        "bis zu einem Betrag von 1.150,00 abgerechnet werden."},
                      OhneVerlassenFall{"SZAnteilUE", "txtSZAnteilUE", "500,01",
                                        "Das Feld 'Urlaubs-Ersatzleistung, davon SZ-Anteil' nimmt \"500,01\" nicht an: Sie haben "
                                        "einen unrichtigen SZ-Anteil eingegeben."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SonderzahlungenFenster, AbfertigungsvorschlagAusMonaten)
{
    oeffnen();
    seite(2);
    auto* betrag = t("txtAbfertigung");
    auto* monate = t("txtAnzahlMonate");
    t("txtDurchschnittMitSZ")->setText(QStringLiteral("2.500,00"));
    monate->setText(QStringLiteral("3"));
    betrag->Text1()->setFocus();
    warten();
    EXPECT_EQ(betrag->Text(), QStringLiteral("7.500,00"));
    // A typed amount is kept on focus, and passing through the months keeps it too; only a change
    // of the months writes the product over it.
    betrag->setText(QStringLiteral("5.000,00"));
    t("txtDurchschnittMitSZ")->Text1()->setFocus();
    warten();
    betrag->Text1()->setFocus();
    warten();
    EXPECT_EQ(betrag->Text(), QStringLiteral("5.000,00"));
    monate->Text1()->setFocus();
    warten();
    EXPECT_DOUBLE_EQ(m_f->z.Monat().Abfertigung, 5000) << "leaving the amount on its page computed the month";
    taste(Qt::Key_Tab);
    EXPECT_EQ(betrag->Text(), QStringLiteral("5.000,00")) << "the months passed through unchanged";
    tippen(monate, QStringLiteral("4"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(betrag->Text(), QStringLiteral("10.000,00"));
    // Under partial retirement the amount is entered on purpose: a change of the months keeps it.
    m_f->z.mATZSVVorher = 800;
    betrag->setText(QStringLiteral("6.000,00"));
    tippen(monate, QStringLiteral("2"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(betrag->Text(), QStringLiteral("6.000,00"));
}

TEST_F(SonderzahlungenFenster, KeineAutomatikUndAbaenderung)
{
    oeffnen();
    seite(2);
    auto* satz = t("txtLohnsteuerprozentAbfertigung");
    EXPECT_FALSE(satz->isEnabled());
    k("chkLohnsteuerautomatikAbfertigung")->click();
    EXPECT_TRUE(satz->isEnabled());
    satz->setText(QStringLiteral("6"));
    const QString getippt = satz->Text();
    k("chkLohnsteuerautomatikAbfertigung")->click();
    EXPECT_FALSE(satz->isEnabled());
    EXPECT_EQ(satz->Text(), getippt);

    auto* aenderung = k("chkAbänderungErmöglichen");
    EXPECT_FALSE(aenderung->isEnabled());
    t("txtFreiwilligeAbfindung")->setText(QStringLiteral("1000"));
    EXPECT_TRUE(aenderung->isEnabled());
    aenderung->click();
    EXPECT_TRUE(t("txtJahresviertel")->isEnabled());
    t("txtFreiwilligeAbfindung")->setText(QString());
    EXPECT_FALSE(aenderung->isEnabled());
    EXPECT_FALSE(aenderung->isChecked());
    EXPECT_FALSE(t("txtJahresviertel")->isEnabled());
}

TEST_F(SonderzahlungenFenster, OhneAustrittImMonatBeideRahmenGesperrt)
{
    frmAbrechnung* f = oeffnen();
    f->w.mAustrittImMonat = 0;
    f->w.mAbfertigungsanspruch = 0;
    seite(2);
    EXPECT_FALSE(t("txtUrlaubsentschädigung")->isEnabled());
    EXPECT_FALSE(t("txtAbfertigung")->isEnabled());
    EXPECT_TRUE(t("txtUZ")->isEnabled());
}

// A leaver of the month with holiday compensation over a complete period and severance: the
// result page is shown, ready to print and store.
TEST_F(SonderzahlungenFenster, AustretenderMitUEUndAbfertigungZurErgebnisseite)
{
    frmAbrechnung* f = oeffnen();
    f->z.Monat().SVTage = 15;
    f->z.Monat().Lohnsteuertage = 15;
    tippen(t("txtGehalt"), QStringLiteral("1000"));
    seite(2);
    tippen(t("txtUrlaubsentschädigung"), QStringLiteral("800"));
    EXPECT_EQ(seitenFrei(), (Frei{true, true, true, true, true, false}));
    t("txtBeginnAnspruchUE")->Text1()->setFocus();
    warten();
    EXPECT_EQ(seitenFrei(), (Frei{false, false, true, false, false, false}));
    taste(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25.03.2010"));
    taste(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8"));
    taste(Qt::Key_Tab);
    ASSERT_TRUE(f->tabAbr->isTabEnabled(4));
    t("txtDurchschnittMitSZ")->setText(QStringLiteral("1.200,00"));
    t("txtAnzahlMonate")->setText(QStringLiteral("2"));
    t("txtAbfertigung")->Text1()->setFocus();
    warten();
    EXPECT_EQ(t("txtAbfertigung")->Text(), QStringLiteral("2.400,00"));
    m_meldungen->leeren();
    seite(4);
    EXPECT_EQ(f->tabAbr->currentIndex(), 4) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(f->cmdSpeichern->isEnabled());
    EXPECT_DOUBLE_EQ(f->z.Monat().Abfertigung, 2400);
    EXPECT_GT(f->z.Monat().Urlaubsentschaedigung, 0);
}

// ---- Re-roll reasons -------------------------------------------------------------------------

class AufrollungFenster : public SonderzahlungenFenster {
protected:
    // Months 1 to monat - 1 settled with 2,000.00 taxable, 150.00 wage tax each.
    frmAbrechnung* oeffnenIm(int jahr, int monat)
    {
        frmAbrechnung* f = oeffnen();
        gAbrechnungsjahr = jahr;
        f->z.mMonat = monat;
        for (int m = 1; m < monat; ++m) {
            f->z.mLohnkonto[m].Lohnsteuertage = 30;
            f->z.mLohnkonto[m].BemessungLohnsteuerLfd = 2000;
            f->z.mLohnkonto[m].LohnsteuerLfd = 150;
        }
        grid()->setRows(14);
        for (int r = 1; r <= 12; ++r) {
            grid()->setTextMatrix(r, 0, QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0')));
            for (int s = 1; s <= 5; ++s)
                grid()->setTextMatrix(r, s, QStringLiteral("x"));
        }
        seite(3);
        m_meldungen->leeren();
        return f;
    }
    vb::FlexGrid* grid() const { return c<vb::FlexGrid>(QStringLiteral("fgrAufrollung")); }
};

TEST_F(AufrollungFenster, GrundEinUndAusLaesstLeereSpalten)
{
    frmAbrechnung* f = oeffnenIm(2010, 3);
    f->z.Monat().LohnsteuerAufrollung = 99;
    k("chkFreibetragsbescheid")->click();
    warten();
    k("chkFreibetragsbescheid")->click();
    warten();
    for (int r = 1; r <= 3; ++r)
        for (int s : {2, 4, 5})
            EXPECT_TRUE(grid()->TextMatrix(r, s).isEmpty()) << r << "/" << s;
    EXPECT_EQ(grid()->TextMatrix(4, 2), QStringLiteral("x")) << "later months untouched";
    EXPECT_TRUE(c<QLabel>(QStringLiteral("lblLohnsteuerAufrollung"))->text().isEmpty());
    EXPECT_EQ(f->z.Monat().LohnsteuerAufrollung, 0);
}

TEST_F(AufrollungFenster, PendlerNachJuni2008Abgewiesen)
{
    oeffnenIm(2008, 8);
    k("chkPendlerfreibetrag")->click();
    warten();
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{U("Eine Aufrollung der Pendlerpauschale ist im Jahr 2008 aufgrund der Änderungen im Juli 2008 nicht möglich")});
    EXPECT_FALSE(k("chkPendlerfreibetrag")->isChecked());
    EXPECT_TRUE(grid()->TextMatrix(1, 5).isEmpty()) << "the re-roll ran again without the reason";
}

TEST_F(AufrollungFenster, Pendler2009Laeuft)
{
    oeffnenIm(2009, 8);
    k("chkPendlerfreibetrag")->click();
    warten();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(k("chkPendlerfreibetrag")->isChecked());
    EXPECT_FALSE(grid()->TextMatrix(1, 4).isEmpty()) << "the recomputed tax of January";
}

TEST_F(AufrollungFenster, ZuruecksetzenRolltNichtAuf)
{
    frmAbrechnung* f = oeffnenIm(2010, 3);
    k("chkAlleinverdiener")->click();
    warten();
    const QString nachAufrollung = grid()->TextMatrix(1, 4);
    grid()->setTextMatrix(1, 4, QStringLiteral("bleibt"));
    f->FormularZuruecksetzen();
    EXPECT_FALSE(k("chkAlleinverdiener")->isChecked());
    EXPECT_EQ(grid()->TextMatrix(1, 4), QStringLiteral("bleibt")) << "no re-roll ran: " << nachAufrollung.toStdString();
    EXPECT_TRUE(c<QLabel>(QStringLiteral("lblLohnsteuerAufrollung"))->text().isEmpty());
}

TEST_F(AufrollungFenster, DezemberMitKirchenbeitragHaktDenGrundAn)
{
    frmAbrechnung* f = oeffnenIm(2010, 12);
    seite(2);
    f->z.mKirchenbeitrag = 100;
    f->z.mAustritt = QDate();
    seite(3);
    EXPECT_TRUE(k("chkKircheGewerkschaft")->isChecked());
    // The re-roll ran: January's tax recomputed, the total shown.
    EXPECT_FALSE(grid()->TextMatrix(1, 4).isEmpty());
    EXPECT_FALSE(c<QLabel>(QStringLiteral("lblLohnsteuerAufrollung"))->text().isEmpty());
}

// ---- Periods up to June 2008 -------------------------------------------------------------------

// The re-roll frame follows the run's rule set, which the load sets: up to 06/2008 no print button
// and no sum row 13, also after a re-roll; from 07/2008 both.
TEST_F(AufrollungFenster, RahmenNachRegelwerk)
{
    const struct {
        const char* name;
        int jahr, monat;
        const Lohnlaufregeln* regeln;
        bool drucken;
        int zeilen;
    } faelle[] = {{"Mai2007", 2007, 5, &Lohnlaufregeln::Bis062008, false, 13},
                  {"Juni2008", 2008, 6, &Lohnlaufregeln::Bis062008, false, 13},
                  {"Maerz2010", 2010, 3, &Lohnlaufregeln::Ab072008, true, 14}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        gAbrechnungsjahr = 2010;   // the folder's year, in which the employee is chosen
        frmAbrechnung* f = oeffnenIm(fall.jahr, fall.monat);
        f->z.mRegeln = *fall.regeln;
        f->AufrollungsrahmenEinrichten();
        auto* drucken = c<QPushButton>(QStringLiteral("cmdLstRollungDrucken"));
        EXPECT_EQ(!drucken->isHidden(), fall.drucken);
        EXPECT_EQ(grid()->Rows(), fall.zeilen);
        k("chkFreibetragsbescheid")->click();
        warten();
        EXPECT_EQ(grid()->Rows(), fall.zeilen) << "the re-roll keeps the rows of the period";
        k("chkFreibetragsbescheid")->click();
        warten();
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    }
}

TEST_F(AufrollungFenster, PendlerImSeptember2007Abgewiesen)
{
    frmAbrechnung* f = oeffnenIm(2007, 9);
    f->z.mRegeln = Lohnlaufregeln::Bis062008;
    f->AufrollungsrahmenEinrichten();
    k("chkPendlerfreibetrag")->click();
    warten();
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{U("Eine Aufrollung der Pendlerpauschale ist im Jahr 2007 aufgrund der Änderungen im Juli 2007 nicht möglich")});
    EXPECT_FALSE(k("chkPendlerfreibetrag")->isChecked());
    EXPECT_TRUE(grid()->TextMatrix(1, 5).isEmpty()) << "the re-roll ran again without the reason";
}

// The boxes' hint in December 2004 is the dark-blue note on the re-roll of July to December 2004;
// in December 2005 the plain one.
TEST_F(AufrollungFenster, HinweisDerGruendeImDezember2004)
{
    for (int jahr : {2004, 2005}) {
        SCOPED_TRACE(jahr);
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
        frmAbrechnung* f = oeffnenIm(jahr, 12);
        gAbrechnungsmonat = 12;
        f->z.mRegeln = Lohnlaufregeln::Bis062008;
        k("chkFreibetragsbescheid")->setFocus();
        warten();
        k("chkAlleinverdiener")->setFocus();
        warten();
        if (jahr == 2004)
            EXPECT_TRUE(f->Hinweistext.startsWith(U("<Wenn Sie Lohnsteueraufrollungen in den Monaten Juli - Dezember 2004")))
                << f->Hinweistext.toStdString();
        else
            EXPECT_TRUE(f->Hinweistext.startsWith(U("Aktivieren Sie - um aufzurollen - den zutreffenden Grund.")))
                << f->Hinweistext.toStdString();
    }
}

// Year rules of the window's opening: the sole-earner caption with the child amounts from 2004, the
// e-card fee field from 2005.
TEST_F(SonderzahlungenFenster, EroeffnungNachAbrechnungsjahr)
{
    const struct {
        int jahr;
        const char* alleinverdiener;
        bool ecard;
    } faelle[] = {{2003, "Alleinverdiener", false},
                  {2004, "Alleinverdiener / Kinderabsetzbeträge", false},
                  {2005, "Alleinverdiener / Kinderabsetzbeträge", true},
                  {2010, "Alleinverdiener / Kinderabsetzbeträge", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.jahr);
        gAbrechnungsjahr = fall.jahr;
        m_f = std::make_unique<frmAbrechnung>();
        EXPECT_EQ(k("chkAlleinverdiener")->text(), U(fall.alleinverdiener));
        EXPECT_EQ(!t("txtEcardGebühren")->isHidden(), fall.ecard);
        m_f.reset();
    }
    gAbrechnungsjahr = 2010;
}

} // namespace
