// Nothing writes over a text a field refuses: the program's setText on an input field, or on a
// standard text box with its field type, while the field refuses sets off the trap as a read does,
// but inside a whole record's load or clearing (Feldfalle::GanzerSatz). A box's click that would
// write over it goes back, an option box to the option chosen before.
#include "OrvTest.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basNET.h"
#include "Steuerelemente/OrvTextBox.h"
#include "platform/Feldfalle.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

QStringList* gAusgeloest = nullptr;

class FeldschreibenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gAusgeloest = &m_ausgeloest;
        m_vorher = Feldfalle::Setzen([](const QString& feld, const QString&) {
            if (gAusgeloest)
                *gAusgeloest << feld;
        });
        m_schreibfalleVorher = Feldfalle::SchreibfalleScharf(true);
    }
    void TearDown() override
    {
        Feldfalle::SchreibfalleScharf(m_schreibfalleVorher);
        Feldfalle::Setzen(m_vorher);
        gAusgeloest = nullptr;
        OrvTest::TearDown();
    }
    QStringList m_ausgeloest;
    Feldfalle::Ausloeser m_vorher = nullptr;
    bool m_schreibfalleVorher = false;
};

// The input field: its own refusal and the window's, each written over by the program.
TEST_F(FeldschreibenTest, SetTextUeberEinemVerweigertenFeldLoestDieFalleAus)
{
    OrvTextBox feld;
    feld.setObjectName(QStringLiteral("txtBetrag"));
    feld.setCaption(QStringLiteral("Betrag"));
    feld.setEingabeFormat(vbEingabeBetraege);
    feld.setText(QStringLiteral("1,00"));
    feld.setText(QStringLiteral("2,00"));
    EXPECT_TRUE(m_ausgeloest.isEmpty()) << "a text the field takes is written freely";

    feld.Text1()->setText(QStringLiteral("3O00"));  // as the keys leave it
    ASSERT_FALSE(Feldwert::Angenommen(&feld));
    feld.setText(QString());
    EXPECT_EQ(m_ausgeloest, QStringList{QStringLiteral("txtBetrag")});

    m_ausgeloest.clear();
    feld.Text1()->setText(QStringLiteral("1.952,39"));
    feld.FensterVerweigern(QStringLiteral("Der Betrag ist zu hoch."));
    feld.setText(QStringLiteral("1,00"));
    EXPECT_EQ(m_ausgeloest, QStringList{QStringLiteral("txtBetrag")}) << "the window's refusal counts the same";
}

// A whole record loaded or emptied by design writes every field, refused or not, without the trap;
// once it is closed the trap is armed again.
TEST_F(FeldschreibenTest, GanzerSatzSchreibtOhneFalle)
{
    OrvTextBox feld;
    feld.setObjectName(QStringLiteral("txtMonat"));
    feld.setEingabeFormat(vbEingabeNurZiffern);
    feld.Text1()->setText(QStringLiteral("1O"));
    ASSERT_FALSE(Feldwert::Angenommen(&feld));
    {
        const Feldfalle::GanzerSatz laden("the test loads another record");
        feld.setText(QStringLiteral("3"));
    }
    EXPECT_TRUE(m_ausgeloest.isEmpty());
    EXPECT_EQ(feld.Text1()->angezeigterText(), QStringLiteral("3"));
    EXPECT_TRUE(Feldwert::Angenommen(&feld));
    feld.Text1()->setText(QStringLiteral("1O"));
    feld.setText(QStringLiteral("4"));
    EXPECT_EQ(m_ausgeloest, QStringList{QStringLiteral("txtMonat")});
}

// A standard text box with its field type: the clerk's refused keys, then the program's write.
TEST_F(FeldschreibenTest, StandardtextfeldMitFeldtyp)
{
    QLineEdit zeile;
    zeile.setObjectName(QStringLiteral("txtStunden"));
    zeile.setProperty("Tag", QStringLiteral("B"));
    basNET::FilterEinhaengen(&zeile);
    zeile.setText(QStringLiteral("5,00"));
    QTest::keyClicks(&zeile, QStringLiteral("O"));
    ASSERT_FALSE(Feldwert::Angenommen(&zeile)) << zeile.text().toStdString();
    {
        const Feldfalle::GanzerSatz leeren("the test empties the window");
        zeile.setText(QString());
    }
    EXPECT_TRUE(m_ausgeloest.isEmpty());
    QTest::keyClicks(&zeile, QStringLiteral("3O"));
    ASSERT_FALSE(Feldwert::Angenommen(&zeile));
    zeile.setText(QStringLiteral("1,00"));
    EXPECT_EQ(m_ausgeloest, QStringList{QStringLiteral("txtStunden")});
}

// A box or option whose handler would write the field goes back, named by one message; inside a
// whole record's load it answers yes (the load sets its boxes as stored).
TEST_F(FeldschreibenTest, KlickPruefenNimmtDenKlickZurueck)
{
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* feld = new OrvTextBox(&fenster);
    feld->setObjectName(QStringLiteral("txtTage"));
    feld->setCaption(QStringLiteral("Tage"));
    feld->setEingabeFormat(vbEingabeNurZiffern);
    auto* kaestchen = new QCheckBox(QStringLiteral("fallweise"), &fenster);
    QRadioButton* optionen[3];
    for (auto*& o : optionen) {
        o = new QRadioButton(&fenster);
        Feldwert::OptionMerken(o);
        layout->addWidget(o);
    }
    layout->addWidget(feld);
    layout->addWidget(kaestchen);
    optionen[1]->setChecked(true);
    int geschrieben = 0;
    const auto handler = [&](QAbstractButton* k) {
        if (Feldwert::KlickPruefen(k, {feld}))
            ++geschrieben;
    };
    QObject::connect(kaestchen, &QCheckBox::clicked, [&] { handler(kaestchen); });
    for (QRadioButton* o : optionen)
        QObject::connect(o, &QRadioButton::clicked, [&, o] { handler(o); });
    feld->Text1()->setText(QStringLiteral("1O"));

    kaestchen->click();
    EXPECT_FALSE(kaestchen->isChecked());
    optionen[2]->click();
    EXPECT_TRUE(optionen[1]->isChecked()) << "the option chosen before";
    EXPECT_FALSE(optionen[2]->isChecked());
    EXPECT_EQ(geschrieben, 0);
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    for (const auto& m : m_meldungen->meldungen())
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Das Feld 'Tage' nimmt \"1O\" nicht an"))) << m.text.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(feld->Text1()->angezeigterText(), QStringLiteral("1O"));

    {
        const Feldfalle::GanzerSatz laden("the test loads a record");
        kaestchen->click();
    }
    EXPECT_TRUE(kaestchen->isChecked());
    EXPECT_EQ(geschrieben, 1);
    EXPECT_TRUE(m_ausgeloest.isEmpty());
}

} // namespace
