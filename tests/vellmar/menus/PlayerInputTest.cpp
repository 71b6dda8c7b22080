/*
 * Feeds arrows, pointer moves and presses straight into a PlayerInput and checks which events it
 * raises and in what order. The fixture subscribes to eight events and writes a short name into
 * one list, so a whole gesture can be compared as a list of words. It also sets up a camera
 * looking down with a simple pixel scale, so a tile's world position can be turned into a pointer
 * position by hand. The parsing of tile names and the start-up setting are tested without the
 * fixture.
 */
#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "vellmar/menus/PlayerInput.h"
#include "vellmar/menus/SwipeDirection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vellmar::PlayerInput;

class PlayerInputTest : public testing::Test {
protected:
    void SetUp() override {
        auto& camera = Engine::GameObject::Create("Main Camera");
        camera.SetTag(Engine::SceneCamera::MainCameraTag);
        // Straight down on the pond: +z of the world is up the screen.
        camera.Transform().SetPosition({0.0f, 10.0f, 0.0f});
        camera.Transform().SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        auto& view = camera.AddComponent<Engine::SceneCamera>();
        view.Camera().orthographic = true;
        // The size is half the visible height, so 10 units fill 1000 pixels and one unit is 100
        // pixels.
        view.Camera().orthographicSize = 5.0f;
        view.Camera().SetPixelSize(1000, 1000);
        Engine::GameObject& object = Engine::GameObject::Create("Input");
        input = &object.AddComponent<PlayerInput>();
        // Each listener captures the event's address and NameOf turns it into a word when it
        // fires. The subscriptions are kept in the fixture for the whole test.
        for (Engine::Event<>* event : {&input->MoveLeft, &input->MoveRight, &input->MoveUp, &input->MoveDown,
                                       &input->MoveToTile, &input->PointerReleasedEvent, &input->ActionSpace,
                                       &input->ActionLeftShift}) {
            subscriptions.push_back(event->AddListener([this, event] { raised.push_back(NameOf(event)); }));
        }
        // One frame lets the component start before a test changes its fields.
        runtime.RunFrame();
    }
    // The hook is static and one test points it at a local variable, so it must not outlive that
    // test.
    void TearDown() override { PlayerInput::isBlocked = {}; }

    // Events are told apart by address. The last return stands for ActionLeftShift, the one
    // subscribed event not compared above; a newly subscribed event needs its own line, or it
    // would be reported as "shift".
    std::string NameOf(const Engine::Event<>* event) const {
        if (event == &input->MoveLeft) return "left";
        if (event == &input->MoveRight) return "right";
        if (event == &input->MoveUp) return "up";
        if (event == &input->MoveDown) return "down";
        if (event == &input->MoveToTile) return "tile";
        if (event == &input->PointerReleasedEvent) return "released";
        if (event == &input->ActionSpace) return "space";
        return "shift";
    }

    // Press at the centre, move to the offset, release.
    std::vector<std::string> Swipe(Engine::Vector2 offset, bool diagonal) {
        // Clearing first means the result holds this gesture alone. A larger y is further up the
        // screen, so a positive offset.y is an upward swipe.
        raised.clear();
        input->useDiagonalSwipe = diagonal;
        input->OnPointerDown({500.0f, 500.0f});
        input->OnPointerMoved({500.0f + offset.x, 500.0f + offset.y});
        input->OnPointerUp({500.0f + offset.x, 500.0f + offset.y});
        return raised;
    }

    // The order of the children matters: a press raises MoveToTile only if the second child,
    // "Selectable", is active.
    Engine::GameObject& Tile(const std::string& name, Engine::Vector3 at, bool selectable) {
        Engine::GameObject& tile = Engine::GameObject::Create(name);
        tile.SetTag(PlayerInput::tileTag);
        tile.Transform().SetPosition(at);
        Engine::GameObject::Create("Face", &tile.Transform());
        Engine::GameObject::Create("Selectable", &tile.Transform()).SetActive(selectable);
        return tile;
    }

    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    PlayerInput* input = nullptr;
    std::vector<Engine::Subscription> subscriptions;
    std::vector<std::string> raised;
};

using Moves = std::vector<std::string>;

TEST_F(PlayerInputTest, StartsOnTheTouchRaycastTypeAndKeysRaiseNothing) {
    EXPECT_EQ(input->inputType, PlayerInput::InputType::TouchRaycast);
    input->OnArrowLeft();
    input->OnArrowUp();
    input->OnSpace();
    input->OnLeftShift();
    EXPECT_TRUE(raised.empty());
}

// Keyboard maps each arrow to its own direction, while keyboardOnce turns all four a quarter
// clockwise: left gives up, up gives right, right gives down and down gives left.
TEST_F(PlayerInputTest, KeyboardTypesMapArrowsStraightOrTurned) {
    input->inputType = PlayerInput::InputType::Keyboard;
    input->OnArrowLeft();
    input->OnArrowRight();
    input->OnArrowUp();
    input->OnArrowDown();
    input->OnSpace();
    EXPECT_EQ(raised, (Moves{"left", "right", "up", "down", "space"}));
    raised.clear();
    input->inputType = PlayerInput::InputType::keyboardOnce;
    input->OnArrowLeft();
    input->OnArrowRight();
    input->OnArrowUp();
    input->OnArrowDown();
    EXPECT_EQ(raised, (Moves{"up", "down", "right", "left"}));
    raised.clear();
    // The pointer is not read by the keyboard types, not even its release.
    input->OnPointerDown({10.0f, 10.0f});
    input->OnPointerUp({10.0f, 10.0f});
    EXPECT_TRUE(raised.empty());
}

// A straight swipe counts from exactly 10 pixels along one axis; 9 is too short. The release is
// reported in every case, swipe or not.
TEST_F(PlayerInputTest, StraightSwipesNeedTheDistanceOnOneAxis) {
    const struct {
        Engine::Vector2 offset;
        Moves moves;
    } cases[] = {
        {{9.0f, 0.0f}, {"released"}},
        {{10.0f, 0.0f}, {"right", "released"}},
        {{-12.0f, 3.0f}, {"left", "released"}},
        {{0.0f, 11.0f}, {"up", "released"}},
        {{2.0f, -40.0f}, {"down", "released"}},
        {{8.0f, 8.0f}, {"released"}}, // longer than 10, but neither axis is
        {{15.0f, 15.0f}, {"right", "released"}}, // horizontal first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Swipe(c.offset, false), c.moves) << c.offset.x << "," << c.offset.y;
    }
}

// Here the signs of x and y choose the direction and the length decides whether it counts. An
// offset of (8, 8) is about 11.3 long and passes, (6, 6) is about 8.5 and does not. A swipe along
// an axis lies in no quadrant and raises nothing, however long.
TEST_F(PlayerInputTest, DiagonalSwipesReadTheQuadrant) {
    const struct {
        Engine::Vector2 offset;
        Moves moves;
    } cases[] = {
        {{-8.0f, -8.0f}, {"left", "released"}},
        {{8.0f, 8.0f}, {"right", "released"}},
        {{-8.0f, 8.0f}, {"up", "released"}},
        {{8.0f, -8.0f}, {"down", "released"}},
        {{0.0f, 30.0f}, {"released"}},
        {{30.0f, 0.0f}, {"released"}},
        {{6.0f, 6.0f}, {"released"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Swipe(c.offset, true), c.moves) << c.offset.x << "," << c.offset.y;
    }
}

// The first move of 15 pixels uses up the press, so going on to 40 or back to -20 adds nothing. A
// new press measures from its own start, and 15 pixels to the left count again.
TEST_F(PlayerInputTest, OneSwipePerPress) {
    input->useDiagonalSwipe = false;
    input->OnPointerDown({100.0f, 100.0f});
    input->OnPointerMoved({115.0f, 100.0f});
    input->OnPointerMoved({140.0f, 100.0f});
    input->OnPointerMoved({80.0f, 100.0f});
    EXPECT_EQ(raised, (Moves{"right"}));
    input->OnPointerUp({80.0f, 100.0f});
    input->OnPointerDown({100.0f, 100.0f});
    input->OnPointerMoved({85.0f, 100.0f});
    EXPECT_EQ(raised, (Moves{"right", "released", "left"}));
    // Moving without a press does nothing.
    input->OnPointerUp({85.0f, 100.0f});
    input->OnPointerMoved({300.0f, 100.0f});
    EXPECT_EQ(raised.back(), "released");
}

TEST_F(PlayerInputTest, BlockedDisplayIgnoresPressesButNotTheRelease) {
    bool blocked = true;
    PlayerInput::isBlocked = [&blocked] { return blocked; };
    input->useDiagonalSwipe = false;
    // Set to false on purpose, so the last check shows that the release turned it back on even
    // though the press was ignored.
    input->canInteract = false;
    input->OnPointerDown({100.0f, 100.0f});
    EXPECT_FALSE(input->pointerIsDown);
    input->OnPointerMoved({200.0f, 100.0f});
    input->OnPointerUp({200.0f, 100.0f});
    EXPECT_EQ(raised, (Moves{"released"}));
    EXPECT_TRUE(input->canInteract);
}

TEST_F(PlayerInputTest, RayCastFindsTheTileUnderThePointer) {
    Tile("7", {0.0f, 0.0f, 0.0f}, false);
    // At 100 pixels per unit, x = 1.7 lies 170 pixels right of the centre, at 670; the tile at
    // -1.7 lies at 330.
    Tile("12", {1.7f, 0.0f, 0.0f}, true);
    Tile("Reed", {-1.7f, 0.0f, 0.0f}, true);
    // The screen centre sees the world origin; 100 pixels are one world unit.
    input->OnPointerDown({500.0f, 500.0f});
    EXPECT_EQ(input->RaycastTile(), 7);
    EXPECT_TRUE(raised.empty()); // its second child is inactive
    input->OnPointerUp({500.0f, 500.0f});
    // Drops the "released" entry, so the next comparison sees only what the new press raises.
    raised.clear();
    input->OnPointerDown({670.0f, 500.0f});
    EXPECT_EQ(input->RaycastTile(), 12);
    EXPECT_EQ(raised, (Moves{"tile"}));
    raised.clear();
    input->OnPointerUp({670.0f, 500.0f});
    raised.clear();
    input->OnPointerDown({330.0f, 500.0f});
    EXPECT_EQ(input->RaycastTile(), 0); // not a number
    // The event is still raised for a tile whose name is no number, so a listener has to expect
    // tile 0.
    EXPECT_EQ(raised, (Moves{"tile"}));
    raised.clear();
    input->OnPointerUp({330.0f, 500.0f});
    raised.clear();
    // Between the hexagons' points: no tile.
    input->OnPointerDown({585.0f, 590.0f});
    EXPECT_TRUE(raised.empty());
}

// The whole name must be a number that fits; trailing letters or an overflow give 0 and not a
// partial or wrapped value.
TEST(PlayerInputTiles, NumbersAreDecimalNames) {
    EXPECT_EQ(PlayerInput::ParseTileNumber("42"), 42);
    EXPECT_EQ(PlayerInput::ParseTileNumber("-3"), -3);
    EXPECT_EQ(PlayerInput::ParseTileNumber("4a"), 0);
    EXPECT_EQ(PlayerInput::ParseTileNumber(""), 0);
    EXPECT_EQ(PlayerInput::ParseTileNumber("99999999999"), 0);
}

TEST(PlayerInputStart, DiagonalReadingComesFromTheSwipeDirection) {
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    // The flag is set before the first frame, because PlayerInput takes it over when it starts.
    Engine::GameObject::Create("Swipe").AddComponent<Vellmar::SwipeDirection>().diagonalSwipe = false;
    auto& input = Engine::GameObject::Create("Input").AddComponent<PlayerInput>();
    runtime.RunFrame();
    EXPECT_FALSE(input.useDiagonalSwipe);
}

} // namespace
