// The stored runs of a month: the list by firm, kind, employee group and name, and the deletion of
// an employee's runs for one month or all months, checking payroll account rows, stored slips and
// the payment history together (a month another employment keeps a slip of keeps that employment's
// payout in its payment entry); an injected failure leaves all three as they were.
#include "OrvTest.h"

#include "../accounts/LohnkontoTestdaten.h"
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "payroll/GespeicherteAbrechnungen.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/Abrechnungstext.h"
#include "payroll/basKrankenkassen.h"

#include <set>

using namespace GespeicherteAbrechnungen;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

constexpr int kDN = 1;

// A text of the payroll year 2010 moved to the year `jahr`: "2010" becomes the year, "2009" the
// year before.
QString ImJahr(const char* text, int jahr)
{
    QString t = U(text);
    t.replace(QStringLiteral("2009"), QStringLiteral("@VJ@"));
    t.replace(QStringLiteral("2010"), QString::number(jahr));
    t.replace(QStringLiteral("@VJ@"), QString::number(jahr - 1));
    return t;
}

class GespeicherteAbrechnungenTest : public orvtest::OrvTest {
protected:
    // The folder's payroll year; the runs up to 06/2008 are deleted in a folder of 2007.
    virtual int jahr() const { return 2010; }

    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, int16_t(jahr()));
        gAbrechnungsjahr = int16_t(jahr());
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
        db.ausfuehren(QStringLiteral("DELETE FROM \"Abrechnungen\""));
        std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
        ASSERT_TRUE(s.has_value());
        s->DNNummer = kDN;
        s->BeschaeftigungNummer = 2;
        // The payment history as the stores of both employments left it: March holds the earlier
        // employment's 3.00 special payment and 12.00 beside the current one's 30.00, of which
        // 12.00 are transferred; January has 4.00 transferred.
        s->Diverses = ImJahr("0#2009+12+1+2++++*2010+1++1000++400++*2010+2++2000++++*2010+3+300+4200++1200++*"
                             "2010+4++4000++++*2010+5+500+5000++++*#x#",
                             jahr());
        StammdatenZeilen::Einfuegen(db, *s);
        // An earlier employment in January to March, the current one from March on.
        for (int m : {1, 2, 3})
            konto(db, m, 1, QStringLiteral("*"));
        konto(db, 3, 2, QStringLiteral("4+1+2+3+4+5+6+7+8+#5+1+2+3+4+5+6+7+8+#"));
        konto(db, 4, 2, QStringLiteral("5+1+2+3+4+5+6+7+8+#"));
        konto(db, 5, 2, QStringLiteral("*"));
        // The slips of January to March belong to the earlier employment, those from March on to
        // the current one; both paid out in March.
        for (int m = 1; m <= 5; ++m)
            abrechnung(db, kDN, m, 1, QStringLiteral("0"), m < 3 ? 1 : 2, m * 10);
        abrechnung(db, kDN, 3, 1, QStringLiteral("0"), 1, 12);
        abrechnung(db, kDN, 3, 1, QStringLiteral("1"), 1, 3);
        abrechnung(db, kDN, 5, 1, QStringLiteral("1"), 2, 5);
        abrechnung(db, 2, 5, 1, QStringLiteral("0"), 1);  // another employee stays untouched
    }
    void TearDown() override
    {
        FehlerhakenSetzen({});
        OrvTest::TearDown();
    }
    static void konto(Datenbank& db, int monat, int besch, const QString& aufrollung)
    {
        LohnkontoMonat m = orvtest::LohnkontoMonatVon(kDN, int(gAbrechnungsjahr), monat, besch);
        m.Aufrollung = aufrollung;
        orvtest::LohnkontoZeileSchreiben(db, m, QString());
    }
    // A stored slip paying out `auszahlung`.
    static void abrechnung(Datenbank& db, int dn, int monat, int betrieb, const QString& sz, int besch = 1, double auszahlung = 0)
    {
        Abrechnungsdruck druck;
        druck.mDruckWerte[9] = auszahlung;
        db.ausfuehren(QStringLiteral("INSERT INTO \"Abrechnungen\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", \"SZ\", "
                                     "\"Inhalt\", \"BeschäftigungNummer\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {dn, int(gAbrechnungsjahr), monat, betrieb, sz, Abrechnungstext::InhaltSchreiben(druck), besch});
    }

    // "month/employment:marks" of every payroll account row, "month/SZ/employment" of every stored
    // slip of employee 1, and the payment history.
    struct Stand {
        QStringList konten, abrechnungen;
        QString verlauf;
        bool operator==(const Stand&) const = default;
    };
    static Stand stand()
    {
        Datenbank db(gVerbindungOrdnerDB);
        Stand s;
        Abfrage k(db, U("SELECT \"Monat\", \"BeschäftigungNummer\", \"Aufrollung\" FROM \"Lohnkonten\" ORDER BY +\"Monat\", "
                        "\"BeschäftigungNummer\""));
        k.ausfuehren();
        while (k.naechste())
            s.konten << QStringLiteral("%1/%2:%3").arg(k.wert(0).toInt()).arg(k.wert(1).toInt()).arg(k.wert(2).toString());
        Abfrage a(db, U("SELECT \"Monat\", \"SZ\", \"BeschäftigungNummer\" FROM \"Abrechnungen\" WHERE \"DNNummer\" = 1 "
                        "ORDER BY \"Monat\", \"SZ\", \"BeschäftigungNummer\""));
        a.ausfuehren();
        while (a.naechste())
            s.abrechnungen << QStringLiteral("%1/%2/%3").arg(a.wert(0).toInt()).arg(a.wert(1).toString()).arg(a.wert(2).toInt());
        s.verlauf = db.wert(QStringLiteral("SELECT \"Diverses\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 1")).toString();
        return s;
    }
};

struct LoeschFall {
    const char* name;
    bool alle;
    int monat;
    QDate eintritt;
    int besch;  // the employment whose runs go
    std::vector<const char*> konten, abrechnungen;
    const char* verlauf;
};
void PrintTo(const LoeschFall& f, std::ostream* os) { *os << f.name; }

// Each case in a folder of 2010 and again in one of 2007 (dates and history moved by three years).
class Loeschmatrix : public GespeicherteAbrechnungenTest, public ::testing::WithParamInterface<std::tuple<LoeschFall, int>> {
protected:
    int jahr() const override { return std::get<1>(GetParam()); }
};

TEST_P(Loeschmatrix, KontenAbrechnungenUndZahlungsverlaufZusammen)
{
    const LoeschFall& f = std::get<0>(GetParam());
    ASSERT_EQ(int(gAbrechnungsjahr), jahr());
    {
        Datenbank db(gVerbindungOrdnerDB);
        AbrechnungLoeschen(db, {kDN, jahr(), f.monat, f.alle, f.eintritt.addYears(jahr() - 2010), f.besch});
    }
    const Stand s = stand();
    QStringList konten, abrechnungen;
    for (const char* k : f.konten)
        konten << U(k);
    for (const char* a : f.abrechnungen)
        abrechnungen << U(a);
    EXPECT_EQ(konten.join(u' ').toStdString(), s.konten.join(u' ').toStdString());
    EXPECT_EQ(abrechnungen.join(u' ').toStdString(), s.abrechnungen.join(u' ').toStdString());
    EXPECT_EQ(ImJahr(f.verlauf, jahr()), s.verlauf);
    // The other employee's slip is never touched.
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(1, db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Abrechnungen\" WHERE \"DNNummer\" = 2")).toInt());
}

INSTANTIATE_TEST_SUITE_P(
    Loeschen, Loeschmatrix,
    ::testing::Combine(::testing::Values(
        LoeschFall{"Ein_Monat_zieht_seine_Aufrollvermerke_zurueck", false, 5, QDate(2010, 3, 1), 2,
                   {"1/1:*", "2/1:*", "3/1:*", "3/2:4+1+2+3+4+5+6+7+8+#", "4/2:*"},
                   {"1/0/1", "2/0/1", "3/0/1", "3/0/2", "3/1/1", "4/0/2"},
                   "0#2009+12+1+2++++*2010+1++1000++400++*2010+2++2000++++*2010+3+300+4200++1200++*2010+4++4000++++*#x#########"},
        // The current employment stored nothing in January: the earlier one's slip, account row and
        // payment entry stay (the entry written again from its slip).
        LoeschFall{"Jaenner_der_anderen_Beschaeftigung_bleibt_ihr_Konto", false, 1, QDate(2010, 3, 1), 2,
                   {"1/1:*", "2/1:*", "3/1:*", "3/2:4+1+2+3+4+5+6+7+8+#5+1+2+3+4+5+6+7+8+#", "4/2:5+1+2+3+4+5+6+7+8+#", "5/2:*"},
                   {"1/0/1", "2/0/1", "3/0/1", "3/0/2", "3/1/1", "4/0/2", "5/0/2", "5/1/2"},
                   "0#2009+12+1+2++++*2010+2++2000++++*2010+3+300+4200++1200++*2010+4++4000++++*2010+5+500+5000++++*"
                   "2010+1++1000++400++*#x#########"},
        // March of two employments: only the current one's 30.00 leave the entry; the earlier one's
        // special payment and running pay and the transferred amount stay.
        LoeschFall{"Geteilter_Monat_behaelt_den_Anteil_der_anderen_Beschaeftigung", false, 3, QDate(2010, 3, 1), 2,
                   {"1/1:*", "2/1:*", "3/1:*", "4/2:5+1+2+3+4+5+6+7+8+#", "5/2:*"},
                   {"1/0/1", "2/0/1", "3/0/1", "3/1/1", "4/0/2", "5/0/2", "5/1/2"},
                   "0#2009+12+1+2++++*2010+1++1000++400++*2010+2++2000++++*2010+4++4000++++*2010+5+500+5000++++*"
                   "2010+3+300+1200++1200++*#x#########"},
        LoeschFall{"Geteilter_Monat_der_frueheren_Beschaeftigung", false, 3, QDate(2010, 1, 1), 1,
                   {"1/1:*", "2/1:*", "3/2:4+1+2+3+4+5+6+7+8+#5+1+2+3+4+5+6+7+8+#", "4/2:5+1+2+3+4+5+6+7+8+#", "5/2:*"},
                   {"1/0/1", "2/0/1", "3/0/2", "4/0/2", "5/0/2", "5/1/2"},
                   "0#2009+12+1+2++++*2010+1++1000++400++*2010+2++2000++++*2010+4++4000++++*2010+5+500+5000++++*"
                   "2010+3++3000++1200++*#x#########"},
        LoeschFall{"Alle_Monate_ab_Eintritt_im_April", true, 5, QDate(2010, 4, 1), 2,
                   {"1/1:*", "2/1:*", "3/1:*", "3/2:4+1+2+3+4+5+6+7+8+#5+1+2+3+4+5+6+7+8+#"},
                   {"1/0/1", "2/0/1", "3/0/1", "3/0/2", "3/1/1"},
                   "0#2009+12+1+2++++*2010+1++1000++400++*2010+2++2000++++*2010+3+300+4200++1200++*#x#########"},
        // Every month of the year: the months of the earlier employment keep their entries with
        // its payouts only.
        LoeschFall{"Alle_Monate_Eintritt_in_frueherem_Jahr", true, 5, QDate(2008, 6, 1), 2,
                   {"1/1:*", "2/1:*", "3/1:*"},
                   {"1/0/1", "2/0/1", "3/0/1", "3/1/1"},
                   "0#2009+12+1+2++++*2010+1++1000++400++*2010+2++2000++++*2010+3+300+1200++1200++*#x#########"}),
                       ::testing::Values(2010, 2007)),
    [](const auto& i) { return std::string(std::get<0>(i.param).name) + "_" + std::to_string(std::get<1>(i.param)); });

TEST_F(GespeicherteAbrechnungenTest, EinFehlerVorDemAbschlussLaesstAllesWieEsWar)
{
    const Stand vorher = stand();
    FehlerhakenSetzen([] { throw DatenbankFehler(QStringLiteral("Test")); });
    {
        Datenbank db(gVerbindungOrdnerDB);
        EXPECT_THROW(AbrechnungLoeschen(db, {kDN, 2010, 5, true, QDate(2008, 1, 1), 2}), DatenbankFehler);
    }
    EXPECT_EQ(vorher, stand());
}

// March of two employments: the list has a line for each, and each line's employment reads its
// own stored slip (the earlier one paid out 12.00, the current one 30.00), whichever is current.
TEST_F(GespeicherteAbrechnungenTest, JedeZeileEinesMonatsMitZweiBeschaeftigungenLiestIhrenZettel)
{
    gDNZuname.assign(kDNAnzahl, QString());
    gDNVorname.assign(kDNAnzahl, QString());
    Datenbank db(gVerbindungOrdnerDB);
    Filter f;
    f.monat = 3;
    f.umfang = NurLfd;
    std::vector<int> beschaeftigungen;
    for (const Listenzeile& z : AbrechnungenLesen(db, f))
        if (z.dnNummer == kDN)
            beschaeftigungen.push_back(z.beschaeftigungNummer);
    EXPECT_EQ(beschaeftigungen, (std::vector<int>{1, 2}));
    for (int aktuell : {1, 2}) {
        gDNBeschaeftigungNummer.assign(kDNAnzahl, 0);
        gDNBeschaeftigungNummer[kDN] = aktuell;
        for (auto [besch, erwartet] : {std::pair{1, 12.0}, std::pair{2, 30.0}}) {
            Abrechnungsdruck d;
            ASSERT_TRUE(Abrechnungstext::InhaltLesen(GespeicherterText(db, kDN, 2010, 3, false, besch), d));
            EXPECT_DOUBLE_EQ(d.mDruckWerte[9], erwartet) << "employment " << besch << ", current " << aktuell;
        }
    }
    basStammdaten::IndexLeeren();
}

TEST(Aufrollungsvermerke, NurDieDesMonatsGehen)
{
    EXPECT_EQ(QStringLiteral("*"), AbrechnungSpeichern::AufrollungOhneMonat(QStringLiteral("5+1+2+3+4+5+6+7+8+#"), 5));
    EXPECT_EQ(QStringLiteral("4+1+2+3+4+5+6+7+8+#"),
              AbrechnungSpeichern::AufrollungOhneMonat(QStringLiteral("4+1+2+3+4+5+6+7+8+#kurz#5+1+2+3+4+5+6+7+8+#rest"), 5));
    EXPECT_EQ(QStringLiteral("*"), AbrechnungSpeichern::AufrollungOhneMonat(QStringLiteral("*"), 5));
}

TEST(Zahlungsverlauf, LeererVerlaufGibtElfAbschnitte)
{
    EXPECT_EQ(QStringLiteral("###########"), ZahlungseintraegeEntfernen(QString(), 2010, 1, 12));
}

class Abrechnungsliste : public GespeicherteAbrechnungenTest {
protected:
    void SetUp() override
    {
        GespeicherteAbrechnungenTest::SetUp();
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Abrechnungen\""));
        abrechnung(db, 30, 3, 1, QStringLiteral("0"));
        abrechnung(db, 10, 3, 2, QStringLiteral("0"));
        abrechnung(db, 10, 3, 2, QStringLiteral("1"));
        abrechnung(db, 20, 3, 1, QStringLiteral("0"));
        abrechnung(db, 40, 3, 1, QStringLiteral("0"));
        abrechnung(db, 20, 4, 1, QStringLiteral("0"));  // another month
        gDNZuname.assign(kDNAnzahl, QString());
        gDNVorname.assign(kDNAnzahl, QString());
        gDNBeschaeftigungsart.assign(kDNAnzahl, 0);
        gDNSVGruppe.assign(kDNAnzahl, 0);
        gDNZuname[10] = U("Zach");
        gDNZuname[20] = U("Ödl");
        gDNZuname[30] = U("Berger");
        gDNZuname[40] = U("Aigner");
        for (int n : {10, 20, 30, 40})
            gDNVorname[n] = U("Eva");
        // 10 clerk, 20 worker, 30 marginal clerk (14) and 40 marginal worker (15), both insured for
        // accidents only.
        gSVGruppeArt[5] = 100;
        gSVGruppeArt[6] = 1;
        gSVGruppeArt[7] = 2;
        gDNSVGruppe[10] = 5;
        gDNSVGruppe[20] = 6;
        gDNSVGruppe[30] = 7;
        gDNSVGruppe[40] = 7;
        gDNBeschaeftigungsart[30] = 14;
        gDNBeschaeftigungsart[40] = 15;
    }
    void TearDown() override
    {
        gSVGruppeArt[5] = gSVGruppeArt[6] = gSVGruppeArt[7] = 0;
        basStammdaten::IndexLeeren();
        GespeicherteAbrechnungenTest::TearDown();
    }
    static QString liste(const Filter& f)
    {
        Datenbank db(gVerbindungOrdnerDB);
        QStringList s;
        for (const Listenzeile& z : AbrechnungenLesen(db, f))
            s << z.Spalten().join(u'|');
        return s.join(u' ');
    }
};

TEST_F(Abrechnungsliste, AlleBetriebeUndBetrieb2)
{
    EXPECT_EQ(U("10|Zach Eva||2 10|Zach Eva|SZ|2 20|Ödl Eva||1 30|Berger Eva||1 40|Aigner Eva||1"),
              liste({3, 0, SZundLfd, AlleDN, false}));
    EXPECT_EQ(U("10|Zach Eva||2 10|Zach Eva|SZ|2"), liste({3, 2, SZundLfd, AlleDN, false}));
}

TEST_F(Abrechnungsliste, NurSZUndNurLaufende)
{
    EXPECT_EQ(U("10|Zach Eva|SZ|2"), liste({3, 0, NurSZ, AlleDN, false}));
    EXPECT_EQ(U("10|Zach Eva||2 20|Ödl Eva||1 30|Berger Eva||1 40|Aigner Eva||1"), liste({3, 0, NurLfd, AlleDN, false}));
}

TEST_F(Abrechnungsliste, ArbeiterUndAngestellteMitUnfallversichertenGeringfuegigen)
{
    // Kind 14 in an accident-only group is a clerk: not among the workers; kind 15 is.
    EXPECT_EQ(U("20|Ödl Eva||1 40|Aigner Eva||1"), liste({3, 0, NurLfd, Arbeiter, false}));
    EXPECT_EQ(U("10|Zach Eva||2 30|Berger Eva||1"), liste({3, 0, NurLfd, Angestellte, false}));
}

TEST_F(Abrechnungsliste, AlphabetischNachZuUndVorname)
{
    EXPECT_EQ(U("40|Aigner Eva||1 30|Berger Eva||1 20|Ödl Eva||1 10|Zach Eva||2"), liste({3, 0, NurLfd, AlleDN, true}));
}

} // namespace
