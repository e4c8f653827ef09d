/*
 * Supplies the vector arithmetic and scalar helpers on which the colour, rotation, matrix and
 * rectangle code is built. Operators return new values, and the compound assignments are written
 * in terms of them. Interpolation differs by type: the vector Lerp functions extrapolate when t
 * leaves 0 to 1, while the scalar Lerp clamps it.
 */
#pragma once
// Plain value vectors. The world is left-handed with y up, as the game's content is authored:
// the board lies in the x-z plane.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, without a tolerance, so values that went through different
    // roundings may differ.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root where lengths are just compared; the limit must then be squared as
    // well.
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        const float l = Length();
        // Vectors no longer than 1e-5 become zero instead of being divided by a tiny length, so
        // callers must expect a result without a direction.
        return l > 1e-5f ? *this / l : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        const float l = Length();
        // LookRotation relies on this zero result to detect a missing direction or an up vector
        // parallel to it.
        return l > 1e-5f ? *this / l : Vec3{};
    }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the operands sets the sign: Cross(Up(), Forward()) is Right(), and swapping
    // them gives Left().
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 LerpClamped(Vec3 a, Vec3 b, float t) { return Lerp(a, b, t < 0 ? 0 : (t > 1 ? 1 : t)); }
    // Moves from a towards b by at most maxDelta, never past b.
    static Vec3 MoveTowards(Vec3 a, Vec3 b, float maxDelta) {
        const Vec3 d = b - a;
        const float l = d.Length();
        // Returning b itself makes the movement end exactly on the target, free of rounding, so a
        // caller can test for arrival with ==. The second test also avoids dividing by a length
        // near 0.
        if (l <= maxDelta || l < 1e-7f) return b;
        // From the origin towards (10, 0, 0) with a maxDelta of 3 this gives (3, 0, 0).
        return a + d / l * maxDelta;
    }
    // Projects onto the board plane: the height is dropped and the world's z becomes the y of the
    // Vec2.
    constexpr Vec2 XZ() const { return {x, z}; }
    constexpr Vec2 XY() const { return {x, y}; }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo <= hi.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a descending range: from 10 to 0, a v of 7.5 gives 0.25. An empty range gives 0
// rather than a division by 0.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Shortest signed difference b - a of two angles in degrees, in [-180, 180).
inline float DeltaAngle(float a, float b) {
    // fmod leaves a value between -360 and 360 with the sign of b - a, so one correction by a full
    // turn is enough. From 350 to 10 the difference is -340, which becomes 20; from 0 to 180 it is
    // 180, which becomes -180.
    float d = std::fmod(b - a, 360.0f);
    if (d < -180.0f) d += 360.0f;
    if (d >= 180.0f) d -= 360.0f;
    return d;
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude but never drops below 1e-6, so numbers near 0
    // can still match. Around 1000 it is about 0.001.
    return std::fabs(a - b) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1e-6f);
}
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979f;

}  // namespace engine
