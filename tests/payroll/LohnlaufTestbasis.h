#pragma once
// A payroll run without a window and without a folder: the state object, a small pay-type
// catalogue and firm table of its own, the statutory values a test names itself, and a stand-in
// for the payroll window's services that records the run's messages.
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "payroll/AbrechnungDienste.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "payroll/basLohnzeilen.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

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

// The payroll window as the calculation sees it. Every message of the run is recorded with its
// style and answered from a script (the default button when the script is empty); the other
// services are counted. With a state, the intake is the real one on that state; without, the
// intake takes nothing and the test puts the running bases into the month record itself.
class TestDienste : public AbrechnungDienste {
public:
    explicit TestDienste(LohnlaufZustand* zustand = nullptr) : zustand(zustand) {}

    LohnlaufZustand* zustand;
    std::vector<vb::MsgBoxAufruf> meldungen;
    std::deque<int> antworten;                 // queued answers, in order
    int eingaben = 0, uzwr = 0, drucken = 0, speichern = 0, zuruecksetzen = 0;
    int art = 2;                               // the employment kind of the employee index
    std::function<void()> inDerUebernahme;     // runs at the start of the intake (may throw)

    int Meldung(const QString& text, int stil) override
    {
        meldungen.push_back({text, stil, QString()});
        if (antworten.empty())
            return vb::MsgBoxStandardantwort(stil);
        const int antwort = antworten.front();
        antworten.pop_front();
        return antwort;
    }
    bool EingabenUebernehmen() override
    {
        ++eingaben;
        if (inDerUebernahme)
            inDerUebernahme();
        return zustand == nullptr || basLohnzeilen::EingabenUebernehmen(*zustand, *this);
    }
    void UZWRAutomatischAbrechnen() override { ++uzwr; }
    void AbrechnungDrucken(int) override { ++drucken; }
    void AbrechnungSpeichern() override { ++speichern; }
    void FormularZuruecksetzen() override { ++zuruecksetzen; }
    int DNBeschaeftigungsart(int) const override { return art; }

    // Any recorded message containing the text.
    bool enthaelt(const QString& teil) const
    {
        for (const auto& m : meldungen)
            if (m.text.contains(teil))
                return true;
        return false;
    }
};

// Two states equal in every field. A difference names the parts that differ, never as a dump.
inline ::testing::AssertionResult GleicherZustand(const LohnlaufZustand& ist, const LohnlaufZustand& soll)
{
    if (ist == soll)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult r = ::testing::AssertionFailure();
    r << "the state differs in:";
    if (!(ist.Eingaben() == soll.Eingaben()))
        r << " the window's fields;";
    if (!(ist.Stammwerte() == soll.Stammwerte()))
        r << " what the load brings" << (ist.Monat() == soll.Monat() ? ";" : " (the month record);");
    if (!(ist.Ergebnisse() == soll.Ergebnisse()))
        r << " the results of the run;";
    return r;
}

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
        dienste.zustand = z.get();
    }

    void TearDown() override
    {
        // The steps of a run speak through the window's services only, never in a message box.
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QLatin1Char('\n')).toStdString();
        basLohnsteuer::gLohnsteuerwerte = {};
        basKrankenkassen::gSVWerte = {};
        OrvTest::TearDown();
    }

    LohnkontoMonat& monat() { return z->Monat(); }

    TestOrdnerwerte ordner;
    std::unique_ptr<LohnlaufZustand> z;
    TestDienste dienste;
};

} // namespace orvtest
