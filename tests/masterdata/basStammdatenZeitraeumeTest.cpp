// Employment periods and year entries read into the globals the runs and reports use.
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenZeitraeume.h"

namespace {

QString tag(int j, int m, int t) { return QString::number(basSubAllg::DatumAlsZahl(QDate(j, m, t))); }

// nummerVorher goes into the call and nummer is what the same variable must hold afterwards. With
// 0 the caller leaves the choice open and gets the number of the last period read; another value
// asks for that employment and is kept.
struct ZerlegenFall {
    const char* name;
    QString text;
    int nummerVorher;
    int nummer;
    int anzahl;
    int wiedereintritt;
    QDate eintritt;
    QDate austritt;  // the out-parameter starts as kUnveraendert
};
void PrintTo(const ZerlegenFall& f, std::ostream* os) { *os << f.name; }

// A real date as the starting value separates two outcomes: an exit that was set to the empty date
// because the period is open, and an exit that was not written at all.
const QDate kUnveraendert(1999, 9, 9);

std::vector<ZerlegenFall> zerlegenFaelle()
{
    // Two periods of the same number 3, the second one open. The entry comes from the first, the
    // empty exit from the second, and the return counts as one re-entry.
    const QString zwei = QStringLiteral("3+%1+%2+J++#3+%3+0+++#").arg(tag(2005, 3, 1), tag(2005, 6, 30), tag(2005, 9, 1));
    // Number 1 ends on 31 March 2004 and number 2 follows the next day. Asked for 1, the call must
    // return its own dates, not those of the later number 2. Asked for 7, it still counts both
    // periods but finds no entry and leaves the exit alone.
    const QString zweiNummern = QStringLiteral("1+%1+%2+J++#2+%3+%4+J+1+#").arg(tag(2001, 1, 1), tag(2004, 3, 31), tag(2004, 4, 1), tag(2006, 8, 31));
    // A record counts when it is closed by # and has an entry other than 0. The unclosed second
    // record and the one with entry 0 therefore both leave a count of 1.
    return {
        {"AchtZeichenOhnePerioden", QStringLiteral("1+8353+#"), 0, 0, 0, 0, QDate(), kUnveraendert},
        {"ZweiPeriodenDerNummer3", zwei, 0, 3, 2, 1, QDate(2005, 3, 1), QDate()},
        {"LetzterSatzOhneAbschluss", QStringLiteral("1+%1+%2+J++#2+%3+0++").arg(tag(2001, 1, 1), tag(2004, 3, 31), tag(2004, 4, 1)), 0, 1, 1, 0,
         QDate(2001, 1, 1), QDate(2004, 3, 31)},
        {"SatzMitEintritt0ZaehltNicht", QStringLiteral("1+0+0+++#1+%1+0+++#").arg(tag(2007, 5, 2)), 0, 1, 1, 0, QDate(2007, 5, 2), QDate()},
        {"GefragteFruehereNummer", zweiNummern, 1, 1, 2, 1, QDate(2001, 1, 1), QDate(2004, 3, 31)},
        {"NummerOhnePeriode", zweiNummern, 7, 7, 2, 0, QDate(), kUnveraendert},
    };
}

// The parameter comes in through WithParamInterface because OrvTest already supplies the test base
// class; TestWithParam would add a second one.
class ZerlegenTabelle : public orvtest::OrvTest, public ::testing::WithParamInterface<ZerlegenFall> {};

} // namespace

TEST_P(ZerlegenTabelle, PeriodenUndGrenzen)
{
    const auto& f = GetParam();
    uint8_t nummer = uint8_t(f.nummerVorher);
    QDate eintritt = kUnveraendert;
    QDate austritt = kUnveraendert;
    basStammdaten::UnterbrechungenZerlegen(1, f.text, nummer, eintritt, austritt);
    EXPECT_EQ(nummer, f.nummer);
    EXPECT_EQ(gBeschaeftigungenAnzahl, f.anzahl);
    EXPECT_EQ(gWiedereintritt, f.wiedereintritt);
    EXPECT_EQ(eintritt, f.eintritt);
    EXPECT_EQ(austritt, f.austritt);
}

INSTANTIATE_TEST_SUITE_P(Faelle, ZerlegenTabelle, ::testing::ValuesIn(zerlegenFaelle()),
                         [](const auto& info) { return std::string(info.param.name); });

// Employed in a month by the periods (the contribution statement's list of employees not yet
// settled): a gap between two employments, the boundary days, an open exit, and the fallback to
// the index dates only for an employee without periods.
TEST(basStammdatenZeitraeume, ImMonatBeschaeftigt)
{
    // The gap runs from 16 March to 31 August 2006. March still counts because of its first
    // fifteen days, and September counts from its first day.
    const QString luecke = QStringLiteral("1+%1+%2+++#2+%3+0+++#").arg(tag(2006, 1, 1), tag(2006, 3, 15), tag(2006, 9, 1));
    const QDate eintritt(2006, 1, 1);  // the index keeps the first entry and no exit
    // The index dates are passed in each case, but they decide just where the text is empty.
    // There, one day is enough: an exit on 1 June still makes June an employed month.
    struct Fall {
        const char* name;
        QString text;
        int monat;
        QDate eintritt, austritt;
        bool beschaeftigt;
    } faelle[] = {
        {"erste Beschäftigung", luecke, 2, eintritt, QDate(), true},
        {"Austrittsmonat", luecke, 3, eintritt, QDate(), true},
        {"Lücke trotz offenem Indexeintrag", luecke, 6, eintritt, QDate(), false},
        {"letzter Monat vor dem Wiedereintritt", luecke, 8, eintritt, QDate(), false},
        {"Wiedereintritt am Ersten", luecke, 9, eintritt, QDate(), true},
        {"offen bis Dezember", luecke, 12, eintritt, QDate(), true},
        {"ohne Perioden: Indexdaten", QString(), 6, eintritt, QDate(2006, 6, 1), true},
        {"ohne Perioden: nach dem Austritt", QString(), 7, eintritt, QDate(2006, 6, 30), false},
        {"ohne Perioden: vor dem Eintritt", QString(), 4, QDate(2006, 5, 2), QDate(), false},
        {"ohne Perioden und ohne Eintritt", QString(), 4, QDate(), QDate(), false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(basStammdaten::ImMonatBeschaeftigt(f.text, 2006, f.monat, f.eintritt, f.austritt), f.beschaeftigt) << f.name;
}

TEST(basStammdatenZeitraeume, PeriodenUeberHundertWerdenIgnoriert)
{
    QString text;
    // The periods have the numbers 1 to 120, each six days long and starting ten days after the
    // one before, so none touch. Reading stops at number 100, and the arrays are indexed from 1,
    // so index 100 is the last one used.
    for (int i = 0; i < 120; ++i)
        text += QStringLiteral("%1+%2+%3+J++#").arg(i % 200 + 1).arg(1000 + 10 * i).arg(1005 + 10 * i);
    uint8_t nummer = 0;
    QDate ein, aus;
    basStammdaten::UnterbrechungenZerlegen(1, text, nummer, ein, aus);
    EXPECT_EQ(gBeschaeftigungenAnzahl, kPeriodenMax);
    EXPECT_EQ(nummer, 100) << "die letzte gelesene Periode";
    EXPECT_TRUE(gBeschaeftigungKennzeichen[100]);
}

namespace {

class JahreseintragTest : public orvtest::OrvTest {
protected:
    // The text and the exit day reach the evaluation through globals, not as arguments; 5 is the
    // employee whose exit is looked up. The exit table is rebuilt on each call, so an earlier exit
    // does not carry over.
    void auswerten(int jahr, const QString& text, int16_t austritt = 0)
    {
        gDNJahresueberschreitend = text;
        gDNAustritt.assign(kDNAnzahl, 0);
        gDNAustritt[5] = austritt;
        basStammdaten::JahresueberschreitendeEintragungenAuswerten(int16_t(jahr), 5, vorDezember, kirche, freibetrag, laufend, sz);
    }
    bool vorDezember = true;
    // The amounts start at -1, so that a 0 written for a year without an entry can be told from an
    // amount that was not written.
    double kirche = -1, freibetrag = -1, laufend = -1, sz = -1;
};

// Entries end with # and their fields with +: year, allowance, church contribution, current and
// special payments, persons, voluntary severance, e-card persons. Within the two person fields, <
// separates the parts and > ends a person. Amounts are in hundredths, so 12000 is read as 120 and
// 5050 as 50.5.
const QString kEintraege = QStringLiteral(
    "2008+12000+5050+100000+20000+1234010180<Eva<P<<>1111111111<Kind<K<<>+700+Max<1234010180<1<3<<>Eva<9999010180<1<3<<>Leo<<0<<<>+#"
    "2009+0+0+0+0+L<<<>+0+Max<1234010180<0<<<>+#");

} // namespace

TEST_F(JahreseintragTest, JahrMitPartnerUndKindOhneNummer)
{
    auswerten(2008, kEintraege, basSubAllg::DatumAlsZahl(QDate(2008, 10, 31)));
    EXPECT_DOUBLE_EQ(freibetrag, 120);
    EXPECT_DOUBLE_EQ(kirche, 50.5);
    EXPECT_DOUBLE_EQ(laufend, 1000);
    EXPECT_DOUBLE_EQ(sz, 200);
    EXPECT_DOUBLE_EQ(gVorbezuegeFreiwilligeAbfindungen, 7);
    // The exit on 31 October lies before December. Without an exit the flag must be cleared, as
    // the next test shows.
    EXPECT_TRUE(vorDezember);
    EXPECT_EQ(gPartnerVersNr, QStringLiteral("1234010180"));
    EXPECT_EQ(gPartnerName, QStringLiteral("Eva"));
    EXPECT_EQ(gAnzahlKinder, 1);
    EXPECT_TRUE(gKindVersNr[0].isEmpty()) << "Index 0 gehört dem Partner";
    EXPECT_EQ(gKindVersNr[1], QStringLiteral("1111111111"));
    EXPECT_EQ(gKindName[1], QStringLiteral("Kind"));
    // The number 1111111111 stands for a child without one. It is still stored and counted, but it
    // also sets this flag.
    EXPECT_TRUE(gKindOhneVersNr);
    EXPECT_EQ(gEcardPersonen[1], QStringLiteral("Eva"));
    // Max and Eva both have month 3, while the month of Leo is empty and adds nothing.
    EXPECT_EQ(gEcardAnzahlMonat[3], 2);
    // The list gathers the persons fields of all years in the text, not just those of the year
    // evaluated, each with its year in front.
    EXPECT_EQ(gAlleinverdienerListe, QStringLiteral("2008<1234010180<Eva<P<<>1111111111<Kind<K<<>#2009<L<<<>#"));
}

TEST_F(JahreseintragTest, LOhnePersonenUndEcardDesselbenJahres)
{
    auswerten(2009, kEintraege);
    EXPECT_TRUE(gPartnerVersNr.isEmpty());
    EXPECT_EQ(gAnzahlKinder, 0);
    EXPECT_EQ(gEcardPersonen[0], QStringLiteral("Max"));
    EXPECT_EQ(gEcardGebuehrEinbehalten[0], 0);
    EXPECT_FALSE(vorDezember) << "ohne Austritt";
}

TEST_F(JahreseintragTest, JahrOhneEintragNimmtFruehereDaten)
{
    // There is no entry for 2011, so the amounts become 0, but persons and e-card data are carried
    // on from the last earlier entry.
    auswerten(2011, kEintraege);
    EXPECT_EQ(freibetrag, 0);
    EXPECT_EQ(laufend, 0);
    EXPECT_EQ(gEcardPersonen[0], QStringLiteral("Max")) << "der letzte Eintrag, 2009";
    EXPECT_EQ(gAnzahlKinder, 0) << "2009 hält L<<<>";
}

TEST_F(JahreseintragTest, EcardPersonenDesVorigenDienstnehmersWerdenGeleert)
{
    auswerten(2008, kEintraege);
    // This must hold before the second call, or the empty fields afterwards would prove nothing
    // about clearing.
    ASSERT_EQ(gEcardPersonen[2], QStringLiteral("Leo"));
    auswerten(2008, QStringLiteral("2008+0+0+0+0+<<<>+0++#"));
    EXPECT_TRUE(gEcardPersonen[0].isEmpty());
    EXPECT_TRUE(gEcardPersonen[2].isEmpty());
    EXPECT_TRUE(gEcardVersNr[1].isEmpty());
    EXPECT_EQ(gEcardAnzahlMonat[3], 0);
}

TEST_F(JahreseintragTest, GrenzenDerListen)
{
    // Five e-card records and a month above 12: the fifth is ignored, the month is not counted.
    auswerten(2008, QStringLiteral("2008+0+0+0+0+<<<>+0+A<1<1<13<<>B<2<1<1<<>C<3<0<<<>D<4<1<1<<>E<5<1<1<<>+#"));
    EXPECT_EQ(gEcardPersonen[3], QStringLiteral("D"));
    EXPECT_EQ(gEcardAnzahlMonat[1], 2);
    EXPECT_EQ(gEcardMonat[0], 13);
    // A text of five characters or fewer holds no entry.
    auswerten(2008, QStringLiteral("2008#"));
    EXPECT_TRUE(gAlleinverdienerListe.isEmpty());
}

namespace {

struct ZeitraumFall {
    const char* name;
    QString text;
    int monat;
    bool jahresende;
    QDate eintritt, austritt;
    int nummer;  // 99: not written
    int verbunden;
};
void PrintTo(const ZeitraumFall& f, std::ostream* os) { *os << f.name; }

// An invalid end date becomes 0, the mark for an open period. The code lands in the fifth field,
// where 1 means that the employment continues in spite of its exit date.
QString periode(int nr, const QDate& von, const QDate& bis, const char* code = "")
{
    return QStringLiteral("%1+%2+%3+J+%4+#").arg(nr).arg(basSubAllg::DatumAlsZahl(von)).arg(bis.isValid() ? basSubAllg::DatumAlsZahl(bis) : 0).arg(QString::fromUtf8(code));
}

std::vector<ZeitraumFall> zeitraumFaelle()
{
    // A query by month looks for an exit in that month of 2010 and returns the period that ends
    // there. A query for the year end looks for an employment still running on 31 December and
    // cuts it to the year, so an entry in 2008 becomes 1 January and an exit in 2011 becomes 31
    // December.
    const QDate j1(2010, 1, 1), s31(2010, 12, 31);
    const QString offenVorher = periode(1, QDate(2008, 5, 1), QDate());
    // The code 1 overrides the exit of 31 March: the month query finds no exit, and the year-end
    // query lets the employment run on to 31 December.
    const QString aufrecht = periode(1, QDate(2010, 2, 1), QDate(2010, 3, 31), "1");
    const QString maerz = periode(1, QDate(2010, 2, 1), QDate(2010, 3, 31));
    const QString folgejahr = periode(1, QDate(2010, 6, 1), QDate(2011, 3, 31));
    // Four days lie between the periods, 16 to 19 March, and they are still joined. The result
    // spans 1 February to 30 June, keeps the number 1 of the first period and reports one join.
    const QString verbunden = periode(1, QDate(2010, 2, 1), QDate(2010, 3, 15)) + periode(2, QDate(2010, 3, 20), QDate(2010, 6, 30));
    // Both periods have number 1, so the gap from February to April does not split them. The
    // year-end result covers the whole year and counts one join.
    const QString wieder = periode(1, QDate(2009, 3, 1), QDate(2010, 1, 31)) + periode(1, QDate(2010, 5, 1), QDate());
    return {
        {"OffenVorDemJahrMonat", offenVorher, 3, false, {}, {}, 99, 0},
        {"OffenVorDemJahrJahresende", offenVorher, 12, true, j1, s31, 99, 0},
        {"AufrechtNieImMonat", aufrecht, 3, false, {}, {}, 99, 0},
        {"AufrechtLaeuftZumJahresende", aufrecht, 12, true, QDate(2010, 2, 1), s31, 99, 0},
        {"MaerzAustritt", maerz, 3, false, QDate(2010, 2, 1), QDate(2010, 3, 31), 1, 0},
        {"MaerzAustrittAndererMonat", maerz, 4, false, {}, {}, 99, 0},
        {"MaerzAustrittJahresendeNichts", maerz, 12, true, {}, {}, 99, 0},
        {"AustrittImMaerzDesFolgejahres", folgejahr, 3, false, {}, {}, 99, 0},
        {"AustrittImFolgejahrLaeuftZumJahresende", folgejahr, 12, true, QDate(2010, 6, 1), s31, 99, 0},
        {"AnschliessendeVerbunden", verbunden, 6, false, QDate(2010, 2, 1), QDate(2010, 6, 30), 1, 1},
        {"WiedereintrittGleicheNummerJahresende", wieder, 12, true, j1, s31, 99, 1},
        {"AchtZeichen", QStringLiteral("1+8353+#"), 12, true, {}, {}, 99, 0},
    };
}

class ZeitraumTabelle : public orvtest::OrvTest, public ::testing::WithParamInterface<ZeitraumFall> {};

} // namespace

TEST_P(ZeitraumTabelle, MonatUndJahresende)
{
    const auto& f = GetParam();
    // The call passes a month but no year; the year comes from this global.
    gAbrechnungsjahr = 2010;
    QDate ein(1999, 1, 1), aus(1999, 1, 1);
    // Neither 99 nor 7 occurs as a result written in the table. A remaining 99 means that no
    // number was set, while the 7 must be replaced in each case, also when nothing is found.
    uint8_t nummer = 99, verbunden = 7;
    basStammdaten::BeschaeftigungszeitraumErmitteln(1, f.text, uint8_t(f.monat), ein, aus, nummer, f.jahresende, verbunden);
    EXPECT_EQ(ein, f.eintritt);
    EXPECT_EQ(aus, f.austritt);
    EXPECT_EQ(nummer, f.nummer);
    EXPECT_EQ(verbunden, f.verbunden);
}

INSTANTIATE_TEST_SUITE_P(Faelle, ZeitraumTabelle, ::testing::ValuesIn(zeitraumFaelle()),
                         [](const auto& info) { return std::string(info.param.name); });
