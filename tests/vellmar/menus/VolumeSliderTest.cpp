/*
 * Moves a volume slider step by step and checks that the saved volume, the mixer and the on and
 * off icons follow within a frame. It then changes the saved volume directly to see the slider
 * follow in return. Music and sound go through the same steps, each with a fresh rig.
 */
#include "../audio/AudioRig.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/ui/Slider.h"
#include "vellmar/menus/VolumeSlider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace AudioTest;
using Vellmar::AudioManager;
using Vellmar::GameManager;
using Vellmar::VolumeSlider;

// A mixer without this parameter fails the test here and then reads as 0.
float Decibels(const Engine::AudioMixerGroup* group) {
    float value = 0.0f;
    EXPECT_TRUE(group->GetFloat("Volume", value));
    return value;
}

TEST(VolumeSlider, EachStepSetsTheSavedVolumeAndTheMixerAtOnce) {
    for (const VolumeSlider::Channel channel : {VolumeSlider::Channel::Music, VolumeSlider::Channel::Sound}) {
        const bool music = channel == VolumeSlider::Channel::Music;
        SCOPED_TRACE(music ? "music" : "sound");
        AudioRig rig;
        AudioManager& manager = rig.Manager();
        Engine::GameObject& row = Engine::GameObject::Create("Row");
        auto& slider = row.AddComponent<Engine::UI::Slider>();
        auto& binding = row.AddComponent<VolumeSlider>();
        binding.channel = channel;
        Engine::GameObject& on = Engine::GameObject::Create("On");
        Engine::GameObject& off = Engine::GameObject::Create("Off");
        binding.on = &on;
        binding.off = &off;
        // The slider takes over the saved volume during this frame, so nudging has to wait for it.
        rig.runtime.RunFrame();
        EXPECT_FLOAT_EQ(slider.Value(), 1.0f) << "follows the save file's volume";
        const float full = music ? AudioManager::MusicOnGain : AudioManager::SoundOnGain;
        struct Step {
            int steps;
            float volume;
        };
        // Steps are tenths and add up: 1.0 - 0.1 = 0.9, then 0.5, then 0. One more down stays at
        // 0, and 20 up from 0.3 stops at 1.0.
        const Step steps[] = {{-1, 0.9f}, {-4, 0.5f}, {-5, 0.0f}, {-1, 0.0f}, {3, 0.3f}, {20, 1.0f}};
        for (const Step& step : steps) {
            slider.Nudge(step.steps);
            rig.runtime.RunFrame();
            const float volume = music ? GameManager::MusicVolume() : GameManager::SoundVolume();
            EXPECT_NEAR(volume, step.volume, 1e-5f);
            // Silence needs its own value because the logarithm of zero has no finite result.
            // Otherwise, halving the volume lowers the mixer by about 6 decibels.
            const float expected = step.volume > 0.0f ? 20.0f * std::log10(full * step.volume) : -80.0f;
            EXPECT_NEAR(Decibels(music ? manager.musicMixer : manager.soundMixer), expected, 1e-3f);
            EXPECT_EQ(on.ActiveSelf(), step.volume > 0.0f);
            EXPECT_EQ(off.ActiveSelf(), step.volume <= 0.0f);
        }
        // A click elsewhere that switches the volume off shows on the slider.
        if (music) {
            GameManager::SetMusicVolume(0.0f);
        } else {
            GameManager::SetSoundVolume(0.0f);
        }
        rig.runtime.RunFrame();
        EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    }
}

} // namespace
