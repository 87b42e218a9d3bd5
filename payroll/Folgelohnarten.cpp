/*
 * Takes a follow-up text apart and works out one rate from amounts already held in the run state.
 * The text yields the pay types with their kinds, a percentage and the number of months to look
 * back. Each listed pay type then gathers its own sum over those months, is averaged by its kind
 * and is added to the result. The helpers choose between the arrays of the current and the
 * previous year, so the main loop treats both alike.
 */
#include "payroll/Folgelohnarten.h"

#include "Grundlagen/basLohn.h"
#include "payroll/LohnlaufZustand.h"
#include "platform/vb.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

namespace Folgelohnarten {

namespace {

struct Monat {
    int monat;
    bool vorjahr;
};

// The month's base pay, Mehrarbeit, overtime and amount of pay type p in the year it belongs to.
double grundbezug(const LohnlaufZustand& z, const Monat& m)
{
    return m.vorjahr ? z.mGrundbezugVorjahr[size_t(m.monat)] : z.mGrundbezugMonat[size_t(m.monat)];
}
double lohnartBetrag(const LohnlaufZustand& z, const Monat& m, int p)
{
    return m.vorjahr ? z.mLohnartBetragVorjahr[size_t(m.monat)][size_t(p)] : z.mLohnartBetrag[size_t(m.monat)][size_t(p)];
}
double betrag(const LohnlaufZustand& z, const Monat& m, int p)
{
    // Pay types 60 to 62 have arrays of their own, while 63 to 69 give 0 here, so an averaging
    // kind on one of those adds nothing.
    switch (p) {
    case 60: return grundbezug(z, m);
    case 61: return m.vorjahr ? z.mMehrarbeitVorjahr[size_t(m.monat)] : z.mMehrarbeitMonat[size_t(m.monat)];
    case 62: return m.vorjahr ? z.mUeberstundenVorjahr[size_t(m.monat)] : z.mUeberstundenMonat[size_t(m.monat)];
    default: return p >= 63 && p <= 69 ? 0.0 : lohnartBetrag(z, m, p);
    }
}

// A month counts when it has base pay or holiday, accident or sick pay (as a whole number).
bool gezaehlt(const LohnlaufZustand& z, const Monat& m)
{
    if (grundbezug(z, m) > 0)
        return true;
    // Unlike base pay, which must be positive, these amounts count with either sign as long as
    // they do not round to 0.
    for (int p : {73, 71, 70})
        if (vb::RundenGerade(lohnartBetrag(z, m, p)) != 0)
            return true;
    return false;
}

} // namespace

double FolgelohnartSatzErmitteln(const QString& folgelohnartentext, const LohnlaufZustand& z)
{
    // The hourly basis.
    double h = z.mStundensatz;
    if (h == 0)
        h = z.mStundenMonatlich != 0 ? basLohn::Runden(z.mGehaltStamm / z.mStundenMonatlich) : 0.0;

    QStringList teile = folgelohnartentext.split(u'#');
    // A short text is padded so that the parts can be read by index below; a missing part acts as
    // an empty one.
    while (teile.size() < 5)
        teile.append(QString());

    // The percentage of the first listed pay type (an item of kind "P"), times 100 in the text.
    QString prozente = teile[2];
    if (prozente.startsWith(u'+'))
        prozente.clear();
    double prozent = 0;
    // The closing separator is cut off, so "5000+" gives 5000 and then 50; a single character
    // leaves the percentage at 0.
    if (prozente.size() > 1) {
        prozente.chop(1);
        prozent = vb::Val(prozente) / 100;
    }

    const int n = int(vb::Val(teile[3]));
    const double d = teile[4] == QLatin1String("1") ? z.mStundenMonatlich : 0.0;

    // The months before the month being settled: those of the payroll year first.
    std::vector<Monat> monate;
    const int letzter = z.mMonat - 1;
    const int erster = z.mMonat - n;
    if (erster >= 1) {
        for (int m = erster; m <= letzter; ++m)
            monate.push_back({m, false});
    } else {
        // Settling month 3 with n = 6 gives erster = -3: months 1 and 2 of this year, then 9 to 12
        // of the previous one. The bound of 1 ends a longer window at the previous January.
        for (int m = 1; m <= letzter; ++m)
            monate.push_back({m, false});
        for (int m = std::max(erster + 12, 1); m <= 12; ++m)
            monate.push_back({m, true});
    }

    // The kind of each listed pay type.
    std::array<QChar, 74> art{};
    const QString& nummern = teile[0];
    const QString& arten = teile[1];
    // Numbers take two characters and kinds one. A number listed twice keeps its last kind; one
    // without a kind stays null and is skipped below.
    for (qsizetype i = 0, k = 0; i < nummern.size(); i += 2, ++k) {
        const int p = int(vb::Val(nummern.mid(i, 2)));
        if (p >= 1 && p <= 73)
            art[size_t(p)] = k < arten.size() ? arten[k] : QChar();
    }

    double ergebnis = 0;
    for (int p = 1; p <= 73; ++p) {
        const QChar a = art[size_t(p)];
        if (a.isNull())
            continue;
        double q = 0;
        int vorkommen = 0;
        int gezaehlteMonate = 0;
        if (a == u'L' || a == u'P') {
            if (p == 60)
                q = z.mGehaltStamm;
            else if (p == 63)
                q = basLohn::Runden(prozent * z.mKVLohn / 100);
            else if (p == 64)
                q = basLohn::Runden(h * prozent / 100);
        } else {
            for (const Monat& m : monate) {
                if (gezaehlt(z, m))
                    ++gezaehlteMonate;
                const double b = betrag(z, m, p);
                if (b > 0) {
                    q += b;
                    ++vorkommen;
                }
            }
        }
        if (q == 0)
            continue;
        // At least 1, so that the divisor and the half test also work when no month counts.
        const int c = std::max(std::min(gezaehlteMonate, n), 1);
        if (a == u'A') {
            if (c > 1)
                q /= c;
        } else if (a == u'R') {
            // With 6 counted months, 2 occurrences are too few (4 < 6), while 3 are enough and the
            // sum is divided by 3.
            if (vorkommen * 2 < c)
                continue;
            if (vorkommen > 1)
                q /= vorkommen;
        } else if (a == u'W') {
            if (vorkommen > 1)
                q /= vorkommen;
        } else if (a == u'P') {
            // Fixed amounts go in as they are, without the division by the monthly hours.
            ergebnis += q;
            continue;
        } else {
            continue;
        }
        if (d > 0)
            q /= d;
        ergebnis += basLohn::Runden(q);
    }
    return ergebnis;
}

} // namespace Folgelohnarten
