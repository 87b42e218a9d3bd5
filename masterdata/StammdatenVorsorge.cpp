// The provision start proposed by the employee window and the part-time rule.
#include "masterdata/StammdatenVorsorge.h"

#include "platform/vb.h"

namespace StammdatenRegeln {

MVBeginnVorschlag MitarbeitervorsorgeBeginnErmitteln(const MVBeginnEingabe& e)
{
    MVBeginnVorschlag v;
    if (!e.mvPflichtig || e.manuell || e.dvAufrecht)
        return v;
    v.gelaufen = true;
    const QDate& E = e.eintritt;
    if (!E.isValid())
        return v;
    // A start already there is kept when it lies before the entry or later in the entry's month.
    if (e.feld.isValid() && (e.feld < E || (e.feld.month() == E.month() && e.feld.day() > E.day())))
        return v;
    if (E == e.eintrittVorher || E.year() < 2003)
        return v;
    const QDate& A = e.austritt;
    const int jahrA = A.isValid() && A.year() >= 1950 ? A.year() : 0;
    if (jahrA > 0 && jahrA < E.year())
        return v;

    // A recent employment: ended after 2002, less than a year and a day before this entry, and
    // longer than 29 days.
    bool kuerzlich = false;
    int gegangen = 0;
    for (const auto& [von, bis] : e.perioden) {
        if (!bis.isValid())
            break;
        ++gegangen;
        if (bis.year() > 2002 && bis.addDays(366) > E && von.isValid() && von.daysTo(bis) > 29) {
            kuerzlich = true;
            break;
        }
    }
    if (!kuerzlich && jahrA > 0) {
        // No start when the employment ends within its first month.
        const bool gleichesJahr = A.year() == E.year()
                                  && (A.month() == E.month() || (A.month() == E.month() + 1 && A.day() < E.day()));
        const bool naechstesJahr = A.year() == E.year() + 1 && A.month() == 1 && A.day() < E.day();
        if (gleichesJahr || naechstesJahr)
            return v;
    }

    QDate e1 = E;
    if (E.day() == E.daysInMonth() && E.month() != 12)
        e1 = E.addDays(1);
    QDate beginn = kuerzlich ? e1 : e1.addMonths(1);  // addMonths cuts the day to the month's length
    if (gegangen == 0) {
        if (E.month() == 1 && E.day() >= 29)
            beginn = QDate(E.year(), 3, 1);
        else if (E.month() == 2 && E.day() == E.daysInMonth())
            beginn = QDate(E.year(), 3, 30);
        else if (E.day() == 30 && (E.month() == 4 || E.month() == 6 || E.month() == 9 || E.month() == 11))
            beginn = QDate(E.year(), E.month() + 1, 30);
    }
    v.beginn = beginn;
    return v;
}

bool AltersteilzeitMoeglich(const QString& versicherungsnummer, const QString& herrFrau, int jahr)
{
    if (jahr == 2001)
        return false;
    const int geburtsjahr = 1900 + int(vb::Val(versicherungsnummer.right(2)));
    return (herrFrau == QLatin1String("H") && geburtsjahr < jahr - 54) || (herrFrau == QLatin1String("F") && geburtsjahr < jahr - 49);
}

} // namespace StammdatenRegeln
