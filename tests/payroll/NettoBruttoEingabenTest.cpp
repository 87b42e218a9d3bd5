// The stored entries of the net-to-gross window: the text of a full set (golden), reading back,
// the short and the incomplete text, a "#" in the name, and the row in the folder database written
// under the folder's lock (a refused lock leaves the row as it was).
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"
#include "Golden.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "payroll/NettoBruttoEingaben.h"
#include "platform/Fehler.h"

using namespace NettoBruttoEingaben;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

Felder vollerSatz()
{
    Felder f;
    f.angestellte = true;
    f.KU = true;
    f.WB = false;
    f.schlechtwetter = true;
    f.sachbezugSV = U("100,00");
    f.sachbezugLohnsteuer = U("50,50");
    f.steuern = true;
    f.pendlerfreibetrag = U("113,00");
    f.freibetragsbescheid = U("12,34");
    f.lohnarten = {U("1.000,00"), U("2,00"), U("3,00"), U("4,00")};
    f.ueberstunden = {U("5,00"), U("1,50"), U("2,00"), U("3,00"), U("4,00")};
    f.arbeitszeit = U("173,00");
    f.prozentMehrarbeit = U("25,00");
    f.mehrarbeit = U("6,00");
    f.netto = U("1.500,00");
    f.dn = U("Maria Mustermann");
    f.kinder = U("2");
    return f;
}

class NettoBruttoEingabenTest : public orvtest::OrvTest {};

TEST_F(NettoBruttoEingabenTest, VollerSatzAlsText)
{
    const QString text = Verbinden(vollerSatz());
    EXPECT_TRUE(orvtest::WieErwartet(text.toUtf8(), QStringLiteral("NettoBruttoEingaben.txt")));
    // 31 fields, each followed by "#": fields 24 to 30 empty, eight "#" after field 23
    EXPECT_EQ(text.count(QLatin1Char('#')), 31);
    EXPECT_TRUE(text.endsWith(U("#2########")));
    // amounts and hours as whole hundredths
    EXPECT_TRUE(text.startsWith(U("1#1#0#1#10000#5050#1#11300#1234#100000#200#300#400#500#150#200#300#400#17300#2500#600#150000#")));
}

TEST_F(NettoBruttoEingabenTest, ZurueckGelesenGleich)
{
    const Felder f = vollerSatz();
    const std::optional<Felder> g = Zerlegen(Verbinden(f));
    ASSERT_TRUE(g);
    EXPECT_EQ(*g, f);
    // the design defaults written and read back (empty amounts stay empty)
    const std::optional<Felder> d = Zerlegen(Verbinden(Felder{}));
    ASSERT_TRUE(d);
    EXPECT_EQ(*d, Felder{});
}

TEST_F(NettoBruttoEingabenTest, KurzerTextLaesstDieVorgaben)
{
    EXPECT_FALSE(Zerlegen(U("0")));                   // the value of a new folder
    EXPECT_FALSE(Zerlegen(U("")));
    EXPECT_FALSE(Zerlegen(U("1#1#1#1#0#0#0#0")));   // 15 characters
    EXPECT_TRUE(Zerlegen(U("1#1#1#1#0#0#0#0#")));   // 16
}

TEST_F(NettoBruttoEingabenTest, FehlendeFelderLeer)
{
    // only the first ten fields: the rest reads empty; a check box field missing removes the tick
    const std::optional<Felder> f = Zerlegen(U("#1#1#0#2500#0#1#0#0#70000#"));
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->angestellte);
    EXPECT_TRUE(f->KU);
    EXPECT_TRUE(f->steuern);
    EXPECT_EQ(f->sachbezugSV, U("25,00"));
    EXPECT_EQ(f->lohnarten[0], U("700,00"));
    EXPECT_EQ(f->lohnarten[1], QString());
    EXPECT_EQ(f->netto, QString());
    EXPECT_EQ(f->dn, QString());
    EXPECT_EQ(f->kinder, QString());
    // anything but the digit 1 removes the tick of KU and WB
    const std::optional<Felder> g = Zerlegen(U("x#2#x#1#0#0#0#0#0#0#0#"));
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->KU);
    EXPECT_FALSE(g->WB);
    EXPECT_TRUE(g->schlechtwetter);
}

TEST_F(NettoBruttoEingabenTest, TrennzeichenImNamenAlsLeerzeichen)
{
    Felder f;
    f.dn = U("A#B");
    const std::optional<Felder> g = Zerlegen(Verbinden(f));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->dn, U("A B"));
    EXPECT_EQ(Verbinden(f).count(QLatin1Char('#')), 31);
}

class NettoBruttoEingabenDbTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
    void TearDown() override
    {
        orvtest::Sperrbeobachter::verweigern(false);
        OrvTest::TearDown();
    }
};

TEST_F(NettoBruttoEingabenDbTest, SchreibenUnterDerSperreUndLesen)
{
    EXPECT_FALSE(Zerlegen(Lesen()));  // a new folder holds "0"
    orvtest::Sperrbeobachter s;
    s.merken();
    const QString text = Verbinden(vollerSatz());
    Schreiben(text);
    EXPECT_EQ(s.gesperrt(), 1);
    EXPECT_EQ(s.freigegeben(), 1);
    EXPECT_EQ(Lesen(), text);
    // no other row touched
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(db.wert(U("SELECT COUNT(*) FROM \"Firmenstammdaten\" WHERE \"Kostenstellen\" = ?"), {text}).toInt(), 1);
}

TEST_F(NettoBruttoEingabenDbTest, VerweigerteSperreLaesstDieZeile)
{
    Schreiben(U("alter Stand, lang genug"));
    orvtest::Sperrbeobachter::verweigern(true);
    EXPECT_THROW(Schreiben(Verbinden(vollerSatz())), OrvMeldung);
    orvtest::Sperrbeobachter::verweigern(false);
    EXPECT_EQ(Lesen(), U("alter Stand, lang genug"));
}

} // namespace
