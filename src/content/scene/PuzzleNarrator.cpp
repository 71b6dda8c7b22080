/*
 * Turns the controller's events into spoken text. SetParts subscribes to them, and each handler
 * reads the puzzle as it now stands and passes a sentence to the announcer. The position last
 * spoken about is kept in seen, because a move is described by comparing the board before and
 * after it. LateUpdate does what no event covers: the delayed level start, the D key and the tile
 * under the cursor.
 */
#include "content/scene/PuzzleNarrator.h"

#include "brenvik/board/Board.h"
#include "brenvik/game/BrenvikMaster.h"
#include "brenvik/game/TileCursor.h"
#include "brenvik/rules/Puzzle.h"
#include "content/flow/RefusalNote.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "vellmar/localisation/BoardWords.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/menus/LevelselectButtons.h"
#include "vellmar/state/GameManager.h"

#include <map>

namespace Content {

namespace {

Vellmar::BoardWords Words() { return Vellmar::BoardWords(Vellmar::Translations::GetStringValue); }

// Counts the distinct y values, so gaps in the board do no harm: tiles at (0,0), (1,0) and (0,2)
// make two rows.
int RowCount(const Brenvik::BoardLayout& layout) {
    std::map<int, int> rows;
    for (const Brenvik::GridCoord c : layout.Tiles()) {
        ++rows[c.y];
    }
    return static_cast<int>(rows.size());
}

} // namespace

void PuzzleNarrator::SetParts(Brenvik::BrenvikMaster& controller, Brenvik::TileCursor& keys) {
    master = &controller;
    cursor = &keys;
    controller.BoardBuilt.AddListener(*this, [this] { LevelStarted(); });
    controller.Move.AddListener(*this, [this] { Moved(); });
    controller.Undone.AddListener(*this, [this] { TookBack("Said undone"); });
    controller.Restarted.AddListener(*this, [this] { TookBack("Said restarted"); });
    controller.HintChanged.AddListener(*this, [this] { HintChanged(); });
    keys.StoppedAtEdge.AddListener(*this, [this] { Say(Vellmar::Translations::GetStringValue("Said edge")); });
    // The board is looked up only here, so it must already be set on the controller or refusals
    // stay unspoken.
    if (Brenvik::Board* board = controller.GetBoard()) {
        board->Refused.AddListener(*this, [this](Brenvik::Board::Refusal why) {
            Say(Vellmar::Translations::GetStringValue(RefusalNote::KeyFor(why)), Engine::Announcer::Urgency::Assertive);
        });
    }
}

// Null until the controller holds a puzzle with a position in it. The handlers and LateUpdate
// check this first and stay silent.
const Brenvik::Puzzle* PuzzleNarrator::Puzzle() const {
    if (master == nullptr || master->Session().GetPuzzle().State().Empty()) {
        return nullptr;
    }
    return &master->Session().GetPuzzle();
}

// Without a current announcer the text is dropped, not queued.
void PuzzleNarrator::Say(const std::string& text, Engine::Announcer::Urgency urgency) const {
    if (Engine::Announcer* announcer = Engine::Announcer::Current()) {
        announcer->Say(text, urgency);
    }
}

// Uses the puzzle unchecked; the caller must have made sure that Puzzle() is not null.
std::string PuzzleNarrator::Standing() const {
    const Brenvik::Puzzle* puzzle = Puzzle();
    const Vellmar::BoardWords words = Words();
    return words.Distance(puzzle->State(), puzzle->Finish()) + " " + words.Moves(master->MovesMade(), master->FewestMoves());
}

void PuzzleNarrator::LevelStarted() {
    const Brenvik::Puzzle* puzzle = Puzzle();
    if (puzzle == nullptr) {
        return;
    }
    seen = puzzle->State();
    // Forgets the last tile, so the cursor's tile is read out on the new board even if its
    // coordinates are the same.
    told.reset();
    // Said once the board takes keys, not while the loading cover still swallows them: the
    // words end with which keys to press, so they must come when those keys work.
    startPending = true;
}

void PuzzleNarrator::SayStart() {
    startPending = false;
    const Brenvik::Puzzle* puzzle = Puzzle();
    if (puzzle == nullptr) {
        return;
    }
    const Brenvik::BoardLayout& layout = puzzle->State().Layout();
    const Vellmar::BoardWords words = Words();
    const std::string difficulty = Vellmar::Translations::GetStringValue(
        Vellmar::LevelselectButtons::DifficultyName(Vellmar::GameManager::difficulty));
    Say(words.Format("Said level start", {difficulty, std::to_string(Vellmar::GameManager::GetConvertedLevelNumber()),
                                          std::to_string(layout.Size()), std::to_string(RowCount(layout))}) +
        " " + words.Distance(puzzle->State(), puzzle->Finish()));
}

void PuzzleNarrator::Moved() {
    const Brenvik::Puzzle* puzzle = Puzzle();
    const Brenvik::PuzzleStep* step = puzzle != nullptr ? puzzle->LastStep() : nullptr;
    // A restart is spoken by the Restarted listener, so its step is skipped here.
    if (step == nullptr || step->restart) {
        return;
    }
    const Vellmar::BoardWords words = Words();
    std::string text = words.Move(seen, *step, puzzle->State(), puzzle->Finish(), master->MovesMade(), master->FewestMoves());
    // Only now may seen move on: the sentence above needed the position before the move.
    seen = puzzle->State();
    // A catch interrupts with urgency, while a win is added to the sentence and spoken politely.
    if (puzzle->Lost()) {
        Say(text + " " + Vellmar::Translations::GetStringValue("Caught message"), Engine::Announcer::Urgency::Assertive);
        return;
    }
    if (puzzle->Won()) {
        text += " " + Vellmar::Translations::GetStringValue("You won!");
    }
    Say(text);
}

void PuzzleNarrator::TookBack(const std::string& key) {
    const Brenvik::Puzzle* puzzle = Puzzle();
    if (puzzle == nullptr) {
        return;
    }
    // Without this the next move would be compared with a position that has been taken back.
    seen = puzzle->State();
    Say(Vellmar::Translations::GetStringValue(key) + " " + Standing());
}

void PuzzleNarrator::HintChanged() {
    const Brenvik::Puzzle* puzzle = Puzzle();
    if (puzzle == nullptr) {
        return;
    }
    if (master->CurrentHintState() == Brenvik::BrenvikMaster::HintState::NoWayForward) {
        Say(Vellmar::Translations::GetStringValue("No way forward"));
        return;
    }
    // A hint that has been withdrawn is null here, and nothing is said.
    if (const Brenvik::PlayerMove* hint = master->ShownHint()) {
        Say(Words().Hint(puzzle->State().Layout(), *hint));
    }
}

void PuzzleNarrator::LateUpdate() {
    const Brenvik::Puzzle* puzzle = Puzzle();
    if (puzzle == nullptr || !cursor) {
        return;
    }
    if (startPending && cursor->TakesInput()) {
        SayStart();
    }
    Engine::InputSystem* input = Engine::InputSystem::Current();
    const Engine::Keyboard* keys = input != nullptr ? input->Devices().CurrentKeyboard() : nullptr;
    // Ctrl+D is left alone, so only the plain key describes the board.
    if (keys != nullptr && !keys->CtrlHeld() && keys->WasPressedThisFrame(Engine::Key::D)) {
        Say(Words().Board(puzzle->State(), puzzle->Finish()));
    }
    const std::optional<Brenvik::GridCoord> at = cursor->Position();
    // An empty told never equals a set position, so the first tile is read. Hiding the cursor
    // leaves told as it is, so showing it again on the same tile stays quiet.
    if (!cursor->Shown() || !at || at == told) {
        return;
    }
    told = at;
    // A new tile under the cursor replaces what was still being said about the last one.
    if (Engine::Announcer* announcer = Engine::Announcer::Current()) {
        announcer->Focus(Words().Tile(puzzle->State(), puzzle->Finish(), *at), "button");
    }
}

} // namespace Content
