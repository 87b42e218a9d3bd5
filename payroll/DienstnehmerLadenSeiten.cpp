// The entry pages after the employee load: the month record copied into the fields of the state,
// fields, frames and pages enabled by the employee's kind, the focus on the first field that needs
// input and the caption; and the order of the rest of the load.
#include "payroll/DienstnehmerLadenRest.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basAbrechnungHilfen.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

namespace DienstnehmerLadenRest {

using basLohn::BetragFormatieren;

// The ranges do not overlap, so the order of the tests does not matter. Groups in the gaps, such
// as 24 to 26, 34 or 40, return `bisher`. Only the third line also looks at the employment kind:
// group 35 gives 7 with kind 9 and 3 with any other kind. Eingabeseiten uses the result 1 to open
// the normal-hours fields for an hourly wage.
int ArbeiterAngestellter(int g, int beschaeftigungsart, int bisher)
{
    if ((g >= 1 && g <= 7) || g == 27 || (g >= 80 && g <= 85)) return 1;
    if ((g >= 10 && g <= 23) || (g >= 90 && g <= 97)) return 2;
    if ((g >= 30 && g <= 33) || g == 35 || g == 36 || g == 39 || (g >= 60 && g <= 67)) return beschaeftigungsart == 9 ? 7 : 3;
    if (g >= 41 && g <= 50) return 4;
    if (g == 28 || g == 29) return 5;
    if (g == 37 || g == 38) return 6;
    return bisher;
}

namespace {

// A whole number as text, empty for 0.
QString Zahl(double wert) { return wert == 0 ? QString() : basSubAllg::NullAlsLeer(wert); }

// A group outside the table gives 0 instead of reading past its end. In step 9 that 0 still passes
// the test for below 100, while StundenfelderFreigeben, which asks for 1 to 99, keeps the hours
// fields locked.
int Art(int gruppe)
{
    return gruppe >= 0 && static_cast<std::size_t>(gruppe) < gSVGruppeArt.size() ? gSVGruppeArt[static_cast<std::size_t>(gruppe)] : 0;
}

// Number 0 marks an unused line, so it yields no name even though the table has an entry at index
// 0; numbers past the end also give an empty text.
QString LohnartName(int nr)
{
    return nr > 0 && static_cast<std::size_t>(nr) < gLohnartBezeichnung.size() ? gLohnartBezeichnung[static_cast<std::size_t>(nr)]
                                                                              : QString();
}

// Gates the call of `folgelohnartSatz` in step 9: a pay type without a rule text, or outside the
// table, keeps the month's rate as its proposal.
bool HatFolgeregel(int lohnart)
{
    return lohnart > 0 && static_cast<std::size_t>(lohnart) < gLohnartFolgelohnarten.size()
           && !gLohnartFolgelohnarten[static_cast<std::size_t>(lohnart)].isEmpty();
}

} // namespace

// Works in numbered blocks whose order counts, because later ones read fields that earlier ones
// filled: step 9 reads the rates of step 8, step 15 the amounts of step 14, step 28 the modes of
// step 19. `m` is a reference into the state, so recalculated amounts, fees and hours change the
// month record itself and not just the display.
void Eingabeseiten(LohnlaufZustand& z, DienstnehmerLaden::Ladewerte& w, LohnlaufAnzeige& a, const Dienste& d, Werte& r)
{
    const int jahr = gAbrechnungsjahr;
    const int n = z.mDNNummer;
    LohnkontoMonat& m = z.Monat();
    const bool eingelesen = z.mAbrechnungEinlesen == 1;
    const int dnArt = n > 0 && static_cast<std::size_t>(n) < gDNBeschaeftigungsart.size()
                          ? gDNBeschaeftigungsart[static_cast<std::size_t>(n)]
                          : 0;

    // 1: the advance.
    z.txtEinbehalte[0] = BetragFormatieren(r.Akonto);
    // 2: the monthly pay to show.
    double bezug = 0;
    // An employee who left before the month began is shown a pay of 0; an exit on the first day of
    // the month or later still shows the stored pay.
    if (!z.mAustritt.isValid() || z.mAustritt >= w.MonatsBeginn) bezug = m.Gehalt;
    // This replaces the value from the line above, even for an earlier exit: a run read back with
    // kind 23 shows its assessment base as the pay.
    if (eingelesen && m.Beschaeftigungsart == 23) bezug = m.BemessungDB;
    // 3: partial pay.
    if (m.StundenMenge[lohnkonto::Teilentgelt50] != 0) {
        a.Freigeben(QStringLiteral("txtTageTeilentgeltArbeiter"), true);
        a.Freigeben(QStringLiteral("lblTageTeilentgeltArbeiter"), true);
        a.TextSetzen(QStringLiteral("txtTageTeilentgeltArbeiter"), Zahl(m.TeilentgeltTage[1]));
    } else {
        // Without partial pay in the hours slot, the days at index 1 belong to the exempt days
        // field here; in the branch above the same entry feeds the workers' field.
        z.txtTeilentgeltAngestelltePfl = BetragFormatieren(m.TeilentgeltBetrag[0]);
        z.txtTeilentgeltAngestellteFrei = BetragFormatieren(m.TeilentgeltBetrag[1]);
        z.txtTageTeilentgeltAngPfl = Zahl(m.TeilentgeltTage[0]);
        z.txtTageTeilentgeltAngFrei = Zahl(m.TeilentgeltTage[1]);
    }
    // 4: days and fixed deductions.
    z.txtTage = QString::number(m.SVTage);
    z.txtGewerkschaft = BetragFormatieren(m.Gewerkschaft);
    z.txtBRU = BetragFormatieren(m.BRU);
    z.txtUnbezahlterUrlaub = BetragFormatieren(m.UnbezahlterUrlaub);
    // 5: the pay-type grid, the used lines together at the top.
    int zeile = 0;
    // `k` walks the slots of the record and `zeile` the rows of the grid. With only slots 2 and 5
    // in use, they appear in rows 1 and 2, while the record keeps them in slots 2 and 5, so a grid
    // row is not a slot index.
    for (int k = 0; k < lohnkonto::AnzahlFreieLohnarten; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (m.LohnartNummer[i] <= 0) continue;
        const QString name = LohnartName(m.LohnartNummer[i]);
        QString satzText;
        // The rate is passed by reference out of the record, so a kilometre allowance changes the
        // stored rate and the amount below is computed with it. Without the callback, or when it
        // returns false, the rate is shown as an amount.
        if (!(d.kilometersatz && d.kilometersatz(name, m.LohnartSatz[i], satzText)))
            satzText = BetragFormatieren(m.LohnartSatz[i]);
        // The amount is computed anew from rate and quantity and replaces the stored one, so the
        // three values of a line agree after the load.
        m.LohnartBetrag[i] = basLohn::Runden(m.LohnartSatz[i] * m.LohnartMenge[i]);
        // The counter is raised before use, so the lines start at row 1 and row 0 is left alone.
        LohnartenZeile& g = z.fgrLohnarten[static_cast<std::size_t>(++zeile)];
        // Padded to two digits with a leading zero: 7 becomes "07".
        g.Nummer = QStringLiteral("%1").arg(m.LohnartNummer[i], 2, 10, QLatin1Char('0'));
        g.Bezeichnung = name;
        g.Menge = BetragFormatieren(m.LohnartMenge[i]);
        g.Satz = satzText;
        g.Betrag = BetragFormatieren(m.LohnartBetrag[i]);
    }
    // Clears the rows below the last used one, up to row 9, so that no lines of a previously shown
    // employee remain.
    for (int i = zeile + 1; i <= 9; ++i) z.fgrLohnarten[static_cast<std::size_t>(i)] = LohnartenZeile{};
    // 6: the bad-weather difference base.
    if (m.Beschaeftigungsart == 3) z.lblSummeDiffSchlechtwetter = BetragFormatieren(m.BemessungDifferenzSchlechtwetter);
    // 7: the month's rate of a run read back.
    if (r.Monatssatz == 0 && eingelesen) r.Monatssatz = m.StundenSatz[0];
    // 8: the hours panel.
    QString* menge[] = {&z.txtNormalstunden, &z.txtUrlaubsentgelt, &z.txtKrankheit, &z.txtUnfall, &z.txtArztBehoerden,
                        &z.txtSchlechtwetter, &z.txtDiffSchlechtwetter, &z.txtZeitausgleichVerrechnen, &z.txtTeilentgelt50Pflichtig};
    // The three pointer tables share one index with StundenMenge, StundenSatz and StundenBetrag of
    // the record. A field moved in one table must move in the others, or quantities, rates and
    // sums end up in the wrong places.
    QString* satz[] = {&z.txtBetragNormalstunden, &z.txtBetragUrlaubsentgelt, &z.txtBetragKrankheit, &z.txtBetragUnfall,
                       &z.txtBetragArztBehoerden, &z.txtBetragSchlechtwetter, &z.txtBetragDiffSchlechtwetter,
                       &z.txtBetragZeitausgleichVerrechnen, &z.txtBetragTeilentgelt50Pflichtig};
    // Only seven entries: slots 7 and 8 (time off and partial pay) have no sum label, which is why
    // the loop of step 9 stops at 6.
    QString* summe[] = {&z.lblSummeNormalstunden, &z.lblSummeUrlaubsentgelt, &z.lblSummeKrankheit, &z.lblSummeUnfall,
                        &z.lblSummeArztBehoerden, &z.lblSummeSchlechtwetter, &z.lblSummeDiffSchlechtwetter};
    for (std::size_t k = 0; k < 9; ++k) {
        *menge[k] = BetragFormatieren(m.StundenMenge[k]);
        *satz[k] = BetragFormatieren(m.StundenSatz[k]);
    }
    // 9: sums and default rates of workers.
    if (Art(m.SVGruppe) < 100) {
        // Tests the text in the field and not the record, so a rate that is already shown is never
        // replaced by a proposal. Without an hourly wage nothing is proposed.
        auto leer = [&](std::size_t k) { return z.mStundensatz > 0 && basLohn::ZahlAusText(*satz[k]) == 0; };
        // Starts from the month's rate; the follow-up rule may replace it, and only if the pay
        // type has a rule and the callback is set.
        auto vorschlag = [&](int lohnart) {
            double s = r.Monatssatz;
            if (HatFolgeregel(lohnart) && d.folgelohnartSatz) d.folgelohnartSatz(lohnart, s);
            return BetragFormatieren(s);
        };
        // The ascending order is needed: slot 3 copies the sickness rate that slot 2 may just have
        // proposed, and slot 6 subtracts the bad-weather rate set by slot 5.
        for (std::size_t k = 0; k <= 6; ++k) {
            // A stored amount is shown as the sum and ends the work on this slot, so its stored
            // rate stays. For slot 6 it also replaces the difference base written in step 6.
            if (m.StundenBetrag[k] != 0) {
                *summe[k] = QStringLiteral(" ") + BetragFormatieren(m.StundenBetrag[k]);
                continue;
            }
            // Slot 0 falls to the default: normal hours get no proposed rate here.
            switch (k) {
            case 1: if (leer(k)) *satz[k] = vorschlag(73); break;
            case 2: if (leer(k)) *satz[k] = vorschlag(70); break;
            case 3: if (leer(k)) *satz[k] = z.txtBetragKrankheit; break;
            case 4: if (leer(k)) *satz[k] = vorschlag(72); break;
            case 5:
                // 60 percent of the month's rate for bad weather. Unlike the proposals above, this
                // does not ask whether the field is empty, so it replaces the rate copied in step
                // 8. From a rate of 500 on, the copied rate stays.
                if (r.Monatssatz < 500 && m.Beschaeftigungsart == 3) *satz[k] = BetragFormatieren(r.Monatssatz / 100 * 60);
                break;
            case 6:
                // The remainder up to the full rate: with a month's rate of 20, slot 5 shows 12
                // and this slot gets 8.
                if (r.Monatssatz < 500 && m.Beschaeftigungsart == 3)
                    *satz[k] = BetragFormatieren(r.Monatssatz - basLohn::ZahlAusText(z.txtBetragSchlechtwetter));
                break;
            default: break;
            }
        }
    }
    // 10: overtime.
    QString* ueb[] = {&z.txtUeb50, &z.txtUeb100pfl, &z.txtUeb200pfl, &z.txtUeb100frei, &z.txtUeb200frei, &z.txtUebSonstige};
    for (std::size_t i = 0; i < 6; ++i) *ueb[i] = BetragFormatieren(m.UeberstundenBetrag[i]);
    // 11: rare payments, the kind and SV contribution of back pay.
    QString* selten[] = {&z.txtNachzahlungenVergleichssummen, &z.txtAuslandstaetigkeitBis1Monat,
                         &z.txtAuslandstaetigkeitUeber1Monat, &z.txtPar3Abs15, &z.txtUebrigePar3, &z.txtSZAuslandstaetigkeit};
    // The pointer order must match the first six entries of ZusatzBetrag; the entries used by name
    // further down are read separately.
    for (std::size_t i = 0; i < 6; ++i) *selten[i] = BetragFormatieren(m.ZusatzBetrag[i]);
    if (m.ZusatzBetrag[lohnkonto::Nachzahlung] != 0) {
        // The stored settings are read by fixed position, counted from 0: character 11 is the kind
        // of back pay, and the seven characters from 12 on are the SV contribution.
        z.txtSVEinbehalten[0] = basLohn::CentFormatieren(w.EinstellungenGespeichert.mid(12, 7));
        const QChar c = w.EinstellungenGespeichert.size() >= 12 ? w.EinstellungenGespeichert[11] : QChar();
        // A text that is too short, or a character that is no digit, counts as kind 0, which
        // selects `optNachzahlungen`.
        const int art = c.isDigit() ? c.digitValue() : 0;
        // A digit above 2 leaves all three options as they were.
        if (art <= 2) {
            z.optNachzahlungen = art == 0;
            z.optNachzahlungenVergleich = art == 1;
            z.optNachzahlungenInsolvenz = art == 2;
        }
        // For insolvency the special-payment share is shown instead, and the SV contribution
        // entered a few lines above is emptied again.
        if (art == 2) {
            z.txtSZAnteilInsolvenz = BetragFormatieren(m.ZusatzBetrag[lohnkonto::SZAnteilInsolvenz]);
            z.txtSVEinbehalten[0].clear();
        }
    }
    // 12.
    z.txtUeberstundenpauschaleFrei = BetragFormatieren(m.ZusatzBetrag[lohnkonto::UeberstundenpauschaleFrei]);
    z.txtUeberstundenpauschalePflichtig = BetragFormatieren(m.ZusatzBetrag[lohnkonto::UeberstundenpauschalePflichtig]);
    z.txtMehrarbeit = BetragFormatieren(m.StundenMehrarbeit);
    z.txtMehrarbeitTZ = BetragFormatieren(m.StundenTZMehrarbeit);
    for (std::size_t j = 0; j < 3; ++j)
        a.TextSetzen(QStringLiteral("txtBezeichnungSachbezug") + QString::number(j), w.SachbezugText[j]);
    // 13: deductions; an expired standing deduction is not shown.
    for (int i = 0; i < lohnkonto::AnzahlEinbehalte; ++i) {
        // A zero amount writes nothing, so field 0 keeps the advance from step 1 unless the record
        // holds its own amount there.
        const auto k = static_cast<std::size_t>(i);
        if (m.EinbehaltBetrag[k] != 0) {
            // Only the first four deductions have an end date in the master data; the others get
            // an invalid date and so never expire.
            const QDate bis = i < 4 ? w.EinbehaltBisDN[k] : QDate();
            // Compared by month, not by day: a deduction ending on 10 March is still shown in the
            // March run and drops out in April. The record keeps its amount either way; only the
            // field is left unfilled.
            const bool abgelaufen = bis.isValid() && (bis.year() < jahr || (bis.year() == jahr && bis.month() < z.mMonat));
            if (!abgelaufen) z.txtEinbehalte[k] = BetragFormatieren(m.EinbehaltBetrag[k]);
        }
        // From index 2 on the text is a field of the state; the first two have labels on the
        // window, and the second gets a fixed caption when a garnishment is computed
        // automatically.
        if (i >= 2)
            z.txtTextEinbehalt[k] = m.EinbehaltText[k];
        else if (i == 1 && z.mExekution != 0)
            a.TextSetzen(QStringLiteral("lblEinbehalte(1)"), QStringLiteral("Exekution (Automatik):"));
        else
            a.TextSetzen(QStringLiteral("lblEinbehalte(%1)").arg(i), m.EinbehaltText[k] + QLatin1Char(':'));
    }
    // 14: further amounts.
    z.txtKrankenscheingebuehren = BetragFormatieren(m.Krankenscheingebuehren);
    z.txtEcardGebuehren = BetragFormatieren(m.Ecard);
    z.txtAkontoSZ = BetragFormatieren(m.AkontoSZ);
    z.txtUZ = BetragFormatieren(m.UZ);
    z.txtWR = BetragFormatieren(m.WR);
    z.txtSonstigeSZ = BetragFormatieren(m.sonstigeSZ);
    z.txtJubilaeumsgeld = BetragFormatieren(m.Jubilaeumsgeld);
    z.txtEinmaligePraemie = BetragFormatieren(m.einmaligePraemie);
    z.txtUrlaubsabloese = BetragFormatieren(m.Urlaubsabloese);
    z.txtAbfertigung = BetragFormatieren(m.Abfertigung);
    z.txtUrlaubsentschaedigung = BetragFormatieren(m.Urlaubsentschaedigung);
    z.txtKuendigungsentschaedigung = BetragFormatieren(m.Kuendigungsentschaedigung);
    z.txtALVRueckverrechnung2007 = BetragFormatieren(m.ALVRueckverrechnung2007);
    z.txtTextSonstigeSZ = m.TextSonstigeSZ;
    z.txtEndeAnspruchKUe = basLohn::DatumFormatieren(m.KuendigungsentschaedigungBis);
    z.txtEndeAnspruchUE = basLohn::DatumFormatieren(m.UrlaubsentschaedigungBis);
    z.txtWerktage = QString::number(m.WerktageUE);
    // 15: start dates of the compensations of a run read back.
    if (eingelesen) {
        // Padded to nine items after the split, so that items 3 and 4 can be read even from a
        // short or empty text.
        QStringList diverse = m.DiverseDaten.split(QLatin1Char('#'));
        while (diverse.size() < 9) diverse << QString();
        // The amount pointers refer to fields filled in step 14, so this table only works after
        // that step.
        const struct { int item; const QString* betrag; QString* beginn; } felder[] = {
            {3, &z.txtUrlaubsentschaedigung, &z.txtBeginnAnspruchUE}, {4, &z.txtKuendigungsentschaedigung, &z.txtBeginnAnspruchKUe}};
        for (const auto& f : felder) {
            // A stored start date wins. Without one, a filled amount field and a valid exit date
            // give the day after the exit: exit on 31 March, start on 1 April. Otherwise the field
            // is left unchanged.
            const QString item = diverse[f.item];
            if (item.isEmpty() && !f.betrag->isEmpty() && z.mAustritt.isValid())
                *f.beginn = basLohn::DatumFormatieren(z.mAustritt.addDays(1));
            else if (!item.isEmpty())
                *f.beginn = basSubAllg::ZahlAlsDatumstext(item);
        }
    }
    // 16.
    z.txtSZAnteilKUe = BetragFormatieren(m.SZAnteilKuendigungsentschaedigung);
    z.txtSZAnteilUE = BetragFormatieren(m.SZAnteilUrlaubsentschaedigung);
    z.txtDiensterfindung = BetragFormatieren(m.Diensterfindung);
    // 17: fees of a new run.
    if (!eingelesen) {
        // Only a new run derives the fees from the counts; a run read back keeps the amounts of
        // its record, already shown in step 14.
        const int gebuehren = n >= 0 && static_cast<std::size_t>(n) < z.mKrankenscheingebuehren.size()
                                  ? z.mKrankenscheingebuehren[static_cast<std::size_t>(n)]
                                  : 0;
        if (jahr >= 2002 && gebuehren != 0) {
            // Number of slips times the fee, written to the record as well as the field so that
            // the two agree.
            m.Krankenscheingebuehren = gebuehren * gKrankenscheingebuehr;
            z.txtKrankenscheingebuehren = BetragFormatieren(m.Krankenscheingebuehren);
        }
        // Indexed by the month number itself, so month 1 is at index 1.
        const int ecard = z.mEcardMonate[static_cast<std::size_t>(z.mMonat)];
        if (jahr >= 2005 && ecard != 0) {
            m.Ecard = ecard * gEcardGebuehr;
            z.txtEcardGebuehren = BetragFormatieren(m.Ecard);
        }
    }
    // 18: switches of the stored settings.
    const QString& eg = w.EinstellungenGespeichert;
    if (eg.size() >= 5) {
        z.chkUrlaubsentschaedigungSVFrei = basLohn::SchalterAnStelle(eg, 1) != 0;
        z.chkSonstigeSZSVPflichtig = basLohn::SchalterAnStelle(eg, 3) != 0;
        // The two characters from index 3 on are a number of days: "07" shows 7, while "00" leaves
        // the field empty.
        z.txtTageAuslandstaetigkeit = Zahl(vb::Val(eg.mid(3, 2)));
        z.chkSVPflichtigParagraph3 = basLohn::SchalterAnStelle(eg, 6) != 0;
    }
    // 19: frames and the hours mode.
    a.StundenfelderFreigeben(z, false);
    // Month 1 has no earlier month of the year to roll up; the conditions below can only take the
    // permission away, never give it back.
    bool aufrollung = z.mMonat != 1;
    if (z.mRegeln.AufrollungGesperrtBeiFestemSatz && z.mLohnsteuerProzent != 0) aufrollung = false;
    bool selten_ = true;
    if (z.mEinstellung20 == 3) {
        selten_ = dnArt == 5 || dnArt == 6 || dnArt == 11;
        // The rule decides which kinds lose the frame: kind 5 keeps it under the first list and
        // loses it under the second, while kind 14 is the other way round.
        if (z.mRegeln.AufrollungGesperrtArten12bis15 ? (dnArt >= 12 && dnArt <= 15)
                                                     : (dnArt == 5 || dnArt == 6 || dnArt == 12 || dnArt == 13))
            aufrollung = false;
    }
    a.Freigeben(QStringLiteral("fraLohnsteueraufrollung"), aufrollung);
    a.Freigeben(QStringLiteral("fraSelteneZahlungen"), selten_);
    // After a change of SV group, these values of `mBundesland` cancel the allowance. This has to
    // come before the next statement, which reads the flag.
    if (z.mSVGruppenwechsel != 0 && (z.mBundesland == 1 || z.mBundesland == 2 || z.mBundesland == 3 || z.mBundesland == 5
                                     || z.mBundesland == 6 || z.mBundesland == 7))
        z.mLandarbeiterFreibetrag = 0;
    // A twelfth of the yearly allowance, prorated by wage-tax days; without the flag an amount
    // already in the record is set to 0.
    m.Landarbeiterfreibetrag =
        z.mLandarbeiterFreibetrag != 0 ? basAbrechnungHilfen::AnteiligLohnsteuertage(z, gLandarbeiterfreibetrag / 12) : 0;
    z.mArbeiterAngestellter = ArbeiterAngestellter(m.SVGruppe, dnArt, z.mArbeiterAngestellter);
    // The employee kind the store writes into the payroll account (column DNArt) is this kind.
    z.mDNArt = z.mArbeiterAngestellter;
    // The three switches describe the entry mode: monthly pay alone, normal hours alone, or pay
    // together with a number of hours. They enable the fields below and also choose the focus in
    // step 28.
    bool gehalt = true, normal = false, stunden = false;
    // An hourly wage with kind 1 is entered as normal hours, so the pay field is locked. Any other
    // kind with an hourly wage takes the next branch, where the pay is derived from the hours.
    if (z.mStundensatz > 0 && z.mArbeiterAngestellter == 1) {
        normal = true;
        gehalt = false;
    } else if (z.mStundensatz > 0) {
        // The rate of a run read back is recovered from its pay: 1500 for 100 hours gives 15. The
        // test on the hours also prevents a division by zero.
        if (eingelesen && m.Gehalt != 0 && m.AnzahlStunden != 0) r.Monatssatz = m.Gehalt / m.AnzahlStunden;
        if (!eingelesen) {
            if (basLohn::ZahlAusText(z.txtNormalstunden) != 0) {
                // The hours move from the normal-hours field to the number of hours, and the
                // source field is emptied so that they do not stand in both.
                m.AnzahlStunden = basLohn::ZahlAusText(z.txtNormalstunden);
                z.txtNormalstunden.clear();
            }
            bezug = basSubAllg::KaufmaennischRunden(m.AnzahlStunden * z.mStundensatz);
        }
        stunden = true;
        a.TextSetzen(QStringLiteral("txtStundenlohn"), BetragFormatieren(r.Monatssatz));
        // Events are marked inactive while the hours field is filled by the program, and active
        // again once the pay is determined.
        z.mEreignisseAktiv = 0;
        z.txtAnzahlStunden = BetragFormatieren(m.AnzahlStunden);
        // Both factors are taken back from their formatted text, so the pay is the product of the
        // two numbers as shown on the page and not of unrounded values. It replaces the pay
        // calculated for a new run above.
        if (m.AnzahlStunden > 0)
            bezug = basSubAllg::KaufmaennischRunden(basLohn::ZahlAusText(z.txtAnzahlStunden)
                                                    * basLohn::ZahlAusText(BetragFormatieren(r.Monatssatz)));
        z.mEreignisseAktiv = 1;
    }
    a.Freigeben(QStringLiteral("txtGehalt"), gehalt);
    a.Freigeben(QStringLiteral("lblGehalt"), gehalt);
    for (const char* f : {"txtNormalstunden", "txtBetragNormalstunden", "lblNormalstunden"}) a.Freigeben(QString::fromUtf8(f), normal);
    a.Freigeben(QStringLiteral("txtAnzahlStunden"), stunden);
    a.Freigeben(QStringLiteral("lblAnzahlStunden"), stunden);
    // 20.
    r.Monatsbezug = bezug;
    z.txtGehalt = BetragFormatieren(bezug);
    z.txtFreiwilligeAbfindung = BetragFormatieren(m.freiwilligeAbfindung);
    // 21: the garnishment of a running-pay run after a separate special-payment run is computed
    // afresh.
    if (m.Bearbeitungsart == QStringLiteral("4") && z.mExekution != 0) {
        // Has to follow step 13, which wrote the stored garnishment into this field; both the
        // field and the record are reset.
        z.txtEinbehalte[1].clear();
        m.EinbehaltBetrag[1] = 0;
    }
    // 22: pages.
    a.SeiteFreigeben(1, true);
    a.SeiteWaehlen(0);
    // Days can be typed in only for casual employment or a trial run; exactly in those cases page
    // 3 stays closed.
    const bool tage = z.mFallweise != 0 || z.mProbeabrechnung == -1;
    if (tage) z.txtMitarbeitervorsorgebeitrag.clear();
    a.Freigeben(QStringLiteral("txtTage"), tage);
    a.Freigeben(QStringLiteral("lblTage"), tage);
    a.SeiteFreigeben(3, !tage);
    // 23: lists and frames.
    a.Sichtbar(QStringLiteral("fgrDN"), false);
    for (const char* f : {"fraBezug", "fraStunden", "fraLohnarten"}) a.Freigeben(QString::fromUtf8(f), true);
    // 24: automatic special payments.
    const int uz = static_cast<int>(vb::Val(z.mUZWRSonstiges.mid(3, 2)));
    const int wr = static_cast<int>(vb::Val(z.mUZWRSonstiges.mid(5, 2)));
    if ((uz == z.mMonat || wr == z.mMonat) && d.uzwrAutomatisch) d.uzwrAutomatisch(z);
    // 25: special payments already settled: the part of them taxed with running pay and the sixth
    // they were settled with, which the calculation and the store keep.
    bool nurSZGesperrt = eingelesen || m.Beschaeftigungsart == 12 || m.Beschaeftigungsart == 13;
    a.Sichtbar(QStringLiteral("lblInfoSZ"), false);
    if (m.Bearbeitungsart == QStringLiteral("3")) {
        a.Sichtbar(QStringLiteral("lblInfoSZ"), true);
        a.TextSetzen(QStringLiteral("chkUmfang"), QStringLiteral("SZ wiederholen"));
        z.mGespeichertZuLohnNormaleSZ = m.zuLohnNormaleSZ;
        z.mGespeichertesSechstel = m.AktuellesSechstel;
    } else if (m.Bearbeitungsart == QStringLiteral("4")) {
        a.Sichtbar(QStringLiteral("lblInfoSZ"), true);
        nurSZGesperrt = true;
        // The sixth comes from the preceding month's record; in month 1 there is none in this
        // year, so the month's own record is used.
        const LohnkontoMonat& vorher = z.mLohnkonto[static_cast<std::size_t>(z.mMonat == 1 ? 1 : z.mMonat - 1)];
        z.mGespeichertZuLohnNormaleSZ = m.zuLohnNormaleSZ;
        z.mGespeichertesSechstel = vorher.AktuellesSechstel;
    }
    // 26: "nur SZ abrechnen"; an exit counts in the run month of the run year only.
    if (z.mLohnsteuerProzentsatz != 0 || z.mATZSVVorher > 0 || dnArt == 23
        || (z.mAustritt.isValid() && z.mAustritt.year() == jahr && z.mAustritt.month() == z.mMonat))
        nurSZGesperrt = true;
    // The lock is only ever set here; when no condition applies, `mNurSZGesperrt` keeps its value.
    if (nurSZGesperrt) {
        a.NurSZFreigeben(false);
        z.mNurSZGesperrt = 1;
    }
    // 27: the month note.
    if (w.InfoText.size() > 10) {
        // The pointer is reset before the message, since the load is still under way and step 29
        // resets it only at the end. Notes of ten characters or fewer are not shown.
        basLohn::MauszeigerSetzen(0);
        a.Meldung(w.InfoText, vb::vbInformation);
    }
    // 28: the focus.
    if (r.TageFokus)
        r.Fokus = QStringLiteral("txtTage");
    else if (stunden)
        r.Fokus = QStringLiteral("txtAnzahlStunden");
    else if (gehalt && z.mTagGruppenwechsel == 0)
        r.LohnartenEintritt = true;
    else if (gehalt)
        r.Fokus = QStringLiteral("txtGehalt");
    else
        r.Fokus = QStringLiteral("txtNormalstunden");
    // 29: finish.
    basLohn::MauszeigerSetzen(0);
    a.ZunameFreigeben(true);
    a.SeiteFreigeben(4, true);
    a.Freigeben(QStringLiteral("cmdAndererDN"), true);
    // Events stay inactive while the whole state is written to the window, and the load is marked
    // as finished only after that.
    z.mEreignisseAktiv = 0;
    a.ZustandZeigen();
    z.mEreignisseAktiv = 1;
    z.mLadenLaeuft = 0;
    // Limits the index to 0 to 21 before the company name is read.
    const auto kopf = static_cast<std::size_t>(std::clamp(w.KopfBetrieb, 0, 21));
    // A negative number becomes a very large index here, so the size tests below give an empty
    // name for it as well.
    const auto dn = static_cast<std::size_t>(n);
    r.Titel = QStringLiteral("Firma: ") + gFirmenname[kopf] + QStringLiteral(", DN: ")
              + (dn < gDNZuname.size() ? gDNZuname[dn] : QString()) + QLatin1Char(' ')
              + (dn < gDNVorname.size() ? gDNVorname[dn] : QString());
    for (const char* f : {"cmdAngestellte", "cmdArbeiter", "cmdDNNummer"}) a.Freigeben(QString::fromUtf8(f), false);
    a.Sichtbar(QStringLiteral("pic"), true);
    // Comes last because it takes the caption, the focus field and the grid switch, which are
    // complete only now.
    a.LadenAbschliessen(r.Titel, r.Fokus, r.LohnartenEintritt);
}

} // namespace DienstnehmerLadenRest

// `aus` locks all the fields whatever the group. Otherwise they open for group kinds 1 to 99, and
// the four bad-weather fields additionally need employment kind 3. The names are those of the
// window's controls, umlauts included, and differ in part from the fields of the state.
void LohnlaufAnzeige::StundenfelderFreigeben(const LohnlaufZustand& z, bool aus)
{
    const int g = z.Monat().SVGruppe;
    const int art = g >= 0 && static_cast<std::size_t>(g) < gSVGruppeArt.size() ? gSVGruppeArt[static_cast<std::size_t>(g)] : 0;
    const bool an = !aus && art >= 1 && art <= 99;
    for (const char* f : {"txtNormalstunden", "txtBetragNormalstunden", "txtUrlaubsentgelt", "txtBetragUrlaubsentgelt",
                          "txtKrankheit", "txtBetragKrankheit", "txtUnfall", "txtBetragUnfall", "txtArztBehörden",
                          "txtBetragArztBehörden", "txtZeitausgleichVerrechnen", "txtBetragZeitausgleichVerrechnen",
                          "txtTeilentgelt50Pflichtig", "txtBetragTeilentgelt50Pflichtig"})
        Freigeben(QString::fromUtf8(f), an);
    const bool schlechtwetter = an && z.Monat().Beschaeftigungsart == 3;
    for (const char* f : {"txtSchlechtwetter", "txtBetragSchlechtwetter", "txtDiffSchlechtwetter", "txtBetragDiffSchlechtwetter"})
        Freigeben(QString::fromUtf8(f), schlechtwetter);
}

// With setting 20 at 3, only kinds 5, 6 and 10 to 13 may have overtime; for the others the
// caller's wish is overruled.
void LohnlaufAnzeige::UeberstundenfelderFreigeben(const LohnlaufZustand& z, bool freigeben)
{
    bool aus = false;
    const int art = z.Monat().Beschaeftigungsart;
    if (z.mEinstellung20 == 3 && !(art == 5 || art == 6 || (art >= 10 && art <= 13))) {
        freigeben = false;
        aus = true;
    }
    for (const char* f : {"txtÜb50", "txtÜb100pfl", "txtÜb200pfl", "txtÜb100frei", "txtÜb200frei", "lblÜb50", "lblÜb100pfl",
                          "lblÜb200pfl"})
        Freigeben(QString::fromUtf8(f), freigeben);
    // Other overtime follows `aus` and not `freigeben`: it stays open when the caller merely locks
    // the regular overtime fields, provided `mSonstigeUeberstunden` is above 0.
    const bool sonstige = !aus && z.mSonstigeUeberstunden > 0;
    for (const char* f : {"txtÜbSonstige", "lblÜbSonstige", "chkSonstigeÜberstunden"}) Freigeben(QString::fromUtf8(f), sonstige);
}

namespace DienstnehmerLadenRest {

// The steps share their results through `z`, `w` and `r`, so the order is fixed. Eingabeseiten
// must run last, as it shows the month record and reads the advance, the month's rate and the
// focus request from `r`. It only ever sets `LohnartenEintritt` to true, so `r` should be a fresh
// Werte for each load.
DienstnehmerLaden::Ausgang Fortsetzen(LohnlaufZustand& z, DienstnehmerLaden::Ladewerte& w, Datenbank& db,
                                      LohnlaufAnzeige& a, const Dienste& d, Werte& r)
{
    TageUndSonderfaelle(z, w, a, d, r);
    BezugUndDauereintraege(z, w, a, d, r);
    Beitragssaetze(z, w, a);
    ZeitenDesMonats(z, w, db, a, r);
    Eingabeseiten(z, w, a, d, r);
    return DienstnehmerLaden::Ausgang::Geladen;
}

} // namespace DienstnehmerLadenRest
