/*
 * Offsets a quad by its pivot, to (-0.5, -0.5) by default, and draws nothing without a material.
 */
#include "engine/render/SpriteRenderer.h"

namespace Engine {

void SpriteRenderer::Draw(Renderer& renderer, const Matrix4x4& localToWorld) {
    if (!material) {
        return;
    }
    const Vector2 corner{-pivot.x * size.x, -pivot.y * size.y};
    renderer.DrawMaterial(*material, corner, size, localToWorld, settings);
}

} // namespace Engine
