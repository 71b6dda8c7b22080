/*
 * Gives tests a display built by hand and the means to open it. OpenPuzzle boots to the title,
 * registers a builder under the puzzle scene's id, sets save slot, level and difficulty, and loads
 * that scene; BuildHud then creates the objects and wires them into a GameUI. Hud and Since
 * afterwards reach the running display and the time since it opened. The builder must be
 * registered before the load, and the level is set before the difficulty is worked out.
 */
#pragma once

// The puzzle scene's display on top of the scene flow: booted to the title, then into a
// puzzle scene that holds the display and its elements (texts, pop-up animators with their
// triggers, the undo, pause and restart buttons, the star markers) but no board, so a test
// reports moves, wins and defeats itself.

#include "vellmar/flow/FlowFixture.h"
#include "vellmar/hud/GameUI.h"
#include "brenvik/game/ShuffleBoard.h"

namespace HudTest {

class HudTest : public FlowSupport::FlowTest {
protected:
    void OpenPuzzle(int level) {
        BootToTitle();
        // The builder captures the fixture and runs when the scene is loaded, not here; it counts
        // each build so that a test can tell a fresh load from a display that stayed.
        runtime->Scenes().Register(Vellmar::GameManager::gameId, [this] {
            ++builds[Vellmar::GameManager::gameId];
            BuildHud();
        });
        Vellmar::GameManager::SetCurrentSaveSlot(0);
        Vellmar::GameManager::level = level;
        Vellmar::GameManager::difficulty = Vellmar::GameManager::GetDifficultyFromLevel();
        Vellmar::SceneLoader::current->LoadScene(Vellmar::GameManager::gameId);
        runtime->RunFrame();
        // A failed ASSERT leaves only this helper, not the calling test, and startedAt then keeps
        // its former value.
        ASSERT_EQ(ActiveScene(), Vellmar::GameManager::gameId);
        startedAt = Engine::Time::Now();
    }

    static Engine::UI::Text& TextObject(const std::string& name, Engine::GameObject& parent) {
        return Engine::UI::RectTransform::Create(name, &parent.Transform()).GameObject().AddComponent<Engine::UI::Text>();
    }
    static Engine::Animator& Popup(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject& object = Engine::UI::RectTransform::Create(name, &parent.Transform()).GameObject();
        // The pop-ups and the stars share one set of triggers, so any of these animators accepts
        // any of the seven names.
        return object.AddComponent<Engine::Animator>(
            FlowSupport::TriggerController({"in", "out", "show", "hide", "star1", "star2", "star3"}));
    }
    static Engine::GameObject& Child(const std::string& name, Engine::GameObject& parent) {
        return Engine::UI::RectTransform::Create(name, &parent.Transform()).GameObject();
    }

    void BuildHud() {
        Engine::UI::Canvas& canvas = Engine::UI::Canvas::Create("Hud");
        Engine::GameObject& root = canvas.GameObject();
        auto& ui = root.AddComponent<Vellmar::GameUI>();
        ui.txtDifficulty = &TextObject("Difficulty", root);
        ui.txtLevel = &TextObject("Level", root);
        ui.txtTimePopup = &TextObject("TimePopup", root);
        ui.txtMovesPopup = &TextObject("MovesPopup", root);
        ui.txtCompleted = &TextObject("Completed", root);
        ui.congratzTitle = &TextObject("WinTitle", root);
        ui.failTitle = &TextObject("LoseTitle", root);
        ui.winPopup = &Popup("WinPopup", root);
        ui.losePopup = &Popup("LosePopup", root);
        ui.stars = &Popup("Stars", root);
        ui.settingsPopup = &Popup("SettingsPopup", root);
        ui.icnSoundOnMobile = &Child("SoundOn", root);
        ui.icnSoundOffMobile = &Child("SoundOff", root);
        ui.icnMusicOnMobile = &Child("MusicOn", root);
        ui.icnMusicOffMobile = &Child("MusicOff", root);
        ui.buttonPause = &Child("HandleSettingsPopupShow", root);
        ui.buttonRestart = &Child("RestartLevel", root);
        auto& undo = Child("Undo", root).AddComponent<Engine::UI::Button>();
        // Starts greyed, so a test that later finds it usable knows that something switched it on.
        undo.interactable = false;
        ui.buttonUndo = &undo;
        ui.buttons = &Child("WinButtons", root);
        ui.endOfGameButtons = &Child("EndOfGameButtons", root);
        for (int i = 0; i < 3; ++i) {
            ui.starsWonPreviously.emplace_back(&Child("StarBefore" + std::to_string(i), root));
        }
        root.AddComponent<Brenvik::ShuffleBoard>();
    }

    // Dereferences the current display without a check, so call it only once a puzzle scene is
    // open.
    static Vellmar::GameUI& Hud() { return *Vellmar::GameUI::current; }
    // Engine time, counted from the end of the scene's first frame, so that frame is not included.
    double Since() const { return Engine::Time::Now() - startedAt; }

    double startedAt = 0.0;
};

} // namespace HudTest
