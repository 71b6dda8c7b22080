/*
 * Shows a puzzle as objects in the scene and keeps them in step with the moves the rules have
 * worked out. Two maps keyed by grid cell hold the state: _tiles for the fixed tiles and _shown
 * for the pawn standing on each cell. BuildScene fills both, ShowForward and ShowBackward send
 * pawns travelling and then re-key _shown, and ShowChoice marks what a tap selected.
 * PreviewRotation displaces pawns without touching _shown, so ReturnToTiles can send them back to
 * the cells recorded there.
 */
#include "brenvik/board/Board.h"

#include "brenvik/board/WorldPoint.h"
#include "brenvik/presentation/EnemyModelManager.h"
#include "brenvik/presentation/GameAudioLink.h"
#include "brenvik/presentation/GameSessionLink.h"
#include "brenvik/presentation/LillyPadAnimationManager.h"
#include "brenvik/presentation/OneShotSound.h"
#include "brenvik/rules/HexGeometry.h"
#include "brenvik/rules/RotationHelper.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Brenvik {

namespace {

// Takes the first entry, destroys its object and removes it, until the map is empty.
template <class Map>
void DestroyAll(Map& map) {
    while (!map.Empty()) {
        // The entry is copied, so the coordinate is still valid when Erase removes the original.
        const auto [coord, component] = map.Front();
        if (component) {
            Engine::Destroy(component->GameObject());
        }
        map.Erase(coord);
    }
    map.Clear();
}

// Indexed by the numeric value of PawnType, so the order and number of names must follow that
// enum.
constexpr std::array<const char*, 7> typeNames{"Normal", "Dragonfly", "Enemy", "Lock", "Link", "Chain", "Nest"};

std::string TileName(PawnType type, GridCoord c) {
    return std::string(typeNames[static_cast<std::size_t>(type)]) + " (" + std::to_string(c.x) + ", " +
           std::to_string(c.y) + ")";
}

} // namespace

Engine::Vector3 Board::GridToWorld(GridCoord gridPosition) {
    return WorldPoint::ToVector3(HexGeometry::GridToWorld(gridPosition));
}

Engine::Vector3 Board::GridToWorld(CubeCoord gridPosition) {
    return WorldPoint::ToVector3(HexGeometry::GridToWorld(gridPosition));
}

GridCoord Board::WorldToGrid(Engine::Vector3 worldPosition) {
    return HexGeometry::WorldToGrid(WorldPoint::ToFloat3(worldPosition));
}

// Gives the dragonfly's present position, which lies between cells while it is travelling, or the
// zero vector when no dragonfly is shown.
Engine::Vector3 Board::PlayerPos() const {
    for (const auto& [coord, pawn] : _shown) {
        if (pawn && pawn->Type() == PawnType::Dragonfly) {
            return pawn->Transform().Position();
        }
    }
    return Engine::Vector3::Zero();
}

// An empty board counts as stopped.
bool Board::AllPawnsHaveStopped() const {
    for (const auto& [coord, pawn] : _shown) {
        if (pawn && pawn->IsMoving()) {
            return false;
        }
    }
    return true;
}

// Null covers two cases: the cell has no entry, or its entry holds no pawn.
Pawn* Board::ShownPawnAt(GridCoord c) const {
    const auto* pawn = _shown.Find(c);
    return pawn != nullptr ? pawn->Get() : nullptr;
}

// Looks the pawn up by its index, so a pawn displaced by a preview still reports the cell it
// belongs to. Its position decides only when _shown does not hold it.
GridCoord Board::CoordOf(const Pawn& pawn) const {
    for (const auto& [coord, standing] : _shown) {
        if (standing && standing->Index() == pawn.Index()) {
            return coord;
        }
    }
    return WorldToGrid(pawn.Transform().Position());
}

PawnType Board::TemplateFor(PawnType type) {
    // Enemies and locked pads start as plain pads and change on the spot.
    return type == PawnType::Enemy || type == PawnType::Lock ? PawnType::Normal : type;
}

// The kind is read from the Pawn on each template's prototype, and the first match wins. Callers
// looking for a level's pawn pass the kind through TemplateFor first, so an enemy is found as
// Normal.
const Engine::Template* Board::FindTemplate(const std::vector<const Engine::Template*>& pawnPfs, PawnType type) {
    for (const Engine::Template* pf : pawnPfs) {
        if (pf == nullptr) {
            continue;
        }
        const Pawn* pawn = pf->Prototype().GetComponent<Pawn>();
        if (pawn != nullptr && pawn->Type() == type) {
            return pf;
        }
    }
    return nullptr;
}

bool Board::BuildLevel(const LevelData& levelData) { return BuildScene(levelData); }

// Rebuilds the board from the puzzle's present state instead of replaying moves. BuildScene only
// adds objects, so the old ones are cleared first, and the selection goes with the tiles it could
// refer to.
bool Board::ShowState(const Puzzle& puzzle, int fewestMoves) {
    LevelData now;
    now.Finish = puzzle.Finish();
    now.MaxMoves = fewestMoves;
    puzzle.State().ForEach([&](GridCoord c, PawnType kind) { now.Pawns.push_back({c, kind}); });
    ClearLevel();
    Tile::ClearSelection();
    return BuildScene(now);
}

// Every template the level needs is checked before the first object is made, so a refused level
// adds nothing to the scene or the maps.
bool Board::BuildScene(const LevelData& levelData) {
    if (_pieces.tile == nullptr) {
        Engine::Log::Error("Board: no tile template; level not built");
        return false;
    }
    const Engine::Template& tilePf = *_pieces.tile;
    const std::vector<const Engine::Template*>& pawnPfs = _pieces.pawns;
    const bool needsDragonfly = !std::any_of(levelData.Pawns.begin(), levelData.Pawns.end(),
                                             [](const PawnData& p) { return p.Type == PawnType::Dragonfly; });
    for (const PawnData& p : levelData.Pawns) {
        if (FindTemplate(pawnPfs, TemplateFor(p.Type)) == nullptr) {
            Engine::Log::Error("Board: no pawn template for " + TileName(p.Type, p.GridPosition) + "; level not built");
            return false;
        }
    }
    if (needsDragonfly && FindTemplate(pawnPfs, PawnType::Dragonfly) == nullptr) {
        Engine::Log::Error("Board: no dragonfly template for a level without a dragonfly; level not built");
        return false;
    }

    // The list is reset before the loop in which pawns set up their animation, and played only
    // after the loop has gone through them all.
    LillyPadAnimationManager::ResetList();
    Engine::Transform* parent = _pieces.parent;
    for (const PawnData& p : levelData.Pawns) {
        const Engine::Vector3 w = GridToWorld(p.GridPosition);
        Engine::GameObject& tileObject = tilePf.Instantiate(w, Engine::Quaternion::Identity(), parent);
        tileObject.SetName(TileName(p.Type, p.GridPosition));
        _tiles.Set(p.GridPosition, tileObject.GetComponent<Tile>());

        const Engine::Template* pawnPf = FindTemplate(pawnPfs, TemplateFor(p.Type));
        // Whole steps of 60 degrees vary the pads yet keep them lined up with the hex grid: a draw
        // of 2 turns the pad by 120 degrees.
        const float turn = static_cast<float>(Engine::Random::Range(0, 6)) * 60.0f;
        Engine::GameObject& pawnObject =
            pawnPf->Instantiate(w, Engine::Quaternion::AngleAxis(turn, Engine::Vector3::Up()), parent);
        Pawn* pawn = pawnObject.GetComponent<Pawn>();
        // The entry is written even when the object has no Pawn, which is one reason why walks
        // over _shown test each handle before using it.
        _shown.Set(p.GridPosition, pawn);
        if (pawn == nullptr) {
            continue;
        }
        // Plain pads get the enemy template too, because a nest can turn them into enemies later
        // through SpawnFromNests.
        pawn->SetEnemyTemplate(_pieces.enemy);
        if (p.Type == PawnType::Enemy) {
            pawn->ChangeToEnemy(true);
        } else if (p.Type == PawnType::Lock) {
            pawn->ChangeToLocked();
        }
        pawn->SetupLillyPadAnimation();
    }
    // Called after the loop, when all the enemies the level starts with exist.
    if (EnemyModelManager* manager = EnemyModelManager::Instance()) {
        manager->AllInitialEnemiesConnected();
    }
    _finishPos = levelData.Finish;
    // A finish on a cell without a tile marks nothing, though _finishPos still keeps it.
    if (const auto* finish = _tiles.Find(_finishPos); finish != nullptr && *finish) {
        (*finish)->SetFinish();
    }
    LillyPadAnimationManager::PlayAnimation();

    // A level that lists no dragonfly gets one at (0, 0). It takes the place of the pawn the loop
    // put there, and the Set below replaces the entry that pointed to the destroyed one.
    if (needsDragonfly) {
        const GridCoord origin{0, 0};
        if (Pawn* replaced = ShownPawnAt(origin)) {
            Engine::Destroy(replaced->GameObject());
        }
        Engine::GameObject& dragonfly =
            FindTemplate(pawnPfs, PawnType::Dragonfly)->Instantiate(GridToWorld(origin), Engine::Quaternion::Identity(), parent);
        Pawn* pawn = dragonfly.GetComponent<Pawn>();
        if (pawn != nullptr) {
            pawn->SetEnemyTemplate(_pieces.enemy);
        }
        _shown.Set(origin, pawn);
    }
    return true;
}

void Board::ClearLevel() {
    DestroyAll(_tiles);
    DestroyAll(_shown);
}

void Board::Refuse(Tile* tile, Refusal why) {
    // Done before the test for a tile, so a tap on open water also drops the earlier choice and
    // its highlights.
    Tile::ClearSelection();
    ClearHighlights();
    // A tap on open water chose no tile: there is nothing to explain.
    if (tile == nullptr) {
        return;
    }
    tile->FlashRed();
    tile->Shake();
    Refused.Invoke(why);
}

// Returns true when the choice stands, whether or not it offers a turn. A refusal for linked pads
// is handled apart from the others: the tile stays selected and the linked tiles flash, while the
// other refusals drop the selection through Refuse.
bool Board::ShowChoice(GridCoord chosen, const PuzzleSession::Choice& choice) {
    const auto* found = _tiles.Find(chosen);
    Tile* tile = found != nullptr ? found->Get() : nullptr;
    if (tile == nullptr) {
        Refuse(tile, Refusal::NoRing);
        return false;
    }
    if (choice.refusal && *choice.refusal != Refusal::Linked) {
        Refuse(tile, *choice.refusal);
        return false;
    }
    // Read before Select makes this tile the selected one; otherwise PlayAnimalAudio could not
    // tell a new choice from a second tap on the same tile.
    const Tile* previous = Tile::Selected();
    tile->Select();
    if (choice.refusal) {
        for (const GridCoord link : choice.linked) {
            if (const auto* linkTile = _tiles.Find(link); linkTile != nullptr && *linkTile) {
                (*linkTile)->FlashRed();
            }
        }
        tile->Shake();
        Refused.Invoke(Refusal::Linked);
        return false;
    }
    if (PlayAnimalAudio(previous, tile, choice.centre)) {
        // PlayAnimalAudio lets only Starter and Expert through, so whatever is not Starter here is
        // Expert.
        GameAudioLink::Play(GameSessionLink::DifficultyNow() != Difficulty::Starter ? OneShotSound::ExpertEnemyChosen
                                                                                 : OneShotSound::StarterEnemyChosen);
    }
    if (!choice.turn) {
        return true;
    }
    // Each pawn is set either way, so highlights left from the previous choice go out in the same
    // pass that lights the new ones.
    for (const auto& [coord, standing] : _shown) {
        if (standing) {
            standing->SetActive(choice.turn->HasDestination(coord));
        }
    }
    return true;
}

bool Board::PlayAnimalAudio(const Tile* previousSelected, const Tile* currentSelected, PawnType centre) {
    const Difficulty difficulty = GameSessionLink::DifficultyNow();
    return previousSelected != currentSelected && centre == PawnType::Enemy &&
           (difficulty == Difficulty::Starter || difficulty == Difficulty::Expert);
}

void Board::ClearHighlights() {
    for (const auto& [coord, pawn] : _shown) {
        if (pawn) {
            pawn->SetActive(false);
        }
    }
}

// Ends a preview that was not carried out: the keys of _shown did not change during it, so each
// pawn travels back to its own key.
void Board::ReturnToTiles() {
    for (const auto& [coord, pawn] : _shown) {
        if (pawn) {
            pawn->MoveToGridPosition(coord);
        }
    }
}

void Board::ShowForward(const PuzzleStep& step) {
    if (step.restart) {
        return;
    }
    // All sources are looked up before any destination is written. With travels A to B and B to C,
    // writing at once would put A's pawn on B before B's own pawn had been found. Sources are not
    // erased, so the travels must refill each cell they empty, or that cell would go on naming the
    // pawn that left.
    std::vector<std::pair<GridCoord, Engine::Handle<Pawn>>> placed;
    for (const MoveStep& travel : step.travel) {
        Pawn* pawn = ShownPawnAt(travel.source);
        if (pawn == nullptr) {
            continue;
        }
        const auto pivot = RotationHelper::PivotFor(step.pivots, travel.source, travel.destination);
        // Without a pivot the flag is false and the destination merely fills the last argument.
        pawn->MoveToGridPosition(travel.destination, pivot.has_value(), pivot.value_or(travel.destination));
        placed.emplace_back(travel.destination, pawn);
    }
    for (auto& [n, pawn] : placed) {
        _shown.Set(n, pawn);
    }
    // Runs after the re-keying, since the converted cells are named as they stand once the move is
    // done.
    SpawnFromNests(step.converted);
}

// Undoes ShowForward in reverse order, finding each pawn at its destination and sending it to its
// source.
void Board::ShowBackward(const PuzzleStep& step) {
    if (step.restart) {
        return;
    }
    // The pads the nests turned are found where the move left them, before anyone travels back.
    for (const GridCoord c : step.converted) {
        if (Pawn* pawn = ShownPawnAt(c)) {
            pawn->ChangeBackToNormal();
        }
    }
    std::vector<std::pair<GridCoord, Engine::Handle<Pawn>>> placed;
    for (const MoveStep& travel : step.travel) {
        Pawn* pawn = ShownPawnAt(travel.destination);
        if (pawn == nullptr) {
            continue;
        }
        // Source and destination keep their forward order here, so the lookup finds the same pivot
        // as the move being undone; only the target passed to the pawn changes.
        const auto pivot = RotationHelper::PivotFor(step.pivots, travel.source, travel.destination);
        pawn->MoveToGridPosition(travel.source, pivot.has_value(), pivot.value_or(travel.source));
        placed.emplace_back(travel.source, pawn);
    }
    for (auto& [o, pawn] : placed) {
        _shown.Set(o, pawn);
    }
}

void Board::PreviewRotation(float angle, const Move& planned, const std::vector<GridCoord>& pivots) {
    for (const MoveStep& step : planned) {
        Pawn* pawn = ShownPawnAt(step.source);
        if (pawn == nullptr) {
            continue;
        }
        // The recorded cell, not the displaced position, is the starting point, so repeated
        // previews during one drag do not add up.
        const GridCoord o = CoordOf(*pawn);
        const auto pivot = RotationHelper::PivotFor(pivots, o, step.destination);
        if (pivot) {
            pawn->Preview(o, *pivot, angle, true);
        } else {
            // A pawn without a pivot gets a share of the way instead of an angle: half of
            // turnDegrees gives 0.5, whichever direction the turn takes.
            pawn->Preview(o, step.destination, std::fabs(angle) / HexGeometry::turnDegrees, false);
        }
    }
}

// Nests spew on each forward step that is not a restart, even when no pad was converted.
void Board::SpawnFromNests(const std::vector<GridCoord>& converted) {
    for (const GridCoord c : converted) {
        if (Pawn* pawn = ShownPawnAt(c)) {
            pawn->ChangeToEnemy(false);
        }
    }
    // Collected first so that SpewSeeds is not called while _shown is being walked.
    std::vector<Pawn*> nests;
    for (const auto& [coord, pawn] : _shown) {
        if (pawn && pawn->Type() == PawnType::Nest) {
            nests.push_back(pawn.Get());
        }
    }
    for (Pawn* nest : nests) {
        nest->SpewSeeds();
    }
}

} // namespace Brenvik
