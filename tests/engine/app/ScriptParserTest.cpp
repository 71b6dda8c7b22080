/*
 * Feeds small scripts to ScriptParser::Parse and checks both halves of its Result: the commands,
 * with the fields their kind fills in, and the problems, with the line each came from. Checks of a
 * single good line mostly go through One, which returns that line's only command; tests of faults,
 * line counting or several commands read the Result themselves. The last test leaves Parse aside
 * and checks that Split undoes Quote. The tests share no state, so their order does not matter.
 */
#include "engine/app/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::ScriptCommand;
using Engine::ScriptParser;
using Kind = ScriptCommand::Kind;

// Parses a line that must hold exactly one good command. It uses EXPECT because the ASSERT macros
// return without a value and so cannot stand in a function that returns one; a failed parse
// therefore runs on to the last line, which hands back a default command instead of indexing an
// empty vector.
ScriptCommand One(const std::string& line) {
    const ScriptParser::Result result = ScriptParser::Parse(line);
    // The list can be empty even when Ok() is false, since a problem past the limit is counted but
    // not listed, so the message is looked up only when there is one.
    EXPECT_TRUE(result.Ok()) << line << ": " << (result.problems.empty() ? "" : result.problems[0].message);
    EXPECT_EQ(result.commands.size(), 1u) << line;
    return result.commands.empty() ? ScriptCommand{} : result.commands[0];
}

TEST(ScriptParser, KeyCombinationsAndPadButtons) {
    struct Case {
        const char* line;
        bool ok;
    };
    // Modifiers have to come before the key, so "ctrl+z" parses and "z+ctrl" does not, and neither
    // side of a plus may be empty. Upper case is accepted for keys and pad buttons alike, and
    // "pad" takes exactly one button.
    const Case cases[] = {
        {"key ctrl+z", true}, {"key shift+tab", true}, {"key CTRL+Y", true}, {"key ctrl+shift+z", true},
        {"key period", true}, {"key comma", true}, {"key .", true},
        {"key ctrl+", false}, {"key +z", false}, {"key z+ctrl", false}, {"key ctrl+nokey", false},
        {"pad a", true}, {"pad rightshoulder", true}, {"pad dpleft", true}, {"pad START", true},
        {"pad", false}, {"pad z", false}, {"pad a b", false}, {"pad leftstick", false},
    };
    for (const Case& c : cases) {
        // All cases share one assertion, so the trace is what tells which line failed.
        SCOPED_TRACE(c.line);
        const ScriptParser::Result result = ScriptParser::Parse(c.line);
        EXPECT_EQ(result.Ok(), c.ok);
    }
    EXPECT_EQ(One("pad b").kind, Kind::Pad);
    // The combination stays one string in name; the parser does not split it into fields.
    EXPECT_EQ(One("key ctrl+z").name, "ctrl+z");
}

TEST(ScriptParser, ReadsEveryCommand) {
    ScriptCommand c = One("wait 1.5");
    EXPECT_EQ(c.kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c.seconds, 1.5);
    // An empty text marks a plain wait. With "until", text holds the state and seconds becomes the
    // longest time to wait for it.
    EXPECT_EQ(c.text, "");
    c = One("wait 30 until won");
    EXPECT_EQ(c.kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c.seconds, 30.0);
    EXPECT_EQ(c.text, "won");

    c = One("expect music playing");
    EXPECT_EQ(c.kind, Kind::ExpectMusic);

    c = One("frames 0");
    EXPECT_EQ(c.kind, Kind::Frames);
    EXPECT_EQ(c.count, 0);

    c = One("tap 12.5 -3");
    EXPECT_EQ(c.kind, Kind::Tap);
    // ASSERT stops the test here if the point is absent, because the next lines index it.
    ASSERT_EQ(c.points.size(), 1u);
    EXPECT_FLOAT_EQ(c.points[0].x, 12.5f);
    EXPECT_FLOAT_EQ(c.points[0].y, -3.0f);

    // Four numbers are two points and leave count at the default number of steps; a fifth number
    // replaces that default.
    c = One("drag 1 2 3 4");
    EXPECT_EQ(c.kind, Kind::Drag);
    EXPECT_EQ(c.count, ScriptParser::DefaultDragSteps);
    ASSERT_EQ(c.points.size(), 2u);
    EXPECT_FLOAT_EQ(c.points[1].y, 4.0f);
    EXPECT_EQ(One("drag 1 2 3 4 7").count, 7);

    // Numbers are taken in pairs, so six give three points. An odd count is an error, as "path 1 2
    // 3" shows further down.
    c = One("path 0 0 1 1 2 2");
    EXPECT_EQ(c.kind, Kind::Path);
    EXPECT_EQ(c.points.size(), 3u);

    c = One("taptile -2 3");
    EXPECT_EQ(c.kind, Kind::TapTile);
    EXPECT_EQ(c.q, -2);
    EXPECT_EQ(c.r, 3);

    c = One("rotate 1 -1 ccw");
    EXPECT_EQ(c.kind, Kind::Rotate);
    EXPECT_FALSE(c.clockwise);
    EXPECT_TRUE(One("rotate 0 0 cw").clockwise);
    EXPECT_EQ(One("playhint").kind, Kind::PlayHint);

    c = One("click \"Play Button\"");
    EXPECT_EQ(c.kind, Kind::Click);
    EXPECT_EQ(c.name, "Play Button");

    c = One("key Enter");
    EXPECT_EQ(c.kind, Kind::Key);

    c = One("screenshot out/shot.png");
    EXPECT_EQ(c.kind, Kind::Screenshot);
    EXPECT_EQ(c.name, "out/shot.png");

    c = One("expect scene TitleScreen");
    EXPECT_EQ(c.kind, Kind::ExpectScene);
    EXPECT_EQ(c.name, "TitleScreen");

    c = One(R"(expect text Moves "Moves: 3 # not a comment \"quoted\" \\")");
    EXPECT_EQ(c.kind, Kind::ExpectText);
    EXPECT_EQ(c.name, "Moves");
    EXPECT_EQ(c.text, R"(Moves: 3 # not a comment "quoted" \)");

    c = One("expect state won");
    EXPECT_EQ(c.kind, Kind::ExpectState);
    EXPECT_EQ(c.text, "won");

    // The level comes first, then the stars. Stars run from -1, which stands for a locked level,
    // to 3.
    c = One("expect stars 59 3");
    EXPECT_EQ(c.kind, Kind::ExpectStars);
    EXPECT_EQ(c.level, 59);
    EXPECT_EQ(c.count, 3);
    EXPECT_EQ(One("expect stars 1 -1").count, -1);

    EXPECT_EQ(One("quit").kind, Kind::Quit);
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesButCountsThem) {
    const ScriptParser::Result result = ScriptParser::Parse("# a session\n\n   \t\nwait 1 # a second\r\nquit\n");
    ASSERT_TRUE(result.Ok());
    ASSERT_EQ(result.commands.size(), 2u);
    EXPECT_EQ(result.commands[0].line, 4);
    EXPECT_EQ(result.commands[1].line, 5);
}

TEST(ScriptParser, ReportsEveryBadLineWithItsNumber) {
    const std::string script =
        "wait 1\n"                 // 1 good
        "tapp 1 2\n"               // 2 unknown command
        "tap 1\n"                  // 3 missing y
        "wait -1\n"                // 4 negative
        "frames 2.5\n"             // 5 not whole
        "drag 1 2 3 4 0\n"         // 6 zero steps
        "rotate 0 0 left\n"        // 7 bad direction
        "key hyper\n"              // 8 unknown key
        "expect text Moves\n"      // 9 missing text
        "expect state paused\n"    // 10 unknown state
        "click \"Play\n"           // 11 open quote
        "quit now\n"               // 12 trailing word
        "expect\n"                 // 13 nothing to expect
        "path 1 2 3\n"             // 14 odd count
        "taptile 1.5 2\n"          // 15 not whole
        "tap nan 3\n"              // 16 not a number
        "click\n"                  // 17 no name
        "playhint 1 2 cw\n"        // 18 takes nothing
        "expect stars 1\n"         // 19 missing count
        "expect stars -1 2\n"      // 20 no such level
        "expect stars 0 4\n"       // 21 more than three
        "expect stars 0 -2\n"      // 22 below locked
        "expect stars 0 2.5\n"     // 23 not whole
        "wait 2 until paused\n"    // 24 unknown state
        "wait 2 until\n"           // 25 no state
        "wait 2 won\n"             // 26 no until
        "expect music\n"           // 27 nothing about it
        "expect music loud\n";     // 28 only playing
    // The limit of 30 lies above the 27 bad lines, so all of them are listed and none is merely
    // counted. Raise it when adding cases beyond that.
    const ScriptParser::Result result = ScriptParser::Parse(script, 30);
    ASSERT_EQ(result.commands.size(), 1u);
    std::vector<int> lines;
    for (const ScriptParser::Problem& problem : result.problems) {
        lines.push_back(problem.line);
        EXPECT_FALSE(problem.message.empty());
    }
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}));
    EXPECT_EQ(result.problems[0].message, "unknown command 'tapp'");
    EXPECT_NE(result.problems[6].message.find("unknown key 'hyper'"), std::string::npos);
}

// A file that is no script at all (a picture, a log) names its first faults and counts the
// rest, rather than printing a line for each of its lines.
TEST(ScriptParser, ListsTheFirstProblemsAndCountsTheRest) {
    std::string script = "wait 1\n";
    for (int i = 0; i < 1000; ++i) {
        script += "junk\n";
    }
    const ScriptParser::Result result = ScriptParser::Parse(script);
    EXPECT_FALSE(result.Ok());
    ASSERT_EQ(result.problems.size(), static_cast<std::size_t>(ScriptParser::MaxProblems));
    EXPECT_EQ(result.problems.back().line, ScriptParser::MaxProblems + 1);
    EXPECT_EQ(result.unlisted, 1000 - ScriptParser::MaxProblems);
    EXPECT_EQ(result.commands.size(), 1u);
    EXPECT_FALSE(ScriptParser::Parse("junk\n", 0).Ok()) << "a problem counted but not listed is still one";
}

// Some editors start a UTF-8 file with a byte-order mark; it belongs to no command. Only a
// mark at the very start is one.
TEST(ScriptParser, SkipsAByteOrderMarkAtTheStart) {
    // A hex escape takes in all hex digits that follow it, so the letter after \xBF must not be
    // one. "wait" and "quit" are fine here, while "click" or "expect" would need a split literal.
    const ScriptParser::Result marked = ScriptParser::Parse("\xEF\xBB\xBFwait 1\nquit\n");
    ASSERT_TRUE(marked.Ok()) << marked.problems[0].message;
    ASSERT_EQ(marked.commands.size(), 2u);
    EXPECT_EQ(marked.commands[0].line, 1);
    EXPECT_EQ(marked.commands[0].seconds, 1.0);
    EXPECT_TRUE(ScriptParser::Parse("\xEF\xBB\xBF# a comment\n").Ok());
    EXPECT_FALSE(ScriptParser::Parse("wait 1\n\xEF\xBB\xBFquit\n").Ok());
}

TEST(ScriptParser, ReadsTheLayoutReportAndItsCheck) {
    ScriptCommand c = One("layout out/title.tsv");
    EXPECT_EQ(c.kind, Kind::Layout);
    EXPECT_EQ(c.name, "out/title.tsv");
    c = One("expect fits");
    EXPECT_EQ(c.kind, Kind::ExpectFits);
    EXPECT_EQ(c.text, "");
    EXPECT_EQ(One("expect fits touch").text, "touch");

    // The three lines fail for different reasons: no path, a word other than "touch", and a word
    // too many.
    const ScriptParser::Result result = ScriptParser::Parse("layout\nexpect fits mouse\nexpect fits touch now\n");
    std::vector<int> lines;
    for (const ScriptParser::Problem& problem : result.problems) {
        lines.push_back(problem.line);
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3}));
}

TEST(ScriptParser, ReadsWhatIsShownAndHidden) {
    const ScriptParser::Result good = ScriptParser::Parse("expect shown Play\nexpect hidden \"Skip button\"\n");
    ASSERT_TRUE(good.Ok());
    ASSERT_EQ(good.commands.size(), 2u);
    EXPECT_EQ(good.commands[0].kind, Kind::ExpectShown);
    EXPECT_EQ(good.commands[0].name, "Play");
    EXPECT_EQ(good.commands[1].kind, Kind::ExpectHidden);
    EXPECT_EQ(good.commands[1].name, "Skip button");
    // A name of two words needs quotes. Without them it gets the same message as a missing name.
    const ScriptParser::Result bad = ScriptParser::Parse("expect shown\nexpect hidden Play Now\n");
    ASSERT_EQ(bad.problems.size(), 2u);
    EXPECT_EQ(bad.problems[0].message, "expect shown needs NAME");
    EXPECT_EQ(bad.problems[1].message, "expect hidden needs NAME");
}

TEST(ScriptParser, ExpectSaidTakesTheRestOfTheLineAsItsText) {
    // The words after "said" need no quotes, but quotes keep a run of spaces as written. No words
    // at all is valid and gives an empty text.
    const ScriptParser::Result good = ScriptParser::Parse("expect said Level 5, 2 stars\nexpect said\nexpect said \"a  b\"\n");
    ASSERT_TRUE(good.Ok());
    ASSERT_EQ(good.commands.size(), 3u);
    EXPECT_EQ(good.commands[0].kind, Kind::ExpectSaid);
    EXPECT_EQ(good.commands[0].text, "Level 5, 2 stars");
    EXPECT_EQ(good.commands[1].text, "");
    EXPECT_EQ(good.commands[2].text, "a  b");
}

TEST(ScriptParser, QuotedWordsSurviveARoundTrip) {
    for (const std::string word : {"Play", "Play Button", "say \"hi\"", "back\\slash", "#hash", ""}) {
        std::vector<std::string> words;
        ASSERT_TRUE(ScriptParser::Split("click " + ScriptParser::Quote(word), words)) << word;
        // For the empty word this count is the real check: its quotes must still yield a second
        // word.
        ASSERT_EQ(words.size(), 2u) << word;
        EXPECT_EQ(words[1], word);
    }
}

} // namespace
