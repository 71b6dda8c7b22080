#include "UiWorld.h"

#include <gtest/gtest.h>

#include <array>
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
    NavigationTest() : canvas(world.MakeCanvas()) {
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        for (int i = 0; i < 6; ++i) {
            const float x = 100.0f + 150.0f * static_cast<float>(i % 3);
            const float y = 400.0f - 150.0f * static_cast<float>(i / 3);
            grid[static_cast<std::size_t>(i)] = &UiWorld::MakeButton(names[i], canvas.Transform(), x, y);
            grid[static_cast<std::size_t>(i)]->onClick.AddListener(*grid[static_cast<std::size_t>(i)],
                                                                   [this, name = std::string(names[i])] { pressed += name; });
        }
        for (int i = 0; i < 6; ++i) {
            const auto at = [this](int index) { return index < 0 ? nullptr : grid[static_cast<std::size_t>(index)]; };
            const int column = i % 3;
            grid[static_cast<std::size_t>(i)]->navigation.SetExplicit(at(i >= 3 ? i - 3 : -1), at(i < 3 ? i + 3 : -1),
                                                                    at(column > 0 ? i - 1 : -1), at(column < 2 ? i + 1 : -1));
        }
    }

    std::string Focused() const {
        const Engine::GameObject* focused = world.events.CurrentSelectedGameObject();
        return focused != nullptr ? focused->Name() : "none";
    }

    Button& B(char name) { return *grid[static_cast<std::size_t>(name - 'A')]; }

    UiWorld world;
    Engine::UI::Canvas& canvas;
    std::array<Button*, 6> grid{};
    std::string pressed;
};

TEST_F(NavigationTest, ArrowsFollowTheExplicitTargetsAndStopWhereThereAreNone) {
    B('A').Select();
    struct Step {
        Key key;
        const char* focused;
    };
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
    EXPECT_TRUE(pressed.empty());
}

TEST_F(NavigationTest, EnterAndSpacePressTheFocusedButton) {
    B('E').Select();
    world.Key(Key::Enter);
    EXPECT_EQ(pressed, "E");
    EXPECT_EQ(B('E').CurrentState(), Button::State::Pressed); // a brief pressed look
    world.runtime.RunFor(0.2);
    EXPECT_EQ(B('E').CurrentState(), Button::State::Selected);
    world.Key(Key::Right);
    world.Key(Key::Space);
    EXPECT_EQ(pressed, "EF");

    // Alt+Enter switches fullscreen and presses nothing.
    world.input.Devices().Queue(Engine::InputDeviceEvent::KeyDown(Key::LeftAlt));
    world.Key(Key::Enter);
    world.Send(Engine::InputDeviceEvent::KeyUp(Key::LeftAlt));
    EXPECT_EQ(pressed, "EF");

    B('F').interactable = false;
    world.Key(Key::Enter);
    EXPECT_EQ(pressed, "EF");
}

TEST_F(NavigationTest, TargetsThatCannotTakeTheFocusAreNotMovedTo) {
    B('B').interactable = false;
    B('D').GameObject().SetActive(false);
    B('A').Select();
    world.Key(Key::Right);
    EXPECT_EQ(Focused(), "A");
    world.Key(Key::Down);
    EXPECT_EQ(Focused(), "A");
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

    Engine::Destroy(B('B').GameObject());
    world.runtime.RunFrame();
    world.events.firstSelected = &B('F').GameObject();
    world.Key(Key::Up);
    EXPECT_EQ(Focused(), "F");
}

TEST_F(NavigationTest, PressingAButtonFocusesIt) {
    world.Click({300, 270}); // E
    EXPECT_EQ(Focused(), "E");
    EXPECT_EQ(pressed, "E");
    world.Key(Key::Up);
    EXPECT_EQ(Focused(), "B");
}

TEST_F(NavigationTest, AutomaticNavigationPicksTheNearestButtonThatWay) {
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
