// The posting file: the records of the voucher model in the three layouts with the first-record
// rule, the 2001 Schilling conversion, the balancing of a rounding difference on the net record's
// own side, the refusals (a real difference, an account the fixed layout cannot hold, a separator
// in a text), the cost-centre appendix from the lines' own sub-lines (golden files from one
// fixture voucher), the refusal of a voucher without a single record (computed from the mask), and
// the write beside the target that leaves the old file on a failure.
#include "Dateien.h"
#include "Belegtestdaten.h"
#include "OrvTest.h"
#include "Golden.h"

#include "monthend/Buchungsdatei.h"
#include "platform/Fehler.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <functional>

using Buchungsbeleg::Beleg;
using Buchungsbeleg::Belegzeile;
using Buchungsbeleg::Zeilenart;
using Buchungsdatei::Satzart;

namespace {

// Builds vouchers by hand or computes them from a posting mask, turns them into file bytes with
// Erzeugen and compares the result with golden files, literal byte strings or the wording of a
// refusal. The small helpers build lines and whole vouchers, and optionen fixes the month at 3,
// which is the "03" seen in the first record of the expected files. Tables drive the parameterised
// tests; where a case has no expected file, the test waits for an OrvMeldung instead. The last
// fixture exercises Schreiben on disk through a write hook that outlives a single test and so has
// to be cleared after each one.
QString U(const char* s) { return QString::fromUtf8(s); }

// Builds one voucher line with its amount on one side; callers pass 0 for the other. The texts go
// through U because the source holds UTF-8, while the expected files hold one byte per umlaut.
Belegzeile zeile(const char* text, const char* konto, double soll, double haben, Zeilenart art = Zeilenart::Buchung)
{
    Belegzeile z;
    z.art = art;
    z.text = U(text);
    z.konto = QString::fromLatin1(konto);
    z.soll = soll;
    z.haben = haben;
    // The side follows from the amount, not from a separate argument: -5.00 in haben still makes a
    // credit line, while a line with 0 in haben counts as a debit line.
    z.habenZeile = haben != 0;
    return z;
}

// The line type Netto, not the text, marks this line as the net line. The rounding cases below
// expect a stray cent to be settled here and on no other line.
Belegzeile netto(const char* konto, double soll, double haben)
{
    return zeile("N E T T O", konto, soll, haben, Zeilenart::Netto);
}

// The fixture voucher: four posting lines (one with two cost centres), a line without an account,
// its counterpart on account 0, the net line and the DB levy pair with its own cost centres.
Beleg fixtur()
{
    Beleg b;
    Belegzeile l = zeile("Löhne und Gehälter", "6000", 1234.56, 0);
    // The cost-centre shares add up to the line's amount: 1,000.00 + 234.56 = 1,234.56. Keep this
    // sum when changing either, since the appendix is built from these shares.
    l.kostenstellen = {{1, 1000.00}, {2, 234.56}};
    b.buchungen.push_back(l);
    Belegzeile u = zeile("Überstunden und MA", "6010", 200.00, 0);
    u.kostenstellen = {{3, 200.00}};
    b.buchungen.push_back(u);
    b.buchungen.push_back(zeile("Verbindl. Finanzamt", "3640", 0, 300.00));
    b.buchungen.push_back(zeile("Verbindl. GKK", "3600", 0, 250.00));
    // This line and the next one are left out of the file, because neither has a usable account.
    // They carry 10.00 on opposite sides, so the records that remain still balance at 1,434.56
    // each.
    b.buchungen.push_back(zeile("Ohne Konto", "", 10.00, 0));
    b.buchungen.push_back(zeile("Konto null", "0", 0, 10.00));
    // The net amount closes the voucher: debits of 1,234.56 + 200.00 on real accounts less credits
    // of 300.00 + 250.00 leave 884.56.
    b.buchungen.push_back(netto("3670", 0, 884.56));
    b.abgabenblock = true;
    Belegzeile dbSoll = zeile("DB", "6610", 64.55, 0, Zeilenart::AbgabeSoll);
    // Again the shares make up the line: 50.00 + 14.55 = 64.55. The credit half of the pair gets
    // no cost centres.
    dbSoll.kostenstellen = {{1, 50.00}, {2, 14.55}};
    b.abgaben.push_back(dbSoll);
    b.abgaben.push_back(zeile("DB", "3640", 0, 64.55, Zeilenart::AbgabeHaben));
    // The totals include the lines without an account: 1,234.56 + 200.00 + 10.00 + 64.55 =
    // 1,509.11 in debit, and 300.00 + 250.00 + 10.00 + 884.56 + 64.55 gives the same in credit.
    b.summeSoll = 1509.11;
    b.summeHaben = 1509.11;
    return b;
}

// The year matters for the currency: the default 2010 leaves amounts as they are, while the
// Schilling test passes 2001 to have them converted. The month ends up in the first record as two
// digits.
Buchungsdatei::Optionen optionen(Satzart a, bool kst = false, int jahr = 2010)
{
    Buchungsdatei::Optionen o;
    o.satzart = a;
    o.monat = 3;
    o.jahr = jahr;
    o.kostenstellenGesamt = kst;
    return o;
}

// One golden comparison: the fixture voucher in one layout, with or without the cost-centre
// appendix, against one stored file.
struct GoldenFall {
    const char* name;
    Satzart satzart;
    bool kostenstellen;
    const char* datei;
};

class BuchungsdateiGolden : public ::testing::TestWithParam<GoldenFall> {};

TEST_P(BuchungsdateiGolden, WieErwartet)
{
    const GoldenFall& f = GetParam();
    // Each case uses a fresh fixtur(), so the stored files differ through layout and appendix
    // alone. A change to the fixture voucher therefore invalidates the five files together.
    EXPECT_TRUE(orvtest::WieErwartet(Buchungsdatei::Erzeugen(fixtur(), optionen(f.satzart, f.kostenstellen)),
                                     QString::fromLatin1(f.datei)));
}

// The appendix is covered for the fixed and the tab layout; the comma layout is compared without
// it.
const GoldenFall kGolden[] = {
    {"Tabulator", Satzart::Tabulator, false, "BuchungTabulator.txt"},
    {"Beistrich", Satzart::Beistrich, false, "BuchungBeistrich.txt"},
    {"Fix", Satzart::Fix, false, "BuchungFix.txt"},
    {"FixMitKostenstellen", Satzart::Fix, true, "BuchungFixKostenstellen.txt"},
    {"TabulatorMitKostenstellen", Satzart::Tabulator, true, "BuchungTabulatorKostenstellen.txt"},
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be shown as a dump of the struct's raw bytes.
void PrintTo(const GoldenFall& f, std::ostream* os) { *os << f.name; }

// The names become part of the test names, so they must be unique within the table and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, BuchungsdateiGolden, ::testing::ValuesIn(kGolden),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Buchungsdatei, SchillingBelegDes2001)
{
    // 13,760.30 ATS are 1,000.00 EUR; 6,880.15 ATS 500.00; the net line 6,880.15 ATS.
    Beleg b;
    b.buchungen.push_back(zeile("Löhne", "6000", 13760.30, 0));
    b.buchungen.push_back(zeile("Lohnsteuer", "3640", 0, 6880.15));
    b.buchungen.push_back(netto("3670", 0, 6880.15));
    // The fixed rate of 13.7603 ATS per euro gives 13,760.30 / 13.7603 = 1,000.00, that is 100000
    // cents. The next line shows the limit: the same figure for 2002 is taken as euros and becomes
    // 1376030.
    EXPECT_EQ(Buchungsdatei::Cent(13760.30, 2001), 100000);
    EXPECT_EQ(Buchungsdatei::Cent(13760.30, 2002), 1376030);
    // The voucher balances in Schilling (6,880.15 twice against 13,760.30) and after conversion as
    // well, 50000 cents twice against 100000, so no rounding correction is involved here.
    EXPECT_TRUE(orvtest::WieErwartet(Buchungsdatei::Erzeugen(b, optionen(Satzart::Tabulator, false, 2001)),
                                     QStringLiteral("BuchungSchilling2001.txt")));
}

TEST(Buchungsdatei, BonusmonatEinesGrossenBetriebsUeber32BitCent)
{
    // A bonus month of 5,000 employees: 28,950,000.00 is 2,895,000,000 cents, beyond a signed
    // 32-bit number. The file carries the amount, in every layout, and balances.
    Beleg b;
    b.buchungen.push_back(zeile("Löhne", "6000", 28950000.00, 0));
    // Tax and net make up the gross: 8,950,000.00 + 20,000,000.00 = 28,950,000.00. With any other
    // split the voucher would be refused for its difference before the amounts could be looked at.
    b.buchungen.push_back(zeile("Lohnsteuer", "3640", 0, 8950000.00));
    b.buchungen.push_back(netto("3670", 0, 20000000.00));
    // The expected value is spelled as int64_t because a signed 32-bit number ends at
    // 2,147,483,647, which 2,895,000,000 exceeds.
    EXPECT_EQ(Buchungsdatei::Cent(28950000.00, 2010), int64_t(2895000000));
    for (Satzart art : {Satzart::Tabulator, Satzart::Fix}) {
        QByteArray datei;
        // The assertion stops the test on a refusal, because the two searches below would say
        // nothing useful about an empty byte array.
        ASSERT_NO_THROW(datei = Buchungsdatei::Erzeugen(b, optionen(art, false, 2010)));
        // Searching for the bare digits works for both layouts: the fixed one puts zeros in front
        // of the number, the tab one writes it as it is.
        EXPECT_TRUE(datei.contains("2895000000")) << datei.constData();
        EXPECT_TRUE(datei.contains("2000000000")) << datei.constData();
    }
}

// ---- The cases, as a table: the bytes expected or the refusal.

struct Fall {
    const char* name;
    // A function instead of a finished voucher lets a case start from gehaltUndNetto and alter its
    // own copy, without any effect on the other cases.
    std::function<Beleg()> beleg;
    Satzart satzart;
    const char* erwartet;  // the whole file (Latin-1 as written), or
    // Exactly one of the two pointers is set in each row. The test looks at erwartet first, and
    // with neither set it would build a string from a null message.
    const char* meldung;   // the beginning of the refusal
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

// The smallest balanced voucher, 1,234.56 on both sides. Its first text has exactly 18 characters,
// so together with the two-digit month it fills the 20 places of the text field without a blank.
Beleg gehaltUndNetto()
{
    Beleg b;
    b.buchungen.push_back(zeile("Löhne und Gehälter", "6000", 1234.56, 0));
    b.buchungen.push_back(netto("3670", 0, 1234.56));
    return b;
}

const Fall kFaelle[] = {
    {"ErsterSatzFix", gehaltUndNetto, Satzart::Fix,
     "L\xf6hne und Geh\xe4lter03600000000001234560000000000000\r\n"
     "N E T T O           367000000000000000000000123456\r\n",
     nullptr},
    {"SpaetererSatzAuf20", [] {
         Beleg b = gehaltUndNetto();
         // The new line takes over the first place and with it the month, so the 18-character
         // salary text is now filled up with two blanks to 20 instead of being followed by "03".
         b.buchungen.insert(b.buchungen.begin(), zeile("Vorschuss", "2700", 0, 1.00));
         // The advance of 1.00 is a credit too, so the net line drops to 1,233.56 to keep the
         // credits at 1,234.56.
         b.buchungen.back().haben = 1233.56;
         return b;
     },
     Satzart::Fix,
     "Vorschuss         03270000000000000000000000000100\r\n"
     "L\xf6hne und Geh\xe4lter  600000000001234560000000000000\r\n"
     "N E T T O           367000000000000000000000123356\r\n",
     nullptr},
    {"Tabulator", gehaltUndNetto, Satzart::Tabulator, "L\xf6hne und Geh\xe4lter03\t6000\t123456\t0\r\nN E T T O\t3670\t0\t123456\r\n",
     nullptr},
    {"RundungsdifferenzAufNettoHaben", [] {
         Beleg b;
         b.buchungen.push_back(zeile("Aufwand", "6000", 10.00, 0));
         // One cent is missing in credit: 1000 against 999. The net line's credit is raised, which
         // is why the file shows 1000 on both sides.
         b.buchungen.push_back(netto("3670", 0, 9.99));
         return b;
     },
     Satzart::Tabulator, "Aufwand           03\t6000\t1000\t0\r\nN E T T O\t3670\t0\t1000\r\n", nullptr},
    {"RundungsdifferenzVomNettoSoll", [] {
         // A debit net line (a credit surplus) gives the cent up from its own debit.
         Beleg b;
         b.buchungen.push_back(zeile("Verbindlichkeit", "3600", 0, 10.00));
         // Here the debit is one cent too high, 1001 against 1000. The net line sits on the debit
         // side, so its own amount goes down to 1000 and no credit appears on it.
         b.buchungen.push_back(netto("3670", 10.01, 0));
         return b;
     },
     Satzart::Tabulator, "Verbindlichkeit   03\t3600\t0\t1000\r\nN E T T O\t3670\t1000\t0\r\n", nullptr},
    {"DifferenzUeberToleranz", [] {
         Beleg b;
         // 22.34 - 10.00 = 12.34 is no rounding difference, so nothing is adjusted and the message
         // quotes the amount with a decimal comma.
         b.buchungen.push_back(zeile("Aufwand", "6000", 22.34, 0));
         b.buchungen.push_back(netto("3670", 0, 10.00));
         return b;
     },
     Satzart::Tabulator, nullptr,
     "Der Buchungsbeleg ist nicht ausgeglichen (Differenz Soll - Haben: 12,34). Bitte prüfen Sie das Soll/Haben-Kennzeichen "
     "der Buchungszeilen. Es wurden keine Daten ausgegeben."},
    {"KontoNullUndLeerNie", [] {
         Beleg b = gehaltUndNetto();
         // Both added lines are placed in front to show that the first-record rule counts written
         // records: the salary line is third in the voucher, yet it carries the month. Their 5.00
         // on either side cancel out, so the rest stays balanced.
         b.buchungen.insert(b.buchungen.begin(), zeile("Leer", "", 5.00, 0));
         b.buchungen.insert(b.buchungen.begin(), zeile("Null", "0", 0, 5.00));
         return b;
     },
     Satzart::Tabulator, "L\xf6hne und Geh\xe4lter03\t6000\t123456\t0\r\nN E T T O\t3670\t0\t123456\r\n", nullptr},
    {"NegativerBetragFix", [] {
         Beleg b;
         // -5.00 becomes -500, and the zeros that fill the 13 places go in front of the minus
         // sign: 000000000-500. The net line is negative on its own side too, so the voucher still
         // balances.
         b.buchungen.push_back(zeile("Storno", "6000", -5.00, 0));
         b.buchungen.push_back(netto("3670", 0, -5.00));
         return b;
     },
     Satzart::Fix,
     "Storno            036000000000000-5000000000000000\r\n"
     "N E T T O           36700000000000000000000000-500\r\n",
     nullptr},
    {"FuenfstelligesKontoFix", [] {
         Beleg b = gehaltUndNetto();
         // The fixed layout has four places for the account; a fifth digit would shift the amounts
         // behind it. The message names the line by its text, and no bytes are returned.
         b.buchungen[0].konto = QStringLiteral("60000");
         return b;
     },
     Satzart::Fix, nullptr,
     "Bei fixer Datensatzlänge muss die Kontonummer 4-stellig sein (Zeile: Löhne und Gehälter). Es wurden keine Daten "
     "ausgegeben."},
    {"FuenfstelligesKontoTabulator", [] {
         Beleg b = gehaltUndNetto();
         // The same account as in the case before is fine here, since a separator ends the field
         // and its length does not matter.
         b.buchungen[0].konto = QStringLiteral("60000");
         return b;
     },
     Satzart::Tabulator, "L\xf6hne und Geh\xe4lter03\t60000\t123456\t0\r\nN E T T O\t3670\t0\t123456\r\n", nullptr},
    {"BeistrichImTextBeistrich", [] {
         Beleg b = gehaltUndNetto();
         // Inserting at begin() + 1 keeps the net line last, so back() below still reaches it. The
         // net amount becomes 1,234.56 + 1.00 = 1,235.56; otherwise the case would run into the
         // balance check instead of the separator check.
         b.buchungen.insert(b.buchungen.begin() + 1, zeile("Löhne, Gehälter", "6001", 1.00, 0));
         b.buchungen.back().haben = 1235.56;
         return b;
     },
     Satzart::Beistrich, nullptr, "Der Buchungstext der Zeile \"Löhne, Gehälter\" enthält ein Trennzeichen"},
    {"BeistrichImTextTabulator", [] {
         Beleg b = gehaltUndNetto();
         // The same text as in the comma case, now accepted, because a comma does not separate
         // fields in the tab layout. The second record also shows that later texts are not padded
         // there.
         b.buchungen.insert(b.buchungen.begin() + 1, zeile("Löhne, Gehälter", "6001", 1.00, 0));
         b.buchungen.back().haben = 1235.56;
         return b;
     },
     Satzart::Tabulator,
     "L\xf6hne und Geh\xe4lter03\t6000\t123456\t0\r\nL\xf6hne, Geh\xe4lter\t6001\t100\t0\r\nN E T T O\t3670\t0\t123556\r\n", nullptr},
    {"TabulatorImTextTabulator", [] {
         Beleg b = gehaltUndNetto();
         // The tab would split the text into two fields. The message shows it as a blank, so the
         // quoted text stays on one line and readable.
         b.buchungen.insert(b.buchungen.begin() + 1, zeile("Sonder\tzahlung", "6001", 1.00, 0));
         b.buchungen.back().haben = 1235.56;
         return b;
     },
     Satzart::Tabulator, nullptr, "Der Buchungstext der Zeile \"Sonder zahlung\" enthält ein Trennzeichen"},
    // The fixed layout keeps its 20 places for the text: a control character is a blank, a
    // character outside the basic plane one "?".
    {"SteuerzeichenImTextFix", [] {
         Beleg b = gehaltUndNetto();
         // The tab becomes a blank inside the text and the two control characters at the end
         // become blanks as well, so they merge into the padding: 14 visible characters and 6
         // blanks.
         b.buchungen.insert(b.buchungen.begin() + 1, zeile("Sonder\tzahlung\x01\x1b", "6001", 1.00, 0));
         b.buchungen.back().haben = 1235.56;
         return b;
     },
     Satzart::Fix,
     "L\xf6hne und Geh\xe4lter03600000000001234560000000000000\r\n"
     "Sonder zahlung      600100000000001000000000000000\r\n"
     "N E T T O           367000000000000000000000123556\r\n",
     nullptr},
    {"AusserhalbDerEbeneFix", [] {
         Beleg b = gehaltUndNetto();
         b.buchungen.insert(b.buchungen.begin() + 1, zeile("Pr\xc3\xa4mie \xf0\x9f\x98\x80 x", "6001", 1.00, 0));
         b.buchungen.front().text = U("L\xc3\xb6hne \xf0\x9f\x98\x80\xf0\x9f\x98\x80 und Geh\xc3\xa4lter");
         b.buchungen.back().haben = 1235.56;
         return b;
     },
     Satzart::Fix,
     "L\xf6hne ?? und Geh\xe4l03600000000001234560000000000000\r\n"
     "Pr\xe4mie ? x          600100000000001000000000000000\r\n"
     "N E T T O           367000000000000000000000123556\r\n",
     nullptr},
    {"ZeilenumbruchImTextFix", [] {
         Beleg b = gehaltUndNetto();
         // Unlike a tab, a line break is refused even in the fixed layout, where records end with
         // CR LF. The message again shows a blank in its place.
         b.buchungen.insert(b.buchungen.begin() + 1, zeile("Sonder\nzahlung", "6001", 1.00, 0));
         b.buchungen.back().haben = 1235.56;
         return b;
     },
     Satzart::Fix, nullptr, "Der Buchungstext der Zeile \"Sonder zahlung\" enthält ein Trennzeichen"},
};

class BuchungsdateiFall : public ::testing::TestWithParam<Fall> {};

// Runs a row either as a byte comparison or as a refusal, depending on whether erwartet is set.
TEST_P(BuchungsdateiFall, Bytes)
{
    const Fall& f = GetParam();
    if (f.erwartet) {
        EXPECT_EQ(Buchungsdatei::Erzeugen(f.beleg(), optionen(f.satzart)), QByteArray(f.erwartet));
        return;
    }
    try {
        Buchungsdatei::Erzeugen(f.beleg(), optionen(f.satzart));
        // Reached when Erzeugen returns normally. Without this line a voucher that is wrongly
        // accepted would pass the test in silence.
        ADD_FAILURE() << "not refused";
    } catch (const OrvMeldung& m) {
        // A prefix is enough, so a row may give just the part of the message that identifies the
        // refusal and leave out the advice that follows.
        EXPECT_TRUE(m.text().startsWith(U(f.meldung))) << m.text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, BuchungsdateiFall, ::testing::ValuesIn(kFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Buchungsdatei, ErsterSatzFixHat52BytesUndAnsiUmlaut)
{
    const QByteArray d = Buchungsdatei::Erzeugen(gehaltUndNetto(), optionen(Satzart::Fix));
    // The CR LF is included in the slice, so the size below is 20 + 4 + 13 + 13 + 2 = 52.
    const QByteArray erster = d.left(d.indexOf("\r\n") + 2);
    EXPECT_EQ(erster.size(), 52);
    EXPECT_EQ(uint8_t(erster.at(1)), 0xF6);  // "ö" in Windows-1252
    // The offsets follow from the field widths: text with month from 0, account from 20, debit
    // from 24, credit from 37. Changing one width moves every field after it.
    EXPECT_EQ(erster.mid(0, 20), QByteArray("L\xf6hne und Geh\xe4lter03"));
    EXPECT_EQ(erster.mid(20, 4), QByteArray("6000"));
    EXPECT_EQ(erster.mid(24, 13), QByteArray("0000000123456"));
    EXPECT_EQ(erster.mid(37, 13), QByteArray(13, '0'));
}

TEST(Buchungsdatei, VollerBelegMit106SaetzenOhneSummenzeile)
{
    // A full voucher: 79 mask lines, the net line and 26 levy lines are 106 records, all written;
    // the heading and "Summen:" exist only in the grid.
    Beleg b;
    double soll = 0;
    for (int i = 1; i <= 79; ++i) {
        b.buchungen.push_back(zeile("Zeile", "6000", i * 1.01, 0));
        // The net credit is summed from the same products as the debit lines. Each product is a
        // whole number of cents, 101 * i, so the rounded total of 319160 matches the sum of the
        // rounded lines.
        soll += i * 1.01;
    }
    b.buchungen.push_back(netto("3670", 0, soll));
    b.abgabenblock = true;
    // Thirteen pairs give the 26 levy lines. Each pair balances in itself with 2.00 on either
    // side, so the net line needs no share of them.
    for (int k = 0; k < 13; ++k) {
        b.abgaben.push_back(zeile("Abgabe", "6600", 2.00, 0, Zeilenart::AbgabeSoll));
        b.abgaben.push_back(zeile("Abgabe", "3600", 0, 2.00, Zeilenart::AbgabeHaben));
    }
    const QByteArray d = Buchungsdatei::Erzeugen(b, optionen(Satzart::Tabulator));
    // Each record ends in CR LF, the last one included, so counting the line ends counts the
    // records: 79 + 1 + 26 = 106.
    EXPECT_EQ(d.count("\r\n"), 106);
    EXPECT_FALSE(d.contains("Summen"));
    EXPECT_FALSE(d.contains("Lohnabh"));
}

// ---- A voucher computed from a mask: a file only where a line carries an account and an amount
// and the voucher balances.

struct MaskenFall {
    const char* name;
    // Supplies the mask when the test runs; the employee's figures are the same in every row, so
    // the mask alone decides the outcome.
    std::function<std::vector<Buchungsmaske::Maskenzeile>()> maske;
    const char* erwartet;  // the whole file, or nullptr: refused with the message below
    // The refusal's message where it is not the one of a voucher without a record: a voucher that
    // does not balance names what it shows of the cause, so that the clerk knows which line of the
    // mask to mend.
    const char* meldung = nullptr;
};

void PrintTo(const MaskenFall& f, std::ostream* os) { *os << f.name; }

// The full text of the refusal for a voucher that yields no record. It applies to each row of the
// table below that has neither an expected file nor a message of its own.
const char* const kOhneSatz = "Der Buchungsbeleg enthält keine Buchungszeile mit Kontonummer und Betrag. Bitte ordnen Sie "
                              "die Lohnarten Buchungszeilen mit Kontonummer zu. Es wurden keine Daten ausgegeben.";

const MaskenFall kMaskenfaelle[] = {
    {"LeereMaske", [] { return std::vector<Buchungsmaske::Maskenzeile>{}; }, nullptr},
    {"AlleLohnartenNichtZugeordnet",
     [] {
         // The lines have accounts, but the employee has no amount under 103, 104 or 200, so no
         // record comes about. The salary left unassigned is not reported: this refusal comes
         // before the one for a difference.
         return std::vector<Buchungsmaske::Maskenzeile>{orvtest::MaskenZeile(1, "Überstunden", "6010", "S", "103,104"),
                                                        orvtest::MaskenZeile(2, "Lohnsteuer", "3640", "H", "200")};
     },
     nullptr},
    {"NettozeileOhneKonto",
     [] {
         // The net amount of 2,000.00 exists but has no account, and the overtime line has an
         // account but no amount. A record needs both, so none is left.
         return std::vector<Buchungsmaske::Maskenzeile>{orvtest::MaskenZeile(1, "Überstunden", "6010", "S", "103"),
                                                        orvtest::MaskenZeile(2, "Netto", "", "H", "210")};
     },
     nullptr},
    {"EineZugeordnet",
     [] {
         // The salary falls under 100 and the net amount under 210, giving 200000 cents on each
         // side. The net record carries the text "N E T T O", not the "Netto" typed into the mask.
         return std::vector<Buchungsmaske::Maskenzeile>{orvtest::MaskenZeile(1, "Gehälter", "6000", "S", "100,101"),
                                                        orvtest::MaskenZeile(2, "Netto", "3670", "H", "210")};
     },
     "Geh\xe4lter          03\t6000\t200000\t0\r\nN E T T O\t3670\t0\t200000\r\n"},
    {"OhneNettozeile", [] { return std::vector<Buchungsmaske::Maskenzeile>{orvtest::MaskenZeile(1, "Gehälter", "6000", "S", "100")}; },
     nullptr,
     "Der Buchungsbeleg ist nicht ausgeglichen (Differenz Soll - Haben: 2.000,00). Folgende Beträge haben Sie keinem Konto "
     "zugeordnet, sie werden nicht ausgegeben: N E T T O 2.000,00. Es wurden keine Daten ausgegeben."},
    {"LohnartOhneZeile",
     [] {
         // The wage line is assigned to 101, where this employee has nothing, so the net credit
         // stands alone: 0 - 2,000.00 = -2,000.00. The message can name 100 as the pay type that
         // was left out.
         return std::vector<Buchungsmaske::Maskenzeile>{orvtest::MaskenZeile(1, "Löhne", "6000", "S", "101"),
                                                        orvtest::MaskenZeile(2, "Netto", "3670", "H", "210")};
     },
     nullptr,
     "Der Buchungsbeleg ist nicht ausgeglichen (Differenz Soll - Haben: -2.000,00). Folgende Lohnarten haben Sie nicht "
     "zugeordnet: 100 Gehälter. Bitte ordnen Sie alle Lohnarten einer Buchungszeile zu. Es wurden keine Daten ausgegeben."},
    {"GehaltImHaben",
     [] {
         // Salary and net are both credits: 0 - 4,000.00 = -4,000.00. The difference is twice the
         // salary, as is typical for an amount on the wrong side.
         return std::vector<Buchungsmaske::Maskenzeile>{orvtest::MaskenZeile(1, "Gehälter", "6000", "H", "100"),
                                                        orvtest::MaskenZeile(2, "Netto", "3670", "H", "210")};
     },
     nullptr,
     "Der Buchungsbeleg ist nicht ausgeglichen (Differenz Soll - Haben: -4.000,00). Bitte prüfen Sie das "
     "Soll/Haben-Kennzeichen der Buchungszeile \"Gehälter\". Es wurden keine Daten ausgegeben."},
    {"NettoImSoll",
     [] {
         // The mirror image: both lines are debits, so the difference is +4,000.00, and the
         // message points to the net line instead of the salary.
         return std::vector<Buchungsmaske::Maskenzeile>{orvtest::MaskenZeile(1, "Gehälter", "6000", "S", "100"),
                                                        orvtest::MaskenZeile(2, "Netto", "3670", "S", "210")};
     },
     nullptr,
     "Der Buchungsbeleg ist nicht ausgeglichen (Differenz Soll - Haben: 4.000,00). Bitte prüfen Sie das "
     "Soll/Haben-Kennzeichen der Buchungszeile \"N E T T O\". Es wurden keine Daten ausgegeben."},
};

class BuchungsdateiAusMaske : public orvtest::OrvTest, public ::testing::WithParamInterface<MaskenFall> {};

TEST_P(BuchungsdateiAusMaske, SaetzeOderAbgelehnt)
{
    // March 2010: one salaried employee with 2.000,00 salary and nothing else, no levy account.
    orvtest::BelegSaetzeSetzen();
    auto z = orvtest::BelegZeile(1);
    z.Gehalt = 2000;
    // The voucher comes from the real calculation here, not from the helpers above, so the test
    // also covers how pay types are spread over the mask lines.
    const Beleg b = Buchungsbeleg::BuchungsbelegBerechnen(orvtest::BelegEingaben({z}, GetParam().maske()));
    if (GetParam().erwartet) {
        EXPECT_EQ(Buchungsdatei::Erzeugen(b, optionen(Satzart::Tabulator)), QByteArray(GetParam().erwartet));
        return;
    }
    // The refusal depends on the voucher and not on the layout, so each of the three has to give
    // the same message and style.
    for (Satzart a : {Satzart::Tabulator, Satzart::Beistrich, Satzart::Fix}) {
        try {
            Buchungsdatei::Erzeugen(b, optionen(a));
            ADD_FAILURE() << "not refused: " << int(a);
        } catch (const OrvMeldung& m) {
            // The whole text is compared here, not just its beginning, because the cause named at
            // the end is the point of these cases.
            EXPECT_EQ(m.text(), U(GetParam().meldung ? GetParam().meldung : kOhneSatz));
            EXPECT_EQ(m.stil(), vb::vbCritical);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Masken, BuchungsdateiAusMaske, ::testing::ValuesIn(kMaskenfaelle),
                         [](const auto& i) { return std::string(i.param.name); });

class BuchungsdateiSchreiben : public orvtest::OrvTest {
protected:
    // The hook is set through a free function and outlives the fixture object. Clearing it here
    // also covers a test that ends early on a failed assertion; otherwise the next write would
    // still throw.
    void TearDown() override
    {
        Buchungsdatei::SchreibhakenSetzen({});
        OrvTest::TearDown();
    }
};

TEST_F(BuchungsdateiSchreiben, FehlerLaesstDieAlteDateiUnberuehrt)
{
    const QString ziel = pfad(QStringLiteral("Buchen201003_007.Txt"));
    ASSERT_TRUE(orvtest::DateiSchreiben(ziel, "alter Inhalt\r\n"));
    // The hook makes Schreiben fail partway without needing a full disk. The exception has to
    // reach the caller unchanged in type.
    Buchungsdatei::SchreibhakenSetzen([] { throw vb::Laufzeitfehler(61, QStringLiteral("Datenträger voll")); });
    EXPECT_THROW(Buchungsdatei::Schreiben(ziel, QByteArray("neu\r\n")), vb::Laufzeitfehler);
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("alter Inhalt\r\n"));
    // Nothing is left beside it.
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).size(), 1);

    // With the hook cleared, the same call replaces the old content, which shows that the earlier
    // failure does not block a later attempt.
    Buchungsdatei::SchreibhakenSetzen({});
    Buchungsdatei::Schreiben(ziel, QByteArray("neu\r\n"));
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("neu\r\n"));
}

TEST_F(BuchungsdateiSchreiben, VerzeichnisFehltGibtDateifehler)
{
    try {
        // The subdirectory does not exist and Schreiben does not create it. The caller gets a
        // runtime error with number 75 instead of a file in an unexpected place.
        Buchungsdatei::Schreiben(pfad(QStringLiteral("fehlt/Buchen.Txt")), QByteArray("x"));
        ADD_FAILURE() << "no error";
    } catch (const vb::Laufzeitfehler& f) {
        EXPECT_EQ(f.nummer(), 75);
    }
}

} // namespace
