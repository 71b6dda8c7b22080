#include "brenvik/levelio/LevelJson.h"
#include "brenvik/ponds/DailyPond.h"
#include "brenvik/ponds/EndlessPond.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace Brenvik;

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(BRENVIK_SOURCE_DIR) + "/tests/brenvik/ponds/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Levels as made on the desktop build: the same text wherever the game is built, or players
// on two platforms would see two ponds under one name.
TEST(PondFixture, GeneratedLevelsMatchTheStoredOnes) {
    const PondDate newYear{2027, 1, 1};
    EXPECT_EQ(LevelJson::Write(DailyPond::For(newYear)), Fixture("daily-2027-01-01.json"));
    EXPECT_EQ(LevelJson::Write(EndlessPond::For(2, 3)), Fixture("pond-2-3.json"));
}

TEST(PondFixture, TheWeekCyclesTheDifficulties) {
    // 2027-01-04 is a Monday.
    const int expected[7] = {0, 1, 2, 3, 4, 3, 4};
    for (int i = 0; i < 14; ++i) {
        const PondDate date{2027, 1, 4 + i};
        EXPECT_EQ(DailyPond::Difficulty(date), expected[i % 7]) << date.Text();
    }
    EXPECT_EQ(DailyPond::Difficulty(PondDate{1970, 1, 1}), 3); // a Thursday
}

TEST(PondFixture, ADifficultyOutOfRangeTakesTheNearest) {
    EXPECT_EQ(EndlessPond::For(9, 1), EndlessPond::For(4, 1));
    EXPECT_EQ(EndlessPond::For(-1, 1), EndlessPond::For(0, 1));
}

} // namespace
