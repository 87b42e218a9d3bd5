// What a new user sees of the main window in his first month: the size it starts with, the file
// the PDF device wrote named in the status line, and the firm's name after a company save.
#include "Hauptfenstertest.h"
#include "Dateien.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Druckflaeche.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace {

// ---- The start size: a table of screens and stored places.

struct StartFall {
    const char* name;
    QRect verfuegbar;
    const char* gespeichert;
    Startgeometrie erwartet;
};
void PrintTo(const StartFall& f, std::ostream* os) { *os << f.name; }

class Startgroesse : public testing::TestWithParam<StartFall> {};

TEST_P(Startgroesse, NachBildschirmUndLetztemSchliessen)
{
    const StartFall& f = GetParam();
    const Startgeometrie g = StartgeometrieBestimmen(f.verfuegbar, QString::fromUtf8(f.gespeichert));
    EXPECT_EQ(g.rechteck, f.erwartet.rechteck);
    EXPECT_EQ(g.maximiert, f.erwartet.maximiert);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Startgroesse,
    testing::Values(
        // Small screens: the whole available area, maximised.
        StartFall{"Bildschirm1024x768", QRect(0, 0, 1024, 740), "", {QRect(0, 0, 1024, 740), true}},
        StartFall{"Bildschirm1366x768", QRect(0, 0, 1366, 738), "", {QRect(0, 0, 1366, 738), true}},
        // A large screen: four fifths of the area, centred.
        StartFall{"Bildschirm1920x1080", QRect(0, 0, 1920, 1050), "", {QRect(192, 105, 1536, 840), false}},
        StartFall{"Bildschirm1280x1024", QRect(0, 0, 1280, 1000), "", {QRect(128, 100, 1024, 800), false}},
        // The place of the last close, as it was.
        StartFall{"Gespeichert", QRect(0, 0, 1920, 1050), "100,50,1200,800,0", {QRect(100, 50, 1200, 800), false}},
        StartFall{"GespeichertMaximiert", QRect(0, 0, 1920, 1050), "100,50,1200,800,1", {QRect(100, 50, 1200, 800), true}},
        // Stored on a larger screen: cut to the area and moved inside it.
        StartFall{"GespeichertZuGross", QRect(0, 0, 1366, 738), "600,300,1600,1000,0", {QRect(0, 0, 1366, 738), false}},
        StartFall{"GespeichertTeilsDraussen", QRect(0, 0, 1920, 1050), "1500,900,800,600,0", {QRect(1120, 450, 800, 600), false}},
        // Off the screen or unreadable: as without a stored place.
        StartFall{"GespeichertAusserhalb", QRect(0, 0, 1366, 738), "3000,2000,800,600,0", {QRect(0, 0, 1366, 738), true}},
        StartFall{"GespeichertUnlesbar", QRect(0, 0, 1366, 738), "gross", {QRect(0, 0, 1366, 738), true}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Startgroesse, TextUndZurueck)
{
    const QString text = StartgeometrieText(QRect(10, 20, 1100, 700), true);
    EXPECT_EQ(text, QStringLiteral("10,20,1100,700,1"));
    EXPECT_EQ(StartgeometrieBestimmen(QRect(0, 0, 1920, 1050), text), (Startgeometrie{QRect(10, 20, 1100, 700), true}));
}

// ---- The main window.

class ErsterMonatTest : public orvtest::HauptfensterTest {
protected:
    void TearDown() override
    {
        if (m_dokumenteGesetzt) {
            if (m_konfigVorher.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", m_konfigVorher);
        }
        HauptfensterTest::TearDown();
    }
    // The documents directory the PDF device writes into, for the rest of the test.
    void dokumenteSetzen(const QString& dokumente)
    {
        const QString konfig = aussen(QStringLiteral("konfig"));
        QDir().mkpath(konfig);
        QDir().mkpath(dokumente);
        QFile verzeichnisse(konfig + QStringLiteral("/user-dirs.dirs"));
        ASSERT_TRUE(verzeichnisse.open(QIODevice::WriteOnly));
        verzeichnisse.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(dokumente).toUtf8());
        verzeichnisse.close();
        if (!m_dokumenteGesetzt)
            m_konfigVorher = qgetenv("XDG_CONFIG_HOME");
        m_dokumenteGesetzt = true;
        qputenv("XDG_CONFIG_HOME", konfig.toUtf8());
    }
    // A pay slip's job on the PDF device; what its end says.
    static bool slipDrucken()
    {
        Drucker d;
        d.setDeviceName(druck::Druckgeraete::PdfGeraet());
        d.setDruckTitel(QStringLiteral("Abrechnung 1 Müller Anna: 01/2010"));
        EXPECT_TRUE(d.Beginn());
        d.PPrint(QStringLiteral("Müller Anna"), 20, 20);
        return d.Ende();
    }

private:
    bool m_dokumenteGesetzt = false;
    QByteArray m_konfigVorher;
};

TEST_F(ErsterMonatTest, DieStatuszeileNenntDieDateiDesPdfGeraets)
{
    frmInhalt* f = hauptfensterOeffnen();
    EXPECT_TRUE(f->PdfDateiText().isEmpty());
    // The documents directory of this test.
    const QString dokumente = aussen(QStringLiteral("Dokumente"));
    dokumenteSetzen(dokumente);
    EXPECT_TRUE(slipDrucken());
    const QString erste = f->PdfDateiText();
    EXPECT_TRUE(slipDrucken());
    const QString zweite = f->PdfDateiText();
    EXPECT_EQ(erste, QStringLiteral("PDF-Datei geschrieben: ") + dokumente + QStringLiteral("/Abrechnung 1 Müller Anna- 01-2010.pdf"));
    // The next job's file replaces it.
    EXPECT_EQ(zweite,
              QStringLiteral("PDF-Datei geschrieben: ") + dokumente + QStringLiteral("/Abrechnung 1 Müller Anna- 01-2010 (2).pdf"));
    EXPECT_TRUE(QFile::exists(dokumente + QStringLiteral("/Abrechnung 1 Müller Anna- 01-2010 (2).pdf")));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}

// The documents directory on a full disk: the job's message names the disk's reason, no file is
// left, and the status line no longer names the earlier job's file as if it were this one's.
TEST_F(ErsterMonatTest, EinePdfDateiOhnePlatzWirdNichtAlsGeschriebenGenannt)
{
    orvtest::KleinesDateisystem platte(64);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    frmInhalt* f = hauptfensterOeffnen();
    const QString dokumente = platte.pfad(QStringLiteral("Dokumente"));
    dokumenteSetzen(dokumente);
    EXPECT_TRUE(slipDrucken());
    const QString erste = f->PdfDateiText();
    platte.fuellen();
    EXPECT_FALSE(slipDrucken());
    EXPECT_EQ(erste, QStringLiteral("PDF-Datei geschrieben: ") + dokumente + QStringLiteral("/Abrechnung 1 Müller Anna- 01-2010.pdf"));
    EXPECT_EQ(f->PdfDateiText(), QString());
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{QStringLiteral("Die Datei %1 kann nicht geschrieben werden: Datenträger voll.")
                              .arg(dokumente + QStringLiteral("/Abrechnung 1 Müller Anna- 01-2010 (2).pdf"))});
    EXPECT_EQ(QDir(dokumente).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Abrechnung 1 Müller Anna- 01-2010.pdf")});
    EXPECT_EQ(orvtest::Dateirechte(dokumente + QStringLiteral("/Abrechnung 1 Müller Anna- 01-2010.pdf")), 0600);
    const QString fotos = qEnvironmentVariable("ORV_BILDSCHIRMFOTOS");
    if (!fotos.isEmpty()) {
        QDir().mkpath(fotos);
        f->grab().save(fotos + QStringLiteral("/Hauptfenster_PdfOhnePlatz.png"));
    }
}

TEST_F(ErsterMonatTest, NachDemSpeichernDerFirmaNenntDasHauptfensterIhrenNamen)
{
    frmInhalt* f = hauptfensterOeffnen();
    gBetrieb = 1;
    basStart::HauptfensterAnpassen();
    const QString alt = gFirmenname[1];
    ASSERT_TRUE(f->windowTitle().contains(alt)) << f->windowTitle().toStdString();
    const qint64 bildVorher = f->Bereich()->background().texture().cacheKey();
    QWidget* w = Fensterverwaltung::Zeigen(QStringLiteral("frmFirmenstammdaten"));
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    m_meldungen->leeren();
    const auto tippen = [w](const char* feld, const QString& text) {
        auto* t = w->findChild<OrvTextBox*>(QString::fromUtf8(feld));
        ASSERT_NE(t, nullptr) << feld;
        t->setFocus();
        t->setText(QString());
        QTest::keyClicks(t->Text1(), text);
    };
    // The sample firm completed as a new user completes it: a telephone and an insurer account.
    tippen("txtFirmenname", QStringLiteral("Huber GmbH"));
    tippen("txtTelefon", QStringLiteral("0732 123456"));
    tippen("txtNummerKrankenkasse", QStringLiteral("14"));
    tippen("txtKrankenkasseKontonummer", QStringLiteral("A123"));
    tippen("txtMVLeitzahl", QStringLiteral("12345"));
    tippen("txtVorschreibebetrieb", QStringLiteral("N"));
    w->findChild<QPushButton*>(QStringLiteral("cmdKrankenkasseOK"))->click();
    auto* speichern = w->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(speichern, nullptr);
    speichern->click();
    QApplication::processEvents();
    // Only the reminder of the new insurer account: the save went through.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("eine Krankenkasse zu ergänzen")));
    m_meldungen->leeren();
    EXPECT_EQ(gFirmenname[1], QStringLiteral("Huber GmbH"));
    EXPECT_TRUE(f->windowTitle().contains(QStringLiteral("für Firma Huber GmbH Benutzer: "))) << f->windowTitle().toStdString();
    // The background with its "Name:" line is drawn anew.
    EXPECT_NE(f->Bereich()->background().texture().cacheKey(), bildVorher);
}

} // namespace
