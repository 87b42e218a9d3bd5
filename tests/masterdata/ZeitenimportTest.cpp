// The import of times from an interface file: the separator, the raw values, the line checks with
// their error numbers, the settings text and its checks, the rows and their entitlement years,
// the take-over in one transaction, and a fixed run of generated and mutated files.
#include "Dateien.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/Zeitenimport.h"
#include "masterdata/basStammdaten.h"
#include "platform/Fehler.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>

using namespace Zeitenimport;

namespace {

// Stops at the first zero byte of the text, so it suits plain literals only; the generated files
// further down go to `ZeilenAusBytes` with their full length.
QStringList zeilen(const char* text) { return ZeilenAusBytes(QByteArray(text)); }

// ---- Separator and number of fields

struct TrennFall {
    const char* name;
    const char* datei;
    char zeichen;  // 0: refused
    // One more than the separators in a line; not looked at when the file is refused.
    int felder;
};
void PrintTo(const TrennFall& f, std::ostream* os) { *os << f.name; }
class Trennzeichen_ : public ::testing::TestWithParam<TrennFall> {};

TEST_P(Trennzeichen_, ErmitteltOderAbgelehnt)
{
    const TrennFall& f = GetParam();
    const auto t = TrennzeichenErmitteln(zeilen(f.datei));
    // A refused file has no result to look into, so the test ends here before the dereferences
    // below.
    if (f.zeichen == 0) {
        EXPECT_FALSE(t.has_value());
        return;
    }
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->zeichen, QChar(f.zeichen));
    EXPECT_EQ(t->felder, f.felder);
}

// A separator is accepted when it occurs at least four times, so that five fields result, and
// equally often in the lines compared. Three tabs are too few even though both lines agree, and
// five semicolons against four are refused. Two tabs beside four semicolons leave the semicolon as
// the only candidate, giving five fields. One line alone proves nothing and is refused; blank
// lines are passed over.
const TrennFall kTrennungen[] = {
    {"VierTabs", "12\t1\t2\t5\t1250\r\n13\t1\t2\t5\t800\r\n", '\t', 5},
    {"DreiTrennzeichenZuWenig", "12\t1\t2\t51250\r\n13\t1\t2\t5800\r\n", 0, 0},
    {"FuenfUndVierSemikolon", "12;1;2;5;1250;x\r\n13;1;2;5;800\r\n", 0, 0},
    {"ZweiTabsUndVierSemikolon", "12\t;1;2\t;5;1250\r\n13\t;1;2\t;5;800\r\n", ';', 5},
    {"EineZeile", "12\t1\t2\t5\t1250\r\n", 0, 0},
    {"LeereZeilenZaehlenNicht", "\r\n12,1,2,5,1250\r\n\r\n13,1,2,5,800\r\n", ',', 5},
    {"NurLF", "12;1;2;5;1250\n13;1;2;5;800\n", ';', 5},
    {"KurzeZeileZaehltHier", "1;2;3;4;5\n12;1;2;5;1250\n", ';', 5},
};
INSTANTIATE_TEST_SUITE_P(Faelle, Trennzeichen_, ::testing::ValuesIn(kTrennungen),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Zeitenimport, ZeilenendenCRLFOderLF)
{
    EXPECT_EQ(ZeilenAusBytes("a\r\nb\nc"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(ZeilenAusBytes("a\rb\r\n"), (QStringList{"a\rb"})) << "CR allein beendet keine Zeile";
    // One Windows-1252 byte, not UTF-8. The escape ends before the l only because l is no
    // hexadecimal digit; a letter from a to f in that place would be swallowed by it.
    EXPECT_EQ(ZeilenAusBytes("M\xfcller\r\n"), (QStringList{QStringLiteral("Müller")})) << "Windows-1252";
}

TEST(Zeitenimport, KurzeZeilenUndInfozeile)
{
    const QStringList z = zeilen("kurz\r\nDN;von;bis;LA;Menge\r\n12;1;2;5;.5\r\n1;2;3;4\r\n13;1;2;5;12.50\r\n");
    const Trennung t{QChar(u';'), 5};
    // With the info line on, the first line longer than 8 characters supplies the titles, here the
    // second line of the file, as "kurz" is dropped before. "1;2;3;4" has 7 characters and is
    // dropped as well, which leaves two rows.
    const Rohdaten mit = Aufteilen(z, t, true);
    // One title more than the file has fields: the sixth is the reserve column that an assignment
    // may point to.
    EXPECT_EQ(mit.titel, (QStringList{"DN", "von", "bis", "LA", "Menge", "Feld6"}));
    ASSERT_EQ(mit.zeilen.size(), 2u) << "Zeilen bis 8 Zeichen sind weder Daten noch Info-Zeile";
    // A decimal point becomes a comma and a missing leading zero is added: ".5" turns into "0,5".
    EXPECT_EQ(mit.zeilen[0], (QStringList{"12", "1", "2", "5", "0,5"}));
    EXPECT_EQ(mit.zeilen[1][4], QStringLiteral("12,50"));
    const Rohdaten ohne = Aufteilen(z, t, false);
    // With the option off the title line is data like any other, hence three rows, and the columns
    // get numbered names.
    EXPECT_EQ(ohne.zeilen.size(), 3u);
    EXPECT_EQ(ohne.titel[0], QStringLiteral("Feld1"));
}

TEST(Zeitenimport, FehlendeWerteLeerUeberzaehligeFallenWeg)
{
    // The first line has four values and is padded with an empty fifth; the second has eight and
    // loses the last three. Each row thus has exactly the number of fields found for the file, and
    // later steps can index it without a check.
    const Rohdaten r = Aufteilen(zeilen("120;10;20;5\r\n12;1;2;5;6;7;8;9\r\n"), {QChar(u';'), 5}, false);
    ASSERT_EQ(r.zeilen.size(), 2u);
    EXPECT_EQ(r.zeilen[0], (QStringList{"120", "10", "20", "5", ""}));
    EXPECT_EQ(r.zeilen[1], (QStringList{"12", "1", "2", "5", "6"}));
}

TEST(Zeitenimport, FeldnummerSechsIstDieReservespalteSiebenIstFalsch)
{
    // Column numbers start at 1. With five fields, 6 is the reserve column and still allowed, 7
    // lies beyond it, and 0 means not assigned. Each wrong assignment adds one message, and an
    // empty list means that all are right.
    EXPECT_TRUE(ZuordnungPruefen({1, 2, 3, 4, 6}, 5).isEmpty());
    EXPECT_EQ(ZuordnungPruefen({1, 2, 3, 4, 7}, 5),
              QStringList{QStringLiteral("Sie haben unter 'Menge' unzutreffend zugeordnet!")});
    EXPECT_EQ(ZuordnungPruefen({0, 2, 3, 4, 5}, 5).size(), 1);
}

// ---- Line checks

Vorgaben vorgaben(bool ohneKomma)
{
    Vorgaben v;
    // The identity: employee, first day, last day, pay type and quantity stand in the file in this
    // order.
    v.felder = {1, 2, 3, 4, 5};
    v.ohneKomma = ohneKomma;
    // Indexed by the own pay type, with the number used in the file as its value. A file's 12 is
    // therefore booked as 5 and its 1 as 60, while 69 keeps its number.
    v.fremdNr[5] = 12;
    v.fremdNr[69] = 69;
    v.fremdNr[60] = 1;
    v.abr[5] = QStringLiteral("N");
    return v;
}

Pruefkontext kontext()
{
    Pruefkontext k;
    // An empty text means that the employee is unknown. Employee 13 has a text but is not admitted
    // below, so the two conditions of the employee check can be told apart.
    k.dnText = [](int dn) { return dn == 12 || dn == 13 ? QStringLiteral("%1 Muster Max").arg(dn, 4, 10, QChar(u'0')) : QString(); };
    k.dnZulaessig = [](int dn) { return dn == 12; };  // 13: left before the import month
    // Any number gets a name here, so a pay type fails only for want of an assignment, never for
    // want of a name.
    k.lohnartName = [](int la) { return la == 5 ? QStringLiteral("Fahrtkosten") : QStringLiteral("LA%1").arg(la); };
    return k;
}

// The raw values stand in the order employee, first day, last day, pay type, quantity. The
// expected columns are the same five after the check, plus a sixth with the error numbers, empty
// for a good line.
struct PruefFall {
    const char* name;
    std::array<const char*, 5> werte;
    bool ohneKomma;
    std::array<const char*, 6> spalten;
};
void PrintTo(const PruefFall& f, std::ostream* os) { *os << f.name; }
class Zeilenpruefung_ : public ::testing::TestWithParam<PruefFall> {};

TEST_P(Zeilenpruefung_, SpaltenUndFehler)
{
    const PruefFall& f = GetParam();
    QStringList werte;
    for (const char* w : f.werte)
        werte << QString::fromUtf8(w);
    const Pruefzeile p = ZeilePruefen(werte, vorgaben(f.ohneKomma), kontext());
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(p.spalten[i], QString::fromUtf8(f.spalten[i])) << "Spalte " << i + 1;
}

// Errors 1 to 5 belong to the five columns in order, and several are joined as "2, 3". A value
// that cannot be used stays as it was read, so the clerk sees the original. Without a comma the
// quantity is divided by 100: 1250 gives 12,50, and 10000000 would give 100000, above the limit,
// so its text stays. In that mode 0,15 and -12,50 are errors for pay type 5 but not for 69,
// whereas with a comma -3,50 and 0,50 pass for 5. 1e999 overflows a double, and 1e308 fits one but
// no employee number.
const PruefFall kPruefungen[] = {
    {"Gut", {"12", "1", "2", "12", "12,50"}, false, {"0012 Muster Max", "01", "02", "05 Fahrtkosten", "12,50", ""}},
    {"DN0", {"0", "1", "2", "12", "1"}, false, {"0", "01", "02", "05 Fahrtkosten", "1,00", "1"}},
    {"DN10000", {"10000", "1", "2", "12", "1"}, false, {"10000", "01", "02", "05 Fahrtkosten", "1,00", "1"}},
    {"DNUnbekannt", {"77", "1", "2", "12", "1"}, false, {"77", "01", "02", "05 Fahrtkosten", "1,00", "1"}},
    {"DNAusgeschieden", {"13", "1", "2", "12", "1"}, false, {"13", "01", "02", "05 Fahrtkosten", "1,00", "1"}},
    {"DNUeberlauf", {"1e999", "1", "2", "12", "1"}, false, {"1e999", "01", "02", "05 Fahrtkosten", "1,00", "1"}},
    {"DNRiesig", {"1e308", "1", "2", "12", "1"}, false, {"1e308", "01", "02", "05 Fahrtkosten", "1,00", "1"}},
    {"Tag031", {"12", "031", "7", "12", "1"}, false, {"0012 Muster Max", "031", "07", "05 Fahrtkosten", "1,00", "2"}},
    {"Tag32UndLeer", {"12", "32", "", "12", "1"}, false, {"0012 Muster Max", "32", "", "05 Fahrtkosten", "1,00", "2, 3"}},
    {"Lohnart0", {"12", "1", "2", "0", "1"}, false, {"0012 Muster Max", "01", "02", "0", "1,00", "4"}},
    {"LohnartLeer", {"12", "1", "2", "", "1"}, false, {"0012 Muster Max", "01", "02", "", "1,00", "4"}},
    {"LohnartNichtZugeordnet", {"12", "1", "2", "99", "1"}, false, {"0012 Muster Max", "01", "02", "99", "1,00", "4"}},
    {"Lohnart30000", {"12", "1", "2", "30000", "1"}, false, {"0012 Muster Max", "01", "02", "30000", "1,00", "4"}},
    {"DNUndLohnartFalsch", {"0", "1", "2", "0", "1"}, false, {"0", "01", "02", "0", "1,00", "1, 4"}},
    {"OhneKomma1250", {"12", "1", "2", "12", "1250"}, true, {"0012 Muster Max", "01", "02", "05 Fahrtkosten", "12,50", ""}},
    {"OhneKomma15", {"12", "1", "2", "12", "15"}, true, {"0012 Muster Max", "01", "02", "05 Fahrtkosten", "0,15", "5"}},
    {"OhneKomma15Bei69", {"12", "1", "2", "69", "15"}, true, {"0012 Muster Max", "01", "02", "69 LA69", "0,15", ""}},
    {"OhneKommaMinus1250", {"12", "1", "2", "12", "-1250"}, true, {"0012 Muster Max", "01", "02", "05 Fahrtkosten", "-12,50", "5"}},
    {"OhneKommaMinus1250Bei69", {"12", "1", "2", "69", "-1250"}, true, {"0012 Muster Max", "01", "02", "69 LA69", "-12,50", ""}},
    {"OhneKomma10000000", {"12", "1", "2", "12", "10000000"}, true, {"0012 Muster Max", "01", "02", "05 Fahrtkosten", "10000000", "5"}},
    {"OhneKommaRiesigNegativBei69", {"12", "1", "2", "69", "-1e308"}, true, {"0012 Muster Max", "01", "02", "69 LA69", "-1e308", "5"}},
    {"Menge0", {"12", "1", "2", "12", "0"}, false, {"0012 Muster Max", "01", "02", "05 Fahrtkosten", "0", "5"}},
    {"MengeLeer", {"12", "1", "2", "12", ""}, false, {"0012 Muster Max", "01", "02", "05 Fahrtkosten", "", "5"}},
    {"MengeMinus3Komma5", {"12", "1", "2", "12", "-3,5"}, false, {"0012 Muster Max", "01", "02", "05 Fahrtkosten", "-3,50", ""}},
    {"Menge100000", {"12", "1", "2", "12", "100000"}, false, {"0012 Muster Max", "01", "02", "05 Fahrtkosten", "100000", "5"}},
    {"MengeNullKomma5", {"12", "1", "2", "12", "0,5"}, false, {"0012 Muster Max", "01", "02", "05 Fahrtkosten", "0,50", ""}},
};
INSTANTIATE_TEST_SUITE_P(Faelle, Zeilenpruefung_, ::testing::ValuesIn(kPruefungen),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- Settings

TEST(ZeitenimportVorgaben, BeispieltextGelesen)
{
    // Five column numbers, the info line flag and the flag for quantities without comma, closed by
    // #. Then follows one record per pay type, counted from 1: the foreign number, the settlement
    // letter, and # again.
    const Vorgaben v = VorgabenLesen(QStringLiteral("3+1+2+4+5+1+0+#12+J+#++#"));
    EXPECT_EQ(v.felder, (std::array<int, 5>{3, 1, 2, 4, 5}));
    EXPECT_TRUE(v.infozeile);
    EXPECT_FALSE(v.ohneKomma);
    EXPECT_EQ(v.fremdNr[1], 12);
    EXPECT_EQ(v.abr[1], QStringLiteral("J"));
    EXPECT_EQ(v.fremdNr[2], 0);
}

TEST(ZeitenimportVorgaben, OhneGespeicherteVorgabenBeideOptionenGesetzt)
{
    // A text too short to hold all settings is discarded as a whole: the 1, 2 and 3 of the second
    // case are not taken over, and the defaults apply.
    for (const char* t : {"", "1+2+3"}) {
        const Vorgaben v = VorgabenLesen(QString::fromUtf8(t));
        EXPECT_EQ(v, Vorgaben{}) << t;
        EXPECT_TRUE(v.infozeile && v.ohneKomma);
    }
}

TEST(ZeitenimportVorgaben, FremdnummerNullLeerOderUeber255IstKeineZuordnung)
{
    // The records belong to pay types 1 to 6 in turn. Only 255, the highest number allowed,
    // survives as an assignment.
    const Vorgaben v = VorgabenLesen(QStringLiteral("1+2+3+4+5+0+1+#0+J+#+N+#256+J+#30000+J+#255+N+#-3+J+#"));
    EXPECT_EQ(v.fremdNr[1], 0);
    // The letter goes along with the unusable number, so no settlement mark is left without an
    // assignment.
    EXPECT_EQ(v.abr[1], QString());
    EXPECT_EQ(v.fremdNr[2], 0);
    EXPECT_EQ(v.fremdNr[3], 0) << "256 wäre als Byte 0";
    EXPECT_EQ(v.fremdNr[4], 0);
    EXPECT_EQ(v.fremdNr[5], 255);
    EXPECT_EQ(v.abr[5], QStringLiteral("N"));
    EXPECT_EQ(v.fremdNr[6], 0);
}

TEST(ZeitenimportVorgaben, TextHinUndZurueck)
{
    Vorgaben v = vorgaben(false);
    v.infozeile = false;
    v.abr[60] = QStringLiteral("J");
    const QString text = VorgabenText(v);
    // The head, then four empty records for pay types 1 to 4, then that of 5. Unassigned pay types
    // must be written too, because a record is identified by its position alone.
    EXPECT_TRUE(text.startsWith(QStringLiteral("1+2+3+4+5+0+0+#++#++#++#++#12+N+#")));
    // One # closes the head and one closes each record, so 80 pay types are written.
    EXPECT_EQ(text.count(u'#'), 81);
    EXPECT_EQ(VorgabenLesen(text), v);
}

// Each row holds the text of the own pay type with its number in front, the foreign number and the
// settlement letter, as three strings. An empty message means that the settings may be saved.
struct SpeichernFall {
    const char* name;
    std::array<int, 5> felder;
    std::vector<std::array<const char*, 3>> zeilen;
    const char* meldung;
};
void PrintTo(const SpeichernFall& f, std::ostream* os) { *os << f.name; }
class EinstellungenPruefen_ : public ::testing::TestWithParam<SpeichernFall> {};

TEST_P(EinstellungenPruefen_, Meldung)
{
    const SpeichernFall& f = GetParam();
    std::vector<Zuordnungszeile> z;
    for (const auto& r : f.zeilen)
        z.push_back({QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2])});
    Vorgaben v;
    EXPECT_EQ(EinstellungenPruefen(f.felder, z, v), QString::fromUtf8(f.meldung));
}

// Columns are checked for repeats and gaps, the rows for a foreign number used twice. A letter
// without a foreign number is an error in `OhneZuordnung05`, where another row has one, but not in
// `KeineFremdnummerIstLeer`, where no row has. A row with both fields empty is simply unassigned.
const SpeichernFall kSpeichern[] = {
    {"Wiederholt", {1, 2, 2, 4, 5}, {}, "Sie haben Zuordnungen wiederholt!"},
    {"Null", {1, 2, 0, 4, 5}, {}, "Sie haben nicht oder nicht vollständig zugeordnet!"},
    {"FremdnummerDoppelt", {1, 2, 3, 4, 5}, {{"01  A", "12", "J"}, {"05  B", "12", "J"}}, "Sie haben Lohnart 12 mehrmals zugeordnet!"},
    {"OhneZuordnung05", {1, 2, 3, 4, 5}, {{"01  A", "3", "J"}, {"05  B", "", "J"}, {"07  C", "", ""}},
     "Sie haben zu Lohnart 05 keine Zuordnung eingegeben!"},
    {"KeineFremdnummerIstLeer", {1, 2, 3, 4, 5}, {{"01  A", "", "J"}, {"05  B", "", ""}}, ""},
    {"Vollstaendig", {5, 4, 3, 2, 1}, {{"01  A", "3", "J"}, {"60  Normalstunden", "1", "N"}}, ""},
};
INSTANTIATE_TEST_SUITE_P(Faelle, EinstellungenPruefen_, ::testing::ValuesIn(kSpeichern),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- Rows

TEST(ZeitenimportZeilen, AnspruchsjahrAbrechnungUndFehlerhafteZeilen)
{
    Vorgaben v = vorgaben(false);
    v.fremdNr[73] = 73;
    const Pruefkontext k = kontext();
    std::vector<Pruefzeile> p;
    // The fourth value is the number used in the file: 73 stays 73, 1 becomes 60 and 12 becomes 5.
    // The last line fails on employee 0; as it stands at the end, the indexes of the rows below
    // match those of the lines.
    for (const auto& w : std::vector<QStringList>{{"12", "10", "10", "73", "1"},
                                                  {"12", "15", "15", "73", "1"},
                                                  {"12", "10", "10", "1", "8"},
                                                  {"12", "10", "10", "12", "2,5"},
                                                  {"0", "10", "10", "12", "2,5"}})
        p.push_back(ZeilePruefen(w, v, k));
    // The work year turns on 15 May, inside the import month: day 10 still belongs to 2009 and day
    // 15 already to 2010. The other options are all 1, so reading a neighbouring position would
    // give the calendar year and fail the first row.
    DNAngaben a;
    a.eintritt = QDate(2005, 5, 15);
    a.einstellungen = QString(80, u'1');
    a.einstellungen[70] = u'0';  // character 71: vacation by working year
    a.betrieb = 2;
    a.beschaeftigungNummer = 3;
    // The 0 before the callback is the firm chosen for the import and means the whole company, so
    // firm and employment number come from the employee's data.
    const auto rows = ZeilenBilden(p, v, 2010, 5, 0, [&](int) { return a; });
    ASSERT_EQ(rows.size(), 4u) << "die fehlerhafte Zeile ergibt keinen Satz";
    EXPECT_EQ(rows[0].jahrAnsprueche, 2009);
    EXPECT_EQ(rows[1].jahrAnsprueche, 2010);
    EXPECT_EQ(rows[2].lohnart, 60);
    EXPECT_EQ(rows[2].jahrAnsprueche, 0);
    EXPECT_EQ(rows[3].abrechnung, 1) << "Abr. N";
    EXPECT_EQ(rows[2].abrechnung, 0);
    EXPECT_EQ(rows[3].menge, 2.5);
    EXPECT_EQ(rows[0].betrieb, 2) << "gesamtes Unternehmen: der Betrieb des DN";
    EXPECT_EQ(rows[0].beschaeftigungNummer, 3);
    EXPECT_EQ(rows[0].kostentraeger, 0);
    // A month outside 1 to 12 gives no rows at all and throws nothing, unlike
    // `Zeitenerfassung::ZeileSpeichern`, which refuses such a row with an exception.
    EXPECT_TRUE(ZeilenBilden(p, v, 2010, 13, 0, [&](int) { return a; }).empty()) << "Monat 13";
    EXPECT_TRUE(ZeilenBilden(p, v, 2010, 0, 0, [&](int) { return a; }).empty());
}

// ---- The employee index: leavers and other firms' employees are refused

class ZeitenimportIndexTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // The index lives in global arrays that outlast a test; without this, employees left by an
        // earlier one could be found here.
        basStammdaten::IndexLeeren();
        anlegen(12, 1, QDate(2005, 1, 1), {});
        anlegen(13, 1, QDate(2005, 1, 1), QDate(2010, 1, 31));
        anlegen(14, 2, QDate(2005, 1, 1), {});
        anlegen(15, 1, QDate(2010, 4, 1), {});
    }
    static void anlegen(int n, int betrieb, QDate ein, QDate aus)
    {
        gDNZuname[n] = QStringLiteral("Muster");
        gDNVorname[n] = QStringLiteral("Max");
        gDNBetrieb[n] = uint8_t(betrieb);
        gDNBeschaeftigungsart[n] = 1;
        // Dates are kept as 16-bit numbers, and an exit of 0 means none. The casts narrow without
        // a check, so the dates used must fit that range.
        gDNEintritt[n] = int16_t(basSubAllg::DatumAlsZahl(ein));
        gDNAustritt[n] = aus.isValid() ? int16_t(basSubAllg::DatumAlsZahl(aus)) : int16_t(0);
    }
};

TEST_F(ZeitenimportIndexTest, Fehler1AuchFuerAusgeschiedeneUndAndereBetriebe)
{
    Zeitenerfassung::Lohnartnamen namen{};
    // Year, month and firm of the import. Employee 13 left in January, 14 belongs to firm 2 and 15
    // starts in April, so each one fails for a single reason; with firm 0 in place of 1, employee
    // 14 is admitted.
    const Pruefkontext k = IndexKontext(2010, 3, 1, namen);
    EXPECT_EQ(k.dnText(12), QStringLiteral("0012 Muster Max"));
    EXPECT_TRUE(k.dnZulaessig(12));
    EXPECT_FALSE(k.dnZulaessig(13)) << "im Jänner ausgeschieden";
    EXPECT_FALSE(k.dnZulaessig(14)) << "anderer Betrieb";
    EXPECT_FALSE(k.dnZulaessig(15)) << "erst im April eingetreten";
    EXPECT_TRUE(IndexKontext(2010, 3, 0, namen).dnZulaessig(14)) << "gesamtes Unternehmen";
    EXPECT_EQ(k.dnText(16), QString());
    // Employee 13 has a name in the index but is not admitted. The line gets the same error 1 as
    // for an unknown number.
    const Pruefzeile p = ZeilePruefen({"13", "1", "1", "12", "1"}, vorgaben(false), k);
    EXPECT_EQ(p.spalten[5], QStringLiteral("1"));
}

// ---- Reading a file

class ZeitenimportDateiTest : public orvtest::OrvTest {};

TEST_F(ZeitenimportDateiTest, FehlendeUndZuGrosseDatei)
{
    // Caught by hand rather than with EXPECT_THROW, because the text of the message is compared
    // too. FAIL covers the case that nothing is thrown.
    try {
        // The file to import is the clerk's, exported by another program: outside the working directory.
        DateiLesen(aussen(QStringLiteral("fehlt.txt")));
        FAIL();
    } catch (const OrvMeldung& m) {
        EXPECT_EQ(m.text(), kNichtVorhanden);
    }
    const QString gross = aussen(QStringLiteral("gross.txt"));
    {
        QFile f(gross);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Sets the length without writing the content: one byte above the limit is the smallest
        // file that must be refused.
        ASSERT_TRUE(f.resize(kHoechsteDateigroesse + 1));
    }
    try {
        DateiLesen(gross);
        FAIL();
    } catch (const OrvMeldung& m) {
        EXPECT_EQ(m.text(), kZuGross);
    }
}

// ---- Fuzzing: generated and mutated files never crash, never throw, never give a faulty row

QByteArray erzeugen(std::mt19937& rng, int art)
{
    // Gives 0 to n - 1, and n must not be 0. The plain remainder is used because the sequence of
    // `mt19937` is fixed by the standard while the results of the library's distributions are not,
    // so each platform gets the same files.
    auto zahl = [&](int n) { return int(rng() % unsigned(n)); };
    const QByteArray gut = "12;1;2;12;1250\r\n12;3;4;69;-15\r\n";
    // Kinds 0 to 8 are special shapes, and 9 to 11 fall to the default, so three runs in twelve
    // mutate a good file.
    switch (art % 12) {
    case 0: {
        QByteArray b(zahl(2000), '\0');
        for (char& c : b)
            c = char(rng());
        return b;
    }
    case 1: {
        static const char mitNullen[] = "12;1;2;12;1250\0\0;;;\r\n\0;1;2;3;4;5;6\r\n";
        // The length is passed explicitly, less the closing zero, since the text contains zero
        // bytes and would otherwise end at the first one.
        return QByteArray(mitNullen, sizeof mitNullen - 1);
    }
    case 2: return QByteArray(50000, ';');
    case 3: return "12;1;2;12;" + QByteArray(200000, '9');
    case 4: {
        QByteArray z;
        for (int i = 0; i < 10000; ++i)
            z += "1;";
        return z + "\r\n" + z + "\r\n";
    }
    // Numbers that fit a double but no integer, then lone signs and lone points where numbers are
    // expected.
    case 5: return "1e308;1e308;1e308;1e308;1e308\r\n-;-;-;-;-;\r\n.;.;.;.;.\r\n";
    case 6: return "\xEF\xBB\xBF" + gut;
    case 7: return "12\t1\t2\t12\t1250";  // no line end
    // Negative zero, a value next to the smallest a double can hold, a number too long for 64
    // bits, and one beyond the range of a double.
    case 8: return "-1e308;-0;.5;12;1e-320\r\n99999999999999999999;31;031;-30000;1e999\r\n";
    default: {
        QByteArray b = gut + gut;
        // One to eight edits. Each removes one byte at most and the text starts with 62, so it
        // never becomes empty and `zahl` never gets a 0.
        for (int i = zahl(8); i >= 0; --i) {
            const int stelle = zahl(int(b.size()));
            switch (zahl(3)) {
            case 0: b[stelle] = char(rng()); break;
            case 1: b.insert(stelle, ";;"); break;
            default: b.remove(stelle, 1); break;
            }
        }
        return b;
    }
    }
}

TEST(ZeitenimportFuzz, GenerierteDateienOhneAbsturzUndOhneSatzAusFehlerhafterZeile)
{
    // A fixed seed makes the runs repeatable. The generator carries on from run to run, so a
    // change to one kind of file alters the bytes of all random files after it.
    std::mt19937 rng(20261213);
    Vorgaben v = vorgaben(true);
    // The foreign number 1 now stands for both 12 and 60. `EinstellungenPruefen` refuses such a
    // doubled number, but the line check has to cope with it all the same.
    v.fremdNr[12] = 1;
    for (int lauf = 0; lauf < 400; ++lauf) {
        const QByteArray datei = erzeugen(rng, lauf);
        // Both options follow from the run number, as the kind of file does, so the number in a
        // failure message also tells the settings.
        v.ohneKomma = lauf % 2 == 0;
        v.infozeile = lauf % 3 == 0;
        // A failed ASSERT returns from the function around it. Inside this lambda it ends one run
        // only, and the loop goes on with the next file.
        auto pruefen = [&]() {
            const QStringList z = ZeilenAusBytes(datei);
            const auto t = TrennzeichenErmitteln(z);
            if (!t)
                return;
            ASSERT_GE(t->felder, 5);
            ASSERT_LE(t->felder, kHoechsteFelderzahl);
            const Rohdaten r = Aufteilen(z, *t, v.infozeile);
            std::vector<Pruefzeile> p;
            size_t gute = 0;
            for (const QStringList& w : r.zeilen) {
                // Holds for any input, however ragged its lines: `Aufteilen` pads and cuts each
                // one to the same width.
                ASSERT_EQ(w.size(), r.felder);
                p.push_back(ZeilePruefen(w, v, kontext()));
                gute += p.back().fehlerhaft() ? 0 : 1;
            }
            const auto rows = ZeilenBilden(p, v, 2010, 3, 1, [](int) { return DNAngaben{}; });
            // Exactly one row per good line: a faulty line gives none, and a good one is not lost.
            ASSERT_EQ(rows.size(), gute) << "Lauf " << lauf;
            for (const auto& row : rows) {
                // 12 is the only employee that `kontext()` admits, so any other number here would
                // come from a line that should have failed.
                EXPECT_EQ(row.dnNummer, 12);
                EXPECT_TRUE(row.vonTag >= 1 && row.vonTag <= 31 && row.bisTag >= 1 && row.bisTag <= 31);
                // The limits of the quantity check: five digits before the comma, and 0 counts as
                // an error.
                EXPECT_TRUE(std::abs(row.menge) <= 99999.99 && row.menge != 0);
            }
        };
        try {
            pruefen();
        } catch (...) {
            ADD_FAILURE() << "Ausnahme in Lauf " << lauf;
        }
    }
}

TEST(ZeitenimportFuzz, VorgabentextBeliebig)
{
    std::mt19937 rng(4711);
    // Mostly the characters that the settings text is made of, so that many random texts get past
    // the head and reach the records; the rest are strangers to the format.
    const QString alphabet = QStringLiteral("0123456789+#-.eJN xä\t");
    for (int lauf = 0; lauf < 500; ++lauf) {
        QString t;
        const int laenge = int(rng() % 600);
        for (int i = 0; i < laenge; ++i)
            t += alphabet[int(rng() % unsigned(alphabet.size()))];
        // Declared outside the macro, which runs its statement in a block of its own; a variable
        // declared there would be gone before the checks below.
        Vorgaben v;
        ASSERT_NO_THROW(v = VorgabenLesen(t)) << "Lauf " << lauf;
        // Pay types count from 1; entry 0 belongs to none.
        for (int k = 1; k <= kLohnarten; ++k)
            ASSERT_TRUE(v.fremdNr[size_t(k)] >= 0 && v.fremdNr[size_t(k)] <= 255);
        for (int f : v.felder)
            ASSERT_TRUE(f >= 0 && f <= 99);
        // The random text itself need not come back, as unusable parts are dropped on reading.
        // What has been read once must survive writing and reading unchanged.
        EXPECT_EQ(VorgabenLesen(VorgabenText(v)), v) << "Lauf " << lauf;
    }
}

// ---- The take-over

class ZeitenimportDatenbankTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
    // Spreads the rows over employees 1 to 50 in turn: with 20 rows each of the first 20 has one,
    // with 6000 each has 120. Within this fixture the name hides the helper of the same name that
    // splits a text into lines. The employment number keeps its default.
    static std::vector<Zeitenerfassung::Zeile> zeilen(int n)
    {
        std::vector<Zeitenerfassung::Zeile> z(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            z[size_t(i)].jahr = 2010;
            z[size_t(i)].monat = 3;
            z[size_t(i)].dnNummer = 1 + i % 50;
            z[size_t(i)].betrieb = 1;
            z[size_t(i)].lohnart = 60;
            z[size_t(i)].vonTag = 1;
            z[size_t(i)].bisTag = 1;
            z[size_t(i)].menge = 8;
        }
        return z;
    }
    int anzahl()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Zeiten\"")).toInt();
    }
};

TEST_F(ZeitenimportDatenbankTest, AlleZeilenInEinerTransaktion)
{
    const int vorher = anzahl();
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(Uebernehmen(db, zeilen(20)), 20);
    // Compared with the count before and read through a `Datenbank` of its own, not the one that
    // wrote the rows.
    EXPECT_EQ(anzahl(), vorher + 20);
    // Employee 1 gets only the row with index 0, as the next one for him would be index 50.
    // Employment 0 is asked for because the rows carry no employment number.
    const auto gelesen = Zeitenerfassung::MonatEinlesen(db, 1, 0, 2010, 3);
    ASSERT_EQ(gelesen.size(), 1u);
}

TEST_F(ZeitenimportDatenbankTest, FehlerBeimFuenftausendstenSatzLaesstZeitenUnveraendert)
{
    const int vorher = anzahl();
    {
        Datenbank db(gVerbindungOrdnerDB);
        // A TEMP trigger exists for this connection only, so the take-over must use the same `db`,
        // and nothing of it is left afterwards. It fires before an insert once 4999 new rows are
        // in the table, that is on the 5000th; the count sees the rows of the running transaction.
        // The 4999 rows before it must then disappear as well.
        db.ausfuehren(QStringLiteral("CREATE TEMP TRIGGER fehler5000 BEFORE INSERT ON \"Zeiten\" "
                                     "WHEN (SELECT COUNT(*) FROM \"Zeiten\") >= %1 BEGIN SELECT RAISE(ABORT, 'Haken'); END")
                          .arg(vorher + 4999));
        EXPECT_ANY_THROW(Uebernehmen(db, zeilen(6000)));
    }
    EXPECT_EQ(anzahl(), vorher);
}

TEST_F(ZeitenimportDatenbankTest, VorgabentextGespeichertUndGelesen)
{
    Datenbank db(gVerbindungOrdnerDB);
    const QString text = VorgabenText(vorgaben(true));
    VorgabenTextSchreiben(db, text);
    // Checked once as text and once as settings: the first shows that the database returns the
    // text unaltered, the second that the settings survive the whole way.
    EXPECT_EQ(VorgabenTextLesen(db), text);
    EXPECT_EQ(VorgabenLesen(VorgabenTextLesen(db)), vorgaben(true));
}

} // namespace

// A file under the size limit whose many fields multiply with many short lines: refused as too
// large before its values are split, while a file just inside the bound is split whole.
TEST(ZeitenimportGrenze, VieleFelderMalVieleZeilenIstZuGross)
{
    // The two equal head lines make the file count as one with `felder` fields, although each line
    // after them has just five values. Those have 11 characters, enough not to be dropped as short
    // lines.
    const auto datei = [](int felder, int zeilen) {
        QByteArray kopf;
        for (int f = 1; f <= felder; ++f)
            kopf += QByteArray::number(f) + (f < felder ? ";" : "\r\n");
        QByteArray bytes = kopf + kopf;
        for (int i = 0; i < zeilen; ++i)
            bytes += "12;1;1;10;8\r\n";
        return bytes;
    };
    // About 132 kB of text, but every line is padded to 255 values: 10002 lines would make some
    // 2.5 million strings. The limit on the file size alone does not catch that.
    const QStringList gross = ZeilenAusBytes(datei(255, 10000));
    const auto t = TrennzeichenErmitteln(gross);
    ASSERT_TRUE(t.has_value());
    ASSERT_EQ(t->felder, 255);
    try {
        (void)Aufteilen(gross, *t, true);
        ADD_FAILURE() << "nicht abgelehnt";
    } catch (const OrvMeldung& m) {
        EXPECT_EQ(m.text(), kZuGross);
    }

    // The 2 leaves room for the two head lines, so that all lines times 255 fields stay within the
    // bound.
    const int zeilen = int(kHoechsteWertezahl / 255) - 2;
    const QStringList grenze = ZeilenAusBytes(datei(255, zeilen));
    const Rohdaten r = Aufteilen(grenze, *TrennzeichenErmitteln(grenze), true);
    // The first head line becomes the titles, while the second counts as a row of data, hence one
    // more than the lines asked for.
    EXPECT_EQ(r.zeilen.size(), size_t(zeilen + 1));
}
