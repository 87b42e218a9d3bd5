// The statement of one fund account from the month's stored runs: a small month of workers,
// salaried staff, an apprentice, a marginal employee, a managing director, unpaid leave, a special
// payment and the employee-provision fund, every line worked by hand to the cent; the grid's rows;
// 13, 25, 48 and 49 record lines; the statement record as a golden file; reading the rows.
#include "Dateien.h"
#include "Golden.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "payroll/basKrankenkassen.h"
#include "socialinsurance/Beitragsnachweisrechnung.h"
#include "socialinsurance/Krankenscheine.h"
#include "data/Gebuehrendatei.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace Beitragsnachweisrechnung;
using basKrankenkassen::gBeitragsgruppe;
using basKrankenkassen::gBeitragssatz;
QString U(const char* s) { return QString::fromUtf8(s); }

class BeitragsnachweisrechnungTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gAbrechnungsjahr = 2010;
        basKrankenkassen::SVWerteLaden();
        // the rates of the groups this month uses, fixed by the fixture
        tabelle(1, "A1", 38.4);
        tabelle(12, "A6x", 24.2);
        tabelle(30, "D1", 39.1);
        tabelle(37, "N24", 1.4);
    }
    static void tabelle(int i, const char* code, double satz)
    {
        gBeitragsgruppe[size_t(i)] = U(code);
        gBeitragssatz[size_t(i)] = satz;
    }
};

Kontozeile dn(int nr, int index, int art, double lfd, double sz = 0)
{
    Kontozeile z;
    z.dnNummer = nr;
    z.codeIndex = index;
    z.dnArt = art;
    z.lfd = lfd;
    z.sz = sz;
    return z;
}

std::vector<Kontozeile> maerz()
{
    std::vector<Kontozeile> m;
    Kontozeile arbeiter = dn(1, 1, 1, 2000);          // worker with the provision fund and levies
    arbeiter.mvBasis = 1000;                          // the fund from the 16th: the run's base pro rata
    arbeiter.ku = 2000, arbeiter.wf = 2000, arbeiter.ie = 2000;
    arbeiter.krankenschein = 3.63;
    m.push_back(arbeiter);
    Kontozeile angestellte = dn(2, 30, 3, 3000, 1500);  // salaried with a special payment
    angestellte.mvBasis = 4500;                       // running pay and the special payment
    angestellte.ku = 4500;
    angestellte.ecard = 10;
    m.push_back(angestellte);
    m.push_back(dn(3, 12, 2, 600));                     // apprentice
    m.push_back(dn(4, 37, 6, 300));                     // marginal, salaried
    Kontozeile gf = dn(5, 30, 3, 5000);                 // managing director
    gf.beschaeftigungsart = 9;
    m.push_back(gf);
    Kontozeile urlaub = dn(6, 1, 1, 1000);              // unpaid leave part of the month
    urlaub.unbezahlterUrlaub = 800;
    m.push_back(urlaub);
    m.push_back(dn(7, 0, 1, 0));                        // no SV group: a leaver settled without base
    return m;
}

TEST_F(BeitragsnachweisrechnungTest, MonatVonHandGerechnet)
{
    const Ergebnis e = Berechnen(maerz(), true);
    struct Erwartet {
        const char* code;
        double lfd, sz, summe, satz, betrag;
    };
    const Erwartet erwartet[] = {
        {"A1", 3000, 0, 3000, 38.4, 1152.00},           // 2,000 + 1,000 at 38.4 %
        {"A6x", 600, 0, 600, 24.2, 145.20},
        {"D1", 8000, 1500, 9500, 39.1, 3714.50},        // 3,000 + 5,000 and the special payment 1,500
        {"N24", 300, 0, 300, 1.4, 4.20},
        {"N98", 0, 0, 5500, 1.53, 84.15},               // the stored bases 1,000 + 4,500 at 1.53 %
        {"N99", 0, 0, 0, 0, 3.63},
        {"N89", 0, 0, 0, 0, 10.00},
        {"Arbeiterkammerumlage", 0, 0, 6500, 0.5, 32.50},
        {"Wohnbauförderungsbeitrag", 0, 0, 2000, 1.0, 20.00},
        {"IESG-Zuschlag", 0, 0, 2000, 0.55, 11.00},
    };
    ASSERT_EQ(e.zeilen.size(), std::size(erwartet));
    for (size_t i = 0; i < e.zeilen.size(); ++i) {
        const Zeile& z = e.zeilen[i];
        SCOPED_TRACE(erwartet[i].code);
        EXPECT_EQ(z.code, U(erwartet[i].code));
        EXPECT_DOUBLE_EQ(z.lfd, erwartet[i].lfd);
        EXPECT_DOUBLE_EQ(z.sz, erwartet[i].sz);
        EXPECT_DOUBLE_EQ(z.summe, erwartet[i].summe);
        EXPECT_DOUBLE_EQ(z.satz, erwartet[i].satz);
        EXPECT_DOUBLE_EQ(z.betrag, erwartet[i].betrag);
    }
    EXPECT_EQ(e.satzzeilen, 4);
    EXPECT_DOUBLE_EQ(e.summeLfd, 11900);
    EXPECT_DOUBLE_EQ(e.summeSz, 1500);
    EXPECT_DOUBLE_EQ(e.summeBetrag, 5177.18);
    EXPECT_DOUBLE_EQ(e.info.unbezahlterUrlaub, 800);
    EXPECT_DOUBLE_EQ(e.info.gfLfd, 5000);
    EXPECT_DOUBLE_EQ(e.info.gfSz, 0);
    EXPECT_EQ(e.info.arbeiter, 3);  // 1, 6 and the leaver 7
    EXPECT_EQ(e.info.arbeiterlehrlinge, 1);
    EXPECT_EQ(e.info.angestellte, 2);
    EXPECT_EQ(e.info.angestelltenlehrlinge, 0);
    EXPECT_EQ(e.info.geringfArbeiter, 0);
    EXPECT_EQ(e.info.geringfAngestellte, 1);
    EXPECT_EQ(Berechnen(maerz(), false).info.geringfAngestellte, 0);

    const auto g = Gitterzeilen(e);
    ASSERT_EQ(g.size(), 11u);
    EXPECT_EQ(g[2], (QStringList{U("D1"), U("8.000,00"), U("1.500,00"), U("9.500,00"), U("39,10"), U("3.714,50"), QString()}));
    EXPECT_EQ(g[4], (QStringList{U("N98"), QString(), QString(), U("5.500,00"), U("1,53"), U("84,15"), QString()}));
    EXPECT_EQ(g[5], (QStringList{U("N99"), QString(), QString(), QString(), QString(), U("3,63"), QString()}));
    EXPECT_EQ(g.back(), (QStringList{U("S U M M E N"), U("11.900,00"), U("1.500,00"), QString(), QString(), U("5.177,18"),
                                     U("11000")}));

    Beitragsnachweissaetze::Kopf k;
    k.kontonummer = U("4711");
    k.firmenname = U("Tischlerei Berger GmbH");
    k.monat = 3;
    k.jahr = 2010;
    k.stempel = festesHeute();
    const auto s = Datensaetze(e, k);
    ASSERT_EQ(s[0].size(), 1300);
    EXPECT_TRUE(s[1].isEmpty());
    EXPECT_EQ(s[0].mid(114, 4), U("2010"));
    EXPECT_EQ(s[0].mid(1179, 11), U("00000517718"));
    EXPECT_EQ(s[0].mid(1062, 9), U("000008415"));     // N98
    EXPECT_EQ(s[0].mid(1146, 11), U("00000000363"));  // N99
    EXPECT_EQ(s[0].mid(826, 2), U("KU"));
    EXPECT_EQ(s[0].mid(853, 2), U("WF"));
    EXPECT_EQ(s[0].mid(880, 2), U("IE"));
    EXPECT_TRUE(orvtest::WieErwartet(s[0].toUtf8(), QStringLiteral("Beitragsnachweisung_Maerz.txt")));
}

TEST_F(BeitragsnachweisrechnungTest, FolgesaetzeUndZuVieleGruppen)
{
    for (int i = 1; i <= 60; ++i)
        tabelle(i + 100, QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), 10);
    struct Fall {
        int zeilen;
        int saetze;
        bool zuViele;
    };
    Beitragsnachweissaetze::Kopf k;
    k.monat = 3;
    k.jahr = 2010;
    for (const Fall f : {Fall{12, 1, false}, Fall{13, 2, false}, Fall{25, 3, false}, Fall{48, 4, false}, Fall{49, 0, true}}) {
        std::vector<Kontozeile> m;
        for (int i = 1; i <= f.zeilen; ++i)
            m.push_back(dn(i, 100 + i, 1, 100));
        const Ergebnis e = Berechnen(m, true);
        EXPECT_EQ(e.zuViele, f.zuViele) << f.zeilen;
        const auto s = Datensaetze(e, k);
        int n = 0;
        for (const QString& t : s)
            n += t.isEmpty() ? 0 : 1;
        EXPECT_EQ(n, f.saetze) << f.zeilen;
        if (f.saetze >= 2) {
            EXPECT_EQ(s[1].mid(118, 4), U("G13 "));
            EXPECT_EQ(s[1].mid(1179, 11), s[0].mid(1179, 11));  // the statement's total in every record
        }
        if (f.saetze == 4) {
            EXPECT_EQ(s[3].mid(118 + 59 * 11, 4), U("G48 "));
        }
    }
}

TEST_F(BeitragsnachweisrechnungTest, ZeilenLesen)
{
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    Datenbank db(gVerbindungOrdnerDB);
    Abfrage a(db, U("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Krankenkasse\", \"KrankenkasseKontonummer\", "
                    "\"SVGruppe\", \"Wirkliche_SVGruppe\", \"DNArt\", \"BemessungSVlfd\", \"BemessungSVSZ\", "
                    "\"Mitarbeitervorsorgebeitrag\", \"BemessungKammerumlage\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    a.bind({1, 2010, 3, 11, U("4711"), 1, 101, 1, 2000.0, 500.0, 2500.0, 2500.0}).ausfuehren();
    a.bind({2, 2010, 3, 11, U("4711"), 30, 0, 3, 3000.0, 0.0, 0.0, 0.0}).ausfuehren();
    a.bind({3, 2009, 3, 11, U("4711"), 1, 1, 1, 9999.0, 0.0, 0.0, 0.0}).ausfuehren();   // the year before
    a.bind({4, 2010, 3, 11, U("0815"), 1, 1, 1, 9999.0, 0.0, 0.0, 0.0}).ausfuehren();   // another account
    a.bind({5, 2010, 3, 11, U("4711"), 0, 0, 1, 0.0, 0.0, 0.0, 0.0}).ausfuehren();      // no SV group
    // a first-year apprentice and an older employee's bonus group: the stored group, as on the slip
    a.bind({6, 2010, 3, 11, U("4711"), 91, 1, 2, 600.0, 0.0, 0.0, 0.0}).ausfuehren();
    a.bind({7, 2010, 3, 11, U("4711"), 60, 130, 3, 900.0, 0.0, 0.0, 0.0}).ausfuehren();
    a.bind({8, 2010, 3, 11, U("4711"), 46, 146, 3, 900.0, 0.0, 0.0, 0.0}).ausfuehren();  // not such a group
    const auto z = Lesen(db, 2010, 3, 11, U("4711"));
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[0].codeIndex, 101);  // the effective group of the month wins
    EXPECT_DOUBLE_EQ(z[0].sz, 500);
    EXPECT_DOUBLE_EQ(z[0].mvBasis, 2500);  // the provision base as the run stores it
    EXPECT_DOUBLE_EQ(z[0].ku, 2500);
    EXPECT_EQ(z[1].codeIndex, 30);
    EXPECT_EQ(z[2].codeIndex, 0);
    EXPECT_EQ(z[3].codeIndex, 91);
    EXPECT_EQ(z[4].codeIndex, 60);
    EXPECT_EQ(z[5].codeIndex, 146);
    EXPECT_TRUE(GeringfuegigeZaehlen(QString(40, QLatin1Char('0')), 3));
    EXPECT_FALSE(GeringfuegigeZaehlen(QString(30, QLatin1Char('0')) + U("1"), 3));
    EXPECT_TRUE(GeringfuegigeZaehlen(QString(30, QLatin1Char('0')) + U("1"), 12));
}

// "N99": the fees the runs deducted, and before 2006 the amount the employer keeps by hand in the
// fee amounts file for the fund account's slot (the k-th entry with a fund of the folder's list,
// a fund with two accounts taking two slots).
TEST_F(BeitragsnachweisrechnungTest, KrankenscheingebuehrenAusDateiUndLohnkonten)
{
    const QString liste = U("1*15*4711*1*N#1*11*0815*1*N#2*15*4711*1*N#2*15*9999*1*N#3*12*A1*1*N#3*13*B2*1*N#");
    const QString datei = pfad(U("Geb2005_1.Dat"));
    {
        QByteArray saetze;
        for (int monat = 1; monat <= 12; ++monat)
            saetze += Gebuehrendatei::SatzBytes(monat == 3 ? Gebuehrendatei::Satz{7.26f, 3.63f, 10.89f, 14.52f}
                                                           : Gebuehrendatei::Satz{1, 1, 1, 1});
        ASSERT_TRUE(orvtest::DateiSchreiben(datei, saetze));
    }
    EXPECT_EQ(Krankenscheine::Gebuehrenslot(15, U("4711"), liste), 0);
    EXPECT_EQ(Krankenscheine::Gebuehrenslot(15, U("9999"), liste), 2) << "the second account of the fund takes its own slot";
    EXPECT_EQ(Krankenscheine::Gebuehrenslot(13, U("B2"), liste), -1) << "the fifth pair has no slot";
    struct Fall {
        const char* name;
        int jahr, monat, kasse;
        const char* konto;
        double betrag;
    };
    const Fall faelle[] = {
        {"erster Slot 2005", 2005, 3, 15, "4711", 7.26},
        {"zweiter Slot", 2005, 3, 11, "0815", 3.63},
        {"vierter Slot", 2005, 3, 12, "A1", 14.52},
        {"anderer Monat", 2005, 4, 15, "4711", 1.00},
        {"ohne Slot", 2005, 3, 13, "B2", 0},
        {"unbekanntes Konto", 2005, 3, 15, "0000", 0},
        {"2002", 2002, 3, 15, "4711", 7.26},
        {"ab 2006 nichts", 2006, 3, 15, "4711", 0},
        {"2010 nichts", 2010, 3, 15, "4711", 0},
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(Krankenscheine::Gebuehrendateibetrag(datei, f.jahr, f.monat, f.kasse, U(f.konto), liste), f.betrag) << f.name;
    EXPECT_EQ(Krankenscheine::Gebuehrendateibetrag(pfad(U("fehlt.Dat")), 2005, 3, 15, U("4711"), liste), 0) << "a missing file counts 0";
    EXPECT_FALSE(orvtest::Besteht(pfad(U("fehlt.Dat")))) << "reading creates no file";

    // the line: 3.63 deducted by the runs + 7.26 kept by hand = 10.89, and the sums row with it
    std::vector<Kontozeile> m{dn(1, 1, 1, 1000), dn(2, 1, 1, 1000)};
    m[0].krankenschein = 3.63;
    const Ergebnis mitDatei = Berechnen(m, true, 7.26);
    ASSERT_EQ(mitDatei.zeilen.size(), 2u);
    EXPECT_EQ(mitDatei.zeilen[1].code, U("N99"));
    EXPECT_DOUBLE_EQ(mitDatei.zeilen[1].betrag, 10.89);
    EXPECT_DOUBLE_EQ(mitDatei.summeBetrag, 768.00 + 10.89);  // 2,000.00 x 38.4 % = 768.00
    // only the file's amount: the line still shows
    const Ergebnis nurDatei = Berechnen({dn(1, 1, 1, 1000)}, true, 7.26);
    ASSERT_EQ(nurDatei.zeilen.size(), 2u);
    EXPECT_DOUBLE_EQ(nurDatei.zeilen[1].betrag, 7.26);
    EXPECT_EQ(Berechnen({dn(1, 1, 1, 1000)}, true, 0).zeilen.size(), 1u) << "no fee, no line";
}

// A low income: the run took 3 % (band 1) off the employee's unemployment insurance of 1,000.00
// and 1 % (band 3) of another's SZ; the statement passes the reductions on as negative lines among
// the group lines, so the fund is charged what the runs charged.
TEST_F(BeitragsnachweisrechnungTest, MinderungDerArbeitslosenversicherung)
{
    std::vector<Kontozeile> m{dn(1, 30, 3, 1000), dn(2, 30, 3, 1200, 200)};
    m[0].n25 = {30.00, 0, 0};
    m[1].n25 = {0, 0, 2.00};
    const Ergebnis e = Berechnen(m, true);
    ASSERT_EQ(e.zeilen.size(), 3u);
    EXPECT_EQ(e.satzzeilen, 3) << "record lines, sorted by code";
    EXPECT_EQ(e.zeilen[0].code, U("D1"));
    EXPECT_DOUBLE_EQ(e.zeilen[0].betrag, 938.40);  // 2,400.00 x 39.1 %
    EXPECT_EQ(e.zeilen[1].code, U("N25a"));
    EXPECT_DOUBLE_EQ(e.zeilen[1].satz, 3);
    EXPECT_DOUBLE_EQ(e.zeilen[1].betrag, -30.00);
    EXPECT_EQ(e.zeilen[2].code, U("N25c"));
    EXPECT_DOUBLE_EQ(e.zeilen[2].betrag, -2.00);
    EXPECT_DOUBLE_EQ(e.summeBetrag, 938.40 - 30.00 - 2.00);
    EXPECT_DOUBLE_EQ(e.summeLfd, 2200) << "the reductions add no base";
    const auto g = Gitterzeilen(e);
    EXPECT_EQ(g[1], (QStringList{U("N25a"), QString(), QString(), QString(), U("3,00"), U("-30,00"), QString()}));
}

} // namespace
