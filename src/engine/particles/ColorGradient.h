#pragma once

#include "engine/math/Color.h"

#include <vector>

namespace Engine {

// Colour keys over 0..1 (a particle's life), mixed linearly, held past the ends.
class ColorGradient {
public:
    struct Key {
        float time = 0.0f;
        Color color;
    };

    ColorGradient() = default;
    explicit ColorGradient(std::vector<Key> keys);
    static ColorGradient Constant(Color color) { return ColorGradient({{0.0f, color}}); }
    // Keeps the colour, fading its alpha from 1 to 0 (the usual end of a sparkle).
    static ColorGradient FadeOut(float fadeStart = 0.0f);

    // White when there are no keys, so an unset gradient leaves the start colour alone.
    Color Evaluate(float time) const;
    bool Empty() const { return keys.empty(); }

private:
    std::vector<Key> keys;
};

} // namespace Engine
