/*
 * Keeps one settable date-time that Jetzt and Heute return while it is valid, else the clock's.
 */
#include "platform/Heute.h"

namespace vb {
namespace {
QDateTime& fest()
{
    static QDateTime t;
    return t;
}
} // namespace

QDateTime Jetzt() { return fest().isValid() ? fest() : QDateTime::currentDateTime(); }
QDate Heute() { return Jetzt().date(); }
void HeuteFestlegen(const QDateTime& jetzt) { fest() = jetzt; }
} // namespace vb
