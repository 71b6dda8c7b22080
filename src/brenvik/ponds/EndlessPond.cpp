#include "brenvik/ponds/EndlessPond.h"

namespace Brenvik {

// Until the generator moves in: one small fixed board, so the game's screens can be built.
LevelData EndlessPond::For(int, int) {
    LevelData level;
    level.MaxMoves = 1;
    level.Finish = {1, 0};
    const GridCoord tiles[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}};
    for (const GridCoord c : tiles) {
        level.Pawns.push_back(PawnData{c, c == GridCoord{-1, 0} ? PawnType::Dragonfly : PawnType::Normal});
    }
    return level;
}

} // namespace Brenvik
