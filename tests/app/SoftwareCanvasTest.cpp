/*
 * Draws small pictures through the software canvas and reads them back to check coverage,
 * blending, clipping and the handling of textures. The direct tests draw a square as two
 * triangles, so they also exercise the seam between them. The last test sends a circle through the
 * renderer instead, which puts tessellated, anti-aliased triangles on the same canvas. Where a
 * test reads alpha as coverage, it relies on a new canvas starting out clear.
 */
#include "app/SoftwareCanvas.h"

#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/render/Tessellator.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::Color;
using Engine::Vertex;

// Corners go round from (left, bottom) by way of the right side, so {0, 1, 2, 0, 2, 3} splits the
// square along the diagonal from corner 0 to corner 2.
std::vector<Vertex> Square(float left, float bottom, float side, Color color) {
    return {{{left, bottom}, color, {}},
            {{left + side, bottom}, color, {}},
            {{left + side, bottom + side}, color, {}},
            {{left, bottom + side}, color, {}}};
}

TEST(SoftwareCanvas, FillsThePixelsWhoseCentresATriangleCovers) {
    SoftwareCanvas canvas(8, 8);
    canvas.DrawTriangles(nullptr, Square(2.0f, 1.0f, 4.0f, Color::Hex(0xFF0000)), {0, 1, 2, 0, 2, 3});
    const Engine::Image image = canvas.ReadPixels();
    int covered = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Centres lie half a unit in: between 2 and 6 they are 2.5 to 5.5, so columns 2 to 5
            // and, likewise, rows 1 to 4.
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 5;
            EXPECT_EQ(image.At(x, y).a, inside ? 1.0f : 0.0f) << x << "," << y;
            covered += inside ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 16);
    EXPECT_EQ(image.At(3, 2), Color::Hex(0xFF0000));
}

// Two translucent triangles sharing the square's diagonal: a pixel on the seam is blended
// once, not twice, so a shape's fringe has no darker lines through it.
TEST(SoftwareCanvas, BlendsAPixelOnASharedEdgeOnce) {
    SoftwareCanvas canvas(4, 4);
    canvas.DrawTriangles(nullptr, Square(0.0f, 0.0f, 4.0f, Color(1, 1, 1, 0.5f)), {0, 1, 2, 0, 2, 3});
    const Engine::Image image = canvas.ReadPixels();
    // The seam passes exactly through these centres, (0.5, 0.5) to (3.5, 3.5). Blending twice
    // would give 0.5 + 0.5 * 0.5 = 0.75.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(image.At(i, i).a, 0.5f, 1.0f / 255.0f) << "diagonal pixel " << i;
    }
}

TEST(SoftwareCanvas, BlendsStraightAlphaOverTransparencyAndOverColour) {
    struct Case {
        Color under;
        Color over;
        Color expected;
    };
    // Colours stay unmultiplied: half blue over nothing keeps blue at 1 with alpha 0.5. Over
    // opaque red the alpha is 0.5 + 1 * 0.5 = 1.
    const Case cases[] = {
        {Color::Clear(), Color(0, 0, 1, 0.5f), Color(0, 0, 1, 0.5f)},       // no dark fringe on a clear picture
        {Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f), Color(0.5f, 0, 0.5f, 1)}, // half over opaque red
        {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 1, 0, 1)},          // opaque covers
        {Color(1, 0, 0, 1), Color(0, 1, 0, 0), Color(1, 0, 0, 1)},          // invisible leaves it
    };
    for (const Case& c : cases) {
        SoftwareCanvas canvas(2, 2);
        canvas.Clear(c.under);
        canvas.DrawTriangles(nullptr, Square(0.0f, 0.0f, 2.0f, c.over), {0, 1, 2, 0, 2, 3});
        const Color got = canvas.ReadPixels().At(0, 0);
        EXPECT_NEAR(got.r, c.expected.r, 1.0f / 255.0f);
        EXPECT_NEAR(got.g, c.expected.g, 1.0f / 255.0f);
        EXPECT_NEAR(got.b, c.expected.b, 1.0f / 255.0f);
        EXPECT_NEAR(got.a, c.expected.a, 1.0f / 255.0f);
    }
}

TEST(SoftwareCanvas, DrawsEitherWindingKeepsToTheClipAndSkipsTextures) {
    SoftwareCanvas canvas(8, 8);
    canvas.SetClip(Engine::ClipRect{0.0f, 0.0f, 4.0f, 8.0f});
    // These indices reverse both triangles. The square is twice as wide as the clip, so only the
    // clip can keep (5, 6) clear.
    canvas.DrawTriangles(nullptr, Square(0.0f, 0.0f, 8.0f, Color::White()), {0, 2, 1, 0, 3, 2});
    const Engine::Image image = canvas.ReadPixels();
    EXPECT_EQ(image.At(1, 6).a, 1.0f) << "clockwise triangles are drawn too";
    EXPECT_EQ(image.At(5, 6).a, 0.0f) << "outside the clip";
    canvas.DrawTriangles(Engine::Texture::Create(Engine::Image(1, 1)), Square(0, 0, 8, Color::White()), {0, 1, 2});
    EXPECT_EQ(canvas.SkippedTriangles(), 1);
}

// The renderer's anti-aliased circle through the canvas: solid inside, clear outside, its
// covered area that of the circle less what its chords cut off (a quarter pixel at most).
TEST(SoftwareCanvas, DrawsTheRenderersShapes) {
    SoftwareCanvas canvas(64, 64);
    Engine::Renderer renderer(canvas);
    renderer.BeginScreen(nullptr, Color::Clear());
    renderer.DrawShape(Engine::Shape::Circle({32.0f, 32.0f}, 20.0f, Engine::Paint::Solid(Color::White())));
    renderer.End();
    const Engine::Image image = canvas.ReadPixels();
    float area = 0.0f;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            area += image.At(x, y).a;
        }
    }
    // Summed alpha approximates area. The circle has about 1256.6 pixels and a rim of 125.7, so at
    // a quarter pixel of tolerance the chords may take off about 31.4.
    const float circle = 3.14159f * 20.0f * 20.0f;
    const float chords = 2.0f * 3.14159f * 20.0f * Engine::Tessellator::PixelTolerance;
    EXPECT_LT(area, circle + 2.0f);
    EXPECT_GT(area, circle - chords);
    EXPECT_EQ(image.At(32, 32).a, 1.0f);
    EXPECT_EQ(image.At(2, 2).a, 0.0f);
}

} // namespace
