/*
 * Tests how wage slip batches and contribution statements are queued in the outbox, replaced,
 * cancelled and refused. The fixture sets up three firms and two funds and turns the outbox into
 * sorted text lines, so a test can compare the whole table before and after a step. Sending is
 * simulated by changing a mark in the rows, which decides whether a statement may still be
 * replaced or has to be cancelled first. Fault hooks stop a run at a named step to show what is
 * kept.
 */
#include "Jahrestestdaten.h"

#include "platform/Fehler.h"
#include "socialinsurance/Datenausgabe.h"
#include "yearend/BGNVormerken.h"

#include <gtest/gtest.h>

using namespace Jahresvormerkung;

namespace {

class Vormerkung : public orvtest::Jahrestest {
protected:
    void SetUp() override
    {
        orvtest::Jahrestest::SetUp();
        ordnerAnlegen(2010);
        // Two entries, each closed by "#": fund 11 with account 123 and fund 12 with account 456.
        // Meldungsstatus reports on them in this order.
        gKrankenkassenliste = QStringLiteral("1*11*123*0*0#1*12*456*0*0#");
        // Firms 1 and 2 share tax office and tax number, so one batch covers both. Firm 3 has the
        // same number at another office and must not be marked with them.
        firma(1, 7, 1234567);
        firma(2, 7, 1234567);
        firma(3, 8, 1234567);
    }
    void TearDown() override
    {
        // The hook is global; left in place, it would throw in later tests too.
        FehlerhakenSetzen({});
        orvtest::Jahrestest::TearDown();
    }
    // Every outbox row as "Satzart|Gruppe|DNName|Krankenkasse|Kontonummer|Monat|first 2 of the record".
    static QStringList ausgang()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        QStringList l;
        for (const auto& z : Datenausgabe::Lesen(db))
            l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                     .arg(z.satzart)
                     .arg(z.gruppe)
                     .arg(z.dnName)
                     .arg(z.krankenkasse)
                     .arg(z.kontonummer)
                     .arg(z.monat)
                     .arg(z.datensatz.left(2));
        // Sorted as text, so the expected lists don't depend on the order in which the rows are
        // read.
        l.sort();
        return l;
    }
    static void alleGesendet()
    {
        // Turns the open mark "##" into "#1#", as in "Zwei Eva#1#", for the rows of every fund.
        // Waiting cancellations end in "##" as well, so the same helper marks them as sent.
        Datenbank db(gVerbindungAllgemeinDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Datenausgabe\" SET \"DNName\" = replace(\"DNName\", '##', '#1#')"));
    }
    static Beitragsgrundlagen::Vorbereitet satz(int dn, const QString& zuname, int jahr = 2010)
    {
        Beitragsgrundlagen::Vorbereitet v;
        v.dnNummer = dn;
        v.bgn = QStringLiteral("40") + QString(448, u' ');
        // Overwrites as many blanks as the name is long, so the record keeps its 450 characters.
        // The first name starts at 229, which leaves 70 places for the surname.
        v.bgn.replace(159, zuname.size(), zuname);
        v.bgn.replace(229, 3, QStringLiteral("Eva"));
        v.arbeitsstaette = QString(300, u' ');
        // The year stands only inside the workplace record; none of the columns listed by
        // ausgang() shows it for such a row.
        v.arbeitsstaette.replace(46, 4, QString::number(jahr));
        return v;
    }
    static BGNAuftrag auftrag(int jahr = 2010) { return {11, QStringLiteral("123"), jahr}; }
};

} // namespace

TEST_F(Vormerkung, LohnzettelZweimalErsetztUndMarkiertFirmen)
{
    Stapelauftrag a;
    a.finanzamt = 7;
    a.steuernummer = 1234567;
    a.jahr = 2010;
    a.datensatz = QStringLiteral("erster");
    const Stapelergebnis r1 = StapelVormerken(a);
    EXPECT_FALSE(r1.ersetzt);
    a.datensatz = QStringLiteral("zweiter");
    a.korrektur = true;
    const Stapelergebnis r2 = StapelVormerken(a);
    EXPECT_TRUE(r2.ersetzt);
    // The same id shows that the second call overwrote the waiting row instead of adding one.
    EXPECT_EQ(r2.id, r1.id);
    // For a batch, the fund and account columns hold the tax office and the tax number. The "zw"
    // comes from the second record.
    EXPECT_EQ(ausgang(), QStringList{QStringLiteral("202|8|#K#|7|1234567|0|zw")});
    // firms 1 and 2 carry the pair, firm 3 another tax office
    EXPECT_EQ(gLohnzettelAbgegeben[1], 2010);
    EXPECT_EQ(gLohnzettelAbgegeben[2], 2010);
    EXPECT_EQ(gLohnzettelAbgegeben[3], 0);
    // The mark is kept in memory and in the firm table, so both are checked.
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"LohnzettelAbgegeben\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 2")).toInt(), 2010);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"LohnzettelAbgegeben\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 3")).toInt(), 0);

    // notices of the same pair are a row of their own; "Storno" marks "#S#"
    Stapelauftrag m = a;
    m.mitteilungen = true;
    m.korrektur = false;
    m.storno = true;
    StapelVormerken(m);
    EXPECT_EQ(ausgang(), (QStringList{QStringLiteral("202|8|#K#|7|1234567|0|zw"), QStringLiteral("203|9|#S#|7|1234567|0|zw")}));
}

TEST_F(Vormerkung, FehlerVorDemBestaetigenLaesstAllesWieEsWar)
{
    Stapelauftrag a;
    a.finanzamt = 7;
    a.steuernummer = 1234567;
    a.jahr = 2010;
    a.datensatz = QStringLiteral("x");
    // Throws at the step "Stapel" alone; neither the outbox row nor the firm mark may remain.
    FehlerhakenSetzen([](const QString& schritt) {
        if (schritt == QStringLiteral("Stapel"))
            throw DatenbankFehler(QStringLiteral("eingespielt"));
    });
    EXPECT_THROW(StapelVormerken(a), DatenbankFehler);
    EXPECT_TRUE(ausgang().isEmpty());
    EXPECT_EQ(gLohnzettelAbgegeben[1], 0);

    // the mark fails after the batch is stored: the batch stays, the result says so
    FehlerhakenSetzen([](const QString& schritt) {
        if (schritt == QStringLiteral("Lohnzettelmarke"))
            throw DatenbankFehler(QStringLiteral("eingespielt"));
    });
    // This failure is reported in the result and not thrown, since the batch is already stored.
    const Stapelergebnis r = StapelVormerken(a);
    EXPECT_FALSE(r.markeGesetzt);
    EXPECT_EQ(ausgang().size(), 1);
    EXPECT_EQ(gLohnzettelAbgegeben[1], 0);

    // The hook is still set, but it reacts only to the wage slip mark, so this call goes through.
    BGNVormerken(auftrag(), {satz(1, QStringLiteral("Muster"))});
    const QStringList vorher = ausgang();
    FehlerhakenSetzen([](const QString& schritt) {
        if (schritt == QStringLiteral("Vormerken") || schritt == QStringLiteral("Stornieren"))
            throw DatenbankFehler(QStringLiteral("eingespielt"));
    });
    // Would replace employee 1 and add employee 2. The unchanged outbox shows that neither half
    // was kept.
    EXPECT_THROW(BGNVormerken(auftrag(), {satz(1, QStringLiteral("Neu")), satz(2, QStringLiteral("Zwei"))}), DatenbankFehler);
    EXPECT_EQ(ausgang(), vorher);
    // Only sent rows are converted by a cancellation, so without this there would be nothing to
    // convert when the hook strikes.
    alleGesendet();
    const QStringList gesendet = ausgang();
    EXPECT_THROW(BGNStornieren(auftrag()), DatenbankFehler);
    EXPECT_EQ(ausgang(), gesendet);
}

TEST_F(Vormerkung, KopieVerweigertJedeAusgabe)
{
    gInKopie = true;
    Stapelauftrag a;
    a.finanzamt = 7;
    a.steuernummer = 1234567;
    a.datensatz = QStringLiteral("x");
    for (const auto& schritt : std::vector<std::function<void()>>{
             [&] { StapelVormerken(a); }, [&] { BGNVormerken(auftrag(), {satz(1, QStringLiteral("M"))}); },
             [&] { BGNStornieren(auftrag()); }}) {
        try {
            schritt();
            // Records the failure without leaving the loop, so the remaining calls are still
            // tried.
            ADD_FAILURE() << "written from the trial copy";
        } catch (const OrvMeldung& m) {
            EXPECT_EQ(m.text(), QString::fromUtf8(Datenausgabe::kKopieVerboten));
        }
    }
    gInKopie = false;
    EXPECT_TRUE(ausgang().isEmpty());
    EXPECT_EQ(gLohnzettelAbgegeben[1], 0);
}

TEST_F(Vormerkung, BGNZustaende)
{
    // The name has 38 characters. The statement row keeps 35 of them before "##", the workplace
    // row 30, which is why the two expected lines end differently.
    const QString lang = QStringLiteral("Sehrlangername-Mitbindestrich-Und-Mehr");
    BGNVormerken(auftrag(), {satz(1, lang), satz(2, QStringLiteral("Zwei"))});
    BGNVormerken(auftrag(), {satz(1, lang), satz(2, QStringLiteral("Zwei"))});  // twice: one set
    // another fund's rows and a leaver's workplace row with a month stay untouched
    BGNVormerken({12, QStringLiteral("456"), 2010}, {satz(3, QStringLiteral("Drei"))});
    {
        Datenausgabe::Zeile z;
        z.ordner = 1;
        z.satzart = 45;
        z.gruppe = 11;
        z.monat = 5;
        z.krankenkasse = 11;
        z.kontonummer = QStringLiteral("123");
        z.dnName = QStringLiteral("Austritt##");
        z.datensatz = QString(300, u' ').replace(46, 4, QStringLiteral("2010"));
        Datenausgabe::Vormerken(z);
    }
    // Statement rows carry the year as their group. Workplace rows carry 11 for both funds, so
    // that 11 is not the fund number.
    const QStringList erwartet{
        QStringLiteral("40|2010|Drei Eva##|12|456|0|40"),
        QStringLiteral("40|2010|Sehrlangername-Mitbindestrich-Und-M##|11|123|0|40"),
        QStringLiteral("40|2010|Zwei Eva##|11|123|0|40"),
        QStringLiteral("45|11|Austritt##|11|123|5|  "),
        QStringLiteral("45|11|Drei Eva##|12|456|0|  "),
        QStringLiteral("45|11|Sehrlangername-Mitbindestrich-##|11|123|0|  "),
        QStringLiteral("45|11|Zwei Eva##|11|123|0|  "),
    };
    EXPECT_EQ(ausgang(), erwartet);

    // sent: queuing again is refused and changes nothing
    alleGesendet();
    const QStringList gesendet = ausgang();
    try {
        // Naming only employee 1 is enough for the refusal, and the row of employee 2 must survive
        // it as well.
        BGNVormerken(auftrag(), {satz(1, lang)});
        ADD_FAILURE() << "a sent statement was replaced";
    } catch (const OrvMeldung& m) {
        EXPECT_EQ(m.text(), QString::fromUtf8(kZuerstStornieren));
    }
    EXPECT_EQ(ausgang(), gesendet);
}

TEST_F(Vormerkung, StornoNurGesendeteUndZaehlen)
{
    BGNVormerken(auftrag(), {satz(1, QStringLiteral("Eins")), satz(2, QStringLiteral("Zwei"))});
    alleGesendet();
    // a further unsent row of the year (an earlier run of another station) is deleted, not converted
    {
        // Added after the others were marked as sent, so its "##" still counts as waiting.
        Datenausgabe::Zeile z;
        z.ordner = 1;
        z.satzart = 40;
        z.gruppe = 2010;
        z.krankenkasse = 11;
        z.kontonummer = QStringLiteral("123");
        z.dnName = QStringLiteral("Drei Eva##");
        z.datensatz = QStringLiteral("40x");
        Datenausgabe::Vormerken(z);
    }
    const int n = BGNStornieren(auftrag());
    // Counts statements, not rows: two employees have four rows converted, 40 to 42 and 45 to 46,
    // and the result is 2.
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(StornoMeldung(n).startsWith(QStringLiteral("Orv-Lohn hat 2 als gesendet vermerkte Meldung(en)")));
    const QStringList erwartet{
        QStringLiteral("42|2010|Eins Eva##|11|123|0|42"),
        QStringLiteral("42|2010|Zwei Eva##|11|123|0|42"),
        QStringLiteral("46|11|Eins Eva##|11|123|0|  "),
        QStringLiteral("46|11|Zwei Eva##|11|123|0|  "),
    };
    // The statement record itself now starts with 42, and the names end in "##" again because the
    // cancellations have yet to be sent.
    EXPECT_EQ(ausgang(), erwartet);
    // the status column follows: a waiting cancellation
    const auto status = Meldungsstatus(2010);
    // One entry for each fund in the list; fund 12 has no rows in this test.
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[0].status, QStringLiteral("Storno vorgem."));
    EXPECT_EQ(status[1].status, QStringLiteral("noch nicht erstellt"));
    alleGesendet();
    EXPECT_EQ(Meldungsstatus(2010)[0].status, QStringLiteral("Storno gemeldet"));
    // after the cancellation was sent, queuing is allowed again
    EXPECT_EQ(BGNVormerken(auftrag(), {satz(1, QStringLiteral("Eins"))}), 1);
    // The new waiting statement takes precedence over the cancellation already sent.
    EXPECT_EQ(Meldungsstatus(2010)[0].status, QStringLiteral("Meldung(en) vorgem."));
    alleGesendet();
    EXPECT_EQ(Meldungsstatus(2010)[0].status, QStringLiteral("Gesendet"));
}

TEST_F(Vormerkung, ArbeitsstaettenNurDesJahres)
{
    // 2006: no workplace rows at all
    BGNVormerken(auftrag(2006), {satz(1, QStringLiteral("Alt"), 2006)});
    EXPECT_EQ(ausgang(), QStringList{QStringLiteral("40|2006|Alt Eva##|11|123|0|40")});
    // 2009 and 2010 of the same fund and account: each year keeps its workplace rows
    BGNVormerken(auftrag(2009), {satz(1, QStringLiteral("Neun"), 2009)});
    BGNVormerken(auftrag(2010), {satz(1, QStringLiteral("Zehn"), 2010)});
    // Repeating 2010 must replace only its own rows. The 2009 workplace row has the same group,
    // fund, account and month, so the year inside the record is what tells them apart.
    BGNVormerken(auftrag(2010), {satz(1, QStringLiteral("Zehn"), 2010)});
    const QStringList erwartet{
        QStringLiteral("40|2006|Alt Eva##|11|123|0|40"),  QStringLiteral("40|2009|Neun Eva##|11|123|0|40"),
        QStringLiteral("40|2010|Zehn Eva##|11|123|0|40"), QStringLiteral("45|11|Neun Eva##|11|123|0|  "),
        QStringLiteral("45|11|Zehn Eva##|11|123|0|  "),
    };
    EXPECT_EQ(ausgang(), erwartet);
    // cancelling 2006 converts no workplace row
    alleGesendet();
    EXPECT_EQ(BGNStornieren(auftrag(2006)), 1);
    // The workplace rows of 2009 and 2010 are marked as sent by now, so a cancellation that
    // ignored the year would turn them into 46.
    int arbeitsstaetten46 = 0;
    for (const QString& z : ausgang())
        arbeitsstaetten46 += z.startsWith(QStringLiteral("46|"));
    EXPECT_EQ(arbeitsstaetten46, 0);
}
