// A level text all the way to a board in play: read it, refuse it or build its board, and play
// a few moves and ask the solver on it. Whatever the text, nothing may crash, overflow or take
// memory out of proportion. The same bytes also go in as raw coordinates, to the layout and the
// shape checks that a reader's range checks would otherwise keep them from.
#include "FuzzCheck.h"

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/rules/BoardLayout.h"
#include "brenvik/rules/BoardRules.h"
#include "brenvik/rules/LevelRefusal.h"
#include "brenvik/rules/LevelShapes.h"
#include "brenvik/rules/Puzzle.h"
#include "brenvik/rules/PuzzleSolver.h"
#include "brenvik/rules/RotationHelper.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace {

using namespace Brenvik;

// Every tile is found at its own index, and a centre has all six neighbours.
void CheckLayout(const BoardLayout& layout) {
    const std::vector<GridCoord>& tiles = layout.Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int found = layout.IndexOf(tiles[i]);
        Fuzz::Check(found >= 0 && tiles[static_cast<std::size_t>(found)] == tiles[i], "a tile is found where it is");
    }
    for (const GridCoord centre : layout.Centres()) {
        for (const GridCoord d : RotationHelper::neighbourDirections) {
            Fuzz::Check(layout.IndexOf(centre + d) >= 0, "a centre has a full ring");
        }
    }
}

// Coordinates straight from the bytes, unchecked: the extremes of the 32-bit range included.
void Raw(const std::uint8_t* data, std::size_t size) {
    LevelData level;
    std::unordered_set<GridCoord> seen;
    for (std::size_t at = 0; at + 8 <= size && level.Pawns.size() < LevelJson::maxTiles; at += 8) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::memcpy(&x, data + at, 4);
        std::memcpy(&y, data + at + 4, 4);
        if (seen.insert({x, y}).second) {
            level.Pawns.push_back({{x, y}, static_cast<PawnType>(static_cast<std::uint32_t>(x ^ y) % pawnTypeCount)});
        }
    }
    std::vector<GridCoord> tiles;
    for (const PawnData& pawn : level.Pawns) {
        tiles.push_back(pawn.GridPosition);
    }
    CheckLayout(BoardLayout(tiles));
    if (level.Pawns.empty()) {
        return;
    }
    level.Finish = level.Pawns.back().GridPosition;
    if (BoardRules::Validate(level)) {
        return;
    }
    (void)LevelShapes::FindUnsettledShape(level);
    PuzzleSolver solver(BoardState::FromLevel(level), level.Finish, {16, 500});
    solver.Advance(500);
}

void Play(const LevelData& level) {
    const BoardState start = BoardState::FromLevel(level);
    Fuzz::Check(start.Size() == BoardRules::StartingPawns(level).Size(), "the board has one tile per listed position");
    CheckLayout(start.Layout());
    if (LevelRefusal::Find(level)) {
        return;
    }
    Puzzle puzzle = Puzzle::FromLevel(level);
    Fuzz::Check(!puzzle.Won() && !puzzle.Lost(), "a level that is not refused starts in play");
    for (const GridCoord centre : start.Layout().Centres()) {
        if (puzzle.Won() || puzzle.Lost() || puzzle.MovesMade() >= 8) {
            break;
        }
        puzzle.Apply({centre, (centre.x + centre.y) % 2 == 0});
    }
    PuzzleSolver solver(start, level.Finish, {16, 2000});
    solver.Advance(2000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Raw(data, size);
    const LevelReadResult read = LevelJson::Read(Fuzz::Text(data, size), "fuzz.json");
    if (!read.level) {
        return 0;
    }
    for (const PawnData& pawn : read.level->Pawns) {
        const GridCoord c = pawn.GridPosition;
        Fuzz::Check(c.x >= -LevelJson::maxCoordinate && c.x <= LevelJson::maxCoordinate && c.y >= -LevelJson::maxCoordinate &&
                        c.y <= LevelJson::maxCoordinate,
                    "an accepted tile lies within the coordinate range");
    }
    const BoardLayout layout(BoardState::FromLevel(*read.level).Layout());
    for (const GridCoord a : layout.Tiles()) {
        for (const GridCoord b : layout.Tiles()) {
            Fuzz::Check(a.x - b.x <= LevelJson::maxSpan && a.y - b.y <= LevelJson::maxSpan, "an accepted board is within the span");
        }
    }
    Play(*read.level);
    return 0;
}
