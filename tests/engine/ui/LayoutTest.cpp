/*
 * Checks where rectangles end up on the screen, from the scaler's factor through anchors, pivots
 * and sizes to transforms and the view of a camera. The tests set up a hierarchy, ask ScreenRect()
 * and compare it with numbers worked out by hand. No frame is run in between, so the layout has to
 * answer from the current values at once. Positions count from the bottom left with y upwards.
 */
#include "UiWorld.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using Engine::UI::CanvasScaler;
using Engine::UI::Rect;
using Engine::UI::RectTransform;

// Takes the lower left corner and the size, each to within 0.01 pixel, which leaves room for
// rounding in the scaled cases.
void ExpectRect(const Rect& actual, Vector2 min, Vector2 size) {
    EXPECT_NEAR(actual.x, min.x, 0.01f);
    EXPECT_NEAR(actual.y, min.y, 0.01f);
    EXPECT_NEAR(actual.width, size.x, 0.01f);
    EXPECT_NEAR(actual.height, size.y, 0.01f);
}

TEST(CanvasScalerTest, BlendsWidthAndHeightOnALogScale) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1920, 1080}, 0.0f, 1.0f},         {{1280, 720}, 0.0f, 0.6667f},     {{1280, 720}, 1.0f, 0.6667f},
        {{1080, 1920}, 0.0f, 0.5625f},      {{1080, 1920}, 1.0f, 1.7778f},    {{1080, 1920}, 0.5f, 1.0f},
        {{2560, 1080}, 0.5f, 1.1547f},      {{1080, 1920}, 7.0f, 1.7778f}, // match beyond 1 counts as 1
    };
    // Used without a canvas or a world: ScaleFor works from the screen size it is given and the
    // scaler's own fields.
    CanvasScaler scaler;
    scaler.referenceResolution = {1920, 1080};
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 0.0005f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // In this mode the screen size and the reference no longer count, and scaleFactor is returned
    // as it is.
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({640, 480}), 2.0f);
}

// A panel inset from the screen's edges holding a button in its top-right corner and a block
// stretched over the lower middle of it, laid out for 1920 x 1080 and shown on four screens.
TEST(RectTransformTest, AnchorsPivotsAndSizesFollowTheScaledScreen) {
    struct Case {
        Vector2 screen;
        float match;
        Vector2 buttonMin, buttonSize;
        Vector2 blockMin, blockSize;
    };
    // In the first row the scale is 1 and the panel is 40..1880 x 40..1040. The button's top right
    // corner lies 20 inside that, at (1860, 1020), so it begins at (1660, 920). The block begins
    // at 40 + 0.25 x 1840 = 500 and is half the panel each way, 920 x 500.
    const Case cases[] = {
        {{1920, 1080}, 0.0f, {1660, 920}, {200, 100}, {500, 40}, {920, 500}},
        {{1280, 720}, 0.0f, {1106.667f, 613.333f}, {133.333f, 66.667f}, {333.333f, 26.667f}, {613.333f, 333.333f}},
        {{1080, 1920}, 0.0f, {933.75f, 1830}, {112.5f, 56.25f}, {281.25f, 22.5f}, {517.5f, 937.5f}},
        {{1080, 1920}, 1.0f, {617.778f, 1635.556f}, {355.556f, 177.778f}, {305.556f, 71.111f}, {468.889f, 888.889f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        UiWorld world(c.screen);
        Engine::UI::Canvas& canvas = world.MakeCanvas();
        CanvasScaler& scaler = canvas.GameObject().AddComponent<CanvasScaler>();
        scaler.referenceResolution = {1920, 1080};
        scaler.matchWidthOrHeight = c.match;

        RectTransform& panel = RectTransform::Create("Panel", &canvas.Transform());
        panel.Stretch(40, 40, 40, 40);
        RectTransform& button = RectTransform::Create("Button", panel);
        button.Pin({1, 1}, {-20, -20}, {200, 100});
        RectTransform& block = RectTransform::Create("Block", panel);
        block.SetAnchors({0.25f, 0.0f}, {0.75f, 0.5f});
        // With no extra size the block fills exactly the span between its anchors.
        block.sizeDelta = {};

        ExpectRect(button.ScreenRect(), c.buttonMin, c.buttonSize);
        ExpectRect(block.ScreenRect(), c.blockMin, c.blockSize);
    }
}

TEST(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    UiWorld world({1000, 1000});
    Engine::UI::Canvas& canvas = world.MakeCanvas();
    RectTransform& rect = RectTransform::Create("Rect", &canvas.Transform());
    rect.SetAnchors({0.2f, 0.2f}, {0.6f, 0.8f});
    // Off centre on purpose: resizing about this pivot moves both edges, so SetOffsetMin has to
    // adjust the position along with the size to hold the upper corner still.
    rect.pivot = {0.3f, 0.9f};
    rect.anchoredPosition = {5, -7};
    rect.sizeDelta = {30, 10};
    const Rect before = rect.ScreenRect();

    rect.SetOffsetMin(rect.OffsetMin() + Vector2{-10, 4});
    const Rect grown = rect.ScreenRect();
    EXPECT_NEAR(grown.x, before.x - 10, 0.001f);
    EXPECT_NEAR(grown.y, before.y + 4, 0.001f);
    EXPECT_NEAR(grown.Max().x, before.Max().x, 0.001f);
    EXPECT_NEAR(grown.Max().y, before.Max().y, 0.001f);

    // A zero offset puts the upper corner on its anchor: 0.6 x 1000 and 0.8 x 1000.
    rect.SetOffsetMax({0, 0});
    EXPECT_NEAR(rect.ScreenRect().Max().x, 600, 0.001f);
    EXPECT_NEAR(rect.ScreenRect().Max().y, 800, 0.001f);
    EXPECT_NEAR(rect.ScreenRect().x, grown.x, 0.001f);
}

TEST(RectTransformTest, TransformScaleAndPositionCarryTheSubtreeAboutThePivot) {
    UiWorld world({800, 600});
    Engine::UI::Canvas& canvas = world.MakeCanvas();
    RectTransform& card = RectTransform::Create("Card", &canvas.Transform());
    card.Pin({0.5f, 0.5f}, {}, {200, 100}); // centred: 300..500 x 250..350
    RectTransform& corner = RectTransform::Create("Corner", card);
    corner.Pin({1, 1}, {}, {20, 10}); // top-right corner of the card

    // Doubles distances from the card's centre (400, 300). The corner's lower left, (480, 340), is
    // 80 and 40 away from it and lands on (560, 380).
    card.Transform().SetLocalScale({2, 2, 1});
    ExpectRect(card.ScreenRect(), {200, 200}, {400, 200});
    ExpectRect(corner.ScreenRect(), {560, 380}, {40, 20});

    // The look's scale multiplies the transform's: 2 x 0.5 brings the card back to its own size.
    // The local position is added to the anchored place, so the centre goes to (410, 295).
    card.lookScale = {0.5f, 0.5f};
    card.Transform().SetLocalPosition({10, -5, 0});
    ExpectRect(card.ScreenRect(), {310, 245}, {200, 100});
    ExpectRect(corner.ScreenRect(), {490, 335}, {20, 10});
}

TEST(RectTransformTest, ACameraCanvasCoversItsCameraView) {
    UiWorld world({1280, 720});
    Engine::GameObject& eye = Engine::GameObject::Create("Camera");
    Engine::SceneCamera& camera = eye.AddComponent<Engine::SceneCamera>();
    camera.Camera().SetPixelSize(400, 300);
    Engine::UI::Canvas& canvas = world.MakeCanvas();
    canvas.renderMode = Engine::UI::Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    RectTransform& full = RectTransform::Create("Full", &canvas.Transform());
    full.Stretch();
    ExpectRect(full.ScreenRect(), {0, 0}, {400, 300});

    // With its camera gone the canvas falls back to the whole screen, and does so without a frame
    // being run.
    Engine::Destroy(eye);
    ExpectRect(full.ScreenRect(), {0, 0}, {1280, 720});
}

} // namespace
