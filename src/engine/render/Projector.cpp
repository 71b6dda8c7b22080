/*
 * Joins a model with a camera or a plain pixel target into one matrix, then turns clip coordinates
 * from -1 to 1 into pixels.
 */
#include "engine/render/Projector.h"

#include "engine/render/Camera.h"

namespace Engine {

Projector Projector::Screen(float width, float height, const Matrix4x4& model) {
    // At width 800, x = 200 scales to 0.5 and moves to -0.5; Project turns that back into 200.
    const Matrix4x4 toClip = Matrix4x4::Translate({-1.0f, -1.0f, 0.0f}) * Matrix4x4::Scale({2.0f / width, 2.0f / height, 1.0f});
    return {toClip * model, width, height, false};
}

Projector Projector::World(const Camera& camera, const Matrix4x4& model) {
    return {camera.ViewProjectionMatrix() * model, static_cast<float>(camera.PixelWidth()),
            static_cast<float>(camera.PixelHeight()), !camera.orthographic};
}

std::optional<Vector2> Projector::Project(Vector2 local) const {
    const auto clip = localToClip.Transform({local.x, local.y, 0.0f});
    // This also keeps w from being zero in the division below.
    if (perspective && clip[3] <= 1e-6f) {
        return std::nullopt;
    }
    const float w = perspective ? clip[3] : 1.0f;
    return Vector2{(clip[0] / w + 1.0f) * 0.5f * width, (clip[1] / w + 1.0f) * 0.5f * height};
}

} // namespace Engine
