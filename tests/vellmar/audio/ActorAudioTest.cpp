/*
 * Drives ActorAudio and StarsAudio through a headless AudioRig and judges them by the playback
 * events the mixer records, the load counts and the references left in the asset registry. A test
 * builds the rig, usually a manager, then the component, and runs 0.1 s frames so that loads can
 * finish before sounds are asked for. One-shots show up on the manager's "sound" player and the
 * move loop on "soundLoop", so without a manager the history has to stay empty. Delays are set
 * before the component is created, so they are in place when its loading begins.
 */
#include "AudioRig.h"

#include "engine/animation/Animator.h"
#include "engine/input/InputSystem.h"
#include "vellmar/audio/ActorAudio.h"
#include "vellmar/audio/StarsAudio.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace AudioTest;
using Vellmar::ActorAudio;
using Vellmar::StarsAudio;

// The same five keys that MakeActor assigns, so loading them once apiece makes LoadsOf return 5.
const std::vector<std::string> actorKeys = {SoundKey("move"), SoundKey("attack"), SoundKey("jump1"),
                                            SoundKey("jump2"), SoundKey("death")};

// The fields are filled in before a frame is run, so the actor has its keys by the time it starts.
// The misc sounds stay unset, which lets PlayAll show that unset sounds add nothing to the
// history.
ActorAudio& MakeActor(bool isPlayer) {
    auto& actor = Engine::GameObject::Create("Actor").AddComponent<ActorAudio>();
    actor.isPlayer = isPlayer;
    actor.m_moveSound = SoundKey("move");
    actor.m_attackSound = SoundKey("attack");
    actor.m_randomJumpSounds = {SoundKey("jump1"), SoundKey("jump2")};
    actor.m_deathSound = SoundKey("death");
    return actor;
}

// The order of the calls matters, because the first test reads the recorded one-shots by index.
// Two of the six calls ask for unset misc sounds, which leaves move, attack, one jump and death.
void PlayAll(ActorAudio& actor) {
    actor.PlayMoveSound();
    actor.PlayAtackSound();
    actor.PlayMiscSound1();
    actor.PlayRandomJumpSound();
    actor.PlayRandomMiscSound();
    actor.PlayDeathSound();
}

int LoadsOf(const AudioRig& rig, const std::vector<std::string>& keys) {
    int loads = 0;
    for (const std::string& key : keys) {
        loads += rig.LoadCount(key);
    }
    return loads;
}

TEST(ActorAudioLoading, ThePlayersActorLoadsOnlyWhenToldTo) {
    AudioRig rig;
    rig.Manager();
    ActorAudio& actor = MakeActor(true);
    rig.runtime.RunFor(1.0);
    // Ten frames have passed, enough for a non-player actor to load, so the zero comes from
    // isPlayer and not from a lack of time.
    EXPECT_EQ(LoadsOf(rig, actorKeys), 0);
    PlayAll(actor);
    actor.StartMoveSound();
    EXPECT_TRUE(rig.History().empty());

    actor.GetAllAssets();
    rig.runtime.RunFor(1.0);
    ASSERT_TRUE(actor.isReady);
    EXPECT_EQ(LoadsOf(rig, actorKeys), 5);
    PlayAll(actor);
    const std::vector<std::string> sounds = rig.OneShots();
    // This has to be an ASSERT: the lines below index up to 3 and would read past the end of a
    // shorter list.
    ASSERT_EQ(sounds.size(), 4u) << "move, attack, a jump and death; the unset ones stay silent";
    EXPECT_EQ(sounds[0], "move");
    EXPECT_EQ(sounds[1], "attack");
    EXPECT_TRUE(sounds[2] == "jump1" || sounds[2] == "jump2");
    EXPECT_EQ(sounds[3], "death");
}

TEST(ActorAudioLoading, OtherActorsLoadWhenTheyStartAndPlayNothingBefore) {
    AudioRig rig;
    rig.Manager();
    // Half a second is five frames. The four frames run below leave this one clip pending while
    // the undelayed ones have had time to arrive.
    rig.Delay(SoundKey("death"), 0.5);
    ActorAudio& actor = MakeActor(false);
    rig.runtime.RunFrames(4);
    EXPECT_FALSE(actor.isReady);
    actor.PlayMoveSound();
    EXPECT_TRUE(rig.History().empty()) << "the move clip is in, but the actor is not ready";
    rig.runtime.RunFor(0.6);
    EXPECT_TRUE(actor.isReady);
    actor.PlayMoveSound();
    EXPECT_EQ(rig.OneShots(), std::vector<std::string>{"move"});
}

TEST(ActorAudioLoading, RandomPicksCoverTheWholeList) {
    AudioRig rig;
    rig.Manager();
    ActorAudio& actor = MakeActor(false);
    rig.runtime.RunFor(1.0);
    // If both jumps are equally likely, 60 draws miss one of them with a chance of 2 in 2^60, so
    // the random pick does not make the test flaky.
    for (int i = 0; i < 60; ++i) {
        actor.PlayRandomJumpSound();
    }
    std::set<std::string> picked;
    for (const std::string& clip : rig.OneShots()) {
        picked.insert(clip);
    }
    // Comparing whole sets also catches a name from outside the jump list, not just a missing one.
    EXPECT_EQ(picked, (std::set<std::string>{"jump1", "jump2"}));
}

TEST(ActorAudioLoading, ReleaseMakesItSilentUntilLoadedAgain) {
    AudioRig rig;
    Vellmar::AudioManager& manager = rig.Manager();
    ActorAudio& actor = MakeActor(false);
    rig.runtime.RunFor(1.0);
    actor.StartMoveSound();
    ASSERT_TRUE(manager.soundLoop->IsPlaying());
    actor.ReleaseAllAssets();
    EXPECT_FALSE(actor.isReady);
    EXPECT_EQ(rig.References(), 0);
    EXPECT_EQ(manager.soundLoop->Clip(), nullptr) << "its loop does not outlive its clips";
    // Drops the loop's events recorded so far, so what is read next can come from PlayAll alone.
    rig.GetMixer().ClearHistory();
    PlayAll(actor);
    EXPECT_TRUE(rig.OneShots().empty());
    actor.GetAllAssets();
    rig.runtime.RunFor(1.0);
    EXPECT_TRUE(actor.isReady);
}

TEST(ActorAudioLoading, ReleaseDuringTheLoadLeavesItNotReady) {
    AudioRig rig;
    rig.Manager();
    rig.Delay(SoundKey("attack"), 0.5);
    ActorAudio& actor = MakeActor(false);
    // Three frames are 0.3 s, so the release comes while the attack clip, due at 0.5 s, is still
    // loading. The second run afterwards goes past that moment, where a late arrival could wrongly
    // set isReady or keep a reference.
    rig.runtime.RunFrames(3);
    actor.ReleaseAllAssets();
    rig.runtime.RunFor(1.0);
    EXPECT_FALSE(actor.isReady);
    EXPECT_EQ(rig.References(), 0);
}

TEST(ActorAudioLoop, LoopsOnDesktopAndPlaysOnceOnMobile) {
    for (const bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "mobile" : "desktop");
        AudioRig rig;
        Engine::InputSystem input;
        Engine::DeviceFacts facts;
        // The platform is set before the actor exists and before StartMoveSound, whose choice
        // between looping and playing once is under test.
        facts.mobilePlatform = mobile;
        input.Devices().SetFacts(facts);
        Vellmar::AudioManager& manager = rig.Manager();
        ActorAudio& actor = MakeActor(false);
        rig.runtime.RunFor(1.0);
        actor.StartMoveSound();
        EXPECT_EQ(manager.soundLoop->Loop(), !mobile);
        rig.runtime.RunFor(1.0); // five times the clip's length
        EXPECT_EQ(manager.soundLoop->IsPlaying(), !mobile);
        // On mobile the clip has already ended by itself here, so this also covers stopping a
        // sound that is no longer playing.
        actor.StopMoveSound();
        rig.runtime.RunFrames(2);
        EXPECT_FALSE(manager.soundLoop->IsPlaying());
        EXPECT_FALSE(manager.soundLoop->Loop());
    }
}

TEST(ActorAudioLoop, RestartingStopsTheLoopFirst) {
    AudioRig rig;
    Vellmar::AudioManager& manager = rig.Manager();
    ActorAudio& actor = MakeActor(false);
    rig.runtime.RunFor(1.0);
    actor.StartMoveSound();
    actor.StartMoveSound();
    // Both starts happen without a frame between them, so the Stop in the middle comes from the
    // second StartMoveSound itself.
    const std::vector<Event> expected = {
        {Kind::Play, "soundLoop", "move"}, {Kind::Stop, "soundLoop", "move"}, {Kind::Play, "soundLoop", "move"}};
    EXPECT_EQ(rig.HistoryOf("soundLoop"), expected);
    EXPECT_TRUE(manager.soundLoop->IsPlaying());
}

TEST(ActorAudioLifetime, WithoutAManagerNothingPlaysAndDestroyingReleases) {
    AudioRig rig;
    // The actor is made without a call to rig.Manager(). It still becomes ready, since loading
    // needs the registry but no manager.
    ActorAudio& actor = MakeActor(false);
    rig.runtime.RunFor(1.0);
    ASSERT_TRUE(actor.isReady);
    PlayAll(actor);
    actor.StartMoveSound();
    actor.StopMoveSound();
    EXPECT_TRUE(rig.History().empty());
    EXPECT_EQ(rig.References(), 5) << "move, attack, two jumps, death";
    Engine::Destroy(actor.GameObject());
    rig.runtime.RunFrame();
    EXPECT_EQ(rig.References(), 0);
}

// The position in the list decides the method that plays a key: the first goes with
// PlayStar1Sound, the third with PlayStar3Sound.
StarsAudio& MakeStars(std::vector<Engine::AssetReference> keys) {
    auto& stars = Engine::GameObject::Create("Stars").AddComponent<StarsAudio>();
    stars.stars = std::move(keys);
    return stars;
}

TEST(StarsAudioSounds, PlaysEachStarOnceLoaded) {
    AudioRig rig;
    rig.Manager();
    rig.Delay(SoundKey("star2"), 0.5);
    StarsAudio& stars = MakeStars({SoundKey("star1"), SoundKey("star2"), SoundKey("star3")});
    rig.runtime.RunFor(0.3);
    // At 0.3 s star1 has had time to load but star2 is still on its way, and star1 stays silent:
    // the list becomes playable as a whole.
    stars.PlayStar1Sound();
    EXPECT_TRUE(rig.History().empty());
    rig.runtime.RunFor(0.5);
    // Asking for 3, 1, 2 shows that the sound follows from the method called and not from the
    // order of the calls.
    stars.PlayStar3Sound();
    stars.PlayStar1Sound();
    stars.PlayStar2Sound();
    EXPECT_EQ(rig.OneShots(), (std::vector<std::string>{"star3", "star1", "star2"}));
    Engine::Destroy(stars.GameObject());
    rig.runtime.RunFrame();
    EXPECT_EQ(rig.References(), 0);
}

TEST(StarsAudioSounds, TheStarsAnimationRingsEachStarAsItLands) {
    AudioRig rig;
    rig.Manager();
    StarsAudio& stars = MakeStars({SoundKey("star1"), SoundKey("star2"), SoundKey("star3")});
    auto clip = std::make_shared<Engine::AnimationClip>("Stars2");
    // The animation finds the methods by these names, so renaming one in StarsAudio means changing
    // the string here too.
    clip->AddEvent(0.3f, "PlayStar1Sound").AddEvent(0.6f, "PlayStar2Sound");
    clip->SetCurve("star1", Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddState("Stars2", clip);
    rig.runtime.RunFor(0.1); // the clips load before the pop-up opens
    stars.GameObject().AddComponent<Engine::Animator>(controller);
    // Whether 0.45 s comes to four or five frames, the time lands between the events at 0.3 and
    // 0.6, so just the first star has rung.
    rig.runtime.RunFor(0.45);
    EXPECT_EQ(rig.OneShots(), (std::vector<std::string>{"star1"}));
    rig.runtime.RunFor(0.6);
    EXPECT_EQ(rig.OneShots(), (std::vector<std::string>{"star1", "star2"}));
}

TEST(StarsAudioSounds, EmptyListSaysSoOnceAndStaysSilent) {
    AudioRig rig;
    rig.Manager();
    // The capture has to exist before the component does, or a message logged while it starts
    // would be missed.
    LogCapture log;
    StarsAudio& stars = MakeStars({});
    rig.runtime.RunFor(1.0);
    stars.PlayStar1Sound();
    stars.PlayStar2Sound();
    stars.PlayStar3Sound();
    EXPECT_EQ(log.Count("You have to add the sounds first before you can load them!"), 1);
    EXPECT_TRUE(rig.History().empty());
    EXPECT_EQ(rig.References(), 0);
}

TEST(StarsAudioSounds, NothingPlaysWithoutAManager) {
    AudioRig rig;
    StarsAudio& stars = MakeStars({SoundKey("star1")});
    rig.runtime.RunFor(0.5);
    // The finished load rules out a missing clip as the reason for the silence, which leaves the
    // missing manager.
    ASSERT_EQ(stars.starsHandle.Status(), Engine::AssetStatus::Succeeded);
    stars.PlayStar1Sound();
    EXPECT_TRUE(rig.History().empty());
}

} // namespace
