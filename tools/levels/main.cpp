// brenvik-levels: validates, solves and generates level files on the game's own rules.

#include "Generator.h"
#include "LevelCheck.h"
#include "Solver.h"

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/levelio/PuzzleCode.h"
#include "brenvik/ponds/DailyPond.h"
#include "brenvik/ponds/EndlessPond.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Brenvik;
using namespace Brenvik::Levels;

namespace {

// Goes to the error stream, and each path that prints it returns 2.
constexpr const char* usage =
    "usage: brenvik-levels check DIR|FILE...\n"
    "       brenvik-levels solve FILE [--script]\n"
    "       brenvik-levels code FILE\n"
    "       brenvik-levels decode CODE\n"
    "       brenvik-levels generate --shape hex:R|rect:W:H|para:W:H|tri:N [--enemies N] [--locks N]\n"
    "           [--links N] [--chains GROUPS:SIZE] [--nests N] [--moves MIN:MAX] [--distance N]\n"
    "           [--tries N] [--count N] [--seed N] [--any] [--out DIR]\n"
    "       brenvik-levels daily YYYY-MM-DD [--json]\n"
    "       brenvik-levels pond DIFFICULTY N [--json]   (difficulty 0 to 4, N from 1)\n";

// Gives nothing for a missing path, a folder or a file that will not open. An empty file gives an
// empty string instead, so callers can tell the two apart. Binary mode keeps the bytes as they are
// on disk.
std::optional<std::string> ReadText(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Empty when every byte reached the file; the close is checked too, as a full disk may first
// say so there.
std::string WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    if (!file) {
        return std::strerror(errno);
    }
    file << text;
    file.close();
    return file ? std::string() : std::strerror(errno);
}

// The level index a file name carries (level07.json holds level 7).
std::optional<int> IndexOf(const fs::path& path) {
    // The whole name has to match: level12.json gives 12, while candidate1_0.json gives nothing,
    // and LevelCheck then skips the comparison of ids.
    static const std::regex pattern("level([0-9]+)\\.json");
    std::smatch match;
    const std::string name = path.filename().string();
    if (!std::regex_match(name, match, pattern)) {
        return std::nullopt;
    }
    return std::stoi(match[1].str());
}

// Turns the arguments into a flat list of files. A folder gives the .json files directly inside
// it, without going into subfolders. Anything else is passed on untested, so a mistyped name shows
// up in Check as a file that cannot be read.
std::vector<fs::path> LevelFiles(const std::vector<std::string>& arguments) {
    std::vector<fs::path> files;
    for (const std::string& argument : arguments) {
        std::error_code error;
        if (fs::is_directory(argument, error)) {
            std::vector<fs::path> inside;
            for (const auto& entry : fs::directory_iterator(argument, error)) {
                if (entry.path().extension() == ".json") {
                    inside.push_back(entry.path());
                }
            }
            // Directory iteration has no set order, so sorting keeps the report the same from run
            // to run. Each folder is sorted by itself and the order of the arguments stays.
            std::sort(inside.begin(), inside.end());
            files.insert(files.end(), inside.begin(), inside.end());
        } else {
            files.emplace_back(argument);
        }
    }
    return files;
}

// Checks every file even after a failure and prints one line for each. The result is 0 only if
// none failed.
int Check(const std::vector<std::string>& arguments) {
    const auto files = LevelFiles(arguments);
    int passed = 0;
    int failed = 0;
    const auto started = std::chrono::steady_clock::now();
    std::size_t states = 0;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        std::error_code error;
        const std::uintmax_t bytes = fs::file_size(file, error);
        // If the size cannot be had, the limit is passed over and ReadText decides, so a missing
        // file is reported as unreadable rather than as too large.
        const auto tooLarge = error ? std::nullopt : LevelJson::RefuseSize(bytes, name);
        const auto text = tooLarge ? std::nullopt : ReadText(file);
        LevelReport report;
        if (tooLarge) {
            // Not read at all: the same refusal the game gives, without reading megabytes first.
            report.line = name + ": FAILED: " + tooLarge->substr(name.size() + 2);
        } else if (!text) {
            report.line = name + ": FAILED: cannot read the file";
        } else {
            report = LevelCheck::Check(*text, name, IndexOf(file));
        }
        // Only levels that passed carry a solution, so the states searched for failed levels are
        // left out of the total, though their time is in it.
        if (report.solution) {
            states += report.solution->statesSearched;
        }
        std::cout << report.line << "\n";
        (report.passed ? passed : failed) += 1;
    }
    // Finding nothing counts as a failure, so that an empty folder does not look like a clean
    // pass.
    if (files.empty()) {
        std::cout << "no level files found\n";
        failed += 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("total: %zu states in %.3f s (%.0f states per second)\n", states, seconds,
                seconds > 0 ? static_cast<double>(states) / seconds : 0.0);
    std::cout << passed << " passed, " << failed << " failed" << std::endl;
    return failed == 0 ? 0 : 1;
}

// Prints a shortest solution, either as numbered lines for people or as a script. Errors go to the
// error stream, which keeps the normal output fit for redirecting to a file.
int Solve(const std::string& file, bool script) {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(file, error);
    if (const auto tooLarge = error ? std::nullopt : LevelJson::RefuseSize(bytes, fs::path(file).filename().string())) {
        std::cerr << *tooLarge << "\n";
        return 1;
    }
    const auto text = ReadText(file);
    if (!text) {
        std::cerr << file << ": cannot read the file\n";
        return 1;
    }
    const auto read = LevelJson::Read(*text, fs::path(file).filename().string());
    if (!read.level) {
        std::cerr << read.error << "\n";
        return 1;
    }
    // Runs with the default limits of SolveLimits, and does not compare the result with the
    // level's MaxMoves as Check does.
    const SolveResult result = Solver::Solve(*read.level);
    if (result.outcome != SolveResult::Outcome::Solved) {
        std::cerr << fs::path(file).filename().string() << ": " << result.Describe() << "\n";
        return 1;
    }
    if (script) {
        std::cout << "# " << result.moves.size() << " moves, found by brenvik-levels\n";
    }
    int number = 1;
    for (const SolutionMove& move : result.moves) {
        const std::string q = std::to_string(move.centre.x);
        const std::string r = std::to_string(move.centre.y);
        const char* way = move.clockwise ? "cw" : "ccw";
        if (script) {
            // Each move becomes two commands. A clockwise turn about (1, -2) gives "taptile 1 -2"
            // and then "rotate 1 -2 cw".
            std::cout << "taptile " << q << " " << r << "\nrotate " << q << " " << r << " " << way << "\n";
        } else {
            std::cout << number++ << ": centre (" << q << ", " << r << ") "
                      << (move.clockwise ? "clockwise" : "counter-clockwise") << "\n";
        }
    }
    // The script ends by stating the expected result, so replaying it also tests that the moves
    // win.
    if (script) {
        std::cout << "expect state won\n";
    }
    return 0;
}

// A level file's puzzle code, on one line.
int Code(const std::string& file) {
    std::error_code error;
    const std::string name = fs::path(file).filename().string();
    const std::uintmax_t bytes = fs::file_size(file, error);
    const auto tooLarge = error ? std::nullopt : LevelJson::RefuseSize(bytes, name);
    const auto text = tooLarge ? std::nullopt : ReadText(file);
    // An oversized file, an unreadable one and one that does not parse all end up as a result
    // without a level, so a single test below handles the three. The size message is used if there
    // is one, otherwise the reading error.
    const auto read =
        text ? LevelJson::Read(*text, name) : LevelReadResult{std::nullopt, tooLarge.value_or(file + ": cannot read the file")};
    if (!read.level) {
        std::cerr << read.error << "\n";
        return 1;
    }
    std::cout << PuzzleCode::Encode(*read.level) << "\n";
    return 0;
}

// The reverse of Code: writes the level's JSON to standard output, with no line of its own around
// it.
int Decode(const std::string& code) {
    const auto read = PuzzleCode::Decode(code);
    if (!read.level) {
        std::cerr << read.error << "\n";
        return 1;
    }
    std::cout << LevelJson::Write(*read.level);
    return 0;
}

// Splits at the first colon, so "3:5" gives 3 and 5. A side without a number becomes 0 through
// atoi, as in "3:", and only a missing colon gives nothing.
std::optional<std::pair<int, int>> Pair(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    return std::make_pair(std::atoi(text.substr(0, colon).c_str()), std::atoi(text.substr(colon + 1).c_str()));
}

int Generate(const std::vector<std::string>& arguments) {
    GeneratorOptions options;
    std::string out;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // This flag takes no value, so it has to be handled before the test for a missing value
        // and before the next argument is consumed.
        if (flag == "--any") {
            options.requireEffect = false;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            std::cerr << "missing value after " << flag << "\n" << usage;
            return 2;
        }
        const std::string value = arguments[++i];
        // Worked out for every flag, whatever its value; text such as a shape's name gives 0 here,
        // and the branches that need the text ignore the number.
        const int number = std::atoi(value.c_str());
        if (flag == "--shape") {
            options.shape = Generator::Shape(value);
        } else if (flag == "--enemies") {
            options.pieces.enemies = number;
        } else if (flag == "--locks") {
            options.pieces.locks = number;
        } else if (flag == "--links") {
            options.pieces.links = number;
        } else if (flag == "--nests") {
            options.pieces.nests = number;
        } else if (flag == "--chains" && Pair(value)) {
            options.pieces.chainGroups = Pair(value)->first;
            options.pieces.chainSize = Pair(value)->second;
        } else if (flag == "--moves" && Pair(value)) {
            options.minMoves = Pair(value)->first;
            options.maxMoves = Pair(value)->second;
        } else if (flag == "--distance") {
            options.minDistance = number;
        } else if (flag == "--states") {
            options.maxStates = static_cast<std::size_t>(number);
        } else if (flag == "--tries") {
            options.tries = number;
        } else if (flag == "--count") {
            options.count = number;
        } else if (flag == "--seed") {
            // A seed may use all 32 bits, which is more than the int from atoi can hold.
            options.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (flag == "--out") {
            out = value;
        } else {
            std::cerr << "unknown option " << flag << "\n" << usage;
            return 2;
        }
    }
    // Catches both a missing --shape and a malformed one, since Generator::Shape gives an empty
    // list for a bad name.
    if (options.shape.empty()) {
        std::cerr << "a valid --shape is needed\n" << usage;
        return 2;
    }
    // The spread test takes pawns rather than coordinates, so the bare shape is dressed up with
    // normal ones.
    std::vector<PawnData> plain;
    for (const GridCoord c : options.shape) {
        plain.push_back({c, PawnType::Normal});
    }
    // Every candidate would be refused by the game, so none is searched for.
    if (const auto refused = LevelJson::RefuseSpread(plain)) {
        std::cerr << "the shape is wider than a board: " << *refused << "\n";
        return 2;
    }
    // The folder is made before the search starts, so a bad path is known at once and not after
    // the first candidate has been found. An existing folder is no error.
    if (!out.empty()) {
        std::error_code error;
        fs::create_directories(out, error);
        if (error || !fs::is_directory(out)) {
            std::cerr << "cannot make the folder " << out << ": " << (error ? error.message() : "a file is in its place") << "\n";
            return 1;
        }
    }
    int written = 0;
    bool failed = false;
    // Candidates are written from the callback as they are found, so those already saved remain if
    // the run is stopped. The returned list is not needed.
    Generator::Generate(options, [&](const Candidate& candidate) {
        // After one failed write the later candidates are neither printed nor saved, though the
        // search itself runs to its end.
        if (failed) {
            return;
        }
        const std::string text = LevelJson::Write(candidate.level);
        std::cout << "# " << candidate.level.MaxMoves << " moves, " << candidate.statesSearched << " states\n";
        if (out.empty()) {
            std::cout << text;
            return;
        }
        // Seed 7 gives candidate7_0.json, then candidate7_1.json. A later run with the same seed
        // and folder writes over these names.
        const fs::path path = fs::path(out) / ("candidate" + std::to_string(options.seed) + "_" + std::to_string(written++) + ".json");
        if (const std::string fault = WriteFile(path, text); !fault.empty()) {
            std::cerr << "cannot write " << path.string() << ": " << fault << "\n";
            failed = true;
            return;
        }
        std::cout << path.string() << "\n";
    });
    // Finding no candidate at all still counts as success; only a failed write gives 1.
    return failed ? 1 : 0;
}

// A generated level's code and fewest moves, and with --json the level itself.
int PrintPond(const LevelData& level, bool json) {
    // The generated level's MaxMoves is printed as the fewest moves; nothing is solved here.
    std::cout << PuzzleCode::Encode(level) << "\n# fewest " << level.MaxMoves << "\n";
    if (json) {
        std::cout << LevelJson::Write(level);
    }
    return 0;
}

// Accepts plain digits only, so signs, spaces and trailing letters are refused, unlike with atoi
// alone. Nine digits at most keep the value below 999,999,999 or equal to it, which fits an int.
// Leading zeros pass: "007" is 7.
std::optional<int> Whole(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int value = std::atoi(text.c_str());
    return value >= low && value <= high ? std::optional<int>(value) : std::nullopt;
}

// Takes its own copy of the arguments because a trailing --json is removed before they are
// counted. Anywhere but last, the flag counts as an ordinary argument and the command is refused.
int Ponds(const std::string& command, std::vector<std::string> rest) {
    const bool json = !rest.empty() && rest.back() == "--json";
    if (json) {
        rest.pop_back();
    }
    if (command == "daily") {
        const auto date = rest.size() == 1 ? PondDate::Parse(rest[0]) : std::nullopt;
        if (!date) {
            std::cerr << "daily wants one date of the calendar as YYYY-MM-DD, from 1970-01-01\n";
            return 1;
        }
        return PrintPond(DailyPond::For(*date), json);
    }
    // The size is tested before either element is read. For "pond 2 15 --json" two arguments
    // remain, giving difficulty 2 and number 15.
    const auto difficulty = rest.size() == 2 ? Whole(rest[0], 0, 4) : std::nullopt;
    const auto number = rest.size() == 2 ? Whole(rest[1], 1, 999'999'999) : std::nullopt;
    if (!difficulty || !number) {
        std::cerr << "pond wants a difficulty from 0 to 4 and a pond number from 1\n";
        return 1;
    }
    return PrintPond(EndlessPond::For(*difficulty, *number), json);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        std::cerr << usage;
        return 2;
    }
    const std::string command = arguments.front();
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (command == "check" && !rest.empty()) {
        return Check(rest);
    }
    // A second argument other than --script matches no command and falls through to the usage
    // text, as does any wrong number of arguments.
    if (command == "solve" && (rest.size() == 1 || (rest.size() == 2 && rest[1] == "--script"))) {
        return Solve(rest[0], rest.size() == 2);
    }
    if (command == "code" && rest.size() == 1) {
        return Code(rest[0]);
    }
    if (command == "decode" && rest.size() == 1) {
        return Decode(rest[0]);
    }
    if (command == "generate") {
        return Generate(rest);
    }
    // Ponds checks its own arguments, so mistakes there get a message about the date or numbers
    // and return 1, not the usage text and 2.
    if (command == "daily" || command == "pond") {
        return Ponds(command, rest);
    }
    std::cerr << usage;
    return 2;
}
