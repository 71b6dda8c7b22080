#pragma once

#include "engine/math/Color.h"
#include "engine/render/DrawableComponent.h"
#include "engine/render/Shape.h"

#include <vector>

namespace Content {

// Soft drifting blobs of light drawn for the meta-ball camera alone: where they meet they melt
// into one another, and the surface showing them lays a slow shimmer over the water.
class MetaBlobs : public Engine::DrawableComponent {
public:
    static constexpr int blobCount = 7;

    explicit MetaBlobs(Engine::Color color) : _color(color) { lieFlat = true; }

    std::vector<Engine::Shape> Build(Engine::Vector3 centre, float halfWidth, float halfHeight, double seconds) const;
    void Draw(Engine::Renderer& renderer, const Engine::Matrix4x4& localToWorld) override;

private:
    Engine::Color _color;
};

} // namespace Content
