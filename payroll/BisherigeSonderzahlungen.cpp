/*
 * Adds up the year's earlier special payments into the run state and builds the matching list rows
 * on the way. The totals start from payments outside the account and then grow month by month from
 * the loaded month records, so mMonat and mLohnkonto must be set before the call. Each call resets
 * its totals first and can be repeated without double counting.
 */
#include "payroll/BisherigeSonderzahlungen.h"

#include "accounts/LohnkontoMonat.h"
#include "Grundlagen/basLohn.h"
#include "masterdata/basStammdaten.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

#include <algorithm>

namespace BisherigeSonderzahlungen {

namespace {

// betrag is a copy, so the rounding in BetragFormatieren does not reach the month record.
QString Zeile(int monat, const char* art, double betrag)
{
    return QStringLiteral("%1\t%2\t%3")
        .arg(monat, 2, 10, QLatin1Char('0'))
        .arg(QString::fromUtf8(art), basLohn::BetragFormatieren(betrag));
}

} // namespace

QStringList BisherigeSZAnzeigen(LohnlaufZustand& z, int beschaeftigungsart)
{
    if (beschaeftigungsart == kBetriebspensionist)
        z.mFreibetragVorher = gFreibetragSonstigeBezuege;

    z.mFreibetragVerbraucht = z.mFreibetragVorher;
    z.mSZBemessungVerbraucht = 0;
    z.mAbfindungenVerbraucht = z.mVorbezuegeFreiwilligeAbfindungen;
    z.mZusSechstelVerbraucht = 0;
    z.mBisherigeSZ = {};

    if (z.mVorbezugSZ > 0) {
        // With no tax-free amount entered, the used part is derived from the payment: against a
        // limit of 620, a payment of 500 counts as 500 and one of 900 as 620.
        z.mFreibetragVerbraucht = z.mFreibetragVorher > 0
                                      ? z.mFreibetragVorher
                                      : std::min(z.mVorbezugSZ, double(gFreibetragSonstigeBezuege));
        z.mSZBemessungVerbraucht = std::min(z.mVorbezugSZ, 60 * double(gHoechstbeitragsgrundlageTag));
    }

    QStringList zeilen;
    // January gives 0, so neither loop runs and the opening values stand.
    const int bisMonat = std::clamp(z.mMonat - 1, 0, 12);
    for (int m = 1; m <= bisMonat; ++m) {
        const LohnkontoMonat& k = z.mLohnkonto[m];
        // Added ahead of the skip below, so an insolvency share counts even in a month without
        // other special payments.
        z.mBisherigeSZ[0] += k.ZusatzBetrag[lohnkonto::SZAnteilInsolvenz];
        if (k.normaleSZBrutto == 0 && k.ZusatzBetrag[lohnkonto::SZAuslandstaetigkeit] == 0)
            continue;
        z.mFreibetragVerbraucht += k.Freibetrag;
        z.mSZBemessungVerbraucht += k.BemessungSVSZ;
        z.mAbfindungenVerbraucht += k.FreiwilligeAbfindungenBenutzt;
        z.mZusSechstelVerbraucht += k.zusSechstelBenutzt;

        // The order of this table fixes the index into mBisherigeSZ: UZ goes to 0, WR to 1, the
        // one-off premium to 5.
        const struct {
            double betrag;
            const char* art;
        } arten[] = {
            {k.UZ, "Urlaubszuschuss"},
            {k.WR, "Weihnachtsremuneration"},
            {k.sonstigeSZ, "sonstige Sonderzahlung"},
            {k.Urlaubsabloese, "Urlaubsablöse"},
            {k.Jubilaeumsgeld, "Jubiläumsgeld"},
            {k.einmaligePraemie, "einmalige Prämie"},
        };
        for (int i = 0; i < 6; ++i) {
            if (arten[i].betrag == 0)
                continue;
            z.mBisherigeSZ[i] += arten[i].betrag;
            zeilen << Zeile(m, arten[i].art, arten[i].betrag);
        }
    }
    // The invention premiums are taxed apart (the additional sixth) and form no total here.
    for (int m = 1; m <= bisMonat; ++m)
        if (z.mLohnkonto[m].Diensterfindung != 0)
            zeilen << Zeile(m, "Diensterfindung", z.mLohnkonto[m].Diensterfindung);
    return zeilen;
}

QStringList BisherigeSZAnzeigen(LohnlaufZustand& z)
{
    const int nr = z.mDNNummer;
    const int art = nr >= 0 && size_t(nr) < gDNBeschaeftigungsart.size() ? gDNBeschaeftigungsart[size_t(nr)] : 0;
    return BisherigeSZAnzeigen(z, art);
}

} // namespace BisherigeSonderzahlungen
