#include "content/look/PondWater.h"

#include "content/look/PondShapes.h"
#include "content/look/PondView.h"
#include "engine/core/Time.h"

#include <cmath>
#include <cstdint>

namespace Content {

namespace {

using Engine::Color;
using Engine::Paint;
using Engine::Shape;
using Engine::Vector2;

// A fixed pseudo-random value in [0, 1) for a pair of integers.
float Hash(int a, int b) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFu) / 65536.0f;
}

} // namespace

std::vector<Shape> PondWater::Build(Engine::Vector3 centre, float halfWidth, float halfHeight, double seconds) const {
    std::vector<Shape> water;
    // A margin past the view, so a gliding camera never shows an edge.
    const float w = halfWidth * 1.3f + 1.0f;
    const float h = halfHeight * 1.3f + 1.0f;
    const Vector2 c{centre.x, centre.z};
    water.push_back(Shape::Polygon({c + Vector2{-w, -h}, c + Vector2{w, -h}, c + Vector2{w, h}, c + Vector2{-w, h}},
                                   Paint::Linear(c + Vector2{0, halfHeight}, _palette.waterTop, c + Vector2{0, -halfHeight}, _palette.waterDeep)));
    // Deeper water in the lower corners, light falling on the upper left.
    const float reach = std::max(halfWidth, halfHeight);
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 corner = c + Vector2{side * halfWidth, -halfHeight};
        water.push_back(Shape::Circle(corner, reach * 0.9f, Paint::Radial(corner, reach * 0.9f, _palette.waterDeep.WithAlpha(0.55f), _palette.waterDeep.WithAlpha(0.0f))));
    }
    const float t = static_cast<float>(seconds);
    for (int k = 0; k < 5; ++k) {
        const float fk = static_cast<float>(k);
        const Vector2 at = c + Vector2{(Hash(k, 1) * 2.0f - 1.0f) * halfWidth + std::sin(t * 0.07f + fk) * 1.2f,
                                       (Hash(k, 2) * 2.0f - 1.0f) * halfHeight + std::cos(t * 0.05f + fk * 2.0f) * 0.8f};
        const float r = reach * (0.25f + 0.2f * Hash(k, 3));
        water.push_back(Shape::Ellipse(at, {r, r * 0.6f}, Paint::Radial(at, r, _palette.waterShine, _palette.waterShine.WithAlpha(0.0f))));
    }
    // Rings that start small at a random spot, spread and fade, then start elsewhere.
    for (int k = 0; k < rippleCount; ++k) {
        const float cycle = t / ripplePeriod + static_cast<float>(k) / rippleCount;
        const int generation = static_cast<int>(std::floor(cycle));
        const float life = cycle - static_cast<float>(generation);
        const Vector2 at = c + Vector2{(Hash(k, generation) * 2.0f - 1.0f) * halfWidth, (Hash(generation, k + 17) * 2.0f - 1.0f) * halfHeight};
        const float fade = (1.0f - life) * std::min(1.0f, life * 6.0f);
        const float radius = 0.25f + life * 1.9f;
        water.push_back(PondShapes::RippleRing(at, radius, 0.035f, _palette.ripple.WithAlpha(_palette.ripple.a * fade)));
        if (life > 0.2f) {
            water.push_back(PondShapes::RippleRing(at, radius * 0.62f, 0.025f, _palette.ripple.WithAlpha(_palette.ripple.a * fade * 0.6f)));
        }
    }
    return water;
}

void PondWater::Draw(Engine::Renderer& renderer, const Engine::Matrix4x4& localToWorld) {
    static_cast<void>(localToWorld);
    const PondView view = PondView::Current();
    // Drawn in world coordinates whatever the object's pose: the water has no place of its own.
    const Engine::Matrix4x4 flat = Engine::Matrix4x4::Rotate(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    for (const Shape& shape : Build(view.centre, view.halfWidth, view.halfHeight, Engine::Time::Now())) {
        renderer.DrawShape(shape, flat, settings);
    }
}

} // namespace Content
