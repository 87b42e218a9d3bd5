/*
 * Prints a list grid as a ruled table, page by page. A print kind is turned into a layout of plain
 * data (columns, rules, extras), a title is built from the window's values, and one job object
 * draws both with the grid's cells. The printer's current y position is the state that ties the
 * steps together: page head, row, row rule and closing rules each start where the step before left
 * it. So the head has to come before the first row of a page, and the vertical rules after its
 * last.
 */
#include "masterdata/ZeitenDruck.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/Heute.h"
#include "platform/vb.h"
#include "print/Listendruck.h"
#include "print/basDrucker.h"

#include <algorithm>

namespace ZeitenDruck {

namespace {

// Heights of the page head and the line widths of the rules.
constexpr double kTitelY = 17, kKopfzeileY = 22, kTabelleOben = 28;
constexpr int16_t kDick = 5, kDuenn = 1;

// The literal form of a column, so that the tables in LayoutFuer can be written as plain braces;
// `bauen` converts it to a Spalte.
struct SpalteText {
    double x;
    char ausrichtung;  // 'R' or 'L'
    double schnitt;
    const char* kopf1;
    const char* kopf2;
};

// Sets only columns, inner rules and right edge; the left edge keeps its default, and the caller
// adds sum row, group texts and footnote afterwards. `rechts` also decides the paper: 215 makes
// the page landscape with the limit at 180, 196 leaves it portrait with 270.
Layout bauen(std::initializer_list<SpalteText> spalten, std::initializer_list<double> trenner, double rechts)
{
    Layout l;
    // Every letter but 'R' gives a left-aligned column. The headings contain umlauts, so they have
    // to be read as UTF-8.
    for (const SpalteText& s : spalten)
        l.spalten.push_back({s.x, s.ausrichtung == 'R', s.schnitt, QString::fromUtf8(s.kopf1), QString::fromUtf8(s.kopf2)});
    l.trenner = trenner;
    l.rechts = rechts;
    return l;
}

// Kind 4: the columns of the employee's own pay types, from the grid itself.
Layout sonstigeLohnarten(const Listendruck::Rasterquelle& liste)
{
    // The early return below still hands out the right edge and the sum row flag, just without
    // columns.
    Layout l;
    l.rechts = 196;
    l.summenzeile = true;
    // `n` is the index of the last printed column. The cap at 13 limits the table to 14 columns
    // and keeps the index inside kSchritt; a grid without columns gives -1.
    const int n = std::min(liste.Cols() - 1, 13);
    if (n < 0)
        return l;
    // The step between the columns from column 2 on narrows as more pay types share the width.
    static constexpr double kSchritt[14] = {25, 25, 25, 25, 25, 25, 25, 24, 20, 19, 17, 15, 14, 13};
    // With n = 13 the step is 13 and the last column ends at 40 + 12 * 13 = 196, exactly the right
    // edge; with n = 9 it ends at 40 + 8 * 19 = 192. A larger step for the same n can push the
    // last column out of the table.
    const double schritt = kSchritt[n];
    double x = 30;
    for (int c = 0; c <= n; ++c) {
        if (c == 1)
            x = 40;
        else if (c > 1)
            x += schritt;
        l.spalten.push_back({x, true, 0, liste.TextMatrix(0, c), QString()});
    }
    // Each inner rule stands 1 mm right of the column it closes; columns 0 and 1 end at 30 and 40.
    l.trenner = {31, 41};
    for (int c = 2; c <= n; ++c) {
        const double t = l.spalten[size_t(c)].x + 1;
        // A last rule close to the right edge is dropped, because the outer rule at 196 closes
        // that column. With n = 7 it falls on 185 and stays, with n = 9 on 193 and goes.
        if (c == n && t > 187)
            break;
        l.trenner.push_back(t);
    }
    return l;
}

// Prints one job; the state of the job lives here.
class Auftrag {
public:
    // Keeps references to printer and layout, so both must outlive the job; the title is copied.
    Auftrag(OrvDrucker& dru, const Layout& l, const QString& titel) : m_dru(dru), m_l(l), m_titel(titel)
    {
    }

    // Prints the page head and leaves y at the first row. The y position is moved by hand in fixed
    // steps, so the order of the calls is the vertical layout: 4 mm for a heading line, 3 for the
    // group texts, 1 below the closing rule.
    void kopf()
    {
        // Never reset: from here on the print loop tests the page limit and no longer prints a
        // first head.
        m_kopfGedruckt = true;
        m_dru.setAutoLinefeed(false);
        m_dru.setCurrentY(kTitelY);
        m_dru.setFontBold(true);
        m_dru.setFontSize(11);
        m_dru.PPrint(m_titel, m_l.links, kTitelY);
        m_dru.setCurrentY(kKopfzeileY);
        m_dru.setFontSize(10);
        m_dru.PPrint(gDruckKopfzeile + QStringLiteral(", Stand: ") + basLohn::DatumFormatieren(vb::Heute()), m_l.links,
                     kKopfzeileY);
        m_dru.setFontBold(false);
        m_dru.setFontSize(9);
        // The thick width holds for both rules of the head; the last line of this method goes back
        // to thin for the rules between the rows.
        m_dru.setDrawWidth(kDick);
        // Counted before the test, so the first page carries no number and the second shows
        // "Seite: 2".
        ++m_seite;
        if (m_seite > 1)
            m_dru.PPrint(QStringLiteral("Seite: %1").arg(m_seite), m_l.quer() ? 265 : 180, kKopfzeileY);
        m_dru.setCurrentY(kTabelleOben);
        regel();
        // The group texts share one line, so y moves on once after all of them.
        if (!m_l.gruppenzeile.empty()) {
            for (const auto& [x, text] : m_l.gruppenzeile)
                m_dru.PPrint(text, x, m_dru.CurrentY());
            m_dru.setCurrentY(m_dru.CurrentY() + 3);
        }
        // `kopfzeile` puts y back to where it started, so the steps between the heading lines are
        // made here.
        kopfzeile(false);
        if (m_l.zweiKopfzeilen) {
            m_dru.setCurrentY(m_dru.CurrentY() + 4);
            kopfzeile(true);
        }
        m_dru.setCurrentY(m_dru.CurrentY() + 4);
        regel();
        m_dru.setCurrentY(m_dru.CurrentY() + 1);
        m_dru.setDrawWidth(kDuenn);
    }

    // Closes the table on the current page. It needs the y position of the last row, so it must
    // run before NeueSeite.
    void abschluss()
    {
        // `regelUnterZeile` leaves y 1 mm below the last rule; taking that off lets the vertical
        // rules end on it.
        const double b = m_dru.CurrentY() - 1;
        m_dru.PLine(m_l.links, kTabelleOben, m_l.links, b);
        m_dru.PLine(m_l.rechts, kTabelleOben, m_l.rechts, b);
        // The two outer rules above take the width that was set last, which is thick after a sum
        // row; the inner ones are always thin.
        m_dru.setDrawWidth(kDuenn);
        // The setting drops the inner rules only; the outer frame is drawn in either case.
        if (gOhneSenkrechteStriche == 0)
            for (double x : m_l.trenner)
                m_dru.PLine(x, kTabelleOben, x, b);
        if (!m_l.fussnote.isEmpty())
            m_dru.PPrint(m_l.fussnote, m_l.links, m_dru.CurrentY());
    }

    // The job prints the head before the first row of a page, so a row never prints it itself.
    void zeile(const QStringList& texte, const QString& bezeichnung)
    {
        // Read once, so that all cells of the row stand on the same height whatever a print does
        // to the current position.
        const double y = m_dru.CurrentY();
        // Stops at the shorter of the two lists, so surplus texts are ignored and missing ones
        // leave their columns blank.
        for (size_t c = 0; c < m_l.spalten.size() && c < size_t(texte.size()); ++c) {
            const Spalte& s = m_l.spalten[c];
            QString t = texte.at(qsizetype(c));
            if (s.schnitt > 0)
                t = m_dru.TextMoeglich(t, s.schnitt, false);
            if (!t.isEmpty())
                m_dru.PPrint(t, s.x, y, s.rechts);
        }
        // 148 + 46 = 194 keeps the designation inside the right edge at 196 of kind 13, the one
        // kind that passes a designation.
        if (!bezeichnung.isEmpty())
            m_dru.PPrint(m_dru.TextMoeglich(bezeichnung, 46, false), 148, y);
    }

    // Together with the row above it this makes a row 5 mm high: 4 down to the rule and 1 below
    // it. The rule takes the width set last, which is how the sum row gets its thick one.
    void regelUnterZeile()
    {
        m_dru.setCurrentY(m_dru.CurrentY() + 4);
        regel();
        m_dru.setCurrentY(m_dru.CurrentY() + 1);
    }

    // True from the first head to the end of the job, not per page.
    bool kopfGedruckt() const { return m_kopfGedruckt; }

private:
    void regel() { m_dru.PLine(m_l.links, m_dru.CurrentY(), m_l.rechts, m_dru.CurrentY()); }

    // Heading line 1 or 2; a line without any text is skipped. With two heading lines a column
    // that has only a first one stands between the two.
    void kopfzeile(bool zweite)
    {
        // With no columns at all this is true as well, so an empty layout prints no headings.
        const bool leer = std::all_of(m_l.spalten.begin(), m_l.spalten.end(),
                                      [&](const Spalte& s) { return (zweite ? s.kopf2 : s.kopf1).isEmpty(); });
        if (leer)
            return;
        const double y = m_dru.CurrentY();
        for (const Spalte& s : m_l.spalten) {
            const QString& t = zweite ? s.kopf2 : s.kopf1;
            if (t.isEmpty())
                continue;
            // In kind 0 "von" has no second line: it is moved down 2 mm, half of the 4 mm between
            // the two heading lines.
            const double dy = !zweite && m_l.zweiKopfzeilen && s.kopf2.isEmpty() ? 2 : 0;
            m_dru.PPrint(t, s.x, y + dy, s.rechts);
        }
        // The caller adds the line height, so the position must not depend on what was printed
        // here.
        m_dru.setCurrentY(y);
    }

    OrvDrucker& m_dru;
    const Layout& m_l;
    QString m_titel;
    // Counts the heads printed so far; `kopf` raises it before using it.
    int m_seite = 0;
    bool m_kopfGedruckt = false;
};

// A filter field counts as filled when its value is above 0.
bool gefuellt(const QString& feld) { return vb::Val(feld) > 0; }

} // namespace

// The order of the columns is the contract with the grid: the print takes cell c of a row for
// column c of the layout. Adding, removing or moving a column here therefore needs the same change
// in the grid, or a swap in UebersichtDrucken as for kind 13. The rules are listed separately and
// have to be moved along with the x values.
Layout LayoutFuer(int druckart, const Listendruck::Rasterquelle& liste)
{
    Layout l;
    switch (druckart) {
    case 0:
        l = bauen({{35, 'R', 0, "von", ""},
                   {51, 'R', 0, "bis", ""},
                   {69, 'R', 0, "N.Std", ""},
                   {87, 'R', 0, "Mehrarb.", ""},
                   {105, 'R', 0, "Üb. 50%", "Zul.frei"},
                   {123, 'R', 0, "Üb. 100%", "Zul.frei"},
                   {141, 'R', 0, "Üb. 200%", "Zul.frei"},
                   {159, 'R', 0, "Üb. 100%", "Zul.pfl."},
                   {177, 'R', 0, "Üb. 200%", "Zul.pfl."},
                   {195, 'R', 0, "sonst.", "ÜbSt."},
                   {213, 'R', 0, "MA TZ", ""}},
                  {37, 53, 71, 89, 107, 125, 143, 161, 179, 197}, 215);
        // Without this flag the second heading texts above would never be printed.
        l.zweiKopfzeilen = true;
        l.summenzeile = true;
        break;
    case 1:
        // The columns at 57, 102 and 164 have no heading but must stay, since they keep the later
        // columns on their grid index. The rule pairs 58/59, 104/105 and 150/151 form double lines
        // that split the table into blocks.
        l = bauen({{37, 'R', 0, "von", ""},
                   {56, 'R', 0, "bis", ""},
                   {57, 'R', 0, "", ""},
                   {71, 'R', 0, "Anspr.", ""},
                   {86, 'R', 0, "Verbr.", ""},
                   {101, 'R', 0, "Rest", ""},
                   {102, 'R', 0, "", ""},
                   {117, 'R', 0, "Anspr.", ""},
                   {131, 'R', 0, "Verbr.", ""},
                   {146, 'R', 0, "Rest", ""},
                   {164, 'R', 0, "", ""},
                   {165, 'R', 0, "Anspr.", ""},
                   {180, 'R', 0, "Verbr.", ""},
                   {195, 'R', 0, "Rest", ""}},
                  {38, 58, 59, 74, 89, 104, 105, 120, 135, 150, 151, 166, 181}, 196);
        break;
    case 2:
        l = bauen({{40, 'R', 0, "von", ""}, {60, 'R', 0, "bis", ""}, {85, 'R', 0, "Anspruch", ""},
                   {110, 'R', 0, "konsumiert", ""}, {135, 'R', 0, "Rest", ""}},
                  {42, 62, 87, 112}, 136);
        break;
    case 3:
        l = bauen({{40, 'R', 0, "von", ""}, {60, 'R', 0, "bis", ""}, {85, 'R', 0, "Vortrag 1.1.", ""},
                   {110, 'R', 0, "eingearbeitet", ""}, {135, 'R', 0, "verbraucht", ""}, {160, 'R', 0, "Rest", ""}},
                  {42, 62, 87, 112, 137}, 161);
        break;
    case 4:
        return sonstigeLohnarten(liste);
    case 5:
        // The cut width keeps a long name off the next rule: 32 + 65 = 97, and the rule stands at
        // 101. The other cut columns follow the same pattern.
        l = bauen({{30, 'R', 0, "DN-Nr.", ""}, {32, 'L', 65, "Dienstnehmer", ""}, {102, 'L', 0, "von", ""},
                   {115, 'L', 0, "bis", ""}, {130, 'L', 0, "Lohnart", ""}, {195, 'R', 0, "Menge", ""}},
                  {31, 101, 114, 129, 182}, 196);
        break;
    case 6:
        l = bauen({{30, 'R', 0, "DN-Nr.", ""},
                   {32, 'L', 45, "Dienstnehmer", ""},
                   {79, 'L', 0, "von", ""},
                   {89, 'L', 0, "bis", ""},
                   {112, 'R', 0, "NStd.", ""},
                   {124, 'R', 0, "MA.", ""},
                   {136, 'R', 0, "50%", ""},
                   {148, 'R', 0, "100%", ""},
                   {160, 'R', 0, "200%", ""},
                   {172, 'R', 0, "100%", ""},
                   {184, 'R', 0, "200%", ""},
                   {196, 'R', 0, "SoÜb.", ""},
                   {214, 'R', 0, "MA TZ", ""}},
                  {31, 78, 88, 98, 113, 125, 137, 149, 161, 173, 185, 197}, 215);
        // "100%" and "200%" each occur twice among the headings; only this line above them tells
        // the tax-free from the taxable supplements.
        l.gruppenzeile = {{115, QStringLiteral("- - - - Zuschläge steuerfrei - - - -    Zuschläge pfl.")}};
        break;
    case 7:
        l = bauen({{30, 'R', 0, "DN-Nr.", ""},
                   {32, 'L', 53, "Zu- und Vorname", ""},
                   {97, 'R', 0, "Anspr.", ""},
                   {108, 'R', 0, "AB*)", ""},
                   {119, 'R', 0, "Verbr.", ""},
                   {130, 'R', 0, "Rest", ""},
                   {141, 'R', 0, "Anspr.", ""},
                   {152, 'R', 0, "Verbr.", ""},
                   {163, 'R', 0, "Rest", ""},
                   {174, 'R', 0, "Anspr.", ""},
                   {185, 'R', 0, "Verbr.", ""},
                   {196, 'R', 0, "Rest", ""}},
                  {31, 87, 98, 109, 120, 131, 142, 153, 164, 175, 186}, 196);
        // The three blocks repeat the same short headings, so these texts name the block; each
        // starts 1 or 2 mm right of the rule that opens it.
        l.gruppenzeile = {{88, QStringLiteral("- - -  K  r  a  n  k  h  e  i  t  - - -")},
                          {133, QStringLiteral(" - -   U  n  f  a  l  l   - - ")},
                          {165, QStringLiteral("- - Arzt / Behörden - - ")}};
        l.fussnote = QStringLiteral("*) gilt auch für Unfall und Arzt/Behörden");
        break;
    case 8:
        l = bauen({{30, 'R', 0, "DN-Nr.", ""}, {34, 'L', 80, "Dienstnehmer", ""}, {136, 'R', 0, "Anspruch", ""},
                   {153, 'R', 0, "ab", ""}, {174, 'R', 0, "konsumiert", ""}, {194, 'R', 0, "Rest", ""}},
                  {32, 117, 138, 154, 175}, 195);
        break;
    case 9:
        l = bauen({{30, 'R', 0, "DN-Nr.", ""}, {34, 'L', 78, "Dienstnehmer", ""}, {133, 'R', 0, "Vortrag 1.1.", ""},
                   {154, 'R', 0, "eingearbeitet", ""}, {174, 'R', 0, "verbraucht", ""}, {194, 'R', 0, "Rest", ""}},
                  {32, 115, 134, 155, 175}, 195);
        break;
    case 10:
        l = bauen({{21, 'L', 40, "Kostenträger", ""}, {65, 'L', 50, "Dienstnehmer", ""}, {128, 'R', 0, "von", ""},
                   {140, 'R', 0, "bis", ""}, {142, 'L', 31, "Lohnart", ""}, {195, 'R', 0, "Menge", ""}},
                  {64, 117, 129, 141, 175}, 196);
        break;
    case 11:
        l = bauen({{21, 'L', 44, "Kostenträger", ""}, {68, 'L', 63, "Dienstnehmer", ""}, {135, 'L', 37, "Lohnarten", ""},
                   {195, 'R', 0, "Menge", ""}},
                  {67, 134, 175}, 196);
        break;
    case 12:
        l = bauen({{30, 'R', 0, "Nr.", ""}, {33, 'L', 0, "Bezeichnung", ""}}, {32}, 110);
        break;
    case 13:
        // The last two columns stand in print order, not in grid order; UebersichtDrucken swaps
        // the two cells to match.
        l = bauen({{29, 'R', 0, "Fl.Nr.", ""},
                   {38, 'R', 0, "v.Tg.", ""},
                   {47, 'R', 0, "b.Tg.", ""},
                   {55, 'R', 0, "Nr.", ""},
                   {57, 'L', 0, "Bezeichnung", ""},
                   {130, 'R', 0, "Menge", ""},
                   {135, 'L', 0, "Abr.", ""},
                   {144, 'L', 0, "Kostenträger", ""}},
                  {30, 39, 48, 56, 114, 131, 143}, 196);
        break;
    case 14:
        l = bauen({{37, 'R', 0, "von", ""}, {56, 'R', 0, "bis", ""}, {71, 'R', 0, "Anspr.", ""}, {86, 'R', 0, "Verbr.", ""},
                   {101, 'R', 0, "Rest", ""}},
                  {38, 58, 74, 89}, 104);
        break;
    default:
        break;
    }
    return l;
}

// Kinds 5, 6 and 9 show the payroll year, kinds 7 and 8 the year of the window. Kinds 1, 4 and 14
// take only the first 25 characters of the employee field. An unknown kind gives an empty title.
QString Titel(int druckart, const Titelwerte& w)
{
    const QString& dn = w.dienstnehmer;
    const QString monat = QString::number(w.monat);
    switch (druckart) {
    case 0: return QStringLiteral("Arbeitszeiten Dienstnehmer: ") + dn;
    case 1: return QStringLiteral("Krankenstände, Arzt-/Behördenstunden DN: ") + dn.left(25);
    case 2: return QStringLiteral("Urlaube Dienstnehmer: ") + dn;
    case 3: return QStringLiteral("Zeitausgleich Dienstnehmer: ") + dn;
    case 4: return QStringLiteral("Sonstige Lohnarten DN: ") + dn.left(25);
    case 5: return QStringLiteral("Journal Monat: ") + monat + QStringLiteral(" Jahr: ") + QString::number(w.abrechnungsjahr);
    case 6:
        return QStringLiteral("Arbeitszeiten Monat: ") + monat + QStringLiteral(" Jahr: ") + QString::number(w.abrechnungsjahr);
    case 7: return QStringLiteral("Krankenstände, Arzt und Behördenstunden ") + QString::number(w.jahr);
    case 8: return QStringLiteral("Urlaubsübersicht ") + QString::number(w.jahr);
    case 9: return QStringLiteral("Übersicht Zeitausgleiche Jahr: ") + QString::number(w.abrechnungsjahr);
    case 10: {
        // Only filled filters are added: cost unit "12" and pay type "60" give "Journal
        // Kostenträger 12, Lohnart: 60", while a field that is blank or "0" counts as no filter.
        QString t = gefuellt(w.journalKostentraeger) ? QStringLiteral("Journal Kostenträger ") + w.journalKostentraeger
                                                     : QStringLiteral("Journal Kostenträger");
        if (gefuellt(w.journalDienstnehmer))
            t += QStringLiteral(", Dienstnehmer: ") + w.journalDienstnehmer;
        if (gefuellt(w.journalLohnart))
            t += QStringLiteral(", Lohnart: ") + w.journalLohnart;
        // The month range only while the title leaves room for it.
        if (t.size() < 100 && gefuellt(w.journalVonMonat))
            t += QStringLiteral(", von Mon.: ") + w.journalVonMonat + QStringLiteral(" - bis Mon.: ") + w.journalBisMonat;
        return t;
    }
    case 11: {
        QString t = gefuellt(w.summenKostentraeger) ? QStringLiteral("Summen Kostenträger ") + w.summenKostentraeger
                                                    : QStringLiteral("Summen Kostenträger");
        if (gefuellt(w.summenDienstnehmer))
            t += QStringLiteral(", Dienstnehmer: ") + w.summenDienstnehmer;
        // The from month alone decides; the to month is then added as typed, even when it is
        // blank. Unlike the journal title there is no length limit.
        if (gefuellt(w.summenVonMonat))
            t += QStringLiteral(", von Monat: ") + w.summenVonMonat + QStringLiteral(" - bis Monat: ") + w.summenBisMonat;
        return t;
    }
    case 12: return QStringLiteral("Kostenträger");
    case 13: return QStringLiteral("Zeiten Dienstnehmer ") + dn + QStringLiteral(", Monat: ") + w.monatText;
    case 14: return QStringLiteral("Teilentgelt Dienstnehmer: ") + dn.left(25);
    default: return {};
    }
}

bool AuchOhneZeilen(int druckart) { return druckart == 1 || druckart == 2 || druckart == 3 || druckart == 5; }

bool UebersichtDrucken(OrvDrucker& dru, uint8_t druckart, const Listendruck::Rasterquelle& liste, const QString& titel,
                       const std::vector<QString>& kostentraeger)
{
    // Must stay a named variable that lives to the end of the function, because the job refers to
    // it.
    const Layout l = LayoutFuer(druckart, liste);
    uint8_t darstellung = 0;
    // The paper orientation follows from the layout, so kinds 0 and 6 with their right edge at 215
    // print landscape.
    if (!basDrucker::DruckBeginnen(dru, false, l.quer() ? 1 : 0, 0, darstellung))
        return false;
    Auftrag a(dru, l, titel);
    const int zeilen = liste.Rows();
    const int spalten = int(l.spalten.size());
    // Row 0 holds the grid's headings, so the data starts at 1.
    for (int i = 1; i < zeilen; ++i) {
        const bool letzte = i == zeilen - 1;
        // The last row stays on its page, below the limit if need be.
        if (!letzte && a.kopfGedruckt() && dru.CurrentY() > l.seitengrenze()) {
            // The order matters: the rules close the old page from its y position, and the head
            // then sets y for the new page.
            a.abschluss();
            dru.NeueSeite();
            a.kopf();
        }
        if (!a.kopfGedruckt())
            a.kopf();
        // Comes after the head, which switches bold off; with a single data row both happen in the
        // same pass.
        if (l.summenzeile && letzte)
            dru.setFontBold(true);
        // A grid narrower than its layout prints its missing columns empty.
        QStringList texte;
        for (int c = 0; c < spalten; ++c)
            texte << (c < liste.Cols() ? liste.TextMatrix(i, c) : QString());
        QString bezeichnung;
        // Clears only cells that read exactly "10000" and only in the last row; the same text in a
        // row above is printed.
        if (druckart == 4 && letzte)
            for (QString& t : texte)
                if (t == QLatin1String("10000"))
                    t.clear();
        if (druckart == 13 && texte.size() > 7) {
            // The grid holds the cost unit before the flag; the print puts "Abr." first.
            texte.swapItemsAt(6, 7);
            // After the swap index 7 holds the cost unit. A blank or out-of-range number, or an
            // empty list of designations, leaves the designation empty and only the cell itself is
            // printed.
            const double nummer = vb::Val(texte.at(7));
            if (nummer >= 1 && nummer <= 9999 && size_t(nummer) < kostentraeger.size())
                bezeichnung = kostentraeger[size_t(nummer)];
        }
        a.zeile(texte, bezeichnung);
        // Set after the last row before the sum, so the rule between it and the sum row is thick,
        // and so is the one below the sum. With 5 grid rows this happens at i = 3.
        if (l.summenzeile && i == zeilen - 2)
            dru.setDrawWidth(kDick);
        a.regelUnterZeile();
    }
    if (zeilen > 1) {
        // The sum row left bold on; it goes off before the footnote is printed.
        dru.setFontBold(false);
        a.abschluss();
    }
    return dru.Ende();
}

} // namespace ZeitenDruck
