#pragma once

#include "brenvik/board/Pawn.h"
#include "brenvik/board/Tile.h"
#include "brenvik/rules/CubeCoord.h"
#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/HexGeometry.h"
#include "brenvik/rules/LevelData.h"
#include "brenvik/rules/Move.h"
#include "brenvik/rules/OrderedMap.h"
#include "brenvik/rules/Puzzle.h"
#include "brenvik/rules/PuzzleSession.h"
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

    // Raised with each refusal of a chosen tile, for the display to explain.
    using Refusal = PuzzleSession::Refusal;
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
    // Shows the choice of a tile as the session judged it: chosen, with the pads its turn would
    // move lit, or refused, flashing and saying why. False when refused.
    bool ShowChoice(GridCoord chosen, const PuzzleSession::Choice& choice);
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
    static bool PlayAnimalAudio(const Tile* previousSelected, const Tile* currentSelected, PawnType centre);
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
