#pragma once

#include "vellmar/state/PlayedPond.h"

#include <string>

namespace Vellmar {

// What the puzzle scene says and keeps of a pond in play (a level from a code, the day's pond,
// an endless pond): its name on the top bar, the line of its win, its result in the pond
// record, and the day's line to share.
class PondResult {
public:
    PondResult() = delete;

    static const PlayedPond* InPlay();
    // The top bar's name and number: "Daily pond" and the day, a difficulty and the pond's
    // number, or a difficulty and "#" for a code.
    static std::string Name(const PlayedPond& pond);
    static std::string Number(const PlayedPond& pond);
    static std::string CompletedText(const PlayedPond& pond);
    // Into the pond record (saved): the day's best, or the furthest endless pond.
    static void StoreWin(const PlayedPond& pond, int seconds, int moves, int stars);
    // "Brenvik daily pond 2027-01-01 — 7/6 moves in 01:12 ★★★ <link>"; the link is left out
    // when the level has no code.
    static std::string ShareLine(const PlayedPond& pond, int moves, int fewest, int seconds, int stars);
    // "Days won in a row: 3   Days played: 5", as the record holds them now.
    static std::string StreakText();

    // `pattern` with "{0}", "{1}", ... replaced by the values, in the player's language's order.
    static std::string Filled(std::string pattern, const std::vector<std::string>& values);
};

} // namespace Vellmar
