#pragma once
// The older employer levy declaration: one portrait page with the taxpayer and municipality of the
// firm carrying the chosen levy account (the highest such firm number, firm 1 when none), the twelve
// months of the overview and the year's total, drawn on any print control.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class OrvDrucker;

namespace DienstgeberabgabeDruck {

struct Aeltere {
    QString firmenname;
    QString firmaPLZ;
    QString firmaOrt;
    QString firmaStrasse;
    QString ubahnKonto;
    int32_t dvrNummer = 0;
    int finanzamt = 0;
    int32_t steuernummer = 0;
    QString gemeindeName;
    QString gemeindeStrasse;
    QString gemeindePLZOrt;
    int jahr = 0;
    QDate heute;
    std::vector<QStringList> uebersicht;  // the 12 month rows and the sum row of the overview
};

// The firm row of a levy account: the highest of firms 1 to 20 carrying it, 1 when none does.
int BetriebDesKontos(const QString& konto);
// The page's values from the loaded firm data for the account and the overview.
Aeltere AeltereErklaerung(const QString& konto, const std::vector<QStringList>& uebersicht, int jahr);

// Starts the job (portrait, Arial, page width) and draws the page; false when refused.
bool AeltereZeichnen(OrvDrucker& dru, bool vorschau, const Aeltere& e);

} // namespace DienstgeberabgabeDruck
