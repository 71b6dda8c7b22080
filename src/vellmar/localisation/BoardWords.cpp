/*
 * Puts board states and moves into sentences. Templates come from the lookup given to the
 * constructor, and Format fills in their numbered marks. Places are told as row and tile numbers
 * worked out by Rows and Locate, so Tile, Move and Hint agree with the rows Board reads out. The
 * object keeps nothing but the lookup; each sentence is built from the states passed in.
 */
#include "vellmar/localisation/BoardWords.h"

#include "brenvik/rules/HexGeometry.h"
#include "brenvik/rules/RotationHelper.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

namespace Vellmar {

namespace {

using Brenvik::BoardState;
using Brenvik::GridCoord;
using Brenvik::PawnType;

// The six neighbours of a pointy-topped tile, clockwise from the upper left, with their names;
// the screen's up is the board's growing y.
struct Side {
    GridCoord offset;
    const char* key;
};
// Tile walks this table from the top, so its order is also the order in which neighbours are
// spoken. Opposite sides cancel out: up-left (-1, 1) and down-right (1, -1) add up to zero.
constexpr std::array<Side, 6> sides{{
    {{-1, 1}, "Said up-left"},
    {{0, 1}, "Said up-right"},
    {{1, 0}, "Said right"},
    {{1, -1}, "Said down-right"},
    {{0, -1}, "Said down-left"},
    {{-1, 0}, "Said left"},
}};

std::optional<GridCoord> Find(const BoardState& state, PawnType kind) {
    std::optional<GridCoord> found;
    state.ForEach([&](GridCoord c, PawnType k) {
        // The visitor does not stop the walk, so the test on found is what keeps the first match.
        if (!found && k == kind) {
            found = c;
        }
    });
    return found;
}

std::vector<GridCoord> All(const BoardState& state, PawnType kind) {
    std::vector<GridCoord> found;
    state.ForEach([&](GridCoord c, PawnType k) {
        if (k == kind) {
            found.push_back(c);
        }
    });
    return found;
}

// Rows from the top of the screen (highest y first), each from the left (lowest x first).
std::map<int, std::vector<GridCoord>, std::greater<>> Rows(const Brenvik::BoardLayout& layout) {
    std::map<int, std::vector<GridCoord>, std::greater<>> rows;
    for (const GridCoord c : layout.Tiles()) {
        rows[c.y].push_back(c);
    }
    // Place numbers are positions in these rows, so the sort is what makes them count from the
    // left whatever order Tiles gives.
    for (auto& [y, row] : rows) {
        std::sort(row.begin(), row.end(), [](GridCoord a, GridCoord b) { return a.x < b.x; });
    }
    return rows;
}

} // namespace

BoardWords::BoardWords(Lookup words) : lookup(std::move(words)) {}

int BoardWords::Steps(GridCoord a, GridCoord b) {
    return static_cast<int>(Brenvik::HexGeometry::Distance(a, b));
}

// Both numbers count from 1, and only rows that have tiles are counted: with tiles at y 3 and y 1
// alone, y 1 is row 2. In a row with x 1, 3 and 4, the tile at x 3 is place 2. A coordinate
// outside the layout gives a default RowPlace.
BoardWords::RowPlace BoardWords::Locate(const Brenvik::BoardLayout& layout, GridCoord at) {
    int row = 0;
    for (const auto& [y, tiles] : Rows(layout)) {
        ++row;
        if (y != at.y) {
            continue;
        }
        const auto found = std::find(tiles.begin(), tiles.end(), at);
        if (found == tiles.end()) {
            return {};
        }
        return {row, static_cast<int>(found - tiles.begin()) + 1};
    }
    return {};
}

// Replaces each {0}, {1} and so on with the value of that index: "Row {0}, tile {1}" with 2 and 3
// becomes "Row 2, tile 3". A mark without a value stays in the text.
std::string BoardWords::Format(const std::string& key, const std::vector<std::string>& values) const {
    std::string text = lookup(key);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted value, so a value that contains its own mark
        // cannot make the loop run for ever.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size())) {
            text.replace(at, mark.size(), values[i]);
        }
    }
    return text;
}

std::string BoardWords::Joined(const std::vector<std::string>& parts) const {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

std::string BoardWords::Place(const Brenvik::BoardLayout& layout, GridCoord at) const {
    const RowPlace where = Locate(layout, at);
    return Format("Said row tile", {std::to_string(where.row), std::to_string(where.place)});
}

std::string BoardWords::Kind(PawnType kind) const {
    switch (kind) {
    case PawnType::Normal: return lookup("Said pad");
    case PawnType::Dragonfly: return lookup("Said dragonfly");
    case PawnType::Enemy: return lookup("Said enemy");
    case PawnType::Lock: return lookup("Said lock");
    case PawnType::Link: return lookup("Said link");
    case PawnType::Chain: return lookup("Said chain");
    case PawnType::Nest: return lookup("Said nest");
    }
    // Reached only by a value outside the listed kinds, which is then spoken as a pad.
    return lookup("Said pad");
}

// A tile for which the state finds no pawn is named as a normal pad, and the finish wraps whatever
// name results.
std::string BoardWords::KindAt(const BoardState& state, GridCoord finish, GridCoord at) const {
    const PawnType* kind = state.Find(at);
    const std::string named = Kind(kind != nullptr ? *kind : PawnType::Normal);
    return at == finish ? Format("Said glowing", {named}) : named;
}

// Gives an empty string when there is no dragonfly; Tile and Board test for that before they add a
// space. One step has its own template, so the wording can be singular.
std::string BoardWords::Distance(const BoardState& state, GridCoord finish) const {
    const std::optional<GridCoord> dragonfly = Find(state, PawnType::Dragonfly);
    if (!dragonfly) {
        return {};
    }
    const int steps = Steps(*dragonfly, finish);
    if (steps == 0) {
        return lookup("Said home");
    }
    return steps == 1 ? lookup("Said distance one") : Format("Said distance", {std::to_string(steps)});
}

std::string BoardWords::Tile(const BoardState& state, GridCoord finish, GridCoord at) const {
    std::vector<std::string> around;
    std::vector<std::string> danger;
    for (const Side& side : sides) {
        const GridCoord next = at + side.offset;
        const PawnType* kind = state.Find(next);
        // Sides where the state finds nothing are left out, unlike the centre tile, which KindAt
        // names in any case.
        if (kind == nullptr) {
            continue;
        }
        around.push_back(lookup(side.key) + " " + KindAt(state, finish, next));
        // An enemy is told twice: by kind among the neighbours, and by direction alone in the
        // warning.
        if (*kind == PawnType::Enemy) {
            danger.push_back(lookup(side.key));
        }
    }
    std::string text = Format("Said tile", {Place(state.Layout(), at), KindAt(state, finish, at)});
    // It opens the sentence; the place is written to stand inside one.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        // Only ASCII letters are raised; the first byte of a multi-byte UTF-8 character lies
        // outside a to z and is left as it is.
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    if (!around.empty()) {
        text += " " + Format("Said around", {Joined(around)});
    }
    if (!danger.empty()) {
        text += " " + Format("Said danger", {Joined(danger)});
    }
    const std::string distance = Distance(state, finish);
    return distance.empty() ? text : text + " " + distance;
}

std::string BoardWords::Moves(int moves, int fewest) const {
    return Format("Said moves", {std::to_string(moves), std::to_string(fewest)});
}

// Builds the report in spoken order: the turn, the dragonfly, the creatures, the pads, the woken
// nests, the danger, the distance and last the move count. Parts with nothing to tell are left
// out, and the rest are joined with spaces.
std::string BoardWords::Move(const BoardState& before, const Brenvik::PuzzleStep& step, const BoardState& after,
                             GridCoord finish, int moves, int fewest) const {
    const Brenvik::BoardLayout& layout = after.Layout();
    std::vector<std::string> parts;
    parts.push_back(Format(step.move.clockwise ? "Said turned cw" : "Said turned ccw", {Place(layout, step.move.centre)}));
    int creatures = 0;
    int pads = 0;
    for (const Brenvik::MoveStep& travel : step.travel) {
        // A step that ends where it began is no movement and must not raise the counts.
        if (travel.source == travel.destination) {
            continue;
        }
        // The kind is read from the state before the move, since the source is where the pawn
        // stood then. The dragonfly is skipped because it gets its own sentence.
        const PawnType* kind = before.Find(travel.source);
        if (kind == nullptr || *kind == PawnType::Dragonfly) {
            continue;
        }
        // Everything that is neither enemy nor dragonfly counts as a pad here, locks, links,
        // chains and nests included.
        ++(*kind == PawnType::Enemy ? creatures : pads);
    }
    if (const std::optional<GridCoord> dragonfly = Find(after, PawnType::Dragonfly)) {
        // Compares optionals, so a dragonfly that was absent before the move also counts as moved.
        const bool moved = Find(before, PawnType::Dragonfly) != dragonfly;
        parts.push_back(Format(moved ? "Said dragonfly moved" : "Said dragonfly stayed", {Place(layout, *dragonfly)}));
    }
    if (creatures > 0) {
        parts.push_back(Format("Said creatures moved", {std::to_string(creatures)}));
    }
    if (pads > 0) {
        parts.push_back(Format("Said pads moved", {std::to_string(pads)}));
    }
    if (!step.converted.empty()) {
        parts.push_back(Format("Said nests woke", {std::to_string(step.converted.size())}));
    }
    const std::optional<GridCoord> dragonfly = Find(after, PawnType::Dragonfly);
    if (dragonfly) {
        const std::vector<GridCoord> enemies = All(after, PawnType::Enemy);
        // The warning is for an enemy exactly two steps away. With enemies at 2 and 3 steps it is
        // spoken; with one at 1 step, or with the dragonfly on the finish, it is not.
        const bool close = std::any_of(enemies.begin(), enemies.end(), [&](GridCoord e) { return Steps(e, *dragonfly) == 2; });
        const bool caught = std::any_of(enemies.begin(), enemies.end(), [&](GridCoord e) { return Steps(e, *dragonfly) == 1; });
        if (close && !caught && *dragonfly != finish) {
            parts.push_back(lookup("Said close danger"));
        }
        // Added only when a dragonfly exists; otherwise Distance returns an empty part and the
        // joining below would leave a double space.
        parts.push_back(Distance(after, finish));
    }
    parts.push_back(Moves(moves, fewest));
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : " ") + part;
    }
    return text;
}

std::string BoardWords::Hint(const Brenvik::BoardLayout& layout, Brenvik::PlayerMove move) const {
    return Format(move.clockwise ? "Said hint cw" : "Said hint ccw", {Place(layout, move.centre)});
}

std::string BoardWords::Board(const BoardState& state, GridCoord finish) const {
    std::string text = lookup("Said board");
    int row = 0;
    // The counter follows the order Locate uses, and every tile adds one word, so the third word
    // of row 2 is the tile that Place calls row 2, tile 3.
    for (const auto& [y, tiles] : Rows(state.Layout())) {
        std::vector<std::string> kinds;
        for (const GridCoord c : tiles) {
            kinds.push_back(KindAt(state, finish, c));
        }
        text += " " + Format("Said row", {std::to_string(++row), Joined(kinds)});
    }
    const std::string distance = Distance(state, finish);
    return distance.empty() ? text : text + " " + distance;
}

} // namespace Vellmar
