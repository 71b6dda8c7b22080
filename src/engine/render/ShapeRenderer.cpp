/*
 * Submits the shapes one by one with the same transform and settings.
 */
#include "engine/render/ShapeRenderer.h"

namespace Engine {

void ShapeRenderer::Draw(Renderer& renderer, const Matrix4x4& localToWorld) {
    for (const Shape& shape : shapes) {
        renderer.DrawShape(shape, localToWorld, settings);
    }
}

} // namespace Engine
