#include "content/flow/HudLayout.h"

#include "content/audio/AudioContent.h"
#include "content/flow/FirstMoveGuide.h"
#include "content/flow/FlowAnimations.h"
#include "content/flow/FlowScreens.h"
#include "content/flow/HudPictures.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "content/menus/MenuWidgets.h"
#include "vellmar/hud/GameUI.h"
#include "vellmar/input/GameKeys.h"
#include "vellmar/menus/ComfortSwitch.h"
#include "brenvik/presentation/ShuffleBoard.h"
#include "vellmar/menus/Translatable.h"

#include <functional>

namespace Content {

namespace {

using Engine::UI::RectTransform;
using Style = Engine::FontLibrary::Style;

const Engine::Color ink = Engine::Color::Hex(0x1F4E5A);
const Engine::Color panel = Engine::Color::Hex(0xF7F4EA);

struct Popup {
    Engine::Animator* animator = nullptr;
    Engine::GameObject* panel = nullptr;
};

// A holder that stays active for its animator and a panel that is switched off while fully
// faded, so nothing on a hidden pop-up can be hit or found.
Popup MakePopup(Engine::Transform& parent, const std::string& name, Engine::Vector2 size) {
    RectTransform& holder = RectTransform::Create(name, &parent);
    holder.Stretch();
    auto& animator = holder.GameObject().AddComponent<Engine::Animator>(FlowAnimations::Popup());
    animator.smoothWhilePlaying = true;
    RectTransform& shade = RectTransform::Create("Panel", holder);
    shade.Stretch();
    auto& group = shade.GameObject().AddComponent<Engine::UI::CanvasGroup>();
    auto& dim = shade.GameObject().AddComponent<Engine::UI::Image>();
    dim.color = Engine::Color{0.0f, 0.05f, 0.08f, 0.45f};
    RectTransform& card = RectTransform::Create("Card", shade);
    card.Pin({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto& face = card.GameObject().AddComponent<Engine::UI::Image>();
    face.color = panel;
    face.cornerRadius = 48.0f;
    face.shadow = true;
    Engine::GameObject* shown = &shade.GameObject();
    const Engine::Handle<Engine::UI::CanvasGroup> fading(&group);
    animator.BindFloat(Engine::AnimationClip::Opacity, [shown = Engine::Handle<Engine::GameObject>(shown), fading](float v) {
        if (fading) {
            fading->alpha = v;
        }
        if (shown && shown->ActiveSelf() != (v > 0.001f)) {
            shown->SetActive(v > 0.001f);
        }
    });
    shade.GameObject().SetActive(false);
    return {&animator, &card.GameObject()};
}

Engine::UI::Text& PlainText(RectTransform& rect, Engine::FontLibrary& fonts, Style style, float size, Engine::Color color) {
    auto& text = rect.GameObject().AddComponent<Engine::UI::Text>();
    text.font = fonts.Get(style);
    text.fontSize = size;
    text.color = color;
    return text;
}

RectTransform& At(Engine::Transform& parent, const std::string& name, Engine::Vector2 anchor, Engine::Vector2 position,
                  Engine::Vector2 size) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.Pin(anchor, position, size);
    return rect;
}

Engine::UI::Button& RoundButton(Engine::Transform& parent, const std::string& name, Engine::Vector2 position,
                                Engine::UI::Image::Painter icon) {
    RectTransform& rect = At(parent, name, {1.0f, 1.0f}, position, {120.0f, 120.0f});
    auto& face = rect.GameObject().AddComponent<Engine::UI::Image>();
    face.form = Engine::UI::Image::Form::Ellipse;
    face.color = panel;
    face.shadow = true;
    auto& button = rect.GameObject().AddComponent<Engine::UI::Button>();
    button.scaleLook = true;
    RectTransform& glyph = RectTransform::Create("Icon", rect);
    glyph.Stretch(18.0f, 18.0f, 18.0f, 18.0f);
    auto& picture = glyph.GameObject().AddComponent<Engine::UI::Image>();
    picture.painter = std::move(icon);
    picture.raycastTarget = false;
    return button;
}

Engine::UI::Button& WideButton(Engine::Transform& parent, const std::string& name, const std::string& labelKey,
                               Engine::FontLibrary& fonts, float y) {
    Engine::UI::Button& button = FlowScreens::PillButton(parent, name, labelKey, fonts);
    RectTransform::Of(button.GameObject()).Pin({0.5f, 0.5f}, {0.0f, y}, {520.0f, 120.0f});
    button.GetComponent<Engine::UI::Image>()->gradient =
        Engine::UI::ColorGradient{Engine::Color::Hex(0xFFFFFF), Engine::Color::Hex(0xDDEBE5)};
    return button;
}

void OnClick(Engine::UI::Button& button, const Engine::Handle<Vellmar::GameUI>& ui, std::function<void(Vellmar::GameUI&)> act) {
    button.onClick.AddListener(button.GameObject(), [ui, act] {
        if (ui) {
            act(*ui);
        }
    });
}

void BuildTopBar(Engine::Transform& root, Vellmar::GameUI& ui, Engine::FontLibrary& fonts) {
    const Engine::Handle<Vellmar::GameUI> target(&ui);
    RectTransform& badge = At(root, "DifficultyBadge", {0.0f, 1.0f}, {40.0f, -40.0f}, {430.0f, 110.0f});
    auto& pill = badge.GameObject().AddComponent<Engine::UI::Image>();
    pill.cornerRadius = 1000.0f;
    pill.shadow = true;
    ui.difficultyImgs.emplace_back(&pill);
    RectTransform& name = RectTransform::Create("Difficulty", badge);
    name.Stretch(36.0f, 10.0f, 130.0f, 10.0f);
    ui.txtDifficulty = &PlainText(name, fonts, Style::Display, 52.0f, Engine::Color::White());
    ui.txtDifficulty->outlineColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.25f};
    ui.txtDifficulty->outlineWidth = 2.0f;
    RectTransform& disc = At(badge.Transform(), "LevelDisc", {1.0f, 0.5f}, {-10.0f, 0.0f}, {96.0f, 96.0f});
    auto& circle = disc.GameObject().AddComponent<Engine::UI::Image>();
    circle.form = Engine::UI::Image::Form::Ellipse;
    circle.color = panel;
    RectTransform& number = RectTransform::Create("Level", disc);
    number.Stretch();
    ui.txtLevel = &PlainText(number, fonts, Style::Display, 50.0f, ink);
    ui.difficultyTxts.emplace_back(ui.txtLevel.Get());

    Engine::UI::Button& settings = RoundButton(root, "HandleSettingsPopupShow", {-40.0f, -40.0f}, HudPictures::Pause(ink));
    OnClick(settings, target, [](Vellmar::GameUI& hud) { hud.HandleSettingsPopup(true); });
    ui.buttonPause = &settings.GameObject();
    Engine::UI::Button& restart = RoundButton(root, "RestartLevel", {-180.0f, -40.0f}, HudPictures::Restart(ink));
    OnClick(restart, target, [](Vellmar::GameUI& hud) { hud.RestartLevel(); });
    ui.buttonRestart = &restart.GameObject();
    Engine::UI::Button& undo = RoundButton(root, "Undo", {-460.0f, -40.0f}, HudPictures::Undo(ink));
    OnClick(undo, target, [](Vellmar::GameUI& hud) { hud.Undo(); });
    // Nothing to take back before the first move: greyed from the start.
    undo.interactable = false;
    ui.buttonUndo = &undo;
    Engine::UI::Button& redo = RoundButton(root, "Redo", {-320.0f, -40.0f}, HudPictures::Redo(ink));
    OnClick(redo, target, [](Vellmar::GameUI& hud) { hud.Redo(); });
    redo.interactable = false;
    ui.buttonRedo = &redo;
    Engine::UI::Button& hint = RoundButton(root, "Hint", {-600.0f, -40.0f}, HudPictures::Hint(ink));
    OnClick(hint, target, [](Vellmar::GameUI& hud) { hud.Hint(); });
    ui.hintButton = &hint.GameObject();

    RectTransform& moves = At(root, "MovesInPlay", {1.0f, 1.0f}, {-40.0f, -180.0f}, {300.0f, 80.0f});
    moves.pivot = {1.0f, 1.0f};
    auto& plate = moves.GameObject().AddComponent<Engine::UI::Image>();
    plate.color = panel.WithAlpha(0.85f);
    plate.cornerRadius = 40.0f;
    plate.raycastTarget = false;
    RectTransform& count = RectTransform::Create("Count", moves);
    count.Stretch();
    ui.txtMovesInPlay = &PlainText(count, fonts, Style::Display, 50.0f, ink);
    ui.txtMovesInPlay->GameObject().SetName("MovesInPlay");
    moves.GameObject().SetName("MovesInPlayPlate");

    RectTransform& message = At(root, "HintMessage", {0.5f, 0.0f}, {0.0f, 60.0f}, {1300.0f, 120.0f});
    auto& card = message.GameObject().AddComponent<Engine::UI::Image>();
    card.color = panel;
    card.cornerRadius = 60.0f;
    card.shadow = true;
    card.raycastTarget = false;
    RectTransform& words = RectTransform::Create("Text", message);
    words.Stretch(40.0f, 10.0f, 40.0f, 10.0f);
    FlowScreens::Label(words, "No way forward", fonts, Style::Body, 40.0f).color = ink;
    message.GameObject().SetActive(false);
    ui.hintMessage = &message.GameObject();

    RectTransform& tip = At(root, "GuideTip", {0.5f, 0.0f}, {0.0f, 60.0f}, {1100.0f, 120.0f});
    auto& tipGroup = tip.GameObject().AddComponent<Engine::UI::CanvasGroup>();
    tipGroup.blocksRaycasts = false;
    auto& tipCard = tip.GameObject().AddComponent<Engine::UI::Image>();
    tipCard.color = panel;
    tipCard.cornerRadius = 60.0f;
    tipCard.shadow = true;
    tipCard.raycastTarget = false;
    RectTransform& tipWords = RectTransform::Create("Text", tip);
    tipWords.Stretch(40.0f, 10.0f, 40.0f, 10.0f);
    FlowScreens::Label(tipWords, "First move guide", fonts, Style::Body, 44.0f).color = ink;
    root.GameObject().AddComponent<FirstMoveGuide>(&tipGroup);
}

void BuildLosePopup(Engine::Transform& root, Vellmar::GameUI& ui, Engine::FontLibrary& fonts) {
    const Engine::Handle<Vellmar::GameUI> target(&ui);
    const Popup popup = MakePopup(root, "LosePopup", {1000.0f, 640.0f});
    ui.losePopup = popup.animator;
    Engine::Transform& card = popup.panel->Transform();
    RectTransform& title = At(card, "LoseTitle", {0.5f, 1.0f}, {0.0f, -60.0f}, {760.0f, 140.0f});
    ui.failTitle = &PlainText(title, fonts, Style::Display, 96.0f, Engine::Color::Hex(0xD33A2C));
    RectTransform& message = At(card, "CaughtMessage", {0.5f, 0.5f}, {0.0f, 10.0f}, {720.0f, 160.0f});
    FlowScreens::Label(message, "Caught message", fonts, Style::Body, 40.0f).color = ink;
    Engine::UI::Button& undo = WideButton(card, "Undo", "Undo", fonts, -190.0f);
    RectTransform::Of(undo.GameObject()).Pin({0.5f, 0.5f}, {-330.0f, -190.0f}, {260.0f, 120.0f});
    OnClick(undo, target, [](Vellmar::GameUI& hud) { hud.UndoDefeat(); });
    Engine::UI::Button& retry = WideButton(card, "RestartLevel", "Try again", fonts, -190.0f);
    RectTransform::Of(retry.GameObject()).Pin({0.5f, 0.5f}, {0.0f, -190.0f}, {340.0f, 120.0f});
    OnClick(retry, target, [](Vellmar::GameUI& hud) { hud.RestartLevel(); });
    ui.failRetryButton = &retry;
    Engine::UI::Button& menu = WideButton(card, "GoToMenu", "Menu", fonts, -190.0f);
    RectTransform::Of(menu.GameObject()).Pin({0.5f, 0.5f}, {330.0f, -190.0f}, {260.0f, 120.0f});
    OnClick(menu, target, [](Vellmar::GameUI& hud) { hud.GoToMenu(); });
}

void BuildWinPopup(Engine::Transform& root, Vellmar::GameUI& ui, Engine::FontLibrary& fonts) {
    const Engine::Handle<Vellmar::GameUI> target(&ui);
    const Popup popup = MakePopup(root, "WinPopup", {960.0f, 860.0f});
    ui.winPopup = popup.animator;
    Engine::Transform& card = popup.panel->Transform();
    RectTransform& title = At(card, "WinTitle", {0.5f, 1.0f}, {0.0f, -70.0f}, {860.0f, 130.0f});
    ui.congratzTitle = &PlainText(title, fonts, Style::Display, 96.0f, ink);
    ui.congratzTitle->outlineColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.3f};
    ui.congratzTitle->outlineWidth = 3.0f;

    RectTransform& row = At(card, "Stars", {0.5f, 1.0f}, {0.0f, -215.0f}, {600.0f, 190.0f});
    auto& starAnimator = row.GameObject().AddComponent<Engine::Animator>(FlowAnimations::Stars());
    starAnimator.smoothWhilePlaying = true;
    AudioContent::AddStarsAudio(row.GameObject());
    starAnimator.applyTransform = false;
    ui.stars = &starAnimator;
    for (int i = 0; i < 3; ++i) {
        const float x = -190.0f + 190.0f * static_cast<float>(i);
        RectTransform& slot = At(row.Transform(), "StarSlot" + std::to_string(i), {0.5f, 0.5f}, {x, 0.0f}, {170.0f, 170.0f});
        auto& empty = slot.GameObject().AddComponent<Engine::UI::Image>();
        empty.painter = HudPictures::Star(Engine::Color::Hex(0xE2DDCF), Engine::Color::Hex(0xC9C2AE));
        empty.raycastTarget = false;
        RectTransform& earned = RectTransform::Create("Star", slot);
        earned.Stretch();
        auto& star = earned.GameObject().AddComponent<Engine::UI::Image>();
        star.painter = HudPictures::Star(Engine::Color::Hex(0xFFC93C), Engine::Color::Hex(0xE09A12));
        star.raycastTarget = false;
        star.color.a = 0.0f;
        const Engine::Handle<Engine::UI::Image> shown(&star);
        starAnimator.BindFloat("star" + std::to_string(i + 1), [shown](float v) {
            if (shown) {
                shown->color.a = v;
                shown->GameObject().Transform().SetLocalScale({0.6f + 0.4f * v, 0.6f + 0.4f * v, 1.0f});
            }
        });
        // A small mark under each star the level already held before this win.
        RectTransform& before = At(slot.Transform(), "StarBefore", {0.5f, 0.0f}, {0.0f, -22.0f}, {36.0f, 36.0f});
        auto& mark = before.GameObject().AddComponent<Engine::UI::Image>();
        mark.painter = HudPictures::Star(Engine::Color::Hex(0xFFC93C), Engine::Color::Hex(0xE09A12));
        mark.raycastTarget = false;
        ui.starsWonPreviously.emplace_back(&before.GameObject());
    }

    RectTransform& fewest = At(card, "FewestMovesMatched", {0.5f, 0.5f}, {0.0f, -268.0f}, {860.0f, 50.0f});
    auto& fewestText = FlowScreens::Label(fewest, "Fewest moves matched", fonts, Style::Body, 30.0f);
    fewestText.color = Engine::Color::Hex(0x4C9A2A);
    fewest.GameObject().SetActive(false);
    ui.fewestMovesMatched = &fewest.GameObject();

    RectTransform& completed = At(card, "Completed", {0.5f, 0.5f}, {0.0f, -60.0f}, {860.0f, 90.0f});
    ui.txtCompleted = &PlainText(completed, fonts, Style::Body, 40.0f, ink);
    ui.txtCompleted->autoSize = true;
    ui.txtCompleted->maxFontSize = 40.0f;
    ui.txtCompleted->minFontSize = 22.0f;
    const struct {
        const char* label;
        float x;
        Engine::Handle<Engine::UI::Text>* value;
    } figures[] = {{"Time", -200.0f, &ui.txtTimePopup}, {"Moves", 200.0f, &ui.txtMovesPopup}};
    for (const auto& figure : figures) {
        RectTransform& label = At(card, std::string(figure.label) + "Label", {0.5f, 0.5f}, {figure.x, -135.0f}, {320.0f, 60.0f});
        FlowScreens::Label(label, figure.label, fonts, Style::Body, 36.0f).color = ink;
        RectTransform& value = At(card, std::string(figure.label) + "Popup", {0.5f, 0.5f}, {figure.x, -200.0f}, {320.0f, 80.0f});
        *figure.value = &PlainText(value, fonts, Style::Display, 64.0f, ink);
    }

    RectTransform& next = RectTransform::Create("WinButtons", &card);
    next.Stretch();
    ui.buttons = &next.GameObject();
    Engine::UI::Button& nextLevel = WideButton(next.Transform(), "NextLevel", "Next level", fonts, -358.0f);
    RectTransform::Of(nextLevel.GameObject()).Pin({0.5f, 0.5f}, {150.0f, -358.0f}, {440.0f, 120.0f});
    OnClick(nextLevel, target, [](Vellmar::GameUI& hud) { hud.NextLevel(); });
    ui.nextLevelButton = &nextLevel;
    Engine::UI::Button& leave = WideButton(next.Transform(), "GoToMenu", "Menu", fonts, -358.0f);
    RectTransform::Of(leave.GameObject()).Pin({0.5f, 0.5f}, {-250.0f, -358.0f}, {300.0f, 120.0f});
    OnClick(leave, target, [](Vellmar::GameUI& hud) { hud.GoToMenu(); });
    RectTransform& end = RectTransform::Create("EndOfGameButtons", &card);
    end.Stretch();
    ui.endOfGameButtons = &end.GameObject();
    Engine::UI::Button& menu = WideButton(end.Transform(), "GoToMenu", "Menu", fonts, -358.0f);
    OnClick(menu, target, [](Vellmar::GameUI& hud) { hud.GoToMenu(); });
    end.GameObject().SetActive(false);
}

void BuildSettingsPopup(Engine::Transform& root, Vellmar::GameUI& ui, Engine::FontLibrary& fonts) {
    const Engine::Handle<Vellmar::GameUI> target(&ui);
    const Popup popup = MakePopup(root, "SettingsPopup", {760.0f, 1040.0f});
    ui.settingsPopup = popup.animator;
    Engine::Transform& card = popup.panel->Transform();
    RectTransform& title = At(card, "Paused", {0.5f, 1.0f}, {0.0f, -62.0f}, {660.0f, 100.0f});
    FlowScreens::Label(title, "Paused", fonts, Style::Display, 84.0f).color = ink;

    Engine::UI::Button& resume = WideButton(card, "HandleSettingsPopupHide", "Resume", fonts, 320.0f);
    OnClick(resume, target, [](Vellmar::GameUI& hud) { hud.HandleSettingsPopup(false); });
    ui.GameObject().AddComponent<Vellmar::GameKeys>().settingsFirst = Engine::Handle<Engine::UI::Button>(&resume);
    const struct {
        const char* name;
        const char* label;
        float y;
        Engine::Handle<Engine::GameObject>* on;
        Engine::Handle<Engine::GameObject>* off;
        void (Vellmar::GameUI::*act)();
        Vellmar::VolumeSlider::Channel channel;
    } switches[] = {
        {"HandleSound", "Sound", 198.0f, &ui.icnSoundOnMobile, &ui.icnSoundOffMobile, &Vellmar::GameUI::HandleSound,
         Vellmar::VolumeSlider::Channel::Sound},
        {"HandleMusic", "Music", 76.0f, &ui.icnMusicOnMobile, &ui.icnMusicOffMobile, &Vellmar::GameUI::HandleMusic,
         Vellmar::VolumeSlider::Channel::Music},
    };
    for (const auto& entry : switches) {
        Engine::UI::Button& button = WideButton(card, entry.name, entry.label, fonts, entry.y);
        // The label moves left to leave room for the switch's state, and keeps to the left so
        // the row's middle is the volume bar's.
        if (Engine::Transform* label = button.Transform().Find("Label")) {
            RectTransform::Of(label->GameObject()).Stretch(24.0f, 8.0f, 200.0f, 8.0f);
            if (auto* text = label->GameObject().GetComponent<Engine::UI::Text>()) {
                text->horizontal = Engine::TextSettings::Horizontal::Left;
            }
        }
        for (const bool on : {true, false}) {
            RectTransform& state = At(button.Transform(), on ? "On" : "Off", {1.0f, 0.5f}, {-30.0f, 0.0f}, {170.0f, 90.0f});
            state.pivot = {1.0f, 0.5f};
            FlowScreens::Label(state, on ? "On" : "Off", fonts, Style::Display, 46.0f).color =
                on ? Engine::Color::Hex(0x4C9A2A) : Engine::Color::Hex(0x9A4A3A);
            *(on ? entry.on : entry.off) = &state.GameObject();
        }
        const auto act = entry.act;
        OnClick(button, target, [act](Vellmar::GameUI& hud) { (hud.*act)(); });
        auto& volume = MenuWidgets::VolumeBar(button, entry.channel);
        volume.on = *entry.on;
        volume.off = *entry.off;
    }
    const struct {
        const char* name;
        float y;
        Vellmar::ComfortSwitch::Setting setting;
    } comforts[] = {{"ReducedMotion", -46.0f, Vellmar::ComfortSwitch::Setting::ReducedMotion},
                    {"HighContrast", -168.0f, Vellmar::ComfortSwitch::Setting::HighContrast},
                    {"HideTimer", -290.0f, Vellmar::ComfortSwitch::Setting::HideTimer}};
    for (const auto& comfort : comforts) {
        Engine::UI::Button& button = WideButton(card, comfort.name, comfort.name, fonts, comfort.y);
        if (Engine::Transform* label = button.Transform().Find("Label")) {
            RectTransform::Of(label->GameObject()).Stretch(24.0f, 8.0f, 200.0f, 8.0f);
        }
        auto& toggle = button.GameObject().AddComponent<Vellmar::ComfortSwitch>();
        toggle.setting = comfort.setting;
        for (const bool on : {true, false}) {
            RectTransform& state = At(button.Transform(), on ? "On" : "Off", {1.0f, 0.5f}, {-30.0f, 0.0f}, {170.0f, 90.0f});
            state.pivot = {1.0f, 0.5f};
            FlowScreens::Label(state, on ? "On" : "Off", fonts, Style::Display, 46.0f).color =
                on ? Engine::Color::Hex(0x4C9A2A) : Engine::Color::Hex(0x9A4A3A);
            (on ? toggle.on : toggle.off) = &state.GameObject();
        }
    }
    Engine::UI::Button& menu = WideButton(card, "GoToMenu", "Menu", fonts, -420.0f);
    OnClick(menu, target, [](Vellmar::GameUI& hud) { hud.GoToMenu(); });
}

} // namespace

Vellmar::GameUI& HudLayout::Build(Engine::FontLibrary& fonts) {
    Engine::UI::Canvas& canvas = Engine::UI::Canvas::Create("Hud");
    // Below the loading overlay and the story screens, which follow a camera too: an overlay
    // canvas would be drawn, and hit, over them.
    canvas.renderMode = Engine::UI::Canvas::RenderMode::ScreenSpaceCamera;
    canvas.sortingOrder = 10;
    auto& scaler = canvas.GameObject().AddComponent<Engine::UI::CanvasScaler>();
    scaler.referenceResolution = {1920.0f, 1080.0f};
    scaler.matchWidthOrHeight = 0.5f;
    Engine::GameObject& root = canvas.GameObject();
    auto& ui = root.AddComponent<Vellmar::GameUI>();
    root.AddComponent<Brenvik::ShuffleBoard>();
    // Found by name in this order, and a hidden pop-up's panel is switched off: a game's end
    // hides the top bar's restart, so the lose pop-up's own is the one scripts reach then, and
    // only the menu button of the pop-up on screen can be found.
    BuildTopBar(root.Transform(), ui, fonts);
    BuildLosePopup(root.Transform(), ui, fonts);
    BuildWinPopup(root.Transform(), ui, fonts);
    BuildSettingsPopup(root.Transform(), ui, fonts);
    return ui;
}

} // namespace Content
