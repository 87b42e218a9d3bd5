/*
 * Gives the program the BASIC runtime's conversions, rounding, number and date formats, text
 * functions and date arithmetic on Qt types; its runtime errors are thrown as exceptions carrying
 * the runtime's numbers 5, 6 and 13. Rounding first tries exact whole-number arithmetic and falls
 * back to the decimal digits printed by the C library. Numbers become text the same way, by a
 * quick route for common values and snprintf for the rest. A number pattern is cut into sections,
 * parsed into placeholders and literals, then filled with rounded digits. The functions share
 * constant tables but no changing state; they rely on the default floating-point rounding mode and
 * on a C numeric locale with "." as decimal point.
 */
#include "platform/vb.h"

#include "platform/Datum.h"
#include "platform/Gebietsschema.h"
#include "platform/Zeichensatz.h"

#include <QLocale>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vb {

// ---------------------------------------------------------------------------------------------
// Errors

Laufzeitfehler::Laufzeitfehler(int nummer, const QString& text)
    : OrvFehler(text), m_nummer(nummer)
{
}

// Error 6 of the runtime. An empty `wert` leaves out the brackets, otherwise the offending value
// is shown in them.
Ueberlauf::Ueberlauf(const QString& wert)
    : Laufzeitfehler(6, wert.isEmpty() ? QStringLiteral("Überlauf")
                                       : QStringLiteral("Überlauf (%1)").arg(wert))
{
}

// Error 13 of the runtime. The test is for a null text, not an empty one: an empty text that
// failed to convert is still shown as (""), while a null text gives the bare message.
Typenkonflikt::Typenkonflikt(const QString& wert)
    : Laufzeitfehler(13, wert.isNull() ? QStringLiteral("Typen unverträglich")
                                       : QStringLiteral("Typen unverträglich (\"%1\")").arg(wert))
{
}

// Error 5 of the runtime; `was` names the function and the argument that was refused, such as
// "Mid: Start 0".
UngueltigerAufruf::UngueltigerAufruf(const QString& was)
    : Laufzeitfehler(5, was.isEmpty() ? QStringLiteral("Unzulässiger Prozeduraufruf oder unzulässiges Argument")
                                      : QStringLiteral("Unzulässiger Prozeduraufruf oder unzulässiges Argument (%1)").arg(was))
{
}

// ---------------------------------------------------------------------------------------------
// Rounding

namespace {

// The table ends at 10^22 because that is the last power of ten a double holds exactly (5^22 is
// below 2^53, 5^23 is not). Signifikant15 depends on this exactness and refuses a larger k.
constexpr double kZehnHoch[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// The same powers as whole numbers, up to 10^18, the largest that fits into int64_t.
constexpr int64_t kZehnHochGanz[19] = {1LL,
                                       10LL,
                                       100LL,
                                       1000LL,
                                       10000LL,
                                       100000LL,
                                       1000000LL,
                                       10000000LL,
                                       100000000LL,
                                       1000000000LL,
                                       10000000000LL,
                                       100000000000LL,
                                       1000000000000LL,
                                       10000000000000LL,
                                       100000000000000LL,
                                       1000000000000000LL,
                                       10000000000000000LL,
                                       100000000000000000LL,
                                       1000000000000000000LL};
// Below 2^53 a whole number converts to a double without loss. RundenAufStellen therefore divides
// two exact values and rounds just once, in the division.
constexpr int64_t kGrenze53 = int64_t(1) << 53;

// Veltkamp's split of a double into two halves of 26 bits each, so products of halves are exact.
inline void Teilen(double a, double& hoch, double& tief)
{
    // hoch + tief gives back `a` exactly. The expression c - (c - a) must be evaluated as it is
    // written: an optimisation that simplifies it algebraically would give hoch = a and tief = 0,
    // and the products of halves would no longer be exact.
    const double c = 134217729.0 * a;  // 2^27 + 1
    hoch = c - (c - a);
    tief = a - hoch;
}

// The halves of the powers of ten, split once so that Signifikant15 has to split just the value
// itself on each call.
struct ZehnerpotenzGeteilt {
    double hoch[23];
    double tief[23];
    ZehnerpotenzGeteilt()
    {
        for (int k = 0; k < 23; ++k)
            Teilen(kZehnHoch[k], hoch[k], tief[k]);
    }
};
// Filled when the program's static objects are initialised. The initialiser of a static object in
// another source file may run earlier and find zeros here, so rounding should not be called from
// one.
const ZehnerpotenzGeteilt kZehnHochGeteilt;

// The 15 significant digits of a > 0 as a whole number M (10^14 <= M < 10^15) with a ~ M / 10^k,
// M being a x 10^k rounded to the nearest whole number (halves to even, as the C library's
// conversion does). The product is split exactly into hi + lo (Dekker), so the rounding sees the
// exact binary value. Only for 0 <= k <= 22, where 10^k is exact.
inline bool Signifikant15(double a, int& k, int64_t& M)
{
    double ah, al;
    Teilen(a, ah, al);
    // `k` comes in as an estimate and goes out matching M; each round moves it by one. Rounding up
    // can itself cause a correction: 9.999999999999998 with k = 14 rounds to 10^15, which has 16
    // digits, so the next round with k = 13 gives M = 10^14.
    for (int versuch = 0; versuch < 4; ++versuch) {
        // Outside the table the power is not exact. The caller then reports failure, and the
        // decimal route takes over.
        if (k < 0 || k > 22)
            return false;
        const double p = kZehnHoch[k];
        const double ph = kZehnHochGeteilt.hoch[k];
        const double pl = kZehnHochGeteilt.tief[k];
        const double hi = a * p;
        // What the rounding of a * p lost, so that hi + lo is the exact product. The terms must be
        // added in this order, largest first, or the partial sums are rounded themselves.
        const double lo = ((ah * ph - hi) + ah * pl + al * ph) + al * pl;
        if (!(hi < 9007199254740992.0)) {  // 2^53: far too many digits, fewer decimals
            --k;
            continue;
        }
        // The cast cuts toward zero and cannot overflow, since the test above has kept hi below
        // 2^53.
        const double ganz = static_cast<double>(static_cast<int64_t>(hi));  // floor, hi >= 0
        const double f = hi - ganz;  // exact: hi < 2^53, its ulp divides the fraction
        int64_t m = static_cast<int64_t>(ganz);
        // hi's fraction is a multiple of its ulp and |lo| is at most half an ulp, so only an
        // exact half in hi needs lo to decide.
        if (f > 0.5 || (f == 0.5 && (lo > 0.0 || (lo == 0.0 && (m & 1)))))
            ++m;
        if (m >= kZehnHochGanz[15]) {
            --k;
            continue;
        }
        if (m < kZehnHochGanz[14]) {
            ++k;
            continue;
        }
        M = m;
        return true;
    }
    return false;
}

} // namespace

// Gives |wert| x 10^stellen as a whole number with the sign of `wert`, rounded twice: to 15
// significant digits, then to `stellen` decimals. So 1.005 to 2 places, stored as
// 1.00499999999999989, first becomes M = 100500000000000 with k = 14, then (M + 5 x 10^11) / 10^12
// = 101, that is 1.01. When it returns false, `n` is not set and the caller must take the decimal
// route.
bool RundenAufStellenGanz(double wert, int stellen, int64_t& n)
{
    if (stellen < 0 || stellen > 6)
        return false;
    const double a = std::fabs(wert);
    if (!(a < 1e15))  // also NaN
        return false;
    // Below 10^-(stellen+1) no rounding to 15 digits can reach half a unit of the last place.
    if (a < 1.0 / kZehnHoch[stellen + 1]) {
        // Zero ends here too, which matters because ilogb has no usable exponent for it.
        n = 0;
        return true;
    }
    // First estimate of k = 14 - floor(log10 a) from the binary exponent; Signifikant15 corrects it.
    const int e2 = std::ilogb(a);
    // For 1000 the binary exponent is 9, and 9 x 1233 >> 12 is 2, so k starts at 12. Signifikant15
    // then finds M = 10^15, one digit too many, and lowers k to 11. For values below 1 the shift
    // of the negative product rounds down: 0.5 gives k = 15.
    int k = 14 - ((e2 * 1233) >> 12);  // 1233/4096 ~ log10(2)
    int64_t M;
    if (!Signifikant15(a, k, M))
        return false;
    int64_t ergebnis;
    if (k > stellen) {
        // M carries k decimals and `stellen` of them are wanted, so the last k - stellen digits
        // are cut off. The early return for tiny values keeps this difference near 15 at most,
        // inside the table.
        const int64_t q = kZehnHochGanz[k - stellen];
        ergebnis = (M + q / 2) / q;  // halves away from zero (on the magnitude)
    } else {
        ergebnis = M * kZehnHochGanz[stellen - k];
    }
    if (ergebnis >= kGrenze53)
        return false;
    // The sign comes back after rounding, so halves go away from zero on both sides: 2.5 to 0
    // places gives 3, -2.5 gives -3.
    n = wert < 0 ? -ergebnis : ergebnis;
    return true;
}

// Gives the digits of |wert| x 10^stellen, rounded in two steps like RundenAufStellenGanz but on
// text, so size sets no limit. The result has no sign and no decimal sign, both of which are up to
// the caller. 1234.5678 to 2 places prints as the digits 123456780000000 with exponent 3; 4 + 2 =
// 6 digits are kept and the following 7 rounds them up to "123457". Zero, NaN and infinity give
// "0", the text callers compare with.
std::string RundenAufStellenDezimal(double wert, int stellen)
{
    const double a = std::fabs(wert);
    if (a == 0.0 || !std::isfinite(a))
        return "0";
    char puffer[64];
    // The offsets below follow from this layout: the first digit at 0, the point at 1, fourteen
    // digits from 2 to 15, "e" at 16 and the signed exponent from 17.
    std::snprintf(puffer, sizeof puffer, "%.14e", a);  // d.dddddddddddddde+XX
    std::string ziffern;
    ziffern.push_back(puffer[0]);
    ziffern.append(puffer + 2, 14);
    const int exponent = std::atoi(puffer + 17);
    const int vorKomma = exponent + 1;  // digits before the decimal point
    const int behalten = vorKomma + stellen;
    std::string n;
    // More places are wanted than there are significant digits, so the rest are zeros and nothing
    // is rounded.
    if (behalten >= 15) {
        n = ziffern + std::string(behalten - 15, '0');
    } else if (behalten < 0) {
        // The first digit lies at least two places below the last one kept: 0.0004 to 2 places has
        // behalten = -1 and cannot round up.
        n = "0";
    } else {
        // With behalten = 0 this is empty and the first digit alone decides: 0.006 to 2 places
        // becomes "1" (0.01) through the carry below, 0.004 stays empty and becomes "0".
        n = ziffern.substr(0, behalten);
        if (ziffern[behalten] >= '5') {  // a half goes away from zero
            int i = static_cast<int>(n.size()) - 1;
            // The carry runs through the nines: 9.996 to 2 places keeps "999", turns it into "000"
            // and gets a 1 in front, "1000", that is 10.00.
            while (i >= 0 && n[i] == '9')
                n[i--] = '0';
            if (i < 0)
                n.insert(n.begin(), '1');
            else
                ++n[i];
        }
        if (n.empty())
            n = "0";
    }
    const auto erste = n.find_first_not_of('0');
    return erste == std::string::npos ? std::string("0") : n.substr(erste);
}

double RundenAufStellen(double wert, int stellen)
{
    int64_t n;
    // A result of zero is returned as plain 0.0, so a small negative value such as -0.001 to 2
    // places does not come back as -0.
    if (RundenAufStellenGanz(wert, stellen, n))
        return n == 0 ? 0.0 : static_cast<double>(n) / kZehnHoch[stellen];
    // NaN and infinity pass through unchanged. They must be caught here, because the decimal route
    // would turn them into "0".
    if (!std::isfinite(wert))
        return wert;
    const std::string d = RundenAufStellenDezimal(wert, stellen);
    if (d == "0")
        return 0.0;
    // The value is put together as text, such as "-123457e-2", so that strtod rounds once to the
    // nearest double; a division could add an error of its own for numbers this long.
    const std::string text = (wert < 0 ? "-" : "") + d + "e-" + std::to_string(stellen);
    return std::strtod(text.c_str(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Integer conversions

double RundenGerade(double wert)
{
    // nearbyint follows the rounding mode, which is "to nearest, ties to even" unless changed.
    return std::nearbyint(wert);
}

namespace {
// Rounds halves to the even neighbour and checks the range afterwards: CInt(2.5) is 2, CInt(3.5)
// is 4, and CInt(32767.5) becomes 32768 and throws. The negated condition makes NaN throw as well.
// T must be a type whose limits a double holds exactly, which is why CLngLng has a check of its
// own.
template <typename T>
T GanzPruefen(double wert)
{
    const double r = RundenGerade(wert);
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max())))
        throw Ueberlauf(QString::number(wert, 'g', 17));
    return static_cast<T>(r);
}

// For values that are whole already: no rounding, and the comparison is made before the cast, so
// an excess throws instead of wrapping around.
template <typename T>
T GanzEngen(int64_t wert)
{
    if (wert < std::numeric_limits<T>::min() || wert > std::numeric_limits<T>::max())
        throw Ueberlauf(QString::number(wert));
    return static_cast<T>(wert);
}
} // namespace

int16_t CInt(double wert) { return GanzPruefen<int16_t>(wert); }
int32_t CLng(double wert) { return GanzPruefen<int32_t>(wert); }
uint8_t CByte(double wert) { return GanzPruefen<uint8_t>(wert); }
// Kept apart from GanzPruefen because the largest int64_t turns into 2^63 as a double. A "<="
// against it would let 2^63 through to a cast that has no defined result.
int64_t CLngLng(double wert)
{
    const double r = RundenGerade(wert);
    // 2^63 is exactly representable; every double below it converts.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        throw Ueberlauf(QString::number(wert, 'g', 17));
    return static_cast<int64_t>(r);
}

int16_t AlsInteger(int64_t wert) { return GanzEngen<int16_t>(wert); }
int32_t AlsLong(int64_t wert) { return GanzEngen<int32_t>(wert); }
uint8_t AlsByte(int64_t wert) { return GanzEngen<uint8_t>(wert); }

double Int(double wert) { return std::floor(wert); }
// Differs from Int for negative values: Int(-2.5) is -3, Fix(-2.5) is -2.
double Fix(double wert) { return std::trunc(wert); }

// ---------------------------------------------------------------------------------------------
// Numbers and texts

bool IstNumerisch(const QString& text, double* wert)
{
    // Uses the same reader as CDbl, so the two agree on what counts as a number. `wert` may be
    // null and is left untouched when the text is none.
    double w = 0.0;
    if (!TextAlsZahl(text, w))
        return false;
    if (wert)
        *wert = w;
    return true;
}

double CDbl(const QString& text)
{
    double w = 0.0;
    if (!TextAlsZahl(text, w))
        throw Typenkonflikt(text);
    return w;
}

double CDbl(const QVariant& wert)
{
    // A null text is not refused here but goes on as an empty text to TextAlsZahl, which decides;
    // a null of another type is a type mismatch.
    if (wert.isNull() && wert.typeId() != QMetaType::QString)
        throw Typenkonflikt();
    switch (wert.typeId()) {
    case QMetaType::Bool:
        // True is -1 in BASIC, not 1.
        return wert.toBool() ? -1.0 : 0.0;
    case QMetaType::QString:
        return CDbl(wert.toString());
    case QMetaType::QByteArray:
        return CDbl(QString::fromLatin1(wert.toByteArray()));
    case QMetaType::QDate:
        return DatumAlsSerial(wert.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = wert.toDateTime();
        // The time of day is the fraction of a day of 86400000 milliseconds, so noon adds 0.5.
        return DatumAlsSerial(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    default:
        break;
    }
    bool ok = false;
    const double w = wert.toDouble(&ok);
    if (!ok)
        throw Typenkonflikt(wert.toString());
    return w;
}

// Reads the number at the start of the text and ignores what follows it: "12abc" gives 12, "1 2 3"
// gives 123, a text without a number gives 0. The decimal sign is "." whatever the regional
// setting. Bad text does not throw here, unlike in CDbl; a number that is too large does
// (Ueberlauf).
double Val(QStringView text)
{
    // The usual text, a whole number of up to 15 digits with an optional sign, is read at once:
    // the digits give the value exactly, as the conversion below would ("-0" stays -0).
    if (!text.isEmpty() && text.size() <= 16) {
        const bool vorzeichen = text[0] == u'-' || text[0] == u'+';
        if (text.size() > (vorzeichen ? 1 : 0)) {
            // Sixteen characters hold at most sixteen digits, far below the limit of int64_t, so
            // the sum cannot overflow. Any other character ends the loop early, and the text is
            // read again by the full route below.
            int64_t w = 0;
            qsizetype i = vorzeichen ? 1 : 0;
            for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
                w = w * 10 + (text[i].unicode() - u'0');
            if (i == text.size())
                return text[0] == u'-' ? -static_cast<double>(w) : static_cast<double>(w);
        }
    }
    // Blanks, tabs and line feeds count for nothing anywhere in the text.
    std::string t;
    t.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        // A character outside ASCII becomes a byte that no branch below accepts, so the number
        // ends there and the character cannot pass for a digit or sign after narrowing.
        t.push_back(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x01');
    }
    size_t i = 0;
    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        const int basis = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        int64_t w = 0;
        bool ziffer = false;
        for (i = 2; i < t.size(); ++i) {
            const char c = t[i];
            int z;
            if (c >= '0' && c <= '9')
                z = c - '0';
            else if (basis == 16 && c >= 'a' && c <= 'f')
                z = c - 'a' + 10;
            else if (basis == 16 && c >= 'A' && c <= 'F')
                z = c - 'A' + 10;
            else
                break;
            if (z >= basis)
                break;
            w = w * basis + z;
            ziffer = true;
            // Tested after every digit: w is at most 0xFFFFFFFF before the next multiplication by
            // 16, so it cannot overflow int64_t on the way.
            if (w > 0xFFFFFFFFLL)
                throw Ueberlauf(text.toString());
        }
        if (!ziffer)
            return 0.0;
        // up to four hex digits are an Integer, more a Long, both signed
        if (w <= 0xFFFF && (i - 2) <= (basis == 16 ? 4u : 6u))
            return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(w)));
        // The number of digits written counts, not just the value: "&HFFFF" is -1, but "&H0FFFF"
        // has five digits and comes here as 65535. "&HFFFFFFFF" is -1 again, now as a Long.
        return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(w)));
    }
    // Only characters recognised here are copied for strtod. Given the raw text, strtod would also
    // accept forms such as "0x10" or "inf"; this way "0x10" gives 0.
    std::string zahl;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-')
            zahl.push_back('-');
        ++i;
    }
    bool ziffern = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        zahl.push_back(t[i++]);
        ziffern = true;
    }
    if (i < t.size() && t[i] == '.') {
        zahl.push_back(t[i++]);
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            zahl.push_back(t[i++]);
            ziffern = true;
        }
    }
    if (!ziffern)
        return 0.0;
    // The exponent letter D is accepted besides E and handed on as "e", which strtod understands.
    // The exponent is added only if a digit follows, so "1E" and "1E+" both give 1.
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            exp.push_back(t[j++]);
        bool expZiffer = false;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') {
            exp.push_back(t[j++]);
            expZiffer = true;
        }
        if (expZiffer)
            zahl += exp;
    }
    const double w = std::strtod(zahl.c_str(), nullptr);
    if (std::isinf(w))
        throw Ueberlauf(text.toString());
    return w;
}

namespace {
// What "%.15G" writes for the numbers that occur most, without the C library's conversion (whole
// numbers, and amounts and factors from 0.0001 up to 10^15): the value scaled to 15 significant
// digits and rounded. The scaled product is exact to within 0.12 of a unit of the last digit, so a
// product no further than 0.25 from a whole number rounds as the exact decimal value does; for
// any other value (and for the scientific form) the length returned is 0 and the caller converts.
int Allgemein15Schnell(double wert, char* puffer)
{
    const double betrag = std::fabs(wert);
    // Outside this range "%.15G" writes the scientific form. The negated test also sends NaN back,
    // and zero falls under the lower limit, so callers deal with both themselves.
    if (!(betrag < 1e15) || betrag < 1e-4)
        return 0;
    // 10^0 to 10^18 are exact doubles.
    static constexpr double kZehnHoch[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                           1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    uint64_t n = 0;     // the significant digits
    int exponent = 0;   // the power of ten of the first digit
    // A whole number below 10^15 has at most 15 digits and needs no rounding. Its trailing zeros
    // belong to the number and stay in n.
    if (betrag == std::floor(betrag)) {
        n = static_cast<uint64_t>(betrag);
        while (exponent < 14 && betrag >= kZehnHoch[exponent + 1])
            ++exponent;
    } else {
        if (betrag >= 1.0) {
            while (exponent < 14 && betrag >= kZehnHoch[exponent + 1])
                ++exponent;
        } else {
            exponent = -1;
            // For 0.05 the first test gives 0.5, still below 1, and the second gives 5, so the
            // exponent ends at -2.
            while (exponent > -4 && betrag * kZehnHoch[-exponent] < 1.0)
                --exponent;
        }
        const double skaliert = betrag * kZehnHoch[14 - exponent];
        const double gerundet = std::nearbyint(skaliert);
        // Besides the doubtful roundings, this refuses a scaled value that does not have exactly
        // 15 digits, for instance one that rounds up to 10^15: n would no longer fit `exponent`.
        if (std::fabs(skaliert - gerundet) > 0.25 || gerundet < kZehnHoch[14] || gerundet >= kZehnHoch[15])
            return 0;
        n = static_cast<uint64_t>(gerundet);
        // n holds 15 digits, the first one of power `exponent`; trailing zeros of the fraction go.
        for (int stellen = 14; stellen > 0 && n % 10 == 0; --stellen)
            n /= 10;
    }
    char ziffern[20];
    int anzahl = 0;
    for (; n != 0; n /= 10)
        ziffern[anzahl++] = static_cast<char>('0' + n % 10);  // backwards
    int laenge = 0;
    if (wert < 0)
        puffer[laenge++] = '-';
    // The zeros between the point and the first digit come from the exponent: 0.05 has n = 5 and
    // exponent -2, which writes "0.", one zero and the 5.
    if (exponent < 0) {
        puffer[laenge++] = '0';
        puffer[laenge++] = '.';
        for (int i = -1; i > exponent; --i)
            puffer[laenge++] = '0';
        while (anzahl > 0)
            puffer[laenge++] = ziffern[--anzahl];
        return laenge;
    }
    // The whole part has exponent + 1 digits: 1234.5 has n = 12345 and exponent 3, so four digits
    // precede the point. The zeros are needed when the fraction was rounded away and stripping
    // took zeros of the whole part too: 100000000000000.1 leaves n = 1 and is filled up to 15
    // digits.
    for (int i = 0; i <= exponent; ++i)
        puffer[laenge++] = anzahl > 0 ? ziffern[--anzahl] : '0';
    if (anzahl > 0) {
        puffer[laenge++] = '.';
        while (anzahl > 0)
            puffer[laenge++] = ziffern[--anzahl];
    }
    return laenge;
}
} // namespace

// Stricter than Val: only blanks in front are skipped, blanks inside end the number, and neither
// an exponent nor "&H" is read. "1E5" gives 1 and "1 2" gives 1. No digits give 0.
double FuehrendeZahl(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    std::string zahl;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            zahl.push_back('-');
        ++i;
    }
    bool ziffern = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        zahl.push_back(static_cast<char>(text[i++].unicode()));
        ziffern = true;
    }
    if (i < n && text[i] == u'.') {
        zahl.push_back('.');
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            zahl.push_back(static_cast<char>(text[i++].unicode()));
            ziffern = true;
        }
    }
    return ziffern ? std::strtod(zahl.c_str(), nullptr) : 0.0;
}

namespace {
// %G with 15 digits, as the BASIC runtime writes a Double: "1234.5", "1E+15", "1E-05".
std::string Allgemein15(double wert)
{
    // Also catches -0, which would be printed as "-0" otherwise.
    if (wert == 0.0)
        return "0";
    char puffer[40];
    if (const int n = Allgemein15Schnell(wert, puffer))
        return std::string(puffer, static_cast<size_t>(n));
    std::snprintf(puffer, sizeof puffer, "%.15G", wert);
    std::string s = puffer;
    const auto e = s.find('E');
    if (e != std::string::npos) {
        // the mantissa without trailing zeros, the exponent with at least two digits
        std::string m = s.substr(0, e);
        std::string x = s.substr(e + 1);
        if (m.find('.') != std::string::npos) {
            while (!m.empty() && m.back() == '0')
                m.pop_back();
            if (!m.empty() && m.back() == '.')
                m.pop_back();
        }
        const char vz = x[0];
        std::string ziffern = x.substr(1);
        // Some C libraries write three exponent digits; "E+005" is shortened to "E+05", while
        // "E+100" stays.
        while (ziffern.size() > 2 && ziffern[0] == '0')
            ziffern.erase(0, 1);
        s = m + "E" + vz + ziffern;
    }
    return s;
}
} // namespace

QString CStr(double wert)
{
    QString s;
    CStrAnfuegen(s, wert);
    return s;
}

// Appends to `ziel` instead of returning a text, which saves a temporary string for each number in
// the quick case. Zero and NaN skip that route, because its 0 means "not converted" and both have
// texts of their own below.
void CStrAnfuegen(QString& ziel, double wert)
{
    char puffer[40];
    // Whole numbers and amounts are converted where many are (lists, the employee index).
    if (const int n = (wert == 0.0 || std::isnan(wert)) ? 0 : Allgemein15Schnell(wert, puffer)) {
        char16_t zeichen[40];
        for (int i = 0; i < n; ++i)
            zeichen[i] = puffer[i] == '.' ? kDezimalzeichen : char16_t(puffer[i]);
        ziel.append(QStringView(zeichen, n));
        return;
    }
    if (std::isnan(wert)) {
        ziel += QLatin1String("NaN");
        return;
    }
    QString s = QString::fromLatin1(Allgemein15(wert));
    s.replace(u'.', kDezimalzeichen);
    ziel += s;
}

QString CStrSingle(double wert)
{
    // The value is narrowed to a float first and printed with 7 digits, all that type can vouch
    // for: 0.1 as a float is 0.100000001490116, and 7 digits bring back "0,1". A value too small
    // for a float becomes zero and gives "0".
    const float einfach = static_cast<float>(wert);
    if (einfach == 0.0f)
        return QStringLiteral("0");
    if (std::isnan(einfach))
        return QStringLiteral("NaN");
    char puffer[40];
    std::snprintf(puffer, sizeof puffer, "%.7G", static_cast<double>(einfach));
    std::string s = puffer;
    const auto e = s.find('E');
    std::string m = e == std::string::npos ? s : s.substr(0, e);
    if (m.find('.') != std::string::npos) {
        while (!m.empty() && m.back() == '0')
            m.pop_back();
        if (!m.empty() && m.back() == '.')
            m.pop_back();
    }
    if (e != std::string::npos) {
        const std::string x = s.substr(e + 1);
        std::string ziffern = x.substr(1);
        while (ziffern.size() > 2 && ziffern[0] == '0')
            ziffern.erase(0, 1);
        m += "E" + std::string(1, x[0]) + ziffern;
    }
    QString r = QString::fromLatin1(m);
    r.replace(u'.', kDezimalzeichen);
    return r;
}

QString CStr(const QVariant& wert)
{
    // A null that is no text gives an empty text here, whereas CDbl throws for it.
    if (wert.isNull() && wert.typeId() != QMetaType::QString)
        return QString();
    switch (wert.typeId()) {
    case QMetaType::QString:
        return wert.toString();
    case QMetaType::Bool:
        return wert.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case QMetaType::Double:
    case QMetaType::Float:
        return CStr(wert.toDouble());
    case QMetaType::QDate:
        return DatumAlsText(wert.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = wert.toDateTime();
        // A time of exactly midnight is not shown, so a point in time at 00:00 reads like a plain
        // date.
        if (dt.time().msecsSinceStartOfDay() == 0)
            return DatumAlsText(dt.date());
        return Format(dt, QStringLiteral("dd.mm.yyyy hh:nn:ss"));
    }
    case QMetaType::QByteArray:
        return TextDekodieren(wert.toByteArray(), Zeichensatz::Windows1252);
    default:
        return wert.toString();
    }
}

QString Str(double wert)
{
    // Keeps "." as decimal sign, unlike CStr, so Val can read the text back. The leading zero goes
    // and a blank stands where the sign would be: 0.5 gives " .5", -0.5 gives "-.5".
    std::string s = Allgemein15(wert);
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    if (wert >= 0 || std::isnan(wert))
        s.insert(s.begin(), ' ');
    return QString::fromLatin1(s);
}

QString Hex(int64_t wert)
{
    // A negative number is shown in 32 bits as a Long, so -1 gives FFFFFFFF and not sixteen
    // digits.
    const uint64_t u = wert < 0 ? static_cast<uint32_t>(static_cast<int32_t>(wert)) : static_cast<uint64_t>(wert);
    return QString::number(u, 16).toUpper();
}

// ---------------------------------------------------------------------------------------------
// Format

namespace {

// The pieces of one section of a number pattern.
struct Zahlmuster {
    struct Teil {
        // Null is the placeholder "0", which writes a zero where the number has no digit; Raute is
        // "#", which writes nothing there; Text is a literal.
        enum Art { Null, Raute, Text } art;
        QString text;
    };
    std::vector<Teil> ganz;      // placeholders and literals before the decimal sign
    std::vector<Teil> bruch;     // after it
    bool dezimalzeichen = false;
    // Set by a comma after the first placeholder. Where exactly it stands does not matter: the
    // groups are counted in threes from the right.
    bool gruppieren = false;
    bool prozent = false;
    QString vorne;               // literals before the first placeholder
    QString hinten;              // literals after the last placeholder
};

// Cuts a pattern at the semicolons outside quotes and escapes. Quotes and backslashes are kept in
// the pieces, because ZahlmusterLesen interprets them again. There is at least one piece, even for
// an empty pattern, so Format may use the first without a check.
QStringList Abschnitte(const QString& muster)
{
    QStringList teile;
    QString aktuell;
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster[i];
        if (c == u'"')
            inAnfuehrung = !inAnfuehrung;
        if (!inAnfuehrung && c == u'\\' && i + 1 < muster.size()) {
            aktuell += c;
            aktuell += muster[++i];
            continue;
        }
        if (!inAnfuehrung && c == u';') {
            teile << aktuell;
            aktuell.clear();
            continue;
        }
        aktuell += c;
    }
    teile << aktuell;
    return teile;
}

// Reads the section into a run of tokens first and sorts them afterwards, because only the last
// placeholder shows which literals come after the number. The pattern 0.00 "kg" gives one whole
// place, two decimal places and " kg" in `hinten`.
Zahlmuster ZahlmusterLesen(const QString& muster)
{
    Zahlmuster m;
    // Tokens in order; literals are collected into runs.
    std::vector<Zahlmuster::Teil> tokens;
    bool platzhalterGesehen = false;
    auto literal = [&](const QString& t) {
        if (!tokens.empty() && tokens.back().art == Zahlmuster::Teil::Text)
            tokens.back().text += t;
        else
            tokens.push_back({Zahlmuster::Teil::Text, t});
    };
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster[i];
        if (c == u'"') {
            const qsizetype ende = muster.indexOf(u'"', i + 1);
            // Without a closing quote the rest of the pattern counts as literal text.
            const qsizetype bis = ende < 0 ? muster.size() : ende;
            literal(muster.mid(i + 1, bis - i - 1));
            i = bis;
        } else if (c == u'\\' && i + 1 < muster.size()) {
            literal(QString(muster[++i]));
        } else if (c == u'0' || c == u'#') {
            tokens.push_back({c == u'0' ? Zahlmuster::Teil::Null : Zahlmuster::Teil::Raute, QString()});
            platzhalterGesehen = true;
        } else if (c == u'.' && !m.dezimalzeichen) {
            tokens.push_back({Zahlmuster::Teil::Text, QStringLiteral("\x01")});  // marker
            // From here on a further point or comma is an ordinary literal, so just the first
            // point separates the decimals.
            m.dezimalzeichen = true;
            platzhalterGesehen = true;
        } else if (c == u',' && !m.dezimalzeichen) {
            if (platzhalterGesehen)
                m.gruppieren = true;  // shown through the grouping, not as a character
            else
                literal(QStringLiteral(","));
        } else if (c == u'%') {
            m.prozent = true;
            literal(QStringLiteral("%"));
        } else {
            literal(QString(c));
        }
    }
    // split at the decimal marker; literals outside the placeholders go to vorne/hinten
    qsizetype erster = -1, letzter = -1;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const bool platz = tokens[i].art != Zahlmuster::Teil::Text || tokens[i].text == QStringLiteral("\x01");
        if (platz) {
            if (erster < 0)
                erster = static_cast<qsizetype>(i);
            letzter = static_cast<qsizetype>(i);
        }
    }
    // A section of literals alone, such as a fixed word for zero, goes into `vorne` as a whole;
    // ZahlMitMuster then writes it without any digits.
    if (erster < 0) {
        for (const auto& t : tokens)
            m.vorne += t.text;
        return m;
    }
    for (qsizetype i = 0; i < erster; ++i)
        m.vorne += tokens[i].text;
    for (qsizetype i = letzter + 1; i < static_cast<qsizetype>(tokens.size()); ++i)
        m.hinten += tokens[i].text;
    bool nachKomma = false;
    for (qsizetype i = erster; i <= letzter; ++i) {
        if (tokens[i].art == Zahlmuster::Teil::Text && tokens[i].text == QStringLiteral("\x01")) {
            nachKomma = true;
            continue;
        }
        (nachKomma ? m.bruch : m.ganz).push_back(tokens[i]);
    }
    return m;
}

QString ZahlMitMuster(double wert, const Zahlmuster& m, bool vorzeichen)
{
    // Works on the magnitude; `vorzeichen` says whether a minus goes in front. With "0.0%" the
    // value 0.125 becomes 12.5, then the digits "125", split into "12" and "5" for "12,5%".
    const double a = std::fabs(m.prozent ? wert * 100.0 : wert);
    int stellen = 0;
    for (const auto& t : m.bruch)
        if (t.art != Zahlmuster::Teil::Text)
            ++stellen;
    if (m.ganz.empty() && m.bruch.empty())
        return (vorzeichen ? QStringLiteral("-") : QString()) + m.vorne;
    // beyond 15 decimals the value has no further significant digits: they are zeros
    std::string ziffern = RundenAufStellenDezimal(a, std::min(stellen, 15));
    // Zero has no digits of its own, so a "#" shows nothing for it while a "0" fills its place
    // again: "0.00" still gives "0,00".
    if (ziffern == "0")
        ziffern.clear();
    else if (stellen > 15)
        ziffern.append(static_cast<size_t>(stellen - 15), '0');
    // whole and decimal digits
    std::string ganz, bruch;
    // The last `stellen` digits are the decimals. For 0.05 with two places there is just "5",
    // which is padded to "05", and the whole part stays empty.
    if (static_cast<int>(ziffern.size()) > stellen) {
        ganz = ziffern.substr(0, ziffern.size() - stellen);
        bruch = ziffern.substr(ziffern.size() - stellen);
    } else {
        bruch = std::string(stellen - ziffern.size(), '0') + ziffern;
    }
    // the whole part, filled into the placeholders from the right
    QString ganzText;
    {
        int nullen = 0;
        for (const auto& t : m.ganz)
            if (t.art == Zahlmuster::Teil::Null)
                ++nullen;
        const bool nurPlatzhalter = std::all_of(m.ganz.begin(), m.ganz.end(),
                                                [](const auto& t) { return t.art != Zahlmuster::Teil::Text; });
        if (nurPlatzhalter) {
            std::string g = ganz;
            // Padding comes before grouping so that the added zeros are grouped too: "0,000" turns
            // 5 into "0005" and then "0.005". Digits beyond the number of placeholders are all
            // kept.
            if (static_cast<int>(g.size()) < nullen)
                g.insert(0, nullen - g.size(), '0');
            if (m.gruppieren) {
                std::string mitPunkt;
                for (size_t i = 0; i < g.size(); ++i) {
                    // A point goes where the number of digits left is a multiple of three: 1234567
                    // becomes "1.234.567". The test i > 0 prevents a point at the very start.
                    if (i > 0 && (g.size() - i) % 3 == 0)
                        mitPunkt.push_back('.');
                    mitPunkt.push_back(g[i]);
                }
                g = mitPunkt;
            }
            ganzText = QString::fromLatin1(g);
        } else {
            qsizetype rest = static_cast<qsizetype>(ganz.size());
            qsizetype ersterPlatz = -1;
            for (size_t i = 0; i < m.ganz.size(); ++i)
                if (m.ganz[i].art != Zahlmuster::Teil::Text) {
                    ersterPlatz = static_cast<qsizetype>(i);
                    break;
                }
            // Literals stand between the placeholders, so the digits are dealt out one by one from
            // the right and the leftmost placeholder takes all that remain: "00-00" turns 12345
            // into "123-45". Grouping is not applied on this path.
            for (qsizetype i = static_cast<qsizetype>(m.ganz.size()) - 1; i >= 0; --i) {
                const auto& t = m.ganz[i];
                if (t.art == Zahlmuster::Teil::Text) {
                    ganzText.prepend(t.text);
                    continue;
                }
                if (i == ersterPlatz && rest > 0) {
                    ganzText.prepend(QString::fromLatin1(ganz.substr(0, rest)));
                    rest = 0;
                } else if (rest > 0) {
                    ganzText.prepend(QChar(ganz[--rest]));
                } else if (t.art == Zahlmuster::Teil::Null) {
                    ganzText.prepend(u'0');
                }
            }
        }
    }
    // the decimals: "#" places drop trailing zeros
    QString bruchText;
    {
        // One piece for each token of m.bruch, in the same order, because the loop below uses one
        // index for both. `bruch` has exactly as many digits as there are decimal placeholders, so
        // k stays in range.
        std::vector<QString> stuecke;
        size_t k = 0;
        for (const auto& t : m.bruch) {
            if (t.art == Zahlmuster::Teil::Text)
                stuecke.push_back(t.text);
            else
                stuecke.push_back(QString(QChar(bruch[k++])));
        }
        // Clears zeros from the right until a "0" placeholder or another digit stops it; literals
        // are passed over. "0.0##" turns 1.5 into the decimals "500" and drops the last two zeros,
        // which gives "1,5".
        for (qsizetype i = static_cast<qsizetype>(m.bruch.size()) - 1; i >= 0; --i) {
            if (m.bruch[i].art == Zahlmuster::Teil::Raute && stuecke[i] == QStringLiteral("0"))
                stuecke[i].clear();
            else if (m.bruch[i].art != Zahlmuster::Teil::Text)
                break;
        }
        for (const auto& s : stuecke)
            bruchText += s;
    }
    QString ergebnis;
    if (vorzeichen)
        ergebnis += u'-';
    ergebnis += m.vorne;
    ergebnis += ganzText;
    // Follows the pattern, not the digits: "0.##" writes 3 as "3,".
    if (m.dezimalzeichen)
        ergebnis += kDezimalzeichen;
    ergebnis += bruchText;
    ergebnis += m.hinten;
    return ergebnis;
}

} // namespace

QString Format(double wert, const QString& muster)
{
    if (muster.isEmpty())
        return CStr(wert);
    if (muster == QStringLiteral("#,##0.00"))  // the amount format, the most used by far
        return ZahlAlsText(wert, 2, true);
    const QStringList abschnitte = Abschnitte(muster);
    // The second section shows a negative number in its own way, so no minus is added:
    // "0.00;(0.00)" turns -5 into "(5,00)". An empty second section falls back to the first one
    // with a minus.
    if (wert < 0 && abschnitte.size() >= 2 && !abschnitte[1].isEmpty())
        return ZahlMitMuster(wert, ZahlmusterLesen(abschnitte[1]), false);
    // Tests the value before rounding, so a small amount that merely rounds to zero does not use
    // the third section.
    if (wert == 0.0 && abschnitte.size() >= 3 && !abschnitte[2].isEmpty())
        return ZahlMitMuster(wert, ZahlmusterLesen(abschnitte[2]), false);
    return ZahlMitMuster(wert, ZahlmusterLesen(abschnitte[0]), wert < 0);
}

QString Format(const QDateTime& zeitpunkt, const QString& muster)
{
    // An invalid date gives an empty text instead of an error.
    if (!zeitpunkt.date().isValid())
        return QString();
    const QDate d = zeitpunkt.date();
    const QTime z = zeitpunkt.time();
    const QLocale& l = Gebietsschema();
    QString ergebnis;
    bool nachStunde = false;  // "m" right after an hour means minutes
    auto zwei = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    for (qsizetype i = 0; i < muster.size();) {
        const QChar c = muster[i];
        qsizetype n = 1;
        // Counts how often the same letter is repeated, in either case; the length of the run
        // chooses the form, as in "d", "dd", "ddd" and "dddd".
        while (i + n < muster.size() && muster[i + n].toLower() == c.toLower())
            ++n;
        const char16_t k = c.toLower().unicode();
        if (c == u'"') {
            const qsizetype ende = muster.indexOf(u'"', i + 1);
            const qsizetype bis = ende < 0 ? muster.size() : ende;
            ergebnis += muster.mid(i + 1, bis - i - 1);
            i = bis + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < muster.size()) {
            ergebnis += muster[i + 1];
            i += 2;
            continue;
        }
        switch (k) {
        case u'd':
            if (n == 1) ergebnis += QString::number(d.day());
            else if (n == 2) ergebnis += zwei(d.day());
            else if (n == 3) ergebnis += l.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else ergebnis += l.dayName(d.dayOfWeek(), QLocale::LongFormat);
            break;
        case u'm':
            // In "hh:mm" the "mm" means minutes, in "dd.mm" the month. Three or more letters are a
            // month name even after an hour.
            if (nachStunde && n <= 2) {
                ergebnis += n == 1 ? QString::number(z.minute()) : zwei(z.minute());
            } else if (n == 1) ergebnis += QString::number(d.month());
            else if (n == 2) ergebnis += zwei(d.month());
            else if (n == 3) ergebnis += l.monthName(d.month(), QLocale::ShortFormat);
            else ergebnis += l.monthName(d.month(), QLocale::LongFormat);
            break;
        case u'y':
            if (n <= 2) ergebnis += zwei(d.year() % 100);
            else ergebnis += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            break;
        case u'h':
            ergebnis += n == 1 ? QString::number(z.hour()) : zwei(z.hour());
            break;
        case u'n':
            ergebnis += n == 1 ? QString::number(z.minute()) : zwei(z.minute());
            break;
        case u's':
            ergebnis += n == 1 ? QString::number(z.second()) : zwei(z.second());
            break;
        // The slash is the date separator of the pattern and is written as the German point.
        case u'/':
            ergebnis += QString(n, u'.');
            break;
        default:
            ergebnis += muster.mid(i, n);
            break;
        }
        // Separators leave the mark alone, so the colon in "hh:mm" does not cancel it. The minutes
        // themselves do, and a later "m" is a month again.
        if (k == u'h')
            nachStunde = true;
        else if (k == u'd' || k == u'y' || k == u'm' || k == u'n' || k == u's')
            nachStunde = false;
        i += n;
    }
    return ergebnis;
}

QString Format(const QDate& datum, const QString& muster)
{
    return Format(QDateTime(datum, QTime(0, 0)), muster);
}

// ---------------------------------------------------------------------------------------------
// Texts

QString Mid(const QString& text, int start, int laenge)
{
    // Positions count from 1 as in BASIC. A start of 0 is an error, while a start beyond the end
    // gives an empty text below.
    if (start < 1)
        throw UngueltigerAufruf(QStringLiteral("Mid: Start %1").arg(start));
    if (laenge < -1)
        throw UngueltigerAufruf(QStringLiteral("Mid: Länge %1").arg(laenge));
    if (start > text.size())
        return QString();
    // A length of -1 stands for "up to the end"; a length that reaches past the end is cut to what
    // is there.
    return laenge < 0 ? text.mid(start - 1) : text.mid(start - 1, laenge);
}

QString Left(const QString& text, int laenge)
{
    if (laenge < 0)
        throw UngueltigerAufruf(QStringLiteral("Left: Länge %1").arg(laenge));
    return text.left(laenge);
}

QString Right(const QString& text, int laenge)
{
    if (laenge < 0)
        throw UngueltigerAufruf(QStringLiteral("Right: Länge %1").arg(laenge));
    return text.right(laenge);
}

int InStr(int start, const QString& text, const QString& gesucht)
{
    if (start < 1)
        throw UngueltigerAufruf(QStringLiteral("InStr: Start %1").arg(start));
    // This test comes before the one for an empty search text, so searching an empty text gives 0
    // even when `gesucht` is empty too.
    if (start > text.size())
        return 0;
    if (gesucht.isEmpty())
        return start;
    const qsizetype p = text.indexOf(gesucht, start - 1);
    // The position counts from the beginning of the text, not from `start`, and 0 means not found.
    // The search distinguishes upper and lower case.
    return p < 0 ? 0 : static_cast<int>(p) + 1;
}

int InStr(const QString& text, const QString& gesucht) { return InStr(1, text, gesucht); }

// Removes blanks only, as do RTrim and Trim; tabs, line ends and non-breaking spaces stay, which
// QString::trimmed would remove.
QString LTrim(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

QString RTrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }

QString Space(int anzahl) { return Zeichenkette(anzahl, u' '); }

QString Zeichenkette(int anzahl, QChar zeichen)
{
    if (anzahl < 0)
        throw UngueltigerAufruf(QStringLiteral("String: Anzahl %1").arg(anzahl));
    return QString(anzahl, zeichen);
}

QString Replace(const QString& text, const QString& suchen, const QString& ersetzen)
{
    if (suchen.isEmpty())
        return text;
    // A copy, because QString::replace changes the text it is called on.
    QString t = text;
    return t.replace(suchen, ersetzen, Qt::CaseSensitive);
}

QStringList Split(const QString& text, const QString& trenner)
{
    // An empty text has no parts at all, where QString::split would give one empty part. An empty
    // separator below leaves the text whole instead of cutting it into characters.
    if (text.isEmpty())
        return {};
    if (trenner.isEmpty())
        return {text};
    return text.split(trenner, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString Join(const QStringList& teile, const QString& trenner) { return teile.join(trenner); }

namespace {
QChar GrossImZeichensatz(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') ? QChar(char16_t(u - 32)) : c;
    if (u == 0x00DF || u == 0x00B5)  // ß and µ have no capital of their own in the code page
        return c;
    // Maps one character to one, so a text keeps its length in UCase; QString::toUpper on the
    // whole text would turn "ß" into "SS".
    const QChar g = c.toUpper();
    return g;
}
QChar KleinImZeichensatz(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? QChar(char16_t(u + 32)) : c;
    return c.toLower();
}
} // namespace

QString UCase(const QString& text)
{
    QString t = text;
    for (QChar& c : t)
        c = GrossImZeichensatz(c);
    return t;
}

QString LCase(const QString& text)
{
    QString t = text;
    for (QChar& c : t)
        c = KleinImZeichensatz(c);
    return t;
}

int Asc(const QString& text)
{
    if (text.isEmpty())
        throw UngueltigerAufruf(QStringLiteral("Asc eines leeren Textes"));
    const int code = ZeichenKodieren(text.at(0), Zeichensatz::Windows1252);
    // A character that Windows-1252 does not have is reported as the code of "?", 63.
    return code < 0 ? '?' : code;
}

QString Chr(int code)
{
    if (code < 0 || code > 255)
        throw UngueltigerAufruf(QStringLiteral("Chr(%1)").arg(code));
    return QString(ZeichenDekodieren(static_cast<uint8_t>(code), Zeichensatz::Windows1252));
}

// ---------------------------------------------------------------------------------------------
// Dates

int JahrVierstellig(int jahr)
{
    // Two-digit years turn at 30: 29 becomes 2029 and 30 becomes 1930. Negative years and those
    // from 100 on are returned as they are.
    if (jahr >= 0 && jahr <= 29)
        return 2000 + jahr;
    if (jahr >= 30 && jahr <= 99)
        return 1900 + jahr;
    return jahr;
}

QDate DateSerial(int jahr, int monat, int tag)
{
    // Counts months from year 0 so that a month outside 1 to 12 carries into the year: (2024, 14,
    // 1) gives 24301 months, which is year 2025 with 1 left over, February 2025. Month 0 is the
    // December before.
    const int64_t monate = static_cast<int64_t>(JahrVierstellig(jahr)) * 12 + (monat - 1);
    // Plain division cuts toward zero; the second form rounds down for negative counts, so the
    // month computed next stays within 1 to 12.
    const int64_t j = monate >= 0 ? monate / 12 : -((-monate + 11) / 12);
    const int m = static_cast<int>(monate - j * 12) + 1;
    if (j < 100 || j > 9999)
        throw UngueltigerAufruf(QStringLiteral("DateSerial(%1, %2, %3)").arg(jahr).arg(monat).arg(tag));
    // The day is added as an offset from the first, so it may leave the month too: day 0 of March
    // is the last day of February. As this can cross a year, the range is checked again
    // afterwards.
    const QDate d = QDate(static_cast<int>(j), m, 1).addDays(static_cast<qint64>(tag) - 1);
    if (d.year() < 100 || d.year() > 9999)
        throw UngueltigerAufruf(QStringLiteral("DateSerial(%1, %2, %3)").arg(jahr).arg(monat).arg(tag));
    return d;
}

QDate DateAdd(const QString& intervall, int anzahl, const QDate& datum)
{
    const QString i = intervall.toLower();
    QDate d;
    if (i == QStringLiteral("yyyy"))
        d = datum.addYears(anzahl);  // 29.02. + 1 year -> 28.02.
    else if (i == QStringLiteral("q"))
        d = datum.addMonths(3 * anzahl);
    else if (i == QStringLiteral("m"))
        d = datum.addMonths(anzahl);  // 31.01. + 1 month -> end of February
    else if (i == QStringLiteral("d") || i == QStringLiteral("y") || i == QStringLiteral("w"))
        d = datum.addDays(anzahl);
    else if (i == QStringLiteral("ww"))
        d = datum.addDays(7LL * anzahl);
    else
        throw UngueltigerAufruf(QStringLiteral("DateAdd(\"%1\")").arg(intervall));
    // Qt gives an invalid date when it cannot compute one or `datum` is invalid itself; both end
    // in the same error as a year outside 100 to 9999.
    if (!d.isValid() || d.year() < 100 || d.year() > 9999)
        throw UngueltigerAufruf(QStringLiteral("DateAdd(\"%1\", %2)").arg(intervall).arg(anzahl));
    return d;
}

// For years, quarters and months it counts the boundaries crossed, not the time elapsed: from 31
// December to 1 January is one year, one quarter and one month. The result is negative when `bis`
// lies before `von`.
int64_t DateDiff(const QString& intervall, const QDate& von, const QDate& bis)
{
    const QString i = intervall.toLower();
    if (i == QStringLiteral("yyyy"))
        return bis.year() - von.year();
    if (i == QStringLiteral("q"))
        return (bis.year() * 4LL + (bis.month() - 1) / 3) - (von.year() * 4LL + (von.month() - 1) / 3);
    if (i == QStringLiteral("m"))
        return (bis.year() * 12LL + bis.month()) - (von.year() * 12LL + von.month());
    if (i == QStringLiteral("d") || i == QStringLiteral("y"))
        return von.daysTo(bis);
    if (i == QStringLiteral("w"))
        return von.daysTo(bis) / 7;  // whole weeks, toward zero
    if (i == QStringLiteral("ww")) {
        // Sundays: the weeks between the Sundays that begin the weeks of the two dates
        const QDate a = von.addDays(-(von.dayOfWeek() % 7));
        // From a Saturday to the next day "ww" gives 1, since the Sunday begins a new week, while
        // "w" gives 0 because no seven days have passed.
        const QDate b = bis.addDays(-(bis.dayOfWeek() % 7));
        return a.daysTo(b) / 7;
    }
    throw UngueltigerAufruf(QStringLiteral("DateDiff(\"%1\")").arg(intervall));
}

// Qt counts Monday as 1 to Sunday as 7; the result here runs from Sunday = 1 to Saturday = 7.
int Weekday(const QDate& datum) { return datum.dayOfWeek() % 7 + 1; }

} // namespace vb
