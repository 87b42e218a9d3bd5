/*
 * Classifies employment kinds, judges the entries of an employee record and words the question
 * asked when the social-insurance boxes contradict the kind. The field rules work on their
 * arguments alone and return a verdict or a corrected text, leaving it to the caller to act. The
 * searches by employee or firm number read global tables instead, where kind 0 marks a free
 * employee number and an empty postcode a missing firm, so these tables must be filled beforehand.
 * For the boxes, SVWidersprueche finds the indexes and SVWiderspruchFrage turns them into text;
 * both need the same SVKaestchen.
 */
#include "masterdata/StammdatenRegeln.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "platform/vb.h"


namespace StammdatenRegeln {

Beschaeftigtenklasse BeschaeftigungsartEinordnen(int art)
{
    switch (art) {
    case 1: case 4: case 17: case 20: case 21: return {1, false, false};
    case 2: case 3: case 7: case 19: case 24: case 26: return {2, false, false};
    case 5: case 6: case 10: case 11: case 12: case 13: case 14: case 15: return {3, false, false};
    // Kind 9 shares class 4 with these but keeps additional hours, so the flag cannot be derived
    // from the class.
    case 8: case 16: case 18: return {4, false, true};
    case 9: return {4, false, false};
    case 22: return {5, true, true};
    case 23: return {6, false, false};
    default: return {0, false, false};
    }
}

} // namespace StammdatenRegeln

// ---- Rules of the employee window's fields.

namespace StammdatenRegeln {

namespace {

// Accepts ASCII digits only, because ziffer subtracts '0' and other Unicode digits would give
// wrong values. An empty text passes, so the caller checks the length itself.
bool nurZiffern(const QString& s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Positions count from 1, as in the check-digit formula. The text must be long enough and hold
// digits only.
int ziffer(const QString& s, int position) { return s.at(position - 1).unicode() - '0'; }

} // namespace

bool PruefzifferRichtig(const QString& s)
{
    if (s.size() != 10 || !nurZiffern(s))
        return false;
    // Position 4 is left out of the sum, being the digit compared. Example: 1237010180 gives
    // 3+14+27+0+8+0+2+8+0 = 62, and 62 % 11 = 7, the fourth digit.
    const int summe = 3 * ziffer(s, 1) + 7 * ziffer(s, 2) + 9 * ziffer(s, 3) + 5 * ziffer(s, 5) + 8 * ziffer(s, 6)
                      + 4 * ziffer(s, 7) + 2 * ziffer(s, 8) + 1 * ziffer(s, 9) + 6 * ziffer(s, 10);
    return summe % 11 == ziffer(s, 4);
}

VersNrPruefung VersicherungsnummerPruefen(const QString& s, int abrechnungsjahr)
{
    if (s.isEmpty())
        return {VersNrBefund::Leer, s, false};
    if (s.size() != 10 && s.size() != 6)
        return {VersNrBefund::LaengeFalsch, s, false};
    const int geburtsjahr = 1900 + int(vb::Val(s.right(2)));
    if (abrechnungsjahr - geburtsjahr > 95)
        return {VersNrBefund::GeburtsjahrUngueltig, QString(), false};
    // Six digits are the birth date alone; "010180" becomes "0000010180".
    if (s.size() == 6)
        return {VersNrBefund::Richtig, QStringLiteral("0000") + s, true};
    // A number starting with "0000" skips the check digit, so a text filled up from six digits
    // passes when the field is checked again.
    if (vb::Val(s.left(4)) > 0 && !PruefzifferRichtig(s))
        return {VersNrBefund::PruefzifferFalsch, QString(), true};
    return {VersNrBefund::Richtig, s, true};
}

int DoppelteVersicherungsnummer(const QString& versicherungsnummer, int eigeneNummer)
{
    if (versicherungsnummer.isEmpty())
        return 0;
    // The general data lead the packed index text; field 5 is the insurance number.
    for (int n = 1; n <= 9989; ++n) {
        if (gDNBeschaeftigungsart[n] == 0 || n == eigeneNummer)
            continue;
        const QString& daten = gDNDaten[n];
        int anfang = 0;
        // Steps past five "#" so that anfang stands on field 5, counted from 0. With fewer
        // separators it ends at -1 and the record is skipped.
        for (int feld = 0; feld < 5 && anfang >= 0; ++feld) {
            anfang = daten.indexOf(u'#', anfang);
            if (anfang >= 0)
                ++anfang;
        }
        if (anfang < 0)
            continue;
        // Without a closing "#" the field runs to the end of the text.
        const int ende = daten.indexOf(u'#', anfang);
        if (QStringView(daten).mid(anfang, (ende < 0 ? daten.size() : ende) - anfang) == versicherungsnummer)
            return n;
    }
    return 0;
}

bool MVPflichtig(int art, int abrechnungsjahr)
{
    // Kinds 12 to 15 become liable from payroll year 2008. A kind not listed counts as liable.
    switch (art) {
    case 0: case 3: case 7: case 10: case 17: case 18: case 22: case 23: case 26:
        return false;
    case 12: case 13: case 14: case 15:
        return abrechnungsjahr > 2007;
    default:
        return true;
    }
}

bool EcardVorgabe(int art)
{
    switch (art) {
    case 5: case 6: case 14: case 15: case 21: case 22: case 23:
        return false;
    default:
        return true;
    }
}

int NiedrigstesEintrittsjahr(const QString& versicherungsnummer)
{
    // Example: a number ending in 80 gives 1900 + 13 + 80 = 1993.
    if (versicherungsnummer.size() == 10)
        return 1900 + 13 + int(vb::Val(versicherungsnummer.right(2)));
    return 1920;
}

bool EintrittsdatumZulaessig(const QDate& eintritt, const QString& versicherungsnummer, int abrechnungsjahr)
{
    if (!eintritt.isValid())
        return true;
    return eintritt.year() >= NiedrigstesEintrittsjahr(versicherungsnummer) && eintritt.year() <= abrechnungsjahr + 1;
}

bool AustrittsdatumZulaessig(const QDate& austritt, const QDate& eintritt, int abrechnungsjahr)
{
    // Derived from the message function, so verdict and message cannot disagree.
    return AustrittsdatumFehler(austritt, eintritt, abrechnungsjahr).isEmpty();
}

QString AustrittsdatumFehler(const QDate& austritt, const QDate& eintritt, int abrechnungsjahr)
{
    if (!austritt.isValid())
        return QString();
    // Leaving on the entry day itself passes.
    if (eintritt.isValid() && austritt < eintritt)
        return QStringLiteral("Das Austrittsdatum liegt vor dem Eintrittsdatum.");
    if (austritt.year() > abrechnungsjahr)
        return QStringLiteral("Das Austrittsdatum liegt nach dem Abrechnungsjahr %1.").arg(abrechnungsjahr);
    return QString();
}

bool EintrittNachVorigemAustritt(const QDate& eintritt, const QString& text)
{
    const int tag = int(vb::Val(text.left(2)));
    const int monat = int(vb::Val(text.mid(3, 2)));
    // Eight characters mean a two-digit year: "31.03.24" gives 2024.
    const int jahr = text.size() == 8 ? 2000 + int(vb::Val(text.right(2))) : int(vb::Val(text.right(4)));
    if (eintritt.year() != jahr)
        return eintritt.year() > jahr;
    if (eintritt.month() != monat)
        return eintritt.month() > monat;
    // An entry on the exit day itself is refused; the earliest accepted is the day after.
    return eintritt.day() > tag;
}

bool MVBeginnZulaessig(const QDate& beginn, const QDate& eintritt)
{
    // A null date sorts before every valid one in Qt and is refused here, whereas
    // MVBeginnJahrZulaessig lets it pass.
    if (beginn < QDate(2003, 1, 1))
        return false;
    // Days are compared only within the entry month. With entry on 15.03.2010, a start on
    // 10.03.2010 is refused but one in February 2010 passes.
    return !(eintritt.isValid() && beginn.year() == eintritt.year() && beginn.month() == eintritt.month()
             && beginn.day() < eintritt.day());
}

bool MVBeginnJahrZulaessig(const QDate& beginn, int abrechnungsjahr)
{
    return !beginn.isValid() || (beginn.year() >= 2003 && beginn.year() <= abrechnungsjahr + 1);
}

int16_t Austrittstag(const QString& unterbrechungen, int16_t eintritt)
{
    const QStringList elemente = vb::Split(unterbrechungen, QStringLiteral("#"));
    int16_t tag = 0;
    for (qsizetype i = 0; i + 1 < elemente.size(); ++i) {
        const QStringList felder = vb::Split(elemente[i], QStringLiteral("+"));
        if (felder.size() < 3)
            continue;
        // An exit of 0 is ignored, and the highest value wins whatever the order of the items.
        const double austritt = vb::Val(felder[2]);
        if (austritt > 0 && austritt > tag)
            tag = int16_t(austritt);
    }
    // Example: "1+100+200#2+300+0#" yields 200; with entry 300 the result is 0, since the employee
    // came back after that exit.
    return tag < eintritt ? int16_t(0) : tag;
}

std::vector<int16_t> AustrittstageErmitteln()
{
    std::vector<int16_t> tage(kDNAnzahl, 0);
    for (int n = 1; n <= 9899; ++n) {
        if (gDNBeschaeftigungsart[n] == 0)
            continue;
        // gDNUnterbrechungen is one global text, not a table by number, so each record must be
        // unpacked before it is read. Whatever employee was unpacked before the call is replaced.
        basStammdaten::DNDatenEntpacken(int16_t(n));
        tage[n] = Austrittstag(gDNUnterbrechungen, gDNEintritt[n]);
    }
    return tage;
}

bool EingabeKomplett(const QDate& eintritt, double gehalt, double stundensatz)
{
    return eintritt.isValid() && (gehalt != 0 || stundensatz != 0);
}

// The cast matters: 43.3f lies slightly below the double 43.3, so without it exactly 43.3 hours
// would count as above the limit.
bool UBahnPflichtig(double stundenMonatlich) { return float(stundenMonatlich) > 43.3f; }

int ErsteFreieDNNummer()
{
    for (int n = 1; n <= 9989; ++n)
        if (gDNBeschaeftigungsart[n] == 0)
            return n;
    return 0;
}

bool BetriebVorhanden(int betrieb)
{
    // The range test must come first, as it guards the index into gFirmaPLZ.
    return betrieb >= 1 && betrieb < int(gFirmaPLZ.size()) && !gFirmaPLZ[betrieb].isEmpty();
}

int StandardBetrieb(int betrieb)
{
    if (betrieb != 0)
        return betrieb;
    for (int b = 1; b <= 20; ++b)
        if (BetriebVorhanden(b))
            return b;
    // Returned even though firm 1 has no postcode either, so the result need not pass
    // BetriebVorhanden.
    return 1;
}

// ---- The employment kind's social-insurance boxes.

std::vector<int> SVWidersprueche(const QString& vorgaben, const SVKaestchen& jetzt, const std::optional<SVKaestchen>& gespeichert)
{
    std::vector<int> w;
    // Without a full row of presets nothing can be judged, so no contradiction is reported.
    if (vorgaben.size() < 6)
        return w;
    for (int i = 0; i < 6; ++i) {
        const bool soll = vorgaben.at(i) == u'1';
        if (jetzt.an[size_t(i)] == soll)
            continue;
        // The stored state excuses a box only under the same kind. Example: presets "110100" with
        // box 1 unticked give {1}, but nothing if it was stored unticked under this kind; after a
        // change of kind it is reported again.
        if (gespeichert && gespeichert->art == jetzt.art && gespeichert->an[size_t(i)] == jetzt.an[size_t(i)])
            continue;
        w.push_back(i);
    }
    return w;
}

namespace {
// "A", "A und B", "A, B und C", each in quotation marks.
QString aufzaehlen(const QStringList& namen)
{
    QStringList q;
    for (const QString& n : namen)
        q << u'"' + n + u'"';
    if (q.size() <= 1)
        return q.join(QString());
    // The last name is taken off before joining, so that "und" stands before it instead of a
    // comma.
    const QString letzter = q.takeLast();
    return q.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter;
}
} // namespace

QString SVWiderspruchFrage(int art, const QString& bezeichnung, const std::vector<int>& widersprueche, const SVKaestchen& jetzt,
                           const std::array<QString, 6>& beschriftungen, bool ecardFehlt)
{
    if (widersprueche.empty() && !ecardFehlt)
        return {};
    QStringList fehlt, zuviel;
    // Every index passed in already contradicts the kind, so a ticked box is one too many and an
    // unticked one is missing. The "&" of a caption marks its access key and is dropped from the
    // sentence.
    for (int i : widersprueche) {
        QString name = beschriftungen[size_t(i)];
        name.remove(u'&');
        (jetzt.an[size_t(i)] ? zuviel : fehlt) << name.trimmed();
    }
    QString t = QStringLiteral("Die Einstellungen im Rahmen \"Sozialversicherung\" passen nicht zur Beschäftigungsart %1 (%2):")
                    .arg(art)
                    .arg(bezeichnung.trimmed());
    if (!fehlt.isEmpty())
        t += QStringLiteral(" Die Beschäftigungsart sieht %1 vor, %2 beim Dienstnehmer nicht angekreuzt.")
                 .arg(aufzaehlen(fehlt), fehlt.size() == 1 ? QStringLiteral("das ist") : QStringLiteral("diese sind"));
    // One arg call fills all places at once, so a "%1" inside a caption would not be replaced in
    // turn.
    if (!zuviel.isEmpty())
        t += QStringLiteral(" %1 %2 angekreuzt, die Beschäftigungsart sieht %3 nicht vor.")
                 .arg(aufzaehlen(zuviel), zuviel.size() == 1 ? QStringLiteral("ist") : QStringLiteral("sind"),
                      zuviel.size() == 1 ? QStringLiteral("das") : QStringLiteral("sie"));
    if (ecardFehlt)
        t += QStringLiteral(" Die Beschäftigungsart sieht die Ecard-Gebühr im November vor (\"Monat für Ecard Abrechnung\" 11), "
                            "beim Dienstnehmer ist sie nicht vermerkt.");
    t += QStringLiteral(" Die Abrechnung rechnet die Beiträge nach den Kästchen. Wollen Sie den Dienstnehmer trotzdem so speichern?");
    return t;
}

} // namespace StammdatenRegeln
