#pragma once

#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/LevelData.h"
#include "brenvik/rules/OrderedMap.h"
#include "brenvik/rules/PawnType.h"
#include "brenvik/rules/RotationHelper.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Brenvik {

// The rules of a whole board that need no scene: building the starting pawn map, the nests'
// conversions, defeat and victory. The game's board and the solver both call these, so they
// cannot disagree. Maps follow the pawn-map shape RotationHelper describes.
class BoardRules {
public:
    // Where a level record breaks the rules a board is built on: every position once, the finish
    // on the board, known pawn kinds, and a place for the dragonfly. Empty when the level is
    // sound.
    static std::optional<std::string> Validate(const LevelData& level);

    // The pawns the board starts with, in table order: a level without a dragonfly gets one at
    // (0, 0) in place of the pawn listed there.
    static OrderedMap<GridCoord, PawnType> StartingPawns(const LevelData& level);

    template <class Map>
    static std::optional<GridCoord> FirstOfType(const Map& pawns, PawnType type) {
        std::optional<GridCoord> found;
        pawns.ForEach([&](GridCoord k, const typename Map::mapped_type& pawn) {
            if (!found && PawnTraits<typename Map::mapped_type>::TypeOf(pawn) == type) {
                found = k;
            }
        });
        return found;
    }

    // The Normal pawns the nests turn into enemies after a move, each once, in the order the
    // nests (table order) and their rings (direction order) reach them.
    template <class Map>
    static std::vector<GridCoord> NestConversions(const Map& pawns) {
        using Value = typename Map::mapped_type;
        std::vector<GridCoord> nests;
        pawns.ForEach([&](GridCoord k, const Value& pawn) {
            if (PawnTraits<Value>::TypeOf(pawn) == PawnType::Nest) {
                nests.push_back(k);
            }
        });
        std::vector<GridCoord> converted;
        for (const GridCoord nest : nests) {
            for (const auto& entry : RotationHelper::GatherNeighbours(pawns, nest)) {
                const bool normal = PawnTraits<Value>::TypeOf(*entry.pawn) == PawnType::Normal;
                if (normal && std::find(converted.begin(), converted.end(), entry.coord) == converted.end()) {
                    converted.push_back(entry.coord);
                }
            }
        }
        return converted;
    }

    // Puts every pawn of `move` on its destination at once (each read before any is written).
    // The map needs Find and Set, as OrderedMap has.
    template <class Map>
    static void ApplyMove(Map& pawns, const Move& move) {
        std::vector<typename Map::mapped_type> carried;
        carried.reserve(move.Size());
        for (const MoveStep& step : move) {
            carried.push_back(*pawns.Find(step.source));
        }
        for (std::size_t i = 0; i < move.Size(); ++i) {
            pawns.Set(move[i].destination, carried[i]);
        }
    }

    // The enemy that catches the dragonfly: the first Enemy around the first Dragonfly.
    template <class Map>
    static std::optional<GridCoord> CheckForDefeat(const Map& pawns) {
        using Value = typename Map::mapped_type;
        const auto dragonfly = FirstOfType(pawns, PawnType::Dragonfly);
        if (!dragonfly) {
            return std::nullopt;
        }
        for (const auto& entry : RotationHelper::GatherNeighbours(pawns, *dragonfly)) {
            if (PawnTraits<Value>::TypeOf(*entry.pawn) == PawnType::Enemy) {
                return entry.coord;
            }
        }
        return std::nullopt;
    }

    template <class Map>
    static bool CheckForVictory(const Map& pawns, GridCoord finish) {
        const auto* pawn = pawns.Find(finish);
        return pawn != nullptr && PawnTraits<typename Map::mapped_type>::TypeOf(*pawn) == PawnType::Dragonfly;
    }
};

} // namespace Brenvik
