// The company save on a fresh folder database: every row compared column by column before and
// after, the kept positions of the option text, and an error that leaves every row as it was.
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"
#include "Firmenzeilen.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Firmendaten.h"


#include <gtest/gtest.h>

#include <map>

using namespace Firmendaten;

namespace {

using orvtest::Firmenzeilen;
using orvtest::GeaenderteSpalten;
using Zeile = orvtest::Firmenzeile;

// Runs company saves against a folder database that SetUp creates anew for the test, and compares
// the rows of Firmenstammdaten from before and after. firma() builds a filled record for a given
// row, speichern() writes it through FirmendatenSchreiben, and two Firmenzeilen() snapshots are
// compared column by column with GeaenderteSpalten. The first tests stop at the database. The
// derived fixture further down goes through FirmendatenSpeichern instead and so also covers the
// lock, the in-memory globals and the notifications.
class FirmendatenSpeichernTest : public orvtest::OrvTest {
protected:
    void SetUp() override {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }

    // The row number decides where the record lands: 1 and 3 are companies, 21 is the
    // Gesamtbetrieb. Tests change single fields of the result, so a new value here also shifts
    // what several of them expect.
    static Speichersatz firma(int zeile) {
        Speichersatz s;
        s.zeile = zeile;
        s.firmenname = "Muster GmbH";
        s.plz = "1010";
        s.ort = "Wien";
        s.dvrNummer = 1234567;
        s.telefon = "01 123";
        s.farbe = 2;
        s.stundenMonatlich = 173.2;
        s.gemeinde.name = "Magistrat Wien";
        s.gemeinde.plzOrt = "1010 Wien";
        s.gemeinde.kontonummer = "12345";
        s.gemeinde.kennziffer = 90001;
        s.finanzamtnummer = 7;
        s.finanzamtName = "Wien 1/23";
        s.steuernummer = 1234567;
        s.optionen.bundesland = "1";
        // For company 3 this entry is stored as "3*11*AB12**N*#": the company number is put in
        // front and the empty third field stays as an empty place.
        s.krankenkassen = {{"11", "AB12", "", "N"}};
        // The index is the cost centre number, 0 to 9999, so entry 4 is written as "4", a tab,
        // "Lager" and "#".
        s.kostenstellen.assign(10000, QString());
        s.kostenstellen[4] = "Lager";
        return s;
    }

    // The connection lives just for this call and is gone before the next snapshot is read.
    // Exceptions pass through to the test.
    Gespeichert speichern(const Speichersatz& s) {
        Datenbank db(gVerbindungOrdnerDB);
        return FirmendatenSchreiben(db, s);
    }
};

TEST_F(FirmendatenSpeichernTest, Betrieb3AendertNurZeile3UndDieListenVonZeile1) {
    const auto vorher = Firmenzeilen();
    Speichersatz s = firma(3);
    // This flag is stored at position 11 of row 1, not in row 3, which is why Einstellungen is
    // among row 1's changed columns below.
    s.freibetragKommunalsteuer = true;
    const Gespeichert g = speichern(s);
    const auto nachher = Firmenzeilen();
    for (const auto& [id, zeile] : vorher) {
        if (id == 1) {
            // Comparing the exact list catches a further changed column as well as a missing one.
            EXPECT_EQ(GeaenderteSpalten(zeile, nachher.at(id)),
                      (QStringList{"Einstellungen", "Kostenstellen", "Krankenkassen"}));
        } else if (id != 3) {
            EXPECT_TRUE(GeaenderteSpalten(zeile, nachher.at(id)).isEmpty()) << "Zeile " << id;
        }
    }
    const Zeile& z3 = nachher.at(3);
    EXPECT_EQ(z3.at("Firmenname").toString(), "Muster GmbH");
    EXPECT_EQ(z3.at("Farbe").toInt(), 2);
    EXPECT_EQ(z3.at("Gemeindekennziffer").toInt(), 90001);
    EXPECT_EQ(z3.at("Steuernummer").toInt(), 1234567);
    // The returned option text must equal the stored one, so a caller can use it without reading
    // the row again.
    EXPECT_EQ(z3.at("Einstellungen").toString(), g.firmenEinstellungen);
    // Position 11 belongs to row 1, whichever company is edited.
    EXPECT_EQ(nachher.at(1).at("Einstellungen").toString().mid(10, 1), "1");
    // mid() counts from 0, so mid(10, 1) is position 11. Company 3 keeps its old character there
    // although the flag was set.
    EXPECT_EQ(z3.at("Einstellungen").toString().mid(10, 1), vorher.at(3).at("Einstellungen").toString().mid(10, 1));
    EXPECT_EQ(nachher.at(1).at("Kostenstellen").toString(), "4\tLager#");
    // Company 1's account of the fresh folder stays; company 3's follow.
    EXPECT_EQ(nachher.at(1).at("Krankenkassen").toString(), "1*11*1234***#3*11*AB12**N*#");
}

TEST_F(FirmendatenSpeichernTest, GesamtbetriebSchreibtSpalten1bis11DerZeile21) {
    const auto vorher = Firmenzeilen();
    Speichersatz s = firma(21);
    speichern(s);
    const auto nachher = Firmenzeilen();
    for (const auto& [id, zeile] : vorher) {
        const QStringList g = GeaenderteSpalten(zeile, nachher.at(id));
        if (id == 1) {
            // firma() also carries an insurer account, but a save of row 21 must not put it into
            // row 1's list.
            EXPECT_EQ(g, QStringList{"Kostenstellen"});
        } else if (id == 21) {
            // This is a subset check: a column whose new value equals the old one is not reported,
            // but a change outside these eleven fails.
            for (const QString& spalte : g)
                EXPECT_TRUE((QStringList{"Firmenname", "Firmenname2", "Betriebsart", "Straße", "PLZ", "Ort", "DVRNummer",
                              "Telefon", "Fax", "EMail", "Farbe"}).contains(spalte))
                    << spalte.toStdString();
        } else {
            EXPECT_TRUE(g.isEmpty()) << "Zeile " << id;
        }
    }
}

TEST_F(FirmendatenSpeichernTest, Zeile21GemeindeNurNachZweiterGemeinde) {
    const auto vorher = Firmenzeilen();
    speichern(firma(1));
    // Without gemeinde2, saving company 1 must not touch row 21.
    EXPECT_TRUE(GeaenderteSpalten(vorher.at(21), Firmenzeilen().at(21)).isEmpty());
    Speichersatz s = firma(1);
    s.gemeinde2 = Gemeinde{"Gemeinde Zwei", "Platz 1", "2000 Stockerau", "999", "", 1, 31234};
    speichern(s);
    const auto nachher = Firmenzeilen();
    // The prefix covers GemeindeName as well as Gemeindekennziffer. Company 1's own name and
    // address must not reach row 21.
    for (const QString& spalte : GeaenderteSpalten(vorher.at(21), nachher.at(21)))
        EXPECT_TRUE(spalte.startsWith("Gemeinde")) << spalte.toStdString();
    const Zeile& z21 = nachher.at(21);
    EXPECT_EQ(z21.at("GemeindeName").toString(), "Gemeinde Zwei");
    EXPECT_EQ(z21.at("GemeindeStraße").toString(), "Platz 1");
    EXPECT_EQ(z21.at("GemeindePLZOrt").toString(), "2000 Stockerau");
    EXPECT_EQ(z21.at("GemeindeKontonummer").toString(), "999");
    EXPECT_EQ(z21.at("GemeindeLehrlingeFrei").toInt(), 1);
    EXPECT_EQ(z21.at("Gemeindekennziffer").toInt(), 31234);
    EXPECT_EQ(z21.at("Firmenname"), vorher.at(21).at("Firmenname"));
}

TEST_F(FirmendatenSpeichernTest, FremdePositionenUndFremdeKontenBleiben) {
    {
        // Another station's times window and another company's account, written meanwhile.
        Datenbank db(gVerbindungOrdnerDB);
        QString t = db.wert("SELECT \"Einstellungen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 3").toString();
        // Index 34 is position 35, which the save has to take over from the stored text instead of
        // rebuilding it.
        t[34] = 'X';
        db.ausfuehren("UPDATE \"Firmenstammdaten\" SET \"Einstellungen\" = ? WHERE \"ID\" = 3", {t});
        // Rebuilding the insurer list drops records of companies without a postcode, so company 2
        // needs one for its account to survive.
        db.ausfuehren("UPDATE \"Firmenstammdaten\" SET \"PLZ\" = '4020' WHERE \"ID\" = 2");
        db.ausfuehren("UPDATE \"Firmenstammdaten\" SET \"Krankenkassen\" = '2*14*OO1***#' WHERE \"ID\" = 1");
    }
    speichern(firma(3));
    const auto nachher = Firmenzeilen();
    EXPECT_EQ(nachher.at(3).at("Einstellungen").toString().mid(34, 1), "X");
    // The foreign record stays in front and the saved company's accounts are appended.
    EXPECT_EQ(nachher.at(1).at("Krankenkassen").toString(), "2*14*OO1***#3*11*AB12**N*#");
}

TEST_F(FirmendatenSpeichernTest, FehlerNachDemErstenSchreibenLaesstAllesUnveraendert) {
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The second municipality is stored in row 21. With that row gone the save fails there,
        // and what it wrote before must be undone.
        db.ausfuehren("DELETE FROM \"Firmenstammdaten\" WHERE \"ID\" = 21");
    }
    const auto vorher = Firmenzeilen();
    Speichersatz s = firma(1);
    s.neugruendungGeaendert = true;
    s.neuVonMonat = 3;
    s.neuVonJahr = 2010;
    s.neuBisMonat = 3;
    s.neuBisJahr = 2010;
    s.gemeinde2 = Gemeinde{"Gemeinde Zwei", "", "2000 Stockerau", "999", "", 0, 31234};
    EXPECT_THROW(speichern(s), DatenbankFehler);
    const auto nachher = Firmenzeilen();
    // The loop below visits just the rows of the earlier snapshot, so an added row would show up
    // only in this size check.
    ASSERT_EQ(nachher.size(), vorher.size());
    for (const auto& [id, zeile] : vorher)
        EXPECT_TRUE(GeaenderteSpalten(zeile, nachher.at(id)).isEmpty()) << "Zeile " << id;
}

// ---- Lock, memory and counters around the write

class FirmendatenSpeichernDiensteTest : public FirmendatenSpeichernTest {
protected:
    orvtest::Sperrbeobachter p;
    // Counts calls of the registered service; one successful save must cause exactly one.
    int angepasst = 0;
    void SetUp() override {
        FirmendatenSpeichernTest::SetUp();
        p.merken();
        DiensteRegistrieren({[this] { ++angepasst; }});
    }
    void TearDown() override {
        // The registered function captures this fixture, so it is replaced before the fixture is
        // destroyed; otherwise a later save would call into a dead object.
        DiensteRegistrieren({});
        FirmendatenSpeichernTest::TearDown();
    }
};

TEST_F(FirmendatenSpeichernDiensteTest, ErfolgSetztSpeicherNachDemSchreiben) {
    Speichersatz s = firma(3);
    s.kostenstellen[7] = "Werkstatt";
    ASSERT_TRUE(FirmendatenSpeichern(s));
    // The globals are indexed by row number, so company 3 is found at index 3.
    EXPECT_EQ(gFirmenname[3], "Muster GmbH");
    EXPECT_EQ(gFirmaFarbe[3], 2);
    EXPECT_EQ(gSteuernummer[3], 1234567);
    EXPECT_EQ(gKostenstellen.at(7), "Werkstatt");
    // Accounts of other companies may stand in front, so just the end of the list is compared.
    EXPECT_TRUE(gKrankenkassenliste.endsWith("3*11*AB12**N*#"));
    // firma() sets no special version, and the empty value is held as three zeros.
    EXPECT_EQ(gSonderversion[3], "000");
    EXPECT_EQ(p.gesperrt(), 1);
    EXPECT_EQ(p.freigegeben(), 1);
    EXPECT_EQ(p.firmendatenGemeldet(), 1);
    EXPECT_EQ(angepasst, 1);
}

TEST_F(FirmendatenSpeichernDiensteTest, GesamtbetriebMeldetKeineFirmenaenderung) {
    ASSERT_TRUE(FirmendatenSpeichern(firma(21)));
    EXPECT_EQ(gFirmenname[21], "Muster GmbH");
    // Row 21 is not a single company, so no company change is reported, yet the lock is still
    // given back.
    EXPECT_EQ(p.firmendatenGemeldet(), 0);
    EXPECT_EQ(p.freigegeben(), 1);
}

TEST_F(FirmendatenSpeichernDiensteTest, VerweigerteSperreSchreibtNichts) {
    orvtest::Sperrbeobachter::verweigern(true);
    const auto vorher = Firmenzeilen();
    const QString name = gFirmenname[3];
    // A refused lock arrives as OrvMeldung, before a row or a global has changed.
    EXPECT_THROW(FirmendatenSpeichern(firma(3)), OrvMeldung);
    const auto nachher = Firmenzeilen();
    for (const auto& [id, zeile] : vorher)
        EXPECT_TRUE(GeaenderteSpalten(zeile, nachher.at(id)).isEmpty()) << "Zeile " << id;
    EXPECT_EQ(gFirmenname[3], name);
    EXPECT_EQ(p.firmendatenGemeldet(), 0);
}

TEST_F(FirmendatenSpeichernDiensteTest, FehlerGibtSperreFreiUndLaesstSpeicherStehen) {
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren("DELETE FROM \"Firmenstammdaten\" WHERE \"ID\" = 21");
    }
    const QString name = gFirmenname[1];
    const QString liste = gKrankenkassenliste;
    Speichersatz s = firma(1);
    // A name different from the loaded one makes a global that was set too early visible in the
    // comparison below.
    s.firmenname = "Neuer Name";
    s.gemeinde2 = Gemeinde{"Gemeinde Zwei", "", "2000 Stockerau", "999", "", 0, 31234};
    EXPECT_THROW(FirmendatenSpeichern(s), DatenbankFehler);
    // The lock has to be released on the error path too, while the globals keep the state of the
    // unchanged database.
    EXPECT_EQ(p.freigegeben(), 1);
    EXPECT_EQ(p.firmendatenGemeldet(), 0);
    EXPECT_EQ(gFirmenname[1], name);
    EXPECT_EQ(gKrankenkassenliste, liste);
}

} // namespace
