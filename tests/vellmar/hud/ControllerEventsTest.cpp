#include "brenvik/game/PuzzleScene.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/platform/Files.h"
#include "engine/platform/TempFolder.h"
#include "vellmar/hud/GameUI.h"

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

} // namespace
} // namespace HudTest
