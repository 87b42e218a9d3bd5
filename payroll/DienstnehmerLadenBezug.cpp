// Pay, rates and standing entries of the month record, and the contribution rates of the month
// with the deduction and overtime panel.
#include "payroll/DienstnehmerLadenRest.h"
#include "payroll/Beitragssaetze.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/DienstnehmerLadenRegeln.h"
#include "payroll/basAbrechnungHilfen.h"
#include "payroll/basKrankenkassen.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

namespace DienstnehmerLadenRest {

using basAbrechnungHilfen::AnteiligLohnsteuertage;
using basAbrechnungHilfen::AnteiligSVTage;
using basLohn::Runden;

// Reads the family-hospice entry, whose fields are joined by `*`: start date, end date, monthly
// leave pay. The result carries the leave days of the month in a 30-day month, with -1 standing
// for the whole month, and the leave pay for those days. BezugUndDauereintraege tests for -1
// before it calculates with the days, so the marker must not be used as a number.
Hospiz HospizBerechnen(const QString& eintrag, const QDate& monatsBeginn, const QDate& monatsEnde, const QDate& austritt)
{
    QStringList f = eintrag.split(QLatin1Char('*'));
    while (f.size() < 6) f << QString();
    Hospiz h;
    if (vb::Val(f[0]) <= 0) return h;
    QDate beginn = basSubAllg::ZahlAlsDatum(f[0]);
    QDate ende = monatsEnde;
    // An end date after the month, or none, leaves the month's last day as the end; an exit date
    // before that cuts the leave further.
    if (vb::Val(f[1]) > 0) {
        const QDate bis = basSubAllg::ZahlAlsDatum(f[1]);
        if (bis <= monatsEnde) ende = bis;
    }
    if (austritt.isValid() && austritt < ende) ende = austritt;
    if (ende < monatsBeginn) return h;
    if (beginn < monatsBeginn) beginn = monatsBeginn;
    if (beginn.day() == 1 && ende.day() == ende.daysInMonth()) {
        h.tage = -1;
    } else {
        h.tage = static_cast<int>(beginn.daysTo(ende)) + 1;
        // The 31st does not count, as a month has 30 days here: leave from 10 to 31 March spans 22
        // days and gives 21.
        if (ende.day() == 31) h.tage -= 1;
        if (h.tage == ende.daysInMonth()) h.tage = -1;
    }
    h.bezug = basLohn::CentInBetrag(f[2]);
    // A part month is paid in thirtieths: 900.00 for 21 days gives 630.00. The whole month (-1)
    // keeps the full amount.
    if (h.tage != -1) h.bezug = Runden(h.bezug / 30 * h.tage);
    return h;
}

// Tells how much of the commuter allowance the month gets: 1 for the full month, 0 when it ended
// in an earlier month, otherwise the number of days up to the end date. Since 1 already means the
// full month, an end on the 1st is returned as -1, and the caller takes the absolute value.
int PendlerTage(const QDate& bis, int monat, int jahr)
{
    if (!bis.isValid()) return 1;
    if (bis.year() < jahr || (bis.year() == jahr && bis.month() < monat)) return 0;
    if (bis.year() == jahr && bis.month() == monat) {
        const int t = bis.day();
        // The 28th of February already makes a full month, in a leap year too; in other months it
        // takes the 30th or 31st.
        if (monat == 2 && t > 27) return 1;
        if (t == 1) return -1;
        if (t < 30) return t;
    }
    return 1;
}

namespace {

// An unknown firm number gives an empty string, so the callers must cope with missing positions.
QString Firma(int betrieb)
{
    return betrieb >= 0 && static_cast<std::size_t>(betrieb) < gFirmenEinstellungen.size()
               ? gFirmenEinstellungen[static_cast<std::size_t>(betrieb)]
               : QString();
}

// A group outside the table has kind 0 and so falls under the `< 100` test for hourly rates.
int Art(int gruppe)
{
    return gruppe >= 0 && static_cast<std::size_t>(gruppe) < gSVGruppeArt.size() ? gSVGruppeArt[static_cast<std::size_t>(gruppe)] : 0;
}

bool HatName(int lohnart)
{
    return lohnart > 0 && static_cast<std::size_t>(lohnart) < gLohnartBezeichnung.size()
           && !gLohnartBezeichnung[static_cast<std::size_t>(lohnart)].isEmpty();
}

// The number has to be checked against the table first, since it comes from free text in the
// master data.
bool HatFolgeregel(int lohnart)
{
    return lohnart > 0 && static_cast<std::size_t>(lohnart) < gLohnartFolgelohnarten.size()
           && !gLohnartFolgelohnarten[static_cast<std::size_t>(lohnart)].isEmpty();
}

// The rate of an own pay type proposed without a follow-up rule: the nearest earlier month of the
// year that has it, else the latest month of the previous year.
double VorschlagSatz(const LohnlaufZustand& z, const DienstnehmerLaden::Ladewerte& w, int lohnart)
{
    bool gefunden = false;
    for (int i = z.mMonat - 1; i >= 1 && !gefunden; --i) {
        const LohnkontoMonat& mi = z.mLohnkonto[static_cast<std::size_t>(i)];
        for (int k = 0; k < lohnkonto::AnzahlFreieLohnarten && !gefunden; ++k)
            if (mi.LohnartNummer[static_cast<std::size_t>(k)] == lohnart) {
                // The search within the year ends at the first month that has the pay type, even
                // when its rate is 0. With a 0 in April, March is not looked at and the previous
                // year decides.
                gefunden = true;
                if (mi.LohnartSatz[static_cast<std::size_t>(k)] != 0) return mi.LohnartSatz[static_cast<std::size_t>(k)];
            }
    }
    // SatzVorjahr has 60 columns, so higher pay types have no previous-year rate and get 0.
    if (lohnart < 60)
        for (int i = 12; i >= 1; --i) {
            const double s = w.SatzVorjahr[static_cast<std::size_t>(i)][static_cast<std::size_t>(lohnart)];
            if (s > 0) return s;
        }
    return 0;
}

} // namespace

// Fills the month record in numbered steps. The monthly rate, bonus group and field display are
// worked out for every run; the large block in between only for a new one, so that a run read back
// keeps its stored amounts. The SV days of the month must already be in the state, because most
// amounts are prorated by them. Beitragssaetze reads the SV group, employment kind and manual
// switch set here and therefore has to follow.
void BezugUndDauereintraege(LohnlaufZustand& z, DienstnehmerLaden::Ladewerte& w, LohnlaufAnzeige& a, const Dienste& d,
                            Werte& r)
{
    const int jahr = gAbrechnungsjahr;
    const int n = z.mDNNummer;
    LohnkontoMonat& m = z.Monat();
    const StammdatenZeile& s = w.stamm;
    const int dnArt = n > 0 && static_cast<std::size_t>(n) < gDNBeschaeftigungsart.size()
                          ? gDNBeschaeftigungsart[static_cast<std::size_t>(n)]
                          : 0;

    // 1: the two fixed deductions, the garnishment of a separate special-payment run.
    m.EinbehaltText[0] = QStringLiteral("Akonto");
    m.EinbehaltText[1] = QStringLiteral("Exekution");
    // Has to be kept before step 11, which overwrites this deduction in a new run.
    if (w.BearbeitungsartGespeichert == QStringLiteral("3")) z.mExekutionVorher = m.EinbehaltBetrag[1];
    if (w.BearbeitungsartGespeichert == QStringLiteral("4") && z.mExekution != 0) {
        basLohn::MauszeigerSetzen(0);
        // The answer is not used; the load goes on after the message.
        a.Meldung(QStringLiteral("Beim Wiederholen von Abrechnungen mit autom. Exekution und gesondert abgerechneter SZ "
                                 "FEHLT der Exekutionsbetrag! Bitte ev. SZ und lfd.Abrechnung löschen und neu abrechnen."),
                  vb::vbCritical);
    }
    // 2: contributions typed by hand.
    z.mSVManuell = dnArt == 21 ? 1 : 0;

    // The month's rate also counts for a run read back (the pages show it).
    const Hospiz h = HospizBerechnen(w.DiverseFelder.value(3), w.MonatsBeginn, w.MonatsEnde, z.mAustritt);
    r.HospizTage = h.tage;
    r.HospizBezug = h.bezug;
    // An hourly wage comes first, then the leave pay of a whole month of leave, otherwise salary
    // for the remaining days plus leave pay. Example: salary 3000.00 with 10 leave days paid
    // 300.00 gives 3000 / 30 * 20 + 300 = 2300.00.
    double basis = 0;
    if (z.mStundensatz > 0)
        basis = z.mStundensatz;
    else if (h.tage == -1)
        basis = h.bezug;
    else
        basis = Runden(z.mGehaltStamm / 30 * (30 - h.tage) + h.bezug);
    if (s.NeuerBezugAb.isValid() && s.NeuerBezug > 0) {
        const QDate ab = s.NeuerBezugAb;
        if (ab.year() == jahr && ab.month() == z.mMonat) {
            // A change within the month is split by thirtieths, the day of change counting as new:
            // from 3000.00 to 3300.00 on the 16th gives 15 days of each, 1500.00 + 1650.00 =
            // 3150.00. On the 31st no day is left for the new pay.
            const int t = ab.day();
            basis = t == 1 ? s.NeuerBezug : basis / 30 * (t - 1) + s.NeuerBezug / 30 * (31 - t);
        } else if (ab.year() < jahr || (ab.year() == jahr && ab.month() < z.mMonat)) {
            basis = s.NeuerBezug;
        }
    }
    r.Monatssatz = Runden(basis);

    // Everything in this block overwrites the record, so it must not run for a stored month read
    // back.
    if (z.mAbrechnungEinlesen == 0) {
        // 3.
        m.EinbehaltText[2] = w.EinbehaltTextDN[2];
        m.EinbehaltText[3] = w.EinbehaltTextDN[3];
        m.SVGruppe = z.mSVGruppeStammdaten;
        m.Einstellungen = z.mEinstellungenStamm.left(50);
        // 4, 5: monthly pay. An hourly-paid employee on family-hospice leave is paid the leave
        // pay of his leave days; his hours are entered as usual.
        if (h.tage != 0)
            m.Gehalt = z.mStundensatz > 0 ? h.bezug : r.Monatssatz;
        else if (z.mStundensatz == 0)
            m.Gehalt = z.mTagGruppenwechsel != 0 ? 0 : AnteiligSVTage(z, r.Monatssatz);
        // 6: partial-retirement compensation.
        if (s.AltersteilzeitLohnausgleich > 0) {
            m.Lohnausgleich = AnteiligSVTage(z, s.AltersteilzeitLohnausgleich);
            // The contribution is not shown when the fund starts after the first day of the month;
            // without a start date it is.
            if (!(z.mMVBeginn.isValid() && z.mMVBeginn > w.MonatsBeginn))
                z.txtMitarbeitervorsorgebeitrag = basLohn::BetragFormatieren(m.SVTage * w.MVTagesbasis);
        }
        // 7: overtime lump sums.
        if (w.LohnartenFelder.value(0).size() > 2 && z.mOhneSVTage != -1) {
            // The two amounts are joined by `+`, the tax-free one first; a missing second part
            // reads as empty.
            const QStringList p = w.LohnartenFelder[0].split(QLatin1Char('+'));
            m.ZusatzBetrag[lohnkonto::UeberstundenpauschaleFrei] = AnteiligSVTage(z, basLohn::CentInBetrag(p.value(0)));
            m.ZusatzBetrag[lohnkonto::UeberstundenpauschalePflichtig] = AnteiligSVTage(z, basLohn::CentInBetrag(p.value(1)));
        }
        // 8: family allowance and child credit paid with the pay.
        if (DienstnehmerLadenRegeln::ZifferAnStelle(Firma(z.mBetrieb), 12) == 1) {
            // Both are taken over in full, without proration by SV days.
            m.ZusatzBetrag[lohnkonto::Familienbeihilfe] = s.Familienbeihilfe;
            m.ZusatzBetrag[lohnkonto::Kinderabsetzbetrag] = s.Kinderabsetzbetrag;
        }
        // 9: hourly rates. The bad-weather rates are 60 % and 40 % of the hourly wage, as the
        // page shows them and the calculation pays them.
        if (z.mStundensatz > 0 && Art(z.mSVGruppeStammdaten) < 100) {
            // All five start with the hourly wage, so an entry without a follow-up rule keeps it.
            // The service gets the entry by reference and can replace it; kinds 2 and 3 share the
            // rule of pay type 70.
            for (int k = 0; k <= 4; ++k) m.StundenSatz[static_cast<std::size_t>(k)] = r.Monatssatz;
            const struct { int art; int lohnart; } regeln[] = {{1, 73}, {2, 70}, {3, 70}, {4, 72}};
            for (const auto& g : regeln)
                if (HatFolgeregel(g.lohnart) && d.folgelohnartSatz)
                    d.folgelohnartSatz(g.lohnart, m.StundenSatz[static_cast<std::size_t>(g.art)]);
            if (dnArt == 3) {
                m.StundenSatz[lohnkonto::Schlechtwetter] = Runden(r.Monatssatz * 0.6);
                // Taken as the remainder, so that both parts add up to the hourly wage: 12.34
                // gives 7.40 and 4.94.
                m.StundenSatz[lohnkonto::DiffSchlechtwetter] = Runden(r.Monatssatz - m.StundenSatz[lohnkonto::Schlechtwetter]);
            }
        }
        // 10: overtime bases.
        m.DavonFrei = s.DavonSteuerfrei;
        m.Beschaeftigungsart = dnArt;
        const double b = z.mBasisUeberstundenStamm;
        // The taxable and tax-free lists run in parallel, one position per overtime kind. A base
        // of 20.00 gives 20, 40, 60, 20, 20 taxable and 10, 0, 0, 20, 40 tax-free; the last
        // position comes from the master data.
        m.UeberstundenSatzPflichtig = {b, Runden(2 * b), Runden(3 * b), b, b, s.DavonSteuerpflichtig};
        m.UeberstundenSatzFrei = {Runden(b / 2), 0, 0, b, Runden(2 * b), s.DavonSteuerfrei};
        m.BasisUeberstunden = b;
        m.BasisMehrarbeit = s.BasisMehrarbeit;
        m.ProzentsatzMehrarbeit = s.ProzentsatzMehrarbeit;
        m.ProzentsatzTZMehrarbeit = s.ProzentsatzTZMehrarbeit;
        m.BasisSoUebSt = z.mSonstigeUeberstunden;
        // 11: benefits in kind and standing deductions.
        for (std::size_t j = 0; j < 3; ++j) {
            m.SachbezugBetrag[j] = AnteiligSVTage(z, w.SachbezugBetrag[j]);
            m.PflichtenSachbezug[j] = w.SachbezugPflichten[j];
        }
        // The first deduction is taken in full, the other three by SV days.
        m.EinbehaltBetrag[0] = w.EinbehaltBetragDN[0];
        for (std::size_t i = 1; i <= 3; ++i) m.EinbehaltBetrag[i] = AnteiligSVTage(z, w.EinbehaltBetragDN[i]);
        m.EinbehaltText[2] = w.EinbehaltTextDN[2];
        m.EinbehaltText[3] = w.EinbehaltTextDN[3];
        // 12: union dues, tax-free amount, commuter allowance, works-council levy.
        m.Gewerkschaft = z.mGewerkschaftStamm > 1 ? AnteiligSVTage(z, z.mGewerkschaftStamm) : z.mGewerkschaftStamm;
        // This one follows the wage-tax days, not the SV days like the amounts around it.
        m.Freibetragsbescheid = AnteiligLohnsteuertage(z, z.mFreibetragsbescheid);
        const int p = PendlerTage(z.mPendlerfreibetragBis, z.mMonat, jahr);
        if (p == 1) {
            m.Pendlerfreibetrag = AnteiligSVTage(z, z.mPendlerfreibetrag);
        } else if (p > 1 || p == -1) {
            // Only an end within the month comes here: 60.00 ending on the 15th gives 60 / 30 * 15
            // = 30.00, and the days are kept in the state. For a result of 0 neither branch runs
            // and the record's field stays untouched.
            m.Pendlerfreibetrag = z.mPendlerfreibetrag / 30 * std::abs(p);
            z.mPendlerTage = std::abs(p);
        }
        m.BRU = AnteiligSVTage(z, z.mBRUStamm);
        // 13: standing pay lines, then the proposed pay types.
        int zeile = 0;
        // Each field reads number, quantity and rate joined by `+`. The row counter moves only for
        // a field that is used, so a skipped one leaves no gap in the grid. Without SV days no
        // standing line is entered.
        for (int i = 1; i <= 3 && z.mOhneSVTage != -1; ++i) {
            const QString feld = w.LohnartenFelder.value(i);
            if (feld.size() <= 5 || zeile >= lohnkonto::AnzahlFreieLohnarten) continue;
            const QStringList t = feld.split(QLatin1Char('+'));
            const int nr = static_cast<int>(vb::Val(t.value(0)));
            const double menge = basLohn::CentInBetrag(t.value(1));
            double satz = basLohn::CentInBetrag(t.value(2));
            // A rate above 36 with a quantity of at most 1 is prorated like a monthly amount; 5
            // times 40.00 stays as it is.
            if (satz > 36 && menge <= 1) satz = AnteiligSVTage(z, satz);
            const auto k = static_cast<std::size_t>(zeile++);
            m.LohnartNummer[k] = nr;
            m.LohnartMenge[k] = menge;
            m.LohnartSatz[k] = satz;
            if (nr > 0 && nr < 60) r.Dauerlohnart[static_cast<std::size_t>(nr)] = true;
        }
        // The text packs up to nine two-digit numbers without separators: `0512` proposes pay
        // types 5 and 12. Beyond its end the number reads as 0 and is skipped. Unlike the standing
        // lines, proposals are also made without SV days.
        for (int pos = 1; pos <= 17; pos += 2) {
            const int nr = static_cast<int>(vb::Val(s.VorschlaegeLohnarten.mid(pos - 1, 2)));
            if (nr == 0 || !HatName(nr) || zeile >= lohnkonto::AnzahlFreieLohnarten) continue;
            bool schon = false;
            // Compares with the standing lines as well as earlier proposals, so a pay type is not
            // proposed when it already has a row.
            for (int k = 0; k < zeile; ++k) schon = schon || m.LohnartNummer[static_cast<std::size_t>(k)] == nr;
            if (schon) continue;
            double satz = 0;
            // A follow-up rule decides alone: without the service the rate stays 0 and earlier
            // months are not searched.
            if (HatFolgeregel(nr)) {
                if (d.folgelohnartSatz) d.folgelohnartSatz(nr, satz);
            } else {
                satz = VorschlagSatz(z, w, nr);
            }
            const auto k = static_cast<std::size_t>(zeile++);
            m.LohnartNummer[k] = nr;
            m.LohnartMenge[k] = 0;
            m.LohnartSatz[k] = satz;
        }
    }
    // 14: the bonus group; a group without a bonus variant keeps the group of the month.
    if (z.mSVGruppe < 90 && w.Bonusstufe != 0) {
        // Starts from the state's group, not from the one step 3 wrote, and also replaces the
        // group of a run read back.
        const int bonus = basKrankenkassen::BonusSVGruppe(w.Bonusstufe, z.mSVGruppe);
        m.SVGruppe = bonus != 0 ? bonus : z.mSVGruppe;
    }
    // 15: benefit-in-kind fields.
    for (std::size_t j = 0; j < 3; ++j) {
        const QString name = QStringLiteral("txtBetragSachbezug") + QString::number(j);
        if (!w.SachbezugText[j].isEmpty()) {
            a.Freigeben(name, true);
            z.txtBetragSachbezug[j] = basLohn::BetragFormatieren(m.SachbezugBetrag[j]);
        } else {
            // The placeholder makes the text non-empty, so a second pass over the same working
            // values would take the benefit as defined and enable its field.
            w.SachbezugText[j] = QStringLiteral("nicht def.");
            a.Freigeben(name, false);
        }
    }
    // 16: two boxes of a run read back.
    if (z.mAbrechnungEinlesen == 1) {
        z.chkSonstigeUeberstunden = basLohn::SchalterAnStelle(w.EinstellungenGespeichert, 20) != 0;
        z.chkSVPar3Ziff15 = basLohn::SchalterAnStelle(w.EinstellungenGespeichert, 21) != 0;
    }
}

// Collects the inputs from state, record and firm settings, lets the calculation derive the rates,
// and puts them into the state and the panel. The month record is only read, so the step after
// BezugUndDauereintraege decides nothing about pay itself.
void Beitragssaetze(LohnlaufZustand& z, const DienstnehmerLaden::Ladewerte& w, LohnlaufAnzeige& a)
{
    const LohnkontoMonat& m = z.Monat();
    const QString firma = Firma(z.mBetrieb);

    // 1 to 5: the rates of the month.
    ::Beitragssaetze::Eingaben e;
    e.Jahr = gAbrechnungsjahr;
    // Two groups go in: the record's, which may be the bonus variant, and the employee's actual
    // one.
    e.SVGruppe = m.SVGruppe;
    e.WirklicheSVGruppe = z.mSVGruppe;
    e.Beschaeftigungsart = m.Beschaeftigungsart;
    e.Lehrlingsgruppe = z.mLehrlingsgruppe;
    e.Lehrzeitende = z.mLehrzeitende;
    e.SVGruppenwechsel = z.mSVGruppenwechsel;
    e.SVManuell = z.mSVManuell == 1;
    e.IESG = z.mIESG;
    e.Nachtschicht = z.mNachtschicht;
    e.Kammerumlage = z.mKammerumlage;
    e.Wohnbaufoerderung = z.mWohnbaufoerderung;
    e.Schlechtwetter = z.mSchlechtwetter;
    e.Landarbeiterkammerpflicht = z.mLandarbeiterkammerpflicht;
    e.LKU = z.mLKU;
    e.SZ17Prozent = z.mSZ17Prozent;
    e.Bundesland = z.mBundesland;
    e.Firma17Prozent = DienstnehmerLadenRegeln::ZifferAnStelle(firma, 32) == 1;
    e.Betriebsneugruendung = gBetriebsneugruendung != 0;
    e.Regeln = z.mRegeln;
    const ::Beitragssaetze::Saetze s = ::Beitragssaetze::Berechnen(e);
    // This field is both input and result, so another call would start from the value stored here.
    z.mIESG = s.IESG;
    // Without a previous group the state keeps the rate it had.
    if (s.VorherigeGruppe)
        z.mDGSatzVorherigeGruppe = s.DGSatzVorherigeGruppe;

    // 6: contributions typed by hand show the stored amounts.
    const bool manuell = z.mSVManuell == 1;
    // Set in both directions, so fields shown for a manually settled employee disappear for the
    // next one.
    for (int i = 0; i < 2; ++i) {
        a.Sichtbar(QStringLiteral("txtSVEinbehalten(%1)").arg(i), manuell);
        a.Sichtbar(QStringLiteral("lblSVEinbehalten(%1)").arg(i), manuell);
    }
    if (manuell) {
        z.txtSVEinbehalten[0] = basLohn::BetragFormatieren(m.SVLfd);
        z.txtSVEinbehalten[1] = basLohn::BetragFormatieren(m.SVSZ);
    }
    z.mDNSatz = s.DNSatz;
    z.mDNSatzOhneUmlagen = s.DNSatzOhneUmlagen;
    z.mDNSatzSZ = s.DNSatzSZ;
    z.mDNSatz17Prozent = s.DNSatz17Prozent;
    z.mDGSatzBasis = s.DGSatzBasis;
    z.mDGSatzUnbezahlterUrlaub = s.DGSatzUnbezahlterUrlaub;
    // 7: the earlier SV base.
    if (z.mLehrzeitende != 0 || z.mSVGruppenwechsel != 0) {
        // This step only switches the fields on; the amount below is written either way.
        a.Freigeben(QStringLiteral("txtSVBemessungVorher"), true);
        a.Freigeben(QStringLiteral("lbl(11)"), true);
    }
    z.txtSVBemessungVorher = basLohn::BetragFormatieren(m.BemessungSVVorher);
    // 8: union dues and works-council levy.
    const QChar p4 = firma.size() >= 4 ? firma[3] : QChar();
    const QChar p5 = firma.size() >= 5 ? firma[4] : QChar();
    // The 4th digit rules the dues and the 5th the levy, but a 5 th digit of 1 also opens the dues
    // unless the 4th is 0. So `01` gives the levy only, `10` the dues only, `21` both. With
    // settings too short for these digits the dues are off and the levy is on.
    const bool gewerkschaft = (p4 == u'1' || p5 == u'1') && p4 != u'0';
    a.Freigeben(QStringLiteral("txtGewerkschaft"), gewerkschaft);
    a.Freigeben(QStringLiteral("lbl(13)"), gewerkschaft);
    a.Freigeben(QStringLiteral("txtBRU"), p5 != u'0');
    a.Freigeben(QStringLiteral("lbl(14)"), p5 != u'0');
    // 9: overtime and additional-work fields.
    a.UeberstundenfelderFreigeben(z, z.mBasisUeberstundenStamm > 0);
    const bool mehrarbeit = w.stamm.BasisMehrarbeit > 0;
    for (const char* f : {"txtMehrarbeit", "lblMehrarbeit", "lblMehrarbeitTZ", "txtMehrarbeitTZ"})
        a.Freigeben(QString::fromUtf8(f), mehrarbeit);
    // 10: the two re-roll boxes.
    a.KaestchenSetzen(QStringLiteral("chkKircheGewerkschaft"), false);
    a.Freigeben(QStringLiteral("chkKircheGewerkschaft"), false);
    // In January the box is left as it is; the year has no earlier month then.
    if (z.mMonat != 1) a.Freigeben(QStringLiteral("chkSchwankungen"), true);
}

} // namespace DienstnehmerLadenRest
