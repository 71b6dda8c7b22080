#include "content/look/StillWater.h"

#include "content/look/PondWater.h"

namespace Content {

void StillWater::Draw(Engine::Renderer& renderer, const Engine::Matrix4x4& localToWorld) {
    static_cast<void>(localToWorld);
    if (!wanted || _water == nullptr) {
        return;
    }
    const Engine::Matrix4x4 flat = Engine::Matrix4x4::Rotate(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    for (const Engine::Shape& shape : _water->BuildStill(wanted->centre, wanted->halfWidth, wanted->halfHeight, wanted->seconds)) {
        renderer.DrawShape(shape, flat, settings);
    }
    // A frame built but not put into pixels leaves the texture as it was.
    if (renderer.Rasterising()) {
        drawn = wanted;
    }
}

} // namespace Content
