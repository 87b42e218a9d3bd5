/*
 * Produces three lists from the month's payroll accounts, union dues, works council levy and
 * payments for the Zukunftssicherung, and prints them. Lesen picks the rows by list, employee
 * group and firm; Tabelle turns them into text cells and appends the sum row; Drucken opens the
 * print job and lets SeitenZeichnen lay the cells out. The printing relies on Tabelle's order: it
 * treats the last row as the sum, whatever its code says.
 */
#include "monthend/Gewerkschaftslisten.h"

#include "Steuerelemente/OrvDrucker.h"
#include "accounts/basLohnkonten.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "payroll/basKrankenkassen.h"
#include "print/basDrucker.h"

namespace Gewerkschaftslisten {

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Compared with the deduction text as a whole, so any difference in spelling or blanks makes the
// row count as 0.00.
const QString& zukunftssicherungsmarke()
{
    static const QString s = U("Zlg. § 3/15a");
    return s;
}

// BetragMitTab ends in one character more than the amount, which would otherwise land in the cell.
QString betrag(double x) { return basLohn::BetragMitTab(x).chopped(1); }

// Print positions in mm.
constexpr double kXName = 17, kXAnschrift = 75, kXBetrag = 183, kXBetrieb = 185;
// The widths keep a gap to the next column: the name ends at 17 + 56 = 73 before the address at
// 75, the address at 75 + 85 = 160 before the amounts, which are set against 183.
constexpr double kBreiteName = 56, kBreiteAnschrift = 85;
constexpr double kErsteZeile = 34, kZeilenabstand = 4, kSeitenende = 272;

// Leaves the printer in the state the rows expect: size 9, not bold, and the current Y on the
// first row. SeitenZeichnen reads its position from there after each page start. The page number
// appears from page 2 on.
void seitenkopf(OrvDrucker& dru, int seite, const QString& titel, const QString& kopfzeile)
{
    dru.setFontBold(true);
    dru.setFontSize(12);
    dru.PPrint(titel, 17, 18);
    dru.setFontSize(9);
    dru.PPrint(kopfzeile, 17, 23);
    dru.setFontBold(false);
    if (seite >= 2)
        dru.PPrint(QStringLiteral("Seite: ") + QString::number(seite), 180, 23);
    dru.PLine(16, 28, 196, 33, true);
    dru.PPrint(QStringLiteral("DN-Nummer und Name"), kXName, 29);
    dru.PPrint(QStringLiteral("Anschrift"), kXAnschrift, 29);
    dru.PPrint(QStringLiteral("Betrag"), kXBetrag, 29, true);
    dru.PPrint(QStringLiteral("Betrieb"), kXBetrieb, 29);
    dru.setCurrentY(kErsteZeile);
}

} // namespace

// Compares the number of each parsed pay line, so a 303 inside an amount or a longer number does
// not count.
bool MitZukunftssicherung(const QString& lohnarten)
{
    for (const basLohnkonten::Lohnartzeile& l : basLohnkonten::LohnartenZerlegen(lohnarten, true))
        if (l.Nummer == kLohnartZukunftssicherung)
            return true;
    return false;
}

std::vector<Zeile> Lesen(Datenbank& db, Liste liste, int jahr, int monat, Lohnkontenabfrage::Gruppe gruppe, int betrieb)
{
    QString sql;
    // Each case ends inside a WHERE clause, so the month, group and firm conditions can all be
    // attached with AND.
    switch (liste) {
    case Liste::Gewerkschaft:
        sql = QStringLiteral("SELECT DNNummer, Betrieb, Gewerkschaft FROM Lohnkonten WHERE Gewerkschaft <> 0");
        break;
    case Liste::BRU:
        sql = QStringLiteral("SELECT DNNummer, Betrieb, BRU FROM Lohnkonten WHERE BRU <> 0");
        break;
    case Liste::Zukunftssicherung:
        // The pay lines are parsed below; the text test only narrows the rows read.
        sql = QStringLiteral("SELECT DNNummer, Betrieb, EinbehaltBetrag5, EinbehaltText5, Lohnarten FROM Lohnkonten "
                             "WHERE Lohnarten LIKE '%303%'");
        break;
    }
    sql += QStringLiteral(" AND Jahr = ? AND Monat = ?");
    // Translates the group into the filter's own numbers, 1 for Arbeiter, 2 for Angestellte and 0
    // for the rest. The text it adds stands between the month and firm placeholders, so it must
    // not bring a placeholder of its own or the values bound below would shift.
    basKrankenkassen::DNGruppeFilterAnfuegen(
        gruppe == Lohnkontenabfrage::Arbeiter ? 1 : gruppe == Lohnkontenabfrage::Angestellte ? 2 : 0, sql);
    // The firm is bound twice: as 0 it makes the first half true and lets every firm through,
    // otherwise the second half decides. The ID as second key fixes the order of several rows of
    // one employee.
    sql += QStringLiteral(" AND (? = 0 OR Betrieb = ?) ORDER BY DNNummer, ID");
    Abfrage q(db, sql);
    q.bind(jahr).bind(monat).bind(betrieb).bind(betrieb).ausfuehren();
    std::vector<Zeile> r;
    while (q.naechste()) {
        Zeile z;
        z.DNNummer = q.wert(0).toInt();
        z.Betrieb = q.wert(1).toInt();
        if (liste == Liste::Zukunftssicherung) {
            if (!MitZukunftssicherung(q.wert(4).toString()))
                continue;
            // A row with the pay line but another text in the fifth deduction stays in the list
            // with 0.00, so the employee is still shown.
            z.betrag = q.wert(3).toString() == zukunftssicherungsmarke() ? q.wert(2).toDouble() : 0.0;
        } else {
            z.betrag = q.wert(2).toDouble();
        }
        r.push_back(z);
    }
    return r;
}

QString Namenszelle(int dnNummer)
{
    return basStammdaten::DNNummerVierstellig(dnNummer) + u' ' + basStammdaten::DNNameMitTitel(dnNummer, 50, false);
}

QString Anschriftszelle(int dnNummer) { return basStammdaten::Anschrift(dnNummer).left(50); }

// Name and address come through the two functions passed in, called once per row, so the table
// itself needs no master data. Without rows the result is still the sum row with an amount of 0.
std::vector<QStringList> Tabelle(const std::vector<Zeile>& zeilen, const std::function<QString(int)>& name,
                                 const std::function<QString(int)>& anschrift)
{
    std::vector<QStringList> r;
    r.reserve(zeilen.size() + 1);
    double summe = 0;
    for (const Zeile& z : zeilen) {
        summe += z.betrag;
        r.push_back({name(z.DNNummer), anschrift(z.DNNummer), betrag(z.betrag), QString::number(z.Betrieb), QString()});
    }
    // Rounded once after adding, which removes the small remainders that sums of doubles collect.
    r.push_back({QString(), QStringLiteral("SUMME"), betrag(basLohn::Runden(summe)), QString(), kSummencode});
    return r;
}

QString Titel(Liste liste, int monat, int jahr, Lohnkontenabfrage::Gruppe gruppe)
{
    QString t = liste == Liste::Gewerkschaft ? QStringLiteral("Gewerkschaftsbeitragsliste")
                : liste == Liste::BRU        ? QStringLiteral("Betriebsratsumlagen")
                                             : U("Zahlungen für die Zukunftssicherung");
    t += QStringLiteral(" Monat: %1 Jahr: %2").arg(monat).arg(jahr);
    if (gruppe == Lohnkontenabfrage::Angestellte)
        t += QStringLiteral(", Angestellte");
    else if (gruppe == Lohnkontenabfrage::Arbeiter)
        t += QStringLiteral(", Arbeiter");
    return t;
}

QString Hinweis(int nummer)
{
    switch (nummer) {
    case 1:
        return U("Im aktuellen Monat wurden Gewerkschaftsbeiträge in angegebener Höhe einbehalten. Die Liste können Sie "
                 "wahlweise für alle DN, nur für die Arbeiter bzw. nur für die Angestellten erhalten.");
    case 2:
        return U("Im aktuellen Monat wurde Betriebsratsumlage (BRU) in angegebener Höhe einbehalten. Die Liste können Sie "
                 "wahlweise für alle DN, nur für die Arbeiter bzw. nur für die Angestellten erhalten.");
    case 3:
        return U("Hier werden alle Dienstnehmer angezeigt, für die [Zukunftssicherung] einbezahlt wurde.");
    default:
        return QString();
    }
}

// Draws the rows from the Y position the page head left and moves that position on by 4 mm per
// row. An empty list gives a page with just the head.
void SeitenZeichnen(OrvDrucker& dru, const std::vector<QStringList>& zeilen, const QString& titel,
                    const QString& kopfzeile)
{
    int seite = 1;
    dru.setAutoLinefeed(false);
    seitenkopf(dru, seite, titel, kopfzeile);
    dru.setFontSize(9);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const QStringList& z = zeilen[i];
        const bool letzte = i + 1 == zeilen.size();
        dru.setFontSize(9);
        dru.setFontBold(letzte);
        const double y = dru.CurrentY();
        dru.PPrint(dru.TextMoeglich(z.value(0), kBreiteName, false), kXName, y);
        dru.PPrint(dru.TextMoeglich(z.value(1), kBreiteAnschrift, false), kXAnschrift, y);
        dru.PPrint(z.value(2), kXBetrag, y, true);
        dru.PPrint(z.value(3), kXBetrieb, y);
        const double ende = y + dru.TextHeight();
        // Tested after the row is printed, so a row may reach slightly past 272 mm before the page
        // changes. The last row starts no new page, which would stay empty below its head.
        if (ende > kSeitenende && !letzte) {
            dru.NeueSeite();
            ++seite;
            seitenkopf(dru, seite, titel, kopfzeile);
            // Skips the step to the next row: the new head has already set the Y position, and the
            // old page's `y` would overwrite it.
            continue;
        }
        double naechste = y;
        if (letzte) {
            // The rule above the sum lies at the top edge of the sum row itself, from 160 mm to
            // the right edge of the amounts.
            dru.PLine(160, y, kXBetrag, y);
            naechste += 1;
        }
        dru.setCurrentY(naechste + kZeilenabstand);
    }
    dru.setFontBold(false);
}

// False when the print could not be begun, in which case nothing is drawn and the mouse pointer is
// left alone; otherwise the result of ending the job.
bool Drucken(OrvDrucker& dru, const std::vector<QStringList>& zeilen, const QString& titel, bool vorschau)
{
    uint8_t darstellung = 0;
    dru.setDruckTitel(titel);
    if (!basDrucker::DruckBeginnen(dru, vorschau, 0, 0, darstellung))
        return false;
    basLohn::MauszeigerSetzen(11);
    SeitenZeichnen(dru, zeilen, titel, gDruckKopfzeile);
    const bool gesendet = dru.Ende();
    basLohn::MauszeigerSetzen(0);
    return gesendet;
}

} // namespace Gewerkschaftslisten
