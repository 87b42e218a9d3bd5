#pragma once
// The character sets of the files the program exchanges: Windows-1252 (the ANSI code page: the
// program's texts, record files and most exports), ISO-8859-15 (XML and mail texts) and
// IBM850 (the OEM code page of DOS programs). The mappings come from Qt's converters (ICU), turned
// into one table per set on first use, so a character converts in constant time and a character
// the set lacks becomes "?" as the Windows conversion did.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <cstdint>

namespace vb {

enum class Zeichensatz { Windows1252, Iso885915, Ibm850 };

// The converter name Qt knows the set by ("windows-1252", "ISO-8859-15", "IBM850").
const char* ZeichensatzName(Zeichensatz satz);

// Text to bytes; characters outside the set become "?".
QByteArray TextKodieren(const QString& text, Zeichensatz satz);
// Bytes to text; every byte has a character (the unused codes of Windows-1252 map to the control
// characters U+0081 etc., as Windows did).
QString TextDekodieren(const QByteArray& bytes, Zeichensatz satz);

// One character: its code in the set, or -1 when the set lacks it.
int ZeichenKodieren(QChar zeichen, Zeichensatz satz);
QChar ZeichenDekodieren(uint8_t code, Zeichensatz satz);

// Text for a field of a fixed-width record: every control character (C0, DEL and C1: line breaks,
// TAB, escape) becomes a blank and every character outside the basic plane (a surrogate pair, or
// half of one) a single "?", so that the text has exactly one place per character and each place
// becomes one byte; padding and cutting it to a field's width then keep the record's length.
QString Feldtext(const QString& text);
// Whether Feldtext keeps the character as it is (no control character, no half of a pair).
inline bool Feldzeichen(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x20 && u != 0x7F && !(u >= 0x80 && u < 0xA0) && !c.isSurrogate();
}

// The ANSI/OEM conversion of byte texts (Windows-1252 <-> IBM850); bytes without a
// counterpart become "?".
QByteArray AnsiNachOem(const QByteArray& ansi);
QByteArray OemNachAnsi(const QByteArray& oem);

} // namespace vb
