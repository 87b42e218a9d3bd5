/*
 * Draws the employment certificate at fixed page coordinates and guards the start of the print
 * job. Drucken checks the user's statements, starts the job and lets Zeichnen draw first the
 * captions and boxes, then the values on top, and end the job. The printer keeps its current font
 * between calls, so the order of font changes and text matters, also for line heights measured
 * from that font. The values come partly from the loaded data, partly from the window's texts and
 * partly from the global employee and firm tables, which must be loaded.
 */
#include "socialinsurance/ArbeitsbescheinigungDruck.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Heute.h"
#include "platform/vb.h"
#include "print/basDrucker.h"

namespace ArbeitsbescheinigungDruck {

namespace {

// An invalid date becomes an empty text, so callers can print it without a check of their own.
QString datum(const QDate& d) { return d.isValid() ? basLohn::DatumFormatieren(d) : QString(); }

// Holds only a reference to the printer, which must outlive it. A font set here stays in force for
// later text and for the height that darunter adds, so darunter belongs directly after the text it
// measures and before the next schrift.
struct Stift {
    OrvDrucker& dru;
    void schrift(int punkte, bool fett = false)
    {
        dru.setFontName(QStringLiteral("Arial"));
        dru.setFontSize(int16_t(punkte));
        dru.setFontBold(fett);
    }
    void text(const QString& t, double x, double y) { dru.PPrint(t, x, y); }
    // The line below y in the current font.
    double darunter(double y) const { return y + dru.TextHeight(); }
    void rahmen(double x1, double y1, double x2, double y2) { dru.PLine(x1, y1, x2, y2, true, false); }
    void linie(double x1, double y1, double x2, double y2) { dru.PLine(x1, y1, x2, y2); }
};

} // namespace

// Only choice 1, "was paid", needs further entries in either group. The days are checked first, so
// when both are incomplete the missing days are reported. Days that read as 0 count as missing.
Pruefung Pruefen(const Eingaben& e)
{
    if (e.urlaubsersatzleistungArt == 1 && vb::Val(e.anzahlTage) == 0)
        return Pruefung::TageFehlen;
    if (e.kuendigungsentschaedigungArt == 1
        && (!basLohn::DatumAusText(e.kueVon).isValid() || !basLohn::DatumAusText(e.kueBis).isValid()))
        return Pruefung::KuendigungsdatenFehlen;
    return Pruefung::Ok;
}

QString Versichertenart(int gruppe, int letzteArt)
{
    // A group outside the table is treated as kind 0 and so ends up as "Angestellte(r)". The
    // employment kind matters only for groups of kind 2.
    const int art = gruppe >= 0 && gruppe < int(gSVGruppeArt.size()) ? gSVGruppeArt[size_t(gruppe)] : 0;
    if (art == 1 || (art == 2 && letzteArt == 6))
        return QStringLiteral("Arbeiter(in)");
    return QStringLiteral("Angestellte(r)");
}

QString Lehrzeit(const QDate& endeIn, const QString& dauer, const QDate& beginn, const QDate& austritt)
{
    if (!endeIn.isValid())
        return QString();
    QDate ende = endeIn;
    // Only the first digit counts. With "3" the period is 18 + 18 = 36 months, so an end on 31
    // August 2007 gives a start on 1 September 2004. A text without a leading digit gives 18
    // months.
    const int monate = 18 + 6 * int(vb::Val(dauer.left(1)));
    QDate start = ende.addMonths(-monate).addDays(1);
    if (beginn.isValid() && start < beginn)
        start = beginn;
    // The start was worked out from the uncut end, so an early exit shortens the period and does
    // not shift it.
    if (austritt.isValid() && ende > austritt)
        ende = austritt;
    return datum(start) + QStringLiteral(" - ") + datum(ende);
}

void Zeichnen(OrvDrucker& dru, Eingaben& e)
{
    const int n = e.daten.dnNummer;
    const bool imIndex = n >= 1 && n < kDNAnzahl;
    // Unpacked again because the globals may hold another employee by now; the texts read below
    // must belong to the employee in e.daten.
    basStammdaten::DNDatenEntpacken(int16_t(n));
    const QStringList allgemein = gDNAllgemein.split(QLatin1Char('#'));
    // Row 21 of the firm tables stands in when no firm is chosen or the number lies outside the
    // tables, so the index b is valid for the firm lines below.
    const int b = gBetrieb == 0 ? 21 : (gBetrieb >= 0 && gBetrieb < kFirmenzeilen ? gBetrieb : 21);
    Stift s{dru};

    // The form
    s.schrift(9);
    s.text(QStringLiteral("Regionale Geschäftsstelle:"), 18, 20);
    s.text(QStringLiteral("Arbeitslosmeldung am:"), 83, 20);
    s.text(QStringLiteral("Versicherungsnummer:"), 148, 20);
    s.schrift(18, true);
    s.text(QStringLiteral("Arbeitsbescheinigung"), 130, 38);
    // Measured while the 18-point bold font is still set; after the switch to 9 points the
    // subtitle would move up into the title.
    const double unterTitel = s.darunter(38);
    s.schrift(9);
    s.text(QStringLiteral("Diese Bescheinigung ist eine Urkunde. Durch Radierungen oder Änderungen wird diese ungültig!"), 58,
           unterTitel);
    s.text(QStringLiteral("Familienname des/der Dienstnehmers/in"), 18, 55);
    s.text(QStringLiteral("Vorname"), 148, 55);
    s.text(QStringLiteral("Wohnanschrift:"), 18, 67);
    s.text(QStringLiteral("Staatsbürgerschaft:"), 148, 67);
    s.text(QStringLiteral("Beginn der Beschäftigung"), 18, 81);
    s.text(QStringLiteral("Ende der Beschäftigung"), 81, 81);
    s.text(QStringLiteral("Ende des Entgeltanspruches"), 148, 81);
    const double zeile81 = s.darunter(81);
    s.text(QStringLiteral("(arbeitsrechtliches Ende)"), 81, zeile81);
    s.text(QStringLiteral("(Ende der Pflichtversicherung)"), 148, zeile81);
    s.text(QStringLiteral("Beschäftigt als (Berufsbezeichnung)"), 18, 97);
    s.text(QStringLiteral("Lehrzeit von - bis"), 81, 97);
    s.text(QStringLiteral("Teilzeitbesch. mit weniger als"), 148, 97);
    s.text(QStringLiteral("75% der Normalarbeitszeit"), 148, 100);
    s.schrift(10, true);
    s.text(QStringLiteral("1. Der /die Dienstnehmer/in war versichert als:"), 18, 112);
    s.schrift(10);
    // Read from the index, whereas e.daten.svGruppe may stem from the payroll accounts. An
    // employee number outside the index gives group 0.
    const int dnGruppe = imIndex ? gDNSVGruppe[size_t(n)] : 0;
    s.text(Versichertenart(dnGruppe, e.daten.letzteBeschaeftigungsart), 98, 112);
    if (e.daten.alvText.isEmpty())
        e.daten.alvText = kNichtVersichert;
    // A sentence of more than 108 characters, for instance with a long fund name, is set one point
    // smaller to take less width.
    s.schrift(e.daten.alvText.size() > 108 ? 9 : 10);
    s.text(e.daten.alvText, 22, 117);
    s.schrift(10, true);
    s.text(QStringLiteral("2. Das Dienstverhältnis wurde beendet durch:"), 18, 123);
    s.text(QStringLiteral("3. Urlaubs-Ersatzleistung:"), 18, 134);
    s.text(QStringLiteral("4. Kündigungsentschädigung:"), 18, 145);
    s.text(QStringLiteral("5. Bezüge wurden ausbezahlt bis:"), 18, 156);
    s.text(QStringLiteral("6. Entgeltangabe"), 18, 166);
    const double unter166 = s.darunter(166);
    s.schrift(10);
    s.text(QStringLiteral("(wird nur nach Aufforderung durch das Arbeitsmarktservice ausgefüllt)"), 21, unter166);
    s.schrift(9);
    s.text(QStringLiteral("Entgeltabrechnungszeitraum"), 18, 182);
    s.text(QStringLiteral("Brutto inkl. Sonderzahlungen"), 62, 182);
    s.text(QStringLiteral("Unterbrechungen der Entgelt-"), 108, 182);
    s.text(QStringLiteral("Nur von der regionalen"), 158, 182);
    const double unter182 = s.darunter(182);
    s.text(QStringLiteral("Monat"), 33, unter182);
    s.text(QStringLiteral("in Euro"), 73, unter182);
    s.text(QStringLiteral("zahlung  von - bis"), 115, unter182);
    s.text(QStringLiteral("Geschäftsstelle auszufüllen!"), 155, unter182);
    s.text(QString(85, QLatin1Char('.')), 118, 274);
    s.text(QStringLiteral("Unterschrift und Firmenstempel des/der Dienstgebers/in"), 118, 277);

    s.rahmen(16, 20, 198, 32);
    s.linie(82, 20, 82, 32);
    s.linie(147, 20, 147, 32);
    s.rahmen(16, 55, 198, 78);
    s.linie(16, 67, 198, 67);
    s.linie(147, 55, 147, 78);
    s.rahmen(16, 81, 198, 94);
    s.linie(16, 88, 198, 88);
    s.linie(80, 81, 80, 94);
    s.linie(147, 81, 147, 94);
    s.rahmen(16, 97, 198, 110);
    s.linie(16, 104, 198, 104);
    s.linie(80, 97, 80, 110);
    s.linie(147, 97, 147, 110);
    s.rahmen(16, 181, 198, 249);
    double y = 181;
    // The rules fall at 193, 200 and so on up to 242. With the frame's lower edge at 249 they
    // enclose eight rows of height 7, which is why at most eight pay months are printed below.
    for (int i = 0; i < 8; ++i) {
        y += 7;
        s.linie(16, y + 5, 198, y + 5);
    }
    for (double x : {60.0, 106.0, 153.0})
        s.linie(x, 181, x, 249);

    // The values
    s.schrift(11);
    s.text(allgemein.value(5), 149, 24);
    s.text(imIndex ? gDNZuname[size_t(n)] : QString(), 18, 60);
    s.text(imIndex ? gDNVorname[size_t(n)] : QString(), 149, 60);
    s.text(imIndex ? basStammdaten::Anschrift(n) : QString(), 18, 72);
    s.text(basKrankenkassen::StaatBezeichnung(int(vb::Val(allgemein.value(1))), 20, false), 149, 72);
    s.text(datum(e.daten.beschaeftigungBeginn), 18, 88);
    // Text that cannot be read as a date leaves the field blank.
    if (const QDate d = basLohn::DatumAusText(e.endeEntgeltanspruch); d.isValid())
        s.text(datum(d), 149, 88);
    if (e.daten.beschaeftigungEnde.isValid())
        s.text(datum(e.daten.beschaeftigungEnde), 82, 88);
    s.text(allgemein.value(6), 18, 104);
    if (vb::Val(allgemein.value(10)) > 0) {
        const QDate ende = basSubAllg::ZahlAlsDatum(allgemein.value(10));
        // An apprenticeship that ended before the payroll year is left out. One that ended earlier
        // in the same year is still printed.
        if (ende.isValid() && ende.year() >= gAbrechnungsjahr) {
            // An exit of 0 in the index becomes an invalid date, with which Lehrzeit leaves the
            // end uncut.
            const QDate austritt = imIndex && gDNAustritt[size_t(n)] > 0 ? basSubAllg::ZahlAlsDatum(QString::number(gDNAustritt[size_t(n)]))
                                                                       : QDate();
            s.text(Lehrzeit(ende, allgemein.value(11), e.daten.beschaeftigungBeginn, austritt), 81, 104);
        }
    }
    // The end date alone decides whether the part-time period is printed.
    if (const QDate bis = basLohn::DatumAusText(e.teilzeitBis); bis.isValid())
        s.text(datum(basLohn::DatumAusText(e.teilzeitVon)) + QStringLiteral(" - ") + datum(bis), 148, 104);
    s.text(e.austrittsgrund, 26, 127);
    s.text(Arbeitsbescheinigung::UrlaubsersatzText(e.urlaubsersatzleistungArt, e.anzahlTage), 26, 138);
    s.text(Arbeitsbescheinigung::KuendigungsText(e.kuendigungsentschaedigungArt, e.kueVon, e.kueBis), 26, 149);
    // Dates up to the year 2000 are treated like a missing entry.
    if (const QDate d = basLohn::DatumAusText(e.bezuegeBezahltBis); d.isValid() && d.year() > 2000)
        s.text(datum(d), 26, 160);
    s.text(gFirmenname[size_t(b)], 18, 260);
    s.text(gFirmaOrt[size_t(b)] + QStringLiteral(", ") + datum(vb::Heute()), 138, 260);
    double f = s.darunter(260);
    // Each line starts one text height below the one before, so the address block follows the font
    // size instead of fixed positions.
    for (const QString& t : {gFirmenname2[size_t(b)], gFirmaPLZ[size_t(b)] + u' ' + gFirmaOrt[size_t(b)], gFirmaStrasse[size_t(b)],
                             QStringLiteral("Telefon Nr.: ") + gFirmaTelefon[size_t(b)]}) {
        s.text(t, 18, f);
        f = s.darunter(f);
    }

    // At most eight pay months marked "J", with an amount or an interruption text.
    y = 194;
    int gedruckt = 0;
    for (const auto& z : e.bezuege) {
        // The first eight suitable rows in grid order win; later ones are passed over without a
        // message.
        if (!z.jaNein.startsWith(QLatin1Char('J')) || gedruckt >= 8)
            continue;
        // A month without an amount is still worth a row when it explains an interruption.
        if (basLohn::ZahlAusText(z.betrag) == 0 && z.unterbrechungen.isEmpty())
            continue;
        s.text(z.monat, 20, y);
        dru.PPrint(z.betrag, 100, y, true);
        s.text(z.unterbrechungen, 108, y);
        // Moves on only after a printed row, so skipped months leave no gap. Starting at 194 in
        // steps of 7, the text stays within the ruled rows, the eighth at 243.
        y += 7;
        ++gedruckt;
    }
    // Closes the job here, so a caller must not draw or end it again.
    dru.Ende();
}

bool Drucken(OrvDrucker& dru, Eingaben& e, bool vorschau, Pruefung& pruefung)
{
    // The checks run before the job starts, so a failed one leaves no open job behind. If the
    // result is false while pruefung is Ok, the start itself was refused.
    pruefung = Pruefen(e);
    if (pruefung != Pruefung::Ok)
        return false;
    uint8_t darstellung = 0;
    if (!basDrucker::DruckBeginnen(dru, vorschau, 0, 0, darstellung))
        return false;
    Zeichnen(dru, e);
    return true;
}

} // namespace ArbeitsbescheinigungDruck
