/*
 * Exercises how the comfort settings are written to and read from their own file, which lies
 * beside the save. A test usually puts bytes in the fixture's temporary folder, calls Load, and
 * then checks the returned settings, the outcome and the names left in the folder. Load answers
 * with defaults when it cannot use a file, and moves a damaged one to a numbered name so that the
 * next Save cannot destroy it. Failed saves are told through the static onSaveFailed callback.
 */
#include "StateFixture.h"

#include "vellmar/state/ComfortSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Vellmar::ComfortSettings;
using Vellmar::SaveFile;

class ComfortSettingsTest : public TestSupport::StateTest {
protected:
    // Built from the fixture's folder and not from ComfortSettings::Path(), so the first test can
    // compare the two.
    std::string path() const { return folder.File(ComfortSettings::fileName); }
};

TEST_F(ComfortSettingsTest, EverySwitchRoundTripsThroughTheFileBesideTheSave) {
    EXPECT_EQ(ComfortSettings::Path(), path());
    // Five switches give 32 combinations, one bit for each switch. For example 21 is 16 + 4 + 1
    // and turns on keepOffline, hideTimer and reducedMotion. A switch stored under another's name
    // would show up in some combination.
    for (int bits = 0; bits < 32; ++bits) {
        SCOPED_TRACE(bits);
        ComfortSettings settings;
        settings.reducedMotion = (bits & 1) != 0;
        settings.highContrast = (bits & 2) != 0;
        settings.hideTimer = (bits & 4) != 0;
        settings.vibration = (bits & 8) != 0;
        settings.keepOffline = (bits & 16) != 0;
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

    // One entry of the wrong kind drops the whole list, the good 1 included, but hideTimer
    // survives and the file stays where it is. A switch of the wrong kind is treated more
    // strictly: there the file counts as damaged.
    folder.Write(ComfortSettings::fileName, R"({"hideTimer": true, "piecesShown": [1, "x"]})");
    ComfortSettings expected;
    expected.hideTimer = true;
    EXPECT_EQ(ComfortSettings::Load(path()), expected);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{ComfortSettings::fileName}) << "nothing kept aside";
}

TEST_F(ComfortSettingsTest, AMissingFileGivesTheDefaultsAndLeavesNothingBehind) {
    EXPECT_EQ(ComfortSettings::Load(path()), ComfortSettings{});
    EXPECT_TRUE(folder.Entries().empty());
    // An empty path is no error for Load, which gives the defaults, while Save reports failure.
    EXPECT_EQ(ComfortSettings::Load(""), ComfortSettings{});
    EXPECT_FALSE(ComfortSettings::Save("", ComfortSettings{}));
}

TEST_F(ComfortSettingsTest, OlderOrPartialFilesKeepTheirEntriesAndDefaultTheRest) {
    // An unknown member is skipped and does not make the file damaged, so a file with more entries
    // than this code knows still gives its settings.
    folder.Write(ComfortSettings::fileName, R"({"highContrast": true, "somethingNewer": 3})");
    ComfortSettings expected;
    expected.highContrast = true;
    EXPECT_EQ(ComfortSettings::Load(path()), expected);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{ComfortSettings::fileName});
}

TEST_F(ComfortSettingsTest, ADamagedFileIsKeptAsideAndTheDefaultsUsed) {
    // The rows cover bytes that are no JSON, JSON whose root is no object, and switches that hold
    // a number or a string in place of true or false.
    const char* damaged[] = {"", "{", "[true]", "null", R"({"reducedMotion": 1})", R"({"hideTimer": "yes"})",
                             "\x1f\x8b garbage"};
    int n = 0;
    for (const char* bytes : damaged) {
        SCOPED_TRACE(bytes);
        folder.Write(ComfortSettings::fileName, bytes);
        EXPECT_EQ(ComfortSettings::Load(path()), ComfortSettings{});
        // The folder is not emptied between rows, so the kept files pile up and the suffix climbs
        // from 1 to 7.
        ++n;
        const std::string aside = std::string(ComfortSettings::fileName) + ".unreadable-" + std::to_string(n);
        EXPECT_EQ(folder.Read(aside), bytes) << "kept as it was";
        const std::vector<std::string> entries = folder.Entries();
        // The damaged file is moved and not copied: its old name must be free afterwards.
        EXPECT_EQ(std::count(entries.begin(), entries.end(), ComfortSettings::fileName), 0);
    }
    // The next change writes a good file again.
    ComfortSettings settings;
    settings.reducedMotion = true;
    ASSERT_TRUE(ComfortSettings::Save(path(), settings));
    EXPECT_EQ(ComfortSettings::Load(path()), settings);
}

// Damaged, or larger than a save may be: kept aside byte for byte, where the next toggle cannot
// write over it. A file merely larger than settings need is still read.
TEST_F(ComfortSettingsTest, AnOversizedOrHostileFileIsKeptAsideAndSaid) {
    // Half the limit in spaces. One padding plus the few characters of JSON fits; two paddings
    // plus the JSON go over. Spaces between tokens mean nothing in JSON, so size is the sole
    // difference between those two rows.
    const std::string padding(SaveFile::maxFileBytes / 2, ' ');
    struct Case {
        const char* what;
        std::string bytes;
        ComfortSettings::LoadOutcome outcome;
    } const cases[] = {
        {"padded, but within the limit", "{\"hideTimer\": true" + padding + "}", ComfortSettings::LoadOutcome::Read},
        {"over the limit", "{\"hideTimer\": true" + padding + padding + " }", ComfortSettings::LoadOutcome::KeptAside},
        {"nested deep", std::string(100000, '[') + std::string(100000, ']'), ComfortSettings::LoadOutcome::KeptAside},
        {"damaged", "{\"hideTimer\": 1}", ComfortSettings::LoadOutcome::KeptAside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each row makes the kept file get number 1 again.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        folder.Write(ComfortSettings::fileName, c.bytes);
        ComfortSettings::Loaded loaded;

        const ComfortSettings settings = ComfortSettings::Load(path(), &loaded);

        EXPECT_EQ(loaded.outcome, c.outcome);
        if (c.outcome == ComfortSettings::LoadOutcome::Read) {
            EXPECT_TRUE(settings.hideTimer);
            continue;
        }
        EXPECT_EQ(settings, ComfortSettings{});
        EXPECT_EQ(loaded.keptAsidePath, path() + ".unreadable-1");
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both huge strings on a
        // failure.
        EXPECT_TRUE(folder.Read(std::string(ComfortSettings::fileName) + ".unreadable-1") == c.bytes);
        // A later save must go to the normal name and leave the kept bytes alone, which the next
        // line reads again.
        EXPECT_TRUE(ComfortSettings::Save(path(), ComfortSettings{}));
        EXPECT_TRUE(folder.Read(std::string(ComfortSettings::fileName) + ".unreadable-1") == c.bytes);
    }
}

// A folder in the file's place: the defaults, the folder left alone, and the player told once
// that the settings cannot be written, however often they are changed.
TEST_F(ComfortSettingsTest, AFileThatCannotBeWrittenIsToldOnce) {
    // A folder with the settings file's name can be neither read nor replaced as a file, so both
    // Load and Save fail on it.
    std::filesystem::create_directory(path());
    int told = 0;
    ComfortSettings::onSaveFailed = [&told] { ++told; };
    ComfortSettings::Loaded loaded;

    EXPECT_EQ(ComfortSettings::Load(path(), &loaded), ComfortSettings{});
    EXPECT_EQ(loaded.outcome, ComfortSettings::LoadOutcome::Unusable);
    ComfortSettings settings;
    settings.reducedMotion = true;
    // Two failed saves in a row with different settings, yet the callback may run just once.
    EXPECT_FALSE(ComfortSettings::Save(path(), settings));
    EXPECT_FALSE(ComfortSettings::Save(path(), ComfortSettings{}));

    EXPECT_EQ(told, 1);
    EXPECT_TRUE(std::filesystem::is_directory(path()));
    EXPECT_TRUE(log.Contains("the settings cannot be saved"));
}

TEST_F(ComfortSettingsTest, ADamagedFileThatCannotBeKeptAsideIsNeverOverwritten) {
    // Taking the suffixes 1 to 100 leaves Load no name to move the damaged file to, so the outcome
    // becomes LeftInPlace.
    for (int n = 1; n <= 100; ++n) {
        folder.Write(std::string(ComfortSettings::fileName) + ".unreadable-" + std::to_string(n), "");
    }
    folder.Write(ComfortSettings::fileName, "{ damaged");
    int told = 0;
    ComfortSettings::onSaveFailed = [&told] { ++told; };
    ComfortSettings::Loaded loaded;

    EXPECT_EQ(ComfortSettings::Load(path(), &loaded), ComfortSettings{});
    EXPECT_EQ(loaded.outcome, ComfortSettings::LoadOutcome::LeftInPlace);
    // After such a load the save is refused, since writing would destroy the one copy of the
    // player's file.
    EXPECT_FALSE(ComfortSettings::Save(path(), ComfortSettings{}));

    EXPECT_EQ(folder.Read(ComfortSettings::fileName), "{ damaged");
    EXPECT_EQ(told, 0) << "the player was told at boot";
}

TEST_F(ComfortSettingsTest, TheSaveFileIsLeftAsItIs) {
    // Loading first makes sure that a save file exists to compare with.
    Vellmar::GameManager::LoadGame();
    const std::string save = SaveBytes();
    ComfortSettings settings;
    settings.hideTimer = true;
    ASSERT_TRUE(ComfortSettings::Save(path(), settings));
    EXPECT_EQ(SaveBytes(), save);
    // The setting must not leak into the decoded save text either.
    EXPECT_EQ(SaveText().find("hideTimer"), std::string::npos);
}

} // namespace
