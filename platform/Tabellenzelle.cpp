#include "platform/Tabellenzelle.h"

namespace Tabellenzelle {

namespace {

// The characters a spreadsheet may split a row on besides the file's own separator and TAB (which
// become blanks): a comma file opened where the list separator is ";" is split on ";", a TAB file
// may be imported with "," or ";" as separator.
bool trenntVielleicht(QChar c) { return c == u';' || c == u','; }

// Whether the text from `ab` on would be read as the start of a formula.
bool beginntFormelAb(const QString& text, qsizetype ab)
{
    for (qsizetype i = ab; i < text.size(); ++i) {
        const QChar c = text[i];
        // A spreadsheet drops the quotes around a cell ("=HYPERLINK(…)") before it looks for a
        // formula, as it skips leading blanks.
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'"')
            continue;
        return c == u'=' || c == u'+' || c == u'-' || c == u'@';
    }
    return false;
}

} // namespace

QString Wert(const QString& wert, QChar trenner)
{
    QString w = wert;
    for (QChar& c : w)
        if (c == u'\t' || c == u'\r' || c == u'\n' || c == trenner)
            c = u' ';
    return w;
}

bool BeginntFormel(const QString& text) { return beginntFormelAb(text, 0); }

QString Text(const QString& text, QChar trenner)
{
    const QString w = Wert(text, trenner);
    QString t;
    t.reserve(w.size() + 1);
    if (BeginntFormel(w))
        t += u'\'';
    for (qsizetype i = 0; i < w.size(); ++i) {
        t += w[i];
        // Each part a spreadsheet could make a cell of is defused as the cell itself is.
        if (trenntVielleicht(w[i]) && beginntFormelAb(w, i + 1))
            t += u'\'';
    }
    return t;
}

} // namespace Tabellenzelle
