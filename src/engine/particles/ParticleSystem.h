#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/render/DrawableComponent.h"
#include "engine/render/Shape.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Engine {

// Emits, moves and draws small vector shapes: confetti, sparkles, seeds. Set the public
// settings before the first frame (or between plays). Simulated in Update with the frame's
// delta time; drawn by the camera like any drawable, each particle a unit shape scaled by its
// size and tinted by its colour, in the object's x-y plane.
//
// Play starts emission (rate over time and bursts, over duration seconds, looping or once);
// Stop ends emission and lets the live particles finish (or clears them); Emit(n) adds n at
// once whether or not the system plays. Randomness comes from the system's own generator:
// give it a seed for an effect that plays the same every time.
class ParticleSystem : public DrawableComponent {
public:
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };
    struct Burst {
        float time = 0.0f; // seconds into each cycle
        int count = 0;
    };
    // Point: all directions of the x-y plane. Cone: upwards (+y) within shapeAngle degrees
    // either side, from a line shapeRadius wide. Circle: from a disc of shapeRadius, outwards.
    // Sphere: from a ball of shapeRadius, outwards in 3D.
    enum class EmitterShape { Point, Cone, Circle, Sphere };
    enum class SimulationSpace { Local, World };
    // Unit-sized looks: a circle, a petal (ellipse), a confetti strip, a five-pointed star;
    // aspect is the height of petals and strips as a fraction of their width.
    enum class Look { Circle, Petal, Rectangle, Star };

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 1000;
    Range startLifetime{1.0f, 1.0f};
    Range startSpeed{1.0f, 1.0f};
    Range startSize{0.1f, 0.1f};
    Range startRotation{0.0f, 0.0f};   // degrees
    Range angularVelocity{0.0f, 0.0f}; // degrees per second
    std::vector<Color> startColors{Color::White()}; // one picked at random per particle
    Vector3 gravity;                                // world units per second squared, world axes
    float drag = 0.0f;                              // velocity lost per second, as a rate
    SimulationSpace simulationSpace = SimulationSpace::Local;

    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;

    EmitterShape shape = EmitterShape::Cone;
    float shapeAngle = 25.0f;
    float shapeRadius = 0.0f;

    AnimationCurve sizeOverLifetime;  // multiplies the start size over 0..1 of life; empty = 1
    ColorGradient colorOverLifetime;  // multiplies the start colour; empty = white

    Look look = Look::Circle;
    float aspect = 0.5f;
    // Replaces the built-in looks: called per particle with the matrix placing it.
    std::function<void(Renderer&, const Particle&, const Matrix4x4&)> drawParticle;

    // Unset: a seed from the engine's Random on first use. Setting it reseeds on next use.
    std::optional<std::uint32_t> seed;

    void Play();
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);

    // Emitting (played and not stopped or run out).
    bool IsPlaying() const { return playing; }
    // Playing or with live particles.
    bool IsAlive() const { return playing || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    // Seconds of emission since Play (across loops).
    float PlaybackTime() const { return cycleTime; }

    // One step of the simulation; Update calls it with Time::DeltaTime().
    void Simulate(float deltaTime);
    void Draw(Renderer& renderer, const Matrix4x4& localToWorld) override;

protected:
    void Start() override;
    void Update() override;

private:
    void ApplySeed();
    void Spawn();
    void EmitOverTime(float deltaTime);
    void FireBursts(float from, float to);
    void Age(float deltaTime);
    const Shape& LookShape();

    std::vector<Particle> particles;
    ParticleRandom random;
    bool seeded = false;
    std::optional<std::uint32_t> appliedSeed;
    bool playing = false;
    bool firstStep = true;
    float cycleTime = 0.0f;  // emission time since Play, not wrapped
    float owed = 0.0f;       // fractional particles carried between steps
    std::optional<Shape> lookShape;
    std::optional<Look> builtLook;
    float builtAspect = 0.0f;
};

} // namespace Engine
