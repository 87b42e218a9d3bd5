#pragma once
// The ten notes of the folder as the notes window keeps them: read from the folder database when
// the window opens (so that it shows what other stations saved meanwhile), written back tab by
// tab when it closes, and the print of one tab. The window shows and collects; this module reads,
// writes and lays out the print.
//
// The notes live in rows 1 to 10 of `Firmenstammdaten` and in memory in gNotizen and
// gNotizenBeschriftung (index = row - 1). Only the tabs the user changed are written, in one
// transaction under the folder's write lock, so two stations that edit different tabs keep both.
#include <QString>

#include <array>

class OrvDrucker;

namespace Notizen {

inline constexpr int kRegister = 10;
using Auswahl = std::array<bool, kRegister>;

// Rows 1 to 10 into gNotizen and gNotizenBeschriftung 0 to 9. Throws on a database error (the
// arrays keep what they held).
void Laden();

// Writes the notes and captions of the marked tabs from gNotizen and gNotizenBeschriftung (an
// empty note as "0"): takes the folder's write lock, writes in one transaction, gives the lock
// back (also after an error). False when another station keeps the folder (the lock has told the
// user): nothing was written. A database error is thrown on with nothing written.
bool Speichern(const Auswahl& geaendert);

// The print of one tab on the control: DruckStarten is the standard start (on paper, portrait,
// Arial), false when it refused (it told the user why); Drucken then prints "Register: " and the
// caption in bold 12 point at 20/18 mm, the note's rich text within the margins 20 left, 26 top,
// 20 right, 20 bottom and 20 at the top of further pages, and ends the job.
bool DruckStarten(OrvDrucker& dru);
void Drucken(OrvDrucker& dru, const QString& beschriftung, const QString& rtf);

// The pause after a print, in seconds (1; tests shorten it).
void NachlaufSetzen(double sekunden);
double Nachlauf();

} // namespace Notizen
