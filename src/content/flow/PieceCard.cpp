/*
 * Opens the card when a board is built for a level whose piece the save slot has not yet seen, and
 * closes it on a press. BoardBuilt does the opening: it records the piece as shown, fills in the
 * card and holds the timer. Update then feeds the example's clock and watches for input until
 * Dismiss hides the card and lets the timer go. Whether the card object is active is the only
 * record that it is showing.
 */
#include "content/flow/PieceCard.h"

#include "brenvik/board/Board.h"
#include "brenvik/game/BrenvikMaster.h"
#include "content/flow/PieceExample.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/state/GameManager.h"

namespace Content {

// Only exact multiples of a difficulty's level count bring a piece. With 100 levels to a
// difficulty, level 100 gives 0, 200 gives 1 and 201 gives -1. The upper bound keeps the result
// inside the key tables.
int PieceCard::PieceFor(int level) {
    const int perDifficulty = Vellmar::GameManager::totalLevels / Vellmar::GameManager::totalDiff;
    if (level <= 0 || level % perDifficulty != 0) {
        return -1;
    }
    const int piece = level / perDifficulty - 1;
    return piece < pieceCount ? piece : -1;
}

bool PieceCard::Due(int level, int slot, const Vellmar::ComfortSettings& settings) {
    const int piece = PieceFor(level);
    if (piece < 0 || slot < 0 || slot >= static_cast<int>(settings.piecesShown.size())) {
        return false;
    }
    // One bit per piece: a value of 5 means pieces 0 and 2 have been shown and piece 1 is still
    // due.
    return (settings.piecesShown[static_cast<std::size_t>(slot)] & (1 << piece)) == 0;
}

void PieceCard::Start() {
    if (card) {
        card->SetActive(false);
    }
    if (Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance()) {
        master->BoardBuilt.AddListener(*this, [this] { BoardBuilt(); });
        // A board that was ready before this listener was added will not be announced to it, so it
        // is handled here.
        if (master->GetBoard() != nullptr && !master->GetBoard()->ShownPawns().Empty()) {
            BoardBuilt();
        }
    }
}

void PieceCard::Update() {
    if (!IsShowing()) {
        return;
    }
    *exampleClock = Vellmar::ComfortSettings::Current().reducedMotion ? PieceExample::stillSeconds
                                                                      : static_cast<float>(Engine::Time::Now() - shownAt);
    if (Engine::Time::Now() - shownAt < ignoreSeconds) {
        return;
    }
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (input == nullptr) {
        return;
    }
    const Engine::InputDevices& devices = input->Devices();
    const bool key = devices.CurrentKeyboard() != nullptr && devices.CurrentKeyboard()->AnyKeyPressedThisFrame();
    const bool button = devices.CurrentGamepad() != nullptr && devices.CurrentGamepad()->AnyPressedThisFrame();
    if (key || button || devices.CurrentPointer().Press().WasPressedThisFrame()) {
        Dismiss();
    }
}

void PieceCard::BoardBuilt() {
    const int level = Vellmar::GameManager::level;
    const int slot = Vellmar::GameManager::CurrentSaveSlot();
    Vellmar::ComfortSettings& settings = Vellmar::ComfortSettings::Current();
    if (!Due(level, slot, settings)) {
        return;
    }
    const auto piece = static_cast<std::size_t>(PieceFor(level));
    // Marked and saved on opening, not on dismissal, so building the board again finds nothing
    // due.
    settings.piecesShown[static_cast<std::size_t>(slot)] |= 1 << piece;
    Vellmar::ComfortSettings::Save(Vellmar::ComfortSettings::Path(), settings);
    if (title) {
        title->text = Vellmar::Translations::GetStringValue(titleKeys[piece]);
    }
    if (text) {
        text->text = Vellmar::Translations::GetStringValue(textKeys[piece]);
    }
    if (example) {
        example->painter = PieceExample::For(static_cast<int>(piece), exampleClock);
    }
    if (card) {
        card->SetActive(true);
    }
    if (ui) {
        ui->timerHeld = true;
    }
    // Starts both the example's clock and the spell in which presses are ignored.
    shownAt = Engine::Time::Now();
}

void PieceCard::Dismiss() {
    if (card) {
        card->SetActive(false);
    }
    if (ui) {
        ui->timerHeld = false;
    }
}

} // namespace Content
