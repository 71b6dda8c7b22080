/*
 * Draws a fixed set of light patches whose places follow from their index and the clock alone, so
 * no patch keeps state between frames.
 */
#include "content/menus/DriftingShine.h"

#include "content/look/PondView.h"
#include "engine/core/Time.h"
#include "engine/render/Shape.h"

#include <cmath>

namespace Content {

namespace {

// fmod keeps the sign of its first argument, so a negative rest gets one span added: value -1, low
// 0, span 10 gives 9.
float Wrap(float value, float low, float span) {
    const float shifted = std::fmod(value - low, span);
    return low + (shifted < 0.0f ? shifted + span : shifted);
}

} // namespace

void DriftingShine::Draw(Engine::Renderer& renderer, const Engine::Matrix4x4& localToWorld) {
    const PondView view = PondView::Current();
    const float dx = _water ? _water->GetFloat("_RandomX", 0.7f) : 0.7f;
    const float dz = _water ? _water->GetFloat("_RandomY", 0.7f) : 0.7f;
    const float t = static_cast<float>(Engine::Time::Now()) * speed;
    // The extra 6 leaves 3 units beyond each side. The widest patch reaches about 2.9 from its
    // centre, so the jump at the wrap happens out of view.
    const float spanX = view.halfWidth * 2.0f + 6.0f;
    const float spanZ = view.halfHeight * 2.0f + 6.0f;
    for (int k = 0; k < patchCount; ++k) {
        const float fk = static_cast<float>(k);
        const float startX = std::fmod(fk * 0.37f, 1.0f) * spanX;
        const float startZ = std::fmod(fk * 0.61f + 0.2f, 1.0f) * spanZ;
        const float x = Wrap(startX + dx * t, view.centre.x - spanX * 0.5f, spanX);
        const float z = Wrap(startZ + dz * t, view.centre.z - spanZ * 0.5f, spanZ);
        const float r = 1.6f + 0.5f * std::fmod(fk * 0.53f, 1.0f);
        const Engine::Color light{1.0f, 1.0f, 0.95f, 0.09f};
        const Engine::Shape patch = Engine::Shape::Ellipse({x, z}, {r * 1.5f, r * 0.7f},
                                                           Engine::Paint::Radial({x, z}, r * 1.5f, light, light.WithAlpha(0.0f)));
        renderer.DrawShape(patch, localToWorld, settings);
    }
}

} // namespace Content
