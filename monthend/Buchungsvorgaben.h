#pragma once
// The posting voucher's settings in the folder: three positions of firm row 1's option text
// (`Firmenstammdaten.Einstellungen`: 36 separate vouchers for salaried employees and workers, 66 the
// voucher of one cost centre, 69 the voucher by cost centres in total) and the five cost-centre
// accounts with their tax rates (row 5, column `Kostenstellen`).
//
// Every write is one bound UPDATE in one transaction under the folder's write lock, followed by the
// firm-data change notice to the other stations.
#include <QString>
#include <array>

namespace Buchungsvorgaben {

inline constexpr int kStelleZweiterBeleg = 36;
inline constexpr int kStelleEineKostenstelle = 66;
inline constexpr int kStelleKostenstellenGesamt = 69;
inline constexpr int kStelleMitKostenstellen = 2;  // read only: the folder works with cost centres

// `text` with the digit of `wert` (0 or 1) at `stelle` (1-based); a shorter text is padded with "0"
// up to the position first.
QString MitStelle(const QString& text, int stelle, int wert);

// Stores `wert` at `stelle` of row 1's option text (as stored, only that position changed) and
// into item 1 of gFirmenEinstellungen. Throws OrvMeldung(kOrdnerBelegt) when another station keeps
// the folder, DatenbankFehler on a failed write; nothing changes then.
void EinstellungSpeichern(int stelle, int wert);

// ---- The five cost-centre accounts

struct KostenstellenPaar {
    QString konto;  // up to 6 digits
    QString satz;   // tax rate in whole percent, up to 2 digits
    bool operator==(const KostenstellenPaar&) const = default;
};
using KostenstellenPaare = std::array<KostenstellenPaar, 5>;

// The stored text: "konto+satz#" five times ("+#" for an empty pair).
QString KostenstellenText(const KostenstellenPaare& paare);
// The pairs of a stored text: a text without "#" gives none; entries are read in order as far as
// they go (fewer than five leave the rest empty); an entry without "+" leaves its pair empty.
KostenstellenPaare KostenstellenAusText(const QString& text);

// The check before a store.
enum class PaarFehler { Keiner, KontoOhneSatz, SatzOhneKonto };
struct Pruefung {
    PaarFehler fehler = PaarFehler::Keiner;
    int paar = 0;  // 1 to 5: the pair whose missing field gets the focus
};
// An account without rate wins over a rate without account; within a kind the lowest pair.
Pruefung KostenstellenPruefen(const KostenstellenPaare& paare);
QString PruefungsText(PaarFehler fehler);

// Reads row 5's text from the folder (empty when the row is missing). Throws DatenbankFehler.
QString KostenstellenTextLesen();
// Stores the text into row 5 (nothing when the row is missing, which counts as done). Locking and
// errors as EinstellungSpeichern.
void KostenstellenTextSpeichern(const QString& text);

} // namespace Buchungsvorgaben
