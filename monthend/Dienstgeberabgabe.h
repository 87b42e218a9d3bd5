#pragma once
// The Vienna employer levy of the payroll year: the firms' levy accounts, the monthly overview of
// exempt and liable employments with the levy per month, the year's tax numbers, a tax number's
// municipality keys, listed firms and first and last month, and the levy total of a period; and the
// two firm-wide values of the declaration kept in `Sonstiges`.
//
// The payroll run stores the levy of an employment in `Lohnkonten.UBahn`: positive when liable,
// negated when exempt, 0 otherwise (counted nowhere). The overview takes the rows of the firms that
// carry the chosen levy account, so the declaration of one account never sums another's levy.
// Every statement binds its values.
#include "data/basFirmenstammdaten.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <set>
#include <vector>

class Datenbank;

namespace Dienstgeberabgabe {

// The distinct non-empty levy accounts of firms 1 to 20, by the lowest firm carrying each.
QStringList Abgabekonten(const Firmenarray<QString>& kontonummerUBahn);
// The firms 1 to 20 that carry `konto`.
std::set<int> BetriebeDesKontos(const Firmenarray<QString>& kontonummerUBahn, const QString& konto);

struct Abgabezeile {
    int monat = 0;
    double ubahn = 0;
    int betrieb = 0;
};
// The year's rows with a levy other than 0 (under the folder's lock, given back on every path).
std::vector<Abgabezeile> Lesen(Datenbank& db, int jahr);

inline constexpr int kUebersichtSpalten = 4;
// Twelve month rows ("Jänner 2010", exempt, liable, levy; empty for 0) and the row "SUMMEN", of the
// rows whose firm is in `betriebe`.
std::vector<QStringList> Monatsuebersicht(const std::vector<Abgabezeile>& zeilen, const std::set<int>& betriebe, int jahr);

// The year's distinct tax numbers as "0000000" text, in the order read.
QStringList Steuernummern(Datenbank& db, int jahr);
// The distinct municipality keys of a tax number's rows.
QStringList Gemeindeschluessel(Datenbank& db, int jahr, qint64 steuernummer);
// The first and last month with rows of the tax number (0, 0 when none).
std::pair<int, int> Zeitraum(Datenbank& db, int jahr, qint64 steuernummer);

struct Betriebszeile {
    QString gemeindeKonto;
    QString ubahnKonto;
    QString plz;
    int betrieb = 0;
};
// The firms 1 to 20 with a levy account whose municipality key is one of `schluessel`, each once.
std::vector<Betriebszeile> GelisteteBetriebe(const QStringList& schluessel, const Firmenarray<QString>& plzOrt,
                                             const Firmenarray<QString>& kontonummer,
                                             const Firmenarray<QString>& kontonummerUBahn);

// The liable levy of the tax number in the months `von` to `bis`.
double Abgabesumme(Datenbank& db, int jahr, qint64 steuernummer, int von, int bis);
// A period the declaration can print: months 1 to 12, "von" not after "bis". Empty when valid,
// else the message.
QString ZeitraumPruefen(const QString& von, const QString& bis);

struct Erklaerungswerte {
    QString firmenbuchnummer;
    QDate geburtsdatum;  // null for none
};
Erklaerungswerte WerteLesen(Datenbank& db);
// Stores both values in the first row of `Sonstiges` (added when missing) in one write under the
// folder's lock; an empty or unreadable date stores none.
void WerteSpeichern(Datenbank& db, const QString& firmenbuchnummer, const QString& geburtsdatumText);

} // namespace Dienstgeberabgabe
