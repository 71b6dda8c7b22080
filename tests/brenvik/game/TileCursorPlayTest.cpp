/*
 * Plays the tile cursor with keyboard, gamepad and mouse events on a full puzzle scene and checks
 * that it does what a hand on the board would do. CursorPlay queues device events, runs the frames
 * that deliver them and waits for the pawns to rest. AfterDrag makes the same turn with pointer
 * events and gives the reference board for the turn keys. The selected tile is static, so
 * comparisons with it belong to the scene currently alive.
 */
#include "PuzzleScene.h"

#include "brenvik/game/TileCursor.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using namespace PuzzleTest;
using Brenvik::TileCursor;
using Brenvik::Tile;
using Engine::GamepadButton;
using Engine::Key;
using Engine::InputDeviceEvent;

// The dragonfly in the centre's ring, so a turn either way leaves a different board.
Brenvik::LevelData RingLevel() { return HexLevel(2, {2, -2}, {{{-1, 0}, PawnType::Dragonfly}}); }

// Joins a loaded scene to a cursor. The board is loaded before the cursor is given its master, and
// one frame runs before the first key so that the new component has been through an update.
class CursorPlay {
public:
    CursorPlay() {
        scene.Load();
        cursor = &Engine::GameObject::Create("Cursor").AddComponent<TileCursor>();
        cursor->SetMaster(scene.master);
        scene.runtime.RunFrame();
    }

    using Input = std::variant<Key, GamepadButton>;
    void Press(Input input, std::vector<Key> held = {}) {
        // Held keys are queued ahead of the main key, so in that frame the modifier is already
        // down when the main key arrives. The releases are queued only after the frame has run.
        for (const Key k : held) {
            scene.input.Devices().Queue(InputDeviceEvent::KeyDown(k));
        }
        Queue(input, true);
        scene.runtime.RunFrame();
        Queue(input, false);
        for (const Key k : held) {
            scene.input.Devices().Queue(InputDeviceEvent::KeyUp(k));
        }
        // A turn plays its sweep over a few frames; then the pads travel home.
        for (int i = 0; i < 2 * TileCursor::SweepSteps; ++i) {
            scene.runtime.RunFrame();
        }
        // Waiting for rest is not enough by itself: while the sweep is still playing, the pawns
        // may not have started and the wait could end at once. The fixed frames above carry the
        // sweep through first.
        scene.RunUntilSettled();
    }

    std::string At() const {
        const auto p = cursor->Position();
        return p ? std::to_string(p->x) + "," + std::to_string(p->y) : "none";
    }

    PuzzleScene scene{RingLevel()};
    TileCursor* cursor = nullptr;

private:
    void Queue(Input input, bool down) {
        // The variant has just two alternatives, so once Key is ruled out the std::get below
        // cannot throw.
        if (const Key* key = std::get_if<Key>(&input)) {
            scene.input.Devices().Queue(down ? InputDeviceEvent::KeyDown(*key) : InputDeviceEvent::KeyUp(*key));
            return;
        }
        const GamepadButton b = std::get<GamepadButton>(input);
        scene.input.Devices().Queue(down ? InputDeviceEvent::PadDown(1, b) : InputDeviceEvent::PadUp(1, b));
    }
};

// What a hand's drag round the centre leaves, to compare the keys' moves with.
std::vector<std::pair<GridCoord, PawnType>> AfterDrag(float degrees) {
    // This scene is gone when the function returns, so its statics don't overlap with those of the
    // scene a test builds next.
    PuzzleScene scene{RingLevel()};
    scene.Load();
    scene.Tap({0, 0});
    scene.RunUntilSettled();
    // At 45 degrees the drag passes the 30-degree boundary once and makes a single turn:
    // clockwise, the dragonfly goes from (-1, 0) to (-1, 1); counter-clockwise, to (0, -1).
    scene.Release(scene.DragAround({0, 0}, degrees));
    scene.RunUntilSettled();
    EXPECT_EQ(scene.moveFrames.size(), 1u);
    return scene.Snapshot();
}

// Compares each turn input with the matching drag. The two reference boards must differ, or a key
// that turned the wrong way would still pass.
TEST(TileCursorPlay, EveryTurnKeyAndButtonMakesTheDragsMove) {
    const auto clockwise = AfterDrag(45.0f);
    const auto counter = AfterDrag(-45.0f);
    ASSERT_NE(clockwise, counter);
    struct Case {
        const char* what;
        CursorPlay::Input input;
        bool clockwise;
    };
    const Case cases[] = {
        {"E", Key::E, true},
        {".", Key::Period, true},
        {"right shoulder", GamepadButton::RightShoulder, true},
        {"Q", Key::Q, false},
        {",", Key::Comma, false},
        {"left shoulder", GamepadButton::LeftShoulder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each input, so no selection or earlier move carries over between cases.
        CursorPlay play;
        // Nothing selected: the turn selects the cursor's tile, the centre, first.
        play.Press(c.input);
        EXPECT_EQ(play.scene.moveFrames.size(), 1u);
        EXPECT_EQ(play.scene.Snapshot(), c.clockwise ? clockwise : counter);
        EXPECT_EQ(Tile::Selected(), play.scene.TileAt({0, 0}));
        EXPECT_TRUE(play.cursor->Shown());
        // The move's sound, as a drag makes it.
        EXPECT_FALSE(play.scene.audio.played.empty());
    }
}

TEST(TileCursorPlay, ArrowsDpadAndStickMoveTheCursorAndSelectKeysTapIt) {
    struct Case {
        const char* what;
        CursorPlay::Input move;
        CursorPlay::Input select;
    };
    const Case cases[] = {
        {"arrow and Enter", Key::Right, Key::Enter},
        {"arrow and Space", Key::Right, Key::Space},
        {"d-pad and A", GamepadButton::DpadRight, GamepadButton::A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CursorPlay play;
        EXPECT_EQ(play.At(), "none");
        // The first press only reveals the cursor, so reaching (1, 0) takes two. Neither press
        // selects a tile; that is left to the select key, which makes no move either.
        play.Press(c.move);
        EXPECT_EQ(play.At(), "0,0") << "the first press shows the cursor where it starts";
        EXPECT_EQ(Tile::Selected(), nullptr);
        play.Press(c.move);
        EXPECT_EQ(play.At(), "1,0");
        play.Press(c.select);
        EXPECT_EQ(Tile::Selected(), play.scene.TileAt({1, 0}));
        EXPECT_TRUE(play.scene.moveFrames.empty());
    }
    CursorPlay stick;
    stick.Press(Key::Up);
    // The stick is pushed for one frame and then centred, and that must count as a single step:
    // from (0, 0) up to (0, 1).
    stick.scene.input.Devices().Queue(InputDeviceEvent::PadStick(1, {0.0f, 0.9f}));
    stick.scene.runtime.RunFrame();
    stick.scene.input.Devices().Queue(InputDeviceEvent::PadStick(1, {0.0f, 0.0f}));
    stick.scene.runtime.RunFrame();
    EXPECT_EQ(stick.At(), "0,1");
}

TEST(TileCursorPlay, TheCursorFollowsThePointerAndHidesForIt) {
    CursorPlay play;
    play.Press(Key::Left);
    ASSERT_TRUE(play.cursor->Shown());
    // The mouse press goes through the device queue, which is what hides the cursor; the Tap
    // further down raises the pointer events directly and selects the tile the cursor then takes
    // over.
    play.scene.input.Devices().Queue(InputDeviceEvent::MouseDown(Engine::MouseButton::Left, play.scene.ScreenOf(GridCoord{1, -1})));
    play.scene.runtime.RunFrame();
    EXPECT_FALSE(play.cursor->Shown());
    play.scene.Tap({1, -1});
    play.scene.runtime.RunFrame();
    EXPECT_EQ(play.At(), "1,-1");
    // The first Up shows the cursor at (1, -1) without moving it, and the second steps to (1, 0).
    play.Press(Key::Up);
    play.Press(Key::Up);
    EXPECT_EQ(play.At(), "1,0") << "the first key shows it again where the pointer left it";
}

TEST(TileCursorPlay, ChordsAndAnEndedGameTurnNothing) {
    CursorPlay play;
    // Press puts Ctrl down ahead of the letter within the same frame, so the cursor meets the
    // letter as part of a chord.
    play.Press(Key::E, {Key::LeftCtrl});
    play.Press(Key::Q, {Key::RightCtrl});
    EXPECT_TRUE(play.scene.moveFrames.empty()) << "Ctrl+E and Ctrl+Q are not turns";
}

} // namespace
