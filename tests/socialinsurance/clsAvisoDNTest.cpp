// A minimum-data registration read by its id, deleted, and taken over into the employee window's
// values.
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "platform/Datum.h"
#include "socialinsurance/clsAvisoDN.h"

#include <gtest/gtest.h>

namespace {

class clsAvisoDNTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
    // Writes the row by SQL and not through the class, so that loading is tested apart from
    // saving. The days 0102 are stored whatever fallweise says, the date goes in as a serial
    // number and the flag as -1 or 0. The newest row has the highest key, which is how the caller
    // gets its id.
    int anlegen(const QString& geschlecht, bool fallweise)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QString::fromUtf8("INSERT INTO \"AvisoDienstnehmer\" (\"Familienname\", \"Vorname\", \"Betrieb\", \"Geschlecht\", "
                                        "\"Versicherungsnummer\", \"KrankenkasseNr\", \"KontonummerKrankenkasse\", \"AnmeldeDatum\", "
                                        "\"ID_Arbeitsstaette\", \"FallweiseBeschaeftigt\", \"Fallweise_Beschäftigungstage\") "
                                        "VALUES ('Huber', 'Anna', 1, ?, '1234150385', 11, 'AB12', ?, 3, ?, '0102')"),
                      {geschlecht, vb::DatumAlsSerial(QDate(2010, 3, 1)), fallweise ? -1 : 0});
        return db.wert(QStringLiteral("SELECT MAX(\"ID\") FROM \"AvisoDienstnehmer\"")).toInt();
    }
};

} // namespace

TEST_F(clsAvisoDNTest, LesenUebernehmenLoeschen)
{
    const int frau = anlegen(QStringLiteral("2"), true);
    const int mann = anlegen(QStringLiteral("1"), false);
    Datenbank db(gVerbindungOrdnerDB);
    clsAvisoDN a;
    a.setID(db, frau);
    EXPECT_EQ(a.ID(), frau);
    EXPECT_EQ(AvisoUebernahme::Uebernehmen(a),
              (AvisoUebernahme::Werte{QStringLiteral("Huber"), QStringLiteral("Anna"), QStringLiteral("1234150385"), QStringLiteral("F"),
                                      QDate(2010, 3, 1), 3, QStringLiteral("11"), QStringLiteral("AB12"), true, QStringLiteral("0102")}));
    // The same object is loaded again, so a value left over from the first person would show here.
    a.setID(db, mann);
    const auto w = AvisoUebernahme::Uebernehmen(a);
    EXPECT_EQ(w.herrFrau, QStringLiteral("H"));
    EXPECT_FALSE(w.fallweise);
    // The row does hold 0102, so the empty value comes from Uebernehmen and not from the table.
    EXPECT_EQ(w.fallweiseTage, QString()) << "Tage nur bei fallweiser Beschäftigung";

    clsAvisoDN::DienstnehmerLoeschen(db, frau);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"AvisoDienstnehmer\"")).toInt(), 1) << "nur die gewählte Meldung";
    // A new object is needed here: setID with a key that has no row leaves the loaded values
    // alone, so the old object would still show the last person.
    clsAvisoDN frisch;
    frisch.setID(db, frau);
    EXPECT_EQ(frisch.Familienname, QString()) << "eine gelöschte Meldung liest sich leer";
    frisch.setID(db, 0);
    EXPECT_EQ(frisch.Anmeldedatum, QDate(2010, 3, 15)) << "eine neue Meldung trägt das heutige Datum";
}

TEST_F(clsAvisoDNTest, SchluesselOhneZeileAendertNichts)
{
    const int id = anlegen(QStringLiteral("1"), false);
    clsAvisoDN a;
    a.setID(id);
    // A copy taken before the load that finds no row is the yardstick, since the key and the
    // values must both survive it.
    const clsAvisoDN vorher = a;
    a.setID(id + 100);
    EXPECT_EQ(a.ID(), id) << "the key without a row is not taken";
    EXPECT_EQ(AvisoUebernahme::Uebernehmen(a), AvisoUebernahme::Uebernehmen(vorher));
    // A date other than today's is set first, so that the change made by key 0 can be seen.
    a.Anmeldedatum = QDate(2001, 1, 1);
    a.setID(0);
    EXPECT_EQ(a.ID(), id) << "0 only dates the person today";
    EXPECT_EQ(a.Anmeldedatum, QDate(2010, 3, 15));
    EXPECT_EQ(a.Familienname, QStringLiteral("Huber"));
}

TEST_F(clsAvisoDNTest, SpeichernNeuUndWieder)
{
    // Three firm numbers tell the sources apart: 3 is current at the first save, 7 sits in the
    // property and 2 is current at the second save. The row must follow the current one.
    gBetrieb = 3;
    clsAvisoDN a;
    a.setID(0);
    // The apostrophe would end a text literal if the value were pasted into the SQL.
    a.Familienname = QStringLiteral("O'Neill");
    a.Vorname = QStringLiteral("Eva");
    a.Geschlecht = QStringLiteral("2");
    a.Versicherungsnummer = QStringLiteral("0000010180");
    a.Krankenkasse = 15;
    a.KrankenkasseKontonummer = QStringLiteral("77");
    a.ID_Arbeitsstaette = 4;
    a.FallweiseBeschaeftigt = true;
    a.Fallweise_Beschaeftigungstage = QStringLiteral("0304");
    a.Betrieb = 7;  // what the property holds does not decide the firm of the row
    orvtest::Sperrbeobachter sperre;
    // merken comes right before the save and gesperrt right after it, with no other database work
    // in between.
    sperre.merken();
    a.DienstnehmerSpeichern(a.ID());
    EXPECT_EQ(sperre.gesperrt(), 1) << "under the folder's write lock";
    EXPECT_EQ(a.ID(), 0) << "the key of a new row is not read back";

    Datenbank db(gVerbindungOrdnerDB);
    // Since the object keeps 0, the key must be fetched from the table before the row can be
    // loaded.
    const int id = db.wert(QStringLiteral("SELECT MAX(\"ID\") FROM \"AvisoDienstnehmer\"")).toInt();
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Betrieb\" FROM \"AvisoDienstnehmer\" WHERE \"ID\" = ?"), {id}).toInt(), 3);
    // Place of employment and its postcode go back as they were loaded.
    db.ausfuehren(QString::fromUtf8("UPDATE \"AvisoDienstnehmer\" SET \"Beschäftigungsort\" = 'Wels', \"PLZBeschäftigungsort\" = 4600"));

    // Loaded after the update, so b carries Wels and 4600 into its save; c shows below whether
    // they came back unchanged.
    clsAvisoDN b;
    b.setID(id);
    EXPECT_EQ(b.Betrieb, 0) << "loading never sets the firm property";
    EXPECT_EQ(AvisoUebernahme::Uebernehmen(b),
              (AvisoUebernahme::Werte{QStringLiteral("O'Neill"), QStringLiteral("Eva"), QStringLiteral("0000010180"), QStringLiteral("F"),
                                      QDate(2010, 3, 15), 4, QStringLiteral("15"), QStringLiteral("77"), true, QStringLiteral("0304")}));
    b.Vorname = QStringLiteral("Eva Maria");
    b.FallweiseBeschaeftigt = false;
    gBetrieb = 2;
    // A key other than 0 updates that row, where 0 above added one.
    b.DienstnehmerSpeichern(b.ID());
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"AvisoDienstnehmer\"")).toInt(), 1) << "updated, not added";
    clsAvisoDN c;
    c.setID(id);
    EXPECT_EQ(c.Vorname, QStringLiteral("Eva Maria"));
    EXPECT_FALSE(c.FallweiseBeschaeftigt);
    EXPECT_EQ(c.Beschaeftigungsort, QStringLiteral("Wels"));
    EXPECT_EQ(c.PLZBeschaeftigungsort, 4600);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Betrieb\" FROM \"AvisoDienstnehmer\"")).toInt(), 2) << "the firm current at the last save";
}

TEST_F(clsAvisoDNTest, LoeschenOhneZeileIstKeinFehler)
{
    const int id = anlegen(QStringLiteral("1"), false);
    // A key that no row has must neither raise an error nor take the existing row with it.
    clsAvisoDN::DienstnehmerLoeschen(id + 1);
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"AvisoDienstnehmer\"")).toInt(), 1);
    clsAvisoDN::DienstnehmerLoeschen(id);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"AvisoDienstnehmer\"")).toInt(), 0);
}
