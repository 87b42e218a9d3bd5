// Loading stored payroll months: one employment's year on the caller's connection, and the year
// summed over the employments under the folder lock, on a small folder database.
#include "LohnkontoTestdaten.h"
#include "Sperrbeobachter.h"
#include "OrvTest.h"

#include "accounts/basLohnkonten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "Testdatenbanken.h"

#include <QSet>

namespace {

using basLohnkonten::LohnkontoBetraege;
using orvtest::LohnkontoMonatVon;
using orvtest::LohnkontoZeileSchreiben;

// Serves both as the number the rows are stored under and as the index into
// gDNBeschaeftigungNummer.
constexpr int kDN = 31;

// Each test starts with an empty "Lohnkonten" table, employment 1 as the current one, and number 9
// in group 4. Loading one employment keeps that group, the summed year leaves it out.
class LohnkontoLadenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        basLohnarten::LohnartenLeeren();
        gLohnartGruppe[9] = 4;
        // The assignment sizes the whole array and sets it to 0; it has to come before the element
        // for kDN is written.
        gDNBeschaeftigungNummer.assign(kDNAnzahl, 0);
        gDNBeschaeftigungNummer[kDN] = 1;
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
    }
    void TearDown() override
    {
        basLohnarten::LohnartenLeeren();
        OrvTest::TearDown();
    }
    // Opens a connection for this one row and closes it on return, so none is left open when a
    // test goes on to read. The default "X" is a pay-line text that gives no lines.
    int schreiben(const LohnkontoMonat& m, const QString& lohnarten = QStringLiteral("X"))
    {
        Datenbank db(gVerbindungOrdnerDB);
        return LohnkontoZeileSchreiben(db, m, lohnarten);
    }
    // Reads the employment that gDNBeschaeftigungNummer names for kDN at the time of the call, so
    // a test changes that entry to load another one.
    LohnkontoJahr laden(int jahr = 2010)
    {
        LohnkontoJahr j;
        Datenbank db(gVerbindungOrdnerDB);
        basLohnkonten::LohnkontoLaden(j, jahr, kDN, db);
        return j;
    }
};

TEST_F(LohnkontoLadenTest, OhneZeileAlleMonateLeer)
{
    LohnkontoJahr j;
    j[3].Gehalt = 99;  // whatever the array held before is gone
    Datenbank db(gVerbindungOrdnerDB);
    basLohnkonten::LohnkontoLaden(j, 2010, kDN, db);
    // Every element is compared, so neither the 99 set above nor anything else may survive a load
    // that finds no row.
    EXPECT_EQ(j, LohnkontoJahr{});
}

TEST_F(LohnkontoLadenTest, SpaltenUndAbgeleiteteWerte)
{
    LohnkontoMonat m = LohnkontoMonatVon(kDN, 2010, 4);
    m.Gehalt = 2100.5;
    m.BasisUeberstunden = 12.345;
    m.BasisSoUebSt = 20;
    m.DavonFrei = 5;
    m.SVTage = -1;
    // Shorter than eight characters, so loading fills it up with zeros to "12340000".
    m.Einstellungen = QStringLiteral("1234");
    m.EinbehaltBetrag[0] = 200;
    m.EinbehaltText[0] = QStringLiteral("Akonto");
    // Slot 0 has an amount and keeps its text; slot 2 has the amount 0 and a text, which loading
    // has to drop.
    m.EinbehaltBetrag[2] = 0;
    m.EinbehaltText[2] = QStringLiteral("Kantine");
    m.UrlaubsentschaedigungBis = QDate(2010, 4, 30);
    m.Krankenkasse = 11;
    // At least one line for each group of slots. From 200 on, the number picks group and slot: 201
    // is overtime slot 1, 306 extra slot 6, 400 benefit slot 0. For 500 and 501 the second field
    // is the amount and the third the days.
    schreiben(m, QStringLiteral("12*1000*1550*#9*100*200*#100*17320*1250*#201*4520**#306*10540**#400*19620*nicht def.*#"
                                "500*84000*1000*#501*1000*300*#510*30000**#"));
    const LohnkontoJahr j = laden();
    const LohnkontoMonat& a = j[4];
    EXPECT_EQ(a.Bearbeitungsart, "1");
    EXPECT_DOUBLE_EQ(a.Gehalt, 2100.5);
    EXPECT_EQ(a.Krankenkasse, 11);
    EXPECT_EQ(a.UrlaubsentschaedigungBis, QDate(2010, 4, 30));
    EXPECT_EQ(a.SVTage, 0) << "-1 wird als 0 gehalten";
    EXPECT_EQ(a.Einstellungen, QStringLiteral("12340000"));
    EXPECT_EQ(a.EinbehaltText[0], "Akonto");
    EXPECT_EQ(a.EinbehaltText[2], "") << "ein Einbehalt ohne Betrag hat keinen Text";
    // The overtime rates: B 12.345, S 20, F 5.
    const std::array<double, 6> pflichtig = {12.345, 24.69, 37.04, 12.345, 12.345, 15};
    // Some rates are multiples of B rounded to cents: half of it is 6.1725 and gives 6.17, three
    // times it is 37.035 and gives 37.04. The last pair splits S by F: 20 - 5 = 15 here and 5
    // there.
    const std::array<double, 6> frei = {6.17, 0, 0, 12.345, 24.69, 5};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(a.UeberstundenSatzPflichtig[i], pflichtig[i]) << i;
        EXPECT_DOUBLE_EQ(a.UeberstundenSatzFrei[i], frei[i]) << i;
    }
    // Pay lines into their slots; group 4 is loaded too.
    EXPECT_EQ(a.LohnartNummer[0], 12);
    EXPECT_DOUBLE_EQ(a.LohnartBetrag[0], 155);
    EXPECT_EQ(a.LohnartNummer[1], 9);
    EXPECT_DOUBLE_EQ(a.LohnartBetrag[1], 2);
    // 17320 hundredths are 173.2 hours; at 12.50 they make 2165.
    EXPECT_DOUBLE_EQ(a.StundenMenge[0], 173.2);
    EXPECT_DOUBLE_EQ(a.StundenBetrag[0], 2165);
    EXPECT_DOUBLE_EQ(a.UeberstundenBetrag[1], 45.2);
    EXPECT_DOUBLE_EQ(a.ZusatzBetrag[6], 105.4);
    EXPECT_DOUBLE_EQ(a.SachbezugBetrag[0], 196.2);
    EXPECT_DOUBLE_EQ(a.TeilentgeltBetrag[0], 840);
    // From 500*84000*1000: the amount is the quantity 840, the days are the rate 10. The two are
    // not multiplied here.
    EXPECT_EQ(a.TeilentgeltTage[0], 10);
    EXPECT_EQ(a.TeilentgeltTage[1], 3) << "ohne Stunden der Art 8 aus der Zeile 501";
    EXPECT_DOUBLE_EQ(a.Lohnausgleich, 300);
    // Months are indexed 1 to 12 directly, which leaves element 0 unused.
    EXPECT_EQ(j[0], LohnkontoMonat{}) << "Element 0 bleibt leer";
    EXPECT_EQ(j[5], LohnkontoMonat{});
}

TEST_F(LohnkontoLadenTest, EinstellungenAuf71Gekuerzt)
{
    LohnkontoMonat m = LohnkontoMonatVon(kDN, 2010, 1);
    // 80 characters stored, the first 71 kept. All are the same digit, so the test checks the
    // length and not which end is cut.
    m.Einstellungen = QString(80, QLatin1Char('7'));
    schreiben(m);
    EXPECT_EQ(laden()[1].Einstellungen, QString(71, QLatin1Char('7')));
}

TEST_F(LohnkontoLadenTest, StundenartAchtNimmtTageTeilentgelt)
{
    LohnkontoMonat m = LohnkontoMonatVon(kDN, 2010, 2);
    m.TeilentgeltTage[1] = 12;  // column TageTeilentgelt
    // Item 108 is hour type 8. With it present the days come from the column, 12, and not from the
    // rate of item 501, which would give 3.
    schreiben(m, QStringLiteral("108*800*1000*#501*1000*300*#"));
    EXPECT_EQ(laden()[2].TeilentgeltTage[1], 12);
}

TEST_F(LohnkontoLadenTest, AndereBeschaeftigungNichtGeladen)
{
    // Written for employment 2 while 1 is the current one: the first load must find nothing, the
    // second, after the switch, finds the row.
    LohnkontoMonat m = LohnkontoMonatVon(kDN, 2010, 5, 2);
    m.Gehalt = 1000;
    schreiben(m);
    EXPECT_EQ(laden(), LohnkontoJahr{});
    gDNBeschaeftigungNummer[kDN] = 2;
    EXPECT_DOUBLE_EQ(laden()[5].Gehalt, 1000);
}

TEST_F(LohnkontoLadenTest, ZweiJahreHintereinanderNurDasZweite)
{
    LohnkontoMonat m = LohnkontoMonatVon(kDN, 2009, 11);
    m.Gehalt = 900;
    schreiben(m);
    m = LohnkontoMonatVon(kDN, 2010, 2);
    m.Gehalt = 1000;
    schreiben(m);
    LohnkontoJahr j;
    Datenbank db(gVerbindungOrdnerDB);
    basLohnkonten::LohnkontoLaden(j, 2009, kDN, db);
    EXPECT_DOUBLE_EQ(j[11].Gehalt, 900);
    // The same array is loaded again without being cleared by the caller. November 2009 must not
    // remain among the months of 2010.
    basLohnkonten::LohnkontoLaden(j, 2010, kDN, db);
    EXPECT_DOUBLE_EQ(j[11].Gehalt, 0);
    EXPECT_DOUBLE_EQ(j[2].Gehalt, 1000);
}

// Pay lines outside the slots and a tenth user line are skipped; a later row of the month starts
// its user lines at slot 0 again.
TEST_F(LohnkontoLadenTest, ZeilenAusserhalbDerSlotsUebersprungen)
{
    // Ten user lines for nine slots, so the tenth has nowhere to go.
    QString text;
    for (int n = 1; n <= 10; ++n)
        text += QStringLiteral("%1*100*100*#").arg(n);
    // Numbers just outside the slot ranges: 206 would be the seventh of six overtime slots, 311
    // the twelfth of eleven extras, 403 the fourth of three benefits, 502 the third of two. 99
    // lies one below the first hour type. The arrays staying at zero shows that none is written to
    // a neighbouring slot.
    text += QStringLiteral("60*100*100*#99*100*100*#206*100**#311*100**#403*100**#502*100*100*#");
    schreiben(LohnkontoMonatVon(kDN, 2010, 6), text);
    LohnkontoJahr j = laden();
    EXPECT_EQ(j[6].LohnartNummer, (std::array<int, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "die zehnte Zeile fällt weg";
    EXPECT_EQ(j[6].StundenMenge, (std::array<double, 9>{}));
    EXPECT_EQ(j[6].UeberstundenBetrag, (std::array<double, 6>{}));
    EXPECT_EQ(j[6].ZusatzBetrag, (std::array<double, 11>{}));
    EXPECT_EQ(j[6].SachbezugBetrag, (std::array<double, 3>{}));
    EXPECT_EQ(j[6].TeilentgeltBetrag, (std::array<double, 2>{}));

    // A second row for the same month. The first one had put number 2 into slot 1, so the 0 found
    // there shows that the later row replaces the user lines as a whole and does not just
    // overwrite slot 0.
    schreiben(LohnkontoMonatVon(kDN, 2010, 6), QStringLiteral("20*200*100*#"));
    j = laden();
    EXPECT_EQ(j[6].LohnartNummer[0], 20);
    EXPECT_EQ(j[6].LohnartNummer[1], 0) << "die zweite Zeile des Monats beginnt wieder bei 0";
}

// ---- Summed year

class LohnkontoSummeTest : public LohnkontoLadenTest {
protected:
    // Employment 0 means all of them together, any other number that one alone. The year is new on
    // each call, but b belongs to the caller and is not reset, so a test reusing it goes on adding
    // to the same amounts.
    LohnkontoSummeJahr summe(int besch, LohnkontoBetraege& b)
    {
        LohnkontoSummeJahr j;
        basLohnkonten::LohnkontoSummeLaden(kDN, besch, 2010, j, b);
        return j;
    }
};

// Employment 2 is written first: by ID its row would be read first, by employment number last.
TEST_F(LohnkontoSummeTest, ZweiBeschaeftigungenImMaerz)
{
    LohnkontoMonat b2 = LohnkontoMonatVon(kDN, 2010, 3, 2);
    b2.Gehalt = 1200;
    b2.Netto = 900;
    b2.Krankenkasse = 14;
    b2.SVGruppe = 30;
    b2.SVTage = 15;
    b2.Einstellungen = QStringLiteral("zwei");
    b2.BemessungSVlfd = 100;
    // This column has no sum of its own to check: it goes into BemessungSVlfd, as the 160 below
    // shows.
    b2.BemessungSVVorher = 10;
    schreiben(b2, QStringLiteral("12*1000*1000*#100*1000*1000*#306*10540**#510*5000**#"));
    LohnkontoMonat b1 = LohnkontoMonatVon(kDN, 2010, 3, 1);
    b1.Gehalt = 800;
    b1.Netto = 600.5;
    b1.Krankenkasse = 11;
    b1.SVGruppe = 1;
    b1.SVTage = -1;
    b1.Einstellungen = QStringLiteral("eins");
    b1.BemessungSVlfd = 50;
    // Items 201 and 400 are here to show that the summed year ignores them, item 9 that group 4 is
    // left out. Item 510 stands in both rows with different amounts.
    schreiben(b1, QStringLiteral("12*500*1000*#9*100*100*#201*4520**#400*100*x*#510*3000**#"));

    LohnkontoBetraege b;
    const LohnkontoSummeJahr j = summe(0, b);
    const LohnkontoMonatSumme& s = j[3];
    EXPECT_DOUBLE_EQ(s.Gehalt, 2000);
    EXPECT_DOUBLE_EQ(s.Netto, 1500.5);
    EXPECT_EQ(s.SVTage, 15) << "die Zeile mit -1 addiert nichts";
    EXPECT_DOUBLE_EQ(s.BemessungSVlfd, 160) << "100 + 10 + 50";
    EXPECT_EQ(s.Krankenkasse, 14) << "von der zuletzt gelesenen Zeile: Beschäftigung 2";
    EXPECT_EQ(s.SVGruppe, 30);
    EXPECT_EQ(s.Einstellungen, "zwei");
    // Not added: 50 from employment 2, the row read last, replaces the 30 of employment 1. A sum
    // would give 80.
    EXPECT_DOUBLE_EQ(s.Lohnausgleich, 50);
    EXPECT_DOUBLE_EQ(b.Lohnarten[12][3], 150) << "100 + 50";
    EXPECT_DOUBLE_EQ(b.Lohnarten[9][3], 0) << "Gruppe 4 wird nicht addiert";
    EXPECT_DOUBLE_EQ(b.Stunden[0][3], 100);
    EXPECT_DOUBLE_EQ(b.Zusatz[6][3], 105.40) << "306 mit 10540";
    EXPECT_EQ(s.UeberstundenBetrag, (std::array<double, 6>{})) << "201 ändert nichts";
    EXPECT_EQ(s.SachbezugBetrag, (std::array<double, 3>{})) << "400 ändert nichts";
}

TEST_F(LohnkontoSummeTest, BeschaeftigungZweiAllein)
{
    LohnkontoMonat b1 = LohnkontoMonatVon(kDN, 2010, 3, 1);
    b1.Gehalt = 800;
    schreiben(b1);
    LohnkontoMonat b2 = LohnkontoMonatVon(kDN, 2010, 3, 2);
    b2.Gehalt = 1200;
    // Employment 1 sets no health insurance data, so these values can only come from the row of
    // employment 2.
    b2.Krankenkasse = 14;
    b2.KrankenkasseKontonummer = QStringLiteral("4711");
    schreiben(b2);
    LohnkontoBetraege b;
    const LohnkontoSummeJahr j = summe(2, b);
    EXPECT_DOUBLE_EQ(j[3].Gehalt, 1200);
    EXPECT_EQ(j[3].Krankenkasse, 14);
    EXPECT_EQ(j[3].KrankenkasseKontonummer, "4711");
}

// Rows are read in order of the employment number. Swapping the numbers puts the later date into
// the first row read, then into the second; 30 April has to win both times, so the rule is the
// latest date and not the last row.
TEST_F(LohnkontoSummeTest, SpaeteresDatumInJederReihenfolge)
{
    for (bool spaetesZuerst : {true, false}) {
        SCOPED_TRACE(spaetesZuerst);
        {
            Datenbank db(gVerbindungOrdnerDB);
            // Clears the rows of the previous round, which used the same month and employments.
            db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
        }
        LohnkontoMonat a = LohnkontoMonatVon(kDN, 2010, 4, spaetesZuerst ? 1 : 2);
        a.UrlaubsentschaedigungBis = QDate(2010, 4, 30);
        LohnkontoMonat c = LohnkontoMonatVon(kDN, 2010, 4, spaetesZuerst ? 2 : 1);
        c.UrlaubsentschaedigungBis = QDate(2010, 3, 15);
        schreiben(a);
        schreiben(c);
        LohnkontoBetraege b;
        EXPECT_EQ(summe(0, b)[4].UrlaubsentschaedigungBis, QDate(2010, 4, 30));
    }
}

// The function adds to what the year and the amounts already hold and clears neither, so callers
// must hand in fresh ones. Loading twice doubles each figure: 1000.25 becomes 2000.5, 30 days
// become 60, and 105.4 becomes 210.8.
TEST_F(LohnkontoSummeTest, ZweiterAufrufVerdoppelt)
{
    LohnkontoMonat m = LohnkontoMonatVon(kDN, 2010, 7);
    m.Gehalt = 1000.25;
    m.Lohnsteuertage = 30;
    schreiben(m, QStringLiteral("12*1000*1000*#306*10540**#"));
    LohnkontoSummeJahr j;
    LohnkontoBetraege b;
    basLohnkonten::LohnkontoSummeLaden(kDN, 0, 2010, j, b);
    basLohnkonten::LohnkontoSummeLaden(kDN, 0, 2010, j, b);
    EXPECT_DOUBLE_EQ(j[7].Gehalt, 2000.5);
    EXPECT_EQ(j[7].Lohnsteuertage, 60);
    EXPECT_DOUBLE_EQ(b.Lohnarten[12][7], 200);
    EXPECT_DOUBLE_EQ(b.Zusatz[6][7], 210.8);
}

TEST_F(LohnkontoSummeTest, KassendatenDesLetztenMonatsMitKasse)
{
    for (int monat = 1; monat <= 6; ++monat) {
        LohnkontoMonat m = LohnkontoMonatVon(kDN, 2010, monat);
        // June differs from the five months before in fund, account and group, so the result shows
        // which month supplied each of the three values.
        m.Krankenkasse = monat == 6 ? 15 : 11;
        m.KrankenkasseKontonummer = QStringLiteral("K%1").arg(monat);
        m.SVGruppe = monat == 6 ? 30 : 1;
        schreiben(m);
    }
    LohnkontoSummeJahr j;
    LohnkontoBetraege b;
    // "A" in the first element asks for the insurance data. The call overwrites it together with
    // the other two, giving fund, account number and group as text.
    std::array<QString, 3> kasse = {QStringLiteral("A"), QString(), QString()};
    basLohnkonten::LohnkontoSummeLaden(kDN, 0, 2010, j, b, kasse);
    EXPECT_EQ(kasse, (std::array<QString, 3>{QStringLiteral("15"), QStringLiteral("K6"), QStringLiteral("30")}));

    std::array<QString, 3> leer;
    LohnkontoSummeJahr j2;
    basLohnkonten::LohnkontoSummeLaden(kDN, 0, 2010, j2, b, leer);
    EXPECT_EQ(leer, (std::array<QString, 3>{})) << "ohne \"A\" bleibt das Feld unberührt";
}

// The lock: taken and given back; a folder kept by another station is read without it; an error
// gives it back as well.
TEST_F(LohnkontoSummeTest, SperreAufJedemWegZurueck)
{
    orvtest::Sperrbeobachter sperre;
    // The counts checked below start from here.
    sperre.merken();
    LohnkontoMonat m = LohnkontoMonatVon(kDN, 2010, 1);
    m.Gehalt = 5;
    schreiben(m);
    LohnkontoBetraege b;
    EXPECT_DOUBLE_EQ(summe(0, b)[1].Gehalt, 5);
    EXPECT_EQ(sperre.gesperrt(), 1);
    EXPECT_EQ(sperre.freigegeben(), 1);

    // From now on the lock is refused. Reading still goes ahead, and since nothing was taken,
    // nothing may be released: the count stays at 1.
    orvtest::Sperrbeobachter::verweigern(true);
    EXPECT_DOUBLE_EQ(summe(0, b)[1].Gehalt, 5) << "liest ohne Sperre weiter";
    EXPECT_EQ(sperre.freigegeben(), 1) << "nichts zurückzugeben";

    // The lock has to be granted again before the failing call, or there would be nothing to give
    // back after the error.
    orvtest::Sperrbeobachter::verweigern(false);
    // Points to a file that does not exist, so opening it throws while the lock is held. This
    // comes last because no later read in this test could succeed.
    gVerbindungOrdnerDB = pfad(QStringLiteral("fehlt.mdb"));
    EXPECT_THROW(summe(0, b), DatenbankFehler);
    // Attempts are counted, refused ones included: granted, refused, granted makes 3. Only the two
    // granted ones are released.
    EXPECT_EQ(sperre.gesperrt(), 3);
    EXPECT_EQ(sperre.freigegeben(), 2) << "auch nach dem Fehler freigegeben";
}

// Every combined column exists in the table, once.
TEST_F(LohnkontoSummeTest, RegelnNennenSpaltenDerTabelle)
{
    Datenbank db(gVerbindungOrdnerDB);
    QSet<QString> gesehen;
    // A column named twice would be combined twice, and one missing from the table would only show
    // up as an SQL error at run time. Running a SELECT for each column by itself names the wrong
    // one in the failure text.
    for (const auto& s : basLohnkonten::Summenspalten()) {
        EXPECT_FALSE(gesehen.contains(s.spalte)) << s.spalte.toStdString();
        gesehen.insert(s.spalte);
        Abfrage q(db, QStringLiteral("SELECT ") + Bezeichner(s.spalte) + QStringLiteral(" FROM \"Lohnkonten\""));
        EXPECT_NO_THROW(q.ausfuehren()) << s.spalte.toStdString();
    }
    EXPECT_EQ(basLohnkonten::Summenspalten().front().regel, basLohnkonten::Summenregel::Addiert);
}

} // namespace
