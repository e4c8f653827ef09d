#include "engine/math/Transcendental.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {
namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Chebyshev fits (near minimax, taken at 40 digits) on the reduced ranges below, each within 1e-11
// of the function, well inside the half ulp of float the results are rounded to.
// sin(x)/x and cos(x) in z = x^2, |x| <= pi/4.
constexpr double kSin[] = {0x1.fffffffff67c3p-1, -0x1.55555549480f4p-3, 0x1.1111074b326d2p-7,
                           -0x1.a00ee7e5cea35p-13, 0x1.6cb7496931eebp-19};
constexpr double kCos[] = {0x1.ffffffff9785fp-1, -0x1.ffffffbdd5423p-2, 0x1.55553a80f0d04p-5,
                           -0x1.6c078410702ccp-10, 0x1.990693f1a2622p-16};
// atan(u)/u in u^2, |u| <= tan(pi/8).
constexpr double kAtan[] = {0x1.fffffffffe56dp-1,  -0x1.5555554ba45bcp-2, 0x1.99999046d1e86p-3,
                            -0x1.24909144ba082p-3, 0x1.c6cc2f2f6f999p-4,  -0x1.7055c066509b3p-4,
                            0x1.1da9c35cc3322p-4,  -0x1.34787b1b4ac83p-5};
// atanh(s)/s in s^2, |s| <= (sqrt(2) - 1)/(sqrt(2) + 1).
constexpr double kAtanh[] = {0x1.0000000004988p+0, 0x1.555554db6d410p-2, 0x1.999a9bbfcf938p-3,
                             0x1.2432ec97e26d1p-3, 0x1.e3a9bc9e83906p-4};
// e^r, |r| <= ln2/2.
constexpr double kExp[] = {0x1.0000000000000p+0,  0x1.ffffffffd38c1p-1,  0x1.fffffffff71cfp-2,
                           0x1.555555a26dedbp-3,  0x1.5555557428d91p-5,  0x1.111080ae06089p-7,
                           0x1.6c164df443c8cp-10, 0x1.a1aa7f143c60ap-13, 0x1.a15a4f98eb4a5p-16};

uint64_t Bits(double d) {
    uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

double FromBits(uint64_t u) {
    double d = 0;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

// 2^k for |k| < 1023, from its bits.
double TwoTo(double k) {
    return FromBits(static_cast<uint64_t>(static_cast<int64_t>(k) + 1023) << 52);
}

template <size_t N>
double Horner(double z, const double (&c)[N]) {
    double p = c[N - 1];
    for (size_t i = N - 1; i-- > 0;) p = p * z + c[i];
    return p;
}

// Nearest integer (ties to even) by the rounding of one add; exact for |v| < 2^51.
double RoundToInteger(double v) {
    constexpr double kShift = 0x1.8p52;
    return (v + kShift) - kShift;
}

// radians = k pi/2 + r with |r| about pi/4 at most. pi/2 comes in three parts, the first two of 24
// bits, so that k times them is exact for every float below 2^28 and the first subtraction cancels
// exactly. Larger floats are 32 or more apart, so their sine means nothing; they are folded with
// fmod only to stay the same everywhere.
double SinOfQuadrant(float radians, unsigned quarterTurns) {
    constexpr double kPart1 = 0x1.921fb6p+0, kPart2 = -0x1.777a5cp-25, kPart3 = -0x1.ee59d9cceba4p-50;
    double a = radians;
    if (std::fabs(a) > 0x1p28) a = std::fmod(a, 2 * kPi);
    const double k = RoundToInteger(a * (2 / kPi));
    const double r = ((a - k * kPart1) - k * kPart2) - k * kPart3;
    const unsigned quadrant = (static_cast<unsigned>(static_cast<int64_t>(k)) + quarterTurns) & 3u;
    const double z = r * r;
    const double v = (quadrant & 1u) ? Horner(z, kCos) : r * Horner(z, kSin);
    return (quadrant & 2u) ? -v : v;
}

double Atan2D(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    double ax = std::fabs(x), ay = std::fabs(y);
    if (std::isinf(ax) && std::isinf(ay)) ax = ay = 1;
    if (ax == 0 && ay == 0) return std::signbit(x) ? std::copysign(kPi, y) : y;
    // atan(t) of t = num/den in [0, 1]; past tan(pi/8) as pi/4 + atan((num - den)/(num + den)), whose
    // sum and difference are exact for the float inputs.
    const bool steep = ay > ax;
    const double num = steep ? ax : ay, den = steep ? ay : ax;
    const bool upper = num > 0x1.a827999fcef32p-2 * den;
    const double u = (upper ? num - den : num) / (upper ? num + den : den);
    double a = (upper ? kQuarterPi : 0) + u * Horner(u * u, kAtan);
    a = steep ? kHalfPi - a : a;
    a = std::signbit(x) ? kPi - a : a;
    return std::copysign(a, y);
}

// e^v = 2^k e^r with r = v - k ln2, |r| <= ln2/2; ln2 in two parts, the first of 24 bits.
double ExpD(double v) {
    constexpr double kLn2Hi = 0x1.62e43p-1, kLn2Lo = -0x1.05c610ca86c39p-29;
    if (std::isnan(v)) return v;
    if (v > 128) return kInf;
    if (v < -160) return 0;
    const double k = RoundToInteger(v * kInvLn2);
    return Horner((v - k * kLn2Hi) - k * kLn2Lo, kExp) * TwoTo(k);
}

// log v = k ln2 + log m with v = m 2^k, m in [sqrt(1/2), sqrt(2)), and log m = 2 atanh(s),
// s = (m-1)/(m+1). Taking the bits of sqrt(1/2) off v's bits leaves k in the exponent field. Split
// so that Log2 of a power of two is exact. v is positive, finite and normal.
struct LogParts {
    double exponent, logMantissa;
};
LogParts LogD(double v) {
    constexpr uint64_t kSqrtHalfBits = 0x3fe6a09e667f3bcd;
    const uint64_t u = Bits(v);
    const int64_t k = static_cast<int64_t>(u - kSqrtHalfBits) >> 52;
    const double m = FromBits(u - (static_cast<uint64_t>(k) << 52));
    const double s = (m - 1) / (m + 1);
    return {static_cast<double>(k), 2 * s * Horner(s * s, kAtanh)};
}

}  // namespace

float Sin(float radians) {
    if (!std::isfinite(radians)) return radians - radians;
    // sin x rounds to x this close to 0, and -0 keeps its sign.
    if (std::fabs(radians) < 0x1p-12f) return radians;
    return static_cast<float>(SinOfQuadrant(radians, 0));
}

float Cos(float radians) {
    if (!std::isfinite(radians)) return radians - radians;
    return static_cast<float>(SinOfQuadrant(radians, 1));
}

float Atan2(float y, float x) {
    return static_cast<float>(Atan2D(y, x));
}

float Asin(float x) {
    if (!(std::fabs(x) <= 1)) return kNaN;
    const double d = x;
    return static_cast<float>(Atan2D(d, std::sqrt((1 - d) * (1 + d))));
}

float Acos(float x) {
    if (!(std::fabs(x) <= 1)) return kNaN;
    const double d = x;
    return static_cast<float>(Atan2D(std::sqrt((1 - d) * (1 + d)), d));
}

float Exp2(float x) {
    if (std::isnan(x)) return x;
    if (x > 128) return std::numeric_limits<float>::infinity();
    if (x < -160) return 0;
    const double k = RoundToInteger(x);
    return static_cast<float>(Horner((x - k) * kLn2, kExp) * TwoTo(k));
}

float Log2(float x) {
    if (std::isnan(x) || x == std::numeric_limits<float>::infinity()) return x;
    if (x < 0) return kNaN;
    if (x == 0) return -std::numeric_limits<float>::infinity();
    const LogParts p = LogD(x);
    return static_cast<float>(p.exponent + p.logMantissa * kInvLn2);
}

float Pow(float base, float exponent) {
    const double x = base, y = exponent;
    if (y == 0 || x == 1) return 1;
    if (x > 0 && x < kInf && std::fabs(y) < kInf) {
        const LogParts p = LogD(x);
        return static_cast<float>(ExpD(y * (p.exponent * kLn2 + p.logMantissa)));
    }
    if (std::isnan(x) || std::isnan(y)) return static_cast<float>(x + y);
    double sign = 1;
    if (std::signbit(x)) {
        if (x == -1 && std::isinf(y)) return 1;
        if (x != 0 && !std::isinf(x) && std::floor(y) != y) return kNaN;
        if (std::fabs(std::fmod(y, 2.0)) == 1) sign = -1;
    }
    const double ax = std::fabs(x);
    double r = 0;
    if (ax == 0)
        r = y > 0 ? 0 : kInf;
    else if (std::isinf(ax))
        r = y > 0 ? kInf : 0;
    else if (std::isinf(y))
        r = (ax < 1) == (y > 0) ? 0 : kInf;
    else
        r = Pow(static_cast<float>(ax), exponent);
    return static_cast<float>(sign * r);
}

float Hypot(float x, float y) {
    if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<float>::infinity();
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace engine
