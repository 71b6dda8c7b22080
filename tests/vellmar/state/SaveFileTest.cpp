#include "vellmar/state/SaveFile.h"

#include "engine/platform/FileSizeLimit.h"
#include "StateFixture.h"

#include <filesystem>
#include <fstream>

namespace {

using Engine::SystemLanguage;
using Vellmar::GameManager;
using Vellmar::Language;
using Vellmar::SaveFile;
using LoadOutcome = GameManager::LoadOutcome;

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

const std::string freshFileText =
    "{\"slots\":[" FRESH_SLOT "," FRESH_SLOT "," FRESH_SLOT
    "],\"currentSaveSlot\":-1,\"soundVolume\":1.0,\"musicVolume\":1.0,\"language\":10}";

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
    for (int level = 0; level < 60; ++level) {
        slot.starsCollected[level] = level % 4 - 1;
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
    struct Case {
        SystemLanguage device;
        int stored;
    } const cases[] = {
        {SystemLanguage::Dutch, 9},     {SystemLanguage::French, 14},  {SystemLanguage::German, 15},
        {SystemLanguage::Spanish, 34},  {SystemLanguage::English, 10}, {SystemLanguage::Italian, 10},
        {SystemLanguage::Afrikaans, 10}, {SystemLanguage::Unknown, 10},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder.File(saveName));
        GameManager::Reset();
        Engine::Platform::SetDeviceLanguageOverride(c.device);
        GameManager::LoadGame();
        EXPECT_EQ(SaveText(), FreshTextWithLanguage(c.stored)) << static_cast<int>(c.device);
    }
}

TEST_F(SaveFileTest, TheStoredLanguageWinsOverTheDevice) {
    WriteSaveText(freshFileText);
    Engine::Platform::SetDeviceLanguageOverride(SystemLanguage::Dutch);

    EXPECT_EQ(GameManager::LoadGame().outcome, LoadOutcome::Loaded);
    EXPECT_EQ(GameManager::Language(), Language::English);
}

TEST_F(SaveFileTest, WhatIsSavedLoadsBackEqualAndTheVolumesAreApplied) {
    GameManager::saveslots = PlayedState();
    ASSERT_TRUE(GameManager::SaveGame());
    GameManager::Reset();
    std::vector<float> applied;
    GameManager::applyStoredVolumes = [&] {
        applied = {GameManager::MusicVolume(), GameManager::SoundVolume()};
    };

    EXPECT_EQ(GameManager::LoadGame().outcome, LoadOutcome::Loaded);

    EXPECT_EQ(GameManager::saveslots, PlayedState());
    EXPECT_EQ(applied, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_NE(SaveText().find("\"soundVolume\":0.0,\"musicVolume\":1.0,\"language\":15}"), std::string::npos);
}

TEST_F(SaveFileTest, LoadingWritesNothingAndToleratesUnknownAndMissingMembers) {
    const std::string foreign =
        "{ \"version\": 7, \"slots\": [ { \"isEmpty\": false, \"lastLevelPlayed\": 30, \"extra\": [1,2] }, "
        FRESH_SLOT ", " FRESH_SLOT " ], \"musicVolume\": 0 }";
    WriteSaveText(foreign);
    const std::string before = SaveBytes();
    Engine::Platform::SetDeviceLanguageOverride(SystemLanguage::French);

    EXPECT_EQ(GameManager::LoadGame().outcome, LoadOutcome::Loaded);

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
    GameManager::SetStars(3, 2);
    for (const Case& c : cases) {
        const std::string before = SaveText();
        c.change();
        const SaveFile::Decoded stored = SaveFile::FromJson(SaveText(), Language::English);
        EXPECT_NE(SaveText(), before) << c.what;
        EXPECT_EQ(stored.record, GameManager::saveslots) << c.what;
    }
}

TEST_F(SaveFileTest, PerLevelSettersLeaveTheFileAlone) {
    GameManager::LoadGame();
    GameManager::SetCurrentSaveSlot(0);
    const std::string before = SaveBytes();

    GameManager::SetStars(1, 3);
    GameManager::SetTimePlayed(1, 33);
    GameManager::SetMovesMade(1, 12);

    EXPECT_EQ(SaveBytes(), before);
}

TEST_F(SaveFileTest, ARecordWithoutSlotsIsReplacedByAFreshFile) {
    for (const char* json : {"{\"slots\":[]}", "{}", "{\"currentSaveSlot\":1,\"language\":15}"}) {
        WriteSaveText(json);
        GameManager::Reset();
        EXPECT_EQ(GameManager::LoadGame().outcome, LoadOutcome::FreshFileMade) << json;
        EXPECT_EQ(SaveText(), freshFileText) << json;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Brenvik.gz"}) << json;
    }
}

std::string ZerosBomb() {
    // About 100 MiB of zeros, fed to zlib a mebibyte at a time.
    const std::string mebibyte(1024 * 1024, '\0');
    std::string bomb;
    for (int i = 0; i < 100; ++i) {
        bomb += Engine::Gzip::Compress(mebibyte);
    }
    return bomb;
}

TEST_F(SaveFileTest, AnUnreadableFileIsKeptAsideAndTheGameStartsFresh) {
    const std::string validSave = Engine::Gzip::Compress(freshFileText);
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
        {"flag as text", Engine::Gzip::Compress("{\"slots\":[{\"isEmpty\":\"no\"}]}")},
        {"star as text", Engine::Gzip::Compress("{\"slots\":[{\"starsCollected\":[0,\"3\"]}]}")},
        {"star as fraction", Engine::Gzip::Compress("{\"slots\":[{\"starsCollected\":[0,2.5]}]}")},
        {"count beyond 32 bits", Engine::Gzip::Compress("{\"slots\":[{\"levelsPlayed\":4294967296}]}")},
        {"volume as text", Engine::Gzip::Compress("{\"slots\":[" FRESH_SLOT "],\"soundVolume\":\"on\"}")},
        {"deep nesting", Engine::Gzip::Compress("{\"slots\":[" FRESH_SLOT "],\"x\":" + std::string(5000, '[') +
                                                std::string(5000, ']') + "}")},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        folder.Write(saveName, c.bytes);
        GameManager::Reset();
        bool volumesApplied = false;
        GameManager::applyStoredVolumes = [&] { volumesApplied = true; };

        const GameManager::LoadResult result = GameManager::LoadGame();

        EXPECT_EQ(result.outcome, LoadOutcome::UnreadableKeptAside) << c.what;
        EXPECT_EQ(result.keptAsidePath, folder.File("Brenvik.gz.unreadable-1")) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
        EXPECT_TRUE(folder.Read("Brenvik.gz.unreadable-1") == c.bytes) << c.what << ": kept byte for byte";
        EXPECT_EQ(SaveText(), freshFileText) << c.what;
        EXPECT_EQ(GameManager::SaveSlots().size(), 3u) << c.what;
        EXPECT_TRUE(volumesApplied) << c.what;
    }
}

TEST_F(SaveFileTest, AnEarlierKeptFileIsNeverOverwritten) {
    folder.Write(saveName, "first broken file");
    GameManager::LoadGame();
    folder.Write(saveName, "second broken file");
    GameManager::Reset();

    EXPECT_EQ(GameManager::LoadGame().keptAsidePath, folder.File("Brenvik.gz.unreadable-2"));

    EXPECT_EQ(folder.Read("Brenvik.gz.unreadable-1"), "first broken file");
    EXPECT_EQ(folder.Read("Brenvik.gz.unreadable-2"), "second broken file");
}

TEST_F(SaveFileTest, AFileThatCannotBeKeptAsideIsNeverOverwritten) {
    for (int n = 1; n <= 1000; ++n) {
        std::ofstream(folder.File("Brenvik.gz.unreadable-" + std::to_string(n)));
    }
    folder.Write(saveName, "broken");

    EXPECT_EQ(GameManager::LoadGame().outcome, LoadOutcome::UnreadableLeftInPlace);
    GameManager::SetSoundVolume(0.0f);

    EXPECT_EQ(SaveBytes(), "broken");
    EXPECT_EQ(GameManager::SoundVolume(), 0.0f) << "the game goes on in memory";
}

TEST_F(SaveFileTest, WrongCountsAreRepairedSoNoQueryGoesOutOfRange) {
    std::string shortStars = "[3,-1";
    for (int i = 2; i < 59; ++i) {
        shortStars += ",2";
    }
    shortStars += "]";  // 59 entries
    std::string longTimes = "[";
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
    EXPECT_EQ(first.starsCollected[59], fresh.starsCollected[59]);
    ASSERT_EQ(first.timePlayed.size(), 60u);
    EXPECT_EQ(first.timePlayed[59], 59);
    EXPECT_EQ(first.movesMade, fresh.movesMade);
    EXPECT_EQ(GameManager::SaveSlots()[1], fresh);
    EXPECT_EQ(GameManager::SaveSlots()[2], fresh);
    EXPECT_EQ(GameManager::GetStars(59), -1);
    EXPECT_TRUE(log.Contains("slots has 1 entries instead of 3"));
    EXPECT_TRUE(log.Contains("slots[0].starsCollected has 59 entries instead of 60"));
}

TEST_F(SaveFileTest, ValuesThatWouldIndexOutOfRangeAreRepaired) {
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
        const TestSupport::FileSizeLimit fullDisk(16);
        GameManager::SetSoundVolume(0.0f);
        saved = GameManager::SaveGame();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Brenvik.gz"});
    EXPECT_EQ(GameManager::SoundVolume(), 0.0f);
    EXPECT_TRUE(log.Contains("the game could not be saved"));

    EXPECT_TRUE(GameManager::SaveGame()) << "the next save, with room again, succeeds";
}

TEST_F(SaveFileTest, ADataFolderThatCannotHoldFilesStillGivesAGame) {
    folder.Write("plain", "a file where the folder should be");
    Engine::Files::SetDataFolder(folder.File("plain/data"));

    EXPECT_EQ(GameManager::LoadGame().outcome, LoadOutcome::FreshFileMade);
    GameManager::SetCurrentSaveSlot(0);
    GameManager::SetStars(0, 3);

    EXPECT_EQ(GameManager::GetTotalStars(), 3);
    EXPECT_FALSE(GameManager::SaveGame());
    EXPECT_EQ(folder.Read("plain"), "a file where the folder should be");
}

} // namespace
