// The contribution bases of the month's leavers: the lines of a leaver worked by hand from his
// stored months, the grid row, the records (positions 1 to 20 blank, the period's year, the
// amounts), and the outbox transitions per state: created, created again while queued, refused
// while sent, cancelled, created again after a sent cancellation; workplace rows only after 2006;
// the trial copy; the row of the year before untouched.
#include "Golden.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basStammdaten.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Fehler.h"
#include "socialinsurance/Beitragsnachweisvormerkung.h"
#include "socialinsurance/Datenausgabe.h"
#include "yearend/Austrittsgrundlagen.h"

#include <gtest/gtest.h>

namespace {

using namespace Austrittsgrundlagen;
QString U(const char* s) { return QString::fromUtf8(s); }

// Fields not set here keep the defaults of Kontozeile. The order of the last three arguments is
// current pay, special payment, provision base, so monat(3, 30, 1000, 1500, 2500) is a March whose
// provision base is the sum of the two.
Beitragsgrundlagen::Kontozeile monat(int m, int gruppe, double lfd, double sz = 0, double mv = 0)
{
    Beitragsgrundlagen::Kontozeile z;
    z.monat = m;
    z.svGruppe = gruppe;
    z.BemessungSVlfd = lfd;
    z.BemessungSVSZ = sz;
    z.Mitarbeitervorsorgebeitrag = mv;
    return z;
}

// The totals the first test expects come from these months: current pay 2000 + 2000 + 1000 = 5000,
// special payment 1500, provision base 2000 + 2000 + 2500 = 6500. The three months share one group
// and give a single line.
Zeile leaver()
{
    // a salaried employee from January to March with a special payment in March
    const auto l = Linien(12, {monat(1, 30, 2000, 0, 2000), monat(2, 30, 2000, 0, 2000), monat(3, 30, 1000, 1500, 2500)});
    // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_EQ(l.size(), 1u);
    Zeile z;
    z.linie = l.at(0);
    z.person.zuname = U("Huber");
    // 48 characters on purpose, longer than the 42 the record has room for, so that the cut is
    // tested as well.
    z.person.vorname = U("Anna Maria Theresia Katharina Josefine Franziska");
    z.person.versicherungsnummer = U("1234150360");
    return z;
}

class AustrittsgrundlagenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        // The folder, year, fund 15 and account 4711 set up here have to agree with konto below.
        // Tests that change the year or another global must put it back themselves.
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gOrdner = 1;
        gAbrechnungsjahr = 2010;
        gKrankenkassenliste = U("1*15*4711*1*N#");
        gFirmenname[1] = U("Tischlerei Berger GmbH");
    }
    // Gives the whole outbox as one string per row, record type/group/name/year, so a test can
    // compare it in a single step. The marker of the transmission shows up inside the name,
    // between the two # signs.
    static QStringList zustand()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        auto z = Datenausgabe::Lesen(db);
        // Sorted by id, so the expected lists do not depend on the order in which the rows are
        // read.
        std::sort(z.begin(), z.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        QStringList l;
        for (const auto& x : z)
            l << QStringLiteral("%1/%2/%3/%4").arg(x.satzart).arg(x.gruppe).arg(x.dnName).arg(x.jahr);
        return l;
    }
    // Plays the part of the transmission by writing the marker into the name: "1" turns "Huber
    // Anna##" into "Huber Anna#1#". It sets the full name in all rows of 2010, so it suits only
    // tests with this one employee; rows of other years stay as they are.
    static void markieren(const char* marke)
    {
        Datenbank db(gVerbindungAllgemeinDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Datenausgabe\" SET \"DNName\" = 'Huber Anna#%1#' WHERE \"Jahr\" = 2010")
                          .arg(U(marke)));
    }
    const Konto konto{1, 3, 2010, 15, QStringLiteral("4711")};
};

TEST_F(AustrittsgrundlagenTest, LinieGitterUndSaetze)
{
    const Zeile z = leaver();
    EXPECT_EQ(z.linie.art, 5);
    EXPECT_DOUBLE_EQ(z.linie.lfd, 5000);
    EXPECT_DOUBLE_EQ(z.linie.sz, 1500);
    EXPECT_DOUBLE_EQ(z.linie.mv, 6500);
    EXPECT_DOUBLE_EQ(z.linie.mvBetrag, 99.45);  // 6,500 x 1.53 %
    // The grid shows the full first name, whereas the record below cuts it. Columns without an
    // amount are empty strings, not "0,00".
    EXPECT_EQ(Gitterzeile(z, 2010), (QStringList{U("Huber Anna Maria Theresia Katharina Josefine Franziska"), U("1234150360"),
                                                 U("5"), U("01.-03.10"), QString(), U("5.000,00"), U("1.500,00"), QString(),
                                                 QString(), U("6.500,00"), U("99,45")}));
    Beitragsgrundlagen::Firmenangaben f;
    f.kontonummer = U("4711");
    f.krankenkasse = 15;
    f.firmenname = U("Tischlerei Berger GmbH");
    f.jahr = 2010;
    // The date is passed in as a fixed value, because the finished records are compared with a
    // stored file and must not change from day to day.
    const auto s = Saetze({z}, f, {}, festesHeute());
    ASSERT_EQ(s.size(), 1u);
    const QString& bg = s[0].bgn;
    ASSERT_EQ(bg.size(), 450);
    // mid() and left() count from 0, so positions 1 to 20 are the offsets 0 to 19, and offset 122
    // is position 123.
    EXPECT_EQ(bg.left(20), QString(20, QLatin1Char(' ')));
    // First month, last month and year in one field: 01, 03, 2010.
    EXPECT_EQ(bg.mid(122, 8), U("01032010"));
    // 5,000.00 in hundredths, filled with zeros on the left to seven digits.
    EXPECT_EQ(bg.mid(130, 7), U("0500000"));
    EXPECT_EQ(bg.mid(300, 1), U("J"));
    // The last argument makes leftJustified cut as well as pad, so the expected text ends in
    // "Josefine Fra".
    EXPECT_EQ(bg.mid(229, 42), z.person.vorname.leftJustified(42, QLatin1Char(' '), true));
    EXPECT_EQ(bg.mid(407, 20), U("0012/15.03.2010/1000"));
    EXPECT_EQ(s[0].arbeitsstaette.mid(61, 174), QString(174, QLatin1Char(' ')));  // no workplace
    EXPECT_TRUE(orvtest::WieErwartet((bg + QLatin1Char('\n') + s[0].arbeitsstaette).toUtf8(), QStringLiteral("Austritt_BG_AD.txt")));
}

TEST_F(AustrittsgrundlagenTest, Uebergaenge)
{
    // the same month of the year before stays
    Datenausgabe::Zeile alt;
    // Same folder, month, group, fund and account as the rows created below; only the year
    // differs. If the year were missing from the selection, this row would be replaced or
    // cancelled along with them.
    alt.ordner = 1;
    alt.monat = 3;
    alt.jahr = 2009;
    alt.satzart = 40;
    alt.gruppe = 2;
    alt.krankenkasse = 15;
    alt.kontonummer = U("4711");
    alt.dnName = U("Huber Anna#1#");
    Datenausgabe::Vormerken(alt);
    const QString vorjahr = U("40/2/Huber Anna#1#/2009");
    // Only the lengths 450 and 300 resemble real records; the content plays no part in the
    // transitions.
    const std::vector<Vorbereitet> saetze{{12, U("Huber Anna"), QString(450, QLatin1Char('B')), QString(300, QLatin1Char('A'))}};
    // The states in the order this test passes through them: 0 nothing there, 255 queued, 1 and 2
    // the marker of the sent rows, 10 cancellation queued, 11 cancellation with marker 1.
    EXPECT_EQ(Status(konto), 0);
    // The result is 1 although two rows are written, one of type 40 and one of type 45 for the
    // same employee.
    EXPECT_EQ(Vormerken(konto, saetze), 1);
    EXPECT_EQ(zustand(), (QStringList{vorjahr, U("40/2/Huber Anna##/2010"), U("45/11/Huber Anna##/2010")}));
    EXPECT_EQ(Status(konto), 255);
    Vormerken(konto, saetze);  // queued rows are replaced
    // The row of 2009 and the two new ones; adding instead of replacing would give five.
    EXPECT_EQ(zustand().size(), 3);
    markieren("1");
    EXPECT_EQ(Status(konto), 1);
    // Written out instead of EXPECT_THROW because the message text is checked too.
    try {
        Vormerken(konto, saetze);
        ADD_FAILURE() << "sent rows replaced";
    } catch (const OrvMeldung& m) {
        EXPECT_EQ(m.text(), U(Beitragsnachweisvormerkung::kBGNBereitsGesendet));
    }
    markieren("2");
    EXPECT_EQ(Status(konto), 2);
    EXPECT_EQ(Stornieren(konto), 1);
    // Cancelling turns 40 into 42 and 45 into 46 and leaves the marker empty, so the cancellation
    // is itself waiting to be sent.
    EXPECT_EQ(zustand(), (QStringList{vorjahr, U("42/2/Huber Anna##/2010"), U("46/11/Huber Anna##/2010")}));
    EXPECT_EQ(Status(konto), 10);
    markieren("1");
    EXPECT_EQ(Status(konto), 11);
    EXPECT_EQ(Vormerken(konto, saetze), 1);  // after a sent cancellation they are replaced
    EXPECT_EQ(Status(konto), 255);
    // in the trial copy nothing is written
    gInKopie = true;
    const QStringList vorher = zustand();
    EXPECT_THROW(Vormerken(konto, saetze), OrvMeldung);
    EXPECT_THROW(Stornieren(konto), OrvMeldung);
    // Reset before the last check, as the flag is global and would block writing in later tests.
    // EXPECT_THROW does not end the test, so this line is reached even if one of them fails.
    gInKopie = false;
    EXPECT_EQ(zustand(), vorher);
}

TEST_F(AustrittsgrundlagenTest, VorDemJahr2007OhneArbeitsstaetten)
{
    Konto k = konto;
    k.jahr = 2006;
    // A workplace row with the same key, placed beforehand: for 2006 it must neither be replaced
    // nor joined by a second one, even though the prepared data below contain a workplace record.
    Datenausgabe::Zeile ad;
    ad.ordner = 1;
    ad.monat = 3;
    ad.jahr = 2006;
    ad.satzart = 45;
    ad.gruppe = 11;
    ad.krankenkasse = 15;
    ad.kontonummer = U("4711");
    ad.dnName = U("Alt##");
    Datenausgabe::Vormerken(ad);
    Vormerken(k, {{12, U("Huber Anna"), QString(450, QLatin1Char('B')), QString(300, QLatin1Char('A'))}});
    EXPECT_EQ(zustand(), (QStringList{U("45/11/Alt##/2006"), U("40/2/Huber Anna##/2006")}));
}

// One entry of an employee's periods text: number, entry and exit as day numbers, credited mark,
// the continuation code ("" or "0" an ordinary exit, "1" the relationship goes on).
QString periode(int nr, const QDate& von, const QDate& bis, const char* code = "")
{
    // A missing exit is written as day number 0. Entries are simply strung together with +, since
    // each ends in its own #.
    return QStringLiteral("%1+%2+%3+J+%4+#")
        .arg(nr)
        .arg(basSubAllg::DatumAlsZahl(von))
        .arg(bis.isValid() ? basSubAllg::DatumAlsZahl(bis) : 0)
        .arg(QString::fromUtf8(code));
}

// The leavers of March 2010 by their employment periods, not by the single exit date of the
// employee index: the cases where the two differ, and the fallback for an employee without periods.
TEST_F(AustrittsgrundlagenTest, AusgeschiedeneNachBeschaeftigungszeitraeumen)
{
    const QDate keiner;
    struct Fall {
        const char* name;
        QString perioden;
        QDate eintritt, austritt;  // the single dates of the index
        // Empty means the employee is not a leaver of March; vonMonat is then 0 and is not looked
        // at.
        std::optional<Zeitraum> erwartet;
        int vonMonat;
    };
    // An entry before the accounting year is moved up to 1 January: from 1 May 2009 to 15 March
    // 2010 gives 1 January to 15 March, first month 1. A later entry, such as 1 February 2010,
    // stays as it is.
    const Fall faelle[] = {
        {"left in March and came back in May", periode(1, {2009, 5, 1}, {2010, 3, 15}) + periode(2, {2010, 5, 3}, keiner),
         {2010, 5, 3}, keiner, Zeitraum{{2010, 1, 1}, {2010, 3, 15}, 1, false}, 1},
        {"old exit in March, the employment continues the next day",
         periode(1, {2008, 1, 1}, {2010, 3, 15}) + periode(1, {2010, 3, 16}, keiner), {2008, 1, 1}, {2010, 3, 15},
         std::nullopt, 0},
        {"exit in March of the year before, a new period now", periode(1, {2005, 1, 1}, {2009, 3, 31}) + periode(2, {2010, 2, 1}, keiner),
         {2010, 2, 1}, {2009, 3, 31}, std::nullopt, 0},
        {"the relationship goes on (code 1)", periode(1, {2009, 1, 1}, {2010, 3, 31}, "1"), {2009, 1, 1}, {2010, 3, 31},
         std::nullopt, 0},
        {"entered in February, left in March", periode(1, {2010, 2, 1}, {2010, 3, 31}), {2010, 2, 1}, {2010, 3, 31},
         Zeitraum{{2010, 2, 1}, {2010, 3, 31}, 1, false}, 2},
        {"second employment of the year ends in March", periode(1, {2009, 6, 1}, {2010, 1, 31}) + periode(2, {2010, 2, 15}, {2010, 3, 20}),
         {2010, 2, 15}, {2010, 3, 20}, Zeitraum{{2010, 2, 15}, {2010, 3, 20}, 2, false}, 2},
        {"without periods: the exit in March", QString(), {2009, 5, 1}, {2010, 3, 15}, Zeitraum{{2010, 1, 1}, {2010, 3, 15}, 1, false}, 1},
        {"without periods: entered this year", QString(), {2010, 2, 10}, {2010, 3, 15}, Zeitraum{{2010, 2, 10}, {2010, 3, 15}, 1, false}, 2},
        {"without periods: the exit in April", QString(), {2009, 5, 1}, {2010, 4, 30}, std::nullopt, 0},
        {"without periods: no exit", QString(), {2009, 5, 1}, keiner, std::nullopt, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto z = ZeitraumImMonat(f.perioden, 3, f.eintritt, f.austritt);
        // Fatal, because the lines below read the expected period, which must exist whenever z
        // does.
        ASSERT_EQ(z.has_value(), f.erwartet.has_value());
        if (!z)
            continue;
        EXPECT_EQ(z->von, f.erwartet->von);
        EXPECT_EQ(z->bis, f.erwartet->bis);
        EXPECT_EQ(z->beschaeftigungNummer, f.erwartet->beschaeftigungNummer);
        const Austritt a = AlsAustritt(7, *z);
        EXPECT_EQ(a.vonMonat, f.vonMonat);
        EXPECT_EQ(a.bisMonat, 3);
    }

    // Over the employee index: the first two cases as employees 3 and 4, number 5 not in use.
    auto eintragen = [](int n, const QString& perioden, const QDate& ein, const QDate& aus, int art) {
        // Fills the global arrays of the employee index for one number. The periods follow the
        // section sign in the data text, and a missing date is stored as 0.
        gDNBeschaeftigungsart[size_t(n)] = uint8_t(art);
        gDNDaten[size_t(n)] = U("allgemein") + QChar(0xA7) + perioden;
        gDNEintritt[size_t(n)] = ein.isValid() ? basSubAllg::DatumAlsZahl(ein) : 0;
        gDNAustritt[size_t(n)] = aus.isValid() ? basSubAllg::DatumAlsZahl(aus) : 0;
    };
    eintragen(3, faelle[0].perioden, faelle[0].eintritt, faelle[0].austritt, 1);
    eintragen(4, faelle[1].perioden, faelle[1].eintritt, faelle[1].austritt, 1);
    // Case 4 would be a leaver of March, so number 5 is left out only because of its employment
    // type 0.
    eintragen(5, faelle[4].perioden, faelle[4].eintritt, faelle[4].austritt, 0);
    const auto alle = Ausgeschiedene(3);
    ASSERT_EQ(alle.size(), 1u);
    EXPECT_EQ(alle.begin()->first, 3);
    EXPECT_EQ(alle.begin()->second.bis, QDate(2010, 3, 15));
    // Employee 3 enters again in May, but that second period has no exit.
    EXPECT_TRUE(Ausgeschiedene(5).empty()) << "nobody leaves in May";
    gAbrechnungsjahr = 2002;
    // Entry in the year before and exit on 15 March, which in 2010 would count as leaving; here
    // the year alone makes the list empty.
    eintragen(3, periode(1, {2001, 5, 1}, {2002, 3, 15}), {2001, 5, 1}, {2002, 3, 15}, 1);
    EXPECT_TRUE(Ausgeschiedene(3).empty()) << "before 2003 the window lists no leavers";
    gAbrechnungsjahr = 2010;
    // The index arrays are global, so the three entries are emptied for the tests that follow.
    for (int n : {3, 4, 5})
        eintragen(n, QString(), {}, {}, 0);
}

} // namespace
