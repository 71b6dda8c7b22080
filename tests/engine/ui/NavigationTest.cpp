/*
 * Checks how keys, a pad and Tab move the focus between buttons, when the focus is shown, and what
 * Enter, Space and the pad press. The fixture lays out six buttons and links them by hand; each
 * adds its name to pressed when clicked, so a test can compare both the focused name and the
 * history of presses. Input goes through the world's helpers and reaches the event system as it
 * would from real devices. The steps within a test build on each other, so their order matters.
 */
#include "UiWorld.h"

#include "engine/ui/FocusRing.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>
#include <string>

namespace {

using Engine::Key;
using Engine::UI::Button;
using Engine::UI::Navigation;

// A 2 x 3 grid of buttons, rows 0 (top) and 1, wired explicitly like a level select:
//   A B C
//   D E F
class NavigationTest : public testing::Test {
protected:
    // Works in two passes, since a button's right and lower neighbours do not exist yet while the
    // first pass is making it.
    NavigationTest() : canvas(world.MakeCanvas()) {
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        for (int i = 0; i < 6; ++i) {
            const float x = 100.0f + 150.0f * static_cast<float>(i % 3);
            // y grows upwards, so the top row gets the larger value: E, at index 4, is placed at
            // (250, 250).
            const float y = 400.0f - 150.0f * static_cast<float>(i / 3);
            grid[static_cast<std::size_t>(i)] = &UiWorld::MakeButton(names[i], canvas.Transform(), x, y);
            // The name is copied into the listener, which is run long after this loop and its
            // array are gone.
            grid[static_cast<std::size_t>(i)]->onClick.AddListener(*grid[static_cast<std::size_t>(i)],
                                                                   [this, name = std::string(names[i])] { pressed += name; });
        }
        for (int i = 0; i < 6; ++i) {
            // Turns an index into a button, with -1 standing for no neighbour on that side.
            const auto at = [this](int index) { return index < 0 ? nullptr : grid[static_cast<std::size_t>(index)]; };
            const int column = i % 3;
            // The targets are given in the order up, down, left, right. For E, index 4, they are B
            // (1), none, D (3) and F (5).
            grid[static_cast<std::size_t>(i)]->navigation.SetExplicit(at(i >= 3 ? i - 3 : -1), at(i < 3 ? i + 3 : -1),
                                                                    at(column > 0 ? i - 1 : -1), at(column < 2 ? i + 1 : -1));
        }
    }

    std::string Focused() const {
        const Engine::GameObject* focused = world.events.CurrentSelectedGameObject();
        return focused != nullptr ? focused->Name() : "none";
    }

    // Takes 'A' to 'F' and uses the distance from 'A' as the index; other letters would read
    // outside the grid.
    Button& B(char name) { return *grid[static_cast<std::size_t>(name - 'A')]; }

    // Declared before canvas, because the constructor makes the canvas from it.
    UiWorld world;
    Engine::UI::Canvas& canvas;
    // Plain pointers that own nothing. Once a test destroys a button, its entry must not be used
    // again.
    std::array<Button*, 6> grid{};
    std::string pressed;
};

TEST_F(NavigationTest, ArrowsFollowTheExplicitTargetsAndStopWhereThereAreNone) {
    B('A').Select();
    struct Step {
        Key key;
        const char* focused;
    };
    // Each step starts from where the last one left the focus.
    const Step steps[] = {
        {Key::Right, "B"}, {Key::Right, "C"}, {Key::Right, "C"}, // no target beyond the row's end
        {Key::Down, "F"},  {Key::Down, "F"},  {Key::Left, "E"},  {Key::Up, "B"}, {Key::Up, "B"},
    };
    for (const Step& step : steps) {
        world.Key(step.key);
        EXPECT_EQ(Focused(), step.focused) << "after " << static_cast<int>(step.key);
    }
    EXPECT_EQ(B('B').CurrentState(), Button::State::Selected);
    EXPECT_EQ(B('A').CurrentState(), Button::State::Normal);
    // Moving the focus about must not click anything on the way.
    EXPECT_TRUE(pressed.empty());
}

TEST_F(NavigationTest, ThePadMovesAndPressesLikeTheKeys) {
    using Engine::GamepadButton;
    B('A').Select();
    world.Pad(GamepadButton::DpadRight);
    world.Pad(GamepadButton::DpadDown);
    EXPECT_EQ(Focused(), "E");
    // The left stick pushed over and back counts as one step.
    world.Send(Engine::InputDeviceEvent::PadStick(1, {-0.9f, 0.0f}));
    // Still pushed over, so this is no second step. D has no left target, so the focus alone would
    // not show one, but the stick has to return to the middle before it counts again.
    world.Send(Engine::InputDeviceEvent::PadStick(1, {-0.8f, 0.0f}));
    world.Send(Engine::InputDeviceEvent::PadStick(1, {0.0f, 0.0f}));
    EXPECT_EQ(Focused(), "D");
    world.Pad(GamepadButton::A);
    EXPECT_EQ(pressed, "D");
    world.Pad(GamepadButton::B);
    world.Pad(GamepadButton::X);
    EXPECT_EQ(pressed, "D") << "only A presses";
}

TEST_F(NavigationTest, TabStepsInReadingOrderAndWrapsBothWays) {
    world.Key(Key::Tab);
    EXPECT_EQ(Focused(), "A") << "with nothing focused Tab starts at the top left";
    // Starts with the A from the first Tab; the six steps that follow go through the other five
    // and wrap to A again.
    std::string visited = Focused();
    for (int i = 0; i < 6; ++i) {
        world.Key(Key::Tab);
        visited += Focused();
    }
    EXPECT_EQ(visited, "ABCDEFA");
    world.Chord(Key::LeftShift, Key::Tab);
    EXPECT_EQ(Focused(), "F");
    world.Chord(Key::RightShift, Key::Tab);
    EXPECT_EQ(Focused(), "E");
}

TEST_F(NavigationTest, TabSkipsWhatCannotBeClickedNow) {
    B('B').interactable = false;
    B('C').GameObject().SetActive(false);
    // A pop-up's panel over E: E is there but cannot be reached by the pointer, so not by Tab.
    UiWorld::MakeImage("Cover", canvas.Transform(), 230.0f, 230.0f, 140.0f, 90.0f);
    // Lets the changes and the new cover take effect before Tab looks for what can be reached.
    world.runtime.RunFrame();
    std::string visited;
    for (int i = 0; i < 4; ++i) {
        world.Key(Key::Tab);
        visited += Focused();
    }
    // B refuses clicks, C is inactive and E is covered, which leaves A, D and F, then A again.
    EXPECT_EQ(visited, "ADFA");
}

TEST_F(NavigationTest, ReadingOrderTakesRowsByTheirMiddleNotTheirEdge) {
    // G sits a little higher than D but on D's row; H is a row of its own below.
    UiWorld::MakeButton("G", canvas.Transform(), 600.0f, 260.0f);
    // 130 below D's row, too far to share it. Although it is the leftmost of all, it comes last,
    // because rows are compared before columns.
    UiWorld::MakeButton("H", canvas.Transform(), 50.0f, 120.0f);
    world.runtime.RunFrame();
    std::string order;
    for (const Button* button : Engine::UI::EventSystem::ReadingOrder()) {
        order += button->GameObject().Name();
    }
    EXPECT_EQ(order, "ABCDEFGH");
}

TEST_F(NavigationTest, TheFocusShowsOnlyWhileKeysOrAPadMoveIt) {
    struct Step {
        const char* what;
        std::function<void()> act;
        bool visible;
    };
    // The click lands on A and focuses it, but the focus stays hidden until the pad moves it down.
    // A frame in which the mouse rests must not hide it again, or the focus would vanish right
    // after a key.
    const Step steps[] = {
        {"start", [] {}, false},
        {"arrow", [this] { world.Key(Key::Right); }, true},
        {"mouse moves", [this] { world.MoveTo({20.0f, 20.0f}); }, false},
        {"tab", [this] { world.Key(Key::Tab); }, true},
        {"click", [this] { world.Click({150.0f, 425.0f}); }, false},
        {"pad", [this] { world.Pad(Engine::GamepadButton::DpadDown); }, true},
        {"mouse still", [this] { world.runtime.RunFrame(); }, true},
        {"enter", [this] { world.Key(Key::Enter); }, true},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(world.events.FocusVisible(), step.visible) << step.what;
    }
}

TEST_F(NavigationTest, TheRingIsFoundOnlyForAVisibleFocusOnAShownButton) {
    std::vector<Engine::UI::CanvasItem> items;
    const auto ringed = [&]() -> std::string {
        // Collected afresh for each question, as the canvas changes between them; clearing first
        // keeps out items from the last call.
        items.clear();
        canvas.Collect(items);
        const Engine::UI::CanvasItem* item = Engine::UI::FocusRing::Find(items);
        return item != nullptr ? item->graphic->GameObject().Name() : "none";
    };
    B('A').Select();
    EXPECT_EQ(ringed(), "none") << "selected by code, not by a key";
    world.Key(Key::Down);
    EXPECT_EQ(ringed(), "D");
    // The ring goes as soon as the button refuses input and may return with it, without another
    // key.
    B('D').interactable = false;
    EXPECT_EQ(ringed(), "none");
    B('D').interactable = true;
    // Onto an empty spot: the movement itself hides the focus, no button has to be under the
    // pointer.
    world.MoveTo({5.0f, 5.0f});
    EXPECT_EQ(ringed(), "none");
}

// The slider sits on E, which keeps its links to D and F. While E has the focus, left and right
// change the value by 0.1 instead of following those links.
TEST_F(NavigationTest, AFocusedSliderTakesLeftAndRightInEvenSteps) {
    auto& slider = B('E').GameObject().AddComponent<Engine::UI::Slider>();
    Engine::UI::RectTransform& fill = Engine::UI::RectTransform::Create("Fill", &B('E').Transform());
    fill.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    slider.fill = &fill;
    // Sets the start before anyone listens and without notice, so that heard holds just the
    // changes made by the steps.
    slider.SetValueWithoutNotify(0.5f);
    std::vector<float> heard;
    slider.onValueChanged.AddListener(slider, [&](float v) { heard.push_back(v); });
    B('E').Select();
    struct Step {
        std::function<void()> act;
        float value;
        const char* focused;
    };
    // Seven presses to the left from 0.5 reach 0 after five, and the last two do nothing. With the
    // first step up and the one back down that makes 1 + 1 + 5 = 7 changes heard. Once the focus
    // is on B, Right moves on to C and leaves the slider alone.
    const Step steps[] = {
        {[this] { world.Key(Key::Right); }, 0.6f, "E"},
        {[this] { world.Pad(Engine::GamepadButton::DpadLeft); }, 0.5f, "E"},
        {[this] { for (int i = 0; i < 7; ++i) world.Key(Key::Left); }, 0.0f, "E"},
        {[this] { world.Key(Key::Down); }, 0.0f, "E"}, // no target below E: up and down still navigate
        {[this] { world.Key(Key::Up); }, 0.0f, "B"},
        {[this] { world.Key(Key::Right); }, 0.0f, "C"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_NEAR(slider.Value(), step.value, 1e-6f);
        EXPECT_EQ(Focused(), step.focused);
    }
    // The slider shows its value by moving the fill's right anchor, so at 0 the fill has no width.
    EXPECT_NEAR(fill.anchorMax.x, 0.0f, 1e-6f);
    // Listeners hear each change once; pressing on past the end changes nothing.
    ASSERT_EQ(heard.size(), 7u);
    EXPECT_NEAR(heard.front(), 0.6f, 1e-6f);
    EXPECT_NEAR(heard.back(), 0.0f, 1e-6f);
    // Values set by code are rounded to the nearest step too: 0.74 is closer to 0.7 than to 0.8.
    slider.SetValue(0.74f);
    EXPECT_NEAR(slider.Value(), 0.7f, 1e-6f) << "snapped to the steps";
    EXPECT_NEAR(fill.anchorMax.x, 0.7f, 1e-6f);
}

TEST_F(NavigationTest, EnterAndSpacePressTheFocusedButton) {
    B('E').Select();
    world.Key(Key::Enter);
    EXPECT_EQ(pressed, "E");
    EXPECT_EQ(B('E').CurrentState(), Button::State::Pressed); // a brief pressed look
    // Long enough for the pressed look to end; the button then shows that it still has the focus.
    world.runtime.RunFor(0.2);
    EXPECT_EQ(B('E').CurrentState(), Button::State::Selected);
    world.Key(Key::Right);
    world.Key(Key::Space);
    EXPECT_EQ(pressed, "EF");

    // Alt+Enter switches fullscreen and presses nothing.
    world.input.Devices().Queue(Engine::InputDeviceEvent::KeyDown(Key::LeftAlt));
    // Alt was only queued above, so it goes down in the same batch of input as this Enter and has
    // to be seen first.
    world.Key(Key::Enter);
    world.Send(Engine::InputDeviceEvent::KeyUp(Key::LeftAlt));
    EXPECT_EQ(pressed, "EF");

    // F keeps its place in the test as the last focused button, but a button that refuses input
    // must not be pressed by key either.
    B('F').interactable = false;
    world.Key(Key::Enter);
    EXPECT_EQ(pressed, "EF");
}

TEST_F(NavigationTest, TargetsThatCannotTakeTheFocusAreNotMovedTo) {
    B('B').interactable = false;
    B('D').GameObject().SetActive(false);
    B('A').Select();
    world.Key(Key::Right);
    // A refused target leaves the focus where it is; it is not passed on to the button behind it,
    // here C.
    EXPECT_EQ(Focused(), "A");
    world.Key(Key::Down);
    EXPECT_EQ(Focused(), "A");
    // Turns navigation off for A although its explicit targets are still set. B is made available
    // again so that the mode alone can be what stops the move.
    B('A').navigation.mode = Navigation::Mode::None;
    B('B').interactable = true;
    world.Key(Key::Right);
    EXPECT_EQ(Focused(), "A");
}

TEST_F(NavigationTest, AnArrowBringsTheFocusBackAfterAClickElsewhere) {
    B('C').Select();
    world.Click({20, 20}); // on nothing: the focus goes
    EXPECT_EQ(Focused(), "none");
    world.Key(Key::Left); // the first arrow only brings the focus back
    EXPECT_EQ(Focused(), "C");
    world.Key(Key::Left);
    EXPECT_EQ(Focused(), "B");

    // The button that had the focus is gone, so there is nothing to bring it back to and
    // firstSelected is used instead. B('B') is not valid from here on.
    Engine::Destroy(B('B').GameObject());
    world.runtime.RunFrame();
    world.events.firstSelected = &B('F').GameObject();
    world.Key(Key::Up);
    EXPECT_EQ(Focused(), "F");
}

TEST_F(NavigationTest, PressingAButtonFocusesIt) {
    // Inside E, whose lower left corner is at (250, 250). The same click both focuses and presses
    // it, and keys carry on from there.
    world.Click({300, 270}); // E
    EXPECT_EQ(Focused(), "E");
    EXPECT_EQ(pressed, "E");
    world.Key(Key::Up);
    EXPECT_EQ(Focused(), "B");
}

TEST_F(NavigationTest, AutomaticNavigationPicksTheNearestButtonThatWay) {
    // From here on the explicit links are ignored and the targets follow from where the buttons
    // lie.
    for (Button* button : grid) {
        button->navigation.mode = Navigation::Mode::Automatic;
    }
    B('A').Select();
    world.Key(Key::Right);
    EXPECT_EQ(Focused(), "B");
    world.Key(Key::Down);
    EXPECT_EQ(Focused(), "E");
    B('D').interactable = false;
    world.Key(Key::Left);
    EXPECT_EQ(Focused(), "A"); // D refuses; A, up and to the left, is the nearest left of E
    world.Key(Key::Up);
    EXPECT_EQ(Focused(), "A"); // nothing above the top row
}

} // namespace
