/*
 * Tests two sides of the game's sound: loading a clip whose file turns up late, and the vibration
 * that goes with a committed move. The first drives a runtime frame by frame until the asset
 * handle is done, once without the file and once with it. The second puts a recording platform
 * behind the sound link and counts the buzzes. Both change process-wide settings, such as the data
 * roots, the platform backend and the comfort settings, and put them back at the end.
 */
#include "content/audio/AudioContent.h"
#include "content/audio/PuzzleSoundLink.h"
#include "engine/platform/NullPlatform.h"
#include "engine/platform/Platform.h"
#include "vellmar/state/ComfortSettings.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/TextResources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Runs frames until the load is done, or a minute of real time: it decodes on the worker.
bool RunUntilDone(Engine::Runtime& runtime, const Engine::AssetHandle<const Engine::AudioClip>& handle) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!handle.IsDone() && std::chrono::steady_clock::now() < deadline) {
        runtime.RunFrame();
        // The short sleep gives the worker time to decode instead of spinning through frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Done covers failure as well as success, so callers still have to check the status. Asking
    // again here also counts a load that finished just as the deadline passed.
    return handle.IsDone();
}

// A web page's music arrives after the game has registered its clips; the clip must load
// once its file is there rather than fail for the rest of the run.
TEST(AudioContent, AClipWhoseFileArrivesLateLoadsOnceItIsThere) {
    TestSupport::TempFolder root;
    TestSupport::LogCapture log;
    // The only root is an empty folder, so the first request cannot find the file.
    Engine::TextResources::SetRoots({root.Path()});
    Engine::Runtime runtime;
    Engine::AssetRegistry registry(runtime);
    Content::AudioContent::RegisterAssets(registry);
    const Engine::AssetReference undo = Content::AudioContent::Sound("undo");

    Engine::AssetHandle<const Engine::AudioClip> early = registry.LoadAssetAsync<const Engine::AudioClip>(undo);
    ASSERT_TRUE(RunUntilDone(runtime, early));
    EXPECT_EQ(early.Status(), Engine::AssetStatus::Failed);
    EXPECT_TRUE(log.Contains("no data folder holds it"));

    // The parent folders must exist first, because copy_file does not create them.
    std::filesystem::create_directories(root.File("audio/sounds"));
    std::filesystem::copy_file(std::string(BRENVIK_BUILD_DATA_DIR) + "/" + undo.key, root.File(undo.key));
    // The same reference is asked for again while the failed handle is still held, so the registry
    // must try afresh and not hand back the old failure.
    Engine::AssetHandle<const Engine::AudioClip> late = registry.LoadAssetAsync<const Engine::AudioClip>(undo);
    ASSERT_TRUE(RunUntilDone(runtime, late));
    EXPECT_EQ(late.Status(), Engine::AssetStatus::Succeeded);
    ASSERT_NE(late.Result(), nullptr);
    EXPECT_GT(late.Result()->Length(), 0.0);
    // The roots are global and the temporary folder goes away with this test, so later tests must
    // not be left looking in it.
    Engine::TextResources::SetRoots({});
}

// A committed move buzzes where the device can and the player keeps it on; no other sound does.
TEST(PuzzleSoundLink, ACommittedMoveBuzzesWhereTheDeviceCanAndThePlayerLetsIt) {
    class Phone final : public Engine::PlatformBackend {
    public:
        // The parameter named buzzes hides the member in the initialisers: canBuzz takes the flag,
        // and the member refers to the caller's log.
        explicit Phone(bool buzzes, std::vector<int>& log) : canBuzz(buzzes), buzzes(log) {}
        std::string PreferencePath() override { return {}; }
        std::vector<std::string> PreferredLocales() override { return {}; }
        bool CanVibrate() const override { return canBuzz; }
        void Vibrate(int milliseconds) override { buzzes.push_back(milliseconds); }
        bool canBuzz;
        // Held by reference because the platform owns the backend, while the test still needs to
        // read the result. The vector must outlive the backend.
        std::vector<int>& buzzes;
    };
    const struct {
        bool device;
        bool setting;
        std::size_t buzzes;
    } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
    for (const auto& c : cases) {
        std::vector<int> buzzes;
        Engine::Platform::SetBackend(std::make_unique<Phone>(c.device, buzzes));
        // Starting from the defaults each time means that only the vibration setting differs
        // between the cases.
        Vellmar::ComfortSettings::Current() = {};
        Vellmar::ComfortSettings::Current().vibration = c.setting;
        Content::PuzzleSoundLink link;
        // Both sounds are played before counting, so an expected count of 1 leaves room for only
        // one of them to buzz.
        link.PlayOneShotSound(static_cast<int>(Brenvik::OneShotSound::Nom));
        link.PlayOneShotSound(static_cast<int>(Brenvik::OneShotSound::Move));
        EXPECT_EQ(buzzes.size(), c.buzzes) << "device " << c.device << ", setting " << c.setting;
        // Replaces the phone before the vector it writes to goes out of scope at the end of this
        // pass.
        Engine::Platform::SetBackend(std::make_unique<Engine::NullPlatform>());
    }
    Vellmar::ComfortSettings::Current() = {};
    EXPECT_TRUE(Vellmar::ComfortSettings::Current().vibration) << "on by default";
}

} // namespace
