/*
 * Exercises the game's save from JSON text through gzip to the file and back, mostly through
 * GameManager, whose state is static. SaveFile turns a record into text and decodes it again with
 * a list of repairs. LoadGame chooses between using the file, repairing it, moving an unreadable
 * one aside and starting fresh. Setters of settings and slots save at once, and failed writes
 * reach the player through onSaveFailed. Tests that load several times call Reset in between, so
 * that what they see comes from the file and not from memory.
 */
#include "vellmar/state/SaveFile.h"

#include "engine/platform/FileSizeLimit.h"
#include "StateFixture.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using Engine::SystemLanguage;
using Vellmar::GameManager;
using Vellmar::Language;
using Vellmar::SaveFile;
using LoadOutcome = GameManager::LoadOutcome;

// The exact text of an untouched slot. The stars are five rows of twelve, one row for each
// difficulty: 0 opens its first level and -1 locks the other eleven. It is a macro because
// neighbouring string literals join at compile time, which lets tests build larger JSON around it.
#define FRESH_SLOT                                                                                  \
    "{\"isEmpty\":true,\"lastLevelPlayed\":0,\"levelsPlayed\":0,\"starsCollected\":["              \
    "0,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,"                                                           \
    "0,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,"                                                           \
    "0,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,"                                                           \
    "0,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,"                                                           \
    "0,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],"                                                          \
    "\"timePlayed\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"               \
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"                                \
    "\"movesMade\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"                \
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}"

// Compared as text with what the game writes, so the order of members and the form of numbers
// (1.0, not 1) count too. A current slot of -1 means that none is chosen, and language 10 is
// English.
const std::string freshFileText =
    "{\"slots\":[" FRESH_SLOT "," FRESH_SLOT "," FRESH_SLOT
    "],\"currentSaveSlot\":-1,\"soundVolume\":1.0,\"musicVolume\":1.0,\"language\":10}";

// Searches from the back for 10 followed by the closing brace, which only the language at the end
// of the text has, and replaces the two digits but not the brace.
std::string FreshTextWithLanguage(int number) {
    std::string text = freshFileText;
    text.replace(text.rfind("10}"), 2, std::to_string(number));
    return text;
}

// A state that differs from a fresh one in every member.
Vellmar::SaveSlots PlayedState() {
    Vellmar::SaveSlots state;
    for (int i = 0; i < 3; ++i) {
        state.slots.push_back(GameManager::CreateNewSaveSlot());
    }
    Vellmar::LevelData& slot = state.slots[1];
    slot.isEmpty = false;
    slot.lastLevelPlayed = 37;
    slot.levelsPlayed = 41;
    // The values stay inside their allowed ranges, so that a round trip needs no repair. Stars run
    // through -1, 0, 1, 2 apart from the 3 on the first level of each difficulty: level 5 gets 5 %
    // 4 - 1 = 0 and level 23 gets 2. Times reach 59 * 7 = 413 and moves go from 100 down to 41, so
    // a shifted entry shows.
    for (int level = 0; level < 60; ++level) {
        // The first level of each difficulty is never locked.
        slot.starsCollected[level] = level % 12 == 0 ? 3 : level % 4 - 1;
        slot.timePlayed[level] = level * 7;
        slot.movesMade[level] = 100 - level;
    }
    state.slots[2].isEmpty = false;
    state.currentSaveSlot = 1;
    state.soundVolume = 0.0f;
    state.musicVolume = 1.0f;
    state.language = Language::German;
    return state;
}

using SaveFileTest = TestSupport::StateTest;

TEST_F(SaveFileTest, AFirstStartWritesTheFreshFile) {
    const GameManager::LoadResult result = GameManager::LoadGame();

    EXPECT_EQ(result.outcome, LoadOutcome::FreshFileMade);
    EXPECT_EQ(GameManager::path, folder.File("Brenvik.gz"));
    EXPECT_EQ(SaveText(), freshFileText);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Brenvik.gz"});
}

TEST_F(SaveFileTest, AFreshFileSpeaksTheDevicesLanguageWhenTheGameDoes) {
    // Italian, Afrikaans and an unknown device language have no counterpart in the game and fall
    // back to 10, English.
    struct Case {
        SystemLanguage device;
        int stored;
    } const cases[] = {
        {SystemLanguage::Dutch, 9},     {SystemLanguage::French, 14},  {SystemLanguage::German, 15},
        {SystemLanguage::Spanish, 34},  {SystemLanguage::English, 10}, {SystemLanguage::Italian, 10},
        {SystemLanguage::Afrikaans, 10}, {SystemLanguage::Unknown, 10},
    };
    for (const Case& c : cases) {
        // The file of the previous row has to go, because a stored language would win over the
        // device's. The override must also be in place before LoadGame, which is where the fresh
        // file gets its language.
        std::filesystem::remove(folder.File(saveName));
        GameManager::Reset();
        Engine::Platform::SetDeviceLanguageOverride(c.device);
        GameManager::LoadGame();
        EXPECT_EQ(SaveText(), FreshTextWithLanguage(c.stored)) << static_cast<int>(c.device);
    }
}

TEST_F(SaveFileTest, TheStoredLanguageWinsOverTheDevice) {
    // English is stored and the device says Dutch, so the result tells which of the two was used.
    WriteSaveText(freshFileText);
    Engine::Platform::SetDeviceLanguageOverride(SystemLanguage::Dutch);

    EXPECT_EQ(GameManager::LoadGame().outcome, LoadOutcome::Loaded);
    EXPECT_EQ(GameManager::Language(), Language::English);
}

TEST_F(SaveFileTest, WhatIsSavedLoadsBackEqualAndTheVolumesAreApplied) {
    GameManager::saveslots = PlayedState();
    ASSERT_TRUE(GameManager::SaveGame());
    // Clears the state in memory, so the comparison below can succeed only with values read from
    // the file.
    GameManager::Reset();
    std::vector<float> applied;
    // Stands in for the audio code and records what it would read. The volumes must already be
    // loaded when the hook runs, and giving sound and music different values reveals a swap.
    GameManager::applyStoredVolumes = [&] {
        applied = {GameManager::MusicVolume(), GameManager::SoundVolume()};
    };

    EXPECT_EQ(GameManager::LoadGame().outcome, LoadOutcome::Loaded);

    EXPECT_EQ(GameManager::saveslots, PlayedState());
    EXPECT_EQ(applied, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_NE(SaveText().find("\"soundVolume\":0.0,\"musicVolume\":1.0,\"language\":15}"), std::string::npos);
}

TEST_F(SaveFileTest, LoadingWritesNothingAndToleratesUnknownAndMissingMembers) {
    // Holds two unknown members, a slot with most of its lists missing, no sound volume, no
    // current slot and no language, and a music volume written as a whole number. None of this
    // counts as damage; gaps take the values of a fresh save.
    const std::string foreign =
        "{ \"version\": 7, \"slots\": [ { \"isEmpty\": false, \"lastLevelPlayed\": 30, \"extra\": [1,2] }, "
        FRESH_SLOT ", " FRESH_SLOT " ], \"musicVolume\": 0 }";
    WriteSaveText(foreign);
    const std::string before = SaveBytes();
    Engine::Platform::SetDeviceLanguageOverride(SystemLanguage::French);

    EXPECT_EQ(GameManager::LoadGame().outcome, LoadOutcome::Loaded);

    // Filling gaps happens in memory alone, and the file is not rewritten for it.
    EXPECT_EQ(SaveBytes(), before);
    const Vellmar::LevelData& slot = GameManager::SaveSlots()[0];
    EXPECT_FALSE(slot.isEmpty);
    EXPECT_EQ(slot.lastLevelPlayed, 30);
    EXPECT_EQ(slot.starsCollected, GameManager::CreateNewSaveSlot().starsCollected);
    EXPECT_EQ(slot.movesMade.size(), 60u);
    EXPECT_EQ(GameManager::CurrentSaveSlot(), -1);
    EXPECT_EQ(GameManager::SoundVolume(), 1.0f);
    EXPECT_EQ(GameManager::MusicVolume(), 0.0f);
    EXPECT_EQ(GameManager::Language(), Language::French) << "a missing language is a fresh one";
}

TEST_F(SaveFileTest, SettingsAndSlotChangesSaveAtOnce) {
    // Each change has to alter something, as the loop expects the text to differ afterwards. The
    // values therefore differ from those that the fresh load and the earlier rows leave.
    struct Case {
        const char* what;
        void (*change)();
    } const cases[] = {
        {"sound", [] { GameManager::SetSoundVolume(0.0f); }},
        {"music", [] { GameManager::SetMusicVolume(0.0f); }},
        {"language", [] { GameManager::SetLanguage(Language::Spanish); }},
        {"choose slot", [] { GameManager::SetCurrentSaveSlot(1); }},
        {"last level", [] { GameManager::SetLastLevelPlayed(17); }},
        {"a win", [] { GameManager::AddToLevelsPlayed(); }},
        {"delete slot", [] { GameManager::DeleteSaveSlot(2); }},
    };
    GameManager::LoadGame();
    GameManager::SetCurrentSaveSlot(2);
    // Gives slot 2 some progress, so that deleting it in the last row has something to remove. The
    // star setter itself does not write the file.
    GameManager::SetStars(3, 2);
    for (const Case& c : cases) {
        const std::string before = SaveText();
        c.change();
        // Decodes what is on disk and compares the whole record with memory, so a save that wrote
        // just the changed member would fail.
        const SaveFile::Decoded stored = SaveFile::FromJson(SaveText(), Language::English);
        EXPECT_NE(SaveText(), before) << c.what;
        EXPECT_EQ(stored.record, GameManager::saveslots) << c.what;
    }
}

// Stars, time and moves change in memory only and wait for a later save, unlike the setters in the
// previous test.
TEST_F(SaveFileTest, PerLevelSettersLeaveTheFileAlone) {
    GameManager::LoadGame();
    GameManager::SetCurrentSaveSlot(0);
    const std::string before = SaveBytes();

    GameManager::SetStars(1, 3);
    GameManager::SetTimePlayed(1, 33);
    GameManager::SetMovesMade(1, 12);

    EXPECT_EQ(SaveBytes(), before);
}

TEST_F(SaveFileTest, ARecordWithoutSlotsIsKeptAsideAndReplacedByAFreshFile) {
    // An empty slot list and a missing one count alike as unreadable. The third text has a valid
    // language, 15, but the fresh file still says 10: nothing is rescued from a record without
    // slots.
    for (const char* json : {"{\"slots\":[]}", "{}", "{\"currentSaveSlot\":1,\"language\":15}"}) {
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        WriteSaveText(json);
        const std::string original = SaveBytes();
        GameManager::Reset();

        const GameManager::LoadResult result = GameManager::LoadGame();

        EXPECT_EQ(result.outcome, LoadOutcome::UnreadableKeptAside) << json;
        EXPECT_EQ(SaveText(), freshFileText) << json;
        EXPECT_TRUE(folder.Read("Brenvik.gz.unreadable-1") == original) << json << ": the player's file is kept";
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"Brenvik.gz", "Brenvik.gz.unreadable-1"})) << json;
    }
}

std::string ZerosBomb() {
    // About 100 MiB of zeros, fed to zlib a mebibyte at a time.
    const std::string mebibyte(1024 * 1024, '\0');
    std::string bomb;
    for (int i = 0; i < 100; ++i) {
        // A gzip stream may consist of several members in a row that unpack to their joined
        // contents. The small compressed pieces therefore form one valid file that grows to 100
        // MiB, without the test holding that much itself.
        bomb += Engine::Gzip::Compress(mebibyte);
    }
    return bomb;
}

TEST_F(SaveFileTest, AnUnreadableFileIsKeptAsideAndTheGameStartsFresh) {
    const std::string validSave = Engine::Gzip::Compress(freshFileText);
    // The rows fail at different stages: unpacking, parsing the JSON, and checking its shape. All
    // of them must end the same way, with the file moved, a fresh one written and an error text
    // given.
    struct Case {
        const char* what;
        std::string bytes;
    } const cases[] = {
        {"empty file", ""},
        {"not gzip", "{\"slots\":[]}"},
        {"truncated gzip", validSave.substr(0, validSave.size() / 2)},
        {"gzip bomb", ZerosBomb()},
        {"not JSON", Engine::Gzip::Compress("{\"slots\":[{\"isEmpty\":tr")},
        {"not an object", Engine::Gzip::Compress("[" FRESH_SLOT "]")},
        {"slots not a list", Engine::Gzip::Compress("{\"slots\":{\"0\":" FRESH_SLOT "}}")},
        {"a slot not an object", Engine::Gzip::Compress("{\"slots\":[3]}")},
        {"a list of slots without one", Engine::Gzip::Compress("{\"slots\":[" FRESH_SLOT ",null]}")},
        {"deep nesting", Engine::Gzip::Compress("{\"slots\":[" FRESH_SLOT "],\"x\":" + std::string(5000, '[') +
                                                std::string(5000, ']') + "}")},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        folder.Write(saveName, c.bytes);
        GameManager::Reset();
        // The hook has to run for a fresh start as well, or the audio would keep whatever volumes
        // it had before.
        bool volumesApplied = false;
        GameManager::applyStoredVolumes = [&] { volumesApplied = true; };

        const GameManager::LoadResult result = GameManager::LoadGame();

        EXPECT_EQ(result.outcome, LoadOutcome::UnreadableKeptAside) << c.what;
        EXPECT_EQ(result.keptAsidePath, folder.File("Brenvik.gz.unreadable-1")) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
        // Compared inside EXPECT_TRUE so that a failure does not print the raw bytes.
        EXPECT_TRUE(folder.Read("Brenvik.gz.unreadable-1") == c.bytes) << c.what << ": kept byte for byte";
        EXPECT_EQ(SaveText(), freshFileText) << c.what;
        EXPECT_EQ(GameManager::SaveSlots().size(), 3u) << c.what;
        EXPECT_TRUE(volumesApplied) << c.what;
    }
}

TEST_F(SaveFileTest, AnEarlierKeptFileIsNeverOverwritten) {
    folder.Write(saveName, "first broken file");
    GameManager::LoadGame();
    // Overwrites the fresh file that the first load made, so the second load meets a broken file
    // while number 1 is already taken.
    folder.Write(saveName, "second broken file");
    GameManager::Reset();

    EXPECT_EQ(GameManager::LoadGame().keptAsidePath, folder.File("Brenvik.gz.unreadable-2"));

    EXPECT_EQ(folder.Read("Brenvik.gz.unreadable-1"), "first broken file");
    EXPECT_EQ(folder.Read("Brenvik.gz.unreadable-2"), "second broken file");
}

TEST_F(SaveFileTest, AFileThatCannotBeKeptAsideIsNeverOverwritten) {
    // Constructing the stream creates an empty file and closes it at once. With numbers 1 to 1000
    // taken, the load finds no free name and has to leave the broken file where it is.
    for (int n = 1; n <= 1000; ++n) {
        std::ofstream(folder.File("Brenvik.gz.unreadable-" + std::to_string(n)));
    }
    folder.Write(saveName, "broken");

    EXPECT_EQ(GameManager::LoadGame().outcome, LoadOutcome::UnreadableLeftInPlace);
    // This setter would normally save at once. Here the save is held back, because it would
    // replace the one copy of the player's file.
    GameManager::SetSoundVolume(0.0f);

    EXPECT_EQ(SaveBytes(), "broken");
    EXPECT_EQ(GameManager::SoundVolume(), 0.0f) << "the game goes on in memory";
}

TEST_F(SaveFileTest, WrongCountsAreRepairedSoNoQueryGoesOutOfRange) {
    // Two entries to begin with and 57 from the loop, for i from 2 to 58, make 59: one too few.
    std::string shortStars = "[3,-1";
    for (int i = 2; i < 59; ++i) {
        shortStars += ",2";
    }
    shortStars += "]";  // 59 entries
    std::string longTimes = "[";
    // 70 entries, each equal to its index, so an entry shows which position it came from. Cutting
    // to 60 must drop the tail and leave 59 as the last one.
    for (int i = 0; i < 70; ++i) {
        longTimes += std::to_string(i) + (i < 69 ? "," : "]");
    }
    WriteSaveText("{\"slots\":[{\"isEmpty\":false,\"starsCollected\":" + shortStars + ",\"timePlayed\":" +
                  longTimes + ",\"movesMade\":[]}],\"currentSaveSlot\":0}");

    EXPECT_EQ(GameManager::LoadGame().outcome, LoadOutcome::Loaded);

    ASSERT_EQ(GameManager::SaveSlots().size(), 3u);
    const Vellmar::LevelData fresh = GameManager::CreateNewSaveSlot();
    const Vellmar::LevelData& first = GameManager::SaveSlots()[0];
    EXPECT_EQ(first.starsCollected.size(), 60u);
    EXPECT_EQ(first.starsCollected[0], 3);
    EXPECT_EQ(first.starsCollected[58], 2);
    // The missing last entry comes from a fresh slot, where level 59 is locked.
    EXPECT_EQ(first.starsCollected[59], fresh.starsCollected[59]);
    ASSERT_EQ(first.timePlayed.size(), 60u);
    EXPECT_EQ(first.timePlayed[59], 59);
    EXPECT_EQ(first.movesMade, fresh.movesMade);
    EXPECT_EQ(GameManager::SaveSlots()[1], fresh);
    EXPECT_EQ(GameManager::SaveSlots()[2], fresh);
    // Asks through the current slot, which the text sets to 0, at the index that its short list
    // lacked.
    EXPECT_EQ(GameManager::GetStars(59), -1);
    EXPECT_TRUE(log.Contains("slots has 1 entries instead of 3"));
    EXPECT_TRUE(log.Contains("slots[0].starsCollected has 59 entries instead of 60"));
}

TEST_F(SaveFileTest, ValuesThatWouldIndexOutOfRangeAreRepaired) {
    // A bad slot number falls back to -1 and a bad language to the default passed in, here
    // English. Volumes are limited to 0 to 1, so 7.5 becomes 1 and -1 becomes 0, while one of the
    // wrong kind gets 1. A number such as 2.0 counts as whole. 4294967298 is 2^32 + 2 and
    // 4294967305 is 2^32 + 9: cut down to 32 bits they would pass as slot 2 and as Dutch, so the
    // range has to be checked before narrowing.
    struct Case {
        const char* members;
        int currentSlot;
        float sound;
        Language language;
    } const cases[] = {
        {"\"currentSaveSlot\":3", -1, 1.0f, Language::English},
        {"\"currentSaveSlot\":-2", -1, 1.0f, Language::English},
        {"\"currentSaveSlot\":2,\"soundVolume\":7.5", 2, 1.0f, Language::English},
        {"\"soundVolume\":-1,\"language\":42", -1, 0.0f, Language::English},
        {"\"language\":34", -1, 1.0f, Language::Spanish},
        {"\"currentSaveSlot\":1.5", -1, 1.0f, Language::English},
        {"\"currentSaveSlot\":4294967298,\"language\":\"de\"", -1, 1.0f, Language::English},
        {"\"currentSaveSlot\":2.0,\"soundVolume\":\"on\",\"language\":15.0", 2, 1.0f, Language::German},
        {"\"soundVolume\":null,\"language\":4294967305", -1, 1.0f, Language::English},
    };
    for (const Case& c : cases) {
        const std::string json = "{\"slots\":[" FRESH_SLOT "," FRESH_SLOT "," FRESH_SLOT "," FRESH_SLOT "]," +
                                 std::string(c.members) + "}";
        const SaveFile::Decoded decoded = SaveFile::FromJson(json, Language::English);
        ASSERT_EQ(decoded.status, SaveFile::Status::Ok) << c.members << ": " << decoded.error;
        EXPECT_EQ(decoded.record.slots.size(), 3u) << "a fourth slot is dropped";
        EXPECT_EQ(decoded.record.currentSaveSlot, c.currentSlot) << c.members;
        EXPECT_EQ(decoded.record.soundVolume, c.sound) << c.members;
        EXPECT_EQ(decoded.record.language, c.language) << c.members;
    }
}

TEST_F(SaveFileTest, AFailedSaveKeepsTheOldFileAndTheGameGoesOn) {
    GameManager::LoadGame();
    const std::string before = SaveBytes();
    bool saved = true;
    {
        // Caps the size of written files at 16 bytes, too few for a save, for as long as the
        // object lives. The inner block ends the cap before the checks and the last save.
        const TestSupport::FileSizeLimit fullDisk(16);
        GameManager::SetSoundVolume(0.0f);
        saved = GameManager::SaveGame();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(SaveBytes(), before);
    // The attempt must leave no temporary file behind, and the old save must not be cut short.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Brenvik.gz"});
    EXPECT_EQ(GameManager::SoundVolume(), 0.0f);
    EXPECT_TRUE(log.Contains("the game could not be saved"));

    EXPECT_TRUE(GameManager::SaveGame()) << "the next save, with room again, succeeds";
}

TEST_F(SaveFileTest, ADataFolderThatCannotHoldFilesStillGivesAGame) {
    folder.Write("plain", "a file where the folder should be");
    // A plain file stands where a parent folder is needed, so the data folder cannot be created,
    // whatever the user's rights are.
    Engine::Files::SetDataFolder(folder.File("plain/data"));

    // The outcome tells that a fresh state was made, not that it reached the disk; the failed
    // write shows when SaveGame is called below.
    EXPECT_EQ(GameManager::LoadGame().outcome, LoadOutcome::FreshFileMade);
    GameManager::SetCurrentSaveSlot(0);
    GameManager::SetStars(0, 3);

    EXPECT_EQ(GameManager::GetTotalStars(), 3);
    EXPECT_FALSE(GameManager::SaveGame());
    EXPECT_EQ(folder.Read("plain"), "a file where the folder should be");
}

// Each member out of its range or of the wrong kind, alone in an otherwise played slot: a
// value above the top of its range is kept at the top where that still means what it meant
// (a won level, a long count), anything else takes the fresh slot's value; everything else is
// kept, the repair is logged, and the file as it was is kept once while the repaired one
// replaces it.
TEST_F(SaveFileTest, EachValueOutOfRangeIsRepairedAndTheOriginalKeptOnce) {
    // The value is raw JSON text put in place of the played one, logged is a part of the expected
    // message, and read fetches the repaired member from slot 1. A lastLevelPlayed of 60 goes to 0
    // and not to 59, as the nearest end would name a level that was not the last one played. The
    // large numbers lie past 32 bits or at the top of unsigned 64 bits, where narrowing too early
    // would turn them into 0 or -1.
    struct Case {
        const char* member;
        std::string value;
        const char* logged;
        int (*read)(const Vellmar::LevelData&);
        int kept;
    } const cases[] = {
        {"lastLevelPlayed", "9999", "slots[1].lastLevelPlayed is 9999, outside 0 to 59",
         [](const Vellmar::LevelData& s) { return s.lastLevelPlayed; }, 0},
        {"lastLevelPlayed", "-1", "slots[1].lastLevelPlayed is -1", [](const Vellmar::LevelData& s) { return s.lastLevelPlayed; }, 0},
        {"lastLevelPlayed", "60", "slots[1].lastLevelPlayed is 60", [](const Vellmar::LevelData& s) { return s.lastLevelPlayed; }, 0},
        {"levelsPlayed", "-7", "slots[1].levelsPlayed is -7", [](const Vellmar::LevelData& s) { return s.levelsPlayed; }, 0},
        {"lastLevelPlayed", "12.5", "slots[1].lastLevelPlayed is 12.5, not a whole number, now 0",
         [](const Vellmar::LevelData& s) { return s.lastLevelPlayed; }, 0},
        {"levelsPlayed", "2147483647", "slots[1].levelsPlayed is 2147483647, outside 0 to 1000000000, now 1000000000",
         [](const Vellmar::LevelData& s) { return s.levelsPlayed; }, SaveFile::maxLevelsPlayed},
        {"levelsPlayed", "1000000001", "slots[1].levelsPlayed is 1000000001",
         [](const Vellmar::LevelData& s) { return s.levelsPlayed; }, SaveFile::maxLevelsPlayed},
        {"levelsPlayed", "4294967296", "slots[1].levelsPlayed is 4294967296",
         [](const Vellmar::LevelData& s) { return s.levelsPlayed; }, SaveFile::maxLevelsPlayed},
        {"levelsPlayed", "-4294967296", "slots[1].levelsPlayed is -4294967296, outside 0 to 1000000000, now 0",
         [](const Vellmar::LevelData& s) { return s.levelsPlayed; }, 0},
        {"levelsPlayed", "18446744073709551615", "slots[1].levelsPlayed is 18446744073709551615",
         [](const Vellmar::LevelData& s) { return s.levelsPlayed; }, SaveFile::maxLevelsPlayed},
        {"starsCollected", "99", "slots[1].starsCollected[5] is 99, outside -1 to 3, now 3",
         [](const Vellmar::LevelData& s) { return s.starsCollected[5]; }, 3},
        {"starsCollected", "-7", "slots[1].starsCollected[5] is -7, outside -1 to 3, now -1",
         [](const Vellmar::LevelData& s) { return s.starsCollected[5]; }, -1},
        {"starsCollected", "4", "slots[1].starsCollected[5] is 4", [](const Vellmar::LevelData& s) { return s.starsCollected[5]; }, 3},
        {"starsCollected", "2147483647", "slots[1].starsCollected[5] is 2147483647",
         [](const Vellmar::LevelData& s) { return s.starsCollected[5]; }, 3},
        {"starsCollected", "2.5", "slots[1].starsCollected[5] is 2.5, not a whole number, now -1",
         [](const Vellmar::LevelData& s) { return s.starsCollected[5]; }, -1},
        {"starsCollected", "\"3\"", "slots[1].starsCollected[5] is \"3\", not a whole number",
         [](const Vellmar::LevelData& s) { return s.starsCollected[5]; }, -1},
        {"starsCollected", "null", "slots[1].starsCollected[5] is null, not a whole number",
         [](const Vellmar::LevelData& s) { return s.starsCollected[5]; }, -1},
        {"timePlayed", "-1", "slots[1].timePlayed[5] is -1, outside 0 to 359999, now 0",
         [](const Vellmar::LevelData& s) { return s.timePlayed[5]; }, 0},
        {"timePlayed", "2147483647", "slots[1].timePlayed[5] is 2147483647, outside 0 to 359999, now 359999",
         [](const Vellmar::LevelData& s) { return s.timePlayed[5]; }, SaveFile::maxSeconds},
        {"timePlayed", "1e300", "slots[1].timePlayed[5] is 1e+300", [](const Vellmar::LevelData& s) { return s.timePlayed[5]; },
         SaveFile::maxSeconds},
        {"movesMade", "-3", "slots[1].movesMade[5] is -3, outside 0 to 99999, now 0",
         [](const Vellmar::LevelData& s) { return s.movesMade[5]; }, 0},
        {"movesMade", "100000", "slots[1].movesMade[5] is 100000, outside 0 to 99999, now 99999",
         [](const Vellmar::LevelData& s) { return s.movesMade[5]; }, SaveFile::maxMoves},
        {"movesMade", "true", "slots[1].movesMade[5] is true, not a whole number, now 0",
         [](const Vellmar::LevelData& s) { return s.movesMade[5]; }, 0},
        // A slot with progress in it is not empty, whatever its damaged flag said.
        {"isEmpty", "\"no\"", "slots[1].isEmpty is \"no\", not true or false, now false",
         [](const Vellmar::LevelData& s) { return s.isEmpty ? 1 : 0; }, 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        GameManager::Reset();
        Vellmar::SaveSlots played = PlayedState();
        std::string json = SaveFile::ToJson(played);
        const std::string where = std::string("\"") + c.member + "\":";
        // Slot 0 of the played state is empty, so the first slot with isEmpty false is slot 1.
        // Searching from there keeps the edit out of slot 0, which has the same member names.
        const std::size_t slotStart = json.find("{\"isEmpty\":false");
        const std::size_t at = json.find(where, slotStart) + where.size();
        if (json[at] == '[') {
            // The sixth entry (index 5) of the list.
            std::size_t entry = at + 1;
            // Each step moves just past the next comma, so five steps lead from entry 0 to entry
            // 5.
            for (int i = 0; i < 5; ++i) {
                entry = json.find(',', entry) + 1;
            }
            json.replace(entry, json.find_first_of(",]", entry) - entry, c.value);
        } else {
            // A single value ends at the next comma. That works because none of the members edited
            // this way is the last one in its slot.
            json.replace(at, json.find(',', at) - at, c.value);
        }
        WriteSaveText(json);
        const std::string original = SaveBytes();
        // Drops the lines of earlier rows, so that the message found below comes from this load.
        log.lines.clear();

        const GameManager::LoadResult result = GameManager::LoadGame();

        const std::string what = std::string(c.member) + " " + c.value;
        // A repaired file still counts as loaded; the repair shows in repairedCopyPath and in the
        // log.
        ASSERT_EQ(result.outcome, LoadOutcome::Loaded) << what;
        EXPECT_EQ(c.read(GameManager::SaveSlots()[1]), c.kept) << what;
        // Everything else is kept: put the fresh value back and the rest equals what was played.
        const Vellmar::SaveSlots& expected = played;
        const Vellmar::SaveSlots& loaded = GameManager::saveslots;
        EXPECT_EQ(loaded.slots[0], expected.slots[0]) << what;
        EXPECT_EQ(loaded.slots[2], expected.slots[2]) << what;
        EXPECT_EQ(loaded.currentSaveSlot, expected.currentSaveSlot) << what;
        EXPECT_EQ(loaded.language, expected.language) << what;
        EXPECT_EQ(loaded.slots[1].isEmpty, expected.slots[1].isEmpty) << what;
        // Entry 6 is the neighbour of the edited one, so a repair that shifted the list or hit the
        // wrong index shows here.
        EXPECT_EQ(loaded.slots[1].starsCollected[6], expected.slots[1].starsCollected[6]) << what;
        EXPECT_EQ(loaded.slots[1].timePlayed[59], expected.slots[1].timePlayed[59]) << what;
        EXPECT_TRUE(log.Contains(c.logged)) << what;
        EXPECT_EQ(result.repairedCopyPath, folder.File("Brenvik.gz.repaired-1")) << what;
        EXPECT_TRUE(folder.Read("Brenvik.gz.repaired-1") == original) << what;
        // Decodes the file as it now stands. An empty repair list proves that the good values were
        // written and do not merely live in memory.
        const SaveFile::Decoded written = SaveFile::Decode(SaveBytes(), Language::English);
        EXPECT_TRUE(written.repairs.empty()) << what << ": the repaired record is written back";
        EXPECT_EQ(written.record, GameManager::saveslots) << what;

        // A second start reads the repaired file, finds nothing wrong and so makes no repaired-2.
        GameManager::Reset();
        GameManager::LoadGame();
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"Brenvik.gz", "Brenvik.gz.repaired-1"}))
            << what << ": kept once, not at every start";
    }
}

TEST_F(SaveFileTest, ALockedFirstLevelOfADifficultyIsOpenedAgain) {
    Vellmar::SaveSlots played = PlayedState();
    std::string json = SaveFile::ToJson(played);
    // Level 24 opens the third difficulty; its entry follows 24 others.
    const std::size_t stars = json.find("\"starsCollected\":[", json.find("{\"isEmpty\":false"));
    std::size_t entry = stars + std::string("\"starsCollected\":[").size();
    // Skips 24 entries and stops at index 24, the first level of the third difficulty, since 24 =
    // 2 * 12.
    for (int i = 0; i < 24; ++i) {
        entry = json.find(',', entry) + 1;
    }
    json.replace(entry, json.find(',', entry) - entry, "-1");

    const SaveFile::Decoded decoded = SaveFile::FromJson(json, Language::English);

    ASSERT_EQ(decoded.status, SaveFile::Status::Ok);
    EXPECT_EQ(decoded.record.slots[1].starsCollected[24], 0);
    EXPECT_EQ(decoded.record.slots[1].starsCollected[23], played.slots[1].starsCollected[23]);
    ASSERT_EQ(decoded.repairs.size(), 1u);
    // The lower end is 0 here, whereas the other levels allow -1: a locked first level would leave
    // the difficulty with no way in.
    EXPECT_EQ(decoded.repairs[0], "slots[1].starsCollected[24] is -1, outside 0 to 3, now 0");
}

TEST_F(SaveFileTest, TheBoundsThemselvesAreKept) {
    // Puts members exactly on their limits to catch a comparison that is off by one. Entry 12 is
    // the first level of the second difficulty, so its lowest value is 0, while entry 1 may be -1.
    Vellmar::SaveSlots edge = PlayedState();
    Vellmar::LevelData& slot = edge.slots[1];
    slot.lastLevelPlayed = 59;
    slot.levelsPlayed = SaveFile::maxLevelsPlayed;
    slot.starsCollected[1] = -1;
    slot.starsCollected[2] = 3;
    slot.starsCollected[12] = 0;
    slot.timePlayed[3] = SaveFile::maxSeconds;
    slot.movesMade[3] = SaveFile::maxMoves;

    const SaveFile::Decoded decoded = SaveFile::FromJson(SaveFile::ToJson(edge), Language::English);

    EXPECT_TRUE(decoded.repairs.empty());
    EXPECT_EQ(decoded.record, edge);
}

TEST_F(SaveFileTest, ManyBadEntriesOfAListAreOneLogLine) {
    std::string times = "[";
    for (int i = 0; i < 60; ++i) {
        // The first ten entries are bad and the other fifty good, so indexes 9 and 10 lie on
        // either side of the border.
        times += std::string(i == 0 ? "" : ",") + (i < 10 ? "-5" : "1");
    }
    times += "]";
    const SaveFile::Decoded decoded =
        SaveFile::FromJson("{\"slots\":[{\"timePlayed\":" + times + "}]}", Language::English);

    ASSERT_EQ(decoded.status, SaveFile::Status::Ok);
    EXPECT_EQ(decoded.record.slots[0].timePlayed[9], 0);
    EXPECT_EQ(decoded.record.slots[0].timePlayed[10], 1);
    // The first bad entry is spelled out and the other nine are counted. The list is searched and
    // not compared whole, because the text also lacks slots and lists that may add repairs of
    // their own.
    EXPECT_NE(std::find(decoded.repairs.begin(), decoded.repairs.end(),
                        "slots[0].timePlayed[0] is -5, outside 0 to 359999, now 0 (and 9 more)"),
              decoded.repairs.end());
}

// A save that fails reaches the player once per kind of failure, and the game goes on.
TEST_F(SaveFileTest, EachKindOfSaveFailureIsReportedOnce) {
    using Failure = GameManager::SaveFailure;
    // Several system error numbers fall into one kind, for example a full disk and a used-up
    // quota. Anything not recognised, like EIO here, becomes Other.
    struct Case {
        const char* what;
        int errorNumber;
        Failure kind;
    } const cases[] = {
        {"read-only file system", EROFS, Failure::ReadOnly},
        {"no permission", EACCES, Failure::ReadOnly},
        {"disk full", ENOSPC, Failure::DiskFull},
        {"quota", EDQUOT, Failure::DiskFull},
        {"folder vanished", ENOENT, Failure::FolderMissing},
        {"folder is a file", ENOTDIR, Failure::FolderMissing},
        {"anything else", EIO, Failure::Other},
    };
    for (const Case& c : cases) {
        // Starts the telling afresh. Neighbouring rows share a kind, such as the first two with
        // ReadOnly, so a kind remembered from the row before would silence the report expected
        // here.
        GameManager::Reset();
        GameManager::LoadGame();
        std::vector<Failure> reported;
        GameManager::onSaveFailed = [&](Failure kind) { reported.push_back(kind); };
        // Replaces the real write with one that fails with the row's error number. It is set after
        // LoadGame, so the fresh file is still written normally and just the later saves fail.
        GameManager::writeFile = [&](const std::string&, std::string_view) {
            return Engine::Files::Outcome{false, "refused", c.errorNumber};
        };

        // Three setters, each saving at once, give three failures of the same kind, of which one
        // is reported.
        GameManager::SetSoundVolume(0.0f);
        GameManager::SetMusicVolume(0.0f);
        GameManager::SetCurrentSaveSlot(1);

        EXPECT_EQ(reported, std::vector<Failure>{c.kind}) << c.what;
        EXPECT_EQ(GameManager::CurrentSaveSlot(), 1) << c.what << ": the game goes on";
        // Both hooks hold references to variables of this round of the loop, so they are cleared
        // before those go out of scope.
        GameManager::onSaveFailed = {};
        GameManager::writeFile = {};
    }
}

TEST_F(SaveFileTest, RealFailuresAreTold) {
    using Failure = GameManager::SaveFailure;
    std::vector<Failure> reported;
    GameManager::onSaveFailed = [&](Failure kind) { reported.push_back(kind); };
    GameManager::LoadGame();
    {
        // Uses the real write path with a size cap in place of an invented error, and the cap has
        // to be told as a full disk.
        const TestSupport::FileSizeLimit fullDisk(16);
        GameManager::SetSoundVolume(0.0f);
    }
    // With the folder gone, the two saves that follow both fail. A save does not create the folder
    // again, and a new kind of failure is told although a full disk was told before.
    std::filesystem::remove_all(folder.Path());
    GameManager::SetSoundVolume(1.0f);
    GameManager::SetMusicVolume(0.0f);
    GameManager::onSaveFailed = {};

    EXPECT_EQ(reported, (std::vector<Failure>{Failure::DiskFull, Failure::FolderMissing}));
}

TEST_F(SaveFileTest, AFreshFileThatCannotBeWrittenIsTold) {
    std::vector<GameManager::SaveFailure> reported;
    // Set before LoadGame, because the failure happens inside it, when the fresh file is written.
    GameManager::onSaveFailed = [&](GameManager::SaveFailure kind) { reported.push_back(kind); };
    folder.Write("plain", "a file where the folder should be");
    Engine::Files::SetDataFolder(folder.File("plain/data"));

    GameManager::LoadGame();
    GameManager::onSaveFailed = {};

    EXPECT_EQ(reported, std::vector<GameManager::SaveFailure>{GameManager::SaveFailure::FolderMissing});
}

TEST_F(SaveFileTest, SavesHeldBackForAnUnreadableFileAreNotToldAgain) {
    // Takes the numbers 1 to 1000, so the broken file has to stay in place and later saves are
    // held back.
    for (int n = 1; n <= 1000; ++n) {
        std::ofstream(folder.File("Brenvik.gz.unreadable-" + std::to_string(n)));
    }
    folder.Write(saveName, "broken");
    int reported = 0;
    GameManager::onSaveFailed = [&](GameManager::SaveFailure) { ++reported; };

    EXPECT_EQ(GameManager::LoadGame().outcome, LoadOutcome::UnreadableLeftInPlace);
    GameManager::SetSoundVolume(0.0f);
    GameManager::onSaveFailed = {};

    // Holding a save back is no failed write. The outcome of LoadGame has already told the caller
    // about the file, so the callback stays silent.
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(SaveBytes(), "broken");
}

TEST_F(SaveFileTest, LoadingRemovesTemporaryFilesLeftByEarlierRuns) {
    namespace fs = std::filesystem;
    // An hour in the past puts these files before the start of the running test, as leftovers of
    // an earlier run would be.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"Brenvik.gz.tmp-a1B2c3", "Brenvik.gz.tmp-XyZ987"}) {
        folder.Write(name, "half a save");
        fs::last_write_time(folder.File(name), old);
    }
    folder.Write("Brenvik.gz.tmp-new123", "another copy of the game is writing this");
    // A time in the future makes this file newer than the current run, so it may belong to another
    // copy that is still writing and has to stay.
    fs::last_write_time(folder.File("Brenvik.gz.tmp-new123"), fs::file_time_type::clock::now() + std::chrono::hours(1));
    // Old enough to sweep, but named after a different file; only temporaries of the save itself
    // are removed.
    folder.Write("Settings.json.tmp-a1B2c3", "not ours to sweep");
    fs::last_write_time(folder.File("Settings.json.tmp-a1B2c3"), old);

    GameManager::LoadGame();

    EXPECT_EQ(folder.Entries(),
              (std::vector<std::string>{"Brenvik.gz", "Brenvik.gz.tmp-new123", "Settings.json.tmp-a1B2c3"}));
}

} // namespace
