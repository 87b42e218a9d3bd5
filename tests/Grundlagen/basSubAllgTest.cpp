/*
 * Pins down exact results of shared helpers: rounding and cents, packed day numbers, the
 * new-business period, LIKE patterns, form controls and fixed-width fields. Tables pair an input
 * with its expected value, and the loops stream the input into the failure message. Helpers that
 * read the accounting period or the firm from global variables run on the fixture
 * basSubAllgKontext, where a test writes the globals and then calls the helper. Halves go two
 * ways: KaufmaennischRunden lifts them towards plus infinity, while cents, day numbers and whole
 * currency units go to the even neighbour.
 */
#include "OrvTest.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "platform/vb.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>

using namespace basSubAllg;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
} // namespace

// Fixture for helpers that take their input from globals instead of parameters. It starts in the
// accounting month March 2010, and a test changes only the globals its case depends on.
class basSubAllgKontext : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        // The base class goes first, so nothing it sets up can overwrite the accounting month
        // chosen here.
        OrvTest::SetUp();
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
    }
};

TEST(basSubAllgRunden, CommercialRoundingAndCents)
{
    // The call also changes the variable it is given: -2.345 comes back 0.00005 higher as
    // -2.34495. The same shift decides the half, since -2.34495 lies nearer to -2.34 than to
    // -2.35.
    double w = -2.345;
    EXPECT_EQ(KaufmaennischRunden(w), -2.34);
    EXPECT_DOUBLE_EQ(w, -2.34495);
    EXPECT_NE(w, -2.345);
    // Zero is left without the shift, so the variable still compares equal to 0 afterwards.
    w = 0;
    EXPECT_EQ(KaufmaennischRunden(w), 0.0);
    EXPECT_EQ(w, 0.0);
    struct Fall { double wert; double erwartet; };
    // Halves rise whatever the sign: 2.345 gives 2.35, but -2.355 gives -2.35 and -0.005 gives 0.
    // 1.005 is stored slightly below the half in binary and must still reach 1.01; -1.006 is past
    // the half and goes down to -1.01.
    const Fall faelle[] = {{2.345, 2.35}, {-2.355, -2.35}, {-0.005, 0.0}, {1.005, 1.01}, {-1.006, -1.01}};
    for (const auto& f : faelle)
        EXPECT_EQ(KaufmaennischRunden(f.wert), f.erwartet) << f.wert;

    struct Cent { double wert; int32_t cent; };
    // Halves go to the even cent: 12.5 becomes 12, 13.5 becomes 14 and 37.5 becomes 38. The last
    // two amounts are the largest and the smallest whose cents still fit into 32 bits.
    const Cent cents[] = {{0.125, 12}, {0.135, 14}, {0.375, 38}, {-0.125, -12}, {0, 0},
                          {12.34, 1234}, {21474836.47, 2147483647}, {-21474836.48, -2147483647 - 1}};
    for (const auto& f : cents)
        EXPECT_EQ(BetragInCent(f.wert), f.cent) << f.wert;
    // One cent more than the largest amount makes 2147483648, which a signed 32-bit number cannot
    // hold; the call throws instead of wrapping round to a negative amount.
    EXPECT_THROW(BetragInCent(21474836.48), vb::Ueberlauf);

    EXPECT_EQ(ZahlFormatieren(0), "0,00");
    EXPECT_EQ(ZahlFormatieren(-1234.5), "-1.234,50");
    // An amount that rounds to nothing prints like a true zero, with both decimals.
    EXPECT_EQ(ZahlFormatieren(0.004), "0,00");
}

// Whole cents of a sum in 64 bits, from the allowance limit past the 32-bit cents up to the
// largest month a folder of 9,999 employees can store (each employee's month at most the 32-bit
// cents of one amount, 21.474.836,47). BetragInCent, the cents of one amount, gives the same up
// to 21.474.836,47 and overflows beyond.
struct SummenCentFall {
    const char* name;
    double summe;
    int64_t cent;
};
// GoogleTest finds this overload by argument lookup and prints the case name; without it a failing
// parameter would be shown as raw bytes.
void PrintTo(const SummenCentFall& f, std::ostream* os) { *os << f.name; }

class SummeInCentTest : public ::testing::TestWithParam<SummenCentFall> {};

TEST_P(SummeInCentTest, GanzeCentIn64Bit)
{
    const SummenCentFall& f = GetParam();
    EXPECT_EQ(SummeInCent(f.summe), f.cent);
    // The expected cents choose the branch, so a new row in the table needs no extra flag.
    // 2147483647 must come out alike from both functions; 2147483648 and -2147483649 must make the
    // 32-bit function throw.
    if (f.cent >= INT32_MIN && f.cent <= INT32_MAX) {
        EXPECT_EQ(BetragInCent(f.summe), f.cent);
    } else {
        EXPECT_THROW(BetragInCent(f.summe), vb::Ueberlauf);
    }
}

// The last argument turns the name of each case into part of the test name, so names must be
// unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Faelle, SummeInCentTest,
    ::testing::Values(
        SummenCentFall{"Null", 0, 0},
        // 1460.0000000000002 in binary fractions is the limit itself
        SummenCentFall{"DreiBasenGenau1460", 352.23 + 746.07 + 361.70, 146000},
        SummenCentFall{"EinCentUeber1460", 1460.01, 146001},
        SummenCentFall{"HalberCentZurGeraden", 0.125, 12},
        SummenCentFall{"Hoechste32BitCent", 21474836.47, 2147483647},
        SummenCentFall{"ErsterCentUeber32Bit", 21474836.48, 2147483648LL},
        SummenCentFall{"ErsterCentUnter32BitNegativ", -21474836.49, -2147483649LL},
        // 5,000 employees in a month with a special payment
        SummenCentFall{"Sonderzahlungsmonat5000", 28950000.00, 2895000000LL},
        SummenCentFall{"Sonderzahlungsmonat5000UndEinCent", 28950000.01, 2895000001LL},
        // halves to the even cent beyond 32 bits as below
        SummenCentFall{"HalberCentUeber32BitAbZurGeraden", 28950000.005, 2895000000LL},
        SummenCentFall{"HalberCentUeber32BitAufZurGeraden", 28950000.015, 2895000002LL},
        // 9,999 employees at 21.474.836,47 each
        SummenCentFall{"GroessterMonat9999", 214726889863.53, 21472688986353LL},
        SummenCentFall{"GroessterMonat9999Negativ", -214726889863.53, -21472688986353LL}),
    [](const ::testing::TestParamInfo<SummenCentFall>& i) { return std::string(i.param.name); });

TEST(basSubAllgDatum, PackedDayNumbers)
{
    struct Fall { QDate datum; int16_t zahl; };
    // The packed number counts days from 30.12.1899 and folds them into 16 bits. Up to day 30000
    // it is the negated count, so 18.02.1982 gives -30000; after that 30000 is subtracted, so
    // 19.02.1982, day 30001, gives 1, and 01.01.2010, day 40179, gives 10179.
    const Fall faelle[] = {
        {QDate(1982, 2, 19), 1},      {QDate(1982, 2, 18), -30000}, {QDate(1899, 12, 31), -1},
        {QDate(2010, 1, 1), 10179},   {QDate(), 0},                {QDate(2071, 11, 5), 32767},
        {QDate(1899, 12, 30), 0},     {QDate(1950, 6, 1), -18415},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(DatumAlsZahl(f.datum), f.zahl) << f.datum.toString().toStdString();
        // 0 stands both for no date and for 30.12.1899, so it cannot be turned back into the date
        // it came from and is left out of the round trip.
        if (f.zahl != 0) {
            EXPECT_EQ(ZahlAlsDatum(double(f.zahl)), f.datum) << f.zahl;
        }
    }
    // This day would pack to 32768, one above the 16-bit maximum that the day before it reaches.
    EXPECT_THROW(DatumAlsZahl(QDate(2071, 11, 6)), vb::Ueberlauf);
    EXPECT_EQ(DatumAlsZahl(QDate(1899, 12, 29)), 0);  // before the count: no date, not +1
    // the serial form is rounded to a whole day, halves to even
    EXPECT_EQ(DatumAlsZahl(40178.5), 10178);
    // Rounding comes before packing: 40179.5 goes to the even day 40180 and then to 10180, while
    // 40178.5 above stays at 40178.
    EXPECT_EQ(DatumAlsZahl(40179.5), 10180);
    EXPECT_EQ(DatumAlsZahl(40179.6), 10180);
    EXPECT_EQ(DatumAlsZahl(-5.0), 0);

    EXPECT_EQ(ZahlAlsDatum(U("10179")), QDate(2010, 1, 1));
    // Leading blanks are skipped and reading stops at the first character that cannot belong to
    // the number, so this text counts as -30000. Text without a number at its start counts as 0
    // and gives no date.
    EXPECT_EQ(ZahlAlsDatum(U(" -30000#x")), QDate(1982, 2, 18));
    EXPECT_EQ(ZahlAlsDatum(U("")), QDate());
    EXPECT_EQ(ZahlAlsDatum(U("abc")), QDate());
    EXPECT_EQ(ZahlAlsDatum(U("0")), QDate());
    EXPECT_EQ(ZahlAlsDatum(U("10179.5")), QDate(2010, 1, 2));  // halves to even
    EXPECT_EQ(ZahlAlsDatum(U("10178.5")), QDate(2009, 12, 31));
    EXPECT_EQ(ZahlAlsDatum(QVariant(10179)), QDate(2010, 1, 1));
    EXPECT_EQ(ZahlAlsDatum("10179"), QDate(2010, 1, 1));
    EXPECT_EQ(ZahlAlsDatum(QVariant()), QDate());
    EXPECT_THROW(ZahlAlsDatum(U("99999999")), vb::Ueberlauf);
    EXPECT_EQ(ZahlAlsDatumstext(U("10179")), "01.01.2010");
    // As a text, 0 becomes the first day of the count, whereas ZahlAlsDatum above gives no date
    // for the text "0".
    EXPECT_EQ(ZahlAlsDatumstext(0.0), "30.12.1899");
    EXPECT_EQ(ZahlAlsDatumstext(-1.0), "31.12.1899");
}

TEST(basSubAllgDatum, DaysOfMonth)
{
    struct Fall { int jahr, monat, tage; };
    // 2000 is a leap year because it divides by 400, 1900 is not. The months 13 and 0 do not exist
    // and give 31 instead of an error.
    const Fall faelle[] = {{2010, 2, 28}, {2008, 2, 29}, {2000, 2, 29}, {1900, 2, 28}, {2010, 12, 31},
                           {2010, 4, 30}, {2010, 13, 31}, {2010, 0, 31}};
    for (const auto& f : faelle)
        EXPECT_EQ(TageImMonat(static_cast<int16_t>(f.jahr), f.monat), f.tage) << f.jahr << "/" << f.monat;
    EXPECT_EQ(MonatstageVonDatum(QDate(2010, 2, 14)), 28);
    EXPECT_EQ(MonatstageVonDatum(QDate(2008, 2, 1)), 29);
    // A null date has no month and gives 31, the same answer as month 0 in the table.
    EXPECT_EQ(MonatstageVonDatum(QDate()), 31);
}

TEST_F(basSubAllgKontext, NewBusinessPeriod)
{
    gNeugruendungVonMonat = 3;
    gNeugruendungVonJahr = 2010;
    gNeugruendungBisMonat = 5;
    gNeugruendungBisJahr = 2010;
    struct Fall { int monat; int16_t erwartet; };
    // Both ends belong to the period: March and May give -1, while February and June, one month
    // outside, give 0.
    const Fall faelle[] = {{2, 0}, {3, -1}, {4, -1}, {5, -1}, {6, 0}};
    for (const auto& f : faelle) {
        gAbrechnungsmonat = static_cast<int16_t>(f.monat);
        // A value the function never sets; if it returned without writing its result, the 7 would
        // remain and the comparison would fail.
        gBetriebsneugruendung = 7;
        NeugruendungPruefen();
        EXPECT_EQ(gBetriebsneugruendung, f.erwartet) << f.monat;
    }
    // across a year end
    gNeugruendungVonMonat = 11;
    gNeugruendungVonJahr = 2009;
    gNeugruendungBisMonat = 2;
    gNeugruendungBisJahr = 2010;
    gAbrechnungsmonat = 1;
    NeugruendungPruefen();
    EXPECT_EQ(gBetriebsneugruendung, -1);
    gAbrechnungsmonat = 3;
    NeugruendungPruefen();
    EXPECT_EQ(gBetriebsneugruendung, 0);
    // no period entered: start and end lie in December 1999, before every accounting year
    gNeugruendungVonMonat = gNeugruendungBisMonat = 0;
    gNeugruendungVonJahr = gNeugruendungBisJahr = 0;
    for (int jahr : {2001, 2010}) {
        gAbrechnungsjahr = static_cast<int16_t>(jahr);
        // December is also the month of the empty period, so only the year keeps these accounting
        // months outside it.
        gAbrechnungsmonat = 12;
        NeugruendungPruefen();
        EXPECT_EQ(gBetriebsneugruendung, 0) << jahr;
    }
}

TEST_F(basSubAllgKontext, ContextResetClearsTheNewBusinessValues)
{
    // Values other than 0 are written first, so that the zeros checked below can only come from
    // the reset.
    gNeugruendungVonMonat = 3;
    gNeugruendungBisJahr = 2010;
    gBetriebsneugruendung = -1;
    KontextZuruecksetzen();
    EXPECT_EQ(gNeugruendungVonMonat, 0);
    EXPECT_EQ(gNeugruendungBisJahr, 0);
    EXPECT_EQ(gBetriebsneugruendung, 0);
}

TEST_F(basSubAllgKontext, FirmIndex)
{
    gBetrieb = 0;
    // Firm 0 shares index 21 with firm 21; other numbers, such as 5, are their own index.
    EXPECT_EQ(BetriebIndex(), 21);
    gBetrieb = 5;
    EXPECT_EQ(BetriebIndex(), 5);
    gBetrieb = 21;
    EXPECT_EQ(BetriebIndex(), 21);
}

TEST(basSubAllgTexte, QuotesAndLikePattern)
{
    EXPECT_EQ(InAnfuehrungszeichen(U("a\"b")), U("\"a\"b\""));
    struct Fall { const char* text; bool vorne, hinten; const char* muster; };
    // A backslash goes before _, % and the backslash itself, while apostrophes, brackets and
    // quotes stay as they are. The two flags add a bare % in front or behind: 100% with both
    // becomes %100\%%. An empty text with both flags gives %%, which matches any text.
    const Fall faelle[] = {
        {"O'Brien-Ltd_1", false, true, "O'Brien-Ltd\\_1%"}, {"100%", true, true, "%100\\%%"},
        {"a\\b", false, false, "a\\\\b"},                    {"[x]\"", true, false, "%[x]\""},
        {"", true, true, "%%"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(LikeMuster(U(f.text), f.vorne, f.hinten), U(f.muster)) << f.text;
    // The clause begins with a blank, so it can be appended directly after the placeholder of a
    // LIKE condition.
    EXPECT_EQ(LikeEscapeKlausel(), " ESCAPE '\\'");
}

TEST(basSubAllgTexte, LikePatternMatchesLiterallyWhenBound)
{
    // the pattern is bound to "LIKE ? ESCAPE '\'": quotes, wildcards and brackets of the text are
    // matched as themselves, so no text can change the statement or widen the search
    const QString verbindung = QStringLiteral("likemuster");
    {
        // The inner block ends the life of the database handle and its queries before
        // removeDatabase runs; Qt warns and leaves them unusable if a connection is removed while
        // still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (name TEXT)")));
        // Some rows are decoys: O'Brien-LtdX1 would be found if _ acted as a wildcard, and 500
        // Rabatt if the % of 50% did.
        for (const char* n : {"O'Brien-Ltd_1", "O'Brien-LtdX1", "O'Brien-Ltd_12", "50% Rabatt", "500 Rabatt",
                              "a\\b", "[x] y", "x", "Bob' OR '1'='1"}) {
            q.prepare(QStringLiteral("INSERT INTO t VALUES (?)"));
            q.addBindValue(U(n));
            ASSERT_TRUE(q.exec());
        }
        // Runs a pattern the way the helpers are meant to be combined, as a bound value with the
        // escape clause behind the placeholder. The order by name makes the result comparable as a
        // list. EXPECT is used because ASSERT cannot leave a function that returns a value.
        auto treffer = [&](const QString& muster) {
            QSqlQuery s(db);
            s.prepare(QStringLiteral("SELECT name FROM t WHERE name LIKE ?") + LikeEscapeKlausel() +
                      QStringLiteral(" ORDER BY name"));
            s.addBindValue(muster);
            EXPECT_TRUE(s.exec());
            QStringList namen;
            while (s.next())
                namen << s.value(0).toString();
            return namen;
        };
        EXPECT_EQ(treffer(LikeMuster(U("O'Brien-Ltd_1"), false, false)), QStringList{U("O'Brien-Ltd_1")});
        EXPECT_EQ(treffer(LikeMuster(U("O'Brien-Ltd_1"), false, true)),
                  QStringList({U("O'Brien-Ltd_1"), U("O'Brien-Ltd_12")}));
        EXPECT_EQ(treffer(LikeMuster(U("50%"), false, true)), QStringList{U("50% Rabatt")});
        EXPECT_EQ(treffer(LikeMuster(U("a\\b"), false, false)), QStringList{U("a\\b")});
        EXPECT_EQ(treffer(LikeMuster(U("[x]"), false, true)), QStringList{U("[x] y")});
        // The text looks like SQL but is only data: with % in front it finds the one row ending in
        // it, not the whole table.
        EXPECT_EQ(treffer(LikeMuster(U("' OR '1'='1"), true, false)), QStringList{U("Bob' OR '1'='1")});
        EXPECT_EQ(treffer(LikeMuster(U("rabatt"), true, false)).size(), 2);  // case as the database compares
    }
    QSqlDatabase::removeDatabase(verbindung);
}

TEST(basSubAllgSteuerelemente, ComboByItemData)
{
    QComboBox combo;
    combo.addItem(U("a"), 10);
    combo.addItem(U("b"), 20);
    combo.addItem(U("c"), 20);
    combo.addItem(U("d"), QVariant());
    // Two entries carry 20 and the first one wins. A value that is not found, such as 99 below,
    // leaves the selection where it was.
    ComboAufItemData(&combo, 20);
    EXPECT_EQ(combo.currentIndex(), 1);
    ComboAufItemData(&combo, 99);
    EXPECT_EQ(combo.currentIndex(), 1);
    ComboAufItemData(&combo, 10);
    EXPECT_EQ(combo.currentIndex(), 0);
    // The null data of entry d would convert to 0, so a plain integer comparison would wrongly
    // select it at index 3.
    ComboAufItemData(&combo, 0);  // an entry without data is not 0
    EXPECT_EQ(combo.currentIndex(), 0);
    ComboAufItemData(nullptr, 1);
}

TEST(basSubAllgSteuerelemente, ClearsTheTextFieldsOfAWindow)
{
    // The window owns the controls created below, directly or through the frame, and deletes them
    // when the test ends. Those in the frame show that the clearing also reaches nested
    // containers.
    QWidget fenster;
    auto* zuname = new QLineEdit(U("Muster"), &fenster);
    zuname->setObjectName(QStringLiteral("txtZuname"));
    auto* rahmen = new QWidget(&fenster);
    auto* ort = new QLineEdit(U("Wien"), rahmen);
    auto* notiz = new QPlainTextEdit(U("Notiz"), rahmen);
    auto* hilfe = new QTextEdit(U("Hilfe"), &fenster);
    // An editable combo box and a spin box each contain a line edit of their own. The clearing
    // must pass over these inner fields, or the shown entry and the number would be lost.
    auto* combo = new QComboBox(&fenster);
    combo->setEditable(true);
    combo->addItem(U("Eintrag"));
    auto* zahl = new QSpinBox(&fenster);
    zahl->setValue(5);
    auto* eingabe = new OrvTextBox(rahmen);
    eingabe->setText(U("1234"));
    // Makes sure the field really held text, since otherwise the empty text after clearing would
    // prove nothing.
    ASSERT_EQ(eingabe->txtText(), "1234");
    TextfelderLeeren(&fenster);
    EXPECT_EQ(eingabe->txtText(), "");
    EXPECT_EQ(zuname->text(), "");
    EXPECT_EQ(ort->text(), "");
    EXPECT_EQ(notiz->toPlainText(), "");
    EXPECT_EQ(hilfe->toPlainText(), "Hilfe");
    EXPECT_EQ(combo->currentText(), "Eintrag");
    EXPECT_EQ(zahl->value(), 5);
    TextfelderLeeren(nullptr);
}

TEST(basSubAllgSteuerelemente, NullAsEmptyText)
{
    EXPECT_EQ(NullAlsLeer(QVariant()), "");
    EXPECT_EQ(NullAlsLeer(QVariant(QMetaType(QMetaType::QString))), "");  // a Null text column
    // A Null number must become an empty text, not the 0 that a numeric conversion would give.
    EXPECT_EQ(NullAlsLeer(QVariant(QMetaType(QMetaType::Double))), "");
    EXPECT_EQ(NullAlsLeer(QVariant(7)), "7");
    EXPECT_EQ(NullAlsLeer(QVariant(2.5)), "2,5");
    EXPECT_EQ(NullAlsLeer(QVariant(U("Text"))), "Text");
}

TEST(basSubAllgSteuerelemente, PrinterQueue)
{
    EXPECT_EQ(AnzahlDruckjobs(U("Drucker")), 0);  // no queue query on this platform
    // A negative answer from the query, here -1 for an unknown printer, is reported as 0 jobs.
    DruckjobAbfrageSetzen([](const QString& name) { return name == U("Drucker") ? 3 : -1; });
    EXPECT_EQ(AnzahlDruckjobs(U("Drucker")), 3);
    EXPECT_EQ(AnzahlDruckjobs(U("Anderer")), 0);
    // The query is set outside any object and would stay in force for later tests, so it is taken
    // out again.
    DruckjobAbfrageSetzen(nullptr);
    EXPECT_EQ(AnzahlDruckjobs(U("Drucker")), 0);
}

TEST_F(basSubAllgKontext, FixedWidthFields)
{
    struct Cent { double betrag; int breite; int ohne; const char* feld; };
    // The sign takes the first place of the width, and ohne = 1 drops it. It survives when the
    // cents round to zero: -0.001 gives -00000. A number that is too long keeps its last digits,
    // so 12345678 cents in 4 places become 5678.
    const Cent cents[] = {
        {12.34, 8, 0, "00001234"},  {-12.34, 8, 0, "-0001234"}, {-12.34, 8, 1, "00001234"},
        {-0.001, 6, 0, "-00000"},   {0.125, 4, 0, "0012"},      {0, 4, 0, "0000"},
        {123456.78, 4, 0, "5678"},  {-1234.56, 9, 0, "-00123456"}, {1234567.89, 11, 0, "00123456789"},
        {0.005, 4, 0, "0000"},      {0.015, 4, 0, "0002"},
    };
    for (const auto& f : cents)
        EXPECT_EQ(CentFeld(f.betrag, f.breite, f.ohne), U(f.feld)) << f.betrag << " " << f.breite;
    // a fund's or firm's sum beyond the 32-bit cents fills the long fields (5,000 employees with a
    // special payment: 28.950.000,00)
    EXPECT_EQ(CentFeld(21474836.48, 11, 0), U("02147483648"));
    EXPECT_EQ(CentFeld(28950000.00, 11, 1), U("02895000000"));
    EXPECT_EQ(CentFeld(-28950000.00, 11, 0), U("-2895000000"));

    struct Waehrung { int jahr; double betrag; int breite; const char* feld; };
    // Cents are written from 2002 on in fields of at least 6 places; in 2001, or in 5 places and
    // fewer, whole units are written. So 1234.56 gives 123456 or 1235, and 12.5 in 5 places gives
    // 00012, the half going to the even unit.
    const Waehrung waehrungen[] = {
        {2010, 1234.56, 10, "0000123456"}, {2001, 1234.56, 10, "0000001235"}, {2010, 1234.56, 5, "01235"},
        {2001, 1234.56, 5, "01235"},       {2002, 12.5, 6, "001250"},        {2010, 12.5, 5, "00012"},
        {2010, -3, 2, "-3"},               {2010, -1234.56, 7, "-123456"},   {2001, -2.5, 4, "-002"},
        {2010, 28950000.00, 10, "2895000000"},  // a fund's month of 5,000 employees with a bonus
    };
    for (const auto& f : waehrungen) {
        gAbrechnungsjahr = static_cast<int16_t>(f.jahr);
        EXPECT_EQ(WaehrungsFeld(f.betrag, f.breite, 0), U(f.feld)) << f.jahr << " " << f.betrag << " " << f.breite;
    }

    EXPECT_EQ(DatumTTMMJJJJ(QDate(2010, 3, 5)), "05032010");
    EXPECT_EQ(DatumTTMMJJJJ(QDate()), "00000000");
    EXPECT_EQ(TextLinksbuendig(U("ABC"), 5), "ABC  ");
    // Left-aligned text loses its end when it is too long, while TextMitNullen and ZahlMitNullen
    // below lose their beginning.
    EXPECT_EQ(TextLinksbuendig(U("ABCDEF"), 3), "ABC");
    EXPECT_EQ(TextLinksbuendig(U(""), 2), "  ");
    EXPECT_EQ(TextMitNullen(U("123"), 5), "00123");
    EXPECT_EQ(TextMitNullen(U("1234567"), 5), "34567");
    // Only the missing places are filled with zeros; a blank that belongs to the text stays where
    // it is.
    EXPECT_EQ(TextMitNullen(U(" 12"), 5), "00 12");
    EXPECT_EQ(ZahlMitNullen(42, 7), "0000042");
    EXPECT_EQ(ZahlMitNullen(123456789, 7), "3456789");
    EXPECT_EQ(ZahlMitNullen(0, 18), "000000000000000000");
}
