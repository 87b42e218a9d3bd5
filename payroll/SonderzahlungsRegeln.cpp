/*
 * Answers the payroll window's questions about special and termination payments without changing
 * the payroll state. Amount limits are compared in whole cents or rounded sums, so binary
 * remainders do not decide a case at the limit. The page lock rests on PeriodeVollstaendig:
 * SperreNachLoeschenAufheben and SperrgrundErmitteln ask it the same question, so the release and
 * the stated reason agree. Both severance proposals share AbfertigungAusMonaten and write their
 * output text only when they return true.
 */
#include "payroll/SonderzahlungsRegeln.h"

#include "Grundlagen/basLohn.h"
#include "payroll/LohnlaufZustand.h"

#include <cmath>

namespace SonderzahlungsRegeln {

namespace {
double Wert(const QString& text) { return basLohn::ZahlAusText(text); }
// Limits are compared in whole cents: an amount exactly at the limit passes, one cent more not.
long long Cent(double betrag) { return std::llround(betrag * 100); }
}

bool SVBemessungVorherZulaessig(double bemessung, double gehalt, double summeNormalstunden)
{
    if (bemessung == 0)
        return true;
    // With 2000 monthly pay and 150 for normal hours, 2150.00 passes and 2150.01 is refused.
    return !(Cent(bemessung) > Cent(gehalt + summeNormalstunden) || Cent(bemessung) < 0);
}

bool SZAnteilInsolvenzZulaessig(double anteil, double nachzahlung)
{
    return Cent(anteil) >= 0 && Cent(anteil) <= Cent(nachzahlung);
}

bool DiensterfindungZulaessig(const LohnlaufZustand& z, double betrag)
{
    double bisher = 0;
    for (int m = 1; m <= 12; ++m)
        if (m != z.mMonat)
            bisher += z.mLohnkonto[m].Diensterfindung;
    // Summed to cents, so that a premium exactly at the limit is not refused by a binary remainder.
    return basLohn::RundenDouble(betrag + bisher) <= basLohn::RundenDouble(z.mZusSechstelGrenze);
}

QString DiensterfindungMeldung(double grenze)
{
    return QStringLiteral("Diensterfindungen können nur bis zu einem Betrag von ") + basLohn::BetragFormatieren(grenze)
           + QStringLiteral(" abgerechnet werden.");
}

QString BeginnAnspruch(const QDate& austritt) { return basLohn::DatumFormatieren(austritt.addDays(1)); }

bool EndeAnspruchZulaessig(const QString& text, const QDate& austritt, int jahr)
{
    const QDate ende = basLohn::DatumAusText(text);
    if (!ende.isValid())
        return true;
    if (!austritt.isValid())
        return false;
    // The limits themselves are accepted: for an exit on 15 March 2008 the end may be that day,
    // and at the latest 9 January 2009, 300 days on.
    return !(ende.year() > jahr + 1 || ende > austritt.addDays(300) || ende < austritt);
}

bool PeriodeVollstaendig(const LohnlaufZustand& z, Entschaedigung art)
{
    if (art == Entschaedigung::UE)
        return !z.txtWerktage.isEmpty() && !z.txtBeginnAnspruchUE.isEmpty() && !z.txtEndeAnspruchUE.isEmpty();
    return !z.txtBeginnAnspruchKUe.isEmpty() && !z.txtEndeAnspruchKUe.isEmpty();
}

bool SperreNachLoeschenAufheben(const LohnlaufZustand& z)
{
    // An amount of 0 needs no period, so its empty dates do not hold the lock.
    const bool ueOffen = Wert(z.txtUrlaubsentschaedigung) != 0 && !PeriodeVollstaendig(z, Entschaedigung::UE);
    const bool keOffen = Wert(z.txtKuendigungsentschaedigung) != 0 && !PeriodeVollstaendig(z, Entschaedigung::KE);
    return !ueOffen && !keOffen;
}

std::optional<Sperrgrund> SperrgrundErmitteln(const LohnlaufZustand& z)
{
    if (Wert(z.txtUrlaubsentschaedigung) != 0 && !PeriodeVollstaendig(z, Entschaedigung::UE)) {
        // At least one of the three texts is empty here, so when begin and end are filled the
        // working days must be the one missing.
        const QString feld = z.txtBeginnAnspruchUE.isEmpty() ? QStringLiteral("txtBeginnAnspruchUE")
                             : z.txtEndeAnspruchUE.isEmpty() ? QStringLiteral("txtEndeAnspruchUE")
                                                             : QStringLiteral("txtWerktage");
        return Sperrgrund{QString::fromUtf8("Die übrigen Seiten bleiben gesperrt, bis zur Urlaubsentschädigung Beginn und Ende "
                                            "des Entgeltanspruchs und die Werktage eingegeben sind."),
                          feld};
    }
    // Reached only once holiday compensation has nothing open, so with both kinds incomplete the
    // user is led through them one after the other.
    if (Wert(z.txtKuendigungsentschaedigung) != 0 && !PeriodeVollstaendig(z, Entschaedigung::KE)) {
        const QString feld = z.txtBeginnAnspruchKUe.isEmpty() ? QString::fromUtf8("txtBeginnAnspruchKÜ") : QString::fromUtf8("txtEndeAnspruchKÜ");
        return Sperrgrund{QString::fromUtf8("Die übrigen Seiten bleiben gesperrt, bis zur Kündigungsentschädigung Beginn und Ende "
                                            "des Entgeltanspruchs eingegeben sind."),
                          feld};
    }
    return std::nullopt;
}

bool SZAnteilEntschaedigungZulaessig(double anteil, double betrag) { return Cent(anteil) <= Cent(betrag); }

bool AbfertigungVorschlagen(const LohnlaufZustand& z, const QString& anzahlMonate, QString& betrag)
{
    // The negated comparison also turns away an empty months text as long as it reads as 0.
    if (Wert(z.txtAbfertigung) != 0 || z.mATZSVVorher != 0 || !(Wert(anzahlMonate) > 0))
        return false;
    betrag = AbfertigungAusMonaten(z, anzahlMonate);
    return true;
}

QString AbfertigungAusMonaten(const LohnlaufZustand& z, const QString& anzahlMonate)
{
    return basLohn::BetragFormatieren(Wert(z.txtDurchschnittMitSZ) * Wert(anzahlMonate));
}

bool AbfertigungNachMonaten(const LohnlaufZustand& z, const QString& monateBeimBetreten, const QString& anzahlMonate,
                            QString& betrag)
{
    // The texts are compared, not their values: changing "3" to "3,0" counts as a change and
    // replaces the amount.
    if (anzahlMonate == monateBeimBetreten || z.mATZSVVorher > 0)
        return false;
    betrag = AbfertigungAusMonaten(z, anzahlMonate);
    return true;
}

} // namespace SonderzahlungsRegeln
