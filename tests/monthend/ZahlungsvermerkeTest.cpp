// Recording payments in the payment history: which rows count as paid, how an amount is booked
// to the month's entry (before -> after), and the write under the folder's lock with its failure
// and a second station's marking in between.
#include "Sperrbeobachter.h"
#include "Ueberweisungsdaten.h"

#include "monthend/Zahlungsvermerke.h"
#include "platform/Fehler.h"

#include <gtest/gtest.h>

using namespace Zahlungsvermerke;
using Zahlungsempfaenger::Empfaengerdaten;
using Zahlungsempfaenger::Liste;
using orvtest::Dienstnehmer;
using orvtest::UeberweisungsTest;

namespace {

Empfaengerdaten daten(double offenSZ, double offenLaufend, double bezahltSZ = 0, double bezahltLaufend = 0, bool eintrag = true)
{
    Empfaengerdaten d;
    d.offen = {offenSZ, offenLaufend};
    d.bezahlt = {bezahltSZ, bezahltLaufend};
    d.eintrag = eintrag;
    return d;
}

struct Vermerkfall {
    const char* name;
    const char* vorher;  // section 1
    double betrag;
    Empfaengerdaten d;
    const char* nachher;  // section 1; "-" when left alone
};
void PrintTo(const Vermerkfall& f, std::ostream* os) { *os << f.name; }

class Vermerk : public ::testing::TestWithParam<Vermerkfall> {};

TEST_P(Vermerk, VorherNachher)
{
    const Vermerkfall& f = GetParam();
    const QString vorher = u'#' + QString::fromUtf8(f.vorher) + QStringLiteral("##########");
    const auto neu = DiversesVermerken(vorher, 2010, 3, f.betrag, f.d);
    if (QByteArray(f.nachher) == "-") {
        EXPECT_FALSE(neu.has_value());
        return;
    }
    ASSERT_TRUE(neu.has_value());
    EXPECT_EQ(*neu, u'#' + QString::fromUtf8(f.nachher) + QStringLiteral("##########"));
}

Empfaengerdaten nurLaufend(Empfaengerdaten d) { d.optionen.nurLaufend = true; return d; }
Empfaengerdaten nurSZ(Empfaengerdaten d) { d.optionen.nurSZ = true; return d; }
Empfaengerdaten wiederholen(Empfaengerdaten d) { d.optionen.wiederholen = true; return d; }

INSTANTIATE_TEST_SUITE_P(
    Faelle, Vermerk,
    ::testing::Values(
        // listed 5,00 + 9,25 and paid as listed
        Vermerkfall{"AlsGelistetBezahlt", "2010+3+500+925++++*", 14.25, daten(5, 9.25), "2010+3+500+925+500+925++*"},
        // 2,00 paid before, 3,00 + 9,25 listed: 2,00 + 3,00 = 5,00 in field 4, not 3,00
        Vermerkfall{"TeilzahlungWirdAddiert", "2010+3+500+925+200+++*", 12.25, daten(3, 9.25, 2, 0), "2010+3+500+925+500+925++*"},
        // the amount changed in the list to 4,00: special payment first, up to its 5,00
        Vermerkfall{"GeaenderterBetragZuerstSZ", "2010+3+500+925++++*", 4, daten(5, 9.25), "2010+3+500+925+400+++*"},
        // 10,00: 5,00 special payment, the remaining 5,00 running pay
        Vermerkfall{"GeaenderterBetragRestLaufend", "2010+3+500+925++++*", 10, daten(5, 9.25), "2010+3+500+925+500+500++*"},
        Vermerkfall{"NurLaufendGelistet", "2010+3+500+925++++*", 9.25, nurLaufend(daten(0, 9.25)), "2010+3+500+925++925++*"},
        Vermerkfall{"NurSZGelistet", "2010+3+500+925++++*", 6, nurSZ(daten(5, 0)), "2010+3+500+925+600+++*"},
        // 10,00 paid of 9,25: -0,75 brings field 5 back to 9,25
        Vermerkfall{"NegativerBetragLaufend", "2010+3++925++1000++*", -0.75, daten(0, -0.75, 0, 10), "2010+3++925++925++*"},
        // an advance of 300,00 to an employee without a settled month
        Vermerkfall{"AkontoOhneEintragNeuerEintrag", "2010+2++100++++*", 300, daten(0, 0, 0, 0, false), "2010+2++100++++*2010+3++++30000++*"},
        Vermerkfall{"AndereMonateUnberuehrt", "2009+3+100+++++*2010+2++5++++*2010+3+500+925++++*2010+4++1++++*", 14.25,
                    daten(5, 9.25), "2009+3+100+++++*2010+2++5++++*2010+3+500+925+500+925++*2010+4++1++++*"},
        // the full amounts read again are what was paid in all: not counted twice
        Vermerkfall{"NettolisteNeuErsetzt", "2010+3+500+925+500+925++*", 14.25, wiederholen(daten(5, 9.25, 5, 9.25)),
                    "2010+3+500+925+500+925++*"},
        Vermerkfall{"KaputterRestBleibt", "2010+3+500+925++++*2010+4++", 14.25, daten(5, 9.25), "2010+3+500+925+500+925++*2010+4++"},
        // read with nothing paid, meanwhile 14,25 recorded elsewhere
        Vermerkfall{"InzwischenBezahlt", "2010+3+500+925+500+925++*", 14.25, daten(5, 9.25), "-"},
        Vermerkfall{"EintragVerschwunden", "2010+2++100++++*", 14.25, daten(5, 9.25), "-"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Zahlungsvermerke, BezahltSindAlleBarzeilenUndDieUeberweisungenMitJaUndBetrag)
{
    const std::vector<Zeile> zeilen = {{1, "14,25", "J"}, {2, "5,00", "N"}, {3, "", "J"}, {4, "1.000,00", "Ja"}, {0, "1.019,25", ""}};
    const auto ueberweisung = Bezahlte(zeilen, Liste::Ueberweisung);
    ASSERT_EQ(ueberweisung.size(), 2u);
    EXPECT_EQ(ueberweisung[0].dn, 1);
    EXPECT_EQ(ueberweisung[1].dn, 4);
    EXPECT_DOUBLE_EQ(ueberweisung[1].betrag, 1000.0);
    const auto bar = Bezahlte(zeilen, Liste::Bar);
    ASSERT_EQ(bar.size(), 4u) << "every payee row; the sum row has no employee";
    EXPECT_EQ(HinweisUebersprungen(0), QString());
    EXPECT_EQ(HinweisUebersprungen(2), QStringLiteral("Bei 2 Dienstnehmern wurde die Zahlung inzwischen von einem anderen Gerät "
                                                      "vermerkt; sie wurden nicht nochmals vermerkt."));
}

class VermerkenTest : public UeberweisungsTest {
protected:
    void SetUp() override
    {
        UeberweisungsTest::SetUp();
        anlegen({.dn = 1, .zuname = QStringLiteral("Bar"), .blz = 0, .verlauf = QStringLiteral("2009+3+100+100++++*2010+3+500+925++++*")});
        anlegen({.dn = 2, .zuname = QStringLiteral("Kassa"), .blz = 0, .verlauf = QStringLiteral("2010+3++5000++++*")});
        Datenbank db(gVerbindungOrdnerDB);
        const auto e = Zahlungsempfaenger::Lesen(db, Liste::Bar, 3, {}, Zahlungsempfaenger::Rahmen::Aktuell(), m_offen);
        for (const auto& z : e.zeilen)
            m_posten.push_back({z.dn, z.betrag});
    }
    void TearDown() override
    {
        FehlerhakenSetzen({});
        orvtest::Sperrbeobachter::verweigern(false);
        UeberweisungsTest::TearDown();
    }
    Zahlungsempfaenger::OffeneBetraege m_offen;
    std::vector<Posten> m_posten;
};

TEST_F(VermerkenTest, BarzahlungenUnterDerSperreVermerkt)
{
    orvtest::Sperrbeobachter s;
    s.merken();
    const Ergebnis e = Vermerken(2010, 3, m_posten, m_offen);
    EXPECT_EQ(e.vermerkt, 2);
    EXPECT_EQ(e.uebersprungen, 0);
    EXPECT_EQ(diversesVon(1), QStringLiteral("#2009+3+100+100++++*2010+3+500+925+500+925++*##########"));
    EXPECT_EQ(diversesVon(2), QStringLiteral("#2010+3++5000++5000++*##########"));
    EXPECT_EQ(s.gesperrt(), 1);
    EXPECT_EQ(s.freigegeben(), 1);
    EXPECT_EQ(s.stammdatenGemeldet(), 1);
}

TEST_F(VermerkenTest, FehlerLaesstJedenVerlaufWieErWar)
{
    const QString vorher1 = diversesVon(1), vorher2 = diversesVon(2);
    FehlerhakenSetzen([](int dn) {
        if (dn == 2) throw OrvFehler(QStringLiteral("Test: Schreibfehler"));
    });
    EXPECT_THROW(Vermerken(2010, 3, m_posten, m_offen), OrvFehler);
    EXPECT_EQ(diversesVon(1), vorher1) << "the first row's write was rolled back";
    EXPECT_EQ(diversesVon(2), vorher2);
}

TEST_F(VermerkenTest, VerweigerteSperreAendertNichts)
{
    const QString vorher = diversesVon(1);
    orvtest::Sperrbeobachter::verweigern(true);
    EXPECT_THROW(Vermerken(2010, 3, m_posten, m_offen), OrvMeldung);
    EXPECT_EQ(diversesVon(1), vorher);
}

TEST_F(VermerkenTest, ZweitesGeraetHatInzwischenVermerkt)
{
    // The other station marked employee 2 after this one read its list.
    {
        Zahlungsempfaenger::OffeneBetraege offen;
        Datenbank db(gVerbindungOrdnerDB);
        Zahlungsempfaenger::Lesen(db, Liste::Bar, 3, {}, Zahlungsempfaenger::Rahmen::Aktuell(), offen);
        Vermerken(2010, 3, {{2, 50}}, offen);
    }
    const QString zweiterVorher = diversesVon(2);
    const Ergebnis e = Vermerken(2010, 3, m_posten, m_offen);
    EXPECT_EQ(e.vermerkt, 1);
    EXPECT_EQ(e.uebersprungen, 1);
    EXPECT_EQ(diversesVon(2), zweiterVorher) << "not paid twice";
    EXPECT_EQ(diversesVon(2), QStringLiteral("#2010+3++5000++5000++*##########"));
}

} // namespace
