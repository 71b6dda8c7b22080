#include "engine/ui/UiQueries.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/LayoutReport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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
    return ScriptQueries::Button{centre, button->IsInteractable() && ButtonHitAt(centre) == button};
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
        return LayoutCheck::Problems(LayoutReport::Collect(), rules);
    };
}

} // namespace Engine::UI
