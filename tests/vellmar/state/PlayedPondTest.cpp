/*
 * Checks the small calculations behind a played pond: its difficulty, the level whose star times
 * it borrows, the link that shares it and the limits on an endless pond. All of them are static
 * functions that need no fixture or files.
 */
#include "vellmar/state/PlayedPond.h"

#include <gtest/gtest.h>

namespace {

using Brenvik::PawnType;
using Vellmar::PlayedPond;

// Puts the pawns side by side from x = 0, so that no two share a cell.
Brenvik::LevelData WithPawns(std::initializer_list<PawnType> types) {
    Brenvik::LevelData level;
    int x = 0;
    for (const PawnType type : types) {
        level.Pawns.push_back({{x++, 0}, type});
    }
    return level;
}

TEST(PlayedPond, ACodesLevelIsPlayedOnTheDifficultyOfItsNewestPiece) {
    // The hardest piece decides, wherever it stands in the list: Chain before Lock gives 3, not 1.
    // Normal, Dragonfly and Enemy do not raise the difficulty above 0.
    const struct {
        std::initializer_list<PawnType> pawns;
        int difficulty;
    } cases[] = {
        {{PawnType::Normal, PawnType::Dragonfly}, 0},
        {{PawnType::Dragonfly, PawnType::Enemy}, 0},
        {{PawnType::Dragonfly, PawnType::Lock, PawnType::Enemy}, 1},
        {{PawnType::Link, PawnType::Dragonfly}, 2},
        {{PawnType::Chain, PawnType::Lock}, 3},
        {{PawnType::Nest, PawnType::Dragonfly}, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayedPond::DifficultyOfPieces(WithPawns(c.pawns)), c.difficulty);
    }
}

TEST(PlayedPond, APondTakesTheStarTimesOfItsDifficultysTwelfthLevel) {
    // Levels count from 0 with twelve to a difficulty, so the result is difficulty * 12 + 11: for
    // 2 that is 24 + 11 = 35.
    EXPECT_EQ(PlayedPond::StarTimesLevel(0), 11);
    EXPECT_EQ(PlayedPond::StarTimesLevel(2), 35);
    EXPECT_EQ(PlayedPond::StarTimesLevel(4), 59);
}

TEST(PlayedPond, TheLinkOpensTheCodeOnTheSite) {
    // A slash is added unless the base already ends in one or names a page such as index.html.
    EXPECT_EQ(PlayedPond::Link("https://a.example/brenvik", "Xy7"), "https://a.example/brenvik/?puzzle=Xy7");
    EXPECT_EQ(PlayedPond::Link("https://a.example/brenvik/", "Xy7"), "https://a.example/brenvik/?puzzle=Xy7");
    EXPECT_EQ(PlayedPond::Link("http://127.0.0.1:8080/index.html", "Xy7"), "http://127.0.0.1:8080/index.html?puzzle=Xy7");
    // The bundled pages' address opens nothing elsewhere: the code travels alone.
    EXPECT_EQ(PlayedPond::Link("brenvik://pages", "Xy7"), "Xy7");
}

TEST(PlayedPond, AnEndlessPondIsNumberedFromOneOnItsOwnDifficulty) {
    const PlayedPond pond = PlayedPond::Endless(3, 7);
    EXPECT_EQ(pond.kind, PlayedPond::Kind::Endless);
    EXPECT_EQ(pond.difficulty, 3);
    EXPECT_EQ(pond.number, 7);
    // Values out of range are pulled to the nearest end: difficulty 9 becomes 4 and number 0
    // becomes 1.
    EXPECT_EQ(PlayedPond::Endless(9, 0).difficulty, 4);
    EXPECT_EQ(PlayedPond::Endless(9, 0).number, 1);
}

} // namespace
