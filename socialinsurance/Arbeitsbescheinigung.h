#pragma once
// What the employment certificate for the unemployment service loads for one employment: the exit
// reason, the first entry and last exit, the 18 pay months (July to December of the previous
// payroll year, then January to December of the current one) with each year's special payments
// shared over its months with pay, the insurance group and fund with the apprentice and
// master-data fallbacks, the unemployment-insurance sentence and the end of pay. Nothing is stored.
//
// `Berechnen` is a pure function of the employee's data and the two years' payroll sums; `Laden`
// reads them (employee index, payroll accounts) and runs it.
#include "accounts/LohnkontoMonat.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace Arbeitsbescheinigung {

// The 42 groups insured against unemployment.
bool IstALVGruppe(int gruppe);

struct Bezugszeile {
    QString monat;            // "Juli 2006"
    QString betrag;           // "#,##0.00", empty for none
    QString jaNein = QStringLiteral("N");
    QString unterbrechungen;
};

// The month rule for one year's months `von` to `bis`: B = running gross - §26 + taxable benefits
// in kind, plus the year's special payments (UZ, WR, other, holiday-compensation share) divided by
// the months with pay when there are two or more. `letzteArt` receives the employment kind of the
// last listed month with B other than 0 (unchanged without one).
std::vector<Bezugszeile> Monatszeilen(const LohnkontoSummeJahr& jahr, int jahreszahl, int von, int bis, int& letzteArt);

// The end of pay: the last day of the last month with pay, or the exit when it is earlier, raised
// to any later holiday- or notice-compensation end of a month with pay; invalid when none.
QDate EntgeltBis(const LohnkontoSummeJahr& jahr, int jahreszahl, const QDate& beschaeftigungEnde);

// The sentence: empty for a group outside the 42; a fund without a name is given by its number.
QString ALVText(int gruppe, int kasse, const QString& konto);

// What the employee's data give.
struct Stammangaben {
    QStringList allgemein;    // general data split at "#"
    QStringList diverses;     // miscellaneous data split at "#"
    QString unterbrechungen;  // the periods text
    int dnSVGruppe = 0;       // group in the employee index
};

struct Daten {
    int dnNummer = 0;
    int beschaeftigungNummer = 0;
    QString austrittsgrund;
    QDate beschaeftigungBeginn;
    QDate beschaeftigungEnde;  // invalid when the employment has not ended
    std::vector<Bezugszeile> bezuege;
    int letzteBeschaeftigungsart = 0;
    int svGruppe = 0;
    int kasse = 0;
    QString konto;
    QString alvText;
    QDate entgeltBis;
};

// `kasse` holds what the current year's loader gave: fund number, account and group of the last
// month naming a fund ({"A", "", ""} or empty when none did).
Daten Berechnen(int dnNummer, int beschaeftigungNummer, int jahr, int monat, const Stammangaben& s,
                const LohnkontoSummeJahr& vorjahr, const LohnkontoSummeJahr& aktuell, const std::array<QString, 3>& kasse);

// Reads employee `dnNummer`'s employment `beschaeftigungNummer` (0: the current one) for the payroll
// year and month. Throws DatenbankFehler.
Daten Laden(int dnNummer, int beschaeftigungNummer);

// The printed statements.
QString UrlaubsersatzText(int art, const QString& tage);
QString KuendigungsText(int art, const QString& von, const QString& bis);

} // namespace Arbeitsbescheinigung
