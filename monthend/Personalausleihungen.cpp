#include "monthend/Personalausleihungen.h"

#include <QStringList>

namespace Personalausleihungen {

namespace {

bool ganzeZahl(const QString& t, qint64& wert)
{
    bool ok = false;
    wert = t.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

std::vector<Ausleihung> Lesen(const QString& text)
{
    std::vector<Ausleihung> r;
    if (!text.contains(QLatin1String("<#")))
        return r;
    QStringList saetze = text.split(u'#');
    saetze.removeLast();  // the rest after the last "#"
    for (const QString& s : saetze) {
        const QStringList f = s.split(u'<');
        if (f.size() < 5)
            continue;
        qint64 monat = 0, jahr = 0, ang = 0, arb = 0;
        if (!ganzeZahl(f[0], monat) || !ganzeZahl(f[1], jahr) || !ganzeZahl(f[3], ang) || !ganzeZahl(f[4], arb))
            continue;
        r.push_back({int(monat), int(jahr), f[2], ang, arb});
    }
    return r;
}

QString Schreiben(const std::vector<Ausleihung>& records)
{
    if (records.empty())
        return QStringLiteral("#");
    QString t;
    for (const Ausleihung& a : records)
        t += QStringLiteral("%1<%2<%3<%4<%5<#").arg(a.monat).arg(a.jahr).arg(a.schluessel).arg(a.angestellte).arg(a.arbeiter);
    return t;
}

double Monatsbemessung(const QString& text, int monat, int jahr, int gruppe)
{
    qint64 cent = 0;
    for (const Ausleihung& a : Lesen(text)) {
        if (a.monat != monat || a.jahr != jahr)
            continue;
        if (gruppe == 0)
            cent += a.angestellte + a.arbeiter;
        else if (gruppe == 1)
            cent += a.arbeiter;
        else if (gruppe == 100)
            cent += a.angestellte;
    }
    return double(cent) / 100.0;
}

} // namespace Personalausleihungen
