/*
 * Reads the text of an input script into a list of commands and a list of numbered problems. Parse
 * takes the text line by line, Split cuts a line into words, and a LineReader checks those words
 * and fills in one ScriptCommand. A line with a problem yields no command, but reading goes on, so
 * one pass can report several mistakes. Quote goes the other way and writes a word so that Split
 * reads it back unchanged. Nothing is played here: commands are only checked and stored.
 */
#include "engine/app/ScriptParser.h"

#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace Engine {

namespace {

std::optional<double> Number(const std::string& word) {
    if (word.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // The whole word must be used up, so "12px" fails. strtod also accepts "inf" and "nan" and
    // turns "1e999" into infinity; the finite test refuses all three. "1e3" is accepted as 1000.
    if (end != word.c_str() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// For counts, levels and tile coordinates. A leading '-' is accepted, so callers that need a lower
// bound check it themselves; "+3", "3.0" and numbers beyond int give nothing.
std::optional<int> Whole(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The state names shared by "wait ... until" and "expect state", so both accept the same three.
bool PuzzleState(const std::string& word) { return word == "won" || word == "lost" || word == "playing"; }

// Builds one command from the words of a line; an empty message means it is good.
class LineReader {
public:
    // Keeps references to both, so the words and the command must outlive the reader. Made anew
    // for each line.
    LineReader(const std::vector<std::string>& words, ScriptCommand& command) : words(words), command(command) {}

    std::string Read() {
        // Needs at least one word; Parse skips blank and comment lines before coming here.
        const std::string& verb = words[0];
        if (verb == "wait") return Wait();
        if (verb == "frames") return Frames();
        if (verb == "tap") return Tap();
        if (verb == "drag") return Drag();
        if (verb == "path") return Path();
        if (verb == "taptile") return TapTile();
        if (verb == "rotate") return Rotate();
        if (verb == "where") return Where();
        if (verb == "playhint") return Exactly(1, "playhint takes nothing after it", ScriptCommand::Kind::PlayHint);
        if (verb == "click") return Named(ScriptCommand::Kind::Click, "click NAME");
        if (verb == "key") return Key();
        if (verb == "pad") return Pad();
        if (verb == "screenshot") return Named(ScriptCommand::Kind::Screenshot, "screenshot FILE");
        if (verb == "layout") return Named(ScriptCommand::Kind::Layout, "layout FILE");
        if (verb == "expect") return Expect();
        if (verb == "quit") return Exactly(1, "quit takes nothing after it", ScriptCommand::Kind::Quit);
        return "unknown command '" + verb + "'";
    }

private:
    // count includes the verb, so 1 means the verb stands alone. The kind is set even when the
    // count is wrong, which does no harm because Parse drops a command that has a problem.
    std::string Exactly(std::size_t count, const std::string& usage, ScriptCommand::Kind kind) {
        command.kind = kind;
        return words.size() == count ? std::string() : usage;
    }

    // Reads words[first..] as x y pairs.
    bool Points(std::size_t first, std::size_t pairs) {
        // Does not check the number of words: the caller must first make sure that first + 2 *
        // pairs of them exist. For drag, first 1 and pairs 2 read words 1 to 4. Points added
        // before a bad number stay in the command, which is then dropped.
        for (std::size_t i = 0; i < pairs; ++i) {
            const std::optional<double> x = Number(words[first + 2 * i]);
            const std::optional<double> y = Number(words[first + 2 * i + 1]);
            if (!x || !y) {
                return false;
            }
            command.points.push_back({static_cast<float>(*x), static_cast<float>(*y)});
        }
        return true;
    }

    std::string Wait() {
        command.kind = ScriptCommand::Kind::Wait;
        const std::string usage = "wait needs SECONDS, a number from 0 to 86400, and optionally until won|lost|playing";
        // True only for the complete four-word form, such as "wait 5 until won".
        const bool until = words.size() == 4 && words[2] == "until" && PuzzleState(words[3]);
        // Any other word count gives no number at all, so a bare "wait" never reads words[1], and
        // "wait 5 won" is refused rather than read as "wait 5".
        const std::optional<double> seconds = words.size() == 2 || until ? Number(words[1]) : std::nullopt;
        if (!seconds || *seconds < 0.0 || *seconds > 24 * 3600.0) {
            return usage;
        }
        command.seconds = *seconds;
        if (until) {
            command.text = words[3];
        }
        return {};
    }

    std::string Frames() {
        command.kind = ScriptCommand::Kind::Frames;
        const std::optional<int> count = words.size() == 2 ? Whole(words[1]) : std::nullopt;
        // Zero is allowed. The upper limit is a hundred times the most steps a drag may have.
        if (!count || *count < 0 || *count > 100 * ScriptParser::MaxSteps) {
            return "frames needs N, a whole number of at least 0";
        }
        command.count = *count;
        return {};
    }

    std::string Tap() {
        command.kind = ScriptCommand::Kind::Tap;
        // The word count has to be tested first, since Points indexes without checking.
        if (words.size() != 3 || !Points(1, 1)) {
            return "tap needs X Y in pixels";
        }
        return {};
    }

    std::string Drag() {
        command.kind = ScriptCommand::Kind::Drag;
        const std::string usage = "drag needs X1 Y1 X2 Y2 in pixels and optionally STEPS from 1 to " +
                                  std::to_string(ScriptParser::MaxSteps);
        if ((words.size() != 5 && words.size() != 6) || !Points(1, 2)) {
            return usage;
        }
        // The default holds for the five-word form; a sixth word replaces it once it has passed
        // its range check.
        command.count = ScriptParser::DefaultDragSteps;
        if (words.size() == 6) {
            const std::optional<int> steps = Whole(words[5]);
            if (!steps || *steps < 1 || *steps > ScriptParser::MaxSteps) {
                return usage;
            }
            command.count = *steps;
        }
        return {};
    }

    std::string Path() {
        command.kind = ScriptCommand::Kind::Path;
        // Everything after the verb: "path 0 0 50 50" has 4 numbers, so 2 points. The tests below
        // refuse a single point, an odd count and more than MaxSteps points before Points reads a
        // word.
        const std::size_t numbers = words.size() - 1;
        if (numbers < 4 || numbers % 2 != 0 || numbers / 2 > ScriptParser::MaxSteps || !Points(1, numbers / 2)) {
            return "path needs at least two points X Y in pixels";
        }
        return {};
    }

    // Reads words 1 and 2, so callers check the word count first. Negative coordinates are
    // accepted, and q and r are stored only when both are good.
    bool Tile() {
        const std::optional<int> q = Whole(words[1]);
        const std::optional<int> r = Whole(words[2]);
        if (!q || !r) {
            return false;
        }
        command.q = *q;
        command.r = *r;
        return true;
    }

    std::string TapTile() {
        command.kind = ScriptCommand::Kind::TapTile;
        if (words.size() != 3 || !Tile()) {
            return "taptile needs the tile's whole coordinates Q R";
        }
        return {};
    }

    std::string Where() {
        command.kind = ScriptCommand::Kind::Where;
        if (words.size() != 3 || !Tile()) {
            return "where needs the tile's whole coordinates Q R";
        }
        return {};
    }

    std::string Rotate() {
        command.kind = ScriptCommand::Kind::Rotate;
        const std::string usage = "rotate needs Q R and cw or ccw";
        if (words.size() != 4 || !Tile()) {
            return usage;
        }
        if (words[3] != "cw" && words[3] != "ccw") {
            return usage;
        }
        // Only "cw" and "ccw" get this far, so anything but "cw" means counterclockwise: "rotate 2
        // -1 ccw" gives q 2, r -1 and clockwise false.
        command.clockwise = words[3] == "cw";
        return {};
    }

    std::string Named(ScriptCommand::Kind kind, const std::string& usage) {
        command.kind = kind;
        if (words.size() != 2) {
            // Drops the verb from usage to form the message: "click NAME" becomes "click needs
            // NAME". An unquoted name with a space makes three words and lands here, hence the
            // hint about quotes.
            return words[0] + " needs " + usage.substr(usage.find(' ') + 1) + " (quote it if it has spaces)";
        }
        command.name = words[1];
        return {};
    }

    std::string Key() {
        // Has to run first, as it fills in the name that is looked up next.
        const std::string problem = Named(ScriptCommand::Kind::Key, "key NAME");
        if (!problem.empty()) {
            return problem;
        }
        // The lookup only proves the name is known, so a typing mistake shows up while the script
        // is read. The command keeps the name as text, not the key found.
        if (!KeyCombinationFromName(command.name)) {
            return "unknown key '" + command.name +
                   "' (keys are named like enter, escape, space, left, f11, a, 0; combinations like ctrl+z, shift+tab)";
        }
        return {};
    }

    std::string Pad() {
        const std::string problem = Named(ScriptCommand::Kind::Pad, "pad BUTTON");
        if (!problem.empty()) {
            return problem;
        }
        // Checked while reading, like a key's name, and likewise kept as text.
        if (!GamepadButtonFromName(command.name)) {
            return "unknown button '" + command.name +
                   "' (buttons are a, b, x, y, start, back, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright)";
        }
        return {};
    }

    std::string Expect() {
        const std::string usage = "expect needs scene NAME, text NAME \"TEXT\", state won|lost|playing, stars LEVEL N, "
                                  "shown NAME, hidden NAME, said [TEXT], music playing or fits [touch]";
        // Guards words[1] below.
        if (words.size() < 2) {
            command.kind = ScriptCommand::Kind::ExpectScene;
            return usage;
        }
        const std::string& what = words[1];
        if (what == "scene") {
            command.kind = ScriptCommand::Kind::ExpectScene;
            if (words.size() != 3) {
                return "expect scene needs NAME";
            }
            command.name = words[2];
            return {};
        }
        if (what == "shown" || what == "hidden") {
            // The two differ only in their kind; the word count and the name are handled alike.
            command.kind = what == "shown" ? ScriptCommand::Kind::ExpectShown : ScriptCommand::Kind::ExpectHidden;
            if (words.size() != 3) {
                return "expect " + what + " needs NAME";
            }
            command.name = words[2];
            return {};
        }
        if (what == "said") {
            // The rest of the line is the text, so wording with spaces needs no quotes.
            command.kind = ScriptCommand::Kind::ExpectSaid;
            // Words are joined by single spaces, so longer gaps outside quotes shrink to one. No
            // words at all leaves the text empty, which is accepted. A word starting with '#' has
            // to be quoted, or Split ends the line there.
            for (std::size_t i = 2; i < words.size(); ++i) {
                command.text += (i > 2 ? " " : "") + words[i];
            }
            return {};
        }
        if (what == "text") {
            command.kind = ScriptCommand::Kind::ExpectText;
            // Exactly four words, so a TEXT with spaces needs quotes. An empty TEXT can be asked
            // for as "", because Split keeps an empty quoted word.
            if (words.size() != 4) {
                return "expect text needs NAME \"TEXT\"";
            }
            command.name = words[2];
            command.text = words[3];
            return {};
        }
        if (what == "state") {
            command.kind = ScriptCommand::Kind::ExpectState;
            if (words.size() != 3 || !PuzzleState(words[2])) {
                return "expect state needs won, lost or playing";
            }
            command.text = words[2];
            return {};
        }
        if (what == "stars") {
            command.kind = ScriptCommand::Kind::ExpectStars;
            // Both words are read only when the count is right; otherwise both stay empty and the
            // test below refuses the line.
            const std::optional<int> level = words.size() == 4 ? Whole(words[2]) : std::nullopt;
            const std::optional<int> stars = words.size() == 4 ? Whole(words[3]) : std::nullopt;
            if (!level || !stars || *level < 0 || *stars < -1 || *stars > 3) {
                return "expect stars needs LEVEL (0 or more) and N (-1 for locked, 0 to 3)";
            }
            command.level = *level;
            // The expected stars share the count field with the frames and drag commands; -1
            // stands for a locked level.
            command.count = *stars;
            return {};
        }
        if (what == "music") {
            command.kind = ScriptCommand::Kind::ExpectMusic;
            if (words.size() != 3 || words[2] != "playing") {
                return "expect music needs playing";
            }
            return {};
        }
        if (what == "fits") {
            command.kind = ScriptCommand::Kind::ExpectFits;
            if (words.size() > 3 || (words.size() == 3 && words[2] != "touch")) {
                return "expect fits takes nothing or touch after it";
            }
            // Empty text means the plain check, without the one for touch.
            command.text = words.size() == 3 ? words[2] : std::string();
            return {};
        }
        command.kind = ScriptCommand::Kind::ExpectScene;
        return usage;
    }

    const std::vector<std::string>& words;
    ScriptCommand& command;
};

} // namespace

// Returns false only for a quote left open; words then holds just what came before it. Blank and
// comment lines return true with no words.
bool ScriptParser::Split(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // Counting '\r' as a blank lets files with CRLF line ends read the same as those with LF.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Starts a comment only where a word could begin: "a #b" ends after "a", while "a#b" is
        // one word.
        if (c == '#') {
            return true;
        }
        std::string word;
        if (c != '"') {
            // Inside an unquoted word, quotes and backslashes are ordinary characters, so ab"c
            // stays as it is.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                word += line[i++];
            }
            words.push_back(std::move(word));
            continue;
        }
        ++i;
        bool closed = false;
        while (i < line.size()) {
            const char d = line[i++];
            if (d == '"') {
                closed = true;
                break;
            }
            // A backslash escapes only a quote or another backslash. Before anything else it is
            // kept, so "saves\new" in quotes needs no doubling.
            if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                word += line[i++];
                continue;
            }
            word += d;
        }
        if (!closed) {
            return false;
        }
        // Added even when empty, so "" counts as a word.
        words.push_back(std::move(word));
    }
    return true;
}

std::string ScriptParser::Quote(std::string_view word) {
    // An empty word needs quotes or it would vanish. The word must not hold a newline, because
    // Parse cuts the text into lines before quotes are looked at.
    const bool bare = !word.empty() && word.find_first_of(" \t\r\"#\\") == std::string_view::npos;
    if (bare) {
        return std::string(word);
    }
    std::string quoted = "\"";
    for (const char c : word) {
        // Escapes exactly the two characters Split unescapes: say "hi" is written as "say \"hi\"".
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

ScriptParser::Result ScriptParser::Parse(std::string_view text, int maxProblems) {
    Result result;
    const auto report = [&](int line, std::string message) {
        // Beyond maxProblems, problems are only counted, so the listed and unlisted ones together
        // give the total.
        if (static_cast<int>(result.problems.size()) < maxProblems) {
            result.problems.push_back({line, std::move(message)});
        } else {
            ++result.unlisted;
        }
    };
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // Some editors put this mark at the start of UTF-8 files; left in, it would become part of the
    // first word and make that command unknown. substr shortens itself to the text, so a very
    // short script is fine.
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) {
        text.remove_prefix(byteOrderMark.size());
    }
    int number = 0;
    std::size_t start = 0;
    std::vector<std::string> words;
    // start may equal the size, which gives an empty last line after a final newline. After the
    // last line start is one past the size and the loop ends: for "a\nb" it goes 0, 2, 4.
    while (start <= text.size()) {
        // Without another newline find returns npos, the largest value, and min turns that into
        // the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counts blank, comment and refused lines too, so the numbers match those an editor shows.
        ++number;
        if (!Split(line, words)) {
            report(number, "a quote is not closed");
            continue;
        }
        if (words.empty()) {
            continue;
        }
        // A fresh command for each line, so points or text from a refused line cannot leak into
        // the next.
        ScriptCommand command;
        command.line = number;
        const std::string problem = LineReader(words, command).Read();
        if (!problem.empty()) {
            report(number, problem);
            continue;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

} // namespace Engine
