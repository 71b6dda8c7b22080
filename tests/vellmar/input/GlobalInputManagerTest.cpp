/*
 * Feeds device events to the input system one frame at a time and compares the exact list of
 * events that GlobalInputManager raises, order included. Start sets the device facts, attaches the
 * input system to the runtime, creates the manager and subscribes to its events; Frame then queues
 * input, runs one frame and returns what was written down. A test on the fixture calls Start
 * before its first Frame, with the facts of the device it plays. The last two tests do without the
 * fixture and look at the platform detection and at the scene the manager lives in.
 */
#include "vellmar/input/GlobalInputManager.h"

#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::InputDeviceEvent;
using Engine::Key;
using Engine::MouseButton;
using Engine::Vector2;
using Vellmar::GlobalInputManager;
using Lines = std::vector<std::string>;

// Cuts the coordinates to whole numbers, so an expected line reads "down 110,104" without
// decimals.
std::string Point(const char* name, Vector2 p) {
    return std::string(name) + " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// An input manager on its own, with every event written down as it is raised.
class InputFrames : public ::testing::Test {
protected:
    // The facts go in before the manager exists, because tests read what it made of them, such as
    // IsChromebook or the touch tracking, straight after Start and without a frame in between.
    void Start(Engine::DeviceFacts facts) {
        input.Devices().SetFacts(std::move(facts));
        input.AttachTo(runtime);
        manager = &Engine::GameObject::Create("Input").AddComponent<GlobalInputManager>();
        Listen(manager->MousePositionEvent, "position");
        Listen(manager->PointerDownEvent, "down");
        Listen(manager->PointerDeltaEvent, "delta");
        Listen(manager->PointerUpEvent, "up");
        Listen(manager->MouseRightButtonDownEvent, "right down");
        Listen(manager->MouseRightButtonUpEvent, "right up");
        Listen(manager->ArrowLeftEvent, "left");
        Listen(manager->ArrowLeftContinuousEvent, "left held");
        Listen(manager->SpaceEvent, "space");
        Listen(manager->LeftShiftEvent, "shift");
        Listen(manager->UndoEvent, "undo");
        Listen(manager->RedoEvent, "redo");
    }

    // Two overloads, as some events carry a point and others nothing. The listener keeps the bare
    // pointer to the name, so pass a string literal or something else that outlives the
    // subscription.
    void Listen(Vellmar::InputEvent& event, const char* name) {
        subscriptions.push_back(event.AddListener([this, name](Vector2 p) { lines.push_back(Point(name, p)); }));
    }
    void Listen(Engine::Event<>& event, const char* name) {
        subscriptions.push_back(event.AddListener([this, name] { lines.emplace_back(name); }));
    }

    // The log is emptied just before the frame runs, so the result holds that frame alone. Called
    // without events it plays a frame in which nothing new happens, which shows what is repeated
    // while something is held.
    Lines Frame(std::initializer_list<InputDeviceEvent> events = {}) {
        for (const InputDeviceEvent& e : events) {
            input.Devices().Queue(e);
        }
        lines.clear();
        runtime.RunFrame();
        return lines;
    }

    // The plain starting point: tests switch on mobilePlatform or touchSupported, or change the
    // system text, on their own copy.
    static Engine::DeviceFacts Desktop() {
        Engine::DeviceFacts facts;
        facts.operatingSystem = "Linux 6.1";
        return facts;
    }

    // Members are destroyed in reverse order, so the subscriptions go first, then the runtime with
    // its objects, and the input system it was attached to goes last. Keep that order when adding
    // members.
    Engine::InputSystem input;
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    GlobalInputManager* manager = nullptr;
    Lines lines;
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(InputFrames, AMouseClickRaisesPositionDownAndDeltaThenPositionAndUp) {
    Start(Desktop());
    EXPECT_EQ(Frame({InputDeviceEvent::MouseMove({100, 100})}), Lines{"position 100,100"});
    // The delta is measured from the last frame's position even in the frame of the press: 110 -
    // 100 = 10 and 104 - 100 = 4.
    EXPECT_EQ(Frame({InputDeviceEvent::MouseMove({110, 104}), InputDeviceEvent::MouseDown(MouseButton::Left, {110, 104})}),
              (Lines{"position 110,104", "down 110,104", "delta 10,4"}));
    EXPECT_EQ(Frame({InputDeviceEvent::MouseMove({130, 104})}), (Lines{"position 130,104", "delta 20,0"}));
    EXPECT_EQ(Frame(), (Lines{"position 130,104", "delta 0,0"})) << "a held button reports every frame";
    // The frame of the release raises the up but no further delta.
    EXPECT_EQ(Frame({InputDeviceEvent::MouseUp(MouseButton::Left, {130, 104})}), (Lines{"position 130,104", "up 130,104"}));
    // The right button has only a down and an up; unlike the left one it brings no delta.
    EXPECT_EQ(Frame({InputDeviceEvent::MouseDown(MouseButton::Right, {130, 104})}),
              (Lines{"position 130,104", "right down 130,104"}));
    EXPECT_EQ(Frame({InputDeviceEvent::MouseUp(MouseButton::Right, {130, 104})}),
              (Lines{"position 130,104", "right up 130,104"}));
}

TEST_F(InputFrames, TouchPhasesBecomeDownDeltaAndUpOfTheFirstFingerOnly) {
    Engine::DeviceFacts facts = Desktop();
    facts.mobilePlatform = true;
    Start(facts);
    EXPECT_TRUE(input.Devices().ExtendedTouchTracking());
    // A mobile platform has no position event, so a frame without a touch raises nothing, where a
    // desktop would still report the pointer.
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_FALSE(manager->IsTouchingWithTwoFingers);
    EXPECT_EQ(Frame({InputDeviceEvent::TouchDown(1, {50, 50})}), Lines{"down 50,50"});
    EXPECT_EQ(Frame({InputDeviceEvent::TouchMove(1, {60, 55})}), Lines{"delta 10,5"});
    EXPECT_EQ(Frame(), Lines{}) << "a finger at rest raises nothing";
    // A second finger: reported, but it raises nothing of its own.
    EXPECT_EQ(Frame({InputDeviceEvent::TouchDown(2, {300, 300}), InputDeviceEvent::TouchMove(1, {70, 55})}),
              Lines{"delta 10,0"});
    EXPECT_TRUE(manager->IsTouchingWithTwoFingers);
    // The flag means exactly two fingers, so a third one clears it again.
    Frame({InputDeviceEvent::TouchDown(3, {400, 400})});
    EXPECT_FALSE(manager->IsTouchingWithTwoFingers) << "three fingers are not two";
    // The finger lifts at a new point, 72,56 after 70,55. The up carries that point and no delta
    // comes with it, although two other fingers are still down.
    EXPECT_EQ(Frame({InputDeviceEvent::TouchUp(1, {72, 56})}), Lines{"up 72,56"});
}

TEST_F(InputFrames, ACancelledTouchEndsThePressToo) {
    Engine::DeviceFacts facts = Desktop();
    facts.mobilePlatform = true;
    Start(facts);
    Frame({InputDeviceEvent::TouchDown(1, {20, 30})});
    const Lines cancelled = Frame({InputDeviceEvent::TouchCancel(1)});
    ASSERT_EQ(cancelled.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // line begins with "up ". The cancel event names no point, so the coordinates are left open.
    EXPECT_EQ(cancelled[0].rfind("up ", 0), 0u);
}

TEST_F(InputFrames, AMobilePlatformNeverPollsMouseOrKeyboard) {
    Engine::DeviceFacts facts = Desktop();
    facts.mobilePlatform = true;
    Start(facts);
    // An empty list also rules out the position event, which a polled mouse would raise every
    // frame.
    EXPECT_EQ(Frame({InputDeviceEvent::MouseDown(MouseButton::Left, {5, 5}), InputDeviceEvent::KeyDown(Key::Space)}),
              Lines{});
    EXPECT_EQ(Frame({InputDeviceEvent::MouseUp(MouseButton::Left, {5, 5})}), Lines{});
}

TEST_F(InputFrames, OnAChromebookOneClickIsReportedByTouchAndMouse) {
    Engine::DeviceFacts facts = Desktop();
    facts.operatingSystem = "Chrome OS 114";
    facts.touchSupported = true;
    Start(facts);
    EXPECT_TRUE(manager->IsChromebook);
    // With simulation on, a mouse press also arrives as a touch, which is why the click below
    // comes through twice.
    EXPECT_TRUE(input.Devices().TouchSimulation());
    EXPECT_FALSE(input.Devices().MultiTouchEnabled());
    const Lines click = Frame({InputDeviceEvent::MouseDown(MouseButton::Left, {40, 40})});
    // Only the two downs are counted, so the test does not depend on the other lines of that
    // frame. Listeners have to cope with a press that is reported twice.
    EXPECT_EQ(std::count(click.begin(), click.end(), "down 40,40"), 2);
}

// A laptop with a touch screen: the mouse rests where it was left while a finger drags.
TEST_F(InputFrames, OnADeviceWithTouchAndMouseAFingerDragsFromTheFinger) {
    Engine::DeviceFacts facts = Desktop();
    facts.touchSupported = true;
    Start(facts);
    // Parks the mouse far from the finger, so that a delta measured between the two would stand
    // out at once.
    Frame({InputDeviceEvent::MouseMove({500, 400})});
    // The position event follows the pointer, which is the finger now.
    EXPECT_EQ(Frame({InputDeviceEvent::TouchDown(1, {50, 50})}), (Lines{"down 50,50", "position 50,50"}));
    // Touch lines come before the position line, while the left button's lines come after it:
    // within a frame the manager goes through touches, then the position, then the mouse buttons.
    EXPECT_EQ(Frame({InputDeviceEvent::TouchMove(1, {60, 55})}), (Lines{"delta 10,5", "position 60,55"}));
    EXPECT_EQ(Frame({InputDeviceEvent::TouchUp(1, {60, 55})}), (Lines{"up 60,55", "position 60,55"}));
    // And the mouse drags from where it was, not from the finger.
    EXPECT_EQ(Frame({InputDeviceEvent::MouseMove({500, 400}), InputDeviceEvent::MouseDown(MouseButton::Left, {500, 400})}),
              (Lines{"position 500,400", "down 500,400", "delta 0,0"}));
    // The delta is 520 - 500 = 20, taken from the mouse's own last point and not from the finger's
    // 60,55.
    EXPECT_EQ(Frame({InputDeviceEvent::MouseMove({520, 400})}), (Lines{"position 520,400", "delta 20,0"}));
}

TEST_F(InputFrames, AHeldArrowRaisesItsOnceEventFirstAndItsHeldEventEveryFrame) {
    Start(Desktop());
    EXPECT_EQ(Frame({InputDeviceEvent::KeyDown(Key::Left)}), (Lines{"position 0,0", "left", "left held"}));
    EXPECT_EQ(Frame(), (Lines{"position 0,0", "left held"}));
    // Space is queued before Shift but reported after it: the order is the manager's own, not that
    // of the key presses. The arrow let go in the same frame no longer raises its held event.
    EXPECT_EQ(Frame({InputDeviceEvent::KeyUp(Key::Left), InputDeviceEvent::KeyDown(Key::Space),
                     InputDeviceEvent::KeyDown(Key::LeftShift)}),
              (Lines{"position 0,0", "shift", "space"}));
}

TEST_F(InputFrames, CtrlZUndoesAndCtrlYOrCtrlShiftZRedoesOncePerPress) {
    Start(Desktop());
    // Either Ctrl key will do, and either Shift turns Ctrl+Z into a redo, here and in the chord
    // test below. The last two cases show that Z alone, or Y with Alt, does nothing.
    const struct {
        std::vector<Key> held;
        Key pressed;
        Lines expected;
    } cases[] = {
        {{Key::LeftCtrl}, Key::Z, {"position 0,0", "undo"}},
        {{Key::RightCtrl}, Key::Z, {"position 0,0", "undo"}},
        {{Key::LeftCtrl}, Key::Y, {"position 0,0", "redo"}},
        {{Key::LeftCtrl, Key::RightShift}, Key::Z, {"position 0,0", "redo"}},
        {{}, Key::Z, {"position 0,0"}},
        {{Key::LeftAlt}, Key::Y, {"position 0,0"}},
    };
    for (const auto& c : cases) {
        for (const Key key : c.held) {
            // Each modifier goes down in a frame of its own, whose lines are dropped; only the
            // frame of the letter key is compared.
            Frame({InputDeviceEvent::KeyDown(key)});
        }
        EXPECT_EQ(Frame({InputDeviceEvent::KeyDown(c.pressed)}), c.expected);
        EXPECT_EQ(Frame(), (Lines{"position 0,0"})) << "a held key acts once";
        // Everything is let go again, since a modifier left down would leak into the next case.
        Frame({InputDeviceEvent::KeyUp(c.pressed)});
        for (const Key key : c.held) {
            Frame({InputDeviceEvent::KeyUp(key)});
        }
    }
}

TEST_F(InputFrames, AChordTypedWithinOneFrameKeepsItsModifiers) {
    Start(Desktop());
    using E = InputDeviceEvent;
    // As a tool types it in a window: the modifiers come up before the key does, all in one
    // frame; and a modifier let go before the key went down is no chord.
    const struct {
        // The order within the list matters: in the second case Ctrl goes up after Z went down and
        // the undo counts, in the third it goes up before and nothing is raised.
        std::vector<InputDeviceEvent> frame;
        Lines expected;
    } cases[] = {
        {{E::KeyDown(Key::LeftCtrl), E::KeyDown(Key::LeftShift), E::KeyDown(Key::Z), E::KeyUp(Key::LeftShift),
          E::KeyUp(Key::LeftCtrl), E::KeyUp(Key::Z)},
         {"position 0,0", "shift", "redo"}},
        {{E::KeyDown(Key::LeftCtrl), E::KeyDown(Key::Z), E::KeyUp(Key::LeftCtrl), E::KeyUp(Key::Z)}, {"position 0,0", "undo"}},
        {{E::KeyDown(Key::LeftCtrl), E::KeyUp(Key::LeftCtrl), E::KeyDown(Key::Z), E::KeyUp(Key::Z)}, {"position 0,0"}},
    };
    for (const auto& c : cases) {
        for (const InputDeviceEvent& e : c.frame) {
            // Queued by hand because Frame takes an initializer list, which cannot be made from a
            // vector; the call below then runs the frame with no events of its own.
            input.Devices().Queue(e);
        }
        EXPECT_EQ(Frame(), c.expected);
        EXPECT_EQ(Frame(), (Lines{"position 0,0"})) << "the chord is gone the next frame";
    }
}

TEST_F(InputFrames, TouchTrackingFollowsTheComponentOnTouchDevicesOnly) {
    Engine::DeviceFacts facts = Desktop();
    facts.touchSupported = true;
    Start(facts);
    EXPECT_TRUE(input.Devices().ExtendedTouchTracking());
    // Switching the component off also switches off the tracking it had asked for, yet it remains
    // the current manager.
    manager->SetEnabled(false);
    EXPECT_FALSE(input.Devices().ExtendedTouchTracking());
    EXPECT_EQ(GlobalInputManager::Current(), manager);
    EXPECT_TRUE(manager->MouseIsNull() == false && manager->KeyboardIsNull() == false);
}

TEST(InputPlatform, AChromebookIsRecognisedFromTheSystemDescription) {
    struct Case {
        const char* system;
        bool mobile;
        bool chromebook;
    };
    // The mobile flag and the text are weighed together: "Android 13" on a mobile platform is no
    // Chromebook, but "ANDROID 13" without that flag is one, and so are the two descriptions that
    // name no known system.
    const Case cases[] = {
        {"Linux 6.1.0-13-amd64", false, false}, {"Chrome OS 114.0", false, true}, {"ANDROID 13", false, true},
        {"Android 13", true, false},            {"Other", false, true},           {"Unknown device", false, true},
        {"Windows 11", false, false},           {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlobalInputManager::DetectChromebook(c.mobile, c.system), c.chromebook) << c.system;
    }
}

TEST(InputPlatform, TheManagerSurvivesSceneLoads) {
    Engine::InputSystem input;
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    auto& manager = Engine::GameObject::Create("Input").AddComponent<GlobalInputManager>();
    // No scene is loaded here: the manager is in the kept scene as soon as AddComponent returns,
    // and that is what carries it across loads.
    EXPECT_EQ(&manager.GameObject().Scene(), &runtime.Scenes().KeptScene());
}

} // namespace
