/*
 * Turns the typed month into the month record in one long pass: slots are cleared, the fields are
 * read, and amounts are added to the bases they are liable to before the sums are stored.
 * EingabenUebernehmen wraps that pass in a copy of the state, so that a refusal or an error leaves
 * no half-filled month; ErgebnisseiteVorbereiten runs it with the entry checks on and then settles
 * the special payments. The bases are local variables that start from the gross and then drift
 * apart, so the order of the steps decides what each one contains. Back payments, compensations
 * and overtime are worked out by neighbouring modules on the same state.
 */
#include "payroll/basLohnzeilen.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "payroll/basNachzahlungen.h"
#include "payroll/basSonderzahlungen.h"
#include "payroll/basUeberstunden.h"
#include "payroll/basAbrechnungHilfen.h"
#include "platform/vb.h"

namespace basLohnzeilen {

namespace {

using basLohn::Runden;
using lohnkonto::Zusatzzeile;

double Zahl(const QString& text) { return basLohn::ZahlAusText(text); }

// A day count typed into a field: the plain numeric value of its text.
double Tage(const QString& text) { return vb::Val(text); }

// Character `stelle` (1-based) of a positional settings text is "1".
bool SchalterAn(const QString& text, int stelle)
{
    // A text shorter than the position reads as off instead of running past its end: position 9 of
    // an eight-character text is false.
    return text.size() >= stelle && text.at(stelle - 1) == QLatin1Char('1');
}

// Looks up the kind of an SV group. A number outside the table gives 0, which the intake treats
// like a worker, because only kinds from 100 up take the white-collar branch.
int SVGruppeArtVon(int gruppe)
{
    return gruppe >= 0 && gruppe < static_cast<int>(gSVGruppeArt.size()) ? gSVGruppeArt[gruppe] : 0;
}

// The hours, rate and sum label of the nine hour kinds of workers.
struct Stundenfelder {
    QString LohnlaufZustand::*stunden;
    QString LohnlaufZustand::*satz;
    QString LohnlaufZustand::*summe;
};
// One loop reads all kinds through these member pointers. The row index is also the slot in
// StundenMenge, StundenSatz and StundenBetrag and is compared with lohnkonto::Normalstunden and
// lohnkonto::DiffSchlechtwetter, so the rows cannot be reordered on their own.
constexpr std::array<Stundenfelder, lohnkonto::AnzahlStundenarten> kStundenfelder = {{
    {&LohnlaufZustand::txtNormalstunden, &LohnlaufZustand::txtBetragNormalstunden,
     &LohnlaufZustand::lblSummeNormalstunden},
    {&LohnlaufZustand::txtUrlaubsentgelt, &LohnlaufZustand::txtBetragUrlaubsentgelt,
     &LohnlaufZustand::lblSummeUrlaubsentgelt},
    {&LohnlaufZustand::txtKrankheit, &LohnlaufZustand::txtBetragKrankheit,
     &LohnlaufZustand::lblSummeKrankheit},
    {&LohnlaufZustand::txtUnfall, &LohnlaufZustand::txtBetragUnfall,
     &LohnlaufZustand::lblSummeUnfall},
    {&LohnlaufZustand::txtArztBehoerden, &LohnlaufZustand::txtBetragArztBehoerden,
     &LohnlaufZustand::lblSummeArztBehoerden},
    {&LohnlaufZustand::txtSchlechtwetter, &LohnlaufZustand::txtBetragSchlechtwetter,
     &LohnlaufZustand::lblSummeSchlechtwetter},
    {&LohnlaufZustand::txtDiffSchlechtwetter, &LohnlaufZustand::txtBetragDiffSchlechtwetter,
     &LohnlaufZustand::lblSummeDiffSchlechtwetter},
    {&LohnlaufZustand::txtZeitausgleichVerrechnen, &LohnlaufZustand::txtBetragZeitausgleichVerrechnen,
     &LohnlaufZustand::lblSummeZeitausgleichVerrechnen},
    {&LohnlaufZustand::txtTeilentgelt50Pflichtig, &LohnlaufZustand::txtBetragTeilentgelt50Pflichtig,
     &LohnlaufZustand::lblSummeTeilentgelt50pflichtig},
}};

// The intake proper; false = refused (the caller puts the state back).
bool Uebernehmen(LohnlaufZustand& z, AbrechnungMeldungen& meldungen)
{
    // m and la refer to the record itself, not to a copy: each write below takes effect at once,
    // and only the caller's restore undoes it.
    LohnkontoMonat& m = z.Monat();
    const LohnlaufOrdnerwerte& ow = *z.ordnerwerte;
    auto& la = m.ZusatzBetrag;

    // 1. Results of an earlier run start at 0.
    z.mSZBemessungDB = z.mSZBemessungDZ = z.mSZBemessungKommunalsteuer = 0;
    z.mFesteSaetzeSumme = z.mMVBemessungSZ = z.mSechstelBesteuert = 0;
    z.mSVAuslandstaetigkeit = z.mLohnsteuerprozentAbfertigung = 0;
    z.mNormaleBemessungLohnsteuer = z.mEingabenSumme = z.mSVLohnausgleich = 0;
    z.mDGUebernommeneSV = 0;
    z.mNurSonstigeUeberstunden = 0;
    // NachzahlungUebernehmen adds to mNachzahlungSteuerfrei, so without this reset a second pass
    // over the same month would count the tax-free fifth twice.
    z.mNachzahlungSteuerfrei = z.mSVNachzahlung = z.mSVNachzahlungSteuerpflichtig = z.mSVFreiesFuenftelNachzahlung = 0;
    // KuendigungsentschaedigungUebernehmen writes mSVKESZAnteil only when there is a
    // special-payment share; otherwise it reckons with the 0 set here.
    z.mSVKESZAnteil = z.mKESVFuenftel = z.mKESteuerfrei = 0;
    z.mNachzahlungen = {};

    // 2. Days abroad count only with pay for work abroad of more than a month.
    if (Tage(z.txtTageAuslandstaetigkeit) > 0 && Zahl(z.txtAuslandstaetigkeitUeber1Monat) == 0)
        z.txtTageAuslandstaetigkeit.clear();

    // 3.-5.
    m.Lohnsteuertage = z.mLohnsteuertageGeladen;
    // One of two places where the intake can refuse; the other is the back payment in step 31,
    // when much of the record has already been written.
    if (!basNachzahlungen::AnspruchsdatenPruefen(z, meldungen))
        return false;
    m.Urlaubsentschaedigung = Zahl(z.txtUrlaubsentschaedigung);
    m.SZAnteilUrlaubsentschaedigung = Zahl(z.txtSZAnteilUE);

    // 6. The bases are built anew.
    m.BruttoLfd = m.BemessungDB = m.BemessungDZ = m.BemessungKommunalsteuer = 0;
    m.BemessungDifferenzSchlechtwetter = m.BemessungIESG = m.BemessungKammerumlage = 0;
    m.BemessungLandarbeiterkammerumlage = m.BemessungNachtschicht = m.BemessungSchlechtwetter = 0;
    m.BemessungWB = m.BemessungSVlfd = m.BemessungSVSZ = 0;
    // Typed, unlike the bases around it, which are summed up below. Step 38 may take it off the
    // municipal-tax base.
    m.BemessungSVVorher = Zahl(z.txtSVBemessungVorher);
    m.BemessungLohnsteuerLfd = m.LohnsteuerLfd = m.LohnsteuerNormaleSZ = 0;
    m.LohnsteuerAbfertigung = m.LohnsteuerDiensterfindung = m.LohnsteuerAbfindungen = 0;

    // 7. Slots filled from the window.
    m.StundenMenge.fill(0);
    // Steps 12 and 23 skip empty rows without writing to their slots, so amounts from an earlier
    // run would survive if the slots were not cleared first.
    m.StundenSatz.fill(0);
    m.StundenBetrag.fill(0);
    m.TeilentgeltBetrag.fill(0);
    m.TeilentgeltTage.fill(0);
    m.LohnartNummer.fill(0);
    m.LohnartMenge.fill(0);
    m.LohnartSatz.fill(0);
    m.LohnartBetrag.fill(0);

    // 8. A run of special payments only clears the running pay and ends here; the flat overtime
    // allowances (308, 309) keep their values.
    if (z.chkUmfang) {
        m.Gehalt = m.AnzahlStunden = m.Krankenscheingebuehren = m.Ecard = 0;
        m.Gewerkschaft = m.BRU = m.Freibetrag = m.Pendlerfreibetrag = m.BasisSZBerechnung = 0;
        m.Lohnausgleich = m.ALVRueckverrechnung2007 = m.Freibetragsbescheid = 0;
        m.EinbehaltBetrag.fill(0);
        for (int i = 0; i <= 7; ++i)
            la[i] = 0;
        la[lohnkonto::SZAnteilInsolvenz] = 0;
        z.txtMitteilungenUrlaub.clear();
        z.txtMitteilungenUebStdMehrarbeit.clear();
        z.txtMitteilungenZeitausgleich.clear();
        // Counts as accepted although no base was summed: the bases keep the 0 from step 6, and
        // nothing below this point runs.
        return true;
    }

    // 9.-10. Month pay.
    m.Gehalt = Zahl(z.txtGehalt);
    m.AnzahlStunden = Zahl(z.txtAnzahlStunden);
    for (int i = 2; i <= 5; ++i)
        m.EinbehaltText[i] = z.txtTextEinbehalt[i];
    double brutto = m.Lohnausgleich + m.Gehalt;
    z.mEingabenSumme = brutto;

    // 11. Rare payments and the wage-tax days.
    la[Zusatzzeile::Nachzahlung] = Zahl(z.txtNachzahlungenVergleichssummen);
    la[Zusatzzeile::AuslandBis1Monat] = Zahl(z.txtAuslandstaetigkeitBis1Monat);
    la[Zusatzzeile::AuslandUeber1Monat] = Zahl(z.txtAuslandstaetigkeitUeber1Monat);
    la[Zusatzzeile::Par3Abs15] = Zahl(z.txtPar3Abs15);
    la[Zusatzzeile::UebrigePar3] = Zahl(z.txtUebrigePar3);
    la[Zusatzzeile::SZAuslandstaetigkeit] = Zahl(z.txtSZAuslandstaetigkeit);
    la[Zusatzzeile::SZAnteilInsolvenz] = Zahl(z.txtSZAnteilInsolvenz);
    // Collects the taxable pay beside the normal pay: this payment, the hour kinds other than
    // normal hours and the bad-weather difference, and the user's taxable pay lines. It ends up in
    // LohnartenSteuerpflichtig.
    double steuerpflichtig = la[Zusatzzeile::AuslandBis1Monat];
    // (A day count beyond a Byte's range is the runtime's overflow error, not a wrap-around.)
    if (Tage(z.txtTageAuslandstaetigkeit) > 0)
        m.Lohnsteuertage = vb::CByte(Tage(z.txtTageAuslandstaetigkeit));
    // Comes after the days abroad, so txtTage wins when both apply. A compensation or a back
    // payment later sets 30 days over either of them.
    if (z.mFallweise != 0)
        m.Lohnsteuertage = vb::CByte(Tage(z.txtTage));

    // 12. Partial pay of white-collar employees, or the hour kinds of workers.
    if (SVGruppeArtVon(m.SVGruppe) >= 100) {
        m.TeilentgeltBetrag[0] = Zahl(z.txtTeilentgeltAngestelltePfl);
        m.TeilentgeltBetrag[1] = Zahl(z.txtTeilentgeltAngestellteFrei);
        m.TeilentgeltTage[0] = vb::CInt(Tage(z.txtTageTeilentgeltAngPfl));
        m.TeilentgeltTage[1] = vb::CInt(Tage(z.txtTageTeilentgeltAngFrei));
        // Both parts count as gross, but the second is taken out again where the SV base is
        // formed: 600 and 400 raise the gross by 1000 and the SV base by 600.
        brutto += m.TeilentgeltBetrag[0] + m.TeilentgeltBetrag[1];
        z.mEingabenSumme += m.TeilentgeltBetrag[0] + m.TeilentgeltBetrag[1];
    } else {
        for (int i = 0; i < lohnkonto::AnzahlStundenarten; ++i) {
            // The sum label decides whether a kind counts. Hours typed beside a sum of 0 are not
            // taken over.
            const double summe = Zahl(z.*kStundenfelder[i].summe);
            if (summe == 0)
                continue;
            m.StundenMenge[i] = Zahl(z.*kStundenfelder[i].stunden);
            m.StundenSatz[i] = Zahl(z.*kStundenfelder[i].satz);
            m.StundenBetrag[i] = summe;
            // The bad-weather difference stays out of the gross: it is a base of its own.
            if (i != lohnkonto::DiffSchlechtwetter) {
                brutto += summe;
                z.mEingabenSumme += summe;
            }
            if (i != lohnkonto::Normalstunden && i != lohnkonto::DiffSchlechtwetter)
                steuerpflichtig += summe;
        }
    }

    // 13. Base of the special payments: a leaver after the 1st of the month keeps his monthly
    // pay as base.
    if (z.mAustritt.isValid() && z.mAustritt.month() == z.mMonat && z.mAustritt.day() > 1) {
        z.mBasisSZBerechnung = z.txtGehalt.isEmpty() ? z.mGehaltStamm : Zahl(z.txtGehalt);
        // Without a monthly pay in the master data the value just set is replaced: by the gross if
        // there is any, otherwise by rate times monthly hours, for example 12.00 * 173 = 2076.00.
        if (z.mGehaltStamm == 0)
            z.mBasisSZBerechnung = brutto > 0 ? brutto : z.mStundensatz * z.mStundenMonatlich;
    } else {
        // At this point the gross holds month pay, hours and partial pay only. The user's own pay
        // lines and overtime can join this base later, under switches 9 and 10 of mUZWRSonstiges.
        z.mBasisSZBerechnung = brutto;
    }

    // 14.-20. The bases start from the gross.
    double svBasis = brutto - m.TeilentgeltBetrag[1];
    // The provision-fund base is split off here, before the rare payments are added to svBasis.
    // From now on an amount liable to both must be added to both.
    double mvBasis = svBasis;
    if (z.mATZSVVorher > 0)
        mvBasis = basAbrechnungHilfen::AnteiligSVTage(z, z.mATZSVVorher);
    const double ueLaufend = m.Urlaubsentschaedigung - m.SZAnteilUrlaubsentschaedigung;
    double lstBasis = ueLaufend + la[Zusatzzeile::AuslandBis1Monat] + brutto;
    // The call returns the taxed four fifths plus the SV on the running part. It also sets a full
    // wage-tax month, so it has to stay behind the day counts of step 11.
    if (m.Kuendigungsentschaedigung != 0)
        lstBasis += basNachzahlungen::KuendigungsentschaedigungUebernehmen(z);
    if (m.Urlaubsentschaedigung != 0)
        basNachzahlungen::VollerLohnsteuermonatSetzen(z);
    // The levy bases already contain the pay for work abroad of up to a month; that is why its
    // case in step 31 raises only the SV base.
    double dbBasis = la[Zusatzzeile::AuslandBis1Monat] + brutto;
    double dzBasis = dbBasis;
    double kstBasis = dbBasis;
    // The running part of the vacation compensation counts by elapsed months: 1200 in March adds
    // 1200 / 12 * 3 = 300.
    double sechstelBasis = la[Zusatzzeile::AuslandBis1Monat] + brutto + ueLaufend / 12 * z.mMonat;
    if (la[Zusatzzeile::Par3Abs15] != 0
        && (z.txtTextEinbehalt[5] == QStringLiteral("Zlg. § 3/15a") || z.chkSVPar3Ziff15))
        sechstelBasis += la[Zusatzzeile::Par3Abs15];
    double gewerkschaftBasis = la[Zusatzzeile::AuslandBis1Monat] + brutto;

    // 21.-22. Deductions; an automatic garnishment is computed later, not typed.
    for (int i = 0; i < lohnkonto::AnzahlEinbehalte; ++i) {
        if (i == 1 && z.mExekution != 0)
            continue;
        m.EinbehaltBetrag[i] = Zahl(z.txtEinbehalte[i]);
    }
    m.Krankenscheingebuehren = Zahl(z.txtKrankenscheingebuehren);
    m.Ecard = Zahl(z.txtEcardGebuehren);
    m.ALVRueckverrechnung2007 = Zahl(z.txtALVRueckverrechnung2007);

    // 23. The user's own pay lines; group 4 adds nothing to the gross.
    for (int r = 1; r <= lohnkonto::AnzahlFreieLohnarten; ++r) {
        const LohnartenZeile& zeile = z.fgrLohnarten[r];
        // A number above 255 raises an error here; EingabenUebernehmen then restores the state and
        // passes the error on.
        const int nummer = vb::CByte(Zahl(zeile.Nummer));
        if (nummer == 0)
            continue;
        // Grid rows count from 1, slots from 0. A row without a number leaves its slot empty, so
        // gaps in the grid stay gaps in the record.
        const int i = r - 1;
        m.LohnartNummer[i] = nummer;
        m.LohnartMenge[i] = Zahl(zeile.Menge);
        m.LohnartSatz[i] = Zahl(zeile.Satz);
        m.LohnartBetrag[i] = Zahl(zeile.Betrag);
        // A group 4 line still keeps its slot, and step 33 can raise the bases with it where its
        // pay type is liable.
        if (ow.LohnartGruppe(nummer) != 4) {
            brutto += m.LohnartBetrag[i];
            z.mEingabenSumme += m.LohnartBetrag[i];
        }
    }

    // 24.-27.
    la[Zusatzzeile::UeberstundenpauschaleFrei] = Zahl(z.txtUeberstundenpauschaleFrei);
    la[Zusatzzeile::UeberstundenpauschalePflichtig] = Zahl(z.txtUeberstundenpauschalePflichtig);
    // Must follow the two flat overtime allowances, which would otherwise enter the sum with their
    // old values.
    for (int i = 0; i <= 9; ++i)
        z.mEingabenSumme += la[i];
    // These payments enter the provision-fund base here and not in step 31. Adding them there as
    // well would count them twice; only Par3Abs15 is left to that loop.
    mvBasis += la[Zusatzzeile::Nachzahlung] + la[Zusatzzeile::AuslandBis1Monat]
               + la[Zusatzzeile::AuslandUeber1Monat] + la[Zusatzzeile::SZAuslandstaetigkeit];
    if (z.chkSVPflichtigParagraph3)
        mvBasis += la[Zusatzzeile::UebrigePar3];

    // 28. Benefits in kind by their liabilities.
    double sachbezugLSt = 0, sachbezugSV = 0;
    for (int i = 0; i < lohnkonto::AnzahlSachbezuege; ++i) {
        const double betrag = Zahl(z.txtBetragSachbezug[i]);
        m.SachbezugBetrag[i] = betrag;
        if (betrag == 0)
            continue;
        // Position 1 makes the benefit liable to wage tax and the employer levies, position 2 to
        // SV and the provision fund. With "10" a benefit of 100 raises the former bases by 100 and
        // leaves the latter alone.
        if (SchalterAn(m.PflichtenSachbezug[i], 1)) {
            sachbezugLSt += betrag;
            dbBasis += betrag;
            dzBasis += betrag;
            kstBasis += betrag;
        }
        if (SchalterAn(m.PflichtenSachbezug[i], 2)) {
            sachbezugSV += betrag;
            mvBasis += betrag;
        }
    }
    svBasis += sachbezugSV;
    m.SachbezugSVPflichtig = sachbezugSV;
    m.SachbezugLohnsteuerpflichtig = sachbezugLSt;
    lstBasis += sachbezugLSt;
    sechstelBasis += sachbezugLSt;

    // 29.-30.
    z.mInsolvenzBemessung = z.mInsolvenzLA310 = 0;
    // Step 44 adds this amount to the base of the sixth. From 2010 on it keeps the 0 from step 1.
    if (m.Lohnausgleich > 0 && gAbrechnungsjahr < 2010)
        z.mSVLohnausgleich = Runden(m.Lohnausgleich * z.mDNSatzOhneUmlagen / 100);

    // 31. Rare payments.
    double paragraph3 = 0, ausland = 0;
    for (int i = Zusatzzeile::Nachzahlung; i <= Zusatzzeile::SZAuslandstaetigkeit; ++i) {
        const double a = la[i];
        if (a == 0)
            continue;
        switch (i) {
        case Zusatzzeile::Nachzahlung:
            // The back payment does not enter svBasis, because its SV is worked out separately in
            // the call. The call also fills mNachzahlungen and mSVNachzahlungSteuerpflichtig,
            // which the wage-tax base reads in step 36.
            if (!basNachzahlungen::NachzahlungUebernehmen(z, a, meldungen))
                return false;
            dbBasis += a;
            dzBasis += a;
            kstBasis += a;
            break;
        case Zusatzzeile::AuslandBis1Monat:
            svBasis += a;
            break;
        case Zusatzzeile::AuslandUeber1Monat:
            ausland += a;
            gewerkschaftBasis += a;
            svBasis += a;
            break;
        case Zusatzzeile::Par3Abs15:
            paragraph3 += a;
            if (z.chkSVPar3Ziff15) {
                svBasis += a;
                mvBasis += a;
            }
            break;
        case Zusatzzeile::UebrigePar3:
            paragraph3 += a;
            if (z.chkSVPflichtigParagraph3)
                svBasis += a;
            break;
        default:
            break;
        }
        // Here brutto grows for the record's gross only. The other bases were copied from it
        // earlier, so a payment reaches them solely through its case above or an earlier step.
        brutto += a;
    }

    // 32. Unpaid leave counts for SV.
    svBasis += Zahl(z.txtUnbezahlterUrlaub);

    // 33. The user's own pay lines by the liabilities of their pay type.
    double zuschlaegeFrei = 0, paragraph26 = 0;
    for (int i = 0; i < lohnkonto::AnzahlFreieLohnarten; ++i) {
        const double a = m.LohnartBetrag[i];
        if (a == 0)
            continue;
        const int n = m.LohnartNummer[i];
        // Each liability is asked separately by pay-type number, so one line can count for SV but
        // not for wage tax, or the other way round.
        if (ow.LohnartSV(n)) {
            svBasis += a;
            mvBasis += a;
        }
        if (ow.LohnartLohnsteuer(n)) {
            lstBasis += a;
            sechstelBasis += a;
            steuerpflichtig += a;
        }
        if (ow.LohnartDB(n))
            dbBasis += a;
        if (ow.LohnartDZ(n))
            dzBasis += a;
        if (ow.LohnartKommunalsteuer(n))
            kstBasis += a;
        switch (ow.LohnartGruppe(n)) {
        case 1:
            gewerkschaftBasis += a;
            break;
        case 2:
            zuschlaegeFrei += a;
            sechstelBasis += a;
            gewerkschaftBasis += a;
            break;
        case 3:
            paragraph26 += a;
            break;
        default:
            break;
        }
        if (SchalterAn(z.mUZWRSonstiges, 9) && ow.LohnartSZ(n))
            z.mBasisSZBerechnung += a;
    }

    // 34.-35. Overtime and additional hours.
    basUeberstunden::Ergebnis ueb = basUeberstunden::UeberstundenBerechnen(z);
    // Overtime goes in full into these bases. The wage-tax base is left out here because it takes
    // only the taxable parts, in step 36.
    mvBasis += ueb.UeberstundenGesamt;
    brutto += ueb.UeberstundenGesamt;
    sechstelBasis += ueb.UeberstundenGesamt;
    svBasis += ueb.UeberstundenGesamt;
    if (SchalterAn(z.mUZWRSonstiges, 10))
        z.mBasisSZBerechnung += ueb.UeberstundenGesamt;
    if (SchalterAn(ow.FirmenEinstellungen(z.mBetrieb), 8))
        gewerkschaftBasis += ueb.UeberstundenGesamt;
    // Has to run after the group 2 lines are summed into zuschlaegeFrei and before
    // ueb.ZuschlaegeUeberschuss is read for the wage-tax base and the taxable pay lines.
    basUeberstunden::ZulagengrenzeAnwenden(z, ueb, zuschlaegeFrei);

    // 36.-37.
    lstBasis += ueb.UeberstundenPflichtig + ueb.MehrarbeitPflichtig + ueb.MehrarbeitTZPflichtig
                + ueb.ZuschlaegeUeberschuss + z.mSVNachzahlungSteuerpflichtig;
    // Outside insolvency the taxable rest of a back payment joins its SV share, added just above.
    // For 1000 with 180 SV that is 685.52 + 150.48 = 836, the payment less its tax-free fifth of
    // 164.
    if (!z.optNachzahlungenInsolvenz)
        lstBasis += z.mNachzahlungen[2];
    // The levies take both compensations whole, special-payment share included, whereas the
    // wage-tax base got only the running part of the vacation compensation.
    const double zuAbgaben =
        ueb.UeberstundenGesamt + m.Kuendigungsentschaedigung + m.Urlaubsentschaedigung;
    dbBasis += zuAbgaben;
    dzBasis += zuAbgaben;
    kstBasis += zuAbgaben;

    // 38. Levy bases the employee or the firm is not liable to.
    if (ow.GemeindeLehrlingeFrei(z.mKommunalsteuerBetrieb) == 0 && z.mLehrzeitende != 0)
        kstBasis -= m.BemessungSVVorher;
    if (z.mKommunalsteuerRechnen == 0)
        kstBasis = 0;
    // The flag is -1 when set. It clears the two bases below but not the municipal-tax base.
    const bool neugruendung = ow.Betriebsneugruendung() == -1;
    if (z.mDBRechnen == 0 || neugruendung)
        dbBasis = 0;
    if (z.mDZRechnen == 0 || neugruendung)
        dzBasis = 0;

    // 39.-41. Into the record.
    basUeberstunden::UeberstundenSpeichern(z, ueb);
    m.BemessungDB = dbBasis;
    m.BemessungDZ = dzBasis;
    // With the value 2 the record keeps the 0 from step 6.
    if (z.mSVGruppenwechsel != 2)
        m.BemessungKommunalsteuer = kstBasis;
    m.LohnartenSteuerpflichtig = steuerpflichtig + ueb.ZuschlaegeUeberschuss;
    m.BemessungSVlfd = z.mSVGruppe == 0 ? 0 : svBasis;
    // Negative pay lines can bring the sum below 0; the record then holds 0, so -50 is stored as
    // 0.
    m.BemessungLohnsteuerLfd = lstBasis < 0 ? 0 : lstBasis;
    m.Paragraph26 = paragraph26;
    // The vacation compensation enters the gross without its special-payment share, the
    // termination compensation with it.
    m.BruttoLfd = m.Urlaubsentschaedigung + brutto + m.Kuendigungsentschaedigung
                  - m.SZAnteilUrlaubsentschaedigung;
    z.mNormaleBemessungLohnsteuer = m.BruttoLfd;
    m.Paragraph3 = paragraph3;
    m.SteuerfreieZuschlaege = zuschlaegeFrei;

    // 42.-43. The bad-weather difference is a base of its own; up to 2009 the employer takes
    // over the employee's contribution on it.
    double diff = m.StundenBetrag[lohnkonto::DiffSchlechtwetter];
    // Rounds to whole units, halves upwards: 120.5 becomes 121.
    if (gAbrechnungsjahr < 2002)
        diff = vb::Int(diff + 0.5);
    m.BemessungDifferenzSchlechtwetter = diff;
    if (gAbrechnungsjahr <= 2009 && diff > 0) {
        // The levy bases are already stored, so the amount goes onto the record's fields; added to
        // the local variables it would be lost. sechstelBasis is still local because FuerSechstel
        // is set only afterwards. A difference of 200 at a rate of 2 gives 4.00.
        const double s = Runden(diff * gBeitragssatzDNCode[406] / 100);
        sechstelBasis += s;
        m.BemessungDB += s;
        m.BemessungDZ += s;
        m.BemessungKommunalsteuer += s;
        z.mDGUebernommeneSV += s;
    }

    // 44.
    m.Auslandstaetigkeit = ausland;
    m.FuerSechstel = z.mSVLohnausgleich + sechstelBasis;
    m.BasisSZBerechnung = z.mBasisSZBerechnung;

    // 45. Union dues: typed, or 1 % of their base up to the firm's limit. A typed 0 (or an empty
    // field, which is how the window shows 0) clears them; amounts up to 1.00 are not taken.
    if (z.mGewerkschaftStamm != 1) {
        const double getippt = Zahl(z.txtGewerkschaft);
        if (getippt > 1 || getippt == 0)
            m.Gewerkschaft = getippt;
    } else {
        // mGewerkschaftStamm is 1 in this branch, so a base of 2500 gives 25.00; with a limit of
        // 20 the dues become 20.
        double g = Runden(gewerkschaftBasis * z.mGewerkschaftStamm / 100);
        const double grenze = SVGruppeArtVon(m.SVGruppe) >= 100
                                  ? ow.FirmaGrenzbeitragAngestellte(z.mBetrieb)
                                  : ow.FirmaGrenzbeitragArbeiter(z.mBetrieb);
        // A limit of 0 means no limit.
        if (grenze > 0 && g > grenze)
            g = grenze;
        m.Gewerkschaft = g;
    }

    // 46.-47. Works-council levy.
    if (z.mBRUStamm > 0 && SchalterAn(z.mEinstellungenStamm, 27))
        m.BRU = Runden(gewerkschaftBasis * z.mBRUStamm / 100);
    else
        m.BRU = Zahl(z.txtBRU);
    // This limit also cuts a typed levy, whereas typed union dues are taken without a limit.
    const double bruGrenze = ow.FirmaBRU(z.mBetrieb);
    if (bruGrenze > 0 && m.BRU > bruGrenze)
        m.BRU = bruGrenze;
    // Stands after both calculations so that it overrides typed and computed amounts alike.
    if (z.mOhneSVTage == -1)
        m.Gewerkschaft = m.BRU = 0;

    // 48. The MV base of running pay; the calculation derives the contribution from it.
    m.Mitarbeitervorsorgebeitrag = Runden(mvBasis);
    return true;
}

} // namespace

bool EingabenUebernehmen(LohnlaufZustand& z, AbrechnungMeldungen& meldungen)
{
    // The intake dereferences ordnerwerte straight away, so the caller must have set it. Q_ASSERT
    // checks this only in builds that keep assertions.
    Q_ASSERT(z.ordnerwerte);
    // A refused entry must not leave a partly filled month behind: the whole state is kept and
    // put back on a refusal (with the page and focus the refusal asks for) or an error.
    const LohnlaufZustand vorher = z;
    bool ok = false;
    try {
        ok = Uebernehmen(z, meldungen);
    } catch (...) {
        // An error puts back everything, page and focus included, and reaches the caller
        // unchanged.
        z = vorher;
        throw;
    }
    if (!ok)
        z.NachAblehnungZuruecksetzen(vorher);
    return ok;
}

bool ErgebnisseiteVorbereiten(LohnlaufZustand& z, AbrechnungMeldungen& meldungen)
{
    // Switches on the check for a missing SV amount of a back payment; with 0 the intake accepts
    // the empty field.
    z.mEingabenPruefen = -1;
    bool ok = false;
    try {
        ok = EingabenUebernehmen(z, meldungen);
    } catch (...) {
        z.mEingabenPruefen = 0;
        throw;
    }
    // The reset has to follow the call: the copy inside EingabenUebernehmen was made with the flag
    // at -1, so a restore brings the -1 back.
    z.mEingabenPruefen = 0;
    if (!ok)
        return false;
    // Runs only on an accepted intake, when the record and its bases are complete.
    basSonderzahlungen::UZWRAutomatischAbrechnen(z);
    return true;
}

} // namespace basLohnzeilen
