#include "brenvik/levelio/PuzzleCodeFields.h"

#include "brenvik/levelio/LevelJson.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Brenvik {

namespace {

// A board spans at most maxSpan along x and y, so both spans fit one number below 81.
constexpr std::uint32_t spanValues = LevelJson::maxSpan + 1;
constexpr int spanBits = 7;
static_assert(spanValues * spanValues <= (1u << spanBits));

// Where a box's middle may lie: well past maxCoordinate, so such a code reads and is then
// refused in the level reader's own words, yet near enough that nothing overflows.
constexpr int middleGammaBits = 24;

// The fewest moves in five bits when below 32, else all 32.
constexpr int shortMovesBits = 5;
constexpr std::int32_t shortMovesLimit = 1 << shortMovesBits;

// A prefix code for the kinds, the shortest for the commonest in the shipped levels: most tiles
// are plain pads. It is complete, so any five bits begin with a kind.
struct KindCode {
    PawnType type;
    std::uint32_t bits;
    int length;
};
constexpr std::array<KindCode, pawnTypeCount> kindCodes{{
    {PawnType::Normal, 0b0, 1},
    {PawnType::Enemy, 0b100, 3},
    {PawnType::Dragonfly, 0b101, 3},
    {PawnType::Chain, 0b110, 3},
    {PawnType::Lock, 0b1110, 4},
    {PawnType::Link, 0b11110, 5},
    {PawnType::Nest, 0b11111, 5},
}};

std::uint32_t Zigzag(std::int32_t value) {
    return value >= 0 ? static_cast<std::uint32_t>(value) * 2 : static_cast<std::uint32_t>(-(value + 1)) * 2 + 1;
}

std::int32_t Unzigzag(std::uint32_t value) {
    return (value & 1) == 0 ? static_cast<std::int32_t>(value / 2) : -static_cast<std::int32_t>(value / 2) - 1;
}

bool InRows(const PawnData& a, const PawnData& b) {
    const GridCoord p = a.GridPosition;
    const GridCoord q = b.GridPosition;
    return p.y != q.y ? p.y < q.y : p.x < q.x;
}

// The rules take the first dragonfly in the listing for the one that can be caught, so with
// more than one the listing is part of the level. Nothing else the listing orders changes what
// a move does or how a game ends.
bool ListingMatters(const std::vector<PawnData>& pawns) {
    return std::count_if(pawns.begin(), pawns.end(), [](const PawnData& p) { return p.Type == PawnType::Dragonfly; }) >= 2;
}

std::nullopt_t CutShort(std::string& fault) {
    fault = "the code is cut short";
    return std::nullopt;
}

std::nullopt_t Damaged(std::string& fault, const std::string& where) {
    fault = "the code is damaged (" + where + ")";
    return std::nullopt;
}

void PutKind(CodeBits& bits, PawnType type) {
    for (const KindCode& code : kindCodes) {
        if (code.type == type) {
            bits.Put(code.bits, code.length);
        }
    }
}

std::optional<PawnType> TakeKind(CodeBits& bits) {
    std::uint32_t read = 0;
    for (int length = 1; length <= kindCodes.back().length; ++length) {
        const auto bit = bits.Take(1);
        if (!bit) {
            return std::nullopt;
        }
        read = (read << 1) | *bit;
        for (const KindCode& code : kindCodes) {
            if (code.length == length && code.bits == read) {
                return code.type;
            }
        }
    }
    return std::nullopt;
}

struct Box {
    GridCoord low;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

std::optional<Box> TakeBox(CodeBits& bits, std::string& fault) {
    const auto spans = bits.Take(spanBits);
    if (!spans) {
        return CutShort(fault);
    }
    if (*spans >= spanValues * spanValues) {
        return Damaged(fault, "its board's size");
    }
    Box box;
    box.width = static_cast<std::int32_t>(*spans / spanValues);
    box.height = static_cast<std::int32_t>(*spans % spanValues);
    const auto middleX = bits.TakeGamma(middleGammaBits);
    const auto middleY = middleX ? bits.TakeGamma(middleGammaBits) : std::nullopt;
    if (!middleY) {
        return bits.Left() == 0 ? CutShort(fault) : Damaged(fault, "its board's place");
    }
    box.low = {Unzigzag(*middleX) - box.width / 2, Unzigzag(*middleY) - box.height / 2};
    return box;
}

// The tiles of the box in rows. Every edge of the box holds one, as Write draws it tight.
std::optional<std::vector<GridCoord>> TakeShape(CodeBits& bits, const Box& box, std::string& fault) {
    std::vector<GridCoord> tiles;
    std::array<bool, 4> edges{};
    for (std::int32_t dy = 0; dy <= box.height; ++dy) {
        for (std::int32_t dx = 0; dx <= box.width; ++dx) {
            const auto bit = bits.Take(1);
            if (!bit) {
                return CutShort(fault);
            }
            if (*bit == 1) {
                tiles.push_back({box.low.x + dx, box.low.y + dy});
                edges = {edges[0] || dy == 0, edges[1] || dy == box.height, edges[2] || dx == 0, edges[3] || dx == box.width};
            }
        }
    }
    if (std::find(edges.begin(), edges.end(), false) != edges.end()) {
        return Damaged(fault, "its board's outline");
    }
    if (tiles.size() > LevelJson::maxTiles) {
        // The words LevelJson::Read uses.
        fault = "the board has " + std::to_string(tiles.size()) + " tiles; a board has at most " +
                std::to_string(LevelJson::maxTiles);
        return std::nullopt;
    }
    return tiles;
}

void PutMoves(CodeBits& bits, std::int32_t moves) {
    const bool small = moves >= 0 && moves < shortMovesLimit;
    bits.Put(small ? 0 : 1, 1);
    bits.Put(static_cast<std::uint32_t>(moves), small ? shortMovesBits : 32);
}

std::optional<std::int32_t> TakeMoves(CodeBits& bits, std::string& fault) {
    const auto wide = bits.Take(1);
    const auto value = wide ? bits.Take(*wide == 1 ? 32 : shortMovesBits) : std::nullopt;
    if (!value) {
        return CutShort(fault);
    }
    const auto moves = static_cast<std::int32_t>(*value);
    if (*wide == 1 && moves >= 0 && moves < shortMovesLimit) {
        return Damaged(fault, "its fewest moves");
    }
    return moves;
}

// Each pawn's place among those not yet listed, in rows; the last needs none.
void PutListing(CodeBits& bits, const std::vector<PawnData>& listed, std::vector<PawnData> rows) {
    for (std::size_t i = 0; i + 1 < listed.size(); ++i) {
        const auto at = std::find(rows.begin(), rows.end(), listed[i]);
        bits.PutBelow(static_cast<std::uint32_t>(at - rows.begin()), static_cast<std::uint32_t>(rows.size()));
        rows.erase(at);
    }
}

// Only a level whose listing matters carries one, and never the rows themselves.
bool TakeListing(CodeBits& bits, std::vector<PawnData>& pawns, std::string& fault) {
    if (!ListingMatters(pawns)) {
        Damaged(fault, "its order");
        return false;
    }
    std::vector<PawnData> rows = pawns;
    std::vector<PawnData> listed;
    while (rows.size() > 1) {
        const auto at = bits.TakeBelow(static_cast<std::uint32_t>(rows.size()));
        if (!at) {
            CutShort(fault);
            return false;
        }
        listed.push_back(rows[*at]);
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*at));
    }
    listed.push_back(rows.front());
    if (listed == pawns) {
        Damaged(fault, "its order");
        return false;
    }
    pawns = std::move(listed);
    return true;
}

} // namespace

void PuzzleCodeFields::Write(const LevelData& level, CodeBits& bits) {
    std::vector<PawnData> rows = level.Pawns;
    std::sort(rows.begin(), rows.end(), InRows);
    const bool listing = ListingMatters(rows) && rows != level.Pawns;
    GridCoord low = rows.front().GridPosition;
    GridCoord high = low;
    for (const PawnData& pawn : rows) {
        low = {std::min(low.x, pawn.GridPosition.x), std::min(low.y, pawn.GridPosition.y)};
        high = {std::max(high.x, pawn.GridPosition.x), std::max(high.y, pawn.GridPosition.y)};
    }
    const std::int32_t width = high.x - low.x;
    const std::int32_t height = high.y - low.y;
    bits.Put(static_cast<std::uint32_t>(width) * spanValues + static_cast<std::uint32_t>(height), spanBits);
    bits.PutGamma(Zigzag(low.x + width / 2));
    bits.PutGamma(Zigzag(low.y + height / 2));
    auto next = rows.begin();
    for (std::int32_t y = low.y; y <= high.y; ++y) {
        for (std::int32_t x = low.x; x <= high.x; ++x) {
            const bool tile = next != rows.end() && next->GridPosition == GridCoord{x, y};
            bits.Put(tile ? 1 : 0, 1);
            next += tile ? 1 : 0;
        }
    }
    bits.Put(listing ? 1 : 0, 1);
    for (const PawnData& pawn : rows) {
        PutKind(bits, pawn.Type);
    }
    const auto finish = std::find_if(rows.begin(), rows.end(), [&](const PawnData& p) { return p.GridPosition == level.Finish; });
    bits.PutBelow(static_cast<std::uint32_t>(finish - rows.begin()), static_cast<std::uint32_t>(rows.size()));
    PutMoves(bits, level.MaxMoves);
    if (listing) {
        PutListing(bits, level.Pawns, rows);
    }
}

std::optional<LevelData> PuzzleCodeFields::Read(CodeBits& bits, std::string& fault) {
    const auto box = TakeBox(bits, fault);
    const auto tiles = box ? TakeShape(bits, *box, fault) : std::nullopt;
    if (!tiles) {
        return std::nullopt;
    }
    const auto listing = bits.Take(1);
    if (!listing) {
        return CutShort(fault);
    }
    LevelData level;
    for (const GridCoord c : *tiles) {
        const auto kind = TakeKind(bits);
        if (!kind) {
            return CutShort(fault);
        }
        level.Pawns.push_back({c, *kind});
    }
    const auto finish = bits.TakeBelow(static_cast<std::uint32_t>(tiles->size()));
    if (!finish) {
        return CutShort(fault);
    }
    const auto moves = TakeMoves(bits, fault);
    if (!moves) {
        return std::nullopt;
    }
    level.Finish = (*tiles)[*finish];
    level.MaxMoves = *moves;
    if (*listing == 1 && !TakeListing(bits, level.Pawns, fault)) {
        return std::nullopt;
    }
    if (bits.Left() >= CodeBits::bitsPerLetter) {
        fault = "the code has letters after its level's end";
        return std::nullopt;
    }
    if (!bits.RestIsZero()) {
        return Damaged(fault, "its last letter");
    }
    return level;
}

} // namespace Brenvik
