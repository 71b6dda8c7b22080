/*
 * Computes a set of drifting discs from the clock and the pond view, then draws them flat. No blob
 * position is kept between frames: Draw asks Build for fresh shapes, so the same time and view
 * give the same picture.
 */
#include "content/effects/MetaBlobs.h"

#include "content/look/PondView.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Content {

std::vector<Engine::Shape> MetaBlobs::Build(Engine::Vector3 centre, float halfWidth, float halfHeight, double seconds) const {
    std::vector<Engine::Shape> blobs;
    const float t = static_cast<float>(seconds);
    const float reach = std::max(halfWidth, halfHeight);
    for (int k = 0; k < blobCount; ++k) {
        const float fk = static_cast<float>(k);
        // Each blob wanders on its own slow Lissajous path.
        const Engine::Vector2 at{centre.x + halfWidth * 0.8f * std::sin(t * (0.05f + 0.013f * fk) + fk * 1.7f),
                                 centre.z + halfHeight * 0.8f * std::cos(t * (0.04f + 0.011f * fk) + fk * 2.3f)};
        // The radius swings between 0.16 and 0.28 of the larger half extent: for a reach of 10,
        // from 1.6 to 2.8.
        const float r = reach * (0.22f + 0.06f * std::sin(t * 0.3f + fk));
        blobs.push_back(Engine::Shape::Circle(at, r, Engine::Paint::Radial(at, r, _color, _color.WithAlpha(0.0f))));
    }
    return blobs;
}

void MetaBlobs::Draw(Engine::Renderer& renderer, const Engine::Matrix4x4& localToWorld) {
    static_cast<void>(localToWorld);
    const PondView view = PondView::Current();
    // The shapes already hold world x and z, so localToWorld is ignored and this quarter turn
    // alone lays them down.
    const Engine::Matrix4x4 flat = Engine::Matrix4x4::Rotate(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    for (const Engine::Shape& shape : Build(view.centre, view.halfWidth, view.halfHeight, Engine::Time::Now())) {
        renderer.DrawShape(shape, flat, settings);
    }
}

} // namespace Content
