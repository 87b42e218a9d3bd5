#pragma once
// The payment history of an employee: section 1 of `Stammdaten.Diverses`, one entry per payroll
// year and month, each entry followed by "*":
//
//     year + month + special payment + running pay + special paid + running paid + + "*"
//     2010+3+500+925++++*            March 2010, 5,00 and 9,25 settled, nothing paid yet
//     2010+3+500+925+500+925++*      both paid
//
// Amounts are whole cents, a leading "-" when negative, the empty text for 0. The payroll run
// writes fields 2 and 3 when it stores a month and keeps 4 and 5; the bank transfer adds what it
// pays to 4 and 5. This is the one place that reads and writes the layout, so that every writer
// keeps what it does not understand: an entry without its closing "*" (a damaged history) stays at
// the end as it stands, and sections of `Diverses` beyond the eleventh are written back unchanged.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace Zahlungsverlauf {

struct Eintrag {
    int jahr = 0;
    int monat = 0;
    double sz = 0;              // field 2: net special payment of the month
    double laufend = 0;         // field 3: net running pay of the month
    double szBezahlt = 0;       // field 4: special payment paid so far
    double laufendBezahlt = 0;  // field 5: running pay paid so far
    // The entry as it was stored (without its "*"); written back as it stands while the values
    // above still read from it, so that a reader that changes nothing changes no byte.
    QString text;

    // The values only (not the stored text).
    bool gleicheWerte(const Eintrag& e) const;
};

struct Verlauf {
    std::vector<Eintrag> eintraege;
    // The text after the last "*": an entry that lost its end mark. Readers do not see it; writers
    // keep it, last, as it stands.
    QString rest;

    // The first entry of the year and month, nullptr when there is none.
    Eintrag* finden(int jahr, int monat);
    const Eintrag* finden(int jahr, int monat) const;
};

// One entry from its text (fields beyond the eighth ignored, missing ones 0).
Eintrag EintragLesen(const QString& text);
// Fields 0 to 5 each followed by "+", then "+" (no "*").
QString EintragText(const Eintrag& e);

Verlauf Lesen(const QString& abschnitt);
QString Schreiben(const Verlauf& v);

// ---- `Stammdaten.Diverses` as a whole

inline constexpr int kAbschnitte = 11;  // sections 0 to 10 are always written
// The sections of a `Diverses` text (Null and "" read as empty): at least 11, more when stored;
// the empty text after a final "#" is no section.
QStringList Abschnitte(const QString& diverses);
// Every section followed by "#" (missing ones up to the eleventh added empty).
QString AbschnitteVerbinden(QStringList abschnitte);

// The history section of `diverses`.
Verlauf AusDiverses(const QString& diverses);
// The month's entry as the lists read it (the first of that year and month), none when missing.
std::optional<Eintrag> MonatLesen(const QString& diverses, int jahr, int monat);
// `diverses` with its history changed by `aendern`, every other section as it was.
QString DiversesAendern(const QString& diverses, const std::function<void(Verlauf&)>& aendern);

} // namespace Zahlungsverlauf
