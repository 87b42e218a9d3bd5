/*
 * Builds the name part in one pass, holding back a separator until a usable character follows it.
 */
#include "Testnamen.h"

namespace orvtest {

std::string Namensteil(const QString& text)
{
    std::string aus;
    bool trenner = false;
    auto anhaengen = [&](const char* teil) {
        // Written only between two pieces: " Ä - 1." gives "Ae_1", with nothing in front because
        // aus is still empty and nothing behind because no piece follows.
        if (trenner && !aus.empty())
            aus += '_';
        trenner = false;
        aus += teil;
    };
    for (const QChar c : text) {
        switch (c.unicode()) {
        // The umlauts come before the decomposition below, which would reduce "ä" to a bare "a".
        case u'ä': anhaengen("ae"); continue;
        case u'ö': anhaengen("oe"); continue;
        case u'ü': anhaengen("ue"); continue;
        case u'Ä': anhaengen("Ae"); continue;
        case u'Ö': anhaengen("Oe"); continue;
        case u'Ü': anhaengen("Ue"); continue;
        case u'ß': anhaengen("ss"); continue;
        default: break;
        }
        // "é" becomes "e": the base letter of the decomposed character.
        const QChar basis = c.decompositionTag() == QChar::Canonical ? c.decomposition().at(0) : c;
        const char16_t u = basis.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')) {
            const char zeichen[2] = {static_cast<char>(u), '\0'};
            anhaengen(zeichen);
        } else {
            trenner = true;
        }
    }
    return aus;
}

} // namespace orvtest
