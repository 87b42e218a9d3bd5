/*
 * Classifies a contribution code, works out the amounts of a correction line and files the line in
 * one of two grids. Einordnen looks the code up in the global rate tables, which must already hold
 * the values of the accounting year, and decides rate, open fields and target grid.
 * KorrekturBerechnen goes from base to payment amount, LaufendAusZahlbetrag the opposite way.
 * Eintragen then updates or adds the line, and Gesamtbetrag adds up both grids. Apart from
 * Einordnen and CodeGrund, which calls it, the functions work on their arguments alone.
 */
#include "socialinsurance/Beitragskorrektur.h"

#include "Grundlagen/basLohn.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"

#include <algorithm>

namespace Beitragskorrektur {

using namespace basKrankenkassen;

namespace {

// Compares exactly, including case, so the functions built on it expect the code in capitals;
// Einordnen and Eintragen convert it themselves.
bool eines(const QString& t, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (t == QLatin1String(c))
            return true;
    return false;
}

// Codes compare as numbers when both are numbers, else as texts.
bool vor(const QString& a, const QString& b)
{
    // As numbers 9 comes before 10, which as text would be the other way round. If just one of the
    // two is a number, both are compared as text.
    bool na = false, nb = false;
    const double x = a.toDouble(&na), y = b.toDouble(&nb);
    if (na && nb)
        return x < y;
    return a < b;
}

} // namespace

bool IstNebenbeitrag(const QString& t)
{
    return eines(t, {"KU", "LK", "WF", "SW", "IE", "NB"});
}

bool RechnetAusZahlbetrag(const QString& t)
{
    return eines(t, {"N15G", "N25G", "N15M", "N25M", "N15N", "N25N"});
}

bool IstRueckverrechnung(const QString& t)
{
    return RechnetAusZahlbetrag(t) || eines(t, {"N25A", "N25B", "N25C"});
}

Einordnung Einordnen(const QString& eingabe, int jahr)
{
    const QString t = eingabe.toUpper();
    Einordnung e;
    double r = 0;
    bool k = false;
    for (int i = 1; i <= 409; ++i) {
        // Before 2004 the entries 100 to 399 do not count, so a code found just there is unknown
        // for such a year.
        if (jahr < 2004 && i >= 100 && i <= 399)
            continue;
        // Passes over empty entries and the excluded index ranges. A code standing only there is
        // not found, though a branch below may still accept it.
        if (gBeitragsgruppe[size_t(i)].isEmpty() || (i >= 10 && i <= 23) || (i >= 41 && i <= 46) || i == 401 || i == 402)
            continue;
        if (gBeitragsgruppe[size_t(i)].toUpper() == t && !t.isEmpty()) {
            r = gBeitragssatz[size_t(i)];
            k = true;
            break;
        }
    }
    // The branches below add codes that need no table entry and replace the table's rate with
    // their own. `bekannt` keeps telling whether the table had the code, while `a` tells whether a
    // rate is shown.
    bool a = k;
    if (t == QLatin1String("N35")) {
        e.malusArbeiter = true;
        a = true;
    } else if (t == QLatin1String("N45")) {
        e.malusAngestellte = true;
        a = true;
    } else if (t == QLatin1String("N44")) {
        r = gProzentsatzN44, a = true;
    } else if (t == QLatin1String("N63")) {
        r = gProzentsatzN63, a = true;
    } else if (t == QLatin1String("N69")) {
        // Before 2004 this branch changes nothing, so N69 depends on the table search alone.
        if (jahr >= 2004)
            r = gProzentsatzN69, a = true;
    } else if (t == QLatin1String("KU")) {
        r = gKUSatz, a = true;
    } else if (t == QLatin1String("LK")) {
        r = gLKSatz, a = true;
    } else if (t == QLatin1String("WF")) {
        r = gWohnbaufoerderungSatz[2], a = true;
    } else if (t == QLatin1String("SW")) {
        r = gSchlechtwetterSatz[2], a = true;
    } else if (t == QLatin1String("IE")) {
        r = gIESGSatz, a = true;
    } else if (t == QLatin1String("NB")) {
        r = gNBSatz, a = true;
    } else if (t == QLatin1String("N64")) {
        // Index 431 lies behind the end of the search loop at 409 and is therefore read directly.
        r = gBeitragssatz[431], a = true;
    } else if (eines(t, {"N15G", "N25G"})) {
        // Rates are percentages: KorrekturBerechnen divides by 100, so 6 on a base of 500 gives
        // 30.
        r = 6, a = true;
    } else if (eines(t, {"N15M", "N25M", "N15N", "N25N", "N25A"})) {
        r = 3, a = true;
    } else if (t == QLatin1String("N25B")) {
        r = 2, a = true;
    } else if (t == QLatin1String("N25C")) {
        r = 1, a = true;
    }
    e.bekannt = k;
    e.satz = r;
    e.satzZeigen = a;
    bool offen = a;
    if (a)
        e.satzText = vb::CStr(basLohn::Runden(r));
    if (eines(t, {"N98", "SW", "IE", "NB"})) {
        e.laufendBeschriftung = QStringLiteral("lfd. Abr. + SZ");
    } else if (eines(t, {"N99", "N35", "N45", "N89", "N97"})) {
        // The payment amount is typed directly and the base fields stay shut. This does not depend
        // on `a`, so N99, for example, is accepted even when the table lacks it.
        offen = false;
        e.zahlbetragOffen = true;
    } else if (t == QLatin1String("A13")) {
        e.laufendBeschriftung = QStringLiteral("Diff.Schlechtw.");
    } else if (RechnetAusZahlbetrag(t)) {
        e.laufendBeschriftung = QStringLiteral("lfd. Abr. + SZ");
        offen = false;
        // The direction is reversed: the amount is entered and the base follows from it through
        // LaufendAusZahlbetrag.
        e.zahlbetragOffen = true;
        e.laufendAusZahlbetrag = true;
    }
    e.laufendOffen = offen;
    e.szOffen = offen;
    // Has to follow the assignment of szOffen above, which would otherwise open the field again.
    if (eines(t, {"N98", "L2R", "M2R", "A13"}))
        e.szOffen = false;
    // Comes after the caption branches on purpose of order: SW, IE and NB were given "lfd. Abr. +
    // SZ" there and end up with "Bemessung".
    if (IstNebenbeitrag(t)) {
        e.szOffen = false;
        e.laufendBeschriftung = QStringLiteral("Bemessung");
    }
    // A code that opens neither field keeps Ziel::Keins; CodeGrund tests the same two flags to
    // refuse it.
    if (e.laufendOffen || e.zahlbetragOffen)
        e.ziel = IstNebenbeitrag(t) ? Ziel::Neben : Ziel::Korrektur;
    e.summeGibtFreigabe = eines(t, {"L14U", "M24U", "N24U", "N14U"});
    return e;
}

QString CodeGrund(const QString& code, int jahr, int korrekturzeilen)
{
    if (code.isEmpty())
        return {};
    const Einordnung e = Einordnen(code.toUpper(), jahr);
    if (!e.laufendOffen && !e.zahlbetragOffen)
        return QString::fromUtf8(kUnzutreffend);
    // Counts the existing lines without looking at their codes, so at twelve a code already in the
    // list is refused too. An unknown code gets its own message first.
    if (korrekturzeilen >= kHoechstzeilen)
        return QString::fromUtf8(kMaximumErreicht);
    return {};
}

Rechnung KorrekturBerechnen(const QString& t, double lfd, double sz, double satz)
{
    Rechnung r;
    // These codes have their amount typed in; geaendert stays false so that the caller does not
    // overwrite it.
    if (RechnetAusZahlbetrag(t))
        return r;
    r.geaendert = true;
    r.summe = lfd + sz;
    // With 1000 current pay, 200 SZ and a rate of 3 the sum is 1200 and the amount 36. A negative
    // sum gives a negative amount, as a refund needs.
    r.zahlbetrag = r.summe != 0 ? basLohn::Runden(r.summe * satz / 100.0) : 0;
    if (eines(t, {"L14U", "M24U", "N24U", "N14U"})) {
        r.freigabeGesetzt = true;
        r.freigabe = r.summe != 0;
    }
    return r;
}

double LaufendAusZahlbetrag(double zahlbetrag, double satz)
{
    // The zero rate must be caught before the division. An amount of 30 at 6 percent leads back to
    // a base of 500.
    if (zahlbetrag == 0 || satz == 0)
        return 0;
    return basLohn::Runden(zahlbetrag / satz * 100.0);
}

bool RueckfrageNoetig(const QString& t, double lfd)
{
    return IstRueckverrechnung(t) && lfd > 0;
}

void Eintragen(Zeilen& z, const QString& eingabe, double l, double s, double u, double p, double betrag)
{
    const QString t = eingabe.toUpper();
    if (IstNebenbeitrag(t)) {
        bool gefunden = false;
        for (auto& n : z.neben)
            if (n.code == t) {
                // The side grid has one base column, filled from the sum `u`; `l` and `s` are not
                // used for these codes.
                n.bemessung = u, n.satz = p, n.betrag = betrag;
                gefunden = true;
            }
        if (!gefunden) {
            z.neben.push_back({t, u, p, betrag});
            std::stable_sort(z.neben.begin(), z.neben.end(), [](const auto& a, const auto& b) { return vor(a.code, b.code); });
        }
        return;
    }
    // For these codes the passed rate is dropped and the line keeps the amount as given.
    if (eines(t, {"N35", "N45", "N99"}))
        p = 0;
    // N98 keeps its sum and amount but no split into current pay and SZ.
    if (t == QLatin1String("N98"))
        l = 0, s = 0;
    bool gefunden = false;
    for (auto& g : z.korrektur)
        if (g.code.toUpper() == t) {
            g.lfd = l, g.sz = s, g.summe = u, g.satz = p, g.betrag = betrag;
            gefunden = true;
        }
    if (!gefunden) {
        // Stores the code as typed, which is why the search above converts the stored code to
        // capitals before comparing.
        z.korrektur.push_back({eingabe, l, s, u, p, betrag});
        std::stable_sort(z.korrektur.begin(), z.korrektur.end(), [](const auto& a, const auto& b) { return vor(a.code, b.code); });
    }
}

double Gesamtbetrag(const Zeilen& z)
{
    double s = 0;
    for (const auto& g : z.korrektur)
        s += g.betrag;
    for (const auto& n : z.neben)
        s += n.betrag;
    // Rounded once at the end, not at each addition.
    return basLohn::Runden(s);
}

QString VormerkenBeschriftung(const QString& kassenname, const QString& kontonummer, int laenge)
{
    return QStringLiteral("Meldung f. ") + kassenname.left(laenge) + QStringLiteral(" Geb.KrK. / Kto. ") + kontonummer
           + QStringLiteral(" vormerken.");
}

} // namespace Beitragskorrektur
