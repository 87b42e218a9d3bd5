/*
 * Links the rows of the monthly computation to tax numbers and sums their yearly bases.
 * SteuernummernDerZeilen gives one text per row, and the other functions pair it with the rows by
 * index, so neither list may be reordered alone. Steuernummern reduces these texts to the distinct
 * numbers, whose place in the list, counted from 1, is the position used in Jahresbemessung.
 */
#include "monthend/Kommunalsteuererklaerung.h"

#include "platform/vb.h"

namespace Kommunalsteuererklaerung {

std::vector<QString> SteuernummernDerZeilen(const std::vector<Kommunalsteuer::Gemeinde>& gemeinden,
                                            const Kommunalsteuer::Gemeindestamm& stamm,
                                            const Firmenarray<int32_t>& steuernummern)
{
    std::vector<QString> r(gemeinden.size());
    for (size_t i = 0; i < gemeinden.size(); ++i) {
        // An unused firm row with neither postcode nor account also yields an empty key, so a row
        // without a key must not be compared at all.
        if (gemeinden[i].schluessel.isEmpty())
            continue;
        for (int j = 1; j < kFirmenzeilen; ++j) {
            // The key is the first four characters of the place text and the account: "1010 Wien"
            // with "3520" gives "10103520". The loop runs on after a match, which lets a later
            // firm row replace an earlier one.
            const QString schluessel = stamm.plzOrt[size_t(j)].left(4) + stamm.kontonummer[size_t(j)];
            if (schluessel == gemeinden[i].schluessel)
                r[i] = QString::number(steuernummern[size_t(j == 21 ? 1 : j)]);
        }
    }
    return r;
}

QStringList Steuernummern(const std::vector<QString>& zeilen)
{
    QStringList r;
    // Drops the empty text of unmatched rows as well as "0".
    for (const QString& s : zeilen)
        if (!r.contains(s) && vb::Val(s) > 0)
            r.push_back(s);
    return r;
}

Jahresbemessung JahresbemessungenErmitteln(const std::vector<Kommunalsteuer::Gemeinde>& gemeinden,
                                           const std::vector<QString>& zeilen, const QStringList& steuernummern)
{
    Jahresbemessung j;
    for (size_t i = 0; i < gemeinden.size() && i < zeilen.size(); ++i) {
        // indexOf gives -1 for a number not listed, which becomes position 0; the first listed
        // number is position 1.
        const int p = int(steuernummern.indexOf(zeilen[i])) + 1;
        // Creates the entry with 0 on first use, and rows sharing number and code add up in it. An
        // entry may therefore exist with a base of 0, which AnzahlGemeinden has to skip.
        double& b = j[p][gemeinden[i].kennziffer];
        for (int m = 1; m <= 12; ++m)
            b += gemeinden[i].berechnung[size_t(m)];
    }
    return j;
}

int AnzahlGemeinden(const Jahresbemessung& j, int t)
{
    const auto it = j.find(t);
    if (it == j.end())
        return 0;
    int n = 0;
    // Negative bases count here, although ErklaerteGemeinden leaves them out of a yearly
    // declaration.
    for (const auto& [code, basis] : it->second)
        if (code >= 1 && code <= 99999 && basis != 0)
            ++n;
    return n;
}

std::vector<Gemeindezeile> GemeindenDerSteuernummer(const std::vector<Kommunalsteuer::Gemeinde>& gemeinden,
                                                    const std::vector<QString>& zeilen, const QString& steuernummer)
{
    std::vector<Gemeindezeile> r;
    for (size_t i = 0; i < gemeinden.size() && i < zeilen.size(); ++i)
        if (zeilen[i] == steuernummer) {
            const auto& g = gemeinden[i];
            r.push_back({QString::number(g.kennziffer), g.plz, g.name, g.kontotext, g.betriebszeile});
        }
    return r;
}

int BetriebZurGemeindekennziffer(const std::vector<Gemeindezeile>& zeilen, int kennziffer)
{
    for (const auto& z : zeilen)
        if (int(vb::Val(z.kennziffer)) == kennziffer)
            return z.betriebszeile;
    return 0;
}

} // namespace Kommunalsteuererklaerung
