#pragma once
// The content of one queued notification drawn field by field on a print control: the page
// header (record type, fund and account, employer, the sender's DVR number, telephone, creation
// stamp), the title by record type and by the correction and cancellation flags, then every field
// of the record type's layout (socialinsurance/Satzlayouts) with its number, caption, dot leader
// and value, the family's explanations, the heavy-work table and, for the sick-pay confirmation,
// the second sheet. The same drawing serves the preview of the send window's tab "Inhalt" (left
// margin 10 mm) and the paper (18 mm); only what stands relative to the margin moves.
#include "socialinsurance/Datenausgabe.h"
#include "socialinsurance/Satzlayouts.h"

#include <QString>
#include <optional>

class OrvDrucker;

namespace Satzinhalt {

// Everything the page shows besides the layout: the outbox row's values, the flags the send
// window took from the list's type text, the window's creation stamp and the sender's DVR text.
struct Eingabe {
    int satzart = 0;
    int krankenkasse = 0;
    QString kontonummer;
    Satzlayouts::Schnitt schnitt;  // the record and, for wage slips, the employer items
    bool korrektur = false;
    bool storno = false;
    QString erstelldatum;
    QString erstellzeit;
    QString dvr;
};

constexpr double kRandVorschau = 10;
constexpr double kRandPapier = 18;

// What a double-click on a list row with this type text does: show the record, list the
// employees of a wage-slip file, or refuse a contribution statement with one of two warnings. Sets
// the correction and cancellation flags from the text's start.
enum class Auswahl { Anzeigen, Datei, Beitragsnachweis, Nachtrag };
Auswahl AuswahlNachArt(const QString& art, bool& korrektur, bool& storno);
inline const char* const kBeitragsnachweisNichtHier =
    "Beitragsnachweisungen können Sie hier nicht wiedergeben lassen. Den Inhalt von Beitragsnachweisungen können Sie "
    "über 'Beitragsnachweisungen' sehen bzw. ausdrucken";
inline const char* const kNachtragNichtVorgesehen =
    "Die Wiedergabe des Inhalts von korrigierten Beitragsnachweisungen ist nicht vorgesehen.";
// A row that is gone or does not hold a whole record: nothing is drawn.
inline const char* const kNichtAnzeigbar =
    "Die Meldung kann nicht angezeigt werden, weil sie nicht mehr vorgemerkt ist oder unvollständig ist.";

// The outbox row of this ID from the general database; nothing when it is gone. Throws
// DatenbankFehler.
std::optional<Datenausgabe::Zeile> ZeileLesen(int32_t id);

// The title in 14 points: "03, Anmeldung", or by the flags for the wage slips and notices.
QString Titel(int satzart, bool korrektur, bool storno);
// The fund's name behind the regional-fund word of the first or second sheet; a number outside the
// fund table stands for itself; empty for fund 0.
QString Kassentext(int krankenkasse, bool zweitesBlatt);
// The DVR number the page names: the data processor's when one sends, else the firm's.
QString DvrText(int betrieb);

// Draws the pages on a job that is already started, with left margin `L`.
void SeitenZeichnen(OrvDrucker& dru, double L, const Eingabe& e);
// Starts the job (preview or paper, portrait, Arial), draws it with the margin of its kind and ends
// it; false when the start was refused (nothing drawn).
bool Zeichnen(OrvDrucker& dru, bool vorschau, const Eingabe& e);

} // namespace Satzinhalt
