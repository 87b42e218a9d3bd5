#pragma once
// What the employee window takes from the employee's firm (its insurers, settings, hours, levy
// account and workplace), decided without the window: the window applies the result to its
// controls in its own order.
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace StammdatenVorgaben {

struct Krankenkasse {
    int nummer = 0;
    QString kontonummer;
    QString feld5;  // "J": the options of the prescribing firm are shown
};

struct Eingabe {
    int betrieb = 0;                     // mBetrieb, or mStandardBetrieb while that is 0
    QString einstellungen;               // gFirmenEinstellungen of the firm
    std::vector<Krankenkasse> krankenkassen;  // the firm's insurers with a number
    bool zweiteGemeinde = false;         // gGemeindeName(21) is set
    double stundenMonatlich = 0;         // gFirmaStundenMonatlich of the firm
    bool uBahnKonto = false;             // gGemeindeKontonummerUBahn of the firm is set
    int arbeitsstaette = 0;              // gFirmaArbeitsstaette of the firm
    std::vector<int> arbeitsstaetten;    // the IDs of the folder's workplaces (comArbeitsstätte)
    bool neuerDienstnehmer = false;      // the new-employee defaults are asked for
    int beschaeftigungsart = 0;
    int abrechnungsjahr = 0;
    int modus = 0;                       // mModus
};

struct Ergebnis {
    std::vector<QString> krankenkassenZeilen;  // fgrKrankenkassen: number TAB account
    // txtKrankenkasse and txtKontonummerKrankenkasse: the one insurer, or emptied (new employee
    // with none or several); none: left as they are.
    std::optional<std::pair<QString, QString>> krankenkasse;
    bool krKAendernAktiv = false;    // chkKrKÄndern
    bool kvLohnSichtbar = true;      // txtKVLohn
    bool gemeindeAktiv = false;      // chkGemeinde (cleared when not)
    bool familienbeihilfeSichtbar = false;  // txtFamilienbeihilfe, txtKinderabsetzbetrag
    bool sv7Aktiv = true;            // chkSV(7) (cleared when not)
    QString stundenMonatlich;        // txtStundenMonatlich
    // New-employee defaults (none: left as they are).
    std::optional<bool> uBahn;                 // chkSteuern(6)
    std::optional<std::array<bool, 7>> tage;   // chkTage(0..6)
    // comArbeitsstätte by item data: the firm's workplace, or the only workplace of the folder
    // when the firm names none of them (a firm saved before its workplace was entered).
    std::optional<int> arbeitsstaette;
    // chkSteuern(3..5): value and enabled state, each; none: left as they are.
    std::optional<std::array<bool, 3>> steuern345;
    std::optional<std::array<bool, 3>> steuern345Aktiv;
};
Ergebnis BetriebsvorgabenAnwenden(const Eingabe& e);

// The levy boxes of the employee as the save finds them: chkSteuern(3) to (5) ("Kommunalsteuer
// rechnen", "DB rechnen", "DZ rechnen") and chkSteuern(6) (the Vienna levy), ticked and enabled.
struct Abgabenstand {
    std::array<bool, 3> steuern345{}, steuern345Aktiv{};
    bool uBahn = false, uBahnAktiv = false;
};
// The levies the firm's new-employee defaults (`vorgaben`, computed with neuerDienstnehmer) ask
// for that the employee's enabled boxes leave out, by the boxes' captions; a locked box is the
// employment kind's choice and is not named. With the boxes as the employee was stored
// (`gespeichert`, none for a new employee), a levy he was already stored without is not named
// again: the choice was made and warned about when it was made.
std::vector<QString> FehlendeAbgaben(const Ergebnis& vorgaben, const Abgabenstand& dn,
                                     const std::optional<Abgabenstand>& gespeichert = std::nullopt);
// The save's warning for a firm liable to levies whose employee is stored without them (the runs
// would leave them out); empty when nothing is missing.
QString AbgabenWarnung(int betrieb, const std::vector<QString>& fehlend);

// Whether the options of the prescribing firm are shown for the insurer and account typed: with
// both set, unless the firm's first matching insurer entry has a fifth field other than "J".
bool VorschreibebetriebAnzeigen(int krankenkasse, const QString& kontonummer, const std::vector<Krankenkasse>& krankenkassen);

} // namespace StammdatenVorgaben
