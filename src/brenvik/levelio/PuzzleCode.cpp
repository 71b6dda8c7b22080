#include "brenvik/levelio/PuzzleCode.h"

#include "brenvik/levelio/CodeBits.h"
#include "brenvik/rules/BoardRules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace Brenvik {

namespace {

// Thirty-two letters no one confuses once I, L, O and U are gone, five bits each.
constexpr std::string_view alphabet = PuzzleCode::alphabet;
static_assert(alphabet.size() == std::size_t{1} << CodeBits::bitsPerLetter);

// A board spans at most maxSpan along x and y, so both spans fit one number below 81.
constexpr std::uint32_t spanValues = LevelJson::maxSpan + 1;
constexpr int spanBits = 7;
static_assert(spanValues * spanValues <= (1u << spanBits));

// Where a board's middle may lie: well past maxCoordinate, so such a code reads and is then
// refused with the reader's own words, yet small enough that nothing overflows.
constexpr int offsetGammaBits = 24;

// The fewest moves in five bits when below 32, else all 32.
constexpr int shortMovesBits = 5;
constexpr std::int32_t shortMovesLimit = 1 << shortMovesBits;

// A prefix code for the kinds, the shortest for the commonest: most tiles are plain pads.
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

const std::string_view prefix = "puzzle code: ";

LevelReadResult Refuse(const std::string& fault) { return {std::nullopt, std::string(prefix) + fault}; }

// GF(32) over x^5 + x^2 + 1; 2 (x) generates every non-zero element.
std::uint8_t Times(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    for (; b != 0; b >>= 1) {
        if ((b & 1) != 0) {
            product ^= a;
        }
        a = static_cast<std::uint8_t>(a << 1);
        if ((a & 0x20) != 0) {
            a ^= 0x25;
        }
    }
    return product;
}

// The letters read as a polynomial over GF(32), the first letter the highest power, after a
// lead that is not zero; the check letter makes it come to `sealed`. A wrong letter changes it
// by a non-zero multiple of one power of x, two neighbours swapped by (a - b)(x^(k+1) + x^k),
// never zero either, whatever the length. As `sealed` is not zero, letters added at the end
// are caught too (each letter more multiplies the value by x).
constexpr std::uint8_t lead = 7;
constexpr std::uint8_t sealed = 19;

std::uint8_t CheckValue(const std::vector<std::uint8_t>& values) {
    std::uint8_t value = lead;
    for (const std::uint8_t letter : values) {
        value = Times(value, 2) ^ letter;
    }
    return Times(value, 2) ^ sealed;
}

std::optional<std::uint8_t> ValueOf(char letter) {
    const auto at = alphabet.find(letter);
    return at == std::string_view::npos ? std::nullopt : std::optional<std::uint8_t>(static_cast<std::uint8_t>(at));
}

char LookAlike(char c) {
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    if (c == 'O') {
        return '0';
    }
    return c == 'I' || c == 'L' ? '1' : c;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string Describe(char letter, std::size_t place) {
    const auto byte = static_cast<unsigned char>(letter);
    const std::string shown = byte > 0x20 && byte < 0x7f ? std::string("'") + letter + "'" : "byte " + std::to_string(byte);
    return shown + " (letter " + std::to_string(place + 1) + ") is not used in puzzle codes";
}

std::uint32_t Zigzag(std::int32_t value) {
    return value >= 0 ? static_cast<std::uint32_t>(value) * 2 : static_cast<std::uint32_t>(-(value + 1)) * 2 + 1;
}

std::int32_t Unzigzag(std::uint32_t value) {
    return (value & 1) == 0 ? static_cast<std::int32_t>(value / 2) : -static_cast<std::int32_t>(value / 2) - 1;
}

struct Box {
    GridCoord low;
    GridCoord high;
};

Box BoxOf(const std::vector<PawnData>& pawns) {
    Box box{pawns.front().GridPosition, pawns.front().GridPosition};
    for (const PawnData& pawn : pawns) {
        box.low = {std::min(box.low.x, pawn.GridPosition.x), std::min(box.low.y, pawn.GridPosition.y)};
        box.high = {std::max(box.high.x, pawn.GridPosition.x), std::max(box.high.y, pawn.GridPosition.y)};
    }
    return box;
}

bool RowOrder(const PawnData& a, const PawnData& b) {
    const GridCoord p = a.GridPosition;
    const GridCoord q = b.GridPosition;
    return p.y != q.y ? p.y < q.y : p.x < q.x;
}

int Dragonflies(const std::vector<PawnData>& pawns) {
    return static_cast<int>(
        std::count_if(pawns.begin(), pawns.end(), [](const PawnData& p) { return p.Type == PawnType::Dragonfly; }));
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
    return std::nullopt; // the code is complete, so five bits always name a kind
}

// The position of each pawn of `listed` among those not yet named, in row order.
void PutOrder(CodeBits& bits, const std::vector<PawnData>& listed, std::vector<GridCoord> rows) {
    for (std::size_t i = 0; i + 1 < listed.size(); ++i) {
        const auto at = std::find(rows.begin(), rows.end(), listed[i].GridPosition);
        bits.PutBelow(static_cast<std::uint32_t>(at - rows.begin()), static_cast<std::uint32_t>(rows.size()));
        rows.erase(at);
    }
}

// Reads a level's fields in the order Encode writes them; `fault` says what broke when empty.
class Reader {
public:
    explicit Reader(CodeBits bits) : _bits(std::move(bits)) {}

    std::optional<LevelData> Read() {
        const auto span = _bits.Take(spanBits);
        if (!span) {
            return CutShort();
        }
        if (*span >= spanValues * spanValues) {
            return Damaged("its board's size");
        }
        const auto width = static_cast<std::int32_t>(*span / spanValues);
        const auto height = static_cast<std::int32_t>(*span % spanValues);
        const auto middleX = _bits.TakeGamma(offsetGammaBits);
        const auto middleY = middleX ? _bits.TakeGamma(offsetGammaBits) : std::nullopt;
        if (!middleY) {
            return _bits.Left() == 0 ? CutShort() : Damaged("its board's place");
        }
        const GridCoord low{Unzigzag(*middleX) - width / 2, Unzigzag(*middleY) - height / 2};
        std::vector<GridCoord> tiles;
        if (!ReadShape(low, width, height, tiles)) {
            return std::nullopt;
        }
        const auto ordered = _bits.Take(1);
        if (!ordered) {
            return CutShort();
        }
        LevelData level;
        for (const GridCoord c : tiles) {
            const auto kind = TakeKind(_bits);
            if (!kind) {
                return CutShort();
            }
            level.Pawns.push_back({c, *kind});
        }
        const auto finish = _bits.TakeBelow(static_cast<std::uint32_t>(tiles.size()));
        const auto moves = finish ? ReadMoves() : std::nullopt;
        if (!moves) {
            return fault.empty() ? CutShort() : std::nullopt;
        }
        level.Finish = tiles[*finish];
        level.MaxMoves = *moves;
        if (*ordered == 1 && !ReadOrder(level.Pawns)) {
            return std::nullopt;
        }
        if (_bits.Left() >= CodeBits::bitsPerLetter) {
            fault = "the code has letters after its level's end";
            return std::nullopt;
        }
        if (!_bits.RestIsZero()) {
            return Damaged("its last letter");
        }
        return level;
    }

    std::string fault;

private:
    std::nullopt_t CutShort() {
        fault = "the code is cut short";
        return std::nullopt;
    }

    std::nullopt_t Damaged(const std::string& where) {
        fault = "the code is damaged (" + where + ")";
        return std::nullopt;
    }

    // The tiles of the box, row by row; every edge of the box must hold one, as Encode draws
    // the box tight around the board.
    bool ReadShape(GridCoord low, std::int32_t width, std::int32_t height, std::vector<GridCoord>& tiles) {
        bool top = false;
        bool bottom = false;
        bool left = false;
        bool right = false;
        for (std::int32_t dy = 0; dy <= height; ++dy) {
            for (std::int32_t dx = 0; dx <= width; ++dx) {
                const auto bit = _bits.Take(1);
                if (!bit) {
                    CutShort();
                    return false;
                }
                if (*bit == 1) {
                    tiles.push_back({low.x + dx, low.y + dy});
                    top = top || dy == 0;
                    bottom = bottom || dy == height;
                    left = left || dx == 0;
                    right = right || dx == width;
                }
            }
        }
        if (!(top && bottom && left && right)) {
            Damaged("its board's outline");
            return false;
        }
        if (tiles.size() > LevelJson::maxTiles) {
            // The words LevelJson::Read uses.
            fault = "the board has " + std::to_string(tiles.size()) + " tiles; a board has at most " +
                    std::to_string(LevelJson::maxTiles);
            return false;
        }
        return true;
    }

    std::optional<std::int32_t> ReadMoves() {
        const auto wide = _bits.Take(1);
        const auto value = wide ? _bits.Take(*wide == 1 ? 32 : shortMovesBits) : std::nullopt;
        if (!value) {
            return std::nullopt;
        }
        const auto moves = static_cast<std::int32_t>(*value);
        if (*wide == 1 && moves >= 0 && moves < shortMovesLimit) {
            Damaged("its fewest moves");
            return std::nullopt;
        }
        return moves;
    }

    // Puts the pawns, read in row order, in the order listed. Only a board whose order matters
    // carries one, and never row order itself.
    bool ReadOrder(std::vector<PawnData>& pawns) {
        if (Dragonflies(pawns) < 2) {
            Damaged("its order");
            return false;
        }
        std::vector<PawnData> rows = pawns;
        std::vector<PawnData> listed;
        while (rows.size() > 1) {
            const auto at = _bits.TakeBelow(static_cast<std::uint32_t>(rows.size()));
            if (!at) {
                CutShort();
                return false;
            }
            listed.push_back(rows[*at]);
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*at));
        }
        listed.push_back(rows.front());
        if (listed == pawns) {
            Damaged("its order");
            return false;
        }
        pawns = std::move(listed);
        return true;
    }

    CodeBits _bits;
};

} // namespace

std::string PuzzleCode::Normalize(std::string_view text) {
    text = Trim(text);
    constexpr std::string_view parameter = "puzzle=";
    if (const auto at = text.find(parameter); at != std::string_view::npos) {
        text = text.substr(at + parameter.size());
        text = Trim(text.substr(0, text.find_first_of("&#")));
    }
    std::string letters(text);
    std::transform(letters.begin(), letters.end(), letters.begin(), LookAlike);
    return letters;
}

char PuzzleCode::CheckLetter(std::string_view letters) {
    std::vector<std::uint8_t> values;
    for (const char letter : letters) {
        values.push_back(ValueOf(letter).value_or(0));
    }
    return alphabet[CheckValue(values)];
}

std::string PuzzleCode::Encode(const LevelData& level) {
    if (level.Pawns.size() > LevelJson::maxTiles || LevelJson::RefuseSpread(level.Pawns) || BoardRules::Validate(level)) {
        return {};
    }
    std::vector<PawnData> rows = level.Pawns;
    std::sort(rows.begin(), rows.end(), RowOrder);
    const bool ordered = Dragonflies(rows) >= 2 && rows != level.Pawns;
    const Box box = BoxOf(rows);
    const std::int32_t width = box.high.x - box.low.x;
    const std::int32_t height = box.high.y - box.low.y;

    CodeBits bits;
    bits.Put(static_cast<std::uint32_t>(width) * spanValues + static_cast<std::uint32_t>(height), spanBits);
    bits.PutGamma(Zigzag(box.low.x + width / 2));
    bits.PutGamma(Zigzag(box.low.y + height / 2));
    std::vector<GridCoord> tiles;
    for (const PawnData& pawn : rows) {
        tiles.push_back(pawn.GridPosition);
    }
    auto next = tiles.begin();
    for (std::int32_t y = box.low.y; y <= box.high.y; ++y) {
        for (std::int32_t x = box.low.x; x <= box.high.x; ++x) {
            const bool here = next != tiles.end() && *next == GridCoord{x, y};
            bits.Put(here ? 1 : 0, 1);
            next += here ? 1 : 0;
        }
    }
    bits.Put(ordered ? 1 : 0, 1);
    for (const PawnData& pawn : rows) {
        PutKind(bits, pawn.Type);
    }
    const auto finish = std::find(tiles.begin(), tiles.end(), level.Finish);
    bits.PutBelow(static_cast<std::uint32_t>(finish - tiles.begin()), static_cast<std::uint32_t>(tiles.size()));
    const bool shortMoves = level.MaxMoves >= 0 && level.MaxMoves < shortMovesLimit;
    bits.Put(shortMoves ? 0 : 1, 1);
    bits.Put(static_cast<std::uint32_t>(level.MaxMoves), shortMoves ? shortMovesBits : 32);
    if (ordered) {
        PutOrder(bits, level.Pawns, tiles);
    }

    std::vector<std::uint8_t> values{static_cast<std::uint8_t>(version)};
    const std::vector<std::uint8_t> payload = bits.Letters();
    values.insert(values.end(), payload.begin(), payload.end());
    std::string code;
    for (const std::uint8_t value : values) {
        code += alphabet[value];
    }
    code += alphabet[CheckValue(values)];
    return code;
}

LevelReadResult PuzzleCode::Decode(std::string_view code) {
    if (code.size() > maxPastedBytes) {
        return Refuse("the text is " + std::to_string(code.size()) + " bytes, far more than a puzzle code or its link");
    }
    const std::string letters = Normalize(code);
    if (letters.empty()) {
        return Refuse("there is no code");
    }
    if (letters.size() > maxLetters) {
        return Refuse("the code is " + std::to_string(letters.size()) + " letters long; a puzzle code has at most " +
                      std::to_string(maxLetters));
    }
    std::vector<std::uint8_t> values;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const auto value = ValueOf(letters[i]);
        if (!value) {
            return Refuse(Describe(letters[i], i));
        }
        values.push_back(*value);
    }
    if (values.size() < 2) {
        return Refuse("the code is cut short");
    }
    const std::uint8_t check = values.back();
    values.pop_back();
    if (CheckValue(values) != check) {
        return Refuse("the check letter does not match: a letter is mistyped, missing or swapped");
    }
    if (values.front() != version) {
        return Refuse("the code is of version " + std::to_string(values.front()) + "; this game reads version " +
                      std::to_string(version));
    }
    Reader reader(CodeBits::FromLetters(std::vector<std::uint8_t>(values.begin() + 1, values.end())));
    auto level = reader.Read();
    if (!level) {
        return Refuse(reader.fault);
    }
    if (const auto spread = LevelJson::RefuseSpread(level->Pawns)) {
        return Refuse(*spread);
    }
    if (const auto broken = BoardRules::Validate(*level)) {
        return Refuse(*broken);
    }
    return {std::move(level), {}};
}

} // namespace Brenvik
