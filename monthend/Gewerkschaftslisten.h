#pragma once
// The month's union dues ("&Gewerkschaft"), works-council levies ("&BRU") and future-provision
// payments ("&Zukunftssicherung"): the rows of the accounting month with name, address, amount
// and firm and a "SUMME" row, for all employees, workers or salaried employees, for the current
// firm or the whole enterprise; and the list's own page on the print control.
//
// The future-provision list takes the rows whose pay lines hold pay type 303 (parsed, not matched
// as text); the amount of slot 5 counts only where slot 5 carries the future-provision mark
// "Zlg. § 3/15a", so another deduction in that slot is not reported as future provision. The total
// is summed in double and rounded.
#include "monthend/Lohnkontenabfrage.h"

#include <QStringList>
#include <functional>
#include <vector>

class Datenbank;
class OrvDrucker;

namespace Gewerkschaftslisten {

enum class Liste : int { Gewerkschaft = 0, BRU = 1, Zukunftssicherung = 2 };

inline const QString kFormat = QStringLiteral("<DN-Nr., Zu- und Vorname|<Anschrift|>Betrag|^Betrieb|");
inline const QString kTag = QStringLiteral("H0<grün2<#");
inline const QString kSummencode = QStringLiteral("11000");
inline constexpr int kLohnartZukunftssicherung = 303;

struct Zeile {
    int DNNummer = 0;
    int Betrieb = 0;
    double betrag = 0;
};

// The list's rows of the month, ordered by employee number. Throws DatenbankFehler.
std::vector<Zeile> Lesen(Datenbank& db, Liste liste, int jahr, int monat, Lohnkontenabfrage::Gruppe gruppe, int betrieb);

// Whether a pay-line text holds pay type 303.
bool MitZukunftssicherung(const QString& lohnarten);

// The grid's rows with the "SUMME" row last (cells: employee, address, amount, firm, row code).
std::vector<QStringList> Tabelle(const std::vector<Zeile>& zeilen, const std::function<QString(int)>& name,
                                 const std::function<QString(int)>& anschrift);
// The employee cell: "0012 " and the name with title, the name cut to 50 characters.
QString Namenszelle(int dnNummer);
QString Anschriftszelle(int dnNummer);

// "Gewerkschaftsbeitragsliste Monat: 3 Jahr: 2010, Arbeiter"
QString Titel(Liste liste, int monat, int jahr, Lohnkontenabfrage::Gruppe gruppe);
// The hints 1 to 3.
QString Hinweis(int nummer);

// Prints the rows (the last is the sum row) on paper. False when the job did not start (the
// message was shown by the print start).
// `vorschau`: into the control's preview instead (the tests read the job there).
bool Drucken(OrvDrucker& dru, const std::vector<QStringList>& zeilen, const QString& titel, bool vorschau = false);
// The pages only, on a job already started (for the tests of the layout).
void SeitenZeichnen(OrvDrucker& dru, const std::vector<QStringList>& zeilen, const QString& titel,
                    const QString& kopfzeile);

} // namespace Gewerkschaftslisten
