#pragma once
// The employer's costs of marginal employees, corrected where the payroll run stored too little:
// when a month's contribution bases of all marginal employees (rows with `SVGruppe` > 0 and
// `DNArt` 5 or 6) add up to more than the limit of the year (gGrenzeGeringfuegigDG), every such
// row whose stored employer costs on current pay are below 15 % of its base gets 16.4 % of its
// base added, and 16.4 % of its special-payment base added to the costs on special payments.
//
// The correction is computed whenever the labour costs are read and is never written into the
// stored rows: nothing else reads those costs back, a view must not change stored payroll, and so
// every row is corrected exactly once, whatever the number of openings, employments or rows.
// Not in April and May 2003.
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class Datenbank;

namespace LohnkostenKorrektur {

// One marginal row of a month.
struct Randzeile {
    qint64 id = 0;
    double basisLfd = 0;     // BemessungSVlfd
    double basisSZ = 0;      // BemessungSVSZ
    QString diverseDaten;
};

// Cents to add to elements 0 and 1 of a row's cost list.
struct Zuschlag {
    int64_t cent0 = 0;
    int64_t cent1 = 0;
    bool operator==(const Zuschlag&) const = default;
};

// Whether the month is corrected at all (not in April and May 2003).
bool MonatKorrigiert(int jahr, int monat);

// The corrections of one month's marginal rows, by row ID (rows not corrected are absent).
// Total of the bases must exceed `grenze` strictly, compared in whole cents. A row is corrected when its
// base or its element 0 is 0, or 100 x element 0 < 15 x base in cents; the increase is 16.4 % of
// the base in cents, halves to even (base 400,00: 6560 cents), for element 0 only with a base
// above 0, for element 1 only with a special-payment base above 0.
std::map<qint64, Zuschlag> Berechnen(const std::vector<Randzeile>& zeilen, int jahr, int monat, double grenze);

// Section 0 of `diverseDaten` with the correction added (elements as whole cents, "" for 0), the
// other sections kept; for showing a correction and for tests.
QString Anwenden(const QString& diverseDaten, const Zuschlag& z);

// The corrections of every month of years `jahrVon` to `jahrBis` and months `vonMonat` to
// `bisMonat`, read with one bound query over all firms (the limit concerns the employer's whole
// payroll). Throws DatenbankFehler.
std::map<qint64, Zuschlag> Lesen(Datenbank& db, int jahrVon, int jahrBis, int vonMonat, int bisMonat, double grenze);
// The same with each year's own limit (a comparison over several years).
std::map<qint64, Zuschlag> Lesen(Datenbank& db, int jahrVon, int jahrBis, int vonMonat, int bisMonat,
                                 const std::function<double(int)>& grenzeDesJahres);

} // namespace LohnkostenKorrektur
