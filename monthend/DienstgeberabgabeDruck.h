#pragma once
// The older employer levy declaration: one portrait page with the taxpayer and municipality of the
// firm carrying the chosen levy account (the highest such firm number, firm 1 when none), the twelve
// months of the overview and the year's total, drawn on any print control.
#include "monthend/KommunalsteuerDruck.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class OrvDrucker;

namespace DienstgeberabgabeDruck {

// The block's account is the levy account.
struct Aeltere : KommunalsteuerDruck::Erklaerungskopf {
    std::vector<QStringList> uebersicht;  // the 12 month rows and the sum row of the overview
};

// The firm row of a levy account: the highest of firms 1 to 20 carrying it, 1 when none does.
int BetriebDesKontos(const QString& konto);
// The page's values from the loaded firm data for the account and the overview.
Aeltere AeltereErklaerung(const QString& konto, const std::vector<QStringList>& uebersicht, int jahr);

// Starts the job (portrait, Arial, page width) and draws the page; false when refused.
bool AeltereZeichnen(OrvDrucker& dru, bool vorschau, const Aeltere& e);

} // namespace DienstgeberabgabeDruck
