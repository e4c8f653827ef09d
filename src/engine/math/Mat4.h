#pragma once
// 4x4 matrix, column-major (m[column * 4 + row]) as GLSL expects it. Points are columns: the
// product a * b applies b first.
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translate(Vec3 t);
    static Mat4 Scale(Vec3 s);
    static Mat4 Rotate(Quat q);
    // Translation x rotation x scale, the transform of a node.
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    // Orthographic projection of a view space whose z grows away from the eye (left-handed),
    // mapping near..far to the clip range -1..1.
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    // With the perspective divide (a no-op for affine and orthographic matrices).
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    // General inverse; the identity when the matrix is singular.
    Mat4 Inverse() const;
};

}  // namespace engine
