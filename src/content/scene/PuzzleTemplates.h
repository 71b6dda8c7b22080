#pragma once

#include "brenvik/game/AssetLoader.h"
#include "brenvik/rules/PawnType.h"
#include "engine/scene/Template.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AssetRegistry;
}

namespace Content {

// Every template of the puzzle scene and the asset keys they are found by: the tile, a pawn
// for each kind the board builds, per difficulty the enemy model, the animated enemy and the
// pond's scenery, and the meta-ball camera. Shared templates take the colours of the
// difficulty being played when they are instantiated.
class PuzzleTemplates {
public:
    static constexpr int difficulties = 5;
    static constexpr const char* tileKey = "Brenvik/Tile";
    static constexpr const char* metaBallCameraKey = "Brenvik/MetaBallCamera";
    static std::string PawnKey(Brenvik::PawnType type);
    static std::string EnemyModelKey(int difficulty);
    static std::string AnimatedEnemyKey(int difficulty);
    static std::string SceneryKey(int difficulty, int piece);

    PuzzleTemplates();

    // Makes every template loadable by its key.
    void Register(Engine::AssetRegistry& registry) const;

    // What the scene's asset loader is given.
    Engine::AssetReference TileReference() const { return tileKey; }
    std::vector<Brenvik::AssetLoader::PawnTypes> PawnReferences() const;
    std::vector<Brenvik::AssetLoader::DifficultyAssets> DifficultyReferences() const;
    Engine::AssetReference MetaBallCameraReference() const { return metaBallCameraKey; }

    const Engine::Template& Tile() const { return *tile; }
    const Engine::Template& Pawn(Brenvik::PawnType type) const;
    std::vector<const Engine::Template*> Pawns() const;
    const Engine::Template& EnemyModel(int difficulty) const;
    const Engine::Template& AnimatedEnemy(int difficulty) const;
    std::vector<const Engine::Template*> Scenery(int difficulty) const;
    const Engine::Template& MetaBallCamera() const { return *metaBallCamera; }

    // The pawn kinds that have a template of their own (enemies and locks start as plain pads).
    static const std::vector<Brenvik::PawnType>& PawnKinds();

private:
    struct DifficultySet {
        std::shared_ptr<Engine::Template> enemyModel;
        std::shared_ptr<Engine::Template> animatedEnemy;
        std::vector<std::shared_ptr<Engine::Template>> scenery;
    };

    std::shared_ptr<Engine::Template> tile;
    std::vector<std::shared_ptr<Engine::Template>> pawns; // in PawnKinds() order
    std::array<DifficultySet, difficulties> sets;
    std::shared_ptr<Engine::Template> metaBallCamera;
};

} // namespace Content
