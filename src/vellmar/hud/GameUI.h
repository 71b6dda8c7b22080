#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/routines/Task.h"
#include "engine/ui/Button.h"
#include "vellmar/hud/UIBase.h"

#include <string>
#include <vector>

namespace Vellmar {

// The display of the puzzle scene with its buttons: undo, redo, settings, sound, music, restart
// (in place, a step undo takes back), menu and next level, the end-of-game button sets, and the
// puzzle controller's reports of moves and of the end of a game. The buttons' objects are named
// after these operations.
class GameUI : public UIBase {
public:
    static inline Engine::Handle<GameUI> current;

    static constexpr const char* menuScene = "TitleScreen";

    Engine::Handle<Engine::GameObject> buttons;
    Engine::Handle<Engine::GameObject> endOfGameButtons;
    Engine::Handle<Engine::UI::Button> nextLevelButton;
    Engine::Handle<Engine::UI::Button> failRetryButton;
    Engine::Handle<Engine::GameObject> hintButton;
    // Beside undo; greyed while nothing is left to redo.
    Engine::Handle<Engine::UI::Button> buttonRedo;
    bool canUseButtons = false;

    void Move();
    void Undo();
    void UndoDefeat();
    void Redo();
    void Hint();
    void DisableUndoButton();
    void HandleSettingsPopup(bool _show);
    void HandleSound();
    void HandleMusic();
    void ShowWinPopup();
    void ShowLosePopup();
    void RemoveGameButtons(bool _playerHasWon);
    void GoToMenu();
    void RestartLevel();
    void NextLevel();
    void ResetValues();
    void Restart();
    void UndefinedInputType();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine EnableButtons();
    Engine::Routine InitializeAfterFirstFrame();
    Engine::Routine HideWin();
    void LoadScene(const std::string& _scene);
    void ListenToController();
    void Undone();
    void Restarted();
    // The move count and the undo and redo buttons as the puzzle's history stands.
    void FollowHistory();
    // The lose pop-up goes and play goes on (its undo, its restart).
    void ResumeAfterDefeat();
    void BoardBuilt();
    void ShowHintState();
    void HandleKeys();
    // The top bar's buttons take taps exactly when they look it: greyed while the display
    // takes no actions (its first second, a shuffle, a pop-up, a scene change).
    void ShowReadiness();
    static void PlayButtonSound();
    static void Focus(const Engine::Handle<Engine::UI::Button>& button);
    static void GiveKeysToBoard();

    // The win pop-up is up and no next level was asked for yet: the next-level button acts
    // once per win, so a double press cannot skip a level.
    bool awaitsNextLevel = false;
    // The win pop-up is up: its menu button leads back to the level select.
    bool winShown = false;
    std::vector<Engine::Subscription> keySubscriptions;
};

} // namespace Vellmar
