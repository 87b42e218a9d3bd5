/*
 * Recomputes the wage tax of the months already settled in the year when one of the reasons in `g`
 * applies, and stores the summed difference in the run month. For each month it derives a new
 * base, has basLohnsteuer compute the tax and compares that with mLohnsteuerBisher. Results go
 * both to the arrays of the run state and, as text, to the grid. The tax already settled and
 * column 1 of the grid have to be filled for the earlier months before the call.
 * PendlerpauschaleUmrechnen separately translates commuter allowances into the amounts of earlier
 * periods.
 */
#include "payroll/basLohnsteuerAufrollung.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "payroll/AbrechnungDienste.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basAbrechnungBerechnen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/MsgBox.h"

namespace basLohnsteuerAufrollung {

namespace {

using basLohn::Runden;

QString Betrag(double wert) { return basLohn::BetragFormatieren(wert); }

// The sole-earner flag a month was settled with: position 31 of its settings.
int AlleinverdienerDesMonats(const LohnkontoMonat& m)
{
    // Settings shorter than 31 characters count as no sole earner. digitValue gives -1 for a
    // character that is no digit, which also becomes 0.
    if (m.Einstellungen.size() < 31)
        return 0;
    return m.Einstellungen.at(30).digitValue() > 0 ? m.Einstellungen.at(30).digitValue() : 0;
}

} // namespace

// Returns false only when the commuter allowance cannot be re-rolled; with events switched off it
// returns true and changes nothing.
bool LohnsteuerAufrollen(LohnlaufZustand& z, Aufrollgruende& g, Aufrollgitter& gitter,
                         AbrechnungDienste& dienste, int beschaeftigungsart)
{
    if (z.mEreignisseAktiv == 0)
        return true;
    z.mAufrollBemessung.fill(0);
    z.mAufrollPendler.fill(0);
    z.mAufrollFreibetrag.fill(0);
    z.mLohnsteuerAufgerollt.fill(0);
    const int M = z.mMonat;
    // Up to 06/2008 the frame has five reasons: the recomputation after the 2009 tax reform
    // does not exist and cannot start a re-roll.
    if (!z.mRegeln.AufrollungNeuberechnung2009)
        g.chkLstNeuberechnungOhneStammdatenAenderungen = false;
    const bool summenzeile = z.mRegeln.AufrollungSummenzeile;
    // Has to follow the reset above, so that a reason that does not apply cannot keep the re-roll
    // going. Results of an earlier run are wiped, including the amount stored in the month.
    if (g.keiner()) {
        for (int r = 1; r <= M && r <= 12; ++r) {
            gitter.Zellen[r][2].clear();
            gitter.Zellen[r][4].clear();
            gitter.Zellen[r][5].clear();
        }
        if (summenzeile)
            gitter.Zellen[13][5].clear();
        gitter.lblLohnsteuerAufrollung.clear();
        z.Monat().LohnsteuerAufrollung = 0;
        return true;
    }
    // Average base for chkSchwankungen; 0 means each month keeps its own base.
    double A = 0;
    int L;
    if (g.chkSchwankungen || g.chkKircheGewerkschaft) {
        z.mAufrollungLaeuft = 1;
        // The run month has to be computed first, because its base and tax are read right below
        // and it takes part in the re-roll. The flag is raised only for the duration of this call.
        basAbrechnungBerechnen::AbrechnungBerechnen(z, dienste);
        z.mAufrollungLaeuft = 0;
        const LohnkontoMonat& m = z.Monat();
        gitter.Zellen[M][1] = Betrag(m.BemessungLohnsteuerLfd);
        gitter.Zellen[M][2].clear();
        gitter.Zellen[M][3] = Betrag(m.LohnsteuerLfd);
        z.mLohnsteuerBisher[M] = m.LohnsteuerLfd;
        if (g.chkSchwankungen) {
            double s = 0;
            for (int f = 1; f <= M; ++f)
                s += z.mLohnkonto[f].BemessungLohnsteuerLfd;
            // Bases of 1800, 2000 and 2200 give 2000 for each of three months. A month without a
            // base still counts in the divisor.
            A = s / M;
        }
        L = M;
    } else {
        for (int c = 1; c <= 5; ++c)
            gitter.Zellen[12][c].clear();
        gitter.Zellen[12][0] = QStringLiteral("12");
        // The run month is left out here; in January the loop below therefore does not run and the
        // total is 0.
        L = M - 1;
    }

    double T = 0;
    for (int f = 1; f <= L; ++f) {
        const LohnkontoMonat& mf = z.mLohnkonto[f];
        // 100 stands for keeping the flag the month was settled with. A non-zero entry for the
        // month takes precedence over both; 0 means no entry.
        int S = g.chkAlleinverdiener ? z.mAlleinverdiener : 100;
        if (z.mAufrollWerte[2][f] != 0)
            S = int(z.mAufrollWerte[2][f]);
        // Such a month has no tax to recompute: it adds nothing to the total, and its array
        // entries stay 0.
        if (mf.Lohnsteuertage == 0 || !(mf.BemessungLohnsteuerLfd > 0)) {
            if (A > 0)
                gitter.Zellen[f][2] = Betrag(A);
            continue;
        }
        double P;
        if (g.chkPendlerfreibetrag) {
            // The allowance amounts change in July of these years, so one amount cannot serve all
            // months. The reason is cleared and the run ends before any total is written.
            if (M >= 7 && (gAbrechnungsjahr == 2007 || gAbrechnungsjahr == 2008)) {
                vb::MsgBox(QStringLiteral("Eine Aufrollung der Pendlerpauschale ist im Jahr %1 aufgrund der "
                                          "Änderungen im Juli %1 nicht möglich")
                               .arg(gAbrechnungsjahr),
                           vb::vbInformation);
                g.chkPendlerfreibetrag = false;
                return false;
            }
            // D stays 1 unless the allowance ends: an end before month f gives 0, an end on the
            // 15th of it gives 15. An end on day 30 or 31 leaves the month whole.
            int D = 1;
            const QDate bis = z.mPendlerfreibetragBis;
            if (bis.isValid()) {
                if (bis.year() < gAbrechnungsjahr)
                    D = 0;
                else if (bis.year() == gAbrechnungsjahr) {
                    if (bis.month() < f)
                        D = 0;
                    else if (bis.month() == f && bis.day() < 30)
                        D = bis.day();
                }
            }
            if (D == 0) {
                P = 0;
            } else if (D == 1) {
                P = mf.Lohnsteuertage >= 30 ? z.mPendlerfreibetrag
                                            : z.mPendlerfreibetrag / 30 * mf.Lohnsteuertage;
                // The settled base is already reduced by the old allowance, so only the difference
                // may count. An allowance of 60 for 15 days is 30; with 10 already granted, P is
                // 20.
                P = Runden(P - mf.Pendlerfreibetrag);
            } else {
                P = z.mPendlerfreibetrag / 30 * D;
            }
        } else {
            P = z.mAufrollWerte[0][f];
        }
        double N;
        if (g.chkFreibetragsbescheid) {
            N = z.mFreibetragsbescheid;
            if (mf.Lohnsteuertage < 30)
                N = N / 30 * mf.Lohnsteuertage;
            // Again only the difference: 100 for 15 days is 50, less 20 already granted leaves 30.
            N = N - mf.Freibetragsbescheid;
        } else {
            N = z.mAufrollWerte[1][f];
        }
        // Additional allowances lower the base, so 2000 with N = 30 and P = 20 becomes 1950.
        // Negative differences raise it.
        double B = (A > 0 ? A : mf.BemessungLohnsteuerLfd) - (N + P);
        if (g.chkKircheGewerkschaft)
            B = B - z.mKirchenbeitrag / 12;
        z.mAufrollPendler[f] = P;
        z.mAufrollFreibetrag[f] = N;
        z.mAufrollBemessung[f] = Runden(B);
        const int flag = S == 100 ? AlleinverdienerDesMonats(mf) : S;
        // The run month decides the 2004 child amounts, as for the month itself: a re-roll in
        // July to December 2004 gives them to the months 1 to 6 as well.
        basLohnsteuer::LohnsteuerBerechnen(z.mAufrollBemessung[f], mf.Lohnsteuertage, flag,
                                           z.mLohnsteuerErgebnis, beschaeftigungsart, z.mAnzahlKinder,
                                           -1, M);
        // Positive when more tax was settled than is now owed, negative when tax is still due.
        double delta = Runden(z.mLohnsteuerBisher[f] - z.mLohnsteuerErgebnis);
        if (delta == 0.01) {
            // one cent more settled than owed: the month keeps its tax and its base
            z.mLohnsteuerErgebnis = z.mLohnsteuerBisher[f];
            // Column 1 holds the settled base as text, which is why it must be filled beforehand.
            // The exception covers only +0.01; a difference of -0.01 goes into the total.
            z.mAufrollBemessung[f] = basLohn::ZahlAusText(gitter.Zellen[f][1]);
            delta = 0;
        }
        z.mLohnsteuerAufgerollt[f] = z.mLohnsteuerErgebnis;
        gitter.Zellen[f][2] = Betrag(z.mAufrollBemessung[f]);
        gitter.Zellen[f][3] = Betrag(z.mLohnsteuerBisher[f]);
        gitter.Zellen[f][4] = Betrag(z.mLohnsteuerErgebnis);
        gitter.Zellen[f][5] = Betrag(delta);
        T += delta;
    }
    gitter.lblLohnsteuerAufrollung = Betrag(T) + QLatin1Char(' ');
    if (summenzeile)
        gitter.Zellen[13][5] = Betrag(T);
    z.Monat().LohnsteuerAufrollung = Runden(T);
    // Without chkSchwankungen the row of the run month is blanked, after the sums have been
    // stored.
    if (!g.chkSchwankungen)
        for (int c = 1; c <= 5; ++c)
            gitter.Zellen[M][c].clear();
    return true;
}

double PendlerpauschaleUmrechnen(double betrag, int monat)
{
    return PendlerpauschaleUmrechnen(betrag, monat, gAbrechnungsjahr);
}

double PendlerpauschaleUmrechnen(double betrag, int monat, int jahr)
{
    // The position in `neu` is also the column in `tabelle`. The rows cover the time to June 2004,
    // July 2004 to 2005, 2006 to June 2007, and July 2007 to June 2008.
    static const double neu[7] = {28.5, 52.5, 103.5, 113, 154.75, 196.75, 281};
    static const double tabelle[4][7] = {
        {17.5, 32, 64, 70, 96, 122.5, 175},
        {20.25, 37.5, 74.25, 81, 111, 141, 201.75},
        {22.5, 41.25, 81.75, 89.25, 122.25, 155.25, 222},
        {24.75, 45.5, 90, 98.25, 134.5, 171, 244.25},
    };
    const int j = jahr;
    int zeile;
    if (j < 2004 || (j == 2004 && monat <= 6))
        zeile = 0;
    else if (j == 2004 || j == 2005)
        zeile = 1;
    else if (j == 2006 || (j == 2007 && monat <= 6))
        zeile = 2;
    else if (j == 2007 || (j == 2008 && monat <= 6))
        zeile = 3;
    else
        return betrag;
    // In March 2006, 103.5 is the third entry and becomes 81.75. The match is exact, so an amount
    // that is not in the list comes back unchanged.
    for (int i = 0; i < 7; ++i)
        if (betrag == neu[i])
            return tabelle[zeile][i];
    return betrag;
}

} // namespace basLohnsteuerAufrollung
