/*
 * Works out what an employee's payroll month starts from: provision-fund days, master-data texts
 * and dates, carried-over amounts of the year and the switches of the run. Packed text fields are
 * cut at their separators, and Feld reads the pieces so that a short entry gives empty text. Most
 * functions depend on their arguments alone; FruehereBeschaeftigungAddieren, AufrollungenAuswerten
 * and SchalterSetzen write into the caller's LohnlaufZustand. These three also read values from
 * it, such as mMonat, mLohnkonto, mRegeln or the firm's switches, so those must be filled before
 * the call. EinstellungenLauf builds a settings string in the layout that SchalterSetzen reads by
 * position.
 */
#include "payroll/DienstnehmerLadenRegeln.h"

#include "accounts/LohnkontoMonat.h"
#include "accounts/basLohnkonten.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "payroll/LohnlaufZustand.h"
#include "platform/vb.h"

#include <algorithm>

namespace DienstnehmerLadenRegeln {

namespace {

// The days from `von` to `bis`, both counted; 0 when `bis` lies before `von`.
int TageBeide(const QDate& von, const QDate& bis)
{
    if (!von.isValid() || !bis.isValid() || bis < von) return 0;
    return static_cast<int>(von.daysTo(bis)) + 1;
}

QDate MonatsErster(int jahr, int monat) { return QDate(jahr, monat, 1); }
QDate MonatsLetzter(int jahr, int monat)
{
    const QDate d(jahr, monat, 1);
    return QDate(jahr, monat, d.daysInMonth());
}

// Only the upper end is checked, so `i` must not be negative. A piece missing at the end of an
// entry reads as empty text instead of an access past the list.
QString Feld(const QStringList& felder, int i) { return i < felder.size() ? felder[i] : QString(); }

} // namespace

// ---- Provision fund ---------------------------------------------------------------------------

std::vector<MVEintrag> MVEintraegeLesen(const QString& feld2)
{
    std::vector<MVEintrag> eintraege;
    if (!feld2.startsWith(QLatin1Char('M'))) return eintraege;
    const QString rest = feld2.mid(1);
    if (rest.size() <= 5) return eintraege;
    const QStringList stuecke = rest.split(QLatin1Char('*'));
    for (int i = 0; i + 1 < stuecke.size(); ++i) {  // the piece after the last "*" is no entry
        const QStringList f = stuecke[i].split(QLatin1Char('+'));
        MVEintrag e;
        e.beschaeftigungNummer = static_cast<int>(vb::Val(Feld(f, 0)));
        e.beginn = basSubAllg::ZahlAlsDatum(Feld(f, 1));
        e.tagesbasis = basLohn::CentInBetrag(Feld(f, 2));
        eintraege.push_back(e);
    }
    return eintraege;
}

MVEintrag MVEintragFinden(const QString& feld2, int beschaeftigungNummer)
{
    // The loop runs on after a match, which is what lets the last entry win. Without a match
    // `beginn` stays null, and MVTageBerechnen gives no days for a null start.
    MVEintrag gefunden;
    for (const MVEintrag& e : MVEintraegeLesen(feld2))
        if (e.beschaeftigungNummer == beschaeftigungNummer) gefunden = e;
    return gefunden;
}

// First finds the span covered by the fund in the month (mvVon to mvBis), then counts fund days
// and days under the fixed base, then applies the 30-day limits, and last prices the base days.
// The limits must come before the pricing, because zusatzbasis is built from the limited count.
MVTageErgebnis MVTageBerechnen(const MVTageEingabe& e)
{
    MVTageErgebnis r;
    r.tagesbasis = e.tagesbasis;
    if (!e.mvBeginn.isValid() || e.jahr < 2003) return r;
    const QDate erster = MonatsErster(e.jahr, e.monat);
    const QDate monatsEnde = MonatsLetzter(e.jahr, e.monat);
    const int monatstage = erster.daysInMonth();

    QDate mvVon, mvBis;
    bool gefunden = false;
    for (const MVPeriode& p : e.perioden) {
        if (p.nummer != e.beschaeftigungNummer) continue;
        // The first matching period sets the start and later ones replace only the end, so the
        // result depends on the order of `perioden`. A missing end means the period is still open
        // and runs to the month end.
        if (!gefunden) {
            mvVon = p.von;
            mvBis = (!p.bis.isValid() || p.bis > monatsEnde) ? monatsEnde : p.bis;
            gefunden = true;
        } else {
            mvBis = p.bis.isValid() ? p.bis : monatsEnde;
        }
    }
    // Without a period for this employment the whole month counts, from the 1st to the settlement
    // end.
    if (!gefunden) {
        mvBis = e.abrechnungsEnde;
        mvVon = erster;
    }
    if (!mvVon.isValid() || mvVon < erster) mvVon = erster;
    // A fund start inside the run month moves the start of the span to that day. A start after the
    // run month clears both dates, and the null mvVon then skips all counting below.
    if (e.mvBeginn > mvVon) {
        if (e.mvBeginn.year() == e.jahr && e.mvBeginn.month() <= e.monat) {
            mvVon = e.mvBeginn;
        } else if (e.mvBeginn.year() >= e.jahr) {
            mvVon = QDate();
            mvBis = QDate();
        }
    }

    int basisTage = 0;
    if (mvVon.isValid()) {
        r.mvTage = TageBeide(std::max(mvVon, e.monatsBeginn), mvBis);
        if (e.unterbrechung) {
            // The days under the fixed base begin the day after the exit, or at monatsBeginn when
            // no exit is recorded. With an exit on 10 April and a period ending that day, there
            // are 10 fund days, and 11 to 30 April give 20 base days.
            const QDate nachAustritt = e.austritt.isValid() ? e.austritt.addDays(1) : e.monatsBeginn;
            mvVon = std::max(nachAustritt, e.monatsBeginn);
            basisTage = TageBeide(mvVon, monatsEnde);
        }
        // Adds the days of the month before monatsBeginn. With a span from 1 April and
        // monatsBeginn on 11 April, that is 10 base days. In an interruption mvVon was just raised
        // to at least monatsBeginn, so only the second branch can apply there, and it asks for a
        // fund start before this month.
        if (mvVon < e.monatsBeginn)
            basisTage += static_cast<int>(mvVon.daysTo(e.monatsBeginn));
        else if (e.unterbrechung && e.mvBeginn < erster)
            basisTage += static_cast<int>(erster.daysTo(e.monatsBeginn));
    }

    // Limits: a short month worked through counts 30 days, no month more than 30, and the two
    // kinds of days together no more than 30 (a 31-day month gives up one base day).
    r.mvTage = std::min(r.mvTage, monatstage);
    // Must follow the cap at the month's length: 28 of 28 days in February become 30, while 27
    // stay 27.
    if (monatstage < 30 && r.mvTage >= monatstage) r.mvTage = 30;
    r.mvTage = std::min(r.mvTage, 30);
    basisTage = std::min(basisTage, 30);
    // Example for May with an exit on the 10th: 10 fund days and 21 base days make 31, so the base
    // days drop to 20.
    if (basisTage > 0 && r.mvTage + basisTage > 30) --basisTage;
    r.basisTage = basisTage;

    if (basisTage > 0) {
        // The default amount is filled in only when there are base days; otherwise the result
        // keeps the 0 it was given. 20 days at 14.53 make 290.60.
        if (r.tagesbasis == 0) r.tagesbasis = MVTagesbasisStandard;
        r.zusatzbasis = basLohn::BetragFormatieren(basisTage * r.tagesbasis);
        if (r.mvTage == 0) r.ohneEntgelt = -1;
    }
    return r;
}

// ---- Master data ------------------------------------------------------------------------------

QString InfoText(const QString& text, int monat, int jahr)
{
    // Month and year are padded with zeros to match the stored key, so April 2009 is searched as
    // "*04/2009". The first occurrence counts.
    const QString schluessel = QStringLiteral("*%1/%2").arg(monat, 2, 10, QLatin1Char('0')).arg(jahr, 4, 10, QLatin1Char('0'));
    const int pos = text.indexOf(schluessel);
    if (pos < 0) return {};
    QString notiz = text.mid(pos + schluessel.size()).trimmed();
    const int stern = notiz.indexOf(QLatin1Char('*'));
    // Cutting at the next key can leave blanks or line ends before it, so the end is trimmed once
    // more after the cut. A key directly followed by another key leaves an empty note, and the
    // heading is still returned.
    if (stern >= 0) notiz = notiz.left(stern);
    while (notiz.size() > 1 && notiz.back() < QLatin1Char('!')) notiz.chop(1);
    return QStringLiteral("Information aus Stammdaten:") + QChar(10) + notiz;
}

QString AnschriftZeile(const QString& plz, const QString& ort, const QString& strasse)
{
    QString a = plz + QLatin1Char(' ') + ort;
    if (!strasse.isEmpty()) a += QStringLiteral(", ") + strasse;
    return a.left(37);
}

QDate Geburtstag60(const QString& versicherungsnummer)
{
    if (versicherungsnummer.size() < 10) return {};
    const int tag = static_cast<int>(vb::Val(versicherungsnummer.mid(4, 2)));
    const int monat = static_cast<int>(vb::Val(versicherungsnummer.mid(6, 2)));
    // The century is fixed at 19, so the digits 150450 from the fifth character on mean 15 April
    // 1950 and give 15 April 2010.
    const int jahr = static_cast<int>(vb::Val(QStringLiteral("19") + versicherungsnummer.right(2)));
    return vb::DateSerial(jahr + 60, monat, tag);
}

// The entitlement is a single-precision column: a 4.33 that went through it is no longer the
// double 4.33, so the comparison is made in single precision.
double WochenKorrigieren(double wochen) { return float(wochen) == 4.33f ? 4.333 : wochen; }

int TagAustritt(const QDate& austritt, int monat, int jahr)
{
    return austritt.isValid() && austritt.month() == monat && austritt.year() == jahr ? austritt.day() : 0;
}

bool LehrzeitZaehlt(const QString& lehrzeitdauerUndGruppe, const QDate& lehrzeitende, int monat, int jahr)
{
    return vb::Val(lehrzeitdauerUndGruppe) > 0 && lehrzeitende.isValid()
           && (lehrzeitende.year() > jahr || (lehrzeitende.year() == jahr && lehrzeitende.month() >= monat));
}

int TagEintritt(const QDate& eintritt, int monat, int jahr)
{
    return eintritt.isValid() && eintritt.month() == monat && eintritt.year() == jahr ? eintritt.day() : 0;
}

bool AustrittInVormonat(const QDate& austritt, int monat, int jahr, int letzterCode)
{
    return austritt.isValid() && austritt < MonatsErster(jahr, monat) && letzterCode == 0;
}

bool EintrittInSpaeteremMonat(const QDate& eintritt, const QDate& monatsBeginn, int monat, int jahr)
{
    return eintritt.isValid() && eintritt > monatsBeginn
           && (eintritt.year() > jahr || (eintritt.year() == jahr && eintritt.month() > monat));
}

bool MitteilungAlleDN(const QString& mitteilung, int monat, int jahr, QString& text)
{
    // For "042009Text" the month is 4, the year 2009 and the message "Text". `text` is written
    // only when both match; otherwise the caller's value stays as it was.
    if (static_cast<int>(vb::Val(mitteilung.left(2))) != monat) return false;
    if (static_cast<int>(vb::Val(mitteilung.mid(2, 4))) != jahr) return false;
    text = mitteilung.mid(6);
    return true;
}

// ---- Earlier employments ----------------------------------------------------------------------

void FruehereBeschaeftigungAddieren(LohnlaufZustand& z, const FruehereBeschaeftigung& r)
{
    z.mSZBasis[0] += r.fuerSechstel;
    // The holiday compensation without its special-payment share. With 1200 in a row of month 6, a
    // sixth (200) goes to mUESechstelVorher and 1200 / 12 * 6 = 600 comes off the sixth base.
    const double d = r.urlaubsentschaedigung - r.szAnteilUrlaubsentschaedigung;
    if (d != 0) {
        z.mUESechstelVorher += basLohn::Runden(d / 6);
        z.mSZBasis[0] -= basLohn::Runden(d / 12 * r.monat);
    }
    z.mVorbezugSZ += r.bruttoSZ - r.abfertigung - r.freiwilligeAbfindung + r.szAuslandstaetigkeit;
    z.mFreibetragVorher += r.freibetrag;
    // Overtime hours count only from a row of the run month itself. The sum runs on over several
    // calls, so each row must be added exactly once.
    if (r.monat == z.mMonat && r.lohnarten.size() > 2) {
        for (const basLohnkonten::Lohnartzeile& l : basLohnkonten::LohnartenZerlegen(r.lohnarten, true))
            if (l.Nummer >= 200 && l.Nummer <= 202) z.mUeberstundenAndereBeschaeftigung += l.Menge;
        z.mUeberstundenAndereBeschaeftigung = basLohn::Runden(z.mUeberstundenAndereBeschaeftigung);
    }
}

// ---- Month records of the year ----------------------------------------------------------------

void LohnartBetraegeFuellen(const LohnkontoMonat& m, std::array<double, 74>& betraege, std::array<double, 60>* saetze)
{
    for (std::size_t k = 0; k < m.LohnartNummer.size(); ++k) {
        const int nr = m.LohnartNummer[k];
        // Keeps the index inside `saetze`, which has 60 places, and clear of places 70 to 73,
        // which hold the hour kinds. Amounts are assigned, not added: a number standing twice
        // keeps its last amount, and a number absent from the month leaves the caller's old value
        // in place.
        if (nr <= 0 || nr >= 60) continue;
        if (saetze) (*saetze)[nr] = m.LohnartSatz[k];
        betraege[nr] = m.LohnartBetrag[k];
    }
    betraege[73] = m.StundenBetrag[1];
    betraege[70] = m.StundenBetrag[2];
    betraege[71] = m.StundenBetrag[3];
    betraege[72] = m.StundenBetrag[4];
}

Aufrollungsstand AufrollungenAuswerten(LohnlaufZustand& z, basLohnsteuerAufrollung::Aufrollgitter& gitter)
{
    Aufrollungsstand s;
    gitter = {};
    for (int i = 1; i <= 12; ++i) {
        const LohnkontoMonat& m = z.mLohnkonto[i];
        z.mLohnsteuerBisher[i] = m.LohnsteuerLfd;
        double basisAenderung = 0, steuerAenderung = 0;
        if (m.Aufrollung.size() > 5) {
            const QStringList eintraege = m.Aufrollung.split(QLatin1Char('#'));
            for (int k = 0; k + 1 < eintraege.size(); ++k) {  // the text after the last "#" is no entry
                if (eintraege[k].size() <= 5) continue;
                const QStringList f = eintraege[k].split(QLatin1Char('+'));
                // The first piece of an entry is the month in which the re-roll was done. It
                // decides how the other pieces are read: as changes and values for another month,
                // as reasons for the run month.
                if (static_cast<int>(vb::Val(Feld(f, 0))) != z.mMonat) {
                    basisAenderung += basLohn::CentInBetrag(Feld(f, 1));
                    steuerAenderung += basLohn::CentInBetrag(Feld(f, 2));
                    // The changes above add up over several entries, but these three values are
                    // overwritten, so the last entry from another month wins.
                    z.mAufrollWerte[0][i] = basLohn::CentInBetrag(Feld(f, 3));
                    z.mAufrollWerte[1][i] = basLohn::CentInBetrag(Feld(f, 4));
                    z.mAufrollWerte[2][i] = vb::Val(Feld(f, 5));
                } else {
                    // Reasons are only ever switched on, so they collect over all entries and all
                    // twelve months.
                    auto& g = s.gruende;
                    if (vb::Val(Feld(f, 3)) != 0) g.chkPendlerfreibetrag = true;
                    if (vb::Val(Feld(f, 4)) != 0) g.chkFreibetragsbescheid = true;
                    if (!Feld(f, 5).isEmpty()) g.chkAlleinverdiener = true;
                    if (vb::Val(Feld(f, 6)) != 0) g.chkKircheGewerkschaft = true;
                    if (vb::Val(Feld(f, 7)) != 0) g.chkSchwankungen = true;
                    if (vb::Val(Feld(f, 8)) != 0 && z.mRegeln.AufrollungNeuberechnung2009)
                        g.chkLstNeuberechnungOhneStammdatenAenderungen = true;
                    s.irgendeinGrund = !g.keiner();
                }
            }
        }
        auto& zeile = gitter.Zellen[i];
        zeile[0] = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        if (i < z.mMonat) {
            // Takes the changes back out: a recorded base of 2000.00 with changes of 150.00 gives
            // 1850.00. From the run month on, mLohnsteuerBisher keeps the recorded tax and the
            // grid row shows only its month number.
            z.mBemessungLohnsteuerMonat[i] = m.BemessungLohnsteuerLfd - basisAenderung;
            z.mLohnsteuerBisher[i] -= steuerAenderung;
            zeile[1] = basLohn::BetragFormatierenDouble(z.mBemessungLohnsteuerMonat[i]);
            zeile[3] = basLohn::BetragFormatierenDouble(z.mLohnsteuerBisher[i]);
        }
        if (i > z.mMonat && m.LohnsteuerAufrollung != 0) s.folgemonat = true;
    }
    // The grid of a month up to 06/2008 has the twelve month rows only.
    if (z.mRegeln.AufrollungSummenzeile)
        gitter.Zellen[13][4] = QStringLiteral("Summe:");
    return s;
}

// ---- Settings of the run ----------------------------------------------------------------------

QString EinstellungenLauf(bool eingelesen, const QString& gespeichert, const QString& stamm)
{
    if (!eingelesen) return stamm;
    // The stored part is padded to exactly 50 characters so that the employee's part starts at
    // position 51. A stored string of 30 characters without padding would shift every later switch
    // by 20 places.
    return gespeichert.left(50).leftJustified(50, QLatin1Char(' ')) + stamm.mid(50, 40);
}

int ZifferAnStelle(const QString& einstellungen, int stelle)
{
    if (stelle < 1 || stelle > einstellungen.size()) return 0;
    const QChar c = einstellungen[stelle - 1];
    // The range test comes first because digitValue gives -1 for a character that is no digit.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.digitValue() : 0;
}

void SchalterSetzen(LohnlaufZustand& z, const SchalterEingabe& e, int& bonusstufe, int& einstellung71)
{
    const QString& s = e.einstellungenLauf;
    z.mKammerumlage = ZifferAnStelle(s, 1);
    z.mWohnbaufoerderung = ZifferAnStelle(s, 2);
    z.mIESG = ZifferAnStelle(s, 4);
    z.mSchlechtwetter = ZifferAnStelle(s, 5);
    z.mNachtschicht = ZifferAnStelle(s, 7);
    z.mSZ17Prozent = ZifferAnStelle(s, 8);
    bonusstufe = ZifferAnStelle(s, 10);
    z.mFallweise = ZifferAnStelle(s, 11);
    z.mExekution = ZifferAnStelle(s, 12);
    z.mUnterhaltspflichten = ZifferAnStelle(s, 13);
    z.mEinstellung20 = ZifferAnStelle(s, 20);
    if (e.jahr <= 2003) {
        z.mAlleinverdiener = ZifferAnStelle(s, 31);
    } else {
        z.mAlleinverdiener = (e.partnerVersNr || e.anzahlKinder > 0) ? 1 : 0;
        // A reference into the run state: the write below changes the employee's settings
        // themselves, while the string `s` being read stays unchanged. The padding makes sure that
        // index 30 exists.
        QString& st = z.mEinstellungenStamm;
        if (st.size() < 31) st = st.leftJustified(31, QLatin1Char(' '));
        st[30] = QLatin1Char(z.mAlleinverdiener ? '1' : '0');
    }
    z.mLohnsteuerAbziehen = ZifferAnStelle(s, 32);
    z.mLohnsteuerProzentsatz = ZifferAnStelle(s, 33);
    // Characters 16 to 19 hold the rate in hundredths, so "2500" gives 25. They are read only when
    // the switch at position 33 is 1.
    z.mLohnsteuerProzent = z.mLohnsteuerProzentsatz == 1 ? vb::Val(s.mid(15, 4)) / 100 : 0;
    z.mKommunalsteuerRechnen = ZifferAnStelle(s, 34);
    z.mDBRechnen = ZifferAnStelle(s, 35);
    z.mDZRechnen = ZifferAnStelle(s, 36);
    z.mUBahnPflichtig = ZifferAnStelle(s, 37);
    z.mZulagenFrei = ZifferAnStelle(s, 38);
    z.mLandarbeiterFreibetrag = ZifferAnStelle(s, 39);
    einstellung71 = ZifferAnStelle(s, 71);

    // Strictly before: a birthday on monatsBeginn itself still leaves both switches as they were
    // read.
    if (e.jahr >= 2004 && e.geburtstag60.isValid() && e.geburtstag60 < e.monatsBeginn) {
        z.mDBRechnen = 0;
        z.mDZRechnen = 0;
    }
    z.mKommunalsteuerBetrieb = z.mBetrieb;
    if (ZifferAnStelle(s, 40) > 0 && e.zweiteGemeinde) z.mKommunalsteuerBetrieb = 21;
    if (e.beschaeftigungsart == 21) z.mIESG = 0;
    // The firm's settings can only turn a switch off, never on. These lines must stay after the
    // reads from the string, which would otherwise set the switches again.
    if (z.mFirmaKommunalsteuer == 0) z.mKommunalsteuerRechnen = 0;
    if (z.mFirmaDB == 0) z.mDBRechnen = 0;
    if (z.mFirmaDZ == 0) z.mDZRechnen = 0;
}

} // namespace DienstnehmerLadenRegeln
