/*
 * Splits back payments and termination compensations into a tax-free fifth and a taxed rest, and
 * works out how much SV belongs to each part. The intake first has the entitlement dates checked,
 * then calls the two calculations, which leave their parts in the state for the wage-tax base and
 * the payroll account. Both calculations also turn the month into a full wage-tax month. They rely
 * on the intake having reset their result fields beforehand.
 */
#include "payroll/basNachzahlungen.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/MsgBox.h"

namespace basNachzahlungen {

namespace {

double Zahl(const QString& text) { return basLohn::ZahlAusText(text); }

// Returns false so that a check can report and refuse in one statement. The page and focus set
// here are what the intake keeps when it puts the rest of the state back.
bool Ablehnen(LohnlaufZustand& z, AbrechnungMeldungen& meldungen, const QString& text, int seite,
              const QString& feld)
{
    meldungen.Meldung(text, vb::vbCritical);
    z.tabAbr = seite;
    z.FokusSteuerelement = feld;
    return false;
}

} // namespace

bool AnspruchsdatenPruefen(LohnlaufZustand& z, AbrechnungMeldungen& meldungen)
{
    // No check while the page with these date fields is itself open.
    if (z.tabAbr == SeiteAbfertigung)
        return true;
    const double ue = Zahl(z.txtUrlaubsentschaedigung);
    const double ke = Zahl(z.txtKuendigungsentschaedigung);
    // A date from before the accounting year counts as missing: in 2009, 31.12.2008 is refused.
    auto fehlt = [](const QString& datum) {
        return basLohn::JahrAusDatumstext(datum) < gAbrechnungsjahr;
    };
    if (ue != 0 && fehlt(z.txtEndeAnspruchUE))
        return Ablehnen(z, meldungen, QStringLiteral("Sie haben eine Urlaubsentschädigung eingegeben, jedoch kein Ende des Entgeltanspruches"),
                        SeiteAbfertigung, QStringLiteral("txtEndeAnspruchUE"));
    if (ke != 0 && fehlt(z.txtEndeAnspruchKUe))
        return Ablehnen(z, meldungen, QStringLiteral("Sie haben eine Kündigungssentschädigung eingegeben, jedoch kein Ende des Entgeltanspruches"),
                        SeiteAbfertigung, QStringLiteral("txtEndeAnspruchKÜ"));
    if (ue != 0 && fehlt(z.txtBeginnAnspruchUE))
        return Ablehnen(z, meldungen, QStringLiteral("Sie haben eine Urlaubsentschädigung eingegeben, jedoch keinen Beginn des Entgeltanspruches"),
                        SeiteAbfertigung, QStringLiteral("txtBeginnAnspruchUE"));
    if (ke != 0 && fehlt(z.txtBeginnAnspruchKUe))
        return Ablehnen(z, meldungen, QStringLiteral("Sie haben eine Kündigungssentschädigung eingegeben, jedoch keinen Beginn des Entgeltanspruches"),
                        SeiteAbfertigung, QStringLiteral("txtBeginnAnspruchKÜ"));
    return true;
}

// Sets 30 wage-tax days and the monthly allowances. The commuter allowance is left alone when
// mPendlerTage is not 0, and the yearly farm-worker amount counts as a twelfth.
void VollerLohnsteuermonatSetzen(LohnlaufZustand& z)
{
    LohnkontoMonat& m = z.Monat();
    m.Lohnsteuertage = 30;
    if (z.mPendlerTage == 0)
        m.Pendlerfreibetrag = z.mPendlerfreibetrag;
    m.Freibetragsbescheid = z.mFreibetragsbescheid;
    if (z.mLandarbeiterFreibetrag != 0)
        m.Landarbeiterfreibetrag = gLandarbeiterfreibetrag / 12.0;
}

// With 1000, no special-payment share and a rate of 18, SV is 180, the taxed part (1000 - 180) / 5
// * 4 = 656 and the tax-free part 164; the result is 656 + 180 = 836.
double KuendigungsentschaedigungUebernehmen(LohnlaufZustand& z)
{
    using basLohn::Runden;
    VollerLohnsteuermonatSetzen(z);
    const LohnkontoMonat& m = z.Monat();
    const double ke = m.Kuendigungsentschaedigung;
    const double szAnteil = m.SZAnteilKuendigungsentschaedigung;
    const double laufend = ke - szAnteil;
    const double sv = laufend != 0 ? z.mDNSatz * laufend / 100 : 0;
    if (szAnteil != 0)
        z.mSVKESZAnteil = szAnteil * z.mDNSatzSZ / 100;
    // Four fifths of the compensation after SV are taxed, one fifth stays tax-free.
    const double versteuert = Runden((ke - (sv + z.mSVKESZAnteil)) / 5 * 4);
    z.mKESVFuenftel = Runden((sv + z.mSVKESZAnteil) / 5);
    // Taken as the remainder, so the parts add up to the compensation despite rounding.
    z.mKESteuerfrei = ke - z.mSVKESZAnteil - sv - versteuert;
    return versteuert + sv;
}

// Splits a back payment; betrag must not be 0, because it is a divisor below. Without insolvency,
// 1000 with 180 SV gives a tax-free fifth of 164 and a taxable rest of 685.52.
bool NachzahlungUebernehmen(LohnlaufZustand& z, double betrag, AbrechnungMeldungen& meldungen)
{
    using basLohn::Runden;
    const LohnkontoMonat& m = z.Monat();
    auto& n = z.mNachzahlungen;
    n[0] = betrag;
    double sv = 0;
    if (z.optNachzahlungenInsolvenz) {
        // In insolvency the SV is computed: on the running part up to 30 daily maxima, on the
        // special-payment share up to what is left of 60 daily maxima after this year's
        // special payments.
        const double la310 = m.ZusatzBetrag[lohnkonto::SZAnteilInsolvenz];
        z.mInsolvenzBemessung = std::min(betrag - la310, gHoechstbeitragsgrundlageTag * 30);
        sv = z.mDNSatz * z.mInsolvenzBemessung / 100;
        double bisher = z.mVorbezugSZ;
        for (double b : z.mBisherigeSZ)
            bisher += b;
        const double sechzig = gHoechstbeitragsgrundlageTag * 60;
        // With a daily maximum of 100 the ceiling is 6000; after 5500 of special payments, 500 of
        // a share of 800 is still liable.
        z.mInsolvenzLA310 = bisher >= sechzig ? 0 : std::min(la310, sechzig - bisher);
        sv += z.mDNSatzSZ * z.mInsolvenzLA310 / 100;
        // The field shows the amount rounded to cents, and that rounded amount is kept.
        z.txtSVEinbehalten[0] = basLohn::BetragFormatieren(sv);
        z.mSVNachzahlung = sv;
    } else {
        sv = Zahl(z.txtSVEinbehalten[0]);
        // An SV of 0 is refused only while the page-change check is on; otherwise the split goes
        // on without SV.
        if (sv == 0 && z.mEingabenPruefen != 0)
            return Ablehnen(z, meldungen, QStringLiteral("Sie haben den SV-Beitrag für Nachzahlungen nicht eingegeben!"),
                            SeiteSonstiges, QStringLiteral("txtSVEinbehalten(0)"));
    }
    n[1] = Runden((n[0] - sv) / 5);
    z.mNachzahlungSteuerfrei += n[1];
    // The SV share of the tax-free fifth, which the payroll account row keeps.
    z.mSVFreiesFuenftelNachzahlung = Runden(sv / 5);
    if (!z.optNachzahlungenInsolvenz) {
        // The part of the SV that falls on the taxed four fifths: 180 / 1000 * 836 = 150.48.
        z.mSVNachzahlungSteuerpflichtig = Runden(sv / n[0] * (n[0] - n[1]));
        z.mSVNachzahlung = sv;
        n[2] = Runden(n[0] - n[1] - z.mSVNachzahlungSteuerpflichtig);
    } else {
        // In insolvency the whole SV comes off first: 1000 - 164 - 180 = 656, of which 15 % is
        // 98.40.
        n[2] = Runden(n[0] - n[1] - z.mSVNachzahlung);
        n[3] = Runden(n[2] * 15 / 100);
        z.mSVNachzahlungSteuerpflichtig = Runden(sv / 5);
    }
    // Overrides a day count typed for the month.
    z.Monat().Lohnsteuertage = 30;
    VollerLohnsteuermonatSetzen(z);
    return true;
}

} // namespace basNachzahlungen
