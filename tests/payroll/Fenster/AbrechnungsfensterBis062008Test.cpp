// The run window of the months up to June 2008 (frmAbrechnung_Bis_06_2008) through its controls, on
// the sample folder of 2007 with copies of sample employees under ordinary numbers and the real
// employee load: the window opens with the rule set of the old period and keeps it through the
// load, the pick list with its settled marks and searches at an old date, the trial run that knows
// no special variant, the frame of the unemployment-insurance refund of 2007, and a month computed
// up to the slip preview.
#include "OrvTest.h"
#include "Abrechnungsfenstertest.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/Fenster/AbrechnungsfensterLaden.h"
#include "payroll/Fenster/frmAbrechnung_Bis_06_2008.h"
#include "payroll/Lohnlaufregeln.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basExekution.h"
#include "platform/Druckflaeche.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QRadioButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class AbrechnungsfensterBis062008Test : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2007);
        gMaxDNNummer = 9899;
        gHoechstbetrag = 999999;
        periode(2007, 5);
        {
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
            db.ausfuehren(QStringLiteral("DELETE FROM \"Zeiten\""));
        }
        // 1 Gruber (salaried, sample 9900), 2 Strasser (worker by the hour, sample 9901),
        // 3 Müller, 12 Maier, 120 Moser, 1200 Mayr (salaried), all employed since 2000.
        const struct { int nummer; int muster; const char* zuname; } kopien[] = {
            {1, 9900, "Gruber"}, {2, 9901, "Strasser"}, {3, 9900, "Müller"},
            {12, 9900, "Maier"}, {120, 9900, "Moser"}, {1200, 9900, "Mayr"}};
        for (const auto& k : kopien)
            dienstnehmer(k.nummer, k.muster, k.zuname);
        {
            Datenbank db(gVerbindungOrdnerDB);
            orvtest::OrdnerLesen(db);
        }
        // The folder's firm data name its own month: the run's period after them.
        periode(2007, 5);
        gBetrieb = 1;
        gDruckername = druck::Druckgeraete::PdfGeraet();
        frmAbrechnung::DienstnehmerLadenSetzen(&AbrechnungsfensterLaden::Laden);
    }
    void TearDown() override
    {
        m_f.reset();
        frmAbrechnung::DienstnehmerLadenSetzen({});
        gSonderversion[1].clear();
        OrvTest::TearDown();
    }
    // The payroll period and the law values of its year, as opening a folder loads them.
    static void periode(int jahr, int monat)
    {
        gAbrechnungsjahr = int16_t(jahr);
        gAbrechnungsmonat = int16_t(monat);
        basExekution::ExekutionswerteLaden();
        basKrankenkassen::SVWerteLaden();
        basDBDZKomSt::DBDZKomStWerteLaden();
        basLohnsteuer::LohnsteuerwerteLaden();
    }
    // Employee `nummer` from sample `muster` (stored anew), employed from `eintritt` (the samples'
    // employment begins two years before the program year) to `austritt`.
    static void dienstnehmer(int nummer, int muster, const char* zuname, QDate eintritt = QDate(2000, 1, 1),
                             QDate austritt = QDate())
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"), {nummer});
        std::optional<StammdatenZeile> z = orvtest::Musterzeile(db, muster);
        ASSERT_TRUE(z.has_value());
        z->DNNummer = nummer;
        z->Zuname = U(zuname);
        z->Vorname = U("Eva");
        z->Eintrittsdatum = eintritt;
        z->Austrittsdatum = austritt;
        z->Unterbrechungen = QStringLiteral("1+%1+%2+++#")
                                 .arg(basSubAllg::DatumAlsZahl(eintritt))
                                 .arg(austritt.isValid() ? basSubAllg::DatumAlsZahl(austritt) : 0);
        ASSERT_GT(StammdatenZeilen::Einfuegen(db, *z), 0);
        basStammdaten::StammdatenEinlesen(db);
    }
    void abgerechnet(int nummer, const char* art, int beschaeftigung = 0)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(U("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"BeschäftigungNummer\", \"Bearbeitungsart\") "
                        "VALUES (?, ?, ?, ?, ?)"),
                      {nummer, int(gAbrechnungsjahr), int(gAbrechnungsmonat),
                       beschaeftigung ? beschaeftigung : int(gDNBeschaeftigungNummer[static_cast<std::size_t>(nummer)]), U(art)});
    }
    frmAbrechnung* oeffnen()
    {
        m_f = std::make_unique<frmAbrechnung_Bis_06_2008>();
        orvtest::ImNamensfeldOeffnen(*m_f, 3);
        if (auto* dru = m_f->findChild<Drucker*>(QStringLiteral("dru")))
            dru->setPdfDatei(aussen(QStringLiteral("Zettel.pdf")));
        return m_f.get();
    }
    static void warten() { orvtest::Ereignisse(3); }
    static void taste(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        warten();
    }
    void suchen(const char* text)
    {
        auto* t = m_f->txtZuname->Text1();
        // Typed as the field takes a paste: the key simulation knows no umlauts.
        t->selectAll();
        t->insert(U(text));
        warten();
    }
    void waehlen(const char* zuname)
    {
        m_f->txtZuname->setFocus();
        warten();
        suchen(zuname);
        taste(Qt::Key_Return);
    }
    void feldTippen(const char* name, const char* text)
    {
        auto* feld = c<OrvTextBox>(name);
        QTest::mouseClick(feld->Text1(), Qt::LeftButton);
        warten();
        feld->Text1()->selectAll();
        QTest::keyClicks(feld->Text1(), U(text));
        warten();
    }
    void seite(int n)
    {
        auto* reiter = m_f->tabAbr->findChild<QTabBar*>();
        QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier, reiter->tabRect(n).center());
        warten();
    }
    std::vector<int> liste() const
    {
        std::vector<int> n;
        for (int r = 1; r < m_f->fgrDN->Rows(); ++r)
            n.push_back(m_f->fgrDN->RowData(r).toInt());
        return n;
    }
    QString marke(int dn) const
    {
        for (int r = 1; r < m_f->fgrDN->Rows(); ++r)
            if (m_f->fgrDN->RowData(r).toInt() == dn)
                return m_f->fgrDN->TextMatrix(r, 3);
        return QStringLiteral("(nicht gelistet)");
    }
    template <typename T = QWidget>
    T* c(const char* name) const { return m_f->findChild<T*>(U(name)); }
    QString meldungen() const { return m_meldungen->texte().join(u'|'); }

    std::unique_ptr<frmAbrechnung> m_f;
};

TEST_F(AbrechnungsfensterBis062008Test, OeffnetMitDemRegelwerkDerPeriodeUndBehaeltEsBeimLaden)
{
    frmAbrechnung* f = oeffnen();
    EXPECT_EQ(f->objectName(), QStringLiteral("frmAbrechnung_Bis_06_2008"));
    EXPECT_EQ(f->z.mRegeln, Lohnlaufregeln::Bis062008);
    EXPECT_EQ(f->lblMonat->text(), QStringLiteral("5/2007"));
    EXPECT_EQ(f->tabAbr->count(), 6);
    EXPECT_EQ(gAbrechnungOffen, -1);
    // Before 2009 the overtime captions name five hours.
    EXPECT_EQ(c<QCheckBox>("chkSonstigeÜberstunden")->text(), U("mehr als 5 So.Üb. frei rechnen"));
    // The employee frame names what typing into the name field does; the delete option does not
    // know its month before a load.
    auto* suche = c<QLabel>("lblNächsterDN");
    ASSERT_NE(suche, nullptr);
    EXPECT_EQ(suche->text(), U("suche nächste(n):"));
    EXPECT_TRUE(f->fraDienstnehmer->isAncestorOf(suche));
    EXPECT_TRUE(suche->isVisibleTo(f));
    EXPECT_EQ(c<QRadioButton>("optMonatsabrechnungLöschen")->text(), U("Monat ??"));
    waehlen("Gruber");
    ASSERT_EQ(f->z.mDNNummer, 1) << meldungen().toStdString();
    EXPECT_EQ(f->z.mRegeln, Lohnlaufregeln::Bis062008);
    EXPECT_EQ(f->lblMonat->text(), QStringLiteral("05/2007"));
    EXPECT_EQ(c<QRadioButton>("optMonatsabrechnungLöschen")->text(), U("Monat 05"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
    f->close();
    EXPECT_EQ(gAbrechnungOffen, 0);
}

TEST_F(AbrechnungsfensterBis062008Test, AuswahllisteMitMarkenUndSuchen)
{
    // Gruber settled, Strasser's special payments only, Müller a run of an earlier employment;
    // Moser left in April (not listed), Mayr leaves in the run month, Maier enters in 2008.
    abgerechnet(1, "1");
    abgerechnet(2, "3");
    abgerechnet(3, "1", int(gDNBeschaeftigungNummer[3]) + 1);
    dienstnehmer(120, 9900, "Moser", QDate(2000, 1, 1), QDate(2007, 4, 30));
    dienstnehmer(1200, 9900, "Mayr", QDate(2000, 1, 1), QDate(2007, 5, 15));
    dienstnehmer(12, 9900, "Maier", QDate(2008, 1, 1));
    frmAbrechnung* f = oeffnen();
    EXPECT_EQ(liste(), (std::vector<int>{1, 2, 3, 1200}));
    EXPECT_EQ(marke(1), U("Ja"));
    EXPECT_EQ(marke(2), U("SZ"));
    EXPECT_EQ(marke(3), U("Nein"));
    // The first employee not settled is selected.
    EXPECT_EQ(f->fgrDN->RowData(f->fgrDN->Row()).toInt(), 3);

    // An entry later in the run year is listed; the number search.
    dienstnehmer(12, 9900, "Maier", QDate(2007, 9, 1));
    dienstnehmer(120, 9900, "Moser");
    const struct { const char* text; std::vector<int> nummern; } suchen_[] = {
        {"Mü", {3}}, {"12", {12, 120, 1200}}, {"0012", {12}}, {"012", {}}, {"00001", {1, 2, 3, 12, 120, 1200}}};
    for (const auto& s : suchen_) {
        SCOPED_TRACE(s.text);
        suchen(s.text);
        EXPECT_EQ(liste(), s.nummern);
    }
    dienstnehmer(12, 9900, "Maier");
    suchen("12");
    EXPECT_EQ(f->fgrDN->Row(), 1);
    taste(Qt::Key_Return);
    EXPECT_EQ(f->z.mDNNummer, 12) << meldungen().toStdString();
}

struct ProbeFall {
    const char* name;
    const char* sonderversion;
};
void PrintTo(const ProbeFall& f, std::ostream* os) { *os << f.name; }
class ProbeabrechnungBis062008 : public AbrechnungsfensterBis062008Test, public ::testing::WithParamInterface<ProbeFall> {};

// The window of the old period knows no special variant of the trial run: whatever the code, F5
// in the name field offers printing without storing, and the result page never stores.
TEST_P(ProbeabrechnungBis062008, OhneSondervariante)
{
    gSonderversion[1] = U(GetParam().sonderversion);
    frmAbrechnung* f = oeffnen();
    taste(Qt::Key_F5);
    EXPECT_EQ(f->z.mProbeabrechnung, -1);
    EXPECT_EQ(f->cmdDrucken->text(), U("&Drucken, nicht speichern"));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              U("Tage abänderbar. Abrechnung kann nicht gespeichert werden. Rückstellen durch neuerliches Betätigen von F5 möglich."));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbExclamation);
    m_meldungen->leeren();
    waehlen("Gruber");
    ASSERT_EQ(f->z.mDNNummer, 1) << meldungen().toStdString();
    EXPECT_TRUE(c("txtTage")->isEnabled());
    EXPECT_FALSE(f->tabAbr->isTabEnabled(3));
    seite(4);
    ASSERT_EQ(f->tabAbr->currentIndex(), 4) << meldungen().toStdString();
    EXPECT_TRUE(f->cmdDrucken->isEnabled());
    EXPECT_FALSE(f->cmdSpeichern->isEnabled());
    EXPECT_EQ(f->cmdDrucken->text(), U("&Drucken, nicht speichern"));
}
INSTANTIATE_TEST_SUITE_P(Codes, ProbeabrechnungBis062008,
                         ::testing::Values(ProbeFall{"Code020", "020"}, ProbeFall{"Code010", "010"}, ProbeFall{"OhneCode", ""}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(AbrechnungsfensterBis062008Test, ALVRueckverrechnungIm2007UndMitVariante)
{
    // Shown in every month of 2007 by the old window and with special variant 1 in any year; the
    // window of the later periods shows it for the variant only.
    const struct { const char* was; bool alt; int jahr; const char* code; bool sichtbar; } faelle[] = {
        {"alt 2007", true, 2007, "", true},        {"alt 2006", true, 2006, "", false},
        {"alt 2006 Variante 1", true, 2006, "010", true}, {"alt 2008 Variante 2", true, 2008, "020", false},
        {"neu 2010", false, 2010, "", false},       {"neu 2010 Variante 1", false, 2010, "010", true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        gAbrechnungsjahr = int16_t(fall.jahr);
        gSonderversion[1] = U(fall.code);
        std::unique_ptr<frmAbrechnung> f =
            fall.alt ? std::make_unique<frmAbrechnung_Bis_06_2008>() : std::make_unique<frmAbrechnung>();
        EXPECT_EQ(!f->findChild<QGroupBox*>(U("fraALVRückverrechnung2007"))->isHidden(), fall.sichtbar);
    }
    // The fields of the year: 2003 without the e-card fee and with the plain sole-earner box.
    gAbrechnungsjahr = 2003;
    frmAbrechnung_Bis_06_2008 f2003;
    EXPECT_TRUE(f2003.findChild<QWidget*>(U("txtEcardGebühren"))->isHidden());
    EXPECT_EQ(f2003.findChild<QCheckBox*>(U("chkAlleinverdiener"))->text(), U("Alleinverdiener"));
    gAbrechnungsjahr = 2005;
    frmAbrechnung_Bis_06_2008 f2005;
    EXPECT_FALSE(f2005.findChild<QWidget*>(U("txtEcardGebühren"))->isHidden());
}

TEST_F(AbrechnungsfensterBis062008Test, MonatBisZurVorschauUndPruefungenDerErgebnisseite)
{
    frmAbrechnung* f = oeffnen();
    waehlen("Strasser");
    ASSERT_EQ(f->z.mDNNummer, 2) << meldungen().toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();

    // No pay typed: the result page refuses and returns to the hours.
    seite(4);
    ASSERT_FALSE(m_meldungen->meldungen().empty());
    EXPECT_EQ(m_meldungen->meldungen().back().text, U("Sie haben keinen Bezug oder einen Minuswert eingegeben!"));
    EXPECT_EQ(m_meldungen->meldungen().back().stil, vb::vbCritical);
    EXPECT_EQ(f->tabAbr->currentIndex(), 0);
    EXPECT_FALSE(f->cmdSpeichern->isEnabled());
    m_meldungen->leeren();

    // 160 hours at 15,00: the month computed by the rules of 2007, the slip in the preview.
    feldTippen("txtNormalstunden", "160");
    taste(Qt::Key_Tab);
    f->findChild<OrvTextBox*>(U("txtBetragNormalstunden"))->Text1()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), U("15"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(c<QLabel>("lblSummeNormalstunden")->text(), U("2.400,00 "));  // up to 06/2008 the blank follows the sum
    seite(4);
    ASSERT_EQ(f->tabAbr->currentIndex(), 4) << meldungen().toStdString();
    const LohnkontoMonat& m = f->z.Monat();
    EXPECT_DOUBLE_EQ(m.BruttoLfd, 2400);
    EXPECT_GT(m.Netto, 0);
    EXPECT_LT(m.Netto, m.BruttoLfd);
    // No reduction of the unemployment-insurance contribution before July 2008.
    EXPECT_FALSE(f->z.mRegeln.ALVMinderung);
    const QString netto = basLohn::BetragFormatieren(f->z.mDruck.mDruckWerte[9]);
    EXPECT_EQ(c<QLabel>("lblNetto")->text(), U("N e t t o: ") + netto);
    auto* dru = f->findChild<Drucker*>(QStringLiteral("dru"));
    ASSERT_FALSE(dru->Auftrag().seiten.empty());
    EXPECT_NE(dru->Auftrag().seiten[0].textSuchen(netto), nullptr);
    EXPECT_TRUE(f->cmdDrucken->isEnabled());
    EXPECT_TRUE(f->cmdSpeichern->isEnabled());
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
}

} // namespace

// The pay-type line of the old period's window, as of the later one: a price its field does not
// take ("26,4O") is not carried over at the focus stop; the box names the field and the panel keeps
// the text with the focus in it, no next row begun.
TEST_F(AbrechnungsfensterBis062008Test, LohnartenzeileMitVerweigertemPreisWirdNichtUebertragen)
{
    // A pay type with quantity and price (its name as the folder's pay types give it).
    struct Name {
        QString vorher = gLohnartBezeichnung[7];
        ~Name() { gLohnartBezeichnung[7] = vorher; }
    } name;
    gLohnartBezeichnung[7] = U("Taggeld");
    frmAbrechnung* f = oeffnen();
    waehlen("Strasser");
    ASSERT_EQ(f->z.mDNNummer, 2) << meldungen().toStdString();
    feldTippen("txtLohnart", "7");
    taste(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), U("3"));
    taste(Qt::Key_Tab);
    auto* preis = c<OrvTextBox>("txtEPreis");
    ASSERT_EQ(QApplication::focusWidget(), preis->Text1());
    QTest::keyClicks(preis->Text1(), U("26,4O"));
    ASSERT_TRUE(preis->TasteVerweigert());
    m_meldungen->leeren();
    taste(Qt::Key_Tab);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << meldungen().toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(U(" nimmt \"26,4O\" nicht an: "))) << meldungen().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), preis->Text1());
    EXPECT_EQ(preis->Text1()->angezeigterText(), U("26,4O"));
    EXPECT_EQ(f->fgrLohnarten->Row(), 1);
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(2, 0), QString()) << "no next row begun";
    m_meldungen->leeren();
}

// The old period's "nur SZ abrechnen" as the later one's: the box of the special-payment page names
// a refused amount there, and the focus stays in that field, its text not selected.
TEST_F(AbrechnungsfensterBis062008Test, NurSZAbrechnenLaesstDenFokusImGenanntenFeld)
{
    frmAbrechnung* f = oeffnen();
    waehlen("Gruber");
    ASSERT_EQ(f->z.mDNNummer, 1) << meldungen().toStdString();
    seite(2);
    feldTippen("txtDiensterfindung", "1000000");
    auto* erfindung = c<OrvTextBox>("txtDiensterfindung");
    ASSERT_TRUE(erfindung->TasteVerweigert());
    seite(0);
    auto* umfang = c<QCheckBox>("chkUmfang");
    ASSERT_TRUE(umfang->isEnabled());
    m_meldungen->leeren();
    umfang->click();
    warten();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << meldungen().toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(U("Prämie f.Diensterfind."))) << meldungen().toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(f->tabAbr->currentIndex(), 2);
    ASSERT_EQ(QApplication::focusWidget(), erfindung->Text1());
    EXPECT_FALSE(erfindung->Text1()->hasSelectedText());
    QTest::keyClick(erfindung->Text1(), Qt::Key_5);
    warten();
    EXPECT_EQ(erfindung->Text1()->angezeigterText(), U("10000005"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
}
