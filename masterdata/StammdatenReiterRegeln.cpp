/*
 * Works out proposals and checks for the employee window's tabs from plain arguments, with no
 * window and no state of its own. The only globals it names are the firm arrays, which are read
 * through one range-checked helper. Amounts count as equal within half a cent, so limits, commuter
 * amounts and overtime parts match although they are floating-point values. For an apprenticeship
 * the steps build on each other: the payroll month picks a variant, and the variant picks the part
 * of a schedule cell that is turned into dated periods.
 */
#include "masterdata/StammdatenReiterRegeln.h"

#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "platform/vb.h"

#include <QStringList>
#include <cmath>

namespace StammdatenReiterRegeln {

namespace {

// Half a cent either way counts as equal: 20.004 matches 20.00, 20.01 does not. A plain == would
// fail on sums such as 0.1 + 0.2 against 0.3.
bool gleich(double a, double b) { return std::fabs(a - b) < 0.005; }

// A firm index outside 0 to kFirmenzeilen - 1 yields 0, which the callers' results already cover:
// BasisVorschlag skips a divisor of 0, and a union limit of 0 means none.
double firmenwert(const Firmenarray<double>& werte, int betrieb)
{
    return betrieb >= 0 && betrieb < kFirmenzeilen ? werte[size_t(betrieb)] : 0.0;
}

} // namespace

double BasisVorschlag(double gehalt, double stundensatz, double teiler)
{
    double basis = 0;
    // The test on the divisor also prevents a division by zero. A salary of 2000 with divisor 160
    // proposes 12.50; an hourly rate of 13 then replaces it.
    if (gehalt > 0 && teiler > 0)
        basis = gehalt / teiler;
    if (stundensatz > 0)
        basis = stundensatz;
    return basLohn::Runden(basis);
}

double Teiler(int betrieb, bool angestellter, bool mehrarbeit)
{
    if (mehrarbeit)
        return firmenwert(gFirmaTeilerMehrarbeit, betrieb);
    return firmenwert(angestellter ? gFirmaTeilerUebStAngestellte : gFirmaTeilerUebStArbeiter, betrieb);
}

bool SonstigeUeberstundenAufgeteilt(double betrag, double steuerfrei, double steuerpflichtig)
{
    // The sum is rounded before the comparison: 33.333 + 66.666 = 99.999 becomes 100.00 and
    // matches 100.
    return gleich(betrag, basLohn::Runden(steuerfrei + steuerpflichtig));
}

double Gewerkschaftsgrenze(int betrieb, bool angestellter)
{
    return firmenwert(angestellter ? gFirmaGrenzbeitragAngestellte : gFirmaGrenzbeitragArbeiter, betrieb);
}

bool GewerkschaftUeberGrenze(double betrag, double grenze)
{
    // The last test keeps float noise from counting as an excess: with a limit of 20, 20.004 is
    // still within it and 20.01 is over.
    return grenze != 0 && betrag > grenze && !gleich(betrag, grenze);
}

int PendlerZeile(double betrag, const std::array<double, 8>& pauschalen)
{
    // Rows count from 1 and the array from 0, so row r reads index r - 1. If two entries hold the
    // same amount, the lower row wins.
    for (int r = 1; r <= 8; ++r)
        if (gleich(pauschalen[size_t(r - 1)], betrag))
            return r;
    return 1;
}

bool PendlerbetragZulaessig(double betrag, const std::array<double, 8>& pauschalen)
{
    if (gleich(betrag, 0))
        return true;
    // Starts at index 1 because index 0 stands for no allowance; an amount of 0 has already passed
    // above.
    for (int i = 1; i <= 7; ++i)
        if (gleich(pauschalen[size_t(i)], betrag))
            return true;
    return false;
}

bool DatumImFenster(const QDate& datum, Jahresfenster fenster, int abrechnungsjahr, int programmjahr)
{
    if (!datum.isValid())
        return true;
    // Both bounds are inclusive and only the year counts. With payroll year 2024, window A runs
    // from 2021 to 2025, so 31.12.2025 passes and 01.01.2026 fails. The program year matters only
    // for window C.
    int von = 0, bis = 0;
    switch (fenster) {
    case Jahresfenster::A: von = abrechnungsjahr - 3; bis = abrechnungsjahr + 1; break;
    case Jahresfenster::B: von = abrechnungsjahr - 1; bis = abrechnungsjahr + 1; break;
    case Jahresfenster::C: von = abrechnungsjahr - 1; bis = programmjahr + 1; break;
    case Jahresfenster::Einbehalt: von = 2000; bis = abrechnungsjahr + 10; break;
    case Jahresfenster::Pendler: von = 2000; bis = abrechnungsjahr + 1; break;
    case Jahresfenster::Lehrzeitende: von = abrechnungsjahr - 6; bis = abrechnungsjahr + 4; break;
    }
    return datum.year() >= von && datum.year() <= bis;
}

bool MalusJahrZulaessig(int jahr, int abrechnungsjahr)
{
    return jahr <= 0 || (jahr >= 2000 && jahr <= abrechnungsjahr);
}

QString KontonummerAuffuellen(const QString& kontonummer)
{
    if (vb::Val(kontonummer) <= 0)
        return kontonummer;
    // Ten zeros are enough, since a text with a value above 0 has at least one character: "12345"
    // becomes 15 characters, of which the last 11 are "00000012345".
    return (QStringLiteral("0000000000") + kontonummer).right(11);
}

QString VersNrMitversicherter(const QString& versicherungsnummer)
{
    if (versicherungsnummer.size() == 6)
        return QStringLiteral("0000") + versicherungsnummer;
    return versicherungsnummer;
}

bool VersNrLaengeZulaessig(const QString& versicherungsnummer)
{
    const auto n = versicherungsnummer.size();
    return n == 0 || n == 6 || n == 10;
}

int Lehrmonate(const QDate& eintritt, const QDate& ende)
{
    // The + 1 counts the entry month itself: September 2021 to August 2024 differ by 35 and give
    // 36.
    return int(vb::DateDiff(QStringLiteral("m"), eintritt, ende)) + 1;
}

// The options rise in half-year steps and each limit belongs to the longer one: 35 months give 2,
// 36 give 3. Anything below 30, however short, gives 1.
int LehrzeitDauer(int monate)
{
    if (monate < 30)
        return 1;
    if (monate < 36)
        return 2;
    if (monate < 42)
        return 3;
    if (monate < 48)
        return 4;
    return 5;
}

int LehrlingsVariante(int abrechnungsjahr, int abrechnungsmonat)
{
    return abrechnungsjahr > 2002 || (abrechnungsjahr == 2002 && abrechnungsmonat > 9) ? 1 : 0;
}

LehrlingsPlanZelle LehrlingsPlan(int beschaeftigungsart, int svGruppe, bool hilfsarbeiterlohn)
{
    // Kind 7 is tested before the SV group, so such an employee gets plan C even in group 30.
    if (beschaeftigungsart == 7)
        return {'C', hilfsarbeiterlohn ? 1 : 0};
    if (svGruppe == 30)
        return {'B', 0};
    return {'A', hilfsarbeiterlohn ? 1 : 0};
}

// Works backwards from the end, so the cell lists the last period first. "12*5+24*3" with end
// 31.08.2024 gives group 5 from 01.09.2023 to 31.08.2024 and before it group 3 from 01.09.2021 to
// 31.08.2023. An invalid end date or a variant the cell lacks gives an empty list.
std::vector<LehrlingsZeitraum> LehrlingsZeitraeume(const QDate& ende, const QString& zelle, int variante)
{
    std::vector<LehrlingsZeitraum> z;
    if (!ende.isValid())
        return z;
    const QStringList varianten = zelle.split(QLatin1Char('#'));
    if (variante < 0 || variante >= varianten.size())
        return z;
    const QStringList posten = varianten[variante].split(QLatin1Char('+'));
    const bool monatsende = ende.day() == ende.daysInMonth();
    int summe = 0;
    QDate vorigerBeginn;
    for (int j = 0; j < 5 && j < posten.size(); ++j) {
        const QStringList teile = posten[j].split(QLatin1Char('*'));
        const int monate = int(vb::Val(teile.value(0)));
        // An entry without months is skipped, yet it still uses up one of the five places the loop
        // looks at.
        if (monate == 0)
            continue;
        const int gruppe = int(vb::Val(teile.value(1)));
        const QDate bis = vorigerBeginn.isValid() ? vorigerBeginn.addDays(-1) : ende;
        // Months are summed and taken off the original end each time, not off the previous start,
        // so a day shortened in a short month is not carried into earlier periods.
        summe += monate;
        QDate b = vb::DateAdd(QStringLiteral("m"), -summe, ende);
        // Month lengths differ: 12 months before 28.02.2025 is 28.02.2024, which is moved to the
        // 29th so that the period starts on 01.03.2024.
        if (monatsende)
            b = QDate(b.year(), b.month(), b.daysInMonth());
        const QDate von = b.addDays(1);
        z.insert(z.begin(), LehrlingsZeitraum{gruppe, von, bis});
        vorigerBeginn = von;
    }
    return z;
}

QString LehrlingsDatum(const QDate& datum)
{
    const int jj = datum.year() % 100;
    return datum.toString(QStringLiteral("dd.MM.")) + (jj > 90 ? QStringLiteral("19") : QStringLiteral("20"))
           + QStringLiteral("%1").arg(jj, 2, 10, QLatin1Char('0'));
}

} // namespace StammdatenReiterRegeln

namespace StammdatenReiterRegeln {

std::vector<KrankenkasseDesBetriebs> KrankenkassenDesBetriebs(const QString& liste, int betrieb)
{
    std::vector<KrankenkasseDesBetriebs> k;
    const QStringList saetze = vb::Split(liste, QStringLiteral("#"));
    for (const QString& satz : saetze) {
        const QStringList felder = vb::Split(satz, QStringLiteral("*"));
        // The size test comes first because the later ones index the fields. A record without a
        // fund number is dropped, one with an empty account number is kept.
        if (felder.size() < 3 || int(vb::Val(felder[0])) != betrieb || felder[1].isEmpty())
            continue;
        k.push_back({felder[1], felder[2]});
    }
    return k;
}

} // namespace StammdatenReiterRegeln
