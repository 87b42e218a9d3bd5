#pragma once
// A month of any year computed without a window: the law values of the year loaded, the state of
// an ordinary employee whose running pay the intake would leave in the month record, and the rule
// set of the period (or the other one, to show where the two differ).
#include "LohnlaufTestbasis.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/Lohnlaufregeln.h"
#include "payroll/basAbrechnungBerechnen.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basExekution.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

namespace orvtest {

class PeriodenTest : public OrvTest {
protected:
    void TearDown() override
    {
        // Every message of the calculation goes to the window's services, none to a box.
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QLatin1Char('\n')).toStdString();
        OrvTest::TearDown();
    }

    // The law values of the year; a fresh state for the month with the period's rules.
    void jahr(int j, int monat)
    {
        gAbrechnungsjahr = int16_t(j);
        gAbrechnungsmonat = int16_t(monat);
        gBetriebsneugruendung = 0;
        basKrankenkassen::SVWerteLaden();
        basLohnsteuer::LohnsteuerwerteLaden();
        basExekution::ExekutionswerteLaden();
        basDBDZKomSt::DBDZKomStWerteLaden();
        z = LohnlaufZustand{};
        z.mMonat = monat;
        z.mRegeln = Lohnlaufregeln::Fuer(j, monat);
        for (int i = 1; i < 432; ++i)
            if (gBeitragsgruppeMitAV[i]) { z.mBeitragscode = i; break; }
        // an ordinary SV group: no apprentice, bonus or tax-free group
        for (int g = 1; g < 100; ++g)
            if (!basKrankenkassen::IstLehrlingsgruppe(g) && !basKrankenkassen::IstBonusgruppe(g)
                && !basKrankenkassen::IstGruppeOhneLohnsteuer(g)) { gruppe = g; break; }
    }

    // An employee whose running pay the intake left in the month record: SV, tax, levy and MV
    // bases all the gross; employee rate `dn`, employer rate `dg`.
    void laufend(double brutto, double dn, double dg)
    {
        LohnkontoMonat& m = z.Monat();
        m.SVGruppe = gruppe;
        m.Beschaeftigungsart = 1;
        m.Lohnsteuertage = 30;
        m.BruttoLfd = brutto;
        m.BemessungSVlfd = brutto;
        m.BemessungLohnsteuerLfd = brutto;
        m.BemessungDB = m.BemessungDZ = m.BemessungKommunalsteuer = brutto;
        m.Mitarbeitervorsorgebeitrag = brutto;
        z.txtTage = QStringLiteral("30");
        z.mGehaltStamm = brutto;
        z.mNormaleBemessungLohnsteuer = brutto;
        z.mDNSatz = dn;
        z.mDNSatzOhneUmlagen = dn;
        z.mDNSatzSZ = dn;
        z.mDGSatzBasis = dg;
        z.mLohnsteuerAbziehen = 1;
        z.mFirmaDB = z.mDBRechnen = 1;
        z.mFirmaDZ = z.mDZRechnen = 1;
        z.mFirmaKommunalsteuer = z.mKommunalsteuerRechnen = 1;
        z.mBundesland = 1;
        z.mUZAnspruch = 1;
        z.mWRAnspruch = 1;
    }

    LohnlaufZustand z;
    TestDienste d;
    int gruppe = 1;
};

} // namespace orvtest
