// The firm's defaults for the employee window.
#include "masterdata/StammdatenVorgaben.h"

#include <algorithm>

#include "Grundlagen/basLohn.h"

#include <QStringList>

namespace StammdatenVorgaben {

namespace {

// Counts positions from 1. Outside the text it gives a null QChar, which equals neither '0' nor
// '1': a test against u'0' therefore reads a missing position as switched on, a test for u'1' as
// switched off.
QChar Stelle(const QString& text, int stelle) { return stelle >= 1 && stelle <= text.size() ? text.at(stelle - 1) : QChar(); }

} // namespace

Ergebnis BetriebsvorgabenAnwenden(const Eingabe& e)
{
    Ergebnis r;
    for (const Krankenkasse& k : e.krankenkassen)
        if (k.nummer > 0)
            r.krankenkassenZeilen.push_back(QString::number(k.nummer) + u'\t' + k.kontonummer);
    // Counts the rows just built, so an entry without a positive number does not stop the one
    // remaining insurer from being taken; the loop finds that same entry again. An existing
    // employee with none or several keeps nullopt.
    if (r.krankenkassenZeilen.size() == 1) {
        for (const Krankenkasse& k : e.krankenkassen)
            if (k.nummer > 0)
                r.krankenkasse = std::make_pair(QString::number(k.nummer), k.kontonummer);
    } else if (e.neuerDienstnehmer) {
        r.krankenkasse = std::make_pair(QString(), QString());
    }
    r.krKAendernAktiv = r.krankenkassenZeilen.size() >= 2;
    r.kvLohnSichtbar = Stelle(e.einstellungen, 1) != u'0';
    r.gemeindeAktiv = e.betrieb == 1 && e.zweiteGemeinde;
    r.familienbeihilfeSichtbar = Stelle(e.einstellungen, 12) == u'1';
    r.sv7Aktiv = Stelle(e.einstellungen, 32) != u'0';
    r.stundenMonatlich = basLohn::BetragFormatieren(e.stundenMonatlich);
    if (e.neuerDienstnehmer) {
        // Monthly hours above 43.3, as the window's single-precision field compares them.
        r.uBahn = e.uBahnKonto && float(e.stundenMonatlich) > 43.3f;
        std::array<bool, 7> tage{};
        for (int i = 0; i < 7; ++i)
            tage[size_t(i)] = Stelle(e.einstellungen, 37 + i) == u'1';
        r.tage = tage;
        r.arbeitsstaette = e.arbeitsstaette;
        // With firm workplace 0 and the list {7} the result is 7; with {7, 9} it stays 0, as there
        // is no single candidate to fall back on.
        if (e.arbeitsstaetten.size() == 1
            && std::find(e.arbeitsstaetten.begin(), e.arbeitsstaetten.end(), e.arbeitsstaette) == e.arbeitsstaetten.end())
            r.arbeitsstaette = e.arbeitsstaetten.front();
    }
    // Kinds 12 to 15 up to 2009 leave before the levy defaults below, while the U-Bahn, weekday
    // and workplace defaults are already set. Mode 2 unticks the three boxes; their enabled state
    // stays nullopt.
    if (e.beschaeftigungsart >= 12 && e.beschaeftigungsart <= 15 && e.abrechnungsjahr <= 2009) {
        if (e.modus == 2)
            r.steuern345 = std::array<bool, 3>{false, false, false};
        return r;
    }
    if (e.neuerDienstnehmer) {
        // Positions 14, 15 and 16; a missing one counts as on. The same array serves as value and
        // enabled state, so a levy the firm has switched off is both unticked and locked.
        std::array<bool, 3> an{};
        for (int i = 0; i < 3; ++i)
            an[size_t(i)] = Stelle(e.einstellungen, 14 + i) != u'0';
        r.steuern345 = an;
        r.steuern345Aktiv = an;
    }
    return r;
}

std::vector<QString> FehlendeAbgaben(const Ergebnis& vorgaben, const Abgabenstand& dn, const std::optional<Abgabenstand>& gespeichert)
{
    static const char* const namen[3] = {"Kommunalsteuer", "DB", "DZ"};
    std::vector<QString> fehlend;
    // After the early return above, steuern345 is nullopt or all false, so none of the three is
    // named.
    for (size_t i = 0; i < 3; ++i)
        if (vorgaben.steuern345 && (*vorgaben.steuern345)[i] && dn.steuern345Aktiv[i] && !dn.steuern345[i]
            && (!gespeichert || gespeichert->steuern345[i]))
            fehlend.push_back(QString::fromLatin1(namen[i]));
    if (vorgaben.uBahn.value_or(false) && dn.uBahnAktiv && !dn.uBahn && (!gespeichert || gespeichert->uBahn))
        fehlend.push_back(QStringLiteral("U-Bahn-Abgabe"));
    return fehlend;
}

QString AbgabenWarnung(int betrieb, const std::vector<QString>& fehlend)
{
    if (fehlend.empty())
        return {};
    QStringList l(fehlend.begin(), fehlend.end());
    return QString::fromUtf8("Laut Firmenstammdaten ist Betrieb %1 abgabepflichtig, beim Dienstnehmer ist jedoch nicht angehakt: "
                             "%2. Die Abrechnung lässt diese Abgaben aus. Bitte überprüfen Sie die Einstellungen!")
        .arg(betrieb)
        .arg(l.join(QStringLiteral(", ")));
}

bool VorschreibebetriebAnzeigen(int krankenkasse, const QString& kontonummer, const std::vector<Krankenkasse>& krankenkassen)
{
    if (krankenkasse <= 0 || kontonummer.isEmpty())
        return false;
    // The first entry matching number and account decides, even if a duplicate follows with
    // another feld5; without a match the answer is yes.
    for (const Krankenkasse& k : krankenkassen)
        if (k.nummer == krankenkasse && k.kontonummer == kontonummer)
            return k.feld5 == QLatin1String("J");
    return true;
}

} // namespace StammdatenVorgaben
