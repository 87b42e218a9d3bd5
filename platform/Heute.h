#pragma once
// "Today" and "now" of the program. Tests fix them so that results do not depend on the day
// the suite runs.
#include <QDate>
#include <QDateTime>

namespace vb {
QDate Heute();                 // the BASIC runtime's Date
QDateTime Jetzt();             // the BASIC runtime's Now
void HeuteFestlegen(const QDateTime& jetzt);  // a null value returns to the clock
} // namespace vb
