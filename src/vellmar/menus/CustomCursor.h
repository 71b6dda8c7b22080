#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/CursorMode.h"
#include "engine/ui/PointerHandler.h"

#include <memory>

namespace Engine {
class Texture;
}

namespace Vellmar {

// A hand over a button, the arrow again when the pointer leaves or the button goes away.
class CustomCursor : public Engine::Behaviour, public Engine::UI::PointerHandler {
public:
    std::shared_ptr<Engine::Texture> cursorTexture;
    Engine::UI::CursorMode cursorMode = Engine::UI::CursorMode::Auto;
    Engine::Vector2 hotSpot;

    void SetPointerToHand();
    void SetPointerToArrow();

    void OnPointerEnter(const Engine::UI::PointerEventData& data) override;
    void OnPointerExit(const Engine::UI::PointerEventData& data) override;

protected:
    void OnDisable() override;
};

} // namespace Vellmar
