/*
 * Matches parts by name, not by position: one pass over the new state finds changed and added
 * parts, a second over the printed state finds those that are gone.
 */
#include "Grundlagen/Druckstand.h"

namespace Druckstand {

QStringList Abweichungen(const Stand& gedruckt, const Stand& jetzt)
{
    QStringList r;
    const auto suchen = [](const Stand& s, const QString& name) -> const Teil* {
        for (const Teil& t : s)
            if (t.name == name)
                return &t;
        return nullptr;
    };
    const auto zeile = [](const Teil& t, const QString& vorher, const QString& nachher) {
        // The three-argument arg fills all places in one pass, so a "%1" inside a text stays as it
        // is.
        return t.zeigen ? QStringLiteral("%1: \"%2\" im Ausdruck, jetzt \"%3\"").arg(t.name, vorher, nachher) : t.name;
    };
    for (const Teil& t : jetzt) {
        const Teil* g = suchen(gedruckt, t.name);
        if (!g)
            r << t.name;
        else if (g->text != t.text)
            r << zeile(t, g->text, t.text);
    }
    for (const Teil& g : gedruckt)
        if (!suchen(jetzt, g.name))
            r << g.name;
    return r;
}

} // namespace Druckstand
