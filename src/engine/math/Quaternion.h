#pragma once

#include "engine/math/Vector3.h"

#include <cmath>

namespace Engine {

// A rotation. Angles are in degrees; a positive angle about +y turns +z towards +x
// (clockwise seen from above in the left-handed world).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    constexpr static Quaternion Identity() { return {}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const Vector3 unit = axis.Normalized();
        const float half = degrees * 0.5f * 0.017453292f;
        const float s = std::sin(half);
        return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
    }

    // Rotation from Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
        return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
               AngleAxis(zDegrees, Vector3::Forward());
    }

    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }

    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

    Quaternion Normalized() const {
        const float length = std::sqrt(x * x + y * y + z * z + w * w);
        if (length <= 1e-12f) {
            return {};
        }
        return {x / length, y / length, z / length, w / length};
    }

    constexpr bool operator==(const Quaternion&) const = default;
};

} // namespace Engine
