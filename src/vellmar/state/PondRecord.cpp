/*
 * Keeps the results of daily and endless ponds in memory and carries them to and from a JSON file.
 * The days stay sorted and unique by date, which Streak relies on; MarkPlayed inserts in order and
 * Parse sorts what it reads. Load hands the file to Parse, sets a damaged file aside and returns
 * the record without touching Current, so the caller has to store it there. If the damaged file
 * cannot be moved, Load sets a flag shared by the whole program, and Save refuses to write until a
 * later Load or Reset clears it.
 */
#include "vellmar/state/PondRecord.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "vellmar/state/SaveFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace Vellmar {

namespace {
namespace PondFile {

// Days nest two deep; a file nested far deeper is not ours, and is refused while it is parsed
// rather than built.
constexpr int maxDepth = 8;
// Thrown from the parser's callback to stop at once; it has a type of its own so that Parse
// catches nothing else by it.
struct TooDeep {};
constexpr int maxKeptAside = 100;

bool IsFile(const std::string& path) {
    // The overload with an error code gives false on failure, where the other would throw.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The first free name of path + suffix + "-N", or empty when there is none.
std::string FreeName(const std::string& path, const std::string& suffix) {
    // The numbers start at 1, so the first damaged file becomes "Ponds.json.unreadable-1" and
    // earlier ones are not overwritten.
    for (int n = 1; n <= maxKeptAside; ++n) {
        const std::string aside = path + suffix + "-" + std::to_string(n);
        if (!Engine::Files::Exists(aside)) {
            return aside;
        }
    }
    Engine::Log::Error("too many pond records are kept beside " + path);
    return {};
}

// An empty result means the file is still at its old path, which Load answers by blocking saves.
std::string KeepAside(const std::string& path) {
    const std::string aside = FreeName(path, ".unreadable");
    if (aside.empty()) {
        return {};
    }
    if (const Engine::Files::Outcome moved = Engine::Files::Rename(path, aside); !moved.ok) {
        Engine::Log::Error(moved.error);
        return {};
    }
    Engine::Log::Warning("the damaged pond record is kept as " + aside);
    return aside;
}

// Unlike KeepAside this leaves the file in place, since its record is still usable; the copy holds
// the bytes as read, before any repair.
std::string KeepCopy(const std::string& path, const std::string& bytes) {
    const std::string copy = FreeName(path, ".repaired");
    if (copy.empty() || !Engine::Files::WriteAtomic(copy, bytes).ok) {
        return {};
    }
    Engine::Log::Warning("the pond record was repaired; as it was, it is kept as " + copy);
    return copy;
}

// A whole number from lowest to highest; anything else becomes `fresh`, noted.
int Number(const nlohmann::json& object, const char* key, int lowest, int highest, int fresh, const std::string& where,
           std::vector<std::string>& repairs) {
    const auto found = object.find(key);
    // A missing key takes the fresh value without a note; only a value that is present and wrong
    // counts as a repair.
    if (found == object.end()) {
        return fresh;
    }
    if (found->is_number_integer()) {
        // Compared as long long before it is narrowed, so 5000000000 is seen as too large and
        // cannot wrap into a valid int. A number written as 3.0 is a float to the library and does
        // not get this far.
        const auto value = found->get<long long>();
        if (value >= lowest && value <= highest) {
            return static_cast<int>(value);
        }
    }
    repairs.push_back(where + " " + key + ": " + found->dump() + " became " + std::to_string(fresh));
    return fresh;
}

} // namespace PondFile
} // namespace

// The pointer goes into days, so it is good only until the list next changes, as in MarkPlayed.
const PondRecord::Day* PondRecord::Find(Brenvik::PondDate date) const {
    const auto found = std::find_if(days.begin(), days.end(), [date](const Day& day) { return day.date == date; });
    return found == days.end() ? nullptr : &*found;
}

PondRecord::DayState PondRecord::StateOf(Brenvik::PondDate date) const {
    const Day* day = Find(date);
    return day == nullptr ? DayState::New : day->won ? DayState::Won : DayState::Played;
}

// Walks back from the newest day, lowering the expected day number by one per win. With days 97,
// 98 and 99 won and 100 only played, a call on day 100 expects 99 first and returns 3; had 98 not
// been won it would return 1.
int PondRecord::Streak(Brenvik::PondDate today) const {
    long expected = today.DayNumber();
    const Day* last = Find(today);
    if (last == nullptr || !last->won) {
        --expected;
    }
    int streak = 0;
    for (auto day = days.rbegin(); day != days.rend(); ++day) {
        const long number = day->date.DayNumber();
        // Passes over today's entry while it is not won, and over dates later than today, without
        // ending the streak.
        if (number > expected) {
            continue;
        }
        // A lower number than expected means a day was missed, which ends the streak just as a day
        // without a win does.
        if (number != expected || !day->won) {
            break;
        }
        ++streak;
        --expected;
    }
    return streak;
}

// A day already listed is left as it is, so replaying a won day does not take back its win.
void PondRecord::MarkPlayed(Brenvik::PondDate date) {
    if (Find(date) != nullptr) {
        return;
    }
    const auto at = std::lower_bound(days.begin(), days.end(), date, [](const Day& day, Brenvik::PondDate d) { return day.date < d; });
    days.insert(at, Day{date});
}

// MarkPlayed comes first so that the search after it must find an entry and can be dereferenced.
// Find is not used because it gives a const pointer.
void PondRecord::RecordWin(Brenvik::PondDate date, int seconds, int moves, int stars) {
    MarkPlayed(date);
    Day& day = *std::find_if(days.begin(), days.end(), [date](const Day& d) { return d.date == date; });
    // At least 1, because 0 stands for a day not yet won.
    seconds = std::clamp(seconds, 1, maxSeconds);
    moves = std::clamp(moves, 1, maxMoves);
    // The old value counts only if the day was won before; otherwise its 0 would win every
    // minimum. A first win of 80 seconds stores 80, and a later one of 95 keeps 80. This is why
    // won is set last.
    day.seconds = day.won ? std::min(day.seconds, seconds) : seconds;
    day.moves = day.won ? std::min(day.moves, moves) : moves;
    day.stars = std::max(day.stars, std::clamp(stars, 0, 3));
    day.won = true;
}

// Only the highest number is kept: winning pond 7 and then pond 3 leaves 7. A difficulty outside
// the array is ignored.
void PondRecord::RecordEndlessWin(int difficulty, int number) {
    if (difficulty < 0 || difficulty >= difficulties) {
        return;
    }
    int& best = furthest[static_cast<std::size_t>(difficulty)];
    best = std::max(best, std::clamp(number, 0, maxPond));
}

int PondRecord::Furthest(int difficulty) const {
    return difficulty < 0 || difficulty >= difficulties ? 0 : furthest[static_cast<std::size_t>(difficulty)];
}

std::string PondRecord::Text() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Day& day : days) {
        list.push_back({{"date", day.date.Text()}, {"won", day.won}, {"seconds", day.seconds}, {"moves", day.moves}, {"stars", day.stars}});
    }
    nlohmann::json json;
    json["days"] = list;
    json["furthest"] = furthest;
    return json.dump(1) + "\n";
}

// On false neither out nor repairs is touched. On true both are replaced, so earlier lines in
// repairs do not survive.
bool PondRecord::Parse(const std::string& text, PondRecord& out, std::vector<std::string>* repairs) {
    const nlohmann::json::parser_callback_t shallow = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > PondFile::maxDepth) {
            throw PondFile::TooDeep{};
        }
        return true;
    };
    nlohmann::json json;
    try {
        // The last argument turns a syntax error into a discarded value instead of an exception,
        // so only TooDeep needs catching.
        json = nlohmann::json::parse(text, shallow, false);
    } catch (const PondFile::TooDeep&) {
        return false;
    }
    // Either key is enough to make it a record; the absent half stays empty or zero.
    if (json.is_discarded() || !json.is_object() || (!json.contains("days") && !json.contains("furthest"))) {
        return false;
    }
    std::vector<std::string> noted;
    PondRecord read;
    const auto list = json.find("days");
    if (list != json.end() && !list->is_array()) {
        noted.push_back("days: not a list, dropped");
    } else if (list != json.end()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& entry = (*list)[i];
            const std::string where = "day " + std::to_string(i);
            const auto dateText = entry.is_object() ? entry.find("date") : entry.end();
            const auto date = entry.is_object() && dateText != entry.end() && dateText->is_string()
                                  ? Brenvik::PondDate::Parse(dateText->get<std::string>())
                                  : std::nullopt;
            // The first entry in file order wins for a date. Find scans the whole list, so it
            // works here although the days are not sorted yet.
            if (!date || read.Find(*date) != nullptr) {
                noted.push_back(where + ": " + (date ? "a second entry for its date" : "no date") + ", dropped");
                continue;
            }
            Day day{*date};
            const auto won = entry.find("won");
            if (won != entry.end() && !won->is_boolean()) {
                noted.push_back(where + " won: " + won->dump() + " became false");
            }
            day.won = won != entry.end() && won->is_boolean() && won->get<bool>();
            // A bad number costs only itself: the day and its other values are kept.
            day.seconds = PondFile::Number(entry, "seconds", 0, maxSeconds, 0, where, noted);
            day.moves = PondFile::Number(entry, "moves", 0, maxMoves, 0, where, noted);
            day.stars = PondFile::Number(entry, "stars", 0, 3, 0, where, noted);
            read.days.push_back(day);
        }
        // The file may list days in any order, and duplicates are already gone, so this restores
        // the order the other methods expect.
        std::sort(read.days.begin(), read.days.end(), [](const Day& a, const Day& b) { return a.date < b.date; });
    }
    const auto far = json.find("furthest");
    // The position in the list is the difficulty, so a list of another length is dropped whole
    // rather than matched by guess.
    if (far != json.end() && (!far->is_array() || far->size() != read.furthest.size())) {
        noted.push_back("furthest: " + far->dump() + " became none");
    } else if (far != json.end()) {
        for (std::size_t d = 0; d < read.furthest.size(); ++d) {
            // Number looks values up by key, so the bare entry is wrapped in an object. A -4 for
            // difficulty 2 is noted as "difficulty 2 furthest: -4 became 0".
            const nlohmann::json one = {{"furthest", (*far)[d]}};
            read.furthest[d] = PondFile::Number(one, "furthest", 0, maxPond, 0, "difficulty " + std::to_string(d), noted);
        }
    }
    if (repairs != nullptr) {
        *repairs = noted;
    }
    out = std::move(read);
    return true;
}

std::string PondRecord::Path() {
    const std::string folder = Engine::Files::DataFolder();
    return folder.empty() ? std::string() : folder + "/" + fileName;
}

PondRecord PondRecord::Load(const std::string& path, Loaded* loaded) {
    Loaded outcome;
    PondRecord record;
    // Each load decides anew whether saving is blocked.
    savingBlocked = false;
    if (!path.empty()) {
        Engine::Files::RemoveStaleTemporaries(path);
        const Engine::Files::ReadResult read = Engine::Files::Read(path, SaveFile::maxFileBytes);
        std::vector<std::string> repairs;
        // A failed read counts as damage only if a regular file is there. A missing file is simply
        // a fresh start, and anything else at the path gets the warning in the last branch and
        // leaves saving open.
        const bool damaged = read.ok ? !Parse(read.bytes, record, &repairs) : !read.missing && PondFile::IsFile(path);
        if (damaged) {
            Engine::Log::Warning("the pond record is damaged (" + (read.ok ? std::string("not a record") : read.error) +
                                 "); it starts afresh");
            record = {};
            outcome.keptAsidePath = PondFile::KeepAside(path);
            savingBlocked = outcome.keptAsidePath.empty();
            outcome.outcome = savingBlocked ? LoadOutcome::LeftInPlace : LoadOutcome::KeptAside;
        } else if (!repairs.empty()) {
            for (const std::string& repair : repairs) {
                Engine::Log::Warning("pond record: " + repair);
            }
            // Nothing is written to path here; the repaired values reach the file with the next
            // Save.
            outcome.keptAsidePath = PondFile::KeepCopy(path, read.bytes);
            outcome.outcome = LoadOutcome::Repaired;
        } else if (!read.ok && !read.missing) {
            Engine::Log::Warning("the pond record cannot be read (" + read.error + "); it starts afresh");
        }
    }
    if (loaded != nullptr) {
        *loaded = outcome;
    }
    return record;
}

bool PondRecord::Save(const std::string& path, const PondRecord& record) {
    if (path.empty()) {
        return false;
    }
    // The flag belongs to the program and not to a path, so it stops saves to other paths too.
    if (savingBlocked) {
        Engine::Log::Error("the pond record is not saved, to keep the damaged " + path + " as it is");
        return false;
    }
    const Engine::Files::Outcome written = Engine::Files::WriteAtomic(path, record.Text());
    if (written.ok) {
        return true;
    }
    Engine::Log::Error("the pond record cannot be saved: " + written.error);
    if (!failureTold) {
        // Set before the hook runs, so a hook that tries to save again is not called a second
        // time. A later successful save does not clear it.
        failureTold = true;
        if (onSaveFailed) {
            onSaveFailed();
        }
    }
    return false;
}

PondRecord& PondRecord::Current() {
    static PondRecord current;
    return current;
}

bool PondRecord::SaveCurrent() { return Save(Path(), Current()); }

void PondRecord::Reset() {
    Current() = {};
    savingBlocked = false;
    failureTold = false;
}

} // namespace Vellmar
