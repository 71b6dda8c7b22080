/*
 * Defines the board's coordinate as a plain value with component-wise arithmetic, and a matching
 * std::hash so that it can key unordered containers.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Brenvik {

// The axial coordinate of a tile; the key of every board table.
struct GridCoord {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr GridCoord() = default;
    constexpr GridCoord(std::int32_t xValue, std::int32_t yValue) : x(xValue), y(yValue) {}

    constexpr GridCoord operator+(GridCoord o) const { return {x + o.x, y + o.y}; }
    constexpr GridCoord operator-(GridCoord o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const GridCoord&) const = default;
};

} // namespace Brenvik

namespace std {

template <>
struct hash<Brenvik::GridCoord> {
    std::size_t operator()(const Brenvik::GridCoord& c) const noexcept {
        // Going through uint32 first stops a negative y from sign-extending over the x half: (1,
        // -1) packs to 0x00000001FFFFFFFF.
        const auto packed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) << 32) |
                            static_cast<std::uint32_t>(c.y);
        // The multiplier is odd, so distinct packed values stay distinct modulo 2^64 before
        // std::hash sees them.
        return std::hash<std::uint64_t>{}(packed * 0x9E3779B97F4A7C15ull);
    }
};

} // namespace std
