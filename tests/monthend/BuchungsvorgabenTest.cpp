// The voucher's folder settings and masks on a fresh folder database: the option positions of row 1,
// the five cost-centre accounts (codec, check, store), the mask load and the example's take-over,
// each write under the folder's lock in one transaction.
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/Buchungsmaske.h"
#include "monthend/Buchungsvorgaben.h"
#include "platform/Fehler.h"

#include <gtest/gtest.h>

using namespace Buchungsvorgaben;

namespace {

// Gives each test newly created databases and the lock observer `sperre`. The tests check a
// setting in two places, row 1 of Firmenstammdaten and the in-memory copy gFirmenEinstellungen[1],
// because a save has to keep the two equal.
class BuchungsvorgabenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        // The tests read the row with ID 1 and element 1 of the in-memory settings, so firm 1 has
        // to be the current one before a save runs.
        gBetrieb = 1;
    }
    // Reads the column through a connection of its own and bypasses gFirmenEinstellungen, so a
    // test sees what was really stored and not what memory holds.
    QString einstellungen()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT Einstellungen FROM Firmenstammdaten WHERE ID = 1")).toString();
    }
    orvtest::Sperrbeobachter sperre;
};

TEST_F(BuchungsvorgabenTest, KostenstellenTextCodec)
{
    KostenstellenPaare p{};
    p[0] = {QStringLiteral("4000"), QStringLiteral("20")};
    p[1] = {QStringLiteral("4010"), QStringLiteral("10")};
    // Each pair is written as account, "+", rate and a closing "#", the fifth included. The three
    // pairs left empty therefore still give "+#" each, and the text has five "#" in every case.
    EXPECT_EQ(KostenstellenText(p), QStringLiteral("4000+20#4010+10#+#+#+#"));
    EXPECT_EQ(KostenstellenText({}), QStringLiteral("+#+#+#+#+#"));
    EXPECT_EQ(KostenstellenAusText(QStringLiteral("4000+20#4010+10#+#+#+#")), p);
    EXPECT_EQ(KostenstellenAusText(QString()), KostenstellenPaare{});
    EXPECT_EQ(KostenstellenAusText(QStringLiteral("4000+20")), KostenstellenPaare{});  // no "#"
    // Fewer than five entries are read as far as they go.
    const KostenstellenPaare kurz = KostenstellenAusText(QStringLiteral("4000+20#4010"));
    // The second piece "4010" has no "+", so it becomes an empty pair and not an account without a
    // rate. The first piece is still read.
    EXPECT_EQ(kurz[0], p[0]);
    EXPECT_EQ(kurz[1], KostenstellenPaar{});
}

TEST_F(BuchungsvorgabenTest, KostenstellenPruefung)
{
    KostenstellenPaare p{};
    p[1].konto = QStringLiteral("4000");  // pair 2: account without rate
    p[3].satz = QStringLiteral("20");     // pair 4: rate without account
    Pruefung r = KostenstellenPruefen(p);
    // The check ends at the first faulty pair: pair 2 is reported although pair 4 is wrong too.
    // `paar` counts from 1, so index 1 gives 2.
    EXPECT_EQ(r.fehler, PaarFehler::KontoOhneSatz);
    EXPECT_EQ(r.paar, 2);
    EXPECT_EQ(PruefungsText(r.fehler), QStringLiteral("Sie haben ein Konto ohne dazugehörigen Steuersatz erfasst!"));
    KostenstellenPaare q{};
    q[2].satz = QStringLiteral("10");
    q[4].satz = QStringLiteral("20");
    r = KostenstellenPruefen(q);
    EXPECT_EQ(r.fehler, PaarFehler::SatzOhneKonto);
    EXPECT_EQ(r.paar, 3);
    EXPECT_EQ(KostenstellenPruefen({}).fehler, PaarFehler::Keiner);
}

TEST_F(BuchungsvorgabenTest, KostenstellenTextUnterDerSperreGespeichert)
{
    // Sets the starting point for the counts below. The read that follows the save is counted as
    // well, so a result of 1 also shows that reading takes no lock.
    sperre.merken();
    KostenstellenTextSpeichern(QStringLiteral("4000+20#+#+#+#+#"));
    EXPECT_EQ(KostenstellenTextLesen(), QStringLiteral("4000+20#+#+#+#+#"));
    EXPECT_EQ(sperre.gesperrt(), 1);
    EXPECT_EQ(sperre.freigegeben(), 1);

    // The refusal is a static switch and not tied to this test's observer, so it has to be turned
    // off again. EXPECT_THROW lets the test run on to that line even when nothing is thrown.
    orvtest::Sperrbeobachter::verweigern(true);
    EXPECT_THROW(KostenstellenTextSpeichern(QStringLiteral("+#+#+#+#+#")), OrvMeldung);
    orvtest::Sperrbeobachter::verweigern(false);
    EXPECT_EQ(KostenstellenTextLesen(), QStringLiteral("4000+20#+#+#+#+#"));
}

TEST_F(BuchungsvorgabenTest, EinstellungAufKurzemTextWirdAufgefuellt)
{
    {
        // The inner block ends this connection before EinstellungSpeichern does its own work on
        // the same row.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE Firmenstammdaten SET Einstellungen = '01' WHERE ID = 1"));
    }
    gFirmenEinstellungen[1] = QStringLiteral("01");
    sperre.merken();
    // The option position is an index from 0. Position 68 needs 69 characters: the two present
    // ("01"), 66 zeros as filling and the "1" itself.
    EinstellungSpeichern(kStelleKostenstellenGesamt, 1);
    const QString t = einstellungen();
    // Has to be an ASSERT, since at(68) below would read past the end of a shorter text.
    ASSERT_EQ(t.size(), 69);
    EXPECT_EQ(t.left(2), QStringLiteral("01"));
    EXPECT_EQ(t.at(68), u'1');
    EXPECT_EQ(t.mid(2, 66), QString(66, u'0'));
    EXPECT_EQ(gFirmenEinstellungen[1], t);
    EXPECT_EQ(sperre.gesperrt(), 1);
    EXPECT_EQ(sperre.freigegeben(), 1);
    // Sets position 35 and then clears position 68. Both results must be in the stored text, so
    // the second save may not write back an older state of the first.
    EinstellungSpeichern(kStelleZweiterBeleg, 1);
    EinstellungSpeichern(kStelleKostenstellenGesamt, 0);
    EXPECT_EQ(einstellungen().at(35), u'1');
    EXPECT_EQ(einstellungen().at(68), u'0');
}

TEST_F(BuchungsvorgabenTest, EinstellungOhneSperreBleibtUnveraendert)
{
    const QString vorher = einstellungen();
    const QString imSpeicher = gFirmenEinstellungen[1];
    orvtest::Sperrbeobachter::verweigern(true);
    // Asks for the opposite of the stored value, so a write that went through despite the refused
    // lock would show in the comparison.
    EXPECT_THROW(EinstellungSpeichern(kStelleEineKostenstelle, vorher.at(65) == u'1' ? 0 : 1), OrvMeldung);
    orvtest::Sperrbeobachter::verweigern(false);
    EXPECT_EQ(einstellungen(), vorher);
    // Memory may change only when the database did, otherwise the program would go on with an
    // option that was not saved.
    EXPECT_EQ(gFirmenEinstellungen[1], imSpeicher);
}

TEST_F(BuchungsvorgabenTest, LeereMaskeUndBeispielUebernahme)
{
    Datenbank db(gVerbindungOrdnerDB);
    Buchungsmaske::Maske m = Buchungsmaske::BuchungsmaskeLaden(db, false);
    // The new folder's 300 rows are empty: lines are read (all without text), the levies have no accounts.
    EXPECT_EQ(m.zeilen.size(), 79u);
    EXPECT_TRUE(std::none_of(m.zeilen.begin(), m.zeilen.end(), Buchungsmaske::ZeileZaehlt));
    EXPECT_EQ(m.abgaben, Buchungsmaske::Abgabekonten{});

    // Fills two rows that the example does not use. If the take-over left either of them standing,
    // the count of 13 below would be too high.
    db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Buchungstext = 'X', Kontonummer = 1 WHERE ID IN (150, 299)"));
    sperre.merken();
    Buchungsmaske::BeispielBuchungsgrundlageSchreiben();
    EXPECT_EQ(sperre.gesperrt(), 1);
    EXPECT_EQ(sperre.freigegeben(), 1);
    m = Buchungsmaske::BuchungsmaskeLaden(db, false);
    ASSERT_GE(m.zeilen.size(), 6u);
    EXPECT_EQ(m.zeilen[0], (Buchungsmaske::Maskenzeile{1, QStringLiteral("Löhne und Gehälter"), QStringLiteral("6000"),
                                                        QStringLiteral("S"), QStringLiteral("100,101,102,114,115,118")}));
    EXPECT_EQ(m.zeilen[4], (Buchungsmaske::Maskenzeile{5, QStringLiteral("Verbindl. Gewerksch."), QStringLiteral("3680"),
                                                        QStringLiteral("H"), QStringLiteral("204")}));
    EXPECT_TRUE(Buchungsmaske::IstNettozeile(m.zeilen[5]));
    EXPECT_EQ(m.abgaben.soll[0], QStringLiteral("6610"));
    EXPECT_EQ(m.abgaben.haben[0], QStringLiteral("3640"));
    // An unused levy leaves a gap and the later ones do not move up: index 3 is empty while index
    // 7 is filled.
    EXPECT_EQ(m.abgaben.soll[3], QString());
    EXPECT_EQ(m.abgaben.soll[7], QStringLiteral("6680"));
    // Every other row was emptied, the workers' mask included.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Buchungsgrundlage WHERE Kontonummer <> 0 OR Buchungstext <> ''")).toInt(), 13);
    // Five empty fields joined by "#" give four separators.
    EXPECT_EQ(Buchungsmaske::BeispielGespeichert(150), QStringLiteral("####"));
}

TEST_F(BuchungsvorgabenTest, AbgabezeileOhneKontonummerHatKeineKonten)
{
    Datenbank db(gVerbindungOrdnerDB);
    // A levy row keeps its debit account in Kontonummer and its credit account in Buchungstext. In
    // this mask the levy's index is the ID less 180, so row 180 is levy 0 and row 182 is levy 2.
    db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Buchungstext = '3640', Kontonummer = 0 WHERE ID = 180"));
    db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Buchungstext = '3650123', Kontonummer = 6620 WHERE ID = 182"));
    const Buchungsmaske::Maske m = Buchungsmaske::BuchungsmaskeLaden(db, true);
    EXPECT_EQ(m.abgaben.soll[0], QString());
    // The text '3640' is still in the row, but a Kontonummer of 0 makes the whole row count as
    // unused.
    EXPECT_EQ(m.abgaben.haben[0], QString());
    EXPECT_EQ(m.abgaben.soll[2], QStringLiteral("6620"));
    EXPECT_EQ(m.abgaben.haben[2], QStringLiteral("365012"));  // the first six characters
}

} // namespace
