/*
 * Builds the two rule sets of the wage run once at start-up and hands out the one that governs a
 * given month.
 */
#include "payroll/Lohnlaufregeln.h"

namespace {

// Starts from the member defaults, which are the later rules, and flips each rule that differs; a
// new member not set here has the same value in both periods.
Lohnlaufregeln AltRegeln()
{
    Lohnlaufregeln r;
    r.ALVMinderung = false;
    r.VerlaengerungstageTag31Abziehen = false;
    r.FreigrenzeNurOhneVorbezuege = true;
    r.ExekutionFreibetragRunden = false;
    r.ExekutionVomGerundetenNetto = false;
    r.SZBruttoMitUEAnteil = false;
    r.SZBasisStammImAustrittsmonat = false;
    r.DurchschnittOhneMonateMitVorjahr = false;
    r.Satz17ProzentRunden = false;
    r.SchlechtwetterSZNichtFuerLehrlinge = false;
    r.AufrollungNeuberechnung2009 = false;
    r.AufrollungSummenzeile = false;
    r.AufrollmarkeCentAbrunden = true;
    // The run window and the employee load.
    r.ALVRueckverrechnungIm2007 = true;
    r.SZArt12und13NurOhneAnspruch = false;
    r.AufrollungGesperrtBeiFestemSatz = false;
    r.AufrollungGesperrtArten12bis15 = false;
    r.GruppenwechselHinweisOhneOktober2002 = true;
    // Entry pages of the run window.
    r.SummeLeerzeichenVorne = false;
    // The pay slip and the store of the run.
    r.ZettelSVlfdKurzMitN25 = false;
    r.ZettelAnspruchVonBis = false;
    r.ProbeabrechnungMitVariante2Speicherbar = false;
    r.ZettelBonusgruppeOhneAltersvariante = false;
    return r;
}

} // namespace

const Lohnlaufregeln Lohnlaufregeln::Bis062008 = AltRegeln();
const Lohnlaufregeln Lohnlaufregeln::Ab072008 = Lohnlaufregeln{};

const Lohnlaufregeln& Lohnlaufregeln::Fuer(int jahr, int monat)
{
    // The month counts only in 2008: 6/2008 gives Bis062008, 7/2008 and 1/2009 give Ab072008. The
    // reference is to a static object, so a caller may keep it.
    return (jahr < 2008 || (jahr == 2008 && monat <= 6)) ? Bis062008 : Ab072008;
}
