// The folder list and its search, the new-folder decision, the list of folder databases and the
// deletion of a folder with all its files.
#include "AdminTestbasis.h"
#include "Dateien.h"
#include "Griffwege.h"
#include "Namensfalle.h"
#include "Sperrbeobachter.h"

#include "admin/OrdnerBenutzer.h"
#include "admin/Ordnerverwaltung.h"
#include "platform/Ortsrechte.h"
#include "platform/Fehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

using namespace admintest;

namespace {

// Checks the folder administration against three stores that have to agree: the files of the
// working directory, the rows of the general database and the global arrays, whose index is the
// folder number. A test lays out files by name, fills the rows or the arrays, calls
// Ordnerverwaltung and then looks at each store by itself. Setting a global leaves its row
// untouched, so a test that fills rows calls speicherLaden before it relies on the arrays. Folder
// 1 has its database from the start, which is why it turns up in the lists without being created.
class OrdnerTest : public AdminTest {
protected:
    // ASSERT_TRUE leaves only this helper: after a failed write the test is marked failed but runs
    // on.
    void datei(const QString& name) { ASSERT_TRUE(orvtest::DateiSchreiben(pfad(name), "x")); }
    bool da(const QString& name) const { return orvtest::Besteht(pfad(name)); }
};

TEST_F(OrdnerTest, OrdnerlisteMitUndOhneSuche)
{
    gOrdnerBezeichnung[1] = QStringLiteral("Maier GmbH");
    gOrdnerBezeichnung[2] = QStringLiteral("  Huber");
    gOrdnerBezeichnung[150] = QStringLiteral("müller & Co");
    gOrdnerBezeichnung[200] = QStringLiteral("Moser");

    // An empty search gives every folder from 1 to 200, free rows included, so index i holds
    // folder i + 1.
    const auto alle = Ordnerverwaltung::Ordnerliste(QString());
    ASSERT_EQ(alle.size(), 200u);
    EXPECT_EQ(alle[0].nummer, 1);
    EXPECT_EQ(alle[2].bezeichnung, QString());  // a free row
    EXPECT_EQ(alle[199].nummer, 200);

    // The search compares the beginning of the description only: "m" finds Maier, müller and
    // Moser, while the "H" below finds neither "  Huber" nor the H inside "Maier GmbH".
    const auto m = Ordnerverwaltung::Ordnerliste(QStringLiteral("m"));
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].nummer, 1);
    EXPECT_EQ(m[1].nummer, 150);  // in capitals, umlauts included
    EXPECT_EQ(m[2].nummer, 200);
    // Leading blanks are part of the description.
    EXPECT_TRUE(Ordnerverwaltung::Ordnerliste(QStringLiteral("H")).empty());
    // The search text is not trimmed either: its two blanks have to match those before "Huber".
    EXPECT_EQ(Ordnerverwaltung::Ordnerliste(QStringLiteral("  h")).size(), 1u);
    EXPECT_EQ(Ordnerverwaltung::Ordnerliste(QStringLiteral("MÜ")).size(), 1u);

    // Padded to at least two digits; a number of three digits stays as it is.
    EXPECT_EQ(Ordnerverwaltung::Nummerntext(1), QStringLiteral("01"));
    EXPECT_EQ(Ordnerverwaltung::Nummerntext(150), QStringLiteral("150"));
}

// The description is asked first, then the file: a described folder is Vorhanden even without a
// database, an undescribed one goes ahead OhneFrage if Lohn<number>.mdb exists in any mix of
// letters, and otherwise the answer is Fragen.
TEST_F(OrdnerTest, NeuerOrdnerFragtNurOhneDatenbankVon2001)
{
    gOrdnerBezeichnung[4] = QStringLiteral("Vier");
    EXPECT_EQ(Ordnerverwaltung::NeuerOrdnerPruefen(4), Ordnerverwaltung::Neuanlage::Vorhanden);
    EXPECT_EQ(Ordnerverwaltung::NeuerOrdnerPruefen(5), Ordnerverwaltung::Neuanlage::Fragen);
    datei(QStringLiteral("Lohn5.MDB"));
    EXPECT_EQ(Ordnerverwaltung::NeuerOrdnerPruefen(5), Ordnerverwaltung::Neuanlage::OhneFrage);
    datei(QStringLiteral("lohn6.mdb"));
    EXPECT_EQ(Ordnerverwaltung::NeuerOrdnerPruefen(6), Ordnerverwaltung::Neuanlage::OhneFrage);
    // Folder 5's own database of a later year is no reason to skip the question.
    datei(QStringLiteral("LohnE8.mdb"));
    EXPECT_EQ(Ordnerverwaltung::NeuerOrdnerPruefen(8), Ordnerverwaltung::Neuanlage::Fragen);
}

TEST_F(OrdnerTest, BezeichnungAusLeerzeichenBelaesstDieAlte)
{
    gOrdnerBezeichnung[4] = QStringLiteral("Vier");
    EXPECT_FALSE(Ordnerverwaltung::BezeichnungSpeichern(4, QStringLiteral("   "), QStringLiteral("Vier")));
    EXPECT_FALSE(Ordnerverwaltung::BezeichnungSpeichern(4, QStringLiteral("Vier"), QStringLiteral("Vier")));
    // The description "Vier" was set in memory only, so a row that is still empty proves that
    // neither refused call wrote to the database.
    EXPECT_EQ(spalte(4, "Bezeichnung").toString(), QString());
    EXPECT_TRUE(Ordnerverwaltung::BezeichnungSpeichern(4, QStringLiteral("Neu"), QStringLiteral("Vier")));
    EXPECT_EQ(gOrdnerBezeichnung[4], QStringLiteral("Neu"));
    EXPECT_EQ(spalte(4, "Bezeichnung").toString(), QStringLiteral("Neu"));
}

TEST_F(OrdnerTest, LoeschlisteZeigtDatenbankenUndLeertVerwaisteBezeichnungen)
{
    // Folder 1 is the template's (LohnE1.mdb); 2 has a 2001 database in other letters; 3 is
    // described without a database; 250 and a name without number are no folders; 5 is current.
    datei(QStringLiteral("lohn2.MDB"));
    datei(QStringLiteral("LohnE250.mdb"));
    datei(QStringLiteral("LohnEx.mdb"));
    datei(QStringLiteral("LohnE12.mdb"));
    for (int n : {2, 3, 5, 12})
        OrdnerBenutzer::OrdnerBenutzerSchreiben(n, QStringLiteral("Ordner %1").arg(n), OrdnerBenutzer::kUnveraendert,
                                                OrdnerBenutzer::kUnveraendert, OrdnerBenutzer::kUnveraendert, -1);
    // Has to come before the next line, since loading fills the array from the rows and would
    // bring the description of folder 12 back.
    speicherLaden();
    gOrdnerBezeichnung[12].clear();  // a database without description
    // Folder 5 has a description and no database, just like folder 3; being the current folder is
    // all that keeps it from being emptied.
    gOrdner = 5;

    // Filling the list also tidies up: it returns folders 1, 2 and 12 in ascending order and
    // empties the description of folder 3 in memory and in its row.
    const auto zeilen = Ordnerverwaltung::LoeschlisteFuellen();
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].nummer, 1);
    EXPECT_EQ(zeilen[1].nummer, 2);
    EXPECT_EQ(zeilen[1].bezeichnung, QStringLiteral("Ordner 2"));
    EXPECT_EQ(zeilen[2].nummer, 12);
    // The row still says "Ordner 12"; the dashes show that the list takes its text from memory.
    EXPECT_EQ(zeilen[2].bezeichnung, QStringLiteral("---"));
    {
        const orvtest::NamensfalleBeiseite selbst;
        EXPECT_EQ(zeilen[0].datum, QFileInfo(pfad(QStringLiteral("LohnE1.mdb"))).lastModified().toString(QStringLiteral("dd.MM.yyyy")));
    }
    EXPECT_EQ(gOrdnerBezeichnung[3], QString());
    EXPECT_EQ(spalte(3, "Bezeichnung").toString(), QString());
    EXPECT_EQ(gOrdnerBezeichnung[2], QStringLiteral("Ordner 2"));
    // The current folder keeps its description without a database.
    EXPECT_EQ(gOrdnerBezeichnung[5], QStringLiteral("Ordner 5"));
    EXPECT_EQ(spalte(5, "Bezeichnung").toString(), QStringLiteral("Ordner 5"));
}

TEST_F(OrdnerTest, UnlesbaresVerzeichnisLeertNichts)
{
    gOrdnerBezeichnung[3] = QStringLiteral("Drei");
    // A directory that cannot be read shows no databases either. Taken for an empty one, it would
    // cost every folder but the current one its description.
    gArbeitsverzeichnis = pfad(QStringLiteral("gibtesnicht/"));
    EXPECT_TRUE(Ordnerverwaltung::LoeschlisteFuellen().empty());
    EXPECT_EQ(gOrdnerBezeichnung[3], QStringLiteral("Drei"));
}

TEST_F(OrdnerTest, LoeschenEntferntAlleDateienDesOrdners)
{
    const QStringList seine = {
        QStringLiteral("LohnE7.mdb"), QStringLiteral("LohnE7.mdb-journal"), QStringLiteral("LohnE7.Dat"),
        QStringLiteral("Lohn7.mdb"), QStringLiteral("Lohn7.Dat"), QStringLiteral("IntSicherung/E007A.SIC"),
        QStringLiteral("IntSicherung/E007B.SIC"), QStringLiteral("IntSicherung/E007C.SIC"), QStringLiteral("IntSicherung/007A.SIC"),
        QStringLiteral("Kopien/LohnE7.MDB"), QStringLiteral("Kopien/LohnE7.Dat"), QStringLiteral("Kopien/Lohn7.MDB"),
        QStringLiteral("Geb2005_7.Dat"), QStringLiteral("Geb2009_7.Dat"), QStringLiteral("Geb2010_7.Dat"), QStringLiteral("Geb7.Dat")};
    // Numbers that contain a 7 without being 7: a match on the mere beginning "LohnE7" or "Geb7"
    // would take LohnE70.Dat and Geb77.Dat along.
    const QStringList fremde = {QStringLiteral("LohnE17.mdb"), QStringLiteral("LohnE70.Dat"), QStringLiteral("IntSicherung/E017A.SIC"),
                                QStringLiteral("Geb2010_17.Dat"), QStringLiteral("Geb77.Dat"), QStringLiteral("Kopien/LohnE71.MDB")};
    for (const QString& d : seine + fremde)
        datei(d);
    EXPECT_EQ(Ordnerverwaltung::OrdnerDateien(7).size(), seine.size());

    // Row 7 carries both folder 7 and user 7. Deleting the folder may reset the folder's columns
    // only, so the user's name and settings are filled here to be found again afterwards.
    OrdnerBenutzer::OrdnerBenutzerSchreiben(7, QStringLiteral("Sieben"), QStringLiteral("Sepp"), QString(),
                                            QStringLiteral("0101"), -1);
    {
        Datenbank db(gVerbindungAllgemeinDB);
        // Two rows for folder 7 show that all of its entries go, the one for 17 that the number is
        // compared whole.
        for (int ordner : {7, 7, 17})
            db.ausfuehren(QStringLiteral("INSERT INTO \"Datenausgabe\" (\"Ordner\", \"DNName\") VALUES (?, ?)"),
                          {ordner, QStringLiteral("Meldung")});
    }
    // Without this the arrays would not hold the description "Sieben", and finding it empty after
    // the deletion would prove nothing.
    speicherLaden();
    Ordnerverwaltung::OrdnerLoeschen(freigabe(), 7);

    for (const QString& d : seine)
        EXPECT_FALSE(da(d)) << d.toStdString();
    for (const QString& d : fremde)
        EXPECT_TRUE(da(d)) << d.toStdString();
    EXPECT_EQ(spalte(7, "Bezeichnung").toString(), QString());
    EXPECT_EQ(spalte(7, "Benutzer").toString(), OrdnerBenutzer::StandardZugriff());
    EXPECT_EQ(spalte(7, "Diverses").toString(), QStringLiteral("0000"));
    // User 7 stays.
    EXPECT_EQ(spalte(7, "Zuname").toString(), QStringLiteral("Sepp"));
    EXPECT_EQ(spalte(7, "Einstellungen").toString(), QStringLiteral("0101"));
    EXPECT_EQ(gOrdnerBezeichnung[7], QString());
    EXPECT_EQ(gOrdnerZugriff[7], OrdnerBenutzer::StandardZugriff());
    Datenbank db(gVerbindungAllgemeinDB);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Datenausgabe\" WHERE \"Ordner\" = 7")).toInt(), 0);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Datenausgabe\" WHERE \"Ordner\" = 17")).toInt(), 1);
}

// With the working directory's name parted from its handle, the deletion removes the held folder's
// files, not those of the copy at the name; and a link put at "Kopien" or "IntSicherung" refuses it
// before a row or a file goes, naming the link, and leaves what it leads to as it was.
TEST_F(OrdnerTest, LoeschenGehtDurchDenGriff)
{
    for (const char* d : {"LohnE7.mdb", "LohnE7.Dat", "IntSicherung/E007A.SIC", "Kopien/LohnE7.mdb"})
        datei(QString::fromUtf8(d));
    gOrdnerBezeichnung[7] = QStringLiteral("Sieben");
    // Created after the files, so that the held directory and the copy at its name both contain
    // them.
    const orvtest::GetrennterGriff griff(arbeitsverzeichnis());
    // With an empty path the checks below would look for bare relative names and pass without
    // having seen the held directory.
    ASSERT_FALSE(griff.gehalten().isEmpty());
    Ordnerverwaltung::OrdnerLoeschen(freigabe(), 7);
    for (const char* d : {"LohnE7.mdb", "LohnE7.Dat", "IntSicherung/E007A.SIC", "Kopien/LohnE7.mdb"}) {
        EXPECT_FALSE(orvtest::Besteht(griff.gehalten() + QString::fromUtf8(d))) << d;
        orvtest::NamensfalleBeiseite selbst;
        EXPECT_TRUE(da(QString::fromUtf8(d))) << d;
    }
}

TEST_F(OrdnerTest, VerweisImArbeitsverzeichnisVerhindertDasLoeschen)
{
    for (const char* unter : {"Kopien", "IntSicherung"}) {
        SCOPED_TRACE(unter);
        const QString name = QString::fromUtf8(unter);
        const QString privat = pfad(QStringLiteral("privat-") + name);
        ASSERT_TRUE(orvtest::DateiSchreiben(privat + QStringLiteral("/LohnE7.mdb"), "privat"));
        // Equal bytes alone could belong to a rewritten file; the inode number shows that it is
        // still the same one.
        const ino_t nummer = orvtest::Dateinummer(privat + QStringLiteral("/LohnE7.mdb"));
        datei(QStringLiteral("LohnE7.mdb"));
        gOrdnerBezeichnung[7] = QStringLiteral("Sieben");
        // The hold is taken while the subdirectory is still a real one; the link appears only
        // afterwards.
        ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(arbeitsverzeichnis()));
        {
            orvtest::NamensfalleBeiseite nachbar;
            // symlink fails on an existing name, so the real directory has to go first.
            QDir(pfad(name)).removeRecursively();
            ASSERT_EQ(::symlink(QFile::encodeName(privat).constData(), QFile::encodeName(pfad(name)).constData()), 0);
        }
        try {
            Ordnerverwaltung::OrdnerLoeschen(freigabe(), 7);
            // Not FAIL, which would return from the test with the hold still taken and the link in
            // place.
            ADD_FAILURE() << "gelöscht";
        } catch (const OrvMeldung& m) {
            // The message has to name the link, not its target: the path ending in "privat-Kopien"
            // does not contain the full path of "Kopien".
            EXPECT_TRUE(m.text().contains(pfad(name))) << m.text().toStdString();
        }
        Ortsrechte::ArbeitsverzeichnisLoslassen();
        EXPECT_EQ(orvtest::Dateiinhalt(privat + QStringLiteral("/LohnE7.mdb")), QByteArray("privat"));
        EXPECT_EQ(orvtest::Dateinummer(privat + QStringLiteral("/LohnE7.mdb")), nummer);
        // This file lies outside the linked subdirectory, so its survival shows that the refusal
        // comes before the first removal.
        EXPECT_TRUE(da(QStringLiteral("LohnE7.mdb")));
        EXPECT_EQ(gOrdnerBezeichnung[7], QStringLiteral("Sieben"));
        // Puts a real directory back, so that in the second round "IntSicherung" is the only link
        // that can cause the refusal.
        orvtest::Entfernen(pfad(name));
        ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(name)));
    }
}

TEST_F(OrdnerTest, LoeschenDesAktuellenOrdners)
{
    // The current folder can be deleted; closing the window moves to another (Anmeldung).
    gOrdner = 1;
    Ordnerverwaltung::OrdnerLoeschen(freigabe(), 1);
    EXPECT_FALSE(da(QStringLiteral("LohnE1.mdb")));
    EXPECT_EQ(gOrdnerBezeichnung[1], QString());
    // Folder 1 had the only database, so nothing is left to list.
    EXPECT_TRUE(Ordnerverwaltung::LoeschlisteFuellen().empty());
}

TEST_F(OrdnerTest, EineAndereStationImOrdnerVerhindertDasLoeschen)
{
    orvtest::Sperrbeobachter::andereStation(1);
    try {
        Ordnerverwaltung::OrdnerLoeschen(freigabe(), 1);
        FAIL() << "deleted";
    } catch (const OrvMeldung& m) {
        EXPECT_EQ(m.text(), QStringLiteral("Ersuchen Sie zuerst die Mitanwender, den vorliegenden Ordner zu verlassen!"));
    }
    // File and description are both still there: the other station is noticed before anything is
    // deleted.
    EXPECT_TRUE(da(QStringLiteral("LohnE1.mdb")));
    EXPECT_FALSE(gOrdnerBezeichnung[1].isEmpty());
}

TEST_F(OrdnerTest, ListeZeigtEineNummerUeber200Nicht)
{
    datei(QStringLiteral("LohnE201.mdb"));
    // The highest number allowed, in capitals: together with folder 1 it makes two lines, while
    // 201 is passed over.
    datei(QStringLiteral("LOHNE200.MDB"));
    const auto zeilen = Ordnerverwaltung::LoeschlisteFuellen();
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[1].nummer, 200);
}

} // namespace
