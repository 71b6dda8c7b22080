#include "engine/ui/UiQueries.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

std::optional<ScriptQueries::Button> UiQueries::FindButton(const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    const Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr;
    if (button == nullptr) {
        return std::nullopt;
    }
    return ScriptQueries::Button{RectTransform::FrameOf(*object).ScreenRect().Center(), button->IsInteractable()};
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
}

} // namespace Engine::UI
