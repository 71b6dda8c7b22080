/*
 * Connects the in-game buttons, keys and pop-ups to the board's controller. Requests such as Undo
 * or Hint go to BrenvikMaster, and the display follows from the events it raises, mostly through
 * FollowHistory, which reads the counts back from it. When a level ends, RemoveGameButtons clears
 * the controls and a win or lose pop-up takes over; NextLevel, RestartLevel, UndoDefeat or
 * GoToMenu lead on from there. The flags canInteract, isInTransition, canUseButtons and
 * awaitsNextLevel decide which of these requests are taken.
 */
#include "vellmar/hud/GameUI.h"

#include "brenvik/game/BrenvikMaster.h"
#include "engine/routines/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/audio/GameAudio.h"
#include "vellmar/flow/LoadingScreen.h"
#include "vellmar/flow/TransitionGame.h"
#include "vellmar/state/ComfortSettings.h"
#include "brenvik/game/ShuffleBoard.h"
#include "vellmar/input/GlobalInputManager.h"
#include "vellmar/state/GameManager.h"

namespace Vellmar {

void GameUI::Awake() {
    UIBase::Awake();
    current = this;
}

void GameUI::OnDestroy() {
    // The key listeners capture this and are registered without an owner, unlike the controller's,
    // so their subscriptions are dropped before the object goes.
    keySubscriptions.clear();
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

// After the frame's routines, so the look drawn is what the next tap meets.
void GameUI::LateUpdate() { ShowReadiness(); }

// Repeats the guards of the button methods as a look: restart also needs canUseButtons, just as
// RestartLevel does. It works through a CanvasGroup, added on first use, and so leaves alone the
// button's own interactable flag, which FollowHistory sets for redo.
void GameUI::ShowReadiness() {
    const bool ready = canInteract && !isInTransition;
    const auto show = [](Engine::GameObject* object, bool takes) {
        if (object == nullptr) {
            return;
        }
        auto* group = object->GetComponent<Engine::UI::CanvasGroup>();
        if (group == nullptr) {
            group = &object->AddComponent<Engine::UI::CanvasGroup>();
        }
        group->interactable = takes;
    };
    show(buttonPause.Get(), ready);
    show(buttonRestart.Get(), ready && canUseButtons);
    show(hintButton.Get(), ready);
    show(buttonUndo ? &buttonUndo->GameObject() : nullptr, ready);
    show(buttonRedo ? &buttonRedo->GameObject() : nullptr, ready);
}

// Without a controller nothing is subscribed, the undo and redo keys included.
void GameUI::ListenToController() {
    Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    if (master == nullptr) {
        return;
    }
    master->Move.AddListener(*this, [this] { Move(); });
    master->RemoveGameButtons.AddListener(*this, [this](bool won) { RemoveGameButtons(won); });
    master->ShowWinPopup.AddListener(*this, [this] { ShowWinPopup(); });
    master->ShowLostPopup.AddListener(*this, [this] { ShowLosePopup(); });
    master->Undone.AddListener(*this, [this] { Undone(); });
    master->Restarted.AddListener(*this, [this] { Restarted(); });
    master->HintChanged.AddListener(*this, [this] { ShowHintState(); });
    master->BoardBuilt.AddListener(*this, [this] { BoardBuilt(); });
    // Events raised before this point were not heard, so the present state is read once by hand.
    fewestMoves = master->FewestMoves();
    ShowMovesInPlay();
    SetUndoUsable(master->CanUndo());
    FollowHistory();
    HandleKeys();
}

// A new board brings a new fewest count and history. HandleKeys is not repeated here: it appends
// subscriptions, and a second pair would undo twice for one key press.
void GameUI::BoardBuilt() {
    const Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    fewestMoves = master != nullptr ? master->FewestMoves() : 0;
    SetUndoUsable(master != nullptr && master->CanUndo());
    ShowMovesInPlay();
    FollowHistory();
    GiveKeysToBoard();
}

void GameUI::HandleKeys() {
    GlobalInputManager* input = GlobalInputManager::Current();
    if (input == nullptr) {
        return;
    }
    keySubscriptions.push_back(input->UndoEvent.AddListener([this] { Undo(); }));
    keySubscriptions.push_back(input->RedoEvent.AddListener([this] { Redo(); }));
}

Engine::Routine GameUI::EnableButtons() {
    co_await GameManager::waitFor1s;
    // Until this is set, RestartLevel ignores its button and ShowReadiness shows it as not ready.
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

// The board takes input again: the keys and the pad go back to its cursor, whichever pop-up
// held them and however the player left it.
void GameUI::GiveKeysToBoard() {
    if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) {
        events->SetSelectedGameObject(nullptr);
    }
}

void GameUI::Move() {
    OnMove();
    FollowHistory();
}

// The move count is taken from the controller, not counted here, so a move, an undo, a restart and
// a new board all share this one path: after an undo from 7 moves it simply reads 6. Without a
// controller redo is switched off and the rest stays as it was.
void GameUI::FollowHistory() {
    const Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    if (buttonRedo) {
        buttonRedo->interactable = master != nullptr && master->CanRedo();
    }
    if (master == nullptr) {
        return;
    }
    amountOfMoves = master->MovesMade();
    SetUndoUsable(master->CanUndo());
    ShowMovesInPlay();
}

// After a defeat the same request takes back the fatal move instead. The sound plays only if the
// controller accepted the undo; the display is left to Undone.
void GameUI::Undo() {
    Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    if (master != nullptr && master->CanUndoDefeat()) {
        UndoDefeat();
        return;
    }
    if (master == nullptr || !master->Undo()) {
        return;
    }
    PlayButtonSound();
}

// The lose pop-up's undo: the fatal move goes back and the game goes on, the clock with it.
void GameUI::UndoDefeat() {
    Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    // The transition is tested first, so that a press while the scene is being left does not
    // change the board.
    if (isInTransition || master == nullptr || !master->UndoDefeat()) {
        return;
    }
    PlayButtonSound();
    ResumeAfterDefeat();
}

// The reverse of RemoveGameButtons for a lost game, shared by UndoDefeat and by a restart out of a
// defeat. Setting canInteract also lets ShowReadiness light the buttons again.
void GameUI::ResumeAfterDefeat() {
    if (losePopup) {
        losePopup->SetTrigger("hide");
    }
    if (buttonUndo) {
        buttonUndo->GameObject().SetActive(true);
    }
    if (buttonRedo) {
        buttonRedo->GameObject().SetActive(true);
    }
    SetShown(buttonPause, true);
    SetShown(buttonRestart, true);
    SetShown(hintButton, true);
    canInteract = true;
    StartTimer();
    GiveKeysToBoard();
}

// Whoever asked for it (the button, a key, a game controller), the display follows here.
void GameUI::Undone() {
    if (GameAudio::current) {
        GameAudio::current->PlayUndoSound();
    }
    const Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    OnUndo(master != nullptr && master->CanUndo());
    FollowHistory();
}

void GameUI::Restarted() {
    if (GameAudio::current) {
        GameAudio::current->PlayUndoSound();
    }
    FollowHistory();
}

void GameUI::Redo() {
    if (Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance()) {
        master->Redo();
    }
}

void GameUI::Hint() {
    Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    if (master != nullptr && master->ShowHint()) {
        PlayButtonSound();
    }
}

void GameUI::ShowHintState() {
    const Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    // Only NoWayForward shows the message; any other state, or no controller, hides it.
    const bool noWay = master != nullptr && master->CurrentHintState() == Brenvik::BrenvikMaster::HintState::NoWayForward;
    SetShown(hintMessage, noWay);
}

void GameUI::DisableUndoButton() { SetUndoUsable(false); }

// Opening passes only while canInteract is true and closing only while it is false, so a request
// to open while interaction is off ends without a sound.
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
    // After a code's level or the day's pond there is no next one; endless ponds go on.
    const PlayedPond* pond = GameManager::pondInPlay ? &*GameManager::pondInPlay : nullptr;
    // The level counts from 0 here: with 60 levels in all, level 59 is the last, as 59 + 1 == 60.
    const bool lastLevel = pond ? pond->kind != PlayedPond::Kind::Endless : GameManager::level + 1 == GameManager::totalLevels;
    SetShown(endOfGameButtons, lastLevel);
    SetShown(buttons, !lastLevel);
    if (!lastLevel) {
        Focus(nextLevelButton);
    }
    // Read before OnShowWinPopup, so that whatever that call does to the flags cannot change the
    // answer.
    const bool wasInteractive = canInteract || isShowingSettingsPopup;
    OnShowWinPopup();
    // A permit for a single NextLevel, which uses it up. It is withheld after the last level, so
    // the level cannot be moved past the end.
    awaitsNextLevel = wasInteractive && !lastLevel;
    winShown = wasInteractive;
}

void GameUI::ShowLosePopup() {
    OnShowLosePopup();
    Focus(failRetryButton);
}

// Serves both outcomes. The buttons hidden here come back through ResumeAfterDefeat after a loss
// and through HideWin after a win.
void GameUI::RemoveGameButtons(bool _playerHasWon) {
    StopTimer();
    if (_playerHasWon) {
        MarkResultPending();
    }
    if (buttonUndo) {
        buttonUndo->GameObject().SetActive(false);
    }
    if (buttonRedo) {
        buttonRedo->GameObject().SetActive(false);
    }
    SetShown(hintButton, false);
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
    // From a won level the player goes on choosing levels, on the difficulty just played; from
    // the day's pond or a code's level, back to the title's menu.
    const bool ownPond = GameManager::pondInPlay && GameManager::pondInPlay->kind != PlayedPond::Kind::Endless;
    // A won endless pond counts as a level here and also leads back to the level choice.
    if (winShown && !ownPond) {
        GameManager::returnToLevelSelect = true;
    }
    LoadScene(menuScene);
    PlayButtonSound();
}

void GameUI::RestartLevel() {
    if (isInTransition || !canUseButtons) {
        return;
    }
    // With a board the level starts again in place, as a step undo takes back; a scene
    // without one is loaded again.
    if (Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance()) {
        // Asked before Restart, which changes the very state the question is about. If Restart
        // refuses, nothing happens, and the scene is not loaded again either.
        const bool fromDefeat = master->CanUndoDefeat();
        if (master->Restart()) {
            PlayButtonSound();
            if (fromDefeat) {
                ResumeAfterDefeat();
            }
        }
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
    // Cleared at once, so that a double press moves on by one level, not two.
    awaitsNextLevel = false;
    winShown = false;
    const bool nextPond = GameManager::pondInPlay.has_value();
    if (nextPond) {
        // The next endless pond keeps the difficulty and takes the following number: 7 becomes 8.
        GameManager::pondInPlay = PlayedPond::Endless(GameManager::pondInPlay->difficulty, GameManager::pondInPlay->number + 1);
    }
    // Decides between going on in place and showing a story, before the level is moved on. With 60
    // levels in 5 difficulties a block is 12 long: a converted number of 11 stays in the scene,
    // while 12 or 24 leaves no remainder and brings the next story. Ponds always go on in place
    // and leave the level number alone.
    if (nextPond || GameManager::GetConvertedLevelNumber() % (GameManager::totalLevels / GameManager::totalDiff) != 0) {
        GameManager::level += nextPond ? 0 : 1;
        GiveKeysToBoard();
        if (Brenvik::ShuffleBoard::current) {
            StartRoutine(Brenvik::ShuffleBoard::current->Shuffle(ComfortSettings::Current().reducedMotion));
        }
        StartRoutine(HideWin());
    } else {
        isInTransition = true;
        // The order matters: the difficulty is derived from the new level, and FadeIn, called with
        // true, picks its story by that level too.
        ++GameManager::level;
        GameManager::difficulty = GameManager::GetDifficultyFromLevel();
        // The finished level's pop-up goes as the story's cover comes over the scene.
        if (winPopup) {
            winPopup->SetTrigger("hide");
        }
        if (TransitionGame::current) {
            TransitionGame::current->FadeIn(0, false, true);
        }
        if (GameAudio::current) {
            GameAudio::current->HandleBackgroundSound();
        }
    }
    PlayButtonSound();
}

// Starts the pop-up's way out, then waits before it brings the controls back, so they do not
// appear under it at once.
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
    SetShown(hintButton, true);
    if (buttonUndo) {
        buttonUndo->GameObject().SetActive(true);
        // The new board has no history yet; FollowHistory switches undo and redo on again when a
        // move allows it.
        SetUndoUsable(false);
    }
    if (buttonRedo) {
        buttonRedo->GameObject().SetActive(true);
        buttonRedo->interactable = false;
    }
    if (const Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance()) {
        fewestMoves = master->FewestMoves();
    }
    ShowMovesInPlay();
    // NextLevel has already moved on the level or the pond, so the text made now belongs to the
    // new one.
    if (txtLevel) {
        txtLevel->text = LevelNumberText();
    }
}

void GameUI::ResetValues() { OnResetValues(); }

void GameUI::Restart() { OnRestart(); }

void GameUI::UndefinedInputType() { OnUndefinedInputType(); }

} // namespace Vellmar
