/*
 * Checks what the player is told when the save or settings file cannot be read or written, and
 * that the game still goes on. Faults are set up before Boot, either as real files in the
 * temporary folder or by replacing GameManager::writeFile with a function that refuses. The tests
 * then run frames and read the banner's text and busy flag. Where two messages are due, they are
 * expected one after the other.
 */
#include "FlowFixture.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace FlowSupport {
namespace {

using Failure = Vellmar::GameManager::SaveFailure;

// Looks the key up in the language now in use, so expected texts follow a language override.
std::string Text(const std::string& key) { return Vellmar::Translations::GetStringValue(key); }

// Builds a failed write that carries the given errno value, which is what the choice of banner
// depends on.
Engine::Files::Outcome Refuse(int errorNumber) { return {false, "refused by the test", errorNumber}; }

TEST_F(FlowTest, AnUnreadableSaveThatCannotBeKeptAsideIsSaidToBeLeftUntouched) {
    // Takes every copy name from 1 to 1000 with an empty file. The test needs the game to give up
    // by then: if 1001 were tried, a copy would be kept and the other banner shown.
    for (int n = 1; n <= 1000; ++n) {
        std::ofstream(folder.File("Brenvik.gz.unreadable-" + std::to_string(n)));
    }
    folder.Write("Brenvik.gz", "this is not a gzip file");
    Boot({});
    runtime->RunFrames(2);

    ASSERT_TRUE(Banner().isBusy);
    EXPECT_EQ(Banner().message->text, Text("SaveLeftUntouched"));
    EXPECT_NE(Banner().message->text, Text("SaveUnreadable")) << "no copy was kept, so none is promised";
    EXPECT_EQ(Banner().background->color, Banner().red);
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::SceneLoader::titleScene; }));
    // Reaching the title must not have replaced the damaged save with a fresh one.
    EXPECT_EQ(folder.Read("Brenvik.gz"), "this is not a gzip file");
}

// Every kind of save failure is told in the player's language, once a run, and the game goes on.
TEST_F(FlowTest, EachKindOfSaveFailureShowsItsBannerOnce) {
    // Two error numbers share the read-only banner, and EIO stands for those without a banner of
    // their own.
    struct Case {
        const char* what;
        int errorNumber;
        const char* key;
    } const cases[] = {
        {"read-only folder", EROFS, "SaveReadOnly"},
        {"no permission", EACCES, "SaveReadOnly"},
        {"full disk", ENOSPC, "SaveDiskFull"},
        {"vanished folder", ENOENT, "SaveFolderMissing"},
        {"some other fault", EIO, "SaveFailed"},
    };
    for (const Case& c : cases) {
        // A failure is told once a run, so each row needs a new run; without this reset the second
        // row would start with the first row's state.
        TearDown();
        SetUp();
        // Has to follow SetUp, which sets English, and come before Boot.
        Engine::Platform::SetDeviceLanguageOverride(Engine::SystemLanguage::Spanish);
        const int errorNumber = c.errorNumber;
        Vellmar::GameManager::writeFile = [errorNumber](const std::string&, std::string_view) { return Refuse(errorNumber); };
        Boot({});  // the fresh file it makes already fails
        ASSERT_TRUE(RunUntil([] { return Banner().isBusy; }, 1.0)) << c.what;
        EXPECT_EQ(Banner().message->text, Text(c.key)) << c.what;
        // A fixed Spanish word is compared because the line above looks up both sides the same way
        // and would also pass in the wrong language.
        EXPECT_EQ(Vellmar::Translations::GetStringValue("Play"), "Jugar") << c.what << ": in the player's language";
        EXPECT_EQ(Banner().background->color, Banner().red) << c.what;
        ASSERT_TRUE(RunUntil([] { return !Banner().isBusy; }, 5.0)) << c.what;

        // Changing the volume causes another save, which the hook refuses again. The new value
        // must hold in memory all the same.
        Vellmar::GameManager::SetSoundVolume(0.0f);
        runtime->RunFor(1.0);
        EXPECT_FALSE(Banner().isBusy) << c.what << ": the same failure again is not told again";
        EXPECT_EQ(Vellmar::GameManager::SoundVolume(), 0.0f) << c.what;
        EXPECT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::SceneLoader::titleScene; })) << c.what;
    }
}

// Two failures in one start: the unreadable save is told first, and the full disk must wait for
// its turn instead of replacing it or getting lost.
TEST_F(FlowTest, ASaveFailureDuringAnotherMessageWaitsForTheBanner) {
    folder.Write("Brenvik.gz", "this is not a gzip file");
    // The file can be kept aside, but no fresh one can be written.
    Vellmar::GameManager::writeFile = [](const std::string&, std::string_view) { return Refuse(ENOSPC); };
    Boot({});
    runtime->RunFrames(2);
    ASSERT_TRUE(Banner().isBusy);
    EXPECT_EQ(Banner().message->text, Text("SaveUnreadable"));
    // The hook refuses every write, yet the copy exists, so keeping the file aside does not go
    // through writeFile.
    EXPECT_EQ(folder.Read("Brenvik.gz.unreadable-1"), "this is not a gzip file");

    // Text and busy flag are checked together, so the message counts only while the banner is up.
    ASSERT_TRUE(RunUntil([] { return Banner().isBusy && Banner().message->text == Text("SaveDiskFull"); }, 6.0));
}

TEST_F(FlowTest, AFolderThatCannotHoldTheSaveIsTold) {
    // A plain file stands where a parent folder is needed, so the data folder cannot be made. No
    // hook is set here; the failure comes from the file system itself.
    folder.Write("plain", "a file where the data folder should be");
    Engine::Files::SetDataFolder(folder.File("plain/data"));
    Boot({});
    ASSERT_TRUE(RunUntil([] { return Banner().isBusy; }, 1.0));
    EXPECT_EQ(Banner().message->text, Text("SaveFolderMissing"));
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::SceneLoader::titleScene; }));
}

// The settings file has the save's banners: a damaged one is told after the save's own news,
// neither dropped, and one that cannot be written is told once.
TEST_F(FlowTest, TheSettingsFileIsToldLikeTheSave) {
    folder.Write("Brenvik.gz", "this is not a gzip file");
    // This is well-formed JSON; the text value given for hideTimer is what makes the file count as
    // unreadable.
    folder.Write(Vellmar::ComfortSettings::fileName, "{\"hideTimer\": \"yes\"}");
    Boot({});
    runtime->RunFrames(2);
    ASSERT_TRUE(Banner().isBusy);
    EXPECT_EQ(Banner().message->text, Text("SaveUnreadable"));
    ASSERT_TRUE(RunUntil([] { return Banner().isBusy && Banner().message->text == Text("SettingsUnreadable"); }, 6.0));
    EXPECT_EQ(Banner().background->color, Banner().red);
    EXPECT_EQ(folder.Read(std::string(Vellmar::ComfortSettings::fileName) + ".unreadable-1"), "{\"hideTimer\": \"yes\"}");
    ASSERT_TRUE(RunUntil([] { return !Banner().isBusy; }, 5.0));

    // Now a folder stands where the file was written.
    std::filesystem::create_directory(folder.File(Vellmar::ComfortSettings::fileName));
    // The setting goes to true, then to false, and both saves fail. Only the first is followed by
    // a wait for a banner; the second must stay silent, which the last check confirms after one
    // more second.
    for (int toggle = 0; toggle < 2; ++toggle) {
        Vellmar::ComfortSettings::Current().reducedMotion = toggle == 0;
        EXPECT_FALSE(Vellmar::ComfortSettings::Save(Vellmar::ComfortSettings::Path(), Vellmar::ComfortSettings::Current()));
        if (toggle == 0) {
            ASSERT_TRUE(RunUntil([] { return Banner().isBusy; }, 1.0));
            EXPECT_EQ(Banner().message->text, Text("SettingsNotSaved"));
            ASSERT_TRUE(RunUntil([] { return !Banner().isBusy; }, 5.0));
        }
    }
    runtime->RunFor(1.0);
    EXPECT_FALSE(Banner().isBusy) << "told once a run";
}

} // namespace
} // namespace FlowSupport
