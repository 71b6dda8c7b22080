/*
 * Derives the ring's size and opacity from a looping life value, worked out afresh from the clock
 * at each update.
 */
#include "content/effects/RippleSprite.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Content {

float RippleSprite::Life(double seconds, float offset) const {
    if (_period <= 0.0f) {
        return 0.0f;
    }
    const double cycle = (seconds + static_cast<double>(offset)) / static_cast<double>(_period);
    // Keeps the fraction of the cycle: with period 4 and offset 1, second 9 is cycle 2.5, so life
    // is 0.5.
    return static_cast<float>(cycle - std::floor(cycle));
}

void RippleSprite::Update() {
    if (!_sprite || !_sprite->material) {
        return;
    }
    const float life = Life(Engine::Time::Now(), _sprite->material->GetFloat(offsetProperty));
    const float size = _maxSize * (0.15f + 0.85f * life);
    _sprite->size = {size, size};
    // Fades in quickly, out slowly.
    _sprite->settings.tint.a = _alpha * std::min(1.0f, life * 8.0f) * (1.0f - life);
}

} // namespace Content
