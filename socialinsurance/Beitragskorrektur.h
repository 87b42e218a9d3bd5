#pragma once
// The correction of a contribution statement as plain rules, without a window: how a typed code
// is classified (rate, caption of the base field, which fields open, which grid takes the line),
// the check when the code field is left, the amount arithmetic, taking a line into its grid and
// the refund question's condition. The window applies the results to its controls.
#include "socialinsurance/Beitragsnachweissaetze.h"

#include <QString>
#include <vector>

namespace Beitragskorrektur {

inline const char* const kUnzutreffend =
    "Sie haben eine unzutreffende oder nicht mehr (noch nicht) gültige SV-Gruppe eingegeben";
inline const char* const kMaximumErreicht = "Maximale Anzahl von SV-Gruppen erreicht.";
inline const char* const kHoechstzahl =
    "Sie haben die höchstmögliche Zahl von SV-Gruppen erreicht. Bitte Meldung vormerken lassen, absenden und "
    "eventuelle weitere Korrekturen in einer neuen Meldung unterbringen.";
inline const char* const kRueckverrechnung =
    "Sie haben eine SV-Gruppe zur Rückverrechnung der ALV-Beiträge eingegeben. Bei einer Rückverrechnung muss der "
    "Betrag mit MINUS eingegeben werden. Möchten Sie den Betrag wirklich an die Krankenkasse abführen?";
inline const char* const kMonatFehlt = "Geben Sie bitte den Monat der Korrektur ein!";

constexpr int kHoechstzeilen = 12;

enum class Ziel { Keins, Korrektur, Neben };

// How the input line treats a code.
struct Einordnung {
    bool bekannt = false;          // found in the contribution-group table
    double satz = 0;               // R
    bool satzZeigen = false;       // the rate is shown (A)
    QString satzText;              // what the rate field shows (empty when not shown)
    QString laufendBeschriftung = QStringLiteral("lfd.Abrechn.");
    bool laufendOffen = false;     // current-pay field and its caption
    bool szOffen = false;
    bool zahlbetragOffen = false;
    bool malusArbeiter = false;    // opens the manual-worker count
    bool malusAngestellte = false; // opens the salaried count
    Ziel ziel = Ziel::Keins;
    bool summeGibtFreigabe = false; // the add button follows the sum
    bool laufendAusZahlbetrag = false;
    bool operator==(const Einordnung&) const = default;
};

// Classifies the code `eingabe` (any case) for accounting year `jahr` by the year's table.
Einordnung Einordnen(const QString& eingabe, int jahr);

bool IstNebenbeitrag(const QString& codeGross);
bool IstRueckverrechnung(const QString& codeGross);     // the nine refund codes
bool RechnetAusZahlbetrag(const QString& codeGross);    // N15G, N25G, N15M, N25M, N15N, N25N

// The page's reason to refuse a code typed, empty where it takes it: a code it does not know in the
// year (it opens no amount), or any code once the list holds its most lines. An empty code is no
// text to refuse: the line is simply not begun.
QString CodeGrund(const QString& code, int jahr, int korrekturzeilen);

// The sum and the payment amount from current pay and SZ (nothing changes for the codes computed
// back from the payment amount).
struct Rechnung {
    bool geaendert = false;
    double summe = 0;
    double zahlbetrag = 0;   // 0: the field is cleared
    bool freigabeGesetzt = false;  // the codes whose add button follows the sum
    bool freigabe = false;
};
Rechnung KorrekturBerechnen(const QString& codeGross, double lfd, double sz, double satz);
// The current-pay base back from the payment amount (0 when the amount is 0).
double LaufendAusZahlbetrag(double zahlbetrag, double satz);

// The refund question is asked when a refund code is entered with a positive base.
bool RueckfrageNoetig(const QString& codeGross, double lfd);

// The two grids' lines.
struct Zeilen {
    std::vector<Beitragsnachweissaetze::Gruppenzeile> korrektur;
    std::vector<Beitragsnachweissaetze::Nebenzeile> neben;
};
// Takes the input line into its grid: the same code (without regard to case) is updated, else a
// line is added and the grid sorted by code (numbers as numbers, other text as text).
void Eintragen(Zeilen& z, const QString& eingabe, double lfd, double sz, double summe, double satz, double zahlbetrag);

// What the receipt and the record read: the sum of every payment amount of both grids.
double Gesamtbetrag(const Zeilen& z);

// The caption of the queue button for a fund name word (its first `laenge` characters: 8 when the
// tab is chosen, 10 when a row of the fund grid is clicked) and account.
QString VormerkenBeschriftung(const QString& kassenname, const QString& kontonummer, int laenge = 8);

} // namespace Beitragskorrektur
