/*
 * Feeds hand-made device events to an InputDevices object, one frame at a time, and checks the
 * touch list each frame leaves behind. Devices queues the events of a frame and then calls
 * Refresh, and the tests read ActiveTouches after that. Every test builds its own object, so no
 * finger carries over from one test to the next. The TouchPhases tests follow a touch from its
 * first contact to its removal; the TouchSwitches tests cover the settings that reveal the list
 * and turn mouse input into touches.
 */
#include "engine/input/InputDevices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::InputDeviceEvent;
using Engine::InputDevices;
using Engine::TouchPhase;
using Engine::Vector2;

struct Devices : InputDevices {
    // ActiveTouches stays empty until tracking is on, so it is switched on before the first frame.
    Devices() { SetExtendedTouchTracking(true); }

    // All events are queued before the single Refresh, so they count as one frame. The default
    // empty list still advances a frame, which is how a touch turns Stationary and how an ended
    // one drops out.
    void Frame(std::vector<InputDeviceEvent> events = {}) {
        for (const auto& e : events) {
            Queue(e);
        }
        Refresh();
    }
};

TEST(TouchPhases, OneFingerThroughEveryPhase) {
    struct Step {
        std::vector<InputDeviceEvent> events;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    // The rows are successive frames of one touch, so each delta is measured from the row before.
    // The second row has two moves, yet the delta is 130 - 100 = 30 and 180 - 200 = -20: it spans
    // the whole frame and not just the last move from (110, 190).
    const Step steps[] = {
        {{InputDeviceEvent::TouchDown(7, {100, 200})}, TouchPhase::Began, {100, 200}, {0, 0}},
        {{InputDeviceEvent::TouchMove(7, {110, 190}), InputDeviceEvent::TouchMove(7, {130, 180})},
         TouchPhase::Moved, {130, 180}, {30, -20}},
        {{}, TouchPhase::Stationary, {130, 180}, {0, 0}},
        // Reported at the same place is no movement.
        {{InputDeviceEvent::TouchMove(7, {130, 180})}, TouchPhase::Stationary, {130, 180}, {0, 0}},
        {{InputDeviceEvent::TouchUp(7, {135, 180})}, TouchPhase::Ended, {135, 180}, {5, 0}},
    };
    Devices devices;
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++frame);
        devices.Frame(step.events);
        const auto touches = devices.ActiveTouches();
        // Fatal on purpose, since the checks below index the first element.
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0].id, 7);
        EXPECT_EQ(touches[0].phase, step.phase);
        EXPECT_EQ(touches[0].position, step.position);
        EXPECT_EQ(touches[0].delta, step.delta);
        // The start stays at the point of first contact, even in the last row, where the finger
        // lifts at (135, 180).
        EXPECT_EQ(touches[0].startPosition, (Vector2{100, 200}));
    }
    devices.Frame();
    EXPECT_TRUE(devices.ActiveTouches().empty()) << "an ended touch is gone the frame after";
}

TEST(TouchPhases, CanceledTouchIsReportedOnceThenGone) {
    Devices devices;
    devices.Frame({InputDeviceEvent::TouchDown(1, {5, 5})});
    devices.Frame({InputDeviceEvent::TouchCancel(1)});
    ASSERT_EQ(devices.ActiveTouches().size(), 1u);
    EXPECT_EQ(devices.ActiveTouches()[0].phase, TouchPhase::Canceled);
    // The canceled touch had its one frame, so this refresh drops it, and the late move for the
    // same id must not bring it back.
    devices.Frame({InputDeviceEvent::TouchMove(1, {9, 9})});
    EXPECT_TRUE(devices.ActiveTouches().empty());
}

// Both events arrive before one Refresh, yet neither phase may be lost: the first frame shows
// Began, the end or cancel is held back for the second, and the third is empty.
TEST(TouchPhases, TapWithinOneFrameBeginsThenEnds) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        Devices devices;
        devices.Frame({InputDeviceEvent::TouchDown(3, {40, 50}),
                       cancel ? InputDeviceEvent::TouchCancel(3) : InputDeviceEvent::TouchUp(3, {42, 50})});
        ASSERT_EQ(devices.ActiveTouches().size(), 1u);
        EXPECT_EQ(devices.ActiveTouches()[0].phase, TouchPhase::Began);
        devices.Frame();
        ASSERT_EQ(devices.ActiveTouches().size(), 1u);
        EXPECT_EQ(devices.ActiveTouches()[0].phase, cancel ? TouchPhase::Canceled : TouchPhase::Ended);
        devices.Frame();
        EXPECT_TRUE(devices.ActiveTouches().empty());
    }
}

TEST(TouchPhases, FingersKeepTheirOrderAndTheirOwnPhases) {
    Devices devices;
    devices.Frame({InputDeviceEvent::TouchDown(10, {1, 1})});
    // Finger 20 comes first in this frame's events, but the list follows the order in which
    // fingers went down, so 10 keeps index 0.
    devices.Frame({InputDeviceEvent::TouchDown(20, {2, 2}), InputDeviceEvent::TouchMove(10, {3, 1})});
    auto touches = devices.ActiveTouches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].id, 10);
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[1].id, 20);
    EXPECT_EQ(touches[1].phase, TouchPhase::Began);

    devices.Frame({InputDeviceEvent::TouchUp(10, {3, 1})});
    // Finger 10 is still listed in the frame that ends it; this empty frame removes it and moves
    // 20 to the front.
    devices.Frame();
    touches = devices.ActiveTouches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].id, 20) << "the second finger is now the first";
    EXPECT_EQ(touches[0].phase, TouchPhase::Stationary);
}

TEST(TouchPhases, EventsForUnknownOrFinishedFingersAreIgnored) {
    Devices devices;
    // Neither finger ever went down, and a move or a lift cannot create a touch.
    devices.Frame({InputDeviceEvent::TouchMove(5, {1, 1}), InputDeviceEvent::TouchUp(6, {1, 1})});
    EXPECT_TRUE(devices.ActiveTouches().empty());
    devices.Frame({InputDeviceEvent::TouchDown(5, {1, 1})});
    // The move follows the lift within the same frame, so the position must stay at (1, 1).
    devices.Frame({InputDeviceEvent::TouchUp(5, {1, 1}), InputDeviceEvent::TouchMove(5, {9, 9})});
    ASSERT_EQ(devices.ActiveTouches().size(), 1u);
    EXPECT_EQ(devices.ActiveTouches()[0].position, (Vector2{1, 1}));
}

TEST(TouchPhases, LosingFocusCancelsEveryTouch) {
    Devices devices;
    devices.Frame({InputDeviceEvent::TouchDown(1, {1, 1}), InputDeviceEvent::TouchDown(2, {2, 2})});
    devices.Frame({InputDeviceEvent::FocusLost()});
    // The count is checked first because the loop below would pass on an empty list.
    ASSERT_EQ(devices.ActiveTouches().size(), 2u);
    for (const auto& touch : devices.ActiveTouches()) {
        EXPECT_EQ(touch.phase, TouchPhase::Canceled);
    }
}

TEST(TouchSwitches, TouchListNeedsExtendedTracking) {
    // A plain InputDevices, since the Devices helper would already have tracking on.
    InputDevices devices;
    devices.Queue(InputDeviceEvent::TouchDown(1, {1, 1}));
    devices.Refresh();
    EXPECT_TRUE(devices.ActiveTouches().empty());
    // No Refresh follows, yet the touch appears as Began: it was recorded all along, and the
    // switch governs only what the list shows.
    devices.SetExtendedTouchTracking(true);
    ASSERT_EQ(devices.ActiveTouches().size(), 1u);
    EXPECT_EQ(devices.ActiveTouches()[0].phase, TouchPhase::Began);
}

TEST(TouchSwitches, SimulationTurnsTheLeftButtonIntoATouchAndKeepsTheMouse) {
    Devices devices;
    devices.SetTouchSimulation(true);
    devices.Frame({InputDeviceEvent::MouseMove({10, 10}), InputDeviceEvent::MouseDown(Engine::MouseButton::Left, {10, 10})});
    ASSERT_EQ(devices.ActiveTouches().size(), 1u);
    EXPECT_EQ(devices.ActiveTouches()[0].id, InputDevices::SimulatedTouchId);
    EXPECT_EQ(devices.ActiveTouches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(devices.CurrentMouse()->LeftButton().WasPressedThisFrame());

    // The simulated touch moves with the pointer while the button is held: 20 - 10 = 10 and 15 -
    // 10 = 5.
    devices.Frame({InputDeviceEvent::MouseMove({20, 15})});
    EXPECT_EQ(devices.ActiveTouches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(devices.ActiveTouches()[0].delta, (Vector2{10, 5}));

    // The right button goes down in the frame that releases the left one. The list must still hold
    // one touch, so the right button made none.
    devices.Frame({InputDeviceEvent::MouseDown(Engine::MouseButton::Right, {20, 15}),
                   InputDeviceEvent::MouseUp(Engine::MouseButton::Left, {20, 15})});
    ASSERT_EQ(devices.ActiveTouches().size(), 1u);
    EXPECT_EQ(devices.ActiveTouches()[0].phase, TouchPhase::Ended);
    devices.Frame({InputDeviceEvent::MouseMove({30, 30})});
    EXPECT_TRUE(devices.ActiveTouches().empty()) << "moving without the button is no touch";
}

} // namespace
