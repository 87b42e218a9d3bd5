#include "platform/XmlText.h"

#include "platform/Zeichensatz.h"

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
    QByteArray r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            r += "&#" + QByteArray::number(QChar::surrogateToUcs4(c, text.at(i + 1))) + ';';
            ++i;
            continue;
        }
        const int code = vb::ZeichenKodieren(c, vb::Zeichensatz::Iso885915);
        if (code >= 0)
            r += char(code);
        else
            r += "&#" + QByteArray::number(c.unicode()) + ';';
    }
    return r;
}

} // namespace XmlText
