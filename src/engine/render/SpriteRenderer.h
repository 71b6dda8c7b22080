#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/DrawableComponent.h"
#include "engine/render/Material.h"

#include <memory>

namespace Engine {

// Draws its material's main texture ("_BaseMap") tinted by the material's colour on a
// rectangle of size world units, the pivot (0..1 of the size) at the object's origin.
class SpriteRenderer : public DrawableComponent {
public:
    SpriteRenderer() : material(std::make_shared<Material>()) {}

    // Shared so several renderers (or an effect) can change one material.
    std::shared_ptr<Material> material;
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};

    void Draw(Renderer& renderer, const Matrix4x4& localToWorld) override;
};

} // namespace Engine
