#pragma once
// The checks of the minimum-data edit dialog, without the dialog: what the user typed, the first
// check that fails (its message, the field that gets the focus, whether that field is emptied),
// and the insurance number as it is stored (six digits, the birth date alone, get "0000" in front).
#include <QString>

namespace AvisoEingaben {

inline const QString kTitel = QStringLiteral("Mindestangaben-Anmeldung/Stammdaten");

inline const QString kHinweisName = QStringLiteral(
    "Geben Sie bitte die Daten korrekt ein und kontrollieren Sie vor allem die Versicherungs-Nummer!     Sollte Ihnen die "
    "Vers.Nr. noch nicht bekannt sein, so geben Sie auf jeden Fall das [Geb.datum in Form von TTMMJJ] ein!");
inline const QString kHinweisTage = QStringLiteral(
    "Tragen Sie bitte jene Tage ein, an welchen der DN bei Ihnen beschäftigt sein wird. Wenn z.B. an den Tagen 03, 04, 10 "
    "und 23 gearbeitet wird, so geben Sie 03041023 ein!");
inline const QString kKeinKonto = QStringLiteral(
    "Für diesen Betrieb ist kein Beitragskonto bei einer Krankenkasse erfasst. Bitte erfassen Sie es zuerst in den "
    "Firmenstammdaten.");
inline const QString kHinweisDatum = QStringLiteral("Das Anmeldedatum muss in der Form TT.MM.JJJJ eingegeben werden");

struct Eingaben {
    QString familienname;
    QString vorname;
    QString versicherungsnummer;
    bool arbeitsstaetteGewaehlt = false;
    QString anmeldedatum;
    bool fallweise = false;
    QString tage;
    bool kontoVorhanden = true;  // the firm has at least one fund account in the list
};

struct Pruefung {
    bool ok = true;
    QString meldung;
    QString fokus;                // object name of the field
    bool feldLeeren = false;      // the focused field is emptied
    QString versicherungsnummer;  // as stored: six digits with "0000" in front
};

// The ten checks in their order; the first failure ends them. A ticked box whose days are zeros
// only fails as an empty one; a number with other characters than digits fails as a wrong check
// digit; after the ten, a firm without fund account is refused (the save has no slot to read).
Pruefung EingabenPruefen(const Eingaben& e, int abrechnungsjahr);
// True when the working days are wrong: a text whose numeric value is above 0 must be pairs of
// two digits, each 1 to 31.
bool BeschaeftigungstageUnrichtig(const QString& tage);

} // namespace AvisoEingaben
