// The export file for the other payroll product: the whole file of a small folder byte for byte
// (firms 1 and 3 with "&" and "<" in a name, the second municipality, three workplaces, a grey
// box, a pensioner, a leaver of the month before, a casual and a holiday employee, "€" in the
// notes), its name, the refusal for another firm, and the owner-only write that leaves no file
// when it fails.
#include "Dateien.h"
#include "OrvTest.h"
#include "Golden.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "lists/DatenExport.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/XmlFragmente.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/clsArbeitsstaette.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Pfade.h"
#include "platform/XmlText.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QString Einstellungen(std::initializer_list<std::pair<int, const char*>> stellen)
{
    QString e(90, u'0');
    for (auto [stelle, wert] : stellen)
        e.replace(stelle - 1, int(qstrlen(wert)), QString::fromLatin1(wert));
    return e;
}

struct Gelesen {
    QString fehler;
    std::map<QString, int> anzahl;
    std::map<QString, QStringList> texte;
};
Gelesen lesen(const QByteArray& bytes)
{
    Gelesen g;
    QXmlStreamReader r(bytes);
    QString name;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            name = r.name().toString();
            ++g.anzahl[name];
        } else if (t == QXmlStreamReader::Characters && !r.isWhitespace()) {
            g.texte[name] << r.text().toString();
        }
    }
    if (r.hasError())
        g.fehler = r.errorString();
    return g;
}

class DatenExportTest : public orvtest::OrvTest {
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
        {
            Datenbank db(gVerbindungOrdnerDB);
            basFirmenstammdaten::FirmenstammdatenLaden(db);
        }
        for (size_t n = 1; n <= 20; ++n)
            gFirmenname[n].clear();
        gFirmenname[1] = U("A/B Bau & <Söhne>");
        gFirmenname[3] = U("Dritte GmbH");
        gGemeindeName[1] = U("Wien");
        gGemeindeName[3] = U("Graz");
        gGemeindeName[21] = U("Zweite Gemeinde");
        basLohnarten::LohnartenLeeren();
        gLohnartBezeichnung[11] = U("Prämie € & Co");
        gLohnartBezeichnung[60] = U("Zeitlohnart");

        for (const auto& [strasse, plz, ort] : {std::tuple{"Gasse 1", "8010", "Graz"}, std::tuple{"Weg 2", "1010", "Wien"},
                                                std::tuple{"Platz 3", "4020", "Linz"}}) {
            clsArbeitsstaette a;
            a.setStrasse(U(strasse));
            a.setPLZ(U(plz));
            a.setOrt(U(ort));
            int32_t id = 0;
            a.Speichern(id);
        }

        Datenbank db(gVerbindungOrdnerDB);
        auto dn = [&](int nr, const char* zuname, int betrieb, int svGruppe, const QString& einstellungen) {
            StammdatenZeile z = StammdatenZeilen::NeueZeile(nr);
            z.Zuname = U(zuname);
            z.Vorname = U("Eva");
            z.Betrieb = betrieb;
            z.Beschaeftigungsart = 1;
            z.SVGruppe = svGruppe;
            z.Krankenkasse = 11;
            z.KontonummerKrankenkasse = "123456";
            z.Einstellungen = einstellungen;
            z.Eintrittsdatum = QDate(2005, 1, 1);
            StammdatenListen::UnterbrechungenEingabe u;
            u.neu = true;
            u.eintritt = z.Eintrittsdatum;
            z.Unterbrechungen = StammdatenListen::UnterbrechungenZusammensetzen(u).text;
            z.BeschaeftigungNummer = 1;
            z.ID_Arbeitsstaette = 2;
            return z;
        };
        // new severance scheme with its provision start and daily basis
        StammdatenZeile grau = dn(1, "Grau", 1, 1, Einstellungen({{10, "2"}, {53, "0"}, {89, "1"}}));
        grau.Text = U("Prämie 100 €\r\nzweite Zeile & <x>");
        grau.Gehalt = 2345.5;
        grau.Versicherungsnummer = "1234010170";
        grau.Diverses = QStringLiteral("##M1+%1+4567*########").arg(basSubAllg::DatumAlsZahl(QDate(2005, 3, 1)));
        StammdatenZeilen::Einfuegen(db, grau);
        StammdatenZeilen::Einfuegen(db, dn(2, "Pensionist", 1, 1, Einstellungen({{20, "5"}})));
        StammdatenZeile weg = dn(3, "Ausgetreten", 3, 1, Einstellungen({}));
        weg.Austrittsdatum = QDate(2010, 2, 15);
        StammdatenListen::UnterbrechungenEingabe u;
        u.neu = true;
        u.eintritt = weg.Eintrittsdatum;
        u.austritt = weg.Austrittsdatum;
        weg.Unterbrechungen = StammdatenListen::UnterbrechungenZusammensetzen(u).text;
        StammdatenZeilen::Einfuegen(db, weg);
        StammdatenZeilen::Einfuegen(db, dn(4, "Fallweise", 1, 1, Einstellungen({{11, "1"}})));
        StammdatenZeilen::Einfuegen(db, dn(5, "Ferial", 1, 1, Einstellungen({{3, "1"}})));
        // an apprentice of three years with the labourer's wage, ending in August 2011
        StammdatenZeile lehrling = dn(6, "Lehrling", 1, 1, Einstellungen({{28, "1"}}));
        lehrling.Beschaeftigungsart = 2;
        lehrling.Lehrzeitende = QDate(2011, 8, 31);
        lehrling.LehrzeitdauerUndGruppe = QStringLiteral("3A");
        StammdatenZeilen::Einfuegen(db, lehrling);
        // left in the month before as well, but the relationship continues ("DV bleibt aufrecht")
        StammdatenZeile aufrecht = weg;
        aufrecht.DNNummer = 7;
        aufrecht.Zuname = U("Aufrecht");
        aufrecht.Betrieb = 1;
        aufrecht.Einstellungen = Einstellungen({{90, "1"}});
        StammdatenZeilen::Einfuegen(db, aufrecht);
        basStammdaten::StammdatenEinlesen(db);
        // the firm data's load took the folder's stored month; the export runs in March
        gAbrechnungsmonat = 3;
    }

    static QByteArray lesenDatei(const QString& pfad) { return orvtest::Dateiinhalt(pfad); }
};

TEST_F(DatenExportTest, DateiWieErwartet)
{
    const QString name = DatenExport::Exportieren(arbeitsverzeichnis());
    EXPECT_EQ(name, U("Export 1_AB Bau & <Söhne>.XML"));
    const QByteArray bytes = lesenDatei(QDir(arbeitsverzeichnis()).filePath(name));
    EXPECT_TRUE(orvtest::WieErwartet(bytes, QStringLiteral("Export.XML")));

    const Gelesen g = lesen(bytes);
    ASSERT_TRUE(g.fehler.isEmpty()) << g.fehler.toStdString();
    EXPECT_EQ(g.texte.at("Betriebenummer"), (QStringList{"1", "3"}));
    EXPECT_EQ(g.texte.at("Dienstgeber1").value(0), U("A/B Bau & <Söhne>"));  // escaped once, read back as typed
    EXPECT_EQ(g.anzahl.at("Arbeitsstaetten"), 6);                            // three in each firm block
    EXPECT_EQ(g.anzahl.at("Gemeinde"), 2 + 1 + 7);  // firm 1 twice, firm 3 once, one per employee
    EXPECT_EQ(g.anzahl.at("Lohnart"), 1);                                     // 60 and above never
    // every employee of every firm in the master data; the pensioner not in the vacation
    const QStringList nummern = g.texte.at("DNNr");
    EXPECT_EQ(nummern.mid(0, 7), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    // the vacation of March, firm 1 then firm 3: no pensioner (2); the leaver of February (3) only
    // with his relationship continuing (7)
    EXPECT_EQ(nummern.mid(7), (QStringList{"1", "4", "5", "6", "7"}));
    EXPECT_EQ(g.texte.at("Text").value(0), U("Prämie 100 €\r\nzweite Zeile & <x>").replace("\r\n", "\n"));
    EXPECT_TRUE(bytes.contains("Pr\xe4mie 100 \xa4"));  // "€" in ISO-8859-15
    EXPECT_TRUE(bytes.contains("<Bonus></Bonus>"));   // the grey box
    EXPECT_TRUE(bytes.endsWith("</Uebernahme_32_Bit>\r\n\r\n"));
}

TEST_F(DatenExportTest, FlagsDerBeschaeftigung)
{
    const Gelesen g = lesen(lesenDatei(QDir(arbeitsverzeichnis()).filePath(DatenExport::Exportieren(arbeitsverzeichnis()))));
    ASSERT_TRUE(g.fehler.isEmpty());
    // the casual employee (4) twice "True", the holiday employee (5) as a trainee
    EXPECT_EQ(g.texte.at("Ferialangestellter"), (QStringList{"False", "False", "False", "True", "False", "False", "False"}));
    EXPECT_EQ(g.texte.at("Fallweise_Beschaeftigt"), (QStringList{"False", "False", "False", "True", "False", "False", "False"}));
    EXPECT_EQ(g.texte.at("Ferialpraktikant"), (QStringList{"False", "False", "False", "False", "True", "False", "False"}));
    EXPECT_EQ(g.texte.at("Krankenkasse").value(0), "123456");
    EXPECT_EQ(g.texte.at("Krankenkasse_Nr").value(0), "11");
    EXPECT_EQ(g.texte.at("ID_Arbeitsstaette").value(0), "Wien");  // the town of the workplace, not its key
}

TEST_F(DatenExportTest, LehrlingUndVorsorge)
{
    const Gelesen g = lesen(lesenDatei(QDir(arbeitsverzeichnis()).filePath(DatenExport::Exportieren(arbeitsverzeichnis()))));
    ASSERT_TRUE(g.fehler.isEmpty());
    // three years with the labourer's wage, ending 31.08.2011: 24 months in the first group from
    // 01.09.2008, the last 12 months from 01.09.2010 in the second, each "Gruppe", "Von", "Bis" in
    // a row without a wrapper
    EXPECT_EQ(g.anzahl.at("SV_Gruppen"), 7);
    EXPECT_EQ(g.texte.at("Von"), (QStringList{"01.09.2008", "01.09.2010"}));
    EXPECT_EQ(g.texte.at("Bis"), (QStringList{"31.08.2010", "31.08.2011"}));
    EXPECT_EQ(g.texte.at("Gruppe").mid(1), (QStringList{"A8y", "A3y"}));  // after the pay type's "<Gruppe>"
    EXPECT_EQ(g.texte.at("Dauer_Der_Lehrzeit"), QStringList{"3"});
    // the provision start and its daily basis (4567 cents); the end is empty after a load
    EXPECT_EQ(g.texte.at("MV_Ab"), QStringList{"01.03.2005"});
    EXPECT_EQ(g.texte.at("Basis_MV_Tagsatz"), QStringList{"45,67"});
    EXPECT_FALSE(g.texte.count("MV_Ende"));
    EXPECT_EQ(g.anzahl.at("MV_Ende"), 7);
}

TEST_F(DatenExportTest, UrlaubBisZumAustrittsmonat)
{
    // the leaver of 15.02.2010 (3) is in the vacation of January and February, not of March; the
    // one whose relationship continues (7) in every month
    for (const auto& [monat, gelistet] : {std::pair{1, true}, std::pair{2, true}, std::pair{3, false}}) {
        const QString x = XmlFragmente::GetXMLZeiten(2010, monat);
        EXPECT_EQ(x.contains(QStringLiteral("<DNNr>3</DNNr>")), gelistet) << monat;
        EXPECT_TRUE(x.contains(QStringLiteral("<DNNr>7</DNNr>"))) << monat;
    }
}

TEST_F(DatenExportTest, NurEigentuemerUndUeberschrieben)
{
    const QString pfad = QDir(arbeitsverzeichnis()).filePath(U("Export 1_AB Bau & <Söhne>.XML"));
    ASSERT_TRUE(orvtest::DateiSchreiben(pfad, "alt"));
    ASSERT_TRUE(orvtest::RechteSetzen(pfad, 0644));
    DatenExport::Exportieren(arbeitsverzeichnis());
    EXPECT_EQ(orvtest::Dateirechte(pfad), 0600);
    EXPECT_TRUE(lesenDatei(pfad).startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n"));
}

// A control character in the firm's name or a pay type's caption: the file name leaves it out and
// the document stays well-formed.
TEST_F(DatenExportTest, SteuerzeichenImNamenUndImText)
{
    gFirmenname[1] = U("Bau\x01 GmbH\x1b");
    gLohnartBezeichnung[11] = U("Pr\x02" "\xc3\xa4mie");
    const QString name = DatenExport::Exportieren(arbeitsverzeichnis());
    EXPECT_EQ(name, U("Export 1_Bau GmbH.XML"));
    const Gelesen g = lesen(lesenDatei(QDir(arbeitsverzeichnis()).filePath(name)));
    ASSERT_TRUE(g.fehler.isEmpty()) << g.fehler.toStdString();
    EXPECT_EQ(g.texte.at("Dienstgeber1").value(0), U("Bau GmbH"));
}

TEST_F(DatenExportTest, FehlerLaesstKeineDatei)
{
    const QString ziel = QDir(arbeitsverzeichnis()).filePath("fehlt/Export.XML");
    EXPECT_THROW(DatenExport::Schreiben(ziel, "x"), Pfade::Dateifehler);
    EXPECT_FALSE(orvtest::Besteht(ziel));
}

TEST(DatenExport, DateinameUndVerweigerung)
{
    EXPECT_EQ(DatenExport::Dateiname(3, "A/B Bau"), "Export 3_AB Bau.XML");
    EXPECT_EQ(DatenExport::Dateiname(12, U("Muster\\Söhne/")), U("Export 12_MusterSöhne.XML"));
    // No control character in a file name.
    EXPECT_EQ(DatenExport::Dateiname(4, U("Bau\r\nGmbH\x01\t/x\x1b") + QChar(0x85)), U("Export 4_BauGmbHx.XML"));
    EXPECT_EQ(DatenExport::Verweigerung(2), U("Bitte wechseln Sie in den Betrieb Nummer 1!"));
    EXPECT_FALSE(DatenExport::Verweigerung(1).has_value());
    EXPECT_EQ(DatenExport::Erfolgsmeldung("Export 1_X.XML"),
              U("Die Export-Datei Export 1_X.XML für orv®pexa wurde wunschgemäß erstellt."));
}

} // namespace
