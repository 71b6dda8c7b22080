#pragma once

#include "brenvik/rules/BoardState.h"
#include "brenvik/rules/GridCoord.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/speech/Announcer.h"

#include <optional>
#include <string>

namespace Brenvik {
class BrenvikMaster;
class Puzzle;
class TileCursor;
} // namespace Brenvik

namespace Content {

// Says what happens on the board, for a player who plays by ear: the level as it starts, the
// cursor's tile as it moves, each move's outcome or why it was refused, undo, restart, the
// hint, the win and the catch; D describes the whole board. It only listens to the controller and reads the puzzle.
class PuzzleNarrator : public Engine::Behaviour {
public:
    void SetParts(Brenvik::BrenvikMaster& master, Brenvik::TileCursor& cursor);

protected:
    void LateUpdate() override;

private:
    const Brenvik::Puzzle* Puzzle() const;
    void Say(const std::string& text, Engine::Announcer::Urgency urgency = Engine::Announcer::Urgency::Polite) const;
    void LevelStarted();
    void SayStart();
    void Moved();
    void TookBack(const std::string& key);
    void HintChanged();
    // What the position now means for the player: where the dragonfly stands and the moves.
    std::string Standing() const;

    Engine::Handle<Brenvik::BrenvikMaster> master;
    Engine::Handle<Brenvik::TileCursor> cursor;
    Brenvik::BoardState seen;
    std::optional<Brenvik::GridCoord> told;
    bool startPending = false;
};

} // namespace Content
