#pragma once
// Records built from the layout tables, so that a test of the content view needs no producer: every
// field of a record type's layout gets a value of its display code at its position (text "F" and
// the field number, number 1, count 5, hundredths 12345, date 15.05.2010, month date 05.2010, signed
// amount +1.234,56), over a filler of blanks of the record's length; then the given texts at their
// 1-based positions.
#include "socialinsurance/Satzlayouts.h"

#include <QString>
#include <utility>
#include <vector>

namespace satzbau {

inline QString einsetzen(QString s, int position, const QString& text)
{
    if (s.size() < position - 1 + text.size())
        s = s.leftJustified(position - 1 + text.size(), QLatin1Char(' '));
    s.replace(position - 1, text.size(), text);
    return s;
}

inline QString beispielwert(const Satzlayouts::Feld& f)
{
    QString w;
    switch (f.code) {
    case 0: w = (QStringLiteral("F%1").arg(f.nummer) + QString(f.laenge, QLatin1Char('x'))).left(std::min(f.laenge, 24)); break;
    case 1: w = QStringLiteral("1").rightJustified(f.laenge, QLatin1Char('0')); break;
    case 2: w = QStringLiteral("5").rightJustified(f.laenge, QLatin1Char('0')); break;
    case 3: w = QStringLiteral("12345").rightJustified(f.laenge, QLatin1Char('0')).right(f.laenge); break;
    case 5: w = QStringLiteral("15052010"); break;
    case 6: w = QStringLiteral("00052010"); break;
    case 7: w = QStringLiteral("123456").rightJustified(f.laenge, QLatin1Char('0')); break;
    default: break;
    }
    return w.left(f.laenge);
}

// A whole record of `satzart` with every field filled, the employer name at 31 (types below 200)
// and the given texts.
inline QString satz(int satzart, const std::vector<std::pair<int, QString>>& texte = {}, bool felderFuellen = true)
{
    const std::optional<Satzlayouts::Layout> l = Satzlayouts::LayoutFuer(satzart);
    QString s(l ? l->satzlaenge : 1000, QLatin1Char(' '));
    if (l && felderFuellen) {
        for (const auto* felder : {&l->felder, &l->felder2})
            for (const Satzlayouts::Feld& f : *felder) {
                if (f.nummer == 0)
                    continue;
                s = einsetzen(s, f.position, beispielwert(f));
                if (f.code == 7)
                    s = einsetzen(s, f.position - 1, QStringLiteral("+"));
            }
    }
    if (satzart < 200 && satzart != 45 && satzart != 46)
        s = einsetzen(s, 31, QStringLiteral("Tischlerei Berger GmbH").leftJustified(40));
    for (const auto& [pos, text] : texte)
        s = einsetzen(s, pos, text);
    return s;
}

// The employer list of the tax-office rows (item 2 the name, item 8 the telephone).
inline QString arbeitgeberliste()
{
    return QStringLiteral("46#1234567#Tischlerei Berger#Hauptplatz 1#4020#Linz#2009#3#0732 1234#0732 1235#");
}

} // namespace satzbau
