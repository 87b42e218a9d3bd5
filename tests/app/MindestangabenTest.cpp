// The minimum-data persons from the main window on the sample folder: "&Laufend" ->
// "&Mindestangaben-Anmeldung/Stammdaten", a person added in the dialog and saved, the registration
// queued in the outbox and its cancellation refused; and the take-over road from the employee
// window (F8 in the surname of a new employee), with the take-over, the deletion question and the
// employee window enabled again on every way of closing the list.
#include "Hauptfenstertest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Fenster/frmStammdaten.h"
#include "platform/Datum.h"
#include "platform/FlexGrid.h"
#include "socialinsurance/AvisoMeldung.h"
#include "socialinsurance/Fenster/frmAvisoMeldungen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// Runs the list of minimum-data persons along its two roads, from the menu and from the employee
// window, and checks what ends up in the databases and fields. SetUp opens the main window and
// fills the firm, health fund and workplace data that the dialogs draw on. personAnlegen stores a
// person directly and neuerDienstnehmerMitF8 brings up the list from a new employee, so the
// take-over tests need them in that order. Windows close through queued events, so the tests call
// warten before they look whether one is gone.
QString U(const char* s) { return QString::fromUtf8(s); }

class MindestangabenTest : public orvtest::HauptfensterTest {
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        m_f = hauptfensterOeffnen();
        gBetrieb = 1;
        // Fills the name only if the sample folder left it empty.
        if (gFirmenname[1].isEmpty())
            gFirmenname[1] = U("Musterfirma");
        // Carries fund 15 with account number 4711, the same pair that personAnlegen stores and
        // that the registration record is checked for.
        gKrankenkassenliste = U("1*15*4711*1*N#");
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, U("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\") VALUES ('3100', 'St. Pölten')"));
        a.ausfuehren();
        // The database assigns the id; it is kept for the person's row and for the comparison
        // after the take-over.
        m_arbeitsstaette = a.letzteId().toInt();
        gFirmaArbeitsstaette[1] = m_arbeitsstaette;  // the firm's default workplace, proposed by the dialog
        basStart::HauptfensterAnpassen();
        m_f->resize(1024, 720);
    }
    // The first pass runs queued events, the middle call carries out pending deleteLater calls,
    // and the last pass handles what the deletions have queued. Without the middle step a closed
    // window could still be found as loaded.
    static void warten()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Types key by key into the inner edit field, after clearing it, so that the key handling runs
    // as it does for a user; setting the text directly would bypass it.
    static void tippen(OrvTextBox* f, const QString& text)
    {
        f->Text1()->setFocus();
        f->Text1()->selectAll();
        QTest::keyClick(f->Text1(), Qt::Key_Delete);
        QTest::keyClicks(f->Text1(), text);
        warten();
    }
    static QPushButton* knopf(QWidget* f, const char* name) { return f->findChild<QPushButton*>(U(name)); }
    // Looks the window up afresh at each call, so a null result doubles as the check that the list
    // has closed.
    static QWidget* liste() { return Fensterverwaltung::Geladen(U("frmAvisoMeldungen")); }
    void foto(const char* name)
    {
        if (const QByteArray ziel = qgetenv("ORV_BILDSCHIRMFOTO"); !ziel.isEmpty()) {
            warten();
            m_f->grab().save(QString::fromLocal8Bit(ziel) + U("/") + U(name));
        }
    }
    // Writes the person past the dialog and returns the new id. The values come back in the
    // take-over test: gender '2' as F, fund 15, account 4711 and the working days '0102'. The -1
    // is a stored true and shows up as a ticked box.
    int32_t personAnlegen()
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, U("INSERT INTO \"AvisoDienstnehmer\" (\"Familienname\", \"Vorname\", \"Betrieb\", \"Geschlecht\", "
                        "\"Versicherungsnummer\", \"KrankenkasseNr\", \"KontonummerKrankenkasse\", \"AnmeldeDatum\", "
                        "\"ID_Arbeitsstaette\", \"FallweiseBeschaeftigt\", \"Fallweise_Beschäftigungstage\") "
                        "VALUES ('Huber', 'Anna', 1, '2', '1237010180', 15, '4711', ?, ?, -1, '0102')"));
        // The entry date is bound as a serial day number, here for 1 April 2010, not as text.
        a.bind({vb::DatumAlsSerial(QDate(2010, 4, 1)), m_arbeitsstaette}).ausfuehren();
        return a.letzteId().toInt();
    }
    // Repeats the steps of opening the employee window: load, pre-check, show, then the keys. The
    // window has to be active before a field can take the focus. Returns null if the window cannot
    // be loaded.
    frmStammdaten* neuerDienstnehmerMitF8()
    {
        auto* s = qobject_cast<frmStammdaten*>(Fensterverwaltung::Laden(U("frmStammdaten")));
        EXPECT_NE(s, nullptr);
        if (!s)
            return nullptr;
        QString meldung;
        EXPECT_TRUE(s->VorFormLoad(meldung)) << meldung.toStdString();  // the pre-check reads the workplaces
        Fensterverwaltung::Zeigen(U("frmStammdaten"));
        QApplication::setActiveWindow(s);
        warten();
        s->txtDNNummer->setFocus();
        warten();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);  // the next free number
        warten();
        // Sent to whichever field has the focus, so it relies on F5 having moved on from the
        // number field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        warten();
        return s;
    }

    frmInhalt* m_f = nullptr;
    int32_t m_arbeitsstaette = 0;
};

TEST_F(MindestangabenTest, VomMenueHinzufuegenUndAnmeldungVormerken)
{
    QAction* eintrag = m_f->findChild<QAction*>(U("mnuLaufend(%1)").arg(Hauptmenue::Laufend::MindestangabenAnmeldung));
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->text(), U("&Mindestangaben-Anmeldung/Stammdaten"));
    ASSERT_TRUE(eintrag->isEnabled()) << "the window is registered";
    eintrag->trigger();
    warten();
    QWidget* f = liste();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    // Opened from the menu, the list must not behave as if the employee window were waiting for a
    // choice.
    EXPECT_FALSE(f->property("VonStammdatenGeoeffnet").toBool());
    knopf(f, "cmdHinzufügen")->click();
    warten();
    QWidget* d = Fensterverwaltung::Geladen(U("frmAvisomeldungenBearbeiten"));
    ASSERT_NE(d, nullptr);
    // Without an active window, setFocus in tippen would not give the fields the keyboard focus.
    QApplication::setActiveWindow(d);
    tippen(d->findChild<OrvTextBox*>(U("txtFamilienname")), U("Berger"));
    tippen(d->findChild<OrvTextBox*>(U("txtVorname")), U("Eva"));
    tippen(d->findChild<OrvTextBox*>(U("txtVersicherungsnummer")), U("1237010180"));
    // Index 1 is the female entry; it returns as the leading 2 in the record below.
    d->findChild<QComboBox*>(U("comGeschlecht"))->setCurrentIndex(1);
    foto("frmAvisomeldungenBearbeiten.png");
    knopf(d, "cmdOK")->click();
    warten();
    EXPECT_EQ(Fensterverwaltung::Geladen(U("frmAvisomeldungenBearbeiten")), nullptr);
    auto* g = f->findChild<vb::FlexGrid*>(U("fgrAvisoDN"));
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 0), U("Berger"));
    foto("frmAvisoMeldungen.png");

    knopf(f, "cmdAvisoMeldungErstellen")->click();
    // Comparing the whole list also proves that no second message appeared.
    EXPECT_EQ(m_meldungen->texte(), QStringList{AvisoMeldung::kVorgemerkt});
    m_meldungen->leeren();
    {
        // The outbox lies in the general database, not in the folder's, which is why its rows name
        // folder and firm.
        Datenbank db(gVerbindungAllgemeinDB);
        Abfrage a(db, U("SELECT \"DNName\", \"Satzart\", \"Gruppe\", \"DNNummer\", \"Datensatz\", \"Ordner\", \"Betrieb\" FROM \"Datenausgabe\""));
        a.ausfuehren();
        ASSERT_TRUE(a.naechste());
        EXPECT_EQ(a.wert(0).toString(), U("Berger Eva##"));
        EXPECT_EQ(a.wert(1).toInt(), 30);
        EXPECT_EQ(a.wert(2).toInt(), 10);
        EXPECT_EQ(a.wert(3).toInt(), 10000);
        const QString satz = a.wert(4).toString();
        // The record has a fixed length and mid counts from 0, so mid(20, 10) reads the 21st to
        // the 30th character. A shifted field would show up in the checks that follow.
        EXPECT_EQ(satz.size(), 450);
        // Four digits, padded with six blanks to ten characters.
        EXPECT_EQ(satz.mid(20, 10), U("4711      "));
        // The ten digits of the insurance number followed by eight zeros.
        EXPECT_EQ(satz.mid(100, 18), U("123701018000000000"));
        // The digit 2, then 15 March 2010 written as eight digits.
        EXPECT_EQ(satz.mid(258, 9), U("215032010")) << "female, registered today";
        // The workplace was not chosen in the dialog; it is the firm's default from SetUp. The
        // postcode is padded to nine characters, and eleven characters of the place follow.
        EXPECT_EQ(satz.mid(270, 20), U("3100     St. Pölten "));
        EXPECT_EQ(satz.mid(409, 15), U("15.03.2010/1000"));
        EXPECT_EQ(a.wert(5).toInt(), int(gOrdner));
        EXPECT_EQ(a.wert(6).toInt(), 1);
        EXPECT_FALSE(a.naechste());
    }
    // The registration is still waiting in the outbox, so the cancellation is turned down with a
    // message.
    knopf(f, "cmdStornoMeldungErstellen")->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{AvisoMeldung::kAnmeldungNichtWeitergeleitet});
    m_meldungen->leeren();
    Datenbank db(gVerbindungAllgemeinDB);
    // The refused cancellation has neither added a row nor removed the registration.
    EXPECT_EQ(db.wert(U("SELECT COUNT(*) FROM \"Datenausgabe\"")).toInt(), 1);
}

TEST_F(MindestangabenTest, UebernahmeInDieStammdaten)
{
    const int32_t id = personAnlegen();
    frmStammdaten* s = neuerDienstnehmerMitF8();
    ASSERT_NE(s, nullptr);
    QWidget* f = liste();
    ASSERT_NE(f, nullptr) << m_meldungen->texte().join(U(" | ")).toStdString();
    EXPECT_TRUE(f->property("VonStammdatenGeoeffnet").toBool());
    // The employee window stays locked while the list waits for a choice.
    EXPECT_FALSE(s->isEnabled());
    // Collects the visible buttons alone, because those for editing and registering are merely
    // hidden on this road.
    QStringList sichtbar;
    for (QPushButton* k : f->findChildren<QPushButton*>())
        if (k->isVisible())
            sichtbar << k->text();
    EXPECT_EQ(sichtbar, (QStringList{U("Schließen"), U("Übernehmen")}));
    foto("frmAvisoMeldungen_Uebernahme.png");

    auto* g = f->findChild<vb::FlexGrid*>(U("fgrAvisoDN"));
    ASSERT_EQ(g->Rows(), 2);
    // The answer has to be ready before the double click, since the question comes up while the
    // click is being handled.
    m_meldungen->antworte(vb::vbYes);
    emit g->DblClick();
    warten();
    EXPECT_EQ(m_meldungen->texte(), QStringList{AvisoUebernahme::kLoeschenFrage});
    m_meldungen->leeren();
    EXPECT_EQ(liste(), nullptr);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(s->txtZuname->Text(), U("Huber"));
    EXPECT_EQ(s->txtVorname->Text(), U("Anna"));
    EXPECT_EQ(s->txtVersicherungsnummer->Text(), U("1237010180"));
    EXPECT_EQ(s->txtHerrFrau->Text(), U("F"));
    EXPECT_EQ(s->txtEintrittsdatum->Text(), U("01.04.2010"));
    // The combo box carries the workplace's id as item data, so the id is compared and not the
    // displayed text.
    EXPECT_EQ(s->comArbeitsstaette->currentData().toInt(), m_arbeitsstaette);
    EXPECT_EQ(s->txtKrankenkasse->Text(), U("15"));
    EXPECT_EQ(s->txtKontonummerKrankenkasse->Text(), U("4711"));
    EXPECT_TRUE(s->chkSV[10]->isChecked());
    EXPECT_EQ(s->txtFallweiseBeschaeftigt->Text(), U("0102"));
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(db.wert(U("SELECT COUNT(*) FROM \"AvisoDienstnehmer\" WHERE \"ID\" = ?"), {id}).toInt(), 0) << "Yes deleted the person";
    // The taken-over employee is not saved: closing the window asks, and No drops him.
    m_meldungen->antworte(vb::vbNo);
    s->close();
    warten();
    m_meldungen->leeren();
}

TEST_F(MindestangabenTest, SchliessenOhneWahlGibtDieStammdatenFrei)
{
    personAnlegen();
    frmStammdaten* s = neuerDienstnehmerMitF8();
    ASSERT_NE(s, nullptr);
    QWidget* f = liste();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(s->isEnabled());
    knopf(f, "cmdSchließen")->click();
    warten();
    EXPECT_EQ(liste(), nullptr);
    EXPECT_TRUE(s->isEnabled());
    // A person was available in the list, yet closing it must leave the new employee's fields
    // empty.
    EXPECT_EQ(s->txtZuname->Text(), QString()) << "nobody taken over";
}

} // namespace
