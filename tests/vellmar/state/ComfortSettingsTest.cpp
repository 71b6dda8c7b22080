#include "StateFixture.h"

#include "vellmar/state/ComfortSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Vellmar::ComfortSettings;

class ComfortSettingsTest : public TestSupport::StateTest {
protected:
    std::string path() const { return folder.File(ComfortSettings::fileName); }
};

TEST_F(ComfortSettingsTest, EverySwitchRoundTripsThroughTheFileBesideTheSave) {
    EXPECT_EQ(ComfortSettings::Path(), path());
    for (int bits = 0; bits < 8; ++bits) {
        SCOPED_TRACE(bits);
        ComfortSettings settings;
        settings.reducedMotion = (bits & 1) != 0;
        settings.highContrast = (bits & 2) != 0;
        settings.hideTimer = (bits & 4) != 0;
        ASSERT_TRUE(ComfortSettings::Save(path(), settings));
        EXPECT_EQ(ComfortSettings::Load(path()), settings);
    }
    // Written whole: no temporary file is left beside it.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{ComfortSettings::fileName});
}

TEST_F(ComfortSettingsTest, EachSlotsShownPieceCardsRoundTripAndAMalformedListShowsThemAgain) {
    ComfortSettings settings;
    settings.hideTimer = true;
    settings.piecesShown = {1, 0, 15};
    ASSERT_TRUE(ComfortSettings::Save(path(), settings));
    EXPECT_EQ(ComfortSettings::Load(path()), settings);

    folder.Write(ComfortSettings::fileName, R"({"hideTimer": true, "piecesShown": [1, "x"]})");
    ComfortSettings expected;
    expected.hideTimer = true;
    EXPECT_EQ(ComfortSettings::Load(path()), expected);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{ComfortSettings::fileName}) << "nothing kept aside";
}

TEST_F(ComfortSettingsTest, AMissingFileGivesTheDefaultsAndLeavesNothingBehind) {
    EXPECT_EQ(ComfortSettings::Load(path()), ComfortSettings{});
    EXPECT_TRUE(folder.Entries().empty());
    EXPECT_EQ(ComfortSettings::Load(""), ComfortSettings{});
    EXPECT_FALSE(ComfortSettings::Save("", ComfortSettings{}));
}

TEST_F(ComfortSettingsTest, OlderOrPartialFilesKeepTheirEntriesAndDefaultTheRest) {
    folder.Write(ComfortSettings::fileName, R"({"highContrast": true, "somethingNewer": 3})");
    ComfortSettings expected;
    expected.highContrast = true;
    EXPECT_EQ(ComfortSettings::Load(path()), expected);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{ComfortSettings::fileName});
}

TEST_F(ComfortSettingsTest, ADamagedFileIsKeptAsideAndTheDefaultsUsed) {
    const char* damaged[] = {"", "{", "[true]", "null", R"({"reducedMotion": 1})", R"({"hideTimer": "yes"})",
                             "\x1f\x8b garbage"};
    int n = 0;
    for (const char* bytes : damaged) {
        SCOPED_TRACE(bytes);
        folder.Write(ComfortSettings::fileName, bytes);
        EXPECT_EQ(ComfortSettings::Load(path()), ComfortSettings{});
        ++n;
        const std::string aside = std::string(ComfortSettings::fileName) + ".unreadable-" + std::to_string(n);
        EXPECT_EQ(folder.Read(aside), bytes) << "kept as it was";
        const std::vector<std::string> entries = folder.Entries();
        EXPECT_EQ(std::count(entries.begin(), entries.end(), ComfortSettings::fileName), 0);
    }
    // The next change writes a good file again.
    ComfortSettings settings;
    settings.reducedMotion = true;
    ASSERT_TRUE(ComfortSettings::Save(path(), settings));
    EXPECT_EQ(ComfortSettings::Load(path()), settings);
}

TEST_F(ComfortSettingsTest, TheSaveFileIsLeftAsItIs) {
    Vellmar::GameManager::LoadGame();
    const std::string save = SaveBytes();
    ComfortSettings settings;
    settings.hideTimer = true;
    ASSERT_TRUE(ComfortSettings::Save(path(), settings));
    EXPECT_EQ(SaveBytes(), save);
    EXPECT_EQ(SaveText().find("hideTimer"), std::string::npos);
}

} // namespace
