#pragma once

#include "engine/ui/Rect.h"

#include <optional>

namespace Engine::UI {

class Graphic;

// One drawn element of a canvas as its canvas walk found it: where it is on screen, how large a
// canvas unit is there, and what the groups and masks above it make of it.
struct CanvasItem {
    Graphic* graphic = nullptr;
    Rect rect;                 // screen pixels
    float scale = 1.0f;        // pixels per canvas unit here (for radii, outlines, font sizes)
    float alpha = 1.0f;        // the groups' opacity
    bool interactable = true;  // the groups allow interaction
    bool blocksRaycasts = true;
    std::optional<Rect> clip;  // screen pixels outside which nothing is drawn or hit
};

} // namespace Engine::UI
