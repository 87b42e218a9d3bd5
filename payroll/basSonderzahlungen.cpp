#include "payroll/basSonderzahlungen.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "payroll/basAbrechnungHilfen.h"
#include "platform/vb.h"

namespace basSonderzahlungen {

namespace {

// The numeric value of `laenge` characters from position `stelle` (1-based); 0 when not a number.
int Stellenwert(const QString& text, int stelle, int laenge)
{
    bool ok = false;
    const int wert = text.mid(stelle - 1, laenge).toInt(&ok);
    return ok ? wert : 0;
}

// A weekly entitlement is turned into months with 4.333 weeks per month.
double MitAnspruch(double basis, double anspruch, bool inMonatsbezuegen)
{
    if (!inMonatsbezuegen)
        return basis / 4.333 * anspruch;
    return anspruch == 1 ? basis : anspruch * basis;
}

const QString kTextUZWR = QStringLiteral("*** UZ/WR werden automatisch abgerechnet *** ");
const QString kTextUZ = QStringLiteral("*** UZ wird automatisch abgerechnet *** ");
const QString kTextWR = QStringLiteral("*** WR wird automatisch abgerechnet *** ");

// The automatic amount of kind `art` into its field and the month record.
void Ausweisen(LohnlaufZustand& z, int art)
{
    SZDurchschnittsbezugErmitteln(z, 0);
    if (art == 1) {
        z.txtUZ = basLohn::BetragFormatieren(z.mSZBetrag);
        z.lblAutomatisch = kTextUZ;
        z.Monat().UZ = z.mSZBetrag;
    } else {
        z.txtWR = basLohn::BetragFormatieren(z.mSZBetrag);
        z.lblAutomatisch = kTextWR;
        z.Monat().WR = z.mSZBetrag;
    }
}

} // namespace

SZEinstellungen SZEinstellungenLesen(const QString& s)
{
    SZEinstellungen e;
    e.AnspruchInMonatsbezuegen = Stellenwert(s, 1, 1) == 1;
    e.Monate = Stellenwert(s, 2, 2);
    e.MonatUZ = Stellenwert(s, 4, 2);
    e.MonatWR = Stellenwert(s, 6, 2);
    return e;
}

int AutomatischeSZArt(const LohnlaufZustand& z)
{
    const SZEinstellungen e = SZEinstellungenLesen(z.mUZWRSonstiges);
    int art = e.MonatUZ == z.mMonat ? 1 : e.MonatWR == z.mMonat ? 2 : 0;
    // The exit month and a fixed wage-tax percentage get no automatic bonus.
    if (z.mAustritt.isValid() && z.mAustritt.month() == z.mMonat)
        art = 0;
    if (z.mLohnsteuerProzentsatz != 0)
        art = 0;
    return art;
}

double SZDurchschnittErmitteln(const LohnlaufZustand& z, int letzterMonat, double& ersterMonatBasis)
{
    const int n = SZEinstellungenLesen(z.mUZWRSonstiges).Monate;
    double summe = 0;
    int anzahl = 0;
    ersterMonatBasis = 0;
    auto nehmen = [&](double basis, int svTage) {
        if (n > 0 && anzahl >= n)
            return;
        if (basis > 0 && svTage == 30) {
            if (anzahl == 0)
                ersterMonatBasis = basis;
            summe += basis;
            ++anzahl;
        }
    };
    for (int monat = letzterMonat; monat >= 1; --monat)
        nehmen(z.mLohnkonto[monat].BasisSZBerechnung, z.mLohnkonto[monat].SVTage);
    // Fewer full months than asked for: the walk goes on into the previous year. Without a number
    // of months it takes every full month of both years from 07/2008; up to 06/2008 it stays in
    // this year.
    if (n > 0 || z.mRegeln.DurchschnittOhneMonateMitVorjahr)
        for (int monat = 12; monat >= 1; --monat)
            nehmen(z.mVorjahrBasisSZ[monat], z.mVorjahrSVTage[monat]);
    return anzahl > 1 ? summe / anzahl : summe;
}

void UZWRAutomatischAbrechnen(LohnlaufZustand& z)
{
    using basLohn::Runden;
    const SZEinstellungen e = SZEinstellungenLesen(z.mUZWRSonstiges);
    const int art = AutomatischeSZArt(z);

    // The year's sixth: the average running pay of the months so far times 12 / 6.
    z.mZusSechstelGrenze = 0;
    z.mSechstel = z.mVorbezuegeLaufend + z.mSZBasis[0];
    z.mJahresviertelBasis = z.mSechstel;
    z.mSZDurchschnitt = 0;
    const int letzter = std::max(1, z.chkUmfang ? z.mMonat - 1 : z.mMonat);
    for (int monat = 1; monat <= letzter; ++monat)
        z.mSechstel += z.mLohnkonto[monat].FuerSechstel;
    if (z.mMonat == 1 && z.mSechstel == 0)
        z.mSechstel = z.mGehaltStamm != 0 ? z.mGehaltStamm : z.mStundensatz * z.mStundenMonatlich;
    z.mSechstel = Runden(z.mSechstel * 2 / letzter + z.mUESechstelVorher);
    z.mJahresviertelBasis = Runden(z.mSechstel * 6 / 4);

    basAbrechnungHilfen::JahresviertelBerechnen(z);

    // The average pay of the last full months.
    double ersterMonat = 0;
    z.mSZDurchschnitt = SZDurchschnittErmitteln(z, letzter, ersterMonat);
    z.txtSZDurchschnitt = basLohn::BetragFormatieren(z.mSZDurchschnitt);
    if (z.mATZSVVorher == 0)
        z.txtDurchschnittMitSZ = basLohn::BetragFormatieren(ersterMonat + ersterMonat / 6);

    z.lblAutomatischSichtbar = e.MonatUZ != 0 || e.MonatWR != 0;

    if (z.mBasisSZStamm <= 0 || z.mEintrittImJahr != 0 || z.mUZWRGeaendert != 0) {
        z.mSZBasis[2] = z.mSZDurchschnitt;
        if (z.mEintrittImJahr == 0 && z.mAusBerechnung == 0 && z.mUZWRGeaendert == 0) {
            if (art == 0) {
                z.lblAutomatisch = kTextUZWR;
            } else {
                const double anspruch = art == 1 ? z.mUZAnspruch : z.mWRAnspruch;
                z.mSZBasis[2] = MitAnspruch(z.mSZDurchschnitt, anspruch, e.AnspruchInMonatsbezuegen);
                Ausweisen(z, art);
            }
        } else if (z.lblAutomatisch.isEmpty()) {
            // No automatic bonus is paid on this path (an entry in the year, a re-run read back, a
            // bonus typed, the intake of the calculation): the general note, never the window's
            // own caption, which names the holiday bonus.
            z.lblAutomatisch = kTextUZWR;
        }
    } else {
        // A master-data base is taken as it is, without the entitlement factor.
        z.mSZBasis[2] = z.mBasisSZStamm;
        if (art == 0)
            z.lblAutomatisch = kTextUZWR;
        else
            Ausweisen(z, art);
    }

    z.txtJahressechstel = basLohn::BetragFormatieren(z.mSechstel);
    z.mZusSechstelGrenze = z.mSechstel;
    if (gAbrechnungsjahr >= 2003)
        z.mZusSechstelGrenze = Runden(z.mSechstel * 15 / 100 + z.mSechstel);

    LohnkontoMonat& m = z.Monat();
    // Up to 06/2008 the SZ share of a holiday compensation is left out here; the month
    // calculation adds it when it forms the gross again.
    m.normaleSZBrutto = m.WR + m.UZ + m.sonstigeSZ + m.Urlaubsabloese + m.Jubilaeumsgeld
                        + m.einmaligePraemie
                        + (z.mRegeln.SZBruttoMitUEAnteil ? m.SZAnteilUrlaubsentschaedigung : 0.0);
    m.BruttoSZ = m.normaleSZBrutto;
}

void SZDurchschnittsbezugErmitteln(LohnlaufZustand& z, int art)
{
    if (z.mEintrittImJahr != 0)
        return;
    z.mSZBetrag = 0;
    if (z.mLehrzeitende != 0 || (z.mAustritt.isValid() && z.mSVGruppenwechsel != 0))
        return;

    const LohnkontoMonat& m = z.Monat();
    bool ausStammdaten = false;
    if (z.mSZBasis[2] == 0 && z.mBasisSZBerechnung != 0) {
        z.mSZBasis[2] = z.mBasisSZBerechnung;
        ausStammdaten = true;
        // In a short month of entry or exit the monthly pay of the master data is the base.
        auto imMonat = [&](const QDate& d) {
            return d.isValid() && d.year() == gAbrechnungsjahr && d.month() == z.mMonat;
        };
        const bool austrittsmonat = z.mRegeln.SZBasisStammImAustrittsmonat && imMonat(z.mAustritt);
        if (m.SVTage < 30 && (imMonat(z.mEintritt) || austrittsmonat))
            z.mSZBasis[2] = z.mStundensatz > 0 ? z.mStundensatz * z.mStundenMonatlich : z.mGehaltStamm;
    }
    double a = z.mSZBasis[2];
    if (a == 0)
        return;

    const bool inMonatsbezuegen = SZEinstellungenLesen(z.mUZWRSonstiges).AnspruchInMonatsbezuegen;
    if (art == 1 && z.mUZAnspruch > 0)
        a = MitAnspruch(a, z.mUZAnspruch, inMonatsbezuegen);
    else if (art == 2 && z.mWRAnspruch > 0)
        a = MitAnspruch(a, z.mWRAnspruch, inMonatsbezuegen);

    // Pro rata of the days employed in the year.
    if (z.mTageImJahr > 0) {
        double gezeigt = z.mSZBasis[2];
        if (z.mTageImJahr < 30) {
            a = z.mStundensatz > 0 ? z.mStundensatz * z.mStundenMonatlich
                : z.mBasisSZStamm > 0 ? z.mBasisSZStamm
                                      : z.mGehaltStamm;
            gezeigt = a;
            ausStammdaten = true;
        }
        if (QDate::isLeapYear(gAbrechnungsjahr))
            a = z.mTageImJahr * (a / 366);
        else
            a = a / 365 * z.mTageImJahr;
        z.lblAutomatisch = (ausStammdaten ? QStringLiteral("lt. Stammdaten: ")
                                          : QStringLiteral("Durchschnittsbezug: "))
                           + basLohn::BetragFormatieren(gezeigt) + QStringLiteral(", Tage: ")
                           + QString::number(z.mTageImJahr);
        z.lblAutomatischSichtbar = true;
    }

    if (gAbrechnungsjahr < 2002)
        a = vb::Int(a + 0.5);
    z.mSZBetrag = a;
}

} // namespace basSonderzahlungen
