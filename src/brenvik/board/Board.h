#pragma once

#include "brenvik/board/Pawn.h"
#include "brenvik/board/Tile.h"
#include "brenvik/rules/BoardState.h"
#include "brenvik/rules/CubeCoord.h"
#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/HexGeometry.h"
#include "brenvik/rules/LevelData.h"
#include "brenvik/rules/Move.h"
#include "brenvik/rules/OrderedMap.h"
#include "brenvik/rules/Puzzle.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <utility>
#include <vector>

namespace Engine {
class Template;
class Transform;
}

namespace Brenvik {

// The scene side of one game: the tile at each coordinate and the pawn shown standing on it.
// Builds both from a level record or a puzzle's state, and shows each step the session makes,
// takes back or replays as pawns travelling along their arcs and nests converting pads. It
// decides no rule: what a tap may choose and what a turn does come from the state it is given.
class Board : public Engine::Behaviour {
public:
    using TileMap = OrderedMap<GridCoord, Engine::Handle<Tile>>;
    // The scene objects on show, one per tile: a view of the session's state, never its rules.
    using ShownPawnMap = OrderedMap<GridCoord, Engine::Handle<Pawn>>;

    static constexpr float tileSize = HexGeometry::tileSize;

    // What the board makes its pieces from, and where it hangs them. The templates stay owned
    // by whoever loaded them and must outlive the scene.
    struct Pieces {
        const Engine::Template* tile = nullptr;
        std::vector<const Engine::Template*> pawns;
        const Engine::Template* enemy = nullptr;
        Engine::Transform* parent = nullptr;
    };

    // Why a chosen tile cannot turn: a locked pad on it, too few pads around it (an edge or a
    // gap), or a linked pad in its ring. Raised with each refusal, for the display to explain.
    enum class Refusal { Locked, NoRing, Linked };
    Engine::Event<Refusal> Refused;

    static Engine::Vector3 GridToWorld(GridCoord gridPosition);
    static Engine::Vector3 GridToWorld(CubeCoord gridPosition);
    static GridCoord WorldToGrid(Engine::Vector3 worldPosition);

    void SetPieces(Pieces pieces) { _pieces = std::move(pieces); }
    const TileMap& Tiles() const { return _tiles; }
    const ShownPawnMap& ShownPawns() const { return _shown; }
    Pawn* ShownPawnAt(GridCoord c) const;
    GridCoord FinishPos() const { return _finishPos; }
    Engine::Vector3 PlayerPos() const;
    bool AllPawnsHaveStopped() const;

    // Refuses (logged, nothing built) when a pawn kind the level needs has no template.
    bool BuildLevel(const LevelData& levelData);
    // Builds the board again as the puzzle's state stands now (nothing travels: a catch taken
    // back or a restart).
    bool ShowState(const Puzzle& puzzle, int fewestMoves);
    void ClearLevel();
    // Chooses the tile under a world point when the rules on `state` let it turn; a refusal
    // flashes it and says why. False when refused.
    bool TrySelectTile(Engine::Vector3 worldPos, const BoardState& state);
    void ClearHighlights();
    void ReturnToTiles();
    // A step as it happened, and taken back, as pawns travelling back and forth. A restart
    // step moves nothing here: it is shown through ShowState.
    void ShowForward(const PuzzleStep& step);
    void ShowBackward(const PuzzleStep& step);
    // The pawns of a planned move part of the way, `angle` degrees of its turn.
    void PreviewRotation(float angle, const Move& planned, const std::vector<GridCoord>& pivots);
    void SpawnFromNests(const std::vector<GridCoord>& converted);

private:
    static const Engine::Template* FindTemplate(const std::vector<const Engine::Template*>& pawnPfs, PawnType type);
    static PawnType TemplateFor(PawnType type);
    bool PlayAnimalAudio(const Tile* previousSelected, const Tile* currentSelected, PawnType centre) const;
    void Refuse(Tile* tile, Refusal why);
    // Where the pawn stands in the table now: the first entry holding it.
    GridCoord CoordOf(const Pawn& pawn) const;
    bool BuildScene(const LevelData& levelData);

    Pieces _pieces;
    TileMap _tiles;
    GridCoord _finishPos;
    ShownPawnMap _shown;
};

} // namespace Brenvik
