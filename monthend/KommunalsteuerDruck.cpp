/*
 * Draws the yearly municipal-tax declarations on the print control: a plain one-page declaration
 * (SeiteDerGemeinde, then Zeichnen) and the official forms KommSt 1, with continuation sheets, and
 * KommSt 2. Building and drawing are kept apart: the builders read the global firm data and fill
 * plain structures, and the drawing functions put those at fixed page positions. Frames, labels
 * and values share these positions across functions, so a box and its texts must be moved
 * together. Line width, font size and bold are state of the control. The form builders also round
 * the bases in the Jahresbemessung handed to them.
 */
#include "monthend/KommunalsteuerDruck.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/Heute.h"
#include "platform/vb.h"
#include "print/basDrucker.h"

#include <set>

namespace KommunalsteuerDruck {

namespace {

// Takes the amount by value: FormularzeileBilden uses the same formatter to round the variable it
// passes, and printing must not change the caller's figure.
QString betrag(double wert) { return basLohn::BetragFormatieren(wert); }

// Sets size and weight on every call, so no text inherits them from the one before. With rechts
// the callers pass the right edge as x: amounts stand at 96 where the column line is at 97.
void text(OrvDrucker& dru, const QString& t, double x, double y, int groesse, bool fett = false, bool rechts = false)
{
    dru.setFontSize(int16_t(groesse));
    dru.setFontBold(fett);
    dru.PPrint(t, x, y, rechts);
}

} // namespace

// The frame both yearly declarations share: taxpayer and municipality boxes, the month table with
// its twelve rows, the signature box and their labels; only the total's box starts elsewhere.
void Erklaerungsrahmen(OrvDrucker& dru, double summenfeldLinks)
{
    dru.setDrawWidth(3);
    dru.PLine(22, 20, 194, 45, true);
    dru.PLine(22, 50, 194, 77, true);
    dru.PLine(122, 50, 122, 77);
    dru.PLine(110, 225, 194, 260, true);
    dru.setDrawWidth(7);
    dru.PLine(22, 110, 194, 205, true);
    dru.PLine(22, 120, 194, 120);
    dru.PLine(summenfeldLinks, 205, 194, 215, true);
    dru.setDrawWidth(2);
    // Eleven lines part twelve rows of 7: they run from 127 to 197, the heading ends at 120 and
    // the box at 205. Zeichnen fits its month texts to this grid, January at 122 and December at
    // 199.
    for (int i = 1; i <= 11; ++i)
        dru.PLine(22, 120 + 7 * i, 194, 120 + 7 * i);

    text(dru, QStringLiteral("Steuerpflichtiger:"), 24, 21, 9, true);
    text(dru, QStringLiteral("Kontonummer:"), 125, 23, 9);
    text(dru, QStringLiteral("DVR-Nummer:"), 125, 29, 9);
    text(dru, QStringLiteral("Finanzamt:"), 125, 34, 9);
    text(dru, QStringLiteral("Steuernummer:"), 125, 39, 9);
    text(dru, QStringLiteral("Gemeinde:"), 24, 51, 9, true);
    text(dru, QStringLiteral("Eingangsvermerke:"), 125, 51, 9);
    text(dru, QStringLiteral("Monat"), 27, 112, 9);
}

// Fills the firm's part of the head only; account, municipality and date are left to the caller. f
// indexes the global arrays unchecked and must be a valid firm row.
void BetriebEintragen(Erklaerungskopf& k, size_t f)
{
    k.firmenname = gFirmenname[f];
    k.firmaPLZ = gFirmaPLZ[f];
    k.firmaOrt = gFirmaOrt[f];
    k.firmaStrasse = gFirmaStrasse[f];
    k.dvrNummer = gFirmaDVRNummer[f];
    k.finanzamt = gFinanzamtnummer[f];
    k.steuernummer = gSteuernummer[f];
}

// Puts the values beside the labels of Erklaerungsrahmen, so their heights belong together.
// Numbers are padded with zeros: tax number 12345 prints as "0012345", tax office 4 as "04".
void KopfZeichnen(OrvDrucker& dru, const Erklaerungskopf& k)
{
    text(dru, k.firmaPLZ + u' ' + k.firmaOrt + QStringLiteral(", ") + basLohn::DatumFormatieren(k.heute), 24, 226, 11);
    text(dru, k.firmenname, 27, 26, 11, true);
    text(dru, k.kontonummer, 158, 23, 11, true);
    text(dru, vb::Format(double(k.dvrNummer), QStringLiteral("0000000")), 158, 28, 11, true);
    text(dru, vb::Format(double(k.finanzamt), QStringLiteral("00")), 158, 33, 11, true);
    text(dru, vb::Format(double(k.steuernummer), QStringLiteral("0000000")), 158, 38, 11, true);
    text(dru, k.firmaPLZ + u' ' + k.firmaOrt + QStringLiteral(", ") + k.firmaStrasse, 27, 30, 11);
    text(dru, k.gemeindeName, 27, 57, 11, true);
    text(dru, k.gemeindeStrasse, 27, 62, 11);
    text(dru, k.gemeindePLZOrt, 27, 67, 11);
}

Erklaerungsseite SeiteDerGemeinde(const Kommunalsteuer::Gemeinde& g, int jahr, double satz, bool pflichtig)
{
    Erklaerungsseite s;
    int m = 0;
    // Stops at the first firm row whose postcode and account form the key; rows without an account
    // are passed over. m stays 0 when none fits.
    for (int r = 1; r < kFirmenzeilen && m == 0; ++r)
        if (!gGemeindeKontonummer[size_t(r)].isEmpty() &&
            gGemeindePLZOrt[size_t(r)].left(4) + gGemeindeKontonummer[size_t(r)] == g.schluessel)
            m = r;
    // Row 21 is a second municipality of firm 1, so the firm's data come from row 1 while the
    // municipality fields below still come from row 21. Without a match firm 1 stands in.
    const size_t f = size_t(m == 0 || m == 21 ? 1 : m);
    BetriebEintragen(s, f);
    if (m > 0) {
        s.kontonummer = gGemeindeKontonummer[size_t(m)];
        s.gemeindeName = gGemeindeName[size_t(m)];
        s.gemeindeStrasse = gGemeindeStrasse[size_t(m)];
        s.gemeindePLZOrt = gGemeindePLZOrt[size_t(m)];
    } else {
        s.kontonummer = g.kontotext;
    }
    s.jahr = jahr;
    s.heute = vb::Heute();
    s.satz = satz;
    s.pflichtig = pflichtig;
    s.bemessung = g.bemessung;
    s.freibetrag = g.freibetrag;
    s.berechnung = g.berechnung;
    return s;
}

bool Zeichnen(OrvDrucker& dru, bool vorschau, const Erklaerungsseite& s)
{
    uint8_t zoom = 80;
    dru.setDruckTitel(QStringLiteral("Kommunalsteuererklärung %1 %2").arg(s.gemeindeName.trimmed()).arg(s.jahr));
    // The title is set before this call so that the job starts with it. On false nothing has been
    // drawn and Ende is not called.
    if (!basDrucker::DruckBeginnen(dru, vorschau, 0, 0, zoom, 0, 0))
        return false;
    dru.setAusschnittTop(16);
    dru.setAusschnittLeft(10);

    Erklaerungsrahmen(dru, 67);
    text(dru, QStringLiteral("Freibetrag"), 124, 112, 9, false, true);
    text(dru, QStringLiteral("Satz"), 163, 112, 9, false, true);
    text(dru, QStringLiteral("Kommunalsteuer"), 192, 112, 9, false, true);
    text(dru, QStringLiteral("Bemessungs-"), 96, 111, 9, false, true);
    text(dru, QStringLiteral("grundlage"), 96, 115, 9, false, true);
    text(dru, QStringLiteral("Berechnungs-"), 152, 111, 9, false, true);
    text(dru, QStringLiteral("grundlage"), 152, 115, 9, false, true);
    text(dru, QStringLiteral("Firmenstampiglie und Unterschrift:"), 112, 226, 9);
    text(dru, QStringLiteral("Gesamtsumme:"), 70, 208, 11);
    text(dru, QString::fromUtf8("Kommunalsteuererklärung"), 68, 88, 18, true);
    text(dru, QStringLiteral("für das Jahr ") + QString::number(s.jahr), 87, 95, 14, true);

    KopfZeichnen(dru, s);

    double summeBerechnung = 0;
    double summeSteuer = 0;
    const QString satz = QString::number(s.satz) + QStringLiteral("%");
    for (int m = 1; m <= 12; ++m) {
        const double y = 115 + 7 * m;
        const size_t i = size_t(m);
        // The date only serves to get the month's name. Day 1 exists in every month, and 2000
        // stands in for a missing year because QDate has no year 0.
        text(dru, vb::Format(QDate(s.jahr > 0 ? s.jahr : 2000, m, 1), QStringLiteral("mmmm")), 27, y, 11);
        text(dru, betrag(s.bemessung[i]), 96, y, 11, false, true);
        text(dru, betrag(s.freibetrag[i]), 124, y, 11, false, true);
        text(dru, betrag(s.berechnung[i]), 152, y, 11, false, true);
        text(dru, satz, 163, y, 11, false, true);
        // Rounded per month before adding, so the total equals the sum of the printed column: 3 %
        // of 405 gives 12.15. When not liable, the bases are still printed, with a tax of 0.
        const double steuer = s.pflichtig ? basLohn::Runden(s.satz * s.berechnung[i] / 100.0) : 0;
        text(dru, betrag(steuer), 192, y, 11, false, true);
        summeBerechnung += s.berechnung[i];
        summeSteuer += steuer;
    }
    text(dru, betrag(summeBerechnung), 152, 208, 12, true, true);
    text(dru, betrag(summeSteuer), 192, 208, 12, true, true);

    // The column lines last, over the rows.
    dru.setDrawWidth(2);
    // These two lines end at the table's lower edge, since the total's label stands below them;
    // the next three go on to 215 and part the totals as well.
    for (double x : {69.0, 97.0})
        dru.PLine(x, 110, x, 205);
    for (double x : {125.0, 153.0, 165.0})
        dru.PLine(x, 110, x, 215);
    dru.setFontBold(false);
    return dru.Ende();
}

} // namespace KommunalsteuerDruck

// ---- The official forms ----

namespace KommunalsteuerDruck {

namespace {

// One sentence over three print lines: this text, kHinweis1b and the word "erfolgen." in
// formularrahmen. Nothing here wraps text, so a longer wording needs new breaks by hand.
const QString kHinweis1a = QString::fromUtf8(
    "Die Übermittlung der Steuererklärung in dieser (Papier-) Form ist nur für jene Unternehmer zulässig, welchen die "
    "elektronische Übermittlung mangels technischer Voraussetzungen");
const QString kHinweis1b = QString::fromUtf8(
    "unzumutbar ist (kein Internetzugang oder Vorjahresumsatz unter 100.000 Euro); ansonsten hat die Übermittlung der "
    "Steuererklärung elektronisch im Wege von FinanzOnline zu");
const QString kHinweis2 = QString::fromUtf8(
    "Die Gemeindekennziffern sind im Gemeindeverzeichnis der Bundesanstalt Statistik Österreich angeführt.");
const QString kHinweis3 = QString::fromUtf8(
    "Steuerpflichtige Bemessungsgrundlage im Sinne des § 5 KommStG 1993 NACH allfälliger Anwendung des Freibetrages im "
    "Sinne des § 9 KommStG 1993.");
const QString kHinweis4 = QString::fromUtf8(
    "Falls Sie mehr Betriebsstättengemeinden als auf diesem Formblatt vorgesehen anzuführen haben, setzen Sie bitte am "
    "Formular KommSt 1a fort.");

void rechteck(OrvDrucker& dru, double x1, double y1, double x2, double y2) { dru.PLine(x1, y1, x2, y2, true); }

// The four corner marks of the address window, each two lines of 5 mm.
void fensterecken(OrvDrucker& dru, double l, double o, double r, double u)
{
    // l, o, r and u are the left, top, right and bottom edges, and the marks point inwards: for a
    // window starting at 25, 50 the first corner runs to 30 across and 55 down.
    dru.PLine(l, o, l + 5, o);
    dru.PLine(l, o, l, o + 5);
    dru.PLine(r - 5, o, r, o);
    dru.PLine(r, o, r, o + 5);
    dru.PLine(l, u, l + 5, u);
    dru.PLine(l, u - 5, l, u);
    dru.PLine(r - 5, u, r, u);
    dru.PLine(r, u - 5, r, u);
}

// The column headings of a municipality table; `dy` moves them down.
void spaltenkoepfe(OrvDrucker& dru, double dy, double yOben, double yUnten, double yMitte)
{
    // The column positions are fixed, so a table using these headings needs its lines at 49, 68,
    // 124, 157 and 171. KommSt 1 calls this again with dy 31, which moves 122 to 153 for section
    // b).
    text(dru, QStringLiteral("Gemeinde-"), 30, yOben + dy, 8);
    text(dru, QStringLiteral("kennziffer"), 30, yUnten + dy, 8);
    text(dru, QStringLiteral("Postleitzahl"), 51, yMitte + dy, 8);
    text(dru, QStringLiteral("Gemeinde"), 89, yMitte + dy, 8);
    text(dru, QStringLiteral("Bemessungsgrundlage"), 126, yMitte + dy, 8);
    text(dru, QStringLiteral("Steuer-"), 159, yOben + dy, 8);
    text(dru, QStringLiteral("satz"), 160, yUnten + dy, 8);
    text(dru, QStringLiteral("Kommunalsteuer"), 172, yMitte + dy, 8);
}

// The upper part, table a), the representation box and the foot KommSt 1 and KommSt 2 share.
void formularrahmen(OrvDrucker& dru, bool kommSt2)
{
    dru.setDrawWidth(2);
    rechteck(dru, 25, 17, 106, 45);
    rechteck(dru, 113, 17, 194, 36);
    rechteck(dru, 113, 41, 194, 50);
    fensterecken(dru, 25, 50, 106, 93);
    rechteck(dru, 113, 65, 194, 92);
    // The box for the closing month on KommSt 2 or the year on KommSt 1. KommSt2Zeichnen and
    // KommSt1Zeichnen fill it later, so box and text positions belong together.
    if (kommSt2)
        rechteck(dru, 150, 103, 194, 113);
    else
        rechteck(dru, 161, 97, 194, 105);
    rechteck(dru, 25, 122, 194, 136);
    dru.PLine(25, 128, 194, 128);
    for (double x : {49.0, 68.0, 124.0, 157.0, 171.0})
        dru.PLine(x, 122, x, 136);
    rechteck(dru, 25, 230, 106, 248);
    dru.PLine(123, 245, 194, 245);

    text(dru, QStringLiteral("Unternehmen, Anschrift am Firmensitz"), 26, 18, 8);
    text(dru, QStringLiteral("Eingangsvermerk"), 170, 18, 8);
    text(dru, QStringLiteral("FinanzamtsNr."), 114, 42, 8);
    text(dru, QStringLiteral("Steuernummer"), 152, 42, 8);
    text(dru, kommSt2 ? QString::fromUtf8("Gemeinde der Betriebsstätte")
                      : QString::fromUtf8("Gemeinde der jeweiligen Betriebsstätte"),
         26, 51, 8);
    text(dru, QString::fromUtf8("Frist zur Einreichung   der Abgabenerklärung:"), 113, 55, 8);
    if (kommSt2) {
        text(dru, QString::fromUtf8("Im Fall der Schließung der einzigen Betriebsstätte binnen einem"), 113, 58, 8);
        text(dru, QStringLiteral("Monat."), 113, 61, 8);
    } else {
        text(dru, QString::fromUtf8("Ende März des Folgejahres"), 113, 59, 8);
    }
    text(dru, QString::fromUtf8("Raum für amtliche Vermerke"), 114, 66, 8);
    if (kommSt2) {
        text(dru, QString::fromUtf8("Monat der Schließung (MM-JJJJ)"), 151, 104, 8);
        text(dru, QString::fromUtf8("Kommunalsteuererklärung im Fall der"), 25, 98, 16, true);
        text(dru, QString::fromUtf8("Schließung der einzigen Betriebsstätte"), 25, 104, 16, true);
        text(dru, QString::fromUtf8("gemäß § 11 Abs 4 Kommunalsteuergesetz 1993 (KommStG 1993)"), 25, 110, 10, true);
        text(dru, QString::fromUtf8("Für die Betriebsstättengemeinde, bei welcher diese Kommunalsteuererklärung eingereicht wird"),
             25, 116, 10, true);
    } else {
        text(dru, QString::fromUtf8("Kommunalsteuererklärung für das Kalenderjahr"), 25, 100, 16, true);
        text(dru, QString::fromUtf8("gemäß § 11 Abs 4 Kommunalsteuergesetz 1993 (KommStG 1993)"), 25, 106, 10, true);
        text(dru, QString::fromUtf8("a) für die Betriebsstättengemeinde, bei welcher diese Kommunalsteuererklärung eingereicht wird"),
             25, 116, 10, true);
    }
    spaltenkoepfe(dru, 0, 122, 125, 123);
    // The rate is fixed text of the form, while the tax beside it is computed with the satz given
    // to the builders; the two have to agree.
    text(dru, QStringLiteral("x 3%"), 160, 130, 10);
    text(dru, QStringLiteral("Steuerliche Vertretung (Name, Anschrift, Telefonnummer)"), 26, 231, 8);
    text(dru, QStringLiteral("Datum, Unterschrift"), 123, 246, 8);

    // Footnote marks: the first three stand by the texts they explain, the next three number the
    // hints at the foot. They are placed by hand and must follow when a text moves.
    text(dru, QStringLiteral("1"), 139, 54, 6);
    text(dru, QStringLiteral("2"), 44, 125, 6);
    text(dru, QStringLiteral("3"), 155, 123, 6);
    text(dru, QStringLiteral("1"), 25, 254, 6);
    text(dru, QStringLiteral("2"), 25, 260, 6);
    text(dru, QStringLiteral("3"), 25, 262, 6);
    text(dru, kHinweis1a, 30, 254, 5);
    text(dru, kHinweis1b, 30, 256, 5);
    text(dru, QStringLiteral("erfolgen."), 30, 258, 5);
    text(dru, kHinweis2, 30, 260, 5);
    text(dru, kHinweis3, 30, 262, 5);
    text(dru, kommSt2 ? QStringLiteral("KommSt 2") : QStringLiteral("KommSt 1"), 25, 272, 10, true);
    text(dru, QString::fromUtf8("Bundesministerium für Finanzen"), 46, 274, 5);
}

// A municipality line: code, postcode, name, base and tax (empty for 0).
void zeileDrucken(OrvDrucker& dru, const Formularzeile& z, double y, bool nameGanz)
{
    text(dru, vb::Format(double(z.kennziffer), QStringLiteral("00000")), 27, y, 10);
    text(dru, z.plz, 52, y, 10);
    // The continuation sheets pass nameGanz and print the full name; KommSt 1 and KommSt 2 cut it
    // to 28 characters for the column between 68 and 124.
    text(dru, nameGanz ? z.name : z.name.left(28), 72, y, 10);
    text(dru, betrag(z.basis), 156, y, 10, false, true);
    text(dru, betrag(z.steuer), 193, y, 10, false, true);
}

// The firm, its numbers, the municipality's address window and the representation box.
void kopfDrucken(OrvDrucker& dru, const Formularkopf& k)
{
    text(dru, k.firmenname, 30, 22, 10);
    text(dru, k.firmenname2, 30, 26, 10);
    text(dru, k.strasse, 30, 34, 10);
    text(dru, k.plz, 30, 38, 10);
    text(dru, k.ort, 40, 38, 10);
    text(dru, vb::Format(double(k.finanzamt), QStringLiteral("00")), 118, 45, 10);
    text(dru, SteuernummerGeteilt(k.steuernummer), 155, 45, 10);
    text(dru, k.gemeindeName, 30, 60, 10);
    text(dru, k.gemeindeStrasse, 30, 68, 10);
    text(dru, k.gemeindePLZOrt, 30, 72, 10);
    if (k.vertretung) {
        const double ys[] = {235, 238, 241, 244};
        for (int i = 0; i < 4 && i < k.vertretungZeilen.size(); ++i)
            text(dru, k.vertretungZeilen[i], 27, ys[i], 8);
    }
    dru.setFontSize(10);
}

// The forms name their job: form, municipality and year.
bool beginnen(OrvDrucker& dru, bool vorschau, const QString& titel)
{
    // simplified() closes the double gap an empty municipality name would leave between form and
    // year, so the title becomes "KommSt 1 2010".
    dru.setDruckTitel(titel.simplified());
    uint8_t zoom = 80;
    if (!basDrucker::DruckBeginnen(dru, vorschau, 0, 0, zoom, 0, 0))
        return false;
    dru.setAusschnittTop(16);
    dru.setAusschnittLeft(10);
    return true;
}

void folgeblattDrucken(OrvDrucker& dru, const Folgeblatt& b)
{
    dru.setDrawWidth(2);
    rechteck(dru, 113, 17, 194, 26);
    rechteck(dru, 175, 39, 194, 48);
    rechteck(dru, 25, 53, 194, 256);
    dru.PLine(25, 61, 194, 61);
    // Twenty-two lines enclose 21 rows, from 69 down to 69 + 8.55 * 21 = 248.55; the sum row takes
    // the space below to 256.
    for (int k = 0; k <= 21; ++k)
        dru.PLine(25, 69 + 8.55 * k, 194, 69 + 8.55 * k);
    // The code and postcode columns end above the sum row to leave room for its label, and they
    // skip the carry-over row from 61 to 69 for the same reason.
    for (double x : {49.0, 68.0}) {
        dru.PLine(x, 53, x, 61);
        dru.PLine(x, 69, x, 248.5);
    }
    for (double x : {124.0, 157.0}) {
        dru.PLine(x, 53, x, 70);
        dru.PLine(x, 69, x, 256);
    }
    dru.PLine(171, 53, 171, 61);
    dru.PLine(171, 69, 171, 256);
    // Two diagonals strike out rate and tax of the carry-over row, because only the base is
    // printed there.
    dru.PLine(157, 61, 194, 69);
    dru.PLine(157, 69, 194, 61);

    text(dru, QString::fromUtf8("Kommunalsteuer-Bemessungsgrundlagen für"), 25, 37, 16, true);
    text(dru, QString::fromUtf8("sämtliche Betriebsstättengemeinden im Bundesgebiet"), 25, 43, 16, true);
    text(dru, QStringLiteral("FinanzamtsNr."), 114, 17, 8);
    text(dru, QStringLiteral("Steuernummer"), 152, 17, 8);
    text(dru, QStringLiteral("Blatt Nr."), 176, 40, 8);
    spaltenkoepfe(dru, 0, 54, 57, 55);
    text(dru, QString::fromUtf8("Übertrag aus KommSt 1 bzw. KommSt 1a Blatt Nr.:"), 27, 64, 8);
    for (int k = 0; k <= 21; ++k)
        text(dru, QStringLiteral("x 3%"), 160, 71 + 8.5 * k, 10, k == 21);
    text(dru, QStringLiteral("(Zwischen-)Summe der Bemessungsgrundlagen aller"), 26, 249, 8, true);
    text(dru, QString::fromUtf8("Betriebsstättengemeinden"), 26, 252, 8, true);
    text(dru, QStringLiteral("1"), 25, 260, 6);
    text(dru, QStringLiteral("2"), 25, 262, 6);
    text(dru, kHinweis2, 30, 260, 5);
    text(dru, kHinweis3, 30, 262, 5);
    text(dru, QStringLiteral("KommSt 1a"), 25, 272, 10, true);
    text(dru, QString::fromUtf8("Bundesministerium für Finanzen"), 46, 274, 5);

    text(dru, QString::number(b.finanzamt), 118, 20, 10);
    text(dru, SteuernummerGeteilt(b.steuernummer), 155, 20, 10);
    text(dru, QString::number(b.nummer), 180, 43, 10);
    // 0 means the carry-over comes from KommSt 1 itself, which has no sheet number.
    if (b.uebertragBlatt > 0)
        text(dru, QString::number(b.uebertragBlatt), 112, 63, 10);
    text(dru, betrag(b.uebertrag), 156, 63, 10, false, true);
    // The first row lands at 70.5 and a 21st at 240.5, the last space in the grid. The count is
    // not checked here; KommSt1Aufbauen keeps it to kZeilenFolgeblatt.
    for (size_t k = 0; k < b.zeilen.size(); ++k)
        zeileDrucken(dru, b.zeilen[k], 62 + 8.5 * double(k + 1), true);
    text(dru, betrag(b.summeBasis), 156, 249, 10, false, true);
    text(dru, betrag(b.summeSteuer), 193, 249, 10, false, true);
}

} // namespace

// Pads to seven digits before splitting, so the parts keep their places: 12345 becomes "0012345"
// and then "001 / 2345".
QString SteuernummerGeteilt(int32_t steuernummer)
{
    const QString s = vb::Format(double(steuernummer), QStringLiteral("0000000"));
    return s.left(3) + QStringLiteral(" / ") + s.mid(3, 4);
}

// g is a municipality row. Outside 1 to 21 the firm and municipality fields stay empty, while the
// year and the representation are still filled in. Row 21 borrows the firm data of row 1, as in
// SeiteDerGemeinde.
Formularkopf FormularkopfAusFirmendaten(int g, int jahr)
{
    Formularkopf k;
    k.jahr = jahr;
    if (g >= 1 && g < kFirmenzeilen) {
        const size_t f = size_t(g == 21 ? 1 : g);
        k.firmenname = gFirmenname[f];
        k.firmenname2 = gFirmenname2[f];
        k.strasse = gFirmaStrasse[f];
        k.plz = gFirmaPLZ[f];
        k.ort = gFirmaOrt[f];
        k.finanzamt = gFinanzamtnummer[f];
        k.steuernummer = gSteuernummer[f];
        k.gemeindeName = gGemeindeName[size_t(g)];
        k.gemeindeStrasse = gGemeindeStrasse[size_t(g)];
        k.gemeindePLZOrt = gGemeindePLZOrt[size_t(g)];
    }
    k.vertretung = gDatenverarbeiterAktiv != 0;
    if (k.vertretung)
        k.vertretungZeilen = {gDatenverarbeiterName, gDatenverarbeiterStrasse,
                              QString::number(gDatenverarbeiterPLZ) + u' ' + gDatenverarbeiterOrt,
                              gDatenverarbeiterTelefon};
    return k;
}

// Changes j: the base is rounded in place, and a code without an entry gets one with 0 through the
// [] access. That is why j is not const and why KommSt1Aufbauen collects its codes before calling
// here.
Formularzeile FormularzeileBilden(Kommunalsteuererklaerung::Jahresbemessung& j, int t, int code,
                                  const std::vector<Kommunalsteuererklaerung::Gemeindezeile>& gemeinden, double satz)
{
    Formularzeile z;
    z.kennziffer = code;
    z.betriebszeile = Kommunalsteuererklaerung::BetriebZurGemeindekennziffer(gemeinden, code);
    if (z.betriebszeile >= 1 && z.betriebszeile < kFirmenzeilen) {
        z.plz = gGemeindePLZOrt[size_t(z.betriebszeile)].left(4);
        z.name = gGemeindeName[size_t(z.betriebszeile)];
    }
    // The printed base is the rounded one, and it stays so for the declaration file.
    double& basis = j[t][code];
    basLohn::BetragFormatieren(basis);
    z.basis = basis;
    // Taken from the rounded base, so the printed tax can be worked out again from the printed
    // base: 12000 at 3 gives 360.
    z.steuer = basLohn::Runden(z.basis / 100.0 * satz);
    return z;
}

// Lays out the whole return before anything is printed. The sums count the rows of section b) and
// the sheets; the line of section a) is not added, because a filed code with a base is listed
// there as well.
KommSt1 KommSt1Aufbauen(Kommunalsteuererklaerung::Jahresbemessung& j, int t,
                        const std::vector<Kommunalsteuererklaerung::Gemeindezeile>& gemeinden, int eingereicht,
                        int jahr, double satz)
{
    KommSt1 f;
    // The entries: every code with a base at the position, and the listed codes with base 0.
    std::set<int> codes;
    // The set drops duplicates between the two sources and puts the codes in ascending order,
    // which becomes the print order. Codes outside 1 to 99999 do not fit the five-digit field.
    for (const auto& [code, basis] : j[t])
        if (code >= 1 && code <= 99999 && basis != 0)
            codes.insert(code);
    for (const auto& g : gemeinden) {
        const int code = int(vb::Val(g.kennziffer));
        if (code >= 1 && code <= 99999)
            codes.insert(code);
    }
    const int g = Kommunalsteuererklaerung::BetriebZurGemeindekennziffer(gemeinden, eingereicht);
    f.kopf = FormularkopfAusFirmendaten(g, jahr);
    // No municipality at all: only the head is returned, and with abschnittA false KommSt1Zeichnen
    // prints the form without rows or sums.
    if (codes.empty())
        return f;
    f.abschnittA = true;
    f.eingereicht = FormularzeileBilden(j, t, eingereicht, gemeinden, satz);

    std::vector<Formularzeile> zeilen;
    for (int code : codes)
        zeilen.push_back(FormularzeileBilden(j, t, code, gemeinden, satz));
    // i runs on through section b) and the sheets, so each row is placed once. With 7 lines in b)
    // and 21 on a sheet, as the frames are drawn, 30 codes split into 7, 21 and 2.
    size_t i = 0;
    for (; i < zeilen.size() && i < size_t(kZeilenAbschnittB); ++i) {
        f.abschnittB.push_back(zeilen[i]);
        f.summeBasis += zeilen[i].basis;
        f.summeSteuer += zeilen[i].steuer;
    }
    f.summeBasis = basLohn::Runden(f.summeBasis);
    f.summeSteuer = basLohn::Runden(f.summeSteuer);

    // Running totals that go from sheet to sheet: with 1000 from section b) and rows worth 200,
    // sheet 1 starts from 1000 and ends at 1200, which sheet 2 carries over in turn.
    double basis = f.summeBasis;
    double steuer = f.summeSteuer;
    while (i < zeilen.size()) {
        Folgeblatt b;
        b.nummer = int(f.blaetter.size()) + 1;
        b.uebertrag = basis;
        b.uebertragBlatt = b.nummer - 1;
        for (int k = 0; k < kZeilenFolgeblatt && i < zeilen.size(); ++k, ++i) {
            b.zeilen.push_back(zeilen[i]);
            basis += zeilen[i].basis;
            steuer += zeilen[i].steuer;
        }
        // The rounding goes back into the running total as well, so a sheet's printed sum and the
        // next sheet's carry-over are the same number.
        b.summeBasis = basis = basLohn::Runden(basis);
        b.summeSteuer = steuer = basLohn::Runden(steuer);
        // The sheet's tax office and tax number are those of the firm in its last row; row 21, no
        // row or one out of range falls back to firm 1.
        const int letzte = b.zeilen.back().betriebszeile;
        const size_t fs = size_t(letzte == 21 || letzte < 1 || letzte >= kFirmenzeilen ? 1 : letzte);
        b.finanzamt = gFinanzamtnummer[fs];
        b.steuernummer = gSteuernummer[fs];
        f.blaetter.push_back(b);
    }
    return f;
}

KommSt2 KommSt2Aufbauen(Kommunalsteuererklaerung::Jahresbemessung& j, int t,
                        const std::vector<Kommunalsteuererklaerung::Gemeindezeile>& gemeinden, int eingereicht,
                        const QString& monatSchliessung, int jahr, double satz)
{
    KommSt2 f;
    const int g = Kommunalsteuererklaerung::BetriebZurGemeindekennziffer(gemeinden, eingereicht);
    f.kopf = FormularkopfAusFirmendaten(g, jahr);
    f.gemeinde = FormularzeileBilden(j, t, eingereicht, gemeinden, satz);
    // Month text "3" and year 2010 give "03-2010", the MM-JJJJ form the box asks for.
    f.monatSchliessung = vb::Format(vb::Val(monatSchliessung), QStringLiteral("00")) + u'-' + QString::number(jahr);
    return f;
}

bool KommSt1Zeichnen(OrvDrucker& dru, bool vorschau, const KommSt1& f)
{
    if (!beginnen(dru, vorschau, QStringLiteral("KommSt 1 %1 %2").arg(f.kopf.gemeindeName).arg(f.kopf.jahr)))
        return false;
    formularrahmen(dru, false);
    // Section b)'s frame and fixed texts.
    rechteck(dru, 151, 140, 194, 150);
    rechteck(dru, 25, 152, 194, 226);
    for (double y : {159.0, 168.0, 176.0, 184.0, 192.0, 200.0, 208.0, 216.0})
        dru.PLine(25, y, 194, y);
    for (double x : {49.0, 68.0})
        dru.PLine(x, 152, x, 216);
    for (double x : {124.0, 157.0, 171.0})
        dru.PLine(x, 152, x, 226);
    text(dru, QString::fromUtf8("b) Bemessungsgrundlagen für sämtliche Betriebsstättengemeinden"), 25, 143, 10, true);
    text(dru, QStringLiteral("im Bundesgebiet"), 30, 146, 10, true);
    spaltenkoepfe(dru, 31, 122, 125, 123);
    text(dru, QStringLiteral("Anzahl der Beilagen KommSt 1a"), 152, 141, 8);
    for (double y : {162.0, 170.0, 178.0, 186.0, 194.0, 202.0, 210.0})
        text(dru, QStringLiteral("x 3%"), 160, y, 10);
    text(dru, QStringLiteral("x 3%"), 160, 218, 10, true);
    text(dru, QStringLiteral("(Zwischen-)Summe der Bemessungsgrundlagen aller"), 26, 218, 8, true);
    text(dru, QString::fromUtf8("Betriebsstättengemeinden"), 26, 222, 8, true);
    text(dru, QStringLiteral("2"), 44, 156, 6);
    text(dru, QStringLiteral("3"), 155, 154, 6);
    text(dru, QStringLiteral("4"), 142, 143, 6);
    text(dru, QStringLiteral("4"), 25, 264, 6);
    text(dru, kHinweis4, 30, 264, 5);

    kopfDrucken(dru, f.kopf);
    text(dru, QString::number(f.kopf.jahr), 168, 99, 10);
    if (f.abschnittA) {
        zeileDrucken(dru, f.eingereicht, 128, false);
        const double ys[kZeilenAbschnittB] = {162, 171, 179, 187, 194, 202, 210};
        // ys has kZeilenAbschnittB heights and k is not checked against it; the builder stops at
        // the same constant.
        for (size_t k = 0; k < f.abschnittB.size(); ++k)
            zeileDrucken(dru, f.abschnittB[k], ys[k], false);
        if (f.summeBasis > 0) {
            text(dru, betrag(f.summeBasis), 156, 218, 10, false, true);
            text(dru, betrag(f.summeSteuer), 193, 218, 10, false, true);
        }
    }
    if (!f.blaetter.empty())
        text(dru, QString::number(f.blaetter.size()), 168, 144, 10);

    // Each sheet gets its own page after the form, in the order of the sheet numbers that the
    // carry-over texts refer to.
    for (const Folgeblatt& b : f.blaetter) {
        dru.NeueSeite();
        folgeblattDrucken(dru, b);
    }
    dru.setFontBold(false);
    return dru.Ende();
}

// Uses the same frame and head as KommSt 1 with the texts for a closure; the single municipality
// line goes to height 128 in table a), and no sheets follow.
bool KommSt2Zeichnen(OrvDrucker& dru, bool vorschau, const KommSt2& f)
{
    if (!beginnen(dru, vorschau, QStringLiteral("KommSt 2 %1 %2").arg(f.kopf.gemeindeName, f.monatSchliessung)))
        return false;
    formularrahmen(dru, true);
    kopfDrucken(dru, f.kopf);
    text(dru, f.monatSchliessung, 168, 107, 10);
    zeileDrucken(dru, f.gemeinde, 128, false);
    dru.setFontBold(false);
    return dru.Ende();
}

} // namespace KommunalsteuerDruck
