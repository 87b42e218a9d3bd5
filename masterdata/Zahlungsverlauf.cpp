/*
 * Splits the payment history out of a `Diverses` text into entries, and joins it back so that
 * untouched entries keep their bytes. The read path cuts out section 1 alone and parses it; the
 * write path splits every section, hands the parsed history to the caller's function and joins all
 * of it again. No state is kept between calls.
 */
#include "masterdata/Zahlungsverlauf.h"

#include "Grundlagen/basLohn.h"
#include "platform/vb.h"

namespace Zahlungsverlauf {

bool Eintrag::gleicheWerte(const Eintrag& e) const
{
    return jahr == e.jahr && monat == e.monat && sz == e.sz && laufend == e.laufend && szBezahlt == e.szBezahlt
           && laufendBezahlt == e.laufendBezahlt;
}

// The pointer leads into `eintraege`; adding or removing entries can make it dangle.
Eintrag* Verlauf::finden(int jahr, int monat)
{
    for (Eintrag& e : eintraege)
        if (e.jahr == jahr && e.monat == monat)
            return &e;
    return nullptr;
}

const Eintrag* Verlauf::finden(int jahr, int monat) const
{
    return const_cast<Verlauf*>(this)->finden(jahr, monat);
}

Eintrag EintragLesen(const QString& text)
{
    QStringList f = text.split(u'+');
    // Padding makes f[5] valid for short entries: "2010+3" reads as March 2010 with four zero
    // amounts.
    while (f.size() < 6)
        f << QString();
    Eintrag e;
    e.jahr = int(vb::Val(f[0]));
    e.monat = int(vb::Val(f[1]));
    e.sz = basLohn::CentInBetrag(f[2]);
    e.laufend = basLohn::CentInBetrag(f[3]);
    e.szBezahlt = basLohn::CentInBetrag(f[4]);
    e.laufendBezahlt = basLohn::CentInBetrag(f[5]);
    e.text = text;
    return e;
}

QString EintragText(const Eintrag& e)
{
    return QString::number(e.jahr) + u'+' + QString::number(e.monat) + u'+' + basLohn::BetragInCentText(e.sz) + u'+'
           + basLohn::BetragInCentText(e.laufend) + u'+' + basLohn::BetragInCentText(e.szBezahlt) + u'+'
           + basLohn::BetragInCentText(e.laufendBezahlt) + QStringLiteral("++");
}

Verlauf Lesen(const QString& abschnitt)
{
    Verlauf v;
    QStringList teile = abschnitt.split(u'*');
    v.rest = teile.takeLast();  // split always gives at least one element
    v.eintraege.reserve(size_t(teile.size()));
    for (const QString& t : teile)
        v.eintraege.push_back(EintragLesen(t));
    return v;
}

QString Schreiben(const Verlauf& v)
{
    QString t;
    for (const Eintrag& e : v.eintraege) {
        // The stored text is parsed again and compared exactly, which works because both sides
        // went through the same conversion. With szBezahlt set to 5, "2010+3+500+925++++" no
        // longer matches and is rebuilt as "2010+3+500+925+500+++". A new entry has a null text
        // and is always built.
        const bool unveraendert = !e.text.isNull() && EintragLesen(e.text).gleicheWerte(e);
        t += (unveraendert ? e.text : EintragText(e)) + u'*';
    }
    return t + v.rest;
}

QStringList Abschnitte(const QString& diverses)
{
    QStringList a = diverses.split(u'#');
    // Without this, each read and write would add one more "#" at the end.
    if (a.size() > 1 && diverses.endsWith(u'#'))
        a.removeLast();
    while (a.size() < kAbschnitte)
        a << QString();
    return a;
}

QString AbschnitteVerbinden(QStringList abschnitte)
{
    while (abschnitte.size() < kAbschnitte)
        abschnitte << QString();
    QString t;
    for (const QString& s : std::as_const(abschnitte))
        t += s + u'#';
    return t;
}

Verlauf AusDiverses(const QString& diverses)
{
    const qsizetype a = diverses.indexOf(u'#');
    if (a < 0)
        return Lesen(QString());
    const qsizetype b = diverses.indexOf(u'#', a + 1);
    // For "x#E*#y", a is 1 and b is 4, so two characters, "E*", are taken; without a second "#",
    // -1 takes everything to the end.
    return Lesen(diverses.mid(a + 1, b < 0 ? -1 : b - a - 1));
}

std::optional<Eintrag> MonatLesen(const QString& diverses, int jahr, int monat)
{
    const Verlauf v = AusDiverses(diverses);
    if (const Eintrag* e = v.finden(jahr, monat))
        return *e;
    return std::nullopt;
}

QString DiversesAendern(const QString& diverses, const std::function<void(Verlauf&)>& aendern)
{
    QStringList a = Abschnitte(diverses);
    // Index 1 exists even for an empty text, since `Abschnitte` fills up to eleven.
    Verlauf v = Lesen(a[1]);
    aendern(v);
    a[1] = Schreiben(v);
    return AbschnitteVerbinden(a);
}

} // namespace Zahlungsverlauf
