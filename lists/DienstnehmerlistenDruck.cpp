/*
 * Lays out and prints employee lists through an OrvDrucker. Anordnen places the visible grid
 * columns using a fixed width table and picks portrait or landscape; Drucken takes the page edges,
 * column positions and page break from that Layout, so it has to be computed first. ListeDrucken
 * needs no Layout, as its columns sit at fixed positions on a portrait page. Both print functions
 * return false before any output when DruckBeginnen refuses, and otherwise close the job with
 * Ende.
 */
#include "lists/DienstnehmerlistenDruck.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "print/basDrucker.h"

namespace DienstnehmerlistenDruck {

namespace {

struct Spaltenangabe {
    const char* kopf;
    int breite;
};
// The position in this table is the grid column number, and Rechts depends on the same order: its
// range 12 to 17 runs from Bezug to Satz MA.
const std::array<Spaltenangabe, kGridSpalten> kSpalten{{
    {"Nr.", 10}, {"Zu- und Vorname", 50}, {"PLZ", 12}, {"Ort", 25}, {"Straße", 50}, {"Eintritt", 20},
    {"Austritt", 20}, {"Vers.Nr.", 22}, {"SV-Gr.", 14}, {"Tel.Nr.", 35}, {"E-Mail-Adresse", 50},
    {"Funktion", 30}, {"Bezug", 20}, {"neuer Bez.", 20}, {"Bas.ÜSt.", 16}, {"Bas.SÜb.", 16}, {"Bas. MA ", 16},
    {"Satz MA ", 16}, {"  Bank", 25}, {"Kto.Nr. ", 25}, {"Gewerk. ", 16}, {"BRU ", 13}, {"Pendlerf. ", 18},
    {"Freibetr. ", 18}, {"Vers.Nr./Name Partner", 80}, {"Arbeitsstätte", 80}, {"Satz TZ-MA", 20},
}};

} // namespace

int Breite(int g) { return g >= 0 && g < kGridSpalten ? kSpalten[size_t(g)].breite : 0; }
QString Kopf(int g) { return g >= 0 && g < kGridSpalten ? QString::fromUtf8(kSpalten[size_t(g)].kopf) : QString(); }
bool Rechts(int g) { return (g >= 12 && g <= 17) || (g >= 20 && g <= 23) || g == 26; }

std::optional<Layout> Anordnen(const std::array<bool, kGridSpalten>& sichtbar)
{
    Layout l;
    int x = 20;
    bool vorigeRechts = false;
    for (int a = 0; a < kGridSpalten; ++a) {
        if (!sichtbar[size_t(a)])
            continue;
        Druckspalte s;
        s.gridSpalte = a;
        s.breite = Breite(a);
        s.kopf = Kopf(a);
        s.rechts = a > 1 && Rechts(a);
        x += s.breite;
        if (a > 1 && !s.rechts && vorigeRechts)
            x += 2;
        // The first printed column ends at 28 whatever its width, while x runs on from 20. Nr.
        // (width 10) therefore gets its text at 18 and its line at 27, and the name column after
        // it starts at 30.
        const int r = l.spalten.empty() ? 28 : x;
        vorigeRechts = s.rechts;
        s.x = s.rechts ? r : r - s.breite;
        s.linie = s.rechts ? r + 1 : r - 1;
        l.breiteLetzte = s.rechts ? 2 : s.breite;
        l.spalten.push_back(s);
    }
    l.gesamt = x;
    // A right end of exactly 280 still fits.
    if (x > 280)
        return std::nullopt;
    l.quer = x >= 195;
    l.rechterRand = l.quer ? 280 : 196;
    l.unten = l.quer ? 193 : 278;
    return l;
}

QString Titel(int art, const QString& firmenname, const QDate& heute)
{
    QString t = QStringLiteral("Dienstnehmerliste ");
    if (art == 1)
        t += QStringLiteral(" Angestellte ");
    else if (art == 2)
        t += QStringLiteral(" Arbeiter ");
    return t + firmenname + QStringLiteral(", Stand: ") + basLohn::DatumFormatieren(heute);
}

// The layout needs at least one column, because the page head reads the last one.
bool Drucken(OrvDrucker& d, const Layout& l, const Listenangaben& a)
{
    uint8_t darstellung = 0;
    if (!basDrucker::DruckBeginnen(d, false, l.quer ? 1 : 0, 0, darstellung))
        return false;
    const int rand = l.rechterRand;
    int seite = 0;
    auto kopf = [&] {
        ++seite;
        d.setCurrentY(18);
        d.setFontSize(11);
        d.setFontBold(true);
        d.PPrint(a.titel, 18);
        d.setFontBold(false);
        if (seite > 1)
            d.PPrint(QStringLiteral("Seite: ") + QString::number(seite), rand - 30, 18);
        // Linefeed moves on from the current height, so setting it back to 18 keeps the count line
        // in the same place with and without a page number.
        d.setCurrentY(18);
        d.Linefeed();
        d.PPrint(QStringLiteral("Anzahl Dienstnehmer: ") + QString::number(a.anzahl), 18);
        d.Linefeed();
        d.setFontSize(10);
        if (a.ohneSenkrechteStriche)
            d.PLine(18, 27, rand, 27);
        else
            d.PLine(18, 27, rand, l.unten, true);
        for (const Druckspalte& s : l.spalten)
            d.PPrint(s.kopf, s.x, 28, s.rechts);
        const Druckspalte& letzte = l.spalten.back();
        if (letzte.x + 15 < rand)
            d.PPrint(QStringLiteral("Anm."), letzte.x + l.breiteLetzte, 28);
        d.PLine(18, 32, rand, 32);
        d.setCurrentY(33);
        d.setFontBold(false);
    };
    // Draws the column lines of a finished page, so it has to run before NeueSeite and once more
    // after the last row.
    auto ende = [&] {
        if (a.ohneSenkrechteStriche)
            return;
        const int n = int(l.spalten.size());
        for (int t = 0; t < n; ++t) {
            // The last column gets its closing line only with more than 12 mm left to the margin,
            // and "Anm." needs more than 15. At x 182 and margin 196 the line is drawn but the
            // heading is not.
            if (t == n - 1 && !(l.spalten[size_t(t)].x + 12 < rand))
                break;
            d.PLine(l.spalten[size_t(t)].linie, 27, l.spalten[size_t(t)].linie, l.unten);
        }
    };
    kopf();
    for (size_t r = 0; r < a.zeilen.size(); ++r) {
        const double y = d.CurrentY() + 1;
        for (const Druckspalte& s : l.spalten) {
            const QString text = a.zeilen[r].value(s.gridSpalte);
            if (s.rechts)
                d.PPrint(text, s.x, y, true);
            else
                d.PPrint(d.TextMoeglich(text, s.breite - 2, false), s.x, y);
        }
        d.setCurrentY(y);
        // Rows are 5 mm apart from 34 on, so in portrait (lower edge 278) the test first holds at
        // 274, the 49th row. The last row of the list never breaks, which avoids a page with
        // nothing but a head.
        if (d.CurrentY() + 4 >= l.unten && r + 1 < a.zeilen.size()) {
            ende();
            d.NeueSeite();
            kopf();
        } else {
            d.setCurrentY(d.CurrentY() + 4);
            d.PLine(18, d.CurrentY(), rand, d.CurrentY());
        }
    }
    ende();
    d.Ende();
    return true;
}

bool ListeDrucken(OrvDrucker& d, Liste liste, const std::vector<QStringList>& zeilen)
{
    const bool kost = liste == Liste::Kostenstellen;
    const QString titel = kost ? QStringLiteral("Dienstnehmerliste nach Kostenstellen") : QStringLiteral("Dienstnehmerliste Ecard");
    const std::vector<std::pair<QString, int>> spalten =
        kost ? std::vector<std::pair<QString, int>>{{"Kostenstelle", 10}, {"DN-Nr.", 65}, {"Name", 85}, {"Prozent", 160}}
             : std::vector<std::pair<QString, int>>{{"DN-Nr.", 10}, {"Zu- und Vorname", 25}, {QString::fromUtf8("Angehöriger"), 70},
                                                    {"Vers.-Nummer", 120}, {QString::fromUtf8("Gebühr J/N"), 150}, {"Monat", 170}};
    uint8_t darstellung = 0;
    if (!basDrucker::DruckBeginnen(d, false, 0, 0, darstellung))
        return false;
    const int x1 = spalten[0].second, x4 = spalten[3].second;
    int seite = 0;
    // The head is printed when a row is due, so an empty list starts and ends the job without one.
    bool kopfFaellig = true;
    for (size_t r = 0; r < zeilen.size(); ++r) {
        if (kopfFaellig) {
            ++seite;
            d.setCurrentY(18);
            d.setFontBold(true);
            d.setFontSize(12);
            d.PPrint(titel, x1, 18);
            d.setFontSize(10);
            d.PPrint(gDruckKopfzeile, x1, 23);
            d.setFontBold(false);
            if (seite > 1)
                d.PPrint(QStringLiteral("Seite: ") + QString::number(seite), x4, 23, true);
            d.PLine(x1, 28, 196, 28);
            for (const auto& [kopf, x] : spalten)
                d.PPrint(kopf, x, 28);
            d.PLine(x1, 32, 196, 32);
            d.setCurrentY(33);
            kopfFaellig = false;
        }
        const double y = d.CurrentY();
        for (size_t s = 0; s < spalten.size(); ++s) {
            // Cells beyond the column count are not printed, which keeps the two sort keys from
            // Ecardliste::Zeilen off the paper; a missing cell prints as blank.
            QString text = zeilen[r].value(int(s));
            if (!kost && (s == 1 || s == 2))
                text = text.left(25);
            d.setFontBold(kost && s == 0);
            d.PPrint(text, spalten[s].second, y);
        }
        d.setFontBold(false);
        d.setCurrentY(y + 4);
        // Rows are 4 mm apart from 33 on, so a page takes 61: after 60 the height is 273, after 61
        // it is 277.
        if (d.CurrentY() >= 275 && r + 1 < zeilen.size()) {
            d.NeueSeite();
            kopfFaellig = true;
        }
    }
    d.Ende();
    return true;
}

} // namespace DienstnehmerlistenDruck
