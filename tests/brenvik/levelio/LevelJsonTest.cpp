/*
 * Checks what the level reader accepts, what it refuses and with which words, and that a written
 * level reads back unchanged. Read gives a result holding either a level or an error, and the
 * error begins with the name passed in, so the tests can compare messages. The hand-written texts
 * cover faults in the JSON and its members. The helpers build their boards through
 * LevelJson::Write, so those texts are well formed and only the number or the place of the tiles
 * is at fault.
 */
#include "brenvik/levelio/LevelJson.h"
#include "brenvik/rules/HexBoard.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>

namespace {

using Brenvik::GridCoord;
using Brenvik::LevelData;
using Brenvik::LevelJson;
using Brenvik::PawnType;

// Type 1 is the dragonfly, 0 a plain pad and 6 a nest. The text must keep a dragonfly and a finish
// on one of its tiles, or the reader refuses it.
const char* const soundLevel = R"({"LevelId":4,"MaxMoves":2,"Finish":{"x":1,"y":0},"Pawns":[
    {"GridPosition":{"x":0,"y":0},"Type":1},{"GridPosition":{"x":1,"y":0},"Type":0},
    {"GridPosition":{"x":-1,"y":2},"Type":6}]})";

TEST(LevelJson, ReadsTheRecordInFileOrder) {
    const auto result = LevelJson::Read(soundLevel, "level04.json");
    // Stops the test here on a refusal, since the next line dereferences the level.
    ASSERT_TRUE(result.level) << result.error;
    const LevelData& level = *result.level;
    EXPECT_EQ(level.LevelId, 4);
    EXPECT_EQ(level.MaxMoves, 2);
    EXPECT_EQ(level.Finish, (GridCoord{1, 0}));
    ASSERT_EQ(level.Pawns.size(), 3u);
    EXPECT_EQ(level.Pawns[2].GridPosition, (GridCoord{-1, 2}));
    EXPECT_EQ(level.Pawns[2].Type, PawnType::Nest);
}

TEST(LevelJson, WriteThenReadGivesTheSameRecordWithMembersInRecordOrder) {
    // Dereferenced without a check, so this test depends on soundLevel being readable.
    const LevelData original = *LevelJson::Read(soundLevel, "x").level;
    const std::string text = LevelJson::Write(original);
    EXPECT_LT(text.find("\"LevelId\""), text.find("\"MaxMoves\""));
    EXPECT_LT(text.find("\"MaxMoves\""), text.find("\"Finish\""));
    EXPECT_LT(text.find("\"Finish\""), text.find("\"Pawns\""));
    // Pins the exact form of an entry: no spaces, GridPosition before Type, and the type as a
    // number.
    EXPECT_NE(text.find(R"({"GridPosition":{"x":-1,"y":2},"Type":6})"), std::string::npos) << text;
    const auto again = LevelJson::Read(text, "x");
    ASSERT_TRUE(again.level) << again.error;
    EXPECT_EQ(*again.level, original);
}

TEST(LevelJson, RefusesBrokenTextsNamingTheLevelAndTheFault) {
    // Some texts have a second fault, and the expected words show which is reported first: the two
    // "out of range" texts also have no tiles. 4294967296 is 2^32, which would become 0 if cut to
    // 32 bits, and -2147483649 is one below the smallest 32-bit integer.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"", "not valid JSON"},
        {"{\"LevelId\":1,", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"MaxMoves":1,"Finish":{"x":0,"y":0},"Pawns":[]})", "missing \"LevelId\""},
        {R"({"LevelId":"1","MaxMoves":1,"Finish":{"x":0,"y":0},"Pawns":[]})", "\"LevelId\" is not an integer"},
        {R"({"LevelId":1,"MaxMoves":1.5,"Finish":{"x":0,"y":0},"Pawns":[]})", "\"MaxMoves\" is not an integer"},
        {R"({"LevelId":1,"MaxMoves":1,"Finish":[0,0],"Pawns":[]})", "\"Finish\" is not a coordinate"},
        {R"({"LevelId":1,"MaxMoves":1,"Finish":{"x":0},"Pawns":[]})", "missing \"y\""},
        {R"({"LevelId":1,"MaxMoves":1,"Finish":{"x":0,"y":0}})", "\"Pawns\" is not a list"},
        {R"({"LevelId":1,"MaxMoves":1,"Finish":{"x":0,"y":0},"Pawns":[]})", "no tiles"},
        {R"({"LevelId":1,"MaxMoves":1,"Finish":{"x":0,"y":0},"Pawns":[{"GridPosition":{"x":0,"y":0}}]})", "pawn 0: missing \"Type\""},
        {R"({"LevelId":1,"MaxMoves":1,"Finish":{"x":0,"y":0},"Pawns":[{"GridPosition":{"x":0,"y":0},"Type":9}]})", "unknown pawn type 9"},
        {R"({"LevelId":1,"MaxMoves":1,"Finish":{"x":0,"y":0},"Pawns":[{"GridPosition":{"x":0,"y":0},"Type":1},{"GridPosition":{"x":0,"y":0},"Type":0}]})", "listed twice"},
        {R"({"LevelId":1,"MaxMoves":1,"Finish":{"x":3,"y":0},"Pawns":[{"GridPosition":{"x":0,"y":0},"Type":1}]})", "not on the board"},
        {R"({"LevelId":1,"MaxMoves":1,"Finish":{"x":1,"y":0},"Pawns":[{"GridPosition":{"x":1,"y":0},"Type":0}]})", "no dragonfly"},
        {R"({"LevelId":4294967296,"MaxMoves":1,"Finish":{"x":0,"y":0},"Pawns":[]})", "out of range"},
        {R"({"LevelId":1,"MaxMoves":1,"Finish":{"x":-2147483649,"y":0},"Pawns":[]})", "out of range"},
    };
    for (const auto& c : cases) {
        const auto result = LevelJson::Read(c.text, "level09.json");
        EXPECT_FALSE(result.level) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(result.error.rfind("level09.json: ", 0), 0u) << result.error;
        // Only a part of the message is compared, so the wording round it may change.
        EXPECT_NE(result.error.find(c.fault), std::string::npos) << c.fault << " / " << result.error;
    }
}

// A board of one row: the dragonfly first, then plain pads.
std::string RowOf(std::size_t tiles) {
    Brenvik::LevelData level;
    // The finish is the second tile of the row, so at least two tiles are needed for it to lie on
    // the board.
    level.Finish = {1, 0};
    for (std::size_t i = 0; i < tiles; ++i) {
        level.Pawns.push_back({{static_cast<int>(i), 0}, i == 0 ? Brenvik::PawnType::Dragonfly : Brenvik::PawnType::Normal});
    }
    return LevelJson::Write(level);
}

// The largest board: a hexagon of radius 4 around the dragonfly, 61 tiles, nine along each axis.
std::string HexagonOf(int radius) {
    Brenvik::LevelData level;
    level.Finish = {1, 0};
    // Radius 4 gives 1 + 3 * 4 * 5 = 61 tiles and runs from -4 to 4 on each axis, so it meets the
    // tile limit and the span limit together.
    for (const GridCoord c : Brenvik::HexBoard::Tiles(radius)) {
        level.Pawns.push_back({c, c == GridCoord{0, 0} ? PawnType::Dragonfly : PawnType::Normal});
    }
    return LevelJson::Write(level);
}

// Two tiles, the dragonfly at the first, and the finish at the second.
std::string Pair(GridCoord first, GridCoord second) {
    Brenvik::LevelData level;
    // With the finish on the second tile and the dragonfly on the first, the other rules are met
    // and only the positions can be refused.
    level.Finish = second;
    level.Pawns = {{first, PawnType::Dragonfly}, {second, PawnType::Normal}};
    return LevelJson::Write(level);
}

// Every size the game takes from a board (its lookup table, the solver's queue) follows from
// where its tiles lie, so tiles far apart or far out are refused before anything is built;
// they once crashed the game, took gigabytes or overflowed.
TEST(LevelJson, RefusesTilesSpreadWiderThanABoardOrFarFromTheOrigin) {
    // A span is the largest value less the smallest, so nine tiles in a row span 8 and are still
    // read. The 1000 limit is inclusive too. Positions are checked before spans: (20000, 0) with
    // (0, 20000) breaks both rules, and the message names the first position. The smallest int is
    // written as -2147483647 - 1 because 2147483648 does not fit an int before the minus sign
    // applies.
    const struct {
        GridCoord first;
        GridCoord second;
        const char* refusal; // empty: read
    } cases[] = {
        {{-4, 0}, {4, 0}, ""},
        {{0, -4}, {0, 4}, ""},
        {{996, 1000}, {1000, 1000}, ""},
        {{-1000, -1000}, {-1000, -996}, ""},
        {{-4, 0}, {5, 0}, "level09.json: the tiles' x runs from -4 to 5, a span of 9; a board spans at most 8"},
        {{0, 5}, {0, -4}, "level09.json: the tiles' y runs from -4 to 5, a span of 9; a board spans at most 8"},
        {{20000, 0}, {0, 20000}, "level09.json: the position (20000, 0) lies beyond 1000 from (0, 0)"},
        {{0, 0}, {0, 46341}, "level09.json: the position (0, 46341) lies beyond 1000 from (0, 0)"},
        {{0, 0}, {1001, 0}, "level09.json: the position (1001, 0) lies beyond 1000 from (0, 0)"},
        {{0, 0}, {0, -1001}, "level09.json: the position (0, -1001) lies beyond 1000 from (0, 0)"},
        {{2147483647, 0}, {-2147483647 - 1, 0}, "level09.json: the position (2147483647, 0) lies beyond 1000 from (0, 0)"},
        {{0, 0}, {-2147483647 - 1, -2147483647 - 1},
         "level09.json: the position (-2147483648, -2147483648) lies beyond 1000 from (0, 0)"},
    };
    for (const auto& c : cases) {
        const auto result = LevelJson::Read(Pair(c.first, c.second), "level09.json");
        EXPECT_EQ(result.level.has_value(), std::string(c.refusal).empty()) << c.refusal << result.error;
        // Compares the whole message, so a level that is read must also leave the error empty.
        EXPECT_EQ(result.error, c.refusal);
    }
}

TEST(LevelJson, BoardsAndTextsUpToTheLimitAreReadAndBeyondItRefusedSayingWhy) {
    const std::string atLimit = HexagonOf(4);
    ASSERT_EQ(Brenvik::LevelJson::Read(atLimit, "x").level->Pawns.size(), LevelJson::maxTiles);
    // Spaces after the closing brace are allowed in JSON, so the padding changes the length and
    // nothing else.
    const std::string padded = atLimit + std::string(LevelJson::maxTextBytes - atLimit.size(), ' ');
    // The limits are checked in order: bytes, then tiles, then span. 14400 tiles are refused for
    // their text size, while 62 tiles in a row are also far too wide but are refused for their
    // number.
    const struct {
        const char* what;
        std::string text;
        const char* refusal;  // empty: read
    } cases[] = {
        {"61 tiles", atLimit, ""},
        {"62 tiles", RowOf(LevelJson::maxTiles + 1), "level09.json: the board has 62 tiles; a board has at most 61"},
        {"1000 tiles", RowOf(1000), "level09.json: the board has 1000 tiles; a board has at most 61"},
        {"14400 tiles", RowOf(14400), "level09.json: the text is 636951 bytes; a level is at most 65536"},
        {"a text of the largest size", padded, ""},
        {"one byte more", padded + " ", "level09.json: the text is 65537 bytes; a level is at most 65536"},
    };
    for (const auto& c : cases) {
        const auto result = LevelJson::Read(c.text, "level09.json");
        EXPECT_EQ(result.level.has_value(), std::string(c.refusal).empty()) << c.what << ": " << result.error;
        EXPECT_EQ(result.error, c.refusal) << c.what;
    }
    // Needs only the size and the name, so a text can be turned down without its contents: 20 *
    // 1024 * 1024 is 20971520 bytes.
    EXPECT_EQ(LevelJson::RefuseSize(20u * 1024 * 1024, "big.json"),
              std::optional<std::string>("big.json: the text is 20971520 bytes; a level is at most 65536"));
    // The limit itself still passes; only sizes above it are refused.
    EXPECT_EQ(LevelJson::RefuseSize(LevelJson::maxTextBytes, "big.json"), std::nullopt);
}

} // namespace
