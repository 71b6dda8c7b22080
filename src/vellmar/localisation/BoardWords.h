#pragma once

#include "brenvik/rules/BoardState.h"
#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/PawnType.h"
#include "brenvik/rules/PlayerMove.h"
#include "brenvik/rules/Puzzle.h"

#include <functional>
#include <string>
#include <vector>

namespace Vellmar {

// The board in words, for a player who hears the game instead of seeing it: a tile with what
// stands on it and around it, a move's outcome, a hint, and the whole board row by row. Places
// are named as a sighted player sees them: rows from the top of the screen, tiles in a row
// from the left. Texts come from the translation files through the lookup, so the wording
// follows the player's language.
class BoardWords {
public:
    using Lookup = std::function<std::string(const std::string& key)>;

    explicit BoardWords(Lookup lookup);

    // Turns taken by hex steps between two tiles.
    static int Steps(Brenvik::GridCoord a, Brenvik::GridCoord b);
    // The row (1 = top) and the place in it (1 = leftmost) of a tile of the layout; 0, 0 for
    // a coordinate that is not one.
    struct RowPlace {
        int row = 0;
        int place = 0;
    };
    static RowPlace Locate(const Brenvik::BoardLayout& layout, Brenvik::GridCoord at);

    // "row 2, tile 3".
    std::string Place(const Brenvik::BoardLayout& layout, Brenvik::GridCoord at) const;
    std::string Kind(Brenvik::PawnType kind) const;
    // How far the dragonfly is from the glowing pad; empty without a dragonfly.
    std::string Distance(const Brenvik::BoardState& state, Brenvik::GridCoord finish) const;
    // The tile, what is on it, what is around it and which neighbours are hungry creatures.
    std::string Tile(const Brenvik::BoardState& state, Brenvik::GridCoord finish, Brenvik::GridCoord at) const;
    // What a move did: the turn, where the dragonfly went, what else moved, the nests' new
    // creatures, a creature two steps from her, and the moves against the fewest.
    std::string Move(const Brenvik::BoardState& before, const Brenvik::PuzzleStep& step,
                     const Brenvik::BoardState& after, Brenvik::GridCoord finish, int moves, int fewest) const;
    std::string Hint(const Brenvik::BoardLayout& layout, Brenvik::PlayerMove move) const;
    // Every row from the top, each tile from the left.
    std::string Board(const Brenvik::BoardState& state, Brenvik::GridCoord finish) const;
    std::string Moves(int moves, int fewest) const;

    // The key's text with {0}, {1}, ... replaced by the values.
    std::string Format(const std::string& key, const std::vector<std::string>& values) const;

private:
    std::string Joined(const std::vector<std::string>& parts) const;
    std::string KindAt(const Brenvik::BoardState& state, Brenvik::GridCoord finish, Brenvik::GridCoord at) const;

    Lookup lookup;
};

} // namespace Vellmar
