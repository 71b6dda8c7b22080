/*
 * Drives the game's sound component through simulated frames of a tenth of a second, with clips
 * that load as fast, as slowly or as badly as a test asks. A test sets delays or failures on the
 * rig, builds the component, and then advances time, because loading starts only in the first
 * frame after building. Results are read back from the rig's list of played one-shots, its load
 * and reference counts, and the volume of the background player. The background tests share a
 * fixture that has already run that first frame.
 */
#include "AudioRig.h"

#include "vellmar/audio/GameAudio.h"

#include <gtest/gtest.h>

namespace {

using namespace AudioTest;
using Vellmar::GameAudio;
using Vellmar::GameManager;

// Everything is wired before a frame runs, so the lists are complete when the component starts
// loading. The caller gets a reference into the scene object, valid only until that object is
// destroyed.
GameAudio& MakeGameAudio(AudioRig& rig) {
    Engine::GameObject& object = Engine::GameObject::Create("GameAudio");
    Engine::AudioPlayer& background =
        AudioRig::Player(object, "backgroundSound", rig.GetMixer().CreateGroup("Sound"), true);
    auto& audio = object.AddComponent<GameAudio>();
    audio.backgroundSound = &background;
    // A straight line from 0 to 1 makes the volume equal to the elapsed share of a fade, which is
    // what the frame-by-frame checks rely on.
    audio.curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // A position in this list is the difficulty that picks it: difficulty 3 plays "pond3".
    for (int d = 0; d < 5; ++d) {
        audio.m_backgroundSounds.push_back(PondKey(d));
    }
    audio.m_undoSound = SoundKey("undo");
    audio.m_victorySound = SoundKey("victory");
    audio.m_loseSound = SoundKey("defeat");
    // Valid numbers are 0 to 6, so 7 and -1 are the nearest ones outside.
    for (int i = 0; i < 7; ++i) {
        audio.m_oneshotSounds.push_back(OneShotKey(i));
    }
    return audio;
}

void PlayEverything(GameAudio& audio) {
    audio.PlayOneShotSound(0);
    audio.PlayUndoSound();
    audio.PlayVictorySound();
    audio.PlayLoseSound();
}

TEST(GameAudioSounds, SilentUntilLoadedThenEveryOneShotByNumber) {
    AudioRig rig;
    rig.Manager();
    // One slow clip out of seven holds back the whole list: isAudioReady stays false until the
    // last is in.
    rig.Delay(OneShotKey(3), 1.0);
    GameAudio& audio = MakeGameAudio(rig);
    EXPECT_EQ(GameAudio::current.Get(), &audio);
    rig.runtime.RunFrames(3); // undo, victory and defeat are in; the one-shots are not
    EXPECT_EQ(audio.undoSoundHandle.Status(), Engine::AssetStatus::Succeeded);
    EXPECT_FALSE(audio.isAudioReady);
    audio.PlayOneShotSound(0);
    EXPECT_TRUE(rig.OneShots().empty()) << "no one-shot before the list is in";
    audio.PlayUndoSound();
    EXPECT_EQ(rig.OneShots(), std::vector<std::string>{"undo"}) << "the undo sound needs only its own clip";

    rig.runtime.RunFor(1.1);
    ASSERT_TRUE(audio.isAudioReady);
    for (const int clip : {0, 1, 2, 3, 5, 6}) {
        audio.PlayOneShotSound(clip);
    }
    // Both calls must be ignored, so neither adds an entry to the expected list.
    audio.PlayOneShotSound(7);
    audio.PlayOneShotSound(-1);
    const std::vector<std::string> expected = {"undo",     "oneshot0", "oneshot1", "oneshot2",
                                               "oneshot3", "oneshot5", "oneshot6"};
    EXPECT_EQ(rig.OneShots(), expected);
}

TEST(GameAudioSounds, NothingPlaysWithoutAnAudioManager) {
    AudioRig rig;
    GameAudio& audio = MakeGameAudio(rig);
    rig.runtime.RunFor(1.0);
    // Readiness is asserted first, so the silence below can't be put down to clips still loading.
    ASSERT_TRUE(audio.isAudioReady);
    PlayEverything(audio);
    audio.HandleBackgroundSound(); // the background has its own player and plays regardless
    rig.runtime.RunFor(0.3);
    EXPECT_TRUE(rig.OneShots().empty());
}

TEST(GameAudioSounds, LoadsOneAfterTheOtherInItsOrder) {
    AudioRig rig;
    rig.Manager();
    MakeGameAudio(rig);
    rig.runtime.RunFrame(); // starts: the undo sound is asked for
    EXPECT_EQ(rig.LoadCount(SoundKey("undo")), 1);
    EXPECT_EQ(rig.LoadCount(SoundKey("victory")), 0);
    // Loads are chained, one request following the previous result, so each frame moves the order
    // on by a step.
    rig.runtime.RunFrame();
    EXPECT_EQ(rig.LoadCount(SoundKey("victory")), 1);
    EXPECT_EQ(rig.LoadCount(SoundKey("defeat")), 0);
    rig.runtime.RunFrames(2);
    EXPECT_EQ(rig.LoadCount(OneShotKey(6)), 1);
    EXPECT_EQ(rig.LoadCount(PondKey(0)), 0) << "the background is loaded by its fade";
}

// The rig is built anew for each test, and the component pointer is set only in SetUp.
struct Background : ::testing::Test {
    AudioRig rig;
    GameAudio* audio = nullptr;

    void SetUp() override {
        rig.Manager();
        audio = &MakeGameAudio(rig);
        // Gets the component's start over with, so the frames a test counts begin at its own
        // request.
        rig.runtime.RunFrame();
    }
    Engine::AudioPlayer& Player() { return *audio->backgroundSound; }
    // Volume after each of n frames.
    std::vector<float> Volumes(int n) {
        // Entry i holds the volume after frame i + 1.
        std::vector<float> volumes;
        for (int i = 0; i < n; ++i) {
            rig.runtime.RunFrame();
            volumes.push_back(Player().Volume());
        }
        return volumes;
    }
};

TEST_F(Background, FadesInOverOneAndAHalfSecondsAndOutOverPointNine) {
    // The difficulty is read when the background is requested, so it has to be set first.
    GameManager::difficulty = 3;
    audio->HandleBackgroundSound();
    // 1.5 s at 0.1 s a frame is 15 frames; the third one, for example, gives 3/15 = 0.2.
    const std::vector<float> in = Volumes(15);
    for (int i = 0; i < 14; ++i) {
        EXPECT_NEAR(in[static_cast<std::size_t>(i)], static_cast<float>(i + 1) / 15.0f, 1e-4f) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(in[14], 1.0f);
    ASSERT_TRUE(Player().IsPlaying());
    EXPECT_EQ(Player().Clip()->Name(), "pond3");

    // The same call works as a switch: with the player sounding it fades out, here from 1 to 8/9
    // in the first frame.
    audio->HandleBackgroundSound();
    const std::vector<float> out = Volumes(9);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(out[static_cast<std::size_t>(i)], 1.0f - static_cast<float>(i + 1) / 9.0f, 1e-4f) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(out[8], 0.0f);
    EXPECT_EQ(Player().Clip(), nullptr);
    EXPECT_FALSE(audio->backgroundSoundHandle.IsValid());
    EXPECT_EQ(rig.LoadCount(PondKey(3)), 1) << "fading out loads nothing";
}

TEST_F(Background, SlowClipStartsAtFullVolume) {
    rig.Delay(PondKey(0), 2.0);
    audio->HandleBackgroundSound();
    int frames = 0;
    // The limit of 40 turns a clip that never starts into a failed check instead of an endless
    // loop.
    while (!Player().IsPlaying() && frames < 40) {
        rig.runtime.RunFrame();
        ++frames;
    }
    // 2.0 s of loading is 20 frames. The fade's clock ran meanwhile and was over after 15, hence
    // the full volume.
    EXPECT_EQ(frames, 20);
    EXPECT_FLOAT_EQ(Player().Volume(), 1.0f);
}

// The second request finds the player silent, so it fades in too, on its own clock: it
// joins the load under way and gives the first request's handle back.
TEST_F(Background, SecondRequestWhileLoadingIsAnotherFadeIn) {
    rig.Delay(PondKey(0), 0.5);
    audio->HandleBackgroundSound();
    rig.runtime.RunFor(0.2);
    audio->HandleBackgroundSound();
    // The clip arrives at 0.5 s. At 1.5 s the first fade would stand at 1, the second, begun at
    // 0.2 s, at 1.3/1.5.
    rig.runtime.RunFor(1.3);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_NEAR(Player().Volume(), 1.3f / 1.5f, 1e-4f) << "the first fade would be over by now";
    EXPECT_EQ(rig.registry.ReferenceCount(PondKey(0)), 1);
    rig.runtime.RunFor(0.3);
    EXPECT_FLOAT_EQ(Player().Volume(), 1.0f);
}

TEST_F(Background, FailedClipIsReportedAndNothingFades) {
    LogCapture log;
    rig.Fail(PondKey(0));
    audio->HandleBackgroundSound();
    // Longer than a whole fade-in, so a late start would show.
    rig.runtime.RunFor(2.0);
    EXPECT_EQ(log.Count("Failed to load background sound"), 1);
    EXPECT_FALSE(Player().IsPlaying());
}

TEST_F(Background, NoEntryForTheDifficultyDoesNothing) {
    // Leaves indices 0 and 1: difficulty 1 meets an empty reference, difficulty 2 lies just past
    // the end.
    audio->m_backgroundSounds.resize(2);
    audio->m_backgroundSounds[1] = Engine::AssetReference();
    for (const int d : {1, 2}) {
        GameManager::difficulty = d;
        audio->HandleBackgroundSound();
    }
    rig.runtime.RunFor(1.0);
    EXPECT_FALSE(Player().IsPlaying());
    audio->m_backgroundSounds.clear();
    audio->HandleBackgroundSound();
    // Checked without running a frame: the call must not even start a routine.
    EXPECT_EQ(rig.runtime.Routines().RunningCount(), 0u);
}

TEST(GameAudioLifetime, DestroyingReleasesEveryHandleAndClip) {
    AudioRig rig;
    Vellmar::AudioManager& manager = rig.Manager();
    GameAudio& audio = MakeGameAudio(rig);
    rig.runtime.RunFor(1.0);
    audio.HandleBackgroundSound();
    rig.runtime.RunFor(2.0);
    ASSERT_TRUE(audio.backgroundSound->IsPlaying());
    // Gives the manager's player a clip, so the null check below shows that destroying the
    // component clears it.
    manager.sound->SetClip(rig.clips.back());
    EXPECT_EQ(rig.References(), 11) << "undo, victory, defeat, seven one-shots, the background";
    Engine::Destroy(audio.GameObject());
    rig.runtime.RunFrames(2);
    EXPECT_EQ(rig.References(), 0);
    EXPECT_EQ(manager.sound->Clip(), nullptr);
    EXPECT_EQ(GameAudio::current.Get(), nullptr);
    // Looping by reference adds no owner, so the count of 2 includes the one in rig.clips itself.
    for (const auto& clip : rig.clips) {
        EXPECT_EQ(clip.use_count(), 2) << clip->Name() << " is still held";
    }
}

} // namespace
