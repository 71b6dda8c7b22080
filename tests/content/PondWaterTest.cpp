/*
 * Checks how the pond water gets to the frame: its still part goes into a render texture that
 * later frames show again, while its rings are drawn afresh. The fixture builds a camera and the
 * water in a bare runtime, and a recording back end keeps each batch with its target and texture
 * ids. The tests run frames, sort the batches by those ids and change one condition at a time,
 * such as the view size, the frame size or the projection. The last test needs no scene and
 * compares the rings that the water builds directly.
 */
#include "content/look/Palette.h"
#include "content/look/PondWater.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::GameObject;

// The water under an orthographic camera looking straight down, on a back end that records
// where every batch went.
struct Water : ::testing::Test {
    // The order of these members matters: the render system is built on the runtime and the back
    // end, so both must exist before it and are destroyed after it.
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    Engine::NullBackend backend{320, 180};
    Engine::RenderSystem system{runtime, backend};
    Engine::SceneCamera* camera = nullptr;
    Content::PondWater* water = nullptr;

    void SetUp() override {
        GameObject& object = GameObject::Create("Main Camera");
        object.SetTag(Engine::SceneCamera::MainCameraTag);
        object.Transform().SetPosition({0, 10, 0});
        object.Transform().SetRotation(Engine::Quaternion::Euler(90, 0, 0));
        camera = &object.AddComponent<Engine::SceneCamera>();
        camera->Camera().orthographic = true;
        camera->Camera().orthographicSize = 5.0f;
        water = &GameObject::Create("Water").AddComponent<Content::PondWater>(Content::Palette::ForDifficulty(0));
    }

    struct Counts {
        int intoCache = 0;     // batches drawn into a render texture
        int fromTexture = 0;   // batches on the frame that show a texture
        int liveOnFrame = 0;   // untextured batches on the frame
        std::uint64_t cacheId = 0;
    };

    // Runs one frame and sorts its batches. The record is cleared first, so the counts belong to
    // this frame alone. The target is tested before the texture, so a textured batch drawn into
    // the cache still counts as filling it. Without such a batch, cacheId stays 0.
    Counts Frame() {
        backend.batches.clear();
        runtime.RunFrame();
        Counts counts;
        for (const auto& batch : backend.batches) {
            if (batch.targetId != 0) {
                ++counts.intoCache;
                counts.cacheId = batch.targetId;
            } else if (batch.textureId != 0) {
                ++counts.fromTexture;
            } else {
                ++counts.liveOnFrame;
            }
        }
        return counts;
    }
};

TEST_F(Water, TheStillWaterIsDrawnOnceAndShownFromItsTextureUntilTheViewChanges) {
    const Counts first = Frame();
    EXPECT_GT(first.intoCache, 0) << "the first frame fills the texture";
    EXPECT_EQ(first.fromTexture, 1) << "and shows it in one layer";
    EXPECT_GT(first.liveOnFrame, 0) << "the rings are drawn live";

    const Counts second = Frame();
    EXPECT_EQ(second.intoCache, 0) << "nothing changed: nothing drawn into the texture";
    EXPECT_EQ(second.fromTexture, 1);

    camera->Camera().orthographicSize = 6.0f;
    EXPECT_GT(Frame().intoCache, 0) << "the view changed";
    // The frame above has already refilled the texture for the new size, so this one must find it
    // valid again.
    EXPECT_EQ(Frame().intoCache, 0);

    backend.Resize(640, 360);
    const Counts resized = Frame();
    EXPECT_GT(resized.intoCache, 0) << "a new frame size, a new texture";
    EXPECT_NE(resized.cacheId, first.cacheId);

    // Counts frames that refill the texture, not batches, because one refill may take several
    // batches.
    int redraws = 0;
    for (int frame = 0; frame < 60; ++frame) {
        redraws += Frame().intoCache > 0 ? 1 : 0;
    }
    EXPECT_GE(redraws, 3) << "the light's drift is followed, a few times a second";
    EXPECT_LE(redraws, 5);
}

TEST_F(Water, FramesNobodyDrawsNeverCountAsFillingTheTexture) {
    // With drawing off, frames still run but nothing reaches the back end. If the water took such
    // a frame for a fill, it would later show a texture that was never painted.
    system.rasteriseEveryFrame = false;
    for (int frame = 0; frame < 3; ++frame) {
        runtime.RunFrame();
    }
    EXPECT_EQ(backend.drawCalls, 0);
    // The first frame that reaches the pixels fills the texture before showing it.
    system.DrawFrame();
    // The batches are counted by hand here because Frame() would clear the record and run another
    // frame.
    int intoCache = 0;
    int fromTexture = 0;
    for (const auto& batch : backend.batches) {
        intoCache += batch.targetId != 0 ? 1 : 0;
        fromTexture += batch.targetId == 0 && batch.textureId != 0 ? 1 : 0;
    }
    EXPECT_GT(intoCache, 0);
    EXPECT_EQ(fromTexture, 1);
}

TEST_F(Water, WithoutAnOrthographicViewEverythingIsDrawnLive) {
    // Switched before the first frame, so there is no earlier cache that could be shown instead.
    camera->Camera().orthographic = false;
    const Counts counts = Frame();
    EXPECT_EQ(counts.intoCache, 0);
    EXPECT_EQ(counts.fromTexture, 0);
    EXPECT_GT(counts.liveOnFrame, 0);
    EXPECT_FALSE(water->Cached());
}

TEST(CalmWater, FewerRingsSpreadingSlowerAtTheSameMoment) {
    const Content::PondWater water(Content::Palette::ForDifficulty(0));
    // Centre, extents and time are the same for both calls, so the calm flag alone accounts for a
    // difference.
    const auto rings = [&water](bool calm) { return water.BuildRings({0, 0, 0}, 6.0f, 4.0f, 1.0, calm); };
    const auto lively = rings(false);
    const auto calm = rings(true);
    ASSERT_FALSE(calm.empty());
    // Calm must have fewer than half as many rings: with 5 calm rings, 10 lively ones would still
    // fail and 11 pass.
    EXPECT_LT(calm.size() * 2, lively.size());
    // The first ring, one second after it started, has spread less.
    EXPECT_LT(calm.front().radii.x, lively.front().radii.x);
}

} // namespace
