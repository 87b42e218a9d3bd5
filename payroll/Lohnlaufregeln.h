#pragma once
// The few rules in which a payroll month up to June 2008 is computed differently from a month
// from July 2008 on. The month calculation, the pay-line intake, the special payments, the
// contribution rates and the re-roll are one code for every period; where the two periods part,
// that code asks the run's rule set (LohnlaufStammwerte::mRegeln) instead of testing dates.
// Rules that follow the statutory values of a year (tax-free overtime hours, code 406 in 2008,
// the Schilling roundings, the exemption limit up to 2008, the IESG groups before 2003, the bonus
// groups 27/39 from 2008, the employee provision from 2003) stay with those values and are not
// repeated here. docs/Lohnlauf-Perioden.md lists each member with the step it steers.
struct Lohnlaufregeln {
    // The low-income reduction of the unemployment-insurance contribution (running pay and
    // special payments, the N25 fields). Up to 06/2008 there is none.
    bool ALVMinderung = true;

    // SV days after the exit when the compensation ends in the exit month or the next one:
    // from 07/2008 one day less for a 31-day exit month (not when the exit is on the 31st) and
    // one less for an end on the 31st; up to 06/2008 the plain days from the exit to the end.
    bool VerlaengerungstageTag31Abziehen = true;

    // Exemption limit and its phase-in for the special payments: up to 06/2008 only when the
    // employee has no special payments of earlier employers; from 07/2008 that gates only the
    // correction of earlier months.
    bool FreigrenzeNurOhneVorbezuege = false;

    // Garnishment: the seizable rest is the net less the free amount rounded to cents (from
    // 07/2008); up to 06/2008 less the unrounded free amount, the minimum-rest tests compared in
    // single precision.
    bool ExekutionFreibetragRunden = true;

    // Garnishment: the net is rounded down to the rounding step to find the free amount. From
    // 07/2008 the tolerance test and the seizable rest also use the rounded net; up to 06/2008
    // they use the net as given (1,019.99: 236.99 against 1,000: 217.00).
    bool ExekutionVomGerundetenNetto = true;

    // Gross of the month's special payments as the automatic holiday/Christmas bonus leaves it:
    // from 07/2008 with the SZ share of a holiday compensation, up to 06/2008 without it (the
    // month calculation adds it again).
    bool SZBruttoMitUEAnteil = true;

    // Fallback base of the special-payment proposal in a short month: from 07/2008 the
    // master-data pay in the entry month and the exit month, up to 06/2008 in the entry month only.
    bool SZBasisStammImAustrittsmonat = true;

    // Average pay of the special payments without a number of months (the settings' months field
    // 0 or empty): from 07/2008 every full month of this year and of the previous year; up to
    // 06/2008 the full months of this year only.
    bool DurchschnittOhneMonateMitVorjahr = true;

    // Contribution rates: from 07/2008 the rate under the 17 % rule is rounded to cents
    // (18.20 gives 21.29); up to 06/2008 it is kept in single precision (21.294).
    bool Satz17ProzentRunden = true;

    // Contribution rates: the bad-weather employee share of the special-payment rate. From
    // 07/2008 not for apprentice groups; up to 06/2008 for every group liable to it.
    bool SchlechtwetterSZNichtFuerLehrlinge = true;

    // Wage-tax re-roll: the reason "Lohnsteuerneuberechnung nach Steuerreform 2009" exists only
    // from 07/2008 (up to 06/2008 five reasons), and only then the grid has the sum row 13.
    bool AufrollungNeuberechnung2009 = true;
    bool AufrollungSummenzeile = true;

    // Storing: up to 06/2008 the re-roll mark of an earlier month has eight fields and holds the
    // tax change in whole cents rounded down; from 07/2008 the tax change is rounded to cents and
    // the ninth field (the 2009 recalculation box) follows (Aufrollungsvermerk).
    bool AufrollmarkeCentAbrunden = false;

    // ---- The run window and the employee load (frmAbrechnung / frmAbrechnung_Bis_06_2008) ----
    // The frame of the unemployment-insurance refund 2007 (page "&Sonstiges"): from 07/2008 only
    // for special variant "1"; up to 06/2008 also in every month of the year 2007.
    bool ALVRueckverrechnungIm2007 = false;
    // Page "S&Z": the special payments of employment kinds 12 and 13 stay closed only without a
    // holiday-bonus entitlement from 07/2008; up to 06/2008 always.
    bool SZArt12und13NurOhneAnspruch = true;
    // The load's roll-up frame (page "&Lohnst.-Aufr."): from 07/2008 also closed for a fixed
    // wage-tax percentage; up to 06/2008 only in January and by the employment kind.
    bool AufrollungGesperrtBeiFestemSatz = true;
    // Category 3 (position 20 of the settings): from 07/2008 the roll-up frame closes for the
    // employment kinds 12 to 15; up to 06/2008 for 5, 6, 12 and 13.
    bool AufrollungGesperrtArten12bis15 = true;
    // Result page: the reminder of the missing SV base of the group before a change within the
    // month is not shown in October 2002 by the window up to 06/2008 (that month's group changes
    // of apprentices carry no earlier base).
    bool GruppenwechselHinweisOhneOktober2002 = false;
    // ---- Entry pages of the run window (hours, pay-type lines, re-roll frame)
    // The sum texts of the hour lines and the pay-type lines: from 07/2008 one blank before the
    // amount (" 1.764,00"), up to 06/2008 one blank after it ("1.764,00 "). The take-over reads
    // either form as the same amount.
    bool SummeLeerzeichenVorne = true;
    // ---- The pay slip and the store of the run
    // Pay slip: deduction line 4 reads "SV lfd." with the notes of the reduced unemployment
    // insurance (from 07/2008); up to 06/2008 "SV-Beitrag lfd.Bezug" and no reduction notes on the
    // SV lines of running pay and of special payments.
    bool ZettelSVlfdKurzMitN25 = true;
    // Pay slip: the notice and holiday compensations show the claim as begin "-" end and their
    // special-payment share in cells 3 and 5 (from 07/2008); up to 06/2008 "Ende Anspr: " with the
    // end alone and no share cells.
    bool ZettelAnspruchVonBis = true;
    // A trial run (F5) is stored, without the trial mark on the slip, when firm row 1 carries the
    // special variant "2" (from 07/2008); up to 06/2008 a trial run is never stored.
    bool ProbeabrechnungMitVariante2Speicherbar = true;
    // Pay slip: the contribution group of the SV lines. From 07/2008 the actual group the load
    // keeps, but the month record's own group for apprentice and bonus groups; up to 06/2008 always
    // the group by age of the record's group, so a bonus group of an older employee shows its age
    // variant (60 → 360).
    bool ZettelBonusgruppeOhneAltersvariante = true;

    bool operator==(const Lohnlaufregeln&) const = default;

    // The rule set of a month: before July 2008 Bis062008, else Ab072008.
    static const Lohnlaufregeln& Fuer(int jahr, int monat);

    static const Lohnlaufregeln Bis062008;
    static const Lohnlaufregeln Ab072008;
};
