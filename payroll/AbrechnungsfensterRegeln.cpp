/*
 * Decides which employees the pick list offers and whether a computed run may be printed and
 * stored. The list is built from the employee arrays, filtered by the run's month, firm and kind
 * of list. For the result page, the entries are checked first, then taken over and calculated
 * through AbrechnungDienste, and the figures are checked afterwards; the first failed step ends
 * the check and names the page and field to go to. The small predicates read the input texts of
 * LohnlaufZustand through Wert, so they judge what is entered at the moment of the call. Messages
 * also go through AbrechnungDienste.
 */
#include "payroll/AbrechnungsfensterRegeln.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basAbrechnungBerechnen.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>

int16_t gAbrechnungOffen = 0;

namespace {
void offenZuruecksetzen() { gAbrechnungOffen = 0; }
// The comma expression makes the registration run during static initialisation; the constant
// itself only gives the call a place to stand at namespace scope.
const bool kRegistriert = (KontextRuecksetzerRegistrieren(&offenZuruecksetzen), true);

QString U(const char* s) { return QString::fromUtf8(s); }
} // namespace

namespace AbrechnungsfensterRegeln {

// Marks 1, 2 and 4 read the same in the list; any mark not named here, 0 included, reads "Nein".
QString AbgerechnetText(uint8_t marke)
{
    static const QString ja = QStringLiteral("Ja"), sz = QStringLiteral("SZ"), nein = QStringLiteral("Nein");
    switch (marke) {
    case 1:
    case 2:
    case 4:
        return ja;
    case 3:
        return sz;
    default:
        return nein;
    }
}

namespace {

// Employee n has the character at index n - 1. A number beyond the end of the string counts as not
// marked, so the string may be shorter than the employee range.
bool merkerGesetzt(int n) { return n >= 1 && n <= gDNMerker.size() && gDNMerker.at(n - 1) > QLatin1Char('0'); }

// Group kind 1 is kept out of the salaried list and 100 out of the workers' list. Kind 2 is
// decided by the employment: 6 and 15 appear only with the workers, 5 and 14 only with the
// salaried, others in both. A group outside the table gets kind 0 and therefore passes both lists.
bool artPasst(int n, int art)
{
    const int gruppe = gDNSVGruppe[n];
    const int gruppenart = gruppe >= 0 && gruppe < int(gSVGruppeArt.size()) ? gSVGruppeArt[gruppe] : 0;
    const int b = gDNBeschaeftigungsart[n];
    if (art == ListeAngestellte)
        return gruppenart != 1 && !(gruppenart == 2 && (b == 6 || b == 15));
    if (art == ListeArbeiter)
        return gruppenart != 100 && !(gruppenart == 2 && (b == 5 || b == 14));
    return true;
}

// Packed day numbers compare as the dates they stand for: an exit before the first of the run's
// month (an earlier month or year) leaves the employee out unless his list mark is set.
bool austrittPasst(int n, int16_t monatsbeginn)
{
    // An exit on the first itself still passes: for a May run, 30 April is left out and 1 May
    // stays in. Values of 0 or below count as no exit.
    return merkerGesetzt(n) || gDNAustritt[n] <= 0 || gDNAustritt[n] >= monatsbeginn;
}

} // namespace

// Changes `suchtext` to upper case for the caller too. Rows come out in ascending employee number.
Dienstnehmerliste DienstnehmerlisteFuellen(QString& suchtext, int art, int betrieb, int monat,
                                           const std::vector<uint8_t>& abgerechnet)
{
    Dienstnehmerliste liste;
    suchtext = vb::UCase(suchtext);
    const bool zahl = !suchtext.isEmpty() && suchtext.at(0) >= QLatin1Char('0') && suchtext.at(0) <= QLatin1Char('9');
    const int bis = std::min<int>(gMaxDNNummer, kDNAnzahl - 1);
    // The month is clamped because QDate would be invalid for a month outside 1 to 12.
    const int16_t monatsbeginn = basSubAllg::DatumAlsZahl(QDate(gAbrechnungsjahr, std::clamp(monat, 1, 12), 1));
    const int16_t jahresende = basSubAllg::DatumAlsZahl(QDate(gAbrechnungsjahr, 12, 31));
    int ersteOffene = 0;
    for (int n = 1; n <= bis; ++n) {
        if (gDNBeschaeftigungsart[n] == 0)
            continue;
        if (gBetrieb != 0 && gDNBetrieb[n] != betrieb)
            continue;
        if (!artPasst(n, art) || !austrittPasst(n, monatsbeginn))
            continue;
        if (!basStammdaten::DNSuchtextTrifft(suchtext, n))
            continue;
        // Measured against the end of the year, not the month: an entry in October still shows in
        // a March run.
        if (gDNEintritt[n] != 0 && gDNEintritt[n] > jahresende)
            continue;
        // The list mark lets a departed employee through the exit test above, but together with a
        // "1" in the 14th character of his data it removes him.
        if (merkerGesetzt(n) && gDNDaten[n].mid(13, 1) == QLatin1String("1"))
            continue;
        // A vector shorter than the employee range is allowed; numbers beyond it count as not
        // settled.
        const uint8_t marke = n < int(abgerechnet.size()) ? abgerechnet[n] : 0;
        liste.zeilen.push_back({n, {QString::number(n).rightJustified(4, u'0'), gDNZuname[n] + u' ' + gDNVorname[n],
                                    QString::number(gDNBetrieb[n]), AbgerechnetText(marke)}});
        // Taken after the push, so the size is the row's 1-based position, and 0 can mean that no
        // open row was found.
        if (marke == 0 && ersteOffene == 0)
            ersteOffene = int(liste.zeilen.size());
    }
    // Preselects the first unsettled row, or row 1 when all are settled. A search text starting
    // with a digit leaves the selection at its default.
    if (!liste.zeilen.empty() && !zahl)
        liste.auswahl = ersteOffene > 0 ? ersteOffene : 1;
    return liste;
}

// Any exit date other than 0 ends the count for an employee, even one still to come, unlike the
// month test of the list. Numbers above 9899 are not counted.
int AktiveDNZaehlen()
{
    int anzahl = 0;
    for (int n = 1; n <= 9899 && n < kDNAnzahl; ++n)
        if (gDNBeschaeftigungsart[n] != 0 && gDNAustritt[n] == 0)
            ++anzahl;
    return anzahl;
}

bool KostenstellenAktiv(int betrieb)
{
    return betrieb >= 0 && betrieb < kFirmenzeilen && gFirmenEinstellungen[betrieb].mid(1, 1) == QLatin1String("1");
}

// Gives a null character when the text has fewer than two characters, which equals no variant
// digit in a comparison.
QChar Sondervariante()
{
    const QString& s = gSonderversion[1];
    return s.size() >= 2 ? s.at(1) : QChar();
}

bool ProbeMitSpeichern(const LohnlaufZustand& z)
{
    return z.mRegeln.ProbeabrechnungMitVariante2Speicherbar && Sondervariante() == u'2';
}

QString Monatstext(int monat, int jahr) { return QStringLiteral("%1/%2").arg(monat).arg(jahr); }

QString AlleinverdienerText(int jahr)
{
    return jahr > 2003 ? U("Alleinverdiener / Kinderabsetzbeträge") : QStringLiteral("Alleinverdiener");
}

bool EcardFeldSichtbar(int jahr) { return jahr >= 2005; }

Ueberstundentexte UeberstundenTexte(int jahr)
{
    const QString stunden = jahr < 2009 ? QStringLiteral("5") : QStringLiteral("10");
    // The "50%" survives because arg replaces only a percent sign followed by a place number.
    return {U("*) Zuschläge in Höhe von max. 50% werden für die ersten %1 Stunden lohnsteuerfrei gerechnet.").arg(stunden),
            U("mehr als %1 So.Üb. frei rechnen").arg(stunden)};
}

double Wert(const QString& text) { return basLohn::ZahlAusText(text); }

// The other special payments count as a sum, so a negative amount offsets a positive one.
bool SZAuslandMitAnderenSZ(const LohnlaufZustand& z)
{
    if (Wert(z.txtSZAuslandstaetigkeit) == 0)
        return false;
    const double andere = Wert(z.txtUZ) + Wert(z.txtWR) + Wert(z.txtSonstigeSZ) + Wert(z.txtDiensterfindung)
                          + Wert(z.txtJubilaeumsgeld) + Wert(z.txtEinmaligePraemie);
    return andere > 0;
}

bool KostenstellenUnvollstaendig(int vorherigeSeite, const Fensterwerte& w)
{
    return vorherigeSeite == 1 && w.kostenstellenSichtbar && w.mKostenstellenProzent != 100;
}

// Rounded to whole units first: 0.49 does not count, 0.50 does.
bool KrankenscheingebuehrZaehlt(const QString& text) { return std::round(Wert(text)) != 0; }

bool OhneBezug(const LohnlaufZustand& z, const Fensterwerte& w)
{
    if (z.chkUmfang)
        return !(w.mBruttoGesamt > 0);
    if (w.mBruttoLaufend > 0 || Wert(z.txtUnbezahlterUrlaub) > 0 || Wert(z.txtKuendigungsentschaedigung) > 0
        || Wert(z.txtUrlaubsentschaedigung) > 0)
        return false;
    // With an exit date, a nonzero severance or special payment is enough, negative amounts
    // included.
    if (z.mAustritt.isValid()
        && (Wert(z.txtAbfertigung) != 0 || Wert(z.txtFreiwilligeAbfindung) != 0 || z.Monat().BruttoSZ != 0))
        return false;
    if (Wert(z.txtMitarbeitervorsorgebeitrag) != 0 || KrankenscheingebuehrZaehlt(z.txtKrankenscheingebuehren))
        return false;
    return true;
}

Ergebnisseite ErgebnisseitePruefen(LohnlaufZustand& z, Fensterwerte& w, AbrechnungDienste& d)
{
    Ergebnisseite e;
    // Returns a copy of e, so flags such as ohneBezug must be set before the call.
    auto stop = [&e](int seite, const QString& fokus) {
        e.gestoppt = true;
        e.seite = seite;
        e.fokus = fokus;
        return e;
    };
    // Partial pay of workers needs its days.
    if (Wert(z.lblSummeTeilentgelt50pflichtig) != 0 && Wert(w.txtTageTeilentgeltArbeiter) == 0) {
        d.Meldung(QStringLiteral("Sie haben die Tage Teilentgelt nicht angegeben!"), vb::vbCritical);
        e.teilentgeltTageFreigeben = true;
        return stop(0, QStringLiteral("txtTageTeilentgeltArbeiter"));
    }
    // The e-card fee of an employee who entered after 15 November is asked for before it is computed.
    if (z.mMonat == 11 && z.mEintritt.isValid() && z.mEintritt.year() == gAbrechnungsjahr && z.mEintritt.month() == 11
        && z.mEintritt.day() > 15 && !z.txtEcardGebuehren.isEmpty()) {
        const int antwort = d.Meldung(QStringLiteral("Dieser Dienstnehmer ist nach dem 15.11. dieses Jahres eingetreten und es "
                                                     "wurden E-Card Gebühren erfasst, sollen diese wirklich gerechnet werden"),
                                      vb::vbYesNo);
        // Emptied before the intake; either answer lets the check go on.
        if (antwort == vb::vbNo)
            z.txtEcardGebuehren.clear();
    }
    w.mExekutionGewarnt = 0;
    const bool oktober2002 = z.mRegeln.GruppenwechselHinweisOhneOktober2002 && z.mMonat == 10 && gAbrechnungsjahr == 2002;
    if (z.mTagGruppenwechsel != 0 && !z.chkUmfang && Wert(z.txtSVBemessungVorher) == 0 && !oktober2002)
        d.Meldung(QStringLiteral("Ich habe festgestellt, dass Sie die SV-Bemessung für die 'SV-Gruppe vorher' (unter Register "
                                 "'Sonstiges') nicht eingegeben haben!"),
                  vb::vbExclamation);

    // Intake and calculation.
    z.mEingabenPruefen = -1;
    const bool angenommen = d.EingabenUebernehmen();
    // Reset before the result is looked at, so the early return below cannot leave the flag on.
    z.mEingabenPruefen = 0;
    w.mBruttoLaufend = z.mEingabenSumme;
    if (!angenommen)
        return stop(z.tabAbr, z.FokusSteuerelement);
    d.UZWRAutomatischAbrechnen();
    // Remembered because the calculation may reset the run; a changed number is how that is
    // noticed.
    const int dnNummer = z.mDNNummer;
    ++e.berechnungen;
    if (!basAbrechnungBerechnen::AbrechnungBerechnen(z, d))
        return stop(z.tabAbr, z.FokusSteuerelement);
    // The calculation stored and reset the run itself (employment kind 23).
    if (z.mDNNummer != dnNummer)
        return stop(0, QStringLiteral("txtZuname"));
    // Assigned afresh after each calculation; the later checks only ever set the lock, never
    // release it.
    w.mSpeichernGesperrt = z.mUeberGeringfuegigkeit;
    // Calculates a second time with the switch on, so berechnungen reaches 2 in this case.
    if (z.mMonat == 12 && z.mKirchenbeitrag > 0 && !z.mAustritt.isValid()) {
        w.chkKircheGewerkschaft = true;
        ++e.berechnungen;
        if (!basAbrechnungBerechnen::AbrechnungBerechnen(z, d))
            return stop(z.tabAbr, z.FokusSteuerelement);
        w.mSpeichernGesperrt = z.mUeberGeringfuegigkeit;
    }

    if (d.DNBeschaeftigungsart(z.mDNNummer) != 23 && OhneBezug(z, w)) {
        d.Meldung(QStringLiteral("Sie haben keinen Bezug oder einen Minuswert eingegeben!"), vb::vbCritical);
        e.ohneBezug = true;
        e.druckenFrei = e.speichernFrei = false;
        return stop(z.chkUmfang ? 2 : 0, z.chkUmfang ? QStringLiteral("txtUZ") : QString());
    }

    const LohnkontoMonat& m = z.Monat();
    // A previous basis of 0 sets no limit. The running basis must exceed its limit to lock the
    // store, while the special-payment basis locks it on reaching the limit.
    if (m.Lohnausgleich > 0) {
        if (m.BemessungSVlfd > 0 && z.mATZSVVorher > 0 && m.BemessungSVlfd > z.mATZSVVorher) {
            d.Meldung(QStringLiteral("Sie haben Altersteilzeit vorgegeben und jetzt zu hohe Bezüge eingegeben"), vb::vbCritical);
            w.mSpeichernGesperrt = -1;
        }
        // Compared as the stored single-precision value.
        if (m.BemessungSVSZ > 0 && z.mATZSZVorher > 0 && double(float(m.BemessungSVSZ)) >= z.mATZSZVorher) {
            d.Meldung(QStringLiteral("Sie haben Altersteilzeit vorgegeben und jetzt zu hohe SZ-Bezüge eingegeben"), vb::vbCritical);
            w.mSpeichernGesperrt = -1;
        }
    }
    if (Wert(z.txtNachzahlungenVergleichssummen) != 0 && Wert(z.txtSVEinbehalten[0]) == 0)
        w.mSpeichernGesperrt = -1;

    e.druckenFrei = e.speichernFrei = w.mSpeichernGesperrt == 0;
    // A trial run loses only the store; printing stays as the lock decided.
    if (z.mProbeabrechnung == -1 && !ProbeMitSpeichern(z))
        e.speichernFrei = false;
    return e;
}

} // namespace AbrechnungsfensterRegeln
