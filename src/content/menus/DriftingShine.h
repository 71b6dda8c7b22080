#pragma once

#include "engine/render/DrawableComponent.h"
#include "engine/render/Material.h"

#include <memory>

namespace Content {

// Soft patches of light that drift slowly over the title's water, all one way: the direction
// the water material holds ("_RandomX", "_RandomY"), which the title water picks at random
// each time the title opens. They wrap round the view, so the drift never runs out.
class DriftingShine : public Engine::DrawableComponent {
public:
    static constexpr int patchCount = 7;
    static constexpr float speed = 0.35f; // world units per second

    explicit DriftingShine(std::shared_ptr<const Engine::Material> water) : _water(std::move(water)) { lieFlat = true; }

    void Draw(Engine::Renderer& renderer, const Engine::Matrix4x4& localToWorld) override;

private:
    std::shared_ptr<const Engine::Material> _water;
};

} // namespace Content
