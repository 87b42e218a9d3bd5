/*
 * Prints a labour-cost list from the texts of its grid, without reading or calculating the payroll
 * data again. LayoutFuer supplies the page geometry, and Drucken walks through the grid rows,
 * repeats the heading on each page and carries running sums across page breaks. Because the grid
 * may have been read for another selection than the fields now show, GleicheAuswahl compares the
 * two and AndereAuswahlFrage words the question to the user.
 */
#include "payroll/LohnkostenDruck.h"

#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "print/Listendruck.h"
#include "print/basDrucker.h"
#include "Steuerelemente/OrvDrucker.h"

#include <array>
#include <vector>

namespace LohnkostenDruck {

namespace {

// Printed column s takes its header from koepfe[s] but its right edge from rechts[s - 1], as
// column 0 is printed from the left and has no right edge; `koepfe` therefore needs one entry more
// than `rechts`. The defaults are those of the two landscape lists. Carried columns must stay
// within 1 to 9, the usable places of the sums array in Drucken.
struct Layout {
    bool quer = true;
    int titelSchrift = 12;
    std::vector<double> rechts;        // right edges of printed columns 1 to n
    std::vector<QString> koepfe;       // headers of printed columns 0 to n
    std::vector<double> senkrechte;    // vertical rules
    double rand = 285, unten = 196, letzteRegelVon = 95;
    int uebertragVon = 1, uebertragBis = 7;  // grid columns carried (none when von > bis)
};

Layout LayoutFuer(Liste liste, int jahr)
{
    Layout l;
    if (liste == Liste::Vergleich) {
        l.quer = false;
        l.titelSchrift = 11;
        l.rechts = {112, 138, 154, 180, 196};
        l.koepfe = {QStringLiteral("Bezeichnung"), QString::number(jahr - 2), QString::number(jahr - 1),
                    QStringLiteral("+ / -   "), QString::number(jahr), QStringLiteral("+ / -   ")};
        l.senkrechte = {18, 87, 113, 139, 155, 181, 197};
        l.rand = 197;
        l.unten = 279;
        l.letzteRegelVon = 87;
        // The range 1 to 0 is empty, so the comparison adds up nothing and prints no carried line
        // at the end or the top of a page.
        l.uebertragVon = 1;
        l.uebertragBis = 0;
        return l;
    }
    l.rechts = {120, 146, 172, 198, 224, 244, 265, 284};
    l.koepfe = {liste == Liste::Dienstnehmer ? QStringLiteral("Dienstnehmer") : QStringLiteral("Kostenstelle"),
                QStringLiteral("Lfd.Bezug"), QStringLiteral("Sonderzlg."), QStringLiteral("BRUTTO"),
                QStringLiteral("DG-Anteile"), QStringLiteral("KOSTEN"), QStringLiteral("%   "),
                QStringLiteral("Stunden"), QStringLiteral("Kost.p.Std.")};
    l.senkrechte = {18, 95, 121, 147, 173, 199, 225, 245, 266, 285};
    return l;
}

} // namespace

QString Gruppentext(int gruppe)
{
    if (gruppe == 2)
        return QStringLiteral("Nur Angestellte");
    if (gruppe == 1)
        return QStringLiteral("Nur Arbeiter");
    return QStringLiteral("Alle DN");
}

// The comparison for a single cost centre bears the same opening words as the cost-centre list.
// Months 1 to 3 give "Monate: 1 - 3 Jahr: " and the year, while a single month is shown with the
// text of its field. The name of a cost centre is cut to 15 characters.
QString Titel(Liste liste, const Titelangaben& t)
{
    QString s;
    switch (liste) {
    case Liste::Dienstnehmer: s = QStringLiteral("Lohnkosten nach Dienstnehmern "); break;
    case Liste::Kostenstellen: s = QStringLiteral("Lohnkosten nach Kostenstellen "); break;
    case Liste::Vergleich:
        s = t.kostenstelle > 0 ? QStringLiteral("Lohnkosten nach Kostenstellen ")
                               : QStringLiteral("Lohnkosten nach Kostenstellen - Dreijahresvergleich ");
        break;
    }
    if (t.vonMonat != t.bisMonat)
        s += QStringLiteral("Monate: %1 - %2 Jahr: %3").arg(t.vonMonat).arg(t.bisMonat).arg(t.jahr);
    else
        s += QStringLiteral("Monat: ") + t.vonMonatText + QStringLiteral(", Jahr: ") + QString::number(t.jahr);
    if (t.kostenstelle > 0 && liste == Liste::Dienstnehmer)
        s += QStringLiteral(", Kostenstelle: ") + t.kostenstelleText + u' ' + t.kostenstellenName.left(15);
    else if (t.kostenstelle > 0 && liste == Liste::Vergleich)
        s += QStringLiteral(", KoSt.: ") + t.kostenstelleText + u' ' + t.kostenstellenName.left(15);
    return s;
}

// A year of 0 marks a list that has not been read yet and never counts as equal. The cost-centre
// overview leaves `kostenstelle` out of the comparison because it shows all centres whatever that
// field holds.
bool GleicheAuswahl(Liste liste, const Titelangaben& gelesen, const Titelangaben& felder)
{
    if (gelesen.jahr == 0 || gelesen.jahr != felder.jahr || gelesen.vonMonat != felder.vonMonat
        || gelesen.bisMonat != felder.bisMonat || gelesen.gruppe != felder.gruppe)
        return false;
    return liste == Liste::Kostenstellen || gelesen.kostenstelle == felder.kostenstelle;
}

namespace {
// Gives for example "Monate 1 bis 3/2024, Nur Arbeiter, alle Kostenstellen". The overview by cost
// centre gets no such last part.
QString auswahltext(Liste liste, const Titelangaben& t)
{
    QString s = t.vonMonat == t.bisMonat ? QStringLiteral("Monat %1").arg(t.vonMonat)
                                         : QStringLiteral("Monate %1 bis %2").arg(t.vonMonat).arg(t.bisMonat);
    s += QStringLiteral("/%1, ").arg(t.jahr) + Gruppentext(t.gruppe);
    if (liste != Liste::Kostenstellen)
        s += t.kostenstelle > 0 ? QStringLiteral(", Kostenstelle %1").arg(t.kostenstelle) : QStringLiteral(", alle Kostenstellen");
    return s;
}
} // namespace

QString AndereAuswahlFrage(Liste liste, const Titelangaben& gelesen, const Titelangaben& felder, bool drucken)
{
    // Year 0 is tested first, since the months and the year of an unread list say nothing.
    const QString vorher = gelesen.jahr == 0 ? QStringLiteral("Die Liste ist noch nicht gelesen")
                                             : QStringLiteral("Die Liste wurde für ") + auswahltext(liste, gelesen) + QStringLiteral(" gelesen");
    return vorher + QStringLiteral(", die Felder nennen ") + auswahltext(liste, felder)
           + QStringLiteral(". Soll sie für die Felder neu gelesen und dann ")
           + (drucken ? QStringLiteral("gedruckt") : QStringLiteral("ausgegeben")) + QStringLiteral(" werden?");
}

// The last grid row is taken as the sums line and set in bold below a rule. Returns false when the
// print job does not begin, otherwise the result of Ende. The helper lambdas share `y`, `seite`
// and `uebertrag` by reference, so their order of calls matters.
bool Drucken(OrvDrucker& dru, Liste liste, const Listendruck::Rasterquelle& gitter, const Titelangaben& t)
{
    const Layout l = LayoutFuer(liste, t.jahr);
    uint8_t darstellung = 0;
    if (!basDrucker::DruckBeginnen(dru, false, l.quer ? 1 : 0, 0, darstellung))
        return false;
    const QString titel = Titel(liste, t) + QStringLiteral(" / ") + Gruppentext(t.gruppe);
    const int spalten = int(l.rechts.size());
    // Indexed by grid column and not reset at a page break, so each carried line shows the sum of
    // all rows printed so far.
    std::array<double, 10> uebertrag{};
    int seite = 0;
    double y = 0;

    auto uebertragDrucken = [&] {
        dru.setFontBold(true);
        dru.PPrint(QStringLiteral("Übertrag:"), 19, y);
        // Prints at the current `y` without moving it; the caller makes room. Columns summing to 0
        // stay blank.
        for (int s = l.uebertragVon; s <= l.uebertragBis; ++s)
            if (uebertrag[size_t(s)] != 0)
                dru.PPrint(basLohn::BetragFormatieren(uebertrag[size_t(s)]), l.rechts[size_t(s - 1)], y, true);
        dru.setFontBold(false);
    };
    auto kopf = [&] {
        dru.setFontSize(int16_t(l.titelSchrift));
        dru.setFontBold(true);
        dru.PPrint(titel, 19, 16);
        dru.setFontSize(10);
        dru.setFontBold(false);
        dru.PPrint(gDruckKopfzeile, 19, 21);
        ++seite;
        // The first page carries no number.
        if (seite > 1)
            dru.PPrint(QStringLiteral("Seite: ") + QString::number(seite), l.rand, 21, true);
        dru.PLine(18, 26, l.rand, 26);
        dru.PPrint(l.koepfe[0], 19, 27);
        for (int s = 1; s <= spalten; ++s)
            dru.PPrint(l.koepfe[size_t(s)], l.rechts[size_t(s - 1)], 27, true);
        // The rules are drawn to the bottom edge before any row is printed, whatever number of
        // rows follows. The setting drops the closing line at the bottom along with them.
        if (gOhneSenkrechteStriche == 0) {
            for (double x : l.senkrechte)
                dru.PLine(x, 26, x, l.unten);
            dru.PLine(18, l.unten, l.rand, l.unten);
        }
        dru.PLine(18, 31, l.rand, 31);
        // The first row stands at 33, or at 37 on later pages with a carried line.
        y = 33;
        if (seite > 1 && l.uebertragVon <= l.uebertragBis) {
            uebertragDrucken();
            y += 4;
        }
    };

    const int letzte = gitter.Rows() - 1;
    bool neueSeite = true;
    for (int zeile = 1; zeile <= letzte; ++zeile) {
        if (neueSeite) {
            kopf();
            neueSeite = false;
        }
        const bool istLetzte = zeile == letzte;
        if (istLetzte) {
            dru.PLine(l.letzteRegelVon, y, l.rand, y);
            dru.setFontBold(true);
        }
        dru.PPrint(gitter.TextMatrix(zeile, 0), 19, y);
        for (int s = 1; s <= spalten; ++s) {
            const QString zelle = gitter.TextMatrix(zeile, s);
            if (!zelle.isEmpty())
                dru.PPrint(zelle, l.rechts[size_t(s - 1)], y, true);
            // Column 8 is not carried because costs per hour do not add up over rows. The sums
            // line is added as well, but without effect, as no carried line is printed after it.
            if (s >= l.uebertragVon && s <= l.uebertragBis)
                uebertrag[size_t(s)] += basLohn::ZahlAusText(zelle);
        }
        y += 4;
        if (istLetzte)
            dru.setFontBold(false);
        // The 9 units leave room for the carried line above the bottom edge. In landscape the
        // limit is 196 - 9 = 187: from 33 in steps of 4, row 39 takes `y` to 189 and ends the
        // first page, and later pages starting at 37 hold 38 rows. No break follows the last row,
        // so no empty page comes out at the end.
        if (y > l.unten - 9 && !istLetzte) {
            if (l.uebertragVon <= l.uebertragBis) {
                dru.PLine(l.letzteRegelVon, y, l.rand, y);
                uebertragDrucken();
            }
            dru.NeueSeite();
            neueSeite = true;
        }
    }
    return dru.Ende();
}

} // namespace LohnkostenDruck
