#pragma once
// The extended help topics of the windows, fetched by chapter, section and topic (chapters 0 to 8
// and 10). The help texts themselves come with the help browser; until then every topic answers
// with a short notice that no extended help exists for it yet.
#include <QString>
#include <cstdint>

namespace basHilfeLohn {

// Replaces `text` with the topic as rich text between gRtfKopf and gRtfEnde (app/Grundlagen/basStartWerte.h).
// When `text` is "*" on entry the topic is wanted in its raw help markup; as no topic exists yet,
// that answer is "". No failure is reported.
void HilfetextHolen(uint8_t kapitel, uint8_t abschnitt, uint8_t thema, QString& text);

// The notice shown for a topic that has no extended help yet.
QString KeinHilfetext();

} // namespace basHilfeLohn
