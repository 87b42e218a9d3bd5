// A year of twelve stored months of a sample employee copied to an ordinary number, written
// through the column table, read back summed. With ORV_MUSTERJAHR_ORDNER naming a folder database
// (and ORV_MUSTERJAHR_JAHR its year) the year is written into that folder, with cost centres for
// firm 1, to look at the payroll-account window on a real folder.
#include "LohnkontoTestdaten.h"
#include "OrvTest.h"

#include "accounts/basLohnkonten.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "Testdatenbanken.h"

namespace {

constexpr int kDN = 31;

QString einstellungen()
{
    QString e(80, QLatin1Char('0'));
    e[31] = u'1';           // wage tax not part of the net
    e.replace(71, 2, QStringLiteral("02"));  // two children
    return e;
}

// Month m: salary rising by 10 a month, special payments in June and November, a split over two
// cost centres.
LohnkontoMonat monatVon(int jahr, int m)
{
    LohnkontoMonat k = orvtest::LohnkontoMonatVon(kDN, jahr, m);
    k.Gehalt = 2000 + 10 * m;
    k.BruttoLfd = k.Gehalt + 155;
    k.UZ = m == 6 ? k.Gehalt : 0;
    k.WR = m == 11 ? k.Gehalt : 0;
    k.BruttoSZ = k.UZ + k.WR;
    k.LohnsteuerLfd = 250 + m;
    k.SVLfd = 380.5;
    k.SVSZ = k.BruttoSZ * 0.17;
    k.LohnsteuerNormaleSZ = k.BruttoSZ * 0.06;
    k.Netto = k.BruttoLfd - k.LohnsteuerLfd - k.SVLfd;
    k.NettoSZ = k.BruttoSZ - k.SVSZ - k.LohnsteuerNormaleSZ;
    k.BemessungLohnsteuerLfd = k.BruttoLfd - k.SVLfd;
    k.BemessungSVlfd = k.BruttoLfd;
    k.BemessungSVSZ = k.BruttoSZ;
    k.BemessungDB = k.BruttoLfd + k.BruttoSZ;
    k.BemessungDZ = k.BemessungDB;
    k.BemessungKommunalsteuer = k.BemessungDB;
    k.Mitarbeitervorsorgebeitrag = k.BruttoLfd;
    k.Lohnsteuertage = 30;
    k.SVTage = 30;
    k.Krankenkasse = 11;
    k.Beschaeftigungsart = 1;
    k.Einstellungen = einstellungen();
    k.ProgrammVersion = QStringLiteral("20100");
    k.DiverseDaten = QStringLiteral("%1++17320++++15+4000+12+6000+#######").arg(int(k.BruttoLfd * 25));
    return k;
}

class Musterjahr : public orvtest::OrvTest {};

TEST_F(Musterjahr, ZwoelfMonateGeschriebenUndSummiertGelesen)
{
    QString ziel = qEnvironmentVariable("ORV_MUSTERJAHR_ORDNER");
    const int jahr = qEnvironmentVariableIsSet("ORV_MUSTERJAHR_JAHR") ? qEnvironmentVariableIntValue("ORV_MUSTERJAHR_JAHR") : 2010;
    if (ziel.isEmpty())
        ziel = basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, int16_t(jahr));
    {
        Datenbank db(ziel);
        Transaktion t(db);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\" WHERE \"DNNummer\" = ?"), {kDN});
        db.ausfuehren(QStringLiteral("DELETE FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"), {kDN});
        const int id = orvtest::MusterKopieren(db, 9900, kDN);
        ASSERT_GT(id, 0);
        for (int m = 1; m <= 12; ++m) {
            LohnkontoMonat k = monatVon(jahr, m);
            k.StammdatenID = id;
            orvtest::LohnkontoZeileSchreiben(db, k, QStringLiteral("100*17320*1250*#12*10000*155*#306*10540**#"));
        }
        // Firm 1 works with cost centres 12 and 15.
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Kostenstellen\" = ?, "
                                     "\"Einstellungen\" = substr(COALESCE(\"Einstellungen\", '') || '00', 1, 1) || '1' || "
                                     "substr(COALESCE(\"Einstellungen\", ''), 3) WHERE \"ID\" = 1"),
                      {QStringLiteral("12\tVerwaltung#15\tLager#")});
        t.bestaetigen();
    }
    gVerbindungOrdnerDB = ziel;
    LohnkontoSummeJahr summe;
    basLohnkonten::LohnkontoBetraege b;
    basLohnkonten::LohnkontoSummeLaden(kDN, 0, jahr, summe, b);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_DOUBLE_EQ(summe[size_t(m)].Gehalt, 2000 + 10 * m) << m;
        EXPECT_DOUBLE_EQ(b.Stunden[0][size_t(m)], 2165) << m;
        EXPECT_DOUBLE_EQ(b.Zusatz[6][size_t(m)], 105.4) << m;
    }
    EXPECT_DOUBLE_EQ(summe[6].UZ, 2060);
    EXPECT_EQ(basLohnkonten::KostenstellenLesen(summe[1].DiverseDaten),
              (std::vector<basLohnkonten::Kostenstellenanteil>{{15, 40}, {12, 60}}));
}

} // namespace
