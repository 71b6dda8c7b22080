/*
 * Drives the renderer directly, without a scene, and checks the order and grouping of what reaches
 * the backend. Draw calls made between a begin call and End are sorted by layer, order, depth and
 * call order, then merged into batches that break where the texture or clip rectangle changes. The
 * null backend keeps those batches for the tests to read after End. The frame pacing tests need no
 * backend: they feed frame numbers and elapsed times to the pacing rules and check the answers.
 */
#include "engine/render/FramePacing.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Color;
using Engine::DrawSettings;
using Engine::Paint;
using Engine::Shape;
using Engine::Vector2;

// Colours of the solid vertices in submission order, one entry per shape (red channel * 255).
std::vector<int> SubmittedOrder(const Engine::NullBackend& backend) {
    std::vector<int> order;
    for (const auto& batch : backend.batches) {
        for (const auto& v : batch.vertices) {
            // Square stores tag / 255 as a float, which may come back slightly under the whole
            // number. Adding 0.5 before truncating recovers the exact tag.
            const int tag = static_cast<int>(v.color.r * 255.0f + 0.5f);
            // Fringe vertices with zero alpha are skipped, and a run of equal tags gives one
            // entry. Two neighbouring shapes with the same tag would merge, so each shape in a
            // test needs its own.
            if (v.color.a > 0.0f && (order.empty() || order.back() != tag)) {
                order.push_back(tag);
            }
        }
    }
    return order;
}

// The tag travels in the red channel and must lie between 0 and 255. Use 1 or more, so it stands
// out from black.
Shape Square(int tag) {
    return Shape::Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, Paint::Solid(Color(tag / 255.0f, 0, 0)));
}

TEST(Renderer, SortsByLayerThenOrderThenCallOrder) {
    Engine::NullBackend backend(200, 100);
    Engine::Renderer renderer(backend);
    renderer.BeginScreen();
    // The settings start with the layer, followed by the order within it.
    renderer.DrawShape(Square(1), Engine::Matrix4x4::Identity(), {2, 0});
    renderer.DrawShape(Square(2), Engine::Matrix4x4::Identity(), {0, 5});
    renderer.DrawShape(Square(3), Engine::Matrix4x4::Identity(), {0, -1});
    renderer.DrawShape(Square(4), Engine::Matrix4x4::Identity(), {1, 0});
    renderer.DrawShape(Square(5), Engine::Matrix4x4::Identity(), {0, 5});
    renderer.End();
    // Layer 0 comes first with 3 (order -1), then 2 and 5, which tie at order 5 and keep their
    // call order. Layer 1 adds 4 and layer 2 adds 1.
    EXPECT_EQ(SubmittedOrder(backend), (std::vector<int>{3, 2, 5, 4, 1}));
    EXPECT_EQ(backend.batches.size(), 1u) << "untextured shapes share one batch";
}

TEST(Renderer, FartherShapesDrawFirstWithinAnOrder) {
    Engine::NullBackend backend(200, 100);
    Engine::Renderer renderer(backend);
    Engine::Camera camera;
    camera.position = {0, 0, -10};
    // The camera is passed as an object that gets changed: beginning the pass writes the backend's
    // pixel size into it.
    renderer.BeginCamera(camera);
    EXPECT_EQ(camera.PixelWidth(), 200) << "the camera takes the frame's size";
    const auto at = [](float z) { return Engine::Matrix4x4::Translate({0, 0, z}); };
    renderer.DrawShape(Square(1), at(0));
    renderer.DrawShape(Square(2), at(5));
    renderer.DrawShape(Square(3), at(-5));
    renderer.DrawShape(Square(4), at(50), {0, 1}); // a higher order wins over depth
    renderer.End();
    // From z = -10 the shapes at 5, 0 and -5 are 15, 10 and 5 away, which gives 2, 1, 3. Shape 4
    // is 60 away and would lead on depth alone, but its order of 1 puts it last.
    EXPECT_EQ(SubmittedOrder(backend), (std::vector<int>{2, 1, 3, 4}));
    // Beginning the camera pass clears the target once, even though four shapes follow.
    ASSERT_EQ(backend.clears.size(), 1u);
    EXPECT_EQ(backend.clears[0], camera.backgroundColor);
}

TEST(Renderer, TexturesSplitBatchesOnlyWhereTheyChange) {
    Engine::NullBackend backend(64, 64);
    Engine::Renderer renderer(backend);
    const auto a = Engine::Texture::Create(Engine::Image(2, 2, Color::White()));
    // Same content as the first texture but a separate object. Batches split on the texture's id,
    // not on what the picture looks like.
    const auto b = Engine::Texture::Create(Engine::Image(2, 2, Color::White()));
    renderer.BeginScreen();
    renderer.DrawTexture(a, {0, 0}, {8, 8});
    renderer.DrawTexture(a, {8, 0}, {8, 8});
    renderer.DrawTexture(b, {16, 0}, {8, 8});
    renderer.DrawShape(Square(9));
    renderer.End();
    ASSERT_EQ(backend.batches.size(), 3u);
    EXPECT_EQ(backend.batches[0].textureId, a->Id());
    // Two quads of two triangles each, so 2 * 6 indices: both draws of the first texture were
    // merged.
    EXPECT_EQ(backend.batches[0].indices.size(), 12u);
    EXPECT_EQ(backend.batches[1].textureId, b->Id());
    // Id 0 stands for no texture.
    EXPECT_EQ(backend.batches[2].textureId, 0u);
    EXPECT_EQ(renderer.LastPassStats().batches, 3);
    // Indices of a batch address its own vertices.
    for (const auto& batch : backend.batches) {
        for (int index : batch.indices) {
            EXPECT_LT(static_cast<std::size_t>(index), batch.vertices.size());
        }
    }
}

TEST(Renderer, TexturedQuadMapsTopOfPictureToTopOfRectangle) {
    Engine::NullBackend backend(64, 64);
    Engine::Renderer renderer(backend);
    renderer.BeginScreen();
    // Covers x from 10 to 40 and y from 20 to 60. The thresholds of 20 and 30 below fall between
    // the edges, so they tell left from right and bottom from top.
    renderer.DrawTexture(Engine::Texture::Create(Engine::Image(2, 2)), {10, 20}, {30, 40});
    renderer.End();
    ASSERT_EQ(backend.batches.size(), 1u);
    for (const auto& v : backend.batches[0].vertices) {
        // y up on screen, rows top-down in the picture.
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y > 30.0f ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x > 20.0f ? 1.0f : 0.0f);
    }
}

TEST(Renderer, MaterialTintsItsMainTextureAndKeepsNamedValues) {
    Engine::Material material;
    material.color = Color(1, 0.5f, 0.25f, 1);
    material.SetMainTexture(Engine::Texture::Create(Engine::Image(1, 1)));
    material.SetFloat("_Offset", 7.5f);
    // The main texture and the name "_BaseMap" refer to the same slot.
    EXPECT_EQ(material.GetTexture("_BaseMap"), material.MainTexture());
    EXPECT_FLOAT_EQ(material.GetFloat("_Offset"), 7.5f);
    // This name was not set, so the caller's fallback comes back.
    EXPECT_FLOAT_EQ(material.GetFloat("_RandomX", -1.0f), -1.0f);
    Engine::NullBackend backend(64, 64);
    Engine::Renderer renderer(backend);
    renderer.BeginScreen();
    renderer.DrawMaterial(material, {0, 0}, {4, 4}, Engine::Matrix4x4::Identity(), {0, 0, Color(0.5f, 1, 1, 1)});
    renderer.End();
    ASSERT_EQ(backend.batches.size(), 1u);
    EXPECT_EQ(backend.batches[0].textureId, material.MainTexture()->Id());
    // Material colour and draw tint multiply per channel: 1 * 0.5, 0.5 * 1 and 0.25 * 1.
    EXPECT_EQ(backend.batches[0].vertices[0].color, Color(0.5f, 0.5f, 0.25f, 1));
}

TEST(FramePacing, RendersEveryNthFrameAndNeverWhileMinimised) {
    Engine::FramePacing pacing;
    pacing.renderFrameInterval = 2;
    std::vector<bool> drawn;
    for (std::uint64_t frame = 0; frame < 5; ++frame) {
        drawn.push_back(pacing.ShouldRender(frame, false));
    }
    EXPECT_EQ(drawn, (std::vector<bool>{true, false, true, false, true}));
    // Frame 0 is one the interval would draw, so the refusal comes from the minimised flag alone.
    EXPECT_FALSE(pacing.ShouldRender(0, true));
    pacing.renderFrameInterval = 0; // nonsense values mean every frame
    // Frame 3 would be skipped at an interval of 2, so drawing it shows that 0 acts like 1.
    EXPECT_TRUE(pacing.ShouldRender(3, false));
    pacing.targetFrameRate = 30;
    // At 30 frames a second a frame has about 33.3 ms. After 10 ms of work, 23.3 ms are left to
    // wait.
    EXPECT_NEAR(pacing.SecondsToWait(0.010), 1.0 / 30 - 0.010, 1e-9);
    // A frame that took 100 ms is already over its budget, and the wait stops at zero instead of
    // going negative.
    EXPECT_EQ(pacing.SecondsToWait(0.1), 0.0);
}

TEST(FramePacing, SmoothFramesAreAllDrawnAtTheSmoothRateButNeverSlowed) {
    struct Case {
        int target;
        int interval;
        bool smooth;
        int rate;
        bool drawsOddFrames;
    };
    const Case cases[] = {
        {30, 2, false, 30, false}, // at rest: what the game asked for
        {30, 2, true, 60, true},   // moving: every frame, 60 a second
        {0, 1, true, 0, true},     // no limit stays no limit
        {120, 3, true, 120, true}, // a faster game is not slowed to 60
    };
    for (const Case& c : cases) {
        Engine::FramePacing pacing;
        pacing.targetFrameRate = c.target;
        pacing.renderFrameInterval = c.interval;
        EXPECT_EQ(pacing.FrameRate(c.smooth), c.rate) << c.target << " " << c.smooth;
        // Frame 1 is not a multiple of 2 or 3, so at those intervals it is drawn only when smooth
        // is set.
        EXPECT_EQ(pacing.ShouldRender(1, false, c.smooth), c.drawsOddFrames) << c.target << " " << c.smooth;
        EXPECT_FALSE(pacing.ShouldRender(0, true, c.smooth)) << "never while minimised";
        // A rate of 0 means no limit. It has no frame length to divide out, and the expected wait
        // is zero.
        if (c.rate > 0) {
            EXPECT_NEAR(pacing.SecondsToWait(0.004, c.smooth), 1.0 / c.rate - 0.004, 1e-9);
        } else {
            EXPECT_EQ(pacing.SecondsToWait(0.004, c.smooth), 0.0);
        }
    }
}

TEST(Renderer, ClipRectanglesTravelWithTheirBatchesAndEndWithThePass) {
    Engine::NullBackend backend(100, 100);
    Engine::Renderer renderer(backend);
    const Engine::ClipRect scroll{10, 10, 50, 30};
    DrawSettings clipped;
    // The clip is an optional part of each draw's settings, so the draws that use default settings
    // stay unclipped.
    clipped.clip = scroll;
    renderer.BeginScreen();
    renderer.DrawShape(Square(1));
    renderer.DrawShape(Square(2), Engine::Matrix4x4::Identity(), clipped);
    renderer.DrawShape(Square(3), Engine::Matrix4x4::Identity(), clipped);
    renderer.DrawShape(Square(4));
    renderer.End();
    // The four squares are untextured and would share one batch. The clip changes split them into
    // 1, then 2 and 3 together, then 4.
    ASSERT_EQ(backend.batches.size(), 3u);
    EXPECT_FALSE(backend.batches[0].clip.has_value());
    EXPECT_EQ(backend.batches[1].clip, scroll);
    EXPECT_EQ(SubmittedOrder(backend), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(backend.batches[2].clip.has_value());
}

} // namespace
