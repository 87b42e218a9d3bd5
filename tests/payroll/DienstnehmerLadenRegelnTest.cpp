// The small rules of the employee load: provision-fund entries and days, the master-data note,
// the address, the 60th birthday, exit and entry of the month, earlier employments, the re-roll
// entries of the year and the switches of the run.
#include "LohnlaufTestbasis.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "payroll/DienstnehmerLadenRegeln.h"

namespace {

using namespace DienstnehmerLadenRegeln;
using orvtest::LohnlaufTest;

QDate D(int t, int m, int j) { return QDate(j, m, t); }

TEST(DienstnehmerLadenRegeln, MVEintraege)
{
    // packed 10179 = serial 40179 = 01.01.2010, 1453 cents = 14,53; entry 2 of employment 1 replaces entry 1
    const QString feld = QStringLiteral("M1+10179+1453*2+10210+0*1+10238+1600*rest");
    const auto e = MVEintraegeLesen(feld);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].beginn, D(1, 1, 2010));
    EXPECT_DOUBLE_EQ(e[0].tagesbasis, 14.53);
    const MVEintrag eins = MVEintragFinden(feld, 1);
    EXPECT_EQ(eins.beginn, D(1, 3, 2010));  // packed 10238
    EXPECT_DOUBLE_EQ(eins.tagesbasis, 16);
    EXPECT_TRUE(MVEintraegeLesen(QStringLiteral("X1+10179+1453*")).empty());
    EXPECT_TRUE(MVEintraegeLesen(QStringLiteral("M1+1*")).empty());  // rest of 5 characters
    EXPECT_FALSE(MVEintragFinden(feld, 3).beginn.isValid());
}

struct MVFall {
    const char* name;
    int jahr, monat;
    std::vector<MVPeriode> perioden;
    QDate mvBeginn, monatsBeginn, austritt;
    bool unterbrechung;
    int mvTage, basisTage, ohneEntgelt;
    const char* zusatzbasis;
};
void PrintTo(const MVFall& f, std::ostream* os) { *os << f.name; }

class MVTage : public ::testing::TestWithParam<MVFall> {};

TEST_P(MVTage, Berechnen)
{
    const MVFall& f = GetParam();
    MVTageEingabe e;
    e.jahr = f.jahr;
    e.monat = f.monat;
    e.beschaeftigungNummer = 1;
    e.perioden = f.perioden;
    e.mvBeginn = f.mvBeginn;
    e.monatsBeginn = f.monatsBeginn.isValid() ? f.monatsBeginn : D(1, f.monat, f.jahr);
    e.abrechnungsEnde = QDate(f.jahr, f.monat, 1).addMonths(1).addDays(-1);
    e.unterbrechung = f.unterbrechung;
    e.austritt = f.austritt;
    const MVTageErgebnis r = MVTageBerechnen(e);
    EXPECT_EQ(r.mvTage, f.mvTage);
    EXPECT_EQ(r.basisTage, f.basisTage);
    EXPECT_EQ(r.ohneEntgelt, f.ohneEntgelt);
    EXPECT_EQ(r.zusatzbasis, QString::fromUtf8(f.zusatzbasis));
}

const MVPeriode offen{1, D(1, 1, 2005), {}};

INSTANTIATE_TEST_SUITE_P(
    Faelle, MVTage,
    ::testing::Values(
        // 28 days worked through: a short month counts 30
        MVFall{"Februar_30", 2010, 2, {offen}, D(1, 1, 2005), {}, {}, false, 30, 0, 0, ""},
        // fund from 11.04.: 11. to 30. = 20 days
        MVFall{"Beginn_am_11", 2010, 4, {offen}, D(11, 4, 2010), {}, {}, false, 20, 0, 0, ""},
        // 31 days, at most 30
        MVFall{"31_Tage_30", 2010, 3, {offen}, D(1, 1, 2005), {}, {}, false, 30, 0, 0, ""},
        // fund from May: nothing in April; from next year: nothing
        MVFall{"Beginn_spaeterer_Monat", 2010, 4, {offen}, D(1, 5, 2010), {}, {}, false, 0, 0, 0, ""},
        MVFall{"Beginn_spaeteres_Jahr", 2010, 4, {offen}, D(1, 1, 2011), {}, {}, false, 0, 0, 0, ""},
        // before 2003 no fund
        MVFall{"vor_2003", 2002, 4, {offen}, D(1, 1, 2002), {}, {}, false, 0, 0, 0, ""},
        // code 1, exit 10.04.: 1. to 10. = 10 days; 11. to 30. = 20 base days x 14,53 = 290,60
        MVFall{"Unterbrechung_10_plus_20", 2010, 4, {{1, D(1, 1, 2005), D(10, 4, 2010)}}, D(1, 1, 2005), {},
               D(10, 4, 2010), true, 10, 20, 0, "290,60"},
        // code 1, exit 31.03.: no days in April, 30 base days x 14,53 = 435,90, a month without pay
        MVFall{"Austritt_Vormonatsletzter_30", 2010, 4, {{1, D(1, 1, 2005), D(31, 3, 2010)}}, D(1, 1, 2005), {},
               D(31, 3, 2010), true, 0, 30, -1, "435,90"},
        // the same in a 31-day month: 31 base days, at most 30
        MVFall{"Austritt_Vormonatsletzter_31", 2010, 3, {{1, D(1, 1, 2005), D(28, 2, 2010)}}, D(1, 1, 2005), {},
               D(28, 2, 2010), true, 0, 30, -1, "435,90"},
        // code 1, exit 16.03.: 16 days; 17. to 31. = 15 base days, 16 + 15 > 30 -> 14 x 14,53 = 203,42
        MVFall{"16_plus_15_ergibt_14", 2010, 3, {{1, D(1, 1, 2005), D(16, 3, 2010)}}, D(1, 1, 2005), {},
               D(16, 3, 2010), true, 16, 14, 0, "203,42"},
        // entry on the 15th of April: 15. to 30. = 16 days
        MVFall{"Eintritt_am_15", 2010, 4, {{1, D(15, 4, 2010), {}}}, D(15, 4, 2010), D(15, 4, 2010), {}, false, 16,
               0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DienstnehmerLadenRegeln, InfoText)
{
    // a February and a March note; the March note ends in two blanks and a line break
    const QString text = QStringLiteral("*02/2010 Februarnotiz *03/2010  Urlaub beachten  \r\n");
    EXPECT_EQ(InfoText(text, 3, 2010), QStringLiteral("Information aus Stammdaten:\nUrlaub beachten"));
    EXPECT_EQ(InfoText(text, 2, 2010), QStringLiteral("Information aus Stammdaten:\nFebruarnotiz"));
    EXPECT_EQ(InfoText(text, 4, 2010), QString());
}

TEST(DienstnehmerLadenRegeln, Anschrift)
{
    EXPECT_EQ(AnschriftZeile(QStringLiteral("1010"), QStringLiteral("Wien"), QString()), QStringLiteral("1010 Wien"));
    // "1010 Wien, " is 11 characters, the street 30: 41, cut to 37
    EXPECT_EQ(AnschriftZeile(QStringLiteral("1010"), QStringLiteral("Wien"), QStringLiteral("Mariahilfer Straße 123/4/56789")),
              QStringLiteral("1010 Wien, Mariahilfer Straße 123/4/5"));
}

TEST(DienstnehmerLadenRegeln, Geburtstag60UndWochen)
{
    EXPECT_EQ(Geburtstag60(QStringLiteral("1234150350")), D(15, 3, 2010));
    EXPECT_EQ(Geburtstag60(QStringLiteral("1234310250")), D(3, 3, 2010));  // 31.02. rolls over
    EXPECT_FALSE(Geburtstag60(QStringLiteral("123")).isValid());
    EXPECT_DOUBLE_EQ(WochenKorrigieren(4.33), 4.333);
    EXPECT_DOUBLE_EQ(WochenKorrigieren(4.3), 4.3);
    EXPECT_DOUBLE_EQ(WochenKorrigieren(4.333), 4.333);
    // a 4.33 read back from the single-precision column
    EXPECT_DOUBLE_EQ(WochenKorrigieren(double(4.33f)), 4.333);
    EXPECT_DOUBLE_EQ(WochenKorrigieren(double(4.3f)), double(4.3f));
}

TEST(DienstnehmerLadenRegeln, AustrittUndEintrittDesMonats)
{
    // an exit in March 2011 is no exit in March 2010
    EXPECT_EQ(TagAustritt(D(20, 3, 2011), 3, 2010), 0);
    EXPECT_EQ(TagAustritt(D(20, 3, 2010), 3, 2010), 20);
    EXPECT_EQ(TagEintritt(D(15, 3, 2010), 3, 2010), 15);
    // February exit refused in March, not with code 1; a leaver of last year refused too
    EXPECT_TRUE(AustrittInVormonat(D(28, 2, 2010), 3, 2010, 0));
    EXPECT_FALSE(AustrittInVormonat(D(28, 2, 2010), 3, 2010, 1));
    EXPECT_TRUE(AustrittInVormonat(D(31, 10, 2009), 3, 2010, 0));
    EXPECT_FALSE(AustrittInVormonat(D(1, 3, 2010), 3, 2010, 0));
    EXPECT_TRUE(EintrittInSpaeteremMonat(D(1, 4, 2010), D(1, 3, 2010), 3, 2010));
    EXPECT_FALSE(EintrittInSpaeteremMonat(D(15, 3, 2010), D(15, 3, 2010), 3, 2010));
    QString t;
    EXPECT_TRUE(MitteilungAlleDN(QStringLiteral("032010Frohe Ostern"), 3, 2010, t));
    EXPECT_EQ(t, QStringLiteral("Frohe Ostern"));
    t = QStringLiteral("vorher");
    EXPECT_FALSE(MitteilungAlleDN(QStringLiteral("022010Anderes"), 3, 2010, t));
    EXPECT_EQ(t, QStringLiteral("vorher"));
}

class LadenRegelnZustand : public LohnlaufTest {};

TEST_F(LadenRegelnZustand, FruehereBeschaeftigungUrlaubsentschaedigung)
{
    z->mMonat = 4;
    FruehereBeschaeftigung r;
    r.monat = 4;
    r.fuerSechstel = 1000;
    r.urlaubsentschaedigung = 600;  // d = 600 - 0
    r.bruttoSZ = 500;
    r.abfertigung = 100;
    r.freibetrag = 20;
    FruehereBeschaeftigungAddieren(*z, r);
    EXPECT_DOUBLE_EQ(z->mUESechstelVorher, 100);  // 600 / 6
    EXPECT_DOUBLE_EQ(z->mSZBasis[0], 800);        // 1000 - 600 / 12 x 4 = 1000 - 200
    EXPECT_DOUBLE_EQ(z->mVorbezugSZ, 400);        // 500 - 100
    EXPECT_DOUBLE_EQ(z->mFreibetragVorher, 20);
}

TEST_F(LadenRegelnZustand, AufrollungenDesJahres)
{
    z->mMonat = 3;
    z->mLohnkonto[1].LohnsteuerLfd = 300;
    z->mLohnkonto[1].BemessungLohnsteuerLfd = 2000;
    // a re-roll done in month 2: base -100,00, tax -25,00, commuter 10,00
    z->mLohnkonto[1].Aufrollung = QStringLiteral("2+-10000+-2500+1000+0+1#");
    // a re-roll of the run month for fluctuating pay
    z->mLohnkonto[2].Aufrollung = QStringLiteral("3+0+0+0+0++0+1+0#");
    basLohnsteuerAufrollung::Aufrollgitter g;
    Aufrollungsstand s = AufrollungenAuswerten(*z, g);
    EXPECT_DOUBLE_EQ(z->mBemessungLohnsteuerMonat[1], 2100);  // 2000 - (-100)
    EXPECT_DOUBLE_EQ(z->mLohnsteuerBisher[1], 325);           // 300 - (-25)
    EXPECT_DOUBLE_EQ(z->mAufrollWerte[0][1], 10);
    EXPECT_DOUBLE_EQ(z->mAufrollWerte[2][1], 1);
    EXPECT_TRUE(s.gruende.chkSchwankungen);
    EXPECT_TRUE(s.irgendeinGrund);
    EXPECT_FALSE(s.folgemonat);
    EXPECT_EQ(g.Zellen[1][0], QStringLiteral("01"));
    EXPECT_EQ(g.Zellen[1][1], QStringLiteral("2.100,00"));
    EXPECT_EQ(g.Zellen[1][3], QStringLiteral("325,00"));
    EXPECT_EQ(g.Zellen[3][1], QString());
    EXPECT_EQ(g.Zellen[13][4], QStringLiteral("Summe:"));
    z->mLohnkonto[5].LohnsteuerAufrollung = 12;
    s = AufrollungenAuswerten(*z, g);
    EXPECT_TRUE(s.folgemonat);
}

struct SchalterFall {
    const char* name;
    int jahr, monat;
    QString einstellungen;
    QString firma;   // firm positions 14 to 16 are set from here
    QString versNr;
    bool zweiteGemeinde = false;
    int kinder = 0;
    // expected
    int db, dz, kommunalsteuerBetrieb, alleinverdiener;
    double prozent;
};
void PrintTo(const SchalterFall& f, std::ostream* os) { *os << f.name; }

class Schalter : public LohnlaufTest, public ::testing::WithParamInterface<SchalterFall> {};

QString Stellen(std::initializer_list<std::pair<int, char>> werte, int laenge = 90)
{
    QString s(laenge, QLatin1Char('0'));
    for (auto [p, c] : werte) s[p - 1] = QLatin1Char(c);
    return s;
}

TEST_P(Schalter, AusEinstellungen)
{
    const SchalterFall& f = GetParam();
    z->mBetrieb = 3;
    z->mFirmaKommunalsteuer = ZifferAnStelle(f.firma, 14);
    z->mFirmaDB = ZifferAnStelle(f.firma, 15);
    z->mFirmaDZ = ZifferAnStelle(f.firma, 16);
    z->mEinstellungenStamm = f.einstellungen;
    SchalterEingabe e;
    e.einstellungenLauf = f.einstellungen;
    e.jahr = f.jahr;
    e.anzahlKinder = f.kinder;
    e.geburtstag60 = Geburtstag60(f.versNr);
    e.monatsBeginn = D(1, f.monat, f.jahr);
    e.zweiteGemeinde = f.zweiteGemeinde;
    int bonus = -1, e71 = -1;
    SchalterSetzen(*z, e, bonus, e71);
    EXPECT_EQ(z->mDBRechnen, f.db);
    EXPECT_EQ(z->mDZRechnen, f.dz);
    EXPECT_EQ(z->mKommunalsteuerBetrieb, f.kommunalsteuerBetrieb);
    EXPECT_EQ(z->mAlleinverdiener, f.alleinverdiener);
    EXPECT_DOUBLE_EQ(z->mLohnsteuerProzent, f.prozent);
    if (f.jahr >= 2004) {
        EXPECT_EQ(z->mEinstellungenStamm[30], QLatin1Char(f.alleinverdiener ? '1' : '0'));
    }
}

const QString firmaAlle = Stellen({{14, '1'}, {15, '1'}, {16, '1'}});
const QString dnAlle = Stellen({{31, '1'}, {34, '1'}, {35, '1'}, {36, '1'}});

INSTANTIATE_TEST_SUITE_P(
    Faelle, Schalter,
    ::testing::Values(
        SchalterFall{"alles_pflichtig", 2010, 3, dnAlle, firmaAlle, "1234010180", false, 1, 1, 1, 3, 1, 0},
        // firm not liable to DB: mDB 0 despite position 35
        SchalterFall{"Firma_nicht_DB", 2010, 3, dnAlle, Stellen({{14, '1'}, {16, '1'}}), "1234010180", false, 1, 0, 1, 3,
                     1, 0},
        // born 15.03.1950: 60 on 15.03.2010; March follows the settings, April not
        SchalterFall{"60_im_Maerz", 2010, 3, dnAlle, firmaAlle, "1234150350", false, 1, 1, 1, 3, 1, 0},
        SchalterFall{"60_im_April", 2010, 4, dnAlle, firmaAlle, "1234150350", false, 1, 0, 0, 3, 1, 0},
        // position 40 without a second municipality: mBetrieb; with one: 21
        SchalterFall{"zweite_Gemeinde_fehlt", 2010, 3, Stellen({{40, '1'}}), firmaAlle, "", false, 0, 0, 0, 3, 0, 0},
        SchalterFall{"zweite_Gemeinde", 2010, 3, Stellen({{40, '1'}}), firmaAlle, "", true, 0, 0, 0, 21, 0, 0},
        // from 2004 without partner and children: 0, whatever position 31 held
        SchalterFall{"Alleinverdiener_2004_ohne", 2004, 3, dnAlle, firmaAlle, "", false, 0, 1, 1, 3, 0, 0},
        SchalterFall{"Alleinverdiener_2003_Stelle", 2003, 3, dnAlle, firmaAlle, "", false, 0, 1, 1, 3, 1, 0},
        // position 33 with 16-19 "2000": 20 %; without 33: 0
        SchalterFall{"Pauschal_20", 2010, 3, Stellen({{33, '1'}, {16, '2'}}), firmaAlle, "", false, 0, 0, 0, 3, 0, 20},
        SchalterFall{"nicht_pauschal", 2010, 3, Stellen({{16, '2'}}), firmaAlle, "", false, 0, 0, 0, 3, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DienstnehmerLadenRegeln, EinstellungenLaufEingelesen)
{
    const QString stamm = QString(90, QLatin1Char('0'));
    QString gespeichert = stamm;
    gespeichert[0] = QLatin1Char('1');
    gespeichert[60] = QLatin1Char('1');
    const QString lauf = EinstellungenLauf(true, gespeichert, stamm);
    EXPECT_EQ(ZifferAnStelle(lauf, 1), 1);   // from the stored run
    EXPECT_EQ(ZifferAnStelle(lauf, 61), 0);  // from the master data
    EXPECT_EQ(EinstellungenLauf(false, gespeichert, stamm), stamm);
}

} // namespace
