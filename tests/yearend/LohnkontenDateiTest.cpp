// The payroll-account data file: the Art-code catalogue (its listing, the benefit-in-kind duties,
// the items that never leave the program, the rows of December and a positive levy only), then
// golden files of the whole file read from a folder: two employments with and without combining,
// the column "Besch.Nr.", a quantity-only and an amount-only line, the header alone, the month
// ranges 0/0 and 5/3.
#include "Dateien.h"
#include "Jahressummendaten.h"
#include "Golden.h"
#include "Jahrestestdaten.h"

#include "yearend/Artkatalog.h"
#include "yearend/LohnkontenDatei.h"
#include "platform/Pfade.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Artkatalog;
using namespace LohnkontenDatei;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class ArtkatalogTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        m_werte.emplace();
        gLohnartBezeichnung.fill(QString());
        gLohnartBezeichnung[1] = QStringLiteral("Prämie");
        gLohnartBezeichnung[2] = QStringLiteral("Zulage");
        gLohnartBezeichnung[5] = QStringLiteral("Fahrtkosten");
        gLohnartGruppe[1] = gLohnartGruppe[2] = gLohnartGruppe[5] = 1;
    }
    void TearDown() override
    {
        m_werte.reset();
        OrvTest::TearDown();
    }
    std::optional<orvtest::Jahressummenwerte> m_werte;
};

TEST_F(ArtkatalogTest, Gitterliste)
{
    int beschriftet = 0;
    for (int a = 60; a < kArten; ++a)
        beschriftet += !Katalog()[size_t(a)].isEmpty();
    EXPECT_EQ(beschriftet, 115);
    const auto z = Gitterzeilen(BezeichnungenFuellen());
    ASSERT_GE(z.size(), 10u);
    const QStringList erwartet[] = {{"", U("BEZÜGE UND LOHNARTEN:")}, {"1", U("Prämie")}, {"2", "Zulage"},
                                    {"5", "Fahrtkosten"},              {"60", "Gehalt/Lohn"}, {"61", "Lohnausgleich"},
                                    {"62", U("Künd.Entsch. (ohne SZ)")}, {"63", U("Url.Entsch. (ohne SZ)")},
                                    {"65", "Normalstunden"}};
    for (size_t i = 0; i < std::size(erwartet); ++i)
        EXPECT_EQ(z[i], erwartet[i]) << i;
    EXPECT_EQ(z.back(), (QStringList{"450", "Netto"}));
    EXPECT_EQ(z[z.size() - 2], (QStringList{"", "Netto:"}));
    EXPECT_EQ(z[z.size() - 3], (QStringList{"", ""})) << "an empty row before the last group";
    int leer = 0;
    for (const QStringList& r : z)
        leer += r == QStringList{"", ""};
    EXPECT_EQ(leer, 6);
}

TEST_F(ArtkatalogTest, SachbezugNachPflichten)
{
    struct Fall {
        const char* pflichten;
        double sv, lst;
    };
    for (const Fall& f : {Fall{"11", 196.5, 196.5}, Fall{"10", 0, 196.5}, Fall{"01", 196.5, 0}}) {
        Zeile z;
        z.Monat = 3;
        z.Lohnarten = QStringLiteral("400*19650**#");
        z.PflichtenSachbezug[0] = QString::fromLatin1(f.pflichten);
        const Werte w = Zerlegen(z, {}, 0);
        EXPECT_DOUBLE_EQ(w.betrag[121], f.sv) << f.pflichten;
        EXPECT_DOUBLE_EQ(w.betrag[122], f.lst) << f.pflichten;
    }
}

TEST_F(ArtkatalogTest, ZeilenDerWerte)
{
    Zeile z;
    z.Monat = 6;
    z.SVTage = -1;
    z.Gehalt = 2340.6;
    z.UBahn = -2;
    z.Mitarbeitervorsorgebeitrag = 1000;
    // 100: 10 hours without rate (quantity only); 305, 308, 309, 310 never written; 250 counts
    // as overtime hours; 12*100*0: a pay type with quantity but no amount is not written.
    z.Lohnarten = QStringLiteral("100*1000*0*#305*5000**#308*100**#309*200**#310*300**#250*350**#1*100*0*#");
    z.Einstellungen = QString(80, u'0');
    z.Einstellungen[30] = u'1';
    z.Einstellungen[71] = u'0';
    z.Einstellungen[72] = u'2';
    const QString text = Zeilen(QStringLiteral("P\t"), Zerlegen(z, {}, 99), BezeichnungenFuellen(), true, QString());
    EXPECT_EQ(text, U("P\t60\tGehalt/Lohn\t\t2.340,60\r\n"
                      "P\t65\tNormalstunden\t10,00\t\r\n"
                      "P\t102\tAnzahl ÜbSt.\t\t3,50\r\n"
                      "P\t222\tMV-Beitrag\t\t15,30\r\n"
                      "P\t260\tBem. Mitarbeitervors.\t\t1.000,00\r\n"
                      "P\t283\tAlleinverdiener/Alleinerz.\t1\t\r\n"
                      "P\t301\tAnzahl Kinder\t\t2,00\r\n"));
    // December: the church contribution; a positive levy
    z.Monat = 12;
    z.UBahn = 2;
    z.Lohnarten.clear();
    z.Gehalt = 0;
    z.Mitarbeitervorsorgebeitrag = 0;
    const QString dez = Zeilen(QStringLiteral("P\t"), Zerlegen(z, {}, 99), BezeichnungenFuellen(), true, QString());
    EXPECT_TRUE(dez.contains(QStringLiteral("P\t286\tKirchenbeitrag\t\t99,00\r\n")));
    EXPECT_TRUE(dez.contains(QStringLiteral("P\t224\tUBahn-Abgabe\t\t2,00\r\n")));
}

TEST_F(ArtkatalogTest, GruppeAlsCodeOhneBetrag)
{
    Zeile z;
    z.Monat = 1;
    z.SVGruppe = 1;
    z.SVTage = 30;
    const QString text = Zeilen(QStringLiteral("P\t"), Zerlegen(z, Gruppen{false, false, false, false, true, false}, 0),
                                BezeichnungenFuellen(), true, QStringLiteral("A1"));
    EXPECT_EQ(text, QStringLiteral("P\t281\tSV-Tage\t30\t\r\nP\t282\tSV-Gruppe\tA1\r\n"));
    EXPECT_TRUE(Zeilen(QStringLiteral("P\t"), Zerlegen(z, Gruppen{false, false, false, false, false, false}, 0),
                       BezeichnungenFuellen(), false, QString())
                    .isEmpty());
}

TEST(LohnkontenMonate, BereichDerFelder)
{
    struct Fall {
        int von, bis, erwVon, erwBis;
    };
    for (const Fall& f : {Fall{0, 0, 1, 12}, Fall{5, 3, 5, 12}, Fall{1, 12, 1, 12}, Fall{3, 5, 3, 5}}) {
        int v = f.von, b = f.bis;
        MonateBereinigen(v, b);
        EXPECT_EQ(v, f.erwVon) << f.von << "/" << f.bis;
        EXPECT_EQ(b, f.erwBis) << f.von << "/" << f.bis;
    }
}

class LohnkontenDateiOrdner : public orvtest::Jahrestest {
protected:
    void SetUp() override
    {
        Jahrestest::SetUp();
        ordnerAnlegen();
        m_werte.emplace();
        // employee 1: employment 1 January to April, employment 2 from August; employee 2 all year
        monate(1, 4, {{QStringLiteral("Gehalt"), 2000.0}, {QStringLiteral("SVTage"), 30}});
        monate(8, 9, {{QStringLiteral("Gehalt"), 2100.0}, {U("BeschäftigungNummer"), 2}});
        monate(5, 5, {{QStringLiteral("DNNummer"), 2}, {QStringLiteral("Lohnarten"), QStringLiteral("100*1600*0*#")},
                      {QStringLiteral("Netto"), 1200.0}});
    }
    void TearDown() override
    {
        m_werte.reset();
        Jahrestest::TearDown();
    }
    QByteArray inhalt(const Auftrag& a)
    {
        Datenbank db(gVerbindungOrdnerDB);
        const auto quelle = [](int dn, int) {
            return Dienstnehmer{dn == 1 ? U("Muster Eva") : U("Huber Jörg"), QStringLiteral("1234150385"), 0, 1};
        };
        return Inhalt(db, a, BezeichnungenFuellen(), quelle, [](const Zeile&) { return QStringLiteral("A1"); });
    }
    static Auftrag auftrag()
    {
        Auftrag a;
        a.jahr = 2010;
        a.gruppen = {true, true, true, true, false, true};
        a.zeilen = {{1, QStringLiteral("1 (01-04)"), QStringLiteral("30.04.2010"), QStringLiteral("1"), QStringLiteral("Ja")},
                    {1, QStringLiteral("2 (08-12)"), QString(), QStringLiteral("1"), QStringLiteral("Ja")},
                    {2, QStringLiteral("1 (01-12)"), QString(), QStringLiteral("1"), QStringLiteral("Ja")},
                    {9901, QStringLiteral("1 (01-12)"), QString(), QStringLiteral("Muster"), QStringLiteral("Ja")}};
        return a;
    }
    std::optional<orvtest::Jahressummenwerte> m_werte;
};

TEST_F(LohnkontenDateiOrdner, GoldeneDateien)
{
    struct Fall {
        const char* datei;
        std::function<void(Auftrag&)> aendern;
    };
    const Fall faelle[] = {
        // only the second employment marked: alone, or the whole year when re-entries are combined
        {"LohnkontenGetrennt.txt", [](Auftrag& a) { a.zeilen[0].drucken = QStringLiteral("Nein"); }},
        {"LohnkontenZusammen.txt", [](Auftrag& a) {
             a.zeilen[0].drucken = QStringLiteral("Nein");
             a.wiedereintritteZusammenfassen = true;
         }},
        // both marked and combined: one block, the second row skipped
        {"LohnkontenZusammenBeide.txt", [](Auftrag& a) { a.wiedereintritteZusammenfassen = true; }},
        // with the exit filter: the column "Besch.Nr.", the row with an exit skipped
        {"LohnkontenOhneAusgeschiedene.txt", [](Auftrag& a) { a.ohneAusgeschiedene = true; }},
        {"LohnkontenNurKopf.txt", [](Auftrag& a) { a.gruppen = {false, false, false, false, false, false}; }},
        {"LohnkontenMonate5bis3.txt", [](Auftrag& a) {
             a.vonMonat = 5;
             a.bisMonat = 3;
         }},
        // firm 1: the sample row ("Muster") is skipped like any other firm
        {"LohnkontenBetrieb1.txt", [](Auftrag& a) { a.betrieb = 1; }},
    };
    for (const Fall& f : faelle) {
        Auftrag a = auftrag();
        f.aendern(a);
        EXPECT_TRUE(orvtest::WieErwartet(inhalt(a), QString::fromLatin1(f.datei))) << f.datei;
    }
    // months 0 and 0 are the whole year: the same as the default
    Auftrag ganz = auftrag();
    ganz.vonMonat = ganz.bisMonat = 0;
    EXPECT_EQ(inhalt(ganz), inhalt(auftrag()));
    EXPECT_FALSE(EtwasMarkiert({{1, {}, {}, {}, QStringLiteral("Nein")}}));
}

// The file written account by account replaces the target with the bytes of the whole text; a
// target that cannot be made is refused with the runtime's file error.
TEST_F(LohnkontenDateiOrdner, SchreibenKontoFuerKontoWieDasGanze)
{
    const auto quelle = [](int dn, int) {
        return Dienstnehmer{dn == 1 ? U("Muster Eva") : U("Huber Jörg"), QStringLiteral("1234150385"), 0, 1};
    };
    const auto code = [](const Zeile&) { return QStringLiteral("A1"); };
    const QString ziel = pfad(QStringLiteral("Lohnkonten2010.txt"));
    ASSERT_TRUE(orvtest::DateiSchreiben(ziel, "alt"));
    {
        Datenbank db(gVerbindungOrdnerDB);
        Schreiben(db, ziel, auftrag(), BezeichnungenFuellen(), quelle, code);
    }
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), inhalt(auftrag()));
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_THROW(Schreiben(db, pfad(QStringLiteral("fehlt/Lohnkonten2010.txt")), auftrag(), BezeichnungenFuellen(), quelle, code),
                 Pfade::Dateifehler);
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("fehlt"))));
}

// Art 282 by the row's program version: below 20073, and without a version, the older age rule.
// A man born on 15.10.1953 is in group 101 in 2010 by the older rule, in group 1 by the newer.
TEST_F(LohnkontenDateiOrdner, GruppencodeNachProgrammversion)
{
    gBeitragsgruppe[1] = QStringLiteral("A1");
    gBeitragsgruppe[101] = QStringLiteral("N14");
    basKrankenkassen::DNAngabenQuelleSetzen([](int dn) {
        QString e(60, u'0');
        e[52] = u'1';  // a man
        return dn == 5 ? basKrankenkassen::DNAngaben{1, e + QStringLiteral("#Muster#Max#1010#Wien#1234151053")}
                       : basKrankenkassen::DNAngaben{};
    });
    const std::pair<QVariant, const char*> faelle[] = {
        {QStringLiteral("20072"), "N14"}, {QVariant(), "N14"}, {QString(), "N14"},
        {QStringLiteral("20073"), "A1"},  {QStringLiteral("20100"), "A1"},
    };
    for (size_t i = 0; i < std::size(faelle); ++i)
        zeile({{QStringLiteral("DNNummer"), 5}, {QStringLiteral("Monat"), int(i) + 1}, {QStringLiteral("SVTage"), 30},
               {QStringLiteral("ProgrammVersion"), faelle[i].first}});
    Datenbank db(gVerbindungOrdnerDB);
    const std::vector<Zeile> zeilen = KontozeilenLesen(db, 5, 2010, 0, 1, 12);
    ASSERT_EQ(zeilen.size(), std::size(faelle));
    for (size_t i = 0; i < zeilen.size(); ++i)
        EXPECT_EQ(GruppencodeDerZeile(zeilen[i]), QString::fromLatin1(faelle[i].second))
            << "month " << i + 1 << ": " << faelle[i].first.toString().toStdString();

    // the file shows the code of the rule in force for the row
    Auftrag a;
    a.jahr = 2010;
    a.vonMonat = 1;
    a.bisMonat = 12;
    a.gruppen = {false, false, false, false, true, false};
    a.zeilen = {{5, QStringLiteral("1 (01-12)"), QString(), QStringLiteral("1"), QStringLiteral("Ja")}};
    const QByteArray b =
        Inhalt(db, a, BezeichnungenFuellen(), [](int, int) { return Dienstnehmer{U("Muster Max"), QStringLiteral("1234151053"), 0, 1}; });
    basKrankenkassen::DNAngabenQuelleSetzen({});
    EXPECT_TRUE(b.contains("\t1\t282\tSV-Gruppe\tN14\r\n")) << b.constData();
    EXPECT_TRUE(b.contains("\t4\t282\tSV-Gruppe\tA1\r\n")) << b.constData();
}

} // namespace

// The rows of one account are found through the employee's index, not by walking the year's rows
// (which the year's index would do for every account of a large folder).
TEST_F(LohnkontenDateiOrdner, KontozeilenUeberDenIndexDesDienstnehmers)
{
    Datenbank db(gVerbindungOrdnerDB);
    for (const auto& [alle, monate] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
        Abfrage q(db, QStringLiteral("EXPLAIN QUERY PLAN ") + Abfragetext(alle, monate));
        QVariantList werte{1, 2010};
        if (!alle)
            werte << 1;
        if (monate)
            werte << 3 << 5;
        q.bind(werte).ausfuehren();
        QString plan;
        while (q.naechste())
            plan += q.wert(3).toString() + u'\n';
        EXPECT_TRUE(plan.contains(QStringLiteral("DNNummer"))) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("Lohnkonten_Jahr"))) << plan.toStdString();
    }
}
