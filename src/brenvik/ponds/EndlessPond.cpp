/*
 * Builds a numbered level by mixing its difficulty and number into a seed for the generator.
 */
#include "brenvik/ponds/EndlessPond.h"

namespace Brenvik {

std::uint64_t EndlessPond::Seed(int difficulty, int number) {
    // Difficulty fills the upper half and number the lower, so no two pairs mix the same input.
    const auto high = static_cast<std::uint64_t>(static_cast<std::uint32_t>(difficulty) + 1) << 32;
    return PondRandom::Mix(0x706F6E6400000000ull ^ high ^ static_cast<std::uint32_t>(number));
}

PondMade EndlessPond::Make(int difficulty, int number) {
    const PondRecipe recipe = PondRecipe::For(difficulty);
    return PondGenerator::Make(recipe, Seed(recipe.difficulty, number));
}

LevelData EndlessPond::For(int difficulty, int number) { return Make(difficulty, number).level; }

} // namespace Brenvik
