#pragma once
// Text for the XML files the program writes: element text with "&", "<" and ">" escaped, and the
// whole document encoded in ISO-8859-15, where a character the set lacks becomes a numeric
// character reference ("&#8594;") instead of the "?" of a plain conversion, so that no character
// is lost and the file stays well-formed.
#include <QByteArray>
#include <QString>

namespace XmlText {

// The value of an element, well-formed: "&" as "&amp;", "<" as "&lt;" and ">" as "&gt;"; every
// character XML 1.0 forbids (the control characters below 0x20 other than TAB, CR and LF, half a
// surrogate pair, U+FFFE and U+FFFF) is left out; every other character as it is.
QString Maskieren(const QString& text);
// The same for a file that keeps each element on its line (the municipal-tax declaration, whose
// join reads its first line): TAB, CR and LF as character references ("&#9;", "&#13;", "&#10;").
QString MaskierenEinzeilig(const QString& text);

// Whether XML 1.0 allows the character in a document (TAB, LF and CR among the controls).
bool ErlaubtesZeichen(char16_t zeichen);

// The document's bytes in ISO-8859-15; characters outside the set (also those outside the basic
// plane, written as one reference for the pair) become "&#<code point>;". A character XML 1.0
// forbids is left out, so that no value the callers did not mask can make the file unreadable.
QByteArray Kodieren(const QString& text);

} // namespace XmlText
