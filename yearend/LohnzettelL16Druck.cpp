/*
 * Draws the L16 wage slip and its contribution-base blocks from values worked out beforehand; no
 * database is touched. Drucken opens the job, fills page one from top to bottom at absolute
 * millimetre positions and turns to page two only when the first filled block comes up; the
 * signature goes on whichever page is last. The drawing helpers share the printer's state: text
 * sets size and weight itself for whatever it prints, while line width 3 is expected between
 * calls, so code that thickens a line must put 3 back.
 */
#include "yearend/LohnzettelL16Druck.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/vb.h"
#include "print/basDrucker.h"

namespace LohnzettelL16Druck {

using namespace LohnzettelFolgedienstgeber;

namespace {

// Labels with umlauts or a paragraph sign are decoded as UTF-8, so the narrow literals must also
// be compiled as UTF-8 or they print garbled.
QString U(const char* s) { return QString::fromUtf8(s); }

// Size and weight are set anew for each printed string, so a bold heading does not carry over to
// the next label. With `rechts`, x is the right end of the string: amounts go to 194 inside a
// frame that ends at 196.
void text(OrvDrucker& dru, const QString& t, double x, double y, int groesse, bool fett = false, bool rechts = false)
{
    // An empty value leaves its frame blank and the printer's font as it was; callers rely on this
    // instead of testing each field.
    if (t.isEmpty())
        return;
    dru.setFontSize(int16_t(groesse));
    dru.setFontBold(fett);
    dru.PPrint(t, x, y, rechts);
}

// The closing true makes PLine take the two points as opposite corners of a rectangle instead of
// the ends of a line.
void box(OrvDrucker& dru, double x1, double y1, double x2, double y2) { dru.PLine(x1, y1, x2, y2, true); }

QString betrag(double wert) { return basLohn::BetragFormatieren(wert); }

QString ganz(int wert) { return QString::number(wert); }

// A Kennzahl box of 7 x 4 mm with its number 1 mm in and 0.5 mm down.
void kennzahl(OrvDrucker& dru, int nummer, double x, double y)
{
    box(dru, x, y, x + 7, y + 4);
    text(dru, ganz(nummer), x + 1, y + 0.5, 8);
}

// A sign mark of line width 10: a stroke just left of the box; an equals sign is two strokes.
void strich(OrvDrucker& dru, double x, double y, double laenge = 1.5)
{
    // The width goes back to 3 straight away, because the frames drawn next take whatever width is
    // set.
    dru.setDrawWidth(10);
    dru.PLine(x, y, x + laenge, y);
    dru.setDrawWidth(3);
}

// A bracket joining middle boxes from `oben` to `unten` to one right box, pointing at `spitze`.
void klammer(OrvDrucker& dru, double oben, double unten, double spitze)
{
    // The upright at 141.5 stands between the middle frames, which end at 140, and the Kennzahl
    // boxes of the right column, which start at 144. The last two lines meet at 143.5 and form the
    // arrow head, so moving either column means moving these fixed x values too.
    dru.setDrawWidth(3);
    dru.PLine(141.5, oben, 141.5, unten);
    dru.PLine(140.5, oben, 141.5, oben);
    dru.PLine(140.5, unten, 141.5, unten);
    dru.PLine(141.5, spitze - 1, 143.5, spitze);
    dru.PLine(141.5, spitze + 1, 143.5, spitze);
}

// The year is left out because the heading prints it once, behind both date boxes. An invalid date
// gives an empty string, and text then leaves the box blank.
QString tagMonat(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.")) : QString(); }

// The labels "und" and "für den Zeitraum" are small strings set into and behind the bold title at
// fixed x positions, so a change to the title's wording or size shifts it against them.
void kopf(OrvDrucker& dru, const Formularwerte& w)
{
    text(dru, QStringLiteral("Lohnzettel     Beitragsgrundlagennachweis"), 20, 16, 14, true);
    text(dru, QStringLiteral("und"), 46, 18, 8);
    text(dru, U(" für den Zeitraum"), 121, 18, 8);
    text(dru, QStringLiteral("vom"), 20, 26, 11, true);
    box(dru, 31, 25, 50, 31);
    text(dru, QStringLiteral("bis"), 53, 26, 11, true);
    box(dru, 61, 25, 80, 31);
    text(dru, vb::Format(double(w.jahr), QStringLiteral("0000")), 83, 26, 11, true);
    text(dru, tagMonat(w.beginn), 33, 26, 12, true);
    text(dru, tagMonat(w.ende), 63, 26, 12, true);
    text(dru, QStringLiteral("Bezugs/pensionsauszahlende Stelle"), 147, 19, 8, true);
    text(dru, QStringLiteral("Finanzamts-Nr."), 106, 25, 8);
    box(dru, 126, 23, 136, 29);
    text(dru, vb::Format(double(w.finanzamt), QStringLiteral("00")), 128, 24, 11);
    text(dru, QStringLiteral("Steuer-Nr."), 145, 25, 8);
    box(dru, 160, 23, 196, 29);
    text(dru, w.steuernummer, 162, 24, 11);
}

// The left half holds name and address from the table below, the right half from x = 106 the
// status boxes. Frames and labels are drawn even where a value is empty, so the slip keeps its
// form.
void dienstnehmer(OrvDrucker& dru, const Formularwerte& w)
{
    text(dru, QStringLiteral("Arbeitnehmerin/Arbeitnehmer:"), 20, 35, 8, true);
    text(dru, QStringLiteral("Arbeitnehmerin/Arbeitnehmer:"), 106, 30.5, 8, true);
    // tx and ty place the small title, x1 to y2 the frame, wx and wy the value. Values start 1 mm
    // below the top of the frame, so a moved row needs ty, y1, y2 and wy changed together.
    struct Feld {
        const char* titel;
        double tx, ty, x1, y1, x2, y2;
        QString wert;
        double wx, wy;
    };
    const Feld felder[] = {
        {"Familienname", 20, 39, 20, 42, 95, 48, w.zuname, 22, 43},
        {"Vorname", 20, 48.2, 20, 51, 72, 57, w.vorname, 22, 52},
        {"Titel", 74, 48.2, 74, 51, 95, 57, w.titel, 75, 52},
        {"Adresse", 20, 57, 20, 60, 95, 66, w.strasse, 22, 61},
        {"PLZ", 20, 66.2, 20, 69, 40, 75, w.plz, 22, 70},
        {"Ort", 44, 66.2, 44, 69, 95, 75, w.ort, 46, 70},
    };
    for (const Feld& f : felder) {
        text(dru, U(f.titel), f.tx, f.ty, 6);
        box(dru, f.x1, f.y1, f.x2, f.y2);
        text(dru, f.wert, f.wx, f.wy, 11);
    }
    const QString x = QStringLiteral("X");
    text(dru, QStringLiteral("Soziale Stellung"), 106, 36, 8);
    box(dru, 128, 34, 133, 40);
    text(dru, ganz(w.stellung), 129.5, 35, 11);
    text(dru, QStringLiteral("Vers.Nr."), 134, 36, 8);
    text(dru, QStringLiteral("Geburtsdatum"), 166, 31, 6);
    box(dru, 146, 34, 196, 40);
    text(dru, w.versicherungsnummer, 150, 35, 11);
    text(dru, QStringLiteral("weiblich"), 106, 44, 8);
    text(dru, U("männlich"), 125, 44, 8);
    box(dru, 118, 42, 123, 48);
    box(dru, 138, 42, 144, 48);
    // One of the two boxes is marked in any case: x = 119 falls in the frame from 118 to 123, x =
    // 139 in the one from 138 to 144. The full-time and part-time pair below works the same way
    // with 162 and 192.
    text(dru, x, w.frau ? 119 : 139, 43, 11);
    text(dru, QStringLiteral("Vollzeit-"), 146, 42, 8);
    text(dru, U("beschäftigt"), 146, 45, 8);
    text(dru, QStringLiteral("Teilzeit-"), 171, 42, 8);
    text(dru, U("beschäftigung"), 171, 45, 8);
    box(dru, 161, 42, 166, 48);
    box(dru, 191, 42, 196, 48);
    text(dru, x, w.vollzeit ? 162 : 192, 43, 11);
    // Both labels are one string, and the run of blanks carries the second one over to its box at
    // 191. The distance therefore depends on the width of a blank at size 8; another size or font
    // moves the label but not the box.
    text(dru, QStringLiteral("AVAB wurde") + QString(50, u' ') + QStringLiteral("AEAB wurde"), 106, 50, 8);
    text(dru, U("berücksichtigt (J/N)") + QString(40, u' ') + U("berücksichtigt (J/N)"), 106, 53, 8);
    box(dru, 133, 51, 138, 57);
    box(dru, 191, 51, 196, 57);
    text(dru, w.avab, 134, 52, 11);
    text(dru, w.aeab, 192, 52, 11);
    text(dru, U("Wenn Kinderzuschläge berücksichtigt wurden (ab Zeitr. 2004)"), 106, 59, 8);
    text(dru, U("Anzahl der Kinder gemäß §106 Abs. 1 EStG 1988"), 106, 62, 8);
    box(dru, 191, 60, 196, 66);
    // Zero children leaves the box empty instead of printing 0.
    text(dru, w.kinder > 0 ? ganz(w.kinder) : QString(), 191.5, 61, 11);
    text(dru, QStringLiteral("Wenn AVAB: Vers.-Nr. der (Ehe)-"), 106, 67, 8);
    text(dru, QStringLiteral("Partnerin/des (Ehe)Partners"), 106, 70, 8);
    box(dru, 165, 67, 196, 73);
    text(dru, w.partnerVersNr, 170, 68, 11);
}

// The columns a value frame can stand in, named by position on the page; the x values belonging to
// them are in wertbox alone.
enum Spalte { kRechts, kMitte, kLinks, kRechts108 };

// Draws a frame 6 mm high with its top at `zeile` and sets the amount right-aligned 1 mm below
// that top. For `kRechts` the frame runs from 154 to 196. `kz210` counts only in that column and
// widens the frame to start at 145, which fits because the number box of that row stands further
// left, at 136 to 143.
void wertbox(OrvDrucker& dru, Spalte s, double zeile, double wert, bool kz210 = false)
{
    switch (s) {
    case kRechts:
        box(dru, kz210 ? 145 : 154, zeile, 196, zeile + 6);
        text(dru, betrag(wert), 194, zeile + 1, 11, false, true);
        break;
    case kRechts108:
        box(dru, 154, zeile, 196, zeile + 6);
        text(dru, betrag(wert), 194, zeile + 1, 11, false, true);
        break;
    case kMitte:
        box(dru, 105, zeile, 140, zeile + 6);
        text(dru, betrag(wert), 138, zeile + 1, 11, false, true);
        break;
    case kLinks:
        box(dru, 65, zeile, 104, zeile + 6);
        text(dru, betrag(wert), 101, zeile + 1, 11, false, true);
        break;
    }
}

// Only places amounts that were computed before; no sum is formed here, so the minus and equals
// marks are plain drawing and must be kept in line with BetraegeBerechnen by hand. In the right
// column a number box covers 144 to 151, the mark 152 to 153.5, and the value frame starts at 154.
void steuerteil(OrvDrucker& dru, const Formularwerte& w)
{
    text(dru, U("Bruttobezüge"), 20, 78, 8, true);
    text(dru, U("gemäß § 25 (ohne § 26 und ohne Familienbeihilfe)"), 40, 78, 8);
    kennzahl(dru, 210, 136, 76);
    wertbox(dru, kRechts, 75, w.A, true);

    text(dru, U("Steuerfreie Bezüge gemäß § 68"), 20, 85, 8);
    kennzahl(dru, 215, 144, 84);
    wertbox(dru, kRechts, 83, w.B);
    strich(dru, 152, 86);

    text(dru, U("Bezüge gemäß § 67 Abs. 1 und 2 (innerhalb des Jahressechstels), vor Abzug der"), 20, 90, 8);
    text(dru, U("Sozialversicherungsbeiträge (SV-Beiträge)"), 20, 93, 8);
    kennzahl(dru, 220, 144, 92);
    wertbox(dru, kRechts, 91, w.C);
    strich(dru, 152, 94);

    text(dru, U("Insgesamt einbehaltene SV-Beiträge, Kammerumlage,"), 20, 99, 8);
    text(dru, U("Wohnbauförderung"), 20, 102, 8);
    wertbox(dru, kMitte, 99, w.sv99);

    text(dru, U("Abzüglich einbehaltene SV-Beiträge:"), 20, 106, 8);
    text(dru, U("für Bezüge gemäß Kennzahl 220"), 20, 109, 8);
    kennzahl(dru, 225, 95, 108);
    wertbox(dru, kMitte, 107, w.kz225);
    // The gap in the middle column is narrower, from the number box's end at 102 to the frame at
    // 105, hence the shorter stroke from 103 to 104.4.
    strich(dru, 103, 110, 1.4);
    kennzahl(dru, 230, 144, 109);
    wertbox(dru, kRechts, 107, w.D);
    strich(dru, 152, 110);

    text(dru, U("für Bezüge gemäß § 67 Abs. 3 bis 8, soweit steuerfrei"), 20, 115, 8);
    text(dru, U("bzw. mit festem Steuersatz versteuert"), 20, 118, 8);
    kennzahl(dru, 226, 95, 116);
    wertbox(dru, kMitte, 115, w.kz226);
    strich(dru, 103, 118, 1.4);
    // Spans the three middle frames with tops at 99, 107 and 115; the last ends at 115 + 6 = 121.
    // The tip at 111 points into the row of Kennzahl 230, whose frame runs from 107 to 113.
    klammer(dru, 99, 121, 111);

    text(dru, U("Landarbeiterfreibetrag gemäß § 104"), 20, 123.5, 8);
    kennzahl(dru, 240, 144, 120);
    wertbox(dru, kRechts, 119, w.E);
    strich(dru, 152, 122);

    text(dru, U("Übrige Abzüge:"), 20, 127, 8);
    text(dru, U("Auslandstätigkeit gemäß § 3 Abs. 1 Z 10 u. 11"), 20, 130.5, 8);
    wertbox(dru, kMitte, 127, w.ausland);
    text(dru, U("Pendler-Pauschale gemäß § 16 Abs. 1 Z 6"), 20, 138, 8);
    wertbox(dru, kMitte, 135, w.pendler);
    text(dru, U("Einbehaltene freiwillige Beiträge gemäß § 16 Abs. 1 Z 3b"), 20, 146, 8);
    wertbox(dru, kMitte, 143, w.gewerkschaft);
    text(dru, U("Summe übrige Abzüge"), 155, 139.5, 8, true);
    kennzahl(dru, 243, 144, 143);
    wertbox(dru, kRechts, 143, w.F);
    strich(dru, 152, 146);
    text(dru, U("Steuerfreie bzw. mit festen Sätzen versteuerte Bezüge"), 20, 151, 8);
    text(dru, U("gemäß § 67 Abs. 3 bis 8, vor Abzug der SV-Beiträge"), 20, 154, 8);
    wertbox(dru, kMitte, 151, w.steuerfrei151);
    text(dru, U("Sonstige steuerfreie Bezüge"), 20, 161, 8);
    wertbox(dru, kMitte, 159, w.paragraph3);
    // Covers the five middle frames from 127 down to 159 + 6 = 165 and points at Kennzahl 243,
    // whose frame runs from 143 to 149.
    klammer(dru, 127, 165, 145);

    // The thick line closes the right column above the taxable total; without the reset to 3 the
    // frames after it would come out thick as well.
    dru.setDrawWidth(10);
    dru.PLine(152, 152, 196, 152);
    dru.setDrawWidth(3);
    text(dru, U("Steuerpflichtige Bezüge"), 155, 156, 8, true);
    kennzahl(dru, 245, 144, 160);
    wertbox(dru, kRechts, 159, w.kz245);
    // Two strokes 1 mm apart make the equals sign in front of the result; Kennzahl 260 gets the
    // same pair further down.
    strich(dru, 152, 161);
    strich(dru, 152, 162);

    text(dru, U("Insgesamt einbehaltene Lohnsteuer"), 20, 170, 8);
    wertbox(dru, kMitte, 167, w.lohnsteuerGesamt);
    text(dru, U("Abzüglich Lohnsteuer mit festen Sätzen gemäß § 67 Abs. 3 bis 8"), 20, 178, 8);
    wertbox(dru, kMitte, 175, w.lohnsteuerFest);
    strich(dru, 103, 178, 1.4);
    // Joins the total wage tax and the part at fixed rates, frames 167 to 173 and 175 to 181, to
    // the creditable tax beside them.
    klammer(dru, 167, 181, 178);
    text(dru, U("Anrechenbare Lohnsteuer"), 155, 172, 8, true);
    kennzahl(dru, 260, 144, 176);
    wertbox(dru, kRechts, 175, w.kz260);
    strich(dru, 152, 178);
    strich(dru, 152, 179);

    text(dru, U("Nach dem Tarif versteuerte son-"), 20, 183, 8);
    text(dru, U("stige Bezüge (§ 67 Abs.2,6,10)"), 20, 186, 8);
    wertbox(dru, kLinks, 183, w.szZuLohn);
    text(dru, U("Berücksichtigter Freibetrag laut Mit-"), 108, 183, 8);
    text(dru, U("teilung gemäß § 63"), 108, 186, 8);
    wertbox(dru, kRechts108, 183, w.freibetrag63);

    text(dru, U("Nicht steuerbare Bezüge(§26 Z4) und"), 20, 191, 8);
    text(dru, U("steuerfreie Bezüge(§3Abs.1Z16b)"), 20, 194, 8);
    wertbox(dru, kLinks, 191, w.paragraph26);
    text(dru, U("Bei der Aufrollung berücksichtigte"), 108, 191, 8);
    text(dru, U("Kirchenbeiträge, ÖGB-Beiträge"), 108, 194, 8);
    wertbox(dru, kRechts108, 191, w.kirchenbeitrag);

    text(dru, U("Arbeitgeberbeiträge an ausländi-"), 20, 199, 8);
    text(dru, U("sche Pensionskassen (§26 Z7)"), 20, 202, 8);
    wertbox(dru, kLinks, 199, 0);
    text(dru, U("Eingezahlter Übertragungs-"), 108, 199, 8);
    text(dru, U("betrag an BV"), 108, 202, 8);
    wertbox(dru, kRechts108, 199, 0);
}

// Labels and frames are printed in any case; the values appear only when `arbeitsstaetteDrucken`
// is set, as the form wants this part filled only for a workplace whose address differs from the
// firm's.
void arbeitsstaette(OrvDrucker& dru, const Formularwerte& w)
{
    text(dru, U("Adresse der Arbeitsstätte am 31.12. oder am letzten Beschäftigungstag gemäß §34 Abs. 2 ASVG"), 20, 212, 8,
         true);
    text(dru, U("[Dieser Teil ist nur auszufüllen, wenn die Adresse der Arbeitsstätte von der (Firmen-)Adresse der "
                "Arbeitgeberin/des Arbeitgebers abweicht]"),
         20, 215, 8);
    const clsArbeitsstaette& a = w.arbeitsstaette;
    const bool drucken = w.arbeitsstaetteDrucken;
    struct Feld {
        const char* titel;
        double tx, ty, x1, y1, x2, y2;
        QString wert;
        double wx, wy;
    };
    // The table reads its values from the workplace object even when they are not printed, so a
    // default-constructed one must answer these calls too.
    const Feld felder[] = {
        {"Straße", 20, 224, 65, 222, 196, 228, a.Strasse(), 66, 223},
        {"Hausnummer", 20, 232, 65, 230, 85, 236, a.HausnummerVon(), 66, 231},
        {"bis", 88, 232, 95, 230, 114, 236, a.HausnummerBis(), 96, 231},
        {"Stiege", 132, 232, 142, 230, 159, 236, a.Stiege(), 143, 231},
        {"Tür/Top", 167, 232, 179, 230, 196, 236, a.TuerTop(), 180, 231},
        {"Postleitzahl", 20, 240, 65, 238, 85, 244, a.PLZ(), 66, 239},
        {"Ortschaft", 100, 240, 114, 238, 196, 244, a.Ort(), 115, 239},
        {"Politische Gemeinde bzw.", 20, 246, 65, 246, 196, 252, a.PolitischeGemeinde(), 66, 247},
        {"Gemeindekennziffer", 20, 254, 65, 254, 90, 260, a.Gemeindekennziffer(), 66, 255},
    };
    for (const Feld& f : felder) {
        text(dru, U(f.titel), f.tx, f.ty, 8);
        box(dru, f.x1, f.y1, f.x2, f.y2);
        if (drucken)
            text(dru, f.wert, f.wx, f.wy, 11);
    }
    text(dru, QStringLiteral("Staat, wenn Ausland"), 20, 249, 8);
    text(dru, U("(entfällt bei Ausland)"), 20, 257, 8);
}

// Each line hangs on the base `b`, so the same block fits under either page. The right half begins
// at b + 3 and the left half only at b + 14: with b = 254 the date stands at 257 beside the
// municipality code frame, which ends at x = 90, and the last line comes at 282.
void unterschrift(OrvDrucker& dru, const Formularwerte& w, double b)
{
    text(dru, basLohn::DatumFormatieren(w.heute), 136, b + 3, 10);
    text(dru, QStringLiteral("Ausstellungsdatum"), 108, b + 4, 8);
    text(dru, U("Die Richtigkeit und Vollständigkeit wird bestätigt:"), 108, b + 10, 8);
    text(dru, QStringLiteral("Bezugs/Pensionsauszahlende Stelle:"), 20, b + 14, 8);
    text(dru, w.firmenname, 22, b + 18, 10);
    text(dru, w.firmaAdresse, 22, b + 22, 10);
    text(dru, QStringLiteral("Name und Anschrift, Telefonnummer und Klappe"), 20, b + 28, 6);
    text(dru, QStringLiteral("Unterschrift"), 150, b + 28, 6);
}

} // namespace

// Prints one block with its upper edge at `y`; the coordinates in here are offsets from it.
// `block` indexes the array unchecked and must lie between 0 and 9. It also decides the status
// marks: 1 and 7 set them, while any other number leaves worker, salaried and marginal blank.
void BeitragsgrundlagenblockDrucken(OrvDrucker& dru, double y, int block, const Bloecke& b, const QString& szAnspruch)
{
    const Beitragsgrundlagenblock& k = b.block[size_t(block)];
    QString arbeiter, angestellte, geringfuegig;
    const QString j = QStringLiteral("J");
    // Salaried needs the exact code 5, or 8 in the marginal block; any other code, including an
    // unset 0, is marked as worker.
    if (block == 1) {
        (b.BeschaeftigtenKennung == 5 ? angestellte : arbeiter) = j;
    } else if (block == 7) {
        geringfuegig = j;
        (b.GeringfuegigKennung == 8 ? angestellte : arbeiter) = j;
    }
    struct Rahmen {
        const char* titel;
        double tx, ty, x1, y1, x2, y2;
    };
    // The lowest frame ends at offset 54, well inside the 68 mm step between blocks. A row added
    // below must respect that step and the signature, which starts beside the last frame.
    const Rahmen rahmen[] = {
        {"Sozialversicherungsträger", 20, 3, 62, 0, 72, 6},
        {"Beitragskontonummer", 108, 0, 149, 0, 196, 6},
        {"Beitragszeitraum                       von", 20, 11, 77, 8, 87, 14},
        {"bis", 89, 11, 94, 8, 104, 14},
        {"SZ-Anspruch (J/N)", 108, 10, 149, 8, 154, 14},
        {"SZ ohne allgemeine", 157, 8, 191, 8, 196, 14},
        {"Arbeiter(in) (J/N)", 20, 19, 52, 16, 58, 22},
        {"Angestellte(r) (J/N)", 67, 19, 98, 16, 104, 22},
        {"freie(r) Dienstnehmer(in) (J/N)", 108, 18, 149, 16, 154, 22},
        {"geringf.beschäftigt (J/N)", 157, 18, 191, 16, 196, 22},
        {"Allgemeine Beitragsgrundlage", 20, 26, 67, 24, 104, 30},
        {"Beitragsgrundlage Teilentgelt", 108, 27, 155, 24, 196, 30},
        {"Beitragsgrundlage", 20, 32, 67, 32, 104, 38},
        {"Anzahl Tage mit Teilentgelt", 108, 34, 183, 32, 196, 38},
        {"Vorsorgekasse:", 20, 40, 67, 40, 104, 46},
        {"BV-Beitragszeiten:   von", 108, 42, 149, 40, 158, 46},
        {"bis", 160, 42, 165, 40, 174, 46},
        {"Eingezahlter Betrag an BV", 20, 50, 67, 48, 104, 54},
    };
    for (const Rahmen& r : rahmen) {
        text(dru, U(r.titel), r.tx, y + r.ty, 8);
        box(dru, r.x1, y + r.y1, r.x2, y + r.y2);
    }
    text(dru, QStringLiteral("Beitragsgrundlage (J/N)"), 157, y + 11, 8);
    text(dru, QStringLiteral("Sonderzahlung"), 20, y + 35, 8);
    text(dru, QStringLiteral("BV-Beitragsgrundlage inkl. SZ"), 20, y + 43, 8);

    // The provident fund's values hang on its base alone; with a base of 0 the months and the
    // contribution stay blank instead of showing zeros.
    const bool mv = k.MVBemessung != 0;
    auto monat = [](int m) { return QString::number(m); };
    text(dru, ganz(k.Krankenkasse), 66, y + 1, 11);
    text(dru, k.KrankenkasseKontonummer, 151, y + 1, 11);
    text(dru, monat(k.VonMonat), 81, y + 9, 11);
    text(dru, monat(k.BisMonat), 98, y + 9, 11);
    // A special-payment base above 0 proves the entitlement and overrides the general answer
    // passed in `szAnspruch`.
    text(dru, k.BemessungSZ > 0 ? j : szAnspruch, 150, y + 9, 11);
    // J marks a block that has a special-payment base but no regular one: regular 0 and special
    // 500 give J, regular 2000 and special 500 give N.
    text(dru, k.BemessungLfd == 0 && k.BemessungSZ != 0 ? j : QStringLiteral("N"), 192, y + 9, 11);
    text(dru, arbeiter, 54, y + 17, 11);
    text(dru, angestellte, 100, y + 17, 11);
    // The empty string prints nothing, so the box for free service contracts stays blank; the
    // employment list leaves such contracts out.
    text(dru, QString(), 150, y + 17, 11);
    text(dru, geringfuegig, 192, y + 17, 11);
    // The partial-pay base is contained in the regular base and is shown apart, so the two frames
    // add up to BemessungLfd: 2000 with 300 partial pay prints 1700 and 300.
    text(dru, betrag(k.BemessungLfd - k.BemessungTeilentgelt), 102, y + 25, 11, false, true);
    text(dru, betrag(k.BemessungTeilentgelt), 194, y + 25, 11, false, true);
    text(dru, betrag(k.BemessungSZ), 102, y + 33, 11, false, true);
    if (k.TageTeilentgelt > 0)
        text(dru, ganz(k.TageTeilentgelt), 194, y + 33, 11, false, true);
    if (mv) {
        text(dru, betrag(k.MVBemessung), 102, y + 41, 11, false, true);
        text(dru, monat(k.MVVonMonat), 152, y + 41, 11);
        text(dru, monat(k.MVBisMonat), 168, y + 41, 11);
        // The contribution is not taken from the block but worked out here as 1.53 percent of the
        // base and rounded: 2000 gives 30.60.
        text(dru, betrag(basLohn::Runden(k.MVBemessung * 1.53 / 100)), 102, y + 49, 11, false, true);
    }
    dru.setFontSize(11);
}

// Gives the signature's base without printing, by the same steps Drucken goes through itself; a
// change to -40, 68 or 50 must be made in both. No filled block gives 254, one gives 28 + 50 = 78,
// two give 146, three give 214.
int Unterschriftsbasis(const Bloecke& b)
{
    int y = 254;
    bool seite2 = false;
    for (int k = 1; k <= 9; ++k)
        if (b.block[size_t(k)].gefuellt()) {
            // Starting at -40 lets the common step of 68 put the first block at 28, just below the
            // heading of page two.
            if (!seite2)
                y = -40;
            seite2 = true;
            y += 68;
        }
    return seite2 ? y + 50 : y;
}

// Returns false with nothing drawn when the job cannot be started, otherwise the result of closing
// it. `w` and `b` must belong to the same employment, as nothing here compares them.
bool Drucken(OrvDrucker& dru, bool vorschau, const Formularwerte& w, const Bloecke& b)
{
    uint8_t zoom = gHoheAufloesung == 0 ? 88 : 95;
    dru.setDruckTitel(QStringLiteral("Lohnzettel L16 %1 %2 %3").arg(w.zuname.trimmed(), w.vorname.trimmed()).arg(w.jahr));
    if (!basDrucker::DruckBeginnen(dru, vorschau, 0, 0, zoom, 0, 0))
        return false;
    dru.setAusschnittLeft(8);
    dru.setFontBold(true);
    dru.setFontSize(14);
    // The heading draws its first frames before any helper has set a width, so it has to be set
    // here.
    dru.setDrawWidth(3);

    kopf(dru, w);
    dienstnehmer(dru, w);
    steuerteil(dru, w);
    arbeitsstaette(dru, w);

    int y = 254;
    bool seite2 = false;
    for (int k = 1; k <= 9; ++k) {
        // A block counts as filled when one of its four bases is not 0 and its partial-pay days
        // are not -1; gaps between block numbers leave no gap on the page.
        if (!b.block[size_t(k)].gefuellt())
            continue;
        // Runs once, at the first filled block. The footer has to be written before NeueSeite to
        // land on page one, and it takes the place the signature would have there.
        if (!seite2) {
            text(dru, QStringLiteral("L 16"), 20, 270, 11, true);
            text(dru, U("- Bundesministerium für Finanzen"), 29, 271, 8);
            text(dru, QStringLiteral("Fortsetzung auf Seite 2"), 196, 270, 10, false, true);
            dru.NeueSeite();
            text(dru, QStringLiteral("Lohnzettel und BGN zu Dienstnehmer: ") + w.zuname + QLatin1Char(' ') + w.vorname, 20, 18,
                 11, true);
            text(dru, QStringLiteral("Sozialversicherungsrechtliche Daten:"), 20, 22, 8, true);
            text(dru, QStringLiteral("Seite 2"), 196, 18, 10, false, true);
            dru.setDrawWidth(3);
            dru.PLine(20, 22, 196, 22);
            seite2 = true;
            y = -40;
        }
        // Blocks start at 28, 96 and 164. There is no further page change, so the page has to hold
        // them together with the signature; after three blocks its last line stands at 164 + 50 +
        // 28 = 242.
        y += 68;
        BeitragsgrundlagenblockDrucken(dru, y, k, b, w.szAnspruch);
    }
    // Moves from the top of the last block to the signature's base; without page two, y is still
    // 254 and the signature goes under the workplace part.
    if (seite2)
        y += 50;
    unterschrift(dru, w, y);
    return dru.Ende();
}

} // namespace LohnzettelL16Druck
