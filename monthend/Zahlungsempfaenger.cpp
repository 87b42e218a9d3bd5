/*
 * Builds the list of employees to be paid for a month and supplies the texts and checks around it.
 * Lesen selects employees from the master data, finds the month's entry in their `Diverses` text,
 * subtracts what is already paid, and both returns the rows with their total and records each
 * listed employee in the caller's OffeneBetraege. The remaining functions work on row texts and
 * marks handed to them: they format, add up, name refused or missing amounts and decide whether
 * the next step is released. A mark counts as yes when it begins with "J".
 */
#include "monthend/Zahlungsempfaenger.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/Zahlungsverlauf.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/Datum.h"
#include "platform/vb.h"

namespace Zahlungsempfaenger {

namespace {

// Employees from this number on are the folder's samples: never paid.
constexpr int kErsterMusterDN = 9900;

// The month's entry of section 1 of `diverses`, read only as far as needed: the lists go through
// every employee with all his entries.
std::optional<Zahlungsverlauf::Eintrag> monatsEintrag(const QString& diverses, int jahr, int monat)
{
    // Section 1 lies between the first and second "#". Each entry ends with "*" and starts with
    // year and month, each followed by "+". In "x#2010+3+a*2010+4+b*#y" the search for April 2010
    // passes the first entry and hands "2010+4+b" to EintragLesen.
    const qsizetype a = diverses.indexOf(u'#');
    if (a < 0)
        return std::nullopt;
    // Without a second "#" the section runs to the end of the text.
    qsizetype ende = diverses.indexOf(u'#', a + 1);
    if (ende < 0)
        ende = diverses.size();
    qsizetype pos = a + 1;
    while (pos < ende) {
        const qsizetype stern = diverses.indexOf(u'*', pos);
        if (stern < 0 || stern > ende)
            break;  // the rest is no complete entry
        const QStringView e = QStringView(diverses).mid(pos, stern - pos);
        const qsizetype p1 = e.indexOf(u'+');
        const qsizetype p2 = p1 < 0 ? -1 : e.indexOf(u'+', p1 + 1);
        if (p2 > 0) {
            bool ok1 = false, ok2 = false;
            int j = e.left(p1).toInt(&ok1);
            int m = e.mid(p1 + 1, p2 - p1 - 1).toInt(&ok2);
            // Val steps in only where toInt refuses the text, so ordinary entries are compared
            // without copying them into a new string.
            if (!ok1) j = int(vb::Val(e.left(p1).toString()));
            if (!ok2) m = int(vb::Val(e.mid(p1 + 1, p2 - p1 - 1).toString()));
            // The first matching entry wins; a later duplicate of the month is not seen.
            if (j == jahr && m == monat)
                return Zahlungsverlauf::EintragLesen(e.toString());
        }
        pos = stern + 1;
    }
    return std::nullopt;
}

// The day plays no part: 31 March is not before March, while December 2009 is before January 2010.
bool vorMonat(const QDate& d, int jahr, int monat)
{
    return d.year() < jahr || (d.year() == jahr && d.month() < monat);
}

} // namespace

Rahmen Rahmen::Aktuell()
{
    return {gAbrechnungsjahr, gAbrechnungsmonat, gBetrieb};
}

// Index 0 is `sz`, index 1 `laufend`, in the order Lesen stores them. An unknown employee or
// another index gives 0, which looks the same as nothing open; daten() tells the two apart.
double OffeneBetraege::operator()(int dn, int index) const
{
    const Empfaengerdaten* d = daten(dn);
    return d && (index == 0 || index == 1) ? d->offen[size_t(index)] : 0.0;
}

// Points into this object's own map, so the result must not be kept longer than the object; null
// when the employee was not recorded.
const Empfaengerdaten* OffeneBetraege::daten(int dn) const
{
    const auto it = m_daten.find(dn);
    return it == m_daten.end() ? nullptr : &it->second;
}

int32_t OffeneBetraege::blz(int dn) const
{
    const Empfaengerdaten* d = daten(dn);
    return d ? d->blz : 0;
}

QString OffeneBetraege::kontonummer(int dn) const
{
    const Empfaengerdaten* d = daten(dn);
    return d ? d->kontonummer : QString();
}

// Does not empty `offen` first, it only sets the employees it lists. `monat` selects the entry to
// pay, whereas exit date and advance are judged by the billing month in `r`.
Ergebnis Lesen(Datenbank& db, Liste liste, int monat, const Optionen& o, const Rahmen& r, OffeneBetraege& offen)
{
    QString sql = QStringLiteral("SELECT \"DNNummer\", \"Diverses\", \"BLZ\", \"Austrittsdatum\", \"Kontonummer\", "
                                 "\"EinbehaltBetrag0\", \"EinbehaltBis0\" FROM \"Stammdaten\" WHERE ");
    sql += liste == Liste::Ueberweisung ? QStringLiteral("\"BLZ\" > 0") : QStringLiteral("\"BLZ\" = 0");
    QVariantList werte;
    // Betrieb 0 means no restriction. The values must be appended in the order of their question
    // marks, this one before the employee limit.
    if (r.betrieb != 0) {
        sql += QStringLiteral(" AND \"Betrieb\" = ?");
        werte << r.betrieb;
    }
    // The two groups split the SVGruppe numbers without overlap: 0 and 30 to 79 here, 1 to 29 and
    // from 80 on below.
    if (o.gruppe == Gruppe::Angestellte)
        sql += QStringLiteral(" AND (\"SVGruppe\" = 0 OR (\"SVGruppe\" > 29 AND \"SVGruppe\" < 80))");
    else if (o.gruppe == Gruppe::Arbeiter)
        sql += QStringLiteral(" AND ((\"SVGruppe\" > 0 AND \"SVGruppe\" < 30) OR \"SVGruppe\" > 79)");
    sql += QStringLiteral(" AND \"DNNummer\" < ? ORDER BY \"DNNummer\"");
    werte << kErsterMusterDN;

    Ergebnis erg;
    Abfrage q(db, sql);
    q.bind(werte).ausfuehren();
    while (q.naechste()) {
        const double austritt = q.wert(3).toDouble();
        const QDate austrittsdatum = austritt > 0 ? vb::SerialAlsDatum(austritt) : QDate();
        // Someone who left in an earlier year is skipped even if the month's entry still has an
        // open amount.
        if (austrittsdatum.isValid() && austrittsdatum.year() < r.jahr)
            continue;
        const auto eintrag = monatsEintrag(basSubAllg::NullAlsLeer(q.wert(1)), r.jahr, monat);
        // A kind excluded by the options keeps 0 here, also for its paid part. With `nurSZ`, a
        // `laufend` already paid therefore does not remove the employee from the `alleDN` list
        // below.
        double sz = 0, szBezahlt = 0, laufend = 0, laufendBezahlt = 0;
        if (eintrag) {
            if (!o.nurSZ) {
                laufend = eintrag->laufend;
                laufendBezahlt = eintrag->laufendBezahlt;
            }
            if (!o.nurLaufend) {
                sz = eintrag->sz;
                szBezahlt = eintrag->szBezahlt;
            }
            // Normally only the rest is due: 1500 with 1000 paid leaves 500, while repeating takes
            // the full 1500 again. Rounding matters because the rest is compared with exactly 0
            // below.
            if (!o.wiederholen) {
                sz = basLohn::Runden(sz - szBezahlt);
                laufend = basLohn::Runden(laufend - laufendBezahlt);
            }
        }
        // This mode also lists employees with nothing open, but drops those who already received a
        // payment of the chosen kind.
        if (o.alleDN) {
            if (laufendBezahlt != 0 || szBezahlt != 0)
                continue;
            // With billing month April, an exit in March of that year drops the employee, an exit
            // in April does not.
            if (austrittsdatum.isValid() && austrittsdatum.year() == r.jahr && austrittsdatum.month() < r.abrechnungsmonat)
                continue;
        } else if ((sz == 0 && laufend == 0) || (o.nurSZ && sz == 0) || (o.nurLaufend && laufend == 0)) {
            continue;
        }

        const int dn = q.wert(0).toInt();
        Empfaengerdaten d;
        d.offen = {sz, laufend};
        d.bezahlt = {eintrag ? eintrag->szBezahlt : 0.0, eintrag ? eintrag->laufendBezahlt : 0.0};
        d.eintrag = eintrag.has_value();
        d.optionen = o;
        d.blz = int32_t(q.wert(2).toLongLong());
        d.kontonummer = basSubAllg::NullAlsLeer(q.wert(4));
        // Recorded before the advance is considered, so a row that pays only an advance still has
        // 0 as its open amounts.
        offen.setzen(dn, d);

        double betrag = sz + laufend;
        double akonto = q.wert(5).toDouble();
        const double bis = q.wert(6).toDouble();
        // The advance lapses once its end month is over: an end in March still counts for billing
        // month March, not for April. A value of 0 means no end.
        if (bis > 0 && vorMonat(vb::SerialAlsDatum(bis), r.jahr, r.abrechnungsmonat))
            akonto = 0;
        QString mark = QStringLiteral("J");
        // A row with nothing open starts as "N"; only an advance, if requested, gives it an amount
        // and turns it to "J".
        if (betrag == 0 && o.alleDN) {
            mark = QStringLiteral("N");
            if (o.akonto && akonto > 0) {
                betrag = basLohn::Runden(akonto);
                mark = QStringLiteral("J");
            }
        }
        erg.zeilen.push_back({dn, basStammdaten::DNNameMitTitel(dn, 50, true), basStammdaten::Anschrift(dn), betrag, mark});
        // An overpaid month leaves a negative rest that stays in the list but does not reduce the
        // total: 200 and -50 give 200.
        if (betrag > 0)
            erg.summe += betrag;
    }
    erg.summe = basLohn::Runden(erg.summe);
    return erg;
}

QString Zeilentext(const Empfaenger& e)
{
    return vb::Format(e.dn, QStringLiteral("0000")) + u'\t' + e.name + u'\t' + e.anschrift + u'\t'
           + basLohn::BetragMitTab(e.betrag) + u'\t' + e.mark;
}

// The two leading tabs put the word into the address column and the total under the amounts of
// Zeilentext.
QString Summenzeile(double summe)
{
    return QStringLiteral("\t\tSUMME\t") + basLohn::BetragMitTab(summe) + QString::fromLatin1(kSummenstil);
}

// Reads the amounts from their text. Unlike the total in Lesen, a marked negative amount is
// subtracted here.
double MarkierteSumme(const std::vector<Markierung>& zeilen)
{
    double s = 0;
    for (const Markierung& z : zeilen)
        if (z.mark.startsWith(u'J'))
            s += basLohn::ZahlAusText(z.betrag);
    return basLohn::Runden(s);
}

// An empty `grund` means the amount was accepted. The mark is ignored, so a refused amount in an
// unmarked row is reported too; an empty result means no objection.
QString VerweigerteBetraege(const std::vector<Pruefzeile>& zeilen)
{
    QStringList teile;
    for (const Pruefzeile& z : zeilen)
        if (!z.grund.isEmpty())
            teile << QStringLiteral("Der Zahlbetrag von '") + z.empfaenger + QStringLiteral("' nimmt \"") + z.betrag.trimmed()
                         + QStringLiteral("\" nicht an: ") + z.grund;
    if (teile.isEmpty())
        return {};
    return teile.join(u'\n')
           + QStringLiteral("\n\nBitte geben Sie den Betrag richtig ein. Bis dahin wird weder die Liste gedruckt noch eine "
                            "Datei oder ein Zahlschein erstellt.");
}

// Refused amounts are left to VerweigerteBetraege, so a row never appears in both messages.
QStringList OhneBetrag(const std::vector<Pruefzeile>& zeilen)
{
    QStringList namen;
    for (const Pruefzeile& z : zeilen)
        if (z.grund.isEmpty() && z.mark.startsWith(u'J') && basLohn::ZahlAusText(z.betrag) == 0)
            namen << z.empfaenger;
    return namen;
}

// Expects at least one name; an empty list would produce the plural question with nobody in it.
QString OhneBetragFrage(const QStringList& empfaenger)
{
    return (empfaenger.size() == 1 ? QStringLiteral("Für diesen Dienstnehmer ist kein Zahlbetrag eingetragen, er wird nicht überwiesen:\n")
                                   : QStringLiteral("Für diese Dienstnehmer ist kein Zahlbetrag eingetragen, sie werden nicht überwiesen:\n"))
           + empfaenger.join(u'\n') + QStringLiteral("\n\nSoll die Datei trotzdem erstellt werden?");
}

// One arg call fills every %2, so `gelesen` must come first and `feld` second.
QString AndererMonatText(int gelesen, int feld)
{
    return QStringLiteral("Die Liste wurde für den Monat %1 gelesen, das Feld 'Monat' nennt den Monat %2. Lesen Sie die Liste "
                          "mit \"Lesen\" für den Monat %2, oder geben Sie wieder den Monat %1 ein: vermerkt wird nur der "
                          "Monat, für den die Liste gelesen wurde.")
        .arg(gelesen)
        .arg(feld);
}

// Anything not beginning with "J", even an empty mark, becomes "Ja". Lesen writes single letters
// and this whole words, which is why the checks look at the first letter.
QString Umgeschaltet(const QString& mark)
{
    return mark.startsWith(u'J') ? QStringLiteral("Nein") : QStringLiteral("Ja");
}

bool NachLesenFreigeben(double summe, const Firmenbanken::Bank& b)
{
    if (!(summe > 0))
        return false;
    // A bank named exactly "Ü" passes without a look at its code or account; any other needs a
    // name, a code above 10000 and an account of at least 4 characters.
    return b.name == QStringLiteral("Ü") || (!b.name.isEmpty() && vb::Val(b.blz) > 10000 && b.kontonummer.size() >= 4);
}

bool DurchfuehrenFreigeben(double summe, const Firmenbanken::Bank& b, bool zahlschein, const QString& ausstellungsdatum,
                           const QString& abbuchungsdatum, int jahr)
{
    if (summe == 0)
        return false;
    // Payment slips need no usable bank connection.
    if (!zahlschein && !Firmenbanken::Verwendbar(b))
        return false;
    const auto jahrVon = [](const QString& t) {
        const QDate d = basLohn::DatumAusText(t);
        // An empty or unreadable date counts as 1899, so it fails the year comparisons below
        // without a check of its own.
        return d.isValid() ? d.year() : 1899;
    };
    if (jahrVon(ausstellungsdatum) < jahr)
        return false;
    const int abbuchung = jahrVon(abbuchungsdatum);
    // For 2010 a debit date in 2010 or 2011 is accepted, one in 2012 is not; the issue date has
    // only the lower limit.
    return abbuchung >= jahr && abbuchung <= jahr + 1;
}

} // namespace Zahlungsempfaenger
