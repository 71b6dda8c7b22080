/*
 * Assembles the boot scene's overlays and managers in code. For an overlay, the canvas and its
 * rects, images and texts are created first; then the component that drives them gets pointers to
 * those parts. Loading and story screens are not built here: the overlays store one key per
 * palette difficulty and get the screens by key. Build calls the builders one after another and
 * adds the start-up component at the end, when the objects it may look for exist. The overlays
 * start in their hidden or resting state, so the driving components have to bring them up.
 */
#include "content/flow/BootScene.h"

#include "content/audio/AudioContent.h"
#include "content/flow/FlowAnimations.h"
#include "content/flow/FlowContent.h"
#include "content/flow/FlowPictures.h"
#include "content/flow/FlowScreens.h"
#include "content/look/Palette.h"
#include "content/menus/MenuLayout.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vellmar/flow/Init.h"
#include "vellmar/menus/DynamicOptimisation.h"
#include "vellmar/menus/ScreenNarrator.h"
#include "vellmar/flow/LoaderTimeout.h"
#include "vellmar/flow/LoadingScreen.h"
#include "vellmar/flow/MessageManager.h"
#include "vellmar/flow/SceneLoader.h"
#include "vellmar/flow/TransitionGame.h"
#include "vellmar/input/GlobalInputManager.h"

namespace Content {

namespace {

using Engine::UI::RectTransform;

// The fixed sizes and offsets given to rects on these canvases are measured against the 1920 by
// 1080 reference set here, with width and height weighted equally. Changing the reference rescales
// the loading, story and banner overlays together.
Engine::UI::Canvas& OverlayCanvas(const std::string& name, int order) {
    Engine::UI::Canvas& canvas = Engine::UI::Canvas::Create(name);
    canvas.renderMode = Engine::UI::Canvas::RenderMode::ScreenSpaceCamera;
    canvas.sortingOrder = order;
    auto& scaler = canvas.GameObject().AddComponent<Engine::UI::CanvasScaler>();
    scaler.referenceResolution = {1920.0f, 1080.0f};
    scaler.matchWidthOrHeight = 0.5f;
    return canvas;
}

// The image starts out letting the pointer through. A caller that wants it to block input has to
// switch raycastTarget back on afterwards, as the loading blocker and the story's last fade do.
Engine::UI::Image& FullImage(const std::string& name, Engine::Transform& parent, Engine::Color color) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.Stretch();
    auto& image = rect.GameObject().AddComponent<Engine::UI::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

void BuildLoadingScreen() {
    Engine::UI::Canvas& canvas = OverlayCanvas("LoadingScreen", BootScene::loadingOrder);
    Engine::GameObject& root = canvas.GameObject();
    root.AddComponent<Engine::UI::CanvasGroup>();
    // Blocks the pointer while up, even where the picture is transparent.
    FullImage("Blocker", root.Transform(), Engine::Color::Clear()).raycastTarget = true;
    // Anchored to the bottom right corner; the offsets of -60 and 60 bring the spinner in from the
    // right and bottom edges.
    RectTransform& spinner = RectTransform::Create("Spinner", &root.Transform());
    spinner.Pin({1.0f, 0.0f}, {-60.0f, 60.0f}, {110.0f, 110.0f});
    auto& turning = spinner.GameObject().AddComponent<Engine::UI::Image>();
    turning.painter = FlowPictures::Spinner(Engine::Color::Hex(0xF4F1DE));
    turning.raycastTarget = false;

    auto& overlay = root.AddComponent<Vellmar::LoadingScreen>();
    // The overlay gets the spinner's object rather than its image, so the icon can be switched on
    // and off as a whole.
    overlay.loadingIcon = &spinner.GameObject();
    overlay.m_vellmarTransition = FlowContent::splashKey;
    overlay.m_defaultTransition = FlowContent::defaultLoadingKey;
    Vellmar::LoadingScreen::TransitionImages pictures;
    // Keys are pushed in difficulty order, so index d in the list is difficulty d. The story keys
    // further down follow the same rule.
    for (int d = 0; d < Palette::Count; ++d) {
        pictures.m_transitions.push_back(FlowContent::LoadingKey(d));
    }
    // The outer list is indexed by game and gets a single entry, so just index 0 is valid.
    overlay.transitionImagesPerGame.push_back(pictures);
}

void BuildTransitionGame(Engine::FontLibrary& fonts) {
    Engine::UI::Canvas& canvas = OverlayCanvas("TransitionGame", BootScene::storyOrder);
    Engine::GameObject& root = canvas.GameObject();
    // The canvas is off and its group is transparent, not interactable and not blocking, so the
    // idle story overlay neither shows nor takes input. Bringing it up means undoing both the
    // canvas switch and the group's settings.
    canvas.SetEnabled(false);
    auto& group = root.AddComponent<Engine::UI::CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    auto& story = root.AddComponent<Vellmar::TransitionGame>();

    // The deep water of the last difficulty is shared by the last fade, the growing disc and the
    // fader. Keep them on one colour, or the change from one cover to the next becomes visible.
    const Engine::Color night = Palette::ForDifficulty(Palette::Count - 1).waterDeep;
    // Creation order is sibling order under the root: LastFade, Transition, Screens, Fader,
    // LoadingText, SkipGroup. Keep it when adding parts, so that the covers and the controls stay
    // in their places relative to the story screens.
    Engine::UI::Image& lastFade = FullImage("LastFade", root.Transform(), night);
    lastFade.raycastTarget = true;
    story.lastFade = &lastFade;

    RectTransform& transition = RectTransform::Create("Transition", &root.Transform());
    // A disc of the cover's colour: a dot while the story plays, grown over the whole screen
    // while the cover fades from the new scene.
    transition.Pin({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
    // The starting scale is read from the component itself, so the disc's resting size and the
    // value the component works with cannot drift apart.
    transition.Transform().SetLocalScale(story.zero);
    auto& iris = transition.GameObject().AddComponent<Engine::UI::Image>();
    iris.painter = FlowPictures::Disc(night);
    iris.raycastTarget = false;
    story.transition = &transition;

    RectTransform& screens = RectTransform::Create("Screens", &root.Transform());
    screens.Stretch();
    story.screenParent = &screens;

    Engine::UI::Image& fader = FullImage("Fader", root.Transform(), night);
    // Just the alpha is cleared; the night colour stays in the other channels, so fading to the
    // cover colour needs nothing but a change of alpha.
    fader.color.a = 0.0f;
    story.fader = &fader;

    RectTransform& loading = RectTransform::Create("LoadingText", &root.Transform());
    loading.Pin({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 120.0f});
    FlowScreens::Label(loading, "Loading", fonts, Engine::FontLibrary::Style::Display, 64.0f);
    story.loadingText = &loading.GameObject();

    RectTransform& skipHolder = RectTransform::Create("SkipGroup", &root.Transform());
    // Wide enough for the longest word of the five languages ("Überspringen").
    skipHolder.Pin({1.0f, 1.0f}, {-50.0f, -50.0f}, {440.0f, 120.0f});
    // The skip button has a group of its own, so it can fade in and out apart from the story's
    // root group.
    auto& skipGroup = skipHolder.GameObject().AddComponent<Engine::UI::CanvasGroup>();
    skipGroup.alpha = 0.0f;
    story.skipGroup = &skipGroup;
    Engine::UI::Button& skip = FlowScreens::PillButton(skipHolder.Transform(), "Skip", "Skip", fonts);
    RectTransform::Of(skip.GameObject()).Stretch();
    // At zero opacity the button must not be pressed or catch taps meant for the story beneath it,
    // so both the button and its picture are shut off. Showing it needs both flags turned on
    // again. The Image lookup cannot come back empty, because PillButton puts one on the same
    // object.
    skip.interactable = false;
    skip.GetComponent<Engine::UI::Image>()->raycastTarget = false;
    // The running story is looked up at the moment of the click, so nothing is captured, and a
    // click while there is none does nothing.
    skip.onClick.AddListener(skip.GameObject(), [] {
        if (Vellmar::TransitionGame::current) {
            Vellmar::TransitionGame::current->Skip();
        }
    });
    story.skipButton = &skip;

    Vellmar::TransitionGame::GameScreens screensOfGame;
    for (int d = 0; d < Palette::Count; ++d) {
        screensOfGame.m_screens.push_back(FlowContent::StoryKey(d));
    }
    story.allScreens.push_back(screensOfGame);
}

void BuildBanner(Engine::FontLibrary& fonts) {
    Engine::UI::Canvas& canvas = OverlayCanvas("MessageCanvas", BootScene::bannerOrder);
    RectTransform& banner = RectTransform::Create("Banner", &canvas.Transform());
    // Just above the top edge; the "in" animation lowers it into view.
    banner.anchorMin = {0.5f, 1.0f};
    banner.anchorMax = {0.5f, 1.0f};
    // With the anchor on the top edge and the pivot at the banner's bottom, y is the height of its
    // lower edge above the screen's top: 10 units clear at rest. Lowered by
    // FlowAnimations::bannerDrop, 170, it lies at -160, and with a height of 140 its upper edge is
    // then 20 units below the top.
    banner.pivot = {0.5f, 0.0f};
    banner.anchoredPosition = {0.0f, 10.0f};
    banner.sizeDelta = {1400.0f, 140.0f};
    auto& background = banner.GameObject().AddComponent<Engine::UI::Image>();
    background.cornerRadius = 40.0f;
    background.shadow = true;
    background.raycastTarget = false;
    banner.GameObject().AddComponent<Engine::Animator>(FlowAnimations::Banner()).smoothWhilePlaying = true;

    RectTransform& text = RectTransform::Create("Message", banner);
    text.Stretch(40.0f, 12.0f, 40.0f, 12.0f);
    auto& message = text.GameObject().AddComponent<Engine::UI::Text>();
    message.font = fonts.Get(Engine::FontLibrary::Style::BodyBold);
    message.fontSize = 42.0f;
    message.autoSize = true;
    message.maxFontSize = 42.0f;
    // The message starts at 42 and may shrink to fit, but not below this share of it.
    message.minFontSize = 42.0f * Engine::UI::Text::shrinkFloor;
    message.color = Engine::Color::White();

    // On a phone held upright the banner keeps within the screen, its message over more lines.
    banner.GameObject().AddComponent<MenuLayout>(&canvas, [bannerHandle = Engine::Handle<RectTransform>(&banner)](Engine::Vector2 size) {
        // The banner is centred, so taking 40 off the width leaves 20 units at either side. A
        // canvas 1080 wide gives 1040; from 1440 upwards the width stays at 1400.
        bannerHandle->sizeDelta = {std::min(1400.0f, size.x - 40.0f), MenuLayout::IsPortrait(size) ? 160.0f : 140.0f};
    });

    // The manager sits on the same object as the banner's Animator, while the text it fills
    // belongs to a child.
    auto& manager = banner.GameObject().AddComponent<Vellmar::MessageManager>();
    manager.canvas = &canvas;
    manager.background = &background;
    manager.message = &message;
    manager.green = Palette::ForDifficulty(0).padDark;
    manager.red = Engine::Color::Hex(0xB3261E);
}

} // namespace

void BootScene::Build(Engine::FontLibrary& fonts) {
    Engine::GameObject::Create("SceneLoader").AddComponent<Vellmar::SceneLoader>();
    Engine::GameObject::Create("LoaderTimeout").AddComponent<Vellmar::LoaderTimeout>();
    BuildLoadingScreen();
    BuildTransitionGame(fonts);
    BuildBanner(fonts);
    AudioContent::CreateAudioManager();
    // An input manager that already exists is kept, so there are not two of them handling the same
    // input.
    if (Vellmar::GlobalInputManager::Current() == nullptr) {
        Engine::GameObject::Create("GlobalInputManager").AddComponent<Vellmar::GlobalInputManager>();
    }
    Engine::GameObject::Create("DynamicOptimisation").AddComponent<Vellmar::DynamicOptimisation>();
    Engine::GameObject::Create("ScreenNarrator").AddComponent<Vellmar::ScreenNarrator>();
    // Keep this last: whatever the component does once added, the loader, overlays, audio and
    // input are already in place.
    Engine::GameObject::Create("Init").AddComponent<Vellmar::Init>();
}

} // namespace Content
