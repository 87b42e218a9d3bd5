// The labour-cost lists: the employee list and the cost-centre overview built from stored rows
// (worked figures beside the assertions), the selection's months, the reading of a small fixture
// folder (months, group, firm, bound values) and the marginal-employee correction as it is read.
#include "OrvTest.h"

#include "accounts/basLohnkonten.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "payroll/Lohnkosten.h"
#include "payroll/LohnkostenKorrektur.h"
#include "payroll/basKrankenkassen.h"
#include "Testdatenbanken.h"

#include <QStringList>

namespace {

using Lohnkosten::Kostenzeile;

Kostenzeile Zeile(int dn, int monat, double lfd, double sz, const char* diverse)
{
    Kostenzeile z;
    z.dnNummer = dn;
    z.jahr = 2007;
    z.monat = monat;
    z.lfd = lfd;
    z.sz = sz;
    z.kosten = basLohnkonten::KostenlisteLesen(QString::fromUtf8(diverse));
    return z;
}

QString Name(int n) { return QStringLiteral("%1 Name").arg(n, 4, 10, QLatin1Char('0')); }
QString KoStName(int n) { return n == 12 ? QStringLiteral("Werkstatt") : n == 15 ? QStringLiteral("Verwaltung und Buchhaltung Ost") : QString(); }

// Employee 31: January 2.000,00 current pay, employer 650,00, 168 hours; February 2.000,00 and
// 1.000,00 special payments, employer 700,00 + 200,00, 160 hours; both 40 % centre 12, 60 % centre 15.
// Employee 32: January 1.500,00, employer 400,00, 150 hours, no cost centre.
std::vector<Kostenzeile> Beispiel()
{
    return {Zeile(31, 1, 2000, 0, "65000++16800++++12+4000+15+6000+"),
            Zeile(31, 2, 2000, 1000, "70000+20000+16000++++12+4000+15+6000+"),
            Zeile(32, 1, 1500, 0, "40000++15000++++")};
}

TEST(Lohnkosten, DienstnehmerlisteMitZwischenwerten)
{
    const QStringList l = Lohnkosten::NachDienstnehmern(Beispiel(), 0, Name);
    ASSERT_EQ(l.size(), 3);
    // 31: lfd 4.000, sz 1.000, gross 5.000, dg 650 + 700 + 200 = 1.550, costs 6.550, hours 168 + 160 = 328;
    // total 6.550 + 1.900 = 8.450: 6.550 / 8.450 = 77,51 %; 6.550 / 328 = 19,97 per hour
    EXPECT_EQ(l[0], QStringLiteral("0031 Name\t4.000,00\t1.000,00\t5.000,00\t1.550,00\t6.550,00\t77,51\t328,00\t19,97\t"));
    // 32: costs 1.500 + 400 = 1.900 = 22,49 %; 1.900 / 150 = 12,67
    EXPECT_EQ(l[1], QStringLiteral("0032 Name\t1.500,00\t\t1.500,00\t400,00\t1.900,00\t22,49\t150,00\t12,67\t"));
    // sums: hours 478, 8.450 / 478 = 17,68
    EXPECT_EQ(l[2], QStringLiteral("SUMMEN\t5.500,00\t1.000,00\t6.500,00\t1.950,00\t8.450,00\t100,00\t478,00\t17,68\t11001"));
}

TEST(Lohnkosten, NurDerAnteilEinerKostenstelle)
{
    const QStringList l = Lohnkosten::NachDienstnehmern(Beispiel(), 12, Name);
    ASSERT_EQ(l.size(), 2) << "employee 32 carries no cost centre 12 and is not listed";
    // 40 %: lfd 1.600, sz 400, dg 260 + 280 + 80 = 620, costs 2.620, hours 67,2 + 64 = 131,2; 2.620 / 131,2 = 19,97
    EXPECT_EQ(l[0], QStringLiteral("0031 Name\t1.600,00\t400,00\t2.000,00\t620,00\t2.620,00\t100,00\t131,20\t19,97\t"));
    EXPECT_EQ(l[1], QStringLiteral("SUMMEN\t1.600,00\t400,00\t2.000,00\t620,00\t2.620,00\t100,00\t131,20\t19,97\t11001"));
}

TEST(Lohnkosten, GrenzfaelleDerDienstnehmerliste)
{
    EXPECT_EQ(Lohnkosten::NachDienstnehmern({}, 0, Name), QStringList{QStringLiteral("SUMMEN\t")});
    // rows found, everything 0: not even a sums line
    EXPECT_TRUE(Lohnkosten::NachDienstnehmern({Zeile(5, 1, 0, 0, "")}, 0, Name).isEmpty());
    // costs below 0: only the sums line
    const QStringList negativ = Lohnkosten::NachDienstnehmern({Zeile(5, 1, -100, 0, "")}, 0, Name);
    ASSERT_EQ(negativ.size(), 1);
    EXPECT_TRUE(negativ[0].startsWith(QStringLiteral("SUMMEN\t-100,00\t")));
    // a chosen cost centre nobody carries: like no rows
    EXPECT_EQ(Lohnkosten::NachDienstnehmern(Beispiel(), 99, Name), QStringList{QStringLiteral("SUMMEN\t")});
}

TEST(Lohnkosten, TausendzweihundertDienstnehmerAlleGelistet)
{
    std::vector<Kostenzeile> zeilen;
    for (int dn = 1; dn <= 1200; ++dn)
        zeilen.push_back(Zeile(dn, 1, 1000, 0, "10000++10000++++"));
    const QStringList l = Lohnkosten::NachDienstnehmern(zeilen, 0, Name);
    ASSERT_EQ(l.size(), 1201);
    EXPECT_TRUE(l[1199].startsWith(QStringLiteral("1200 Name\t1.000,00\t")));
    // 1.200 x (1.000 + 100) = 1.320.000
    EXPECT_TRUE(l[1200].startsWith(QStringLiteral("SUMMEN\t1.200.000,00\t\t1.200.000,00\t120.000,00\t1.320.000,00\t")));
}

TEST(Lohnkosten, KostenstellenuebersichtMitZwischenwerten)
{
    const QStringList l = Lohnkosten::NachKostenstellen(Beispiel(), KoStName);
    ASSERT_EQ(l.size(), 3) << "employee 32's row has no pair and adds to no cost centre";
    // 12 (40 % of 31): costs 2.620 of 6.550 = 40 %
    EXPECT_EQ(l[0], QStringLiteral("0012 Werkstatt\t1.600,00\t400,00\t2.000,00\t620,00\t2.620,00\t40,00\t131,20\t19,97\t"));
    // 15 (60 %): lfd 2.400, sz 600, dg 390 + 420 + 120 = 930, costs 3.930, hours 100,8 + 96 = 196,8; the name uncut
    EXPECT_EQ(l[1], QStringLiteral("0015 Verwaltung und Buchhaltung Ost\t2.400,00\t600,00\t3.000,00\t930,00\t3.930,00\t60,00\t196,80\t19,97\t"));
    // the sums line shows the total hours 328 and 6.550 / 328 = 19,97, not the sum of the rates (39,94)
    EXPECT_EQ(l[2], QStringLiteral("SUMMEN\t4.000,00\t1.000,00\t5.000,00\t1.550,00\t6.550,00\t100,00\t328,00\t19,97\t11005"));
}

TEST(Lohnkosten, GrenzfaelleDerUebersicht)
{
    EXPECT_EQ(Lohnkosten::NachKostenstellen({}, KoStName), QStringList{QStringLiteral("SUMMEN\t")});
    // rows without pairs: the sums line alone
    const QStringList ohne = Lohnkosten::NachKostenstellen({Zeile(32, 1, 1500, 0, "40000++15000++++")}, KoStName);
    EXPECT_EQ(ohne, QStringList{QStringLiteral("SUMMEN\t\t\t\t\t\t100,00\t\t\t11005")});
    // twelve pairs in one row (written by hand) count all twelve, in ascending order; 0 and 10000 cannot be named
    QString diverse = QStringLiteral("120000++++++");
    for (int k = 12; k >= 1; --k)
        diverse += QStringLiteral("%1+%2+").arg(k).arg(k == 1 ? 1200 : 800);  // 11 x 8 % + 12 % = 100 %
    diverse += QStringLiteral("0+5000+10000+5000+");
    const QStringList zwoelf = Lohnkosten::NachKostenstellen({Zeile(1, 1, 0, 0, diverse.toUtf8().constData())},
                                                              [](int n) { return QStringLiteral("K%1").arg(n); });
    ASSERT_EQ(zwoelf.size(), 13);
    // 1.200,00 employer costs: 12 % = 144,00, 8 % = 96,00
    EXPECT_TRUE(zwoelf[0].startsWith(QStringLiteral("0001 K1\t\t\t\t144,00\t144,00\t12,00\t")));
    EXPECT_TRUE(zwoelf[11].startsWith(QStringLiteral("0012 K12\t\t\t\t96,00\t96,00\t8,00\t")));
    EXPECT_TRUE(zwoelf[12].startsWith(QStringLiteral("SUMMEN\t\t\t\t1.200,00\t1.200,00\t100,00\t")));
}

TEST(Lohnkosten, MonateDerAuswahl)
{
    using A = Lohnkosten::Auswahl;
    EXPECT_EQ(Lohnkosten::MonateDer(A{.vonMonat = 0, .bisMonat = 3}).von, 1);
    EXPECT_EQ(Lohnkosten::MonateDer(A{.vonMonat = 0, .bisMonat = 3}).bis, 12) << "empty from-month: the whole year";
    EXPECT_EQ(Lohnkosten::MonateDer(A{.vonMonat = 3, .bisMonat = 5}).bis, 5);
    EXPECT_FALSE(Lohnkosten::BisMonatGueltig(A{.vonMonat = 5, .bisMonat = 2}));
    EXPECT_TRUE(Lohnkosten::BisMonatGueltig(A{.vonMonat = 0, .bisMonat = 0}));
    EXPECT_TRUE(Lohnkosten::BisMonatGueltig(A{.vonMonat = 5, .bisMonat = 5}));
    EXPECT_EQ(Lohnkosten::GanzeZahl(QStringLiteral("")), 0);
    EXPECT_EQ(Lohnkosten::GanzeZahl(QStringLiteral("07")), 7);
    EXPECT_EQ(Lohnkosten::GanzeZahl(QStringLiteral("x")), 0);
}

// ---- the marginal-employee correction

struct KorrekturFall {
    const char* name;
    int jahr, monat;
    std::vector<LohnkostenKorrektur::Randzeile> zeilen;
    double grenze;
    std::map<qint64, LohnkostenKorrektur::Zuschlag> erwartet;
};
void PrintTo(const KorrekturFall& f, std::ostream* os) { *os << f.name; }

class Korrektur : public ::testing::TestWithParam<KorrekturFall> {};

TEST_P(Korrektur, Tabelle)
{
    const KorrekturFall& f = GetParam();
    EXPECT_EQ(LohnkostenKorrektur::Berechnen(f.zeilen, f.jahr, f.monat, f.grenze), f.erwartet);
}

using R = LohnkostenKorrektur::Randzeile;
using Z = LohnkostenKorrektur::Zuschlag;

// Two marginal rows of 400,00 each: total 800,00 above a limit of 500,00.
// Row 1 stored 12,00 = 3 % of 400 (below 15 %): 16,4 % of 400,00 = 65,60 added.
// Row 2 stored 80,00 = 20 %: kept.
const std::vector<R> kZwei{{1, 400, 0, QStringLiteral("1200++++++#")}, {2, 400, 0, QStringLiteral("8000++++++#")}};

std::vector<R> Dreihundert()
{
    std::vector<R> z;
    for (int i = 1; i <= 300; ++i)
        z.push_back({i, 100, 0, QStringLiteral("100++")});
    return z;
}
std::map<qint64, Z> DreihundertErwartet()
{
    std::map<qint64, Z> m;
    for (int i = 1; i <= 300; ++i)
        m[i] = {1640, 0};  // 16,4 % of 100,00
    return m;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Korrektur,
    ::testing::Values(
        KorrekturFall{"Beispiel400", 2007, 3, kZwei, 500, {{1, Z{6560, 0}}}},
        KorrekturFall{"April2003Nicht", 2003, 4, kZwei, 500, {}},
        KorrekturFall{"Mai2003Nicht", 2003, 5, kZwei, 500, {}},
        KorrekturFall{"Maerz2003", 2003, 3, kZwei, 500, {{1, Z{6560, 0}}}},
        KorrekturFall{"Juni2003", 2003, 6, kZwei, 500, {{1, Z{6560, 0}}}},
        KorrekturFall{"SummeGleichGrenze", 2007, 3, kZwei, 800, {}},
        // 523,52 is 523.52001953125 in single precision: the total at the limit of 2008, compared
        // in whole cents, is not above it
        KorrekturFall{"SummeGleichGrenze2008", 2008, 3, {{1, 261.76, 0, QStringLiteral("")}, {2, 261.76, 0, QStringLiteral("")}}, 523.52, {}},
        KorrekturFall{"KeinerUnter15Prozent", 2007, 3, {{1, 400, 0, QStringLiteral("6000")}, {2, 400, 0, QStringLiteral("8000")}}, 500, {}},
        // 59,99 of 400,00 is below 15 % (60,00) in whole cents: 5999 x 100 < 15 x 40000
        KorrekturFall{"KnappUnter15Prozent", 2007, 3, {{1, 400, 0, QStringLiteral("5999")}, {2, 400, 0, QStringLiteral("6000")}}, 500, {{1, Z{6560, 0}}}},
        // base of current pay 0, special payments 200,00: element 0 kept, element 1 + 32,80
        KorrekturFall{"LaufendeBasisNull", 2007, 3, {{1, 0, 200, QStringLiteral("1200+500")}, {2, 600, 0, QStringLiteral("9000")}}, 500, {{1, Z{0, 3280}}}},
        // two employments of one employee, both marginal and below: both corrected, each once (by ID)
        KorrekturFall{"ZweiBeschaeftigungen", 2007, 3, {{7, 300, 0, QStringLiteral("")}, {8, 300, 0, QStringLiteral("100")}}, 500, {{7, Z{4920, 0}}, {8, Z{4920, 0}}}},
        // 16,4 % of 0,25 = 4,1 cents -> 4; of 0,75 = 12,3 -> 12
        KorrekturFall{"RundungAufCent", 2007, 3, {{1, 0.25, 0.75, QStringLiteral("")}, {2, 600, 0, QStringLiteral("9000")}}, 500, {{1, Z{4, 12}}}},
        // halves to even: 1,25 -> 20,5 cents -> 20; 3,75 -> 61,5 cents -> 62
        KorrekturFall{"HalbeCentZurGeraden", 2007, 3, {{1, 1.25, 3.75, QStringLiteral("")}, {2, 600, 0, QStringLiteral("9000")}}, 500, {{1, Z{20, 62}}}},
        KorrekturFall{"DreihundertZeilen", 2007, 3, Dreihundert(), 500, DreihundertErwartet()}),
    [](const ::testing::TestParamInfo<KorrekturFall>& i) { return std::string(i.param.name); });

TEST(Korrektur, AngewendetAufDenGespeichertenText)
{
    // "1200" + 6560 = "7760"; the other sections kept
    EXPECT_EQ(LohnkostenKorrektur::Anwenden(QStringLiteral("1200++16000++++12+10000+#a#b#c#d####"), {6560, 0}),
              QStringLiteral("7760++16000++++12+10000+#a#b#c#d####"));
    EXPECT_EQ(LohnkostenKorrektur::Anwenden(QStringLiteral("1200+500"), {0, 3280}), QStringLiteral("1200+3780"));
    EXPECT_EQ(LohnkostenKorrektur::Anwenden(QString(), {6560, 0}), QStringLiteral("6560+"));
}

// ---- reading a fixture folder

class LohnkostenLesen : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
        gGrenzeGeringfuegigDG = 500;
    }
    static qint64 Schreiben(Datenbank& db, int dn, int jahr, int monat, double lfd, const QString& diverse,
                            int betrieb = 1, int dnGruppe = 1, int svGruppe = 1, int dnArt = 1, double basis = 0)
    {
        Abfrage q(db, QStringLiteral("INSERT INTO Lohnkonten (DNNummer, Jahr, Monat, Betrieb, DNGruppe, SVGruppe, DNArt, "
                                     "BruttoLfd, BruttoSZ, BemessungSVlfd, BemessungSVSZ, DiverseDaten, BeschäftigungNummer) "
                                     "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,1)"));
        q.bind({dn, jahr, monat, betrieb, dnGruppe, svGruppe, dnArt, lfd, 0.0, basis, 0.0, diverse}).ausfuehren();
        return q.letzteId().toLongLong();
    }
};

TEST_F(LohnkostenLesen, MonateGruppeUndBetrieb)
{
    Datenbank db(gVerbindungOrdnerDB);
    Schreiben(db, 31, 2010, 1, 1000, QStringLiteral("10000++"));
    Schreiben(db, 31, 2010, 5, 1000, QStringLiteral("10000++"));
    Schreiben(db, 32, 2010, 5, 2000, QStringLiteral("20000++"), 1, 100);  // salaried
    Schreiben(db, 33, 2010, 5, 3000, QStringLiteral("30000++"), 2);       // firm 2
    Schreiben(db, 31, 2009, 5, 9999, QStringLiteral(""));                 // other year
    Lohnkosten::Auswahl a{.jahr = 2010, .vonMonat = 5, .bisMonat = 5, .gruppe = 0, .betrieb = 1};
    auto zeilen = Lohnkosten::ZeilenLesen(db, a);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].dnNummer, 31);
    EXPECT_EQ(zeilen[1].dnNummer, 32);
    a.gruppe = 1;  // workers only
    EXPECT_EQ(Lohnkosten::ZeilenLesen(db, a).size(), 1u);
    a = {.jahr = 2010, .vonMonat = 0, .bisMonat = 2, .betrieb = 0};  // empty from-month: the whole year, every firm
    EXPECT_EQ(Lohnkosten::ZeilenLesen(db, a).size(), 4u);
}

TEST_F(LohnkostenLesen, KorrekturBeimLesenOhneSchreiben)
{
    Datenbank db(gVerbindungOrdnerDB);
    // March 2010: two marginal rows of 400,00 (total 800,00 > 500,00); the first stored 12,00 (3 %)
    const qint64 id1 = Schreiben(db, 41, 2010, 3, 400, QStringLiteral("1200++++++#a#b#c#d####"), 1, 1, 28, 5, 400);
    Schreiben(db, 42, 2010, 3, 400, QStringLiteral("8000++++++#a#b#c#d####"), 1, 1, 37, 6, 400);
    Lohnkosten::Auswahl a{.jahr = 2010, .vonMonat = 3, .bisMonat = 3};
    for (int lesung = 0; lesung < 2; ++lesung) {
        const auto zeilen = Lohnkosten::ZeilenLesen(db, a);
        ASSERT_EQ(zeilen.size(), 2u);
        EXPECT_DOUBLE_EQ(zeilen[0].kosten.DGLaufend, 77.60) << "12,00 + 65,60, at every reading the same";
        EXPECT_DOUBLE_EQ(zeilen[1].kosten.DGLaufend, 80.00);
    }
    EXPECT_EQ(db.wert(QStringLiteral("SELECT DiverseDaten FROM Lohnkonten WHERE ID = ?"), {id1}).toString(),
              QStringLiteral("1200++++++#a#b#c#d####"))
        << "the stored row is never changed";
    // a from-month after the to-month reads nothing and corrects nothing
    EXPECT_TRUE(Lohnkosten::ZeilenLesen(db, Lohnkosten::Auswahl{.jahr = 2010, .vonMonat = 4, .bisMonat = 3}).empty());
}

TEST_F(LohnkostenLesen, WerteSindGebunden)
{
    Datenbank db(gVerbindungOrdnerDB);
    Schreiben(db, 31, 2010, 1, 1000, QStringLiteral("10000++"));
    // a firm number or month can only ever be a value, never part of the statement
    Lohnkosten::Auswahl a{.jahr = 2010, .vonMonat = 1, .bisMonat = 12, .betrieb = 1};
    EXPECT_EQ(Lohnkosten::ZeilenLesen(db, a).size(), 1u);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten")).toInt(), 1);
}

} // namespace
