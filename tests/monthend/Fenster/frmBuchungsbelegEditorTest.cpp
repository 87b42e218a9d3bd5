// The voucher window's mask editor, levy editor, saves, take-over, print, export file and payment
// list, through the controls as a user works them.
#include "../Belegtestdaten.h"
#include "Golden.h"
#include "OrvTest.h"
#include "Namensfalle.h"
#include "Dateien.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"
#include "../../accounts/LohnkontoTestdaten.h"
#include "../../print/Druckliste.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basLohnarten.h"
#include "monthend/Buchungsdatei.h"
#include "monthend/Buchungsmaske.h"
#include "monthend/Fenster/frmBuchungsbeleg.h"
#include "monthend/Fenster/frmZahlbetraege.h"
#include "platform/FlexGrid.h"
#include "platform/Zellverweigerung.h"
#include "print/Fenster/frmDrucke.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class BuchungsbelegEditor : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        orvtest::BelegSaetzeSetzen();
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
        gOrdner = 1;
        gBetrieb = 1;
        gBetriebsneugruendung = 0;
        gGebuehrenDatei.clear();
        gFirmenEinstellungen[1] = QString(100, u'0');
        gFirmenEinstellungen[1][14] = u'1';
        gFirmenEinstellungen[1][15] = u'1';
        gFirmenname.fill(QString());
        gFirmenname[1] = QStringLiteral("Muster GmbH");
        basLohnarten::LohnartenLeeren();
        gLohnartBezeichnung[5] = U("Prämie");
        gLohnartGruppe[5] = 1;
        gLohnartBezeichnung[7] = U("Sonstige");
        gLohnartGruppe[7] = 4;
        {
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(QStringLiteral("UPDATE Firmenstammdaten SET Einstellungen = ? WHERE ID = 1"), {gFirmenEinstellungen[1]});
            db.ausfuehren(QStringLiteral("DELETE FROM Lohnkonten"));
            LohnkontoMonat m = orvtest::LohnkontoMonatVon(1, 2010, 3);
            m.DNGruppe = 100;
            m.SVGruppe = 30;
            m.Gehalt = 2000;
            m.LohnsteuerLfd = 200;
            m.BemessungDB = 2000;
            m.ProgrammVersion = QStringLiteral("20100");
            orvtest::LohnkontoZeileSchreiben(db, m, QStringLiteral("X"));
        }
        Buchungsmaske::BeispielBuchungsgrundlageSchreiben();
        {
            // The editor's cases start from a mask of five lines, the net line last.
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Buchungstext = 'Netto', Kontonummer = 3670, "
                                         "SollHaben = 'H', Lohnarten = '210' WHERE ID = 5"));
            db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Buchungstext = '', Kontonummer = 0, SollHaben = '', "
                                         "Lohnarten = '' WHERE ID = 6"));
        }
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(QStringLiteral("frmZahlbeträge"), [] { return new frmZahlbetraege; });
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        frmDrucke::NachlaufSetzen(0);
    }
    void TearDown() override
    {
        fenster.reset();
        Fensterverwaltung::Zuruecksetzen();
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        basLohnarten::LohnartenLeeren();
        gSonderversion.fill(QString());
        gFirmenname.fill(QString());
        OrvTest::TearDown();
    }
    frmBuchungsbeleg& oeffnen()
    {
        fenster = std::make_unique<frmBuchungsbeleg>();
        fenster->resize(1000, 640);
        fenster->show();
        QApplication::setActiveWindow(fenster.get());
        QApplication::processEvents();
        return *fenster;
    }
    template <typename T>
    T* kind(const QString& name) const
    {
        T* w = fenster->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    OrvTextBox* feld(const char* name) const { return kind<OrvTextBox>(U(name)); }
    OrvTextBox* lohnart(int i) const { return kind<OrvTextBox>(QStringLiteral("txtLohnart%1").arg(i)); }
    vb::FlexGrid* gitter(const char* name) const { return kind<vb::FlexGrid>(U(name)); }
    QPushButton* knopf(const char* name) const { return kind<QPushButton>(U(name)); }
    QTabWidget* tab() const { return kind<QTabWidget>(QStringLiteral("tabBuchen")); }
    static void tippen(OrvTextBox* f, const QString& text)
    {
        f->Text1()->setFocus();
        QApplication::processEvents();
        f->Text1()->selectAll();
        QTest::keyClick(f->Text1(), Qt::Key_Delete);
        QTest::keyClicks(f->Text1(), text);
    }
    static void taste(QWidget* w, Qt::Key k)
    {
        QTest::keyClick(w, k);
        QApplication::processEvents();
    }
    static void doppelklick(vb::FlexGrid* g, int zeile)
    {
        g->setRow(zeile);
        const QRect r = g->visualRect(g->model()->index(zeile - 1, 0));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
    QStringList zeileDerTabelle(int id)
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QStringLiteral("SELECT Buchungstext, Kontonummer, SollHaben, Lohnarten FROM Buchungsgrundlage WHERE ID = ?"));
        q.bind(id).ausfuehren();
        q.naechste();
        return {q.wert(0).toString(), q.wert(1).toString(), q.wert(2).toString(), q.wert(3).toString()};
    }
    std::unique_ptr<frmBuchungsbeleg> fenster;
};

TEST_F(BuchungsbelegEditor, ZeileTippenVormerkenUndSpeichern)
{
    oeffnen();
    vb::FlexGrid* g = gitter("fgrLohnarten");
    ASSERT_EQ(g->Rows(), 80);
    // Typing 6 selects line 6 and enables text, account and side; the pay-type fields wait.
    tippen(feld("txtLohnart"), QStringLiteral("6"));
    EXPECT_EQ(g->Row(), 6);
    EXPECT_TRUE(feld("txtBuchungstext")->isEnabled());
    EXPECT_FALSE(kind<QRadioButton>(U("optOrvBeispiel"))->isEnabled());
    EXPECT_FALSE(knopf("cmdSpeichern")->isEnabled());
    tippen(feld("txtBuchungstext"), U("Einbehalte"));
    tippen(feld("txtKontonummer"), QStringLiteral("3650"));
    tippen(feld("txtSollHaben"), QStringLiteral("h"));
    EXPECT_EQ(feld("txtSollHaben")->txtText(), U("H"));
    EXPECT_TRUE(lohnart(1)->isEnabled());
    EXPECT_FALSE(knopf("cmdVormerken")->isEnabled());  // no pay type yet
    const char* nummern[] = {"203", "200", "203", "101"};
    for (int i = 0; i < 4; ++i)
        tippen(lohnart(i + 1), U(nummern[i]));
    EXPECT_TRUE(knopf("cmdVormerken")->isEnabled());
    knopf("cmdVormerken")->click();
    EXPECT_EQ(g->TextMatrix(6, 1), U("Einbehalte"));
    EXPECT_EQ(g->TextMatrix(6, 3), U("H"));
    EXPECT_EQ(g->TextMatrix(6, 4), U("101,200,203"));
    EXPECT_EQ(feld("txtLohnart")->txtText(), QString());
    EXPECT_EQ(lohnart(1)->txtText(), QString());
    EXPECT_TRUE(knopf("cmdSpeichern")->isEnabled());

    // The example's lines hold 101, 200 and 203 already: one message, nothing stored.
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdSpeichern")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Folgende Lohnart(en) kommen wiederholt vor: 101, 200, 203. Jede Lohnart")));
    EXPECT_EQ(zeileDerTabelle(6), (QStringList{QString(), U("0"), QString(), QString()}));
    EXPECT_TRUE(knopf("cmdSpeichern")->isEnabled());
    m_meldungen->leeren();

    // Line 6 again: leaving its number loads it; the pay types are replaced.
    tippen(feld("txtLohnart"), QStringLiteral("6"));
    taste(feld("txtLohnart")->Text1(), Qt::Key_Tab);
    EXPECT_EQ(lohnart(3)->txtText(), U("203"));
    const char* neu[] = {"205", "204", "", ""};
    for (int i = 0; i < 4; ++i)
        tippen(lohnart(i + 1), U(neu[i]));
    knopf("cmdVormerken")->click();
    EXPECT_EQ(g->TextMatrix(6, 4), U("204,205"));
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdSpeichern")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Buchungsmaske wunschgemäß gespeichert!"))) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(zeileDerTabelle(6), (QStringList{U("Einbehalte"), U("3650"), U("H"), U("204,205")}));
}

TEST_F(BuchungsbelegEditor, RefusedPayTypeKeepsTheFocus)
{
    oeffnen();
    tippen(feld("txtLohnart"), QStringLiteral("6"));
    tippen(feld("txtBuchungstext"), U("Zeile"));
    tippen(feld("txtSollHaben"), QStringLiteral("S"));
    for (const char* n : {"85", "150", "12"}) {
        tippen(lohnart(1), U(n));
        taste(lohnart(1)->Text1(), Qt::Key_Tab);
        EXPECT_TRUE(lohnart(1)->Text1()->hasFocus()) << n;
    }
    for (const char* n : {"5", "0", "125"}) {
        tippen(lohnart(1), U(n));
        taste(lohnart(1)->Text1(), Qt::Key_Tab);
        EXPECT_FALSE(lohnart(1)->Text1()->hasFocus()) << n;
    }
}

TEST_F(BuchungsbelegEditor, NummerVerlassenLaedtDieZeile)
{
    oeffnen();
    gitter("fgrLohnarten")->setTextMatrix(2, 4, QStringLiteral("100,101"));
    lohnart(9)->setText(QStringLiteral("7"));
    tippen(feld("txtLohnart"), QStringLiteral("2"));
    taste(feld("txtLohnart")->Text1(), Qt::Key_Tab);
    EXPECT_EQ(feld("txtBuchungstext")->txtText(), U("Überstunden und MA"));
    EXPECT_EQ(feld("txtKontonummer")->txtText(), U("6010"));
    EXPECT_EQ(lohnart(1)->txtText(), U("100"));
    EXPECT_EQ(lohnart(2)->txtText(), U("101"));
    for (int i = 3; i <= 16; ++i)
        EXPECT_EQ(lohnart(i)->txtText(), QString()) << i;
    EXPECT_TRUE(knopf("cmdLöschen")->isEnabled());
    // "&Löschen" empties the current line but its number.
    knopf("cmdLöschen")->click();
    EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(2, 0), U("2"));
    EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(2, 1), QString());
    EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(2, 4), QString());
    // Clearing the number empties and disables the fields.
    tippen(feld("txtLohnart"), QStringLiteral("3"));
    taste(feld("txtLohnart")->Text1(), Qt::Key_Tab);
    feld("txtLohnart")->Text1()->setFocus();
    feld("txtLohnart")->Text1()->clear();
    QApplication::processEvents();
    EXPECT_EQ(feld("txtBuchungstext")->txtText(), QString());
    EXPECT_FALSE(feld("txtBuchungstext")->isEnabled());
}

// A line loaded into the line editor with an account its field does not take: whatever enables
// "Formular speichern" then (the line's number emptied, the own mask chosen again), the save names
// the account and stores nothing; the account stays as typed, enabled, with the focus.
struct Speicherweg;
class BuchungsbelegSpeicherweg : public BuchungsbelegEditor, public ::testing::WithParamInterface<Speicherweg> {
public:
    void nummerLeeren() { tippen(feld("txtLohnart"), QString()); }
    void formularWaehlen() { kind<QRadioButton>(U("optBuchungsformular"))->click(); }
};
struct Speicherweg {
    const char* name;
    void (BuchungsbelegSpeicherweg::*weg)();
};
void PrintTo(const Speicherweg& w, std::ostream* os) { *os << w.name; }

TEST_P(BuchungsbelegSpeicherweg, VerweigertesKontoWirdNichtUebergangen)
{
    oeffnen();
    tippen(feld("txtLohnart"), QStringLiteral("2"));
    taste(feld("txtLohnart")->Text1(), Qt::Key_Tab);
    ASSERT_EQ(feld("txtKontonummer")->txtText(), U("6010"));
    const QStringList vorher = zeileDerTabelle(2);
    tippen(feld("txtKontonummer"), QStringLiteral("60O1"));
    taste(feld("txtKontonummer")->Text1(), Qt::Key_Tab);
    ASSERT_FALSE(Feldwert::Grund(feld("txtKontonummer")).isEmpty());

    (this->*GetParam().weg)();
    QApplication::processEvents();
    ASSERT_TRUE(knopf("cmdSpeichern")->isEnabled());
    knopf("cmdSpeichern")->click();
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Das Feld 'Kto.Nr.' nimmt \"60O1\" nicht an")))
        << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(zeileDerTabelle(2), vorher);
    EXPECT_EQ(feld("txtKontonummer")->Text1()->angezeigterText(), U("60O1"));
    EXPECT_TRUE(feld("txtKontonummer")->isEnabled());
    EXPECT_TRUE(feld("txtKontonummer")->Text1()->hasFocus());
}

const Speicherweg kSpeicherwege[] = {
    {"NummerGeleert", &BuchungsbelegSpeicherweg::nummerLeeren},
    {"FormularGewaehlt", &BuchungsbelegSpeicherweg::formularWaehlen},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, BuchungsbelegSpeicherweg, ::testing::ValuesIn(kSpeicherwege),
                         [](const ::testing::TestParamInfo<Speicherweg>& i) { return std::string(i.param.name); });

// A line loaded into the line editor, one of its fields then typed with a text it refuses:
// "&Löschen", which empties the line and closes the editor, names the field and deletes nothing;
// the field keeps its text, enabled.
struct VerweigerteZeile {
    const char* name;
    const char* feld;
    const char* text;
    const char* meldung;
};
void PrintTo(const VerweigerteZeile& z, std::ostream* os) { *os << z.name; }
class BuchungsbelegLoeschen : public BuchungsbelegEditor, public ::testing::WithParamInterface<VerweigerteZeile> {};

TEST_P(BuchungsbelegLoeschen, VerweigertesFeldDerZeileWirdGenannt)
{
    oeffnen();
    tippen(feld("txtLohnart"), QStringLiteral("2"));
    taste(feld("txtLohnart")->Text1(), Qt::Key_Tab);
    ASSERT_TRUE(knopf("cmdLöschen")->isEnabled());
    OrvTextBox* f = feld(GetParam().feld);
    tippen(f, U(GetParam().text));
    ASSERT_FALSE(Feldwert::Grund(f).isEmpty());

    knopf("cmdLöschen")->click();
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->enthaelt(U(GetParam().meldung))) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(2, 1), U("Überstunden und MA")) << "the line is not deleted";
    EXPECT_EQ(f->Text1()->angezeigterText(), U(GetParam().text));
    EXPECT_FALSE(Feldwert::Grund(f).isEmpty());
    EXPECT_TRUE(f->isEnabled());
}

const VerweigerteZeile kVerweigerteZeilen[] = {
    {"Nummer", "txtLohnart", "O2", "Das Feld 'Nr.' nimmt \"O2\" nicht an"},
    {"Konto", "txtKontonummer", "60O1", "Das Feld 'Kto.Nr.' nimmt \"60O1\" nicht an"},
    {"Lohnart", "txtLohnart1", "1O0", "Das Feld 'Lohnart 1' nimmt \"1O0\" nicht an"},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, BuchungsbelegLoeschen, ::testing::ValuesIn(kVerweigerteZeilen),
                         [](const ::testing::TestParamInfo<VerweigerteZeile>& i) { return std::string(i.param.name); });

TEST_F(BuchungsbelegEditor, AuswahlAusDerListe)
{
    oeffnen();
    vb::FlexGrid* liste = gitter("fgrLohnarten2");
    EXPECT_EQ(liste->TextMatrix(1, 0), U("100"));
    doppelklick(liste, 2);  // no line chosen yet: nothing
    EXPECT_EQ(lohnart(1)->txtText(), QString());
    tippen(feld("txtLohnart"), QStringLiteral("7"));
    taste(feld("txtLohnart")->Text1(), Qt::Key_Tab);  // leaving the number loads the (empty) line
    for (int i = 1; i <= 16; ++i)
        lohnart(i)->setText(QString::number(100 + i - 1));
    doppelklick(liste, 2);  // 101 is there already
    EXPECT_EQ(lohnart(16)->txtText(), U("115"));
    kind<QRadioButton>(U("optLohnarten2"))->click();
    doppelklick(liste, 12);  // 211: the seventeenth replaces the sixteenth
    EXPECT_EQ(lohnart(16)->txtText(), U("211"));
    kind<QRadioButton>(U("optLohnarten1"))->click();
    ASSERT_EQ(liste->Rows(), 2);  // 05 only; 07 is of group 4
    EXPECT_EQ(liste->TextMatrix(1, 0), U("05"));
    EXPECT_EQ(liste->TextMatrix(1, 1), U("Prämie"));
    // Switching lists never takes an admitted number away.
    for (int n : {5, 7, 100, 125, 200, 211})
        EXPECT_TRUE(fenster->Zulassung().test(size_t(n))) << n;
}

TEST_F(BuchungsbelegEditor, NummerOhneZeileSchreibtInDieErsteLeere)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM Buchungsgrundlage WHERE ID > 10 AND ID < 93"));
    }
    oeffnen();
    vb::FlexGrid* g = gitter("fgrLohnarten");
    ASSERT_EQ(g->Rows(), 11);
    tippen(feld("txtLohnart"), QStringLiteral("12"));
    tippen(feld("txtBuchungstext"), U("Neu"));
    tippen(feld("txtSollHaben"), QStringLiteral("S"));
    tippen(lohnart(1), QStringLiteral("5"));
    knopf("cmdVormerken")->click();
    EXPECT_EQ(g->TextMatrix(6, 0), U("12"));  // lines 1 to 5 hold the example
    EXPECT_EQ(g->TextMatrix(6, 1), U("Neu"));
    EXPECT_EQ(g->TextMatrix(6, 4), U("5"));
}

TEST_F(BuchungsbelegEditor, AbgabeneditorUeberDemGitter)
{
    oeffnen();
    kind<QTabWidget>(U("tabLA"))->setCurrentIndex(1);
    vb::FlexGrid* la = gitter("fgrLA");
    auto* pic = kind<QWidget>(U("pic"));
    la->setRow(12);
    emit la->Click();
    QApplication::processEvents();
    ASSERT_TRUE(pic->isVisible());
    OrvTextBox* soll = feld("txtSoll");
    OrvTextBox* haben = feld("txtHaben");
    EXPECT_TRUE(soll->Text1()->hasFocus());
    EXPECT_EQ(soll->txtText(), QString());
    taste(soll->Text1(), Qt::Key_Up);  // row 11: "E-Cardgebühren"
    EXPECT_EQ(la->Row(), 11);
    taste(soll->Text1(), Qt::Key_Down);
    taste(soll->Text1(), Qt::Key_Down);
    EXPECT_EQ(la->Row(), 13);
    QTest::keyClicks(soll->Text1(), QStringLiteral("6700"));
    EXPECT_EQ(la->TextMatrix(13, 1), U("6700"));
    taste(soll->Text1(), Qt::Key_Tab);
    ASSERT_TRUE(haben->Text1()->hasFocus());
    QTest::keyClicks(haben->Text1(), QStringLiteral("3600"));
    EXPECT_EQ(la->TextMatrix(13, 2), U("3600"));
    // Down in the credit field of the last row stays there; Tab comes back to its debit field.
    taste(haben->Text1(), Qt::Key_Down);
    EXPECT_EQ(la->Row(), 13);
    EXPECT_TRUE(haben->Text1()->hasFocus());
    taste(haben->Text1(), Qt::Key_Tab);
    EXPECT_EQ(la->Row(), 13);
    EXPECT_TRUE(soll->Text1()->hasFocus());
    // From an earlier row Tab leads to the next row's debit field.
    la->setRow(2);
    emit la->Click();
    taste(soll->Text1(), Qt::Key_Tab);
    taste(haben->Text1(), Qt::Key_Tab);
    EXPECT_EQ(la->Row(), 3);
    EXPECT_TRUE(soll->Text1()->hasFocus());
    EXPECT_EQ(soll->txtText(), U("6620"));

    m_meldungen->antworte(vb::vbOK);
    knopf("cmdSpeichernLA")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Buchungsmaske lohnabhängige Abgaben wunschgemäß gespeichert!")));
    EXPECT_EQ(zeileDerTabelle(92), (QStringList{U("3600"), U("6700"), QString(), QString()}));
    EXPECT_EQ(kind<QTabWidget>(U("tabLA"))->currentIndex(), 0);
}

// An account the levy editor does not take ("65O1") stays in its cell as typed, marked, when the
// editor moves on, and comes back into the editor refused; the save names the cell with its row and
// stores nothing. Mended, the mask is stored.
TEST_F(BuchungsbelegEditor, AbgabenzelleVerweigertBleibtUndSpeichernNenntSie)
{
    oeffnen();
    kind<QTabWidget>(U("tabLA"))->setCurrentIndex(1);
    vb::FlexGrid* la = gitter("fgrLA");
    la->setRow(3);
    emit la->Click();
    QApplication::processEvents();
    OrvTextBox* soll = feld("txtSoll");
    OrvTextBox* haben = feld("txtHaben");
    ASSERT_TRUE(soll->Text1()->hasFocus());
    const QString habenVorher = la->TextMatrix(3, 2);
    const QStringList gespeichert = zeileDerTabelle(82);
    soll->Text1()->selectAll();
    QTest::keyClick(soll->Text1(), Qt::Key_Delete);
    QTest::keyClicks(soll->Text1(), QStringLiteral("65O1"));
    ASSERT_TRUE(basNET::TasteVerweigert(soll));
    EXPECT_EQ(Zellverweigerung::Angezeigt(*la, 3, 1), U("65O1")) << "the cell shows the text as typed";
    EXPECT_FALSE(Zellverweigerung::Grund(*la, 3, 1).isEmpty()) << "the grid holds the cell refused";

    taste(soll->Text1(), Qt::Key_Tab);
    ASSERT_TRUE(haben->Text1()->hasFocus());
    taste(haben->Text1(), Qt::Key_Tab);  // on to the next row
    ASSERT_EQ(la->Row(), 4);
    EXPECT_EQ(Zellverweigerung::Angezeigt(*la, 3, 1), U("65O1")) << "not dropped when the editor moved on";
    EXPECT_EQ(la->TextMatrix(3, 2), habenVorher);
    taste(soll->Text1(), Qt::Key_Up);
    ASSERT_EQ(la->Row(), 3);
    EXPECT_EQ(soll->Text1()->angezeigterText(), U("65O1"));
    EXPECT_TRUE(basNET::TasteVerweigert(soll)) << "back in the editor, still refused";
    taste(soll->Text1(), Qt::Key_Down);
    ASSERT_EQ(la->Row(), 4);

    knopf("cmdSpeichernLA")->click();
    QApplication::processEvents();  // the box gives the activation back
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Die Zelle 'Kto.Nr. Soll' in Zeile 3 nimmt \"65O1\" nicht an: ")))
        << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(zeileDerTabelle(82), gespeichert) << "nothing stored";
    EXPECT_TRUE(knopf("cmdSpeichernLA")->isEnabled());
    EXPECT_EQ(la->Row(), 3) << "the cell back in the editor";
    EXPECT_TRUE(soll->Text1()->hasFocus());
    EXPECT_EQ(soll->Text1()->angezeigterText(), U("65O1"));
    EXPECT_TRUE(OrvTextBox::Markiert(soll));

    QTest::keyClick(soll->Text1(), Qt::Key_Backspace);
    QTest::keyClick(soll->Text1(), Qt::Key_Backspace);
    QTest::keyClicks(soll->Text1(), QStringLiteral("01"));
    EXPECT_EQ(Zellverweigerung::Angezeigt(*la, 3, 1), U("6501"));
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdSpeichernLA")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Buchungsmaske lohnabhängige Abgaben wunschgemäß gespeichert!")));
    EXPECT_EQ(zeileDerTabelle(82)[1], U("6501"));
}

// Changing the inner page opens what the page is for, without a click on its grid: the levy page
// its editor on the current row, the take-over page the focus in the folder field.
TEST_F(BuchungsbelegEditor, SeitenwechselOeffnetEditorUndOrdnerfeld)
{
    oeffnen();
    vb::FlexGrid* la = gitter("fgrLA");
    auto* pic = kind<QWidget>(U("pic"));
    ASSERT_FALSE(pic->isVisible());
    la->setRow(3);
    kind<QTabWidget>(U("tabLA"))->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_TRUE(pic->isVisible());
    EXPECT_EQ(la->Row(), 3);
    OrvTextBox* soll = feld("txtSoll");
    EXPECT_TRUE(soll->Text1()->hasFocus());
    EXPECT_EQ(soll->txtText(), Zellverweigerung::Angezeigt(*la, 3, 1));
    EXPECT_TRUE(fenster->Hilfebox()->toPlainText().contains(U("Geben Sie die zutreffenden Konten ein!")));

    kind<QTabWidget>(U("tabLA"))->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_TRUE(feld("txtOrdner")->Text1()->hasFocus());
    EXPECT_TRUE(fenster->Hilfebox()->toPlainText().contains(U("Hier können Sie einen Buchungsbeleg")));
}

TEST_F(BuchungsbelegEditor, AbgabeneditorNichtBeimBeispiel)
{
    oeffnen();
    kind<QRadioButton>(U("optOrvBeispiel"))->click();
    vb::FlexGrid* la = gitter("fgrLA");
    la->setRow(1);
    emit la->Click();
    EXPECT_FALSE(kind<QWidget>(U("pic"))->isVisible());
}

TEST_F(BuchungsbelegEditor, AbgabenFehlerWirdGemeldet)
{
    oeffnen();
    vb::FlexGrid* la = gitter("fgrLA");
    la->setTextMatrix(2, 1, QStringLiteral("3600"));
    la->setTextMatrix(2, 2, QStringLiteral("3600"));
    const QStringList vorher = zeileDerTabelle(81);
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdSpeichernLA")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Sie haben zu Zeile DZ in Soll und Haben dieselbe Kontonummer eingegeben!")));
    EXPECT_EQ(zeileDerTabelle(81), vorher);
    EXPECT_TRUE(knopf("cmdSpeichernLA")->isEnabled());
}

TEST_F(BuchungsbelegEditor, SpeichernVerweigertUndSperreBelegt)
{
    oeffnen();
    vb::FlexGrid* g = gitter("fgrLohnarten");
    g->setTextMatrix(5, 3, QStringLiteral("s"));
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdSpeichern")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Sie haben das Soll/Haben-Kennzeichen in Zeile 5 nicht oder nicht richtig eingegeben")));
    EXPECT_EQ(zeileDerTabelle(5)[2], U("H"));
    g->setTextMatrix(5, 3, QStringLiteral("H"));
    g->setTextMatrix(1, 1, QStringLiteral("Gehalt neu"));
    orvtest::Sperrbeobachter::verweigern(true);
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdSpeichern")->click();
    orvtest::Sperrbeobachter::verweigern(false);
    EXPECT_TRUE(m_meldungen->enthaelt(U("von einem anderen Gerät")));
    EXPECT_EQ(zeileDerTabelle(1)[0], U("Löhne und Gehälter"));
    EXPECT_EQ(g->TextMatrix(1, 1), U("Gehalt neu"));  // the grid keeps the edit
}

TEST_F(BuchungsbelegEditor, GanzeListeLoeschen)
{
    oeffnen();
    m_meldungen->antworte(vb::vbNo);
    knopf("cmdListeLöschen")->click();
    ASSERT_FALSE(m_meldungen->meldungen().empty());
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Sind Sie sicher, dass Sie die Buchungsliste LÖSCHEN wollen?"));
    EXPECT_TRUE(m_meldungen->meldungen()[0].stil & vb::vbDefaultButton2);
    EXPECT_EQ(zeileDerTabelle(1)[0], U("Löhne und Gehälter"));
    m_meldungen->leeren();
    m_meldungen->antworte(vb::vbYes);
    knopf("cmdListeLöschen")->click();
    EXPECT_EQ(zeileDerTabelle(1), (QStringList{QString(), U("0"), QString(), QString()}));
    EXPECT_EQ(zeileDerTabelle(80), (QStringList{QString(), U("0"), QString(), QString()}));
    EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(1, 1), QString());
    EXPECT_EQ(gitter("fgrLA")->TextMatrix(1, 1), QString());
    EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(1, 0), U("1"));
}

TEST_F(BuchungsbelegEditor, ListeAusAnderemOrdnerUebernehmen)
{
    // Folder 2: an empty posting setup.
    const QString zwei = QDir(arbeitsverzeichnis()).filePath(QStringLiteral("LohnE2.mdb"));
    ASSERT_TRUE(orvtest::DateiKopieren(gVerbindungOrdnerDB, zwei));
    {
        Datenbank db(zwei);
        db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Buchungstext = '', Kontonummer = 0, SollHaben = '', Lohnarten = ''"));
        db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Buchungstext = 'Aus Ordner 2', Kontonummer = 6100, "
                                     "SollHaben = 'S', Lohnarten = '100' WHERE ID = 1"));
    }
    oeffnen();
    kind<QRadioButton>(U("optOrvBeispiel"))->click();
    kind<QTabWidget>(U("tabLA"))->setCurrentIndex(2);
    OrvTextBox* ordner = feld("txtOrdner");
    QPushButton* ueb = knopf("cmdÜbernehmen");
    for (const char* t : {"1", "0", ""}) {
        ordner->setText(U(t));
        EXPECT_FALSE(ueb->isEnabled()) << t;  // the current folder, 0 or nothing
    }
    ordner->setText(QStringLiteral("3"));
    ASSERT_TRUE(ueb->isEnabled());
    m_meldungen->antworte(vb::vbOK);
    ueb->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Angegebenen Ordner nicht vorgefunden")));
    m_meldungen->leeren();
    ordner->setText(QStringLiteral("2"));
    m_meldungen->antworte(vb::vbOK);
    ueb->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Buchungsliste übernommen")));
    EXPECT_TRUE(kind<QRadioButton>(U("optBuchungsformular"))->isChecked());
    EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(1, 1), U("Aus Ordner 2"));
    EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(2, 1), QString());
    EXPECT_EQ(gitter("fgrLA")->TextMatrix(1, 1), QString());
    EXPECT_EQ(ordner->txtText(), QString());
    EXPECT_EQ(kind<QTabWidget>(U("tabLA"))->currentIndex(), 0);
    EXPECT_TRUE(tab()->isTabEnabled(2));
    EXPECT_TRUE(tab()->isTabEnabled(3));
}

// A levy cell its editor refused, then another folder's list taken over: the take-over, which
// replaces the levy grid, names the cell and brings it back into the editor; nothing is taken over.
TEST_F(BuchungsbelegEditor, UebernahmeNenntVerweigerteAbgabenzelle)
{
    ASSERT_TRUE(orvtest::OrdnerMitBuchungsmaske(2, {orvtest::MaskenZeile(1, "Aus Ordner 2", "6100", "S", "100")}));
    oeffnen();
    auto* seiten = kind<QTabWidget>(U("tabLA"));
    seiten->setCurrentIndex(1);
    vb::FlexGrid* la = gitter("fgrLA");
    la->setRow(3);
    emit la->Click();
    QApplication::processEvents();
    OrvTextBox* soll = feld("txtSoll");
    tippen(soll, QStringLiteral("65O1"));
    ASSERT_TRUE(basNET::TasteVerweigert(soll));
    const QStringList zeile1 = zeileDerTabelle(1);
    const QStringList abgabe = zeileDerTabelle(82);

    seiten->setCurrentIndex(2);
    tippen(feld("txtOrdner"), QStringLiteral("2"));
    ASSERT_TRUE(knopf("cmdÜbernehmen")->isEnabled());
    knopf("cmdÜbernehmen")->click();
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Die Zelle 'Kto.Nr. Soll' in Zeile 3 nimmt \"65O1\" nicht an: ")))
        << m_meldungen->meldungen()[0].text.toStdString();
    EXPECT_EQ(zeileDerTabelle(1), zeile1) << "nothing taken over";
    EXPECT_EQ(zeileDerTabelle(82), abgabe);
    EXPECT_EQ(Zellverweigerung::Angezeigt(*la, 3, 1), U("65O1"));
    EXPECT_EQ(seiten->currentIndex(), 1);
    EXPECT_TRUE(soll->Text1()->hasFocus());
    EXPECT_EQ(soll->Text1()->angezeigterText(), U("65O1"));
}

// ---- print, export file and payment list on a computed voucher

TEST_F(BuchungsbelegEditor, DruckDesBelegs)
{
    oeffnen();
    m_meldungen->antworte(vb::vbOK);  // the unassigned pay types of the example
    tab()->setCurrentIndex(1);
    m_meldungen->leeren();
    knopf("cmdDrucken")->click();
    const druck::Druckauftrag& a = frmDrucke::LetzterAuftrag();
    ASSERT_FALSE(a.seiten.empty());
    EXPECT_NE(a.seiten[0].textSuchen(U("Buchungsliste Monat 3/2010 (Alle DN)")), nullptr);
    EXPECT_NE(a.seiten[0].textSuchen(U("N E T T O")), nullptr);
    EXPECT_TRUE(knopf("cmdDrucken")->isEnabled());
}

TEST_F(BuchungsbelegEditor, DatenAusgebenSchreibtUndSchliesst)
{
    oeffnen();
    m_meldungen->antworte(vb::vbOK);
    tab()->setCurrentIndex(1);
    m_meldungen->leeren();
    const QString verzeichnis = aussen(QStringLiteral("Export/"));
    QDir().mkpath(verzeichnis);
    feld("txtVerzeichnis")->setText(verzeichnis);
    const QString datei = verzeichnis + QStringLiteral("Buchen201003_001.Txt");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    // "Nein" to overwriting: nothing written, the window stays.
    m_meldungen->antworte(vb::vbNo);
    knopf("cmdBuchen")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Soll diese Datei überschrieben werden?")));
    EXPECT_TRUE(fenster->isVisible());
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alt"));
    f.close();
    m_meldungen->leeren();
    m_meldungen->antworte(vb::vbYes);
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdBuchen")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Daten wunschgemäß ausgegeben!")));
    EXPECT_FALSE(fenster->isVisible());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(orvtest::WieErwartet(f.readAll(), QStringLiteral("BuchungBeispielmaske.txt")));
    EXPECT_EQ(gVerzeichnisse[basHardwareinformationen::kVerzBuchung], verzeichnis);
}

// The firm filter refusing its text as a voucher page is chosen: the page is named and shows no
// voucher. Once the clerk has mended the field (emptied again: the firm of the voucher lost), each
// output button works on the voucher of the page, never nothing without a word.
struct Ausgabeknopf {
    const char* name;
    const char* knopf;
    bool datei;  // the file is written; else the voucher printed
};
void PrintTo(const Ausgabeknopf& k, std::ostream* os) { *os << k.name; }
class BuchungsbelegNachBetrieb : public BuchungsbelegEditor, public ::testing::WithParamInterface<Ausgabeknopf> {
protected:
    void TearDown() override
    {
        gFirmaPLZ[1].clear();
        gFirmaPLZ[2].clear();
        BuchungsbelegEditor::TearDown();
    }
};

TEST_P(BuchungsbelegNachBetrieb, AusgabeNachGeheiltemBetrieb)
{
    gFirmaPLZ[1] = QStringLiteral("1010");
    gFirmaPLZ[2] = QStringLiteral("3100");
    oeffnen();
    tab()->setCurrentIndex(1);
    ASSERT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    const QString verzeichnis = aussen(QStringLiteral("Export/"));
    QDir().mkpath(verzeichnis);
    feld("txtVerzeichnis")->setText(verzeichnis);
    OrvTextBox* betrieb = feld("txtBetrieb");
    ASSERT_TRUE(betrieb->isVisible());
    tippen(betrieb, QStringLiteral("O"));
    m_meldungen->antworte(vb::vbOK);
    tab()->setCurrentIndex(2);
    QApplication::processEvents();
    ASSERT_TRUE(m_meldungen->enthaelt(U("Das Feld 'nur Betrieb Nr.' nimmt \"O\" nicht an")))
        << m_meldungen->texte().join(u'|').toStdString();
    ASSERT_FALSE(fenster->Beleg().has_value());
    m_meldungen->leeren();
    tippen(betrieb, QString());
    taste(betrieb->Text1(), Qt::Key_Tab);

    m_meldungen->antworte(vb::vbOK);
    knopf(GetParam().knopf)->click();
    QApplication::processEvents();
    if (GetParam().datei) {
        EXPECT_EQ(m_meldungen->texte(), QStringList{U("Daten wunschgemäß ausgegeben!")});
        QFile f(verzeichnis + QStringLiteral("Angestellte201003_001.Txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("N E T T O\t3670\t0\t180000\r\n"));
    } else {
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
        const druck::Druckauftrag& a = frmDrucke::LetzterAuftrag();
        ASSERT_FALSE(a.seiten.empty());
        EXPECT_NE(a.seiten[0].textSuchen(U("N E T T O")), nullptr);
    }
}

const Ausgabeknopf kAusgabeknoepfe[] = {
    {"DatenAusgeben", "cmdBuchen", true},
    {"Drucken", "cmdDrucken", false},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, BuchungsbelegNachBetrieb, ::testing::ValuesIn(kAusgabeknoepfe),
                         [](const ::testing::TestParamInfo<Ausgabeknopf>& i) { return std::string(i.param.name); });

// A mask made in the line editor after the whole list was deleted, as a clerk makes a first one:
// each line's number, text, account, side and pay types typed, the line noted, the form saved;
// then the voucher of all employees and "Daten ausgeben". A mask that posts the month's salary, its
// wage tax and the net balances and is written; one without its net line does not balance, and the
// refusal names the net amount left without an account instead of asking for pay types that are
// all assigned. The levy mask is empty: DB is named as left out either way.
struct EditorMaske {
    const char* name;
    std::vector<std::vector<const char*>> zeilen;  // number, text, account, side, pay types
    const char* meldung;                           // the refusal, or nullptr: written
};
void PrintTo(const EditorMaske& m, std::ostream* os) { *os << m.name; }
class BuchungsbelegEditorMaske : public BuchungsbelegEditor, public ::testing::WithParamInterface<EditorMaske> {};

TEST_P(BuchungsbelegEditorMaske, AusgabeDerImEditorGemachtenMaske)
{
    oeffnen();
    m_meldungen->antworte(vb::vbYes);
    knopf("cmdListeLöschen")->click();
    m_meldungen->leeren();
    for (const auto& z : GetParam().zeilen) {
        tippen(feld("txtLohnart"), U(z[0]));
        taste(feld("txtLohnart")->Text1(), Qt::Key_Tab);
        tippen(feld("txtBuchungstext"), U(z[1]));
        tippen(feld("txtKontonummer"), U(z[2]));
        tippen(feld("txtSollHaben"), U(z[3]));
        for (size_t i = 4; i < z.size(); ++i)
            tippen(lohnart(int(i) - 3), U(z[i]));
        ASSERT_TRUE(knopf("cmdVormerken")->isEnabled()) << z[1];
        knopf("cmdVormerken")->click();
    }
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdSpeichern")->click();
    ASSERT_EQ(m_meldungen->texte(), QStringList{U("Buchungsmaske wunschgemäß gespeichert!")});
    m_meldungen->leeren();
    tab()->setCurrentIndex(1);
    ASSERT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    feld("txtVerzeichnis")->setText(arbeitsverzeichnis());

    const QString frage = U("Folgende Beträge haben Sie keinem Konto zugeordnet, sie werden nicht ausgegeben: DB 90,00. "
                            "Möchten Sie die Daten trotzdem ausgeben?");
    if (!GetParam().meldung)
        m_meldungen->antworte(vb::vbYes);
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdBuchen")->click();
    // The clerk's look at the file he had written into the working directory.
    orvtest::NamensfalleBeiseite nachsehen;
    QFile f(arbeitsverzeichnis() + QStringLiteral("Buchen201003_001.Txt"));
    if (GetParam().meldung) {
        EXPECT_EQ(m_meldungen->texte(), QStringList{U(GetParam().meldung)});
        EXPECT_FALSE(f.exists());
        EXPECT_TRUE(fenster->isVisible());
        return;
    }
    EXPECT_EQ(m_meldungen->texte(), (QStringList{frage, U("Daten wunschgemäß ausgegeben!")}));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Gehalt            03\t6000\t200000\t0\r\nLohnsteuer\t3540\t0\t20000\r\n"
                                      "N E T T O\t3670\t0\t180000\r\n"));
}

const EditorMaske kEditorMasken[] = {
    {"Ausgeglichen",
     {{"1", "Gehalt", "6000", "S", "100", "101", "102"}, {"2", "Lohnsteuer", "3540", "H", "200", "201"}, {"3", "Netto", "3670", "H", "210"}},
     nullptr},
    {"OhneNettozeile",
     {{"1", "Gehalt", "6000", "S", "100", "101", "102"}, {"2", "Lohnsteuer", "3540", "H", "200", "201"}},
     "Der Buchungsbeleg ist nicht ausgeglichen (Differenz Soll - Haben: 1.800,00). Folgende Beträge haben Sie keinem Konto "
     "zugeordnet, sie werden nicht ausgegeben: N E T T O 1.800,00, DB 90,00. Es wurden keine Daten ausgegeben."},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, BuchungsbelegEditorMaske, ::testing::ValuesIn(kEditorMasken),
                         [](const ::testing::TestParamInfo<EditorMaske>& i) { return std::string(i.param.name); });

TEST_F(BuchungsbelegEditor, UnausgeglichenerBelegWirdNichtAusgegeben)
{
    // Wage tax has no line: its 200.00 make the voucher unbalanced.
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Lohnarten = '202,209' WHERE ID = 3"));
    }
    oeffnen();
    m_meldungen->antworte(vb::vbOK);
    tab()->setCurrentIndex(1);
    m_meldungen->leeren();
    feld("txtVerzeichnis")->setText(arbeitsverzeichnis());
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdBuchen")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Der Buchungsbeleg ist nicht ausgeglichen (Differenz Soll - Haben: ")));
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_FALSE(orvtest::Besteht(arbeitsverzeichnis() + QStringLiteral("Buchen201003_001.Txt")));
}

// A mask whose lines carry no account gives no posting record: the output is refused with the
// reason, no file is written and the window stays, never "ausgegeben" with an empty file.
TEST_F(BuchungsbelegEditor, BelegOhneBuchungszeileWirdNichtAusgegeben)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Kontonummer = 0"));
    }
    oeffnen();
    m_meldungen->antworte(vb::vbOK);
    tab()->setCurrentIndex(1);
    m_meldungen->leeren();
    feld("txtVerzeichnis")->setText(arbeitsverzeichnis());
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdBuchen")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Der Buchungsbeleg enthält keine Buchungszeile mit Kontonummer und Betrag.")))
        << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_FALSE(m_meldungen->enthaelt(U("Daten wunschgemäß ausgegeben!")));
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_FALSE(orvtest::Besteht(arbeitsverzeichnis() + QStringLiteral("Buchen201003_001.Txt")));
}

TEST_F(BuchungsbelegEditor, ZahlbetragslisteMitNeuenZeilen)
{
    gSonderversion[1] = QStringLiteral("1");
    oeffnen();
    m_meldungen->antworte(vb::vbOK);
    tab()->setCurrentIndex(1);
    m_meldungen->leeren();
    QPushButton* z = knopf("cmdZahlbetragsliste");
    ASSERT_TRUE(z->isVisible());
    z->click();
    auto* liste = qobject_cast<frmZahlbetraege*>(Fensterverwaltung::Geladen(QStringLiteral("frmZahlbeträge")));
    ASSERT_NE(liste, nullptr);
    auto* lg = liste->findChild<vb::FlexGrid*>(QStringLiteral("fgrZahlbetragsliste"));
    ASSERT_NE(lg, nullptr);
    auto gesamt = [lg] { return lg->TextMatrix(lg->Rows() - 1, 4); };
    EXPECT_EQ(lg->TextMatrix(lg->Rows() - 1, 0), U("Gesamtzahlbetrag:"));
    const QString vorher = gesamt();
    EXPECT_FALSE(vorher.isEmpty());
    // A second computation (another month's rows) and a second click: the list follows.
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE Lohnkonten SET Gehalt = 4000, BemessungDB = 4000, LohnsteuerLfd = 400"));
    }
    QApplication::setActiveWindow(fenster.get());
    m_meldungen->antworte(vb::vbOK);
    tab()->setCurrentIndex(2);
    tab()->setCurrentIndex(1);
    m_meldungen->leeren();
    z->click();
    EXPECT_NE(gesamt(), vorher);
    liste->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    const druck::Druckauftrag& a = frmDrucke::LetzterAuftrag();
    ASSERT_FALSE(a.seiten.empty());
    EXPECT_NE(a.seiten[0].textSuchen(U("Zahlbeträge für Monat 3 Jahr 2010")), nullptr);
}

} // namespace

// A mask line typed and noted but not saved with "Formular speichern" is not lost without a
// question when the window closes: Cancel keeps the window with the line, No discards it, Yes
// saves it.
TEST_F(BuchungsbelegEditor, SchliessenFragtVorDemVerwerfenDerMaske)
{
    const auto zeileVormerken = [&] {
        tippen(feld("txtLohnart"), QStringLiteral("6"));
        tippen(feld("txtBuchungstext"), U("Zulagen"));
        tippen(feld("txtKontonummer"), QStringLiteral("6030"));
        tippen(feld("txtSollHaben"), QStringLiteral("s"));
        tippen(lohnart(1), QStringLiteral("5"));
        knopf("cmdVormerken")->click();
        ASSERT_EQ(gitter("fgrLohnarten")->TextMatrix(6, 1), U("Zulagen"));
    };
    const QString frage = QStringLiteral("Die Buchungsmaske wurde geändert und ist noch nicht gespeichert. Sollen die Änderungen "
                                         "gespeichert werden?");
    const QStringList leer{QString(), U("0"), QString(), QString()};

    // Unchanged: no question.
    oeffnen();
    EXPECT_TRUE(fenster->close());
    EXPECT_TRUE(m_meldungen->meldungen().empty());

    oeffnen();
    zeileVormerken();
    m_meldungen->antworte(vb::vbCancel);
    EXPECT_FALSE(fenster->close());
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, frage);
    EXPECT_EQ(m_meldungen->meldungen()[0].buttons(), int(vb::vbYesNoCancel));
    EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(6, 1), U("Zulagen"));
    EXPECT_EQ(zeileDerTabelle(6), leer);

    m_meldungen->antworte(vb::vbNo);
    EXPECT_TRUE(fenster->close());
    EXPECT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_EQ(zeileDerTabelle(6), leer);
    m_meldungen->leeren();

    oeffnen();
    EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(6, 1), QString());
    zeileVormerken();
    m_meldungen->antworte(vb::vbYes);
    EXPECT_TRUE(fenster->close());
    EXPECT_EQ(m_meldungen->texte(), QStringList{frage});
    EXPECT_EQ(zeileDerTabelle(6), (QStringList{U("Zulagen"), U("6030"), U("S"), U("5")}));
    m_meldungen->leeren();

    // Saved: closing again asks nothing.
    oeffnen();
    EXPECT_TRUE(fenster->close());
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

// A line typed in the editor and not noted yet is part of the mask on screen: every way of closing
// asks before it goes. "Ja" notes it and stores the mask (a text a field of the line refuses is
// named first, and nothing is stored), "Nein" drops it and stores nothing, "Abbrechen" keeps the
// window with the line as typed. A line loaded and left as it was asks nothing.
enum class Zu { Schliessknopf, Escape, F4 };
struct GetippteZeile {
    const char* name;
    Zu weg;
    const char* konto;  // typed as the line's account
    bool laden;         // line 2 loaded by its number and left as it was, instead of a line typed
    int antwort;        // 0: no question expected
    bool geschlossen;
    bool gespeichert;   // line 6 stored as typed
};
void PrintTo(const GetippteZeile& z, std::ostream* os) { *os << z.name; }
class BuchungsbelegGetippteZeile : public BuchungsbelegEditor, public ::testing::WithParamInterface<GetippteZeile> {};

TEST_P(BuchungsbelegGetippteZeile, GehtNurNachDerFrage)
{
    const GetippteZeile& z = GetParam();
    const QStringList leer{QString(), U("0"), QString(), QString()};
    const QString frage = U("Die eingegebene Buchungszeile ist noch nicht vorgemerkt und die Buchungsmaske nicht gespeichert. "
                            "Soll die Zeile vorgemerkt und die Buchungsmaske gespeichert werden?");
    oeffnen();
    if (z.laden) {
        tippen(feld("txtLohnart"), QStringLiteral("2"));
        taste(feld("txtLohnart")->Text1(), Qt::Key_Tab);
        ASSERT_EQ(feld("txtBuchungstext")->txtText(), U("Überstunden und MA"));
    } else {
        tippen(feld("txtLohnart"), QStringLiteral("6"));
        tippen(feld("txtBuchungstext"), U("Zulagen"));
        tippen(feld("txtSollHaben"), QStringLiteral("s"));
        tippen(lohnart(1), QStringLiteral("5"));
        tippen(feld("txtKontonummer"), U(z.konto));
    }
    const bool verweigert = !Feldwert::Angenommen(feld("txtKontonummer"));
    // A refused account is named in front of the question; "Ja" then cannot save and brings no box.
    const QString genannt = verweigert ? Feldwert::Meldung(feld("txtKontonummer")) + U("\n\n") : QString();
    if (z.antwort)
        m_meldungen->antworte(z.antwort);
    QPointer<frmBuchungsbeleg> offen(fenster.get());
    switch (z.weg) {
    case Zu::Schliessknopf: fenster->close(); break;
    case Zu::Escape: taste(QApplication::focusWidget(), Qt::Key_Escape); break;
    case Zu::F4: taste(QApplication::focusWidget(), Qt::Key_F4); break;
    }
    QApplication::processEvents();
    const QStringList texte = m_meldungen->texte();
    if (!z.antwort) {
        EXPECT_TRUE(texte.isEmpty()) << texte.join(u'|').toStdString();
    } else {
        ASSERT_FALSE(texte.isEmpty());
        EXPECT_EQ(texte, QStringList{genannt + frage}) << "one question: " << texte.join(u'|').toStdString();
    }
    m_meldungen->leeren();
    ASSERT_TRUE(offen);
    EXPECT_EQ(!fenster->isVisible(), z.geschlossen);
    const QStringList gespeichert{U("Zulagen"), U(z.konto), U("S"), U("5")};
    EXPECT_EQ(zeileDerTabelle(6), z.gespeichert ? gespeichert : leer);
    if (!z.geschlossen) {
        // The line stands as typed, the grid as it was: a "Nein" comes only with the next close.
        EXPECT_EQ(feld("txtBuchungstext")->txtText(), U("Zulagen"));
        EXPECT_EQ(feld("txtKontonummer")->Text1()->angezeigterText(), U(z.konto));
        EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(6, 1), QString());
        m_meldungen->antworte(vb::vbNo);
        EXPECT_TRUE(fenster->close());
        EXPECT_EQ(m_meldungen->texte(), QStringList{genannt + frage});
        m_meldungen->leeren();
        EXPECT_EQ(zeileDerTabelle(6), leer);
    }
    // Opened again: the mask as stored, asking nothing on the next close.
    oeffnen();
    EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(6, 1), z.gespeichert ? U("Zulagen") : QString());
    EXPECT_TRUE(fenster->close());
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}

const GetippteZeile kGetippteZeilen[] = {
    {"SchliessknopfNein", Zu::Schliessknopf, "6030", false, vb::vbNo, true, false},
    {"SchliessknopfJa", Zu::Schliessknopf, "6030", false, vb::vbYes, true, true},
    {"EscapeAbbrechen", Zu::Escape, "6030", false, vb::vbCancel, false, false},
    {"EscapeJa", Zu::Escape, "6030", false, vb::vbYes, true, true},
    {"F4Nein", Zu::F4, "6030", false, vb::vbNo, true, false},
    {"VerweigertesKontoJa", Zu::Schliessknopf, "60O", false, vb::vbYes, false, false},
    {"VerweigertesKontoNein", Zu::Escape, "60O", false, vb::vbNo, true, false},
    {"VerweigertesKontoAbbrechen", Zu::F4, "60O", false, vb::vbCancel, false, false},
    {"GeladeneZeileUnveraendert", Zu::Escape, "", true, 0, true, false},
};
INSTANTIATE_TEST_SUITE_P(Tabelle, BuchungsbelegGetippteZeile, ::testing::ValuesIn(kGetippteZeilen),
                         [](const auto& i) { return std::string(i.param.name); });

// Choosing the example, or the own mask once more, replaces the mask on screen: a changed mask is
// not replaced without the same question; Cancel keeps it and the option it was typed under.
TEST_F(BuchungsbelegEditor, UmschaltenFragtVorDemVerwerfenDerMaske)
{
    oeffnen();
    tippen(feld("txtLohnart"), QStringLiteral("6"));
    tippen(feld("txtBuchungstext"), U("Zulagen"));
    tippen(feld("txtKontonummer"), QStringLiteral("6030"));
    tippen(feld("txtSollHaben"), QStringLiteral("s"));
    tippen(lohnart(1), QStringLiteral("5"));
    knopf("cmdVormerken")->click();
    ASSERT_EQ(gitter("fgrLohnarten")->TextMatrix(6, 1), U("Zulagen"));
    auto* eigene = kind<QRadioButton>(U("optBuchungsformular"));
    auto* beispiel = kind<QRadioButton>(U("optOrvBeispiel"));

    ASSERT_TRUE(eigene->isChecked());
    ASSERT_TRUE(eigene->isEnabled());
    for (QRadioButton* option : {eigene, beispiel}) {
        SCOPED_TRACE(option->objectName().toStdString());
        m_meldungen->antworte(vb::vbCancel);
        option->click();
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
        EXPECT_TRUE(m_meldungen->enthaelt(U("Die Buchungsmaske wurde geändert und ist noch nicht gespeichert.")));
        EXPECT_TRUE(eigene->isChecked());
        EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(6, 1), U("Zulagen"));
        m_meldungen->leeren();
    }

    // No: the example is shown, the typed line is gone and nothing was stored.
    m_meldungen->antworte(vb::vbNo);
    beispiel->click();
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(beispiel->isChecked());
    EXPECT_FALSE(eigene->isChecked());
    vb::FlexGrid* g = gitter("fgrLohnarten");
    for (int r = 1; r < g->Rows(); ++r)
        EXPECT_NE(g->TextMatrix(r, 1), U("Zulagen")) << r;
    EXPECT_EQ(zeileDerTabelle(6), (QStringList{QString(), U("0"), QString(), QString()}));
    m_meldungen->leeren();

    // Back to the own mask: nothing on screen was changed, so nothing is asked.
    eigene->click();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(fenster->close());
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}
