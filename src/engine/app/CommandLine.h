#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The program's flags. Parsing never exits or prints: it returns what it found, or the first
// problem as a message for the person at the terminal, and the caller decides (exit status 2).
class CommandLine {
public:
    struct Options {
        // How the program is started, for the replay hints it prints; the application sets it.
        std::string program;
        std::string dataDir;
        int windowWidth = 1280;
        int windowHeight = 720;
        bool fullscreen = false;
        bool headless = false;
        // Headless: draw the pixels of every frame, not only of those a picture is taken of.
        bool drawEveryFrame = false;
        std::optional<int> frames;
        std::string screenshot;
        std::string script;
        std::string record;
        std::optional<int> level;
        // A level to open from its shared text, and the day whose pond to open ("" for today).
        std::optional<std::string> puzzle;
        std::optional<std::string> daily;
        std::optional<std::uint32_t> seed;
        bool dev = false;
        bool demo = false;
        bool version = false;
        bool help = false;
    };

    struct Result {
        bool ok = false;
        Options options;
        std::string error;
    };

    // Every argument after the program's name. Flags with a value take it as the next
    // argument or after '=' ("--frames 120", "--frames=120").
    static Result Parse(const std::vector<std::string_view>& arguments);
    static Result Parse(int argc, const char* const* argv);

    // What the application adds to the help: flags that mean something only to the game, sections of
    // its own (environment, files) and examples.
    struct HelpEntry {
        std::string term;
        std::string text;
    };
    struct HelpSection {
        std::string heading; // without the colon
        std::vector<HelpEntry> entries;
    };
    struct HelpExtras {
        std::vector<HelpEntry> options;      // listed before --version and --help
        std::vector<HelpSection> sections;   // after the script commands
        std::vector<std::string> examples;   // arguments after the program's name
    };

    // Sections start with a heading line ending in ':'; an entry is two spaces, the term, at least
    // two spaces and its text, so the help can be turned into other formats line by line.
    static std::string HelpText(std::string_view program, const HelpExtras& extras = {});

    // Window sizes outside this range are refused rather than handed to the desktop.
    static constexpr int MinWindowSide = 160;
    static constexpr int MaxWindowSide = 16384;
};

} // namespace Engine
