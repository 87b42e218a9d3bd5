// The XML of the vacation entitlements for the export, against expected files: a folder without a
// named firm, and one folder whose employees show every rule of the selection (a leaver of the
// month, earlier leavers with and without a mark, two employments in the year, no entitlement
// record, a pensioner and a managing director, the sample employees, a firm without name) and
// the four settings with the entitlement and the rest of vacation taken.
#include "OrvTest.h"
#include "Golden.h"
#include "Testdatenbanken.h"
#include "ZeitenTestdienstnehmer.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/XmlFragmente.h"
#include "masterdata/Zeitenerfassung.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

struct Dienstnehmer {
    int nummer = 0;
    QString zuname{};
    QDate eintritt{};
    QDate austritt{};             // null: none
    char art = '0';               // position 20 of the option text
    bool kalenderjahr = false;    // position 71
    bool stunden = false;         // position 72
    QString ansprueche{};         // entitlement records
    int betrieb = 1;
    bool zweiteBeschaeftigung = false;  // a first one from 1 January to 10 March, the second from 15 March
};

class ZeitenXmlTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gProgrammjahr = 2010;
        gMaxDNNummer = 9899;
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
    }

    void anlegen(const Dienstnehmer& d)
    {
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> z = orvtest::Zeitendienstnehmer(db, d.nummer, d.zuname, d.art, d.betrieb);
        ASSERT_TRUE(z.has_value());
        orvtest::OhneAnspruchsoptionen(*z);
        z->Einstellungen[70] = d.kalenderjahr ? u'1' : u'0';
        z->Einstellungen[71] = d.stunden ? u'1' : u'0';
        z->Ansprueche = d.ansprueche.isEmpty() ? QStringLiteral("1<>") : d.ansprueche;
        StammdatenListen::UnterbrechungenEingabe u;
        u.neu = !d.zweiteBeschaeftigung;
        u.eintritt = d.eintritt;
        u.austritt = d.austritt;
        if (d.zweiteBeschaeftigung) {
            u.raster = {{1, QDate(2010, 1, 1), QDate(2010, 3, 10), QStringLiteral("J"), QString()}};
            u.eintritt = QDate(2010, 3, 15);
            u.beschaeftigungNummer = 1;
            u.wiedereintritt = true;
        }
        orvtest::MitBeschaeftigungEinfuegen(db, *z, u);
    }

    // Vacation taken as the capture writes it.
    void urlaub(int dn, int beschaeftigung, int jahr, int monat, int tag, double menge, const QDate& eintritt, bool kalenderjahr)
    {
        Datenbank db(gVerbindungOrdnerDB);
        orvtest::EintagesZeitSpeichern(db, dn, beschaeftigung, 73, jahr, monat, tag, menge, eintritt, kalenderjahr);
    }

    void laden()
    {
        Datenbank db(gVerbindungOrdnerDB);
        basStammdaten::StammdatenEinlesen(db);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
    }
};

TEST_F(ZeitenXmlTest, AFolderWithoutANamedFirmGivesTheRootOnly)
{
    anlegen({12, QStringLiteral("Huber"), QDate(2005, 3, 15), {}});
    laden();
    gFirmenname.fill(QString());
    const QString x = XmlFragmente::GetXMLZeiten(2010, 3);
    EXPECT_EQ(x, QStringLiteral("<Zeiten>\r\n</Zeiten>\r\n"));
    EXPECT_TRUE(orvtest::WieErwartet(x.toUtf8(), QStringLiteral("ZeitenLeer.xml")));
}

TEST_F(ZeitenXmlTest, EveryEmploymentOfTheMonthWithItsSettingsEntitlementAndRest)
{
    const QString ansprueche = QStringLiteral("1<2005<1000<0<0<2500<0<0>1<2008<0<0<0<3000<0<0>");
    anlegen({12, QStringLiteral("Arbeitsjahr"), QDate(2005, 6, 15), {}, '0', false, false, ansprueche});
    anlegen({13, QStringLiteral("Kalenderjahr"), QDate(2005, 6, 15), {}, '0', true, true, ansprueche});
    anlegen({14, QStringLiteral("OhneAnspruch"), QDate(2007, 1, 1), {}});
    anlegen({15, QStringLiteral("GehtImMaerz"), QDate(2007, 1, 1), QDate(2010, 3, 31)});
    anlegen({16, QStringLiteral("GingImFebruar"), QDate(2007, 1, 1), QDate(2010, 2, 28)});
    anlegen({17, QStringLiteral("GingImFebruarMerker"), QDate(2007, 1, 1), QDate(2010, 2, 28)});
    anlegen({18, QStringLiteral("Zweimal"), {}, {}, '0', false, false, {}, 1, true});
    anlegen({19, QStringLiteral("Pensionist"), QDate(2005, 1, 1), {}, '5'});
    anlegen({20, QStringLiteral("Geschaeftsfuehrer"), QDate(2005, 1, 1), {}, '6'});
    anlegen({21, QStringLiteral("ErstImApril"), QDate(2010, 4, 1), {}});
    anlegen({22, QStringLiteral("ZweiterBetrieb"), QDate(2007, 1, 1), {}, '0', false, false, {}, 2});
    anlegen({23, QStringLiteral("OhneNamen"), QDate(2007, 1, 1), {}, '0', false, false, {}, 3});
    urlaub(12, 1, 2009, 8, 3, 5, QDate(2005, 6, 15), false);
    urlaub(12, 1, 2010, 2, 1, 2, QDate(2005, 6, 15), false);
    urlaub(13, 1, 2010, 2, 1, 4, QDate(2005, 6, 15), true);
    laden();
    gFirmenname[2] = QStringLiteral("Zweigbetrieb & Söhne");
    gFirmenname[3].clear();
    gDNMerker[17 - 1] = u'2';
    const int davor = AusgefuehrteAnweisungen();

    const QString x = XmlFragmente::GetXMLZeiten(2010, 3);

    EXPECT_LE(AusgefuehrteAnweisungen() - davor, 2) << "the vacation rows of all employees in one statement";
    EXPECT_TRUE(orvtest::WieErwartet(x.toUtf8(), QStringLiteral("Zeiten.xml")));
    // Read back: the numbers exported, in firm and number order, one element per employment.
    QXmlStreamReader r(x);
    QStringList nummern;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("DNNr"))
            nummern << r.readElementText();
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(nummern, (QStringList{U("12"), U("13"), U("14"), U("15"), U("17"), U("18"), U("18"), U("22")}));
    EXPECT_TRUE(x.endsWith(QStringLiteral("</Zeiten>\r\n")));
    EXPECT_FALSE(x.contains(QStringLiteral("<DNNr>99")));
    // The sample employees of firm 1 stay out even where the index reaches their numbers.
    gMaxDNNummer = 9999;
    EXPECT_EQ(XmlFragmente::GetXMLZeiten(2010, 3), x);
}

} // namespace
