/*
 * Gathers the figures of an employment certificate from two payroll years and the employee's
 * master data. Laden fills the inputs from the globals and the payroll accounts, then hands them
 * to Berechnen, which combines the pay rows, the end of pay, the insurance group and the fund. The
 * employee must be unpacked before his texts are split, because those texts lie in globals that
 * hold one employee at a time. The two text functions at the end turn the codes of the window into
 * printed statements and depend on nothing else here.
 */
#include "socialinsurance/Arbeitsbescheinigung.h"

#include "accounts/basLohnkonten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"

#include <algorithm>

namespace Arbeitsbescheinigung {

namespace {

// Tests for other than 0, so a month with only a negative correction still counts when the special
// payments are shared out. EntgeltBis is stricter and wants an amount above 0.
bool mitBezug(const LohnkontoMonatSumme& m) { return m.BruttoLfd != 0 || m.BruttoSZ != 0; }

QString monatstext(int jahr, int monat)
{
    return vb::Format(QDate(jahr, monat, 1), QStringLiteral("mmmm")) + u' ' + QString::number(jahr);
}

} // namespace

bool IstALVGruppe(int g)
{
    static const int gruppen[] = {1,  2,  3,  6,  10, 13, 15, 16, 17, 20, 22, 23, 27, 30, 31, 32, 36, 39, 43, 45, 46,
                                  47, 50, 60, 61, 62, 63, 64, 65, 66, 67, 69, 80, 81, 82, 83, 84, 85, 87, 90, 93, 97};
    return std::find(std::begin(gruppen), std::end(gruppen), g) != std::end(gruppen);
}

std::vector<Bezugszeile> Monatszeilen(const LohnkontoSummeJahr& jahr, int jahreszahl, int von, int bis, int& letzteArt)
{
    double s = 0;
    int n = 0;
    // Sums over all twelve months even when only some are listed: the rows for July to December
    // carry their share of the whole year's special payments.
    for (int m = 1; m <= 12; ++m) {
        const auto& x = jahr[size_t(m)];
        s += x.UZ + x.WR + x.sonstigeSZ + x.SZAnteilUrlaubsentschaedigung;
        if (mitBezug(x))
            ++n;
    }
    // With one month of pay the whole sum stays on it. With 2400 in special payments and 12 months
    // with pay the share is 200, so a month with a base of 2000 shows 2200.
    if (s != 0 && n >= 2)
        s /= n;
    std::vector<Bezugszeile> v;
    for (int m = von; m <= bis; ++m) {
        const auto& x = jahr[size_t(m)];
        Bezugszeile z;
        z.monat = monatstext(jahreszahl, m);
        const double b = x.BruttoLfd - x.Paragraph26 + x.SachbezugSVPflichtig;
        // A month whose base is 0 keeps an empty amount and gets no share, and it leaves letzteArt
        // as it was. Its row is added all the same, so the number of rows depends on von and bis
        // alone.
        if (b != 0) {
            z.betrag = basLohn::BetragMitTab(b + s).chopped(1);
            letzteArt = x.Beschaeftigungsart;
        }
        v.push_back(z);
    }
    return v;
}

QDate EntgeltBis(const LohnkontoSummeJahr& jahr, int jahreszahl, const QDate& ende)
{
    QDate bis;
    for (int m = 12; m >= 1; --m)
        if (jahr[size_t(m)].BruttoLfd > 0 || jahr[size_t(m)].BruttoSZ > 0) {
            // The first of the month is set only to ask for the month's length; February 2008
            // gives the 29th.
            bis = QDate(jahreszahl, m, 1);
            bis = QDate(jahreszahl, m, bis.daysInMonth());
            break;
        }
    // The cut at the exit must come before the loop below, since a compensation may run past the
    // exit. Pay up to September with an exit on 15 September gives the 15th; a compensation until
    // 10 October then raises it to 10 October.
    if (ende.isValid() && bis.isValid() && ende < bis)
        bis = ende;
    for (int m = 1; m <= 12; ++m) {
        const auto& x = jahr[size_t(m)];
        if (!(x.BruttoLfd > 0 || x.BruttoSZ > 0))
            continue;
        for (const QDate& d : {x.UrlaubsentschaedigungBis, x.KuendigungsentschaedigungBis})
            if (d.isValid() && (!bis.isValid() || d > bis))
                bis = d;
    }
    return bis;
}

QString ALVText(int gruppe, int kasse, const QString& konto)
{
    if (!IstALVGruppe(gruppe))
        return QString();
    const QString name = kasse >= 0 && kasse < int(gKrankenkassenName.size()) ? gKrankenkassenName[size_t(kasse)] : QString();
    if (name.isEmpty())
        return QStringLiteral("Der/die Dienstnehmer(in) war arbeitslosenversichert bei der Krankenkasse Nr. ")
               + QString::number(kasse) + QStringLiteral(", Kto.Nr.: ") + konto + u'.';
    return QStringLiteral("Der/die Dienstnehmer(in) war arbeitslosenversichert bei der ") + name
           + QStringLiteral(" Gebietskrankenkasse, Kto.Nr.: ") + konto + u'.';
}

Daten Berechnen(int dnNummer, int beschNr, int jahr, int monat, const Stammangaben& s, const LohnkontoSummeJahr& vorjahr,
                const LohnkontoSummeJahr& aktuell, const std::array<QString, 3>& kasse)
{
    Daten d;
    d.dnNummer = dnNummer;
    d.beschaeftigungNummer = beschNr;
    const int grund = int(vb::Val(s.allgemein.value(9)));
    // Reason 0 takes the free text from the miscellaneous data. A negative number or one beyond
    // the table leaves the reason empty.
    if (grund != 0 && grund > 0 && grund < int(gAustrittsgruende.size()))
        d.austrittsgrund = gAustrittsgruende[size_t(grund)];
    else if (grund == 0)
        d.austrittsgrund = s.diverses.value(4);

    uint8_t nr = uint8_t(beschNr);
    QDate ein, aus;
    basStammdaten::UnterbrechungenZerlegen(int16_t(dnNummer), s.unterbrechungen, nr, ein, aus);
    d.beschaeftigungBeginn = ein;
    d.beschaeftigungEnde = aus;

    // The previous year goes first so that the current year's employment kind, if it has one,
    // overwrites it in the call further down. For payroll years before 2003 an empty year is
    // passed, which still yields the six rows.
    d.bezuege = Monatszeilen(jahr >= 2003 ? vorjahr : LohnkontoSummeJahr{}, jahr - 1, 7, 12, d.letzteBeschaeftigungsart);

    int gruppe = int(vb::Val(kasse[2]));
    d.kasse = int(vb::Val(kasse[0]));
    // "A" in place of a fund number means that no month named a fund; number and account are then
    // cleared.
    d.konto = kasse[0] == QLatin1String("A") ? QString() : kasse[1];
    if (kasse[0] == QLatin1String("A"))
        d.kasse = 0;
    // Without a group from the payroll accounts, the apprentice rule is tried first if an end of
    // apprenticeship is stored, then the group of the index. Fund and account are replaced from
    // the master data in either case, so that they match the source of the group.
    if (gruppe == 0) {
        if (vb::Val(s.allgemein.value(10)) > 0)
            basKrankenkassen::LehrlingsgruppeErmitteln(basSubAllg::ZahlAlsDatum(s.allgemein.value(10)), s.allgemein.value(11),
                                                       monat, jahr, gruppe);
        if (gruppe <= 0)
            gruppe = s.dnSVGruppe;
        d.kasse = int(vb::Val(s.allgemein.value(21)));
        d.konto = s.allgemein.value(22);
    }
    d.svGruppe = gruppe;
    d.alvText = ALVText(gruppe, d.kasse, d.konto);

    const auto jetzt = Monatszeilen(aktuell, jahr, 1, 12, d.letzteBeschaeftigungsart);
    d.bezuege.insert(d.bezuege.end(), jetzt.begin(), jetzt.end());
    d.entgeltBis = EntgeltBis(aktuell, jahr, d.beschaeftigungEnde);
    return d;
}

Daten Laden(int dnNummer, int beschNr)
{
    if (beschNr == 0 && dnNummer >= 1 && dnNummer < kDNAnzahl)
        beschNr = gDNBeschaeftigungNummer[size_t(dnNummer)];
    basStammdaten::DNDatenEntpacken(int16_t(dnNummer));
    Stammangaben s;
    s.allgemein = gDNAllgemein.split(QLatin1Char('#'));
    s.diverses = gDNDiverses.split(QLatin1Char('#'));
    s.unterbrechungen = gDNUnterbrechungen;
    s.dnSVGruppe = dnNummer >= 1 && dnNummer < kDNAnzahl ? gDNSVGruppe[size_t(dnNummer)] : 0;

    const int jahr = gAbrechnungsjahr;
    LohnkontoSummeJahr vorjahr{}, aktuell{};
    basLohnkonten::LohnkontoBetraege b1, b2;
    // Receives the previous year's fund and is not used again: fund and group come from the
    // current year alone.
    std::array<QString, 3> keine;
    if (jahr >= 2003)
        basLohnkonten::LohnkontoSummeLaden(dnNummer, beschNr, jahr - 1, vorjahr, b1, keine);
    std::array<QString, 3> kasse{QStringLiteral("A"), QString(), QString()};
    basLohnkonten::LohnkontoSummeLaden(dnNummer, beschNr, jahr, aktuell, b2, kasse);
    return Berechnen(dnNummer, beschNr, jahr, gAbrechnungsmonat, s, vorjahr, aktuell, kasse);
}

// An unknown code gives an empty text, so nothing is printed for it; the same holds for
// KuendigungsText.
QString UrlaubsersatzText(int art, const QString& tage)
{
    switch (art) {
    case 1: return QStringLiteral("wurde bezahlt für ") + tage + QStringLiteral(" Tage.");
    case 2: return QStringLiteral("wurde nicht bezahlt, weil kein Anspruch besteht");
    case 3: return QStringLiteral("wurde nicht gezahlt, weil der Anspruch strittig ist");
    case 4: return QStringLiteral("wurde nicht gezahlt, weil in Zeit konsumiert");
    case 5: return QStringLiteral("wurde nicht gezahlt, weil der/die Dienstgeber/in insolvent ist (Ausgleich, Konkurs)");
    default: return QString();
    }
}

QString KuendigungsText(int art, const QString& von, const QString& bis)
{
    switch (art) {
    case 0: return QStringLiteral("wurde nicht bezahlt");
    case 1: return QStringLiteral("wurde bezahlt vom ") + von + QStringLiteral(" bis ") + bis;
    case 2: return QStringLiteral("wurde nicht bezahlt, weil Anspruch strittig ist");
    case 3: return QStringLiteral("wurde nicht gezahlt, weil der/die Dienstgeber/in insolvent ist (Ausgleich, Konkurs)");
    default: return QString();
    }
}

} // namespace Arbeitsbescheinigung
