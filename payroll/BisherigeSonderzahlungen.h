#pragma once
// The special payments of the year before the month being settled: the year-to-date totals that
// the calculation needs for the sixth, the tax-free amount and the SV ceiling of special payments,
// and the rows of the payroll window's list of earlier special payments (`fgrSZ`).
#include <QStringList>

class LohnlaufZustand;

namespace BisherigeSonderzahlungen {

// The employment kind of a company pensioner: his tax-free amount counts as used up.
inline constexpr int kBetriebspensionist = 22;

// Writes mFreibetragVerbraucht, mSZBemessungVerbraucht, mAbfindungenVerbraucht,
// mZusSechstelVerbraucht and mBisherigeSZ (by kind: UZ, WR, other, Urlaubsablöse, jubilee,
// one-off premium) from the earlier payments outside the account (mVorbezugSZ, mFreibetragVorher,
// mVorbezuegeFreiwilligeAbfindungen) and the month records 1 to mMonat - 1; for a company
// pensioner (`beschaeftigungsart` 22) mFreibetragVorher becomes the whole tax-free amount first.
// Returns the list rows, "03\tUrlaubszuschuss\t1.234,56": per month the kinds paid in their
// order, then the rows of service-invention premiums.
QStringList BisherigeSZAnzeigen(LohnlaufZustand& z, int beschaeftigungsart);
// The same with the employment kind of employee z.mDNNummer from the employee index.
QStringList BisherigeSZAnzeigen(LohnlaufZustand& z);

} // namespace BisherigeSonderzahlungen
