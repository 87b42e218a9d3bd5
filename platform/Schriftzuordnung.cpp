/*
 * Translates requested font names into installed families and builds print fonts from them.
 * DruckSchrift passes its name through SchriftFamilie, which looks it up in one constant table.
 * That table is built on first use and only read afterwards, so callers need no set-up step.
 */
#include "platform/Schriftzuordnung.h"

#include <QHash>

namespace druck {
namespace {

const QHash<QString, QString>& tabelle()
{
    // Keys must be lower case without outer blanks, because SchriftFamilie brings the name into
    // that form before an exact lookup.
    static const QHash<QString, QString> t = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial narrow"), QStringLiteral("Liberation Sans Narrow")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("ms sans serif"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("microsoft sans serif"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("ms serif"), QStringLiteral("DejaVu Serif")},
        {QStringLiteral("ocr-b"), QStringLiteral("OCR B")},
        {QStringLiteral("ocr b"), QStringLiteral("OCR B")},
        {QStringLiteral("ocrb"), QStringLiteral("OCR B")},
        {QStringLiteral("ocr-b 10 bt"), QStringLiteral("OCR B")},
        {QStringLiteral("ocr-b-10 bt"), QStringLiteral("OCR B")},
    };
    return t;
}

} // namespace

QString SchriftFamilie(const QString& name)
{
    const QString schluessel = name.trimmed().toLower();
    const auto it = tabelle().constFind(schluessel);
    // An unknown name loses its outer blanks but keeps its capitals: " Foo Sans " comes back as
    // "Foo Sans".
    return it != tabelle().constEnd() ? *it : name.trimmed();
}

QFont DruckSchrift(const QString& name, double punkte, bool fett, bool kursiv, bool unterstrichen)
{
    QFont f(SchriftFamilie(name));
    // QFont does not accept a size of zero or less, so such a size becomes 10 points.
    f.setPointSizeF(punkte > 0 ? punkte : 10);
    f.setBold(fett);
    f.setItalic(kursiv);
    f.setUnderline(unterstrichen);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferQuality));
    // Without kerning, a glyph's advance does not depend on its neighbour.
    f.setKerning(false);
    return f;
}

} // namespace druck
