/*
 * Turns SaveSlots into gzip-compressed JSON and back, deciding value by value whether bad input is
 * replaced or the whole content refused. Decoding runs from Decompress through Parse to
 * ReadRecord, which has Reader check the members against ranges and a fresh slot. Recoverable
 * faults add a line to the repairs or tolerated list of the result. A wrong type throws BadRecord,
 * which FromJson catches along with the JSON library's exceptions. The expected list lengths come
 * from GameManager::CreateNewSaveSlot.
 */
#include "vellmar/state/SaveFile.h"

#include "engine/platform/Gzip.h"
#include "vellmar/state/GameManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Vellmar {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A save file nests four deep; anything far deeper is hostile and is refused while parsing.
constexpr int maxDepth = 16;
// ReadRecord drops surplus slots and adds fresh ones to reach this count. Its repair text spells
// the number out as 3, so the two must change together.
constexpr std::size_t slotCount = 3;

// Thrown from deep inside Reader for content that cannot be repaired. FromJson turns its text into
// an Unreadable result.
struct BadRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The ordered JSON type keeps insertion order, so the order of these assignments is the member
// order in the file.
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

struct Range {
    std::int32_t low;
    std::int32_t high;

    bool Holds(std::int32_t value) const { return value >= low && value <= high; }
    std::string Text() const { return std::to_string(low) + " to " + std::to_string(high); }
};

// With 60 levels this allows the indices 0 to 59.
constexpr Range levelRange{0, GameManager::totalLevels - 1};
constexpr Range starRange{-1, 3};
// The first level of every difficulty is open from the start, so it is never locked.
constexpr Range openStarRange{0, 3};
// The upper bound works out to 359999 seconds, that is 99:59:59.
constexpr Range secondsRange{0, SaveFile::maxSeconds};
constexpr Range movesRange{0, SaveFile::maxMoves};
constexpr Range winsRange{0, SaveFile::maxLevelsPlayed};

// Writes its findings into lists it only refers to, so those must outlive it. Its methods can be
// const and still append, since the constness does not reach through the references.
class Reader {
public:
    Reader(std::vector<std::string>& repairList, std::vector<std::string>& toleratedList)
        : repairs(repairList), tolerated(toleratedList) {}

    std::int32_t Int(const Json& value, const std::string& where) const {
        // The parser stores non-negative integers as unsigned, and is_number_integer is true for
        // those too, so this test has to come first. Otherwise 18446744073709551615 would be read
        // as a signed -1 and accepted. Too large a value falls through to the throw, as does a
        // float such as 3.0.
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return static_cast<std::int32_t>(value.get<std::uint64_t>());
            }
        } else if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(number);
            }
        }
        throw BadRecord(where + " is not a 32-bit integer");
    }

    // The game writes 0 or 1; a volume outside that range would reach the mixer as nonsense.
    float Volume(const Json& object, const char* key, float fresh) const {
        const auto found = object.find(key);
        if (found == object.end()) {
            Tolerate(std::string(key) + " is missing");
            return fresh;
        }
        if (!found->is_number()) {
            throw BadRecord(std::string(key) + " is not a number");
        }
        const double volume = found->get<double>();
        // Clamps to the nearer bound instead of taking the fresh value: 1.5 becomes 1.0 and -0.2
        // becomes 0.0.
        if (volume < 0.0 || volume > 1.0) {
            Repair(std::string(key) + " is outside 0 to 1");
            return static_cast<float>(std::clamp(volume, 0.0, 1.0));
        }
        return static_cast<float>(volume);
    }

    std::int32_t IntMember(const Json& object, const char* key, std::int32_t fresh, const std::string& where) const {
        const auto found = object.find(key);
        if (found == object.end()) {
            Tolerate(where + key + " is missing");
            return fresh;
        }
        return Int(*found, where + key);
    }

    // A number out of its range takes the fresh value: kept, it would index past a list or
    // overflow on the next win.
    std::int32_t RangedMember(const Json& object, const char* key, std::int32_t fresh, Range range,
                              const std::string& where) const {
        // A wrong type throws here and refuses the whole file; only a proper integer gets as far
        // as the range check. A lastLevelPlayed of 60 is thus repaired, while "60" in quotes is
        // not.
        const std::int32_t value = IntMember(object, key, fresh, where);
        if (range.Holds(value)) {
            return value;
        }
        Repair(where + key + " is " + std::to_string(value) + ", outside " + range.Text());
        return fresh;
    }

    bool BoolMember(const Json& object, const char* key, bool fresh, const std::string& where) const {
        const auto found = object.find(key);
        if (found == object.end()) {
            Tolerate(where + key + " is missing");
            return fresh;
        }
        if (!found->is_boolean()) {
            throw BadRecord(where + key + " is not true or false");
        }
        return found->get<bool>();
    }

    // Exactly as many entries as the fresh list: missing ones take its values, extra ones go,
    // and so do entries outside the range the entry's index allows.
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
            throw BadRecord(name + " is not a list");
        }
        // Starting from the fresh list means that missing or rejected entries already hold their
        // replacement.
        std::vector<std::int32_t> list = fresh;
        // Bounds the index for both lists. With 62 stored entries and 60 fresh ones, the last two
        // are not even looked at, so a wrong type there does not refuse the file.
        const std::size_t kept = std::min(found->size(), fresh.size());
        std::size_t outside = 0;
        std::string first;
        for (std::size_t i = 0; i < kept; ++i) {
            const std::string entry = name + "[" + std::to_string(i) + "]";
            const std::int32_t value = Int((*found)[i], entry);
            const Range range = rangeOf(i);
            if (range.Holds(value)) {
                list[i] = value;
                continue;
            }
            // Only the first offending entry is spelled out, the others are counted: three bad
            // ones end in "(and 2 more)".
            if (outside++ == 0) {
                first = entry + " is " + std::to_string(value) + ", outside " + range.Text();
            }
        }
        if (outside > 0) {
            Repair(first + (outside > 1 ? " (and " + std::to_string(outside - 1) + " more)" : std::string()));
        }
        if (found->size() != fresh.size()) {
            Repair(name + " has " + std::to_string(found->size()) + " entries instead of " +
                   std::to_string(fresh.size()));
        }
        return list;
    }

    LevelData Slot(const Json& json, std::size_t index) const {
        const std::string where = "slots[" + std::to_string(index) + "].";
        if (!json.is_object()) {
            throw BadRecord("slots[" + std::to_string(index) + "] is not an object");
        }
        const LevelData fresh = GameManager::CreateNewSaveSlot();
        // A fresh value of 0 marks a level that is open from the start, so a stored -1 there is
        // out of range and goes back to 0. The index stays valid because List passes only
        // positions within the fresh list.
        const auto stars = [&fresh](std::size_t i) { return fresh.starsCollected[i] == 0 ? openStarRange : starRange; };
        LevelData slot;
        slot.isEmpty = BoolMember(json, "isEmpty", fresh.isEmpty, where);
        slot.lastLevelPlayed = RangedMember(json, "lastLevelPlayed", fresh.lastLevelPlayed, levelRange, where);
        slot.levelsPlayed = RangedMember(json, "levelsPlayed", fresh.levelsPlayed, winsRange, where);
        slot.starsCollected = List(json, "starsCollected", fresh.starsCollected, stars, where);
        slot.timePlayed = List(json, "timePlayed", fresh.timePlayed, [](std::size_t) { return secondsRange; }, where);
        slot.movesMade = List(json, "movesMade", fresh.movesMade, [](std::size_t) { return movesRange; }, where);
        return slot;
    }

    void Repair(std::string line) const { repairs.push_back(std::move(line)); }
    void Tolerate(std::string line) const { tolerated.push_back(std::move(line)); }

private:
    std::vector<std::string>& repairs;
    std::vector<std::string>& tolerated;
};

Json Parse(std::string_view text) {
    // Returning false would merely discard the element and let parsing go on; throwing ends it at
    // once.
    const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > maxDepth) {
            throw BadRecord("the JSON nests deeper than " + std::to_string(maxDepth));
        }
        return true;
    };
    return Json::parse(text.begin(), text.end(), limitDepth);
}

void ReadRecord(const Json& root, const Reader& reader, Language freshLanguage, SaveFile::Decoded& decoded) {
    // The const operator[] requires the key to exist; FromJson has checked that before calling.
    const Json& slots = root["slots"];
    if (!slots.is_array()) {
        throw BadRecord("slots is not a list");
    }
    SaveSlots& record = decoded.record;
    for (std::size_t i = 0; i < std::min(slots.size(), slotCount); ++i) {
        record.slots.push_back(reader.Slot(slots[i], i));
    }
    if (slots.size() != slotCount) {
        reader.Repair("slots has " + std::to_string(slots.size()) + " entries instead of 3");
    }
    // Runs before the check of currentSaveSlot, so that an accepted index names a slot that
    // exists.
    while (record.slots.size() < slotCount) {
        record.slots.push_back(GameManager::CreateNewSaveSlot());
    }
    record.currentSaveSlot = reader.IntMember(root, "currentSaveSlot", -1, "");
    // The cast keeps the comparison signed; against the unsigned slotCount, -1 would turn into a
    // huge number and count as out of range.
    if (record.currentSaveSlot < -1 || record.currentSaveSlot >= static_cast<int>(slotCount)) {
        reader.Repair("currentSaveSlot " + std::to_string(record.currentSaveSlot) + " names no slot");
        record.currentSaveSlot = -1;
    }
    record.soundVolume = reader.Volume(root, "soundVolume", 1.0f);
    record.musicVolume = reader.Volume(root, "musicVolume", 1.0f);
    // Set before the checks, so both early returns below leave a valid language. As those returns
    // end the function, a member read after them could be skipped.
    record.language = freshLanguage;
    if (!root.contains("language")) {
        reader.Tolerate("language is missing");
        return;
    }
    const std::int32_t number = reader.Int(root["language"], "language");
    const auto language = LanguageFromNumber(number);
    if (!language) {
        reader.Repair("language " + std::to_string(number) + " is not one the game speaks");
        return;
    }
    record.language = *language;
}

} // namespace

// Starts from an empty Decoded, so slots and repair lines gathered before a failure are dropped
// when FromJson assigns this result.
SaveFile::Decoded SaveFile::Refused(std::string error) {
    Decoded decoded;
    decoded.status = Status::Unreadable;
    decoded.error = std::move(error);
    return decoded;
}

std::string SaveFile::ToJson(const SaveSlots& record) {
    OrderedJson json;
    // Made an array up front so that a record without slots is written as [] and not null;
    // FromJson reads [] back as NoSlots.
    json["slots"] = OrderedJson::array();
    for (const LevelData& slot : record.slots) {
        json["slots"].push_back(SlotToJson(slot));
    }
    json["currentSaveSlot"] = record.currentSaveSlot;
    // As doubles, so that 1 is written "1.0" and reads back as a number of its own kind.
    json["soundVolume"] = static_cast<double>(record.soundVolume);
    json["musicVolume"] = static_cast<double>(record.musicVolume);
    // Stored as the enumerator's number, such as 9 for Dutch, which LanguageFromNumber turns back
    // when reading.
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
        // Only an absent or empty list counts as NoSlots. A slots member of another type, null
        // included, goes on to ReadRecord and is refused there.
        if (slots == root.end() || (slots->is_array() && slots->empty())) {
            decoded.status = Status::NoSlots;
            return decoded;
        }
        // The temporary Reader fills the lists of the same decoded object that receives the
        // record. The status becomes Ok only once this call has returned without throwing.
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
    // Passes the content limit of 1 MiB along, and a failed result ends here with its error before
    // any JSON is parsed.
    const Engine::Gzip::Decompressed content = Engine::Gzip::Decompress(file, maxContentBytes);
    if (!content.ok) {
        return Refused(content.error);
    }
    return FromJson(content.bytes, freshLanguage);
}

} // namespace Vellmar
