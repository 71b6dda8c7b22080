#pragma once

#include "brenvik/game/Pawn.h"
#include "brenvik/board/Tile.h"
#include "brenvik/rules/CubeCoord.h"
#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/LevelData.h"
#include "brenvik/rules/OrderedMap.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class Template;
}

namespace Brenvik {

// The state of one puzzle: the tile at each coordinate, the pawn standing on each tile now,
// and the finish. Builds it from a level record, answers the controller's questions, carries
// out and previews moves through RotationHelper, and lets the nests act after each move.
class Board : public Engine::Behaviour {
public:
    using TileMap = OrderedMap<GridCoord, Engine::Handle<Tile>>;
    using PawnMap = OrderedMap<GridCoord, Engine::Handle<Pawn>>;

    static constexpr float tileSize = 0.995f;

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
    bool TrySelectTile(Engine::Vector3 worldPos);
    void ClearHighlights();
    void ReturnToTiles();
    bool Rotate(bool clockwise);
    void PreviewRotation(float angle, const Tile& centreTile, bool clockwise);
    void SpawnFromNests();
    // The catching enemy: the first Enemy, in ring order, next to the dragonfly.
    bool CheckForDefeat(std::pair<GridCoord, Pawn*>& enemy) const;
    bool CheckForVictory() const;

private:
    static const Engine::Template* FindTemplate(const std::vector<const Engine::Template*>& pawnPfs, PawnType type);
    static PawnType TemplateFor(PawnType type);
    bool PlayAnimalAudio(const Tile* previousSelected, const Tile* currentSelected, GridCoord gridPos) const;
    void Refuse(Tile* tile);
    Pawn* PawnAt(GridCoord c) const;
    // Where the pawn stands in the table now: the first entry holding it.
    GridCoord CoordOf(const Pawn& pawn) const;

    TileMap _tiles;
    GridCoord _finishPos;
    PawnMap _pawns;
};

} // namespace Brenvik
