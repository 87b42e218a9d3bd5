// The lines of the pay slip: a table of months and what their lines read, cell by cell (the
// liability markers, hours and units, lump-sum names, the kilometre rate, hidden groups, partial
// pay, the wage-tax and SV remarks, special payments already settled), the joined cells of the
// stored text, a month of 61 lines, typed separators, and the rounding left in the month record.
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/Abrechnungszeilen.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basLohnsteuer.h"

#include <functional>

using namespace Abrechnungszeilen;

namespace {

// The literals hold umlauts and the paragraph sign in UTF-8, so they are decoded as such.
QString U(const char* s) { return QString::fromUtf8(s); }

// The wage types, the names of the hour kinds and the tax rate are global. The fixture fills them
// before a test and clears the wage types and the rate afterwards, so that one test's entries do
// not reach the next.
class ZeilenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // The position in this list is the index into StundenMenge, StundenSatz and StundenBetrag:
        // index 1 is named Urlaubsentgelt, index 8 Teilentgelt. A changed order would put amounts
        // under the wrong name.
        gStundenarten = {U("Normalstunden"), U("Urlaubsentgelt"), U("Krankheit"), U("Unfall"), U("Arzt/Behörden"),
                         U("Schlechtw.Entsch."), U("Diff. Schlechtwetter"), U("Zeitausgleich"), U("Teilentgelt")};
        basLohnarten::LohnartenLeeren();
        // The entries differ in their tax and SV flags, so that the markers of a catalogue line
        // can be told apart: N/N, J/J and J/N.
        katalog(10, U("Kilometergeld"), 1, "N", "N", U("km"));
        katalog(11, U("Taggeld"), 1, "N", "N", U("Tg"));
        katalog(12, U("Prämie"), 1, "J", "J", U("Stk"));
        // The one entry outside group 1. Its amount gives no line in the mileage case below.
        katalog(13, U("Sonstiges"), 4, "J", "J", U(""));
        katalog(14, U("Zulage"), 1, "J", "N", U("Std"));
        // "X" is neither "J" nor "N", and the line of this entry is expected with an empty marker
        // cell.
        katalog(15, U("Fremd"), 1, "X", "J", U(""));
        // Shows as "6,00%" in the remark on the tax from special payments.
        gSechstelSteuersatz = 6;
    }
    void TearDown() override
    {
        basLohnarten::LohnartenLeeren();
        gSechstelSteuersatz = 0;
        OrvTest::TearDown();
    }
    static void katalog(int n, const QString& name, int gruppe, const char* lst, const char* sv, const QString& einheit)
    {
        gLohnartBezeichnung[n] = name;
        gLohnartGruppe[n] = static_cast<int16_t>(gruppe);
        gLohnartLohnsteuer[n] = QString::fromLatin1(lst);
        gLohnartSV[n] = QString::fromLatin1(sv);
        gLohnartEinheit[n] = einheit;
    }
};

// One case: the month and the run's values, and the lines expected (cells 1 to 7 joined by "|").
struct Fall {
    const char* name;
    std::function<void(LohnkontoMonat&, Laufwerte&)> aufbau;
    std::vector<const char*> zeilen;
    // Cases with deduction lines give the number of earnings lines here: 0 when there are
    // deductions alone, 1 when one earnings line comes first.
    int bezugszeilen = -1;  // -1: every expected line is an earnings line
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

QString Zeilentext(const Zeilentabelle& t, int r)
{
    QStringList c;
    // Cells count from 1. Empty cells are kept, so the number of bars tells which column a text
    // stands in.
    for (int s = 1; s <= kSpalten; ++s)
        c << t.Zelle(r, s);
    return c.join(u'|');
}

// An ordinary full month: insured, taxable, 30 days for both tax and SV. With 30 days the remarks
// name no days, so a case that wants them sets a smaller number.
void Standard(LohnkontoMonat& m, Laufwerte& w)
{
    m.Krankenkasse = 1;
    m.SVTage = 30;
    m.Lohnsteuertage = 30;
    w.mLohnsteuerpflichtig = 1;
    w.chkSonstigeSZSVPflichtig = true;
}

class Zeilenfaelle : public ZeilenTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(Zeilenfaelle, Zellen)
{
    const Fall& f = GetParam();
    LohnkontoMonat m;
    Laufwerte w;
    Standard(m, w);
    // The case comes after the defaults and may overwrite them, for instance Krankenkasse = 0.
    f.aufbau(m, w);
    const Zeilentabelle t = ZeilenBilden(m, w);
    QStringList ist;
    for (int r = 1; r <= t.Zeilenzahl(); ++r)
        ist << Zeilentext(t, r);
    QStringList soll;
    for (const char* z : f.zeilen)
        soll << U(z);
    // The lines are compared as one text. A missing, extra or swapped line then shows up together
    // with its neighbours, which a comparison line by line would not give.
    EXPECT_EQ(soll.join(u'\n').toStdString(), ist.join(u'\n').toStdString());
    EXPECT_EQ(f.bezugszeilen < 0 ? int(f.zeilen.size()) : f.bezugszeilen, t.bezugszeilen);
}

// Each case starts from a new month filled by Standard and sets just what it needs. The names
// become test names, so they must be unique and consist of letters, digits and underscores.
const Fall kFaelle[] = {
    {"Kennzeichen_Kasse_und_lohnsteuerpflichtig", [](auto& m, auto&) { m.Gehalt = 1000; },
     {"Gehalt/Lohn|||||1.000,00|   Ja       Ja"}},
    {"Kennzeichen_ohne_Kasse_lohnsteuerpflichtig",
     [](auto& m, auto&) {
         // In the marker cell the first word follows the wage-tax liability and the second the
         // health insurance. Without insurance the second turns to Nein while the first stays Ja.
         m.Gehalt = 1000;
         m.Krankenkasse = 0;
     },
     {"Gehalt/Lohn|||||1.000,00|   Ja     Nein"}},
    {"Kennzeichen_ohne_Kasse_nicht_lohnsteuerpflichtig",
     [](auto& m, auto& w) {
         m.Gehalt = 1000;
         m.Krankenkasse = 0;
         w.mLohnsteuerpflichtig = 0;
     },
     {"Gehalt/Lohn|||||1.000,00| Nein    Nein"}},
    {"Kennzeichen_Kasse_nicht_lohnsteuerpflichtig",
     [](auto& m, auto& w) {
         m.Gehalt = 1000;
         w.mLohnsteuerpflichtig = 0;
     },
     {"Gehalt/Lohn|||||1.000,00| Nein      Ja"}},
    {"Beschaeftigungsart_22_immer_Ja_Nein_auch_auf_Katalogzeile",
     [](auto& m, auto& w) {
         m.Gehalt = 1000;
         // Kind 22 overrides both sources of the markers: the month is insured and wage type 12 is
         // flagged J/J, yet both lines read Ja and Nein.
         w.beschaeftigungsart = 22;
         m.LohnartNummer[0] = 12;
         m.LohnartMenge[0] = 2;
         m.LohnartSatz[0] = 10;
         m.LohnartBetrag[0] = 20;
     },
     {"Gehalt/Lohn|||||1.000,00|   Ja     Nein", "Prämie|12|2,00|Stk|10,00|20,00|   Ja     Nein"}},
    {"Lehrling_mit_Stunden_wie_getippt",
     [](auto& m, auto& w) {
         m.Gehalt = 500;
         w.mLehrling = 1;
         // Typed hours and hourly wage go into the cells as they are: "12,5" is not filled up to
         // "12,50", unlike the amount beside it.
         w.txtAnzahlStunden = QStringLiteral("40");
         w.txtStundenlohn = QStringLiteral("12,5");
     },
     {"Lehrlingsentschädigung||40|Std.|12,5|500,00|   Ja       Ja"}},
    {"Stundenarten_Einheiten_nach_Einstellungen_72_und_73",
     [](auto& m, auto& w) {
         // Settings are one character per position, counted from 1. The 71 fillers put "0" at
         // position 72 and "1" at position 73. With these, holiday, sickness and accident show
         // days, while the other kinds stay in hours.
         w.mEinstellungen = QString(71, u'1') + QStringLiteral("01");
         // Index 4 is left out. Index 6 is filled like the others, but no line named "Diff.
         // Schlechtw." is expected for it.
         for (int i : {0, 1, 2, 3, 5, 6, 7}) {
             m.StundenMenge[i] = 2;
             m.StundenSatz[i] = 10;
             m.StundenBetrag[i] = 20;
         }
     },
     {"Normalstunden|60|2,00|Std|10,00|20,00|   Ja       Ja", "Urlaubsentgelt|73|2,00|Tage|10,00|20,00|   Ja       Ja",
      "Krankheit|70|2,00|Tage|10,00|20,00|   Ja       Ja", "Unfall|71|2,00|Tage|10,00|20,00|   Ja       Ja",
      "Schlechtw.Entsch.||2,00|Std|10,00|20,00|   Ja       Ja", "Zeitausgleich|69|2,00|Std|10,00|20,00|   Ja       Ja"}},
    {"Stundenarten_ohne_Einstellungen_in_Stunden",
     [](auto& m, auto&) {
         // With an empty settings text the same holiday line shows "Std" instead of "Tage".
         m.StundenMenge[1] = 8;
         m.StundenBetrag[1] = 80;
         m.StundenSatz[1] = 10;
     },
     {"Urlaubsentgelt|73|8,00|Std|10,00|80,00|   Ja       Ja"}},
    {"Teilentgelt_108_unterdrueckt_die_Betragszeilen",
     [](auto& m, auto&) {
         // Once partial pay has hours of its own, the two amounts 70 and 30 give no lines. The
         // next case has the amounts alone and gets both.
         m.StundenMenge[8] = 5;
         m.StundenSatz[8] = 10;
         m.StundenBetrag[8] = 50;
         m.TeilentgeltBetrag = {70, 30};
     },
     {"Teilentgelt||5,00|Std|10,00|50,00|   Ja       Ja"}},
    {"Teilentgelt_als_Betraege",
     [](auto& m, auto&) { m.TeilentgeltBetrag = {70, 30}; },
     {"Teilentgelt SV-pfl.|||||70,00|   Ja       Ja", "Teilentgelt SV-frei|||||30,00|   Ja     Nein"}},
    {"Pauschalen_frei_und_pflichtig_mit_Basis",
     [](auto& m, auto&) {
         // The lump sums are as large as the overtime amounts, 100 and 50, and the lines carry the
         // lump-sum names. The base of 15,00 is named on the tax-free line alone.
         m.UeberstundenFrei = 100;
         m.UeberstundenPflichtig = 50;
         m.ZusatzBetrag[lohnkonto::UeberstundenpauschaleFrei] = 100;
         m.ZusatzBetrag[lohnkonto::UeberstundenpauschalePflichtig] = 50;
         m.BasisUeberstunden = 15;
     },
     {"Überst.Pauschale frei|||||100,00| Nein      Ja, Basis: 15,00", "Überst.Pauschale pfl.|||||50,00|   Ja       Ja"}},
    {"Ueberstunden_auf_Sonntagsbasis",
     [](auto& m, auto& w) {
         // Two bases are set, and the Sunday switch selects 20 over 15. As no lump sum is set, the
         // line bears the plain overtime name.
         m.UeberstundenFrei = 40;
         m.BasisSoUebSt = 20;
         m.BasisUeberstunden = 15;
         w.mUeberstundenBasisSonntag = 1;
     },
     {"Überstunden frei|||||40,00| Nein      Ja, Basis: 20,00"}},
    {"Mehrarbeit_teils_frei",
     [](auto& m, auto&) {
         // The rate includes the supplement: 10 plus 25 percent is 12,50. Four hours at that rate
         // make 50,00, which is also the free 10 plus the liable 40; the free share goes into the
         // remark.
         m.StundenMehrarbeit = 4;
         m.BasisMehrarbeit = 10;
         m.ProzentsatzMehrarbeit = 25;
         m.MehrarbeitFrei = 10;
         m.MehrarbeitPflichtig = 40;
     },
     {"Mehrarbeit||4,00|Std|12,50|50,00|10,00 lohnst.frei"}},
    {"Kilometergeld_035_und_andere_Saetze",
     [](auto& m, auto&) {
         // The arrays belong together by index. Wage type 10 at 0.35 per km shows 0.356 with a
         // decimal point, which is also 35,60 divided by 100, while the daily allowance at the
         // same rate stays at 0,35. Wage type 13 has an amount of 5 but no line.
         m.LohnartNummer = {10, 11, 13, 14, 15};
         m.LohnartMenge = {100, 1, 1, 2, 1};
         m.LohnartSatz = {0.35, 0.35, 5, 0.37, 1};
         m.LohnartBetrag = {35.6, 0.35, 5, 0.74, 1};
     },
     {"Kilometergeld|10|100,00|km|0.356|35,60| Nein    Nein", "Taggeld|11|1,00|Tg|0,35|0,35| Nein    Nein",
      "Zulage|14|2,00|Std|0,37|0,74|   Ja     Nein", "Fremd|15|1,00||1,00|1,00|"}},
    // 0,37 is a mileage rate as well; a rate typed as 0,356 is none and shows in cents.
    {"Kilometergeld_037_und_getippter_genauer_Satz",
     [](auto& m, auto&) {
         m.LohnartNummer = {10, 10};
         m.LohnartMenge = {100, 100};
         m.LohnartSatz = {0.37, 0.356};
         m.LohnartBetrag = {37.6, 35.6};
     },
     {"Kilometergeld|10|100,00|km|0.376|37,60| Nein    Nein", "Kilometergeld|10|100,00|km|0,36|35,60| Nein    Nein"}},
    {"Zusatzzeilen_300_bis_305",
     [](auto& m, auto& w) {
         // Indexes 6 and 7 get 16 and 17, yet no line is expected for them here; the lines end
         // with index 5 and its 15,00.
         for (int i = 0; i <= 7; ++i)
             m.ZusatzBetrag[i] = 10 + i;
         w.optNachzahlungenInsolvenz = true;
         w.chkSVPar3Ziff15 = true;
     },
     {"Nachzlg. im Insolv.|||||10,00|", "Auslandstätigkeit|||||11,00|LSt.,DB,DZ,KSt.,SV pfl.",
      "Auslandstätigkeit über 1 Mon.|||||12,00|LSt., DB, DZ, KSt. frei, SV pfl.",
      "Zlg. nach § 3/15a|||||13,00| Nein      Ja", "Zlg. nach § 3|||||14,00| Nein    Nein",
      "SZ Auslandstätigkeit|||||15,00|LSt., DB, DZ, KSt. frei, SV pfl."}},
    {"Sonderzahlungen_und_Beendigung",
     [](auto& m, auto& w) {
         m.UZ = 1000;
         m.sonstigeSZ = 50;
         // Switching this off turns the second marker of the other special payment to Nein. The
         // holiday bonus above it keeps Ja twice.
         w.chkSonstigeSZSVPflichtig = false;
         w.txtTextSonstigeSZ = U("Bilanzgeld");
         // The special-payment share of 50 stands in cell 5 with its label in cell 3, next to the
         // full 300 in cell 6. Without a share both cells stay empty, as in the next case.
         m.Kuendigungsentschaedigung = 300;
         m.SZAnteilKuendigungsentschaedigung = 50;
         m.KuendigungsentschaedigungBis = QDate(2010, 4, 30);
         w.txtBeginnAnspruchKUe = U("01.04.2010");
         w.txtEndeAnspruchKUe = U("30.04.2010");
         // The 8 working days are taken from WerktageUE. The 30 days of the line before come from
         // the period, the first and last day included.
         m.Urlaubsentschaedigung = 200;
         m.UrlaubsentschaedigungBis = QDate(2010, 5, 10);
         m.WerktageUE = 8;
         w.txtBeginnAnspruchUE = U("01.05.2010");
         w.txtEndeAnspruchUE = U("10.05.2010");
     },
     {"Urlaubszuschuss|||||1.000,00|   Ja       Ja", "Bilanzgeld|||||50,00|   Ja     Nein",
      "Kündigungsentschädigung||SZ-Anteil||50,00|300,00|01.04-30.04 (30 Tg.)",
      "Urlaubs-Ersatzleistung|||||200,00|01.05-10.05 (8 WT)"}},
    {"Kuendigungsentschaedigung_Ende_kein_Datum_ohne_Tage",
     [](auto& m, auto& w) {
         m.Kuendigungsentschaedigung = 300;
         m.KuendigungsentschaedigungBis = QDate(2010, 4, 30);
         w.txtBeginnAnspruchKUe = U("01.04.2010");
         // The typed end is no date, so the number of days is left out. The end shown in the
         // remark is still 30.04, which comes from the date in the month record.
         w.txtEndeAnspruchKUe = U("xx");
     },
     {"Kündigungsentschädigung|||||300,00|01.04-30.04"}},
    {"SZ_bereits_abgerechnet_laesst_SZ_Zeilen_weg",
     [](auto& m, auto&) {
         // Processing kind 3 drops the lines of the special payments, along with the SV and tax
         // taken from them. The salary remains.
         m.Bearbeitungsart = QStringLiteral("3");
         m.Gehalt = 1000;
         m.UZ = 1000;
         m.Abfertigung = 500;
         m.SVSZ = 170;
         m.BemessungSVSZ = 1000;
         m.LohnsteuerNormaleSZ = 50;
     },
     {"Gehalt/Lohn|||||1.000,00|   Ja       Ja"}},
    {"SZ_bereits_abgerechnet_aber_nur_SZ_angekreuzt",
     [](auto& m, auto& w) {
         m.Bearbeitungsart = QStringLiteral("3");
         m.UZ = 1000;
         // Here the same processing kind keeps the bonus line, because chkUmfang is set.
         w.chkUmfang = true;
     },
     {"Urlaubszuschuss|||||1.000,00|   Ja       Ja"}},
    {"Lohnsteuer_20_Tage_Alleinverdiener_2_Kinder",
     [](auto& m, auto& w) {
         // With fewer than 30 tax days the days come first and the sole-earner note is shortened.
         // At 30 days, as in the next case, the longer note appears without days.
         m.BemessungLohnsteuerLfd = 1500;
         m.LohnsteuerLfd = 120;
         m.Lohnsteuertage = 20;
         w.mAlleinverdiener = 1;
         w.mKinder = 2;
     },
     {"Lohnsteuer lfd. Bezug||||1.500,00|120,00|20 Tage, Alleinv., 2Kinder"}, 0},
    {"Lohnsteuer_30_Tage_Alleinverdiener_1_Kind",
     [](auto& m, auto& w) {
         m.BemessungLohnsteuerLfd = 1500;
         m.LohnsteuerLfd = 120;
         w.mAlleinverdiener = 1;
         w.mKinder = 1;
     },
     {"Lohnsteuer lfd. Bezug||||1.500,00|120,00|Alleinv. (-erzieher), 1Kind"}, 0},
    {"Lohnsteuer_fester_Satz_zahlt_DG",
     [](auto& m, auto& w) {
         // The tax cell is empty and the remark gives the fixed rate together with the note on who
         // pays.
         m.BemessungLohnsteuerLfd = 1500;
         w.mFesterSteuersatz = 6;
         w.mLohnsteuerpflichtig = 0;
     },
     {"Lohnsteuer lfd. Bezug||||1.500,00||6,00% zahlt DG"}, 0},
    {"SV_lfd_N25b_und_Gruppe_mit_Satz_und_Tagen",
     [](auto& m, auto& w) {
         // The N25 amounts go into the line name. With the b amount alone the slash still closes
         // the bracket; the a and c amounts of the next case stand on either side of it.
         m.BemessungSVlfd = 1000;
         m.SVLfd = 171;
         m.N25b_Lfd = 12;
         m.SVTage = 20;
         w.beitragsgruppe = QStringLiteral("A1");
         w.mSVProzentLfd = 17.1;
     },
     {"SV lfd. (N25b-12,00/)||||1.000,00|171,00|A1 (17,10%), 20 Tage"}, 0},
    {"SV_lfd_N25a_und_c_Gruppenwechsel",
     [](auto& m, auto& w) {
         // The base shown is the sum of both parts, 600 + 400 = 1000. After a change of group the
         // remark names the amount under the earlier group and leaves out the rate.
         m.BemessungSVlfd = 600;
         m.BemessungSVVorher = 400;
         m.SVLfd = 171;
         m.N25a_Lfd = 1;
         m.N25c_Lfd = 3;
         w.beitragsgruppe = QStringLiteral("A1");
         w.beitragsgruppeVorher = QStringLiteral("D1");
         w.mSVProzentLfd = 17.1;
     },
     {"SV lfd. (N25a-1,00/N25c-3,00)||||1.000,00|171,00|A1 / 400,00 nach D1"}, 0},
    {"SV_lfd_Gruppenwechsel_haendische_SV_behaelt_die_Gruppen",
     [](auto& m, auto& w) {
         m.BemessungSVlfd = 600;
         m.BemessungSVVorher = 400;
         m.SVLfd = 171;
         w.beitragsgruppe = QStringLiteral("A1");
         w.beitragsgruppeVorher = QStringLiteral("D1");
         // Manual SV gives "andere Krankenkasse" only when the group did not change. With a
         // change, as here, the two groups stay in the remark.
         w.mSVHaendisch = 1;
     },
     {"SV lfd.||||1.000,00|171,00|A1 / 400,00 nach D1"}, 0},
    {"SV_lfd_haendische_SV_ohne_Gruppenwechsel",
     [](auto& m, auto& w) {
         m.BemessungSVlfd = 1000;
         m.SVLfd = 171;
         m.SVTage = 20;
         w.beitragsgruppe = QStringLiteral("A1");
         w.mSVProzentLfd = 17.1;
         w.mSVHaendisch = 1;
     },
     {"SV lfd.||||1.000,00|171,00|andere Krankenkasse"}, 0},
    {"SV_lfd_mit_Nachzahlung_und_17_Prozent",
     [](auto& m, auto& w) {
         // The SV on the back payment is split off: of the 200 withheld, the typed 30 goes to a
         // line of its own with the back payment of 150 as base, and 170 stays on the running
         // line.
         m.BemessungSVlfd = 1000;
         m.SVLfd = 200;
         m.SVTage = 15;
         w.txtSVEinbehalten0 = QStringLiteral("30");
         w.mNachzahlung[0] = 150;
         w.beitragsgruppe = QStringLiteral("A1");
         w.mSV17Prozent = 1;
         // 31 zeros put the "1" at position 32. Together with mSV17Prozent it adds the note on the
         // rule, and the days are then shortened to "T.".
         w.firmenEinstellungen = QString(31, u'0') + u'1';
     },
     {"SV lfd.||||1.000,00|170,00|A1, 17%-Reg., 15 T.", "SV-Beitrag aus Nachzlg.||||150,00|30,00|"}, 0},
    {"Lohnsteuer_aus_SZ_Rueckerstattung",
     [](auto& m, auto& w) {
         // A negative tax reads as a refund: the base of 0 leaves its cell empty, and the later
         // charge of 5 is not mentioned. With a positive tax, as in the next case, the remark has
         // the rate and that charge.
         m.LohnsteuerNormaleSZ = -40;
         w.mBemessungLohnsteuerSZ = 0;
         w.mNachverrechnung = 5;
     },
     {"Lohnsteuer aus SZ|||||-40,00|Rückerstattung"}, 0},
    {"Lohnsteuer_aus_SZ_Nachverrechnung",
     [](auto& m, auto& w) {
         m.LohnsteuerNormaleSZ = 40;
         w.mBemessungLohnsteuerSZ = 700;
         w.mNachverrechnung = 5;
     },
     {"Lohnsteuer aus SZ||||700,00|40,00|6,00% + Nachverr.: 5,00"}, 0},
    {"Lohnsteuer_aus_SZ_Aufrollung",
     [](auto& m, auto& w) {
         m.LohnsteuerNormaleSZ = -40;
         // The tax is negative again, but the recalculation of special payments takes precedence
         // over the refund note.
         w.mSZAufrollung = 1;
     },
     {"Lohnsteuer aus SZ|||||-40,00|SZ-Aufrollung"}, 0},
    {"SV_aus_SZ_N25_und_andere_Kasse",
     [](auto& m, auto& w) {
         // On the special-payment line each N25 amount has a bracket of its own, unlike the
         // running line, where they share one.
         m.SVSZ = 150;
         m.BemessungSVSZ = 1000;
         m.N25a_SZ = 2;
         m.N25c_SZ = 4;
         w.mSVHaendisch = 1;
     },
     {"SV-Beitrag aus SZ (N25a-2,00) (N25c-4,00)||||1.000,00|150,00|andere Krankenkasse"}, 0},
    {"Abzuege_und_Einbehalte_ohne_Akonto",
     [](auto& m, auto&) {
         m.Gewerkschaft = 10;
         m.BRU = 2;
         m.Krankenscheingebuehren = 3.63;
         m.Ecard = 10;
         // The first amount, 100 under the text "Akonto", gives no line. Slots with amount 0 are
         // skipped too, and the rest keep their order.
         m.EinbehaltBetrag = {100, 0, 25, 0, 0, 7};
         m.EinbehaltText = {U("Akonto"), U(""), U("Miete"), U(""), U(""), U("Kantine")};
     },
     {"Gewerkschaft|||||10,00|", "BRU|||||2,00|", "Krankenscheingeb.|||||3,63|", "Ecardgeb.|||||10,00|",
      "Miete|||||25,00|", "Kantine|||||7,00|"},
     0},
    {"Tabulator_und_Raute_in_Texten_werden_Leerzeichen",
     [](auto& m, auto& w) {
         // "#" and tab separate parts and cells of the stored text, so both become blanks in typed
         // names. Left in, the tab would shift the cells that follow it.
         m.sonstigeSZ = 10;
         w.txtTextSonstigeSZ = U("Bonus#1\tA");
         m.EinbehaltBetrag[2] = 5;
         m.EinbehaltText[2] = U("Kredit#2");
     },
     {"Bonus 1 A|||||10,00|   Ja       Ja", "Kredit 2|||||5,00|"}, 1},
    {"Alles_null_keine_Zeilen", [](auto&, auto&) {}, {}},

    // ---- Months up to 06/2008 (the rule set of the period)
    {"Bis2008_Lohnsteuer_30_Tage_Alleinverdiener_2_Kinder",
     [](auto& m, auto& w) {
         // The older rule set gives the same remark at 30 days. The cases in this section have to
         // set regeln themselves, because Standard does not.
         w.regeln = Lohnlaufregeln::Bis062008;
         m.BemessungLohnsteuerLfd = 1500;
         m.LohnsteuerLfd = 120;
         w.mAlleinverdiener = 1;
         w.mKinder = 2;
     },
     {"Lohnsteuer lfd. Bezug||||1.500,00|120,00|Alleinv. (-erzieher), 2Kinder"}, 0},
    {"Bis2008_Lohnsteuer_15_Tage_Alleinverdiener_2_Kinder",
     [](auto& m, auto& w) {
         w.regeln = Lohnlaufregeln::Bis062008;
         m.BemessungLohnsteuerLfd = 750;
         m.LohnsteuerLfd = 60;
         m.Lohnsteuertage = 15;
         w.mAlleinverdiener = 1;
         w.mKinder = 2;
     },
     {"Lohnsteuer lfd. Bezug||||750,00|60,00|15 Tage, Alleinv., 2Kinder"}, 0},
    {"Bis2008_Kinder_ohne_Alleinverdiener_nicht_gezeigt",
     [](auto& m, auto& w) {
         w.regeln = Lohnlaufregeln::Bis062008;
         m.BemessungLohnsteuerLfd = 1500;
         m.LohnsteuerLfd = 120;
         // Children appear in the remark only along with the sole-earner note, so two children
         // alone leave it empty.
         w.mKinder = 2;
     },
     {"Lohnsteuer lfd. Bezug||||1.500,00|120,00|"}, 0},
    {"Bis2008_Kuendigungsentschaedigung_Dezember_Ende_Anspruch_31_Tage",
     [](auto& m, auto& w) {
         w.regeln = Lohnlaufregeln::Bis062008;
         // Under the older rules the remark names just the end of the claim, and the shares of 250
         // and 130 are not shown. December from the 1st to the 31st counts 31 days.
         m.Kuendigungsentschaedigung = 1500;
         m.SZAnteilKuendigungsentschaedigung = 250;
         m.KuendigungsentschaedigungBis = QDate(2007, 12, 31);
         w.txtBeginnAnspruchKUe = U("01.12.2007");
         w.txtEndeAnspruchKUe = U("31.12.2007");
         m.Urlaubsentschaedigung = 800;
         m.SZAnteilUrlaubsentschaedigung = 130;
         m.UrlaubsentschaedigungBis = QDate(2008, 1, 28);
         m.WerktageUE = 20;
         w.txtBeginnAnspruchUE = U("01.01.2008");
         w.txtEndeAnspruchUE = U("28.01.2008");
     },
     {"Kündigungsentschädigung|||||1.500,00|Ende Anspr: 31.12 (31 Tg.)",
      "Urlaubs-Ersatzleistung|||||800,00|Ende Anspr: 28.01 (20 WT)"}},
    {"Bis2008_Kuendigungsentschaedigung_leeres_Beginnfeld_keine_Zeile",
     [](auto& m, auto& w) {
         // The start field stays empty on purpose: the amount of 1500 alone gives no line.
         w.regeln = Lohnlaufregeln::Bis062008;
         m.Kuendigungsentschaedigung = 1500;
         m.KuendigungsentschaedigungBis = QDate(2007, 12, 31);
         w.txtEndeAnspruchKUe = U("31.12.2007");
     },
     {}},
    {"Bis2008_SV_lfd_langer_Text_ohne_N25_Vermerk_und_null_als_000",
     [](auto& m, auto& w) {
         w.regeln = Lohnlaufregeln::Bis062008;
         m.BemessungSVlfd = 1000;
         // The zero contribution is printed as 0,00 and not left empty, because the line itself is
         // there on account of its base. The older rules use the longer name and leave the N25b
         // amount out of it.
         m.SVLfd = 0;
         m.N25b_Lfd = 12;
         w.beitragsgruppe = QStringLiteral("A1");
     },
     {"SV-Beitrag lfd.Bezug||||1.000,00|0,00|A1"}, 0},
    {"Bis2008_SV_lfd_17_Prozent_Regel_Firmenschalter_32_mit_20_Tagen",
     [](auto& m, auto& w) {
         // Position 32 of the company settings is "1" and position 33 is "0". That is enough for
         // the note, together with mSV17Prozent.
         w.regeln = Lohnlaufregeln::Bis062008;
         m.BemessungSVlfd = 1000;
         m.SVLfd = 180;
         m.SVTage = 20;
         w.beitragsgruppe = QStringLiteral("A1");
         w.mSV17Prozent = 1;
         w.firmenEinstellungen = QString(31, u'0') + u'1' + u'0';
     },
     {"SV-Beitrag lfd.Bezug||||1.000,00|180,00|A1, 17%-Reg., 20 T."}, 0},
    {"Bis2008_SV_17_Prozent_nur_Schalter_33_kein_Vermerk",
     [](auto& m, auto& w) {
         w.regeln = Lohnlaufregeln::Bis062008;
         m.BemessungSVlfd = 1000;
         m.SVLfd = 180;
         m.SVTage = 20;
         w.beitragsgruppe = QStringLiteral("A1");
         w.mSV17Prozent = 1;
         // The reverse of the case before: with "1" at position 33 alone the note is missing and
         // the days are written out as "20 Tage".
         w.firmenEinstellungen = QString(32, u'0') + u'1';
     },
     {"SV-Beitrag lfd.Bezug||||1.000,00|180,00|A1, 20 Tage"}, 0},
    {"Bis2008_andere_Krankenkasse_ohne_Nachzahlungszeile",
     [](auto& m, auto& w) {
         w.regeln = Lohnlaufregeln::Bis062008;
         m.BemessungSVlfd = 1000;
         m.SVLfd = 171;
         m.SVSZ = 150;
         m.BemessungSVSZ = 1000;
         m.N25a_SZ = 2;
         // The typed 30 has no effect under the older rules: the running line keeps the full 171
         // and no back-payment line follows. The N25a amount is not shown on the special-payment
         // line either.
         w.txtSVEinbehalten0 = QStringLiteral("30");
         w.beitragsgruppe = QStringLiteral("A1");
         w.mSVProzentSZ = 17.1;
         w.mSVHaendisch = 1;
     },
     {"SV-Beitrag lfd.Bezug||||1.000,00|171,00|andere Krankenkasse",
      "SV-Beitrag aus SZ||||1.000,00|150,00|andere Krankenkasse"}, 0},
    {"Bis2008_SZ_bereits_abgerechnet_laesst_SZ_Zeilen_weg",
     [](auto& m, auto& w) {
         w.regeln = Lohnlaufregeln::Bis062008;
         m.Bearbeitungsart = QStringLiteral("4");
         m.Gehalt = 1000;
         m.WR = 1000;
         m.SVSZ = 170;
         m.LohnsteuerNormaleSZ = 40;
     },
     {"Gehalt/Lohn|||||1.000,00|   Ja       Ja"}},
    {"Bis2008_Rueckerstattung_und_SZ_Aufrollung",
     [](auto& m, auto& w) {
         // mSZAufrollung is not set, so the negative tax is called a refund. The SV remark shows
         // 17.1 in the local form as 17,10%.
         w.regeln = Lohnlaufregeln::Bis062008;
         m.LohnsteuerNormaleSZ = -40;
         m.SVSZ = 150;
         m.BemessungSVSZ = 1000;
         w.beitragsgruppe = QStringLiteral("A1");
         w.mSVProzentSZ = 17.1;
     },
     {"Lohnsteuer aus SZ|||||-40,00|Rückerstattung", "SV-Beitrag aus SZ||||1.000,00|150,00|A1 (17,10%)"}, 0},
    {"Bis2008_Kilometergeld_und_Raute_im_Abzugstext",
     [](auto& m, auto& w) {
         w.regeln = Lohnlaufregeln::Bis062008;
         m.LohnartNummer[0] = 10;
         m.LohnartMenge[0] = 100;
         m.LohnartSatz[0] = 0.35;
         m.LohnartBetrag[0] = 35.6;
         m.EinbehaltBetrag[1] = 20;
         // There is a blank before the "#", and the "#" becomes another, so two blanks stand
         // before the 2. Runs of blanks are not merged.
         m.EinbehaltText[1] = U("Kredit #2");
     },
     {"Kilometergeld|10|100,00|km|0.356|35,60| Nein    Nein", "Kredit  2|||||20,00|"}, 1},
};

INSTANTIATE_TEST_SUITE_P(Lohnzettel, Zeilenfaelle, ::testing::ValuesIn(kFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ZeilenTest, DreiZeilenGebenEinundzwanzigTabulatoren)
{
    LohnkontoMonat m;
    Laufwerte w;
    Standard(m, w);
    m.Gehalt = 1000;
    m.BemessungLohnsteuerLfd = 1000;
    m.LohnsteuerLfd = 10;
    m.Gewerkschaft = 10;
    const Zeilentabelle t = ZeilenBilden(m, w);
    ASSERT_EQ(3, t.Zeilenzahl());
    EXPECT_EQ(1, t.bezugszeilen);
    const QString s = t.DruckZeilen();
    // Three lines of seven cells, each cell closed by its own tab and not merely separated from
    // the next. The stored line part relies on this when cells are counted.
    EXPECT_EQ(21, s.count(u'\t'));
    EXPECT_TRUE(s.endsWith(u'\t'));
    EXPECT_TRUE(s.contains(QStringLiteral("\t\t")));  // empty cells stand side by side
    EXPECT_EQ(U("Gehalt/Lohn\t\t\t\t\t1.000,00\t   Ja       Ja\tLohnsteuer lfd. Bezug\t\t\t\t1.000,00\t10,00\t\t"
                "Gewerkschaft\t\t\t\t\t10,00\t\t"),
              s);
}

// Every earnings and deduction line at once: 42 earnings and 19 deductions, none lost.
TEST_F(ZeilenTest, EinundsechzigZeilenBleibenAlleErhalten)
{
    LohnkontoMonat m;
    Laufwerte w;
    Standard(m, w);
    // An amount of 1 is enough to bring out a line, so the values below do not matter, only that
    // they are not zero.
    m.Gehalt = 1;
    m.Lohnausgleich = 1;
    m.TeilentgeltBetrag = {1, 1};
    for (int i = 0; i <= 8; ++i)
        m.StundenBetrag[i] = 1;
    m.UeberstundenFrei = m.UeberstundenPflichtig = 1;
    m.StundenMehrarbeit = m.StundenTZMehrarbeit = 1;
    // Wage type 13 is left out because it gives no line, which would upset the count. The other
    // numbers may repeat, and each entry still has its own line.
    m.LohnartNummer = {10, 11, 12, 14, 15, 10, 11, 12, 14};
    m.LohnartBetrag = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i <= 5; ++i)
        m.ZusatzBetrag[i] = 1;
    m.UZ = m.WR = m.sonstigeSZ = m.Urlaubsabloese = m.Jubilaeumsgeld = m.einmaligePraemie = 1;
    m.Kuendigungsentschaedigung = m.Urlaubsentschaedigung = 1;
    // The typed dates go with the two compensation lines. Under the older rules an empty start
    // drops the line, so they are filled here to keep both.
    w.txtBeginnAnspruchKUe = w.txtEndeAnspruchKUe = w.txtBeginnAnspruchUE = w.txtEndeAnspruchUE = U("01.01.2010");
    m.freiwilligeAbfindung = m.Diensterfindung = m.Abfertigung = 1;
    m.BemessungLohnsteuerLfd = 1;
    w.mNachzahlung[3] = 1;
    m.LohnsteuerAufrollung = 1;
    m.BemessungSVlfd = 1;
    w.txtSVEinbehalten0 = U("1");
    m.LohnsteuerNormaleSZ = 1;
    m.LohnsteuerDiensterfindung = 1;
    m.LohnsteuerAbfindungen = 1;
    m.SVSZ = 1;
    m.Gewerkschaft = m.BRU = m.Krankenscheingebuehren = m.Ecard = 1;
    m.EinbehaltBetrag = {1, 1, 1, 1, 1, 1};
    const Zeilentabelle t = ZeilenBilden(m, w);
    EXPECT_EQ(42, t.bezugszeilen);
    // 42 earnings plus 19 deductions. The 19 are nine tax and SV lines, four fees and six other
    // deductions; those six have no text and still count.
    EXPECT_EQ(61, t.Zeilenzahl());
    EXPECT_EQ(61 * 7, t.DruckZeilen().count(u'\t'));
}

TEST_F(ZeilenTest, FormatierteBetraegeBleibenImMonatGerundet)
{
    LohnkontoMonat m;
    Laufwerte w;
    Standard(m, w);
    // ZeilenBilden takes the month by reference and writes rounded amounts back into it: 1000.456
    // becomes 1000.46 and 12.345 becomes 12.35. Whoever uses the month afterwards works with these
    // values.
    m.Gehalt = 1000.456;
    m.BemessungLohnsteuerLfd = 999.994;
    m.LohnsteuerLfd = 12.345;
    m.BemessungSVlfd = 500.005;  // shown as a sum: not rounded in the record
    const Zeilentabelle t = ZeilenBilden(m, w);
    EXPECT_DOUBLE_EQ(1000.46, m.Gehalt);
    EXPECT_DOUBLE_EQ(999.99, m.BemessungLohnsteuerLfd);
    EXPECT_DOUBLE_EQ(12.35, m.LohnsteuerLfd);
    EXPECT_DOUBLE_EQ(500.005, m.BemessungSVlfd);
    EXPECT_EQ(U("1.000,46"), t.Zelle(1, 6));
}

TEST_F(ZeilenTest, SZBereitsAbgerechnetGibtDasNettoDerSonderzahlungen)
{
    LohnkontoMonat m;
    Laufwerte w;
    Standard(m, w);
    m.Bearbeitungsart = QStringLiteral("4");
    m.normaleSZBrutto = 1000;
    m.SVSZ = 170;
    m.LohnsteuerNormaleSZ = 50;
    m.LohnsteuerDiensterfindung = 10;
    m.freiwilligeAbfindung = 5;
    m.Diensterfindung = 20;
    const Zeilentabelle t = ZeilenBilden(m, w);
    EXPECT_TRUE(t.szBereitsAbgerechnet);
    // Gross minus SV and the two taxes, plus the severance and the invention payment: 1000 - 170 -
    // 10 - 50 + 5 + 20 = 795. The value is there even though the lines themselves are dropped.
    EXPECT_DOUBLE_EQ(1000 - 170 - 10 - 50 + 5 + 20, t.szNettoAbgerechnet);
    m.Bearbeitungsart = QStringLiteral("2");
    EXPECT_FALSE(ZeilenBilden(m, w).szBereitsAbgerechnet);
}

} // namespace

namespace {

// The run's state under the names the slip knows: where each working value is taken from.
TEST_F(ZeilenTest, WerteAusDemZustand)
{
    LohnlaufZustand z;
    z.mDNNummer = 0;
    z.mLohnsteuerAbziehen = 1;
    // This is the switch and mLohnsteuerProzent the rate. The fixed rate is taken over only while
    // the switch is on, as the last check of this test shows.
    z.mLohnsteuerProzentsatz = 1;
    z.mLohnsteuerProzent = 6;
    z.mAnzahlKinder = 2;
    z.mAlleinverdiener = 1;
    // Four amounts with indexes 0 to 3. Different values are used so that a mix-up of indexes
    // would show; index 3 is the 12 checked below.
    z.mNachzahlungen = {100, 20, 80, 12};
    z.mSechstelBesteuert = 700;
    z.mSZSteuerKorrektur = 5;
    z.mSZFreigrenzeAngewandt = 1;
    z.mSVManuell = 1;
    z.mDNSatzWirksam = 18.07;
    z.mDNSatzSZWirksam = 17.07;
    // The -1 must arrive unchanged, sign included, and not be turned into a plain 0 or 1.
    z.mZwanzigProzentGrenze = -1;
    z.mSZ17Prozent = 1;
    // An overtime amount in this slot makes the run use the Sunday base. The result is the flag 1,
    // not the amount 3.
    z.Monat().UeberstundenBetrag[lohnkonto::UebSonstige] = 3;
    z.chkUmfang = true;
    z.txtSVEinbehalten[0] = QStringLiteral("30");
    const Laufwerte w = AusZustand(z);
    EXPECT_EQ(1, w.mLohnsteuerpflichtig);
    EXPECT_DOUBLE_EQ(6, w.mFesterSteuersatz);
    EXPECT_EQ(2, w.mKinder);
    EXPECT_EQ(1, w.mAlleinverdiener);
    EXPECT_DOUBLE_EQ(12, w.mNachzahlung[3]);
    EXPECT_DOUBLE_EQ(700, w.mBemessungLohnsteuerSZ);
    EXPECT_DOUBLE_EQ(5, w.mNachverrechnung);
    EXPECT_EQ(1, w.mSZAufrollung);
    EXPECT_EQ(1, w.mSVHaendisch);
    EXPECT_DOUBLE_EQ(18.07, w.mSVProzentLfd);
    EXPECT_DOUBLE_EQ(17.07, w.mSVProzentSZ);
    EXPECT_EQ(-1, w.mSachbezug20Regel);
    EXPECT_EQ(1, w.mSV17Prozent);
    EXPECT_EQ(1, w.mUeberstundenBasisSonntag);
    EXPECT_TRUE(w.chkUmfang);
    EXPECT_EQ(QStringLiteral("30"), w.txtSVEinbehalten0);
    z.mLohnsteuerProzentsatz = 0;
    EXPECT_DOUBLE_EQ(0, AusZustand(z).mFesterSteuersatz);
}

// An apprentice of the run month earns an apprentice's pay, also in the months without a change of
// his SV group (the load sets the month's apprentice group only for a change).
struct LehrlingFall {
    const char* name;
    const char* lehrzeit;   // length and group of the apprenticeship
    QDate ende;             // end of the apprenticeship
    int monat;
    bool lehrling;
};
void PrintTo(const LehrlingFall& f, std::ostream* os) { *os << f.name; }
class Lehrlingsmonat : public ZeilenTest, public ::testing::WithParamInterface<LehrlingFall> {};

TEST_P(Lehrlingsmonat, HeisstLehrlingsentschaedigung)
{
    const LehrlingFall& p = GetParam();
    // The end of the apprenticeship is compared with the run month in this year, so the dates in
    // the table below are chosen around 2010.
    gAbrechnungsjahr = 2010;
    LohnlaufZustand z;
    z.mMonat = p.monat;
    z.mLehrzeitdauerUndGruppe = U(p.lehrzeit);
    z.mLehrzeitendeDatum = p.ende;
    // The salary brings out the first line, whose name depends on the apprentice flag.
    z.Monat().Gehalt = 600;
    const Laufwerte w = AusZustand(z);
    EXPECT_EQ(w.mLehrling != 0, p.lehrling);
    const Zeilentabelle t = ZeilenBilden(z.Monat(), w);
    // The next check reads the first row directly, so the test has to stop here if there is none.
    ASSERT_FALSE(t.zeilen.empty());
    // Rows in zeilen count from 0 but cells from 1, while Zelle counts both from 1.
    EXPECT_EQ(t.zeilen[0][1], p.lehrling ? U("Lehrlingsentschädigung") : U("Gehalt/Lohn"));
}
// The month in which the apprenticeship ends still counts in full: an end on 15 March makes March
// an apprentice's month, one on 28 February does not. With "00" there is no apprenticeship, even
// though the end date lies ahead.
INSTANTIATE_TEST_SUITE_P(Zustand, Lehrlingsmonat,
                         ::testing::Values(LehrlingFall{"MittenInDerLehrzeit", "3A", QDate(2011, 8, 31), 3, true},
                                           LehrlingFall{"LehrzeitEndetImMonat", "3A", QDate(2010, 3, 15), 3, true},
                                           LehrlingFall{"LehrzeitEndeteImVormonat", "3A", QDate(2010, 2, 28), 3, false},
                                           LehrlingFall{"LehrzeitEndeteImVorjahr", "3A", QDate(2009, 12, 31), 1, false},
                                           LehrlingFall{"KeineLehrzeit", "00", QDate(2011, 8, 31), 3, false}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
