// The data processor's window through its controls: the switch, the zero filling on leaving a
// field, the checks with their focus, the save that closes, and Escape.
#include "../AdminTestbasis.h"
#include "Sperrbeobachter.h"
#include "ModalerKasten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "admin/Fenster/frmDatenverarbeiter.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace admintest;

namespace {

// Fixture for the tests below. Each of them opens the window through oeffnen(), works its controls
// with simulated keys and clicks, and then checks the messages, the lock counts and the global
// switch value.
class frmDatenverarbeiterTest : public AdminTest {
protected:
    // Builds a new window each time and drops the previous one, so after a second call the fields
    // show what was stored, not what was left in the old widgets. Pointers from feld() or
    // schalter() are invalid after that.
    frmDatenverarbeiter* oeffnen()
    {
        m_sperre.merken();
        // Has to be set before the window is constructed from m_dienste. The counter shows how
        // often a save asked for the main window to be adjusted.
        m_dienste.hauptfensterAnpassen = [this] { ++m_angepasst; };
        m_f = std::make_unique<frmDatenverarbeiter>(m_dienste);
        m_f->show();
        QApplication::setActiveWindow(m_f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_f.get()));
        return m_f.get();
    }
    // EXPECT_NE reports a wrong name but does not stop the test, so the caller would go on with a
    // null pointer.
    OrvTextBox* feld(const char* name) const
    {
        auto* f = m_f->findChild<OrvTextBox*>(QString::fromUtf8(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    QCheckBox* schalter() const { return m_f->findChild<QCheckBox*>(QStringLiteral("chkJaNein")); }
    // The keys go to the inner line edit. Moving the focus here also leaves the field filled
    // before, which triggers its zero filling.
    void tippen(const char* name, const QString& text)
    {
        OrvTextBox* f = feld(name);
        f->setFocus();
        QTest::keyClicks(f->Text1(), text);
    }
    // Expects a window whose switch is off: the click toggles, so a second call would turn it off
    // and disable the fields again.
    void ausfuellen()
    {
        // A check box reacts only on its indicator and label, so the click goes near the left
        // edge; the centre of a wide box could miss.
        QTest::mouseClick(schalter(), Qt::LeftButton, {}, QPoint(5, schalter()->height() / 2));
        tippen("txtFirmenwortlaut", QStringLiteral("kanzlei Berger"));
        tippen("txtPLZ", QStringLiteral("1010"));
        tippen("txtOrt", QStringLiteral("Wien"));
        tippen("txtTelefon", QStringLiteral("01 234"));
        tippen("txtFinanzamtnummer", QStringLiteral("7"));
        tippen("txtSteuernummer", QStringLiteral("100"));
        tippen("txtDVR", QStringLiteral("123"));
        // Leaves txtDVR, the last field typed into, so that it is filled with zeros too.
        feld("txtFirmenwortlaut")->setFocus();
    }
    void speichern() { QTest::mouseClick(m_f->findChild<QPushButton*>(QStringLiteral("cmdSpeichern")), Qt::LeftButton); }

    DatenverarbeiterDienste m_dienste;
    std::unique_ptr<frmDatenverarbeiter> m_f;
    orvtest::Sperrbeobachter m_sperre;
    int m_angepasst = 0;
};

} // namespace

TEST_F(frmDatenverarbeiterTest, EingebenSpeichernUndWiederAnzeigen)
{
    oeffnen();
    EXPECT_FALSE(m_f->findChild<QGroupBox*>(QStringLiteral("fraGrunddaten"))->isEnabled());
    ausfuellen();
    EXPECT_TRUE(m_f->findChild<QGroupBox*>(QStringLiteral("fraGrunddaten"))->isEnabled());
    // Leaving a number field fills it with zeros; the first letter of a name is a capital.
    EXPECT_EQ(feld("txtFinanzamtnummer")->txtText(), QStringLiteral("07"));
    // The width depends on the field: 7 becomes 07 with two digits, while 100 gets four zeros to
    // reach seven.
    EXPECT_EQ(feld("txtSteuernummer")->txtText(), QStringLiteral("0000100"));
    EXPECT_EQ(feld("txtDVR")->txtText(), QStringLiteral("0000123"));
    EXPECT_EQ(feld("txtFirmenwortlaut")->txtText(), QStringLiteral("Kanzlei Berger"));

    speichern();
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_FALSE(m_f->isVisible());
    EXPECT_EQ(m_sperre.gesperrt(), 1);
    EXPECT_EQ(m_sperre.freigegeben(), 1);
    EXPECT_EQ(m_angepasst, 1);
    // On is held as -1, not 1, so compare with -1 or test for non-zero.
    EXPECT_EQ(gDatenverarbeiterAktiv, -1);

    oeffnen();
    EXPECT_TRUE(schalter()->isChecked());
    EXPECT_EQ(feld("txtFirmenwortlaut")->txtText(), QStringLiteral("Kanzlei Berger"));
    EXPECT_EQ(feld("txtDVR")->txtText(), QStringLiteral("0000123"));
    EXPECT_EQ(feld("txtSteuernummer")->txtText(), QStringLiteral("0000100"));
    EXPECT_EQ(feld("txtFinanzamtnummer")->txtText(), QStringLiteral("07"));

    // Switched off and saved: the record is emptied; the next opening shows it off and disabled.
    QTest::mouseClick(schalter(), Qt::LeftButton, {}, QPoint(5, schalter()->height() / 2));
    speichern();
    EXPECT_EQ(gDatenverarbeiterAktiv, 0);
    oeffnen();
    EXPECT_FALSE(schalter()->isChecked());
    EXPECT_FALSE(m_f->findChild<QGroupBox*>(QStringLiteral("fraGrunddaten"))->isEnabled());
}

TEST_F(frmDatenverarbeiterTest, FehlgeschlageneKontrolleLaesstFensterUndFokusImFeld)
{
    oeffnen();
    ausfuellen();
    // Three digits are refused where 1010 passes, and the message is the same as for a missing
    // code.
    feld("txtPLZ")->setText(QStringLiteral("999"));
    speichern();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("PLZ fehlt")});
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    EXPECT_TRUE(m_f->isVisible());
    // The focus sits on the line edit inside the field, so the test asks for an ancestor instead
    // of comparing the field itself.
    EXPECT_TRUE(feld("txtPLZ")->isAncestorOf(orvtest::FokusfeldNachKasten()));
    // The checks run before the lock is requested, so a refused entry never takes it.
    EXPECT_EQ(m_sperre.gesperrt(), 0);
    EXPECT_EQ(gDatenverarbeiterAktiv, 0);
}

TEST_F(frmDatenverarbeiterTest, VerweigerteSperreSchreibtNichts)
{
    // Set on the class, not on m_sperre, and before the window opens, so the save meets the
    // refusal.
    orvtest::Sperrbeobachter::verweigern(true);
    oeffnen();
    ausfuellen();
    speichern();
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8(basSubAllg::kOrdnerBelegt)));
    EXPECT_TRUE(m_f->isVisible());
    EXPECT_EQ(gDatenverarbeiterAktiv, 0);
    // Counts the rows in the table itself, because the unchanged global alone would not prove that
    // nothing was written.
    Datenbank db(gVerbindungAllgemeinDB);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Datenverarbeiter\"")).toInt(), 0);
}

TEST_F(frmDatenverarbeiterTest, EscapeFuehrtZumNamenDannSchliesstEs)
{
    oeffnen();
    ausfuellen();
    feld("txtOrt")->setFocus();
    QTest::keyClick(feld("txtOrt")->Text1(), Qt::Key_Escape);
    EXPECT_TRUE(m_f->isVisible());
    EXPECT_TRUE(feld("txtFirmenwortlaut")->isAncestorOf(QApplication::focusWidget()));
    // The same key closes the window only once the name field has the focus; the entries are
    // dropped without a question.
    QTest::keyClick(feld("txtFirmenwortlaut")->Text1(), Qt::Key_Escape);
    EXPECT_FALSE(m_f->isVisible());
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}
