// Element text of the XML files and their ISO-8859-15 bytes: escaping, characters of the set as
// one byte, characters outside it as references; and the single-precision number text the XML
// fragments write for decimals.
#include "platform/XmlText.h"
#include "platform/vb.h"

#include "Testnamen.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

struct Fall {
    const char* name;
    QString text;
    QByteArray bytes;  // Kodieren(Maskieren(text))
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class XmlTextFaelle : public ::testing::TestWithParam<Fall> {};

TEST_P(XmlTextFaelle, MaskiertUndKodiert)
{
    const Fall& f = GetParam();
    EXPECT_EQ(XmlText::Kodieren(XmlText::Maskieren(f.text)), f.bytes);
}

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
        Fall{"ZeilenendeBleibt", QStringLiteral("a\r\n"), QByteArray("a\r\n")}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST(XmlText, EinDokumentMitAllenSonderzeichenIstWohlgeformt)
{
    const QString wert = QStringLiteral("A & B <C> € → Ł");
    const QByteArray datei = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<a>"
                             + XmlText::Kodieren(XmlText::Maskieren(wert)) + "</a>\r\n";
    QXmlStreamReader r(datei);
    QString gelesen;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement)
            gelesen = r.readElementText();
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(gelesen, wert);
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

INSTANTIATE_TEST_SUITE_P(
    Faelle, CStrSingleFaelle,
    ::testing::Values(Zahl{"Null", 0.0, "0"}, Zahl{"Ganz", 160.0, "160"}, Zahl{"Halbe", 38.5, "38,5"},
                      Zahl{"SiebenStellen", 173.2, "173,2"}, Zahl{"GerundetAufSieben", 1234.56789, "1234,568"},
                      Zahl{"Negativ", -0.25, "-0,25"}, Zahl{"Gross", 12345678.0, "1,234568E+07"},
                      Zahl{"Klein", 0.00001, "1E-05"}, Zahl{"Betrag", 4940.1, "4940,1"}),
    [](const ::testing::TestParamInfo<Zahl>& i) { return std::string(i.param.name); });

} // namespace
