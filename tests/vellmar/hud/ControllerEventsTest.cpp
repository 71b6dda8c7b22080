#include "brenvik/game/PuzzleScene.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/platform/Files.h"
#include "engine/platform/TempFolder.h"
#include "vellmar/hud/GameUI.h"
#include "vellmar/state/SaveFile.h"

#include <gtest/gtest.h>

namespace HudTest {
namespace {

using Brenvik::GridCoord;
using Brenvik::PawnType;

// The dragonfly one turn round the centre away from the finish, on the puzzle's own scene,
// with the display listening to the controller as it does in the game.
TEST(DisplayAndController, AWinningMoveIsCountedStoppedShownAndSaved) {
    TestSupport::TempFolder folder;
    TestSupport::LogCapture log;
    Engine::Files::SetDataFolder(folder.Path());
    PuzzleTest::PuzzleScene scene{PuzzleTest::HexLevel(2, {1, -1}, {{{1, 0}, PawnType::Dragonfly}}), 0};
    Vellmar::GameManager::LoadGame();
    Vellmar::GameManager::SetCurrentSaveSlot(0);

    Engine::GameObject& hud = Engine::GameObject::Create("Hud");
    auto& ui = hud.AddComponent<Vellmar::GameUI>();
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddTrigger("show").AddState("Idle", std::make_shared<Engine::AnimationClip>("Idle", true));
    ui.winPopup = &Engine::GameObject::Create("WinPopup", &hud.Transform()).AddComponent<Engine::Animator>(controller);
    ui.buttonPause = &Engine::GameObject::Create("HandleSettingsPopupShow", &hud.Transform());
    scene.Load();

    // Until the display accepts interaction the board takes no move.
    scene.runtime.RunFrames(2);
    scene.Tap({0, 0});
    scene.DragAround({0, 0}, 40.0f);
    EXPECT_EQ(ui.amountOfMoves, 0);
    scene.Release(scene.OnCircle({0, 0}, 40.0f));
    scene.runtime.RunFor(1.0);
    ASSERT_TRUE(ui.canInteract);

    scene.Tap({0, 0});
    scene.DragAround({0, 0}, 40.0f);
    EXPECT_EQ(ui.amountOfMoves, 1);
    EXPECT_FALSE(ui.buttonPause->ActiveSelf());
    const int seconds = ui.secondsPlayed;
    scene.runtime.RunFor(2.1);
    EXPECT_EQ(ui.secondsPlayed, seconds) << "the timer stops with the game";
    EXPECT_TRUE(ui.winPopup->GetTrigger("show"));
    EXPECT_EQ(Vellmar::GameManager::GetStars(0), 3);
    EXPECT_EQ(Vellmar::GameManager::GetMovesMade(0), 1);
    EXPECT_EQ(Vellmar::GameManager::GetStars(1), 0);
    EXPECT_EQ(Vellmar::GameManager::GetLevelsPlayed(0), 1);
    Engine::Files::SetDataFolder("");
}

// Quit (a signal, the window closed) or leave in the two seconds between the winning move and
// its pop-up: the win is stored as the display goes, once, and not lost.
TEST(DisplayAndController, AWinIsStoredEvenWhenTheDisplayGoesBeforeItsPopup) {
    for (const bool popupShown : {false, true}) {
        SCOPED_TRACE(popupShown ? "after the pop-up" : "before the pop-up");
        TestSupport::TempFolder folder;
        TestSupport::LogCapture log;
        Engine::Files::SetDataFolder(folder.Path());
        Vellmar::GameManager::Reset();
        PuzzleTest::PuzzleScene scene{PuzzleTest::HexLevel(2, {1, -1}, {{{1, 0}, PawnType::Dragonfly}}), 0};
        Vellmar::GameManager::LoadGame();
        Vellmar::GameManager::SetCurrentSaveSlot(0);
        Engine::GameObject& hud = Engine::GameObject::Create("Hud");
        auto& ui = hud.AddComponent<Vellmar::GameUI>();
        scene.Load();
        // As above: a turn tried before the display takes input, then a second of waiting.
        scene.runtime.RunFrames(2);
        scene.Tap({0, 0});
        scene.DragAround({0, 0}, 40.0f);
        scene.Release(scene.OnCircle({0, 0}, 40.0f));
        scene.runtime.RunFor(1.0);
        ASSERT_TRUE(ui.canInteract);
        scene.Tap({0, 0});
        scene.DragAround({0, 0}, 40.0f);
        ASSERT_EQ(ui.amountOfMoves, 1);
        scene.runtime.RunFor(popupShown ? 2.5 : 0.5);
        ASSERT_EQ(Vellmar::GameManager::GetLevelsPlayed(0), popupShown ? 1 : 0);

        Engine::Destroy(hud);
        scene.runtime.RunFrame();

        const Engine::Files::ReadResult saved = Engine::Files::Read(folder.File("Brenvik.gz"));
        ASSERT_TRUE(saved.ok);
        const Vellmar::SaveFile::Decoded stored = Vellmar::SaveFile::Decode(saved.bytes, Vellmar::Language::English);
        ASSERT_EQ(stored.status, Vellmar::SaveFile::Status::Ok);
        EXPECT_EQ(stored.record.slots[0].starsCollected[0], 3);
        EXPECT_EQ(stored.record.slots[0].movesMade[0], 1);
        EXPECT_EQ(stored.record.slots[0].starsCollected[1], 0) << "the next level is open";
        EXPECT_EQ(stored.record.slots[0].levelsPlayed, 1) << "counted once";
        Engine::Files::SetDataFolder("");
    }
}

} // namespace
} // namespace HudTest
