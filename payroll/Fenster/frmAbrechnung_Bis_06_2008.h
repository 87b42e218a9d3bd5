#pragma once
// The payroll run window "Lohn-/Gehaltsabrechnung" for periods up to June 2008. It is the run
// window of the later periods (frmAbrechnung: the same pages, pick list, keys, reset, load and
// calculation) opened with the rule set of the old period, Lohnlaufregeln::Bis062008. Where the
// two windows part (the trial run without special variant, the unemployment-insurance refund of
// 2007, the special payments of employment kinds 12 and 13, the load's roll-up frame), the shared
// code asks that rule set; this class only names the window and hands the rule set in.
#include "payroll/Fenster/frmAbrechnung.h"

class frmAbrechnung_Bis_06_2008 : public frmAbrechnung {
    Q_OBJECT
public:
    explicit frmAbrechnung_Bis_06_2008(Dienste dienste = {}, QWidget* eltern = nullptr);
};
