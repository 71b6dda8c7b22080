#pragma once

#include "brenvik/game/Pawn.h"
#include "brenvik/board/Tile.h"
#include "brenvik/rules/CubeCoord.h"
#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/HexGeometry.h"
#include "brenvik/rules/LevelData.h"
#include "brenvik/rules/OrderedMap.h"
#include "brenvik/rules/PlayerMove.h"
#include "brenvik/rules/Puzzle.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class Template;
}

namespace Brenvik {

// The scene side of one puzzle: the tile at each coordinate and the pawn standing on each tile
// now, mirroring the Puzzle it owns. Builds both from a level record, answers the controller's
// questions, and shows each move the puzzle makes, takes back or replays as pawns travelling
// along their arcs and nests converting pads; it decides no rule.
class Board : public Engine::Behaviour {
public:
    using TileMap = OrderedMap<GridCoord, Engine::Handle<Tile>>;
    using PawnMap = OrderedMap<GridCoord, Engine::Handle<Pawn>>;

    static constexpr float tileSize = HexGeometry::tileSize;

    // Why a chosen tile cannot turn: a locked pad on it, too few pads around it (an edge or a
    // gap), or a linked pad in its ring. Raised with each refusal, for the display to explain.
    enum class Refusal { Locked, NoRing, Linked };
    Engine::Event<Refusal> Refused;

    static Engine::Vector3 GridToWorld(GridCoord gridPosition);
    static Engine::Vector3 GridToWorld(CubeCoord gridPosition);
    static GridCoord WorldToGrid(Engine::Vector3 worldPosition);

    const TileMap& Tiles() const { return _tiles; }
    const PawnMap& Pawns() const { return _pawns; }
    GridCoord FinishPos() const { return _finishPos; }
    Engine::Vector3 PlayerPos() const;
    bool AllPawnsHaveStopped() const;

    // Refuses (logged, nothing built) when a pawn kind the level needs has no template.
    void BuildLevel(const LevelData& levelData, const Engine::Template& tilePf,
                    const std::vector<const Engine::Template*>& pawnPfs);
    void ClearLevel();
    // Takes back the move that lost the game: the board is built again from the puzzle's state
    // before it (the catch has changed too much on screen to travel back), history kept.
    bool UndoDefeat(const Engine::Template& tilePf, const std::vector<const Engine::Template*>& pawnPfs);
    // Back to the level's start as a step the player can take back (nothing travels: the
    // caller shows the new position through ShowState). False when it stands there already.
    bool Restart();
    // Builds the board again as the puzzle's state stands now, history kept.
    bool ShowState(const Engine::Template& tilePf, const std::vector<const Engine::Template*>& pawnPfs);
    bool TrySelectTile(Engine::Vector3 worldPos);
    void ClearHighlights();
    void ReturnToTiles();
    bool Rotate(bool clockwise);
    bool Rotate(PlayerMove move);
    // Take back the last move and replay it, as pawns travelling back and forth; null when
    // there is none. A restart step moves nothing here: the caller shows it through ShowState.
    const PuzzleStep* Undo();
    const PuzzleStep* Redo();
    const Puzzle& GetPuzzle() const { return _puzzle; }
    // The level's fewest possible moves, as its record carries them.
    int FewestMoves() const { return _fewestMoves; }
    void PreviewRotation(float angle, const Tile& centreTile, bool clockwise);
    void SpawnFromNests(const std::vector<GridCoord>& converted);
    // The catching enemy: the first Enemy, in ring order, next to the dragonfly.
    bool CheckForDefeat(std::pair<GridCoord, Pawn*>& enemy) const;
    bool CheckForVictory() const;

private:
    static const Engine::Template* FindTemplate(const std::vector<const Engine::Template*>& pawnPfs, PawnType type);
    static PawnType TemplateFor(PawnType type);
    bool PlayAnimalAudio(const Tile* previousSelected, const Tile* currentSelected, GridCoord gridPos) const;
    void Refuse(Tile* tile, Refusal why);
    Pawn* PawnAt(GridCoord c) const;
    // Where the pawn stands in the table now: the first entry holding it.
    GridCoord CoordOf(const Pawn& pawn) const;
    void ShowForward(const PuzzleStep& step);
    bool BuildScene(const LevelData& levelData, const Engine::Template& tilePf,
                    const std::vector<const Engine::Template*>& pawnPfs);

    Puzzle _puzzle;
    int _fewestMoves = 0;

    TileMap _tiles;
    GridCoord _finishPos;
    PawnMap _pawns;
};

} // namespace Brenvik
