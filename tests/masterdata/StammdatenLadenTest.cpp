// The load's decisions: settled months, re-entry and its removal, other-year locks, the delete
// button and the stored provision start.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "app/Grundlagen/basKontext.h"
#include "app/Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenLaden.h"

#include <gtest/gtest.h>

using namespace StammdatenLaden;

namespace {

QString tag(int j, int m, int t) { return QString::number(basSubAllg::DatumAlsZahl(QDate(j, m, t))); }

std::vector<Abrechnungszeile> monate(int nummer, std::initializer_list<int> m)
{
    std::vector<Abrechnungszeile> z;
    for (int x : m)
        z.push_back({nummer, x});
    return z;
}

class StammdatenLadenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
};

} // namespace

TEST_F(StammdatenLadenTest, AbrechnungsstandAusDenLohnkonten)
{
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_FALSE(AbrechnungsstandLesen(db, 12, 2010).abgerechnet) << "ohne Lohnkonto";
    db.ausfuehren(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\", \"BeschäftigungNummer\") "
                                 "VALUES (12, 1, 2009, 12, 1)"));
    Abrechnungsstand s = AbrechnungsstandLesen(db, 12, 2010);
    EXPECT_TRUE(s.abgerechnet) << "ein Lohnkonto irgendeines Jahres";
    EXPECT_TRUE(s.zeilen.empty());
    for (int i = 0; i < 45; ++i)
        db.ausfuehren(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\", \"BeschäftigungNummer\") "
                                     "VALUES (12, 1, 2010, ?, 2)"),
                      {1 + i % 12});
    s = AbrechnungsstandLesen(db, 12, 2010);
    EXPECT_EQ(s.zeilen.size(), kAbrechnungszeilenMax) << "mehr als 40 Zeilen werden nicht gehalten";
    EXPECT_EQ(s.zeilen[0], (Abrechnungszeile{2, 1}));
    EXPECT_FALSE(LoeschenErlaubt(s.abgerechnet, 12));
    EXPECT_TRUE(LoeschenErlaubt(false, 9899));
    EXPECT_FALSE(LoeschenErlaubt(false, 9900)) << "Musterdienstnehmer";
}

TEST(StammdatenLaden, WiedereintrittNachAustritt)
{
    const QDate maerz(2010, 3, 15);
    EXPECT_EQ(WiedereintrittMoeglich(maerz, monate(2, {1, 2, 3}), 2, 2010), true) << "Austrittsmonat abgerechnet";
    EXPECT_EQ(WiedereintrittMoeglich(maerz, monate(2, {1, 2}), 2, 2010), false) << "noch nicht abgerechnet";
    EXPECT_EQ(WiedereintrittMoeglich(maerz, monate(1, {3}), 2, 2010), false) << "Zeile einer anderen Beschäftigung";
    EXPECT_EQ(WiedereintrittMoeglich(QDate(2009, 6, 30), {}, 2, 2010), true) << "Austritt in einem früheren Jahr";
    EXPECT_EQ(WiedereintrittMoeglich(QDate(), {}, 2, 2010), std::nullopt) << "nicht ausgetreten";
}

TEST(StammdatenLaden, AndereJahre)
{
    EXPECT_TRUE(AndereJahreGesperrt(QDate(2005, 1, 1), QDate(2011, 1, 31), 2010));
    EXPECT_TRUE(AndereJahreGesperrt(QDate(2012, 1, 1), QDate(), 2010));
    EXPECT_FALSE(AndereJahreGesperrt(QDate(2011, 12, 1), QDate(), 2010)) << "ein Jahr voraus ist erlaubt";
    EXPECT_FALSE(AndereJahreGesperrt(QDate(2005, 1, 1), QDate(2010, 12, 31), 2010));
}

TEST(StammdatenLaden, WiedereintrittLoeschen)
{
    // Employment 1 from 1 March to 30 June, employment 2 from 1 September, open.
    const QString text = QStringLiteral("1+%1+%2+J++#2+%3+0+++#").arg(tag(2010, 3, 1), tag(2010, 6, 30), tag(2010, 9, 1));
    const auto perioden = PeriodenListen(text);
    ASSERT_EQ(perioden.size(), 2u);
    EXPECT_EQ(perioden[1].nummer, 2);
    EXPECT_FALSE(perioden[1].austritt.isValid());
    const QDate eintritt(2010, 9, 1);
    EXPECT_TRUE(WiedereintrittLoeschenMoeglich(perioden, monate(1, {3, 4, 5, 6}), 2, eintritt, QDate(), 2010))
        << "die zweite Beschäftigung ist noch nicht abgerechnet";
    EXPECT_FALSE(WiedereintrittLoeschenMoeglich(perioden, monate(2, {9}), 2, eintritt, QDate(), 2010))
        << "ab dem Eintrittsmonat abgerechnet";
    EXPECT_TRUE(WiedereintrittLoeschenMoeglich(perioden, monate(2, {8}), 2, eintritt, QDate(), 2010))
        << "eine Zeile vor dem Eintrittsmonat liegt nicht in der letzten Periode";
    EXPECT_FALSE(WiedereintrittLoeschenMoeglich({perioden[1]}, {}, 2, eintritt, QDate(), 2010)) << "nur eine Periode";
    EXPECT_FALSE(WiedereintrittLoeschenMoeglich(perioden, {}, 2, QDate(2009, 9, 1), QDate(), 2010))
        << "der Eintritt liegt nicht im Abrechnungsjahr";
}

TEST(StammdatenLaden, MVDatenDerAktuellenBeschaeftigung)
{
    const QString feld2 = QStringLiteral("M1+%1+3000++*2+%2+8+*").arg(tag(2008, 3, 1), tag(2010, 9, 1));
    EXPECT_EQ(MVDatenLesen(feld2, 1), (MVDaten{QDate(2008, 3, 1), 30.0}));
    EXPECT_EQ(MVDatenLesen(feld2, 2), (MVDaten{QDate(2010, 9, 1), std::nullopt})) << "eine Basis bis 10 Cent bleibt leer";
    EXPECT_EQ(MVDatenLesen(feld2, 3), std::nullopt);
    EXPECT_EQ(MVDatenLesen(QString(), 1), std::nullopt);
    EXPECT_EQ(MVDatenLesen(QStringLiteral("1+8000+3000++*"), 1), std::nullopt) << "ohne M kein Posten";
}
