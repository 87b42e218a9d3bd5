/*
 * Loads the chosen employee into the run state for the month being settled. Laden checks the
 * number, Start clears the previous employee and locks the window, and Phasen runs the steps in a
 * fixed order over one database connection: master data, employment periods, payroll accounts,
 * re-roll grid, the question about a settled month, and the switches. The steps share a Lauf,
 * through which they reach the state, the window and the working values. A refused or abandoned
 * step ends the load; a database error clears the employee, unlocks the window and is passed on to
 * the caller.
 */
#include "payroll/DienstnehmerLaden.h"

#include "accounts/basLohnkonten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "payroll/DienstnehmerLadenRegeln.h"
#include "payroll/basKrankenkassen.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

namespace DienstnehmerLaden {

using namespace DienstnehmerLadenRegeln;

namespace {

constexpr uint8_t kSanduhr = 11;
constexpr uint8_t kNormal = 0;

// Clears the run values of the employee. What belongs to the run and not to the employee stays:
// the firm, the sick-note counts of the month, the settled marks of the list and the folder's
// values. Returns the values as they stood, for the caller to keep more of them.
LohnlaufStammwerte LaufwerteLeeren(LohnlaufZustand& z)
{
    // A full copy is needed because the next two assignments wipe the state. The sick-note fees
    // and the settled marks are moved back out of it, so a caller should not read these two from
    // the returned value.
    LohnlaufStammwerte bleibt = z.Stammwerte();
    z.Stammwerte() = LohnlaufStammwerte{};
    z.Ergebnisse() = LohnlaufErgebnisse{};
    z.mBetrieb = bleibt.mBetrieb;
    z.mKrankenscheingebuehren = std::move(bleibt.mKrankenscheingebuehren);
    z.mKrankenscheinMonat = bleibt.mKrankenscheinMonat;
    z.mAbgerechnet = std::move(bleibt.mAbgerechnet);
    z.ordnerwerte = bleibt.ordnerwerte;
    return bleibt;
}

const QString kSQLStammdaten = QStringLiteral("SELECT * FROM Stammdaten WHERE DNNummer = ?");
// The unary "+" keeps the planner on the employee's index: the year's index would visit every
// employee's rows of the year.
const QString kSQLFruehere = QStringLiteral(
    "SELECT Monat, Lohnarten, \"FürSechstel\", BruttoSZ, Freibetrag, Abfertigung, freiwilligeAbfindung, "
    "\"Urlaubsentschädigung\", \"SZAnteilUrlaubsentschädigung\", \"SZAuslandstätigkeit\" FROM Lohnkonten "
    "WHERE DNNummer = ? AND +Jahr = ? AND +\"BeschäftigungNummer\" < ?");

// One load: the state, the window, the working values and the connection.
struct Lauf {
    LohnlaufZustand& z;
    Umgebung& u;
    Ladewerte& w;
    int n = 0;     // employee number
    int jahr = 0;  // run year
    int beschaeftigungNummer = 0;

    int meldung(const QString& text, int stil) { return u.anzeige.Meldung(text, stil); }

    // A refusal: the message with the normal pointer, the employee no longer chosen.
    Ausgang ablehnen(const QString& text)
    {
        basLohn::MauszeigerSetzen(kNormal);
        meldung(text, vb::vbCritical);
        z.mDNNummer = 0;
        return Ausgang::Abgelehnt;
    }
};

int Ziffer(const QString& s, int stelle) { return ZifferAnStelle(s, stelle); }

// The settings of a firm row; none for a row outside the firm table.
QString Firmeneinstellungen(int betrieb)
{
    return betrieb >= 0 && static_cast<std::size_t>(betrieb) < gFirmenEinstellungen.size()
               ? gFirmenEinstellungen[static_cast<std::size_t>(betrieb)]
               : QString();
}

// ---- Phase 1: start
void Start(Lauf& l)
{
    LohnlaufZustand& z = l.z;
    l.u.anzeige.DNListeFreigeben(false);
    QString alle;
    if (MitteilungAlleDN(gMitteilungAlleDienstnehmer, gAbrechnungsmonat, gAbrechnungsjahr, alle))
        l.u.anzeige.AlleDNSetzen(alle);

    // Every load starts from cleared run values; what survives from the previous employee is
    // the firm, the sick-note counts of the month and the settled marks of the list.
    z.mDNNummer = LaufwerteLeeren(z).mDNNummer;
    z.mAbrechnungEinlesen = 0;
    z.mUZWRGeaendert = 0;
    z.mEinbehaltAlt = 0;

    basLohn::MauszeigerSetzen(kSanduhr);
    l.u.anzeige.ZunameFreigeben(false);
    l.u.anzeige.MonatsmenueFreigeben(false);
    l.u.anzeige.DruckseiteFreigeben(false);
    // Set to -1 for the duration of the load; Laden puts it back to 0 on the normal and on the
    // error path.
    z.mLadenLaeuft = -1;
    z.mZunameErsterFokus = -1;

    // With a firm chosen, z.mBetrieb stays as LaufwerteLeeren kept it. With gBetrieb 0 the firm is
    // taken from the employee's index entry, and KopfBetrieb becomes 21.
    if (gBetrieb != 0) {
        l.w.KopfBetrieb = gBetrieb;
    } else {
        l.w.KopfBetrieb = 21;
        z.mBetrieb = gDNBetrieb[static_cast<std::size_t>(l.n)];
    }
    z.mMonat = gAbrechnungsmonat;
    z.mRegeln = Lohnlaufregeln::Fuer(gAbrechnungsjahr, z.mMonat);
    z.mMonatstage = basSubAllg::MonatstageVonDatum(QDate(l.jahr, z.mMonat, 1));
    const QString mm = QStringLiteral("%1").arg(z.mMonat, 2, 10, QLatin1Char('0'));
    l.u.anzeige.MonatAnzeigen(mm + QLatin1Char('/') + QString::number(l.jahr), QStringLiteral("Monat ") + mm);
    // An empty grid takes the previous employee's figures off the screen until the grid of the
    // year is evaluated.
    l.u.anzeige.AufrollungZeigen(basLohnsteuerAufrollung::Aufrollgitter{});
}

// ---- Phases 2 and 3: sick-note fees, firm switches
void FirmaUndGebuehren(Lauf& l, Datenbank& db)
{
    LohnlaufZustand& z = l.z;
    // The count is redone when the month differs from mKrankenscheinMonat. LaufwerteLeeren keeps
    // both values, so loading several employees of one month counts once. Without a counting
    // function the old values stay.
    if (l.jahr >= 2002 && z.mKrankenscheinMonat != z.mMonat && l.u.krankenscheingebuehrenZaehlen) {
        z.mKrankenscheingebuehren = l.u.krankenscheingebuehrenZaehlen(db, z.mMonat);
        z.mKrankenscheinMonat = z.mMonat;
    }
    const QString firma = Firmeneinstellungen(z.mBetrieb);
    z.mFirmaDB = Ziffer(firma, 15);
    z.mFirmaDZ = Ziffer(firma, 16);
    z.mFirmaKommunalsteuer = Ziffer(firma, 14);
}

// ---- Phase 4: master data
Ausgang Stammdaten(Lauf& l, Datenbank& db)
{
    LohnlaufZustand& z = l.z;
    Ladewerte& w = l.w;
    {
        // The block ends the query before the work on the row starts; the row lives on in w.stamm.
        // A missing employee is raised as a database error and so takes the clean-up path of
        // Laden.
        Abfrage q(db, kSQLStammdaten);
        q.bind(l.n).ausfuehren();
        if (!q.naechste())
            throw DatenbankFehler(QStringLiteral("Der Dienstnehmer %1 fehlt in der Datenbank %2.")
                                      .arg(l.n)
                                      .arg(db.gemeldeterPfad()));
        w.stamm = StammdatenZeilen::AusDatensatz(q.q().record());
    }
    const StammdatenZeile& s = w.stamm;
    z.mStammdatenID = s.ID;
    z.mEinstellungenStamm = s.Einstellungen;
    z.mVermerk = s.Vermerk;
    z.mGehaltStamm = s.Gehalt;
    z.mStundensatz = s.Stundensatz;
    z.mEintritt = s.Eintrittsdatum;
    z.mAustritt = s.Austrittsdatum;
    z.mLehrzeitendeDatum = s.Lehrzeitende;
    z.mLehrzeitdauerUndGruppe = s.LehrzeitdauerUndGruppe;
    z.mUZAnspruch = s.UZAnspruch;
    z.mWRAnspruch = s.WRAnspruch;
    z.mBasisUeberstundenStamm = s.BasisUeberstunden;
    z.mSonstigeUeberstunden = s.SonstigeUeberstunden;
    z.mGewerkschaftStamm = s.Gewerkschaft;
    z.mBRUStamm = s.BRU;
    z.mPendlerfreibetragBis = s.PendlerfreibetragBis;
    z.mPendlerfreibetrag = s.Pendlerfreibetrag;
    z.mUZWRSonstiges = s.UZWRSonstiges;
    z.mStundenMonatlich = s.StundenMonatlich;
    z.mBasisSZStamm = s.BasisSZBerechnung;
    z.mKVLohn = s.KVLohn;
    z.mLKU = s.Landarbeiterkammerumlage ? -1 : 0;

    // 2: before July 2008 the commuter allowance of the earlier tariff.
    if (l.jahr < 2008 || (l.jahr == 2008 && z.mMonat < 7))
        z.mPendlerfreibetrag = basLohnsteuerAufrollung::PendlerpauschaleUmrechnen(z.mPendlerfreibetrag, z.mMonat);
    // 3, 4: address and note.
    z.mAnschrift = AnschriftZeile(s.PLZ, s.Ort, s.Strasse);
    w.InfoText = InfoText(s.Text, z.mMonat, l.jahr);
    // 5: partial retirement.
    if (l.jahr >= 2002) {
        z.mATZSZVorher = s.AltersteilzeitSZVorher;
        z.mATZSVVorher = s.AltersteilzeitSVVorher;
    }
    // 6: SV group 34 only from 2008.
    if (s.SVGruppe == 34 && l.jahr < 2008)
        return l.ablehnen(QStringLiteral("Die SV-Gruppe ") + gBeitragsgruppe[34]
                          + QStringLiteral("  kann erst ab dem Jahr 2008 abgerechnet werden."));
    // 7: the year entry of the annual data.
    gDNJahresueberschreitend = s.JahresueberschreitendeEintragungen;
    // The call below has no parameter for the text of the entries, so it has to be in
    // gDNJahresueberschreitend beforehand.
    bool austrittVorDezember = false;
    double kirche = 0, freibetrag = 0, lfd = 0, sz = 0;
    basStammdaten::JahresueberschreitendeEintragungenAuswerten(static_cast<int16_t>(l.jahr), static_cast<int16_t>(l.n),
                                                              austrittVorDezember, kirche, freibetrag, lfd, sz);
    // The four amounts of the year come back through the out-values (the evaluation keeps no
    // globals of them); the children, partner and e-card values through its globals.
    z.mFreibetragsbescheid = freibetrag;
    z.mKirchenbeitrag = kirche;
    z.mVorbezuegeLaufend = lfd;
    z.mVorbezugSZ = sz;
    z.mAnzahlKinder = gAnzahlKinder;
    // 8: children count from July 2004.
    if (l.jahr < 2004 || (l.jahr == 2004 && z.mMonat < 7)) {
        z.mAnzahlKinder = 0;
    } else if (gKindOhneVersNr) {
        // A provisional child entry brings a warning and no refusal; the load goes on with the
        // count unchanged.
        l.meldung(QStringLiteral("Bitte korrigieren Sie umgehend die provisorische Eintragung bezüglich "
                                 "Versicherungsnummer und den Namen des Kindes in den Dienstnehmerstammdaten / "
                                 "Register \"Steuern\"!"),
                  vb::vbExclamation);
    }
    // 9: voluntary severance of the year, e-card months.
    if (l.jahr >= 2005) {
        z.mVorbezuegeFreiwilligeAbfindungen = gVorbezuegeFreiwilligeAbfindungen;
        for (int m = 0; m <= 12; ++m) z.mEcardMonate[static_cast<std::size_t>(m)] = gEcardAnzahlMonat[static_cast<std::size_t>(m)];
    } else {
        z.mVorbezuegeFreiwilligeAbfindungen = s.VorbezuegeFreiwilligeAbfindungen;
    }
    // 10: the packed lists.
    w.DiverseFelder = s.Diverses.split(QLatin1Char('#'));
    // Lengthens a short list so that the fixed positions read later exist even when the stored
    // text has few parts or none.
    basLohn::ArrayErweitern(w.DiverseFelder, 10);
    w.LohnartenFelder = s.Lohnarten.split(QLatin1Char('#'));
    basLohn::ArrayErweitern(w.LohnartenFelder, 3);
    z.mKostenstellen = w.DiverseFelder[0];
    // 11: entry and exit day of the month.
    w.TagEintritt = TagEintritt(z.mEintritt, z.mMonat, l.jahr);
    w.TagAustritt = TagAustritt(z.mAustritt, z.mMonat, l.jahr);
    // 12: weeks of pay.
    z.mUZAnspruch = WochenKorrigieren(z.mUZAnspruch);
    z.mWRAnspruch = WochenKorrigieren(z.mWRAnspruch);
    return Ausgang::Geladen;
}

// ---- Phase 5: employment period and provision-fund days
Ausgang Beschaeftigung(Lauf& l)
{
    LohnlaufZustand& z = l.z;
    Ladewerte& w = l.w;
    // 1: provision-fund start of the current employment.
    if (l.jahr >= 2003) {
        const MVEintrag e = MVEintragFinden(w.DiverseFelder[2], l.beschaeftigungNummer);
        z.mMVBeginn = e.beginn;
        w.MVTagesbasis = e.tagesbasis;
    }
    // 3: the month's start and end.
    const QDate erster(l.jahr, z.mMonat, 1);
    w.MonatsBeginn = erster;
    w.MonatsEnde = QDate(l.jahr, z.mMonat, erster.daysInMonth());
    // An entry on 15 March makes MonatsBeginn 15 March, while erster stays on the 1st for the
    // period calculation below.
    if (w.TagEintritt > 0) w.MonatsBeginn = z.mEintritt;
    // 4: the periods of the current employment.
    basStammdaten::DNDatenEntpacken(static_cast<int16_t>(l.n));
    uint8_t nummer = static_cast<uint8_t>(l.beschaeftigungNummer);
    // Both dates stay invalid when the call sets none; the period then falls back to the whole
    // month.
    QDate ersterEintritt, letzterAustritt;
    basStammdaten::UnterbrechungenZerlegen(static_cast<int16_t>(l.n), gDNUnterbrechungen, nummer, ersterEintritt,
                                           letzterAustritt);
    // Cuts the employment to the month: 10 March to 20 April in a March run gives 10 to 31 March.
    w.PeriodeBeginn = ersterEintritt.isValid() && ersterEintritt > erster ? ersterEintritt : erster;
    w.PeriodeEnde = letzterAustritt.isValid() ? std::min(letzterAustritt, w.MonatsEnde) : w.MonatsEnde;
    // The employment lists count from 1, so the number of entries is also the index of the last
    // one.
    const int letzterCode = gBeschaeftigungenAnzahl > 0 ? gBeschaeftigungCode[gBeschaeftigungenAnzahl] : 0;
    // 5: an exit before the run month, unless the relationship continued.
    if (AustrittInVormonat(z.mAustritt, z.mMonat, l.jahr, letzterCode)) return l.ablehnen(MeldungVormonat);
    // 6: re-entry within the year.
    if (gWiedereintritt && z.mEintritt.isValid() && z.mEintritt.year() == l.jahr && z.mEintritt > QDate(l.jahr, 1, 2))
        z.mEintrittImJahr = 1;
    // 7: the end of the month, a continued relationship.
    w.AbrechnungsEnde = w.MonatsEnde;
    // Code 1 marks a relationship that continued, so the cut at the exit date made above is undone
    // and the period runs to the month's end.
    if (letzterCode == 1) {
        w.Unterbrechung = -1;
        w.PeriodeEnde = w.MonatsEnde;
    }
    // 8: provision-fund days and the days under the fixed base.
    MVTageEingabe e;
    e.jahr = l.jahr;
    e.monat = z.mMonat;
    e.beschaeftigungNummer = l.beschaeftigungNummer;
    for (int i = 1; i <= gBeschaeftigungenAnzahl; ++i)
        e.perioden.push_back({gBeschaeftigungNr[static_cast<std::size_t>(i)], gBeschaeftigungVon[static_cast<std::size_t>(i)],
                              gBeschaeftigungBis[static_cast<std::size_t>(i)]});
    e.mvBeginn = z.mMVBeginn;
    e.tagesbasis = w.MVTagesbasis;
    e.monatsBeginn = w.MonatsBeginn;
    e.abrechnungsEnde = w.AbrechnungsEnde;
    e.unterbrechung = w.Unterbrechung == -1;
    e.austritt = z.mAustritt;
    const MVTageErgebnis mv = MVTageBerechnen(e);
    z.mMVTage = mv.mvTage;
    w.MVBasisTage = mv.basisTage;
    // With no days under the fixed base, the base read from the master data stays as it is.
    if (mv.basisTage > 0) {
        w.MVTagesbasis = mv.tagesbasis;
        z.txtMitarbeitervorsorgebeitrag = mv.zusatzbasis;
    }
    z.mOhneSVTage = mv.ohneEntgelt;
    // 9: an entry in a later month.
    if (EintrittInSpaeteremMonat(z.mEintritt, w.MonatsBeginn, z.mMonat, l.jahr))
        return l.ablehnen(MeldungSpaeterEingetreten);
    // 10: standing benefits in kind and deductions, unless the month carries no pay.
    if (z.mOhneSVTage != -1) {
        // The values are collected in Ladewerte and not yet written to the month record. The first
        // two deductions get empty texts. With mOhneSVTage at -1 these lists keep their initial
        // values.
        const StammdatenZeile& s = w.stamm;
        w.SachbezugText = {s.TextSachbezug0, s.TextSachbezug1, s.TextSachbezug2};
        w.SachbezugBetrag = {s.BetragSachbezug0, s.BetragSachbezug1, s.BetragSachbezug2};
        w.SachbezugPflichten = {s.PflichtenSachbezug0, s.PflichtenSachbezug1, s.PflichtenSachbezug2};
        w.EinbehaltBetragDN = {s.EinbehaltBetrag0, s.EinbehaltBetrag1, s.EinbehaltBetrag2, s.EinbehaltBetrag3};
        w.EinbehaltBisDN = {s.EinbehaltBis0, s.EinbehaltBis1, s.EinbehaltBis2, s.EinbehaltBis3};
        w.EinbehaltTextDN = {QString(), QString(), s.EinbehaltText2, s.EinbehaltText3};
    }
    return Ausgang::Geladen;
}

// ---- Phases 6 and 7: payroll account of the year and earlier employments
void Lohnkonto(Lauf& l, Datenbank& db)
{
    LohnlaufZustand& z = l.z;
    Ladewerte& w = l.w;
    // Set after the provision-fund days, which were computed with the end of the month and take
    // the exit date separately.
    if (z.mAustritt.isValid()) w.AbrechnungsEnde = z.mAustritt;
    if (l.jahr >= 2003) {
        // The previous year is loaded into the same mLohnkonto that the run year fills afterwards,
        // so whatever is needed from it has to be copied out in this loop. Swapping the two loads
        // would leave last year's figures standing as the account of the run.
        basLohnkonten::LohnkontoLaden(z.mLohnkonto, l.jahr - 1, l.n, db);
        for (int i = 1; i <= 12; ++i) {
            const LohnkontoMonat& m = z.mLohnkonto[static_cast<std::size_t>(i)];
            LohnartBetraegeFuellen(m, z.mLohnartBetragVorjahr[static_cast<std::size_t>(i)],
                                   &w.SatzVorjahr[static_cast<std::size_t>(i)]);
            z.mVorjahrBasisSZ[static_cast<std::size_t>(i)] = m.BasisSZBerechnung;
            z.mVorjahrSVTage[static_cast<std::size_t>(i)] = m.SVTage;
            // The tax-free supplements are part of this total; the run year's total in
            // mUeberstundenMonat leaves them out.
            z.mUeberstundenVorjahr[static_cast<std::size_t>(i)] = m.UeberstundenPflichtig + m.UeberstundenFrei + m.SteuerfreieZuschlaege;
            z.mMehrarbeitVorjahr[static_cast<std::size_t>(i)] = m.MehrarbeitPflichtig + m.MehrarbeitFrei + m.MehrarbeitTZPflichtig;
            z.mGrundbezugVorjahr[static_cast<std::size_t>(i)] = m.Gehalt + m.StundenBetrag[0];
        }
    }
    basLohnkonten::LohnkontoLaden(z.mLohnkonto, l.jahr, l.n, db);
    // The month's row as loaded: its store asks before it replaces a later store of another station.
    z.mMonatsstand = AbrechnungSpeichern::MonatsstandLesen(db, z.mStammdatenID, l.jahr, z.mMonat, l.beschaeftigungNummer);
    // Keeps the text from its 51st character on; a shorter text gives an empty string.
    w.EinstellungenGespeichert = z.Monat().Einstellungen.mid(50);

    // From the second employment on, the year's rows with a lower employment number are added one
    // by one; a first employment has none and skips the query.
    if (l.beschaeftigungNummer > 1) {
        Abfrage q(db, kSQLFruehere);
        q.bind(l.n).bind(l.jahr).bind(l.beschaeftigungNummer).ausfuehren();
        while (q.naechste()) {
            FruehereBeschaeftigung r;
            r.monat = q.wert(0).toInt();
            r.lohnarten = q.wert(1).toString();
            r.fuerSechstel = q.wert(2).toDouble();
            r.bruttoSZ = q.wert(3).toDouble();
            r.freibetrag = q.wert(4).toDouble();
            r.abfertigung = q.wert(5).toDouble();
            r.freiwilligeAbfindung = q.wert(6).toDouble();
            r.urlaubsentschaedigung = q.wert(7).toDouble();
            r.szAnteilUrlaubsentschaedigung = q.wert(8).toDouble();
            r.szAuslandstaetigkeit = q.wert(9).toDouble();
            FruehereBeschaeftigungAddieren(z, r);
        }
    }

    // Phase 7.
    LohnkontoMonat& m = z.Monat();
    l.u.anzeige.LoeschenFreigeben(!m.Bearbeitungsart.isEmpty() || m.BruttoLfd != 0 || m.BruttoSZ != 0);
    // A fresh record holds 0 here and takes the kind from the employee index; a kind already
    // stored with the month is kept.
    if (m.Beschaeftigungsart == 0) m.Beschaeftigungsart = gDNBeschaeftigungsart[static_cast<std::size_t>(l.n)];
    for (int i = 1; i <= 12; ++i) {
        const LohnkontoMonat& mi = z.mLohnkonto[static_cast<std::size_t>(i)];
        const auto k = static_cast<std::size_t>(i);
        LohnartBetraegeFuellen(mi, z.mLohnartBetrag[k]);
        z.mUeberstundenMonat[k] = mi.UeberstundenPflichtig + mi.UeberstundenFrei;
        z.mMehrarbeitMonat[k] = mi.MehrarbeitPflichtig + mi.MehrarbeitFrei + mi.MehrarbeitTZPflichtig;
        // The salary goes first and the hours amount counts when it is 0: 2000 and 300 give 2000,
        // whereas the previous year's loop adds them to 2300.
        z.mGrundbezugMonat[k] = mi.Gehalt != 0 ? mi.Gehalt : mi.StundenBetrag[0];
    }
}

// ---- Phase 8: re-roll grid of the year
Ausgang Aufrollung(Lauf& l)
{
    const Aufrollungsstand s = AufrollungenAuswerten(l.z, l.w.Aufrollgitter);
    l.w.Aufrollgruende = s.gruende;
    l.w.AufrollgrundIrgendeiner = s.irgendeinGrund;
    l.w.AufrollungFolgemonat = s.folgemonat ? -1 : 0;
    l.u.anzeige.AufrollungZeigen(l.w.Aufrollgitter);
    if (s.folgemonat) {
        basLohn::MauszeigerSetzen(kNormal);
        l.meldung(QStringLiteral("Sie haben in einem Folgemonat Lohnsteuer aufgerollt, die Abrechnung davor kann daher "
                                 "nicht mehr wiederholt werden. Eine Kopie der Abrechnung können Sie über Register "
                                 "\"Druck\" anfertigen."),
                  vb::vbCritical);
        // Leaves without ablehnen, so mDNNummer still names the employee.
        return Ausgang::Abgebrochen;
    }
    return Ausgang::Geladen;
}

// The month record cleared for a new run, keeping that it was settled.
void NeuAbrechnen(Lauf& l)
{
    // MonatLeeren wipes the processing mark along with the rest, so it is put back from the copy
    // taken in BereitsAbgerechnet; that copy has to exist before this is called.
    MonatLeeren(l.z, l.z.mMonat);
    l.z.Monat().Bearbeitungsart = l.w.BearbeitungsartGespeichert;
    l.z.Monat().Beschaeftigungsart = gDNBeschaeftigungsart[static_cast<std::size_t>(l.n)];
}

// ---- Phases 9 and 10: the name field and the month already settled
Ausgang BereitsAbgerechnet(Lauf& l)
{
    LohnlaufZustand& z = l.z;
    Ladewerte& w = l.w;
    // mEreignisseAktiv is 0 while code fills the name field and 1 again afterwards, which marks
    // the change as not typed by the user.
    z.mEreignisseAktiv = 0;
    l.u.anzeige.ZunameSetzen(basStammdaten::DNNummerUndName(l.n));
    z.mEreignisseAktiv = 1;
    w.BearbeitungsartGespeichert = z.Monat().Bearbeitungsart;

    bool einlesen = false;
    if (w.Aufrollgruende.chkSchwankungen || w.Aufrollgruende.chkKircheGewerkschaft) {
        l.meldung(QStringLiteral("Sie haben in diesem Monat Lohnsteuer wegen Bezugsschwankungen aufgerollt. Wenn Sie nur "
                                 "eine Kopie brauchen, dann fertigen Sie diese über Register \"Drucken\" an, anderenfalls "
                                 "müssen Sie die Abrechnung neu durchführen."),
                  vb::vbCritical);
        // These two reasons leave no choice: the month is cleared without asking, and columns 2 to
        // 5 of the grid are emptied from January to the run month, so that its old entries no
        // longer show.
        NeuAbrechnen(l);
        for (int i = 1; i <= z.mMonat; ++i)
            for (int c = 2; c <= 5; ++c) w.Aufrollgitter.Zellen[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)].clear();
        l.u.anzeige.AufrollungZeigen(w.Aufrollgitter);
    } else if (w.BearbeitungsartGespeichert != QStringLiteral("3") && w.BearbeitungsartGespeichert > QStringLiteral("0")) {
        // An empty mark, "0" and "3" do not get here and run as a new settlement; "4" is read back
        // without a question, and others such as "1" bring the question. The comparison is one of
        // text, where an empty string sorts before "0".
        if (w.BearbeitungsartGespeichert == QStringLiteral("4")) {
            einlesen = true;
        } else {
            basLohn::MauszeigerSetzen(kNormal);
            // Yes clears the month for a new run, No reads the stored run back, and Cancel leaves
            // with the month record unchanged.
            const int antwort = l.meldung(FrageBereitsAbgerechnet(), vb::vbYesNoCancel);
            if (antwort == vb::vbYes)
                NeuAbrechnen(l);
            else if (antwort == vb::vbNo)
                einlesen = true;
            else
                return Ausgang::Abgebrochen;
        }
    }
    if (einlesen) {
        z.mAbrechnungEinlesen = 1;
        l.u.anzeige.NurSZFreigeben(false);
    }
    basLohn::MauszeigerSetzen(kSanduhr);
    if (z.mAbrechnungEinlesen == 1) z.mEintrittImJahr = 1;
    return Ausgang::Geladen;
}

// ---- Phase 11: run switches
void Schalter(Lauf& l)
{
    LohnlaufZustand& z = l.z;
    Ladewerte& w = l.w;
    LohnkontoMonat& m = z.Monat();
    const QString firma = Firmeneinstellungen(z.mBetrieb);
    z.mBundesland = Ziffer(firma, 3);
    const int art = m.Beschaeftigungsart;
    // Four employment kinds bring the chamber duty, except for firms in Bundesland 1 and 7. The
    // kind comes from the month record, so Lohnkonto must have filled it in before.
    if ((art == 4 || art == 7 || art == 24 || art == 26) && z.mBundesland != 1 && z.mBundesland != 7)
        z.mLandarbeiterkammerpflicht = 1;
    if (art == 12 || art == 13) l.u.anzeige.NurSZFreigeben(false);

    const bool eingelesen = z.mAbrechnungEinlesen == 1;
    // A run read back takes its cost centres and chamber levy from the stored record, a new run
    // from the master data, so later changes to the master data do not replace these values of a
    // stored run.
    if (eingelesen) {
        w.EinstellungenLauf = EinstellungenLauf(true, m.Einstellungen, z.mEinstellungenStamm);
        const QStringList diverse = m.DiverseDaten.split(QLatin1Char('#'));
        if (z.mMVBeginn.isValid() && l.jahr >= 2003) z.txtMitarbeitervorsorgebeitrag = basLohn::CentFormatieren(diverse.value(2));
        const QStringList stuecke = diverse.value(0).split(QLatin1Char('+'));
        QString kst;
        // From the seventh piece on, the pieces form pairs, and the limit of size - 2 makes sure
        // that each has its partner: six leading pieces followed by 100, 60, 200 and 40 give
        // "100+60*200+40*".
        for (int k = 6; k <= stuecke.size() - 2; k += 2) kst += stuecke[k] + QLatin1Char('+') + stuecke[k + 1] + QLatin1Char('*');
        z.mKostenstellen = kst;
        z.mLKU = m.Landarbeiterkammerumlage ? -1 : 0;
    } else {
        w.EinstellungenLauf = z.mEinstellungenStamm;
        // Without a processing mark the month was not settled, and the settings read from its
        // record are dropped.
        if (w.BearbeitungsartGespeichert.isEmpty()) w.EinstellungenGespeichert.clear();
        m.Krankenkasse = w.stamm.Krankenkasse;
        m.KrankenkasseKontonummer = w.stamm.KontonummerKrankenkasse;
        if (vb::Val(w.DiverseFelder[5]) != 0) {
            const double betrag = basLohn::CentInBetrag(w.DiverseFelder[5]);
            // The same amount is entered as pay type 303 and as deduction 5, so what is added on
            // one side is withheld on the other.
            m.ZusatzBetrag[3] = betrag;  // pay type 303
            m.EinbehaltText[5] = QStringLiteral("Zlg. § 3/15a");
            m.EinbehaltBetrag[5] = betrag;
        }
    }
    const Kostenstellen::Raster raster = Kostenstellen::Anzeigen(z.mKostenstellen, gKostenstellen, z.mKostenstellenProzent);
    l.u.anzeige.KostenstellenZeigen(raster);
    // The deduction text serves as the mark, so the lock applies both to a new run and to one read
    // back with that deduction.
    if (m.EinbehaltText[5] == QStringLiteral("Zlg. § 3/15a")) {
        l.u.anzeige.Par3Abs15Sperren();
        z.chkSVPar3Ziff15 = basLohn::SchalterAnStelle(w.DiverseFelder[7], 1) != 0;
    }

    SchalterEingabe e;
    e.einstellungenLauf = w.EinstellungenLauf;
    e.jahr = l.jahr;
    e.partnerVersNr = !gPartnerVersNr.isEmpty();
    e.anzahlKinder = gAnzahlKinder;
    w.Geburtstag60 = l.jahr >= 2004 ? Geburtstag60(w.stamm.Versicherungsnummer) : QDate();
    e.geburtstag60 = w.Geburtstag60;
    e.monatsBeginn = w.MonatsBeginn;
    e.zweiteGemeinde = !gGemeindeName[21].isEmpty();
    e.beschaeftigungsart = gDNBeschaeftigungsart[static_cast<std::size_t>(l.n)];
    SchalterSetzen(z, e, w.Bonusstufe, w.Einstellung71);
    // Read from the master settings and not from the run's, so a run read back shows the
    // employee's present choice.
    l.u.anzeige.MitteilenSetzen(basLohn::SchalterAnStelle(z.mEinstellungenStamm, 66) != 0,
                                basLohn::SchalterAnStelle(z.mEinstellungenStamm, 67) != 0);

    // When a run is read back and the year's grid gave a reason for a re-roll, the re-roll is
    // computed again. This follows SchalterSetzen because the calculation works on the state
    // filled there. Without dienste the reasons are shown and nothing is computed.
    if (eingelesen && w.AufrollgrundIrgendeiner) {
        z.mEreignisseAktiv = 0;
        l.u.anzeige.AufrollgruendeZeigen(w.Aufrollgruende);
        z.mEreignisseAktiv = 1;
        if (l.u.dienste) {
            basLohnsteuerAufrollung::LohnsteuerAufrollen(z, w.Aufrollgruende, w.Aufrollgitter, *l.u.dienste,
                                                         gDNBeschaeftigungsart[static_cast<std::size_t>(l.n)]);
            l.u.anzeige.AufrollungZeigen(w.Aufrollgitter);
        }
    }
}

// The order is binding: the employment phase needs the dates of the master row, the grid and the
// settled question need the loaded account, and the switches need the answer to that question. The
// continuation, if one is given, works on the same open connection, and its outcome becomes that
// of the load.
Ausgang Phasen(Lauf& l, Datenbank& db)
{
    FirmaUndGebuehren(l, db);
    if (Stammdaten(l, db) != Ausgang::Geladen) return Ausgang::Abgelehnt;
    if (Beschaeftigung(l) != Ausgang::Geladen) return Ausgang::Abgelehnt;
    Lohnkonto(l, db);
    if (Aufrollung(l) != Ausgang::Geladen) return Ausgang::Abgebrochen;
    if (BereitsAbgerechnet(l) != Ausgang::Geladen) return Ausgang::Abgebrochen;
    Schalter(l);
    if (l.u.fortsetzen) return l.u.fortsetzen(l.z, l.w, db);
    return Ausgang::Geladen;
}

} // namespace

QString FrageBereitsAbgerechnet()
{
    return QStringLiteral("Der Dienstnehmer wurde bereits abgerechnet! Wollen Sie ihn NEU ABRECHNEN (die vorhergehende")
           + QStringLiteral(" Abrechnung überschreiben, Stammdaten, erfaßte Zeiten etc. neu einlesen lassen), dann antworten Sie mit JA.")
           + QStringLiteral(" Antworten Sie mit NEIN, wird die bereits vorgenommene Abrechnung eingelesen (die Sie sodann allenfalls")
           + QStringLiteral(" korrigieren können)?");
}

// monat is used as an index unchecked, so it must be one the account holds. Assigning a new record
// returns the fields to their initial values, employment kind included, which is why NeuAbrechnen
// sets that again.
void MonatLeeren(LohnlaufZustand& z, int monat) { z.mLohnkonto[static_cast<std::size_t>(monat)] = LohnkontoMonat{}; }

Ergebnis Laden(LohnlaufZustand& z, Umgebung& u)
{
    Ergebnis e;
    // A number the employee index does not hold is no employee to load.
    if (z.mDNNummer < 1 || static_cast<std::size_t>(z.mDNNummer) >= gDNBeschaeftigungNummer.size()
        || static_cast<std::size_t>(z.mDNNummer) >= gDNBetrieb.size()) {
        z.mDNNummer = 0;
        e.ausgang = Ausgang::Abgelehnt;
        return e;
    }
    // Binds the phases to e.werte, so the working values collected so far are returned with a
    // refusal too.
    Lauf l{z, u, e.werte};
    l.n = z.mDNNummer;
    l.jahr = gAbrechnungsjahr;
    l.beschaeftigungNummer = gDNBeschaeftigungNummer[static_cast<std::size_t>(l.n)];
    try {
        Start(l);
        {
            Datenbank db(gVerbindungOrdnerDB);
            e.ausgang = Phasen(l, db);
        }  // the connection closes before the window takes over again
    } catch (const DatenbankFehler&) {
        // Nothing of the employee stays; the window returns to the no-employee state.
        z.mMonat = LaufwerteLeeren(z).mMonat;
        // What Start set and locked is put back here, because the rethrow skips the code after the
        // block. The run month is the one further value that survives the clearing on this path.
        z.mAbrechnungEinlesen = 0;
        z.mEreignisseAktiv = 1;
        z.mLadenLaeuft = 0;
        z.mZunameErsterFokus = 0;
        basLohn::MauszeigerSetzen(kNormal);
        u.anzeige.DNListeFreigeben(true);
        u.anzeige.DruckseiteFreigeben(true);
        u.anzeige.MonatsmenueFreigeben(true);
        u.anzeige.ZunameFreigeben(true);
        u.anzeige.ZunameSetzen(QString());
        u.anzeige.ZunameFokus();
        // The caller gets the error and has to report it; no message is shown here.
        throw;
    }
    // On success this function does not release the controls that Start locked; after a refusal it
    // releases the name field and leaves the rest to that field's handler.
    z.mLadenLaeuft = 0;
    basLohn::MauszeigerSetzen(kNormal);
    if (e.ausgang != Ausgang::Geladen) {
        // Refused or abandoned: the name field takes the focus, whose handler resets the window
        // for the next employee (mZunameErsterFokus is -1).
        u.anzeige.ZunameFreigeben(true);
        u.anzeige.ZunameFokus();
    }
    return e;
}

} // namespace DienstnehmerLaden
