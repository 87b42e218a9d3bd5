#pragma once
// The printed wage slip L16 for a following employer: page 1 (period, tax office, employee and
// status boxes, the amounts by Kennzahl, the workplace) and, when a contribution-base block has
// data, page 2 with one block per insurance category (28, 96 and 164 mm), then the signature block.
// One call is one job: a preview or one paper copy.
#include "yearend/LohnzettelFolgedienstgeber.h"

#include <cstdint>

class OrvDrucker;

namespace LohnzettelL16Druck {

// Draws one block of contribution bases with its top at `y` on the current page; the font size
// is 11 afterwards.
void BeitragsgrundlagenblockDrucken(OrvDrucker& dru, double y, int block,
                                    const LohnzettelFolgedienstgeber::Bloecke& b, const QString& szAnspruch);

// The whole form; false when no job was started (no printer) or it could not be sent (its PDF
// file not written, after the job's message).
bool Drucken(OrvDrucker& dru, bool vorschau, const LohnzettelFolgedienstgeber::Formularwerte& w,
             const LohnzettelFolgedienstgeber::Bloecke& b);

// The base of the signature block: 254 on one page, else below the last block.
int Unterschriftsbasis(const LohnzettelFolgedienstgeber::Bloecke& b);

} // namespace LohnzettelL16Druck
