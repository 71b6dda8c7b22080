/*
 * Checks the small components that fit the game to a screen or device: camera zoom, picture size,
 * version text, reductions for a weak graphics chip, the hand cursor and frame pacing. The camera,
 * picture and chip-name rules are called directly with numbers or names. The rest are added to an
 * object, and most of these need one frame to take effect. Several read static values, which a
 * test sets before that frame and puts back afterwards so that later tests start clean of them.
 */
#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vellmar/menus/AdjustCameraToAspect.h"
#include "vellmar/menus/AndroidDisabler.h"
#include "vellmar/menus/AppVersion.h"
#include "vellmar/menus/CustomCursor.h"
#include "vellmar/menus/CustomImageSizer.h"
#include "vellmar/menus/DynamicOptimisation.h"
#include "engine/render/FramePacing.h"

#include <gtest/gtest.h>

namespace {

using Vellmar::AdjustCameraToAspect;
using Vellmar::CustomImageSizer;

// The limit is a width-to-height ratio of 1.6: 1599 / 1000 = 1.599 takes the new value, 1600 /
// 1000 keeps the old one. The camera's mode decides which field changes, field of view or
// orthographic size, and the other must stay as it was.
TEST(AdjustCameraToAspect, OnlyScreensNarrowerThanTheSmallZoneChange) {
    const struct {
        int width;
        int height;
        bool orthographic;
        float fieldOfView;
        float orthographicSize;
    } cases[] = {
        {1024, 768, false, 30.0f, 5.0f},  // 4:3 tablet
        {1599, 1000, false, 30.0f, 5.0f}, // just below 1.6
        {1600, 1000, false, 60.0f, 5.0f}, // exactly 1.6 keeps
        {1920, 1080, false, 60.0f, 5.0f}, // 16:9 phone
        {1080, 1920, true, 60.0f, 30.0f}, // upright, orthographic: the size changes
        {2200, 1000, true, 60.0f, 5.0f},
    };
    for (const auto& c : cases) {
        Engine::Camera camera;
        camera.fieldOfView = 60.0f;
        camera.orthographicSize = 5.0f;
        camera.orthographic = c.orthographic;
        camera.SetPixelSize(c.width, c.height);
        AdjustCameraToAspect::Adjust(camera, 30.0f);
        EXPECT_FLOAT_EQ(camera.fieldOfView, c.fieldOfView) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(camera.orthographicSize, c.orthographicSize) << c.width << "x" << c.height;
    }
}

class CanvasTest : public testing::Test {
protected:
    // The canvas takes its size from the screen, so this is set before a test builds a picture.
    void SetUp() override { screen.SetScreenSize({2000.0f, 1000.0f}); }

    // A picture inside a 2000 x 1000 canvas whose parent is 1600 x 800.
    Engine::UI::RectTransform& Picture() {
        Engine::UI::Canvas& canvas = Engine::UI::Canvas::Create("Canvas");
        Engine::UI::RectTransform& parent = Engine::UI::RectTransform::Create("Parent", &canvas.Transform());
        parent.Pin({0.5f, 0.5f}, {}, {1600.0f, 800.0f});
        Engine::UI::RectTransform& picture = Engine::UI::RectTransform::Create("Picture", parent);
        // The margins leave 1600 - 200 = 1400 by 800 - 100 = 700.
        picture.Stretch(100.0f, 50.0f, 100.0f, 50.0f);
        // Moved off centre on purpose, so a test can see whether Fit puts the picture back.
        picture.anchoredPosition = {30.0f, 40.0f};
        return picture;
    }

    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    Engine::UI::CanvasSystem screen;
};

// Three outcomes are covered: at 2.2 the picture takes the parent's full width, at 1.78 only its
// height term changes, and at the other ratios only its width term does. Each case builds its own
// picture, because Fit changes the one it is given.
TEST_F(CanvasTest, StretchingPictureFollowsTheCameraAspect) {
    {
        Engine::UI::RectTransform& picture = Picture();
        CustomImageSizer::Fit(picture, true, 2.2f);
        EXPECT_FLOAT_EQ(picture.OffsetMin().x, 0.0f);
        EXPECT_FLOAT_EQ(picture.OffsetMax().x, 0.0f);
        // The full width of 1600 at 9 / 16 gives 900.
        EXPECT_NEAR(picture.sizeDelta.y, 1600.0f * 0.5625f, 0.01f);
        EXPECT_FLOAT_EQ(picture.anchoredPosition.x, 0.0f);
    }
    {
        Engine::UI::RectTransform& picture = Picture();
        const float width = picture.sizeDelta.x;
        CustomImageSizer::Fit(picture, true, 1.78f);
        EXPECT_FLOAT_EQ(picture.sizeDelta.y, 1200.0f);
        EXPECT_FLOAT_EQ(picture.sizeDelta.x, width);
    }
    // 1.9 behaves like 1.33 and 1.6, so 1.78 belongs to a band of its own and is not the start of
    // a wider range.
    for (const float aspect : {1.33f, 1.6f, 1.9f}) {
        Engine::UI::RectTransform& picture = Picture();
        // Read before Fit, since the expected width is worked out from the size the picture had:
        // 700 * 1.7777778 * 0.25 is about 311.1.
        const float height = picture.Size().y;
        const float heightTerm = picture.sizeDelta.y;
        CustomImageSizer::Fit(picture, true, aspect);
        EXPECT_NEAR(picture.sizeDelta.x, height * 1.7777778f * 0.25f, 0.01f) << aspect;
        EXPECT_FLOAT_EQ(picture.sizeDelta.y, heightTerm) << aspect;
    }
}

// With false the height leads: the picture fills the parent's 800 and its width term becomes 800 *
// 16 / 9, about 1422.2.
TEST_F(CanvasTest, UprightPictureFillsTheHeightAtSixteenByNine) {
    Engine::UI::RectTransform& picture = Picture();
    CustomImageSizer::Fit(picture, false, 2.2f);
    EXPECT_FLOAT_EQ(picture.OffsetMin().y, 0.0f);
    EXPECT_FLOAT_EQ(picture.OffsetMax().y, 0.0f);
    EXPECT_NEAR(picture.Size().y, 800.0f, 0.01f);
    EXPECT_NEAR(picture.sizeDelta.x, 800.0f * 1.7777778f, 0.01f);
}

TEST(AppVersion, ShowsTheBuildVersionWithAV) {
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    // The version is static, so it is kept and put back at the end. The EXPECT checks do not leave
    // the test early, so that line is reached even if one fails.
    const std::string kept = Vellmar::AppVersion::applicationVersion;
    Vellmar::AppVersion::applicationVersion = "1.2.3";
    Engine::GameObject& object = Engine::GameObject::Create("Version");
    auto& text = object.AddComponent<Engine::UI::Text>();
    object.AddComponent<Vellmar::AppVersion>();
    runtime.RunFrame();
    EXPECT_EQ(text.text, "V1.2.3");
    Vellmar::AppVersion::applicationVersion = kept;
}

// The chip number is searched for anywhere in the name and without regard to case; one differing
// digit, as in GE8322, is no match.
TEST(AndroidDisabler, WeakChipIsFoundInAnyLetterCase) {
    EXPECT_TRUE(Vellmar::AndroidDisabler::IsWeakChip("PowerVR Rogue GE8320"));
    EXPECT_TRUE(Vellmar::AndroidDisabler::IsWeakChip("powervr rogue ge8320"));
    EXPECT_TRUE(Vellmar::AndroidDisabler::IsWeakChip("xGe8320x"));
    EXPECT_FALSE(Vellmar::AndroidDisabler::IsWeakChip("PowerVR Rogue GE8322"));
    EXPECT_FALSE(Vellmar::AndroidDisabler::IsWeakChip(""));
}

TEST(AndroidDisabler, ObjectsWithoutACameraGoAndCamerasReduceOnlyOnTheWeakChip) {
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    const std::string kept = Vellmar::AndroidDisabler::graphicsDeviceName;
    // Set before the frame in which the components start and choose what to do. This is a chip
    // outside the weak case, so the plain object goes on any device.
    Vellmar::AndroidDisabler::graphicsDeviceName = "Mali-G52";
    Engine::GameObject& plain = Engine::GameObject::Create("Plain");
    plain.AddComponent<Vellmar::AndroidDisabler>();
    Engine::GameObject& viewer = Engine::GameObject::Create("Camera");
    viewer.AddComponent<Engine::SceneCamera>();
    auto& effect = viewer.AddComponent<Engine::ShapeRenderer>();
    auto& strong = viewer.AddComponent<Vellmar::AndroidDisabler>();
    runtime.RunFrame();
    EXPECT_FALSE(plain.ActiveSelf());
    EXPECT_TRUE(viewer.ActiveSelf());
    EXPECT_FALSE(strong.Reduced());
    EXPECT_TRUE(effect.Enabled());

    // The second camera is created after the name changes, so it starts under the weak chip. It
    // stays active and loses only its effect, unlike an object without a camera.
    Vellmar::AndroidDisabler::graphicsDeviceName = "PowerVR Rogue GE8320";
    Engine::GameObject& weakViewer = Engine::GameObject::Create("WeakCamera");
    weakViewer.AddComponent<Engine::SceneCamera>();
    auto& weakEffect = weakViewer.AddComponent<Engine::ShapeRenderer>();
    auto& weak = weakViewer.AddComponent<Vellmar::AndroidDisabler>();
    runtime.RunFrame();
    EXPECT_TRUE(weak.Reduced());
    EXPECT_FALSE(weakEffect.Enabled());
    EXPECT_TRUE(weakViewer.ActiveSelf());
    Vellmar::AndroidDisabler::graphicsDeviceName = kept;
}

// The cursor is shared by the whole program, so the component must give it back on both ways out:
// the pointer leaving and the object being switched off.
TEST(CustomCursor, HandOverTheButtonArrowWhenLeavingOrGone) {
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    Engine::GameObject& object = Engine::GameObject::Create("Button");
    auto& cursor = object.AddComponent<Vellmar::CustomCursor>();
    cursor.cursorTexture = Engine::Texture::Create(Engine::Image(8, 8, Engine::Color::White()));
    cursor.hotSpot = {3.0f, 1.0f};
    const Engine::UI::PointerEventData data;
    cursor.OnPointerEnter(data);
    EXPECT_EQ(Engine::UI::Cursor::Picture(), cursor.cursorTexture);
    EXPECT_EQ(Engine::UI::Cursor::HotSpot().x, 3.0f);
    cursor.OnPointerExit(data);
    EXPECT_TRUE(Engine::UI::Cursor::IsDefault());

    cursor.OnPointerEnter(data);
    // No exit event is sent here, so the default cursor can only come back through the
    // deactivation itself.
    object.SetActive(false);
    EXPECT_TRUE(Engine::UI::Cursor::IsDefault());
}

TEST(DynamicOptimisation, ThirtyUpdatesAndEverySecondFrameDrawn) {
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    Engine::FramePacing pacing;
    // The component reaches the pacing through a static pointer to this local object. It must be
    // set before the frame and cleared before the test ends, or it would point to a destroyed
    // object.
    Vellmar::DynamicOptimisation::pacing = &pacing;
    Engine::GameObject::Create("Optimisation").AddComponent<Vellmar::DynamicOptimisation>();
    runtime.RunFrame();
    Vellmar::DynamicOptimisation::pacing = nullptr;
    EXPECT_EQ(pacing.targetFrameRate, 30);
    EXPECT_EQ(pacing.renderFrameInterval, 2);
    // With an interval of 2, frame 1 is skipped and frame 2 is drawn.
    EXPECT_FALSE(pacing.ShouldRender(1, false));
    EXPECT_TRUE(pacing.ShouldRender(2, false));
}

} // namespace
