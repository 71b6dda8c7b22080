/*
 * Checks the mixer's output sample by sample, without sound hardware. A test puts synthetic clips
 * on players, pulls a chosen number of frames through a null device and compares the interleaved
 * stereo result with values worked out by hand. Clips are either constant, so that a sample shows
 * the gain, or ramps, so that a sample shows the position in the clip. Rendering and the main
 * thread's Update are separate steps: most tests run them back to back through one helper, while
 * one test renders on its own thread. Sounds, voice counts and the playback history are read after
 * that Update.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Engine::AudioClip;
using Engine::AudioMixerGroup;
using Engine::AudioSource;
using Engine::Mixer;
using Engine::NullAudioDevice;
using Kind = Mixer::PlaybackEvent::Kind;

// Builds a mono clip in which each sample has the same value, so an output sample divided by that
// value is the total gain. The length is counted in frames of the clip's own rate, which matters
// once the rate differs from the mixer's.
std::shared_ptr<const AudioClip> Constant(float value, int frames, int rate = Mixer::SampleRate,
                                          std::string name = "tone") {
    return std::make_shared<const AudioClip>(std::move(name), rate, 1,
                                             std::vector<float>(static_cast<std::size_t>(frames), value));
}

// Sample i of the clip is i / frames: where a voice is in its clip can be read off the output.
std::shared_ptr<const AudioClip> Ramp(int frames, int rate = Mixer::SampleRate) {
    std::vector<float> pcm(static_cast<std::size_t>(frames));
    // The first sample is 0 and the last is (frames - 1) / frames, so the ramp never reaches 1.
    // With 100 frames it runs from 0 to 0.99.
    for (int i = 0; i < frames; ++i) {
        pcm[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
    }
    return std::make_shared<const AudioClip>("ramp", rate, 1, std::move(pcm));
}

// The mixer is declared before the device because members are constructed in that order and the
// device is built from the mixer. Destruction runs the other way round, so the device goes first.
struct Rig {
    Mixer mixer;
    NullAudioDevice device{mixer};

    // Mixes and lets the main thread take in what happened, as one frame of the game would.
    std::vector<float> Pull(int frames) {
        // Update comes after the mixing, so an end that falls inside this block is already visible
        // to IsPlaying, History and LiveVoices when the caller looks.
        std::vector<float> out = device.Pull(frames);
        mixer.Update();
        return out;
    }
};

// Output is interleaved, left sample first: frame 3 has its left sample at index 6 and its right
// one at index 7.
float Left(const std::vector<float>& out, int frame) { return out[static_cast<std::size_t>(frame) * 2]; }
float Right(const std::vector<float>& out, int frame) { return out[static_cast<std::size_t>(frame) * 2 + 1]; }

// Frames up to the last one with any sound in it.
int SoundingFrames(const std::vector<float>& out) {
    // Scans backwards, so silent gaps before the last sounding frame still count towards the
    // result. The comparison with zero is exact, which makes even the faint tail of a fade count
    // as sound. An empty buffer starts the loop at -1 and gives 0.
    for (int i = static_cast<int>(out.size()) / 2 - 1; i >= 0; --i) {
        if (Left(out, i) != 0.0f || Right(out, i) != 0.0f) {
            return i + 1;
        }
    }
    return 0;
}

TEST(MixerLevels, GroupLevelInDecibelsScalesAmplitude) {
    struct Case {
        float decibels;
        float gain;
    };
    // The amplitude is 10^(dB / 20): -20 dB gives 0.1, and 20 * log10(0.5), about -6.02 dB, gives
    // one half. At -80 dB the formula would still leave 0.0001, but the mixer must treat that
    // level as true silence.
    const Case cases[] = {
        {0.0f, 1.0f},
        {20.0f * std::log10(0.5f), 0.5f},
        {-20.0f, 0.1f},
        {-80.0f, 0.0f},
        {-200.0f, 0.0f}, // clamped to the floor, still silence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decibels);
        Rig rig;
        AudioMixerGroup* music = rig.mixer.CreateGroup("Music");
        // The level is set before anything plays, and the loop below expects it from frame 0 on. A
        // level that is in place at the start must not ramp in audibly.
        ASSERT_TRUE(music->SetFloat("Volume", c.decibels));
        AudioSource player(rig.mixer);
        player.SetOutput(music);
        player.SetClip(Constant(0.8f, 4000));
        player.Play();
        const auto out = rig.Pull(441);
        for (int i = 0; i < 441; ++i) {
            ASSERT_NEAR(Left(out, i), 0.8f * c.gain, 1e-5f) << "frame " << i;
            ASSERT_NEAR(Right(out, i), 0.8f * c.gain, 1e-5f) << "frame " << i;
        }
    }
}

TEST(MixerLevels, OnlyVolumeIsExposedAndLevelsAreClamped) {
    Mixer mixer;
    AudioMixerGroup* sound = mixer.CreateGroup("Sound");
    float value = 1.0f;
    EXPECT_FALSE(sound->SetFloat("Pitch", 3.0f));
    EXPECT_FALSE(sound->GetFloat("Pitch", value));
    EXPECT_TRUE(sound->SetFloat("Volume", -120.0f));
    EXPECT_TRUE(sound->GetFloat("Volume", value));
    // The -120 dB set above reads back as the floor, so the clamp is applied to the stored level
    // and not just to the mixed sound.
    EXPECT_EQ(value, AudioMixerGroup::SilenceDecibels);
    // Creating a group twice must hand back the same pointer. Otherwise a second caller would
    // adjust a group that no player is routed to.
    EXPECT_EQ(mixer.CreateGroup("Sound"), sound) << "a name that exists names that group";
    EXPECT_EQ(mixer.FindGroup("Sound"), sound);
    EXPECT_EQ(sound->Parent(), &mixer.Master());
}

// Gains multiply along the chain of parents. Master and Music each halve the sound and Tracks is
// left at its default, so 0.8 * 0.5 * 0.5 = 0.2.
TEST(MixerLevels, NestedGroupsMultiply) {
    Rig rig;
    const float half = 20.0f * std::log10(0.5f);
    rig.mixer.Master().SetVolumeDecibels(half);
    AudioMixerGroup* music = rig.mixer.CreateGroup("Music");
    AudioMixerGroup* tracks = rig.mixer.CreateGroup("Tracks", music);
    music->SetVolumeDecibels(half);
    AudioSource player(rig.mixer);
    player.SetOutput(tracks);
    player.SetClip(Constant(0.8f, 4000));
    player.Play();
    EXPECT_NEAR(Left(rig.Pull(64), 10), 0.2f, 1e-5f);
}

TEST(MixerLevels, MutedGroupKeepsItsMusicGoingAndUnmutesAtOnce) {
    Rig rig;
    AudioMixerGroup* music = rig.mixer.CreateGroup("Music");
    AudioSource player(rig.mixer);
    player.SetOutput(music);
    player.SetClip(Ramp(44100));
    player.Play();
    rig.Pull(441);
    music->SetFloat("Volume", -80.0f);
    rig.Pull(441); // the change ramps in over one block
    const auto muted = rig.Pull(4410);
    EXPECT_EQ(SoundingFrames(muted), 0);
    EXPECT_TRUE(player.IsPlaying());
    // 441 + 441 + 4410 = 5292 frames have been mixed, which is 0.12 s. Playback time therefore
    // advances through the muted blocks as well.
    EXPECT_NEAR(player.Time(), (441.0 * 2 + 4410) / 44100, 1e-6);

    music->SetFloat("Volume", 20.0f * std::log10(0.5f));
    // This block takes up the change of level, so the one after it starts at the full new gain.
    rig.Pull(441);
    const auto back = rig.Pull(441);
    // The ramp clip tells where the track is: it went on while muted.
    const float expected = 0.5f * static_cast<float>(441 * 2 + 4410 + 441) / 44100.0f;
    EXPECT_NEAR(Left(back, 0), expected, 1e-4f);
}

// What "the music plays" means to a check: its group put out sound in the last second. A track
// muted by the setting, one that ended, or a clip with no samples was not heard; a group
// above one that was heard was heard too.
TEST(MixerLevels, AGroupIsAudibleWhileItsSoundGoesOnAndForOneSecondAfter) {
    Rig rig;
    AudioMixerGroup* music = rig.mixer.CreateGroup("Music");
    AudioMixerGroup* sound = rig.mixer.CreateGroup("Sound");
    EXPECT_FALSE(rig.mixer.AudibleWithin(*music, 1.0)) << "nothing mixed yet";
    AudioSource player(rig.mixer);
    player.SetOutput(music);
    // Half a second is 22050 frames. The first pull takes 441 of them, which leaves 21609 for the
    // next pull of 22050, so the clip ends shortly before that block does.
    player.SetClip(Constant(0.5f, Mixer::SampleRate / 2));
    player.Play();
    rig.Pull(441);
    EXPECT_TRUE(rig.mixer.AudibleWithin(*music, 1.0));
    EXPECT_TRUE(rig.mixer.AudibleWithin(rig.mixer.Master(), 1.0));
    EXPECT_FALSE(rig.mixer.AudibleWithin(*sound, 1.0));
    rig.Pull(Mixer::SampleRate / 2); // the clip ends in this block
    EXPECT_TRUE(rig.mixer.AudibleWithin(*music, 1.0));
    rig.Pull(Mixer::SampleRate / 2);
    EXPECT_TRUE(rig.mixer.AudibleWithin(*music, 1.0)) << "heard half a second ago";
    // The extra 441 frames take the silence past one second even if it is counted from the end of
    // the block in which the clip ended: 22050 + 22050 + 441 = 44541 frames.
    rig.Pull(Mixer::SampleRate / 2 + 441);
    EXPECT_FALSE(rig.mixer.AudibleWithin(*music, 1.0)) << "silent for more than a second";

    // The clip lasts only half a second, so without looping it would end during the long pull and
    // the IsPlaying check below would fail.
    player.SetLoop(true);
    player.Play();
    music->SetFloat("Volume", -80.0f);
    rig.Pull(441); // the change ramps in over one block
    rig.Pull(Mixer::SampleRate + 441);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(rig.mixer.AudibleWithin(*music, 1.0)) << "a muted track plays but is not heard";

    player.SetClip(AudioClip::LengthOnly("unread", Mixer::SampleRate, 1, Mixer::SampleRate * 4));
    player.Play();
    rig.Pull(441);
    // Muting is lifted here, so the silence that follows can only come from the clip having no
    // samples. Its four seconds of length outlast the pulls, which keeps the player running.
    music->SetFloat("Volume", 0.0f);
    rig.Pull(Mixer::SampleRate + 441);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(rig.mixer.AudibleWithin(*music, 1.0)) << "a clip read for its length only is silent";
}

// One player may have several one-shots sounding at once. Both voices add up to 0.5 for the first
// 300 frames, then the longer one goes on alone at 0.25 until frame 600.
TEST(MixerPlayers, OneShotsOverlapAndSum) {
    Rig rig;
    AudioSource sound(rig.mixer, "sound");
    sound.PlayOneShot(Constant(0.25f, 300, Mixer::SampleRate, "short"));
    sound.PlayOneShot(Constant(0.25f, 600, Mixer::SampleRate, "long"));
    const auto out = rig.Pull(1000);
    EXPECT_NEAR(Left(out, 0), 0.5f, 1e-6f);
    EXPECT_NEAR(Left(out, 299), 0.5f, 1e-6f);
    EXPECT_NEAR(Left(out, 300), 0.25f, 1e-6f);
    EXPECT_NEAR(Left(out, 599), 0.25f, 1e-6f);
    EXPECT_EQ(SoundingFrames(out), 600);
    EXPECT_FALSE(sound.IsPlaying());
    // Starts are logged in the order of the calls, ends in the order in which the clips run out.
    // The two different lengths make that second order definite.
    const std::deque<Mixer::PlaybackEvent> expected = {
        {Kind::OneShot, "sound", "short"}, {Kind::OneShot, "sound", "long"},
        {Kind::End, "sound", "short"}, {Kind::End, "sound", "long"}};
    EXPECT_EQ(rig.mixer.History(), expected);
}

TEST(MixerPlayers, OneShotOverlapsTheOwnClipAndFollowsThePlayerVolume) {
    Rig rig;
    AudioSource player(rig.mixer);
    player.SetClip(Constant(0.2f, 4000));
    player.SetVolume(0.5f);
    player.Play();
    player.PlayOneShot(Constant(0.4f, 4000), 0.5f);
    // The player's volume applies to both sounds, and the one-shot's own scale multiplies on top:
    // 0.5 * 0.2 + 0.5 * 0.5 * 0.4 = 0.1 + 0.1 = 0.2.
    EXPECT_NEAR(Left(rig.Pull(16), 8), 0.5f * 0.2f + 0.5f * 0.5f * 0.4f, 1e-6f);
}

TEST(MixerPlayers, VolumeScalesAndIsClamped) {
    struct Case {
        float volume;
        float gain;
    };
    // Volume is limited to the range 0 to 1: 3.0 acts as 1.0, and -1.0 acts as silence instead of
    // inverting the wave.
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{3.0f, 1.0f}, Case{-1.0f, 0.0f}}) {
        SCOPED_TRACE(c.volume);
        Rig rig;
        AudioSource player(rig.mixer);
        player.SetVolume(c.volume);
        player.SetClip(Constant(0.6f, 4000));
        player.Play();
        EXPECT_NEAR(Left(rig.Pull(16), 8), 0.6f * c.gain, 1e-6f);
    }
}

TEST(MixerPlayers, ClipEndsAfterItsLengthAndIsReported) {
    Rig rig;
    AudioSource player(rig.mixer, "music1");
    player.SetClip(Constant(0.5f, 1000, Mixer::SampleRate, "menu"));
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    // Pulling twice the clip's length shows that the sound ends on its exact frame and not at the
    // end of the block.
    EXPECT_EQ(SoundingFrames(rig.Pull(2000)), 1000);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(rig.mixer.History().back(), (Mixer::PlaybackEvent{Kind::End, "music1", "menu"}));
}

TEST(MixerPlayers, LoopPlaysOnUntilStopped) {
    Rig rig;
    AudioSource loop(rig.mixer, "soundLoop");
    loop.SetClip(Ramp(100));
    loop.SetLoop(true);
    loop.Play();
    const auto out = rig.Pull(1000);
    EXPECT_TRUE(loop.IsPlaying());
    // Frame 250 is a quarter of the way into the third pass.
    EXPECT_NEAR(Left(out, 250), 0.5f, 1e-6f);
    // Frame 999 is the last sample of the tenth pass, 99 / 100. A loop that gained or lost a frame
    // at each wrap would have drifted away from this value.
    EXPECT_NEAR(Left(out, 999), 0.99f, 1e-6f);
    EXPECT_NEAR(loop.Time(), (1000 % 100) / 44100.0, 1e-9);

    loop.Stop();
    EXPECT_FALSE(loop.IsPlaying()) << "stopped at once for the game, faded out by the mixer";
    const auto fading = rig.Pull(Mixer::StopFadeFrames + 10);
    // An upper bound is used because the ramp restarts at 0 and a fade may reach zero early, so
    // the last sounding frame can lie before the end of the fade.
    EXPECT_LE(SoundingFrames(fading), Mixer::StopFadeFrames);
    EXPECT_EQ(SoundingFrames(rig.Pull(1000)), 0);
    EXPECT_EQ(rig.mixer.LiveVoices(), 0);
    // Neither the wraps of the loop nor the end of the fade adds an entry. A stopped voice is
    // recorded as Stop alone, without an End after it.
    const std::deque<Mixer::PlaybackEvent> expected = {{Kind::Play, "soundLoop", "ramp"},
                                                       {Kind::Stop, "soundLoop", "ramp"}};
    EXPECT_EQ(rig.mixer.History(), expected);
}

TEST(MixerPlayers, TurningLoopOffLetsThePassEnd) {
    Rig rig;
    AudioSource loop(rig.mixer);
    loop.SetClip(Constant(0.5f, 100));
    loop.SetLoop(true);
    loop.Play();
    // 250 frames are two whole passes of 100 and half of a third. With looping switched off, the
    // 50 frames left in that pass still sound.
    rig.Pull(250);
    loop.SetLoop(false);
    EXPECT_EQ(SoundingFrames(rig.Pull(500)), 50);
    EXPECT_FALSE(loop.IsPlaying());
}

TEST(MixerPlayers, StopEndsOneShotsTooAndPlayRestarts) {
    Rig rig;
    AudioSource player(rig.mixer);
    player.SetClip(Ramp(44100));
    player.Play();
    player.PlayOneShot(Constant(0.3f, 44100));
    rig.Pull(1000);
    player.Play(); // from the start again, the one-shot plays on
    const auto out = rig.Pull(Mixer::StopFadeFrames + 1);
    // This index is the first frame after the old voice's fade. What remains is the one-shot at
    // 0.3 and the restarted ramp, which has reached StopFadeFrames / 44100 by then.
    EXPECT_NEAR(Left(out, Mixer::StopFadeFrames), 0.3f + Mixer::StopFadeFrames / 44100.0f, 1e-5f);
    player.Stop();
    rig.Pull(Mixer::StopFadeFrames + 1);
    EXPECT_EQ(SoundingFrames(rig.Pull(100)), 0);
    EXPECT_EQ(rig.mixer.LiveVoices(), 0);
}

TEST(MixerPlayers, TimeSetBeforePlayIsWherePlayStarts) {
    Rig rig;
    AudioSource player(rig.mixer);
    player.SetClip(Ramp(44100));
    // The ramp lasts one second, so a time in seconds equals the sample value found there: 0.5 s
    // is sample 22050 of 44100.
    player.SetTime(0.5);
    player.Play();
    EXPECT_NEAR(Left(rig.Pull(8), 0), 0.5f, 1e-5f);
    // Seeking while playing takes effect on the first frame of the next block, with no blend from
    // the old position.
    player.SetTime(0.25);
    EXPECT_NEAR(Left(rig.Pull(8), 0), 0.25f, 1e-5f);
}

TEST(MixerPlayers, RoutingFollowsTheOutputGroupWhilePlaying) {
    Rig rig;
    AudioMixerGroup* music = rig.mixer.CreateGroup("Music");
    AudioMixerGroup* sound = rig.mixer.CreateGroup("Sound");
    music->SetFloat("Volume", -80.0f);
    AudioSource player(rig.mixer);
    player.SetOutput(sound);
    player.SetClip(Constant(0.5f, 44100));
    player.Play();
    EXPECT_NEAR(Left(rig.Pull(16), 8), 0.5f, 1e-6f);
    player.SetOutput(music);
    // The move to the muted group may take one block to settle, so this output is ignored and the
    // next block is the one checked.
    rig.Pull(16);
    EXPECT_EQ(SoundingFrames(rig.Pull(16)), 0);
}

TEST(MixerPlayers, TakingTheClipAwayStopsIt) {
    Rig rig;
    AudioSource player(rig.mixer);
    player.SetClip(Constant(0.5f, 44100));
    player.Play();
    rig.Pull(16);
    player.SetClip(nullptr);
    EXPECT_FALSE(player.IsPlaying());
    rig.Pull(Mixer::StopFadeFrames + 1);
    EXPECT_EQ(SoundingFrames(rig.Pull(16)), 0);
    // Without a clip, Play must do nothing; in particular it must not bring back the voice that
    // was just stopped.
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
}

TEST(MixerFormats, ResampledClipKeepsItsDuration) {
    struct Case {
        int rate;
        int frames;
        int outputFrames;
    };
    // The expected length is frames * 44100 / rate, rounded up: 250 frames at 11025 Hz give 1000,
    // and 4800 at 48000 Hz give 4410.
    const Case cases[] = {
        {44100, 1000, 1000},
        {22050, 1000, 2000},
        {11025, 250, 1000},
        {48000, 4800, 4410},
        {32000, 1000, 1379}, // 1378.125 frames: the partial one still sounds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        Rig rig;
        AudioSource player(rig.mixer);
        player.SetClip(Constant(0.5f, c.frames, c.rate));
        player.Play();
        EXPECT_EQ(SoundingFrames(rig.Pull(8000)), c.outputFrames);
    }
}

TEST(MixerFormats, UpsamplingInterpolatesBetweenSamples) {
    Rig rig;
    AudioSource player(rig.mixer);
    player.SetClip(Ramp(100, 22050));
    player.Play();
    const auto out = rig.Pull(8);
    // At half the output rate, each output frame advances half a source sample. Frame 2 lands on
    // sample 1 (0.01), and frame 3 lies midway between samples 1 and 2 (0.015).
    EXPECT_NEAR(Left(out, 2), 0.01f, 1e-6f);
    EXPECT_NEAR(Left(out, 3), 0.015f, 1e-6f);
}

TEST(MixerFormats, MonoGoesToBothSidesAndStereoStaysApart) {
    Rig rig;
    AudioSource mono(rig.mixer);
    mono.SetClip(Constant(0.25f, 100));
    mono.Play();
    AudioSource stereo(rig.mixer);
    std::vector<float> pcm;
    for (int i = 0; i < 100; ++i) {
        pcm.push_back(0.5f);
        pcm.push_back(-0.5f);
    }
    stereo.SetClip(std::make_shared<const AudioClip>("wide", 44100, 2, std::move(pcm)));
    stereo.Play();
    const auto out = rig.Pull(50);
    // The mono clip adds 0.25 to both sides: 0.25 + 0.5 = 0.75 on the left and 0.25 - 0.5 = -0.25
    // on the right.
    EXPECT_NEAR(Left(out, 10), 0.75f, 1e-6f);
    EXPECT_NEAR(Right(out, 10), -0.25f, 1e-6f);
}

TEST(MixerFormats, LoudSumIsClipped) {
    Rig rig;
    AudioSource player(rig.mixer);
    for (int i = 0; i < 4; ++i) {
        player.PlayOneShot(Constant(0.5f, 100));
    }
    // Four voices of 0.5 add up to 2.0. Exact equality is intended here, since the output is
    // limited to 1.0 and not scaled down to fit.
    EXPECT_EQ(Left(rig.Pull(10), 5), 1.0f);
}

TEST(MixerVoices, BeyondTheVoiceLimitANewSoundIsRefusedUntilOthersEnd) {
    Engine::Log::SetMuted(true);
    int warnings = 0;
    Engine::Log::SetSink([&](Engine::Log::Level level, std::string_view) { warnings += level == Engine::Log::Level::Warning; });
    Rig rig;
    AudioSource player(rig.mixer);
    // The tiny amplitude keeps the sum of all voices below the clipping limit, so the level
    // checked below tells how many of them were really mixed.
    for (int i = 0; i < Mixer::MaxVoices + 5; ++i) {
        player.PlayOneShot(Constant(0.001f, 100));
    }
    EXPECT_EQ(rig.mixer.LiveVoices(), Mixer::MaxVoices);
    EXPECT_EQ(warnings, 1) << "one warning, not one per refused sound";
    EXPECT_NEAR(Left(rig.Pull(200), 0), 0.001f * Mixer::MaxVoices, 1e-5f);
    EXPECT_EQ(rig.mixer.LiveVoices(), 0);
    // The earlier voices have ended and their slots are free again, so a new sound must be
    // accepted and heard.
    player.PlayOneShot(Constant(0.5f, 100));
    EXPECT_NEAR(Left(rig.Pull(10), 0), 0.5f, 1e-6f);
    // The sink holds a reference to the local warning counter, so it has to be removed before this
    // function returns.
    Engine::Log::SetSink({});
    Engine::Log::SetMuted(false);
}

// The local pointer ends up as the sole owner only when the mixer has dropped its references.
// Destroying the player must not free samples that fading voices still read.
TEST(MixerVoices, ClipsAreReleasedOnlyAfterTheMixerIsDoneWithThem) {
    Rig rig;
    auto clip = Constant(0.5f, 44100);
    {
        AudioSource player(rig.mixer);
        player.SetClip(clip);
        player.Play();
        player.PlayOneShot(clip);
        rig.Pull(100);
    } // the player goes while its voices still sound
    EXPECT_GT(clip.use_count(), 1) << "the mixer still reads it";
    rig.Pull(Mixer::StopFadeFrames + 1);
    EXPECT_EQ(rig.mixer.LiveVoices(), 0);
    EXPECT_EQ(clip.use_count(), 1);
}

TEST(MixerVoices, AudioThreadAndMainThreadMeetSafely) {
    Engine::Log::SetMuted(true); // the main thread outruns the mixer and hits the voice limit
    Mixer mixer;
    auto clip = Constant(0.01f, 300);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> block(512 * 2);
        while (!done.load()) {
            mixer.Render(block.data(), 512);
        }
    });
    {
        // The player lives in its own scope so that its destructor runs while the audio thread is
        // still rendering. That stops its remaining voices before the wait below begins.
        AudioSource player(mixer);
        player.SetClip(clip);
        for (int i = 0; i < 2000; ++i) {
            if (i % 3 == 0) {
                player.Play();
            }
            player.PlayOneShot(clip);
            player.SetVolume(static_cast<float>(i % 10) / 10.0f);
            if (i % 50 == 0) {
                player.Stop();
            }
            mixer.Update();
        }
    }
    // Every voice must come back reported ended, however the two threads interleaved; the
    // audio thread gets up to a minute of real time, however loaded the machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Voices finish only through rendering and are counted out by Update, so the audio thread must
    // keep running until this loop is done.
    while (mixer.LiveVoices() > 0 && std::chrono::steady_clock::now() < deadline) {
        mixer.Update();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    done = true;
    // Joining comes before the checks, because destroying a joinable std::thread terminates the
    // program. The Update after it takes in whatever the last block reported.
    audio.join();
    mixer.Update();
    Engine::Log::SetMuted(false);
    EXPECT_EQ(mixer.LiveVoices(), 0);
    EXPECT_EQ(clip.use_count(), 1);
}

// One step of 1/60 s is 735 frames, and 60 steps must add up to 44100 without losing a frame to
// rounding. Zero and negative times mix nothing.
TEST(NullDevice, AdvancingByFrameTimesMixesExactlyThatMuchSound) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    for (int i = 0; i < 60; ++i) {
        device.Advance(1.0 / 60.0);
    }
    EXPECT_EQ(device.FramesMixed(), 44100);
    device.Advance(-1.0);
    device.Advance(0.0);
    EXPECT_EQ(device.FramesMixed(), 44100);
}

TEST(NullDevice, HeadlessFramesEndSoundsOnTime) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    AudioSource player(mixer);
    player.SetClip(Constant(0.5f, 22050)); // half a second
    player.Play();
    int frames = 0;
    // The limit of 100 frames keeps a sound that never ends from hanging the test. The expected
    // count is 22050 / 735 = 30.
    while (player.IsPlaying() && frames < 100) {
        device.Advance(1.0 / 60.0);
        mixer.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    EXPECT_NEAR(device.Peak(), 0.5f, 1e-6f);
}

} // namespace
