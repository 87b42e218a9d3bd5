#pragma once
// The two prints of the sick-note window: the notes themselves, one page per ticked note onto the
// pre-printed forms in the sick-note printer (margins L and T in millimetres move every field), and
// the list of the issued notes of a quarter on the program's printer. Both draw on any
// OrvDrucker&, so tests read the recorded operations and the window hands its own control.
#include "socialinsurance/Krankenscheine.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class OrvDrucker;

namespace KrankenscheinDruck {

// One note of the print: person 0 to 8, kind 1 K, 2 F, 3 Z, 4 U.
struct Eintrag {
    int person = 0;
    int art = 0;
    bool operator==(const Eintrag&) const = default;
};
// Person by person from 0 to 8 (persons without a name left out), within a person K, F, Z, U.
std::vector<Eintrag> Eintragsliste(const Krankenscheine::Personen& p, const std::array<bool, 36>& wahl);

// What a note page shows besides the employee's master data.
struct Seitendaten {
    int randLinks = 0, randOben = 0;       // L and T, whole millimetres
    QString quartal;                       // the text of "&Quartal:"
    int jahr = 0;
    QString urlaubVon, urlaubBis;          // "dd.mm.yyyy"
    QString dienstgeber;
    QString ausstellungsdatum;
    int32_t dvrNummer = 0;
    int dnNummer = 0;
    Krankenscheine::Personen personen;
    std::array<bool, 36> wahl{};
};

// The sick-note printer as the settings tab holds it.
struct Druckereinstellung {
    QString druckername;
    int papiergroesse = 0;  // 0: the printer's own
    int papierzufuhr = 0;
    bool querformat = false;  // the forms lie "im Querformat"
};
// The printer's orientation, the opposite of the insertion: upright forms print landscape.
int Ausrichtung(bool querformat);

inline const char* const kUrlaubFehlt = "Sie haben die Zeit des Urlaubes nicht oder nicht vollständig eingegeben.";
// A ticked holiday note (any person, named or not) needs both holiday dates.
bool UrlaubVollstaendig(const Seitendaten& d);

// Draws the pages on a started control: every entry (alle) or the first one only; the test page
// without any entry shows the employee. Unpacks the employee.
void SeitenZeichnen(OrvDrucker& dru, const Seitendaten& d, bool alle);
// The whole print: the printer set up from the settings, the job begun, the pages, the job ended.
// False without drawing when the holiday period is missing (the caller shows kUrlaubFehlt).
bool Drucken(OrvDrucker& dru, const Druckereinstellung& e, const Seitendaten& d, bool alle);

// The title of the issued-notes list: "Ausgefolgte Krankenscheine im 2. Quartal", with
// ", Monat: 05" when the month field holds a month above 0.
QString Listentitel(const QString& quartal, const QString& monat);
// The list on the program's printer (DruckBeginnen, portrait, Arial). False when the print start
// refused (it showed its message).
bool ListeDrucken(OrvDrucker& dru, const std::vector<Krankenscheine::ListenZeile>& zeilen, const QString& quartal,
                  const QString& monat);

} // namespace KrankenscheinDruck
