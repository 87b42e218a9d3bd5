#pragma once
// A payroll run without a window and without a folder: the state object, a small pay-type
// catalogue and firm table of its own, and the statutory values a test names itself.
#include "OrvTest.h"

#include "app/Grundlagen/basKontext.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

#include <map>

namespace orvtest {

struct TestLohnart {
    int gruppe = 0;
    bool sv = false, lst = false, db = false, dz = false, kst = false, sz = false;
};

class TestOrdnerwerte : public LohnlaufOrdnerwerte {
public:
    std::map<int, TestLohnart> lohnarten;
    QString firmenEinstellungen;
    double grenzbeitragAngestellte = 0;
    double grenzbeitragArbeiter = 0;
    double bru = 0;
    int gemeindeLehrlingeFrei = 1;
    int neugruendung = 0;

    int LohnartGruppe(int n) const override { return art(n).gruppe; }
    bool LohnartSV(int n) const override { return art(n).sv; }
    bool LohnartLohnsteuer(int n) const override { return art(n).lst; }
    bool LohnartDB(int n) const override { return art(n).db; }
    bool LohnartDZ(int n) const override { return art(n).dz; }
    bool LohnartKommunalsteuer(int n) const override { return art(n).kst; }
    bool LohnartSZ(int n) const override { return art(n).sz; }
    QString FirmenEinstellungen(int) const override { return firmenEinstellungen; }
    double FirmaGrenzbeitragAngestellte(int) const override { return grenzbeitragAngestellte; }
    double FirmaGrenzbeitragArbeiter(int) const override { return grenzbeitragArbeiter; }
    double FirmaBRU(int) const override { return bru; }
    int GemeindeLehrlingeFrei(int) const override { return gemeindeLehrlingeFrei; }
    int Betriebsneugruendung() const override { return neugruendung; }

private:
    TestLohnart art(int n) const
    {
        auto it = lohnarten.find(n);
        return it == lohnarten.end() ? TestLohnart{} : it->second;
    }
};

// Worker group 1 and salaried group 2; an employee of the salaried group in the given month.
class LohnlaufTest : public OrvTest {
protected:
    static constexpr int kArbeiter = 1;
    static constexpr int kAngestellter = 2;

    void SetUp() override
    {
        OrvTest::SetUp();
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
        basLohnsteuer::gLohnsteuerwerte = {};
        basKrankenkassen::gSVWerte = {};
        gSVGruppeArt[kArbeiter] = 1;
        gSVGruppeArt[kAngestellter] = 100;
        gUeberstundenFreiAnzahl = 10;
        gUeberstundenzuschlagFreiMax = 86;
        gFreibetragZulagen = {360, 540};
        z = std::make_unique<LohnlaufZustand>();
        z->ordnerwerte = &ordner;
        z->mMonat = 3;
        z->mSVGruppe = kAngestellter;
        z->Monat().SVGruppe = kAngestellter;
        z->mKommunalsteuerRechnen = z->mDBRechnen = z->mDZRechnen = 1;
    }

    void TearDown() override
    {
        basLohnsteuer::gLohnsteuerwerte = {};
        basKrankenkassen::gSVWerte = {};
        OrvTest::TearDown();
    }

    LohnkontoMonat& monat() { return z->Monat(); }

    TestOrdnerwerte ordner;
    std::unique_ptr<LohnlaufZustand> z;
};

} // namespace orvtest
