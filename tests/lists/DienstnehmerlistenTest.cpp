// The employee lists' rules: the filter of the listed employees as a table (kind, exit this
// month, earlier this year, an earlier year, the box for leavers, firm, entry year), the per-user
// width file (a new user's record byte for byte, a variant without columns gets its defaults,
// foreign bytes kept), and the tax-free amount and partner from the year entries.
#include "Dateien.h"
#include "OrvTest.h"
#include "Golden.h"

#include "lists/Dienstnehmerlisten.h"
#include "platform/Satzdatei.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace Dienstnehmerlisten;

// ---- the filter

struct Filterfall {
    // Also becomes the last part of the generated test name, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* name;
    Kandidat k;
    Filter f;
    bool gelistet;
};
// GoogleTest finds this overload by the argument's type. Without it, a failing case would be
// printed as raw bytes instead of its name.
void PrintTo(const Filterfall& f, std::ostream* os) { *os << f.name; }

// The arguments are ordered by how often a case changes them, not as Kandidat stores them: the
// firm comes fifth here but third in the aggregate. The defaults describe someone of firm 1 who
// entered in 2005 and has no exit, so a case states only what it is about.
Kandidat K(int art, int gruppenArt, int ausgeschieden = 0, QDate austritt = {}, int betrieb = 1, QDate eintritt = QDate(2005, 1, 1))
{
    return Kandidat{art, gruppenArt, betrieb, ausgeschieden, austritt, eintritt};
}
// Each case is judged as of March 2010, so the dates in the table are to be read against that
// month. Firm 0 stands for all firms.
Filter F(Art art, bool ausgeschiedene = true, int betrieb = 1) { return Filter{art, ausgeschiedene, betrieb, 2010, 3}; }

class Filtertabelle : public ::testing::TestWithParam<Filterfall> {};
TEST_P(Filtertabelle, Gelistet) { EXPECT_EQ(Gelistet(GetParam().k, GetParam().f), GetParam().gelistet); }

// Exits depend on the mark and the date together. With mark 1, 15 March 2010 falls in the listed
// month and is shown even without the box, while 31 January 2010 needs the box. Mark 2 stays out
// even with the box. Mark 0 with an exit date is still listed, because the date alone does not
// make a leaver. Entry is compared by year: 1 December 2010 is listed for March 2010, 1 January
// 2011 is not.
INSTANTIATE_TEST_SUITE_P(
    Dienstnehmerlisten, Filtertabelle,
    ::testing::Values(
        Filterfall{"NummerNichtBelegt", K(0, 1), F(Art::Alle), false},
        Filterfall{"ArbeiterUnterArbeiter", K(2, 1), F(Art::Arbeiter), true},
        Filterfall{"AngestellterNichtUnterArbeiter", K(1, 100), F(Art::Arbeiter), false},
        Filterfall{"GeringfuegigerAngestellterUnfallgruppeNichtUnterArbeiter", K(5, 2), F(Art::Arbeiter), false},
        Filterfall{"FreierAngestellterUnfallgruppeNichtUnterArbeiter", K(14, 2), F(Art::Arbeiter), false},
        Filterfall{"GeringfuegigerArbeiterUnfallgruppeUnterArbeiter", K(6, 2), F(Art::Arbeiter), true},
        Filterfall{"GeringfuegigerArbeiterNichtUnterAngestellte", K(6, 2), F(Art::Angestellte), false},
        Filterfall{"ArbeiterNichtUnterAngestellte", K(2, 1), F(Art::Angestellte), false},
        Filterfall{"AngestellterUnterAngestellte", K(1, 100), F(Art::Angestellte), true},
        Filterfall{"FreieNurArten12Bis15", K(12, 2), F(Art::Freie), true},
        Filterfall{"Freie15", K(15, 2), F(Art::Freie), true},
        Filterfall{"Art11NichtFrei", K(11, 2), F(Art::Freie), false},
        Filterfall{"Art16NichtFrei", K(16, 2), F(Art::Freie), false},
        Filterfall{"AustrittDiesenMonatOhneKaestchen", K(1, 100, 1, QDate(2010, 3, 15)), F(Art::Alle, false), true},
        Filterfall{"AustrittFrueherImJahrOhneKaestchen", K(1, 100, 1, QDate(2010, 1, 31)), F(Art::Alle, false), false},
        Filterfall{"AustrittFrueherImJahrMitKaestchen", K(1, 100, 1, QDate(2010, 1, 31)), F(Art::Alle, true), true},
        Filterfall{"AustrittFrueheresJahrNie", K(1, 100, 2, QDate(2009, 12, 31)), F(Art::Alle, true), false},
        Filterfall{"DVBleibtAufrechtKeineMarke", K(1, 100, 0, QDate(2010, 1, 31)), F(Art::Alle, false), true},
        Filterfall{"AndererBetrieb", K(1, 100, 0, {}, 2), F(Art::Alle), false},
        Filterfall{"AlleBetriebe", K(1, 100, 0, {}, 2), F(Art::Alle, true, 0), true},
        Filterfall{"EintrittImSpaeterenJahr", K(1, 100, 0, {}, 1, QDate(2011, 1, 1)), F(Art::Alle), false},
        Filterfall{"EintrittImJahr", K(1, 100, 0, {}, 1, QDate(2010, 12, 1)), F(Art::Alle), true}),
    [](const ::testing::TestParamInfo<Filterfall>& i) { return std::string(i.param.name); });

// Only the year of the exit counts. An exit in the given year or a later one gives 1, an earlier
// year gives 2, and no date gives 0. The character '1' overrides the date, so the same day in 2009
// gives 2 with '0' and 0 with '1'.
TEST(Dienstnehmerlisten, AusgeschiedenMarke)
{
    EXPECT_EQ(AusgeschiedenMarke(QDate(), u'0', 2010), 0);
    EXPECT_EQ(AusgeschiedenMarke(QDate(2010, 2, 1), u'0', 2010), 1);
    EXPECT_EQ(AusgeschiedenMarke(QDate(2011, 2, 1), u'0', 2010), 1);
    EXPECT_EQ(AusgeschiedenMarke(QDate(2009, 2, 1), u'0', 2010), 2);
    EXPECT_EQ(AusgeschiedenMarke(QDate(2009, 2, 1), u'1', 2010), 0);  // the relationship continues
}

// ---- Einstellungen.Dat

class Einstellungsdatei : public orvtest::OrvTest {
protected:
    // Reads the record through a Satzdatei of its own, so the tests see what is in the file and
    // not what Laden returned. Record numbers start at 1 and equal the user number.
    QByteArray satz(int benutzer)
    {
        Satzdatei d(pfad("Einstellungen.Dat"), kSatzlaenge);
        d.oeffnen();
        return d.lesen(benutzer);
    }
};

TEST_F(Einstellungsdatei, NeuerBenutzerBekommtDieVorgabenSofortGeschrieben)
{
    const Varianten v = Laden(pfad("Einstellungen.Dat"), 3);
    EXPECT_EQ(v.breiten[0][0], 600);
    EXPECT_EQ(v.breiten[0][3], 1000);
    EXPECT_EQ(v.breiten[1][10], 900);
    EXPECT_EQ(v.breiten[1][13], 700);
    EXPECT_EQ(v.breiten[2][5], 1000);
    EXPECT_EQ(v.breiten[2][6], 650);
    // Laden has written the file itself, as nothing here calls Speichern. User 3 is the third
    // record, so the file is three records long although users 1 and 2 have never opened a list.
    EXPECT_EQ(orvtest::Dateiinhalt(pfad("Einstellungen.Dat")).size(), 3 * kSatzlaenge);
    EXPECT_EQ(satz(1), QByteArray(kSatzlaenge, '\0'));  // records before stay zeros
    EXPECT_TRUE(orvtest::WieErwartet(satz(3), QStringLiteral("Einstellungen_neuer_Benutzer.dat")));
}

TEST_F(Einstellungsdatei, LeereVarianteBekommtVorgabenFremdeBytesBleiben)
{
    QByteArray s(kSatzlaenge, '\0');
    // Bytes 0 to 35 get distinct values, 0xA0 to 0xC3, so that a shifted or overwritten byte in
    // the part before the widths shows up.
    for (int i = 0; i < 36; ++i)
        s[i] = char(0xA0 + i);
    Breiten b{};
    b[7] = 1234;
    b[24] = -5;  // a negative width is kept as read
    // The widths follow the first 36 bytes in three blocks of 52 bytes with two bytes per slot: A
    // at 36, B at 88, C at 140. Slot 25 of a block therefore starts 50 bytes into it. Only B is
    // filled here. A and C get bytes in slot 25 alone, which must not make them count as having a
    // column.
    InSatz(s, 1, b);
    s[36 + 50] = 0x11;  // slot 25 of A
    s[36 + 51] = 0x22;
    s[140 + 50] = 0x33;  // slot 25 of C
    {
        // The inner scope destroys this Satzdatei before Laden opens the same file.
        Satzdatei d(pfad("Einstellungen.Dat"), kSatzlaenge);
        d.oeffnen();
        d.schreiben(2, s);
    }
    const Varianten v = Laden(pfad("Einstellungen.Dat"), 2);
    EXPECT_EQ(v.breiten[1], b);           // B kept
    EXPECT_EQ(v.breiten[0], Vorgaben(0));  // A and C had no column
    EXPECT_EQ(v.breiten[2], Vorgaben(2));
    const QByteArray nachher = satz(2);
    EXPECT_EQ(nachher.left(36), s.left(36));
    EXPECT_EQ(nachher.mid(36 + 50, 2), QByteArray("\x11\x22"));
    // The length is given because a literal ending in a zero byte would otherwise be taken as one
    // byte long.
    EXPECT_EQ(nachher.mid(140 + 50, 2), QByteArray("\x33\x00", 2));
    // The whole block of B is unchanged, with the negative width in it.
    EXPECT_EQ(nachher.mid(88, 52), s.mid(88, 52));
}

TEST_F(Einstellungsdatei, AbgewaehlteSpalteWirdNullNeuGewaehltVorgabe)
{
    const QString p = pfad("Einstellungen.Dat");
    Breiten a = Laden(p, 1).breiten[0];
    a[2] = 0;  // "Straße" unticked, then the tab is left
    // User 1, list 0. A single zero survives the next Laden because other columns of the list
    // still have a width. Defaults replace a list only when all its columns are zero, as the last
    // step of this test shows.
    Speichern(p, 1, 0, a);
    EXPECT_EQ(Laden(p, 1).breiten[0][2], 0);
    EXPECT_EQ(Laden(p, 1).breiten[0][0], 600);
    EXPECT_EQ(Katalog()[2].breite, 1400);  // ticking it again takes the default width
    // every column unticked: the defaults come back at the next opening
    Speichern(p, 1, 0, Breiten{});
    EXPECT_EQ(Laden(p, 1).breiten[0], Vorgaben(0));
}

// ---- tax-free amount and partner

struct Jahresfall {
    // Serves as the test name too, so the same rules hold as for Filterfall.
    const char* name;
    const char* text;
    double freibetrag;
    const char* partner;
};
void PrintTo(const Jahresfall& f, std::ostream* os) { *os << f.name; }
class Jahresangabentabelle : public ::testing::TestWithParam<Jahresfall> {};
TEST_P(Jahresangabentabelle, FreibetragUndPartner)
{
    // The year is fixed at 2010, so entries of 2009 and before are earlier years and one of 2011
    // is a later year.
    const Jahresangaben a = JahresangabenLesen(QString::fromUtf8(GetParam().text), 2010);
    EXPECT_DOUBLE_EQ(a.freibetrag, GetParam().freibetrag);
    EXPECT_EQ(a.partner, QString::fromUtf8(GetParam().partner));
}
// Entries end with '#', their fields are split by '+', and the relatives in the sixth field by
// '>'. The amount is in cents: 12345 gives 123.45. A partner's number is filled to ten digits, so
// 123456789 becomes 0123456789, and no partner gives a single space. An entry for 2010 settles the
// partner even when it names only a child. Otherwise the latest earlier year counts: one with
// empty relatives is passed over, one with 'L' ends the search.
INSTANTIATE_TEST_SUITE_P(
    Dienstnehmerlisten, Jahresangabentabelle,
    ::testing::Values(
        Jahresfall{"Leer", "", 0, " "},
        Jahresfall{"EinZeichen", "X", 0, " "},
        Jahresfall{"DiesesJahrMitPartner", "2010+12345+0+0+0+123456789<Huber Anna<P<>22<Kind<K<>+#", 123.45,
                   "0123456789 Huber Anna"},
        Jahresfall{"DiesesJahrOhnePartnerFrueherMit",
                   "2009+0+0+0+0+1111111111<Alt<P<>+#2010+500+0+0+0+2222<Kind<K<>+#", 5, " "},
        Jahresfall{"FruehereJahrDerLetzte",
                   "2007+0+0+0+0+1111111111<Erste<P<>+#2008+0+0+0+0+3333333333<Zweite<P<>+#", 0, "3333333333 Zweite"},
        Jahresfall{"LDazwischenBeendetDieSuche",
                   "2007+0+0+0+0+1111111111<Erste<P<>+#2008+0+0+0+0+L<<<>+#", 0, " "},
        Jahresfall{"SpaeteresJahrZaehltNicht", "2011+900+0+0+0+4444444444<Neu<P<>+#", 0, " "},
        Jahresfall{"FrueheresOhneRelativeUebersprungen",
                   "2007+0+0+0+0+1111111111<Erste<P<>+#2008+0+0+0+0+<<<+#", 0, "1111111111 Erste"}),
    [](const ::testing::TestParamInfo<Jahresfall>& i) { return std::string(i.param.name); });

} // namespace
