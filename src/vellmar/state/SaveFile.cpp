/*
 * Turns the save slots, volumes and language into compressed JSON and back. Encode compresses what
 * ToJson writes; Decode unpacks a file and passes it to FromJson, which parses it and lets
 * ReadRecord fill the result through a Reader. Trouble is handled in three grades: a missing
 * member takes its fresh value and is listed as tolerated, a bad value is replaced and listed as a
 * repair, and a broken structure throws and refuses the whole file. FromJson catches both
 * BadRecord and the JSON library's exceptions and returns them as an Unreadable result.
 */
#include "vellmar/state/SaveFile.h"

#include "engine/platform/Gzip.h"
#include "vellmar/state/GameManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

namespace Vellmar {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A save file nests four deep; anything far deeper is hostile and is refused while parsing.
constexpr int maxRecordDepth = 16;
// ReadRecord brings every record to this many slots, and the top of slotRange follows from it, so
// a current slot of 0 to 2 has a slot behind it.
constexpr std::size_t recordSlots = 3;

// For faults that cannot be mended value by value. FromJson catches it and its text becomes the
// error of the result.
struct BadRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The ordered JSON type writes the members in the order they are set here. The names have to match
// those that Reader::Slot looks up, or the values would come back as missing.
OrderedJson SlotToJson(const LevelData& slot) {
    OrderedJson json;
    json["isEmpty"] = slot.isEmpty;
    json["lastLevelPlayed"] = slot.lastLevelPlayed;
    json["levelsPlayed"] = slot.levelsPlayed;
    json["starsCollected"] = slot.starsCollected;
    json["timePlayed"] = slot.timePlayed;
    json["movesMade"] = slot.movesMade;
    return json;
}

// Both ends are inclusive. With starRange a stored 7 becomes 3, while a -5 becomes the fresh value
// for that level.
struct Range {
    std::int32_t low;
    std::int32_t high;
    // A number above the top still means what the top means (a won level, a long count), so
    // it is kept at the top; anything else out of range has no clear meaning and goes fresh.
    bool keepsTop = false;

    // Takes 64 bits so that a huge stored number is judged before it is narrowed to 32.
    bool Holds(std::int64_t value) const { return value >= low && value <= high; }
    std::string Text() const { return std::to_string(low) + " to " + std::to_string(high); }
};

// Does not keep its top: an index past the last level names no level, so it goes back to the fresh
// one.
constexpr Range levelRange{0, GameManager::totalLevels - 1};
constexpr Range starRange{-1, 3, true};
// The first level of every difficulty is open from the start, so it is never locked.
constexpr Range openStarRange{0, 3, true};
constexpr Range secondsRange{0, SaveFile::maxSeconds, true};
constexpr Range movesRange{0, SaveFile::maxMoves, true};
constexpr Range winsRange{0, SaveFile::maxLevelsPlayed, true};
// The -1 is also the value ReadRecord falls back to, so a bad slot number leaves no slot selected.
constexpr Range slotRange{-1, static_cast<std::int32_t>(recordSlots) - 1};

// The stored value as the log shows it; a long text is cut, it only has to be recognised.
std::string Shown(const Json& value) {
    constexpr std::size_t longest = 40;
    std::string text = value.dump();
    if (text.size() > longest) {
        text = text.substr(0, longest) + "...";
    }
    return text;
}

// A JSON number that is a whole number, however large (beyond 64 bits it stays at the edge);
// none for fractions, texts and the rest.
std::optional<std::int64_t> WholeNumber(const Json& value) {
    constexpr auto top = std::numeric_limits<std::int64_t>::max();
    // Has to come before the integer test, which is true for unsigned numbers as well; read as
    // signed, 2^63 would turn negative. Here it is cut to the largest signed value instead.
    if (value.is_number_unsigned()) {
        return static_cast<std::int64_t>(std::min<std::uint64_t>(value.get<std::uint64_t>(), top));
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (!value.is_number_float()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // 3.0 passes as 3 and 3.5 does not. Infinity equals its own truncation, so it needs the
    // separate test.
    if (!std::isfinite(number) || std::trunc(number) != number) {
        return std::nullopt;
    }
    // 2^63 as a double: everything at or beyond it is at the edge.
    constexpr double edge = 9223372036854775808.0;
    // The largest 64-bit integer has no exact double and would round up to 2^63, so the test is
    // against 2^63 itself; converting that value would be undefined.
    if (number >= edge) {
        return top;
    }
    // -2^63 is exact as a double and fits the integer, so only numbers below it are cut.
    if (number < -edge) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(number);
}

// Checks stored values and writes down what it changed. It holds references to the caller's two
// lists, which is why const methods can add to them and why it must not outlive them.
class Reader {
public:
    Reader(std::vector<std::string>& repairList, std::vector<std::string>& toleratedList)
        : repairs(repairList), tolerated(toleratedList) {}

    // Carries the problem back instead of logging it, so RangedMember can report each one while
    // List sums up many in a single line.
    struct Checked {
        std::int32_t value = 0;
        std::string problem;  // empty when the stored value is kept as it is
    };

    // One stored number against its range: each bad value is repaired on its own, so the
    // rest of the file is kept.
    static Checked Check(const Json& value, std::int32_t fresh, Range range, const std::string& where) {
        const std::optional<std::int64_t> whole = WholeNumber(value);
        if (!whole) {
            return {fresh, where + " is " + Shown(value) + ", not a whole number, now " + std::to_string(fresh)};
        }
        if (range.Holds(*whole)) {
            return {static_cast<std::int32_t>(*whole), {}};
        }
        // Only a value above the range can be kept at the top; one below it takes the fresh value
        // even where keepsTop is set.
        const std::int32_t kept = range.keepsTop && *whole > range.high ? range.high : fresh;
        return {kept, where + " is " + Shown(value) + ", outside " + range.Text() + ", now " + std::to_string(kept)};
    }

    // The game writes 0 or 1; a volume outside that range would reach the mixer as nonsense.
    float Volume(const Json& object, const char* key, float fresh) const {
        const auto found = object.find(key);
        if (found == object.end()) {
            Tolerate(std::string(key) + " is missing");
            return fresh;
        }
        if (!found->is_number()) {
            Repair(std::string(key) + " is " + Shown(*found) + ", not a number, now " + Shown(Json(fresh)));
            return fresh;
        }
        const double volume = found->get<double>();
        // Written as a negation so that a value that is not a number would fail it too; it would
        // then land on 0. A volume of 1.5 becomes 1 and -0.2 becomes 0.
        if (!(volume >= 0.0 && volume <= 1.0)) {
            const float kept = volume > 1.0 ? 1.0f : 0.0f;
            Repair(std::string(key) + " is " + Shown(*found) + ", outside 0 to 1, now " + Shown(Json(kept)));
            return kept;
        }
        return static_cast<float>(volume);
    }

    std::int32_t RangedMember(const Json& object, const char* key, std::int32_t fresh, Range range,
                              const std::string& where) const {
        // The text in where is put before the key, so a line reads like "slots[1].levelsPlayed is
        // missing".
        const auto found = object.find(key);
        if (found == object.end()) {
            Tolerate(where + key + " is missing");
            return fresh;
        }
        Checked checked = Check(*found, fresh, range, where + key);
        if (!checked.problem.empty()) {
            Repair(std::move(checked.problem));
        }
        return checked.value;
    }

    // Exactly as many entries as the fresh list: missing ones take its values, extra ones go,
    // and entries outside the range the entry's index allows are repaired one by one.
    template <class RangeOf>
    std::vector<std::int32_t> List(const Json& object, const char* key, const std::vector<std::int32_t>& fresh,
                                   RangeOf rangeOf, const std::string& where) const {
        const std::string name = where + key;
        const auto found = object.find(key);
        if (found == object.end()) {
            Tolerate(name + " is missing");
            return fresh;
        }
        if (!found->is_array()) {
            Repair(name + " is " + Shown(*found) + ", not a list, now the fresh list");
            return fresh;
        }
        // Starting from the fresh list fills the tail on its own: with 60 fresh entries and 58
        // stored, the last two keep their fresh values.
        std::vector<std::int32_t> list = fresh;
        const std::size_t kept = std::min(found->size(), fresh.size());
        std::size_t outside = 0;
        std::string first;
        for (std::size_t i = 0; i < kept; ++i) {
            // The index stays below the size of the fresh list, so a rangeOf that looks into that
            // list, as the one for stars does, stays in bounds.
            Checked checked = Check((*found)[i], fresh[i], rangeOf(i), name + "[" + std::to_string(i) + "]");
            list[i] = checked.value;
            // The count goes up for bad entries only, since the left side is tested first. Three
            // bad entries give the first one's text and "(and 2 more)", which keeps a ruined list
            // from flooding the log.
            if (!checked.problem.empty() && outside++ == 0) {
                first = std::move(checked.problem);
            }
        }
        if (outside > 0) {
            Repair(first + (outside > 1 ? " (and " + std::to_string(outside - 1) + " more)" : std::string()));
        }
        // Reported apart from the bad entries, so a list can add two lines: one for its values and
        // one for its length.
        if (found->size() != fresh.size()) {
            Repair(name + " has " + std::to_string(found->size()) + " entries instead of " +
                   std::to_string(fresh.size()));
        }
        return list;
    }

    LevelData Slot(const Json& json, std::size_t index) const {
        const std::string where = "slots[" + std::to_string(index) + "].";
        if (!json.is_object()) {
            // A slot that is no object refuses the whole file, the other slots included.
            throw BadRecord("slots[" + std::to_string(index) + "] is not an object");
        }
        const LevelData fresh = GameManager::CreateNewSaveSlot();
        // A fresh 0 marks a level open from the start. A stored -1 there is out of range and
        // becomes 0, while on other levels -1 is a valid lock.
        const auto stars = [&fresh](std::size_t i) { return fresh.starsCollected[i] == 0 ? openStarRange : starRange; };
        LevelData slot;
        slot.lastLevelPlayed = RangedMember(json, "lastLevelPlayed", fresh.lastLevelPlayed, levelRange, where);
        slot.levelsPlayed = RangedMember(json, "levelsPlayed", fresh.levelsPlayed, winsRange, where);
        slot.starsCollected = List(json, "starsCollected", fresh.starsCollected, stars, where);
        slot.timePlayed = List(json, "timePlayed", fresh.timePlayed, [](std::size_t) { return secondsRange; }, where);
        slot.movesMade = List(json, "movesMade", fresh.movesMade, [](std::size_t) { return movesRange; }, where);
        // Settled after the lists, because a flag of the wrong kind is judged from the levels
        // played and stars already repaired above.
        slot.isEmpty = fresh.isEmpty;
        const auto flag = json.find("isEmpty");
        if (flag == json.end()) {
            Tolerate(where + "isEmpty is missing");
        } else if (flag->is_boolean()) {
            slot.isEmpty = flag->get<bool>();
        } else {
            // Shown as empty, a slot with progress in it would look lost to the player.
            slot.isEmpty = !HoldsProgress(slot);
            Repair(where + "isEmpty is " + Shown(*flag) + ", not true or false, now " + (slot.isEmpty ? "true" : "false"));
        }
        return slot;
    }

    void Repair(std::string line) const { repairs.push_back(std::move(line)); }
    void Tolerate(std::string line) const { tolerated.push_back(std::move(line)); }

private:
    // Wins or any earned star count as progress; times and moves alone do not.
    static bool HoldsProgress(const LevelData& slot) {
        return slot.levelsPlayed > 0 ||
               std::any_of(slot.starsCollected.begin(), slot.starsCollected.end(), [](std::int32_t s) { return s > 0; });
    }

    std::vector<std::string>& repairs;
    std::vector<std::string>& tolerated;
};

// Throws BadRecord from inside the callback when the nesting is too deep, and the library's own
// exception on bad syntax. FromJson handles both.
Json Parse(std::string_view text) {
    const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > maxRecordDepth) {
            throw BadRecord("the JSON nests deeper than " + std::to_string(maxRecordDepth));
        }
        return true;
    };
    return Json::parse(text.begin(), text.end(), limitDepth);
}

void ReadRecord(const Json& root, const Reader& reader, Language freshLanguage, SaveFile::Decoded& decoded) {
    // Looking up an absent key on a const object is undefined, so the caller must have made sure
    // that "slots" exists, as FromJson does.
    const Json& slots = root["slots"];
    if (!slots.is_array()) {
        throw BadRecord("slots is not a list");
    }
    SaveSlots& record = decoded.record;
    // Slots beyond the third are not looked at, so damage in them cannot refuse the file.
    for (std::size_t i = 0; i < std::min(slots.size(), recordSlots); ++i) {
        record.slots.push_back(reader.Slot(slots[i], i));
    }
    if (slots.size() != recordSlots) {
        reader.Repair("slots has " + std::to_string(slots.size()) + " entries instead of 3");
    }
    // With one stored slot, two fresh ones are added after it and the repair line above tells of
    // it once.
    while (record.slots.size() < recordSlots) {
        record.slots.push_back(GameManager::CreateNewSaveSlot());
    }
    record.currentSaveSlot = reader.RangedMember(root, "currentSaveSlot", -1, slotRange, "");
    record.soundVolume = reader.Volume(root, "soundVolume", 1.0f);
    record.musicVolume = reader.Volume(root, "musicVolume", 1.0f);
    // Set first, so that both early returns below leave a usable language.
    record.language = freshLanguage;
    const auto stored = root.find("language");
    if (stored == root.end()) {
        reader.Tolerate("language is missing");
        return;
    }
    const std::optional<std::int64_t> number = WholeNumber(*stored);
    // The range is tested before the cast: 4294967306 is 2^32 + 10 and could otherwise narrow to
    // 10 and pass for English.
    const auto language = number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max()
                              ? LanguageFromNumber(static_cast<int>(*number))
                              : std::nullopt;
    if (!language) {
        reader.Repair("language " + Shown(*stored) + " is not one the game speaks, now " +
                      std::to_string(static_cast<int>(freshLanguage)));
        return;
    }
    record.language = *language;
}

} // namespace

// Starts from a new Decoded, so slots, repairs and notes gathered before the fault do not leak
// into the refused result.
SaveFile::Decoded SaveFile::Refused(std::string error) {
    Decoded decoded;
    decoded.status = Status::Unreadable;
    decoded.error = std::move(error);
    return decoded;
}

// Writes the slots as they come, without checking their number or ranges; those rules are applied
// on reading.
std::string SaveFile::ToJson(const SaveSlots& record) {
    OrderedJson json;
    json["slots"] = OrderedJson::array();
    for (const LevelData& slot : record.slots) {
        json["slots"].push_back(SlotToJson(slot));
    }
    json["currentSaveSlot"] = record.currentSaveSlot;
    // As doubles, so that 1 is written "1.0" and reads back as a number of its own kind.
    json["soundVolume"] = static_cast<double>(record.soundVolume);
    json["musicVolume"] = static_cast<double>(record.musicVolume);
    json["language"] = static_cast<int>(record.language);
    return json.dump();
}

std::string SaveFile::Encode(const SaveSlots& record) { return Engine::Gzip::Compress(ToJson(record)); }

SaveFile::Decoded SaveFile::FromJson(std::string_view text, Language freshLanguage) {
    Decoded decoded;
    try {
        const Json root = Parse(text);
        if (!root.is_object()) {
            throw BadRecord("the content is not a JSON object");
        }
        const auto slots = root.find("slots");
        // No list, or an empty one, is a status of its own and not damage. A "slots" of another
        // kind passes this test and is refused in ReadRecord.
        if (slots == root.end() || (slots->is_array() && slots->empty())) {
            decoded.status = Status::NoSlots;
            return decoded;
        }
        // The Reader writes straight into the lists of the same result that ReadRecord fills, and
        // lives only for this call.
        ReadRecord(root, Reader(decoded.repairs, decoded.tolerated), freshLanguage, decoded);
        decoded.status = Status::Ok;
    } catch (const BadRecord& error) {
        decoded = Refused(error.what());
    } catch (const Json::exception& error) {
        decoded = Refused(error.what());
    }
    return decoded;
}

SaveFile::Decoded SaveFile::Decode(std::string_view file, Language freshLanguage) {
    // The limit applies to the unpacked size, since a small compressed file can grow to many times
    // its length.
    const Engine::Gzip::Decompressed content = Engine::Gzip::Decompress(file, maxContentBytes);
    if (!content.ok) {
        return Refused(content.error);
    }
    return FromJson(content.bytes, freshLanguage);
}

} // namespace Vellmar
