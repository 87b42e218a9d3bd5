// The work-and-pay confirmation without its window: the two records of one employee as golden
// files, the fields that change as a table of cases, the reference text at a fixed clock, the
// outbox name, and the rules of the two pages.
#include "OrvTest.h"
#include "Testnamen.h"
#include "Golden.h"

#include "Grundlagen/basKontext.h"
#include "socialinsurance/Entgeltbestaetigung.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Entgeltbestaetigung;

QString U(const char* s) { return QString::fromUtf8(s); }

// One employee, worked Monday to Friday, with benefits in kind on two days, a holiday
// compensation in November, and a sickness and a maternity page filled as a user would.
struct Fall {
    // The four inputs that Satz() turns into a record. They are held by value, so a case can
    // change its own Fall without touching another case.
    Auswahl a;
    Stammwerte s;
    Krankengeld k;
    Wochengeld w;
};

Fall beispiel()
{
    Fall f;
    f.a.dnNummer = 42;
    f.a.beschaeftigungNummer = 1;
    f.a.beschaeftigungsart = 1;
    // With no termination compensation in the example, this period stands alone. A missing end
    // alone is enough to drop it: OhneEntschaedigungen clears only urlaubBis and expects zeros for
    // the start as well.
    f.a.urlaubVon = QDate(2010, 11, 2);
    f.a.urlaubBis = QDate(2010, 11, 30);
    f.a.textSachbezug = {U("Dienstwohnung"), U("PKW"), QString()};
    // The second digit decides which benefit is named: "10" passes over the Dienstwohnung and "11"
    // selects the PKW, so position 717 reads "PKW". With "10", "10" and an empty string the text
    // stays blank.
    f.a.pflichtenSachbezug = {U("10"), U("11"), U("00")};

    // Indices here are 0-based, unlike the 1-based positions of the record. The weekdays end at
    // index 85, so 90 characters cover them; the case with the text "0" covers settings that are
    // too short and expects "00" working days.
    QString einstellungen(90, u'0');
    // This digit appears at position 716 in front of the benefit's text. Set to '0', it suppresses
    // the text too, even though the PKW entry is still there.
    einstellungen[63] = u'2';                  // two days a week with benefits in kind
    // Indices 79 to 85 stand for Monday to Sunday. Five ones give "55" at 507 and "AAAAAFF" at
    // 548; seven give "77" and "AAAAAAA".
    for (int i = 79; i < 84; ++i)              // Monday to Friday
        einstellungen[i] = u'1';
    f.s.einstellungen = einstellungen;
    f.s.plz = U("8010");
    f.s.ort = U("Graz");
    f.s.strasse = U("Hauptplatz 1");
    // The leading "1237" is not zero, so the birth date behind the number stays "00000000". Only a
    // number starting with "0000" supplies it: "0000150385" gives 15031985.
    f.s.versicherungsnummer = U("1237010180");
    f.s.funktion = U("Tischlerin");
    f.s.titel = U("Ing.");
    f.s.austrittsgrund = U("0");
    // Chooses the half of the eight digits at 930 that takes the special payments: "1" gives
    // "02000000", "0" gives "00000200", and another digit or an empty text gives zeros in both
    // halves.
    f.s.uzwrSonstiges = U("1");
    // Written after the 11-digit account number and padded to five digits, so "815" becomes
    // "00815". Without a bank code the two records differ: sickness leaves all 16 characters
    // blank, maternity keeps the account and adds "00000".
    f.s.blz = U("20815");
    f.s.kontonummer = U("12345678901");
    f.s.uzAnspruch = U("1");
    f.s.wrAnspruch = U("1");
    f.s.krankenkasse = U("15");
    f.s.kontonummerKrankenkasse = U("0815");
    f.s.landeskennzeichen = U("A");
    f.s.zuname = U("Huber");
    f.s.vorname = U("Anna");
    f.s.betrieb = 1;
    f.s.firmenname = U("Tischlerei Berger GmbH");
    f.s.firmaTelefon = U("0316 123456");
    // No leaving date is set, so the employment counts as open and the records carry "N" with a
    // zero date unless a case adds both austritt and beendet.
    f.s.eintritt = QDate(2005, 3, 1);
    f.s.beschaeftigung = U("1");

    // The pages hold dates and amounts as typed text: day.month.year, with a dot for thousands and
    // a comma for decimals.
    f.k.letzterArbeitstag = U("14.01.2011");
    f.k.vollesEntgeltBis = U("24.02.2011");
    f.k.trinkgeld = true;
    // The pay rows are filled from index 0, whereas the partial pay, earlier illness and
    // interruption rows are filled from index 1. Cases that add rows must keep to these bases.
    f.k.bezugAb[0] = U("01.12.2010");
    f.k.bezugBis[0] = U("31.12.2010");
    f.k.bezug[0] = U("2.150,00");
    f.k.prozent[1] = U("50");
    f.k.teilentgeltAb[1] = U("25.02.2011");
    f.k.teilentgeltBis[1] = U("10.03.2011");
    f.k.vorerkrankungAb[1] = U("02.03.2010");
    f.k.vorerkrankungBis[1] = U("05.03.2010");
    f.k.anspruchInWochen = U("6");
    f.k.arbeitsjahr = true;
    f.k.arbeitstage = true;

    f.w.letzterArbeitstag = U("20.01.2011");
    f.w.urlaubAb = U("03.01.2011");
    f.w.urlaubBis = U("19.01.2011");
    f.w.entgeltVon = U("01.10.2010");
    f.w.entgeltBis = U("31.12.2010");
    // 4.800,00 becomes "000480000" in cents. It stands at 590 for a worker and moves to 1012 for
    // the employment kinds 12 and 15, with zeros left in the other place.
    f.w.entgeltDreiMonate = U("4.800,00");
    f.w.sachbezug = U("Dienstwohnung 196,20");
    f.w.sachbezugWeiter = true;
    f.w.bis0 = U("28.02.2011");
    f.w.unterbrechungAb[1] = U("01.11.2010");
    f.w.unterbrechungBis[1] = U("07.11.2010");
    return f;
}

// The reference text contains the time of creation, so a running clock would change the records
// from run to run. The seconds are not part of it: 14:35:12 appears as "1435".
const QDateTime kJetzt(QDate(2011, 1, 28), QTime(14, 35, 12));

// Builds one record with the fixed clock and the length belonging to its kind, so the tests below
// differ only in the data they pass.
QString satz(Art art, const Fall& f)
{
    return Satz(art, f.k, f.w, f.a, f.s, kJetzt, art == Art::Krankengeld ? 1210 : 1050);
}

class EntgeltbestaetigungTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        // The base class goes first, so the payroll month set afterwards is the one in force when
        // the test body runs.
        OrvTest::SetUp();
        gAbrechnungsjahr = 2011;
        gAbrechnungsmonat = 1;
    }
};

} // namespace

TEST_F(EntgeltbestaetigungTest, KrankengeldUndWochengeldWieErwartet)
{
    const Fall f = beispiel();
    const QString k = satz(Art::Krankengeld, f);
    const QString w = satz(Art::Wochengeld, f);
    // The lengths are asserted before any position is read, because a record of the wrong size
    // would make the later mismatches misleading.
    ASSERT_EQ(k.size(), 1210);
    ASSERT_EQ(w.size(), 1050);
    EXPECT_EQ(k.left(20), QString(20, u' ')) << "the send run's prefix";
    // 2.150,00 in cents at 622, their sum at 706; a Christmas bonus entitlement of 1 month: "J".
    EXPECT_EQ(k.mid(605, 25), U("0112201031122010000215000"));
    EXPECT_EQ(k.mid(705, 10), U("000215000J"));
    // 1 + 1 months in hundredths measured in monthly pay: "0200" at 930, "0000" at 934.
    EXPECT_EQ(w.mid(929, 8), U("02000000"));
    // The golden files guard the whole record, including fields that have no case in kFelder. An
    // intended change to the layout or to beispiel() therefore needs these files renewed as well.
    EXPECT_TRUE(orvtest::WieErwartet(k.toUtf8(), QStringLiteral("Entgeltbestaetigung_Krankengeld.txt")));
    EXPECT_TRUE(orvtest::WieErwartet(w.toUtf8(), QStringLiteral("Entgeltbestaetigung_Wochengeld.txt")));
}

TEST_F(EntgeltbestaetigungTest, ReferenzMitFesterUhr)
{
    const Fall f = beispiel();
    // Employee number padded to four digits, date and time make 20 characters; ten blanks fill the
    // field of 30. In the maternity record it ends exactly at the last position, 1050.
    const QString bezug = U("0042/28.01.2011/1435") + QString(10, u' ');
    EXPECT_EQ(satz(Art::Krankengeld, f).mid(1173, 30), bezug);
    EXPECT_EQ(satz(Art::Wochengeld, f).mid(1020, 30), bezug);
}

namespace {

// One change to the example and the text then expected at one position. The length of erwartet
// also sets how much is compared, so a short text checks only the start of a longer field.
struct Feldfall {
    const char* name;
    Art art;
    std::function<void(Fall&)> aendern;
    int ab;  // 1-based position
    const char* erwartet;
};
// GoogleTest finds this overload through the namespace of Feldfall, so it must stay beside the
// type. It makes a failure show the case's name instead of the raw bytes of the struct.
void PrintTo(const Feldfall& f, std::ostream* os) { *os << f.name; }

const Art K = Art::Krankengeld;
const Art W = Art::Wochengeld;

// Cases start from beispiel(), so expected strings also contain example values that the case
// leaves alone. Long fields are written as adjacent literals, which the compiler joins into one
// string. An empty lambda checks the example as it is.
const Feldfall kFelder[] = {
    {"MontagBisFreitag", K, [](Fall&) {}, 507, "55"},
    {"MontagBisFreitagFreieTage", K, [](Fall&) {}, 548, "AAAAAFF"},
    {"AlleSiebenTage", K, [](Fall& f) { f.s.einstellungen.replace(79, 7, U("1111111")); }, 507, "77"},
    {"AlleSiebenTageFreieTage", K, [](Fall& f) { f.s.einstellungen.replace(79, 7, U("1111111")); }, 548, "AAAAAAA"},
    {"EinstellungenZuKurzKeinArbeitstag", K, [](Fall& f) { f.s.einstellungen = U("0"); }, 507, "00"},
    {"GeburtsdatumAusNullnummer", K, [](Fall& f) { f.s.versicherungsnummer = U("0000150385"); }, 178, "000015038515031985"},
    {"NummerMitLaufnummerOhneGeburtsdatum", W, [](Fall&) {}, 178, "123701018000000000"},
    {"LehrlingInArbeitergruppe", K, [](Fall& f) { f.s.beschaeftigung = U("4"); }, 476, "4Tischlerin"},
    {"OhneAustrittKrankengeld", K, [](Fall&) {}, 580, "N00000000"},
    {"OhneAustrittWochengeld", W, [](Fall&) {}, 547, "N  00000000"},
    {"AustrittMitCodeNullKrankengeld", K,
     [](Fall& f) {
         // The date alone is not enough: AustrittFortgesetztBleibtN sets the same date without
         // beendet and still expects "N00000000".
         f.s.austritt = QDate(2011, 1, 31);
         f.s.beendet = true;
     },
     580, "G31012011"},
    {"AustrittMitCodeNullWochengeld", W,
     [](Fall& f) {
         f.s.austritt = QDate(2011, 1, 31);
         f.s.beendet = true;
         // The maternity record puts the reason between the mark and the date: "G", "22",
         // "31012011". The sickness record has no reason there; it carries it at 1092.
         f.s.austrittsgrund = U("22");
     },
     547, "G2231012011"},
    {"AustrittFortgesetztBleibtN", K, [](Fall& f) { f.s.austritt = QDate(2011, 1, 31); }, 580, "N00000000"},
    {"BezugZeilenNullUndZwei", K,
     [](Fall& f) {
         // Rows 0 and 2 are filled and row 1 is empty, so row 2 moves up into the second group. A
         // group has 25 digits: two dates of eight and nine for the cents. The sum is 123456 +
         // 9999 = 133455.
         f.k.bezug[0] = U("1.234,56");
         f.k.bezugAb[2] = U("01.11.2010");
         f.k.bezugBis[2] = U("30.11.2010");
         f.k.bezug[2] = U("99,99");
     },
     606,
     "0112201031122010000123456"  // row 0
     "0111201030112010000009999"  // row 2 in the second group
     "00000000000000000000000000000000000000000000000000"  // 656 to 705
     "000133455"},                                          // 1.234,56 + 99,99
    {"BezugOhneBetragFaelltAus", K,
     [](Fall& f) {
         // The dates of row 0 remain, yet without an amount the whole row is skipped and row 1
         // takes the first group. "10" means ten euros, hence "000001000".
         f.k.bezug[0].clear();
         f.k.bezugAb[1] = U("01.11.2010");
         f.k.bezugBis[1] = U("30.11.2010");
         f.k.bezug[1] = U("10");
     },
     606, "0111201030112010000001000"},
    {"TeilentgeltNurZweiteZeile", K,
     [](Fall& f) {
         // Clearing the percentage drops row 1 although its dates remain. Row 2 moves to the
         // front, "7" is padded to "07", and the second group of 18 digits is zeros.
         f.k.prozent[1].clear();
         f.k.prozent[2] = U("7");
         f.k.teilentgeltAb[2] = U("11.03.2011");
         f.k.teilentgeltBis[2] = U("31.03.2011");
     },
     785, "071103201131032011000000000000000000"},
    {"TeilentgeltBeideZeilen", K,
     [](Fall& f) {
         f.k.prozent[2] = U("25");
         f.k.teilentgeltAb[2] = U("11.03.2011");
         f.k.teilentgeltBis[2] = U("31.03.2011");
     },
     785, "502502201110032011251103201131032011"},
    {"VorerkrankungenEinsUndDrei", K,
     [](Fall& f) {
         // Row 2 has a start but no end and is left out, so row 3 follows row 1 directly. The
         // field holds six groups of 16 digits, 96 in all.
         f.k.vorerkrankungAb[2] = U("01.04.2010");
         f.k.vorerkrankungAb[3] = U("01.06.2010");
         f.k.vorerkrankungBis[3] = U("04.06.2010");
     },
     822, "02032010050320100106201004062010"
          "0000000000000000000000000000000000000000000000000000000000000000"},
    {"VorerkrankungenAlleFuenfSechsteNullen", K,
     [](Fall& f) {
         // Overwrites row 1 of the example as well. Four groups of 16 digits precede the fifth, so
         // it starts at 822 + 64 = 886; the sixth group behind it stays zero.
         for (int i = 1; i <= 5; ++i) {
             f.k.vorerkrankungAb[size_t(i)] = QStringLiteral("0%1.05.2010").arg(i);
             f.k.vorerkrankungBis[size_t(i)] = QStringLiteral("0%1.06.2010").arg(i);
         }
     },
     886, "0505201005062010" "0000000000000000"},
    {"UnterbrechungenZweiUndVier", W,
     [](Fall& f) {
         // The example's row 1 must go first, or it would occupy the first group. Rows 2 and 4
         // then close up, leaving two of the four groups as zeros.
         f.w.unterbrechungAb[1].clear();
         f.w.unterbrechungBis[1].clear();
         f.w.unterbrechungAb[2] = U("01.11.2010");
         f.w.unterbrechungBis[2] = U("02.11.2010");
         f.w.unterbrechungAb[4] = U("01.12.2010");
         f.w.unterbrechungBis[4] = U("03.12.2010");
     },
     639, "01112010021120100112201003122010" "00000000000000000000000000000000"},
    {"TrinkgeldUndProvision", K, [](Fall& f) { f.k.provision = true; }, 605, "3"},
    {"NurProvision", K, [](Fall& f) { f.k.trinkgeld = false; f.k.provision = true; }, 605, "2"},
    {"WederTrinkgeldNochProvision", K, [](Fall& f) { f.k.trinkgeld = false; }, 605, "0"},
    {"ProvisionsartDrei", K, [](Fall& f) { f.k.provisionArt = U("3"); }, 821, "J"},
    {"ProvisionsartDreiAm1091", K, [](Fall& f) { f.k.provisionArt = U("3"); }, 1091, "3"},
    {"OhneProvisionsart", K, [](Fall&) {}, 821, "N"},
    {"SonderzahlungHalbRundetAufNull", K,
     [](Fall& f) {
         // Half a month rounds down to 0 here and gives "N", so rounding half up would break this
         // case. The maternity record answers "J" for the same 0,5.
         f.s.uzAnspruch = U("0,5");
         f.s.wrAnspruch = U("0");
     },
     715, "N"},
    {"SonderzahlungEinhalbRundetAufZwei", K,
     [](Fall& f) {
         f.s.uzAnspruch = U("1,5");
         f.s.wrAnspruch = U("0");
     },
     715, "J"},
    {"SonderzahlungHalbImWochengeld", W,
     [](Fall& f) {
         f.s.uzAnspruch = U("0,5");
         f.s.wrAnspruch = U("0");
     },
     703, "J"},
    {"SachbezugErsterMitSVPflicht", K, [](Fall&) {}, 716, "2PKW                     "},
    {"SachbezugOhneSVPflicht", K, [](Fall& f) { f.a.pflichtenSachbezug = {U("10"), U("10"), U("")}; }, 717,
     "                        "},
    {"SachbezugOhneTage", K, [](Fall& f) { f.s.einstellungen[63] = u'0'; }, 716, "0                        "},
    {"FreierDienstvertragErsetzt590", W, [](Fall& f) { f.a.beschaeftigungsart = 12; }, 590, "000000000"},
    {"FreierDienstvertragAm1012", W, [](Fall& f) { f.a.beschaeftigungsart = 15; }, 1012, "000480000"},
    {"Arbeiter590", W, [](Fall&) {}, 590, "000480000"},
    {"Arbeiter1012", W, [](Fall&) {}, 1012, "000000000"},
    {"Austrittsgrund15OhneCode", K, [](Fall& f) { f.s.austrittsgrund = U("15"); }, 1092, "  "},
    {"Austrittsgrund1Krankengeld", K, [](Fall& f) { f.s.austrittsgrund = U("1"); }, 1092, "01"},
    {"Austrittsgrund1OhneCodeWochengeld", W, [](Fall& f) { f.s.austrittsgrund = U("1"); }, 548, "  "},
    {"OhneBankleitzahlKrankengeld", K, [](Fall& f) { f.s.blz = U("0"); }, 589, "                "},
    {"OhneBankleitzahlWochengeld", W, [](Fall& f) { f.s.blz.clear(); }, 574, "1234567890100000"},
    {"BankleitzahlFuenfstellig", K, [](Fall& f) { f.s.blz = U("815"); }, 589, "1234567890100815"},
    {"KuendigungsentschaedigungVorUrlaub", K,
     [](Fall& f) {
         // Both compensations are now present, and the order in the record is fixed: the
         // termination period comes first, then the holiday period from the example, although the
         // holiday is earlier.
         f.a.kuendigungVon = QDate(2010, 12, 1);
         f.a.kuendigungBis = QDate(2010, 12, 31);
     },
     741, "01122010311220100211201030112010"},
    {"OhneEntschaedigungen", W, [](Fall& f) { f.a.urlaubBis = QDate(); }, 708, "00000000000000000000000000000000"},
    {"MassMonatsbezug", W, [](Fall& f) { f.s.uzwrSonstiges = U("1"); }, 930, "02000000"},
    {"MassWochenbezug", W, [](Fall& f) { f.s.uzwrSonstiges = U("0"); }, 930, "00000200"},
    {"MassAndereZifferNullen", W, [](Fall& f) { f.s.uzwrSonstiges = U("2"); }, 930, "00000000"},
    {"MassKeinZeichenNullen", W, [](Fall& f) { f.s.uzwrSonstiges.clear(); }, 930, "00000000"},
    {"FortzahlungKeine", W, [](Fall& f) { f.w.bis0.clear(); }, 740, "K0000000000000000"},
    {"FortzahlungVertraglich", W,
     [](Fall& f) {
         // bis0 must be cleared too, because it fills the first of the two dates after the letter.
         // The contractual end goes into the second one.
         f.w.gesetzlich = false;
         f.w.vertraglich = true;
         f.w.bis0.clear();
         f.w.bis1 = U("31.03.2011");
     },
     740, "V0000000031032011"},
    {"UnfallGrund", K, [](Fall& f) { f.k.krankheit = false; }, 517, "Arbeitsunfall/Berufskrankheit 2"},
    {"KalenderjahrUndKalendertage", K,
     [](Fall& f) {
         // The choices come in pairs, so the one set by the example is switched off before the
         // other is set. "0622" is six weeks padded to "06", then 2 for the calendar year and 2
         // for calendar days.
         f.k.arbeitsjahr = false;
         f.k.kalenderjahr = true;
         f.k.arbeitstage = false;
         f.k.kalendertage = true;
     },
     781, "0622"},
    {"LeeresDatumNullen", K, [](Fall& f) { f.k.vollesEntgeltBis.clear(); }, 773, "00000000"},
};

class Felder : public EntgeltbestaetigungTest, public ::testing::WithParamInterface<Feldfall> {};

} // namespace

TEST_P(Felder, Position)
{
    Fall f = beispiel();
    GetParam().aendern(f);
    const QString erwartet = U(GetParam().erwartet);
    // mid() counts from 0, hence the minus one. Near the end of the record it returns a shorter
    // text, which then fails the comparison.
    EXPECT_EQ(satz(GetParam().art, f).mid(GetParam().ab - 1, erwartet.size()), erwartet);
}

// The case name becomes part of the test name, so GoogleTest needs it to be unique within the
// table and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Faelle, Felder, ::testing::ValuesIn(kFelder),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(EntgeltbestaetigungTest, Ausgabezeile)
{
    Fall f = beispiel();
    f.s.zuname = U("Huber-Oberleitner-Sonnleitner");
    f.s.vorname = U("Anna Maria");
    const QString s = satz(Art::Wochengeld, f);
    // The last two arguments are folder 3 and firm 0. The limit of 35 characters falls just after
    // the blank behind "Anna", so that blank is kept in front of the mark.
    const Datenausgabe::Zeile z = Ausgabezeile(Art::Wochengeld, f.a, f.s, s, 3, 0);
    // 35 characters of "Huber-Oberleitner-Sonnleitner Anna Maria", then the waiting mark.
    EXPECT_EQ(z.dnName, U("Huber-Oberleitner-Sonnleitner Anna ##"));
    EXPECT_EQ(z.dnName.size(), 37);
    EXPECT_EQ(z.ordner, 3);
    EXPECT_EQ(z.betrieb, 1) << "firm 0 takes the employee's";
    EXPECT_EQ(z.satzart, 75);
    EXPECT_EQ(z.gruppe, 4);
    EXPECT_EQ(z.krankenkasse, 15);
    EXPECT_EQ(z.kontonummer, U("0815"));
    // Month and year stay 0 even though the fixture has set a payroll month.
    EXPECT_EQ(z.monat, 0);
    EXPECT_EQ(z.jahr, 0);
    EXPECT_EQ(z.datensatz, s);
    // A firm other than 0 takes precedence over the employee's firm 1.
    EXPECT_EQ(Ausgabezeile(Art::Krankengeld, f.a, f.s, s, 3, 2).betrieb, 2);
    EXPECT_EQ(Ausgabezeile(Art::Krankengeld, f.a, f.s, s, 3, 2).gruppe, 3);
}

TEST(EntgeltbestaetigungRegeln, Zeilen)
{
    // Payroll year 2010: a from-date of 2007 (year - 3) enables its to-date, 2006 does not.
    EXPECT_TRUE(BisFreigeben(U("31.12.2007"), 2010));
    EXPECT_FALSE(BisFreigeben(U("31.12.2006"), 2010));
    EXPECT_FALSE(BisFreigeben(QString(), 2010));
    // 01.01.2010 + 200 days = 20.07.2010.
    EXPECT_TRUE(WertFreigeben(U("20.07.2010"), U("01.01.2010")));
    // This is day 201. The limit of 200 days is inclusive, and MehrAls200Tage() below has to
    // switch at the same day, or value and warning would disagree.
    EXPECT_FALSE(WertFreigeben(U("21.07.2010"), U("01.01.2010")));
    EXPECT_TRUE(WertFreigeben(QString(), U("01.01.2010"))) << "an empty to-date enables the value";
    EXPECT_TRUE(MehrAls200Tage(U("21.07.2010"), U("01.01.2010")));
    EXPECT_FALSE(MehrAls200Tage(U("20.07.2010"), U("01.01.2010")));
    EXPECT_TRUE(BisVorAb(U("31.12.2009"), U("01.01.2010")));
    EXPECT_FALSE(BisVorAb(U("01.01.2010"), U("01.01.2010")));
    EXPECT_FALSE(BisVorAb(QString(), U("01.01.2010"))) << "an empty to-date passes";
    // The accepted kinds are checked at both edges: 12 and 15 belong, 11 and 16 do not.
    EXPECT_TRUE(IstFreierDienstvertrag(12));
    EXPECT_TRUE(IstFreierDienstvertrag(15));
    EXPECT_FALSE(IstFreierDienstvertrag(11));
    EXPECT_FALSE(IstFreierDienstvertrag(16));
    EXPECT_TRUE(OhneKrankenkasse(21));
    EXPECT_TRUE(OhneKrankenkasse(22));
    EXPECT_FALSE(OhneKrankenkasse(20));
}

namespace {

// Both buttons are expected in every case, so a change to one page that wrongly blocks the other
// is noticed too.
struct Freigabefall {
    const char* name;
    std::function<void(Fall&)> aendern;
    bool krankengeld;  // the sickness page's button
    bool wochengeld;   // the maternity page's button
};
void PrintTo(const Freigabefall& f, std::ostream* os) { *os << f.name; }

// Except for the complete example, cases alter one page and probe its limits: an amount of 1
// passes and 0,99 does not. For payroll year 2011, a last working day in 2009 is accepted on the
// sickness page but one in 2014 is not.
const Freigabefall kFreigaben[] = {
    {"Vollstaendig", [](Fall&) {}, true, true},
    {"BezugUnterEins", [](Fall& f) { f.k.bezug[0] = U("0,99"); }, false, true},
    {"BezugEins", [](Fall& f) { f.k.bezug[0] = U("1"); }, true, true},
    {"AnspruchNull", [](Fall& f) { f.k.anspruchInWochen = U("0"); }, false, true},
    {"AnspruchKeineZahl", [](Fall& f) { f.k.anspruchInWochen = U("x"); }, false, true},
    {"KeinJahrGewaehlt", [](Fall& f) { f.k.arbeitsjahr = false; }, false, true},
    {"KeineTageartGewaehlt", [](Fall& f) { f.k.arbeitstage = false; }, false, true},
    {"LetzterArbeitstagDreiJahreDanach", [](Fall& f) { f.k.letzterArbeitstag = U("14.01.2014"); }, false, true},
    {"LetzterArbeitstagZweiJahreDavor", [](Fall& f) { f.k.letzterArbeitstag = U("14.01.2009"); }, true, true},
    {"VollesEntgeltLeer", [](Fall& f) { f.k.vollesEntgeltBis.clear(); }, false, true},
    {"WochengeldZweiJahreDanach", [](Fall& f) { f.w.letzterArbeitstag = U("20.01.2013"); }, true, false},
    {"DreiMonateUnterEins", [](Fall& f) { f.w.entgeltDreiMonate = U("0,5"); }, true, false},
    {"EntgeltBisVorVon", [](Fall& f) { f.w.entgeltBis = U("30.09.2010"); }, true, false},
    {"EntgeltBisLeer", [](Fall& f) { f.w.entgeltBis.clear(); }, true, false},
    {"UrlaubBisVorAb", [](Fall& f) { f.w.urlaubBis = U("02.01.2011"); }, true, false},
    {"UrlaubAbLeerBisGefuellt", [](Fall& f) { f.w.urlaubAb.clear(); }, true, false},
    {"UrlaubBeideLeer",
     [](Fall& f) {
         // The holiday is optional only as a pair. With the start missing and the end still
         // filled, the button stays locked, as the case above shows.
         f.w.urlaubAb.clear();
         f.w.urlaubBis.clear();
     },
     true, true},
    {"FortzahlungOhneRegelung", [](Fall& f) { f.w.gesetzlich = false; }, true, false},
    {"OhneFortzahlungKeineRegelungNoetig",
     [](Fall& f) {
         // An empty bis0 means that no pay continues, so neither the legal nor the contractual
         // basis has to be chosen. With bis0 filled, the missing choice locks the page.
         f.w.gesetzlich = false;
         f.w.bis0.clear();
     },
     true, true},
};

class Freigaben : public EntgeltbestaetigungTest, public ::testing::WithParamInterface<Freigabefall> {};

} // namespace

TEST_P(Freigaben, Knoepfe)
{
    Fall f = beispiel();
    GetParam().aendern(f);
    // The year is passed explicitly and matches the dates of beispiel(); another year would shift
    // the accepted range for the last working day.
    EXPECT_EQ(KrankengeldFreigabe(f.k, 2011), GetParam().krankengeld);
    EXPECT_EQ(WochengeldFreigabe(f.w, 2011), GetParam().wochengeld);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Freigaben, ::testing::ValuesIn(kFreigaben),
                         [](const auto& i) { return std::string(i.param.name); });
