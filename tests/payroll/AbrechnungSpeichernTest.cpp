// Storing a payroll run on the sample folder: sample employee 9900 copied to number 1, a month
// computed by hand in the run's state (salaried, March 2010), the store's rows read back. The
// faults the store keeps apart from the rules it follows (marks, employments, the lock, the
// archive's mark) each have a test of their own.
#include "Dateien.h"
#include "OrvTest.h"
#include "Sperrbeobachter.h"

#include "../accounts/LohnkontoTestdaten.h"
#include "Golden.h"
#include "Testnamen.h"
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "accounts/LohnkontoSpalten.h"
#include "accounts/basLohnkonten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Satzdatei.h"
#include "platform/ZipArchiv.h"
#include "platform/vb.h"

#include <QDir>
#include <functional>
#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>

namespace {

// The number is also the index into gDNBeschaeftigungsart and mAbgerechnet. Many SQL texts below
// spell it out as "DNNummer = 1", so a change here has to be made there too.
constexpr int kDN = 1;

// A test takes the month that zustand() computed, changes what its case needs, calls speichern()
// and reads the tables back through connections of its own. The state z, the window values w and
// the reminder counter are members, so successive stores in one test share them.
class AbrechnungSpeichernTest : public orvtest::OrvTest {
protected:
    // The order matters: the folder's databases come first, then the global values, then the
    // employee, whose row ID zustand() copies into the run.
    void SetUp() override
    {
        OrvTest::SetUp();
        // jahr() is called from SetUp and not from a constructor, so the overrides in the derived
        // classes take effect and decide the year of the folder.
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, int16_t(jahr()));
        gArbeitsverzeichnis = QDir(arbeitsverzeichnis()).path() + QLatin1Char('/');
        gAbrechnungsmonat = 3;
        gBetrieb = 1;
        gMitteilungAlleDienstnehmer.clear();
        // The global values outlive a single test, so they are set to known values before each
        // one.
        basKrankenkassen::gSVWerte = {};
        gSVGruppeArt[2] = 100;
        gHoechstbeitragsgrundlageTag = 136;
        gGemeindePLZOrt[1] = QStringLiteral("1010 Wien");
        gGemeindeKontonummer[1] = QStringLiteral("90001");
        gFinanzamtnummer[1] = 7;
        gSteuernummer[1] = 1234567;
        {
            // The two tables start empty, which lets tests count rows exactly. The block closes
            // this connection before dienstnehmer() opens its own.
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
            db.ausfuehren(QStringLiteral("DELETE FROM \"Abrechnungen\""));
        }
        dienstnehmer(1);
        zustand();
        AbrechnungSpeichern::HaltepunktSetzen({});
    }

    // The payroll year of the folder: the months up to 06/2008 are stored in a folder of 2007.
    virtual int jahr() const { return 2010; }

    void TearDown() override
    {
        // The hook may hold references to locals of the finished test. Left in place, it would be
        // called by the next store with those references dangling.
        AbrechnungSpeichern::HaltepunktSetzen({});
        basKrankenkassen::gSVWerte = {};
        OrvTest::TearDown();
    }

    // Employee 1 from sample 9900, in employment `besch`, settings all "0" (90 characters).
    void dienstnehmer(int besch)
    {
        Datenbank db(gVerbindungOrdnerDB);
        // A row already under this number goes first, so the employee can be set up again without
        // a duplicate.
        db.ausfuehren(QStringLiteral("DELETE FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"), {kDN});
        std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
        // In a helper, an ASSERT leaves only the helper: SetUp would go on with stammdatenID still
        // 0, and later failures would follow from this one.
        ASSERT_TRUE(s.has_value());
        s->DNNummer = kDN;
        s->Betrieb = 1;
        s->BeschaeftigungNummer = besch;
        s->SVGruppe = 2;
        s->Eintrittsdatum = QDate(2000, 1, 1);
        s->Austrittsdatum = QDate();
        s->Einstellungen = QString(90, u'0');
        // Each "#" ends a section. The second section is the payment history: entries end with
        // "*", their fields with "+", in the order year, month, payout of a special payments run,
        // payout of the normal run, transferred amount. Amounts written by a store are in cents.
        s->Diverses = QStringLiteral("a#2009+11+100+200++++*2010+3+0+150+50+++*#c#");
        s->Vermerk = QStringLiteral("1");
        // The ID of the new row is kept for zustand(), which has to run after this method.
        stammdatenID = StammdatenZeilen::Einfuegen(db, *s);
        // The values held in memory are read again, because the row was written directly to the
        // table.
        basStammdaten::StammdatenEinlesen(db);
    }

    // A computed month of a salaried employee: 2,000.00 salary, 23.50 overtime 50 %, SV, wage tax.
    void zustand()
    {
        // Starting from an empty state removes what an earlier store left in z. Tests that store
        // twice therefore call zustand() in between.
        z = LohnlaufZustand{};
        z.mDNNummer = kDN;
        z.mMonat = 3;
        z.mBetrieb = 1;
        z.mKommunalsteuerBetrieb = 1;
        z.mStammdatenID = stammdatenID;
        z.mVermerk = QStringLiteral("1");
        z.mEintritt = QDate(2000, 1, 1);
        z.mDNArt = 2;
        z.mSechstel = 4100.5;
        z.mDGKostenLfd = 650.25;
        // Monat() gives the month that mMonat names, so mMonat has to be set before this line.
        LohnkontoMonat& m = z.Monat();
        m.Einstellungen = QString(50, u'0');
        m.SVGruppe = 2;
        m.Wirkliche_SVGruppe = 2;
        m.Beschaeftigungsart = 2;
        m.Krankenkasse = 3;
        m.KrankenkasseKontonummer = QStringLiteral("123456");
        m.Gehalt = 2000;
        m.SVTage = 30;
        m.Lohnsteuertage = 30;
        m.UeberstundenBetrag[0] = 23.5;
        m.UeberstundenPflichtig = 23.5;
        // The figures agree with each other: 2000 + 23.50 = 2023.50, less 366.04 SV = 1657.46 wage
        // tax base, less 245.87 tax = 1411.59 net. Less the deduction of 50 this is the 1361.59
        // paid out. Whoever changes one amount has to carry it through.
        m.BruttoLfd = 2023.5;
        m.BemessungSVlfd = 2023.5;
        m.SVLfd = 366.04;
        m.BemessungLohnsteuerLfd = 1657.46;
        m.LohnsteuerLfd = 245.87;
        m.Netto = 1411.59;
        m.BemessungDB = 2023.5;
        // Has a third decimal, unlike its neighbours: the store has to bring it to 2023.5, which
        // the round-trip test checks.
        m.BemessungDZ = 2023.504;
        m.BemessungKommunalsteuer = 2023.5;
        m.BemessungKammerumlage = 2023.5;
        m.BemessungWB = 2023.5;
        m.BemessungIESG = 2023.5;
        // Texts 0 and 1 stand without an amount, text 2 has one, so the store meets both kinds of
        // deduction line.
        m.EinbehaltText[0] = QStringLiteral("Akonto");
        m.EinbehaltText[1] = QStringLiteral("Exekution");
        m.EinbehaltBetrag[2] = 50;
        m.EinbehaltText[2] = QStringLiteral("Darlehen");
        m.KuendigungsentschaedigungBis = QDate(2010, 4, 30);
        // Comes back at the start of the employee's VorschlägeLohnarten, followed by zeros.
        z.fgrLohnarten[1].Nummer = QStringLiteral("12");
        z.mDruck.mDruckWerte[1] = 1;
        // Print value 9 is the payout that goes into the payment history, here as 136159 cents.
        z.mDruck.mDruckWerte[9] = 1361.59;
        z.mDruck.mDruckZeilen = QStringLiteral("Gehalt\t\t\t\t\t2.000,00\t   Ja       Ja\t");
        z.mDruck.mDruckKopf[1] = QStringLiteral("Muster Maria");
        z.mDruck.mDruckKopf[5] = QStringLiteral("N e t t o:");
        z.txtAlleDN = QStringLiteral("Frohe Ostern");
        // The rule set follows the year of the folder, so the same month runs under the old rules
        // in a folder of 2007.
        z.mRegeln = Lohnlaufregeln::Fuer(gAbrechnungsjahr, z.mMonat);
    }

    // The store changes z as well: it adds the slip's end mark, marks the employee as settled and
    // takes over the new master settings. A test that needs the state from before has to copy it
    // first.
    AbrechnungSpeichern::Ergebnis speichern() { return AbrechnungSpeichern::Speichern(z, w, zaehler); }

    static QString alsText(const QVariant& v)
    {
        // NULL gets a word of its own, so a column that changes from NULL to an empty text shows
        // up in a comparison.
        if (v.isNull())
            return QStringLiteral("NULL");
        if (v.typeId() == QMetaType::Double)
            return vb::CStr(v.toDouble());
        return v.toString();
    }

    // Every column of the rows of a table (in rowid order) as "name=value" lines.
    QStringList zeilen(const QString& tabelle, const QString& bedingung = QString())
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Ordering by rowid keeps two readings comparable line by line. The table name is quoted,
        // but the condition goes into the SQL as it is, so pass constant text there.
        Abfrage a(db, QStringLiteral("SELECT * FROM %1 %2 ORDER BY rowid").arg(Bezeichner(tabelle), bedingung));
        a.ausfuehren();
        QStringList r;
        while (a.naechste()) {
            const QSqlRecord s = a.q().record();
            // This local list hides the member z, the run's state, inside the loop.
            QStringList z;
            for (int i = 0; i < s.count(); ++i)
                z << s.fieldName(i) + QLatin1Char('=') + alsText(s.value(i));
            r << z.join(QLatin1Char('\n'));
        }
        return r;
    }
    // Snapshot of the tables that the tests compare before and after a store. The status file and
    // the archives are not part of it; staende() and the directory listing cover those.
    QStringList alles()
    {
        return zeilen(QStringLiteral("Abrechnungen")) + zeilen(QStringLiteral("Lohnkonten"))
               + zeilen(QStringLiteral("Stammdaten"), QStringLiteral("WHERE \"DNNummer\" = 1"))
               + zeilen(QStringLiteral("Firmenstammdaten"), QStringLiteral("WHERE \"ID\" = 1"));
    }
    int anzahl(const QString& sql)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(sql).toInt();
    }
    QString text(const QString& sql, const QVariantList& werte = {})
    {
        Datenbank db(gVerbindungOrdnerDB);
        // NULL becomes an empty text here, so this helper cannot tell the two apart; zeilen() can.
        return basSubAllg::NullAlsLeer(db.wert(sql, werte));
    }
    QString statusdatei() const { return gArbeitsverzeichnis + InterneSicherung::Statusdateiname(gOrdner, gAbrechnungsjahr); }
    void staendeSetzen(int32_t a, int32_t b, int32_t extern_ = 0, int16_t band = 0)
    {
        // Changes record 1 of the status file in place, the other bytes staying as they are. By
        // offset: 8 and 12 hold the last row ID saved in archives A and B, 24 the row ID of the
        // last external backup, 28 the flag for a tape backup.
        Satzdatei(statusdatei(), 192).aendern(1, [&](QByteArray& s) {
            Satzfeld::Int32Schreiben(s, 8, a);
            Satzfeld::Int32Schreiben(s, 12, b);
            Satzfeld::Int32Schreiben(s, 24, extern_);
            Satzfeld::Int16Schreiben(s, 28, band);
        });
    }
    std::pair<int32_t, int32_t> staende()
    {
        Satzdatei d(statusdatei(), 192);
        d.oeffnen();
        const QByteArray s = d.lesen(1);
        // Same offsets as in staendeSetzen(): first the stand of archive A, then that of B.
        return {Satzfeld::Int32Lesen(s, 8), Satzfeld::Int32Lesen(s, 12)};
    }

    // Written by dienstnehmer(), read by zustand() and by the tests that write account rows
    // themselves.
    int stammdatenID = 0;
    LohnlaufZustand z;
    AbrechnungsfensterRegeln::Fensterwerte w;
    // Counter for the reminder, carried from one store to the next. Starting at 10 makes the first
    // added row due.
    int zaehler = 10;
};

// ---- The rows of a store ---------------------------------------------------------------------

TEST_F(AbrechnungSpeichernTest, ComputedMonthGivesTheGoldenPayrollAccountRow)
{
    const auto e = speichern();
    ASSERT_TRUE(e.gespeichert);
    EXPECT_GT(e.neueId, 0);
    const QStringList lk = zeilen(QStringLiteral("Lohnkonten"));
    ASSERT_EQ(lk.size(), 1);
    QString row = lk[0];
    // The two replacements depend on their order. "^" matches only at the start of the text, so
    // StammdatenID is found only once the ID line before it is gone. Both numbers depend on the
    // database and would make the golden file unstable.
    row.replace(QRegularExpression(QStringLiteral("^ID=\\d+\n")), QString());
    row.replace(QRegularExpression(QStringLiteral("^StammdatenID=\\d+\n")), QStringLiteral("StammdatenID=*\n"));
    EXPECT_TRUE(orvtest::WieErwartet((row + QLatin1Char('\n')).toUtf8(), QStringLiteral("Lohnkontozeile.txt")));
}

TEST_F(AbrechnungSpeichernTest, SlipMasterDataAndPaymentHistory)
{
    ASSERT_TRUE(speichern().gespeichert);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Abrechnungen")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT SZ || '/' || Betrieb || '/' || BeschäftigungNummer FROM Abrechnungen")), QStringLiteral("0/1/1"));
    Abrechnungsdruck gelesen;
    ASSERT_TRUE(Abrechnungstext::InhaltLesen(text(QStringLiteral("SELECT Inhalt FROM Abrechnungen")), gelesen));
    Abrechnungsdruck erwartet = z.mDruck;
    // Compared with the state after the store, because the store itself puts the end mark into
    // header field 20.
    EXPECT_EQ(erwartet.mDruckKopf[20], Abrechnungstext::kEndmarke);  // the state's slip carries the end mark too
    EXPECT_EQ(gelesen, erwartet);

    EXPECT_EQ(text(QStringLiteral("SELECT Vermerk FROM Stammdaten WHERE DNNummer = 1")), QStringLiteral("2"));
    // In the March entry the 0 becomes empty, 150 gives way to the payout of 136159 cents, and the
    // transferred 50 stays. November 2009 is untouched, and empty sections are added at the end.
    EXPECT_EQ(text(QStringLiteral("SELECT Diverses FROM Stammdaten WHERE DNNummer = 1")),
              QStringLiteral("a#2009+11+100+200++++*2010+3++136159+50+++*#c#########"));
    EXPECT_EQ(text(QStringLiteral("SELECT VorschlägeLohnarten FROM Stammdaten WHERE DNNummer = 1")), QStringLiteral("120000000000000000"));
    EXPECT_EQ(z.mAbgerechnet[kDN], 1);
}

TEST_F(AbrechnungSpeichernTest, MessageSwitchesGoIntoTheMasterSettings)
{
    z.chkMitteilenUrlaub = true;
    ASSERT_TRUE(speichern().gespeichert);
    const QString e = text(QStringLiteral("SELECT Einstellungen FROM Stammdaten WHERE DNNummer = 1"));
    // 65 + 2 + 23 characters are again the 90 of the master row: just the 66th changes to 1, the
    // position of the vacation message.
    EXPECT_EQ(e, QString(65, u'0') + QStringLiteral("10") + QString(23, u'0'));
    EXPECT_EQ(z.mEinstellungenStamm, e);
}

TEST_F(AbrechnungSpeichernTest, RoundTripThroughTheAccountLoaderGivesTheStoredMonth)
{
    ASSERT_TRUE(speichern().gespeichert);
    // The copy is taken after the store, so it includes what the store computed into the month.
    LohnkontoMonat gespeichert = z.Monat();
    for (int i = 0; i < lohnkonto::AnzahlEinbehalte; ++i)  // a deduction without amount keeps no text
        if (gespeichert.EinbehaltBetrag[i] == 0)
            gespeichert.EinbehaltText[i].clear();
    LohnkontoJahr jahr;
    {
        Datenbank db(gVerbindungOrdnerDB);
        basLohnkonten::LohnkontoLaden(jahr, 2010, kDN, db);
    }
    const LohnkontoMonat& gelesen = jahr[3];
    // What the loader does not take back, or takes back in another form.
    const QSet<QString> anders = {
        QStringLiteral("ID"), QStringLiteral("StammdatenID"), QStringLiteral("DNGruppe"), QStringLiteral("GemeindeKontonummer"),
        QStringLiteral("Finanzamt"), QStringLiteral("Steuernummer"), QStringLiteral("ProgrammVersion"),
        QStringLiteral("Einstellungen"), QStringLiteral("DiverseDaten"), QStringLiteral("Aufrollung"),
        QStringLiteral("Bearbeitungsart"), QStringLiteral("BruttoLfd"), QStringLiteral("NettoSZ"), QStringLiteral("Netto"),
        QStringLiteral("BemessungDZ"), QStringLiteral("DNNummer"), QStringLiteral("Jahr"), QStringLiteral("Monat"),
        QStringLiteral("BeschäftigungNummer"), QStringLiteral("Betrieb"), QStringLiteral("AktuellesSechstel"),
        QStringLiteral("DNArt"),
    };
    QStringList unterschiede;
    for (const auto& s : lohnkonto::LohnkontoSpalten()) {
        // Columns without a read function cannot be compared. A column that is later added to the
        // list is checked here without further work, unless its name is put into the exceptions.
        if (!s.lesen || anders.contains(s.spalte))
            continue;
        if (s.lesen(gelesen) != s.lesen(gespeichert))
            unterschiede << s.spalte + QStringLiteral(": ") + alsText(s.lesen(gespeichert)) + QStringLiteral(" -> ") + alsText(s.lesen(gelesen));
    }
    EXPECT_TRUE(unterschiede.isEmpty()) << unterschiede.join(QStringLiteral("; ")).toStdString();
    // The pay lines and the columns computed at the store.
    EXPECT_EQ(gelesen.UeberstundenBetrag[0], 23.5);
    // The 50 zeros of the month, 23 more and four closing zeros make 77 characters, of which 71
    // remain after loading.
    EXPECT_EQ(gelesen.Einstellungen, (QString(50, u'0') + QString(23, u'0') + QStringLiteral("0000")).left(71));
    EXPECT_EQ(gelesen.Bearbeitungsart, QStringLiteral("1"));
    EXPECT_EQ(gelesen.BruttoLfd, 2023.5);
    EXPECT_EQ(gelesen.Netto, 1411.59);
    // The 2023.504 of the run came back rounded to cents.
    EXPECT_EQ(gelesen.BemessungDZ, 2023.5);
    EXPECT_EQ(gelesen.AktuellesSechstel, 4100.5);
    // "*" is the mark column's content when no re-roll has touched the row.
    EXPECT_EQ(gelesen.Aufrollung, QStringLiteral("*"));
}

TEST_F(AbrechnungSpeichernTest, StoringTwiceOverwritesTheSameRows)
{
    const auto erste = speichern();
    ASSERT_TRUE(erste.gespeichert);
    const QStringList nachErstem = alles();
    // The run's mVermerk is 1 again while the master row already holds 2. The equal rows below
    // show that a second store leaves it at 2 and does not count on to 3.
    zustand();
    const auto zweite = speichern();
    ASSERT_TRUE(zweite.gespeichert);
    // An ID of 0 says that the existing account row was updated and none was added.
    EXPECT_EQ(zweite.neueId, 0);
    EXPECT_EQ(alles(), nachErstem);
}

TEST_F(AbrechnungSpeichernTest, SpecialPaymentsRunAddsTheSecondSlipRow)
{
    ASSERT_TRUE(speichern().gespeichert);
    zustand();
    // This switch limits the run to special payments. Its slip gets a row of its own with SZ = '1'
    // beside that of the normal run.
    z.chkUmfang = true;
    z.mDruck.mDruckWerte[9] = 800;
    ASSERT_TRUE(speichern().gespeichert);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Abrechnungen WHERE SZ = '1'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Abrechnungen WHERE SZ <> '1'")), 1);
    // The payout of 800 stands in the third field as 80000, and the fourth, which held the normal
    // run's 136159, is empty. The transferred 50 stays.
    EXPECT_EQ(text(QStringLiteral("SELECT Diverses FROM Stammdaten WHERE DNNummer = 1")),
              QStringLiteral("a#2009+11+100+200++++*2010+3+80000++50+++*#c#########"));
}

// ---- Re-roll marks ---------------------------------------------------------------------------

TEST_F(AbrechnungSpeichernTest, ReRollMarksWrittenAndWithdrawnInTheSameEmployment)
{
    // January and February stored before, in employment 1 and (February) employment 2 as well.
    {
        Datenbank db(gVerbindungOrdnerDB);
        for (int besch : {1, 2})
            for (int m = 1; m <= 2; ++m) {
                // Employment 2 has a row for February only, so that month exists twice and January
                // once.
                if (besch == 2 && m == 1)
                    continue;
                LohnkontoMonat lk = orvtest::LohnkontoMonatVon(kDN, 2010, m, besch);
                lk.StammdatenID = stammdatenID;
                // The row of employment 2 carries a mark of the same re-rolling month 3. A store
                // that looked at the month alone would remove or extend it.
                lk.Aufrollung = besch == 2 ? QStringLiteral("3+1+1++++0+0+0+#") : QStringLiteral("*");
                orvtest::LohnkontoZeileSchreiben(db, lk, QStringLiteral("X"));
            }
    }
    // The total matches the two months below: 251.23 - 250 = 1.23 less tax in each, together 2.46.
    z.Monat().LohnsteuerAufrollung = -2.46;
    for (int j : {1, 2}) {
        z.mLohnkonto[j].BemessungLohnsteuerLfd = 1700;
        z.mAufrollBemessung[j] = 1698;
        z.mLohnsteuerBisher[j] = 251.23;
        z.mLohnsteuerAufgerollt[j] = 250;
    }
    ASSERT_TRUE(speichern().gespeichert);
    auto marke = [&](int m, int besch) {
        return text(QStringLiteral("SELECT Aufrollung FROM Lohnkonten WHERE Monat = ? AND BeschäftigungNummer = ?"), {m, besch});
    };
    // Read as re-rolling month 3, base 1700 - 1698 = 2.00 as 200, and tax 251.23 - 250 = 1.23 as
    // 123.
    EXPECT_EQ(marke(1, 1), QStringLiteral("3+200+123++++0+0+0+#"));
    EXPECT_EQ(marke(2, 1), QStringLiteral("3+200+123++++0+0+0+#"));
    // The other employment's row keeps what it had: no mark piles up there.
    EXPECT_EQ(marke(2, 2), QStringLiteral("3+1+1++++0+0+0+#"));

    // Stored again without a re-roll: the marks are withdrawn.
    zustand();
    ASSERT_TRUE(speichern().gespeichert);
    EXPECT_EQ(marke(1, 1), QStringLiteral("*"));
    EXPECT_EQ(marke(2, 1), QStringLiteral("*"));
    EXPECT_EQ(marke(2, 2), QStringLiteral("3+1+1++++0+0+0+#"));
}

TEST_F(AbrechnungSpeichernTest, JanuaryHasNoEarlierMonths)
{
    z.mMonat = 1;
    // The computed month sits under index 3. It has to be copied, because Monat() now points to
    // index 1.
    z.mLohnkonto[1] = z.mLohnkonto[3];
    z.Monat().LohnsteuerAufrollung = 5;
    ASSERT_TRUE(speichern().gespeichert);
    // There is a re-roll amount but no earlier month to mark, and the month's own row gets no
    // mark.
    EXPECT_EQ(text(QStringLiteral("SELECT Aufrollung FROM Lohnkonten WHERE Monat = 1")), QStringLiteral("*"));
    // January is added behind March: the entries stand in the order they were stored, not by
    // month. Its fifth field is empty, as no transferred amount was there to keep.
    EXPECT_EQ(text(QStringLiteral("SELECT Diverses FROM Stammdaten WHERE DNNummer = 1")),
              QStringLiteral("a#2009+11+100+200++++*2010+3+0+150+50+++*2010+1++136159++++*#c#########"));
}

// ---- Two employments in one month ------------------------------------------------------------

TEST_F(AbrechnungSpeichernTest, SecondEmploymentKeepsTheFirstOnesSlipAndPayout)
{
    ASSERT_TRUE(speichern().gespeichert);  // employment 1 pays 1,361.59
    // The employee leaves and comes back in the month: employment 2.
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The store has to see the new employment number both in the row and in memory, hence the
        // reading after the update.
        db.ausfuehren(QStringLiteral("UPDATE Stammdaten SET BeschäftigungNummer = 2 WHERE DNNummer = 1"));
        basStammdaten::StammdatenEinlesen(db);
    }
    zustand();
    z.mVermerk = QStringLiteral("2");
    z.mDruck.mDruckWerte[9] = 500;
    z.mDruck.mDruckKopf[1] = QStringLiteral("Zweite");
    ASSERT_TRUE(speichern().gespeichert);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Abrechnungen")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten")), 2);
    // The history has one entry per month, so the payouts of both employments add up: 1361.59 +
    // 500 = 1861.59, stored as 186159.
    EXPECT_EQ(text(QStringLiteral("SELECT Diverses FROM Stammdaten WHERE DNNummer = 1")),
              QStringLiteral("a#2009+11+100+200++++*2010+3++186159+50+++*#c#########"));
    // The second employment stored again with another payout replaces only its own share.
    zustand();
    z.mVermerk = QStringLiteral("2");
    z.mDruck.mDruckWerte[9] = 400;
    ASSERT_TRUE(speichern().gespeichert);
    // 1361.59 + 400 = 1761.59. Had the store added to the old total, 226159 would stand here.
    EXPECT_EQ(text(QStringLiteral("SELECT Diverses FROM Stammdaten WHERE DNNummer = 1")),
              QStringLiteral("a#2009+11+100+200++++*2010+3++176159+50+++*#c#########"));
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Abrechnungen")), 2);
}

// ---- Employment kind 23 ----------------------------------------------------------------------

TEST_F(AbrechnungSpeichernTest, Kind23KeepsTheEmployerLevyBasesOnly)
{
    // The kind is set in the master array and in the month, so that both agree.
    gDNBeschaeftigungsart[kDN] = 23;
    z.Monat().Beschaeftigungsart = 23;
    ASSERT_TRUE(speichern().gespeichert);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Abrechnungen")), 0);
    // The history stays exactly as it was set up, without even the empty sections that an ordinary
    // store adds.
    EXPECT_EQ(text(QStringLiteral("SELECT Diverses FROM Stammdaten WHERE DNNummer = 1")),
              QStringLiteral("a#2009+11+100+200++++*2010+3+0+150+50+++*#c#"));
    // In SQLite, joining with NULL gives NULL, which text() would turn into an empty result. The
    // expected text therefore also proves that the cleared account number is an empty text and not
    // NULL.
    EXPECT_EQ(text(QStringLiteral("SELECT BemessungDB || '/' || BemessungKommunalsteuer || '/' || Krankenkasse || '/' || "
                                  "Lohnarten || '/' || Gehalt || '/' || KrankenkasseKontonummer || '/' || DNArt FROM Lohnkonten")),
              QStringLiteral("2023.5/2023.5/0/X/0.0//0"));
    EXPECT_EQ(z.Monat(), LohnkontoMonat{});  // the emptied month stays in the run
}

// ---- Refusals and failures -------------------------------------------------------------------

TEST_F(AbrechnungSpeichernTest, RefusedLockWritesNothing)
{
    orvtest::Sperrbeobachter sperre;
    sperre.merken();
    // From here on the folder's lock is refused, as if the folder were in use elsewhere.
    orvtest::Sperrbeobachter::verweigern(true);
    const QStringList vorher = alles();
    const LohnlaufZustand zVorher = z;
    try {
        speichern();
        // Reached only if the store raised nothing; without it a store that went through would
        // pass unnoticed up to the comparison below.
        ADD_FAILURE() << "stored";
    } catch (const OrvMeldung& m) {
        EXPECT_EQ(m.text(), QString::fromUtf8(basSubAllg::kOrdnerBelegt));
    }
    EXPECT_EQ(alles(), vorher);
    EXPECT_TRUE(z == zVorher);
    // A lock that was not obtained must not be released either, since it would belong to somebody
    // else.
    EXPECT_EQ(sperre.freigegeben(), 0);
}

TEST_F(AbrechnungSpeichernTest, TextLongerThanItsColumnIsRefusedBeforeWriting)
{
    // Deduction 2 is the one with an amount. In 0 or 1 the long text would be dropped with the
    // empty deduction instead of reaching the length check.
    z.Monat().EinbehaltText[2] = QStringLiteral("Darlehen Wohnung Ost");
    orvtest::Sperrbeobachter sperre;
    sperre.merken();
    const QStringList vorher = alles();
    const LohnlaufZustand zVorher = z;
    try {
        speichern();
        ADD_FAILURE() << "stored";
    } catch (const OrvFehler& f) {
        EXPECT_TRUE(f.text().contains(QStringLiteral("EinbehaltText2"))) << f.text().toStdString();
    }
    // The lock was not even requested: the length is checked before the store touches the folder.
    EXPECT_EQ(sperre.gesperrt(), 0);
    EXPECT_EQ(alles(), vorher);
    EXPECT_TRUE(z == zVorher);
}

TEST_F(AbrechnungSpeichernTest, RunWithoutADrawnSlipIsRefused)
{
    // An empty slip stands for a run whose pay slip has not been drawn.
    z.mDruck = Abrechnungsdruck{};
    const QStringList vorher = alles();
    EXPECT_THROW(speichern(), OrvFehler);
    EXPECT_EQ(alles(), vorher);
    // Employment kind 23 keeps no slip and is stored without one.
    gDNBeschaeftigungsart[kDN] = 23;
    z.Monat().Beschaeftigungsart = 23;
    EXPECT_TRUE(speichern().gespeichert);
}

// The step has to match the name that the store passes to the hook. A misspelt name stops nothing,
// and the test then fails because no error was thrown.
struct Abbruchfall {
    const char* schritt;
    int jahr;
};
class AbrechnungSpeichernAbbruch : public AbrechnungSpeichernTest, public ::testing::WithParamInterface<Abbruchfall> {
protected:
    // SetUp asks for the year when it creates the folder; the test's parameter is already
    // available at that point.
    int jahr() const override { return GetParam().jahr; }
};

TEST_P(AbrechnungSpeichernAbbruch, FailureInsideTheTransactionLeavesEverythingAsBefore)
{
    // A month stored before with a re-roll, so that every step has something to change.
    z.Monat().LohnsteuerAufrollung = -1;
    {
        Datenbank db(gVerbindungOrdnerDB);
        LohnkontoMonat lk = orvtest::LohnkontoMonatVon(kDN, jahr(), 2, 1);
        lk.StammdatenID = stammdatenID;
        // The mark of month 3 gives the step "Aufrollung entfernt" something to withdraw, and the
        // re-roll amount above gives the step "Aufrollung" something to write.
        lk.Aufrollung = QStringLiteral("3+1+1++++0+0+0+#");
        orvtest::LohnkontoZeileSchreiben(db, lk, QStringLiteral("X"));
    }
    // Makes sure that the folder really has the parameter's year; otherwise the cases of 2007
    // would repeat those of 2010.
    ASSERT_EQ(int(gAbrechnungsjahr), jahr());
    orvtest::Sperrbeobachter sperre;
    sperre.merken();
    const QString schritt = QString::fromUtf8(GetParam().schritt);
    // The hook holds a reference to the local step name, so it must not outlive this test; it is
    // removed below and again in TearDown.
    AbrechnungSpeichern::HaltepunktSetzen([&](const QString& s) {
        if (s == schritt)
            throw OrvFehler(QStringLiteral("Abbruch bei ") + s);
    });
    const QStringList vorher = alles();
    const LohnlaufZustand zVorher = z;
    EXPECT_THROW(speichern(), OrvFehler);
    EXPECT_EQ(alles(), vorher);
    // The state in memory has to come back as well, not just the tables: the second store at the
    // end starts from this same z.
    EXPECT_TRUE(z == zVorher);
    EXPECT_EQ(sperre.gesperrt(), 1);
    // One lock and one release: the lock is given back on the way out of the failed store too.
    EXPECT_EQ(sperre.freigegeben(), 1);

    AbrechnungSpeichern::HaltepunktSetzen({});
    EXPECT_TRUE(speichern().gespeichert);  // and the store then succeeds
}

// Each step in a folder of 2010 and in one of 2007 (a month up to 06/2008 with its rule set).
INSTANTIATE_TEST_SUITE_P(Schritte, AbrechnungSpeichernAbbruch,
                         ::testing::Values(Abbruchfall{"Abrechnungen", 2010}, Abbruchfall{"Aufrollung entfernt", 2010},
                                           Abbruchfall{"Lohnkonten", 2010}, Abbruchfall{"Aufrollung", 2010},
                                           Abbruchfall{"Stammdaten", 2010}, Abbruchfall{"Abrechnungen", 2007},
                                           Abbruchfall{"Aufrollung entfernt", 2007}, Abbruchfall{"Lohnkonten", 2007},
                                           Abbruchfall{"Aufrollung", 2007}, Abbruchfall{"Stammdaten", 2007}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a name,
                             // and "Aufrollung entfernt" contains a blank. The year keeps the
                             // names unique, as each step occurs twice.
                             return orvtest::Namensteil(info.param.schritt) + "_" + std::to_string(info.param.jahr);
                         });

// ---- Backup archives and the reminder --------------------------------------------------------

TEST_F(AbrechnungSpeichernTest, RotationWritesTheOlderStandAndReadsBackWithTheFolderFiles)
{
    staendeSetzen(0, 0);
    // The first row of the folder: ID 1 lies within the threshold of 4.
    auto e = speichern();
    ASSERT_TRUE(e.gespeichert);
    EXPECT_TRUE(e.archiv.isNull());
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM Lohnkonten"));
        // SQLite assigns seq + 1, so the next row gets ID 105. The entry exists because the first
        // store has already added a row; an UPDATE on a missing entry would change nothing.
        db.ausfuehren(QStringLiteral("UPDATE sqlite_sequence SET seq = 104 WHERE name = 'Lohnkonten'"));
    }
    // The newest stand is 100, and 105 - 100 = 5 exceeds the threshold of 4, so an archive is due.
    // B has the older stand, 96, and is the one to be overwritten.
    staendeSetzen(100, 96);
    zustand();
    e = speichern();
    ASSERT_TRUE(e.gespeichert);
    EXPECT_EQ(e.neueId, 105);
    EXPECT_EQ(e.archiv, QChar(u'B'));
    // A keeps 100 and stays available as the earlier backup, B moves to the new row ID.
    EXPECT_EQ(staende(), std::make_pair(100, 105));
    const QString archiv = gArbeitsverzeichnis + InterneSicherung::Archivname(gOrdner, u'B', gAbrechnungsjahr);
    QStringList namen = ZipArchiv::Namen(archiv);
    namen.sort();
    EXPECT_EQ(namen, QStringList({QStringLiteral("LohnE1.Dat"), QStringLiteral("LohnE1.mdb")}));
    EXPECT_TRUE(ZipArchiv::Pruefen(archiv) == ZipArchiv::Ergebnis::Fertig);

    // An update of the same month never archives.
    zustand();
    e = speichern();
    // No row is added, so the ID is 0 and the threshold does not come into play.
    EXPECT_EQ(e.neueId, 0);
    EXPECT_TRUE(e.archiv.isNull());
}

TEST_F(AbrechnungSpeichernTest, FailedArchiveKeepsItsMarkSoTheNextStoreWritesIt)
{
    staendeSetzen(0, 0);
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The entry in sqlite_sequence may be missing or may hold another number. Insert and
        // update together set it to 9 in both cases, so the next row gets ID 10.
        db.ausfuehren(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT 'Lohnkonten', 9 WHERE NOT EXISTS "
                                     "(SELECT 1 FROM sqlite_sequence WHERE name = 'Lohnkonten')"));
        db.ausfuehren(QStringLiteral("UPDATE sqlite_sequence SET seq = 9 WHERE name = 'Lohnkonten'"));
    }
    AbrechnungSpeichern::HaltepunktSetzen([](const QString& s) {
        if (s == QLatin1String("Archiv"))
            throw OrvFehler(QStringLiteral("Datenträger voll"));
    });
    auto e = speichern();
    ASSERT_TRUE(e.gespeichert);
    // A failed archive does not undo the store: the result says stored and carries the error text
    // instead of an exception.
    EXPECT_EQ(e.archivFehler, QStringLiteral("Datenträger voll"));
    // The stands may move only with a finished archive. Had the 10 been noted here, the next store
    // would find the threshold kept and write nothing.
    EXPECT_EQ(staende(), std::make_pair(0, 0));
    const QString archiv = gArbeitsverzeichnis + InterneSicherung::Archivname(gOrdner, u'A', gAbrechnungsjahr);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten")), 1);

    AbrechnungSpeichern::HaltepunktSetzen({});
    // Another month adds another row, ID 11. Storing March again would be an update and would not
    // archive.
    z.mMonat = 4;
    z.mLohnkonto[4] = z.mLohnkonto[3];
    e = speichern();
    EXPECT_EQ(e.archiv, QChar(u'A'));
    // With both stands at 0, archive A is written first.
    EXPECT_EQ(staende(), std::make_pair(11, 0));
    EXPECT_TRUE(ZipArchiv::Pruefen(archiv) == ZipArchiv::Ergebnis::Fertig);
    // No temporary file stays beside the archives.
    const QStringList dateien = orvtest::Eintraege(gArbeitsverzeichnis + QStringLiteral("IntSicherung"));
    // The directory holds the finished archive and nothing else.
    EXPECT_EQ(dateien, QStringList({QFileInfo(archiv).fileName()}));
}

TEST_F(AbrechnungSpeichernTest, FailureAfterTheCommitLeavesTheRunStoredAndTheArchiveOldOrWhole)
{
    const QString archiv = gArbeitsverzeichnis + InterneSicherung::Archivname(gOrdner, u'A', gAbrechnungsjahr);
    struct Fall {
        const char* schritt;
        bool archivDa;
        std::pair<int32_t, int32_t> staende;
    };
    // "Bestätigt" stops after the commit but before an archive exists, so the stands stay at 0.
    // "Sicherungsstand" stops when the archive is written and its stand noted; the error is
    // reported although the archive is complete.
    for (const Fall& f : {Fall{"Bestätigt", false, {0, 0}}, Fall{"Sicherungsstand", true, {5, 0}}}) {
        SCOPED_TRACE(f.schritt);
        orvtest::Entfernen(archiv);
        {
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(QStringLiteral("DELETE FROM Lohnkonten"));
            db.ausfuehren(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'Lohnkonten'"));
            // With 4 as the last number the new row gets ID 5, the first one beyond the threshold
            // of 4 counted from the stand 0.
            db.ausfuehren(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('Lohnkonten', 4)"));
        }
        staendeSetzen(0, 0);
        zustand();
        const QString schritt = QString::fromUtf8(f.schritt);
        AbrechnungSpeichern::HaltepunktSetzen([&](const QString& s) {
            if (s == schritt)
                throw OrvFehler(QStringLiteral("Abbruch"));
        });
        const auto e = speichern();
        EXPECT_TRUE(e.gespeichert);
        EXPECT_EQ(e.neueId, 5);
        EXPECT_EQ(e.archivFehler, QStringLiteral("Abbruch"));
        EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten")), 1);
        // The employee counts as settled, because the database already holds the month.
        EXPECT_EQ(z.mAbgerechnet[kDN], 1);
        EXPECT_EQ(orvtest::Besteht(archiv), f.archivDa);
        if (f.archivDa) {
            EXPECT_EQ(ZipArchiv::Pruefen(archiv), ZipArchiv::Ergebnis::Fertig);
        }
        EXPECT_EQ(staende(), f.staende);
        EXPECT_EQ(orvtest::Eintraege(gArbeitsverzeichnis + QStringLiteral("IntSicherung")).size(), f.archivDa ? 1 : 0);
    }
}

TEST_F(AbrechnungSpeichernTest, ReminderOnTheFirstAndEveryTenthAddedRowUnlessTape)
{
    // The stands of 1000 lie far above the row IDs of this test, which keeps archives out of it.
    // The external stand of -400 puts even row 1 at a distance of 401.
    staendeSetzen(1000, 1000, -400);  // more than 300 rows since the external backup
    std::vector<bool> erinnert;
    for (int monat = 1; monat <= 11; ++monat) {
        // The state is built anew for each month, then March is copied to the index of the month
        // to be stored, so each pass adds a row.
        zustand();
        z.mMonat = monat;
        z.mLohnkonto[monat] = z.mLohnkonto[3];
        erinnert.push_back(speichern().erinnern);
    }
    // The first row is due and restarts the count; nine rows without a reminder follow, and the
    // eleventh is due again.
    const std::vector<bool> erwartet = {true, false, false, false, false, false, false, false, false, false, true};
    EXPECT_EQ(erinnert, erwartet);

    staendeSetzen(1000, 1000, -400, 1);
    // With the counter at 10 the reminder would be due, so the tape flag is what suppresses it.
    zaehler = 10;
    zustand();
    z.mMonat = 12;
    z.mLohnkonto[12] = z.mLohnkonto[3];
    EXPECT_FALSE(speichern().erinnern);
}

TEST_F(AbrechnungSpeichernTest, MessageToAllEmployeesWrittenOnlyWhenChanged)
{
    AbrechnungSpeichern::MitteilungSpeichern(QStringLiteral("Frohe Ostern"));
    // The text is preceded by the month in two digits and the year, 03 and 2010, so the same words
    // in another month count as a change.
    EXPECT_EQ(gMitteilungAlleDienstnehmer, QStringLiteral("032010Frohe Ostern"));
    EXPECT_EQ(text(QStringLiteral("SELECT MitteilungAlleDienstnehmer FROM Firmenstammdaten WHERE ID = 1")),
              QStringLiteral("032010Frohe Ostern"));
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Changes the row but not the copy in memory. If the next call wrote, it would replace
        // 'anders', so the word shows whether it did.
        db.ausfuehren(QStringLiteral("UPDATE Firmenstammdaten SET MitteilungAlleDienstnehmer = 'anders' WHERE ID = 1"));
    }
    AbrechnungSpeichern::MitteilungSpeichern(QStringLiteral("Frohe Ostern"));  // unchanged: not written
    EXPECT_EQ(text(QStringLiteral("SELECT MitteilungAlleDienstnehmer FROM Firmenstammdaten WHERE ID = 1")), QStringLiteral("anders"));
}

// ---- Months up to 06/2008 --------------------------------------------------------------------

// The same store in a folder of 2007: the run's rule set is that of the old period.
class AbrechnungSpeichernBis2008Test : public AbrechnungSpeichernTest {
protected:
    int jahr() const override { return 2007; }
    // Earlier months of employment `besch` stored before, with the marks given.
    void vormonate(int besch, const std::vector<std::pair<int, const char*>>& marken)
    {
        Datenbank db(gVerbindungOrdnerDB);
        for (const auto& [monat, marke] : marken) {
            LohnkontoMonat lk = orvtest::LohnkontoMonatVon(kDN, 2007, monat, besch);
            lk.StammdatenID = stammdatenID;
            lk.Aufrollung = QString::fromLatin1(marke);
            orvtest::LohnkontoZeileSchreiben(db, lk, QStringLiteral("X"));
        }
    }
    // Month 5 re-rolls months 1 to 4: base 2.00 higher, tax 1.239 lower in each.
    void aufrollungImMai()
    {
        // The computed month moves from March to May, and index 3 is emptied so that March counts
        // as an earlier month. The rule set is fetched again because it depends on the month.
        z.mMonat = 5;
        z.mLohnkonto[5] = z.mLohnkonto[3];
        z.mLohnkonto[3] = LohnkontoMonat{};
        z.mRegeln = Lohnlaufregeln::Fuer(2007, 5);
        // Four months of 1.239 less tax make 4.956, rounded to 4.96.
        z.Monat().LohnsteuerAufrollung = -4.96;
        for (int j = 1; j <= 4; ++j) {
            z.mLohnkonto[j].BemessungLohnsteuerLfd = 1700;
            z.mAufrollBemessung[j] = 1698;
            // The difference of 1.239 has to appear as 123 in the marks: what lies below a cent is
            // cut off, not rounded up to 124.
            z.mLohnsteuerBisher[j] = 251.239;
            z.mLohnsteuerAufgerollt[j] = 250;
        }
    }
    QString marke(int monat, int besch = 1)
    {
        return text(QStringLiteral("SELECT Aufrollung FROM Lohnkonten WHERE Monat = ? AND BeschäftigungNummer = ?"), {monat, besch});
    }
};

TEST_F(AbrechnungSpeichernBis2008Test, ReRollMarksHaveEightFieldsAndStoringAgainLeavesTheSameRows)
{
    // Stops the test at once if the folder's year did not lead to the old rule set, on which the
    // mark format below depends.
    ASSERT_EQ(z.mRegeln, Lohnlaufregeln::Bis062008);
    // Month 3 has no row; month 2 carries the mark of an April re-roll, month 4 a mark without its final "#".
    vormonate(1, {{1, "*"}, {2, "4+100+50++++0+0+#"}, {4, "4+100+50++++0+0+#2+1+1"}});
    aufrollungImMai();
    ASSERT_TRUE(speichern().gespeichert);
    // The first mark replaces the "*"; a further one is put behind those already there, as month 2
    // shows. Here one 0 field fewer stands before the "#" than in the marks of 2010.
    EXPECT_EQ(marke(1), QStringLiteral("5+200+123++++0+0+#"));
    EXPECT_EQ(marke(2), QStringLiteral("4+100+50++++0+0+#5+200+123++++0+0+#"));
    // A re-roll marks existing rows and does not create one for a month that was not stored.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE Monat = 3")), 0);
    // The earlier months are cleaned before the marks are added: the piece after the last "#" goes.
    EXPECT_EQ(marke(4), QStringLiteral("4+100+50++++0+0+#5+200+123++++0+0+#"));
    const QStringList nachErstem = alles();

    // Month 5 stored again: its marks withdrawn and written anew behind the others, the rows as
    // after one store.
    zustand();
    // zustand() puts the computed month back at index 3, so the move to May has to be repeated.
    aufrollungImMai();
    ASSERT_TRUE(speichern().gespeichert);
    EXPECT_EQ(alles(), nachErstem);
}

TEST_F(AbrechnungSpeichernBis2008Test, ReEntryInAprilMarksOnlyTheSecondEmployment)
{
    // January to March in employment 1, April in employment 2 (the employee came back in April).
    vormonate(1, {{1, "*"}, {2, "*"}, {3, "*"}});
    vormonate(2, {{4, "*"}});
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE Stammdaten SET BeschäftigungNummer = 2 WHERE DNNummer = 1"));
        basStammdaten::StammdatenEinlesen(db);
    }
    aufrollungImMai();
    // Builds on the May re-roll and moves it one month further in the same way: copy the month,
    // empty its old place, fetch the rule set again.
    z.mMonat = 6;
    z.mLohnkonto[6] = z.mLohnkonto[5];
    z.mLohnkonto[5] = LohnkontoMonat{};
    z.mRegeln = Lohnlaufregeln::Fuer(2007, 6);
    ASSERT_TRUE(speichern().gespeichert);
    for (int m = 1; m <= 3; ++m)
        EXPECT_EQ(marke(m, 1), QStringLiteral("*")) << m;
    // The run holds re-roll values for months 1 to 4, but only April has a row in employment 2.
    // January to March belong to employment 1 and keep their "*".
    EXPECT_EQ(marke(4, 2), QStringLiteral("6+200+123++++0+0+#"));
}

TEST_F(AbrechnungSpeichernBis2008Test, DiversesBeyondElevenSectionsKept)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Only the row is changed, without reading it into memory again. That "elf" and "zwölf"
        // survive shows that the store takes the text from the database.
        db.ausfuehren(QStringLiteral("UPDATE Stammdaten SET Diverses = ? WHERE DNNummer = 1"),
                      {QStringLiteral("a#2006+11+100+200++++*2006+3+1+2+++*2007+3+0+150+50+++*#c#3#4#5#6#7#8#9#10#elf#zwölf#")});
    }
    ASSERT_TRUE(speichern().gespeichert);
    // The payment history: November of the earlier year kept, its March dropped, the month anew
    // with the transferred amount kept; sections 11 and 12 stay.
    EXPECT_EQ(text(QStringLiteral("SELECT Diverses FROM Stammdaten WHERE DNNummer = 1")),
              QStringLiteral("a#2006+11+100+200++++*2007+3++136159+50+++*#c#3#4#5#6#7#8#9#10#elf#zwölf#"));
}

TEST_F(AbrechnungSpeichernBis2008Test, TrialRunUnderTheSpecialVariantIsNotStored)
{
    gSonderversion[1] = QStringLiteral("02");
    z.mProbeabrechnung = -1;
    EXPECT_FALSE(AbrechnungSpeichern::SpeichernErlaubt(z));
    // The same run from 07/2008 would be stored.
    LohnlaufZustand neu = z;
    // The copy differs in the rule set alone, so the refusal above depends on it and not just on
    // the variant and the trial run.
    neu.mRegeln = Lohnlaufregeln::Ab072008;
    EXPECT_TRUE(AbrechnungSpeichern::SpeichernErlaubt(neu));
    // The variant is a global value that neither SetUp nor TearDown of this fixture resets; left
    // at "02" it could affect later tests.
    gSonderversion[1].clear();
}

TEST_F(AbrechnungSpeichernBis2008Test, NumberWiderThanItsSettingsFieldIsRefusedBeforeWriting)
{
    // The cases sit on both sides of each width: 99.999,99 fits and 100.000,00 does not, 99,99 %
    // fits and 100 % does not. A negative rate is refused although it has few digits, and 100 days
    // are too many.
    const struct {
        const char* name;
        std::function<void(LohnlaufZustand&)> setzen;
        const char* feld;  // "" when it fits
    } faelle[] = {
        {"SV aus Nachzahlung 99.999,99", [](auto& z) { z.txtSVEinbehalten[0] = QStringLiteral("99999,99"); }, ""},
        {"SV aus Nachzahlung 100.000,00", [](auto& z) { z.txtSVEinbehalten[0] = QStringLiteral("100000"); }, "SV-Beitrag aus Nachzahlung"},
        {"Abfertigungssatz 99,99 %", [](auto& z) { z.txtLohnsteuerprozentAbfertigung = QStringLiteral("99,99"); }, ""},
        {"Abfertigungssatz 100 %", [](auto& z) { z.txtLohnsteuerprozentAbfertigung = QStringLiteral("100"); },
         "Lohnsteuer-Prozentsatz der Abfertigung"},
        {"negativer Satz", [](auto& z) { z.txtLohnsteuerprozentAbfertigung = QStringLiteral("-6"); },
         "Lohnsteuer-Prozentsatz der Abfertigung"},
        {"100 Tage Ausland", [](auto& z) { z.txtTageAuslandstaetigkeit = QStringLiteral("100"); }, "Tage Auslandstätigkeit"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        {
            Datenbank db(gVerbindungOrdnerDB);
            // Each case starts without rows. Otherwise a case that follows a successful one would
            // test an update instead of a new row.
            db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
            db.ausfuehren(QStringLiteral("DELETE FROM \"Abrechnungen\""));
        }
        zustand();
        f.setzen(z);
        const QStringList vorher = alles();
        // Looks at the first character: a terminating zero there means an empty name, so this case
        // is expected to be stored.
        if (*f.feld == 0) {
            EXPECT_TRUE(speichern().gespeichert);
            continue;
        }
        try {
            speichern();
            ADD_FAILURE() << "nicht abgelehnt";
        } catch (const OrvFehler& e) {
            // The message has to name the field that is too wide, so a refusal for another reason
            // does not pass the case.
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(f.feld))) << e.text().toStdString();
        }
        EXPECT_EQ(alles(), vorher);
    }
}

} // namespace
