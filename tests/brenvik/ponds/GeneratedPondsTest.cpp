#include "PondCheck.h"

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/ponds/DailyPond.h"
#include "brenvik/ponds/EndlessPond.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace Brenvik;

// A sample of the year of dailies from 2027-01-01 and of ponds 1 to 50 of every difficulty
// (bench/PondBench.cpp checks them all): each sound, each made again the same.
constexpr int dateStep = 5;
constexpr int pondStep = 5;

TEST(GeneratedPonds, DailiesOfAYearAreSoundAndRepeatable) {
    std::uint64_t hash = PondCheck::Hash("");
    for (int day = 0; day < 365; day += dateStep) {
        const PondDate date = PondDate{2027, 1, 1}.After(day);
        const PondMade made = DailyPond::Make(date);
        PondCheck::ExpectSound(made, PondRecipe::For(DailyPond::Difficulty(date)), "daily " + date.Text());
        EXPECT_EQ(DailyPond::For(date), made.level) << date.Text();
        hash = PondCheck::Hash(LevelJson::Write(made.level), hash);
    }
    // Pins every sampled daily: a standard library that drew differently would change it. A
    // deliberate change to the ponds changes it too, and every player's ponds with it.
    EXPECT_EQ(hash, 0x72286606723D906Full);
}

TEST(GeneratedPonds, EndlessPondsAreSoundAndRepeatable) {
    std::uint64_t hash = PondCheck::Hash("");
    for (int difficulty = 0; difficulty < PondRecipe::difficulties; ++difficulty) {
        for (int number = 1; number <= 50; number += pondStep) {
            const PondMade made = EndlessPond::Make(difficulty, number);
            const std::string name = "pond " + std::to_string(number) + " of difficulty " + std::to_string(difficulty);
            PondCheck::ExpectSound(made, PondRecipe::For(difficulty), name);
            EXPECT_EQ(EndlessPond::For(difficulty, number), made.level) << name;
            hash = PondCheck::Hash(LevelJson::Write(made.level), hash);
        }
    }
    EXPECT_EQ(hash, 0x9EB76D924789E8B6ull);
}

} // namespace
