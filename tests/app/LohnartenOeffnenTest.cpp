// "&Lohnarten, Lohnartenschlüssel" opens the registered pay-type window; a user barred from fixing
// pay types (position 3 of the rights) never gets it, neither through the entry nor through a path
// that opens the window by name.
#include "OrvTest.h"

#include "Testdatenbanken.h"
#include "app/Fensterliste.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/Nachladen.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Lohnartenkatalog.h"
#include "masterdata/basLohnarten.h"
#include "Steuerelemente/OrvTextBox.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

namespace {

class LohnartenOeffnenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        Fensterverwaltung::Zuruecksetzen();
        FensterRegistrieren();
        gArbeitsverzeichnis = arbeitsverzeichnis();
        gAngemeldet = 1;
        gBenutzer = 1;
        gBenutzerEinstellungen[1] = QStringLiteral("0000000000");
        gOrdner = 1;
        gBetrieb = 0;
        gAbrechnungsjahr = 2010;
        gProgrammjahr = 2010;
    }
    void TearDown() override
    {
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }
};

TEST_F(LohnartenOeffnenTest, DerMenueeintragOeffnetDasFenster)
{
    ASSERT_TRUE(Hauptmenue::Erreichbar(Hauptmenue::kNeubeginn, Hauptmenue::Neubeginn::Lohnarten));
    Hauptmenue::MenueGewaehlt(Hauptmenue::kNeubeginn, Hauptmenue::Neubeginn::Lohnarten);
    QWidget* f = Fensterverwaltung::Geladen(QStringLiteral("frmLohnarten"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Lohnarten");
    EXPECT_EQ(f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->count(), 4);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(LohnartenOeffnenTest, OhneRechtAufPosition3KeinFenster)
{
    gBenutzerEinstellungen[1] = QStringLiteral("0010000000");
    // The entry is greyed and does nothing.
    EXPECT_FALSE(Hauptmenue::Erreichbar(Hauptmenue::kNeubeginn, Hauptmenue::Neubeginn::Lohnarten));
    Hauptmenue::MenueGewaehlt(Hauptmenue::kNeubeginn, Hauptmenue::Neubeginn::Lohnarten);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmLohnarten")), nullptr);
    // The window's own check refuses wherever it is opened from.
    const auto pruefung = Fensterverwaltung::VorpruefungVon(QStringLiteral("frmLohnarten"));
    ASSERT_TRUE(pruefung);
    QString meldung;
    EXPECT_FALSE(pruefung(nullptr, meldung));
    EXPECT_EQ(meldung, "Sie sind nicht berechtigt, Lohnarten festzulegen.");
}

// A pay type another station saved raised the firm-data counters of the folder; before this
// station opens its next window it reloads the pay types with the firm data.
TEST_F(LohnartenOeffnenTest, FremdeLohnartWirdVorDemNaechstenFensterNachgeladen)
{
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    gDateipraefix = QStringLiteral("LohnE");
    gBetrieb = 1;
    Stationsdateien::OrdnerStatusVorbereiten(Stationsdateien::OrdnerStatusPfad(true), true, 1);
    {
        Datenbank db(gVerbindungOrdnerDB);
        basLohnarten::LohnartenLaden(db);
    }
    ASSERT_EQ(gLohnartBezeichnung[7], "");
    // The other station: its save writes the row and raises the counters.
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Lohnarten\" SET \"Bezeichnung\" = 'Fahrtgeld', \"Gruppe\" = 4, "
                                     "\"Folgelohnarten\" = '60#W#+#3#0#' WHERE \"LohnartID\" = 7"));
    }
    basStart::FirmendatenAenderungAllenMelden();
    basStart::AenderungenNachladen();
    EXPECT_EQ(gLohnartBezeichnung[7], "Fahrtgeld");
    EXPECT_EQ(gLohnartGruppe[7], 4);
    EXPECT_EQ(gLohnartFolgelohnarten[7], "60#W#+#3#0#");
}

// The program's end closes each window as its close box does: a pay type edited and not saved
// keeps the window on "Nein" and goes on "Ja".
TEST_F(LohnartenOeffnenTest, DasProgrammendeFragtVorDerNichtGespeichertenLohnart)
{
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    gBetrieb = 1;
    {
        Datenbank db(gVerbindungOrdnerDB);
        basLohnarten::LohnartenLaden(db);
    }
    Hauptmenue::MenueGewaehlt(Hauptmenue::kNeubeginn, Hauptmenue::Neubeginn::Lohnarten);
    QWidget* f = Fensterverwaltung::Geladen(QStringLiteral("frmLohnarten"));
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f->window());
    QApplication::processEvents();
    auto* nummer = f->findChild<OrvTextBox*>(QStringLiteral("txtLohnart"));
    auto* bezeichnung = f->findChild<OrvTextBox*>(QStringLiteral("txtBezeichnung"));
    nummer->Text1()->setFocus();
    QTest::keyClicks(nummer->Text1(), QStringLiteral("7"));
    bezeichnung->Text1()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(bezeichnung->isEnabled());
    QTest::keyClicks(bezeichnung->Text1(), QStringLiteral("Fahrtgeld"));
    QApplication::processEvents();

    m_meldungen->antworte(vb::vbNo);
    Fensterverwaltung::Entladen(QStringLiteral("frmLohnarten"));
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->texte().front(), QString::fromUtf8("Die Änderungen an der Lohnart 7 sind noch nicht gespeichert. "
                                                              "Wollen Sie sie verwerfen und die Lohnarten schließen?"));
    ASSERT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmLohnarten")), f);
    EXPECT_EQ(bezeichnung->Text1()->angezeigterText(), QStringLiteral("Fahrtgeld"));
    m_meldungen->leeren();

    m_meldungen->antworte(vb::vbYes);
    Fensterverwaltung::Entladen(QStringLiteral("frmLohnarten"));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmLohnarten")), nullptr);
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
}

} // namespace
