// The company window's buttons "Betrieb n löschen" and "&Drucken" through its controls: the delete
// asked and answered (No, a payroll account, employees, done: the window closes and company 1 is
// current), the sheet's values collected from the fields as they stand (unsaved edits, a greyed
// box, no workplace, the whole enterprise), and one print into a PDF read back with pdftotext,
// the button disabled meanwhile.
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Fenster/frmFirmenstammdaten.h"
#include "masterdata/Firmendaten.h"
#include "masterdata/Firmenloeschung.h"
#include "masterdata/Firmenstammblatt.h"
#include "platform/Druckflaeche.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class frmFirmenstammdatenKnoepfeTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        Firmendaten::DiensteRegistrieren({});
        // The folder opening, as the program connects it, reads the current company back from
        // row 1; the stand-in reloads the firm data the same way.
        m_sperre.merken();
        Firmenloeschung::DiensteRegistrieren({[this] {
                                                  ++m_neuGeoeffnet;
                                                  neuLaden();
                                              }});
        neuLaden();
    }
    void TearDown() override
    {
        if (m_f) {
            m_f->mAbgebrochen = true;  // a window left open closes without its save
            m_f->mSchliessenVerhindern = false;
            m_f.reset();
        }
        Firmenloeschung::DiensteRegistrieren({});
        Firmenstammblatt::KnopfpauseSetzen(2000);
        OrvTest::TearDown();
    }

    static void neuLaden()
    {
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }
    static QVariant wert(const QString& sql)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(sql);
    }

    // Company 2 set up in error: a name and a postcode, no employee; row 1 names it current.
    static void betrieb2Anlegen()
    {
        {
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(U("UPDATE \"Firmenstammdaten\" SET \"Firmenname\" = 'Irrtum', \"PLZ\" = '1020' WHERE \"ID\" = 2"));
            db.ausfuehren(U("UPDATE \"Firmenstammdaten\" SET \"Betrieb\" = 2 WHERE \"ID\" = 1"));
        }
        neuLaden();
    }

    frmFirmenstammdaten* oeffnen(int16_t betrieb)
    {
        gBetrieb = betrieb;
        m_f = std::make_unique<frmFirmenstammdaten>();
        m_f->show();
        QApplication::setActiveWindow(m_f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_f.get()));
        return m_f.get();
    }
    OrvTextBox* feld(const char* name) const
    {
        auto* f = m_f->findChild<OrvTextBox*>(U(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    void tippen(const char* name, const QString& text)
    {
        OrvTextBox* f = feld(name);
        f->Text1()->setFocus();
        f->Text1()->selectAll();
        QTest::keyClicks(f->Text1(), text);
    }
    QPushButton* knopf(const char* name) const
    {
        auto* k = m_f->findChild<QPushButton*>(U(name));
        EXPECT_NE(k, nullptr) << name;
        return k;
    }

    std::unique_ptr<frmFirmenstammdaten> m_f;
    orvtest::Sperrbeobachter m_sperre;
    int m_neuGeoeffnet = 0;
};

// ---- "Betrieb n löschen"

struct Loeschfall {
    const char* name;
    int antwort;         // to the question
    bool lohnkonto;      // a payroll run of an earlier year
    bool dienstnehmer;   // a sample employee moved to company 2
    const char* meldung; // after the question ("" for none)
    int stil;
    bool geloescht;
};
void PrintTo(const Loeschfall& f, std::ostream* os) { *os << f.name; }

const Loeschfall kLoeschfaelle[] = {
    {"NeinAendertNichtsUndLaesstDenKnopf", vb::vbNo, false, false, "", 0, false},
    {"LohnkontoEinesFrueherenJahres", vb::vbYes, true, false,
     "Ein Betrieb kann nur gelöscht werden, so lange noch keine Lohnabrechnungen unter diesem Betrieb vorgenommen wurden",
     vb::vbCritical, false},
    {"DienstnehmerOhneLohnkonto", vb::vbYes, false, true,
     "Im Betrieb 2 sind Dienstnehmerstammdaten vorhanden. Ordnen Sie diese zuerst einem andern Betrieb zu!", vb::vbCritical,
     false},
    {"OhneDienstnehmerGeloescht", vb::vbYes, false, false, "Betrieb 2 wunschgemäß gelöscht. Ich wechsle nun zu Betrieb 1.",
     vb::vbOKOnly, true},
};

class BetriebLoeschenFall : public frmFirmenstammdatenKnoepfeTest, public ::testing::WithParamInterface<Loeschfall> {};

TEST_P(BetriebLoeschenFall, UeberDenKnopf)
{
    const Loeschfall& fall = GetParam();
    betrieb2Anlegen();
    {
        Datenbank db(gVerbindungOrdnerDB);
        if (fall.lohnkonto)
            db.ausfuehren(U("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\") VALUES (9900, 2, 2007, 3)"));
        if (fall.dienstnehmer)
            db.ausfuehren(U("UPDATE \"Stammdaten\" SET \"Betrieb\" = 2 WHERE \"DNNummer\" = 9903"));
    }
    ASSERT_EQ(gBetrieb, 2);
    frmFirmenstammdaten* f = oeffnen(2);
    f->tabFStamm->setCurrentIndex(1);
    QPushButton* loeschen = knopf("cmdBetriebLöschen");
    ASSERT_TRUE(loeschen->isVisible());
    EXPECT_EQ(loeschen->text(), U("Betrieb 2 löschen"));
    tippen("txtFirmenname", QStringLiteral("Unsaved"));  // never saved, whatever the answer

    m_meldungen->antworte(fall.antwort);
    QTest::mouseClick(loeschen, Qt::LeftButton);

    const auto& m = m_meldungen->meldungen();
    ASSERT_EQ(m.size(), *fall.meldung ? 2u : 1u) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(m[0].text, U("Sind Sie sicher, dass Sie den Betrieb 2 LÖSCHEN wollen?"));
    EXPECT_EQ(m[0].buttons(), vb::vbYesNo);
    EXPECT_EQ(m[0].icon(), vb::vbCritical);
    EXPECT_EQ(m[0].standardButton(), 1);  // No
    if (*fall.meldung) {
        EXPECT_EQ(m[1].text, U(fall.meldung));
        EXPECT_EQ(m[1].stil, fall.stil);
    }
    // No keeps the button; after Yes it stays disabled until the window closes.
    EXPECT_EQ(loeschen->isEnabled(), fall.antwort == vb::vbNo);
    EXPECT_EQ(f->isVisible(), !fall.geloescht);
    EXPECT_FALSE(f->mGespeichert);
    EXPECT_EQ(m_neuGeoeffnet, fall.geloescht ? 1 : 0);
    EXPECT_EQ(m_sperre.firmendatenGemeldet(), fall.geloescht ? 1 : 0);
    EXPECT_EQ(m_sperre.gesperrt(), fall.antwort == vb::vbYes ? 1 : 0);
    EXPECT_EQ(wert(U("SELECT \"Firmenname\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 2")).toString(),
              fall.geloescht ? QString() : U("Irrtum"));
    EXPECT_EQ(wert(U("SELECT \"Betrieb\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 1")).toInt(), fall.geloescht ? 1 : 2);
    // Company 1 is current after the delete, though the window was opened for company 2.
    EXPECT_EQ(gBetrieb, fall.geloescht ? 1 : 2);
    EXPECT_EQ(gFirmenname[2], fall.geloescht ? QString() : U("Irrtum"));
}

INSTANTIATE_TEST_SUITE_P(Faelle, BetriebLoeschenFall, ::testing::ValuesIn(kLoeschfaelle),
                         [](const ::testing::TestParamInfo<Loeschfall>& i) { return std::string(i.param.name); });

// ---- "&Drucken"

TEST_F(frmFirmenstammdatenKnoepfeTest, DasBlattNimmtDieFelderWieSieStehen)
{
    frmFirmenstammdaten* f = oeffnen(1);
    tippen("txtTelefon", QStringLiteral("0732 123456"));
    tippen("txtGemeindeName", QStringLiteral("Markt Neu"));
    f->chkDZ->setChecked(true);
    f->chkKVLohn->setTristate(true);
    f->chkKVLohn->setCheckState(Qt::PartiallyChecked);
    f->chkWochentag[5]->setChecked(true);
    tippen(U("txtBetriebsneugründungVonMonat").toUtf8().constData(), QStringLiteral("7"));

    const Firmenstammblatt::Blatt b = f->blattAusFenster();
    EXPECT_EQ(b.betrieb, 1);
    EXPECT_EQ(b.firmenname, gFirmenname[1]);
    EXPECT_EQ(b.telefon, QStringLiteral("0732 123456"));
    EXPECT_EQ(b.dvrNummer, QStringLiteral("0777777"));
    EXPECT_EQ(b.finanzamtnummer, QStringLiteral("40"));
    EXPECT_EQ(b.steuernummer, QStringLiteral("0100110"));
    EXPECT_EQ(b.stundenMonatlich, QStringLiteral("160,00"));
    EXPECT_EQ(b.sonderversion, QStringLiteral("000"));
    // The insurer rows with all five columns: fund, its name, account, MV code, VB mark.
    ASSERT_EQ(b.krankenkassen.size(), 1u);
    EXPECT_EQ(b.krankenkassen[0][0], QStringLiteral("11"));
    EXPECT_EQ(b.krankenkassen[0][1], f->fgrKrankenkassen->TextMatrix(1, 1));
    EXPECT_FALSE(b.krankenkassen[0][1].isEmpty());
    EXPECT_EQ(b.krankenkassen[0][2], QStringLiteral("1234"));
    // The municipality from the working copy, typed name included; the second one at index 21.
    EXPECT_EQ(b.gemeinde.name, QStringLiteral("Markt Neu"));
    EXPECT_EQ(b.gemeinde.kennziffer, 90101);
    EXPECT_EQ(b.gemeinde.plzOrt, gGemeindePLZOrt[1]);
    EXPECT_EQ(b.gemeinde2.name, f->mGemeindeName[21]);
    EXPECT_EQ(b.gespeicherterName2, gGemeindeName[21]);
    EXPECT_EQ(b.dz, Qt::Checked);
    EXPECT_EQ(b.kvLohn, Qt::PartiallyChecked);  // greyed: prints "N"
    EXPECT_EQ(b.arbeitstage[5], Qt::Checked);
    EXPECT_EQ(b.neuVonMonat, QStringLiteral("7"));
    // The chosen workplace, and none when no entry is selected.
    if (f->comArbeitsstaette->currentIndex() >= 0) {
        ASSERT_TRUE(b.arbeitsstaette.has_value());
        EXPECT_EQ(b.arbeitsstaette->PLZ() + QLatin1Char(' ') + b.arbeitsstaette->Ort(), f->comArbeitsstaette->currentText());
    }
    f->comArbeitsstaette->setCurrentIndex(-1);
    EXPECT_FALSE(f->blattAusFenster().arbeitsstaette.has_value());
}

TEST_F(frmFirmenstammdatenKnoepfeTest, DasBlattDesGesamtbetriebsOhneGemeinde)
{
    frmFirmenstammdaten* f = oeffnen(0);
    const Firmenstammblatt::Blatt b = f->blattAusFenster();
    EXPECT_EQ(b.betrieb, 0);
    EXPECT_EQ(b.gemeinde.name, QString());
    EXPECT_EQ(b.gemeinde.kennziffer, 0);
    EXPECT_EQ(b.gemeinde.lehrlingeFrei, 0);
    EXPECT_FALSE(b.arbeitsstaette.has_value());
}

TEST_F(frmFirmenstammdatenKnoepfeTest, DruckenInEinePdfDateiMitUngespeichertenAenderungen)
{
    Firmenstammblatt::KnopfpauseSetzen(50);
    gDruckername = druck::Druckgeraete::PdfGeraet();
    frmFirmenstammdaten* f = oeffnen(1);
    auto* dru = f->findChild<Drucker*>(QStringLiteral("dru"));
    ASSERT_NE(dru, nullptr);
    EXPECT_FALSE(dru->isVisible());
    const QString pdf = aussen(QStringLiteral("Firmenstammblatt.pdf"));
    dru->setPdfDatei(pdf);
    tippen("txtFirmenname2", QStringLiteral("Filiale Linz"));
    tippen("txtTelefon", QStringLiteral("0664 998877"));

    QPushButton* drucken = knopf("cmdStammdatenDrucken");
    QTest::mouseClick(drucken, Qt::LeftButton);
    EXPECT_FALSE(drucken->isEnabled());  // the window keeps working meanwhile
    EXPECT_EQ(dru->Auftrag().titel, QStringLiteral("Firmenstammdaten Betrieb 1"));  // the PDF device's file name
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The name joined with the unsaved second line, the unsaved telephone, the DVR number as it stands.
    for (const QString& teil : {QStringLiteral("Firmenstammdaten"), gFirmenname[1] + QStringLiteral(" Filiale Linz"),
                                QStringLiteral("0664 998877"), QStringLiteral("0777777"), QStringLiteral("Name und Anschrift:")})
        EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Firmenstammdaten Betrieb")));  // company 1 has no number in the title

    QElapsedTimer uhr;
    uhr.start();
    while (!drucken->isEnabled() && uhr.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(drucken->isEnabled());
    // Printing saved nothing.
    EXPECT_NE(gFirmaTelefon[1], QStringLiteral("0664 998877"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(frmFirmenstammdatenKnoepfeTest, OhneDruckerDieWarnungUndDerKnopfBleibt)
{
    gDruckername.clear();
    frmFirmenstammdaten* f = oeffnen(1);
    QPushButton* drucken = knopf("cmdStammdatenDrucken");
    QTest::mouseClick(drucken, Qt::LeftButton);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("keinen Drucker installiert")));
    EXPECT_TRUE(drucken->isEnabled());
    EXPECT_TRUE(f->findChild<Drucker*>(QStringLiteral("dru"))->Auftrag().seiten.empty());
}

} // namespace
