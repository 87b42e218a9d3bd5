// A firm whose month passes the 32-bit cents (21.474.836,47): the annual sums, the month's
// municipal tax list and the posting voucher of the bonus month on a folder whose months the
// payroll run stored (tests/support/abgleich, GrossbetraegeOeffnen). Each figure is held against
// the sum of the stored column it stands for, so the sums are decided in whole cents, not ended by
// an overflow. The 5,000-employee folder of the issue is measured in bench/ (GrosseSummenBench).
#include "Abgleichsjahr.h"
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "monthend/Buchungsbeleg.h"
#include "monthend/Kommunalsteuer.h"
#include "payroll/basDBDZKomSt.h"
#include "yearend/Jahressummen.h"

#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
double R(double x) { return basLohn::Runden(x); }

constexpr double kHoechste32BitCent = 21474836.47;
constexpr int kBonusmonat = 6;

class GrosseSummenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        ASSERT_NO_THROW(orvtest::GrossbetraegeOeffnen(arbeitsverzeichnis()));
    }

    // The sum of a stored column (or expression) over the month's rows, by SQL of its own.
    double gespeichert(const QString& ausdruck, int monat, const QString& bedingung = QString(), const QVariantList& gebunden = {})
    {
        Datenbank db(gVerbindungOrdnerDB);
        QString sql = QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND \"Monat\" = ?").arg(ausdruck);
        if (!bedingung.isEmpty())
            sql += QStringLiteral(" AND ") + bedingung;
        return db.wert(sql, QVariantList{int(gAbrechnungsjahr), monat} + gebunden).toDouble();
    }
};

// The folder is what it is meant to be: every month's levy bases pass the 32-bit cents (the SV
// bases stop at the ceiling), the bonus month's double them.
TEST_F(GrosseSummenTest, MonateUeber32BitCent)
{
    for (int monat = 1; monat <= orvtest::kGrossMonate; ++monat) {
        SCOPED_TRACE(monat);
        EXPECT_GT(gespeichert(U("\"BemessungDB\""), monat), kHoechste32BitCent);
        EXPECT_GT(gespeichert(U("\"BemessungKommunalsteuer\""), monat), kHoechste32BitCent);
    }
    EXPECT_GT(gespeichert(U("\"BemessungKommunalsteuer\""), kBonusmonat), 2 * kHoechste32BitCent) << "the holiday bonus of June";
}

// Annual sums: the bases are the stored bases, above the allowance limit no allowance comes off,
// and DB is the rate on the whole base.
TEST_F(GrosseSummenTest, Jahressummen)
{
    Jahressummen::Tabellen t;
    ASSERT_NO_THROW(t = Jahressummen::Ermitteln({gAbrechnungsjahr, 0, Jahressummen::Gruppe::Alle}));
    ASSERT_TRUE(Jahressummen::EinstellungenErmitteln({gAbrechnungsjahr, 0, Jahressummen::Gruppe::Alle}).freibetraege)
        << "the allowances are tested";
    const auto& p = t.Postensummen;
    for (int monat = 1; monat <= orvtest::kGrossMonate; ++monat) {
        SCOPED_TRACE(monat);
        const size_t m = size_t(monat);
        EXPECT_NEAR(p[50][m], R(gespeichert(U("\"BemessungSVlfd\""), monat)), 0.005);
        EXPECT_NEAR(p[51][m], R(gespeichert(U("\"BemessungSVSZ\""), monat)), 0.005);
        EXPECT_NEAR(p[53][m], R(gespeichert(U("\"BemessungDB\""), monat)), 0.005);
        EXPECT_NEAR(p[55][m], R(gespeichert(U("\"BemessungKommunalsteuer\""), monat)), 0.005);
        EXPECT_NEAR(p[70][m], R(basDBDZKomSt::gDBSatz * p[53][m] / 100), 0.005);
    }
}

// The municipal tax list of the bonus month: every month's base is the stored base, with no
// allowance.
TEST_F(GrosseSummenTest, KommunalsteuerlisteDesBonusmonats)
{
    Kommunalsteuer::Ergebnis k;
    ASSERT_NO_THROW(k = Kommunalsteuer::Berechnen(Kommunalsteuer::EingabenDesOrdners(gAbrechnungsjahr, kBonusmonat, 0)));
    ASSERT_EQ(k.gemeinden.size(), 1u);
    const Kommunalsteuer::Gemeinde& g = k.gemeinden.front();
    for (int monat = 1; monat <= orvtest::kGrossMonate; ++monat) {
        SCOPED_TRACE(monat);
        const double basis = R(gespeichert(U("\"BemessungKommunalsteuer\""), monat, U("\"GemeindeKontonummer\" = ?"), {g.schluessel}));
        EXPECT_NEAR(g.bemessung[size_t(monat)], basis, 0.005);
        EXPECT_EQ(g.freibetrag[size_t(monat)], 0.0);
        EXPECT_NEAR(g.berechnung[size_t(monat)], basis, 0.005);
    }
}

// The posting voucher of the bonus month: DB and municipal tax on the whole stored bases.
TEST_F(GrosseSummenTest, BuchungsbelegDesBonusmonats)
{
    gAbrechnungsmonat = int16_t(kBonusmonat);
    Buchungsbeleg::Beleg b;
    ASSERT_NO_THROW({
        Buchungsbeleg::Eingaben e;
        e.abgaben = Buchungsbeleg::DatenLesen(0, 0, 0);
        b = Buchungsbeleg::BuchungsbelegBerechnen(e);
    });
    const double db = R(gespeichert(U("\"BemessungDB\""), kBonusmonat));
    const double kst = R(gespeichert(U("\"BemessungKommunalsteuer\""), kBonusmonat));
    EXPECT_NEAR(b.basen.bemessungssumme[0], db, 0.005);
    EXPECT_NEAR(b.basen.bemessungssumme[2], kst, 0.005);
    EXPECT_NEAR(b.abgabeBetrag[0], R(basDBDZKomSt::gDBSatz * db / 100), 0.005);
    EXPECT_NEAR(b.abgabeBetrag[2], R(basDBDZKomSt::gKommunalsteuerSatz * kst / 100), 0.005);
}

} // namespace
