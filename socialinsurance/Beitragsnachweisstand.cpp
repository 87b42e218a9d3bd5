/*
 * Decides from the outbox rows what each fund account's statement shows and allows. Statuslauf
 * gives every pair a word, Meldestand reduces the word to a number, and NachAuswahl and NachLesen
 * derive the button states. The functions keep no state, and those after Statuslauf look only at a
 * word's first letter, so the first letters must stay distinct.
 */
#include "socialinsurance/Beitragsnachweisstand.h"

namespace Beitragsnachweisstand {

bool GueltigeLaenge(qsizetype laenge)
{
    for (int satz : {1250, 1280, 1300})
        for (int n = 1; n <= 4; ++n)
            if (laenge == qsizetype(satz) * n)
                return true;
    return false;
}

int SatzJahr(const QString& datensatz)
{
    bool ok = false;
    // Index 114 is position 115. With several records the first one's year stands for all.
    const int j = datensatz.mid(114, 4).trimmed().toInt(&ok);
    return ok ? j : 0;
}

Statusergebnis Statuslauf(const std::vector<Paar>& paare, const std::vector<Statuszeile>& zeilen, int abrechnungsjahr,
                          int programmjahr)
{
    Statusergebnis e;
    e.worte.assign(paare.size(), kNein);
    for (const Statuszeile& z : zeilen) {
        const bool gesendet = z.dnName == QLatin1String("#1#") || z.dnName == QLatin1String("#2#");
        const bool gueltig = GueltigeLaenge(z.datensatz.size());
        const int jahr = gueltig ? SatzJahr(z.datensatz) : 0;
        if (gueltig && jahr == abrechnungsjahr) {
            QString wort = z.dnName == QLatin1String("##")   ? kVorgemerkt
                           : z.dnName == QLatin1String("#2#") ? kWiederholt
                                                              : kJa;
            // A cancellation row overrides the word chosen above, even when marked "#1#"; only
            // "#2#" keeps "Wiederh.".
            if (z.satzart == 23 && z.dnName != QLatin1String("#2#"))
                wort = kStornoVorgemerkt;
            for (size_t i = 0; i < paare.size(); ++i)
                if (paare[i].krankenkasse == z.krankenkasse && paare[i].kontonummer == z.kontonummer)
                    e.worte[i] = wort;
            continue;
        }
        // An unreadable year counts as 0 and thus as old. With program year 2024, sent rows up to
        // 2022 go and 2023 stays.
        if ((!gueltig || jahr < programmjahr - 1) && gesendet)
            e.loeschen.push_back(z.id);
    }
    return e;
}

int Meldestand(const QString& wort)
{
    if (wort.startsWith(QLatin1Char('J')))
        return 1;
    if (wort.startsWith(QLatin1Char('W')))
        return 2;
    if (wort.startsWith(QLatin1Char('S')))
        return 3;
    return 0;
}

Auswahlfreigabe NachAuswahl(const QString& wort)
{
    return {.wiedergeben = !wort.startsWith(QLatin1Char('S')), .stornieren = wort.startsWith(QLatin1Char('J'))};
}

Lesefreigabe NachLesen(const Leseumstaende& u)
{
    Lesefreigabe f;
    f.bn = u.meldestand != 3 && u.meldestand != 1 && !u.vorschreibebetrieb && !u.offeneKorrekturOderStorno
           && !u.zuVieleZeilen;
    f.stornieren = u.stornierenVorher;
    // With program year 2024, 2021 is still open and 2020 locks both buttons, whatever was decided
    // above.
    if (u.abrechnungsjahr < u.programmjahr - 3) {
        f.bn = false;
        f.stornieren = false;
    }
    f.bgnSperre = u.abrechnungsjahr < 2003;
    return f;
}

} // namespace Beitragsnachweisstand
