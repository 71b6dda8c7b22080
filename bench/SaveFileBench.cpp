/*
 * Times the save game in memory, as encoding and decoding, and on disk, as a complete save and
 * load. All cases use the same full state, so their times can be compared. The disk cases work in
 * a temporary data folder and go through the static state of GameManager, which they reset before
 * and after so nothing carries over to another benchmark.
 */
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "vellmar/state/GameManager.h"
#include "vellmar/state/SaveFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Vellmar::GameManager;
using Vellmar::SaveFile;

// Every slot chosen and every level won, so every number is as long as it gets.
Vellmar::SaveSlots FullState() {
    Vellmar::SaveSlots state;
    for (int s = 0; s < 3; ++s) {
        Vellmar::LevelData slot = GameManager::CreateNewSaveSlot();
        slot.isEmpty = false;
        slot.lastLevelPlayed = 59;
        slot.levelsPlayed = 1234;
        for (int level = 0; level < 60; ++level) {
            // Stars cycle through 1, 2, 3, times climb from 100 to 1103 and moves from 10 to 69,
            // so no level is left at zero.
            slot.starsCollected[level] = 1 + level % 3;
            slot.timePlayed[level] = 100 + level * 17;
            slot.movesMade[level] = 10 + level;
        }
        state.slots.push_back(slot);
    }
    state.currentSaveSlot = 2;
    state.soundVolume = 0.0f;
    state.language = Vellmar::Language::Spanish;
    return state;
}

// Redirects the engine's data folder to a fresh temporary directory and mutes the log for as long
// as it lives; the destructor undoes both and deletes the directory.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brenvik-bench-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs a writable string, and pattern
        // then holds the real name.
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
        Engine::Files::SetDataFolder(path);
        Engine::Log::SetMuted(true);
    }
    ~DataFolder() {
        Engine::Files::SetDataFolder("");
        // Taking an error code keeps remove_all from reporting a failed deletion by throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        Engine::Log::SetMuted(false);
    }

private:
    std::string path;
};

void EncodeFullSave(benchmark::State& state) {
    const Vellmar::SaveSlots full = FullState();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFile::Encode(full));
    }
}
BENCHMARK(EncodeFullSave);

void DecodeFullSave(benchmark::State& state) {
    const std::string file = SaveFile::Encode(FullState());
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFile::Decode(file, Vellmar::Language::English));
    }
    // Bytes are those of the encoded text, so the rate is input decoded per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(DecodeFullSave);

// Includes the flush to the disk that makes the replace safe; that dominates.
void SaveGameToDisk(benchmark::State& state) {
    // Declared first so the redirection is in place before any save and lasts until after the
    // final Reset.
    const DataFolder folder;
    GameManager::Reset();
    GameManager::saveslots = FullState();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameManager::SaveGame());
    }
    GameManager::Reset();
}
BENCHMARK(SaveGameToDisk)->Unit(benchmark::kMicrosecond);

void LoadGameFromDisk(benchmark::State& state) {
    const DataFolder folder;
    GameManager::Reset();
    GameManager::saveslots = FullState();
    // Writes the file once, outside the timed loop, so each LoadGame has a full save to read.
    GameManager::SaveGame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameManager::LoadGame());
    }
    GameManager::Reset();
}
BENCHMARK(LoadGameFromDisk)->Unit(benchmark::kMicrosecond);

} // namespace
