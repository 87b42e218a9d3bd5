/*
 * Turns a year's payroll account rows into fixed-width wage slip records and joins them into one
 * batch text. StapelErstellen drives it: SaetzeErstellen reads the chosen employees' rows,
 * SummenBilden adds them up, KennzahlenBerechnen derives the reported figures, and Satz01 and
 * Satz02 write them over a common part from satzBeginnen; Stapel then puts the employer's header
 * in front. One table of amount columns feeds both the SELECT list and the row reader, so the two
 * keep the same order. The personal data come from global variables, which must be unpacked for an
 * employee before PersonEintragen copies them.
 */
#include "yearend/Jahreslohnzettel.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "yearend/Jahresmerkmale.h"

#include <cmath>
#include <map>

namespace Jahreslohnzettel {

namespace {

// Pairs a database column with the Kontozeile member it fills. Spaltenliste and zeileAb both walk
// the table below in order, so a new amount column needs just one more entry there, and reordering
// entries does no harm.
struct Betragsspalte {
    const char* name;
    double Kontozeile::*feld;
};

// After the five leading columns (ID, Monat, Beschäftigungsart, Einstellungen, SVGruppe).
const Betragsspalte kBetraege[] = {
    {"SVLfd", &Kontozeile::SVLfd},
    {"SVAusKündigungsentschädigung", &Kontozeile::SVAusKuendigungsentschaedigung},
    {"Freibetrag", &Kontozeile::Freibetrag},
    {"SechstelNormaleSZBenutzt", &Kontozeile::SechstelNormaleSZBenutzt},
    {"LohnsteuerLfd", &Kontozeile::LohnsteuerLfd},
    {"LohnsteuerAufrollung", &Kontozeile::LohnsteuerAufrollung},
    {"LohnsteuerNormaleSZ", &Kontozeile::LohnsteuerNormaleSZ},
    {"LohnsteuerAbfindungen", &Kontozeile::LohnsteuerAbfindungen},
    {"LohnsteuerDiensterfindung", &Kontozeile::LohnsteuerDiensterfindung},
    {"LohnsteuerAbfertigung", &Kontozeile::LohnsteuerAbfertigung},
    {"SVSZ", &Kontozeile::SVSZ},
    {"SVausFreiemFünftel", &Kontozeile::SVAusFreiemFuenftel},
    {"SachbezugLohnsteuerpflichtig", &Kontozeile::SachbezugLohnsteuerpflichtig},
    {"Paragraph3", &Kontozeile::Paragraph3},
    {"Paragraph26", &Kontozeile::Paragraph26},
    {"FreiesFünftel", &Kontozeile::FreiesFuenftel},
    {"Landarbeiterfreibetrag", &Kontozeile::Landarbeiterfreibetrag},
    {"BemessungLohnsteuerLfd", &Kontozeile::BemessungLohnsteuerLfd},
    {"SVAuslandstätigkeit", &Kontozeile::SVAuslandstaetigkeit},
    {"zuLohnFreiwilligeAbfindungen", &Kontozeile::zuLohnFreiwilligeAbfindungen},
    {"Auslandstätigkeit", &Kontozeile::Auslandstaetigkeit},
    {"SZAuslandstätigkeit", &Kontozeile::SZAuslandstaetigkeit},
    {"SVSZAuslandstätigkeit", &Kontozeile::SVSZAuslandstaetigkeit},
    {"SVMindertBemessungLohnsteuerlfd", &Kontozeile::SVMindertBemessungLohnsteuerLfd},
    {"SVAusPrämienUndUA", &Kontozeile::SVAusPraemienUndUA},
    {"BruttoLfd", &Kontozeile::BruttoLfd},
    {"BruttoSZ", &Kontozeile::BruttoSZ},
    {"freiwilligeAbfindung", &Kontozeile::freiwilligeAbfindung},
    {"Abfertigung", &Kontozeile::Abfertigung},
    {"Diensterfindung", &Kontozeile::Diensterfindung},
    {"ÜberstundenFrei", &Kontozeile::UeberstundenFrei},
    {"MehrarbeitFrei", &Kontozeile::MehrarbeitFrei},
    {"Mitarbeitervorsorgebeitrag", &Kontozeile::Mitarbeitervorsorgebeitrag},
    {"SteuerfreieZuschläge", &Kontozeile::SteuerfreieZuschlaege},
    {"zuLohnNormaleSZ", &Kontozeile::zuLohnNormaleSZ},
    {"zuLohnZusSechstel", &Kontozeile::zuLohnZusSechstel},
    {"BemessungSVSZ", &Kontozeile::BemessungSVSZ},
    {"Pendlerfreibetrag", &Kontozeile::Pendlerfreibetrag},
    {"PendlerfreibetragAufrollung", &Kontozeile::PendlerfreibetragAufrollung},
    {"Freibetragsbescheid", &Kontozeile::Freibetragsbescheid},
    {"FreibetragsbescheidAufrollung", &Kontozeile::FreibetragsbescheidAufrollung},
    {"Ecard", &Kontozeile::Ecard},
    {"SVLohnausgleich", &Kontozeile::SVLohnausgleich},
    {"Gewerkschaft", &Kontozeile::Gewerkschaft},
    {"VomDGÜbernommeneSVBeiträge", &Kontozeile::VomDGUebernommeneSVBeitraege},
};

// The record being written: Mid$-assignment semantics, a value replaces only its own characters
// within the field's length.
class Satz {
public:
    // The length is fixed here and no method changes it, so a finished record has exactly this
    // many characters. Whatever is not written stays blank.
    explicit Satz(int laenge) : m_text(laenge, u' ') {}
    // Positions count from 1: schreiben(104, 4, "3112") fills the string indexes 103 to 106. A
    // longer value is cut at the field's length, a shorter one leaves the rest of the field as it
    // was, and characters beyond the record's end are dropped.
    void schreiben(int position, int laenge, const QString& wert)
    {
        const int n = std::min<int>(laenge, int(wert.size()));
        for (int i = 0; i < n && position - 1 + i < m_text.size(); ++i)
            m_text[position - 1 + i] = wert[i];
    }
    // Padded to the field's width first, so that a short text also replaces what stood in the rest
    // of the field.
    void text(int position, int laenge, const QString& wert)
    {
        schreiben(position, laenge, basSubAllg::TextLinksbuendig(wert, int16_t(laenge)));
    }
    void nullen(int position, int laenge) { schreiben(position, laenge, QString(laenge, u'0')); }
    void zahl(int position, int laenge, qint64 wert)
    {
        schreiben(position, laenge, basSubAllg::TextMitNullen(QString::number(wert), int16_t(laenge)));
    }
    const QString& ergebnis() const { return m_text; }

private:
    QString m_text;
};

// Presets the numeric fields with zeros, so that a field nobody fills later reads as zero and not
// as blanks. It has to run before any other write, because it would wipe values already entered.
void nullfelderSetzen(Satz& s)
{
    // Pairs of position and length.
    const int felder[][2] = {{15, 2},  {24, 7},  {32, 8},  {40, 6},  {76, 2},   {100, 4},  {104, 4},  {108, 4},
                             {112, 1}, {113, 10}, {265, 10}, {508, 10}, {519, 10}, {530, 10}, {541, 10}, {551, 2},
                             {553, 2}, {556, 10}, {567, 10}, {578, 10}, {589, 10}, {600, 10}, {611, 8},  {619, 2},
                             {621, 7}, {628, 7},  {638, 10}, {686, 2},  {701, 10}};
    for (const auto& f : felder)
        s.nullen(f[0], f[1]);
    // Twenty amount fields of 11 characters side by side, starting at 276, 287 and so on up to
    // 485. The first character of each is the sign and stays blank; the ten digits behind it
    // become zeros, for example 277 to 286.
    for (int p = 276; p <= 485; p += 11)
        s.nullen(p + 1, 10);
}

// Writes sign and ten digits, so 1234.56 at position 276 becomes "+0000123456" in 276 to 286. A
// cancelled record gets no amounts and keeps the preset zeros.
void betrag(Satz& s, const Satzangaben& a, int position, double wert)
{
    if (a.storno)
        return;
    // A blank sign means zero, which nullfelderSetzen has already entered.
    const QString feld = Betragsfeld(wert);
    if (feld.at(0) != u' ')
        s.schreiben(position, 11, feld);
}

QString zweistellig(int n)
{
    return basSubAllg::TextMitNullen(QString::number(n), 2);
}

// Fills everything the two record types share; the type itself, the amounts and the correction
// mark are added by Satz01 and Satz02. ausland affects nothing but the reference.
Satz satzBeginnen(const Satzangaben& a, bool ausland)
{
    Satz s(kSatzlaenge);
    nullfelderSetzen(s);
    s.schreiben(1, 1, QStringLiteral("L"));
    // Office and number are written as a pair or not at all.
    if (a.dvSteuernummer > 0) {
        s.zahl(15, 2, a.dvFinanzamt);
        s.zahl(17, 7, a.dvSteuernummer);
    }
    if (a.dvDVRNummer > 0)
        s.zahl(24, 7, a.dvDVRNummer);
    // Year (4), insurance number (10) and employee number (4) make 18 characters, with the "A" 19,
    // which fits the field of 20. The "A" keeps the two records of one employee apart, whose
    // references would otherwise be equal.
    QString referenz = QString::number(a.jahr) + a.versicherungsnummer + basSubAllg::TextMitNullen(QString::number(a.dnNummer), 4);
    if (ausland)
        referenz += QLatin1Char('A');
    s.text(46, 20, referenz);
    // The first month with pay, not the plain start date; the monthly marks further down start
    // from it too.
    const QDate beginn = Zahlungsbeginn(a);
    // Day and month without a separator: 15 March becomes "1503". An unknown start gives "0000",
    // whereas a missing end counts as 31 December.
    s.schreiben(100, 4, zweistellig(beginn.isValid() ? beginn.day() : 0) + zweistellig(beginn.isValid() ? beginn.month() : 0));
    s.schreiben(104, 4, a.ende.isValid() ? zweistellig(a.ende.day()) + zweistellig(a.ende.month()) : QStringLiteral("3112"));
    s.zahl(108, 4, a.jahr);
    // Later conditions override earlier ones, so their order matters: an apprentice with
    // Beschaeftigungsart 22 ends up with 6, not 1.
    int stellung = 3;
    if (a.svGruppeArt < 100 && a.dnBeschaeftigungsart != 5)
        stellung = 2;
    if (a.lehrling)
        stellung = 1;
    if (a.beschaeftigungsart == 22)
        stellung = 6;
    s.schreiben(112, 1, QString::number(stellung));
    s.schreiben(113, 10, a.versicherungsnummer);
    s.text(123, 37, a.zunameVorname);
    s.text(160, 20, a.titel);
    s.text(217, 3, a.land);
    s.text(180, 37, a.strasse);
    s.text(220, 10, a.plz);
    s.text(230, 30, a.ort);
    // Two neighbouring positions per question, of which exactly one gets the "J": 261 or 260 here,
    // 263 or 262 for part time.
    s.schreiben(a.herr ? 261 : 260, 1, QStringLiteral("J"));
    s.schreiben(a.teilzeit ? 263 : 262, 1, QStringLiteral("J"));
    if (a.alleinverdiener > 0) {
        // With a partner number the mark goes to 264, without one to 275. The number itself is
        // entered just when it has its full 10 characters; otherwise the preset zeros remain.
        s.schreiben(a.partnerVersNr.isEmpty() ? 275 : 264, 1, QStringLiteral("J"));
        if (a.partnerVersNr.size() == 10)
            s.schreiben(265, 10, a.partnerVersNr);
        if (a.anzahlKinder > 0)
            s.zahl(686, 2, a.anzahlKinder);
    }
    s.zahl(619, 2, a.finanzamt);
    s.zahl(621, 7, a.steuernummer);
    // One character per month, "J" from the start month to December. A start in April gives three
    // blanks and nine "J"; without a valid start all twelve stay blank.
    QString beihilfe(12, u' ');
    if (a.familienbeihilfe && beginn.isValid())
        for (int m = beginn.month(); m <= 12; ++m)
            beihilfe[m - 1] = u'J';
    s.schreiben(688, 12, beihilfe);
    if (!a.storno && (a.monatOhneAbrechnung || a.unterbrochen))
        s.schreiben(635, 1, QStringLiteral("J"));
    return s;
}

} // namespace

// The column order is a contract with zeileAb, which reads by index: five fixed columns, then the
// amounts in table order.
QString Spaltenliste()
{
    QString t = QString::fromUtf8("\"ID\", \"Monat\", \"Beschäftigungsart\", \"Einstellungen\", \"SVGruppe\"");
    for (const auto& b : kBetraege)
        t += QStringLiteral(", \"") + QString::fromUtf8(b.name) + QLatin1Char('"');
    return t;
}

namespace {
// erste is the index of the "ID" column, so the same reader serves SELECT lists with and without
// columns in front.
Kontozeile zeileAb(const Abfrage& a, int erste)
{
    Kontozeile z;
    z.id = a.wert(erste).toInt();
    z.monat = a.wert(erste + 1).toInt();
    z.beschaeftigungsart = a.wert(erste + 2).toInt();
    z.einstellungen = a.wert(erste + 3).toString();
    z.svGruppe = a.wert(erste + 4).toInt();
    // The amounts start right behind the five fixed columns and are read through the member
    // pointers.
    int i = erste + 5;
    for (const auto& b : kBetraege)
        z.*(b.feld) = a.wert(i++).toDouble();
    return z;
}
} // namespace

Kontozeile ZeileLesen(const Abfrage& a)
{
    return zeileAb(a, 0);
}

// Puts four more columns in front of the common list; ZeileMitDienstnehmerLesen depends on exactly
// these four in this order.
QString Spaltenliste(bool mitDienstnehmer)
{
    if (!mitDienstnehmer)
        return Spaltenliste();
    return QString::fromUtf8("\"DNNummer\", \"BeschäftigungNummer\", \"SVTage\", \"Aufrollung\", ") + Spaltenliste();
}

Kontozeile ZeileMitDienstnehmerLesen(const Abfrage& a)
{
    // Offset 4 skips the leading columns, which are then read by their own indexes 0 to 3.
    Kontozeile z = zeileAb(a, 4);
    z.dnNummer = a.wert(0).toInt();
    z.beschaeftigungNummer = a.wert(1).toInt();
    z.svTage = a.wert(2).toInt();
    z.aufrollung = a.wert(3).toString();
    return z;
}

// Adds up all rows given; choosing months and employments is the caller's job. The three
// descriptive fields at the end are not sums but come from the latest row.
Summen SummenBilden(const std::vector<Kontozeile>& zeilen)
{
    Summen s;
    const Kontozeile* letzte = nullptr;
    for (const Kontozeile& z : zeilen) {
        // Stays false from the first row on, so leer tells "no rows" from "rows that add up to
        // zero".
        s.leer = false;
        // Highest month, and within a month the highest ID, so the result does not depend on the
        // order of the rows.
        if (!letzte || z.monat > letzte->monat || (z.monat == letzte->monat && z.id > letzte->id))
            letzte = &z;
        // This part is moved from SVSZ to SVLfd: added here, taken off in sSVSZ below. With SVLfd
        // 100, SVSZ 50 and a share of 20 the sums are 120 and 30, still 150 together.
        s.sSVLfd += z.SVLfd + z.SVAusKuendigungsentschaedigung;
        s.sFreibetrag += z.Freibetrag;
        s.sBezuegeGem67 += z.SechstelNormaleSZBenutzt;
        s.sLohnsteuerLfd += z.LohnsteuerLfd - z.LohnsteuerAufrollung + z.LohnsteuerNormaleSZ;
        s.sLohnsteuerAbfindungen += z.LohnsteuerAbfindungen;
        s.sLohnsteuerDiensterfindung += z.LohnsteuerDiensterfindung;
        s.sLohnsteuerAbfertigung += z.LohnsteuerAbfertigung;
        s.sSVSZ += z.SVSZ - z.SVAusKuendigungsentschaedigung;
        s.sSVAusFreiemFuenftel += z.SVAusFreiemFuenftel;
        s.sSachbezugLohnsteuerpflichtig += z.SachbezugLohnsteuerpflichtig;
        s.sParagraph3 += z.Paragraph3;
        s.sParagraph26 += z.Paragraph26;
        s.sFreiesFuenftel += z.FreiesFuenftel;
        s.sLandarbeiterfreibetrag += z.Landarbeiterfreibetrag;
        s.sBemessungLohnsteuerLfd += z.BemessungLohnsteuerLfd;
        s.sSVAuslandstaetigkeit += z.SVAuslandstaetigkeit;
        s.zuLohnFreiwilligeAbfindungen += z.zuLohnFreiwilligeAbfindungen;
        // Kept net of its SV share, which has its own sum; the same holds for the SZ line below.
        // KennzahlenBerechnen therefore has to add or subtract both parts whenever it needs the
        // gross amount.
        s.sAuslandstaetigkeit += z.Auslandstaetigkeit - z.SVAuslandstaetigkeit;
        s.sSZAuslandstaetigkeit += z.SZAuslandstaetigkeit - z.SVSZAuslandstaetigkeit;
        s.sSVSZAuslandstaetigkeit += z.SVSZAuslandstaetigkeit;
        s.sSVMindertBemessungLohnsteuerLfd += z.SVMindertBemessungLohnsteuerLfd - z.SVAusPraemienUndUA;
        s.sBruttoLfd += z.BruttoLfd;
        s.sBruttoSZ += z.BruttoSZ;
        s.sSummeSonstigeSZ += z.freiwilligeAbfindung + z.Abfertigung + z.Diensterfindung;
        s.sUeberstundenFrei += z.UeberstundenFrei + z.MehrarbeitFrei;
        s.Mitarbeitervorsorgebeitrag += z.Mitarbeitervorsorgebeitrag;
        s.sSteuerfreieZuschlaege += z.SteuerfreieZuschlaege;
        s.sSZzuLohn += z.zuLohnNormaleSZ + z.zuLohnFreiwilligeAbfindungen + z.zuLohnZusSechstel;
        s.sBemessungSVSZ += z.BemessungSVSZ;
        s.sPendlerfreibetrag += z.Pendlerfreibetrag + z.PendlerfreibetragAufrollung;
        s.sFreibetragsbescheid += z.Freibetragsbescheid + z.FreibetragsbescheidAufrollung;
        s.sEcard += z.Ecard;
        s.sSVLohnausgleich += z.SVLohnausgleich;
        s.sGewerkschaft += z.Gewerkschaft;
        s.sVomDGUebernommeneSVBeitraege += z.VomDGUebernommeneSVBeitraege;
    }
    // Without rows the fields keep their defaults.
    if (letzte) {
        s.Beschaeftigungsart = letzte->beschaeftigungsart;
        s.Einstellungen = letzte->einstellungen;
        s.SVGruppe = letzte->svGruppe;
    }
    return s;
}

// Adds the corrections of one row to k without resetting it, so calling it month after month
// accumulates. Each entry ends with "#" and its fields are separated by "+"; index 3 holds the
// Pendler amount and index 4 the Freibetrag amount, both converted by CentInBetrag. In
// "a+b+c+1500+200#" these are 1500 and 200.
void AufrollungAuswerten(const QString& aufrollung, Korrekturen& k)
{
    // A text this short is ignored altogether.
    if (aufrollung.size() <= 5)
        return;
    const QStringList eintraege = aufrollung.split(QLatin1Char('#'));
    // the part behind the last "#" is no entry
    for (int i = 0; i + 1 < eintraege.size(); ++i) {
        const QStringList felder = eintraege[i].split(QLatin1Char('+'));
        // Entries may be shorter; a field that is absent adds nothing.
        if (felder.size() > 3)
            k.pendler += basLohn::CentInBetrag(felder[3]);
        if (felder.size() > 4)
            k.freibetrag += basLohn::CentInBetrag(felder[4]);
    }
}

// Derives the figures from the sums alone, without reading any data. Several are totals of others,
// so a change to one formula usually needs its counterpart changed as well.
Kennzahlen KennzahlenBerechnen(const Summen& s, const Korrekturen& k, double kirchenbeitrag)
{
    using basLohn::Runden;
    Kennzahlen z;
    // Foreign earnings belong in the 02 record and are taken out here. As those sums are net of
    // SV, four terms are needed to remove the gross amount.
    z.kz210 = s.sBruttoLfd + s.sBruttoSZ + s.sSachbezugLohnsteuerpflichtig - s.sParagraph26 - s.sAuslandstaetigkeit
              - s.sSVAuslandstaetigkeit - s.sSZAuslandstaetigkeit - s.sSVSZAuslandstaetigkeit + s.sSVLohnausgleich
              + s.sVomDGUebernommeneSVBeitraege;
    z.kz215 = s.sSteuerfreieZuschlaege + s.sUeberstundenFrei;
    z.kz220 = s.sBezuegeGem67 + s.sSVSZ + s.sFreibetrag - s.sSVSZAuslandstaetigkeit - s.sSVMindertBemessungLohnsteuerLfd;
    // Equals kz225 + kz226 + kz230: the terms sSVMindertBemessungLohnsteuerLfd and
    // sSVAusFreiemFuenftel, which those three shift among themselves, cancel out. Keep this
    // balance when touching any of the four.
    z.svGesamt = s.sSVLfd + s.sSVSZ + s.sSVLohnausgleich - s.sSVAuslandstaetigkeit - s.sSVSZAuslandstaetigkeit + s.sEcard
                 + s.sVomDGUebernommeneSVBeitraege;
    z.kz225 = s.sSVSZ - s.sSVSZAuslandstaetigkeit - s.sSVMindertBemessungLohnsteuerLfd;
    z.kz226 = s.sSVAusFreiemFuenftel;
    z.kz230 = s.sSVLfd - s.sSVAuslandstaetigkeit + s.sSVMindertBemessungLohnsteuerLfd - s.sSVAusFreiemFuenftel
              + s.sSVLohnausgleich + s.sEcard + s.sVomDGUebernommeneSVBeitraege;
    z.kz240 = s.sLandarbeiterfreibetrag;
    z.pendlerpauschale = s.sPendlerfreibetrag + k.pendler;
    z.freiwilligeBeitraege = s.sGewerkschaft;
    z.steuerfrei67 = s.sSummeSonstigeSZ + s.sFreiesFuenftel + s.sSVAusFreiemFuenftel - s.zuLohnFreiwilligeAbfindungen;
    z.sonstigeSteuerfrei = s.sParagraph3;
    // The same total as pendlerpauschale + freiwilligeBeitraege + steuerfrei67 +
    // sonstigeSteuerfrei, written out from the sums.
    z.kz243 = s.sPendlerfreibetrag + k.pendler + s.sGewerkschaft + s.sSummeSonstigeSZ + s.sParagraph3 + s.sFreiesFuenftel
              + s.sSVAusFreiemFuenftel - s.zuLohnFreiwilligeAbfindungen;
    // Works with the rounded figures rather than rounding the final difference. With kz210 30000,
    // kz215 500, kz220 4000, kz230 5000, no Landarbeiterfreibetrag and kz243 700 the result is
    // 19800.
    z.kz245 = Runden(z.kz210) - z.kz215 - Runden(z.kz220) - Runden(z.kz230) - s.sLandarbeiterfreibetrag - Runden(z.kz243);
    // Splits exactly into lohnsteuerFesteSaetze and kz260 below.
    z.lohnsteuerGesamt = s.sLohnsteuerLfd + s.sLohnsteuerAbfindungen + s.sLohnsteuerDiensterfindung + s.sLohnsteuerAbfertigung;
    z.lohnsteuerFesteSaetze = s.sLohnsteuerAbfindungen + s.sLohnsteuerDiensterfindung + s.sLohnsteuerAbfertigung;
    z.kz260 = s.sLohnsteuerLfd;
    z.tarifSonstigeBezuege = s.sSZzuLohn;
    z.freibetrag63 = s.sFreibetragsbescheid + k.freibetrag;
    z.kirchenbeitraege = kirchenbeitrag;
    z.steuerfrei26 = s.sParagraph26;
    // Gross again, so auslandBrutto is auslandBezuege plus auslandSV.
    z.auslandBrutto = s.sAuslandstaetigkeit + s.sSVAuslandstaetigkeit + s.sSZAuslandstaetigkeit + s.sSVSZAuslandstaetigkeit;
    z.auslandSV = s.sSVAuslandstaetigkeit + s.sSVSZAuslandstaetigkeit;
    z.auslandBezuege = s.sAuslandstaetigkeit + s.sSZAuslandstaetigkeit;
    return z;
}

// Sign plus ten digits in cents: -12.50 becomes "-0000001250".
QString Betragsfeld(double betrag)
{
    const qint64 cent = std::llround(betrag * 100.0);
    // Tested after rounding to cents, so a leftover such as 0.004 from adding doubles also yields
    // the blank sign that betrag takes as zero.
    if (cent == 0)
        return QStringLiteral(" 0000000000");
    // The digits are taken from the absolute value, so that no minus sign ends up among the
    // leading zeros.
    const QString ziffern = basSubAllg::TextMitNullen(QString::number(cent < 0 ? -cent : cent), 10);
    return (cent < 0 ? QStringLiteral("-") : QStringLiteral("+")) + ziffern;
}

// Copies the personal data from gDNAllgemein, gPartnerVersNr and gAnzahlKinder. These hold
// whichever employee was unpacked last, so DNDatenEntpacken(n) must have run for the same n, as
// SaetzeErstellen does.
void PersonEintragen(Satzangaben& a, int n)
{
    const QStringList allgemein = gDNAllgemein.split(QLatin1Char('#'));
    // A part that does not exist gives an empty string instead of an index error.
    auto teil = [&](int i) { return i < allgemein.size() ? allgemein[i] : QString(); };
    a.dnNummer = n;
    a.versicherungsnummer = teil(5);
    a.zunameVorname = basStammdaten::ZunameVorname(n);
    a.titel = teil(7);
    a.strasse = teil(4);
    a.land = teil(23);
    a.plz = teil(2);
    a.ort = teil(3);
    a.herr = teil(8) == QStringLiteral("Herr");
    a.teilzeit = teil(0).mid(41, 1) == QStringLiteral("1");
    a.partnerVersNr = gPartnerVersNr;
    a.anzahlKinder = gAnzahlKinder;
}

// Moves the start date past leading months marked 1. With a start on 1 February and marks for
// January to March, January leaves it alone, February moves it to 1 March and March to 1 April;
// April has no mark and ends the loop. The marks are followed from January on, and a start in
// another year is not moved.
QDate Zahlungsbeginn(const Satzangaben& a)
{
    QDate beginn = a.beginn;
    if (!beginn.isValid())
        return beginn;
    for (int m = 1; m <= 12 && a.monatsmarken[size_t(m)] == 1; ++m)
        if (m >= beginn.month() && beginn.year() == a.jahr)
            beginn = QDate(a.jahr, m, 1).addMonths(1);
    return beginn;
}

// Builds the domestic record. The positions are those of the sign; betrag skips zero amounts and,
// for a cancellation, all of them.
QString Satz01(const Satzangaben& a, const Kennzahlen& k)
{
    Satz s = satzBeginnen(a, false);
    s.schreiben(76, 2, QStringLiteral("01"));
    const std::pair<int, double> felder[] = {
        {276, k.kz210}, {287, k.kz215}, {298, k.kz220}, {309, k.svGesamt}, {320, k.kz225}, {331, k.kz226},
        {342, k.kz230}, {353, k.kz240}, {375, k.pendlerpauschale}, {386, k.freiwilligeBeitraege},
        {397, k.steuerfrei67}, {408, k.sonstigeSteuerfrei}, {419, k.kz243}, {430, k.kz245},
        {441, k.lohnsteuerGesamt}, {452, k.lohnsteuerFesteSaetze}, {463, k.kz260}, {474, k.tarifSonstigeBezuege},
        {507, k.freibetrag63}, {518, k.kirchenbeitraege}, {566, k.steuerfrei26}};
    for (const auto& [pos, wert] : felder)
        betrag(s, a, pos, wert);
    // A cancellation carries the "K" too and differs from a correction by its empty amounts.
    if (a.storno || a.korrektur)
        s.schreiben(636, 1, QStringLiteral("K"));
    return s.ergebnis();
}

QString Satz02(const Satzangaben& a, const Kennzahlen& k)
{
    Satz s = satzBeginnen(a, true);
    s.schreiben(76, 2, QStringLiteral("02"));
    // Two amounts appear twice, since here they are both a total and its single part: auslandSV
    // stands where the 01 record has svGesamt and kz230, and auslandBezuege is repeated at 419,
    // the place of kz243 there.
    const std::pair<int, double> felder[] = {{276, k.auslandBrutto}, {309, k.auslandSV}, {342, k.auslandSV},
                                             {364, k.auslandBezuege}, {419, k.auslandBezuege}};
    for (const auto& [pos, wert] : felder)
        betrag(s, a, pos, wert);
    if (a.storno || a.korrektur)
        s.schreiben(636, 1, QStringLiteral("K"));
    return s.ergebnis();
}

// Every field is closed by "#", the last one included, so a reader finds ten fields by their
// position even when some are empty.
QString Arbeitgeberliste(const Kopfangaben& k)
{
    // trimmed() removes the joining blank when the second name is empty, and a blank left at the
    // end by the cut to 37 characters.
    const QString name = (k.firmenname + QLatin1Char(' ') + k.firmenname2).left(37).trimmed();
    const QStringList teile{QString::number(k.finanzamt), QString::number(k.steuernummer), name, k.strasse, k.plz,
                            k.ort, QString::number(k.jahr), QString::number(k.anzahl), k.telefon, k.fax};
    QString t;
    for (const QString& x : teile)
        t += x + QLatin1Char('#');
    return t;
}

// Padded to the length of a record, so the header takes the first record slot of a batch.
QString Stapelkopf(const Kopfangaben& k)
{
    return basSubAllg::TextLinksbuendig(Arbeitgeberliste(k), kSatzlaenge);
}

// Returns 0 when no row from 1 to 21 matches; if several match, the last one wins.
int FirmenzeileZuSteuernummer(int finanzamt, int32_t steuernummer)
{
    int firmenzeile = 0;
    for (int b = 1; b <= 21; ++b)
        if (gFinanzamtnummer[size_t(b)] == finanzamt && gSteuernummer[size_t(b)] == steuernummer)
            firmenzeile = b;
    return firmenzeile;
}

// The other way round from a batch: the record comes first, at its full length, and the employer
// list follows directly behind it without padding.
QString Austrittszeile(const Kopfangaben& k, const QString& satz)
{
    return basSubAllg::TextLinksbuendig(satz, kSatzlaenge) + Arbeitgeberliste(k);
}

// A row outside the table leaves name and address empty; the numbers passed in are set either way.
Kopfangaben KopfDerFirma(int firmenzeile, int finanzamt, int32_t steuernummer, int jahr, int anzahl)
{
    Kopfangaben k;
    k.finanzamt = finanzamt;
    k.steuernummer = steuernummer;
    k.jahr = jahr;
    k.anzahl = anzahl;
    if (firmenzeile >= 0 && firmenzeile < kFirmenzeilen) {
        const size_t f = size_t(firmenzeile);
        k.firmenname = gFirmenname[f];
        k.firmenname2 = gFirmenname2[f];
        k.strasse = gFirmaStrasse[f];
        k.plz = gFirmaPLZ[f];
        k.ort = gFirmaOrt[f];
        k.telefon = gFirmaTelefon[f];
        k.fax = gFirmaFax[f];
    }
    return k;
}

// Joins header and records without separators. Since each has the fixed length, record i (from 0)
// starts at (i + 1) * kSatzlaenge.
QString Stapel(const Kopfangaben& k, const std::vector<QString>& saetze)
{
    // Checked before anything is joined: a batch that is too large is refused as a whole, not cut
    // off.
    if (saetze.size() > size_t(kHoechstzahlSaetze))
        throw OrvMeldung(QString::fromUtf8("Ein Stapel fasst höchstens %1 Datensätze; es wären %2. Es wurde nichts vorgemerkt.")
                             .arg(kHoechstzahlSaetze)
                             .arg(saetze.size()),
                         vb::vbCritical);
    Kopfangaben kopf = k;
    // The count in the header is taken from the records really present, whatever the caller
    // entered.
    kopf.anzahl = int(saetze.size());
    QString t = Stapelkopf(kopf);
    for (const QString& s : saetze)
        t += s;
    return t;
}

// Works in two passes: first the rows of all chosen employees are read under the folder lock, then
// each employee is evaluated from memory. An employee yields no, one or two records, appended in
// the order of auftrag.dienstnehmer.
std::vector<QString> SaetzeErstellen(Datenbank& db, const Jahresmerkmale::Stand& st, const Auftrag& auftrag)
{
    std::vector<QString> saetze;
    const int jahr = st.jahr;
    // Chosen means that the employee's merkmal names the tax office (characters 24 and 25) and the
    // tax number (26 to 32) of this order. A merkmal below full length is turned down before its
    // parts are read.
    const auto gewaehlt = [&](int n) {
        const QString& m = st.merkmal(n);
        return m.size() >= Jahresmerkmale::kMerkmallaenge && int(vb::Val(m.mid(23, 2))) == auftrag.finanzamt
               && int32_t(vb::Val(m.mid(25, 7))) == auftrag.steuernummer;
    };
    // The rows of the year, tax office and tax number of each chosen employee, by the employee's
    // index: a folder of more employees than one batch takes is cut into batches of chosen
    // employees, and each batch reads only its own employees' rows, so all batches together read
    // each row once. The year's own index is kept out: it would visit every employee's rows.
    std::map<int, std::vector<Kontozeile>> jeDienstnehmer;
    {
        // Lives just for this block, so the lock covers the reading and not the calculation after
        // it.
        Ordnersperre sperre(1);
        // The plus sign before "Jahr" turns the column into an expression that an index on it no
        // longer matches. The sort order matters further down, where the last row of a month
        // decides its mark.
        Abfrage q(db, QStringLiteral("SELECT ") + Spaltenliste(true)
                          + QString::fromUtf8(" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND +\"Jahr\" = ? AND \"Finanzamt\" = ? "
                                              "AND \"Steuernummer\" = ? ORDER BY \"Monat\", \"ID\""));
        for (int n : auftrag.dienstnehmer) {
            // An employee named twice is read once; otherwise the rows would be appended again and
            // the sums doubled.
            if (!gewaehlt(n) || jeDienstnehmer.count(n))
                continue;
            std::vector<Kontozeile>& zeilen = jeDienstnehmer[n];
            q.bind({n, jahr, auftrag.finanzamt, auftrag.steuernummer}).ausfuehren();
            while (q.naechste())
                zeilen.push_back(ZeileMitDienstnehmerLesen(q));
            // Ends the result set so that the same statement can be bound for the next employee.
            q.beenden();
        }
    }
    for (int n : auftrag.dienstnehmer) {
        if (!gewaehlt(n))
            continue;
        const QString& m = st.merkmal(n);
        const std::vector<Kontozeile>& alle = jeDienstnehmer[n];
        Korrekturen korr;
        double kirchenbeitrag = 0;
        const QDate beginn = basSubAllg::ZahlAlsDatum(m.mid(15, 5));
        // Loads this employee into the global variables PersonEintragen reads below; nothing in
        // between may unpack another one.
        basStammdaten::DNDatenEntpacken(int16_t(n));
        {
            bool austrittVorDezember = false;
            double kirche = 0, fb = 0, vl = 0, vs = 0;
            basStammdaten::JahresueberschreitendeEintragungenAuswerten(int16_t(jahr), int16_t(n), austrittVorDezember,
                                                                       kirche, fb, vl, vs);
            // The church contribution counts only if the employee did not leave before December.
            // The other three values are required by the call but not used here.
            if (!austrittVorDezember)
                kirchenbeitrag = kirche;
        }

        // the employment of the last row outside the free service contracts
        const Kontozeile* letzte = nullptr;
        for (const Kontozeile& z : alle)
            if ((z.beschaeftigungsart < 12 || z.beschaeftigungsart > 15)
                && (!letzte || z.monat > letzte->monat || (z.monat == letzte->monat && z.id > letzte->id)))
                letzte = &z;
        const int nummer = letzte ? letzte->beschaeftigungNummer : 0;
        // No suitable row was found, so this employee gets no record.
        if (nummer == 0)
            continue;
        // Indexed by month 1 to 12; index 0 stays unused. The marks let Zahlungsbeginn move the
        // start past months marked 1.
        std::array<int, 13> marken{};
        for (const Kontozeile& z : alle) {
            if (z.beschaeftigungNummer != nummer)
                continue;
            // Rows come sorted by month and ID, so with several rows in one month the highest ID
            // sets the mark.
            if (z.monat >= 1 && z.monat <= 12)
                marken[size_t(z.monat)] = int(vb::Val(z.einstellungen.mid(32, 1)));
            // Corrections are taken just from the employment found above, while the sums below
            // cover all employments.
            AufrollungAuswerten(z.aufrollung, korr);
        }

        // every employment from the start month on; months taxed at a fixed rate (character 33 "1") are not summed
        const int abMonat = beginn.isValid() ? beginn.month() : 0;
        std::vector<Kontozeile> zeilen;
        for (const Kontozeile& z : alle) {
            const bool art = z.beschaeftigungsart < 12 || z.beschaeftigungsart > 15 || (z.svTage == -1 && z.beschaeftigungsart == 21);
            if (z.monat >= abMonat && art && z.einstellungen.mid(32, 1) == QStringLiteral("0"))
                zeilen.push_back(z);
        }
        const Summen s = SummenBilden(zeilen);
        // Nothing left to sum, for example when all months are marked 1: no record.
        if (s.leer)
            continue;
        const Kennzahlen k = KennzahlenBerechnen(s, korr, kirchenbeitrag);

        Satzangaben a;
        a.jahr = jahr;
        PersonEintragen(a, n);
        a.alleinverdiener = int(vb::Val(m.mid(22, 1)));
        a.beginn = beginn;
        a.monatsmarken = marken;
        // One character per month at the front of the merkmal; a single "1" among the twelve is
        // enough.
        a.monatOhneAbrechnung = m.left(12).contains(QLatin1Char('1'));
        a.unterbrochen = st.unterbrochenBei(n);
        a.svGruppe = int(vb::Val(m.mid(20, 2)));
        // The group number comes from text, so it is checked against the table before it serves as
        // an index; outside it the kind is 0.
        a.svGruppeArt = a.svGruppe >= 0 && a.svGruppe < int(gSVGruppeArt.size()) ? gSVGruppeArt[size_t(a.svGruppe)] : 0;
        a.lehrling = basKrankenkassen::IstLehrlingsgruppe(a.svGruppe);
        a.dnBeschaeftigungsart = gDNBeschaeftigungsart[size_t(n)];
        // Taken from the latest row that was summed, which can differ from the row that determined
        // nummer.
        a.beschaeftigungsart = s.Beschaeftigungsart;
        a.finanzamt = auftrag.finanzamt;
        a.steuernummer = auftrag.steuernummer;
        a.familienbeihilfe = auftrag.firmenzeile >= 0 && auftrag.firmenzeile < kFirmenzeilen
                             && gFirmenEinstellungen[size_t(auftrag.firmenzeile)].mid(11, 1) == QStringLiteral("1");
        a.korrektur = auftrag.korrektur;
        a.storno = auftrag.storno;
        a.dvFinanzamt = gDatenverarbeiterFinanzamt;
        a.dvSteuernummer = gDatenverarbeiterSteuernummer;
        a.dvDVRNummer = gDatenverarbeiterDVRNummer;

        // The domestic record needs both a tax base and a gross amount other than zero.
        if (s.sBemessungLohnsteuerLfd != 0 && k.kz210 != 0)
            saetze.push_back(Satz01(a, k));
        // Independent of the 01 record, so an employee may have just this one. The SZ part counts
        // only if it rounds to a whole unit: 0.40 alone gives no record, 0.60 does.
        if (s.sAuslandstaetigkeit != 0 || std::nearbyint(s.sSZAuslandstaetigkeit) != 0)
            saetze.push_back(Satz02(a, k));
        // The list is returned above the limit, and Stapel then refuses it; evaluating the
        // remaining employees would change nothing about that.
        if (saetze.size() > size_t(kHoechstzahlSaetze))
            break;
    }
    return saetze;
}

// Gives an empty string when there is no record at all, rather than a header with nothing behind
// it. A list that is too long leaves this function as the OrvMeldung thrown by Stapel.
QString StapelErstellen(Datenbank& db, const Jahresmerkmale::Stand& s, const Auftrag& a)
{
    const std::vector<QString> saetze = SaetzeErstellen(db, s, a);
    if (saetze.empty())
        return {};
    return Stapel(KopfDerFirma(a.firmenzeile, a.finanzamt, a.steuernummer, s.jahr, int(saetze.size())), saetze);
}

} // namespace Jahreslohnzettel
