#pragma once

#include "engine/math/Vector3.h"
#include "engine/platform/Files.h"
#include "engine/routines/WaitForSeconds.h"
#include "vellmar/state/Language.h"
#include "vellmar/state/LevelData.h"
#include "vellmar/state/PlayedPond.h"
#include "vellmar/state/SaveSlots.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vellmar {

// The state that passes from scene to scene: the level being played, the save slots with
// every player's progress, the settings, and the flags of the scene flow.
class GameManager {
public:
    GameManager() = delete;

    enum class LoadOutcome {
        Loaded,               // the save file was read (and repaired where it had to be)
        FreshFileMade,        // there was none, or it held no slots: a fresh one was written
        UnreadableKeptAside,  // moved to keptAsidePath; the game starts fresh
        UnreadableLeftInPlace // could not even be moved: fresh start, and no save overwrites it
    };
    struct LoadResult {
        LoadOutcome outcome = LoadOutcome::Loaded;
        std::string keptAsidePath;
        std::string error;  // why the file was unreadable
        // Loaded with values out of range replaced: the file as it was, kept once; empty when
        // nothing was repaired or the copy could not be made.
        std::string repairedCopyPath;
    };

    // Why a save did not reach the disk, as the player is told it (each kind once a run).
    enum class SaveFailure {
        ReadOnly,      // the folder or the disk refuses writing
        DiskFull,      // no room (or over a size limit)
        FolderMissing, // the folder has vanished or is not a folder
        Other
    };
    using FileWriter = std::function<Engine::Files::Outcome(const std::string& path, std::string_view bytes)>;

    static inline int difficulty = 0;
    static inline int level = -1;  // -1 until a level is picked
    static constexpr int totalLevels = 60;
    static constexpr int totalDiff = 5;
    static constexpr int baseGoalTime = 45;
    static constexpr float smallScreenAspectZone = 1.6f;
    static constexpr float wideScreenAspectZone = 1.9f;
    static inline float minLoadingTime = 3.0f;
    static inline float startLoadingTime = 0.0f;
    static inline const std::string gameId = "Brenvik";
    // The save file; formed from the data folder by LoadGame, once the command line has had
    // its say about the folder.
    static inline std::string path;
    static inline std::string previousScene;
    static inline bool transitionGameActive = false;
    // A level could not be played, or was won and left by its menu button: the title scene
    // opens on the level select of its difficulty (and clears it).
    static inline bool returnToLevelSelect = false;
    // The level in play when it is none of the sixty; `level` and `difficulty` then name the
    // catalogue level whose star times it takes.
    static inline std::optional<PlayedPond> pondInPlay;

    static constexpr Engine::WaitForSeconds waitFor25Ms{0.025f};
    static constexpr Engine::WaitForSeconds waitFor50Ms{0.05f};
    static constexpr Engine::WaitForSeconds waitFor100Ms{0.1f};
    static constexpr Engine::WaitForSeconds waitFor175Ms{0.175f};
    static constexpr Engine::WaitForSeconds waitFor250Ms{0.25f};
    static constexpr Engine::WaitForSeconds waitFor500Ms{0.5f};
    static constexpr Engine::WaitForSeconds waitFor750Ms{0.75f};
    static constexpr Engine::WaitForSeconds waitFor1s{1.0f};
    static constexpr Engine::WaitForSeconds waitFor2s{2.0f};
    static constexpr Engine::WaitForSeconds waitFor3s{3.0f};
    static constexpr Engine::WaitForSeconds waitFor4s{4.0f};
    static constexpr Engine::WaitForSeconds waitFor5s{5.0f};
    static constexpr Engine::WaitForSeconds waitFor6s{6.0f};
    static constexpr Engine::WaitForSeconds waitFor10s{10.0f};

    static constexpr Engine::Vector3 vector3zero{0.0f, 0.0f, 0.0f};
    static constexpr Engine::Vector3 vector3one{1.0f, 1.0f, 1.0f};

    // Empty (no slots) until LoadGame has run.
    static inline Vellmar::SaveSlots saveslots;

    // The audio manager registers here to put the stored volumes on its mixers; LoadGame
    // calls it last, whatever the file held.
    static inline std::function<void()> applyStoredVolumes;
    // The scene flow registers here to tell the player; called once per kind of failure until
    // Reset, and never for the saves held back to keep an unreadable file in place (the player
    // was told of that at boot).
    static inline std::function<void(SaveFailure)> onSaveFailed;
    // What writes the save file: Files::WriteAtomic unless a test puts a failing one here.
    static inline FileWriter writeFile;

    static const std::vector<LevelData>& SaveSlots();
    static int CurrentSaveSlot();
    // The engine's active scene; "" while no runtime runs or before its first scene.
    static std::string CurrentScene();
    static const std::string& GameId();
    static int TotalLevels();
    static int TotalDifficulties();
    static int BaseGoalTime();

    // Settings: each setter saves.
    static float SoundVolume();
    static void SetSoundVolume(float volume);
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static Vellmar::Language Language();
    static void SetLanguage(Vellmar::Language language);

    static int GetConvertedLevelNumber();
    static int GetDifficultyFromLevel();
    static int GetDifficultyFromLastLevelPlayed();

    // Slot operations; all but the queries save.
    static void SetCurrentSaveSlot(int slot);
    static void DeleteSaveSlot(int slot);
    static bool HasNonEmptySaveslots();
    static int GetLevelsPlayed(int slot);
    static void AddToLevelsPlayed();
    static int LastLevelPlayed();
    static void SetLastLevelPlayed(int lastLevel);

    // Progress of the current slot. The setters do not save: their caller saves once after
    // a batch of changes.
    static int GetStars(int _level);
    static void SetStars(int _level, int _value);
    static int GetTimePlayed(int _level);
    static void SetTimePlayed(int _level, int _value);
    static int GetMovesMade(int _level);
    static void SetMovesMade(int _level, int _value);
    static bool HasPlayedLevelBefore();
    static int GetTotalStars();

    // Reads the save file, or makes a fresh one, and applies the stored volumes. Finishes
    // within the call. A file that cannot be used is never overwritten or deleted: it is
    // moved aside and the game starts fresh, and the result says so for the player.
    static LoadResult LoadGame();
    // Replaces the save file atomically. A failure is logged and leaves the old file; the
    // game goes on with its state in memory. Returns whether the file was written.
    static bool SaveGame();
    static LevelData CreateNewSaveSlot();

    static SaveFailure FailureOf(int errorNumber);

    // Back to the values at program start (the hooks are kept). For tests.
    static void Reset();

private:
    static inline bool savingBlocked = false;
    static inline std::vector<SaveFailure> reportedFailures;

    static LevelData& CurrentSlot();
    static void MakeFreshState();
    static void ApplyStoredVolumes();
    static std::string KeepAside(const std::string& file);
    static std::string KeepRepairedCopy(const std::string& file, const std::string& bytes);
    static void ReportFailure(SaveFailure failure);
};

} // namespace Vellmar
