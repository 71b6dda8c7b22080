#pragma once

#include "content/look/Palette.h"
#include "engine/render/DrawableComponent.h"
#include "engine/render/Shape.h"

#include <vector>

namespace Content {

// The water of the pond, filling whatever the camera sees: deep teal from the light top to the
// dark bottom, slow patches of light and soft rings that spread and fade.
class PondWater : public Engine::DrawableComponent {
public:
    static constexpr int rippleCount = 9;
    static constexpr float ripplePeriod = 6.0f;

    explicit PondWater(const Palette& palette) : _palette(palette) { lieFlat = true; }

    // The water's shapes for a view and a time, in world x-z (shape x, y).
    std::vector<Engine::Shape> Build(Engine::Vector3 centre, float halfWidth, float halfHeight, double seconds) const;

    void Draw(Engine::Renderer& renderer, const Engine::Matrix4x4& localToWorld) override;

private:
    Palette _palette;
};

} // namespace Content
