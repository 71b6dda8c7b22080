#include "UiWorld.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Engine::UI::Button;
using Engine::UI::EventSystem;
using Engine::UI::PointerEventData;

// Notes the pointer events its object hears.
class Recorder : public Engine::Behaviour, public Engine::UI::PointerHandler {
public:
    std::vector<std::string>* log = nullptr;

    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }

private:
    void Note(const char* what) { log->push_back(std::string(what) + " " + GameObject().Name()); }
};

// Two canvases on an 800 x 600 screen. The popup canvas is made first but sorts above:
//   Popup (order 5) > Dialog (group, full screen) > Sheet image 50..450 x 50..350
//   Main  (order 0) > Backdrop image (full screen), Play button 100..300 x 100..180 > Icon 110..130 x 110..130,
//                     plus a label over the whole button that takes no hits.
class PointerTest : public testing::Test {
protected:
    PointerTest()
        : world({800, 600}), popup(world.MakeCanvas("Popup", 5)), main(world.MakeCanvas("Main", 0)),
          dialog(MakeDialog()), sheet(UiWorld::MakeImage("Sheet", dialog.Transform(), 50, 50, 400, 300)),
          backdrop(UiWorld::MakeImage("Backdrop", main.Transform(), 0, 0, 800, 600)),
          play(UiWorld::MakeButton("Play", main.Transform(), 100, 100, 200, 80)),
          icon(UiWorld::MakeImage("Icon", play.Transform(), 10, 10, 20, 20)) {
        Engine::UI::RectTransform& label = Engine::UI::RectTransform::Create("Label", &play.Transform());
        label.Stretch();
        label.GameObject().AddComponent<Engine::UI::Text>().text = "Play";
    }

    Engine::UI::CanvasGroup& MakeDialog() {
        Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create("Dialog", &popup.Transform());
        rect.Stretch();
        return rect.GameObject().AddComponent<Engine::UI::CanvasGroup>();
    }

    static std::string HitAt(Vector2 at) {
        const Engine::GameObject* hit = EventSystem::Raycast(at);
        return hit != nullptr ? hit->Name() : "nothing";
    }

    void HidePopup() {
        dialog.alpha = 0.0f;
        dialog.blocksRaycasts = false;
        dialog.interactable = false;
    }

    UiWorld world;
    Engine::UI::Canvas& popup;
    Engine::UI::Canvas& main;
    Engine::UI::CanvasGroup& dialog;
    Engine::UI::Image& sheet;
    Engine::UI::Image& backdrop;
    Button& play;
    Engine::UI::Image& icon;
};

TEST_F(PointerTest, TheTopmostTargetWins) {
    EXPECT_EQ(HitAt({150, 150}), "Sheet");    // a higher sorting order beats hierarchy order
    EXPECT_EQ(HitAt({600, 500}), "Backdrop"); // outside the sheet the popup canvas has nothing
    HidePopup();
    EXPECT_EQ(HitAt({150, 150}), "Play");     // the later sibling is drawn over the backdrop
    EXPECT_EQ(HitAt({120, 120}), "Icon");     // a child is drawn over its parent
    EXPECT_EQ(HitAt({300, 180}), "Play");     // edges belong to the rectangle

    popup.sortingOrder = -1;
    dialog.blocksRaycasts = true;
    EXPECT_EQ(HitAt({150, 150}), "Play");     // now the popup is drawn first, underneath
}

TEST_F(PointerTest, GroupsThatLetThroughAndNonTargetsAreSkipped) {
    dialog.blocksRaycasts = false;
    EXPECT_EQ(HitAt({120, 120}), "Icon");
    icon.raycastTarget = false;
    EXPECT_EQ(HitAt({120, 120}), "Play");
    play.GetComponent<Engine::UI::Image>()->raycastTarget = false;
    EXPECT_EQ(HitAt({120, 120}), "Backdrop");
    backdrop.SetEnabled(false);
    EXPECT_EQ(HitAt({120, 120}), "nothing");
    EXPECT_FALSE(EventSystem::IsPointerOverUi({120, 120}));

    // An invisible group that still blocks keeps blocking: only blocksRaycasts lets through.
    dialog.blocksRaycasts = true;
    dialog.alpha = 0.0f;
    EXPECT_EQ(HitAt({120, 120}), "Sheet");
    dialog.GameObject().SetActive(false);
    EXPECT_EQ(HitAt({120, 120}), "nothing");
}

TEST_F(PointerTest, AMaskClipsHitsToItsRectangle) {
    HidePopup();
    play.GameObject().AddComponent<Engine::UI::RectMask>();
    // Sticks out of the button to the right: 290..390.
    UiWorld::MakeImage("Badge", play.Transform(), 190, 0, 100, 80);
    EXPECT_EQ(HitAt({295, 150}), "Badge");
    EXPECT_EQ(HitAt({350, 150}), "Backdrop");
}

TEST_F(PointerTest, EnterAndExitFollowThePointerThroughTheHierarchy) {
    HidePopup();
    std::vector<std::string> log;
    for (Engine::GameObject* object : {&play.GameObject(), &icon.GameObject(), &backdrop.GameObject()}) {
        object->AddComponent<Recorder>().log = &log;
    }
    world.MoveTo({120, 120}); // onto the icon: the button hears it too, outermost first
    world.MoveTo({125, 125}); // moving within it says nothing
    world.MoveTo({200, 150}); // off the icon, still on the button
    world.MoveTo({500, 500}); // onto the backdrop
    const std::vector<std::string> expected{"enter Play", "enter Icon", "exit Icon", "exit Play", "enter Backdrop"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(play.IsHighlighted());

    world.MoveTo({150, 150});
    EXPECT_TRUE(play.IsHighlighted());
    EXPECT_TRUE(world.events.IsPointerOverGameObject());
}

TEST_F(PointerTest, ALiftedFingerHoversNothing) {
    HidePopup();
    world.Send(Engine::InputDeviceEvent::TouchDown(1, {150, 150}));
    EXPECT_TRUE(world.events.IsPointerOverGameObject());
    world.Send(Engine::InputDeviceEvent::TouchUp(1, {150, 150}));
    world.runtime.RunFrames(2);
    EXPECT_FALSE(world.events.IsPointerOverGameObject());
    EXPECT_FALSE(play.IsHighlighted());
}

TEST_F(PointerTest, AButtonClicksOnlyWhenPressAndReleaseBothLandOnIt) {
    HidePopup();
    int clicks = 0;
    const Engine::Subscription counting = play.onClick.AddListener([&clicks] { ++clicks; });

    world.Click({150, 150});
    EXPECT_EQ(clicks, 1);
    world.Click({120, 120}); // on the icon: the press goes up to the button
    EXPECT_EQ(clicks, 2);

    world.Press({150, 150});
    world.Release({600, 500}); // let go outside
    EXPECT_EQ(clicks, 2);

    world.Press({600, 500});
    world.Release({150, 150}); // pressed outside
    EXPECT_EQ(clicks, 2);

    world.Press({150, 150});
    world.MoveTo({600, 500});
    EXPECT_EQ(play.CurrentState(), Button::State::Selected); // pressed, but the pointer left
    world.MoveTo({160, 150});
    EXPECT_EQ(play.CurrentState(), Button::State::Pressed);
    world.Release({160, 150}); // came back before letting go
    EXPECT_EQ(clicks, 3);

    // A press and release within one frame is still a click.
    world.input.Devices().Queue(Engine::InputDeviceEvent::MouseDown(Engine::MouseButton::Left, {150, 150}));
    world.Send(Engine::InputDeviceEvent::MouseUp(Engine::MouseButton::Left, {150, 150}));
    EXPECT_EQ(clicks, 4);
}

TEST_F(PointerTest, ANonInteractableButtonIgnoresClicksAndLooksDisabled) {
    HidePopup();
    int clicks = 0;
    const Engine::Subscription counting = play.onClick.AddListener([&clicks] { ++clicks; });
    play.colors.disabled = {0.5f, 0.5f, 0.5f, 0.4f};
    Engine::UI::Image& picture = *play.GetComponent<Engine::UI::Image>();

    play.interactable = false;
    world.Click({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(play.CurrentState(), Button::State::Disabled);
    world.runtime.RunFor(0.2);
    EXPECT_EQ(picture.tint, play.colors.disabled);
    // Nor does it take the focus.
    EXPECT_EQ(world.events.CurrentSelectedGameObject(), nullptr);

    // Refused by a group above it instead: the same.
    play.interactable = true;
    Engine::UI::CanvasGroup& group = main.GameObject().AddComponent<Engine::UI::CanvasGroup>();
    group.interactable = false;
    world.Click({150, 150});
    EXPECT_EQ(clicks, 0);

    group.interactable = true;
    world.runtime.RunFor(0.2);
    EXPECT_NE(picture.tint, play.colors.disabled);
    world.Click({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, LooksFadeBetweenStates) {
    HidePopup();
    play.colors.normal = {1, 1, 1, 1};
    play.colors.highlighted = {0.5f, 0.5f, 0.5f, 1};
    play.fadeDuration = 0.1f;
    Engine::UI::Image& picture = *play.GetComponent<Engine::UI::Image>();
    world.runtime.RunFrame();
    EXPECT_EQ(picture.tint, play.colors.normal);

    world.MoveTo({150, 150}); // the first frame of the fade
    EXPECT_GT(picture.tint.r, 0.5f);
    EXPECT_LT(picture.tint.r, 1.0f);
    world.runtime.RunFor(0.1);
    EXPECT_FLOAT_EQ(picture.tint.r, 0.5f);
}

TEST_F(PointerTest, ScaleLooksGrowTheButtonAndItsHits) {
    HidePopup();
    play.scaleLook = true;
    play.tintLook = false;
    play.scales.highlighted = 1.5f;
    play.fadeDuration = 0.0f;
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Of(play.GameObject());
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {200, 140};
    world.MoveTo({150, 150});
    world.runtime.RunFrame();
    EXPECT_FLOAT_EQ(play.CurrentScale(), 1.5f);
    // 200 x 80 about its centre (200, 140) grows to 300 x 120.
    const Engine::UI::Rect grown = rect.ScreenRect();
    EXPECT_FLOAT_EQ(grown.x, 50.0f);
    EXPECT_FLOAT_EQ(grown.width, 300.0f);
    EXPECT_EQ(HitAt({60, 150}), "Play");
}

} // namespace
