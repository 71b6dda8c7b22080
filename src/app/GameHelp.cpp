/*
 * Holds the game's own help wording and hands it to the engine's command-line formatter. Extras
 * gathers options, headed sections and examples as plain data, and Text passes that data with the
 * program name to CommandLine::HelpText. Description stands apart from that path: its prose does
 * not go through Text. Nothing is kept between calls, so each one builds its result afresh.
 */
#include "app/GameHelp.h"

#include "app/GameData.h"
#include "vellmar/menus/WebView.h"

Engine::CommandLine::HelpExtras GameHelp::Extras() {
    Engine::CommandLine::HelpExtras extras;
    // The highest level is worked out from the count because levels are numbered from zero: a
    // levelCount of 60 gives "0 to 59".
    extras.options = {
        {"--level N", "open level N (0 to " + std::to_string(GameData::levelCount - 1) + ") at once, for development"},
        {"--puzzle CODE", "open the level a shared puzzle code holds"},
        {"--daily [DATE]", "open the daily pond of DATE (YYYY-MM-DD), or of today"},
        {"--demo", "show the engine showcase instead of the game"},
    };
    // Each section is a heading followed by pairs of a term and its explanation. The two variable
    // names taken from constants follow a rename by themselves, while the literal ones have to be
    // edited here.
    extras.sections = {
        {"Playing by ear",
         {{"Ctrl+Shift+S", "announcements on or off: spoken by speech-dispatcher, or a browser's screen reader"},
          {"D", "in a level, describe the board row by row (the arrows say the cursor's tile)"}}},
        {"Environment",
         {{GameData::environmentVariable, "read the game's data from this folder, not the one found from the program"},
          {Vellmar::WebView::baseUrlVariable, "the base address of the collection's website pages"},
          {"XDG_DATA_HOME", "holds the per-user data folder (by default ~/.local/share)"}}},
        {"Files",
         {{"../share/brenvik", "the game's data, found from the program's folder when installed"},
          {"../data", "the game's data in a build tree, for the program in its bin folder"},
          {"Brenvik.gz", "the saved games, in --data-dir or in $XDG_DATA_HOME/Vellmar/Brenvik"},
          {"Ponds.json", "the daily ponds played and won and the furthest endless ponds, beside the saved games"},
          {"fonts", "Comfortaa and DejaVu Sans, from fonts-comfortaa and fonts-dejavu-core"}}},
    };
    extras.examples = {"--demo", "--demo --headless --frames 120 --screenshot shot.png"};
    return extras;
}

std::string GameHelp::Text() { return Engine::CommandLine::HelpText(program, Extras()); }

std::string GameHelp::Description() {
    // The adjoining literals join with nothing between them, so each needs its trailing space. The
    // single \n splits the text into two paragraphs. The level and difficulty counts are spelled
    // out, so they do not follow GameData::levelCount.
    return "Brenvik is a calm single-player puzzle on a pond. Every tile of the hexagonal board carries a lily pad; "
           "pick a tile and turn the six pads beside it one place, to steer the dragonfly to the glowing finish pad "
           "without letting it land next to a hungry pond creature. Sixty levels in five difficulties, from a misty "
           "morning to a moonlit night.\n"
           "Without options the game opens in a window at its title screen. The options below are for players who "
           "want a window of another size, and for developers, who can play scripted input headless and compare "
           "screenshots.";
}
