/*
 * Collects the figures of the employer levy from the payroll accounts and keeps the two
 * declaration values in `Sonstiges`. For the overview, BetriebeDesKontos turns a levy account into
 * firm numbers, Lesen fetches the year's rows and Monatsuebersicht counts and sums them in memory.
 * For the declaration, Gemeindeschluessel supplies the keys that GelisteteBetriebe matches against
 * the firms, while Zeitraum and Abgabesumme query by tax number. The sign of the levy separates
 * liable from exempt rows throughout.
 */
#include "monthend/Dienstgeberabgabe.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "platform/Datum.h"
#include "platform/vb.h"

namespace Dienstgeberabgabe {

namespace {
// A count of 0 becomes an empty cell, which the printed form then leaves blank.
QString anzahl(int n) { return n == 0 ? QString() : QString::number(n); }
} // namespace

QStringList Abgabekonten(const Firmenarray<QString>& kontonummerUBahn)
{
    QStringList r;
    for (int i = 1; i <= 20; ++i) {
        const QString& k = kontonummerUBahn[size_t(i)];
        if (!k.isEmpty() && !r.contains(k))
            r.push_back(k);
    }
    return r;
}

std::set<int> BetriebeDesKontos(const Firmenarray<QString>& kontonummerUBahn, const QString& konto)
{
    std::set<int> r;
    // An empty konto has to match nothing; otherwise every firm without a levy account would be
    // taken.
    for (int i = 1; i <= 20; ++i)
        if (!konto.isEmpty() && kontonummerUBahn[size_t(i)] == konto)
            r.insert(i);
    return r;
}

std::vector<Abgabezeile> Lesen(Datenbank& db, int jahr)
{
    // The overview waits while another station saves or backs up the folder; the guard gives the
    // lock back however the read ends.
    Ordnersperre sperre(1);
    std::vector<Abgabezeile> r;
    // The order by ID also fixes the order in which Monatsuebersicht adds its single-precision
    // sums, where order can change the last digits.
    Abfrage q(db, QStringLiteral("SELECT Monat, UBahn, Betrieb FROM Lohnkonten WHERE Jahr = ? AND UBahn <> 0 ORDER BY ID"));
    q.bind(jahr).ausfuehren();
    while (q.naechste())
        r.push_back({q.wert(0).toInt(), q.wert(1).toDouble(), q.wert(2).toInt()});
    return r;
}

std::vector<QStringList> Monatsuebersicht(const std::vector<Abgabezeile>& zeilen, const std::set<int>& betriebe, int jahr)
{
    // Thirteen slots let the month serve directly as index; slot 0 stays unused.
    std::array<int, 13> befreit{}, pflichtig{};
    std::array<float, 13> summe{};
    int befreitGesamt = 0, pflichtigGesamt = 0;
    float gesamt = 0;  // the column's single precision, as stored
    for (const Abgabezeile& z : zeilen) {
        // The month is checked before it is used as an index. A levy of 0 must be dropped here, or
        // the else branch below would count it as exempt.
        if (z.monat < 1 || z.monat > 12 || !betriebe.count(z.betrieb) || z.ubahn == 0)
            continue;
        // March rows with 8, 8 and -8 give one exempt and two liable employments and a levy of 16;
        // the negated amount is counted but not subtracted.
        if (z.ubahn > 0) {
            summe[size_t(z.monat)] += float(z.ubahn);
            ++pflichtig[size_t(z.monat)];
            gesamt += float(z.ubahn);
            ++pflichtigGesamt;
        } else {
            ++befreit[size_t(z.monat)];
            ++befreitGesamt;
        }
    }
    std::vector<QStringList> r;
    // Months without rows are listed too, so month m is at index m - 1 and the totals are at index
    // 12. AeltereZeichnen depends on these positions.
    for (int m = 1; m <= 12; ++m)
        r.push_back({vb::Format(QDate(jahr, m, 1), QStringLiteral("mmmm")) + u' ' + vb::Format(double(jahr), QStringLiteral("0000")),
                     anzahl(befreit[size_t(m)]), anzahl(pflichtig[size_t(m)]),
                     basLohn::BetragFormatieren(double(summe[size_t(m)]))});
    r.push_back({QStringLiteral("SUMMEN"), anzahl(befreitGesamt), anzahl(pflichtigGesamt),
                 basLohn::BetragFormatieren(double(gesamt))});
    return r;
}

QStringList Steuernummern(Datenbank& db, int jahr)
{
    QStringList r;
    Abfrage q(db, QStringLiteral("SELECT DISTINCT Steuernummer FROM Lohnkonten WHERE Jahr = ?"));
    q.bind(jahr).ausfuehren();
    // The number is padded to seven digits, so 12345 is listed as "0012345".
    while (q.naechste())
        r.push_back(vb::Format(q.wert(0).toDouble(), QStringLiteral("0000000")));
    return r;
}

QStringList Gemeindeschluessel(Datenbank& db, int jahr, qint64 steuernummer)
{
    QStringList r;
    Abfrage q(db, QStringLiteral("SELECT DISTINCT GemeindeKontonummer FROM Lohnkonten WHERE Jahr = ? AND Steuernummer = ?"));
    q.bind(jahr).bind(steuernummer).ausfuehren();
    while (q.naechste())
        r.push_back(q.wert(0).toString());
    return r;
}

std::pair<int, int> Zeitraum(Datenbank& db, int jahr, qint64 steuernummer)
{
    // MIN and MAX return one row even when nothing matches; both are then NULL and read as 0.
    Abfrage q(db, QStringLiteral("SELECT MIN(Monat), MAX(Monat) FROM Lohnkonten WHERE Jahr = ? AND Steuernummer = ?"));
    q.bind(jahr).bind(steuernummer).ausfuehren();
    if (!q.naechste())
        return {0, 0};
    return {q.wert(0).toInt(), q.wert(1).toInt()};
}

std::vector<Betriebszeile> GelisteteBetriebe(const QStringList& schluessel, const Firmenarray<QString>& plzOrt,
                                             const Firmenarray<QString>& kontonummer,
                                             const Firmenarray<QString>& kontonummerUBahn)
{
    std::vector<Betriebszeile> r;
    for (int i = 1; i <= 20; ++i) {
        // The key is the first four characters of the place text followed by the account: "1010
        // Wien" and "123" give "1010123". The entries of schluessel must have the same form to
        // match.
        const QString s = plzOrt[size_t(i)].left(4) + kontonummer[size_t(i)];
        if (schluessel.contains(s) && !kontonummerUBahn[size_t(i)].isEmpty())
            r.push_back({kontonummer[size_t(i)], kontonummerUBahn[size_t(i)], plzOrt[size_t(i)].left(4), i});
    }
    return r;
}

double Abgabesumme(Datenbank& db, int jahr, qint64 steuernummer, int von, int bis)
{
    // Both month limits are inclusive. The condition UBahn > 0 keeps the negated amounts of exempt
    // employments from reducing the total.
    const QVariant v = db.wert(QStringLiteral("SELECT SUM(UBahn) FROM Lohnkonten WHERE Jahr = ? AND Steuernummer = ? "
                                              "AND UBahn > 0 AND Monat >= ? AND Monat <= ?"),
                               {jahr, steuernummer, von, bis});
    // SUM over no rows is NULL, which counts as 0. Rounding is applied once, to the finished sum.
    return v.isNull() ? 0 : basLohn::Runden(v.toDouble());
}

QString ZeitraumPruefen(const QString& von, const QString& bis)
{
    const QString v = von.trimmed(), b = bis.trimmed();
    bool okV = false, okB = false;
    // Empty text, letters or "3.5" fail the conversion and are refused below; a single month such
    // as 3 to 3 is valid.
    const int mv = v.toInt(&okV), mb = b.toInt(&okB);
    if (!okV || !okB || mv < 1 || mv > 12 || mb < 1 || mb > 12 || mv > mb)
        return QString::fromUtf8("Der Zeitraum ist ungültig: \"von Monat\" und \"bis Monat\" müssen zwischen 1 und 12 "
                                 "liegen, \"von Monat\" nicht nach \"bis Monat\".");
    return QString();
}

Erklaerungswerte WerteLesen(Datenbank& db)
{
    Erklaerungswerte w;
    Abfrage q(db, QStringLiteral("SELECT Firmenbuchnummer, GeburtsdatumDesDienstgebers FROM Sonstiges ORDER BY ID LIMIT 1"));
    q.ausfuehren();
    if (q.naechste()) {
        w.firmenbuchnummer = q.wert(0).isNull() ? QString() : q.wert(0).toString();
        const double d = q.wert(1).isNull() ? 0 : q.wert(1).toDouble();
        // A serial of 0 or less counts as no date, so geburtsdatum stays null.
        if (d > 0)
            w.geburtsdatum = vb::SerialAlsDatum(d);
    }
    return w;
}

void WerteSpeichern(Datenbank& db, const QString& firmenbuchnummer, const QString& geburtsdatumText)
{
    const QDate d = basLohn::DatumAusText(geburtsdatumText);
    // An invalid date becomes a null of type Double, which clears a date stored earlier.
    const QVariant datum = d.isValid() ? QVariant(vb::DatumAlsSerial(d)) : QVariant(QMetaType(QMetaType::Double));
    Schreibvorgang s(db);
    // Picks the row with the lowest ID, the same one WerteLesen reads. The lookup is inside the
    // transaction, so the choice between UPDATE and INSERT belongs to the same write.
    const QVariant id = db.wert(QStringLiteral("SELECT ID FROM Sonstiges ORDER BY ID LIMIT 1"));
    if (id.isValid())
        db.ausfuehren(QStringLiteral("UPDATE Sonstiges SET Firmenbuchnummer = ?, GeburtsdatumDesDienstgebers = ? WHERE ID = ?"),
                      {firmenbuchnummer, datum, id});
    else
        db.ausfuehren(QStringLiteral("INSERT INTO Sonstiges (Firmenbuchnummer, GeburtsdatumDesDienstgebers) VALUES (?, ?)"),
                      {firmenbuchnummer, datum});
    s.bestaetigen();
}

} // namespace Dienstgeberabgabe
