/*
 * Builds the in-game HUD in code: one canvas carrying the top bar, the lose, win and settings
 * pop-ups and the piece card. Each Build function creates a branch of rectangles, images, texts
 * and buttons, then stores handles to the parts that change later in the fields of the shared
 * GameUI or of a helper component. Presses come back through small listeners that hold a handle
 * and do nothing once its target is gone. Where a layout depends on the screen's shape, a
 * MenuLayout callback sets positions and sizes in place of those pinned at build time, so such
 * numbers often stand in two places.
 */
#include "content/flow/HudLayout.h"

#include "content/audio/AudioContent.h"
#include "content/flow/FirstMoveGuide.h"
#include "content/flow/FlowAnimations.h"
#include "content/flow/FlowScreens.h"
#include "content/flow/HudPictures.h"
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
#include "content/menus/MenuWidgets.h"
#include "engine/input/InputSystem.h"
#include "vellmar/hud/GameUI.h"
#include "vellmar/input/SkipHint.h"
#include "content/flow/PieceCard.h"
#include "content/flow/RefusalNote.h"
#include "content/flow/StarClock.h"
#include "vellmar/input/GameKeys.h"
#include "vellmar/hud/DailyWinShare.h"
#include "vellmar/hud/LevelCodeRow.h"
#include "vellmar/menus/ComfortSwitch.h"
#include "brenvik/game/ShuffleBoard.h"
#include "vellmar/menus/Translatable.h"

#include <functional>

namespace Content {

namespace {

using Engine::UI::RectTransform;
using Style = Engine::FontLibrary::Style;

// Ink colours the texts and icons, panel the cards and round faces under them. Paler versions are
// derived with WithAlpha, so a change here reaches them too.
const Engine::Color ink = Engine::Color::Hex(0x1F4E5A);
const Engine::Color panel = Engine::Color::Hex(0xF7F4EA);

// What MakePopup hands back. The animator shows and hides the pop-up; panel is the card that takes
// the content, not the object named "Panel", which is the full-screen shade around it.
struct Popup {
    Engine::Animator* animator = nullptr;
    Engine::GameObject* panel = nullptr;
};

// A holder that stays active for its animator and a panel that is switched off while fully
// faded, so nothing on a hidden pop-up can be hit or found.
Popup MakePopup(Engine::Transform& parent, const std::string& name, Engine::Vector2 size) {
    RectTransform& holder = RectTransform::Create(name, &parent);
    holder.Stretch();
    // The animator sits on the holder, outside the part that gets switched off, because it must
    // still run to bring a hidden pop-up back.
    auto& animator = holder.GameObject().AddComponent<Engine::Animator>(FlowAnimations::Popup());
    animator.smoothWhilePlaying = true;
    RectTransform& shade = RectTransform::Create("Panel", holder);
    shade.Stretch();
    // One group on the shade fades the dimming, the card and whatever is later put on the card
    // together.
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
    // The binding below lives with the animator on the holder, so it keeps handles to the shade
    // and its group and tests them before use.
    const Engine::Handle<Engine::UI::CanvasGroup> fading(&group);
    // Turns the clip's opacity into both alpha and the active state. At 0.5 the shade is switched
    // on and half visible; at 0.0005 it counts as hidden and is switched off. SetActive is called
    // only when the state differs, not for each value that arrives, and alpha is written first, so
    // the shade appears with the right opacity.
    animator.BindFloat(Engine::AnimationClip::Opacity, [shown = Engine::Handle<Engine::GameObject>(shown), fading](float v) {
        if (fading) {
            fading->alpha = v;
        }
        if (shown && shown->ActiveSelf() != (v > 0.001f)) {
            shown->SetActive(v > 0.001f);
        }
    });
    // Hidden from the start, without waiting for the animator to deliver a first opacity.
    shade.GameObject().SetActive(false);
    return {&animator, &card.GameObject()};
}

// For texts whose words are filled in at run time, such as counts, times and titles: it sets font,
// size and colour but no string. Fixed wording goes through FlowScreens::Label, which takes a
// translation key.
Engine::UI::Text& PlainText(RectTransform& rect, Engine::FontLibrary& fonts, Style style, float size, Engine::Color color) {
    auto& text = rect.GameObject().AddComponent<Engine::UI::Text>();
    text.font = fonts.Get(style);
    text.fontSize = size;
    text.color = color;
    return text;
}

// Creates a child pinned to a single anchor point of its parent. Anchors run from {0, 0} at the
// bottom left to {1, 1} at the top right and the position is counted from there, so {1, 1} with
// {-40, -40} means 40 in and 40 down from the top right corner.
RectTransform& At(Engine::Transform& parent, const std::string& name, Engine::Vector2 anchor, Engine::Vector2 position,
                  Engine::Vector2 size) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.Pin(anchor, position, size);
    return rect;
}

// A translucent plate under the top bar's right corner, for the counts read during play.
RectTransform& CornerPlate(Engine::Transform& root, const std::string& name, float top) {
    RectTransform& holder = At(root, name, {1.0f, 1.0f}, {-40.0f, top}, {340.0f, 120.0f});
    // With the pivot in the plate's own top right corner, top is where its upper edge lies. The
    // move plate starts at -180, is 120 high and so ends at -300, which leaves 20 before the
    // clock's plate at -320.
    holder.pivot = {1.0f, 1.0f};
    auto& plate = holder.GameObject().AddComponent<Engine::UI::Image>();
    plate.color = panel.WithAlpha(0.85f);
    plate.cornerRadius = 40.0f;
    // The plate is only a background, so presses go through it to what lies behind.
    plate.raycastTarget = false;
    return holder;
}

// The face carries the button and takes the press; the icon is a child inset by 18 on each side,
// which leaves it 84 of the 120. The icon does not take presses itself, so it cannot get between
// the finger and the button.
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

// Makes a pill button 120 high, centred sideways on its parent at height y. Callers that want
// another place or width pin the result again, and that second Pin replaces the values given here.
// PillButton has to put an Image on the button's own object, since the gradient is set through
// that pointer directly.
Engine::UI::Button& WideButton(Engine::Transform& parent, const std::string& name, const std::string& labelKey,
                               Engine::FontLibrary& fonts, float y, float width = 520.0f) {
    Engine::UI::Button& button = FlowScreens::PillButton(parent, name, labelKey, fonts);
    RectTransform::Of(button.GameObject()).Pin({0.5f, 0.5f}, {0.0f, y}, {width, 120.0f});
    button.GetComponent<Engine::UI::Image>()->gradient =
        Engine::UI::ColorGradient{Engine::Color::Hex(0xFFFFFF), Engine::Color::Hex(0xDDEBE5)};
    return button;
}

// Ties a press to a GameUI action. The listener holds a handle rather than a reference, so a press
// that comes after the GameUI is destroyed does nothing.
void OnClick(Engine::UI::Button& button, const Engine::Handle<Vellmar::GameUI>& ui, std::function<void(Vellmar::GameUI&)> act) {
    button.onClick.AddListener(button.GameObject(), [ui, act] {
        if (ui) {
            act(*ui);
        }
    });
}

// Under the move count: the time, and the stars a win would earn now over the bar that drains
// until the next goes.
void BuildStarClock(Engine::Transform& root, Vellmar::GameUI& ui, Engine::FontLibrary& fonts) {
    RectTransform& holder = CornerPlate(root, "StarClock", -320.0f);
    // StarClock sits on the root and is given the plate as a field, so switching the plate off
    // does not switch off the component that controls it.
    auto& clock = root.GameObject().AddComponent<StarClock>();
    clock.ui = &ui;
    clock.plate = &holder.GameObject();
    clock.earned = Engine::Color::White();
    clock.lost = Engine::Color{0.35f, 0.35f, 0.35f, 0.45f};
    RectTransform& time = RectTransform::Create("Clock", holder);
    // The inset of 170 on the right keeps the digits clear of the three stars, and the 30 below
    // keeps them above the bar.
    time.Stretch(24.0f, 30.0f, 170.0f, 10.0f);
    clock.time = &PlainText(time, fonts, Style::Display, 48.0f, ink);
    for (int i = 0; i < 3; ++i) {
        // The stars stand at -120, -74 and -28 from the plate's right edge. A step of 46 for stars
        // 44 wide leaves 2 between them, and index 0 is the leftmost one.
        RectTransform& star = At(holder.Transform(), "ClockStar" + std::to_string(i), {1.0f, 0.5f},
                                 {-120.0f + 46.0f * static_cast<float>(i), 10.0f}, {44.0f, 44.0f});
        auto& picture = star.GameObject().AddComponent<Engine::UI::Image>();
        picture.painter = HudPictures::Star(Engine::Color::Hex(0xFFC93C), Engine::Color::Hex(0xE09A12));
        picture.raycastTarget = false;
        clock.stars[static_cast<std::size_t>(i)] = &picture;
    }
    RectTransform& track = RectTransform::Create("ClockTrack", holder);
    // Anchored along the plate's whole lower edge, so sizeDelta.x is a difference from the plate's
    // width: 340 less 60 gives a bar 280 long. It is 12 high and raised by 14, so it ends at 26,
    // under the time's lower inset of 30.
    track.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    track.pivot = {0.5f, 0.0f};
    track.sizeDelta = {-60.0f, 12.0f};
    track.anchoredPosition = {0.0f, 14.0f};
    auto& trackFace = track.GameObject().AddComponent<Engine::UI::Image>();
    trackFace.cornerRadius = 6.0f;
    trackFace.color = ink.WithAlpha(0.2f);
    trackFace.raycastTarget = false;
    RectTransform& fill = RectTransform::Create("ClockDrain", track);
    // Stretched over the whole track with no difference in size, so the bar starts full. StarClock
    // receives this rectangle as its drain.
    fill.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fill.sizeDelta = {0.0f, 0.0f};
    auto& fillFace = fill.GameObject().AddComponent<Engine::UI::Image>();
    fillFace.cornerRadius = 6.0f;
    fillFace.color = Engine::Color::Hex(0xE09A12);
    fillFace.raycastTarget = false;
    clock.drain = &fill;
}

// Builds what is on screen during play: the difficulty badge, five round buttons, the move count,
// the star clock and the messages along the bottom edge. The changing parts end up in GameUI's
// fields or in components put on the root.
void BuildTopBar(Engine::Transform& root, Vellmar::GameUI& ui, Engine::FontLibrary& fonts) {
    const Engine::Handle<Vellmar::GameUI> target(&ui);
    // Wide enough for the longest name ("Principiante") beside the level's disc.
    RectTransform& badge = At(root, "DifficultyBadge", {0.0f, 1.0f}, {40.0f, -40.0f}, {520.0f, 110.0f});
    auto& pill = badge.GameObject().AddComponent<Engine::UI::Image>();
    // A radius far above half the badge's height of 110 asks for fully rounded ends whatever the
    // height becomes.
    pill.cornerRadius = 1000.0f;
    pill.shadow = true;
    ui.difficultyImgs.emplace_back(&pill);
    RectTransform& name = RectTransform::Create("Difficulty", badge);
    // The right inset of 130 keeps the name off the level's disc, which is 96 wide and sits 10 in
    // from that end.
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
    // The level number is in this list as well as in txtLevel, so whatever GameUI applies to the
    // difficulty texts also reaches the number on the disc.
    ui.difficultyTxts.emplace_back(ui.txtLevel.Get());

    // The round buttons are placed from the right edge in steps of 140, the 120 of a button and a
    // gap of 20: pause at -40, restart at -180, redo at -320, undo at -460 and hint at -600. Undo
    // is created before redo although it stands to the left of it, so read the order on screen
    // from the positions.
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
    // Undo and redo are kept as buttons, because their interactable flag changes with the game.
    // Pause, restart and hint are kept as plain objects.
    ui.buttonUndo = &undo;
    Engine::UI::Button& redo = RoundButton(root, "Redo", {-320.0f, -40.0f}, HudPictures::Redo(ink));
    OnClick(redo, target, [](Vellmar::GameUI& hud) { hud.Redo(); });
    redo.interactable = false;
    ui.buttonRedo = &redo;
    Engine::UI::Button& hint = RoundButton(root, "Hint", {-600.0f, -40.0f}, HudPictures::Hint(ink));
    OnClick(hint, target, [](Vellmar::GameUI& hud) { hud.Hint(); });
    ui.hintButton = &hint.GameObject();

    RectTransform& moves = CornerPlate(root, "MovesInPlay", -180.0f);
    // Says what the two numbers are: the moves made against the fewest possible.
    RectTransform& caption = RectTransform::Create("MovesCaption", moves);
    // On a plate 120 high the caption gets the strip from 74 to 112 above the lower edge, and the
    // count the larger box from 6 to 80 beneath it.
    caption.Stretch(24.0f, 74.0f, 24.0f, 8.0f);
    FlowScreens::Label(caption, "Moves against fewest", fonts, Style::Body, 28.0f).color = ink.WithAlpha(0.8f);
    RectTransform& count = RectTransform::Create("Count", moves);
    count.Stretch(16.0f, 6.0f, 16.0f, 40.0f);
    ui.txtMovesInPlay = &PlainText(count, fonts, Style::Display, 50.0f, ink);
    ui.movesColor = ink;
    ui.movesOverColor = Engine::Color::Hex(0xC0562F);
    // The text takes the name its plate was created with and the plate gets a new one, so a search
    // for MovesInPlay finds the number and not its background.
    ui.txtMovesInPlay->GameObject().SetName("MovesInPlay");
    moves.GameObject().SetName("MovesInPlayPlate");
    BuildStarClock(root, ui, fonts);

    // Upright, the round buttons take the whole top row and the badge goes under them, beside
    // the move count.
    if (Engine::UI::Canvas* canvas = root.GameObject().GetComponent<Engine::UI::Canvas>()) {
        // Only the badge's height on the screen changes. Lying down it keeps the -40 pinned above;
        // upright it drops by 145 to -185, more than the 120 of a button.
        root.GameObject().AddComponent<MenuLayout>(canvas, [badgeHandle = Engine::Handle<RectTransform>(&badge)](Engine::Vector2 size) {
            if (badgeHandle) {
                badgeHandle->anchoredPosition = {40.0f, MenuLayout::IsPortrait(size) ? -185.0f : -40.0f};
            }
        });
    }

    RectTransform& message = At(root, "HintMessage", {0.5f, 0.0f}, {0.0f, 60.0f}, {1300.0f, 120.0f});
    auto& card = message.GameObject().AddComponent<Engine::UI::Image>();
    card.color = panel;
    card.cornerRadius = 60.0f;
    card.shadow = true;
    // The message lies over the play area, so it must let presses through.
    card.raycastTarget = false;
    RectTransform& words = RectTransform::Create("Text", message);
    words.Stretch(40.0f, 10.0f, 40.0f, 10.0f);
    FlowScreens::Label(words, "No way forward", fonts, Style::Body, 40.0f).color = ink;
    // Starts hidden. GameUI gets the whole message, card and words together, to switch on when it
    // is needed.
    message.GameObject().SetActive(false);
    ui.hintMessage = &message.GameObject();

    // As wide as the screen allows: the line is long in every language.
    RectTransform& tip = At(root, "GuideTip", {0.5f, 0.0f}, {0.0f, 60.0f}, {1500.0f, 150.0f});
    // These anchors and the sizeDelta below replace the fixed size given to At. The width becomes
    // the screen's less 120, so on the reference width of 1920 the tip is 1800 wide with 60 free
    // on either side.
    tip.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    tip.sizeDelta = {-120.0f, 170.0f};
    auto& tipGroup = tip.GameObject().AddComponent<Engine::UI::CanvasGroup>();
    // Lets presses through the whole tip, words included, so the player can make the very move it
    // describes.
    tipGroup.blocksRaycasts = false;
    auto& tipCard = tip.GameObject().AddComponent<Engine::UI::Image>();
    tipCard.color = panel;
    tipCard.cornerRadius = 60.0f;
    tipCard.shadow = true;
    tipCard.raycastTarget = false;
    // The goal and the danger in one line, in the words of the device in hand: a tap on a touch
    // screen, a click with a mouse, the keys, the pad. It follows the device last used.
    auto& device = tip.GameObject().AddComponent<Vellmar::SkipHint>();
    Engine::InputSystem* input = Engine::InputSystem::Current();
    // Tap or click is decided once, when the HUD is built. With no current input system mouse is
    // false and the tap wording is used.
    const bool mouse = input != nullptr && input->Devices().Facts().PointerClicks();
    // Tap and click compete for the single slot device.tap, and the one that loses has a null
    // line. With a mouse GuideClick fills the slot and GuideTap has none; without one it is the
    // other way round. Keys and pad have slots of their own.
    const struct {
        const char* name;
        const char* key;
        Engine::Handle<Engine::GameObject>* line;
    } lines[] = {{"GuideTap", "First move guide", mouse ? nullptr : &device.tap},
                 {"GuideClick", "First move guide click", mouse ? &device.tap : nullptr},
                 {"GuideKeys", "First move guide keys", &device.keys},
                 {"GuidePad", "First move guide pad", &device.pad}};
    for (const auto& line : lines) {
        RectTransform& words = RectTransform::Create(line.name, tip);
        words.Stretch(40.0f, 10.0f, 40.0f, 10.0f);
        FlowScreens::Label(words, line.key, fonts, Style::Body, 40.0f).color = ink;
        // A line with a slot is handed to SkipHint to show or hide. The one without is switched
        // off here, because SkipHint holds no handle to it and would leave it lying over the
        // others.
        if (line.line != nullptr) {
            *line.line = &words.GameObject();
        } else {
            words.GameObject().SetActive(false);
        }
    }
    // The guide sits on the root and is given the tip's group, through which card and words are
    // treated as one.
    root.GameObject().AddComponent<FirstMoveGuide>(&tipGroup);

    // This strip is placed 190 above the tip's position, more than the tip's height of 170, so a
    // refusal and the guide can be on screen together without covering each other.
    RectTransform& refused = At(root, "RefusedMessage", {0.5f, 0.0f}, {0.0f, 250.0f}, {1300.0f, 110.0f});
    refused.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    refused.sizeDelta = {-120.0f, 110.0f};
    auto& refusedCard = refused.GameObject().AddComponent<Engine::UI::Image>();
    refusedCard.color = Engine::Color::Hex(0xFBE3D6);
    refusedCard.cornerRadius = 55.0f;
    refusedCard.shadow = true;
    refusedCard.raycastTarget = false;
    RectTransform& refusedWords = RectTransform::Create("Text", refused);
    refusedWords.Stretch(40.0f, 10.0f, 40.0f, 10.0f);
    auto& note = root.GameObject().AddComponent<RefusalNote>();
    note.text = &PlainText(refusedWords, fonts, Style::Body, 40.0f, Engine::Color::Hex(0x8A2F1E));
    // The words arrive at run time and differ in length, so the size may shrink from 40 down to 40
    // times shrinkFloor to fit the strip.
    note.text->autoSize = true;
    note.text->maxFontSize = 40.0f;
    note.text->minFontSize = 40.0f * Engine::UI::Text::shrinkFloor;
    note.note = &refused.GameObject();
}

// Builds the pop-up for a lost game: a title GameUI fills in, a fixed message and the buttons
// Undo, Try again and Menu. GameUI only needs the animator to show it, since MakePopup's binding
// turns opacity into visibility.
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
    // Replaces the centred place WideButton gave. Side by side, Undo covers -485 to -205, Try
    // again -170 to 170 and Menu 205 to 485, which leaves gaps of 35 and a margin of 15 on a card
    // that reaches from -500 to 500.
    RectTransform::Of(undo.GameObject()).Pin({0.5f, 0.5f}, {-345.0f, -190.0f}, {280.0f, 120.0f});
    // This calls UndoDefeat and not the Undo of the top bar, although both buttons are named
    // "Undo".
    OnClick(undo, target, [](Vellmar::GameUI& hud) { hud.UndoDefeat(); });
    Engine::UI::Button& retry = WideButton(card, "RestartLevel", "Try again", fonts, -190.0f);
    RectTransform::Of(retry.GameObject()).Pin({0.5f, 0.5f}, {0.0f, -190.0f}, {340.0f, 120.0f});
    OnClick(retry, target, [](Vellmar::GameUI& hud) { hud.RestartLevel(); });
    ui.failRetryButton = &retry;
    Engine::UI::Button& menu = WideButton(card, "GoToMenu", "Menu", fonts, -190.0f);
    RectTransform::Of(menu.GameObject()).Pin({0.5f, 0.5f}, {345.0f, -190.0f}, {280.0f, 120.0f});
    OnClick(menu, target, [](Vellmar::GameUI& hud) { hud.GoToMenu(); });

    // Upright, the three buttons stand in a column: side by side they would not fit the width.
    std::vector<Engine::Handle<RectTransform>> buttons{&RectTransform::Of(retry.GameObject()), &RectTransform::Of(undo.GameObject()),
                                                      &RectTransform::Of(menu.GameObject())};
    // The layout component sits on the card, and the handles it keeps point to the card itself or
    // to its children. They live and die with the component, which is why the callback uses them
    // without testing them.
    card.GameObject().AddComponent<MenuLayout>(
        root.GameObject().GetComponent<Engine::UI::Canvas>(),
        [buttons, cardHandle = Engine::Handle<RectTransform>(&RectTransform::Of(card.GameObject())),
         messageHandle = Engine::Handle<RectTransform>(&message)](Engine::Vector2 size) {
            const bool portrait = MenuLayout::IsPortrait(size);
            cardHandle->sizeDelta = portrait ? Engine::Vector2{860.0f, 980.0f} : Engine::Vector2{1000.0f, 640.0f};
            // Upright the message moves up to 190, where it covers 110 to 270. The column's first
            // button reaches up to 20, so the two stay apart.
            messageHandle->anchoredPosition = {0.0f, portrait ? 190.0f : 10.0f};
            // A finger's room between the buttons, the lifted one in the middle too.
            const float landscapeX[] = {0.0f, -345.0f, 345.0f};
            // Both arrays follow the order of the buttons vector, retry, undo, menu, which is not
            // the order of creation. A button added or moved there needs the same change here.
            const float landscapeWidth[] = {340.0f, 280.0f, 280.0f};
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                // Upright, the buttons stand at -40, -196 and -352. With a height of 120 the step
                // of 156 leaves 36 between them, and the last one ends at -412, inside a card
                // whose lower edge is at -490.
                buttons[i]->anchoredPosition = portrait ? Engine::Vector2{0.0f, -40.0f - 156.0f * static_cast<float>(i)}
                                                        : Engine::Vector2{landscapeX[i], -190.0f};
                buttons[i]->sizeDelta = {portrait ? 560.0f : landscapeWidth[i], 120.0f};
            }
        });
}

// Builds the pop-up for a won game. Stars, figures and lines of text are always created; which
// optional line and which of the two button groups is seen depends on what is switched on later,
// and DailyWinShare rearranges parts of the card for a daily win.
void BuildWinPopup(Engine::Transform& root, Vellmar::GameUI& ui, Engine::FontLibrary& fonts) {
    const Engine::Handle<Vellmar::GameUI> target(&ui);
    const Popup popup = MakePopup(root, "WinPopup", {960.0f, 920.0f});
    ui.winPopup = popup.animator;
    Engine::Transform& card = popup.panel->Transform();
    RectTransform& title = At(card, "WinTitle", {0.5f, 1.0f}, {0.0f, -70.0f}, {860.0f, 130.0f});
    ui.congratzTitle = &PlainText(title, fonts, Style::Display, 96.0f, ink);
    ui.congratzTitle->outlineColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.3f};
    ui.congratzTitle->outlineWidth = 3.0f;

    RectTransform& row = At(card, "Stars", {0.5f, 1.0f}, {0.0f, -215.0f}, {600.0f, 190.0f});
    // The stars have an animator of their own, separate from the pop-up's, so they can be played
    // independently of the card's fade.
    auto& starAnimator = row.GameObject().AddComponent<Engine::Animator>(FlowAnimations::Stars());
    starAnimator.smoothWhilePlaying = true;
    AudioContent::AddStarsAudio(row.GameObject());
    // Keeps the animator from writing the row's own transform, so the row stays where it is
    // pinned. The clip reaches the stars only through the values bound below.
    starAnimator.applyTransform = false;
    ui.stars = &starAnimator;
    for (int i = 0; i < 3; ++i) {
        // Gives -190, 0 and 190. Slots of 170 therefore have 20 between them.
        const float x = -190.0f + 190.0f * static_cast<float>(i);
        RectTransform& slot = At(row.Transform(), "StarSlot" + std::to_string(i), {0.5f, 0.5f}, {x, 0.0f}, {170.0f, 170.0f});
        auto& empty = slot.GameObject().AddComponent<Engine::UI::Image>();
        empty.painter = HudPictures::Star(Engine::Color::Hex(0xE2DDCF), Engine::Color::Hex(0xC9C2AE));
        empty.raycastTarget = false;
        // The earned star lies over the empty one, fills the same slot and begins fully
        // transparent, so the empty star shows until the animator raises its value.
        RectTransform& earned = RectTransform::Create("Star", slot);
        earned.Stretch();
        auto& star = earned.GameObject().AddComponent<Engine::UI::Image>();
        star.painter = HudPictures::Star(Engine::Color::Hex(0xFFC93C), Engine::Color::Hex(0xE09A12));
        star.raycastTarget = false;
        star.color.a = 0.0f;
        const Engine::Handle<Engine::UI::Image> shown(&star);
        // The clip's values are named star1 to star3, while the slots count from 0. One value
        // drives both looks: at 0 the star is invisible and at 0.6 of its size, at 0.5 half opaque
        // and at 0.8, at 1 opaque and full size.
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
        // Added from left to right, so an index in this list belongs to the star with the same
        // index.
        ui.starsWonPreviously.emplace_back(&before.GameObject());
    }

    // This line and FewestMovesSlower occupy the same rectangle and both start hidden; at most one
    // may be switched on. The space is tight: the star times end at -268, these lines cover -269
    // to -319, the buttons -325 to -445, and the card ends at -460. Making one taller means moving
    // its neighbours.
    RectTransform& fewest = At(card, "FewestMovesMatched", {0.5f, 0.5f}, {0.0f, -294.0f}, {860.0f, 50.0f});
    auto& fewestText = FlowScreens::Label(fewest, "Fewest moves matched", fonts, Style::Body, 30.0f);
    fewestText.color = Engine::Color::Hex(0x4C9A2A);
    fewest.GameObject().SetActive(false);
    ui.fewestMovesMatched = &fewest.GameObject();
    RectTransform& slower = At(card, "FewestMovesSlower", {0.5f, 0.5f}, {0.0f, -294.0f}, {860.0f, 50.0f});
    FlowScreens::Label(slower, "Fewest moves slower", fonts, Style::Body, 30.0f).color = Engine::Color::Hex(0x4C9A2A);
    slower.GameObject().SetActive(false);
    ui.fewestMovesSlower = &slower.GameObject();
    // The times the stars asked for, under the time the win took.
    RectTransform& starTimes = At(card, "StarTimes", {0.5f, 0.5f}, {-200.0f, -246.0f}, {380.0f, 44.0f});
    ui.txtStarTimes = &PlainText(starTimes, fonts, Style::Body, 28.0f, ink.WithAlpha(0.8f));

    RectTransform& completed = At(card, "Completed", {0.5f, 0.5f}, {0.0f, -60.0f}, {860.0f, 90.0f});
    ui.txtCompleted = &PlainText(completed, fonts, Style::Body, 40.0f, ink);
    ui.txtCompleted->autoSize = true;
    ui.txtCompleted->maxFontSize = 40.0f;
    ui.txtCompleted->minFontSize = 40.0f * Engine::UI::Text::shrinkFloor;
    // Each label serves as the translation key and as the start of two object names, such as
    // TimeLabel and TimePopup. The value pointer says which GameUI field receives the text, so
    // both columns share one loop.
    const struct {
        const char* label;
        float x;
        Engine::Handle<Engine::UI::Text>* value;
    } figures[] = {{"Time", -200.0f, &ui.txtTimePopup}, {"Moves", 200.0f, &ui.txtMovesPopup}};
    for (const auto& figure : figures) {
        RectTransform& label = At(card, std::string(figure.label) + "Label", {0.5f, 0.5f}, {figure.x, -125.0f}, {320.0f, 60.0f});
        FlowScreens::Label(label, figure.label, fonts, Style::Body, 36.0f).color = ink;
        RectTransform& value = At(card, std::string(figure.label) + "Popup", {0.5f, 0.5f}, {figure.x, -188.0f}, {320.0f, 76.0f});
        *figure.value = &PlainText(value, fonts, Style::Display, 64.0f, ink);
    }

    // The buttons come in two full-size groups lying on each other: this one with Next level and
    // Menu, and EndOfGameButtons with Menu and Share. The second starts switched off, and only one
    // group should be active at a time.
    RectTransform& next = RectTransform::Create("WinButtons", &card);
    next.Stretch();
    ui.buttons = &next.GameObject();
    Engine::UI::Button& nextLevel = WideButton(next.Transform(), "NextLevel", "Next level", fonts, -358.0f);
    // Replaces the place given by WideButton, including its height of -358. Next level then covers
    // -70 to 370 and Menu -400 to -100, a gap of 30.
    RectTransform::Of(nextLevel.GameObject()).Pin({0.5f, 0.5f}, {150.0f, -385.0f}, {440.0f, 120.0f});
    OnClick(nextLevel, target, [](Vellmar::GameUI& hud) { hud.NextLevel(); });
    ui.nextLevelButton = &nextLevel;
    Engine::UI::Button& leave = WideButton(next.Transform(), "GoToMenu", "Menu", fonts, -358.0f);
    RectTransform::Of(leave.GameObject()).Pin({0.5f, 0.5f}, {-250.0f, -385.0f}, {300.0f, 120.0f});
    OnClick(leave, target, [](Vellmar::GameUI& hud) { hud.GoToMenu(); });
    RectTransform& end = RectTransform::Create("EndOfGameButtons", &card);
    end.Stretch();
    ui.endOfGameButtons = &end.GameObject();
    Engine::UI::Button& menu = WideButton(end.Transform(), "GoToMenu", "Menu", fonts, -385.0f);
    OnClick(menu, target, [](Vellmar::GameUI& hud) { hud.GoToMenu(); });
    end.GameObject().SetActive(false);

    // A daily pond's win: its line to share, and Share beside Menu, in a taller card.
    RectTransform& shareLine = At(card, "ShareLine", {0.5f, 0.5f}, {0.0f, -262.0f}, {860.0f, 70.0f});
    Engine::UI::Text& shareText = PlainText(shareLine, fonts, Style::Body, 26.0f, ink.WithAlpha(0.85f));
    shareText.autoSize = true;
    shareText.maxFontSize = 26.0f;
    shareText.minFontSize = 26.0f * Engine::UI::Text::shrinkFloor;
    shareLine.GameObject().SetActive(false);
    // Share is a child of EndOfGameButtons, so switching it on shows nothing unless that group is
    // active too.
    Engine::UI::Button& share = WideButton(end.Transform(), "ShareResult", "Share", fonts, -385.0f, 300.0f);
    share.GameObject().SetActive(false);
    // On the display's root, which is active while the pop-up is hidden, to hear the win.
    auto& daily = root.GameObject().AddComponent<Vellmar::DailyWinShare>();
    daily.ui = &ui;
    daily.card = &RectTransform::Of(card.GameObject());
    daily.shareText = &shareText;
    daily.shareButton = &share;
    // The label is the button's child, looked up by name. If it is not found, shareLabel simply
    // stays unset.
    if (Engine::Transform* label = share.Transform().Find("Label")) {
        daily.shareLabel = label->GameObject().GetComponent<Engine::UI::Text>();
    }
    daily.menuButton = &RectTransform::Of(menu.GameObject());
    daily.completed = &completed;
    // From here the numbers describe the layout above and have to follow it: -60 is where
    // Completed is pinned, 920 the card's height, -385 the button row and 520 the default width of
    // WideButton. When shared, buttons 320 wide at 175 either side of the centre cover 15 to 335,
    // which leaves 30 between Menu and Share.
    daily.completedY = -60.0f;
    daily.cardHeight = 920.0f;
    daily.grownBy = 0.0f;
    daily.completedRise = 40.0f;
    daily.buttonsY = -385.0f;
    daily.sharedX = 175.0f;
    daily.sharedWidth = 320.0f;
    daily.aloneWidth = 520.0f;
    // OnClick only serves GameUI, so this listener is written out, with the same test for a target
    // that is gone.
    const Engine::Handle<Vellmar::DailyWinShare> shareTarget(&daily);
    share.onClick.AddListener(share.GameObject(), [shareTarget] {
        if (shareTarget) {
            shareTarget->Share();
        }
    });
}

// What a new piece does, on a card over the board the first time a slot meets it.
void BuildPieceCard(Engine::Transform& root, Vellmar::GameUI& ui, Engine::FontLibrary& fonts) {
    // Unlike the pop-ups, this one is made without MakePopup and has neither animator nor group:
    // PieceCard on the root is handed the object directly.
    RectTransform& holder = RectTransform::Create("PieceCard", &root);
    holder.Stretch();
    auto& dim = holder.GameObject().AddComponent<Engine::UI::Image>();
    dim.color = Engine::Color{0.0f, 0.05f, 0.08f, 0.45f};
    RectTransform& card = At(holder.Transform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 800.0f});
    auto& face = card.GameObject().AddComponent<Engine::UI::Image>();
    face.color = panel;
    face.cornerRadius = 48.0f;
    face.shadow = true;
    RectTransform& title = At(card.Transform(), "PieceTitle", {0.5f, 1.0f}, {0.0f, -50.0f}, {880.0f, 110.0f});
    auto& piece = root.GameObject().AddComponent<PieceCard>();
    piece.ui = &ui;
    // This is the full-screen holder with its dimming, not the rectangle named "Card", so dimming
    // and card are switched together.
    piece.card = &holder.GameObject();
    piece.title = &PlainText(title, fonts, Style::Display, 76.0f, ink);
    piece.title->autoSize = true;
    piece.title->maxFontSize = 76.0f;
    piece.title->minFontSize = 76.0f * Engine::UI::Text::shrinkFloor;
    RectTransform& board = At(card.Transform(), "PieceExample", {0.5f, 1.0f}, {0.0f, -185.0f}, {560.0f, 260.0f});
    piece.example = &board.GameObject().AddComponent<Engine::UI::Image>();
    piece.example->raycastTarget = false;
    RectTransform& body = At(card.Transform(), "PieceText", {0.5f, 0.0f}, {0.0f, 125.0f}, {860.0f, 210.0f});
    piece.text = &PlainText(body, fonts, Style::Body, 40.0f, ink);
    piece.text->autoSize = true;
    piece.text->maxFontSize = 40.0f;
    piece.text->minFontSize = 40.0f * Engine::UI::Text::shrinkFloor;
    // Only words: no button and no listener are attached to this line here.
    RectTransform& dismiss = At(card.Transform(), "PieceDismiss", {0.5f, 0.0f}, {0.0f, 40.0f}, {860.0f, 60.0f});
    FlowScreens::Label(dismiss, "Piece card dismiss", fonts, Style::Body, 32.0f).color = ink.WithAlpha(0.7f);
    // Upright, the card narrows to the phone and grows taller for the wrapped lines.
    card.GameObject().AddComponent<MenuLayout>(
        root.GameObject().GetComponent<Engine::UI::Canvas>(),
        [cardHandle = Engine::Handle<RectTransform>(&card), bodyHandle = Engine::Handle<RectTransform>(&body),
         titleHandle = Engine::Handle<RectTransform>(&title), dismissHandle = Engine::Handle<RectTransform>(&dismiss),
         boardHandle = Engine::Handle<RectTransform>(&board)](Engine::Vector2 size) {
            const bool portrait = MenuLayout::IsPortrait(size);
            // Upright, 40 stays free on each side until the card reaches 1000. A screen 900 wide
            // gives a card of 820, a title of 700 and a text of 680.
            const float width = portrait ? std::min(1000.0f, size.x - 80.0f) : 1000.0f;
            cardHandle->sizeDelta = {width, portrait ? 1080.0f : 800.0f};
            titleHandle->sizeDelta.x = width - 120.0f;
            // The example keeps its width of 560 until the card is narrower than 700, then shrinks
            // with it.
            boardHandle->sizeDelta = {std::min(560.0f, width - 140.0f), portrait ? 320.0f : 260.0f};
            // Title and example hang from the card's top edge, text and dismiss line stand on its
            // bottom edge. Making the card taller therefore opens room in the middle, and the
            // larger text height uses it.
            bodyHandle->sizeDelta = {width - 140.0f, portrait ? 440.0f : 210.0f};
            dismissHandle->sizeDelta.x = width - 140.0f;
        });
}

// Builds the pause card: Resume, two volume rows, three comfort switches, then Menu and Copy in
// one row under a line with the level's code. The heights given to WideButton are starting values;
// the MenuLayout callback at the end places the rows for the actual screen.
void BuildSettingsPopup(Engine::Transform& root, Vellmar::GameUI& ui, Engine::FontLibrary& fonts) {
    const Engine::Handle<Vellmar::GameUI> target(&ui);
    // Seven rows 120 high, 128 apart, under the title; wide enough for a state as long as
    // "Desactivado" beside a name as long as "Bewegung reduzieren".
    constexpr float rowWidth = 700.0f;
    const Popup popup = MakePopup(root, "SettingsPopup", {820.0f, 1080.0f});
    ui.settingsPopup = popup.animator;
    Engine::Transform& card = popup.panel->Transform();
    // The title leaves room under it for the level's code.
    RectTransform& title = At(card, "Paused", {0.5f, 1.0f}, {0.0f, -26.0f}, {700.0f, 84.0f});
    FlowScreens::Label(title, "Paused", fonts, Style::Display, 72.0f).color = ink;

    Engine::UI::Button& resume = WideButton(card, "HandleSettingsPopupHide", "Resume", fonts, 334.0f, rowWidth);
    OnClick(resume, target, [](Vellmar::GameUI& hud) { hud.HandleSettingsPopup(false); });
    ui.GameObject().AddComponent<Vellmar::GameKeys>().settingsFirst = Engine::Handle<Engine::UI::Button>(&resume);
    // Each entry describes one volume row: where its On and Off labels are stored in GameUI, which
    // GameUI method a press calls and which channel its bar controls.
    const struct {
        const char* name;
        const char* label;
        float y;
        Engine::Handle<Engine::GameObject>* on;
        Engine::Handle<Engine::GameObject>* off;
        void (Vellmar::GameUI::*act)();
        Vellmar::VolumeSlider::Channel channel;
    } switches[] = {
        {"HandleSound", "Sound", 206.0f, &ui.icnSoundOnMobile, &ui.icnSoundOffMobile, &Vellmar::GameUI::HandleSound,
         Vellmar::VolumeSlider::Channel::Sound},
        {"HandleMusic", "Music", 78.0f, &ui.icnMusicOnMobile, &ui.icnMusicOffMobile, &Vellmar::GameUI::HandleMusic,
         Vellmar::VolumeSlider::Channel::Music},
    };
    for (const auto& entry : switches) {
        Engine::UI::Button& button = WideButton(card, entry.name, entry.label, fonts, entry.y, rowWidth);
        // The label moves left to leave room for the switch's state, and keeps to the left so
        // the row's middle is the volume bar's.
        if (Engine::Transform* label = button.Transform().Find("Label")) {
            // The right inset of 290 makes room for the state text, which is 260 wide and ends 24
            // from the edge, 284 together.
            RectTransform::Of(label->GameObject()).Stretch(24.0f, 8.0f, 290.0f, 8.0f);
            if (auto* text = label->GameObject().GetComponent<Engine::UI::Text>()) {
                text->horizontal = Engine::TextSettings::Horizontal::Left;
            }
        }
        // On and Off are both created on the same spot, so only one of them may be active at a
        // time. The row's handles to the two are filled in by this loop.
        for (const bool on : {true, false}) {
            RectTransform& state = At(button.Transform(), on ? "On" : "Off", {1.0f, 0.5f}, {-24.0f, 0.0f}, {260.0f, 90.0f});
            state.pivot = {1.0f, 0.5f};
            FlowScreens::Label(state, on ? "On" : "Off", fonts, Style::Display, 46.0f).color =
                on ? Engine::Color::Hex(0x4C9A2A) : Engine::Color::Hex(0x9A4A3A);
            *(on ? entry.on : entry.off) = &state.GameObject();
        }
        // Copied out of the table because the listener outlives it: entry belongs to a local array
        // that is gone when this function returns.
        const auto act = entry.act;
        OnClick(button, target, [act](Vellmar::GameUI& hud) { (hud.*act)(); });
        auto& volume = MenuWidgets::VolumeBar(button, entry.channel);
        // Must come after the loop above, which fills the handles these two lines read. Earlier
        // they would still be empty.
        volume.on = *entry.on;
        volume.off = *entry.off;
    }
    // The name is both the object's name and the translation key. It is also looked up again below
    // for navigation and layout, so renaming a switch means changing those lookups as well.
    const struct {
        const char* name;
        float y;
        Vellmar::ComfortSwitch::Setting setting;
    } comforts[] = {{"ReducedMotion", -50.0f, Vellmar::ComfortSwitch::Setting::ReducedMotion},
                    {"HighContrast", -178.0f, Vellmar::ComfortSwitch::Setting::HighContrast},
                    {"HideTimer", -306.0f, Vellmar::ComfortSwitch::Setting::HideTimer}};
    for (const auto& comfort : comforts) {
        Engine::UI::Button& button = WideButton(card, comfort.name, comfort.name, fonts, comfort.y, rowWidth);
        // Left, like the volume rows above, so the card's labels line up.
        if (Engine::Transform* label = button.Transform().Find("Label")) {
            RectTransform::Of(label->GameObject()).Stretch(24.0f, 8.0f, 290.0f, 8.0f);
            if (auto* text = label->GameObject().GetComponent<Engine::UI::Text>()) {
                text->horizontal = Engine::TextSettings::Horizontal::Left;
            }
        }
        // No press is wired here, unlike the volume rows: the switch component sits on the button
        // itself and gets its setting and both state labels.
        auto& toggle = button.GameObject().AddComponent<Vellmar::ComfortSwitch>();
        toggle.setting = comfort.setting;
        for (const bool on : {true, false}) {
            RectTransform& state = At(button.Transform(), on ? "On" : "Off", {1.0f, 0.5f}, {-24.0f, 0.0f}, {260.0f, 90.0f});
            state.pivot = {1.0f, 0.5f};
            FlowScreens::Label(state, on ? "On" : "Off", fonts, Style::Display, 46.0f).color =
                on ? Engine::Color::Hex(0x4C9A2A) : Engine::Color::Hex(0x9A4A3A);
            (on ? toggle.on : toggle.off) = &state.GameObject();
        }
    }
    Engine::UI::Button& menu = WideButton(card, "GoToMenu", "Menu", fonts, -434.0f, rowWidth);
    OnClick(menu, target, [](Vellmar::GameUI& hud) { hud.GoToMenu(); });

    // The level's code under the title, and Copy beside Menu.
    RectTransform& codeLine = At(card, "LevelCode", {0.5f, 1.0f}, {0.0f, -104.0f}, {rowWidth, 30.0f});
    Engine::UI::Text& codeText = PlainText(codeLine, fonts, Style::Body, 24.0f, ink.WithAlpha(0.8f));
    codeText.autoSize = true;
    codeText.maxFontSize = 24.0f;
    codeText.minFontSize = 24.0f * Engine::UI::Text::shrinkFloor;
    Engine::UI::Button& copy = WideButton(card, "CopyCode", "Copy", fonts, -434.0f, 330.0f);
    auto& codeRow = card.GameObject().AddComponent<Vellmar::LevelCodeRow>();
    codeRow.codeText = &codeText;
    codeRow.copyButton = &copy;
    if (Engine::Transform* label = copy.Transform().Find("Label")) {
        codeRow.copyLabel = label->GameObject().GetComponent<Engine::UI::Text>();
    }
    codeRow.menuButton = &RectTransform::Of(menu.GameObject());
    // Half a button and half the gap: 330 plus 40, halved, is 185. Menu at -185 covers -350 to -20
    // and Copy at 185 covers 20 to 350, so with the gap of 40 the pair is exactly as wide as a row
    // of 700.
    codeRow.sharedX = -(330.0f + 40.0f) * 0.5f;
    codeRow.sharedWidth = 330.0f;
    // The width for Menu when it has the row to itself, without Copy.
    codeRow.aloneWidth = rowWidth;
    RectTransform::Of(copy.GameObject()).anchoredPosition.x = (330.0f + 40.0f) * 0.5f;
    // Menu and Copy share a row: the arrows go between them and up to the row above.
    if (Engine::Transform* hide = card.Find("HideTimer"); hide != nullptr) {
        if (auto* above = hide->GameObject().GetComponent<Engine::UI::Button>()) {
            Engine::Transform* contrast = card.Find("HighContrast");
            // The arguments are the neighbours above, below, left and right. HideTimer needs its
            // way down to Menu set by hand, and since its navigation is then explicit, the way up
            // to HighContrast has to be given too.
            above->navigation.SetExplicit(contrast != nullptr ? contrast->GameObject().GetComponent<Engine::UI::Button>() : nullptr,
                                          &menu, nullptr, nullptr);
            menu.navigation.SetExplicit(above, nullptr, nullptr, &copy);
            copy.navigation.SetExplicit(above, nullptr, &menu, nullptr);
        }
    }
    const Engine::Handle<Vellmar::LevelCodeRow> codeTarget(&codeRow);
    copy.onClick.AddListener(copy.GameObject(), [codeTarget] {
        if (codeTarget) {
            codeTarget->Copy();
        }
    });

    // A wide and low screen (a phone on its side) gets the switches in two columns: one column
    // shrunk to its height would leave rows too small for a thumb.
    std::vector<Engine::Handle<RectTransform>> rows;
    // The order matters, because the callback places rows by index: the first three form the left
    // column and the next three the right one. Each name must match a button created above, as the
    // result of Find is used directly. Menu is appended last and treated as a special case.
    for (const char* name : {"HandleSettingsPopupHide", "HandleSound", "HandleMusic", "ReducedMotion", "HighContrast", "HideTimer"}) {
        rows.emplace_back(&RectTransform::Of(card.Find(name)->GameObject()));
    }
    rows.emplace_back(&RectTransform::Of(menu.GameObject()));
    Engine::UI::Canvas* canvas = root.GameObject().GetComponent<Engine::UI::Canvas>();
    const Engine::Handle<RectTransform> copyHandle(&RectTransform::Of(copy.GameObject()));
    card.GameObject().AddComponent<MenuLayout>(canvas, [rows, copyHandle, cardHandle = Engine::Handle<RectTransform>(&RectTransform::Of(card.GameObject()))](Engine::Vector2 size) {
        // Rows keep a finger's room between them, a lifted one too: upright there is height to
        // spare, so the card grows; on its side the rows are a little lower instead.
        const bool columns = size.x >= 1900.0f && size.y < 1079.0f;
        // Columns win over the portrait test. A canvas of 1920 by 1080 is not low enough and keeps
        // one column; 2147 by 966 gets two.
        const bool portrait = !columns && MenuLayout::IsPortrait(size);
        cardHandle->sizeDelta = columns ? Engine::Vector2{1600.0f, 688.0f} : Engine::Vector2{820.0f, portrait ? 1180.0f : 1080.0f};
        // The three sets of numbers belong together. In one column the last row lies at 334 - 6 *
        // 132 = -458 and ends at -514 on a card reaching to -540; upright it lies at 384 - 6 * 148
        // = -504 and ends at -564 of -590; in columns it lies at 138 - 3 * 140 = -282 and ends at
        // -338 of -344.
        const float pitch = columns ? 140.0f : (portrait ? 148.0f : 132.0f);
        const float top = columns ? 138.0f : (portrait ? 384.0f : 334.0f);
        const float height = portrait ? 120.0f : 112.0f;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const bool last = i + 1 == rows.size();
            const float line = static_cast<float>(columns ? (last ? 3 : i % 3) : i);
            // Menu keeps its place beside Copy.
            const float x = last ? rows[i]->anchoredPosition.x : !columns ? 0.0f : (i < 3 ? -390.0f : 390.0f);
            rows[i]->anchoredPosition = {x, top - pitch * line};
            // Only the height is set. Widths stay as they are, because Menu's depends on whether
            // it shares its row with Copy.
            rows[i]->sizeDelta.y = height;
        }
        // Copy is not in rows, so it takes its height and vertical place from Menu, the last
        // entry. This has to follow the loop that moves Menu.
        copyHandle->anchoredPosition.y = rows.back()->anchoredPosition.y;
        copyHandle->sizeDelta.y = height;
    });
}

} // namespace

// Creates the canvas with GameUI on its root, has each part built into it and returns that GameUI.
// The component belongs to the canvas's object, so the reference is valid only as long as that
// object exists.
Vellmar::GameUI& HudLayout::Build(Engine::FontLibrary& fonts) {
    Engine::UI::Canvas& canvas = Engine::UI::Canvas::Create("Hud");
    // Below the loading overlay and the story screens, which follow a camera too: an overlay
    // canvas would be drawn, and hit, over them.
    canvas.renderMode = Engine::UI::Canvas::RenderMode::ScreenSpaceCamera;
    canvas.sortingOrder = 10;
    auto& scaler = canvas.GameObject().AddComponent<Engine::UI::CanvasScaler>();
    // The positions and sizes in the Build functions are in units of this 1920 by 1080 reference,
    // and 0.5 weighs width and height equally when the canvas is scaled to another shape.
    scaler.referenceResolution = {1920.0f, 1080.0f};
    scaler.matchWidthOrHeight = 0.5f;
    Engine::GameObject& root = canvas.GameObject();
    // Has to exist before the Build functions run, since they store their handles in it and their
    // listeners point to it.
    auto& ui = root.AddComponent<Vellmar::GameUI>();
    root.AddComponent<Brenvik::ShuffleBoard>();
    // Found by name in this order, and a hidden pop-up's panel is switched off: a game's end
    // hides the top bar's restart, so the lose pop-up's own is the one scripts reach then, and
    // only the menu button of the pop-up on screen can be found.
    BuildTopBar(root.Transform(), ui, fonts);
    BuildLosePopup(root.Transform(), ui, fonts);
    BuildWinPopup(root.Transform(), ui, fonts);
    BuildSettingsPopup(root.Transform(), ui, fonts);
    BuildPieceCard(root.Transform(), ui, fonts);
    return ui;
}

} // namespace Content
