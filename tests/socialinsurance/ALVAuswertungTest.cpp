// The unemployment-insurance evaluation on a folder of eight employees: which months are listed
// (the 56-year limit against the charged 58-year limit, versions below 20073 in January and
// February 2007, women, apprentices, numbers without master data, rows outside 2004 to 2007 or of
// group 0), the bonus rows, the settlement columns by current or former employee and class, pay
// type 510 and the colours, subtotals and the total line. The whole grid is a golden text of its
// lines and colours; the worked line is written out beside its assertion.
#include "ALVTestdaten.h"
#include "Golden.h"
#include "Testnamen.h"

#include "socialinsurance/ALVAenderungsmeldung.h"
#include "socialinsurance/ALVAuswertung.h"

#include <gtest/gtest.h>

using namespace ALVAuswertung;

namespace {

QString bonus(char stufe)
{
    QString e = orvtest::Einstellungen();
    e[9] = QLatin1Char(stufe);
    return e;
}

class ALVAuswertungTest : public orvtest::ALVTest {
protected:
    void SetUp() override
    {
        ALVTest::SetUp();
        using orvtest::Periode;
        personen({
            // 56 on 01.05.2005 (listed from May 2005), 58 on 01.05.2007; two periods.
            {1, QStringLiteral("Alt"), QStringLiteral("Anton"), true, QStringLiteral("1234010549"),
             Periode(1, QDate(2004, 1, 1), QDate(2006, 6, 30)) + Periode(2, QDate(2006, 9, 15))},
            // 56 on 02.05.2005: listed from June 2005.
            {2, QStringLiteral("Zweiter"), QStringLiteral("Bert"), true, QStringLiteral("1234020549")},
            // 58 on 15.03.2004: January 2004 listed, from April 2004 no longer.
            {3, QStringLiteral("Greis"), QStringLiteral("Karl"), true, QStringLiteral("1234150346")},
            // A woman of the same age as employee 1.
            {4, QStringLiteral("Frau"), QStringLiteral("Dora"), false, QStringLiteral("1234010549")},
            // Apprentice group.
            {5, QStringLiteral("Lehrling"), QStringLiteral("Emil"), true, QStringLiteral("1234010549"), {}, {}, 10},
            // Under the older-worker bonus, 56 on 01.01.2004.
            {7, QStringLiteral("Bonus"), QStringLiteral("Gerd"), true, QStringLiteral("1234010148")},
            // Former employee, 56 on 01.01.2004.
            {8, QStringLiteral("Weg"), QStringLiteral("Hans"), true, QStringLiteral("1234010148"), {}, QDate(2006, 12, 31)},
        });
        // Employee 1
        alv(1, 2003, 12, 1, 1000);  // never read: 2003
        alv(1, 2005, 4, 1, 1000);   // before the 56th birthday
        alv(1, 2005, 5, 1, 2345.67);  // the worked line
        alv(1, 2005, 6, 1, 2000, {{QStringLiteral("Lohnarten"), QStringLiteral("510*100*0*#")}});  // blue
        alv(1, 2005, 7, 0, 2000);   // group 0: never read
        alv(1, 2006, 7, 1, 1500);   // between the two periods
        alv(1, 2006, 9, 1, 1500);   // second period, entry 15.09.2006
        alv(1, 2007, 1, 1, 1000, {{QStringLiteral("ProgrammVersion"), QStringLiteral("20072")}});  // red
        alv(1, 2007, 2, 1, 1000, {{QStringLiteral("ProgrammVersion"), QStringLiteral("20073")}});  // new rule: equal
        alv(1, 2007, 3, 1, 1000);   // March 2007: never
        alv(1, 2008, 1, 1, 1000);   // never read: 2008
        // Employee 2: class 0 (DNGruppe 3) goes to "N25"
        alv(2, 2005, 5, 1, 1000);
        alv(2, 2005, 6, 1, 1000, {{QStringLiteral("DNGruppe"), 3}});
        // Employee 3
        alv(3, 2004, 1, 1, 1000);
        alv(3, 2004, 5, 1, 1000);
        // Employees 4 and 5, and 6 without master data
        alv(4, 2005, 6, 1, 1000);
        alv(5, 2005, 6, 10, 1000);
        alv(6, 2005, 6, 1, 1000);
        // Employee 7 under the bonus: level 1, level 2, salaried level 2, a group outside the table
        alv(7, 2004, 3, 80, 1000, {{QStringLiteral("Einstellungen"), bonus('1')}});
        alv(7, 2004, 4, 81, 1000, {{QStringLiteral("Einstellungen"), bonus('2')}});
        alv(7, 2004, 5, 61, 1000, {{QStringLiteral("Einstellungen"), bonus('2')}, {QStringLiteral("DNGruppe"), 100}});
        alv(7, 2004, 6, 70, 1000, {{QStringLiteral("Einstellungen"), bonus('2')}});
        // Employee 8, former: without bonus, with bonus level 2, and salaried
        alv(8, 2004, 3, 1, 1000);
        alv(8, 2004, 4, 81, 1000, {{QStringLiteral("Einstellungen"), bonus('2')}});
        alv(8, 2004, 5, 1, 1000, {{QStringLiteral("DNGruppe"), 100}});
        // Another account
        alv(1, 2005, 8, 1, 1000, {{QStringLiteral("KrankenkasseKontonummer"), QStringLiteral("999")}});
    }
    static Ergebnis lesen(const QString& konto = QStringLiteral("123"))
    {
        Datenbank db(gVerbindungOrdnerDB);
        return Lesen(db, konto);
    }
    static const Gitterzeile* zeileMitId(const Ergebnis& e, const QString& dn, int jahr, int monat)
    {
        for (const auto& z : e.zeilen)
            if (z.zellen[0] == dn && z.zellen[2] == QString::number(jahr) && z.zellen[3].toInt() == monat)
                return &z;
        return nullptr;
    }
};

TEST_F(ALVAuswertungTest, GitterWieErwartet)
{
    Ergebnis e = lesen();
    ALVAenderungsmeldung::Markieren(e);
    EXPECT_TRUE(orvtest::WieErwartet(Textform(e).toUtf8(), QStringLiteral("ALVAuswertung.txt")));
}

TEST_F(ALVAuswertungTest, DieGerechneteZeile)
{
    const Ergebnis e = lesen();
    const Gitterzeile* z = zeileMitId(e, QStringLiteral("0001"), 2005, 5);
    ASSERT_NE(z, nullptr);
    // B = 2.345,67; each share Runden(2.345,67 x 3 / 100) = Runden(70,3701) = 70,37; a current
    // worker: both shares in "N15g", 70,37 + 70,37 = 140,74.
    EXPECT_EQ(z->zellen[4], gBeitragsgruppe[1]);
    EXPECT_EQ(z->zellen[5], gBeitragsgruppe[101]);
    EXPECT_EQ(z->zellen[6], QStringLiteral("2.345,67"));
    EXPECT_EQ(z->zellen[7], QStringLiteral("2.345,67"));
    EXPECT_EQ(z->zellen[8], QStringLiteral("70,37"));
    EXPECT_EQ(z->zellen[9], QStringLiteral("70,37"));
    EXPECT_EQ(z->zellen[10], QStringLiteral("140,74"));
    for (int c = 11; c <= 17; ++c)
        EXPECT_TRUE(z->zellen[c].isEmpty()) << c;
    EXPECT_EQ(z->farbe, Farbe::Normal);
}

TEST_F(ALVAuswertungTest, WelcheMonateGelistetWerden)
{
    const Ergebnis e = lesen();
    struct Fall {
        const char* dn;
        int jahr, monat;
        bool gelistet;
    };
    const Fall faelle[] = {
        {"0001", 2003, 12, false}, {"0001", 2005, 4, false}, {"0001", 2005, 5, true},  {"0001", 2005, 6, true},
        {"0001", 2005, 7, false},  {"0001", 2007, 1, true},  {"0001", 2007, 2, false}, {"0001", 2007, 3, false},
        {"0001", 2008, 1, false},  {"0002", 2005, 5, false}, {"0002", 2005, 6, true},  {"0003", 2004, 1, true},
        {"0003", 2004, 5, false},  {"0004", 2005, 6, false}, {"0005", 2005, 6, false}, {"0006", 2005, 6, false},
        {"0007", 2004, 3, true},   {"0007", 2004, 6, false}, {"0001", 2005, 8, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(zeileMitId(e, QString::fromLatin1(f.dn), f.jahr, f.monat) != nullptr, f.gelistet)
            << f.dn << " " << f.jahr << "/" << f.monat;
}

TEST_F(ALVAuswertungTest, KontoOhneZeilenZeigtNurDieGesamtsumme)
{
    const Ergebnis e = lesen(QStringLiteral("leer"));
    ASSERT_EQ(e.zeilen.size(), 1u);
    EXPECT_EQ(e.zeilen[0].zellen[1], QStringLiteral("Gesamtsumme:"));
    for (int c = 8; c <= 15; ++c)
        EXPECT_TRUE(e.zeilen[0].zellen[c].isEmpty());
}

TEST_F(ALVAuswertungTest, NurUebersprungeneZeilenGebenEineLeereSummenzeile)
{
    // Employee 4's row is read but never listed: an all-empty subtotal, an empty line, the total.
    Kontozeile z;
    z.id = 1;
    z.dnNummer = 4;
    z.jahr = 2005;
    z.monat = 6;
    z.svGruppe = 1;
    const Ergebnis e = Auswerten({z}, IndexPerson);
    ASSERT_EQ(e.zeilen.size(), 3u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(e.zeilen[size_t(i)].zellen.join(QString()), QString()) << i;
    EXPECT_EQ(e.zeilen[2].zellen[1], QStringLiteral("Gesamtsumme:"));
}

TEST(ALVKlasse, Tabelle)
{
    struct Fall {
        int gruppe, art, klasse;
    };
    const Fall faelle[] = {{1, 0, 1},  {2, 6, 1},   {2, 15, 1}, {100, 0, 2}, {101, 3, 2},
                           {2, 5, 2},  {2, 14, 2},  {2, 1, 0},  {3, 6, 0},   {0, 0, 0}};
    for (const Fall& f : faelle)
        EXPECT_EQ(DNKlasse(f.gruppe, f.art), f.klasse) << f.gruppe << "/" << f.art;
}

TEST(ALVGueltigAb, Tabelle)
{
    using orvtest::Periode;
    const QString perioden = Periode(1, QDate(2004, 3, 10), QDate(2005, 2, 14)) + Periode(2, QDate(2005, 6, 1));
    struct Fall {
        int jahr, monat;
        QDate erwartet;
        int index;
    };
    const Fall faelle[] = {
        {2004, 2, QDate(), -1},               // before the first entry
        {2004, 3, QDate(2004, 3, 10), 0},     // entry in the month
        {2004, 4, QDate(2004, 4, 1), 0},      // later month: the first of it
        {2005, 2, QDate(2005, 2, 1), 0},      // exit month still covered
        {2005, 3, QDate(), -1},               // between the periods
        {2005, 6, QDate(2005, 6, 1), 1},      // second period, entry on the 1st
        {2007, 12, QDate(2007, 12, 1), 1},    // open exit
    };
    for (const Fall& f : faelle) {
        int index = 99;
        EXPECT_EQ(GueltigAb(perioden, f.monat, f.jahr, index), f.erwartet) << f.jahr << "/" << f.monat;
        EXPECT_EQ(index, f.index) << f.jahr << "/" << f.monat;
    }
}

} // namespace
