#include "engine/math/Transcendental.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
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

// Taylor coefficients. Every argument below is reduced far enough that the first term left out
// is under 1e-11 of the result, well inside the half ulp of float the results are rounded to.
constexpr double kSin[] = {
    1, -1.0 / 6, 1.0 / 120, -1.0 / 5040, 1.0 / 362880, -1.0 / 39916800, 1.0 / 6227020800};
constexpr double kCos[] = {1, -1.0 / 2, 1.0 / 24, -1.0 / 720, 1.0 / 40320, -1.0 / 3628800, 1.0 / 479001600};
constexpr double kAtan[] = {1, -1.0 / 3, 1.0 / 5, -1.0 / 7, 1.0 / 9, -1.0 / 11, 1.0 / 13, -1.0 / 15};
constexpr double kAtanh[] = {1, 1.0 / 3, 1.0 / 5, 1.0 / 7, 1.0 / 9, 1.0 / 11, 1.0 / 13, 1.0 / 15};
constexpr double kExp[] = {1,         1,          1.0 / 2,     1.0 / 6,      1.0 / 24,      1.0 / 120,
                           1.0 / 720, 1.0 / 5040, 1.0 / 40320, 1.0 / 362880, 1.0 / 3628800, 1.0 / 39916800};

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
    double v = radians;
    if (std::fabs(v) > 0x1p28) v = std::fmod(v, 2 * kPi);
    const double k = RoundToInteger(v * (2 / kPi));
    const double r = ((v - k * kPart1) - k * kPart2) - k * kPart3;
    const unsigned quadrant = (static_cast<unsigned>(static_cast<int64_t>(k)) + quarterTurns) & 3u;
    const double z = r * r;
    const double s = (quadrant & 1u) ? Horner(z, kCos) : r * Horner(z, kSin);
    return (quadrant & 2u) ? -s : s;
}

// atan of t in [0, 1]: past tan(pi/8) as pi/4 + atan((t-1)/(t+1)), then halved once with
// atan(u) = 2 atan(u / (1 + sqrt(1 + u^2))) to below 0.2.
double AtanUnit(double t) {
    double base = 0;
    if (t > 0x1.a827999fcef32p-2) {
        base = kQuarterPi;
        t = (t - 1) / (t + 1);
    }
    const double u = t / (1 + std::sqrt(1 + t * t));
    return base + 2 * u * Horner(u * u, kAtan);
}

double Atan2D(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    double ax = std::fabs(x), ay = std::fabs(y);
    if (std::isinf(ax) && std::isinf(ay)) ax = ay = 1;
    double a = 0;
    if (ay > ax)
        a = kHalfPi - AtanUnit(ax / ay);
    else if (ax > 0)
        a = AtanUnit(ay / ax);
    if (std::signbit(x)) a = kPi - a;
    return std::copysign(a, y);
}

// e^v = 2^k e^r with r = v - k ln2, |r| <= ln2/2; ln2 in two parts, the first of 24 bits.
double ExpD(double v) {
    constexpr double kLn2Hi = 0x1.62e43p-1, kLn2Lo = -0x1.05c610ca86c39p-29;
    if (std::isnan(v)) return v;
    if (v > 128) return kInf;
    if (v < -160) return 0;
    const double k = RoundToInteger(v * kInvLn2);
    return std::ldexp(Horner((v - k * kLn2Hi) - k * kLn2Lo, kExp), static_cast<int>(k));
}

// log v = e ln2 + log m with v = m 2^e, m in [sqrt(1/2), sqrt(2)), and log m = 2 atanh(s),
// s = (m-1)/(m+1), |s| < 0.172. Split so that Log2 of a power of two is exact.
struct LogParts {
    double exponent, logMantissa;
};
LogParts LogD(double v) {
    int e = 0;
    double m = std::frexp(v, &e);
    if (m < 0x1.6a09e667f3bcdp-1) {
        m *= 2;
        --e;
    }
    const double s = (m - 1) / (m + 1);
    return {static_cast<double>(e), 2 * s * Horner(s * s, kAtanh)};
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
    return static_cast<float>(std::ldexp(Horner((x - k) * kLn2, kExp), static_cast<int>(k)));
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
    else {
        const LogParts p = LogD(ax);
        r = ExpD(y * (p.exponent * kLn2 + p.logMantissa));
    }
    return static_cast<float>(sign * r);
}

float Hypot(float x, float y) {
    if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<float>::infinity();
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace engine
