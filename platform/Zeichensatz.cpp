/*
 * Converts between bytes and UTF-16 text by table lookup. Aufbauen decodes each of the 256 byte
 * values once and derives the reverse table from the result; TabelleVon keeps the finished tables
 * for the life of the process, and the conversions read them from there. The ANSI/OEM functions
 * chain two of these conversions, with Unicode text in between. Feldtext needs no table: it
 * prepares text before it is encoded.
 */
#include "platform/Zeichensatz.h"

#include "platform/vb.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace vb {

namespace {

// Both directions of one set: `zeichen` is indexed by the byte, `code` by the UTF-16 unit. A code
// is 0 to 255, or -1 where the set lacks the character, so 0 is a valid code and callers must test
// for a negative value.
struct Tabelle {
    std::array<char16_t, 256> zeichen{};
    std::vector<int16_t> code = std::vector<int16_t>(65536, -1);
};

Tabelle Aufbauen(Zeichensatz satz)
{
    QStringDecoder decoder(ZeichensatzName(satz));
    if (!decoder.isValid())
        throw Laufzeitfehler(
            51, QStringLiteral("Zeichensatz %1 ist nicht verfügbar").arg(QLatin1String(ZeichensatzName(satz))));
    Tabelle t;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const QString s = decoder.decode(QByteArray(&c, 1));
        // A byte that does not decode to exactly one UTF-16 unit stands for the character of its
        // own number, so no entry stays unset.
        char16_t u = s.size() == 1 ? s.at(0).unicode() : char16_t(b);
        // ICU's IBM850 follows IBM's habit of rotating some control codes (0x1A, 0x1C, 0x7F);
        // the Windows OEM code page, which the files were written with, keeps every control code
        // at its own place.
        if (satz == Zeichensatz::Ibm850 && (b < 0x20 || b == 0x7F))
            u = char16_t(b);
        t.zeichen[b] = u;
    }
    // Reverse map; where two codes give one character the lower code wins.
    for (int b = 255; b >= 0; --b)
        t.code[t.zeichen[b]] = static_cast<int16_t>(b);
    return t;
}

const Tabelle& TabelleVon(Zeichensatz satz)
{
    // All three tables are built on the first call, whichever set is asked for, so one missing
    // converter makes every conversion throw. The language guards the initialization of local
    // statics against concurrent first calls; one that threw is tried again on the next call.
    static const Tabelle w1252 = Aufbauen(Zeichensatz::Windows1252);
    static const Tabelle iso15 = Aufbauen(Zeichensatz::Iso885915);
    static const Tabelle ibm850 = Aufbauen(Zeichensatz::Ibm850);
    switch (satz) {
    case Zeichensatz::Iso885915:
        return iso15;
    case Zeichensatz::Ibm850:
        return ibm850;
    case Zeichensatz::Windows1252:
    default:
        return w1252;
    }
}

} // namespace

const char* ZeichensatzName(Zeichensatz satz)
{
    switch (satz) {
    case Zeichensatz::Iso885915:
        return "ISO-8859-15";
    case Zeichensatz::Ibm850:
        return "IBM850";
    case Zeichensatz::Windows1252:
    default:
        return "windows-1252";
    }
}

int ZeichenKodieren(QChar zeichen, Zeichensatz satz) { return TabelleVon(satz).code[zeichen.unicode()]; }

QChar ZeichenDekodieren(uint8_t code, Zeichensatz satz) { return QChar(TabelleVon(satz).zeichen[code]); }

QByteArray TextKodieren(const QString& text, Zeichensatz satz)
{
    const Tabelle& t = TabelleVon(satz);
    QByteArray ergebnis;
    ergebnis.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;  // one character outside the set, one "?"
        // After a pair `c` is still its high half, so the pair takes the -1 path once: "a",
        // U+1F600, "b" gives "a?b".
        const int code = c.isSurrogate() ? -1 : t.code[c.unicode()];
        ergebnis.append(code < 0 ? '?' : static_cast<char>(code));
    }
    return ergebnis;
}

QString Feldtext(const QString& text)
{
    // Nearly every value is clean already; it is returned without a copy.
    if (std::all_of(text.cbegin(), text.cend(), Feldzeichen))
        return text;
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (Feldzeichen(c)) {
            r += c;
        } else if (c.isSurrogate()) {
            // Skipping the low half keeps a pair to one "?"; half a pair alone gets its own.
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            r += u'?';
        } else {
            // Only control characters get here, as Feldzeichen refuses nothing else but
            // surrogates.
            r += u' ';
        }
    }
    return r;
}

QString TextDekodieren(const QByteArray& bytes, Zeichensatz satz)
{
    const Tabelle& t = TabelleVon(satz);
    // One byte gives exactly one UTF-16 unit, so the loop fills the whole uninitialized string.
    QString ergebnis(bytes.size(), Qt::Uninitialized);
    QChar* ziel = ergebnis.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        ziel[i] = QChar(t.zeichen[static_cast<uint8_t>(bytes[i])]);
    return ergebnis;
}

// The length stays the same, but the way back may not restore the text: "ä" goes from 0xE4 to 0x84
// and returns, while "€" (0x80) has no place in IBM850 and stays "?".
QByteArray AnsiNachOem(const QByteArray& ansi)
{
    return TextKodieren(TextDekodieren(ansi, Zeichensatz::Windows1252), Zeichensatz::Ibm850);
}

QByteArray OemNachAnsi(const QByteArray& oem)
{
    return TextKodieren(TextDekodieren(oem, Zeichensatz::Ibm850), Zeichensatz::Windows1252);
}

} // namespace vb
