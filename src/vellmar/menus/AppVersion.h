#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace Engine::UI {
class Text;
}

namespace Vellmar {

// Shows the application's version ("V1.2.3") in a text when it starts.
class AppVersion : public Engine::Behaviour {
public:
    // The build's version; the program sets it at start. Nothing is shown while it is unknown.
    static inline std::string applicationVersion;

    Engine::Handle<Engine::UI::Text> versionText;

    static std::string Caption(const std::string& version) { return "V" + version; }

protected:
    void Start() override;
};

} // namespace Vellmar
