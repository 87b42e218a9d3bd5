#include "platform/XmlText.h"

#include "platform/Zeichensatz.h"

#include <cstring>

namespace XmlText {

QString Maskieren(const QString& text)
{
    // Most values hold none of the three; they are returned without a copy.
    if (!text.contains(u'&') && !text.contains(u'<') && !text.contains(u'>'))
        return text;
    QString r;
    r.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': r += QLatin1String("&amp;"); break;
        case u'<': r += QLatin1String("&lt;"); break;
        case u'>': r += QLatin1String("&gt;"); break;
        default: r += c; break;
        }
    }
    return r;
}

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
        if (c.unicode() < 0xA0) {
            // ASCII and the C1 range: the same code in ISO-8859-15.
            if (n >= r.size())
                r.resize(r.size() * 2 + 16);
            r.data()[n++] = char(c.unicode());
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && z[i + 1].isLowSurrogate()) {
            anhaengen("&#" + QByteArray::number(QChar::surrogateToUcs4(c, z[i + 1])) + ';');
            ++i;
            continue;
        }
        const int code = vb::ZeichenKodieren(c, vb::Zeichensatz::Iso885915);
        if (code >= 0) {
            if (n >= r.size())
                r.resize(r.size() * 2 + 16);
            r.data()[n++] = char(code);
        } else {
            anhaengen("&#" + QByteArray::number(c.unicode()) + ';');
        }
    }
    r.truncate(n);
    return r;
}

} // namespace XmlText
