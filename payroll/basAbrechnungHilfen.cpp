/*
 * Derives small payroll figures and hints from the run's state object, which the caller passes in
 * by reference. JahresviertelBerechnen writes back to it: a third of the base times the factor for
 * the length of service gives the limit, and what the statutory severance and earlier payments
 * leave of it is stored. The other functions that take the state only read it. The e-card check
 * also needs the accounting month and year to be set first.
 */
#include "payroll/basAbrechnungHilfen.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "payroll/LohnlaufZustand.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

namespace basAbrechnungHilfen {

int JahresviertelFaktor(long tage)
{
    // The steps are multiples of 365 days, tested from the longest down, so the first hit wins.
    // Exactly 1825 days still give 5, and 1826 days give 6.
    if (tage > 9125)
        return 15;
    if (tage > 7300)
        return 12;
    if (tage > 5475)
        return 9;
    if (tage > 3650)
        return 7;
    if (tage > 1825)
        return 6;
    if (tage >= 1096)
        return 5;
    return 3;
}

void JahresviertelBerechnen(LohnlaufZustand& z)
{
    const double abfertigung = basLohn::ZahlAusText(z.txtAbfertigung);
    if (z.chkAbaenderungErmoeglichen) {
        // With manual changes enabled the typed limit counts and the field is left as entered; the
        // other branch overwrites it.
        z.mJahresviertelRest = basLohn::ZahlAusText(z.txtJahresviertel) - abfertigung - z.mAbfindungenVerbraucht;
    } else {
        // A base of 3000 with 1500 days of service gives 3000 / 3 × 5 = 5000.
        double grenze = vb::Int(z.mJahresviertelBasis / 3 * JahresviertelFaktor(z.mDienstzeitTage));
        z.txtJahresviertel = basLohn::BetragFormatieren(grenze);
        z.mJahresviertelRest = grenze - abfertigung - z.mAbfindungenVerbraucht;
    }
    if (z.mJahresviertelRest < 0)
        z.mJahresviertelRest = 0;
}

namespace {
double anteilig(double betrag, int tage)
{
    if (tage != 30 && tage != 0)
        return basLohn::Runden(betrag / 30 * tage);
    return basLohn::Runden(betrag);
}
} // namespace

double AnteiligSVTage(const LohnlaufZustand& z, double betrag) { return anteilig(betrag, z.Monat().SVTage); }

double AnteiligLohnsteuertage(const LohnlaufZustand& z, double betrag)
{
    return anteilig(betrag, z.Monat().Lohnsteuertage);
}

bool EcardGebuehrPruefen(const LohnlaufZustand& z, const QString& feld, int art)
{
    if (feld.trimmed().isEmpty())
        return false;
    const QDate datum = basLohn::DatumAusText(feld);
    if (!datum.isValid())
        return false;
    // These numbers line up with the row positions of the employment-kind list in
    // basKrankenkassen.cpp, so keep both in step when that list changes.
    switch (art) {
    case 5: case 6: case 14: case 15: case 21: case 22: case 23:
        return false;
    default:
        break;
    }
    if (gAbrechnungsmonat == 12)
        return false;
    // No hint for an end up to 14 November of the accounting year. 15 November passes on, and so
    // does 10 January of the following year, because its year is greater.
    if (datum.month() != 12 && (datum.month() <= 10 || datum.day() < 15) && gAbrechnungsjahr >= datum.year())
        return false;
    int erster = 0;
    for (int k = 1; k <= 12 && erster == 0; ++k)
        if (z.mEcardMonate[k] != 0)
            erster = k;
    // If the first marked e-card month is the settled one or an earlier one, no hint is needed;
    // with no month marked, or only later ones, the message appears.
    if (erster != 0 && erster <= gAbrechnungsmonat)
        return false;
    vb::MsgBox(QStringLiteral("Sie rechnen eine UE/KE mit Ende Entgeltanspruch über den 15.11 ab. Bitte "
                              "überprüfen Sie die Ecard-Einstellungen in den Stammdaten."),
               vb::vbInformation);
    return true;
}

int SVGruppeErmitteln(const LohnlaufZustand& z)
{
    return SVGruppeErmitteln(z.Monat().SVGruppe, z.Monat().Wirkliche_SVGruppe);
}

int SVGruppeErmitteln(int g, int wirklicheSVGruppe)
{
    if ((g >= 47 && g <= 50) || (g >= 60 && g <= 69) || (g >= 80 && g <= 87) || (g >= 90 && g <= 97))
        return g;
    return wirklicheSVGruppe;
}

} // namespace basAbrechnungHilfen
