// The internet window through its controls: the two layouts, the links and the law list, the
// download settings kept on closing, the update against a local HTTP server with signed files,
// closing refused during a transfer, and the protocol print.
#include "Dateien.h"
#include "Golden.h"
#include "HttpAttrappe.h"
#include "OrvTest.h"
#include "Steuerelemente/OrvDrucker.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Testdatenbanken.h"
#include "Testserver.h"
#include "admin/FtpSicherung.h"
#include "admin/Ruecksicherung.h"
#include "data/Datenbank.h"
#include "help/clsInternetConnection.h"
#include "platform/Satzdatei.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "help/Fenster/frmAuswahlInternet.h"
#include "help/Programmupdate.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <sodium.h>
#include <zip.h>

namespace {

using orvtest::HttpAttrappe;

class InternetfensterTest : public orvtest::OrvTest {
protected:
    // The clerk counts as logged on unless a test clears gAngemeldet. Entries 7 and 8 of gDivDaten
    // hold the download settings that the window writes on closing; they are global, so they are
    // emptied here to keep one test's choice out of the next.
    void SetUp() override
    {
        OrvTest::SetUp();
        gAngemeldet = 1;
        // The update directory is the clerk's, never the working directory (the settings refuse that).
        gVerzeichnisse[basHardwareinformationen::kVerzSupport] = aussen(QStringLiteral("Support/"));
        gDivDaten[7].clear();
        gDivDaten[8].clear();
    }
    // The verification key and the limits outlive the window and the test object, so they are put
    // back here for every test of this class, including those that end early at a failed ASSERT.
    void TearDown() override
    {
        Programmupdate::PruefschluesselZuruecksetzen();
        Programmupdate::GrenzenSetzen(0, 0);
        OrvTest::TearDown();
    }
    // The mode has to be set before the window is constructed, since the layout follows from it.
    // The unique_ptr owns the window, so deletion on close is switched off: otherwise close()
    // would delete it and the pointer would delete it a second time. It is shown because some
    // tests ask whether it is still visible.
    std::unique_ptr<frmAuswahlInternet> oeffnen(int modus, InternetfensterDienste d = {})
    {
        gOeffnungsmodus = int16_t(modus);
        auto f = std::make_unique<frmAuswahlInternet>(std::move(d));
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->resize(1000, 680);
        f->show();
        return f;
    }
    // EXPECT is used because ASSERT needs a function that returns nothing. A missing control is
    // recorded with its name and null is returned, so the name appears in the output before the
    // caller uses the pointer.
    template <typename T>
    static T* kind(QWidget& f, const char* name)
    {
        T* w = f.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(InternetfensterTest, TheTwoLayouts)
{
    {
        auto f = oeffnen(1);
        auto* tab = kind<QTabWidget>(*f, "tabAuswahl");
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Orv-Lohn-Update"));
        // All five pages exist in both layouts and only their visibility changes, so the indexes
        // stay the same: the update layout shows 0 to 2, the other one 3 and 4.
        EXPECT_EQ((QList<bool>{tab->isTabVisible(0), tab->isTabVisible(1), tab->isTabVisible(2), tab->isTabVisible(3), tab->isTabVisible(4)}),
                  (QList<bool>{true, true, true, false, false}));
        EXPECT_EQ(tab->tabText(1), QStringLiteral("&Protokolle"));
        // The protocol page can be seen but not opened before there is anything to show; the test
        // against the update server finds it enabled after a download.
        EXPECT_FALSE(tab->isTabEnabled(1));
        EXPECT_EQ(tab->currentIndex(), 0);
        auto* du = kind<QTabWidget>(*f, "tabDU");
        EXPECT_EQ(du->tabText(1), QStringLiteral("Orv-FTP-Server"));
        // The framework page: both buttons off, the label says why.
        EXPECT_FALSE(kind<QPushButton>(*f, "cmdFramework")->isEnabled());
        EXPECT_FALSE(kind<QPushButton>(*f, "cmdOrvWebservice")->isEnabled());
        EXPECT_TRUE(kind<QLabel>(*f, "lblFramework_OrvWebservice")->text().contains(QStringLiteral("nicht verwendet")));
        // The backup area before the log-on.
        EXPECT_FALSE(kind<QCheckBox>(*f, "chkHolen")->isEnabled());
        EXPECT_FALSE(kind<QPushButton>(*f, "cmdDurchführen")->isEnabled());
        EXPECT_EQ(f->HilfeAbschnitt(), 1);
        // The help section follows the inner tab, not just the window, so it changes from 1 to 0
        // when the second page is chosen.
        du->setCurrentIndex(1);
        EXPECT_EQ(f->HilfeAbschnitt(), 0);  // F1 asks for "Uploads / Downloads", 8/0/5
        EXPECT_EQ(f->HilfeThema(), 5);
    }
    {
        auto f = oeffnen(2);
        auto* tab = kind<QTabWidget>(*f, "tabAuswahl");
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Gesetze, Behörden, Sonstige, Wirtschaftskammern"));
        EXPECT_EQ((QList<bool>{tab->isTabVisible(0), tab->isTabVisible(1), tab->isTabVisible(2), tab->isTabVisible(3), tab->isTabVisible(4)}),
                  (QList<bool>{false, false, false, true, true}));
        EXPECT_EQ(tab->currentIndex(), 3);
        auto* gesetze = kind<vb::FlexGrid>(*f, "fgrGesetze");
        // Row 0 is the heading, so 33 rows are 32 laws; rows 1 and 32 check the two ends of the
        // list.
        ASSERT_EQ(gesetze->Rows(), 33);
        EXPECT_EQ(gesetze->TextMatrix(1, 0), QStringLiteral("Allgemeines Bürgerliches Gesetzbuch"));
        EXPECT_EQ(gesetze->TextMatrix(13, 1), QStringLiteral("ESTG"));
        EXPECT_EQ(gesetze->TextMatrix(32, 1), QStringLiteral("WKG"));
    }
}

TEST_F(InternetfensterTest, TheLockedOperationRefusesTheUpdateLayoutOnly)
{
    gAngemeldet = 0;
    QString meldung;
    // Vorpruefung is static and reads the mode from the global, so it can be asked before a window
    // exists. With the same log-on state, mode 1 is refused with a message and mode 2 is let
    // through.
    gOeffnungsmodus = 1;
    EXPECT_FALSE(frmAuswahlInternet::Vorpruefung(nullptr, meldung));
    EXPECT_EQ(meldung, QStringLiteral("Orv-Lohn ist nur nach Neuanmeldung wieder bedienbar!"));
    gOeffnungsmodus = 2;
    EXPECT_TRUE(frmAuswahlInternet::Vorpruefung(nullptr, meldung));
    // Opening and closing the permitted layout must not lift the lock, so gAngemeldet is still 0
    // afterwards.
    auto f = oeffnen(2);
    f->close();
    EXPECT_EQ(gAngemeldet, 0);
}

TEST_F(InternetfensterTest, LinksFillAddressAndHintAndAreOpenedOnce)
{
    // The setting is stored before the window opens, so that the address shown for this option
    // comes from the settings.
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("Internet"), QStringLiteral("Amtshelfer"),
                                      QStringLiteral("https://amt.example"));
    QList<QUrl> geoeffnet;
    InternetfensterDienste d;
    // The service takes the place of the system's browser: it records the address and reports
    // success, so nothing is opened on the machine that runs the tests. The list is captured by
    // reference and has to outlive the window's clicks.
    d.adresseOeffnen = [&](const QUrl& u) {
        geoeffnet << u;
        return true;
    };
    auto f = oeffnen(2, d);
    // At the start the social insurance is chosen.
    EXPECT_TRUE(kind<QRadioButton>(*f, "optSozialversicherung")->isChecked());
    EXPECT_EQ(kind<QLabel>(*f, "lblInternetadresse")->text(), QStringLiteral("https://www.sozialversicherung.at"));
    // The legal information service has no address by default: its option cannot be chosen.
    EXPECT_FALSE(kind<QRadioButton>(*f, "optRechtsinformation")->isEnabled());
    // Here the control must be absent, so findChild is called directly; kind() would record its
    // absence as a failure.
    EXPECT_EQ(f->findChild<QRadioButton*>(QStringLiteral("optOrvOnlineSupport")), nullptr);

    kind<QRadioButton>(*f, "optAmtshelfer")->click();
    EXPECT_EQ(kind<QLabel>(*f, "lblInternetadresse")->text(), QStringLiteral("https://amt.example"));
    EXPECT_TRUE(kind<QLabel>(*f, "lblInfoHilfen")->text().startsWith(QStringLiteral("Der \"Amtshelfer\" ist als Wegweiser")));
    // After the call this option is deselected, whereas "optFinanzOnline" below stays chosen after
    // the same button. The two are checked one after the other because they differ in just this.
    kind<QPushButton>(*f, "cmdAdresseAufrufen")->click();
    EXPECT_FALSE(kind<QRadioButton>(*f, "optAmtshelfer")->isChecked());

    kind<QRadioButton>(*f, "optFinanzOnline")->click();
    kind<QPushButton>(*f, "cmdAdresseAufrufen")->click();
    EXPECT_TRUE(kind<QRadioButton>(*f, "optFinanzOnline")->isChecked());
    // This button belongs to the law list and not to the chosen option, so it adds an address of
    // its own. The comparison below then holds three addresses for three clicks, in click order,
    // which also shows that none was opened twice.
    kind<QPushButton>(*f, "cmdAufrufen")->click();
    EXPECT_EQ(geoeffnet, (QList<QUrl>{QUrl(QStringLiteral("https://amt.example")), QUrl(QStringLiteral("https://finanzonline.bmf.gv.at")),
                                      QUrl(QStringLiteral("https://www.ris.bka.gv.at"))}));

    // An address the system cannot open gives one message.
    InternetfensterDienste nein;
    nein.adresseOeffnen = [](const QUrl&) { return false; };
    f->close();
    auto g = oeffnen(2, nein);
    kind<QTabWidget>(*g, "tabAuswahl")->setCurrentIndex(4);
    // No option is clicked in this window, so the button takes the one chosen at the start, and
    // the message has to name that option's address.
    kind<QPushButton>(*g, "cmdAdresseAufrufen")->click();
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{QStringLiteral("Die Internet-Adresse https://www.sozialversicherung.at konnte nicht geöffnet werden.")});
}

TEST_F(InternetfensterTest, TheDownloadSettingsAreKeptByTheUpdateLayoutOnly)
{
    {
        auto f = oeffnen(1);
        // Entry 7 becomes "0" for HTTP and "1" for FTP. Entry 8 is "1" after this first closing
        // although the box was not touched, so the passive mode starts ticked; choosing HTTP
        // disables the box but keeps its state.
        kind<QRadioButton>(*f, "optHTTP")->click();
        EXPECT_FALSE(kind<QCheckBox>(*f, "chkPassivFTP")->isEnabled());
        f->close();
    }
    EXPECT_EQ(gDivDaten[7], QStringLiteral("0"));
    EXPECT_EQ(gDivDaten[8], QStringLiteral("1"));
    {
        auto f = oeffnen(1);
        EXPECT_TRUE(kind<QRadioButton>(*f, "optHTTP")->isChecked());
        kind<QRadioButton>(*f, "optFTP")->click();
        // The box was restored as ticked from the first closing, so a single click unticks it, and
        // that is stored as an empty text rather than "0".
        kind<QCheckBox>(*f, "chkPassivFTP")->click();
        f->close();
    }
    EXPECT_EQ(gDivDaten[7], QStringLiteral("1"));
    EXPECT_EQ(gDivDaten[8], QString());
    {
        auto f = oeffnen(2);
        // The marker is written while the window is open, so that closing would overwrite it if
        // this layout saved the settings as well. It must still be there afterwards.
        gDivDaten[7] = QStringLiteral("x");
        f->close();
    }
    EXPECT_EQ(gDivDaten[7], QStringLiteral("x"));
}

// The update server's files, signed with a key of the test.
struct Updateserver {
    HttpAttrappe http;
    // libsodium writes the keys straight into these buffers, so they need their full length
    // beforehand. A new pair is made for each server object; a test has to hand over the public
    // half with PruefschluesselSetzen before signatures can match.
    QByteArray oeffentlich{crypto_sign_PUBLICKEYBYTES, '\0'};
    QByteArray geheim{crypto_sign_SECRETKEYBYTES, '\0'};
    Updateserver()
    {
        // sodium_init gives 0 the first time, 1 when the library is already set up and a negative
        // value on failure, so a second server in the same run must pass too.
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(oeffentlich.data()), reinterpret_cast<unsigned char*>(geheim.data()));
    }
    // Publishes the file and, beside it under the name with ".sig", a detached signature over
    // exactly these bytes. Calling it again with the same name renews both, so content and
    // signature stay a pair. The behaviour v applies to the file alone; the signature is served
    // normally even when the file stalls.
    void datei(const QString& name, const QByteArray& inhalt, HttpAttrappe::Verhalten v = HttpAttrappe::Verhalten::Normal)
    {
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(inhalt.constData()), static_cast<unsigned long long>(inhalt.size()),
                             reinterpret_cast<const unsigned char*>(geheim.constData()));
        http.Datei(QStringLiteral("/ftp/") + name, inhalt, v);
        http.Datei(QStringLiteral("/ftp/") + name + QStringLiteral(".sig"), sig);
    }
};

// Builds the archive in memory, so no temporary file is needed: libzip writes into a growing
// buffer source, which is read back as bytes once the archive is closed.
QByteArray Zip(const QList<QPair<QByteArray, QByteArray>>& mitglieder)
{
    QByteArray daten;
    zip_error_t fehler;
    zip_error_init(&fehler);
    zip_source_t* quelle = zip_source_buffer_create(nullptr, 0, 0, &fehler);
    // Closing the archive gives up its hold on the source. The additional reference taken here
    // keeps the buffer alive so that the finished bytes can be read after zip_close;
    // zip_source_free at the end releases it.
    zip_source_keep(quelle);
    zip_t* z = zip_open_from_source(quelle, ZIP_TRUNCATE, &fehler);
    // With 0 as the last argument of zip_source_buffer the bytes stay the caller's, and libzip
    // reads them only when the archive is closed. The list must therefore live until zip_close,
    // which the reference parameter ensures.
    for (const auto& [name, inhalt] : mitglieder)
        zip_file_add(z, name.constData(), zip_source_buffer(z, inhalt.constData(), zip_uint64_t(inhalt.size()), 0), ZIP_FL_OVERWRITE);
    zip_close(z);
    zip_source_open(quelle);
    // The length is found by going to the end and asking for the position; without the way back to
    // the start the read below would deliver nothing.
    zip_source_seek(quelle, 0, SEEK_END);
    const zip_int64_t laenge = zip_source_tell(quelle);
    zip_source_seek(quelle, 0, SEEK_SET);
    daten.resize(laenge);
    zip_source_read(quelle, daten.data(), zip_uint64_t(laenge));
    zip_source_close(quelle);
    zip_source_free(quelle);
    return daten;
}

TEST_F(InternetfensterTest, CompareAndFetchAgainstTheUpdateServer)
{
    Updateserver server;
    // The version number is the year followed by two groups of three digits: 2010003002 is
    // 2010.3.2. The running program is 2010.3.1, so the server's file is newer by one in the last
    // group.
    server.datei(QStringLiteral("LohnVer.txt"), Programmupdate::VersionsdateiSatz(QStringLiteral("2010003002")));
    server.datei(QStringLiteral("OrvLohn.zip"), Zip({{"OrvLohn", "neues Programm"}}));
    Programmupdate::PruefschluesselSetzen(server.oeffentlich);
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("Update"), QStringLiteral("Webserver"), server.http.basis());
    auto f = oeffnen(1);
    kind<QRadioButton>(*f, "optHTTP")->click();

    // The server has 2010.3.2: the question with Yes preselected; Yes fetches and unpacks.
    m_meldungen->antworte(vb::vbYes);
    m_meldungen->antworte(vb::vbOK);
    // The click returns only after the whole exchange, so the answers have to be queued before it
    // and in the order of the messages: Yes for the question, OK for the closing information.
    kind<QPushButton>(*f, "cmdVergleichen")->click();
    const auto& m = m_meldungen->meldungen();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_TRUE(m[0].text.startsWith(QStringLiteral("Es gibt eine neuere Version des Programms.\nIhre Version: 2010.3.1\nNeue Version: 2010.3.2")));
    // Button 0 is the first one, here Yes, so pressing Enter accepts the update. The question
    // about cancelling a download further down preselects button 1 instead.
    EXPECT_EQ(m[0].standardButton(), 0);
    EXPECT_EQ(m[1].text, QStringLiteral("Falls keine Fehler angezeigt wurden, wurde die aktuelle Version heruntergeladen und in das "
                                        "Support-Verzeichnis kopiert. \nDie Installation übernimmt die Paketverwaltung Ihres Systems."));
    // The unpacked program stays in the support directory while the archive it came from is
    // removed.
    EXPECT_EQ(orvtest::Dateiinhalt(aussen(QStringLiteral("Support/OrvLohn"))), QByteArray("neues Programm"));
    EXPECT_FALSE(orvtest::Besteht(aussen(QStringLiteral("Support/OrvLohn.zip"))));
    EXPECT_TRUE(kind<QTabWidget>(*f, "tabAuswahl")->isTabEnabled(1));
    EXPECT_TRUE(kind<QPushButton>(*f, "cmdDrucken")->isEnabled());
    auto* protokoll = kind<vb::FlexGrid>(*f, "fgrProtokoll");
    QStringList zeilen;
    // Row 0 is the heading, so the collected protocol starts at row 1.
    for (int r = 1; r < protokoll->Rows(); ++r)
        zeilen << protokoll->TextMatrix(r, 0);
    EXPECT_EQ(zeilen.first(), QStringLiteral("Download über HTTP"));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Download 'OrvLohn.zip'")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Programm dekomprimieren")));

    // Equal versions: only the information, nothing fetched.
    server.datei(QStringLiteral("LohnVer.txt"), Programmupdate::VersionsdateiSatz(QStringLiteral("2010003001")));
    m_meldungen->leeren();
    m_meldungen->antworte(vb::vbOK);
    // The first round did fetch the archive, so its name is already in the request log.
    // Remembering the count lets mid() look at the requests of the second click alone.
    const int anfragen = int(server.http.anfragen().size());
    kind<QPushButton>(*f, "cmdVergleichen")->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Sie arbeiten mit der aktuellen Version des Programms. Sie brauchen "
                                                               "daher keine neue Version herunterladen.")});
    EXPECT_FALSE(server.http.anfragen().mid(anfragen).join(u' ').contains(QStringLiteral("OrvLohn.zip")));
}

TEST_F(InternetfensterTest, WithoutAKeyNoArchiveIsFetchedAndWithoutAServerNothingIsTried)
{
    auto f = oeffnen(1);
    kind<QRadioButton>(*f, "optHTTP")->click();
    m_meldungen->antworte(vb::vbOK);
    kind<QPushButton>(*f, "cmdBilderHolen")->click();
    ASSERT_EQ(m_meldungen->texte().size(), 1);
    const QString text = m_meldungen->texte().front();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Es ist kein Server für die Programmaktualisierung eingestellt.")));
    // The message has to give the clerk or an administrator everything needed to enter a server:
    // the section, both possible keys and the settings file.
    for (const char* teil : {"[Update]", "\"Webserver\"", "\"FTP-Server\"", ".ini"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << ": " << text.toStdString();

    // From here on the server, its address and the signed files are in place, so the refusal that
    // follows comes from the key and not from a missing setting.
    Updateserver server;
    server.datei(QStringLiteral("LohnVer.txt"), Programmupdate::VersionsdateiSatz(QStringLiteral("2010003002")));
    server.datei(QStringLiteral("HilfeLohnBilder.zip"), Zip({{"LohnBilder.mdb", "x"}}));
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("Update"), QStringLiteral("Webserver"), server.http.basis());
    Programmupdate::PruefschluesselSetzen(QByteArray());
    m_meldungen->leeren();
    m_meldungen->antworte(vb::vbOK);
    kind<QPushButton>(*f, "cmdBilderHolen")->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Für die Programmaktualisierung ist kein Prüfschlüssel hinterlegt.")});
    // The log shows that the archive was not even requested: the key is checked before the
    // download and not after it.
    EXPECT_FALSE(server.http.anfragen().join(u' ').contains(QStringLiteral("HilfeLohnBilder")));
    EXPECT_FALSE(orvtest::Besteht(aussen(QStringLiteral("Support/LohnBilder.mdb"))));
}

TEST_F(InternetfensterTest, ClosingIsRefusedWhileATransferRuns)
{
    Updateserver server;
    server.datei(QStringLiteral("LohnVer.txt"), Programmupdate::VersionsdateiSatz(QStringLiteral("2010003002")));
    server.datei(QStringLiteral("HilfeLohnBilder.zip"), Zip({{"LohnBilder.mdb", QByteArray(300000, 'b')}}),
                 HttpAttrappe::Verhalten::Stocken);
    Programmupdate::PruefschluesselSetzen(server.oeffentlich);
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("Update"), QStringLiteral("Webserver"), server.http.basis());
    auto f = oeffnen(1);
    kind<QRadioButton>(*f, "optHTTP")->click();
    // While the server holds the rest of the archive back, the user tries to close the window, then
    // presses "Download abbrechen" and confirms.
    bool schliessenAbgelehnt = false;
    bool versucht = false;
    // The click on "cmdBilderHolen" does not return before the transfer has ended, so whatever the
    // user does in between has to come from a timer that fires while the window processes events.
    QTimer waechter;
    QObject::connect(&waechter, &QTimer::timeout, [&] {
        // The timer acts once, and only when the transfer runs and can be cancelled; before that
        // it waits for its next turn. The flag is set ahead of close() and click(), because events
        // processed inside them could let the timer fire again.
        if (versucht || !f->UebertragungLaeuft() || !kind<QPushButton>(*f, "cmdDownloadAbbrechen")->isEnabled())
            return;
        versucht = true;
        // A refused closing shows in two ways, and both are required: close() returns false and
        // the window is still visible.
        schliessenAbgelehnt = !f->close() && f->isVisible();
        kind<QPushButton>(*f, "cmdDownloadAbbrechen")->click();
        // The server is still holding back the rest of the archive; it is released so that it does
        // not go on waiting after the download has been cancelled.
        server.http.freigeben();
    });
    waechter.start(5);
    m_meldungen->antworte(vb::vbYes);
    kind<QPushButton>(*f, "cmdBilderHolen")->click();
    waechter.stop();
    EXPECT_TRUE(versucht);
    EXPECT_TRUE(schliessenAbgelehnt);
    const auto& m = m_meldungen->meldungen();
    ASSERT_GE(m.size(), 1u);
    EXPECT_EQ(m[0].text, QStringLiteral("Möchten Sie den Download wirklich abbrechen?"));
    // Button 1 is the second one, so No is preselected and a hasty Enter lets the download
    // continue.
    EXPECT_EQ(m[0].standardButton(), 1);
    EXPECT_EQ(m.size(), 1u);  // cancelled: no warning
    EXPECT_FALSE(orvtest::Besteht(aussen(QStringLiteral("Support/LohnBilder.mdb"))));
    EXPECT_FALSE(f->UebertragungLaeuft());
    // The refusal lasts only as long as the transfer: once it has ended, the same call succeeds.
    EXPECT_TRUE(f->close());
}

// The backup area end to end over FTPS, through the window's controls: log-on and list, a backup
// sent encrypted, fetched back and restored into the folder; a user whose restore right is barred
// is refused before anything is fetched.
TEST_F(InternetfensterTest, TheBackupAreaSendsAndRestoresOverFtpsAndABarredUserCannotRestore)
{
    ASSERT_TRUE(orvtest::FtpServerVerfuegbar()) << "python3-pyftpdlib fehlt (scripts/setup.sh)";
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    // The folder's record file has records of 192 bytes; the first byte of record 1 is set.
    Satzdatei(pfad(QStringLiteral("LohnE1.Dat")), 192).aendern(1, [](QByteArray& s) { s[0] = 1; });
    gArbeitsverzeichnis = arbeitsverzeichnis();
    gOrdner = 1;
    gBenutzer = 1;
    gBenutzerEinstellungen[2] = QStringLiteral("0000001000");  // position 7: "Ordner einrichten" barred
    // This table marks the state that goes into the backup, and "Spaeter", created after sending,
    // marks what came later. A real restore can be told by the first being there and the second
    // being gone.
    Datenbank(pfad(QStringLiteral("LohnE1.mdb"))).ausfuehren(QStringLiteral("CREATE TABLE Gesichert (x)"));

    const QString wurzel = aussen(QStringLiteral("server"));
    QDir().mkpath(wurzel);
    ASSERT_TRUE(orvtest::TestzertifikatErstellen(aussen()));
    orvtest::Pythonserver server(QStringLiteral("ftpserver.py"), {wurzel, QStringLiteral("kunde"), QStringLiteral("ZUGANG1"),
                                                                  aussen(QStringLiteral("zertifikat.pem")),
                                                                  aussen(QStringLiteral("schluessel.pem"))});
    if (!server.laeuft())
        GTEST_SKIP() << "the local FTPS server does not start: " << server.fehler().toStdString();
    // The server shows a certificate made for this run, so the client is told to check against
    // that file. The setting is static and would reach into other tests, which is why it is taken
    // back at the end.
    clsInternetConnection::ZertifikatsdateiSetzen(aussen(QStringLiteral("zertifikat.pem")));
    const QString abschnitt = QStringLiteral("FTP-Sicherung");
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), abschnitt, QStringLiteral("Server"),
                                      QStringLiteral("127.0.0.1:%1").arg(server.port()));
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), abschnitt, QStringLiteral("Konto"), QStringLiteral("kunde"));

    // The order is that of the clerk: open the server page, enter the password, log on, then enter
    // the key for the encryption. The key is needed for sending as well as for fetching, so both
    // ways use this helper.
    const auto anmelden = [&](frmAuswahlInternet& f) {
        kind<QTabWidget>(f, "tabDU")->setCurrentIndex(1);
        kind<OrvTextBox>(f, "txtSchutzwort")->Text1()->setText(QStringLiteral("ZUGANG1"));
        kind<QPushButton>(f, "cmdAnmelden")->click();
        kind<OrvTextBox>(f, "txtVerschlüsselung")->Text1()->setText(QStringLiteral("SCHLUESSEL"));
    };
    {
        auto f = oeffnen(1);
        anmelden(*f);
        ASSERT_TRUE(kind<QCheckBox>(*f, "chkÜbertragen")->isEnabled());
        kind<QCheckBox>(*f, "chkÜbertragen")->click();
        kind<QPushButton>(*f, "cmdDurchführen")->click();
        EXPECT_EQ(m_meldungen->texte(), QStringList{QString::fromUtf8("Die Sicherung LOHNE1.LO wurde verschlüsselt auf den Server übertragen.")});
        m_meldungen->leeren();
    }
    // What lies on the server is encrypted: not a zip archive, no name of the folder's files in it.
    const QByteArray gesendet = orvtest::Dateiinhalt(wurzel + QStringLiteral("/LOHNE1.LO"));
    // An empty or stunted file would pass the two checks below without proving anything. The size
    // also has to exceed the limit of 1000 set further down, or that case would not refuse
    // anything.
    ASSERT_GT(gesendet.size(), 1000);
    EXPECT_FALSE(gesendet.contains("PK\x03\x04"));
    EXPECT_FALSE(gesendet.contains("LohnE1"));
    Datenbank(pfad(QStringLiteral("LohnE1.mdb"))).ausfuehren(QStringLiteral("CREATE TABLE Spaeter (x)"));

    // Logs on again in a new window and expects the heading and exactly one backup. The double
    // click that chooses row 1 is sent as the grid's signal instead of a mouse event. A failed
    // ASSERT leaves only this lambda, not the test.
    const auto holen = [&](frmAuswahlInternet& f) {
        anmelden(f);
        auto* gitter = kind<vb::FlexGrid>(f, "fgrVorhandeneDateien");
        kind<QCheckBox>(f, "chkHolen")->click();
        ASSERT_EQ(gitter->Rows(), 2);
        EXPECT_EQ(gitter->TextMatrix(1, 0), QStringLiteral("LOHNE1.LO"));
        emit gitter->cellDoubleClicked(1, 0);
        kind<QPushButton>(f, "cmdDurchführen")->click();
    };
    {
        gBenutzer = 2;
        auto f = oeffnen(1);
        holen(*f);
        // The refusal is the only message: the question whether to replace the data is not even
        // put, and "Spaeter" shows the folder untouched.
        EXPECT_EQ(m_meldungen->texte(), QStringList{Ruecksicherung::kKeinRecht});
        m_meldungen->leeren();
        EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("LOHNE1.LO"))));
        Datenbank db(pfad(QStringLiteral("LohnE1.mdb")));
        EXPECT_TRUE(db.tabelleVorhanden(QStringLiteral("Spaeter")));
    }
    {
        // Above the ceiling (the update's, while the settings name none of its own) nothing is
        // fetched: no question, no file in the working directory, the folder as it was.
        Programmupdate::GrenzenSetzen(1000, 0);
        gBenutzer = 1;
        auto f = oeffnen(1);
        // The listing is taken after the window has opened, so that only what the attempted fetch
        // leaves behind could make a difference.
        const QStringList vorher = orvtest::Eintraege(arbeitsverzeichnis());
        holen(*f);
        EXPECT_EQ(m_meldungen->texte(), QStringList{});
        EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()), vorher);
        Datenbank db(pfad(QStringLiteral("LohnE1.mdb")));
        EXPECT_TRUE(db.tabelleVorhanden(QStringLiteral("Spaeter")));
    }
    // A ceiling of the backup's own in the settings (MiB) counts before the update's.
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), abschnitt, QStringLiteral("Hoechstgroesse"), QStringLiteral("1"));
    // The setting is given in MiB and returned in bytes. The update's limit of 1000 is still in
    // force here, so the fetch below can only succeed because the backup's own value goes first.
    EXPECT_EQ(FtpSicherung::Hoechstgroesse(), 1024 * 1024);
    {
        gBenutzer = 1;
        auto f = oeffnen(1);
        m_meldungen->antworte(vb::vbYes);
        holen(*f);
        const QStringList texte = m_meldungen->texte();
        // Two messages are expected, the question answered with Yes and the result. ASSERT stops
        // here on any other number, because the next checks index into the list.
        ASSERT_EQ(texte.size(), 2) << texte.join(u'|').toStdString();
        EXPECT_TRUE(texte[0].startsWith(QStringLiteral("Die Sicherung LOHNE1.LO des Ordners 1 ersetzt die Daten")));
        EXPECT_EQ(texte[1], QString::fromUtf8("Die Sicherung LOHNE1.LO wurde in den Ordner 1 zurückgeholt."));
        Datenbank db(pfad(QStringLiteral("LohnE1.mdb")));
        EXPECT_TRUE(db.tabelleVorhanden(QStringLiteral("Gesichert")));
        EXPECT_FALSE(db.tabelleVorhanden(QStringLiteral("Spaeter")));
        // Neither the fetched file nor an unpacked archive is left in the working directory.
        EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("LOHNE1.LO"))));
        EXPECT_TRUE(orvtest::Eintraege(arbeitsverzeichnis()).filter(QStringLiteral("FtpSicherung-")).isEmpty());
    }
    clsInternetConnection::ZertifikatsdateiSetzen(QString());
}

// Reduces a print job to its text operations, one row each with both coordinates to one decimal,
// so the expected file stays readable and tiny rounding differences do not matter. Lines and other
// shapes are left out, and pages follow each other without a mark. The text is inserted last, so a
// "%1" inside it would not be taken for a placeholder.
QByteArray Aufzeichnung(const OrvDrucker& dru)
{
    QByteArray text;
    for (const auto& seite : dru.Auftrag().seiten)
        for (const auto& o : seite.operationen)
            if (o.art == druck::Art::Text)
                text += QStringLiteral("%1;%2;%3\n").arg(o.p1.x(), 0, 'f', 1).arg(o.p1.y(), 0, 'f', 1).arg(o.text).toUtf8();
    return text;
}

TEST_F(InternetfensterTest, TheProtocolsPrintSideBySide)
{
    // One case prints both protocols empty, the other sets 80 rows beside 3, so the columns end at
    // very different heights.
    const struct {
        const char* datei;
        int download;
        int ftp;
    } faelle[] = {{"Protokolle_leer.txt", 0, 0}, {"Protokolle_lang.txt", 80, 3}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        QStringList download, ftp;
        for (int i = 1; i <= f.download; ++i)
            download << QStringLiteral("Zeile %1 des Downloads").arg(i);
        for (int i = 1; i <= f.ftp; ++i)
            ftp << QStringLiteral("(226) Meldung %1").arg(i);
        // Each case gets a printer of its own, because the recording covers every page of the job
        // and would otherwise include the pages of the case before. Beginn has to succeed before
        // anything is printed.
        OrvDrucker dru;
        dru.setPdfDatei(aussen(QStringLiteral("protokolle.pdf")));
        ASSERT_TRUE(dru.Beginn());
        frmAuswahlInternet::ProtokolleDrucken(dru, download, ftp);
        EXPECT_TRUE(orvtest::WieErwartet(Aufzeichnung(dru), QString::fromLatin1(f.datei)));
    }
}

} // namespace
