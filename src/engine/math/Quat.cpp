/*
 * Creates rotations from angles or directions, blends them and turns them back into angles. A
 * quaternion and its negation describe the same rotation, so the blends and Angle have to allow
 * for either sign. Trigonometry goes through the engine's own functions, which keeps results equal
 * between builds.
 */
#include "engine/math/Quat.h"

#include <algorithm>

#include "engine/math/Transcendental.h"

namespace engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 a = axis.Normalized();
    // A quaternion stores half the angle: 90 degrees about y gives sine and cosine of 45 degrees,
    // so y and w are both about 0.707.
    const float h = degrees * kDeg2Rad * 0.5f;
    const float s = Sin(h);
    return {a.x * s, a.y * s, a.z * s, Cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-10f) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // With up parallel to the direction the cross product vanishes, so the side axis is taken from
    // the z axis instead. Looking straight up gives r = (-1, 0, 0).
    if (r.SqrLength() < 1e-10f) r = Vec3::Cross(Vec3::Forward(), f).Normalized();
    const Vec3 u = Vec3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component known to be large, which avoids dividing by
    // almost 0. Looking along -z gives a trace of -1 and takes the m11 branch: s is 4 and the
    // result (0, 1, 0, 0), a half turn about y.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::Normalized() const {
    const float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-10f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    // Negating b keeps its rotation but puts it on the same side as a, so the blend takes the
    // shorter way.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations Sin(theta) approaches 0 and the quotients below lose their
    // precision; the linear blend is practically the same there.
    if (d > 0.9995f) return Lerp(a, b, t);
    const float theta = Acos(d);
    const float sa = Sin((1 - t) * theta) / Sin(theta);
    const float sb = Sin(t * theta) / Sin(theta);
    return Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    // Rounding can push the product of two unit quaternions just above 1, where Acos would return
    // NaN.
    const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * Acos(d) * kRad2Deg;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const Quat q = Normalized();
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // At a pitch of 90 degrees up or down, yaw and roll turn about the same axis and can't be told
    // apart, so yaw takes the whole turn and roll is 0.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = Atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
        ez = 0;
    } else {
        // Asin limits pitch to -90..90, so Euler(100, 0, 0) comes back as about (80, 180, 180),
        // the same rotation in other angles.
        ex = Asin(sinX) * kRad2Deg;
        ey = Atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
        ez = Atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
    }
    auto wrap = [](float a) {
        // fmod keeps the sign of its input, hence the added turn: -90 becomes 270.
        a = std::fmod(a, 360.0f);
        return a < 0 ? a + 360.0f : a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine
