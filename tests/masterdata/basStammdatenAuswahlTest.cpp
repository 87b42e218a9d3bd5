// Employee pick lists on an offscreen grid and the name helpers, over a small index.
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/FlexGrid.h"

namespace {

int16_t tag(int j, int m, int t) { return basSubAllg::DatumAlsZahl(QDate(j, m, t)); }

// The fixture works without a database: the tests write the index arrays themselves and then read
// the filled grid back.
class AuswahlTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // The index lives in globals, so it is emptied before a test adds its own employees.
        basStammdaten::IndexLeeren();
        gAbrechnungsjahr = 2010;
        // Numbers above this limit count as templates and stay out of the lists; 9904 in the
        // number search is such a case.
        gMaxDNNummer = 9899;
        gBetrieb = 0;
        gJahresendeTag = tag(2010, 12, 31);
        // One character per employee number, where employee n has position n - 1.
        gDNMerker = QString(kDNAnzahl, QLatin1Char('0'));
        m_grid.setCols(4);
    }
    // An entry of 0 is replaced by 1 January 2005, while an exit of 0 means still employed. The
    // year text gets one period built from the same two dates, so that the index dates and the
    // periods agree.
    void anlegen(int n, const QString& zuname, int betrieb = 1, int16_t eintritt = 0, int16_t austritt = 0)
    {
        gDNZuname[n] = zuname;
        gDNVorname[n] = QStringLiteral("Eva");
        gDNBetrieb[n] = uint8_t(betrieb);
        gDNBeschaeftigungsart[n] = 1;
        gDNEintritt[n] = eintritt ? eintritt : tag(2005, 1, 1);
        gDNAustritt[n] = austritt;
        gDNUnterbrechungenJahr[n] = QStringLiteral("1+%1+%2*").arg(gDNEintritt[n]).arg(austritt);
    }
    // The employee numbers listed, from the row data.
    std::vector<int> gelistet()
    {
        // Starting at FixedRows skips the heading rows, which belong to no employee.
        std::vector<int> n;
        for (int r = m_grid.FixedRows(); r < m_grid.Rows(); ++r)
            n.push_back(m_grid.RowData(r).toInt());
        return n;
    }
    // The text is taken by value because DNListeFuellen changes the string it is given. The
    // changed text is kept in m_zuletzt, where a test can check it.
    std::vector<int> suchen(QString text, uint8_t monat = 0)
    {
        basStammdaten::DNListeFuellen(text, &m_grid, 0, monat, 2010);
        m_zuletzt = text;
        return gelistet();
    }
    vb::FlexGrid m_grid;
    QString m_zuletzt;
};

} // namespace

TEST_F(AuswahlTest, NummernSuche)
{
    for (int n : {4, 5, 14, 40, 42, 49, 400, 450, 4000, 4999, 9904})
        anlegen(n, QStringLiteral("Name%1").arg(n));
    // Fewer than four digits are matched against the start of the number: 40 and 4999 begin with
    // 4, while 14 does not.
    EXPECT_EQ(suchen(QStringLiteral("4")), (std::vector<int>{4, 40, 42, 49, 400, 450, 4000, 4999})) << "ohne Muster 9904";
    // Four digits name exactly one employee, leading zeros included. With two digits, 04 is a
    // beginning that none of the numbers has.
    EXPECT_EQ(suchen(QStringLiteral("0004")), (std::vector<int>{4}));
    EXPECT_EQ(suchen(QStringLiteral("04")), (std::vector<int>{}));
    // Eleven employees were added and 9904 is left out as a template, which leaves ten rows.
    EXPECT_EQ(suchen(QStringLiteral("00042")).size(), 10u) << "fünf Ziffern filtern nicht";
    EXPECT_EQ(m_grid.TextMatrix(1, 0), QStringLiteral("0004"));
    EXPECT_EQ(m_grid.TextMatrix(1, 1), QStringLiteral("Name4 Eva"));
    EXPECT_EQ(m_grid.TextMatrix(1, 2), QStringLiteral("1"));
}

TEST_F(AuswahlTest, NamenssucheInGrossbuchstaben)
{
    anlegen(1, QStringLiteral("Müller"));
    anlegen(2, QStringLiteral("MÜLLNER"), 0);
    anlegen(3, QStringLiteral("Mayer"));
    // The search text is turned into capitals and so is compared without regard to case: mü finds
    // both Müller and MÜLLNER, but not Mayer.
    EXPECT_EQ(suchen(QStringLiteral("mü")), (std::vector<int>{1, 2}));
    EXPECT_EQ(m_zuletzt, QStringLiteral("MÜ"));
    EXPECT_EQ(m_grid.TextMatrix(2, 2), QStringLiteral("Muster")) << "Betrieb 0";
    EXPECT_EQ(suchen(QString()), (std::vector<int>{1, 2, 3}));
}

TEST_F(AuswahlTest, AustrittImMaerzUndMerker)
{
    anlegen(1, QStringLiteral("A"), 1, 0, tag(2010, 3, 31));
    anlegen(2, QStringLiteral("B"), 1, 0, tag(2009, 6, 30));
    anlegen(3, QStringLiteral("C"), 1, tag(2011, 1, 1));
    // Month 0 looks at the whole year, so an exit on 31 March 2010 still counts, an exit in 2009
    // does not, and an entry in 2011 comes too late.
    EXPECT_EQ(suchen(QString(), 0), (std::vector<int>{1}));
    // The month of the exit itself still lists the employee; from April on the row is gone.
    EXPECT_EQ(suchen(QString(), 3), (std::vector<int>{1}));
    EXPECT_EQ(suchen(QString(), 4), (std::vector<int>{}));
    gDNMerker[0] = QLatin1Char('1');
    gDNMerker[1] = QLatin1Char('2');
    EXPECT_EQ(suchen(QString(), 4), (std::vector<int>{1, 2})) << "der Merker hält Ausgetretene in der Liste; Eintritt nach dem Jahr nie";
}

TEST_F(AuswahlTest, BetriebBlendetSpalteAus)
{
    anlegen(1, QStringLiteral("A"), 1);
    anlegen(2, QStringLiteral("B"), 2);
    // With one business chosen the list is limited to it, and the business column is hidden by a
    // width of 0.
    gBetrieb = 2;
    EXPECT_EQ(suchen(QString()), (std::vector<int>{2}));
    EXPECT_EQ(m_grid.ColWidth(2), 0);
}

TEST_F(AuswahlTest, ZeilenJeBeschaeftigung)
{
    anlegen(7, QStringLiteral("Berger"));
    // Each period is number+entry+exit closed by an asterisk, and exit 0 is open. This employee
    // gets two rows: March to June, then September to the year end.
    gDNUnterbrechungenJahr[7] = QStringLiteral("1+%1+%2*2+%3+0*").arg(tag(2010, 3, 1)).arg(tag(2010, 6, 30)).arg(tag(2010, 9, 1));
    anlegen(8, QStringLiteral("Vorjahr"));
    // Two adjoining periods carry the same number 3, from 2008 to February 2010 and from March
    // 2010 to January 2011. They must appear as one row, cut to the months 01 to 12 of the year.
    gDNUnterbrechungenJahr[8] = QStringLiteral("3+%1+%2*3+%3+%4*").arg(tag(2008, 1, 1)).arg(tag(2010, 2, 28)).arg(tag(2010, 3, 1)).arg(tag(2011, 1, 31));
    anlegen(9, QStringLiteral("Ohne"));
    // An employee without any period text gets no row in this list.
    gDNUnterbrechungenJahr[9].clear();
    m_grid.setCols(6);
    QString text;
    // Month 13 inserts the exit date as column 3 and moves the business to column 4, which is why
    // the grid was widened to six columns before.
    basStammdaten::DNListeBeschaeftigungenFuellen(text, &m_grid, 0, 13, 2010, false, true);
    ASSERT_EQ(gelistet(), (std::vector<int>{7, 7, 8}));
    EXPECT_EQ(m_grid.TextMatrix(1, 2), QStringLiteral("1 (03-06)"));
    EXPECT_EQ(m_grid.TextMatrix(1, 3), QStringLiteral("30.06.2010"));
    EXPECT_EQ(m_grid.TextMatrix(2, 2), QStringLiteral("2 (09-12)"));
    EXPECT_EQ(m_grid.TextMatrix(2, 3), QString()) << "ohne Austritt";
    EXPECT_EQ(m_grid.TextMatrix(2, 4), QStringLiteral("1"));
    EXPECT_EQ(m_grid.TextMatrix(2, 5), QString()) << "die Zeile endet mit einer leeren Spalte";
    EXPECT_EQ(m_grid.TextMatrix(3, 2), QStringLiteral("3 (01-12)")) << "ein Lauf derselben Nummer, Ende im Folgejahr";

    basStammdaten::DNListeBeschaeftigungenFuellen(text, &m_grid, 0, 0, 2010, false, true);
    EXPECT_EQ(m_grid.TextMatrix(1, 3), QStringLiteral("1")) << "ohne Monat 13 keine Austrittsspalte";
    gBetrieb = 2;
    basStammdaten::DNListeBeschaeftigungenFuellen(text, &m_grid, 0, 0, 2010, false, false);
    EXPECT_TRUE(gelistet().empty());
    // The business is passed as the last argument here, so the three rows appear although gBetrieb
    // still holds 2.
    basStammdaten::DNListeBeschaeftigungenBetrieb(text, &m_grid, 0, 0, 2010, false, 1);
    EXPECT_EQ(gelistet().size(), 3u);
}

TEST_F(AuswahlTest, Namenshelfer)
{
    anlegen(42, QStringLiteral("Huber"));
    gDNVorname[42] = QStringLiteral("Anna");
    // The fields are separated by # and counted from 0: 2 is the postcode, 3 the town, 4 the
    // street, 5 the insurance number and 7 the title.
    gDNDaten[42] = QStringLiteral("x#x#1010#Wien#Ring 1#1234150385#x#Dr.#");
    EXPECT_EQ(basStammdaten::ZunameVorname(42), QStringLiteral("Huber Anna"));
    EXPECT_EQ(basStammdaten::DNNummerVierstellig(42), QStringLiteral("0042"));
    EXPECT_EQ(basStammdaten::DNNummerUndName(42), QStringLiteral("0042 Huber Anna"));
    // The limit is 10 characters. "Huber Dr. " with its trailing blank fills exactly that, so
    // nothing is left for the first name.
    EXPECT_EQ(basStammdaten::DNNameMitTitel(42, 10, true), QStringLiteral("Huber Dr. ")) << "der Vorname fällt weg";
    EXPECT_EQ(basStammdaten::DNNameMitTitel(42, 40, false), QStringLiteral("Dr. Anna Huber"));
    // The last six digits of the insurance number hold day, month and two-digit year: 150385
    // becomes 15.03.1985.
    EXPECT_EQ(basStammdaten::GeburtsdatumAusVersicherungsnummer(42), QStringLiteral("15.03.1985"));
    EXPECT_EQ(basStammdaten::GeburtsdatumAchtstellig(42), QStringLiteral("15031985"));
    EXPECT_EQ(basStammdaten::Anschrift(42), QStringLiteral("1010 Wien, Ring 1"));
    // With street and title empty, the address loses its comma as well, and the name falls back to
    // surname first although the same call gave the first name first with a title.
    gDNDaten[42] = QStringLiteral("x#x#1010#Wien##1234150385#x##");
    EXPECT_EQ(basStammdaten::Anschrift(42), QStringLiteral("1010 Wien"));
    EXPECT_EQ(basStammdaten::DNNameMitTitel(42, 40, false), QStringLiteral("Huber Anna"));
}
