// The payroll run window's rules without a window: the pick list over the employee index of the
// sample folder (ordinary copies of sample employees; the samples themselves are never listed),
// the month's sick-note fees and settled marks as stored, the hint table, and the result page's
// checks in their order with the real calculation.
#include "LohnlaufTestbasis.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Krankenscheinregister.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungHinweise.h"
#include "payroll/AbrechnungMonatsdaten.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/basAbrechnungBerechnen.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basExekution.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

using namespace AbrechnungsfensterRegeln;

namespace {

// Wraps UTF-8 literals so that umlauts in names, SQL and expected messages compare correctly; a
// Latin-1 conversion would turn each into two characters.
QString U(const char* s) { return QString::fromUtf8(s); }

// ---- The pick list -------------------------------------------------------------------------

// The sample folder with copies of sample employees: 9900 (salaried) and 9901 (worker) under
// ordinary numbers with surnames of their own.
class Dienstnehmerliste : public orvtest::OrvTest {
protected:
    // The order matters: the folder must exist before the copies go in, the copies must be stored
    // before StammdatenEinlesen builds the index, and the index is adjusted last because a later
    // read would work from the table again.
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gAbrechnungsmonat = 3;
        // The copies, numbered 1 to 1000, lie below this limit, the samples from 9900 on above it.
        gMaxDNNummer = 9899;
        Datenbank db(gVerbindungOrdnerDB);
        // Each entry gives the new number, the sample to copy and the surname. The names serve the
        // search cases: "huber" is stored in lower case, "Berg" is also the start of "Berger", and
        // "Zweitbetrieb" and "Zach" share their first letter across two firms.
        const struct { int nummer; int muster; const char* zuname; } kopien[] = {
            {1, 9900, "Berger"}, {2, 9901, "Bauer"}, {10, 9900, "huber"}, {12, 9901, "Maier"}, {13, 9900, "Austria"},
            {14, 9900, "Aumann"}, {15, 9900, "Neu"}, {16, 9900, "Versteckt"}, {17, 9901, "Zweitbetrieb"},
            {18, 9905, "Geringer"}, {19, 9904, "Geringe"}, {100, 9900, "Berg"}, {1000, 9901, "Zach"}};
        for (const auto& k : kopien) {
            // Copying through a temporary table takes over every column without naming them. Only
            // number, ID and surname are then changed; the ID is emptied so that the copy does not
            // carry that of its sample. The table is dropped each round because the next CREATE
            // uses the same name.
            db.ausfuehren(QStringLiteral("CREATE TEMP TABLE k AS SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"), {k.muster});
            db.ausfuehren(QStringLiteral("UPDATE k SET \"DNNummer\" = ?, \"ID\" = NULL, \"Zuname\" = ?"), {k.nummer, U(k.zuname)});
            db.ausfuehren(QStringLiteral("INSERT INTO \"Stammdaten\" SELECT * FROM k"));
            db.ausfuehren(QStringLiteral("DROP TABLE k"));
        }
        // Reads the employees only after all copies are stored, so that the index entries changed
        // below exist.
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        basKrankenkassen::SVWerteLaden();
        basStammdaten::StammdatenEinlesen(db);
        // The index as the cases need it: exits, a late entry, the hiding option, another firm,
        // and the SV groups of accident insurance only for the marginal employees.
        gDNAustritt[13] = basSubAllg::DatumAlsZahl(QDate(2010, 2, 28));
        // Number 13 left on 28.02., before the tested month of March, and falls out of the list.
        // Number 14 leaves on 15.03., within the month, and stays in it. Number 15 enters only in
        // 2011 and is not yet listed.
        gDNAustritt[14] = basSubAllg::DatumAlsZahl(QDate(2010, 3, 15));
        gDNEintritt[15] = basSubAllg::DatumAlsZahl(QDate(2011, 1, 1));
        // Index 13 is the fourteenth character of the employee's data string. This option alone
        // does not hide number 16; the list mark in gDNMerker must be set as well.
        gDNDaten[16].replace(13, 1, QStringLiteral("1"));
        gDNBetrieb[17] = 2;
        // The kind is set on the SV group, not on the employee, so it applies to whoever shares
        // the group. Number 18 then appears only among the workers and 19 only among the salaried,
        // while both stay in the full list.
        gSVGruppeArt[gDNSVGruppe[18]] = 2;
        gSVGruppeArt[gDNSVGruppe[19]] = 2;
        marken.assign(kDNAnzahl, 0);
    }

    // Returns only the numbers, in list order, for month 3. The text is taken by value because
    // DienstnehmerlisteFuellen writes the upper-cased search text back into its argument.
    std::vector<int> nummern(QString text, int art = ListeAlle, int betrieb = 1)
    {
        const auto l = DienstnehmerlisteFuellen(text, art, betrieb, 3, marken);
        std::vector<int> n;
        for (const auto& z : l.zeilen)
            n.push_back(z.nummer);
        return n;
    }

    // Settled marks, indexed directly by employee number; 0 means not yet settled.
    std::vector<uint8_t> marken;
};

using V = std::vector<int>;

TEST_F(Dienstnehmerliste, SuchtextArtAustrittVersteckt)
{
    // The expected lists also fix the order, ascending by number. With an empty text 13, 15 and 17
    // are missing: left in February, entering in 2011, and belonging to firm 2. Digits match the
    // start of the number without leading zeros, so "1" finds 1, 12 and 1000 but not 2, whereas
    // four digits name exactly one employee.
    const struct Fall {
        const char* name;
        QString text;
        int art;
        V erwartet;
    } faelle[] = {
        {"leer: alle des Betriebs, ohne Muster, ohne frühere Austritte und spätere Eintritte", "", ListeAlle,
         V{1, 2, 10, 12, 14, 16, 18, 19, 100, 1000}},
        {"Ziffer 1: 1, 10-19, 100-199, 1000-1999", "1", ListeAlle, V{1, 10, 12, 14, 16, 18, 19, 100, 1000}},
        {"vier Ziffern: genau die Nummer", "0012", ListeAlle, V{12}},
        {"fünf Ziffern filtern nicht", "12345", ListeAlle, V{1, 2, 10, 12, 14, 16, 18, 19, 100, 1000}},
        {"Namensanfang in jeder Schreibung", "hu", ListeAlle, V{10}},
        {"Namensanfang", "Berg", ListeAlle, V{1, 100}},
        {"DN-Nr. wie leer", "", ListeNummer, V{1, 2, 10, 12, 14, 16, 18, 19, 100, 1000}},
        {"Angestellte: geringfügige Arbeiter der Unfallgruppen nicht", "", ListeAngestellte, V{1, 10, 14, 16, 19, 100}},
        {"Arbeiter: geringfügige Angestellte der Unfallgruppen nicht", "", ListeArbeiter, V{2, 12, 18, 1000}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(nummern(f.text, f.art), f.erwartet);
    }
}

TEST_F(Dienstnehmerliste, ListenmerkerVersteckenUndFrueherAustritt)
{
    // With the list mark set the employee who left in February stays listed, the hidden one not.
    gDNMerker[13 - 1] = u'1';
    // The character for employee n stands at index n - 1. The same mark works in opposite
    // directions here: it brings back 13, who has left, and removes 16, whose hiding option is
    // set.
    gDNMerker[16 - 1] = u'1';
    EXPECT_EQ(nummern(QString()), (V{1, 2, 10, 12, 13, 14, 18, 19, 100, 1000}));
}

TEST_F(Dienstnehmerliste, BetriebUndGanzesUnternehmen)
{
    // Two surnames start with Z, but 17 belongs to firm 2, so firm 1 shows only 1000. Firm 0
    // stands for the whole company and shows both.
    EXPECT_EQ(nummern(QStringLiteral("Z"), ListeAlle, 1), (V{1000}));
    gBetrieb = 0;
    EXPECT_EQ(nummern(QStringLiteral("Z"), ListeAlle, 0), (V{17, 1000}));
}

TEST_F(Dienstnehmerliste, AbgerechnetSpalteUndAuswahl)
{
    // The marks cover the texts of the last column: 1 and 4 read "Ja", 3 reads "SZ", and an
    // unmarked employee reads "Nein".
    marken[1] = 1;
    marken[2] = 3;
    marken[10] = 4;
    QString text;
    auto l = DienstnehmerlisteFuellen(text, ListeAlle, 1, 3, marken);
    // Stops the test before the rows are indexed, since reading beyond a shorter list would be
    // undefined.
    ASSERT_GE(l.zeilen.size(), 4u);
    EXPECT_EQ(l.zeilen[0].spalten, (QStringList{QStringLiteral("0001"), U("Berger Muster-DN"), QStringLiteral("1"), QStringLiteral("Ja")}));
    EXPECT_EQ(l.zeilen[1].spalten.last(), QStringLiteral("SZ"));
    EXPECT_EQ(l.zeilen[2].spalten.last(), QStringLiteral("Ja"));
    EXPECT_EQ(l.zeilen[3].spalten.last(), QStringLiteral("Nein"));
    // The selection counts from 1. Rows 1 to 3 are the marked employees 1, 2 and 10, so the first
    // open one is number 12 in row 4.
    EXPECT_EQ(l.auswahl, 4) << "the first employee not yet settled";

    // A search text of digits keeps the finish's selection; all settled rests on row 1.
    text = QStringLiteral("1");
    // The digit search gives 0, meaning no row is selected, although the open employee 12 is in
    // this list too.
    EXPECT_EQ(DienstnehmerlisteFuellen(text, ListeAlle, 1, 3, marken).auswahl, 0);
    // Marks everyone from number 1 on, so that the search for "b" finds Berger, Bauer and Berg
    // with none of them open.
    for (int n = 1; n < kDNAnzahl; ++n)
        marken[n] = 1;
    text = QStringLiteral("b");
    const auto alle = DienstnehmerlisteFuellen(text, ListeAlle, 1, 3, marken);
    EXPECT_EQ(text, QStringLiteral("B")) << "the search text comes back upper-cased";
    EXPECT_EQ(alle.auswahl, 1);
}

// Numbers 13 and 14 drop out because they have an exit date, even though 14 leaves only during the
// month. The late entry 15, the hidden 16 and 17 from the other firm still count: 13 - 2 = 11.
TEST_F(Dienstnehmerliste, AktiveOhneMusterUndAustritte)
{
    // 13 copies, two of them with an exit; the 28 samples do not count.
    EXPECT_EQ(AktiveDNZaehlen(), 11);
}

// ---- The month's stored data ---------------------------------------------------------------

class Monatsdaten : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        basStammdaten::StammdatenEinlesen(db);
        // The fourth character is the switch for the sick-note fees. With '1' there the rows are
        // counted; one test below replaces it with '0' and with a string that is too short.
        gKrankenkassenSpalte[3] = QStringLiteral("###1#######");
    }
    // Stores a raw row through a connection of its own, filling only the text column, so that
    // malformed rows can be planted as well.
    static void schein(const QString& diverses)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Krankenscheine\" (\"Diverses\") VALUES (?)"), {diverses});
    }
    // A note row as the sick-note window records it: quarter 1, the employee's own note, the fee
    // marks of K, F and Z, issued on 15.03.
    static QString satz(const char* jahr, const char* nummer, const char* monat, const char* marken)
    {
        Krankenscheinregister::Schein s;
        s.jahr = QString::fromLatin1(jahr).toInt();
        s.quartal = 1;
        s.monat = QString::fromLatin1(monat).toInt();
        // The issue date stays 15.03. even for a note of month 04, so the tests show that the
        // month field decides the count and not the date of issue.
        s.ausstellTag = 15;
        s.ausstellMonat = 3;
        // Reads exactly three marks, so the caller must pass at least three characters; a blank is
        // written as '0' and adds nothing.
        for (int k = 0; k < 3; ++k)
            s.marken[size_t(k)] = QLatin1Char(marken[k] == ' ' ? '0' : marken[k]);
        // The employee number goes in as text, so that the test may plant one no window writes.
        QString t = Krankenscheinregister::ScheinText(s);
        // Index 7 with length 4 covers positions 8 to 11. The number passed must be four
        // characters long, or the month and marks behind it would shift.
        t.replace(7, 4, U(nummer));
        return t;
    }
};

TEST_F(Monatsdaten, KrankenscheingebuehrenNurDesMonats)
{
    // A mark of 1 adds one fee and a mark of 3 takes one off. Employee 12 gets 1 + 1 - 1 = 1 from
    // this row and 1 from the next, so 2 in March; employee 7 reaches -3 with "333", which shows
    // that a count may go below zero.
    schein(satz("2010", "0012", "03", "113"));  // 1 + 1 - 1
    schein(satz("2010", "0012", "03", "1  "));
    schein(satz("2010", "0012", "04", "111"));  // another month
    schein(satz("2009", "0012", "03", "111"));  // another year
    schein(satz("2010", "0007", "03", "333"));
    Datenbank db(gVerbindungOrdnerDB);
    const auto g = AbrechnungMonatsdaten::KrankenscheingebuehrenZaehlen(db, 3);
    EXPECT_EQ(g[12], 2);
    EXPECT_EQ(g[7], -3);
    // The same rows asked for April give only the "111" note, so 3.
    EXPECT_EQ(AbrechnungMonatsdaten::KrankenscheingebuehrenZaehlen(db, 4)[12], 3);
}

// The rows of the year-first layout that an older reader expected are no note rows at all: the
// register's layout ("#1" + year + quarter) is the one the window writes.
TEST_F(Monatsdaten, JahrVorneZaehltNicht)
{
    // Here too the number 0012 stands at positions 8 to 11, so only the different start of the row
    // keeps it from being counted.
    schein(QStringLiteral("2010#1 001203          111"));
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(AbrechnungMonatsdaten::KrankenscheingebuehrenZaehlen(db, 3)[12], 0);
}

TEST_F(Monatsdaten, KrankenscheinMitUngueltigerNummerBleibtAussen)
{
    // Positions 8 to 11 that name no employee number must never select a count.
    schein(satz("2010", "0000", "03", "111"));
    // Converted to a number without a check, "-001" would give -1 and reach in front of the first
    // count.
    schein(satz("2010", "-001", "03", "111"));
    schein(satz("2010", "12ab", "03", "111"));
    // This row ends after year and quarter, before the employee number begins, so reading the
    // number must cope with a text that is too short.
    schein(QStringLiteral("#120101"));
    // The highest four-digit number is still valid and must have its own count.
    schein(satz("2010", "9999", "03", "1  "));
    Datenbank db(gVerbindungOrdnerDB);
    const auto g = AbrechnungMonatsdaten::KrankenscheingebuehrenZaehlen(db, 3);
    // The sum over all counts shows that no rejected row landed with some other employee. The
    // rejected rows that carry marks have "111", which only adds, so they could not cancel each
    // other out.
    int summe = 0;
    for (int v : g)
        summe += v;
    EXPECT_EQ(g[9999], 1);
    EXPECT_EQ(summe, 1);
}

TEST_F(Monatsdaten, KrankenscheingebuehrenAbgeschaltet)
{
    schein(satz("2010", "0012", "03", "111"));
    // The note is stored and would give 3, but with '0' as the fourth character the count stays 0
    // and the takeover is reported as switched off.
    gKrankenkassenSpalte[3] = QStringLiteral("###0#######");
    EXPECT_FALSE(AbrechnungMonatsdaten::KrankenscheingebuehrenUebernehmen());
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(AbrechnungMonatsdaten::KrankenscheingebuehrenZaehlen(db, 3)[12], 0);
    gKrankenkassenSpalte[3] = QStringLiteral("####");  // too short: the item counts as empty
    EXPECT_EQ(AbrechnungMonatsdaten::KrankenscheingebuehrenZaehlen(db, 3)[12], 0);
}

TEST_F(Monatsdaten, AbgerechneteDNDerAktuellenBeschaeftigung)
{
    Datenbank db(gVerbindungOrdnerDB);
    // The employment number from the index is the one a stored row must carry to count as settled.
    const int b = gDNBeschaeftigungNummer[9901];
    // Inserts one payroll row for 2010. The SQL goes through fromUtf8 because a column name
    // contains an umlaut.
    auto zeile = [&db](int nummer, int monat, int besch, const char* art) {
        db.ausfuehren(QString::fromUtf8("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"BeschäftigungNummer\", "
                                        "\"Bearbeitungsart\") VALUES (?, 2010, ?, ?, ?)"),
                      {nummer, monat, besch, U(art)});
    };
    zeile(9901, 3, b, "3");
    zeile(9902, 3, gDNBeschaeftigungNummer[9902] + 1, "1");  // an earlier employment
    zeile(9903, 4, gDNBeschaeftigungNummer[9903], "1");      // another month
    const auto m = AbrechnungMonatsdaten::AbgerechneteDN(db, 3);
    // The mark is the stored processing type as a number, "3" becoming 3. The rows for 9902 and
    // 9903 each differ in one respect only, employment or month, and must leave 0.
    EXPECT_EQ(m[9901], 3);
    EXPECT_EQ(m[9902], 0);
    EXPECT_EQ(m[9903], 0);
}

// ---- Hints -------------------------------------------------------------------------------

TEST(AbrechnungHinweise, SteuerelementNummerUndThema)
{
    // Number 0 is a valid result, a control with a help topic or none but without a hint of its
    // own. An indexed control is looked up with its index, as in "txtEinbehalte(3)".
    const struct { const char* steuerelement; int nummer; int thema; } faelle[] = {
        {"txtZuname", 73, 0}, {"cmdAngestellte", 0, 0}, {"chkUmfang", 7, 6}, {"txtEinbehalte(3)", 29, 3},
        {"txtUZ", 72, 1}, {"txtKrankenscheingebühren", 38, 3}, {"cmdLöschen", 6, 8}, {"txtMitarbeitervorsorgebeitrag", 83, 10},
        {"txtBetragArztBehörden", 25, 4}, {"txtÜb200pfl", 66, 5}, {"chkMitteilenUrlaub", 0, 9}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.steuerelement);
        // The start values -1 and 255 occur in no case, so an output that was left unwritten fails
        // the comparison.
        int nummer = -1;
        uint8_t thema = 255;
        ASSERT_TRUE(AbrechnungHinweise::HinweisVon(U(f.steuerelement), nummer, thema));
        EXPECT_EQ(nummer, f.nummer);
        EXPECT_EQ(thema, f.thema);
    }
    int n = 0;
    uint8_t t = 0;
    // A control without an entry is reported by the return value, not by number 0.
    EXPECT_FALSE(AbrechnungHinweise::HinweisVon(QStringLiteral("fgrDN"), n, t));
}

TEST(AbrechnungHinweise, AbschnittUndThemaJeSeite)
{
    using H = AbrechnungHinweise::Hilfestelle;
    // Without a topic of its own, page 0 opens topic 1 of section 0, and page 5 shares section 4,
    // also with topic 1. Pages 1 to 4 open their own section with topic 0, and a topic given by
    // the field is kept, as in the last case.
    EXPECT_EQ(AbrechnungHinweise::HilfestelleFuer(0, 0), (H{0, 1}));
    EXPECT_EQ(AbrechnungHinweise::HilfestelleFuer(5, 0), (H{4, 1}));
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(AbrechnungHinweise::HilfestelleFuer(s, 0), (H{uint8_t(s), 0}));
    EXPECT_EQ(AbrechnungHinweise::HilfestelleFuer(1, 3), (H{1, 3}));
}

TEST(AbrechnungHinweise, TexteUndSonderregeln)
{
    // The text is filled beforehand to show that a number without a text leaves the output
    // untouched.
    QString t = QStringLiteral("vorher");
    EXPECT_FALSE(AbrechnungHinweise::Text(51, false, t));
    EXPECT_EQ(t, QStringLiteral("vorher")) << "a number without a text keeps the hint";
    ASSERT_TRUE(AbrechnungHinweise::Text(29, true, t));
    EXPECT_TRUE(t.endsWith(U(" [F5= Kostenstellen-Zuweisungen anzeigen]")));
    // The same variable still holds the text with the F5 note, so this also shows that a found
    // text replaces the old one instead of being appended.
    ASSERT_TRUE(AbrechnungHinweise::Text(29, false, t));
    EXPECT_FALSE(t.contains(QStringLiteral("F5")));
    QString a, b;
    // Numbers 30 and 71 share one text, as do 48 and 72, so a change to one must be made to the
    // other too.
    AbrechnungHinweise::Text(30, false, a);
    AbrechnungHinweise::Text(71, false, b);
    EXPECT_EQ(a, b);
    AbrechnungHinweise::Text(48, false, a);
    AbrechnungHinweise::Text(72, false, b);
    EXPECT_EQ(a, b);
    AbrechnungHinweise::Text(57, false, a);
    EXPECT_TRUE(a.endsWith(U("30 Tagen abgeändert werden.\"")));
    AbrechnungHinweise::Text(70, false, a);
    EXPECT_TRUE(a.contains(U("fiktive Berechnungsgrundlage"))) << "unpaid leave is entered as an amount, not as days";
    // Hint 28 needs both the first deduction and the flag; if either is missing it is 29.
    EXPECT_EQ(AbrechnungHinweise::EinbehaltHinweis(1, true), 28);
    EXPECT_EQ(AbrechnungHinweise::EinbehaltHinweis(1, false), 29);
    EXPECT_EQ(AbrechnungHinweise::EinbehaltHinweis(2, true), 29);
    // Every number the controls pass has a text.
    for (const auto& f : AbrechnungHinweise::Feldhinweise()) {
        QString x;
        EXPECT_TRUE(AbrechnungHinweise::Text(f.nummer, false, x)) << f.steuerelement.toStdString();
    }
    for (int s = 0; s <= 5; ++s) {
        QString x;
        EXPECT_TRUE(AbrechnungHinweise::Text(AbrechnungHinweise::Seitenhinweis(s), false, x) && !x.isEmpty());
    }
}

// The limit changes between 2008 and 2009, from 5 to 10 hours, and must change in the hint and in
// the label alike.
TEST(AbrechnungsfensterRegeln, UeberstundentexteNachJahr)
{
    EXPECT_TRUE(UeberstundenTexte(2008).hinweis.contains(QStringLiteral("ersten 5 Stunden")));
    EXPECT_EQ(UeberstundenTexte(2008).sonstige, U("mehr als 5 So.Üb. frei rechnen"));
    EXPECT_TRUE(UeberstundenTexte(2009).hinweis.contains(QStringLiteral("ersten 10 Stunden")));
    EXPECT_EQ(UeberstundenTexte(2010).sonstige, U("mehr als 10 So.Üb. frei rechnen"));
}

TEST(AbrechnungsfensterRegeln, FelderDesJahres)
{
    // The sole-earner box names the child amounts from 2004, the e-card fee exists from 2005.
    EXPECT_EQ(AlleinverdienerText(2003), U("Alleinverdiener"));
    EXPECT_EQ(AlleinverdienerText(2004), U("Alleinverdiener / Kinderabsetzbeträge"));
    EXPECT_FALSE(EcardFeldSichtbar(2004));
    EXPECT_TRUE(EcardFeldSichtbar(2005));
}

// The amount counts when it does not round to zero: 0,49 becomes 0, while 0,50 becomes 1 and -0,50
// becomes -1. Rounding halves to even would turn both halves into 0. An empty field counts as 0.
TEST(AbrechnungsfensterRegeln, KrankenscheingebuehrRundetHalbeWeg)
{
    EXPECT_FALSE(KrankenscheingebuehrZaehlt(QStringLiteral("0,49")));
    EXPECT_TRUE(KrankenscheingebuehrZaehlt(QStringLiteral("0,50")));
    EXPECT_TRUE(KrankenscheingebuehrZaehlt(QStringLiteral("-0,50")));
    EXPECT_FALSE(KrankenscheingebuehrZaehlt(QString()));
}

// ---- The result page -----------------------------------------------------------------------

struct ErgebnisFall {
    // Also becomes the name of the generated test, so it must be unique and may hold only letters,
    // digits and underscores.
    const char* name;
    // Runs after SetUp on the fixture's own objects and changes just what sets the case apart from
    // the normal state.
    std::function<void(LohnlaufZustand&, Fensterwerte&, orvtest::TestDienste&)> vorbereiten;
    bool gestoppt;
    // The page on which the window ends: 4 when the checks let the result through, otherwise the
    // page with the input to correct.
    int seite;
    const char* fokus;
    const char* meldung;     // a message expected ("" none of the result page's)
    // 0 means stopped before calculating, 1 is the normal run, and 2 occurs when December has to
    // be calculated again.
    int berechnungen;
    bool druckenFrei;
    bool speichernFrei;
};
// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// ErgebnisFall; otherwise a failure would print the raw bytes of the case.
void PrintTo(const ErgebnisFall& f, std::ostream* os) { *os << f.name; }

// Serves both the table and the single tests below. GetParam may be called only in TEST_P, so
// SetUp must not use it.
class Ergebnisseite : public orvtest::OrvTest, public ::testing::WithParamInterface<ErgebnisFall> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
        gBetriebsneugruendung = 0;
        basKrankenkassen::SVWerteLaden();
        basLohnsteuer::LohnsteuerwerteLaden();
        basExekution::ExekutionswerteLaden();
        basDBDZKomSt::DBDZKomStWerteLaden();
        // Some cases write "02" into this global; clearing it keeps each case independent of the
        // one that ran before.
        gSonderversion[1].clear();
        // Must come before the first z.Monat(), which returns the entry of the month set here.
        z.mMonat = 3;
        z.mDNNummer = 5;
        // Takes the lowest contribution code marked in gBeitragsgruppeMitAV, so the test does not
        // depend on a fixed position in the table.
        for (int i = 1; i < 432; ++i)
            if (gBeitragsgruppeMitAV[i]) { z.mBeitragscode = i; break; }
        // Looks for the first SV group that is neither an apprentice nor a bonus group nor free of
        // wage tax, so that no special treatment disturbs the expected results. Group 1 remains if
        // none fits.
        int gruppe = 1;
        for (int g = 1; g < 100; ++g)
            if (!basKrankenkassen::IstLehrlingsgruppe(g) && !basKrankenkassen::IstBonusgruppe(g)
                && !basKrankenkassen::IstGruppeOhneLohnsteuer(g)) { gruppe = g; break; }
        LohnkontoMonat& m = z.Monat();
        m.SVGruppe = gruppe;
        m.Beschaeftigungsart = 1;
        m.Lohnsteuertage = 30;
        z.txtTage = QStringLiteral("30");
        z.mDNSatz = 18.07;
        z.mDNSatzOhneUmlagen = 17.07;
        z.mDNSatzSZ = 17.07;
        z.mDGSatzBasis = 21.83;
        z.mLohnsteuerAbziehen = 1;
        z.mMVTage = 30;
        d.art = 1;
    }
    // The result page sends its messages to d, so anything collected in m_meldungen came up
    // unexpectedly and fails the test.
    void TearDown() override
    {
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QLatin1Char('\n')).toStdString();
        OrvTest::TearDown();
    }
public:
    // A running pay of 2,000.00 as the intake leaves it.
    static void bezug(LohnlaufZustand& z, double brutto = 2000)
    {
        // Writes into the entry of the month currently set, so a case that changes the month must
        // do so before calling this.
        LohnkontoMonat& m = z.Monat();
        // Gross pay, SV base and tax base are equal because the pay contains nothing exempt.
        m.BruttoLfd = m.BemessungSVlfd = m.BemessungLohnsteuerLfd = brutto;
        z.mEingabenSumme = brutto;
        z.mNormaleBemessungLohnsteuer = brutto;
        z.mGehaltStamm = brutto;
    }

protected:
    // GoogleTest builds a new fixture for each test, so state, window values and recorded messages
    // start fresh every time.
    LohnlaufZustand z;
    Fensterwerte w;
    orvtest::TestDienste d;
};

TEST_P(Ergebnisseite, PruefungenInIhrerReihenfolge)
{
    const ErgebnisFall& f = GetParam();
    f.vorbereiten(z, w, d);
    const AbrechnungsfensterRegeln::Ergebnisseite e = ErgebnisseitePruefen(z, w, d);
    EXPECT_EQ(e.gestoppt, f.gestoppt);
    EXPECT_EQ(e.seite, f.seite);
    EXPECT_EQ(e.fokus, U(f.fokus));
    // A case with an empty message skips this check. The list of texts is put together only on
    // failure, because the streamed part is not evaluated otherwise.
    if (*f.meldung) {
        EXPECT_TRUE(d.enthaelt(U(f.meldung))) << QStringList([&] {
            QStringList t;
            for (const auto& m : d.meldungen)
                t << m.text;
            return t;
        }()).join(u'|').toStdString();
    }
    EXPECT_EQ(e.berechnungen, f.berechnungen);
    EXPECT_EQ(e.druckenFrei, f.druckenFrei);
    EXPECT_EQ(e.speichernFrei, f.speichernFrei);
}

const char* kOhneBezug = "Sie haben keinen Bezug oder einen Minuswert eingegeben!";

std::vector<ErgebnisFall> ergebnisfaelle()
{
    using Z = LohnlaufZustand;
    using W = Fensterwerte;
    using D = orvtest::TestDienste;
    // The cases without pay stop only after one calculation. What counts as pay is tried one input
    // at a time: a sick-note fee of 0,50 but not 0,49, a pension fund contribution, and type 23,
    // which needs none at all. Special payments without pay lead to page 2 and the field txtUZ
    // instead of page 0.
    return {
        {"BezugGehtDurch", [](Z& z, W&, D&) { Ergebnisseite::bezug(z); }, false, 4, "", "", 1, true, true},
        {"TeilentgeltOhneTage",
         [](Z& z, W&, D&) {
             // Partial pay without days is caught before the calculation, hence 0 runs and the
             // focus on the days field. The next case adds 4 days and goes through.
             Ergebnisseite::bezug(z);
             z.lblSummeTeilentgelt50pflichtig = QStringLiteral("120,00");
         },
         true, 0, "txtTageTeilentgeltArbeiter", "Sie haben die Tage Teilentgelt nicht angegeben!", 0, false, false},
        {"TeilentgeltMitTagen",
         [](Z& z, W& w, D&) {
             Ergebnisseite::bezug(z);
             z.lblSummeTeilentgelt50pflichtig = QStringLiteral("120,00");
             w.txtTageTeilentgeltArbeiter = QStringLiteral("4");
         },
         false, 4, "", "", 1, true, true},
        {"OhneBezug", [](Z&, W&, D&) {}, true, 0, "", kOhneBezug, 1, false, false},
        {"OhneBezugArt23", [](Z&, W&, D& d) { d.art = 23; }, false, 4, "", "", 1, true, true},
        {"NurSZOhneBezug", [](Z& z, W&, D&) { z.chkUmfang = true; }, true, 2, "txtUZ", kOhneBezug, 1, false, false},
        {"Krankenschein049IstKeinBezug", [](Z& z, W&, D&) { z.txtKrankenscheingebuehren = QStringLiteral("0,49"); },
         true, 0, "", kOhneBezug, 1, false, false},
        {"Krankenschein050IstBezug", [](Z& z, W&, D&) { z.txtKrankenscheingebuehren = QStringLiteral("0,50"); },
         false, 4, "", "", 1, true, true},
        {"MVBeitragIstBezug", [](Z& z, W&, D&) { z.txtMitarbeitervorsorgebeitrag = QStringLiteral("100"); },
         false, 4, "", "", 1, true, true},
        {"AbfertigungDesAusgeschiedenen",
         [](Z& z, W&, D&) {
             // Severance pay counts as pay only together with an exit date; the next case has the
             // same amount without one and stops.
             z.mAustritt = QDate(2010, 3, 15);
             z.txtAbfertigung = QStringLiteral("1000");
         },
         false, 4, "", "", 1, true, true},
        {"AbfertigungOhneAustritt", [](Z& z, W&, D&) { z.txtAbfertigung = QStringLiteral("1000"); },
         true, 0, "", kOhneBezug, 1, false, false},
        {"AltersteilzeitZuHoch",
         [](Z& z, W&, D&) {
             // The pay of 2000 exceeds the earlier base of 1500. The result page is still shown,
             // but printing and saving stay locked.
             Ergebnisseite::bezug(z);
             z.Monat().Lohnausgleich = 100;
             z.mATZSVVorher = 1500;
         },
         false, 4, "", "Sie haben Altersteilzeit vorgegeben und jetzt zu hohe Bezüge eingegeben", 1, false, false},
        {"NachzahlungOhneSV",
         [](Z& z, W&, D&) {
             Ergebnisseite::bezug(z);
             z.txtNachzahlungenVergleichssummen = QStringLiteral("500");
         },
         false, 4, "", "", 1, false, false},
        {"Probeabrechnung",
         [](Z& z, W&, D&) {
             // A trial run may be printed but not saved; the next case shows that the special
             // variant "02" also allows saving.
             Ergebnisseite::bezug(z);
             z.mProbeabrechnung = -1;
         },
         false, 4, "", "", 1, true, false},
        {"ProbeabrechnungVariante2",
         [](Z& z, W&, D&) {
             Ergebnisseite::bezug(z);
             z.mProbeabrechnung = -1;
             gSonderversion[1] = QStringLiteral("02");
         },
         false, 4, "", "", 1, true, true},
        {"DezemberKirchenbeitragZweimal",
         [](Z& z, W&, D&) {
             // The month is changed first, because z.Monat() then means the still empty entry 12.
             // Group, type and days have to be set again, the group being taken from entry 3,
             // which SetUp filled. The church contribution of 50 leads to the second calculation.
             z.mMonat = 12;
             z.Monat().SVGruppe = z.mLohnkonto[3].SVGruppe;
             z.Monat().Beschaeftigungsart = 1;
             z.Monat().Lohnsteuertage = 30;
             Ergebnisseite::bezug(z);
             z.mKirchenbeitrag = 50;
         },
         false, 4, "", "", 2, true, true},
        {"SVGruppenwechselWarnt",
         [](Z& z, W&, D&) {
             // The change of group on day 15 only warns; printing and saving stay free.
             Ergebnisseite::bezug(z);
             z.mTagGruppenwechsel = 15;
         },
         false, 4, "", "SV-Bemessung für die 'SV-Gruppe vorher'", 1, true, true},
        // The window up to 06/2008 knows no special variant: its trial run is never stored.
        {"ProbeabrechnungVariante2Bis062008",
         [](Z& z, W&, D&) {
             Ergebnisseite::bezug(z);
             z.mRegeln = Lohnlaufregeln::Bis062008;
             z.mProbeabrechnung = -1;
             gSonderversion[1] = QStringLiteral("02");
         },
         false, 4, "", "", 1, true, false},
        {"OhneProbeabrechnungBis062008",
         [](Z& z, W&, D&) {
             Ergebnisseite::bezug(z);
             z.mRegeln = Lohnlaufregeln::Bis062008;
         },
         false, 4, "", "", 1, true, true},
    };
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Ergebnisseite, ::testing::ValuesIn(ergebnisfaelle()),
                         [](const auto& info) { return std::string(info.param.name); });

// The reminder of the missing earlier SV base: up to 06/2008 not in October 2002, else in every
// month with a group change.
TEST_F(Ergebnisseite, GruppenwechselHinweisNichtImOktober2002)
{
    // The cases differ from the first in month, year or rules, so each shows that the reminder is
    // left out only when all three come together.
    const struct { const char* was; bool alt; int jahr, monat; bool hinweis; } faelle[] = {
        {"bis 06/2008, Oktober 2002", true, 2002, 10, false},
        {"bis 06/2008, November 2002", true, 2002, 11, true},
        {"bis 06/2008, Oktober 2003", true, 2003, 10, true},
        {"Regeln ab 07/2008, Oktober 2002", false, 2002, 10, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        // A fresh state for each case, since the messages of one run would otherwise answer for
        // the next. It takes over the code, group and rates that SetUp chose.
        LohnlaufZustand zz;
        Fensterwerte ww;
        orvtest::TestDienste dd;
        dd.art = 1;
        gAbrechnungsjahr = int16_t(f.jahr);
        zz.mRegeln = f.alt ? Lohnlaufregeln::Bis062008 : Lohnlaufregeln::Ab072008;
        zz.mMonat = f.monat;
        zz.mDNNummer = 5;
        zz.mBeitragscode = z.mBeitragscode;
        zz.Monat().SVGruppe = z.mLohnkonto[3].SVGruppe;
        zz.Monat().Beschaeftigungsart = 1;
        zz.Monat().Lohnsteuertage = 30;
        zz.txtTage = QStringLiteral("30");
        zz.mDNSatz = z.mDNSatz;
        zz.mDNSatzOhneUmlagen = z.mDNSatzOhneUmlagen;
        zz.mDNSatzSZ = z.mDNSatzSZ;
        zz.mDGSatzBasis = z.mDGSatzBasis;
        zz.mLohnsteuerAbziehen = 1;
        Ergebnisseite::bezug(zz);
        zz.mTagGruppenwechsel = 15;
        ErgebnisseitePruefen(zz, ww, dd);
        EXPECT_EQ(dd.enthaelt(U("SV-Bemessung für die 'SV-Gruppe vorher'")), f.hinweis);
    }
    // The year is a global and outlasts this test, so it is set back.
    gAbrechnungsjahr = 2010;
}

TEST_F(Ergebnisseite, NovemberEcardFrageVorDerBerechnung)
{
    z.mMonat = 11;
    z.Monat().SVGruppe = z.mLohnkonto[3].SVGruppe;
    z.Monat().Beschaeftigungsart = 1;
    z.Monat().Lohnsteuertage = 30;
    bezug(z);
    z.mEintritt = QDate(2010, 11, 16);
    z.txtEcardGebuehren = QStringLiteral("10,00");
    // Queues the answer for the question that the entry date of 16.11. brings up; No empties the
    // fee field.
    d.antworten.push_back(vb::vbNo);
    // Stays -1 if the intake is never reached, so the comparison with 1 also shows that it ran.
    int eingabenBeiFrage = -1;
    // The hook runs during the intake and notes how many messages there are by then; 1 means that
    // the question had already been asked.
    d.inDerUebernahme = [&] { eingabenBeiFrage = int(d.meldungen.size()); };
    ErgebnisseitePruefen(z, w, d);
    ASSERT_FALSE(d.meldungen.empty());
    EXPECT_TRUE(d.meldungen[0].text.startsWith(QStringLiteral("Dieser Dienstnehmer ist nach dem 15.11.")));
    EXPECT_EQ(eingabenBeiFrage, 1) << "asked before the intake";
    EXPECT_TRUE(z.txtEcardGebuehren.isEmpty());

    // Entered on the 15th: no question, the fee stays.
    d.meldungen.clear();
    // The 15th is the last day without a question. The fee is entered again because the first run
    // emptied it.
    z.mEintritt = QDate(2010, 11, 15);
    z.txtEcardGebuehren = QStringLiteral("10,00");
    ErgebnisseitePruefen(z, w, d);
    EXPECT_FALSE(d.enthaelt(QStringLiteral("15.11.")));
    EXPECT_EQ(z.txtEcardGebuehren, QStringLiteral("10,00"));
}

TEST(AbrechnungsfensterRegeln, SZAuslandMitAnderenSZUndKostenstellen)
{
    LohnlaufZustand z;
    z.txtSZAuslandstaetigkeit = QStringLiteral("100");
    EXPECT_FALSE(SZAuslandMitAnderenSZ(z));
    // Each pass works on a copy with just one further field filled, so every one of the six must
    // trigger the rule by itself.
    for (QString LohnlaufEingaben::*f : {&LohnlaufEingaben::txtUZ, &LohnlaufEingaben::txtWR, &LohnlaufEingaben::txtSonstigeSZ,
                                         &LohnlaufEingaben::txtDiensterfindung, &LohnlaufEingaben::txtJubilaeumsgeld,
                                         &LohnlaufEingaben::txtEinmaligePraemie}) {
        LohnlaufZustand k = z;
        k.*f = QStringLiteral("1");
        EXPECT_TRUE(SZAuslandMitAnderenSZ(k));
    }
    Fensterwerte w;
    // 90 percent is incomplete, but it is reported only with the panel open and 1 as the first
    // argument; with 2 it is not, and at 100 the allocation is complete.
    w.mKostenstellenProzent = 90;
    EXPECT_FALSE(KostenstellenUnvollstaendig(1, w)) << "the panel closed is never checked";
    w.kostenstellenSichtbar = true;
    EXPECT_TRUE(KostenstellenUnvollstaendig(1, w));
    EXPECT_FALSE(KostenstellenUnvollstaendig(2, w));
    w.mKostenstellenProzent = 100;
    EXPECT_FALSE(KostenstellenUnvollstaendig(1, w));
}

} // namespace
