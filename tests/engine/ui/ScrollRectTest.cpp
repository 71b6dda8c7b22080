#include "UiWorld.h"

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Vector2;
using Engine::UI::ScrollRect;

// A 400 x 200 viewport at (100, 100) scrolling a 1200 wide strip sideways; a button sits on the
// strip under the press point. Normalised 0 shows the strip's left end, 1 its right end (800
// units further).
class ScrollRectTest : public testing::Test {
protected:
    ScrollRectTest() : canvas(world.MakeCanvas()) {
        Engine::UI::Image& view = UiWorld::MakeImage("Viewport", canvas.Transform(), 100, 100, 400, 200);
        view.GameObject().AddComponent<Engine::UI::RectMask>();
        scroll = &view.GameObject().AddComponent<ScrollRect>();
        content = &Engine::UI::RectTransform::Create("Content", view.Layout());
        content->Pin({0, 0}, {0, 0}, {1200, 200});
        scroll->content = content;
        button = &UiWorld::MakeButton("Level", content->Transform(), 150, 50, 100, 100);
        button->onClick.AddListener(*button, [this] { ++clicks; });
        scroll->onValueChanged.AddListener(*scroll, [this](Vector2 value) { values.push_back(value.x); });
        world.runtime.RunFrame();
    }

    // Presses at x, crosses the drag threshold, then moves to x + by and (optionally) lets go.
    void Drag(float x, float by, bool release = true) {
        world.Press({x, 200});
        const float start = x + (by < 0 ? -15.0f : 15.0f);
        world.MoveTo({start, 200});
        world.MoveTo({start + by, 200});
        if (release) {
            world.Release({start + by, 200});
        }
    }

    UiWorld world{{800, 600}};
    Engine::UI::Canvas& canvas;
    ScrollRect* scroll = nullptr;
    Engine::UI::RectTransform* content = nullptr;
    Engine::UI::Button* button = nullptr;
    int clicks = 0;
    std::vector<float> values;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentReportsTheValueAndClicksNothing) {
    scroll->inertia = false;
    Drag(300, -200);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -200.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.0f);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 0.25f);
    EXPECT_EQ(clicks, 0); // the press began on the button, but it became a drag

    // A tap that stays within the threshold is still a click.
    world.Press({120, 200}); // the button has moved to 50..150 with the strip
    world.MoveTo({125, 200});
    world.Release({125, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ValueChangedFiresOncePerFrameOfMovementOnly) {
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -400.0f);
    world.runtime.RunFrames(3);
    EXPECT_EQ(values, std::vector<float>{0.5f});
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentStaysCoveringTheViewport) {
    scroll->inertia = false;
    Drag(300, 150); // to the right of its start
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);
    EXPECT_TRUE(values.empty());
    scroll->SetHorizontalNormalizedPosition(3.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -800.0f);
}

TEST_F(ScrollRectTest, AGlideAfterReleaseSlowsDownAndStopsAtTheEdge) {
    Drag(480, -200);
    const float released = content->anchoredPosition.x;
    ASSERT_LT(scroll->Velocity().x, 0.0f);
    world.runtime.RunFrames(5);
    EXPECT_LT(content->anchoredPosition.x, released);
    const float early = scroll->Velocity().x;
    world.runtime.RunFrames(5);
    EXPECT_LT(early, scroll->Velocity().x); // slower (less negative)
    world.runtime.RunFor(10.0);
    EXPECT_FLOAT_EQ(scroll->Velocity().x, 0.0f);
    EXPECT_GE(content->anchoredPosition.x, -800.0f);

    // A press stops nothing by itself, but a new drag starts from rest.
    scroll->inertia = false;
    const float rest = content->anchoredPosition.x;
    Drag(300, 100);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, std::min(0.0f, rest + 100.0f));
}

TEST_F(ScrollRectTest, ListenersMayPullTheContentBackWithoutLoopingForever) {
    // Unrestricted, with the bounds kept by a listener as a game's controller would.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    int calls = 0;
    scroll->onValueChanged.AddListener(*scroll, [this, &calls](Vector2) {
        ++calls;
        if (content->anchoredPosition.x > 0.0f) {
            content->anchoredPosition = {0.0f, 0.0f};
        }
    });
    Drag(300, 120, false);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);
    const int afterDrag = calls;
    world.runtime.RunFrames(3);
    EXPECT_EQ(calls, afterDrag); // held still: nothing new
    EXPECT_LE(afterDrag, 2);
}

TEST_F(ScrollRectTest, TheWheelScrollsSideways) {
    world.MoveTo({300, 200});
    world.Send(Engine::InputDeviceEvent::MouseWheel({0, 1}));
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -scroll->scrollSensitivity);
    world.Send(Engine::InputDeviceEvent::MouseWheel({0, -2}));
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f); // clamped at the start
}

TEST_F(ScrollRectTest, TheMaskClipsTheContentForHits) {
    // The strip runs far past the viewport's right edge, where the pointer must not find it.
    EXPECT_EQ(Engine::UI::EventSystem::Raycast({450, 200})->Name(), "Viewport");
    scroll->SetHorizontalNormalizedPosition(0.0f);
    UiWorld::MakeImage("FarTile", content->Transform(), 500, 0, 100, 100); // at x 600..700 on screen
    EXPECT_EQ(Engine::UI::EventSystem::Raycast({650, 150}), nullptr);
    content->anchoredPosition = {-300, 0};
    EXPECT_EQ(Engine::UI::EventSystem::Raycast({350, 150})->Name(), "FarTile");
}

} // namespace
