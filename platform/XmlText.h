#pragma once
// Text for the XML files the program writes: element text with "&", "<" and ">" escaped, and the
// whole document encoded in ISO-8859-15, where a character the set lacks becomes a numeric
// character reference ("&#8594;") instead of the "?" of a plain conversion, so that no character
// is lost and the file stays well-formed.
#include <QByteArray>
#include <QString>

namespace XmlText {

// The text with "&" as "&amp;", "<" as "&lt;" and ">" as "&gt;"; every other character as it is.
QString Maskieren(const QString& text);

// The document's bytes in ISO-8859-15; characters outside the set (also those outside the basic
// plane, written as one reference for the pair) become "&#<code point>;".
QByteArray Kodieren(const QString& text);

} // namespace XmlText
