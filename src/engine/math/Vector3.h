#pragma once

#include <cmath>

namespace Engine {

// A 3D point or vector in single precision. The world is left-handed: +x right, +y up,
// +z forward (for a camera looking down, +z is up the screen).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }

    // Unit vector, or zero when the length is 1e-5 or less.
    Vector3 Normalized() const {
        const float length = Magnitude();
        if (length <= 1e-5f) {
            return {};
        }
        return *this / length;
    }

    constexpr static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The left-handed cross product.
    constexpr static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    constexpr static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    constexpr static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    constexpr static Vector3 Zero() { return {0, 0, 0}; }
    constexpr static Vector3 One() { return {1, 1, 1}; }
    constexpr static Vector3 Up() { return {0, 1, 0}; }
    constexpr static Vector3 Right() { return {1, 0, 0}; }
    constexpr static Vector3 Forward() { return {0, 0, 1}; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

} // namespace Engine
