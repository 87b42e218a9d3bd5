// The printed payroll account: gathering rows into the month records, the selection rules of the
// print run, and the page as a listing of what is drawn.
#include "OrvTest.h"
#include "../print/Druckertest.h"
#include "../print/Druckliste.h"

#include "app/Grundlagen/basKontext.h"
#include "print/basDrucker.h"
#include "yearend/Lohnkontendruck.h"

#include <gtest/gtest.h>

using namespace Lohnkontendruck;

namespace {

Artkatalog::Zeile zeile(int monat)
{
    Artkatalog::Zeile z;
    z.Monat = monat;
    z.Betrieb = 1;
    z.BeschaeftigungNummer = 1;
    z.Gehalt = 2000;
    z.BruttoLfd = 2000;
    z.Netto = 1400;
    z.SVTage = 30;
    z.LohnsteuerLfd = 150.55;
    z.SVLfd = 361.20;
    z.BemessungSVlfd = 2000;
    z.Einstellungen = QString(40, u'0');
    return z;
}

} // namespace

TEST(LohnkontoSammeln, PayLinesGoToTheirSlots)
{
    Konto k;
    Artkatalog::Zeile z = zeile(3);
    z.SVTage = -1;
    // 510 raises the salary, 250 has no effect, 150 has no place, 301 is also summed
    z.Lohnarten = QStringLiteral("510*5000**#250*100**#150*100*100*#301*7000**#101*100*2000*#");
    z.LohnartenSteuerpflichtig = 100;
    ZeileSammeln(k, z);
    const Monat& R = k.monat[3];
    EXPECT_DOUBLE_EQ(R.Gehalt, 2050);
    EXPECT_EQ(R.SVTage, 0) << "-1 leaves the days as they are";
    EXPECT_DOUBLE_EQ(R.Zeile300[1], 70);
    EXPECT_DOUBLE_EQ(k.summeLohnart301[0], 70);
    EXPECT_DOUBLE_EQ(R.Zeile100[1], 20);
    EXPECT_DOUBLE_EQ(R.LohnartenSteuerpflichtig, 80) << "the row's deduction of 101 to 104";
}

TEST(LohnkontoSammeln, HigherEmploymentSetsReplacedMembers)
{
    Konto k;
    Artkatalog::Zeile a = zeile(4), b = zeile(4);
    a.Beschaeftigungsart = 1;
    a.Pendlerfreibetrag = 10;
    b.BeschaeftigungNummer = 2;
    b.Beschaeftigungsart = 2;
    b.Pendlerfreibetrag = 20;
    ZeileSammeln(k, a);
    ZeileSammeln(k, b);
    EXPECT_EQ(k.monat[4].Beschaeftigungsart, 2);
    EXPECT_DOUBLE_EQ(k.monat[4].Pendlerfreibetrag, 20);
    EXPECT_DOUBLE_EQ(k.monat[4].BruttoLfd, 4000);
}

TEST(LohnkontoSammeln, LaterRowClearsTheExit)
{
    Konto k;
    k.austritt = QDate(2010, 5, 31);
    ZeileSammeln(k, zeile(5));
    EXPECT_TRUE(k.austritt.isValid());
    ZeileSammeln(k, zeile(8));
    EXPECT_FALSE(k.austritt.isValid());
}

TEST(LohnkontoAuswahl, Regeln)
{
    std::vector<bool> gedruckt(10000, false);
    gedruckt[7] = true;
    struct Fall {
        const char* name;
        QString mark, betrieb, austritt;
        int dn;
        Auswahlregeln r;
        bool erwartet;
    } faelle[] = {
        {"unmarked", "Nein", "1", "", 1, {}, false},
        {"marked", "Ja", "1", "", 1, {}, true},
        {"other firm", "Ja", "2", "", 1, {1, false, false}, false},
        {"Muster under a firm", "Ja", "Muster", "", 1, {1, false, false}, false},
        {"exit skipped", "Ja", "1", "31.05.2010", 1, {0, true, false}, false},
        {"exit kept", "Ja", "1", "31.05.2010", 1, {0, false, false}, true},
        {"combined, printed before", "Ja", "1", "", 7, {0, false, true}, false},
        {"separate, printed before", "Ja", "1", "", 7, {0, false, false}, true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Drucken(f.mark, f.betrieb, f.austritt, f.dn, f.r, gedruckt), f.erwartet) << f.name;
}

TEST(LohnkontoAuswahl, EintrittZusammengefasst)
{
    const std::vector<std::pair<QDate, QDate>> p = {{QDate(2005, 1, 1), QDate(2009, 3, 31)},
                                                    {QDate(2009, 6, 1), QDate(2010, 5, 31)},
                                                    {QDate(2010, 8, 1), QDate()}};
    EXPECT_EQ(EintrittZusammengefasst(p, 2010, QDate(2010, 8, 1)), QDate(2009, 6, 1));
    EXPECT_EQ(EintrittZusammengefasst({p[0], p[2]}, 2010, QDate(2010, 8, 1)), QDate(2010, 8, 1));
}

class LohnkontoSeite : public orvtest::ListendruckerTest {
protected:
    QString drucken(const Konto& k, int von, int bis)
    {
        uint8_t z = 0;
        EXPECT_TRUE(basDrucker::DruckBeginnen(*dru, true, 1, 0, z));
        Zeichnen(*dru, k, von, bis);
        EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
        return orvtest::Auflistung(dru->Auftrag());
    }
    Konto konto()
    {
        Konto k;
        k.dnNummer = 12;
        k.jahr = 2010;
        k.kopf.name = QStringLiteral("12 Huber Anna");
        k.kopf.anschrift = QStringLiteral("1010 Wien, Ring 1");
        k.kopf.zahltag = 5;
        k.eintritt = QDate(2009, 6, 1);
        for (int m = 1; m <= 12; ++m)
            ZeileSammeln(k, zeile(m));
        k.monat[6].UZ = 2000;
        k.monat[6].WR = 100;
        k.monat[6].Abfertigung = 5000;
        k.monat[4].SVTage = 14;
        k.monat[7].Einstellungen[31] = u'1';  // NETTO without the running tax
        k.lohnartSumme[7] = 50;
        k.summeLohnart301[3] = 12.5;
        return k;
    }
};

TEST_F(LohnkontoSeite, EinDienstnehmer)
{
    const QString l = drucken(konto(), 3, 5);
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("LohnkontoSeite.txt")));
    EXPECT_TRUE(l.contains(QStringLiteral("\"Zahltag jeden 05 des Monats\"")));
    EXPECT_TRUE(l.contains(QStringLiteral("\"14 Tg.\"")));
}

TEST_F(LohnkontoSeite, VieleZeilenAufZweiBlaettern)
{
    Konto k = konto();
    for (int m = 1; m <= 12; ++m) {
        k.monat[size_t(m)].UZ = k.monat[size_t(m)].WR = k.monat[size_t(m)].Abfertigung = 100;
    }
    for (int i = 1; i <= 59; ++i)
        k.lohnartSumme[size_t(i)] = 1000 + i;
    const QString l = drucken(k, 1, 12);
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("LohnkontoZweiBlaetter.txt")));
    EXPECT_TRUE(l.contains(QStringLiteral("Seite 2")));
}
