/*
 * Splits the bank table that is compiled in as text into records once, on the first call, and
 * derives the grid rows from them.
 */
#include "monthend/Bankenverzeichnis.h"

namespace Bankenverzeichnis {

namespace {

const char* const kDaten =
#include "monthend/Bankenverzeichnis.inc"
    ;

} // namespace

const std::vector<Bank>& Banken()
{
    static const std::vector<Bank> banken = [] {
        std::vector<Bank> r;
        for (const QString& zeile : QString::fromUtf8(kDaten).split(u'\n', Qt::SkipEmptyParts)) {
            // Exactly three tab-separated fields make a bank; a line with more or fewer is passed
            // over without a message.
            const QStringList t = zeile.split(u'\t');
            if (t.size() == 3)
                r.push_back({t[0], t[1], t[2]});
        }
        return r;
    }();
    return banken;
}

QStringList Zeilentexte()
{
    QStringList r;
    for (const Bank& b : Banken())
        r << b.blz + u'\t' + b.name + u'\t' + b.kennung;
    return r;
}

QString Formatzeile()
{
    return u'<' + QStringLiteral("BLZ").leftJustified(8) + QStringLiteral("|<") + QStringLiteral("Kreditinstitut").leftJustified(59)
           + QStringLiteral("|<") + QStringLiteral("Bankkennung").leftJustified(25) + QStringLiteral("||");
}

} // namespace Bankenverzeichnis
