#pragma once
// The company data, the pay types and the employees' vacation of the open folder as XML fragments,
// for the export to the other payroll product: one text each, every line ended by CR LF, no
// declaration, no indentation, element names exactly as the receiving product reads them
// (`Betriebenummer`, `Firmenlautwort`, `GeringJaehrlingVerrechnen`, a blank after `<Betriebsart>`). Every value is escaped ("&", "<",
// ">"), so the export writes the fragments as they are (encoded by XmlText::Kodieren) and replaces
// nothing afterwards.
//
// They read memory (the firm arrays, the pay-type arrays, the data-processor record, the employee
// index), the folder's workplaces and its vacation rows; they load no window and change no stored
// data. Each company block carries that company's own options and bank lines.
#include <QString>

#include <functional>
#include <vector>

namespace XmlFragmente {

// "<Lohnarten>" with one "<Lohnart>" element per own pay type 1 to 59 in use.
QString GetXMLLohnarten();
// "J" gives "True", "N" "False", anything else the empty text.
QString JNAlsWahrheitswert(const QString& flag);

// An insurer account of the folder (the distinct pairs of fund and account number, in the order of
// their first appearance in the insurer list).
struct Kassenkonto {
    int nummer = 0;
    QString name, konto, mv;
};
// A workplace as its record holds it (texts; the municipality code empty for none).
struct Arbeitsstaette {
    QString strasse, plz, ort, tuer, hausnummerVon, hausnummerBis, stiege, gemeindekennziffer, politischeGemeinde;
};

// "<Betriebe>" with one "<Betrieb>" block per company 1 to 20 that has a name.
QString GetXMLFirmenstammdaten(const std::vector<Kassenkonto>& kassen, const std::vector<Arbeitsstaette>& arbeitsstaetten);
// The same with the folder's insurer accounts from the registered source and the workplaces read
// from the open folder (postcode order).
QString GetXMLFirmenstammdaten();

// The workplaces of the open folder in postcode order (German collation).
std::vector<Arbeitsstaette> ArbeitsstaettenLesen();

// "<Zeiten>" with one "<Dienstnehmer>" element per employment of the payroll year in a named
// company 1 to 20 that is employed in month `monat` of `jahr` (or has left earlier in the year with
// a mark other than "0"), pensioners and managing directors with a substantial share left out:
// his number, whether vacation is kept by calendar or work year and in hours or days, his vacation
// entitlement as the entitlement list shows it and his remaining vacation as the overview of all
// entitlement years shows it. Reads the employee index, the employees' data and the folder's
// vacation rows (one statement); changes nothing, so an open times window keeps its state.
QString GetXMLZeiten(int jahr, int monat);

// The insurer accounts live with the statutory values, a layer above; the start registers them.
using Kassenquelle = std::function<std::vector<Kassenkonto>()>;
void KassenquelleSetzen(Kassenquelle quelle);

} // namespace XmlFragmente
