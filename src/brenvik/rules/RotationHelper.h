#pragma once

#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/Move.h"
#include "brenvik/rules/PawnType.h"
#include "brenvik/rules/Ring.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace Brenvik {

// Decides what one move does. Works on any pawn map that offers
//   const mapped_type* Find(GridCoord) const   and   ForEach(visit(GridCoord, const mapped_type&))
// enumerating in table order, with PawnTraits<mapped_type> telling a pawn's kind. The game's
// board, the tests and the solver therefore run the very same rules.
//
// The direction and centre of a call live in a per-call context instead of static fields, so
// nested or interleaved calls (the solver asks for many moves of one state) cannot disturb
// each other.
class RotationHelper {
public:
    static constexpr std::array<GridCoord, 6> neighbourDirections{
        GridCoord{1, 0}, GridCoord{1, -1}, GridCoord{0, -1}, GridCoord{-1, 0}, GridCoord{-1, 1}, GridCoord{0, 1}};

    // The move for this centre and direction, or none. `rotators` receives the pivots.
    template <class Map>
    static std::optional<Move> HandleRotation(const Map& pawns, bool clockwise, GridCoord rotationCentre,
                                              std::vector<GridCoord>& rotators) {
        const Call<Map> call{pawns, clockwise, rotationCentre};
        rotators.assign(1, rotationCentre);
        const auto* centrePawn = pawns.Find(rotationCentre);
        if (centrePawn == nullptr) {
            return std::nullopt;
        }
        switch (TypeOf<Map>(*centrePawn)) {
        case PawnType::Lock:
            return std::nullopt;
        case PawnType::Link:
            return call.LinkRotation(rotators);
        case PawnType::Chain:
            return call.ChainRotation(rotators);
        default:
            return call.NormalRotation();
        }
    }

    template <class Map>
    static Ring<typename Map::mapped_type> GatherNeighbours(const Map& pawns, GridCoord centre) {
        Ring<typename Map::mapped_type> ring;
        for (const GridCoord d : neighbourDirections) {
            const GridCoord k = centre + d;
            if (const auto* pawn = pawns.Find(k)) {
                ring.Add(k, pawn);
            }
        }
        return ring;
    }

    // The coordinates of `coords` next to `centre`, in direction-table order.
    static std::vector<GridCoord> GatherNeighbours(const std::vector<GridCoord>& coords, GridCoord centre);

    // Extends `chain` depth-first, in direction-table order, with the Chain pawns connected to
    // `centre`.
    template <class Map>
    static void GetChain(const Map& pawns, GridCoord centre, std::vector<GridCoord>& chain) {
        for (const auto& entry : GatherNeighbours(pawns, centre)) {
            if (TypeOf<Map>(*entry.pawn) == PawnType::Chain && !ContainsCoord(chain, entry.coord)) {
                chain.push_back(entry.coord);
                GetChain(pawns, entry.coord, chain);
            }
        }
    }

    static GridCoord CalculateRotation(GridCoord hex, GridCoord rotationPoint, bool clockwise);

    // The pivot a pawn of a move swings about between `source` and `destination`, given the
    // move's pivots; none when it slides straight (a chain's outline step that no single
    // member explains). Travel forward and back, and every preview, ask here.
    static std::optional<GridCoord> PivotFor(const std::vector<GridCoord>& rotators, GridCoord source,
                                             GridCoord destination);

    template <class V>
    static Move SimpleRotate(const Ring<V>& neighbours, GridCoord rotationPoint, bool clockwise) {
        Move move;
        for (const auto& entry : neighbours) {
            move.Add(CalculateRotation(entry.coord, rotationPoint, clockwise), entry.coord);
        }
        return move;
    }

private:
    template <class Map>
    static PawnType TypeOf(const typename Map::mapped_type& pawn) {
        return PawnTraits<typename Map::mapped_type>::TypeOf(pawn);
    }

    static bool ContainsCoord(const std::vector<GridCoord>& coords, GridCoord c) {
        return std::find(coords.begin(), coords.end(), c) != coords.end();
    }

    template <class Map>
    struct Call {
        using Value = typename Map::mapped_type;

        const Map& pawns;
        bool clockwise;
        GridCoord centre;

        bool HasLink(const Ring<Value>& ring) const {
            return std::any_of(ring.begin(), ring.end(),
                               [](const RingEntry<Value>& e) { return TypeOf<Map>(*e.pawn) == PawnType::Link; });
        }

        std::optional<Move> NormalRotation() const {
            const auto ring = GatherNeighbours(pawns, centre);
            if (ring.Size() <= 5 || HasLink(ring)) {
                return std::nullopt;
            }
            return SimpleRotate(ring, centre, clockwise);
        }

        // Rings that overlap would send one pawn to two places; such a move is refused
        // instead of leaving the pawn map inconsistent.
        std::optional<Move> LinkRotation(std::vector<GridCoord>& linkedPawns) const {
            const GridCoord first = linkedPawns.front();
            pawns.ForEach([&](GridCoord k, const Value& pawn) {
                if (TypeOf<Map>(pawn) == PawnType::Link && !(k == first)) {
                    linkedPawns.push_back(k);
                }
            });
            Move move;
            for (const GridCoord link : linkedPawns) {
                const auto ring = GatherNeighbours(pawns, link);
                if (ring.Size() < 6 || HasLink(ring)) {
                    continue;
                }
                for (const MoveStep& step : SimpleRotate(ring, link, clockwise)) {
                    if (move.HasDestination(step.destination) || move.HasSource(step.source)) {
                        return std::nullopt;
                    }
                    move.Add(step.destination, step.source);
                }
            }
            return move;
        }

        std::optional<Move> ChainRotation(std::vector<GridCoord>& chain) const {
            GetChain(pawns, centre, chain);
            if (chain.size() == 1) {
                return NormalRotation();
            }
            std::vector<RingEntry<Value>> neighbours;
            for (const GridCoord member : chain) {
                const auto ring = GatherNeighbours(pawns, member);
                if (ring.Size() < 6) {
                    chain.resize(1);
                    return NormalRotation();
                }
                for (const auto& entry : ring) {
                    const bool listed = std::any_of(neighbours.begin(), neighbours.end(),
                                                    [&](const RingEntry<Value>& n) { return n.coord == entry.coord; });
                    if (TypeOf<Map>(*entry.pawn) != PawnType::Chain && !listed) {
                        neighbours.push_back(entry);
                    }
                }
            }
            const bool linkAround = std::any_of(neighbours.begin(), neighbours.end(), [](const RingEntry<Value>& e) {
                return TypeOf<Map>(*e.pawn) == PawnType::Link;
            });
            if (linkAround) {
                chain.resize(1);
                return NormalRotation();
            }
            Move move;
            for (const auto& entry : neighbours) {
                const auto destination = ChainDestination(chain, entry.coord);
                if (!destination) {
                    return std::nullopt;
                }
                move.Add(*destination, entry.coord);
            }
            // A group with a pocket can send two pawns to one place; refuse such a move.
            if (!move.IsPermutation()) {
                return std::nullopt;
            }
            return move;
        }

        // One place along the group's outline: turn about the nearest member, then step past
        // any Chain pawn in the travelling pawn's own ring. Stepping is bounded by the ring.
        std::optional<GridCoord> ChainDestination(const std::vector<GridCoord>& chain, GridCoord k) const {
            const GridCoord pivot = NearestMember(chain, k);
            const GridCoord t = CalculateRotation(k, pivot, clockwise);
            if (pawns.Find(t) == nullptr) {
                return t;
            }
            const auto own = GatherNeighbours(pawns, k);
            const std::size_t size = own.Size();
            std::size_t i = 0;
            while (i < size && !(own[i].coord == t)) {
                ++i;
            }
            if (i == size) {
                return t;
            }
            for (std::size_t steps = 0; steps < size; ++steps) {
                if (TypeOf<Map>(*own[i].pawn) != PawnType::Chain) {
                    return own[i].coord;
                }
                i = clockwise ? (i + size - 1) % size : (i + 1) % size;
            }
            return std::nullopt;
        }

        static GridCoord NearestMember(const std::vector<GridCoord>& chain, GridCoord k) {
            GridCoord best = chain.front();
            // In double, which is exact for any board the game plays and cannot overflow for
            // coordinates from either end of the 32-bit range.
            double bestValue = -1.0;
            for (const GridCoord member : chain) {
                const double dx = static_cast<double>(k.x) - member.x;
                const double dy = static_cast<double>(k.y) - member.y;
                const double dz = -dx - dy;
                const double value = dx * dx + dy * dy + dz * dz;
                if (bestValue < 0.0 || value < bestValue) {
                    bestValue = value;
                    best = member;
                }
            }
            return best;
        }
    };
};

} // namespace Brenvik
