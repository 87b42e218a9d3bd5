// "&Hilfe" → "&Orv-Lohn-Update (Uploads / Downloads)" from the main window against a local HTTPS
// server with a signed version file and a signed program archive: "Version vergleichen" asks, Yes
// fetches with the status display running, the archive is unpacked into the support directory and
// the protocol lists the steps. "&Gesetze, Krankenkassen, Behörden, Kammern" opens the links
// layout. With
// ORV_BILDSCHIRMFOTO set the main window is saved there as a picture.
#include "Hauptfenstertest.h"
#include "Dateien.h"
#include "Testserver.h"

#include "Grundlagen/basHardwareinformationen.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "help/Fenster/frmAuswahlInternet.h"
#include "help/Programmupdate.h"
#include "help/clsInternetConnection.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/ZipArchiv.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <sodium.h>

namespace {

// Plays a complete program update against a server on the same machine and, in a second test,
// opens the links layout of the same window. The update test makes a key pair, installs the public
// half as the checking key, writes signed files into the served directory and points the client at
// the server and its certificate; all of this has to stand before the compare button is pressed.
// The answers to the message boxes are queued beforehand too, because the boxes appear while the
// click is still running. TearDown takes back the key and the certificate file, which are static
// settings and would outlast the test.
class InternetMenueTest : public orvtest::HauptfensterTest {
protected:
    void TearDown() override
    {
        Programmupdate::PruefschluesselZuruecksetzen();
        clsInternetConnection::ZertifikatsdateiSetzen(QString());
        HauptfensterTest::TearDown();
    }
    static void warten()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    void foto(QWidget* w, const char* name)
    {
        const QByteArray ziel = qgetenv("ORV_BILDSCHIRMFOTO");
        if (!ziel.isEmpty())
            w->grab().save(QString::fromLocal8Bit(ziel) + QStringLiteral("/") + QString::fromUtf8(name));
    }
    // Writes inhalt under name and, beside it, the detached signature over exactly the same bytes,
    // for example LohnVer.txt and LohnVer.txt.sig. geheim must be a full libsodium secret key. A
    // failing ASSERT leaves only this helper: the test is marked as failed, but the caller goes
    // on.
    void signiert(const QString& verzeichnis, const QString& name, const QByteArray& inhalt, const QByteArray& geheim)
    {
        QFile f(verzeichnis + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        // The buffer gets its full length first because libsodium writes through the raw pointer.
        // The null argument declines the returned length, which is not needed here.
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(inhalt.constData()), static_cast<unsigned long long>(inhalt.size()),
                             reinterpret_cast<const unsigned char*>(geheim.constData()));
        QFile s(verzeichnis + u'/' + name + QStringLiteral(".sig"));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(sig);
    }
};

TEST_F(InternetMenueTest, VersionCompareFetchesTheNewerProgramOverHttps)
{
    // sodium_init returns 0 the first time, 1 when the library is already initialised and -1 on
    // failure, so both good results pass even if another test came first.
    ASSERT_GE(sodium_init(), 0);
    QByteArray oeffentlich(crypto_sign_PUBLICKEYBYTES, '\0'), geheim(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(oeffentlich.data()), reinterpret_cast<unsigned char*>(geheim.data()));
    // The files below are signed with the matching secret key, so they pass the program's
    // signature check only while this key is set.
    Programmupdate::PruefschluesselSetzen(oeffentlich);

    const QString web = aussen(QStringLiteral("web"));
    // mkpath also creates the parent directory, which the certificate written next needs.
    QDir().mkpath(web + QStringLiteral("/ftp"));
    ASSERT_TRUE(orvtest::TestzertifikatErstellen(web));
    QFile programm(aussen(QStringLiteral("OrvLohn")));
    ASSERT_TRUE(programm.open(QIODevice::WriteOnly));
    programm.write(QByteArray(400000, 'p'));
    // Closing flushes the buffered bytes to disk before ZipArchiv reads the file by its name.
    programm.close();
    ZipArchiv::Schreiben(aussen(QStringLiteral("paket.zip")), {{QStringLiteral("OrvLohn"), programm.fileName()}});
    QFile paket(aussen(QStringLiteral("paket.zip")));
    ASSERT_TRUE(paket.open(QIODevice::ReadOnly));
    // The signature covers the finished archive and not the program inside it, so the zip file is
    // read back as bytes and signed as a whole.
    signiert(web + QStringLiteral("/ftp"), QStringLiteral("OrvLohn.zip"), paket.readAll(), geheim);
    // The number reads as year, three digits and three digits: 2010, 004 and 000, which the
    // question box shows as 2010.4.0.
    signiert(web + QStringLiteral("/ftp"), QStringLiteral("LohnVer.txt"), Programmupdate::VersionsdateiSatz(QStringLiteral("2010004000")),
             geheim);
    orvtest::Pythonserver server(QStringLiteral("httpsserver.py"),
                                 {web, web + QStringLiteral("/zertifikat.pem"), web + QStringLiteral("/schluessel.pem")});
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    clsInternetConnection::ZertifikatsdateiSetzen(web + QStringLiteral("/zertifikat.pem"));
    // The port is known only once the server runs, so the address is put together after the check
    // above, from the number the server reports.
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("Update"), QStringLiteral("Webserver"),
                                      QStringLiteral("https://127.0.0.1:%1").arg(server.port()));
    gDivDaten[8] = QStringLiteral("1");  // "Download über HTTP"
    gVerzeichnisse[basHardwareinformationen::kVerzSupport] = aussen(QStringLiteral("Support/"));

    frmInhalt* h = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    h->resize(1024, 720);
    QAction* eintrag = h->Eintrag(Hauptmenue::kHilfe, Hauptmenue::Hilfe::Update);
    ASSERT_NE(eintrag, nullptr);
    ASSERT_TRUE(eintrag->isEnabled()) << eintrag->text().toStdString() << " gewuenscht=" << eintrag->property("gewuenscht").toBool()
                                      << " fenster=" << eintrag->property("fenster").toString().toStdString() << " platz="
                                      << eintrag->property("platz").toInt();
    eintrag->trigger();
    warten();
    auto* f = qobject_cast<frmAuswahlInternet*>(Fensterverwaltung::Geladen(QStringLiteral("frmAuswahlInternet")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Orv-Lohn-Update"));
    EXPECT_TRUE(f->findChild<QRadioButton*>(QStringLiteral("optHTTP"))->isChecked());
    foto(h, "Internet-Update.png");

    // The status display while the archive comes: the progress bar's maximum is the archive's size.
    auto* balken = f->findChild<QProgressBar*>(QStringLiteral("proStatusTotal"));
    // Holds the largest maximum seen so far, so that a later reset of the bar does not lose it.
    int groessterWert = 0;
    QTimer beobachter;
    QObject::connect(&beobachter, &QTimer::timeout, [&] { groessterWert = std::max(groessterWert, balken->maximum()); });
    // A local transfer can end before the timer ever fires; every step of the bar is seen here.
    QObject::connect(balken, &QProgressBar::valueChanged, [&] { groessterWert = std::max(groessterWert, balken->maximum()); });
    beobachter.start(1);
    // The answers are used up in this order: Yes to the question about the newer version, then OK
    // to the closing note. A third box would show up in the count checked below.
    m_meldungen->antworte(vb::vbYes);
    m_meldungen->antworte(vb::vbOK);
    f->findChild<QPushButton*>(QStringLiteral("cmdVergleichen"))->click();
    beobachter.stop();
    warten();
    const QStringList texte = m_meldungen->texte();
    // The size is asserted, not just expected, because the next lines index both entries.
    ASSERT_EQ(texte.size(), 2) << texte.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Neue Version: 2010.4.0")));
    EXPECT_TRUE(texte[1].startsWith(QStringLiteral("Falls keine Fehler angezeigt wurden")));
    EXPECT_GT(groessterWert, 0);
    // The unpacked program must have the 400000 bytes written at the start, and the archive must
    // be gone from the support directory once it is unpacked.
    EXPECT_EQ(QFileInfo(aussen(QStringLiteral("Support/OrvLohn"))).size(), 400000);
    EXPECT_FALSE(QFileInfo::exists(aussen(QStringLiteral("Support/OrvLohn.zip"))));

    auto* tab = f->findChild<QTabWidget*>(QStringLiteral("tabAuswahl"));
    ASSERT_TRUE(tab->isTabEnabled(1));
    tab->setCurrentIndex(1);
    warten();
    auto* protokoll = f->findChild<vb::FlexGrid*>(QStringLiteral("fgrProtokoll"));
    QStringList zeilen;
    // Row 0 is the heading, so the entries start at row 1.
    for (int r = 1; r < protokoll->Rows(); ++r)
        zeilen << protokoll->TextMatrix(r, 0);
    // Only the first step is tied to its place in the protocol; the others may stand in any row.
    EXPECT_EQ(zeilen.first(), QStringLiteral("Download über HTTP"));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Download 'LohnVer.txt'")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Download 'OrvLohn.zip'")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Programm dekomprimieren")));
    foto(h, "Internet-Protokolle.png");
    f->close();
    warten();
}

// (The refusal of the update layout while the operation is locked is the window's pre-check,
// tested with the window.)
TEST_F(InternetMenueTest, TheLinksLayoutFromTheMenu)
{
    frmInhalt* h = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    h->resize(1024, 720);
    // Remembered before the entry is triggered, because opening the links layout must leave the
    // login state as it was.
    const int16_t angemeldet = gAngemeldet;
    h->Eintrag(Hauptmenue::kHilfe, Hauptmenue::Hilfe::Gesetze)->trigger();
    warten();
    auto* f = qobject_cast<frmAuswahlInternet*>(Fensterverwaltung::Geladen(QStringLiteral("frmAuswahlInternet")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gesetze, Behörden, Sonstige, Wirtschaftskammern"));
    EXPECT_EQ(gAngemeldet, angemeldet);
    foto(h, "Internet-Gesetze.png");
    // Tab indexes count from 0, so this is the fifth tab of the window.
    f->findChild<QTabWidget*>(QStringLiteral("tabAuswahl"))->setCurrentIndex(4);
    warten();
    foto(h, "Internet-Hilfen.png");
    f->close();
    warten();
}

} // namespace
