#include "engine/ui/UiQueries.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/LayoutReport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SliderTrack.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <vector>

namespace Engine::UI {

namespace {

// What a tap there would press: the first button at or above the top hit, as the event system
// finds it. A button under a cover, a pop-up or a loading overlay is seen but not pressed.
const Button* ButtonHitAt(Vector2 point) {
    Engine::GameObject* hit = EventSystem::Raycast(point);
    for (Engine::Transform* at = hit != nullptr ? &hit->Transform() : nullptr; at != nullptr; at = at->Parent()) {
        if (const Button* button = at->GameObject().GetComponent<Button>()) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

std::optional<ScriptQueries::Button> UiQueries::FindButton(const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    const Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr;
    if (button == nullptr) {
        return std::nullopt;
    }
    const Vector2 centre = RectTransform::FrameOf(*object).ScreenRect().Center();
    // A row with a slider laid over it is pressed where the slider passes taps on to it.
    const Button* atCentre = ButtonHitAt(centre);
    const SliderTrack* track = atCentre != nullptr ? atCentre->GetComponent<SliderTrack>() : nullptr;
    if (track != nullptr && track->row.Get() == button) {
        if (const std::optional<Vector2> point = track->RowTapPoint()) {
            return ScriptQueries::Button{*point, button->IsInteractable() && ButtonHitAt(*point) == atCentre};
        }
    }
    return ScriptQueries::Button{centre, button->IsInteractable() && atCentre == button};
}

ScriptQueries::Presence UiQueries::Presence(const std::string& name) {
    using State = ScriptQueries::Presence::State;
    const Engine::GameObject* object = Engine::GameObject::Find(name);
    if (object == nullptr) {
        return {State::Hidden, "no active element is named \"" + name + "\""};
    }
    const Canvas* canvas = nullptr;
    for (const Engine::Transform* at = &object->Transform(); at != nullptr && canvas == nullptr; at = at->Parent()) {
        const Canvas* here = at->GameObject().GetComponent<Canvas>();
        canvas = here != nullptr && here->IsRootCanvas() ? here : nullptr;
    }
    if (canvas == nullptr || !canvas->IsActiveAndEnabled()) {
        return {State::Hidden, "its canvas is not drawn"};
    }
    const float alpha = CanvasGroup::Effective(*object).alpha;
    if (alpha <= 0.01f) {
        return {State::Hidden, "it is faded out"};
    }
    if (alpha < 0.99f) {
        return {State::Partly, "it is at " + std::to_string(static_cast<int>(alpha * 100.0f + 0.5f)) + " % opacity"};
    }
    const Vector2 centre = RectTransform::FrameOf(*object).ScreenRect().Center();
    // Anything seen at its centre that is drawn after it and is not its own (itself, a part of
    // it, what it lies on) covers it: a pop-up's shade, a panel in front, a cover on a canvas
    // above, also one fading out that no longer takes taps. On its own canvas only what comes
    // after it in the drawing counts; a clear tap-catcher counts nowhere.
    const auto ownPart = [object](const Engine::GameObject& other) {
        return other.Transform().IsChildOf(object->Transform()) || object->Transform().IsChildOf(other.Transform());
    };
    const std::vector<Canvas*> canvases = Canvas::RootCanvases();
    const auto own = std::find(canvases.begin(), canvases.end(), canvas);
    std::vector<CanvasItem> items;
    for (auto at = own; at != canvases.end(); ++at) {
        items.clear();
        (*at)->Collect(items);
        bool after = at != own;
        for (const CanvasItem& item : items) {
            const Engine::GameObject& drawn = item.graphic->GameObject();
            if (!after) {
                after = drawn.Transform().IsChildOf(object->Transform());
                continue;
            }
            const bool seen = item.alpha * item.graphic->color.a > 0.01f && item.rect.Contains(centre) &&
                              (!item.clip || item.clip->Contains(centre));
            if (seen && !ownPart(drawn)) {
                return {State::Hidden, "it is covered at its centre by \"" + drawn.Name() + "\""};
            }
        }
    }
    // A button drawn ready takes a tap; one that does not is drawn greyed, not fully shown.
    if (const Button* button = object->GetComponent<Button>(); button != nullptr && button->tintLook && !button->IsInteractable()) {
        return {State::Partly, "it is greyed: it takes no input now"};
    }
    return {State::Shown, "it is shown"};
}

std::optional<std::string> UiQueries::FindText(const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    const Text* text = object != nullptr ? object->GetComponentInChildren<Text>() : nullptr;
    if (text == nullptr) {
        return std::nullopt;
    }
    return text->text;
}

void UiQueries::Install(ScriptQueries& queries) {
    queries.findButton = FindButton;
    queries.findText = FindText;
    queries.layout = LayoutReport::Write;
    queries.layoutProblems = [](bool touch) {
        LayoutCheck::Rules rules;
        rules.screen = CanvasSystem::ScreenSize();
        rules.minTouch = touch ? MinTouchPixels : 0.0f;
        rules.touchGap = touch ? MinTouchGapPixels : 0.0f;
        return LayoutCheck::Problems(LayoutReport::Collect(), rules);
    };
    queries.presence = Presence;
}

} // namespace Engine::UI
