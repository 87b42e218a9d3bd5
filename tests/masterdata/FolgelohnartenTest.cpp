// Follow-up pay types: the definition text both ways, the regularity threshold, the candidates of
// a composition, the rules that keep the percentage method apart, the checks of the number, and
// the save and delete on a fresh folder database.
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/Folgelohnarten.h"
#include "masterdata/Lohnartenkatalog.h"
#include "masterdata/basLohnarten.h"
#include "platform/MsgBox.h"

#include <gtest/gtest.h>

using namespace Folgelohnarten;

namespace {

// A definition is stored as one text with fields closed by '#': two digits per pay type, one
// method letter each, one item each ended by '+', the months, and 0 or 1 for the hourly rate.
// Lesen splits such a text, while Text and Zusammenstellen build it. The first tests work on
// values alone. Those with the fixture FolgelohnartenTest create a folder database and fill the
// global pay type arrays, since saving changes both the column and the array. They also count the
// reports of changed company data, which must not rise when a save fails.
struct Rundreise {
    const char* name;
    const char* text;
    std::vector<Bestandteil> bestandteile;
    const char* monate;
    bool stundensatz;
};
// Puts the case name into failure messages in place of the raw bytes.
void PrintTo(const Rundreise& r, std::ostream* os) { *os << r.name; }

class DefinitionText : public ::testing::TestWithParam<Rundreise> {};

TEST_P(DefinitionText, HinUndZurueck)
{
    const Rundreise& r = GetParam();
    const Definition d = Lesen(QString::fromUtf8(r.text));
    // Must be an ASSERT: the loop reads both vectors with one index, and unequal sizes would run
    // past the shorter one.
    ASSERT_EQ(d.bestandteile.size(), r.bestandteile.size());
    for (size_t i = 0; i < d.bestandteile.size(); ++i) {
        EXPECT_EQ(d.bestandteile[i].nummer, r.bestandteile[i].nummer) << i;
        EXPECT_EQ(d.bestandteile[i].methode, r.bestandteile[i].methode) << i;
        EXPECT_DOUBLE_EQ(d.bestandteile[i].prozent, r.bestandteile[i].prozent) << i;
    }
    EXPECT_EQ(d.monate, QString::fromUtf8(r.monate));
    EXPECT_EQ(d.stundensatz, r.stundensatz);
    // Writing what was read must give the same characters, so that opening and saving a definition
    // does not change it.
    EXPECT_EQ(Text(d), QString::fromUtf8(r.text));
}

// Percentages are stored in hundredths: "1250+" is read as 12.5 and "5000+" as 50. The other
// methods leave the item empty, so just the '+' remains. In "6007" the pairs are 60 and 07, the
// latter read as 7.
INSTANTIATE_TEST_SUITE_P(
    Faelle, DefinitionText,
    ::testing::Values(
        Rundreise{"DreiMethoden", "606162#WRA#+++#6#0#", {{60, W, 0}, {61, R, 0}, {62, A, 0}}, "6", false},
        Rundreise{"FuenfzigProzent", "63#P#5000+#1#0#", {{63, P, 50}}, "1", false},
        Rundreise{"ZwoelfEinhalbProzent", "64#P#1250+#1#1#", {{64, P, 12.5}}, "1", true},
        Rundreise{"LautStammdaten", "6007#LL#++#12#1#", {{60, L, 0}, {7, L, 0}}, "12", true}),
    [](const ::testing::TestParamInfo<Rundreise>& i) { return std::string(i.param.name); });

TEST(Folgelohnarten, MehrAlsDreissigBestandteileWerdenGanzGelesen)
{
    QString nummern, methoden, posten;
    for (int i = 0; i < 34; ++i) {
        // Each number needs its leading zero, because the text is split into pairs without a
        // separator. The 34th pass has i = 33 and gives 33 % 49 + 1 = 34, the value checked at the
        // end.
        nummern += QStringLiteral("%1").arg(i % 49 + 1, 2, 10, QLatin1Char('0'));
        methoden += u'W';
        posten += u'+';
    }
    const Definition d = Lesen(nummern + u'#' + methoden + u'#' + posten + QStringLiteral("#3#0#"));
    EXPECT_EQ(d.bestandteile.size(), 34u);
    EXPECT_EQ(d.bestandteile.back().nummer, 34);
}

TEST(Folgelohnarten, GelesenerUndGewaehlterMethodentext)
{
    // The number decides the base of the percentage: 63 names the KV wage and 64 the actual wage.
    // Texts for a read definition and for a method just chosen differ in wording and blanks, so
    // they are compared in full.
    EXPECT_EQ(GelesenerMethodentext(63, P, 50), "50,00% von KV-Lohn");
    EXPECT_EQ(GelesenerMethodentext(64, P, 50), "50,00% vom Ist-Lohn");
    EXPECT_EQ(GelesenerMethodentext(7, L, 0), "laut Stammdaten");
    // The second argument is the index of the choice. For the same index 3, an ordinary number
    // such as 7 refers to the pay type list and 60 to the master data; index 5 has no text.
    EXPECT_EQ(GewaehlterMethodentext(7, 3, false), "laut Lohnartenliste");
    EXPECT_EQ(GewaehlterMethodentext(60, 3, false), "laut Stammdaten");
    EXPECT_EQ(GewaehlterMethodentext(63, 4, false), "Prozentsatz vom KV-Lohn");
    EXPECT_EQ(GewaehlterMethodentext(64, 4, true), " %  vom Ist-Lohn");
    EXPECT_EQ(GewaehlterMethodentext(64, 5, true), "");
    EXPECT_EQ(ProzentMethodentext(63, 12.5), "12,50 % von KV-Lohn");
    EXPECT_EQ(ProzentMethodentext(64, 1234.5), "1.234,50 % von Ist-Lohn");
}

TEST(Folgelohnarten, RegelmaessigkeitFuerEinBisZwoelfMonate)
{
    // Entry 0 is a filler so that the index equals the months. The steps are not simply half the
    // months: 7 gives 4, 8 gives 5 and 12 gives 6, so a formula in place of the table needs care.
    const int erwartet[] = {0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6, 6};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(Regelmaessigkeit(m), erwartet[m]) << m;
    const auto b = OptionenBeschriftungen(7);
    // The '&' marks the shortcut key and belongs to the caption. The threshold for 7 months
    // returns in the next caption as "mind. 4x".
    EXPECT_EQ(b[0], "Dur&chschnitt aus jenen 7 Monaten, in denen die Lohnart vorkommt");
    EXPECT_EQ(b[1], "wie zuvor, jedoch nur bei Regelmäßigkeit (=wenn Lohnart mind. 4x vorkommt)");
    EXPECT_EQ(b[2], "Durchschnitt ALLER 7 MONATE, auch wenn Lohnart nicht vorkommt");
    EXPECT_EQ(OptionenBeschriftungen(6)[1], "wie zuvor, jedoch nur bei Regelmäßigkeit (=wenn Lohnart mind. 3x vorkommt)");
}

struct MischFall {
    const char* name;
    // Pairs of pay type number and method already chosen; neu is the method to be added.
    std::vector<std::pair<int, uint8_t>> tabelle;
    uint8_t neu;
    const char* meldung;  // "" allowed
};
void PrintTo(const MischFall& f, std::ostream* os) { *os << f.name; }

class Mischregeln : public ::testing::TestWithParam<MischFall> {};

TEST_P(Mischregeln, ProzentStehtAllein)
{
    const MischFall& f = GetParam();
    // Indexed by pay type number, hence one longer than the highest number. The braces zero the
    // entries, so numbers missing from the case carry code 0.
    std::array<uint8_t, kHoechsteNummer + 1> t{};
    for (auto [nr, code] : f.tabelle)
        t[size_t(nr)] = code;
    // No value means the choice is allowed; value_or maps that to "", the way the cases write it.
    const auto m = MethodeWaehlen(t, f.neu);
    EXPECT_EQ(m.value_or(QString()), QString::fromUtf8(f.meldung));
}

// Percent may start on an empty table but tolerates no second entry, and the message depends on
// whether that entry is itself a percentage. Taking a method away is allowed beside a percentage,
// or the user could not undo the choice.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Mischregeln,
    ::testing::Values(MischFall{"LeerProzent", {}, P, ""},
                      MischFall{"ProzentNachW", {{60, W}}, P, "Sie dürfen nicht 'nach Prozenten' mit anderen Berechnungsarten mischen!"},
                      MischFall{"ZweitesProzent", {{63, P}}, P, "Bei Berechnung nach Prozenten dürfen Sie nur KV-Lohn ODER Ist-Lohn verwenden!"},
                      MischFall{"WNachProzent", {{63, P}}, W, "Sie dürfen nicht 'nach Prozenten' mit anderen Berechnungsarten mischen!"},
                      MischFall{"WNachW", {{60, W}, {61, A}}, L, ""},
                      MischFall{"KeineImmer", {{63, P}}, Keine, ""}),
    [](const ::testing::TestParamInfo<MischFall>& i) { return std::string(i.param.name); });

TEST(Folgelohnarten, ZusammenstellenVerweigertOhneProzentsatzOhneMethodeUndZuLang)
{
    EXPECT_EQ(Zusammenstellen({{60, Keine, 0}, {61, Keine, 0}}, "3", false).fehler, kKeineBerechnungsart);
    EXPECT_EQ(Zusammenstellen({{63, P, 0}}, "1", false).fehler, kKeinProzentsatz);
    // The row with method Keine is left out, so numbers, letters and items stay equal in count: 60
    // and 7 remain as "6007", "WA" and "++".
    const auto ok = Zusammenstellen({{60, W, 0}, {0, Keine, 0}, {7, A, 0}}, "6", true);
    EXPECT_EQ(ok.text.value_or(QString()), "6007#WA#++#6#1#");
    // 36 components take 4 characters each: more than the column holds.
    std::vector<Zeile> viele;
    // 36 components take 144 characters, and "12", "0" and the five '#' add 8, which makes 152
    // against a limit of 150.
    for (int i = 0; i < 36; ++i)
        viele.push_back({i % 49 + 1, W, 0});
    const auto zuLang = Zusammenstellen(viele, "12", false);
    EXPECT_FALSE(zuLang.text.has_value());
    EXPECT_EQ(zuLang.fehler, "Die Folgelohnart ist zu umfangreich (höchstens 150 Zeichen).");
}

// ---- With pay types in memory and a folder database

class FolgelohnartenTest : public orvtest::OrvTest {
protected:
    // Counts the reports of changed company data; a save or a delete adds one, a refused write
    // none.
    orvtest::Sperrbeobachter m_sperre;
    void SetUp() override
    {
        // The order matters: the base prepares the working folder, the databases are created in
        // it, and the pay types are loaded before setze puts the test values over them.
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        m_sperre.merken();
        Datenbank db(gVerbindungOrdnerDB);
        basLohnarten::LohnartenLaden(db);
        setze(5, "Schmutzzulage", 2);
        setze(12, "Kilometergeld", 3);
        setze(20, "Prämie", 1);
        // Gives 20 a definition of its own in memory, which bars it as a component of another.
        gLohnartFolgelohnarten[20] = QStringLiteral("60#W#+#3#0#");
        setze(45, "Provision", 1);
        setze(50, "Zulage 50", 1);
    }
    // Changes the arrays in memory alone; the table keeps what the new database contains.
    static void setze(int n, const char* name, int gruppe)
    {
        gLohnartBezeichnung[size_t(n)] = QString::fromUtf8(name);
        gLohnartGruppe[size_t(n)] = int16_t(gruppe);
    }
    // Reads the column from the database, past the array, so a test can tell the two stores apart.
    // NULL and an empty text both come back as "".
    static QString gespeichert(int n)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"Folgelohnarten\" FROM \"Lohnarten\" WHERE \"LohnartID\" = ?"), {n}).toString();
    }
};

TEST_F(FolgelohnartenTest, KandidatenOhneGruppe3EigeneDefinitionenUnd50bis59)
{
    auto nummern = [](const std::vector<Kandidat>& k) {
        std::vector<int> r;
        for (const auto& x : k)
            r.push_back(x.nummer);
        return r;
    };
    // The built-in numbers come first in a fixed order, then the ordinary ones rising. Of those
    // set up, 12 is left out for its group 3, 20 for its own definition and 50 for its range. In
    // the next call 45 is missing as well, because a pay type is not offered to itself there.
    EXPECT_EQ(nummern(Kandidaten(70, QStringLiteral("1000"))), (std::vector<int>{60, 63, 64, 73, 70, 71, 72, 61, 62, 0, 5, 45}));
    // Firm option 1 off: no KV wage row.
    EXPECT_EQ(nummern(Kandidaten(45, QStringLiteral("0000"))), (std::vector<int>{60, 64, 73, 70, 71, 72, 61, 62, 0, 5}));
    // The first character of the option text is enough to bring in the KV wage row. Ten entries
    // stand before pay type 5, so it has index 10.
    const auto k = Kandidaten(70, QStringLiteral("1"));
    EXPECT_EQ(k[10].nummerText, "05");
    EXPECT_EQ(k[10].name, "Schmutzzulage");
    EXPECT_EQ(k[1].name, "KV-Lohn lt.Stammdaten");
}

TEST_F(FolgelohnartenTest, NummernpruefungFuer71Und45UndGruppe3)
{
    // An empty name is what makes a pay type count as missing from the list.
    gLohnartBezeichnung[45].clear();
    EXPECT_FALSE(NummerPruefen(70).has_value());  // from the database: "Krankenentgelt"
    const auto m71 = NummerPruefen(71);
    // Stops before an empty optional is read.
    ASSERT_TRUE(m71.has_value());
    EXPECT_EQ(m71->text, "Verwenden Sie bitte Nummern kleiner als 60 oder die Nummern 70, 72 und 73.");
    EXPECT_EQ(m71->stil, vb::vbCritical);
    const auto m45 = NummerPruefen(45);
    ASSERT_TRUE(m45.has_value());
    EXPECT_EQ(m45->text, "Lohnart 45 fehlt in der Lohnartenliste. Ergänzen Sie diese zuerst, bevor Sie sie als Folgelohnart "
                         "definieren.");
    EXPECT_EQ(m45->stil, vb::vbExclamation);
    const auto m12 = NummerPruefen(12);
    ASSERT_TRUE(m12.has_value());
    EXPECT_EQ(m12->text, "Lohnarten nach § 26 (=Reisespesen, Diäten etc.) können nicht als Folgelohnarten behandelt werden");
}

TEST_F(FolgelohnartenTest, SpeichernUndLoeschenSchreibenDieSpalteUndDenSpeicher)
{
    ASSERT_TRUE(DefinitionSpeichern(70, QStringLiteral("606162#WRA#+++#6#0#")));
    EXPECT_EQ(gespeichert(70), "606162#WRA#+++#6#0#");
    EXPECT_EQ(gLohnartFolgelohnarten[70], "606162#WRA#+++#6#0#");
    EXPECT_EQ(m_sperre.firmendatenGemeldet(), 1);
    // The overview includes 20, whose definition exists just in memory, and puts it first by
    // number.
    const auto u = Uebersicht();
    ASSERT_EQ(u.size(), 4u);
    EXPECT_EQ(u[0].nummer, 20);
    EXPECT_EQ(u[1].name, "Krankenentgelt Arbeiter");
    // Deleting empties the column and the array but keeps the pay type's row, and it is reported
    // like a save.
    ASSERT_TRUE(DefinitionLoeschen(70));
    EXPECT_EQ(gespeichert(70), "");
    EXPECT_EQ(gLohnartFolgelohnarten[70], "");
    EXPECT_EQ(m_sperre.firmendatenGemeldet(), 2);
}

TEST_F(FolgelohnartenTest, EineZuLangeDefinitionWirdVorDemSchreibenVerweigert)
{
    // One character above the limit of 150, so the edge itself is tested.
    const QString lang = QString(151, u'6');
    // Caught by hand because both the text and the style of the message are compared; FAIL is
    // reached when nothing was thrown.
    try {
        DefinitionSpeichern(70, lang);
        FAIL() << "keine Meldung";
    } catch (const OrvMeldung& m) {
        EXPECT_EQ(m.text(), kZuUmfangreich);
        EXPECT_EQ(m.stil(), vb::vbCritical);
    }
    EXPECT_EQ(gespeichert(70), "");
    EXPECT_EQ(m_sperre.firmendatenGemeldet(), 0);
}

TEST_F(FolgelohnartenTest, EinFehlgeschlagenesSchreibenLaesstSpaltUndSpeicher)
{
    {
        // The inner block ends this connection object before the save under test runs. The trigger
        // aborts an update of the table, which stands in for a failing write.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON \"Lohnarten\" BEGIN SELECT RAISE(ABORT, 'x'); END"));
    }
    // The error must reach the caller. Column, array and report count then stay as they were, so
    // the array may be set and the change reported just after the write has succeeded.
    EXPECT_THROW(DefinitionSpeichern(70, QStringLiteral("60#W#+#3#0#")), DatenbankFehler);
    EXPECT_EQ(gespeichert(70), "");
    EXPECT_EQ(gLohnartFolgelohnarten[70], "");
    EXPECT_EQ(m_sperre.firmendatenGemeldet(), 0);
}

} // namespace
