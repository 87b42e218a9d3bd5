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

// The newer form "DIENSTGEBERABGABE - ERKLÄRUNG" of a tax number: the employer of the chosen listed
// firm, the two firm-wide values, the Vienna plants of the listed firms, the levy total of the
// period and the tax representation.
struct Betriebsstaette {
    QString plz;
    QString strasse;
};
struct Neuere {
    QString firmenname;
    QString firmenname2;
    QString strasse;
    QString plz;
    QString ort;
    int finanzamt = 0;
    int32_t steuernummer = 0;
    QString abgabekonto;
    QString firmenbuchnummer;
    QString geburtsdatum;
    QString zeitraum;  // "01 - 12 / 2010"
    QString sendedatum;
    std::vector<Betriebsstaette> betriebsstaetten;
    double betrag = 0;
    bool vertretung = false;
    QString vertretungName;
    QString vertretungStrasse;
    QString vertretungPLZ;
    QString vertretungOrt;
    QString vertretungTelefon;
};
inline constexpr int kBetriebsstaettenZeilen = 7;

// "01 - 12 / 2010" from the two month fields and the year.
QString Zeitraumtext(const QString& von, const QString& bis, int jahr);
// The form's values from the loaded firm data: `betrieb` the chosen listed firm, `betriebe` every
// listed firm in grid order, the texts of the window's fields.
Neuere NeuereErklaerung(int betrieb, const std::vector<int>& betriebe, double betrag, const QString& firmenbuchnummer,
                        const QString& geburtsdatum, const QString& zeitraum, const QString& sendedatum);
// Starts the job (portrait, Arial, page width) and draws the form; plants beyond the seventh
// continue on a second sheet under the plant box's heading. False when the start was refused.
bool NeuereZeichnen(OrvDrucker& dru, bool vorschau, const Neuere& e);

} // namespace DienstgeberabgabeDruck
