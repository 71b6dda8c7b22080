/*
 * Holds a colour and the arithmetic to tint, blend and convert it. Channels are clamped only in
 * ToByte, so the other operations can produce values outside 0 to 1.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace Engine {

// An RGBA colour in floats from 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    // From 0xRRGGBB and an alpha from 0 to 1.
    constexpr static Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
        // 0xFF8000 gives r = 1, g = 128 / 255 (about 0.502) and b = 0.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // White leaves the other colour unchanged; alphas multiply too, so two halves give a quarter.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    constexpr static Color Lerp(const Color& from, const Color& to, float t) {
        // t is not clamped, so values outside 0 to 1 extrapolate.
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }

    constexpr static Color White() { return {1, 1, 1, 1}; }
    constexpr static Color Black() { return {0, 0, 0, 1}; }
    constexpr static Color Clear() { return {0, 0, 0, 0}; }

    // 8-bit channel for drawing back ends.
    constexpr static std::uint8_t ToByte(float channel) {
        // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, while 1 gives 255.5, which
        // is cut to 255.
        return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

} // namespace Engine
