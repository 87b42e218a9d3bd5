/*
 * Prints three papers: the monthly contribution statement, the receipt of a correction and the
 * list of required change notices. Each function starts its job through beginnen, gives back false
 * if that fails, draws at fixed coordinates and returns the result of Ende. Table rows come in as
 * finished texts, and a column missing from a row prints as empty. Statement and list can run over
 * several pages and repeat their heading through a local kopf, while the receipt stays on one
 * page. Font and bold are settings of the printer object that last until changed, so the order of
 * the calls matters.
 */
#include "socialinsurance/Beitragsnachweisdruck.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/basLohn.h"
#include "print/basDrucker.h"

namespace Beitragsnachweisdruck {

namespace {

// Every print names its job after what it holds, so that a queue or the PDF device tells them apart.
bool beginnen(OrvDrucker& dru, const QString& titel)
{
    // Set before the job is started, so that it is already there when DruckBeginnen runs.
    dru.setDruckTitel(titel);
    uint8_t darstellung = 0;
    return basDrucker::DruckBeginnen(dru, false, 0, 0, darstellung, 0, 0);
}

constexpr double kTabellenende = 272;  // the last table row of a page stands above it

} // namespace

// Prints the table, then the assessment bases and the employee counts below it. The last entry of
// `zeilen` is taken as the totals row and set apart, so the caller must put it at the end.
bool StatementDrucken(OrvDrucker& dru, const Statement& s)
{
    if (!beginnen(dru, QStringLiteral("Beitragsnachweisung %1 %2 %3/%4")
                           .arg(s.kassenname, s.kontonummer)
                           .arg(s.monat, 2, 10, QLatin1Char('0'))
                           .arg(s.jahr)))
        return false;
    // `rechts` holds the x positions of the five number columns, `senkrecht` those of the vertical
    // rules between and around the columns; the two have to be changed together.
    static const double rechts[5] = {98, 126, 155, 170, 196};
    static const double senkrecht[7] = {18, 73, 100, 127, 156, 172, 198};
    double y = 44;
    // Draws the heading of a page, leaves bold switched off for the rows and sets `y` back to 44,
    // the first row. It changes the `y` of the function, so it must run right after each new page.
    auto kopf = [&] {
        dru.setFontSize(12);
        dru.setFontBold(true);
        dru.setDrawWidth(3);
        dru.PPrint(QStringLiteral("Beitragsnachweisung Monat ") + QString::number(s.monat) + QLatin1Char('/')
                       + QString::number(s.jahr),
                   20, 18);
        dru.setFontSize(10);
        dru.PPrint(s.kassenname + QStringLiteral(" Gebietskrankenkasse, Kto.Nr. ") + s.kontonummer, 20, 23);
        dru.setFontBold(false);
        dru.PPrint(s.firmenname, 20, 28);
        dru.PLine(18, 36, 198, 36);
        dru.PPrint(QStringLiteral("Beitragsgruppe"), 20, 37);
        dru.PPrint(QStringLiteral("lfd.Abrechn."), rechts[0], 37, true);
        dru.PPrint(QStringLiteral("Sonderzlg."), rechts[1], 37, true);
        dru.PPrint(QStringLiteral("Summe lfd. + SZ"), rechts[2], 37, true);
        dru.PPrint(QStringLiteral("%   "), rechts[3], 37, true);
        dru.PPrint(QStringLiteral("Zahlbeträge"), rechts[4], 37, true);
        dru.PLine(18, 42, 198, 42);
        y = 44;
    };
    // The vertical rules run from 36 down to the present `y`, so they can be drawn only when the
    // last row of the page is known, and before NeueSeite leaves that page.
    auto tabelleSchliessen = [&] {
        dru.PLine(18, y, 198, y);
        for (double x : senkrecht)
            dru.PLine(x, 36, x, y);
    };
    kopf();
    const int n = int(s.zeilen.size());
    for (int i = 0; i < n; ++i) {
        const QStringList& z = s.zeilen[size_t(i)];
        const bool letzte = i == n - 1;
        // Bold goes on for the totals row before its first column; the branch for the payment
        // amount switches it off again at the end of the row.
        if (letzte)
            dru.setFontBold(true);
        dru.PPrint(z.value(0), 20, y);
        for (int k = 1; k <= 3; ++k)
            dru.PPrint(z.value(k), rechts[k - 1], y, true);
        // An ordinary row without a rate shows "0,0". The totals row prints its own text, so an
        // empty rate there stays empty.
        dru.PPrint(!letzte && basLohn::ZahlAusText(z.value(4)) == 0 ? QStringLiteral("0,0") : z.value(4), rechts[3], y, true);
        // Zero amounts print as "0,00" in normal type, others in bold. The totals row always takes
        // the second branch, even with a zero amount.
        if (!letzte && basLohn::ZahlAusText(z.value(5)) == 0) {
            dru.PPrint(QStringLiteral("0,00"), rechts[4], y, true);
        } else {
            dru.setFontBold(true);
            dru.PPrint(z.value(5), rechts[4], y, true);
            dru.setFontBold(false);
        }
        y += 5;
        // True after the last but one row: a rule and one extra unit of space separate the totals
        // row. With a single row it does not occur.
        if (i + 2 == n) {
            dru.PLine(18, y, 198, y);
            y += 1;
        }
        // Breaks the page only if another row follows, so no page has a heading and nothing under
        // it. Rows start at 44 and take 5 each: after 45 rows `y` is 269, and 269 + 5 exceeds 272.
        if (i + 1 < n && y + 5 > kTabellenende) {
            tabelleSchliessen();
            dru.NeueSeite();
            kopf();
        }
    }
    tabelleSchliessen();
    y += 5;
    // The block below is kept together by reserving 55 units for it: if `y` is above 230 it moves
    // to a new page as a whole and starts at 20.
    if (y + 55 > 285) {
        dru.NeueSeite();
        y = 20;
    }
    dru.setFontSize(11);
    dru.setFontBold(true);
    dru.setCurrentY(y);
    dru.PPrint(QStringLiteral("Bemessungen:"), 20);
    dru.Linefeed();
    dru.setFontSize(10);
    dru.setFontBold(false);
    const std::pair<const char*, QString> bemessungen[3] = {{"unbezahlter Urlaub:", s.unbezahlterUrlaub},
                                                            {"Geschäftsführer lfd. Bezug:", s.gfLfd},
                                                            {"Geschäftsführer Sonderzlg.:", s.gfSz}};
    for (const auto& [text, wert] : bemessungen) {
        // The row's height is remembered because caption and value are two prints on one line.
        // Setting it back before Linefeed makes the step down start from this row, whatever the
        // prints did to the position.
        const double zy = dru.CurrentY();
        dru.PPrint(QString::fromUtf8(text), 20, zy);
        dru.PPrint(wert, 98, zy, true);
        dru.setCurrentY(zy);
        dru.Linefeed();
    }
    dru.setCurrentY(dru.CurrentY() + 2);
    dru.setFontSize(11);
    dru.setFontBold(true);
    dru.PPrint(QStringLiteral("Anzahl Dienstnehmer:"), 20);
    dru.Linefeed();
    dru.setFontSize(10);
    dru.setFontBold(false);
    // The leader dots are cut by hand for each caption, fewer the longer it is: 49 after
    // "Arbeiter", 11 after the longest. A changed caption or font size needs a new count.
    const QString punkte = QStringLiteral(".................................................");
    const std::pair<QString, QString> anzahlen[6] = {
        {QStringLiteral("Arbeiter ") + punkte.left(49), s.arbeiter},
        {QStringLiteral("Arbeiter-Lehrlinge ") + punkte.left(33), s.arbeiterlehrlinge},
        {QStringLiteral("Angestellte ") + punkte.left(44), s.angestellte},
        {QStringLiteral("Angestellten-Lehrlinge ") + punkte.left(26), s.angestelltenlehrlinge},
        {QStringLiteral("geringf. beschäftigte Arbeiter ") + punkte.left(16), s.geringfArbeiter},
        {QStringLiteral("geringf. beschäftigte Angestellte ") + punkte.left(11), s.geringfAngestellte}};
    for (int i = 0; i < 6; ++i) {
        const double zy = dru.CurrentY();
        dru.PPrint(anzahlen[i].first, 20, zy);
        dru.PPrint(anzahlen[i].second, 98, zy, true);
        dru.setCurrentY(zy);
        // No line feed after the sixth count, as nothing is printed below it.
        if (i < 5)
            dru.Linefeed();
    }
    return dru.Ende();
}

// Prints the receipt on a single page with two tables at fixed places, the correction lines above
// and the side contributions below. The total at the foot is added up while the rows are printed.
bool BelegDrucken(OrvDrucker& dru, const Beleg& b)
{
    if (!beginnen(dru, QStringLiteral("Korrektur Beitragsnachweisung %1 %2 %3/%4")
                           .arg(b.kassenname, b.kontonummer, b.monatText)
                           .arg(b.jahr)))
        return false;
    double summe = 0;
    dru.setFontSize(12);
    dru.setFontBold(true);
    dru.setDrawWidth(3);
    dru.PPrint(QStringLiteral("Korrektur Beitragsnachweisung Monat ") + b.monatText + QLatin1Char('/') + QString::number(b.jahr),
               22, 18);
    dru.setFontSize(10);
    dru.setFontBold(false);
    dru.PPrint(b.firmenname, 188, 23, true);
    dru.PPrint(b.kassenname + QStringLiteral(" GebKrK., Kto.Nr. ") + b.kontonummer, 22, 23);
    dru.setFontBold(true);
    dru.PPrint(QStringLiteral("Nebenbeiträge:"), 22, 229);
    // The areas of both tables have fixed corners that do not depend on the number of rows.
    dru.PLine(21, 30, 191, 215, true);
    dru.PLine(21, 35, 191, 35);
    dru.setFontBold(false);
    static const double rechts[5] = {80, 110, 140, 158, 188};
    dru.PPrint(QStringLiteral("SV-Gruppe"), 22, 31);
    dru.PPrint(QStringLiteral("lfd.Abrechnung"), rechts[0], 31, true);
    dru.PPrint(QStringLiteral("Sonderzahlungen"), rechts[1], 31, true);
    dru.PPrint(QStringLiteral("Summe lfd.+SZ"), rechts[2], 31, true);
    dru.PPrint(QStringLiteral("%  "), rechts[3], 31, true);
    dru.PPrint(QStringLiteral("Zahlbeträge"), rechts[4], 31, true);
    double y = 36;
    for (const QStringList& z : b.korrektur) {
        // Rows that would start at 217 or below are neither printed nor added. With the twelve
        // lines of Beitragskorrektur::kHoechstzeilen the last one stands at 36 + 11 * 4 = 80, far
        // above that.
        if (y >= 217)
            break;
        dru.PPrint(z.value(0), 22, y);
        for (int k = 1; k <= 5; ++k)
            dru.PPrint(z.value(k), rechts[k - 1], y, true);
        // The amount is read back from the printed text, so the total agrees with the figures on
        // the paper.
        summe += basLohn::ZahlAusText(z.value(5));
        y += 4;
    }
    // One count is enough to print the line; the other then appears as an empty text.
    if (!b.malusArbeiter.isEmpty() || !b.malusAngestellte.isEmpty())
        dru.PPrint(QStringLiteral("Anzahl Arbeiter Malus: ") + b.malusArbeiter + QStringLiteral(", Anzahl Angestellte Malus: ")
                       + b.malusAngestellte,
                   22, 217);
    dru.PLine(21, 235, 127, 268, true);
    dru.PLine(21, 240, 127, 240);
    dru.PPrint(QStringLiteral("Art"), 22, 235.5);
    dru.PPrint(QStringLiteral("Betrag"), 64, 235.5, true);
    dru.PPrint(QStringLiteral("%    "), 94, 235.5, true);
    dru.PPrint(QStringLiteral("Zahlbetrag"), 124, 235.5, true);
    y = 242;
    // This loop has no limit of its own. Beitragskorrektur knows six side codes and keeps one line
    // for each, so the sixth stands at 242 + 5 * 4 = 262, inside the area that ends at 268.
    for (const QStringList& z : b.neben) {
        dru.PPrint(z.value(0), 22, y);
        dru.PPrint(z.value(1), 64, y, true);
        dru.PPrint(z.value(2), 94, y, true);
        dru.PPrint(z.value(3), 124, y, true);
        summe += basLohn::ZahlAusText(z.value(3));
        y += 4;
    }
    dru.setFontBold(true);
    // Covers both tables and is rounded here once, in the same way as
    // Beitragskorrektur::Gesamtbetrag.
    dru.PPrint(QStringLiteral("Summe Zahlbeträge: ") + basLohn::BetragFormatieren(basLohn::Runden(summe)), 22, 273);
    dru.setFontBold(false);
    return dru.Ende();
}

// Prints one line per employee with the contribution groups of this month and the previous one. An
// empty list still gives a page with its heading.
bool AenderungslisteDrucken(OrvDrucker& dru, const Aenderungsliste& l)
{
    if (!beginnen(dru, QStringLiteral("Änderungsmeldungen %1/%2").arg(l.monat, 2, 10, QLatin1Char('0')).arg(l.jahr)))
        return false;
    double y = 38;
    // Also sets `y` back to 38, so each page begins its rows at the same height.
    auto kopf = [&] {
        dru.setFontSize(12);
        dru.setFontBold(true);
        dru.setDrawWidth(3);
        dru.PPrint(QStringLiteral("Erforderliche Änderungsmeldungen Monat: ") + QString::number(l.monat) + QStringLiteral(" / ")
                       + QString::number(l.jahr),
                   20, 18);
        dru.setFontSize(10);
        dru.setFontBold(false);
        // The second heading line comes from a global text and not from the list, so it must be
        // set before printing.
        dru.PPrint(gDruckKopfzeile, 20, 23);
        dru.PLine(20, 29.5, 190, 29.5);
        dru.PPrint(QStringLiteral("DN-Nr."), 20, 30);
        dru.PPrint(QStringLiteral("Zu- und Vorname"), 34, 30);
        dru.PPrint(QStringLiteral("SV-Grp. lfd.Monat"), 124, 30);
        dru.PPrint(QStringLiteral("SV-Grp. Vormonat"), 158, 30);
        dru.PLine(20, 35, 190, 35);
        y = 38;
    };
    kopf();
    for (size_t i = 0; i < l.zeilen.size(); ++i) {
        // Tested before a row is printed, so a full last page is not followed by an empty one. At
        // 4 units a row, 60 rows fit: the sixtieth stands at 274, and the next would start at 278.
        if (y + 4 > 280) {
            dru.NeueSeite();
            kopf();
        }
        const QStringList& z = l.zeilen[i];
        dru.PPrint(z.value(0), 20, y);
        dru.PPrint(z.value(1), 34, y);
        dru.PPrint(z.value(2), 124, y);
        dru.PPrint(z.value(3), 158, y);
        y += 4;
    }
    return dru.Ende();
}

} // namespace Beitragsnachweisdruck
