/*
 * Plays real moves on a puzzle and checks what the display says of them: the count of moves made
 * out of those allowed, and whether Undo and Redo can be pressed. The fixture wires two buttons
 * and one text into a GameUI before it loads the puzzle; the tests then go back and forth through
 * the GameUI's own Undo, Redo and RestartLevel. Single moves are animated, so the tests let the
 * board settle before reading on, while a restart, and stepping back or forth across it, is read
 * at once.
 */
#include "brenvik/game/PuzzleScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vellmar/hud/GameUI.h"

#include <gtest/gtest.h>

#include <string>

namespace HudTest {
namespace {

using Brenvik::GridCoord;
using Brenvik::PawnType;

// The display beside a real puzzle: its Undo button and moves in play follow what the puzzle
// makes, takes back and replays.
class UndoDisplay : public testing::Test {
protected:
    UndoDisplay() {
        Engine::GameObject& hud = Engine::GameObject::Create("Hud");
        ui = &hud.AddComponent<Vellmar::GameUI>();
        auto& undo = Engine::UI::RectTransform::Create("Undo", &hud.Transform()).GameObject();
        ui->buttonUndo = &undo.AddComponent<Engine::UI::Button>();
        auto& redo = Engine::UI::RectTransform::Create("Redo", &hud.Transform()).GameObject();
        ui->buttonRedo = &redo.AddComponent<Engine::UI::Button>();
        auto& moves = Engine::UI::RectTransform::Create("MovesInPlay", &hud.Transform()).GameObject();
        ui->txtMovesInPlay = &moves.AddComponent<Engine::UI::Text>();
        scene.Load();
        scene.runtime.RunFor(1.5);
    }

    // The same gesture makes a new move each time, so two calls in a row take the count from "0 /
    // 4" to "2 / 4".
    void Move() {
        scene.Tap({0, 0});
        scene.DragAround({0, 0}, 40.0f);
        scene.RunUntilSettled();
    }

    std::string Shown() const { return ui->txtMovesInPlay->text; }
    bool UndoUsable() const { return ui->buttonUndo->interactable; }
    bool RedoUsable() const { return ui->buttonRedo->interactable; }

    // The dragonfly at (-2, 0) is no neighbour of (0, 0), so turns around that tile never carry it
    // along and the tests can repeat them. MaxMoves is the number after the slash.
    static Brenvik::LevelData Level() {
        Brenvik::LevelData level = PuzzleTest::HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}});
        level.MaxMoves = 4;
        return level;
    }

    PuzzleTest::PuzzleScene scene{Level()};
    Vellmar::GameUI* ui = nullptr;
};

TEST_F(UndoDisplay, GreyedAtTheStartThenCountsMovesUndoneAndReplayed) {
    EXPECT_EQ(Shown(), "0 / 4");
    EXPECT_FALSE(UndoUsable());
    Move();
    Move();
    EXPECT_EQ(Shown(), "2 / 4");
    EXPECT_TRUE(UndoUsable());
    ui->Undo();
    scene.RunUntilSettled();
    EXPECT_EQ(Shown(), "1 / 4");
    EXPECT_TRUE(UndoUsable()) << "one move is still there to take back";
    ui->Undo();
    scene.RunUntilSettled();
    EXPECT_EQ(Shown(), "0 / 4");
    EXPECT_FALSE(UndoUsable());
    // Compares the puzzle itself with its start, so that a display which merely counts down would
    // not pass.
    EXPECT_EQ(scene.master->Session().GetPuzzle().State(), scene.master->Session().GetPuzzle().Start());
    EXPECT_TRUE(RedoUsable());
    ui->Redo();
    scene.RunUntilSettled();
    EXPECT_EQ(Shown(), "1 / 4");
    EXPECT_TRUE(UndoUsable());
    EXPECT_TRUE(RedoUsable()) << "the second move is still there to replay";
    Move();
    EXPECT_FALSE(RedoUsable()) << "a new move forgets what could be replayed";
}

TEST_F(UndoDisplay, RestartShowsNoMovesAndUndoBringsTheCountBack) {
    EXPECT_FALSE(RedoUsable());
    Move();
    Move();
    ui->canUseButtons = true;
    ui->RestartLevel();
    EXPECT_FALSE(ui->isInTransition) << "in place, no scene load";
    EXPECT_EQ(Shown(), "0 / 4");
    EXPECT_TRUE(UndoUsable()) << "the restart itself can be taken back";
    EXPECT_EQ(scene.master->Session().GetPuzzle().State(), scene.master->Session().GetPuzzle().Start());
    // The restart is a single step in the history: undoing it goes from 0 straight back to 2, not
    // to 1, and redoing it returns to 0 in one go, with nothing left to replay.
    ui->Undo();
    EXPECT_EQ(Shown(), "2 / 4");
    EXPECT_TRUE(RedoUsable());
    ui->Redo();
    EXPECT_EQ(Shown(), "0 / 4");
    EXPECT_FALSE(RedoUsable());
}

} // namespace
} // namespace HudTest
