#pragma once

#include "brenvik/presentation/GameDisplayLink.h"
#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/Task.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vellmar/state/StarRule.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vellmar {

// The puzzle scene's heads-up display: difficulty and level, moves and seconds, the settings
// pop-up with the sound and music switches, the win pop-up with its stars and the lose pop-up,
// and the best-of saving of a won level. GameUI adds the buttons and the controller's events.
class UIBase : public Engine::Behaviour, public Brenvik::GameDisplayLink {
public:
    static constexpr std::array<const char*, 5> difficultyNames{"Starter", "Junior", "Expert", "Master", "Wizard"};
    // The keys of the win pop-up's titles, for one, two and three stars.
    static constexpr std::array<const char*, 3> winTitleKeys{"You won!", "Well done!", "Brilliant!"};
    static constexpr const char* loseTitleKey = "Caught!";

    std::vector<Engine::Handle<Engine::GameObject>> starsWonPreviously;
    std::vector<Engine::Handle<Engine::UI::Text>> difficultyTxts;
    std::vector<Engine::Handle<Engine::UI::Image>> difficultyBtns;
    std::vector<std::shared_ptr<Engine::Texture>> difficultyBtnSprites;
    std::vector<Engine::Handle<Engine::UI::Image>> difficultyImgs;
    Engine::Handle<Engine::GameObject> icnSoundOnMobile;
    Engine::Handle<Engine::GameObject> icnSoundOffMobile;
    Engine::Handle<Engine::GameObject> icnMusicOnMobile;
    Engine::Handle<Engine::GameObject> icnMusicOffMobile;
    Engine::Handle<Engine::UI::Button> buttonUndo;
    Engine::Handle<Engine::ParticleSystem> confetti;
    Engine::Handle<Engine::Animator> winPopup;
    Engine::Handle<Engine::Animator> losePopup;
    Engine::Handle<Engine::Animator> stars;
    Engine::Handle<Engine::Animator> settingsPopup;
    Engine::Handle<Engine::GameObject> buttonPause;
    Engine::Handle<Engine::GameObject> buttonRestart;
    Engine::Handle<Engine::UI::Text> txtDifficulty;
    Engine::Handle<Engine::UI::Text> txtLevel;
    Engine::Handle<Engine::UI::Text> txtCompleted;
    Engine::Handle<Engine::UI::Text> txtTimePopup;
    Engine::Handle<Engine::UI::Text> txtMovesPopup;
    Engine::Handle<Engine::UI::Text> txtUndefinedInputType;
    // Moves made and the level's fewest possible moves, "N / M".
    Engine::Handle<Engine::UI::Text> txtMovesInPlay;
    // Says so when the hint finds no way to win from here.
    Engine::Handle<Engine::GameObject> hintMessage;
    // On the win pop-up when the player matched the fewest possible moves: with all three
    // stars, and, below three, with the word that a quicker win earns more.
    Engine::Handle<Engine::GameObject> fewestMovesMatched;
    Engine::Handle<Engine::GameObject> fewestMovesSlower;
    // Under the win pop-up's time: the times up to which three and two stars held.
    Engine::Handle<Engine::UI::Text> txtStarTimes;
    // The move count's colour, and its colour once past the fewest possible moves.
    Engine::Color movesColor = Engine::Color::White();
    Engine::Color movesOverColor = Engine::Color::White();
    // The pop-ups' titles: translated texts in the difficulty's colour (the lose title in red).
    Engine::Handle<Engine::UI::Text> congratzTitle;
    Engine::Handle<Engine::UI::Text> failTitle;

    bool canInteract = false;
    bool isShowingSettingsPopup = false;
    bool isInTransition = false;
    int amountOfMoves = 0;
    // The level's fewest possible moves, as the puzzle reports them.
    int fewestMoves = 0;
    int starsWon = 0;
    int secondsPlayed = 0;
    // Holds the timer while a card the player reads (a new piece) covers the board.
    bool timerHeld = false;
    std::vector<Engine::Color> difficultyColors;

    static std::vector<Engine::Color> DifficultyColors();
    // The last second of the current level that earns three stars, and two; none on the first
    // level of the game, which always gives three.
    using StarLimits = StarRule::Limits;
    static std::optional<StarLimits> LimitsForStars();
    // "★★★ 00:47   ★★ 01:32": what the time had to be, empty on the first level.
    static std::string StarTimesText();
    // Whole minutes and seconds: "01:15"; from ten minutes on without the leading zero.
    static std::string TimeText(int seconds);
    // The top bar's number: the level within its difficulty, or a pond's own.
    static std::string LevelNumberText();
    // The win's line, its praise after the stars earned.
    static std::string CompletedText(int stars = 3);

    void Initialize();
    // The moves on show come from the game in play; a move reported makes the undo usable.
    void OnMove();
    // `canUndoMore`: whether another move is left to take back.
    void OnUndo(bool canUndoMore);
    void ShowMovesInPlay();
    static std::string MovesInPlayText(int moves, int fewest);
    void OnHandleSettingsPopup(bool _show);
    void OnHandleSound();
    void OnHandleMusic();
    void OnShowWinPopup();
    void OnShowLosePopup();
    void OnResetValues();
    void OnRestart();
    void OnUndefinedInputType();
    Engine::Routine ResetCanUndo(int _remainingUndos);
    // Stores the win in the current slot, best of old and new, and opens the next level.
    void SavePlayerResult();
    // The winning move was made: its result is stored with the pop-up, or, should the display
    // go before that (the game quit, the scene left), as it goes.
    void MarkResultPending() { resultPending = true; }

    bool IsShowingSettingsPopup() const override { return isShowingSettingsPopup; }
    bool CanInteract() const override { return canInteract; }
    void ShuffleStarted() override;
    void ShuffleEnded() override;

protected:
    void Awake() override;
    void OnDestroy() override;

    void StopTimer();
    void StartTimer();
    void SetUndoUsable(bool usable);
    static void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown);

private:
    Engine::Routine Timer();
    void CountSecond();
    Engine::Routine DelayedInteraction(bool halfASecond);
    Engine::Routine ShowWin();
    void ShowSwitchIcons();
    Engine::Color DifficultyColor() const;

    void StorePendingResult();

    Engine::RoutineHandle timerRoutine;
    bool resultPending = false;
};

} // namespace Vellmar
