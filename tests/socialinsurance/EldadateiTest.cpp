// The exchange file: golden files from one fixture outbox (with test mode, a data processor and no
// creation date as variants), the segment rules as a table, and what becomes of each written row.
#include "Golden.h"
#include "OrvTest.h"

#include "Ausgabezeilen.h"
#include "Grundlagen/basKontext.h"
#include "payroll/basKrankenkassen.h"
#include "socialinsurance/Eldadatei.h"
#include "socialinsurance/Meldungsliste.h"

#include <gtest/gtest.h>

using namespace ausgabezeilen;

namespace {

class EldadateiSaetze : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gAbrechnungsjahr = 2010;
        basKrankenkassen::SVWerteLaden();
    }
    // The two DVR numbers differ on purpose: 1234567 appears in the prefix of the fund segments
    // and 7654321 in the class segments, so a mix-up shows in the records.
    static Eldadatei::Vorgaben vorgaben()
    {
        Eldadatei::Vorgaben v;
        v.absender.name = QStringLiteral("Tischlerei Berger GmbH");
        v.absender.strasse = QStringLiteral("Hauptplatz 1");
        v.absender.plz = QStringLiteral("4020");
        v.absender.ort = QStringLiteral("Linz");
        v.absender.telefon = QStringLiteral("0732 1234");
        v.absender.dvrNummer = 1234567;
        v.absender.dvrNummerFirma1 = 7654321;
        v.erstelldatum = QDate(2010, 3, 15);
        v.erstellzeit = QStringLiteral("10:05");
        v.softwarekennung = Eldadatei::Softwarekennung(QStringLiteral("2010.3.1"));
        return v;
    }
    // One row of every producer kind, with IDs in list order.
    static std::vector<Zeile> fixtur()
    {
        std::vector<Zeile> z{
            versichertenmeldung(15, QStringLiteral("4711"), 3, QStringLiteral("Berger Eva")),
            versichertenmeldung(12, QStringLiteral("A12"), 4, QStringLiteral("Gruber Gabi")),
            beitragsnachweis(15, QStringLiteral("4711"), 2, 2010, 2600),
            beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Huber Anna"), 2, 2010),
            beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Jahr Jakob"), 0, 2009, 2009),
            arbeitsstaette(15, QStringLiteral("4711")),
            schwerarbeit(15, QStringLiteral("4711"), QStringLiteral("Maier Max"), 2009),
            austrittslohnzettel(1, 46, 1234567, QStringLiteral("Huber Anna"), 2, 2010),
            austrittslohnzettel(2, 46, 1234567, QStringLiteral("Zweit Zora"), 2, 2010),
            austrittslohnzettel(1, 46, 1234567, QStringLiteral("Dritt Dora"), 1, 2010),
            lohnzetteldatei(202, 46, 1234567, {QStringLiteral("Eins Emil"), QStringLiteral("Zwei Zita"), QStringLiteral("Drei Dan")}),
            lohnzetteldatei(204, 46, 1234567, {QStringLiteral("Paragraf Paul")}, QStringLiteral("S")),
            lohnzetteldatei(203, 46, 1234567, {QStringLiteral("Mit Mia"), QStringLiteral("Teil Tom")}, QString(), 100),
            aviso(20, QStringLiteral("X"), QStringLiteral("Kasse Zwanzig")),
        };
        for (size_t i = 0; i < z.size(); ++i)
            z[i].id = int32_t(i + 1);
        return z;
    }
    // Splits the file into records. Because the last record also ends in CR LF, the split leaves
    // one empty piece at the end, which is checked and removed. An empty file gives an empty list.
    // Decoding as Latin-1 keeps one character per byte, so positions are byte offsets.
    static QStringList saetze(const QByteArray& b)
    {
        QStringList s = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
        EXPECT_EQ(s.last(), QString()) << "CR LF after the last record";
        s.removeLast();
        return s;
    }
};

TEST_F(EldadateiSaetze, GoldeneDateiAusDerFixtur)
{
    const auto e = Eldadatei::Erstellen(fixtur(), vorgaben());
    EXPECT_TRUE(orvtest::WieErwartet(e.bytes, QStringLiteral("Meldungen.txt")));
    const QStringList s = saetze(e.bytes);
    // Fund 12: header, notice, trailer; fund 15: notices, statement (2 records), bases (2 rows),
    // workplaces ("ST"), heavy work; then two class-6 blocks, class 8, class 12, class 9.
    QStringList arten;
    for (const QString& r : s)
        arten << r.left(2) + r.mid(18, 2);
    EXPECT_EQ(arten.join(u' '),
              QStringLiteral("0012 0412 9912 0015 0315 9915 0015 2015 2015 9915 0015 4015 4015 9915 00ST 45ST 99ST 0015 6515 9915 "
                             "0094 I194 L194 L194 9994 0094 I194 L194 9994 "
                             "0094 I194 L194 L194 L194 9994 0094 I194 L194 9994 0094 I194 W194 W194 W194 9994"));
    // The statement's second piece carries its own prefix with the next running number.
    EXPECT_EQ(s[7].left(20), QStringLiteral("20000000214123456715"));
    EXPECT_EQ(s[8].left(24), QStringLiteral("20000000314123456715T2.."));
    // The 2600 characters of the row are cut into two pieces of 1300. The new prefix takes up the
    // first 20 characters of a piece and does not lengthen it.
    EXPECT_EQ(s[8].size(), 1300);
    // Header: "DM", class, date, time, sender, "A", version, software identification.
    const QString& kopf = s[0];
    EXPECT_EQ(kopf.size(), 1400);
    EXPECT_EQ(kopf.mid(20, 4), QStringLiteral("DMVM"));
    // Date as day, month, year, then the time 10:05 with seconds 00 added.
    EXPECT_EQ(kopf.mid(30, 14), QStringLiteral("15032010100500"));
    EXPECT_EQ(kopf.mid(89, 1), QStringLiteral("A"));
    EXPECT_EQ(kopf.mid(149, 2), QStringLiteral("10"));
    EXPECT_EQ(kopf.mid(171, 70), QStringLiteral("Orv-Lohn 2010.3.1").leftJustified(70));
    // The class 8 segment: header, I1, three L1, trailer = 6 records, "000006" at 21; firm 1's DVR.
    EXPECT_EQ(s[34].left(26), QStringLiteral("99000000614765432194000006"));
    // The identification record of the class-6 block of folder 1 counts its two slips.
    EXPECT_EQ(s[21].mid(236, 14), QStringLiteral("00000020000002"));
    EXPECT_EQ(s[21].mid(50, 9), QStringLiteral("461234567"));
    // The date here is year, month, day, the reverse of the order in the file header.
    EXPECT_EQ(s[21].mid(68, 8), QStringLiteral("20100315"));
    // The § 109 file's short last piece keeps its length: prefix and 100 characters.
    EXPECT_EQ(s[s.size() - 2].size(), 120);
    // Fund 20 is not written.
    EXPECT_FALSE(QString::fromLatin1(e.bytes).contains(QStringLiteral("Kasse Zwanzig")));
    // Fourteen rows less the one for fund 20. Rows are counted, not records or slips: the file
    // with three annual slips counts once.
    EXPECT_EQ(e.geschriebeneZeilen, 13);
}

TEST_F(EldadateiSaetze, Varianten)
{
    Eldadatei::Vorgaben v = vorgaben();
    v.testmodus = true;
    EXPECT_TRUE(orvtest::WieErwartet(Eldadatei::Erstellen(fixtur(), v).bytes, QStringLiteral("Meldungen_Testmodus.txt")));
    v = vorgaben();
    // A null date must give eight zeros in the header and leave the following fields in place.
    v.erstelldatum = QDate();
    const auto ohne = Eldadatei::Erstellen(fixtur(), v);
    EXPECT_TRUE(orvtest::WieErwartet(ohne.bytes, QStringLiteral("Meldungen_ohneDatum.txt")));
    EXPECT_EQ(saetze(ohne.bytes).front().mid(30, 8), QStringLiteral("00000000"));
    v = vorgaben();
    v.absender.name = QStringLiteral("Lohnbüro Rechenschnell");
    // Both numbers get the same value, so fund and class segments carry one DVR number when a data
    // processor sends.
    v.absender.dvrNummer = v.absender.dvrNummerFirma1 = 333;
    v.absender.dvFinanzamt = 7;
    v.absender.dvSteuernummer = 98765;
    v.absender.dvDVRNummer = 333;
    const auto dv = Eldadatei::Erstellen(fixtur(), v);
    EXPECT_TRUE(orvtest::WieErwartet(dv.bytes, QStringLiteral("Meldungen_Datenverarbeiter.txt")));
    // Windows-1252: "ü" is one byte.
    EXPECT_TRUE(dv.bytes.contains(QByteArray("Lohnb\xfc" "ro")));
}

TEST_F(EldadateiSaetze, ZeichenAusserhalbWindows1252WerdenFragezeichen)
{
    Zeile z = aviso(15, QStringLiteral("4711"), QStringLiteral("x"));
    z.id = 1;
    // Four characters replace five, two of them without a place in Windows-1252. Each of these
    // must become a single question mark, so the characters after them stay where they are.
    z.datensatz.replace(30, 5, QString::fromUtf8("Łódź"));
    const QStringList s = saetze(Eldadatei::Erstellen({z}, vorgaben()).bytes);
    ASSERT_EQ(s.size(), 3);
    // The byte F3 is the "ó", which Windows-1252 does have. The literal is split because "d" is a
    // hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(s[1].mid(30, 4), QStringLiteral("?\xf3" "d?"));
}

struct Segmentfall {
    const char* name;
    std::vector<Zeile> zeilen;
    int saetze;
    // An empty string skips this check, as the cases without records need.
    const char* pruefung;  // a record index and its first characters "i:text"
};
// Makes GoogleTest print the case name on a failure instead of the raw bytes of the structure.
void PrintTo(const Segmentfall& f, std::ostream* os) { *os << f.name; }

class SegmentTabelle : public ::testing::TestWithParam<Segmentfall> {
protected:
    void SetUp() override
    {
        gAbrechnungsjahr = 2010;
        basKrankenkassen::SVWerteLaden();
    }
};

// The table rows are built without IDs, so they are numbered here from 1 in list order.
std::vector<Zeile> mitIds(std::vector<Zeile> z)
{
    for (size_t i = 0; i < z.size(); ++i)
        z[i].id = int32_t(i + 1);
    return z;
}

TEST_P(SegmentTabelle, SaetzeUndNummern)
{
    const Segmentfall& f = GetParam();
    Eldadatei::Vorgaben v;
    v.absender.dvrNummer = 1234567;
    v.absender.dvrNummerFirma1 = 7654321;
    const auto e = Eldadatei::Erstellen(mitIds(f.zeilen), v);
    const QString text = QString::fromLatin1(e.bytes);
    QStringList s = text.split(QStringLiteral("\r\n"));
    s.removeLast();
    EXPECT_EQ(int(s.size()), f.saetze) << text.left(200).toStdString();
    // Both counts agree when no line feed stands without a carriage return before it.
    EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n"))) << "only CR LF";
    const QString p = QString::fromUtf8(f.pruefung);
    if (!p.isEmpty()) {
        // The part before the first colon is the record index, the rest is the expected start of
        // that record.
        const int i = p.section(u':', 0, 0).toInt();
        // Stops the test before an index outside the list is used.
        ASSERT_LT(i, s.size());
        EXPECT_EQ(s[i].left(p.section(u':', 1).size()), p.section(u':', 1));
    }
}

// The number of records is the data records plus header and trailer for each segment, so 2600
// characters give 2 + 2 = 4. With two funds the record at index 3 is the second header, numbered
// 0000001 again. A row already marked as sent produces nothing, not even an empty segment. The
// rows are built before any SetUp runs, so their helpers cannot count on the year set there.
const Segmentfall kSegmente[] = {
    {"LeereListe", {}, 0, ""},
    {"Kasse20", {aviso(20, QStringLiteral("X"), QStringLiteral("A"))}, 0, ""},
    {"ZweiKassenJeAb1",
     {aviso(11, QStringLiteral("X"), QStringLiteral("A")), aviso(19, QStringLiteral("Y"), QStringLiteral("B"))},
     6, "3:00000000114123456719"},
    {"BN2600", {beitragsnachweis(15, QStringLiteral("4711"), 2, 2010, 2600)}, 4, "3:99000000414123456715000004"},
    {"BN3900", {beitragsnachweis(15, QStringLiteral("4711"), 2, 2010, 3900)}, 5, "3:20000000414123456715"},
    {"BN5200", {beitragsnachweis(15, QStringLiteral("4711"), 2, 2010, 5200)}, 6, "5:99000000614123456715000006"},
    {"Arbeitsstaetten_ST", {arbeitsstaette(15, QStringLiteral("4711")), arbeitsstaette(15, QStringLiteral("4711"), 46)}, 4,
     "2:460000003141234567ST"},
    {"Jahreslohnzettel3",
     {lohnzetteldatei(202, 46, 1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})}, 6,
     "5:99000000614765432194000006"},
    {"Versandte_uebersprungen",
     {beitragsnachweis(15, QStringLiteral("4711"), 2, 2010, 1300, 20, QStringLiteral("1"))}, 0, ""},
};

// The case names become part of the test names, so they must be unique and consist of ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tabelle, SegmentTabelle, ::testing::ValuesIn(kSegmente),
                         [](const ::testing::TestParamInfo<Segmentfall>& i) { return std::string(i.param.name); });

// What the run does to each written row, by class, type and mark.
struct Nachher {
    const char* name;
    // The row as it stands before sending, followed by the change expected for it: deletion, a new
    // name column or a new heavy-work mark.
    Zeile zeile;
    bool geloescht;
    const char* dnName;     // nullptr: unchanged
    int kz;                 // -1: unchanged
};
void PrintTo(const Nachher& f, std::ostream* os) { *os << f.name; }
class NachDemSenden : public ::testing::TestWithParam<Nachher> {};

// NachDemSenden returns the change as a value, and the test needs no outbox. The ID must be passed
// on, and the record type is left alone in all cases. Fields that stay as they are have no value,
// which is different from an empty one.
TEST_P(NachDemSenden, MarkeOderLoeschen)
{
    const Nachher& f = GetParam();
    Zeile z = f.zeile;
    z.id = 9;
    const Datenausgabe::Aenderung a = Eldadatei::NachDemSenden(z);
    EXPECT_EQ(a.id, 9);
    EXPECT_EQ(a.loeschen, f.geloescht);
    EXPECT_FALSE(a.satzart.has_value());
    if (f.dnName)
        EXPECT_EQ(a.dnName.value_or(QStringLiteral("<unverändert>")), QString::fromUtf8(f.dnName));
    else
        EXPECT_FALSE(a.dnName.has_value());
    if (f.kz >= 0)
        EXPECT_EQ(a.kzSchwerarbeit.value_or(-1), f.kz);
    else
        EXPECT_FALSE(a.kzSchwerarbeit.has_value());
}

// Rows that later steps look up again stay and get a mark: the sent statement, for example, has to
// be found for a cancellation. The new mark depends on the old one: an open wage slip gets #1#,
// one marked 2 gets #3#, and mark K leads to #2#. Heavy work of type 65 is marked through its own
// number field, so its name column stays unchanged. The remaining kinds are deleted once written.
const Nachher kNachher[] = {
    {"Beitragsnachweis_20", beitragsnachweis(15, QStringLiteral("4711"), 2, 2010), false, "#1#", -1},
    {"Nachtrag_21", beitragsnachweis(15, QStringLiteral("4711"), 2, 2010, 1300, 21), true, nullptr, -1},
    {"Storno_23", beitragsnachweis(15, QStringLiteral("4711"), 2, 2010, 1300, 23), true, nullptr, -1},
    {"BGN_40", beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Huber Anna"), 2, 2010), false, "Huber Anna#1#", -1},
    {"BGN_42_MarkeK", beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Huber Anna"), 2, 2010, 2, 42, QStringLiteral("K")),
     false, "Huber Anna#2#", -1},
    {"JahresBGN", beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("J"), 0, 2009, 2009), false, "J#1#", -1},
    {"Arbeitsstaette_45", arbeitsstaette(15, QStringLiteral("4711")), false, "#1#", -1},
    {"Schwerarbeit_65", schwerarbeit(15, QStringLiteral("4711"), QStringLiteral("M"), 2009), false, nullptr, 2},
    {"Schwerarbeit_66", schwerarbeit(15, QStringLiteral("4711"), QStringLiteral("M"), 2009, 66), true, nullptr, -1},
    {"Versichertenmeldung", versichertenmeldung(12, QStringLiteral("A"), 3, QStringLiteral("B")), true, nullptr, -1},
    {"Krankengeld", bestaetigung(12, QStringLiteral("A"), 70, QStringLiteral("B")), true, nullptr, -1},
    {"Wochengeld", bestaetigung(12, QStringLiteral("A"), 75, QStringLiteral("B")), true, nullptr, -1},
    {"Aviso", aviso(12, QStringLiteral("A"), QStringLiteral("B")), true, nullptr, -1},
    {"LZ_offen", austrittslohnzettel(1, 46, 1, QStringLiteral("H"), 2, 2010), false, "H#1#", -1},
    {"LZ_Korrektur", austrittslohnzettel(1, 46, 1, QStringLiteral("H"), 2, 2010, QStringLiteral("2")), false, "H#3#", -1},
    {"Jahreslohnzettel", lohnzetteldatei(202, 46, 1, {QStringLiteral("A")}), true, nullptr, -1},
    {"Mitteilungen", lohnzetteldatei(203, 46, 1, {QStringLiteral("A")}), true, nullptr, -1},
    {"Par69", lohnzetteldatei(204, 46, 1, {QStringLiteral("A")}, QStringLiteral("S")), true, nullptr, -1},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, NachDemSenden, ::testing::ValuesIn(kNachher),
                         [](const ::testing::TestParamInfo<Nachher>& i) { return std::string(i.param.name); });

// The template already includes the 20 characters of the prefix, so its offsets equal those in the
// written record: tax office and number at 50, the date at 68, the two slip counts at 236.
TEST(Eldadatei, IdentifikationssatzVorbelegen)
{
    const QString s = Eldadatei::IdentifikationssatzVorbelegen();
    ASSERT_EQ(s.size(), 1000);
    EXPECT_EQ(s.mid(34, 16), QStringLiteral("0000000000000000"));
    EXPECT_EQ(s.mid(50, 16), QStringLiteral("0000000000000000"));
    EXPECT_EQ(s.mid(66, 2), QStringLiteral("  "));
    EXPECT_EQ(s.mid(68, 16), QStringLiteral("0000000000000000"));
    EXPECT_EQ(s.mid(232, 18), QString(18, u'0'));
    // The sum is 66, exactly the 16 + 16 + 16 + 18 zeros of the ranges checked above, so no zero
    // stands anywhere else.
    EXPECT_EQ(s.count(u'0'), 2 + 7 + 7 + 2 + 7 + 7 + 8 + 6 + 2 + 4 + 7 + 7);
}

} // namespace
