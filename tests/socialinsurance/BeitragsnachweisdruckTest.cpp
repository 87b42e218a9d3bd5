// The three prints of the statement window as golden listings of the recorded operations: the
// statement with its head row only, one line, and 60 lines over two pages; the correction receipt
// with the malus counts none, one and both, ancillary lines only and a total of 0; the change-notice
// list empty, with 10 and with 80 rows. And the change notices themselves.
#include "../print/Druckertest.h"
#include "Golden.h"

#include "Grundlagen/basKontext.h"
#include "payroll/basKrankenkassen.h"
#include "socialinsurance/Aenderungsmeldungen.h"
#include "socialinsurance/Beitragsnachweisdruck.h"

#include <gtest/gtest.h>

namespace {

using namespace Beitragsnachweisdruck;
QString U(const char* s) { return QString::fromUtf8(s); }

class BeitragsnachweisdruckTest : public orvtest::ListendruckerTest {
protected:
    // Lists the most recent print job only. The tests print several times on one printer and
    // expect the page count of the last print, not a running total.
    QString auflistung() { return orvtest::Auflistung(dru->Auftrag()); }
};

Statement statement(int zeilen)
{
    Statement s;
    s.monat = 3;
    s.jahr = 2010;
    s.kassenname = U("Steiermärkische");
    s.kontonummer = U("4711");
    s.firmenname = U("Tischlerei Berger GmbH");
    for (int i = 1; i <= zeilen; ++i)
        s.zeilen.push_back({QStringLiteral("G%1").arg(i), U("1.000,00"), i == 1 ? QString() : U("100,00"), U("1.100,00"),
                            i == 2 ? QString() : U("38,40"), i == 2 ? QString() : U("422,40")});
    if (zeilen >= 0)
        s.zeilen.push_back({U("S U M M E N"), U("1.000,00"), QString(), QString(), QString(), U("422,40")});
    s.unbezahlterUrlaub = U("800,00");
    s.arbeiter = U("3");
    s.geringfAngestellte = U("1");
    return s;
}

TEST_F(BeitragsnachweisdruckTest, Statement)
{
    struct Fall {
        const char* name;
        int zeilen;  // -1: the head row only
        size_t seiten;
    };
    // 60 lines and the sums row no longer fit on one page, so this case covers the page break.
    for (const Fall& f : {Fall{"Kopfzeile", -1, 1}, Fall{"EineZeile", 1, 1}, Fall{"SechzigZeilen", 60, 2}}) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(StatementDrucken(*dru, statement(f.zeilen)));
        EXPECT_EQ(dru->Auftrag().seiten.size(), f.seiten);
        EXPECT_TRUE(orvtest::WieErwartet(auflistung().toUtf8(), QStringLiteral("Beitragsnachweisung_%1.txt").arg(U(f.name))));
        const auto& seite = dru->Auftrag().seiten.front();
        EXPECT_NE(seite.textSuchen(U("Beitragsnachweisung Monat 3/2010")), nullptr);
        if (f.zeilen == 60) {
            // The sums row must follow the last group line, which puts it on the final page.
            EXPECT_NE(dru->Auftrag().seiten.back().textSuchen(U("S U M M E N")), nullptr);
        }
    }
}

TEST_F(BeitragsnachweisdruckTest, Beleg)
{
    struct Fall {
        const char* name;
        const char* arbeiter;
        const char* angestellte;
        bool gruppen;
        bool nullsumme;
    };
    // The last two flags choose the grids: without gruppen the correction grid stays empty, and
    // nullsumme makes the payments cancel out. SummeNull must stay last, because the check after
    // the loop reads the job it leaves behind.
    const Fall faelle[] = {{"OhneMalus", "", "", true, false},
                           {"MalusArbeiter", "3", "", true, false},
                           {"MalusBeide", "3", "2", true, false},
                           {"NurNebenbeitraege", "", "", false, false},
                           {"SummeNull", "", "", true, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Beleg b;
        b.monatText = U("03");
        b.jahr = 2010;
        b.firmenname = U("Tischlerei Berger GmbH");
        b.kassenname = U("Steiermärkische");
        b.kontonummer = U("4711");
        b.malusArbeiter = U(f.arbeiter);
        b.malusAngestellte = U(f.angestellte);
        if (f.gruppen) {
            // With nullsumme A1 pays -15,00 against the 15,00 of N35 below, which gives a total of
            // 0.
            b.korrektur.push_back({U("A1"), U("1.000,00"), QString(), U("1.000,00"), U("38,40"), f.nullsumme ? U("-15,00") : U("384,00")});
            b.korrektur.push_back({U("N35"), QString(), QString(), QString(), QString(), U("15,00")});
        }
        // The ancillary line is left out for the zero total, as its 5,00 would remain in the sum.
        if (!f.nullsumme)
            b.neben.push_back({U("KU"), U("1.000,00"), U("0,50"), U("5,00")});
        ASSERT_TRUE(BelegDrucken(*dru, b));
        EXPECT_TRUE(orvtest::WieErwartet(auflistung().toUtf8(), QStringLiteral("Korrekturbeleg_%1.txt").arg(U(f.name))));
        const auto& seite = dru->Auftrag().seiten.front();
        // The malus line must appear if at least one count is given, and must be absent if both
        // are empty. With only workers the text is searched with nothing after the second label.
        EXPECT_EQ(seite.textSuchen(U("Anzahl Arbeiter Malus: ") + b.malusArbeiter + U(", Anzahl Angestellte Malus: ")
                                   + b.malusAngestellte) != nullptr,
                  !b.malusArbeiter.isEmpty() || !b.malusAngestellte.isEmpty());
    }
    // the total of the last case is 0: nothing after the label
    EXPECT_NE(dru->Auftrag().seiten.front().textSuchen(U("Summe Zahlbeträge: ")), nullptr);
}

TEST_F(BeitragsnachweisdruckTest, Aenderungsliste)
{
    // An empty list still prints one page with its title; 10 rows fit on that page and 80 need a
    // second.
    for (int n : {0, 10, 80}) {
        Aenderungsliste l;
        l.monat = 3;
        l.jahr = 2010;
        for (int i = 1; i <= n; ++i)
            l.zeilen.push_back({QString::number(i), U("Huber Anna"), U("D1"), U("D2u")});
        ASSERT_TRUE(AenderungslisteDrucken(*dru, l));
        EXPECT_EQ(dru->Auftrag().seiten.size(), n == 80 ? 2u : 1u) << n;
        EXPECT_TRUE(orvtest::WieErwartet(auflistung().toUtf8(), QStringLiteral("Aenderungsliste_%1.txt").arg(n)));
        EXPECT_NE(dru->Auftrag().seiten.front().textSuchen(U("Erforderliche Änderungsmeldungen Monat: 3 / 2010")), nullptr);
    }
}

TEST(Aenderungsmeldungen, Altersstufen)
{
    gAbrechnungsjahr = 2010;
    basKrankenkassen::gSVWerte = basKrankenkassen::SVWerteFuerJahr(2010);
    using namespace Aenderungsmeldungen;
    // The age rule is passed in as a function of employee number, group, month and year, so the
    // test controls each step itself. Employee 1 moves from group 30 to 130 in March 2010 and
    // stays there.
    const auto regel = [](int nummer, int gruppe, int monat, int jahr) {
        // employee 1 reaches an age step in March 2010, employee 4 in January 2010
        if (nummer == 1 && (jahr > 2010 || (jahr == 2010 && monat >= 3)))
            return gruppe + 100;
        // Employee 4 has group 201 from January 2010 on, so February and March agree and the March
        // list leaves him out.
        if (nummer == 4 && jahr >= 2010)
            return gruppe + 200;
        return gruppe;
    };
    // The two dates are entry and leaving; an empty QDate means the employee has not left.
    const std::vector<Dienstnehmer> d{
        {1, U("Huber"), U("Anna"), 30, QDate(2005, 1, 1), {}},
        {2, U("Moser"), U("Eva"), 30, QDate(2010, 3, 1), {}},     // entered on the first: not listed
        {3, U("Berger"), U("Karl"), 1, QDate(2001, 1, 1), QDate(2010, 2, 28)},  // left before
        {4, U("Gruber"), U("Max"), 1, QDate(2001, 1, 1), {}},
        {5, U("Leitner"), U("Ida"), 0, QDate(2001, 1, 1), {}},     // no SV group
    };
    const auto code = [](int i) { return basKrankenkassen::gBeitragsgruppe[size_t(i)]; };
    // A line is produced where the rule gives different groups for the month and the one before.
    // The new code comes first: 130 for March, then 30 for February.
    EXPECT_EQ(Ermitteln(d, 3, 2010, regel), (std::vector<Zeile>{{1, U("Huber Anna"), code(130), code(30)}}));
    // January compares with December of the year before
    EXPECT_EQ(Ermitteln(d, 1, 2010, regel), (std::vector<Zeile>{{4, U("Gruber Max"), code(201), code(1)}}));
    // nothing before 2004
    EXPECT_TRUE(Ermitteln(d, 3, 2003, [](int, int g, int m, int) { return g + m; }).empty());
}

} // namespace
