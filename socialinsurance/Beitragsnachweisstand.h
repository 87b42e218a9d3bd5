#pragma once
// The queue state of the month's contribution statements as plain rules: the status pass over the
// outbox rows of the folder and month (which word each fund account gets, which rows can go),
// the state a word gives, and which buttons of the statement window are enabled after choosing a
// fund account and after reading its statement. The window only applies these tables.
#include <QString>
#include <cstdint>
#include <vector>

namespace Beitragsnachweisstand {

inline const QString kNein = QStringLiteral("Nein");
inline const QString kVorgemerkt = QStringLiteral("vorgem.");
inline const QString kJa = QStringLiteral("Ja");
inline const QString kStornoVorgemerkt = QStringLiteral("Storno vorgem.");
inline const QString kWiederholt = QStringLiteral("Wiederh.");

struct Paar {
    int krankenkasse = 0;
    QString kontonummer;
    bool operator==(const Paar&) const = default;
};

// An outbox row of type 20 or 23 of the folder and month.
struct Statuszeile {
    int32_t id = 0;
    int krankenkasse = 0;
    QString kontonummer;
    QString dnName;
    int satzart = 0;
    QString datensatz;
};

// One, two, three or four records of 1,250, 1,280 or 1,300 characters.
bool GueltigeLaenge(qsizetype laenge);
// The statement's year at 115-118 (0 when that is no number).
int SatzJahr(const QString& datensatz);

struct Statusergebnis {
    std::vector<QString> worte;      // per pair, in the order given
    std::vector<int32_t> loeschen;   // rows that can go
};
// The rows in table order; a later row of a pair overwrites the word an earlier one set. Only a
// sent row ("#1#", "#2#") of a year before `programmjahr` - 1 or with an unexpected length is
// deleted: a queued row is never removed by a listing.
Statusergebnis Statuslauf(const std::vector<Paar>& paare, const std::vector<Statuszeile>& zeilen, int abrechnungsjahr,
                          int programmjahr);

// The statement state a word gives (by its first letter: "J" 1, "W" 2, "S" 3, else 0).
int Meldestand(const QString& wort);

// What choosing a fund account enables.
struct Auswahlfreigabe {
    bool wiedergeben = false;
    bool stornieren = false;
    bool operator==(const Auswahlfreigabe&) const = default;
};
Auswahlfreigabe NachAuswahl(const QString& wort);

// What reading the statement of the chosen account enables.
struct Leseumstaende {
    int meldestand = 0;
    bool vorschreibebetrieb = false;
    bool offeneKorrekturOderStorno = false;  // a type 21 or 23 row of the pair listed as open
    bool zuVieleZeilen = false;              // more than 48 statement lines
    int abrechnungsjahr = 0;
    int programmjahr = 0;
    bool stornierenVorher = false;           // the cancel button's state before reading
};
struct Lesefreigabe {
    bool bn = false;
    bool stornieren = false;
    bool bgnSperre = false;   // contribution-base and wage-slip buttons and boxes disabled (before 2003)
    bool operator==(const Lesefreigabe&) const = default;
};
// A sent statement not cancelled (state 1) keeps the statement button disabled: it is cancelled,
// corrected and sent anew.
Lesefreigabe NachLesen(const Leseumstaende& u);

} // namespace Beitragsnachweisstand
