// What a handler may read of a field: the field's own text only when the field takes it, by the
// key filter's amount types and limits and by the input field's amount format; a refused text is no
// amount, and an action that reads it names the field in a message and points at it (its page, the
// focus at the end of its text).
#include "Hinweisfenster.h"
#include "ModalerKasten.h"
#include "OrvTest.h"
#include "Formulare/Feldwert.h"
#include "Formulare/OrvFormular.h"
#include "Formulare/basNET.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

struct Fall {
    const char* name;
    const char* tag;   // key-filter type of the field ("" none)
    int format;        // the input field's format
    double max;        // its MaxValue (0 none)
    const char* text;  // the text as it stands in the field
    bool angenommen;
    double betrag;     // when taken
    const char* grund; // a part of the reason when refused
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class FeldwertTabelle : public orvtest::OrvTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(FeldwertTabelle, NurWasDasFeldNimmtIstEinBetrag)
{
    const Fall& c = GetParam();
    OrvTextBox feld;
    feld.setCaption(QStringLiteral("lfd.Abrechn."));
    feld.setEingabeFormat(c.format);
    if (c.max > 0)
        feld.setMaxValue(c.max);
    feld.setProperty("Tag", QString::fromUtf8(c.tag));
    feld.setMaxLength(20);
    basNET::FilterEinhaengen(&feld);
    // Set as the keys left it: the inner text, not through the format's conversion.
    feld.Text1()->setText(QString::fromUtf8(c.text));
    EXPECT_EQ(Feldwert::Angenommen(&feld), c.angenommen) << Feldwert::Grund(&feld).toStdString();
    EXPECT_EQ(Feldwert::Angenommen(feld.Text1()), c.angenommen) << "the inner text box stands for its field";
    const std::optional<double> b = Feldwert::Betrag(&feld);
    if (c.angenommen) {
        ASSERT_TRUE(b.has_value());
        EXPECT_DOUBLE_EQ(*b, c.betrag);
        EXPECT_TRUE(Feldwert::Grund(&feld).isEmpty());
    } else {
        EXPECT_FALSE(b.has_value());
        EXPECT_TRUE(Feldwert::Grund(&feld).contains(QString::fromUtf8(c.grund))) << Feldwert::Grund(&feld).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Felder, FeldwertTabelle,
    ::testing::Values(
        Fall{"BetragMitTausenderpunkt", "B8+", vbEingabeNormal, 0, "1.952,39", true, 1952.39, ""},
        Fall{"DreiTausendHundert", "B8+", vbEingabeNormal, 0, "3.100", true, 3100, ""},
        Fall{"Leer", "B8+", vbEingabeNormal, 0, "", true, 0, ""},
        Fall{"AbgeschnittenNachVerweigerterTaste", "B8+", vbEingabeNormal, 0, "1.000.00", false, 0,
             "\"1.000.00\" ist kein Betrag"},
        Fall{"UeberDerGrenzeDesTyps", "B8+", vbEingabeNormal, 0, "1.000.000,00", false, 0, "höchstens 999.999,99"},
        Fall{"GrenzeZaehltNurDasGanze", "B999", vbEingabeNormal, 0, "999,50", true, 999.5, ""},
        Fall{"KommaInDerMitte", "", vbEingabeBetraege, 999999, "1.9,52", false, 0, "ist kein Betrag"},
        Fall{"FeldformatBetrag", "", vbEingabeBetraege, 999999, "1.952,39", true, 1952.39, ""},
        Fall{"UeberMaxValue", "", vbEingabeBetraege, 999999, "1000000", false, 0, "höchstens 999.999,00"},
        Fall{"TextfeldOhneBetrag", "G", vbEingabeNormal, 0, "A1", true, 0, ""}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// A window with a field on a second page and its help pane.
class frmFelder : public OrvFormular {
public:
    frmFelder()
    {
        setProperty("Tag", QStringLiteral("7000<8925<#8000<10000<#"));
        auto* layout = new QVBoxLayout(this);
        reiter = new QTabWidget(this);
        auto* seite1 = new QWidget;
        auto* seite2 = new QWidget;
        auto* l1 = new QVBoxLayout(seite1);
        auto* l2 = new QVBoxLayout(seite2);
        erstes = new OrvTextBox;
        erstes->setObjectName(QStringLiteral("txtErstes"));
        erstes->setCaption(QStringLiteral("Erstes"));
        l1->addWidget(erstes);
        betrag = new OrvTextBox;
        betrag->setObjectName(QStringLiteral("txtBetrag"));
        betrag->setCaption(QStringLiteral("Betrag"));
        betrag->setProperty("Tag", QStringLiteral("B8+"));
        basNET::FilterEinhaengen(betrag);
        l2->addWidget(betrag);
        zeile = new QLineEdit;
        zeile->setObjectName(QStringLiteral("txtZeile"));
        zeile->setProperty("Tag", QStringLiteral("B"));
        basNET::FilterEinhaengen(zeile);
        auto* beschriftung = new QLabel(QStringLiteral("&Zeile"));
        beschriftung->setBuddy(zeile);
        l2->addWidget(beschriftung);
        l2->addWidget(zeile);
        reiter->addTab(seite1, QStringLiteral("Eins"));
        reiter->addTab(seite2, QStringLiteral("Zwei"));
        layout->addWidget(reiter);
        HilfeboxAnlegen();
        Einrichten();
    }
    QTabWidget* reiter = nullptr;
    OrvTextBox* erstes = nullptr;
    OrvTextBox* betrag = nullptr;
    QLineEdit* zeile = nullptr;
};

class FeldwertTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        f = std::make_unique<frmFelder>();
        f->resize(600, 500);
        box = orvtest::AktivZeigen(f.get());
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override
    {
        f.reset();
        OrvTest::TearDown();
    }
    std::unique_ptr<frmFelder> f;
    QTextEdit* box = nullptr;
};

// An action reading a refused field does not start: a message names the field, its text and why,
// then the field's page comes to the front with the focus at the end of its text (keys typed on do
// not type it over).
TEST_F(FeldwertTest, EineAktionNenntDasFeldDasSeinenTextNichtNimmt)
{
    f->betrag->Text1()->setText(QStringLiteral("1.000.00"));
    f->erstes->setFocus();
    ASSERT_EQ(f->reiter->currentIndex(), 0);
    EXPECT_FALSE(Feldwert::Pruefen(f->betrag));
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{QStringLiteral("Das Feld 'Betrag' nimmt \"1.000.00\" nicht an: \"1.000.00\" ist kein Betrag. Bitte geben Sie "
                                         "den Betrag z. B. als 1.952,39 oder 1952,39 ein (Tausenderpunkte nur vor Gruppen von drei "
                                         "Ziffern, höchstens zwei Kommastellen).")});
    EXPECT_EQ(m_meldungen->meldungen().front().buttons(), vb::vbOKOnly) << "no button a typed key could press";
    EXPECT_EQ(f->reiter->currentIndex(), 1);
    EXPECT_TRUE(orvtest::FokusNachKasten(f->betrag->Text1()));
    EXPECT_FALSE(f->betrag->Text1()->hasSelectedText());
    EXPECT_EQ(f->betrag->Text1()->cursorPosition(), 8);
    EXPECT_EQ(f->betrag->Text1()->angezeigterText(), QStringLiteral("1.000.00")) << "the text stays as typed";
    m_meldungen->leeren();

    // Every field of the window: the first refused one, here the standard text box by its label.
    f->betrag->Text1()->setText(QStringLiteral("1.952,39"));
    f->zeile->setFocus();
    QTest::keyClicks(f->zeile, QStringLiteral("1,952.39"));
    EXPECT_EQ(f->zeile->text(), QStringLiteral("1,952.39"));
    EXPECT_TRUE(OrvTextBox::Markiert(f->zeile));
    f->reiter->setCurrentIndex(0);
    EXPECT_FALSE(Feldwert::AllePruefen(f.get()));
    EXPECT_TRUE(orvtest::FokusNachKasten(f->zeile));
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Das Feld 'Zeile' nimmt \"1,952.39\" nicht an: \"1,952.39\" ist kein Betrag "
                                                     "in deutscher Schreibweise")))
        << m_meldungen->texte().join(u'|').toStdString();
    f->zeile->selectAll();
    QTest::keyClicks(f->zeile, QStringLiteral("1.952,39"));
    EXPECT_FALSE(OrvTextBox::Markiert(f->zeile));
    EXPECT_TRUE(Feldwert::AllePruefen(f.get()));
    EXPECT_TRUE(Feldwert::Pruefen(f->betrag));
}

// Leaving a field whose text it does not take: the focus goes where it is sent, the field keeps
// its text, marked.
TEST_F(FeldwertTest, VerlassenLaesstDenFokusGehen)
{
    f->reiter->setCurrentIndex(1);
    f->betrag->Text1()->setFocus();
    QTest::keyClicks(f->betrag->Text1(), QStringLiteral("1000000"));
    f->zeile->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(f->zeile->hasFocus());
    EXPECT_EQ(f->betrag->Text1()->angezeigterText(), QStringLiteral("1000000"));
    EXPECT_TRUE(OrvTextBox::Markiert(f->betrag));
    EXPECT_TRUE(Feldwert::Grund(f->betrag).contains(QStringLiteral("höchstens 999.999,99"))) << Feldwert::Grund(f->betrag).toStdString();
}

} // namespace
