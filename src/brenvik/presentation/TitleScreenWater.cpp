/*
 * Picks one random direction at start, logs the raw pick and hands the unit vector to the water's
 * material.
 */
#include "brenvik/presentation/TitleScreenWater.h"

#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdio>

namespace Brenvik {

TitleScreenWater::TitleScreenWater(Engine::SpriteRenderer* mesh) : _mesh(mesh) {}

void TitleScreenWater::Start() {
    const float x = Engine::Random::Range(-1.0f, 1.0f);
    const float y = Engine::Random::Range(-1.0f, 1.0f);
    char line[64];
    std::snprintf(line, sizeof line, "Water direction: (%g, %g)", static_cast<double>(x), static_cast<double>(y));
    Engine::Log::Info(line);
    Engine::Vector2 direction{x, y};
    const float length = direction.Magnitude();
    // Scaling to length 1 keeps the pick's length out of the drift: (0.3, 0.4) has length 0.5 and
    // becomes (0.6, 0.8). A pick too near zero to divide by becomes (0, 0).
    direction = length > 0.00001f ? direction / length : Engine::Vector2{};
    if (_mesh) {
        _mesh->material->SetFloat("_RandomX", direction.x);
        _mesh->material->SetFloat("_RandomY", direction.y);
    }
}

} // namespace Brenvik
