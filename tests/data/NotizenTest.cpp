// The notes of a folder in rows 1 to 10 of the firm table: what is stored and how it reads back.
#include "Testdatenbanken.h"
#include "DatenTestHilfen.h"

#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"

using namespace datentest;

namespace {

// Checks the notes in both directions against databases created anew for folder 7 of 2010 before
// each test. Saving goes through NotizSpeichern and is verified column by column with zeile;
// loading starts from rows changed by plain UPDATEs, after which NotizenLaden fills gNotizen and
// gNotizenBeschriftung, where row ID n lands at index n - 1.
class NotizenTest : public DatenTest {
protected:
    void SetUp() override
    {
        DatenTest::SetUp();
        m_pfad = basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 7, 2010);
    }
    QVariant zeile(Datenbank& db, int id, const char* spalte)
    {
        // A bound parameter can stand only for a value, so the column name goes into the SQL text
        // and just the ID is bound.
        return db.wert(QStringLiteral("SELECT %1 FROM \"Firmenstammdaten\" WHERE \"ID\" = ?").arg(Bezeichner(QString::fromUtf8(spalte))),
                       {id});
    }
    QString m_pfad;
};

} // namespace

TEST_F(NotizenTest, AnEmptyNoteIsStoredAsZeroAndTheCaptionAsLongAsItsColumn)
{
    Datenbank db(m_pfad);
    basFirmenstammdaten::NotizSpeichern(db, 3, QString(), QStringLiteral("Abrechnungen"));
    basFirmenstammdaten::NotizSpeichern(db, 10, QStringLiteral("{\\rtf1 zehn\\par}"), QString());
    EXPECT_EQ(zeile(db, 3, "Notizen").toString(), QStringLiteral("0"));
    // The twelve characters of "Abrechnungen" are cut to ten rather than refused.
    EXPECT_EQ(zeile(db, 3, "BeschriftungNotizen").toString(), QStringLiteral("Abrechnung"));
    EXPECT_EQ(zeile(db, 10, "Notizen").toString(), QStringLiteral("{\\rtf1 zehn\\par}"));
    EXPECT_EQ(zeile(db, 10, "BeschriftungNotizen").toString(), QString());
    EXPECT_EQ(zeile(db, 11, "BeschriftungNotizen").toString(), QStringLiteral("11"));  // not a tab of the window
    EXPECT_THROW(basFirmenstammdaten::NotizSpeichern(db, 11, QStringLiteral("x"), QString()), OrvFehler);
    EXPECT_THROW(basFirmenstammdaten::NotizSpeichern(db, 0, QStringLiteral("x"), QString()), OrvFehler);
    // ID 4 lies within the accepted range, so the exception below comes from the missing row:
    // saving does not create one.
    db.ausfuehren(QStringLiteral("DELETE FROM \"Firmenstammdaten\" WHERE \"ID\" = 4"));
    EXPECT_THROW(basFirmenstammdaten::NotizSpeichern(db, 4, QStringLiteral("x"), QString()), OrvFehler);
}

TEST_F(NotizenTest, ReadingTakesRowsOneToTenAsTheFirmLoaderDoes)
{
    Datenbank db(m_pfad);
    db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Notizen\" = 'x', \"BeschriftungNotizen\" = NULL WHERE \"ID\" = 2"));
    db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Notizen\" = 'xy' WHERE \"ID\" = 5"));
    db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Notizen\" = 'elf' WHERE \"ID\" = 11"));
    // Both entries are preset so that the load shows: index 1 must lose its old text, index 10
    // must keep it.
    gNotizen[10] = QStringLiteral("bleibt");
    gNotizen[1] = QStringLiteral("alt");
    basFirmenstammdaten::NotizenLaden(db);
    EXPECT_EQ(gNotizen[0], QString());                         // "0": empty
    EXPECT_EQ(gNotizenBeschriftung[0], QStringLiteral("Allgemein"));
    EXPECT_EQ(gNotizen[1], QString());                         // one character: empty
    EXPECT_EQ(gNotizenBeschriftung[1], QString());             // Null: empty
    // Together with the single "x" in row 2 this pins the boundary: two characters already count
    // as a note.
    EXPECT_EQ(gNotizen[4], QStringLiteral("xy"));
    EXPECT_EQ(gNotizenBeschriftung[9], QStringLiteral("10"));
    EXPECT_EQ(gNotizen[10], QStringLiteral("bleibt"));         // row 11 is not read
}
