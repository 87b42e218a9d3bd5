/*
 * Turns amounts, digit strings and dates into Austrian text and reads such numbers back.
 * ZahlAlsText takes one of two paths: GanzzahlAlsText when the rounded value comes as an int64_t,
 * else ZiffernAlsText with a digit string. Both write from the last character to the first,
 * because grouping counts from the right, and both take the sign separately so that a zero can
 * carry one.
 */
#include "platform/Gebietsschema.h"

#include "platform/vb.h"

#include <cmath>
#include <cstdlib>

namespace vb {

const QLocale& Gebietsschema()
{
    static const QLocale l(QLocale::German, QLocale::Austria);
    return l;
}

namespace {

// Writes the number text backwards into the end of `puffer`; returns the start.
char* Schreiben(char* ende, const char* ziffern, int anzahl, int nachkommastellen,
                bool gruppieren, bool negativ, bool fuehrendeNull)
{
    // `ende` is one past the last character; the caller leaves room for digits, separators, a
    // leading zero and the sign.
    char* p = ende;
    int i = anzahl - 1;
    // Missing digits become zeros: "5" with two places ends as "0,05", or ",05" without
    // `fuehrendeNull`.
    for (int s = 0; s < nachkommastellen; ++s)
        *--p = i >= 0 ? ziffern[i--] : '0';
    if (nachkommastellen > 0)
        *--p = ',';
    if (i < 0) {
        if (fuehrendeNull || nachkommastellen == 0)
            *--p = '0';
    } else {
        int gruppe = 0;
        while (i >= 0) {
            // Written only when a further digit follows: "123" gets no point, "1234" becomes
            // "1.234".
            if (gruppieren && gruppe == 3) {
                *--p = '.';
                gruppe = 0;
            }
            *--p = ziffern[i--];
            ++gruppe;
        }
    }
    if (negativ)
        *--p = '-';
    return p;
}

} // namespace

QString GanzzahlAlsText(int64_t einheiten, int nachkommastellen, bool gruppieren, bool negativ)
{
    // Written backwards straight into UTF-16, one allocation: this runs for every amount shown.
    char16_t puffer[48];
    char16_t* const ende = puffer + 48;
    char16_t* p = ende;
    // Unsigned subtraction gives the magnitude even of INT64_MIN, whose negation does not fit into
    // int64_t.
    uint64_t u = einheiten < 0 ? uint64_t(0) - uint64_t(einheiten) : uint64_t(einheiten);
    if (einheiten < 0)
        negativ = true;
    for (int s = 0; s < nachkommastellen; ++s) {
        *--p = char16_t(u'0' + u % 10);
        u /= 10;
    }
    if (nachkommastellen > 0)
        *--p = kDezimalzeichen;
    int gruppe = 0;
    // Runs at least once, so 5 units with two places give "0,05".
    do {
        if (gruppieren && gruppe == 3) {
            *--p = kTausenderzeichen;
            gruppe = 0;
        }
        *--p = char16_t(u'0' + u % 10);
        u /= 10;
        ++gruppe;
    } while (u != 0);
    if (negativ)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), ende - p);
}

QString ZiffernAlsText(const std::string& ziffern, int nachkommastellen, bool gruppieren,
                       bool negativ, bool fuehrendeNull)
{
    const std::string z = ziffern == "0" ? std::string() : ziffern;
    // A third of the length covers the grouping points; the 8 spare places cover comma, leading
    // zero and sign.
    std::string puffer(z.size() + z.size() / 3 + nachkommastellen + 8, ' ');
    char* ende = puffer.data() + puffer.size();
    char* start = Schreiben(ende, z.data(), static_cast<int>(z.size()), nachkommastellen,
                            gruppieren, negativ, fuehrendeNull);
    return QString::fromLatin1(start, ende - start);
}

QString ZahlAlsText(double wert, int nachkommastellen, bool gruppieren)
{
    int64_t n;
    // An integer zero has no sign, so it comes from `wert`: -0.001 gives "-0,00", but -0.0 gives
    // "0,00".
    if (RundenAufStellenGanz(wert, nachkommastellen, n))
        return GanzzahlAlsText(n, nachkommastellen, gruppieren, std::signbit(wert) && wert != 0.0);
    if (std::isnan(wert))
        return QStringLiteral("NaN");
    if (std::isinf(wert))
        return wert < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    return ZiffernAlsText(RundenAufStellenDezimal(wert, nachkommastellen), nachkommastellen,
                          gruppieren, wert < 0);
}

QString DatumAlsText(const QDate& datum)
{
    if (!datum.isValid())
        return QString();
    char puffer[16];
    const int j = datum.year();
    // Four-digit years keep the text at ten characters plus terminator, within `puffer`.
    if (j < 0 || j > 9999)
        return datum.toString(QStringLiteral("dd.MM.yyyy"));
    std::snprintf(puffer, sizeof puffer, "%02d.%02d.%04d", datum.day(), datum.month(), j);
    return QString::fromLatin1(puffer);
}

bool TextAlsZahl(const QString& text, double& wert)
{
    const QString t = text.trimmed();
    std::string zahl;
    zahl.reserve(t.size() + 1);
    int i = 0;
    const int n = static_cast<int>(t.size());
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            zahl.push_back('-');
        ++i;
    }
    bool ziffern = false;
    bool komma = false;
    // Still null after a sign, so "-.5" is refused: a point needs a digit before it.
    QChar vorher;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            zahl.push_back(char(c.unicode()));
            ziffern = true;
        } else if (c == kTausenderzeichen && !komma && vorher.isDigit() && i + 1 < n &&
                   t[i + 1].isDigit()) {
            // grouping between digits of the whole part
        } else if (c == kDezimalzeichen && !komma) {
            // From here a point or a second comma is refused; "1.234,50" is collected as
            // "1234.50".
            komma = true;
            zahl.push_back('.');
        } else {
            return false;
        }
        vorher = c;
    }
    // Refuses a lone sign or comma; ",5" and "5," pass.
    if (!ziffern)
        return false;
    wert = std::strtod(zahl.c_str(), nullptr);
    return true;
}

} // namespace vb
