#include "platform/vb.h"
#include "platform/Zeichensatz.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace vb;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
} // namespace

TEST(Vb, RoundingToDecimals)
{
    struct Fall { double wert; int stellen; double erwartet; };
    const Fall faelle[] = {
        {2.345, 2, 2.35},  {-2.345, 2, -2.35}, {1.005, 2, 1.01},  {0.004, 2, 0.0},
        {2.5, 0, 3.0},     {-2.5, 0, -3.0},    {0.125, 2, 0.13},  {1.0005, 3, 1.001},
        {0.45, 1, 0.5},    {123.456789, 4, 123.4568}, {1e-9, 2, 0.0}, {-1e-9, 2, 0.0},
        {4.35, 1, 4.4},    {5e15, 2, 5e15},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(RundenAufStellen(f.wert, f.stellen), f.erwartet) << f.wert << " " << f.stellen;
    EXPECT_TRUE(std::isnan(RundenAufStellen(std::nan(""), 2)));
    EXPECT_EQ(RundenAufStellenDezimal(-1.005, 2), "101");
    EXPECT_EQ(RundenAufStellenDezimal(0.004, 2), "0");
    EXPECT_EQ(RundenAufStellenDezimal(1.23456789012345678e20, 2), "12345678901234600000000");
}

TEST(Vb, IntegerConversionsRoundHalvesToEvenAndReportOverflow)
{
    struct Fall { double wert; int32_t erwartet; };
    const Fall faelle[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                           {2.4999, 2}, {2.5001, 3}, {12.5, 12}, {-32768.4, -32768}, {32767.49, 32767}};
    for (const auto& f : faelle) {
        EXPECT_EQ(CLng(f.wert), f.erwartet) << f.wert;
        EXPECT_EQ(CInt(f.wert), f.erwartet) << f.wert;
    }
    EXPECT_THROW(CInt(32767.5), Ueberlauf);   // rounds to 32768
    EXPECT_THROW(CInt(-32768.6), Ueberlauf);
    EXPECT_THROW(CLng(2147483647.5), Ueberlauf);
    EXPECT_EQ(CLng(-2147483648.0), std::numeric_limits<int32_t>::min());
    EXPECT_THROW(CLng(std::nan("")), Ueberlauf);
    EXPECT_THROW(CByte(-1), Ueberlauf);
    EXPECT_THROW(CByte(255.5), Ueberlauf);  // 256
    EXPECT_EQ(CByte(254.5), 254);
    EXPECT_EQ(CLngLng(1e18 + 0.0), 1000000000000000000LL);
    EXPECT_THROW(CLngLng(1e19), Ueberlauf);
    EXPECT_THROW(AlsInteger(40000), Ueberlauf);
    EXPECT_EQ(AlsInteger(-32768), -32768);
    EXPECT_THROW(AlsLong(int64_t(1) << 31), Ueberlauf);
    EXPECT_THROW(AlsByte(256), Ueberlauf);
    try {
        CInt(1e6);
        FAIL();
    } catch (const Laufzeitfehler& f) {
        EXPECT_EQ(f.nummer(), 6);
    }
}

TEST(Vb, IntFixAndTrue)
{
    EXPECT_EQ(Int(-2.5), -3.0);
    EXPECT_EQ(Fix(-2.5), -2.0);
    EXPECT_EQ(Int(2.7), 2.0);
    EXPECT_EQ(Fix(2.7), 2.0);
    EXPECT_EQ(vbTrue, -1);
    EXPECT_EQ(AlsVbBool(true), -1);
    EXPECT_EQ(AlsVbBool(false), 0);
}

TEST(Vb, Val)
{
    struct Fall { const char* text; double wert; };
    const Fall faelle[] = {
        {"", 0},         {"12abc", 12},     {"  1 2 3", 123}, {"1,5", 1},     {"1.5", 1.5},
        {"-3.25x", -3.25}, {"+7", 7},       {".5", 0.5},      {"abc", 0},     {"1e3", 1000},
        {"2D2", 200},    {"1e", 1},         {"&H10", 16},     {"&HFFFF", -1}, {"&O17", 15},
        {"&H1FFFF", 131071}, {"\t4\n2", 42}, {"--1", 0},       {"12.3.4", 12.3},
        // whole numbers, the usual day numbers and codes of the packed texts
        {"7000", 7000},  {"-9500", -9500},  {"0815", 815},    {"-", 0},       {"+", 0},
        {"999999999999999", 999999999999999}, {"9007199254740993", 9007199254740992.0}, {"12 ", 12},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Val(U(f.text)), f.wert) << f.text;
    EXPECT_TRUE(std::signbit(Val(U("-0"))));
    EXPECT_EQ(Val(QStringView(u"x7000+8").mid(1, 4)), 7000);
}

namespace {
// "%.15G" of the C library with the runtime's exponent (mantissa without trailing zeros, at least
// two exponent digits): what CStr and Str write, independently of their own conversion.
std::string allgemein15(double wert)
{
    if (wert == 0.0)
        return "0";
    char puffer[40];
    std::snprintf(puffer, sizeof puffer, "%.15G", wert);
    std::string s = puffer;
    const auto e = s.find('E');
    if (e == std::string::npos)
        return s;
    std::string m = s.substr(0, e);
    if (m.find('.') != std::string::npos) {
        while (m.back() == '0')
            m.pop_back();
        if (m.back() == '.')
            m.pop_back();
    }
    std::string x = s.substr(e + 2);
    while (x.size() > 2 && x[0] == '0')
        x.erase(0, 1);
    return m + "E" + s[e + 1] + x;
}
} // namespace

TEST(Vb, NumberTextsAgreeWithTheCLibraryForEveryKindOfValue)
{
    // Whole numbers, amounts of one to six decimals, single-precision values, the neighbours of
    // every power of ten, random values of every size and random bit patterns.
    std::vector<double> werte;
    for (int i = -20000; i <= 20000; ++i)
        werte.push_back(i);
    for (int d = 1; d <= 6; ++d)
        for (int k = -30000; k <= 30000; k += 7)
            werte.push_back(k / std::pow(10.0, d));
    for (int i = 0; i < 60000; ++i) {
        werte.push_back(static_cast<float>(i * 0.01f));
        werte.push_back(static_cast<float>(i / 7.0f));
    }
    for (int j = -6; j <= 17; ++j) {
        double w = std::pow(10.0, j);
        for (int s = 0; s < 4; ++s)
            w = std::nextafter(w, 0.0);
        for (int s = 0; s < 8; ++s, w = std::nextafter(w, 1e300)) {
            werte.push_back(w);
            werte.push_back(-w);
            werte.push_back(w * 9.99999999999999);
            werte.push_back(w * 5.0000000000000005);
        }
    }
    std::mt19937_64 zufall(20100315);
    std::uniform_real_distribution<double> mantisse(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-7, 17);
    for (int i = 0; i < 150000; ++i)
        werte.push_back((i % 2 ? -1 : 1) * mantisse(zufall) * std::pow(10.0, exponent(zufall)));
    for (int i = 0; i < 50000; ++i) {
        const uint64_t bits = zufall();
        double w;
        std::memcpy(&w, &bits, sizeof w);
        if (std::isfinite(w))
            werte.push_back(w);
    }
    for (const double w : {0.15, 2.675, 1.005, 0.285, 1.45, 8.345, 1e-4 * 1.5, 0.1 + 0.7, 4.35 * 100, 1.0 / 3.0})
        werte.push_back(w);

    int fehler = 0;
    for (const double w : werte) {
        std::string erwartet = allgemein15(w);
        std::string str = erwartet;
        for (char& c : erwartet)
            if (c == '.')
                c = ',';
        QString angefuegt = QStringLiteral("x");
        CStrAnfuegen(angefuegt, w);
        if ((CStr(w).toStdString() != erwartet || angefuegt.toStdString() != "x" + erwartet) && ++fehler <= 5) {
            char wert[40];
            std::snprintf(wert, sizeof wert, "%.17g", w);
            ADD_FAILURE() << "CStr(" << wert << ") = " << CStr(w).toStdString() << ", erwartet " << erwartet;
        }
        if (str.rfind("0.", 0) == 0)
            str.erase(0, 1);
        else if (str.rfind("-0.", 0) == 0)
            str.erase(1, 1);
        if (w >= 0)
            str.insert(str.begin(), ' ');
        if (Str(w).toStdString() != str && ++fehler <= 5) {
            char wert[40];
            std::snprintf(wert, sizeof wert, "%.17g", w);
            ADD_FAILURE() << "Str(" << wert << ") = " << Str(w).toStdString() << ", erwartet " << str;
        }
    }
    EXPECT_EQ(fehler, 0) << "von " << werte.size() << " Zahlen";
}

TEST(Vb, NumberTexts)
{
    EXPECT_EQ(CStr(1234.5), "1234,5");
    EXPECT_EQ(CStr(-0.25), "-0,25");
    EXPECT_EQ(CStr(7.0), "7");
    EXPECT_EQ(CStr(1e15), "1E+15");
    EXPECT_EQ(CStr(123456789012345.0), "123456789012345");
    EXPECT_EQ(CStr(0.00001), "1E-05");
    EXPECT_EQ(CStr(0.1 + 0.2), "0,3");  // 15 digits hide the binary rest
    EXPECT_EQ(CStr(999999999999999.9), "1E+15");  // rounds up into the scientific form
    EXPECT_EQ(CStr(0.0001), "0,0001");
    EXPECT_EQ(CStr(-0.00012345), "-0,00012345");
    EXPECT_EQ(CStr(2345.67), "2345,67");
    EXPECT_EQ(CStr(static_cast<float>(12.345)), "12,3450002670288");  // a Single keeps its binary rest
    EXPECT_EQ(CStr(-0.0), "0");
    EXPECT_EQ(CStr(QVariant()), "");
    EXPECT_EQ(CStr(QVariant(true)), "Wahr");
    EXPECT_EQ(CStr(QVariant(QDate(2010, 3, 5))), "05.03.2010");
    EXPECT_EQ(CStr(QVariant(42)), "42");
    EXPECT_EQ(Str(0.5), " .5");
    EXPECT_EQ(Str(-3), "-3");
    EXPECT_EQ(Str(12.25), " 12.25");
    EXPECT_EQ(Hex(255), "FF");
    EXPECT_EQ(Hex(-1), "FFFFFFFF");
    EXPECT_EQ(CDbl(U("1.234,5")), 1234.5);
    EXPECT_THROW(CDbl(U("x")), Typenkonflikt);
    EXPECT_THROW(CDbl(QVariant()), Typenkonflikt);
    EXPECT_EQ(CDbl(QVariant(true)), -1.0);
    EXPECT_EQ(CDbl(QVariant(QDate(2010, 1, 1))), 40179.0);
    double w = 0;
    EXPECT_TRUE(IstNumerisch(U("-12,5"), &w));
    EXPECT_EQ(w, -12.5);
    EXPECT_FALSE(IstNumerisch(U("")));
}

TEST(Vb, FormatNumbers)
{
    struct Fall { double wert; const char* muster; const char* text; };
    const Fall faelle[] = {
        {1234.5, "#,##0.00", "1.234,50"}, {-1234.5, "#,##0.00", "-1.234,50"}, {0, "#,##0.00", "0,00"},
        {0.5, ".00", ",50"},          {0, ".00", ",00"},          {12.345, ".00", "12,35"},
        {7, "00", "07"},              {123, "00", "123"},         {7.5, "00", "08"},
        {-0.001, "0.00", "-0,00"},    {2.5, "0", "3"},            {42, "0000000", "0000042"},
        {0, "#", ""},                 {1234567, "#,##0", "1.234.567"}, {5, "#0.00", "5,00"},
        {1.5, "0.0#", "1,5"},         {1.256, "0.0#", "1,26"},    {0.25, "0%", "25%"},
        {-5, "0;(0)", "(5)"},         {0, "0;-0;\"null\"", "null"}, {1234, "\"EUR \"#,##0", "EUR 1.234"},
        {1234567, "000-000", "1234-567"}, {12, "000-000", "000-012"}, {123456, "00\\:00\\:00", "12:34:56"}, {3.5, "", "3,5"},
        {1005, "#,##0", "1.005"},     {0.5, "0.00000000000000000", "0,50000000000000000"},     {999.996, "#,##0.00", "1.000,00"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Format(f.wert, U(f.muster)), U(f.text)) << f.wert << " " << f.muster;
}

TEST(Vb, FormatDates)
{
    const QDateTime t(QDate(2010, 3, 5), QTime(9, 7, 3));
    struct Fall { const char* muster; const char* text; };
    const Fall faelle[] = {
        {"dd.mm.yyyy", "05.03.2010"}, {"dd.mm.", "05.03."},   {"yyyymmdd", "20100305"},
        {"yymmdd", "100305"},         {"ddmm", "0503"},       {"d.m.yy", "5.3.10"},
        {"hhmm", "0907"},             {"hh:nn", "09:07"},     {"hh:mm", "09:07"},
        {"hhmmss", "090703"},         {"mmmm", "März"},       {"dd/mm/yyyy", "05.03.2010"},
        {"dddd dd.mm.yyyy, hh:nn", "Freitag 05.03.2010, 09:07"}, {"\"Tag\" d", "Tag 5"},
        {"mm", "03"},                 {"m", "3"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Format(t, U(f.muster)), U(f.text)) << f.muster;
    EXPECT_EQ(Format(QDate(2010, 1, 31), U("mmmm")), U("Jänner"));
    EXPECT_EQ(Format(QDate(), U("dd.mm.yyyy")), "");
}

TEST(Vb, TextFunctions)
{
    EXPECT_EQ(Mid(U("Abrechnung"), 3, 4), "rech");
    EXPECT_EQ(Mid(U("Abrechnung"), 3), "rechnung");
    EXPECT_EQ(Mid(U("Abc"), 5, 2), "");
    EXPECT_THROW(Mid(U("Abc"), 0, 1), UngueltigerAufruf);
    EXPECT_EQ(Left(U("Abc"), 5), "Abc");
    EXPECT_EQ(Right(U("Abc"), 2), "bc");
    EXPECT_THROW(Left(U("Abc"), -1), UngueltigerAufruf);
    EXPECT_EQ(InStr(U("a.b.c"), U(".")), 2);
    EXPECT_EQ(InStr(3, U("a.b.c"), U(".")), 4);
    EXPECT_EQ(InStr(U("abc"), U("x")), 0);
    EXPECT_EQ(Trim(U("  a b\t ")), "a b\t");
    EXPECT_EQ(LTrim(U("  a ")), "a ");
    EXPECT_EQ(RTrim(U("  a ")), "  a");
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Zeichenkette(2, u'0'), "00");
    EXPECT_EQ(Replace(U("a-b-c"), U("-"), U("[-]")), "a[-]b[-]c");
}

TEST(Vb, SplitKeepsTrailingEmptyElement)
{
    struct Fall { const char* text; const char* trenner; QStringList teile; };
    const Fall faelle[] = {
        {"a#b#", "#", {"a", "b", ""}},  {"a##b", "#", {"a", "", "b"}}, {"", "#", {}},
        {"#", "#", {"", ""}},           {"abc", "", {"abc"}},          {"a<>b", "<>", {"a", "b"}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Split(U(f.text), U(f.trenner)), f.teile) << f.text;
    EXPECT_EQ(Join({"a", "b", ""}, U("#")), "a#b#");
}

TEST(Vb, UpperCaseInWindows1252)
{
    EXPECT_EQ(UCase(U("straße äöü ÿ š œ ž µ é")), U("STRAßE ÄÖÜ Ÿ Š Œ Ž µ É"));
    EXPECT_EQ(UCase(U("straße")).size(), 6);
    EXPECT_EQ(LCase(U("ÄÖÜ ABC Ÿ")), U("äöü abc ÿ"));
    EXPECT_EQ(Asc(U("€")), 128);
    EXPECT_EQ(Asc(U("A")), 65);
    EXPECT_EQ(Asc(U("ä")), 228);
    EXPECT_EQ(Asc(U("\u4e00")), 63);
    EXPECT_EQ(Chr(128), U("€"));
    EXPECT_EQ(Chr(9), "\t");
    EXPECT_THROW(Chr(256), UngueltigerAufruf);
    EXPECT_THROW(Asc(QString()), UngueltigerAufruf);
}

TEST(Vb, DateSerialCarriesOver)
{
    struct Fall { int j, m, t; QDate erwartet; };
    const Fall faelle[] = {
        {2010, 13, 1, QDate(2011, 1, 1)},  {2010, 0, 1, QDate(2009, 12, 1)},
        {2010, 3, 0, QDate(2010, 2, 28)},  {2008, 3, 0, QDate(2008, 2, 29)},
        {2010, 1, 32, QDate(2010, 2, 1)},  {2010, -1, 15, QDate(2009, 11, 15)},
        {2010, 25, 1, QDate(2012, 1, 1)},  {2010, 2, 29, QDate(2010, 3, 1)},
        {5, 1, 1, QDate(2005, 1, 1)},      {29, 1, 1, QDate(2029, 1, 1)},
        {30, 1, 1, QDate(1930, 1, 1)},     {99, 12, 31, QDate(1999, 12, 31)},
        {2010, 1, -1, QDate(2009, 12, 30)}, {1899, 12, 30, QDate(1899, 12, 30)},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(DateSerial(f.j, f.m, f.t), f.erwartet) << f.j << "-" << f.m << "-" << f.t;
    EXPECT_THROW(DateSerial(10000, 1, 1), UngueltigerAufruf);
}

TEST(Vb, DateAddAndDateDiff)
{
    EXPECT_EQ(DateAdd(U("m"), 1, QDate(2010, 1, 31)), QDate(2010, 2, 28));
    EXPECT_EQ(DateAdd(U("m"), 1, QDate(2008, 1, 31)), QDate(2008, 2, 29));
    EXPECT_EQ(DateAdd(U("m"), -1, QDate(2010, 3, 31)), QDate(2010, 2, 28));
    EXPECT_EQ(DateAdd(U("m"), 12, QDate(2010, 5, 15)), QDate(2011, 5, 15));
    EXPECT_EQ(DateAdd(U("yyyy"), 1, QDate(2008, 2, 29)), QDate(2009, 2, 28));
    EXPECT_EQ(DateAdd(U("d"), -1, QDate(2010, 3, 1)), QDate(2010, 2, 28));
    EXPECT_EQ(DateAdd(U("q"), 1, QDate(2010, 11, 30)), QDate(2011, 2, 28));
    EXPECT_EQ(DateAdd(U("ww"), 2, QDate(2010, 3, 1)), QDate(2010, 3, 15));
    EXPECT_THROW(DateAdd(U("x"), 1, QDate(2010, 3, 1)), UngueltigerAufruf);

    EXPECT_EQ(DateDiff(U("m"), QDate(2010, 1, 31), QDate(2010, 2, 1)), 1);
    EXPECT_EQ(DateDiff(U("m"), QDate(2010, 2, 1), QDate(2010, 2, 28)), 0);
    EXPECT_EQ(DateDiff(U("m"), QDate(2010, 3, 15), QDate(2009, 1, 1)), -14);
    EXPECT_EQ(DateDiff(U("yyyy"), QDate(2009, 12, 31), QDate(2010, 1, 1)), 1);
    EXPECT_EQ(DateDiff(U("d"), QDate(2010, 1, 1), QDate(2010, 3, 1)), 59);
    EXPECT_EQ(DateDiff(U("q"), QDate(2010, 3, 31), QDate(2010, 4, 1)), 1);
    EXPECT_EQ(DateDiff(U("w"), QDate(2010, 3, 1), QDate(2010, 3, 14)), 1);
    EXPECT_EQ(DateDiff(U("ww"), QDate(2010, 3, 6), QDate(2010, 3, 7)), 1);  // Saturday to Sunday
    EXPECT_EQ(Weekday(QDate(2010, 3, 7)), 1);  // Sunday
    EXPECT_EQ(Weekday(QDate(2010, 3, 6)), 7);
}

TEST(Zeichensatz, FeldtextHatEineStelleJeZeichen)
{
    const QString sauber = U("Größe € ½");
    EXPECT_TRUE(Feldtext(sauber).isSharedWith(sauber)) << "a clean text is not copied";
    EXPECT_EQ(Feldtext(U("a\r\nb\tc\x01\x1b\x7f")), U("a  b c   "));
    EXPECT_EQ(Feldtext(U("a") + QChar(0x85) + QChar(0x9F) + U("b")), U("a  b"));
    EXPECT_EQ(Feldtext(U("a\U0001F600b\U0001D400")), U("a?b?"));
    EXPECT_EQ(Feldtext(U("a") + QChar(0xD83D) + U("b") + QChar(0xDE00)), U("a?b?"));
    // one byte a place in the record's character set
    const QString t = Feldtext(U("Hu\U0001F600ber\n"));
    EXPECT_EQ(TextKodieren(t, Zeichensatz::Windows1252).size(), t.size());
}

TEST(Zeichensatz, ConvertsThroughTheThreeSets)
{
    const QString text = U("Größe € ½ Ä");
    EXPECT_EQ(TextKodieren(text, Zeichensatz::Windows1252).toHex(), QByteArray("4772f6df65208020bd20c4"));
    EXPECT_EQ(TextKodieren(text, Zeichensatz::Iso885915).toHex(), QByteArray("4772f6df6520a4203f20c4"));  // no ½
    EXPECT_EQ(TextKodieren(text, Zeichensatz::Ibm850).toHex(), QByteArray("477294e165203f20ab208e"));  // no €
    for (auto satz : {Zeichensatz::Windows1252, Zeichensatz::Iso885915, Zeichensatz::Ibm850}) {
        QByteArray alle;
        for (int b = 0; b < 256; ++b)
            alle.append(static_cast<char>(b));
        EXPECT_EQ(TextKodieren(TextDekodieren(alle, satz), satz), alle) << ZeichensatzName(satz);
    }
    // control codes stay where they are in the OEM code page
    EXPECT_EQ(ZeichenDekodieren(0x1A, Zeichensatz::Ibm850), QChar(0x1A));
    EXPECT_EQ(ZeichenDekodieren(0x7F, Zeichensatz::Ibm850), QChar(0x7F));
    EXPECT_EQ(ZeichenKodieren(QChar(0x20AC), Zeichensatz::Ibm850), -1);
    EXPECT_EQ(TextKodieren(U("a\U0001F600b"), Zeichensatz::Windows1252), QByteArray("a?b"));
    EXPECT_EQ(AnsiNachOem(QByteArray("\xe4\xf6\xfc\x80", 4)), QByteArray("\x84\x94\x81?", 4));
    EXPECT_EQ(OemNachAnsi(QByteArray("\x84\x94\x81", 3)), QByteArray("\xe4\xf6\xfc", 3));
}
