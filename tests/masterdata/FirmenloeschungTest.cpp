// Deleting a company on a fresh folder database: the refusals (a payroll account of any year,
// employees), the reset row compared column by column with the table of values, the columns that
// stay, rows 2 and 3 keeping their print settings, the insurer list without the company, row 1
// naming company 1, the lock and counters, and a failure between the two writes that leaves both
// rows as they were.
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"
#include "Firmenzeilen.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Firmenloeschung.h"
#include "platform/MsgBox.h"


#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <thread>

using namespace Firmenloeschung;

namespace {

using orvtest::Firmenzeilen;
using Zeile = orvtest::Firmenzeile;
QString U(const char* s) { return QString::fromUtf8(s); }

// The values a deleted company's row holds, as the table of the delete lists them (year 2010).
const std::map<QString, QVariant>& ruecksetzTabelle()
{
    static const std::map<QString, QVariant> t{
        {U("Monat"), 1}, {U("Jahr"), 2010}, {U("GrenzbeitragAngestellte"), 0}, {U("GrenzbeitragArbeiter"), 0},
        {U("BRU"), 0}, {U("TeilerMehrarbeit"), 0}, {U("TeilerÜbStAngestellte"), 160}, {U("TeilerÜbStArbeiter"), 160},
        {U("ProzentAushilfen"), 0}, {U("LohnzettelAbgegeben"), 0},
        // 1 at 6, 10, 14, 15, 16, 19, 20, 21, 24, 34, 37 to 41 and 60 to 63.
        {U("Einstellungen"), U("0000010001000111001110010000000001001111100000000000000000011110000000000000000000000000000000000000")},
        {U("JahresüberschreitendeEinstellungen"), U("x")}, {U("Finanzamtnummer"), 0}, {U("Steuernummer"), 0},
        {U("Briefkopf"), U("X")}, {U("Firmenname"), U("")}, {U("DVRNummer"), 0}, {U("Straße"), U("")}, {U("PLZ"), U("")},
        {U("Ort"), U("")}, {U("PLZArbeitsort"), U("")}, {U("Arbeitsort"), U("")}, {U("Telefon"), U("")},
        {U("Firmenname2"), U("")}, {U("Betriebsart"), U("")}, {U("StundenMonatlich"), 160}, {U("Krankenkassen"), U("")},
        {U("LohnstufenJaNein"), 0}, {U("GemeindeName"), U("")}, {U("GemeindeStraße"), U("")}, {U("GemeindePLZOrt"), U("")},
        {U("GemeindeKontonummer"), U("")}, {U("GemeindeLehrlingeFrei"), 1}, {U("GemeindeKontonummerUBahn"), U("")},
        {U("FinanzamtName"), U("")}, {U("Bank"), U("")}, {U("BLZ"), 0}, {U("Kontonummer"), U("")},
        {U("EinstellungenÜb"), U("00000000000000000000")}, {U("Farbe"), 0},
    };
    return t;
}

// Values as text, so that 160 and 160.0 compare equal.
QString alsText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble());
    return v.toString();
}

class FirmenloeschungTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        // Companies 2 to 20 set up with a postcode, insurer accounts and notes; company 7 without a
        // postcode. Rows 2 and 3 keep print settings in their insurer column.
        Datenbank db(gVerbindungOrdnerDB);
        for (int b = 2; b <= 20; ++b) {
            db.ausfuehren(U("UPDATE \"Firmenstammdaten\" SET \"Firmenname\" = ?, \"PLZ\" = ?, \"Ort\" = 'Wien', \"DVRNummer\" = 4711, "
                            "\"GrenzbeitragAngestellte\" = 12.5, \"TeilerÜbStAngestellte\" = 173, \"Einstellungen\" = ?, "
                            "\"Fax\" = '01 99', \"EMail\" = 'b@x.at', \"Allgemeines\" = 2009, \"Kostenstellen\" = 'K', "
                            "\"Notizen\" = ?, \"Diverses\" = 'D', \"Gemeindekennziffer\" = 90101, \"ID_Arbeitsstaette\" = 3, "
                            "\"GemeindeName\" = 'Wien', \"GemeindeLehrlingeFrei\" = 0, \"Farbe\" = 2, \"Krankenkassen\" = ?, "
                            "\"BetriebsneugründungVonMonat\" = 3, \"Monat\" = 6, \"Jahr\" = 2009 WHERE \"ID\" = ?"),
                          {QStringLiteral("Firma %1").arg(b), b == 7 ? QString() : QStringLiteral("1%1").arg(b, 3, 10, QLatin1Char('0')),
                           QString(100, QLatin1Char('1')), QStringLiteral("Notiz %1").arg(b),
                           b <= 3 ? QStringLiteral("Druckeinstellung %1").arg(b) : QStringLiteral("#########"), b});
        }
        db.ausfuehren(U("UPDATE \"Firmenstammdaten\" SET \"Betrieb\" = 5, \"Krankenkassen\" = ? WHERE \"ID\" = 1"),
                      {kListe});
        gKrankenkassenliste = kListe;
        m_sperre.merken();
        Dienste d;
        d.ordnerNeuOeffnen = [this] { ++m_neuGeoeffnet; };
        DiensteRegistrieren(d);
    }
    void TearDown() override
    {
        OrvTest::TearDown();
    }

    static QStringList geaendert(const Zeile& vorher, const Zeile& nachher)
    {
        QStringList r;
        for (const auto& [spalte, wert] : vorher)
            if (alsText(nachher.at(spalte)) != alsText(wert)) r << spalte;
        r.sort();
        return r;
    }

    // Company 1 and 5 twice, 7 (no postcode), 12, a record with fund 0 and one of company 3.
    const QString kListe = U("1*11*1234***#5*12*A1***#7*13*B1***#5*14*A2*3*J*#12*15*C1***#4*0*Z***#3*16*D1***#");
    orvtest::Sperrbeobachter m_sperre;
    int m_neuGeoeffnet = 0;
};

TEST_F(FirmenloeschungTest, DieFrageNenntDenBetriebMitNeinAlsVorgabe)
{
    EXPECT_EQ(Frage(5), U("Sind Sie sicher, dass Sie den Betrieb 5 LÖSCHEN wollen?"));
    EXPECT_EQ(FrageStil(), vb::vbYesNo | vb::vbCritical | vb::vbDefaultButton2);
}

// The refusals: nothing changes, the lock is given back, no counter moves.
struct Verweigerung {
    const char* name;
    bool lohnkonto;
    bool dienstnehmer;
    Art art;
    const char* meldung;
};
void PrintTo(const Verweigerung& v, std::ostream* os) { *os << v.name; }

class FirmenloeschungVerweigertTest : public FirmenloeschungTest, public ::testing::WithParamInterface<Verweigerung> {};

TEST_P(FirmenloeschungVerweigertTest, AendertNichts)
{
    const Verweigerung& v = GetParam();
    {
        Datenbank db(gVerbindungOrdnerDB);
        // A payroll run of an earlier year, for an employee who has since left the company.
        if (v.lohnkonto)
            db.ausfuehren(U("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\") VALUES (9900, 9, 2007, 3)"));
        if (v.dienstnehmer) db.ausfuehren(U("UPDATE \"Stammdaten\" SET \"Betrieb\" = 9 WHERE \"DNNummer\" = 9903"));
    }
    const auto vorher = Firmenzeilen();
    const Ergebnis e = BetriebLoeschen(9);
    EXPECT_EQ(e.art, v.art);
    EXPECT_FALSE(e.geloescht());
    EXPECT_EQ(e.meldung, U(v.meldung));
    EXPECT_EQ(e.stil, vb::vbCritical);
    EXPECT_EQ(Firmenzeilen(), vorher);
    EXPECT_EQ(gKrankenkassenliste, kListe);
    EXPECT_EQ(m_sperre.gesperrt(), 1);
    EXPECT_EQ(m_sperre.freigegeben(), 1);
    EXPECT_EQ(m_sperre.firmendatenGemeldet(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FirmenloeschungVerweigertTest,
    ::testing::Values(
        Verweigerung{"LohnkontoOhneDienstnehmer", true, false, Art::LohnkontenVorhanden,
                     "Ein Betrieb kann nur gelöscht werden, so lange noch keine Lohnabrechnungen unter diesem Betrieb vorgenommen wurden"},
        Verweigerung{"DienstnehmerOhneLohnkonto", false, true, Art::DienstnehmerVorhanden,
                     "Im Betrieb 9 sind Dienstnehmerstammdaten vorhanden. Ordnen Sie diese zuerst einem andern Betrieb zu!"},
        Verweigerung{"BeidesDieLohnkontenZuerst", true, true, Art::LohnkontenVorhanden,
                     "Ein Betrieb kann nur gelöscht werden, so lange noch keine Lohnabrechnungen unter diesem Betrieb vorgenommen wurden"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(FirmenloeschungTest, DieZeileWirdSpalteFuerSpalteWieDieTabelleZurueckgesetztDerRestBleibt)
{
    const auto vorher = Firmenzeilen();
    const Ergebnis e = BetriebLoeschen(12);
    ASSERT_TRUE(e.geloescht());
    EXPECT_EQ(e.meldung, U("Betrieb 12 wunschgemäß gelöscht. Ich wechsle nun zu Betrieb 1."));
    EXPECT_EQ(e.stil, vb::vbOKOnly);
    const auto nachher = Firmenzeilen();
    const Zeile& z = nachher.at(12);
    for (const auto& [spalte, wert] : ruecksetzTabelle()) {
        ASSERT_TRUE(z.count(spalte)) << spalte.toStdString();
        EXPECT_EQ(alsText(z.at(spalte)), alsText(wert)) << spalte.toStdString();
        EXPECT_FALSE(z.at(spalte).isNull()) << spalte.toStdString();
    }
    // Every other column keeps its value: notes, fax, e-mail, cost centres, period, workplace, ...
    QStringList bleiben;
    for (const auto& [spalte, wert] : vorher.at(12))
        if (!ruecksetzTabelle().count(spalte)) bleiben << spalte;
    bleiben.sort();
    EXPECT_EQ(bleiben, (QStringList{U("Allgemeines"), U("BeschriftungNotizen"), U("Betrieb"), U("BetriebsneugründungBisJahr"),
                                    U("BetriebsneugründungBisMonat"), U("BetriebsneugründungVonJahr"),
                                    U("BetriebsneugründungVonMonat"), U("Diverses"), U("EMail"), U("Fax"), U("Gemeindekennziffer"),
                                    U("ID"), U("ID_Arbeitsstaette"), U("Kostenstellen"), U("MitteilungAlleDienstnehmer"),
                                    U("Notizen")}));
    for (const QString& s : bleiben) EXPECT_EQ(z.at(s), vorher.at(12).at(s)) << s.toStdString();
    EXPECT_EQ(z.at(U("Notizen")).toString(), U("Notiz 12"));
    // Other rows: only row 1's current company and insurer list.
    for (const auto& [id, zeile] : vorher) {
        if (id == 12) continue;
        if (id == 1) EXPECT_EQ(geaendert(zeile, nachher.at(1)), (QStringList{U("Betrieb"), U("Krankenkassen")}));
        else EXPECT_EQ(geaendert(zeile, nachher.at(id)), QStringList()) << id;
    }
}

TEST_F(FirmenloeschungTest, Betrieb5VerlaesstDieKrankenkassenlisteDieAnderenBleibenInIhrerOrdnung)
{
    ASSERT_TRUE(BetriebLoeschen(5).geloescht());
    // Company 5's two records go; so do company 7's (no postcode) and the record with fund 0.
    const QString erwartet = U("1*11*1234***#12*15*C1***#3*16*D1***#");
    const auto z = Firmenzeilen();
    EXPECT_EQ(z.at(1).at(U("Krankenkassen")).toString(), erwartet);
    EXPECT_EQ(z.at(1).at(U("Betrieb")).toInt(), 1);
    EXPECT_EQ(gKrankenkassenliste, erwartet);
    EXPECT_EQ(z.at(5).at(U("Krankenkassen")).toString(), QString());
    EXPECT_EQ(m_sperre.gesperrt(), 1);
    EXPECT_EQ(m_sperre.freigegeben(), 1);
    EXPECT_EQ(m_sperre.firmendatenGemeldet(), 1);
    EXPECT_EQ(m_neuGeoeffnet, 0);  // the window reopens after showing the message
    OrdnerNeuOeffnen();
    EXPECT_EQ(m_neuGeoeffnet, 1);
}

TEST_F(FirmenloeschungTest, Zeilen2Und3BehaltenIhreDruckeinstellungen)
{
    ASSERT_TRUE(BetriebLoeschen(2).geloescht());
    ASSERT_TRUE(BetriebLoeschen(3).geloescht());
    ASSERT_TRUE(BetriebLoeschen(4).geloescht());
    const auto z = Firmenzeilen();
    EXPECT_EQ(z.at(2).at(U("Krankenkassen")).toString(), U("Druckeinstellung 2"));
    EXPECT_EQ(z.at(3).at(U("Krankenkassen")).toString(), U("Druckeinstellung 3"));
    EXPECT_EQ(z.at(4).at(U("Krankenkassen")).toString(), QString());
    EXPECT_EQ(z.at(2).at(U("Firmenname")).toString(), QString());
    EXPECT_EQ(z.at(3).at(U("Notizen")).toString(), U("Notiz 3"));
}

// Another station stores a payroll run of the company and has not committed yet when the delete
// starts: the delete waits for it and refuses, instead of resetting a company that has a run.
TEST_F(FirmenloeschungTest, EinLohnlaufEinerAnderenStationWaehrendDesLoeschensHaeltDenBetrieb)
{
    std::promise<void> begonnen;
    const QString pfad = gVerbindungOrdnerDB;
    std::thread andereStation([&begonnen, pfad] {
        Datenbank db(pfad);
        Transaktion t(db);
        db.ausfuehren(U("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\") VALUES (9900, 12, 2010, 1)"));
        begonnen.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        t.bestaetigen();
    });
    begonnen.get_future().wait();
    const Ergebnis e = BetriebLoeschen(12);
    andereStation.join();
    EXPECT_EQ(e.art, Art::LohnkontenVorhanden);
    EXPECT_EQ(Firmenzeilen().at(12).at(U("Firmenname")).toString(), U("Firma 12"));
}

TEST_F(FirmenloeschungTest, EineVerweigerteSperreAendertNichts)
{
    orvtest::Sperrbeobachter::verweigern(true);
    const auto vorher = Firmenzeilen();
    EXPECT_THROW(BetriebLoeschen(12), OrvMeldung);
    EXPECT_EQ(Firmenzeilen(), vorher);
    EXPECT_EQ(m_sperre.freigegeben(), 0);
    EXPECT_EQ(m_sperre.firmendatenGemeldet(), 0);
}

TEST_F(FirmenloeschungTest, EinFehlerZwischenDenBeidenSchreibvorgaengenLaesstBeideZeilenWieSieWaren)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Row 1's write fails after the company's row was written.
        db.ausfuehren(U("CREATE TRIGGER zeile1 BEFORE UPDATE ON \"Firmenstammdaten\" WHEN NEW.\"ID\" = 1 "
                        "BEGIN SELECT RAISE(ABORT, 'Zeile 1 gesperrt'); END"));
    }
    const auto vorher = Firmenzeilen();
    EXPECT_THROW(BetriebLoeschen(12), DatenbankFehler);
    EXPECT_EQ(Firmenzeilen(), vorher);
    EXPECT_EQ(Firmenzeilen().at(12).at(U("Firmenname")).toString(), U("Firma 12"));
    EXPECT_EQ(gKrankenkassenliste, kListe);
    EXPECT_EQ(m_sperre.freigegeben(), 1);
    EXPECT_EQ(m_sperre.firmendatenGemeldet(), 0);
}

} // namespace
