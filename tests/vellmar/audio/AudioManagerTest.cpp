/*
 * Runs an AudioManager inside a rig that steps time frame by frame and records what the players
 * do, then checks volumes, events, load counts and references. Music uses two players that take
 * turns: a request makes one current and fades it in while the previous one fades out and gives up
 * its clip and handle. The stored volume settings act separately, on the mixer groups. Settings
 * and difficulty live in GameManager's static members, so a test that depends on a certain value
 * sets it before the call that reads it.
 */
#include "AudioRig.h"

#include "engine/audio/AudioMixerGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace AudioTest;
using Vellmar::AudioManager;
using Vellmar::GameManager;

// A missing parameter fails the test here instead of passing for 0 dB, which is full level. EXPECT
// is used because ASSERT needs a function that returns void.
float Decibels(const Engine::AudioMixerGroup* group) {
    float value = 0.0f;
    EXPECT_TRUE(group->GetFloat("Volume", value));
    return value;
}

// Goes through GameManager's hook rather than the manager's own methods, so it also proves that
// creating a manager installs the hook. Each case gets a fresh rig and thus starts from untouched
// groups.
TEST(AudioManagerMixer, StoredSettingsBecomeMixerLevelsThroughTheLoadHook) {
    struct Case {
        float setting;
        float musicDecibels;
        float soundDecibels;
    };
    const float half = 20.0f * std::log10(0.5f);
    // A setting is the slider's share of the full level: music is at half when full.
    const float tenth = 20.0f * std::log10(0.1f);
    // For a setting of 0.5 the sound level is 20 * log10(0.5), about -6.02 dB, and music, halved
    // once more, lands at about -12.04 dB. Zero has no logarithm and maps to the floor of -80 dB.
    // Settings outside 0 to 1 behave like the nearest end: -1 as 0 and 1.5 as 1.
    const Case cases[] = {{1.0f, half, 0.0f},           {0.0f, -80.0f, -80.0f},     {0.5f, 2.0f * half, half},
                          {0.1f, half + tenth, tenth},  {-1.0f, -80.0f, -80.0f},    {1.5f, half, 0.0f},
                          {0.7f, half + 20.0f * std::log10(0.7f), 20.0f * std::log10(0.7f)}};
    for (const Case& c : cases) {
        AudioRig rig;
        AudioManager& manager = rig.Manager();
        GameManager::saveslots.musicVolume = c.setting;
        GameManager::saveslots.soundVolume = c.setting;
        ASSERT_TRUE(GameManager::applyStoredVolumes);
        GameManager::applyStoredVolumes();
        EXPECT_NEAR(Decibels(manager.musicMixer), c.musicDecibels, 1e-4f) << "setting " << c.setting;
        EXPECT_NEAR(Decibels(manager.soundMixer), c.soundDecibels, 1e-4f) << "setting " << c.setting;
    }
    // A fixed number beside the computed table, so that a mistake shared by the formula here and
    // in the manager would still show.
    EXPECT_NEAR(AudioManager::MusicDecibels(1.0f), -6.0206f, 1e-4f);
}

// Two volumes are at work: the player's own carries the fade, the mixer group's carries the
// setting. Muting touches the group alone, so the track starts and fades in unheard, and raising
// the setting needs no new load or fade.
TEST(AudioManagerMixer, MusicOffKeepsTheTrackRunningSoItReturnsAtOnce) {
    AudioRig rig;
    AudioManager& manager = rig.Manager();
    rig.runtime.RunFrame();
    GameManager::saveslots.musicVolume = 0.0f;
    manager.HandleMusicVolume();
    manager.PlayMusicMenu();
    rig.runtime.RunFor(0.5);
    EXPECT_TRUE(manager.music1->IsPlaying());
    EXPECT_FLOAT_EQ(Decibels(manager.musicMixer), -80.0f);
    // With the 0.5 s above this makes 1.5 s, past the end of the one-second fade.
    rig.runtime.RunFor(1.0);
    EXPECT_FLOAT_EQ(manager.music1->Volume(), 1.0f) << "the fade ran on while muted";
    GameManager::saveslots.musicVolume = 1.0f;
    manager.HandleMusicVolume();
    EXPECT_NEAR(Decibels(manager.musicMixer), -6.0206f, 1e-4f);
    EXPECT_TRUE(manager.music1->IsPlaying());
}

TEST(AudioManagerMixer, NewestManagerIsCurrentAndTheHookFollowsIt) {
    AudioRig rig;
    AudioManager& first = rig.Manager();
    // A group of its own lets the test tell which of the two managers the hook wrote to.
    first.soundMixer = rig.GetMixer().CreateGroup("FirstSound");
    AudioManager& second = rig.Manager();
    EXPECT_EQ(AudioManager::current.Get(), &second);
    GameManager::saveslots.soundVolume = 0.0f;
    GameManager::applyStoredVolumes();
    EXPECT_FLOAT_EQ(Decibels(second.soundMixer), -80.0f);
    // Still at 0 dB: the hook reached the newer manager and left this group alone.
    EXPECT_FLOAT_EQ(Decibels(first.soundMixer), 0.0f);
    Engine::Destroy(second.GameObject());
    // The frame lets the destruction take effect before the pointer is read.
    rig.runtime.RunFrame();
    EXPECT_EQ(AudioManager::current.Get(), nullptr) << "the older manager does not come back";
    GameManager::applyStoredVolumes(); // must not reach the destroyed manager
}

// The null clip in the middle must leave neither an event nor a voice. Three voices alive at once
// show that a new sound does not cut off the one before it.
TEST(AudioManagerSounds, OneShotsOverlapAndAMissingClipIsIgnored) {
    AudioRig rig;
    AudioManager& manager = rig.Manager();
    manager.PlayButtonSound();
    manager.PlayBackSound();
    manager.PlaySound(nullptr);
    manager.PlayButtonSound();
    rig.runtime.RunFrame();
    const std::vector<Event> expected = {
        {Kind::OneShot, "sound", "button"}, {Kind::OneShot, "sound", "back"}, {Kind::OneShot, "sound", "button"}};
    EXPECT_EQ(rig.HistoryOf("sound"), expected);
    EXPECT_EQ(rig.GetMixer().LiveVoices(), 3);
}

// The fade begins when it is asked for, loading included: with a 0.1 s step the clip arrives
// one frame later and is heard at 0.1, then rises a tenth per frame.
TEST(AudioManagerMusic, FirstTrackFadesInOverOneSecondOnMusic1) {
    AudioRig rig;
    AudioManager& manager = rig.Manager();
    rig.runtime.RunFrame();
    manager.PlayMusicMenu();
    EXPECT_EQ(manager.musicState, AudioManager::MusicState::Menu);
    EXPECT_EQ(manager.currentMusic.Get(), manager.music1.Get());
    EXPECT_FALSE(manager.music1->IsPlaying()) << "nothing plays before the clip is in";
    std::vector<float> volumes;
    for (int frame = 0; frame < 11; ++frame) {
        rig.runtime.RunFrame();
        volumes.push_back(manager.music1->Volume());
    }
    // Index 0 is the first frame after the request and expects 0.1, index 8 expects 0.9. The tenth
    // value is checked on its own below, because the fade has to end at full volume and not a
    // rounding error short of it.
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(volumes[static_cast<std::size_t>(i)], 0.1f * static_cast<float>(i + 1), 1e-4f) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(volumes[9], 1.0f);
    const std::vector<Event> expected = {{Kind::Play, "music1", "menu"}};
    EXPECT_EQ(rig.HistoryOf("music1"), expected);
    EXPECT_TRUE(rig.HistoryOf("music2").empty());
}

// The repeat comes once in the middle of a fade and must neither restart it nor load the clip
// again. The second half does the same for a difficulty track, asked for in two ways.
TEST(AudioManagerMusic, AskingAgainForWhatPlaysChangesNothing) {
    AudioRig rig;
    AudioManager& manager = rig.Manager();
    rig.runtime.RunFrame();
    manager.PlayMusicMenu();
    rig.runtime.RunFor(0.3);
    manager.PlayMusicMenu();
    rig.runtime.RunFor(2.0);
    EXPECT_EQ(rig.LoadCount(menuKey), 1);
    EXPECT_EQ(rig.History().size(), 1u) << "one track started, nothing stopped";
    EXPECT_EQ(manager.currentMusic.Get(), manager.music1.Get());

    // Both sources are set to agree: the difficulty is 2, and 2 * 12 + 5 = 29 also gives 2 when
    // divided by 12. The calls with true and with false then have to mean the same track, loaded
    // once.
    GameManager::difficulty = 2;
    GameManager::saveslots.slots[0].lastLevelPlayed = 2 * 12 + 5;
    manager.PlayMusicMossbell(true);
    rig.runtime.RunFor(0.5);
    manager.PlayMusicMossbell(false);
    rig.runtime.RunFor(2.0);
    EXPECT_EQ(rig.LoadCount(DifficultyKey(2)), 1);
    EXPECT_EQ(manager.difficultyState, AudioManager::DifficultyState::Expert);
    // The menu track held music1, so this one goes to music2.
    EXPECT_EQ(rig.HistoryOf("music2"), (std::vector<Event>{{Kind::Play, "music2", "difficulty2"}}));
}

// Follows one full swap and then a second one back, since the players have to alternate in both
// directions.
TEST(AudioManagerMusic, CrossFadeSwapsPlayersAndReleasesTheOldTrack) {
    AudioRig rig;
    AudioManager& manager = rig.Manager();
    rig.runtime.RunFrame();
    manager.PlayMusicMenu();
    rig.runtime.RunFor(2.0);
    GameManager::difficulty = 4;
    manager.PlayMusicMossbell(true);
    // The roles change inside the call itself; no frame has run yet, and the fade catches up
    // afterwards.
    EXPECT_EQ(manager.currentMusic.Get(), manager.music2.Get());
    EXPECT_EQ(manager.previousMusic.Get(), manager.music1.Get());
    rig.runtime.RunFor(0.5);
    // Halfway through, one has risen as far as the other has fallen.
    EXPECT_NEAR(manager.music2->Volume(), 0.5f, 1e-4f);
    EXPECT_NEAR(manager.music1->Volume(), 0.5f, 1e-4f);
    // Together with the 0.5 s before, 1.1 s have passed, so the one-second fade is over.
    rig.runtime.RunFor(0.6);
    EXPECT_FLOAT_EQ(manager.music2->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(manager.music1->Volume(), 0.0f);
    // Silence alone is not enough: the old player must also drop its clip and handle, leaving one
    // reference for the new track. Otherwise each change of music would keep another track in
    // memory.
    EXPECT_EQ(manager.music1->Clip(), nullptr);
    EXPECT_FALSE(manager.music1Handle.IsValid());
    EXPECT_TRUE(manager.music2Handle.IsValid());
    EXPECT_EQ(rig.References(), 1);

    // Back to the menu: the players alternate again.
    manager.PlayMusicMenu();
    rig.runtime.RunFor(1.2);
    EXPECT_EQ(manager.currentMusic.Get(), manager.music1.Get());
    EXPECT_EQ(manager.music2->Clip(), nullptr);
    // The menu track was released after its fade, so coming back to it costs a second load.
    EXPECT_EQ(rig.LoadCount(menuKey), 2);
}

// The fade's second is counted from the request, so a track that takes longer to arrive
// starts at full volume, and during a cross-fade the old one is cut in that very frame.
TEST(AudioManagerMusic, SlowLoadStartsAtFullVolumeAndCutsTheOldTrackInTheSameFrame) {
    AudioRig rig;
    AudioManager& manager = rig.Manager();
    // At 0.1 s per frame a delay of 1.4 s means 14 frames and 1.5 s means 15, which the frame
    // counts below expect. Both exceed the one-second fade.
    rig.Delay(menuKey, 1.4);
    rig.Delay(DifficultyKey(1), 1.5);
    rig.runtime.RunFrame();
    manager.PlayMusicMenu();
    int frames = 0;
    // The limit of 30 frames turns a track that fails to start into a failed count instead of an
    // endless loop.
    while (!manager.music1->IsPlaying() && frames < 30) {
        rig.runtime.RunFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 14);
    EXPECT_FLOAT_EQ(manager.music1->Volume(), 1.0f);

    GameManager::difficulty = 1;
    manager.PlayMusicMossbell(true);
    frames = 0;
    while (!manager.music2->IsPlaying() && frames < 30) {
        rig.runtime.RunFrame();
        ++frames;
        // Checked again after the frame, because in the frame where the new track starts the old
        // one already drops to 0.
        if (!manager.music2->IsPlaying()) {
            EXPECT_FLOAT_EQ(manager.music1->Volume(), 1.0f) << "the old track waits at its volume";
        }
    }
    EXPECT_EQ(frames, 15);
    EXPECT_FLOAT_EQ(manager.music2->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(manager.music1->Volume(), 0.0f);
    EXPECT_EQ(manager.music1->Clip(), nullptr);
    const std::vector<Event> history = rig.History();
    // The last two events fix the order within that frame: the new track plays first, then the old
    // one stops, so no frame falls silent between them.
    const std::vector<Event> tail(history.end() - 2, history.end());
    EXPECT_EQ(tail, (std::vector<Event>{{Kind::Play, "music2", "difficulty1"}, {Kind::Stop, "music1", "menu"}}));
}

TEST(AudioManagerMusic, FailedTrackLeavesItsPlayerSilentAndTheChoiceStands) {
    AudioRig rig;
    AudioManager& manager = rig.Manager();
    LogCapture log;
    // The failure has to be set up before the request, as the key is loaded once and not tried
    // again.
    rig.Fail(menuKey);
    rig.runtime.RunFrame();
    manager.PlayMusicMenu();
    rig.runtime.RunFor(1.5);
    EXPECT_FALSE(manager.music1->IsPlaying());
    EXPECT_FLOAT_EQ(manager.music1->Volume(), 1.0f) << "the fade ran to its end";
    // The menu is still the chosen music although its load failed, so asking again counts as a
    // repeat and adds no second error to the log.
    manager.PlayMusicMenu();
    rig.runtime.RunFor(1.5);
    EXPECT_EQ(log.Count("Failed to load asset"), 1) << "asked for once only";
}

// The title track of a web page comes after the start: asked for before it is there, it
// starts when it arrives, at full volume since its fade has run out meanwhile.
TEST(AudioManagerMusic, ATrackThatArrivesLateStartsWhenItIsThere) {
    AudioRig rig;
    AudioManager& manager = rig.Manager();
    int fetches = 0;
    // Registers the key as known but not yet there; the callback counts how often somebody asks
    // for it.
    rig.registry.RegisterAwaited<const Engine::AudioClip>(menuKey, [&] { ++fetches; });
    rig.runtime.RunFrame();
    manager.PlayMusicMenu();
    // Three seconds is well past the fade, so the player waits at full volume with nothing to
    // play.
    rig.runtime.RunFor(3.0);
    EXPECT_EQ(fetches, 1);
    EXPECT_FALSE(manager.music1->IsPlaying());
    // Delivers the clip under the same key, which must wake the request already waiting without a
    // new call to the manager.
    rig.registry.RegisterValue<const Engine::AudioClip>(menuKey, Clip("menu"));
    rig.runtime.RunFor(0.3);
    EXPECT_TRUE(manager.music1->IsPlaying());
    EXPECT_FLOAT_EQ(manager.music1->Volume(), 1.0f);
}

// Choosing a difficulty in the level select asks for what its levels play, and nothing of the
// other difficulties.
TEST(AudioManagerMusic, PreparingADifficultyFetchesItsTrackPondAndLevelSounds) {
    AudioRig rig;
    AudioManager& manager = rig.Manager();
    manager.m_levelClips = {Engine::AssetReference(SoundKey("undo"))};
    for (int d = 0; d < 5; ++d) {
        manager.m_backgrounds.emplace_back(PondKey(d));
    }
    std::vector<std::string> fetched;
    // Every key of the rig is made to wait and report, so a fetch for another difficulty would
    // appear in the list too. The lambda copies its key, as each callback has to report its own.
    for (const std::string& key : rig.keys) {
        rig.registry.RegisterAwaited<const Engine::AudioClip>(key, [&fetched, key] { fetched.push_back(key); });
    }
    manager.PrepareDifficulty(2);
    // The second call must add nothing to the list, since those keys have already been asked for.
    manager.PrepareDifficulty(2);
    // The order of the fetches is not promised, so the list is sorted, and the expected one below
    // has to be written in sorted order as well.
    std::sort(fetched.begin(), fetched.end());
    EXPECT_EQ(fetched, (std::vector<std::string>{PondKey(2), DifficultyKey(2), SoundKey("undo")}));
    // Five ponds are registered, with indices 0 to 4, so 7 must be passed over rather than used as
    // an index.
    manager.PrepareDifficulty(7);
    EXPECT_EQ(fetched.size(), 3u) << "beyond the lists only the level sounds are asked for, and they were";
}

// With no current music there is nothing to fade, so no routine may start and the state stays as
// it was.
TEST(AudioManagerMusic, StopMusicMenuWithoutMusicDoesNothing) {
    AudioRig rig;
    AudioManager& manager = rig.Manager();
    rig.runtime.RunFrame();
    manager.StopMusicMenu();
    EXPECT_EQ(rig.runtime.Routines().RunningCount(), 0u);
    EXPECT_EQ(manager.musicState, AudioManager::MusicState::Undefined);
}

// Whichever player was current, music starts again on music1, loaded anew, with a full fade.
TEST(AudioManagerMusic, AfterStopTheMenuTrackIsLoadedAnewOnMusic1) {
    // Runs once with the menu on music1 and once with a game track on music2, because stopping has
    // to reset the choice of player and not just continue the alternation.
    for (const bool viaGameTrack : {false, true}) {
        SCOPED_TRACE(viaGameTrack ? "stopped on music2" : "stopped on music1");
        AudioRig rig;
        AudioManager& manager = rig.Manager();
        rig.runtime.RunFrame();
        manager.PlayMusicMenu();
        rig.runtime.RunFor(1.5);
        if (viaGameTrack) {
            manager.PlayMusicMossbell(true);
            rig.runtime.RunFor(1.5);
        }
        // Kept here because currentMusic becomes null once the stop is complete.
        Engine::AudioPlayer* stopped = manager.currentMusic.Get();
        manager.StopMusicMenu();
        rig.runtime.RunFor(0.5);
        // Stopping fades over the same second as starting: 0.5 left after 0.5 s.
        EXPECT_NEAR(stopped->Volume(), 0.5f, 1e-4f);
        rig.runtime.RunFor(0.6);
        EXPECT_EQ(manager.currentMusic.Get(), nullptr);
        EXPECT_EQ(stopped->Clip(), nullptr);
        EXPECT_FALSE(manager.music1Handle.IsValid());
        EXPECT_FALSE(manager.music2Handle.IsValid());
        EXPECT_EQ(rig.References(), 0);

        // Compared with the count before, so the check asks for exactly one fresh load.
        const int loadsBefore = rig.LoadCount(menuKey);
        manager.PlayMusicMenu();
        rig.runtime.RunFor(0.5);
        EXPECT_EQ(rig.LoadCount(menuKey), loadsBefore + 1);
        EXPECT_EQ(manager.currentMusic.Get(), manager.music1.Get());
        // Half volume after half a second shows a new fade from silence, not one resumed where the
        // stop left off.
        EXPECT_NEAR(manager.music1->Volume(), 0.5f, 1e-4f);
        EXPECT_EQ(manager.music1->Clip()->Name(), "menu");
        rig.runtime.RunFor(0.6);
        EXPECT_FLOAT_EQ(manager.music1->Volume(), 1.0f);
    }
}

// Requests closer together than a fade: the newest fade takes over the players it uses, so the
// track asked for last ends up alone at full volume and nothing is left playing or loaded.
TEST(AudioManagerMusic, RequestsWithinOneFadeEndOnTheNewestTrackAlone) {
    // menuFirst decides whether the menu track has settled for 1.5 s or is just 0.3 s into its own
    // fade when the requests begin; gap is the time between the two requests.
    struct Case {
        const char* name;
        bool menuFirst;
        double gap;
    };
    const Case cases[] = {{"menu, then two tracks 0.3 s apart", true, 0.3},
                          {"two tracks while the first track still fades in", false, 0.2},
                          {"second request in the same frame", true, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioRig rig;
        AudioManager& manager = rig.Manager();
        rig.runtime.RunFrame();
        manager.PlayMusicMenu();
        if (c.menuFirst) {
            rig.runtime.RunFor(1.5);
        } else {
            rig.runtime.RunFor(0.3);
        }
        GameManager::difficulty = 0;
        manager.PlayMusicMossbell(true);
        rig.runtime.RunFor(c.gap);
        // A different difficulty from the first request, as asking for the same track again would
        // change nothing.
        GameManager::difficulty = 3;
        manager.PlayMusicMossbell(true);
        rig.runtime.RunFor(2.0);

        Engine::AudioPlayer* playing = manager.currentMusic.Get();
        // Which player ends up current is left open; what counts is that the other one is empty
        // and silent.
        Engine::AudioPlayer* other = playing == manager.music1.Get() ? manager.music2.Get() : manager.music1.Get();
        ASSERT_NE(playing, nullptr);
        ASSERT_NE(playing->Clip(), nullptr);
        EXPECT_EQ(playing->Clip()->Name(), "difficulty3");
        EXPECT_FLOAT_EQ(playing->Volume(), 1.0f);
        EXPECT_TRUE(playing->IsPlaying());
        EXPECT_EQ(other->Clip(), nullptr);
        EXPECT_FLOAT_EQ(other->Volume(), 0.0f);
        // Up to three tracks were asked for: menu, difficulty0 and difficulty3. One reference left
        // means the overtaken ones were released too, even if their fades were cut short.
        EXPECT_EQ(rig.References(), 1);
    }
}

// At 0.3 s into the cross-fade both players hold a track. The stop has to take both down, not just
// the current one, or the older track would be left behind with its clip.
TEST(AudioManagerMusic, StopDuringACrossFadeSilencesBothTracks) {
    AudioRig rig;
    AudioManager& manager = rig.Manager();
    rig.runtime.RunFrame();
    manager.PlayMusicMenu();
    rig.runtime.RunFor(1.5);
    manager.PlayMusicMossbell(true);
    rig.runtime.RunFor(0.3);
    manager.StopMusicMenu();
    rig.runtime.RunFor(1.5);
    EXPECT_EQ(manager.currentMusic.Get(), nullptr);
    EXPECT_EQ(manager.music1->Clip(), nullptr);
    EXPECT_EQ(manager.music2->Clip(), nullptr);
    EXPECT_EQ(rig.References(), 0);
    // Gives the mixer two more frames to let go of the ended voices before they are counted.
    rig.runtime.RunFrames(2);
    EXPECT_EQ(rig.GetMixer().LiveVoices(), 0);
}

TEST(AudioManagerLifetime, DestroyingTheManagerReleasesItsTracks) {
    AudioRig rig;
    AudioManager& manager = rig.Manager();
    rig.runtime.RunFrame();
    manager.PlayMusicMenu();
    rig.runtime.RunFor(1.5);
    manager.PlayMusicMossbell(true);
    rig.runtime.RunFor(0.5);
    // Destroyed in the middle of a cross-fade on purpose: both tracks are loaded then, so both
    // have to be released without a fade reaching its end.
    EXPECT_EQ(rig.References(), 2);
    Engine::Destroy(manager.GameObject());
    rig.runtime.RunFrames(2);
    EXPECT_EQ(rig.References(), 0);
    // A third owner here would be a player or handle that outlived the manager.
    EXPECT_EQ(rig.clips[0].use_count(), 2) << "only the test and the registry hold the menu track";
}

} // namespace
