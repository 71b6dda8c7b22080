#include "vellmar/hud/GameUI.h"

#include "brenvik/game/BrenvikMaster.h"
#include "engine/routines/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/audio/GameAudio.h"
#include "vellmar/flow/LoadingScreen.h"
#include "vellmar/flow/TransitionGame.h"
#include "vellmar/hud/ShuffleBoard.h"
#include "vellmar/state/GameManager.h"

namespace Vellmar {

void GameUI::Awake() {
    UIBase::Awake();
    current = this;
}

void GameUI::OnDestroy() {
    UIBase::OnDestroy();
    if (current.Get() == this) {
        current.Reset();
    }
}

void GameUI::Start() {
    ListenToController();
    StartRoutine(EnableButtons());
    StartRoutine(InitializeAfterFirstFrame());
}

void GameUI::ListenToController() {
    Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    if (master == nullptr) {
        return;
    }
    master->Move.AddListener(*this, [this] { Move(); });
    master->RemoveGameButtons.AddListener(*this, [this](bool won) { RemoveGameButtons(won); });
    master->ShowWinPopup.AddListener(*this, [this] { ShowWinPopup(); });
    master->ShowLostPopup.AddListener(*this, [this] { ShowLosePopup(); });
}

Engine::Routine GameUI::EnableButtons() {
    co_await GameManager::waitFor1s;
    canUseButtons = true;
}

Engine::Routine GameUI::InitializeAfterFirstFrame() {
    co_await Engine::WaitForEndOfFrame();
    Initialize();
    if (GameAudio::current) {
        GameAudio::current->HandleBackgroundSound();
    }
}

void GameUI::PlayButtonSound() {
    if (AudioManager::current) {
        AudioManager::current->PlayButtonSound();
    }
}

void GameUI::Focus(const Engine::Handle<Engine::UI::Button>& button) {
    if (button && Engine::UI::EventSystem::Current() != nullptr) {
        Engine::UI::EventSystem::Current()->SetSelectedGameObject(&button->GameObject());
    }
}

void GameUI::Move() { OnMove(); }

void GameUI::Undo() {
    if (!buttonUndo || !buttonUndo->interactable) {
        return;
    }
    PlayButtonSound();
    if (GameAudio::current) {
        GameAudio::current->PlayUndoSound();
    }
    OnUndo();
}

void GameUI::DisableUndoButton() { SetUndoUsable(false); }

void GameUI::HandleSettingsPopup(bool _show) {
    // Closing what is not open would hand interaction back to a game that has ended.
    if (_show != canInteract || (!_show && !isShowingSettingsPopup)) {
        return;
    }
    OnHandleSettingsPopup(_show);
    PlayButtonSound();
}

void GameUI::HandleSound() {
    OnHandleSound();
    PlayButtonSound();
}

void GameUI::HandleMusic() {
    OnHandleMusic();
    PlayButtonSound();
}

void GameUI::ShowWinPopup() {
    const bool lastLevel = GameManager::level + 1 == GameManager::totalLevels;
    SetShown(endOfGameButtons, lastLevel);
    SetShown(buttons, !lastLevel);
    if (!lastLevel) {
        Focus(nextLevelButton);
    }
    const bool wasInteractive = canInteract || isShowingSettingsPopup;
    OnShowWinPopup();
    awaitsNextLevel = wasInteractive && !lastLevel;
}

void GameUI::ShowLosePopup() {
    OnShowLosePopup();
    Focus(failRetryButton);
}

void GameUI::RemoveGameButtons(bool _playerHasWon) {
    StopTimer();
    if (_playerHasWon) {
        MarkResultPending();
    }
    if (buttonUndo) {
        buttonUndo->GameObject().SetActive(false);
    }
    SetShown(buttonPause, false);
    SetShown(buttonRestart, false);
    if (!GameAudio::current) {
        return;
    }
    if (_playerHasWon) {
        GameAudio::current->PlayVictorySound();
    } else {
        GameAudio::current->PlayLoseSound();
    }
}

void GameUI::LoadScene(const std::string& _scene) {
    if (GameAudio::current) {
        GameAudio::current->HandleBackgroundSound();
    }
    if (LoadingScreen::current) {
        LoadingScreen::current->Show(0, _scene);
    }
}

void GameUI::GoToMenu() {
    if (isInTransition) {
        return;
    }
    isInTransition = true;
    LoadScene(menuScene);
    PlayButtonSound();
}

void GameUI::RestartLevel() {
    if (isInTransition || !canUseButtons) {
        return;
    }
    isInTransition = true;
    LoadScene(GameManager::gameId);
    PlayButtonSound();
}

void GameUI::NextLevel() {
    if (isInTransition || !awaitsNextLevel) {
        return;
    }
    awaitsNextLevel = false;
    if (GameManager::GetConvertedLevelNumber() % (GameManager::totalLevels / GameManager::totalDiff) != 0) {
        ++GameManager::level;
        if (ShuffleBoard::current) {
            StartRoutine(ShuffleBoard::current->Shuffle());
        }
        StartRoutine(HideWin());
    } else {
        isInTransition = true;
        ++GameManager::level;
        GameManager::difficulty = GameManager::GetDifficultyFromLevel();
        if (TransitionGame::current) {
            TransitionGame::current->FadeIn(0, false, true);
        }
        if (GameAudio::current) {
            GameAudio::current->HandleBackgroundSound();
        }
    }
    PlayButtonSound();
}

Engine::Routine GameUI::HideWin() {
    if (winPopup) {
        winPopup->SetTrigger("hide");
    }
    co_await GameManager::waitFor500Ms;
    if (confetti) {
        confetti->Stop();
    }
    SetShown(buttonPause, true);
    SetShown(buttonRestart, true);
    if (buttonUndo) {
        buttonUndo->GameObject().SetActive(true);
        SetUndoUsable(false);
    }
    if (txtLevel) {
        txtLevel->text = std::to_string(GameManager::GetConvertedLevelNumber());
    }
}

void GameUI::ResetValues() { OnResetValues(); }

void GameUI::Restart() { OnRestart(); }

void GameUI::UndefinedInputType() { OnUndefinedInputType(); }

} // namespace Vellmar
