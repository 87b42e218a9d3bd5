/*
 * Sets the object name and both OrvDrucker options at construction.
 */
#include "print/Drucker.h"

Drucker::Drucker(QWidget* eltern) : OrvDrucker(eltern)
{
    setObjectName(QStringLiteral("dru"));
    setMesswerteImSpeicher(true);
    setDruckerproblemFragen(true);
}
