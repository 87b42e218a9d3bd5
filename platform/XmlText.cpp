/*
 * Makes text fit for XML in two stages: maskieren escapes the markup in a single value, and
 * Kodieren turns the assembled document into bytes. Kodieren leaves "&", "<" and ">" alone, so
 * values have to be masked before they are joined into the document, and just once, or "&amp;"
 * would become "&amp;amp;". Both stages ask ErlaubtesZeichen about one UTF-16 unit at a time; it
 * lets surrogates through, so each stage checks the pairs itself.
 */
#include "platform/XmlText.h"

#include "platform/Zeichensatz.h"

#include <algorithm>
#include <cstring>

namespace XmlText {

bool ErlaubtesZeichen(char16_t c)
{
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    return c != 0xFFFE && c != 0xFFFF;
}

namespace {

QString maskieren(const QString& text, bool einzeilig)
{
    auto unauffaellig = [einzeilig](QChar c) {
        const char16_t u = c.unicode();
        if (u < 0x20)
            return !einzeilig && (u == 0x09 || u == 0x0A || u == 0x0D);
        // The bound at 0xD800 sends surrogates, and with them everything from U+E000 up, to the
        // loop below, which copies the valid ones unchanged.
        return u != u'&' && u != u'<' && u != u'>' && u < 0xD800;
    };
    // Most values hold none of these; they are returned without a copy.
    if (std::all_of(text.cbegin(), text.cend(), unauffaellig))
        return text;
    QString r;
    r.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == u'&') {
            r += QLatin1String("&amp;");
        } else if (u == u'<') {
            r += QLatin1String("&lt;");
        } else if (u == u'>') {
            r += QLatin1String("&gt;");
        } else if (einzeilig && (u == 0x09 || u == 0x0A || u == 0x0D)) {
            // Tested before the last branch, which would copy these three raw.
            r += QLatin1String("&#") + QString::number(int(u)) + u';';
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            r += c;
            r += text.at(++i);
        } else if (!c.isSurrogate() && ErlaubtesZeichen(u)) {
            r += c;
        }
    }
    return r;
}

} // namespace

QString Maskieren(const QString& text) { return maskieren(text, false); }

QString MaskierenEinzeilig(const QString& text) { return maskieren(text, true); }

QByteArray Kodieren(const QString& text)
{
    // One byte per character is the rule; a reference makes the result longer, so bytes are
    // written in place and the array grows only for references.
    QByteArray r(text.size(), Qt::Uninitialized);
    qsizetype n = 0;
    auto anhaengen = [&](const QByteArray& teil) {
        if (n + teil.size() > r.size())
            r.resize(qMax(r.size() * 2, n + teil.size()));
        std::memcpy(r.data() + n, teil.constData(), size_t(teil.size()));
        n += teil.size();
    };
    const QChar* z = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = z[i];
        if (!ErlaubtesZeichen(c.unicode()))
            continue;
        if (c.unicode() < 0xA0) {
            // ASCII and the C1 range: the same code in ISO-8859-15.
            if (n >= r.size())
                r.resize(r.size() * 2 + 16);
            r.data()[n++] = char(c.unicode());
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && z[i + 1].isLowSurrogate()) {
            // The two halves are joined first: U+1F600 is written as "&#128512;".
            anhaengen("&#" + QByteArray::number(QChar::surrogateToUcs4(c, z[i + 1])) + ';');
            ++i;
            continue;
        }
        if (c.isSurrogate())
            continue;  // half a pair: no character at all
        const int code = vb::ZeichenKodieren(c, vb::Zeichensatz::Iso885915);
        if (code >= 0) {
            // References can use up the room of later characters: for "→€" the array starts with 2
            // bytes, "&#8594;" grows it to 7 and fills it, and the one byte of "€" then grows it
            // to 30.
            if (n >= r.size())
                r.resize(r.size() * 2 + 16);
            r.data()[n++] = char(code);
        } else {
            anhaengen("&#" + QByteArray::number(c.unicode()) + ';');
        }
    }
    // Dropped characters and growth leave an uninitialized tail, which must not reach the file.
    r.truncate(n);
    return r;
}

} // namespace XmlText
