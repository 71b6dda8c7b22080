/*
 * Turns a level's text into a LevelData and back. Read sends the text through its tests in turn
 * (size, syntax, members, spread of the tiles, board rules), and the first to refuse ends it with
 * a message that opens with the given name. The helpers return an empty optional and leave the
 * reason in a fault string they share, to which their callers add where it happened. Write builds
 * its text without running those tests.
 */
#include "brenvik/levelio/LevelJson.h"

#include "brenvik/rules/BoardRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <tuple>

namespace Brenvik {

namespace {

using Json = nlohmann::json;

// Reads a member that must hold a 32-bit integer; empty with `fault` set otherwise.
std::optional<std::int32_t> ReadInt(const Json& object, const char* member, std::string& fault) {
    const auto found = object.find(member);
    if (found == object.end()) {
        fault = std::string("missing \"") + member + "\"";
        return std::nullopt;
    }
    // The parser keeps 5.0 as a floating-point number, so it is refused here although its value is
    // whole.
    if (!found->is_number_integer()) {
        fault = std::string("\"") + member + "\" is not an integer";
        return std::nullopt;
    }
    const auto value = found->get<std::int64_t>();
    // Has to be asked of the unsigned value: 18446744073709551615 turns into -1 as a signed 64-bit
    // number and would pass the range test below.
    if (found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        fault = std::string("\"") + member + "\" is out of range";
        return std::nullopt;
    }
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        fault = std::string("\"") + member + "\" is out of range";
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<GridCoord> ReadCoord(const Json& object, const char* member, std::string& fault) {
    const auto found = object.find(member);
    if (found == object.end() || !found->is_object()) {
        fault = std::string("\"") + member + "\" is not a coordinate object";
        return std::nullopt;
    }
    const auto x = ReadInt(*found, "x", fault);
    // y is read only once x has succeeded, so the fault still tells of the first failure. A
    // missing y in Finish ends up as "Finish": missing "y".
    const auto y = x ? ReadInt(*found, "y", fault) : std::nullopt;
    if (!y) {
        fault = std::string("\"") + member + "\": " + fault;
        return std::nullopt;
    }
    return GridCoord{*x, *y};
}

// Each member is read only if the one before it was, which keeps the first fault from being
// overwritten. Members not asked for here are ignored.
std::optional<LevelData> ReadLevel(const Json& root, std::string& fault) {
    if (!root.is_object()) {
        fault = "the text is not a JSON object";
        return std::nullopt;
    }
    LevelData level;
    const auto id = ReadInt(root, "LevelId", fault);
    const auto maxMoves = id ? ReadInt(root, "MaxMoves", fault) : std::nullopt;
    const auto finish = maxMoves ? ReadCoord(root, "Finish", fault) : std::nullopt;
    if (!finish) {
        return std::nullopt;
    }
    level.LevelId = *id;
    level.MaxMoves = *maxMoves;
    level.Finish = *finish;
    const auto pawns = root.find("Pawns");
    if (pawns == root.end() || !pawns->is_array()) {
        fault = "\"Pawns\" is not a list";
        return std::nullopt;
    }
    // Refused before the loop, so an overlong list costs no reading of its entries.
    if (pawns->size() > LevelJson::maxTiles) {
        fault = "the board has " + std::to_string(pawns->size()) + " tiles; a board has at most " +
                std::to_string(LevelJson::maxTiles);
        return std::nullopt;
    }
    for (std::size_t i = 0; i < pawns->size(); ++i) {
        const Json& entry = (*pawns)[i];
        const std::string where = "pawn " + std::to_string(i);
        if (!entry.is_object()) {
            fault = where + " is not an object";
            return std::nullopt;
        }
        const auto position = ReadCoord(entry, "GridPosition", fault);
        const auto type = position ? ReadInt(entry, "Type", fault) : std::nullopt;
        if (!type) {
            fault = where + ": " + fault;
            return std::nullopt;
        }
        level.Pawns.push_back({*position, static_cast<PawnType>(*type)});
    }
    return level;
}

Json CoordJson(GridCoord c) {
    Json j = Json::object();
    j["x"] = c.x;
    j["y"] = c.y;
    return j;
}

} // namespace

// Needs only the byte count, so it can be asked before the text is in memory. A text of exactly
// maxTextBytes passes. The message already holds the name, unlike the one from RefuseSpread.
std::optional<std::string> LevelJson::RefuseSize(std::uintmax_t bytes, std::string_view name) {
    if (bytes <= maxTextBytes) {
        return std::nullopt;
    }
    return std::string(name) + ": the text is " + std::to_string(bytes) + " bytes; a level is at most " +
           std::to_string(maxTextBytes);
}

std::optional<std::string> LevelJson::RefuseSpread(const std::vector<PawnData>& pawns) {
    // No tiles means no spread to refuse, and front() below needs at least one.
    if (pawns.empty()) {
        return std::nullopt;
    }
    // Low and high are the corners of the smallest box around the tiles. Both start at the first
    // tile rather than at (0, 0), which would otherwise count towards the span of a board lying
    // away from it.
    GridCoord low = pawns.front().GridPosition;
    GridCoord high = low;
    for (const PawnData& pawn : pawns) {
        const GridCoord c = pawn.GridPosition;
        // Compared without negating, which the least 32-bit integer does not survive.
        if (c.x < -maxCoordinate || c.x > maxCoordinate || c.y < -maxCoordinate || c.y > maxCoordinate) {
            return "the position (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") lies beyond " +
                   std::to_string(maxCoordinate) + " from (0, 0)";
        }
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    // Both ends are within maxCoordinate now, so the spans are small numbers.
    for (const auto& [axis, from, to] : {std::tuple{"x", low.x, high.x}, std::tuple{"y", low.y, high.y}}) {
        // The span is the difference of the ends, not the number of columns: tiles from x = -3 to
        // x = 4 span 7, though they cover eight.
        if (to - from > maxSpan) {
            return std::string("the tiles' ") + axis + " runs from " + std::to_string(from) + " to " + std::to_string(to) +
                   ", a span of " + std::to_string(to - from) + "; a board spans at most " + std::to_string(maxSpan);
        }
    }
    return std::nullopt;
}

LevelReadResult LevelJson::Read(std::string_view text, std::string_view name) {
    // Comes first so that the parser never builds a tree from an oversized text.
    if (auto refused = RefuseSize(text.size(), name)) {
        return {std::nullopt, std::move(*refused)};
    }
    // The last argument turns exceptions off; bad syntax then gives a discarded value, which the
    // next test catches.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        return {std::nullopt, std::string(name) + ": the text is not valid JSON"};
    }
    std::string fault;
    auto level = ReadLevel(root, fault);
    if (!level) {
        return {std::nullopt, std::string(name) + ": " + fault};
    }
    // Goes before Validate, so the board rules only meet tiles whose positions are within the
    // limits.
    if (const auto spread = RefuseSpread(level->Pawns)) {
        return {std::nullopt, std::string(name) + ": " + *spread};
    }
    if (const auto broken = BoardRules::Validate(*level)) {
        return {std::nullopt, std::string(name) + ": " + *broken};
    }
    // A result has either a level or a message: the message is empty here, and every refusal above
    // leaves the level empty.
    return {std::move(level), {}};
}

std::string LevelJson::Write(const LevelData& level) {
    // nlohmann's object sorts its members; the record's member order is kept by hand.
    std::string out = "{\"LevelId\":" + std::to_string(level.LevelId) + ",\"MaxMoves\":" + std::to_string(level.MaxMoves) +
                      ",\"Finish\":" + CoordJson(level.Finish).dump() + ",\"Pawns\":[";
    for (std::size_t i = 0; i < level.Pawns.size(); ++i) {
        const PawnData& pawn = level.Pawns[i];
        // The separator goes before each tile, with no comma for the first, because JSON allows
        // none after the last. Every tile thus gets a line of its own.
        out += i == 0 ? "\n" : ",\n";
        out += "{\"GridPosition\":" + CoordJson(pawn.GridPosition).dump() +
               ",\"Type\":" + std::to_string(static_cast<std::int32_t>(pawn.Type)) + "}";
    }
    out += "\n]}\n";
    return out;
}

} // namespace Brenvik
