/*
 * Rebuilds a stored payslip as 14 text lines with two columns, earnings and gross on the left,
 * deductions and net on the right. `InhaltLesen` or `MonatLesen` fetches the stored content,
 * `Zeilen` decodes and lays it out, and `Eintrag` brings each cell to a fixed width so that the
 * columns line up. Content that is empty or cannot be decoded gives empty lines.
 */
#include "monthend/Abrechnungstextzeilen.h"

#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "payroll/Abrechnungstext.h"

#include <algorithm>

namespace Abrechnungstextzeilen {

namespace {

constexpr int kZeilen = 14;
// The gross line follows the last earning, so at most row 13 is used on the left.
constexpr int kLinksSichtbar = 12;

QString betragstext(double wert)
{
    return basLohn::BetragFormatierenDouble(wert);
}

} // namespace

// Gives 28 characters: 18 for the text, cut if longer, a blank, and 9 for the amount. "100.000,00"
// has 10 characters and becomes "100000,00". An amount still longer is not cut and widens the
// entry.
QString Eintrag(const QString& text, const QString& betrag, bool bereinigen)
{
    const QString t = bereinigen ? Zahlungsauftrag::TextBereinigen(text) : text;
    QString b = betrag;
    // 100.000,00 and more: the grouping goes rather than the leading digit.
    if (b.size() > 9)
        b.remove(u'.');
    return t.leftJustified(18, u' ', true) + u' ' + b.rightJustified(9, u' ');
}

Zahlungsauftrag::Textzeilen Zeilen(const QString& inhalt)
{
    Zahlungsauftrag::Textzeilen z{};
    Abrechnungsdruck d;
    if (inhalt.isEmpty() || !Abrechnungstext::InhaltLesen(inhalt, d))
        return z;
    const auto k = [&](int n) { return d.mDruckWerte[size_t(n)]; };
    const auto zeile = [&](int j) {
        return Eintrag(Abrechnungstext::Zelle(d, j, 1), Abrechnungstext::Zelle(d, j, 6));
    };
    // The counts come from the stored content; clamping keeps the earnings within the total and
    // the number of deductions at 0 or above.
    const int alle = std::max(0, int(k(1)));
    const int bezuege = std::clamp(int(k(2)), 0, alle);

    std::array<QString, kZeilen + 1> links{}, rechts{};
    const bool linksVoll = bezuege > kLinksSichtbar;
    const int gezeigt = std::min(bezuege, kLinksSichtbar);
    for (int j = 1; j <= gezeigt; ++j)
        links[size_t(j)] = zeile(j);
    // Replaces the twelfth earning, so 11 stay visible above the mark.
    if (linksVoll)
        links[kLinksSichtbar] = QString::fromUtf8(kUnvollstaendig).leftJustified(27, u' ', true) + u' ';
    links[size_t(gezeigt + 1)] = Eintrag(QStringLiteral("Brutto"), betragstext(k(3)), false);

    // The net and its additions keep their room at the end of the right column.
    const bool akonto = k(6) != 0 || k(7) != 0 || k(8) != 0;
    // The ALV line has a fixed place two rows below the net. It therefore reserves three rows even
    // without an advance, and the row between stays blank.
    const int zusatz = k(4) == 0 ? 1 : (k(10) != 0 ? 3 : (akonto ? 2 : 1));
    const int platz = kZeilen - zusatz;
    const int abzuege = alle - bezuege;
    int r = 1;
    if (abzuege <= platz) {
        for (int j = bezuege + 1; j <= alle; ++j)
            rechts[size_t(r++)] = zeile(j);
    } else {
        // Stops one row early for the mark: with three rows reserved `platz` is 11, so 12
        // deductions show 10 and the mark.
        for (int j = bezuege + 1; r < platz; ++j)
            rechts[size_t(r++)] = zeile(j);
        rechts[size_t(r++)] = QString::fromUtf8(kUnvollstaendig).leftJustified(28, u' ', true);
    }
    if (k(4) == 0) {
        rechts[size_t(r)] = Eintrag(QStringLiteral("Netto"), betragstext(k(9)), false);
    } else {
        rechts[size_t(r)] = Eintrag(QStringLiteral("Netto"), betragstext(k(5)), false);
        if (akonto)
            rechts[size_t(r + 1)] = Eintrag(QStringLiteral("Akonto"), betragstext(k(6) + k(7) + k(8)), false);
        if (k(10) != 0)
            rechts[size_t(r + 2)] = Eintrag(QString::fromUtf8("ALV-Rück."), betragstext(k(10)), false);
    }
    for (int i = 1; i <= kZeilen; ++i) {
        // An empty left cell is padded to the width of an entry, or the right column would shift.
        const QString l = links[size_t(i)].isEmpty() ? QString(28, u' ') : links[size_t(i)];
        z[size_t(i)] = l + u' ' + rechts[size_t(i)];
    }
    return z;
}

namespace {

// If both flags are set, `nurSZ` wins.
QString artBedingung(bool nurSZ, bool nurLaufend)
{
    if (nurSZ)
        return QStringLiteral(" AND \"SZ\" = '1'");
    if (nurLaufend)
        return QStringLiteral(" AND \"SZ\" <> '1'");
    return QString();
}

} // namespace

QString InhaltLesen(Datenbank& db, int dn, int jahr, int monat, bool nurSZ, bool nurLaufend)
{
    // Of two slips of one kind (two employments) the one stored first.
    Abfrage q(db, QStringLiteral("SELECT \"Inhalt\" FROM \"Abrechnungen\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ? AND \"Monat\" = ?")
                      + artBedingung(nurSZ, nurLaufend) + QStringLiteral(" ORDER BY \"SZ\", rowid LIMIT 1"));
    q.bind(dn).bind(jahr).bind(monat).ausfuehren();
    return q.naechste() ? q.wert(0).toString() : QString();
}

QHash<int, QString> MonatLesen(Datenbank& db, int jahr, int monat, bool nurSZ, bool nurLaufend)
{
    QHash<int, QString> r;
    Abfrage q(db, QStringLiteral("SELECT \"DNNummer\", \"Inhalt\" FROM \"Abrechnungen\" WHERE \"Jahr\" = ? AND \"Monat\" = ?")
                      + artBedingung(nurSZ, nurLaufend) + QStringLiteral(" ORDER BY \"DNNummer\", \"SZ\", rowid"));
    q.bind(jahr).bind(monat).ausfuehren();
    while (q.naechste()) {
        const int dn = q.wert(0).toInt();
        // Rows arrive in the order `InhaltLesen` uses, so keeping the first one per employee gives
        // the same slip.
        if (!r.contains(dn))
            r.insert(dn, q.wert(1).toString());
    }
    return r;
}

Zahlungsauftrag::Textzeilen Lesen(Datenbank& db, int dn, int jahr, int monat, const Zahlungsempfaenger::Optionen& o)
{
    return Zeilen(InhaltLesen(db, dn, jahr, monat, o.nurSZ, o.nurLaufend));
}

} // namespace Abrechnungstextzeilen
