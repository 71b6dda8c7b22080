/*
 * Exercises the puzzle code codec from both ends. Shipped levels go through PuzzleCode::Encode and
 * Decode and must come back equal apart from their id, while hand-made bit strings show what
 * Decode refuses and in which words. A code here is a version letter, then the letters of a
 * CodeBits, then a check letter over all that precedes it. Board, Kinds, Finish and Row write the
 * bits in the order the reader expects them, and Sealed and Resealed close them with a valid check
 * letter, so that a fault behind the check can be reached.
 */
#include "brenvik/levelio/CodeBits.h"
#include "brenvik/levelio/LevelJson.h"
#include "brenvik/levelio/PuzzleCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Brenvik;

// The letters in value order. Codes already shared must keep reading, so this is written out
// here rather than taken from the codec.
const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// Reads level00.json to level59.json afresh on each call. A level that fails to read is reported
// and replaced by an empty one, so an index into the result still matches the file's number.
std::vector<LevelData> ShippedLevels() {
    std::vector<LevelData> levels;
    for (int index = 0; index < 60; ++index) {
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.json", index);
        std::ifstream in(std::string(BRENVIK_DATA_DIR) + "/levels/" + name);
        std::stringstream text;
        text << in.rdbuf();
        const LevelReadResult read = LevelJson::Read(text.str(), name);
        EXPECT_TRUE(read.level) << read.error;
        levels.push_back(read.level.value_or(LevelData{}));
    }
    return levels;
}

// The code does not carry LevelId, so a decoded level has 0 there; this makes a level from a file
// comparable with it. It works on its own copy and leaves the caller's level alone.
LevelData WithoutId(LevelData level) {
    level.LevelId = 0;
    return level;
}

// A code of the given version around hand-made bits, with the right check letter.
std::string Sealed(const CodeBits& bits, int version = PuzzleCode::version) {
    // The version travels as a letter of its own in front, outside the bits.
    std::string letters(1, alphabet[static_cast<std::size_t>(version)]);
    for (const std::uint8_t value : bits.Letters()) {
        letters += alphabet[value];
    }
    // The check letter covers the version letter as well as the bits, so it has to be computed
    // last.
    return letters + PuzzleCode::CheckLetter(letters);
}

// Replaces the last letter, whatever it is, with the check letter of the rest. A caller that has
// changed a body without its check letter therefore appends any letter, such as "0", to be dropped
// here.
std::string Resealed(const std::string& code) {
    const std::string body = code.substr(0, code.size() - 1);
    return body + PuzzleCode::CheckLetter(body);
}

// A board of width + 1 by height + 1 cells around `middle`, with `cells` row by row, and the
// fields that follow the shape as `after` writes them.
CodeBits Board(int width, int height, GridCoord middle, const std::string& cells, const std::function<void(CodeBits&)>& after) {
    CodeBits bits;
    // Width and height are spans, one less than the number of cells, and each runs from 0 to 8.
    // Both share one number: a row of three, 2 by 0, gives 2 * 9 + 0 = 18, and the largest, 8 by
    // 8, gives 80.
    bits.Put(static_cast<std::uint32_t>(width * 9 + height), 7);
    for (const int m : {middle.x, middle.y}) {
        // Folds signed into unsigned so that places near 0 on either side stay small: 0, -1, 1, -2
        // and 2 become 0, 1, 2, 3 and 4.
        bits.PutGamma(m >= 0 ? static_cast<std::uint32_t>(m) * 2 : static_cast<std::uint32_t>(-m) * 2 - 1);
    }
    for (const char cell : cells) {
        bits.Put(cell == '#' ? 1 : 0, 1);
    }
    after(bits);
    return bits;
}

// The order flag, then a kind a tile: '0' a pad, 'D' the dragonfly.
void Kinds(CodeBits& bits, int ordered, const std::string& kinds) {
    // A flag of 1 announces that the listing order of the tiles follows after the fewest moves;
    // with 0 the tiles stand in row order and nothing follows.
    bits.Put(static_cast<std::uint32_t>(ordered), 1);
    for (const char kind : kinds) {
        // A pad costs one bit and a dragonfly three, so the kinds have no fixed width and must be
        // read from the front.
        kind == 'D' ? bits.Put(0b101, 3) : bits.Put(0, 1);
    }
}

// The last of three tiles.
void Finish(CodeBits& bits) { bits.PutBelow(2, 3); }

// Three tiles in a row at (-1, 0), (0, 0), (1, 0): the dragonfly in the middle, the finish on
// the right, two fewest moves.
void Row(CodeBits& bits) {
    Kinds(bits, 0, "0D0");
    Finish(bits);
    // A 0 here means that the fewest moves follow in five bits, enough for 0 to 31. A 1 means a
    // full 32 bits, which is refused for a number that would fit in five, so that each number has
    // one spelling.
    bits.Put(0, 1);
    bits.Put(2, 5);
}

// The cells that go with Row, on a board of width 2 and height 0.
const std::string row = "###";

TEST(PuzzleCode, EveryShippedLevelComesBackWholeInFortyLettersAtMost) {
    const std::vector<LevelData> levels = ShippedLevels();
    std::size_t longest = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string code = PuzzleCode::Encode(levels[i]);
        longest = std::max(longest, code.size());
        EXPECT_LE(code.size(), 40u) << "level " << i << ": " << code;
        // A code as written is already in its normal form, so normalizing must leave it untouched.
        EXPECT_EQ(PuzzleCode::Normalize(code), code);
        const LevelReadResult read = PuzzleCode::Decode(code);
        ASSERT_TRUE(read.level) << "level " << i << ": " << read.error;
        // Pawns in file order, kinds, finish and fewest moves alike.
        EXPECT_EQ(*read.level, WithoutId(levels[i])) << "level " << i;
    }
    EXPECT_GT(longest, 20u) << "the levels were not read";
}

// A round trip would still pass if writer and reader changed together, so the code is compared
// with a literal. When this fails, codes that players hold no longer mean the same level.
TEST(PuzzleCode, ALevelsCodeStaysTheSameSoSharedCodesKeepWorking) {
    // Every kind, and fewest moves past the first few.
    EXPECT_EQ(PuzzleCode::Encode(ShippedLevels()[59]), "1F67KXZZZXYF1XPWDR7KX005FG8F60Y");
}

// With one dragonfly the listing has no say, so no order is written. Comparing the decoded level
// with the file's also shows that these two files list their pawns in row order.
TEST(PuzzleCode, OneDragonflysBoardComesBackInRowOrderWhateverItsListing) {
    for (const LevelData& level : {ShippedLevels()[7], ShippedLevels()[59]}) {
        LevelData reversed = level;
        std::reverse(reversed.Pawns.begin(), reversed.Pawns.end());
        EXPECT_EQ(PuzzleCode::Encode(reversed), PuzzleCode::Encode(level));
        const LevelReadResult read = PuzzleCode::Decode(PuzzleCode::Encode(reversed));
        ASSERT_TRUE(read.level) << read.error;
        EXPECT_EQ(*read.level, WithoutId(level));
    }
}

TEST(PuzzleCode, SeveralDragonfliesKeepTheirListingWhichDecidesTheFirst) {
    LevelData level = ShippedLevels()[4];
    // The id is cleared here because the decoded level is compared with this one directly at the
    // end.
    level.LevelId = 0;
    level.Pawns[3].Type = PawnType::Dragonfly;
    const std::string inRows = PuzzleCode::Encode(level);
    // Moves pawn 5 to the front and the first five to the back, which is no longer row order. The
    // order then has to be written out, hence the longer code.
    std::rotate(level.Pawns.begin(), level.Pawns.begin() + 5, level.Pawns.end());
    const std::string listed = PuzzleCode::Encode(level);
    EXPECT_GT(listed.size(), inRows.size());
    for (const std::string& code : {inRows, listed}) {
        const LevelReadResult read = PuzzleCode::Decode(code);
        ASSERT_TRUE(read.level) << read.error;
        EXPECT_EQ(PuzzleCode::Encode(*read.level), code);
    }
    EXPECT_EQ(*PuzzleCode::Decode(listed).level, level);
}

TEST(PuzzleCode, TheLargestBoardsAtTheFarthestPlaceFitTheLetterLimit) {
    LevelData level;
    const PawnType costly[] = {PawnType::Nest, PawnType::Link, PawnType::Dragonfly};
    // A hexagon of radius 4 has 3 * 4 * 5 + 1 = 61 tiles, the most allowed. Around (996, -996) its
    // edge reaches 1000 and -1000, the farthest places accepted. Counting down lists the tiles
    // against row order, so with several dragonflies the order must be stored too.
    for (int x = 4; x >= -4; --x) {
        for (int y = 4; y >= -4; --y) {
            if (std::abs(x + y) <= 4) {
                level.Pawns.push_back({{996 + x, -996 + y}, costly[level.Pawns.size() % 3]});
            }
        }
    }
    ASSERT_EQ(level.Pawns.size(), LevelJson::maxTiles);
    level.Finish = level.Pawns.back().GridPosition;
    // Negative numbers and 32 need the long form of the fewest moves; 31 is the last that fits the
    // short one.
    for (const std::int32_t moves : {std::numeric_limits<std::int32_t>::min(), -1, 31, 32}) {
        level.MaxMoves = moves;
        const std::string code = PuzzleCode::Encode(level);
        EXPECT_LE(code.size(), PuzzleCode::maxLetters);
        const LevelReadResult read = PuzzleCode::Decode(code);
        ASSERT_TRUE(read.level) << read.error;
        EXPECT_EQ(*read.level, level);
    }
}

TEST(PuzzleCode, LevelsTheGameWouldRefuseHaveNoCode) {
    const LevelData sound = ShippedLevels()[0];
    const std::function<void(LevelData&)> faults[] = {
        [](LevelData& l) { l.Pawns.clear(); },
        [](LevelData& l) { l.Pawns.push_back(l.Pawns.front()); },
        [](LevelData& l) { l.Pawns.push_back({{9, 0}, PawnType::Normal}); },
        [](LevelData& l) { l.Pawns.front().Type = static_cast<PawnType>(7); },
        [](LevelData& l) { l.Finish = {5, 5}; },
    };
    for (const auto& fault : faults) {
        // Each fault gets a fresh copy, so that it is the only thing wrong with its level. Encode
        // refuses with an empty string and gives no reason.
        LevelData level = sound;
        fault(level);
        EXPECT_EQ(PuzzleCode::Encode(level), "");
    }
}

TEST(PuzzleCode, APastedCodeOrLinkReadsInAnyCaseWithLookAlikes) {
    const LevelData level = ShippedLevels()[59];
    const std::string code = PuzzleCode::Encode(level);
    std::string typed;
    for (const char c : code) {
        // The first '1' becomes 'I' and later ones 'l', so both look-alikes are tried. Other
        // letters are lowered, so an 'I' in typed can only come from that first '1': "1F67" turns
        // into "If67". The alphabet has no I, L or O, which leaves their reading unambiguous.
        const bool firstOne = c == '1' && typed.find('I') == std::string::npos;
        typed += c == '0' ? 'o' : firstOne ? 'I' : c == '1' ? 'l' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    ASSERT_NE(typed, code);
    // The code is found between blanks, among other parameters of a link with a fragment behind
    // it, and after the game's own scheme; Normalize cuts all of that away.
    for (const std::string& pasted : {" \t" + typed + "\r\n", "https://example.org/play/?lang=nl&puzzle=" + code + "&x=1#top",
                                      "brenvik:?puzzle= " + typed + " "}) {
        const LevelReadResult read = PuzzleCode::Decode(pasted);
        ASSERT_TRUE(read.level) << pasted << ": " << read.error;
        EXPECT_EQ(*read.level, WithoutId(level)) << pasted;
        EXPECT_EQ(PuzzleCode::Normalize(pasted), code);
    }
}

TEST(PuzzleCode, RefusesDamagedCodesSayingWhy) {
    const std::string good = PuzzleCode::Encode(ShippedLevels()[12]);
    const std::string body = good.substr(0, good.size() - 1);
    std::string wrongCheck = good;
    // Picks another letter even when the right one is 'Z', so the check is wrong for whatever
    // level 12 encodes to.
    wrongCheck.back() = wrongCheck.back() == 'Z' ? 'Y' : 'Z';
    CodeBits tooWide;
    // One past 80, the number of the largest board.
    tooWide.Put(81, 7);
    const auto board = [](const std::function<void(CodeBits&)>& after) { return Sealed(Board(2, 0, {0, 0}, row, after)); };
    // Each message is the start of the expected error after its "puzzle code: " prefix; an empty
    // one marks a code that must read, the plain row from which the damaged boards depart. Letters
    // are counted from 1, so a 'U' after three letters is letter 4. The board around (1500, 0) has
    // width 2, so its first tile is at 1499, the place named in the error. The board of two rows
    // fails because its second row is empty, which makes the stated size larger than its tiles.
    const struct {
        std::string code;
        std::string message;
    } cases[] = {
        {"", "there is no code"},
        {" \n\t", "there is no code"},
        {"https://example.org/?puzzle=&lang=en", "there is no code"},
        {"1", "the code is cut short"},
        {wrongCheck, "the check letter does not match: a letter is mistyped, missing or swapped"},
        {good.substr(0, good.size() - 1), "the check letter does not match"},
        {good + "0", "the check letter does not match"},
        {body.substr(0, 3) + "U" + body.substr(4), "'U' (letter 4) is not used in puzzle codes"},
        {body.substr(0, 5) + "*" + body.substr(5), "'*' (letter 6) is not used in puzzle codes"},
        {body + " " + good.back(), "byte 32 (letter " + std::to_string(good.size()) + ") is not used"},
        {body + '\x80', "byte 128 (letter " + std::to_string(good.size()) + ") is not used"},
        {std::string(PuzzleCode::maxLetters + 1, '1'), "the code is 201 letters long; a puzzle code has at most 200"},
        {std::string(PuzzleCode::maxPastedBytes + 1, ' '), "the text is 4097 bytes, far more than a puzzle code or its link"},
        {Resealed("2" + body.substr(1) + "0"), "the code is of version 2; this game reads version 1"},
        {Resealed("0" + body.substr(1) + "0"), "the code is of version 0; this game reads version 1"},
        {Resealed(body.substr(0, body.size() - 1) + "0"), "the code is cut short"},
        {Resealed(body + "0" + "0"), "the code has letters after its level's end"},
        {board(Row), ""},
        {board([](CodeBits& b) { Row(b); b.Put(1, 1); }), "the code is damaged (its last letter)"},
        {Sealed(tooWide), "the code is damaged (its board's size)"},
        {Sealed(Board(2, 1, {0, 0}, "###...", Row)), "the code is damaged (its board's outline)"},
        {Sealed(Board(2, 0, {1500, 0}, row, Row)), "the position (1499, 0) lies beyond 1000 from (0, 0)"},
        {Sealed(Board(8, 8, {0, 0}, std::string(81, '#'), Row)), "the board has 81 tiles; a board has at most 61"},
        {Sealed(Board(2, 0, {5, 0}, row, [](CodeBits& b) { Kinds(b, 0, "000"); Finish(b); b.Put(0, 1); b.Put(2, 5); })),
         "there is no dragonfly and no tile at (0, 0) to place one"},
        {board([](CodeBits& b) { Kinds(b, 0, "0D0"); Finish(b); b.Put(1, 1); b.Put(2, 32); }),
         "the code is damaged (its fewest moves)"},
        {board([](CodeBits& b) { Kinds(b, 1, "0D0"); Finish(b); b.Put(0, 1); b.Put(2, 5); b.PutBelow(1, 3); b.PutBelow(0, 2); }),
         "the code is damaged (its order)"},
        {board([](CodeBits& b) { Kinds(b, 0, "0D0"); }), "the code is cut short"},
    };
    for (const auto& c : cases) {
        const LevelReadResult read = PuzzleCode::Decode(c.code);
        if (c.message.empty()) {
            EXPECT_TRUE(read.level) << c.code << ": " << read.error;
            continue;
        }
        EXPECT_FALSE(read.level) << c.code;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; the rest of the message is free to change.
        EXPECT_EQ(read.error.rfind("puzzle code: " + c.message, 0), 0u) << c.code << ": " << read.error;
    }
}

TEST(PuzzleCode, OneWrongLetterOrTwoNeighboursSwappedAlwaysFailTheCheck) {
    const std::string checkFails = "puzzle code: the check letter does not match";
    std::size_t tried = 0;
    for (const LevelData& level : ShippedLevels()) {
        const std::string code = PuzzleCode::Encode(level);
        for (std::size_t at = 0; at < code.size(); ++at) {
            for (const char letter : alphabet) {
                if (letter == code[at]) {
                    continue;
                }
                std::string typo = code;
                typo[at] = letter;
                // Position 0 is the version letter, so this also holds the check to come before
                // the version: a mistyped version must not be reported as a code from another game
                // version.
                ASSERT_EQ(PuzzleCode::Decode(typo).error.rfind(checkFails, 0), 0u) << code << " -> " << typo;
                ++tried;
            }
            // Swapping two equal letters gives the same valid code, which would rightly be read.
            if (at + 1 < code.size() && code[at] != code[at + 1]) {
                std::string swapped = code;
                std::swap(swapped[at], swapped[at + 1]);
                ASSERT_EQ(PuzzleCode::Decode(swapped).error.rfind(checkFails, 0), 0u) << code << " -> " << swapped;
            }
        }
    }
    // Guards against loops that never ran: a code of 20 letters alone gives 20 * 31 = 620 tries,
    // so 60 levels go far beyond this.
    EXPECT_GT(tried, 10000u);
}

} // namespace
