/*
 * Checks payroll helpers that work on one month's state: the severance limit and what remains of
 * it, amounts cut to the month's insurance or tax days, the E-card reminder and the contribution
 * group for the pay slip. Each test fills fields of the shared state object, calls a helper and
 * reads the return value or the fields it wrote back. The reminder also depends on the global
 * payroll year and month and is observed through the recorded messages.
 */
#include "OrvTest.h"
#include "Grundlagen/basKontext.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basAbrechnungHilfen.h"

using namespace basAbrechnungHilfen;

namespace {
class AbrechnungHilfenTest : public orvtest::OrvTest {
protected:
    // Built anew for each test, but kept across the cases of one table, so a loop must reset
    // whatever an earlier case set.
    LohnlaufZustand z;
};
} // namespace

TEST_F(AbrechnungHilfenTest, MonthlyPaysOfTheSeveranceLimitByDaysOfService)
{
    // Each pair sits on either side of a step. The factor rises the day after a multiple of 365
    // days, without leap days: 1095 (3 x 365) still gives 3, 1096 gives 5.
    const std::pair<long, int> faelle[] = {
        {0, 3},    {1095, 3}, {1096, 5},  {1825, 5},  {1826, 6},  {3650, 6},  {3651, 7},
        {5475, 7}, {5476, 9}, {7300, 9},  {7301, 12}, {9125, 12}, {9126, 15}, {20000, 15},
    };
    for (const auto& [tage, faktor] : faelle)
        EXPECT_EQ(JahresviertelFaktor(tage), faktor) << tage;
}

TEST_F(AbrechnungHilfenTest, RemainingSeveranceLimit)
{
    z.mJahresviertelBasis = 9000;
    z.mDienstzeitTage = 2000;  // 6 monthly pays
    z.txtAbfertigung = "1000";
    z.mAbfindungenVerbraucht = 500;
    // 9000 / 3 x 6 = 18,000 as the limit; less 1000 and the 500 already used, 16,500 remain.
    JahresviertelBerechnen(z);
    EXPECT_EQ(z.txtJahresviertel, "18.000,00");
    EXPECT_DOUBLE_EQ(z.mJahresviertelRest, 16500);

    // a statutory severance above the limit leaves 0, not a negative rest
    z.txtAbfertigung = "20000";
    JahresviertelBerechnen(z);
    EXPECT_EQ(z.mJahresviertelRest, 0);

    // a limit typed by the user is taken as typed
    z.chkAbaenderungErmoeglichen = true;
    z.txtJahresviertel = "5000";
    z.txtAbfertigung = "1000";
    JahresviertelBerechnen(z);
    EXPECT_DOUBLE_EQ(z.mJahresviertelRest, 3500);
    EXPECT_EQ(z.txtJahresviertel, "5000");
}

TEST_F(AbrechnungHilfenTest, AmountsProRataOfTheMonthsDays)
{
    z.mMonat = 4;
    struct Fall { int tage; double betrag; double ergebnis; };
    // Zero days leaves the amount uncut, and 31 days exceeds it: 1500 x 31 / 30 = 1550.
    const Fall faelle[] = {{15, 1500, 750}, {30, 1500, 1500}, {0, 1500, 1500}, {10, 1000, 333.33}, {31, 1500, 1550}};
    for (const auto& f : faelle) {
        z.Monat().SVTage = f.tage;
        // Different tax days in the first case show which count is used: 10 days would give 500,
        // not 750.
        z.Monat().Lohnsteuertage = f.tage == 15 ? 10 : f.tage;
        EXPECT_DOUBLE_EQ(AnteiligSVTage(z, f.betrag), f.ergebnis) << f.tage;
    }
    z.Monat().Lohnsteuertage = 10;
    EXPECT_DOUBLE_EQ(AnteiligLohnsteuertage(z, 1500), 500);
}

TEST_F(AbrechnungHilfenTest, EcardHintForCompensationBeyond15November)
{
    gAbrechnungsjahr = 2010;
    struct Fall { int monat; const char* datum; int art; int ecardMonat; bool hinweis; };
    // A mark in month 11 suppresses the November hint, one in month 12 does not. 20.11.2009 still
    // triggers it although the year is past.
    const Fall faelle[] = {
        {11, "14.11.2010", 1, 0, false}, {11, "15.11.2010", 1, 0, true},  {11, "03.12.2010", 1, 0, true},
        {11, "15.11.2010", 1, 11, false}, {11, "15.11.2010", 1, 12, true}, {12, "20.12.2010", 1, 0, false},
        {11, "15.11.2010", 5, 0, false},  {11, "15.11.2010", 22, 0, false}, {11, "", 1, 0, false},
        {6, "20.01.2011", 1, 0, true},    {6, "20.11.2009", 1, 0, true},   {6, "20.10.2009", 1, 0, false},
        {6, "20.10.2011", 1, 3, false},
    };
    for (const auto& f : faelle) {
        gAbrechnungsmonat = int16_t(f.monat);
        z.mEcardMonate = {};
        if (f.ecardMonat)
            z.mEcardMonate[f.ecardMonat] = 1;
        m_meldungen->leeren();
        EXPECT_EQ(EcardGebuehrPruefen(z, QString::fromLatin1(f.datum), f.art), f.hinweis) << f.datum << " " << f.monat;
        // Stops the test before the first message is read from an empty list.
        ASSERT_EQ(m_meldungen->meldungen().size(), f.hinweis ? 1u : 0u);
        if (f.hinweis) {
            EXPECT_EQ(m_meldungen->meldungen()[0].text,
                      "Sie rechnen eine UE/KE mit Ende Entgeltanspruch über den 15.11 ab. Bitte überprüfen Sie "
                      "die Ecard-Einstellungen in den Stammdaten.");
            EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbInformation);
        }
    }
}

TEST_F(AbrechnungHilfenTest, SVGroupOnThePaySlip)
{
    z.mMonat = 5;
    // Groups 61 and 87 keep the record's own group; 30, 51 and 88 take the actual one.
    const struct { int gruppe, wirklich, ergebnis; } faelle[] = {
        {61, 30, 61}, {30, 130, 130}, {47, 47, 47}, {51, 151, 151}, {87, 1, 87}, {90, 90, 90}, {88, 188, 188},
    };
    for (const auto& f : faelle) {
        z.Monat().SVGruppe = f.gruppe;
        z.Monat().Wirkliche_SVGruppe = f.wirklich;
        EXPECT_EQ(SVGruppeErmitteln(z), f.ergebnis) << f.gruppe;
    }
}
