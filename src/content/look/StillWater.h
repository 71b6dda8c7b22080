#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/DrawableComponent.h"

#include <optional>

namespace Content {

class PondWater;

// The part of the water that hardly changes (the gradient, the deep corners, the drifting
// patches of light), drawn by the water's cache camera into a texture the pond then shows in
// one layer. It remembers which view it last put into pixels, so the camera draws again only
// when the view, the frame size or the light's slow drift has moved on.
class StillWater : public Engine::DrawableComponent {
public:
    // What the picture shows: the view on the water, the light's time and the texture's size.
    struct Frame {
        Engine::Vector3 centre;
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
        double seconds = 0.0;
        int width = 0;
        int height = 0;
        bool operator==(const Frame&) const = default;
    };

    explicit StillWater(const PondWater* water) : _water(water) { lieFlat = true; }

    // Set before each frame by the water.
    std::optional<Frame> wanted;
    // What the texture holds; empty before anything was drawn into pixels.
    std::optional<Frame> drawn;

    void Draw(Engine::Renderer& renderer, const Engine::Matrix4x4& localToWorld) override;

private:
    const PondWater* _water;
};

} // namespace Content
