#pragma once

namespace Brenvik {

// A world point for the rules, which cannot reach the engine's vector type. Same axes as the
// engine: +x right, +y up, +z up the screen when seen from above.
struct Float3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr bool operator==(const Float3&) const = default;
};

} // namespace Brenvik
