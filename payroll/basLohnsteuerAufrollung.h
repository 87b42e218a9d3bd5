#pragma once
// The wage-tax re-roll of the earlier months of the accounting year: each month's tax recomputed
// with the current tariff and the changed allowances, compared with the tax settled, and the sum
// of the differences put into the current month as the wage tax from the re-roll. The payroll
// window shows the rows in its re-roll grid; here they are plain values.
#include <QString>
#include <array>

class LohnlaufZustand;
class AbrechnungDienste;

namespace basLohnsteuerAufrollung {

// The six check boxes of the re-roll frame.
struct Aufrollgruende {
    bool chkPendlerfreibetrag = false;
    bool chkFreibetragsbescheid = false;
    bool chkAlleinverdiener = false;
    bool chkKircheGewerkschaft = false;
    bool chkSchwankungen = false;
    bool chkLstNeuberechnungOhneStammdatenAenderungen = false;
    bool keiner() const
    {
        return !chkPendlerfreibetrag && !chkFreibetragsbescheid && !chkAlleinverdiener
               && !chkKircheGewerkschaft && !chkSchwankungen
               && !chkLstNeuberechnungOhneStammdatenAenderungen;
    }
};

// The grid `fgrAufrollung`: rows 1 to 12 the months, row 13 the sum; columns 0 month, 1 base as
// settled, 2 base of the re-roll, 3 tax as settled, 4 tax recomputed, 5 difference. The employee
// load fills columns 0, 1 and 3.
struct Aufrollgitter {
    std::array<std::array<QString, 6>, 14> Zellen{};
    QString lblLohnsteuerAufrollung;
};

// Recomputes the re-roll. `dienste` runs the current month's calculation where the current month
// takes part. Returns false when the commuter re-roll was refused (the message is shown and
// chkPendlerfreibetrag is cleared; the caller runs the re-roll again, as its click would).
bool LohnsteuerAufrollen(LohnlaufZustand& z, Aufrollgruende& gruende, Aufrollgitter& gitter,
                         AbrechnungDienste& dienste, int beschaeftigungsart);

// A commuter amount of the table in force from July 2008 turned into the amount of the table in
// force in month `monat` of gAbrechnungsjahr; an amount not in the table comes back unchanged.
double PendlerpauschaleUmrechnen(double betrag, int monat);
// The same for month `monat` of year `jahr`.
double PendlerpauschaleUmrechnen(double betrag, int monat, int jahr);

} // namespace basLohnsteuerAufrollung
