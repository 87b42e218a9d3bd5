// The transfer class against servers the tests start on the loopback interface: the HTTP stand-in
// (tests/support/HttpAttrappe), an FTP and an FTPS server (pyftpdlib) and an HTTPS server.
#include "help/clsInternetConnection.h"

#include "Dateien.h"
#include "HttpAttrappe.h"
#include "OrvTest.h"
#include "Testserver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using orvtest::HttpAttrappe;

// Collects what the signals of one connection deliver. codes and texte grow together, one entry
// each per StatusChanged, so the same index in both belongs to the same status.
struct Ereignisse {
    QList<int32_t> codes;
    QStringList texte;
    QList<QPair<int16_t, QString>> antworten;
    int fortschritte = 0;
};

// Has to be called before CreateConnection if the statuses and reply lines of the log-on are to be
// recorded. The lambdas keep a reference to e, so a test can read e right after each call on c.
void Beobachten(clsInternetConnection& c, Ereignisse& e)
{
    QObject::connect(&c, &clsInternetConnection::StatusChanged, [&e](int32_t s, const QString& t) {
        e.codes << s;
        e.texte << t;
    });
    QObject::connect(&c, &clsInternetConnection::ResponseInfo, [&e](int16_t n, const QString& t) { e.antworten.append({n, t}); });
    // The bool is the cancel flag. It stays untouched here, so counting the signals never stops a
    // transfer; the cancel test connects a second lambda that sets it.
    QObject::connect(&c, &clsInternetConnection::ProgressChanged, [&e](bool&) { ++e.fortschritte; });
}

// Makes repeatable test content, so the expected bytes can be rebuilt from the length alone. The
// bytes run 3, 10, 17 and so on, byte 36 is 255 and byte 37 wraps to 6. As 7 is odd, all 256
// values come up before the row repeats, and a lost or swapped byte shows in the comparison.
QByteArray Muster(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7 + 3) & 0xFF);
    return b;
}

// WriteOnly empties a file that is already there, and the QFile destructor closes it, so the
// content is on disk when the call returns. The directory must exist already. A failed ASSERT
// leaves just this helper: the test is marked as failed, but its body runs on.
void Schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// Gives each test a local directory of its own for downloads and uploads, and a look at the
// temporary files a transfer may have left there.
class InternetConnectionTest : public orvtest::OrvTest {
protected:
    QString lokal() { return aussen(QStringLiteral("ziel")); }
    void SetUp() override
    {
        // The base class goes first, because lokal() builds its path with the aussen() inherited
        // from it.
        OrvTest::SetUp();
        QDir().mkpath(lokal());
    }
    // Files of the local directory whose names mark a download under way.
    QStringList Zwischendateien() { return QDir(lokal()).entryList({QStringLiteral("*.neu*")}, QDir::Files | QDir::Hidden); }
};

// Runs one download per spelling of the server text. The text is passed by reference and comes
// back in its stored form, which must hold the scheme exactly once, in the user's own spelling,
// and no user or password.
TEST_F(InternetConnectionTest, HttpServerTextsGetTheSchemeOnceAndNeverTheCredentials)
{
    HttpAttrappe server;
    server.Datei(QStringLiteral("/ftp/a.txt"), "abc");
    // The path /ftp belongs to the server text, so the file name a.txt has to be joined to it to
    // reach /ftp/a.txt, the one address the server knows.
    const QString ohne = QStringLiteral("127.0.0.1:%1/ftp").arg(server.port());
    // gespeichert is the server text expected after the call, and anmeldung tells whether the
    // request must carry the Basic log-on. A user without a password expects none.
    const struct {
        const char* name;
        QString eingabe, benutzer, passwort, gespeichert;
        bool anmeldung;
    } faelle[] = {
        {"ohne Schema", ohne, {}, {}, QStringLiteral("http://") + ohne, false},
        {"mit Schema", QStringLiteral("http://") + ohne, {}, {}, QStringLiteral("http://") + ohne, false},
        {"Schema in Grossbuchstaben", QStringLiteral("HTTP://") + ohne, {}, {}, QStringLiteral("HTTP://") + ohne, false},
        {"Benutzer und Passwort", ohne, QStringLiteral("kunde"), QStringLiteral("geheim"), QStringLiteral("http://") + ohne, true},
        {"nur Benutzer", ohne, QStringLiteral("kunde"), {}, QStringLiteral("http://") + ohne, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // One server serves all the cases and its header text keeps growing. Remembering the
        // length here lets mid(vorher) cut out the headers of this case, so the log-on of an
        // earlier case cannot be mistaken for one of this case.
        const qsizetype vorher = server.alleKoepfe().size();
        clsInternetConnection c;
        // A copy, because CreateConnection writes the stored form back into its argument and the
        // table is const.
        QString server_ = f.eingabe;
        ASSERT_TRUE(c.CreateConnection(false, server_, f.benutzer, f.passwort));
        EXPECT_EQ(server_, f.gespeichert);
        EXPECT_EQ(c.Server(), f.gespeichert);
        EXPECT_FALSE(server_.contains(u'@'));
        c.SetLocalDirectory(lokal());
        QString datei = QStringLiteral("a.txt");
        c.AddFile(clsInternetConnection::kDownload, datei);
        c.StartTransfer();
        EXPECT_EQ(c.LastStatus(), clsInternetConnection::kFertig);
        EXPECT_EQ(orvtest::Dateiinhalt(lokal() + QStringLiteral("/a.txt")), QByteArray("abc"));
        const QString koepfe = server.alleKoepfe().mid(vorher);
        // Basic log-on sends user and password joined by a colon in Base64. The comparison works
        // both ways: the header must be there when anmeldung is true and absent when it is false.
        EXPECT_EQ(koepfe.contains(QStringLiteral("Authorization: Basic ") + QString::fromLatin1(QByteArray("kunde:geheim").toBase64())),
                  f.anmeldung);
        // The password may travel in its Base64 form alone. In plain text it would mean that it
        // had got into the address or another header.
        EXPECT_FALSE(koepfe.contains(QStringLiteral("geheim")));
    }
}

// The body as the server sends it: complete, cut short, without its length, or missing.
TEST_F(InternetConnectionTest, DownloadsAreTakenOnlyWhenEveryByteArrived)
{
    HttpAttrappe server;
    const QByteArray genau = Muster(2048);
    server.Datei(QStringLiteral("/genau.bin"), genau);
    server.Datei(QStringLiteral("/kurz.bin"), Muster(5000), HttpAttrappe::Verhalten::Abgeschnitten);
    server.Datei(QStringLiteral("/ohne.bin"), Muster(3000), HttpAttrappe::Verhalten::OhneLaenge);
    // A download can fail at two points. kurz.bin announces a size, so AddFile queues it and the
    // transfer fails; ohne.bin and fehlt.bin already fail in AddFile. Status 4 comes with the text
    // Fertig and 3 with the errors, the codes that other tests call kFertig and kFehler.
    const struct {
        const char* name;
        QString datei;
        bool eingereiht;
        int32_t status;
        QString letzterText;
        bool neu;
    } faelle[] = {
        {"genau 2048 Bytes", QStringLiteral("genau.bin"), true, 4, QStringLiteral("Fertig"), true},
        {"vorzeitig beendet", QStringLiteral("kurz.bin"), true, 3, QStringLiteral("Fehler beim Download der Datei"), false},
        {"ohne Content-Length", QStringLiteral("ohne.bin"), false, 3, QStringLiteral("Fehler beim Lesen der Datei-Info"), false},
        {"nicht vorhanden (404)", QStringLiteral("fehlt.bin"), false, 3, QStringLiteral("Kann URL nicht öffnen"), false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString ziel = lokal() + u'/' + f.datei;
        // The target exists beforehand, so a failed download can be seen to leave the old content
        // alone and a good one to replace it.
        Schreiben(ziel, "alter Stand");
        clsInternetConnection c;
        Ereignisse e;
        Beobachten(c, e);
        QString s = server.basis();
        ASSERT_TRUE(c.CreateConnection(false, s, {}, {}));
        c.SetLocalDirectory(lokal());
        QString datei = f.datei;
        c.AddFile(clsInternetConnection::kDownload, datei);
        // The total size serves as the sign that the file was queued: it stays 0 when AddFile
        // refuses the file.
        EXPECT_EQ(c.TotalFileSize() > 0, f.eingereiht);
        // After a refusal the transfer is not started, so the status and text checked below are
        // still those of AddFile.
        if (f.eingereiht)
            c.StartTransfer();
        EXPECT_EQ(c.LastStatus(), f.status);
        EXPECT_EQ(e.texte.last(), f.letzterText);
        EXPECT_EQ(orvtest::Dateiinhalt(ziel), f.neu ? genau : QByteArray("alter Stand"));
        // Holds for success and failure alike: no file with .neu in its name may remain beside the
        // target.
        EXPECT_TRUE(Zwischendateien().isEmpty()) << Zwischendateien().join(u',').toStdString();
        if (f.neu) {
            EXPECT_EQ(c.TotalFileBytesSent(), 2048);
            EXPECT_GE(e.fortschritte, 1);
        }
    }
}

// A server that announces 1 KiB and then sends on: the download stops at the first byte past the
// announced size, nothing of it reaches the target; and a file above the ceiling is not queued.
TEST_F(InternetConnectionTest, NoMoreBytesThanAnnouncedAndNoFileAboveTheCeiling)
{
    HttpAttrappe server;
    // The announced size is 1024 bytes, and AddFile takes that figure as the total. It is the
    // limit the transfer is then measured against.
    server.Datei(QStringLiteral("/gross.bin"), Muster(1024), HttpAttrappe::Verhalten::Aufgeblaeht);
    server.Datei(QStringLiteral("/zwei.bin"), Muster(2048));
    const QString ziel = lokal() + QStringLiteral("/gross.bin");
    Schreiben(ziel, "alter Stand");
    clsInternetConnection c;
    Ereignisse e;
    Beobachten(c, e);
    QString s = server.basis();
    ASSERT_TRUE(c.CreateConnection(false, s, {}, {}));
    c.SetLocalDirectory(lokal());
    QString datei = QStringLiteral("gross.bin");
    c.AddFile(clsInternetConnection::kDownload, datei);
    EXPECT_EQ(c.TotalFileSize(), 1024);
    c.StartTransfer();
    EXPECT_EQ(c.LastStatus(), clsInternetConnection::kFehler);
    EXPECT_EQ(e.texte.last(), QStringLiteral("Fehler beim Download der Datei"));
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("alter Stand"));
    EXPECT_TRUE(Zwischendateien().isEmpty()) << Zwischendateien().join(u',').toStdString();
    // The count stops at the announced size as well: bytes past it are not counted as received.
    EXPECT_LE(c.TotalFileBytesSent(), 1024);
    // The server got rid of no more than the connection's buffers hold, not the 300 MiB it meant to send.
    EXPECT_LT(server.gesendet(), 64LL * 1024 * 1024);

    // A fresh connection for the ceiling. s already carries its scheme from the first
    // CreateConnection and can be passed again, as the scheme is not added twice.
    clsInternetConnection d;
    ASSERT_TRUE(d.CreateConnection(false, s, {}, {}));
    d.SetLocalDirectory(lokal());
    // Must be set before AddFile, which does the comparison: zwei.bin has 2048 bytes, more than
    // 2000, so it is refused without any StartTransfer and the total stays 0.
    d.setHoechstgroesse(2000);
    Ereignisse e2;
    Beobachten(d, e2);
    datei = QStringLiteral("zwei.bin");
    d.AddFile(clsInternetConnection::kDownload, datei);
    EXPECT_EQ(d.LastStatus(), clsInternetConnection::kFehler);
    EXPECT_EQ(e2.texte.last(), QString::fromUtf8("Datei zu groß"));
    EXPECT_EQ(d.TotalFileSize(), 0);
}

TEST_F(InternetConnectionTest, CancelInTheMiddleKeepsTheOldTarget)
{
    HttpAttrappe server;
    // The server sends part of the 200000 bytes and then waits for freigeben(), which keeps the
    // transfer open long enough to be cancelled halfway.
    server.Datei(QStringLiteral("/gross.bin"), Muster(200000), HttpAttrappe::Verhalten::Stocken);
    const QString ziel = lokal() + QStringLiteral("/gross.bin");
    Schreiben(ziel, "alter Stand");
    clsInternetConnection c;
    Ereignisse e;
    Beobachten(c, e);
    // The first chunk has arrived while the server holds the rest back: the user cancels.
    QObject::connect(&c, &clsInternetConnection::ProgressChanged, [&c](bool& abbrechen) {
        // Waits for the first bytes, so the cancel hits a download that is really under way and
        // not one that has yet to begin.
        if (c.TotalFileBytesSent() > 0)
            abbrechen = true;
    });
    QString s = server.basis();
    ASSERT_TRUE(c.CreateConnection(false, s, {}, {}));
    c.SetLocalDirectory(lokal());
    QString datei = QStringLiteral("gross.bin");
    c.AddFile(clsInternetConnection::kDownload, datei);
    c.StartTransfer();
    // Comes after StartTransfer on purpose: the transfer has to end through the cancel while the
    // server still holds the rest back.
    server.freigeben();
    // A cancel has a status of its own, kAbbruch, and is not reported as kFehler.
    EXPECT_EQ(c.LastStatus(), clsInternetConnection::kAbbruch);
    EXPECT_EQ(e.texte.last(), QStringLiteral("Abbruch durch Benutzer"));
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("alter Stand"));
    EXPECT_TRUE(Zwischendateien().isEmpty());
}

TEST_F(InternetConnectionTest, TheQueueTakesAFileOnceAndRunsAgainFromZero)
{
    HttpAttrappe server;
    server.Datei(QStringLiteral("/LohnVer.txt"), Muster(1500));
    clsInternetConnection c;
    Ereignisse e;
    Beobachten(c, e);
    QString s = server.basis();
    ASSERT_TRUE(c.CreateConnection(false, s, {}, {}));
    c.SetLocalDirectory(lokal());
    // The two names differ in case alone and count as the same file. The second AddFile still
    // reports kFertig but adds nothing: the total stays 1500 and does not become 3000.
    QString a = QStringLiteral("LohnVer.txt"), b = QStringLiteral("LOHNVER.TXT");
    c.AddFile(clsInternetConnection::kDownload, a);
    EXPECT_EQ(c.LastStatus(), clsInternetConnection::kFertig);
    c.AddFile(clsInternetConnection::kDownload, b);
    EXPECT_EQ(c.LastStatus(), clsInternetConnection::kFertig);
    EXPECT_EQ(c.TotalFileSize(), 1500);
    c.StartTransfer();
    EXPECT_EQ(c.TotalFileBytesSent(), 1500);
    // The queue survives a transfer, so a second start fetches the same file again.
    c.StartTransfer();
    EXPECT_EQ(c.TotalFileBytesSent(), 1500);  // counted from 0 again
    EXPECT_EQ(c.LastStatus(), clsInternetConnection::kFertig);
    // One GET for each StartTransfer. A third would mean that the duplicate had been queued or
    // that AddFile fetched the file just to learn its size.
    EXPECT_EQ(server.anfragen().filter(QStringLiteral("GET")).size(), 2);

    // The FTP operations are refused in HTTP mode.
    EXPECT_FALSE(c.DeleteFile(QStringLiteral("LohnVer.txt")));
    EXPECT_EQ(c.LastStatus(), clsInternetConnection::kFehler);
    EXPECT_EQ(e.texte.last(), QStringLiteral("Keine FTP-Sitzung"));
    // The refused listing must leave the file count at 0.
    EXPECT_FALSE(c.ListFiles());
    EXPECT_EQ(c.FilesCount(), 0);
}

// The first three characters of a line are read as the number and the rest is kept as text, with
// its separator: 230-Willkommen gives 230 and -Willkommen. Where they are no number, the result is
// 0 and they are still cut off, so "ohne Nummer" becomes "e Nummer". The empty line is dropped,
// and a line may end in CR LF or in LF alone.
TEST(Antwortzeilen, AreSplitIntoNumberAndText)
{
    const auto z = clsInternetConnection::AntwortzeilenTeilen(QStringLiteral("230-Willkommen\r\n230 angemeldet\r\n\r\nohne Nummer\n"));
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0], (QPair<int16_t, QString>{230, QStringLiteral("-Willkommen")}));
    EXPECT_EQ(z[1], (QPair<int16_t, QString>{230, QStringLiteral(" angemeldet")}));
    EXPECT_EQ(z[2], (QPair<int16_t, QString>{0, QStringLiteral("e Nummer")}));
}

TEST(Verzeichnisliste, MlsdAndListLinesGiveNameSizeKindAndTime)
{
    // The second argument picks the format, true for MLSD and false for LIST. Of the three MLSD
    // lines two remain, because the cdir entry stands for the listed directory itself. The time is
    // read digit by digit: 20261214103005 is 14 December 2026, 10:30:05.
    const auto m = clsInternetConnection::ListeAuswerten(
        "type=cdir;modify=20260101000000; .\r\ntype=file;size=2048;modify=20261214103005; LOHNE3.LO\r\n"
        "type=dir;modify=20261201080000; alt\r\n",
        true);
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].name, QStringLiteral("LOHNE3.LO"));
    EXPECT_EQ(m[0].groesse, 2048);
    EXPECT_EQ(m[0].geaendert, QDateTime(QDate(2026, 12, 14), QTime(10, 30, 5)));
    EXPECT_EQ(m[1].attribute, clsInternetConnection::kAttributVerzeichnis);
    // In a LIST line the name is everything after the eighth column, so its spaces survive, while
    // several spaces between columns count as one gap. The second line has a clock time in place
    // of the year, and just its kind, from the leading d, is checked.
    const auto l = clsInternetConnection::ListeAuswerten(
        "-rw-r--r--   1 orv   orv      4096 Mar 05  2025 Name mit Leer.zip\r\ndrwxr-xr-x 2 a b 0 Dec 01 08:00 sub\r\n", false);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].name, QStringLiteral("Name mit Leer.zip"));
    EXPECT_EQ(l[0].groesse, 4096);
    EXPECT_EQ(l[0].geaendert.date(), QDate(2025, 3, 5));
    EXPECT_EQ(l[1].attribute, clsInternetConnection::kAttributVerzeichnis);
}

// Adds a directory that acts as the root of the FTP server. It is separate from lokal(), so a file
// found on the other side must have gone through a transfer.
class FtpTest : public InternetConnectionTest {
protected:
    void SetUp() override
    {
        InternetConnectionTest::SetUp();
        // A missing pyftpdlib fails the test instead of skipping it. GoogleTest does not run a
        // test body after a fatal failure in SetUp.
        if (!orvtest::FtpServerVerfuegbar())
            GTEST_FAIL() << "python3-pyftpdlib fehlt (scripts/setup.sh)";
        QDir().mkpath(wurzel());
    }
    QString wurzel() { return aussen(QStringLiteral("server")); }
};

TEST_F(FtpTest, AFailedLogOnEndsDisconnected)
{
    // The server is started with the password richtig, while the log-on below uses falsch.
    orvtest::Pythonserver server(QStringLiteral("ftpserver.py"), {wurzel(), QStringLiteral("kunde"), QStringLiteral("richtig")});
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    clsInternetConnection c;
    Ereignisse e;
    Beobachten(c, e);
    QString s = QStringLiteral("127.0.0.1:%1").arg(server.port());
    EXPECT_FALSE(c.CreateConnection(true, s, QStringLiteral("kunde"), QStringLiteral("falsch")));
    // The whole sequence is compared, so an additional status would fail too. The last code, 5, is
    // the one LastStatus gives as kGetrennt.
    EXPECT_EQ(e.codes, (QList<int32_t>{10, 1, 5}));
    EXPECT_EQ(c.LastStatus(), clsInternetConnection::kGetrennt);
    EXPECT_FALSE(c.Connected());
    // The server's refusal reached the caller as reply lines, the password never.
    bool abgelehnt = false;
    for (const auto& [n, t] : e.antworten) {
        // 530 is the FTP reply for a log-on that was not accepted.
        abgelehnt = abgelehnt || n == 530;
        EXPECT_FALSE(t.contains(QStringLiteral("falsch")));
    }
    EXPECT_TRUE(abgelehnt);
}

// One session runs through all the steps, and they build on each other: the uploaded LOHNE3.LO is
// listed, looked up and fetched back at the end, while leer.LO is renamed and then deleted. Moving
// a step changes what the later ones find.
TEST_F(FtpTest, UploadListRenameDeleteAndDirectories)
{
    orvtest::Pythonserver server(QStringLiteral("ftpserver.py"), {wurzel(), QStringLiteral("kunde"), QStringLiteral("geheim")});
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    clsInternetConnection c;
    Ereignisse e;
    Beobachten(c, e);
    c.setUsePassivFTP(true);
    QString s = QStringLiteral("ftp://127.0.0.1:%1").arg(server.port());
    ASSERT_TRUE(c.CreateConnection(true, s, QStringLiteral("kunde"), QStringLiteral("geheim")));
    // The two-line greeting came as two reply lines, in order.
    ASSERT_GE(e.antworten.size(), 2);
    EXPECT_EQ(e.antworten[0], (QPair<int16_t, QString>{220, QStringLiteral("-Testserver der Uebertragungen von Orv-Lohn auf der "
                                                                           "Loopback-Schnittstelle, bereit.")}));
    EXPECT_EQ(e.antworten[1], (QPair<int16_t, QString>{220, QStringLiteral(" ")}));

    // An empty directory.
    EXPECT_TRUE(c.ListFiles());
    EXPECT_EQ(c.FilesCount(), 0);
    // File numbers start at 1. Number 0 and a number past the end give an empty name and no error.
    EXPECT_EQ(c.FileName(0), QString());
    EXPECT_EQ(c.FileName(1), QString());

    // An empty file and one of 3000 bytes go up.
    Schreiben(lokal() + QStringLiteral("/leer.LO"), QByteArray());
    Schreiben(lokal() + QStringLiteral("/voll.LO"), Muster(3000));
    c.SetLocalDirectory(lokal());
    c.InitFiles();
    QString leer = QStringLiteral("leer.LO"), voll = QStringLiteral("voll.LO");
    c.AddFile(clsInternetConnection::kUpload, leer);
    // The third argument is the name at the destination: on the server for an upload, in the local
    // directory for a download. Without it the file keeps its name.
    c.AddFile(clsInternetConnection::kUpload, voll, QStringLiteral("LOHNE3.LO"));
    c.StartTransfer();
    EXPECT_EQ(c.LastStatus(), clsInternetConnection::kFertig);
    EXPECT_EQ(orvtest::Dateiinhalt(wurzel() + QStringLiteral("/leer.LO")), QByteArray());
    EXPECT_EQ(orvtest::Dateiinhalt(wurzel() + QStringLiteral("/LOHNE3.LO")), Muster(3000));
    // The empty file adds nothing, so the total is 0 + 3000.
    EXPECT_EQ(c.TotalFileBytesSent(), 3000);

    // Put straight into the server's directory as a file the pattern has to leave out. The pattern
    // *.lo ignores case and finds both .LO files.
    Schreiben(wurzel() + QStringLiteral("/notiz.txt"), "x");
    ASSERT_TRUE(c.ListFiles(QStringLiteral("*.lo")));
    QStringList namen;
    for (int i = 1; i <= c.FilesCount(); ++i)
        namen << c.FileName(i);
    // Sorted so that the test does not depend on the order in which the server lists. QString
    // compares by character code, which puts the capital L of LOHNE3.LO before the small l of
    // leer.LO.
    namen.sort();
    EXPECT_EQ(namen, (QStringList{QStringLiteral("LOHNE3.LO"), QStringLiteral("leer.LO")}));

    // The size look-up takes the server's spelling.
    QString gesucht = QStringLiteral("lohne3.lo");
    qint64 groesse = 0;
    EXPECT_TRUE(c.GetFileSize(gesucht, groesse));
    EXPECT_EQ(gesucht, QStringLiteral("LOHNE3.LO"));
    EXPECT_EQ(groesse, 3000);

    EXPECT_TRUE(c.RenameFile(QStringLiteral("leer.LO"), QStringLiteral("LEER2.LO")));
    EXPECT_TRUE(QFile::exists(wurzel() + QStringLiteral("/LEER2.LO")));
    EXPECT_TRUE(c.DeleteFile(QStringLiteral("LEER2.LO")));
    EXPECT_FALSE(QFile::exists(wurzel() + QStringLiteral("/LEER2.LO")));
    // A refused command returns false and reports its text, but the session stays usable, as the
    // calls that follow show.
    EXPECT_FALSE(c.DeleteFile(QStringLiteral("gibtsnicht.LO")));
    EXPECT_EQ(e.texte.last(), QStringLiteral("Kann Datei nicht löschen"));
    EXPECT_TRUE(c.CreateDirectory(QStringLiteral("neu")));
    EXPECT_TRUE(QFileInfo(wurzel() + QStringLiteral("/neu")).isDir());
    EXPECT_EQ(c.GetCurrentDirectory(), QStringLiteral("/"));
    c.SetRemoteDirectory(QStringLiteral("neu"));
    EXPECT_EQ(c.LastStatus(), clsInternetConnection::kFertig);
    EXPECT_EQ(c.GetCurrentDirectory(), QStringLiteral("/neu"));
    // Back to the root first, because the name neu is relative and would otherwise be looked for
    // inside /neu.
    c.SetRemoteDirectory(QStringLiteral("/"));
    EXPECT_TRUE(c.RemoveDirectory(QStringLiteral("neu")));
    EXPECT_FALSE(QFileInfo::exists(wurzel() + QStringLiteral("/neu")));

    // And back down, in active mode.
    c.Disconnect(true);
    clsInternetConnection d;
    ASSERT_TRUE(d.CreateConnection(true, s, QStringLiteral("kunde"), QStringLiteral("geheim")));
    d.SetLocalDirectory(lokal());
    QString name = QStringLiteral("LOHNE3.LO");
    d.AddFile(clsInternetConnection::kDownload, name, QStringLiteral("zurueck.LO"));
    d.StartTransfer();
    EXPECT_EQ(d.LastStatus(), clsInternetConnection::kFertig);
    EXPECT_EQ(orvtest::Dateiinhalt(lokal() + QStringLiteral("/zurueck.LO")), Muster(3000));
}

// A server whose listing gives no size (-1): the ceiling bounds the download while the bytes
// arrive; a file within it is taken whole, one past it stops at the ceiling and leaves the target
// as it was; without a ceiling nothing would bound it, so it is not queued.
TEST_F(FtpTest, ASizeListedAsUnknownIsBoundedByTheCeiling)
{
    // The variable is set just while the server is being started, and removed at once so that
    // servers started later list their sizes again.
    qputenv("ORV_FTP_OHNE_GROESSE", "1");
    orvtest::Pythonserver server(QStringLiteral("ftpserver.py"), {wurzel(), QStringLiteral("kunde"), QStringLiteral("geheim")});
    qunsetenv("ORV_FTP_OHNE_GROESSE");
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    // Lies between the two files: klein.LO with 3000 bytes fits below 4096, gross.LO with 4 MiB
    // goes far beyond it.
    const qint64 decke = 4096;
    Schreiben(wurzel() + QStringLiteral("/klein.LO"), Muster(3000));
    Schreiben(wurzel() + QStringLiteral("/gross.LO"), Muster(4 * 1024 * 1024));
    // With a ceiling, both files are queued in spite of the unknown size, and the transfer
    // decides. A hoechstgroesse of -1 means no ceiling, and then AddFile refuses the file.
    const struct {
        const char* name;
        QString datei;
        qint64 hoechstgroesse;
        bool eingereiht;
        int32_t status;
        QString letzterText;
        bool neu;
    } faelle[] = {
        {"innerhalb der Obergrenze", QStringLiteral("klein.LO"), decke, true, 4, QStringLiteral("Fertig"), true},
        {"ueber der Obergrenze", QStringLiteral("gross.LO"), decke, true, 3, QStringLiteral("Fehler beim Download der Datei"), false},
        {"ohne Obergrenze", QStringLiteral("gross.LO"), -1, false, 3, QStringLiteral("Fehler beim Lesen der Datei-Info"), false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString ziel = lokal() + u'/' + f.datei;
        Schreiben(ziel, "alter Stand");
        clsInternetConnection c;
        Ereignisse e;
        Beobachten(c, e);
        QString s = QStringLiteral("127.0.0.1:%1").arg(server.port());
        ASSERT_TRUE(c.CreateConnection(true, s, QStringLiteral("kunde"), QStringLiteral("geheim")));
        c.SetLocalDirectory(lokal());
        c.setHoechstgroesse(f.hoechstgroesse);
        QString datei = f.datei;
        qint64 groesse = 0;
        // The look-up succeeds although the size is unknown: true says that the file was found,
        // and -1 stands for the size.
        ASSERT_TRUE(c.GetFileSize(datei, groesse));
        ASSERT_EQ(groesse, -1) << "the server lists no size";
        c.InitFiles();
        c.AddFile(clsInternetConnection::kDownload, datei);
        if (f.eingereiht)
            c.StartTransfer();
        EXPECT_EQ(c.LastStatus(), f.status);
        EXPECT_EQ(e.texte.last(), f.letzterText);
        EXPECT_EQ(orvtest::Dateiinhalt(ziel), f.neu ? Muster(3000) : QByteArray("alter Stand"));
        EXPECT_LE(c.TotalFileBytesSent(), decke) << "no more bytes than the ceiling reached the disk";
        EXPECT_TRUE(Zwischendateien().isEmpty()) << Zwischendateien().join(u',').toStdString();
    }
}

TEST_F(FtpTest, FtpsTakesTheTestCertificateAndRefusesAnUnknownOne)
{
    // Creates the certificate and the key that the server is given below; the same certificate is
    // later handed to the client as the one to accept.
    ASSERT_TRUE(orvtest::TestzertifikatErstellen(aussen()));
    const QString zert = aussen(QStringLiteral("zertifikat.pem"));
    orvtest::Pythonserver server(QStringLiteral("ftpserver.py"), {wurzel(), QStringLiteral("kunde"), QStringLiteral("geheim"),
                                                                  zert, aussen(QStringLiteral("schluessel.pem"))});
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    Schreiben(wurzel() + QStringLiteral("/LOHNE5.LO"), Muster(4096));
    QString s = QStringLiteral("ftps://127.0.0.1:%1").arg(server.port());
    {
        // The setting is static and so holds for all connections of the process. In this block the
        // test certificate is not yet set, and the log-on has to fail although user and password
        // are right.
        clsInternetConnection::ZertifikatsdateiSetzen(QString());
        clsInternetConnection c;
        EXPECT_FALSE(c.CreateConnection(true, s, QStringLiteral("kunde"), QStringLiteral("geheim")));
    }
    // Has to be set before CreateConnection, since the certificate is checked while the connection
    // is being made.
    clsInternetConnection::ZertifikatsdateiSetzen(zert);
    clsInternetConnection c;
    c.setUsePassivFTP(true);
    ASSERT_TRUE(c.CreateConnection(true, s, QStringLiteral("kunde"), QStringLiteral("geheim")));
    // The data connections under TLS too (resuming the control connection's session): fetch and list.
    c.SetLocalDirectory(lokal());
    QString name = QStringLiteral("LOHNE5.LO");
    c.AddFile(clsInternetConnection::kDownload, name, QStringLiteral("geholt.LO"));
    c.StartTransfer();
    EXPECT_EQ(c.LastStatus(), clsInternetConnection::kFertig);
    EXPECT_EQ(orvtest::Dateiinhalt(lokal() + QStringLiteral("/geholt.LO")), Muster(4096));
    ASSERT_TRUE(c.ListFiles(QStringLiteral("*.LO")));
    // LOHNE5.LO is the one file in the server's directory; the download has not removed it.
    EXPECT_EQ(c.FilesCount(), 1);
    // The control connection under TLS: rename and delete.
    EXPECT_TRUE(c.RenameFile(QStringLiteral("LOHNE5.LO"), QStringLiteral("LOHNE6.LO")));
    EXPECT_TRUE(QFile::exists(wurzel() + QStringLiteral("/LOHNE6.LO")));
    EXPECT_TRUE(c.DeleteFile(QStringLiteral("LOHNE6.LO")));
    EXPECT_FALSE(QFile::exists(wurzel() + QStringLiteral("/LOHNE6.LO")));
    EXPECT_EQ(c.GetCurrentDirectory(), QStringLiteral("/"));
    // The static setting would outlive this test, so it is put back for the tests that run after
    // it in the same process.
    clsInternetConnection::ZertifikatsdateiSetzen(QString());
}

} // namespace
