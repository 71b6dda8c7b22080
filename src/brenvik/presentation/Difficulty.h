#pragma once

namespace Brenvik {

// The five difficulties, in the order the levels climb through them.
enum class Difficulty : int { Starter = 0, Junior = 1, Expert = 2, Master = 3, Wizard = 4 };

constexpr int difficultyCount = 5;

} // namespace Brenvik
