#pragma once

#include "brenvik/ponds/PondDate.h"
#include "brenvik/rules/LevelData.h"

#include <optional>
#include <string>
#include <string_view>

namespace Vellmar {

// A level in play that is none of the sixty: one read from a puzzle code, the pond of a day, or
// a numbered endless pond of a difficulty. It is played on that difficulty's pieces, music and
// star times, and its wins go to the pond record, never into a save slot.
struct PlayedPond {
    enum class Kind { Code, Daily, Endless };

    Kind kind = Kind::Code;
    Brenvik::LevelData level;
    int difficulty = 0;
    Brenvik::PondDate date; // the day of a daily pond
    int number = 0;         // an endless pond's number, from 1
    // The level's puzzle code; empty while none can be written for it.
    std::string code;

    struct Read;
    // A code as a player typed or pasted it: spaces and line breaks around it are dropped.
    static Read FromCode(std::string_view text);
    static PlayedPond Daily(Brenvik::PondDate date);
    static PlayedPond Endless(int difficulty, int number);
    // A catalogue level, to show its code.
    static std::string CodeOf(const Brenvik::LevelData& level);

    // Whose pieces a level uses: the difficulty that brought in its newest kind of pawn.
    static int DifficultyOfPieces(const Brenvik::LevelData& level);
    // The catalogue level whose star times a pond of this difficulty takes: the difficulty's
    // twelfth, the longest of its own.
    static int StarTimesLevel(int difficulty);

    // The address that opens this code's level in the web game at `base`. A base that is not a
    // web address (the game's own bundled pages) cannot be opened by whoever receives it, so
    // the code itself is given instead: it goes into the title's puzzle code field as it is.
    static std::string Link(const std::string& base, const std::string& code);
    // Link from the page the game runs in, where it is one, else from the website's address.
    static std::string ShareLink(const std::string& code);
};

struct PlayedPond::Read {
    std::optional<PlayedPond> pond;
    std::string error;
};

} // namespace Vellmar
