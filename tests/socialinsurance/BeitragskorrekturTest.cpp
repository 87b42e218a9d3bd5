// The correction's plain rules as tables: the classification of every kind of code (rate, caption,
// open fields, target grid), refused codes, the amount arithmetic, taking lines into the grids and
// the code check; and the status pass with the enabling rules of the statement window.
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "payroll/basKrankenkassen.h"
#include "socialinsurance/Beitragskorrektur.h"
#include "socialinsurance/Beitragsnachweisstand.h"

#include <gtest/gtest.h>

namespace {

using namespace Beitragskorrektur;
QString U(const char* s) { return QString::fromUtf8(s); }

// Each test starts from the contribution tables of 2010. The tables and the year are globals, so a
// test may overwrite them, as the one for 2003 does, and the next SetUp sets them up again.
class BeitragskorrekturTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // The year must be set before SVWerteLaden, which takes no argument and depends on this
        // global.
        gAbrechnungsjahr = 2010;
        basKrankenkassen::SVWerteLaden();
    }
};

// Returns the first slot holding exactly this code; the comparison respects case, so the spelling
// must be the table's own (N24u). Callers cast the result straight to size_t, so they may only ask
// for codes the table contains: -1 is no usable index.
int index(const char* code)
{
    for (size_t i = 0; i < basKrankenkassen::gBeitragsgruppe.size(); ++i)
        if (basKrankenkassen::gBeitragsgruppe[i] == QLatin1String(code))
            return int(i);
    return -1;
}

TEST_F(BeitragskorrekturTest, EinordnungJeCodeklasse)
{
    struct Fall {
        const char* code;
        double satz;
        bool zeigen;
        const char* beschriftung;
        bool lfd, sz, zahlbetrag;
        Ziel ziel;
    };
    // These rates are read from the loaded table, so the expectations follow it instead of
    // repeating its figures.
    const double a1 = basKrankenkassen::gBeitragssatz[size_t(index("A1"))];
    const double n98 = basKrankenkassen::gBeitragssatz[size_t(index("N98"))];
    const double n24u = basKrankenkassen::gBeitragssatz[size_t(index("N24u"))];
    // The first six codes open only the current-pay field and go to the ancillary grid. The others
    // with a target go to the correction grid and open either pay fields or the payment amount,
    // not both. N89 and N97 hide their rate and are still accepted, so a hidden rate alone does
    // not mean refusal; Ziel::Keins does, and then no field is open. The entries lk, a1 and N24U
    // show that case does not matter for the lookup.
    const Fall faelle[] = {
        {"KU", 0.5, true, "Bemessung", true, false, false, Ziel::Neben},
        {"lk", 0.75, true, "Bemessung", true, false, false, Ziel::Neben},
        {"WF", 1.0, true, "Bemessung", true, false, false, Ziel::Neben},
        {"SW", 1.4, true, "Bemessung", true, false, false, Ziel::Neben},
        {"IE", 0.55, true, "Bemessung", true, false, false, Ziel::Neben},
        {"NB", 2.0, true, "Bemessung", true, false, false, Ziel::Neben},
        {"a1", a1, true, "lfd.Abrechn.", true, true, false, Ziel::Korrektur},
        {"N44", 1.9, true, "lfd.Abrechn.", true, true, false, Ziel::Korrektur},
        {"N63", 1.4, true, "lfd.Abrechn.", true, true, false, Ziel::Korrektur},
        {"N69", 0.5, true, "lfd.Abrechn.", true, true, false, Ziel::Korrektur},
        {"N64", 16.4, true, "lfd.Abrechn.", true, true, false, Ziel::Korrektur},
        {"N98", n98, true, "lfd. Abr. + SZ", true, false, false, Ziel::Korrektur},
        {"A13", basKrankenkassen::gBeitragssatz[406], true, "Diff.Schlechtw.", true, false, false, Ziel::Korrektur},
        {"N25A", 3, true, "lfd.Abrechn.", true, true, false, Ziel::Korrektur},
        {"N25B", 2, true, "lfd.Abrechn.", true, true, false, Ziel::Korrektur},
        {"N25C", 1, true, "lfd.Abrechn.", true, true, false, Ziel::Korrektur},
        {"N15G", 6, true, "lfd. Abr. + SZ", false, false, true, Ziel::Korrektur},
        {"N25M", 3, true, "lfd. Abr. + SZ", false, false, true, Ziel::Korrektur},
        {"N35", 0, true, "lfd.Abrechn.", false, false, true, Ziel::Korrektur},
        {"N45", 0, true, "lfd.Abrechn.", false, false, true, Ziel::Korrektur},
        {"N99", basKrankenkassen::gBeitragssatz[400], true, "lfd.Abrechn.", false, false, true, Ziel::Korrektur},
        {"N89", 0, false, "lfd.Abrechn.", false, false, true, Ziel::Korrektur},
        {"N97", 0, false, "lfd.Abrechn.", false, false, true, Ziel::Korrektur},
        {"N24U", n24u, true, "lfd.Abrechn.", true, true, false, Ziel::Korrektur},
        {"A8x", 0, false, "lfd.Abrechn.", false, false, false, Ziel::Keins},
        {"D1b", 0, false, "lfd.Abrechn.", false, false, false, Ziel::Keins},
        {"XYZ", 0, false, "lfd.Abrechn.", false, false, false, Ziel::Keins},
        {"", 0, false, "lfd.Abrechn.", false, false, false, Ziel::Keins},
    };
    for (const Fall& f : faelle) {
        const Einordnung e = Einordnen(U(f.code), 2010);
        // The trace names the code in each failure message below, as all cases share the same
        // checks.
        SCOPED_TRACE(f.code);
        EXPECT_DOUBLE_EQ(e.satz, f.satz);
        EXPECT_EQ(e.satzZeigen, f.zeigen);
        EXPECT_EQ(e.laufendBeschriftung, U(f.beschriftung));
        EXPECT_EQ(e.laufendOffen, f.lfd);
        EXPECT_EQ(e.szOffen, f.sz);
        EXPECT_EQ(e.zahlbetragOffen, f.zahlbetrag);
        EXPECT_EQ(e.ziel, f.ziel);
    }
    EXPECT_TRUE(Einordnen(U("N35"), 2010).malusArbeiter);
    EXPECT_TRUE(Einordnen(U("N45"), 2010).malusAngestellte);
    // The rate text drops trailing zeros and uses a decimal comma: 1.0 becomes "1" and 0.55
    // becomes "0,55".
    EXPECT_EQ(Einordnen(U("N35"), 2010).satzText, U("0"));
    EXPECT_EQ(Einordnen(U("WF"), 2010).satzText, U("1"));
    EXPECT_EQ(Einordnen(U("IE"), 2010).satzText, U("0,55"));
    EXPECT_TRUE(Einordnen(U("N24U"), 2010).summeGibtFreigabe);
    EXPECT_TRUE(Einordnen(U("N15G"), 2010).laufendAusZahlbetrag);
}

TEST_F(BeitragskorrekturTest, AltersvarianteErstAb2004)
{
    // The code is copied before the tables are reloaded, so it can be put back into slot 101
    // afterwards.
    const QString variante = basKrankenkassen::gBeitragsgruppe[101];
    // An empty code is refused in any case, so with an empty slot the check for 2003 would prove
    // nothing about the year.
    ASSERT_FALSE(variante.isEmpty());
    EXPECT_EQ(Einordnen(variante, 2010).ziel, Ziel::Korrektur);
    // The global year and the tables are switched together, to match the year passed to Einordnen
    // below.
    gAbrechnungsjahr = 2003;
    basKrankenkassen::SVWerteLaden();
    basKrankenkassen::gBeitragsgruppe[101] = variante;  // even a table that names it
    EXPECT_EQ(Einordnen(variante, 2003).ziel, Ziel::Keins);
    // N69 gets its rate only from 2004
    EXPECT_FALSE(Einordnen(U("N69"), 2003).satzZeigen);
}

TEST_F(BeitragskorrekturTest, Betraege)
{
    // N15G: the base from the payment amount at 6 per cent, no question for a refund
    EXPECT_DOUBLE_EQ(LaufendAusZahlbetrag(-12, 6), -200);
    // The question depends on code and sign: N15G asks at 200 but not at -200, N25A asks from as
    // little as 0.01, and an ordinary code such as A1 does not ask at 200.
    EXPECT_FALSE(RueckfrageNoetig(U("N15G"), -200));
    EXPECT_DOUBLE_EQ(LaufendAusZahlbetrag(12, 6), 200);
    EXPECT_TRUE(RueckfrageNoetig(U("N15G"), 200));
    EXPECT_TRUE(RueckfrageNoetig(U("N25A"), 0.01));
    EXPECT_FALSE(RueckfrageNoetig(U("A1"), 200));
    EXPECT_DOUBLE_EQ(LaufendAusZahlbetrag(0, 6), 0);
    // For N15G the base is derived from the payment amount, so the calculation in the other
    // direction has to leave the entries alone, even with current pay of 100 and a rate of 6.
    EXPECT_FALSE(KorrekturBerechnen(U("N15G"), 100, 0, 6).geaendert);
    // ordinary: 1,000.00 + 200.00 at 38.4 per cent = 460.80
    const Rechnung r = KorrekturBerechnen(U("A1"), 1000, 200, 38.4);
    // The sum is formed first and the rate applied to it: 1,200.00 x 38.4 / 100 = 460.80. With
    // freigabeGesetzt false the result says nothing about the add button, so freigabe must not be
    // read.
    EXPECT_DOUBLE_EQ(r.summe, 1200);
    EXPECT_DOUBLE_EQ(r.zahlbetrag, 460.8);
    EXPECT_FALSE(r.freigabeGesetzt);
    // a code with rate 0: the add button follows the sum
    const Rechnung u = KorrekturBerechnen(U("N24U"), 300, 0, 0);
    // At rate 0 the payment stays 0 whatever the base, so it cannot tell whether something was
    // entered. The sum decides instead: 300 enables the button, 0 disables it.
    EXPECT_DOUBLE_EQ(u.zahlbetrag, 0);
    EXPECT_TRUE(u.freigabeGesetzt && u.freigabe);
    EXPECT_FALSE(KorrekturBerechnen(U("N24U"), 0, 0, 0).freigabe);
}

TEST_F(BeitragskorrekturTest, ZeilenEintragen)
{
    Zeilen z;
    // The arguments after the code are current pay, special payment, sum, rate and payment amount.
    // The lines are entered out of order on purpose, since the grid has to sort them by code.
    Eintragen(z, U("N98"), 3000, 100, 3100, 1.53, 47.43);
    Eintragen(z, U("D1"), 100, 0, 100, 39.1, 39.1);
    Eintragen(z, U("N24u"), 10, 0, 10, 0, 0);
    Eintragen(z, U("N35"), 0, 0, 0, 5, 150);
    ASSERT_EQ(z.korrektur.size(), 4u);
    EXPECT_EQ(z.korrektur[0].code, U("D1"));
    EXPECT_EQ(z.korrektur[1].code, U("N24u"));
    EXPECT_EQ(z.korrektur[2].code, U("N35"));
    EXPECT_DOUBLE_EQ(z.korrektur[2].satz, 0);        // malus stored with rate 0
    EXPECT_DOUBLE_EQ(z.korrektur[3].lfd, 0);         // N98 without current pay and SZ
    EXPECT_DOUBLE_EQ(z.korrektur[3].sz, 0);
    EXPECT_DOUBLE_EQ(z.korrektur[3].summe, 3100);
    // the same code in other case replaces its line, keeping the code as first entered
    Eintragen(z, U("N24U"), 20, 0, 20, 0, 0);
    // Still four lines: the code is matched without regard to case, so N24U overwrites the amounts
    // of N24u and adds no second line.
    ASSERT_EQ(z.korrektur.size(), 4u);
    EXPECT_EQ(z.korrektur[1].code, U("N24u"));
    EXPECT_DOUBLE_EQ(z.korrektur[1].lfd, 20);
    // ancillary lines go to their grid in capitals, sorted
    Eintragen(z, U("wf"), 1000, 0, 1000, 1, 10);
    Eintragen(z, U("KU"), 1000, 0, 1000, 0.5, 5);
    ASSERT_EQ(z.neben.size(), 2u);
    EXPECT_EQ(z.neben[0].code, U("KU"));
    EXPECT_EQ(z.neben[1].code, U("WF"));
    // The total covers both grids: 47.43 (N98) + 39.10 (D1) + 0 (N24u) + 150 (N35) + 10 (WF) + 5
    // (KU) = 251.53. The malus counts with its payment although its rate is stored as 0.
    EXPECT_DOUBLE_EQ(Gesamtbetrag(z), 47.43 + 39.1 + 150 + 10 + 5);
}

TEST_F(BeitragskorrekturTest, CodepruefungUndBeschriftung)
{
    // An unknown code is reported as such even at the maximum, so that check comes before the
    // count. A valid code passes at 11 and is refused at 12; an empty one gives no reason even
    // then.
    EXPECT_EQ(CodeGrund(U("XYZ"), 2010, 0), U(kUnzutreffend));
    EXPECT_EQ(CodeGrund(U("XYZ"), 2010, 12), U(kUnzutreffend));
    EXPECT_TRUE(CodeGrund(U("a1"), 2010, 11).isEmpty());
    EXPECT_TRUE(CodeGrund(U("N35"), 2010, 0).isEmpty()) << "a code that opens the payment alone";
    EXPECT_EQ(CodeGrund(U("A1"), 2010, 12), U(kMaximumErreicht));
    EXPECT_TRUE(CodeGrund(QString(), 2010, 12).isEmpty());
    // The fund name is cut to 8 characters by default and to 10 on request. Characters count, not
    // UTF-8 bytes, so the ö takes one place.
    EXPECT_EQ(VormerkenBeschriftung(U("Niederösterr"), U("4711")), U("Meldung f. Niederös Geb.KrK. / Kto. 4711 vormerken."));
    EXPECT_EQ(VormerkenBeschriftung(U("Niederösterr"), U("4711"), 10),
              U("Meldung f. Niederöste Geb.KrK. / Kto. 4711 vormerken."));
}

// ---- Status pass and enabling

using namespace Beitragsnachweisstand;

// Builds a blank record with the year in the four places from offset 114, where the status pass
// looks for it. A record shorter than 118 has no room for the year and stays blank.
QString satz(int jahr, int laenge = 1300)
{
    QString s(laenge, QLatin1Char(' '));
    if (laenge >= 118)
        s.replace(114, 4, QString::number(jahr));
    return s;
}

TEST(Beitragsnachweisstand, WorteJePaar)
{
    // Fund 11 appears with two accounts, so rows must be matched by fund and account together.
    // Fund 14 has no row and must come out as kNein.
    const std::vector<Paar> paare{{11, U("1")}, {11, U("2")}, {12, U("1")}, {13, U("1")}, {14, U("1")}, {15, U("1")}};
    // The word follows from the marker and the number after it: "##" means queued with 20 but a
    // queued cancellation with 23.
    const std::vector<Statuszeile> zeilen{
        {1, 11, U("1"), U("##"), 20, satz(2010)},
        {2, 11, U("2"), U("#1#"), 20, satz(2010)},
        {3, 12, U("1"), U("##"), 23, satz(2010)},
        {4, 13, U("1"), U("#2#"), 23, satz(2010)},
        {5, 15, U("1"), U("#1#"), 20, satz(2010, 3900)},
        {6, 15, U("1"), U("##"), 20, satz(2010, 2600)},  // the later row wins
    };
    // The words come back in the order of the pairs, not of the rows. For fund 15 row 5 alone
    // would give kJa, but row 6 replaces it with kVorgemerkt.
    const Statusergebnis e = Statuslauf(paare, zeilen, 2010, 2010);
    EXPECT_EQ(e.worte, (std::vector<QString>{kVorgemerkt, kJa, kStornoVorgemerkt, kWiederholt, kNein, kVorgemerkt}));
    EXPECT_TRUE(e.loeschen.empty());
    // These numbers are the first value of the Leseumstaende cases further down. Queued and not
    // reported share 0, so the number alone cannot separate them.
    EXPECT_EQ(Meldestand(kJa), 1);
    EXPECT_EQ(Meldestand(kWiederholt), 2);
    EXPECT_EQ(Meldestand(kStornoVorgemerkt), 3);
    EXPECT_EQ(Meldestand(kVorgemerkt), 0);
    EXPECT_EQ(Meldestand(kNein), 0);
}

TEST(Beitragsnachweisstand, NurGesendeteZeilenWerdenAufgeraeumt)
{
    const std::vector<Paar> paare{{11, U("1")}};
    // A row is removed only if it was sent and its record is too old, of an unexpected length or
    // without a readable year. Queued rows stay whatever their record looks like.
    const std::vector<Statuszeile> zeilen{
        {1, 11, U("1"), U("#1#"), 20, satz(2008)},        // sent, program year - 2: goes
        {2, 11, U("1"), U("##"), 20, satz(2008)},         // queued: stays
        {3, 11, U("1"), U("#1#"), 20, satz(2009)},        // previous program year: stays, not shown
        {4, 11, U("1"), U("#2#"), 23, satz(2010, 1301)},  // unexpected length, sent: goes
        {5, 11, U("1"), U("##"), 20, satz(2010, 1301)},   // unexpected length, queued: stays
        {6, 11, U("1"), U("#1#"), 20, satz(2010, 3 * 1300).replace(114, 4, U("xxxx"))},  // no year
    };
    // A record may consist of several parts of equal length: 3 x 1300, 4 x 1250 and 2 x 1280 are
    // accepted, while five parts or one extra character are not.
    EXPECT_FALSE(GueltigeLaenge(1301));
    EXPECT_TRUE(GueltigeLaenge(3 * 1300));
    EXPECT_TRUE(GueltigeLaenge(4 * 1250));
    EXPECT_TRUE(GueltigeLaenge(2 * 1280));
    EXPECT_FALSE(GueltigeLaenge(5 * 1300));
    const Statusergebnis e = Statuslauf(paare, zeilen, 2010, 2010);
    // None of the six rows has both the year 2010 and a valid length, so the pair counts as not
    // reported.
    EXPECT_EQ(e.worte, std::vector<QString>{kNein});
    EXPECT_EQ(e.loeschen, (std::vector<int32_t>{1, 4, 6}));
}

TEST(Beitragsnachweisstand, Freigaben)
{
    EXPECT_EQ(NachAuswahl(kNein), (Auswahlfreigabe{true, false}));
    EXPECT_EQ(NachAuswahl(kVorgemerkt), (Auswahlfreigabe{true, false}));
    EXPECT_EQ(NachAuswahl(kJa), (Auswahlfreigabe{true, true}));
    EXPECT_EQ(NachAuswahl(kStornoVorgemerkt), (Auswahlfreigabe{false, false}));
    EXPECT_EQ(NachAuswahl(kWiederholt), (Auswahlfreigabe{true, false}));
    struct Fall {
        const char* name;
        Leseumstaende u;
        Lesefreigabe f;
    };
    // The two years are the statement's and the program's. "vier Jahre zurück" differs from
    // "gesendet" only in the year, 2006 instead of 2010, and closes everything; 2007 is still
    // open, so the limit lies between three and four years. 2002 is within that limit and also
    // sets the third flag.
    const Fall faelle[] = {
        {"nichts gemeldet", {0, false, false, false, 2010, 2010, false}, {true, false, false}},
        {"gesendet", {1, false, false, false, 2010, 2010, true}, {false, true, false}},
        {"Storno gesendet", {2, false, true, false, 2010, 2010, false}, {false, false, false}},
        {"Storno vorgemerkt", {3, false, true, false, 2010, 2010, false}, {false, false, false}},
        {"Vorschreibebetrieb", {0, true, false, false, 2010, 2010, false}, {false, false, false}},
        {"Korrektur vorgemerkt", {0, false, true, false, 2010, 2010, false}, {false, false, false}},
        {"zu viele Zeilen", {0, false, false, true, 2010, 2010, false}, {false, false, false}},
        {"vier Jahre zurück", {1, false, false, false, 2006, 2010, true}, {false, false, false}},
        {"drei Jahre zurück", {0, false, false, false, 2007, 2010, false}, {true, false, false}},
        {"2002", {0, false, false, false, 2002, 2004, false}, {true, false, true}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(NachLesen(f.u), f.f) << f.name;
}

} // namespace
