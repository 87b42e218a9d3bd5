// The external backup: the archive's name and target rules, the snapshot under the folder's lock,
// and the notes in the folder's status file.
#include "AdminTestbasis.h"
#include "Sperrbeobachter.h"
#include "Dateien.h"
#include "Namensfalle.h"
#include "Datentraeger.h"
#include "Gehilfe.h"
#include "Kindstation.h"

#include "admin/ExterneSicherung.h"
#include "data/Anweisungsbeobachter.h"
#include "platform/Pfade.h"
#include "platform/Satzdatei.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <atomic>
#include <memory>
#include <ctime>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utime.h>

using namespace ExterneSicherung;

namespace {

class ExterneSicherungTest : public admintest::AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("sicher"))));
        Satzdatei(pfad(QStringLiteral("LohnE1.Dat")), 192).aendern(1, [](QByteArray& s) { s[0] = 1; });
    }
    Auftrag auftrag()
    {
        Auftrag a;
        a.arbeitsverzeichnis = arbeitsverzeichnis();
        a.ordner = 1;
        a.jahr = 2010;
        a.archiv = pfad(QStringLiteral("sicher/") + Archivname(QStringLiteral("LohnE"), 1, QDate(2010, 3, 12)));
        return a;
    }
    void lohnkontenSchreiben(int anzahl)
    {
        Datenbank db(pfad(QStringLiteral("LohnE1.mdb")));
        for (int i = 0; i < anzahl; ++i)
            db.ausfuehren(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\") VALUES (?)"), {i + 1});
    }
    orvtest::Sperrbeobachter m_sperre;
};

} // namespace

TEST_F(ExterneSicherungTest, NameUndVerboteneVerzeichnisse)
{
    EXPECT_EQ(Archivname(QStringLiteral("LohnE"), 5, QDate(2010, 3, 12)), QStringLiteral("LohnE005, Stand 12.03.2010.SIC"));
    EXPECT_EQ(Archivname(QStringLiteral("Lohn"), 12, QDate(2001, 1, 2)), QStringLiteral("Lohn012, Stand 02.01.2001.SIC"));
    EXPECT_EQ(VerbotenerOrdner(QStringLiteral("C:\\DATENLOHN\\SICH\\")), QStringLiteral("DatenLohn"));
    EXPECT_EQ(VerbotenerOrdner(QStringLiteral("/srv/datenfibu/x/")), QStringLiteral("DatenFibu"));
    EXPECT_EQ(VerbotenerOrdner(QStringLiteral("C:\\Sicherung\\")), QString());
    EXPECT_EQ(VerbotenMeldung(QStringLiteral("DatenLohn")),
              QStringLiteral("Bitte wählen Sie einen gültigen Pfad. Eine Sicherung im Verzeichnis 'DatenLohn' ist nicht erlaubt!"));
    EXPECT_EQ(Schreibtest(pfad(QStringLiteral("sicher"))), 0);
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("sicher/Test.dat"))));
    EXPECT_NE(Schreibtest(pfad(QStringLiteral("gibtsnicht"))), 0);
}

TEST_F(ExterneSicherungTest, ArchivAusDemSchnappschussUndDieLetzteIDVermerkt)
{
    // An empty Lohnkonten table notes 0.
    Satzdatei(pfad(QStringLiteral("LohnE1.Dat")), 192).aendern(1, [](QByteArray& s) { Satzfeld::Int32Schreiben(s, 24, 77); });
    Ergebnis e = Sichern(auftrag());
    EXPECT_EQ(e.archiv, ZipArchiv::Ergebnis::Fertig);
    EXPECT_EQ(LetzteSicherungID(pfad(QStringLiteral("LohnE1.Dat"))), 0);

    lohnkontenSchreiben(3);
    const mode_t maske = ::umask(022);
    e = Sichern(auftrag());
    ::umask(maske);
    ASSERT_EQ(e.archiv, ZipArchiv::Ergebnis::Fertig);
    // The archive holds the whole folder: the owner's only, whatever the umask.
    EXPECT_EQ(orvtest::Dateirechte(auftrag().archiv), 0600);
    EXPECT_EQ(e.letzteID, 3);
    EXPECT_EQ(LetzteSicherungID(pfad(QStringLiteral("LohnE1.Dat"))), 3);
    EXPECT_EQ(ZipArchiv::Namen(auftrag().archiv), (QStringList{QStringLiteral("LohnE1.mdb"), QStringLiteral("LohnE1.Dat")}));
    EXPECT_EQ(m_sperre.gesperrt(), 2);
    EXPECT_EQ(m_sperre.freigegeben(), 2);
    EXPECT_TRUE(orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Sicherung-"))).isEmpty());

    // The tape switch sits beside it.
    EXPECT_FALSE(Bandsicherung(pfad(QStringLiteral("LohnE1.Dat"))));
    BandsicherungSetzen(pfad(QStringLiteral("LohnE1.Dat")), true);
    EXPECT_TRUE(Bandsicherung(pfad(QStringLiteral("LohnE1.Dat"))));
    EXPECT_EQ(LetzteSicherungID(pfad(QStringLiteral("LohnE1.Dat"))), 3);
}

TEST_F(ExterneSicherungTest, VerweigerteSperreUndAbbruchSchreibenNichts)
{
    orvtest::Sperrbeobachter::verweigern(true);
    EXPECT_THROW(Sichern(auftrag()), OrvMeldung);
    EXPECT_FALSE(orvtest::Besteht(auftrag().archiv));
    EXPECT_EQ(m_sperre.freigegeben(), 0);

    orvtest::Sperrbeobachter::verweigern(false);
    lohnkontenSchreiben(2);
    Auftrag a = auftrag();
    a.fortschritt = [](double) { return false; };
    EXPECT_EQ(Sichern(a).archiv, ZipArchiv::Ergebnis::Abgebrochen);
    EXPECT_FALSE(orvtest::Besteht(a.archiv));
    EXPECT_EQ(LetzteSicherungID(pfad(QStringLiteral("LohnE1.Dat"))), 0);
}

// Another process writing all the while: the archive holds one consistent state of the database.
TEST_F(ExterneSicherungTest, SicherungWaehrendGeschriebenWirdIstInSichStimmig)
{
    lohnkontenSchreiben(50);
    std::atomic<bool> ende{false};
    std::thread schreiber([&] {
        Datenbank db(pfad(QStringLiteral("LohnE1.mdb")));
        while (!ende) {
            Transaktion t(db);
            db.ausfuehren(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\") VALUES (1)"));
            db.ausfuehren(QStringLiteral("UPDATE \"Lohnkonten\" SET \"Monat\" = (SELECT COUNT(*) FROM \"Lohnkonten\")"));
            t.bestaetigen();
        }
    });
    const Ergebnis e = Sichern(auftrag());
    ende = true;
    schreiber.join();
    ASSERT_EQ(e.archiv, ZipArchiv::Ergebnis::Fertig);
    // The test's own look into the archive, unpacked outside the working directory.
    QDir().mkpath(aussen(QStringLiteral("zurueck")));
    ASSERT_EQ(ZipArchiv::Auspacken(auftrag().archiv, aussen(QStringLiteral("zurueck"))), ZipArchiv::Ergebnis::Fertig);
    Datenbank db(aussen(QStringLiteral("zurueck/LohnE1.mdb")));
    EXPECT_EQ(db.wert(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    const int anzahl = db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Lohnkonten\"")).toInt();
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Lohnkonten\" WHERE \"Monat\" <> ?"), {anzahl}).toInt(), 0);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT MAX(\"ID\") FROM \"Lohnkonten\"")).toInt(), e.letzteID);
}

// The write test and a backup that then fails leave a file of the user's that happens to have the
// test's old name as it was, and leave nothing of their own.
TEST_F(ExterneSicherungTest, EineEigeneDateiDesBenutzersBleibtUnberuehrt)
{
    const QString eigene = pfad(QStringLiteral("sicher/Test.dat"));
    ASSERT_TRUE(orvtest::DateiSchreiben(eigene, "Meine Notizen zur Sicherung"));
    EXPECT_EQ(Schreibtest(pfad(QStringLiteral("sicher"))), 0);
    orvtest::Sperrbeobachter::verweigern(true);
    EXPECT_THROW(Sichern(auftrag()), OrvMeldung);
    EXPECT_EQ(orvtest::Dateiinhalt(eigene), QByteArray("Meine Notizen zur Sicherung"));
    EXPECT_EQ(orvtest::Eintraege(pfad(QStringLiteral("sicher"))), QStringList{QStringLiteral("Test.dat")});
}

// A station killed during the write test of the target left its probe file there: the next backup
// to that target removes it, and only it: nothing the user or another made, no link or what it
// points to, no probe of a test under way this moment.
TEST_F(ExterneSicherungTest, DieProbeEinesAbgebrochenenSchreibtestsGehtBeiDerNaechstenSicherung)
{
    const QString ziel = pfad(QStringLiteral("sicher/"));
    // The user's and a killed test's files, laid out by their names.
    const auto datei = [&](const QString& name, int alter) {
        const orvtest::NamensfalleBeiseite selbst;
        QFile f(ziel + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\r\n");
        f.close();
        const time_t t = time(nullptr) - alter;
        struct utimbuf zeiten {t, t};
        ASSERT_EQ(::utime(QFile::encodeName(ziel + name).constData(), &zeiten), 0);
    };
    datei(QStringLiteral("Test-aB3xY9.tmp"), 120);   // the killed test's
    datei(QStringLiteral("Test-frisch.tmp"), 0);     // a test under way
    datei(QStringLiteral("Test-abc.tmp"), 120);      // not a name the test gives
    datei(QStringLiteral("Test-ABCDEF.TMP"), 120);
    datei(QStringLiteral("Mein-ABCDEF.tmp"), 120);
    datei(QStringLiteral("eigenes.txt"), 120);
    {
        const orvtest::NamensfalleBeiseite selbst;
        ASSERT_EQ(::symlink(QFile::encodeName(ziel + QStringLiteral("eigenes.txt")).constData(),
                            QFile::encodeName(ziel + QStringLiteral("Test-Link01.tmp")).constData()),
                  0);
        ASSERT_TRUE(QDir().mkdir(ziel + QStringLiteral("Test-Ordner.tmp")));
        ASSERT_EQ(::mkfifo(QFile::encodeName(ziel + QStringLiteral("Test-Pipe01.tmp")).constData(), 0600), 0);
    }
    QStringList bleiben{QStringLiteral("Mein-ABCDEF.tmp"), QStringLiteral("Test-ABCDEF.TMP"), QStringLiteral("Test-Link01.tmp"),
                        QStringLiteral("Test-Ordner.tmp"), QStringLiteral("Test-Pipe01.tmp"), QStringLiteral("Test-abc.tmp"),
                        QStringLiteral("Test-frisch.tmp"), QStringLiteral("eigenes.txt")};
    // Another user's, where ids can be given.
    if (::geteuid() == 0) {
        datei(QStringLiteral("Test-Fremd1.tmp"), 120);
        const orvtest::NamensfalleBeiseite selbst;
        ASSERT_EQ(::chown(QFile::encodeName(ziel + QStringLiteral("Test-Fremd1.tmp")).constData(), 4703, 100), 0);
        bleiben << QStringLiteral("Test-Fremd1.tmp");
    }
    bleiben.sort();

    EXPECT_EQ(Schreibtest(ziel), 0);
    EXPECT_EQ(orvtest::Eintraege(ziel), bleiben);
    EXPECT_EQ(orvtest::Dateiinhalt(ziel + QStringLiteral("eigenes.txt")), QByteArray("\r\n"));
}

// The working disk is full: the snapshot goes beside the archive, and the backup is complete.
TEST_F(ExterneSicherungTest, VollesArbeitsverzeichnisSichertUeberDasZiel)
{
    lohnkontenSchreiben(4);
    Ergebnis e;
    {
        // Only the snapshots in the working directory lie on the full disk.
        orvtest::Datentraeger voll(orvtest::Datentraeger::Art::Voll, arbeitsverzeichnis() + QStringLiteral("Sicherung-"));
        e = Sichern(auftrag());
        EXPECT_GT(voll.abgewiesen(), 0);
    }
    ASSERT_EQ(e.archiv, ZipArchiv::Ergebnis::Fertig);
    EXPECT_EQ(e.letzteID, 4);
    // The test's own look into the archive, unpacked outside the working directory.
    QDir().mkpath(aussen(QStringLiteral("zurueck")));
    ASSERT_EQ(ZipArchiv::Auspacken(auftrag().archiv, aussen(QStringLiteral("zurueck"))), ZipArchiv::Ergebnis::Fertig);
    Datenbank db(aussen(QStringLiteral("zurueck/LohnE1.mdb")));
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Lohnkonten\"")).toInt(), 4);
    EXPECT_EQ(orvtest::Eintraege(pfad(QStringLiteral("sicher"))).filter(QRegularExpression(QStringLiteral("\\.neu-"))), QStringList());
    EXPECT_TRUE(orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Sicherung-"))).isEmpty());
    EXPECT_GT(m_sperre.freigegeben(), 0);
    EXPECT_EQ(m_sperre.gesperrt(), m_sperre.freigegeben());

    // The free space the volumes report decides before anything is tried.
    Pfade::SpeicherleserSetzen([this](const QString& p) -> int64_t {
        return p.startsWith(arbeitsverzeichnis() + QStringLiteral("sicher")) ? int64_t(1) << 40 : 10;
    });
    const Ergebnis zweite = Sichern(auftrag());
    Pfade::SpeicherleserSetzen({});
    EXPECT_EQ(zweite.archiv, ZipArchiv::Ergebnis::Fertig);
}

// No place with room: the message names the working directory and the cause, nothing is written
// and the lock is given back.
TEST_F(ExterneSicherungTest, OhnePlatzNenntDieMeldungDasArbeitsverzeichnis)
{
    orvtest::Datentraeger voll(orvtest::Datentraeger::Art::Voll);
    try {
        Sichern(auftrag());
        ADD_FAILURE() << "keine Meldung";
    } catch (const OrvFehler& f) {
        EXPECT_EQ(f.text(), QStringLiteral("Im Arbeitsverzeichnis %1 kann keine Zwischenkopie angelegt werden. Ursache: Datenträger voll.")
                                .arg(QDir::toNativeSeparators(arbeitsverzeichnis())));
    }
    EXPECT_FALSE(orvtest::Besteht(auftrag().archiv));
    EXPECT_EQ(m_sperre.gesperrt(), m_sperre.freigegeben());
}

// A station killed while its archive is written: beside the target lies nothing another user can
// read, only a directory of the owner's; the next backup to that target removes it. A file the
// library began there under an earlier version ("....SIC.neu.XXXXXX", readable by all) goes as well.
TEST_F(ExterneSicherungTest, EinAbgebrochenesArchivIstPrivatUndGehtBeiDerNaechstenSicherung)
{
    lohnkontenSchreiben(400);
    const QString ziel = pfad(QStringLiteral("sicher"));
    const QString archiv = auftrag().archiv;
    const QString frueher = archiv + QStringLiteral(".neu.Ab12Cd");
    ASSERT_TRUE(orvtest::DateiSchreiben(frueher, "PK halbe Sicherung einer früheren Version"));
    ASSERT_TRUE(orvtest::RechteSetzen(frueher, 0644));
    orvtest::Altern(frueher, 600);

    const mode_t maske = ::umask(022);
    orvtest::Kindstation kind([&](const orvtest::Kindstation::Pipe& p) {
        Auftrag a = auftrag();
        // Held in the middle of the library's write.
        a.fortschritt = [&p](double anteil) {
            if (anteil > 0)
                p.halten();
            return true;
        };
        Sichern(a);
    });
    const char z = kind.lesen();
    QStringList offen, verzeichnisse;
    // The test's own look at the target while the killed backup holds it.
    auto selbst = std::make_unique<orvtest::NamensfalleBeiseite>();
    for (const QFileInfo& i : QDir(ziel).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (i.absoluteFilePath() == QFileInfo(frueher).absoluteFilePath())
            continue;
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(i.absoluteFilePath()).constData(), &st), 0);
        if ((st.st_mode & 077) != 0)
            offen << i.fileName();
        if (S_ISDIR(st.st_mode) && !QDir(i.absoluteFilePath()).isEmpty())
            verzeichnisse << i.fileName();
    }
    kind.beenden(true);
    ::umask(maske);
    selbst.reset();
    ASSERT_EQ(z, 'H');
    EXPECT_EQ(offen, QStringList());
    ASSERT_EQ(verzeichnisse.size(), 1);
    EXPECT_TRUE(verzeichnisse.first().startsWith(QFileInfo(archiv).fileName() + QStringLiteral(".neu-")));
    EXPECT_FALSE(orvtest::Besteht(archiv));

    // A minute later the next backup to that target clears what the kill left.
    const QString rest = ziel + u'/' + verzeichnisse.first();
    for (const QString& n : orvtest::Eintraege(rest))
        orvtest::Altern(QDir(rest).filePath(n), 600);
    orvtest::Altern(rest, 600);
    ASSERT_EQ(Sichern(auftrag()).archiv, ZipArchiv::Ergebnis::Fertig);
    EXPECT_EQ(orvtest::Eintraege(ziel), QStringList{QFileInfo(archiv).fileName()});
    EXPECT_EQ(orvtest::Dateirechte(archiv), 0600);
}

namespace {

// "gibt es nicht" only for a directory that is missing; one that is there but takes no file says so.
TEST(ZielNichtBeschreibbarTest, FehlendesUndVorhandenesVerzeichnis)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fehlt = dir.filePath(QStringLiteral("fehlt"));
    EXPECT_TRUE(ExterneSicherung::ZielNichtBeschreibbar(fehlt, 76).contains(QStringLiteral("Das Verzeichnis gibt es nicht (mehr).")));
    EXPECT_TRUE(ExterneSicherung::ZielNichtBeschreibbar(fehlt, 75).contains(QStringLiteral("Das Verzeichnis gibt es nicht (mehr).")));
    const QString da = ExterneSicherung::ZielNichtBeschreibbar(dir.path(), 76);
    EXPECT_FALSE(da.contains(QStringLiteral("gibt es nicht"))) << da.toStdString();
    EXPECT_TRUE(da.contains(QStringLiteral("Das Verzeichnis gibt es, es nimmt aber keine Datei an"))) << da.toStdString();
    EXPECT_TRUE(da.startsWith(QStringLiteral("In das Verzeichnis '") + QDir::toNativeSeparators(dir.path()) + u'\''));
    if (QFileInfo(QStringLiteral("/proc")).isDir()) {
        const int nummer = ExterneSicherung::Schreibtest(QStringLiteral("/proc"));
        EXPECT_NE(nummer, 0);
        EXPECT_FALSE(ExterneSicherung::ZielNichtBeschreibbar(QStringLiteral("/proc"), nummer).contains(QStringLiteral("gibt es nicht")));
    }
}

} // namespace

// A station of a group directory without the sticky bit renames the backup's snapshot directory
// aside just before the snapshot is written and puts a link to a directory of his in its place,
// with an empty file of his, open to all, under the snapshot's name: the snapshot is made new in
// the backup's own directory, through its handle; his file stays empty, he reads nothing, the
// archive holds the folder, and the emptied directory goes where he put it.
TEST_F(ExterneSicherungTest, EinUntergeschobenesVerzeichnisBekommtDenSchnappschussNicht)
{
    if (!orvtest::BenutzerwechselMoeglich())
        GTEST_SKIP() << "only root can run a piece of work as another user";
    lohnkontenSchreiben(5);
    const QString nachbar = pfad(QStringLiteral("nachbar"));
    {
        // The neighbour's directory and the shared target, laid out as the stations' own acts.
        const orvtest::NamensfalleBeiseite nachbarn;
        ASSERT_TRUE(QDir().mkpath(nachbar));
        {
            QFile f(nachbar + QStringLiteral("/LohnE1.mdb"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        orvtest::StationGeben(arbeitsverzeichnis(), orvtest::kStationA);
        // The target in the shared directory is the stations' own as well: a private one of A's there
        // could be swapped by any station, so the backup refuses it.
        ASSERT_EQ(::chmod(QFile::encodeName(pfad(QStringLiteral("sicher"))).constData(), 02770), 0);
        for (const auto& [name, rechte] : {std::pair{nachbar, 0777}, std::pair{nachbar + QStringLiteral("/LohnE1.mdb"), 0666}}) {
            ASSERT_EQ(::chown(QFile::encodeName(name).constData(), orvtest::kStationB.uid, orvtest::kStationB.gid), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), mode_t(rechte)), 0);
        }
    }
    const orvtest::Gehilfe anderer(orvtest::kStationB, [&] {
        const QStringList da = QDir(arbeitsverzeichnis()).entryList({QStringLiteral("Sicherung-*")}, QDir::Dirs);
        return da.size() == 1 && orvtest::GegenVerweisTauschen(pfad(da.first()), nachbar);
    });
    ASSERT_TRUE(anderer.bereit());

    EXPECT_EQ(orvtest::AlsBenutzer(orvtest::kStationA,
                                   [&] {
                                       bool getauscht = false;
                                       VorbereitungsbeobachterSetzen([&](const QString& sql) {
                                           if (!getauscht && sql.startsWith(QStringLiteral("VACUUM INTO")))
                                               getauscht = anderer.bitten();
                                       });
                                       const Ergebnis e = Sichern(auftrag());
                                       VorbereitungsbeobachterSetzen({});
                                       return e.archiv == ZipArchiv::Ergebnis::Fertig && e.letzteID == 5 && getauscht;
                                   },
                                   60, 007),
              orvtest::Kindergebnis::Ja);
    EXPECT_EQ(orvtest::Eintraege(nachbar), QStringList{QStringLiteral("LohnE1.mdb")});
    EXPECT_EQ(orvtest::Dateiinhalt(nachbar + QStringLiteral("/LohnE1.mdb")).size(), 0);
    {
        const orvtest::NamensfalleBeiseite selbst;
        EXPECT_EQ(QDir(arbeitsverzeichnis()).entryList({QStringLiteral("Sicherung-*")}, QDir::Dirs | QDir::NoSymLinks), QStringList());
    }
    // The test's own look into the archive (station A's, in the stations' target), copied out by its
    // name and unpacked outside the working directory.
    const QString kopie = aussen(QStringLiteral("Sicherung.SIC"));
    ASSERT_TRUE(orvtest::DateiKopieren(auftrag().archiv, kopie));
    QDir().mkpath(aussen(QStringLiteral("zurueck")));
    ASSERT_EQ(ZipArchiv::Auspacken(kopie, aussen(QStringLiteral("zurueck"))), ZipArchiv::Ergebnis::Fertig);
    Datenbank db(aussen(QStringLiteral("zurueck/LohnE1.mdb")));
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Lohnkonten\"")).toInt(), 5);
}
