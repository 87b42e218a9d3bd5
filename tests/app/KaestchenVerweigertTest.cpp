// A check or option box whose handler writes, greys or hides an input field does nothing while that
// field stands refused: pressed as the clerk presses it, the box goes back to its state before, one
// message names the field and its text, and the text stays as typed, refused, neither greyed nor
// hidden. One row per box, in several windows; the trap of the test build fails a row whose box
// writes over the refused text.
#include "Rundgang.h"

#include "Formulare/Feldwert.h"

#include <QCheckBox>
#include <QRadioButton>

#include <algorithm>

namespace {

using namespace rundgang;

QString U(const char* s) { return QString::fromUtf8(s); }

struct Kaestchenfall {
    const char* name;
    const char* fenster;
    const char* kaestchen;
    const char* feld;
    const char* text;      // typed into the field: it refuses it
    const char* vorher;    // a box or option pressed first, so that the field is open (or nullptr)
};
void PrintTo(const Kaestchenfall& f, std::ostream* os) { *os << f.name; }

const Kaestchenfall kFaelle[] = {
    {"Firma_ZweiteGemeinde", "frmFirmenstammdaten", "chkGemeinde2", "txtGemeindekennziffer", "7O101", nullptr},
    {"NettoBrutto_Alleinverdiener", "frmNettoBrutto", "chkSteuern", "txtAnzahlKinder", "1O", "chkSteuern"},
    // The apprentices' box unticks the change of an account and greys its fields.
    {"Gemeindebemessungen_Lehrlinge", "frmBemessungenGemeinde", "chkLehrlinge", "txtAufPLZ", "1O1O", "chkAbändern"},
    // The times window's day and line fields open only with an employee chosen from its list and a
    // line typed: its boxes are pressed in frmZeitenTest.KaestchenLaesstDenVerweigertenTextStehen.
    {"Krankenscheine_Urlaub", "frmKrankenscheine", "chkU0", "txtUrlaubskrankenscheinVon", "5.3x", "chkU0"},
    {"MonatJahrBetrieb_Jahr", "frmMonatJahrBetrieb", "chkJahr", "txtBetrieb", "1O", nullptr},
};

class KaestchenVerweigertTest : public Rundgangbasis, public testing::WithParamInterface<Kaestchenfall> {
protected:
    static void druecken(QAbstractButton* k)
    {
        QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(std::min(8, k->width() / 2), k->height() / 2));
        warten();
    }
};

TEST_P(KaestchenVerweigertTest, KaestchenLaesstDenVerweigertenTextStehen)
{
    const Kaestchenfall& fall = GetParam();
    hauptfensterOeffnen();
    QWidget* w = oeffnen(U(fall.fenster));
    ASSERT_NE(w, nullptr) << fall.fenster;
    auto* feld = w->findChild<OrvTextBox*>(U(fall.feld));
    auto* kaestchen = w->findChild<QAbstractButton*>(U(fall.kaestchen));
    ASSERT_NE(feld, nullptr) << fall.feld;
    ASSERT_NE(kaestchen, nullptr) << fall.kaestchen;
    if (fall.vorher) {
        auto* vorher = w->findChild<QAbstractButton*>(U(fall.vorher));
        ASSERT_NE(vorher, nullptr) << fall.vorher;
        seitenNachVorn(w, vorher, true);
        druecken(vorher);
    }
    seitenNachVorn(w, feld, false);
    ASSERT_TRUE(feld->Text1()->isEnabled()) << "the field is open before the box is pressed";
    feld->Text1()->setFocus(Qt::TabFocusReason);
    warten();
    feld->Text1()->selectAll();
    QTest::keyClicks(feld->Text1(), U(fall.text));
    warten();
    ASSERT_FALSE(Feldwert::Grund(feld).isEmpty()) << feld->Text1()->angezeigterText().toStdString();
    seitenNachVorn(w, kaestchen, false);
    ASSERT_TRUE(sichtbarUndFrei(kaestchen));
    const bool an = kaestchen->isChecked();
    const bool offen = feld->Text1()->isEnabled();
    m_texte.clear();

    druecken(kaestchen);

    EXPECT_EQ(kaestchen->isChecked(), an) << "the box goes back";
    EXPECT_EQ(feld->Text1()->angezeigterText(), U(fall.text)) << "the typed text stands";
    EXPECT_FALSE(Feldwert::Grund(feld).isEmpty()) << "and stays refused";
    EXPECT_EQ(feld->Text1()->isEnabled(), offen) << "not greyed";
    EXPECT_FALSE(feld->isHidden()) << "not hidden";
    EXPECT_EQ(m_texte.size(), 1) << m_texte.join(u'|').toStdString();
    EXPECT_TRUE(feldwertMeldung(U(fall.text))) << m_texte.join(u'|').toStdString();
    schliessen(w);
}

INSTANTIATE_TEST_SUITE_P(Fenster, KaestchenVerweigertTest, testing::ValuesIn(kFaelle),
                         [](const testing::TestParamInfo<Kaestchenfall>& i) { return std::string(i.param.name); });

} // namespace
