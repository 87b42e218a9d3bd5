// The pay-type window used through its controls as a user would: the list, defining, loading,
// changing the group, deleting, printing; the take-over of examples; a follow-up definition
// composed and saved; the treatment key table; the rights pre-check; a failed write.
#include "OrvTest.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basNET.h"
#include "Testdatenbanken.h"
#include "../Lohnartenzeilen.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Fenster/frmLohnarten.h"
#include "masterdata/Lohnartenkatalog.h"
#include "masterdata/basLohnarten.h"
#include "payroll/basLohnsteuer.h"
#include "platform/Druckflaeche.h"
#include "platform/Feldfalle.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

// Shared ground for the window's tests. SetUp builds a fresh database, fills the global pay-type
// arrays from it and opens the window on top; the helpers then reach the controls by object name
// and drive them with focus changes, keys and grid signals. Message boxes are answered through
// m_meldungen, whose answer has to be set before the step that raises the box, because the box is
// asked inside that step.
class frmLohnartenTest : public orvtest::OrvTest {
protected:
    // Owned here and released at the start of TearDown. The closing tests still read isVisible()
    // and grid cells after close(), so closing may hide the window but must not delete it.
    std::unique_ptr<frmLohnarten> f;

    // The order counts: database, then the changed row, then the arrays, then the global settings,
    // and the window last, so that its list and labels already show these values when a test
    // begins.
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        {
            // The block ends this connection before the window is built.
            Datenbank db(gVerbindungOrdnerDB);
            // Pay type 5 as stored: group 1 with SV off (a flag set by hand before).
            db.ausfuehren(QStringLiteral("UPDATE \"Lohnarten\" SET \"Bezeichnung\" = 'Prämie', \"Gruppe\" = 1, \"SV\" = 'N', "
                                         "\"Einheit\" = 'Std' WHERE \"LohnartID\" = 5"));
            // The window works from global arrays as well as from the table. Without this load the
            // UPDATE above would stand in the table alone and gLohnartBezeichnung[5] would not
            // read "Prämie", which the failed-write test relies on.
            basLohnarten::LohnartenLaden(db);
        }
        // This amount turns up as "360,00" in the group label, in the group 2 text of the examples
        // and in the treatment key table.
        gFreibetragZulagen[0] = 360;
        gBetrieb = 1;
        // Switches on firm option 1, which makes the composition offer number 63 in its second
        // row.
        gFirmenEinstellungen[1] = QStringLiteral("1");
        // Print settings belong to frmDrucke and not to the window, so they outlast a test;
        // TearDown sets 1 again.
        frmDrucke::NachlaufSetzen(0);
        f = std::make_unique<frmLohnarten>();
        f->show();
        // Qt gives keyboard focus to widgets of the active window. Without this the hasFocus() and
        // focusWidget() checks would fail, and F4, which is sent to the focus widget, would have
        // no receiver.
        QApplication::setActiveWindow(f.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the database directory and the printers it was opened with
        // are still in place.
        f.reset();
        // Drops the callback of the print test. It holds that test's PDF path and would otherwise
        // steer later print jobs there.
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }

    // These finders match both the object name and the widget type, umlauts included
    // ("cmdLöschen"). findChild gives null when either differs, so renaming a control in the
    // window means changing its name here too.
    OrvTextBox* feld(const QString& name) const { return f->findChild<OrvTextBox*>(name); }
    QCheckBox* chk(const QString& name) const { return f->findChild<QCheckBox*>(name); }
    QPushButton* knopf(const QString& name) const { return f->findChild<QPushButton*>(name); }
    vb::FlexGrid* gitter(const QString& name) const { return f->findChild<vb::FlexGrid*>(name); }
    // The follow-up pay types of pay type 70 for six months, composed on their page.
    void zusammenstellen()
    {
        // Pages by index: 0 the own list, 1 the examples, 2 the follow-up definitions, 3 the
        // treatment key.
        f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->setCurrentIndex(2);
        QApplication::processEvents();
        tippen(QStringLiteral("txtFolgelohnart"), QStringLiteral("70"));
        // Going on to the months leaves the number field, so the check made on leaving the number
        // has already run when the button is pressed.
        tippen(QStringLiteral("txtAnzahlMonate"), QStringLiteral("6"));
        // A failed ASSERT returns from this helper and not from the test that called it. A caller
        // for which the rest makes no sense without a composition can ask HasFatalFailure()
        // afterwards.
        ASSERT_TRUE(knopf(QStringLiteral("cmdZusammenstellen"))->isEnabled());
        knopf(QStringLiteral("cmdZusammenstellen"))->click();
        QApplication::processEvents();
    }
    QLabel* etikett(const QString& name) const { return f->findChild<QLabel*>(name); }
    // The hint pane changes with the control that has the focus, so this reads the hint for the
    // current focus.
    QString hinweis() const { return f->findChild<QTextEdit*>(QStringLiteral("txtKommentar"))->toPlainText(); }

    // Types into a field as a user does: focus, keys, and on to the next control.
    void tippen(const QString& name, const QString& text)
    {
        // Real key events are sent instead of setting the text, because the field judges its text
        // key by key: "60" passes through "6", which is accepted, before the 0 makes it refused.
        // The focus stays in the field at the end. The check on leaving runs when verlassen() or
        // the next tippen() moves it away.
        OrvTextBox* t = feld(name);
        t->Text1()->setFocus();
        // Moving the focus may set off the leaving check of the field before, with a box or a
        // load. That is finished here, before the first key arrives.
        QApplication::processEvents();
        // Select and Backspace empty the field whatever it held, so an empty text passed in leaves
        // it empty. The window sees that empty state on the way to the new text.
        t->Text1()->selectAll();
        QTest::keyClick(t->Text1(), Qt::Key_Backspace);
        QTest::keyClicks(t->Text1(), text);
        QApplication::processEvents();
    }
    // Leaving is nothing but giving the focus to another widget. The target has to be enabled to
    // take it, which is why tests pick a field or grid that is in use at that moment.
    void verlassen(QWidget* ziel)
    {
        ziel->setFocus();
        QApplication::processEvents();
    }
    // Emits the grid's signal directly instead of sending mouse events. DblClick carries no row,
    // so the current row has to be set before it is emitted.
    void doppelklick(vb::FlexGrid* g, int zeile)
    {
        // Focus first, as a mouse click would do it: a field still being edited is left, and its
        // check runs, before the double-click is handled.
        g->setFocus();
        g->setRow(zeile);
        g->setCol(0);
        emit g->DblClick();
        QApplication::processEvents();
    }
    // One list row as eleven texts: number, name, group, the group's description, six J/N flags
    // with SV as the second, and the unit at index 10. orvtest::GespeicherteLohnart gives the
    // table's side in a different order: name at 0, group, the six flags, unit, and the follow-up
    // definition at 9.
    QStringList listenzeile(int n) const
    {
        QStringList r;
        for (int c = 0; c < 11; ++c)
            r << gitter(QStringLiteral("fgrLohnarten"))->TextMatrix(n, c);
        return r;
    }
};

TEST_F(frmLohnartenTest, OeffnetMitDerListeUndNurDerNummer)
{
    EXPECT_EQ(f->windowTitle(), "Lohnarten");
    vb::FlexGrid* g = gitter(QStringLiteral("fgrLohnarten"));
    // Row 0 is the header, so 60 rows hold the pay types 1 to 59 and a row's index equals its
    // pay-type number. doppelklick(..., 5) and listenzeile(5) rest on that.
    ASSERT_EQ(g->Rows(), 60);
    EXPECT_EQ(g->TextMatrix(1, 0), "01");
    EXPECT_EQ(g->TextMatrix(59, 0), "59");
    // A number not in use still has its row, with an empty name.
    EXPECT_EQ(g->TextMatrix(3, 1), "");
    // The single N is the SV flag written in SetUp. The list shows the flags as stored and does
    // not work them out from the group.
    EXPECT_EQ(listenzeile(5), (QStringList{"05", "Prämie", "1", "lohnsteuerpfl. Lohnart", "J", "N", "J", "J", "J", "J", "Std"}));
    EXPECT_TRUE(feld(QStringLiteral("txtLohnart"))->isEnabled());
    // Until a number is given there is nothing the other fields could belong to, so the number
    // field is the one to start with.
    EXPECT_FALSE(feld(QStringLiteral("txtBezeichnung"))->isEnabled());
    EXPECT_FALSE(feld(QStringLiteral("txtGruppe"))->isEnabled());
    EXPECT_FALSE(chk(QStringLiteral("chkSV"))->isEnabled());
    EXPECT_FALSE(knopf(QStringLiteral("cmdSpeichern"))->isEnabled());
    EXPECT_FALSE(knopf(QStringLiteral("cmdLöschen"))->isEnabled());
    // The amount in the text comes from gFreibetragZulagen[0], formatted with a comma and two
    // decimals.
    EXPECT_EQ(etikett(QStringLiteral("lblGruppen"))->text(),
              "Gruppen: 1= lohnst.pfl. Lohnart, 2= lohnst.frei bis 360,00, 3= § 26/§3 Abs.1 Z16b (Diäten, KM-Gelder), 4= "
              "Sonstige (f. DB/DZ/KSt.)");
    EXPECT_EQ(f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->tabText(1), "&Orv-Beispiele");
}

TEST_F(frmLohnartenTest, EineLohnartDefinierenUndSpeichern)
{
    tippen(QStringLiteral("txtLohnart"), QStringLiteral("7"));
    EXPECT_TRUE(hinweis().startsWith(QStringLiteral("Lohnarten können Sie unter den Nummern 1 - 59 erfassen.")));
    // The focus is still in the number field here: the list follows the number while it is typed,
    // not just on leaving.
    EXPECT_EQ(gitter(QStringLiteral("fgrLohnarten"))->Row(), 7);
    tippen(QStringLiteral("txtBezeichnung"), QStringLiteral("fahrtgeld"));
    EXPECT_FALSE(knopf(QStringLiteral("cmdLöschen"))->isEnabled());  // the number is not in use
    // The field raises the first letter by itself, "fahrtgeld" becoming "Fahrtgeld".
    EXPECT_EQ(feld(QStringLiteral("txtBezeichnung"))->txtText(), "Fahrtgeld");
    EXPECT_FALSE(knopf(QStringLiteral("cmdSpeichern"))->isEnabled());  // no group yet
    // Typing a group sets the flags and decides which of them may be changed. Group 4 turns income
    // tax, SV and SZ off, turns DB and the municipal tax on, and locks the SV box.
    tippen(QStringLiteral("txtGruppe"), QStringLiteral("4"));
    EXPECT_FALSE(chk(QStringLiteral("chkLohnsteuer"))->isChecked());
    EXPECT_FALSE(chk(QStringLiteral("chkSV"))->isEnabled());
    EXPECT_TRUE(chk(QStringLiteral("chkDB"))->isChecked());
    EXPECT_TRUE(chk(QStringLiteral("chkKommunalsteuer"))->isChecked());
    EXPECT_FALSE(chk(QStringLiteral("chkSZ"))->isChecked());
    tippen(QStringLiteral("txtEinheit"), QStringLiteral("km"));
    ASSERT_TRUE(knopf(QStringLiteral("cmdSpeichern"))->isEnabled());
    knopf(QStringLiteral("cmdSpeichern"))->click();
    QApplication::processEvents();
    // Reads the table directly. The flags N N J J J N are those group 4 proposed, and the last
    // value, the follow-up definition, stays empty for a new pay type.
    EXPECT_EQ(orvtest::GespeicherteLohnart(7), (QStringList{"Fahrtgeld", "4", "N", "N", "J", "J", "J", "N", "km", ""}));
    EXPECT_EQ(listenzeile(7), (QStringList{"07", "Fahrtgeld", "4", "Lohnart für DB, DZ, KSt.", "N", "N", "J", "J", "J", "N", "km"}));
    // A save has three places to bring into line: the table, the visible list and the global
    // arrays. This is the third.
    EXPECT_EQ(gLohnartBezeichnung[7], "Fahrtgeld");
    // After the save: fields empty, edit controls disabled, the saved row selected.
    EXPECT_EQ(feld(QStringLiteral("txtLohnart"))->txtText(), "");
    EXPECT_FALSE(feld(QStringLiteral("txtBezeichnung"))->isEnabled());
    EXPECT_EQ(gitter(QStringLiteral("fgrLohnarten"))->Row(), 7);
}

TEST_F(frmLohnartenTest, LadenZeigtGespeicherteKennzeichenEinGruppenwechselErsetztSie)
{
    // Loading through the list, where the flags have to come from the stored row. Retyping the
    // group further down is what replaces them by the group's defaults.
    doppelklick(gitter(QStringLiteral("fgrLohnarten")), 5);
    EXPECT_EQ(feld(QStringLiteral("txtLohnart"))->txtText(), "5");
    EXPECT_EQ(feld(QStringLiteral("txtBezeichnung"))->txtText(), "Prämie");
    EXPECT_TRUE(chk(QStringLiteral("chkLohnsteuer"))->isChecked());
    EXPECT_FALSE(chk(QStringLiteral("chkSV"))->isChecked());  // as stored, not the group's default
    // Group 1 fixes the income tax flag, so its box is shown ticked but locked.
    EXPECT_FALSE(chk(QStringLiteral("chkLohnsteuer"))->isEnabled());
    EXPECT_TRUE(knopf(QStringLiteral("cmdLöschen"))->isEnabled());
    tippen(QStringLiteral("txtGruppe"), QStringLiteral("2"));
    EXPECT_FALSE(chk(QStringLiteral("chkLohnsteuer"))->isChecked());
    // Shows that the stored N for SV is gone: the group typed by hand brings its own default, here
    // SV on.
    EXPECT_TRUE(chk(QStringLiteral("chkSV"))->isChecked());
    tippen(QStringLiteral("txtGruppe"), QStringLiteral("3"));
    // Group 3 clears and locks these five. Income tax is not in the loop; the first N of the
    // stored row below covers it.
    for (const char* n : {"chkSV", "chkDB", "chkDZ", "chkKommunalsteuer", "chkSZ"}) {
        EXPECT_FALSE(chk(QLatin1String(n))->isChecked()) << n;
        EXPECT_FALSE(chk(QLatin1String(n))->isEnabled()) << n;
    }
    knopf(QStringLiteral("cmdSpeichern"))->click();
    // The group change touched the group and the flags and nothing else: name and unit "Std" are
    // still those of SetUp.
    EXPECT_EQ(orvtest::GespeicherteLohnart(5), (QStringList{"Prämie", "3", "N", "N", "N", "N", "N", "N", "Std", ""}));
}

TEST_F(frmLohnartenTest, LoeschenLeertDieZeileUndLaesstDieFolgelohnart)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The definition goes into the table without reloading the arrays. A delete that wrote
        // this column back from memory would lose it, and the check on the stored row below would
        // show that.
        db.ausfuehren(QStringLiteral("UPDATE \"Lohnarten\" SET \"Folgelohnarten\" = '60#W#+#3#0#' WHERE \"LohnartID\" = 5"));
    }
    doppelklick(gitter(QStringLiteral("fgrLohnarten")), 5);
    knopf(QStringLiteral("cmdLöschen"))->click();
    QApplication::processEvents();
    // Deleting empties the row instead of removing it, because the list has a fixed row for each
    // number. The group becomes 0, the texts become empty, and the follow-up definition alone
    // survives.
    EXPECT_EQ(orvtest::GespeicherteLohnart(5), (QStringList{"", "0", "", "", "", "", "", "", "", "60#W#+#3#0#"}));
    EXPECT_EQ(listenzeile(5), (QStringList{"05", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(gLohnartBezeichnung[5], "");
}

TEST_F(frmLohnartenTest, EinFehlgeschlagenesSchreibenMeldetEinmalUndLaesstDieZeile)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The SQLite trigger makes an UPDATE of this table fail while reading still works. Loading
        // pay type 5 and looking at its stored row afterwards are therefore not affected.
        db.ausfuehren(QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON \"Lohnarten\" BEGIN SELECT RAISE(ABORT, 'x'); END"));
    }
    doppelklick(gitter(QStringLiteral("fgrLohnarten")), 5);
    tippen(QStringLiteral("txtBezeichnung"), QStringLiteral("Neu"));
    const QStringList vorher{"05", "Prämie", "1", "lohnsteuerpfl. Lohnart", "J", "N", "J", "J", "J", "J", "Std"};
    // The answer is set before the click, because the error box opens and is answered while
    // click() is still running.
    m_meldungen->antworte(vb::vbOK);
    knopf(QStringLiteral("cmdSpeichern"))->click();
    QApplication::processEvents();
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);
    // List, array and table are checked one by one: after a failed write none of the three may run
    // ahead of the others.
    EXPECT_EQ(listenzeile(5), vorher);
    EXPECT_EQ(gLohnartBezeichnung[5], "Prämie");
    EXPECT_EQ(orvtest::GespeicherteLohnart(5).value(0), "Prämie");
    EXPECT_EQ(feld(QStringLiteral("txtBezeichnung"))->txtText(), "Neu");  // kept for another try
}

TEST_F(frmLohnartenTest, BeispielUebernehmen)
{
    auto* tab = f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"));
    tab->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(hinweis().startsWith(QStringLiteral("Doppelklicken Sie auf jene Zeile")));
    vb::FlexGrid* b = gitter(QStringLiteral("fgrBeispiele"));
    // A header and 17 examples, which makes 17 the highest number the take-over accepts.
    ASSERT_EQ(b->Rows(), 18);
    EXPECT_EQ(b->TextMatrix(15, 3), "Lohnart lohnst.frei bis 360,00");
    doppelklick(b, 5);
    // The example number arrives as shown in the grid, with two digits ("05"), whereas a
    // double-click on the own list gives "5".
    EXPECT_EQ(feld(QStringLiteral("txtÜbernehmeLohnart"))->txtText(), "05");
    // The double-click moves on to the target number at once, so that the next keys typed belong
    // to it.
    EXPECT_TRUE(feld(QStringLiteral("txtÜbernehmeAls"))->Text1()->hasFocus());
    // A number already in the own list keeps the button disabled; a free one enables it.
    tippen(QStringLiteral("txtÜbernehmeAls"), QStringLiteral("5"));
    // Pay type 5 is "Prämie" from SetUp, so taking the example over as 5 would replace an existing
    // pay type.
    EXPECT_FALSE(knopf(QStringLiteral("cmdÜbernehmen"))->isEnabled());
    tippen(QStringLiteral("txtÜbernehmeLohnart"), QStringLiteral("15"));
    tippen(QStringLiteral("txtÜbernehmeAls"), QStringLiteral("20"));
    ASSERT_TRUE(knopf(QStringLiteral("cmdÜbernehmen"))->isEnabled());
    knopf(QStringLiteral("cmdÜbernehmen"))->click();
    QApplication::processEvents();
    // The example brings its own flags: SV is N here, although typing group 2 by hand ticks SV.
    EXPECT_EQ(orvtest::GespeicherteLohnart(20), (QStringList{"Schmutzzulage", "2", "N", "N", "J", "J", "J", "J", "", ""}));
    // The first four columns are enough, since the flags were already compared through the stored
    // row.
    EXPECT_EQ(listenzeile(20).mid(0, 4), (QStringList{"20", "Schmutzzulage", "2", "Lohnart lohnst.frei bis 360,00"}));
    EXPECT_EQ(feld(QStringLiteral("txtÜbernehmeLohnart"))->txtText(), "");
    // The target number goes back to disabled with the empty example number. Typing the next
    // example number is what opens it again.
    EXPECT_FALSE(feld(QStringLiteral("txtÜbernehmeAls"))->isEnabled());
    // "Diäten" (3) as 21: group 3 and six "N".
    tippen(QStringLiteral("txtÜbernehmeLohnart"), QStringLiteral("3"));
    tippen(QStringLiteral("txtÜbernehmeAls"), QStringLiteral("21"));
    knopf(QStringLiteral("cmdÜbernehmen"))->click();
    // The second take-over runs directly after the first, without reopening the page, so it also
    // shows that the fields were reset properly.
    EXPECT_EQ(orvtest::GespeicherteLohnart(21), (QStringList{"Diäten", "3", "N", "N", "N", "N", "N", "N", "", ""}));
}

TEST_F(frmLohnartenTest, Beispielnummer18WirdBeimVerlassenAbgelehnt)
{
    f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->setCurrentIndex(1);
    tippen(QStringLiteral("txtÜbernehmeLohnart"), QStringLiteral("17"));
    verlassen(gitter(QStringLiteral("fgrBeispiele")));
    // 17 is the last example and passes without a box, which puts the limit exactly between it and
    // the 18 that follows.
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    tippen(QStringLiteral("txtÜbernehmeLohnart"), QStringLiteral("18"));
    m_meldungen->antworte(vb::vbOK);
    verlassen(gitter(QStringLiteral("fgrBeispiele")));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Sie haben eine unrichtige Lohnart-Nummer eingegeben (von obigen Beispielen bitte ablesen!)")));
    // The number stands as typed, refused, never emptied.
    EXPECT_EQ(feld(QStringLiteral("txtÜbernehmeLohnart"))->Text1()->angezeigterText(), "18");
    // Both digits were accepted while typing; the refusal comes from the check on leaving and has
    // to stay on the field with the text.
    EXPECT_TRUE(basNET::TasteVerweigert(feld(QStringLiteral("txtÜbernehmeLohnart"))));
}

// An example double-clicked while the take-over number refuses its text: the box names the field,
// and the text stands.
TEST_F(frmLohnartenTest, BeispielDoppelklickLaesstVerweigerteNummerStehen)
{
    f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->setCurrentIndex(1);
    QApplication::processEvents();
    // The second character is the letter O, not a zero, so the field refuses the text although it
    // looks like a 10.
    tippen(QStringLiteral("txtÜbernehmeLohnart"), QStringLiteral("1O"));
    ASSERT_TRUE(basNET::TasteVerweigert(feld(QStringLiteral("txtÜbernehmeLohnart"))));
    // Clears what has been collected so far, so that the count below belongs to the double-click
    // alone.
    m_meldungen->leeren();
    doppelklick(gitter(QStringLiteral("fgrBeispiele")), 5);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(QStringLiteral("nimmt \"1O\" nicht an")))
        << m_meldungen->meldungen()[0].text.toStdString();
    // The double-clicked example 5 must not put its "05" over the refused text.
    EXPECT_EQ(feld(QStringLiteral("txtÜbernehmeLohnart"))->Text1()->angezeigterText(), "1O");
    EXPECT_TRUE(basNET::TasteVerweigert(feld(QStringLiteral("txtÜbernehmeLohnart"))));
}

TEST_F(frmLohnartenTest, FolgelohnartFuer70ZusammenstellenUndSpeichern)
{
    f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->setCurrentIndex(2);
    QApplication::processEvents();
    vb::FlexGrid* u = gitter(QStringLiteral("fgrFolgelohnarten"));
    EXPECT_EQ(u->TextMatrix(1, 0), "70");
    EXPECT_EQ(u->TextMatrix(1, 1), "Krankenentgelt Arbeiter");
    tippen(QStringLiteral("txtFolgelohnart"), QStringLiteral("70"));
    tippen(QStringLiteral("txtAnzahlMonate"), QStringLiteral("6"));
    // The label beside the number carries a shorter name than the overview, which adds "Arbeiter".
    EXPECT_EQ(etikett(QStringLiteral("lblBezeichnungFolgelohnart"))->text(), "Krankenentgelt");
    ASSERT_TRUE(knopf(QStringLiteral("cmdZusammenstellen"))->isEnabled());
    knopf(QStringLiteral("cmdZusammenstellen"))->click();
    QApplication::processEvents();
    vb::FlexGrid* la = gitter(QStringLiteral("fgrLA"));
    EXPECT_EQ(la->TextMatrix(2, 0), "63");  // firm option 1 on: the KV wage
    EXPECT_EQ(la->TextMatrix(11, 1), "Prämie");
    // The radio buttons are named with an index in brackets, so the method number used below is
    // that index.
    auto opt = [this](int i) { return f->findChild<QRadioButton*>(QStringLiteral("optBerechnungsart(%1)").arg(i)); };
    EXPECT_EQ(opt(1)->text(), "wie zuvor, jedoch nur bei Regelmäßigkeit (=wenn Lohnart mind. 3x vorkommt)");
    // Picks a row by its number in column 0 rather than by position, because the rows offered
    // depend on settings such as firm option 1. The option is clicked after the row, since it
    // applies to the row selected. A number that is not found is reported as a failure and the
    // test goes on.
    auto waehlen = [&](const char* nummer, int option) {
        for (int r = 1; r < la->Rows(); ++r)
            if (la->TextMatrix(r, 0) == QLatin1String(nummer)) {
                la->setRow(r);
                emit la->Click();
                opt(option)->click();
                return;
            }
        ADD_FAILURE() << nummer;
    };
    waehlen("60", 0);
    waehlen("61", 1);
    waehlen("62", 2);
    EXPECT_FALSE(opt(3)->isEnabled());  // not for 61 and 62
    // The percentage method does not mix with the others.
    m_meldungen->antworte(vb::vbOK);
    // 60 to 62 already use other methods, so choosing option 4 for 63 is turned down with a box.
    waehlen("63", 4);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Sie dürfen nicht 'nach Prozenten' mit anderen Berechnungsarten mischen!")));
    // Row 63 falls back to option 5, and that leaves it out: its number does not appear in the
    // definition saved below.
    EXPECT_TRUE(opt(5)->isChecked());
    knopf(QStringLiteral("cmdSpeichernFolgelohnart"))->click();
    QApplication::processEvents();
    // The parts of the definition are divided by "#". First come the numbers joined, two digits
    // each (60, 61, 62). Then follows one letter for each of them in the same order, W for option
    // 0, R for option 1 and A for option 2. After that comes one sign for each, and then the 6
    // months typed above.
    EXPECT_EQ(orvtest::GespeicherteLohnart(70).value(9), "606162#WRA#+++#6#0#");
    // The arrays reach beyond the 59 pay types of the list: the definition of number 70 is kept in
    // them as well.
    EXPECT_EQ(gLohnartFolgelohnarten[70], "606162#WRA#+++#6#0#");
    // One row is the header alone, the state of the grid with nothing composed.
    EXPECT_EQ(la->Rows(), 1);  // the panel is reset
    EXPECT_EQ(feld(QStringLiteral("txtFolgelohnart"))->txtText(), "");
}

TEST_F(frmLohnartenTest, Nummer71WirdAlsFolgelohnartAbgelehnt)
{
    f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->setCurrentIndex(2);
    tippen(QStringLiteral("txtFolgelohnart"), QStringLiteral("71"));
    m_meldungen->antworte(vb::vbOK);
    // 71 is accepted key by key; the rule on which numbers may have a follow-up definition is
    // applied on leaving the field.
    verlassen(feld(QStringLiteral("txtAnzahlMonate"))->Text1());
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Verwenden Sie bitte Nummern kleiner als 60 oder die Nummern 70, 72 und 73.")));
    // The number stands as typed, refused, never emptied.
    EXPECT_EQ(feld(QStringLiteral("txtFolgelohnart"))->Text1()->angezeigterText(), "71");
    EXPECT_TRUE(basNET::TasteVerweigert(feld(QStringLiteral("txtFolgelohnart"))));
}

// "Zusammenstellen" pressed without leaving the number (the button takes no focus), the number a
// travel-expense pay type's: the window's check runs first, as leaving would. One box in its words,
// nothing composed, the number as typed with the focus in it.
TEST_F(frmLohnartenTest, FolgelohnartOhneVerlassenVorDemZusammenstellen)
{
    // Changed in the array and not in the table, where pay type 5 keeps group 1. The check
    // therefore has to go by the array for the box to appear.
    gLohnartGruppe[5] = 3;
    f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->setCurrentIndex(2);
    QApplication::processEvents();
    // Months first and number last, the reverse of zusammenstellen(), so that the focus is still
    // in the number field when the button is pressed.
    tippen(QStringLiteral("txtAnzahlMonate"), QStringLiteral("6"));
    tippen(QStringLiteral("txtFolgelohnart"), QStringLiteral("5"));
    OrvTextBox* nummer = feld(QStringLiteral("txtFolgelohnart"));
    // The test proves nothing once the number has been left, because the check would have run
    // then. Hence this precondition.
    ASSERT_TRUE(nummer->Text1()->hasFocus());
    auto* zusammenstellen = knopf(QStringLiteral("cmdZusammenstellen"));
    ASSERT_TRUE(zusammenstellen->isEnabled());
    vb::FlexGrid* la = gitter(QStringLiteral("fgrLA"));
    QStringList vorher;
    // Column 0 holds the numbers of the composed rows. Comparing it before and after the click
    // shows whether something was composed.
    for (int r = 1; r < la->Rows(); ++r)
        vorher << la->TextMatrix(r, 0);
    m_meldungen->leeren();
    // click() does not move the focus, so the leaving check has not run yet and the button's own
    // handling has to call for it.
    zusammenstellen->click();
    QApplication::processEvents();
    // The whole list of texts is compared, which also rules out a second box for the same number.
    EXPECT_EQ(m_meldungen->texte(), QStringList{QString::fromUtf8("Lohnarten nach § 26 (=Reisespesen, Diäten etc.) können nicht als "
                                                                 "Folgelohnarten behandelt werden")});
    QStringList nachher;
    for (int r = 1; r < la->Rows(); ++r)
        nachher << la->TextMatrix(r, 0);
    EXPECT_EQ(nachher, vorher) << "nothing composed";
    EXPECT_TRUE(nummer->Text1()->hasFocus());
    EXPECT_EQ(nummer->Text1()->angezeigterText(), "5");
    EXPECT_TRUE(basNET::TasteVerweigert(nummer));
}

TEST_F(frmLohnartenTest, LohnartenschluesselZeigtDieBehandlung)
{
    f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->setCurrentIndex(3);
    QApplication::processEvents();
    vb::FlexGrid* s = gitter(QStringLiteral("fgrLohnartenschlüssel"));
    // A header and 151 entries.
    ASSERT_EQ(s->Rows(), 152);
    // Click carries no row either, so the row is set first. This entry shows the tax-free amount
    // from SetUp in its text.
    s->setRow(40);
    emit s->Click();
    EXPECT_EQ(etikett(QStringLiteral("lblLohnsteuer"))->text(), "frei nach § 68/1 bis 360,00");
    EXPECT_EQ(etikett(QStringLiteral("lblSV(1)"))->text(), "allgem.Beitragsgrundlage");
    s->setRow(96);
    emit s->Click();
    // The labels are filled anew on each click: the income tax text of row 40 must not remain when
    // row 96 has none.
    EXPECT_EQ(etikett(QStringLiteral("lblLohnsteuer"))->text(), "");
    EXPECT_EQ(etikett(QStringLiteral("lblSonstiges"))->text(), "siehe Diäten");
    // The help topic is asked for while the treatment key page is in front.
    EXPECT_EQ(f->HilfeThema(), 5);
}

TEST_F(frmLohnartenTest, DieListeDrucktInEinePdfDatei)
{
    druck::Seitenformat format;
    format.randLinks = format.randOben = format.randRechts = format.randUnten = 4;
    format.papierformat = 9;
    // Registers a printer that exists for the test. The name has to be the same as gDruckername
    // below, by which the window's print job finds it, and TearDown signs it off again.
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Listendrucker"), format);
    gDruckername = QStringLiteral("Listendrucker");
    gFirmenname[1] = QStringLiteral("Muster GmbH");
    const QString pdf = aussen(QStringLiteral("Lohnarten.pdf"));
    // The callback runs later, when the job is set up, so it takes a copy of the path and no
    // reference to it.
    frmDrucke::EinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });
    knopf(QStringLiteral("cmdDrucken"))->click();
    QApplication::processEvents();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    // Reads the finished PDF back as text: "-layout" keeps the columns together and "-" writes to
    // standard output. The pdftotext program has to be installed; if it cannot be started,
    // waitForFinished gives false and the ASSERT below stops the test.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The date in the heading is a fixed text, so it has to come from the test's environment and
    // not from the clock of the machine.
    EXPECT_TRUE(text.contains(QStringLiteral("Lohnartenliste Stand 15.03.2010"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Prämie")));
    EXPECT_EQ(frmDrucke::LetzteNichtGedruckte(), 0);
    f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->setCurrentIndex(1);
    knopf(QStringLiteral("cmdDruckenOrvBeispiele"))->click();
    QApplication::processEvents();
    // The second job is looked up in the pages frmDrucke keeps of its last job, without going
    // through a PDF file. textSuchen gives a null pointer when the text is not on the page.
    EXPECT_NE(frmDrucke::LetzterAuftrag().seiten.at(0).textSuchen(QStringLiteral("Lohnarten Orv-Beispiele")), nullptr);
}

TEST_F(frmLohnartenTest, EscapeFuehrtZurNummerUndSetztDieZusammenstellungZurueck)
{
    // Tab 0: from another field Escape goes to the number field; from there it closes the window.
    tippen(QStringLiteral("txtLohnart"), QStringLiteral("5"));
    // Leaving the number loads pay type 5 and opens the name field, from which Escape is then
    // pressed.
    verlassen(feld(QStringLiteral("txtBezeichnung"))->Text1());
    QTest::keyClick(feld(QStringLiteral("txtBezeichnung"))->Text1(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(feld(QStringLiteral("txtLohnart"))->Text1()->hasFocus());
    // The first Escape only goes back to the number. The window must still be open, since closing
    // is what Escape does from the number field itself.
    EXPECT_TRUE(f->isVisible());

    // Tab 2: Escape in the composition resets the panel; the save button shows the empty hint.
    f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->setCurrentIndex(2);
    tippen(QStringLiteral("txtFolgelohnart"), QStringLiteral("5"));
    tippen(QStringLiteral("txtAnzahlMonate"), QStringLiteral("3"));
    knopf(QStringLiteral("cmdZusammenstellen"))->click();
    QApplication::processEvents();
    // The part that follows needs a composition with at least one row below the header.
    ASSERT_GT(gitter(QStringLiteral("fgrLA"))->Rows(), 1);
    EXPECT_TRUE(hinweis().startsWith(QStringLiteral("Aktivieren Sie bitte jede einzelne Zeile")));  // the grid's hint 9
    knopf(QStringLiteral("cmdSpeichernFolgelohnart"))->setFocus();
    // The hint is replaced with the focus, so the text of the grid must not stay behind when the
    // button has it.
    QApplication::processEvents();
    EXPECT_EQ(hinweis(), "");
    // Switching away and back keeps the composition and puts the focus into its grid.
    f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->setCurrentIndex(0);
    f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->setCurrentIndex(2);
    QApplication::processEvents();
    // On coming back the focus goes to the grid and not to the number, so the work continues where
    // it stopped, and the Escape below meets the grid.
    EXPECT_TRUE(gitter(QStringLiteral("fgrLA"))->hasFocus());
    QTest::keyClick(gitter(QStringLiteral("fgrLA")), Qt::Key_Escape);
    QApplication::processEvents();
    // Here Escape gives up the composition and leaves the window open, unlike Escape in the number
    // field of page 0.
    EXPECT_EQ(gitter(QStringLiteral("fgrLA"))->Rows(), 1);
    EXPECT_EQ(feld(QStringLiteral("txtFolgelohnart"))->txtText(), "");
    EXPECT_TRUE(f->findChild<QGroupBox*>(QStringLiteral("fraFolgelohnartenübersicht"))->isEnabled());
    EXPECT_TRUE(f->isVisible());
}

TEST_F(frmLohnartenTest, VorpruefungVerweigertOhneRechtAufPosition3)
{
    gBenutzer = 2;
    // A 1 at a position takes a right away, counted from 1. "001000" denies the third one, the
    // right to define pay types; "110000" denies the first two and leaves the third, so the second
    // call passes.
    gBenutzerEinstellungen[2] = QStringLiteral("001000");
    QString meldung;
    // Asked without a window object: the check is static and hands its reason back through the
    // text passed in.
    EXPECT_FALSE(frmLohnarten::Vorpruefung(meldung));
    EXPECT_EQ(meldung, "Sie sind nicht berechtigt, Lohnarten festzulegen.");
    gBenutzerEinstellungen[2] = QStringLiteral("110000");
    EXPECT_TRUE(frmLohnarten::Vorpruefung(meldung));
}

// A number the field refuses changes nothing the number decides: the fields stay enabled as they
// were, the list keeps its row, and the save button its state.
TEST_F(frmLohnartenTest, EineVerweigerteNummerLaesstDieFelderWieSieWaren)
{
    tippen(QStringLiteral("txtLohnart"), QStringLiteral("6"));
    ASSERT_TRUE(feld(QStringLiteral("txtBezeichnung"))->isEnabled());
    ASSERT_EQ(gitter(QStringLiteral("fgrLohnarten"))->Row(), 6);
    // The state is noted and compared afterwards, as the point is that it does not change,
    // whichever it is.
    const bool speichern = knopf(QStringLiteral("cmdSpeichern"))->isEnabled();
    // keyClicks is used directly because tippen() would empty the field first, and the empty
    // number would change the other controls. Added to the 6 already there, the 0 makes "60".
    QTest::keyClicks(feld(QStringLiteral("txtLohnart"))->Text1(), QStringLiteral("0"));
    QApplication::processEvents();
    EXPECT_TRUE(feld(QStringLiteral("txtLohnart"))->TasteVerweigert()) << "60 is beyond the field's 59";
    EXPECT_EQ(feld(QStringLiteral("txtLohnart"))->Text1()->angezeigterText(), QStringLiteral("60"));
    EXPECT_TRUE(feld(QStringLiteral("txtBezeichnung"))->isEnabled());
    EXPECT_TRUE(feld(QStringLiteral("txtGruppe"))->isEnabled());
    // 60 has no row in the list, so the selection has to stay on the last accepted number.
    EXPECT_EQ(gitter(QStringLiteral("fgrLohnarten"))->Row(), 6);
    EXPECT_EQ(knopf(QStringLiteral("cmdSpeichern"))->isEnabled(), speichern);
    // A group the field refuses proposes no flags either.
    tippen(QStringLiteral("txtLohnart"), QStringLiteral("5"));
    // Leaving the number loads pay type 5, so that there is a group and there are flags to watch.
    verlassen(feld(QStringLiteral("txtBezeichnung"))->Text1());
    // Empties the group first. The flags noted next are those before the refused key, and the 5
    // then stands alone in the field.
    tippen(QStringLiteral("txtGruppe"), QString());
    const bool sv = chk(QStringLiteral("chkSV"))->isChecked(), svAn = chk(QStringLiteral("chkSV"))->isEnabled();
    QTest::keyClicks(feld(QStringLiteral("txtGruppe"))->Text1(), QStringLiteral("5"));
    QApplication::processEvents();
    EXPECT_TRUE(feld(QStringLiteral("txtGruppe"))->TasteVerweigert());
    EXPECT_EQ(chk(QStringLiteral("chkSV"))->isChecked(), sv);
    EXPECT_EQ(chk(QStringLiteral("chkSV"))->isEnabled(), svAn);
}

// The rate of a row of the follow-up composition is the row's: while it refuses its text, a click
// on another row names the field and the list stays on the rate's row, the rate as typed.
TEST_F(frmLohnartenTest, EinVerweigerterProzentsatzHaeltDieZeile)
{
    zusammenstellen();
    // Stops here when the helper's ASSERT failed, since its return ended the helper and not this
    // test.
    if (HasFatalFailure())
        return;
    vb::FlexGrid* la = gitter(QStringLiteral("fgrLA"));
    // Gives 0, the header row, when the number is missing. The two ASSERT_GT below turn that into
    // a clear failure.
    const auto zeileVon = [la](const char* nummer) {
        for (int r = 1; r < la->Rows(); ++r)
            if (la->TextMatrix(r, 0) == QLatin1String(nummer))
                return r;
        return 0;
    };
    const int z63 = zeileVon("63"), z60 = zeileVon("60");
    ASSERT_GT(z63, 0);
    ASSERT_GT(z60, 0);
    la->setRow(z63);
    emit la->Click();
    // Option 4 is the percentage method; choosing it opens the rate field for this row.
    f->findChild<QRadioButton*>(QStringLiteral("optBerechnungsart(4)"))->click();
    QApplication::processEvents();
    ASSERT_TRUE(feld(QStringLiteral("txtProzentsatz"))->isEnabled());
    tippen(QStringLiteral("txtProzentsatz"), QStringLiteral("350"));
    ASSERT_TRUE(feld(QStringLiteral("txtProzentsatz"))->TasteVerweigert());
    QStringList methoden;
    // Column 2 shows the method of each row. The copy is compared later to prove that the refused
    // rate went neither into row 63 nor into row 60.
    for (int r = 1; r < la->Rows(); ++r)
        methoden << la->TextMatrix(r, 2);
    m_meldungen->antworte(vb::vbOK);
    // The grid has already moved to row 60 when the click is handled, so the window has to set the
    // row back to 63 for the check below to hold.
    la->setRow(z60);
    emit la->Click();
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->meldungen().front().text.startsWith(QStringLiteral("Das Feld 'Prozentsatz' nimmt \"350\" nicht an: ")))
        << m_meldungen->meldungen().front().text.toStdString();
    EXPECT_EQ(la->Row(), z63);
    EXPECT_EQ(feld(QStringLiteral("txtProzentsatz"))->Text1()->angezeigterText(), QStringLiteral("350"));
    EXPECT_TRUE(feld(QStringLiteral("txtProzentsatz"))->TasteVerweigert());
    QStringList danach;
    for (int r = 1; r < la->Rows(); ++r)
        danach << la->TextMatrix(r, 2);
    EXPECT_EQ(danach, methoden);
    // The mended rate is taken, and the other row can be chosen.
    tippen(QStringLiteral("txtProzentsatz"), QStringLiteral("50"));
    // Leaving the rate field is what hands the mended rate to its row. It has to happen before the
    // other row is chosen, or the rate would have no row to go to.
    la->setFocus();
    QApplication::processEvents();
    la->setRow(z60);
    emit la->Click();
    QApplication::processEvents();
    EXPECT_EQ(la->Row(), z60);
    // The rate landed in row 63, the one it was typed for, and not in the row chosen afterwards.
    EXPECT_TRUE(la->TextMatrix(z63, 2).contains(QStringLiteral("50"))) << la->TextMatrix(z63, 2).toStdString();
}

// An action that would write over a field the clerk left refused asks it first: the box names the
// field, its text stands as typed and refused, and nothing is stored.
struct UeberschreibFall {
    // Also used as the name of the test case, so it has to be unique and may hold letters, digits
    // and underscores.
    const char* name;
    // Played in the order given. Each step switches to its page, and switching to the page already
    // in front does nothing.
    std::vector<std::tuple<int, const char*, const char*>> schritte;  // page, field, text
    const char* feld;
    const char* text;
    // The label by which the box names the field, which differs from its object name.
    const char* beschriftung;
    const char* knopf;
};
// GoogleTest calls this when a case fails; without it the message would show the bytes of the
// struct.
void PrintTo(const UeberschreibFall& f, std::ostream* os) { *os << f.name; }

// The fixture itself knows no parameters. Adding WithParamInterface reuses SetUp and the helpers
// and provides GetParam().
class LohnartenVerweigertesFeld : public frmLohnartenTest, public ::testing::WithParamInterface<UeberschreibFall> {};

TEST_P(LohnartenVerweigertesFeld, DieAktionNenntEsUndSchreibtNichtDarueber)
{
    const UeberschreibFall& fall = GetParam();
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Gives number 70 a definition, so that deleting it has something to delete and a wrong
        // delete would show in the stored row.
        db.ausfuehren(QStringLiteral("UPDATE \"Lohnarten\" SET \"Folgelohnarten\" = '606162#WRA#+++#6#0#' WHERE \"LohnartID\" = 70"));
        basLohnarten::LohnartenLaden(db);
    }
    auto* tab = f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"));
    for (const auto& [seite, name, text] : fall.schritte) {
        tab->setCurrentIndex(seite);
        QApplication::processEvents();
        tippen(QString::fromUtf8(name), QString::fromUtf8(text));
    }
    OrvTextBox* verweigert = feld(QString::fromUtf8(fall.feld));
    // The refusal must have survived the later steps on other pages; otherwise the click would
    // have nothing to ask about.
    ASSERT_TRUE(verweigert->TasteVerweigert());
    QPushButton* k = knopf(QString::fromUtf8(fall.knopf));
    ASSERT_TRUE(k->isEnabled());
    // Both rows are compared in each case: 20 is the target of the take-over and 70 that of the
    // delete.
    const QStringList vorher20 = orvtest::GespeicherteLohnart(20), vorher70 = orvtest::GespeicherteLohnart(70);
    m_meldungen->antworte(vb::vbOK);
    k->click();
    QApplication::processEvents();
    // Nothing was cleared before the click, so the count of one also shows that the steps leading
    // here raised no box.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    // Compared up to the colon, because the reason after it depends on the field.
    EXPECT_TRUE(m_meldungen->meldungen().front().text.startsWith(
        QStringLiteral("Das Feld '%1' nimmt \"%2\" nicht an: ").arg(QString::fromUtf8(fall.beschriftung), QString::fromUtf8(fall.text))))
        << m_meldungen->meldungen().front().text.toStdString();
    EXPECT_EQ(verweigert->Text1()->angezeigterText(), QString::fromUtf8(fall.text));
    EXPECT_TRUE(verweigert->TasteVerweigert());
    EXPECT_EQ(orvtest::GespeicherteLohnart(20), vorher20);
    EXPECT_EQ(orvtest::GespeicherteLohnart(70), vorher70);
}

// Two take-overs would overwrite the page of the own list, once with a refused number ("3O" with a
// letter O) and once with a refused group. The third case is the delete on page 2, where the
// accepted 6 months are typed over with a refused 13.
const UeberschreibFall kUeberschreibFaelle[] = {
    {"UebernahmeUeberVerweigerteNummer", {{0, "txtLohnart", "3O"}, {1, "txtÜbernehmeLohnart", "15"}, {1, "txtÜbernehmeAls", "20"}},
     "txtLohnart", "3O", "Nr.", "cmdÜbernehmen"},
    {"UebernahmeUeberVerweigerteGruppe",
     {{0, "txtLohnart", "6"}, {0, "txtGruppe", "5"}, {1, "txtÜbernehmeLohnart", "15"}, {1, "txtÜbernehmeAls", "20"}},
     "txtGruppe", "5", "Gruppe", "cmdÜbernehmen"},
    {"FolgelohnartLoeschenUeberVerweigerteMonate",
     {{2, "txtFolgelohnart", "70"}, {2, "txtAnzahlMonate", "6"}, {2, "txtAnzahlMonate", "13"}},
     "txtAnzahlMonate", "13", "Durchschnitt aus Anzahl Monaten", "cmdLöschenFolgelohnart"},
};
// Takes the case names for the test names; GoogleTest would otherwise number them from 0.
INSTANTIATE_TEST_SUITE_P(Faelle, LohnartenVerweigertesFeld, ::testing::ValuesIn(kUeberschreibFaelle),
                         [](const auto& i) { return std::string(i.param.name); });


// A pay type edited and not saved goes with the window only after its question, by every way the
// window closes: "Nein" keeps the window, the edit and its page, with the field in focus (a
// refused one named first); "Ja" closes, the stored pay type as it was.
QString U(const char* s) { return QString::fromUtf8(s); }

// The ways differ in where the focus is and which page is in front. All four have to arrive at the
// same question.
enum class Schliessweg { Schliessknopf, EscapeInDerNummer, F4, EscapeAufDenBeispielen };
struct Schliessfall {
    const char* name;
    Schliessweg weg;
    const char* feld;   // the field edited
    const char* text;   // typed into it
    bool verweigert;    // the field refuses the text
};
void PrintTo(const Schliessfall& f, std::ostream* os) { *os << f.name; }

// Adds the ways of closing to the common fixture, so that one test body can go through the table.
class LohnartenSchliessen : public frmLohnartenTest, public ::testing::WithParamInterface<Schliessfall> {
protected:
    // Closes the window the case's way; true when it is closed.
    bool schliessen(Schliessweg weg)
    {
        switch (weg) {
        case Schliessweg::Schliessknopf:
            f->close();
            break;
        case Schliessweg::EscapeInDerNummer:
            // Escape closes the window from the number field, so the focus goes there first. The
            // number still reads 5, the pay type being edited, and therefore this move raises no
            // question of its own.
            verlassen(feld(QStringLiteral("txtLohnart"))->Text1());
            QTest::keyClick(feld(QStringLiteral("txtLohnart"))->Text1(), Qt::Key_Escape);
            break;
        case Schliessweg::F4:
            // Sent to the widget that has the focus, as the keyboard would; the window has to
            // catch the key from whichever field that is.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
            break;
        case Schliessweg::EscapeAufDenBeispielen:
            // Leaves the edit on page 0 out of sight. After "Nein" the window has to bring that
            // page back by itself.
            f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->setCurrentIndex(1);
            QApplication::processEvents();
            QTest::keyClick(gitter(QStringLiteral("fgrBeispiele")), Qt::Key_Escape);
            break;
        }
        QApplication::processEvents();
        // A closed window still exists in the fixture, hidden, so visibility tells whether it was
        // closed.
        return !f->isVisible();
    }
};

TEST_P(LohnartenSchliessen, FragtVorDerNichtGespeichertenLohnart)
{
    const Schliessfall& fall = GetParam();
    const QStringList gespeichert = listenzeile(5);
    tippen(QStringLiteral("txtLohnart"), QStringLiteral("5"));
    verlassen(feld(QStringLiteral("txtBezeichnung"))->Text1());
    ASSERT_EQ(feld(QStringLiteral("txtBezeichnung"))->txtText(), U("Prämie"));
    OrvTextBox* bearbeitet = feld(QString::fromUtf8(fall.feld));
    tippen(bearbeitet->objectName(), QString::fromUtf8(fall.text));
    // Checks the case against the field: the table's flag and what the field really does with the
    // text have to agree before the rest makes sense.
    ASSERT_EQ(!Feldwert::Angenommen(bearbeitet), fall.verweigert);
    const QString frage = U("Die Änderungen an der Lohnart 5 sind noch nicht gespeichert. Wollen Sie sie verwerfen und die "
                            "Lohnarten schließen?");

    m_meldungen->antworte(vb::vbNo);
    EXPECT_FALSE(schliessen(fall.weg));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    // A refused field and the unsaved edit share one box: first the field's own message, then an
    // empty line, then the question.
    EXPECT_EQ(m_meldungen->texte().front(), fall.verweigert ? Feldwert::Meldung(bearbeitet) + U("\n\n") + frage : frage);
    EXPECT_EQ(bearbeitet->Text1()->angezeigterText(), QString::fromUtf8(fall.text));
    EXPECT_EQ(!Feldwert::Angenommen(bearbeitet), fall.verweigert);
    EXPECT_EQ(f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->currentIndex(), 0);
    // A refused field gets the focus back. Otherwise it goes to the name, whichever field was
    // edited: the case that changes the unit ("Tag") also ends in txtBezeichnung.
    EXPECT_EQ(QApplication::focusWidget(), fall.verweigert ? bearbeitet->Text1() : feld(QStringLiteral("txtBezeichnung"))->Text1());
    EXPECT_EQ(listenzeile(5), gespeichert);
    m_meldungen->leeren();

    m_meldungen->antworte(vb::vbYes);
    // The same way is taken a second time from the state "Nein" left behind, so the question has
    // to come again and the edit has to be still open.
    EXPECT_TRUE(schliessen(fall.weg));
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    // The grid is read from the hidden window; the row still shows the stored pay type, not the
    // dropped edit.
    EXPECT_EQ(listenzeile(5), gespeichert);
    m_meldungen->leeren();
}

// The group 5 of the last case is one the field refuses; the other cases hold texts that are
// accepted and simply not saved.
const Schliessfall kSchliessfaelle[] = {
    {"Schliessknopf", Schliessweg::Schliessknopf, "txtBezeichnung", "Zulage neu", false},
    {"EscapeInDerNummer", Schliessweg::EscapeInDerNummer, "txtEinheit", "Tag", false},
    {"F4", Schliessweg::F4, "txtBezeichnung", "Zulage neu", false},
    {"EscapeAufDenBeispielen", Schliessweg::EscapeAufDenBeispielen, "txtBezeichnung", "Zulage neu", false},
    {"VerweigerteGruppe", Schliessweg::Schliessknopf, "txtGruppe", "5", true},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, LohnartenSchliessen, ::testing::ValuesIn(kSchliessfaelle),
                         [](const ::testing::TestParamInfo<Schliessfall>& i) { return std::string(i.param.name); });

// Another pay type shown in place of one edited and not saved (its number typed and left, its row
// double-clicked, or an example taken over) comes only after the question: "Nein" keeps every text,
// the number of the pay type edited and nothing loaded or taken over, so that a save writes the
// edit to it and to no other; "Ja" shows the other pay type (or stores the example), the edited one
// as stored.
enum class Wechselweg { NummerVerlassen, Doppelklick, Beispiel };
// One row for each pair of way and answer, so both outcomes of the question are tried for each
// way.
struct Wechselfall {
    const char* name;
    Wechselweg weg;
    int antwort;
};
void PrintTo(const Wechselfall& f, std::ostream* os) { *os << f.name; }

class LohnartenWechsel : public frmLohnartenTest, public ::testing::WithParamInterface<Wechselfall> {};

TEST_P(LohnartenWechsel, FragtVorDerNichtGespeichertenLohnart)
{
    const Wechselfall& fall = GetParam();
    // The rows of the edited pay type, of the other one and of the take-over's target are noted,
    // because a wrong save could land in either of the last two.
    const QStringList gespeichert5 = listenzeile(5), gespeichert6 = listenzeile(6), gespeichert20 = listenzeile(20);
    const QStringList gespeichertAls20 = orvtest::GespeicherteLohnart(20);
    doppelklick(gitter(QStringLiteral("fgrLohnarten")), 5);
    ASSERT_EQ(feld(QStringLiteral("txtBezeichnung"))->txtText(), U("Prämie"));
    tippen(QStringLiteral("txtBezeichnung"), QStringLiteral("Zulage neu"));
    tippen(QStringLiteral("txtEinheit"), QStringLiteral("Tag"));
    // Typing into the fields asks nothing by itself; a box before this point would be mistaken for
    // the one expected below.
    ASSERT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();

    auto* tab = f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"));
    // Prepared before the answer is set. Going to the examples and filling in the two numbers
    // leaves the edit alone; the question belongs to the button.
    if (fall.weg == Wechselweg::Beispiel) {
        tab->setCurrentIndex(1);
        QApplication::processEvents();
        tippen(QStringLiteral("txtÜbernehmeLohnart"), QStringLiteral("15"));
        tippen(QStringLiteral("txtÜbernehmeAls"), QStringLiteral("20"));
        ASSERT_TRUE(knopf(QStringLiteral("cmdÜbernehmen"))->isEnabled());
    }
    m_meldungen->antworte(fall.antwort);
    switch (fall.weg) {
    case Wechselweg::NummerVerlassen:
        // Typing 6 already moves the list to row 6, but the fields still show pay type 5. Leaving
        // the number is what would load the other one, so the question comes then.
        tippen(QStringLiteral("txtLohnart"), QStringLiteral("6"));
        verlassen(feld(QStringLiteral("txtGruppe"))->Text1());
        break;
    case Wechselweg::Doppelklick:
        doppelklick(gitter(QStringLiteral("fgrLohnarten")), 6);
        break;
    case Wechselweg::Beispiel:
        knopf(QStringLiteral("cmdÜbernehmen"))->click();
        QApplication::processEvents();
        break;
    }
    // The question ends with what would happen next, so the expected text depends on the way
    // taken.
    const QString danach = fall.weg == Wechselweg::Beispiel ? U("das Beispiel 15 als Lohnart 20 übernehmen")
                                                            : U("die Lohnart 6 anzeigen");
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Die Änderungen an der Lohnart 5 sind noch nicht gespeichert. Wollen Sie sie "
                                                  "verwerfen und %1?").arg(danach)});
    m_meldungen->leeren();
    // Holds for both answers: "Ja" drops the edit and does not save it on the way.
    EXPECT_EQ(listenzeile(5), gespeichert5);
    if (fall.antwort == vb::vbYes) {
        if (fall.weg == Wechselweg::Beispiel) {
            EXPECT_EQ(listenzeile(20)[1], QStringLiteral("Schmutzzulage"));
            EXPECT_EQ(orvtest::GespeicherteLohnart(20)[0], QStringLiteral("Schmutzzulage"));
            return;
        }
        EXPECT_EQ(feld(QStringLiteral("txtLohnart"))->txtText(), QStringLiteral("6"));
        // Index 1 is the name and 10 the unit of the row noted at the start.
        EXPECT_EQ(feld(QStringLiteral("txtBezeichnung"))->txtText(), gespeichert6[1]);
        EXPECT_EQ(feld(QStringLiteral("txtEinheit"))->txtText(), gespeichert6[10]);
        return;
    }
    // With "Nein" the number has to go back to 5. If it stayed at 6 beside the texts of 5, a save
    // would write them to the wrong pay type.
    EXPECT_EQ(feld(QStringLiteral("txtLohnart"))->txtText(), QStringLiteral("5"));
    EXPECT_EQ(feld(QStringLiteral("txtBezeichnung"))->txtText(), QStringLiteral("Zulage neu"));
    EXPECT_EQ(feld(QStringLiteral("txtEinheit"))->txtText(), QStringLiteral("Tag"));
    EXPECT_EQ(feld(QStringLiteral("txtGruppe"))->txtText(), QStringLiteral("1"));
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), feld(QStringLiteral("txtBezeichnung"))->Text1());
    EXPECT_EQ(gitter(QStringLiteral("fgrLohnarten"))->Row(), 5);
    // The take-over was put off and not given up, so its two numbers are still there for another
    // try.
    if (fall.weg == Wechselweg::Beispiel) {
        EXPECT_EQ(feld(QStringLiteral("txtÜbernehmeLohnart"))->txtText(), QStringLiteral("15"));
        EXPECT_EQ(feld(QStringLiteral("txtÜbernehmeAls"))->txtText(), QStringLiteral("20"));
    }
    ASSERT_TRUE(knopf(QStringLiteral("cmdSpeichern"))->isEnabled());
    // The proof of the whole case: the save after "Nein" writes the edit to 5, without a box, and
    // leaves 6 and 20 as they were.
    knopf(QStringLiteral("cmdSpeichern"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(listenzeile(5)[1], QStringLiteral("Zulage neu"));
    EXPECT_EQ(listenzeile(5)[10], QStringLiteral("Tag"));
    EXPECT_EQ(listenzeile(6), gespeichert6);
    EXPECT_EQ(listenzeile(20), gespeichert20);
    EXPECT_EQ(orvtest::GespeicherteLohnart(20), gespeichertAls20);
}

// The expected result follows from the answer alone: vbNo goes on to the save, vbYes ends after
// the look at the new pay type or the stored example.
const Wechselfall kWechselfaelle[] = {
    {"NummerVerlassenNein", Wechselweg::NummerVerlassen, vb::vbNo},
    {"NummerVerlassenJa", Wechselweg::NummerVerlassen, vb::vbYes},
    {"DoppelklickNein", Wechselweg::Doppelklick, vb::vbNo},
    {"DoppelklickJa", Wechselweg::Doppelklick, vb::vbYes},
    {"BeispielUebernehmenNein", Wechselweg::Beispiel, vb::vbNo},
    {"BeispielUebernehmenJa", Wechselweg::Beispiel, vb::vbYes},
};
INSTANTIATE_TEST_SUITE_P(Tabelle, LohnartenWechsel, ::testing::ValuesIn(kWechselfaelle),
                         [](const ::testing::TestParamInfo<Wechselfall>& i) { return std::string(i.param.name); });

// "Speichern" pressed with another number typed and not yet taken (the button clicked, the field not
// left): the fields show pay type 5, so nothing is stored, neither 5's edit under 6 nor anything
// else; the box says why and the number has the focus. Leaving it then asks about 5's edit, "Nein"
// puts 5 back, and the save writes the edit to 5.
TEST_F(frmLohnartenTest, SpeichernUnterEinerNichtUebernommenenNummerSpeichertNichts)
{
    const QStringList gespeichert5 = listenzeile(5), gespeichert6 = listenzeile(6);
    const QStringList gespeichertAls5 = orvtest::GespeicherteLohnart(5), gespeichertAls6 = orvtest::GespeicherteLohnart(6);
    doppelklick(gitter(QStringLiteral("fgrLohnarten")), 5);
    tippen(QStringLiteral("txtBezeichnung"), QStringLiteral("Zulage neu"));
    tippen(QStringLiteral("txtLohnart"), QStringLiteral("6"));
    // The button is enabled although number and fields do not belong together, so the handling of
    // the click has to notice it.
    ASSERT_TRUE(knopf(QStringLiteral("cmdSpeichern"))->isEnabled());
    m_meldungen->antworte(vb::vbOK);
    knopf(QStringLiteral("cmdSpeichern"))->click();
    QApplication::processEvents();
    // The expected text is taken from the catalogue with the pay type shown (5) and the one typed
    // (6), so a change of wording there does not break this test.
    EXPECT_EQ(m_meldungen->texte(), QStringList{Lohnartenkatalog::AndereNummerMeldung(5, 6)});
    m_meldungen->leeren();
    EXPECT_EQ(listenzeile(5), gespeichert5);
    EXPECT_EQ(listenzeile(6), gespeichert6);
    EXPECT_EQ(orvtest::GespeicherteLohnart(5), gespeichertAls5);
    EXPECT_EQ(orvtest::GespeicherteLohnart(6), gespeichertAls6);
    // The number is what has to be settled first, and the edited name is kept as it stands.
    EXPECT_EQ(QApplication::focusWidget(), feld(QStringLiteral("txtLohnart"))->Text1());
    EXPECT_EQ(feld(QStringLiteral("txtBezeichnung"))->txtText(), QStringLiteral("Zulage neu"));

    m_meldungen->antworte(vb::vbNo);
    // Now the number is really left, which would load pay type 6 and drop the edit. This is the
    // question answered with "Nein".
    verlassen(feld(QStringLiteral("txtGruppe"))->Text1());
    ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(feld(QStringLiteral("txtLohnart"))->txtText(), QStringLiteral("5"));
    // With 5 back in the number field the same button saves, and the edit reaches the pay type it
    // was made for.
    knopf(QStringLiteral("cmdSpeichern"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(orvtest::GespeicherteLohnart(5)[0], QStringLiteral("Zulage neu"));
    EXPECT_EQ(orvtest::GespeicherteLohnart(6), gespeichertAls6);
}

// Shown and unchanged, or saved, the pay type goes with the window without a question.
TEST_F(frmLohnartenTest, UnveraendertOderGespeichertSchliesstOhneFrage)
{
    tippen(QStringLiteral("txtLohnart"), QStringLiteral("5"));
    verlassen(feld(QStringLiteral("txtBezeichnung"))->Text1());
    tippen(QStringLiteral("txtBezeichnung"), QStringLiteral("Zulage neu"));
    knopf(QStringLiteral("cmdSpeichern"))->click();
    QApplication::processEvents();
    ASSERT_EQ(listenzeile(5)[1], U("Zulage neu"));
    // The save emptied the fields, so the pay type is loaded again. The close below then meets one
    // that is shown and unchanged.
    tippen(QStringLiteral("txtLohnart"), QStringLiteral("5"));
    verlassen(feld(QStringLiteral("txtBezeichnung"))->Text1());
    // close() gives true when the window accepted it. A question answered with "Nein" would make
    // it false.
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}

} // namespace

namespace {

// A group the clerk typed and its field refuses is not written over by the load of another pay
// type (a double-click on the list, another number left): one box names the group, the focus is
// in it at the end of its text, and the fields and the number are those of the pay type loaded
// before. Mended, the group is an edit not saved: the next load asks before it drops it.
struct LadeFall {
    const char* name;
    // True loads the other pay type by a double-click on the list, false by typing its number and
    // leaving the field.
    bool doppelklick;
};
void PrintTo(const LadeFall& f, std::ostream* os) { *os << f.name; }

class LohnartenVerweigerteGruppe : public frmLohnartenTest, public ::testing::WithParamInterface<LadeFall> {};

TEST_P(LohnartenVerweigerteGruppe, BleibtBeimLadenEinerAnderenLohnart)
{
    // The setting is switched on for the load alone. The call's result is kept and passed back in
    // afterwards, so later steps run with the setting as it was.
    const bool schreibfalle = Feldfalle::SchreibfalleScharf(true);
    doppelklick(gitter(QStringLiteral("fgrLohnarten")), 5);
    // The group field refuses a 7. It stays on the screen as typed while pay type 5 remains the
    // one loaded.
    tippen(QStringLiteral("txtGruppe"), QStringLiteral("7"));
    OrvTextBox* gruppe = feld(QStringLiteral("txtGruppe"));
    ASSERT_TRUE(gruppe->TasteVerweigert());
    if (GetParam().doppelklick) {
        doppelklick(gitter(QStringLiteral("fgrLohnarten")), 6);
    } else {
        // In this way the 6 was already accepted in the number field, so the window has to put the
        // 5 back there itself.
        tippen(QStringLiteral("txtLohnart"), QStringLiteral("6"));
        verlassen(feld(QStringLiteral("txtBezeichnung"))->Text1());
    }
    Feldfalle::SchreibfalleScharf(schreibfalle);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().front().text.startsWith(QStringLiteral("Das Feld 'Gruppe' nimmt \"7\" nicht an: ")))
        << m_meldungen->meldungen().front().text.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(gruppe->Text1()->angezeigterText(), QStringLiteral("7"));
    EXPECT_TRUE(gruppe->TasteVerweigert());
    // The window has to move the focus back here from the list or from the name field, depending
    // on the way.
    EXPECT_TRUE(gruppe->Text1()->hasFocus());
    EXPECT_EQ(feld(QStringLiteral("txtBezeichnung"))->txtText(), QStringLiteral("Prämie")) << "pay type 5 as loaded";
    EXPECT_EQ(feld(QStringLiteral("txtLohnart"))->txtText(), QStringLiteral("5")) << "a save writes pay type 5, not 6";
    // Mended by one key, the clerk's next load goes on after the question.
    QTest::keyClick(gruppe->Text1(), Qt::Key_Backspace);
    // Backspace removes the 7 because the cursor stands behind it, so the field then reads "2", an
    // accepted group that is not yet saved.
    QTest::keyClicks(gruppe->Text1(), QStringLiteral("2"));
    m_meldungen->antworte(vb::vbYes);
    // The same load as before now gets past the field and meets the question about unsaved changes
    // instead.
    doppelklick(gitter(QStringLiteral("fgrLohnarten")), 6);
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Die Änderungen an der Lohnart 5 sind noch nicht gespeichert. Wollen Sie sie "
                                                  "verwerfen und die Lohnart 6 anzeigen?")});
    EXPECT_EQ(feld(QStringLiteral("txtLohnart"))->txtText(), QStringLiteral("6"));
}

const LadeFall kLadeFaelle[] = {
    {"DoppelklickAufDieListe", true},
    {"AndereNummerVerlassen", false},
};
INSTANTIATE_TEST_SUITE_P(Faelle, LohnartenVerweigerteGruppe, ::testing::ValuesIn(kLadeFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace

namespace {

// A follow-up composition (methods chosen, a rate typed) goes with the window only after the
// question: "Ja" stores it as "S&peichern" does (a rate typed and not left included), "Nein" drops
// it, "Abbrechen" keeps the window with the composition as chosen. The number, the months and the
// hourly box above only choose what "Zusammenstellen" composes: typed there alone, nothing is
// asked.
enum class Folgeweg { Schliessknopf, F4 };
// A case gives the way of closing, what was composed, the answer, and the two results: whether the
// window closes and what is stored.
struct Folgefall {
    const char* name;
    Folgeweg weg;
    bool prozentsatz;      // row 63 "nach Prozenten" with a rate typed and not left, else row 60 by option 0
    int antwort;
    bool geschlossen;
    // Null means that the definition is the same as before the test began composing.
    const char* gespeichert;  // the definition of pay type 70 afterwards
};
void PrintTo(const Folgefall& f, std::ostream* os) { *os << f.name; }

// Holds the helpers without a parameter, so that the table-driven test and the plain tests below
// can share them.
class LohnartenFolge : public frmLohnartenTest {
protected:
    // Finds the row by its number, clicks it and then the option, in that order, because the
    // option applies to the row selected.
    void waehlen(const char* nummer, int option)
    {
        vb::FlexGrid* la = gitter(QStringLiteral("fgrLA"));
        for (int r = 1; r < la->Rows(); ++r)
            if (la->TextMatrix(r, 0) == QLatin1String(nummer)) {
                la->setRow(r);
                emit la->Click();
                f->findChild<QRadioButton*>(QStringLiteral("optBerechnungsart(%1)").arg(option))->click();
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << nummer;
    }
    bool schliessen(Folgeweg weg)
    {
        if (weg == Folgeweg::Schliessknopf)
            f->close();
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QApplication::processEvents();
        return !f->isVisible();
    }
};

class LohnartenFolgeSchliessen : public LohnartenFolge, public ::testing::WithParamInterface<Folgefall> {};

TEST_P(LohnartenFolgeSchliessen, FragtVorDerZusammenstellung)
{
    const Folgefall& fall = GetParam();
    const QString vorher = orvtest::GespeicherteLohnart(70).value(9);
    zusammenstellen();
    if (fall.prozentsatz) {
        waehlen("63", 4);
        // tippen() leaves the focus in the field, which makes this a rate typed and not left. "Ja"
        // still has to store it.
        tippen(QStringLiteral("txtProzentsatz"), QStringLiteral("50"));
    } else {
        waehlen("60", 0);
    }
    vb::FlexGrid* la = gitter(QStringLiteral("fgrLA"));
    QStringList methoden;
    // The methods before the question, for comparison when the window stays open.
    for (int r = 1; r < la->Rows(); ++r)
        methoden << la->TextMatrix(r, 2);

    m_meldungen->antworte(fall.antwort);
    EXPECT_EQ(schliessen(fall.weg), fall.geschlossen);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->texte().front(),
              U("Die Zusammenstellung der Folgelohnart 70 ist noch nicht gespeichert. Soll sie gespeichert werden?"));
    m_meldungen->leeren();
    // "Ja" is expected to store the text of the table, while "Nein" and "Abbrechen" leave the
    // stored definition alone.
    EXPECT_EQ(orvtest::GespeicherteLohnart(70).value(9), fall.gespeichert ? U(fall.gespeichert) : vorher);
    if (!fall.geschlossen) {
        QStringList danach;
        for (int r = 1; r < la->Rows(); ++r)
            danach << la->TextMatrix(r, 2);
        EXPECT_EQ(danach, methoden) << "the composition as chosen";
        if (fall.prozentsatz) {
            // The rate is read as displayed text, since it may not have reached its row yet.
            EXPECT_EQ(feld(QStringLiteral("txtProzentsatz"))->Text1()->angezeigterText(), U("50"));
        }
    }
}

// The rate is stored in hundredths: the 50 typed for row 63 becomes "5000" behind the letter P.
// Row 60 by option 0 gives the letter W and no rate.
const Folgefall kFolgefaelle[] = {
    {"SchliessknopfAbbrechen", Folgeweg::Schliessknopf, false, vb::vbCancel, false, nullptr},
    {"SchliessknopfNein", Folgeweg::Schliessknopf, false, vb::vbNo, true, nullptr},
    {"F4Ja", Folgeweg::F4, false, vb::vbYes, true, "60#W#+#6#0#"},
    {"ProzentsatzGetipptAbbrechen", Folgeweg::Schliessknopf, true, vb::vbCancel, false, nullptr},
    {"ProzentsatzGetipptJa", Folgeweg::F4, true, vb::vbYes, true, "63#P#5000+#6#0#"},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, LohnartenFolgeSchliessen, ::testing::ValuesIn(kFolgefaelle),
                         [](const auto& i) { return std::string(i.param.name); });

// Only chosen above, composed and unchanged, or given up by "&Abbrechen": nothing to ask.
class LohnartenFolgeOhneFrage : public LohnartenFolge {};

TEST_F(LohnartenFolgeOhneFrage, NurGewaehlt)
{
    f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->setCurrentIndex(2);
    QApplication::processEvents();
    // Number and months are filled in, but "Zusammenstellen" is not pressed, so there is no
    // composition that could be lost.
    tippen(QStringLiteral("txtFolgelohnart"), QStringLiteral("70"));
    tippen(QStringLiteral("txtAnzahlMonate"), QStringLiteral("6"));
    EXPECT_TRUE(schliessen(Folgeweg::Schliessknopf));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}

TEST_F(LohnartenFolgeOhneFrage, ZusammengestelltUnveraendert)
{
    zusammenstellen();
    // Makes sure rows were really composed; otherwise this would repeat the test above.
    ASSERT_GT(gitter(QStringLiteral("fgrLA"))->Rows(), 1);
    EXPECT_TRUE(schliessen(Folgeweg::F4));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}

TEST_F(LohnartenFolgeOhneFrage, Abgebrochen)
{
    const QString vorher = orvtest::GespeicherteLohnart(70).value(9);
    zusammenstellen();
    // A method is chosen first, so there is something to ask about until the cancel button gives
    // it up.
    waehlen("60", 0);
    knopf(QStringLiteral("cmdFolgelohnartenAbbrechen"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(schliessen(Folgeweg::Schliessknopf));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    // Giving up must not store the composition either, so the definition is the one read at the
    // start.
    EXPECT_EQ(orvtest::GespeicherteLohnart(70).value(9), vorher);
}

} // namespace
