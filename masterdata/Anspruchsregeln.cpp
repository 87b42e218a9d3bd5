/*
 * Derives entitlement years, available vacation and the rows that count against them from entry
 * and exit dates and the stored entitlement text. UrlaubsanspruchDN gets its records from
 * DatensaetzeDerBeschaeftigung, fixes the current entitlement year and adds up the years to it;
 * the row tests then decide row by row for a window's year and month. Nothing is kept between
 * calls, so the order of calls is free, and a null date means that there is no entry or exit.
 */
#include "masterdata/Anspruchsregeln.h"

#include "Grundlagen/basLohn.h"
#include "masterdata/Ansprueche.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Anspruchsregeln {

QDate Jahrestag(int jahr, int monat, int tag) { return vb::DateSerial(jahr, monat, tag); }

QDate UrlaubsjahrEnde(const QDate& beginn, const QDate& austritt)
{
    // A start on 29 February 2024 gives 1 March 2025 less one day, so that year ends on 28
    // February 2025.
    const QDate ende = vb::DateSerial(beginn.year() + 1, beginn.month(), beginn.day()).addDays(-1);
    if (austritt.isValid() && austritt < ende)
        return austritt;
    return ende;
}

int AustrittBegrenzen(int letztesJahr, const QDate& austritt, int beginnMonat, int beginnTag, bool& begrenzt)
{
    begrenzt = false;
    if (!austritt.isValid())
        return letztesJahr;
    if (letztesJahr == austritt.year()) {
        // With 1 April as anniversary, an exit on 1 April 2024 turns 2024 into 2023, while one on
        // 2 April keeps 2024.
        if (austritt.month() < beginnMonat || (austritt.month() == beginnMonat && austritt.day() <= beginnTag)) {
            begrenzt = true;
            return letztesJahr - 1;
        }
    } else if (letztesJahr > austritt.year()) {
        return austritt.year();
    }
    return letztesJahr;
}

bool DNAusgeschieden(const QDate& austritt, QChar merker, int abrechnungsjahr, int monat)
{
    if (!austritt.isValid())
        return false;
    // The exit month itself still counts as employed: an exit on 31 May 2024 gives false for month
    // 5 and true for month 6.
    const bool ausgeschieden =
        austritt.year() < abrechnungsjahr || (austritt.year() == abrechnungsjahr && austritt.month() < monat);
    return ausgeschieden && !(merker > u'0');
}

std::vector<Datensatz> DatensaetzeDerBeschaeftigung(const QString& ansprueche, int beschaeftigungNummer)
{
    std::vector<Datensatz> r;
    for (const QString& text : Ansprueche::Datensaetze(ansprueche)) {
        QStringList f = vb::Split(text, QStringLiteral("<"));
        // The padding keeps the fixed indexes up to f[7] valid for a record that ends early.
        while (f.size() < 8)
            f.append(QString());
        if (f[0].toInt() != beschaeftigungNummer)
            continue;
        Datensatz d;
        d.beschaeftigungNummer = beschaeftigungNummer;
        d.jahr = f[1].toInt();
        d.werte = {basLohn::CentInBetrag(f[2]), basLohn::CentInBetrag(f[3]), basLohn::CentInBetrag(f[4]),
                   basLohn::CentInBetrag(f[5]), basLohn::CentInBetrag(f[6])};
        d.vortrag = basLohn::CentInBetrag(f[7]);
        r.push_back(d);
    }
    return r;
}

Urlaubsanspruch UrlaubsanspruchDN(const UrlaubsanspruchEingabe& e)
{
    Urlaubsanspruch r;
    r.kalenderjahr = e.kalenderjahr;
    const int eintrittsjahr = e.eintritt.isValid() ? e.eintritt.year() : 0;
    std::map<int, double> urlaub;  // entitlement year -> vacation
    bool vortragGefunden = false;
    double vortrag = 0;
    for (const Datensatz& d : DatensaetzeDerBeschaeftigung(e.ansprueche, e.beschaeftigungNummer)) {
        if (d.jahr < 0 || d.jahr > Ansprueche::kLetztesJahr)
            continue;
        // The carry-over comes from the first record in stored order that is not before the entry
        // year, which need not be the lowest year.
        if (!vortragGefunden && d.jahr >= eintrittsjahr) {
            vortrag = d.vortrag;
            vortragGefunden = true;
        }
        urlaub[std::max(d.jahr, eintrittsjahr)] = d.werte[3];
    }
    // The entitlement year follows from the entry date even without a record, so that his
    // vacation taken is counted against a year of his own.
    int beginnMonat = 1, beginnTag = 1;
    r.anspruchsjahr = e.jahr;
    if ((eintrittsjahr == e.jahr || !e.kalenderjahr) && e.eintritt.isValid()) {
        beginnMonat = e.eintritt.month();
        beginnTag = e.eintritt.day();
        // Only months are compared: with an entry on 15 April 2020 and work years, March 2024
        // belongs to 2023 and the whole of April 2024 to 2024.
        if (e.monat < beginnMonat)
            r.anspruchsjahr = e.jahr - 1;
    }
    if (urlaub.empty())
        return r;
    r.beginnMonat = beginnMonat;
    r.beginnTag = beginnTag;
    const int erstesJahr = urlaub.begin()->first;
    int bisJahr = e.programmjahr;
    if (e.austritt.isValid() && e.austritt.year() == e.programmjahr && e.eintritt.isValid()
        && (e.austritt.month() < e.eintritt.month()
            || (e.austritt.month() == e.eintritt.month() && e.austritt.day() <= e.eintritt.day())))
        --bisJahr;
    bisJahr = std::min(bisJahr, Ansprueche::kLetztesJahr);
    // Years without a value take the nearest earlier one, up to the last year filled; a later
    // year keeps only a value of its own record.
    r.anspruch = vortrag;
    double wert = 0;
    // With a carry-over of 5, records 2020 = 25 and 2022 = 30, bisJahr 2023 and entitlement year
    // 2024, the sum is 5 + 25 + 25 + 30 + 30 + 0 = 115. Up to bisJahr a later record with 0
    // vacation is filled like a missing one.
    for (int j = erstesJahr; j <= r.anspruchsjahr && j <= Ansprueche::kLetztesJahr; ++j) {
        const auto it = urlaub.find(j);
        const double eigener = it != urlaub.end() ? it->second : 0;
        if (j == erstesJahr || eigener != 0 || j > bisJahr)
            wert = eigener;
        r.anspruch += wert;
    }
    return r;
}

bool UrlaubZeileGezeigt(const Zeitenerfassung::Zeile& z, bool kalenderjahr, int jahr, int monat, int beginnMonat,
                        int beginnTag)
{
    if (kalenderjahr)
        return z.monat <= monat;
    if (z.jahr > z.jahrAnsprueche) {
        if (z.jahr > jahr)
            return false;
        if (z.monat <= monat)
            return true;
        // In the month before the anniversary, rows of the next month up to the anniversary day
        // show as well: with 15 April and window month 3, a row from 10 April shows and one from
        // 20 April does not.
        return z.monat == monat + 1 && z.monat == beginnMonat && z.vonTag <= beginnTag;
    }
    if (z.jahr != jahr)
        return true;
    return z.monat <= monat;
}

int KrankheitAnspruchsjahr(bool kalenderjahr, int jahr, int monat, int eintrittMonat)
{
    if (kalenderjahr)
        return jahr;
    return monat >= eintrittMonat ? jahr : jahr - 1;
}

bool KrankheitZeileZaehlt(const Zeitenerfassung::Zeile& z, bool kalenderjahr, int jahr, int monat, int eintrittMonat,
                          int eintrittTag)
{
    if (kalenderjahr)
        return z.monat <= monat;
    if (z.jahr == jahr) {
        if (z.monat > monat && !(z.monat == monat + 1 && z.monat == eintrittMonat && z.vonTag <= eintrittTag))
            return false;
        // In the entry month a row that starts before the entry day is left out; one that starts
        // on that day counts.
        if (z.monat == monat && monat == eintrittMonat && z.vonTag < eintrittTag)
            return false;
        return true;
    }
    return z.monat >= monat;
}

double ZeitausgleichRest(double rest, double menge)
{
    return basLohn::Runden(menge > 0 ? rest + menge : rest - std::fabs(menge));
}

} // namespace Anspruchsregeln
