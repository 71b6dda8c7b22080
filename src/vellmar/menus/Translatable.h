#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace Engine::UI {
class Text;
}

namespace Vellmar {

// Beside a text of a screen: writes the translation of its key into the text, when enabled
// and whenever the language changes (the title screen calls Translate on every one).
class Translatable : public Engine::Behaviour {
public:
    Translatable() = default;
    explicit Translatable(std::string key) : key(std::move(key)) {}

    std::string key;
    // The text on the same object when not set.
    Engine::Handle<Engine::UI::Text> txt;

    virtual void Translate();

protected:
    void OnEnable() override;
};

} // namespace Vellmar
