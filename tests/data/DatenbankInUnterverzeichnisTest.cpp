// A database in a directory under the held working directory ("Kopien/LohnE1.mdb", the trial copy)
// is reached through the handle kept for that directory. SQLite opens its journal by the database's
// path as long as the database is open: however many directories are walked meanwhile, the journal
// of a later write lies beside the database, and the write lands in it.
#include "Namensfalle.h"
#include "OrvTest.h"

#include "data/Datenbank.h"
#include "platform/Ortsrechte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DatenbankInUnterverzeichnis, JournalBleibtNebenDerDatenbank)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString w = dir.path() + QStringLiteral("/W/");
    ASSERT_TRUE(QDir().mkpath(w + QStringLiteral("Kopien")));
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(QDir().mkpath(w + QStringLiteral("d%1").arg(i)));
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(w));
    struct Loslassen {
        ~Loslassen() { Ortsrechte::ArbeitsverzeichnisLoslassen(); }
    } loslassen;

    const QString datei = w + QStringLiteral("Kopien/LohnE1.mdb");
    {
        Datenbank db(datei, Datenbank::Modus::Neu);
        db.ausfuehren(QStringLiteral("CREATE TABLE Werte (Wert INTEGER)"));
        // The clerk opens every directory of the tree while the copy stays open.
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(Ortsrechte::UnterverzeichnisAblehnung(w + QStringLiteral("d%1").arg(i)).isEmpty()) << i;
        Transaktion t(db);
        db.ausfuehren(QStringLiteral("INSERT INTO Werte VALUES (42)"));
        {
            orvtest::NamensfalleBeiseite nachsehen;
            EXPECT_TRUE(QFile::exists(datei + QStringLiteral("-journal")));
            for (int i = 0; i < 300; ++i)
                ASSERT_TRUE(QDir(w + QStringLiteral("d%1").arg(i)).isEmpty()) << "d" << i;
        }
        t.bestaetigen();
    }
    Datenbank db(datei);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT Wert FROM Werte")).toInt(), 42);
}

} // namespace
