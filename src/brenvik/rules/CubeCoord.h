#pragma once

#include <cstdint>

namespace Brenvik {

// The cube form of a hex coordinate: x + y + z = 0.
struct CubeCoord {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    constexpr bool operator==(const CubeCoord&) const = default;
};

} // namespace Brenvik
