/*
 * Keeps the figures of the game on display (moves, seconds, stars) and puts them into texts, icons
 * and pop-ups. Initialize paints the display for the difficulty, starts the timer and lets actions
 * in a second later; canInteract is then closed for the settings, a shuffle and the end pop-ups. A
 * win runs from OnShowWinPopup through ShowWin and StorePendingResult to SavePlayerResult, which
 * works out starsWon before the texts read it. The result goes to the pond record or the save
 * slot, and resultPending lets OnDestroy store a win its pop-up did not get to. OnResetValues
 * stops the timer, so OnRestart has to follow.
 */
#include "vellmar/hud/UIBase.h"

#include "brenvik/game/BrenvikMaster.h"
#include "engine/random/Random.h"
#include "engine/routines/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/speech/Announcer.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/hud/PondResult.h"
#include "vellmar/localisation/BoardWords.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/state/ComfortSettings.h"
#include "vellmar/state/ClockText.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>

namespace Vellmar {

namespace {

// Clamped so that the index fits the five names and the five colours whatever number is stored.
int DifficultyIndex(int difficulty) { return std::clamp(difficulty, 0, static_cast<int>(UIBase::difficultyNames.size()) - 1); }

std::string DifficultyName(int difficulty) {
    return Translations::GetStringValue(UIBase::difficultyNames[static_cast<std::size_t>(DifficultyIndex(difficulty))]);
}

// The pop-ups' animators are optional: a handle that holds none is passed over.
void Fire(const Engine::Handle<Engine::Animator>& animator, const std::string& trigger) {
    if (animator) {
        animator->SetTrigger(trigger);
    }
}

} // namespace

void UIBase::Awake() { Brenvik::GameDisplayLink::current = this; }

void UIBase::OnDestroy() {
    // Another display may have registered itself before this one goes; its link must not be
    // cleared here.
    if (Brenvik::GameDisplayLink::current == this) {
        Brenvik::GameDisplayLink::current = nullptr;
    }
    StorePendingResult();
}

void UIBase::StorePendingResult() {
    if (!resultPending) {
        return;
    }
    // Cleared before saving, so that a later call, such as OnDestroy after the pop-up, does not
    // store the same win again.
    resultPending = false;
    SavePlayerResult();
    // Ponds do not add to the count of levels played.
    if (PondResult::InPlay() == nullptr) {
        GameManager::AddToLevelsPlayed();
    }
}

std::vector<Engine::Color> UIBase::DifficultyColors() {
    const auto rgb = [](int r, int g, int b) {
        return Engine::Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
    };
    // One colour per difficulty, in the order of difficultyNames; DifficultyColor indexes the list
    // with the same number, so the two must stay equally long.
    return {rgb(149, 188, 69), rgb(254, 193, 13), rgb(237, 28, 36), rgb(162, 35, 142), rgb(51, 133, 199)};
}

Engine::Color UIBase::DifficultyColor() const {
    // Before Initialize has filled the list, the built-in colours stand in.
    const std::vector<Engine::Color> colors = difficultyColors.empty() ? DifficultyColors() : difficultyColors;
    return colors[static_cast<std::size_t>(DifficultyIndex(GameManager::difficulty))];
}

void UIBase::SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void UIBase::Initialize() {
    difficultyColors = DifficultyColors();
    const int d = DifficultyIndex(GameManager::difficulty);
    const Engine::Color color = DifficultyColor();
    for (const auto& text : difficultyTxts) {
        if (text) {
            text->color = color;
        }
    }
    for (const auto& image : difficultyImgs) {
        if (image) {
            image->color = color;
        }
    }
    // With fewer sprites than difficulties the buttons keep the sprite they have.
    if (d < static_cast<int>(difficultyBtnSprites.size())) {
        for (const auto& image : difficultyBtns) {
            if (image) {
                image->sprite = difficultyBtnSprites[static_cast<std::size_t>(d)];
            }
        }
    }
    if (congratzTitle) {
        congratzTitle->color = color;
    }
    if (failTitle) {
        failTitle->color = Engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    }
    ShowSwitchIcons();
    if (txtDifficulty) {
        txtDifficulty->text = PondResult::InPlay() ? PondResult::Name(*PondResult::InPlay()) : DifficultyName(d);
    }
    if (txtLevel) {
        txtLevel->text = LevelNumberText();
    }
    StartTimer();
    // The display takes no actions for its first second.
    StartRoutine(DelayedInteraction(false));
}

void UIBase::ShowSwitchIcons() {
    SetShown(icnSoundOnMobile, GameManager::SoundVolume() > 0.0f);
    SetShown(icnSoundOffMobile, GameManager::SoundVolume() < 0.1f);
    SetShown(icnMusicOnMobile, GameManager::MusicVolume() > 0.0f);
    SetShown(icnMusicOffMobile, GameManager::MusicVolume() < 0.1f);
}

Engine::Routine UIBase::DelayedInteraction(bool halfASecond) {
    // One wait whose length is chosen (clang 14 fails to compile a co_await in both arms).
    co_await (halfASecond ? GameManager::waitFor500Ms : GameManager::waitFor1s);
    canInteract = true;
}

void UIBase::StartTimer() {
    // A timer still running is stopped first, or two would count the same game at double speed.
    StopTimer();
    timerRoutine = StartRoutine(Timer());
}

void UIBase::StopTimer() {
    if (timerRoutine.IsRunning()) {
        StopRoutine(timerRoutine);
    }
    timerRoutine.Reset();
}

// The wait before the loop comes on top of the first one in it, so the first second is counted
// about two seconds after the start.
Engine::Routine UIBase::Timer() {
    co_await GameManager::waitFor1s;
    for (;;) {
        co_await GameManager::waitFor1s;
        // Looked at once per wait: a second that ends while the settings or a card are up is
        // dropped, not made up later. Counting then takes a fresh full wait.
        if (isShowingSettingsPopup || timerHeld) {
            co_await Engine::NextFrame();
            continue;
        }
        CountSecond();
    }
}

void UIBase::CountSecond() {
    // The game in play keeps the time; a display shown without one counts for itself.
    Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    if (master == nullptr) {
        ++secondsPlayed;
        return;
    }
    master->TickSecond();
    // Read back after the tick, so the display's copy includes the second just counted.
    secondsPlayed = master->SecondsPlayed();
}

void UIBase::SetUndoUsable(bool usable) {
    if (buttonUndo) {
        buttonUndo->interactable = usable;
    }
}

void UIBase::OnMove() {
    if (buttonUndo && !buttonUndo->interactable) {
        SetUndoUsable(true);
    }
    ShowMovesInPlay();
}

void UIBase::OnUndo(bool canUndoMore) {
    SetUndoUsable(canUndoMore);
    ShowMovesInPlay();
}

std::string UIBase::MovesInPlayText(int moves, int fewest) {
    return std::to_string(moves) + " / " + std::to_string(fewest);
}

void UIBase::ShowMovesInPlay() {
    // A fewestMoves of 0 means no figure to measure against, and the colour stays plain. With 6 as
    // the fewest, 6 moves keep movesColor and 7 turn to movesOverColor.
    if (txtMovesInPlay) {
        txtMovesInPlay->text = MovesInPlayText(amountOfMoves, fewestMoves);
        // Past the fewest possible, the count says so: no limit, but no longer the best.
        txtMovesInPlay->color = fewestMoves > 0 && amountOfMoves > fewestMoves ? movesOverColor : movesColor;
    }
}

// Gives the undo button back after a quarter of a second if undos remain; with none left the
// button stays as it was.
Engine::Routine UIBase::ResetCanUndo(int _remainingUndos) {
    if (!buttonUndo) {
        co_return;
    }
    co_await GameManager::waitFor250Ms;
    if (_remainingUndos > 0) {
        SetUndoUsable(true);
    }
}

void UIBase::OnHandleSettingsPopup(bool _show) {
    Fire(settingsPopup, _show ? "in" : "out");
    isShowingSettingsPopup = _show;
    // Play is closed while the pop-up is up and open again as it goes; isShowingSettingsPopup also
    // holds the timer.
    canInteract = !_show;
}

void UIBase::OnHandleSound() {
    // Works as a switch: a volume above 0 goes to 0, and 0 goes to full. It is stored before the
    // AudioManager is told, as the call carries no volume.
    GameManager::SetSoundVolume(GameManager::SoundVolume() > 0.0f ? 0.0f : 1.0f);
    if (AudioManager::current) {
        AudioManager::current->HandleSoundVolume();
        AudioManager::current->PlayButtonSound();
    }
    ShowSwitchIcons();
}

void UIBase::OnHandleMusic() {
    GameManager::SetMusicVolume(GameManager::MusicVolume() > 0.0f ? 0.0f : 1.0f);
    if (AudioManager::current) {
        AudioManager::current->HandleMusicVolume();
        AudioManager::current->PlayButtonSound();
    }
    ShowSwitchIcons();
}

std::optional<UIBase::StarLimits> UIBase::LimitsForStars() {
    return StarRule::LimitsFor(GameManager::level, GameManager::difficulty, GameManager::baseGoalTime);
}

std::string UIBase::StarTimesText() {
    const std::optional<StarLimits> limits = LimitsForStars();
    if (!limits) {
        return {};
    }
    return "\u2605\u2605\u2605 " + TimeText(limits->three) + "   \u2605\u2605 " + TimeText(limits->two);
}

std::string UIBase::TimeText(int seconds) { return ClockText(seconds); }

std::string UIBase::LevelNumberText() {
    const PlayedPond* pond = PondResult::InPlay();
    return pond ? PondResult::Number(*pond) : std::to_string(GameManager::GetConvertedLevelNumber());
}

std::string UIBase::CompletedText(int stars) {
    if (const PlayedPond* pond = PondResult::InPlay()) {
        return PondResult::CompletedText(*pond);
    }
    // Levels count from 0, so with 60 levels this is level 59. It comes after the pond check
    // because a pond is not part of that count.
    if (GameManager::level + 1 == GameManager::totalLevels) {
        return Translations::GetStringValue("You finished the game!");
    }
    // "With flying colours" belongs to three stars only.
    const char* praise = stars >= 3 ? "You completed 2" : stars == 2 ? "You completed 2 two stars" : "You completed 2 one star";
    // The sentence is put together from two translated halves around the difficulty's name and the
    // level's number. Anything below two stars takes the one-star ending.
    return Translations::GetStringValue("You completed 1") + " " + DifficultyName(GameManager::difficulty) + " " +
           std::to_string(GameManager::GetConvertedLevelNumber()) + " " + Translations::GetStringValue(praise);
}

void UIBase::SavePlayerResult() {
    // Rated by the seconds as counted, before the 0 is raised to 1 for storing.
    starsWon = StarRule::Stars(secondsPlayed, LimitsForStars());
    // The timer shows 0 for a win within its first tick, but a stored 0 reads as never won.
    const int seconds = std::max(secondsPlayed, 1);
    // A pond's win goes to the pond record; the save slot's progress is the sixty's alone.
    if (const PlayedPond* pond = PondResult::InPlay()) {
        PondResult::StoreWin(*pond, seconds, amountOfMoves, starsWon);
        for (const auto& marker : starsWonPreviously) {
            SetShown(marker, false);
        }
        return;
    }
    const int level = GameManager::level;
    // The old bests are read before anything is written, because the markers below show the stars
    // held before this win.
    const int s0 = GameManager::GetStars(level);
    const int t0 = GameManager::GetTimePlayed(level);
    const int m0 = GameManager::GetMovesMade(level);
    bool changed = false;
    // Stars, time and moves are each kept at their own best, so they may come from different
    // games. With 2 stars, 50 seconds and 9 moves stored, a win with 1 star, 60 seconds and 7
    // moves changes the moves alone.
    if (starsWon > s0) {
        GameManager::SetStars(level, starsWon);
        changed = true;
    }
    // A stored 0 means no result yet, so the first win is taken whatever its time; the moves
    // follow the same rule.
    if (t0 == 0 || seconds < t0) {
        GameManager::SetTimePlayed(level, seconds);
        changed = true;
    }
    if (m0 == 0 || amountOfMoves < m0) {
        GameManager::SetMovesMade(level, amountOfMoves);
        changed = true;
    }
    const int next = level + 1;
    // Whether the next level was won is read from its stars alone: older saves hold wins with
    // time 0, and taking those for unplayed would throw their stars away.
    if (level < GameManager::totalLevels - 1 && GameManager::GetStars(next) < 1) {
        GameManager::SetStars(next, 0);
        changed = true;
    }
    for (std::size_t i = 0; i < starsWonPreviously.size(); ++i) {
        // With 2 stars held before, markers 0 and 1 show and the third is hidden.
        SetShown(starsWonPreviously[i], static_cast<int>(i) < s0);
    }
    if (changed) {
        GameManager::SaveGame();
    }
}

void UIBase::OnShowWinPopup() {
    // With actions closed by anything but the settings the call is dropped. That includes a second
    // report of the same win, since the first one closes them below.
    if (!canInteract) {
        // Opened in the moment between the winning move and this pop-up, the settings would
        // otherwise swallow the win: the result unsaved and no way on.
        if (!isShowingSettingsPopup) {
            return;
        }
        Fire(settingsPopup, "out");
        isShowingSettingsPopup = false;
    }
    canInteract = false;
    StartRoutine(ShowWin());
}

Engine::Routine UIBase::ShowWin() {
    // Set here too, so the win is stored even if MarkResultPending was not called. Saving comes
    // before the texts, which need starsWon, and before the waits, during which the display may
    // go.
    resultPending = true;
    StorePendingResult();
    if (congratzTitle) {
        // The title praises what was earned: "Brilliant!" for three stars, down to "You won!".
        const int i = std::clamp(starsWon, 1, static_cast<int>(winTitleKeys.size())) - 1;
        congratzTitle->text = Translations::GetStringValue(winTitleKeys[static_cast<std::size_t>(i)]);
    }
    if (txtTimePopup) {
        txtTimePopup->text = TimeText(secondsPlayed);
        // The time and its caption go when the player asked not to see the timer.
        const bool shown = !ComfortSettings::Current().hideTimer;
        txtTimePopup->GameObject().SetActive(shown);
        if (Engine::Transform* parent = txtTimePopup->Transform().Parent()) {
            // The caption is found by its object's name beside the time; renamed, it would stay up
            // with the timer hidden.
            if (Engine::Transform* caption = parent->Find("TimeLabel")) {
                caption->GameObject().SetActive(shown);
            }
        }
        if (txtStarTimes) {
            txtStarTimes->text = StarTimesText();
            txtStarTimes->GameObject().SetActive(shown);
        }
    }
    if (txtMovesPopup) {
        txtMovesPopup->text = std::to_string(amountOfMoves);
    }
    // Without a known fewest neither message shows. At 7 moves of 7, three stars show the first
    // and two stars the second, never both.
    const bool fewest = fewestMoves > 0 && amountOfMoves <= fewestMoves;
    SetShown(fewestMovesMatched, fewest && starsWon >= 3);
    SetShown(fewestMovesSlower, fewest && starsWon < 3);
    if (txtCompleted) {
        txtCompleted->text = CompletedText(starsWon);
    }
    if (Engine::Announcer* announcer = Engine::Announcer::Current()) {
        announcer->Say(CompletedText(starsWon) + " " +
                       BoardWords(Translations::GetStringValue).Format("Said stars", {std::to_string(starsWon)}));
    }
    Fire(winPopup, "show");
    // The confetti follows the pop-up by half a second and the stars by a full one. The trigger is
    // named by the count, "star2" for two, and none is fired for zero.
    co_await GameManager::waitFor500Ms;
    if (confetti) {
        confetti->Play();
    }
    co_await GameManager::waitFor500Ms;
    if (starsWon > 0) {
        Fire(stars, "star" + std::to_string(starsWon));
    }
}

void UIBase::OnShowLosePopup() {
    // The same gate as for a win: an open settings pop-up makes way, and any other closed state
    // drops the call.
    if (!canInteract) {
        if (!isShowingSettingsPopup) {
            return;
        }
        Fire(settingsPopup, "out");
        isShowingSettingsPopup = false;
    }
    Fire(losePopup, "show");
    canInteract = false;
    if (failTitle) {
        failTitle->text = Translations::GetStringValue(loseTitleKey);
    }
}

// Leaves the timer stopped and fewestMoves as it is. The counts are zeroed before the move text is
// drawn from them.
void UIBase::OnResetValues() {
    starsWon = 0;
    secondsPlayed = 0;
    amountOfMoves = 0;
    StopTimer();
    ShowMovesInPlay();
}

// ShuffleEnded has to follow, or actions stay closed and the timer stopped.
void UIBase::ShuffleStarted() {
    canInteract = false;
    OnResetValues();
}

void UIBase::ShuffleEnded() { OnRestart(); }

// Does not zero the counts itself; the timer goes on from what OnResetValues left, and actions
// open after half a second.
void UIBase::OnRestart() {
    StartTimer();
    StartRoutine(DelayedInteraction(true));
}

void UIBase::OnUndefinedInputType() {
    if (!txtUndefinedInputType) {
        return;
    }
    // These texts are written here and not looked up in Translations, so another language needs
    // its own case; until then it gets the English one.
    switch (GameManager::Language()) {
    case Vellmar::Language::Dutch:
        txtUndefinedInputType->text = "Gebruik de pijltjestoetsen op je toetsenbord\nom de kat naar het schaap te bewegen.";
        break;
    case Vellmar::Language::French:
        txtUndefinedInputType->text = "Utilisez les touches fléchées de votre clavier\npour déplacer le chat vers le mouton.";
        break;
    default:
        txtUndefinedInputType->text = "Use the arrow keys on your keyboard\nto move the cat towards the sheep.";
        break;
    }
}

} // namespace Vellmar
