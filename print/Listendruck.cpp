/*
 * Prints a grid as a paged table on an OrvDrucker. A layout comes either from a text list
 * (LayoutLesen) or from a table of numbered ones (EingebautesLayout, completed by
 * ScrolllisteLayout); both yield a Layout in millimetres, with eingebaut telling them apart.
 * Drucken prepares and opens the job, then a Druckvorgang runs kopf, zeilen and ende in that
 * order, and zeilen calls kopf again at each page break. Row 0 of the grid supplies the headings,
 * its last column a row code that is read but not printed.
 */
#include "print/Listendruck.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/basDrucker.h"

#include <algorithm>
#include <cmath>

namespace Listendruck {

// ---------------------------------------------------------------- grids

int FlexGridQuelle::Rows() const { return m_gitter.Rows(); }
int FlexGridQuelle::Cols() const { return m_gitter.Cols(); }
QString FlexGridQuelle::FormatString() const { return m_gitter.FormatString(); }
QString FlexGridQuelle::TextMatrix(int zeile, int spalte) const { return m_gitter.TextMatrix(zeile, spalte); }

Tabelle::Tabelle(QString formatString, const QStringList& zeilen) : m_format(std::move(formatString))
{
    for (const QString& z : zeilen) {
        m_zellen.push_back(z.split(u'\t'));
        m_cols = std::max(m_cols, static_cast<int>(m_zellen.back().size()));
    }
}

QString Tabelle::TextMatrix(int zeile, int spalte) const
{
    if (zeile < 0 || zeile >= Rows())
        return QString();
    const QStringList& z = m_zellen[static_cast<size_t>(zeile)];
    return spalte >= 0 && spalte < z.size() ? z.at(spalte) : QString();
}

// ---------------------------------------------------------------- layout text

QStringList ListeLesen(const QString& text)
{
    // Each item must be closed by its own "<": "19<26<" and "19<26<72" both give 19 and 26, and a
    // text without any "<" gives an empty list.
    QStringList teile = text.split(u'<');
    teile.removeLast();  // the text after the last "<" is no item
    return teile;
}

int AbstandLesen(const QString& text)
{
    // Rounds to the nearest whole number, where zahl truncates: 2.7 gives 3 here and 2 there. Both
    // turn values that are not finite or reach a million into 0, which keeps the cast to int in
    // range.
    const double w = vb::Val(text);
    return std::isfinite(w) && std::abs(w) < 1e6 ? static_cast<int>(std::nearbyint(w)) : 0;
}

namespace {

QString element(const QStringList& sV, int i)
{
    return i < sV.size() ? sV.at(i) : QString();
}

int zahl(const QStringList& sV, int i)
{
    const double w = vb::Val(element(sV, i));
    return std::isfinite(w) && std::abs(w) < 1e6 ? static_cast<int>(w) : 0;
}

int gedruckteSpalten(int cols)
{
    // The last column holds the row code; of more printed columns than 20 the first 20 print.
    return std::clamp(cols - 1, 0, 20);
}

// Sets the page edges in millimetres from l.quer alone, overwriting what was there. It must run
// after quer is known and before a layout puts in its own rechts or unten.
void geometrie(Layout& l)
{
    if (l.quer) {
        l.links = 16;
        l.oben = 15;
        l.rechts = 283;
        l.seitenX = 250;
        l.unten = 196;
    } else {
        l.links = 16;
        l.oben = 16;
        l.rechts = 198;
        l.seitenX = 165;
        l.unten = 280;
    }
}

bool weitereFirmen()
{
    for (int b = 2; b <= 20; ++b)
        if (!gFirmenname[static_cast<size_t>(b)].isEmpty())
            return true;
    return false;
}

} // namespace

Layout LayoutLesen(const QStringList& sV, int cols)
{
    Layout l;
    const QString titel = element(sV, 0);
    // "List<May<x" gives titel "List" and titel2 "May"; text after the second "<" is dropped.
    const qsizetype k = titel.indexOf(u'<');
    if (k >= 0) {
        l.titel = titel.left(k);
        l.titel2 = titel.mid(k + 1).section(u'<', 0, 0);
    } else {
        l.titel = titel;
    }
    const int n = gedruckteSpalten(cols);
    l.spalten.resize(static_cast<size_t>(n));
    const QStringList x = ListeLesen(element(sV, 1));
    for (int i = 0; i < n && i < x.size(); ++i) {
        l.spalten[static_cast<size_t>(i)].x = vb::Val(x.at(i));
        l.spalten[static_cast<size_t>(i)].verborgen = l.spalten[static_cast<size_t>(i)].x == 0;
    }
    if (element(sV, 2).contains(u'<'))
        for (const QString& t : ListeLesen(element(sV, 2)))
            l.linien.push_back(vb::Val(t));
    if (element(sV, 3).contains(u'<')) {
        const QStringList arten = ListeLesen(element(sV, 3));
        for (int i = 0; i < n && i < arten.size(); ++i) {
            // An item is a digit, one separator character and a width: "2;40" gives art 2 and
            // breite 40. Items that begin otherwise leave art and breite untouched.
            const QString& t = arten.at(i);
            if (t.startsWith(u'1') || t.startsWith(u'2')) {
                l.spalten[static_cast<size_t>(i)].art = t.at(0).digitValue();
                l.spalten[static_cast<size_t>(i)].breite = vb::Val(t.mid(2));
            }
        }
    }
    // 2 means landscape and 3 portrait without page breaks; every other value, a missing element
    // included, means portrait with breaks.
    const int ausrichtung = zahl(sV, 4);
    l.quer = ausrichtung == 2;
    l.ohneUmbruch = ausrichtung == 3;
    geometrie(l);
    l.ordnerzeile = zahl(sV, 5) == 0;
    const int schrift = zahl(sV, 6);
    l.zeilenSchrift = schrift >= 6 && schrift <= 12 ? schrift : 10;
    // Comes after geometrie, which would otherwise overwrite it. A lower edge set here also moves
    // the page break and the paper height check in Drucken.
    if (const int unten = zahl(sV, 7); unten != 0)
        l.unten = unten;
    l.rahmenUndLinien = zahl(sV, 8) == 0;
    l.abstand = AbstandLesen(element(sV, 9));
    l.trennlinie = std::max(0.0, vb::Val(element(sV, 10)));
    l.betrieb = zahl(sV, 12);
    if (const int t = zahl(sV, 13); t > 0)
        l.titelSchrift = t;
    return l;
}

// ---------------------------------------------------------------- built-in layouts

namespace {

struct Grenze {
    int spalte;
    int art;  // 1 cut, 2 wrap
    double breite;
};

// One row of the layout table, filled by position in the braces below, so a new or moved field
// shifts every entry. x is indexed by grid column; linien holds the vertical lines and need not
// match it in length. summen lists the columns with running sums.
struct Eingebaut {
    int nummer;
    bool quer;
    int schrift;
    double rechts;  // 0: as the orientation
    std::vector<double> x, linien;
    std::vector<Grenze> grenzen;
    std::vector<int> summen;
    bool uebertrag;
    // Where "Übertrag:" starts; 0 prints a carry line without the word and without the rule above
    // it.
    double label;
    // true sums every row but the grid's own total row; false sums only rows whose code has a
    // nonzero fourth digit.
    bool alle;
    // Left and right end of the horizontal rules that row codes and carry lines draw; von 0 means
    // none.
    double von, bis;
};

const std::vector<Eingebaut>& eingebauteLayouts()
{
    // Built once, at the first call. A position in x is the left edge of a left-aligned column and
    // the right edge of a right-aligned one; the grid's format string decides later which of the
    // two applies.
    static const std::vector<Eingebaut> t = {
        {1, false, 10, 0, {19, 26, 72, 86, 137, 145, 153, 161, 169, 177, 185},
         {25, 71, 85, 136, 144, 152, 160, 168, 176, 184}, {}, {}, false, 0, true, 0, 0},
        {3, false, 10, 0, {17, 29, 85, 160, 162}, {28, 84, 141, 161}, {{1, 1, 55}, {2, 1, 56}}, {3}, true, 85, true, 141, 161},
        {6, false, 10, 0, {20, 32}, {30}, {}, {}, false, 0, true, 0, 0},
        {25, false, 10, 0, {18, 52, 61, 115, 126, 170}, {51, 60, 114, 125, 169}, {{0, 1, 30}, {2, 1, 52}, {4, 1, 41}}, {},
         false, 0, true, 0, 0},
        {29, true, 10, 0, {17, 95, 118, 125, 139, 172, 195, 197, 232, 250, 262, 282},
         {94, 116, 124, 138, 150, 173, 196, 210, 233, 251, 263}, {{0, 1, 75}}, {}, false, 0, true, 150, 283},
        {30, false, 10, 0, {20, 129, 156, 184, 186}, {101, 130, 157, 185}, {}, {1, 2, 3}, true, 20, true, 101, 185},
        {31, false, 10, 0, {19, 154, 184, 186}, {125, 155, 185}, {{0, 1, 100}}, {1, 2}, true, 19, true, 125, 185},
        {32, true, 8, 290, {17, 80, 99, 118, 137, 156, 175, 194, 213, 232, 251, 270, 280, 289},
         {61, 80, 99, 118, 137, 156, 175, 194, 213, 232, 252, 271, 282}, {{0, 1, 48}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         true, 17, true, 61, 271},
        {40, true, 10, 0, {17, 86, 107, 109, 151, 172, 193, 214, 216, 260, 282}, {66, 87, 108, 131, 152, 173, 194, 215, 239, 261},
         {{0, 1, 46}, {3, 1, 21}, {8, 1, 22}}, {1, 2, 4, 5, 6, 7, 9, 10}, true, 17, true, 66, 283},
        {41, true, 10, 0, {17, 82, 107, 109, 162, 186, 210, 234, 258, 282}, {58, 83, 108, 138, 163, 187, 211, 235, 259},
         {{0, 1, 38}, {3, 1, 25}}, {1, 2, 4, 5, 6, 7, 8, 9}, true, 17, true, 58, 283},
        {43, false, 10, 0, {18, 89, 107, 125, 141, 158, 176, 196}, {71, 90, 108, 126, 142, 159, 177}, {{0, 1, 52}},
         {1, 2, 3, 4, 5, 6, 7}, true, 18, true, 71, 198},
        {44, false, 10, 0, {18, 69, 110, 112, 153, 155, 196}, {68, 111, 154}, {{0, 1, 49}, {1, 1, 20}, {3, 1, 20}, {5, 1, 20}},
         {}, false, 0, true, 68, 196},
        {53, false, 10, 0, {18, 70, 190}, {68, 168}, {{0, 1, 80}}, {}, true, 18, false, 0, 0},
    };
    return t;
}

// Layout 42: the pay types, as many columns as the grid brings.
Eingebaut layout42(int n)
{
    Eingebaut e{42, false, 9, 0, {}, {}, {}, {}, true, 19, true, 0, 198};
    // The step depends on the column count: 25 up to 6 columns, 21 for 7 and 8, 23 for 9 to 11,
    // and 16 from 12 on, where the font gets smaller too and the carry line is dropped.
    double s = 25;
    double x1 = 90;
    double schnitt = 47;
    if (n == 7 || n == 8)
        s = 21;
    if (n > 8)
        s = 23;
    if (n > 11) {
        s = 16;
        e.schrift = 8;
        x1 = 70;
        schnitt = 34;
        e.uebertrag = false;
    }
    e.x = {19, x1};
    // For n = 6 the step is 25 and x1 is 90: the columns stand at 19, 90, 115, 140, 165 and 190,
    // the lines at 64, 91, 116, 141, 166 and 191. Column 1 gets no running sum.
    const double ersteLinie = x1 + 1 - s - 2;
    e.linien = {ersteLinie, x1 + 1};
    for (int k = 2; k < n; ++k) {
        e.x.push_back(e.x.back() + s);
        e.linien.push_back(e.x.back() + 1);
        e.summen.push_back(k);
    }
    e.grenzen = {{0, 1, schnitt}};
    e.von = ersteLinie;
    if (n >= 9) {
        e.quer = true;
        e.bis = 283;
    }
    return e;
}

// Characters a heading of layout 42 may keep. The bounds are those of the steps in layout42, for
// instance 9 characters at a step of 16 and 15 at 25, so the two must be changed together.
int ueberschriftKuerzung(int n)
{
    if (n > 11)
        return 9;
    if (n > 8)
        return 13;
    if (n == 7 || n == 8)
        return 11;
    return 15;
}

} // namespace

Layout EingebautesLayout(int nummer, int cols, const std::array<uint8_t, 21>& auslassen, bool sonderfall)
{
    const int n = gedruckteSpalten(cols);
    // An unknown number keeps this blank entry: no lines, no sums, and every column at position 0.
    Eingebaut e{nummer, false, 10, 0, {}, {}, {}, {}, false, 0, true, 0, 0};
    if (nummer == 42) {
        e = layout42(n);
    } else {
        for (const Eingebaut& t : eingebauteLayouts())
            if (t.nummer == nummer)
                e = t;
    }
    // Layouts 30, 31 and 32 without the column after the last summed one: the columns before it
    // and their lines move 12 mm to the right, the line just left of it goes.
    const int ausgelassen = nummer == 30 ? 4 : nummer == 31 ? 3 : nummer == 32 ? 12 : -1;
    if (ausgelassen >= 0 && auslassen[static_cast<size_t>(ausgelassen + 1)] != 0
        && ausgelassen < static_cast<int>(e.x.size())) {
        // Layout 30 traced: alt is 186, and the columns at 129, 156 and 184 move to 141, 168 and
        // 196. All four lines lie left of 186; 185 is removed, and 101, 130 and 157 become 113,
        // 142 and 169, so the rules start at 113.
        const double alt = e.x[static_cast<size_t>(ausgelassen)];
        e.x[static_cast<size_t>(ausgelassen)] = 0;
        for (int c = 1; c < ausgelassen; ++c)
            e.x[static_cast<size_t>(c)] += 12;
        std::vector<double> links, rechts;
        for (double l : e.linien)
            (l < alt ? links : rechts).push_back(l);
        if (!links.empty())
            links.pop_back();
        for (double& l : links)
            l += 12;
        links.insert(links.end(), rechts.begin(), rechts.end());
        e.linien = links;
        if (nummer == 30) {
            e.von = 113;
            e.bis = 198;
        } else if (nummer == 31) {
            e.von = 137;
            e.bis = 198;
        } else {
            e.von = 79;
            e.bis = 269;
            for (Grenze& g : e.grenzen)
                if (g.spalte == 0)
                    g.breite = 61;
        }
    }
    // Without a label the carry line shows just the amounts, and only rows flagged in their code
    // are summed.
    if (sonderfall && (nummer == 30 || nummer == 31 || nummer == 32)) {
        e.label = 0;
        e.alle = false;
    }

    Layout l;
    l.eingebaut = true;
    l.quer = e.quer;
    geometrie(l);
    // Replaces the edge geometrie has just set; layout 32 uses it to reach 290 rather than 283.
    if (e.rechts > 0)
        l.rechts = e.rechts;
    l.zeilenSchrift = e.schrift;
    l.ordnerzeile = nummer != 25;
    l.spalten.resize(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        Spalte& s = l.spalten[static_cast<size_t>(c)];
        s.x = c < static_cast<int>(e.x.size()) ? e.x[static_cast<size_t>(c)] : 0;
        // auslassen is counted from 1: element c + 1 belongs to grid column c. With at most 20
        // printed columns the index stays within the 21 elements.
        s.verborgen = auslassen[static_cast<size_t>(c + 1)] != 0;
        for (const Grenze& g : e.grenzen)
            if (g.spalte == c) {
                s.art = g.art;
                s.breite = g.breite;
            }
        s.summe = std::find(e.summen.begin(), e.summen.end(), c) != e.summen.end();
    }
    l.linien = e.linien;
    l.uebertrag = e.uebertrag;
    l.uebertragX = e.label;
    l.alleZeilenSummieren = e.alle;
    l.regelVon = e.von;
    l.regelBis = e.bis;
    if (nummer == 42) {
        l.summenzeileFett = true;
        l.kuerzeUeberschrift.assign(static_cast<size_t>(n), ueberschriftKuerzung(n));
        if (n > 0)
            l.kuerzeUeberschrift[0] = 0;
    }
    if (nummer == 25)
        l.ersatzUeberschrift5 = QStringLiteral("KrK./Kto.Nr.");
    return l;
}

Layout ScrolllisteLayout(int nummer, int cols, const std::array<QString, 6>& ueberschriften,
                         const std::array<QString, 6>& folgetexte, bool ohneTrennlinien,
                         const std::array<uint8_t, 21>& auslassen, const std::array<QString, 6>& ueberschriften2,
                         bool sonderfall, int betrieb2)
{
    Layout l = EingebautesLayout(nummer, cols, auslassen, sonderfall);
    // The first heading is the title and the other five become lines of their own in the header;
    // of ueberschriften2 only the first text is used.
    l.titel = ueberschriften[0];
    l.titel2 = ueberschriften2[0];
    for (size_t i = 1; i < ueberschriften.size(); ++i)
        l.weitereUeberschriften << ueberschriften[i];
    for (const QString& t : folgetexte)
        l.folgetexte << t;
    l.zeilenRegeln = !ohneTrennlinien;
    l.betrieb = betrieb2;
    return l;
}

// ---------------------------------------------------------------- header texts

int KopfBetrieb(int layoutBetrieb, bool eingebaut)
{
    auto name = [](int b) { return b >= 0 && b < kFirmenzeilen ? gFirmenname[static_cast<size_t>(b)] : QString(); };
    // The order of the steps decides the result: a text layout's own number is applied before a
    // nameless 21 falls back to 1, a built-in layout's after it. With a name in entry 1 only, a
    // built-in layout asking for 3 ends at 1, while a text layout asking for 3 keeps 3.
    int b = gBetrieb == 0 ? 21 : gBetrieb;
    if (!eingebaut && layoutBetrieb != 0)
        b = layoutBetrieb;
    if (b == 21 && name(21).isEmpty())
        b = 1;
    if (eingebaut && layoutBetrieb != 0)
        b = layoutBetrieb;
    if ((eingebaut || layoutBetrieb == 0) && !weitereFirmen())
        b = 1;
    return b;
}

QString Ordnerzeile(int betrieb, bool betriebAusdruecklich, bool eingebaut)
{
    const QString name = betrieb >= 0 && betrieb < kFirmenzeilen ? gFirmenname[static_cast<size_t>(betrieb)] : QString();
    const basDrucker::Betriebsfeld feld = basDrucker::BetriebsfeldLesen();
    const bool feldGewaehlt = feld.sichtbar && feld.wert > 0;
    if (!eingebaut) {
        // For gOrdner 2 and betrieb 3 this gives "Ordner: 2, Betrieb: 3, " and the name. The name
        // is joined after the arg calls, so a percent sign in it is not taken for a placeholder.
        if ((betriebAusdruecklich || feldGewaehlt) && betrieb >= 1 && betrieb <= 20)
            return QStringLiteral("Ordner: %1, Betrieb: %2, ").arg(gOrdner).arg(betrieb) + name;
        return QStringLiteral("Ordner: %1, ").arg(gOrdner) + name;
    }
    if (feldGewaehlt) {
        if (gOrdner > 1) {
            if (betrieb != 0 && betrieb != 21)
                return QStringLiteral("Ordner: %1, Betrieb: %2, ").arg(gOrdner).arg(betrieb) + name;
            return QStringLiteral("Ordner: %1, ").arg(gOrdner) + name;
        }
        return QStringLiteral("Betrieb: %1 ").arg(betrieb) + name;
    }
    return QStringLiteral("Ordner: %1, ").arg(gOrdner) + name;
}

bool Druckbereit()
{
    if (!gDruckername.isEmpty())
        return true;
    vb::MsgBox(QStringLiteral("Sie haben keinen Drucker installiert."), vb::vbCritical);
    return false;
}

// ---------------------------------------------------------------- printing

namespace {

// One print run on a job that Beginn has already opened. Page number, running sums and the top of
// the current table live in the members and carry over from one method to the next. The printer,
// grid and status are held by reference and must outlive the object.
class Druckvorgang {
public:
    Druckvorgang(OrvDrucker& dru, const Rasterquelle& fgr, const Layout& layout, const Status& status)
        : d(dru), g(fgr), l(layout), st(status)
    {
        n = static_cast<int>(l.spalten.size());
        cols = g.Cols();
        const QStringList format = g.FormatString().split(u'|');
        for (int c = 0; c < n; ++c) {
            Spalte& s = l.spalten[static_cast<size_t>(c)];
            // A format string short of entries prints the rest left-aligned.
            s.rechts = c < format.size() && format.at(c).startsWith(u'>');
            QString kopf = g.TextMatrix(0, c);
            while (kopf.endsWith(u' '))
                kopf.chop(1);
            if (c == 5 && !l.ersatzUeberschrift5.isEmpty())
                kopf = l.ersatzUeberschrift5;
            if (c >= 1 && c < static_cast<int>(l.kuerzeUeberschrift.size()) && l.kuerzeUeberschrift[static_cast<size_t>(c)] > 0)
                kopf = kopf.left(l.kuerzeUeberschrift[static_cast<size_t>(c)]);
            ueberschriften << kopf;
        }
        summen.assign(static_cast<size_t>(n), 0.0);
        const int betrieb = KopfBetrieb(l.betrieb, l.eingebaut);
        ordnerzeile = Ordnerzeile(betrieb, !l.eingebaut && l.betrieb > 0, l.eingebaut);
    }

    void kopf();
    void zeilen();
    bool ende();  // false when the job could not be sent (after its message)

private:
    void y(double mm) { d.setCurrentY(d.CurrentY() + mm); }
    void senkrechteLinien();
    void mehrzeilig(const QString& text, const Spalte& s);
    void uebertragDrucken(bool schliessen);

    OrvDrucker& d;
    const Rasterquelle& g;
    // A copy, because the constructor writes the alignment of each column into it.
    Layout l;
    const Status& st;
    int n = 0, cols = 0, seite = 0;
    // Top of the vertical lines on the current page; kopf sets it and senkrechteLinien reads it.
    double bandOben = 0;
    QStringList ueberschriften;
    std::vector<double> summen;
    QString ordnerzeile;
};

void Druckvorgang::kopf()
{
    d.setCurrentY(l.oben);
    ++seite;
    if (st.seite)
        st.seite(seite);
    d.setDrawWidth(2);
    d.setFontSize(static_cast<int16_t>(l.titelSchrift));
    d.setFontBold(true);
    // Automatic line feed is off, so several PPrint calls share one line and Linefeed moves down.
    // The title and titel2 thus stand on the same line, left and right.
    d.PPrint(l.titel, l.links);
    d.setFontBold(false);
    d.setFontSize(static_cast<int16_t>(l.zeilenSchrift));
    if (!l.titel2.isEmpty())
        d.PPrint(l.titel2, l.rechts, std::nullopt, true);
    d.Linefeed();
    y(1);
    if (l.ordnerzeile)
        d.PPrint(ordnerzeile, l.links);
    if (seite >= 2)
        d.PPrint(QStringLiteral("Seite: %1").arg(seite), l.seitenX);
    d.Linefeed();
    if (l.eingebaut)
        for (const QString& t : l.weitereUeberschriften)
            if (!t.isEmpty()) {
                d.PPrint(t, l.links);
                d.Linefeed();
            }
    y(1);
    const double oben = d.CurrentY();
    // With gOhneSenkrechteStriche set, one line across the top replaces the frame; the box around
    // the headings is drawn either way.
    if (gOhneSenkrechteStriche != 0)
        d.PLine(l.links, oben, l.rechts, oben);
    else if (l.rahmenUndLinien)
        d.PLine(l.links, oben, l.rechts, l.unten, true);
    d.PLine(l.links, oben, l.rechts, oben + d.TextHeight() + 2, true);
    d.setDrawWidth(2);
    bandOben = std::round(oben);
    y(1);
    for (int c = 0; c < n; ++c) {
        const Spalte& s = l.spalten[static_cast<size_t>(c)];
        if (!s.verborgen && !ueberschriften.at(c).isEmpty())
            d.PPrint(ueberschriften.at(c), s.x, std::nullopt, s.rechts);
    }
    d.Linefeed();
    d.setFontSize(static_cast<int16_t>(l.zeilenSchrift));
    y(1);
    d.PLine(l.links, d.CurrentY(), l.rechts, d.CurrentY());
    y(2);
}

void Druckvorgang::senkrechteLinien()
{
    if (!l.rahmenUndLinien || gOhneSenkrechteStriche != 0)
        return;
    // A text layout may list more lines than the grid has columns, so their number is capped: a
    // grid of 4 columns draws at most 3. Positions of 0 or less are skipped.
    const size_t anzahl = l.eingebaut ? l.linien.size() : std::min(l.linien.size(), static_cast<size_t>(std::max(0, cols - 1)));
    for (size_t i = 0; i < anzahl; ++i)
        if (l.linien[i] > 0)
            d.PLine(l.linien[i], bandOben, l.linien[i], l.unten);
}

void Druckvorgang::mehrzeilig(const QString& text, const Spalte& s)
{
    // Line breaks in the text force new lines, and each piece is then wrapped to s.breite. An
    // empty piece still gets its line feed, so a blank line between two texts is kept. The
    // position stays on the last line; zeilen moves on from there.
    const QStringList stuecke = text.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < stuecke.size(); ++i) {
        if (i > 0)
            d.Linefeed();  // every piece starts on a line of its own
        QString rest = stuecke.at(i);
        bool erste = true;
        while (!rest.isEmpty()) {
            // teil must be the beginning of rest and hold at least one character, or the loop
            // would not end: its length is what is taken off below. The trim keeps a new line from
            // starting with the blank at the break.
            QString teil = d.TextMoeglich(rest, s.breite, true);
            if (teil.isEmpty())
                teil = rest.left(1);  // a character wider than the column still moves on
            if (!erste)
                d.Linefeed();
            d.PPrint(teil, s.x);
            erste = false;
            rest = rest.mid(teil.size()).trimmed();
        }
    }
}

void Druckvorgang::uebertragDrucken(bool schliessen)
{
    // Runs twice per page break: with schliessen true at the foot of the old page, with false at
    // the top of the new one. The sums are not reset, so 100 and 50 on page 1 show 150 in both
    // places, and 25 more on page 2 make 175 at the next break.
    d.setFontBold(true);
    if (l.uebertragX > 0) {
        if (schliessen && l.regelVon > 0) {
            d.PLine(l.regelVon, d.CurrentY(), l.regelBis, d.CurrentY());
            y(1);
        }
        d.PPrint(QStringLiteral("Übertrag:"), l.uebertragX);
    }
    for (int c = 0; c < n; ++c) {
        const Spalte& s = l.spalten[static_cast<size_t>(c)];
        if (!s.summe || s.verborgen)
            continue;
        const QString betrag = basLohn::BetragFormatieren(summen[static_cast<size_t>(c)]);
        if (!betrag.isEmpty())
            d.PPrint(betrag, s.x, std::nullopt, true);
    }
    d.Linefeed();
    d.setFontBold(false);
}

void Druckvorgang::zeilen()
{
    const int letzte = g.Rows() - 1;
    for (int r = 1; r <= letzte; ++r) {
        QString code = cols > 0 ? g.TextMatrix(r, cols - 1) : QString();
        const bool summenzeile = l.summenzeileFett && g.TextMatrix(r, 0) == QStringLiteral("Summen:");
        if (summenzeile)
            code = QStringLiteral("11000");
        // In a code of five characters the second gives the style, the fourth the summing flag and
        // the fifth the rule above the row. In a built-in layout with row rules, "01012" prints
        // bold, is summed and gets a rule of width 3. Other lengths count as no code.
        const int stil = code.size() == 5 ? code.at(1).digitValue() : 0;
        if (stil == 1)
            d.setFontBold(true);
        else if (stil == 2)
            d.setFontItalic(true);
        else if (stil == 3) {
            d.setFontBold(true);
            d.setFontItalic(false);
        }
        bool summieren = false;
        if (l.eingebaut) {
            // The list's own total row is printed bold and not added to the running sums.
            summieren = !summenzeile && (l.alleZeilenSummieren || (code.size() == 5 && vb::Val(code.mid(3, 1)) != 0));
            const int regel = code.size() == 5 && l.zeilenRegeln ? code.at(4).digitValue() : 0;
            if (regel >= 1 && regel <= 6 && l.regelVon > 0) {
                const int breite = regel == 1 || regel == 4 ? 2 : regel == 2 || regel == 5 ? 3 : 5;
                if (regel == 3 || regel == 6)
                    y(1);
                d.setDrawWidth(static_cast<int16_t>(breite));
                d.PLine(l.regelVon, d.CurrentY(), l.regelBis, d.CurrentY());
                y(1);
                // Back to the width kopf has set, or the lines drawn later would be thick too.
                d.setDrawWidth(2);
            }
        } else if (l.abstand != 0) {
            // abstand is added above and again below the row, so 1 puts 2 mm more between two
            // rows; a negative value draws them closer.
            y(l.abstand);
        }
        for (int c = 0; c < n; ++c) {
            const Spalte& s = l.spalten[static_cast<size_t>(c)];
            if (s.verborgen)
                continue;
            const QString text = g.TextMatrix(r, c);
            // Only columns without a limit are summed, and from the text as it is shown. A hidden
            // column has been skipped before this point and gathers no sum.
            if (s.art == 0) {
                d.PPrint(text, s.x, std::nullopt, s.rechts);
                if (summieren && s.summe)
                    summen[static_cast<size_t>(c)] += basLohn::ZahlAusText(text);
            } else if (!text.isEmpty() && (!l.eingebaut || s.breite > 10)) {
                if (s.art == 1)
                    d.PPrint(d.TextMoeglich(text, s.breite, false), s.x);
                else
                    mehrzeilig(text, s);
            }
        }
        d.Linefeed();
        if (!l.eingebaut) {
            if (l.abstand != 0)
                y(l.abstand);
            if (l.trennlinie > 0) {
                d.PLine(l.links, d.CurrentY(), l.rechts, d.CurrentY());
                y(l.trennlinie);
            }
        }
        d.setAutoLinefeed(false);
        if (stil == 1)
            d.setFontBold(false);
        else if (stil == 2)
            d.setFontItalic(false);
        // The last row always goes on the page of the row before it; a page never holds the header alone.
        if (r < letzte && !l.ohneUmbruch && r + 1 != letzte && d.CurrentY() > l.unten - 8) {
            // Reached once the position is within 8 mm of l.unten, so past 272 with the portrait
            // edge of 280. With 5 data rows a break can follow rows 1 to 3 only. The vertical
            // lines have to be drawn before kopf runs, because kopf sets bandOben for the new
            // page.
            if (l.uebertrag)
                uebertragDrucken(true);
            senkrechteLinien();
            d.NeueSeite();
            kopf();
            if (l.uebertrag)
                uebertragDrucken(false);
        }
    }
}

bool Druckvorgang::ende()
{
    y(2);
    if (l.eingebaut) {
        const double x = n > 0 ? l.spalten.front().x : l.links;
        for (const QString& t : l.folgetexte)
            if (!t.isEmpty()) {
                d.PPrint(t, x);
                d.Linefeed();  // each follow-up text on a line of its own
            }
    }
    // The last page has had no page break to draw its lines, so they are drawn here, before the
    // job ends.
    senkrechteLinien();
    return d.Ende();
}

} // namespace

bool Drucken(OrvDrucker& dru, const Rasterquelle& fgr, const Layout& layout, const Status& status)
{
    // Every way out of this function sets the pointer back to 0.
    basLohn::MauszeigerSetzen(11);
    if (status.drucker)
        status.drucker(QStringLiteral(" auf ") + gDruckername);
    if (status.formular)
        status.formular(u' ' + layout.titel);
    dru.setDeviceName(gDruckername);
    dru.setPort(QString());  // the platform names no port
    // 0 or less leaves the control's paper size as it is; the same goes for the paper bin.
    if (gDruckPapiergroesse > 0)
        dru.setPaperSize(gDruckPapiergroesse);
    if (gDruckPapierzufuhr > 0)
        dru.setPaperBin(gDruckPapierzufuhr);
    if (const int32_t jobs = basSubAllg::AnzahlDruckjobs(gDruckername); jobs > 5 && status.druckjobs)
        status.druckjobs(jobs);
    dru.setVorschau(false);
    dru.setDruckTitel(layout.titel);
    dru.setAusrichtung(layout.quer ? OrvDrucker::Querformat : OrvDrucker::Hochformat);
    dru.setGroesseDarstellung(OrvDrucker::vbSeitenbreite);
    if (!dru.Beginn()) {
        basLohn::MauszeigerSetzen(0);
        return false;
    }
    // Checked only now because the page exists once the job is open. Portrait needs 280 mm by
    // default: A4 with 297 passes, A5 with 210 does not, and then the open job is dropped before
    // the message appears.
    if (dru.PageHeight() < layout.unten) {
        dru.DruckAbbrechen();
        vb::MsgBox(QStringLiteral("Papiergrößeneinstellung unrichtig. Bitte stellen Sie die richtige Papiergröße ein!"),
                   vb::vbCritical);
        basLohn::MauszeigerSetzen(0);
        return false;
    }
    dru.setFontName(QStringLiteral("Arial"));
    dru.setAutoLinefeed(false);
    Druckvorgang v(dru, fgr, layout, status);
    v.kopf();
    v.zeilen();
    // The result is true only when the job was opened, the paper was high enough and the sending
    // succeeded.
    const bool gesendet = v.ende();
    basLohn::MauszeigerSetzen(0);
    return gesendet;
}

} // namespace Listendruck
