// The internal backup stands: read in one transaction, so a writer that commits meanwhile cannot
// tear one, and the remains of a backup or restore that was cut off.
#include "OrvTest.h"
#include "Dateien.h"
#include "Kindstation.h"
#include "Testdatenbanken.h"
#include "Zurueckgelassen.h"

#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "platform/ZipArchiv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <csignal>
#include <ctime>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class InterneSicherungTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        ASSERT_TRUE(orvtest::DateiSchreiben(pfad(QStringLiteral("LohnE1.Dat")), QByteArray(192, '\0')));
    }
    // A file made `alter` seconds ago.
    void datei(const QString& name, int alter)
    {
        ASSERT_TRUE(orvtest::DateiSchreiben(pfad(name), "rest")) << name.toStdString();
        orvtest::Altern(pfad(name), alter);
    }
};

// The snapshot directories a backup works in ("Sicherung-..."), among the names in `verzeichnis`.
QStringList sicherungsverzeichnisse(const QString& verzeichnis)
{
    return orvtest::Eintraege(verzeichnis).filter(QRegularExpression(QStringLiteral("^Sicherung-")));
}

} // namespace

// A second process commits large changes without pause while twenty stands are written: every
// stand is a sound database.
TEST_F(InterneSicherungTest, JederStandIstEineHeileDatenbankWaehrendEinAndererSchreibt)
{
    const QString live = pfad(QStringLiteral("LohnE1.mdb"));
    {
        Datenbank d(live);
        d.ausfuehren(QStringLiteral("CREATE TABLE Last (n INTEGER PRIMARY KEY, x BLOB)"));
        d.ausfuehren(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                    "INSERT INTO Last (n, x) SELECT i, randomblob(3000) FROM n"));
    }
    orvtest::Kindstation schreiber([&](const orvtest::Kindstation::Pipe& p) {
        Datenbank d(live);
        bool gemeldet = false;
        for (;;) {
            Transaktion t(d);
            d.ausfuehren(QStringLiteral("UPDATE Last SET x = randomblob(3000)"));
            t.bestaetigen();
            if (!gemeldet) {
                p.senden('L');
                gemeldet = true;
            }
        }
    });
    ASSERT_EQ(schreiber.lesen(), 'L');

    QStringList fehler;
    for (int i = 0; i < 20; ++i) {
        const QChar stand = i % 2 ? u'B' : u'A';
        try {
            InterneSicherung::Schreiben(arbeitsverzeichnis(), 1, 2010, stand);
        } catch (const OrvFehler& f) {
            fehler << QStringLiteral("%1: %2").arg(i).arg(f.text());
            continue;
        }
        const QString ziel = pfad(QStringLiteral("stand%1/").arg(i));
        ASSERT_TRUE(orvtest::VerzeichnisAnlegen(ziel));
        if (ZipArchiv::Auspacken(pfad(InterneSicherung::Archivname(1, stand, 2010)), ziel) != ZipArchiv::Ergebnis::Fertig) {
            fehler << QStringLiteral("%1: nicht auszupacken").arg(i);
            continue;
        }
        try {
            Datenbank d(ziel + QStringLiteral("LohnE1.mdb"));
            const QString pruefung = d.wert(QStringLiteral("PRAGMA quick_check")).toString();
            if (pruefung != QLatin1String("ok"))
                fehler << QStringLiteral("%1: %2").arg(i).arg(pruefung);
            else if (d.wert(QStringLiteral("SELECT COUNT(*) FROM Last")).toInt() != 400)
                fehler << QStringLiteral("%1: Zeilen fehlen").arg(i);
        } catch (const OrvFehler& f) {
            fehler << QStringLiteral("%1: %2").arg(i).arg(f.text());
        }
    }
    schreiber.beenden(true);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    // Nothing of the snapshots stays behind.
    EXPECT_TRUE(sicherungsverzeichnisse(arbeitsverzeichnis()).isEmpty());
}

// What a killed backup or restore left: removed once it has lain for a minute and no living
// process holds it; anything else stays, and so does a directory of the user's that merely bears
// such a name (renamed so by whoever may rename in the working directory): it lacks the program's
// mark.
TEST_F(InterneSicherungTest, ResteAbgebrochenerSicherungenWerdenEntfernt)
{
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("IntSicherung"))));
    datei(QStringLiteral("IntSicherung/E001A.SIC"), 600);
    datei(QStringLiteral("IntSicherung/E001A.SIC.neu.Ab12Cd"), 600);
    datei(QStringLiteral("IntSicherung/E001B.SIC.neu"), 600);
    datei(QStringLiteral("IntSicherung/E001C.SIC.neu.Xy34Zw"), 5);  // still being written
    datei(QStringLiteral("IntSicherung/Notiz.txt"), 600);
    // The directory a stand is written in, left by a station killed just before the stand took
    // its name, and one of the user's that was renamed to such a name.
    {
        orvtest::Kindstation kind([&](const orvtest::Kindstation::Pipe& p) {
            ZipArchiv::EinsetzhakenSetzen([&](const QString&) { p.halten(); });
            InterneSicherung::Schreiben(arbeitsverzeichnis(), 1, 2010, u'B');
        });
        ASSERT_EQ(kind.lesen(), 'H');
        kind.beenden(true);
    }
    const QString intern = pfad(QStringLiteral("IntSicherung/"));
    const QStringList abgebrochen = orvtest::Eintraege(intern).filter(QRegularExpression(QStringLiteral("^E001B\\.SIC\\.neu-")));
    ASSERT_EQ(abgebrochen.size(), 1);
    const QString abgebrochenPfad = intern + abgebrochen.first() + u'/';
    for (const QString& n : orvtest::Eintraege(abgebrochenPfad))
        orvtest::Altern(abgebrochenPfad + n, 600);
    orvtest::Altern(abgebrochenPfad, 600);
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("IntSicherung/E001C.SIC.neu-Umben1"))));
    datei(QStringLiteral("IntSicherung/E001C.SIC.neu-Umben1/E001C.SIC"), 600);
    orvtest::Altern(pfad(QStringLiteral("IntSicherung/E001C.SIC.neu-Umben1")), 600);

    QStringList weg;
    for (const char* praefix : {"Rueckholen", "Sicherung", "FtpSicherung"}) {
        weg << orvtest::AbgebrochenesZwischenverzeichnis(arbeitsverzeichnis(), QString::fromUtf8(praefix),
                                                         {QStringLiteral("LohnE1.mdb")});
        ASSERT_FALSE(weg.last().isEmpty()) << praefix;
    }
    const QString frisch = orvtest::AbgebrochenesZwischenverzeichnis(arbeitsverzeichnis(), QStringLiteral("Sicherung"),
                                                                     {QStringLiteral("LohnE1.mdb"), QStringLiteral("LohnE1.Dat")});
    ASSERT_FALSE(frisch.isEmpty());
    orvtest::Altern(frisch + QStringLiteral("/LohnE1.Dat"), 5);
    // A directory of the user's renamed to a backup's name: not the program's.
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("Sicherung-Umben2"))));
    datei(QStringLiteral("Sicherung-Umben2/LohnE1.mdb"), 600);
    orvtest::Altern(pfad(QStringLiteral("Sicherung-Umben2")), 600);
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("Sicherungen-alt"))));
    orvtest::Altern(pfad(QStringLiteral("Sicherungen-alt")), 600);
    // A restore of this very moment: its directory is locked by a living object.
    InterneSicherung::Zwischenverzeichnis laufend(arbeitsverzeichnis(), QStringLiteral("Rueckholen"));
    ASSERT_TRUE(laufend.gueltig());
    const QString laufendPfad = laufend.anzeigename(QString());
    datei(QDir(laufendPfad).dirName() + QStringLiteral("/LohnE1.mdb"), 600);
    for (const QString& n : orvtest::Eintraege(laufendPfad))
        orvtest::Altern(laufendPfad + n, 600);
    orvtest::Altern(laufendPfad, 600);

    InterneSicherung::ResteEntfernen(arbeitsverzeichnis());

    QStringList uebrig = orvtest::Eintraege(intern);
    uebrig.sort();
    EXPECT_EQ(uebrig, (QStringList{QStringLiteral("E001A.SIC"), QStringLiteral("E001C.SIC.neu-Umben1"),
                                   QStringLiteral("E001C.SIC.neu.Xy34Zw"), QStringLiteral("Notiz.txt")}));
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("IntSicherung/E001C.SIC.neu-Umben1/E001C.SIC"))));
    // The backup, the restore and the archive of a send to the backup server, unencrypted, that a
    // kill left.
    for (const QString& p : weg)
        EXPECT_FALSE(orvtest::Besteht(p)) << p.toStdString();
    EXPECT_TRUE(orvtest::Besteht(frisch + QStringLiteral("/LohnE1.Dat")));
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("Sicherung-Umben2/LohnE1.mdb"))));
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("Sicherungen-alt"))));
    EXPECT_TRUE(orvtest::Besteht(laufendPfad + QStringLiteral("LohnE1.mdb")));
}

// A stand holds the folder's database page for page and stored, not deflated (its members begin
// with the method "stored" in their local headers); a stand that the disk has no room for leaves
// the stand before it and nothing else behind, and says that the disk is full.
TEST_F(InterneSicherungTest, StandUnverdichtetUndVollerDatentraegerBehaeltDenAlten)
{
    const QString live = pfad(QStringLiteral("LohnE1.mdb"));
    {
        Datenbank d(live);
        d.ausfuehren(QStringLiteral("CREATE TABLE Last (n INTEGER PRIMARY KEY, x TEXT)"));
        d.ausfuehren(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                    "INSERT INTO Last (n, x) SELECT i, printf('Zeile %05d', i) FROM n"));
    }
    const QString archiv = pfad(InterneSicherung::Archivname(1, u'A', 2010));
    const mode_t maske = ::umask(022);
    InterneSicherung::Schreiben(arbeitsverzeichnis(), 1, 2010, u'A');
    ::umask(maske);
    // The stand holds the whole folder: the owner's only, whatever the umask.
    EXPECT_EQ(orvtest::Dateirechte(archiv), 0600);
    const QByteArray vorher = orvtest::Dateiinhalt(archiv);
    ASSERT_GT(vorher.size(), 30);
    EXPECT_EQ(vorher.left(4), QByteArray("PK\x03\x04", 4));
    EXPECT_EQ(vorher.mid(8, 2), QByteArray(2, '\0')) << "method of the first member";
    const QString ziel = pfad(QStringLiteral("stand/"));
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(ziel));
    ASSERT_EQ(ZipArchiv::Auspacken(archiv, ziel), ZipArchiv::Ergebnis::Fertig);
    EXPECT_EQ(orvtest::Dateirechte(ziel + QStringLiteral("LohnE1.mdb")), 0600);
    {
        Datenbank d(ziel + QStringLiteral("LohnE1.mdb"));
        EXPECT_EQ(d.wert(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(d.wert(QStringLiteral("SELECT x FROM Last WHERE n = 1234")).toString(), QStringLiteral("Zeile 01234"));
    }

    // A disk that is really full, or that has room for a few pages but not the stand: the stand is
    // refused naming the full disk, and the previous one stays, with nothing left behind.
    const QString status = InterneSicherung::Statusdateiname(1, 2010);
    for (const qint64 frei : {qint64(0), qint64(100) * 1024}) {
        SCOPED_TRACE(frei);
        orvtest::KleinesDateisystem platte(4096);
        if (!platte.bereit())
            GTEST_SKIP() << platte.grund().toStdString();
        const QString platz = platte.pfad() + QLatin1Char('/');
        ASSERT_TRUE(orvtest::DateiKopieren(live, platz + QStringLiteral("LohnE1.mdb")));
        ASSERT_TRUE(orvtest::DateiKopieren(pfad(status), platz + status));
        ASSERT_GT(orvtest::Dateiinhalt(live).size(), 2 * frei);
        InterneSicherung::Schreiben(platz, 1, 2010, u'A');
        const QString aufPlatte = platz + InterneSicherung::Archivname(1, u'A', 2010);
        const QByteArray davor = orvtest::Dateiinhalt(aufPlatte);
        ASSERT_FALSE(davor.isEmpty());
        platte.fuellen(frei);
        try {
            InterneSicherung::Schreiben(platz, 1, 2010, u'A');
            ADD_FAILURE() << "written on a full disk";
        } catch (const OrvFehler& f) {
            EXPECT_EQ(f.text(), QStringLiteral("Die Sicherungsdatei %1 kann nicht geschrieben werden: Datenträger voll.")
                                    .arg(QDir::toNativeSeparators(aufPlatte)));
        }
        EXPECT_EQ(orvtest::Dateiinhalt(aufPlatte), davor);
        EXPECT_TRUE(sicherungsverzeichnisse(platz).isEmpty());
        EXPECT_EQ(orvtest::Eintraege(platz + QStringLiteral("IntSicherung")), QStringList{QFileInfo(aufPlatte).fileName()});
    }
}

// A stand is nobody else's to read while it is written, under any umask, and its next write
// removes what a killed one left beside it.
TEST_F(InterneSicherungTest, StandIstBeimSchreibenPrivatUndRaeumtResteWeg)
{
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("IntSicherung"))));
    datei(QStringLiteral("IntSicherung/E001A.SIC.neu.Ab12Cd"), 600);  // an earlier version's, cut off
    const QString archiv = pfad(InterneSicherung::Archivname(1, u'A', 2010));
    int fertigRechte = -1, verzeichnisRechte = -1;
    QStringList daneben;
    ZipArchiv::EinsetzhakenSetzen([&](const QString& fertig) {
        fertigRechte = orvtest::Dateirechte(fertig);
        verzeichnisRechte = orvtest::Dateirechte(QFileInfo(fertig).absolutePath());
        daneben = orvtest::Eintraege(pfad(QStringLiteral("IntSicherung")));
    });
    const mode_t maske = ::umask(022);
    InterneSicherung::Schreiben(arbeitsverzeichnis(), 1, 2010, u'A');
    ::umask(maske);
    ZipArchiv::EinsetzhakenSetzen({});
    EXPECT_EQ(fertigRechte, 0600);
    EXPECT_EQ(verzeichnisRechte, 0700);
    ASSERT_EQ(daneben.size(), 1);
    EXPECT_TRUE(daneben.first().startsWith(QStringLiteral("E001A.SIC.neu-")));
    EXPECT_EQ(orvtest::Eintraege(pfad(QStringLiteral("IntSicherung"))), QStringList{QStringLiteral("E001A.SIC")});
    EXPECT_EQ(orvtest::Dateirechte(archiv), 0600);
}
