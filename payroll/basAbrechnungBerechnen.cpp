/*
 * Computes one month of an employee's payroll, from the typed texts to net pay and employer cost.
 * AbrechnungBerechnen keeps a copy of the state, lets Berechnen run the steps and Abschliessen add
 * levies, printing and hints. The steps pass results on through the state, its month record and
 * the intermediate values, so their order is fixed: contributions and special payments come before
 * running wage tax, that before the severance rate, and net pay after all deductions. Several
 * steps add to fields, so Berechnen resets them first.
 */
#include "payroll/basAbrechnungBerechnen.h"
#include "payroll/AbrechnungSpeichern.h"

#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/Lohnlaufregeln.h"
#include "payroll/basAbrechnungHilfen.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basExekution.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace basAbrechnungBerechnen {

namespace {

using basLohn::Runden;
using basLohn::RundenDouble;
using basLohn::ZahlAusText;

double Zahl(const QString& text) { return ZahlAusText(text); }
QDate Datum(const QString& text) { return basLohn::DatumAusText(text); }
bool Gesetzt(const QDate& d) { return d.isValid(); }

// Whole Schilling of the year 2001.
double GanzeSchilling(double b) { return std::floor(b + 0.5); }

// Month boundaries from von to bis (DateDiff "m").
int Monatsgrenzen(const QDate& von, const QDate& bis)
{
    // Counts changes of the calendar month, not full months: 31 January to 1 February gives 1. It
    // is negative when bis lies in an earlier month than von.
    return (bis.year() - von.year()) * 12 + bis.month() - von.month();
}

bool LehrlingOderKammerland(const LohnlaufZustand& z, int dnArt)
{
    // An empty text gives an empty art, which matches neither digit; the employment kind then
    // decides alone. In both cases the province must be one of the three listed.
    const QString art = z.mLehrzeitdauerUndGruppe.right(1);
    return (art == QLatin1String("5") || art == QLatin1String("4") || dnArt == 4)
           && (z.mBundesland == 4 || z.mBundesland == 8 || z.mBundesland == 9);
}

double SummeBisMonat(const LohnlaufZustand& z, int bis, double lohnkonto::LohnkontoFelder::*feld)
{
    // Adds months 1 to bis inclusive. Callers pass the month before the settled one, so January
    // gives bis 0 and a sum of 0.
    double s = 0;
    for (int i = 1; i <= bis; ++i)
        s += z.mLohnkonto[i].*feld;
    return s;
}

} // namespace

bool ALVMinderungZeitraum(int jahr, int monat)
{
    // June 2008 is still false, July 2008 and each later month true.
    return (jahr == 2008 && monat > 6) || jahr > 2008;
}

// ---- N25 fields ----------------------------------------------------------------------------

static double* N25Feld(LohnkontoMonat& m, int band, int art)
{
    // art 0 picks a field of running pay, art 1 one of special payments, and band 1 to 3 the
    // column. Other combinations give a null pointer, which the two callers below take as nothing
    // to book.
    if (art == 0) {
        switch (band) {
        case 1: return &m.N25a_Lfd;
        case 2: return &m.N25b_Lfd;
        case 3: return &m.N25c_Lfd;
        default: return nullptr;
        }
    }
    if (art == 1) {
        switch (band) {
        case 1: return &m.N25a_SZ;
        case 2: return &m.N25b_SZ;
        case 3: return &m.N25c_SZ;
        default: return nullptr;
        }
    }
    return nullptr;
}

void N25BetragAddieren(LohnkontoMonat& m, double betrag, int band, int art)
{
    if (double* f = N25Feld(m, band, art))
        *f += betrag;
}

// Takes back what N25BetragAddieren booked. SVLaufend needs it when the 20 % limit replaces a
// contribution that already contained the reduction.
void N25BetragAbziehen(LohnkontoMonat& m, double betrag, int band, int art)
{
    if (double* f = N25Feld(m, band, art))
        *f -= betrag;
}

// ---- Month split of an entitlement period ------------------------------------------------------

void MonatsteilAnfuegen(int jahr, int monat, int tage, Monatsteile& t)
{
    // The four lists and the counter grow together, so one index means the same month in all of
    // them. The amount starts at 0 because shares can be worked out only when the days of the
    // whole period are known.
    t.Tage.push_back(tage);
    t.Jahre.push_back(jahr);
    t.Monate.push_back(monat);
    t.Betraege.push_back(0);
    ++t.Anzahl;
}

// Spreads betrag over the months by days, counting full months as 30. Settled month March 2009,
// begin 16 March, end 15 May and 3000 give 15, 30 and 15 days, hence 750, 1500 and 750. Entry 0
// stands for the settled month, so the results of two periods can be added by index. Unusable
// dates return before t is reset and leave it as passed in; a period that ended before the settled
// month leaves it empty.
void ZeitraumInMonateTeilen(int jahr, int monat, double betrag, const QDate& beginnEingabe,
                            const QDate& ende, Monatsteile& t)
{
    if (!ende.isValid() || !beginnEingabe.isValid() || ende < beginnEingabe)
        return;
    t = Monatsteile{};
    QDate cursor(jahr, monat, 1);
    // A begin before the settled month would never be reached by moving the cursor forward:
    // the period then counts from the settled month's first day.
    QDate beginn = beginnEingabe < cursor ? cursor : beginnEingabe;
    if (ende < beginn)
        return;
    auto gleicherMonat = [](const QDate& a, const QDate& b) {
        return a.year() == b.year() && a.month() == b.month();
    };
    // Months before the begin are entered with 0 days to hold their place: with March settled and
    // a begin in April, entry 0 is March with no share and April is entry 1.
    while (!gleicherMonat(cursor, beginn)) {
        MonatsteilAnfuegen(cursor.year(), cursor.month(), 0, t);
        cursor = cursor.addMonths(1);
    }
    int tage;
    if (gleicherMonat(cursor, ende)) {
        tage = int(beginn.daysTo(ende)) + 1;
        // The 31st is not counted: 10 to 31 are 22 calendar days but 21 here. A period that begins
        // and ends on the 31st keeps its one day, as it would otherwise vanish.
        if (ende.day() == 31 && beginn.day() != 31)
            tage -= 1;
    } else {
        // Days from the begin to the 30th inclusive: the 1st gives 30, the 16th gives 15 and the
        // 31st gives 0.
        tage = 31 - beginn.day();
    }
    for (;;) {
        MonatsteilAnfuegen(cursor.year(), cursor.month(), tage, t);
        if (gleicherMonat(cursor, ende))
            break;
        cursor = cursor.addMonths(1);
        tage = 30;
        // The last month counts its real days up to the end, with the 31st again cut to 30. An end
        // on 28 February therefore counts 28 days, not 30.
        if (gleicherMonat(cursor, ende)) {
            tage = int(cursor.daysTo(ende)) + 1;
            if (ende.day() == 31)
                tage -= 1;
        }
    }
    double summe = 0;
    for (int d : t.Tage)
        summe += d;
    // The test for a sum of 0 avoids a division by zero. The shares are not rounded here, so they
    // add up to betrag apart from binary remainders.
    for (int i = 0; i < t.Anzahl; ++i)
        t.Betraege[i] = summe != 0 ? t.Tage[i] * (betrag / summe) : 0;
}

// Adds two month lists by index, the shorter one counting as 0 beyond its end: {750, 1500} and
// {200} with anzahl 2 give {950, 1500}. Indexes are checked against both the stated count and the
// real size, and an anzahl below 0 gives an empty list.
std::vector<double> BetraegeJeMonatAddieren(const std::vector<double>& b1,
                                            const std::vector<double>& b2, int anzahl,
                                            int anzahl1, int anzahl2)
{
    std::vector<double> s(std::max(anzahl, 0), 0.0);
    for (int i = 0; i < anzahl; ++i) {
        if (i < anzahl1 && i < int(b1.size()))
            s[i] += b1[i];
        if (i < anzahl2 && i < int(b2.size()))
            s[i] += b2[i];
    }
    return s;
}

// ---- Days of the entitlement after the exit -----------------------------------------------------

int TageFolgejahr(const QDate& ende, int jahr)
{
    const QDate neujahr(jahr + 1, 1, 1);
    const int n = Monatsgrenzen(neujahr, ende);
    // Full months of the new year count 30 days and the last one its days up to the end: for jahr
    // 2008 and an end on 15 March 2009, n is 2 and the result 60 + 15 = 75. An end on 10 January
    // gives 10.
    const QDate s = n > 0 ? QDate(ende.year(), ende.month(), 1) : neujahr;
    return int(s.daysTo(ende)) + 1 + 30 * n;
}

long VerlaengerungstageBerechnen(const QDate& austritt, const QDate& ende, int jahr, int monat,
                                 const Lohnlaufregeln& regeln)
{
    // Without an exit date there is no period after the exit to count.
    if (!austritt.isValid() || !ende.isValid())
        return 0;
    const int grenzen = Monatsgrenzen(austritt, ende);
    long x;
    // An end in the exit month or the month after it is counted in calendar days; longer periods
    // use months of 30 days further down.
    if (grenzen - 1 < 1) {
        x = long(austritt.daysTo(ende));
        if (!regeln.VerlaengerungstageTag31Abziehen)
            return x;
        // When the period crosses into the next month, the exit month's 31st is taken out: 20
        // March to 10 April are 21 days and become 20. After an exit on the 31st itself that day
        // was not in the count, so the deduction is given back.
        if (grenzen != 0 && basSubAllg::MonatstageVonDatum(austritt) == 31) {
            x -= 1;
            if (austritt.day() == 31)
                x += 1;
        }
        if (ende.day() == 31)
            x -= 1;
        return x;
    }
    // Months lying wholly between exit and end count 30 each. Exit 20 March, end 10 May, March
    // settled: 30 for April, 10 up to 30 March and 10 in May make 50.
    x = long(grenzen - 1) * 30;
    // The 30th day is counted from the first of the settled month, not from the exit date. For an
    // exit on the 30th or 31st of that month the distance is 0 or below, and nothing is added.
    const QDate tag30 = QDate(jahr, monat, 1).addDays(29);
    const long bis30 = long(austritt.daysTo(tag30));
    if (bis30 > 0)
        x += bis30;
    int tagEnde = std::min(ende.day(), 30);
    // The last day of February completes a month of 30: 28 February in an ordinary year and 29
    // February in a leap year count 30, while 28 February in a leap year stays 28.
    if (ende.month() == 2 && ende.day() > 27) {
        const bool schaltjahr = basSubAllg::TageImMonat(int16_t(ende.year()), 2) == 29;
        tagEnde = (schaltjahr && ende.day() == 28) ? 28 : 30;
    }
    return x + tagEnde;
}

// ---- Social insurance of running pay -------------------------------------------------------------

void ALVMinderungLaufend(LohnlaufZustand& z, Zwischenwerte& w)
{
    // Takes the unemployment insurance reduction off the contribution SVLaufend has just computed,
    // books it in the N25 fields and lowers the effective rate. w.R and w.RBand keep the settled
    // month's reduction so that the 20 % limit can withdraw it. Without termination compensation
    // one test is enough; with it, each month of the entitlement is tested on its own share.
    LohnkontoMonat& m = z.Monat();
    w.R = 0;
    w.RBand = 0;
    if (!z.mRegeln.ALVMinderung || !ALVMinderungZeitraum(gAbrechnungsjahr, gAbrechnungsmonat))
        return;
    const int code = z.mBeitragscode;
    const int gruppe = m.SVGruppe;
    const double V = m.BemessungSVVorher;
    if (!(m.Kuendigungsentschaedigung > 0) && !(m.Urlaubsentschaedigung > 0)) {
        int band = 0;
        // When the ceiling has cut the base, the value before the cut is passed as the second
        // amount; without a cut w.U and w.B are equal.
        const double I = w.K ? V + w.U : V + w.B;
        double r = basKrankenkassen::ALVMinderung(code, V + w.B, I, band, gruppe);
        // After a change from a group not marked in gBeitragsgruppeMitAV, the reduction is worked
        // out on the current base alone, without the earlier group's base. The range checks
        // protect the table lookup.
        if (z.mSVGruppenwechsel != 0 && V > 0 && z.mVorherigeSVGruppe >= 0
            && z.mVorherigeSVGruppe < int(gBeitragsgruppeMitAV.size())
            && !gBeitragsgruppeMitAV[z.mVorherigeSVGruppe])
            r = basKrankenkassen::ALVMinderung(code, w.B, I, band, gruppe);
        // From 2009 partial retirement is measured by the earlier base: if the present base has
        // reached it, or it lies above the third limit, there is no reduction.
        if (gAbrechnungsjahr >= 2009 && z.mATZSVVorher > 0) {
            if (w.B >= z.mATZSVVorher || z.mATZSVVorher > gALVMinderungGrenze3) {
                band = 0;
                r = 0;
            } else {
                r = basKrankenkassen::ALVMinderung(code, w.B, I, band, gruppe);
            }
        }
        // The contribution is lowered by the rounded reduction, while the N25 field and w.R take
        // the unrounded one; the later withdrawal uses w.R and so cancels the booking exactly.
        if (r > 0 && band != 0) {
            m.SVLfd -= RundenDouble(r);
            z.mDNSatzWirksam = z.mDNSatz - basKrankenkassen::ALVMinderungProzent(band);
            N25BetragAddieren(m, r, band, 0);
            w.R = r;
            w.RBand = band;
        }
        return;
    }
    // With compensation in the month, a base cut by the ceiling gets no reduction, and w.R stays
    // 0.
    if (w.K)
        return;
    // The special-payment shares are taken out because Sonderzahlungen handles them with its own
    // rate and base. What remains in rest is the regular running pay.
    const double ue = m.Urlaubsentschaedigung - m.SZAnteilUrlaubsentschaedigung;
    const double ke = m.Kuendigungsentschaedigung - m.SZAnteilKuendigungsentschaedigung;
    const double rest = V + w.B - ue - ke;
    Monatsteile t1, t2;
    if (ue > 0)
        ZeitraumInMonateTeilen(gAbrechnungsjahr, z.mMonat, ue, Datum(z.txtBeginnAnspruchUE),
                               Datum(z.txtEndeAnspruchUE), t1);
    if (ke > 0)
        ZeitraumInMonateTeilen(gAbrechnungsjahr, z.mMonat, ke, Datum(z.txtBeginnAnspruchKUe),
                               Datum(z.txtEndeAnspruchKUe), t2);
    // The two periods may end in different months. Both lists start at the settled month, so the
    // longer one sets the number of tests.
    int n = std::max(t1.Anzahl, t2.Anzahl);
    std::vector<double> s = BetraegeJeMonatAddieren(t1.Betraege, t2.Betraege, n, t1.Anzahl, t2.Anzahl);
    // Without a usable period the regular running pay is still tested on its own.
    if (n == 0) {
        n = 1;
        s.assign(1, 0.0);
    }
    // Regular pay joins the first share, later shares stand alone. With 500 regular pay and shares
    // of 750, 1500 and 750 the amounts tested are 1250, 1500 and 750, and each may fall into a
    // different band. Only the first test sets the effective rate and w.R, since those describe
    // the settled month.
    for (int i = 0; i < n; ++i) {
        int band = 0;
        double r;
        if (i == 0) {
            r = basKrankenkassen::ALVMinderung(code, rest + s[0], rest + s[0], band, gruppe);
            if (band != 0)
                z.mDNSatzWirksam = z.mDNSatz - basKrankenkassen::ALVMinderungProzent(band);
            w.R = r;
            w.RBand = band;
        } else {
            r = basKrankenkassen::ALVMinderung(code, s[i], s[i], band, gruppe);
        }
        if (r > 0 && band != 0) {
            m.SVLfd -= RundenDouble(r);
            N25BetragAddieren(m, r, band, 0);
        }
    }
}

// Works out the employee's contribution on running pay and, from the same base, the levy bases and
// the employer's share. w.M is the ceiling, w.U the base before it was applied, w.B the base after
// it and w.C the cash part without benefits in kind. Later steps read these values as well as the
// month record.
void SVLaufend(LohnlaufZustand& z, AbrechnungDienste& d, Zwischenwerte& w)
{
    LohnkontoMonat& m = z.Monat();
    const int dnArt = d.DNBeschaeftigungsart(z.mDNNummer);

    // A. Days and the entitlement after the exit.
    w.F = m.Auslandstaetigkeit;
    // The days are a byte: the typed number rounded with halves to the even number ("15,5" is 16),
    // and a number beyond 0 to 255 is the overflow error, not a clamped or wrapped value.
    m.SVTage = vb::CByte(Zahl(z.txtTage));
    m.UnbezahlterUrlaub = Zahl(z.txtUnbezahlterUrlaub);
    const int D = m.SVTage;
    const QDate endeUE = Datum(z.txtEndeAnspruchUE);
    const QDate endeKUe = Datum(z.txtEndeAnspruchKUe);
    QDate E;
    if (Gesetzt(endeUE))
        E = endeUE;
    // The later of the two ends counts, because one extension has to cover both kinds of
    // compensation.
    if (Gesetzt(endeKUe) && (!E.isValid() || endeKUe > E))
        E = endeKUe;
    long X = 0;
    if (E.isValid()) {
        z.mUEKETageFolgejahr = TageFolgejahr(E, gAbrechnungsjahr);
        X = VerlaengerungstageBerechnen(z.mAustritt, E, gAbrechnungsjahr, z.mMonat, z.mRegeln);
        // Compensation enters the running base only together with an end date, because the same
        // date supplies the days in X that raise the ceiling. The special-payment shares stay out.
        m.BemessungSVlfd += m.Kuendigungsentschaedigung - m.SZAnteilKuendigungsentschaedigung;
        if (!z.chkUrlaubsentschaedigungSVFrei)
            m.BemessungSVlfd += m.Urlaubsentschaedigung - m.SZAnteilUrlaubsentschaedigung;
    }
    z.mUEKEVerlaengerungstage = X;
    w.X = X;

    w.K = false;
    w.M = 0;
    w.B = 0;
    w.C = m.BemessungSVlfd - m.SachbezugSVPflichtig + m.einmaligePraemie + m.Urlaubsabloese;
    if (z.mSVManuell == 1) {
        // B. Contributions typed in.
        m.SVLfd = Zahl(z.txtSVEinbehalten[0]);
        // With typed contributions the days and the foreign part are cleared and w.B and w.M stay
        // 0, so section F stores a base of 0 instead of one that does not match the typed amount.
        m.SVTage = 0;
        w.F = 0;
        w.U = 0;
    } else {
        // The ceiling grows with the entitlement: 30 insured days and 20 days after the exit allow
        // 50 daily maxima.
        w.M = double(X + D) * gHoechstbeitragsgrundlageTag;
        // For these two kinds without a UZ entitlement the ceiling is raised by a sixth: 3000
        // becomes 3500.
        if ((dnArt == 12 || dnArt == 13) && z.mUZAnspruch == 0)
            w.M = Runden(w.M / 30 * 35);
        if (z.optNachzahlungenInsolvenz) {
            // The insolvency base uses up the ceiling first. With a ceiling of 3000 and 2400
            // already taken, at most 600 of running pay remains in the base; w.C is then formed
            // again from the reduced value.
            if (z.mInsolvenzBemessung >= w.M)
                m.BemessungSVlfd = 0;
            else
                m.BemessungSVlfd = std::min(m.BemessungSVlfd, w.M - z.mInsolvenzBemessung);
        }
        w.B = m.BemessungSVlfd + m.einmaligePraemie + m.Urlaubsabloese;
        w.C = m.BemessungSVlfd - m.SachbezugSVPflichtig + m.einmaligePraemie + m.Urlaubsabloese;
        // The earlier group's base is removed here, down to 0 at the lowest, because this rate
        // belongs to the present group. Section F charges the earlier part at the earlier group's
        // rate.
        if (m.BemessungSVVorher != 0)
            w.B = std::max(0.0, w.B - m.BemessungSVVorher);
        w.U = w.B;
        if (w.B > w.M) {
            // The amount above the ceiling is taken from the foreign part first: base 3200,
            // ceiling 3000 and foreign part 500 leave 300. A result below 0 counts as none in
            // section G.
            if (w.F != 0)
                w.F -= w.B - w.M;
            w.K = true;
            w.B = w.M;
        }
        if (gAbrechnungsjahr < 2002)
            w.B = GanzeSchilling(w.B);
        w.F = std::min(w.F, w.B);
        m.SVLfd = Runden(z.mDNSatz * w.B / 100);
        // The effective rate must start at the full rate before ALVMinderungLaufend, which
        // overwrites it only when a reduction applies.
        z.mDNSatzWirksam = z.mDNSatz;
        ALVMinderungLaufend(z, w);
        const double umlagen = z.mDNSatz - z.mDNSatzOhneUmlagen;
        // The levies contained in the employee's rate are also due on the wage compensation, but
        // only in the room the base leaves under the ceiling; without such room nothing is added.
        if (m.Lohnausgleich > 0 && !w.K && umlagen > 0) {
            const double L = std::min(m.Lohnausgleich, w.M - w.B);
            m.SVLfd += Runden(umlagen * L / 100);
        }
    }

    // C. 20 % limit for benefits in kind. Contributions typed by hand are taken as typed: the
    // limit has neither a ceiling nor a cash base to work with and would cut them to 0.
    z.mZwanzigProzentGrenze = 0;
    if (z.mSVManuell != 1 && m.SachbezugSVPflichtig > 0 && z.mDNSatzOhneUmlagen > 0
        && !basKrankenkassen::IstGeringfuegig(m.Beschaeftigungsart)) {
        const double c = std::min(w.C, w.M);
        // The limit is 20 % of cash pay plus the levies on the whole base. Cash pay 500, base 900
        // and rates of 18 with and 17 without levies give 100 + 9 = 109. The contribution of 162
        // is cut to 109, and the difference of 53 goes into T.
        const double grenze = c * 20 / 100
                              + (z.mDNSatz - z.mDNSatzOhneUmlagen) * std::min(m.BemessungSVlfd, w.M) / 100;
        if (grenze < m.SVLfd) {
            z.mZwanzigProzentGrenze = -1;
            z.mDNSatzWirksam = z.mDNSatz;
            // The limit replaces the contribution from which the reduction had been taken, so its
            // N25 entry is reversed and the full rate counts as effective again.
            if (w.R > 0 && w.RBand != 0)
                N25BetragAbziehen(m, w.R, w.RBand, 0);
            const double T = Runden(m.SVLfd - grenze);
            m.SVLfd = std::max(0.0, Runden(grenze));
            // In 2008 and 2009 the part above the limit is added to the three levy bases and to
            // the pay that forms the sixth. The sixth must then be worked out again and read back
            // into w.Sechstel, because Sonderzahlungen uses that copy.
            if ((gAbrechnungsjahr == 2008 || gAbrechnungsjahr == 2009) && T > 0) {
                m.BemessungDB += T;
                m.BemessungDZ += T;
                m.BemessungKommunalsteuer += T;
                z.mDGUebernommeneSV += T;
                m.FuerSechstel += T;
                d.UZWRAutomatischAbrechnen();  // the sixth has grown
                w.Sechstel = z.mGespeichertesSechstel > 0 ? z.mGespeichertesSechstel : z.mSechstel;
            }
        }
    }

    // D. Unpaid leave.
    w.W = 0;
    // For unpaid leave the employee is charged a further contribution. w.W collects what section H
    // takes off the employer's cost.
    if (m.UnbezahlterUrlaub != 0) {
        const double p = m.SVLfd;
        m.SVLfd = Runden(m.SVLfd + m.UnbezahlterUrlaub * z.mDGSatzUnbezahlterUrlaub / 100);
        w.W = m.SVLfd - p;
        // These two amounts go into w.W alone; the employee's contribution is not changed by them.
        if (z.mKammerumlage == 1 || z.mWohnbaufoerderung == 1) {
            if (z.mKammerumlage == 1)
                w.W += m.UnbezahlterUrlaub / 100 * gKUSatz;
            if (z.mWohnbaufoerderung == 1)
                w.W += m.UnbezahlterUrlaub / 100 * gWohnbaufoerderungSatz[2];
        }
    }

    // E. Back pay typed in.
    if (z.mNachzahlungen[0] != 0 && z.mSVManuell == 0)
        m.SVLfd += Zahl(z.txtSVEinbehalten[0]);

    // F. The stored base and the levy bases.
    double B = w.B;
    if (gAbrechnungsjahr < 2002)
        B = GanzeSchilling(B);
    w.B = B;
    // From here on the month's base is the final, capped one. The 20 % limit above reads the value
    // before this overwrite, so the two must not change places.
    m.BemessungSVlfd = B;
    // After a group change only the groups found by LehrlingOderKammerland add to the chamber levy
    // base; otherwise the employee's own flags decide, and unpaid leave is taken out of both
    // bases.
    if (z.mSVGruppenwechsel != 0) {
        if (LehrlingOderKammerland(z, dnArt))
            m.BemessungKammerumlage += B;
    } else {
        if (z.mKammerumlage != 0 || z.mLKU == -1)
            m.BemessungKammerumlage += B - m.UnbezahlterUrlaub + z.mInsolvenzBemessung;
        if (z.mWohnbaufoerderung != 0) {
            m.BemessungWB += B - m.UnbezahlterUrlaub + z.mInsolvenzBemessung;
            // Raises the employer's rate by the gap between the two housing rates. It must happen
            // before section H uses the rate, and it does not pile up over several runs because
            // Berechnen sets the rate back to its basic value.
            if (gBetriebsneugruendung == 0)
                z.mDGSatzLfd += gWohnbaufoerderungSatz[2] - gWohnbaufoerderungSatz[1];
        }
    }
    if ((z.mLehrzeitende != 0 || z.mSVGruppenwechsel != 0) && m.BemessungSVVorher != 0) {
        double p = 0;
        // An earlier group outside the table contributes a rate of 0 instead of a read beyond the
        // end. The chamber rate is added on top where LehrlingOderKammerland applies.
        if (z.mVorherigeSVGruppe >= 0 && z.mVorherigeSVGruppe < int(gBeitragssatzDN.size()))
            p = gBeitragssatzDN[z.mVorherigeSVGruppe];
        if (LehrlingOderKammerland(z, dnArt)) {
            m.BemessungKammerumlage += m.BemessungSVVorher;
            p += gLKSatz;
        }
        m.SVLfd += Runden(p * m.BemessungSVVorher / 100);
    }
    if (z.mNachtschicht != 0)
        m.BemessungNachtschicht += B + z.mInsolvenzBemessung;
    if (z.mIESG != 0) {
        m.BemessungIESG += B + z.mInsolvenzBemessung + z.mInsolvenzLA310;
        const int g = z.mVorherigeSVGruppe;
        bool mitVorher = g == 10 || g == 13 || g == 15 || g == 16 || g == 17 || g == 20 || g == 22
                         || g == 23 || g == 43 || g == 45 || g == 46;
        if (gAbrechnungsjahr < 2003)
            mitVorher = mitVorher || g == 90 || g == 93 || g == 94 || g == 97 || g == 47 || g == 50;
        // The base from before the group change joins the IESG base only when the earlier group is
        // in the list, which is longer for years before 2003.
        if (mitVorher)
            m.BemessungIESG += m.BemessungSVVorher;
    }

    // G. Foreign activity.
    if (w.F > 0)
        z.mSVAuslandstaetigkeit = Runden(w.F * z.mDNSatzWirksam / 100);

    // H. Employer share (rounded with the levies at the end of the month).
    z.mDGKostenLfd = (z.mInsolvenzBemessung + B + z.mInsolvenzLA310) * z.mDGSatzLfd / 100 - w.W;
    if (m.BemessungSVVorher != 0)
        z.mDGKostenLfd += (z.mDGSatzLfd - z.mDGSatzVorherigeGruppe) * m.BemessungSVVorher / 100;
    const double diffSchlechtwetter = Zahl(z.lblSummeDiffSchlechtwetter);
    if (diffSchlechtwetter != 0)
        z.mDGKostenLfd += gBeitragssatz[406] * diffSchlechtwetter / 100;
}

// Adds the capped bases of running pay and special payments, so it has to run after both have been
// stored. For kind 3 after a group change the value already in the month is kept.
void SchlechtwetterBemessung(LohnlaufZustand& z)
{
    LohnkontoMonat& m = z.Monat();
    if (m.Beschaeftigungsart != 3)
        m.BemessungSchlechtwetter = 0;
    else if (z.mSVGruppenwechsel == 0)
        m.BemessungSchlechtwetter = m.BemessungSVlfd + m.BemessungSVSZ + z.mInsolvenzBemessung;
}

// ---- Special payments ----------------------------------------------------------------------------

void Sonderzahlungen(LohnlaufZustand& z, Zwischenwerte& w)
{
    // Works in four stages. The gross is split into a tax-free amount, a part within the sixth and
    // an excess taxed with running pay; then the contribution is computed under its own ceiling;
    // the contribution is deducted and the tax found; last come the levy bases. Each stage needs
    // the split or the base of the one before.
    LohnkontoMonat& m = z.Monat();
    const double S6 = w.Sechstel;
    double A = gFreibetragSonstigeBezuege;
    z.mSZSteuerKorrektur = 0;
    z.mSZFreigrenzeAngewandt = 0;
    // The compensation shares bear contributions without all being part of the gross: the share of
    // notice compensation is missing from normaleSZBrutto, so H carries it into the base below.
    double H = Zahl(z.txtSZAnteilKUe);
    if (!z.chkUrlaubsentschaedigungSVFrei)
        H += Zahl(z.txtSZAnteilUE);
    m.Freibetrag = 0;
    m.zuLohnNormaleSZ = 0;
    m.BemessungSVSZ = 0;
    m.SechstelNormaleSZBenutzt = 0;
    m.LohnsteuerNormaleSZ = 0;
    w.Bz = w.Ez = w.Uz = w.Q = w.X17 = 0;
    const double la305 = m.ZusatzBetrag[lohnkonto::SZAuslandstaetigkeit];

    if (m.normaleSZBrutto == 0 && H == 0) {
        if (la305 == 0)
            return;
    } else {
        m.AkontoSZ = Zahl(z.txtAkontoSZ);
        m.TextSonstigeSZ = z.txtTextSonstigeSZ;
        // A fixed tax percentage applies to the whole gross; sixth, tax-free amount and excess
        // play no part then.
        if (z.mLohnsteuerProzent > 0) {
            z.mSechstelBesteuert = m.normaleSZBrutto;
            m.LohnsteuerNormaleSZ = Runden(z.mLohnsteuerProzent * m.normaleSZBrutto / 100);
        } else {
            // G is what has already used up the sixth this year: payments from an earlier employer
            // and earlier months, less the parts that were moved to running pay because the sixth
            // was full.
            double G = z.mVorbezugSZ;
            for (double b : z.mBisherigeSZ)
                G += b;
            G -= SummeBisMonat(z, z.mMonat - 1, &lohnkonto::LohnkontoFelder::zuLohnNormaleSZ);
            if (S6 < A)
                A = Runden(S6);
            double Fb = 0;
            // Only the unused rest of the yearly allowance is granted: with 600 allowed and 200
            // used, up to 400, but no more than the payment. A sixth smaller than the allowance
            // lowers the allowance itself first.
            if (z.mFreibetragVerbraucht < A) {
                Fb = std::min(A - z.mFreibetragVerbraucht, m.normaleSZBrutto);
                if (S6 < A)
                    Fb = std::min(Fb, S6);
            }
            // With a sixth of 5000, 4000 used, a payment of 2500 and no allowance left, 1000 is
            // taxed within the sixth and 1500 goes to running pay.
            const double Rs = std::max(0.0, S6 - G);
            if (Rs != 0) {
                z.mSechstelBesteuert = std::min(m.normaleSZBrutto, Rs);
                // The contribution at this separate rate is taken out of the sixth and remembered.
                // It is also left out of the excess below, and LohnsteuerLaufend adds it to the
                // running tax base, so it is counted in one place.
                if (z.mDNSatz17Prozent > 0) {
                    w.X17 = Runden(z.mDNSatz17Prozent * G / 100);
                    z.mSVAnteilSechstel17 = Runden(z.mDNSatz17Prozent * z.mSechstelBesteuert / 100);
                    z.mSechstelBesteuert -= z.mSVAnteilSechstel17;
                }
                z.mSechstelBesteuert = std::max(0.0, Runden(z.mSechstelBesteuert - Fb));
                m.zuLohnNormaleSZ = Runden(m.normaleSZBrutto - z.mSechstelBesteuert - Fb
                                           - z.mSVAnteilSechstel17);
            } else {
                // The sixth is used up, so the whole payment apart from the tax-free amount is
                // taxed with running pay.
                m.zuLohnNormaleSZ = m.normaleSZBrutto - Fb;
            }
            m.Freibetrag = std::max(0.0, Fb);
        }
        // The whole payment joins the month's gross whatever its tax treatment, because
        // NettoUndExekution starts from this sum.
        m.BruttoLfd += m.normaleSZBrutto;
    }

    // SV of special payments.
    const double Rm = gHoechstbeitragsgrundlageTag * 60 - z.mSZBemessungVerbraucht;
    double Bz = m.WR + m.UZ + la305 + H;
    if (z.chkSonstigeSZSVPflichtig)
        Bz += m.sonstigeSZ;
    w.Uz = Bz;
    if (Bz > Rm) {
        w.Ez = Bz - Rm;
        Bz = Rm;
    }
    m.SVSZ = Runden(z.mDNSatzSZ * Bz / 100);
    z.mDNSatzSZWirksam = z.mDNSatzSZ;
    if (z.mDNSatzSZ > 0 && z.mRegeln.ALVMinderung
        && ALVMinderungZeitraum(gAbrechnungsjahr, gAbrechnungsmonat)) {
        int band = 0;
        const double Iz = w.Ez > 0 ? w.Uz : Bz;
        double rz = basKrankenkassen::ALVMinderung(z.mBeitragscode, Bz, Iz, band, m.SVGruppe);
        if (gAbrechnungsjahr >= 2009 && z.mATZSZVorher > 0) {
            if (z.mATZSZVorher <= w.Uz || z.mATZSZVorher > gALVMinderungGrenze3) {
                band = 0;
                rz = 0;
            } else {
                rz = basKrankenkassen::ALVMinderung(z.mBeitragscode, Bz, Iz, band, m.SVGruppe);
            }
        }
        // The part of the reduction that falls on the notice compensation share is kept apart;
        // LohnsteuerLaufend adds it to the tax base and the shown contribution is lowered by it.
        if (m.SZAnteilKuendigungsentschaedigung > 0)
            w.Q = m.SZAnteilKuendigungsentschaedigung / 100 * basKrankenkassen::ALVMinderungProzent(band);
        if (rz > 0 && band != 0) {
            m.SVSZ -= RundenDouble(rz);
            z.mDNSatzSZWirksam = z.mDNSatzSZ - basKrankenkassen::ALVMinderungProzent(band);
            N25BetragAddieren(m, rz, band, 1);
        }
    }
    if (m.SZAnteilKuendigungsentschaedigung != 0)
        z.mSVKESZWirksam = Runden(m.SZAnteilKuendigungsentschaedigung * z.mDNSatzSZWirksam / 100);
    if (gAbrechnungsjahr < 2002)
        Bz = GanzeSchilling(Bz);
    w.Bz = Bz;
    m.BemessungSVSZ = Bz;
    if (la305 != 0)
        z.mSVSZAusland = Runden(la305 * z.mDNSatzSZWirksam / 100);
    // Typed contributions replace the computed one, so this must come after the calculation.
    // Employer cost for special payments arises here only with automatic contributions.
    if (z.mSVManuell != 0) {
        m.SVSZ = Zahl(z.txtSVEinbehalten[1]);
        m.BemessungSVSZ = 0;
    } else if (z.mDGSatzBasis > 0) {
        z.mDGKostenSZ += Bz * z.mDGSatzBasis / 100;
    }
    if (la305 != 0) {
        m.BemessungIESG += la305 + Zahl(z.txtSZAnteilUE) + Zahl(z.txtSZAnteilKUe);
        return;
    }

    // Taxation within the sixth.
    double P = m.einmaligePraemie + m.Urlaubsabloese;
    if (P != 0) {
        if (m.zuLohnNormaleSZ > 0)
            P = std::max(0.0, P - m.zuLohnNormaleSZ);
        if (P != 0) {
            P = std::min(P, w.M);
            // A sixth below the month's regular special payments leaves no room: no SV share,
            // never a negative one.
            P = std::max(0.0, std::min(P, S6 - w.RegelSZ));
            z.mSVAnteilPraemieUrlaubsabloese = Runden(P * z.mDNSatzWirksam / 100);
        }
    }
    if (z.mLohnsteuerAbziehen == 1 && z.mLohnsteuerProzent == 0) {
        if (m.zuLohnNormaleSZ - (m.einmaligePraemie + m.Urlaubsabloese) > 0) {
            // The part of the contribution that belongs to the excess lowers the running tax base
            // instead of the sixth. The amount above the ceiling bore no contribution and is
            // removed first: excess 1500, 500 above the ceiling and a rate of 17 % give 170.
            double Y = m.zuLohnNormaleSZ - w.Ez;
            if (Y > 0) {
                Y = std::min(Y, m.BemessungSVSZ);
                m.SVMindertBemessungLohnsteuerLfd = Y * z.mDNSatzSZWirksam / 100;
            }
        }
        if (z.mSechstelBesteuert != 0) {
            double r = 0;
            // What is left of the contribution after the notice compensation share and the excess
            // share reduces the amount taxed within the sixth: 1000 less 170 leaves 830.
            const double d1 = Runden(m.SVSZ - z.mSVKESZWirksam - m.SVMindertBemessungLohnsteuerLfd);
            if (d1 != 0) {
                if (z.mSechstelBesteuert >= d1) {
                    z.mSechstelBesteuert -= d1;
                    r = 0;
                } else {
                    r = d1 - z.mSechstelBesteuert;
                    z.mSechstelBesteuert = 0;
                }
                if (r > 0)
                    m.Freibetrag -= r;
            }
            const double d2 = z.mSVAnteilPraemieUrlaubsabloese;
            if (d2 != 0) {
                if (z.mSechstelBesteuert >= d2) {
                    z.mSechstelBesteuert -= d2;
                } else {
                    r = d2 - z.mSechstelBesteuert;
                    z.mSechstelBesteuert = 0;
                }
                if (r > 0)
                    m.Freibetrag -= r;
            }
            m.LohnsteuerNormaleSZ = z.mSechstelBesteuert > 0
                                        ? Runden(gSechstelSteuersatz * z.mSechstelBesteuert / 100)
                                        : 0;
        }
        if (z.mSechstelBesteuert == 0) {
            m.LohnsteuerNormaleSZ = 0;
            m.Freibetrag = m.Freibetrag - (m.SVSZ - m.SVMindertBemessungLohnsteuerLfd)
                           - z.mSVAnteilPraemieUrlaubsabloese + z.mSVKESZWirksam;
        }
        m.Freibetrag = std::max(0.0, m.Freibetrag);
        m.SechstelNormaleSZBenutzt = z.mSechstelBesteuert;

        const double T1 = SummeBisMonat(z, z.mMonat - 1, &lohnkonto::LohnkontoFelder::LohnsteuerNormaleSZ);
        double T2 = T1 + m.LohnsteuerNormaleSZ;
        // The year's special payments that stayed within the sixth, up to and including this
        // month; the exemption and phase-in limits are tested against this sum.
        double G2 = 0;
        for (int i = 1; i <= z.mMonat; ++i)
            G2 += z.mLohnkonto[i].normaleSZBrutto - z.mLohnkonto[i].zuLohnNormaleSZ;
        // The eighth character chooses when the yearly limit may be applied: "0" waits for
        // December, "1" allows it from October in a month with WR. A shorter text counts as "0".
        const QChar c8 = z.mUZWRSonstiges.size() >= 8 ? z.mUZWRSonstiges.at(7) : QChar('0');
        bool letzte = (c8 == QLatin1Char('0') && z.mMonat == 12)
                      || (c8 == QLatin1Char('1') && z.mMonat > 9 && m.WR > 0);
        // An entry during the payroll year rules the yearly test out, except one on 1 January; so
        // does an exit date of whatever kind.
        if (z.mEintritt.isValid() && z.mEintritt.year() == gAbrechnungsjahr
            && !(z.mEintritt.month() == 1 && z.mEintritt.day() == 1))
            letzte = false;
        if (z.mAustritt.isValid())
            letzte = false;
        if (S6 > gFreigrenzeSonstigeBezuege) {
            // Recomputes the tax on the earlier months' special payments and settles the
            // difference now. At a rate of 6 %, 2000 should have borne 120; if 110 was kept, 10 is
            // added. Differences below 0.5 are ignored, and months with a premium or holiday
            // commutation, or payments from an earlier employer, prevent the correction.
            if (z.mVorbezugSZ == 0) {
                double Z = 0, PU = 0;
                for (int i = 1; i < z.mMonat; ++i) {
                    const LohnkontoMonat& v = z.mLohnkonto[i];
                    if (v.normaleSZBrutto == 0)
                        continue;
                    Z += v.normaleSZBrutto - v.SVSZ - v.zuLohnNormaleSZ + v.SVMindertBemessungLohnsteuerLfd;
                    PU += v.Urlaubsabloese + v.einmaligePraemie;
                }
                Z = Z - z.mFreibetragVerbraucht - w.X17;
                if (Z > 0 && PU == 0) {
                    z.mSZSteuerKorrektur = Runden(Z * gSechstelSteuersatz / 100 - T1);
                    if (std::fabs(z.mSZSteuerKorrektur) < 0.5)
                        z.mSZSteuerKorrektur = 0;
                    m.LohnsteuerNormaleSZ += z.mSZSteuerKorrektur;
                    T2 = T1 + m.LohnsteuerNormaleSZ;
                }
            }
            const bool freigrenze = !z.mRegeln.FreigrenzeNurOhneVorbezuege || z.mVorbezugSZ == 0;
            // the year's special payments are a sum of months: compared with the phase-in limit in
            // whole cents
            if (gAbrechnungsjahr <= 2008
                && basSubAllg::BetragInCent(G2) <= basSubAllg::BetragInCent(gEinschleifgrenzeSonstigeBezuege) && letzte
                && freigrenze) {
                // Up to 2008 the year's tax is limited to 30 % of the amount above the exemption
                // limit. With a limit of 2000 and payments of 2100 that is 30; if 20 was kept
                // earlier, this month's tax is 10. At or below the limit the tax already kept is
                // returned as a negative amount.
                double Ex = G2 - gFreigrenzeSonstigeBezuege;
                if (Ex > 0) {
                    Ex = Ex * 30 / 100;
                    if (Ex < T2) {
                        m.LohnsteuerNormaleSZ = Runden(Ex - T1);
                        z.mSZFreigrenzeAngewandt = 1;
                        z.mSZSteuerKorrektur = 0;
                    }
                } else {
                    m.LohnsteuerNormaleSZ = -T1;
                    z.mSZFreigrenzeAngewandt = 1;
                }
            }
        } else {
            // A sixth that does not exceed the exemption limit bears no tax, so tax kept in
            // earlier months is paid back unless an earlier employer's payments are involved.
            m.LohnsteuerNormaleSZ = (T1 > 0 && z.mVorbezugSZ == 0) ? -T1 : 0;
        }
    }

    if (z.mNachtschicht != 0)
        m.BemessungNachtschicht += Bz;
    if (z.mIESG != 0)
        m.BemessungIESG += Bz;

    const double Sz = m.normaleSZBrutto - m.SZAnteilUrlaubsentschaedigung;
    // The levies on special payments are charged here and their bases remembered, because
    // DienstgeberAbgaben subtracts them from the month's total bases and would otherwise charge
    // them a second time.
    if (Sz != 0) {
        if (z.mSVGruppenwechsel != 2 && z.mFirmaKommunalsteuer != 0 && z.mKommunalsteuerRechnen != 0) {
            m.BemessungKommunalsteuer += Sz;
            z.mSZBemessungKommunalsteuer = Sz;
            z.mDGKostenSZ += gKommunalsteuerSatz * Sz / 100;
        }
        if (gBetriebsneugruendung == 0) {
            if (z.mFirmaDB != 0 && z.mDBRechnen != 0) {
                m.BemessungDB += Sz;
                z.mSZBemessungDB = Sz;
                z.mDGKostenSZ += gDBSatz * Sz / 100;
            }
            if (z.mFirmaDZ != 0 && z.mDZRechnen != 0) {
                m.BemessungDZ += Sz;
                z.mSZBemessungDZ = Sz;
                // The province is used as an index, so a number outside 0 to 9 is moved to the
                // nearest end of the table.
                z.mDGKostenSZ += Sz * gDZSatz[std::clamp(z.mBundesland, 0, 9)] / 100;
            }
        }
    }
}

// ---- Severance and invention payments ---------------------------------------------------------

void AbfindungUndDiensterfindung(LohnlaufZustand& z)
{
    // Both payments are split into a part taxed at the fixed rate and an excess for running wage
    // tax. The step must therefore come before LohnsteuerLaufend, which adds the two excess
    // amounts to its base.
    LohnkontoMonat& m = z.Monat();
    if (m.freiwilligeAbfindung == 0) {
        m.LohnsteuerAbfindungen = 0;
        m.FreiwilligeAbfindungenBenutzt = 0;
        m.zuLohnFreiwilligeAbfindungen = 0;
    } else {
        if (z.mLohnsteuerAbziehen == 1) {
            basAbrechnungHilfen::JahresviertelBerechnen(z);
            // The remaining yearly quarter limits the favoured part: with 800 left and a payment
            // of 1000, 800 is taxed at the fixed rate and 200 with running pay.
            if (z.mJahresviertelRest >= m.freiwilligeAbfindung) {
                m.FreiwilligeAbfindungenBenutzt = m.freiwilligeAbfindung;
                m.zuLohnFreiwilligeAbfindungen = 0;
            } else {
                m.zuLohnFreiwilligeAbfindungen = m.freiwilligeAbfindung - z.mJahresviertelRest;
                m.FreiwilligeAbfindungenBenutzt = z.mJahresviertelRest;
            }
            m.LohnsteuerAbfindungen = Runden(gSechstelSteuersatz * m.FreiwilligeAbfindungenBenutzt / 100);
        }
        m.BruttoLfd += m.freiwilligeAbfindung;
    }

    if (m.Diensterfindung != 0) {
        // The premium enters all three levy bases in full, however its tax is split below.
        m.BemessungDB += m.Diensterfindung;
        m.BemessungDZ += m.Diensterfindung;
        m.BemessungKommunalsteuer += m.Diensterfindung;
        if (z.mLohnsteuerAbziehen == 1) {
            // With a yearly limit of 2000, 1700 used and a premium of 500, 300 is taxed at the
            // fixed rate and 200 goes to running pay. If the limit is already used up, the whole
            // premium goes there.
            if (m.Diensterfindung + z.mZusSechstelVerbraucht > z.mZusSechstelGrenze) {
                if (z.mZusSechstelGrenze <= z.mZusSechstelVerbraucht) {
                    m.zuLohnZusSechstel = m.Diensterfindung;
                    m.zusSechstelBenutzt = 0;
                } else {
                    m.zusSechstelBenutzt = z.mZusSechstelGrenze - z.mZusSechstelVerbraucht;
                    m.zuLohnZusSechstel = m.Diensterfindung - m.zusSechstelBenutzt;
                }
            } else {
                m.zusSechstelBenutzt = m.Diensterfindung;
                m.zuLohnZusSechstel = 0;
            }
            m.LohnsteuerDiensterfindung = Runden(gSechstelSteuersatz * m.zusSechstelBenutzt / 100);
        } else {
            m.LohnsteuerDiensterfindung = 0;
        }
        m.BruttoLfd += m.Diensterfindung;
    } else {
        m.LohnsteuerDiensterfindung = 0;
        m.zuLohnZusSechstel = 0;
        m.zusSechstelBenutzt = 0;
    }
}

// Finds the tax rate for statutory severance from the month's ordinary wage tax, so
// LohnsteuerLaufend must have run. It adds the severance to the gross, which NettoUndExekution
// then needs.
void Abfertigung(LohnlaufZustand& z, AbrechnungMeldungen& d)
{
    LohnkontoMonat& m = z.Monat();
    m.LohnsteuerAbfertigung = 0;
    const double abfertigung = Zahl(z.txtAbfertigung);
    if (!(abfertigung > 0))
        return;
    if (z.mLohnsteuerAbziehen == 1) {
        z.mNormaleBemessungLohnsteuer -= m.Paragraph26 + m.Paragraph3;
        // A normal base more than 10 below the usual monthly pay is not taken as typical and is
        // set to 0, which leads to the fixed rate below: 2480 against a usual 2500 is rejected,
        // 2490 is kept.
        const double N = z.mStundensatz > 0 ? z.mStundensatz * z.mStundenMonatlich : z.mGehaltStamm;
        if (N - 10 > z.mNormaleBemessungLohnsteuer)
            z.mNormaleBemessungLohnsteuer = 0;
        z.mLohnsteuerprozentAbfertigung = 0;
        // A typed rate is used as it stands; the upper limit below applies to the derived rate.
        if (z.chkLohnsteuerautomatikAbfertigung) {
            z.mLohnsteuerprozentAbfertigung = Zahl(z.txtLohnsteuerprozentAbfertigung);
        } else {
            if (z.mNormaleBemessungLohnsteuer > 0) {
                // The average burden of the month: 100 tax on a base of 2500 gives 4 %. The fixed
                // rate for special payments is the upper limit, and it also applies when no normal
                // base was found.
                z.mLohnsteuerprozentAbfertigung = Runden(m.LohnsteuerLfd / z.mNormaleBemessungLohnsteuer * 100);
            } else if (z.tabAbr == SeiteErgebnis) {
                d.Meldung(QStringLiteral("Ich habe im laufenden Monat keine 'normale' Lohnsteuerbemessung "
                                         "feststellen können und rechne Abfertigung daher mit ")
                              + QString::number(gSechstelSteuersatz)
                              + QStringLiteral("% Lohnsteuer. Ändern Sie - nach Vergleich mit den "
                                               "Vormonaten - allenfalls den Steuersatz ab."),
                          vb::vbExclamation);
            }
            if (z.mLohnsteuerprozentAbfertigung > gSechstelSteuersatz || z.mNormaleBemessungLohnsteuer == 0)
                z.mLohnsteuerprozentAbfertigung = gSechstelSteuersatz;
        }
        m.LohnsteuerAbfertigung = Runden(abfertigung * z.mLohnsteuerprozentAbfertigung / 100);
        z.txtLohnsteuerprozentAbfertigung = basLohn::BetragFormatieren(z.mLohnsteuerprozentAbfertigung);
    }
    m.BruttoLfd += m.Abfertigung;
}

// ---- Running wage tax, net pay and garnishment --------------------------------------------------

void LohnsteuerLaufend(LohnlaufZustand& z, const AbrechnungDienste& d, const Zwischenwerte& w)
{
    // Turns the month's gross tax base into the net one and looks up the tax. The early exits
    // differ in what they leave behind: with chkUmfang the base stays as it is, without tax
    // deduction it becomes 0, and with a fixed percentage it is taxed without deductions.
    LohnkontoMonat& m = z.Monat();
    m.LohnsteuerLfd = 0;
    if (z.chkUmfang)
        return;
    if ((z.mLohnsteuerAbziehen == 0 && z.mLohnsteuerProzentsatz == 0)
        || basKrankenkassen::IstGruppeOhneLohnsteuer(m.SVGruppe)) {
        m.BemessungLohnsteuerLfd = 0;
        return;
    }
    if (z.mLohnsteuerProzent != 0) {
        m.LohnsteuerLfd = Runden(z.mLohnsteuerProzent * m.BemessungLohnsteuerLfd / 100);
        return;
    }
    // No more than the contribution actually deducted may be added back in the next formula.
    if (z.mSVAnteilSechstel17 > 0 && m.SVLfd > 0 && m.SVLfd < z.mSVAnteilSechstel17)
        z.mSVAnteilSechstel17 = m.SVLfd;
    // Contributions and allowances go off; the parts that found no room in the favoured limits
    // come in; contributions that belong to other pay are added back. Example: 2500 less 450
    // contribution and 50 commuter allowance plus 300 excess is 2300, and 51 contribution on that
    // excess leaves 2249.
    double b = m.BemessungLohnsteuerLfd - m.SVLfd - m.Pendlerfreibetrag - m.Freibetragsbescheid
               - m.Gewerkschaft - m.Landarbeiterfreibetrag - m.Ecard + m.zuLohnNormaleSZ
               + m.zuLohnFreiwilligeAbfindungen + m.zuLohnZusSechstel
               - m.SVMindertBemessungLohnsteuerLfd + z.mSVAuslandstaetigkeit
               + z.mSVAnteilPraemieUrlaubsabloese + z.mSVAnteilSechstel17 + w.Q;
    // Deductions larger than the pay give a base of 0. The result overwrites the gross base it
    // came from, so a second pass without fresh input would deduct everything again.
    m.BemessungLohnsteuerLfd = std::max(0.0, b);
    // The month being computed decides the tariff details (2004 child amounts), not the context.
    basLohnsteuer::LohnsteuerBerechnen(m.BemessungLohnsteuerLfd, m.Lohnsteuertage, z.mAlleinverdiener,
                                       z.mLohnsteuerErgebnis, d.DNBeschaeftigungsart(z.mDNNummer),
                                       z.mAnzahlKinder, 0, z.mMonat);
    m.LohnsteuerLfd = z.mLohnsteuerErgebnis;
}

// Finds the garnishment for one payment, adds it to z.mExekutionsbetrag and returns it. With a
// basic amount of 800, no dependants, a net of 1507 rounded to 1500 and a 30 % share of the
// surplus, 800 + 210 = 1010 stays free and 490 is seized, given the rule that takes the rounded
// net. e is passed by reference and comes back rounded; b is the value of benefits in kind.
double ExekutionsbetragBerechnen(LohnlaufZustand& z, double& e, double b)
{
    const double basis = (z.mUZAnspruch > 0 || z.mWRAnspruch > 0) ? gExekutionGrundbetrag[0]
                                                                   : gExekutionGrundbetrag[1];
    double f = basis + z.mUnterhaltspflichten * double(gExekutionUnterhaltsgrundbetrag);
    const double gegeben = e;
    if (gExekutionRundung > 0)
        e = std::floor(e / gExekutionRundung) * gExekutionRundung;
    // The rounded net finds the free amount; what is seized is taken from the rounded net from
    // July 2008, from the net as given before.
    const double n = z.mRegeln.ExekutionVomGerundetenNetto ? e : gegeben;
    // Income above the highest calculation base no longer raises the free amount.
    const double g = std::min(e, double(gExekutionHoechstberechnungsgrundlage));
    const double d = g - f;
    if (d > 0) {
        f += d * gExekutionProzentMehrbetrag / 100;
        // The dependants' percentage is a byte: more than 255 % is the overflow error.
        if (z.mUnterhaltspflichten > 0)
            f += d * double(vb::AlsByte(int64_t(z.mUnterhaltspflichten) * gExekutionProzentJeUnterhalt)) / 100;
    }
    // With this setting three quarters of the free amount remain: 1010 becomes 757.50.
    if (z.mExekution == 1)
        f = f / 4 * 3;
    f = std::min(f, double(gExekutionHoechstberechnungsgrundlage));
    double r = 0;
    // A surplus up to the tolerance is not seized; r stays 0.
    if (n > gExekutionToleranz + f) {
        if (z.mRegeln.ExekutionFreibetragRunden) {
            if (b > 0 && n - f < gExekutionMindestrest && f - b < gExekutionMindestrest)
                f = f + (gExekutionMindestrest - (f - b)) - b;
            r = n - RundenDouble(f);
        } else {
            const float mindestrest = float(gExekutionMindestrest);
            if (b > 0 && float(n - f) < mindestrest && float(f - b) < mindestrest)
                f = gExekutionMindestrest;
            r = n - f;
        }
    }
    // Adds up over several calls, so the caller must set it to 0 before the first one.
    z.mExekutionsbetrag += r;
    return r;
}

// Forms the net without garnishment, derives the garnishment from it and lowers the net by that
// amount. It needs the final taxes and contributions of the steps before, and the sums for display
// at its end rest on the same figures.
void NettoUndExekution(LohnlaufZustand& z, AbrechnungMeldungen& d, const Zwischenwerte& w)
{
    LohnkontoMonat& m = z.Monat();
    double N = m.BruttoLfd - m.SVLfd - m.LohnsteuerLfd - m.SVSZ - m.LohnsteuerNormaleSZ - m.Gewerkschaft
               - m.BRU - m.LohnsteuerAbfindungen - m.LohnsteuerDiensterfindung - m.LohnsteuerAbfertigung
               + m.LohnsteuerAufrollung - z.mNachzahlungen[3] - m.Krankenscheingebuehren - m.Ecard;
    for (int i = 2; i <= 5; ++i)
        N -= m.EinbehaltBetrag[i];
    // Slot 1 is reserved for the garnishment. With automatic garnishment it is deducted further
    // down, once the new amount is known; deducting it here too would count an old value.
    if (z.mExekution == 0)
        N -= m.EinbehaltBetrag[1];
    m.Netto = Runden(N);
    z.mExekutionsbetrag = 0;

    if (m.Bearbeitungsart != QLatin1String("4") && z.mExekution != 0) {
        if (m.SVTage > 29 && m.Abfertigung <= 0 && m.freiwilligeAbfindung <= 0
            && m.Kuendigungsentschaedigung <= 0 && m.Urlaubsentschaedigung <= 0) {
            // UZ and WR are garnished apart from running pay, each with its own free amount. For
            // 2000 with 6 % tax and 17 % contribution, 120 and 340 go off, NS is 1540 and p is 23.
            // The contribution share cannot exceed the one kept for all special payments.
            const double S = m.WR + m.UZ;
            double NS = 0, p = 0;
            if (S > 0) {
                const double t = m.normaleSZBrutto != 0 ? m.LohnsteuerNormaleSZ / m.normaleSZBrutto * 100 : 0;
                const double T = t * S / 100;
                const double V = std::min(z.mDNSatzSZ * S / 100, m.SVSZ);
                NS = Runden(S - T - V);
                p = (V + T) / S * 100;
            }
            // The seizable net leaves out family allowance, child credit and the net special
            // payments, and counts taxable benefits in kind.
            double basis = m.Netto - m.ZusatzBetrag[lohnkonto::Familienbeihilfe]
                           - m.ZusatzBetrag[lohnkonto::Kinderabsetzbetrag] + m.Krankenscheingebuehren
                           - m.Paragraph26 + m.SachbezugLohnsteuerpflichtig - NS;
            // The other withholdings were deducted from the net above but do not lessen what can
            // be seized, so they are added back.
            for (int i = 2; i <= 5; ++i)
                basis += Zahl(z.txtEinbehalte[i]);
            const double sachbezug = Zahl(z.txtBetragSachbezug[0]) + Zahl(z.txtBetragSachbezug[1])
                                     + Zahl(z.txtBetragSachbezug[2]);
            ExekutionsbetragBerechnen(z, basis, sachbezug);
            if (NS > 0) {
                // When both are paid in one month each gets its own free amount: of 1000 UZ with p
                // at 23, 770 is tested by itself. If only one was paid, NS already is its net.
                if (m.UZ > 0 && m.WR > 0) {
                    double uz = m.UZ - p * m.UZ / 100;
                    ExekutionsbetragBerechnen(z, uz, 0);
                    double wr = m.WR - p * m.WR / 100;
                    ExekutionsbetragBerechnen(z, wr, 0);
                } else {
                    ExekutionsbetragBerechnen(z, NS, 0);
                }
            }
            // The net changes by the deduction recorded, nothing else: a difference below 1
            // (also one below 0, when more was kept before than is due now) records nothing.
            z.mExekutionsbetrag = Runden(z.mExekutionsbetrag - z.mExekutionVorher);
            if (z.mExekutionsbetrag >= 1) {
                z.txtEinbehalte[1] = basLohn::BetragFormatieren(z.mExekutionsbetrag);
                m.EinbehaltBetrag[1] = z.mExekutionsbetrag;
                m.Netto -= z.mExekutionsbetrag;
            }
        } else {
            d.Meldung(QStringLiteral("Orv-Lohn kann bei weniger als 30 Tagen, bei Abfertigungen, Urlaubs- "
                                     "und Kündigungsentschädigungen den Exekutionsbetrag nicht "
                                     "automatisch ermitteln."),
                      vb::vbCritical);
        }
        // Clears text and amount as well, so a garnishment from an earlier calculation is not left
        // in the field. This also covers the case in which the amount could not be determined.
        if (z.mExekutionsbetrag < 1) {
            z.mExekutionsbetrag = 0;
            z.txtEinbehalte[1].clear();
            m.EinbehaltBetrag[1] = 0;
        }
    }

    // The shown contribution leaves out the parts that were assigned to foreign pay, to premium
    // and commutation, or to the notice compensation share; the sum of deductions below makes the
    // first two corrections in the same way.
    z.mSVLfdAnzeige = m.SVLfd - z.mSVAuslandstaetigkeit - z.mSVAnteilPraemieUrlaubsabloese + z.mSVKESZAnteil - w.Q;
    z.mFesteSaetzeSumme = m.FreiwilligeAbfindungenBenutzt + m.SechstelNormaleSZBenutzt + m.zusSechstelBenutzt
                          + m.Abfertigung;
    z.mAbzugssumme = m.Freibetragsbescheid + m.Pendlerfreibetrag + m.UeberstundenFrei + m.MehrarbeitFrei
                     + m.SteuerfreieZuschlaege + m.Gewerkschaft + m.SVLfd - m.SachbezugLohnsteuerpflichtig
                     + m.Ecard + m.Landarbeiterfreibetrag - z.mSVAuslandstaetigkeit
                     - z.mSVAnteilPraemieUrlaubsabloese + z.mSVKESZAnteil + z.mNachzahlungSteuerfrei
                     + z.mKESteuerfrei;
}

// ---- Employer levies and the employee provision fund -------------------------------------------

void DienstgeberAbgaben(LohnlaufZustand& z)
{
    // Completes the levy bases, then charges the employer's levies on their running part and the
    // provision fund. The costs started in SVLaufend and Sonderzahlungen are still unrounded and
    // are rounded once at the end.
    LohnkontoMonat& m = z.Monat();
    if (z.mATZSVVorher > 0 && m.BemessungSVlfd < z.mATZSVVorher && gAbrechnungsjahr < 2010) {
        const double mMax = gHoechstbeitragsgrundlageTag * Zahl(z.txtTage);
        if (m.BemessungSVlfd < mMax) {
            // In partial retirement before 2010 the contribution on the gap to the earlier base is
            // added to the levy bases, as far as the ceiling allows. Earlier base 2000, present
            // base 1200 and a rate of 17 % add 136.
            const double diff = std::min(z.mATZSVVorher - m.BemessungSVlfd, mMax - m.BemessungSVlfd);
            const double A = Runden(z.mDNSatzOhneUmlagen * diff / 100);
            m.BemessungDZ += A;
            m.BemessungDB += A;
            m.BemessungKommunalsteuer += A;
        }
    }
    // A fixed tax that is computed but not deducted from the employee raises the three levy bases
    // by its amount.
    if (z.mLohnsteuerProzent > 0 && z.mLohnsteuerAbziehen == 0) {
        const double t = m.LohnsteuerLfd + m.LohnsteuerNormaleSZ;
        m.BemessungDB += t;
        m.BemessungDZ += t;
        m.BemessungKommunalsteuer += t;
    }
    // Clearing the bases comes after the additions above, so an exempt employee does not get a
    // base back through them.
    if (z.mDZRechnen == 0)
        m.BemessungDZ = 0;
    if (z.mDBRechnen == 0)
        m.BemessungDB = 0;
    if (z.mKommunalsteuerRechnen == 0)
        m.BemessungKommunalsteuer = 0;
    if (gBetriebsneugruendung == 0) {
        if (z.mFirmaDB != 0) {
            // Special payments were charged in Sonderzahlungen; only the rest of the base is
            // charged here.
            const double d = m.BemessungDB - z.mSZBemessungDB;
            if (d != 0)
                z.mDGKostenLfd += d * gDBSatz / 100;
        }
        if (z.mFirmaDZ != 0) {
            const double d = m.BemessungDZ - z.mSZBemessungDZ;
            if (d != 0)
                z.mDGKostenLfd += d * gDZSatz[std::clamp(z.mBundesland, 0, 9)] / 100;
        }
    }
    if (z.mUBahnPflichtig != 0)
        z.mDGKostenLfd += m.UBahn;
    if (z.mSVGruppenwechsel != 2 && z.mFirmaKommunalsteuer != 0) {
        const double d = m.BemessungKommunalsteuer - z.mSZBemessungKommunalsteuer;
        if (z.mKommunalsteuerRechnen != 0 && d != 0)
            z.mDGKostenLfd += d * gKommunalsteuerSatz / 100;
    }
    const double mvEingabe = Zahl(z.txtMitarbeitervorsorgebeitrag);
    const bool mv = (z.mMVTage > 0 || mvEingabe != 0) && !z.chkUmfang && z.mFallweise != 1;
    if (mv) {
        // Converts the base from insured days to provision fund days: 3000 over 30 days with 20
        // fund days gives 2000. With 0 insured days it is left unchanged, which avoids a division
        // by zero.
        if (m.Mitarbeitervorsorgebeitrag != 0 && m.SVTage != 0)
            m.Mitarbeitervorsorgebeitrag = Runden(m.Mitarbeitervorsorgebeitrag / m.SVTage * z.mMVTage);
        if (z.mMVTage > 0)
            m.Mitarbeitervorsorgebeitrag += z.mMVBemessungSZ;
        m.Mitarbeitervorsorgebeitrag += mvEingabe;
        // The special-payment part is taken out of the running cost and charged to the
        // special-payment cost, so the two together cover the base once.
        z.mDGKostenLfd += (m.Mitarbeitervorsorgebeitrag - z.mMVBemessungSZ) * gBeitragssatz[405] / 100;
        z.mDGKostenSZ += gBeitragssatz[405] * z.mMVBemessungSZ / 100;
    } else {
        m.Mitarbeitervorsorgebeitrag = 0;
        z.mMVBemessungSZ = 0;
        // a typed base is kept without a contribution; an MV start never stored counts as the
        // earliest year, so the base is kept then too
        if (!z.mMVBeginn.isValid() || gAbrechnungsjahr >= z.mMVBeginn.year())
            m.Mitarbeitervorsorgebeitrag = mvEingabe;
    }
    z.mDGKostenLfd = Runden(z.mDGKostenLfd);
    z.mDGKostenSZ = Runden(z.mDGKostenSZ);
}

// ---- The month -----------------------------------------------------------------------------------

static bool Berechnen(LohnlaufZustand& z, AbrechnungDienste& d, Zwischenwerte& w)
{
    // Employer costs, rate and shares are increased or set only in some cases by the later steps,
    // so values of the previous run must go first. A stored sixth takes precedence over the
    // calculated one.
    w = Zwischenwerte{};
    z.mDGKostenLfd = 0;
    z.mDGKostenSZ = 0;
    z.mDGSatzLfd = z.mDGSatzBasis;
    w.Sechstel = z.mGespeichertesSechstel > 0 ? z.mGespeichertesSechstel : z.mSechstel;
    z.mSVAnteilPraemieUrlaubsabloese = 0;
    z.mSVAnteilSechstel17 = 0;
    z.mUEKETageFolgejahr = 0;
    z.mSVKESZWirksam = 0;

    // Without an amount the period means nothing. The texts must be emptied before the dates are
    // read, because SVLaufend would otherwise raise the ceiling for the days up to a leftover end
    // date.
    if (Zahl(z.txtKuendigungsentschaedigung) == 0) {
        z.txtEndeAnspruchKUe.clear();
        z.txtSZAnteilKUe.clear();
        z.txtBeginnAnspruchKUe.clear();
    }
    if (Zahl(z.txtUrlaubsentschaedigung) == 0) {
        z.txtEndeAnspruchUE.clear();
        z.txtSZAnteilUE.clear();
        z.txtBeginnAnspruchUE.clear();
    }

    LohnkontoMonat& m = z.Monat();
    m.UZ = Zahl(z.txtUZ);
    m.WR = Zahl(z.txtWR);
    m.sonstigeSZ = Zahl(z.txtSonstigeSZ);
    m.Urlaubsabloese = Zahl(z.txtUrlaubsabloese);
    m.Jubilaeumsgeld = Zahl(z.txtJubilaeumsgeld);
    m.einmaligePraemie = Zahl(z.txtEinmaligePraemie);
    m.Urlaubsentschaedigung = Zahl(z.txtUrlaubsentschaedigung);
    m.UrlaubsentschaedigungBis = Datum(z.txtEndeAnspruchUE);
    m.Kuendigungsentschaedigung = Zahl(z.txtKuendigungsentschaedigung);
    m.KuendigungsentschaedigungBis = Datum(z.txtEndeAnspruchKUe);
    m.SZAnteilKuendigungsentschaedigung = Zahl(z.txtSZAnteilKUe);
    m.SZAnteilUrlaubsentschaedigung = Zahl(z.txtSZAnteilUE);
    m.freiwilligeAbfindung = Zahl(z.txtFreiwilligeAbfindung);
    m.Diensterfindung = Zahl(z.txtDiensterfindung);
    m.Abfertigung = Zahl(z.txtAbfertigung);
    m.WerktageUE = int(Zahl(z.txtWerktage));
    // Kept for Sonderzahlungen, where it limits how much of premium and commutation still fits
    // into the sixth.
    w.RegelSZ = m.WR + m.UZ + m.sonstigeSZ;

    m.LohnsteuerAbfertigung = 0;
    m.LohnsteuerDiensterfindung = 0;
    m.LohnsteuerAbfindungen = 0;
    m.SVSZ = 0;
    m.SVMindertBemessungLohnsteuerLfd = 0;
    m.zuLohnNormaleSZ = 0;
    m.zuLohnZusSechstel = 0;
    m.zuLohnFreiwilligeAbfindungen = 0;
    m.zusSechstelBenutzt = 0;
    m.zuSVlfd = 0;
    m.N25a_Lfd = m.N25b_Lfd = m.N25c_Lfd = 0;
    m.N25a_SZ = m.N25b_SZ = m.N25c_SZ = 0;

    z.mAusBerechnung = 1;
    // A refusal ends the calculation before a single step has run; AbrechnungBerechnen then resets
    // the state.
    if (!d.EingabenUebernehmen())
        return false;
    LohnkontoMonat& mm = z.Monat();

    // The share of holiday compensation is part of this gross, that of notice compensation is not;
    // Sonderzahlungen adds the latter to the contribution base separately.
    mm.normaleSZBrutto = mm.WR + mm.UZ + mm.sonstigeSZ + mm.Urlaubsabloese + mm.Jubilaeumsgeld
                         + mm.einmaligePraemie + mm.SZAnteilUrlaubsentschaedigung;
    mm.BruttoSZ = mm.normaleSZBrutto;

    z.mMVBemessungSZ = mm.Kuendigungsentschaedigung + mm.normaleSZBrutto - mm.Jubilaeumsgeld;
    // With special payments of 2300, of which 300 come from a holiday compensation of 1500, the
    // base is 2300 + 1200 = 3500. If that compensation is free of contributions, its 300 are taken
    // out and 2000 remain.
    if (z.chkUrlaubsentschaedigungSVFrei)
        z.mMVBemessungSZ -= mm.SZAnteilUrlaubsentschaedigung;
    else
        z.mMVBemessungSZ += mm.Urlaubsentschaedigung - mm.SZAnteilUrlaubsentschaedigung;
    if (!z.chkSonstigeSZSVPflichtig)
        z.mMVBemessungSZ -= mm.sonstigeSZ;
    // In partial retirement the earlier special-payment base replaces the sum, but only if there
    // is a positive sum to replace.
    if (z.mMVBemessungSZ > 0 && z.mATZSZVorher > 0)
        z.mMVBemessungSZ = z.mATZSZVorher;

    // Kind 23 has no running contributions; the intermediate values then stay at 0 for the
    // following steps.
    if (mm.Beschaeftigungsart != 23)
        SVLaufend(z, d, w);
    Sonderzahlungen(z, w);
    SchlechtwetterBemessung(z);
    AbfindungUndDiensterfindung(z);
    LohnsteuerLaufend(z, d, w);
    Abfertigung(z, d);
    NettoUndExekution(z, d, w);
    return true;
}

// Runs after a successful calculation. Levies, printing and storing are left out while a
// recalculation of earlier months is running, but the two hints at the end are tested in both
// cases.
static void Abschliessen(LohnlaufZustand& z, AbrechnungDienste& d, bool& beendet)
{
    beendet = false;
    LohnkontoMonat& m = z.Monat();
    if (z.mAufrollungLaeuft == 0) {
        DienstgeberAbgaben(z);
        d.AbrechnungDrucken(-1);
        if (m.Beschaeftigungsart == 23) {
            // The store sets the settled mark once its run is committed; a trial run is stored
            // only where the buttons would store it.
            d.Meldung(QStringLiteral("Bei diesem Dienstnehmer werden nur die Bemessungen DB, DZ, "
                                     "Kommunalsteuer vorgemerkt!"),
                      vb::vbExclamation);
            if (AbrechnungSpeichern::SpeichernErlaubt(z))
                d.AbrechnungSpeichern();
            // The form is reset after storing, so the function returns at once: the checks below
            // would otherwise look at the emptied state.
            d.FormularZuruecksetzen();
            z.FokusSteuerelement = QStringLiteral("txtZuname");
            beendet = true;
            return;
        }
    }
    // Shown on the result page once per state, as the flag is set before the message appears.
    if (m.normaleSZBrutto == 0 && z.tabAbr == SeiteErgebnis && z.mAusgeschieden == 1
        && z.mSZHinweisGezeigt == 0) {
        z.mSZHinweisGezeigt = -1;
        d.Meldung(QStringLiteral("Der Dienstnehmer ist im laufenden Monat ausgeschieden. Haben Sie "
                                 "möglicherweise auf die Abrechnung von SZ vergessen?"),
                  vb::vbInformation);
    }
    z.mUeberGeringfuegigkeit = 0;
    if (basKrankenkassen::IstGeringfuegig(m.Beschaeftigungsart)
        && Runden(m.BemessungSVlfd) > gGeringfuegigkeitsgrenzeMonat && m.Urlaubsentschaedigung == 0
        && m.Kuendigungsentschaedigung == 0) {
        d.Meldung(QStringLiteral("SV-Bemessung über Geringfügigkeitsgrenze. Bitte stellen Sie allenfalls "
                                 "die Beschäftigungsart in den Stammdaten um!"),
                  vb::vbCritical);
        z.mUeberGeringfuegigkeit = -1;
    }
}

bool AbrechnungBerechnen(LohnlaufZustand& z, AbrechnungDienste& dienste, Zwischenwerte& w)
{
    // A failed or refused run must leave nothing half computed behind that a later print or
    // store could take up: the whole state as it was before the run is kept and put back.
    const LohnlaufZustand vorher = z;
    try {
        if (!Berechnen(z, dienste, w)) {
            z.NachAblehnungZuruecksetzen(vorher);
            return false;
        }
        bool beendet = false;
        Abschliessen(z, dienste, beendet);
        return true;
    } catch (const std::exception& e) {
        // Covers errors from the closing steps too, so the state goes back even when the
        // calculation itself had finished. Exceptions derived from std::exception end here as a
        // message and false.
        z = vorher;
        dienste.Meldung(QStringLiteral("Die Abrechnung konnte nicht berechnet werden: ") + basFehler::Fehlertext(e),
                        vb::vbCritical);
        return false;
    }
}

// For callers that do not need the intermediate values; they are dropped on return.
bool AbrechnungBerechnen(LohnlaufZustand& z, AbrechnungDienste& dienste)
{
    Zwischenwerte w;
    return AbrechnungBerechnen(z, dienste, w);
}

} // namespace basAbrechnungBerechnen
