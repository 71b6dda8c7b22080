#include "Generator.h"

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/rules/BoardRules.h"
#include "brenvik/rules/LevelShapes.h"
#include "brenvik/rules/RotationHelper.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>

namespace Brenvik::Levels {

namespace {

std::vector<int> Numbers(const std::string& text) {
    std::vector<int> numbers;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ':')) {
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) {
            return {};
        }
        numbers.push_back(std::atoi(part.c_str()));
    }
    return numbers;
}

bool IsMechanic(PawnType t) { return t != PawnType::Normal && t != PawnType::Enemy && t != PawnType::Dragonfly; }

int Optimum(const LevelData& level, int maxDepth, std::size_t* states, std::size_t maxStates = 1'000'000) {
    SolveLimits limits;
    limits.maxDepth = maxDepth;
    limits.maxStates = maxStates;
    const SolveResult r = Solver::Solve(level, limits);
    if (states != nullptr) {
        *states = r.statesSearched;
    }
    return r.outcome == SolveResult::Outcome::Solved ? static_cast<int>(r.moves.size()) : -1;
}

class Builder {
public:
    Builder(const GeneratorOptions& options, std::mt19937& random) : _options(options), _random(random) {
        for (const GridCoord c : options.shape) {
            _types.Set(c, PawnType::Normal);
        }
    }

    std::optional<LevelData> Build() {
        const auto dragonfly = PlaceOn(PawnType::Dragonfly);
        if (!dragonfly) {
            return std::nullopt;
        }
        for (int i = 0; i < _options.chainGroups; ++i) {
            if (!GrowChain()) {
                return std::nullopt;
            }
        }
        if (!Place(PawnType::Link, _options.links) || !Place(PawnType::Lock, _options.locks) ||
            !Place(PawnType::Nest, _options.nests) || !Place(PawnType::Enemy, _options.enemies)) {
            return std::nullopt;
        }
        LevelData level;
        level.Finish = *dragonfly;
        for (const auto& [c, t] : _types) {
            level.Pawns.push_back({c, t});
            if (!(c == *dragonfly)) {
                level.Finish = c; // any tile but the dragonfly's, so the start is not won
            }
        }
        _dragonfly = *dragonfly;
        return level;
    }

    GridCoord Dragonfly() const { return _dragonfly; }

    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(_random); }

private:
    std::vector<GridCoord> Free() const {
        std::vector<GridCoord> free;
        for (const auto& [c, t] : _types) {
            if (t == PawnType::Normal) {
                free.push_back(c);
            }
        }
        return free;
    }

    std::optional<GridCoord> PlaceOn(PawnType type) {
        const auto free = Free();
        if (free.empty()) {
            return std::nullopt;
        }
        const GridCoord c = free[Pick(free.size())];
        _types.Set(c, type);
        return c;
    }

    bool Place(PawnType type, int count) {
        for (int i = 0; i < count; ++i) {
            if (!PlaceOn(type)) {
                return false;
            }
        }
        return true;
    }

    bool GrowChain() {
        auto start = PlaceOn(PawnType::Chain);
        if (!start) {
            return false;
        }
        std::vector<GridCoord> group{*start};
        for (int i = 1; i < _options.chainSize; ++i) {
            std::vector<GridCoord> options;
            for (const GridCoord m : group) {
                for (const auto& e : RotationHelper::GatherNeighbours(_types, m)) {
                    if (*e.pawn == PawnType::Normal) {
                        options.push_back(e.coord);
                    }
                }
            }
            if (options.empty()) {
                return false;
            }
            const GridCoord next = options[Pick(options.size())];
            _types.Set(next, PawnType::Chain);
            group.push_back(next);
        }
        return true;
    }

    const GeneratorOptions& _options;
    std::mt19937& _random;
    OrderedMap<GridCoord, PawnType> _types;
    GridCoord _dragonfly;
};

} // namespace

int Generator::HexDistance(GridCoord a, GridCoord b) {
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    return (std::abs(dx) + std::abs(dy) + std::abs(dx + dy)) / 2;
}

std::vector<GridCoord> Generator::Shape(const std::string& name) {
    const auto colon = name.find(':');
    if (colon == std::string::npos) {
        return {};
    }
    const std::string kind = name.substr(0, colon);
    const auto n = Numbers(name.substr(colon + 1));
    std::vector<GridCoord> tiles;
    if (kind == "hex" && n.size() == 1) {
        const int r = n[0];
        for (int y = -r; y <= r; ++y) {
            for (int x = -r; x <= r; ++x) {
                if (std::abs(x + y) <= r) {
                    tiles.push_back({x, y});
                }
            }
        }
    } else if (kind == "rect" && n.size() == 2) {
        for (int y = 0; y < n[1]; ++y) {
            for (int x = 0; x < n[0]; ++x) {
                tiles.push_back({x - (y + 1) / 2, y - n[1] / 2});
            }
        }
    } else if (kind == "para" && n.size() == 2) {
        for (int y = 0; y < n[1]; ++y) {
            for (int x = 0; x < n[0]; ++x) {
                tiles.push_back({x - n[0] / 2, y - n[1] / 2});
            }
        }
    } else if (kind == "tri" && n.size() == 1) {
        for (int y = 0; y < n[0]; ++y) {
            for (int x = 0; x < n[0] - y; ++x) {
                tiles.push_back({x - n[0] / 3, y - n[0] / 3});
            }
        }
    }
    return tiles;
}

std::vector<Candidate> Generator::Generate(const GeneratorOptions& options, const std::function<void(const Candidate&)>& found) {
    std::vector<Candidate> candidates;
    std::mt19937 random(options.seed);
    for (int attempt = 0; attempt < options.tries && static_cast<int>(candidates.size()) < options.count; ++attempt) {
        Builder builder(options, random);
        auto level = builder.Build();
        if (!level || LevelJson::RefuseSpread(level->Pawns) || BoardRules::Validate(*level) ||
            LevelShapes::FindUnsettledShape(*level)) {
            continue;
        }
        // Every finish is tried; the deepest optimum in range makes the level. A* with the
        // distance bound settles each in a few thousand states.
        int optimum = -1;
        std::size_t states = 0;
        GridCoord best;
        for (const PawnData& p : level->Pawns) {
            const bool standable = p.Type == PawnType::Normal || p.Type == PawnType::Lock;
            if (!standable || HexDistance(p.GridPosition, builder.Dragonfly()) < options.minDistance) {
                continue;
            }
            level->Finish = p.GridPosition;
            std::size_t searched = 0;
            const int found = Optimum(*level, options.maxMoves, &searched, options.maxStates);
            if (found >= options.minMoves && found <= options.maxMoves && found > optimum) {
                optimum = found;
                states = searched;
                best = p.GridPosition;
            }
        }
        if (optimum < 0) {
            continue;
        }
        level->Finish = best;
        if (options.requireEffect) {
            LevelData plain = *level;
            bool hasMechanic = false;
            for (PawnData& p : plain.Pawns) {
                hasMechanic = hasMechanic || IsMechanic(p.Type);
                p.Type = IsMechanic(p.Type) ? PawnType::Normal : p.Type;
            }
            if (hasMechanic && Optimum(plain, options.maxMoves + 2, nullptr) == optimum) {
                continue;
            }
            LevelData free = *level;
            bool hasEnemy = false;
            for (PawnData& p : free.Pawns) {
                hasEnemy = hasEnemy || p.Type == PawnType::Enemy;
                p.Type = p.Type == PawnType::Enemy ? PawnType::Normal : p.Type;
            }
            if (hasEnemy && !hasMechanic && Optimum(free, options.maxMoves + 2, nullptr) == optimum) {
                continue;
            }
        }
        level->MaxMoves = optimum;
        candidates.push_back({*level, states});
        if (found) {
            found(candidates.back());
        }
    }
    return candidates;
}

} // namespace Brenvik::Levels
