// The packed lists of the employee row: golden texts from the window's values, what the save keeps
// of the stored text, and texts that parse back to what was composed.
#include "Grundlagen/basSubAllg.h"
#include "masterdata/StammdatenListen.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

using namespace StammdatenListen;

namespace {

// Gives the day number in the form the packed texts store it. UnterbrechungenOhnePerioden pins one
// value by hand: 8353 stands for 1 January 2005.
QString tag(int j, int m, int t) { return QString::number(basSubAllg::DatumAlsZahl(QDate(j, m, t))); }

} // namespace

// Amounts, quantities and prices are written times 100 without a decimal sign, so 25.5 becomes
// 2550. Each field ends in "+" and each item in "#". Item 0 holds the two flat amounts, tax-free
// first, and is written even when both are 0.
TEST(StammdatenListen, LohnartenGoldeneTexte)
{
    EXPECT_EQ(LohnartenZusammensetzen({}), QStringLiteral("0+0+#")) << "ohne Lohnarten nur Posten 0";

    StehendeLohnarten l;
    l.pauschalePflichtig = 150;
    // Only the first row survives, as "05+1000+2550+#" with the wage type padded to two digits.
    // The other two cover a price of 0 and a wage type of 0.
    l.zeilen = {{5, 10, 25.5}, {7, 3, 0}, {0, 1, 10}};
    EXPECT_EQ(LohnartenZusammensetzen(l), QStringLiteral("0+15000+#05+1000+2550+#"))
        << "eine Zeile mit Preis 0 und eine ohne Lohnart fallen weg";

    StehendeLohnarten drei;
    drei.pauschaleFrei = 12.34;
    drei.pauschalePflichtig = 0.5;
    // Row 12 has quantity 0 but a price, so it stays, as "12+0+10000+"; a zero quantity does not
    // drop a row the way a zero price does. 173.33 and 0.01 check that the factor 100 yields whole
    // numbers, 17333 and 1.
    drei.zeilen = {{1, 1.5, 9.99}, {12, 0, 100}, {59, 173.33, 0.01}};
    const QString text = LohnartenZusammensetzen(drei);
    EXPECT_EQ(text, QStringLiteral("1234+50+#01+150+999+#12+0+10000+#59+17333+1+#"));
    // Equality holds because every row of this list is kept. The list l above would not come back
    // equal, since composing drops two of its rows.
    EXPECT_EQ(LohnartenZerlegen(text), drei) << "zurückgelesen wie eingegeben";
}

namespace {

// One case of the period table: the window's input, the packed text expected from it and the
// employment number expected next to that text.
struct PeriodenFall {
    const char* name;
    UnterbrechungenEingabe eingabe;
    QString text;
    int nummer;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in
// messages; without it the struct would appear as a dump of its bytes.
void PrintTo(const PeriodenFall& f, std::ostream* os) { *os << f.name; }

class PeriodenTabelle : public ::testing::TestWithParam<PeriodenFall> {};

// A period is number, entry, exit, a J or N mark and the continuing mark, each followed by "+",
// with "#" at the end. An exit that is not set is stored as 0, hence "+0+++#" for an open period.
std::vector<PeriodenFall> periodenFaelle()
{
    const QDate e1(2003, 2, 1), a1(2006, 6, 30), e2(2008, 9, 1);
    UnterbrechungenEingabe nieAusgetreten;
    nieAusgetreten.neu = true;
    nieAusgetreten.eintritt = QDate(2005, 1, 1);

    // The window shows the closed period and the current one that is being left for a re-entry.
    UnterbrechungenEingabe wieder;
    // Employment 2 has its exit date in the grid, so the re-entry on 1 March 2010 becomes a third
    // item and the number goes from 2 to 3.
    wieder.beschaeftigungNummer = 2;
    wieder.raster = {{1, e1, a1, QStringLiteral("J"), QString()}, {2, e2, QDate(2009, 12, 31), QStringLiteral("J"), QString()}};
    wieder.eintrittVorher = e2;
    wieder.wiedereintritt = true;
    wieder.eintritt = QDate(2010, 3, 1);

    UnterbrechungenEingabe wiederAufrecht = wieder;
    // The "1" marks the last period as continuing in spite of its exit. The re-entry then adds an
    // item but keeps number 2, so the text holds two items numbered 2.
    wiederAufrecht.raster[1].aufrecht = QStringLiteral("1");

    UnterbrechungenEingabe offeneZeile;
    offeneZeile.beschaeftigungNummer = 3;
    // The second row has no exit date and is left out of the text. The current employment is
    // written after row 1 from eintritt and austritt, under number 3.
    offeneZeile.raster = {{1, e1, a1, QStringLiteral("N"), QString()}, {2, e2, QDate(), QString(), QString()}};
    offeneZeile.eintritt = QDate(2010, 1, 4);
    offeneZeile.austritt = QDate(2010, 2, 28);
    offeneZeile.dv = true;

    // In the expected texts %1 to %5 are filled by one arg call with several strings, in the order
    // of the tag calls, so a date added in the middle shifts the markers after it.
    return {
        {"NieAusgetreten", nieAusgetreten, tag(2005, 1, 1).prepend(QStringLiteral("1+")) + QStringLiteral("+0+++#"), 1},
        {"WiedereintrittZaehltWeiter", wieder,
         QStringLiteral("1+%1+%2+J++#2+%3+%4+J++#3+%5+0+++#")
             .arg(tag(2003, 2, 1), tag(2006, 6, 30), tag(2008, 9, 1), tag(2009, 12, 31), tag(2010, 3, 1)),
         3},
        {"WiedereintrittNachAufrechtBehaeltNummer", wiederAufrecht,
         QStringLiteral("1+%1+%2+J++#2+%3+%4+J+1+#2+%5+0+++#")
             .arg(tag(2003, 2, 1), tag(2006, 6, 30), tag(2008, 9, 1), tag(2009, 12, 31), tag(2010, 3, 1)),
         2},
        {"OffeneZeileFaelltWeg", offeneZeile,
         QStringLiteral("1+%1+%2+N++#3+%3+%4+J+1+#").arg(tag(2003, 2, 1), tag(2006, 6, 30), tag(2010, 1, 4), tag(2010, 2, 28)), 3},
    };
}

} // namespace

TEST_P(PeriodenTabelle, TextUndBeschaeftigungsnummer)
{
    const auto& fall = GetParam();
    const auto r = UnterbrechungenZusammensetzen(fall.eingabe);
    EXPECT_EQ(r.text, fall.text);
    EXPECT_EQ(r.beschaeftigungNummer, fall.nummer);
    // The text reads back as periods; the last one is the current employment.
    const auto perioden = UnterbrechungenLesen(r.text);
    // Stops the test here on an empty list, because back() on an empty vector is undefined.
    ASSERT_FALSE(perioden.empty());
    EXPECT_EQ(perioden.back().beschaeftigungNummer, fall.nummer);
    EXPECT_EQ(perioden.back().eintritt, fall.eingabe.eintritt);
    // The stored 0 must read back as a null date. The conditional turns any invalid exit of the
    // input into that same null date before comparing.
    EXPECT_EQ(perioden.back().austritt, fall.eingabe.austritt.isValid() ? fall.eingabe.austritt : QDate());
}

// The case names become part of the test names, so they must be unique and may hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Faelle, PeriodenTabelle, ::testing::ValuesIn(periodenFaelle()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StammdatenListen, UnterbrechungenOhnePerioden)
{
    EXPECT_TRUE(UnterbrechungenLesen(QStringLiteral("*")).empty());
    EXPECT_TRUE(UnterbrechungenLesen(QString()).empty());
    // This item has four fields instead of five. The exit 0 gives a null date, and the missing
    // last field reads as an empty string instead of making the item invalid.
    const auto p = UnterbrechungenLesen(QStringLiteral("4+8353+0++#"));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0], (Periode{4, QDate(2005, 1, 1), QDate(), QString(), QString()})) << "fehlende Felder lesen sich leer";
}

// Of the stored years, 2002 stays and 2001 goes when the accounting year is 2010. The entries come
// out sorted by year, although 2010 stands before 2009 in the stored text. 2012 is kept for its
// name alone, while 2051 is dropped despite its amount.
TEST(StammdatenListen, JahreseintraegeNeunJahreMitDaten)
{
    JahreseintragEingabe e;
    e.jahr = 2010;
    e.freibetrag = 120;
    // With no persons listed, this flag alone makes field 5 "L<<<>"; without it the field would be
    // "<<<>", as in the 2005 case of the next test.
    e.angehoerigeVorhanden = true;
    e.zuname = QStringLiteral("Muster");
    e.vorname = QStringLiteral("Max");
    e.versicherungsnummer = QStringLiteral("1234010180");
    // One fee flag for each of three persons, the employee first. The month 11 is written for all
    // three, even where the flag is 0.
    e.ecard = {1, 0, 0};
    e.monatEcard = QStringLiteral("11");
    e.gespeichert = QStringLiteral("2001+100++++++++#"           // older than nine years
                                   "2002+0+0+0+0+L<<<>++++#"     // data: sole earner
                                   "2005+0++0+0+<<<>+0+++#"      // nothing but zeros and empty fields
                                   "2010+999+++++++++#"          // the accounting year: written anew
                                   "2009+0+500+++++++#"
                                   "2012+0+0+0+0++0+Name<1<0<<<>+#"
                                   "2051+100++++++++#");
    const QString t = JahresueberschreitendeZusammensetzen(e);
    EXPECT_EQ(t, QStringLiteral("2002+0+0+0+0+L<<<>++++#"
                                "2009+0+500+++++++#"
                                "2010+12000+0+0+0+L<<<>+0+Muster Max<1234010180<1<11<<><<0<11<<><<0<11<<>++#"
                                "2012+0+0+0+0++0+Name<1<0<<<>+#"));
}

// The same input is composed for three years, because the layout depends on the year: fields 5 to
// 7 are empty for 2003, field 5 is filled from 2004, and fields 6 and 7 from 2005. Fields are
// counted from 0, the year being field 0.
TEST(StammdatenListen, JahreseintragVor2004Und2005)
{
    JahreseintragEingabe e;
    e.angehoerige = {{QStringLiteral("1234010180"), QStringLiteral("Eva"), QStringLiteral("P")},
                     {QString(), QStringLiteral("ohne Nummer"), QStringLiteral("K")},
                     {QStringLiteral("1111111111"), QStringLiteral("Kind"), QStringLiteral("K")}};
    // Set before the first call, yet it shows only in the 2005 text, as 5000. For 2003 and 2004
    // the value must not leak into field 6.
    e.vorbezuegeFreiwilligeAbfindungen = 50;
    e.jahr = 2003;
    EXPECT_EQ(JahresueberschreitendeZusammensetzen(e), QStringLiteral("2003+0+0+0+0+++++#")) << "Felder 5 bis 7 leer";
    e.jahr = 2004;
    EXPECT_EQ(JahresueberschreitendeZusammensetzen(e),
              QStringLiteral("2004+0+0+0+0+1234010180<Eva<P<<>1111111111<Kind<K<<>++++#"))
        << "ein Angehöriger ohne Nummer fällt weg; 6 und 7 leer";
    e.jahr = 2005;
    e.angehoerige.clear();
    // The employee's item begins with a single blank because surname and first name are joined by
    // one and both are empty here.
    EXPECT_EQ(JahresueberschreitendeZusammensetzen(e), QStringLiteral("2005+0+0+0+0+<<<>+5000+ <<0<<<><<0<<<><<0<<<>++#"));
}

// The default is cost centre 1 with 100 percent, written as "1+10000*". Splitting on "#" gives 12
// parts for eleven fields, since the last separator leaves an empty part behind it.
TEST(StammdatenListen, DiversesNeueZeile)
{
    const auto r = DiversesZusammensetzen({});
    EXPECT_EQ(r.text, QStringLiteral("1+10000*###******##0##0####")) << "ohne Kostenstellen, Familienhospiz und Vorsorge";
    EXPECT_FALSE(r.abmeldungFamilienhospizGeleert);
    const QStringList f = vb::Split(r.text, QStringLiteral("#"));
    EXPECT_EQ(f.size(), 12) << "elf Felder, jedes mit seinem Trenner";
    EXPECT_EQ(vb::Split(f[3], QStringLiteral("*")).size(), 7);
}

TEST(StammdatenListen, DiversesBehaeltZahlungsverlaufUndFrueheVorsorge)
{
    DiversesEingabe e;
    // The fields that must survive are the payment history (1), the M1 item in field 2, the reason
    // (4), which the window leaves unset here, and a, b, c (8 to 10). The item of employment 2 is
    // replaced by the new date and 45.5 as 4550.
    e.gespeichert = QStringLiteral("1+10000*#2009+1+100+200+++*#M1+5000+3000++*2+7000+4000++*#******#Kündigung#0##0#a#b#c#");
    e.beschaeftigungNummer = 2;
    e.abfertigungNeu = true;
    e.mitarbeitervorsorgeAb = QDate(2010, 3, 1);
    e.basisMV = 45.5;
    e.kostenstellenAktiv = true;
    // The middle row has no cost centre and is dropped with its 10 percent; the others become
    // "3+6000*7+4000*".
    e.kostenstellen = {{3, 60}, {0, 10}, {7, 40}};
    e.zukunftssicherung = 25;
    e.zukunftssicherungSVPflichtig = true;
    e.anmeldungFamilienhospiz = QDate(2010, 2, 1);
    // Equal dates are the boundary: the sign-off must lie later than the sign-on. Field 3 then
    // holds 0 in its place, and the result flag reports that it was cleared.
    e.abmeldungFamilienhospiz = QDate(2010, 2, 1);
    e.entgeltFamilienhospiz = 0;
    const auto r = DiversesZusammensetzen(e);
    EXPECT_TRUE(r.abmeldungFamilienhospizGeleert) << "eine Abmeldung nicht nach der Anmeldung wird geleert";
    EXPECT_EQ(r.text, QStringLiteral("3+6000*7+4000*#2009+1+100+200+++*#M1+5000+3000++*2+%1+4550++*#%2*0****#Kündigung#2500##1#a#b#c#")
                          .arg(tag(2010, 3, 1), tag(2010, 2, 1)));
}

TEST(StammdatenListen, DiversesOhneAbfertigungNeuLeertNurDenAktuellenPosten)
{
    DiversesEingabe e;
    // The stored item reads "M2" and still counts as that of employment 2. It is removed although
    // mitarbeitervorsorgeAb is set, because abfertigungNeu is off.
    e.gespeichert = QStringLiteral("1+10000*##M2+5000+3000++*#******#");
    e.beschaeftigungNummer = 2;
    e.mitarbeitervorsorgeAb = QDate(2010, 3, 1);
    EXPECT_EQ(vb::Split(DiversesZusammensetzen(e).text, QStringLiteral("#"))[2], QString()) << "ohne chkAbfertigungNeu kein Posten";
    e.sonstigerGrund = QStringLiteral("Umzug");
    e.anmeldungFamilienhospiz = QDate(2010, 2, 1);
    // Later than the sign-on, so it is kept, and 800 is written as 80000 behind the two dates.
    e.abmeldungFamilienhospiz = QDate(2010, 4, 30);
    e.entgeltFamilienhospiz = 800;
    const auto r = DiversesZusammensetzen(e);
    EXPECT_FALSE(r.abmeldungFamilienhospizGeleert);
    const QStringList f = vb::Split(r.text, QStringLiteral("#"));
    EXPECT_EQ(f[3], QStringLiteral("%1*%2*80000***").arg(tag(2010, 2, 1), tag(2010, 4, 30)));
    EXPECT_EQ(f[4], QStringLiteral("Umzug"));
}

TEST(StammdatenListen, KurzeTexte)
{
    EXPECT_EQ(TextZusammensetzen(QString()), QStringLiteral("X"));
    EXPECT_EQ(NotizenLesen(QStringLiteral("X")), QString());
    // The stored "X" stands for no notes, and reading treats a text of any single character the
    // same way. A one-character note therefore does not survive the round trip.
    EXPECT_EQ(NotizenLesen(QStringLiteral("a")), QString()) << "ein Zeichen heißt: keine Notizen";
    EXPECT_EQ(NotizenLesen(TextZusammensetzen(QStringLiteral("Schlüssel"))), QStringLiteral("Schlüssel"));
    // 62 characters are 31 days of two digits each; the surplus is cut off.
    EXPECT_EQ(FallweiseZusammensetzen(QString(70, QLatin1Char('1'))).size(), 62);
    EXPECT_EQ(VersNrAngehoerigerGespeichert(), QStringLiteral("*"));
}

// A row is number, year and six values times 100, each followed by "<", with ">" at the end. The
// second argument supplies the number for an empty list; with rows present each writes its own, as
// the 1 of the second row shows.
TEST(StammdatenListen, AnspruecheHinUndZurueck)
{
    EXPECT_EQ(AnspruecheZusammensetzen({}, 1), QStringLiteral("1<>")) << "wie eine neue Zeile";
    EXPECT_TRUE(AnspruecheLesen(QStringLiteral("1<>")).empty());
    const std::vector<Anspruch> a = {{2, 2010, {84, 0, 2.5, 25, 0, 3.25}}, {1, 2009, {42, 1, 0, 30, 0.5, 0}}};
    const QString t = AnspruecheZusammensetzen(a, 2);
    EXPECT_EQ(t, QStringLiteral("2<2010<8400<0<250<2500<0<325<>1<2009<4200<100<0<3000<50<0<>"));
    EXPECT_EQ(AnspruecheLesen(t), a);
    EXPECT_EQ(AnspruecheLesen(QStringLiteral("3<2008<100<>")).at(0).werte[1], 0.0) << "fehlende Felder lesen sich als 0";
}

TEST(StammdatenListen, ZahlungsverlaufHinUndZurueck)
{
    // The first item has six fields and leaves two amounts empty. The second carries a decimal
    // comma in "0,5", so the round trip has to keep a fraction as well.
    const QString feld1 = QStringLiteral("2009+1+100+200+++*2010+2++154321+154321+0,5*");
    const auto posten = ZahlungsverlaufLesen(feld1);
    ASSERT_EQ(posten.size(), 2u);
    EXPECT_EQ(posten[0], (Zahlungsposten{2009, 1, {1, 2, 0, 0}})) << "leere Felder sind 0";
    EXPECT_EQ(posten[1].betraege[1], 1543.21);
    EXPECT_EQ(ZahlungsverlaufZusammensetzen({posten[0]}), QStringLiteral("2009+1+100+200++++*")) << "sieben Felder, das letzte leer";
    // Compares items instead of texts: the six-field item read above is written back with a
    // seventh, empty field, so the text grows while the values stay equal.
    EXPECT_EQ(ZahlungsverlaufLesen(ZahlungsverlaufZusammensetzen(posten)), posten);
    // Only two of the eleven fields are present; the missing ones are filled up as empty, so f[10]
    // can be read without a size check.
    const QStringList f = DiversesFelder(QStringLiteral("1+10000*#") + feld1 + u'#');
    ASSERT_EQ(f.size(), 11);
    EXPECT_EQ(f[1], feld1);
    EXPECT_EQ(f[10], QString());
}

TEST(StammdatenListen, JahreseintraegeLesenUndZurueck)
{
    // Each year shows another state of field 5: "L<<<>", empty, "<<<>" and a list of persons. The
    // 2009 entry has three e-card persons and the 2010 entry one, and both counts must come back
    // unchanged in the joined text.
    const QString text = QStringLiteral("2002+0+0+0+0+L<<<>++++#"
                                        "2003+100+0+0+0+++++#"
                                        "2009+0+500+0+0+<<<>+0+Muster Max<1234010180<1<11<<><<0<11<<><<0<11<<>++#"
                                        "2010+12000+0+0+0+1234010180<Eva<P<<>1111111111<Kind<K<<>+5000+Muster Max<1234010180<0<<<>++#");
    const auto e = JahreseintraegeLesen(text);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].jahr, 2002);
    EXPECT_EQ(e[0].alleinverdiener, Alleinverdiener::OhnePersonen) << "L<<<>";
    EXPECT_EQ(e[1].freibetrag, 1.0);
    EXPECT_EQ(e[1].alleinverdiener, Alleinverdiener::Leer) << "vor 2004 leer";
    // An optional tells an empty field from a stored 0. Without that difference the joined text
    // would hold 0 where 2003 had nothing.
    EXPECT_FALSE(e[1].vorbezuegeFreiwilligeAbfindungen.has_value()) << "vor 2005 leer";
    EXPECT_TRUE(e[1].ecard.empty());
    EXPECT_EQ(e[2].alleinverdiener, Alleinverdiener::Keine);
    EXPECT_EQ(e[2].kirchenbeitraege, 5.0);
    ASSERT_EQ(e[2].ecard.size(), 3u);
    EXPECT_EQ(e[2].ecard[0], (EcardPerson{QStringLiteral("Muster Max"), QStringLiteral("1234010180"), 1, QStringLiteral("11")}));
    EXPECT_EQ(e[3].alleinverdiener, Alleinverdiener::Personen);
    ASSERT_EQ(e[3].angehoerige.size(), 2u);
    EXPECT_EQ(e[3].angehoerige[1], (Angehoeriger{QStringLiteral("1111111111"), QStringLiteral("Kind"), QStringLiteral("K")}));
    EXPECT_EQ(e[3].vorbezuegeFreiwilligeAbfindungen, 50.0);
    EXPECT_EQ(JahreseintraegeVerbinden(e), text) << "zurückgesetzt wie gelesen";

    EXPECT_TRUE(JahreseintraegeLesen(QStringLiteral("#")).empty()) << "der Text einer neuen Zeile";
    EXPECT_TRUE(JahreseintraegeLesen(QStringLiteral("2010+1+2+3+4")).empty()) << "ohne abschließende Raute kein Eintrag";
}

// What the save composes reads back as the window's values.
TEST(StammdatenListen, JahreseintragDesFenstersLiestSichZurueck)
{
    JahreseintragEingabe e;
    e.jahr = 2010;
    e.freibetrag = 123.45;
    e.kirchenbeitraege = 100;
    e.vorbezuegeLohn = 1500.5;
    e.vorbezuegeSZ = 300;
    e.vorbezuegeFreiwilligeAbfindungen = 7;
    e.angehoerige = {{QStringLiteral("1234010180"), QStringLiteral("Eva"), QStringLiteral("P")}};
    e.zuname = QStringLiteral("Muster");
    e.vorname = QStringLiteral("Max");
    e.versicherungsnummer = QStringLiteral("4321150385");
    e.ecard = {1, 1, 0};
    // These two lists start at the second person, so index 0 belongs to ecard[1]. The first person
    // takes name and insurance number from the employee.
    e.nameEcard = {QStringLiteral("Eva Muster"), QString()};
    e.versNrEcard = {QStringLiteral("1234010180"), QString()};
    e.monatEcard = QStringLiteral("11");
    const auto gelesen = JahreseintraegeLesen(JahresueberschreitendeZusammensetzen(e));
    ASSERT_EQ(gelesen.size(), 1u);
    const Jahreseintrag& j = gelesen[0];
    EXPECT_EQ(j.jahr, 2010);
    // Compared without tolerance, so reading 12345 has to give exactly the double nearest to
    // 123.45.
    EXPECT_EQ(j.freibetrag, 123.45);
    EXPECT_EQ(j.kirchenbeitraege, 100.0);
    EXPECT_EQ(j.vorbezuegeLohn, 1500.5);
    EXPECT_EQ(j.vorbezuegeSZ, 300.0);
    EXPECT_EQ(j.vorbezuegeFreiwilligeAbfindungen, 7.0);
    EXPECT_EQ(j.angehoerige, e.angehoerige);
    ASSERT_EQ(j.ecard.size(), 3u);
    EXPECT_EQ(j.ecard[0], (EcardPerson{QStringLiteral("Muster Max"), e.versicherungsnummer, 1, QStringLiteral("11")}));
    EXPECT_EQ(j.ecard[1], (EcardPerson{QStringLiteral("Eva Muster"), QStringLiteral("1234010180"), 1, QStringLiteral("11")}));
    EXPECT_EQ(j.ecard[2].gebuehr, 0);
}

namespace {

struct FallweiseFall {
    const char* name;
    QString text;
    std::vector<int> tage;
};
void PrintTo(const FallweiseFall& f, std::ostream* os) { *os << f.name; }
class FallweiseTabelle : public ::testing::TestWithParam<FallweiseFall> {};

// Days are read in pairs of characters and keep their order, so 31 comes before 12. The pairs 00,
// 32 and 0a are skipped without ending the reading, and a single character left at the end is
// ignored.
const FallweiseFall kFallweise[] = {
    {"Leer", QString(), {}},
    {"DreiTage", QStringLiteral("010215"), {1, 2, 15}},
    {"EinzelnesLetztesZeichen", QStringLiteral("03041"), {3, 4}},
    {"KeinTagDesMonats", QStringLiteral("00323112"), {31, 12}},
    {"KeineZiffern", QStringLiteral("0a07"), {7}},
};

} // namespace

TEST_P(FallweiseTabelle, TageDesTextes)
{
    const auto& f = GetParam();
    EXPECT_EQ(FallweiseTage(f.text), f.tage);
}
INSTANTIATE_TEST_SUITE_P(Faelle, FallweiseTabelle, ::testing::ValuesIn(kFallweise),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StammdatenListen, FallweiseTageHinUndZurueck)
{
    std::vector<int> alle;
    for (int t = 1; t <= 31; ++t)
        alle.push_back(t);
    const QString text = FallweiseTageZusammensetzen(alle);
    EXPECT_EQ(text.size(), 62) << "31 Tage füllen die Spalte";
    EXPECT_EQ(FallweiseZusammensetzen(text), text);
    EXPECT_EQ(FallweiseTage(text), alle);
    // Day 1 as a 32nd entry would need 64 characters; the size must stay at 62.
    alle.push_back(1);
    EXPECT_EQ(FallweiseTageZusammensetzen(alle).size(), 62) << "mehr als 31 Tage werden nicht geschrieben";
    EXPECT_EQ(FallweiseTageZusammensetzen({5, 28}), QStringLiteral("0528"));
}
