/*
 * Runs one particle emitter. Each frame Simulate first ages the living particles and removes
 * expired ones, then, while playing, fires the bursts and steady emission due in that step. New
 * particles go through Emit, which applies the cap, and Spawn, which draws their properties from
 * the system's own generator. Stopping ends emission but lets living particles run out unless they
 * are cleared. Draw places each particle with its own matrix and uses either the custom callback
 * or a cached unit shape.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/math/Matrix4x4.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float Pi = 3.14159265f;
constexpr float DegreesToRadians = Pi / 180.0f;
// Bursts and lifetimes summed from float frame steps land a hair off; this much counts as there.
constexpr float Reach = 1e-5f;

// Angles run from +x towards +y, so 90 degrees points up the plane.
Vector3 PlaneDirection(float degrees) {
    const float radians = degrees * DegreesToRadians;
    return {std::cos(radians), std::sin(radians), 0.0f};
}

Shape StarShape() {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between tips at 0.5 and notches at 0.2, starting
        // with a tip at (0, 0.5).
        const float radius = i % 2 == 0 ? 0.5f : 0.2f;
        const float angle = (90.0f + 36.0f * static_cast<float>(i)) * DegreesToRadians;
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return Shape::Polygon(std::move(points), Paint::Solid(Color::White()));
}

} // namespace

void ParticleSystem::Start() {
    // Start, not Awake: a system added in code gets its settings after AddComponent returns.
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::ApplySeed() {
    // Reseeds only when the seed differs from the last one applied, so playing again with the same
    // seed continues the random sequence instead of restarting it. Without a seed, one is drawn
    // once and kept.
    if (seed && seed != appliedSeed) {
        random.Seed(*seed);
        appliedSeed = seed;
        seeded = true;
    } else if (!seeded) {
        random.Seed(static_cast<std::uint32_t>(Random::Range(0, 0x7FFFFFFF)));
        seeded = true;
    }
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Play() {
    // Done before the early return, so a changed seed takes effect even while already playing.
    ApplySeed();
    if (playing) {
        return;
    }
    playing = true;
    firstStep = true;
    cycleTime = 0.0f;
    owed = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Emit(int count) {
    // Emit can be called without Play, so the generator may not have been seeded yet.
    ApplySeed();
    // Particles over the cap are dropped, not saved for later.
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) {
        Spawn();
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    // Ageing comes before emission, so new particles are first drawn at age 0 where they were
    // spawned. It also runs when stopped, letting the remaining ones finish.
    Age(deltaTime);
    if (!playing) {
        return;
    }
    // FireBursts leaves out the start of its interval, so the first step begins below zero to
    // include a burst at time 0.
    const float from = firstStep ? -1.0f : cycleTime;
    firstStep = false;
    // A single run is cut at duration, so a long frame emits nothing for time past the end. A
    // looping clock is not wrapped; FireBursts works out the cycles from it.
    const float end = looping ? cycleTime + deltaTime : std::min(cycleTime + deltaTime, duration);
    FireBursts(from, end);
    EmitOverTime(end - cycleTime);
    cycleTime = end;
    if (!looping && cycleTime + Reach >= duration) {
        playing = false;
    }
}

void ParticleSystem::Age(float deltaTime) {
    Vector3 pull = gravity;
    if (simulationSpace == SimulationSpace::Local) {
        // Local particles store local velocities, so gravity has to be turned into the same space.
        pull = Transform().InverseTransformDirection(gravity);
    }
    // Exponential drag is the exact solution of dv/dt = -drag v, so it does not depend on
    // the frame rate the way a per-frame factor would.
    const float keep = drag > 0.0f ? std::exp(-drag * deltaTime) : 1.0f;
    for (Particle& particle : particles) {
        particle.age += deltaTime;
        // Velocity is updated before position, so the move below already includes this step's
        // gravity and drag.
        particle.velocity = (particle.velocity + pull * deltaTime) * keep;
        particle.position += particle.velocity * deltaTime;
        particle.rotation += particle.angularVelocity * deltaTime;
        const float life = std::clamp(particle.NormalizedAge(), 0.0f, 1.0f);
        // An empty size curve means a constant size.
        const float scale = sizeOverLifetime.Empty() ? 1.0f : sizeOverLifetime.Evaluate(life);
        particle.size = particle.startSize * scale;
        particle.color = particle.startColor * colorOverLifetime.Evaluate(life);
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& particle) { return particle.age + Reach >= particle.lifetime; }),
                    particles.end());
}

void ParticleSystem::EmitOverTime(float deltaTime) {
    if (rateOverTime <= 0.0f || deltaTime <= 0.0f) {
        return;
    }
    // Fractions carry over. At rate 10 and steps of 0.25, the first step owes 2.5, emits 2 and
    // keeps 0.5; the next owes 3 and emits 3.
    owed += rateOverTime * deltaTime;
    const int count = static_cast<int>(std::floor(owed + Reach));
    // Reach can round the count up past owed, which would leave a tiny negative remainder. The
    // count is subtracted even when the cap stops some spawns, so no backlog builds up.
    owed = std::max(0.0f, owed - static_cast<float>(count));
    Emit(count);
}

void ParticleSystem::FireBursts(float from, float to) {
    if (bursts.empty()) {
        return;
    }
    // Without looping only cycle 0 exists. The duration test also prevents a division by zero.
    const int lastCycle = looping && duration > 0.0f ? static_cast<int>(std::floor((to + Reach) / duration)) : 0;
    const int firstCycle = looping && duration > 0.0f ? std::max(0, static_cast<int>(std::floor(from / duration))) : 0;
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const Burst& burst : bursts) {
            const float at = static_cast<float>(cycle) * duration + burst.time;
            // The interval excludes from and includes to, with the same tolerance at both ends, so
            // a burst on a frame boundary fires once. With duration 2 and a burst at 0.5, a step
            // from 1.9 to 2.6 checks 0.5 and 2.5 and fires only the second.
            if (at > from + Reach && at <= to + Reach) {
                Emit(burst.count);
            }
        }
    }
}

void ParticleSystem::Spawn() {
    Vector3 direction;
    Vector3 position;
    switch (shape) {
    case EmitterShape::Point:
        direction = PlaneDirection(random.Range(0.0f, 360.0f));
        break;
    case EmitterShape::Cone:
        direction = PlaneDirection(90.0f + random.Range(-shapeAngle, shapeAngle));
        position = {random.Range(-shapeRadius, shapeRadius), 0.0f, 0.0f};
        break;
    case EmitterShape::Circle:
        direction = PlaneDirection(random.Range(0.0f, 360.0f));
        // The square root spreads points evenly over the disc instead of bunching at its centre.
        position = direction * (shapeRadius * std::sqrt(random.Value()));
        break;
    case EmitterShape::Sphere: {
        // Equal bands of z cover equal areas of a sphere, so a uniform z gives evenly spread
        // directions.
        const float z = random.Range(-1.0f, 1.0f);
        const float around = random.Range(0.0f, 2.0f * Pi);
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {ring * std::cos(around), ring * std::sin(around), z};
        // Volume grows with the cube of the radius, so the cube root fills the ball evenly.
        position = direction * (shapeRadius * std::cbrt(random.Value()));
        break;
    }
    }
    Particle particle;
    // The order of the random draws is part of a seeded effect's look; adding or moving one
    // changes everything drawn after it.
    const float speed = random.Range(startSpeed.min, startSpeed.max);
    particle.position = position;
    particle.velocity = direction * speed;
    if (simulationSpace == SimulationSpace::World) {
        // Converted once at birth, so moving the object later does not drag its particles along.
        particle.position = Transform().TransformPoint(position);
        particle.velocity = Transform().TransformDirection(direction) * speed;
    }
    particle.lifetime = random.Range(startLifetime.min, startLifetime.max);
    particle.startSize = random.Range(startSize.min, startSize.max);
    particle.size = particle.startSize * (sizeOverLifetime.Empty() ? 1.0f : sizeOverLifetime.Evaluate(0.0f));
    particle.rotation = random.Range(startRotation.min, startRotation.max);
    particle.angularVelocity = random.Range(angularVelocity.min, angularVelocity.max);
    particle.startColor = startColors.empty()
                              ? Color::White()
                              : startColors[static_cast<std::size_t>(random.Index(static_cast<int>(startColors.size())))];
    particle.color = particle.startColor * colorOverLifetime.Evaluate(0.0f);
    particles.push_back(particle);
}

const Shape& ParticleSystem::LookShape() {
    // The shape is rebuilt only when the look or aspect changes, so the particles share one.
    if (lookShape && builtLook == look && builtAspect == aspect) {
        return *lookShape;
    }
    const Paint white = Paint::Solid(Color::White());
    switch (look) {
    case Look::Circle:
        lookShape = Shape::Circle({0.0f, 0.0f}, 0.5f, white);
        break;
    case Look::Petal:
        // Looks are one unit wide, so a particle's size is its drawn width; here aspect sets the
        // height.
        lookShape = Shape::Ellipse({0.0f, 0.0f}, {0.5f, 0.5f * aspect}, white);
        break;
    case Look::Rectangle:
        lookShape = Shape::Polygon({{-0.5f, -0.5f * aspect}, {0.5f, -0.5f * aspect}, {0.5f, 0.5f * aspect},
                                    {-0.5f, 0.5f * aspect}},
                                   white);
        break;
    case Look::Star:
        lookShape = StarShape();
        break;
    }
    builtLook = look;
    builtAspect = aspect;
    return *lookShape;
}

void ParticleSystem::Draw(Renderer& renderer, const Matrix4x4& localToWorld) {
    if (particles.empty()) {
        return;
    }
    // World-space particles already hold world positions; they keep the object's drawing
    // plane only through its layer and settings.
    const Matrix4x4 base = simulationSpace == SimulationSpace::Local ? localToWorld : Matrix4x4::Identity();
    const Shape& unit = LookShape();
    for (const Particle& particle : particles) {
        const Matrix4x4 model =
            base * Matrix4x4::TRS(particle.position, Quaternion::AngleAxis(particle.rotation, Vector3::Forward()),
                                  Vector3(particle.size, particle.size, particle.size));
        // The callback replaces the built-in shape entirely, so the tint below is not applied for
        // it.
        if (drawParticle) {
            drawParticle(renderer, particle, model);
            continue;
        }
        // A copy, so one particle's tint does not carry over to the next or alter the system's
        // settings.
        DrawSettings each = settings;
        each.tint = settings.tint * particle.color;
        renderer.DrawShape(unit, model, each);
    }
}

} // namespace Engine
