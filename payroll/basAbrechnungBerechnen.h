#pragma once
// One employee's month computed in memory: social insurance of running pay and of special
// payments, the low-income reduction of unemployment insurance, the taxation of special payments
// within the sixth, the fixed-rate taxes of severance and invention payments, the running wage
// tax, net pay and garnishment, the employer levies and the employee provision fund. It works on
// the run's state (the month record mLohnkonto[mMonat] and the working values m...); the pay
// slip, the store, the pay-line intake and every message of the run are reached through
// AbrechnungDienste; the calculation shows no message box of its own.
#include "payroll/AbrechnungDienste.h"
#include "payroll/Lohnlaufregeln.h"

#include <QDate>
#include <vector>

class LohnlaufZustand;
struct LohnkontoMonat;

namespace basAbrechnungBerechnen {

// The values one run hands from step to step; kept only for the run.
struct Zwischenwerte {
    double Sechstel = 0;          // the sixth in force (S6)
    double RegelSZ = 0;           // WR + UZ + sonstigeSZ of the month
    // running pay
    double B = 0;                 // capped running SV base
    double U = 0;                 // uncapped base
    bool K = false;               // base capped
    double M = 0;                 // monthly maximum
    double C = 0;                 // cash part
    double F = 0;                 // foreign-activity part
    double W = 0;                 // employer share the employee pays for unpaid leave
    long X = 0;                   // SV days after the exit
    double R = 0;                 // ALV reduction of running pay (settled month)
    int RBand = 0;
    // special payments
    double Bz = 0;                // capped special-payment SV base
    double Ez = 0;                // its excess over the year's room
    double Uz = 0;                // uncapped base
    double Q = 0;                 // reduction share of the termination compensation's SZ share
    double X17 = 0;               // SV at the 17 % rate of the sixth already used
};

// The whole month (steps in their order). Returns false when the pay-line intake refused an entry
// or a step failed, and then leaves the whole state as it was before the call, so nothing of the
// run can be printed or stored: a refusal keeps only the page and focus it asks for (its message
// went out from the intake), a failure is reported through dienste.Meldung as a critical message.
bool AbrechnungBerechnen(LohnlaufZustand& z, AbrechnungDienste& dienste);
// The same, handing back the intermediate values (tests, the re-roll).
bool AbrechnungBerechnen(LohnlaufZustand& z, AbrechnungDienste& dienste, Zwischenwerte& w);

// Whether the low-income reduction of the unemployment-insurance contribution applies in the
// month: from July 2008 on (the law's bands of 2008 are loaded for the whole year). The run and
// the net-to-gross calculation ask the same question.
bool ALVMinderungZeitraum(int jahr, int monat);

// The single steps, in the order the month runs them (exposed for tests).
void SVLaufend(LohnlaufZustand& z, AbrechnungDienste& d, Zwischenwerte& w);
void ALVMinderungLaufend(LohnlaufZustand& z, Zwischenwerte& w);
void Sonderzahlungen(LohnlaufZustand& z, Zwischenwerte& w);
void SchlechtwetterBemessung(LohnlaufZustand& z);
void AbfindungUndDiensterfindung(LohnlaufZustand& z);
void LohnsteuerLaufend(LohnlaufZustand& z, const AbrechnungDienste& d, const Zwischenwerte& w);
void Abfertigung(LohnlaufZustand& z, AbrechnungMeldungen& d);
void NettoUndExekution(LohnlaufZustand& z, AbrechnungMeldungen& d, const Zwischenwerte& w);
void DienstgeberAbgaben(LohnlaufZustand& z);

// The N25 field of the band (1 to 3) and kind (0 running pay, 1 special payments).
void N25BetragAddieren(LohnkontoMonat& m, double betrag, int band, int art);
void N25BetragAbziehen(LohnkontoMonat& m, double betrag, int band, int art);

// An entitlement period split into calendar months from the settled month (year, month) to the
// month of its end; entry 0 is the settled month. An end before the begin leaves the arrays and
// the count untouched. A begin before the settled month counts from the settled month's first.
struct Monatsteile {
    std::vector<int> Tage;
    std::vector<int> Jahre;
    std::vector<int> Monate;
    std::vector<double> Betraege;
    int Anzahl = 0;
};
void MonatsteilAnfuegen(int jahr, int monat, int tage, Monatsteile& t);
void ZeitraumInMonateTeilen(int jahr, int monat, double betrag, const QDate& beginn,
                            const QDate& ende, Monatsteile& t);
std::vector<double> BetraegeJeMonatAddieren(const std::vector<double>& betraege1,
                                            const std::vector<double>& betraege2, int anzahl,
                                            int anzahl1, int anzahl2);

// Days of the entitlement to vacation and termination compensation after the exit (every month
// 30 days), and the days of it that fall into the year after `jahr`. Without an exit date 0.
// The rule set decides the count of an end in the exit month or the next one.
long VerlaengerungstageBerechnen(const QDate& austritt, const QDate& ende, int jahr, int monat,
                                 const Lohnlaufregeln& regeln = Lohnlaufregeln::Ab072008);
int TageFolgejahr(const QDate& ende, int jahr);

// The seizable part of the net e (rounded down to the rounding step and written back) with the
// benefits in kind b; added to mExekutionsbetrag. Throws vb::Ueberlauf when the dependants'
// percentage (mUnterhaltspflichten x gExekutionProzentJeUnterhalt) is beyond a byte.
double ExekutionsbetragBerechnen(LohnlaufZustand& z, double& netto, double sachbezug);

} // namespace basAbrechnungBerechnen
