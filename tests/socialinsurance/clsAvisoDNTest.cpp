// A minimum-data registration read by its id, deleted, and taken over into the employee window's
// values.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "app/Grundlagen/basKontext.h"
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
    a.setID(db, mann);
    const auto w = AvisoUebernahme::Uebernehmen(a);
    EXPECT_EQ(w.herrFrau, QStringLiteral("H"));
    EXPECT_FALSE(w.fallweise);
    EXPECT_EQ(w.fallweiseTage, QString()) << "Tage nur bei fallweiser Beschäftigung";

    clsAvisoDN::DienstnehmerLoeschen(db, frau);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"AvisoDienstnehmer\"")).toInt(), 1) << "nur die gewählte Meldung";
    a.setID(db, frau);
    EXPECT_EQ(a.Familienname, QString()) << "eine gelöschte Meldung liest sich leer";
    a.setID(db, 0);
    EXPECT_EQ(a.Anmeldedatum, QDate(2010, 3, 15)) << "eine neue Meldung trägt das heutige Datum";
}
