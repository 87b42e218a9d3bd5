// The bank-transfer window through its controls, as a user works with it: a fresh installation's
// settings and their store, slip mode, the keys, the payee grid with its marks and in-grid editor,
// the cash marking, the bank lines on "Vorgaben" with the sort-code check, and the bank directory.
#include "../Ueberweisungsdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basNET.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Firmenbanken.h"
#include "monthend/Fenster/frmUeberweisung.h"
#include "monthend/Ueberweisungsvorgaben.h"
#include "platform/Druckflaeche.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/Zellverweigerung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using orvtest::Dienstnehmer;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class frmUeberweisungTest : public orvtest::UeberweisungsTest {
protected:
    void SetUp() override
    {
        UeberweisungsTest::SetUp();
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(U("frmÜberweisung"), [] { return new frmUeberweisung; });
        for (int i = 11; i <= 22; ++i)
            gDivDaten[size_t(i)].clear();
        gVerzeichnisse[basHardwareinformationen::kVerzUeberweisung] = QStringLiteral("/tmp/ueberweisung/");
        gProgrammjahr = 2010;
        druck::Druckgeraete::SystemdruckerVorgeben({QStringLiteral("Etikett"), QStringLiteral("Laser")}, QStringLiteral("Laser"));
    }
    void TearDown() override
    {
        Fensterverwaltung::Zuruecksetzen();
        druck::Druckgeraete::SystemdruckerFreigeben();
        UeberweisungsTest::TearDown();
    }
    frmUeberweisung* oeffnen()
    {
        auto* f = qobject_cast<frmUeberweisung*>(Fensterverwaltung::Zeigen(U("frmÜberweisung")));
        if (f) {
            QApplication::setActiveWindow(f);
            QApplication::processEvents();
        }
        m_f = f;
        return f;
    }
    template <typename T>
    T* k(const char* name) const
    {
        T* w = m_f->findChild<T*>(U(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    vb::FlexGrid* grid(const char* name) const { return k<vb::FlexGrid>(name); }
    QString hinweis() const { return k<QTextEdit>("txtKommentar")->toPlainText(); }
    static QStringList spalte(vb::FlexGrid* g, int c)
    {
        QStringList r;
        for (int i = 1; i < g->Rows(); ++i)
            r << g->TextMatrix(i, c);
        return r;
    }
    // A closed window is deleted with the next round of deferred deletes, as after a return to the
    // event loop; the next opening then makes a new one.
    static void geschlossen()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void taste(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, key, m);
        QApplication::processEvents();
    }
    QPointer<frmUeberweisung> m_f;
};

TEST_F(frmUeberweisungTest, FrischeInstallation)
{
    oeffnen();
    ASSERT_TRUE(m_f);
    EXPECT_EQ(m_f->windowTitle(), U("Überweisung von Löhnen und Gehältern"));
    EXPECT_EQ(k<OrvTextBox>("txtDateiname")->txtText(), QStringLiteral("L0011503.Edi")) << "folder 1 on 15.03.2010";
    EXPECT_EQ(k<OrvTextBox>("txtMonat")->txtText(), QStringLiteral("3"));
    EXPECT_EQ(k<OrvTextBox>("txtAusstellungsdatum")->txtText(), QStringLiteral("15.03.2010"));
    EXPECT_EQ(k<OrvTextBox>("txtAbbuchungsdatum")->txtText(), QStringLiteral("15.03.2010"));
    EXPECT_EQ(k<OrvTextBox>("txtVerzeichnis")->txtText(), QStringLiteral("/tmp/ueberweisung/"));
    EXPECT_FALSE(k<QCheckBox>("chkZahlschein")->isChecked());
    EXPECT_EQ(k<QPushButton>("cmdÜberweisungslisteErstellen")->text(), U("Über&weisung durchführen"));
    EXPECT_TRUE(k<QRadioButton>("optAlphabetisch")->isChecked());
    EXPECT_FALSE(k<QCheckBox>("chkCodierzeile")->isChecked());
    EXPECT_EQ(gDivDaten[12], QStringLiteral("Laser")) << "the slip printer slot takes the default printer";
    EXPECT_EQ(k<QComboBox>("comDrucker")->currentText(), QStringLiteral("Laser"));
    auto* tab = k<QTabWidget>("tabÜberw");
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_FALSE(tab->isTabEnabled(2));
    EXPECT_FALSE(tab->isTabEnabled(3));
    EXPECT_TRUE(k<QCheckBox>("chkAkonto")->isVisibleTo(m_f)) << "shown from the program year 2006";
    EXPECT_TRUE(hinweis().startsWith(U("Orv-Lohn zeigt Ihnen die abgerechneten Bezüge jener DN, die")));
    // The load stored nothing; the settings are the user's own changes.
    EXPECT_EQ(gDivDaten[15], QString());
    EXPECT_EQ(gDivDaten[17], QString());
    k<QCheckBox>("chkVersion")->click();
    EXPECT_EQ(gDivDaten[11], QStringLiteral("1"));
    // The slip tab shows margins 7 and 5 and portrait without storing them.
    tab->setTabEnabled(3, true);
    tab->setCurrentIndex(3);
    EXPECT_EQ(k<OrvTextBox>("txtRandLinks")->txtText(), QStringLiteral("7"));
    EXPECT_EQ(k<OrvTextBox>("txtRandOben")->txtText(), QStringLiteral("5"));
    EXPECT_TRUE(k<QRadioButton>("optHochformat")->isChecked());
    EXPECT_EQ(gDivDaten[18], QString());
    EXPECT_EQ(gDivDaten[20], QString());
    EXPECT_TRUE(hinweis().startsWith(U("Werden die Bezüge mittels Zahlschein")));
    // Closing keeps the directory and saves the settings.
    k<OrvTextBox>("txtVerzeichnis")->setText(QStringLiteral("/tmp/bank/"));
    m_f->close();
    geschlossen();
    EXPECT_EQ(gVerzeichnisse[basHardwareinformationen::kVerzUeberweisung], QStringLiteral("/tmp/bank/"));
    const QString abschnitt = gRegistryAbschnitt.isEmpty() ? basStart::RegistryAbschnittErmitteln() : gRegistryAbschnitt;
    const QStringList gespeichert = basHardwareinformationen::SlotsTeilen(
        Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), abschnitt, QStringLiteral("DivDaten")), kAnzahlDivDaten);
    ASSERT_GT(gespeichert.size(), 12);
    EXPECT_EQ(gespeichert[11], QStringLiteral("1")) << "saved when the window closed";
    EXPECT_EQ(gespeichert[12], QStringLiteral("Laser"));
}

TEST_F(frmUeberweisungTest, ZahlscheinmodusAusSlot15)
{
    gDivDaten[15] = QStringLiteral("1");
    anlegen({.dn = 1, .zuname = QStringLiteral("Huber"), .verlauf = QStringLiteral("2010+3+500+925++++*")});
    oeffnen();
    EXPECT_TRUE(k<QCheckBox>("chkZahlschein")->isChecked());
    auto* knopf = k<QPushButton>("cmdÜberweisungslisteErstellen");
    EXPECT_EQ(knopf->text(), QStringLiteral("Zahlscheindruck"));
    EXPECT_TRUE(knopf->isEnabled()) << "a sum above 0 is enough in slip mode, with no bank chosen";
    EXPECT_EQ(k<QLabel>("lblWelcheBank")->text(), U("Bank nicht ausgewählt"));
    k<QCheckBox>("chkZahlschein")->click();
    EXPECT_EQ(knopf->text(), U("Über&weisung durchführen"));
    EXPECT_FALSE(knopf->isEnabled()) << "no usable bank";
    EXPECT_EQ(gDivDaten[15], QStringLiteral("0"));
    k<QCheckBox>("chkZahlschein")->click();
    knopf->click();
    EXPECT_EQ(k<QTabWidget>("tabÜberw")->currentIndex(), 3) << "the main button opens the slip tab";
    EXPECT_FALSE(k<QCheckBox>("chkZahlschein")->isEnabled());
}

TEST_F(frmUeberweisungTest, OptionenSchliessenEinanderAus)
{
    oeffnen();
    auto* lfd = k<QCheckBox>("chkAbrechnungen");
    auto* sz = k<QCheckBox>("chkNurSZ");
    auto* alle = k<QCheckBox>("chkAlleDN");
    auto* akonto = k<QCheckBox>("chkAkonto");
    auto* wieder = k<QCheckBox>("chkWiederholen");
    EXPECT_FALSE(akonto->isEnabled());
    lfd->click();
    sz->click();
    EXPECT_FALSE(lfd->isChecked());
    lfd->click();
    EXPECT_FALSE(sz->isChecked());
    alle->click();
    EXPECT_TRUE(akonto->isEnabled());
    akonto->click();
    wieder->click();
    EXPECT_FALSE(alle->isChecked());
    EXPECT_FALSE(akonto->isChecked());
    EXPECT_FALSE(akonto->isEnabled());
    alle->click();
    EXPECT_FALSE(wieder->isChecked());
}

TEST_F(frmUeberweisungTest, TastenDesFensters)
{
    oeffnen();
    auto* monat = k<OrvTextBox>("txtMonat");
    monat->setFocus();
    QApplication::processEvents();
    taste(Qt::Key_Return);
    EXPECT_FALSE(monat->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == monat) << "Enter moves on";
    taste(Qt::Key_Up);
    EXPECT_TRUE(monat->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == monat) << "Up moves back";
    // a month above 12 stands as typed, refused
    monat->setText(QString());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("13"));
    EXPECT_EQ(monat->Text1()->angezeigterText(), QStringLiteral("13"));
    EXPECT_TRUE(basNET::TasteVerweigert(monat));
    taste(Qt::Key_F4);
    geschlossen();
    EXPECT_TRUE(m_f.isNull()) << "F4 closes";
    oeffnen();
    taste(Qt::Key_Escape);
    geschlossen();
    EXPECT_TRUE(m_f.isNull()) << "Esc closes";
}

class frmUeberweisungListe : public frmUeberweisungTest {
protected:
    void SetUp() override
    {
        frmUeberweisungTest::SetUp();
        anlegen({.dn = 1, .zuname = QStringLiteral("Huber"), .verlauf = QStringLiteral("2010+3+500+925++++*")});
        anlegen({.dn = 2, .zuname = QStringLiteral("Amann"), .verlauf = QStringLiteral("2010+3++1000++++*")});
        anlegen({.dn = 3, .zuname = QStringLiteral("Zeller"), .blz = 0, .verlauf = QStringLiteral("2010+3++10000++++*")});
        anlegen({.dn = 4, .zuname = QStringLiteral("Berger"), .blz = 0, .verlauf = QStringLiteral("2010+3++5000++++*")});
        anlegen({.dn = 5, .zuname = QStringLiteral("Moser"), .blz = 0, .verlauf = QStringLiteral("2010+3+1000+++++*")});
        oeffnen();
    }
    // The list's first row clicked: the amount editor over it.
    QLineEdit* editorAufErsterZeile()
    {
        auto* g = grid("fgrÜberw");
        g->setRow(1);
        emit g->Click();
        QApplication::processEvents();
        return k<QLineEdit>("txtZahlbetrag");
    }
};

TEST_F(frmUeberweisungListe, ListenSummenUndSortierung)
{
    auto* g = grid("fgrÜberw");
    EXPECT_EQ(spalte(g, 1), (QStringList{"Amann Eva", "Huber Eva"})) << "alphabetical";
    EXPECT_EQ(spalte(g, 3), (QStringList{"10,00", "14,25"}));
    EXPECT_EQ(spalte(g, 5), (QStringList{"J", "J"}));
    EXPECT_EQ(k<QLabel>("lblSumme")->text(), QStringLiteral("24,25"));
    auto* bar = grid("fgrBar");
    EXPECT_EQ(bar->TextMatrix(4, 2), QStringLiteral("SUMME"));
    EXPECT_EQ(spalte(bar, 1).mid(0, 3), (QStringList{"Berger Eva", "Moser Eva", "Zeller Eva"}));
    EXPECT_EQ(bar->TextMatrix(4, 3), QStringLiteral("160,00"));
    EXPECT_EQ(bar->TextMatrix(4, 4), QStringLiteral("11005"));
    EXPECT_TRUE(k<QPushButton>("cmdAlsBezahltVermerken1")->isEnabled());
    k<QRadioButton>("optSortierenNachDNNr")->click();
    EXPECT_EQ(spalte(g, 0), (QStringList{"0001", "0002"}));
    EXPECT_EQ(gDivDaten[17], QStringLiteral("1"));
    // Another month has nobody: the sort options go off and the sum is empty.
    k<OrvTextBox>("txtMonat")->setText(QStringLiteral("4"));
    k<QPushButton>("cmdLesen")->click();
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(k<QLabel>("lblSumme")->text(), QString());
    EXPECT_FALSE(k<QRadioButton>("optAlphabetisch")->isEnabled());
}

TEST_F(frmUeberweisungListe, MarkenAlleJaNeinUndDoppelklick)
{
    auto* g = grid("fgrÜberw");
    k<QRadioButton>("optNein")->click();
    EXPECT_EQ(spalte(g, 5), (QStringList{"N", "N"}));
    EXPECT_EQ(k<QLabel>("lblSumme")->text(), QString());
    k<QRadioButton>("optJa")->click();
    EXPECT_EQ(spalte(g, 5), (QStringList{"J", "J"}));
    g->setRow(2);
    emit g->DblClick();
    EXPECT_EQ(g->TextMatrix(2, 5), QStringLiteral("Nein"));
    EXPECT_EQ(k<QLabel>("lblSumme")->text(), QStringLiteral("10,00"));
    emit g->DblClick();
    EXPECT_EQ(g->TextMatrix(2, 5), QStringLiteral("Ja"));
}

TEST_F(frmUeberweisungListe, EditorMitEnterUndHoch)
{
    auto* g = grid("fgrÜberw");
    g->setRow(1);
    emit g->Click();
    QApplication::processEvents();
    auto* pic = k<QWidget>("pic");
    auto* betrag = k<QLineEdit>("txtZahlbetrag");
    auto* zweck = k<QLineEdit>("txtVerwendungszweck2");
    EXPECT_TRUE(pic->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), betrag);
    EXPECT_EQ(betrag->text(), QStringLiteral("10,00"));
    // A letter is refused with its reason, not read as 0: while the field does not take its text
    // the row keeps the text as the field shows it, counts nothing in the sum, and is marked.
    QTest::keyClicks(betrag, QStringLiteral("abc"));
    EXPECT_EQ(Zellverweigerung::Angezeigt(*g, 1, 3), betrag->text());
    EXPECT_EQ(k<QLabel>("lblSumme")->text(), QStringLiteral("14,25"));
    EXPECT_EQ(hinweis(), QStringLiteral("Ein \"a\" gehört nicht in einen Betrag."));
    // A letter amid the digits ("3O0") leaves no amount in the row either; Enter moves on as
    // ever, the row keeps the text and the help pane says why.
    betrag->selectAll();
    QTest::keyClicks(betrag, QStringLiteral("3O0"));
    EXPECT_EQ(Zellverweigerung::Angezeigt(*g, 1, 3), betrag->text());
    const QString gehalten = betrag->text();
    EXPECT_EQ(k<QLabel>("lblSumme")->text(), QStringLiteral("14,25"));
    taste(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), zweck) << "the field does not keep the focus";
    EXPECT_EQ(Zellverweigerung::Angezeigt(*g, 1, 3), gehalten);
    EXPECT_FALSE(hinweis().isEmpty());
    betrag->setFocus();
    QApplication::processEvents();
    betrag->selectAll();
    QTest::keyClicks(betrag, QStringLiteral("8,5"));
    EXPECT_EQ(Zellverweigerung::Angezeigt(*g, 1, 3), QStringLiteral("8,50"));
    EXPECT_EQ(k<QLabel>("lblSumme")->text(), QStringLiteral("22,75"));
    taste(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), zweck);
    QTest::keyClicks(zweck, QStringLiteral("Miete"));
    EXPECT_EQ(g->TextMatrix(1, 4), QStringLiteral("Miete"));
    taste(Qt::Key_Return);
    EXPECT_EQ(g->Row(), 2) << "on to the next row";
    EXPECT_EQ(QApplication::focusWidget(), betrag);
    EXPECT_EQ(betrag->text(), QStringLiteral("14,25"));
    taste(Qt::Key_Up);
    EXPECT_EQ(g->Row(), 1) << "and back";
    EXPECT_EQ(QApplication::focusWidget(), betrag);
    EXPECT_EQ(betrag->text(), QStringLiteral("8,50"));
}

// A click on the row the editor stands on, while its amount is refused: the amount stays as typed
// and refused (a reload would set it as the program's text, taken), the row keeps it out of the sum.
TEST_F(frmUeberweisungListe, KlickAufDieZeileDesEditorsLaesstDenVerweigertenBetrag)
{
    auto* g = grid("fgrÜberw");
    auto* betrag = editorAufErsterZeile();
    ASSERT_EQ(QApplication::focusWidget(), betrag);
    betrag->selectAll();
    QTest::keyClicks(betrag, QStringLiteral("3O0"));
    const QString getippt = betrag->text();
    ASSERT_EQ(Zellverweigerung::Angezeigt(*g, 1, 3), getippt);
    emit g->Click();
    QApplication::processEvents();
    EXPECT_EQ(betrag->text(), getippt);
    EXPECT_TRUE(basNET::TasteVerweigert(betrag));
    EXPECT_EQ(Zellverweigerung::Angezeigt(*g, 1, 3), getippt);
    EXPECT_EQ(k<QLabel>("lblSumme")->text(), QStringLiteral("14,25"));
    EXPECT_EQ(QApplication::focusWidget(), betrag);
}

// The help pane follows the editor's row: the reason of a row that did not take its amount stands
// while the editor is on that row; on a row that took its amount the window's hint comes back, on
// the way back the reason comes along again, and an amount mended ends it.
TEST_F(frmUeberweisungListe, EditorHinweisFolgtDerZeile)
{
    auto* g = grid("fgrÜberw");
    auto* betrag = editorAufErsterZeile();
    ASSERT_EQ(QApplication::focusWidget(), betrag);
    const QString fensterhinweis = hinweis();
    betrag->selectAll();
    QTest::keyClicks(betrag, QStringLiteral("3O0"));
    const QString grund = hinweis();
    ASSERT_TRUE(grund.contains(QStringLiteral("\"O\""))) << grund.toStdString();
    taste(Qt::Key_Return);  // to the purpose
    taste(Qt::Key_Return);  // to the next row
    ASSERT_EQ(g->Row(), 2);
    EXPECT_EQ(betrag->text(), QStringLiteral("14,25"));
    EXPECT_EQ(Feldwert::Name(betrag), QStringLiteral("Zahlbetrag in Zeile 2")) << "a box names the row the editor stands on";
    EXPECT_NE(hinweis(), grund) << "the reason of row 1 is not shown on row 2";
    EXPECT_EQ(hinweis(), fensterhinweis);
    taste(Qt::Key_Up);
    ASSERT_EQ(g->Row(), 1);
    EXPECT_EQ(Zellverweigerung::Angezeigt(*g, 1, 3), QStringLiteral("3O0"));
    EXPECT_FALSE(Zellverweigerung::Grund(*g, 1, 3).isEmpty()) << "the grid holds the cell refused";

    EXPECT_EQ(hinweis(), grund) << "row 1 brings its reason along";
    betrag->selectAll();
    QTest::keyClicks(betrag, QStringLiteral("8,5"));
    EXPECT_EQ(Zellverweigerung::Angezeigt(*g, 1, 3), QStringLiteral("8,50"));
    EXPECT_EQ(hinweis(), fensterhinweis) << "the amount mended, the reason goes";
}

// The editor's amount follows the rule of every amount field: the English form is named as a whole
// with its German form, and an amount above the ceiling stands as typed and is refused as a whole;
// neither is an amount of the row (it keeps the text, marked, and the sum leaves it out), and
// neither keeps the clerk in the field.
TEST_F(frmUeberweisungListe, EditorBetragEnglischOderUeberDerGrenze)
{
    auto* g = grid("fgrÜberw");
    auto* betrag = editorAufErsterZeile();
    ASSERT_EQ(QApplication::focusWidget(), betrag);
    const struct {
        const char* name;
        const char* getippt;
        const char* steht;
        const char* grund;
    } faelle[] = {
        {"Englisch", "1,952.39", "1,952.39", "Meinten Sie 1.952,39?"},
        {"UeberDerGrenze", "1.000.000,00", "1.000.000,00", "höchstens 999.999,99"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        betrag->selectAll();
        QTest::keyClicks(betrag, U(fall.getippt));
        EXPECT_EQ(betrag->text(), U(fall.steht));
        EXPECT_TRUE(hinweis().contains(U(fall.grund))) << hinweis().toStdString();
        EXPECT_EQ(Zellverweigerung::Angezeigt(*g, 1, 3), betrag->text());
        EXPECT_EQ(k<QLabel>("lblSumme")->text(), QStringLiteral("14,25"));
        taste(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), betrag) << "the field does not keep the focus";
        EXPECT_EQ(Zellverweigerung::Angezeigt(*g, 1, 3), betrag->text());
        betrag->setFocus();
        QApplication::processEvents();
    }
    betrag->selectAll();
    QTest::keyClicks(betrag, QStringLiteral("1.952,39"));
    EXPECT_EQ(Zellverweigerung::Angezeigt(*g, 1, 3), QStringLiteral("1.952,39"));
}

TEST_F(frmUeberweisungListe, BarzahlungVermerkenSchliesst)
{
    k<QTabWidget>("tabÜberw")->setCurrentIndex(1);
    EXPECT_TRUE(hinweis().startsWith(U("Orv-Lohn zeigt Ihnen die abgerechneten Bezüge jener DN die ihre Bezüge bar")));
    k<QPushButton>("cmdAlsBezahltVermerken1")->click();
    geschlossen();
    EXPECT_TRUE(m_f.isNull());
    EXPECT_EQ(diversesVon(3), QStringLiteral("#2010+3++10000++10000++*##########"));
    EXPECT_EQ(diversesVon(1), QStringLiteral("#2010+3+500+925++++*##########")) << "the transfer payees are not touched";
    oeffnen();
    EXPECT_EQ(grid("fgrBar")->Rows(), 1) << "nobody left to pay in cash";
    EXPECT_FALSE(k<QPushButton>("cmdAlsBezahltVermerken1")->isEnabled());
}

// "Als ausbe&zahlt vermerken" stores the marks for the month "Monat" names and the cash list was
// read for. A month the field refuses is named in the box, a month the list was not read for too:
// nothing stored, the window stays (June, the month read before, was marked for three employees).
struct Barmonat {
    const char* name;
    const char* getippt;
    const char* meldung;  // the box's beginning
};
void PrintTo(const Barmonat& f, std::ostream* os) { *os << f.name; }
class BarMonat : public frmUeberweisungListe, public ::testing::WithParamInterface<Barmonat> {};

TEST_P(BarMonat, NichtsUnterEinemAnderenMonatVermerkt)
{
    const Barmonat& fall = GetParam();
    auto* monat = k<OrvTextBox>("txtMonat");
    monat->Text1()->setFocus();
    QApplication::processEvents();
    monat->Text1()->selectAll();
    QTest::keyClicks(monat->Text1(), QString::fromUtf8(fall.getippt));
    EXPECT_EQ(monat->Text1()->angezeigterText(), QString::fromUtf8(fall.getippt));
    k<QTabWidget>("tabÜberw")->setCurrentIndex(1);
    QApplication::processEvents();
    const QStringList vorher{diversesVon(3), diversesVon(4), diversesVon(5)};
    k<QPushButton>("cmdAlsBezahltVermerken1")->click();
    geschlossen();
    ASSERT_FALSE(m_f.isNull()) << "the window stays";
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().front().text.startsWith(U(fall.meldung))) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_EQ((QStringList{diversesVon(3), diversesVon(4), diversesVon(5)}), vorher) << "nothing stored";
    EXPECT_EQ(monat->Text1()->angezeigterText(), QString::fromUtf8(fall.getippt));
    // A refused month keeps its reason as its tool tip after the box.
    EXPECT_EQ(monat->Text1()->toolTip(), monat->Verweigerungsgrund());

    // The month the list was read for marks it.
    monat->setText(QStringLiteral("3"));
    k<QTabWidget>("tabÜberw")->setCurrentIndex(1);
    k<QPushButton>("cmdAlsBezahltVermerken1")->click();
    geschlossen();
    EXPECT_TRUE(m_f.isNull());
    EXPECT_EQ(diversesVon(3), QStringLiteral("#2010+3++10000++10000++*##########"));
}

const Barmonat kBarmonate[] = {
    {"MonatVerweigert", "13", "Das Feld 'Monat' nimmt \"13\" nicht an"},
    {"NichtGelesenerMonat", "4", "Die Liste wurde für den Monat 3 gelesen, das Feld 'Monat' nennt den Monat 4."},
};
INSTANTIATE_TEST_SUITE_P(Tabelle, BarMonat, ::testing::ValuesIn(kBarmonate),
                         [](const ::testing::TestParamInfo<Barmonat>& i) { return std::string(i.param.name); });

class frmUeberweisungBanken : public frmUeberweisungTest {
protected:
    void SetUp() override
    {
        frmUeberweisungTest::SetUp();
        gFirmaBank[1] = QStringLiteral("Sparkasse");
        gFirmaBLZ[1] = 20815;
        gFirmaKontonummer[1] = QStringLiteral("00012345678");
        gFirmaDiverses[1] = QStringLiteral("####\t\t\t\t#Ü\t\t\t\t#AB\t\t\t\t#");
        {
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Bank\" = ?, \"BLZ\" = ?, \"Kontonummer\" = ?, "
                                         "\"Diverses\" = ? WHERE \"ID\" = 1"),
                          {gFirmaBank[1], gFirmaBLZ[1], gFirmaKontonummer[1], gFirmaDiverses[1]});
        }
        anlegen({.dn = 1, .zuname = QStringLiteral("Huber"), .verlauf = QStringLiteral("2010+3+500+925++++*")});
        oeffnen();
        k<QTabWidget>("tabÜberw")->setCurrentIndex(4);
        QApplication::processEvents();
    }
    // The line typed and not noted goes with the window only after the question, answered "Ja".
    void getippteZeileVerwerfen()
    {
        m_meldungen->leeren();
        m_meldungen->antworte(vb::vbYes);
        m_f->close();
        QApplication::processEvents();
        ASSERT_EQ(m_meldungen->texte().size(), 1);
        EXPECT_TRUE(m_meldungen->texte()[0].startsWith(U("Die Bankzeile "))) << m_meldungen->texte()[0].toStdString();
        m_meldungen->leeren();
    }
};

TEST_F(frmUeberweisungBanken, ZeilenAnzeigenWaehlenUndVormerken)
{
    auto* vg = grid("fgrVorgeseheneBanken");
    EXPECT_TRUE(hinweis().startsWith(U("Sie können bis zu drei Banken")));
    EXPECT_EQ(spalte(vg, 0), (QStringList{"", U("Ü"), ""})) << "four TABs and a two-letter name are free lines";
    EXPECT_EQ(m_f->GewaehlteBank().name, QString()) << "line 1 chosen at loading";
    EXPECT_EQ(k<QLabel>("lblWelcheBank")->text(), U("Bank nicht ausgewählt"));
    auto* wahl = grid("fgrBankAuswählen");
    wahl->setRow(2);
    emit wahl->Click();
    EXPECT_EQ(m_f->GewaehlteBank().name, U("Ü"));
    EXPECT_TRUE(k<QPushButton>("cmdÜberweisungslisteErstellen")->isEnabled()) << "\"Ü\": a list only";

    // line 1 edited and stored
    vg->setRow(1);
    emit vg->DblClick();
    EXPECT_EQ(k<OrvTextBox>("txtZeile")->txtText(), QStringLiteral("1"));
    EXPECT_TRUE(k<OrvTextBox>("txtName")->isEnabled());
    k<OrvTextBox>("txtName")->setText(QStringLiteral("Volksbank"));
    k<OrvTextBox>("txtBLZ")->setText(QStringLiteral("18600"));
    k<OrvTextBox>("txtKontonummer")->setText(QStringLiteral("12345678901"));
    k<OrvTextBox>("txtBankkennung")->setText(QStringLiteral("ATVKB-BANK"));
    k<OrvTextBox>("txtAbsenderkennung")->setText(QStringLiteral("Firma"));
    k<QPushButton>("cmdVormerken")->click();
    EXPECT_EQ(vg->TextMatrix(1, 0), QStringLiteral("Volksbank"));
    EXPECT_EQ(wahl->TextMatrix(1, 2), QStringLiteral("12345678901"));
    EXPECT_EQ(k<QLabel>("lblWelcheBank")->text(), U("Bank nicht ausgewählt"));
    EXPECT_EQ(k<OrvTextBox>("txtZeile")->txtText(), QString());
    EXPECT_FALSE(k<OrvTextBox>("txtName")->isEnabled());
    EXPECT_EQ(gFirmaDiverses[1].count(u'#'), 21);
    EXPECT_EQ(gFirmaDiverses[1].split(u'#')[4], QStringLiteral("Volksbank\t18600\t12345678901\tATVKB-BANK\tFirma"));
    EXPECT_EQ(m_f->GetBankenFuerXML(), Firmenbanken::BankenFuerXml(Firmenbanken::Bankzeilen(1)))
        << "the window and the company XML give the same fragment";
    wahl->setRow(1);
    emit wahl->Click();
    EXPECT_EQ(k<QLabel>("lblWelcheBank")->text(), QStringLiteral("Volksbank, Kto. 12345678901"));
}

TEST_F(frmUeberweisungBanken, BankleitzahlZuKurz)
{
    auto* vg = grid("fgrVorgeseheneBanken");
    vg->setRow(2);
    emit vg->DblClick();
    auto* blz = k<OrvTextBox>("txtBLZ");
    blz->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123"));
    m_meldungen->antworte(vb::vbOK);
    k<OrvTextBox>("txtKontonummer")->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Sie haben die Bankleitzahl unrichtig eingegeben"));
    EXPECT_EQ(blz->Text1()->angezeigterText(), QString()) << "the window's check empties the code";
    EXPECT_TRUE(blz->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == blz);
    // a lone zero passes
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
    k<OrvTextBox>("txtKontonummer")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);
    getippteZeileVerwerfen();
}

// A letter typed into the firm's bank line is refused with a word, not dropped into another
// valid-looking account number: the text stands as typed, marked, and the focus goes where the
// clerk sends it; only typing the number anew makes it one the field takes.
TEST_F(frmUeberweisungBanken, BuchstabeInDerKontonummerWirdGezeigt)
{
    auto* vg = grid("fgrVorgeseheneBanken");
    vg->setRow(1);
    emit vg->DblClick();
    auto* konto = k<OrvTextBox>("txtKontonummer");
    konto->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(konto->Text1(), QStringLiteral("28O12345678"));
    EXPECT_EQ(konto->Text1()->angezeigterText(), QStringLiteral("28O12345678"));
    EXPECT_EQ(hinweis(), U("Hier stehen nur Ziffern, kein \"O\"."));
    EXPECT_TRUE(basNET::TasteVerweigert(konto));
    EXPECT_TRUE(OrvTextBox::Markiert(konto));
    auto* blz = k<OrvTextBox>("txtBLZ");
    blz->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(QApplication::focusWidget() == blz || blz->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(konto->Text1()->angezeigterText(), QStringLiteral("28O12345678"));
    EXPECT_TRUE(basNET::TasteVerweigert(konto)) << "a second leave takes nothing";
    konto->setFocus();
    QApplication::processEvents();
    konto->Text1()->selectAll();
    QTest::keyClicks(konto->Text1(), QStringLiteral("28012345678"));
    EXPECT_FALSE(basNET::TasteVerweigert(konto));
    getippteZeileVerwerfen();
}

TEST_F(frmUeberweisungBanken, Bankenverzeichnis)
{
    auto* g = grid("fgrBanken");
    auto* rahmen = k<QGroupBox>("fraBankkennungen");
    ASSERT_EQ(g->Rows(), 11);
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("10000"));
    EXPECT_EQ(g->TextMatrix(10, 0), QStringLiteral("76030"));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_FALSE(rahmen->isVisible());
    // the frame while the identifier field or the directory has the focus
    auto* vg = grid("fgrVorgeseheneBanken");
    vg->setRow(1);
    emit vg->DblClick();
    k<OrvTextBox>("txtBankkennung")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(rahmen->isVisible());
    g->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(rahmen->isVisible());
    k<OrvTextBox>("txtName")->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(rahmen->isVisible());
    // right click on "Kreditinstitut" sorts descending, left click on "BLZ" back by number
    const double kredit = g->ColPos(1) + 50;
    emit g->MouseUp(2, 0, kredit, 100);
    EXPECT_EQ(g->TextMatrix(1, 1), U("VOLKSKREDITBANK AG"));
    emit g->MouseUp(1, 0, g->ColPos(0) + 50, 100);
    EXPECT_EQ(spalte(g, 0).mid(0, 3), (QStringList{"10000", "11000", "18600"}));
    // a double click takes the identifier and moves on to the sender
    k<OrvTextBox>("txtBankkennung")->setFocus();
    QApplication::processEvents();
    g->setRow(3);
    emit g->DblClick();
    QApplication::processEvents();
    EXPECT_EQ(k<OrvTextBox>("txtBankkennung")->txtText(), QStringLiteral("ATVKB-BANK"));
    auto* sender = k<OrvTextBox>("txtAbsenderkennung");
    EXPECT_TRUE(sender->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == sender);
    EXPECT_FALSE(rahmen->isVisible());
    // The identifier taken from the directory is the line's input as typed is.
    getippteZeileVerwerfen();
}

} // namespace

namespace {

// A bank line typed on "Vorgaben" and not noted goes with no way out without a question: "Nein"
// keeps the window with every text as typed, "Ja" drops it and stores nothing; a line noted with
// "Vormerken" goes without one.
enum class Bankweg { Schliessfeld, F4, Escape, AndereZeile };
struct Bankausweg {
    const char* name;
    Bankweg weg;
    int antwort;
    const char* danach;  // the question's end
};
void PrintTo(const Bankausweg& b, std::ostream* os) { *os << b.name; }
class BankzeileAusweg : public frmUeberweisungBanken, public ::testing::WithParamInterface<Bankausweg> {};

TEST_P(BankzeileAusweg, FragtVorDerGetipptenZeile)
{
    const Bankausweg& z = GetParam();
    const QString vorher = gFirmaDiverses[1];
    auto* vg = grid("fgrVorgeseheneBanken");
    vg->setRow(1);
    emit vg->DblClick();
    QApplication::processEvents();
    auto* name = k<OrvTextBox>("txtName");
    ASSERT_TRUE(name->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == name);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Volksbank"));
    m_meldungen->antworte(z.antwort);
    switch (z.weg) {
    case Bankweg::Schliessfeld: m_f->close(); break;
    case Bankweg::F4: taste(Qt::Key_F4); break;
    case Bankweg::Escape: taste(Qt::Key_Escape); break;
    case Bankweg::AndereZeile:
        vg->setRow(2);
        emit vg->DblClick();
        break;
    }
    QApplication::processEvents();
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{U("Die Bankzeile 1 ist noch nicht vorgemerkt. Wollen Sie sie verwerfen und ") + U(z.danach) + u'?'});
    m_meldungen->leeren();
    EXPECT_EQ(gFirmaDiverses[1], vorher) << "nothing stored";
    const bool geschlossen = z.antwort == vb::vbYes && z.weg != Bankweg::AndereZeile;
    ASSERT_EQ(m_f.isNull() || !m_f->isVisible(), geschlossen);
    if (geschlossen)
        return;
    if (z.antwort == vb::vbYes) {
        // The other line is the fields' own now, and the window closes without a word.
        EXPECT_EQ(k<OrvTextBox>("txtZeile")->txtText(), QStringLiteral("2"));
        EXPECT_EQ(name->txtText(), U("Ü"));
        m_f->close();
        QApplication::processEvents();
        EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
        return;
    }
    EXPECT_EQ(k<OrvTextBox>("txtZeile")->txtText(), QStringLiteral("1"));
    EXPECT_EQ(name->txtText(), QStringLiteral("Volksbank"));
    // Noted, the line goes with the window without a question.
    k<QPushButton>("cmdVormerken")->click();
    EXPECT_EQ(gFirmaDiverses[1].split(u'#')[4], QStringLiteral("Volksbank\t\t\t\t"));
    m_f->close();
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_f.isNull() || !m_f->isVisible());
}

const char kSchliessen[] = "die Überweisung von Löhnen und Gehältern schließen";
const Bankausweg kBankauswege[] = {
    {"SchliessfeldNein", Bankweg::Schliessfeld, vb::vbNo, kSchliessen},
    {"SchliessfeldJa", Bankweg::Schliessfeld, vb::vbYes, kSchliessen},
    {"F4Nein", Bankweg::F4, vb::vbNo, kSchliessen},
    {"EscapeNein", Bankweg::Escape, vb::vbNo, kSchliessen},
    {"EscapeJa", Bankweg::Escape, vb::vbYes, kSchliessen},
    {"AndereZeileNein", Bankweg::AndereZeile, vb::vbNo, "die Zeile 2 bearbeiten"},
    {"AndereZeileJa", Bankweg::AndereZeile, vb::vbYes, "die Zeile 2 bearbeiten"},
};
INSTANTIATE_TEST_SUITE_P(Tabelle, BankzeileAusweg, ::testing::ValuesIn(kBankauswege),
                         [](const ::testing::TestParamInfo<Bankausweg>& i) { return std::string(i.param.name); });

} // namespace
