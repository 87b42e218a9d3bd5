/*
 * Prints the levy declaration in two layouts, an older one with the monthly table and a newer one
 * with a single total and a list of plants. For each layout one function first gathers the firm
 * data from the global arrays into a struct, and a second draws that struct at fixed coordinates.
 * Drawing starts with DruckBeginnen and finishes with Ende, whose result is returned. Frame lines,
 * labels and values are placed independently of each other, so moving one means moving the others
 * that belong to it.
 */
#include "monthend/DienstgeberabgabeDruck.h"
#include "monthend/KommunalsteuerDruck.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Heute.h"
#include "platform/vb.h"
#include "print/basDrucker.h"
#include "Grundlagen/basStartWerte.h"

#include <algorithm>

namespace DienstgeberabgabeDruck {

namespace {

// Size and weight are set on every call, so no caller inherits them from the text before.
// Underlining is not touched here; unterstrichen switches it on and off itself.
void text(OrvDrucker& dru, const QString& t, double x, double y, int groesse, bool fett = false, bool rechts = false)
{
    dru.setFontSize(int16_t(groesse));
    dru.setFontBold(fett);
    dru.PPrint(t, x, y, rechts);
}

// A row or column beyond the overview gives an empty text, so an overview that is too short leaves
// blanks instead of reading past its end.
QString zelle(const std::vector<QStringList>& u, size_t zeile, int spalte)
{
    return zeile < u.size() ? u[zeile].value(spalte) : QString();
}

} // namespace

// The loop runs on after a match, so the highest firm with the account wins: with firms 2 and 5
// the result is 5. When no firm carries it, the result is 1, which keeps the value usable as an
// index.
int BetriebDesKontos(const QString& konto)
{
    int f = 1;
    for (int i = 1; i <= 20; ++i)
        if (gGemeindeKontonummerUBahn[size_t(i)] == konto)
            f = i;
    return f;
}

Aeltere AeltereErklaerung(const QString& konto, const std::vector<QStringList>& uebersicht, int jahr)
{
    const size_t f = size_t(BetriebDesKontos(konto));
    Aeltere e;
    // Fills the firm's part first; the levy account and municipality fields assigned afterwards
    // therefore stand, whatever was entered here.
    KommunalsteuerDruck::BetriebEintragen(e, f);
    e.kontonummer = gGemeindeKontonummerUBahn[f];
    e.gemeindeName = gGemeindeName[f];
    e.gemeindeStrasse = gGemeindeStrasse[f];
    e.gemeindePLZOrt = gGemeindePLZOrt[f];
    e.jahr = jahr;
    e.heute = vb::Heute();
    e.uebersicht = uebersicht;
    return e;
}

bool AeltereZeichnen(OrvDrucker& dru, bool vorschau, const Aeltere& e)
{
    uint8_t darstellung = 0;
    // When printing cannot begin, nothing is drawn and Ende is not called.
    if (!basDrucker::DruckBeginnen(dru, vorschau, 0, 0, darstellung, 0, 0))
        return false;
    KommunalsteuerDruck::Erklaerungsrahmen(dru, 82);
    text(dru, QStringLiteral("Dienstgeberabgabe"), 189, 112, 9, false, true);
    text(dru, QStringLiteral("Anzahl der befreiten   "), 111, 111, 9, false, true);
    text(dru, QStringLiteral("Dienstverhältnisse   "), 111, 115, 9, false, true);
    text(dru, QStringLiteral("Anzahl der abgabepfl.   "), 152, 111, 9, false, true);
    text(dru, QStringLiteral("Dienstverhältnisse   "), 152, 115, 9, false, true);
    text(dru, QStringLiteral("Firmenstampiglie und Unterschrift:"), 112, 226, 9);

    text(dru, QStringLiteral("Gesamtsumme:"), 84, 208, 11);
    KommunalsteuerDruck::KopfZeichnen(dru, e);
    text(dru, QString::fromUtf8("Dienstgeberabgabeerklärung"), 63, 88, 18, true);
    text(dru, QStringLiteral("für das Jahr ") + QString::number(e.jahr), 87, 95, 14, true);

    for (int m = 1; m <= 12; ++m) {
        // Rows are 7 units apart: January is at 122 and December at 199, above the end of the
        // column lines at 205 and the total at 208.
        const double y = 115 + 7 * m;
        const size_t z = size_t(m - 1);
        // The cells are in the column order of Monatsuebersicht: month, exempt, liable, levy.
        // Counts of 0 arrive empty and are not printed.
        const QString spalten[4] = {zelle(e.uebersicht, z, 0), zelle(e.uebersicht, z, 1), zelle(e.uebersicht, z, 2),
                                    zelle(e.uebersicht, z, 3)};
        if (!spalten[0].isEmpty())
            text(dru, spalten[0], 27, y, 11);
        if (!spalten[1].isEmpty())
            text(dru, spalten[1], 100, y, 11, false, true);
        if (!spalten[2].isEmpty())
            text(dru, spalten[2], 140, y, 11, false, true);
        if (!spalten[3].isEmpty())
            text(dru, spalten[3], 189, y, 11, false, true);
    }
    // Row 12 holds the totals that follow the twelve months. Its levy is printed, its two counts
    // are not.
    const QString summe = zelle(e.uebersicht, 12, 3);
    if (!summe.isEmpty())
        text(dru, summe, 189, 208, 12, true, true);

    dru.setDrawWidth(2);
    dru.PLine(71, 110, 71, 205);
    dru.PLine(112, 110, 112, 205);
    // This line goes down to 215, past the other two, so that it also borders the total at 208.
    dru.PLine(153, 110, 153, 215);
    dru.setFontBold(false);
    return dru.Ende();
}

} // namespace DienstgeberabgabeDruck

namespace DienstgeberabgabeDruck {

namespace {

QString U8(const char* s) { return QString::fromUtf8(s); }

void unterstrichen(OrvDrucker& dru, const QString& t, double x, double y, int groesse, bool fett)
{
    dru.setFontUnderline(true);
    text(dru, t, x, y, groesse, fett);
    dru.setFontUnderline(false);
}

void rechteck(OrvDrucker& dru, double x1, double y1, double x2, double y2) { dru.PLine(x1, y1, x2, y2, true); }

// Draws both diagonals of the given area, which serves to strike out an unused field as well as to
// tick a small box.
void kreuz(OrvDrucker& dru, double x1, double y1, double x2, double y2)
{
    dru.PLine(x1, y1, x2, y2);
    dru.PLine(x1, y2, x2, y1);
}

void wennNichtLeer(OrvDrucker& dru, const QString& t, double x, double y, int groesse)
{
    if (!t.isEmpty())
        text(dru, t, x, y, groesse);
}

// Positions are relative to the top edge of the box, so both sheets share the heading: oben 129
// puts the column titles at 141, oben 20 puts them at 32.
void stattenkopf(OrvDrucker& dru, double oben)
{
    unterstrichen(dru, U8("Anschrift(en) der Wiener Betriebsstätte(n):"), 17, oben + 2, 10, true);
    text(dru, QStringLiteral("PLZ"), 17, oben + 12, 10);
    text(dru, U8("Straße"), 40, oben + 12, 10);
}

} // namespace

// For example "3", "11" and 2010 give "03 - 11 / 2010". The months are not checked here;
// ZeitraumPruefen does that.
QString Zeitraumtext(const QString& von, const QString& bis, int jahr)
{
    return vb::Format(vb::Val(von), QStringLiteral("00")) + QStringLiteral(" - ") +
           vb::Format(vb::Val(bis), QStringLiteral("00")) + QStringLiteral(" / ") + QString::number(jahr);
}

Neuere NeuereErklaerung(int betrieb, const std::vector<int>& betriebe, double betrag, const QString& firmenbuchnummer,
                        const QString& geburtsdatum, const QString& zeitraum, const QString& sendedatum)
{
    Neuere e;
    // A firm number outside the arrays leaves the firm's fields at their defaults, while the rest
    // of the declaration is still filled.
    if (betrieb >= 1 && betrieb < kFirmenzeilen) {
        const size_t f = size_t(betrieb);
        e.firmenname = gFirmenname[f];
        e.firmenname2 = gFirmenname2[f];
        e.strasse = gFirmaStrasse[f];
        e.plz = gFirmaPLZ[f];
        e.ort = gFirmaOrt[f];
        e.finanzamt = gFinanzamtnummer[f];
        e.steuernummer = gSteuernummer[f];
        e.abgabekonto = gGemeindeKontonummerUBahn[f];
    }
    // Plants keep the order of betriebe, which is the order in which they are printed. Numbers
    // outside the arrays are skipped, so the list can be shorter than the input.
    for (int p : betriebe)
        if (p >= 1 && p < kFirmenzeilen)
            e.betriebsstaetten.push_back({gFirmaPLZ[size_t(p)], gFirmaStrasse[size_t(p)]});
    e.betrag = betrag;
    e.firmenbuchnummer = firmenbuchnummer;
    e.geburtsdatum = geburtsdatum;
    e.zeitraum = zeitraum;
    e.sendedatum = sendedatum;
    e.vertretung = gDatenverarbeiterAktiv != 0;
    if (e.vertretung) {
        e.vertretungName = gDatenverarbeiterName;
        e.vertretungStrasse = gDatenverarbeiterStrasse;
        // A postcode of 0 means none and becomes an empty text, so no "0" is printed.
        e.vertretungPLZ = gDatenverarbeiterPLZ > 0 ? QString::number(gDatenverarbeiterPLZ) : QString();
        e.vertretungOrt = gDatenverarbeiterOrt;
        e.vertretungTelefon = gDatenverarbeiterTelefon;
    }
    return e;
}

bool NeuereZeichnen(OrvDrucker& dru, bool vorschau, const Neuere& e)
{
    uint8_t darstellung = 0;
    if (!basDrucker::DruckBeginnen(dru, vorschau, 0, 0, darstellung, 0, 0))
        return false;
    // Set after the early return above, so a print that never began leaves the pointer alone. The
    // call with 0 at the end puts it back.
    basLohn::MauszeigerSetzen(11);
    dru.setDrawWidth(3);
    // Frame.
    rechteck(dru, 15, 32, 173, 123);
    dru.PLine(126, 32, 126, 123);
    dru.PLine(15, 84, 173, 84);
    dru.PLine(15, 94, 126, 94);
    dru.PLine(15, 103, 173, 103);
    dru.PLine(80, 84, 80, 103);
    // Strikes out the cell to the right of the company register number and date of birth, which
    // receives no text.
    kreuz(dru, 126, 84, 173, 103);
    // Together with the next lines this forms three open-topped number fields, at x 15 to 38, 57
    // to 80 and 103 to 126, closed below by the outer frame. The dash at 45 and the slash at 90
    // are printed in the gaps between them.
    dru.PLine(15, 114, 38, 114);
    dru.PLine(38, 114, 38, 123);
    dru.PLine(57, 114, 80, 114);
    dru.PLine(57, 114, 57, 123);
    dru.PLine(80, 114, 80, 123);
    dru.PLine(103, 114, 126, 114);
    dru.PLine(103, 114, 103, 123);
    // The plant box: heading down to 140, column titles down to 146, then the rows. The vertical
    // line at 38 separates postcode and street.
    rechteck(dru, 15, 129, 173, 171);
    dru.PLine(15, 140, 173, 140);
    dru.PLine(15, 146, 173, 146);
    dru.PLine(38, 140, 38, 171);
    rechteck(dru, 15, 176, 173, 223);
    rechteck(dru, 59, 185, 127, 194);
    dru.PLine(82, 185, 82, 194);
    rechteck(dru, 131, 185, 170, 194);
    rechteck(dru, 15, 227, 173, 253);
    dru.PLine(15, 246, 173, 246);
    // The tick boxes for "Ja" and, next, "Nein". The crosses drawn further below use the same
    // coordinates and must move with them.
    rechteck(dru, 126, 248, 130, 252);
    rechteck(dru, 149, 248, 153, 252);

    // Fixed texts.
    text(dru, U8("DIENSTGEBERABGABE - ERKLÄRUNG"), 15, 14, 16, true);
    text(dru, U8("(für Dienstgeber die Dienstnehmer/Innen in Wien beschäftigen)"), 15, 21, 12);
    unterstrichen(dru, QStringLiteral("Dienstgeber:"), 128, 36, 14, true);
    text(dru, U8("Vollständiger Name des"), 128, 43, 10);
    text(dru, QStringLiteral("Dienstgebers"), 128, 48, 10);
    text(dru, QStringLiteral("Firmensitz oder Adresse"), 128, 53, 10);
    text(dru, U8("der Hauptbetriebsstätte"), 128, 58, 10);
    text(dru, QStringLiteral("Beachten Sie bitte die "), 128, 68, 10);
    text(dru, U8("beiliegenden Erläuterungen"), 128, 73, 10);
    unterstrichen(dru, QStringLiteral("Firmenbuchnummer:"), 17, 85, 10, true);
    text(dru, QStringLiteral("(bei prot. Firmen)"), 17, 89, 10);
    unterstrichen(dru, QStringLiteral("Geburtsdatum d. Dienstgebers:"), 17, 95, 10, true);
    text(dru, QStringLiteral("(bei nicht prot. Einzelunternehmen)"), 17, 99, 10);
    unterstrichen(dru, QStringLiteral("Kennzahl des Betriebsfinanzamtes und Steuernummer:"), 17, 105, 10, true);
    unterstrichen(dru, QStringLiteral("Abgabenkontonummer:"), 128, 105, 10, true);
    text(dru, QStringLiteral("-"), 45, 115, 16, true);
    text(dru, QStringLiteral("/"), 90, 115, 16, true);
    // The value 129 is the top edge of the plant box drawn above.
    stattenkopf(dru, 129);
    unterstrichen(dru, U8("Gesamtabgabenbetrag im Erklärungszeitraum:"), 17, 177, 10, true);
    unterstrichen(dru, U8("Erklärungen nimmt die Stadt Wien auch elektronisch entgegen."), 60, 214, 10, true);
    text(dru, U8("für den Zeitraum:"), 137, 181, 10, true);
    text(dru, QStringLiteral("EURO"), 62, 186, 16, true);
    text(dru, U8("Das Magistrat der Stadt Wien bietet Ihnen die Möglichkeit, Ihre Erklärungen auch"), 17, 202, 10);
    text(dru, U8("elektronisch zu übermitteln. Nähere Infos unter:"), 17, 207, 10);
    text(dru, U8("Steuerliche Vertretung: (Name,Anschrift,Tel./Fax/E-Mail)"), 17, 229, 10, true);
    text(dru, QStringLiteral("Datum:"), 17, 254, 10, true);
    text(dru, QStringLiteral("Firmenstampiglie und Unterschrift:"), 113, 254, 10, true);
    text(dru, U8("Erklärung erstellt durch steuerliche Vertretung:"), 17, 248, 10);
    text(dru, QStringLiteral("Ja:"), 120, 248, 10);
    text(dru, QStringLiteral("Nein:"), 140, 248, 10);

    // The employer: an empty line takes no room, the blank line after the names always does.
    double y = 40;
    // With two names the lines are at 40 and 45, the street at 55 and the place at 60. With one
    // name the street moves up to 50 and the place to 55.
    for (const QString& z : {e.firmenname, e.firmenname2}) {
        if (!z.isEmpty()) {
            text(dru, z, 17, y, 12);
            y += 5;
        }
    }
    y += 5;
    if (!e.strasse.isEmpty()) {
        text(dru, e.strasse, 17, y, 12);
        y += 5;
    }
    wennNichtLeer(dru, e.plz, 17, y, 12);
    wennNichtLeer(dru, e.ort, 30, y, 12);

    // Padding to seven digits has to come before the split into three and four digits: 12345
    // becomes "0012345" and is printed as "001" and "2345".
    const QString steuernummer = vb::Format(double(e.steuernummer), QStringLiteral("0000000"));
    text(dru, vb::Format(double(e.finanzamt), QStringLiteral("00")), 25, 116, 12);
    text(dru, vb::Format(vb::Val(steuernummer.left(3)), QStringLiteral("000")), 65, 116, 12);
    text(dru, vb::Format(vb::Val(steuernummer.mid(3, 4)), QStringLiteral("0000")), 112, 116, 12);
    wennNichtLeer(dru, e.firmenbuchnummer, 82, 87, 12);
    wennNichtLeer(dru, e.geburtsdatum, 82, 97, 12);
    wennNichtLeer(dru, e.abgabekonto, 140, 110, 12);

    // Rows start at 146 and are 4 units apart. A seventh would start at 170, just above the lower
    // edge at 171, so kBetriebsstaettenZeilen and the height of the box depend on each other.
    const size_t aufDerSeite = std::min(e.betriebsstaetten.size(), size_t(kBetriebsstaettenZeilen));
    for (size_t r = 0; r < aufDerSeite; ++r) {
        wennNichtLeer(dru, e.betriebsstaetten[r].plz, 17, 146 + 4.0 * double(r), 8);
        wennNichtLeer(dru, e.betriebsstaetten[r].strasse, 43, 146 + 4.0 * double(r), 8);
    }

    text(dru, basLohn::BetragFormatieren(e.betrag), 90, 187, 12);
    text(dru, e.zeitraum, 140, 187, 12);

    // Exactly one of the two boxes is crossed: "Ja" with the details of the representative, or
    // "Nein" without them.
    if (e.vertretung) {
        kreuz(dru, 126, 248, 130, 252);
        const bool name = !e.vertretungName.isEmpty();
        wennNichtLeer(dru, e.vertretungName, 17, 233, 8);
        // Missing lines close up. With name and street the lines are at 233, 236, 239 and 242, all
        // above the rule at 246; without a name the street takes 233 and the rest follows 3 units
        // higher.
        const double yStrasse = name ? 236 : 233;
        const bool strasse = !e.vertretungStrasse.isEmpty();
        wennNichtLeer(dru, e.vertretungStrasse, 17, yStrasse, 8);
        const double yOrt = strasse ? yStrasse + 3 : yStrasse;
        wennNichtLeer(dru, e.vertretungPLZ, 17, yOrt, 8);
        wennNichtLeer(dru, e.vertretungOrt, 27, yOrt, 8);
        // The telephone number stays one line below the place even when postcode and town are both
        // empty.
        wennNichtLeer(dru, e.vertretungTelefon, 17, yOrt + 3, 8);
    } else {
        kreuz(dru, 149, 248, 153, 252);
    }
    text(dru, e.sendedatum, 35, 255, 12);

    // Further plants on a second sheet under the heading of the plant box.
    if (e.betriebsstaetten.size() > aufDerSeite) {
        dru.NeueSeite();
        const size_t weitere = e.betriebsstaetten.size() - aufDerSeite;
        const double oben = 20;
        // The box grows with the number of rows: three further plants give 20 + 17 + 12 + 1 = 50,
        // with rows at 37, 41 and 45. The last unit leaves a margin below the final row.
        const double unten = oben + 17 + 4.0 * double(weitere) + 1;
        dru.setDrawWidth(3);
        rechteck(dru, 15, oben, 173, unten);
        dru.PLine(15, oben + 11, 173, oben + 11);
        dru.PLine(15, oben + 17, 173, oben + 17);
        dru.PLine(38, oben + 11, 38, unten);
        stattenkopf(dru, oben);
        text(dru, QStringLiteral("(Fortsetzung)"), 100, oben + 2, 10);
        for (size_t r = 0; r < weitere; ++r) {
            // Continues with the first plant that found no room on the first sheet, so none is
            // repeated or left out.
            const auto& b = e.betriebsstaetten[aufDerSeite + r];
            wennNichtLeer(dru, b.plz, 17, oben + 17 + 4.0 * double(r), 8);
            wennNichtLeer(dru, b.strasse, 43, oben + 17 + 4.0 * double(r), 8);
        }
    }
    dru.setFontBold(false);
    dru.setFontUnderline(false);
    // The result is held back so that the pointer is reset whether Ende reports success or not.
    const bool ok = dru.Ende();
    basLohn::MauszeigerSetzen(0);
    return ok;
}

} // namespace DienstgeberabgabeDruck
