#pragma once

#include "content/look/Palette.h"
#include "engine/render/DrawableComponent.h"
#include "content/look/StillWater.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/Shape.h"

#include <vector>

namespace Content {

// The water of the pond, filling whatever the camera sees: deep teal from the light top to the
// dark bottom, slow patches of light and soft rings that spread and fade.
//
// The full-screen part that hardly moves is drawn once into a texture a third of the frame's
// size each way (by a camera of its own, with the blobs' surface over it) and shown as one
// layer, redrawn only when the view or the frame's size changes or the light has drifted on,
// four times a second; only the rings are drawn anew every frame. The fill rate a weak GPU has
// is spent on the pond once instead of layer upon layer.
class PondWater : public Engine::DrawableComponent {
public:
    static constexpr int rippleCount = 9;
    static constexpr float ripplePeriod = 6.0f;
    // Under reduced motion: a third of the rings, spreading at half the pace.
    static constexpr int calmRippleCount = 3;
    static constexpr float calmRipplePeriod = 12.0f;
    // The light patches drift so slowly that moving them in steps of this long never shows.
    static constexpr double stillStepSeconds = 0.25;
    // The cached picture has this many times fewer pixels each way than the frame.
    static constexpr int cacheScale = 3;

    explicit PondWater(const Palette& palette) : _palette(palette) { lieFlat = true; }

    // The water's shapes for a view and a time, in world x-z (shape x, y): the still part, then
    // the rings.
    std::vector<Engine::Shape> Build(Engine::Vector3 centre, float halfWidth, float halfHeight, double seconds) const;
    std::vector<Engine::Shape> BuildStill(Engine::Vector3 centre, float halfWidth, float halfHeight, double seconds) const;
    std::vector<Engine::Shape> BuildRings(Engine::Vector3 centre, float halfWidth, float halfHeight, double seconds,
                                          bool calm = false) const;

    void Draw(Engine::Renderer& renderer, const Engine::Matrix4x4& localToWorld) override;

    // Whether the still water is shown from its texture (false: drawn shape by shape).
    bool Cached() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void PrepareCache();

    Palette _palette;
    Engine::Handle<Engine::SceneCamera> _cacheCamera;
    Engine::Handle<StillWater> _still;
    std::shared_ptr<Engine::RenderTexture> _cache;
};

} // namespace Content
