#include "content/look/PondWater.h"

#include "content/look/PondShapes.h"
#include "content/look/PondLayers.h"
#include "content/look/PondView.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Time.h"
#include "vellmar/state/ComfortSettings.h"

#include <algorithm>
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
    std::vector<Shape> water = BuildStill(centre, halfWidth, halfHeight, seconds);
    std::vector<Shape> rings = BuildRings(centre, halfWidth, halfHeight, seconds);
    water.insert(water.end(), rings.begin(), rings.end());
    return water;
}

std::vector<Shape> PondWater::BuildStill(Engine::Vector3 centre, float halfWidth, float halfHeight, double seconds) const {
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
    return water;
}

std::vector<Shape> PondWater::BuildRings(Engine::Vector3 centre, float halfWidth, float halfHeight, double seconds, bool calm) const {
    std::vector<Shape> water;
    const Vector2 c{centre.x, centre.z};
    const float t = static_cast<float>(seconds);
    const int count = calm ? calmRippleCount : rippleCount;
    const float period = calm ? calmRipplePeriod : ripplePeriod;
    // Rings that start small at a random spot, spread and fade, then start elsewhere.
    for (int k = 0; k < count; ++k) {
        const float cycle = t / period + static_cast<float>(k) / static_cast<float>(count);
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

void PondWater::Awake() {
    // The cache camera and the still water it draws: children, so they go with the water.
    Engine::GameObject& cameraObject = Engine::GameObject::Create("WaterCacheCamera", &Transform());
    auto& camera = cameraObject.AddComponent<Engine::SceneCamera>();
    camera.Camera().orthographic = true;
    camera.Camera().backgroundColor = _palette.waterDeep;
    // After the blobs' camera, whose picture it takes in.
    camera.Camera().depth = 1.0f;
    camera.cullingMask = (1u << PondLayers::waterCacheRenderLayer) | (1u << PondLayers::waterEffectRenderLayer);
    camera.SetEnabled(false);
    _cacheCamera = &camera;
    Engine::GameObject& stillObject = Engine::GameObject::Create("StillWater", &Transform());
    auto& still = stillObject.AddComponent<StillWater>(this);
    still.renderLayer = PondLayers::waterCacheRenderLayer;
    still.settings = settings;
    _still = &still;
}

bool PondWater::Cached() const {
    Engine::SceneCamera* main = Engine::SceneCamera::Main();
    return _cacheCamera && _still && main != nullptr && main->Camera().orthographic;
}

void PondWater::LateUpdate() { PrepareCache(); }

void PondWater::PrepareCache() {
    Engine::SceneCamera* main = Engine::SceneCamera::Main();
    if (main == nullptr) {
        return;
    }
    const auto layerBits = (1u << PondLayers::waterCacheRenderLayer) | (1u << PondLayers::waterEffectRenderLayer);
    if (!Cached()) {
        // Everything in the main camera, as drawn before there was a cache.
        main->cullingMask = (main->cullingMask & ~(1u << PondLayers::waterCacheRenderLayer)) |
                            (1u << PondLayers::waterEffectRenderLayer);
        if (_cacheCamera) {
            _cacheCamera->SetEnabled(false);
        }
        return;
    }
    main->cullingMask &= ~layerBits;
    const Engine::Camera& view = main->Camera();
    // Gradients and soft light only: a picture a third of the frame each way, scaled up
    // smoothly, looks the same and costs a ninth of the memory and fill.
    const int width = std::max((view.PixelWidth() + cacheScale - 1) / cacheScale, 1);
    const int height = std::max((view.PixelHeight() + cacheScale - 1) / cacheScale, 1);
    if (!_cache || _cache->Width() != width || _cache->Height() != height) {
        _cache = Engine::RenderTexture::Create(width, height);
        _cache->smooth = true;
        _still->drawn.reset();
    }
    const PondView pond = PondView::Current();
    const double seconds = std::floor(Engine::Time::Now() / stillStepSeconds) * stillStepSeconds;
    _still->wanted = StillWater::Frame{pond.centre, pond.halfWidth, pond.halfHeight, seconds, width, height};
    _still->settings = settings;
    Engine::SceneCamera& camera = *_cacheCamera;
    camera.Transform().SetPosition(main->Transform().Position());
    camera.Transform().SetRotation(main->Transform().Rotation());
    camera.Camera().orthographicSize = view.orthographicSize;
    // Rounding the halved size must not change the shape of what it sees.
    camera.Camera().SetAspect(view.Aspect());
    camera.Camera().targetTexture = _cache;
    camera.SetEnabled(_still->drawn != _still->wanted);
}

void PondWater::Draw(Engine::Renderer& renderer, const Engine::Matrix4x4& localToWorld) {
    static_cast<void>(localToWorld);
    const PondView view = PondView::Current();
    // Drawn in world coordinates whatever the object's pose: the water has no place of its own.
    const Engine::Matrix4x4 flat = Engine::Matrix4x4::Rotate(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    const double now = Engine::Time::Now();
    const bool fromCache = Cached() && _cache && _still->drawn;
    if (fromCache) {
        // The view the texture was drawn for, laid exactly over the water it shows.
        const StillWater::Frame& frame = *_still->drawn;
        const Vector2 bottomLeft{frame.centre.x - frame.halfWidth, frame.centre.z - frame.halfHeight};
        renderer.DrawTexture(_cache, bottomLeft, {frame.halfWidth * 2.0f, frame.halfHeight * 2.0f}, flat, settings);
    } else {
        for (const Shape& shape : BuildStill(view.centre, view.halfWidth, view.halfHeight, now)) {
            renderer.DrawShape(shape, flat, settings);
        }
    }
    const bool calm = Vellmar::ComfortSettings::Current().reducedMotion;
    for (const Shape& shape : BuildRings(view.centre, view.halfWidth, view.halfHeight, now, calm)) {
        renderer.DrawShape(shape, flat, settings);
    }
}

} // namespace Content
