#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

// One live particle. Position and velocity are in world or in the system's local space, as
// the system simulates; rotation is in degrees about the drawing plane's normal.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    float startSize = 1.0f;
    float size = 1.0f;
    Color startColor = Color::White();
    Color color = Color::White();
    float age = 0.0f;
    float lifetime = 1.0f;

    float NormalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

} // namespace Engine
