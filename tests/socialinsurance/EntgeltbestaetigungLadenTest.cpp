// The work-and-pay confirmation against the databases: the three reads of the load, what the record
// takes from the employee index (the employment-ended flag of an employee with several periods,
// the apprentice), and the queuing in the outbox (one waiting confirmation per kind, sent ones
// kept, a failing insert that keeps the older one, the trial copy refused).
#include "OrvTest.h"
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Datum.h"
#include "platform/Fehler.h"
#include "socialinsurance/Entgeltbestaetigung.h"

#include <gtest/gtest.h>

namespace {

using namespace Entgeltbestaetigung;

QString U(const char* s) { return QString::fromUtf8(s); }
int16_t tag(int j, int m, int t) { return basSubAllg::DatumAlsZahl(QDate(j, m, t)); }

class EntgeltbestaetigungLadenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gOrdner = 1;
        gBetrieb = 1;
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
        basKrankenkassen::gSVWerte = basKrankenkassen::SVWerteFuerJahr(2010);
        gFirmenname[1] = U("Tischlerei Berger GmbH");
        gFirmaTelefon[1] = U("0316 123456");
    }

    // Employee `dn` copied from the sample, changed by `aendern`, and the index rebuilt.
    void anlegen(int dn, const std::function<void(StammdatenZeile&)>& aendern = {})
    {
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
        ASSERT_TRUE(s.has_value());
        s->DNNummer = dn;
        s->Betrieb = 1;
        s->Zuname = U("Huber");
        s->Vorname = U("Anna");
        s->Austrittsdatum = QDate();
        s->Unterbrechungen = QStringLiteral("1+%1+0+J+0#").arg(tag(2005, 3, 1));
        if (aendern)
            aendern(*s);
        StammdatenZeilen::Einfuegen(db, *s);
        basStammdaten::StammdatenEinlesen(db);
    }
    static void lohnkonto(int dn, int monat, int besch, QVariant art, QVariant kuendigungBis, QVariant urlaubBis,
                          const QString& diverse)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(U("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\", \"BeschäftigungNummer\", "
                        "\"Beschäftigungsart\", \"KündigungsentschädigungBis\", \"UrlaubsentschädigungBis\", \"DiverseDaten\") "
                        "VALUES (?, 1, 2010, ?, ?, ?, ?, ?, ?)"),
                      {dn, monat, besch, art, kuendigungBis, urlaubBis, diverse});
    }
    static double serial(int j, int m, int t) { return vb::DatumAlsSerial(QDate(j, m, t)); }

    static std::vector<Datenausgabe::Zeile> ausgabe()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        return Datenausgabe::Lesen(db);
    }
    static Datenausgabe::Zeile zeile(int16_t satzart, const char* satz, int16_t ordner = 1, int32_t dn = 42)
    {
        Datenausgabe::Zeile z;
        z.ordner = ordner;
        z.betrieb = 1;
        z.dnNummer = dn;
        z.dnName = U("Huber Anna##");
        z.satzart = satzart;
        z.gruppe = satzart == 70 ? 3 : 4;
        z.datensatz = U(satz);
        return z;
    }
};

} // namespace

TEST_F(EntgeltbestaetigungLadenTest, DreiLesevorgaenge)
{
    anlegen(42, [](StammdatenZeile& s) {
        s.TextSachbezug0 = U("Dienstwohnung");
        s.PflichtenSachbezug0 = U("11");
        s.TextSachbezug1 = U("PKW");
        s.PflichtenSachbezug1 = QString();  // Null: read as empty
        s.Beschaeftigungsart = 3;
    });
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(U("UPDATE \"Stammdaten\" SET \"PflichtenSachbezug1\" = NULL WHERE \"DNNummer\" = 42"));
    }
    // Compensations in February and in April: the later month's ends and starts win; a month
    // whose text is too short gives no start.
    const QString diverseFeb = QStringLiteral("0#0#0#%1#%2#").arg(tag(2010, 1, 1)).arg(tag(2010, 1, 15));
    const QString diverseApr = QStringLiteral("0#0#0#%1#%2#").arg(tag(2010, 3, 1)).arg(tag(2010, 3, 16));
    lohnkonto(42, 2, 1, 1, serial(2010, 2, 28), serial(2010, 2, 20), diverseFeb);
    lohnkonto(42, 4, 1, 2, serial(2010, 4, 30), QVariant(), diverseApr);
    lohnkonto(42, 5, 1, QVariant(), QVariant(), serial(2010, 5, 31), U("0#0#0"));
    lohnkonto(42, 6, 2, 7, serial(2010, 6, 30), QVariant(), diverseApr);  // another employment

    Datenbank db(gVerbindungOrdnerDB);
    Auswahl a = Laden(db, 42, 1, 2010, 3);
    EXPECT_EQ(a.beschaeftigungsart, 3) << "the last run's kind is Null: the index's";
    EXPECT_EQ(a.kuendigungBis, QDate(2010, 4, 30));
    EXPECT_EQ(a.kuendigungVon, QDate(2010, 3, 16));
    EXPECT_EQ(a.urlaubBis, QDate(2010, 5, 31));
    EXPECT_EQ(a.urlaubVon, QDate()) << "May's text has no fourth part";
    EXPECT_EQ(a.textSachbezug[0], U("Dienstwohnung"));
    EXPECT_EQ(a.pflichtenSachbezug[0], U("11"));
    EXPECT_EQ(a.pflichtenSachbezug[1], QString());

    a = Laden(db, 42, 2, 2010, 3);
    EXPECT_EQ(a.beschaeftigungsart, 7);
    EXPECT_EQ(a.kuendigungBis, QDate(2010, 6, 30));
    EXPECT_EQ(a.urlaubBis, QDate());

    // No run of the employment at all: the kind from the index.
    EXPECT_EQ(Laden(db, 42, 3, 2010, 5).beschaeftigungsart, 5);
}

TEST_F(EntgeltbestaetigungLadenTest, BeendetNachDemLetztenZeitraumDerBeschaeftigung)
{
    // Employment 1 ran in two periods (the first continued, code 1; the second ended, code 0),
    // employment 2 is open. The code at index 1 belongs to the first period of employment 1.
    anlegen(42, [](StammdatenZeile& s) {
        s.Unterbrechungen = QStringLiteral("1+%1+%2+J+1#1+%3+%4+J+0#2+%5+0+J+5#")
                                .arg(tag(2005, 3, 1))
                                .arg(tag(2008, 6, 30))
                                .arg(tag(2008, 8, 1))
                                .arg(tag(2009, 12, 31))
                                .arg(tag(2010, 2, 1));
    });
    Stammwerte s = StammwerteLesen(42, 1, 1);
    EXPECT_EQ(s.eintritt, QDate(2005, 3, 1));
    EXPECT_EQ(s.austritt, QDate(2009, 12, 31));
    EXPECT_TRUE(s.beendet);
    s = StammwerteLesen(42, 2, 1);
    EXPECT_EQ(s.eintritt, QDate(2010, 2, 1));
    EXPECT_FALSE(s.austritt.isValid());
    EXPECT_FALSE(s.beendet);
    EXPECT_EQ(s.zuname, U("Huber"));
    EXPECT_EQ(s.firmenname, U("Tischlerei Berger GmbH"));
    EXPECT_EQ(s.firmaTelefon, U("0316 123456"));
}

TEST_F(EntgeltbestaetigungLadenTest, ArtDerBeschaeftigung)
{
    // The first SV group of each kind: 1 workers, 100 white-collar, 2 accident insurance only.
    const auto gruppe = [](int art) {
        for (int g = 1; g < 100; ++g)
            if (gSVGruppeArt[size_t(g)] == art)
                return g;
        return 0;
    };
    const int arbeiter = gruppe(1), angestellte = gruppe(100), unfall = gruppe(2);
    ASSERT_GT(arbeiter, 0);
    ASSERT_GT(angestellte, 0);
    ASSERT_GT(unfall, 0);
    const struct {
        const char* name;
        int svGruppe;
        int art;
        bool lehrling;
        const char* erwartet;
    } faelle[] = {
        {"Arbeitergruppe", arbeiter, 1, false, "1"},
        {"Angestelltengruppe", angestellte, 1, false, "2"},
        {"NurUnfallGeringfuegigerArbeiter", unfall, 6, false, "1"},
        {"NurUnfallAndereArt", unfall, 5, false, "2"},
        // An apprenticeship of three years (schedule 1) that covers March 2010.
        {"LehrlingInArbeitergruppe", arbeiter, 1, true, "4"},
    };
    int dn = 40;
    for (const auto& f : faelle) {
        ++dn;
        anlegen(dn, [&](StammdatenZeile& s) {
            s.SVGruppe = f.svGruppe;
            s.Lehrzeitende = f.lehrling ? QDate(2011, 8, 31) : QDate();
            s.LehrzeitdauerUndGruppe = f.lehrling ? U("31") : QString();
        });
        EXPECT_EQ(StammwerteLesen(int16_t(dn), 1, uint8_t(f.art)).beschaeftigung, U(f.erwartet)) << f.name;
    }
}

TEST_F(EntgeltbestaetigungLadenTest, EineWartendeBestaetigungJeArt)
{
    // A sent sickness confirmation (mark "1"), one waiting, one of another folder, one of another
    // employee and a waiting maternity confirmation.
    Datenausgabe::Zeile versandt = zeile(70, "alt versandt");
    versandt.dnName = U("Huber Anna#1#");
    for (const Datenausgabe::Zeile& z : {versandt, zeile(70, "alt wartend"), zeile(70, "anderer Ordner", 2),
                                         zeile(70, "anderer DN", 1, 43), zeile(75, "Wochengeld")})
        Datenausgabe::Vormerken(z);

    const int32_t id = ZeileVormerken(zeile(70, "neu"));
    QStringList saetze;
    for (const Datenausgabe::Zeile& z : ausgabe())
        saetze << QStringLiteral("%1/%2/%3/%4").arg(z.ordner).arg(z.dnNummer).arg(z.satzart).arg(z.datensatz);
    saetze.sort();
    EXPECT_EQ(saetze, (QStringList{U("1/42/70/alt versandt"), U("1/42/70/neu"), U("1/42/75/Wochengeld"),
                                   U("1/43/70/anderer DN"), U("2/42/70/anderer Ordner")}));
    EXPECT_GT(id, 0);

    // A second one replaces the first again: still one waiting sickness confirmation.
    ZeileVormerken(zeile(70, "noch neuer"));
    int wartend = 0;
    for (const Datenausgabe::Zeile& z : ausgabe())
        if (z.ordner == 1 && z.dnNummer == 42 && z.satzart == 70 && z.dnName.endsWith(U("##")))
            ++wartend;
    EXPECT_EQ(wartend, 1);
}

TEST_F(EntgeltbestaetigungLadenTest, FehlerBeimEinfuegenBehaeltDieAlte)
{
    Datenausgabe::Vormerken(zeile(70, "alt wartend"));
    {
        Datenbank db(gVerbindungAllgemeinDB);
        db.ausfuehren(U("CREATE TRIGGER \"nein\" BEFORE INSERT ON \"Datenausgabe\" BEGIN SELECT RAISE(ABORT, 'voll'); END"));
    }
    EXPECT_THROW(ZeileVormerken(zeile(70, "neu")), DatenbankFehler);
    const auto z = ausgabe();
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].datensatz, U("alt wartend"));
}

TEST_F(EntgeltbestaetigungLadenTest, KopieVerweigert)
{
    Datenausgabe::Vormerken(zeile(70, "alt wartend"));
    gInKopie = true;
    try {
        ZeileVormerken(zeile(70, "neu"));
        ADD_FAILURE() << "queued in the trial copy";
    } catch (const OrvMeldung& m) {
        EXPECT_EQ(m.text(), U(Datenausgabe::kKopieVerboten));
    }
    gInKopie = false;
    ASSERT_EQ(ausgabe().size(), 1u);
    EXPECT_EQ(ausgabe()[0].datensatz, U("alt wartend"));
}
