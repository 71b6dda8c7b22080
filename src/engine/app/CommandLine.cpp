/*
 * Turns the program's arguments into options or into the first problem found, and builds the help
 * text. Both Parse overloads end in one Parser, whose Run hands each argument to Flag. A flag that
 * takes a value may consume the argument after it by moving the index that Run's loop also uses.
 * Failures go through Fail, which records the message and returns false, and that false travels
 * back up to Run and stops it. Rules about flags that clash are checked only once every argument
 * has been read.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <limits>

namespace Engine {

namespace {

// A whole decimal number and nothing else: "12" but not "12px", "+12", " 12" or "1e3".
template <class T>
std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars neither skips spaces nor accepts '+', and takes '-' only for signed types: "-1"
    // is a number for an int but not for a std::uint32_t.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Comparing stop with end refuses trailing text: "12px" reads 12 but stops at the 'p'. A
    // number too large for T comes back as an error, not as a wrapped value.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The state of a single parse. The methods that return bool share a convention: false means Fail
// has already filled in result, so the caller just returns.
struct Parser {
    const std::vector<std::string_view>& arguments;
    // The argument being read. Value and Daily move it onto a value they take, and Run's ++ then
    // steps past that: with "--frames 120 --dev" it goes 0, 1 (the value), 2.
    std::size_t index = 0;
    CommandLine::Result result;

    // Returns false so that a caller can report and stop in one statement. Options set by earlier
    // arguments stay in the result; only ok and error change.
    bool Fail(std::string message) {
        result.ok = false;
        result.error = std::move(message);
        return false;
    }

    // The value of a flag: after '=' in the same argument, or the next argument.
    bool Value(std::string_view flag, const std::optional<std::string_view>& inline_, std::string_view& out) {
        if (inline_) {
            out = *inline_;
        } else if (index + 1 < arguments.size()) {
            // The next argument is taken even when it starts with '-', so "--frames -5" reaches
            // Count and is refused for its range.
            out = arguments[++index];
        } else {
            return Fail(std::string(flag) + " needs a value");
        }
        // Covers both "--script=" and an empty next argument. Check tells whether a script or
        // recording was asked for by whether its string is empty, so an empty value must not get
        // through.
        if (out.empty()) {
            return Fail(std::string(flag) + " needs a value");
        }
        return true;
    }

    // min itself is allowed. On failure out keeps what it had.
    bool Count(std::string_view flag, std::string_view text, int min, std::optional<int>& out) {
        const std::optional<int> value = WholeNumber<int>(text);
        if (!value || *value < min) {
            return Fail(std::string(flag) + " needs a whole number of at least " + std::to_string(min) + ", not '" +
                        std::string(text) + "'");
        }
        out = value;
        return true;
    }

    bool Window(std::string_view text) {
        const std::size_t cross = text.find_first_of("xX");
        // Built up front because a missing 'x' and a bad side give the same message.
        const std::string problem = "--window needs WIDTHxHEIGHT in pixels, each from " +
                                    std::to_string(CommandLine::MinWindowSide) + " to " +
                                    std::to_string(CommandLine::MaxWindowSide) + ", such as 1280x720, not '" +
                                    std::string(text) + "'";
        if (cross == std::string_view::npos) {
            return Fail(problem);
        }
        // "1280x720" is cut at index 4 into "1280" and "720". Only the first cross cuts, so
        // "1x2x3" leaves "2x3" as the height, which is not a whole number.
        const std::optional<int> width = WholeNumber<int>(text.substr(0, cross));
        const std::optional<int> height = WholeNumber<int>(text.substr(cross + 1));
        const auto inRange = [](const std::optional<int>& side) {
            return side && *side >= CommandLine::MinWindowSide && *side <= CommandLine::MaxWindowSide;
        };
        if (!inRange(width) || !inRange(height)) {
            return Fail(problem);
        }
        // Written only after both sides passed, so a refused size never leaves one new side beside
        // an old one.
        result.options.windowWidth = *width;
        result.options.windowHeight = *height;
        return true;
    }

    bool Seed(std::string_view text) {
        // Reading straight into 32 unsigned bits lets the type set the range: "-1" and
        // "4294967296" are both refused.
        const std::optional<std::uint32_t> value = WholeNumber<std::uint32_t>(text);
        if (!value) {
            return Fail("--seed needs a whole number from 0 to " +
                        std::to_string(std::numeric_limits<std::uint32_t>::max()) + ", not '" + std::string(text) + "'");
        }
        result.options.seed = value;
        return true;
    }

    // The date is optional: it is the next argument only when that is not another flag.
    bool Daily(const std::optional<std::string_view>& inline_) {
        // Stays empty when no date is given, which the options take to mean today.
        std::string_view value;
        if (inline_) {
            value = *inline_;
            if (value.empty()) {
                return Fail("--daily needs a date YYYY-MM-DD after '=', or none for today");
            }
        } else if (index + 1 < arguments.size() && !arguments[index + 1].empty() && arguments[index + 1][0] != '-') {
            // Moves the shared index so that Run does not read the date again as a flag. In
            // "--daily --dev" the index stays put and --dev is read next.
            value = arguments[++index];
        }
        // Set even when value is empty: having a value at all is what tells Check that --daily was
        // given. The text is stored as typed, without being read as a date here.
        result.options.daily = std::string(value);
        return true;
    }

    bool Flag(std::string_view argument) {
        std::string_view flag = argument;
        std::optional<std::string_view> inline_;
        // Only the first '=' separates, so "--data-dir=a=b" gives the value "a=b".
        if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            flag = argument.substr(0, equals);
            inline_ = argument.substr(equals + 1);
        }
        CommandLine::Options& o = result.options;
        // Shared by the flags without a value. It only ever switches on, so repeating such a flag
        // changes nothing, while "--dev=1" is refused.
        const auto toggle = [&](bool& target) {
            if (inline_) {
                return Fail(std::string(flag) + " takes no value");
            }
            target = true;
            return true;
        };
        std::string_view value;
        if (flag == "--fullscreen") return toggle(o.fullscreen);
        if (flag == "--headless") return toggle(o.headless);
        if (flag == "--draw-every-frame") return toggle(o.drawEveryFrame);
        if (flag == "--dev") return toggle(o.dev);
        if (flag == "--demo") return toggle(o.demo);
        if (flag == "--version") return toggle(o.version);
        if (flag == "--help" || flag == "-h") return toggle(o.help);
        if (flag == "--daily") return Daily(inline_);
        // Must list the same flags as the branches below: one missing here is refused as unknown,
        // and one listed without a branch would take its value and drop it. Testing this before
        // Value gives a mistyped last flag "unknown option" rather than "needs a value". Arguments
        // that are not flags at all end here too.
        const bool known = flag == "--data-dir" || flag == "--window" || flag == "--frames" ||
                           flag == "--screenshot" || flag == "--script" || flag == "--record" ||
                           flag == "--level" || flag == "--seed" || flag == "--puzzle";
        if (!known) {
            return Fail("unknown option '" + std::string(argument) + "'");
        }
        if (!Value(flag, inline_, value)) return false;
        // Assigning copies the text, so the options do not depend on the caller's argument
        // storage. When a flag is repeated, the last value wins.
        if (flag == "--data-dir") o.dataDir = value;
        if (flag == "--screenshot") o.screenshot = value;
        if (flag == "--script") o.script = value;
        if (flag == "--record") o.record = value;
        if (flag == "--puzzle") o.puzzle = std::string(value);
        if (flag == "--window") return Window(value);
        if (flag == "--frames") return Count(flag, value, 1, o.frames);
        if (flag == "--level") return Count(flag, value, 0, o.level);
        if (flag == "--seed") return Seed(value);
        return true;
    }

    // Combinations that cannot do what they ask.
    bool Check() {
        const CommandLine::Options& o = result.options;
        // Counts how many of the three were given; none or one is fine. Presence is what counts,
        // so --level 0 and a --daily without a date are included.
        if (static_cast<int>(o.level.has_value()) + static_cast<int>(o.puzzle.has_value()) + static_cast<int>(o.daily.has_value()) > 1) {
            return Fail("--level, --puzzle and --daily each open a level: give one of them");
        }
        if (!o.script.empty() && !o.record.empty()) {
            return Fail("--script and --record cannot be used together: a recording is of a session played by hand");
        }
        if (o.headless && !o.record.empty()) {
            return Fail("--record needs a window: nobody can play a headless session by hand");
        }
        // Either one is enough to give a headless run an end.
        if (o.headless && !o.frames && o.script.empty()) {
            return Fail("--headless needs --frames N or --script FILE, or it would never end");
        }
        return true;
    }

    void Run() {
        // Starts out as success; Fail is the one place that turns it off.
        result.ok = true;
        for (index = 0; index < arguments.size(); ++index) {
            if (!Flag(arguments[index])) {
                return;
            }
        }
        // Help and version skip the combination rules, so "--headless --help" succeeds. A bad flag
        // is still reported, as the loop above has already seen each argument.
        if (result.options.help || result.options.version) {
            return;
        }
        // The return value is not needed: a failure is already in result.
        Check();
    }
};

} // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string_view>& arguments) {
    Parser parser{arguments, 0, {}};
    parser.Run();
    return parser.result;
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    // Starts at 1 to skip the program's name. With argc 0 the list stays empty and the defaults
    // result.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return Parse(arguments);
}

namespace {

// Where the entries' texts start, so the longest flag with its value keeps two spaces before it.
constexpr std::size_t helpColumn = 21;

std::string HelpLines(const std::vector<CommandLine::HelpEntry>& entries) {
    std::string text;
    for (const CommandLine::HelpEntry& entry : entries) {
        std::string line = "  " + entry.term;
        // "  --headless" is 12 long and gets 9 spaces, to column 21. "  --draw-every-frame" is 20
        // long, too long for the column, so it gets the minimum of two and its text starts at 22.
        // The test also keeps the unsigned subtraction from wrapping on longer terms.
        line.append(line.size() + 2 <= helpColumn ? helpColumn - line.size() : 2, ' ');
        text += line + entry.text + "\n";
    }
    return text;
}

} // namespace

std::string CommandLine::HelpText(std::string_view program, const HelpExtras& extras) {
    const std::string name(program);
    std::vector<HelpEntry> options = {
        {"--data-dir DIR", "keep saved games in DIR instead of the per-user data folder"},
        {"--window WxH", "window size in pixels (default 1280x720)"},
        {"--fullscreen", "start fullscreen (F11 or Alt+Enter toggles it)"},
        {"--headless", "no window and no sound; fixed 1/60 s steps as fast as possible"},
        {"--draw-every-frame", "headless: draw every frame, not only those a picture is taken of"},
        {"--frames N", "stop after N frames"},
        {"--screenshot FILE", "write the last frame to FILE as PNG"},
        {"--script FILE", "play the scripted input in FILE"},
        {"--record FILE", "write the session played by hand to FILE as a script"},
        {"--seed N", "seed the random numbers, for repeatable runs"},
        {"--dev", "development mode: extra diagnostic lines"},
    };
    // The application's flags go in before the last two, so --version and --help close the list.
    options.insert(options.end(), extras.options.begin(), extras.options.end());
    options.push_back({"--version", "print the version and exit"});
    options.push_back({"--help", "print this help and exit"});

    // The script commands are written out by hand: a change to the verbs or word counts in
    // LineReader has to be repeated here.
    std::string text = "Usage: " + name + " [options]\n\nOptions:\n" + HelpLines(options) +
                       "\n"
                       "Script commands, one a line, '#' starts a comment; screen pixels, origin bottom-left:\n"
                       "  wait SECONDS [until won|lost|playing] (ends early in that state) | frames N\n"
                       "  tap X Y | drag X1 Y1 X2 Y2 [STEPS] | path X1 Y1 X2 Y2 ...\n"
                       "  taptile Q R | rotate Q R cw|ccw | where Q R | playhint\n"
                       "  click NAME | key NAME | pad BUTTON (a virtual game controller's button)\n"
                       "  screenshot FILE | layout FILE (what the interface shows, an element a line)\n"
                       "  expect scene NAME | expect text NAME \"TEXT\" | expect state won|lost|playing\n"
                       "  expect stars LEVEL N (the current slot's stars, -1 while locked)\n"
                       "  expect shown NAME | expect hidden NAME (waits until it can be used, or until it is gone)\n"
                       "  expect music playing (the music was heard in the last second)\n"
                       "  expect said TEXT (an announcement holding TEXT in any case since the previous one; empty: any)\n"
                       "  expect fits [touch] (nothing clipped, covered or off the screen; touch: finger-sized buttons) | quit\n";
    for (const HelpSection& section : extras.sections) {
        text += "\n" + section.heading + ":\n" + HelpLines(section.entries);
    }
    // The empty example stands for the program run without arguments; the loop below then adds no
    // space after the name.
    std::vector<std::string> examples = {"", "--headless --script session.txt --seed 7"};
    examples.insert(examples.end(), extras.examples.begin(), extras.examples.end());
    text += "\nExamples:\n";
    for (const std::string& example : examples) {
        text += "  " + name + (example.empty() ? "" : " " + example) + "\n";
    }
    return text;
}

} // namespace Engine
