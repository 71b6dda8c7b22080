#pragma once

#include "engine/app/ScriptCommand.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Reads the scripted-input format: one command a line, '#' to the end of the line is a comment,
// words split at spaces, "double quotes" keep spaces (with \" and \\ inside). Bad lines are
// reported with their numbers, so a broken script is fixed in one go; past a limit they are only
// counted, as a file that is no script at all would otherwise give a line of errors for each of
// its lines. A UTF-8 byte-order mark, which some editors put first, is not part of line 1.
class ScriptParser {
public:
    struct Problem {
        int line = 0;
        std::string message;
    };
    struct Result {
        std::vector<ScriptCommand> commands;
        std::vector<Problem> problems;
        int unlisted = 0; // problems past the limit: counted, not kept
        bool Ok() const { return problems.empty() && unlisted == 0; }
    };

    static constexpr int DefaultDragSteps = 10;
    // Far more than any hand-made script needs; keeps a typo from stalling a run for hours.
    static constexpr int MaxSteps = 100000;

    static constexpr int MaxProblems = 20;

    static Result Parse(std::string_view text, int maxProblems = MaxProblems);
    // The words of one line, comment removed; false when a quote is left open.
    static bool Split(std::string_view line, std::vector<std::string>& words);
    // The text written back as a script word: bare when it can be, else quoted.
    static std::string Quote(std::string_view word);
};

} // namespace Engine
