/*
 * Holds the run's progress and settings in one static record and keeps it in step with one file on
 * disk. LoadGame fills the record from that file or with fresh slots, and has to run before the
 * slot functions, which index into it with bounds checks. The slot and settings setters change the
 * record and then call SaveGame, while the star, time and move setters leave the save to their
 * caller. SaveGame encodes the whole record each time, and refuses while savingBlocked protects an
 * unreadable file that could not be moved.
 */
#include "vellmar/state/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "vellmar/state/GameSession.h"
#include "vellmar/state/SaveFile.h"

#include <algorithm>
#include <cerrno>

namespace Vellmar {

namespace {

// The puzzle reads the difficulty and level through the session from the start of the run.
[[maybe_unused]] const bool sessionInstalled = (GameSession::Install(), true);

// 60 levels over 5 difficulties: 12 levels in a band.
constexpr int levelsPerBand = GameManager::totalLevels / GameManager::totalDiff;
// Not derived from the level counts: the first level of every twelve is open from the start.
constexpr int openEvery = 12;
// Kept-aside files are numbered; this many is far more than any player will gather.
constexpr int maxKeptAside = 1000;
// Used for a fresh state only; a loaded record brings its own slots.
constexpr int slotCount = 3;

// Compares the level with the upper bounds 12, 24, 36 and 48 and takes the first band it lies
// below: 11 gives 0, 12 gives 1. The unpicked level -1 also gives 0.
int DifficultyOf(int levelIndex) {
    for (int band = 0; band < GameManager::totalDiff - 1; ++band) {
        if (levelIndex < levelsPerBand * (band + 1)) {
            return band;
        }
    }
    // The last band has no upper bound, so 48 and everything above it land here.
    return GameManager::totalDiff - 1;
}

// An empty result means there is no data folder; LoadGame and SaveGame both test for it before
// touching the disk.
std::string FormPath() {
    const std::string folder = Engine::Files::DataFolder();
    if (folder.empty()) {
        return {};
    }
    return folder + "/Brenvik.gz";
}

Language FreshLanguage() { return LanguageForDevice(Engine::Platform::DeviceLanguage()); }

} // namespace

// Refers to the live record, whose slots LoadGame replaces as a whole, so a reference to a single
// slot must not be kept across a load.
const std::vector<LevelData>& GameManager::SaveSlots() { return saveslots.slots; }
int GameManager::CurrentSaveSlot() { return saveslots.currentSaveSlot; }
std::string GameManager::CurrentScene() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    return runtime ? runtime->Scenes().ActiveSceneName() : std::string();
}
const std::string& GameManager::GameId() { return gameId; }
int GameManager::TotalLevels() { return totalLevels; }
int GameManager::TotalDifficulties() { return totalDiff; }
int GameManager::BaseGoalTime() { return baseGoalTime; }

float GameManager::SoundVolume() { return saveslots.soundVolume; }

// Stores and saves the value but does not run the applyStoredVolumes hook. If the save fails, the
// new volume still holds in memory.
void GameManager::SetSoundVolume(float volume) {
    saveslots.soundVolume = volume;
    SaveGame();
}

float GameManager::MusicVolume() { return saveslots.musicVolume; }

void GameManager::SetMusicVolume(float volume) {
    saveslots.musicVolume = volume;
    SaveGame();
}

Language GameManager::Language() { return saveslots.language; }

void GameManager::SetLanguage(Vellmar::Language language) {
    saveslots.language = language;
    SaveGame();
}

// The level's number within its band, counted from 1: level 25 at difficulty 2 gives 25 - 24 + 1 =
// 2. It relies on the static difficulty, so level and difficulty must be set to match.
int GameManager::GetConvertedLevelNumber() { return level - levelsPerBand * difficulty + 1; }
int GameManager::GetDifficultyFromLevel() { return DifficultyOf(level); }
int GameManager::GetDifficultyFromLastLevelPlayed() { return DifficultyOf(CurrentSlot().lastLevelPlayed); }

// Choosing a slot also marks it as in use. An index out of range throws from at() before anything
// is changed or saved.
void GameManager::SetCurrentSaveSlot(int slot) {
    saveslots.slots.at(static_cast<std::size_t>(slot)).isEmpty = false;
    saveslots.currentSaveSlot = slot;
    SaveGame();
}

// Deleting puts a fresh slot in the same place, so the other slots keep their indices.
void GameManager::DeleteSaveSlot(int slot) {
    saveslots.slots.at(static_cast<std::size_t>(slot)) = CreateNewSaveSlot();
    if (slot == saveslots.currentSaveSlot) {
        // With the current slot gone none is selected, and CurrentSlot throws until
        // SetCurrentSaveSlot is called.
        saveslots.currentSaveSlot = -1;
    }
    SaveGame();
}

bool GameManager::HasNonEmptySaveslots() {
    for (const LevelData& slot : saveslots.slots) {
        if (!slot.isEmpty) {
            return true;
        }
    }
    return false;
}

int GameManager::GetLevelsPlayed(int slot) { return saveslots.slots.at(static_cast<std::size_t>(slot)).levelsPlayed; }

void GameManager::AddToLevelsPlayed() {
    ++CurrentSlot().levelsPlayed;
    SaveGame();
}

int GameManager::LastLevelPlayed() { return CurrentSlot().lastLevelPlayed; }

void GameManager::SetLastLevelPlayed(int lastLevel) {
    CurrentSlot().lastLevelPlayed = lastLevel;
    SaveGame();
}

int GameManager::GetStars(int _level) { return CurrentSlot().starsCollected.at(static_cast<std::size_t>(_level)); }

void GameManager::SetStars(int _level, int _value) {
    CurrentSlot().starsCollected.at(static_cast<std::size_t>(_level)) = _value;
}

int GameManager::GetTimePlayed(int _level) { return CurrentSlot().timePlayed.at(static_cast<std::size_t>(_level)); }

void GameManager::SetTimePlayed(int _level, int _value) {
    CurrentSlot().timePlayed.at(static_cast<std::size_t>(_level)) = _value;
}

int GameManager::GetMovesMade(int _level) { return CurrentSlot().movesMade.at(static_cast<std::size_t>(_level)); }

void GameManager::SetMovesMade(int _level, int _value) {
    CurrentSlot().movesMade.at(static_cast<std::size_t>(_level)) = _value;
}

// A fresh slot has time 0 throughout and -1 stars on closed levels, so both must have changed from
// those values. It throws while level is still -1.
bool GameManager::HasPlayedLevelBefore() { return GetTimePlayed(level) != 0 && GetStars(level) != -1; }

int GameManager::GetTotalStars() {
    int total = 0;
    for (const int stars : CurrentSlot().starsCollected) {
        // The -1 of a closed level is a mark, not a score; summed, a fresh slot's 55 closed levels
        // would give -55 instead of 0.
        if (stars != -1) {
            total += stars;
        }
    }
    return total;
}

// All three lists get one entry per level, since the getters and setters index them directly by
// level number.
LevelData GameManager::CreateNewSaveSlot() {
    LevelData slot;
    slot.isEmpty = true;
    slot.lastLevelPlayed = 0;
    slot.levelsPlayed = 0;
    for (int i = 0; i < totalLevels; ++i) {
        // Levels 0, 12, 24, 36 and 48 start open with 0 stars; the others are closed with -1.
        slot.starsCollected.push_back(i % openEvery == 0 ? 0 : -1);
    }
    slot.timePlayed.assign(totalLevels, 0);
    slot.movesMade.assign(totalLevels, 0);
    return slot;
}

GameManager::LoadResult GameManager::LoadGame() {
    path = FormPath();
    savingBlocked = false;
    LoadResult result;
    if (!path.empty()) {
        Engine::Files::RemoveStaleTemporaries(path);
    }
    if (path.empty() || !Engine::Files::Exists(path)) {
        MakeFreshState();
        result.outcome = LoadOutcome::FreshFileMade;
        ApplyStoredVolumes();
        return result;
    }
    const Engine::Files::ReadResult read = Engine::Files::Read(path, SaveFile::maxFileBytes);
    // A failed read is turned into a decode result too, so the status checks below handle both
    // kinds of failure.
    SaveFile::Decoded decoded = read.ok ? SaveFile::Decode(read.bytes, FreshLanguage()) : SaveFile::Refused(read.error);
    if (decoded.status == SaveFile::Status::NoSlots) {
        // Nothing the game can play on, but it is the player's file: kept like any other.
        decoded.status = SaveFile::Status::Unreadable;
        decoded.error = "the file holds no save slots";
    }
    if (decoded.status == SaveFile::Status::Unreadable) {
        Engine::Log::Error("the save file " + path + " cannot be read: " + decoded.error);
        result.error = decoded.error;
        // Has to come before MakeFreshState, which saves to this same path. If the move fails, the
        // block is set first and that save is refused.
        result.keptAsidePath = KeepAside(path);
        // A file that could not be moved must not be replaced by the fresh state either.
        savingBlocked = result.keptAsidePath.empty();
        result.outcome = savingBlocked ? LoadOutcome::UnreadableLeftInPlace : LoadOutcome::UnreadableKeptAside;
        MakeFreshState();
        ApplyStoredVolumes();
        return result;
    }
    // Tolerated entries are only logged; repairs, below, also lead to a copy and a write-back.
    for (const std::string& line : decoded.tolerated) {
        Engine::Log::Info("save file: " + line + "; it takes its fresh value");
    }
    for (const std::string& repair : decoded.repairs) {
        Engine::Log::Warning("save file repaired: " + repair);
    }
    saveslots = std::move(decoded.record);
    result.outcome = LoadOutcome::Loaded;
    if (!decoded.repairs.empty()) {
        // Written back at once, so the next start reads a sound file and keeps no second copy.
        result.repairedCopyPath = KeepRepairedCopy(path, read.bytes);
        // Written back only when the copy exists, because this save replaces the file the copy was
        // made from.
        if (!result.repairedCopyPath.empty()) {
            SaveGame();
        }
    }
    ApplyStoredVolumes();
    return result;
}

bool GameManager::SaveGame() {
    if (path.empty()) {
        path = FormPath();
    }
    if (path.empty()) {
        Engine::Log::Error("the game cannot be saved: there is no folder for saved data");
        ReportFailure(SaveFailure::FolderMissing);
        return false;
    }
    if (savingBlocked) {
        Engine::Log::Error("the game is not saved, to keep the unreadable " + path + " as it is");
        return false;
    }
    const std::string bytes = SaveFile::Encode(saveslots);
    // The hook gets the same path and bytes as the normal writer, and its outcome is handled in
    // the same way.
    const Engine::Files::Outcome written = writeFile ? writeFile(path, bytes) : Engine::Files::WriteAtomic(path, bytes);
    if (!written.ok) {
        Engine::Log::Error("the game could not be saved: " + written.error);
        ReportFailure(FailureOf(written.errorNumber));
        return false;
    }
    return true;
}

// Sorts errno values by what the player can be told: refused access, no room or too large, or a
// missing folder. Any value not listed, 0 included, becomes Other.
GameManager::SaveFailure GameManager::FailureOf(int errorNumber) {
    switch (errorNumber) {
    case EROFS:
    case EACCES:
    case EPERM:
        return SaveFailure::ReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return SaveFailure::DiskFull;
    case ENOENT:
    case ENOTDIR:
        return SaveFailure::FolderMissing;
    default:
        return SaveFailure::Other;
    }
}

void GameManager::ReportFailure(SaveFailure failure) {
    if (std::find(reportedFailures.begin(), reportedFailures.end(), failure) != reportedFailures.end()) {
        return;
    }
    // Recorded before the hook runs, so a hook that itself causes the same failure is not called
    // again.
    reportedFailures.push_back(failure);
    if (onSaveFailed) {
        onSaveFailed(failure);
    }
}

void GameManager::Reset() {
    difficulty = 0;
    level = -1;
    minLoadingTime = 3.0f;
    startLoadingTime = 0.0f;
    path.clear();
    previousScene.clear();
    transitionGameActive = false;
    returnToLevelSelect = false;
    pondInPlay.reset();
    // The record has no slots after this, so LoadGame must run again before slot functions are
    // used.
    saveslots = Vellmar::SaveSlots();
    savingBlocked = false;
    reportedFailures.clear();
}

// The cast turns -1, no slot selected, into a huge index, so at() throws std::out_of_range instead
// of reading outside the list.
LevelData& GameManager::CurrentSlot() {
    return saveslots.slots.at(static_cast<std::size_t>(saveslots.currentSaveSlot));
}

// Builds the complete record before replacing the old one, then tries to save it. The result of
// the save is ignored, as the game can go on from memory.
void GameManager::MakeFreshState() {
    Vellmar::SaveSlots fresh;
    for (int i = 0; i < slotCount; ++i) {
        fresh.slots.push_back(CreateNewSaveSlot());
    }
    fresh.currentSaveSlot = -1;
    fresh.soundVolume = 1.0f;
    fresh.musicVolume = 1.0f;
    fresh.language = FreshLanguage();
    saveslots = std::move(fresh);
    SaveGame();
}

void GameManager::ApplyStoredVolumes() {
    // Calling an empty std::function throws, so nothing is done until a hook is registered.
    if (applyStoredVolumes) {
        applyStoredVolumes();
    }
}

// Moves the file to the first free number: with ".unreadable-1" taken, it becomes ".unreadable-2".
// An empty result means the file is still in place, which LoadGame answers by blocking saves.
std::string GameManager::KeepAside(const std::string& file) {
    for (int n = 1; n <= maxKeptAside; ++n) {
        const std::string aside = file + ".unreadable-" + std::to_string(n);
        if (Engine::Files::Exists(aside)) {
            continue;
        }
        const Engine::Files::Outcome moved = Engine::Files::Rename(file, aside);
        // A failed rename ends the search; higher numbers are not tried.
        if (!moved.ok) {
            Engine::Log::Error(moved.error);
            return {};
        }
        Engine::Log::Warning("the unreadable save file is kept as " + aside);
        return aside;
    }
    Engine::Log::Error("too many unreadable save files are kept beside " + file);
    return {};
}

// Unlike KeepAside this leaves the file where it is and writes the bytes as they were read, before
// any repair. Each taken number is compared with those bytes, so starting repeatedly from the same
// file does not pile up copies.
std::string GameManager::KeepRepairedCopy(const std::string& file, const std::string& bytes) {
    for (int n = 1; n <= maxKeptAside; ++n) {
        const std::string copy = file + ".repaired-" + std::to_string(n);
        if (!Engine::Files::Exists(copy)) {
            const Engine::Files::Outcome written = Engine::Files::WriteAtomic(copy, bytes);
            if (!written.ok) {
                Engine::Log::Error("the save file is repaired in memory only: " + written.error);
                return {};
            }
            Engine::Log::Warning("the save file as it was before its repair is kept as " + copy);
            return copy;
        }
        // The same file repaired before (its write-back failed): one copy is enough.
        if (const Engine::Files::ReadResult kept = Engine::Files::Read(copy, SaveFile::maxFileBytes);
            kept.ok && kept.bytes == bytes) {
            return copy;
        }
    }
    Engine::Log::Error("too many repaired save files are kept beside " + file);
    return {};
}

} // namespace Vellmar
