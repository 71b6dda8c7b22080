// Save files come from disk, where anything can happen to them. Any bytes must decode
// without crashing; a decoded record must be one the game can use without a progress query
// running off the end of a list; and what the encoder writes must read back unchanged and
// without a single repair.
#include "FuzzCheck.h"

#include "engine/core/Log.h"
#include "engine/platform/Gzip.h"
#include "vellmar/state/GameManager.h"
#include "vellmar/state/SaveFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using Vellmar::SaveFile;

void CheckUsable(const Vellmar::SaveSlots& record) {
    Fuzz::Check(record.slots.size() == 3, "a decoded record holds three slots");
    const std::size_t levels = static_cast<std::size_t>(Vellmar::GameManager::totalLevels);
    for (const Vellmar::LevelData& slot : record.slots) {
        Fuzz::Check(slot.starsCollected.size() == levels, "a slot holds stars for every level");
        Fuzz::Check(slot.timePlayed.size() == levels, "a slot holds times for every level");
        Fuzz::Check(slot.movesMade.size() == levels, "a slot holds moves for every level");
        Fuzz::Check(slot.lastLevelPlayed >= 0 && slot.lastLevelPlayed < static_cast<int>(levels),
                    "the last level played is a level");
        Fuzz::Check(slot.levelsPlayed >= 0 && slot.levelsPlayed <= SaveFile::maxLevelsPlayed,
                    "the wins can go on counting");
        for (std::size_t i = 0; i < slot.starsCollected.size() && i < levels; ++i) {
            const int lowest = i % 12 == 0 ? 0 : -1;
            Fuzz::Check(slot.starsCollected[i] >= lowest && slot.starsCollected[i] <= 3, "stars are in range");
            Fuzz::Check(slot.timePlayed[i] >= 0 && slot.timePlayed[i] <= SaveFile::maxSeconds, "times are in range");
            Fuzz::Check(slot.movesMade[i] >= 0 && slot.movesMade[i] <= SaveFile::maxMoves, "moves are in range");
        }
    }
    Fuzz::Check(record.currentSaveSlot >= -1 && record.currentSaveSlot < 3, "the current slot names a slot or none");
    Fuzz::Check(record.soundVolume >= 0.0f && record.soundVolume <= 1.0f, "the sound volume is 0 to 1");
    Fuzz::Check(record.musicVolume >= 0.0f && record.musicVolume <= 1.0f, "the music volume is 0 to 1");
    Fuzz::Check(Vellmar::LanguageFromNumber(static_cast<int>(record.language)).has_value(),
                "the language is one the game speaks");
}

void DecodeAndRoundTrip(std::string_view file) {
    const SaveFile::Decoded decoded = SaveFile::Decode(file, Vellmar::Language::German);
    if (decoded.status == SaveFile::Status::Unreadable) {
        Fuzz::Check(!decoded.error.empty(), "an unreadable file says why");
        return;
    }
    if (decoded.status != SaveFile::Status::Ok) {
        return;
    }
    CheckUsable(decoded.record);
    const SaveFile::Decoded again = SaveFile::Decode(SaveFile::Encode(decoded.record), Vellmar::Language::French);
    Fuzz::Check(again.status == SaveFile::Status::Ok, "an encoded record decodes");
    Fuzz::Check(again.repairs.empty(), "an encoded record needs no repair");
    Fuzz::Check(again.record == decoded.record, "decode(encode(record)) == record");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every repair and refusal is logged; at thousands of inputs a second that is only noise.
    Engine::Log::SetMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = Fuzz::Text(data, size);
    // As the file itself, and as the content of one: mutating compressed bytes rarely yields
    // a stream that inflates, so the JSON reader is reached through the compressor as well.
    DecodeAndRoundTrip(bytes);
    DecodeAndRoundTrip(Engine::Gzip::Compress(bytes));
    return 0;
}
