// Backups on the backup server: encryption of the archive, the key rule, the restore of a fetched
// backup with stand A first, and send, list, fetch and delete against a local FTPS server.
#include "AdminTestbasis.h"
#include "Dateien.h"
#include "Kindstation.h"
#include "Namensfalle.h"
#include "HttpAttrappe.h"
#include "Testserver.h"

#include "admin/FtpSicherung.h"
#include "data/InterneSicherung.h"
#include "help/clsInternetConnection.h"
#include "platform/Satzdatei.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QUrl>

namespace {

class FtpSicherungTest : public admintest::AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        Satzdatei(pfad(QStringLiteral("LohnE1.Dat")), 192).aendern(1, [](QByteArray& s) { s[0] = 1; });
    }
    void schreiben(const QString& name, const QByteArray& inhalt) { ASSERT_TRUE(orvtest::DateiSchreiben(pfad(name), inhalt)); }
    // A zip archive of some size to encrypt (several chunks of the stream).
    QString archiv()
    {
        QByteArray b(200000, '\0');
        for (int i = 0; i < b.size(); ++i)
            b[i] = char((i * 31) ^ (i >> 8));
        // The test's own archive, made outside the working directory.
        orvtest::DateiSchreiben(aussen(QStringLiteral("daten.bin")), b);
        const QString a = aussen(QStringLiteral("quelle.zip"));
        ZipArchiv::Schreiben(a, {{QStringLiteral("daten.bin"), aussen(QStringLiteral("daten.bin"))}});
        return a;
    }
};

TEST_F(FtpSicherungTest, TheKeyRuleAndTheNames)
{
    EXPECT_FALSE(FtpSicherung::SchluesselGueltig(QStringLiteral("ABCDEFG")));
    EXPECT_TRUE(FtpSicherung::SchluesselGueltig(QStringLiteral("ABCDEFGH")));
    EXPECT_TRUE(FtpSicherung::SchluesselGueltig(QString(64, u'X')));
    EXPECT_FALSE(FtpSicherung::SchluesselGueltig(QString(65, u'X')));
    EXPECT_EQ(FtpSicherung::Sicherungsname(QStringLiteral("LohnE3")), QStringLiteral("LOHNE3.LO"));
    EXPECT_EQ(FtpSicherung::Serveradresse(QStringLiteral("sicherung.example:2121")), QStringLiteral("ftps://sicherung.example:2121"));
    EXPECT_EQ(FtpSicherung::Serveradresse(QStringLiteral("ftp://intern")), QStringLiteral("ftp://intern"));
    EXPECT_THROW(FtpSicherung::Verschluesseln(archiv(), pfad(QStringLiteral("x.LO")), QStringLiteral("KURZ"), 1, QDate(2010, 3, 1)),
                 OrvFehler);
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("x.LO"))));
}

TEST_F(FtpSicherungTest, EncryptionGivesTheArchiveBackAndFindsAnyChange)
{
    const QString a = archiv();
    const QString lo = pfad(QStringLiteral("LOHNE5.LO"));
    FtpSicherung::Verschluesseln(a, lo, QStringLiteral("GEHEIMNIS1"), 5, QDate(2010, 3, 12));
    FtpSicherung::Kopf kopf;
    ASSERT_TRUE(FtpSicherung::KopfLesen(lo, kopf));
    EXPECT_EQ(kopf.ordner, 5);
    EXPECT_EQ(kopf.datum, QDate(2010, 3, 12));
    const QByteArray verschluesselt = orvtest::Dateiinhalt(lo);
    EXPECT_FALSE(verschluesselt.contains(orvtest::Dateiinhalt(a).mid(100, 64)));

    const QString zurueck = pfad(QStringLiteral("zurueck.zip"));
    ASSERT_EQ(FtpSicherung::Entschluesseln(lo, zurueck, QStringLiteral("GEHEIMNIS1")), FtpSicherung::Entschluesselung::Fertig);
    EXPECT_EQ(orvtest::Dateiinhalt(zurueck), orvtest::Dateiinhalt(a));
    orvtest::Entfernen(zurueck);

    // The same archive encrypted again looks different (a new salt and stream header).
    FtpSicherung::Verschluesseln(a, pfad(QStringLiteral("zweite.LO")), QStringLiteral("GEHEIMNIS1"), 5, QDate(2010, 3, 12));
    EXPECT_NE(orvtest::Dateiinhalt(pfad(QStringLiteral("zweite.LO"))), verschluesselt);

    const struct {
        const char* name;
        qsizetype stelle;  // the byte changed; -1: the file cut short; -2: the wrong key
    } faelle[] = {
        {"falscher Schlüssel", -2},
        {"Byte im Ordner des Kopfs", 7},
        {"Byte im Salz", 20},
        {"Byte mitten in den Daten", verschluesselt.size() / 2},
        {"letztes Byte", verschluesselt.size() - 1},
        {"abgeschnitten", -1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        orvtest::Entfernen(zurueck);
        QByteArray b = verschluesselt;
        if (f.stelle >= 0)
            b[f.stelle] = char(b[f.stelle] ^ 0x20);
        else if (f.stelle == -1)
            b.chop(1000);
        schreiben(QStringLiteral("geaendert.LO"), b);
        EXPECT_EQ(FtpSicherung::Entschluesseln(pfad(QStringLiteral("geaendert.LO")), zurueck,
                                               f.stelle == -2 ? QStringLiteral("GEHEIMNIS2") : QStringLiteral("GEHEIMNIS1")),
                  FtpSicherung::Entschluesselung::SchluesselFalsch);
        EXPECT_FALSE(orvtest::Besteht(zurueck));
    }
}

// A disk that holds only part of the backup: the encryption is refused with the disk's reason,
// no short backup is left to be uploaded, an earlier one stays whole; the decryption of a fetched
// backup onto such a disk says so and leaves no archive. On a disk with room both files are the
// owner's only.
TEST_F(FtpSicherungTest, ABackupThatDoesNotFitIsRefusedWithTheDisksReasonAndLeavesNothing)
{
    const QString a = archiv();
    ASSERT_GT(orvtest::Dateiinhalt(a).size(), 16 * 1024);
    {
        orvtest::KleinesDateisystem platte(8);
        if (!platte.bereit())
            GTEST_SKIP() << platte.grund().toStdString();
        const QString lo = platte.pfad(QStringLiteral("LOHNE1.LO"));
        {
            QFile f(lo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("die Sicherung von gestern");
        }
        try {
            FtpSicherung::Verschluesseln(a, lo, QStringLiteral("GEHEIMNIS1"), 1, QDate(2010, 3, 12));
            ADD_FAILURE() << "a backup cut short was reported as made";
        } catch (const OrvFehler& f) {
            EXPECT_TRUE(f.text().contains(QStringLiteral("Datenträger voll"))) << f.text().toStdString();
        }
        EXPECT_EQ(orvtest::Dateiinhalt(lo), QByteArray("die Sicherung von gestern"));
        EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("LOHNE1.LO")});

        const QString gesendet = pfad(QStringLiteral("LOHNE1.LO"));
        FtpSicherung::Verschluesseln(a, gesendet, QStringLiteral("GEHEIMNIS1"), 1, QDate(2010, 3, 12));
        EXPECT_EQ(orvtest::Dateirechte(gesendet), 0600);
        int dateifehler = 0;
        EXPECT_EQ(FtpSicherung::Entschluesseln(gesendet, platte.pfad(QStringLiteral("zurueck.zip")), QStringLiteral("GEHEIMNIS1"),
                                               &dateifehler),
                  FtpSicherung::Entschluesselung::Schreibfehler);
        EXPECT_EQ(dateifehler, 61);
        EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("LOHNE1.LO")});
    }
    const QString zurueck = pfad(QStringLiteral("zurueck.zip"));
    ASSERT_EQ(FtpSicherung::Entschluesseln(pfad(QStringLiteral("LOHNE1.LO")), zurueck, QStringLiteral("GEHEIMNIS1")),
              FtpSicherung::Entschluesselung::Fertig);
    EXPECT_EQ(orvtest::Dateiinhalt(zurueck), orvtest::Dateiinhalt(a));
    EXPECT_EQ(orvtest::Dateirechte(zurueck), 0600);
}

TEST_F(FtpSicherungTest, AFetchedBackupIsRestoredAfterStandAAndAWrongKeyChangesNothing)
{
    // A backup of folder 1 with a table that marks it.
    Datenbank(pfad(QStringLiteral("LohnE1.mdb"))).ausfuehren(QStringLiteral("CREATE TABLE Gesichert (x)"));
    FtpSicherung::SicherungErstellen(arbeitsverzeichnis(), 1, 2010, QStringLiteral("LOHNE1.LO"), QStringLiteral("SCHLUESSEL"),
                                     QDate(2010, 3, 12));
    Datenbank(pfad(QStringLiteral("LohnE1.mdb"))).ausfuehren(QStringLiteral("CREATE TABLE Spaeter (x)"));
    const QByteArray vorher = orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.mdb")));

    auto r = FtpSicherung::Zurueckholen(pfad(QStringLiteral("LOHNE1.LO")), QStringLiteral("FALSCHER1"), arbeitsverzeichnis(), 2010, 1);
    EXPECT_EQ(r.art, FtpSicherung::Rueckholung::Art::SchluesselFalsch);
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.mdb"))), vorher);
    EXPECT_FALSE(orvtest::Besteht(pfad(InterneSicherung::Archivname(1, u'A', 2010))));

    r = FtpSicherung::Zurueckholen(pfad(QStringLiteral("LOHNE1.LO")), QStringLiteral("SCHLUESSEL"), arbeitsverzeichnis(), 2010, 1);
    ASSERT_EQ(r.art, FtpSicherung::Rueckholung::Art::Fertig);
    EXPECT_EQ(r.archivOrdner, 1);
    {
        Datenbank db(pfad(QStringLiteral("LohnE1.mdb")));
        EXPECT_TRUE(db.tabelleVorhanden(QStringLiteral("Gesichert")));
        EXPECT_FALSE(db.tabelleVorhanden(QStringLiteral("Spaeter")));
    }
    // The state before the fetch is stand A.
    EXPECT_TRUE(orvtest::Besteht(pfad(InterneSicherung::Archivname(1, u'A', 2010))));
    EXPECT_TRUE(orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^FtpSicherung-"))).isEmpty());

    // A backup of folder 5 fetched into folder 3: the question names both.
    const QString frage = FtpSicherung::Rueckholfrage(QStringLiteral("LOHNE5.LO"), 5, 3);
    EXPECT_TRUE(frage.contains(QStringLiteral("stammt aus dem Ordner 5, geöffnet ist der Ordner 3"))) << frage.toStdString();
}

TEST_F(FtpSicherungTest, ProtocolRequestsArePercentEncodedAndCarryNoKey)
{
    orvtest::HttpAttrappe dienst;
    FtpSicherung::UnverschluesseltErlauben(true);
    const QString url = FtpSicherung::ProtokollAnfrage(dienst.basis(), QStringLiteral("kunde 1&x"), QStringLiteral("lohne3.lo"),
                                                       QStringLiteral("Müller & Söhne <GmbH>"), QStringLiteral("5"), 123456);
    EXPECT_FALSE(FtpSicherung::ProtokollSenden(url));  // 404 of the stand-in: told, not thrown
    FtpSicherung::UnverschluesseltErlauben(false);
    EXPECT_FALSE(FtpSicherung::ProtokollSenden(url));  // plain HTTP is refused
    const QStringList anfragen = dienst.anfragen();
    ASSERT_EQ(anfragen.size(), 1);
    const QString zeile = anfragen[0];
    EXPECT_TRUE(zeile.startsWith(QStringLiteral("GET /Protokoll/protokoll.asp?Verarb=WRITE&UDIR=kunde%201%26x&Text=LOHNE3.LO%3C")))
        << zeile.toStdString();
    EXPECT_TRUE(zeile.contains(QStringLiteral("M%C3%BCller%20%26%20S%C3%B6hne%20%3CGmbH%3E%3C5%3COrv-Lohn%3C123456%3CL%3C%3C%3C%3C%3C")))
        << zeile.toStdString();
    EXPECT_FALSE(zeile.contains(u'<'));
    EXPECT_TRUE(FtpSicherung::ProtokollAnfrage(QString(), QStringLiteral("k"), QStringLiteral("n"), {}, QStringLiteral("5"), 1).isEmpty());
}

// The round trip against a real local server: over FTPS as the program's setting names it (a
// server without a scheme: explicit TLS on the control and every data connection, the server's
// certificate checked against the one the test made), and over plain FTP ("ftp://" in the setting).
struct Serverart {
    const char* name;
    bool tls;
};
void PrintTo(const Serverart& s, std::ostream* os) { *os << s.name; }
class FtpSicherungServer : public FtpSicherungTest, public ::testing::WithParamInterface<Serverart> {
protected:
    void TearDown() override
    {
        clsInternetConnection::ZertifikatsdateiSetzen(QString());
        FtpSicherungTest::TearDown();
    }
};

TEST_P(FtpSicherungServer, SendListFetchDecryptRestoreAndDelete)
{
    ASSERT_TRUE(orvtest::FtpServerVerfuegbar()) << "python3-pyftpdlib fehlt (scripts/setup.sh)";
    // The server's files and its certificate lie elsewhere.
    const QString wurzel = aussen(QStringLiteral("server"));
    QDir().mkpath(wurzel);
    QStringList argumente{wurzel, QStringLiteral("kunde"), QStringLiteral("ZUGANG1")};
    if (GetParam().tls) {
        ASSERT_TRUE(orvtest::TestzertifikatErstellen(aussen()));
        argumente << aussen(QStringLiteral("zertifikat.pem")) << aussen(QStringLiteral("schluessel.pem"));
        clsInternetConnection::ZertifikatsdateiSetzen(aussen(QStringLiteral("zertifikat.pem")));
    }
    orvtest::Pythonserver server(QStringLiteral("ftpserver.py"), argumente);
    if (!server.laeuft())
        GTEST_SKIP() << "the local FTP server does not start: " << server.fehler().toStdString();
    const QString adresse = FtpSicherung::Serveradresse(
        GetParam().tls ? QStringLiteral("127.0.0.1:%1").arg(server.port()) : QStringLiteral("ftp://127.0.0.1:%1").arg(server.port()));
    const auto verbinden = [&](clsInternetConnection& c) {
        QString s = adresse;
        c.setUsePassivFTP(true);
        return c.CreateConnection(true, s, QStringLiteral("kunde"), QStringLiteral("ZUGANG1"));
    };

    // Send a backup of folder 1 with a table that marks it.
    Datenbank(pfad(QStringLiteral("LohnE1.mdb"))).ausfuehren(QStringLiteral("CREATE TABLE Gesichert (x)"));
    FtpSicherung::SicherungErstellen(arbeitsverzeichnis(), 1, 2010, QStringLiteral("LOHNE1.LO"), QStringLiteral("SCHLUESSEL"),
                                     QDate(2010, 3, 12));
    {
        clsInternetConnection c;
        ASSERT_TRUE(verbinden(c));
        c.SetLocalDirectory(arbeitsverzeichnis());
        QString name = QStringLiteral("LOHNE1.LO");
        c.AddFile(clsInternetConnection::kUpload, name);
        c.StartTransfer();
        EXPECT_EQ(c.LastStatus(), clsInternetConnection::kFertig);
        // List.
        ASSERT_TRUE(c.ListFiles(QStringLiteral("*.LO")));
        ASSERT_EQ(c.FilesCount(), 1);
        EXPECT_EQ(c.FileName(1), QStringLiteral("LOHNE1.LO"));
    }
    EXPECT_EQ(orvtest::Dateiinhalt(wurzel + QStringLiteral("/LOHNE1.LO")), orvtest::Dateiinhalt(pfad(QStringLiteral("LOHNE1.LO"))));
    orvtest::Entfernen(pfad(QStringLiteral("LOHNE1.LO")));
    Datenbank(pfad(QStringLiteral("LohnE1.mdb"))).ausfuehren(QStringLiteral("CREATE TABLE Spaeter (x)"));

    // Fetch.
    {
        clsInternetConnection c;
        ASSERT_TRUE(verbinden(c));
        c.SetLocalDirectory(arbeitsverzeichnis());
        QString name = QStringLiteral("lohne1.lo");
        c.AddFile(clsInternetConnection::kDownload, name);
        c.StartTransfer();
        ASSERT_EQ(c.LastStatus(), clsInternetConnection::kFertig);
        EXPECT_EQ(orvtest::Dateiinhalt(pfad(name)), orvtest::Dateiinhalt(wurzel + QStringLiteral("/LOHNE1.LO")));
        // Decrypted and restored, the folder's database checked before it takes the folder's place.
        EXPECT_EQ(FtpSicherung::Zurueckholen(pfad(name), QStringLiteral("SCHLUESSEL"), arbeitsverzeichnis(), 2010, 1).art,
                  FtpSicherung::Rueckholung::Art::Fertig);
        Datenbank db(pfad(QStringLiteral("LohnE1.mdb")));
        EXPECT_TRUE(db.tabelleVorhanden(QStringLiteral("Gesichert")));
        EXPECT_FALSE(db.tabelleVorhanden(QStringLiteral("Spaeter")));
        // Delete: the file on the server goes, a second delete fails.
        EXPECT_TRUE(c.DeleteFile(name));
        EXPECT_FALSE(c.DeleteFile(name));
    }
    EXPECT_FALSE(orvtest::Besteht(wurzel + QStringLiteral("/LOHNE1.LO")));
}

INSTANTIATE_TEST_SUITE_P(Arten, FtpSicherungServer, ::testing::Values(Serverart{"Ftps", true}, Serverart{"Ftp", false}),
                         [](const ::testing::TestParamInfo<Serverart>& i) { return std::string(i.param.name); });

// A kill while the backup for the server is encrypted strands no unencrypted archive: the
// archive is read from its open file, its name is gone; the directory that is left is removed
// by the cleaner of the next start.
TEST_F(FtpSicherungTest, AKillDuringTheEncryptionLeavesNoUnencryptedArchive)
{
    orvtest::Kindstation kind([&](const orvtest::Kindstation::Pipe& p) {
        FtpSicherung::SchritthakenSetzen([&](const QString& schritt) {
            if (schritt == QStringLiteral("Verschluesseln"))
                p.halten();
        });
        FtpSicherung::SicherungErstellen(arbeitsverzeichnis(), 1, 2010, QStringLiteral("LOHNE1.LO"),
                                         QStringLiteral("SCHLUESSEL"), QDate(2010, 3, 12));
    });
    const char z = kind.lesen();
    kind.beenden(true);
    ASSERT_EQ(z, 'H');

    QStringList archive;
    QStringList reste;
    {
        // The test's own look at what the kill left.
        const orvtest::NamensfalleBeiseite selbst;
        for (QDirIterator it(arbeitsverzeichnis(), {QStringLiteral("*.zip")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            archive << it.next();
        reste = QDir(arbeitsverzeichnis()).entryList({QStringLiteral("FtpSicherung-*")}, QDir::Dirs);
    }
    EXPECT_TRUE(archive.isEmpty()) << archive.join(u' ').toStdString();
    ASSERT_EQ(reste.size(), 1);
    // A minute later the next start removes what is left.
    const QString rest = pfad(reste.first());
    for (const QString& n : orvtest::Eintraege(rest))
        orvtest::Altern(QDir(rest).filePath(n), 600);
    orvtest::Altern(rest, 600);
    InterneSicherung::ResteEntfernen(arbeitsverzeichnis());
    EXPECT_FALSE(orvtest::Besteht(rest));
}

} // namespace
