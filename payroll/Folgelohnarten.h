#pragma once
// The rate of a pay type that follows other pay types (its follow-up definition in the pay-type
// catalogue): the amounts of the listed pay types over the months before the month being
// settled, averaged by the kind of each, reaching into the previous year when the window of
// months begins there. The employee load proposes the rates of the paid absences and of the
// proposed pay-type lines with it; it reads the state and changes nothing.
#include <QString>

class LohnlaufZustand;

namespace Folgelohnarten {

// The follow-up text: "numbers#kinds#percentages#months#per hour#", e.g. "606162#WWA#++#6#0#".
// Kinds: "W" the average over the months in which the pay type occurs, "R" the same only when it
// occurs in at least half of the counted months, "A" the average over all counted months (at most
// the number of months), "P" a fixed amount for pay types 60 (the salary), 63 (a percentage of the
// health-insurance wage) and 64 (a percentage of the hourly basis), "L" nothing. With "1" in the
// last part the averages are divided by the monthly hours.
//
// Reads of z: mMonat, mGehaltStamm, mStundensatz, mStundenMonatlich, mKVLohn and the months of the
// year and the previous year (mLohnartBetrag, mGrundbezugMonat, mMehrarbeitMonat,
// mUeberstundenMonat and their ...Vorjahr twins). Without an hourly rate and without monthly hours
// the hourly basis is 0: pay type 64 of kind "P" then adds nothing, every other one its share.
double FolgelohnartSatzErmitteln(const QString& folgelohnartentext, const LohnlaufZustand& z);

} // namespace Folgelohnarten
