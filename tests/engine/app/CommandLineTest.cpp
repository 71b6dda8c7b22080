/*
 * Feeds argument lists to the command-line parser and looks at what comes back: the options on
 * success, the error text on refusal. Good and bad input are kept in two tables, one pairing
 * arguments with a predicate over the options, the other with a piece of the expected message. The
 * later tests cover repeated flags, the argc/argv form of the parser and the layout of the help
 * text. The tests share no state, so they can run in any order.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::CommandLine;
using Options = CommandLine::Options;

// One accepted command line. The arguments are views that own no text, which is fine for the
// string literals used here, but a temporary string would leave them dangling. The predicate looks
// just at the options its case is about, so a case does not notice changes to the others.
struct GoodCase {
    std::vector<std::string_view> arguments;
    std::function<bool(const Options&)> holds;
    const char* what;
};

TEST(CommandLine, ReadsEveryFlagInBothSpellings) {
    const std::vector<GoodCase> cases = {
        {{}, [](const Options& o) { return o.windowWidth == 1280 && o.windowHeight == 720 && !o.headless && !o.frames &&
                                  !o.drawEveryFrame; },
         "defaults"},
        {{"--data-dir", "/tmp/saves"}, [](const Options& o) { return o.dataDir == "/tmp/saves"; }, "data folder"},
        {{"--data-dir=relative dir"}, [](const Options& o) { return o.dataDir == "relative dir"; }, "data folder after ="},
        {{"--window", "800x600"}, [](const Options& o) { return o.windowWidth == 800 && o.windowHeight == 600; }, "window"},
        {{"--window=1920X1080"}, [](const Options& o) { return o.windowWidth == 1920 && o.windowHeight == 1080; },
         "window with a capital X"},
        {{"--fullscreen", "--dev", "--demo"}, [](const Options& o) { return o.fullscreen && o.dev && o.demo; }, "switches"},
        {{"--headless", "--frames", "120", "--screenshot", "shot.png"},
         [](const Options& o) { return o.headless && o.frames == 120 && o.screenshot == "shot.png"; }, "headless shot"},
        {{"--headless", "--script", "s.txt"}, [](const Options& o) { return o.headless && o.script == "s.txt"; },
         "headless with a script needs no frame count"},
        {{"--headless", "--draw-every-frame", "--frames", "2"},
         [](const Options& o) { return o.headless && o.drawEveryFrame; }, "every frame drawn"},
        {{"--record", "r.txt"}, [](const Options& o) { return o.record == "r.txt"; }, "record"},
        {{"--level", "0"}, [](const Options& o) { return o.level == 0; }, "level 0 is a level"},
        {{"--puzzle", "AbC-9_x"}, [](const Options& o) { return o.puzzle == "AbC-9_x"; }, "puzzle code"},
        {{"--daily"}, [](const Options& o) { return o.daily == ""; }, "today's pond"},
        {{"--daily", "--dev"}, [](const Options& o) { return o.daily == "" && o.dev; }, "a flag after --daily is no date"},
        {{"--daily", "2027-01-31"}, [](const Options& o) { return o.daily == "2027-01-31"; }, "a day's pond"},
        {{"--daily=2027-02-01"}, [](const Options& o) { return o.daily == "2027-02-01"; }, "a day's pond after ="},
        {{"--seed=4294967295"}, [](const Options& o) { return o.seed == 4294967295u; }, "largest seed"},
        {{"--seed", "0"}, [](const Options& o) { return o.seed == 0u; }, "seed 0 is a seed"},
        {{"--help"}, [](const Options& o) { return o.help; }, "help"},
        {{"--headless", "--help"}, [](const Options& o) { return o.help; }, "help needs no complete set of flags"},
    };
    for (const GoodCase& c : cases) {
        const CommandLine::Result result = CommandLine::Parse(c.arguments);
        // Stops the test at the first refused case, because options from a failed parse would make
        // the predicate's answer meaningless.
        ASSERT_TRUE(result.ok) << c.what << ": " << result.error;
        EXPECT_TRUE(c.holds(result.options)) << c.what;
    }
}

TEST(CommandLine, RefusesBadFlagsAndValuesNamingThem) {
    // Each message is a fragment, so a case pins the flag or value named without fixing the whole
    // sentence. Some cases depend on how far parsing gets: "--frames -5" must take -5 as the value
    // and fail on its range, not report a missing value, and "--version --bogus" must still be
    // read past its first flag.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--version", "--bogus"}, "unknown option '--bogus'"},
        {{"demo"}, "unknown option 'demo'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames="}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number of at least 1"},
        {{"--frames", "-5"}, "at least 1, not '-5'"},
        {{"--frames", "12px"}, "not '12px'"},
        {{"--frames", "+3"}, "not '+3'"},
        {{"--frames", "99999999999"}, "not '99999999999'"},
        {{"--window", "1280"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "1280x"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "100x100"}, "from 160 to 16384"},
        {{"--window", "20000x720"}, "not '20000x720'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "not '4294967296'"},
        {{"--level", "-1"}, "--level needs a whole number of at least 0"},
        {{"--script"}, "--script needs a value"},
        {{"--puzzle"}, "--puzzle needs a value"},
        {{"--daily="}, "--daily needs a date"},
        {{"--level", "3", "--daily"}, "give one of them"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--headless"}, "--headless needs --frames N or --script FILE"},
        {{"--script", "a.txt", "--record", "b.txt"}, "cannot be used together"},
        {{"--headless", "--frames", "3", "--record", "b.txt"}, "--record needs a window"},
    };
    for (const auto& [arguments, message] : cases) {
        const CommandLine::Result result = CommandLine::Parse(arguments);
        // A failed expectation here does not end the loop, so one run reports every case whose
        // refusal or wording changed.
        EXPECT_FALSE(result.ok) << message;
        EXPECT_NE(result.error.find(message), std::string::npos) << "got: " << result.error;
    }
}

// The count of 6 includes the program name. Were "brenvik" not skipped, it would be refused as an
// unknown option, as "demo" is above. Frames is given first as 5 and then as 7, in two spellings,
// and 7 must remain.
TEST(CommandLine, LaterValuesWinAndArgvSkipsTheProgramName) {
    const char* argv[] = {"brenvik", "--frames", "5", "--frames=7", "--window", "640x480"};
    const CommandLine::Result result = CommandLine::Parse(6, argv);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.options.frames, 7);
    EXPECT_EQ(result.options.windowWidth, 640);
}

TEST(CommandLine, HelpNamesEveryFlag) {
    const std::string help = CommandLine::HelpText("brenvik");
    for (const char* flag : {"--data-dir", "--window", "--fullscreen", "--headless", "--draw-every-frame", "--frames", "--screenshot",
                             "--script", "--record", "--seed", "--dev", "--version", "--help"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
    // The game's own flags are the game's to describe.
    EXPECT_EQ(help.find("--level"), std::string::npos);
    EXPECT_EQ(help.find("--demo"), std::string::npos);
}

TEST(CommandLine, HelpPlacesTheApplicationsLinesInTheirSections) {
    CommandLine::HelpExtras extras;
    // Descriptions start 19 characters after the two-space indent: "--level N" has 9 characters
    // and gets 10 spaces. The second flag has 24, too long for that column, so it falls back to
    // two spaces before its description.
    extras.options = {{"--level N", "open level N"}, {"--a-very-long-flag VALUE", "still two spaces"}};
    extras.sections = {{"Environment", {{"GAME_DATA", "where the data is"}}}};
    extras.examples = {"--level 3"};
    const std::string help = CommandLine::HelpText("game", extras);

    // The leading line feed ties each search to the start of a line, so the same words inside a
    // description do not match.
    const std::size_t options = help.find("\nOptions:\n");
    const std::size_t level = help.find("\n  --level N          open level N\n");
    const std::size_t version = help.find("\n  --version          print the version");
    const std::size_t script = help.find("\nScript commands");
    const std::size_t environment = help.find("\n\nEnvironment:\n  GAME_DATA          where the data is\n");
    const std::size_t examples = help.find("\nExamples:\n");
    for (const std::size_t at : {options, level, version, script, environment, examples}) {
        // A piece that is not found yields npos, the largest size_t, which would satisfy the
        // "comes before" checks below when it stands on the right. So presence has to be settled
        // first.
        ASSERT_NE(at, std::string::npos) << help;
    }
    EXPECT_LT(options, level);
    EXPECT_LT(level, version) << "the application's flags come before --version and --help";
    EXPECT_LT(script, environment);
    EXPECT_LT(environment, examples);
    EXPECT_NE(help.find("\n  --a-very-long-flag VALUE  still two spaces\n"), std::string::npos) << help;
    // The example was given as "--level 3" alone; the help puts the program name in front.
    EXPECT_NE(help.find("\n  game --level 3\n"), std::string::npos) << help;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the help begins with the usage line.
    EXPECT_TRUE(help.rfind("Usage: game [options]\n", 0) == 0) << help;
}

} // namespace
