// The XML fragments of the company data and the pay types, compared byte for byte with the files
// in erwartet/ as the export writes them (ISO-8859-15, CR LF), and each parsed inside the export's
// frame. Regenerate after a deliberate change: see erwartet/README.md.
#include "OrvTest.h"
#include "Golden.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Firmenbanken.h"
#include "masterdata/XmlFragmente.h"
#include "masterdata/basLohnarten.h"
#include "platform/XmlText.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace XmlFragmente;

namespace {

// The file as the export writes it: declaration, root, version, the fragment, the root's end.
QByteArray imRahmen(const QString& fragment)
{
    // The fragment is inserted as it is, so it has to bring its own final CR LF before the root's
    // end tag. Kodieren turns the whole text into the bytes that the declaration announces.
    return XmlText::Kodieren(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<Uebernahme_32_Bit>\r\n"
                                            "<Versionsnummer>4</Versionsnummer>\r\n")
                             + fragment + QStringLiteral("</Uebernahme_32_Bit>\r\n"));
}

// Parses the framed file; the number of elements of each name, and their texts in order.
struct Gelesen {
    // Empty as long as the parser found no error, which is how the tests ask for well-formed XML.
    QString fehler;
    std::map<QString, int> anzahl;
    // Holds non-blank texts only. An empty element is counted in anzahl but adds nothing here, so
    // a list can be shorter than the number of elements and its positions shift.
    std::map<QString, QStringList> texte;
};
Gelesen lesen(const QString& fragment)
{
    Gelesen g;
    QXmlStreamReader r(imRahmen(fragment));
    QString name;
    // atEnd() is also true after an error, so a broken file ends the loop and is reported below.
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            name = r.name().toString();
            ++g.anzahl[name];
        } else if (t == QXmlStreamReader::Characters && !r.isWhitespace()) {
            // The text goes to the element opened last. The line breaks between elements arrive as
            // characters too and are kept out by the isWhitespace check.
            g.texte[name] << r.text().toString();
        }
    }
    if (r.hasError())
        g.fehler = r.errorString();
    return g;
}

TEST(XmlFragmente, EinLeererKatalogGibtZweiZeilen)
{
    // The catalogue lives in global arrays, so what an earlier test left in them has to be cleared
    // first.
    basLohnarten::LohnartenLeeren();
    EXPECT_EQ(GetXMLLohnarten(), QStringLiteral("<Lohnarten>\r\n</Lohnarten>\r\n"));
    EXPECT_TRUE(orvtest::WieErwartet(XmlText::Kodieren(GetXMLLohnarten()), QStringLiteral("LohnartenLeer.xml")));
    EXPECT_TRUE(lesen(GetXMLLohnarten()).fehler.isEmpty());
}

TEST(XmlFragmente, LohnartenMitNummerGruppeEinheitUndSonderzeichen)
{
    basLohnarten::LohnartenLeeren();
    // Writes one pay type straight into the parallel arrays, with the same text in all six flags.
    auto setze = [](int n, const char* bez, int gruppe, const char* einheit, const char* flag) {
        const auto i = size_t(n);
        gLohnartBezeichnung[i] = QString::fromUtf8(bez);
        gLohnartGruppe[i] = int16_t(gruppe);
        gLohnartEinheit[i] = QString::fromUtf8(einheit);
        for (auto* a : {&gLohnartLohnsteuer, &gLohnartSV, &gLohnartDB, &gLohnartDZ, &gLohnartKommunalsteuer, &gLohnartSZ})
            (*a)[i] = QString::fromUtf8(flag);
    };
    setze(7, "Diäten & Spesen", 3, "", "N");
    setze(12, "Zulage <A> €", 1, "Std", "J");
    setze(59, "Alt", 2, "km", "");       // flags left empty
    setze(60, "Grundlohn", 1, "", "J");  // numbers from 60 on are not part of it
    // Must come after setze, which had just given pay type 12 "J" in all six. With one flag
    // differing, a mix-up of SZ with another column becomes visible.
    gLohnartSZ[12] = QStringLiteral("N");
    const QString x = GetXMLLohnarten();
    EXPECT_TRUE(x.contains(QStringLiteral("<Nr>7</Nr>\r\n")));
    EXPECT_TRUE(x.contains(QStringLiteral("<Einheit></Einheit>\r\n")));
    // The raw text is checked here, with the ampersand escaped; the texts from lesen below are
    // already unescaped by the parser.
    EXPECT_TRUE(x.contains(QStringLiteral("<Bezeichnung>Diäten &amp; Spesen</Bezeichnung>")));
    EXPECT_TRUE(orvtest::WieErwartet(XmlText::Kodieren(x), QStringLiteral("Lohnarten.xml")));
    const Gelesen g = lesen(x);
    ASSERT_TRUE(g.fehler.isEmpty()) << g.fehler.toStdString();
    // Four pay types are set, but number 60 lies outside the range, so 7, 12 and 59 remain.
    EXPECT_EQ(g.anzahl.at(QStringLiteral("Lohnart")), 3);
    EXPECT_EQ(g.texte.at(QStringLiteral("Bezeichnung")), (QStringList{"Diäten & Spesen", "Zulage <A> €", "Alt"}));
    // Group 3 with six "N": five times "False".
    EXPECT_EQ(g.texte.at(QStringLiteral("DB")).value(0), "False");
    EXPECT_EQ(g.texte.at(QStringLiteral("SV_Bemessung_lfd")).value(0), "False");
    EXPECT_EQ(g.texte.at(QStringLiteral("SZ")), (QStringList{"False", "False"}));  // 59's is empty
}

class XmlFirmenTest : public orvtest::OrvTest {
protected:
    // The second insurer brings an ampersand and an empty last field, so escaping and empty values
    // are both covered.
    std::vector<Kassenkonto> kassen{{11, "WGKK", "1234567", "M1"}, {19, "KFA & Co", "99", ""}};
    // The workplaces belong to no company in particular; the same three are written into the block
    // of each one exported.
    std::vector<Arbeitsstaette> staetten{
        {"Hauptstraße 1", "1010", "Wien", "3", "1", "3", "A", "90101", "Wien"},
        {"Gasse 2", "2000", "Stockerau", "", "2", "", "", "", "Stockerau"},
        {"Platz 3", "8010", "Graz", "", "", "", "", "60101", "Graz"}};

    // Fills the global company arrays, indexed by company number, with a full company, one to be
    // skipped and a sparse one. Tests that want an empty folder leave this call out.
    void firmenAnlegen()
    {
        // Company 1: accounts, second municipality with code 0, bank lines of its own, "€".
        gFirmenname[1] = QStringLiteral("Muster & Söhne GmbH");
        gFirmenname2[1] = QStringLiteral("Filiale <Nord>");
        gFirmaBetriebsart[1] = QStringLiteral("Handel");
        gFirmaStrasse[1] = QStringLiteral("Ring 1");
        gFirmaPLZ[1] = QStringLiteral("1010");
        gFirmaOrt[1] = QStringLiteral("Wien");
        gFirmaTelefon[1] = QStringLiteral("01 234");
        gFirmaEMail[1] = QStringLiteral("office@muster.at");
        gFirmaDVRNummer[1] = 0;
        gFinanzamtName[1] = QStringLiteral("Wien 1/23");
        gFinanzamtnummer[1] = 7;
        gSteuernummer[1] = 123456;
        // Options 2 (cost centres), 3 federal state "9", 8, 14, 15, 16, 31, Monday to Friday.
        gFirmenEinstellungen[1] = QStringLiteral("019000010000011100000000000000100000111110000000000");
        gGemeindeName[1] = QStringLiteral("Magistrat Wien");
        gGemeindeStrasse[1] = QStringLiteral("Rathaus");
        gGemeindePLZOrt[1] = QStringLiteral("1010 Wien");
        gGemeindeKontonummer[1] = QStringLiteral("12345");
        gGemeindekennziffer[1] = 90101;
        gGemeindeKontonummerUBahn[1] = QStringLiteral("777");
        gGemeindeLehrlingeFrei[1] = 1;
        // The second municipality of a company is kept 20 places further on, so company 1 has it
        // at index 21.
        gGemeindeName[21] = QStringLiteral("Gemeinde Zwei");
        gGemeindePLZOrt[21] = QStringLiteral("2000 Stockerau");
        gGemeindekennziffer[21] = 0;
        gFirmaStundenMonatlich[1] = 173.2;
        gFirmaTeilerUebStArbeiter[1] = 160;
        gFirmaTeilerUebStAngestellte[1] = 38.5;
        gFirmaTeilerMehrarbeit[1] = 0;
        gFirmaGrenzbeitragAngestellte[1] = 1234.5;
        gFirmaGrenzbeitragArbeiter[1] = 12.34;
        gFirmaBRU[1] = 1500;
        // Fields are separated by '#', and the bank lines are the fifth to the seventh of them.
        // Within a line, tabs separate five values. "Ü" has four tabs and so five values, four of
        // them empty; "kurz" has no tab and does not count as a bank line.
        gFirmaDiverses[1] = QStringLiteral("####Erste Bank €\t20111\t12345678901\tGIBAATWW\tMUSTER#Ü\t\t\t\t#kurz####");
        // Company 2 has no name and is skipped.
        gFirmaPLZ[2] = QStringLiteral("4020");
        // Company 3: a short option text, tax numbers 0, the older single account.
        gFirmenname[3] = QStringLiteral("Dritte KG");
        // Just one option is present, so anything read from a later place has to cope with a text
        // that ends before it.
        gFirmenEinstellungen[3] = QStringLiteral("1");
        gFirmaDVRNummer[3] = 4711;
        gGemeindekennziffer[3] = 0;
        gFirmaBank[3] = QStringLiteral("Sparkasse");
        gFirmaBLZ[3] = 20815;
        gFirmaKontonummer[3] = QStringLiteral("00012345678");
        gFirmaStundenMonatlich[3] = 38.5;
        // The array must reach up to index 9999, the highest cost centre set here.
        gKostenstellen.assign(10000, QString());
        // Index 0 is filled on purpose, so that an export starting at 0 instead of 1 would be
        // noticed.
        gKostenstellen[0] = QStringLiteral("nie");
        gKostenstellen[4] = QStringLiteral("Lager");
        gKostenstellen[9999] = QStringLiteral("Büro & Verwaltung");
        gNeugruendungVonMonat = 3;
        gNeugruendungVonJahr = 2010;
        gNeugruendungBisMonat = 2;
        gNeugruendungBisJahr = 2011;
        gDatenverarbeiterName = QStringLiteral("Lohnbüro Huber");
        gDatenverarbeiterStrasse = QStringLiteral("Weg 5");
        gDatenverarbeiterPLZ = 4020;
        gDatenverarbeiterOrt = QStringLiteral("Linz");
        gDatenverarbeiterTelefon = QStringLiteral("0732 1");
        gDatenverarbeiterDVRNummer = 815;
        gDatenverarbeiterFinanzamt = 4;
        gDatenverarbeiterSteuernummer = 0;
    }
};

TEST_F(XmlFirmenTest, EinOrdnerOhneBenannteFirmaGibtZweiZeilen)
{
    // No company is named here, and the insurers and workplaces passed in must not produce a block
    // by themselves.
    const QString x = GetXMLFirmenstammdaten(kassen, staetten);
    EXPECT_EQ(x, QStringLiteral("<Betriebe>\r\n</Betriebe>\r\n"));
    EXPECT_TRUE(orvtest::WieErwartet(XmlText::Kodieren(x), QStringLiteral("BetriebeLeer.xml")));
}

TEST_F(XmlFirmenTest, ZweiFirmenMitAllenGruppen)
{
    firmenAnlegen();
    gBetrieb = 1;
    const QString x = GetXMLFirmenstammdaten(kassen, staetten);
    EXPECT_TRUE(orvtest::WieErwartet(XmlText::Kodieren(x), QStringLiteral("Betriebe.xml")));
    const Gelesen g = lesen(x);
    ASSERT_TRUE(g.fehler.isEmpty()) << g.fehler.toStdString();
    // Three companies have data, but number 2 has no name and drops out, so the numbers are 1 and
    // 3.
    EXPECT_EQ(g.anzahl.at(QStringLiteral("Betrieb")), 2);
    EXPECT_EQ(g.texte.at(QStringLiteral("Betriebenummer")), (QStringList{"1", "3"}));
    EXPECT_EQ(g.anzahl.at(QStringLiteral("Gemeinde")), 3);       // company 1 has two
    // 1 and 21 are the two municipalities of company 1, and 3 is the one of company 3.
    EXPECT_EQ(g.texte.at(QStringLiteral("Betriebsnummer")), (QStringList{"1", "21", "3"}));
    // The two municipalities of company 1, its workplaces' codes, then company 3's municipality.
    EXPECT_EQ(g.texte.at(QStringLiteral("Gemeindekennziffer")).mid(0, 5),
              (QStringList{"90101", "0", "90101", "60101", "00000"}));
    EXPECT_EQ(g.anzahl.at(QStringLiteral("Arbeitsstaetten")), 6);  // three per block
    // Both insurers appear in both blocks, which makes four, and the two cost centres come to four
    // in the same way.
    EXPECT_EQ(g.anzahl.at(QStringLiteral("Krankenkasse")), 4);
    EXPECT_EQ(g.anzahl.at(QStringLiteral("Kostenstelle")), 4);     // 4 and 9999, never 0
    EXPECT_EQ(g.texte.at(QStringLiteral("Dienstgeber1")), (QStringList{"Muster & Söhne GmbH", "Dritte KG"}));
    // Each block carries its own company's yearly settlement option and bank lines.
    EXPECT_EQ(g.texte.at(QStringLiteral("GeringJaehrlingVerrechnen")), (QStringList{"True", "False"}));
    // Two lines come from company 1 and one from the older account of company 3. The empty bank
    // names leave no text and so do not show up in the list.
    EXPECT_EQ(g.texte.at(QStringLiteral("Name_Der_Bank")), (QStringList{"Erste Bank €", "Ü", "Sparkasse"}));
    // Numbers are written with a decimal comma and without trailing zeros.
    EXPECT_EQ(g.texte.at(QStringLiteral("Arbeitsstunden_Monatlich")), (QStringList{"173,2", "38,5"}));
    EXPECT_EQ(g.texte.at(QStringLiteral("Teiler_Ueberstunden_Angestellte")).value(0), "38,5");
    EXPECT_EQ(g.texte.at(QStringLiteral("DatenverarbeiterJaNein")), (QStringList{"True", "True"}));
    EXPECT_TRUE(x.contains(QStringLiteral("<NR></NR>\r\n<SteuerNR></SteuerNR>\r\n")));  // company 3: numbers 0
    // The blank before "Handel" belongs to the output and has to be kept, as the comparison with
    // the stored file is byte for byte.
    EXPECT_TRUE(x.contains(QStringLiteral("<Betriebsart> Handel</Betriebsart>\r\n")));
    EXPECT_TRUE(x.contains(QStringLiteral("<Bundesland></Bundesland>")));  // company 3's text is shorter
}

TEST_F(XmlFirmenTest, DieLaufendeFirmaAendertKeinenFremdenBlock)
{
    firmenAnlegen();
    gBetrieb = 1;
    // The same data is exported twice with a different current company. Equal texts show that each
    // block is built from its own company's values and not from those of gBetrieb.
    const QString alsEins = GetXMLFirmenstammdaten(kassen, staetten);
    gBetrieb = 3;
    EXPECT_EQ(GetXMLFirmenstammdaten(kassen, staetten), alsEins);
}

TEST_F(XmlFirmenTest, BankzeilenAusDiversesUndDerAltenSpalte)
{
    firmenAnlegen();
    const auto b1 = Firmenbanken::Bankzeilen(1);
    // Traced from gFirmaDiverses: the fifth field starts after four '#' and splits at its tabs
    // into name, bank code, account and two more values.
    EXPECT_EQ(b1[0], (QStringList{"Erste Bank €", "20111", "12345678901", "GIBAATWW", "MUSTER"}));
    EXPECT_EQ(b1[1], (QStringList{"Ü", "", "", "", ""}));
    EXPECT_EQ(b1[2], (QStringList{"", "", "", "", ""}));  // "kurz": a free line
    const auto b3 = Firmenbanken::Bankzeilen(3);
    // Company 3 has no lines in gFirmaDiverses, so the first is made from the three older columns
    // and padded to five values.
    EXPECT_EQ(b3[0], (QStringList{"Sparkasse", "20815", "00012345678", "", ""}));
    // A company without bank data still yields lines of five empty values, so callers can index
    // them without checking the length.
    EXPECT_EQ(Firmenbanken::Bankzeilen(5)[0], (QStringList{"", "", "", "", ""}));
}

TEST_F(XmlFirmenTest, OhneDatenverarbeiterFalschUndLeer)
{
    firmenAnlegen();
    // The name "X" counts as no data processor. Street and postcode are still filled by
    // firmenAnlegen, so the empty elements below show that the name decides for all of them.
    gDatenverarbeiterName = QStringLiteral("X");
    const QString x = GetXMLFirmenstammdaten({}, {});
    EXPECT_TRUE(x.contains(QStringLiteral("<DatenverarbeiterJaNein>False</DatenverarbeiterJaNein>\r\n<Firmenlautwort></Firmenlautwort>"
                                          "\r\n<Strasse></Strasse>\r\n<PLZ></PLZ>")));
    // Without insurers the group still opens and goes straight on to the settlement option,
    // whereas without workplaces their element is missing altogether.
    EXPECT_TRUE(x.contains(QStringLiteral("<Krankenkassen>\r\n<GeringJaehrlingVerrechnen>")));
    EXPECT_FALSE(x.contains(QStringLiteral("<Arbeitsstaetten>")));
}

TEST_F(XmlFirmenTest, ArbeitsstaettenInPostleitzahlfolge)
{
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Clears the table first, so that the size checked below counts just the three rows
        // inserted here.
        db.ausfuehren(QStringLiteral("DELETE FROM \"Arbeitsstaetten\""));
        // Inserted out of order, so that the sorted result cannot come from the order of
        // insertion. Only 1010 gets a municipal code; the others get 0.
        for (const char* plz : {"8010", "1010", "2000"})
            db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"Straße\", \"HausNrVon\", \"HausNrBis\", \"Stiege\", "
                                         "\"TuerTop\", \"PLZ\", \"Ort\", \"Gemeindekennziffer\", \"PolitischeGemeinde\") "
                                         "VALUES ('S', '', '', '', '', ?, 'O', ?, 'G')"),
                          {QString::fromLatin1(plz), QString::fromLatin1(plz) == QLatin1String("1010") ? 90101 : 0});
    }
    const auto a = ArbeitsstaettenLesen();
    // ASSERT, because the lines below index three entries.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].plz, "1010");
    EXPECT_EQ(a[0].gemeindekennziffer, "90101");
    EXPECT_EQ(a[1].plz, "2000");
    // A stored code of 0 is read as an empty text, while 90101 comes back as its digits.
    EXPECT_EQ(a[1].gemeindekennziffer, "");
    EXPECT_EQ(a[2].plz, "8010");
}

} // namespace
