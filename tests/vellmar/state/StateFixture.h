/*
 * Isolates tests of the game's static state: set-up points file access at a temporary folder and
 * resets that state, and tear-down resets it again so nothing reaches the next test. The helpers
 * read and write the compressed save directly, without going through the game manager.
 */
#pragma once

#include "engine/platform/TempFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Gzip.h"
#include "engine/platform/Platform.h"
#include "vellmar/state/ComfortSettings.h"
#include "vellmar/state/GameManager.h"
#include "vellmar/state/SaveFile.h"

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

// Every test gets its own data folder, an English device and a game state as at start.
class StateTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Files::SetDataFolder(folder.Path());
        Engine::Platform::SetDeviceLanguageOverride(Engine::SystemLanguage::English);
        Vellmar::GameManager::Reset();
        Vellmar::GameManager::applyStoredVolumes = {};
        Vellmar::ComfortSettings::Reset();
    }
    void TearDown() override {
        Vellmar::GameManager::Reset();
        Vellmar::GameManager::applyStoredVolumes = {};
        Vellmar::ComfortSettings::Reset();
        // Callbacks are static and would outlive the fixture, along with anything a test's lambda
        // captured by reference.
        Vellmar::ComfortSettings::onSaveFailed = {};
        Engine::Platform::SetDeviceLanguageOverride(std::nullopt);
        Engine::Files::SetDataFolder("");
    }

    static constexpr const char* saveName = "Brenvik.gz";

    std::string SaveBytes() const { return folder.Read(saveName); }
    // The decompressed text of the save file.
    std::string SaveText() const {
        const Engine::Gzip::Decompressed text = Engine::Gzip::Decompress(SaveBytes(), 1024 * 1024);
        // ASSERT needs a void function, so a failed decompression is recorded and the test carries
        // on with whatever bytes came back.
        EXPECT_TRUE(text.ok) << text.error;
        return text.bytes;
    }
    void WriteSaveText(const std::string& json) const { folder.Write(saveName, Engine::Gzip::Compress(json)); }

    // Members outlive TearDown, so the folder object still exists while the data folder is being
    // unset.
    TempFolder folder;
    LogCapture log;
};

} // namespace TestSupport
