#pragma once
// The program description: the extended help topics of every window and of the help browser,
// addressed by chapter (0 to 8 and 10), section (0 to 9) and topic.
//
// A topic is written in the help markup: its title, "$", and the body, in which "|" breaks the
// line, "[" and "]" enclose bold text, "<Abb.nnnn>" is a figure reference and "++" encloses a
// passage that is shown only while the help browser is open. The texts lie in help/texte/ (one
// UTF-8 file per chapter, compiled in as a resource) and are read once into a table by key; the
// current year's statutory values and the heading fragments are filled in on every fetch, so a
// topic always names the values of the payroll year in force.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace basHilfeLohn {

// The statutory values of the payroll year that the texts name. help/ lies below payroll/, so
// these are read through a source that the start registers (basStart::SchichtenVerbinden).
struct Jahreswerte {
    int jahr = 0;
    double geringfuegigkeitsgrenzeMonat = 0;
    double geringfuegigkeitsgrenzeTag = 0;
    double hoechstbeitragsgrundlageTag = 0;
    int freigrenzeSonstigeBezuege = 0;
    double kirchenbeitragHoechstbetrag = 0;
    std::array<double, 8> pendlerpauschale{};  // 1 to 7, monthly
    std::array<double, 10> dzSatz{};           // 1 Wien ... 9 Kärnten, percent
};
using Wertequelle = std::function<Jahreswerte()>;
// An empty source leaves every value 0 (an amount of 0 shows as an empty place).
void WertequelleSetzen(Wertequelle quelle);

// Replaces `text`: with the raw marked-up topic when `text` is exactly "*" on entry, otherwise
// with the topic converted to a rich-text document (gRtfKopf ... gRtfEnde). A key without a topic
// gives "" raw and header plus trailer converted. Chapter 9 and chapters above 10 hold nothing;
// a chapter-10 key answers the topic its table names. Never fails.
void HilfetextHolen(uint8_t kapitel, uint8_t abschnitt, uint8_t thema, QString& text);

// The raw text of a key ("" when none).
QString Rohtext(uint8_t kapitel, uint8_t abschnitt, uint8_t thema);

// The conversion of a raw text into the rich-text document, a pure function of the text and of
// whether the help browser is open (then the "++" passages stay, else they are cut out). A lone
// "++" is removed and the text after it kept.
QString Umwandeln(const QString& roh, bool browserOffen);

// The chapter-10 key's target, false for a key the table does not name.
bool AktuellesZiel(uint8_t abschnitt, uint8_t thema, uint8_t& kapitel, uint8_t& zielAbschnitt, uint8_t& zielThema);

// Every key that holds a topic of its own (chapters 0 to 8), in key order: for checks and tests.
struct Schluessel {
    uint8_t kapitel, abschnitt, thema;
};
std::vector<Schluessel> AlleSchluessel();

} // namespace basHilfeLohn
