#pragma once
// The employee load as the payroll run window runs it: the load's phases on the window's state,
// the controls that are no fields of the state reached by their names, and the pages filled from
// the state at the end. The start registers Laden as the window's load
// (frmAbrechnung::DienstnehmerLadenSetzen); tests do the same.
#include "payroll/basLohnsteuerAufrollung.h"

class frmAbrechnung;

struct AbrechnungsfensterLaden {
    // Loads employee f.z.mDNNummer into the window (its message boxes for refusals, the
    // already-settled question and the warnings; a database error is told once).
    static void Laden(frmAbrechnung& f);
    // The re-roll of the year into fgrAufrollung (months 1 to 12, then the sum row) and its label.
    static void AufrollungZeigen(frmAbrechnung& f, const basLohnsteuerAufrollung::Aufrollgitter& g);
};
