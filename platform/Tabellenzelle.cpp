#include "platform/Tabellenzelle.h"

namespace Tabellenzelle {

QString Wert(const QString& wert, QChar trenner)
{
    QString w = wert;
    for (QChar& c : w)
        if (c == u'\t' || c == u'\r' || c == u'\n' || c == trenner)
            c = u' ';
    return w;
}

bool BeginntFormel(const QString& text)
{
    for (QChar c : text) {
        // A spreadsheet drops the quotes around a cell ("=HYPERLINK(…)") before it looks for a
        // formula, as it skips leading blanks.
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'"')
            continue;
        return c == u'=' || c == u'+' || c == u'-' || c == u'@';
    }
    return false;
}

QString Text(const QString& text, QChar trenner)
{
    QString t = Wert(text, trenner);
    if (BeginntFormel(t))
        t.prepend(u'\'');
    return t;
}

} // namespace Tabellenzelle
