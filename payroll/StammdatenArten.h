#pragma once
// The employment kinds of the employee window as the statutory values of the payroll year give
// them: validity, designation by sex, presets of the social-insurance boxes, group number.
#include <QString>

namespace StammdatenArten {

// A kind 1 to gSVGruppenAnzahl with a grid line of its own.
bool Gueltig(int art);
// The first 17 characters of the kind's designation, female or male.
QString Bezeichnung(int art, bool weiblich);
// The presets of chkSV(0) to chkSV(5): six characters "0"/"1".
QString Vorgaben(int art);
// The social-insurance group number (0: no social insurance).
int Gruppe(int art);

} // namespace StammdatenArten
