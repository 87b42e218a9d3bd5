// The payroll taxes per tax office: the worked cases of the allowances, rates, names and rows as a
// table (every grid row written out), the firm field's text, the print's text array, and the
// agreement with the posting voucher's levy lines and payment amounts on one fixture.
#include "Belegtestdaten.h"
#include "OrvTest.h"

#include "Grundlagen/basLohn.h"
#include "monthend/Buchungsbeleg.h"
#include "monthend/Finanzamtsabgaben.h"

#include <gtest/gtest.h>

using Finanzamtsabgaben::Eingaben;
using Finanzamtsabgaben::Ergebnis;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Firm options with the federal state at position 3 and DB and DZ liability at 15 and 16.
QString optionen(char land)
{
    QString t(100, u'0');
    t[2] = QChar::fromLatin1(land);
    t[14] = u'1';
    t[15] = u'1';
    return t;
}

// The firm data of the cases: firm 1 Vienna-like state 3 with tax office 3 / 1234567, firm 2 state
// 9 with 7 / 7654321, firm 3 state 5 with the same pair as firm 1, firm 4 without a state.
// Rates: DB 4.5 %, DZ 0.4 % (state 3), 0.36 % (state 5), 0.42 % (state 9); allowance 1100 up to a
// total of 1500 (round figures for the worked cases).
Eingaben grundlage()
{
    Eingaben e;
    e.einstellungen[1] = optionen('3');
    e.einstellungen[2] = optionen('9');
    e.einstellungen[3] = optionen('5');
    e.einstellungen[4] = optionen('0');
    e.finanzamtnummer[1] = 3;
    e.steuernummer[1] = 1234567;
    e.finanzamtName[1] = QStringLiteral("Finanzamt Wien 1");
    e.finanzamtnummer[2] = 7;
    e.steuernummer[2] = 7654321;
    e.finanzamtName[2] = QStringLiteral("Finanzamt Linz");
    e.finanzamtnummer[3] = 3;
    e.steuernummer[3] = 1234567;
    e.finanzamtName[3] = QStringLiteral("FA Wien 1 (Betrieb 3)");
    e.dbSatz = 4.5;
    e.dzSatz[3] = 0.4;
    e.dzSatz[5] = 0.36;
    e.dzSatz[9] = 0.42;
    e.freibetrag = 1100;
    e.freibetragGrenze = 1500;
    return e;
}

struct Z {
    int betrieb;
    int fa;
    const char* stnr;
    double db, dz, lst;
    double aufrollung = 0;
};

Lohnkontenabfrage::Zeile zeile(const Z& z)
{
    Lohnkontenabfrage::Zeile r;
    r.Betrieb = z.betrieb;
    r.Finanzamt = z.fa;
    r.Steuernummer = QString::fromLatin1(z.stnr);
    r.BemessungDB = z.db;
    r.BemessungDZ = z.dz;
    r.LohnsteuerLfd = z.lst;
    r.LohnsteuerAufrollung = z.aufrollung;
    return r;
}

// A firm's pair as the rows carry it.
Z f1(double db, double dz, double lst = 0) { return {1, 3, "1234567", db, dz, lst}; }
Z f2(double db, double dz, double lst = 0) { return {2, 7, "7654321", db, dz, lst}; }
Z f3(double db, double dz, double lst = 0) { return {3, 3, "1234567", db, dz, lst}; }

struct Fall {
    std::string name;
    std::vector<Z> zeilen;
    int betrieb = 0;
    bool verboten = false;
    std::vector<const char*> erwartet;  // the grid's rows, cells joined by "|", up to the last non-empty
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

const char* kLeer = "|||||||||";

class FinanzamtsabgabenFall : public ::testing::TestWithParam<Fall> {};

TEST_P(FinanzamtsabgabenFall, Zeilen)
{
    const Fall& f = GetParam();
    Eingaben e = grundlage();
    for (const Z& z : f.zeilen)
        e.zeilen.push_back(zeile(z));
    e.betrieb = f.betrieb;
    e.freibetraegeVerboten = f.verboten;
    const Ergebnis r = Finanzamtsabgaben::Berechnen(e);
    ASSERT_EQ(r.zeilen.size(), std::max<size_t>(8, f.erwartet.size()));
    for (size_t i = 0; i < r.zeilen.size(); ++i) {
        ASSERT_EQ(r.zeilen[i].size(), Finanzamtsabgaben::kSpalten);
        const QString soll = i < f.erwartet.size() ? U(f.erwartet[i]) : U(kLeer);
        EXPECT_EQ(r.zeilen[i].join(u'|'), soll) << "Zeile " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Beispiele, FinanzamtsabgabenFall,
    ::testing::Values(
        // 1400 within 1500: the allowance 1100 leaves 300; DB 4.5 % = 13.50, DZ 0.4 % = 1.20;
        // wage tax 100 + 50.25; sum 13.50 + 1.20 + 150.25 = 164.95. One group: no grand total.
        Fall{"EinBetriebMitFreibetrag",
             {f1(1000, 1000, 100), f1(400, 400, 50.25)},
             0,
             false,
             {"Finanzamt Wien 1|03|1234567|Dienstgeberbeitrag|1.400,00|1.100,00|300,00|4,50|13,50|",
              "|||DZ-Steuer|1.400,00|1.100,00|300,00|0,40|1,20|", "|||Lohnsteuer|||||150,25|",
              "Summe:||||||||164,95|11000", kLeer}},
        // Exactly at the limit keeps the allowance: 400 left, DB 18.00, DZ 1.60.
        Fall{"GenauAnDerGrenze",
             {f1(1000, 1000), f1(499.99, 499.99), f1(0.01, 0.01)},
             0,
             false,
             {"Finanzamt Wien 1|03|1234567|Dienstgeberbeitrag|1.500,00|1.100,00|400,00|4,50|18,00|",
              "|||DZ-Steuer|1.500,00|1.100,00|400,00|0,40|1,60|", "|||Lohnsteuer||||||", "Summe:||||||||19,60|11000",
              kLeer}},
        // One cent more: no allowance; 4.5 % of 1500.01 = 67.50045 -> 67.50, 0.4 % = 6.00004 -> 6.00.
        Fall{"EinCentUeberDerGrenze",
             {f1(1500.01, 1500.01)},
             0,
             false,
             {"Finanzamt Wien 1|03|1234567|Dienstgeberbeitrag|1.500,01||1.500,01|4,50|67,50|",
              "|||DZ-Steuer|1.500,01||1.500,01|0,40|6,00|", "|||Lohnsteuer||||||", "Summe:||||||||73,50|11000", kLeer}},
        // DB 1500 within the limit, DZ 1600 not: DB 400 x 4.5 % = 18.00, DZ 1600 x 0.4 % = 6.40.
        Fall{"DBImRahmenDZNicht",
             {f1(1500, 1600)},
             0,
             false,
             {"Finanzamt Wien 1|03|1234567|Dienstgeberbeitrag|1.500,00|1.100,00|400,00|4,50|18,00|",
              "|||DZ-Steuer|1.600,00||1.600,00|0,40|6,40|", "|||Lohnsteuer||||||", "Summe:||||||||24,40|11000", kLeer}},
        // Total 1300: the first group takes 700 (all of its base), the second the 400 left of 1100;
        // second group DB 200 x 4.5 % = 9.00, DZ 200 x 0.42 % = 0.84; grand total 9.84.
        Fall{"ZweiGruppenTeilenDenFreibetrag",
             {f1(700, 700), f2(600, 600)},
             0,
             false,
             {"Finanzamt Wien 1|03|1234567|Dienstgeberbeitrag|700,00|700,00||4,50||", "|||DZ-Steuer|700,00|700,00||0,40||",
              "|||Lohnsteuer||||||", "Summe:|||||||||11000", kLeer,
              "Finanzamt Linz|07|7654321|Dienstgeberbeitrag|600,00|400,00|200,00|4,50|9,00|",
              "|||DZ-Steuer|600,00|400,00|200,00|0,42|0,84|", "|||Lohnsteuer||||||", "Summe:||||||||9,84|11000", kLeer,
              "Gesamtsumme:||||||||9,84|11000"}},
        // One group over states 3 (800) and 5 (500): the allowance 1100 takes state 5's 500 first,
        // then 600 of state 3, which keeps 200: DZ 200 x 0.4 % = 0.80, rate cell empty.
        // DB 1300 - 1100 = 200 x 4.5 % = 9.00.
        Fall{"ZweiLaenderFreibetragVomHoeheren",
             {f1(800, 800), f3(500, 500)},
             0,
             false,
             {"Finanzamt Wien 1|03|1234567|Dienstgeberbeitrag|1.300,00|1.100,00|200,00|4,50|9,00|",
              "|||DZ-Steuer|1.300,00|1.100,00|200,00||0,80|", "|||Lohnsteuer||||||", "Summe:||||||||9,80|11000", kLeer}},
        // The first group shows state 9's rate; the second has no DZ base and an empty rate cell.
        // DB 1600 over the limit; DZ 600 within: the first group's DZ is freed entirely.
        Fall{"GruppeOhneDZBasis",
             {f2(600, 600), f1(1000, 0)},
             0,
             false,
             {"Finanzamt Linz|07|7654321|Dienstgeberbeitrag|600,00||600,00|4,50|27,00|",
              "|||DZ-Steuer|600,00|600,00||0,42||", "|||Lohnsteuer||||||", "Summe:||||||||27,00|11000", kLeer,
              "Finanzamt Wien 1|03|1234567|Dienstgeberbeitrag|1.000,00||1.000,00|4,50|45,00|",
              "|||DZ-Steuer||||||", "|||Lohnsteuer||||||", "Summe:||||||||45,00|11000", kLeer,
              "Gesamtsumme:||||||||72,00|11000"}},
        // An all-zero group gets no rows but opens the grand total; the other has wage tax only.
        Fall{"NullgruppeZaehltFuerDieGesamtsumme",
             {f1(0, 0, 0), f2(0, 0, 80)},
             0,
             false,
             {"Finanzamt Linz|07|7654321|Dienstgeberbeitrag||||4,50||", "|||DZ-Steuer||||||",
              "|||Lohnsteuer|||||80,00|", "Summe:||||||||80,00|11000", kLeer, "Gesamtsumme:||||||||80,00|11000"}},
        // Running tax 10, re-roll 50: -40.00 lowers the group.
        Fall{"NegativeLohnsteuer",
             {{1, 3, "1234567", 0, 0, 10, 50}},
             0,
             false,
             {"Finanzamt Wien 1|03|1234567|Dienstgeberbeitrag||||4,50||", "|||DZ-Steuer||||||",
              "|||Lohnsteuer|||||-40,00|", "Summe:||||||||-40,00|11000", kLeer}},
        // A pair no firm carries; a missing tax office and tax number count as 0.
        Fall{"KeineStammdatenUndLeeresPaar",
             {{1, 20, "999", 0, 0, 5}, {1, 0, "", 0, 0, 7}},
             0,
             false,
             {"Keine Stammdaten|20|0000999|Dienstgeberbeitrag||||4,50||", "|||DZ-Steuer||||||",
              "|||Lohnsteuer|||||5,00|", "Summe:||||||||5,00|11000", kLeer,
              "Keine Stammdaten|00|0000000|Dienstgeberbeitrag||||4,50||", "|||DZ-Steuer||||||",
              "|||Lohnsteuer|||||7,00|", "Summe:||||||||7,00|11000", kLeer, "Gesamtsumme:||||||||12,00|11000"}},
        // A typed firm: only its rows, no allowance, every group named by that firm.
        Fall{"BetriebGetipptOhneFreibetrag",
             {f1(900, 0), f2(600, 0), {2, 3, "1234567", 100, 0, 0}},
             2,
             false,
             {"Finanzamt Linz|07|7654321|Dienstgeberbeitrag|600,00||600,00|4,50|27,00|", "|||DZ-Steuer||||||",
              "|||Lohnsteuer||||||", "Summe:||||||||27,00|11000", kLeer,
              "Finanzamt Linz|03|1234567|Dienstgeberbeitrag|100,00||100,00|4,50|4,50|", "|||DZ-Steuer||||||",
              "|||Lohnsteuer||||||", "Summe:||||||||4,50|11000", kLeer, "Gesamtsumme:||||||||31,50|11000"}},
        // The firm data's switch forbids the allowances.
        Fall{"SchalterOhneFreibetrag",
             {f1(1000, 1000)},
             0,
             true,
             {"Finanzamt Wien 1|03|1234567|Dienstgeberbeitrag|1.000,00||1.000,00|4,50|45,00|",
              "|||DZ-Steuer|1.000,00||1.000,00|0,40|4,00|", "|||Lohnsteuer||||||", "Summe:||||||||49,00|11000", kLeer}},
        Fall{"LeererMonat", {}, 0, false, {}}),
    [](const ::testing::TestParamInfo<Fall>& i) { return i.param.name; });

TEST(Finanzamtsabgaben, LeererMonatOhneGruppe)
{
    const Ergebnis r = Finanzamtsabgaben::Berechnen(grundlage());
    EXPECT_TRUE(r.keineAbrechnungen());
    EXPECT_EQ(r.zeilen.size(), 8u);  // nine rows with the heading
    Eingaben e = grundlage();
    e.zeilen.push_back(zeile(f1(0, 0, 0)));
    EXPECT_FALSE(Finanzamtsabgaben::Berechnen(e).keineAbrechnungen());  // an all-zero group still counts
}

TEST(Finanzamtsabgaben, BetriebsfeldUndDruckparameter)
{
    using Finanzamtsabgaben::BetriebAusText;
    EXPECT_EQ(BetriebAusText(QStringLiteral("2")), 2);
    EXPECT_EQ(BetriebAusText(QStringLiteral(" 12x")), 12);
    EXPECT_EQ(BetriebAusText(QStringLiteral("x12")), 0);  // no leading number: all firms
    EXPECT_EQ(BetriebAusText(QString()), 0);

    const QStringList p = Finanzamtsabgaben::Druckparameter(3, 2010, false, QString());
    ASSERT_EQ(p.size(), 16);
    EXPECT_EQ(p[0], U("Lohnabhängige Steuern im Monat 03/2010"));
    EXPECT_EQ(p[1], QStringLiteral("20<70<82<110<193<217<243<257<280<"));
    EXPECT_EQ(p[2], QStringLiteral("69<81<109<165<194<218<244<258<"));
    EXPECT_EQ(p[3], QStringLiteral("48<"));
    EXPECT_EQ(p[4], QStringLiteral("2"));
    EXPECT_EQ(p[12], QStringLiteral("1"));
    EXPECT_EQ(Finanzamtsabgaben::Druckparameter(3, 2010, true, QStringLiteral("2"))[12], QStringLiteral("2"));
    EXPECT_EQ(Finanzamtsabgaben::Druckparameter(3, 2010, true, QStringLiteral("abc"))[12], QStringLiteral("21"));
}

// Two tax numbers and two states, all firms: the DB and DZ of this list equal the voucher's levy
// lines on "&Alle DN" and its payment amounts per tax number.
class FinanzamtsabgabenWieBeleg : public orvtest::OrvTest {};

TEST_F(FinanzamtsabgabenWieBeleg, DBUndDZStimmenMitDemBelegUeberein)
{
    orvtest::BelegSaetzeSetzen();  // DB 4.5 %, allowance 1095 up to 1460, DZ 0.4 % everywhere
    gDZSatz[9] = 0.42;
    std::vector<Lohnkontenabfrage::Zeile> zeilen;
    auto z = [&](int dn, int betrieb, int fa, const char* stnr, double db, double dz) {
        auto r = orvtest::BelegZeile(dn, 100, 30, betrieb);
        r.Finanzamt = fa;
        r.Steuernummer = QString::fromLatin1(stnr);
        r.BemessungDB = db;
        r.BemessungDZ = dz;
        zeilen.push_back(r);
    };
    // Total 1400.47 within 1460; firms 1 and 2 share tax number 1111111 in states 3 and 9.
    z(1, 1, 3, "1111111", 500.11, 500.11);
    z(2, 2, 3, "1111111", 333.33, 333.33);
    z(3, 3, 8, "2222222", 567.03, 567.03);
    Buchungsbeleg::Eingaben be = orvtest::BelegEingaben(zeilen, {});
    be.abgaben.einstellungen[1] = optionen('3');
    be.abgaben.einstellungen[2] = optionen('9');
    be.abgaben.einstellungen[3] = optionen('3');
    const Buchungsbeleg::Beleg b = Buchungsbeleg::BuchungsbelegBerechnen(be);

    Eingaben e = Eingaben::AusFirmendaten(zeilen, 0);
    e.einstellungen = be.abgaben.einstellungen;
    e.freibetraegeVerboten = false;
    const Ergebnis r = Finanzamtsabgaben::Berechnen(e);
    ASSERT_EQ(r.gruppen.size(), 2u);
    double db = 0, dz = 0;
    for (const auto& g : r.gruppen) {
        db += g.dbBetrag;
        dz += g.dzBetrag;
    }
    // The allowance 1095 frees all of the first tax number's 833.44 and 261.56 of the second,
    // which keeps 305.47: DB 4.5 % = 13.74615 -> 13.75.
    EXPECT_DOUBLE_EQ(r.gruppen[1].dbBetrag, 13.75);
    EXPECT_DOUBLE_EQ(basLohn::Runden(db), b.abgabeBetrag[0]);
    EXPECT_DOUBLE_EQ(basLohn::Runden(dz), b.abgabeBetrag[1]);
    const auto dbZahl = b.zahlbetraege.Betraege(3);
    const auto dzZahl = b.zahlbetraege.GetSummeDZ();
    ASSERT_EQ(dbZahl.size(), 2u);
    ASSERT_EQ(dzZahl.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(dbZahl[i].konto.toLongLong(), r.gruppen[i].steuernummer);
        EXPECT_DOUBLE_EQ(dbZahl[i].betrag, r.gruppen[i].dbBetrag) << i;
        EXPECT_DOUBLE_EQ(dzZahl[i].betrag, r.gruppen[i].dzBetrag) << i;
    }
}

} // namespace
