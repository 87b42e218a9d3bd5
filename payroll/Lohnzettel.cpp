/*
 * Turns a computed month into numbered slots and prints the pay slip from them. Zusammenstellen
 * fills the values W, the texts K and the flat row list; AbrechnungstextDrucken opens the print
 * job and lets Zeichner draw that structure, live or as a reprint. Both sides know the slots only
 * by number, so a slot changed in one must change in the other. Rows 1 to W[2] are earnings and
 * the rows up to W[1] deductions; they may run over several sheets, while the totals, explanations
 * and messages stand at fixed heights on the last one.
 */
#include "payroll/Lohnzettel.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "print/basDrucker.h"

using basLohn::BetragFormatieren;
using basLohn::BetragFormatierenDouble;
using Abrechnungszeilen::TextBereinigen;

namespace Lohnzettel {

namespace {

// Texts with umlauts pass through here, so this source has to stay encoded in UTF-8.
QString U(const char* s) { return QString::fromUtf8(s); }

// For 2001 the amount is taken as Schilling and divided by the fixed euro rate, so 1,376.03 shows
// as 100 euros in brackets. For any other year the result is the bare currency word and the amount
// is ignored.
QString Euro(int jahr, double betrag)
{
    if (jahr == 2001)
        return QStringLiteral("(EURO: ") + BetragFormatierenDouble(betrag / 13.7603) + u')';
    return QStringLiteral("EURO");
}

// The first line of the slip above which the net block and the last total line must stay.
constexpr double kLetzteSummenlinie = 199;

// Draws one slip from top to bottom. It keeps references to the printer, the slip data and the
// options, so these must outlive it; only the cells are held as a list of its own. The vertical
// position lives in the printer (CurrentY), and each method continues where the previous one left
// it.
class Zeichner {
public:
    Zeichner(OrvDrucker& dru, const Abrechnungsdruck& d, const Druckoptionen& o)
        : dru(dru), d(d), o(o), W(d.mDruckWerte), K(d.mDruckKopf), zellen(Abrechnungstext::Zellen(d.mDruckZeilen))
    {
    }

    void zeichnen()
    {
        // The typeface has to be set before hoehe measures the line heights, because the page
        // breaks below are computed from them.
        dru.setFontName(QStringLiteral("Arial"));
        rahmen();
        kopf();
        bezugKopf();
        // t is the number of all rows, n the number of earnings rows; both are filed as doubles
        // among the other values. With t = 9 and n = 5, rows 6 to 9 are deductions.
        const int t = int(W[1]);
        const int n = int(W[2]);
        const double hoehe11 = hoehe(11);
        const double hoehe12 = hoehe(12);
        // What has to stand below the rows, up to the last total line: the net block, and below
        // the earnings the gross line and the deductions' heading.
        double netzblock = 0;
        // This must reserve the same lines that the net block prints further down: one in size 12
        // for the net and one in size 11 for each non-zero slot. With only W[8] filled that is one
        // line of each size.
        if (W[4] != 0) {
            netzblock = hoehe12;
            for (int s : {6, 7, 8, 10})
                if (W[s] != 0)
                    netzblock += hoehe11;
        }
        const double grenzeAbzug = kLetzteSummenlinie - netzblock;
        // Below the last earnings line: a filler line, the gross line and the deductions' heading
        // with their first line; the last earnings line goes to the next sheet with them.
        const double nachBezug = hoehe11 + hoehe12 + 4 * hoehe11 + (t > n ? hoehe11 : 0);

        dru.setFontItalic(true);
        bool seiteLeer = true;
        for (int r = 1; r <= n; ++r) {
            // The last earnings row asks for its own line plus everything that must follow it on
            // the same sheet. The seiteLeer test keeps a row that needs more than the limit from
            // leaving a sheet with nothing but headings.
            const double noetig = hoehe11 + (r == n ? nachBezug : 0);
            if (!seiteLeer && dru.CurrentY() + noetig > grenzeAbzug) {
                // The order matters: the vertical lines are drawn from the old block top down to
                // the current position, and bezugKopf then overwrites block for the new sheet. The
                // headings also switch italics off, so the rows need it set again.
                blockSchliessen(false);
                folgeseite();
                bezugKopf();
                dru.setFontItalic(true);
            }
            zeile(r);
            seiteLeer = false;
        }
        dru.setFontItalic(false);
        dru.setFontSize(11);
        // The filler lines give way where a long slip needs the room.
        const int fueller = Fuellzeilen(t, n);
        // The first filler line is always fed because nachBezug already counts it. For a further
        // one, the added hoehe11 is the new line and the subtracted one takes the first filler out
        // of nachBezug again.
        for (int i = 0; i < fueller && (i == 0 || dru.CurrentY() + hoehe11 + nachBezug - hoehe11 <= grenzeAbzug); ++i)
            dru.Linefeed();
        // Earnings block close.
        dru.setCurrentY(dru.CurrentY() - 1);
        // The column lines can be drawn only now that the height of the block is known. The line
        // at 154 is left out because it runs on past the gross line; abzugKopf(true) draws it.
        for (double x : {128.0, 108.0, 97.0, 79.0, 72.0})
            dru.PLine(x, block, x, dru.CurrentY());
        summenlinie();
        dru.setCurrentY(dru.CurrentY() + 1);
        // Gross line.
        dru.setFontSize(12);
        dru.setFontBold(true);
        dru.setFontItalic(true);
        links(QStringLiteral("B r u t t o:"), 18);
        rechts(BetragFormatierenDouble(W[3]), 153);
        dru.setFontItalic(false);
        dru.setFontSize(10);
        links(K[4], 156);
        dru.setFontSize(11);
        dru.Linefeed();
        dru.setFontBold(false);
        abzugKopf(true);
        dru.setFontItalic(true);
        seiteLeer = true;
        for (int r = n + 1; r <= t; ++r) {
            // On the sheet of the gross line the first deduction is printed without a test, since
            // nachBezug has reserved its line along with the heading.
            if (!seiteLeer && dru.CurrentY() + hoehe11 > grenzeAbzug) {
                blockSchliessen(true);
                folgeseite();
                abzugKopf(false);
                dru.setFontItalic(true);
            }
            zeile(r);
            seiteLeer = false;
        }
        // Net and other payments.
        if (W[4] != 0) {
            summenlinie();
            dru.setFontSize(12);
            dru.setFontBold(true);
            links(QStringLiteral("N e t t o:"), 18);
            rechts(BetragFormatierenDouble(W[5]), 153);
            dru.setFontBold(false);
            dru.Linefeed();
            dru.setFontSize(11);
            const std::pair<const char*, int> weitere[] = {
                {"Akonto SZ", 6}, {"Familienbeihilfe", 7}, {"Akonto", 8}, {"ALV Rückverrechnung", 10}};
            for (const auto& [text, slot] : weitere)
                if (W[slot] != 0) {
                    links(U(text), 18);
                    rechts(BetragFormatierenDouble(W[slot]), 153);
                    dru.Linefeed();
                }
        }
        // Last total line.
        dru.setCurrentY(200);
        dru.setFontSize(12);
        dru.setFontBold(true);
        links(K[5], 18);
        rechts(BetragFormatierenDouble(W[9]), 153);
        dru.setFontItalic(false);
        // Block still holds the top of the deductions on this last sheet. These lines must be
        // drawn before erlaeuterungen, which reuses block for its own tables.
        dru.PLine(97, block, 97, 199);
        dru.PLine(128, block, 128, 199);
        dru.setFontSize(10);
        links(K[6], 156);
        dru.setFontSize(11);
        dru.setCurrentY(199);
        summenlinie();
        dru.setCurrentY(205);
        dru.PLine(154, block, 154, 205);
        trennlinie();
        erlaeuterungen();
        mitteilungen();
    }

private:
    OrvDrucker& dru;
    const Abrechnungsdruck& d;
    const Druckoptionen& o;
    const std::array<double, Abrechnungsdruck::kWerte + 1>& W;
    const std::array<QString, Abrechnungsdruck::kKopf + 1>& K;
    // All cells row by row, kSpalten for each row; zeile computes the index.
    QStringList zellen;
    // Height at which the current table begins. Each heading sets it, and the vertical lines start
    // from it once the table is complete.
    double block = 0;

    // Switches the font size to measure a line and puts the old size back, so it can be called
    // between outputs without changing them.
    double hoehe(int punkte)
    {
        const int alt = dru.FontSize();
        dru.setFontSize(static_cast<int16_t>(punkte));
        const double h = dru.TextHeight();
        dru.setFontSize(static_cast<int16_t>(alt));
        return h;
    }
    void links(const QString& text, double x)
    {
        if (!text.isEmpty())
            dru.PPrint(text, x, dru.CurrentY());
    }
    // Here x is the right edge of the text: amounts at 153 end just before the line at 154.
    void rechts(const QString& text, double x)
    {
        if (!text.isEmpty())
            dru.PPrint(text, x, dru.CurrentY(), true);
    }
    void trennlinie() { dru.PLine(15, dru.CurrentY(), 198, dru.CurrentY()); }
    void summenlinie() { dru.PLine(15, dru.CurrentY(), 154, dru.CurrentY()); }

    void rahmen()
    {
        dru.setDrawWidth(3);
        dru.PLine(15, 20, 198, 280, true, false);
        dru.setDrawWidth(1);
    }

    void kopf()
    {
        dru.setCurrentY(22);
        // Several texts share one height from here on, so the line feed is given by hand. The rest
        // of the slip relies on this until mitteilungen turns the automatic feed on.
        dru.setAutoLinefeed(false);
        dru.setFontSize(9);
        dru.setFontBold(false);
        dru.setFontItalic(false);
        links(QStringLiteral("Dienstnehmer: "), 18);
        links(QStringLiteral("DN-Nr.:"), 127);
        links(QStringLiteral("Monat:"), 155);
        dru.setFontSize(12);
        dru.setFontBold(true);
        dru.setFontItalic(true);
        links(K[1], 39);
        links(QString::number(o.dnNummer), 142);
        links(QStringLiteral("%1/%2").arg(o.monat, 2, 10, QLatin1Char('0')).arg(o.jahr), 167);
        dru.Linefeed();
        dru.setFontSize(11);
        // A live trial run shows its mark in place of the address; a reprint always shows the
        // filed address text K[2].
        links(o.probeabrechnung && !o.nachdruck ? QStringLiteral("Probeabrechnung") : K[2], 39);
        links(K[3], 127);
        dru.Linefeed();
        dru.Linefeed();
    }

    // Repeats the frame and the head on the new sheet but not the table heading; the caller has to
    // add the one for the block it is continuing.
    void folgeseite()
    {
        dru.NeueSeite();
        dru.setFontName(QStringLiteral("Arial"));
        rahmen();
        kopf();
    }

    void bezugKopf()
    {
        dru.setFontBold(false);
        dru.setFontItalic(false);
        trennlinie();
        block = dru.CurrentY();
        dru.setFontSize(11);
        links(QStringLiteral("B e z u g"), 18);
        links(QStringLiteral("Art"), 73);
        rechts(QStringLiteral("Menge"), 96);
        links(QStringLiteral("Einh."), 98);
        rechts(QStringLiteral("Satz"), 127);
        rechts(QStringLiteral("Betrag"), 153);
        dru.setFontSize(9);
        links(QStringLiteral("LSt.pfl.  SV.pfl."), 155);
        dru.setFontSize(11);
        dru.Linefeed();
        trennlinie();
        dru.Linefeed();
    }

    // The deductions' heading; `nachBrutto` closes the earnings part first.
    void abzugKopf(bool nachBrutto)
    {
        dru.setFontBold(false);
        dru.setFontItalic(false);
        dru.setFontSize(11);
        // Runs the line at 154 down past the gross line. It needs the top of the earnings block,
        // so it must come before block is set to the deductions below.
        if (nachBrutto) {
            trennlinie();
            dru.PLine(154, block, 154, dru.CurrentY());
            dru.Linefeed();
        }
        trennlinie();
        block = dru.CurrentY();
        links(U("E i n b e h a l t e:"), 18);
        rechts(QStringLiteral("Bemessung"), 127);
        rechts(QStringLiteral("Betrag"), 153);
        dru.setFontSize(9);
        links(U("Erläuterungen"), 155);
        dru.setFontSize(11);
        dru.Linefeed();
        trennlinie();
        dru.Linefeed();
    }

    // The lines of a block stop at the foot of a sheet that continues on the next.
    void blockSchliessen(bool abzug)
    {
        const double y = dru.CurrentY();
        // The line at 154 belongs to both lists here: on a sheet that is continued, neither
        // abzugKopf nor the final total line will draw it.
        if (abzug) {
            for (double x : {97.0, 128.0, 154.0})
                dru.PLine(x, block, x, y);
        } else {
            for (double x : {128.0, 108.0, 97.0, 79.0, 72.0, 154.0})
                dru.PLine(x, block, x, y);
        }
        trennlinie();
    }

    void zeile(int r)
    {
        dru.setFontSize(11);
        for (int c = 1; c <= Abrechnungszeilen::kSpalten; ++c) {
            // Rows and columns count from 1, the list from 0: row 2, column 3 is index kSpalten +
            // 2. A row list that ends early gives empty cells instead of an access past its end.
            const int i = (r - 1) * Abrechnungszeilen::kSpalten + (c - 1);
            const QString zelle = i < zellen.size() ? zellen.at(i) : QString();
            if (zelle.isEmpty())
                continue;
            const double x = Abrechnungszeilen::kSpaltenpositionen[static_cast<size_t>(c)];
            // Column 7 is printed smaller, and size 11 is restored at once so that the line feed
            // after the row keeps the height the page breaks were computed with.
            if (c == 7) {
                dru.setFontSize(9);
                links(zelle, x);
                dru.setFontSize(11);
            } else if (c == 3 || c == 5 || c == 6) {
                rechts(zelle, x);
            } else {
                links(zelle, x);
            }
        }
        dru.Linefeed();
    }

    // Prints slots as pairs of slot number and right edge, all at the current height; the caller
    // feeds the line afterwards.
    void werte(std::initializer_list<std::pair<int, double>> felder)
    {
        for (const auto& [slot, x] : felder)
            rechts(BetragFormatierenDouble(W[slot]), x);
    }
    // Draws the column lines of an explanation table from block to the current height, so it has
    // to follow the last line of the table.
    void trenner()
    {
        for (double x : {51.0, 87.0, 123.0, 159.0})
            dru.PLine(x, block, x, dru.CurrentY());
    }

    // Prints three tables and the employer's costs at fixed heights below the total line, which
    // ends at 205. Each table sets block after its title and closes with trenner, so their order
    // and heights belong together.
    void erlaeuterungen()
    {
        // Wage tax.
        dru.setCurrentY(208);
        dru.setFontSize(9);
        dru.setFontBold(true);
        links(U("Bei der Lohnsteuerbemessung wurden berücksichtigt:"), 18);
        dru.Linefeed();
        block = dru.CurrentY();
        dru.setFontBold(false);
        links(QStringLiteral("Landarbeiterfreibetrag"), 18);
        links(QStringLiteral("Freibetragsbescheid"), 53);
        links(QStringLiteral("Pendlerfreibetrag"), 89);
        links(U("Steuerfreie Zuschläge"), 125);
        links(QStringLiteral("Abzug Gewerkschaft"), 161);
        dru.Linefeed();
        dru.setFontSize(11);
        dru.setFontItalic(true);
        werte({{15, 49}, {16, 83}, {17, 117}, {18, 151}, {19, 187}});
        dru.Linefeed();
        dru.setFontSize(9);
        dru.setFontItalic(false);
        links(U("Sachbezüge lstpfl."), 18);
        // A reprint finds out from the filed deduction rows whether the fee was charged; the live
        // slip is told by its option. Only the label depends on it, as the amount is already
        // contained in slot 21.
        const bool ecard = o.nachdruck ? MitEcardGebuehr(d) : o.ecardGebuehr;
        links(ecard ? U("SV-Beiträge/Ecard") : U("SV-Beiträge"), 53);
        links(U("freies Fünftel n. § 67/8"), 89);
        dru.PLine(159, dru.CurrentY(), 198, dru.CurrentY());
        links(QStringLiteral("Summe"), 161);
        dru.Linefeed();
        dru.setFontSize(11);
        dru.setFontItalic(true);
        werte({{20, 49}, {21, 83}, {22, 187}, {23, 117}});
        dru.Linefeed();
        trenner();
        dru.setFontBold(true);
        dru.setFontItalic(false);
        dru.setFontSize(9);
        trennlinie();

        // Social insurance.
        dru.setCurrentY(228);
        links(U("Bei der SV-Bemessung wurden berücksichtigt:"), 18);
        links(QStringLiteral("Mitarbeitervorsorge:"), 161);
        dru.Linefeed();
        block = dru.CurrentY();
        dru.setFontBold(false);
        links(U("SV-pflichtige Bezüge"), 18);
        links(U("Sachbezüge SV-pfl."), 53);
        links(QStringLiteral("Unbezahlter Urlaub"), 89);
        links(QStringLiteral("Diff. Schlechtwetter"), 125);
        // The reprint always shows the provision texts; the live slip not for a run of special
        // payments only.
        const bool vorsorge = o.nachdruck || !o.nurSZ;
        if (vorsorge)
            links((o.nachdruck ? QStringLiteral("Bemessung:  ") : QStringLiteral("Bemessung:   ")) + BetragFormatierenDouble(W[38]), 161);
        dru.Linefeed();
        dru.setFontSize(11);
        dru.setFontItalic(true);
        werte({{25, 49}, {26, 83}, {27, 117}, {29, 151}});
        dru.setFontSize(9);
        if (vorsorge)
            links(QStringLiteral("Betrag: ") + BetragFormatierenDouble(W[39]), 161);
        dru.setFontSize(11);
        dru.Linefeed();
        trennlinie();
        trenner();

        // Special payments.
        dru.setFontBold(true);
        dru.setFontItalic(false);
        dru.setFontSize(9);
        dru.setCurrentY(241);
        links(QStringLiteral("Hinweise zur Berechnung der Sonderzahlungen:"), 18);
        dru.setFontBold(false);
        dru.Linefeed();
        block = dru.CurrentY();
        links(QStringLiteral("frei bis ") + BetragFormatierenDouble(W[30]), 18);
        links(QStringLiteral("fester Steuersatz"), 53);
        links(QStringLiteral("zum Lohn"), 89);
        links(U("Lohn-Vorbezüge"), 125);
        links(QStringLiteral("Jahressechstel"), 161);
        dru.Linefeed();
        dru.setFontSize(11);
        dru.setFontItalic(true);
        werte({{31, 49}, {32, 83}, {33, 117}, {34, 151}, {35, 187}});
        dru.setFontItalic(false);
        dru.Linefeed();
        trennlinie();
        trenner();

        // Employer costs.
        dru.setCurrentY(253);
        dru.setFontSize(9);
        links(QStringLiteral("Kosten DG-Anteile: ") + BetragFormatierenDouble(W[40]), 125);
    }

    // Calls PPrint directly with the automatic feed on, because links would drop an empty text and
    // the following messages would move up.
    void mitteilungen()
    {
        dru.setAutoLinefeed(true);
        dru.setFontBold(true);
        dru.setCurrentY(255);
        dru.PPrint(QStringLiteral("Mitteilung(en):"), 18, dru.CurrentY());
        dru.setCurrentY(dru.CurrentY() + 1);
        dru.setFontBold(false);
        dru.setFontSize(10);
        // Each message on a line of its own; an empty message to all employees still takes it.
        if (W[36] == 1)
            dru.PPrint(K[7], 18, dru.CurrentY());
        if (W[37] == 1) {
            dru.PPrint(K[8], 18, dru.CurrentY());
            dru.PPrint(K[9], 18, dru.CurrentY());
        }
        dru.PPrint(K[10], 18, dru.CurrentY());
        // The registration line stands at a fixed height just above the foot of the frame, however
        // many messages came before it.
        dru.setCurrentY(276);
        dru.setFontSize(9);
        dru.setAutoLinefeed(false);
        if (!K[11].isEmpty())
            rechts(K[11] + u' ', 198);
    }
};

} // namespace

// Gives the number of blank lines after the earnings, at least 2. A short slip is padded to a
// common height: 5 earnings of 10 rows give 12 - 5 + 1 = 8. From 18 rows on it is 2, or 3 when
// there are fewer than 9 earnings and fewer than 20 rows: 8 of 18 give 10 - 8 + 1 = 3.
int Fuellzeilen(int zeilenzahl, int bezugszeilen)
{
    const int n = bezugszeilen;
    const int t = zeilenzahl;
    int m = 0;
    if (t < 18)
        m = n < 12 ? 12 : n + 1;
    else
        m = (n >= 9 || t >= 20) ? n + 1 : n + 2;
    return m - n + 1;
}

// Searches every column of the deduction rows only and compares the first eight characters without
// regard to case, so a cell "Ecardgebühr" matches while the same text among the earnings does not.
bool MitEcardGebuehr(const Abrechnungsdruck& d)
{
    const int n = int(d.mDruckWerte[2]);
    const int t = int(d.mDruckWerte[1]);
    for (int r = n + 1; r <= t; ++r)
        for (int c = 1; c <= Abrechnungszeilen::kSpalten; ++c)
            if (Abrechnungstext::Zelle(d, r, c).left(8).toUpper() == QStringLiteral("ECARDGEB"))
                return true;
    return false;
}

// Number 17 in March 2008 gives "Abrechnung 17", the name and "03-2008". Only the second and later
// copies carry the copy suffix.
QString Auftragstitel(int dnNummer, const QString& name, int monat, int jahr, int kopie)
{
    QString t = QStringLiteral("Abrechnung %1 %2 %3-%4").arg(dnNummer).arg(name).arg(monat, 2, 10, QLatin1Char('0')).arg(jahr);
    if (kopie > 1)
        t += QStringLiteral(" Kopie %1").arg(kopie);
    return t;
}

// Fills the slip and also changes the month record: several fields of m are rounded in place.
// Where a slot takes its value before that rounding, it keeps the unrounded amount, so moving such
// lines changes what is filed.
Ergebnis Zusammenstellen(LohnkontoMonat& m, const Seitenwerte& s, const Abrechnungszeilen::Zeilentabelle& t)
{
    Ergebnis e;
    auto& W = e.druck.mDruckWerte;
    auto& K = e.druck.mDruckKopf;
    W[1] = t.Zeilenzahl();
    W[2] = t.bezugszeilen;
    e.druck.mDruckZeilen = t.DruckZeilen();
    const bool szBereits = t.szBereitsAbgerechnet;

    // Name and address are cut to 37 characters because the next text of the head starts on the
    // same lines at 127.
    K[1] = TextBereinigen(s.dnName.left(37));
    K[2] = TextBereinigen(s.mDNAnschrift.left(37));
    K[3] = TextBereinigen(s.firmenname);

    // Gross.
    double brutto = m.BruttoLfd;
    // Special payments already settled in a run of their own are taken out of the gross again:
    // 5,000 with 2,000 of special payments and no Diensterfindung leaves 3,000.
    if (szBereits)
        brutto = m.BruttoLfd - m.BruttoSZ - m.Diensterfindung;
    W[3] = brutto;
    brutto = basLohn::Runden(brutto);
    e.mBruttoGesamt = brutto;
    K[4] = Euro(s.jahr, brutto);

    // Net and other payments.
    double& familienbeihilfe = m.ZusatzBetrag[lohnkonto::Familienbeihilfe];
    const double kinderabsetzbetrag = m.ZusatzBetrag[lohnkonto::Kinderabsetzbetrag];
    // Decides whether the slip gets a separate net block. The Kinderabsetzbetrag does not count
    // here; it is only added to the Familienbeihilfe line.
    const bool weitere = familienbeihilfe != 0 || m.EinbehaltBetrag[0] != 0 || m.ALVRueckverrechnung2007 != 0 || m.AkontoSZ != 0;
    W[4] = weitere ? 1 : 0;
    double netto = m.Netto;
    // For an employee not liable to wage tax the tax held in the record is given back: a net of
    // 1,500 with 100 and 20 of tax becomes 1,620.
    if (s.mLohnsteuerpflichtig == 0)
        netto += m.LohnsteuerLfd + m.LohnsteuerNormaleSZ;
    if (szBereits)
        netto -= t.szNettoAbgerechnet;
    QString schluss = QStringLiteral("N e t t o:");
    if (!weitere) {
        W[5] = netto;
    } else {
        // The net is rounded before the other payments are applied, so that the slip adds up from
        // the net it shows. A net of 1,500 with an AkontoSZ of 200 and an EinbehaltBetrag[0] of
        // 100 files -200 and -100 and pays out 1,200.
        netto = basLohn::Runden(netto);
        W[5] = netto;
        // When the special payments are already settled and chkUmfang is off, their advance is not
        // deducted from this net.
        if ((s.chkUmfang || !szBereits) && m.AkontoSZ != 0) {
            double akonto = -m.AkontoSZ;
            akonto = basLohn::Runden(akonto);
            W[6] = akonto;
            netto -= m.AkontoSZ;
        }
        if (familienbeihilfe != 0 || m.EinbehaltBetrag[0] != 0 || m.ALVRueckverrechnung2007 != 0) {
            double summe = familienbeihilfe + kinderabsetzbetrag;
            netto += summe;
            if (summe != 0) {
                summe = basLohn::Runden(summe);
                W[7] = summe;
            }
            W[8] = -m.EinbehaltBetrag[0];
            netto -= m.EinbehaltBetrag[0];
            // The slot takes the refund as computed, while the payout below adds the amount
            // rounded to the record.
            W[10] = m.ALVRueckverrechnung2007;
            m.ALVRueckverrechnung2007 = basLohn::Runden(m.ALVRueckverrechnung2007);
            netto += m.ALVRueckverrechnung2007;
        }
        schluss = QStringLiteral("Zahlbetrag:");
    }
    e.lblNetto = schluss + u' ' + BetragFormatieren(netto);
    K[5] = schluss;
    e.mZahlbetrag = netto;
    W[9] = netto;
    K[6] = Euro(s.jahr, netto);

    // Wage-tax explanations.
    W[15] = m.Landarbeiterfreibetrag;
    W[16] = m.Freibetragsbescheid;
    W[17] = m.Pendlerfreibetrag;
    for (double* f : {&m.Landarbeiterfreibetrag, &m.Freibetragsbescheid, &m.Pendlerfreibetrag})
        *f = basLohn::Runden(*f);
    W[18] = basLohn::Runden(m.SteuerfreieZuschlaege + m.UeberstundenFrei + m.MehrarbeitFrei);
    W[19] = m.Gewerkschaft;
    m.Gewerkschaft = basLohn::Runden(m.Gewerkschaft);
    W[20] = basLohn::Runden(-m.SachbezugLohnsteuerpflichtig);
    // Takes the share belonging to the special payments out of both sums and puts the record's own
    // value in, or nothing if they are already settled. With 400 in total, 50 out, 50 in and a fee
    // of 10, slot 21 holds 410; slot 22 adds no fee.
    const double svMindert = szBereits ? 0 : m.SVMindertBemessungLohnsteuerLfd;
    W[21] = s.mSVLohnsteuermindernd - s.mSVMindertSZBemessung + svMindert + m.Ecard;
    W[22] = s.mSummeLohnsteuermindernd - s.mSVMindertSZBemessung + svMindert;
    W[23] = basLohn::Runden(s.mFreiesFuenftelNachzahlung + s.mFreiesFuenftelKE);

    // SV explanations.
    W[25] = basLohn::Runden(m.BemessungSVlfd + m.BemessungSVVorher - m.SachbezugSVPflichtig);
    W[26] = m.SachbezugSVPflichtig;
    W[27] = m.UnbezahlterUrlaub;
    m.SachbezugSVPflichtig = basLohn::Runden(m.SachbezugSVPflichtig);
    m.UnbezahlterUrlaub = basLohn::Runden(m.UnbezahlterUrlaub);
    m.StundenBetrag[lohnkonto::DiffSchlechtwetter] = basLohn::Runden(m.StundenBetrag[lohnkonto::DiffSchlechtwetter]);
    W[29] = m.StundenBetrag[lohnkonto::DiffSchlechtwetter];
    if (!s.chkUmfang) {
        // The field serves as the assessment base here, not as the contribution: the slip prints
        // it as "Bemessung" and the rate is applied to the rounded value. A base of 2,000 at a
        // rate of 1.53 gives 30.60.
        m.Mitarbeitervorsorgebeitrag = basLohn::Runden(m.Mitarbeitervorsorgebeitrag);
        W[38] = m.Mitarbeitervorsorgebeitrag;
        W[39] = basLohn::Runden(m.Mitarbeitervorsorgebeitrag * s.beitragssatzMV / 100);
    }

    // Special-payment notes.
    W[30] = s.freibetragSonstigeBezuege;
    // The notes that describe this month's special payments are zeroed when those were settled
    // before; the limit and the two yearly figures are filed regardless.
    W[31] = szBereits ? 0 : m.Freibetrag;
    W[32] = szBereits || s.mLohnsteuerpflichtig == 0 ? 0 : s.mBezuegeFesterSteuersatz;
    W[33] = szBereits ? 0 : m.zuLohnNormaleSZ + m.zuLohnZusSechstel + m.zuLohnFreiwilligeAbfindungen;
    // Filed as computed: the printing rounds only what it shows.
    W[34] = s.mLohnVorbezuege;
    W[35] = s.mAktuellesSechstel;

    W[40] = basLohn::Runden(s.mDGAnteilLfd + s.mDGAnteilSZ);

    // Messages.
    W[36] = s.chkMitteilenUrlaub ? 1 : 0;
    W[37] = s.chkMitteilen2Und3 ? 1 : 0;
    if (s.chkMitteilenUrlaub)
        K[7] = TextBereinigen(s.txtMitteilungenUrlaub);
    if (s.chkMitteilen2Und3) {
        K[8] = TextBereinigen(s.txtMitteilungenUebStdMehrarbeit);
        K[9] = TextBereinigen(s.txtMitteilungenZeitausgleich);
    }
    K[10] = TextBereinigen(s.txtAlleDN);
    // The number is padded to seven digits, so 12345 becomes 0012345. Without one K[11] is not
    // filled, and mitteilungen prints nothing for an empty text.
    if (s.dvrNummer > 0)
        K[11] = QStringLiteral("DVR-Nr.: ") + QStringLiteral("%1").arg(s.dvrNummer, 7, 10, QLatin1Char('0'));
    return e;
}

// Starts the job in one of two ways, draws the slip and reports whether it was completed. The
// mouse pointer is changed first, so each way out has to set it back to 0, including the two
// failed starts, after which nothing is drawn.
bool AbrechnungstextDrucken(OrvDrucker& dru, const Abrechnungsdruck& d, const Druckoptionen& o)
{
    basLohn::MauszeigerSetzen(11);
    dru.setDruckTitel(o.titel);
    if (o.nachdruck) {
        uint8_t darstellung = gHoheAufloesung ? 51 : 0;
        if (!basDrucker::DruckBeginnen(dru, o.vorschau, 0, 0, darstellung, 1, 0)) {
            basLohn::MauszeigerSetzen(0);
            return false;
        }
    } else {
        dru.setDeviceName(gDruckername);
        dru.setPaperBin(gDruckPapierzufuhr);
        dru.setPaperSize(gDruckPapiergroesse);
        dru.setVorschau(o.vorschau);
        dru.setAusrichtung(OrvDrucker::Hochformat);
        dru.setGroesseDarstellung(gHoheAufloesung ? 75 : 1);
        if (!dru.Beginn()) {
            basLohn::MauszeigerSetzen(0);
            return false;
        }
    }
    if (o.vorschau && !o.erzwungeneVorschau) {
        dru.setAusschnittLeft(10);
        dru.setAusschnittTop(8);
    }
    Zeichner(dru, d, o).zeichnen();
    // A slip whose file or printer job failed counts as not printed: its copies and a batch stop.
    const bool gedruckt = dru.Ende();
    basLohn::MauszeigerSetzen(0);
    return gedruckt;
}

} // namespace Lohnzettel
