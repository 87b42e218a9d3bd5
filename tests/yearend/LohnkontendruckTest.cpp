// The printed payroll account: gathering rows into the month records, the selection rules of the
// print run, and the page as a listing of what is drawn.
#include "OrvTest.h"
#include "../print/Druckertest.h"
#include "../print/Druckliste.h"

#include "Grundlagen/basKontext.h"
#include "print/basDrucker.h"
#include "yearend/Lohnkontendruck.h"

#include <QDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace Lohnkontendruck;

namespace {

// Builds one complete pay row for the given month, with firm 1, employment 1 and 30 insurance
// days, so a test changes just the fields it is about. The settings are 40 zeros, which makes
// index 31, the position that decides how the net pay is printed, a "0".
Artkatalog::Zeile zeile(int monat)
{
    Artkatalog::Zeile z;
    z.Monat = monat;
    z.Betrieb = 1;
    z.BeschaeftigungNummer = 1;
    z.Gehalt = 2000;
    z.BruttoLfd = 2000;
    z.Netto = 1400;
    z.SVTage = 30;
    z.LohnsteuerLfd = 150.55;
    z.SVLfd = 361.20;
    z.BemessungSVlfd = 2000;
    z.Einstellungen = QString(40, u'0');
    return z;
}

} // namespace

// An entry of the wage type text ends at # and its fields are separated by *, with amounts in
// hundredths. 510 with 5000 adds 50.00 to the salary of 2000, giving 2050. 101 delivers its third
// field, 2000, as 20.00, while 301 delivers its second, 7000, as 70.00.
TEST(LohnkontoSammeln, PayLinesGoToTheirSlots)
{
    Konto k;
    Artkatalog::Zeile z = zeile(3);
    z.SVTage = -1;
    // 510 raises the salary, 250 has no effect, 150 has no place, 301 is also summed
    z.Lohnarten = QStringLiteral("510*5000**#250*100**#150*100*100*#301*7000**#101*100*2000*#");
    // The 20.00 of wage type 101 is taken off this amount while gathering: 100 - 20 = 80.
    z.LohnartenSteuerpflichtig = 100;
    ZeileSammeln(k, z);
    // The months are indexed by their calendar number, so March is slot 3 and no offset is
    // applied.
    const Monat& R = k.monat[3];
    EXPECT_DOUBLE_EQ(R.Gehalt, 2050);
    EXPECT_EQ(R.SVTage, 0) << "-1 leaves the days as they are";
    EXPECT_DOUBLE_EQ(R.Zeile300[1], 70);
    EXPECT_DOUBLE_EQ(k.summeLohnart301[0], 70);
    EXPECT_DOUBLE_EQ(R.Zeile100[1], 20);
    EXPECT_DOUBLE_EQ(R.LohnartenSteuerpflichtig, 80) << "the row's deduction of 101 to 104";
}

// Two employments in the same month: amounts such as the gross pay add up, 2000 + 2000 = 4000,
// whereas the employment kind and the commuter allowance are replaced by those of employment 2.
// Adding the allowance would give 30 instead of 20.
TEST(LohnkontoSammeln, HigherEmploymentSetsReplacedMembers)
{
    Konto k;
    Artkatalog::Zeile a = zeile(4), b = zeile(4);
    a.Beschaeftigungsart = 1;
    a.Pendlerfreibetrag = 10;
    b.BeschaeftigungNummer = 2;
    b.Beschaeftigungsart = 2;
    b.Pendlerfreibetrag = 20;
    ZeileSammeln(k, a);
    ZeileSammeln(k, b);
    EXPECT_EQ(k.monat[4].Beschaeftigungsart, 2);
    EXPECT_DOUBLE_EQ(k.monat[4].Pendlerfreibetrag, 20);
    EXPECT_DOUBLE_EQ(k.monat[4].BruttoLfd, 4000);
}

// The exit of 31 May survives a row for May itself, because the employee was still paid in that
// month. A row for August lies after the exit month, so the exit no longer holds and the date
// becomes invalid.
TEST(LohnkontoSammeln, LaterRowClearsTheExit)
{
    Konto k;
    k.austritt = QDate(2010, 5, 31);
    ZeileSammeln(k, zeile(5));
    EXPECT_TRUE(k.austritt.isValid());
    ZeileSammeln(k, zeile(8));
    EXPECT_FALSE(k.austritt.isValid());
}

// The vector is indexed by employee number, and 7 stands for an account that has already been
// printed. The three values of the rules are, in order, the firm to restrict to (0 restricts
// nothing), skipping of employees with an exit, and combined printing. In combined printing an
// employee already printed is not printed again; in separate printing he is.
TEST(LohnkontoAuswahl, Regeln)
{
    std::vector<bool> gedruckt(10000, false);
    gedruckt[7] = true;
    struct Fall {
        const char* name;
        QString mark, betrieb, austritt;
        int dn;
        Auswahlregeln r;
        bool erwartet;
    } faelle[] = {
        {"unmarked", "Nein", "1", "", 1, {}, false},
        {"marked", "Ja", "1", "", 1, {}, true},
        {"other firm", "Ja", "2", "", 1, {1, false, false}, false},
        {"Muster under a firm", "Ja", "Muster", "", 1, {1, false, false}, false},
        {"exit skipped", "Ja", "1", "31.05.2010", 1, {0, true, false}, false},
        {"exit kept", "Ja", "1", "31.05.2010", 1, {0, false, false}, true},
        {"combined, printed before", "Ja", "1", "", 7, {0, false, true}, false},
        {"separate, printed before", "Ja", "1", "", 7, {0, false, false}, true},
    };
    // The case name is attached to the failure message, because all cases share this one
    // assertion.
    for (const Fall& f : faelle)
        EXPECT_EQ(Drucken(f.mark, f.betrieb, f.austritt, f.dn, f.r, gedruckt), f.erwartet) << f.name;
}

// The first period ended in 2009 and does not reach 2010, so it is ignored. The second runs into
// 2010, and its start of 1 June 2009 becomes the entry despite the gap in June and July. Without
// that period nothing earlier touches the year, and the entry stays 1 August 2010.
TEST(LohnkontoAuswahl, EintrittZusammengefasst)
{
    const std::vector<std::pair<QDate, QDate>> p = {{QDate(2005, 1, 1), QDate(2009, 3, 31)},
                                                    {QDate(2009, 6, 1), QDate(2010, 5, 31)},
                                                    {QDate(2010, 8, 1), QDate()}};
    EXPECT_EQ(EintrittZusammengefasst(p, 2010, QDate(2010, 8, 1)), QDate(2009, 6, 1));
    EXPECT_EQ(EintrittZusammengefasst({p[0], p[2]}, 2010, QDate(2010, 8, 1)), QDate(2010, 8, 1));
}

class LohnkontoSeite : public orvtest::ListendruckerTest {
protected:
    // Draws the months von to bis on the fixture's device and returns the recorded job as text.
    // The job has to be begun before Zeichnen, which does the drawing alone.
    QString drucken(const Konto& k, int von, int bis)
    {
        uint8_t z = 0;
        EXPECT_TRUE(basDrucker::DruckBeginnen(*dru, true, 1, 0, z));
        Zeichnen(*dru, k, von, bis);
        // A text that could not be printed might be missed in a long listing, so the count is
        // checked separately.
        EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
        // The listing is taken before the optional PDF run, which uses the same device again, so
        // that run cannot change what the test compares.
        const QString auflistung = orvtest::Auflistung(dru->Auftrag());
        // with ORV_BILDSCHIRMFOTOS set, the page printed on paper into a PDF file to be looked at
        const QString fotos = qEnvironmentVariable("ORV_BILDSCHIRMFOTOS");
        if (!fotos.isEmpty()) {
            QDir().mkpath(fotos);
            // The name of the running test goes into the file name, so the tests of this fixture
            // do not overwrite each other's pages.
            dru->setPdfDatei(fotos + QStringLiteral("/LohnkontoSeite-%1.pdf")
                                         .arg(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())));
            EXPECT_TRUE(Lohnkontendruck::Drucken(*dru, k, von, bis));
        }
        return auflistung;
    }
    // An account with all twelve months gathered from the same row. The special values are set
    // after the gathering, so they stand exactly as written and are not added to or replaced by a
    // later row.
    Konto konto()
    {
        Konto k;
        k.dnNummer = 12;
        k.jahr = 2010;
        k.kopf.name = QStringLiteral("12 Huber Anna");
        k.kopf.anschrift = QStringLiteral("1010 Wien, Ring 1");
        k.kopf.zahltag = 5;
        k.eintritt = QDate(2009, 6, 1);
        for (int m = 1; m <= 12; ++m)
            ZeileSammeln(k, zeile(m));
        k.monat[6].UZ = 2000;
        k.monat[6].WR = 100;
        k.monat[6].Abfertigung = 5000;
        // April lies inside the range 3 to 5 of the first page test, which looks for its "14 Tg."
        // label.
        k.monat[4].SVTage = 14;
        // Index 31 exists because zeile supplies 40 characters of settings.
        k.monat[7].Einstellungen[31] = u'1';  // NETTO without the running tax
        k.lohnartSumme[7] = 50;
        k.summeLohnart301[3] = 12.5;
        return k;
    }
};

// The stored listing fixes the whole page, and the two searches name the facts that matter most.
// Texts stand in quotes in the listing, so searching with the quotes matches a whole text and not
// a part of a longer one. Payday 5 appears as "05", padded to two digits.
TEST_F(LohnkontoSeite, EinDienstnehmer)
{
    const QString l = drucken(konto(), 3, 5);
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("LohnkontoSeite.txt")));
    EXPECT_TRUE(l.contains(QStringLiteral("\"Zahltag jeden 05 des Monats\"")));
    EXPECT_TRUE(l.contains(QStringLiteral("\"14 Tg.\"")));
}

// The paper job is named after the account, not left to the device's "Orv".
TEST_F(LohnkontoSeite, DerAuftragHeisstNachDemKonto)
{
    // This is the library function, not the fixture's drucken: it opens the job itself, so no
    // DruckBeginnen precedes it, and it builds the title from the account's name and year.
    ASSERT_TRUE(Lohnkontendruck::Drucken(*dru, konto(), 3, 5));
    EXPECT_EQ(dru->Auftrag().titel, QStringLiteral("Lohnkonto 12 Huber Anna 2010"));
}

// Enough rows and wage types are filled to push the account onto a second sheet, which the search
// for "Seite 2" confirms beside the stored listing.
TEST_F(LohnkontoSeite, VieleZeilenAufZweiBlaettern)
{
    Konto k = konto();
    for (int m = 1; m <= 12; ++m) {
        // Sets the three amounts in all months and thereby also overwrites the June values that
        // konto() supplied.
        k.monat[size_t(m)].UZ = k.monat[size_t(m)].WR = k.monat[size_t(m)].Abfertigung = 100;
    }
    // The totals run from 1001 to 1059, so a wage type that is lost, doubled or moved shows up in
    // the listing by its own amount. Number 7 replaces the 50 from konto().
    for (int i = 1; i <= 59; ++i)
        k.lohnartSumme[size_t(i)] = 1000 + i;
    const QString l = drucken(k, 1, 12);
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("LohnkontoZweiBlaetter.txt")));
    EXPECT_TRUE(l.contains(QStringLiteral("Seite 2")));
}

// The named cases of the page, each on a small account of one data month (March, range 3 to 3),
// each asserting its one thing on the recorded job.
namespace {

// One drawn text, reduced to what the page cases compare: content, place and type.
struct Gedruckt {
    QString text;
    double x, y, rechts;  // left edge, top, right edge in mm
    double punkte;
    bool fett;
};

using Druckbild = std::vector<Gedruckt>;

// Finds the first text in drawing order that equals t completely; "J" does not find "J, 1 Kind".
// The pointer leads into b and is valid as long as b is unchanged. It is null when nothing
// matches, so callers assert on it before they use it.
const Gedruckt* finden(const Druckbild& b, const QString& t)
{
    for (const Gedruckt& g : b)
        if (g.text == t)
            return &g;
    return nullptr;
}

int anzahl(const Druckbild& b, const QString& t, bool fett)
{
    int n = 0;
    // The comparisons bind before the addition, so a match adds 1 and anything else 0.
    for (const Gedruckt& g : b)
        n += g.text == t && g.fett == fett;
    return n;
}

// One page case: aendern adjusts the finished account before it is drawn, and pruefen receives the
// texts of the single page.
struct Seitenfall {
    std::string name;
    std::function<void(Konto&)> aendern;
    std::function<void(const Druckbild&)> pruefen;
};
// Makes GoogleTest show the case name in its messages in place of a dump of the object's bytes.
void PrintTo(const Seitenfall& f, std::ostream* os) { *os << f.name; }

class LohnkontoSeitenfall : public orvtest::ListendruckerTest, public ::testing::WithParamInterface<Seitenfall> {};

// Runs gathering, the case's change, drawing and flattening in this order. Because the change
// comes after the gathering, a case sets the final month values directly and does not depend on
// how rows are added.
TEST_P(LohnkontoSeitenfall, Seite)
{
    Konto k;
    k.dnNummer = 12;
    k.jahr = 2010;
    k.kopf.name = QStringLiteral("12 Huber Anna");
    ZeileSammeln(k, zeile(3));  // Netto 1,400.00, running tax 150.55, position 32 "0"
    GetParam().aendern(k);
    uint8_t z = 0;
    ASSERT_TRUE(basDrucker::DruckBeginnen(*dru, true, 1, 0, z));
    Zeichnen(*dru, k, 3, 3);
    EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
    // A fatal check, since the loop below reads page 0 and would index an empty list if nothing
    // had been drawn.
    ASSERT_EQ(dru->Auftrag().seiten.size(), 1u);
    Druckbild b;
    // Lines and other drawing operations are left out. The right edge is computed from the left
    // edge and the recorded width, which lets a case check right-aligned amounts.
    for (const druck::Operation& o : dru->Auftrag().seiten[0].operationen)
        if (o.art == druck::Art::Text)
            b.push_back({o.text, o.p1.x(), o.p1.y(), o.p1.x() + o.breite, o.schrift.punkte, o.schrift.fett});
    GetParam().pruefen(b);
}

QString U8(const char* s) { return QString::fromUtf8(s); }

// The header's sole-earner line: "J" and its children at 47, partner at 97 and 147, all on y 24.
void alleinverdiener(Konto& k, int kinder)
{
    // Sets the mark together with partner and children, so a case that wants the data without the
    // mark has to reset it afterwards. The number of children must fit the account's arrays.
    k.alleinverdiener = 1;
    k.anzahlKinder = kinder;
    k.partnerVersNr = QStringLiteral("4321010170");
    k.partnerName = QStringLiteral("Huber Max");
    // Gives the children distinct numbers and names: index 0 becomes "1000010115" with "Kind1",
    // index 1 "1001010115" with "Kind2".
    for (int i = 0; i < kinder; ++i) {
        k.kindVersNr[size_t(i)] = QStringLiteral("100") + QString::number(i) + QStringLiteral("010115");
        k.kindName[size_t(i)] = QStringLiteral("Kind%1").arg(i + 1);
    }
}

// Tells whether any text starts at height y. The tolerance of 0.01 mm absorbs rounding in the
// computed positions.
bool zeileBei(const Druckbild& b, double y)
{
    for (const Gedruckt& g : b)
        if (std::abs(g.y - y) < 0.01)
            return true;
    return false;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, LohnkontoSeitenfall,
    ::testing::Values(
        Seitenfall{"DreissigTageLfd", [](Konto&) {},
                   [](const Druckbild& b) {
                       // A month of 30 days carries the label "lfd." in place of a day count, and
                       // the case after this one expects the same for 0 days.
                       const Gedruckt* g = finden(b, QStringLiteral("lfd."));
                       ASSERT_NE(g, nullptr);
                       EXPECT_DOUBLE_EQ(g->x, 25);
                       EXPECT_EQ(finden(b, QStringLiteral("30 Tg.")), nullptr);
                   }},
        Seitenfall{"NullTageLfd", [](Konto& k) { k.monat[3].SVTage = 0; },
                   [](const Druckbild& b) { EXPECT_NE(finden(b, QStringLiteral("lfd.")), nullptr); }},
        Seitenfall{"VierzehnTage", [](Konto& k) { k.monat[3].SVTage = 14; },
                   [](const Druckbild& b) {
                       // A part month shows its day count in the same place, 25 mm from the left,
                       // so the two labels exclude each other.
                       const Gedruckt* g = finden(b, QStringLiteral("14 Tg."));
                       ASSERT_NE(g, nullptr);
                       EXPECT_DOUBLE_EQ(g->x, 25);
                       EXPECT_EQ(finden(b, QStringLiteral("lfd.")), nullptr);
                   }},
        // 1,400.00 + 150.55: in the month and in the bold sum of the "Su." line
        Seitenfall{"NettoMitLohnsteuerBeiStelle32Null", [](Konto&) {},
                   [](const Druckbild& b) {
                       // With one data month the sum equals the month, hence two bold hits of the
                       // same text.
                       EXPECT_EQ(anzahl(b, QStringLiteral("1.550,55"), true), 2);
                       const Gedruckt* g = finden(b, QStringLiteral("1.550,55"));
                       ASSERT_NE(g, nullptr);
                       // The amounts are right-aligned, so the right edge is checked; it is a sum
                       // of two doubles and is compared with a tolerance.
                       EXPECT_NEAR(g->rechts, 282, 0.01);
                       EXPECT_EQ(finden(b, QStringLiteral("1.400,00")), nullptr);
                   }},
        Seitenfall{"NettoMitLohnsteuerBeiLeererStelle32", [](Konto& k) { k.monat[3].Einstellungen = QString(31, u'0'); },
                   [](const Druckbild& b) { EXPECT_EQ(anzahl(b, QStringLiteral("1.550,55"), true), 2); }},
        Seitenfall{"NettoOhneLohnsteuerBeiStelle32Eins", [](Konto& k) { k.monat[3].Einstellungen[31] = u'1'; },
                   [](const Druckbild& b) {
                       // With a "1" at position 32 the net pay stays 1,400.00 and no tax is added
                       // back. The case above cuts the settings to 31 characters and shows that a
                       // missing position counts as "0".
                       EXPECT_EQ(anzahl(b, QStringLiteral("1.400,00"), true), 2);
                       EXPECT_EQ(finden(b, QStringLiteral("1.550,55")), nullptr);
                   }},
        Seitenfall{"AlleinverdienerOhneKinder", [](Konto& k) { alleinverdiener(k, 0); },
                   [](const Druckbild& b) {
                       // Without children the mark is a bare "J", which the exact search tells
                       // apart from the forms with a count.
                       const Gedruckt* j = finden(b, QStringLiteral("J"));
                       ASSERT_NE(j, nullptr);
                       EXPECT_DOUBLE_EQ(j->x, 47);
                       EXPECT_DOUBLE_EQ(j->y, 24);
                       EXPECT_TRUE(j->fett);
                       ASSERT_NE(finden(b, QStringLiteral("4321010170")), nullptr);
                       EXPECT_DOUBLE_EQ(finden(b, QStringLiteral("4321010170"))->x, 97);
                       ASSERT_NE(finden(b, QStringLiteral("Huber Max")), nullptr);
                       EXPECT_DOUBLE_EQ(finden(b, QStringLiteral("Huber Max"))->x, 147);
                       EXPECT_FALSE(zeileBei(b, 28.5)) << "no children line";
                   }},
        Seitenfall{"AlleinverdienerEinKind", [](Konto& k) { alleinverdiener(k, 1); },
                   [](const Druckbild& b) {
                       ASSERT_NE(finden(b, QStringLiteral("J, 1 Kind")), nullptr);
                       // Every child is followed by a comma and a space, the last one too, so the
                       // expected text ends with them.
                       const Gedruckt* kinder = finden(b, QStringLiteral("1000010115 Kind1, "));
                       ASSERT_NE(kinder, nullptr);
                       EXPECT_DOUBLE_EQ(kinder->x, 30);
                       EXPECT_DOUBLE_EQ(kinder->y, 28.5);
                       EXPECT_DOUBLE_EQ(kinder->punkte, 7);
                       EXPECT_FALSE(kinder->fett);
                   }},
        Seitenfall{"AlleinverdienerDreiKinder", [](Konto& k) { alleinverdiener(k, 3); },
                   [](const Druckbild& b) {
                       // One child is written "Kind", three are shortened to "Ki.".
                       ASSERT_NE(finden(b, QStringLiteral("J, 3 Ki.")), nullptr);
                       EXPECT_NE(finden(b, QStringLiteral("1000010115 Kind1, 1001010115 Kind2, 1002010115 Kind3, ")),
                                 nullptr);
                   }},
        // the mark decides: partner and children are not printed without it
        Seitenfall{"KeinAlleinverdiener",
                   [](Konto& k) {
                       alleinverdiener(k, 2);
                       // Has to follow the helper, which sets the mark to 1.
                       k.alleinverdiener = 0;
                   },
                   [](const Druckbild& b) {
                       // Looks for anything beginning with "J" on the header line, so a form with
                       // a child count would be caught as well.
                       for (const Gedruckt& g : b)
                           EXPECT_FALSE(g.text.startsWith(u'J') && g.y == 24) << g.text.toStdString();
                       EXPECT_EQ(finden(b, QStringLiteral("Huber Max")), nullptr);
                       EXPECT_FALSE(zeileBei(b, 28.5));
                   }},
        Seitenfall{"Paragraph3OhneSummen", [](Konto&) {},
                   [](const Druckbild& b) {
                       // The caption is printed even when all five sums are zero; the sums would
                       // start at 63 mm on the same height, and nothing may stand there.
                       const Gedruckt* titel = finden(b, U8("Summen §3:"));
                       ASSERT_NE(titel, nullptr);
                       for (const Gedruckt& g : b)
                           EXPECT_FALSE(g.y == titel->y && g.x == 63) << "the caption stands alone: " << g.text.toStdString();
                   }},
        Seitenfall{"Paragraph3Nur304", [](Konto& k) { k.summeLohnart301[3] = 12.5; },
                   [](const Druckbild& b) {
                       const Gedruckt* titel = finden(b, U8("Summen §3:"));
                       // Index 3 of the sums is the one labelled "§3". The amount is written with
                       // two decimals, 12.5 as "12,50".
                       const Gedruckt* t = finden(b, U8("§3: 12,50, "));
                       ASSERT_TRUE(titel && t);
                       EXPECT_DOUBLE_EQ(t->x, 63);
                       EXPECT_DOUBLE_EQ(t->y, titel->y);
                   }},
        Seitenfall{"Paragraph3AlleFuenfInIhrerReihe",
                   [](Konto& k) { k.summeLohnart301 = {1, 2, 3, 4, 5}; },
                   [](const Druckbild& b) {
                       // The sums are joined into a single text in the order of the array. The
                       // case after this one sets the first to -1 and the fourth to 2 and expects
                       // just "§3: 2,00, ", so sums of zero or below leave no trace.
                       EXPECT_NE(finden(b, U8("Auslandstätigkeit: 1,00, Auslandstätigkeit über 1 Monat: 2,00, §3/15a: 3,00, "
                                              "§3: 4,00, SZ-Auslandstätigkeit: 5,00, ")),
                                 nullptr);
                   }},
        Seitenfall{"Paragraph3NegativeSummeFehlt", [](Konto& k) { k.summeLohnart301 = {-1, 0, 0, 2, 0}; },
                   [](const Druckbild& b) { EXPECT_NE(finden(b, U8("§3: 2,00, ")), nullptr); }},
        Seitenfall{"ALVRueckverrechnungPositiv", [](Konto& k) { k.alvRueckverrechnung = 12.34; },
                   [](const Druckbild& b) {
                       // The line for the refund stands 3 mm below the caption of the §3 sums,
                       // with its amount in the same column at 63 mm. It is drawn for a positive
                       // amount; the next two cases expect no caption for 0 and for -7.
                       const Gedruckt* p3 = finden(b, U8("Summen §3:"));
                       const Gedruckt* alv = finden(b, U8("ALV-Rückverrechnung:"));
                       const Gedruckt* betrag = finden(b, QStringLiteral("12,34"));
                       ASSERT_TRUE(p3 && alv && betrag);
                       EXPECT_DOUBLE_EQ(alv->x, 19);
                       EXPECT_TRUE(alv->fett);
                       EXPECT_DOUBLE_EQ(alv->y, p3->y + 3);
                       EXPECT_DOUBLE_EQ(betrag->x, 63);
                       EXPECT_DOUBLE_EQ(betrag->y, alv->y);
                   }},
        Seitenfall{"ALVRueckverrechnungNull", [](Konto&) {},
                   [](const Druckbild& b) { EXPECT_EQ(finden(b, U8("ALV-Rückverrechnung:")), nullptr); }},
        Seitenfall{"ALVRueckverrechnungNegativ", [](Konto& k) { k.alvRueckverrechnung = -7; },
                   [](const Druckbild& b) { EXPECT_EQ(finden(b, U8("ALV-Rückverrechnung:")), nullptr); }}),
    [](const ::testing::TestParamInfo<Seitenfall>& i) { return i.param.name; });

} // namespace
