// The page "S&Z" of the payroll run window shows what the automatic special payments computed: the
// year's sixth, the average pay of the last full months, the monthly pay with its sixth share and
// the note of the automatic bonus, each time the page or the result page is shown, in both periods
// of 2008 (June by the rules up to 06/2008 with its window, November by the later ones). The months
// before are stored by the real run through the window; the employee load is the real one. With
// ORV_BILDSCHIRMFOTO set to a path stem, the window is saved with the page at <stem>-MM.png.
#include "OrvTest.h"
#include "Abrechnungsfenstertest.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "payroll/Fenster/AbrechnungsfensterLaden.h"
#include "payroll/Fenster/frmAbrechnung_Bis_06_2008.h"
#include "payroll/Lohnlaufregeln.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basExekution.h"
#include "platform/Druckflaeche.h"
#include "platform/Datum.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

constexpr int kDN = 1;

class SZSeiteTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2008);
        gMaxDNNummer = 9899;
        gHoechstbetrag = 999999;
        periode(1);
        {
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
            db.ausfuehren(QStringLiteral("DELETE FROM \"Zeiten\""));
        }
        // Gruber, a copy of the salaried sample 9900, employed since 2000: holiday bonus in June,
        // Christmas bonus in November, one monthly pay each, averaged over three full months
        // (the sample's settings "1030611").
        dienstnehmer();
        {
            Datenbank db(gVerbindungOrdnerDB);
            orvtest::OrdnerLesen(db);
        }
        gBetrieb = 1;
        gDruckername = druck::Druckgeraete::PdfGeraet();
        frmAbrechnung::DienstnehmerLadenSetzen(&AbrechnungsfensterLaden::Laden);
    }
    void TearDown() override
    {
        m_f.reset();
        frmAbrechnung::DienstnehmerLadenSetzen({});
        OrvTest::TearDown();
    }
    // The payroll month of 2008 and the law values of the year, as opening a folder loads them.
    static void periode(int monat)
    {
        gAbrechnungsjahr = 2008;
        gAbrechnungsmonat = int16_t(monat);
        basExekution::ExekutionswerteLaden();
        basKrankenkassen::SVWerteLaden();
        basDBDZKomSt::DBDZKomStWerteLaden();
        basLohnsteuer::LohnsteuerwerteLaden();
    }
    // Gruber stored as a new row.
    static void dienstnehmer()
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"), {kDN});
        std::optional<StammdatenZeile> z = orvtest::Musterzeile(db, 9900);
        ASSERT_TRUE(z.has_value());
        const QDate eintritt(2000, 1, 1);
        z->DNNummer = kDN;
        z->Zuname = U("Gruber");
        z->Vorname = U("Eva");
        z->Eintrittsdatum = eintritt;
        z->Austrittsdatum = QDate();
        z->Unterbrechungen = QStringLiteral("1+%1+0+++#").arg(basSubAllg::DatumAlsZahl(eintritt));
        ASSERT_GT(StammdatenZeilen::Einfuegen(db, *z), 0);
        basStammdaten::StammdatenEinlesen(db);
    }
    // The exit entered in Gruber's row (his stored months stay with it).
    static void austritt(QDate datum)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Austrittsdatum\" = ?, \"Unterbrechungen\" = ? WHERE \"DNNummer\" = ?"),
                      {vb::DatumAlsSerial(datum),
                       QStringLiteral("1+%1+%2+++#").arg(basSubAllg::DatumAlsZahl(QDate(2000, 1, 1))).arg(basSubAllg::DatumAlsZahl(datum)),
                       kDN});
        basStammdaten::StammdatenEinlesen(db);
    }
    static void gehalt(double betrag)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Gehalt\" = ? WHERE \"DNNummer\" = ?"), {betrag, kDN});
        basStammdaten::StammdatenEinlesen(db);
    }
    // The window of the period, as the menu opens it, with Gruber's month loaded.
    frmAbrechnung* laden()
    {
        m_f.reset();
        if (Lohnlaufregeln::Fuer(gAbrechnungsjahr, gAbrechnungsmonat) == Lohnlaufregeln::Bis062008)
            m_f = std::make_unique<frmAbrechnung_Bis_06_2008>();
        else
            m_f = std::make_unique<frmAbrechnung>();
        m_f->resize(1100, 760);
        orvtest::ImNamensfeldOeffnen(*m_f, 3);
        if (auto* dru = m_f->findChild<Drucker*>(QStringLiteral("dru")))
            dru->setPdfDatei(aussen(QStringLiteral("Zettel.pdf")));
        auto* t = m_f->txtZuname->Text1();
        t->selectAll();
        t->insert(U("Gru"));
        warten();
        taste(Qt::Key_Return);
        EXPECT_EQ(m_f->z.mDNNummer, kDN) << meldungen().toStdString();
        return m_f.get();
    }
    // Month `monat` with the monthly pay `betrag`, computed and stored by "&Speichern".
    void speichern(int monat, double betrag)
    {
        SCOPED_TRACE(monat);
        periode(monat);
        gehalt(betrag);
        frmAbrechnung* f = laden();
        seite(4);
        ASSERT_EQ(f->tabAbr->currentIndex(), 4) << meldungen().toStdString();
        f->cmdSpeichern->click();
        warten();
        ASSERT_EQ(gespeichert(monat, "BruttoLfd"), betrag) << meldungen().toStdString();
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
        m_f.reset();
    }
    static double gespeichert(int monat, const char* spalte)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"%1\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND \"Jahr\" = 2008 AND \"Monat\" = ?")
                           .arg(U(spalte)),
                       {kDN, monat})
            .toDouble();
    }
    static void warten() { orvtest::Ereignisse(3); }
    static void taste(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        warten();
    }
    void seite(int n)
    {
        auto* reiter = m_f->tabAbr->findChild<QTabBar*>();
        QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier, reiter->tabRect(n).center());
        warten();
    }
    QString text(const char* name) const
    {
        auto* feld = m_f->findChild<OrvTextBox*>(U(name));
        EXPECT_NE(feld, nullptr) << name;
        return feld ? feld->Text1()->angezeigterText() : QString();
    }
    QLabel* automatisch() const { return m_f->findChild<QLabel*>(QStringLiteral("lblAutomatisch")); }
    // What the page shows of the special payments, as one line.
    QString seitenbild() const
    {
        return text("txtJahressechstel") + u'|' + text("txtSZDurchschnitt") + u'|' + text("txtDurchschnittMitSZ") + u'|'
               + (automatisch()->isVisibleTo(m_f.get()) ? automatisch()->text() : QStringLiteral("(verborgen)"));
    }
    void foto(int monat)
    {
        if (const QByteArray stamm = qgetenv("ORV_BILDSCHIRMFOTO"); !stamm.isEmpty())
            m_f->grab().save(QString::fromLocal8Bit(stamm) + QStringLiteral("-%1.png").arg(monat, 2, 10, QLatin1Char('0')));
    }
    QString meldungen() const { return m_meldungen->texte().join(u'|'); }

    std::unique_ptr<frmAbrechnung> m_f;
};

struct Periodenfall {
    const char* name;
    int vormonat;              // stored through the window first, with its pay
    double vorbezug;
    int monat;                 // the bonus month, with its pay
    double bezug;
    const char* bonusfeld;     // the field the automatic bonus goes into
    const char* seite;         // sixth | average | monthly pay with its sixth | note
    const char* bonus;
};
void PrintTo(const Periodenfall& f, std::ostream* os) { *os << f.name; }

class SZSeitePerioden : public SZSeiteTest, public ::testing::WithParamInterface<Periodenfall> {};

TEST_P(SZSeitePerioden, SeiteUndErgebnisseiteZeigenSechstelDurchschnittUndHinweis)
{
    const Periodenfall& p = GetParam();
    speichern(p.vormonat, p.vorbezug);
    if (HasFatalFailure())
        return;
    // The stored month is a full month whose running pay counts for the sixth and the average.
    EXPECT_DOUBLE_EQ(gespeichert(p.vormonat, "FürSechstel"), p.vorbezug);
    EXPECT_DOUBLE_EQ(gespeichert(p.vormonat, "BasisSZBerechnung"), p.vorbezug);
    EXPECT_DOUBLE_EQ(gespeichert(p.vormonat, "SVTage"), 30);

    periode(p.monat);
    gehalt(p.bezug);
    frmAbrechnung* f = laden();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(f->z.mRegeln, Lohnlaufregeln::Fuer(2008, p.monat));
    seite(2);
    ASSERT_EQ(f->tabAbr->currentIndex(), 2) << meldungen().toStdString();
    EXPECT_EQ(seitenbild(), U(p.seite));
    EXPECT_EQ(text(p.bonusfeld), U(p.bonus));
    foto(p.monat);

    // The result page shows them again, as the calculation left them.
    for (const char* name : {"txtJahressechstel", "txtSZDurchschnitt", "txtDurchschnittMitSZ"})
        f->findChild<OrvTextBox*>(U(name))->setText(QString());
    automatisch()->setVisible(false);
    seite(4);
    ASSERT_EQ(f->tabAbr->currentIndex(), 4) << meldungen().toStdString();
    EXPECT_EQ(text("txtJahressechstel"), f->z.txtJahressechstel);
    EXPECT_FALSE(text("txtJahressechstel").isEmpty());
    EXPECT_EQ(text("txtSZDurchschnitt"), QString::fromUtf8(p.seite).section(u'|', 1, 1));
    EXPECT_EQ(text("txtDurchschnittMitSZ"), QString::fromUtf8(p.seite).section(u'|', 2, 2));
    EXPECT_FALSE(automatisch()->isHidden()) << "the note is shown again with its page";
    EXPECT_DOUBLE_EQ(p.monat == 6 ? f->z.Monat().UZ : f->z.Monat().WR, basLohn::ZahlAusText(U(p.bonus)));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
}

// June (up to 06/2008): May 2.400,00 stored, June 3.000,00 taken in when the page is shown.
//   sixth:   (2.400 + 3.000) x 2 / 6 months = 1.800,00
//   average: June and May are the full months of the three asked for (none in 2007): 2.700,00
//   with its sixth: the latest full month 3.000 + 3.000 / 6 = 3.500,00
//   holiday bonus: one monthly pay of the average, 2.700,00
// November (from 07/2008): October 2.500,00 stored, November 2.800,00.
//   sixth:   (2.500 + 2.800) x 2 / 11 = 963,636... = 963,64
//   average: (2.800 + 2.500) / 2 = 2.650,00; with its sixth 2.800 + 466,67 = 3.266,67
//   Christmas bonus 2.650,00
INSTANTIATE_TEST_SUITE_P(
    Juni2008UndNovember2008, SZSeitePerioden,
    ::testing::Values(Periodenfall{"Juni_bis_06_2008", 5, 2400, 6, 3000, "txtUZ",
                                   "1.800,00|2.700,00|3.500,00|*** UZ wird automatisch abgerechnet *** ", "2.700,00"},
                      Periodenfall{"November_ab_07_2008", 10, 2500, 11, 2800, "txtWR",
                                   "963,64|2.650,00|3.266,67|*** WR wird automatisch abgerechnet *** ", "2.650,00"}),
    [](const auto& i) { return std::string(i.param.name); });

// June re-run after the exit of 30.09.2008 was entered: the holiday bonus stored in June was the
// whole average; the new run prorates it by the days of employment in the year, as the rules of
// the period do for an entry or exit within the year: 1 January to 30 September 2008 are 274 of
// 366 days, 2.700,00 / 366 x 274 = 2.021,31. The page shows the average it comes from; a
// double-click on the bonus shows the base and the days.
TEST_F(SZSeiteTest, NeuabrechnungNachEingetragenemAustrittZeigtWorausDerZuschussKommt)
{
    speichern(5, 2400);
    speichern(6, 3000);
    if (HasFatalFailure())
        return;
    EXPECT_DOUBLE_EQ(gespeichert(6, "UZ"), 2700);

    austritt(QDate(2008, 9, 30));
    EXPECT_DOUBLE_EQ(gespeichert(6, "UZ"), 2700) << "the stored month stays";
    periode(6);
    m_meldungen->antworte(vb::vbYes);  // computed anew
    frmAbrechnung* f = laden();
    ASSERT_TRUE(m_meldungen->enthaelt(QStringLiteral("Der Dienstnehmer wurde bereits abgerechnet!")));
    m_meldungen->leeren();
    EXPECT_EQ(f->z.mTageImJahr, 274);
    seite(2);
    ASSERT_EQ(f->tabAbr->currentIndex(), 2) << meldungen().toStdString();
    EXPECT_EQ(seitenbild(), U("1.800,00|2.700,00|3.500,00|*** UZ wird automatisch abgerechnet *** "));
    EXPECT_EQ(text("txtUZ"), U("2.021,31"));

    auto* uz = f->findChild<OrvTextBox*>(QStringLiteral("txtUZ"));
    QTest::mouseDClick(uz->Text1(), Qt::LeftButton);
    warten();
    EXPECT_EQ(automatisch()->text(), U("Durchschnittsbezug: 2.700,00, Tage: 274"));
    EXPECT_TRUE(automatisch()->isVisibleTo(f));
    EXPECT_EQ(basLohn::ZahlAusText(uz->Text1()->angezeigterText()), 2021.31);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
}

} // namespace

namespace {

// Where no bonus is paid, the page's note names none: the general note, never the window's own
// caption that names the holiday bonus.
struct OhneBonusFall {
    const char* name;
    std::vector<int> gespeichert;  // months stored through the window first
    QDate austritt;                // entered after them (invalid: none)
    int monat;
};
void PrintTo(const OhneBonusFall& f, std::ostream* os) { *os << f.name; }

class SZSeiteOhneBonus : public SZSeiteTest, public ::testing::WithParamInterface<OhneBonusFall> {};

TEST_P(SZSeiteOhneBonus, HinweisNenntKeineZahlung)
{
    const OhneBonusFall& p = GetParam();
    for (int m : p.gespeichert) {
        speichern(m, 2500);
        if (HasFatalFailure())
            return;
    }
    if (p.austritt.isValid())
        austritt(p.austritt);
    periode(p.monat);
    gehalt(2500);
    frmAbrechnung* f = laden();
    ASSERT_FALSE(HasFailure());
    seite(2);
    ASSERT_EQ(f->tabAbr->currentIndex(), 2) << meldungen().toStdString();
    EXPECT_TRUE(automatisch()->isVisibleTo(f));
    EXPECT_EQ(automatisch()->text(), U("*** UZ/WR werden automatisch abgerechnet *** "));
    EXPECT_EQ(text("txtUZ"), QString());
    m_meldungen->leeren();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SZSeiteOhneBonus,
    ::testing::Values(OhneBonusFall{"Austrittsmonat", {8}, QDate(2008, 9, 30), 9},
                      OhneBonusFall{"DezemberNachDemWeihnachtsgeld", {10, 11}, QDate(), 12}),
    [](const auto& i) { return std::string(i.param.name); });

// The re-roll list of a loaded employee has its first month selected and at the top.
TEST_F(SZSeiteTest, AufrollungslisteNachDemLadenAufZeile1)
{
    speichern(8, 2500);
    if (HasFatalFailure())
        return;
    periode(9);
    gehalt(2500);
    frmAbrechnung* f = laden();
    auto* gitter = f->findChild<vb::FlexGrid*>(QStringLiteral("fgrAufrollung"));
    ASSERT_NE(gitter, nullptr);
    ASSERT_GT(gitter->Rows(), 1);
    EXPECT_EQ(gitter->Row(), 1);
    EXPECT_EQ(gitter->TopRow(), 1);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
}

// "Lohn/Gehalt" above its ceiling, a click on the page "SZ" and "2041" typed for the holiday bonus:
// the page that computes says in a message that the salary is not taken and puts the focus back
// at its end; the "2041" stands behind the refused amount, which stays refused, and the run never
// takes 2041 (or anything else) as the salary.
TEST_F(SZSeiteTest, GehaltUeberDerGrenzeWirdNieZumBetragDerNaechstenTasten)
{
    periode(12);
    gehalt(2500);
    frmAbrechnung* f = laden();
    ASSERT_FALSE(HasFailure());
    auto* gehaltFeld = f->findChild<OrvTextBox*>(QStringLiteral("txtGehalt"));
    ASSERT_NE(gehaltFeld, nullptr);
    gehaltFeld->Text1()->setFocus(Qt::TabFocusReason);
    gehaltFeld->Text1()->selectAll();
    QTest::keyClicks(gehaltFeld->Text1(), QStringLiteral("1.000.000,00"));
    warten();
    ASSERT_TRUE(gehaltFeld->TasteVerweigert());
    seite(2);
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{U("Das Feld 'Lohn/Gehalt' nimmt \"1.000.000,00\" nicht an: Der Betrag 1.000.000,00 ist zu hoch "
                            "(höchstens 999.999,99).")});
    m_meldungen->leeren();
    ASSERT_EQ(QApplication::focusWidget(), gehaltFeld->Text1());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2041"));
    warten();
    EXPECT_EQ(gehaltFeld->Text1()->angezeigterText(), QStringLiteral("1.000.000,002041"));
    EXPECT_TRUE(gehaltFeld->TasteVerweigert());
    EXPECT_TRUE(OrvTextBox::Markiert(gehaltFeld));
    // The result page refuses as well: nothing is computed from it.
    seite(4);
    EXPECT_NE(f->tabAbr->currentIndex(), 4);
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_NE(f->z.Monat().Gehalt, 2041);
    EXPECT_EQ(gespeichert(12, "BruttoLfd"), 0);
}

} // namespace
