// The days of the run month and the special cases of entry, exit, casual employment, age and
// apprenticeship.
#include "payroll/DienstnehmerLadenRest.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "payroll/DienstnehmerLadenRegeln.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basKrankenkassen.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

namespace DienstnehmerLadenRest {

// Counts both end days, so 10 to 12 March gives 3. An invalid date gives 0, which lets callers add
// up open periods without checking them. An end before the start is not caught: 10 back to 5 March
// gives -4.
int TageVonBis(const QDate& von, const QDate& bis)
{
    if (!von.isValid() || !bis.isValid()) return 0;
    return static_cast<int>(von.daysTo(bis)) + 1;
}

// Turns a complete February into the 30 days of a full month: 28 becomes 30 in 2023, but 28 stays
// 28 in 2024, where only 29 counts as complete. Other months pass unchanged, so a 31 has to be
// capped by the caller.
int FebruarRegel(int tage, int monat, int jahr)
{
    if (monat == 2 && tage >= QDate(jahr, 2, 1).daysInMonth()) return 30;
    return tage;
}

// Maps days of service to a number of months as text; below 1096 days the text is empty, and the
// exit step later reads that as no claim.
QString AbfertigungMonate(long dienstzeitTage)
{
    if (dienstzeitTage < 1096) return QString();
    const double jahre = static_cast<double>(dienstzeitTage) / 365.2;
    struct Stufe { double jahre; const char* monate; };
    // Ordered from the longest service down, because the first step reached wins. With the divisor
    // 365.2, 1825 days are 4.997 years and give "2", while 1827 days are 5.003 years and give "3".
    static const Stufe stufen[] = {{25, "12"}, {20, "9"}, {15, "6"}, {10, "4"}, {5, "3"}, {3, "2"}};
    for (const Stufe& s : stufen)
        if (jahre >= s.jahre) return QString::fromLatin1(s.monate);
    return QString();
}

// Returns the days of the month that are Sundays, in ascending order.
std::vector<int> Wochenenden(int jahr, int monat)
{
    const QDate erster(jahr, monat, 1);
    std::vector<int> tage;
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so 8 minus it is the first Sunday. 1
    // March 2023 is a Wednesday (3), which gives 5, 12, 19 and 26; a month starting on a Sunday
    // begins with 1.
    for (int t = 8 - erster.dayOfWeek(); t <= erster.daysInMonth(); t += 7) tage.push_back(t);
    return tage;
}

// Counts a week by the Sunday that closes it, within the days of employment. A day of 0 means no
// entry or no exit in the month and opens the range to 1 or 31.
int Wochen(const std::vector<int>& sonntage, int tagEintritt, int tagAustritt)
{
    const int von = tagEintritt > 0 ? tagEintritt : 1;
    const int bis = tagAustritt > 0 ? tagAustritt : 31;
    int n = 0;
    for (int t : sonntage)
        if (t >= von && t <= bis) ++n;
    // The week of leaving has no Sunday inside the range unless the exit falls on one, so it is
    // added here. With Sundays 5, 12, 19 and 26, an exit on the 15th gives 2 + 1 = 3, and an exit
    // on the 19th gives 3 without the addition.
    if (tagAustritt > 0) {
        bool sonntag = false;
        for (int t : sonntage) sonntag = sonntag || t == tagAustritt;
        if (!sonntag) ++n;
    }
    return n;
}

// Compares whole months only; the day of birth plays no part. A number shorter than 10 characters
// gives no exemption.
bool UBahnAltersfrei(const QString& versicherungsnummer, int monat, int jahr)
{
    if (versicherungsnummer.size() < 10) return false;
    const int gebMonat = static_cast<int>(vb::Val(versicherungsnummer.mid(6, 2)));
    const int gebJahr = 1900 + static_cast<int>(vb::Val(versicherungsnummer.right(2)));
    const int monate = (jahr - gebJahr) * 12 + (monat - gebMonat);
    // 660 months are 55 years, so the exemption starts in the birthday month itself: born in March
    // 1950, February 2005 gives 659 and false, March 2005 gives 660 and true.
    return monate > 659;
}

namespace {

// The apprentice group of a month by the schedule, starting from `gruppe`.
int Lehrlingsgruppe(const LohnlaufZustand& z, int gruppe, int monat, int jahr)
{
    // `gruppe` is a copy, so the group a caller passes in stays as it was; callers store the
    // returned group themselves where they need it.
    basKrankenkassen::LehrlingsgruppeErmitteln(z.mLehrzeitendeDatum, z.mLehrzeitdauerUndGruppe, monat, jahr, gruppe);
    return gruppe;
}

// Handles two different cases: the apprenticeship ends within the month, or it goes on and the
// group changes with the apprenticeship year. It reads and may replace mSVGruppeStammdaten, so
// that field must be set before the call.
void Lehrling(LohnlaufZustand& z, LohnlaufAnzeige& a, int jahr)
{
    if (vb::Val(z.mLehrzeitdauerUndGruppe) <= 0) return;
    const QDate ende = z.mLehrzeitendeDatum;
    const bool zaehlt = DienstnehmerLadenRegeln::LehrzeitZaehlt(z.mLehrzeitdauerUndGruppe, ende, z.mMonat, jahr);
    const bool imMonat = ende.isValid() && ende.year() == jahr && ende.month() == z.mMonat;
    // Only an end in mid-month with continued employment splits the month into two groups. An end
    // on the last day leaves the whole month to the apprenticeship, and an end on the exit day has
    // nothing following it.
    if (imMonat && ende.day() != ende.daysInMonth() && (!z.mAustritt.isValid() || ende != z.mAustritt))
        z.mLehrzeitende = 1;
    if (!zaehlt) return;

    const int gruppe = Lehrlingsgruppe(z, z.mSVGruppeStammdaten, z.mMonat, jahr);
    // Here the stored group is left alone and only the earlier group and the day of change are
    // noted; the return below keeps the yearly group change from being applied on top.
    if (z.mLehrzeitende == 1) {
        z.mLehrlingsgruppe = gruppe;
        // The group before the change within the month, as the calculation, the slip and the
        // payroll account read it.
        z.mVorherigeSVGruppe = gruppe;
        z.mTagGruppenwechsel = ende.day();
        QString text = QStringLiteral("ACHTUNG! Der Lehrling beendet seine Lehrzeit!");
        if (z.mSVGruppeStammdaten == 1 || z.mSVGruppeStammdaten == 3)
            text += QStringLiteral(" Rechnen Sie den Gesamtbezug (Lehrling und Arbeiter) aus und geben Sie diesen")
                    + QStringLiteral(" ein. Die Bemessung SV für die Lehrzeit ergänzen Sie unter 'SV-Bemessung vorherg. SV-Gruppe'.");
        else if (z.mSVGruppeStammdaten == 30)
            text += QStringLiteral(" Geben Sie den Gesamtbezug (Lehrling und Angestellter) unter 'Gehalt' ein und die")
                    + QStringLiteral(" Bemessung SV für die Lehrzeit unter 'SV-Bemessung vorherg. SV-Gruppe'.");
        a.Meldung(text, vb::vbExclamation);
        return;
    }
    // The schedule has moved on from the stored group, so month and stored group are both brought
    // up to date. The contribution flags belong to the old group: they are cleared first, and
    // mIESG is set again only for the groups listed.
    if (gruppe != z.mSVGruppeStammdaten) {
        z.mSVGruppenwechsel = gGemeindeLehrlingeFrei[static_cast<std::size_t>(z.mKommunalsteuerBetrieb)] == 0 ? 2 : 1;
        z.Monat().SVGruppe = gruppe;
        z.mSVGruppeStammdaten = gruppe;
        z.mWohnbaufoerderung = 0;
        z.mKammerumlage = 0;
        z.mIESG = 0;
        static const int mitIESG[] = {10, 13, 15, 16, 17, 20, 22, 23, 43, 45, 46};
        for (int g : mitIESG)
            if (gruppe == g) z.mIESG = 1;
        if (jahr == 2002 && z.mMonat >= 10)
            for (int g : {47, 50, 90, 93, 94, 97})
                if (gruppe == g) z.mIESG = 1;
    }
    // The apprenticeship year turns on the day of the month on which the apprenticeship ends, so
    // an end on the 14th means a change on the 14th. With an invalid end date both sides are 0 and
    // the block is skipped.
    if (ende.day() != ende.daysInMonth()) {
        const int vm = z.mMonat == 1 ? 12 : z.mMonat - 1;
        const int vj = z.mMonat == 1 ? jahr - 1 : jahr;
        // Comparing with the group of the preceding month shows whether the change falls into this
        // month. January looks back to December of the year before.
        const int frueher = Lehrlingsgruppe(z, z.mSVGruppeStammdaten, vm, vj);
        if (frueher != z.mSVGruppeStammdaten) {
            z.mTagGruppenwechsel = ende.day();
            z.mLehrlingsgruppe = frueher;
            z.mVorherigeSVGruppe = frueher;
            // Only the message depends on this; the previous group and the day of change are
            // recorded in either case.
            if (z.mTagGruppenwechsel < z.mMonatstage && !(jahr == 2002 && z.mMonat == 10)) {
                const QString code = frueher >= 0 && static_cast<std::size_t>(frueher) < gBeitragsgruppe.size()
                                         ? gBeitragsgruppe[static_cast<std::size_t>(frueher)]
                                         : QString();
                a.Meldung(QStringLiteral("Bitte beachten Sie, dass der Lehrling die SV-Gruppe während des Monats wechselt (")
                              + QString::number(z.mTagGruppenwechsel) + QStringLiteral(" Tage nach SVGruppe ") + code
                              + QStringLiteral(").")
                              + QStringLiteral(" Rechnen Sie daher den Bezug anteilig aus und geben Sie bitte die SV-Bemessung "
                                               "für die angegebenen Tage unter 'Sonstiges' ein!"),
                          vb::vbExclamation);
            }
        }
    }
}

} // namespace

// The steps build on each other and their order matters: later steps overwrite the insurance days
// of earlier ones, the levy needs the weeks, and the apprentice step comes last because it needs
// the group of step 12 and sets a flag that step 11 clears.
void TageUndSonderfaelle(LohnlaufZustand& z, DienstnehmerLaden::Ladewerte& w, LohnlaufAnzeige& a, const Dienste& d,
                         Werte& r)
{
    const int jahr = gAbrechnungsjahr;
    const int n = z.mDNNummer;
    LohnkontoMonat& m = z.Monat();
    const bool eingelesen = z.mAbrechnungEinlesen == 1;

    // 1: wage-tax days of a new run.
    if (!eingelesen && z.mFallweise == 0) {
        // The cap comes before the February rule: 31 days become 30, and a full February of 28
        // also becomes 30. A run that is read in again, or a casual employment, keeps the days
        // already in the month record.
        int tage = std::min(30, TageVonBis(w.PeriodeBeginn, w.PeriodeEnde));
        m.Lohnsteuertage = FebruarRegel(tage, z.mMonat, jahr);
    }
    z.mLohnsteuertageGeladen = m.Lohnsteuertage;
    // 2: the special-payments page; the bonus level of the month.
    a.SeiteFreigeben(2, true);
    if (w.Bonusstufe != 0)
        basKrankenkassen::BonusstufeErmitteln(w.Bonusstufe, w.stamm.Versicherungsnummer, z.mMonat, z.mEintritt);
    // 3: days of service; the last period is the current one.
    long dienstzeit = TageVonBis(z.mEintritt, w.AbrechnungsEnde) + w.stamm.Vordienstzeiten;
    // Stops before the last period, which is already counted from mEintritt above; including it
    // would count the current employment twice. With three periods only 1 and 2 are added, and
    // only if they are flagged.
    for (int k = 1; k < gBeschaeftigungenAnzahl; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (gBeschaeftigungKennzeichen[i]) dienstzeit += TageVonBis(gBeschaeftigungVon[i], gBeschaeftigungBis[i]);
    }
    z.mDienstzeitTage = dienstzeit;
    // 4: statutory severance months.
    const QString monate = AbfertigungMonate(dienstzeit);
    a.TextSetzen(QStringLiteral("txtAnzahlMonate"), monate);
    // 5: casual employment.
    if (eingelesen && z.mFallweise == 1) {
        a.Meldung(QStringLiteral("Bitte überprüfen Sie bei Wiederholung der Abrechnung des fallw. Beschäftigten die Tage"),
                  vb::vbExclamation);
    } else {
        // A full month is the starting value; entry and exit in the run month replace it further
        // down.
        m.SVTage = 30;
        if (z.mFallweise == 1) {
            a.Meldung(QStringLiteral("Bitte geben Sie die zutreffende Zahl der SV-/Lohnsteuertage ein."), vb::vbExclamation);
            r.TageFokus = true;
        }
    }
    // 6: entry in the run month.
    if (z.mEintritt.isValid() && z.mEintritt.year() == jahr && z.mEintritt.month() == z.mMonat) {
        const QDate ende(jahr, z.mMonat, z.mEintritt.daysInMonth());
        // Entry on 15 March gives 17 days, on 1 March 31 and therefore 30, on 1 February the full
        // 30.
        m.SVTage = std::min(30, FebruarRegel(TageVonBis(z.mEintritt, ende), z.mMonat, jahr));
    }
    // 7: share of the year.
    const bool eintrittImJahr = z.mEintritt.isValid() && z.mEintritt.year() == jahr;
    const bool austrittImJahr = z.mAustritt.isValid() && z.mAustritt.year() == jahr;
    // A missing boundary is filled with the start or end of the year: entry on 1 July without an
    // exit gives 184 days. With neither in this year, mTageImJahr is not touched.
    if (eintrittImJahr || austrittImJahr)
        z.mTageImJahr = TageVonBis(eintrittImJahr ? z.mEintritt : QDate(jahr, 1, 1),
                                   austrittImJahr ? z.mAustritt : QDate(jahr, 12, 31));
    // 8: weeks of the month.
    z.mWochenende = Wochenenden(jahr, z.mMonat);
    r.Wochen = Wochen(z.mWochenende, w.TagEintritt, w.TagAustritt);
    // Setting the weeks to 0 also makes the levy of step 10 zero, since it is weeks times rate.
    if (w.MVBasisTage >= z.mMonatstage || w.MVBasisTage > 29) r.Wochen = 0;
    // 9: exit in the run month, severance frames.
    const bool unterbrechung = w.Unterbrechung == -1;
    if (austrittImJahr && z.mAustritt.month() == z.mMonat) {
        // Leaving in the month: the calculation reminds of the special payments.
        z.mAusgeschieden = 1;
        // Replaces the count of the entry step, so for entry and exit in the same month
        // w.MonatsBeginn decides where counting starts.
        m.SVTage = FebruarRegel(std::min(30, TageVonBis(w.MonatsBeginn, z.mAustritt)), z.mMonat, jahr);
        if (!unterbrechung) z.mAbfertigungFreigegeben = 1;
        a.Freigeben(QStringLiteral("fraAbfertigung"), true);
        if (basLohn::ZahlAusText(monate) > 0) {
            // The saved settings are read by fixed position, the percentage in characters 7 to 10.
            // A repeated run takes it only if it is above 0; a new run starts with 6.
            const double prozent = vb::Val(w.EinstellungenGespeichert.mid(6, 4));
            if (eingelesen && prozent > 0) {
                z.txtLohnsteuerprozentAbfertigung = basLohn::CentFormatieren(w.EinstellungenGespeichert.mid(6, 4));
                z.chkLohnsteuerautomatikAbfertigung = basLohn::SchalterAnStelle(w.EinstellungenGespeichert, 11) != 0;
            } else if (!eingelesen) {
                z.txtLohnsteuerprozentAbfertigung = QStringLiteral("6");
            }
            z.mAbfertigungMonate = 1;
        }
    }
    // Takes back what the exit block above may have enabled, so it has to follow it. An exit in
    // another month of this year without an interruption leaves both frames as they are.
    if (austrittImJahr && unterbrechung) {
        a.Freigeben(QStringLiteral("fraJahresviertel"), false);
        a.Freigeben(QStringLiteral("fraAbfertigung"), false);
        z.mAbfertigungMonate = 0;
    } else if (!austrittImJahr) {
        a.Freigeben(QStringLiteral("fraJahresviertel"), false);
        a.Freigeben(QStringLiteral("fraAbfertigung"), false);
    }
    // 10: the Vienna employer levy.
    if (z.mUBahnPflichtig != 0 && UBahnAltersfrei(w.stamm.Versicherungsnummer, gAbrechnungsmonat, jahr))
        z.mUBahnPflichtig = 0;
    // Clamped because it serves as an index. If the levy is not due but the firm has an account
    // number for it, the same amount is stored with a minus sign.
    const auto betrieb = static_cast<std::size_t>(std::clamp(z.mBetrieb, 0, 21));
    if (z.mUBahnPflichtig != 0)
        m.UBahn = r.Wochen * gUBahnAbgabe;
    else if (!gGemeindeKontonummerUBahn[betrieb].isEmpty())
        m.UBahn = -(r.Wochen * gUBahnAbgabe);
    else
        m.UBahn = 0;
    // 11: resets and the special payments so far.
    z.mMVBeitrag = {};
    z.mSVGruppenwechsel = 0;
    if (d.bisherigeSZAnzeigen) d.bisherigeSZAnzeigen(z);
    // 12: SV group of the month.
    z.mSVGruppeStammdaten = n > 0 && static_cast<std::size_t>(n) < gDNSVGruppe.size() ? gDNSVGruppe[static_cast<std::size_t>(n)] : 0;
    // A repeated run keeps the group it was calculated with; a new run determines it by age. The
    // next line stores the result in the month, where a later repeat finds it.
    z.mSVGruppe = eingelesen ? m.Wirkliche_SVGruppe : basKrankenkassen::SVGruppeNachAlter(n, z.mSVGruppeStammdaten, z.mMonat);
    m.Wirkliche_SVGruppe = z.mSVGruppe;
    // The contribution code of the month (the group with its age variant), by which the
    // calculation reduces the unemployment insurance of low incomes.
    z.mBeitragscode = z.mSVGruppe;
    // 13: apprentices.
    Lehrling(z, a, jahr);
}

} // namespace DienstnehmerLadenRest
