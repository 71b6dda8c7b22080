/*
 * Builds, combines, applies and inverts the matrices that place objects and project them. The
 * factories start from the identity, which a new matrix holds, and overwrite only the entries that
 * differ. Products read right to left, so the rightmost matrix reaches the point first. Transform
 * does the full multiplication for points, and the Multiply methods differ in whether they divide
 * by w and whether translation counts.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cmath>

namespace Engine {

// A 4x4 matrix acting on column vectors (p' = M * p), stored row by row. Projections follow
// the left-handed world: a camera looks along its +z and clip depth runs from -1 (near) to 1 (far).
struct Matrix4x4 {
    // Translation sits in the last column, at indices 3, 7 and 11.
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr static Matrix4x4 Identity() { return {}; }

    // Row 1, column 3 is element 1 * 4 + 3 = 7. Both indices must be 0 to 3; nothing here checks
    // them.
    constexpr float operator()(int row, int column) const { return m[static_cast<std::size_t>(row * 4 + column)]; }
    constexpr float& operator()(int row, int column) { return m[static_cast<std::size_t>(row * 4 + column)]; }

    constexpr Matrix4x4 operator*(const Matrix4x4& o) const {
        // The product is gathered in a separate matrix because every entry needs the original
        // values of both operands, which may be the same object.
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    sum += (*this)(i, k) * o(k, j);
                }
                r(i, j) = sum;
            }
        }
        return r;
    }

    // The four homogeneous coordinates of (p, 1).
    constexpr std::array<float, 4> Transform(Vector3 p) const {
        std::array<float, 4> r{};
        for (int i = 0; i < 4; ++i) {
            r[static_cast<std::size_t>(i)] = (*this)(i, 0) * p.x + (*this)(i, 1) * p.y + (*this)(i, 2) * p.z + (*this)(i, 3);
        }
        return r;
    }

    // A point with the perspective divide (affine matrices have w = 1).
    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        const std::array<float, 4> h = Transform(p);
        // A w of zero has no finite point, so the coordinates are returned undivided rather than
        // as infinities.
        const float w = h[3] != 0.0f ? h[3] : 1.0f;
        return {h[0] / w, h[1] / w, h[2] / w};
    }

    // Skips the divide, which gives the same answer as MultiplyPoint for affine matrices but not
    // for a perspective one.
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        const std::array<float, 4> h = Transform(p);
        return {h[0], h[1], h[2]};
    }

    // Leaves out the translation column, as a direction has no position. Rotation and scale still
    // apply, so the length can change.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {(*this)(0, 0) * v.x + (*this)(0, 1) * v.y + (*this)(0, 2) * v.z,
                (*this)(1, 0) * v.x + (*this)(1, 1) * v.y + (*this)(1, 2) * v.z,
                (*this)(2, 0) * v.x + (*this)(2, 1) * v.y + (*this)(2, 2) * v.z};
    }

    constexpr static Matrix4x4 Translate(Vector3 t) {
        Matrix4x4 r;
        r(0, 3) = t.x;
        r(1, 3) = t.y;
        r(2, 3) = t.z;
        return r;
    }

    constexpr static Matrix4x4 Scale(Vector3 s) {
        Matrix4x4 r;
        r(0, 0) = s.x;
        r(1, 1) = s.y;
        r(2, 2) = s.z;
        return r;
    }

    constexpr static Matrix4x4 Rotate(Quaternion q) {
        // The columns of a rotation matrix are the images of the three axes, so rotating each axis
        // gives the whole matrix. The quaternion must have unit length, or the result is not a
        // pure rotation.
        const Vector3 x = q * Vector3{1, 0, 0};
        const Vector3 y = q * Vector3{0, 1, 0};
        const Vector3 z = q * Vector3{0, 0, 1};
        Matrix4x4 r;
        r(0, 0) = x.x; r(0, 1) = y.x; r(0, 2) = z.x;
        r(1, 0) = x.y; r(1, 1) = y.y; r(1, 2) = z.y;
        r(2, 0) = x.z; r(2, 1) = y.z; r(2, 2) = z.z;
        return r;
    }

    // Translation * rotation * scale: the local-to-parent matrix of a transform.
    constexpr static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        // Scale acts first. With scale 2, a turn of 90 degrees about z and position (10, 0, 0),
        // the point (1, 0, 0) goes to (2, 0, 0), then (0, 2, 0), then (10, 2, 0).
        return Translate(position) * Rotate(rotation) * Scale(scale);
    }

    // Vertical field of view in degrees; view-space depth becomes w.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
        // The constant converts degrees to radians. A field of view of 90 gives tan 45 = 1, so f =
        // 1. The aspect is width over height and must not be zero.
        const float f = 1.0f / std::tan(fieldOfView * 0.5f * 0.017453292f);
        Matrix4x4 r;
        r(0, 0) = f / aspect;
        r(1, 1) = f;
        // The near and far planes must differ. With near 1 and far 3 these two entries are 2 and
        // -3: depth 1 gives -1 / 1 = -1, and depth 3 gives 3 / 3 = 1.
        r(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
        r(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
        r(3, 2) = 1.0f;
        // Clears the identity's 1, so that w is exactly the view-space depth.
        r(3, 3) = 0.0f;
        return r;
    }

    // Half extents of the view volume (size is half its height).
    constexpr static Matrix4x4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
        Matrix4x4 r;
        r(0, 0) = 1.0f / halfWidth;
        r(1, 1) = 1.0f / halfHeight;
        // With near 0 and far 10 the entries are 0.2 and -1, so depth 0 maps to -1 and depth 10 to
        // 1. The last row stays that of the identity, so w remains 1.
        r(2, 2) = 2.0f / (farPlane - nearPlane);
        r(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
        return r;
    }

    // General inverse by cofactors; a singular matrix gives the identity.
    constexpr Matrix4x4 Inverse() const {
        const auto& a = m;
        std::array<float, 16> inv{};
        // inv receives the cofactors already transposed, which is why the assignments run down the
        // columns: 0, 4, 8, 12, then 1, 5, 9, 13.
        inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
        inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
        inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
        inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
        inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
        inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
        inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
        inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
        inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
        inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
        inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
        inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
        inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
        inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
        inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
        inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
        // Expands along the first row, reusing the cofactors just computed.
        const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
        // Only an exact zero counts as singular; a nearly singular matrix yields very large
        // entries. The caller cannot tell the fallback from a true identity inverse.
        if (det == 0.0f) {
            return {};
        }
        Matrix4x4 r;
        for (std::size_t i = 0; i < 16; ++i) {
            r.m[i] = inv[i] / det;
        }
        return r;
    }
};

} // namespace Engine
