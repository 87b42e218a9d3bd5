/*
 * Follows the annual wage slip data from single account rows to the finished batch of fixed-width
 * records. SummenBilden adds up the rows, KennzahlenBerechnen turns the sums, corrections and
 * church contribution into the reported figures, and Satz01 and Satz02 write those figures with
 * the personal data into records. Stapel puts a header in front of the records, and
 * StapelErstellen does the whole way from a database. The early tests hold each step against
 * figures worked out by hand, using the shared data of summen() and angaben(); whole records are
 * also compared with stored expected files. Positions passed to mid and at count from zero, one
 * less than the record positions named in comments.
 */
#include "Anfrageplaene.h"
#include "Golden.h"
#include "Jahrestestdaten.h"

#include "data/Anweisungsbeobachter.h"
#include "data/Datenbank.h"
#include "platform/Fehler.h"
#include "yearend/Jahreslohnzettel.h"
#include "yearend/Jahresmerkmale.h"

#include <gtest/gtest.h>

using namespace Jahreslohnzettel;

namespace {

// One sums fixture with a distinct value in every sum, so that each Kennzahl shows its own terms.
Summen summen()
{
    Summen s;
    // Set by hand because these sums do not come from SummenBilden, which reports leer when it
    // gets no rows.
    s.leer = false;
    s.sBruttoLfd = 30000;
    s.sBruttoSZ = 5000;
    s.sSachbezugLohnsteuerpflichtig = 1200;
    s.sParagraph26 = 300;
    s.sAuslandstaetigkeit = 2000;
    s.sSVAuslandstaetigkeit = 400;
    s.sSZAuslandstaetigkeit = 700;
    s.sSVSZAuslandstaetigkeit = 90;
    s.sSVLohnausgleich = 15;
    s.sVomDGUebernommeneSVBeitraege = 25;
    s.sSteuerfreieZuschlaege = 410;
    s.sUeberstundenFrei = 86;
    s.sBezuegeGem67 = 3000;
    s.sSVSZ = 850;
    s.sFreibetrag = 620;
    s.sSVMindertBemessungLohnsteuerLfd = 33;
    s.sSVLfd = 5400;
    s.sEcard = 10;
    s.sSVAusFreiemFuenftel = 44;
    s.sLandarbeiterfreibetrag = 55;
    s.sPendlerfreibetrag = 372;
    s.sGewerkschaft = 120;
    s.sSummeSonstigeSZ = 1500;
    s.sParagraph3 = 66;
    s.sFreiesFuenftel = 250;
    s.zuLohnFreiwilligeAbfindungen = 77;
    s.sLohnsteuerLfd = 4100;
    s.sLohnsteuerAbfindungen = 90;
    s.sLohnsteuerDiensterfindung = 11;
    s.sLohnsteuerAbfertigung = 120;
    s.sSZzuLohn = 480;
    s.sFreibetragsbescheid = 240;
    return s;
}

// One expected figure. The member pointer lets a single test body read whichever field of
// Kennzahlen the case names.
struct KennzahlFall {
    const char* name;
    double Kennzahlen::*feld;
    double erwartet;
};
// GoogleTest finds this by argument lookup and prints the case name where it would otherwise dump
// the bytes of the struct.
void PrintTo(const KennzahlFall& f, std::ostream* os) { *os << f.name; }

class KennzahlTabelle : public ::testing::TestWithParam<KennzahlFall> {};

} // namespace

// Corrections: commuter 12.00, allowance 8.00; church contribution 150.00.
TEST_P(KennzahlTabelle, AusDenSummen)
{
    Korrekturen k;
    k.pendler = 12;
    k.freibetrag = 8;
    const Kennzahlen z = KennzahlenBerechnen(summen(), k, 150);
    // Each case calculates the whole set again and looks at one field, so a wrong formula fails
    // under the name of its own figure.
    EXPECT_NEAR(z.*(GetParam().feld), GetParam().erwartet, 1e-9);
}

// The corrections go separate ways. The commuter's 12 enters Pendlerpauschale and KZ243, and
// through KZ243 also KZ245: 32750 - 496 - 4347 - 5039 - 55 - 2287 = 20526. The allowance's 8
// appears in FreibetragNach63, while KZ220 uses the 620 of the sums. The lambda at the end makes
// the case name part of the test name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Formeln, KennzahlTabelle,
    ::testing::Values(
        // 30000 + 5000 + 1200 - 300 - 2000 - 400 - 700 - 90 + 15 + 25
        KennzahlFall{"KZ210", &Kennzahlen::kz210, 32750},
        KennzahlFall{"KZ215", &Kennzahlen::kz215, 410 + 86},
        // 3000 + 850 + 620 - 90 - 33
        KennzahlFall{"KZ220", &Kennzahlen::kz220, 4347},
        // 5400 + 850 + 15 - 400 - 90 + 10 + 25
        KennzahlFall{"SVGesamt", &Kennzahlen::svGesamt, 5810},
        KennzahlFall{"KZ225", &Kennzahlen::kz225, 850 - 90 - 33},
        KennzahlFall{"KZ226", &Kennzahlen::kz226, 44},
        // 5400 - 400 + 33 - 44 + 15 + 10 + 25
        KennzahlFall{"KZ230", &Kennzahlen::kz230, 5039},
        KennzahlFall{"KZ240", &Kennzahlen::kz240, 55},
        KennzahlFall{"Pendlerpauschale", &Kennzahlen::pendlerpauschale, 372 + 12},
        KennzahlFall{"FreiwilligeBeitraege", &Kennzahlen::freiwilligeBeitraege, 120},
        // 1500 + 250 + 44 - 77
        KennzahlFall{"SteuerfreiNach67", &Kennzahlen::steuerfrei67, 1717},
        KennzahlFall{"SonstigeSteuerfrei", &Kennzahlen::sonstigeSteuerfrei, 66},
        // 372 + 12 + 120 + 1500 + 66 + 250 + 44 - 77
        KennzahlFall{"KZ243", &Kennzahlen::kz243, 2287},
        // R(32750) - 496 - R(4347) - R(5039) - 55 - R(2287)
        KennzahlFall{"KZ245", &Kennzahlen::kz245, 20526},
        KennzahlFall{"LohnsteuerGesamt", &Kennzahlen::lohnsteuerGesamt, 4100 + 90 + 11 + 120},
        KennzahlFall{"LohnsteuerFesteSaetze", &Kennzahlen::lohnsteuerFesteSaetze, 90 + 11 + 120},
        KennzahlFall{"KZ260", &Kennzahlen::kz260, 4100},
        KennzahlFall{"TarifSonstigeBezuege", &Kennzahlen::tarifSonstigeBezuege, 480},
        KennzahlFall{"FreibetragNach63", &Kennzahlen::freibetrag63, 240 + 8},
        KennzahlFall{"Kirchenbeitraege", &Kennzahlen::kirchenbeitraege, 150},
        KennzahlFall{"SteuerfreiNach26", &Kennzahlen::steuerfrei26, 300},
        // record "02": 2000 + 400 + 700 + 90, 400 + 90, 2000 + 700
        KennzahlFall{"AuslandBrutto", &Kennzahlen::auslandBrutto, 3190},
        KennzahlFall{"AuslandSV", &Kennzahlen::auslandSV, 490},
        KennzahlFall{"AuslandBezuege", &Kennzahlen::auslandBezuege, 2700}),
    [](const ::testing::TestParamInfo<KennzahlFall>& i) { return std::string(i.param.name); });

// KZ 245 subtracts the rounded KZ 210, 220, 230 and 243 (R of 0.005 is 0.01 each).
TEST(Kennzahlen, KZ245MitGerundetenSummen)
{
    Summen s;
    s.sBruttoLfd = 1000.005;
    s.sSVLfd = 100.005;
    const Kennzahlen z = KennzahlenBerechnen(s, {}, 0);
    EXPECT_NEAR(z.kz245, 1000.01 - 100.01, 1e-9);
}

TEST(Kennzahlen, SummenUndLetzteZeile)
{
    Kontozeile a, b, c;
    // The ID 9 is the highest of the three, but month 3 is not the latest, so this row must not
    // decide the employment type.
    a.monat = 3; a.id = 9; a.beschaeftigungsart = 1; a.BruttoLfd = 100; a.SVLfd = 10; a.SVAusKuendigungsentschaedigung = 2;
    a.SVSZ = 5; a.Auslandstaetigkeit = 50; a.SVAuslandstaetigkeit = 8;
    b.monat = 5; b.id = 2; b.beschaeftigungsart = 22; b.BruttoLfd = 200; b.LohnsteuerLfd = 30; b.LohnsteuerAufrollung = 4;
    b.LohnsteuerNormaleSZ = 6;
    // Last in the list and in the latest month, but with a lower ID than b. Neither list order nor
    // month alone picks the right row.
    c.monat = 5; c.id = 1; c.beschaeftigungsart = 3;
    const Summen s = SummenBilden({a, b, c});
    EXPECT_FALSE(s.leer);
    EXPECT_EQ(s.Beschaeftigungsart, 22);  // month 5, the higher ID
    EXPECT_DOUBLE_EQ(s.sBruttoLfd, 300);
    // The 2 of SVAusKuendigungsentschaedigung moves from the special payments to the current
    // contributions: 10 + 2 = 12 here and 5 - 2 = 3 below. The total of 15 stays the same.
    EXPECT_DOUBLE_EQ(s.sSVLfd, 12);
    EXPECT_DOUBLE_EQ(s.sSVSZ, 3);
    // From row b: 30 - 4 + 6. The recalculated tax comes off and the tax on normal special
    // payments is added.
    EXPECT_DOUBLE_EQ(s.sLohnsteuerLfd, 32);
    // Foreign pay is summed net of its social insurance: 50 - 8.
    EXPECT_DOUBLE_EQ(s.sAuslandstaetigkeit, 42);
    // No rows is a valid input and is reported through leer.
    EXPECT_TRUE(SummenBilden({}).leer);
}

TEST(Kennzahlen, AufrollungFelderVierUndFuenf)
{
    Korrekturen k;
    // Blocks end with # and fields are split by +. Fields four and five hold cents: 1200 + 0 gives
    // 12.00 and 500 + 250 gives 7.50. The 999s after the last # add nothing, and the letters in
    // the first three fields do no harm.
    AufrollungAuswerten(QStringLiteral("a+b+c+1200+500#x+y+z+0+250#1+2+3+999+999"), k);
    EXPECT_DOUBLE_EQ(k.pendler, 12.00);
    EXPECT_DOUBLE_EQ(k.freibetrag, 7.50);
    Korrekturen kurz;
    AufrollungAuswerten(QStringLiteral("1+2#"), kurz);  // five characters or fewer: not looked at
    EXPECT_DOUBLE_EQ(kurz.pendler, 0);
}

TEST(Betragsfeld, VorzeichenUndZehnZiffern)
{
    // The field has eleven characters, a sign and ten digits of cents. Zero takes a blank as its
    // sign, not a plus.
    EXPECT_EQ(Betragsfeld(0), QStringLiteral(" 0000000000"));
    EXPECT_EQ(Betragsfeld(-12.34), QStringLiteral("-0000001234"));
    EXPECT_EQ(Betragsfeld(32750), QStringLiteral("+0003275000"));
    // The sign follows the rounded amount: 0.004 becomes zero cents and so gets the blank.
    EXPECT_EQ(Betragsfeld(0.004), QStringLiteral(" 0000000000"));
}

namespace {

// Personal data of an ordinary employee for a full year. It is returned by value, so each test
// changes a copy of its own.
Satzangaben angaben()
{
    Satzangaben a;
    a.jahr = 2010;
    a.dnNummer = 12;
    a.versicherungsnummer = QStringLiteral("1234150385");
    a.zunameVorname = QStringLiteral("Muster Eva");
    a.titel = QStringLiteral("Mag.");
    a.strasse = QStringLiteral("Ring 1");
    a.land = QStringLiteral("A");
    a.plz = QStringLiteral("1010");
    a.ort = QStringLiteral("Wien");
    a.herr = false;
    // No end date is given; the record then runs to the end of the year, as 01013112 shows.
    a.beginn = QDate(2010, 1, 1);
    a.svGruppe = 30;
    a.svGruppeArt = 100;
    a.dnBeschaeftigungsart = 1;
    a.beschaeftigungsart = 1;
    a.finanzamt = 7;
    a.steuernummer = 1234567;
    return a;
}

// The stored files are compared as UTF-8, whereas the record length of 980 counts characters. A
// record with an umlaut or ß therefore has more than 980 bytes.
QByteArray bytes(const QString& t) { return t.toUtf8(); }

} // namespace

TEST(L16Satz, GewoehnlicherDienstnehmer)
{
    const QString s = Satz01(angaben(), KennzahlenBerechnen(summen(), {12, 8}, 150));
    // Stops on a wrong length, since every position read below would then be shifted.
    ASSERT_EQ(s.size(), 980);
    EXPECT_EQ(s.mid(75, 2), QStringLiteral("01"));
    EXPECT_EQ(s.mid(99, 8), QStringLiteral("01013112"));
    // KZ 210 in cents: 32750.00 becomes 3275000, filled with zeros to ten digits.
    EXPECT_EQ(s.mid(275, 11), QStringLiteral("+0003275000"));
    EXPECT_EQ(s.mid(495, 11), QString(11, u' '));  // 496 to 506 stay blank
    EXPECT_TRUE(orvtest::WieErwartet(bytes(s), QStringLiteral("L16_01.txt")));
}

TEST(L16Satz, NurAuslandstaetigkeit02)
{
    Summen s;
    s.leer = false;
    s.sAuslandstaetigkeit = 2000;
    s.sSVAuslandstaetigkeit = 400;
    const QString t = Satz02(angaben(), KennzahlenBerechnen(s, {}, 0));
    // Read in pieces: the year 2010, the insurance number 1234150385, the employee number as four
    // digits 0012, then A and a blank.
    EXPECT_EQ(t.mid(45, 20), QStringLiteral("201012341503850012A "));
    EXPECT_TRUE(orvtest::WieErwartet(bytes(t), QStringLiteral("L16_02.txt")));
}

TEST(L16Satz, KorrekturUndStorno)
{
    Satzangaben a = angaben();
    a.korrektur = true;
    a.monatOhneAbrechnung = true;
    // The same figures, none of them emptied, serve both records. The zero amounts of the
    // cancellation thus come from its flag and not from the input.
    const Kennzahlen k = KennzahlenBerechnen(summen(), {}, 0);
    const QString korrektur = Satz01(a, k);
    // J at 635 marks the month without a payroll, K at 636 the correction.
    EXPECT_EQ(korrektur.mid(634, 2), QStringLiteral("JK"));
    EXPECT_TRUE(orvtest::WieErwartet(bytes(korrektur), QStringLiteral("L16_Korrektur.txt")));
    a.korrektur = false;
    a.storno = true;
    const QString storno = Satz01(a, k);
    // the zero layout: no amount, "K" at 636, 635 blank despite the missing month
    EXPECT_EQ(storno.mid(275, 11), QStringLiteral(" 0000000000"));
    EXPECT_EQ(storno.mid(634, 2), QStringLiteral(" K"));
    EXPECT_TRUE(orvtest::WieErwartet(bytes(storno), QStringLiteral("L16_Storno.txt")));
}

TEST(L16Satz, BeginnNachFestenSaetzenUndFamilienbeihilfe)
{
    Satzangaben a = angaben();
    // The index is the month itself, so January to March are marked as taxed at a fixed rate. The
    // reported period then begins on 1 April, although the employment began on 1 January.
    a.monatsmarken[1] = a.monatsmarken[2] = a.monatsmarken[3] = 1;
    a.familienbeihilfe = true;
    const QString s = Satz01(a, KennzahlenBerechnen(summen(), {}, 0));
    EXPECT_EQ(s.mid(99, 4), QStringLiteral("0104"));
    // One character for each month: the three fixed-rate months stay blank and April to December
    // carry J.
    EXPECT_EQ(s.mid(687, 12), QStringLiteral("   JJJJJJJJJ"));
    a.familienbeihilfe = false;
    EXPECT_EQ(Satz01(a, {}).mid(687, 12), QString(12, u' '));
    // a period starting in May is not moved by fixed-rate months before it
    a.beginn = QDate(2010, 5, 3);
    EXPECT_EQ(Satz01(a, {}).mid(99, 4), QStringLiteral("0305"));
}

TEST(L16Satz, NegativerBetrag)
{
    Kennzahlen k;
    // Set directly, without KennzahlenBerechnen, so the test concerns only how the record writes a
    // negative amount: minus sign, then 1234 cents without a sign of their own.
    k.kz260 = -12.34;
    EXPECT_EQ(Satz01(angaben(), k).mid(462, 11), QStringLiteral("-0000001234"));
}

TEST(L16Satz, PartnerUndKinder)
{
    Satzangaben a = angaben();
    a.alleinverdiener = 1;
    a.partnerVersNr = QStringLiteral("12345");  // not ten characters: "J" all the same, 265 stays zeros
    a.anzahlKinder = 2;
    const QString s = Satz01(a, {});
    // J at 264, ten zeros for the number, a blank at 275.
    EXPECT_EQ(s.mid(263, 12), QStringLiteral("J0000000000 "));
    EXPECT_EQ(s.mid(685, 2), QStringLiteral("02"));
    // Without any partner number the J moves from 264 to 275, while the field between keeps its
    // zeros.
    a.partnerVersNr.clear();
    EXPECT_EQ(Satz01(a, {}).mid(263, 12), QStringLiteral(" 0000000000J"));
}

namespace {
// The inputs that decide the one-character position code, with the character expected for them.
struct StellungFall {
    const char* name;
    int svGruppe, svGruppeArt, dnArt, art;
    bool lehrling;
    QChar erwartet;
};
void PrintTo(const StellungFall& f, std::ostream* os) { *os << f.name; }
class Stellung : public ::testing::TestWithParam<StellungFall> {};
} // namespace

TEST_P(Stellung, Position112)
{
    // All five inputs are overwritten, so nothing of the ordinary employee's own group or type
    // reaches the result.
    const auto& f = GetParam();
    Satzangaben a = angaben();
    a.svGruppe = f.svGruppe;
    a.svGruppeArt = f.svGruppeArt;
    a.dnBeschaeftigungsart = f.dnArt;
    a.beschaeftigungsart = f.art;
    a.lehrling = f.lehrling;
    EXPECT_EQ(Satz01(a, {}).at(111), f.erwartet);
}

// The second and third case differ only in the employee's own type, 1 against 5, and that alone
// turns 2 into 3. The last case keeps the apprentice mark but has type 22: the type wins and gives
// 6, not 1.
INSTANTIATE_TEST_SUITE_P(Faelle, Stellung,
                         ::testing::Values(StellungFall{"Angestellter", 30, 100, 1, 1, false, u'3'},
                                           StellungFall{"Arbeiter", 1, 1, 1, 1, false, u'2'},
                                           StellungFall{"GeringfuegigAngestelltImArbeiterGruppe", 1, 1, 5, 1, false, u'3'},
                                           StellungFall{"Lehrling", 10, 1, 1, 1, true, u'1'},
                                           StellungFall{"Art22", 10, 1, 1, 22, true, u'6'}),
                         [](const ::testing::TestParamInfo<StellungFall>& i) { return std::string(i.param.name); });

TEST(L16Stapel, KopfUndGrenze)
{
    Kopfangaben k;
    k.finanzamt = 7;
    k.steuernummer = 1234567;
    k.firmenname = QStringLiteral("Muster GmbH");
    k.firmenname2 = QStringLiteral("Filiale Wien Innere Stadt und Umgebung");
    k.strasse = QStringLiteral("Hauptstraße 5");
    k.plz = QStringLiteral("1010");
    k.ort = QStringLiteral("Wien");
    k.jahr = 2010;
    k.telefon = QStringLiteral("01 555 12");
    k.fax = QStringLiteral("01 555 13");
    const QString kopf = Stapelkopf(k);
    ASSERT_EQ(kopf.size(), 980);
    // The header's fields are split by #. Both firm names are joined with a blank and the long
    // second one is cut after Stadt. The 0 after the year is the record count, since no record has
    // been added; the database batch further down shows 3 there.
    EXPECT_TRUE(kopf.startsWith(QStringLiteral("7#1234567#Muster GmbH Filiale Wien Innere Stadt#Hauptstraße 5#1010#Wien#2010#0#")));
    EXPECT_TRUE(orvtest::WieErwartet(bytes(kopf), QStringLiteral("L16_Stapelkopf.txt")));

    // One record more than a batch may hold. Stapel must refuse it with a message that names the
    // count, not cut the batch short.
    const std::vector<QString> zuViele(1001, QString(980, u' '));
    try {
        Stapel(k, zuViele);
        FAIL() << "1001 records accepted";
    } catch (const OrvMeldung& m) {
        EXPECT_TRUE(m.text().contains(QStringLiteral("1001")));
    }
    // Two records and the header, each of 980 characters, with nothing between them.
    EXPECT_EQ(Stapel(k, std::vector<QString>(2, QString(980, u'x'))).size(), 980 * 3);
}

// The whole batch from the database: two employees of one tax number, one of them also with
// foreign pay; a third of another tax number and a fourth taken out of the wage slips.
class L16AusDerDatenbank : public orvtest::Jahrestest {};

TEST_F(L16AusDerDatenbank, StapelZweierDienstnehmer)
{
    ordnerAnlegen(2010);
    anlegen({{1, QStringLiteral("Erster"), QStringLiteral("Anton"), orvtest::Periode(1, QDate(2005, 1, 1))},
             {2, QStringLiteral("Zweite"), QStringLiteral("Berta"), orvtest::Periode(1, QDate(2010, 3, 1)),
              QStringLiteral("2345010180")},
             {3, QStringLiteral("Dritter"), QStringLiteral("Cäsar"), orvtest::Periode(1, QDate(2005, 1, 1))}});
    firma(1, 7, 1234567);
    gFirmenEinstellungen[1] = QStringLiteral("000000000001");
    orvtest::Spaltenwerte lohn = {{QStringLiteral("BruttoLfd"), 2000.0}, {QStringLiteral("BemessungLohnsteuerLfd"), 1600.0},
                                  {QStringLiteral("SVLfd"), 360.0}, {QStringLiteral("LohnsteuerLfd"), 150.0}};
    // This set names no employee number and goes to employee 1; the sets below add the number of
    // theirs.
    monate(1, 12, lohn);
    orvtest::Spaltenwerte zwei = lohn;
    zwei.emplace_back(QStringLiteral("DNNummer"), 2);
    zwei.emplace_back(QString::fromUtf8("Auslandstätigkeit"), 500.0);
    monate(3, 12, zwei);
    orvtest::Spaltenwerte drei = lohn;
    drei.emplace_back(QStringLiteral("DNNummer"), 3);
    // The other tax number keeps employee 3 out of the batch even though the request names him.
    drei.emplace_back(QStringLiteral("Steuernummer"), 7654321);
    monate(1, 12, drei);

    Datenbank db(gVerbindungOrdnerDB);
    // Loaded and checked once, then used for all three batches of this test.
    Jahresmerkmale::Stand s = Jahresmerkmale::Laden(db, 2010);
    Jahresmerkmale::Pruefen(db, s);
    Auftrag a;
    a.finanzamt = 7;
    a.steuernummer = 1234567;
    a.firmenzeile = 1;
    a.dienstnehmer = {1, 2, 3};
    QString stapel;
    {
        // A batch reads the rows of its chosen employees by the employee's index, never every
        // employee's rows of the year: the batches of a large tax number read each row once.
        orvtest::Anweisungsmitschnitt mitschnitt;
        stapel = StapelErstellen(db, s, a);
        const QStringList anweisungen = mitschnitt.anweisungen();
        // The observer is taken off before BreiteZugriffe works on the same connection, so nothing
        // it runs is recorded.
        AnweisungsbeobachterSetzen({});
        // With no recorded statement the loop below would pass without checking anything.
        ASSERT_FALSE(anweisungen.isEmpty());
        for (const QString& sql : anweisungen)
            EXPECT_EQ(orvtest::BreiteZugriffe(db, sql), QStringList{}) << sql.toStdString();
    }
    // The header, a 01 record for each of employees 1 and 2, and the 02 record for employee 2's
    // foreign pay.
    ASSERT_EQ(stapel.size(), 980 * 4);
    EXPECT_TRUE(stapel.startsWith(QStringLiteral("7#1234567#Muster GmbH Filiale Wien#Hauptstraße 5#1010#Wien#2010#3#")));
    EXPECT_EQ(stapel.mid(980 + 75, 2), QStringLiteral("01"));
    EXPECT_EQ(stapel.mid(2 * 980 + 75, 2), QStringLiteral("01"));
    EXPECT_EQ(stapel.mid(3 * 980 + 75, 2), QStringLiteral("02"));
    // 12 x 2000 = 24000.00 less nothing; employee 2 from March: 10 x 2000 - 10 x 500
    EXPECT_EQ(stapel.mid(980 + 275, 11), QStringLiteral("+0002400000"));
    EXPECT_EQ(stapel.mid(2 * 980 + 275, 11), QStringLiteral("+0001500000"));
    // Employee 2 started on 1 March, so the period begins with 0103 and not with January.
    EXPECT_EQ(stapel.mid(2 * 980 + 99, 4), QStringLiteral("0103"));
    EXPECT_TRUE(orvtest::WieErwartet(bytes(stapel), QStringLiteral("L16_Stapel.txt")));

    // employee 2 taken out (double click): only employee 1 remains
    a.dienstnehmer = {1};
    EXPECT_EQ(StapelErstellen(db, s, a).size(), 980 * 2);
    // all months at a fixed rate: no sums, no record
    a.dienstnehmer = {1, 2};
    {
        Datenbank w(gVerbindungOrdnerDB);
        w.ausfuehren(QStringLiteral("UPDATE \"Lohnkonten\" SET \"Einstellungen\" = ? WHERE \"DNNummer\" = 1"),
                     {orvtest::Einstellungen('1')});
    }
    // Employee 1 drops out, so the first record after the header, from 980 on, must be that of
    // employee 2: 2010, 2345010180, 0002. The trim removes the blanks behind the number.
    EXPECT_EQ(StapelErstellen(db, s, a).mid(980, 980).mid(45, 20).trimmed(), QStringLiteral("201023450101800002"));
}
