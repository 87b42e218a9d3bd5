#include "platform/vb.h"

#include "platform/Datum.h"
#include "platform/Gebietsschema.h"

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
    : std::runtime_error(text.toStdString()), m_nummer(nummer), m_text(text)
{
}

Ueberlauf::Ueberlauf(const QString& wert)
    : Laufzeitfehler(6, wert.isEmpty() ? QStringLiteral("Überlauf")
                                       : QStringLiteral("Überlauf (%1)").arg(wert))
{
}

Typenkonflikt::Typenkonflikt(const QString& wert)
    : Laufzeitfehler(13, wert.isNull() ? QStringLiteral("Typen unverträglich")
                                       : QStringLiteral("Typen unverträglich (\"%1\")").arg(wert))
{
}

UngueltigerAufruf::UngueltigerAufruf(const QString& was)
    : Laufzeitfehler(5, was.isEmpty() ? QStringLiteral("Unzulässiger Prozeduraufruf oder unzulässiges Argument")
                                      : QStringLiteral("Unzulässiger Prozeduraufruf oder unzulässiges Argument (%1)").arg(was))
{
}

// ---------------------------------------------------------------------------------------------
// Rounding

namespace {

constexpr double kZehnHoch[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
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
constexpr int64_t kGrenze53 = int64_t(1) << 53;

// The 15 significant digits of a > 0 as a whole number M (10^14 <= M < 10^15) with a ~ M / 10^k,
// M being a x 10^k rounded to the nearest whole number (halves to even, as the C library's
// conversion does). The product is split exactly into hi + lo, so the rounding sees the exact
// binary value. Only for 0 <= k <= 22, where 10^k is exact.
inline bool Signifikant15(double a, int& k, int64_t& M)
{
    for (int versuch = 0; versuch < 4; ++versuch) {
        if (k < 0 || k > 22)
            return false;
        const double p = kZehnHoch[k];
        const double hi = a * p;
        const double lo = std::fma(a, p, -hi);
        const double ganz = std::floor(hi);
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

bool RundenAufStellenGanz(double wert, int stellen, int64_t& n)
{
    if (stellen < 0 || stellen > 6)
        return false;
    const double a = std::fabs(wert);
    if (!(a < 1e15))  // also NaN
        return false;
    // Below 10^-(stellen+1) no rounding to 15 digits can reach half a unit of the last place.
    if (a < 1.0 / kZehnHoch[stellen + 1]) {
        n = 0;
        return true;
    }
    // First estimate of k = 14 - floor(log10 a) from the binary exponent; Signifikant15 corrects it.
    const int e2 = std::ilogb(a);
    int k = 14 - ((e2 * 1233) >> 12);  // 1233/4096 ~ log10(2)
    int64_t M;
    if (!Signifikant15(a, k, M))
        return false;
    int64_t ergebnis;
    if (k > stellen) {
        const int64_t q = kZehnHochGanz[k - stellen];
        ergebnis = (M + q / 2) / q;  // halves away from zero (on the magnitude)
    } else {
        ergebnis = M * kZehnHochGanz[stellen - k];
    }
    if (ergebnis >= kGrenze53)
        return false;
    n = wert < 0 ? -ergebnis : ergebnis;
    return true;
}

std::string RundenAufStellenDezimal(double wert, int stellen)
{
    const double a = std::fabs(wert);
    if (a == 0.0 || !std::isfinite(a))
        return "0";
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.14e", a);  // d.dddddddddddddde+XX
    std::string ziffern;
    ziffern.push_back(puffer[0]);
    ziffern.append(puffer + 2, 14);
    const int exponent = std::atoi(puffer + 17);
    const int vorKomma = exponent + 1;  // digits before the decimal point
    const int behalten = vorKomma + stellen;
    std::string n;
    if (behalten >= 15) {
        n = ziffern + std::string(behalten - 15, '0');
    } else if (behalten < 0) {
        n = "0";
    } else {
        n = ziffern.substr(0, behalten);
        if (ziffern[behalten] >= '5') {  // a half goes away from zero
            int i = static_cast<int>(n.size()) - 1;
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
    if (RundenAufStellenGanz(wert, stellen, n))
        return n == 0 ? 0.0 : static_cast<double>(n) / kZehnHoch[stellen];
    if (!std::isfinite(wert))
        return wert;
    const std::string d = RundenAufStellenDezimal(wert, stellen);
    if (d == "0")
        return 0.0;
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
template <typename T>
T GanzPruefen(double wert)
{
    const double r = RundenGerade(wert);
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max())))
        throw Ueberlauf(QString::number(wert, 'g', 17));
    return static_cast<T>(r);
}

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
double Fix(double wert) { return std::trunc(wert); }

// ---------------------------------------------------------------------------------------------
// Numbers and texts

bool IstNumerisch(const QString& text, double* wert)
{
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
    if (wert.isNull() && wert.typeId() != QMetaType::QString)
        throw Typenkonflikt();
    switch (wert.typeId()) {
    case QMetaType::Bool:
        return wert.toBool() ? -1.0 : 0.0;
    case QMetaType::QString:
        return CDbl(wert.toString());
    case QMetaType::QByteArray:
        return CDbl(QString::fromLatin1(wert.toByteArray()));
    case QMetaType::QDate:
        return DatumAlsSerial(wert.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = wert.toDateTime();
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

} // namespace vb
