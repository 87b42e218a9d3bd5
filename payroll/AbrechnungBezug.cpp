/*
 * Turns typed texts and the run state into display texts, lists of control settings and yes/no
 * answers for the payroll window. Typed amounts pass through `wert`, and the limits of the
 * deductions are compared in whole cents through `cent`. The functions touch no control
 * themselves: the caller has to apply the returned settings by control name. TageUebernehmen
 * writes into the run state and UeberstundenfelderFreigeben changes its two flags; the other
 * functions only return a result.
 */
#include "payroll/AbrechnungBezug.h"

#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basAbrechnungHilfen.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

#include <cmath>

namespace AbrechnungBezug {

namespace {

double wert(const QString& text) { return basLohn::ZahlAusText(text); }
// Rounding to whole cents keeps binary fractions out of comparisons: 0.29 * 100 is slightly below
// 29 as a double and becomes 29.
long long cent(double betrag) { return std::llround(betrag * 100); }
} // namespace

QString Summentext(double betrag, const Lohnlaufregeln& regeln)
{
    const QString b = basLohn::BetragFormatieren(betrag);
    return regeln.SummeLeerzeichenVorne ? u' ' + b : b + u' ';
}

// ---- Hour lines

Stundenzeile StundenzeileBerechnen(const QString& anzahl, const QString& satz, const Lohnlaufregeln& regeln)
{
    Stundenzeile z;
    const double a = wert(anzahl);
    const double b = wert(satz);
    // Set before the early return, so that a count of 8 with no rate yet already lets Tab reach
    // the rate.
    z.satzInTabfolge = a != 0;
    if (a == 0 || b == 0)
        return z;
    // The small addition lifts a product that binary arithmetic left a hair below a rounding step.
    const double p = basLohn::Runden(a * b + 0.00005);
    // The limit holds for negative products too. 1000 hours at 100 give 100000, so the sum stays
    // empty and the rate is to be cleared.
    if (std::abs(p) > HoechsteStundensumme) {
        z.satzLeeren = true;
        return z;
    }
    z.summe = Summentext(p, regeln);
    return z;
}

Schlechtwetterdifferenz SchlechtwetterDifferenz(const QString& satzSchlechtwetter, const QString& stundenSchlechtwetter,
                                                const Lohnlaufregeln& regeln)
{
    // A rate of 15 gives 10, and 8 hours then give 80. The rate is rounded first, so the sum is
    // built on the rounded rate.
    double d = basLohn::Runden(wert(satzSchlechtwetter) / 60 * 40);
    Schlechtwetterdifferenz s;
    s.satz = basLohn::BetragFormatieren(d);
    s.summe = Summentext(d * wert(stundenSchlechtwetter), regeln);
    return s;
}

QString MonatsbezugAusStunden(const QString& stundenlohn, const QString& anzahlStunden)
{
    double g = basSubAllg::KaufmaennischRunden(wert(stundenlohn) * wert(anzahlStunden));
    return basLohn::BetragFormatieren(g);
}

// ---- Which fields an employee gets

Einstellungen StundenfelderFreigeben(bool aus, int svGruppeArt, int beschaeftigungsart)
{
    // Kinds 1 to 99 count as workers here, so kind 2 gets the hour lines as well; 0 and 100 do
    // not.
    const bool arbeiter = !aus && svGruppeArt > 0 && svGruppeArt < 100;
    const bool schlechtwetter = arbeiter && beschaeftigungsart == 3;
    Einstellungen e;
    // The names hold umlauts, as in "txtArztBehörden", and must be read as UTF-8 to match the
    // controls.
    auto setze = [&e](const char* name, Eigenschaft art, bool an) {
        e.push_back({QString::fromUtf8(name), art, an});
    };
    const char* zeilen[][3] = {
        {"txtNormalstunden", "lblNormalstunden", "txtBetragNormalstunden"},
        {"txtUrlaubsentgelt", "lblUrlaubsentgelt", "txtBetragUrlaubsentgelt"},
        {"txtKrankheit", "lblKrankheit", "txtBetragKrankheit"},
        {"txtUnfall", "lblUnfall", "txtBetragUnfall"},
        {"txtArztBehörden", "lblArztBehörden", "txtBetragArztBehörden"},
        {"txtZeitausgleichVerrechnen", "lblZeitausgleichVerrechnen", "txtBetragZeitausgleichVerrechnen"},
        {"txtTeilentgelt50Pflichtig", "lblTeilentgelt50Pflichtig", "txtBetragTeilentgelt50Pflichtig"},
    };
    for (const auto& z : zeilen)
        for (const char* name : z)
            setze(name, Eigenschaft::Aktiv, arbeiter);
    // Follows `arbeiter` and not the clerk kind, so the frame also appears for a worker when `aus`
    // is set.
    setze("fraAngestellte", Eigenschaft::Sichtbar, !arbeiter);
    for (const char* name : {"lblSchlechtwetter", "txtSchlechtwetter", "txtBetragSchlechtwetter", "lblSummeSchlechtwetter",
                             "txtTageTeilentgeltArbeiter", "lblTageTeilentgeltArbeiter"})
        setze(name, Eigenschaft::Sichtbar, arbeiter);
    for (const char* name : {"txtSchlechtwetter", "lblSchlechtwetter", "txtBetragSchlechtwetter", "txtDiffSchlechtwetter",
                             "lblDiffSchlechtwetter"})
        setze(name, Eigenschaft::Aktiv, schlechtwetter);
    return e;
}

Einstellungen UeberstundenfelderFreigeben(bool& freigeben, bool& aus, int dnKlasse, int beschaeftigungsart,
                                          double sonstigeUeberstunden)
{
    // Class 3 with employment kind 7 sets `aus` and clears `freigeben`, which closes the fields of
    // both lists below, whatever the master data's other overtime is.
    if (!aus && dnKlasse == 3) {
        const bool mitUeberstunden = beschaeftigungsart == 5 || beschaeftigungsart == 6
                                     || (beschaeftigungsart >= 10 && beschaeftigungsart <= 13);
        if (!mitUeberstunden) {
            aus = true;
            freigeben = false;
        }
    }
    Einstellungen e;
    for (const char* name : {"txtÜb50", "lblÜb50", "txtÜb100pfl", "lblÜb100pfl", "txtÜb100frei", "txtÜb200pfl", "lblÜb200pfl",
                             "txtÜb200frei"})
        e.push_back({QString::fromUtf8(name), Eigenschaft::Aktiv, freigeben});
    // The flag is reused, so the first list must be filled before this line. On return it tells
    // whether the other overtime is open: true on entry with 0 other overtime opens the 50 % field
    // but comes back false.
    freigeben = !aus && sonstigeUeberstunden > 0;
    for (const char* name : {"txtÜbSonstige", "lblÜbSonstige", "chkSonstigeÜberstunden"})
        e.push_back({QString::fromUtf8(name), Eigenschaft::Aktiv, freigeben});
    return e;
}

// ---- Texts

QString UeberstundenTextErstellen(const LohnlaufZustand& z)
{
    // The order of this table is the order in the text, with both taxable kinds ahead of the free
    // ones.
    const struct {
        const char* bezeichnung;
        const QString& feld;
    } arten[] = {{"50%", z.txtUeb50},          {"100% pfl.", z.txtUeb100pfl}, {"200% pfl.", z.txtUeb200pfl},
                 {"100% frei", z.txtUeb100frei}, {"200% frei", z.txtUeb200frei}, {"So.Üb.", z.txtUebSonstige}};
    QString t;
    for (const auto& a : arten) {
        double w = wert(a.feld);
        if (w == 0)
            continue;
        if (t.isEmpty())
            t = QStringLiteral("Überstunden: ");
        t += basLohn::BetragFormatieren(w) + QStringLiteral(" / ") + QString::fromUtf8(a.bezeichnung) + QStringLiteral(", ");
    }
    const struct {
        const char* bezeichnung;
        const QString& feld;
    } mehrarbeit[] = {{"Mehrarbeit: ", z.txtMehrarbeit}, {"MA TZ: ", z.txtMehrarbeitTZ}};
    for (const auto& m : mehrarbeit) {
        if (wert(m.feld) <= 0)
            continue;
        // The overtime part already ends with a separator, an extra-hours entry does not. One is
        // therefore added only between the two entries, as in "Mehrarbeit: 5,00, MA TZ: 2,00".
        if (!t.endsWith(QLatin1String(", ")) && t.size() >= 2)
            t += QStringLiteral(", ");
        t += QString::fromUtf8(m.bezeichnung) + m.feld;
    }
    // Applies when no extra hours followed the overtime part.
    if (t.endsWith(QLatin1String(", ")))
        t.chop(2);
    // The cut counts characters and can fall in the middle of an entry.
    return t.size() < 2 ? QString() : t.left(95);
}

// ---- Day field

bool TageZulaessig(const QString& text) { return wert(text) != 0; }

QString TageUebernehmen(LohnlaufZustand& z, const QString& text)
{
    QString t = text;
    if (wert(t) == 0)
        t = QStringLiteral("30");
    // A fraction is dropped from the stored days, while the returned text keeps what was typed.
    const int tage = int(wert(t));
    // Must come before the allowance below, which is worked out from `z` and has to see the new
    // days.
    z.Monat().SVTage = tage;
    if (z.mProbeabrechnung != 0) {
        z.Monat().Lohnsteuertage = tage;
        z.mLohnsteuertageGeladen = tage;
    }
    // A twelfth of the allowance is the full month's share, which the helper then scales to the
    // days.
    if (z.mFallweise == 1 && z.mLandarbeiterFreibetrag == 1)
        z.Monat().Landarbeiterfreibetrag = basAbrechnungHilfen::AnteiligSVTage(z, gLandarbeiterfreibetrag / 12);
    return t;
}

// ---- Deductions

bool ExekutionAenderungAbweisen(int seite, bool vomBenutzer, int gewarnt, int element, int exekutionAutomatik)
{
    // The change is rejected only if all five conditions hold; once `gewarnt` is set, the same
    // change passes.
    return seite == 1 && vomBenutzer && gewarnt == 0 && element == 1 && exekutionAutomatik != 0;
}

bool UnbezahlterUrlaubZulaessig(const LohnlaufZustand& z, const QString& text)
{
    // The ceiling itself is allowed: 10 days at a daily base of 100 accept 1000.00 and refuse
    // 1000.01.
    return cent(wert(text)) <= cent(double(z.Monat().SVTage) * gHoechstbeitragsgrundlageTag);
}

// Multiplying by 4 avoids a rounded quarter. For a back pay of 100.01, 25.00 passes (10000 against
// 10001) and 25.01 is too high (10004). With no back pay, any positive amount is too high.
bool SVZuHoch(const QString& sv, const QString& nachzahlung) { return 4 * cent(wert(sv)) > cent(wert(nachzahlung)); }

} // namespace AbrechnungBezug
