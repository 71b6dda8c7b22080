#include "engine/render/LayerCache.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace {

using Engine::Color;
using Engine::Matrix4x4;
using Engine::NullBackend;
using Engine::Paint;
using Engine::Shape;

// A drawing of one frame: who draws it, its tag (red channel), sorting layer and where it lies
// (pixels from the frame's centre).
struct Drawing {
    int owner;
    int tag;
    int layer;
    float x;
};

// What reached a target in one frame, in order: a tag per shape, -1 for the kept picture.
struct Frame {
    std::vector<int> intoPicture;
    std::vector<int> intoFrame;
};

class KeptLayers : public ::testing::Test {
protected:
    KeptLayers() {
        camera.orthographic = true;
        camera.orthographicSize = 100.0f; // a world unit is a pixel of the 400x200 frame
        camera.keptLayers = Engine::Camera::LayerRange{1, 2};
    }

    Frame Draw(const std::vector<Drawing>& drawings) {
        backend.batches.clear();
        renderer.BeginCamera(camera);
        for (const Drawing& d : drawings) {
            renderer.SetOwner(&owners[static_cast<std::size_t>(d.owner)]);
            const Shape square = Shape::Polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, Paint::Solid(Color(d.tag / 255.0f, 0, 0)));
            renderer.DrawShape(square, Matrix4x4::Translate({d.x, 0, 5}), {d.layer, 0});
        }
        renderer.SetOwner(nullptr);
        renderer.End();
        renderer.EndFrame();
        Frame frame;
        for (const auto& batch : backend.batches) {
            std::vector<int>& into = batch.targetId == 0 ? frame.intoFrame : frame.intoPicture;
            if (batch.textureId != 0) {
                into.push_back(-1);
                continue;
            }
            for (const auto& v : batch.vertices) {
                const int tag = static_cast<int>(v.color.r * 255.0f + 0.5f);
                if (v.color.a > 0.0f && (into.empty() || into.back() != tag)) {
                    into.push_back(tag);
                }
            }
        }
        return frame;
    }

    // Long enough for every drawing to be taken as still.
    static constexpr int settleFrames = static_cast<int>(Engine::Renderer::MovingHoldFrames) + 4;

    NullBackend backend{400, 200};
    Engine::Renderer renderer{backend};
    Engine::Camera camera;
    int owners[8] = {};
};

TEST_F(KeptLayers, StillLayersAreDrawnOnceIntoAPictureThatStandsInForThem) {
    const std::vector<Drawing> scene = {{0, 1, 0, -150}, {1, 2, 1, -100}, {2, 3, 2, -50}, {3, 4, 3, 0}};
    const Frame first = Draw(scene);
    EXPECT_TRUE(first.intoPicture.empty());
    EXPECT_EQ(first.intoFrame, (std::vector<int>{1, 2, 3, 4})) << "drawn as they are until they have stayed the same";
    std::vector<std::vector<int>> pictures;
    for (int i = 0; i < settleFrames; ++i) {
        const Frame frame = Draw(scene);
        if (!frame.intoPicture.empty()) {
            pictures.push_back(frame.intoPicture);
        }
    }
    EXPECT_EQ(pictures, (std::vector<std::vector<int>>{{2, 3}})) << "drawn once";
    for (int i = 0; i < 3; ++i) {
        const Frame kept = Draw(scene);
        EXPECT_TRUE(kept.intoPicture.empty());
        EXPECT_EQ(kept.intoFrame, (std::vector<int>{1, -1, 4})) << "the picture in the kept layers' place";
    }

    // One kept drawing changes: it is drawn over a picture of the rest until things settle.
    std::vector<Drawing> changed = scene;
    changed[1].x = -95;
    const Frame change = Draw(changed);
    EXPECT_EQ(change.intoPicture, (std::vector<int>{3}));
    EXPECT_EQ(change.intoFrame, (std::vector<int>{1, -1, 2, 4}));
    std::vector<int> lastPicture;
    Frame settled;
    for (int i = 0; i < settleFrames; ++i) {
        settled = Draw(changed);
        if (!settled.intoPicture.empty()) {
            lastPicture = settled.intoPicture;
        }
    }
    EXPECT_EQ(lastPicture, (std::vector<int>{2, 3}));
    EXPECT_TRUE(settled.intoPicture.empty());
    EXPECT_EQ(settled.intoFrame, (std::vector<int>{1, -1, 4}));
}

TEST_F(KeptLayers, WhatMovesIsDrawnOverThePictureAndWhatLiesOnItFollowsIt) {
    // Owner 1 moves every frame; owner 3 lies on it, owner 2 lies apart from it.
    std::vector<Drawing> scene = {{1, 10, 1, 100}, {0, 11, 1, -150}, {3, 13, 2, 105}, {2, 12, 2, -100}};
    Frame frame;
    for (int i = 0; i < settleFrames; ++i) {
        scene[0].x = 100.0f + static_cast<float>(i % 2);
        frame = Draw(scene);
    }
    EXPECT_EQ(frame.intoFrame, (std::vector<int>{-1, 10, 13})) << "over the picture, each still above what it lay on";
    EXPECT_TRUE(frame.intoPicture.empty());
    EXPECT_EQ(renderer.KeptPicturesDrawn(), 1) << "what moves does not change the picture";
}

TEST_F(KeptLayers, ThePictureStandsInUntilMoreThanThreeInFourOfItsDrawingsMove) {
    // Eight drawings side by side in a kept layer; the first `moving` of them move every frame.
    const auto showsPicture = [&](int moving) {
        Frame frame;
        for (int i = 0; i < settleFrames; ++i) {
            std::vector<Drawing> scene;
            for (int k = 0; k < 8; ++k) {
                const float wobble = k < moving ? static_cast<float>(i % 2) : 0.0f;
                scene.push_back({k, 20 + k, 1, -190.0f + 45.0f * static_cast<float>(k) + wobble});
            }
            frame = Draw(scene);
        }
        return std::find(frame.intoFrame.begin(), frame.intoFrame.end(), -1) != frame.intoFrame.end();
    };
    EXPECT_TRUE(showsPicture(6)) << "six in eight moving: the other two are still laid as a picture";
    EXPECT_FALSE(showsPicture(7)) << "seven in eight: all drawn as they are";
}

TEST_F(KeptLayers, DrawnAsTheyAreWhereNoPictureCanBeKept) {
    const std::vector<Drawing> scene = {{0, 1, 1, -100}, {1, 2, 2, 0}};
    const auto drawsPicture = [&] {
        bool any = false;
        for (int i = 0; i < settleFrames; ++i) {
            const Frame frame = Draw(scene);
            any = any || !frame.intoPicture.empty() || frame.intoFrame != std::vector<int>{1, 2};
        }
        return any;
    };
    backend.allBlendings = false; // a device that cannot lay a premultiplied picture
    EXPECT_FALSE(drawsPicture());
    backend.allBlendings = true;
    renderer.SetRasterising(false); // a built frame that nobody sees: nothing reaches the device
    for (int i = 0; i < settleFrames; ++i) {
        const Frame frame = Draw(scene);
        EXPECT_TRUE(frame.intoPicture.empty() && frame.intoFrame.empty());
    }
    renderer.SetRasterising(true);
    camera.keptLayers.reset();
    EXPECT_FALSE(drawsPicture());
    EXPECT_EQ(renderer.KeptPicturesShown(), 0);
}

// The frame's screen pass (the overlay): the same widgets frame after frame are shown from one
// picture; a pass into a texture, or one showing a texture a camera draws, never is.
TEST_F(KeptLayers, AScreenPassThatStaysTheSameIsShownFromAPicture) {
    const auto screen = [&](int tag, const std::shared_ptr<Engine::RenderTexture>& target = nullptr,
                            const std::shared_ptr<Engine::Texture>& shown = nullptr) {
        backend.batches.clear();
        renderer.BeginScreen(target);
        renderer.DrawShape(Shape::Polygon({{10, 10}, {60, 10}, {60, 40}, {10, 40}}, Paint::Solid(Color(tag / 255.0f, 0, 0))));
        if (shown) {
            renderer.DrawTexture(shown, {100, 10}, {20, 20});
        }
        renderer.DrawShape(Shape::Circle({200, 100}, 30, Paint::Solid(Color(0, 1, 0))));
        renderer.End();
        renderer.EndFrame();
        std::vector<std::pair<std::uint64_t, std::uint64_t>> reached; // (target, texture) of each batch
        for (const auto& batch : backend.batches) {
            reached.emplace_back(batch.targetId, batch.textureId);
        }
        return reached;
    };
    using Reached = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
    for (int i = 0; i < Engine::Renderer::StillFramesBeforeKeeping; ++i) {
        EXPECT_EQ(screen(1), (Reached{{0, 0}})) << "drawn as it is until it has stayed the same";
    }
    const Reached drawing = screen(1);
    ASSERT_EQ(drawing.size(), 2u);
    const std::uint64_t picture = drawing[0].first;
    EXPECT_NE(picture, 0u) << "its shapes go into a picture";
    EXPECT_EQ(drawing[1], (std::pair<std::uint64_t, std::uint64_t>{0, picture})) << "which is laid on the frame";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(screen(1), (Reached{{0, picture}})) << "the picture alone stands in for the pass";
    }
    EXPECT_EQ(renderer.ScreenPicturesDrawn(), 1);
    EXPECT_EQ(renderer.ScreenPicturesShown(), 4);

    EXPECT_EQ(screen(2), (Reached{{0, 0}})) << "a widget changed: drawn as it is";
    for (int i = 0; i < Engine::Renderer::StillFramesBeforeKeeping; ++i) {
        screen(2);
    }
    EXPECT_EQ(screen(2), (Reached{{0, picture}}));
    EXPECT_EQ(renderer.ScreenPicturesDrawn(), 2) << "and once it stays so, the picture is drawn anew";

    const auto texture = Engine::RenderTexture::Create(64, 64);
    const int shown = renderer.ScreenPicturesShown();
    for (int i = 0; i < settleFrames; ++i) {
        EXPECT_EQ(screen(2, texture), (Reached{{texture->Id(), 0}}));
        const Reached withCameraPicture = screen(2, nullptr, texture);
        EXPECT_TRUE(std::none_of(withCameraPicture.begin(), withCameraPicture.end(),
                                 [&](const auto& batch) { return batch.first != 0; }));
    }
    EXPECT_EQ(renderer.ScreenPicturesShown(), shown);
}

TEST(LayerCache, ThePictureIsLaidOnlyOverTheCellsItsDrawingsCover) {
    Engine::LayerCache cache;
    // Two drawings in the cells from (32, 32) to (64, 64) and (96, 32) to (128, 64) of a 128x96
    // target, the second cut by its clip to the first of the two cells it spans.
    cache.BeginRun(128, 96);
    cache.AddPiece(std::nullopt, 1, {40, 40, 60, 60});
    cache.AddPiece(Engine::ClipRect{0, 0, 64, 96}, 2, {50, 34, 110, 50});
    cache.EndRun();
    ASSERT_TRUE(cache.NeedsPicture());
    EXPECT_EQ(cache.Picture()->Width(), 32) << "the picture spans only the covered cells";
    EXPECT_EQ(cache.Picture()->Height(), 32);
    EXPECT_EQ(cache.Origin(), (Engine::Vector2{32, 32}));
    EXPECT_EQ(cache.Picture()->blending, Engine::Texture::Blending::Premultiplied);
    cache.PictureDrawn();
    ASSERT_EQ(cache.CoverVertices().size(), 4u);
    ASSERT_EQ(cache.CoverIndices().size(), 6u);
    for (const Engine::Vertex& v : cache.CoverVertices()) {
        EXPECT_TRUE(v.position.x == 32.0f || v.position.x == 64.0f);
        EXPECT_TRUE(v.position.y == 32.0f || v.position.y == 64.0f);
        EXPECT_FLOAT_EQ(v.uv.x, (v.position.x - 32.0f) / 32.0f);
        EXPECT_FLOAT_EQ(v.uv.y, 1.0f - (v.position.y - 32.0f) / 32.0f) << "rows of the picture run top-down";
    }
    EXPECT_FALSE(cache.NeedsPicture());
    // The same run again keeps the picture; another look of a piece asks for a new one.
    cache.BeginRun(128, 96);
    cache.AddPiece(std::nullopt, 1, {40, 40, 60, 60});
    cache.AddPiece(Engine::ClipRect{0, 0, 64, 96}, 2, {50, 34, 110, 50});
    cache.EndRun();
    EXPECT_FALSE(cache.NeedsPicture());
    cache.BeginRun(128, 96);
    cache.AddPiece(std::nullopt, 3, {40, 40, 60, 60});
    cache.AddPiece(Engine::ClipRect{0, 0, 64, 96}, 2, {50, 34, 110, 50});
    cache.EndRun();
    EXPECT_TRUE(cache.NeedsPicture());
}

} // namespace
