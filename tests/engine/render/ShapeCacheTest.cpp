/*
 * Draws shapes under an owner through a Renderer into a NullBackend and reads the recorded
 * vertices back, to check when triangles are reused and when they are made anew. The fixture's
 * Frame runs one whole frame, a camera pass and then a screen pass, and returns what the camera
 * pass submitted. The renderer's two counters are never reset between frames, so the expected
 * values are running totals. A separate test compares the cache's keys directly, without a
 * renderer.
 */
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Engine::Color;
using Engine::Matrix4x4;
using Engine::Paint;
using Engine::Shape;
using Engine::ShapeCache;
using Engine::Vector2;

// Joins the batches in the order they were recorded, so a comparison does not depend on how the
// draws were split into batches.
std::vector<Engine::Vertex> Submitted(const Engine::NullBackend& backend) {
    std::vector<Engine::Vertex> vertices;
    for (const auto& batch : backend.batches) {
        vertices.insert(vertices.end(), batch.vertices.begin(), batch.vertices.end());
    }
    return vertices;
}

// Compares floats exactly, without a tolerance: reused triangles must be identical, not merely
// close. Order matters, and only position and colour are looked at.
bool SameVertices(const std::vector<Engine::Vertex>& a, const std::vector<Engine::Vertex>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].position != b[i].position || a[i].color != b[i].color) {
            return false;
        }
    }
    return true;
}

class OwnedShapes : public ::testing::Test {
protected:
    OwnedShapes() {
        camera.orthographic = true;
        camera.orthographicSize = 100.0f;
    }

    // One camera pass in which the owner (if any) draws a circle and a square at x, then a
    // screen pass with the same square.
    std::vector<Engine::Vertex> Frame(const void* owner, float x, Color tint = Color::White()) {
        // Cleared first, because the previous call leaves its screen pass batches behind.
        backend.batches.clear();
        renderer.BeginCamera(camera);
        if (owner) {
            renderer.SetOwner(owner);
            const Matrix4x4 at = Matrix4x4::Translate({x, 0, 5});
            renderer.DrawShape(Shape::Circle({0, 0}, 30, Paint::Radial({0, 0}, 30, Color::White(), Color(0, 0, 1))), at,
                               {0, 0, tint});
            renderer.DrawShape(Square(), at, {0, 0, tint});
            // The owner is taken off again so that the square in the screen pass is drawn without
            // one.
            renderer.SetOwner(nullptr);
        }
        renderer.End();
        // Read before the screen pass begins, so that the result holds the camera pass alone.
        const std::vector<Engine::Vertex> world = Submitted(backend);
        renderer.BeginScreen();
        renderer.DrawShape(Square());
        renderer.End();
        renderer.EndFrame();
        return world;
    }

    static Shape Square() { return Shape::Polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, Paint::Solid(Color(1, 0, 0))); }

    Engine::NullBackend backend{400, 200};
    Engine::Renderer renderer{backend};
    Engine::Camera camera;
    // Only its address is used, as an identity; the value is never read.
    int owner = 0;
};

TEST_F(OwnedShapes, AreTessellatedOnlyWhenTheyChangeAndGiveTheSameTriangles) {
    const std::vector<Engine::Vertex> first = Frame(&owner, 0);
    EXPECT_EQ(renderer.ShapesMade(), 2u) << "screen drawings have no owner and are not kept";
    EXPECT_EQ(renderer.ShapesReused(), 0u);
    // Same owner, place and tint: both shapes are reused, so the made count stays at 2 while the
    // reused count goes from 0 to 2.
    const std::vector<Engine::Vertex> again = Frame(&owner, 0);
    EXPECT_EQ(renderer.ShapesMade(), 2u);
    EXPECT_EQ(renderer.ShapesReused(), 2u);
    EXPECT_TRUE(SameVertices(first, again));

    const std::vector<Engine::Vertex> moved = Frame(&owner, 10);
    EXPECT_EQ(renderer.ShapesMade(), 4u) << "a new transform tessellates anew";
    EXPECT_FALSE(SameVertices(first, moved));
    const std::vector<Engine::Vertex> tinted = Frame(&owner, 10, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(renderer.ShapesMade(), 6u) << "so does a new tint";
    EXPECT_FALSE(SameVertices(moved, tinted));

    // A frame in which the owner draws nothing. The next frame repeats the tinted one exactly, so
    // without this gap both shapes would be reused and the total would stay at 6.
    Frame(nullptr, 0);
    Frame(&owner, 10, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(renderer.ShapesMade(), 8u) << "an owner that skipped a pass is forgotten";
}

TEST(ShapeCache, AKeyTellsApartEverythingTheTrianglesComeFrom) {
    // The lambdas below write through s.stroke, so the base must be a shape that has a stroke, and
    // a gradient one for its end and second colour to count.
    const Shape base = Shape::Arc({1, 2}, 5, 10, 200, 0.5f, Paint::Linear({0, 0}, Color::White(), {1, 1}, Color(0, 0, 0)));
    const Engine::Projector projector = Engine::Projector::Screen(400, 200);
    const std::uint64_t key = ShapeCache::KeyOf(base, projector, Color::White());
    EXPECT_EQ(ShapeCache::KeyOf(Shape(base), projector, Color::White()), key) << "a copy is the same";

    const std::vector<std::pair<const char*, std::function<void(Shape&)>>> changes = {
        {"kind", [](Shape& s) { s.kind = Shape::Kind::Sector; }},
        {"point", [](Shape& s) { s.points = {{0, 0}}; }},
        {"colour", [](Shape& s) { s.colors = {Color::White()}; }},
        {"centre", [](Shape& s) { s.centre.x += 0.001f; }},
        {"radii", [](Shape& s) { s.radii.y += 0.001f; }},
        {"start angle", [](Shape& s) { s.startAngle += 1; }},
        {"end angle", [](Shape& s) { s.endAngle += 1; }},
        {"size", [](Shape& s) { s.size.x = 1; }},
        {"corner", [](Shape& s) { s.cornerRadius = 1; }},
        {"closed", [](Shape& s) { s.closed = !s.closed; }},
        {"fill", [](Shape& s) { s.fill = Paint::Solid(Color::White()); }},
        {"stroke colour", [](Shape& s) { s.stroke->to.g = 0.5f; }},
        {"stroke gradient", [](Shape& s) { s.stroke->end.x = 2; }},
        {"stroke width", [](Shape& s) { s.strokeWidth *= 2; }},
    };
    for (const auto& [what, change] : changes) {
        // Each change starts from a fresh copy, so a failure points at the one named field.
        Shape changed = base;
        change(changed);
        EXPECT_NE(ShapeCache::KeyOf(changed, projector, Color::White()), key) << what;
    }
    EXPECT_NE(ShapeCache::KeyOf(base, projector, Color(1, 1, 1, 0.5f)), key) << "tint";
    EXPECT_NE(ShapeCache::KeyOf(base, Engine::Projector::Screen(400, 201), Color::White()), key) << "target size";
    EXPECT_NE(ShapeCache::KeyOf(base, Engine::Projector::Screen(400, 200, Matrix4x4::Translate({0.5f, 0, 0})), Color::White()),
              key)
        << "transform";
}

} // namespace
