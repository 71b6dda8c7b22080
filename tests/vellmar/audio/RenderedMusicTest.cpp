#include "AudioRig.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/Files.h"
#include "engine/platform/TextResources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace AudioTest;
using Vellmar::AudioManager;

// The tracks the build renders, decoded on the registry's worker and played through the
// mixer's music group: the menu track fades in, a game track cross-fades over it, and both
// are actually heard.
TEST(RenderedMusic, MenuAndADifficultyTrackPlayThroughTheMixer) {
    const std::string root = BRENVIK_BUILD_DATA_DIR;
    if (!Engine::Files::Exists(root + "/" + menuKey) || !Engine::Files::Exists(root + "/" + DifficultyKey(1))) {
        GTEST_SKIP() << "the rendered music is not in this build tree";
    }
    AudioRig rig;
    Engine::TextResources::SetRoots({root});
    for (const std::string& key : {menuKey, DifficultyKey(1)}) {
        rig.registry.RegisterAudioFile(key, root + "/" + key);
    }
    AudioManager& manager = rig.Manager();
    auto& device = static_cast<Engine::NullAudioDevice&>(rig.audio.Device());
    rig.runtime.RunFrame();

    // Decoding runs on a worker; give it up to a minute of wall time however slow the machine.
    auto runUntil = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            rig.runtime.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };

    manager.PlayMusicMenu();
    ASSERT_TRUE(runUntil([&] { return manager.music1->IsPlaying(); }));
    EXPECT_EQ(manager.music1->Clip()->Name(), "menu");
    EXPECT_GT(manager.music1->Clip()->Length(), 10.0);
    rig.runtime.RunFor(1.5);
    device.ResetPeak();
    rig.runtime.RunFor(1.0);
    EXPECT_GT(device.Peak(), 0.01f) << "the menu track is heard";

    Vellmar::GameManager::difficulty = 1;
    manager.PlayMusicMossbell(true);
    ASSERT_TRUE(runUntil([&] { return manager.music2->IsPlaying(); }));
    rig.runtime.RunFor(1.5);
    EXPECT_EQ(manager.music2->Clip()->Name(), "difficulty1");
    EXPECT_FLOAT_EQ(manager.music2->Volume(), 1.0f);
    EXPECT_EQ(manager.music1->Clip(), nullptr);
    device.ResetPeak();
    rig.runtime.RunFor(1.0);
    EXPECT_GT(device.Peak(), 0.01f) << "the game track is heard";

    // Music off: the mixer silences the track, which plays on.
    Vellmar::GameManager::saveslots.musicVolume = 0.0f;
    manager.HandleMusicVolume();
    rig.runtime.RunFor(0.2);
    device.ResetPeak();
    rig.runtime.RunFor(1.0);
    EXPECT_EQ(device.Peak(), 0.0f);
    EXPECT_TRUE(manager.music2->IsPlaying());
    Engine::TextResources::SetRoots({});
}

} // namespace
