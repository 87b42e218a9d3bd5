// What the statement window writes into the outbox, as transitions from the rows before to the
// rows after: the statement created twice, over a queued or sent cancellation, refused over a sent
// statement; the cancellation of a sent, a queued and a missing statement; the correction queued
// twice; every write in the trial copy; and the row of the same month of the year before, which no
// write touches.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Fehler.h"
#include "socialinsurance/Beitragsnachweisvormerkung.h"
#include "socialinsurance/Datenausgabe.h"

#include <gtest/gtest.h>

namespace {

using namespace Beitragsnachweisvormerkung;
QString U(const char* s) { return QString::fromUtf8(s); }

class BeitragsnachweisvormerkungTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gOrdner = 1;
        gAbrechnungsjahr = 2010;
        // Entries end in "#" and start with firm, fund and account. Firm 2 comes before firm 1 for
        // account 4711, so taking the first match instead of the lowest firm would give a
        // different result.
        gKrankenkassenliste = U("2*11*4711*1*N#1*11*4711*1*N#1*15*0815*1*N#");
        gFirmenname[1] = U("Tischlerei Berger GmbH");
        gFirmenname[2] = U("Berger Handel GmbH");
    }

    // A row as the window or the send window left it.
    static int32_t zeile(int satzart, const char* name, int jahr = 2010, int monat = 3, const char* text = "alt")
    {
        Datenausgabe::Zeile z;
        z.ordner = 1;
        z.betrieb = 1;
        z.dnName = U(name);
        z.monat = int16_t(monat);
        z.jahr = int16_t(jahr);
        z.satzart = int16_t(satzart);
        z.gruppe = 1;
        z.krankenkasse = 11;
        z.kontonummer = U("4711");
        z.datensatz = U(text);
        return Datenausgabe::Vormerken(z);
    }
    static std::vector<Datenausgabe::Zeile> alle()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        auto z = Datenausgabe::Lesen(db);
        // Sorted by ID, so the expected lists can follow the order of insertion whatever order the
        // read returns.
        std::sort(z.begin(), z.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return z;
    }
    // "Satzart/name/year/text" of every row, by ID.
    static QStringList zustand()
    {
        QStringList l;
        for (const auto& z : alle())
            l << QStringLiteral("%1/%2/%3/%4").arg(z.satzart).arg(z.dnName).arg(z.jahr).arg(z.datensatz);
        return l;
    }
    // Matches the folder, month, year, fund and account that zeile() writes by default, so those
    // rows belong to this account.
    const Konto konto{1, 3, 2010, 11, QStringLiteral("4711")};
};

TEST_F(BeitragsnachweisvormerkungTest, StatementUebergaenge)
{
    // One transition: the rows present before, the complete outbox expected after, and whether the
    // call must be refused.
    struct Fall {
        const char* name;
        std::vector<std::pair<int, const char*>> vorher;  // Satzart, name column
        QStringList nachher;
        bool abgelehnt;
    };
    const QString vorjahr = QStringLiteral("20/#1#/2009/alt");
    // A queued statement, a queued cancellation and a sent cancellation all give way to one new
    // queued statement. A sent statement stays as it is and blocks the new one until it is
    // cancelled.
    const Fall faelle[] = {
        {"neu", {}, {vorjahr, U("20/##/2010/neu")}, false},
        {"vorgemerkt", {{20, "##"}}, {vorjahr, U("20/##/2010/neu")}, false},
        {"Storno vorgemerkt", {{23, "##"}}, {vorjahr, U("20/##/2010/neu")}, false},
        {"Storno gesendet", {{23, "#2#"}}, {vorjahr, U("20/##/2010/neu")}, false},
        {"gesendet", {{20, "#1#"}}, {vorjahr, U("20/#1#/2010/alt")}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        {
            // The cases share one database, so the outbox is emptied before each of them. The
            // inner block closes this connection before the rows are written.
            Datenbank db(gVerbindungAllgemeinDB);
            db.ausfuehren(QStringLiteral("DELETE FROM \"Datenausgabe\""));
        }
        zeile(20, "#1#", 2009);  // the same month of the year before
        for (const auto& [satzart, name] : f.vorher)
            zeile(satzart, name);
        if (f.abgelehnt) {
            try {
                // A refusal arrives as an OrvMeldung. Reaching the next line means that nothing
                // was thrown, and the comparison after the branches then shows whether a row was
                // changed as well.
                StatementVormerken(konto, U("neu"));
                ADD_FAILURE() << "not refused";
            } catch (const OrvMeldung& m) {
                EXPECT_EQ(m.text(), U(kBereitsGesendet));
            }
        } else {
            const Ergebnis e = StatementVormerken(konto, U("neu"));
            EXPECT_EQ(e.meldung, U(kVormerkungMeldung));
        }
        EXPECT_EQ(zustand(), f.nachher);
    }
    const auto z = alle();
    EXPECT_EQ(z.back().betrieb, 1);  // the lowest firm of the account
    EXPECT_EQ(z.back().gruppe, 1);
}

TEST_F(BeitragsnachweisvormerkungTest, Stornieren)
{
    zeile(20, "#1#", 2009);
    // The sent row of 2009 has the same month, fund and account, yet it must not be found.
    EXPECT_EQ(Stornieren(konto).ausgang, Ausgang::NichtsGefunden);
    zeile(20, "#1#");
    Ergebnis e = Stornieren(konto);
    EXPECT_EQ(e.ausgang, Ausgang::Storniert);
    EXPECT_EQ(e.meldung, U(kStornoVorgemerkt));
    // Cancelling a sent statement leaves one row: type 20 has become 23, the mark is back to
    // queued and the record text is kept. The extra parentheses stop the macro from splitting the
    // list at its comma.
    EXPECT_EQ(zustand(), (QStringList{U("20/#1#/2009/alt"), U("23/##/2010/alt")}));
    // A second call finds the cancellation already waiting. The outcome equals that of an empty
    // month, and the message tells the two apart.
    e = Stornieren(konto);
    EXPECT_EQ(e.ausgang, Ausgang::NichtsGefunden);
    EXPECT_EQ(e.meldung, U(kBereitsStorno));
    // a statement never sent is withdrawn, not cancelled
    Konto mai = konto;
    // A different month keeps the March cancellation out of the way and shows that withdrawing
    // removes just the May row.
    mai.monat = 5;
    zeile(20, "##", 2010, 5);
    e = Stornieren(mai);
    EXPECT_EQ(e.ausgang, Ausgang::Zurueckgezogen);
    EXPECT_EQ(e.meldung, U(kZurueckgezogen));
    EXPECT_EQ(zustand(), (QStringList{U("20/#1#/2009/alt"), U("23/##/2010/alt")}));
}

TEST_F(BeitragsnachweisvormerkungTest, KorrekturZweimal)
{
    // A queued correction of the year before must not count as waiting for 2010.
    zeile(21, "##", 2009);
    EXPECT_FALSE(KorrekturWartet(konto));
    EXPECT_EQ(KorrekturVormerken(konto, U("erste")).ausgang, Ausgang::Vorgemerkt);
    EXPECT_TRUE(KorrekturWartet(konto));
    // The second correction takes the place of the first, so one row of 2010 remains and it holds
    // the later text.
    EXPECT_EQ(KorrekturVormerken(konto, U("zweite")).ausgang, Ausgang::Ersetzt);
    EXPECT_EQ(zustand(), (QStringList{U("21/##/2009/alt"), U("21/##/2010/zweite")}));
    EXPECT_EQ(OffeneSatzarten(konto), std::vector<int>{21});
}

TEST_F(BeitragsnachweisvormerkungTest, KopieSchreibtNichts)
{
    // The sent row would also block a new statement. Expecting the trial-copy message shows that
    // the copy check comes before the check of the rows.
    zeile(20, "#1#");
    const QStringList vorher = zustand();
    gInKopie = true;
    const std::function<void()> schreiber[] = {
        [&] { StatementVormerken(konto, U("neu")); },
        [&] { KorrekturVormerken(konto, U("neu")); },
        [&] { Stornieren(konto); },
    };
    for (const auto& s : schreiber) {
        try {
            s();
            ADD_FAILURE() << "not refused";
        } catch (const OrvMeldung& m) {
            EXPECT_EQ(m.text(), U(Datenausgabe::kKopieVerboten));
        }
    }
    // Unlike the three writers, the clean-up is expected to return without an exception in the
    // trial copy, still leaving the rows alone.
    Aufraeumen({1});
    gInKopie = false;
    EXPECT_EQ(zustand(), vorher);
}

TEST_F(BeitragsnachweisvormerkungTest, PaareUndFirma)
{
    // Firms 2 and 1 share fund 11 with account 4711, which gives one pair, and the entry with fund
    // 0 is dropped: four entries, two pairs.
    const auto p = Paare(U("2*11*4711*1*N#1*11*4711*1*N#1*15*0815*1*J#3*0*x*1*N#"));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], (Beitragsnachweisstand::Paar{11, U("4711")}));
    EXPECT_EQ(p[1], (Beitragsnachweisstand::Paar{15, U("0815")}));
    EXPECT_EQ(Betrieb(11, U("4711")), 1);
    // An account that is not in the list gives firm 0 instead of an error.
    EXPECT_EQ(Betrieb(19, U("1")), 0);
    const auto k = Kopf(konto);
    EXPECT_EQ(k.firmenname, U("Tischlerei Berger GmbH"));
    EXPECT_EQ(k.stempel, festesHeute());
}

} // namespace

#include "socialinsurance/Eldadatei.h"

namespace {

// Follows one correction the whole way: Satz builds the record, KorrekturVormerken stores it, and
// Erstellen writes it from the rows read back. A change to the record layout or to the stored text
// would show here.
TEST_F(BeitragsnachweisvormerkungTest, KorrekturBisInDieAustauschdatei)
{
    Beitragsnachweissaetze::Inhalt inhalt;
    inhalt.gruppen = {{U("A1"), 1000, 0, 1000, 38.4, 384}, {U("D1"), 2000, 0, 2000, 39.1, 782}};
    inhalt.neben = {{U("KU"), 3000, 0.5, 15}};
    const QString satz = Beitragsnachweissaetze::Satz(Kopf(konto), inhalt);
    KorrekturVormerken(konto, satz);
    const auto zeilen = alle();
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(Datenausgabe::SatzartBezeichnung(zeilen[0].satzart), U("Nachtrag/Gutschrift BN"));
    Eldadatei::Vorgaben v;
    v.erstelldatum = QDate(2010, 3, 15);
    v.erstellzeit = U("10:00");
    v.softwarekennung = Eldadatei::Softwarekennung(U("1.0"));
    const Eldadatei::Ergebnis e = Eldadatei::Erstellen(zeilen, v);
    EXPECT_EQ(e.geschriebeneZeilen, 1);
    const QString datei = QString::fromLatin1(e.bytes);
    // The search starts behind the 20 blanks of the record, because the file has its prefix there.
    // The 200 characters locate the record, and the full 1280 are compared below.
    const int stelle = datei.indexOf(satz.mid(20, 200));
    // Guards the step back by 20 characters to the start of the prefix.
    ASSERT_GE(stelle, 20);
    EXPECT_EQ(datei.mid(stelle - 20, 2), U("21"));
    EXPECT_EQ(datei.mid(stelle, 1280), satz.mid(20));
    ASSERT_EQ(e.aenderungen.size(), 1u);
}

} // namespace
