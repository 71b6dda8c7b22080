#pragma once

#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"

namespace Content {

// Spreads and fades a ripple ring picture over and over. Where in its cycle it is comes from
// its material's "_Offset" (what RippleController sets), so rings of one template never pulse
// together.
class RippleSprite : public Engine::Behaviour {
public:
    static constexpr const char* offsetProperty = "_Offset";

    RippleSprite(Engine::SpriteRenderer* sprite, float periodSeconds, float maxSize, float alpha)
        : _sprite(sprite), _period(periodSeconds), _maxSize(maxSize), _alpha(alpha) {}

    // 0..1 through the cycle at a time, for an offset.
    float Life(double seconds, float offset) const;

protected:
    void Update() override;

private:
    Engine::Handle<Engine::SpriteRenderer> _sprite;
    float _period;
    float _maxSize;
    float _alpha;
};

} // namespace Content
