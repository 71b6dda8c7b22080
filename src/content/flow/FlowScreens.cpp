/*
 * Builds the screens that the flow's overlays show, along with the label and pill button they
 * share with the boot scene. Splash, DefaultLoading, Loading and Story each return a template
 * wrapping a function that fills the root object it is handed: first the root's stretch and fade
 * group, then a full picture, then captions, cards and controls on top. The builders hold the font
 * library by reference, so it has to outlive the templates. Difficulty picks the picture and the
 * text keys.
 */
#include "content/flow/FlowScreens.h"

#include "content/flow/FlowAnimations.h"
#include "content/flow/FlowPictures.h"
#include "content/look/Palette.h"
#include "engine/animation/Animator.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vellmar/flow/TransitionGame.h"
#include "vellmar/input/SkipHint.h"
#include "vellmar/menus/Translatable.h"

namespace Content {

namespace {

using Engine::UI::RectTransform;

// Text panels read on any water: a soft dark card behind them.
Engine::UI::Image& Card(RectTransform& rect) {
    // The card is an Image on the rect's own object. It lets the pointer through, so a tap on the
    // story's text panel still reaches the tap area behind it.
    auto& card = rect.GameObject().AddComponent<Engine::UI::Image>();
    card.color = Engine::Color{0.02f, 0.06f, 0.1f, 0.55f};
    card.cornerRadius = 36.0f;
    card.raycastTarget = false;
    return card;
}

// The root of every screen: it fills the overlay and fades as one.
Engine::UI::CanvasGroup& ScreenRoot(Engine::GameObject& root) {
    RectTransform::Of(root).Stretch();
    return root.AddComponent<Engine::UI::CanvasGroup>();
}

Engine::UI::Image& Picture(Engine::GameObject& root, Engine::UI::Image::Painter painter) {
    RectTransform& rect = RectTransform::Create("Picture", &root.Transform());
    rect.Stretch();
    auto& image = rect.GameObject().AddComponent<Engine::UI::Image>();
    image.painter = std::move(painter);
    // The picture covers the whole screen, so it must not take taps meant for controls.
    image.raycastTarget = false;
    return image;
}

} // namespace

// Adds the text to a rect the caller has already made and placed. No wording is set here: the key
// goes to a Translatable on the same object. The size given is the largest allowed, and long
// translations shrink down to shrinkFloor times it. The returned text lets callers replace the
// white colour and the outline.
Engine::UI::Text& FlowScreens::Label(RectTransform& rect, const std::string& key, Engine::FontLibrary& fonts,
                                     Engine::FontLibrary::Style style, float size) {
    auto& text = rect.GameObject().AddComponent<Engine::UI::Text>();
    text.font = fonts.Get(style);
    text.fontSize = size;
    text.autoSize = true;
    text.maxFontSize = size;
    text.minFontSize = size * Engine::UI::Text::shrinkFloor;
    text.color = Engine::Color::White();
    text.outlineColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.35f};
    // The outline grows with the letters: 2 units at size 50.
    text.outlineWidth = size * 0.04f;
    rect.GameObject().AddComponent<Vellmar::Translatable>(key);
    return text;
}

// The button comes back without a size or position, so the caller has to place it, as the boot
// scene does by stretching it over its holder.
Engine::UI::Button& FlowScreens::PillButton(Engine::Transform& parent, const std::string& name,
                                            const std::string& labelKey, Engine::FontLibrary& fonts) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    auto& face = rect.GameObject().AddComponent<Engine::UI::Image>();
    // Far more than half of the button's height (60 for the 120-unit skip holder), so the ends
    // stay fully round at the sizes in use.
    face.cornerRadius = 1000.0f;
    face.gradient = Engine::UI::ColorGradient{Engine::Color::Hex(0xFFFFFF), Engine::Color::Hex(0xE4F1EC)};
    face.shadow = true;
    auto& button = rect.GameObject().AddComponent<Engine::UI::Button>();
    button.scaleLook = true;
    RectTransform& label = RectTransform::Create("Label", rect);
    // The inset keeps long words away from the rounded ends.
    label.Stretch(24.0f, 8.0f, 24.0f, 8.0f);
    Engine::UI::Text& text = Label(label, labelKey, fonts, Engine::FontLibrary::Style::Display, 52.0f);
    // Label's white text and dark outline suit dark water; on this pale face they are replaced by
    // dark letters without an outline.
    text.color = Engine::Color::Hex(0x1F4E5A);
    text.outlineWidth = 0.0f;
    return button;
}

std::shared_ptr<Engine::Template> FlowScreens::Splash(Engine::FontLibrary& fonts) {
    return std::make_shared<Engine::Template>("SplashScreen", [&fonts](Engine::GameObject& root) {
        ScreenRoot(root);
        Picture(root, FlowPictures::Splash());
        RectTransform& name = RectTransform::Create("Maker", &root.Transform());
        name.Pin({0.5f, 0.22f}, {0.0f, 0.0f}, {1200.0f, 140.0f});
        auto& text = name.GameObject().AddComponent<Engine::UI::Text>();
        // The name is set directly rather than through Label, so it has no translation key and
        // stays the same in every language.
        text.text = "Vellmar";
        text.font = fonts.Get(Engine::FontLibrary::Style::Display);
        text.fontSize = 110.0f;
        text.color = Engine::Color::Hex(0xF4F1DE);
    });
}

std::shared_ptr<Engine::Template> FlowScreens::DefaultLoading(Engine::FontLibrary& fonts) {
    return std::make_shared<Engine::Template>("DefaultLoadingScreen", [&fonts](Engine::GameObject& root) {
        ScreenRoot(root);
        // Uses the first difficulty's colours with a fixed seed, so this screen needs no
        // difficulty to be known.
        Picture(root, FlowPictures::PondVignette(0, 11u));
        RectTransform& caption = RectTransform::Create("Caption", &root.Transform());
        caption.Pin({0.5f, 0.12f}, {0.0f, 0.0f}, {900.0f, 110.0f});
        Card(caption);
        Label(caption, "Loading", fonts, Engine::FontLibrary::Style::Display, 64.0f);
    });
}

std::shared_ptr<Engine::Template> FlowScreens::Loading(int difficulty, Engine::FontLibrary& fonts) {
    const std::string name = "LoadingScreen" + std::to_string(difficulty);
    // The builder can run after this call has returned, so the difficulty is copied into it, while
    // the fonts are referenced.
    return std::make_shared<Engine::Template>(name, [difficulty, &fonts](Engine::GameObject& root) {
        ScreenRoot(root);
        // Loading seeds count from 100 and story seeds from 500, so difficulty 2 gets 102 here and
        // 502 for its story, and the two pictures are arranged differently.
        Picture(root, FlowPictures::PondVignette(difficulty, 100u + static_cast<unsigned>(difficulty)));
        RectTransform& card = RectTransform::Create("Tip", &root.Transform());
        card.Pin({0.5f, 0.1f}, {0.0f, 0.0f}, {1500.0f, 190.0f});
        // With the pivot on its bottom edge, the card stands on the anchor line and extends
        // upwards: on a canvas 1080 high it covers 108 to 298. A centred pivot would push half of
        // it below the line.
        card.pivot = {0.5f, 0.0f};
        Card(card);
        RectTransform& tip = RectTransform::Create("TipText", card);
        tip.Stretch(48.0f, 20.0f, 48.0f, 20.0f);
        // The number is part of the key, as in Tip0 or Tip1, so a new difficulty needs its own
        // texts. The story's title and body keys are formed the same way.
        Label(tip, "Tip" + std::to_string(difficulty), fonts, Engine::FontLibrary::Style::Body, 46.0f);
        RectTransform& caption = RectTransform::Create("Caption", &root.Transform());
        caption.Pin({0.5f, 0.92f}, {0.0f, 0.0f}, {900.0f, 100.0f});
        Label(caption, "Loading", fonts, Engine::FontLibrary::Style::Display, 60.0f);
    });
}

std::shared_ptr<Engine::Template> FlowScreens::Story(int difficulty, Engine::FontLibrary& fonts) {
    const std::string name = "StoryScreen" + std::to_string(difficulty);
    return std::make_shared<Engine::Template>(name, [difficulty, &fonts](Engine::GameObject& root) {
        ScreenRoot(root);
        root.AddComponent<Engine::Animator>(FlowAnimations::Story()).smoothWhilePlaying = true;
        Picture(root, FlowPictures::PondVignette(difficulty, 500u + static_cast<unsigned>(difficulty)));
        // A tap anywhere on the story counts towards the skip button.
        RectTransform& tapArea = RectTransform::Create("AddSkipClick", &root.Transform());
        // Created after the picture and before the card, and stretched over the whole screen, so a
        // tap counts wherever it lands.
        tapArea.Stretch();
        auto& catcher = tapArea.GameObject().AddComponent<Engine::UI::Image>();
        // The image is invisible but still needed: it gives the button a surface to be hit on.
        catcher.color = Engine::Color::Clear();
        auto& tap = tapArea.GameObject().AddComponent<Engine::UI::Button>();
        tap.tintLook = false;
        // The tap is only reported; whether enough have come in is for TransitionGame to decide.
        // With no story running it is dropped.
        tap.onClick.AddListener(tapArea.GameObject(), [] {
            if (Vellmar::TransitionGame::current) {
                Vellmar::TransitionGame::current->AddSkipClick();
            }
        });
        RectTransform& card = RectTransform::Create("Story", &root.Transform());
        // The anchors alone give the card its size, since sizeDelta is zero: 84 percent of the
        // width and 30 percent of the height, about 1613 by 324 on a 1920 by 1080 canvas.
        card.SetAnchors({0.08f, 0.06f}, {0.92f, 0.36f});
        card.sizeDelta = {0.0f, 0.0f};
        Card(card);
        RectTransform& title = RectTransform::Create("StoryTitle", card);
        // Title and body split the card at 72 percent of its height. The negative sizeDelta trims
        // the stretched rect: of the 324 units the title gets about 91, less 20, so some 71 for a
        // font of 70. Raising the split would make the title shrink.
        title.SetAnchors({0.0f, 0.72f}, {1.0f, 1.0f});
        title.sizeDelta = {-80.0f, -20.0f};
        Engine::UI::Text& heading =
            Label(title, "StoryTitle" + std::to_string(difficulty), fonts, Engine::FontLibrary::Style::Display, 70.0f);
        // The accent colour can be lighter or darker than white text, so the outline is made
        // stronger than Label's to keep the heading legible.
        heading.color = Palette::ForDifficulty(difficulty).accent;
        heading.outlineColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.6f};
        RectTransform& body = RectTransform::Create("StoryText", card);
        body.SetAnchors({0.0f, 0.0f}, {1.0f, 0.72f});
        body.sizeDelta = {-100.0f, -30.0f};
        Label(body, "Story" + std::to_string(difficulty), fonts, Engine::FontLibrary::Style::Body, 44.0f);
        // How to skip, in the words of the device in hand: under the Skip button in the top
        // corner, which shows with it. A pointer taps where the screen takes touches, else it
        // clicks.
        auto& hint = root.AddComponent<Vellmar::SkipHint>();
        Engine::InputSystem* input = Engine::InputSystem::Current();
        // Without an input system this is false, and the hint falls back to the wording for touch.
        const bool mouse = input != nullptr && input->Devices().Facts().PointerClicks();
        // Each row pairs an object name and a text key with the SkipHint handle to fill. In the
        // first row just the key depends on the device; the object's name stays SkipTap.
        const struct {
            const char* name;
            const char* key;
            Engine::Handle<Engine::GameObject>* line;
        } hints[] = {{"SkipTap", mouse ? "SkipClick" : "SkipTap", &hint.tap},
                     {"SkipKeys", "SkipKeys", &hint.keys},
                     {"SkipPad", "SkipPad", &hint.pad}};
        // The three lines get the same rect, so they would lie on top of one another if shown
        // together; SkipHint holds a handle to each to tell them apart.
        for (const auto& entry : hints) {
            RectTransform& line = RectTransform::Create(entry.name, &root.Transform());
            // As wide as the screen allows, and a second line when that is not enough.
            line.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            line.pivot = {0.5f, 1.0f};
            line.sizeDelta = {-120.0f, 130.0f};
            // The skip holder starts 50 units below the top and is 120 high, so it ends at 170.
            // Starting at 190 leaves a gap of 20; move the two together.
            line.anchoredPosition = {0.0f, -190.0f};
            Engine::UI::Text& text = Label(line, entry.key, fonts, Engine::FontLibrary::Style::Display, 44.0f);
            text.outlineColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.6f};
            *entry.line = &line.GameObject();
        }
    });
}

} // namespace Content
