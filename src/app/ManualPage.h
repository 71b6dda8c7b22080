#pragma once

#include <string>
#include <string_view>

// Turns the program's --help text into a manual page (roff with the man macros), line by line:
// the usage line becomes the synopsis, every "Heading:" line a section, every entry a tagged
// paragraph and any other line literal text. Generated at build time, so the two cannot drift.
class ManualPage {
public:
    struct Page {
        std::string name;        // "brenvik"
        int section = 6;
        std::string version;
        std::string summary;     // the NAME line after the dash
        std::string description; // paragraphs, one a line
        std::string help;        // the --help text
    };

    static std::string Render(const Page& page);
    // Text made safe for roff: backslashes, hyphens and a leading dot or quote.
    static std::string Escape(std::string_view text);
};
