/*
 * Feeds shapes to Tessellator::AddShape and measures the triangles that come back: their areas,
 * winding, colours, bounds and edge lengths. Most expectations follow from one rule: a fill is
 * solid up to half a pixel inside its outline and fades to transparent half a pixel outside it.
 * Measure therefore tells the solid triangles from the fading ones by the alpha of their corners.
 * Flat cases use a plain screen projector, and the last camera cases check perspective and shapes
 * behind the viewer.
 */
#include "engine/render/Camera.h"
#include "engine/render/Tessellator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Engine::Color;
using Engine::Geometry;
using Engine::Paint;
using Engine::Shape;
using Engine::Tessellator;
using Engine::Vector2;

// Signed area by the cross product of two edges; t is the position of the triangle's first index,
// not a triangle number. For (0,0), (2,0), (0,2) it gives 0.5 * (2 * 2 - 0 * 0) = 2, and swapping
// the last two corners gives -2.
float TriangleArea(const Geometry& g, std::size_t t) {
    const Vector2 a = g.vertices[static_cast<std::size_t>(g.indices[t])].position;
    const Vector2 b = g.vertices[static_cast<std::size_t>(g.indices[t + 1])].position;
    const Vector2 c = g.vertices[static_cast<std::size_t>(g.indices[t + 2])].position;
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// Area of the triangles whose three corners are all opaque (the solid part), and of all.
struct Areas {
    float solid = 0.0f;
    float total = 0.0f;
    // Sum of the triangles wound the wrong way. While it is zero, nothing in the signed total has
    // cancelled out.
    float negative = 0.0f;
};

Areas Measure(const Geometry& g) {
    Areas areas;
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        const float area = TriangleArea(g, t);
        areas.total += area;
        // The small margin keeps rounding in triangles of almost no area from counting as a flip,
        // which lets the tests compare the sum with exactly 0.
        if (area < -1e-6f) {
            areas.negative += area;
        }
        bool opaque = true;
        for (std::size_t k = 0; k < 3; ++k) {
            opaque = opaque && g.vertices[static_cast<std::size_t>(g.indices[t + k])].color.a > 0.999f;
        }
        // One faded corner is enough to make a triangle part of the fringe, which counts in the
        // total only.
        if (opaque) {
            areas.solid += area;
        }
    }
    return areas;
}

// No transform is given, so shape units are pixels and the tests can write half a pixel as 0.5.
const Engine::Projector Pixels = Engine::Projector::Screen(800, 600);

TEST(Tessellator, FillCoversOutlineWithHalfPixelEitherSideWhateverTheWinding) {
    const std::vector<Vector2> counterClockwise{{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    // The same 20x20 square in reverse order. Both must give triangles of the same winding, so the
    // input order may not leak into the output.
    std::vector<Vector2> clockwise(counterClockwise.rbegin(), counterClockwise.rend());
    for (const auto& points : {counterClockwise, clockwise}) {
        Geometry g;
        Tessellator::AddShape(Shape::Polygon(points, Paint::Solid(Color::White())), Pixels, g);
        const Areas areas = Measure(g);
        EXPECT_EQ(areas.negative, 0.0f);
        EXPECT_NEAR(areas.solid, 19.0f * 19.0f, 0.01f); // shrunk by half a pixel on each side
        EXPECT_NEAR(areas.total, 21.0f * 21.0f, 0.01f); // grown by half a pixel on each side
    }
}

TEST(Tessellator, FringeRingFadesToTransparentOutsideTheOutline) {
    Geometry g;
    Tessellator::AddShape(Shape::Circle({100, 100}, 20, Paint::Solid(Color::Hex(0x336699))), Pixels, g);
    int outer = 0;
    int inner = 0;
    for (const auto& v : g.vertices) {
        const float r = Vector2::Distance(v.position, {100, 100});
        // Alpha of exactly zero marks the outer ring; the other vertices must carry the full fill
        // colour and lie inside the circle.
        if (v.color.a == 0.0f) {
            ++outer;
            EXPECT_GT(r, 20.0f);
            EXPECT_LT(r, 20.6f);
        } else {
            ++inner;
            EXPECT_EQ(v.color, Color::Hex(0x336699));
            EXPECT_LT(r, 20.0f);
        }
    }
    // Equal counts mean that the two rings pair off, with no extra vertex in the middle of a solid
    // fill.
    EXPECT_EQ(outer, inner);
    EXPECT_GE(outer, 16);
}

TEST(Tessellator, ConcavePolygonIsFilledWithoutOverlapOrSpill) {
    // An L: 40x40 with the top-right 20x20 cut away.
    const std::vector<Vector2> l{{0, 0}, {40, 0}, {40, 20}, {20, 20}, {20, 40}, {0, 40}};
    Geometry g;
    Tessellator::AddShape(Shape::Polygon(l, Paint::Solid(Color::White())), Pixels, g);
    const Areas areas = Measure(g);
    EXPECT_EQ(areas.negative, 0.0f);
    // 40 * 40 - 20 * 20 = 1200, and the sides 40 + 20 + 20 + 20 + 20 + 40 make 160. The solid part
    // is then 1200 - 80 + 1 = 1121.
    const float area = 1200.0f;
    const float perimeter = 160.0f;
    // Offsetting by half a pixel: minus half the perimeter, plus a quarter pixel for each of the
    // five convex corners, minus one for the reflex corner.
    EXPECT_NEAR(areas.solid, area - 0.5f * perimeter + 1.0f, 0.05f);
    for (const auto& v : g.vertices) {
        // No vertex inside the notch beyond the half-pixel fringe.
        EXPECT_FALSE(v.position.x > 20.6f && v.position.y > 20.6f) << v.position.x << "," << v.position.y;
    }
}

TEST(Tessellator, RoundedRectangleStaysInItsBoundsAndCutsItsCorners) {
    Geometry g;
    Tessellator::AddShape(Shape::RoundedRect({10, 20}, {100, 50}, 12, Paint::Solid(Color::White())), Pixels, g);
    // The box starts inside out so that the first vertex sets all four sides.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& v : g.vertices) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
        for (const Vector2 corner : {Vector2{10, 20}, Vector2{110, 20}, Vector2{110, 70}, Vector2{10, 70}}) {
            // The arc's nearest point lies 12 * sqrt(2) - 12, about 4.97, from the sharp corner;
            // 0.8 is allowed for the fringe. An uncut corner would leave vertices less than a
            // pixel away and fail.
            EXPECT_GT(Vector2::Distance(v.position, corner), 12.0f * (std::sqrt(2.0f) - 1.0f) - 0.8f);
        }
    }
    EXPECT_NEAR(minX, 9.5f, 0.05f);
    EXPECT_NEAR(minY, 19.5f, 0.05f);
    EXPECT_NEAR(maxX, 110.5f, 0.05f);
    EXPECT_NEAR(maxY, 70.5f, 0.05f);
    // A radius larger than half the short side is clamped to a pill, never an inside-out shape.
    Geometry pill;
    Tessellator::AddShape(Shape::RoundedRect({0, 0}, {100, 20}, 50, Paint::Solid(Color::White())), Pixels, pill);
    EXPECT_EQ(Measure(pill).negative, 0.0f);
    // The radius is clamped to 10, so the solid part is an 80x19 middle and two half circles of
    // radius 9.5: 1520 + 283.5 = 1803.5 at most, as chords cut inside the circle. The lower bound
    // takes 3 for pi and gives about 1790.8.
    EXPECT_LT(Measure(pill).solid, 80.0f * 19.0f + 3.14159f * 9.5f * 9.5f);
    EXPECT_GT(Measure(pill).solid, 80.0f * 19.0f + 3.0f * 9.5f * 9.5f);
}

TEST(Tessellator, CurvesStayWithinAQuarterPixelAtAnySize) {
    for (float radius : {3.0f, 40.0f, 900.0f}) {
        const int segments = Tessellator::SegmentsForRadius(radius);
        const auto outline = Shape::Circle({0, 0}, radius, Paint::Solid(Color::White())).Outline(segments);
        for (std::size_t i = 0; i < outline.size(); ++i) {
            // A chord is farthest from its circle at its middle, so this is the worst error of
            // each edge. The modulo adds the closing edge from the last point to the first.
            const Vector2 middle = (outline[i] + outline[(i + 1) % outline.size()]) * 0.5f;
            EXPECT_LE(radius - middle.Magnitude(), Tessellator::PixelTolerance + 1e-3f) << radius;
        }
    }
    // A fixed, very high segment count would pass the loop above; this requires small circles to
    // get fewer segments.
    EXPECT_LT(Tessellator::SegmentsForRadius(3), Tessellator::SegmentsForRadius(900));
}

TEST(Tessellator, StrokeHasSolidCoreAndFadingEdgesAndThinLinesFadeInstead) {
    struct Case {
        float width;
        float coreHalf;
        float outerHalf;
        float alpha;
    };
    // Width 4 has half width 2, so the core ends at 1.5 and the fade at 2.5. Width 0.5 is under a
    // pixel: it is laid out as a line one pixel wide, with core 0 and fade to 1, and its alpha is
    // lowered to 0.5 instead.
    for (const Case c : {Case{4.0f, 1.5f, 2.5f, 1.0f}, Case{0.5f, 0.0f, 1.0f, 0.5f}}) {
        Geometry g;
        Tessellator::AddShape(Shape::Polyline({{10, 50}, {110, 50}}, c.width, Paint::Solid(Color::White())), Pixels, g);
        // With no vertices the loop below would check nothing and pass.
        ASSERT_FALSE(g.Empty());
        for (const auto& v : g.vertices) {
            const float offset = std::fabs(v.position.y - 50.0f);
            if (v.position.x < 9.9f || v.position.x > 110.1f) {
                // The open ends fade out half a pixel beyond the line.
                EXPECT_EQ(v.color.a, 0.0f);
                // 60 is the middle of the line from 10 to 110, so both ends are tested at once:
                // 9.5 and 110.5 are each 50.5 away.
                EXPECT_NEAR(std::fabs(v.position.x - 60.0f), 50.5f, 1e-3f);
                continue;
            }
            if (v.color.a == 0.0f) {
                EXPECT_NEAR(offset, c.outerHalf, 1e-3f) << c.width;
            } else {
                EXPECT_NEAR(offset, c.coreHalf, 1e-3f) << c.width;
                EXPECT_NEAR(v.color.a, c.alpha, 1e-3f) << c.width;
            }
        }
        EXPECT_EQ(Measure(g).negative, 0.0f);
    }
}

TEST(Tessellator, GradientsColourVerticesByPosition) {
    Geometry linear;
    Tessellator::AddShape(Shape::Polygon({{0, 0}, {100, 0}, {100, 10}, {0, 10}},
                                         Paint::Linear({0, 0}, Color::Black(), {100, 0}, Color::White())),
                          Pixels, linear);
    for (const auto& v : linear.vertices) {
        // Red should equal x / 100. Fringe vertices reach past both ends of the gradient, hence
        // the clamp, and the tolerance amounts to about one pixel of the ramp.
        EXPECT_NEAR(v.color.r, std::clamp(v.position.x / 100.0f, 0.0f, 1.0f), 0.011f);
    }
    Geometry radial;
    Tessellator::AddShape(Shape::Circle({50, 50}, 30, Paint::Radial({50, 50}, 30, Color::White(), Color::Black())),
                          Pixels, radial);
    // Looked up by position, so the test does not depend on where in the list the centre vertex is
    // put.
    const auto centre = std::find_if(radial.vertices.begin(), radial.vertices.end(),
                                     [](const Engine::Vertex& v) { return Vector2::Distance(v.position, {50, 50}) < 1e-3f; });
    ASSERT_NE(centre, radial.vertices.end()) << "a radial fill is fanned from its centre";
    EXPECT_EQ(centre->color, Color::White());
}

TEST(Tessellator, FlatShapeInXZPlaneProjectsLikeItsWorldPoints) {
    Engine::Camera camera;
    camera.SetPixelSize(1280, 720);
    camera.position = {1, 9, -6};
    camera.rotation = Engine::Quaternion::Euler(60, 10, 0);
    // Local x-y onto world x-z (local +y is world +z), lifted slightly above the water.
    const Engine::Matrix4x4 model =
        Engine::Matrix4x4::TRS({2, 0.1f, 1}, Engine::Quaternion::Euler(90, 0, 0), {1, 1, 1});
    const Engine::Projector projector = Engine::Projector::World(camera, model);
    // The origin, a step along each axis and an oblique point, so that a swapped or mirrored axis
    // shows up.
    for (const Vector2 local : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{-2, 3}}) {
        const Engine::Vector3 world = model.MultiplyPoint3x4({local.x, local.y, 0});
        EXPECT_NEAR(world.y, 0.1f, 1e-5f);
        // The same pixel reached by two routes: model matrix and then camera here, the combined
        // projector below.
        const Engine::Vector3 expected = camera.WorldToScreenPoint(world);
        const auto screen = projector.Project(local);
        // Project may return nothing, so this has to stop the test before the value is read.
        ASSERT_TRUE(screen.has_value());
        EXPECT_NEAR(screen->x, expected.x, 0.05f);
        EXPECT_NEAR(screen->y, expected.y, 0.05f);
    }
    EXPECT_NEAR(model.MultiplyPoint3x4({0, 1, 0}).z, 2.0f, 1e-5f);
    // Perspective keeps it a filled, correctly wound shape.
    Geometry g;
    Tessellator::AddShape(Shape::Circle({0, 0}, 1.0f, Paint::Solid(Color::White())), projector, g);
    // An empty result would also have no negative area, so this makes sure that something was
    // filled.
    EXPECT_GT(Measure(g).solid, 100.0f);
    EXPECT_EQ(Measure(g).negative, 0.0f);
}

TEST(Tessellator, ShapeBehindTheCameraIsSkipped) {
    Engine::Camera camera;
    // The camera looks straight down from height 10 while the circle lies at height 20, above and
    // so behind it.
    camera.position = {0, 10, 0};
    camera.rotation = Engine::Quaternion::Euler(90, 0, 0);
    const auto model = Engine::Matrix4x4::TRS({0, 20, 0}, Engine::Quaternion::Euler(90, 0, 0), {1, 1, 1});
    Geometry g;
    Tessellator::AddShape(Shape::Circle({0, 0}, 1.0f, Paint::Solid(Color::White())), Engine::Projector::World(camera, model), g);
    EXPECT_TRUE(g.Empty());
}

TEST(Tessellator, CurvedFillsCoverTheirArea) {
    // Solid area of the shape shrunk by half a pixel, within what the chords lose.
    struct Case {
        const char* name;
        Shape shape;
        float expected;
    };
    const float pi = 3.14159265f;
    // Straight edges move in by half a pixel as well. Both sectors have two edges of about 59.5,
    // which take away 2 * 59.5 * 0.5 = 59.5 from the area of the reduced disc part.
    const Case cases[] = {
        {"ellipse", Shape::Ellipse({200, 200}, {80, 40}, Paint::Solid(Color::White())), pi * 79.5f * 39.5f},
        {"half-turn sector", Shape::Sector({200, 200}, 60, 0, 180, Paint::Solid(Color::White())),
         0.5f * pi * 59.5f * 59.5f - 59.5f},
        {"three-quarter sector (concave)", Shape::Sector({200, 200}, 60, 0, 270, Paint::Solid(Color::White())),
         0.75f * pi * 59.5f * 59.5f - 59.5f},
    };
    for (const Case& c : cases) {
        Geometry g;
        Tessellator::AddShape(c.shape, Pixels, g);
        const Areas areas = Measure(g);
        EXPECT_EQ(areas.negative, 0.0f) << c.name;
        EXPECT_NEAR(areas.solid, c.expected, c.expected * 0.01f) << c.name;
    }
}

TEST(Tessellator, InsidesAreLaidInWideTrianglesNotLongSlivers) {
    // A rasteriser pays for every small block of pixels each triangle touches, so the edges
    // inside a fill cost as much as its outline does: the solid triangles' edges, all told,
    // stay within about ten times the outline's length (fanned from one corner, over twenty).
    struct Case {
        const char* name;
        Shape shape;
        float outline;
    };
    const float pi = 3.14159265f;
    // The sector's outline is 320 of 360 degrees of the circle, about 1117, plus two radii of 200:
    // about 1517.
    const Case cases[] = {
        {"circle (convex)", Shape::Circle({300, 300}, 200, Paint::Solid(Color::White())), 2.0f * pi * 200.0f},
        {"sector with a notch (concave)", Shape::Sector({300, 300}, 200, 20, 340, Paint::Solid(Color::White())),
         2.0f * pi * 200.0f * 320.0f / 360.0f + 400.0f},
    };
    for (const Case& c : cases) {
        Geometry g;
        Tessellator::AddShape(c.shape, Pixels, g);
        float edges = 0.0f;
        for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
            const auto corner = [&](std::size_t k) { return g.vertices[static_cast<std::size_t>(g.indices[t + k])]; };
            // Fringe triangles are left out, as they are narrow by design and follow the outline.
            if (corner(0).color.a < 0.999f || corner(1).color.a < 0.999f || corner(2).color.a < 0.999f) {
                continue;
            }
            // An edge shared by two triangles is counted twice, once for each.
            for (std::size_t k = 0; k < 3; ++k) {
                edges += Vector2::Distance(corner(k).position, corner((k + 1) % 3).position);
            }
        }
        // The lower bound fails if no solid triangles were found, which the upper bound alone
        // would let through.
        EXPECT_GT(edges, c.outline) << c.name;
        EXPECT_LT(edges, 12.0f * c.outline) << c.name << ": " << edges / c.outline << " times the outline";
    }
}

TEST(Tessellator, PerVertexColoursStayWithTheirCorners) {
    const std::vector<Vector2> corners{{0, 0}, {100, 0}, {0, 100}};
    const std::vector<Color> colors{Color::Hex(0xFF0000), Color::Hex(0x00FF00), Color::Hex(0x0000FF)};
    Geometry g;
    Tessellator::AddShape(Shape::Polygon(corners, colors), Pixels, g);
    for (const auto& v : g.vertices) {
        // Offsetting moves a vertex by a pixel or so while the corners are 100 or more apart, so
        // the nearest corner is the one it came from.
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < corners.size(); ++i) {
            if (Vector2::Distance(v.position, corners[i]) < Vector2::Distance(v.position, corners[nearest])) {
                nearest = i;
            }
        }
        // Alpha is set to 1 on the copy so that faded vertices are compared too: they must keep
        // their corner's red, green and blue.
        EXPECT_EQ(v.color.WithAlpha(1.0f), colors[nearest]);
    }
}

} // namespace
