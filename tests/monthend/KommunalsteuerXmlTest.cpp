// The municipal tax declaration file: its amounts, the customer text, the escaping of every value,
// the municipalities it declares, the package number and the bytes as golden files.
#include "Dateien.h"
#include "Golden.h"
#include "OrvTest.h"

#include "monthend/KommunalsteuerEingaben.h"
#include "monthend/KommunalsteuerXml.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Pfade.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace KommunalsteuerXml;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

struct Betragsfall {
    const char* name;
    double betrag;
    const char* text;
};
void PrintTo(const Betragsfall& f, std::ostream* os) { *os << f.name; }

class BetragXMLTest : public ::testing::TestWithParam<Betragsfall> {};

TEST_P(BetragXMLTest, Cent)
{
    EXPECT_EQ(BetragXML(GetParam().betrag), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Faelle, BetragXMLTest,
                         ::testing::Values(Betragsfall{"Fuenf_Cent", 0.05, ".05"},
                                           Betragsfall{"Zwoelfeinhalb", 12.5, "12.50"},
                                           Betragsfall{"Million_gerundet", 1234567.891, "1234567.89"},
                                           Betragsfall{"Null", 0, ".00"},
                                           Betragsfall{"Halber_Cent_zur_geraden_Null", 0.005, ".00"},
                                           Betragsfall{"Eineinhalb_Cent_zur_geraden_Zwei", 0.015, ".02"},
                                           Betragsfall{"Ein_Euro", 1, "1.00"},
                                           Betragsfall{"Fuenfzig_Cent", 0.5, ".50"},
                                           Betragsfall{"Tausender_ohne_Trennzeichen", 1234.56, "1234.56"},
                                           // a firm's year passes the 32-bit cents: 5,000 employees
                                           // with a bonus month, the largest year of 9,999
                                           Betragsfall{"Erster_Cent_ueber_32_Bit", 21474836.48, "21474836.48"},
                                           Betragsfall{"Jahr_von_5000_Dienstnehmern", 347400000.00, "347400000.00"},
                                           Betragsfall{"Groesstes_Jahr_von_9999", 2576722678362.36, "2576722678362.36"}),
                         [](const ::testing::TestParamInfo<Betragsfall>& i) { return std::string(i.param.name); });

struct Textfall {
    const char* name;
    const char* ein;
    const char* aus;
};
void PrintTo(const Textfall& f, std::ostream* os) { *os << f.name; }

class KundeninfoTest : public ::testing::TestWithParam<Textfall> {};

TEST_P(KundeninfoTest, Gefiltert)
{
    EXPECT_EQ(Kundeninfo(U(GetParam().ein)), U(GetParam().aus));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KundeninfoTest,
    ::testing::Values(
        // the ampersand goes, the two blanks beside it stay side by side
        Textfall{"Ampersand_zwischen_Leerzeichen", "Muster & Söhne GmbH", "MUSTER  SÖHNE GMBH"},
        Textfall{"Kleine_Umlaute_werden_gross", "bäcker müller öl", "BÄCKER MÜLLER ÖL"},
        Textfall{"Scharfes_s_bleibt", "Großhandel", "GROßHANDEL"},
        // cut after filtering: the dropped characters do not count
        Textfall{"Schnitt_nach_dem_Filtern", "<A>=B&C!D\"E#F$G%H'I(J)K*L_M~N|O{P}Q[R]S^T`U", "ABCDEFGHIJKLMNOPQRST"},
        Textfall{"Satzzeichen_von_Plus_bis_Z", "A+B,C-D.E/F:G;H?I@J", "A+B,C-D.E/F:G;H?I@J"},
        Textfall{"Zwanzig_Zeichen", "Abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRST"}),
    [](const ::testing::TestParamInfo<Textfall>& i) { return std::string(i.param.name); });

TEST(KommunalsteuerXmlWerte, ElementMaskiertJedenWert)
{
    using KommunalsteuerEingaben::XMLElement;
    EXPECT_EQ(XMLElement(QStringLiteral("GEM"), QStringLiteral("A & B <C>")),
              QStringLiteral("<GEM>A &amp; B &lt;C&gt;</GEM>"));
    EXPECT_EQ(XMLElement(QStringLiteral("BMG"), QStringLiteral(".05"), QStringLiteral("kz")),
              QStringLiteral("<BMG type=\"kz\">.05</BMG>"));
    EXPECT_EQ(KommunalsteuerEingaben::GemeindenameBereinigen(QStringLiteral("Wr. Neustadt 2")),
              QStringLiteral("WR. NEUSTADT "));
    EXPECT_EQ(Steuerkennung(5, 1234567), QStringLiteral("051234567"));
    EXPECT_EQ(Steuerkennung(12, 4567), QStringLiteral("120004567"));
}

// A value that the filters let through unchanged (a postcode from the firm data) cannot break the
// document, and a character beyond ISO-8859-1 becomes a reference.
TEST(KommunalsteuerXmlWerte, BytesSindIsoMitCrLf)
{
    Erklaerung e;
    e.jahr = 2010;
    e.ausstellungsdatum = QDate(2010, 3, 15);
    e.gemeinden.push_back({10001, QStringLiteral("1<&>"), U("Wörth €"), 100});
    const QByteArray b = Bytes(Text(e));
    EXPECT_TRUE(b.endsWith("</ERKLAERUNGS_UEBERMITTLUNG>\r\n"));
    EXPECT_EQ(b.count('\n'), 1);
    EXPECT_TRUE(b.contains("<PLZ>1&lt;&amp;&gt;</PLZ>"));
    EXPECT_TRUE(b.contains("<GEM>W\xD6RTH </GEM>")) << "Ö as the single byte 0xD6, the euro sign filtered";
    EXPECT_EQ(Bytes(U("a€ß")), QByteArray("a&#8364;\xDF\r\n"));
}

// Fixture: position 1 with Wien 90001 (1000.00), Linz 40101 (base 0, listed in the grid),
// Graz 60101 (negative, -50), and 30101 with 200.555 that only the bases hold.
class KommunalsteuerXmlDokument : public orvtest::OrvTest {
protected:
    Kommunalsteuererklaerung::Jahresbemessung j;
    void SetUp() override
    {
        OrvTest::SetUp();
        j[1][90001] = 1000.0;
        j[1][40101] = 0.0;
        j[1][60101] = -50.0;
        j[1][30101] = 200.555;
        j[2][90001] = 99999;  // another tax number: never read
    }
    static Stammangaben stamm(int code)
    {
        switch (code) {
        case 90001:
            return {QStringLiteral("1010"), QStringLiteral("Wien")};
        case 40101:
            return {QStringLiteral("4020"), QStringLiteral("Linz")};
        case 30101:
            return {QStringLiteral("3100"), QStringLiteral("St. Pölten")};
        default:
            return {QStringLiteral("8010"), QStringLiteral("Graz")};
        }
    }
    Erklaerung grund(int art) const
    {
        Erklaerung e;
        e.art = art;
        e.absender = QStringLiteral("051234567");
        e.fastnr = QStringLiteral("051234567");
        e.paketnummer = 7;
        e.ausstellungsdatum = QDate(2011, 2, 28);
        e.firmenname = U("Muster & Söhne GmbH");
        e.jahr = 2010;
        e.monatSchliessung = 5;
        return e;
    }
};

TEST_F(KommunalsteuerXmlDokument, KommSt1DreiGemeinden)
{
    Erklaerung e = grund(kKommSt1);
    e.gemeinden = ErklaerteGemeinden(j, 1, kKommSt1, {90001, 40101}, 90001, false, stamm);
    ASSERT_EQ(e.gemeinden.size(), 3u);
    EXPECT_EQ(e.gemeinden[0].kennziffer, 30101);
    EXPECT_EQ(e.gemeinden[1].kennziffer, 40101) << "base 0 but listed: declared with .00";
    EXPECT_EQ(e.gemeinden[2].kennziffer, 90001);
    const QString t = Text(e);
    // B = 1000 + 200.555 = 1200.555 -> 1200.56 (the negative Graz neither declared nor summed);
    // tax 3 % of the unrounded sum: 36.01665 -> 36.02; St. Pölten 200.555 -> 200.56 (the double
    // lies just above the half), tax 6.01665 -> 6.02.
    EXPECT_TRUE(t.contains(QStringLiteral("<GESAMT_BMG type=\"kz\">1200.56</GESAMT_BMG>"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("<GESAMT_STEUER type=\"kz\">36.02</GESAMT_STEUER>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<GD>40101</GD><PLZ>4020</PLZ><GEM>LINZ</GEM><BMG type=\"kz\">.00</BMG>"
                                          "<STEUER type=\"kz\">.00</STEUER>")));
    EXPECT_FALSE(t.contains(QStringLiteral("60101")));
    EXPECT_TRUE(orvtest::WieErwartet(Bytes(t), QStringLiteral("Kommst1_DreiGemeinden.XML")));
}

// A postcode typed with a line break, control characters in the firm's and the municipality's
// names: the declaration stays one line (the join takes the first line) and well-formed. Both
// municipalities declared (30101 by its base, 90001 listed) carry the postcode; the line break
// comes back from the reader as it was typed, the control characters are gone.
TEST_F(KommunalsteuerXmlDokument, SteuerzeichenLassenDieErklaerungEinzeiligUndWohlgeformt)
{
    Erklaerung e = grund(kKommSt1);
    e.firmenname = U("Muster\x01 GmbH\x1b");
    e.gemeinden = ErklaerteGemeinden(j, 1, kKommSt1, {90001}, 90001, false, [](int code) {
        Stammangaben s = stamm(code);
        s.plz = QStringLiteral("10\r\n10\x01");
        s.name = QStringLiteral("Wi\x02" "en");
        return s;
    });
    const QByteArray b = Bytes(Text(e));
    EXPECT_EQ(b.count('\n'), 1);
    EXPECT_TRUE(b.endsWith("\r\n"));
    QXmlStreamReader r(b);
    QStringList plz, gem;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement) {
            if (r.name() == QLatin1String("PLZ"))
                plz << r.readElementText();
            else if (r.name() == QLatin1String("GEM"))
                gem << r.readElementText();
        }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(plz, (QStringList{QStringLiteral("10\r\n10"), QStringLiteral("10\r\n10")}));
    EXPECT_EQ(gem, (QStringList{QStringLiteral("WIEN"), QStringLiteral("WIEN")}));
}

TEST_F(KommunalsteuerXmlDokument, KommSt1MitDatenverarbeiterUndZweiRueckziehungen)
{
    Erklaerung e = grund(kKommSt1);
    e.absender = Steuerkennung(68, 7654321);
    e.gemeinden = ErklaerteGemeinden(j, 1, kKommSt1, {90001}, 90001, true, stamm);
    e.rueckziehungen = {{QStringLiteral("50101"), QStringLiteral("5020"), QStringLiteral("Salzburg")},
                        {QStringLiteral("70101"), QStringLiteral("6020"), QStringLiteral("Innsbruck 1")}};
    const QString t = Text(e);
    EXPECT_TRUE(t.contains(QStringLiteral("<IDENTIFIKATIONSBEGRIFF>687654321</IDENTIFIKATIONSBEGRIFF>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<FASTNR>051234567</FASTNR>"))) << "the firm's, never the bureau's";
    EXPECT_TRUE(orvtest::WieErwartet(Bytes(t), QStringLiteral("Kommst1_Datenverarbeiter_Rueckziehungen.XML")));
}

TEST_F(KommunalsteuerXmlDokument, KommSt2Faelle)
{
    Erklaerung e = grund(kKommSt2);
    e.gemeinden = ErklaerteGemeinden(j, 1, kKommSt2, {90001, 40101}, 90001, false, stamm);
    ASSERT_EQ(e.gemeinden.size(), 1u);
    EXPECT_TRUE(orvtest::WieErwartet(Bytes(Text(e)), QStringLiteral("Kommst2_Bemessung.XML")));

    // the chosen municipality with base 0 (or below): no GEMEINDE element at all
    for (int code : {40101, 60101}) {
        e.gemeinden = ErklaerteGemeinden(j, 1, kKommSt2, {90001, 40101}, code, false, stamm);
        EXPECT_TRUE(e.gemeinden.empty()) << code;
    }
    EXPECT_TRUE(orvtest::WieErwartet(Bytes(Text(e)), QStringLiteral("Kommst2_Null.XML")));

    // with a withdrawal the file carries only the withdrawal
    e.gemeinden = ErklaerteGemeinden(j, 1, kKommSt2, {90001}, 90001, true, stamm);
    EXPECT_TRUE(e.gemeinden.empty());
    e.rueckziehungen = {{QStringLiteral("50101"), QStringLiteral("5020"), QStringLiteral("Salzburg")}};
    EXPECT_TRUE(orvtest::WieErwartet(Bytes(Text(e)), QStringLiteral("Kommst2_Rueckziehung.XML")));
}

// The settings lie in the fixture's own directory outside the working directory, as the user's do.
class Paketnummer : public orvtest::OrvTest {};

TEST_F(Paketnummer, ZaehltUeber32767Hinaus)
{
    const QString a = QStringLiteral("Orv-Lohn-test");
    EXPECT_EQ(PaketnummerVergeben(a), 1) << "the first file of an installation";
    EXPECT_EQ(PaketnummerVergeben(a), 2);
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), a, QStringLiteral("Paketnummer_Kommst"), QStringLiteral("32767"));
    EXPECT_EQ(PaketnummerVergeben(a), 32768) << "no 16-bit overflow";
    EXPECT_EQ(Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), a, QStringLiteral("Paketnummer_Kommst")),
              QStringLiteral("32768"));
}

// A write that fails leaves no file under the target's name and nothing beside it.
TEST_F(Paketnummer, DateiSchreibenUeberTemporaereDatei)
{
    const QString ziel = pfad(QStringLiteral("Muster_2010_Kommst1.XML"));
    DateiSchreiben(ziel, "neu\r\n");
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("neu\r\n"));
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).size(), 1);
    EXPECT_THROW(DateiSchreiben(pfad(QStringLiteral("fehlt/x.XML")), "x"), Pfade::Dateifehler);
}

} // namespace
