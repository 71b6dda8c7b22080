/*
 * Steps particle systems through known amounts of time and compares counts, motion and drawing
 * with figures worked out by hand. Quiet adds a system that emits nothing by itself; a test then
 * sets its fields before it calls Play or Emit. Time passes either through the runtime, at sixty
 * frames to the second, or through Simulate with an explicit step. Ranges with equal ends take
 * chance out where exact values are expected, and the fixed seed keeps the remaining draws
 * repeatable.
 */
#include "engine/core/Runtime.h"
#include "engine/math/Matrix4x4.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Engine;

// Members are initialised in the order of declaration, so the Runtime exists before the object is
// created. The object is held by reference and is not deleted here.
class ParticleSystemTest : public ::testing::Test {
protected:
    Runtime runtime;
    GameObject& object = GameObject::Create("confetti");

    // A system that only does what the test asks: no emission over time, not playing yet.
    ParticleSystem& Quiet() {
        // Each call adds a further component to the same object, so the tests that call this in a
        // loop destroy the system at the end of each round.
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.playOnAwake = false;
        system.rateOverTime = 0.0f;
        system.seed = 7;
        return system;
    }
};

TEST_F(ParticleSystemTest, EmitMakesExactlyNAndLifetimeEndsThem) {
    ParticleSystem& system = Quiet();
    // Equal ends give every particle the same lifetime of one second, which is 60 frames.
    system.startLifetime = {1.0f, 1.0f};
    system.Emit(25);
    EXPECT_EQ(system.ParticleCount(), 25);
    EXPECT_FALSE(system.IsPlaying()) << "emitting by hand does not start the system";
    EXPECT_TRUE(system.IsAlive());
    runtime.RunFrames(59);
    EXPECT_EQ(system.ParticleCount(), 25);
    runtime.RunFrame(); // one second
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());

    // The cap applies to a manual Emit as well: 25 are asked for with none alive, and 10 are made.
    system.maxParticles = 10;
    system.Emit(25);
    EXPECT_EQ(system.ParticleCount(), 10);
}

// At 30 particles per second a frame of 1/60 second earns half a particle. The fraction is carried
// over from frame to frame, and the expected counts below rely on that.
TEST_F(ParticleSystemTest, RateAndBurstsEmitOverTimeAndStopStopsOnlyEmission) {
    ParticleSystem& system = Quiet();
    system.rateOverTime = 30.0f;
    // Each entry is a time within the cycle, in seconds, and a number of particles.
    system.bursts = {{0.0f, 5}, {0.5f, 10}};
    system.duration = 1.0f;
    // The test runs 210 frames, or 3.5 seconds, so no particle dies of age and the count falls
    // only when the system is cleared.
    system.startLifetime = {10.0f, 10.0f};
    system.Play();
    runtime.RunFrame();
    EXPECT_EQ(system.ParticleCount(), 5) << "the burst at 0 fires on the first step; half a particle is owed";
    // After 59 frames the rate has earned 29.5 particles, of which 29 are out. The bursts at 0 and
    // 0.5 add 5 and 10.
    runtime.RunFrames(58);
    EXPECT_EQ(system.ParticleCount(), 5 + 10 + 29);
    runtime.RunFrame(); // one second: the second cycle begins with its burst at 0
    EXPECT_EQ(system.ParticleCount(), 5 + 10 + 30 + 5);
    // Half a second more adds 15 by rate and 10 by burst to the 50 so far.
    runtime.RunFrames(30); // and fires the one at 0.5 again
    EXPECT_EQ(system.ParticleCount(), 50 + 15 + 10);

    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    runtime.RunFrames(120);
    EXPECT_EQ(system.ParticleCount(), 75) << "stopped systems emit nothing, but their particles live on";
    // With true, Stop also removes the living particles, which the plain call above left alone.
    system.Stop(true);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, AOneShotSystemStopsAtTheEndOfItsDuration) {
    ParticleSystem& system = Quiet();
    system.looping = false;
    // Half a second is 30 frames, and a rate of 60 gives one particle per frame: still playing
    // after 29 frames, stopped after 30.
    system.duration = 0.5f;
    system.rateOverTime = 60.0f;
    system.startLifetime = {5.0f, 5.0f};
    system.Play();
    runtime.RunFrames(29);
    EXPECT_TRUE(system.IsPlaying());
    runtime.RunFrame();
    EXPECT_FALSE(system.IsPlaying());
    // Another half second must add nothing. The lifetime of five seconds keeps the 30 particles
    // countable.
    runtime.RunFrames(30);
    EXPECT_EQ(system.ParticleCount(), 30);
}

TEST_F(ParticleSystemTest, GravityDragAndOverLifeCurvesShapeEachParticle) {
    ParticleSystem& system = Quiet();
    system.shape = ParticleSystem::EmitterShape::Cone;
    system.shapeAngle = 0.0f; // straight up
    system.startSpeed = {2.0f, 2.0f};
    system.startLifetime = {2.0f, 2.0f};
    system.startSize = {1.0f, 1.0f};
    system.gravity = {0.0f, -2.0f, 0.0f};
    system.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    system.colorOverLifetime = ColorGradient::FadeOut();
    system.Emit(1);
    runtime.RunFrames(60); // a second: up at 2, slowed by 2 per second, so at rest near 1
    ASSERT_EQ(system.ParticleCount(), 1);
    const Particle& particle = system.Particles().front();
    EXPECT_NEAR(particle.velocity.y, 0.0f, 1e-4f);
    // The exact height is 2 * 1 - 2 * 1 / 2 = 1. Stepping in sixtieths of a second can be off by
    // about 1/60, hence the wider tolerance.
    EXPECT_NEAR(particle.position.y, 1.0f, 0.02f);
    // At one second of a two-second life both curves are at their middle, so size and alpha have
    // gone from 1 to 0.5.
    EXPECT_NEAR(particle.size, 0.5f, 1e-3f);
    EXPECT_NEAR(particle.color.a, 0.5f, 1e-3f);

    // Drag is exponential: the same loss at any frame rate.
    system.Clear();
    system.gravity = {};
    system.drag = 1.0f;
    system.Emit(1);
    // Ten steps of 0.1 must together give the factor exp(-1), leaving about 0.736 of the speed of
    // 2. Taking off a tenth per step would leave about 0.697 and fail.
    for (int i = 0; i < 10; ++i) {
        system.Simulate(0.1f);
    }
    EXPECT_NEAR(system.Particles().front().velocity.y, 2.0f * std::exp(-1.0f), 1e-4f);
}

TEST_F(ParticleSystemTest, ShapesSpreadWithinTheirBounds) {
    struct Case {
        ParticleSystem::EmitterShape shape;
        float radius;
    };
    for (const Case& c : {Case{ParticleSystem::EmitterShape::Circle, 2.0f}, Case{ParticleSystem::EmitterShape::Sphere, 3.0f},
                          Case{ParticleSystem::EmitterShape::Cone, 1.0f}}) {
        ParticleSystem& system = Quiet();
        system.shape = c.shape;
        system.shapeRadius = c.radius;
        system.shapeAngle = 30.0f;
        system.startSpeed = {1.0f, 1.0f};
        // No time step follows, so the loop below sees starting positions and starting velocities.
        system.Emit(200);
        float farthest = 0.0f;
        // Starts at 1, the highest upward part a velocity of length 1 can have, so real particles
        // can only lower it.
        float lowestUp = 1.0f;
        for (const Particle& particle : system.Particles()) {
            farthest = std::max(farthest, particle.position.Magnitude());
            EXPECT_NEAR(particle.velocity.Magnitude(), 1.0f, 1e-4f);
            lowestUp = std::min(lowestUp, particle.velocity.y);
        }
        EXPECT_LE(farthest, c.radius + 1e-4f);
        EXPECT_GT(farthest, c.radius * 0.8f) << "200 particles should reach the edge region";
        if (c.shape == ParticleSystem::EmitterShape::Cone) {
            // Directions within 30 degrees of straight up have an upward part of at least
            // cos(30°), about 0.866.
            EXPECT_GE(lowestUp, std::cos(30.0f * 3.14159265f / 180.0f) - 1e-4f);
        } else {
            EXPECT_LT(lowestUp, -0.5f) << "outwards means downwards too";
        }
        Destroy(system);
    }
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameEffectAndWorldSpaceLeavesTheEmitterBehind) {
    std::vector<Vector3> runs[2];
    for (std::vector<Vector3>& run : runs) {
        ParticleSystem& system = Quiet();
        // The wide speed range makes the positions depend on the random draws; with equal ends the
        // comparison would prove less.
        system.startSpeed = {0.0f, 3.0f};
        system.startColors = {Color::Hex(0xFF0000), Color::Hex(0x00FF00)};
        system.Emit(20);
        system.Simulate(0.5f);
        for (const Particle& particle : system.Particles()) {
            run.push_back(particle.position);
        }
        Destroy(system);
    }
    // Compared without a tolerance: the same seed must repeat every position exactly.
    EXPECT_EQ(runs[0], runs[1]);

    ParticleSystem& world = Quiet();
    world.simulationSpace = ParticleSystem::SimulationSpace::World;
    world.startSpeed = {0.0f, 0.0f};
    object.Transform().SetPosition({5.0f, 0.0f, 0.0f});
    // The particle is born while the object stands at x = 5. Moving the object to -5 afterwards
    // must not take the particle along.
    world.Emit(1);
    object.Transform().SetPosition({-5.0f, 0.0f, 0.0f});
    world.Simulate(0.1f);
    EXPECT_EQ(world.Particles().front().position, Vector3(5.0f, 0.0f, 0.0f));
}

TEST_F(ParticleSystemTest, DrawsEachParticleThroughTheDrawSeamPlacedByItsMatrix) {
    ParticleSystem& system = Quiet();
    system.startSpeed = {0.0f, 0.0f};
    system.startSize = {2.0f, 2.0f};
    system.Emit(3);
    // The object moves after the emission and the particles are still drawn around it, because
    // this system was not switched to world space.
    object.Transform().SetPosition({10.0f, 0.0f, 0.0f});
    std::vector<Vector3> placed;
    system.drawParticle = [&](Renderer&, const Particle&, const Matrix4x4& model) {
        // Sends the right edge of a unit shape through the matrix: 0.5 times the size of 2 is 1,
        // plus the object's 10 gives the 11 expected below.
        placed.push_back(model.MultiplyPoint({0.5f, 0.0f, 0.0f}));
    };
    NullBackend backend;
    Renderer renderer(backend);
    system.Draw(renderer, system.DrawMatrix());
    ASSERT_EQ(placed.size(), 3u);
    // At the object's position, a unit shape's edge scaled by the particle size.
    EXPECT_NEAR(placed.front().x, 11.0f, 1e-4f);

    // Without the seam, each look becomes triangles (star: ten corners, eight at least).
    system.drawParticle = nullptr;
    for (ParticleSystem::Look look : {ParticleSystem::Look::Circle, ParticleSystem::Look::Petal,
                                      ParticleSystem::Look::Rectangle, ParticleSystem::Look::Star}) {
        system.look = look;
        renderer.BeginScreen();
        system.Draw(renderer, Matrix4x4::Translate({100.0f, 100.0f, 0.0f}) * Matrix4x4::Scale({20.0f, 20.0f, 1.0f}));
        renderer.End();
        // Three particles of at least two triangles each. It is a lower bound, so a look may use
        // more.
        EXPECT_GE(renderer.LastPassStats().triangles, 3 * 2) << static_cast<int>(look);
    }
}

} // namespace
