/*
 * Builds the title scene in code: a camera looking straight down, one canvas holding the menu's
 * pages, and a separate web view object. Build makes the title screen component first and hands it
 * to the page builders, which store groups, texts and focus objects in its fields and wire clicks
 * back to its operations. Where a page must suit the window, a MenuLayout component gets a
 * callback that places things again from the size it is given, so many positions set while
 * building are only starting values. The order of the builders matters: later ones lie over
 * earlier ones, and the title screen's slot text colour must be set before the save slot page
 * reads it.
 */
#include "content/menus/TitleScene.h"

#include "brenvik/presentation/EngineAnimatorLink.h"
#include "brenvik/presentation/LogoTwist.h"
#include "content/look/Palette.h"
#include "content/look/PondLayers.h"
#include "content/menus/PanelShower.h"
#include "content/menus/MenuLayout.h"
#include "content/menus/MenuPictures.h"
#include "content/menus/MenuWidgets.h"
#include "content/menus/TitleCameraFit.h"
#include "content/menus/TitleScenery.h"
#include "content/menus/UiParticles.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/menus/AppVersion.h"
#include "vellmar/menus/CodeField.h"
#include "vellmar/menus/LevelselectButtons.h"
#include "vellmar/menus/ComfortSwitch.h"
#include "vellmar/menus/TitleScreen.h"
#include "vellmar/menus/WebView.h"
#include "vellmar/state/GameManager.h"
#include "vellmar/state/Language.h"

#include <algorithm>
#include <array>

namespace Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::Button;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Style = Engine::FontLibrary::Style;
using Look = MenuWidgets::Look;

// BuildFooters makes one footer per entry and appends them in this order, so an index into
// title.footers is an index into this list. A language added here gets its footer without further
// code.
constexpr Vellmar::Language footerLanguages[] = {Vellmar::Language::English, Vellmar::Language::Dutch, Vellmar::Language::French,
                                                 Vellmar::Language::German, Vellmar::Language::Spanish};

RectTransform& Rect(const std::string& name, Engine::Transform& parent) { return RectTransform::Create(name, &parent); }
RectTransform& Rect(const std::string& name, RectTransform& parent) { return RectTransform::Create(name, parent); }

void Place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform::Of(object).Pin(anchor, position, size);
}
void Place(Button& button, Vector2 anchor, Vector2 position, Vector2 size) { Place(button.GameObject(), anchor, position, size); }

// A hidden panel stays an active object with alpha 0. All three values go together: a group that
// was only transparent would still take the clicks and taps meant for the page that can be seen.
Engine::UI::CanvasGroup& Panel(const std::string& name, Engine::Transform& parent, bool shown) {
    RectTransform& rect = Rect(name, parent);
    rect.Stretch();
    auto& group = rect.GameObject().AddComponent<Engine::UI::CanvasGroup>();
    group.alpha = shown ? 1.0f : 0.0f;
    group.interactable = shown;
    group.blocksRaycasts = shown;
    return group;
}

// Calls the title screen's operation on click (nothing once the title screen is gone).
template <class F>
void OnClick(Button& button, Vellmar::TitleScreen& title, F call) {
    // The listener outlives this call, so it keeps a handle it can test at click time instead of
    // the reference it was given. The call is copied into the listener, so what it captures, such
    // as a slot or level number, must be captured by value.
    const Engine::Handle<Vellmar::TitleScreen> target(&title);
    button.onClick.AddListener(button.GameObject(), [target, call] {
        if (target) {
            call(*target);
        }
    });
}

// Makes the logo's animator: a resting state and two mirrored twists, each started by a trigger.
// The trigger and state names are plain strings that must agree between AddTrigger, AddState and
// the transitions below.
std::shared_ptr<const Engine::AnimatorController> LogoController() {
    auto twist = [](const char* name, float sign) {
        auto clip = std::make_shared<Engine::AnimationClip>(name);
        // A swing that dies out within a second: 16, then -7, then 2.5, then 0. The sign mirrors
        // it, so TwistRight runs through -16, 7 and -2.5. Both ends are 0, so the move from and to
        // Idle shows no jump.
        clip->SetCurve("twist", Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                                                          {0.25f, 16.0f * sign, 0.0f, 0.0f},
                                                          {0.55f, -7.0f * sign, 0.0f, 0.0f},
                                                          {0.8f, 2.5f * sign, 0.0f, 0.0f},
                                                          {1.0f, 0.0f, 0.0f, 0.0f}}));
        // The pop peaks at 1.045 a little after the first swing (0.3 against 0.25) and is back at
        // exactly 1 when the clip ends.
        clip->SetUniformScale(Engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {0.3f, 1.045f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}));
        return clip;
    };
    auto idle = std::make_shared<Engine::AnimationClip>("Idle", true);
    // Idle carries a twist curve of its own, so the bound value is also driven while the logo
    // rests.
    idle->SetCurve("twist", Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddTrigger("Left").AddTrigger("Right");
    controller->AddState("Idle", idle).AddState("TwistLeft", twist("TwistLeft", 1.0f)).AddState("TwistRight", twist("TwistRight", -1.0f));
    for (const auto& [trigger, state] : {std::pair{"Left", "TwistLeft"}, std::pair{"Right", "TwistRight"}}) {
        // No starting state is named here, only the target and the trigger. The way back does name
        // its state, needs no trigger and leaves at exit time 1, when the clip has played through.
        Engine::AnimatorTransition go;
        go.to = state;
        go.conditions = {Engine::AnimatorCondition::Triggered(trigger)};
        go.duration = 0.05f;
        controller->AddTransition(go);
        Engine::AnimatorTransition back;
        back.from = state;
        back.to = "Idle";
        back.hasExitTime = true;
        back.exitTime = 1.0f;
        controller->AddTransition(back);
    }
    return controller;
}

// The frame the menu's layout places and scales; the logo inside it twists and pops at its
// own scale, which would otherwise undo the frame's fit to a narrow screen.
GameObject& BuildLogo(Engine::Transform& parent, Engine::FontLibrary& fonts) {
    RectTransform& frame = Rect("LogoFrame", parent);
    // The width of 1160 is repeated in BuildMenu's layout, which divides by it to find the frame's
    // scale; change both together. That layout also replaces the position given here.
    frame.Pin({0.5f, 1.0f}, {0.0f, -40.0f}, {1160.0f, 300.0f});
    RectTransform& logo = Rect("Logo", frame);
    logo.Stretch();
    // One number shared by two owners: the animator binding below writes it and the emblem's
    // painter is built with it. The shared pointer keeps it alive for as long as either still
    // holds it, well after this function has returned.
    auto twist = std::make_shared<float>(0.0f);
    RectTransform& emblem = Rect("Emblem", logo);
    emblem.Pin({0.0f, 0.5f}, {130.0f, 0.0f}, {250.0f, 250.0f});
    auto& picture = emblem.GameObject().AddComponent<Engine::UI::Image>();
    picture.painter = MenuPictures::Emblem(twist);
    picture.raycastTarget = false;
    RectTransform& word = Rect("GameName", logo);
    // The left 390 units are left to the emblem, whose offset and width add up to 130 + 250 = 380.
    word.Stretch(390.0f, 0.0f, 0.0f, 0.0f);
    Text& name = MenuWidgets::Caption(word, "Brenvik", fonts, Style::Display, 220.0f, Color::White());
    name.wrap = false;
    name.colorGradient = Engine::UI::ColorGradient{Color::Hex(0xFFFDF2), Color::Hex(0xCDEFC0)};
    name.enableVertexGradient = true;
    name.outlineColor = Color{0.04f, 0.2f, 0.22f, 0.75f};
    name.outlineWidth = 9.0f;
    // The animator sits on the inner logo object, not on the frame, because its clips set a scale.
    // The link is built on the animator and the twist behaviour on the link, so the three must be
    // added in this order.
    auto& animator = logo.GameObject().AddComponent<Engine::Animator>(LogoController());
    animator.smoothWhilePlaying = true;
    animator.BindFloat("twist", [twist](float value) { *twist = value; });
    auto& link = logo.GameObject().AddComponent<Brenvik::EngineAnimatorLink>(&animator);
    logo.GameObject().AddComponent<Brenvik::LogoTwist>(&link, 3.5f, 7.0f);
    return frame.GameObject();
}

// A label that is also a caption object the title screen shows or hides.
GameObject& CaptionObject(const std::string& name, const std::string& key, Engine::Transform& parent, Engine::FontLibrary& fonts,
                          float size, Color color) {
    // The text gets an object of its own inside the button, so that the title screen can switch a
    // whole caption on or off without touching the button around it.
    RectTransform& rect = Rect(name, parent);
    rect.Stretch(40.0f, 10.0f, 40.0f, 10.0f);
    Text& text = MenuWidgets::Label(rect, key, fonts, Style::Display, size, color);
    text.wrap = false;
    text.outlineColor = Color{0.05f, 0.25f, 0.1f, 0.45f};
    text.outlineWidth = 4.0f;
    return rect.GameObject();
}

// Builds the main menu, the one panel that starts out shown. The buttons are children of
// MenuMobile, and the layout component added to that same object places them, together with the
// logo beside it.
void BuildMenu(Vellmar::TitleScreen& title, Engine::UI::Canvas& canvas, Engine::FontLibrary& fonts) {
    Engine::UI::CanvasGroup& group = Panel("Menu", canvas.Transform(), true);
    title.menuGroup = &group;
    // The logo hangs under the panel and not under MenuMobile, which carries the layout, so the
    // layout holds it by handle and tests it before use.
    const Engine::Handle<GameObject> logo(&BuildLogo(group.Transform(), fonts));

    // The standalone objects hold no text or button of their own. They fill the title screen's
    // three standalone fields, while the buttons below belong to the mobile menu.
    RectTransform& standalone = Rect("MenuStandalone", group.Transform());
    standalone.Stretch();
    title.menuStandalone = &standalone.GameObject();
    title.playTxtStandalone = &Rect("PlayStandalone", standalone).GameObject();
    title.continueTxtStandalone = &Rect("ContinueStandalone", standalone).GameObject();

    RectTransform& mobile = Rect("MenuMobile", group.Transform());
    mobile.Stretch();
    title.menuMobile = &mobile.GameObject();
    // The pill gets no label, because two captions, Play and Continue, are laid over each other
    // inside it for the title screen to choose from. Either way it is one button with one click
    // operation and one focus target.
    Button& play = MenuWidgets::Pill(mobile.Transform(), "GoToLevelSelect", "", fonts, Look::Primary);
    OnClick(play, title, [](Vellmar::TitleScreen& t) { t.GoToLevelSelect(); });
    title.playTxtMobile = &CaptionObject("PlayCaption", "Play", play.Transform(), fonts, 84.0f, Color::White());
    title.continueTxtMobile = &CaptionObject("ContinueCaption", "Continue", play.Transform(), fonts, 84.0f, Color::White());
    title.menuFocus = &play.GameObject();

    // Today's pond, with how far the player got with it under its name.
    Button& daily = MenuWidgets::Pill(mobile.Transform(), "PlayDaily", "", fonts);
    OnClick(daily, title, [](Vellmar::TitleScreen& t) { t.PlayDaily(); });
    RectTransform& dailyName = Rect("Label", daily.Transform());
    // The name takes the upper 58 percent of the button and the state line the lower 42. On a
    // button 128 high that is about 74 and 54, less 8 each from sizeDelta, so the two lines keep
    // apart at both of the heights the layout uses.
    dailyName.SetAnchors({0.0f, 0.42f}, {1.0f, 1.0f});
    dailyName.sizeDelta = {-40.0f, -8.0f};
    MenuWidgets::Label(dailyName, "Daily pond", fonts, Style::Display, 48.0f, MenuWidgets::ink).wrap = false;
    RectTransform& dailyState = Rect("DailyState", daily.Transform());
    dailyState.SetAnchors({0.0f, 0.0f}, {1.0f, 0.42f});
    dailyState.sizeDelta = {-40.0f, -8.0f};
    dailyState.anchoredPosition = {0.0f, 6.0f};
    Text& stateText = MenuWidgets::Caption(dailyState, "", fonts, Style::Body, 32.0f, MenuWidgets::leafDark);
    stateText.wrap = false;
    // Starts empty; the title screen is given the text so that it can write the player's progress
    // into it.
    title.dailyStateTxt = &stateText;
    Button& code = MenuWidgets::Pill(mobile.Transform(), "GoToPuzzleCode", "Puzzle code", fonts, Look::Secondary, 48.0f);
    OnClick(code, title, [](Vellmar::TitleScreen& t) { t.GoToPuzzleCode(); });

    Button& slots = MenuWidgets::Pill(mobile.Transform(), "GoToSaveslots", "Load game", fonts);
    OnClick(slots, title, [](Vellmar::TitleScreen& t) { t.GoToSaveslots(); });
    title.loadGameButtons.emplace_back(&slots);
    Button& settings = MenuWidgets::Pill(mobile.Transform(), "GoToSettings", "Settings", fonts);
    OnClick(settings, title, [](Vellmar::TitleScreen& t) { t.GoToSettings(); });
    // Only where the program can end itself: a Quit that does nothing is worse than none.
    Button* quit = nullptr;
    // Where the program cannot end itself the pointer stays null, and both branches of the layout
    // below test it before placing the button.
    if (Engine::Platform::Backend().CanQuit()) {
        quit = &MenuWidgets::Pill(mobile.Transform(), "QuitGame", "Quit", fonts, Look::Quiet, 40.0f);
        OnClick(*quit, title, [](Vellmar::TitleScreen& t) { t.QuitGame(); });
    }

    // The buttons are captured by reference to the components themselves, which are children of
    // the object that holds this layout. The quit pointer is a local variable and so is copied: a
    // reference to it would be left hanging once BuildMenu returns.
    mobile.GameObject().AddComponent<MenuLayout>(&canvas, [logo, &play, &daily, &code, &slots, &settings, quit](Vector2 size) {
        const bool portrait = MenuLayout::IsPortrait(size);
        if (logo) {
            // The logo only ever shrinks. At a width of 1080 the fit is (1080 - 60) / 1160, about
            // 0.88, and from 1220 upwards it stays 1.
            const float fit = std::min(1.0f, (size.x - 60.0f) / 1160.0f);
            logo->Transform().SetLocalScale({fit, fit, 1.0f});
            RectTransform::Of(*logo).anchoredPosition = {0.0f, portrait ? -size.y * 0.1f : -36.0f};
        }
        // Both branches place the same set of buttons with anchor, position and size, so turning
        // the device leaves nothing behind from the other arrangement.
        if (portrait) {
            // One column, a finger's room between the buttons, clear of the page links below.
            Place(play, {0.5f, 0.5f}, {0.0f, 250.0f}, {700.0f, 180.0f});
            // The column steps by 160 with buttons 128 high, which leaves 32 between them. Play
            // and Quit have other heights, but their centres are set so that the gaps next to them
            // are 32 too: Play ends at 250 - 90 = 160 and this button starts at 64 + 64 = 128.
            Place(daily, {0.5f, 0.5f}, {0.0f, 64.0f}, {620.0f, 128.0f});
            Place(code, {0.5f, 0.5f}, {0.0f, -96.0f}, {620.0f, 128.0f});
            Place(slots, {0.5f, 0.5f}, {0.0f, -256.0f}, {620.0f, 128.0f});
            Place(settings, {0.5f, 0.5f}, {0.0f, -416.0f}, {620.0f, 128.0f});
            if (quit) {
                Place(*quit, {0.5f, 0.5f}, {0.0f, -568.0f}, {360.0f, 112.0f});
            }
            return;
        }
        // The day's pond and a shared code beside Play, the slots and settings below it.
        Place(play, {0.5f, 0.5f}, {0.0f, -48.0f}, {640.0f, 190.0f});
        // Play reaches 320 to either side and these two start at 590 - 200 = 390, so 70 lies
        // between them. The whole line spans 2 x 790 = 1580.
        Place(daily, {0.5f, 0.5f}, {-590.0f, -48.0f}, {400.0f, 150.0f});
        Place(code, {0.5f, 0.5f}, {590.0f, -48.0f}, {400.0f, 150.0f});
        // A finger's room above the page links at the foot, and below Play, lifted too.
        Place(slots, {0.5f, 0.5f}, {-250.0f, -244.0f}, {470.0f, 128.0f});
        // The lower pair leaves 30 in the middle, as each inner edge is at 250 - 235 = 15.
        Place(settings, {0.5f, 0.5f}, {250.0f, -244.0f}, {470.0f, 128.0f});
        if (quit) {
            // Wide, Quit leaves the centred group and is anchored to the lower left corner, so its
            // offset is measured from that corner and not from the middle.
            Place(*quit, {0.0f, 0.0f}, {44.0f, 44.0f}, {280.0f, 112.0f});
        }
    });
}

// A shared puzzle code: typed or pasted into the field, played with Play; a code that holds no
// level is said so on the line under the field.
void BuildPuzzleCode(Vellmar::TitleScreen& title, Engine::UI::Canvas& canvas, Engine::FontLibrary& fonts) {
    // Starts hidden. The field is a button that also carries the code field component, so it can
    // be focused and tapped like the rest, while its text lives in a child object.
    Engine::UI::CanvasGroup& group = Panel("PuzzleCode", canvas.Transform(), false);
    title.puzzleCodeGroup = &group;
    RectTransform& card = Rect("PuzzleCodeCard", group.Transform());
    card.Pin({0.5f, 0.5f}, {0.0f, -40.0f}, {1000.0f, 700.0f});
    MenuWidgets::Card(card, Color{0.98f, 0.97f, 0.93f, 0.96f});
    RectTransform& heading = Rect("PuzzleCodeTitle", card);
    heading.Pin({0.5f, 1.0f}, {0.0f, -40.0f}, {860.0f, 96.0f});
    MenuWidgets::Label(heading, "Puzzle code", fonts, Style::Display, 76.0f, MenuWidgets::ink).wrap = false;

    Button& field = MenuWidgets::Pill(card.Transform(), "CodeField", "", fonts, Look::Secondary);
    Place(field, {0.5f, 1.0f}, {0.0f, -230.0f}, {860.0f, 120.0f});
    RectTransform& fieldText = Rect("CodeText", field.Transform());
    fieldText.Stretch(36.0f, 10.0f, 36.0f, 10.0f);
    Text& typed = MenuWidgets::Caption(fieldText, "", fonts, Style::Body, 44.0f, MenuWidgets::ink);
    typed.wrap = false;
    // Text in the field may shrink from 44 down to the shared floor, since a code is kept on one
    // line and cannot wrap. The error line further down does the same from 34.
    typed.autoSize = true;
    typed.maxFontSize = 44.0f;
    typed.minFontSize = 44.0f * Engine::UI::Text::shrinkFloor;
    auto& codeField = field.GameObject().AddComponent<Vellmar::CodeField>();
    codeField.text = &typed;
    codeField.placeholderKey = "Enter code";
    codeField.inkColor = MenuWidgets::ink;
    codeField.placeholderColor = MenuWidgets::ink.WithAlpha(0.55f);
    // Comes after the text, the placeholder and the colours have been handed over, so that the
    // field has them when its first value is set.
    codeField.SetValue("");
    title.codeField = &codeField;
    const Engine::Handle<Vellmar::TitleScreen> target(&title);
    // Submitting from the field runs the same operation as the Play button, so a code is handled
    // alike whichever way it is sent.
    codeField.onSubmit = [target] {
        if (target) {
            target->PlayCode();
        }
    };
    // An error describes the code as it was when played, so any edit clears it. The error text is
    // given to the title screen only further down, which is one reason the pointer is tested here.
    codeField.onChange = [target] {
        if (target && target->codeError) {
            target->codeError->text.clear();
        }
    };
    // A tap on the field asks for the keyboard where it is on the screen.
    OnClick(field, title, [](Vellmar::TitleScreen& t) {
        if (t.codeField) {
            // Listening is ended before it is begun again, so that a tap on a field that is
            // already listening counts as a new start.
            t.codeField->Listen(false);
            t.codeField->Listen(true);
        }
    });

    RectTransform& error = Rect("CodeError", card);
    error.Pin({0.5f, 1.0f}, {0.0f, -350.0f}, {860.0f, 100.0f});
    Text& errorText = MenuWidgets::Caption(error, "", fonts, Style::Body, 34.0f, MenuWidgets::coral);
    errorText.autoSize = true;
    errorText.maxFontSize = 34.0f;
    errorText.minFontSize = 34.0f * Engine::UI::Text::shrinkFloor;
    title.codeError = &errorText;

    Button& paste = MenuWidgets::Pill(card.Transform(), "PasteCode", "Paste", fonts, Look::Secondary, 48.0f);
    Place(paste, {0.5f, 0.0f}, {-220.0f, 100.0f}, {400.0f, 120.0f});
    OnClick(paste, title, [](Vellmar::TitleScreen& t) {
        if (t.codeField) {
            t.codeField->Paste();
        }
    });
    Button& play = MenuWidgets::Pill(card.Transform(), "PlayCode", "Play", fonts, Look::Primary, 52.0f);
    Place(play, {0.5f, 0.0f}, {220.0f, 100.0f}, {400.0f, 120.0f});
    OnClick(play, title, [](Vellmar::TitleScreen& t) { t.PlayCode(); });
    title.puzzleCodeFocus = &field.GameObject();
    // The arguments are up, down, left and right. Down from the field leads to Play, and Paste is
    // reached from there with left; both buttons lead back up to the field.
    field.navigation.SetExplicit(nullptr, &play, nullptr, nullptr);
    paste.navigation.SetExplicit(&field, nullptr, nullptr, &play);
    play.navigation.SetExplicit(&field, nullptr, &paste, nullptr);

    // The handles are taken here, while the components are at hand. All of them belong to the card
    // or its children, and the card also carries this layout.
    card.GameObject().AddComponent<MenuLayout>(
        &canvas, [cardHandle = Engine::Handle<RectTransform>(&card), fieldHandle = Engine::Handle<RectTransform>(&RectTransform::Of(field.GameObject())),
                  errorHandle = Engine::Handle<RectTransform>(&error), headingHandle = Engine::Handle<RectTransform>(&heading),
                  pasteHandle = Engine::Handle<RectTransform>(&RectTransform::Of(paste.GameObject())),
                  playHandle = Engine::Handle<RectTransform>(&RectTransform::Of(play.GameObject()))](Vector2 size) {
            // Narrowed to an upright phone; on a low screen it keeps below the Back button.
            const float width = std::min(1000.0f, size.x - 60.0f);
            // The inner width leaves 60 on each side of the card, and the two buttons share it
            // with 40 between them. On a screen 900 wide the card is 840, the inner width 720 and
            // each button 340: 340 + 40 + 340 fills the 720 exactly.
            const float inner = width - 120.0f;
            const float button = std::min(400.0f, (inner - 40.0f) * 0.5f);
            cardHandle->sizeDelta = {width, 700.0f};
            cardHandle->anchoredPosition = {0.0f, size.y < 1000.0f ? -110.0f : -40.0f};
            headingHandle->sizeDelta.x = inner;
            fieldHandle->sizeDelta.x = inner;
            errorHandle->sizeDelta.x = inner;
            // Half a button plus 20 to either side of the middle gives the gap of 40 whatever the
            // button width, so these positions must be worked out from the same value as the
            // sizes.
            pasteHandle->anchoredPosition = {-(button * 0.5f + 20.0f), 90.0f};
            pasteHandle->sizeDelta.x = button;
            playHandle->anchoredPosition = {button * 0.5f + 20.0f, 90.0f};
            playHandle->sizeDelta.x = button;
        });
}

// A settings row: a wide button with its name on the left and its state on the right.
Button& SettingRow(Engine::Transform& parent, const std::string& name, const std::string& key, Engine::FontLibrary& fonts) {
    // The pill's own label is left empty and a left-aligned one is added instead. It must keep the
    // name Label, because SwitchState looks it up by that name to widen it.
    Button& row = MenuWidgets::Pill(parent, name, "", fonts, Look::Secondary);
    RectTransform& label = Rect("Label", row.Transform());
    label.SetAnchors({0.0f, 0.0f}, {0.58f, 1.0f});
    label.sizeDelta = {-70.0f, -20.0f};
    label.anchoredPosition = {25.0f, 0.0f};
    Text& text = MenuWidgets::Label(label, key, fonts, Style::Display, 50.0f, MenuWidgets::ink);
    text.horizontal = Engine::TextSettings::Horizontal::Left;
    text.wrap = false;
    return row;
}

// The On pill of a switch, with the Off pill over it that the title screen shows when off.
GameObject& SwitchState(Button& row, const std::string& offName, Engine::FontLibrary& fonts) {
    // A switch's label runs up to the switch, so a row narrowed into a column still holds the
    // longest of its words.
    if (Engine::Transform* label = row.Transform().Find("Label")) {
        // The box spans the whole row and is then cut by 350 and moved 115 to the left, which
        // leaves 60 free on the left and 175 + 115 = 290 on the right. The switch needs 24 + 250 =
        // 274 of that, so 16 remains between label and switch.
        RectTransform& box = RectTransform::Of(label->GameObject());
        box.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        box.sizeDelta = {-350.0f, -20.0f};
        box.anchoredPosition = {-115.0f, 0.0f};
    }
    RectTransform& on = Rect("State", row.Transform());
    on.Pin({1.0f, 0.5f}, {-24.0f, 0.0f}, {250.0f, 84.0f});
    on.pivot = {1.0f, 0.5f};
    auto& onFace = on.GameObject().AddComponent<Engine::UI::Image>();
    onFace.cornerRadius = 42.0f;
    onFace.color = MenuWidgets::leaf;
    onFace.raycastTarget = false;
    RectTransform& onLabel = Rect("Label", on);
    onLabel.Stretch(16.0f, 6.0f, 16.0f, 6.0f);
    MenuWidgets::Label(onLabel, "On", fonts, Style::Display, 44.0f, Color::White()).wrap = false;
    // The Off pill is a child of the On pill and fills it, made after the On label so that it
    // covers both. Showing the switch's state therefore takes only this one object, which is the
    // one returned.
    RectTransform& off = Rect(offName, on);
    off.Stretch();
    auto& offFace = off.GameObject().AddComponent<Engine::UI::Image>();
    offFace.cornerRadius = 42.0f;
    offFace.color = Color::Hex(0x8E9AA0);
    offFace.raycastTarget = false;
    RectTransform& offLabel = Rect("Label", off);
    offLabel.Stretch(16.0f, 6.0f, 16.0f, 6.0f);
    MenuWidgets::Label(offLabel, "Off", fonts, Style::Display, 44.0f, Color::White()).wrap = false;
    return off.GameObject();
}

// The arrow keys walk buttons laid out in columns of perColumn, top to bottom, then left to
// right: up and down within a column, left and right to the same line of the next one (or its
// last, where that column is shorter).
void LinkGrid(const std::vector<Engine::Handle<Button>>& cells, std::size_t perColumn) {
    // An index past the end gives null, which means no neighbour in that direction. The group size
    // must not be zero, since it is used as a divisor below.
    const auto at = [&cells](std::size_t i) { return i < cells.size() ? cells[i].Get() : nullptr; };
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::size_t line = i % perColumn;
        Button* up = line > 0 ? at(i - 1) : nullptr;
        Button* down = line + 1 < perColumn ? at(i + 1) : nullptr;
        Button* left = i >= perColumn ? at(i - perColumn) : nullptr;
        // Tells whether another column begins after this one. With five cells in columns of three,
        // cell 2 has a next column and no cell 5 beside it, so right goes to the last cell, 4.
        // Cell 3 is already in the last column and gets no right neighbour.
        const bool columnAfter = i - line + perColumn < cells.size();
        Button* right = !columnAfter ? nullptr : at(std::min(i + perColumn, cells.size() - 1));
        if (Button* cell = cells[i].Get()) {
            cell->navigation.SetExplicit(up, down, left, right);
        }
    }
}

// Builds the settings card in two passes. First come the rows, some of them only on devices that
// can use them, then a layout that pins every row again by its place in a list, so the positions
// given while building do not last.
void BuildSettings(Vellmar::TitleScreen& title, Engine::UI::Canvas& canvas, Engine::FontLibrary& fonts) {
    Engine::UI::CanvasGroup& group = Panel("Settings", canvas.Transform(), false);
    title.settingsGroup = &group;
    RectTransform& card = Rect("SettingsCard", group.Transform());
    card.Pin({0.5f, 0.5f}, {0.0f, 10.0f}, {980.0f, 1010.0f});
    // Rows are 120 high, so even a card shrunk for a very wide phone keeps them thumb-sized.
    MenuWidgets::Card(card, Color{0.98f, 0.97f, 0.93f, 0.96f});
    RectTransform& heading = Rect("SettingsTitle", card);
    heading.Pin({0.5f, 1.0f}, {0.0f, -40.0f}, {860.0f, 96.0f});
    MenuWidgets::Label(heading, "Settings", fonts, Style::Display, 80.0f, MenuWidgets::ink).wrap = false;

    Button& music = SettingRow(card.Transform(), "HandleMusic", "Music", fonts);
    Place(music, {0.5f, 1.0f}, {0.0f, -168.0f}, {860.0f, 120.0f});
    // Must come before the volume bar on the next line, which is given this same Off object. The
    // sound row follows the same order.
    title.musicOff = &SwitchState(music, "MusicOff", fonts);
    MenuWidgets::VolumeBar(music, Vellmar::VolumeSlider::Channel::Music).off = title.musicOff;
    OnClick(music, title, [](Vellmar::TitleScreen& t) { t.HandleMusic(); });
    title.settingsFocus = &music.GameObject();

    Button& sound = SettingRow(card.Transform(), "HandleSound", "Sound", fonts);
    Place(sound, {0.5f, 1.0f}, {0.0f, -290.0f}, {860.0f, 120.0f});
    title.soundOff = &SwitchState(sound, "SoundOff", fonts);
    MenuWidgets::VolumeBar(sound, Vellmar::VolumeSlider::Channel::Sound).off = title.soundOff;
    OnClick(sound, title, [](Vellmar::TitleScreen& t) { t.HandleSound(); });

    Button& language = SettingRow(card.Transform(), "HandleLanguage", "Language", fonts);
    Place(language, {0.5f, 1.0f}, {0.0f, -412.0f}, {860.0f, 120.0f});
    RectTransform& languageName = Rect("LanguageName", language.Transform());
    // The language's name takes the right 48 percent of the row and overlaps the label's 58
    // percent slightly; the label is aligned left and the name right, so they grow towards each
    // other from opposite edges.
    languageName.SetAnchors({0.52f, 0.0f}, {1.0f, 1.0f});
    languageName.sizeDelta = {-60.0f, -20.0f};
    languageName.anchoredPosition = {-10.0f, 0.0f};
    Text& languageText = MenuWidgets::Caption(languageName, "", fonts, Style::Display, 50.0f, MenuWidgets::leafDark);
    languageText.horizontal = Engine::TextSettings::Horizontal::Right;
    languageText.wrap = false;
    title.languageTxt = &languageText;
    OnClick(language, title, [](Vellmar::TitleScreen& t) { t.HandleLanguage(); });

    Button& website = MenuWidgets::Pill(card.Transform(), "GoToWebsite", "Website", fonts, Look::Primary, 50.0f);
    Place(website, {0.5f, 1.0f}, {0.0f, -905.0f}, {560.0f, 120.0f});
    const struct {
        const char* name;
        const char* key;
        float y;
        Vellmar::ComfortSwitch::Setting setting;
    } comforts[] = {{"ReducedMotion", "ReducedMotion", -534.0f, Vellmar::ComfortSwitch::Setting::ReducedMotion},
                    {"HighContrast", "HighContrast", -656.0f, Vellmar::ComfortSwitch::Setting::HighContrast},
                    {"HideTimer", "HideTimer", -778.0f, Vellmar::ComfortSwitch::Setting::HideTimer}};
    for (const auto& comfort : comforts) {
        Button& row = SettingRow(card.Transform(), comfort.name, comfort.key, fonts);
        Place(row, {0.5f, 1.0f}, {0.0f, comfort.y}, {860.0f, 120.0f});
        // These switches carry their own component with the setting and the Off object, so unlike
        // music and sound they need no click wired to the title screen here.
        auto& toggle = row.GameObject().AddComponent<Vellmar::ComfortSwitch>();
        toggle.setting = comfort.setting;
        toggle.off = &SwitchState(row, std::string(comfort.name) + "Off", fonts);
    }
    // Rows for what only some devices can do; the layout below gives the card a row for each.
    const Engine::PlatformBackend& platform = Engine::Platform::Backend();
    const struct {
        const char* name;
        bool shown;
        Vellmar::ComfortSwitch::Setting setting;
    } extras[] = {{"Vibration", platform.CanVibrate(), Vellmar::ComfortSwitch::Setting::Vibration},
                  {"KeepOffline", platform.CanKeepOffline(), Vellmar::ComfortSwitch::Setting::KeepOffline},
                  {"ScreenReader", true, Vellmar::ComfortSwitch::Setting::ScreenReader}};
    // The walking order of the rows, top to bottom. Each name must be that of a row built under
    // the card, because the lookup below uses what it finds without testing it. That is why an
    // optional row adds its name only when it has been built.
    std::vector<const char*> rowNames = {"HandleMusic", "HandleSound", "HandleLanguage", "ReducedMotion", "HighContrast", "HideTimer"};
    for (const auto& extra : extras) {
        if (!extra.shown) {
            continue;
        }
        // No position is given here, as these rows get theirs from the layout.
        Button& row = SettingRow(card.Transform(), extra.name, extra.name, fonts);
        auto& toggle = row.GameObject().AddComponent<Vellmar::ComfortSwitch>();
        toggle.setting = extra.setting;
        toggle.off = &SwitchState(row, std::string(extra.name) + "Off", fonts);
        rowNames.push_back(extra.name);
    }
    OnClick(website, title, [](Vellmar::TitleScreen& t) { t.GoToWebsite(); });

    // The rows and then the pill, in the order the arrow keys walk them.
    std::vector<Engine::Handle<Button>> cells;
    for (const char* name : rowNames) {
        cells.emplace_back(card.Transform().Find(name)->GameObject().GetComponent<Button>());
    }
    // The Website pill must stay last: the layout counts the rows as one less than the list and
    // uses that count as the pill's index.
    cells.emplace_back(&website);
    Engine::Handle<RectTransform> cardHandle(&card);
    card.GameObject().AddComponent<MenuLayout>(&canvas, [cardHandle, cells](Vector2 size) {
        const std::size_t rows = cells.size() - 1;
        const auto place = [&cells](std::size_t i) -> RectTransform& { return RectTransform::Of(cells[i]->GameObject()); };
        // Rows 116 high with up to 36 between, so a focused row's lift never meets the next and
        // a small screen's thumb has room between rows; where the room would shrink the card
        // and its rows below a thumb's size, the rows close up to 12 apart. Where one column
        // would close its rows up that far and the screen is wide enough (a phone on its side,
        // a tablet on its side, most desktops) the rows go in two columns, the Website pill
        // ending the second: below both it would cost the height of a row.
        const float count = static_cast<float>(rows);
        // A card of height h is scaled by (size.y - 40) / h, so its rows of 116 stay at least
        // minTouch high while h is at most (size.y - 40) x 116 / minTouch. Taking off the fixed
        // 302 and dividing by the rows gives the step one column could afford.
        const float oneColumnStep = ((size.y - 40.0f) * 116.0f / MenuWidgets::minTouch - 302.0f) / count;
        const bool columns = size.x >= 1400.0f && oneColumnStep < 140.0f;
        // Where the card would reach the Back button (top left, 364 wide with its margin), it
        // narrows to pass beside it, or, where even that leaves no room, starts below it.
        constexpr float backRight = 364.0f;
        // Both limits come from where BuildBackButton puts the button, plus 20 of air: 44 + 300 +
        // 20 = 364 and 95 + 116 + 20 = 231. Moving or resizing that button means changing them
        // here.
        constexpr float backFoot = 231.0f;
        // One column holds its rows between the heading and the Website pill; two columns
        // share the rows and the pill.
        const std::size_t perColumn = columns ? (rows + 2) / 2 : rows;
        // Two columns are too wide to pass beside the Back button: they start below it.
        const float tallest = (size.y - (columns ? backFoot + 20.0f : 40.0f)) * 116.0f / MenuWidgets::minTouch;
        // The height that does not depend on the step. Two columns: 150 above the first row, 116
        // for the last line and 40 below it, 306 in all. One column: the pill's top is 158 below
        // the last full step, then 116 of pill and 28 under it, 302 in all.
        const float fixed = columns ? 306.0f : 302.0f;
        const float steps = static_cast<float>(columns ? perColumn - 1 : perColumn);
        // The limits are the row height of 116 plus gaps of 12 and 36. With nine rows in two
        // columns there are five lines and four steps, so the card is between 306 + 4 x 128 = 818
        // and 306 + 4 x 152 = 914 high.
        const float step = std::clamp((tallest - fixed) / steps, 128.0f, 152.0f);
        const float height = fixed + step * steps;
        // Two columns narrow down to a screen of four by three rather than shrink their rows.
        Vector2 card = columns ? Vector2{std::min(1840.0f, size.x - 40.0f), height} : Vector2{980.0f, height};
        float fit = std::min(1.0f, std::min((size.x - 40.0f) / card.x, (size.y - 40.0f) / card.y));
        bool beside = (size.x - card.x * fit) * 0.5f >= backRight;
        // Only a single column is narrowed. On a screen 1660 wide a card of 980 leaves 340 beside
        // it, less than 364, so it becomes 1660 - 728 = 932 wide and passes. The fit worked out
        // for the wider card still holds, as a narrower one needs less room.
        if (!beside && !columns && size.x - 2.0f * backRight >= 900.0f) {
            card.x = size.x - 2.0f * backRight;
            beside = true;
        }
        if (!beside) {
            // Below the Back button the card has only the height from 231 down to 20 above the
            // foot, so it may have to shrink further. On a screen 1080 high that is 829, and a
            // card of 914 is scaled to about 0.91.
            fit = std::min(fit, (size.y - backFoot - 20.0f) / card.y);
        }
        // Two columns split the card into margins of 40, two rows and a gap of 60. A card 1840
        // wide gives rows of 850 centred 455 from the middle, so they run from 30 to 880 of the
        // 920 on each side.
        const float rowWidth = columns ? (card.x - 140.0f) * 0.5f : card.x - 120.0f;
        const float columnX = rowWidth * 0.5f + 30.0f;
        const auto lineTop = [step](std::size_t line) { return -150.0f - step * static_cast<float>(line); };
        for (std::size_t i = 0; i < rows; ++i) {
            const std::size_t column = i / perColumn;
            const float x = columns ? (column == 0 ? -columnX : columnX) : 0.0f;
            place(i).Pin({0.5f, 1.0f}, {x, lineTop(i % perColumn)}, {rowWidth, 116.0f});
        }
        if (columns) {
            // The pill is the cell after the last row, so its line in the second column is its
            // index less the first column's length: with nine rows and five lines that is 9 - 5 =
            // 4, the last line.
            place(rows).Pin({0.5f, 1.0f}, {columnX, lineTop(rows - perColumn)}, {std::min(560.0f, rowWidth), 116.0f});
        } else {
            place(rows).Pin({0.5f, 1.0f}, {0.0f, -card.y + 144.0f}, {560.0f, 116.0f});
        }
        // With the whole list as one column, LinkGrid finds no neighbour to the left or right, so
        // only up and down work. The links are set again here because the number of columns can
        // change with the window.
        LinkGrid(cells, columns ? perColumn : cells.size());
        cardHandle->sizeDelta = card;
        cardHandle->Transform().SetLocalScale({fit, fit, 1.0f});
        // The free space above the card when it is centred. If the card cannot pass beside the
        // Back button it is moved down by what is missing: 829 high on a screen of 1080 leaves
        // 125.5, so it moves 105.5 and runs from 231 to 20 above the foot.
        const float top = (size.y - card.y * fit) * 0.5f;
        cardHandle->anchoredPosition = {0.0f, beside ? 0.0f : -std::max(0.0f, backFoot - top)};
    });
}

// Makes the glitter of one save slot. It does not start by itself, so a slot shows none until the
// system is told to play.
Engine::ParticleSystem& Sparkles(Engine::Transform& parent) {
    RectTransform& rect = Rect("Sparkles", parent);
    rect.Stretch();
    auto& sparkles = rect.GameObject().AddComponent<Engine::ParticleSystem>();
    sparkles.playOnAwake = false;
    sparkles.looping = true;
    sparkles.duration = 2.0f;
    // Nine new stars a second that live 0.8 to 1.6 seconds keep roughly 7 to 14 of them in view at
    // a time.
    sparkles.rateOverTime = 9.0f;
    sparkles.shape = Engine::ParticleSystem::EmitterShape::Circle;
    sparkles.shapeRadius = 1.0f;
    sparkles.startLifetime = {0.8f, 1.6f};
    sparkles.startSpeed = {0.05f, 0.25f};
    sparkles.startSize = {0.08f, 0.2f};
    sparkles.startRotation = {0.0f, 72.0f};
    sparkles.angularVelocity = {-60.0f, 60.0f};
    sparkles.startColors = {Color::Hex(0xFFF4C2), Color::Hex(0xFFD65C), Color::White()};
    sparkles.look = Engine::ParticleSystem::Look::Star;
    sparkles.sizeOverLifetime = Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.3f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    // The title camera leaves this layer out of its culling mask, so the particles do not also
    // appear in the pond; UiParticles is given the system to show it within the card.
    sparkles.renderLayer = UiParticles::hiddenRenderLayer;
    // One particle unit spans the card's half width.
    rect.GameObject().AddComponent<UiParticles>(&sparkles, 230.0f);
    return sparkles;
}

// Builds one slot's card and returns its description text, with the delete button handed back
// through the last parameter so that the caller can link the arrow keys. It also appends to three
// lists on the title screen, so it must be called for slots 0, 1 and 2 in that order for the
// indexes to match the slots.
Engine::UI::Text& SlotCard(Vellmar::TitleScreen& title, int slot, Engine::Transform& parent, Engine::FontLibrary& fonts,
                           Button*& deleteButton) {
    const std::string n = std::to_string(slot);
    RectTransform& card = Rect("SelectSaveslot" + n, parent);
    auto& face = MenuWidgets::Card(card, Color{0.98f, 0.97f, 0.93f, 0.97f}, 48.0f);
    auto& button = card.GameObject().AddComponent<Button>();
    button.scaleLook = true;
    button.scales.highlighted = 1.03f;
    button.scales.selected = 1.04f;
    button.colors.selected = Color::Hex(0xFFF3C4);
    button.colors.highlighted = Color::Hex(0xFFFBEA);
    MenuWidgets::AddHandCursor(button);
    button.targetGraphic = &face;
    OnClick(button, title, [slot](Vellmar::TitleScreen& t) { t.SelectSaveslot(slot); });

    // The chosen look is a full card laid over the plain face. It is made before the badge, the
    // text and the delete button so that those stay on top of it, and it ignores the pointer so
    // that clicks reach the card.
    RectTransform& marker = Rect("Chosen", card);
    marker.Stretch();
    auto& fill = marker.GameObject().AddComponent<Engine::UI::Image>();
    fill.cornerRadius = 48.0f;
    fill.gradient = Engine::UI::ColorGradient{Color::Hex(0x2D5A8E), MenuWidgets::night};
    fill.outlineColor = MenuWidgets::gold;
    fill.outlineWidth = 6.0f;
    fill.raycastTarget = false;
    title.indicatorsIsSelected.emplace_back(&marker.GameObject());

    RectTransform& badge = Rect("SlotName", card);
    badge.Pin({0.5f, 1.0f}, {0.0f, 0.0f}, {300.0f, 84.0f});
    auto& badgeFace = badge.GameObject().AddComponent<Engine::UI::Image>();
    badgeFace.cornerRadius = 42.0f;
    badgeFace.color = MenuWidgets::gold;
    badgeFace.shadow = true;
    badgeFace.raycastTarget = false;
    RectTransform& badgeLabel = Rect("Label", badge);
    badgeLabel.Stretch(18.0f, 6.0f, 18.0f, 6.0f);
    // Slots count from 0 in the code and from 1 in the label: slot 0 uses the key Slot 1. The name
    // given to the title screen's operations is the one from 0.
    MenuWidgets::Label(badgeLabel, "Slot " + std::to_string(slot + 1), fonts, Style::Display, 44.0f, MenuWidgets::ink).wrap = false;

    RectTransform& description = Rect("SlotText" + n, card);
    description.Stretch(36.0f, 165.0f, 36.0f, 70.0f);
    Text& text = MenuWidgets::Caption(description, "", fonts, Style::Display, 32.0f, title.colorBlue);
    text.lineSpacing = 0.95f;
    // A thin rim keeps the gold of a finished slot readable on the cream card.
    text.outlineColor = Color{0.25f, 0.14f, 0.0f, 0.35f};
    text.outlineWidth = 1.5f;

    Button& remove = MenuWidgets::Pill(card.Transform(), "AskToDeleteSaveslot" + n, "Delete", fonts, Look::Danger, 36.0f);
    Place(remove, {0.5f, 0.0f}, {0.0f, 36.0f}, {280.0f, 112.0f});
    OnClick(remove, title, [slot](Vellmar::TitleScreen& t) { t.AskToDeleteSaveslot(slot); });
    title.deleteButtons.emplace_back(&remove.GameObject());
    deleteButton = &remove;

    title.sparkles.emplace_back(&Sparkles(card.Transform()));
    return text;
}

void BuildSaveslots(Vellmar::TitleScreen& title, Engine::UI::Canvas& canvas, Engine::FontLibrary& fonts) {
    Engine::UI::CanvasGroup& group = Panel("Saveslots", canvas.Transform(), false);
    title.saveslotsGroup = &group;
    RectTransform& header = Rect("LoadGameHeader", group.Transform());
    header.Pin({0.5f, 1.0f}, {0.0f, -95.0f}, {1100.0f, 120.0f});
    Text& headerText = MenuWidgets::Caption(header, "", fonts, Style::Display, 84.0f, Color::White());
    headerText.wrap = false;
    headerText.outlineColor = Color{0.04f, 0.2f, 0.22f, 0.7f};
    headerText.outlineWidth = 6.0f;
    title.loadGameTxt = &headerText;

    // This object must hold nothing but the cards, because the loop below picks up each card as
    // the child with the slot's number.
    RectTransform& row = Rect("Slots", group.Transform());
    row.Stretch();
    std::array<Button*, 3> deletes{};
    std::array<Engine::Handle<RectTransform>, 3> cards;
    for (int slot = 0; slot < 3; ++slot) {
        Text& text = SlotCard(title, slot, row.Transform(), fonts, deletes[static_cast<std::size_t>(slot)]);
        (slot == 0 ? title.slot1Txt : slot == 1 ? title.slot2Txt : title.slot3Txt) = &text;
        cards[static_cast<std::size_t>(slot)] = &RectTransform::Of(row.Transform().GetChild(static_cast<std::size_t>(slot)).GameObject());
    }
    title.saveslotsFocus = &cards[0]->GameObject();
    // Sizes the three cards for an upright, a wide or a low screen. Text size, alignment and
    // insets are written anew each time, as a turn of the device would otherwise leave those of
    // the former shape in place.
    row.GameObject().AddComponent<MenuLayout>(&canvas, [cards, headerHandle = Engine::Handle<RectTransform>(&header)](Vector2 size) {
        const bool portrait = MenuLayout::IsPortrait(size);
        for (int i = 0; i < 3; ++i) {
            RectTransform& card = *cards[static_cast<std::size_t>(i)];
            Engine::UI::Text* text = card.Transform().Find("SlotText" + std::to_string(i))->GameObject().GetComponent<Engine::UI::Text>();
            RectTransform& description = text->Layout();
            // The description starts below the slot's badge (84 high) and, upright, is set a
            // little smaller: three cards share the height there.
            const float textSize = portrait ? 26.0f : 32.0f;
            text->fontSize = textSize;
            text->maxFontSize = textSize;
            text->minFontSize = textSize * Engine::UI::Text::shrinkFloor;
            text->horizontal = Engine::TextSettings::Horizontal::Center;
            Engine::Transform* remove = card.Transform().Find("AskToDeleteSaveslot" + std::to_string(i));
            if (portrait) {
                // Stacked from under the header down to the foot.
                const float height = std::min(600.0f, (size.y - 540.0f) / 3.0f);
                // The first card's top lies 360 below the top of the screen and 40 separates the
                // cards. At a height of 1920 each is (1920 - 540) / 3 = 460 high, centred at 370,
                // -130 and -630, and 100 stays free at the foot: 540 is 360 + 2 x 40 + 100.
                const float y = size.y * 0.5f - 360.0f - height * 0.5f - static_cast<float>(i) * (height + 40.0f);
                card.Pin({0.5f, 0.5f}, {0.0f, y}, {std::min(960.0f, size.x - 160.0f), height});
                // The description has the card's whole width, so Empty sits in its middle; Delete
                // keeps to the corner below the figures.
                description.Stretch(40.0f, 16.0f, 40.0f, 90.0f);
                if (remove != nullptr) {
                    RectTransform::Of(remove->GameObject()).Pin({1.0f, 0.0f}, {-24.0f, 24.0f}, {240.0f, 112.0f});
                }
                continue;
            }
            // A low screen (a phone on its side) has no room for the delete button under the
            // description: it goes beside it, and the description to the left.
            const bool low = size.y < 1000.0f;
            // At full size three cards of 500 with gaps of 50 take 1600. When the width is limited
            // by the screen, the cards and gaps add up to size.x - 140, so 70 is left on either
            // side.
            const float width = std::min(low ? 640.0f : 500.0f, (size.x - 240.0f) / 3.0f);
            // Low, the cards start a finger's room below the Back button, a lifted card too.
            const float height = low ? size.y - 380.0f : std::min(650.0f, size.y - 400.0f);
            // Low, the height is size.y - 380 and the card sits 85 below the middle, so it begins
            // 190 + 85 = 275 from the top, 64 under the Back button's foot at 211, and ends 105
            // above the bottom.
            card.Pin({0.5f, 0.5f}, {(static_cast<float>(i) - 1.0f) * (width + 50.0f), low ? -85.0f : -60.0f}, {width, height});
            if (low) {
                description.Stretch(36.0f, 36.0f, 36.0f, 100.0f);
                text->horizontal = Engine::TextSettings::Horizontal::Left;
            } else {
                // The bottom inset of 165 clears the delete button, which takes 36 + 112 = 148,
                // and the top inset of 96 clears the badge's 84.
                description.Stretch(36.0f, 165.0f, 36.0f, 96.0f);
            }
            if (remove != nullptr) {
                RectTransform::Of(remove->GameObject()).Pin(low ? Vector2{1.0f, 0.0f} : Vector2{0.5f, 0.0f},
                                                            low ? Vector2{-24.0f, 24.0f} : Vector2{0.0f, 36.0f}, {low ? 240.0f : 280.0f, 112.0f});
            }
        }
        if (headerHandle) {
            // Wide, the heading gives up 520 on each side: at 1920 it is 880 wide, and the Back
            // button ends at 44 + 300 = 344. Upright it drops to 210 below the top instead and may
            // use nearly the whole width.
            headerHandle->anchoredPosition = {0.0f, portrait ? -210.0f : -95.0f};
            // Beside the Back button, the header keeps clear of it.
            headerHandle->sizeDelta.x = std::min(1100.0f, portrait ? size.x - 60.0f : size.x - 1040.0f);
        }
    });

    // Left and right between the cards; down from a card to its delete button.
    for (std::size_t i = 0; i < 3; ++i) {
        Button* card = cards[i]->GameObject().GetComponent<Button>();
        Button* left = i > 0 ? cards[i - 1]->GameObject().GetComponent<Button>() : nullptr;
        Button* right = i < 2 ? cards[i + 1]->GameObject().GetComponent<Button>() : nullptr;
        card->navigation.SetExplicit(nullptr, deletes[i], left, right);
        // The delete buttons form a row of their own, so left and right move from one to the next
        // without going back up through the cards. Neither row wraps round at its ends.
        deletes[i]->navigation.SetExplicit(card, nullptr, i > 0 ? deletes[i - 1] : nullptr, i < 2 ? deletes[i + 1] : nullptr);
    }
}

// Makes one question for each slot, all on one sheet over the canvas. The two lists are filled in
// slot order, so the same index gives a popup and its focus.
void BuildPopups(Vellmar::TitleScreen& title, Engine::UI::Canvas& canvas, Engine::FontLibrary& fonts) {
    RectTransform& overlays = Rect("Popups", canvas.Transform());
    overlays.Stretch();
    for (int slot = 0; slot < 3; ++slot) {
        RectTransform& popup = Rect("Popup" + std::to_string(slot), overlays);
        popup.Stretch();
        // Unlike the purely decorative images, this one does not switch off raycastTarget, as it
        // lies between the question and the page behind it.
        auto& dim = popup.GameObject().AddComponent<Engine::UI::Image>();
        dim.color = Color{0.02f, 0.08f, 0.12f, 0.62f};
        RectTransform& card = Rect("Card", popup);
        card.Pin({0.5f, 0.5f}, {}, {920.0f, 600.0f});
        MenuWidgets::Card(card);
        RectTransform& question = Rect("Question", card);
        question.Pin({0.5f, 1.0f}, {0.0f, -60.0f}, {820.0f, 110.0f});
        MenuWidgets::Label(question, "Delete this save slot?", fonts, Style::Display, 62.0f, MenuWidgets::ink);
        RectTransform& warning = Rect("Warning", card);
        warning.Pin({0.5f, 1.0f}, {0.0f, -190.0f}, {800.0f, 170.0f});
        MenuWidgets::Label(warning, "Delete warning", fonts, Style::Body, 38.0f, MenuWidgets::ink.WithAlpha(0.8f));
        Button& yes = MenuWidgets::Pill(card.Transform(), "DeleteSaveslot", "Yes", fonts, Look::Danger);
        Place(yes, {0.5f, 0.0f}, {-200.0f, 56.0f}, {340.0f, 124.0f});
        // No slot number is passed here: it went to the title screen with AskToDeleteSaveslot, so
        // all three popups can use the same operation.
        OnClick(yes, title, [](Vellmar::TitleScreen& t) { t.DeleteSaveslot(); });
        Button& no = MenuWidgets::Pill(card.Transform(), "CancelDeleteSaveslot", "No", fonts, Look::Primary);
        Place(no, {0.5f, 0.0f}, {200.0f, 56.0f}, {340.0f, 124.0f});
        OnClick(no, title, [](Vellmar::TitleScreen& t) { t.CancelDeleteSaveslot(); });
        // Only Yes and No are linked to each other, with nothing above or below, so the arrow keys
        // cannot leave the question.
        yes.navigation.SetExplicit(nullptr, nullptr, nullptr, &no);
        no.navigation.SetExplicit(nullptr, nullptr, &yes, nullptr);
        Engine::Handle<RectTransform> cardHandle(&card);
        card.GameObject().AddComponent<MenuLayout>(&canvas, [cardHandle](Vector2 size) {
            const float fit = std::min(1.0f, (size.x - 40.0f) / 920.0f);
            cardHandle->Transform().SetLocalScale({fit, fit, 1.0f});
        });
        title.popupsAreYouSure.emplace_back(&popup.GameObject());
        // The focus object is No, so a confirm press made out of habit cancels rather than
        // deletes.
        title.popupFocus.emplace_back(&no.GameObject());
    }
}

// Builds one level's button with the parts for all its states at once: number, padlock and star
// pictures. Nothing here chooses between them. The index counts from 0 while the number shown is
// one higher.
void BuildLevelButton(Engine::Transform& grid, int index, Vellmar::TitleScreen& title, Engine::FontLibrary& fonts) {
    RectTransform& rect = Rect("GoToLevel" + std::to_string(index), grid);
    auto& face = rect.GameObject().AddComponent<Engine::UI::Image>();
    face.cornerRadius = 40.0f;
    face.shadow = true;
    face.outlineColor = Color{1.0f, 1.0f, 1.0f, 0.6f};
    face.outlineWidth = 4.0f;
    auto& button = rect.GameObject().AddComponent<Button>();
    button.scaleLook = true;
    button.scales.selected = 1.12f;
    button.colors.selected = Color::Hex(0xFFF3C4);
    button.colors.disabled = Color{0.75f, 0.78f, 0.8f, 0.75f};
    MenuWidgets::AddHandCursor(button);
    OnClick(button, title, [index](Vellmar::TitleScreen& t) { t.GoToLevel(index); });

    RectTransform& number = Rect("Number", rect);
    number.Stretch(10.0f, 52.0f, 10.0f, 2.0f);
    Text& text = MenuWidgets::Caption(number, std::to_string(index + 1), fonts, Style::Display, 76.0f, Color::White());
    text.wrap = false;
    text.outlineColor = Color{0.0f, 0.15f, 0.15f, 0.55f};
    text.outlineWidth = 5.0f;

    RectTransform& lock = Rect("Lock", rect);
    lock.Stretch(36.0f, 40.0f, 36.0f, 30.0f);
    auto& padlock = lock.GameObject().AddComponent<Engine::UI::Image>();
    padlock.painter = MenuPictures::Padlock(Color{1.0f, 1.0f, 1.0f, 0.85f});
    padlock.raycastTarget = false;

    RectTransform& stars = Rect("Stars", rect);
    stars.Pin({0.5f, 0.0f}, {0.0f, 22.0f}, {130.0f, 44.0f});
    // Three pictures share one place, showing one, two and three stars, so only one is meant to be
    // seen at a time. There is no picture for zero stars.
    for (int count = 1; count <= 3; ++count) {
        RectTransform& picture = Rect("Stars" + std::to_string(count), stars);
        picture.Stretch();
        auto& image = picture.GameObject().AddComponent<Engine::UI::Image>();
        image.painter = MenuPictures::Stars(count);
        image.raycastTarget = false;
    }
}

// Builds the level page. LevelselectButtons sits on the panel and gets the tabs, colours and grid,
// while the level buttons themselves call the title screen directly.
void BuildLevelselect(Vellmar::TitleScreen& title, Engine::UI::Canvas& canvas, Engine::FontLibrary& fonts) {
    Engine::UI::CanvasGroup& group = Panel("Levelselect", canvas.Transform(), false);
    title.levelselectGroup = &group;
    auto& levels = group.GameObject().AddComponent<Vellmar::LevelselectButtons>();
    levels.titlescreen = &title;

    RectTransform& header = Rect("DifficultyName", group.Transform());
    header.Pin({0.5f, 1.0f}, {0.0f, -70.0f}, {1000.0f, 120.0f});
    Text& name = MenuWidgets::Caption(header, "Starter", fonts, Style::Display, 90.0f, Color::White());
    name.wrap = false;
    name.outlineColor = Color{0.04f, 0.2f, 0.22f, 0.7f};
    name.outlineWidth = 6.0f;
    levels.indicatorDifficulty = &name;

    RectTransform& board = Rect("LevelBoard", group.Transform());
    board.Pin({0.5f, 0.5f}, {0.0f, -60.0f}, {1240.0f, 700.0f});
    MenuWidgets::Card(board, Color{0.98f, 0.97f, 0.93f, 0.93f}, 56.0f);

    RectTransform& tabs = Rect("Tabs", board);
    tabs.Pin({0.5f, 1.0f}, {0.0f, -30.0f}, {1160.0f, 124.0f});
    const char* tabKeys[] = {"Starter", "Junior", "Expert", "Master", "Wizard"};
    std::vector<Button*> tabButtons;
    for (int d = 0; d < 5; ++d) {
        Button& tab = MenuWidgets::Pill(tabs.Transform(), "SetButtons" + std::to_string(d), tabKeys[d], fonts, Look::Secondary, 38.0f);
        auto* face = tab.GetComponent<Engine::UI::Image>();
        // The tab's face goes into indicatorButtons, which works with one plain colour for on and
        // one for off, so the pill's gradient and shadow are taken away.
        face->gradient.reset();
        face->shadow = false;
        // The longest names ("Einsteiger", "Principiante") need the pill's whole width.
        if (Engine::Transform* label = tab.Transform().Find("Label")) {
            RectTransform::Of(label->GameObject()).Stretch(12.0f, 8.0f, 12.0f, 8.0f);
        }
        Place(tab, {0.5f, 0.5f}, {(static_cast<float>(d) - 2.0f) * 236.0f, 0.0f}, {208.0f, 120.0f});
        // Wired by hand because OnClick is made for operations of the title screen, and a tab
        // speaks to the level buttons instead. The same handle test guards it.
        const Engine::Handle<Vellmar::LevelselectButtons> target(&levels);
        tab.onClick.AddListener(tab.GameObject(), [target, d] {
            if (target) {
                target->SetButtons(d);
            }
        });
        levels.indicatorButtons.emplace_back(face);
        tabButtons.push_back(&tab);
    }
    levels.btnDifStarter = tabButtons[0];
    levels.lastTab = tabButtons.back();
    // After a difficulty's twelve levels: its endless ponds, the next after the furthest won.
    Button& more = MenuWidgets::Pill(group.Transform(), "PlayMorePonds", "More ponds", fonts, Look::Primary, 46.0f);
    Place(more, {1.0f, 1.0f}, {-44.0f, -95.0f}, {360.0f, 116.0f});
    const Engine::Handle<Vellmar::LevelselectButtons> shownLevels(&levels);
    // The difficulty is read when the button is clicked, not when it is built, so it follows the
    // tab chosen by then. Both the title screen and the level buttons must still exist.
    OnClick(more, title, [shownLevels](Vellmar::TitleScreen& t) {
        if (shownLevels) {
            t.PlayMorePonds(shownLevels->difficulty);
        }
    });
    more.GameObject().SetActive(false);
    levels.morePonds = &more;
    levels.indicatorColorOn = MenuWidgets::gold;
    levels.indicatorColorOff = Color::Hex(0xDCE8E0);
    // A second loop, because a tab's right neighbour does not exist yet while the first one runs.
    // SetExplicit fills all four directions, so the link down to the grid has to be added after
    // this and not before.
    for (int d = 0; d < 5; ++d) {
        const Palette& palette = Palette::ForDifficulty(d);
        levels.buttonColors.push_back(Color::Lerp(palette.accent, palette.waterTop, 0.2f));
        tabButtons[static_cast<std::size_t>(d)]->navigation.SetExplicit(
            nullptr, nullptr, d > 0 ? tabButtons[static_cast<std::size_t>(d - 1)] : nullptr,
            d < 4 ? tabButtons[static_cast<std::size_t>(d + 1)] : nullptr);
    }

    RectTransform& grid = Rect("Grid", board);
    grid.Pin({0.5f, 0.0f}, {0.0f, 30.0f}, {1160.0f, 470.0f});
    levels.grid = &grid.GameObject();
    // The grid must hold only level buttons: placing them here and gathering their rectangles for
    // the layout both go by child number.
    for (int i = 0; i < Vellmar::LevelselectButtons::buttonCount; ++i) {
        BuildLevelButton(grid.Transform(), i, title, fonts);
        const int column = i % Vellmar::LevelselectButtons::columns;
        const int row = i / Vellmar::LevelselectButtons::columns;
        Place(grid.Transform().GetChild(static_cast<std::size_t>(i)).GameObject(), {0.5f, 0.5f},
              {(static_cast<float>(column) - 2.5f) * 186.0f, row == 0 ? 100.0f : -100.0f}, {164.0f, 164.0f});
    }
    // Must run after the loop that makes the level buttons and before the tabs are linked, since
    // the link takes the first entry of the buttons list, which must not be empty.
    levels.CollectButtons();
    // Down from a tab goes to the grid's first level, which every difficulty has open.
    for (Button* tab : tabButtons) {
        tab->navigation.selectOnDown = levels.buttons.front();
    }

    Engine::Handle<RectTransform> boardHandle(&board);
    std::vector<Engine::Handle<RectTransform>> tabRects;
    for (Button* tab : tabButtons) {
        tabRects.emplace_back(&RectTransform::Of(tab->GameObject()));
    }
    std::vector<Engine::Handle<RectTransform>> levelRects;
    for (std::size_t i = 0; i < grid.Transform().ChildCount(); ++i) {
        levelRects.emplace_back(&RectTransform::Of(grid.Transform().GetChild(i).GameObject()));
    }
    board.GameObject().AddComponent<MenuLayout>(&canvas, [boardHandle, tabRects, levelRects, moreHandle = Engine::Handle<RectTransform>(&RectTransform::Of(more.GameObject())),
                                                          tabsHandle = Engine::Handle<RectTransform>(&tabs),
                                                          gridHandle = Engine::Handle<RectTransform>(&grid),
                                                          headerHandle = Engine::Handle<RectTransform>(&header)](Vector2 size) {
        const bool portrait = MenuLayout::IsPortrait(size);
        // Upright, the board fills the phone's height: the tabs in two rows, the levels in
        // four rows of three, all large enough for a thumb. Wide, two rows of six. The tabs keep
        // a finger's room between them, a lifted one too.
        const Vector2 board = portrait ? Vector2{940.0f, 1372.0f} : Vector2{1240.0f, 700.0f};
        // The heights add up from the parts. Upright, 30 above the tabs, 286 of tabs, 1000 of grid
        // and 30 below take 1346 of 1372; wide, 30 + 124 + 470 + 30 take 654 of 700.
        boardHandle->sizeDelta = board;
        tabsHandle->sizeDelta = portrait ? Vector2{880.0f, 286.0f} : Vector2{1160.0f, 124.0f};
        gridHandle->sizeDelta = portrait ? Vector2{760.0f, 1000.0f} : Vector2{1160.0f, 470.0f};
        for (std::size_t d = 0; d < tabRects.size(); ++d) {
            const float i = static_cast<float>(d);
            if (portrait) {
                // Three tabs above and two below, both rows centred: the first stand at -300, 0
                // and 300, and tabs 3 and 4 at -150 and 150. At 268 wide that leaves 32 between
                // neighbours.
                tabRects[d]->anchoredPosition = d < 3 ? Vector2{(i - 1.0f) * 300.0f, 78.0f} : Vector2{(i - 3.5f) * 300.0f, -78.0f};
                tabRects[d]->sizeDelta = {268.0f, 130.0f};
            } else {
                tabRects[d]->anchoredPosition = {(i - 2.0f) * 236.0f, 0.0f};
                tabRects[d]->sizeDelta = {208.0f, 120.0f};
            }
        }
        for (std::size_t i = 0; i < levelRects.size(); ++i) {
            const float column = static_cast<float>(portrait ? i % 3 : i % 6);
            const float row = static_cast<float>(portrait ? i / 3 : i / 6);
            // Upright, the four rows are centred at 375, 125, -125 and -375, and buttons of 204 in
            // steps of 250 keep 46 apart. Wide, buttons of 164 in steps of 196 keep 32 apart.
            levelRects[i]->anchoredPosition = portrait ? Vector2{(column - 1.0f) * 250.0f, (1.5f - row) * 250.0f}
                                                       : Vector2{(column - 2.5f) * 196.0f, row == 0.0f ? 100.0f : -100.0f};
            // A finger's room apart, even with the next level's pulse.
            levelRects[i]->sizeDelta = portrait ? Vector2{204.0f, 204.0f} : Vector2{164.0f, 164.0f};
        }
        // Upright, a row is left under the board for More ponds.
        const float fit = portrait ? std::min(1.0f, std::min((size.x - 100.0f) / board.x, (size.y - 570.0f) / board.y))
                                   : std::min(1.0f, std::min((size.x - 40.0f) / board.x, (size.y - 250.0f) / board.y));
        // Scaling the board scales its tabs and levels along, so the sizes above need no further
        // adjusting. On a screen of 1080 by 1920 the height decides: (1920 - 570) / 1372, about
        // 0.98, makes the board 1350 high.
        boardHandle->Transform().SetLocalScale({fit, fit, 1.0f});
        // Upright, the board's top sits under the heading.
        boardHandle->anchoredPosition = {0.0f, portrait ? size.y * 0.5f - 330.0f - board.y * fit * 0.5f : -60.0f};
        if (headerHandle) {
            headerHandle->anchoredPosition = {0.0f, portrait ? -210.0f : -70.0f};
            // Wide, it passes between Back and More ponds.
            headerHandle->sizeDelta.x = std::min(1000.0f, portrait ? size.x - 60.0f : size.x - 860.0f);
        }
        // Wide, in the corner across from Back; upright, under the board.
        if (portrait) {
            // Anchors and pivot change along with the position, because the position is measured
            // from them. The wide branch must therefore set its own again after the device has
            // been turned back.
            moreHandle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            moreHandle->pivot = {0.5f, 0.5f};
            // Reads the board's position, so it must come after the board has been placed. At 1080
            // by 1920 the board is centred at -45 and ends at -720; the button's centre is 110
            // lower, at -830, which leaves 52 between them and 72 under the button.
            moreHandle->anchoredPosition = {0.0f, boardHandle->anchoredPosition.y - board.y * fit * 0.5f - 110.0f};
        } else {
            moreHandle->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
            moreHandle->pivot = {1.0f, 1.0f};
            moreHandle->anchoredPosition = {-44.0f, -95.0f};
        }
    });
}

// One button serves all the pages, on a holder with a canvas group of its own, so that PanelShower
// can show or hide it apart from the panels. Its place and size are also built into the limits in
// BuildSettings and into the room the save slot and level layouts leave.
void BuildBackButton(Vellmar::TitleScreen& title, Engine::UI::Canvas& canvas, Engine::FontLibrary& fonts) {
    RectTransform& holder = Rect("BackHolder", canvas.Transform());
    holder.Stretch();
    auto& group = holder.GameObject().AddComponent<Engine::UI::CanvasGroup>();
    Button& back = MenuWidgets::Pill(holder.Transform(), "GoToMenu", "Back", fonts, Look::Secondary, 46.0f);
    Place(back, {0.0f, 1.0f}, {44.0f, -95.0f}, {300.0f, 116.0f});
    OnClick(back, title, [](Vellmar::TitleScreen& t) { t.GoToMenu(); });
    holder.GameObject().AddComponent<PanelShower>(&title, &group, false);
}

// Builds a pair of links for each footer language and the version text. The bar as a whole is
// shown with the main menu through PanelShower; which footer inside it is active is a separate
// matter left to the title screen.
void BuildFooters(Vellmar::TitleScreen& title, Engine::UI::Canvas& canvas, Engine::FontLibrary& fonts) {
    RectTransform& bar = Rect("Footers", canvas.Transform());
    bar.Pin({0.5f, 0.0f}, {0.0f, 30.0f}, {900.0f, 112.0f});
    bar.GameObject().AddComponent<PanelShower>(&title, &bar.GameObject().AddComponent<Engine::UI::CanvasGroup>(), true);
    bar.GameObject().AddComponent<MenuLayout>(&canvas, [barHandle = Engine::Handle<RectTransform>(&bar)](Vector2 size) {
        // Upright, the version sits below the links rather than beside them.
        barHandle->anchoredPosition = {0.0f, MenuLayout::IsPortrait(size) ? 70.0f : 44.0f};
        const float fit = std::min(1.0f, (size.x - 40.0f) / 900.0f);
        barHandle->Transform().SetLocalScale({fit, fit, 1.0f});
    });
    for (const Vellmar::Language language : footerLanguages) {
        RectTransform& footer = Rect("Footer" + std::string(Vellmar::LanguageName(language)), bar);
        footer.Stretch();
        // Captures by reference, which is fine because it is only called within the same turn of
        // the loop. The listeners it makes hold copies of their own through OnClick.
        const auto link = [&](const char* name, const char* key, float x, auto call) {
            Button& button = MenuWidgets::Pill(footer.Transform(), name, "", fonts, Look::Quiet);
            Place(button, {0.5f, 0.5f}, {x, 0.0f}, {400.0f, 112.0f});
            RectTransform& label = Rect("Label", button.Transform());
            label.Stretch(24.0f, 8.0f, 24.0f, 8.0f);
            // The text is fetched in the footer's own language and set as a fixed caption, not as
            // a label with a key, so a footer keeps its language whatever the game is set to.
            Text& text = MenuWidgets::Caption(label, Vellmar::Translations::GetStringValueIn(language, key), fonts, Style::Display, 36.0f, MenuWidgets::cream);
            text.wrap = false;
            OnClick(button, title, call);
        };
        link("ShowPrivacyPolicy", "Privacy policy", -215.0f, [](Vellmar::TitleScreen& t) { t.ShowPrivacyPolicy(); });
        link("ShowTermsOfUse", "Terms of use", 215.0f, [](Vellmar::TitleScreen& t) { t.ShowTermsOfUse(); });
        // Every footer starts inactive, so none shows until one is switched on.
        footer.GameObject().SetActive(false);
        title.footers.emplace_back(&footer.GameObject());
    }

    RectTransform& version = Rect("Version", canvas.Transform());
    // The version hangs from the canvas, not from the bar, so the bar's PanelShower and scaling do
    // not touch it. It reaches 12 + 50 = 62 above the foot, just under the bar's 70 on an upright
    // screen.
    version.Pin({1.0f, 0.0f}, {-24.0f, 12.0f}, {200.0f, 50.0f});
    Text& versionText = MenuWidgets::Caption(version, "", fonts, Style::Body, 28.0f, MenuWidgets::cream.WithAlpha(0.7f));
    versionText.horizontal = Engine::TextSettings::Horizontal::Right;
    version.GameObject().AddComponent<Vellmar::AppVersion>().versionText = &versionText;
}

Engine::SceneCamera& BuildCamera() {
    GameObject& object = GameObject::Create("Main Camera");
    object.SetTag(Engine::SceneCamera::MainCameraTag);
    object.Transform().SetPosition({0.0f, 20.0f, 0.0f});
    // Turned 90 degrees about the x axis from 20 units up, the camera looks straight down on the
    // water.
    object.Transform().SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto& camera = object.AddComponent<Engine::SceneCamera>();
    camera.Camera().orthographic = true;
    camera.Camera().fieldOfView = 15.0f;
    camera.Camera().backgroundColor = Palette::ForDifficulty(0).waterDeep;
    // Everything is drawn except two layers: each is turned into a single bit, the bits are joined
    // and the result inverted. One of the two is the layer Sparkles puts its particles on.
    camera.cullingMask = ~((1u << PondLayers::metaBallRenderLayer) | (1u << UiParticles::hiddenRenderLayer));
    camera.Camera().keptLayers = Engine::Camera::LayerRange{PondLayers::underPad, PondLayers::creature};
    // The size of the orthographic view is not set above because it depends on the window's shape;
    // this component looks after it.
    object.AddComponent<TitleCameraFit>(&camera);
    return camera;
}

} // namespace

// Creates everything the title scene needs, with the objects others refer to first: the camera
// before the title screen that holds it, and the title screen before the pages that fill in its
// fields. Without a current asset registry, the scenery's assets are not registered and the rest
// is still built.
void TitleScene::Build(Engine::FontLibrary& fonts) {
    if (Engine::AssetRegistry* registry = Engine::AssetRegistry::Current()) {
        TitleScenery::RegisterAssets(*registry);
    }
    Engine::SceneCamera& camera = BuildCamera();

    GameObject& root = GameObject::Create("TitleScreen");
    auto& title = root.AddComponent<Vellmar::TitleScreen>();
    title.mainCam = &camera;
    // Must be set before BuildSaveslots, because SlotCard reads it as the colour of the
    // description texts.
    title.colorBlue = MenuWidgets::night;
    title.goldGradient = Engine::UI::ColorGradient{Color::Hex(0xF2B632), Color::Hex(0xA8690F)};
    title.backgroundsLevelselect.push_back({Vellmar::GameManager::gameId, TitleScenery::backgroundKey, TitleScenery::Environments()});

    Engine::UI::Canvas& canvas = Engine::UI::Canvas::Create("TitleCanvas");
    // Below the loading overlay and the story screens, which follow a camera too.
    canvas.renderMode = Engine::UI::Canvas::RenderMode::ScreenSpaceCamera;
    canvas.sortingOrder = 0;
    auto& scaler = canvas.GameObject().AddComponent<Engine::UI::CanvasScaler>();
    // The sizes and limits in the page builders, such as 1000 high for a low screen or 1400 wide
    // for two columns of settings, are written with this reference in mind. Changing it shifts the
    // point at which the layouts switch.
    scaler.referenceResolution = {1920.0f, 1080.0f};
    scaler.matchWidthOrHeight = 0.5f;

    // The order of these calls is the order of the canvas's children. Back and the footers come
    // after the pages so that they lie over them, and the popups come last so that they cover
    // those as well.
    BuildMenu(title, canvas, fonts);
    BuildSettings(title, canvas, fonts);
    BuildPuzzleCode(title, canvas, fonts);
    BuildSaveslots(title, canvas, fonts);
    BuildLevelselect(title, canvas, fonts);
    BuildBackButton(title, canvas, fonts);
    BuildFooters(title, canvas, fonts);
    BuildPopups(title, canvas, fonts);

    // The web view is an object of its own outside the canvas, so it takes no part in the canvas's
    // layouts and is handed its fonts and cursor directly.
    GameObject& sheet = GameObject::Create("WebView");
    auto& web = sheet.AddComponent<Vellmar::WebView>();
    web.titleFont = fonts.Get(Style::Display);
    web.bodyFont = fonts.Get(Style::Body);
    web.handCursor = MenuWidgets::HandCursor();
}

} // namespace Content
