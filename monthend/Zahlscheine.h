#pragma once
// The payment slips: instead of a payment-order file, one pre-printed slip per payee, its upper
// and lower section on one sheet (the lower 105 mm below the upper), each field at its place from
// the margins, the employer's lines of firm 1 unless left off, and optionally the machine-readable
// coding line in the OCR-B font. The test print fills the first row's slip with "P r o b e d r u c k"
// and the bank code 99999 so that the user can check the position on plain paper.
#include "masterdata/Firmenbanken.h"
#include "monthend/Ueberweisungsliste.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class OrvDrucker;

namespace Zahlscheine {

inline constexpr const char* kOcrSchrift = "OCR-B-10 BT";
inline constexpr const char* kProbe = "P r o b e d r u c k";
inline constexpr int64_t kProbeBLZ = 99999;
inline constexpr const char* kOcrFehlt =
    "Die Schrift OCR-B für die Codierzeile ist nicht installiert. Installieren Sie die Schrift oder drucken Sie die "
    "Zahlscheine ohne Codierzeile.";

// The coding line of 53 characters: 14 blanks, the account's digits (11, zeros before), "+ ", the
// bank code (8), "> ", the amount in cents (11), "< ", "40+". Of longer numbers the last digits.
QString Codierzeile(const QString& kontonummer, int64_t blz, double betrag);

struct Einstellungen {
    int links = 7;          // whole millimetres
    double oben = 5;        // millimetres, decimals allowed
    bool codierzeile = false;
    bool ohneDienstgeber = false;
};

// The employer block of firm 1: name, the second name line when there is one, street, postcode
// and town (three lines without a second name line); none when left off.
QStringList Dienstgeberzeilen(bool ohneDienstgeber);

// Draws the slips on a started job, a new sheet before every slip but the first; the rows taken
// are those marked "J" with a positive amount (only row 1 for the test print). Returns the number
// of slips drawn.
int Zeichnen(OrvDrucker& dru, const std::vector<Ueberweisungsliste::Zeile>& zeilen, const Firmenbanken::Bank& bank,
             const QString& verwendungszweck, const Einstellungen& e, bool probe);

// The printer and paper of the slips; a size or bin not chosen keeps the printer's default.
struct Druckerwahl {
    QString geraet;
    std::optional<int> format;
    std::optional<int> schacht;
    bool quer = false;
};

// Whether the OCR-B font is installed.
bool OcrSchriftVorhanden();

// Prepares the control (device, paper, bin, orientation; no preview), starts the job, draws and
// ends it. Returns the slips printed (0 when the job could not be sent: its PDF file not written,
// after the job's message); -1 when the job did not start.
int Drucken(OrvDrucker& dru, const Druckerwahl& w, const std::vector<Ueberweisungsliste::Zeile>& zeilen,
            const Firmenbanken::Bank& bank, const QString& verwendungszweck, const Einstellungen& e, bool probe);

} // namespace Zahlscheine
