/*
 * Turns time rows that were already read into grid rows for vacation, working times, time off,
 * sickness and own pay types. The functions keep no state between calls: they walk the rows, carry
 * a running rest or totals in local variables, and format numbers and dates to text as they append
 * cells. The entitlement year is settled first, because it decides both the amount available and
 * the rows counted against it. Where a running rest is shown, the rows must come in order, since
 * each shown rest builds on the one before. Sorting by name comes before sum rows and padding,
 * which keeps those at the bottom.
 */
#include "masterdata/Zeitenuebersichten.h"

#include "Grundlagen/basLohn.h"

#include <algorithm>
#include <cmath>

namespace Zeitenuebersichten {

namespace {

using namespace Anspruchsregeln;

QString betrag(double w) { return basLohn::BetragFormatieren(w); }
// Pads to two digits with a leading zero, so 7 becomes "07"; the journal relies on this when it
// sorts its day texts.
QString zwei(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString datum(const QDate& d) { return basLohn::DatumFormatieren(d); }
// "dd.mm.yyyy" of a day of the row's month.
QString tagDatum(int tag, const Zeile& z) { return zwei(tag) + u'.' + zwei(z.monat) + u'.' + QString::number(z.jahr); }

QStringList leer(int zellen) { return QStringList(zellen, QString()); }

void auffuellen(Raster& r, int datenzeilen, int zellen)
{
    // Only adds rows: a raster that already has `datenzeilen` rows or more is left as it is.
    while (int(r.size()) < datenzeilen)
        r.push_back(leer(zellen));
}

// Ascending by the name column, equal names in their order; only from two data rows on.
void nachNamenSortieren(Raster& r, int spalte = 1, int zweite = -1)
{
    if (r.size() < 2)
        return;
    // Every row must have the columns `spalte` and `zweite`, as the comparison indexes them
    // unchecked. A negative `zweite` means no second key, and equal names then keep their incoming
    // order through the stable sort.
    std::stable_sort(r.begin(), r.end(), [&](const QStringList& a, const QStringList& b) {
        const int c = QString::compare(a[spalte], b[spalte], Qt::CaseInsensitive);
        if (c != 0 || zweite < 0)
            return c < 0;
        return QString::compare(a[zweite], b[zweite], Qt::CaseInsensitive) < 0;
    });
}

double urlaubDesJahres(const Ansprueche::Tabelle& t, int jahr)
{
    // Slot 3 of a year's entitlements is the vacation; the sickness functions below read slots 0
    // to 2 and 4. The range check keeps the index inside the table, and a year outside it counts
    // as 0.
    return jahr >= 0 && jahr <= Ansprueche::kLetztesJahr ? t.anspruch[size_t(jahr)][3] : 0.0;
}
bool hatAnspruch(const Ansprueche::Tabelle& t, int jahr)
{
    return jahr >= 0 && jahr <= Ansprueche::kLetztesJahr && t.beginn[size_t(jahr)].isValid();
}

} // namespace

void WiederholungenEntfernen(Raster& zeilen, int spalte)
{
    // Marking and blanking are two passes on purpose. With A, A, A, blanking at once would empty
    // the second cell, and the third would then differ from it and stay visible.
    std::vector<bool> markiert(zeilen.size(), false);
    // Written as i + 1 < size because size() - 1 would wrap around on an empty raster.
    for (size_t i = 0; i + 1 < zeilen.size(); ++i)
        if (spalte < zeilen[i].size() && spalte < zeilen[i + 1].size() && zeilen[i + 1][spalte] == zeilen[i][spalte])
            markiert[i + 1] = true;
    for (size_t i = 0; i < zeilen.size(); ++i)
        if (markiert[i])
            zeilen[i][spalte] = QString();
}

// ---- Vacation

int UrlaubDN::beginnMonat() const { return kalenderjahr || !eintritt.isValid() ? 1 : eintritt.month(); }
// Must use the same condition as beginnMonat, since the two are combined into one date: 1 January
// for calendar years or a missing entry date, otherwise the day and month of entry.
int UrlaubDN::beginnTag() const { return kalenderjahr || !eintritt.isValid() ? 1 : eintritt.day(); }

Raster UrlaubAlleAufzeichnungen(const UrlaubDN& d, const Zeilen& urlaub)
{
    // `tabelle` is dereferenced without a check, so the caller has to set it.
    const Ansprueche::Tabelle& t = *d.tabelle;
    const int bm = d.beginnMonat(), bt = d.beginnTag();
    Raster r;
    int startjahr = d.eintritt.isValid() ? d.eintritt.year() : d.abrechnungsjahr;
    int letztesJahr = d.abrechnungsjahr;
    bool begrenzt = false;
    // `begrenzt` stays false without an exit date or with the option off; below it decides whether
    // the window month may still move the year back.
    if (d.austritt.isValid() && d.optArbeitsjahr)
        letztesJahr = AustrittBegrenzen(letztesJahr, d.austritt, bm, bt, begrenzt);
    // Runs through all years instead of stopping at the first hit, so the start ends up after the
    // last year without an entitlement date. With dates for 2019, 2021 and 2022 and none for 2020,
    // the list starts at 2021.
    for (int j = startjahr; j <= letztesJahr; ++j)
        if (!hatAnspruch(t, j))
            startjahr = j + 1;
    double rest = t.vortrag;
    if (t.vortrag != 0)
        r.push_back({QStringLiteral("Vortrag"), QString(), betrag(t.vortrag), QString(), QString(), kCodeHervorheben});
    QDate letzterBeginn, letztesEnde;
    // The first year is written apart from the later ones because its start may be moved, and
    // because its row leaves the rest cell empty.
    if (hatAnspruch(t, startjahr)) {
        rest += urlaubDesJahres(t, startjahr);
        QDate beginn = Jahrestag(startjahr, bm, bt);
        const QDate ende = UrlaubsjahrEnde(beginn, d.austritt);
        // An end before the start means the period belongs to the year before, so only the start
        // moves back; the end stays as computed.
        if (ende < beginn)
            beginn = Jahrestag(startjahr - 1, bm, bt);
        // Nobody has vacation before joining: with calendar years and entry on 15 May, the first
        // period starts on 15 May instead of 1 January.
        if (d.eintritt.isValid() && beginn < d.eintritt)
            beginn = d.eintritt;
        r.push_back({datum(beginn), datum(ende), betrag(urlaubDesJahres(t, startjahr)), QString(), QString(), kCodeHervorheben});
        letzterBeginn = beginn;
        letztesEnde = ende;
    }
    // Last entitlement year whose rows are listed. If working years start in September and the
    // window shows March, this year's has not begun, so the limit is one year earlier. Only months
    // are compared, so the entry month itself counts as begun from its first day.
    int abfragejahr = letztesJahr;
    if (!d.kalenderjahr && !begrenzt && d.monat < bm)
        abfragejahr = letztesJahr - 1;
    int aktuell = startjahr;
    for (const Zeile& z : urlaub) {
        if (z.jahrAnsprueche > abfragejahr)
            continue;
        // Relies on the rows being ordered by entitlement year. When the year changes, the
        // entitlement of every year in between is added first: going from 2021 to a row of 2023
        // writes 2022 and 2023, even though nothing was taken in 2022.
        if (z.jahrAnsprueche != aktuell) {
            for (int y = aktuell + 1; y <= z.jahrAnsprueche; ++y) {
                const QDate beginn = Jahrestag(y, bm, bt);
                // Skips a year whose start equals the last one written, so that its entitlement is
                // not added twice.
                if (beginn != letzterBeginn) {
                    rest += urlaubDesJahres(t, y);
                    r.push_back({datum(beginn), datum(UrlaubsjahrEnde(beginn, d.austritt)), betrag(urlaubDesJahres(t, y)),
                                 QString(), betrag(rest), kCodeHervorheben});
                    letzterBeginn = beginn;
                }
            }
            aktuell = z.jahrAnsprueche;
        }
        // A working year reaches into the next calendar year. Vacation on the 2023 entitlement
        // taken in January 2024 is left out while the window is still in 2023, and it does not
        // lower the rest either.
        if (!d.kalenderjahr && z.jahr > z.jahrAnsprueche && z.jahr > d.jahr)
            continue;
        // Shows the rest before, the quantity and the rest after; `rest` is lowered only once the
        // row is built, so the next row begins with this row's last amount.
        r.push_back({tagDatum(z.vonTag, z), tagDatum(z.bisTag, z), betrag(rest), betrag(z.menge), betrag(rest - z.menge), QString()});
        rest -= z.menge;
    }
    // Adds the entitlement years after the last vacation row, which the loop above never reaches
    // because no row triggers them.
    for (int y = aktuell + 1; y <= letztesJahr; ++y) {
        if (y == d.jahr && !d.kalenderjahr && d.monat < bm)
            continue;
        const QDate beginn = Jahrestag(y, bm, bt);
        // A year is added only if it starts after the end held in `letztesEnde`. Without a first
        // entitlement row that date is invalid and sets no limit.
        if (beginn != letzterBeginn && (!letztesEnde.isValid() || beginn > letztesEnde)) {
            const QDate ende = UrlaubsjahrEnde(beginn, d.austritt);
            rest += urlaubDesJahres(t, y);
            r.push_back({datum(beginn), datum(ende), betrag(urlaubDesJahres(t, y)), QString(), betrag(rest), kCodeHervorheben});
            letztesEnde = ende;
        }
    }
    auffuellen(r, 16, 6);
    return r;
}

Raster UrlaubAktuellesJahr(const UrlaubDN& d, const Zeilen& urlaub)
{
    const Ansprueche::Tabelle& t = *d.tabelle;
    const int bm = d.beginnMonat(), bt = d.beginnTag();
    int jahr = d.jahr;
    bool begrenzt = false;
    if (d.austritt.isValid() && d.optArbeitsjahr)
        jahr = AustrittBegrenzen(jahr, d.austritt, bm, bt, begrenzt);
    // Same step back as in UrlaubAlleAufzeichnungen: before the entry month the previous working
    // year is still the current one, unless the exit has already limited the year.
    if (!d.kalenderjahr && !begrenzt && d.monat < bm)
        --jahr;
    // Everything granted up to this year less everything taken on earlier years: a carry-over of
    // 2, two years of 25 and 20 taken on the first year give 32 available.
    double verfuegbar = t.vortrag;
    if (t.erstesJahr > 0)
        for (int y = t.erstesJahr; y <= jahr; ++y)
            verfuegbar += urlaubDesJahres(t, y);
    for (const Zeile& z : urlaub)
        if (z.jahrAnsprueche < jahr)
            verfuegbar -= z.menge;
    Raster r;
    // Without a positive amount the entitlement row is left out, but the vacation rows still
    // follow and the rest may go below zero.
    if (verfuegbar > 0) {
        QDate beginn = Jahrestag(jahr, bm, bt);
        const QDate ende = UrlaubsjahrEnde(beginn, d.austritt);
        if (d.eintritt.isValid() && beginn < d.eintritt)
            beginn = d.eintritt;
        r.push_back({datum(beginn), datum(ende), betrag(verfuegbar), QString(), QString(), kCodeHervorheben});
    }
    for (const Zeile& z : urlaub) {
        // A row that is not shown does not reduce the rest, so the last rest always matches the
        // rows on screen.
        if (z.jahrAnsprueche != jahr || !UrlaubZeileGezeigt(z, d.kalenderjahr, d.jahr, d.monat, bm, bt))
            continue;
        r.push_back({tagDatum(z.vonTag, z), tagDatum(z.bisTag, z), betrag(verfuegbar), betrag(z.menge),
                     betrag(verfuegbar - z.menge), QString()});
        verfuegbar -= z.menge;
    }
    return r;
}

Raster UrlaubAlleDN(const std::vector<DNEintrag>& eintraege, const std::map<int, Zeilen>& urlaub, const AlleDN& a)
{
    // A lasting empty list, so that `seine` can refer either to the map's entry or to this one
    // without copying.
    static const Zeilen keine;
    Raster r;
    for (const DNEintrag& e : eintraege) {
        const Urlaubsanspruch u = UrlaubsanspruchDN(
            {e.ansprueche, e.beschaeftigungNummer, e.eintritt, e.austritt, e.urlaubKalenderjahr, a.jahr, a.monat, a.programmjahr});
        const auto it = urlaub.find(e.nummer);
        const Zeilen& seine = it != urlaub.end() ? it->second : keine;
        double konsumiert = 0, vorverbrauch = 0;
        for (const Zeile& z : seine) {
            // Vacation from another employment does not count against the current one.
            if (z.beschaeftigungNummer != e.beschaeftigungNummer)
                continue;
            // Use on earlier entitlement years lowers the entitlement itself; only use on the
            // current year appears as consumed. With 50 granted, 20 taken earlier and 5 now, the
            // row reads 30, 5 and 25.
            if (z.jahrAnsprueche < u.anspruchsjahr)
                vorverbrauch += z.menge;
            else if (z.jahrAnsprueche == u.anspruchsjahr
                     && UrlaubZeileGezeigt(z, u.kalenderjahr, a.jahr, a.monat, u.beginnMonat, u.beginnTag))
                konsumiert += z.menge;
        }
        const QString ab = u.beginnMonat == 0 ? QStringLiteral("fehlt") : zwei(u.beginnTag) + u'.' + zwei(u.beginnMonat) + u'.';
        const double anspruch = u.anspruch - vorverbrauch;
        r.push_back({QString::number(e.nummer), e.name, betrag(anspruch), ab, betrag(konsumiert), betrag(anspruch - konsumiert),
                     QString()});
    }
    // Sorting has to come before padding, as the empty names of the padding rows would otherwise
    // move to the top.
    if (a.nachNamen)
        nachNamenSortieren(r);
    auffuellen(r, 11, 7);
    return r;
}

// ---- Working times and journal

int ArbeitszeitSpalte(int lohnart)
{
    switch (lohnart) {
    // These four follow the number directly: 60, 61 and 62 go to columns 1 to 3 and 67 to column
    // 8. The others are placed one by one. Callers use the result minus 1 as an index, so they
    // must rule out 0 first.
    case 60: case 61: case 62: case 67: return lohnart - 59;
    case 63: return 6;
    case 64: return 7;
    case 65: return 4;
    case 66: return 5;
    case 76: return 9;
    default: return 0;
    }
}

Raster ArbeitszeitenFuellen(const Arbeitszeiten& a, const Zeilen& zeilen)
{
    // Ten slots let columns 1 to 9 index directly; slot 0 stays unused.
    std::array<double, 10> summen{};
    Raster r;
    // Calling an empty std::function would throw, so a missing name source gives an empty name.
    auto name = [&](int n) { return a.name ? a.name(n) : QString(); };
    if (!a.einzelnerDN && a.summen) {
        // The crosstab of employee and pay type, pivoted here.
        std::map<int, std::map<int, double>> je;
        // Filtering here guarantees a column of at least 1 in the pivot below, and an employee
        // with no time pay type gets no row at all.
        for (const Zeile& z : zeilen)
            if (ArbeitszeitSpalte(z.lohnart) > 0)
                je[z.dnNummer][z.lohnart] += z.menge;
        const QString monat = zwei(a.monat);
        for (const auto& [nummer, arten] : je) {
            QStringList zeile{QString::number(nummer), name(nummer), QStringLiteral("01.") + monat,
                              zwei(Zeitenerfassung::Monatsletzter(a.jahr, a.monat)) + u'.' + monat};
            QStringList werte = leer(9);
            for (const auto& [art, menge] : arten) {
                const int s = ArbeitszeitSpalte(art);
                werte[s - 1] = betrag(menge);
                // Adds each employee's rounded total, whereas the detail branch below adds the
                // quantities as read.
                summen[size_t(s)] += basLohn::Runden(menge);
            }
            r.push_back(zeile + werte + QStringList{QString()});
        }
    } else {
        for (const Zeile& z : zeilen) {
            const int s = ArbeitszeitSpalte(z.lohnart);
            if (s == 0)
                continue;
            QStringList werte = leer(9);
            werte[s - 1] = betrag(z.menge);
            summen[size_t(s)] += z.menge;
            QStringList zeile;
            if (a.einzelnerDN)
                zeile = {zwei(z.vonTag) + u'.' + zwei(z.monat) + u'.', zwei(z.bisTag) + u'.' + zwei(z.monat) + u'.'};
            else
                zeile = {QString::number(z.dnNummer), name(z.dnNummer), zwei(z.vonTag) + u'.' + zwei(z.monat) + u'.',
                         zwei(z.bisTag) + u'.' + zwei(z.monat) + u'.'};
            r.push_back(zeile + werte + QStringList{QString()});
        }
    }
    // Done before the sums row is appended; otherwise that row would be sorted in among the names.
    if (!a.einzelnerDN && a.nachNamen)
        nachNamenSortieren(r);
    if (!r.empty()) {
        QStringList s = a.einzelnerDN ? QStringList{QStringLiteral("Summen"), QString()}
                                      : QStringList{QString(), QStringLiteral("Summen"), QString(), QString()};
        for (int i = 1; i <= 9; ++i)
            s.append(betrag(summen[size_t(i)]));
        s.append(kCodeHervorheben);
        r.push_back(s);
    }
    return r;
}

Raster JournalAlleFuellen(const Zeilen& zeilen, const Zeitenerfassung::Lohnartnamen& texte, bool nachNamen,
                          const std::function<QString(int)>& name)
{
    Raster r;
    for (const Zeile& z : zeilen) {
        // Pay type 0 and numbers beyond the list get no text, so the cell then shows only the
        // number.
        const QString text = z.lohnart >= 1 && z.lohnart < int(texte.size()) ? texte[size_t(z.lohnart)] : QString();
        r.push_back({QString::number(z.dnNummer), name ? name(z.dnNummer) : QString(), zwei(z.vonTag) + u'.' + zwei(z.monat),
                     zwei(z.bisTag) + u'.' + zwei(z.monat), zwei(z.lohnart) + u' ' + text, betrag(z.menge), QString()});
    }
    // Column 2 holds the start as "dd.mm". Within one month its padded digits sort by day, "05.03"
    // before "12.03".
    if (nachNamen)
        nachNamenSortieren(r, 1, 2);
    // Must follow the sort: blanked cells would lose their place there, and the runs are known
    // only in the final order.
    WiederholungenEntfernen(r, 0);
    WiederholungenEntfernen(r, 1);
    return r;
}

// ---- Time off

Raster ZeitausgleichDNAnzeigen(const Zeilen& zeitausgleich, int jahr, int monat)
{
    double vortrag = 0;
    Zeilen jahrZeilen;
    // Earlier years are merged into one carry-over, and rows after the window month are dropped.
    for (const Zeile& z : zeitausgleich) {
        if (z.jahr < jahr)
            vortrag += z.menge;
        else if (z.jahr == jahr && z.monat <= monat)
            jahrZeilen.push_back(z);
    }
    // Fixes the order here because the running balance depends on it; the ID settles rows that
    // start on the same day.
    std::stable_sort(jahrZeilen.begin(), jahrZeilen.end(), [](const Zeile& a, const Zeile& b) {
        return std::tie(a.monat, a.vonTag, a.id) < std::tie(b.monat, b.vonTag, b.id);
    });
    Raster r;
    double rest = vortrag;
    if (vortrag != 0) {
        rest = basLohn::Runden(vortrag);
        r.push_back({QStringLiteral("Vortrag"), QString(), betrag(vortrag), QString(), QString(), betrag(rest), kCodeHervorheben});
    }
    for (const Zeile& z : jahrZeilen) {
        rest = ZeitausgleichRest(rest, z.menge);
        // The sign decides the column: 3 appears as worked in, -2 as 2 used. A zero quantity falls
        // on the used side.
        const QString ein = z.menge > 0 ? betrag(z.menge) : QString();
        const QString verbraucht = z.menge > 0 ? QString() : betrag(std::fabs(z.menge));
        r.push_back({zwei(z.vonTag) + u'.' + zwei(z.monat) + u'.', zwei(z.bisTag) + u'.' + zwei(z.monat) + u'.', QString(), ein,
                     verbraucht, betrag(rest), QString()});
    }
    return r;
}

Raster ZeitausgleichAlleAnzeigen(const std::vector<DNEintrag>& eintraege, const Zeilen& zeitausgleich, int jahr, int monat,
                                 bool nachNamen)
{
    struct Konto {
        double vortrag = 0, eingearbeitet = 0, verbraucht = 0;
    };
    // Maps each listed employee to the current employment, so that one lookup rejects both
    // unlisted employees and rows of an earlier employment.
    std::map<int, int> beschaeftigung;
    for (const DNEintrag& e : eintraege)
        beschaeftigung[e.nummer] = e.beschaeftigungNummer;
    std::map<int, Konto> konten;
    for (const Zeile& z : zeitausgleich) {
        const auto b = beschaeftigung.find(z.dnNummer);
        if (b == beschaeftigung.end() || b->second != z.beschaeftigungNummer)
            continue;
        Konto& k = konten[z.dnNummer];
        if (z.jahr < jahr)
            k.vortrag += z.menge;
        else if (z.jahr == jahr && z.monat <= monat) {
            if (z.menge > 0)
                k.eingearbeitet += z.menge;
            else
                k.verbraucht += std::fabs(z.menge);
        }
    }
    Raster r;
    double sv = 0, se = 0, su = 0;
    for (const DNEintrag& e : eintraege) {
        const auto it = konten.find(e.nummer);
        if (it == konten.end())
            continue;
        const Konto& k = it->second;
        // Employees without any movement are left out. One with 4 worked in and 4 used still
        // appears, as the three amounts are tested separately and not their balance.
        if (k.vortrag == 0 && k.eingearbeitet == 0 && k.verbraucht == 0)
            continue;
        const double v = basLohn::Runden(k.vortrag), ein = basLohn::Runden(k.eingearbeitet);
        r.push_back({QString::number(e.nummer), e.name, betrag(v), ein > 0 ? betrag(ein) : QString(),
                     k.verbraucht > 0 ? betrag(k.verbraucht) : QString(), betrag(v + ein - k.verbraucht), QString()});
        // Adds the amounts as rounded for the row, so the carry-over and worked-in totals agree
        // with the lines above.
        sv += v;
        se += ein;
        su += k.verbraucht;
    }
    if (nachNamen)
        nachNamenSortieren(r);
    // Appended after sorting so that it stays last, and written even when no employee is listed.
    r.push_back({QStringLiteral("SUMMEN:"), QString(), betrag(sv), betrag(se), betrag(su), betrag(sv + se - su), kCodeHervorheben});
    return r;
}

// ---- Sickness

KrankheitRaster KrankheitDNAnzeigen(const KrankheitDN& d, const Zeilen& zeilen)
{
    const int eM = d.eintritt.isValid() ? d.eintritt.month() : 1;
    const int eD = d.eintritt.isValid() ? d.eintritt.day() : 1;
    const int e = KrankheitAnspruchsjahr(d.kalenderjahr, d.jahr, d.monat, eM);
    QDate beginn = d.kalenderjahr ? Jahrestag(e, 1, 1) : Jahrestag(e, eM, eD);
    // Taken from the regular start, before the entry date may replace it below.
    const QDate ende = UrlaubsjahrEnde(beginn, d.austritt);
    if (d.eintritt.isValid() && beginn < d.eintritt)
        beginn = d.eintritt;
    // Slots 0 to 2 belong to pay types 70 to 72 and slot 4 to pay type 75; a year outside the
    // table gives 0.
    auto anspruch = [&](int art) {
        return e >= 0 && e <= Ansprueche::kLetztesJahr ? basLohn::Runden(d.tabelle->anspruch[size_t(e)][size_t(art)]) : 0.0;
    };
    KrankheitRaster k;
    std::array<double, 3> rest{anspruch(0), anspruch(1), anspruch(2)};
    QStringList erste = leer(15);
    erste[0] = datum(beginn);
    erste[1] = datum(ende);
    // Each kind has a block of four cells, with the available amount in cells 3, 7 and 11,
    // followed by taken and rest. Cell 14 is the colour code.
    for (int i = 0; i < 3; ++i)
        erste[3 + 4 * i] = betrag(rest[size_t(i)]);
    erste[14] = kCodeHervorheben;
    k.krankheit.push_back(erste);
    double restTeil = anspruch(4);
    k.teilentgelt.push_back({datum(beginn), datum(ende), betrag(restTeil), QString(), QString(), QString()});
    for (const Zeile& z : zeilen) {
        // Only rows of the same entitlement year as the opening amounts may count, otherwise the
        // rests would mix two years.
        if (z.jahrAnsprueche != e || !KrankheitZeileZaehlt(z, d.kalenderjahr, d.jahr, d.monat, eM, eD))
            continue;
        if (z.lohnart >= 70 && z.lohnart <= 72) {
            // Each kind keeps its own rest. Pay type 71 gives index 1, so its row fills cells 7, 8
            // and 9 and leaves the other two kinds blank.
            const size_t art = size_t(z.lohnart - 70);
            QStringList zeile = leer(15);
            zeile[0] = tagDatum(z.vonTag, z);
            zeile[1] = tagDatum(z.bisTag, z);
            zeile[3 + 4 * int(art)] = betrag(rest[art]);
            zeile[4 + 4 * int(art)] = betrag(z.menge);
            zeile[5 + 4 * int(art)] = betrag(rest[art] - z.menge);
            rest[art] -= z.menge;
            k.krankheit.push_back(zeile);
        } else if (z.lohnart == 75) {
            k.teilentgelt.push_back({tagDatum(z.vonTag, z), tagDatum(z.bisTag, z), betrag(restTeil), betrag(z.menge),
                                     betrag(restTeil - z.menge), QString()});
            restTeil -= z.menge;
        }
    }
    auffuellen(k.krankheit, 11, 15);
    return k;
}

Raster KrankheitAlleAnzeigen(const std::vector<DNEintrag>& eintraege, const std::map<int, Zeilen>& zeilen, const AlleDN& a)
{
    static const Zeilen keine;
    Raster r;
    for (const DNEintrag& e : eintraege) {
        const auto saetze = DatensaetzeDerBeschaeftigung(e.ansprueche, e.beschaeftigungNummer);
        QStringList zeile = leer(13);
        zeile[0] = QString::number(e.nummer);
        zeile[1] = e.name;
        // Without entitlement records only number, name and "fehlt" are shown, since no amounts
        // can be worked out.
        if (saetze.empty()) {
            zeile[3] = QStringLiteral("fehlt");
            r.push_back(zeile);
            continue;
        }
        // Three kinds by year, each year without a value filled from the nearest earlier one.
        std::map<int, std::array<double, 3>> tabelle;
        // Starts one past the last possible year, so any valid record lowers it.
        int erstes = Ansprueche::kLetztesJahr + 1;
        for (const Datensatz& d : saetze) {
            if (d.jahr < 0 || d.jahr > Ansprueche::kLetztesJahr)
                continue;
            tabelle[d.jahr] = {d.werte[0], d.werte[1], d.werte[2]};
            erstes = std::min(erstes, d.jahr);
        }
        const int eM = e.eintritt.isValid() ? e.eintritt.month() : 1;
        const int eD = e.eintritt.isValid() ? e.eintritt.day() : 1;
        const int jahrE = KrankheitAnspruchsjahr(e.krankheitKalenderjahr, a.jahr, a.monat, eM);
        std::array<double, 3> anspruch{};
        for (size_t art = 0; art < 3; ++art) {
            double wert = 0;
            for (int y = erstes; y <= jahrE; ++y) {
                const auto it = tabelle.find(y);
                const double eigener = it != tabelle.end() ? it->second[art] : 0;
                // A zero keeps the earlier value only up to the program year; after it, the year's
                // own value counts even if 0. With 10 in 2020 and 0 in 2021, 2021 gives 10 for
                // program year 2021 but 0 for program year 2020.
                if (y == erstes || eigener != 0 || y > a.programmjahr)
                    wert = eigener;
            }
            anspruch[art] = jahrE >= erstes ? wert : 0;
        }
        QString ab;
        // Calendar years start on 1 January, except in the year of entry, when the entry day is
        // shown.
        if (e.krankheitKalenderjahr)
            ab = e.eintritt.isValid() && e.eintritt.year() == a.jahr ? zwei(eD) + u'.' + zwei(eM) + u'.' : QStringLiteral("01.01.");
        else
            ab = zwei(eD) + u'.' + zwei(eM) + u'.';
        std::array<double, 3> verbraucht{};
        const auto it = zeilen.find(e.nummer);
        for (const Zeile& z : it != zeilen.end() ? it->second : keine)
            if (z.lohnart >= 70 && z.lohnart <= 72 && z.jahrAnsprueche == jahrE
                && KrankheitZeileZaehlt(z, e.krankheitKalenderjahr, a.jahr, a.monat, eM, eD))
                verbraucht[size_t(z.lohnart - 70)] += z.menge;
        zeile[2] = betrag(anspruch[0]);
        zeile[3] = ab;
        zeile[4] = betrag(verbraucht[0]);
        zeile[5] = betrag(anspruch[0] - verbraucht[0]);
        // The first kind has the start date between its amounts, so the other two follow a regular
        // step: cells 6 to 8 and 9 to 11.
        for (size_t art = 1; art < 3; ++art) {
            zeile[int(3 + 3 * art)] = betrag(anspruch[art]);
            zeile[int(4 + 3 * art)] = betrag(verbraucht[art]);
            zeile[int(5 + 3 * art)] = betrag(anspruch[art] - verbraucht[art]);
        }
        r.push_back(zeile);
    }
    if (a.nachNamen)
        nachNamenSortieren(r);
    auffuellen(r, 11, 13);
    return r;
}

// ---- Own pay types

SonstigeLohnarten SonstigeLohnartenAnzeigen(const Zeilen& zeilen, const std::function<QString(int)>& bezeichnung)
{
    // This pass has to finish first, because the number of pay types sets the column widths and
    // each row's length.
    std::map<int, double> summen;  // occurring pay types, ascending
    for (const Zeile& z : zeilen)
        if (z.lohnart >= 0 && z.lohnart < 60)
            summen[z.lohnart] += z.menge;
    SonstigeLohnarten s;
    // From nine pay types on, headings are cut to 8 characters instead of 10 to suit the narrower
    // columns.
    const int zeichen = summen.size() > 8 ? 8 : 10;
    s.spaltenbreite = summen.size() > 8 ? 1000 : 1200;
    std::map<int, int> spalte;
    for (const auto& [art, summe] : summen) {
        // The heading count before appending is the zero-based column, so headings, values and
        // sums share the map's ascending order.
        spalte[art] = int(s.ueberschriften.size());
        s.ueberschriften.append(zwei(art) + u' ' + (bezeichnung ? bezeichnung(art) : QString()).left(zeichen));
    }
    const int n = int(summen.size());
    for (const Zeile& z : zeilen) {
        // Must match the filter of the summing loop: for an unknown pay type `spalte[...]` would
        // insert 0 and the amount would land in the first column.
        if (z.lohnart < 0 || z.lohnart >= 60)
            continue;
        QStringList zeile{zwei(z.vonTag) + u'.' + zwei(z.monat), zwei(z.bisTag) + u'.' + zwei(z.monat)};
        QStringList werte = leer(n);
        werte[spalte[z.lohnart]] = betrag(z.menge);
        s.zeilen.push_back(zeile + werte + QStringList{QString()});
    }
    // Written even without any rows; it then holds only the label, an empty cell and the code.
    QStringList summe{QStringLiteral("Sum."), QString()};
    for (const auto& [art, wert] : summen)
        summe.append(betrag(wert));
    summe.append(kCodeSumme);
    s.zeilen.push_back(summe);
    return s;
}

} // namespace Zeitenuebersichten
