// The firm's bank lines: the display rule, line 1 from the older single account, the store of one
// line under the folder's lock (only its field changes, the older columns are emptied), and the
// XML fragment of the company data.
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Firmenbanken.h"
#include "platform/Fehler.h"

#include <gtest/gtest.h>

using namespace Firmenbanken;

namespace {

// One display case; the name becomes the suffix of the generated test, so it has to be unique and
// may hold only letters, digits and underscores.
struct Anzeigefall {
    const char* name;
    const char* zeile;
    const char* teile;  // the five parts joined by "|"
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct; a
// failure then prints the case name instead of raw bytes.
void PrintTo(const Anzeigefall& f, std::ostream* os) { *os << f.name; }
class Anzeigeregel : public ::testing::TestWithParam<Anzeigefall> {};

// Joining with a bar also checks the number of parts: five parts always give four bars, however
// few TABs the stored line has.
TEST_P(Anzeigeregel, FreieZeilenSindLeer)
{
    EXPECT_EQ(Zeilenteile(QString::fromUtf8(GetParam().zeile)).join(u'|'), QString::fromUtf8(GetParam().teile));
}

// A name followed by four TABs is not shown in every case: "Ü" (five characters) keeps its name,
// "AB" (six) reads as free. The last case has only three TABs, so its missing fifth part must come
// back as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Anzeigeregel,
    ::testing::Values(
        Anzeigefall{"Leer", "", "||||"},
        Anzeigefall{"VierTabs", "\t\t\t\t", "||||"},
        // an empty line 1 without an older account: TAB "0" TAB TAB, four characters
        Anzeigefall{"OhneAltesKonto", "\t0\t\t", "||||"},
        Anzeigefall{"NurUe", "Ü\t\t\t\t", "Ü||||"},
        Anzeigefall{"ZweiBuchstaben", "AB\t\t\t\t", "||||"},
        Anzeigefall{"Vollstaendig", "Sparkasse\t20815\t12345678901\tATSPARDATEDI\tFirma", "Sparkasse|20815|12345678901|ATSPARDATEDI|Firma"},
        Anzeigefall{"AusAltemKonto", "Sparkasse\t20815\t00012345678\t", "Sparkasse|20815|00012345678||"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Firmenbanken, ZeileEinsAusDemAltenKonto)
{
    QStringList f = DiversesFelder(QString(), QStringLiteral("Sparkasse"), 20815, QStringLiteral("00012345678"));
    ASSERT_EQ(f.size(), 21);
    EXPECT_EQ(f[4], QStringLiteral("Sparkasse\t20815\t00012345678\t"));
    f = DiversesFelder(QStringLiteral("ATSPARDATEDI#"), QStringLiteral("Sparkasse"), 20815, QStringLiteral("1"));
    EXPECT_EQ(f[4], QStringLiteral("Sparkasse\t20815\t1\tATSPARDATEDI")) << "field 0 is the older identifier";
    // A bank code of 0 is written out as "0", which gives the four-character line that the display
    // rule above must read as free.
    EXPECT_EQ(DiversesFelder(QString(), QString(), 0, QString())[4], QStringLiteral("\t0\t\t"));
    EXPECT_EQ(DiversesFelder(QStringLiteral("a#b#c#d#Ü\t\t\t\t#"), QStringLiteral("Alt"), 20815, QString())[4],
              QStringLiteral("Ü\t\t\t\t")) << "a stored line 1 wins";
    // 21 separators for 21 fields: the joined text ends with a separator after the last field too.
    EXPECT_EQ(FelderVerbinden(f).count(u'#'), 21);
}

TEST(Firmenbanken, BankleitzahlPruefungUndBezeichnung)
{
    // The cases fit a numeric reading: "0100" counts as 100 and is refused despite its length,
    // while empty, "0" and "00" stand for no bank code and pass.
    for (const char* falsch : {"1", "99", "9999", "0100"})
        EXPECT_TRUE(BLZUnrichtig(QString::fromLatin1(falsch))) << falsch;
    for (const char* gut : {"", "0", "00", "10000", "76030"})
        EXPECT_FALSE(BLZUnrichtig(QString::fromLatin1(gut))) << gut;
    EXPECT_EQ(Bezeichnung({QStringLiteral("Sparkasse"), "20815", "123", {}, {}}), QStringLiteral("Sparkasse, Kto. 123"));
    EXPECT_EQ(Bezeichnung({}), QStringLiteral("Bank nicht ausgewählt"));
}

TEST(Firmenbanken, XmlFragmentDerBenanntenZeilenMaskiert)
{
    // The middle line has no name and must leave nothing in the fragment, not even empty elements.
    const std::array<QStringList, 3> zeilen = {
        QStringList{QStringLiteral("Bank & Co"), "20815", "123", "ATX", "Firma <A>"},
        QStringList{"", "", "", "", ""},
        QStringList{QStringLiteral("Zweite"), "11000", "456", "ATBAA", "F"},
    };
    const QString x = BankenFuerXml(zeilen);
    const QStringList l = x.split(QStringLiteral("\r\n"));
    // Two named lines with five elements each make ten; the split adds an empty piece after the
    // last CR LF, hence 11.
    ASSERT_EQ(l.size(), 11) << "ten lines, each ending with CR LF";
    EXPECT_EQ(l[0], QStringLiteral("<Name_Der_Bank>Bank &amp; Co</Name_Der_Bank>"));
    EXPECT_EQ(l[1], QStringLiteral("<BLZ>20815</BLZ>"));
    EXPECT_EQ(l[2], QStringLiteral("<Kontonummer>123</Kontonummer>"));
    EXPECT_EQ(l[3], QStringLiteral("<Kennung>ATX</Kennung>"));
    EXPECT_EQ(l[4], QStringLiteral("<Absenderkennung>Firma &lt;A&gt;</Absenderkennung>"));
    EXPECT_EQ(l[5], QStringLiteral("<Name_Der_Bank>Zweite</Name_Der_Bank>"));
    EXPECT_EQ(BankenFuerXml({QStringList{}, QStringList{}, QStringList{}}), QString());
}

// Gives each test a firm 1 whose account stands only in the older columns, with the same values in
// the database row and in the global arrays.
class BankzeileSpeichern : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Bank\" = ?, \"BLZ\" = ?, \"Kontonummer\" = ?, \"Diverses\" = ? "
                                     "WHERE \"ID\" = 1"),
                      {QStringLiteral("Sparkasse"), 20815, QStringLiteral("00012345678"), QString()});
        // The globals outlive a single test, so they are set again here to match the row just
        // written.
        gFirmaBank[1] = QStringLiteral("Sparkasse");
        gFirmaBLZ[1] = 20815;
        gFirmaKontonummer[1] = QStringLiteral("00012345678");
        gFirmaDiverses[1].clear();
    }
    void TearDown() override
    {
        // The refusal is a static switch; left on, it would make saves in later tests fail.
        orvtest::Sperrbeobachter::verweigern(false);
        OrvTest::TearDown();
    }
    // Reads the row afresh from the database, so the tests compare what was stored and not the
    // globals. A missing row gives an empty list, which matches no expected row.
    static QVariantList zeile()
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QStringLiteral("SELECT \"Bank\", \"BLZ\", \"Kontonummer\", \"Diverses\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 1"));
        q.ausfuehren();
        if (!q.naechste())
            return {};
        return {q.wert(0).toString(), q.wert(1).toInt(), q.wert(2).toString(), q.wert(3).toString()};
    }
};

TEST_F(BankzeileSpeichern, ZeileZweiLeerDasAlteKontoWirdZeileEins)
{
    orvtest::Sperrbeobachter s;
    s.merken();
    const QString text = ZeileSpeichern(1, 2, {"", "", "", "", ""});
    EXPECT_EQ(text.count(u'#'), 21);
    const QStringList f = text.split(u'#');
    EXPECT_EQ(f[4], QStringLiteral("Sparkasse\t20815\t00012345678\t")) << "the older account kept as line 1";
    EXPECT_EQ(f[5], QStringLiteral("\t\t\t\t"));
    // The older columns are emptied in the same save that moves their account to field 4;
    // otherwise it would be lost or kept twice.
    EXPECT_EQ(zeile(), (QVariantList{QString(), 0, QString(), text}));
    EXPECT_EQ(gFirmaDiverses[1], text);
    EXPECT_EQ(gFirmaBank[1], QString());
    EXPECT_EQ(Bankzeilen(1)[0].join(u'|'), QStringLiteral("Sparkasse|20815|00012345678||"));
    EXPECT_EQ(Bankzeilen(1)[1].join(u'|'), QStringLiteral("||||")) << "four TABs read as a free line";
    EXPECT_EQ(s.gesperrt(), 1);
    EXPECT_EQ(s.freigegeben(), 1);
    EXPECT_EQ(s.firmendatenGemeldet(), 1);
}

TEST_F(BankzeileSpeichern, AndereFelderEinesAnderenGeraetsBleiben)
{
    // Another station wrote the file counter (fields 2 and 3) after this one read the firm.
    Datenbank db(gVerbindungOrdnerDB);
    // Only the row changes here; the global text stays empty from SetUp. The expected fields can
    // therefore only appear if the save reads the row again before replacing its own field.
    db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Diverses\" = ? WHERE \"ID\" = 1"),
                  {QStringLiteral("ATX#x#3#40250#Alt\t20815\t1\t\t#####################")});
    const QString text = ZeileSpeichern(1, 3, {QStringLiteral("Neu"), "11000", "55", "ATBAA", "Firma"});
    const QStringList f = text.split(u'#');
    EXPECT_EQ(f.mid(0, 5), (QStringList{"ATX", "x", "3", "40250", "Alt\t20815\t1\t\t"}));
    EXPECT_EQ(f[6], QStringLiteral("Neu\t11000\t55\tATBAA\tFirma"));
    EXPECT_EQ(text.count(u'#'), 21) << "fields above 20 are not kept";
}

TEST_F(BankzeileSpeichern, VerweigerteSperreAendertNichts)
{
    // Taken before the attempt, so the comparison covers all four columns.
    const QVariantList vorher = zeile();
    orvtest::Sperrbeobachter::verweigern(true);
    EXPECT_THROW(ZeileSpeichern(1, 1, {"Neu", "11000", "55", "", ""}), OrvMeldung);
    EXPECT_EQ(zeile(), vorher);
    // The globals must stay as they were too, so a save may touch them only once it has the lock.
    EXPECT_EQ(gFirmaDiverses[1], QString());
    EXPECT_EQ(gFirmaBank[1], QStringLiteral("Sparkasse"));
}

} // namespace
