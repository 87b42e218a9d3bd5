// Element text of the XML files and their ISO-8859-15 bytes: escaping, characters of the set as
// one byte, characters outside it as references; and the single-precision number text the XML
// fragments write for decimals.
#include "platform/XmlText.h"
#include "platform/vb.h"

#include "Testnamen.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// One row of the table: the input text and the exact bytes expected once it is masked and then
// encoded.
struct Fall {
    const char* name;
    QString text;
    QByteArray bytes;  // Kodieren(Maskieren(text))
};
// Found by GoogleTest through the argument's type, so a failing case shows its name instead of a
// dump of the struct.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class XmlTextFaelle : public ::testing::TestWithParam<Fall> {};

TEST_P(XmlTextFaelle, MaskiertUndKodiert)
{
    const Fall& f = GetParam();
    // The order matters: encoding turns an arrow into "&#8594;", and masking after that would
    // escape its ampersand to "&amp;#8594;".
    EXPECT_EQ(XmlText::Kodieren(XmlText::Maskieren(f.text)), f.bytes);
}

// The euro sign must be byte A4, its place in ISO-8859-15. The emoji is a surrogate pair in the
// QString, D83D DE00, and has to come out as one reference: 0x10000 + 0xF400 + 0x200 = 128512.
// Literals are split after a hex escape where the next letter is itself a hex digit, as in "\xf3"
// "d", or the escape would swallow it.
INSTANTIATE_TEST_SUITE_P(
    Faelle, XmlTextFaelle,
    ::testing::Values(
        Fall{"Leer", QString(), QByteArray()},
        Fall{"Ampersand", QStringLiteral("Müller & Söhne"), QByteArray("M\xfcller &amp; S\xf6hne")},
        Fall{"KleinerGroesser", QStringLiteral("a<b>c"), QByteArray("a&lt;b&gt;c")},
        Fall{"EuroImZeichensatz", QStringLiteral("€ 5"), QByteArray("\xa4 5")},
        Fall{"PfeilAlsReferenz", QStringLiteral("a→b"), QByteArray("a&#8594;b")},
        Fall{"LStrichAlsReferenz", QStringLiteral("Łódź"), QByteArray("&#321;\xf3" "d&#378;")},
        Fall{"AusserhalbDerEbene", QString::fromUtf8("x\xF0\x9F\x98\x80y"), QByteArray("x&#128512;y")},
        Fall{"ZeilenendeBleibt", QStringLiteral("a\r\n\tb"), QByteArray("a\r\n\tb")},
        // What XML 1.0 forbids is left out.
        Fall{"SteuerzeichenFallenWeg", QStringLiteral("A\x01" "B\x1B" "C\x00" "D"), QByteArray("ABCD")},
        Fall{"HalbesPaarFaelltWeg", QStringLiteral("x") + QChar(0xD83D) + QStringLiteral("y") + QChar(0xDE00), QByteArray("xy")},
        Fall{"NichtzeichenFallenWeg", QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral("y"), QByteArray("xy")}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST(XmlText, EinDokumentMitAllenSonderzeichenIstWohlgeformt)
{
    const QString wert = QStringLiteral("A & B <C> € → Ł");
    const QByteArray datei = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<a>"
                             + XmlText::Kodieren(XmlText::Maskieren(wert)) + "</a>\r\n";
    QXmlStreamReader r(datei);
    QString gelesen;
    // atEnd() is also true after a parse error, so the loop ends on broken XML too and hasError()
    // has to be asked before the text is compared.
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement)
            gelesen = r.readElementText();
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(gelesen, wert);
}

TEST(XmlText, EinzeiligMitZeilenendeUndTabulatorAlsReferenz)
{
    // Unlike Maskieren, line ends and tabs become references here, which keeps the value on one
    // line and spares it the parser's line-end normalisation. The forbidden \x01 is still dropped,
    // not referenced.
    EXPECT_EQ(XmlText::MaskierenEinzeilig(QStringLiteral("a\r\n\tb & c\x01")), QStringLiteral("a&#13;&#10;&#9;b &amp; c"));
    EXPECT_EQ(XmlText::MaskierenEinzeilig(QStringLiteral("8010 Graz")), QStringLiteral("8010 Graz"));
}

TEST(XmlText, SteuerzeichenLassenDasDokumentWohlgeformt)
{
    const QString wert = QStringLiteral("8010\r\nGraz\x01\tA & B\x1B") + QChar(0xD800);
    // Also a text the writer did not mask: the encoding leaves the forbidden characters out.
    const QByteArray datei = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<a><b>"
                             + XmlText::Kodieren(XmlText::Maskieren(wert)) + "</b><c>" + XmlText::Kodieren(QStringLiteral("x\x02y"))
                             + "</c></a>\r\n";
    QXmlStreamReader r(datei);
    QStringList gelesen;
    // The root is skipped because readElementText() reports an error when it meets a child
    // element.
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() != QLatin1String("a"))
            gelesen << r.readElementText();
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    // The raw CR LF comes back as a single LF because an XML parser normalises line ends; the
    // control characters and the lone surrogate D800 are gone.
    EXPECT_EQ(gelesen, (QStringList{QStringLiteral("8010\nGraz\tA & B"), QStringLiteral("xy")}));
}

struct Zahl {
    const char* name;
    double wert;
    const char* text;
};
void PrintTo(const Zahl& z, std::ostream* os) { *os << z.name; }

class CStrSingleFaelle : public ::testing::TestWithParam<Zahl> {};

TEST_P(CStrSingleFaelle, WieEinSingleGeschrieben)
{
    EXPECT_EQ(vb::CStrSingle(GetParam().wert), QString::fromLatin1(GetParam().text));
}

// Seven significant digits, with a decimal comma: 1234.56789 gives 1234,568. This also hides
// single-precision noise, as the float nearest 173.2 is about 173.199997. Eight integer digits no
// longer fit, so 12345678 switches to exponent form.
INSTANTIATE_TEST_SUITE_P(
    Faelle, CStrSingleFaelle,
    ::testing::Values(Zahl{"Null", 0.0, "0"}, Zahl{"Ganz", 160.0, "160"}, Zahl{"Halbe", 38.5, "38,5"},
                      Zahl{"SiebenStellen", 173.2, "173,2"}, Zahl{"GerundetAufSieben", 1234.56789, "1234,568"},
                      Zahl{"Negativ", -0.25, "-0,25"}, Zahl{"Gross", 12345678.0, "1,234568E+07"},
                      Zahl{"Klein", 0.00001, "1E-05"}, Zahl{"Betrag", 4940.1, "4940,1"}),
    [](const ::testing::TestParamInfo<Zahl>& i) { return std::string(i.param.name); });

} // namespace
