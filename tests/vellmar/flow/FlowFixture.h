#pragma once

// The scene flow on the headless engine with the fixed 1/60 s clock: a boot scene with the
// persistent overlays (built from minimal screens: a rectangle with a group, the story
// screens with an animator), a title scene that lowers the cover, and a puzzle scene whose
// loader follows the asset loader's protocol with the watchdog and the covers over one asset
// whose load time a test chooses.

#include "brenvik/presentation/SceneCoverLink.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/TextResources.h"
#include "engine/routines/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/audio/AudioPlayer.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/flow/Init.h"
#include "vellmar/flow/LoaderTimeout.h"
#include "vellmar/flow/LoadingScreen.h"
#include "vellmar/flow/MessageManager.h"
#include "vellmar/flow/SceneLoader.h"
#include "vellmar/flow/LevelLauncher.h"
#include "vellmar/flow/TransitionGame.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/state/ComfortSettings.h"
#include "vellmar/state/GameManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace FlowSupport {

// These three keys are used both to register assets in Boot and to ask for them later, so the two
// sides must keep sharing the constant.
inline constexpr const char* puzzleAssetKey = "PuzzleAssets";
inline constexpr const char* splashKey = "Splash";
inline constexpr const char* defaultKey = "DefaultScreen";
// One frame of the game clock at the fixed rate the tests run at.
inline constexpr double frame = 1.0 / 60.0;

// Boot registers templates for indices 0 to 4 only; TransitionKey(4) gives "Transition4", the last
// one that can be loaded.
inline std::string TransitionKey(int index) { return "Transition" + std::to_string(index); }
inline std::string StoryKey(int difficulty) { return "Story" + std::to_string(difficulty); }

// The puzzle scene's loader as far as the flow sees it: the watchdog over one load, then the
// hand-over (here: a flag), "done" only if the watchdog had not fired, then the cover down.
class StandInLoader : public Engine::Behaviour {
public:
    // Counts finished loads, including one that ended after the watchdog fired. It is static so
    // that a test can still read it when the scene and its loader are gone; SetUp puts it back to
    // 0.
    static inline int boardsBuilt = 0;
    // Stays false when the watchdog was no longer running at the end of the load, even though
    // boardsBuilt has gone up.
    bool hasLoaded = false;

protected:
    void Start() override { StartRoutine(LoadAssets()); }

private:
    Engine::Routine LoadAssets() {
        // The watchdog starts before the load is requested, so the whole wait counts against it.
        Brenvik::SceneCoverLink::StartTimeout();
        const Engine::AssetHandle<int> handle = Engine::AssetRegistry::Current()->LoadAssetAsync<int>(puzzleAssetKey);
        co_await handle;
        ++boardsBuilt;
        // Asked only after the load has ended: a watchdog that is still running means the load
        // came in time, and it must be stopped here or it would go on counting over a finished
        // load.
        if (Brenvik::SceneCoverLink::IsTimeoutRunning()) {
            Brenvik::SceneCoverLink::StopTimeout();
            hasLoaded = true;
        }
        // The flag tells which cover is up. It is cleared here after the story screens are told to
        // hide, so that the next arrival takes the loading overlay branch unless the story is
        // started again.
        if (Vellmar::GameManager::transitionGameActive) {
            Brenvik::SceneCoverLink::HideTransitionGame();
            Vellmar::GameManager::transitionGameActive = false;
        } else {
            Brenvik::SceneCoverLink::HideLoadingScreen();
        }
        // The handle is held until the cover has been told to go down, then given back by hand.
        handle.Release();
    }
};

// The title scene as the flow sees it: once there, it lowers whichever cover brought the
// player (the story screens or the loading overlay).
class StandInTitle : public Engine::Behaviour {
protected:
    void Start() override { StartRoutine(Arrive()); }

private:
    Engine::Routine Arrive() {
        // Waits one frame after Start, so the title scene is already active for a moment while its
        // cover is still up. Tests that need the cover gone must wait for that as well.
        co_await Engine::NextFrame();
        if (Vellmar::GameManager::transitionGameActive) {
            Brenvik::SceneCoverLink::HideTransitionGame();
            Vellmar::GameManager::transitionGameActive = false;
        } else {
            Brenvik::SceneCoverLink::HideLoadingScreen();
        }
    }
};

// The triggers can be fired by name, but Idle is the only state, so firing one leads nowhere else.
// That is enough for code that only needs the trigger to exist.
inline std::shared_ptr<const Engine::AnimatorController> TriggerController(std::initializer_list<const char*> triggers) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    for (const char* trigger : triggers) {
        controller->AddTrigger(trigger);
    }
    controller->AddState("Idle", std::make_shared<Engine::AnimationClip>("Idle", true));
    return controller;
}

// A full-screen picture: a rectangle and a group.
inline std::shared_ptr<Engine::Template> ScreenTemplate(const std::string& name) {
    // The function runs on the root of each instance made from the template; it captures nothing,
    // so instances share no state through it.
    return std::make_shared<Engine::Template>(name, [](Engine::GameObject& root) {
        Engine::UI::RectTransform::Of(root).Stretch();
        root.AddComponent<Engine::UI::CanvasGroup>();
        root.AddComponent<Engine::UI::Image>();
    });
}

inline std::shared_ptr<Engine::Template> StoryTemplate(const std::string& name) {
    return std::make_shared<Engine::Template>(name, [](Engine::GameObject& root) {
        Engine::UI::RectTransform::Of(root).Stretch();
        root.AddComponent<Engine::UI::CanvasGroup>();
        // The story screens get an animator in place of the picture. A trigger name added to the
        // story flow has to be added to this list too.
        root.AddComponent<Engine::Animator>(TriggerController({"play", "reset"}));
    });
}

class FlowTest : public testing::Test {
protected:
    struct Options {
        // False leaves the Init object out of the boot scene, for a test that wants the overlays
        // without the start sequence.
        bool withInit = true;
        // False leaves the title scene unregistered, so a request for it finds no builder.
        bool registerTitle = true;
        // How many transition pictures the overlay is given. Keep it within 0 to 5, as Boot
        // registers templates for five; 0 still adds one set, an empty one.
        int transitions = 5;
        // Seconds of artificial load time for the splash picture; 0 or less sets no delay.
        double splashDelay = 0.0;
        // Seconds the application had been starting before its first frame (a page's download).
        double startedAgo = 0.0;
    };

    // Points files at the temporary folder and fixes the language to English, whatever the machine
    // uses. No runtime exists yet, so a test can write a damaged save, replace a hook or change
    // the language between here and Boot.
    void SetUp() override {
        Engine::Files::SetDataFolder(folder.Path());
        Engine::Platform::SetDeviceLanguageOverride(Engine::SystemLanguage::English);
        Engine::TextResources::SetRoots({BRENVIK_DATA_DIR});
        Vellmar::GameManager::Reset();
        Vellmar::GameManager::applyStoredVolumes = {};
        Vellmar::ComfortSettings::Reset();
        Vellmar::Translations::Reset();
        Vellmar::Init::StartAtLevel(std::nullopt);
        StandInLoader::boardsBuilt = 0;
    }

    void TearDown() override {
        // The registry was built on a reference to the runtime, so it has to go first.
        registry.reset();
        runtime.reset();
        Vellmar::Init::StartAtLevel(std::nullopt);
        Vellmar::GameManager::Reset();
        // These hooks are static and may hold functions set by a test or by the running game; left
        // in place they would be called in the next test.
        Vellmar::GameManager::onSaveFailed = {};
        Vellmar::GameManager::writeFile = {};
        Vellmar::ComfortSettings::Reset();
        Vellmar::ComfortSettings::onSaveFailed = {};
        Vellmar::Translations::Reset();
        Engine::TextResources::SetRoots({});
        Engine::Platform::SetDeviceLanguageOverride(std::nullopt);
        Engine::Files::SetDataFolder("");
    }

    // Registers the scenes and opens the boot scene in frame 1.
    void Boot(Options options) {
        auto clock = std::make_unique<Engine::FixedStepClock>();
        // The origin has to be set before the clock is moved into the runtime, because the pointer
        // here is null afterwards.
        clock->SetOrigin(options.startedAgo);
        runtime = std::make_unique<Engine::Runtime>(std::move(clock));
        registry = std::make_unique<Engine::AssetRegistry>(*runtime);
        registry->RegisterTemplate(splashKey, ScreenTemplate(splashKey));
        registry->RegisterTemplate(defaultKey, ScreenTemplate(defaultKey));
        // Registers all five pictures whatever options.transitions says; that option only limits
        // how many keys the overlay is told about.
        for (int i = 0; i < 5; ++i) {
            registry->RegisterTemplate(TransitionKey(i), ScreenTemplate(TransitionKey(i)));
            registry->RegisterTemplate(StoryKey(i), StoryTemplate(StoryKey(i)));
        }
        registry->RegisterValue<int>(puzzleAssetKey, std::make_shared<int>(1));
        if (options.splashDelay > 0.0) {
            // Set before the frame at the end of Boot, since a delay set once Boot has returned
            // could be too late for a load begun in that frame.
            registry->SetArtificialDelay(splashKey, options.splashDelay);
        }

        Engine::SceneManager& scenes = runtime->Scenes();
        // The options are captured by copy, so the builder does not depend on the argument of a
        // Boot call that has returned.
        scenes.Register(Vellmar::SceneLoader::initScene, [this, options] { BuildBoot(options); });
        if (options.registerTitle) {
            scenes.Register(Vellmar::SceneLoader::titleScene, [this] {
                // The count goes up with each build, while openedAt keeps only the latest time, so
                // a second visit shows as 2 builds and a newer time.
                ++builds[Vellmar::SceneLoader::titleScene];
                openedAt[Vellmar::SceneLoader::titleScene] = Engine::Time::Now();
                Engine::GameObject::Create("Title").AddComponent<StandInTitle>();
            });
        }
        scenes.Register(Vellmar::GameManager::gameId, [this] {
            ++builds[Vellmar::GameManager::gameId];
            openedAt[Vellmar::GameManager::gameId] = Engine::Time::Now();
            // PuzzleLoader finds this object by its name, so the two strings must stay equal.
            Engine::GameObject::Create("Puzzle").AddComponent<StandInLoader>();
        });
        scenes.LoadAsync(Vellmar::SceneLoader::initScene);
        runtime->RunFrame();
    }

    // Init is added last, when the loader, the watchdog, both covers, the banner and the audio
    // manager are in place.
    void BuildBoot(Options options) {
        Engine::GameObject::Create("SceneLoader").AddComponent<Vellmar::SceneLoader>();
        Engine::GameObject::Create("LoaderTimeout").AddComponent<Vellmar::LoaderTimeout>();
        BuildLoadingScreen(options.transitions);
        BuildTransitionGame();
        BuildBanner();
        // Music without clips: what it was asked to play is all a test reads.
        Engine::GameObject& audio = Engine::GameObject::Create("AudioManager");
        auto& music1 = audio.AddComponent<Engine::AudioPlayer>();
        auto& music2 = audio.AddComponent<Engine::AudioPlayer>();
        auto& manager = audio.AddComponent<Vellmar::AudioManager>();
        // Only the two music players are wired. The sound players, mixer groups and track lists
        // are not set here, so tests on this fixture should not count on them.
        manager.music1 = &music1;
        manager.music2 = &music2;
        if (options.withInit) {
            Engine::GameObject::Create("Init").AddComponent<Vellmar::Init>();
        }
    }

    void BuildLoadingScreen(int transitions) {
        Engine::UI::Canvas& canvas = Engine::UI::Canvas::Create("LoadingScreen");
        Engine::GameObject& root = canvas.GameObject();
        root.AddComponent<Engine::UI::CanvasGroup>();
        Engine::GameObject& spinner = Engine::UI::RectTransform::Create("Spinner", &root.Transform()).GameObject();
        auto& overlay = root.AddComponent<Vellmar::LoadingScreen>();
        overlay.loadingIcon = &spinner;
        overlay.m_vellmarTransition = splashKey;
        overlay.m_defaultTransition = defaultKey;
        // One set is pushed, so only index 0 of transitionImagesPerGame exists. With transitions
        // at 3 it holds Transition0, Transition1 and Transition2.
        Vellmar::LoadingScreen::TransitionImages set;
        for (int i = 0; i < transitions; ++i) {
            set.m_transitions.emplace_back(TransitionKey(i));
        }
        overlay.transitionImagesPerGame.push_back(set);
    }

    void BuildTransitionGame() {
        Engine::UI::Canvas& canvas = Engine::UI::Canvas::Create("TransitionGame");
        Engine::GameObject& root = canvas.GameObject();
        // The story cover starts down: canvas off, group transparent and letting input through.
        // StoryDown checks the canvas and the input part of this, so it would fail from the first
        // frame if they started otherwise.
        canvas.SetEnabled(false);
        auto& group = root.AddComponent<Engine::UI::CanvasGroup>();
        group.alpha = 0.0f;
        group.interactable = false;
        group.blocksRaycasts = false;
        auto& story = root.AddComponent<Vellmar::TransitionGame>();
        story.lastFade = &Image("LastFade", root);
        story.transition = &Engine::UI::RectTransform::Create("Transition", &root.Transform());
        story.screenParent = &Engine::UI::RectTransform::Create("Screens", &root.Transform());
        story.fader = &Image("Fader", root);
        // The fader starts fully transparent; the LastFade picture keeps the colour it was made
        // with.
        story.fader->color.a = 0.0f;
        story.loadingText = &Engine::UI::RectTransform::Create("LoadingText", &root.Transform()).GameObject();
        Engine::GameObject& skipHolder = Engine::UI::RectTransform::Create("SkipGroup", &root.Transform()).GameObject();
        story.skipGroup = &skipHolder.AddComponent<Engine::UI::CanvasGroup>();
        Engine::GameObject& skip = Engine::UI::RectTransform::Create("Skip", &skipHolder.Transform()).GameObject();
        // The skip button starts inert twice over: its picture takes no raycasts and the button is
        // not interactable.
        skip.AddComponent<Engine::UI::Image>().raycastTarget = false;
        auto& button = skip.AddComponent<Engine::UI::Button>();
        button.interactable = false;
        story.skipButton = &button;
        Vellmar::TransitionGame::GameScreens screens;
        // One story screen per difficulty, 0 to 4, in order, so the position in the list matches
        // the number in the key.
        for (int d = 0; d < 5; ++d) {
            screens.m_screens.emplace_back(StoryKey(d));
        }
        story.allScreens.push_back(screens);
    }

    void BuildBanner() {
        Engine::UI::Canvas& canvas = Engine::UI::Canvas::Create("MessageCanvas");
        Engine::GameObject& banner = Engine::UI::RectTransform::Create("Banner", &canvas.Transform()).GameObject();
        auto& background = banner.AddComponent<Engine::UI::Image>();
        // The animator, the background and the manager sit on one object. With Idle as the only
        // state the banner does not slide, so tests read isBusy, the text and the colour instead.
        banner.AddComponent<Engine::Animator>(TriggerController({"in", "out"}));
        Engine::GameObject& text = Engine::UI::RectTransform::Create("Message", &banner.Transform()).GameObject();
        auto& label = text.AddComponent<Engine::UI::Text>();
        auto& manager = banner.AddComponent<Vellmar::MessageManager>();
        manager.canvas = &canvas;
        manager.background = &background;
        manager.message = &label;
    }

    static Engine::UI::Image& Image(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject& object = Engine::UI::RectTransform::Create(name, &parent.Transform()).GameObject();
        return object.AddComponent<Engine::UI::Image>();
    }

    // Runs frames until the condition holds or the limit (seconds) passes; false on the limit.
    bool RunUntil(const std::function<bool()>& condition, double limit = 60.0) {
        // The limit is in game seconds, not wall time: 1.0 is about sixty frames, however slow the
        // machine.
        const double end = Engine::Time::Now() + limit;
        // The condition is tested before the first frame and again ahead of the limit, so one that
        // already holds runs no frame, and one met on the very last frame still counts.
        while (!condition()) {
            if (Engine::Time::Now() > end) {
                return false;
            }
            runtime->RunFrame();
        }
        return true;
    }

    // The accessors below follow static pointers without a check, so they may be used only once
    // Boot has built the boot scene.
    static std::string ActiveScene() { return Vellmar::GameManager::CurrentScene(); }
    static Vellmar::LoadingScreen& Overlay() { return *Vellmar::LoadingScreen::current; }
    static Vellmar::TransitionGame& Story() { return *Vellmar::TransitionGame::current; }
    static Vellmar::MessageManager& Banner() { return *Vellmar::MessageManager::current; }
    static Vellmar::LoaderTimeout& Watchdog() { return *Vellmar::LoaderTimeout::current; }
    static StandInLoader* PuzzleLoader() {
        Engine::GameObject* puzzle = Engine::GameObject::Find("Puzzle");
        // Null while no puzzle scene is open. The pointer belongs to the scene, so fetch it again
        // after a scene change.
        return puzzle != nullptr ? puzzle->GetComponent<StandInLoader>() : nullptr;
    }
    static bool OverlayDown() {
        // Down means all three: no longer marked as showing, not drawn and not catching input. A
        // cover that is invisible but still blocks clicks gives false.
        return !Overlay().isShowing && !Overlay().canvas->Enabled() && !Overlay().canvasGroup->blocksRaycasts;
    }
    static bool StoryDown() {
        return !Story().isFading && !Story().canvas->Enabled() && !Story().canvasGroup->blocksRaycasts;
    }
    int Builds(const std::string& scene) const {
        // Looks up without inserting, so a scene that was never built gives 0 and adds no entry.
        const auto found = builds.find(scene);
        return found == builds.end() ? 0 : found->second;
    }

    // Boots to the title scene with its cover down.
    void BootToTitle() {
        Boot({});
        // Waits for the cover too, as the title becomes active before it is lowered. A failed
        // ASSERT leaves only this helper, so a test that must not go on has to check
        // HasFatalFailure itself.
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::SceneLoader::titleScene && OverlayDown(); }));
    }

    // Declared before the runtime and registry, so the folder is destroyed after them. It lasts
    // for the whole test object: calling TearDown and SetUp by hand does not empty it.
    TestSupport::TempFolder folder;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::AssetRegistry> registry;
    // Not cleared by SetUp, so the counts run on if a test boots more than once.
    std::map<std::string, int> builds;
    // Game clock of the frame a scene was last built in.
    std::map<std::string, double> openedAt;
};

} // namespace FlowSupport
