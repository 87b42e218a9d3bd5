// The annual sums as a table of items by month from small rows: the allowances at and below the
// limit, a group selection, MV, the marginal employees' yearly settlement, a negative employer
// share, DB liability per row's firm, two federal states sharing one DZ allowance, the municipal
// tax liability, the pay lines; then the scope of the firm field and the read from a folder.
#include "Jahressummendaten.h"
#include "Jahrestestdaten.h"

#include "Grundlagen/basSubAllg.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Jahressummen;
using orvtest::Jahreseinstellungen;
using orvtest::Jahreszeile;

namespace {

double P(const Tabellen& t, int posten, int monat) { return t.Postensummen[size_t(posten)][size_t(monat)]; }

struct SummenFall {
    std::string name;
    std::function<void()> vorher;  // firm settings and the like
    std::function<std::vector<Zeile>()> zeilen;
    Einstellungen einstellungen;
    std::function<void(const Tabellen&)> pruefen;
};
void PrintTo(const SummenFall& f, std::ostream* os) { *os << f.name; }

class JahressummenFall : public orvtest::OrvTest, public ::testing::WithParamInterface<SummenFall> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gAbrechnungsjahr = 2010;
        m_werte.emplace();
    }
    void TearDown() override
    {
        m_werte.reset();
        OrvTest::TearDown();
    }
    std::optional<orvtest::Jahressummenwerte> m_werte;
};

TEST_P(JahressummenFall, Summen)
{
    if (GetParam().vorher)
        GetParam().vorher();
    GetParam().pruefen(Berechnen(GetParam().zeilen(), GetParam().einstellungen));
}

Zeile db(int monat, double basis, int betrieb = 1)
{
    Zeile z = Jahreszeile(monat, 1, betrieb);
    z.BemessungDB = basis;
    z.BemessungDZ = basis;
    return z;
}

INSTANTIATE_TEST_SUITE_P(
    Beispiele, JahressummenFall,
    ::testing::Values(
        // 1460.00 is at the limit: 1460 - 1095 = 365.00; DB 4.5 % = 16.425 -> 16.43; DZ 0.4 % = 1.46.
        SummenFall{"DBGenauAnDerGrenze", {}, [] { return std::vector<Zeile>{db(3, 1460.00)}; }, Jahreseinstellungen(),
                   [](const Tabellen& t) {
                       EXPECT_DOUBLE_EQ(P(t, 53, 3), 365.00);
                       EXPECT_DOUBLE_EQ(P(t, 54, 3), 365.00);
                       EXPECT_DOUBLE_EQ(P(t, 70, 3), 16.43);
                       EXPECT_DOUBLE_EQ(P(t, 71, 3), 1.46);
                   }},
        // 1460.01 is above: the whole base, 4.5 % = 65.70045 -> 65.70.
        SummenFall{"DBUeberDerGrenze", {}, [] { return std::vector<Zeile>{db(3, 1460.01)}; }, Jahreseinstellungen(),
                   [](const Tabellen& t) {
                       EXPECT_DOUBLE_EQ(P(t, 53, 3), 1460.01);
                       EXPECT_DOUBLE_EQ(P(t, 70, 3), 65.70);
                   }},
        // 800 is below the allowance: 0, not -295; no DB, no DZ.
        SummenFall{"UnterDemFreibetragNull", {}, [] { return std::vector<Zeile>{db(5, 800)}; }, Jahreseinstellungen(),
                   [](const Tabellen& t) {
                       EXPECT_DOUBLE_EQ(P(t, 53, 5), 0);
                       EXPECT_DOUBLE_EQ(P(t, 54, 5), 0);
                       EXPECT_DOUBLE_EQ(P(t, 70, 5), 0);
                       EXPECT_DOUBLE_EQ(P(t, 71, 5), 0);
                   }},
        // Only salaried employees: no allowance anywhere; 1000 x 4.5 % = 45.00, x 0.4 % = 4.00.
        SummenFall{"NurAngestellteVolleBasen", {}, [] {
                       Zeile z = db(2, 1000);
                       z.BemessungKommunalsteuer = 1000;
                       return std::vector<Zeile>{z};
                   },
                   Jahreseinstellungen(0, false),
                   [](const Tabellen& t) {
                       EXPECT_DOUBLE_EQ(P(t, 53, 2), 1000);
                       EXPECT_DOUBLE_EQ(P(t, 54, 2), 1000);
                       EXPECT_DOUBLE_EQ(P(t, 55, 2), 1000);
                       EXPECT_DOUBLE_EQ(P(t, 70, 2), 45.00);
                       EXPECT_DOUBLE_EQ(P(t, 71, 2), 4.00);
                       EXPECT_DOUBLE_EQ(P(t, 72, 2), 30.00);
                   }},
        // MV base 1234.56 + 0.004 (summed unrounded): 1.53 % of 1234.564 = 18.8888 -> 18.89.
        SummenFall{"MVEinKommaDreiundfuenfzigProzent", {}, [] {
                       Zeile a = Jahreszeile(4), b = Jahreszeile(4, 2);
                       a.Mitarbeitervorsorgebeitrag = 1234.56;
                       b.Mitarbeitervorsorgebeitrag = 0.004;
                       return std::vector<Zeile>{a, b};
                   },
                   Jahreseinstellungen(),
                   [](const Tabellen& t) {
                       EXPECT_DOUBLE_EQ(P(t, 56, 4), 1234.56);
                       EXPECT_DOUBLE_EQ(P(t, 85, 4), 18.89);
                   }},
        // Marginal employee (kind 5) with 300 a month in March and April, settled yearly: all in
        // December; 300 + 300 within 549.42? No: each month on its own, 300 <= 549.42, UV rate 1.4 %
        // = 4.20 a month.
        SummenFall{"GeringfuegigeJaehrlichImDezember", [] { gFirmenEinstellungen[1] = orvtest::Firmentext('3', '1', '1', '1'); },
                   [] {
                       std::vector<Zeile> r;
                       for (int m : {3, 4}) {
                           Zeile z = Jahreszeile(m, 5);
                           z.Beschaeftigungsart = 5;
                           z.BemessungSVlfd = 300;
                           r.push_back(z);
                       }
                       return r;
                   },
                   Jahreseinstellungen(),
                   [](const Tabellen& t) {
                       for (int m = 1; m <= 11; ++m) {
                           EXPECT_DOUBLE_EQ(P(t, 50, m), 0) << m;
                           EXPECT_DOUBLE_EQ(P(t, 63, m), 0) << m;
                       }
                       EXPECT_DOUBLE_EQ(P(t, 50, 12), 600);
                       EXPECT_DOUBLE_EQ(P(t, 52, 12), 600);
                       EXPECT_DOUBLE_EQ(P(t, 63, 12), 8.40);
                       EXPECT_DOUBLE_EQ(P(t, 62, 12), 8.40);
                   }},
        // Above 549.42 in a month: the employer rate of code 40 (17.8 %) of 600 = 106.80.
        SummenFall{"GeringfuegigeUeberDerGrenze", {}, [] {
                       Zeile a = Jahreszeile(6, 5), b = Jahreszeile(6, 6);
                       a.Beschaeftigungsart = b.Beschaeftigungsart = 6;
                       a.BemessungSVlfd = 300;
                       b.BemessungSVlfd = 300;
                       return std::vector<Zeile>{a, b};
                   },
                   Jahreseinstellungen(),
                   [](const Tabellen& t) {
                       EXPECT_DOUBLE_EQ(t.GeringfuegigeSatz[6], 17.8);
                       EXPECT_DOUBLE_EQ(P(t, 50, 6), 600);
                       EXPECT_DOUBLE_EQ(P(t, 63, 6), 106.80);
                   }},
        // Exactly at the limit (compared in cents): still the UV rate.
        SummenFall{"GeringfuegigeGenauAnDerGrenze", {}, [] {
                       Zeile a = Jahreszeile(6, 5);
                       a.Beschaeftigungsart = 5;
                       a.BemessungSVlfd = 549.42;
                       return std::vector<Zeile>{a};
                   },
                   Jahreseinstellungen(),
                   [](const Tabellen& t) { EXPECT_DOUBLE_EQ(t.GeringfuegigeSatz[6], 1.4); }},
        // Employee share 500 against 40 % of 1000 = 400: the employer share is -100.
        SummenFall{"DienstgeberanteilNegativ", {}, [] {
                       Zeile z = Jahreszeile(7);
                       z.BemessungSVlfd = 1000;
                       z.SVLfd = 500;
                       return std::vector<Zeile>{z};
                   },
                   Jahreseinstellungen(),
                   [](const Tabellen& t) {
                       EXPECT_DOUBLE_EQ(P(t, 63, 7), 400);
                       EXPECT_DOUBLE_EQ(P(t, 60, 7), 500);
                       EXPECT_DOUBLE_EQ(P(t, 62, 7), -100);
                   }},
        // Firm 2 not liable to DB: its base shows in 53/54 but not in 70/71. Firm 1: 2000 x 4.5 % =
        // 90.00; all of 53: 2000 + 3000 = 5000 (above the limit, no allowance).
        SummenFall{"NichtDBPflichtigeFirmaOhne70Und71",
                   [] {
                       gFirmenEinstellungen[2] = orvtest::Firmentext('3', '0');
                       gFirmaPLZ[2] = QStringLiteral("1020");
                   },
                   [] { return std::vector<Zeile>{db(8, 2000, 1), db(8, 3000, 2)}; }, Jahreseinstellungen(),
                   [](const Tabellen& t) {
                       EXPECT_DOUBLE_EQ(P(t, 53, 8), 5000);
                       EXPECT_DOUBLE_EQ(P(t, 70, 8), 90.00);
                       EXPECT_DOUBLE_EQ(P(t, 71, 8), 8.00);
                   }},
        // States 3 (500) and 9 (800): 1300 <= 1460, one allowance of 1095 from state 3 up: state 3
        // 0, state 9 800 - 595 = 205; DZ 0.42 % of 205 = 0.861 -> 0.86.
        SummenFall{"ZweiBundeslaenderEinDZFreibetrag",
                   [] {
                       gFirmenEinstellungen[2] = orvtest::Firmentext('9');
                       gFirmaPLZ[2] = QStringLiteral("1020");
                   },
                   [] { return std::vector<Zeile>{db(9, 800, 2), db(9, 500, 1)}; }, Jahreseinstellungen(),
                   [](const Tabellen& t) {
                       EXPECT_DOUBLE_EQ(t.DZBemessungNachBundesland[3][9], 500);
                       EXPECT_DOUBLE_EQ(t.DZBemessungNachBundesland[9][9], 800);
                       EXPECT_DOUBLE_EQ(P(t, 54, 9), 205);
                       EXPECT_DOUBLE_EQ(P(t, 71, 9), 0.86);
                   }},
        // Firm 1 not liable to municipal tax: base 2000 stays, no tax.
        SummenFall{"KommunalsteuerNichtPflichtig", [] { gFirmenEinstellungen[1] = orvtest::Firmentext('3', '1', '0'); },
                   [] {
                       Zeile z = Jahreszeile(10);
                       z.BemessungKommunalsteuer = 2000;
                       return std::vector<Zeile>{z};
                   },
                   Jahreseinstellungen(),
                   [](const Tabellen& t) {
                       EXPECT_DOUBLE_EQ(P(t, 55, 10), 2000);
                       EXPECT_DOUBLE_EQ(P(t, 72, 10), 0);
                   }},
        // Pay lines: 7 (10 x 15.50) to the pay type, 12 of group 4 nowhere, 100 and 510 to item 0,
        // 250 nowhere, 305 to special payment 12, 401 to item 40, 500 to item 10.
        SummenFall{"Lohnzeilen", {}, [] {
                       Zeile z = Jahreszeile(11);
                       z.Gehalt = 2000;
                       z.Lohnarten = QStringLiteral("7*1000*1550*#12*100*5000*#100*1000*1200*#510*30000**#"
                                                    "250*9999**#305*12000**#401*19650**#500*4000**#");
                       return std::vector<Zeile>{z};
                   },
                   Jahreseinstellungen(),
                   [](const Tabellen& t) {
                       EXPECT_DOUBLE_EQ(t.Lohnartensummen[7][11], 155.00);
                       EXPECT_DOUBLE_EQ(t.Lohnartensummen[12][11], 0);
                       EXPECT_DOUBLE_EQ(P(t, 0, 11), 2000 + 120 + 300);
                       EXPECT_DOUBLE_EQ(t.Sonderzahlungssummen[12][11], 120);
                       EXPECT_DOUBLE_EQ(P(t, 40, 11), 196.50);
                       EXPECT_DOUBLE_EQ(P(t, 10, 11), 40);
                   }},
        // A month outside 0 to 12 is left out; month 0 is kept apart and never a month of the year.
        SummenFall{"MonatAusserhalbBleibtDraussen", {}, [] {
                       Zeile a = Jahreszeile(13), b = Jahreszeile(0);
                       a.Gehalt = 100;
                       b.Gehalt = 200;
                       return std::vector<Zeile>{a, b};
                   },
                   Jahreseinstellungen(),
                   [](const Tabellen& t) {
                       EXPECT_FALSE(NichtNull(t.Postensummen[0]));
                       EXPECT_DOUBLE_EQ(t.Postensummen[0][0], 200);
                   }}),
    [](const ::testing::TestParamInfo<SummenFall>& i) { return i.param.name; });

// The scope of the firm field: "1" means the whole folder only while it has one firm.
TEST(JahressummenUmfang, FirmenfeldEinsNurOhneZweitenBetrieb)
{
    orvtest::Jahressummenwerte w;
    Umfang u{2010, 1, Gruppe::Alle};
    EXPECT_EQ(EinstellungenErmitteln(u).betrieb, 0) << "one firm: the whole folder";
    gFirmaPLZ[4] = QStringLiteral("4020");
    EXPECT_EQ(EinstellungenErmitteln(u).betrieb, 1) << "firms 1 and 4: firm 1 alone";
    EXPECT_TRUE(EinstellungenErmitteln(u).freibetraege);
    u.gruppe = Gruppe::Arbeiter;
    EXPECT_FALSE(EinstellungenErmitteln(u).freibetraege);
    u.gruppe = Gruppe::Alle;
    gFirmenEinstellungen[10] = orvtest::Firmentext('3', '1', '1', '0', '1');
    EXPECT_FALSE(EinstellungenErmitteln(u).freibetraege) << "firm 10 forbids the allowances";
    EXPECT_EQ(Firmeneinstellung(99, 3), u' ') << "a firm number without a row reads no settings";
}

class JahressummenOrdner : public orvtest::Jahrestest {
protected:
    void SetUp() override
    {
        Jahrestest::SetUp();
        ordnerAnlegen();
        m_werte.emplace();
    }
    void TearDown() override
    {
        m_werte.reset();
        Jahrestest::TearDown();
    }
    std::optional<orvtest::Jahressummenwerte> m_werte;
};

// Rows of firms 1 and 4, a sample employee and a salaried employee: the firm field, the group
// and the sample numbers decide which rows count.
TEST_F(JahressummenOrdner, LesenNachUmfang)
{
    zeile({{QStringLiteral("Gehalt"), 1000.0}, {QStringLiteral("DNNummer"), 1}});
    zeile({{QStringLiteral("Gehalt"), 400.0}, {QStringLiteral("DNNummer"), 2}, {QStringLiteral("Betrieb"), 4}});
    zeile({{QStringLiteral("Gehalt"), 77.0}, {QStringLiteral("DNNummer"), 9901}});
    zeile({{QStringLiteral("Gehalt"), 20.0}, {QStringLiteral("DNNummer"), 3}, {QStringLiteral("DNGruppe"), 100}});
    zeile({{QStringLiteral("Gehalt"), 5.0}, {QStringLiteral("Jahr"), 2009}});
    struct Fall {
        const char* name;
        bool zweiterBetrieb;
        Umfang u;
        double gehalt;
    };
    const Fall faelle[] = {
        {"eine Firma, Feld 1: der Ordner", false, {2010, 1, Gruppe::Alle}, 1420},
        {"Firmen 1 und 4, Feld 1: Firma 1", true, {2010, 1, Gruppe::Alle}, 1020},
        {"Firma 4", true, {2010, 4, Gruppe::Alle}, 400},
        {"Feld 0", true, {2010, 0, Gruppe::Alle}, 1420},
        {"nur Angestellte", true, {2010, 0, Gruppe::Angestellte}, 20},
        {"nur Arbeiter", true, {2010, 0, Gruppe::Arbeiter}, 1400},
    };
    for (const Fall& f : faelle) {
        gFirmaPLZ[4] = f.zweiterBetrieb ? QStringLiteral("4020") : QString();
        const Tabellen t = Ermitteln(f.u);
        EXPECT_DOUBLE_EQ(t.Postensummen[0][1], f.gehalt) << f.name;
    }
}

// A row stored by a program version below 20073 (or without a version) takes its effective group by
// the older age rule. A man born on 15.10.1953 is in group 101 in 2010 by the older rule (56 years
// old) but still in group 1 by the newer one (58th birthday in 2011): item 63 is 1000 x 34 % or
// 1000 x 40 %.
TEST_F(JahressummenOrdner, AeltereAltersregelUnterVersion20073)
{
    gBeitragssatz[101] = 34.0;
    gBeitragsgruppe[1] = QStringLiteral("A1");
    gBeitragsgruppe[101] = QStringLiteral("N14");
    basKrankenkassen::DNAngabenQuelleSetzen([](int dn) {
        QString e(60, u'0');
        e[52] = u'1';  // a man
        return dn == 1 ? basKrankenkassen::DNAngaben{1, e + QStringLiteral("#Muster#Eva#1010#Wien#1234151053")}
                       : basKrankenkassen::DNAngaben{};
    });
    struct Fall {
        const char* name;
        int monat;
        QVariant version;
        double posten63;
    };
    const Fall faelle[] = {
        {"20072: older rule", 1, QStringLiteral("20072"), 340},
        {"no version (Null): older rule", 2, QVariant(), 340},
        {"empty version: older rule", 3, QString(), 340},
        {"20073: newer rule", 4, QStringLiteral("20073"), 400},
        {"20100: newer rule", 5, QStringLiteral("20100"), 400},
    };
    for (const Fall& f : faelle)
        zeile({{QStringLiteral("Monat"), f.monat}, {QStringLiteral("BemessungSVlfd"), 1000.0},
               {QStringLiteral("ProgrammVersion"), f.version}});
    const Tabellen t = Ermitteln(Umfang{2010, 0, Gruppe::Alle});
    basKrankenkassen::DNAngabenQuelleSetzen({});
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(t.Postensummen[63][size_t(f.monat)], f.posten63) << f.name;
}

} // namespace
