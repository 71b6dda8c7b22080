#pragma once

#include "engine/app/CommandLine.h"

#include <string>

// What `brenvik --help` prints, and the facts the manual page adds around it. Both come from
// here, so the manual page cannot say something the help does not.
class GameHelp {
public:
    GameHelp() = delete;

    static constexpr const char* program = "brenvik";
    static constexpr const char* summary = "a calm hexagonal rotation puzzle on a pond";

    static Engine::CommandLine::HelpExtras Extras();
    static std::string Text();
    // The paragraphs of the manual page's description.
    static std::string Description();
};
