/*
 * Runs frames of a small scene against NullBackend and checks what gets drawn, where, in what
 * order and how often. The Pond fixture ties a runtime, the backend and the render system together
 * and adds a main camera; a test then adds objects, changes settings on the system or the camera,
 * and runs frames. What was drawn is read back from the backend's batches and counters and from
 * the system's own count of drawn frames. Colours serve as name tags, since a vertex does not tell
 * which object it came from. Counts carry over from one run to the next within a test, so the
 * order of the steps matters.
 */
#include "engine/core/Runtime.h"
#include "engine/render/DrawableComponent.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/NextFrame.h"
#include "engine/routines/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Paint;
using Engine::Shape;
using Engine::Vector2;
using Engine::Vector3;

// A runtime with a main camera looking straight down at the pond from 10 units up.
struct Pond : ::testing::Test {
    // The system is built from the runtime and the backend, so both are declared before it:
    // members are constructed in this order and destroyed in reverse.
    Engine::Runtime runtime;
    Engine::NullBackend backend{640, 360};
    Engine::RenderSystem system{runtime, backend};
    Engine::SceneCamera* camera = nullptr;

    void SetUp() override {
        GameObject& object = GameObject::Create("Main Camera");
        object.SetTag("MainCamera");
        object.Transform().SetPosition({0, 10, 0});
        // A quarter turn about x points the view down, so the ground's x and z axes span the
        // picture.
        object.Transform().SetRotation(Engine::Quaternion::Euler(90, 0, 0));
        camera = &object.AddComponent<Engine::SceneCamera>();
        camera->Camera().orthographic = true;
    }

    Engine::ShapeRenderer& Disc(const char* name, Vector3 position, Color color) {
        GameObject& object = GameObject::Create(name);
        object.Transform().SetPosition(position);
        auto& shapes = object.AddComponent<Engine::ShapeRenderer>(
            std::vector<Shape>{Shape::Circle({0, 0}, 0.5f, Paint::Solid(color))});
        // Shapes are outlined in two dimensions. Laid on the ground they face the camera above;
        // upright, they would be seen edge-on.
        shapes.lieFlat = true;
        return shapes;
    }

    // The centre of the opaque vertices of a colour in what was submitted.
    std::optional<Vector2> CentreOf(Color color) const {
        Vector2 sum;
        int count = 0;
        for (const auto& batch : backend.batches) {
            for (const auto& v : batch.vertices) {
                // The match is exact, alpha included, so a vertex of the same hue that is faded
                // does not count.
                if (v.color == color) {
                    sum += v.position;
                    ++count;
                }
            }
        }
        // No match means that nothing of this colour was drawn, which the tests use to prove an
        // object was left out. It also keeps the division below from dividing by zero.
        if (count == 0) {
            return std::nullopt;
        }
        return sum / static_cast<float>(count);
    }
};

TEST_F(Pond, ShapesAreDrawnWhereTheirObjectsAreThroughParents) {
    Disc("lily", {2, 0, 1}, Color::Hex(0x00FF00));
    GameObject& parent = GameObject::Create("board");
    parent.Transform().SetPosition({-1, 0, 0});
    parent.Transform().SetLocalScale({2, 2, 2});
    Disc("child", {0, 0, 0}, Color::Hex(0xFF0000)).Transform().SetParent(&parent.Transform(), false);
    // The parent's scale doubles the local z of -1 to -2, and its position then moves x from 0 to
    // -1.
    parent.Transform().GetChild(0).SetLocalPosition({0, 0, -1}); // world (-1, 0, -2)
    runtime.RunFrame();
    EXPECT_EQ(backend.presented, 1);
    const auto& view = camera->Camera();
    for (const auto& [color, world] : {std::pair{Color::Hex(0x00FF00), Vector3{2, 0, 1}},
                                       std::pair{Color::Hex(0xFF0000), Vector3{-1, 0, -2}}}) {
        const auto centre = CentreOf(color);
        ASSERT_TRUE(centre.has_value());
        const Vector3 expected = view.WorldToScreenPoint(world);
        EXPECT_NEAR(centre->x, expected.x, 0.1f);
        EXPECT_NEAR(centre->y, expected.y, 0.1f);
    }
    EXPECT_EQ(Engine::SceneCamera::Main(), camera);
    EXPECT_EQ(view.PixelWidth(), 640) << "cameras drawing the frame take its size";
}

TEST_F(Pond, InactiveDisabledAndCulledDrawablesAreLeftOut) {
    Disc("shown", {0, 0, 0}, Color::Hex(0x0000FF));
    // Each of the three is kept out by another switch and has its own colour, so a failure names
    // the switch that did not work.
    Disc("hidden", {1, 0, 0}, Color::Hex(0x010101)).GameObject().SetActive(false);
    Disc("disabled", {1, 0, 0}, Color::Hex(0x020202)).SetEnabled(false);
    Disc("other layer", {1, 0, 0}, Color::Hex(0x030303)).renderLayer = 5;
    // Clears bit 5 and leaves all the others set, so the disc on layer 5 is the only one the mask
    // drops.
    camera->cullingMask = ~(1u << 5);
    runtime.RunFrame();
    EXPECT_TRUE(CentreOf(Color::Hex(0x0000FF)).has_value());
    for (std::uint32_t rgb : {0x010101u, 0x020202u, 0x030303u}) {
        EXPECT_FALSE(CentreOf(Color::Hex(rgb)).has_value()) << std::hex << rgb;
    }
}

TEST_F(Pond, RenderIntervalAndMinimisedWindowSkipFrames) {
    system.pacing.renderFrameInterval = 2;
    runtime.RunFrames(4);
    // With an interval of 2, four frames give two drawn ones.
    EXPECT_EQ(system.FramesDrawn(), 2);
    system.isMinimised = [] { return true; };
    runtime.RunFrames(4);
    EXPECT_EQ(system.FramesDrawn(), 2);
    // Frames that are skipped, by the interval or by the minimised window, are not presented
    // either.
    EXPECT_EQ(backend.presented, 2);
}

TEST_F(Pond, TargetTextureCamerasDrawFirstAndOverlayLast) {
    GameObject& effects = GameObject::Create("effects camera");
    effects.Transform().SetPosition({0, 10, 0});
    effects.Transform().SetRotation(Engine::Quaternion::Euler(90, 0, 0));
    auto& offscreen = effects.AddComponent<Engine::SceneCamera>();
    offscreen.Camera().targetTexture = Engine::RenderTexture::Create(64, 64);
    offscreen.Camera().depth = 10; // a target texture wins over depth
    offscreen.cullingMask = 1u << 3;
    // The main camera sees layer 0 only and the other one layer 3 only. The ball on layer 3
    // therefore makes one batch, in the texture, and the main camera adds none; the second batch
    // is the overlay's.
    camera->cullingMask = 1u;
    Disc("ball", {0, 0, 0}, Color::Hex(0x00FFFF)).renderLayer = 3;
    auto overlay = system.OverlayHook().AddListener([](Engine::Renderer& renderer) {
        renderer.DrawShape(Shape::Circle({10, 10}, 5, Paint::Solid(Color::Hex(0xFFFFFF))));
    });
    runtime.RunFrame();
    ASSERT_EQ(backend.batches.size(), 2u);
    EXPECT_EQ(backend.batches[0].targetId, offscreen.Camera().targetTexture->Id());
    EXPECT_EQ(backend.batches[1].targetId, 0u);
    // Alpha is set to 1 before comparing, since the first vertex may lie on a faded edge.
    EXPECT_EQ(backend.batches[1].vertices.front().color.WithAlpha(1), Color::White());
    EXPECT_EQ(Engine::SceneCamera::Main(), camera) << "the tagged camera, not the first";
}

TEST_F(Pond, SpriteRendererDrawsItsMaterialAroundThePivot) {
    GameObject& object = GameObject::Create("sprite");
    auto& sprite = object.AddComponent<Engine::SpriteRenderer>();
    sprite.material->color = Color::Hex(0x808000);
    sprite.material->SetMainTexture(Engine::Texture::Create(Engine::Image(4, 4, Color::White())));
    sprite.size = {2, 2};
    // With the pivot in the corner, the sprite of size 2 reaches from 0 to 2 along x and z. With a
    // pivot in the middle it would reach from -1 to 1 and miss both checks below.
    sprite.pivot = {0, 0};
    sprite.lieFlat = true;
    runtime.RunFrame();
    ASSERT_EQ(backend.batches.size(), 1u);
    EXPECT_EQ(backend.batches[0].textureId, sprite.material->MainTexture()->Id());
    const auto& view = camera->Camera();
    const Vector3 origin = view.WorldToScreenPoint({0, 0, 0});
    const Vector3 far = view.WorldToScreenPoint({2, 0, 2});
    // Both start far outside the frame, so the first vertex replaces them.
    float minX = 1e9f, maxY = -1e9f;
    for (const auto& v : backend.batches[0].vertices) {
        minX = std::min(minX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_NEAR(minX, origin.x, 0.01f);
    // Screen y grows upwards here, so the edge at z = 2 is the highest.
    EXPECT_NEAR(maxY, far.y, 0.01f);
}

TEST_F(Pond, ScreenshotIsWrittenAfterTheNextDrawnFrame) {
    const auto path = std::filesystem::temp_directory_path() / "brenvik_render_system_shot.png";
    // A picture left by an earlier run would let the check below pass without a new one being
    // written.
    std::filesystem::remove(path);
    system.RequestScreenshot(path.string());
    runtime.RunFrame();
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);

    // A frame the render interval would skip is drawn all the same when a picture is wanted,
    // so a script's last screenshot is never lost.
    system.pacing.renderFrameInterval = 2;
    int drawn = system.FramesDrawn();
    while (system.FramesDrawn() == drawn) {
        runtime.RunFrame(); // until a drawn frame, so the next one is one the interval skips
    }
    // Read again because the loop has just raised it; the screenshot must add exactly one.
    drawn = system.FramesDrawn();
    system.RequestScreenshot(path.string());
    runtime.RunFrame();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(system.FramesDrawn(), drawn + 1);
    std::filesystem::remove(path);
}

// A picture that does not reach its file is a failure the caller hears of, not a log line
// claiming it was written: a full device takes nothing, a missing folder cannot hold it.
TEST_F(Pond, ScreenshotsThatCannotBeWrittenAreReportedAndLeaveNoPartialFile) {
    const TestSupport::TempFolder folder;
    const TestSupport::LogCapture log;
    const std::string good = folder.File("shot.png");
    // On Linux, /dev/full can be opened but fails each write with "No space left on device". The
    // second path fails earlier, as its folder does not exist.
    const std::string unwritable[] = {"/dev/full", folder.File("missing/shot.png")};
    for (const std::string& path : unwritable) {
        system.RequestScreenshot(path);
    }
    // Asked for last, so that it shows the two failures before it do not stop the rest of the
    // queue.
    system.RequestScreenshot(good);
    runtime.RunFrame();
    // Failures are reported in the order of the requests, by the path as it was asked for.
    EXPECT_EQ(system.TakeFailedScreenshots(), std::vector<std::string>(std::begin(unwritable), std::end(unwritable)));
    EXPECT_TRUE(system.TakeFailedScreenshots().empty()) << "each failure is told once";
    // A PNG file starts with one non-text byte followed by these three letters.
    EXPECT_EQ(folder.Read("shot.png").substr(1, 3), "PNG");
    EXPECT_TRUE(log.Contains("Cannot write the picture /dev/full: No space left on device"));
    EXPECT_FALSE(log.Contains("Screenshot written to /dev/full"));
    // The missing folder has not been created along the way either.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"shot.png"});
}

// Counts how often the scene asked it to draw, and draws a white dot.
struct DrawProbe : Engine::DrawableComponent {
    int draws = 0;
    int rasterised = 0;
    void Draw(Engine::Renderer& renderer, const Engine::Matrix4x4& model) override {
        ++draws;
        // Counted apart from draws, because Draw also runs in frames that are built without
        // reaching the pixels.
        rasterised += renderer.Rasterising() ? 1 : 0;
        renderer.DrawShape(Shape::Circle({0, 0}, 0.5f, Paint::Solid(Color::White())), model);
    }
};

TEST_F(Pond, FramesNobodyLooksAtAreBuiltButNotRasterised) {
    // Must be set before the first frame, as the counts below start from zero.
    system.rasteriseEveryFrame = false;
    auto& probe = GameObject::Create("probe").AddComponent<DrawProbe>();
    probe.lieFlat = true;
    runtime.RunFrames(3);
    EXPECT_EQ(probe.draws, 3) << "the scene code runs as in a window";
    EXPECT_EQ(system.FramesDrawn(), 3);
    EXPECT_EQ(backend.presented, 3) << "presenting is what empties the device's queue";
    EXPECT_EQ(backend.drawCalls, 0);
    EXPECT_TRUE(backend.clears.empty());

    const auto path = std::filesystem::temp_directory_path() / "brenvik_render_system_gate.png";
    system.RequestScreenshot(path.string());
    runtime.RunFrame();
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
    EXPECT_EQ(backend.drawCalls, 1) << "a frame someone takes a picture of is drawn";
    EXPECT_TRUE(CentreOf(Color::White()).has_value());

    runtime.RunFrame();
    EXPECT_EQ(backend.drawCalls, 1) << "and only that one";
    system.DrawFrame();
    EXPECT_EQ(backend.drawCalls, 2) << "drawing on demand always draws";
    // Three plain frames, the screenshot's, one more plain frame and the direct DrawFrame make
    // six. Only the screenshot's and the direct one were rasterised, which gives the 2 below.
    EXPECT_EQ(probe.draws, 6);
    EXPECT_EQ(probe.rasterised, 2) << "drawables can tell which frames reach the pixels";
}

// Slides for a number of frames, one step a frame, as fades and pop-ups do.
struct Slider : Engine::Behaviour {
    int frames = 0;
    // The test sets frames after AddComponent has returned, so this relies on Start running later,
    // in a frame; any earlier, the loop would see 0.
    void Start() override { StartRoutine(Slide()); }
    Engine::Routine Slide() {
        for (int i = 0; i < frames; ++i) {
            // Waiting for the next frame is all this routine does. It never calls KeepSmooth, so
            // the wait itself has to be what keeps the frames smooth.
            co_await Engine::NextFrame();
        }
    }
};

// Asks for smooth frames while it travels, as a piece moving under its own update does.
struct Traveller : Engine::Behaviour {
    int frames = 0;
    void Update() override {
        // Counts down to zero, so the requests stop by themselves after that many updates.
        if (frames > 0) {
            --frames;
            Engine::RenderSystem::KeepSmooth();
        }
    }
};

TEST_F(Pond, AnythingMovingDrawsEveryFrameAtTheSmoothRate) {
    system.pacing.targetFrameRate = 30;
    system.pacing.renderFrameInterval = 2;
    bool held = false;
    // Captures held by reference, so changing the variable between runs presses or releases the
    // pointer.
    system.isPointerHeld = [&held] { return held; };
    // The frames drawn out of the next 12 and the rate the loop holds after the last.
    auto run = [&](int frames) {
        const int before = system.FramesDrawn();
        runtime.RunFrames(frames);
        return system.FramesDrawn() - before;
    };
    // How many more frames stay smooth after the last reason for it. It is taken from the system,
    // so the test follows when the constant changes.
    const int hold = static_cast<int>(Engine::RenderSystem::SmoothHoldFrames);
    EXPECT_EQ(run(12), 6) << "at rest: every second frame";
    EXPECT_FALSE(system.Smooth());
    EXPECT_EQ(system.FrameRate(), 30);

    held = true;
    EXPECT_EQ(run(12), 12) << "a held pointer";
    EXPECT_TRUE(system.Smooth());
    EXPECT_EQ(system.FrameRate(), 60);
    held = false;
    EXPECT_EQ(run(hold), hold) << "smooth a few frames on";
    // The hold was used up by exactly the frames before, so the interval applies again: 12 / 2 =
    // 6.
    EXPECT_EQ(run(12), 6);
    EXPECT_EQ(system.FrameRate(), 30);

    GameObject::Create("panel").AddComponent<Slider>().frames = 20;
    EXPECT_EQ(run(20), 20) << "a routine animating frame by frame";
    // The hold starts only when the routine has finished. Had it started earlier, some of these
    // frames would be skipped.
    EXPECT_EQ(run(hold), hold);
    EXPECT_EQ(run(12), 6);

    GameObject::Create("piece").AddComponent<Traveller>().frames = 10;
    // Ten updates that ask, then the hold after the last of them, all drawn without a gap.
    EXPECT_EQ(run(10 + hold), 10 + hold) << "motion that asks for it";
    EXPECT_EQ(run(12), 6);
    EXPECT_FALSE(system.Smooth());
}

// Records the camera's size as a behaviour sees it in its first update.
struct SizeProbe : Engine::Behaviour {
    Engine::SceneCamera* camera = nullptr;
    int seenWidth = 0;
    void Update() override {
        // Zero means nothing has been seen yet, so later updates cannot overwrite the first
        // reading. The camera has to be set before the first frame runs.
        if (seenWidth == 0) {
            seenWidth = camera->Camera().PixelWidth();
        }
    }
};

TEST_F(Pond, CamerasKnowTheFrameSizeBeforeTheFirstUpdate) {
    // Differs from the fixture's 640x360 in width and in shape, so a size taken before the resize
    // would fail both checks.
    backend.Resize(333, 999);
    auto& probe = GameObject::Create("probe").AddComponent<SizeProbe>();
    probe.camera = camera;
    runtime.RunFrame();
    EXPECT_EQ(probe.seenWidth, 333);
    EXPECT_FLOAT_EQ(camera->Camera().Aspect(), 333.0f / 999.0f);
}

} // namespace
