// The look-ups of basKrankenkassen: SV group by age, apprentice and bonus groups, the folder's fund
// accounts, the worker/salaried filter and the reduction of the unemployment insurance.
#include "payroll/basKrankenkassen.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "platform/vb.h"

#include <QStringList>

namespace basKrankenkassen {

namespace {

// Most look-ups here work on passed-in data and the year's tables; those that take an employee
// number first fetch the stored group and packed text through the function held here. Both
// variants of the age rule end in nachAlter, which reads birth date and sex from the text, picks
// the age limit for the month and adds 100, 200 or 300 to the group. The fund look-ups share one
// parser for the list text. The year's values must be loaded before the age, apprentice and
// unemployment-insurance look-ups are asked, since these index the global tables.
DNAngabenQuelle& quelle()
{
    static DNAngabenQuelle q;
    return q;
}

// A date from year, month and day, carrying over as the BASIC runtime's DateSerial does.
QDate datum(int jahr, int monat, int tag) { return vb::DateSerial(jahr, monat, tag); }

// A birthday missing in the target year carries over: born 29 February 1948, the 57th birthday
// counts as 1 March 2005.
QDate geburtstag(const QDate& geburt, int alter)
{
    return datum(geburt.year() + alter, geburt.month(), geburt.day());
}

// Start of the higher variant for women by birth month k (0 = January 1948).
QDate startdatum(int k)
{
    // The first three months run without a gap from October to December 2004. They need their own
    // branch because the formula below would put them in 2005.
    if (k < 3)
        return QDate(2004, 10 + k, 1);
    // After each three birth months one calendar month is skipped: k = 3 to 5 give March to May
    // 2005, k = 6 gives 3 + 1 = 4 months after March, so July 2005.
    return QDate(2005, 3, 1).addMonths((k - 3) + (k - 3) / 3);
}

// Tells whether a woman born from January 1948 on has reached the start of the higher variant in
// the month beginning at p. Births past the table's end (March 1951 in the old variant, otherwise
// May 1953) find no row and give false, apart from the first day of the following month, which
// still matches the last row.
bool frauNachTabelle(const QDate& geburt, const QDate& p, bool alt)
{
    const int kEnde = alt ? 38 : 64;
    const QDate erster(1948, 1, 1);
    for (int k = 0; k <= kEnde; ++k) {
        const QDate von = erster.addMonths(k);
        const QDate bis = erster.addMonths(k + 1);
        // Both ends are inclusive, so someone born on the first of a month matches the row of the
        // month before as well as her own. The earlier start then decides, because one reached
        // start is enough.
        if (geburt < von || geburt > bis)
            continue;
        QDate start = startdatum(k);
        // Where the table skips a month, a birth on the first starts one month before the next
        // row: born 1 April 1948 matches k = 2 and starts in February 2005, born 2 April starts in
        // March 2005.
        if (geburt.day() == 1) {
            if (k == 0 && geburt == erster)
                start = QDate(2004, 9, 1);
            else if (k % 3 == 2)
                start = (alt && k == 35) ? QDate(2008, 9, 1) : startdatum(k + 1).addMonths(-1);
        }
        if (p >= start)
            return true;
    }
    return false;
}

struct Person {
    QDate geburt;
    bool frau = false;
};

// Birth date and sex from the general data of the packed master data; invalid birth date when the
// text does not hold them.
Person personAusDaten(const QString& daten)
{
    // value() yields an empty text for a missing field, so short data gives an invalid birth date
    // and not an index error.
    const QStringList felder = daten.section(QChar(0x00A7), 0, 0).split(QLatin1Char('#'));
    Person p;
    p.frau = felder.value(0).mid(52, 1) == QLatin1String("0");
    p.geburt = GeburtsdatumAusVersicherungsnummer(felder.value(5));
    return p;
}

// Shared by both variants; `alt` selects the older age limits and the shorter table for women, and
// the flags matter only there. Whatever cannot be judged by age returns the group unchanged.
int nachAlter(const DNAngaben& dn, int gruppe, int monat, int jahr, bool alt, int flag1, int flag2)
{
    // The year must be filled in before the test against 2003 below, which would otherwise take 0
    // for an early year.
    if (jahr == 0)
        jahr = gAbrechnungsjahr;
    if (gruppe == 0)
        return dn.svGruppe;
    if (IstLehrlingsgruppe(gruppe))
        return gruppe;
    if (dn.daten.size() <= 1 || jahr <= 2003)
        return gruppe;
    if (monat == 0)
        monat = gAbrechnungsmonat;
    const Person person = personAusDaten(dn.daten);
    const QDate& b = person.geburt;
    if (!b.isValid() || monat < 1 || monat > 12)
        return gruppe;
    // The lowest age limit is 56, so nobody who turns 55 or less in this year can reach it.
    if (b.year() >= jahr - 55)
        return gruppe;

    // Ages are judged on the first of the month: born 1 May 1948, the 60th birthday counts from
    // May 2008; born 2 May, from June 2008.
    const QDate p(jahr, monat, 1);
    int zuschlag = 0;
    if (geburtstag(b, 60) <= p) {
        zuschlag = 300;
    } else {
        QDate schwelle;
        if (alt) {
            if (jahr <= 2006)
                schwelle = (person.frau || flag1 > 0) ? geburtstag(b, 56) : geburtstag(b, 58);
            else if (jahr == 2007 && monat <= 2 && flag2 == -1)
                schwelle = person.frau ? geburtstag(b, 56) : geburtstag(b, 58);
            else
                schwelle = geburtstag(b, 56);
        } else if (jahr <= 2006) {
            schwelle = person.frau ? geburtstag(b, 56) : geburtstag(b, 58);
        } else if ((jahr == 2008 && monat >= 7) || (jahr == 2009 && monat <= 8)) {
            // Whoever was 56 by the cut-off keeps that limit while it rises to 57 for the others,
            // so a surcharge already granted is not lost. The next branch does the same for the
            // rise from 57 to 58.
            schwelle = Alter56AmStichtag2008(b) ? geburtstag(b, 56) : geburtstag(b, 57);
        } else if (jahr >= 2009) {
            schwelle = Alter57AmStichtag2009(b) ? geburtstag(b, 57) : geburtstag(b, 58);
        } else {
            schwelle = geburtstag(b, 56);
        }
        if (p < schwelle)
            return gruppe;
        zuschlag = 100;
        if (person.frau) {
            // Women born before 1948 lie outside the table and change at 56 and a half. The month
            // may exceed 12 and carries over: born 15 October 1947 gives 15 April 2004, so the
            // change shows from May 2004.
            const bool halbjahr = b < QDate(1948, 1, 1)
                                  && p >= datum(b.year() + 56, b.month() + 6, b.day());
            if (halbjahr || frauNachTabelle(b, p, alt))
                zuschlag = 200;
        }
        // The raised code must have an entry in the year's table, or the plain group stays. The
        // range test has to come before the table access.
        if (gruppe + zuschlag > 431 || gBeitragsgruppe[gruppe + zuschlag].isEmpty())
            zuschlag = 0;
    }
    return zuschlag > 0 ? gruppe + zuschlag : gruppe;
}

DNAngaben angabenDes(int dnNummer)
{
    // With no source set the result is empty data, for which nachAlter returns the group it was
    // given.
    if (quelle())
        return quelle()(dnNummer);
    return {};
}

struct Kassensatz {
    int betrieb;
    int kasse;
    QString konto;
    QString mv;
    QString kennzeichen;
};

// The records of the list; the piece after the last "#" is not a record.
QList<Kassensatz> kassensaetze(const QString& liste)
{
    QList<Kassensatz> saetze;
    QStringList teile = liste.split(QLatin1Char('#'));
    // Splitting always yields at least one piece, so an empty list is fine here and gives no
    // records.
    teile.removeLast();
    for (const QString& t : teile) {
        const QStringList f = t.split(QLatin1Char('*'));
        saetze.append({f.value(0).toInt(), f.value(1).toInt(), f.value(2), f.value(3), f.value(4)});
    }
    return saetze;
}

} // namespace

bool IstLehrlingsgruppe(int g)
{
    return (g >= 10 && g <= 23) || (g >= 41 && g <= 50) || (g >= 90 && g <= 97);
}

bool IstBonusgruppe(int g) { return (g >= 60 && g <= 69) || (g >= 80 && g <= 87); }

bool IstGeringfuegig(int art) { return art == 5 || art == 6 || art == 14 || art == 15; }

// Each group owns a pair of neighbouring codes for levels 1 and 2: group 1 gives 80 and 81, group
// 2 gives 82 and 83. Another level would land in a neighbour's pair. 0 means the group has no
// bonus variant; the results for levels 1 and 2 must stay within IstBonusgruppe, except the
// unchanged 27 and 39 before 2008.
int BonusSVGruppe(int stufe, int gruppe)
{
    switch (gruppe) {
    case 1: return stufe + 79;
    case 2: return stufe + 81;
    case 3: return stufe + 83;
    case 27: return gAbrechnungsjahr < 2008 ? 27 : stufe + 85;
    case 30: return stufe + 59;
    case 31: return stufe + 61;
    case 32: return stufe + 63;
    case 36: return stufe + 65;
    case 39: return gAbrechnungsjahr < 2008 ? 39 : stufe + 67;
    default: return 0;
    }
}

// Corrects the level passed in and leaves it alone where no rule applies, for instance before the
// year of the 50th birthday.
void BonusstufeErmitteln(int& stufe, const QString& versicherungsnummer, int monat, const QDate& eintritt)
{
    const int jahr = gAbrechnungsjahr;
    const int d = versicherungsnummer.mid(4, 2).toInt();
    const int m = versicherungsnummer.mid(6, 2).toInt();
    const int b = 1900 + versicherungsnummer.mid(8, 2).toInt();
    if (jahr == b + 50) {
        // The level counts from the month after the 50th birthday, or from the birthday month
        // itself for a birth on the first. Born 15 May 1952, May 2002 still gives 0 and June keeps
        // the level.
        if (monat < m || (monat == m && d != 1))
            stufe = 0;
    } else {
        if (jahr == b + 55 && (m < monat || (m == monat && d == 1)))
            stufe = 2;
        if (jahr > b + 55)
            stufe = 2;
    }
    // An entry from October 2000 on turns level 1 into 2. This runs last, so a level set to 0
    // above stays 0.
    if (stufe == 1 && eintritt.isValid()
        && (eintritt.year() > 2000 || (eintritt.year() == 2000 && eintritt.month() > 9)))
        stufe = 2;
}

bool Alter56AmStichtag2008(const QDate& geburt)
{
    return geburt.isValid() && geburtstag(geburt, 56) <= QDate(2008, 7, 1);
}

bool Alter57AmStichtag2009(const QDate& geburt)
{
    return geburt.isValid() && geburtstag(geburt, 57) <= QDate(2009, 9, 1);
}

QDate GeburtsdatumAusVersicherungsnummer(const QString& svnr)
{
    bool okT = false, okM = false, okJ = false;
    const int t = svnr.mid(4, 2).toInt(&okT);
    const int m = svnr.mid(6, 2).toInt(&okM);
    const int j = svnr.mid(8, 2).toInt(&okJ);
    if (!okT || !okM || !okJ)
        return {};
    return datum(1900 + j, m, t);
}

// Setting an empty function removes the source again.
void DNAngabenQuelleSetzen(DNAngabenQuelle q) { quelle() = std::move(q); }

int SVGruppeNachAlter(const DNAngaben& dn, int gruppe, int monat, int jahr)
{
    return nachAlter(dn, gruppe, monat, jahr, false, 0, 0);
}

int SVGruppeNachAlterAlt(const DNAngaben& dn, int gruppe, int monat, int jahr, int flag1, int flag2)
{
    return nachAlter(dn, gruppe, monat, jahr, true, flag1, flag2);
}

int SVGruppeNachAlter(int dnNummer, int gruppe, int monat, int jahr)
{
    return nachAlter(angabenDes(dnNummer), gruppe, monat, jahr, false, 0, 0);
}

// The last, unnamed parameter has no effect.
int SVGruppeNachAlterAlt(int dnNummer, int gruppe, int monat, int jahr, int flag1, int flag2, int)
{
    return nachAlter(angabenDes(dnNummer), gruppe, monat, jahr, true, flag1, flag2);
}

int Lehrlingsgruppe(const QDate& ende, const QString& dauerUndGruppe, int monat, int jahr)
{
    if (!ende.isValid() || dauerUndGruppe.isEmpty())
        return 0;
    const int laenge = dauerUndGruppe.left(1).toInt();
    const int art = dauerUndGruppe.right(1).toInt();
    if (laenge < 1 || laenge > 5)
        return 0;
    QString plan;
    switch (art) {
    case 1: plan = gLehrlingsgruppenA[0][laenge]; break;
    case 2: plan = gLehrlingsgruppenA[1][laenge]; break;
    case 3: plan = gLehrlingsgruppenB[0][laenge]; break;
    case 4: plan = gLehrlingsgruppenC[0][laenge]; break;
    case 5: plan = gLehrlingsgruppenC[1][laenge]; break;
    default: return 0;
    }
    // The month asked about, not the start of the apprenticeship, selects the half of the plan:
    // before the "#" up to September 2002, after it from October 2002.
    const bool frueh = jahr < 2002 || (jahr == 2002 && monat <= 9);
    const QStringList segmente = plan.section(QLatin1Char('#'), frueh ? 0 : 1, frueh ? 0 : 1)
                                     .split(QLatin1Char('+'), Qt::SkipEmptyParts)
                                     .mid(0, 5);
    const bool endeMonatsletzter = ende.day() == ende.daysInMonth();

    struct Abschnitt { QDate beginn, ende; int gruppe; };
    QList<Abschnitt> abschnitte;
    int summe = 0;
    QDate vorherBeginn;
    // Segments read "months*group" and run backwards from the end date. With an end on 31 August
    // 2005, "12*a+24*b" gives group a from 1 September 2004 and group b from 1 September 2002 to
    // 31 August 2004.
    for (const QString& s : segmente) {
        const int monate = s.section(QLatin1Char('*'), 0, 0).toInt();
        const int gruppe = s.section(QLatin1Char('*'), 1, 1).toInt();
        if (monate <= 0)
            continue;
        const QDate abschnittEnde = abschnitte.isEmpty() ? ende : vorherBeginn.addDays(-1);
        summe += monate;
        // Counted from the end date with the running sum, not from the previous start, so that
        // shortened months do not add up to a shift.
        QDate beginn = ende.addMonths(-summe).addDays(1);
        // An end on a month's last day must give starts on the first: 30 June less 3 months is 30
        // March, plus one day 31 March, and this extra day makes it 1 April.
        if (endeMonatsletzter && beginn.day() != 1) {
            beginn = beginn.addDays(1);
            // From the end of February back to August more days are missing: 28 February less 6
            // months reaches 30 August by now and needs two more to become 1 September.
            if (ende.month() == 2 && beginn.month() == 8) {
                if (ende.day() == 28)
                    beginn = beginn.addDays(2);
                else if (ende.day() == 29)
                    beginn = beginn.addDays(1);
            }
        }
        abschnitte.append({beginn, abschnittEnde, gruppe});
        vorherBeginn = beginn;
    }

    int ergebnis = 0;
    for (const auto& a : abschnitte) {
        if (jahr < a.beginn.year() || jahr > a.ende.year())
            continue;
        if (a.beginn.year() == jahr) {
            // A month in which two stretches meet belongs to the later one. It stands first in the
            // list, so returning at once keeps the earlier stretch from replacing it.
            if (monat >= a.beginn.month())
                return a.gruppe;
            continue;
        }
        if (a.ende.year() == jahr) {
            if (monat <= a.ende.month())
                ergebnis = a.gruppe;
        } else {
            ergebnis = a.gruppe;
        }
    }
    return ergebnis;
}

void LehrlingsgruppeErmitteln(const QDate& ende, const QString& dauerUndGruppe, int monat, int jahr,
                              int& aktuelleSVGruppe)
{
    const int g = Lehrlingsgruppe(ende, dauerUndGruppe, monat, jahr);
    if (g != 0)
        aktuelleSVGruppe = g;
}

int BetriebZuBeitragskonto(const QString& konto, int kasse, const QString& liste)
{
    int betrieb = 0;
    // If several firms share the account, the lowest firm number wins whatever the order of the
    // list; 0 means no match.
    for (const auto& s : kassensaetze(liste))
        if (s.kasse == kasse && s.konto == konto && (betrieb == 0 || s.betrieb < betrieb))
            betrieb = s.betrieb;
    return betrieb;
}

KassenDesBetriebs KrankenkassenDesBetriebs(int betrieb, const QString& liste)
{
    KassenDesBetriebs k;
    int n = 0;
    for (const auto& s : kassensaetze(liste)) {
        if (n >= 50)
            break;
        if (betrieb != 0) {
            if (s.betrieb != betrieb)
                continue;
        } else {
            // Firm 0 collects the funds of all firms, each pair of fund and account once. The
            // first record supplies the MV code and the mark.
            bool schonDa = false;
            for (int i = 1; i <= n && !schonDa; ++i)
                schonDa = k.Kassen[i] == s.kasse && k.Konten[i] == s.konto;
            if (schonDa)
                continue;
        }
        ++n;
        k.Kassen[n] = s.kasse;
        k.Konten[n] = s.konto;
        k.MVLeitzahlen[n] = s.mv;
        k.Kennzeichen[n] = s.kennzeichen;
    }
    return k;
}

bool IstVorschreibebetrieb(int kasse, const QString& konto, const QString& liste)
{
    // Unused slots hold fund 0 and an empty account, so such a query must not reach the
    // comparison.
    if (kasse == 0 || konto.isEmpty())
        return false;
    const KassenDesBetriebs k = KrankenkassenDesBetriebs(0, liste);
    for (int i = 1; i <= 50; ++i)
        if (k.Kassen[i] == kasse && k.Konten[i] == konto)
            return k.Kennzeichen[i] == QLatin1String("J");
    // An account not found among the collected entries counts as prescribed; only a found one
    // without "J" does not.
    return true;
}

// The text begins with "And", so the statement must already contain a condition. Group 2 is
// divided by the four employment kinds that IstGeringfuegig accepts: 6 and 15 go to the workers, 5
// and 14 to the salaried.
void DNGruppeFilterAnfuegen(int art, QString& sql)
{
    if (art == 1)
        sql += QStringLiteral(" And (DNGruppe = 1 or (DNGruppe = 2 and Beschäftigungsart = 6)or "
                              "(DNGruppe = 2 and Beschäftigungsart = 15))");
    else if (art == 2)
        sql += QStringLiteral(" And (DNGruppe = 100 or DNGruppe = 101 or (DNGruppe = 2 and "
                              "Beschäftigungsart = 5) or (DNGruppe = 2 and Beschäftigungsart = 14))");
}

double ALVMinderung(int index, double bemessung, double einkommen, int& band, int svGruppe)
{
    // Apprentice and bonus groups are their own code index, so the passed index is replaced before
    // it is checked.
    if (IstLehrlingsgruppe(svGruppe) || IstBonusgruppe(svGruppe))
        index = svGruppe;
    if (index < 0 || index > 431 || !gBeitragsgruppeMitAV[index])
        return 0;
    // a year without bands (before 2008) reduces nothing, not even a zero income
    if (gALVMinderungGrenze3 <= 0)
        return 0;
    // the income is a sum of pays: compared in whole cents, an income exactly at a band's limit
    // stays in that band; one far above the highest band (or below nothing) needs no cents, and a
    // huge one would not fit them
    if (einkommen > gALVMinderungGrenze3 + 1.0)
        return 0;
    const int64_t cent = einkommen < 0 ? -1 : basSubAllg::BetragInCent(einkommen);
    // The limits must rise from 1 to 3, as the first match decides. With a first limit of 1000.00,
    // an income of 1000.00 is in band 1 and 1000.01 is beyond it; a base of 1000 in band 1 returns
    // 30.
    if (cent <= basSubAllg::BetragInCent(gALVMinderungGrenze1)) {
        band = 1;
        return bemessung * 3 / 100;
    }
    if (cent <= basSubAllg::BetragInCent(gALVMinderungGrenze2)) {
        band = 2;
        return bemessung * 2 / 100;
    }
    if (cent <= basSubAllg::BetragInCent(gALVMinderungGrenze3)) {
        band = 3;
        return bemessung / 100;
    }
    return 0;
}

// These percentages must match the factors in ALVMinderung.
double ALVMinderungProzent(int band)
{
    switch (band) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    default: return 0;
    }
}

} // namespace basKrankenkassen
