/*
 * Runs the player component inside a headless runtime, where a fixed-step clock sets how much
 * sound each frame mixes. Most cases attach an audio system to the runtime, put a player on a game
 * object, run frames, and then read the mixer's history, live voices or clip reference count. The
 * others cover the edges: no audio system at all, a player that outlives its system, and a device
 * swapped while the system exists.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::AudioClip;
using Engine::AudioPlayer;
using Engine::AudioSystem;
using Engine::GameObject;
using Engine::Mixer;
using Kind = Mixer::PlaybackEvent::Kind;

// A mono clip at the mixer's own rate, so no resampling blurs its length: 0.5 seconds become
// SampleRate / 2 samples.
std::shared_ptr<const AudioClip> Seconds(double seconds, std::string name = "clip") {
    return std::make_shared<const AudioClip>(std::move(name), Mixer::SampleRate, 1,
                                             std::vector<float>(static_cast<std::size_t>(seconds * Mixer::SampleRate), 0.5f));
}

// Members are destroyed in reverse order, so the runtime goes first, while the audio system it was
// attached to still exists.
struct Scene {
    AudioSystem audio;
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>(0.1)};
    Scene() { audio.AttachTo(runtime); }
};

TEST(AudioPlayerComponent, PlaysOnTheFrameClockHeadless) {
    Scene scene;
    GameObject& object = GameObject::Create("music1");
    auto& player = object.AddComponent<AudioPlayer>();
    player.SetClip(Seconds(0.5, "menu"));
    player.Play();
    int frames = 0;
    // The cap of 20 turns a sound that never ends into a failed check instead of a hang.
    while (player.IsPlaying() && frames < 20) {
        scene.runtime.RunFrame();
        ++frames;
    }
    // Five frames of 0.1 s play the half second; the sixth frame's start reports it ended.
    EXPECT_EQ(frames, 5);
    const std::deque<Mixer::PlaybackEvent> expected = {{Kind::Play, "music1", "menu"}, {Kind::End, "music1", "menu"}};
    EXPECT_EQ(scene.audio.GetMixer().History(), expected);
}

TEST(AudioPlayerComponent, DisablingOrDestroyingStopsAndReleases) {
    Scene scene;
    auto clip = Seconds(10.0);
    GameObject& object = GameObject::Create("loop");
    auto& player = object.AddComponent<AudioPlayer>();
    player.SetClip(clip);
    player.SetLoop(true);
    player.Play();
    scene.runtime.RunFrame();
    player.SetEnabled(false);
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    EXPECT_FALSE(player.IsPlaying()) << "a disabled player does not start";
    player.SetEnabled(true);
    player.PlayOneShot(clip);
    EXPECT_TRUE(player.IsPlaying());
    Engine::Destroy(object);
    // Voices hold the clip until the mixer has finished with them, so frames must run before the
    // counts are read. The one reference left is the local variable.
    scene.runtime.RunFrames(2);
    EXPECT_EQ(scene.audio.GetMixer().LiveVoices(), 0);
    EXPECT_EQ(clip.use_count(), 1);
}

TEST(AudioPlayerComponent, WithoutAudioSystemStaysSilentAndSaysSo) {
    Engine::Log::SetMuted(true);
    std::string warning;
    Engine::Log::SetSink([&](Engine::Log::Level, std::string_view line) { warning = line; });
    {
        Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
        auto& player = GameObject::Create("orphan").AddComponent<AudioPlayer>();
        player.SetClip(Seconds(1.0));
        player.Play();
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.Source(), nullptr);
    }
    // The sink writes to a local string, so it is removed before that string goes out of scope.
    Engine::Log::SetSink({});
    Engine::Log::SetMuted(false);
    EXPECT_NE(warning.find("orphan"), std::string::npos);
}

TEST(AudioPlayerComponent, PlayerOutlivingTheAudioSystemIsHarmless) {
    // Held by pointer so that the test can end the runtime explicitly, after the inner block has
    // destroyed the audio system.
    auto runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::FixedStepClock>());
    AudioPlayer* player = nullptr;
    {
        AudioSystem audio;
        audio.AttachTo(*runtime);
        player = &GameObject::Create("late").AddComponent<AudioPlayer>();
        player->SetClip(Seconds(1.0));
        player->Play();
        runtime->RunFrame();
    }
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    runtime->RunFrame();
    runtime.reset(); // destroys the player after its mixer
    SUCCEED();
}

TEST(AudioSystemDevice, ReplacingTheDeviceKeepsAWorkingOne) {
    AudioSystem audio;
    EXPECT_TRUE(audio.Device().IsSilent());
    audio.SetDevice(nullptr);
    EXPECT_EQ(audio.Device().Name(), "null");
    audio.SetDevice(std::make_unique<Engine::NullAudioDevice>(audio.GetMixer()));
    audio.Advance(0.5);
    // The cast is valid because a NullAudioDevice was installed just above; half a second gives
    // half of SampleRate.
    EXPECT_EQ(static_cast<Engine::NullAudioDevice&>(audio.Device()).FramesMixed(), Mixer::SampleRate / 2);
    EXPECT_EQ(AudioSystem::Current(), &audio);
}

} // namespace
