/*
 * Tests a bar code class at three levels: check digits and input checks, the string of modules for
 * a symbol, and the pixels that reach a painter. The module strings are compared with literals or
 * with the structure a symbology demands. The drawing tests then take Modulfolge as their
 * yardstick, render into an image and read one pixel row back. In a module string 0 is light, 1 is
 * dark, and 2 is a dark module of a guard bar, which is drawn to full height. Drawing needs an
 * output set on the object first.
 */
#include "Zusatzroutinen/clsBarCode.h"

#include "OrvTest.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class BarCodeTest : public orvtest::OrvTest {};

// An empty pz means that the type has no check digit, and then an empty string is expected.
struct PzFall {
    BarcodeTyp typ;
    const char* text;
    const char* pz;
};

TEST_F(BarCodeTest, CheckDigitsOfEverySymbology)
{
    // Short input is filled with zeros on the left: "123" counts as 000000000123, and 3*3 + 2*1 +
    // 1*3 = 14 leaves 6 to the next ten. EAN-5 weighs with 3 and 9 and takes the last digit: 52495
    // gives 15+18+12+81+15 = 141, so 1. For CODE39 the character values add up to 75, and 75 mod
    // 43 = 32 stands for W.
    const PzFall faelle[] = {
        {barEAN13, "123", "6"},
        {barEAN13, "000000000123", "6"},
        {barEAN13, "400638133393", "1"},      // 4006381333931
        {barEAN13, "4006381333931", "1"},     // a given check digit is not read
        {barUPC_A, "03600029145", "2"},       // 036000291452
        {barUPC_E, "01210000456", "7"},       // the UPC-A number behind the UPC-E symbol
        {barEAN8, "1234567", "0"},
        {barEAN8, "9638507", "4"},            // 96385074
        {barEAN5, "52495", "1"},
        {barEAN5, "54495", "9"},
        {barCode25_interleaved, "1234567", "0"},
        {barCode25_interleaved, "12345670", "0"},
        {barCode25_interleaved, "12345678", "0"},  // last digit taken for an old check digit
        {barCode39, "CODE39", "W"},
        {barCode39, "code39", "W"},
        {barEAN13, "12a", "5"},               // a non-digit counts 0: 120
        {barEAN2, "12", ""},
        {barCode128, "123", ""},
        {static_cast<BarcodeTyp>(12), "1", ""},
    };
    clsBarCode bc;
    for (const auto& f : faelle) {
        // A copy the call may change, since the function takes the text by reference and writes to
        // it.
        QString text = QString::fromUtf8(f.text);
        EXPECT_EQ(bc.Pruefziffer_berechnen(f.typ, text), QString::fromUtf8(f.pz)) << f.typ << " " << f.text;
    }
    QString klein = QStringLiteral("code39");
    bc.Pruefziffer_berechnen(barCode39, klein);
    EXPECT_EQ(klein, QStringLiteral("CODE39"));  // the caller's text is upper case afterwards
    QString fremd = QStringLiteral("#");
    EXPECT_THROW(bc.Pruefziffer_berechnen(barCode39, fremd), std::invalid_argument);
}

TEST_F(BarCodeTest, ModuleStringsOfTheEanFamily)
{
    // EAN-13 4006381333931: guards, left half parity of the first digit 4 (ABAABB), right half set C.
    const QString ean13 = clsBarCode::Modulfolge(barEAN13, QStringLiteral("4006381333931"));
    // Three modules for each outer guard, five for the middle one and twice six digits of seven
    // modules: 3 + 42 + 5 + 42 + 3 = 95.
    EXPECT_EQ(ean13.size(), 95);
    EXPECT_EQ(ean13, QStringLiteral("202"
                                    "0001101" "0100111" "0101111" "0111101" "0001001" "0110011"
                                    "02020"
                                    "1000010" "1000010" "1000010" "1110100" "1000010" "1100110"
                                    "202"));
    // UPC-A is EAN-13 with a leading 0.
    EXPECT_EQ(clsBarCode::Modulfolge(barUPC_A, QStringLiteral("036000291452")),
              clsBarCode::Modulfolge(barEAN13, QStringLiteral("0036000291452")));
    // Built like EAN-13 but with four digits in each half and no parity pattern: the left half
    // uses set A throughout. This gives 3 + 28 + 5 + 28 + 3 = 67 modules.
    const QString ean8 = clsBarCode::Modulfolge(barEAN8, QStringLiteral("96385074"));
    EXPECT_EQ(ean8, QStringLiteral("202" "0001011" "0101111" "0111101" "0110111" "02020"
                                   "1001110" "1110010" "1000100" "1011100" "202"));
    // EAN-2 "12": 12 mod 4 = 0, both digits from set A.
    EXPECT_EQ(clsBarCode::Modulfolge(barEAN2, QStringLiteral("12")), QStringLiteral("1011" "0011001" "01" "0010011"));
    // EAN-2 "34": 34 mod 4 = 2 -> B A.
    EXPECT_EQ(clsBarCode::Modulfolge(barEAN2, QStringLiteral("34")), QStringLiteral("1011" "0100001" "01" "0100011"));
    // EAN-5 "52495": check value 1 -> parity BABAA.
    EXPECT_EQ(clsBarCode::Modulfolge(barEAN5, QStringLiteral("52495")),
              QStringLiteral("1011" "0111001" "01" "0010011" "01" "0011101" "01" "0001011" "01" "0110001"));
    // Four modules of start mark, five digits of seven and four separators of two: 4 + 35 + 8 =
    // 47. There are no guard bars, so no 2 appears.
    EXPECT_EQ(clsBarCode::Modulfolge(barEAN5, QStringLiteral("52495")).size(), 47);
}

TEST_F(BarCodeTest, UpcEDigitsAndSymbol)
{
    // The UPC-A number is one leading digit, five for the manufacturer, five for the product and
    // the check digit. The last of the six short digits tells how the zeros were left out: 12100
    // with 00456 becomes 12, 456 and 1, while 12340 with 00005 becomes 1234, 5 and 4.
    struct Fall {
        const char* upcA;
        const char* e;
        bool moeglich;
    } faelle[] = {
        {"012100004565", "124561", true},   // manufacturer 12100, product 00456
        {"012300000458", "123453", true},   // 12300, 00045
        {"012340000055", "123454", true},   // 12340, 00005
        {"012345000058", "123455", true},   // 12345, 00005
        {"012345000041", "123454", false},  // 12345, 00004: refused
        {"012000009991", "129990", true},
        {"012000010001", "", false},        // product 01000 > 999
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(clsBarCode::UpcEMoeglich(QString::fromLatin1(f.upcA)), f.moeglich) << f.upcA;
        // UpcEZiffern also returns digits for a refused number: 12345 with 00004 gives 123454, the
        // same as 12340 with 00005. UpcEMoeglich therefore has to be asked as well. Rows with an
        // empty e skip the comparison.
        if (*f.e) {
            EXPECT_EQ(clsBarCode::UpcEZiffern(QString::fromLatin1(f.upcA)), QString::fromLatin1(f.e)) << f.upcA;
        }
    }
    // 0 12100 00456 5: check digit 5 -> parity BAABBA.
    const QString m = clsBarCode::Modulfolge(barUPC_E, QStringLiteral("012100004565"));
    EXPECT_EQ(m, QStringLiteral("202" "0110011" "0010011" "0100011" "0111001" "0000101" "0011001" "020202"));
    // Three modules for the left guard, six digits of seven and six for the right guard: 3 + 42 +
    // 6 = 51.
    EXPECT_EQ(m.size(), 51);
}

TEST_F(BarCodeTest, Interleaved2of5AndCode39Patterns)
{
    // Start and stop consist of guard modules around one pair. The first digit of a pair is in the
    // bars and the second in the spaces; a wide element takes two modules and a narrow one takes
    // one.
    EXPECT_EQ(clsBarCode::Modulfolge(barCode25_interleaved, QStringLiteral("00")), QStringLiteral("2020" "10101100110010" "2202"));
    const QString i25 = clsBarCode::Modulfolge(barCode25_interleaved, QStringLiteral("1234"));
    // Four modules each for start and stop, and seven for each digit: five elements, two of them
    // wide.
    EXPECT_EQ(i25.size(), 8 + 7 * 4);
    // Pair 12: bars of 1 (wnnnw), spaces of 2 (nwnnw).
    EXPECT_EQ(i25.mid(4, 14), QStringLiteral("11" "0" "1" "00" "1" "0" "1" "0" "11" "00"));
    // Odd length: a leading 0 makes the pair.
    EXPECT_EQ(clsBarCode::Modulfolge(barCode25_interleaved, QStringLiteral("5")),
              clsBarCode::Modulfolge(barCode25_interleaved, QStringLiteral("05")));

    const QString c39 = clsBarCode::Modulfolge(barCode39, QStringLiteral("a0"));
    // The start and stop characters enclose the text, so two characters need four patterns of 12
    // modules and three gaps of one: 48 + 3 = 51. The lower case a is encoded like A.
    EXPECT_EQ(c39.size(), 25 + 13 * 2);
    EXPECT_EQ(c39, QStringLiteral("100101101101" "0" "110101001011" "0" "101001101101" "0" "100101101101"));
    EXPECT_THROW(clsBarCode::Modulfolge(barCode39, QStringLiteral("ä")), std::invalid_argument);
}

TEST_F(BarCodeTest, Code39PatternsAreWellFormed)
{
    // Every character: 5 bars and 4 spaces, exactly 3 of the 9 elements wide; all patterns differ.
    QSet<QString> gesehen;
    const QString zeichen = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    for (QChar c : zeichen) {
        // Skips the start character with its 12 modules and the gap behind it, then takes the 12
        // modules of the character under test.
        const QString m = clsBarCode::Modulfolge(barCode39, QString(c)).mid(13, 12);
        int elemente = 0, breit = 0;
        // Each round takes one run of equal modules, which is one bar or space. A run of two
        // modules counts as wide, a longer one is an error.
        for (qsizetype i = 0; i < m.size();) {
            qsizetype j = i;
            while (j < m.size() && m.at(j) == m.at(i))
                ++j;
            ++elemente;
            breit += (j - i == 2);
            EXPECT_LE(j - i, 2);
            i = j;
        }
        EXPECT_EQ(elemente, 9) << QString(c).toStdString();
        EXPECT_EQ(breit, 3) << QString(c).toStdString();
        EXPECT_FALSE(gesehen.contains(m));
        gesehen << m;
    }
}

TEST_F(BarCodeTest, Code128ValuesAndPatterns)
{
    // An even number of digits is packed in pairs after start value 105. The last value is the
    // checksum: 105 + 1*12 + 2*34 + 3*56 = 353, and 353 mod 103 = 44.
    EXPECT_EQ(clsBarCode::Code128Werte(QStringLiteral("123456")), (QList<int>{105, 12, 34, 56, 44}));
    // An odd number of digits gets a leading 0 and is read as 01 23 45. The sum 105 + 1 + 2*23 +
    // 3*45 = 287 leaves 81.
    EXPECT_EQ(clsBarCode::Code128Werte(QStringLiteral("12345")), (QList<int>{105, 1, 23, 45, 81}));
    // AB-12 in code set B: 'A' 33, 'B' 34, '-' 13, '1' 17, '2' 18.
    const QList<int> b = clsBarCode::Code128Werte(QStringLiteral("AB-12"));
    EXPECT_EQ(b.mid(0, 6), (QList<int>{104, 33, 34, 13, 17, 18}));
    // Each value is weighted with its position and the start value counts once: the sum is 402,
    // and 402 mod 103 = 93.
    EXPECT_EQ(b.last(), (104 + 33 + 2 * 34 + 3 * 13 + 4 * 17 + 5 * 18) % 103);

    const QString m = clsBarCode::Modulfolge(barCode128, QStringLiteral("123456"));
    // Start and checksum take 11 modules each and the stop 13, together 35; each pair of digits
    // adds 11.
    EXPECT_EQ(m.size(), 35 + 11 * 3);
    EXPECT_TRUE(m.startsWith(QStringLiteral("11010011100")));  // start C (211232)
    EXPECT_TRUE(m.endsWith(QStringLiteral("1100011101011")));  // stop with its final bar
    EXPECT_EQ(m.mid(11, 11), QStringLiteral("10110011100"));   // value 12 (112232)
    // Without guard modules all bars have the same height.
    EXPECT_FALSE(m.contains(u'2'));

    // Every value 0 to 105: 11 modules, three bars with an even number of bar modules.
    QSet<QString> muster;
    // Runs over the printable characters from the blank, value 0, to the tilde, value 94.
    for (int wert = 0; wert <= 94; ++wert) {
        // A leading letter keeps digits in code set B.
        const QString text = QStringLiteral("A") + QChar(32 + wert);
        const QString mm = clsBarCode::Modulfolge(barCode128, text);
        // Starts behind the start pattern and the A, 11 modules each.
        const QString daten = mm.mid(22, 11);
        EXPECT_EQ(daten.count(u'1') % 2, 0) << wert;
        EXPECT_TRUE(daten.startsWith(u'1'));
        EXPECT_TRUE(daten.endsWith(u'0'));
        muster << daten;
    }
    // A set keeps equal patterns once, so 95 entries prove that no two characters share one.
    EXPECT_EQ(muster.size(), 95);
    // Two digits are encoded in code set C as a single value, which reaches values up to 99. Here
    // the pattern follows directly behind the start.
    for (int wert = 0; wert <= 99; ++wert) {
        const QString text = QStringLiteral("%1").arg(wert, 2, 10, QLatin1Char('0'));
        const QString daten = clsBarCode::Modulfolge(barCode128, text).mid(11, 11);
        EXPECT_EQ(daten.count(u'1') % 2, 0) << wert;
        if (wert <= 94) {
            // The pattern depends on the value alone, so both code sets must give the same one:
            // value 33 is "33" in set C and A in set B.
            EXPECT_EQ(daten, clsBarCode::Modulfolge(barCode128, QStringLiteral("A") + QChar(32 + wert)).mid(22, 11));
        }
    }
}

TEST_F(BarCodeTest, CheckBeforeCheckDigitAlwaysReports)
{
    // An empty meldung means that no message may appear. The last rows are refused silently: these
    // types have no check digit to compute, and type 0 is unknown.
    struct Fall {
        int typ;
        const char* text;
        bool ok;
        const char* meldung;
    } faelle[] = {
        {barEAN13, "123456789012", true, ""},
        {barEAN13, "1234567890123", true, ""},
        {barEAN13, "12345678901", false, "Eingabe muß 12 oder 13 stellig sein"},
        {barEAN13, "12345678901A", false, "Eingabe ist nicht numerisch"},
        {barEAN13, "", false, "Eingabe ist nicht numerisch"},
        {barUPC_A, "12345678901", true, ""},
        {barUPC_E, "1234567890", false, "Eingabe muß 11 oder 12 stellig sein"},
        {barEAN8, "123456", false, "Eingabe muß 7 oder 8 stellig sein"},
        {barCode25_interleaved, "123", true, ""},
        {barCode25_interleaved, "12 3", false, "Eingabe ist nicht numerisch"},
        {barCode39, "", true, ""},
        {barCode39, "AB-12", true, ""},
        {barCode39, "ab", false, "Eingabe enthält Zeichen, die im Code39 nicht darstellbar sind"},
        {barEAN2, "12", false, ""},
        {barEAN5, "12345", false, ""},
        {barCode128, "12", false, ""},
        {0, "12", false, ""},
    };
    clsBarCode bc;
    bc.FehlerNichtMelden = true;  // does not silence this check
    for (const auto& f : faelle) {
        // The message recorder comes from the base fixture and lives through the whole loop, so it
        // is emptied before each case.
        m_meldungen->leeren();
        EXPECT_EQ(bc.Eingabe_OK_fuer_PZ(f.typ, QString::fromUtf8(f.text)), f.ok) << f.typ << " " << f.text;
        if (*f.meldung) {
            ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << f.text;
            EXPECT_EQ(m_meldungen->meldungen()[0].text, QString::fromUtf8(f.meldung));
            // The message has just the plain OK style here; the check before drawing adds the
            // exclamation icon.
            EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbOKOnly);
            EXPECT_EQ(m_meldungen->meldungen()[0].titel, QStringLiteral("OrvZusatzroutinen"));
        } else {
            EXPECT_TRUE(m_meldungen->meldungen().empty()) << f.text;
        }
    }
}

TEST_F(BarCodeTest, CheckBeforeDrawing)
{
    // The rules are stricter than before computing a check digit, because the digit must be there
    // now: 12 digits for EAN-13 passed above and are refused here. UPC-E must also have a short
    // form, and interleaved 2 of 5 needs whole pairs. Code 39 and Code 128 accept an empty text.
    struct Fall {
        int typ;
        const char* text;
        bool ok;
        const char* meldung;
    } faelle[] = {
        {barEAN13, "4006381333931", true, ""},
        {barEAN13, "400638133393", false, "Eingabe muß 13 stellig sein"},
        {barEAN13, "", false, "Eingabe ist nicht numerisch"},
        {barUPC_A, "036000291452", true, ""},
        {barUPC_A, "03600029145", false, "Eingabe muß 12 stellig sein"},
        {barEAN8, "96385074", true, ""},
        {barEAN8, "9638507", false, "Eingabe muß 8 stellig sein"},
        {barEAN2, "12", true, ""},
        {barEAN2, "1", false, "Eingabe muß 2 stellig sein"},
        {barEAN5, "52495", true, ""},
        {barEAN5, "5249", false, "Eingabe muß 5 stellig sein"},
        {barUPC_E, "012100004565", true, ""},
        {barUPC_E, "012345000041", false, "Diese UPC-A Nummer läßt sich nicht als UPC-E ausgeben"},
        {barUPC_E, "12100004565", false, "Eingabe muß 12 stellig sein"},
        {barCode25_interleaved, "1234", true, ""},
        {barCode25_interleaved, "123", false, "Die Anzahl Ziffern muß gerade sein"},
        {barCode25_interleaved, "12a4", false, "Eingabe ist nicht numerisch"},
        {barCode39, "", true, ""},
        {barCode39, "Ab", false, "Eingabe enthält Zeichen, die im Code39 nicht darstellbar sind"},
        {barCode128, "", true, ""},
        {barCode128, "Abc-12 ~", true, ""},
        {barCode128, "Grüße", false, "Eingabe enthält Zeichen, die im Code128 nicht darstellbar sind"},
        {10, "1", false, ""},
    };
    clsBarCode bc;
    for (const auto& f : faelle) {
        m_meldungen->leeren();
        EXPECT_EQ(bc.Eingabe_OK_fuer_Druck(f.typ, QString::fromUtf8(f.text)), f.ok) << f.typ << " " << f.text;
        if (*f.meldung) {
            ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << f.text;
            EXPECT_EQ(m_meldungen->meldungen()[0].text, QString::fromUtf8(f.meldung));
            EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbOKOnly | vb::vbExclamation);
        } else {
            EXPECT_TRUE(m_meldungen->meldungen().empty()) << f.text;
        }
    }
    // Silenced: false without a message.
    bc.FehlerNichtMelden = true;
    m_meldungen->leeren();
    // The same input produced a message in the table above; now the return value is the only sign
    // of the refusal.
    EXPECT_FALSE(bc.Eingabe_OK_fuer_Druck(barEAN13, QStringLiteral("400638133393")));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

// Reads the modules back from one pixel row: runs of dark and light pixels in units of m.
QString ModuleAusZeile(const QImage& bild, int y, int xStart, int m, int n)
{
    QString module;
    for (int i = 0; i < n; ++i) {
        // Samples the middle of each module, so that an edge off by a pixel does not matter. With
        // xStart 100 and m 6 the first samples are at x 103, 109 and 115.
        const int x = xStart + i * m + m / 2;
        module += qGray(bild.pixel(x, y)) < 128 ? u'1' : u'0';
    }
    return module;
}

TEST_F(BarCodeTest, DrawsOnAPrinterLikeDeviceAtMillimetrePositions)
{
    // 254 dots per inch: 10 pixels per millimetre.
    QImage bild(1000, 400, QImage::Format_RGB32);
    bild.setDotsPerMeterX(10000);
    bild.setDotsPerMeterY(10000);
    bild.fill(Qt::white);
    QPainter p(&bild);
    QFont vorher(QStringLiteral("DejaVu Sans"), 9);
    p.setFont(vorher);
    // Font and pen are given unusual values so that the checks after drawing notice if Drucken
    // leaves its own behind.
    p.setPen(QPen(Qt::red, 3));
    clsBarCode bc;
    bc.setObjAusgabe(&p);
    // Code 128 "123456": 68 modules; 40 mm = 400 px -> 6 px per module (400/68 = 5.88).
    bc.Drucken(barCode128, QStringLiteral("123456"), 40, 20, 10, 5);
    EXPECT_EQ(p.font(), vorher);
    EXPECT_EQ(p.pen().color(), QColor(Qt::red));
    EXPECT_EQ(p.pen().width(), 3);
    p.end();

    const QString erwartet = clsBarCode::Modulfolge(barCode128, QStringLiteral("123456"));
    const int m = 6;
    // Row 60 lies inside the bars.
    EXPECT_EQ(ModuleAusZeile(bild, 60, 100, m, erwartet.size()), erwartet);
    // Full height (no guard modules): bars from y 50 to 250.
    EXPECT_LT(qGray(bild.pixel(101, 51)), 128);
    EXPECT_LT(qGray(bild.pixel(101, 248)), 128);
    EXPECT_GT(qGray(bild.pixel(101, 252)), 128);
    EXPECT_GT(qGray(bild.pixel(99, 60)), 128);  // nothing left of the position
}

TEST_F(BarCodeTest, PainterScaledToMillimetresGivesTheSameBars)
{
    QImage bild(1000, 400, QImage::Format_RGB32);
    bild.setDotsPerMeterX(10000);
    bild.setDotsPerMeterY(10000);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.scale(10, 10);  // one logical unit is a millimetre
    const QTransform vorher = p.worldTransform();
    clsBarCode bc;
    // The second argument tells the class that a logical unit of this painter is one millimetre,
    // so it need not work from the resolution of the device.
    bc.setObjAusgabe(&p, 1.0);
    bc.Drucken(barCode128, QStringLiteral("123456"), 40, 20, 10, 5);
    // The caller's scaling must be in force again after drawing.
    EXPECT_EQ(p.worldTransform(), vorher);
    p.end();
    const QString erwartet = clsBarCode::Modulfolge(barCode128, QStringLiteral("123456"));
    // Position and module width in pixels are the same as with the unscaled painter.
    EXPECT_EQ(ModuleAusZeile(bild, 60, 100, 6, erwartet.size()), erwartet);
}

TEST_F(BarCodeTest, GuardBarsReachFullHeightOthersEightyPercent)
{
    QImage bild(1200, 400, QImage::Format_RGB32);
    bild.setDotsPerMeterX(10000);
    bild.setDotsPerMeterY(10000);
    bild.fill(Qt::white);
    QPainter p(&bild);
    clsBarCode bc;
    bc.setObjAusgabe(&p);
    // EAN-13: 95 modules in 0.9 x 105.6 mm = 950 px -> 10 px per module, starting at 10.56 mm + 0 = 106 px.
    bc.Drucken(barEAN13, QStringLiteral("4006381333931"), 105.6, 30, 0, 0);
    p.end();
    const QString erwartet = clsBarCode::Modulfolge(barEAN13, QStringLiteral("4006381333931"));
    // The left tenth of the width is kept for the digit in front of the bars: 10.56 mm is 105.6
    // px, rounded to 106. The height of 30 mm is 300 px.
    const int x0 = 106, m = 10, h = 300;
    QString oben = ModuleAusZeile(bild, 10, x0, m, erwartet.size());
    QString exp1 = erwartet;
    // Near the top guard bars and other bars look alike, so the 2 is expected as dark like the 1.
    exp1.replace(u'2', u'1');
    EXPECT_EQ(oben, exp1);
    // Below 80 % only the guard bars remain.
    QString unten = ModuleAusZeile(bild, static_cast<int>(0.9 * h), x0, m, erwartet.size());
    // Digits are printed in the lowest fifth between the guards: check only the guard columns.
    for (int i = 0; i < erwartet.size(); ++i)
        if (erwartet.at(i) == u'2') {
            EXPECT_EQ(unten.at(i), u'1') << i;
        }
    // Some digit ink lies left of the bars (the leading 4) and under the left half.
    bool tinteLinks = false;
    // Searches the strip left of the first bar in the lowest fifth, from y 240 to 299, where the
    // leading digit is printed. One dark pixel is enough, as the exact shape depends on the font.
    for (int x = 0; x < x0; ++x)
        for (int y = static_cast<int>(0.8 * h); y < h; ++y)
            tinteLinks |= qGray(bild.pixel(x, y)) < 128;
    EXPECT_TRUE(tinteLinks);
}

TEST_F(BarCodeTest, PictureModeFillsTheWholeField)
{
    QImage bild(400, 100, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    clsBarCode bc;
    // Gives the target rectangle directly, so no resolution has to be set on this image.
    bc.setObjAusgabeBildfeld(&p, QRectF(0, 0, 400, 100));
    // EAN-5: 47 modules into 400 px: 9 px per module (400/47 = 8.5), image of 423 px stretched to 400.
    bc.Drucken(barEAN5, QStringLiteral("52495"), 999, 999, 999, 999);
    p.end();
    // The first bar starts at the left edge, and the last bar ends at the right edge.
    EXPECT_LT(qGray(bild.pixel(1, 50)), 128);
    EXPECT_LT(qGray(bild.pixel(398, 50)), 128);
    EXPECT_LT(qGray(bild.pixel(1, 98)), 128);  // full height: no guards
    const QString erwartet = clsBarCode::Modulfolge(barEAN5, QStringLiteral("52495"));
    // After stretching, a module is about 8.51 px wide and no longer a whole number, so the middle
    // of each one is computed in floating point: x 4, 12, 21 and so on.
    const double schritt = 400.0 / erwartet.size();
    QString gelesen;
    for (int i = 0; i < erwartet.size(); ++i)
        gelesen += qGray(bild.pixel(static_cast<int>((i + 0.5) * schritt), 50)) < 128 ? u'1' : u'0';
    EXPECT_EQ(gelesen, erwartet);
}

TEST_F(BarCodeTest, NarrowSpaceGivesOnePixelModules)
{
    QImage bild(200, 50, QImage::Format_RGB32);
    bild.setDotsPerMeterX(1000);  // 1 px per mm
    bild.setDotsPerMeterY(1000);
    bild.fill(Qt::white);
    QPainter p(&bild);
    clsBarCode bc;
    bc.setObjAusgabe(&p);
    // 20 px for 51 modules is less than one pixel each. The module width does not fall below one
    // pixel, so the symbol becomes 51 px wide and stays readable instead of keeping to the width
    // asked for.
    bc.Drucken(barCode39, QStringLiteral("AB"), 20, 30, 0, 0);  // 51 modules in 20 px
    p.end();
    const QString erwartet = clsBarCode::Modulfolge(barCode39, QStringLiteral("AB"));
    EXPECT_EQ(ModuleAusZeile(bild, 10, 0, 1, erwartet.size()), erwartet);
}

TEST_F(BarCodeTest, DrawingRefusesWhatItCannotShow)
{
    QImage bild(100, 100, QImage::Format_RGB32);
    QPainter p(&bild);
    clsBarCode bc;
    // No output has been set yet, which is a mistake in the order of calls and gets its own
    // exception type.
    EXPECT_THROW(bc.Drucken(barEAN8, QStringLiteral("96385074"), 10, 10, 0, 0), std::logic_error);
    bc.setObjAusgabe(&p);
    // Drucken itself throws on text or a type it cannot encode, whether or not the caller ran
    // Eingabe_OK_fuer_Druck first.
    EXPECT_THROW(bc.Drucken(barCode128, QStringLiteral("Grüße"), 10, 10, 0, 0), std::invalid_argument);
    EXPECT_THROW(bc.Drucken(static_cast<BarcodeTyp>(0), QStringLiteral("1"), 10, 10, 0, 0), std::invalid_argument);
}

} // namespace
