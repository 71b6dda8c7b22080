/*
 * Builds a playable title menu in code for the menu tests and gives them helpers to steer and
 * inspect it. A test first writes a save with WriteSave, then boots with BootToMenu or
 * BootToInteractiveMenu, which register the templates and the scene builder and run frames until
 * the menu is up. BuildTitle makes the object tree and fills the fields of the title screen and
 * the level grid. After that, tests act through Tap or the components and read results through
 * Shown, PanelShown and Clicks. The save slots and the web view's opener are static, so the order
 * of setup, boot and teardown matters.
 */
#pragma once

// The title screen on the headless engine with the fixed 1/60 s clock, booted through the real
// scene flow (boot scene, overlays, watchdog): a title scene wired like the game's, with the
// four panels, three slots, the level grid and pictures loaded by key, an audio manager whose
// clicks are counted on the mixer, and the web view.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SceneCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/flow/FlowFixture.h"
#include "vellmar/menus/LevelselectButtons.h"
#include "vellmar/menus/TitleScreen.h"
#include "vellmar/menus/Translatable.h"
#include "vellmar/menus/WebView.h"

#include <string>
#include <vector>

namespace MenuTest {

// The same strings are used to register the templates and to name the scenery in BuildTitle; if
// the two differed, the title would ask for a key nobody registered.
inline constexpr const char* backgroundKey = "TitleBackground";
// The number is the difficulty, so 3 gives "Environment3".
inline std::string EnvironmentKey(int d) { return "Environment" + std::to_string(d); }

class MenuTest : public FlowSupport::FlowTest {
protected:
    // What the slots hold before the game boots (the save file is written from it).
    struct Save {
        // With -1 no slot is chosen, and WriteSave then leaves the slots alone and ignores
        // lastLevel.
        int chosen = -1;
        int lastLevel = 0;
        Vellmar::Language language = Vellmar::Language::English;
    };

    void SetUp() override {
        FlowSupport::FlowTest::SetUp();
        // Links are recorded instead of opened, and true tells the web view that opening worked.
        // The base setup runs first.
        Vellmar::WebView::openExternal = [this](const std::string& url) {
            externalUrls.push_back(url);
            return true;
        };
    }

    void TearDown() override {
        // The opener is static and captures this fixture, so it must be cleared before the fixture
        // is destroyed.
        Vellmar::WebView::openExternal = {};
        FlowSupport::FlowTest::TearDown();
    }

    // A save file as the game would have written it; edit() may change the slots first.
    void WriteSave(Save save, const std::function<void(Vellmar::SaveSlots&)>& edit = {}) {
        // Loading first gives the static slots valid contents to change. Saving then writes them
        // out, and Reset drops the copy in memory, so the boot has to read the file as a real
        // start would.
        Vellmar::GameManager::LoadGame();
        Vellmar::GameManager::saveslots.currentSaveSlot = save.chosen;
        Vellmar::GameManager::saveslots.language = save.language;
        if (save.chosen >= 0) {
            Vellmar::LevelData& slot = Vellmar::GameManager::saveslots.slots[static_cast<std::size_t>(save.chosen)];
            // A chosen slot must not count as empty, or it would contradict the choice stored next
            // to it.
            slot.isEmpty = false;
            slot.lastLevelPlayed = save.lastLevel;
        }
        // Runs after the fields of Save are applied, so a test can override them or fill in star
        // results.
        if (edit) {
            edit(Vellmar::GameManager::saveslots);
        }
        ASSERT_TRUE(Vellmar::GameManager::SaveGame());
        Vellmar::GameManager::Reset();
    }

    // Boots, opens the title scene and runs until its start-up has lowered the cover (the first
    // second of the menu still runs, so the guards are up).
    void BootToMenu() {
        // The base fixture is told not to register a title scene, because this one registers its
        // own builder further down.
        Boot({.withInit = true, .registerTitle = false});
        audio.AttachTo(*runtime);
        input.AttachTo(*runtime);
        // The templates are registered before the title scene can open, so its keys resolve as
        // soon as the menu asks for them.
        for (int d = 0; d < 5; ++d) {
            registry->RegisterTemplate(EnvironmentKey(d), Named(EnvironmentKey(d)));
        }
        registry->RegisterTemplate(backgroundKey, Named(backgroundKey));
        BuildAudio();
        // Only registers the builder; BuildTitle runs when the scene flow opens the title scene.
        runtime->Scenes().Register(Vellmar::SceneLoader::titleScene, [this] { BuildTitle(); });
        // BuildTitle leaves menuMobile inactive, so finding it active shows that the title's own
        // start-up has run. Title() is tested first because it is null until the scene exists.
        ASSERT_TRUE(RunUntil([] { return Title() != nullptr && Title()->menuMobile && Title()->menuMobile->ActiveSelf(); }));
    }

    // Past the first second, buttons answer.
    void BootToInteractiveMenu() {
        BootToMenu();
        // The limit of 2 s leaves room for the guarded first second and fails the test if the menu
        // never answers.
        ASSERT_TRUE(RunUntil([] { return Title()->canInteract; }, 2.0));
    }

    // The template adds nothing to its object. That is enough here, since tests look at which key
    // was loaded and not at the picture.
    static std::shared_ptr<Engine::Template> Named(const std::string& name) {
        return std::make_shared<Engine::Template>(name, [](Engine::GameObject&) {});
    }

    void BuildAudio() {
        Engine::GameObject& object = Engine::GameObject::Create("AudioManager");
        auto& manager = object.AddComponent<Vellmar::AudioManager>();
        Engine::GameObject& player = Engine::GameObject::Create("sound", &object.Transform());
        manager.sound = &player.AddComponent<Engine::AudioPlayer>();
        // Clicks() finds the sound by the clip name "button", so the two must stay the same.
        manager.soundButton = std::make_shared<const Engine::AudioClip>("button", 4000, 1, std::vector<float>(400, 0.05f));
    }

    // Counts over the mixer's whole history, so a test takes the number before an action and
    // compares the difference. Other clips and other kinds of event add nothing.
    int Clicks() {
        int clicks = 0;
        for (const Engine::Mixer::PlaybackEvent& event : audio.GetMixer().History()) {
            clicks += event.kind == Engine::Mixer::PlaybackEvent::Kind::OneShot && event.clip == "button" ? 1 : 0;
        }
        return clicks;
    }

    static Engine::UI::Text& Label(const std::string& name, Engine::Transform& parent) {
        return Engine::UI::RectTransform::Create(name, &parent).GameObject().AddComponent<Engine::UI::Text>();
    }
    static Engine::GameObject& Object(const std::string& name, Engine::Transform& parent) {
        return Engine::UI::RectTransform::Create(name, &parent).GameObject();
    }
    // The image comes with the button because the level tabs fetch it later to show which
    // difficulty is on.
    static Engine::UI::Button& Button(const std::string& name, Engine::Transform& parent) {
        Engine::GameObject& object = Object(name, parent);
        object.AddComponent<Engine::UI::Image>();
        return object.AddComponent<Engine::UI::Button>();
    }

    // Creates the title component first, then hangs the panels under one canvas and hands each
    // created object to the field that needs it. The level grid comes last, because it points back
    // to the title and gathers its buttons from finished objects.
    void BuildTitle() {
        ++builds[Vellmar::SceneLoader::titleScene];
        Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject.SetTag(Engine::SceneCamera::MainCameraTag);
        auto& camera = cameraObject.AddComponent<Engine::SceneCamera>();
        camera.Camera().fieldOfView = 15.0f;
        // The size is read when the scene is built, so a test that wants another screen must set
        // the two fields before booting.
        camera.Camera().SetPixelSize(screenWidth, screenHeight);

        Engine::GameObject& root = Engine::GameObject::Create("TitleScreen");
        auto& title = root.AddComponent<Vellmar::TitleScreen>();
        title.mainCam = &camera;
        Vellmar::BackgroundsLevelselect scenery;
        scenery.m_background = backgroundKey;
        // The environments are added in order of difficulty, so the position in the list equals
        // the number in the key.
        for (int d = 0; d < 5; ++d) {
            scenery.m_environments.emplace_back(EnvironmentKey(d));
        }
        title.backgroundsLevelselect.push_back(scenery);

        Engine::UI::Canvas& canvas = Engine::UI::Canvas::Create("Canvas");
        Engine::Transform& ui = canvas.Transform();
        // Makes a panel under the canvas and returns its CanvasGroup, the part that PanelShown
        // reads.
        auto panel = [&ui](const std::string& name) {
            Engine::GameObject& object = Object(name, ui);
            return &object.AddComponent<Engine::UI::CanvasGroup>();
        };
        title.menuGroup = panel("Menu");
        title.settingsGroup = panel("Settings");
        title.saveslotsGroup = panel("Saveslots");
        title.levelselectGroup = panel("Levelselect");
        Engine::Transform& menu = title.menuGroup->Transform();
        title.menuStandalone = &Object("MenuStandalone", menu);
        title.menuMobile = &Object("MenuMobile", menu);
        // Starts hidden so that BootToMenu can tell when the title switches it on.
        title.menuMobile->SetActive(false);
        Engine::UI::Button& play = Button("GoToLevelSelect", title.menuMobile->Transform());
        title.playTxtStandalone = &Object("PlayStandalone", menu);
        title.continueTxtStandalone = &Object("ContinueStandalone", menu);
        // Both labels sit under the one play button, which reads either "Play" or "Continue".
        title.playTxtMobile = &Label("PlayMobile", play.Transform()).GameObject();
        title.playTxtMobile->AddComponent<Vellmar::Translatable>("Play");
        title.continueTxtMobile = &Label("ContinueMobile", play.Transform()).GameObject();
        title.continueTxtMobile->AddComponent<Vellmar::Translatable>("Continue");
        title.loadGameButtons.emplace_back(&Button("GoToSaveslots", title.menuMobile->Transform()));
        title.menuFocus = &play.GameObject();

        Engine::Transform& settings = title.settingsGroup->Transform();
        title.languageTxt = &Label("LanguageName", settings);
        title.soundOff = &Object("SoundOff", settings);
        title.musicOff = &Object("MusicOff", settings);
        for (int i = 0; i < 5; ++i) {
            title.footers.emplace_back(&Object("Footer" + std::to_string(i), settings));
            title.footers.back()->SetActive(false);
        }

        Engine::Transform& slots = title.saveslotsGroup->Transform();
        title.loadGameTxt = &Label("LoadGameHeader", slots);
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            Engine::UI::Button& slot = Button("SelectSaveslot" + n, slots);
            // The title has three separate text fields instead of a list, so the index picks the
            // field to fill.
            Engine::UI::Text& text = Label("SlotText" + n, slot.Transform());
            (i == 0 ? title.slot1Txt : i == 1 ? title.slot2Txt : title.slot3Txt) = &text;
            title.indicatorsIsSelected.emplace_back(&Object("Marker" + n, slot.Transform()));
            title.deleteButtons.emplace_back(&Button("AskToDeleteSaveslot" + n, slot.Transform()).GameObject());
            title.popupsAreYouSure.emplace_back(&Object("Popup" + n, slots));
            auto& sparkle = Object("Sparkles" + n, slot.Transform()).AddComponent<Engine::ParticleSystem>();
            // Without this the sparkles could start by themselves and a test could not tell
            // whether the title had played them.
            sparkle.playOnAwake = false;
            title.sparkles.emplace_back(&sparkle);
        }

        Engine::Transform& levels = title.levelselectGroup->Transform();
        auto& grid = levels.GameObject().AddComponent<Vellmar::LevelselectButtons>();
        grid.titlescreen = &title;
        grid.indicatorDifficulty = &Label("DifficultyName", levels);
        for (int d = 0; d < 5; ++d) {
            Engine::UI::Button& tab = Button("SetButtons" + std::to_string(d), levels);
            grid.indicatorButtons.emplace_back(tab.GetComponent<Engine::UI::Image>());
            // Only the first tab is kept as a button, since it is where the grid's down arrows
            // lead; the others are known by their image.
            if (d == 0) {
                grid.btnDifStarter = &tab;
            }
        }
        Engine::GameObject& buttons = Object("Grid", levels);
        grid.grid = &buttons;
        // The parts of a button are not assigned to fields here. They are left for CollectButtons
        // to gather, so their names and their order under the button should stay as they are.
        for (int i = 0; i < 12; ++i) {
            Engine::UI::Button& button = Button("GoToLevel" + std::to_string(i), buttons.Transform());
            Label("Number", button.Transform());
            Object("Lock", button.Transform());
            Engine::GameObject& holder = Object("Stars", button.Transform());
            for (int s = 1; s <= 3; ++s) {
                Object("Stars" + std::to_string(s), holder.Transform());
            }
        }
        // Must follow the loop, when all 12 buttons and their parts exist.
        grid.CollectButtons();

        Engine::GameObject& sheet = Engine::GameObject::Create("WebView");
        sheet.AddComponent<Vellmar::WebView>();
    }

    // Null until the title scene is built, whereas Grid() dereferences at once and needs the
    // scene.
    static Vellmar::TitleScreen* Title() { return Vellmar::TitleScreen::current.Get(); }
    static Vellmar::LevelselectButtons& Grid() { return *Vellmar::LevelselectButtons::current; }
    static bool Shown(const char* name) {
        Engine::GameObject* object = Engine::GameObject::Find(name);
        // An active object under an inactive parent counts as hidden, and so does a name that is
        // not found.
        return object != nullptr && object->ActiveInHierarchy();
    }
    static bool PanelShown(const Engine::Handle<Engine::UI::CanvasGroup>& group) {
        // All three must hold, so a panel halfway through a fade, at alpha 0.5, does not count as
        // shown.
        return group->alpha == 1.0f && group->blocksRaycasts && group->interactable;
    }

    // Lets a fill (and the scenery it loads) finish.
    void Settle(double seconds = 0.5) { runtime->RunFor(seconds); }

    // Pressed in one frame, let go in the next.
    void Tap(Engine::Key key) {
        // Key down and key up get a frame each, so the menu sees a press and then a release. When
        // Tap returns, both have been handled.
        input.Devices().Queue(Engine::InputDeviceEvent::KeyDown(key));
        runtime->RunFrame();
        input.Devices().Queue(Engine::InputDeviceEvent::KeyUp(key));
        runtime->RunFrame();
    }

    void Tap(Engine::GamepadButton button) {
        input.Devices().Queue(Engine::InputDeviceEvent::PadDown(1, button));
        runtime->RunFrame();
        input.Devices().Queue(Engine::InputDeviceEvent::PadUp(1, button));
        runtime->RunFrame();
    }

    Engine::AudioSystem audio;
    Engine::InputSystem input;
    int screenWidth = 1920;
    int screenHeight = 1080;
    // Filled by the opener set in SetUp, in the order the links were opened.
    std::vector<std::string> externalUrls;
};

} // namespace MenuTest
