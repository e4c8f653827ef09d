#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/math/Transcendental.h"

using namespace engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;

// The spacing of floats at the double result: the libm of double is far finer than that.
double FloatUlp(double reference) {
    const float f = static_cast<float>(std::fabs(reference));
    return std::nextafter(f, kInf) - f;
}

struct Unary {
    const char* name;
    float (*ours)(float);
    double (*reference)(double);
    float from, to;  // the arguments the game gives it, and some more
};

struct Binary {
    const char* name;
    float (*ours)(float, float);
    double (*reference)(double, double);
};

const Unary kUnary[] = {
    {"Sin", Sin, [](double x) { return std::sin(x); }, -1000, 1000},
    {"Cos", Cos, [](double x) { return std::cos(x); }, -1000, 1000},
    {"Asin", Asin, [](double x) { return std::asin(x); }, -1, 1},
    {"Acos", Acos, [](double x) { return std::acos(x); }, -1, 1},
    {"Exp2", Exp2, [](double x) { return std::exp2(x); }, -120, 120},
    {"Log2", Log2, [](double x) { return std::log2(x); }, 1e-6f, 1e6f},
};

const Binary kBinary[] = {
    {"Atan2", Atan2, [](double y, double x) { return std::atan2(y, x); }},
    {"Pow", Pow, [](double b, double e) { return std::pow(b, e); }},
    {"Hypot", Hypot, [](double x, double y) { return std::hypot(x, y); }},
};

// Evenly spread arguments with an irrational step, so that no two runs share a pattern.
float Spread(float from, float to, int i, int n) {
    const double t = std::fmod(i * 0.6180339887498949, 1.0);
    return static_cast<float>(from + (to - from) * (i == 0 ? 0.0 : i == n - 1 ? 1.0 : t));
}

}  // namespace

TEST(Transcendental, WithinAnUlpOfFloatOverTheGamesRanges) {
    constexpr int n = 4000;
    for (const Unary& f : kUnary)
        for (int i = 0; i < n; ++i) {
            const float x = Spread(f.from, f.to, i, n);
            const double want = f.reference(x);
            EXPECT_LE(std::fabs(f.ours(x) - want), FloatUlp(want)) << f.name << "(" << x << ")";
        }
    for (const Binary& f : kBinary)
        for (int i = 0; i < n; ++i) {
            const float a = Spread(-50, 50, i, n), b = Spread(-50, 50, n - 1 - i, n);
            // Pow of a negative base only for whole exponents; bases near the game's (0 to 10).
            const float base = f.ours == Pow ? std::fabs(a) / 5 : a;
            const float other = f.ours == Pow && (i & 1) ? std::round(b) : b;
            const double want = f.reference(base, other);
            if (std::isinf(static_cast<float>(want))) continue;
            EXPECT_LE(std::fabs(f.ours(base, other) - want), FloatUlp(want))
                << f.name << "(" << base << ", " << other << ")";
        }
}

TEST(Transcendental, ExactWhereTheMathsIs) {
    EXPECT_EQ(Sin(0), 0.0f);
    EXPECT_TRUE(std::signbit(Sin(-0.0f)));
    EXPECT_EQ(Cos(0), 1.0f);
    EXPECT_EQ(Log2(1), 0.0f);
    EXPECT_EQ(Log2(1024), 10.0f);
    EXPECT_EQ(Log2(0.125f), -3.0f);
    EXPECT_EQ(Exp2(-3), 0.125f);
    EXPECT_EQ(Exp2(20), 1048576.0f);
    EXPECT_EQ(Pow(2, 10), 1024.0f);
    EXPECT_EQ(Pow(-2, 3), -8.0f);
    EXPECT_EQ(Pow(9, 0.5f), 3.0f);
    EXPECT_EQ(Hypot(3, 4), 5.0f);
    EXPECT_EQ(Asin(1), static_cast<float>(kPi / 2));
    EXPECT_EQ(Acos(-1), static_cast<float>(kPi));
    EXPECT_EQ(Acos(1), 0.0f);
}

TEST(Transcendental, SineAndCosineMakeAUnitCircle) {
    for (int i = 0; i < 2000; ++i) {
        const float a = Spread(-200, 200, i, 2000);
        const float s = Sin(a), c = Cos(a);
        EXPECT_NEAR(s * s + c * c, 1.0f, 2.5e-7f) << a;
        // cos(a) = sin(a + pi/2) up to the rounding of the shifted argument.
        EXPECT_NEAR(Sin(a + static_cast<float>(kPi / 2)), c, 3e-5f) << a;
    }
}

TEST(Transcendental, Atan2QuadrantsAndSignedZeros) {
    const float q = static_cast<float>(kPi / 4), pi = static_cast<float>(kPi);
    struct Case {
        float y, x, want;
    };
    const Case cases[] = {
        {1, 1, q},          {1, -1, 3 * q},       {-1, -1, -3 * q},  {-1, 1, -q},
        {0.0f, 1, 0.0f},    {-0.0f, 1, -0.0f},    {0.0f, -1, pi},    {-0.0f, -1, -pi},
        {0.0f, 0.0f, 0.0f}, {-0.0f, 0.0f, -0.0f}, {0.0f, -0.0f, pi}, {-0.0f, -0.0f, -pi},
        {5, 0, 2 * q},      {-5, 0, -2 * q},      {kInf, kInf, q},   {kInf, -kInf, 3 * q},
        {-kInf, 3, -2 * q}, {3, -kInf, pi},       {3, kInf, 0.0f},
    };
    for (const Case& c : cases) {
        const float got = Atan2(c.y, c.x);
        EXPECT_EQ(got, c.want) << c.y << ", " << c.x;
        EXPECT_EQ(std::signbit(got), std::signbit(c.want)) << c.y << ", " << c.x;
    }
}

TEST(Transcendental, EdgesAsTheGameCanMeetThem) {
    for (const Unary& f : kUnary) EXPECT_TRUE(std::isnan(f.ours(kNaN))) << f.name;
    for (const Binary& f : kBinary) EXPECT_TRUE(std::isnan(f.ours(kNaN, 0.5f))) << f.name;
    EXPECT_TRUE(std::isnan(Sin(kInf)));
    EXPECT_TRUE(std::isnan(Cos(-kInf)));
    EXPECT_TRUE(std::isnan(Asin(1.0001f)));
    EXPECT_TRUE(std::isnan(Acos(-1.0001f)));
    EXPECT_EQ(Log2(0), -kInf);
    EXPECT_TRUE(std::isnan(Log2(-1)));
    EXPECT_EQ(Log2(kInf), kInf);
    EXPECT_EQ(Pow(10, 50), kInf);
    EXPECT_EQ(Pow(10, -50), 0.0f);
    EXPECT_EQ(Exp2(200), kInf);
    EXPECT_EQ(Exp2(-200), 0.0f);
    EXPECT_EQ(Pow(kNaN, 0), 1.0f);
    EXPECT_EQ(Pow(1, kNaN), 1.0f);
    EXPECT_EQ(Pow(0, 2), 0.0f);
    EXPECT_EQ(Pow(0, -1), kInf);
    EXPECT_EQ(Pow(-0.0f, -1), -kInf);
    EXPECT_TRUE(std::isnan(Pow(-2, 0.5f)));
    EXPECT_EQ(Pow(0.5f, kInf), 0.0f);
    EXPECT_EQ(Pow(-1, kInf), 1.0f);
    EXPECT_EQ(Hypot(kNaN, kInf), kInf);
    // Angles far past any the game turns through stay in range and finite.
    for (float huge : {1e9f, -3e12f, 1e30f, std::numeric_limits<float>::max()}) {
        EXPECT_LE(std::fabs(Sin(huge)), 1.0f) << huge;
        EXPECT_LE(std::fabs(Cos(huge)), 1.0f) << huge;
    }
}

// The point of these functions: every build gives the same bits. The hash below was taken from the
// native build; the sanitizer build (clang) gives it too, as does the same loop built for wasm.
TEST(Transcendental, TheSameBitsInEveryBuild) {
    uint64_t hash = 1469598103934665603u;
    auto mix = [&hash](float v) {
        // NaN payloads are not promised; the NaN itself is.
        hash = (hash ^ (std::isnan(v) ? 1u : std::bit_cast<uint32_t>(v))) * 1099511628211u;
    };
    constexpr int n = 3000;
    for (int i = 0; i < n; ++i) {
        for (const Unary& f : kUnary) mix(f.ours(Spread(f.from, f.to, i, n)));
        for (const Binary& f : kBinary) mix(f.ours(Spread(-50, 50, i, n), Spread(-50, 50, n - 1 - i, n)));
    }
    EXPECT_EQ(hash, 8558554856933062170u);
}
