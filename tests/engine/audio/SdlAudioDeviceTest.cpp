#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(SdlAudio, WithoutADeviceTheGameGoesOnSilentAndSaysWhy) {
    // A driver that does not exist stands for a machine without sound.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine::Log::SetMuted(true);
    std::string line;
    Engine::Log::SetSink([&](Engine::Log::Level level, std::string_view text) {
        if (level == Engine::Log::Level::Warning) {
            line = text;
        }
    });
    Engine::Mixer mixer;
    const auto device = Engine::SdlAudioDevice::Open(mixer);
    Engine::Log::SetSink({});
    Engine::Log::SetMuted(false);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->IsSilent());
    EXPECT_NE(line.find("without sound"), std::string::npos) << line;
    device->Advance(0.1); // still drives the mixer
}

TEST(SdlAudio, TheCallbackDrivesTheMixer) {
    // SDL's dummy driver runs the real callback thread without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::Log::SetMuted(true);
    Engine::Mixer mixer;
    auto device = Engine::SdlAudioDevice::Open(mixer);
    unsetenv("SDL_AUDIODRIVER");
    Engine::Log::SetMuted(false);
    ASSERT_FALSE(device->IsSilent()) << device->Name();
    Engine::AudioSource player(mixer);
    player.SetClip(std::make_shared<const Engine::AudioClip>("blip", 44100, 1, std::vector<float>(441, 0.5f)));
    player.Play();
    // Waits for the callback thread up to a minute of real time, however loaded the machine:
    // only the outcome is checked.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (player.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mixer.Update();
    }
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(mixer.History().back().kind, Engine::Mixer::PlaybackEvent::Kind::End);
    device.reset();
}

} // namespace
