/*
 * Compares the full sentences that BoardWords makes about a board: a tile, a move, a hint, the
 * whole board and the distance to the goal. Pond builds one small fixed board, a Puzzle turns it
 * by the real rules, and BoardWords gets its wording through the lookup it is constructed with.
 * The sentences come from the project's own translation files, so SetUp has to load these before a
 * test asks for anything, and TearDown clears the shared state again.
 */
#include "vellmar/localisation/BoardWords.h"

#include "brenvik/rules/BoardLayout.h"
#include "brenvik/rules/HexBoard.h"
#include "engine/platform/TextResources.h"
#include "vellmar/localisation/Translations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Brenvik::BoardState;
using Brenvik::GridCoord;
using Brenvik::PawnType;
using Brenvik::PlayerMove;
using Vellmar::BoardWords;
using Vellmar::Language;
using Vellmar::Translations;

// Seven tiles in rows of 2, 3 and 2: the dragonfly on the left of the middle row, a hungry
// creature at the lower right, the glowing pad at the upper right.
//      .  F
//    D  .  .
//      .  E
const GridCoord finish{0, 1};

// Spoken rows count from the top and y grows upwards, so the row is 2 - y, and tiles count from 1
// by rising x within a row. The finish {0, 1} is thus row 1, tile 2, and the creature at {1, -1}
// is row 3, tile 2.
BoardState Pond() {
    auto layout = std::make_shared<Brenvik::BoardLayout>(Brenvik::HexBoard::Tiles(1));
    // One kind per tile of the layout, all normal at first; the two special pieces are placed
    // afterwards.
    std::vector<PawnType> kinds(layout->Size(), PawnType::Normal);
    BoardState state(layout, kinds);
    state.Set({-1, 0}, PawnType::Dragonfly);
    state.Set({1, -1}, PawnType::Enemy);
    return state;
}

class BoardWordsTest : public testing::Test {
protected:
    void SetUp() override {
        // The roots come first because Init reads its files from there, and the language comes
        // after Init, which would otherwise put the stored one in its place.
        Engine::TextResources::SetRoots({BRENVIK_DATA_DIR});
        Translations::Reset();
        Translations::Init();
        Translations::SetLanguage(Language::English);
    }
    void TearDown() override {
        Translations::Reset();
        Engine::TextResources::SetRoots({});
    }

    // Holds the lookup and not the texts, so the same object speaks German as soon as the language
    // is switched.
    BoardWords words{Translations::GetStringValue};
};

TEST_F(BoardWordsTest, SaysTilesMovesHintsAndTheBoardInPlainEnglish) {
    const BoardState pond = Pond();
    Brenvik::Puzzle puzzle(pond, finish);
    // A refused move gives null, and the cases below read LastStep, so the test stops here if the
    // turn was not made.
    ASSERT_NE(puzzle.Apply(PlayerMove{{0, 0}, true}), nullptr);

    struct Case {
        const char* what;
        std::string said;
        std::string expected;
    };
    // In the move case six tiles turn around the middle: the dragonfly, one creature and so 4
    // other pads. The dragonfly ends at {-1, 1}, one step from the finish, and the creature goes
    // from {1, -1} to {0, -1}, two steps from her, hence the warning. The closing 1 and 3 are the
    // two numbers passed in.
    const std::vector<Case> cases{
        {"the middle tile, a hungry creature beside it", words.Tile(pond, finish, {0, 0}),
         "Row 2, tile 2: lily pad. Around it: up left lily pad, up right lily pad on the glowing pad, right lily pad, "
         "down right hungry creature, down left lily pad, left dragonfly. Danger next to it: down right. "
         "The dragonfly is 2 steps from the glowing pad."},
        {"an edge tile names only the neighbours it has", words.Tile(pond, finish, {0, 1}),
         "Row 1, tile 2: lily pad on the glowing pad. Around it: down right lily pad, down left lily pad, "
         "left lily pad. The dragonfly is 2 steps from the glowing pad."},
        {"a clockwise turn carries the dragonfly from the left to the upper left",
         words.Move(pond, *puzzle.LastStep(), puzzle.State(), finish, 1, 3),
         "Turned clockwise around row 2, tile 2. The dragonfly moved to row 1, tile 1. Hungry creatures moved: 1. "
         "Other pads moved: 4. Careful: a hungry creature is two steps from the dragonfly. "
         "The dragonfly is 1 step from the glowing pad. Moves: 1, fewest: 3."},
        {"the hint", words.Hint(pond.Layout(), PlayerMove{{0, 0}, false}),
         "Hint: turn anticlockwise around row 2, tile 2."},
        {"the board from the top row, each from the left", words.Board(pond, finish),
         "The board, row by row from the top. Row 1: lily pad, lily pad on the glowing pad. Row 2: dragonfly, "
         "lily pad, lily pad. Row 3: lily pad, hungry creature. The dragonfly is 2 steps from the glowing pad."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.said, c.expected) << c.what;
    }
}

TEST_F(BoardWordsTest, ADragonflyHomeIsSaidSoAndTheOtherTurnGoesTheOtherWay) {
    BoardState home = Pond();
    // The old place is cleared first, so that the board still has a single dragonfly.
    home.Set({-1, 0}, PawnType::Normal);
    home.Set(finish, PawnType::Dragonfly);
    // A distance of zero has a sentence of its own instead of "0 steps".
    EXPECT_EQ(words.Distance(home, finish), "The dragonfly is on the glowing pad.");

    // Anticlockwise she goes from the left down to the lower left.
    Brenvik::Puzzle puzzle(Pond(), finish);
    ASSERT_NE(puzzle.Apply(PlayerMove{{0, 0}, false}), nullptr);
    const std::string moved = words.Move(Pond(), *puzzle.LastStep(), puzzle.State(), finish, 1, 1);
    // Only the opening is looked for, as the rest of the sentence is covered above; the full text
    // is printed if it fails.
    EXPECT_NE(moved.find("Turned anticlockwise around row 2, tile 2. The dragonfly moved to row 3, tile 1."), std::string::npos)
        << moved;
}

TEST_F(BoardWordsTest, AnotherLanguageSaysTheSameInItsOwnWords) {
    Translations::SetLanguage(Language::German);
    EXPECT_EQ(words.Hint(Pond().Layout(), PlayerMove{{0, 0}, true}), "Tipp: Drehe im Uhrzeigersinn um Reihe 2, Feld 2.");
    EXPECT_EQ(words.Tile(Pond(), finish, {0, 1}),
              "Reihe 1, Feld 2: Seerosenblatt auf dem leuchtenden Blatt. Ringsum: unten rechts Seerosenblatt, "
              "unten links Seerosenblatt, links Seerosenblatt. Die Libelle ist 2 Schritte vom leuchtenden Blatt entfernt.");
}

} // namespace
