/*
 * Gives the payroll run a display without a window: the overrides of LohnlaufAnzeige drop their
 * arguments, so a load can call them in any order and nothing is kept between calls. Only Meldung
 * hands something back, an answer worked out from the style alone by vb::MsgBoxStandardantwort, so
 * a load that asks never waits for a user.
 */
#pragma once
// The payroll window as a benchmark's load sees it: shows nothing and answers every question with
// its default button.
#include "payroll/DienstnehmerLaden.h"
#include "platform/MsgBox.h"

namespace bench {

class StilleAnzeige : public LohnlaufAnzeige {
public:
    int Meldung(const QString&, int stil) override { return vb::MsgBoxStandardantwort(stil); }
    void DNListeFreigeben(bool) override {}
    void ZunameFreigeben(bool) override {}
    void ZunameSetzen(const QString&) override {}
    void ZunameFokus() override {}
    void AlleDNSetzen(const QString&) override {}
    void MonatsmenueFreigeben(bool) override {}
    void DruckseiteFreigeben(bool) override {}
    void MonatAnzeigen(const QString&, const QString&) override {}
    void LoeschenFreigeben(bool) override {}
    void AufrollungZeigen(const basLohnsteuerAufrollung::Aufrollgitter&) override {}
    void AufrollgruendeZeigen(const basLohnsteuerAufrollung::Aufrollgruende&) override {}
    void NurSZFreigeben(bool) override {}
    void KostenstellenZeigen(const Kostenstellen::Raster&) override {}
    void Par3Abs15Sperren() override {}
    void MitteilenSetzen(bool, bool) override {}
};

} // namespace bench
