/*
 * Hands the old rule set to the protected base constructor, then sets the window's own object
 * name.
 */
#include "payroll/Fenster/frmAbrechnung_Bis_06_2008.h"

#include "payroll/Lohnlaufregeln.h"

frmAbrechnung_Bis_06_2008::frmAbrechnung_Bis_06_2008(Dienste dienste, QWidget* eltern)
    : frmAbrechnung(std::move(dienste), Lohnlaufregeln::Bis062008, eltern)
{
    setObjectName(QStringLiteral("frmAbrechnung_Bis_06_2008"));
}
