#pragma once

#include "engine/math/Color.h"
#include "engine/render/ClipRect.h"

#include <optional>

namespace Engine {

// Where a drawing falls in the order of a pass: sorting layer, then order in the layer, then
// farther before nearer, then the order of the calls.
struct DrawSettings {
    constexpr DrawSettings(int layer = 0, int orderInLayer = 0, Color tintColor = Color::White())
        : sortingLayer(layer), order(orderInLayer), tint(tintColor) {}

    int sortingLayer = 0;
    int order = 0;
    Color tint = Color::White();
    std::optional<ClipRect> clip;
};

} // namespace Engine
