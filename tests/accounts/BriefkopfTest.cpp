// The firm's letterhead: shown only when longer than 10 characters, stored with one bound UPDATE
// and read back by the firm-data load, refused outside the firms 1 to 20, and a database error that
// leaves table and memory as they were.
#include "OrvTest.h"

#include "accounts/Briefkopf.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "Testdatenbanken.h"

#include <gtest/gtest.h>

namespace {

// The literals hold UTF-8 bytes, and the "ß" in "Hauptstraße" is two of them. Decoding them as
// UTF-8 gives one character, so lengths and comparisons match what is stored.
QString U(const char* s) { return QString::fromUtf8(s); }

class BriefkopfTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        // The base goes first because the databases are created in the directory that
        // arbeitsverzeichnis() names.
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
    // Reads the column with its own query instead of gFirmaBriefkopf, so a test can tell what the
    // table holds from what memory holds.
    QString gespeichert(int betrieb)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(U("SELECT \"Briefkopf\" FROM \"Firmenstammdaten\" WHERE \"ID\" = ?"), {betrieb}).toString();
    }
};

TEST_F(BriefkopfTest, ZehnZeichenZaehlenAlsKeiner_ElfWerdenGezeigt)
{
    // The two texts sit on either side of the limit: 10 characters show as empty text, 11 come
    // back whole.
    gFirmaBriefkopf[1] = U("0123456789");
    gFirmaBriefkopf[2] = U("0123456789A");
    EXPECT_EQ(Briefkopf::Anzeigen(1), U(""));
    EXPECT_EQ(Briefkopf::Anzeigen(2), U("0123456789A"));
    EXPECT_EQ(Briefkopf::Anzeigen(22), U(""));
}

TEST_F(BriefkopfTest, GespeichertUndNeuGeladen)
{
    const QString rtf = U("{\\rtf1 \\pard\\qc\\b Orv GmbH.\\b0\\par Hauptstraße 1}");
    ASSERT_TRUE(Briefkopf::Speichern(1, rtf));
    EXPECT_EQ(gFirmaBriefkopf[1], rtf);
    EXPECT_EQ(gespeichert(1), rtf);
    // With memory emptied, the last comparison passes only if the load fills it from the table.
    gFirmaBriefkopf[1].clear();
    {
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }
    EXPECT_EQ(Briefkopf::Anzeigen(1), rtf);
}

TEST_F(BriefkopfTest, NurBetriebe1Bis20)
{
    const QString vorher = gespeichert(1);
    // 0 and 21 are the direct neighbours of the accepted range 1 to 20.
    EXPECT_FALSE(Briefkopf::Speichern(0, U("Briefkopf des Unternehmens")));
    EXPECT_FALSE(Briefkopf::Speichern(21, U("Briefkopf des Unternehmens")));
    EXPECT_EQ(gespeichert(1), vorher);
    EXPECT_EQ(gFirmaBriefkopf[0], U(""));
}

TEST_F(BriefkopfTest, DatenbankfehlerAendertNichts)
{
    gFirmaBriefkopf[1] = U("alter Briefkopf");
    const QString vorher = gespeichert(1);
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The trigger aborts the UPDATE inside SQLite, so Speichern meets a real statement error,
        // which must reach the caller as DatenbankFehler.
        db.ausfuehren(U("CREATE TRIGGER kein_briefkopf BEFORE UPDATE ON \"Firmenstammdaten\" "
                        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    }
    EXPECT_THROW(Briefkopf::Speichern(1, U("neuer Briefkopf, lang genug")), DatenbankFehler);
    // Memory may change only after the UPDATE has succeeded. Otherwise the program would go on
    // showing a letterhead that the table does not hold.
    EXPECT_EQ(gFirmaBriefkopf[1], U("alter Briefkopf"));
    EXPECT_EQ(gespeichert(1), vorher);
}

} // namespace
