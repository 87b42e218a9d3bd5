// End to end: "&Laufend" → "Arbeits- und &Entgeltbestätigungen" on the sample folder with a copied
// employee. The user picks him, chooses sickness benefit, fills the page until "&Meldung erstellen"
// is enabled and queues the confirmation; the outbox row and its record are read back. With
// ORV_BILDSCHIRMFOTO set, the main window is saved there with the window open.
#include "Hauptfenstertest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/basScrolllisten.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/MsgBox.h"
#include "socialinsurance/Datenausgabe.h"
#include "socialinsurance/Fenster/frmArbeitsUndEntgeltbestaetigung.h"
#include "Testdienstnehmer.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Takes one sickness benefit confirmation from the menu to the stored record and checks the record
// by fixed positions. The employee is written to the folder database and the master data is read
// again, so that the window's search can find him. The window is then filled field by field until
// its button is enabled. The outcome is read through another connection, gVerbindungAllgemeinDB,
// after the window has gone.
QString U(const char* s) { return QString::fromUtf8(s); }

class EntgeltbestaetigungMenueTest : public orvtest::HauptfensterTest {
protected:
    // Turns the sample row into a second employee. The ID is cleared so that the copy does not
    // carry the sample's own, and the empty QDate removes any leaving date. The master data must
    // be read again after the insert, or the lists in memory would not know number 51. A failed
    // assertion leaves only this helper.
    void kopieren()
    {
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
        ASSERT_TRUE(s.has_value());
        s->ID = 0;
        s->DNNummer = 51;
        s->Betrieb = 1;
        s->Zuname = U("Krankgeschrieben");
        s->Vorname = U("Karl");
        s->Austrittsdatum = QDate();
        StammdatenZeilen::Einfuegen(db, *s);
        basStammdaten::StammdatenEinlesen(db);
    }
    // Finds the field by its object name and replaces its content. A missing field is reported by
    // name, but the test goes on after it. Events are processed at the end so that the window can
    // react to the entry before its button is checked.
    static void tippen(QWidget* f, const char* name, const char* text)
    {
        auto* t = f->findChild<OrvTextBox*>(U(name));
        ASSERT_NE(t, nullptr) << name;
        t->Text1()->setFocus();
        t->Text1()->selectAll();
        QTest::keyClick(t->Text1(), Qt::Key_Delete);
        QTest::keyClicks(t->Text1(), U(text));
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(EntgeltbestaetigungMenueTest, KrankengeldVormerkenUndZuruecklesen)
{
    kopieren();
    gMaxDNNummer = 9899;  // as the start sets it for the licensed numbers
    // The pick lists' preparation and finish as the start registers them (the first row selected).
    basStammdaten::ListendiensteSetzen(&basScrolllisten::ListeVorbereiten, &basScrolllisten::ListeAbschliessen);
    frmInhalt* h = hauptfensterOeffnen();
    h->resize(1024, 720);
    basStart::HauptfensterAnpassen();
    // The same Betrieb as the copied employee has.
    gBetrieb = 1;
    QAction* eintrag = h->findChild<QAction*>(Hauptmenue::kLaufend
                                              + QStringLiteral("(%1)").arg(Hauptmenue::Laufend::ArbeitsUndEntgeltbestaetigungen));
    ASSERT_NE(eintrag, nullptr);
    ASSERT_TRUE(eintrag->isEnabled());
    eintrag->trigger();
    // The cast gives null both when the window did not open and when another type stands under
    // that name.
    auto* f = qobject_cast<frmArbeitsUndEntgeltbestaetigung*>(
        Fensterverwaltung::Geladen(U("frmArbeitsUndEntgeltbestätigung")));
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(h);
    QApplication::processEvents();

    tippen(f, "txtZuname", "Krank");
    // Return goes to whichever widget has the focus after typing, not to a named field. "Krank" is
    // only the beginning of "Krankgeschrieben", so this also covers the search by prefix.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f->Auswahl().dnNummer, 51);
    f->findChild<QRadioButton*>(U("optFürKrankengeld"))->click();
    f->findChild<QPushButton*>(U("cmdWeiter"))->click();
    QApplication::processEvents();
    // Pages count from 0, so 1 is the second page.
    EXPECT_EQ(f->findChild<QTabWidget*>(U("tabBest"))->currentIndex(), 1);

    auto* knopf = f->findChild<QPushButton*>(U("cmdKrankengeld"));
    tippen(f, "txtLetzterArbeitstagKrankengeld", "12.03.2010");
    tippen(f, "txtVollesEntgeltBis", "09.04.2010");
    tippen(f, "txtBezugAb(0)", "01.02.2010");
    tippen(f, "txtBezugBis(0)", "28.02.2010");
    tippen(f, "txtBezug(0)", "1980,50");
    tippen(f, "txtAnspruchInWochen", "8");
    EXPECT_FALSE(knopf->isEnabled()) << "no way of counting chosen yet";
    f->findChild<QRadioButton*>(U("optKalenderjahr"))->click();
    f->findChild<QRadioButton*>(U("optArbeitstage"))->click();
    ASSERT_TRUE(knopf->isEnabled());
    // The value is used as a plain prefix without a separator: "/tmp/" gives
    // "/tmp/Entgeltbestaetigung.png", while "/tmp/a" gives "/tmp/aEntgeltbestaetigung.png".
    if (const QByteArray ziel = qgetenv("ORV_BILDSCHIRMFOTO"); !ziel.isEmpty())
        h->grab().save(QString::fromLocal8Bit(ziel) + QStringLiteral("Entgeltbestaetigung.png"));

    knopf->click();
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(U("|")).toStdString();
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbInformation);
    m_meldungen->leeren();
    // processEvents alone does not carry out deleteLater, so the deferred deletion is sent by
    // hand. From here on f and knopf must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(Fensterverwaltung::Geladen(U("frmArbeitsUndEntgeltbestätigung")), nullptr);

    Datenbank db(gVerbindungAllgemeinDB);
    const auto zeilen = Datenausgabe::Lesen(db, 1);
    ASSERT_EQ(zeilen.size(), 1u);
    const Datenausgabe::Zeile& z = zeilen[0];
    EXPECT_EQ(z.satzart, 70);
    EXPECT_EQ(z.gruppe, 3);
    EXPECT_EQ(z.dnNummer, 51);
    EXPECT_EQ(z.dnName, U("Krankgeschrieben Karl##"));
    // Fatal, because the positions below only mean something in a record of full length. They
    // count from 0.
    ASSERT_EQ(z.datensatz.size(), 1210);
    EXPECT_EQ(z.datensatz.mid(195, 16), U("Krankgeschrieben"));
    EXPECT_EQ(z.datensatz.mid(508, 8), U("12032010"));
    // Three values side by side, 8 + 8 + 9 characters: 01022010, 28022010 and 000198050. The
    // amount 1980,50 is written in cents and padded with zeros to nine digits.
    EXPECT_EQ(z.datensatz.mid(605, 25), U("0102201028022010000198050"));
    EXPECT_EQ(z.datensatz.mid(705, 9), U("000198050"));
    EXPECT_EQ(z.datensatz.mid(780, 4), U("0821"));
    // The employee number is padded to four digits, 51 to "0051". The date is none of those typed
    // above.
    EXPECT_EQ(z.datensatz.mid(1173, 20), U("0051/15.03.2010/1000"));
}
