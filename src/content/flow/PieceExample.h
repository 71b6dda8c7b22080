#pragma once

#include "engine/ui/Image.h"

#include <memory>

namespace Content {

// The small board on a new-piece card: a few pads drawn as in the game, acting out what the
// piece does in a loop of a few seconds (a turn the lock refuses, linked rings turning
// together, pads travelling round a chain, owls hatching beside a nest).
class PieceExample {
public:
    PieceExample() = delete;

    static constexpr float loopSeconds = 3.0f;
    // The moment a still card shows: the turn done and its outcome in view.
    static constexpr float stillSeconds = 2.4f;

    // *clock is the card's time in seconds; the painter draws the loop's moment at it.
    static Engine::UI::Image::Painter For(int piece, std::shared_ptr<const float> clock);

    // How far a turn in the loop has gone at a given time, 0 to 1: a rest, an eased turn, a rest.
    static float TurnAt(float seconds);
};

} // namespace Content
