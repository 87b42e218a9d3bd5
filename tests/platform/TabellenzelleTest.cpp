/*
 * Checks how raw text is turned into a cell of a separated table file, once as text and once as
 * value. In both forms line breaks, tabs and the file's own separator become blanks; the text form
 * also puts an apostrophe before any part that a spreadsheet would take for a formula. A single
 * parameterised test sends each row of the case table through both functions.
 */
#include "platform/Tabellenzelle.h"

#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The two expected results differ only in the apostrophes, since a value cell such as -5 has to
// stay a number.
struct Fall {
    const char* name;
    const char* roh;
    // The separator of the file being written, which decides whether a comma in the text is
    // replaced or kept.
    char trenner;
    const char* text;  // as a text cell
    const char* wert;  // as a value cell
};
// Lets GoogleTest show a failing case by its name instead of dumping the struct.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }
class Tabellenzellen : public ::testing::TestWithParam<Fall> {};

} // namespace

TEST_P(Tabellenzellen, TextUndWert)
{
    const Fall& f = GetParam();
    EXPECT_EQ(Tabellenzelle::Text(U(f.roh), QLatin1Char(f.trenner)), U(f.text));
    EXPECT_EQ(Tabellenzelle::Wert(U(f.roh), QLatin1Char(f.trenner)), U(f.wert));
}

// Each replaced character gives one blank: "a\r\nb\tc" becomes "a  b c". The apostrophe goes
// before leading blanks and quotes, not directly before the sign. A kept ";" or "," starts a new
// part with its own check, so "=1;=2" becomes "'=1;'=2". ",=1+1" shows the effect of the
// separator: in a tab file the comma stays and the second part is marked, ",'=1+1"; in a comma
// file it turns into a blank first, giving "' =1+1".
INSTANTIATE_TEST_SUITE_P(
    Faelle, Tabellenzellen,
    ::testing::Values(Fall{"Formel", "=SUMME(A1)", '\t', "'=SUMME(A1)", "=SUMME(A1)"},
                      Fall{"Minus", "-5", '\t', "'-5", "-5"}, Fall{"At", "@x", '\t', "'@x", "@x"},
                      Fall{"Plus", "+43", '\t', "'+43", "+43"}, Fall{"GleichInDerMitte", "a=b", '\t', "a=b", "a=b"},
                      Fall{"Trennzeichen", "a\r\nb\tc", '\t', "a  b c", "a  b c"}, Fall{"Leer", "", '\t', "", ""},
                      Fall{"Apostroph", "'x", '\t', "'x", "'x"},
                      // a spreadsheet skips leading blanks before it looks for a formula
                      Fall{"BlankVorFormel", " =1+1", '\t', "' =1+1", " =1+1"},
                      Fall{"TabulatorVorFormel", "\t=1+1", '\t', "' =1+1", " =1+1"},
                      Fall{"ZeilenumbruchVorAt", "\r\n@SUM(A1)", '\t', "'  @SUM(A1)", "  @SUM(A1)"},
                      Fall{"NurBlanks", "   ", '\t', "   ", "   "},
                      // nor does a quote around the cell hide one
                      Fall{"AnfuehrungszeichenVorFormel", "\"=HYPERLINK(\"http://x\")\"", '\t',
                           "'\"=HYPERLINK(\"http://x\")\"", "\"=HYPERLINK(\"http://x\")\""},
                      Fall{"BlankUndAnfuehrungszeichenVorMinus", " \"\"-1", '\t', "' \"\"-1", " \"\"-1"},
                      Fall{"AnfuehrungszeichenOhneFormel", "\"Hans\"", '\t', "\"Hans\"", "\"Hans\""},
                      Fall{"BeistrichDatei", "Müller, Hans", ',', "Müller  Hans", "Müller  Hans"},
                      Fall{"BeistrichDateiFormel", "=1,2", ',', "'=1 2", "=1 2"},
                      // a spreadsheet that splits the row on ";" or "," makes a cell of each part
                      Fall{"StrichpunktVorFormelBeistrichDatei", ";=1+1", ',', ";'=1+1", ";=1+1"},
                      Fall{"StrichpunktVorFormelTabDatei", ";=1+1", '\t', ";'=1+1", ";=1+1"},
                      Fall{"BeistrichVorFormelTabDatei", ",=1+1", '\t', ",'=1+1", ",=1+1"},
                      Fall{"StrichpunktInDerMitte", "Hans;@SUM(A1)", ',', "Hans;'@SUM(A1)", "Hans;@SUM(A1)"},
                      Fall{"StrichpunktBlankMinus", "Abzug; -5", ',', "Abzug;' -5", "Abzug; -5"},
                      Fall{"ZweiFormelteile", "=1;=2", ',', "'=1;'=2", "=1;=2"},
                      Fall{"StrichpunktOhneFormel", "Maier; Hans", ',', "Maier; Hans", "Maier; Hans"},
                      Fall{"NurStrichpunkt", ";", ',', ";", ";"},
                      // the file's own separator and TAB became blanks, which a spreadsheet skips
                      Fall{"TabVorFormelBeistrichDatei", "\t=1+1", ',', "' =1+1", " =1+1"},
                      Fall{"EigenerTrennerVorFormel", ",=1+1", ',', "' =1+1", " =1+1"}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });
