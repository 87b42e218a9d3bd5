#pragma once
// What the yearly municipal tax declarations read from the monthly computation: the tax number of
// each municipality row, the distinct tax numbers in the order of their first row, the yearly bases
// per tax number and municipality code, and the firm row of a code among the municipalities of the
// chosen tax number. The bases are a sparse map walked in ascending code order, and the rows follow
// the computation without a fixed limit.
#include "data/basFirmenstammdaten.h"
#include "monthend/Kommunalsteuer.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace Kommunalsteuererklaerung {

// The tax number of every municipality row ("" when no firm row has its key): the last matching
// firm row 1 to 21 wins; row 21 takes firm 1's number.
std::vector<QString> SteuernummernDerZeilen(const std::vector<Kommunalsteuer::Gemeinde>& gemeinden,
                                            const Kommunalsteuer::Gemeindestamm& stamm,
                                            const Firmenarray<int32_t>& steuernummern);
// The distinct tax numbers above 0 in order of their first row.
QStringList Steuernummern(const std::vector<QString>& zeilen);

// Yearly base after the allowance per tax-number position (1-based, 0 for a row whose number is
// not listed) and municipality code.
using Jahresbemessung = std::map<int, std::map<int, double>>;
Jahresbemessung JahresbemessungenErmitteln(const std::vector<Kommunalsteuer::Gemeinde>& gemeinden,
                                           const std::vector<QString>& zeilen, const QStringList& steuernummern);
// Codes with a base other than 0 at position `t`.
int AnzahlGemeinden(const Jahresbemessung& j, int t);

// A row of the municipalities of a tax number: code, postcode, name, account, firm row.
struct Gemeindezeile {
    QString kennziffer;
    QString plz;
    QString name;
    QString konto;
    int betriebszeile = 0;
};
std::vector<Gemeindezeile> GemeindenDerSteuernummer(const std::vector<Kommunalsteuer::Gemeinde>& gemeinden,
                                                    const std::vector<QString>& zeilen, const QString& steuernummer);
// The firm row of the first row with code `kennziffer`, 0 when none.
int BetriebZurGemeindekennziffer(const std::vector<Gemeindezeile>& zeilen, int kennziffer);

} // namespace Kommunalsteuererklaerung
