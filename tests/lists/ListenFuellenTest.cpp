// The cost-centre and e-card lists filled from a small folder: the employees read from the index
// and the year entries as the window reads them (the exit marks from the list scan). Cost centres:
// the catalogue's order, an empty row between centres, an employee under both his centres, a
// centre missing from the catalogue, another firm, a leaver of an earlier year, the kind filter and
// a catalogue "0". E-card: a December-only fee listed, a person without fee shown "NEIN", an
// employee without any fee not listed and none of the previous employee's persons left over.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "lists/Dienstnehmerlisten.h"
#include "lists/Ecardliste.h"
#include "lists/Kostenstellenliste.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/clsArbeitsstaette.h"
#include "payroll/basKrankenkassen.h"

#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// A white-collar and a worker group of the year's values (the kind of a group decides the filter).
int GruppeDerArt(int art)
{
    for (size_t g = 1; g < gSVGruppeArt.size(); ++g)
        if (gSVGruppeArt[g] == art && g < gBeitragsgruppe.size() && !gBeitragsgruppe[g].isEmpty())
            return int(g);
    return 0;
}

class ListenFuellenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gOrdner = 1;
        gBetrieb = 1;
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
        gProgrammjahr = 2010;
        gMaxDNNummer = 9899;
        basKrankenkassen::SVWerteLaden();
        m_angestellte = GruppeDerArt(100);
        m_arbeiter = GruppeDerArt(1);
        ASSERT_GT(m_angestellte, 0);
        ASSERT_GT(m_arbeiter, 0);
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Kostenstellen\" = ? WHERE \"ID\" = 1"),
                      {QStringLiteral("20\tVertrieb#10\tVerwaltung#30\tLager#")});
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }

    StammdatenZeile dn(int nr, const char* zuname, const char* vorname, int svGruppe, const QString& kostenstellen = {})
    {
        StammdatenZeile z = StammdatenZeilen::NeueZeile(nr);
        z.Zuname = U(zuname);
        z.Vorname = U(vorname);
        z.Betrieb = 1;
        z.Beschaeftigungsart = svGruppe == m_arbeiter ? 2 : 1;
        z.SVGruppe = svGruppe;
        z.Einstellungen = QString(90, u'0');
        z.Eintrittsdatum = QDate(2005, 1, 1);
        z.BeschaeftigungNummer = 1;
        z.Diverses = kostenstellen + QStringLiteral("##########");
        return z;
    }
    void speichern(StammdatenZeile z)
    {
        StammdatenListen::UnterbrechungenEingabe u;
        u.neu = true;
        u.eintritt = z.Eintrittsdatum;
        u.austritt = z.Austrittsdatum;
        z.Unterbrechungen = StammdatenListen::UnterbrechungenZusammensetzen(u).text;
        Datenbank db(gVerbindungOrdnerDB);
        StammdatenZeilen::Einfuegen(db, z);
    }
    // The index read and the exit marks computed as the window does when it opens.
    void einlesen()
    {
        {
            Datenbank db(gVerbindungOrdnerDB);
            basStammdaten::StammdatenEinlesen(db);
        }
        m_scan = Dienstnehmerlisten::Einlesen(gBetrieb, gAbrechnungsjahr, gAbrechnungsmonat, {});
    }
    Dienstnehmerlisten::Filter filter(Dienstnehmerlisten::Art art = Dienstnehmerlisten::Art::Alle) const
    {
        return Dienstnehmerlisten::Filter{art, true, gBetrieb, gAbrechnungsjahr, gAbrechnungsmonat};
    }
    std::function<int(int)> marken() const
    {
        return [this](int n) { return int(m_scan.ausgeschieden[size_t(n)]); };
    }

    int m_angestellte = 0, m_arbeiter = 0;
    Dienstnehmerlisten::Scan m_scan;
};

TEST_F(ListenFuellenTest, KostenstellenInKatalogfolgeMitLeerzeile)
{
    speichern(dn(1, "Huber", "Max", m_angestellte, "10+6050+*20+3950+*"));
    speichern(dn(2, "Maier", "Eva", m_arbeiter, "20+10000+*"));
    speichern(dn(3, "Nie", "Da", m_arbeiter, "99+10000+*"));  // a centre missing from the catalogue
    StammdatenZeile anderer = dn(4, "Anders", "Firma", m_arbeiter, "10+10000+*");
    anderer.Betrieb = 2;
    speichern(anderer);
    StammdatenZeile frueher = dn(5, "Frueher", "Weg", m_arbeiter, "10+10000+*");
    frueher.Austrittsdatum = QDate(2009, 6, 30);  // left in an earlier year: never listed
    speichern(frueher);
    einlesen();
    EXPECT_EQ(m_scan.ausgeschieden[5], 2);  // the exit date as stored: 30.06.2009

    const auto zeilen = Kostenstellenliste::Fuellen(filter(), marken());
    ASSERT_TRUE(zeilen);
    // catalogue order 20, 10, 30: 30 has nobody and is not listed; shares 39.5 % and 60.5 %
    const std::vector<QStringList> erwartet{
        {"20 Vertrieb", "1", "Huber Max", "39,5"},
        {"", "2", "Maier Eva", "100"},
        {"", "", "", ""},
        {"10 Verwaltung", "1", "Huber Max", "60,5"},
    };
    EXPECT_EQ(*zeilen, erwartet);

    // workers only: the white-collar Huber drops out, and with him centre 10
    const auto arbeiter = Kostenstellenliste::Fuellen(filter(Dienstnehmerlisten::Art::Arbeiter), marken());
    ASSERT_TRUE(arbeiter);
    EXPECT_EQ(*arbeiter, (std::vector<QStringList>{{"20 Vertrieb", "2", "Maier Eva", "100"}}));
    // "Freie-DN" counts as all for this list
    EXPECT_EQ(*Kostenstellenliste::Fuellen(filter(Dienstnehmerlisten::Art::Freie), marken()), erwartet);
}

TEST_F(ListenFuellenTest, KatalogNullBautKeineListe)
{
    speichern(dn(1, "Huber", "Max", m_angestellte, "10+10000+*"));
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Kostenstellen\" = '0' WHERE \"ID\" = 1"));
    }
    einlesen();
    EXPECT_FALSE(Kostenstellenliste::Fuellen(filter(), marken()).has_value());
}

QString Eintrag(int jahr, std::vector<StammdatenListen::EcardPerson> personen)
{
    StammdatenListen::Jahreseintrag e;
    e.jahr = jahr;
    e.alleinverdiener = StammdatenListen::Alleinverdiener::Keine;
    e.ecard = std::move(personen);
    return StammdatenListen::JahreseintraegeVerbinden({e});
}

TEST_F(ListenFuellenTest, EcardPersonenMitGebuehrUndGeleerteFelder)
{
    // 1: only the spouse pays, in December; the child has no fee
    StammdatenZeile huber = dn(1, "Huber", "Max", m_angestellte);
    huber.JahresueberschreitendeEintragungen =
        Eintrag(2010, {{"Huber Max", "1234010170", 0, ""}, {"Huber Anna", "2345010170", 1, "12"}, {"Huber Kind", "3456010170", 0, ""}});
    speichern(huber);
    // 2: persons entered, but nobody's fee: not listed, and none of Huber's persons carried over
    StammdatenZeile maier = dn(2, "Maier", "Eva", m_arbeiter);
    maier.JahresueberschreitendeEintragungen = Eintrag(2010, {{"Maier Eva", "4444010170", 0, ""}});
    speichern(maier);
    // 3: the employee's own fee in March, no co-insured persons
    StammdatenZeile berger = dn(3, "Berger", "Ida", m_arbeiter);
    berger.JahresueberschreitendeEintragungen = Eintrag(2010, {{"Berger Ida", "5555010170", 1, "3"}});
    speichern(berger);
    // 4: a fee only in an earlier year's entry does not count this year
    StammdatenZeile alt = dn(4, "Alt", "Otto", m_arbeiter);
    alt.JahresueberschreitendeEintragungen = Eintrag(2008, {{"Alt Otto", "6666010170", 1, "5"}});
    speichern(alt);
    einlesen();

    const auto zeilen = Ecardliste::Fuellen(filter(), marken());
    const std::vector<QStringList> erwartet{
        {"0001", "Huber Max", "", "1234010170", "NEIN", "", "Huber Max1", "00011"},
        {"", "", "Huber Anna", "2345010170", "JA", "12", "Huber Max2", "00012"},
        {"", "", "Huber Kind", "3456010170", "NEIN", "", "Huber Max3", "00013"},
        {"0003", "Berger Ida", "", "5555010170", "JA", "03", "Berger Ida1", "00031"},
    };
    EXPECT_EQ(zeilen, erwartet);

    // the same folder, workers only: Huber is white-collar
    const auto arbeiter = Ecardliste::Fuellen(filter(Dienstnehmerlisten::Art::Arbeiter), marken());
    EXPECT_EQ(arbeiter, (std::vector<QStringList>{erwartet[3]}));
}

} // namespace
