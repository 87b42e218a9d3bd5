/*
 * Gathers one employee's year in a Konto and draws it as a landscape account sheet. Sammeln
 * unpacks the employee into the program's globals, copies what the sheet needs and adds the
 * database rows through ZeileSammeln. Zeichnen gives the finished Konto to a Seite, which draws
 * header, captions, twelve month blocks and sums; the totals build up while the months are drawn,
 * so the sums come after them. The control's current Y carries the position from step to step. One
 * Drucken wraps the drawing in a print job, the other only decides whether a pick-list row is to
 * be printed.
 */
#include "yearend/Lohnkontendruck.h"

#include "accounts/basLohnkonten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"
#include "print/basDrucker.h"
#include "Steuerelemente/OrvDrucker.h"
#include "yearend/LohnkontenDatei.h"

#include <cmath>

namespace Lohnkontendruck {

namespace {

// Created on first use, so the hook can be set at any time. While none is set it is empty, and
// Sammeln skips the call.
std::function<void(int)>& fehlerhaken()
{
    static std::function<void(int)> h;
    return h;
}

int ziffer(const QString& t, int pos)  // 1-based position; blank or no digit: 0
{
    // Past the end of the text mid returns an empty string, which reads 0, so a short settings
    // text counts as 0 at the missing places.
    return int(vb::Val(t.mid(pos - 1, 1)));
}

} // namespace

// Sammeln calls the hook with the employee number once the header is filled and before any row is
// read. Setting an empty function switches it off.
void FehlerhakenSetzen(std::function<void(int dnNummer)> haken) { fehlerhaken() = std::move(haken); }

// Adds one database row to its month. Several rows can fall on one month, so amounts are added up,
// while Beschaeftigungsart, Einstellungen and the two allowances are overwritten: there the last
// row read counts, which makes the order of the query matter.
void ZeileSammeln(Konto& k, const Artkatalog::Zeile& z)
{
    const int m = z.Monat;
    // Month 0 has a slot of its own, which the sheet does not draw; its amounts still reach the
    // sums of the whole account, such as lohnartSumme.
    if (m < 0 || m > 12)
        return;
    Monat& R = k.monat[size_t(m)];
    if (k.austritt.isValid() && m > k.austritt.month())
        k.austritt = QDate();  // a later row: back at work
    R.Gehalt += z.Gehalt;
    k.alleinverdiener = ziffer(z.Einstellungen, 31);
    // -1 is not a day count; adding it would take a day off the month's total.
    if (z.SVTage != -1)
        R.SVTage += int(z.SVTage);
    // Sums the amounts of 101 to 104. The sheet shows them in column 6, so they are taken out of
    // LohnartenSteuerpflichtig further down; otherwise column 7 would contain them a second time.
    double abzug = 0;
    if (z.Lohnarten.size() > 2)
        for (const basLohnkonten::Lohnartzeile& l : basLohnkonten::LohnartenZerlegen(z.Lohnarten, false)) {
            // The number decides both the slot and the source: up to 108 the amount counts, from
            // 300 on the quantity field holds the value. Number 104 lands in Zeile100[4], for
            // instance, and 305 in Zeile300[5].
            const int n = l.Nummer;
            if (n >= 1 && n <= 59) {
                k.lohnartSumme[size_t(n)] += l.Betrag;
            } else if (n >= 100 && n <= 108) {
                R.Zeile100[size_t(n - 100)] += l.Betrag;
                if (n >= 101 && n <= 104)
                    abzug += l.Betrag;
            } else if (n >= 300 && n <= 310) {
                // 301 to 305 are also summed over the whole account, for the "Summen §3" line
                // below the table.
                R.Zeile300[size_t(n - 300)] += l.Menge;
                if (n >= 301 && n <= 305)
                    k.summeLohnart301[size_t(n - 301)] += l.Menge;
            } else if (n >= 400 && n <= 402) {
                R.Zeile400[size_t(n - 400)] += l.Menge;
            } else if (n == 500 || n == 501) {
                R.Zeile500[size_t(n - 500)] += l.Menge;
            } else if (n == 510) {
                // Counts as salary and has no line of its own on the sheet.
                R.Gehalt += l.Menge;
            }
            // every other number has no place on the account
        }
    R.MehrarbeitFrei += z.MehrarbeitFrei;
    R.MehrarbeitPflichtig += z.MehrarbeitPflichtig;
    R.MehrarbeitTZPflichtig += z.MehrarbeitTZPflichtig;
    R.Beschaeftigungsart = z.Beschaeftigungsart;
    R.Einstellungen = z.Einstellungen;
    for (size_t i = 0; i < 6; ++i)
        R.EinbehaltBetrag[i] += z.EinbehaltBetrag[i];
    R.Krankenscheingebuehren += z.Krankenscheingebuehren;
    R.Ecard += z.Ecard;
    R.BemessungDB += z.BemessungDB;
    R.BemessungDZ += z.BemessungDZ;
    R.Gewerkschaft += z.Gewerkschaft;
    R.BRU += z.BRU;
    R.UZ += z.UZ;
    R.WR += z.WR;
    R.sonstigeSZ += z.sonstigeSZ;
    R.Urlaubsabloese += z.Urlaubsabloese;
    R.Jubilaeumsgeld += z.Jubilaeumsgeld;
    R.einmaligePraemie += z.einmaligePraemie;
    R.NormaleSZBrutto += z.NormaleSZBrutto;
    R.BruttoSZ += z.BruttoSZ;
    R.Urlaubsentschaedigung += z.Urlaubsentschaedigung;
    R.Kuendigungsentschaedigung += z.Kuendigungsentschaedigung;
    R.freiwilligeAbfindung += z.freiwilligeAbfindung;
    R.Abfertigung += z.Abfertigung;
    R.Diensterfindung += z.Diensterfindung;
    R.Freibetrag += z.Freibetrag;
    R.Pendlerfreibetrag = z.Pendlerfreibetrag;
    R.Freibetragsbescheid = z.Freibetragsbescheid;
    R.SechstelNormaleSZBenutzt += z.SechstelNormaleSZBenutzt;
    R.FreiwilligeAbfindungenBenutzt += z.FreiwilligeAbfindungenBenutzt;
    R.zusSechstelBenutzt += z.zusSechstelBenutzt;
    R.BemessungSVSZ += z.BemessungSVSZ;
    R.AkontoSZ += z.AkontoSZ;
    R.BruttoLfd += z.BruttoLfd;
    // Two database fields share one column on the sheet, so they are joined here.
    R.BemessungSVlfd += z.BemessungSVlfd + z.BemessungSVVorher;
    R.BemessungLohnsteuerLfd += z.BemessungLohnsteuerLfd;
    R.SVLfd += z.SVLfd;
    R.LohnsteuerLfd += z.LohnsteuerLfd;
    R.LohnsteuerAufrollung += z.LohnsteuerAufrollung;
    R.SVSZ += z.SVSZ;
    R.LohnsteuerNormaleSZ += z.LohnsteuerNormaleSZ;
    R.LohnsteuerAbfindungen += z.LohnsteuerAbfindungen;
    R.LohnsteuerDiensterfindung += z.LohnsteuerDiensterfindung;
    R.LohnsteuerAbfertigung += z.LohnsteuerAbfertigung;
    R.Netto += z.Netto;
    R.NettoSZ += z.NettoSZ;
    R.UeberstundenFrei += z.UeberstundenFrei;
    R.UeberstundenPflichtig += z.UeberstundenPflichtig;
    R.SteuerfreieZuschlaege += z.SteuerfreieZuschlaege;
    R.Paragraph3 += z.Paragraph3;
    R.Paragraph26 += z.Paragraph26;
    R.Auslandstaetigkeit += z.Auslandstaetigkeit;
    R.LohnartenSteuerpflichtig += z.LohnartenSteuerpflichtig - abzug;
    // re-roll amounts: fields 3 and 4 of every item but the last
    if (z.Aufrollung.size() > 5) {
        // These amounts go on top of the allowances assigned above, so this has to run after the
        // assignments, which would overwrite them.
        const QStringList posten = z.Aufrollung.split(u'#');
        for (qsizetype i = 0; i + 1 < posten.size(); ++i) {
            // A missing field comes back as an empty text, reads 0 and adds nothing. The values
            // are in cents, hence the conversion.
            const QStringList f = posten[i].split(u'+');
            if (vb::Val(f.value(3)) != 0)
                R.Pendlerfreibetrag += basLohn::CentInBetrag(f.value(3));
            if (vb::Val(f.value(4)) != 0)
                R.Freibetragsbescheid += basLohn::CentInBetrag(f.value(4));
        }
    }
    // Kept per month, because the firm can differ from row to row; datenzeilen picks the DZ rate
    // with it. A firm number out of range leaves the month's earlier value.
    if (z.Betrieb >= 0 && z.Betrieb <= 21)
        k.bundeslandDZ[size_t(m)] = ziffer(gFirmenEinstellungen[size_t(z.Betrieb)], 3);
    k.mitarbeitervorsorge[size_t(m)] += z.Mitarbeitervorsorgebeitrag;
    k.alvRueckverrechnung += z.ALVRueckverrechnung2007;
}

// Applies the same selection rules as LohnkontenDatei::Ausgeben, so print and file cover the same
// accounts; a change to one belongs in the other.
bool Drucken(const QString& markierung, const QString& betriebsspalte, const QString& austrittsspalte, int dnNummer,
             const Auswahlregeln& r, const std::vector<bool>& gedruckt)
{
    if (!markierung.startsWith(u'J'))
        return false;
    if (r.betrieb != 0 && int(vb::Val(betriebsspalte)) != r.betrieb)
        return false;  // "Muster" reads 0
    if (r.ohneAusgeschiedene && austrittsspalte.size() > 1)
        return false;
    // The vector is only read here; the caller has to enter each printed employee. A number
    // outside it counts as not yet printed.
    if (r.wiedereintritteZusammenfassen && dnNummer >= 0 && size_t(dnNummer) < gedruckt.size() &&
        gedruckt[size_t(dnNummer)])
        return false;
    return true;
}

// Finds the entry date for an account that joins several employments: the start of the first
// period that begins in the year or later, or ends in it. For 2010, a period from March 2008 to
// April 2010 followed by a new one yields March 2008. The last period is not tested; if none
// before it matches, the given date stays.
QDate EintrittZusammengefasst(const std::vector<std::pair<QDate, QDate>>& perioden, int jahr, QDate eintritt)
{
    for (size_t i = 0; i + 1 < perioden.size(); ++i) {
        const auto& [von, bis] = perioden[i];
        if ((von.isValid() && von.year() >= jahr) || (bis.isValid() && bis.year() == jahr))
            return von;
    }
    return eintritt;
}

// The months are passed to the query as given, so the range has to be put in order beforehand: 0
// and 0 would read month 0 alone.
Konto Sammeln(Datenbank& db, int dnNummer, int jahr, int beschaeftigung, bool zusammenfassen, int von, int bis)
{
    Konto k;
    k.dnNummer = dnNummer;
    k.jahr = jahr;
    // The globals copied below describe one employee at a time, so both calls have to come before
    // the copying. Once copied, the account no longer depends on them.
    basStammdaten::DNDatenEntpacken(int16_t(dnNummer));
    bool vorDezember = false;
    // Filled only because the call needs them; the church contribution is taken from the global.
    double kirche = 0, freibetrag = 0, lfd = 0, sz = 0;
    basStammdaten::JahresueberschreitendeEintragungenAuswerten(int16_t(jahr), int16_t(dnNummer), vorDezember, kirche,
                                                               freibetrag, lfd, sz);
    k.kirchenbeitrag = gKirchenbeitrag;
    k.anzahlKinder = gAnzahlKinder;
    k.partnerVersNr = gPartnerVersNr;
    k.partnerName = gPartnerName;
    k.kindVersNr = gKindVersNr;
    k.kindName = gKindName;

    const size_t dn = size_t(dnNummer);
    const int aktuelle = dn < gDNBeschaeftigungNummer.size() ? gDNBeschaeftigungNummer[dn] : 0;
    // 0 asks for the employment the index holds as current.
    if (beschaeftigung == 0)
        beschaeftigung = aktuelle;
    uint8_t nr = uint8_t(beschaeftigung);
    QDate eintritt, austritt;
    basStammdaten::UnterbrechungenZerlegen(int16_t(dnNummer), gDNUnterbrechungen, nr, eintritt, austritt);
    // An exit of 0 in the index means the current employment is still running, so a date found in
    // the interruptions is dropped. Earlier employments keep theirs.
    if (beschaeftigung == aktuelle && dn < gDNAustritt.size() && gDNAustritt[dn] == 0)
        austritt = QDate();
    k.eintritt = eintritt;
    k.austritt = austritt;
    if (zusammenfassen) {
        std::vector<std::pair<QDate, QDate>> p;
        // The period arrays count from 1; kPeriodenMax keeps the loop within them even if the
        // count is larger.
        for (int i = 1; i <= gBeschaeftigungenAnzahl && i <= kPeriodenMax; ++i)
            p.emplace_back(gBeschaeftigungVon[size_t(i)], gBeschaeftigungBis[size_t(i)]);
        k.eintritt = EintrittZusammengefasst(p, jahr, k.eintritt);
    }

    // header texts
    const QStringList a = gDNAllgemein.split(u'#');
    const QStringList d = gDNDiverses.split(u'#');
    // Only the name is cut to 30 characters, not the number in front of it. Drucken builds the job
    // title from this text.
    k.kopf.name = QString::number(dnNummer) + u' ' +
                  (dn < gDNZuname.size() ? gDNZuname[dn] + u' ' + gDNVorname[dn] : QString()).left(30);
    k.kopf.anschrift = (a.value(2) + u' ' + a.value(3) + QStringLiteral(", ") + a.value(4)).left(42);
    // the whole enterprise prints its own name
    k.kopf.firma = gFirmenname[size_t(gBetrieb >= 1 && gBetrieb <= 21 ? gBetrieb : 21)];
    k.kopf.versicherungsnummer = a.value(5);
    k.kopf.funktion = a.value(6);
    // A number within the table picks its text; 0 or an unknown number falls back on field 4 of
    // gDNDiverses.
    const int grund = int(vb::Val(a.value(9)));
    k.kopf.austrittsgrund = grund > 0 && size_t(grund) < gAustrittsgruende.size() ? gAustrittsgruende[size_t(grund)]
                                                                                  : d.value(4);
    const int kasse = int(vb::Val(a.value(21)));
    k.kopf.krankenkasse = (kasse >= 0 && size_t(kasse) < gKrankenkassenName.size() ? gKrankenkassenName[size_t(kasse)]
                                                                                  : QString()) +
                          u' ' + a.value(22);
    const int firma = dn < gDNBetrieb.size() ? gDNBetrieb[dn] : 0;
    // A 1 at position 40 selects entry 21 whatever the firm is. Otherwise the firm's own entry is
    // used, and entry 0 for a firm above 21.
    k.kopf.gemeinde = ziffer(a.value(0), 40) == 1 ? gGemeindeName[21]
                                                  : gGemeindeName[size_t(firma <= 21 ? firma : 0)];
    // mid counts from 0, so this is the 87th and 88th character, unlike the 1-based positions of
    // ziffer. A result of 0 leaves the payday text out of the header.
    k.kopf.zahltag = int(vb::Val(a.value(0).mid(86, 2)));

    if (fehlerhaken())
        fehlerhaken()(dnNummer);
    // With employments combined, 0 is passed so that the query covers all of them.
    for (const Artkatalog::Zeile& z :
         LohnkontenDatei::KontozeilenLesen(db, dnNummer, jahr, zusammenfassen ? 0 : beschaeftigung, von, bis))
        ZeileSammeln(k, z);
    return k;
}

namespace {

// Right edges in millimetres by column number, 1 to 17; column 2 is the exception, 25 being the
// left edge of its text. The same numbers index m_summe: 10 is the gross column at 169, 17 the net
// column at 282.
constexpr std::array<int, 18> kSpalteX = {0, 23, 25, 52, 67, 82, 99, 116, 132, 149, 169, 186, 202, 219, 235, 249, 264, 282};
constexpr double kLinks = 18;
constexpr double kTabelleUnten = 189;  // below: the next sheet (the footnote stands at 192)

// Indexed by payment number 1 to 11. The order has to match the cases in sonderzahlung, as
// m_szSumme uses the same numbers.
const char* const kKuerzel[] = {"", "UZ", "WR", "so SZ", "UrlAbl.", "JubG", "Prä.", "UrlErs.", "KüEnt", "frAbf.", "Abf.", "DErf."};

double sonderzahlung(const Monat& R, int art)
{
    switch (art) {
    case 1: return R.UZ;
    case 2: return R.WR;
    case 3: return R.sonstigeSZ;
    case 4: return R.Urlaubsabloese;
    case 5: return R.Jubilaeumsgeld;
    case 6: return R.einmaligePraemie;
    case 7: return R.Urlaubsentschaedigung;
    case 8: return R.Kuendigungsentschaedigung;
    case 9: return R.freiwilligeAbfindung;
    case 10: return R.Abfertigung;
    default: return R.Diensterfindung;
    }
}

// Draws one account and adds up its totals on the way. An object is good for a single zeichnen,
// since a second call would count on from the first one's totals.
class Seite {
public:
    Seite(OrvDrucker& dru, const Konto& k, int von, int bis) : d(dru), k(k), von(von), bis(bis) {}

    void zeichnen()
    {
        kopf();
        beschriftung();
        // All twelve months are drawn; those outside the chosen range get an empty block with just
        // their number.
        for (int m = 1; m <= 12; ++m)
            monat(m);
        summen();
        d.setFontSize(7);
        d.setFontBold(false);
        d.PPrint(QString::fromUtf8("*) Sachbezüge sind im Bruttobezug nicht enthalten / allfällige Freibeträge (DB) "
                                   "können nicht berücksichtigt werden"),
                 150, 192);
    }

private:
    void text(const QString& t, double x, double y, bool rechts = false) { d.PPrint(t, x, y, rechts); }

    void kopf()
    {
        d.setFontSize(9);
        d.setFontBold(false);
        text(QStringLiteral("Lohnkonto Dienstnehmer: "), 18, 12);
        text(QStringLiteral("Anschrift:"), 155, 12);
        d.setFontSize(12);
        d.setFontBold(true);
        text(k.kopf.name, 58, 11);
        d.setFontSize(9);
        text(k.kopf.anschrift, 170, 12);
        // The firm's name ends at 283 on the same line. An address that reaches past 242 leaves it
        // less room, so it is cut to 15 characters instead of 25.
        const bool lang = d.CurrentX() > 242 || 170 + d.TextWidth(k.kopf.anschrift) > 242;
        text(k.kopf.firma.left(lang ? 15 : 25), 283, 12, true);
        d.setFontBold(false);
        text(QStringLiteral("Vers.Nr.:"), 18, 16);
        text(QStringLiteral("Eintritt am:"), 95, 16, true);
        text(QString::fromUtf8("Tätigkeit:"), 143, 16, true);
        text(QStringLiteral("Austritt am:"), 210, 16, true);
        text(QStringLiteral("Pendlerfreibetrag:"), 18, 20);
        text(QStringLiteral("Freibetragsbescheid:"), 95, 20, true);
        text(QStringLiteral("Kirchenfreibetrag:"), 143, 20, true);
        text(QStringLiteral("Austrittsgrund:"), 210, 20, true);
        rahmen();
        text(QStringLiteral("Alleinverd./Erzieher:"), 18, 24);
        text(QStringLiteral("Vers.Nr. des Partners:"), 95, 24, true);
        text(QStringLiteral("Name des Partners:"), 146, 24, true);
        text(QStringLiteral("Kinder:"), 18, 28);
        text(QStringLiteral("Krankenkasse:"), 18, 32);
        text(k.kopf.krankenkasse, 41, 32);
        text(QStringLiteral("Gemeinde:"), 146, 32, true);
        text(k.kopf.gemeinde, 150, 32);
        text(QStringLiteral("Jahr:"), 271, 32, true);
        d.setFontBold(true);
        text(k.kopf.versicherungsnummer, 33, 16);
        text(basLohn::DatumFormatieren(k.eintritt), 97, 16);
        text(k.kopf.funktion, 144, 16);
        if (k.austritt.isValid())
            text(basLohn::DatumFormatieren(k.austritt), 212, 16);
        if (k.kopf.zahltag > 0) {
            d.setFontBold(false);
            text(QStringLiteral("Zahltag jeden %1 des Monats").arg(k.kopf.zahltag, 2, 10, QLatin1Char('0')), 240, 16);
            d.setFontBold(true);
        }
        // Both allowances are summed over the printed months only, whereas the church contribution
        // next to them is the year's figure.
        double pendler = 0, bescheid = 0;
        for (int m = von; m <= bis; ++m) {
            pendler += k.monat[size_t(m)].Pendlerfreibetrag;
            bescheid += k.monat[size_t(m)].Freibetragsbescheid;
        }
        text(basLohn::BetragFormatieren(pendler), 47, 20);
        text(basLohn::BetragFormatieren(bescheid), 97, 20);
        text(basLohn::BetragFormatieren(k.kirchenbeitrag), 144, 20);
        text(k.kopf.austrittsgrund, 212, 20);
        if (k.alleinverdiener != 0) {
            QString j = QStringLiteral("J");
            if (k.anzahlKinder == 1)
                j += QStringLiteral(", 1 Kind");
            else if (k.anzahlKinder > 1)
                j += QStringLiteral(", %1 Ki.").arg(k.anzahlKinder);
            text(j, 47, 24);
            text(k.partnerVersNr, 97, 24);
            text(k.partnerName, 147, 24);
            if (k.anzahlKinder > 0) {
                QString kinder;
                for (size_t i = 0; i <= 9; ++i)
                    if (!k.kindVersNr[i].isEmpty())
                        kinder += k.kindVersNr[i] + u' ' + k.kindName[i] + QStringLiteral(", ");
                // Up to ten children share one line, hence the small type. Bold has to be restored
                // afterwards, because the year below sets only its size.
                d.setFontSize(7);
                d.setFontBold(false);
                text(kinder, 30, 28.5);
                d.setFontSize(9);
                d.setFontBold(true);
            }
        }
        d.setFontSize(14);
        text(QString::number(k.jahr), 272, 30);
    }

    void rahmen()
    {
        // The width of 7 stays on the control and also serves the rule under the captions; only
        // after that does beschriftung change it to 2.
        d.setDrawWidth(7);
        d.PLine(17, 37, 283, 195, true);
    }

    // The caption block with its rule; the line width is 2 afterwards.
    void beschriftung()
    {
        // Three caption lines by column number, where an empty entry prints nothing. Columns 10
        // and 17 are empty in all three because BRUTTO and NETTO follow separately in bold.
        static const char* const z1[] = {"", "Mo.", "Art", "lfd.Bezug", "MA pfl.", "Übst.pfl. ", "UrlEntg.", "Lohnst.pfl.",
                                         "§26/§316b", "Sachbez.*)", "", "Bem.LSt.lfd. ", "Lohnst. lfd.", "Bem.SV lfd.",
                                         "SV lfd.   ", "Gewerk.", "Akonto  ", ""};
        static const char* const z2[] = {"", "", "", "Sonderzlg.", "MA frei", "Übst.frei ", "Krankheit", "Lohnst.frei",
                                         "  § 3  ", "Schlechtw.", "", "Bem.LSt. SZ", "Lohnst. SZ", "Bem.SV SZ",
                                         "SV SZ   ", "BRU   ", "So.Abz. ", ""};
        static const char* const z3[] = {"", "", "", "", "MA TZ pfl.", "", "", "", "", "", "", "Bem.DZ", "DZ-Betr.",
                                         "Bem.MV ", "MV-Betr.  ", "Bem.DB", "DB-Betr.", ""};
        d.setFontSize(7);
        d.setFontBold(false);
        for (int c = 1; c <= 17; ++c) {
            const bool rechts = c != 2;
            const double x = c == 2 ? 25 : kSpalteX[size_t(c)];
            for (auto [zeilen, y] : {std::pair{z1, 38.0}, std::pair{z2, 41.0}, std::pair{z3, 44.0}})
                if (*zeilen[c])
                    text(QString::fromUtf8(zeilen[c]), x, y, rechts);
        }
        d.setFontBold(true);
        text(QStringLiteral("BRUTTO "), 169, 39, true);
        text(QStringLiteral("NETTO "), 282, 39, true);
        d.setFontBold(false);
        d.PLine(18, 46.5, 283, 46.5);
        d.setDrawWidth(2);
        // The starting Y of the month blocks. The first text line of a block stands 2.5 mm lower,
        // at 46.5.
        d.setCurrentY(44);
    }

    // The vertical rules need to know where the table ends, so they are drawn last on a sheet: by
    // platz before a page change, or by summen under the totals. Each stands 1 mm to the right of
    // its column's edge.
    void spaltenlinien(double unten)
    {
        d.PLine(24, 37, 24, unten);
        d.PLine(35, 37, 35, unten);
        for (int c = 3; c <= 16; ++c)
            d.PLine(kSpalteX[size_t(c)] + 1, 37, kSpalteX[size_t(c)] + 1, unten);
    }

    // A further sheet when `hoehe` more millimetres would pass the table's bottom.
    void platz(double hoehe)
    {
        // Touching the limit still fits: a month of 8 mm that starts at 181 stays, one that starts
        // at 181.5 goes to the next sheet.
        if (d.CurrentY() + hoehe <= kTabelleUnten)
            return;
        const double y = d.CurrentY();
        spaltenlinien(y + 0.5);
        d.NeueSeite();
        d.setFontSize(9);
        d.setFontBold(true);
        text(k.kopf.name, 18, 12);
        d.setFontBold(false);
        rahmen();
        beschriftung();
        // Inside the table the next block starts at 44 as on the first sheet. Below it, plain text
        // lines follow, which start at 48 to clear the caption rule at 46.5.
        if (m_inTabelle)
            d.setCurrentY(44);
        else
            d.setCurrentY(48);
    }

    // Prints a value and adds it to its total, in one of two ways. For line types 0 to 2 `spalte`
    // is a column of the table; for type 3 it is a payment number, printed with its abbreviation
    // in the Art column. A zero leaves the place blank.
    void betrag(int spalte, double wert)
    {
        if (wert == 0)
            return;
        // Rounded before it is added, so that the totals match the printed figures: two amounts of
        // 10.004 print as 10.00 each and total 20.00, not 20.01.
        wert = std::round(wert * 100) / 100;
        const QString t = basLohn::BetragFormatieren(wert);
        if (m_zeilenart <= 2) {
            text(t, kSpalteX[size_t(spalte)], d.CurrentY(), true);
            m_summe[size_t(m_zeilenart)][size_t(spalte)] += wert;
            return;
        }
        if (!m_ersteSonderzahlung) {
            platz(3 + 2.5 + 5);
            d.setCurrentY(d.CurrentY() + 3);
        }
        text(QString::fromUtf8(kKuerzel[spalte]), 25, d.CurrentY());
        text(t, 52, d.CurrentY(), true);
        m_ersteSonderzahlung = false;
        m_szSumme[size_t(spalte)] += wert;
        m_szGesamt += wert;
    }

    // mvSumme is the total of the range, not of the month: once it is above 0, each month in the
    // range gets a full block, even one without pay.
    bool datenmonat(int m, double mvSumme) const
    {
        if (m < von || m > bis)
            return false;
        const Monat& R = k.monat[size_t(m)];
        return R.BruttoLfd > 0 || R.BruttoSZ > 0 || R.Beschaeftigungsart == 23 || R.Netto != 0 || mvSumme > 0;
    }

    void monat(int m)
    {
        double mv = 0;
        for (int i = von; i <= bis; ++i)
            mv += k.mitarbeitervorsorge[size_t(i)];
        const QString nummer = QStringLiteral("%1 ").arg(m, 2, 10, QLatin1Char('0'));
        m_inTabelle = true;
        if (!datenmonat(m, mv)) {
            // An empty block moves Y on by 2.5 + 2.5 + 2.5 - 2 = 5.5 mm, exactly what is asked for
            // here.
            platz(5.5);
            d.setCurrentY(d.CurrentY() + 2.5);
            text(nummer, 23, d.CurrentY(), true);
            d.setCurrentY(d.CurrentY() + 2.5);
        } else {
            // Covers a block with at most one special payment; betrag asks for more room for each
            // further one.
            platz(8);
            datenzeilen(m, nummer);
        }
        // For a full block that starts at 44, the lines stand at 46.5, 49 and 51.5, the rule at
        // 54, and the next block starts at 52.
        d.setCurrentY(d.CurrentY() + 2.5);
        d.PLine(18, d.CurrentY(), 283, d.CurrentY());
        d.setCurrentY(d.CurrentY() - 2);
    }

    void datenzeilen(int m, const QString& nummer)
    {
        const Monat& R = k.monat[size_t(m)];
        m_ersteSonderzahlung = false;
        // Gross and net stand in bold 2 mm below the month's first line. The moves by -5 and +3
        // afterwards bring Y back to that line: 44 + 4.5 - 5 + 3 = 46.5.
        d.setCurrentY(d.CurrentY() + 4.5);
        d.setFontBold(true);
        double brutto = std::round((R.BruttoLfd + R.BruttoSZ) * 100) / 100;
        text(basLohn::BetragFormatieren(brutto), 169, d.CurrentY(), true);
        // Gross and net bypass betrag, so their totals in columns 10 and 17 are kept by hand, from
        // the rounded values.
        m_summe[0][10] += brutto;
        double netto = R.Netto + R.NettoSZ - R.Diensterfindung;
        // A 0 at position 32 of the settings, or a text too short to have it, adds the current
        // wage tax back onto the net.
        if (ziffer(R.Einstellungen, 32) == 0)
            netto += R.LohnsteuerLfd;
        netto = std::round(netto * 100) / 100;
        text(basLohn::BetragFormatieren(netto), 282, d.CurrentY(), true);
        m_summe[0][17] += netto;
        d.setCurrentY(d.CurrentY() - 5);
        d.setFontBold(false);
        d.setCurrentY(d.CurrentY() + 3);
        text(nummer, 23, d.CurrentY(), true);
        // Has to be set anew for each month, otherwise the first special payment would move to a
        // line of its own.
        m_ersteSonderzahlung = true;
        m_zeilenart = 0;
        // A full month of 30 days and a month without a count both read "lfd."; 17 days read "17
        // Tg.".
        text(R.SVTage == 30 || R.SVTage == 0 ? QStringLiteral("lfd.") : QStringLiteral("%1 Tg.").arg(R.SVTage), 25,
             d.CurrentY());
        // Wage type 100 steps in only when the salary is 0. Wage type 300 is added either way and
        // also collected for the list under the table.
        const double gehalt = (R.Gehalt != 0 ? R.Gehalt : R.Zeile100[0]) + R.Zeile300[0];
        m_nachzahlung += R.Zeile300[0];
        betrag(3, gehalt);
        betrag(4, R.MehrarbeitPflichtig);
        betrag(5, R.UeberstundenPflichtig);
        betrag(6, R.Zeile100[1]);
        // The amount of 105 is taken out here because it has its own place in column 9 of the
        // second line.
        betrag(7, R.Zeile500[0] + R.LohnartenSteuerpflichtig - R.Zeile100[5]);
        betrag(8, R.Paragraph26);
        betrag(9, R.Zeile400[1] + R.Zeile400[0] + R.Zeile400[2]);
        betrag(11, R.BemessungLohnsteuerLfd);
        betrag(12, R.LohnsteuerLfd - R.LohnsteuerAufrollung);
        betrag(13, R.BemessungSVlfd);
        betrag(14, R.SVLfd);
        betrag(15, R.Gewerkschaft);
        betrag(16, R.EinbehaltBetrag[0] + R.AkontoSZ);

        // From here m_zeilenart 1 directs the totals to the second sum line; it must change
        // together with the step in Y.
        m_zeilenart = 1;
        d.setCurrentY(d.CurrentY() + 2.5);
        betrag(4, R.MehrarbeitFrei);
        betrag(5, R.UeberstundenFrei);
        betrag(6, R.Zeile100[3] + R.Zeile100[2] + R.Zeile100[4]);
        betrag(7, R.SteuerfreieZuschlaege + R.Zeile500[1]);
        betrag(8, R.Auslandstaetigkeit + R.Paragraph3 + R.Zeile300[5]);
        betrag(9, R.Zeile100[5]);
        betrag(11, R.FreiwilligeAbfindungenBenutzt + R.SechstelNormaleSZBenutzt + R.zusSechstelBenutzt + R.Abfertigung);
        betrag(12, R.LohnsteuerAbfertigung + R.LohnsteuerNormaleSZ + R.LohnsteuerDiensterfindung +
                       R.LohnsteuerAbfindungen);
        betrag(13, R.BemessungSVSZ);
        betrag(14, R.SVSZ);
        betrag(15, R.BRU);
        betrag(16, R.EinbehaltBetrag[2] + R.EinbehaltBetrag[1] + R.EinbehaltBetrag[3] + R.EinbehaltBetrag[4] +
                       R.EinbehaltBetrag[5] + R.Krankenscheingebuehren + R.Ecard);
        // From here the first argument of betrag is a payment number, not a column.
        m_zeilenart = 3;
        for (int art = 1; art <= 11; ++art)
            betrag(art, sonderzahlung(R, art));

        m_zeilenart = 2;
        // Counted from wherever the special payments left Y, so three of them push the third line
        // down by 6 mm.
        d.setCurrentY(d.CurrentY() + 2.5);
        betrag(4, R.MehrarbeitTZPflichtig);
        const double mv = k.mitarbeitervorsorge[size_t(m)];
        // Base and contribution stand side by side; the contribution is worked out here from the
        // rate in percent. At a rate of 2, a base of 1500 gives 30.00.
        if (mv != 0) {
            betrag(13, mv);
            betrag(14, basLohn::Runden(mv * gBeitragssatz[405] / 100));
        }
        if (R.BemessungDB != 0) {
            betrag(15, R.BemessungDB);
            betrag(16, basLohn::Runden(R.BemessungDB * gDBSatz / 100));
        }
        if (R.BemessungDZ != 0) {
            betrag(11, R.BemessungDZ);
            const int land = k.bundeslandDZ[size_t(m)];
            // A state number outside the table gives the rate 0: the base is still printed, the
            // contribution stays blank.
            const double satz = land >= 0 && size_t(land) < gDZSatz.size() ? gDZSatz[size_t(land)] : 0;
            betrag(12, basLohn::Runden(R.BemessungDZ * satz / 100));
        }
        d.setFontBold(false);
    }

    // Closes the table with its three sum lines, then lists the totals that have no column of
    // their own. It reads what the month blocks have added up, so it can only run after them.
    void summen()
    {
        platz(9);
        // Cleared only after the room check, because a sheet started there still belongs to the
        // table.
        m_inTabelle = false;
        const double T = d.CurrentY() + 2.5;
        text(QStringLiteral("Su."), 18, T);
        for (int c = 3; c <= 17; ++c) {
            const double s = m_summe[0][size_t(c)];
            if (s == 0)
                continue;
            // Gross and net stand lower here too, as in the month blocks.
            const bool fett = c == 10 || c == 17;
            d.setFontBold(fett);
            text(basLohn::BetragFormatieren(s), kSpalteX[size_t(c)], fett ? T + 1 : T, true);
        }
        d.setFontBold(false);
        text(basLohn::BetragFormatieren(m_szGesamt), 52, T + 3, true);
        // The second and third line types have their sums 3 and 6 mm below the first, so a column
        // reads in the same order as in a month.
        for (int z = 1; z <= 2; ++z)
            for (int c = 3; c <= 17; ++c)
                if (m_summe[size_t(z)][size_t(c)] != 0)
                    text(basLohn::BetragFormatieren(m_summe[size_t(z)][size_t(c)]), kSpalteX[size_t(c)], T + 3 * z,
                         true);
        d.PLine(18, T + 9, 283, T + 9);
        spaltenlinien(T + 9);

        d.setCurrentY(T + 12);
        // abschnitt passes a function to this lambda, which calls it once per item; placing and
        // line breaks stay in one spot for both lists.
        abschnitt(QStringLiteral("Summen nach Lohnarten:"), [&](auto posten) {
            if (m_nachzahlung != 0)
                posten(QStringLiteral("Nachzlg./Vergleichss.: ") + basLohn::BetragFormatieren(m_nachzahlung));
            for (int i = 1; i <= 59; ++i)
                if (k.lohnartSumme[size_t(i)] != 0)
                    posten(QStringLiteral("%1 ").arg(i, 2, 10, QLatin1Char('0')) + gLohnartBezeichnung[size_t(i)] +
                           QStringLiteral(": ") + basLohn::BetragFormatieren(k.lohnartSumme[size_t(i)]));
        });
        d.setCurrentY(d.CurrentY() + 3);
        abschnitt(QStringLiteral("Summen Sonderzahlungen:"), [&](auto posten) {
            for (int i = 1; i <= 11; ++i)
                if (m_szSumme[size_t(i)] != 0)
                    posten(QString::fromUtf8(kKuerzel[i]) + QStringLiteral(": ") +
                           basLohn::BetragFormatieren(m_szSumme[size_t(i)]));
        });
        d.setCurrentY(d.CurrentY() + 3);
        platz(3);
        d.setFontBold(true);
        const double y = d.CurrentY();
        text(QString::fromUtf8("Summen §3:"), 19, y);
        d.setFontBold(false);
        static const char* const p3[] = {"Auslandstätigkeit: ", "Auslandstätigkeit über 1 Monat: ", "§3/15a: ", "§3: ",
                                         "SZ-Auslandstätigkeit: "};
        QString t;
        // The index runs parallel to wage types 301 to 305. Only sums above 0 appear.
        for (size_t i = 0; i < 5; ++i)
            if (k.summeLohnart301[i] > 0)
                t += QString::fromUtf8(p3[i]) + basLohn::BetragFormatieren(k.summeLohnart301[i]) + QStringLiteral(", ");
        if (!t.isEmpty())
            text(t, 63, y);
        d.setCurrentY(y);
        if (k.alvRueckverrechnung > 0) {
            d.setCurrentY(y + 3);
            platz(3);
            d.setFontBold(true);
            text(QString::fromUtf8("ALV-Rückverrechnung:"), 19, d.CurrentY());
            d.setFontBold(false);
            text(basLohn::BetragFormatieren(k.alvRueckverrechnung), 63, d.CurrentY());
        }
    }

    // Prints a bold title and lays out the items behind it as running text, separated by commas.
    // `fuellen` receives the function that places one item and calls it as often as it has items;
    // with none, the title stands alone.
    template <class F>
    void abschnitt(const QString& titel, F fuellen)
    {
        platz(3);
        d.setFontBold(true);
        double y = d.CurrentY();
        text(titel, 19, y);
        d.setFontBold(false);
        double x = 63;
        bool erster = true;
        fuellen([&](const QString& posten) {
            // Checked before an item is placed, so an item that starts at 240 still goes on the
            // same line. The next one begins 4 mm lower at 21.
            if (x > 240) {
                y += 4;
                x = 21;
                d.setCurrentY(y);
                platz(3);
                // platz may have started a new sheet, so the line's height has to be read back
                // from the control.
                y = d.CurrentY();
            }
            QString s = posten;
            // No comma before the first item, nor at the start of a continued line, where x is
            // exactly 21.
            if (x > 21 && !erster)
                s = QStringLiteral(", ") + s;
            text(s, x, y);
            x += d.TextWidth(s);
            erster = false;
        });
        // Leaves Y on the last line printed, from which summen places the next section.
        d.setCurrentY(y);
    }

    OrvDrucker& d;
    const Konto& k;
    int von, bis;
    // By line type 0 to 2 and column number; special payments are kept apart in m_szSumme and
    // m_szGesamt.
    std::array<std::array<double, 18>, 3> m_summe{};
    std::array<double, 12> m_szSumme{};
    double m_szGesamt = 0, m_nachzahlung = 0;
    // Which line of the month block betrag is serving: 0, 1 and 2 are the table lines, 3 the
    // special payments.
    int m_zeilenart = 0;
    bool m_ersteSonderzahlung = false;
    bool m_inTabelle = true;
};

} // namespace

void Zeichnen(OrvDrucker& dru, const Konto& k, int von, int bis)
{
    LohnkontenDatei::MonateBereinigen(von, bis);
    // The months index the account's arrays, so they must lie within 1 to 12. MonateBereinigen
    // alone does not ensure that: 13 to 5 becomes 13 to 12, and only the clamp makes it 12 to 12.
    von = std::clamp(von, 1, 12);
    bis = std::clamp(bis, 1, 12);
    // The month lines read CurrentY() again for each amount, so printing a text must not move it
    // on.
    dru.setAutoLinefeed(false);
    Seite(dru, k, von, bis).zeichnen();
}

bool Drucken(OrvDrucker& dru, const Konto& k, int von, int bis)
{
    uint8_t zoom = 0;
    // "Lohnkonto 7 Gruber Maria 2010": the account's head names the employee with his number.
    dru.setDruckTitel(QStringLiteral("Lohnkonto %1 %2").arg(k.kopf.name.simplified()).arg(k.jahr));
    // If no job starts, nothing is drawn and there is none to end. Otherwise the result is
    // whatever Ende reports.
    if (!basDrucker::DruckBeginnen(dru, false, 1, 0, zoom))
        return false;
    Zeichnen(dru, k, von, bis);
    return dru.Ende();
}

} // namespace Lohnkontendruck
