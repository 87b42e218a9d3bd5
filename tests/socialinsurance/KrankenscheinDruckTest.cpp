// The sick-note prints as recorded operations: one golden listing per kind of page (K for the
// employee, F for the spouse, Z for a child with a birth date only, U with its holiday period, the
// test page without an entry, margins 0 and 99, a name cut at 93 mm, no DVR number), the entry list
// and the orientation by the insertion option, and the issued-notes list over two pages with its
// title with and without a month.
#include "../print/Druckertest.h"
#include "Golden.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "Testdatenbanken.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "socialinsurance/KrankenscheinDruck.h"

#include <gtest/gtest.h>

using namespace KrankenscheinDruck;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

Seitendaten daten()
{
    Seitendaten d;
    d.randLinks = 7;
    d.randOben = 15;
    d.quartal = QStringLiteral("1");
    d.jahr = 2005;
    d.dienstgeber = U("Tischlerei Berger, 4020 Linz");
    d.ausstellungsdatum = QStringLiteral("15.03.2005");
    d.dvrNummer = 1234567;
    d.dnNummer = 12;
    d.personen.name = {U("Huber Karl"), U("Huber Maria"), U("Huber Paul"), U("Huber Eva")};
    d.personen.versNr = {QString(), U("1234150370"), U("5678010199"), U("0000240603")};
    return d;
}

Seitendaten mit(int person, int art, Seitendaten d = daten())
{
    d.wahl[size_t(person * 4 + art)] = true;
    return d;
}

class KrankenscheinDruckTest : public orvtest::ListendruckerTest {
protected:
    void SetUp() override
    {
        ListendruckerTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gAbrechnungsjahr = 2005;
        Datenbank db(gVerbindungOrdnerDB);
        StammdatenZeile z = StammdatenZeilen::NeueZeile(12);
        z.Betrieb = 1;
        z.Zuname = U("Huber");
        z.Vorname = U("Karl");
        z.Titel = U("Ing.");
        z.Versicherungsnummer = U("1234150360");
        z.PLZ = U("4020");
        z.Ort = U("Linz");
        z.Strasse = U("Landstraße 12");
        z.Eintrittsdatum = QDate(2000, 1, 1);
        StammdatenZeilen::Einfuegen(db, z);
        basStammdaten::StammdatenEinlesen(db);
    }
    const druck::Druckauftrag& drucken(const Seitendaten& d, bool alle, bool quer = false)
    {
        Druckereinstellung e;
        e.druckername = orvtest::kListendrucker;
        e.querformat = quer;
        EXPECT_TRUE(Drucken(*dru, e, d, alle));
        return dru->Auftrag();
    }
};

struct Fall {
    const char* name;
    Seitendaten (*daten)();
    bool alle;
    size_t seiten;
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

const Fall kFaelle[] = {
    {"KDesDienstnehmers", [] { return mit(0, 0); }, true, 1},
    {"FDerEhegattin", [] { return mit(1, 1); }, true, 1},
    {"ZDesKindesMitGeburtsdatum", [] { return mit(3, 2); }, true, 1},
    {"UrlaubMitZeitraum", [] {
         Seitendaten d = mit(0, 3);
         d.urlaubVon = QStringLiteral("01.07.2005");
         d.urlaubBis = QStringLiteral("21.07.2005");
         return d;
     }, true, 1},
    {"ProbeseiteOhneEintrag", [] { return daten(); }, false, 1},
    {"RaenderNull", [] {
         Seitendaten d = mit(1, 0);
         d.randLinks = d.randOben = 0;
         return d;
     }, true, 1},
    {"Raender99", [] {
         Seitendaten d = mit(1, 0);
         d.randLinks = d.randOben = 99;
         return d;
     }, true, 1},
    {"LangerNameOhneDVR", [] {
         Seitendaten d = mit(2, 0);
         d.personen.name[2] = U("Abcdefghijklmnopqrstuvwxy Wwwwwwwwwwwwwwwwwwwwwwwwwwwwww");
         d.dienstgeber = QString(40, QLatin1Char('W'));
         d.dvrNummer = 0;
         return d;
     }, true, 1},
    {"GesamtdruckZweiPersonen", [] { return mit(2, 2, mit(0, 1, mit(0, 0))); }, true, 3},
};

class Scheinseiten : public KrankenscheinDruckTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(Scheinseiten, GoldenesListing)
{
    const Fall& f = GetParam();
    const druck::Druckauftrag& a = drucken(f.daten(), f.alle);
    EXPECT_EQ(a.seiten.size(), f.seiten);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("Krankenschein_%1.txt").arg(U(f.name))));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Scheinseiten, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST_F(KrankenscheinDruckTest, WasDieSeitenZeigen)
{
    // The employee's own note: quarter and year, the "X" of K at L + 101, his number's parts, his
    // name with title, no employee block, the DVR number.
    const druck::Seite& k = drucken(mit(0, 0), true).seiten.at(0);
    const druck::Operation* x = k.textSuchen(QStringLiteral("X"));
    ASSERT_NE(x, nullptr);
    EXPECT_NEAR(x->p1.x(), 7 + 101, 1e-6);
    EXPECT_NEAR(x->p1.y(), 15 + 30, 1e-6);
    EXPECT_NE(k.textSuchen(QStringLiteral("1234")), nullptr);
    EXPECT_NE(k.textSuchen(QStringLiteral("DVR-Nr.: 1234567")), nullptr);
    EXPECT_NE(k.textSuchen(QStringLiteral("Tischlerei Berger, 4020 Linz")), nullptr);
    EXPECT_EQ(k.texte().count(QStringLiteral("1234")), 1) << "the employee block is for relatives only";

    // A child with a birth date only: an empty serial and the date's parts; the employee below.
    const druck::Seite& z = drucken(mit(3, 2), true).seiten.at(0);
    EXPECT_EQ(z.textSuchen(QStringLiteral("X")), nullptr) << "a dental note gets no X";
    EXPECT_NE(z.textSuchen(QStringLiteral("24")), nullptr);
    EXPECT_NE(z.textSuchen(U("Huber Eva")), nullptr);

    // The holiday note: the period, no quarter.
    Seitendaten u = mit(0, 3);
    u.urlaubVon = QStringLiteral("01.07.2005");
    u.urlaubBis = QStringLiteral("21.07.2005");
    const druck::Seite& us = drucken(u, true).seiten.at(0);
    EXPECT_NE(us.textSuchen(QStringLiteral("01.07.05")), nullptr);
    EXPECT_NE(us.textSuchen(QStringLiteral("21.07.05")), nullptr);
    for (const druck::Operation& o : us.operationen)
        EXPECT_GT(std::abs(o.p1.y() - (15 + 12)), 1e-6) << "no quarter and year on a holiday note: " << o.text.toStdString();
}

TEST_F(KrankenscheinDruckTest, EintragslisteUndProbedruck)
{
    Seitendaten d = mit(2, 2, mit(1, 3, mit(1, 0)));
    d.wahl[size_t(6 * 4 + 0)] = true;  // slot 6 has no name: left out
    const std::vector<Eintrag> e = Eintragsliste(d.personen, d.wahl);
    EXPECT_EQ(e, (std::vector<Eintrag>{{1, 1}, {1, 4}, {2, 3}}));
    d.urlaubVon = QStringLiteral("01.07.2005");
    d.urlaubBis = QStringLiteral("21.07.2005");
    EXPECT_EQ(drucken(d, false).seiten.size(), 1u) << "the trial prints the first entry only";
    EXPECT_EQ(drucken(d, true).seiten.size(), 3u);
}

TEST_F(KrankenscheinDruckTest, UrlaubOhneZeitraumDrucktNichts)
{
    // A holiday note ticked for a person without a name still needs both dates.
    Seitendaten d = mit(7, 3);
    d.urlaubVon = QStringLiteral("01.07.2005");
    EXPECT_FALSE(UrlaubVollstaendig(d));
    Druckereinstellung e;
    e.druckername = orvtest::kListendrucker;
    EXPECT_FALSE(Drucken(*dru, e, d, true));
    d.urlaubBis = QStringLiteral("02.07.2005");
    EXPECT_TRUE(UrlaubVollstaendig(d));
}

TEST_F(KrankenscheinDruckTest, AusrichtungGegenDieEinlage)
{
    // Forms inserted upright print landscape; every position stays the same.
    const QString hoch = orvtest::Auflistung(drucken(mit(0, 0), true, false));
    EXPECT_EQ(dru->Auftrag().format.ausrichtung, OrvDrucker::Querformat);
    const QString quer = orvtest::Auflistung(drucken(mit(0, 0), true, true));
    EXPECT_EQ(dru->Auftrag().format.ausrichtung, OrvDrucker::Hochformat);
    EXPECT_EQ(hoch, quer);
    EXPECT_EQ(Ausrichtung(false), OrvDrucker::Querformat);
}

// ---- the list of issued notes
std::vector<Krankenscheine::ListenZeile> listenzeilen(int n)
{
    std::vector<Krankenscheine::ListenZeile> r;
    for (int i = 1; i <= n; ++i)
        r.push_back({QString::number(i), i == 1 ? U("Huber-Wwwwwwwwwwwwwwwwww Karl Maximilian Wwwwwwwwww") : U("Moser Eva"),
                     U("1234150360"), U("05"), U("03.05."), U("J"), QString(), U("F"), QString(),
                     i % 2 ? QString() : U("Angehöriger")});
    return r;
}

TEST_F(KrankenscheinDruckTest, ListeUeberZweiSeiten)
{
    ASSERT_TRUE(ListeDrucken(*dru, listenzeilen(62), QStringLiteral("2"), QStringLiteral("5")));
    const druck::Druckauftrag& a = dru->Auftrag();
    ASSERT_EQ(a.seiten.size(), 2u);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("Krankenscheinliste_62Zeilen.txt")));
    // Line 61 stands at y 273 on page 1; the 62nd opens page 2 under "Seite: 2".
    int zeilenSeite1 = 0;
    for (const druck::Operation& o : a.seiten[0].operationen)
        if (o.art == druck::Art::Text && std::abs(o.p1.x() - 111) < 1e-6 && o.text.startsWith(QStringLiteral("   ")))
            ++zeilenSeite1;
    EXPECT_EQ(zeilenSeite1, 61);
    EXPECT_NE(a.seiten[1].textSuchen(QStringLiteral("Seite: 2")), nullptr);
    EXPECT_EQ(a.seiten[0].textSuchen(QStringLiteral("Seite: 1")), nullptr);
    const druck::Operation* legende =
        a.seiten[1].textSuchen(U("Erläuterungen: J= gebührenpflichtig, F= gebührenfrei ausgestellt, R= rückgerechnet"));
    ASSERT_NE(legende, nullptr);
    EXPECT_NEAR(legende->p1.y(), 33 + 4 + 5, 1e-6);
}

TEST(Krankenscheinliste, Titel)
{
    EXPECT_EQ(Listentitel(QStringLiteral("2"), QStringLiteral("05")), U("Ausgefolgte Krankenscheine im 2. Quartal, Monat: 05"));
    EXPECT_EQ(Listentitel(QStringLiteral("2"), QString()), U("Ausgefolgte Krankenscheine im 2. Quartal"));
    EXPECT_EQ(Listentitel(QStringLiteral("3"), QStringLiteral("0")), U("Ausgefolgte Krankenscheine im 3. Quartal"));
}

} // namespace
