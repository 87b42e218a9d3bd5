// The send window through its controls, offscreen: its defaults, the filters, the delete with its
// question, the checks of date, time and file name, the keys, the ELDA settings, closing, and the
// run from the button to the file, the marks and the exchange client.
#include "../../print/Druckliste.h"
#include "../Ausgabezeilen.h"
#include "FremdeVermerke.h"
#include "Golden.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "platform/FlexGrid.h"
#include "platform/Fehler.h"
#include "print/Fenster/frmDrucke.h"
#include "socialinsurance/Fenster/frmKrankenkasse.h"
#include "socialinsurance/Meldungsliste.h"
#include "socialinsurance/Meldungsversand.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

using namespace ausgabezeilen;

namespace {

class frmKrankenkasseTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gProgrammjahr = 2010;
        gProgrammversion = QStringLiteral("2010.3.1");
        gFirmenname[1] = QStringLiteral("Tischlerei Berger GmbH");
        gFirmaStrasse[1] = QStringLiteral("Hauptplatz 1");
        gFirmaPLZ[1] = QStringLiteral("4020");
        gFirmaOrt[1] = QStringLiteral("Linz");
        gFirmaDVRNummer[1] = 1234567;
        gOrdnerBezeichnung[1] = QStringLiteral("Tischlerei Berger");
        m_ausgabe = aussen(QStringLiteral("ausgabe/"));
        QDir().mkpath(m_ausgabe);
        // The receipt, printed before the file is written, goes to the recording test printer.
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        frmDrucke::NachlaufSetzen(0);
    }
    void TearDown() override
    {
        Meldungsversand::FehlerhakenSetzen({});
        if (m_f)
            delete m_f.data();
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
    // The receipt of the list, which lets the file be written.
    void belegDrucken()
    {
        kind<QPushButton>("cmdDrucken")->click();
        EXPECT_TRUE(kind<QPushButton>("cmdDateiHerstellen")->isEnabled());
    }
    frmKrankenkasse* oeffnen()
    {
        m_f = new frmKrankenkasse;
        m_f->resize(1000, 700);
        m_f->show();
        QApplication::setActiveWindow(m_f);
        return m_f;
    }
    template <typename T>
    T* kind(const char* name) const
    {
        T* w = m_f->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    vb::FlexGrid* fgr() const { return kind<vb::FlexGrid>("fgr"); }
    QStringList arten() const
    {
        QStringList l;
        for (int r = 1; r < fgr()->Rows(); ++r)
            l << fgr()->TextMatrix(r, 2);
        return l;
    }
    // Leaves a field for the next one as a user would; true when the focus moved on.
    bool verlassen(OrvTextBox* von, QWidget* nach)
    {
        von->Text1()->setFocus();
        QApplication::processEvents();
        nach->setFocus();
        QApplication::processEvents();
        return !von->isAncestorOf(QApplication::focusWidget());
    }
    int zeilen()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Datenausgabe\"")).toInt();
    }
    void fixtur()
    {
        Datenausgabe::Vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Berger Eva")));
        Datenausgabe::Vormerken(beitragsnachweis(15, QStringLiteral("4711"), 2, 2010));
        Datenausgabe::Vormerken(beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Huber Anna"), 2, 2010));
        Datenausgabe::Vormerken(austrittslohnzettel(1, 46, 1234567, QStringLiteral("Huber Anna"), 2, 2010));
    }
    // The queued notices, the output directory and a print counter, the window open; before the
    // file's button its receipt is printed (the file waits for it). Whether the button is the file's.
    bool vorDerAusgabe(const char* knopf)
    {
        fixtur();
        gVerzeichnisse[basHardwareinformationen::kVerzElda] = m_ausgabe;
        m_drucke = 0;
        frmDrucke::EinrichtungSetzen([this](Drucker&) { ++m_drucke; });
        oeffnen();
        const bool datei = QString::fromUtf8(knopf) == QStringLiteral("cmdDateiHerstellen");
        if (datei) {
            belegDrucken();
            QApplication::setActiveWindow(m_f);  // back from the print's status window
        }
        return datei;
    }
    QPointer<frmKrankenkasse> m_f;
    QString m_ausgabe;
    int m_drucke = 0;
};

TEST_F(frmKrankenkasseTest, VorgabenNachDemLadenUndLeereListe)
{
    oeffnen();
    EXPECT_EQ(kind<OrvTextBox>("txtDateiname")->txtText(), QStringLiteral("Meldungen.txt"));
    EXPECT_EQ(kind<OrvTextBox>("txtErstelldatum")->txtText(), QStringLiteral("15.03.2010"));
    EXPECT_EQ(kind<OrvTextBox>("txtErstellzeit")->txtText(), QStringLiteral("10:00"));
    EXPECT_EQ(fgr()->Rows(), 1);
    for (const char* n : {"cmdDrucken", "cmdDateiHerstellen"})
        EXPECT_FALSE(kind<QPushButton>(n)->isEnabled()) << n;
    EXPECT_FALSE(kind<QCheckBox>("chkLöschen")->isEnabled());
    for (const char* n : {"chkVersichertenmeldungen", "chkBGN", "chkJahresBGN", "chkLZPar69Abs5", "chkSchwerarbeitsmeldungen"})
        EXPECT_TRUE(kind<QCheckBox>(n)->isChecked()) << n;
    EXPECT_EQ(kind<QPushButton>("cmdDateiHerstellen")->text(), QStringLiteral("Datei herstellen / Meldungen löschen"));
    EXPECT_TRUE(m_f->Hilfebox()->toPlainText().startsWith(QStringLiteral("Orv-Lohn zeigt Ihnen ALLE ERSTELLTEN")));
    EXPECT_EQ(fgr()->TextMatrix(0, 5), QStringLiteral("Krankenkasse / Kto.Nr.*)"));
}

TEST_F(frmKrankenkasseTest, TestmodusMeldungNurMitZeilen)
{
    gEldaTestmodus = -1;
    oeffnen();
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    delete m_f.data();
    fixtur();
    oeffnen();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen().front().text, QStringLiteral("ACHTUNG, Sendungen werden als Testsendungen gekennzeichnet!!!"));
    EXPECT_EQ(m_meldungen->meldungen().front().stil & 0xF0, vb::vbCritical);
}

TEST_F(frmKrankenkasseTest, JederFilterListetNeu)
{
    fixtur();
    oeffnen();
    EXPECT_EQ(arten(), (QStringList{QStringLiteral("Anmeldung"), QStringLiteral("Beitragsnachweisung"),
                                    QStringLiteral("Lohnzettel SV (BGN ausgesch.DN)"),
                                    QStringLiteral("Lohnzettel Finanz (LZ ausgesch.DN)")}));
    kind<QCheckBox>("chkBGN")->click();
    EXPECT_EQ(arten().size(), 3);
    kind<QCheckBox>("chkLohnzettel")->click();
    kind<QCheckBox>("chkVersichertenmeldungen")->click();
    EXPECT_EQ(arten(), QStringList{QStringLiteral("Beitragsnachweisung")});
    kind<QCheckBox>("chkBeitragsnachweise")->click();
    EXPECT_EQ(fgr()->Rows(), 1);
    EXPECT_FALSE(kind<QPushButton>("cmdDateiHerstellen")->isEnabled());
    kind<QCheckBox>("chkBGN")->click();
    EXPECT_EQ(arten(), QStringList{QStringLiteral("Lohnzettel SV (BGN ausgesch.DN)")});
}

TEST_F(frmKrankenkasseTest, LoeschenMitWarnungUndFrage)
{
    fixtur();
    oeffnen();
    kind<QCheckBox>("chkLöschen")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Doppelklicken Sie bitte jene Zeile, die Sie löschen wollen.")));
    m_meldungen->leeren();
    fgr()->setRow(1);
    m_meldungen->antworte(vb::vbNo);
    emit fgr()->DblClick();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen().front().text,
              QStringLiteral("Sind Sie sicher, dass Sie die Meldung Anmeldung Berger Eva LÖSCHEN wollen?"));
    EXPECT_EQ(zeilen(), 4);
    m_meldungen->leeren();
    m_meldungen->antworte(vb::vbYes);
    emit fgr()->DblClick();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("LÖSCHEN")));
    EXPECT_EQ(zeilen(), 3);
    EXPECT_EQ(arten().size(), 3);
    // Without the box a double-click deletes nothing (it shows the record, tested with the view).
    kind<QCheckBox>("chkLöschen")->setChecked(false);
    m_meldungen->leeren();
    fgr()->setRow(1);
    emit fgr()->DblClick();
    EXPECT_FALSE(m_meldungen->enthaelt(QStringLiteral("LÖSCHEN")));
    m_meldungen->leeren();
    EXPECT_EQ(zeilen(), 3);
}

TEST_F(frmKrankenkasseTest, DatumZeitUndDateiname)
{
    oeffnen();
    auto* zeit = kind<OrvTextBox>("txtErstellzeit");
    auto* datum = kind<OrvTextBox>("txtErstelldatum");
    auto* name = kind<OrvTextBox>("txtDateiname");
    // (The times a day has: the table Erstellzeiten below.)
    zeit->setText(QStringLiteral("12.30"));
    EXPECT_FALSE(verlassen(zeit, datum)) << "a dot for the colon";
    zeit->setText(QStringLiteral("10:05"));
    datum->setText(QStringLiteral("31.12.2009"));
    EXPECT_FALSE(verlassen(datum, zeit)) << "a date of the year before";
    datum->setText(QStringLiteral("02.01.2010"));
    EXPECT_TRUE(verlassen(datum, zeit));
    // The time field takes only digits and the colon: another key stands as typed, refused (a
    // dropped key left "12:30", a time that looked taken).
    zeit->Text1()->setFocus();
    zeit->setText(QString());
    QTest::keyClicks(zeit->Text1(), QStringLiteral("12:30"));
    EXPECT_EQ(zeit->Text1()->angezeigterText(), QStringLiteral("12:30"));
    QTest::keyClick(zeit->Text1(), Qt::Key_Backspace);
    EXPECT_EQ(zeit->Text1()->angezeigterText(), QStringLiteral("12:30"));
    zeit->setText(QString());
    QTest::keyClicks(zeit->Text1(), QStringLiteral("1a2:3.0"));
    EXPECT_EQ(zeit->Text1()->angezeigterText(), QStringLiteral("1a2:3.0"));
    EXPECT_TRUE(basNET::TasteVerweigert(zeit));
    EXPECT_TRUE(Feldwert::Grund(zeit).startsWith(QStringLiteral("Ein \"a\" gehört nicht in eine Uhrzeit")))
        << Feldwert::Grund(zeit).toStdString();
    zeit->setText(QStringLiteral("10:05"));
    // The outer tab with the file name: two characters become the default name when left.
    kind<QTabWidget>("tabKrK")->setCurrentIndex(1);
    EXPECT_TRUE(m_f->Hilfebox()->toPlainText().startsWith(QStringLiteral("ORV-LOHN zeigt Ihnen, unter welchem")));
    name->setText(QStringLiteral("ab"));
    verlassen(name, kind<OrvTextBox>("txtVerzeichnis"));
    EXPECT_EQ(name->txtText(), QStringLiteral("Meldungen.Txt"));
}

// "25:00" in "Erstellzeit": the window's check keeps the focus once. The clerk's next move goes where
// it is sent (the second Tab to where a Tab from a taken time goes, a click into "Erstelldatum", the
// page tab "Ausgabedatei" with the keys on the page it shows), and the keys typed then never land in
// the time, which stays "25:00", refused and marked.
TEST_F(frmKrankenkasseTest, EineVerweigerteErstellzeitHaeltDenFokusNurEinmal)
{
    oeffnen();
    auto* zeit = kind<OrvTextBox>("txtErstellzeit");
    auto* datum = kind<OrvTextBox>("txtErstelldatum");
    auto* reiter = kind<QTabWidget>("tabKrK");
    // Where a Tab from a time the window takes goes.
    zeit->Text1()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(zeit->Text1(), Qt::Key_Tab);
    QApplication::processEvents();
    QWidget* naechstes = QApplication::focusWidget();
    ASSERT_NE(naechstes, nullptr);
    ASSERT_NE(naechstes, zeit->Text1());
    struct Weg {
        const char* name;
        std::function<void()> gehen;
        std::function<bool()> angekommen;
    };
    const Weg wege[] = {
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); },
         [naechstes] { return QApplication::focusWidget() == naechstes; }},
        {"Klick ins Erstelldatum", [datum] { QTest::mouseClick(datum->Text1(), Qt::LeftButton); },
         [datum] { return QApplication::focusWidget() == datum->Text1(); }},
        {"Reiter Ausgabedatei",
         [reiter] { QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(1).center()); },
         [reiter] {
             QWidget* fokus = QApplication::focusWidget();
             return reiter->currentIndex() == 1 && fokus && fokus->isVisible() && reiter->widget(1)->isAncestorOf(fokus);
         }},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        reiter->setCurrentIndex(0);
        zeit->setText(QStringLiteral("10:00"));
        datum->setText(QStringLiteral("15.03.2010"));
        zeit->Text1()->setFocus(Qt::TabFocusReason);
        zeit->Text1()->selectAll();
        QTest::keyClicks(zeit->Text1(), QStringLiteral("25:00"));
        QTest::keyClick(zeit->Text1(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_TRUE(zeit->Text1()->hasFocus()) << "held once";
        w.gehen();
        QApplication::processEvents();
        EXPECT_TRUE(w.angekommen()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        EXPECT_FALSE(zeit->Text1()->hasFocus());
        if (QWidget* fokus = QApplication::focusWidget())
            QTest::keyClicks(fokus, QStringLiteral("4"));
        EXPECT_EQ(zeit->Text1()->angezeigterText(), QStringLiteral("25:00"));
        EXPECT_TRUE(basNET::TasteVerweigert(zeit));
        EXPECT_TRUE(OrvTextBox::Markiert(zeit));
    }
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}

TEST_F(frmKrankenkasseTest, F5NurImZeitfeld)
{
    oeffnen();
    kind<OrvTextBox>("txtErstelldatum")->Text1()->setFocus();
    QTest::keyClick(kind<OrvTextBox>("txtErstelldatum")->Text1(), Qt::Key_F5);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_FALSE(m_f->BelegAlsText());
    kind<OrvTextBox>("txtErstellzeit")->Text1()->setFocus();
    QTest::keyClick(kind<OrvTextBox>("txtErstellzeit")->Text1(), Qt::Key_F5);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Textdatei mit dem Namen Beleg.txt")));
    EXPECT_TRUE(m_f->BelegAlsText());
}

TEST_F(frmKrankenkasseTest, EldaFelderBeschriftungUndSpeichernBeimSchliessen)
{
    oeffnen();
    auto* elda = kind<QCheckBox>("chkVersandAnElda");
    {
        // The folder's settings row that the ELDA setting is written into.
        Datenbank db(gVerbindungOrdnerDB);
        if (db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Sonstiges\"")).toInt() == 0)
            db.ausfuehren(QString::fromUtf8("INSERT INTO \"Sonstiges\" (\"MeldungenÜberELDAVersenden\") VALUES (0)"));
    }
    kind<QTabWidget>("tabKrK")->setCurrentIndex(1);
    EXPECT_TRUE(kind<OrvTextBox>("txtEldaProgrammverzeichnis")->isHidden());
    elda->click();
    EXPECT_FALSE(kind<OrvTextBox>("txtEldaProgrammverzeichnis")->isHidden());
    EXPECT_FALSE(kind<QPushButton>("cmdEldaProgrammverzeichnis")->isHidden());
    EXPECT_EQ(kind<QPushButton>("cmdDateiHerstellen")->text(), QStringLiteral("Datei herstellen/versenden u. Meldungen löschen"));
    kind<OrvTextBox>("txtVerzeichnis")->setText(m_ausgabe);
    kind<OrvTextBox>("txtEldaProgrammverzeichnis")->setText(QStringLiteral("/opt/elda/"));
    kind<OrvTextBox>("txtDateiname")->setText(QStringLiteral("Feb.txt"));
    m_f->close();
    EXPECT_EQ(gVerzeichnisse[basHardwareinformationen::kVerzElda], m_ausgabe);
    EXPECT_EQ(gVerzeichnisse[basHardwareinformationen::kVerzEldaProgramm], QStringLiteral("/opt/elda/"));
    EXPECT_EQ(gDateinamen[5], QStringLiteral("Feb.txt"));
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_NE(db.wert(QString::fromUtf8("SELECT \"MeldungenÜberELDAVersenden\" FROM \"Sonstiges\"")).toInt(), 0);
}

TEST_F(frmKrankenkasseTest, DateiHerstellenOhneEldaKurzeWarnungUndSchliessen)
{
    fixtur();
    gVerzeichnisse[basHardwareinformationen::kVerzElda] = m_ausgabe;
    oeffnen();
    kind<OrvTextBox>("txtErstellzeit")->setText(QStringLiteral("10:05"));
    // Closing is refused while the file is written.
    bool blieb = false;
    Meldungsversand::FehlerhakenSetzen([&](const QString& s) {
        if (s == QStringLiteral("Bestaetigen")) {
            m_f->close();
            blieb = m_f->isVisible() && m_f->DateiWirdErstellt();
        }
    });
    belegDrucken();
    kind<QPushButton>("cmdDateiHerstellen")->click();
    EXPECT_TRUE(blieb);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Ausgabedatei wurde im Verzeichnis '") + m_ausgabe + QStringLiteral("' erstellt.")));
    QApplication::processEvents();
    EXPECT_TRUE(!m_f || !m_f->isVisible()) << "the window closes";
    QFile f(m_ausgabe + QStringLiteral("Meldungen.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(orvtest::WieErwartet(f.readAll(), QStringLiteral("Fenster_Meldungen.txt")));
    EXPECT_EQ(zeilen(), 3) << "the notice is deleted, the statement, bases and wage slip marked";
}

// Another station sent the listed notifications while this window showed them: the button writes
// no file, says so, starts no client and leaves the window open.
TEST_F(frmKrankenkasseTest, VonEinerAnderenStationVersandtSchreibtNichts)
{
    fixtur();
    gVerzeichnisse[basHardwareinformationen::kVerzElda] = m_ausgabe;
    oeffnen();
    belegDrucken();
    Meldungsversand::Auftrag andere;
    andere.zeilen = Meldungsliste::LesenUndBereinigen(Meldungsliste::AlleFilter()).zeilen;
    andere.vorgaben.absender.name = QStringLiteral("Andere Station");
    andere.zielpfad = aussen(QStringLiteral("andere.txt"));
    Meldungsversand::Schreiben(andere);
    const int danach = zeilen();
    kind<QPushButton>("cmdDateiHerstellen")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8(Meldungsversand::kBereitsErstellt)));
    EXPECT_FALSE(m_meldungen->texte().join(u'|').contains(QStringLiteral("Ausgabedatei wurde")));
    EXPECT_TRUE(m_f->isVisible());
    EXPECT_FALSE(QFile::exists(m_ausgabe + QStringLiteral("Meldungen.txt")));
    EXPECT_EQ(zeilen(), danach);
}

// A note another user left in the working directory, aimed at the user's ".bashrc": the window
// opens, says that it does not act on it, names it and why (its target lies outside the
// directory of the run); the button's run refuses it in the same
// words and writes nothing; the note and the files it names stay as they are.
TEST_F(frmKrankenkasseTest, FremderVermerkWirdBeimOeffnenUndBeimLaufGenannt)
{
    fixtur();
    gVerzeichnisse[basHardwareinformationen::kVerzElda] = m_ausgabe;
    const orvtest::FremderVermerk& fall = orvtest::FremdeVermerke().at(2);
    ASSERT_EQ(QString::fromUtf8(fall.name), QStringLiteral("BashrcDurchSkript"));
    const orvtest::Vermerkszene szene(aussen(QStringLiteral("Szene")), Meldungsversand::Vermerkpfad(), fall,
                                      QJsonObject{{QStringLiteral("zeilen"), QJsonArray{QJsonArray{1, 3, QString(), 0}}}},
                                      QJsonObject{{QStringLiteral("zeilen"), QJsonArray{QJsonArray{9999, 3, QString(), 0}}}});
    const QString vermerk = QDir::toNativeSeparators(Meldungsversand::Vermerkpfad());
    oeffnen();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().front().text.contains(vermerk));
    EXPECT_TRUE(m_meldungen->meldungen().front().text.contains(QStringLiteral("wird nicht ausgeführt")));
    EXPECT_TRUE(m_meldungen->meldungen().front().text.contains(QString::fromUtf8(fall.grund)))
        << m_meldungen->meldungen().front().text.toStdString();
    EXPECT_GT(fgr()->Rows(), 1) << "the list is read all the same";
    if (const QByteArray ziel = qgetenv("ORV_BILDSCHIRMFOTOS"); !ziel.isEmpty())
        m_f->grab().save(QString::fromLocal8Bit(ziel) + QStringLiteral("/frmKrankenkasse_FremderVermerk.png"));
    m_meldungen->leeren();
    belegDrucken();
    kind<QPushButton>("cmdDateiHerstellen")->click();
    EXPECT_TRUE(m_meldungen->texte().join(u'|').contains(QString::fromUtf8(fall.grund)));
    EXPECT_TRUE(m_meldungen->texte().join(u'|').contains(vermerk));
    EXPECT_FALSE(m_meldungen->texte().join(u'|').contains(QStringLiteral("Ausgabedatei wurde")));
    EXPECT_FALSE(QFile::exists(m_ausgabe + QStringLiteral("Meldungen.txt")));
    EXPECT_EQ(zeilen(), 4);
    EXPECT_EQ(szene.veraendert(), QString());
}

TEST_F(frmKrankenkasseTest, FehlendeFirmendatenSchreibenNichts)
{
    fixtur();
    gFirmenname[1] = QString();
    gVerzeichnisse[basHardwareinformationen::kVerzElda] = m_ausgabe;
    oeffnen();
    belegDrucken();
    kind<QPushButton>("cmdDateiHerstellen")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8(Meldungsversand::kFirmendatenFehlen)));
    EXPECT_TRUE(m_f->isVisible());
    EXPECT_FALSE(QFile::exists(m_ausgabe + QStringLiteral("Meldungen.txt")));
    EXPECT_EQ(zeilen(), 4);
}

class EldaClient : public frmKrankenkasseTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EldaClient, SkriptBekommtSchalterUndPfadSonstWarnung)
{
    const bool mitSkript = GetParam();
    fixtur();
    const QString programm = aussen(QStringLiteral("elda/"));
    QDir().mkpath(programm);
    const QString protokoll = aussen(QStringLiteral("aufruf.txt"));
    if (mitSkript) {
        QFile s(programm + QStringLiteral("eldawin.exe"));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n").arg(protokoll).toUtf8());
        s.close();
        s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    gVerzeichnisse[basHardwareinformationen::kVerzElda] = m_ausgabe;
    gVerzeichnisse[basHardwareinformationen::kVerzEldaProgramm] = programm;
    gMeldungenUeberELDA = true;
    oeffnen();
    belegDrucken();
    kind<QPushButton>("cmdDateiHerstellen")->click();
    QApplication::processEvents();
    EXPECT_TRUE(!m_f || !m_f->isVisible()) << "the window closes";
    if (mitSkript) {
        EXPECT_TRUE(m_meldungen->meldungen().empty());
        for (int i = 0; i < 100 && !QFile::exists(protokoll); ++i)
            QThread::msleep(50);
        QThread::msleep(100);
        QFile p(protokoll);
        ASSERT_TRUE(p.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(p.readAll()), QStringLiteral("/s\n") + m_ausgabe + QStringLiteral("Meldungen.txt\n"));
    } else {
        EXPECT_TRUE(m_meldungen->enthaelt(Meldungsversand::WarnungOhneClient(m_ausgabe, programm)));
    }
}

INSTANTIATE_TEST_SUITE_P(Tabelle, EldaClient, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return std::string(i.param ? "MitSkript" : "OhneSkript"); });

// A creation date or time that its field or the window's own check does not take stops the receipt
// and the file: the box names the field, nothing is printed, no file is written, no queued row is
// used and no success is reported; the field shows its text as typed, refused. The letter in the
// time beeps and stands ("8:3O", never "8:3", which looked taken), and mended, the action runs.
struct Erstellfall {
    const char* name;
    const char* feld;     // the field typed into
    const char* getippt;  // typed into the emptied field
    const char* knopf;    // "cmdDrucken" or "cmdDateiHerstellen"
    const char* grund;    // part of the box's text after the field's name
    const char* richtig;  // the text that mends it
};
void PrintTo(const Erstellfall& f, std::ostream* os) { *os << f.name; }

class Erstellangaben : public frmKrankenkasseTest, public ::testing::WithParamInterface<Erstellfall> {};

int gToene = 0;
void ton() { ++gToene; }

TEST_P(Erstellangaben, VerweigertNichtsGedrucktKeineDateiNichtsVerbraucht)
{
    const Erstellfall& fall = GetParam();
    const bool datei = vorDerAusgabe(fall.knopf);
    const int gedruckt = m_drucke;
    auto* feld = kind<OrvTextBox>(fall.feld);
    const QString anderes = QString::fromUtf8(fall.feld) == QStringLiteral("txtErstellzeit") ? QStringLiteral("txtErstelldatum")
                                                                                          : QStringLiteral("txtErstellzeit");
    const QString andererText = kind<OrvTextBox>(anderes.toUtf8().constData())->Text1()->angezeigterText();
    gToene = 0;
    const auto vorher = OrvTextBox::SignaltonSetzen(&ton);
    const auto vorherNET = basNET::SignaltonSetzen(&ton);
    feld->Text1()->setFocus();
    feld->Text1()->selectAll();
    QTest::keyClick(feld->Text1(), Qt::Key_Delete);
    QTest::keyClicks(feld->Text1(), QString::fromUtf8(fall.getippt));
    OrvTextBox::SignaltonSetzen(vorher);
    basNET::SignaltonSetzen(vorherNET);
    EXPECT_EQ(feld->Text1()->angezeigterText(), QString::fromUtf8(fall.getippt)) << "the text stands as typed";
    if (QString::fromUtf8(fall.getippt).contains(u'O')) {
        EXPECT_GE(gToene, 1) << "the letter is refused audibly";
    }

    auto* knopf = kind<QPushButton>(fall.knopf);
    ASSERT_TRUE(knopf->isEnabled());
    QTest::mouseClick(knopf, Qt::LeftButton);
    QApplication::processEvents();
    const QString erwartet = QStringLiteral("Das Feld '%1' nimmt \"%2\" nicht an: %3")
                                 .arg(feld->Caption().remove(u'&'), QString::fromUtf8(fall.getippt), QString::fromUtf8(fall.grund));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().front().text.startsWith(erwartet)) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(m_drucke, gedruckt) << "nothing printed";
    EXPECT_FALSE(QFile::exists(m_ausgabe + QStringLiteral("Meldungen.txt"))) << "no file";
    EXPECT_EQ(zeilen(), 4) << "no queued row used";
    ASSERT_TRUE(m_f);
    EXPECT_TRUE(m_f->isVisible());
    EXPECT_EQ(feld->Text1()->angezeigterText(), QString::fromUtf8(fall.getippt));
    EXPECT_TRUE(basNET::TasteVerweigert(feld));
    EXPECT_TRUE(OrvTextBox::Markiert(feld));
    EXPECT_TRUE(feld->Text1()->hasFocus()) << "the pointer is on the field";
    EXPECT_EQ(kind<OrvTextBox>(anderes.toUtf8().constData())->Text1()->angezeigterText(), andererText);

    // Mended, the action does its work.
    feld->Text1()->selectAll();
    QTest::keyClick(feld->Text1(), Qt::Key_Delete);
    QTest::keyClicks(feld->Text1(), QString::fromUtf8(fall.richtig));
    EXPECT_FALSE(basNET::TasteVerweigert(feld));
    QTest::mouseClick(knopf, Qt::LeftButton);
    QApplication::processEvents();
    if (datei) {
        // The receipt showed the time and date before the change: the file asks for it again,
        // naming what changed, and is written after the new receipt.
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(m_meldungen->meldungen().front().text.startsWith(
            QStringLiteral("Seit dem Ausdruck des Belegs wurde geändert:\n%1: \"").arg(feld->Caption().remove(u'&'))))
            << m_meldungen->texte().join(u'|').toStdString();
        m_meldungen->leeren();
        EXPECT_FALSE(QFile::exists(m_ausgabe + QStringLiteral("Meldungen.txt")));
        EXPECT_EQ(zeilen(), 4);
        belegDrucken();
        QApplication::setActiveWindow(m_f);
        QTest::mouseClick(knopf, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Ausgabedatei wurde im Verzeichnis"))) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(QFile::exists(m_ausgabe + QStringLiteral("Meldungen.txt")));
        EXPECT_EQ(zeilen(), 3);
    } else {
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_EQ(m_drucke, gedruckt + 1);
    }
    frmDrucke::EinrichtungSetzen({});
}

// "25:00" typed into "Erstellzeit" and the action started without leaving the field: the window's
// check runs first, as leaving would. A button pressed that takes no focus names the time in one
// box; the print's access key leaves the field first, where the check keeps the focus without a box.
// Nothing is printed, written or used up, the focus and "25:00" stay, and nothing read the time
// before its check.
struct ZeitOhneVerlassen {
    const char* name;
    const char* knopf;
    bool zugriffstaste;  // Alt+D ("Beleg &drucken") instead of the button pressed
};
void PrintTo(const ZeitOhneVerlassen& f, std::ostream* os) { *os << f.name; }
class ErstellzeitOhneVerlassen : public frmKrankenkasseTest, public ::testing::WithParamInterface<ZeitOhneVerlassen> {};

TEST_P(ErstellzeitOhneVerlassen, DiePruefungDerZeitLaeuftVorDerAktion)
{
    const ZeitOhneVerlassen& fall = GetParam();
    vorDerAusgabe(fall.knopf);
    const int gedruckt = m_drucke;
    auto* zeit = kind<OrvTextBox>("txtErstellzeit");
    zeit->Text1()->setFocus(Qt::TabFocusReason);
    zeit->Text1()->selectAll();
    QTest::keyClicks(zeit->Text1(), QStringLiteral("25:00"));
    ASSERT_TRUE(zeit->Text1()->hasFocus());
    if (fall.zugriffstaste)
        QTest::keyClick(zeit->Text1(), Qt::Key_D, Qt::AltModifier);
    else
        kind<QPushButton>(fall.knopf)->click();
    QApplication::processEvents();
    if (fall.zugriffstaste) {
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    } else {
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(m_meldungen->meldungen().front().text.startsWith(QStringLiteral("Das Feld 'Erstellzeit' nimmt \"25:00\" nicht an: ")))
            << m_meldungen->texte().join(u'|').toStdString();
        m_meldungen->leeren();
    }
    EXPECT_EQ(m_drucke, gedruckt) << "nothing printed";
    EXPECT_FALSE(QFile::exists(m_ausgabe + QStringLiteral("Meldungen.txt"))) << "no file";
    EXPECT_EQ(zeilen(), 4) << "no queued row used";
    EXPECT_TRUE(zeit->Text1()->hasFocus());
    EXPECT_EQ(zeit->Text1()->angezeigterText(), QStringLiteral("25:00"));
    EXPECT_TRUE(basNET::TasteVerweigert(zeit));
    frmDrucke::EinrichtungSetzen({});
}

const ZeitOhneVerlassen kZeitOhneVerlassen[] = {
    {"BelegKnopfOhneFokus", "cmdDrucken", false},
    {"DateiKnopfOhneFokus", "cmdDateiHerstellen", false},
    {"BelegZugriffstaste", "cmdDrucken", true},
};
INSTANTIATE_TEST_SUITE_P(Wege, ErstellzeitOhneVerlassen, ::testing::ValuesIn(kZeitOhneVerlassen),
                         [](const ::testing::TestParamInfo<ZeitOhneVerlassen>& i) { return std::string(i.param.name); });

// "Erstellzeit" takes the times of a day, 00:00 to 23:59, as the file's header carries them; an
// hour or a minute that is none is named as such ("24:30" went into the header as "243000"; "25:00"
// and "8:61" were refused with the format hint alone), and the receipt names the field.
struct Zeitfall {
    const char* name;
    const char* getippt;
    const char* grund;  // the reason after the field's name; nullptr: taken
    const char* kopf;   // taken: the header's creation date and time
};
void PrintTo(const Zeitfall& f, std::ostream* os) { *os << f.name; }
class Erstellzeiten : public frmKrankenkasseTest, public ::testing::WithParamInterface<Zeitfall> {};

TEST_P(Erstellzeiten, NurDieZeitenEinesTages)
{
    const Zeitfall& fall = GetParam();
    vorDerAusgabe("cmdDrucken");
    auto* zeit = kind<OrvTextBox>("txtErstellzeit");
    zeit->Text1()->setFocus();
    zeit->Text1()->selectAll();
    QTest::keyClick(zeit->Text1(), Qt::Key_Delete);
    QTest::keyClicks(zeit->Text1(), QString::fromUtf8(fall.getippt));
    kind<QPushButton>("cmdDrucken")->click();
    QApplication::processEvents();
    if (fall.grund) {
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_EQ(m_meldungen->meldungen().front().text,
                  QStringLiteral("Das Feld 'Erstellzeit' nimmt \"%1\" nicht an: %2").arg(QString::fromUtf8(fall.getippt), QString::fromUtf8(fall.grund)));
        m_meldungen->leeren();
        EXPECT_EQ(m_drucke, 0) << "no receipt";
        EXPECT_FALSE(kind<QPushButton>("cmdDateiHerstellen")->isEnabled());
        EXPECT_EQ(zeit->Text1()->angezeigterText(), QString::fromUtf8(fall.getippt));
        EXPECT_TRUE(OrvTextBox::Markiert(zeit));
    } else {
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_EQ(m_drucke, 1);
        QApplication::setActiveWindow(m_f);
        kind<QPushButton>("cmdDateiHerstellen")->click();
        EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Ausgabedatei wurde im Verzeichnis"))) << m_meldungen->texte().join(u'|').toStdString();
        QFile f(m_ausgabe + QStringLiteral("Meldungen.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readLine().mid(30, 14), QByteArray(fall.kopf));
    }
    frmDrucke::EinrichtungSetzen({});
}

const Zeitfall kZeitfaelle[] = {
    {"Stunde24Minute30", "24:30", "Der Tag hat die Stunden 0 bis 23: \"24\" ist keine Stunde.", nullptr},
    {"Stunde24", "24:00", "Der Tag hat die Stunden 0 bis 23: \"24\" ist keine Stunde.", nullptr},
    {"Stunde25", "25:00", "Der Tag hat die Stunden 0 bis 23: \"25\" ist keine Stunde.", nullptr},
    {"Minute61", "8:61", "Die Stunde hat die Minuten 0 bis 59: \"61\" ist keine Minute.", nullptr},
    {"BeidesKeineZeit", "25:61",
     "Der Tag hat die Stunden 0 bis 23: \"25\" ist keine Stunde. Die Stunde hat die Minuten 0 bis 59: \"61\" ist keine Minute.",
     nullptr},
    {"DoppelpunktNichtDritter", "7:30", "Geben Sie die Zeit in der Form HH:MM (fünfstellig) ein!", nullptr},
    {"LetzteMinute", "23:59", nullptr, "15032010235900"},
    {"Mitternacht", "00:00", nullptr, "15032010000000"},
};
INSTANTIATE_TEST_SUITE_P(Tabelle, Erstellzeiten, ::testing::ValuesIn(kZeitfaelle),
                         [](const ::testing::TestParamInfo<Zeitfall>& i) { return std::string(i.param.name); });

// The file carries what the receipt printed last showed. A heading changed after the print makes
// "Datei herstellen" name the change and ask for the receipt again: no file, no row used; printed
// again, the file carries the new value (the exchange file's header carried the changed time while
// the receipt showed the old one).
struct Belegaenderung {
    const char* name;
    const char* feld;
    const char* gedruckt;  // the field's text when the receipt is printed
    const char* zeile;     // the box's line that names the change
};
void PrintTo(const Belegaenderung& f, std::ostream* os) { *os << f.name; }
class NachDemBeleg : public frmKrankenkasseTest, public ::testing::WithParamInterface<Belegaenderung> {};

TEST_P(NachDemBeleg, GeaenderteAngabeVerlangtNeuenBeleg)
{
    const Belegaenderung& fall = GetParam();
    fixtur();
    gVerzeichnisse[basHardwareinformationen::kVerzElda] = m_ausgabe;
    oeffnen();
    kind<OrvTextBox>("txtErstellzeit")->setText(QStringLiteral("10:05"));
    auto* feld = kind<OrvTextBox>(fall.feld);
    const QString jetzt = feld->txtText();
    feld->setText(QString::fromUtf8(fall.gedruckt));
    belegDrucken();
    QApplication::setActiveWindow(m_f);
    feld->setText(jetzt);
    auto* datei = kind<QPushButton>("cmdDateiHerstellen");
    datei->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().front().text.startsWith(QStringLiteral("Seit dem Ausdruck des Belegs wurde geändert:\n")
                                                                 + QString::fromUtf8(fall.zeile) + u'\n'))
        << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_TRUE(QDir(m_ausgabe).entryList(QDir::Files).isEmpty()) << "no file";
    EXPECT_EQ(zeilen(), 4) << "no queued row used";
    ASSERT_TRUE(m_f);
    EXPECT_TRUE(m_f->isVisible());

    belegDrucken();
    QApplication::setActiveWindow(m_f);
    datei->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Ausgabedatei wurde im Verzeichnis '") + m_ausgabe + QStringLiteral("' erstellt.")))
        << m_meldungen->texte().join(u'|').toStdString();
    QFile f(m_ausgabe + QStringLiteral("Meldungen.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(orvtest::WieErwartet(f.readAll(), QStringLiteral("Fenster_Meldungen.txt")));
    EXPECT_EQ(zeilen(), 3);
}

const Belegaenderung kBelegaenderungen[] = {
    {"Erstellzeit", "txtErstellzeit", "08:30", "Erstellzeit: \"08:30\" im Ausdruck, jetzt \"10:05\""},
    {"Erstelldatum", "txtErstelldatum", "14.03.2010", "Erstelldatum: \"14.03.2010\" im Ausdruck, jetzt \"15.03.2010\""},
    {"Dateiname", "txtDateiname", "Alt.txt", "Dateiname: \"Alt.txt\" im Ausdruck, jetzt \"Meldungen.txt\""},
};
INSTANTIATE_TEST_SUITE_P(Tabelle, NachDemBeleg, ::testing::ValuesIn(kBelegaenderungen),
                         [](const ::testing::TestParamInfo<Belegaenderung>& i) { return std::string(i.param.name); });

const Erstellfall kErstellfaelle[] = {
    {"ZeitMitBuchstabe_Beleg", "txtErstellzeit", "8:3O", "cmdDrucken", "Ein \"O\" gehört nicht in eine Uhrzeit", "08:30"},
    {"ZeitMitBuchstabe_Datei", "txtErstellzeit", "8:3O", "cmdDateiHerstellen", "Ein \"O\" gehört nicht in eine Uhrzeit", "08:30"},
    {"ZeitOhneForm_Beleg", "txtErstellzeit", "8:3", "cmdDrucken", "Geben Sie die Zeit in der Form HH:MM", "08:30"},
    {"ZeitOhneForm_Datei", "txtErstellzeit", "8:3", "cmdDateiHerstellen", "Geben Sie die Zeit in der Form HH:MM", "08:30"},
    {"ZeitDoppelpunkte_Datei", "txtErstellzeit", "8::3", "cmdDateiHerstellen", "Geben Sie die Zeit in der Form HH:MM", "08:03"},
    {"DatumMitBuchstabe_Beleg", "txtErstelldatum", "5.3x", "cmdDrucken", "Ein \"x\"", "05.03.2010"},
    {"DatumMitBuchstabe_Datei", "txtErstelldatum", "5.3x", "cmdDateiHerstellen", "Ein \"x\"", "05.03.2010"},
    {"DatumVorjahr_Datei", "txtErstelldatum", "31.12.2009", "cmdDateiHerstellen", "Das Erstelldatum liegt vor dem Abrechnungsjahr 2010.",
     "02.01.2010"},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, Erstellangaben, ::testing::ValuesIn(kErstellfaelle),
                         [](const ::testing::TestParamInfo<Erstellfall>& i) { return std::string(i.param.name); });

} // namespace
