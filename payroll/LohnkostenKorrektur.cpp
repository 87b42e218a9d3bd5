#include "payroll/LohnkostenKorrektur.h"

#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "payroll/Lohnkosten.h"
#include "platform/vb.h"

#include <QStringList>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace LohnkostenKorrektur {

namespace {

int64_t Cent(const QString& element)
{
    return int64_t(vb::RundenGerade(vb::Val(element)));
}

QString CentText(int64_t cent)
{
    return cent == 0 ? QString() : QString::number(cent);
}

// 16.4 % of a base, in cents, halves to even; reckoned in whole numbers (cents x 164 / 1000), so
// that a half cent is seen as one (1,25 x 16,4 % = 20,5 cents -> 20).
int64_t Erhoehung(double basis)
{
    const int64_t tausendstel = int64_t(vb::RundenGerade(basis * 100)) * 164;
    int64_t cent = tausendstel / 1000;
    const int64_t rest = tausendstel % 1000;
    if (rest > 500 || (rest == 500 && cent % 2 != 0))
        ++cent;
    return cent;
}

} // namespace

bool MonatKorrigiert(int jahr, int monat)
{
    return !(jahr == 2003 && (monat == 4 || monat == 5));
}

std::map<qint64, Zuschlag> Berechnen(const std::vector<Randzeile>& zeilen, int jahr, int monat, double grenze)
{
    std::map<qint64, Zuschlag> ergebnis;
    if (!MonatKorrigiert(jahr, monat))
        return ergebnis;
    double summe = 0;
    for (const Randzeile& z : zeilen)
        summe += z.basisLfd;
    // in whole cents: the total of several bases may lie a fraction of a cent off a limit it equals
    if (basSubAllg::SummeInCent(summe) <= basSubAllg::SummeInCent(grenze))
        return ergebnis;
    for (const Randzeile& z : zeilen) {
        const QStringList elemente = vb::Split(z.diverseDaten.section(QLatin1Char('#'), 0, 0), QStringLiteral("+"));
        const int64_t element0 = Cent(elemente.value(0));
        const int64_t basisCent = int64_t(vb::RundenGerade(z.basisLfd * 100));
        // in whole cents: below 15 % of the base, or nothing to compare with
        const bool markiert = basisCent <= 0 || element0 <= 0 || 100 * element0 < 15 * basisCent;
        if (!markiert)
            continue;
        Zuschlag zu;
        if (z.basisLfd > 0)
            zu.cent0 = Erhoehung(z.basisLfd);
        if (z.basisSZ > 0)
            zu.cent1 = Erhoehung(z.basisSZ);
        if (zu.cent0 != 0 || zu.cent1 != 0)
            ergebnis[z.id] = zu;
    }
    return ergebnis;
}

QString Anwenden(const QString& diverseDaten, const Zuschlag& z)
{
    QStringList abschnitte = vb::Split(diverseDaten, QStringLiteral("#"));
    QStringList elemente = vb::Split(abschnitte.value(0), QStringLiteral("+"));
    while (elemente.size() < 2)
        elemente.append(QString());
    elemente[0] = CentText(Cent(elemente[0]) + z.cent0);
    elemente[1] = CentText(Cent(elemente[1]) + z.cent1);
    if (abschnitte.isEmpty())
        abschnitte.append(QString());
    abschnitte[0] = elemente.join(u'+');
    return abschnitte.join(u'#');
}

std::map<qint64, Zuschlag> Lesen(Datenbank& db, int jahrVon, int jahrBis, int vonMonat, int bisMonat, double grenze)
{
    return Lesen(db, jahrVon, jahrBis, vonMonat, bisMonat, [grenze](int) { return grenze; });
}

std::map<qint64, Zuschlag> Lesen(Datenbank& db, int jahrVon, int jahrBis, int vonMonat, int bisMonat,
                                 const std::function<double(int)>& grenzeDesJahres)
{
    // The rows of the years in the order they are stored (each year through its own index, once),
    // gathered per month here: see Lohnkosten::Monatsbedingung.
    QVariantList werte;
    QString sql = QStringLiteral("SELECT \"ID\", \"Jahr\", \"Monat\", \"BemessungSVlfd\", \"BemessungSVSZ\", \"DiverseDaten\" "
                                 "FROM \"Lohnkonten\" WHERE \"SVGruppe\" > 0 AND \"DNArt\" > 4 AND \"DNArt\" < 7");
    if (jahrVon == jahrBis) {
        sql += QStringLiteral(" AND \"Jahr\" = ?");
        werte << jahrVon;
    } else {
        sql += QStringLiteral(" AND \"Jahr\" BETWEEN ? AND ?");
        werte << jahrVon << jahrBis;
    }
    sql += Lohnkosten::Monatsbedingung({vonMonat, bisMonat}, werte, QStringLiteral("\"Monat\""));
    sql += QStringLiteral(" ORDER BY \"Jahr\", \"ID\"");
    Abfrage q(db, sql);
    q.q().setForwardOnly(true);
    q.bind(werte).ausfuehren();
    std::map<std::pair<int, int>, std::vector<Randzeile>> monate;  // (year, month) -> its rows by ID
    while (q.naechste())
        monate[{q.wert(1).toInt(), q.wert(2).toInt()}].push_back(
            {q.wert(0).toLongLong(), q.wert(3).toDouble(), q.wert(4).toDouble(), q.wert(5).toString()});
    std::map<qint64, Zuschlag> ergebnis;
    for (const auto& [monat, zeilen] : monate)
        ergebnis.merge(Berechnen(zeilen, monat.first, monat.second, grenzeDesJahres(monat.first)));
    return ergebnis;
}

} // namespace LohnkostenKorrektur
